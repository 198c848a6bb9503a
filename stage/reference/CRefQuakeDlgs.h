#pragma once
// 参考表： 設計震度: the standard design seismic coefficients of the case's design standard
// (ため池整備, 防災調節池等技術基準(案), フィルダム編). The zone and the kind of embankment are chosen
// with radio buttons or by a click in the table; "代入" writes the choice and its coefficient
// into the case's seismic reference record and ends with 1, or with 2 when nothing changed.
#include <memory>

#include "stage/reference/CRefDialog.h"

class CCase;
class CManageStage;
class CPrmReference;
class CRefQuake;
class QRadioButton;

class CRefQuakeDlg : public CRefDialog {
public:
    CRefQuakeDlg(const StageContext& context, int standard);
    ~CRefQuakeDlg() override;

    int Standard() const { return m_standard; }
    CSpreadGrid* Table() const { return m_table; }
    // A click on a cell of the table, as the grid reports it.
    void OnTableClick(int col, int row);
    // The active cell from the radios.
    void PlaceActiveCell();

protected:
    void OnAssign() override;
    void reject() override;

private:
    void BuildReservoir(bool filldam);
    void BuildBasin();
    void BuildRegions();
    void LoadRadios();
    void Redraw() const;

    int m_standard;
    CCase* m_case;
    CManageStage* m_stage;
    std::unique_ptr<CPrmReference> m_work;
    std::unique_ptr<CRefQuake> m_quake;
    CSpreadGrid* m_table = nullptr;
    QRadioButton* m_zone[3] = {};
    QRadioButton* m_kind[2] = {};        // standards 0 and 2: おおむね均一, その他のもの
    QRadioButton* m_foundation[2] = {};  // standard 1: 岩盤, 土質
    QRadioButton* m_structure[2] = {};   // standard 1: ゾーン型, 均一型
};

class CRefQuakeQuorDlg : public CRefQuakeDlg {
public:
    explicit CRefQuakeQuorDlg(const StageContext& context) : CRefQuakeDlg(context, 0) {}
};

class CRefQuakeBasinDlg : public CRefQuakeDlg {
public:
    explicit CRefQuakeBasinDlg(const StageContext& context) : CRefQuakeDlg(context, 1) {}
};

class CRefQuakeFilldamDlg : public CRefQuakeDlg {
public:
    explicit CRefQuakeFilldamDlg(const StageContext& context) : CRefQuakeDlg(context, 2) {}
};
