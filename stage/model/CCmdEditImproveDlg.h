#pragma once
// "改良領域編集": the ground-improvement regions of the detailed terrain model. Switches the study
// of ground improvement on or off, keeps the list of named regions and edits the outline of the
// selected one in a coordinate grid or by picks in the view. Edits go into the case at once;
// OK closes the outlines and numbers the regions, Cancel puts back the regions of the opening.
#include <string>

#include "core/model/CPrmSoilImprove.h"
#include "stage/commands/CModelessStageDlg.h"
#include "stage/commands/NamedListControls.h"

class CDPoly;
class CPointGridPage;
class CImportData;
class CSpBlock;
class QCheckBox;
class QLabel;
class QPushButton;

class CCmdEditImproveDlg : public CModelessStageDlg {
public:
    explicit CCmdEditImproveDlg(const StageContext& context);
    ~CCmdEditImproveDlg() override;

    void ShowStage() override;
    bool IsMouseInputOn() const override;
    // A click in the view while "マウス入力" is checked; shift and ctrl snap.
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;

    // Tests answer the name questions here instead of the input box.
    void SetNameAsker(NameAsker asker) { m_names.asker = std::move(asker); }
    CPointGridPage* GetTable() const { return m_table; }
    int GetSelected() const { return m_selected; }
    // The regions as the "CP" button copies them.
    std::wstring CopyText() const;

    void OnAdd();
    void OnRename();
    void OnDelete();
    void OnReverse();
    void OnStudyClicked();
    void SelectRegion(int index);
    // The "*" key on the active cell.
    void CompleteCell();
    void OnOK() override;
    void OnCancel() override;
    // "データ互換": the data conversion dialog in region-line mode; its regions replace the case's.
    void RunImport();
    void ApplyImport(const CImportData& work);

    // Numbers the regions, marks them as overlays, closes every outline (along the terrain line
    // when both ends lie within 0.001 m of it) and sets the design Kh. True when an outline had
    // to be closed.
    static bool ClosePolygons(CPrmSoilImprove& improve, const CDPoly& terrain, double kh);

protected:
    const QWidget* EnterKeeper() const override;

private:
    CSpBlock* Region(int index) const;
    void FillList(int select);
    void ShowRegion();
    void StoreRegion();
    void UpdateEnabling();
    void BuildMarker();
    void SetMarkerRow(int row);
    void ClosePolygonsWithNotice();
    void Close(int accepted);

    CPrmSoilImprove* m_improve = nullptr;
    CPrmSoilImprove m_backup;
    int m_selected = -1;

    QCheckBox* m_study = nullptr;
    NamedListControls m_names;
    QPushButton* m_reverse = nullptr;
    QPushButton* m_import = nullptr;
    CPointGridPage* m_table = nullptr;
    QCheckBox* m_mouse = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_copy = nullptr;
};
