#pragma once
// 土質定数リスト: the user's soil library. Lists the soils, lets the user edit the list after
// ticking "編集する", writes the library back when "代入" follows a change, and hands the soil of
// the active row to the soil dialog that opened it.
#include <array>
#include <string>
#include <vector>

#include "core/model/CStratumProp.h"
#include "stage/reference/CRefDialog.h"
#include "stage/reference/SoilLibrary.h"

class CRounding;
class QCheckBox;

class CRefUserSoilDlg : public CRefDialog {
public:
    // path: the library file; rounding: the document's rules for the decimals of C' and φ' (may
    // be null).
    CRefUserSoilDlg(QWidget* parent, const std::wstring& path, const CRounding* rounding);
    explicit CRefUserSoilDlg(const StageContext& context);

    // The library read into the soils; the number of soils.
    int ReadLibrary();
    // The soils written to the file; false (reported) when it could not be written.
    bool WriteLibrary();
    // After "代入": the soil of the row that was active, a fresh one for a row without a soil.
    CStratumProp GetSelectedProp() const;

    CSpreadGrid* Table() const { return m_table; }
    QCheckBox* EditCheck() const { return m_edit; }
    int Count() const { return static_cast<int>(m_library.m_soils.size()); }
    const CSoilLibrary& Library() const { return m_library; }
    // The soils from the grid's rows; remark and Kh stay with their position.
    void ReadBackGrid();
    // A Delete key in the grid; false when the cell editor keeps it.
    bool DeleteSelection();

protected:
    void OnAssign() override;

private:
    void Build();
    void FillGrid();
    void SetEditable(bool on);

    std::wstring m_path;
    const CRounding* m_rounding;
    CSoilLibrary m_library;
    std::vector<CStratumProp> m_slots;  // every row's soil, remark and Kh kept by position
    // The texts the grid showed after filling, by row and column 1 to 5.
    std::array<std::array<std::wstring, 5>, CSoilLibrary::MAX_SOILS> m_shown;
    std::string m_readBytes;  // the library as read, to see whether anything changed
    int m_selected = 0;
    bool m_edited = false;
    CSpreadGrid* m_table = nullptr;
    QCheckBox* m_edit = nullptr;
};
