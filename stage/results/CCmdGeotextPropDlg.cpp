/*
 * Edits the grade, the design tensile strengths and the fill C/φ of every laid sheet directly in
 * the case's CPrmGeotext, one sheet per grid row. m_sheets lists the sheets of all areas and is
 * rebuilt by RebuildSheets before each use. FillGrid writes the sheets into the grid, and ReadGrid
 * writes the grid back into the sheets. The constructor copies the parameters into m_backup;
 * OnCancel restores that copy, and OnOK compares against it so that an OK with no change is
 * handled as a cancel. While open, the dialog marks the selected sheet for the view, and EndStage
 * removes those marks on either exit.
 */
#include "stage/results/CCmdGeotextPropDlg.h"

#include <utility>
#include <vector>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CSpBlock.h"
#include "core/stability/CPrmGeotext.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdGeotextCatalogDlg.h"
#include "stage/results/CCmdGeotextMassSoilDlg.h"
#include "stage/results/ResultDialogParts.h"

namespace {

// Shade used for the headers, the label and spacer column 7.
const QColor kGeotextPropShadow(0xDB, 0xFF, 0xFF);  // 0xFFFFDB
const QColor kGeotextPropCells(0xFF, 0xFF, 0xB8);   // 0xB8FFFF
// Grey covers the total-stress cells while C and φ are entered by hand.
const QColor kGeotextPropGrey(0xA0, 0xA0, 0xA0);
// Rounding codes passed to the core's rounding table to get the digits for C and φ.
constexpr int kCodeC = 131;
constexpr int kCodePhi = 161;

}  // namespace

// True only when the standard is not 1, total stress is on and m_nBeta is 0. Both this dialog and
// the soil dialog use it to show the total-stress columns and the label.
bool CCmdGeotextPropDlg::ShowsTotalStress(const CCase& c) {
    return c.m_PrmReference.m_nStandard != 1 && c.m_PrmSoil.m_nTotalStress != 0 && c.m_PrmSoil.m_nBeta == 0;
}

CCmdGeotextPropDlg::CCmdGeotextPropDlg(const StageContext& context)
    : QDialog(context.parent),
      m_context(context),
      m_case(context.activeCase),
      m_backup(std::make_unique<CPrmGeotext>()),
      m_sheets(std::make_unique<CGeotextArray>(false)) {
    setObjectName(QString::number(StageId::DLG_GEOTEXT_PROP));
    setWindowTitle(QStringLiteral("ジオテキスタイル材料"));
    setSizeGripEnabled(true);
    // Without a core, both digit counts keep their default of 1.
    if (context.core != nullptr) {
        m_digitC = context.core->GetRoundBase()->Digit(kCodeC);
        m_digitPhi = context.core->GetRoundBase()->Digit(kCodePhi);
    }
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_auto = new QCheckBox(QStringLiteral("地層から自動取得"), this);
    m_auto->setObjectName(QStringLiteral("6308"));
    top->addWidget(m_auto);
    top->addStretch();
    m_label = new CExpStatic(this);
    m_label->setObjectName(QStringLiteral("6243"));
    m_label->setAutoFillBackground(true);
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::Window, kGeotextPropShadow);
    m_label->setPalette(pal);
    top->addWidget(m_label);
    layout->addLayout(top);
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("6268"));
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    auto* grade = MakeResultButton(this, QStringLiteral("規格代入"), 6278);
    auto* soil = MakeResultButton(this, QStringLiteral("土質代入"), 6279);
    auto* copy = new CExpButton(QStringLiteral("CP"), this);
    copy->setObjectName(QStringLiteral("6101"));
    copy->setAutoDefault(false);
    copy->setToolTip(QStringLiteral("クリップボードにコピー"));
    copy->setFixedWidth(40);
    bottom->addWidget(grade);
    bottom->addWidget(soil);
    bottom->addWidget(copy);
    bottom->addStretch();
    auto* ok = MakeResultButton(this, QStringLiteral("OK"), 1);
    auto* cancel = MakeResultButton(this, QStringLiteral("キャンセル"), 2);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    m_gradeButton = grade;

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_auto, &QCheckBox::clicked, this, [this] { OnAutoStrata(); });
    connect(grade, &QPushButton::clicked, this, [this] { OnGrade(); });
    connect(soil, &QPushButton::clicked, this, [this] { OnMassSoil(); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyToClipboard(CopyText()); });
    // Moving to another row selects that row's sheet in the view.
    connect(m_grid, &CSpreadGrid::LeaveCell, this,
            [this](int, int, int, int newRow, bool*) { OnLeaveCell(newRow); });
    // Delete outside edit mode clears only the unlocked cells of the selection. The grid is then
    // read back at once, so the sheets take the cleared values.
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key != Qt::Key_Delete || m_grid->IsEditMode()) return;
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        GridGetSelectBlock(m_grid, c1, r1, c2, r2, false);
        GridClearUnlocked(m_grid, c1, r1, c2, r2);
        ReadGrid();
    });

    // The headers.
    CSpreadGrid* g = m_grid;
    g->SetMaxCols(9);
    g->SetShadowColor(kGeotextPropShadow);
    const wchar_t* first[] = {L"使用", L"規格名", L"設計引張強さ TA", L"", L"盛土材料",
                              L"",     L"",       L"全応力",          L""};
    const wchar_t* second[] = {L"",
                               L"",
                               L"常時\n(kN/m)",
                               L"地震時\n(kN/m)",
                               L"粘着力\nC (kN/m2)",
                               L"内部摩擦角\nφ (°)",
                               L"",
                               L"粘着力\nC (kN/m2)",
                               L"内部摩擦角\nφ (°)"};
    // Only the entries for columns 3 to 6 are used, as decimals of the float editors.
    const int decimals[] = {0, 0, 1, 1, m_digitC, m_digitPhi, 0, m_digitC, m_digitPhi};
    for (int c = 1; c <= 9; ++c) {
        GridSetText(g, c, CSpreadGrid::HEADER, first[c - 1]);
        GridSetText(g, c, CSpreadGrid::HEADER2, second[c - 1]);
        g->BlockMode = false;
        g->Col = c;
        g->Row = CSpreadGrid::ALL;
        // Column 2 is free text up to 40 characters, columns 3 to 6 accept 0 to 99999.9, and the
        // rest are static.
        if (c == 2)
            g->SetTypeEdit(40);
        else if (c == 3 || c == 4 || c == 5 || c == 6)
            g->SetTypeFloat(decimals[c - 1], 0.0, 99999.9);
        else
            g->SetTypeStatic();
        // Column 7 is a narrow spacer between the editable pair and the total-stress pair.
        g->SetColWidth(c, c == 2 ? 14 : c == 7 ? 1 : c == 1 ? 4 : 9);
    }
    // Without a case only the headers show, and OK then rejects.
    if (m_case == nullptr) return;
    // The backup is taken before anything below writes to the case, including the display flags,
    // so Cancel also restores those flags.
    m_backup->Copy(&m_case->m_PrmGeotext);
    m_label->setText(m_case->m_PrmReference.m_nStandard == 1 ? QStringLiteral("建設直後の設定")
                                                             : QStringLiteral("完成直後の設定"));
    const bool total = ShowsTotalStress(*m_case);
    m_label->setVisible(total);
    for (int c = 7; c <= 9; ++c) {
        g->Col = c;
        g->Row = CSpreadGrid::ALL;
        // Columns 7 to 9 are hidden together, so the spacer only appears with the total-stress
        // pair.
        g->SetColHidden(!total);
    }
    FillGrid();
    g->resizeColumnsToContents();
    // While open the view marks each area's reference point and names it, as the layout does.
    m_case->m_PrmGeotext.m_bShowAreaDetail = true;
    m_case->m_PrmGeotext.m_nSelectArea = 0;
    // Selects the first sheet for the view; with no sheets, the selection becomes null.
    OnLeaveCell(1);
    resize(total ? 820 : 620, 420);
}

CCmdGeotextPropDlg::~CCmdGeotextPropDlg() = default;

void CCmdGeotextPropDlg::RebuildSheets() {
    // Init and refill give each caller a list that reflects the current areas, including after a
    // Cancel restore.
    m_sheets->Init();
    if (m_case) m_case->m_PrmGeotext.m_Areas.GetFullAreaGeotext(m_sheets.get());
}

void CCmdGeotextPropDlg::FillGrid() {
    if (m_case == nullptr) return;
    RebuildSheets();
    const CPrmGeotext& prm = m_case->m_PrmGeotext;
    // m_nStrengthSource 1 means values entered per sheet and 0 means values taken from the strata.
    // The checkbox shows 0 as checked.
    const bool manual = prm.m_nStrengthSource == 1;
    m_auto->setChecked(!manual);
    CSpBlockArray blocks;
    m_case->GetCurrentPolygonList(&blocks);
    CSpreadGrid* g = m_grid;
    const int rows = m_sheets->GetSize();
    g->SetMaxRows(rows);
    for (int r = 1; r <= rows; ++r) {
        const CGeotext* s = m_sheets->GetAt(r - 1);
        GridSetText(g, 1, r, s->m_nUse != 0 ? L"1" : L"0");
        GridSetText(g, 2, r, s->m_Element.m_strGrade);
        GridSetDouble(g, 3, r, 4, L"", s->m_Element.m_dTA);
        GridSetDouble(g, 4, r, 4, L"", s->m_Element.m_dTAq);
        double c = UNDEF_VALUE, phi = UNDEF_VALUE;
        prm.GetGeotextCFai(&blocks, s, c, phi, false);
        GridSetDouble(g, 5, r, 4, L"", c);
        GridSetDouble(g, 6, r, 4, L"", phi);
        prm.GetGeotextCFaiStra(&blocks, s, c, phi, true);
        GridSetDouble(g, 8, r, m_digitC, L"", c);
        GridSetDouble(g, 9, r, m_digitPhi, L"", phi);
        // The use flag, the spacer and the total-stress values are never editable.
        for (int col : {1, 7, 8, 9}) {
            g->Col = col;
            g->Row = r;
            g->SetLock(true);
        }
        // In manual mode, columns 5 and 6 unlock and columns 8 and 9 turn grey. With strata as the
        // source, the reverse holds.
        for (int col : {5, 6}) {
            g->Col = col;
            g->Row = r;
            g->SetLock(!manual);
        }
        GridSetBackColor(g, 7, r, kGeotextPropShadow);
        GridSetBackColor(g, 8, r, manual ? kGeotextPropGrey : kGeotextPropCells);
        GridSetBackColor(g, 9, r, manual ? kGeotextPropGrey : kGeotextPropCells);
    }
}

void CCmdGeotextPropDlg::ReadGrid() {
    if (m_case == nullptr) return;
    RebuildSheets();
    // Checked stores source 0 (strata) and unchecked stores source 1 (manual), directly in the
    // case.
    m_case->m_PrmGeotext.m_nStrengthSource = m_auto->isChecked() ? 0 : 1;
    // Both counts bound the loop, so only the rows that the grid and the sheet list have in common
    // are read.
    for (int r = 1; r <= m_sheets->GetSize() && r <= m_grid->GetMaxRows(); ++r) {
        CGeotext* s = m_sheets->GetAt(r - 1);
        s->m_Element.m_strGrade = GridGetText(m_grid, 2, r);
        s->m_Element.m_dTA = GridGetDoubleOrUndefined(m_grid, 3, r);
        s->m_Element.m_dTAq = GridGetDoubleOrUndefined(m_grid, 4, r);
        // Stored also while they show the stratum's values, so that a sheet keeps them when
        // the source is later switched to manual.
        s->m_dC = GridGetDoubleOrUndefined(m_grid, 5, r);
        s->m_dPhi = GridGetDoubleOrUndefined(m_grid, 6, r);
    }
}

void CCmdGeotextPropDlg::OnAutoStrata() {
    // Reading first keeps the edits made under the old source. Refilling then redoes the locks,
    // colours and the shown C and φ for the new source.
    ReadGrid();
    FillGrid();
}

// Mode 0 yields all rows. Otherwise it yields the selected block clamped to 1..rows: a selection
// of 3–5 in a 4-row grid gives 3 to 4.
void CCmdGeotextPropDlg::TargetRows(int mode, int& first, int& last) const {
    first = 1;
    last = m_grid->GetMaxRows();
    if (mode == 0) return;
    int c1 = 0, c2 = 0;
    GridGetSelectBlock(m_grid, c1, first, c2, last, false);
    if (first < 1) first = 1;
    if (last > m_grid->GetMaxRows()) last = m_grid->GetMaxRows();
}

void CCmdGeotextPropDlg::OnMassSoil() {
    // If any C or φ cell is filled, the soil dialog opens on its cursor-row scope (mode 1) instead
    // of all rows.
    bool empty = true;
    for (int r = 1; r <= m_grid->GetMaxRows(); ++r)
        if (!GridGetText(m_grid, 5, r).empty() || !GridGetText(m_grid, 6, r).empty()) empty = false;
    CCmdGeotextMassSoilDlg dlg(this, m_case, m_auto->isChecked(), empty ? 0 : 1, m_digitC, m_digitPhi);
    if (dlg.exec() != QDialog::Accepted) return;
    // Only the grid cells change here. The sheets take the new values at the next ReadGrid, which
    // OK, Delete and the source checkbox all perform.
    AssignSoil(dlg.m_dC, dlg.m_dPhi, dlg.m_nMode);
}

void CCmdGeotextPropDlg::OnGrade() {
    bool empty = true;
    for (int r = 1; r <= m_grid->GetMaxRows(); ++r)
        for (int c = 2; c <= 4; ++c)
            if (!GridGetText(m_grid, c, r).empty()) empty = false;
    CCmdGeotextCatalogDlg dlg(this, m_catalogPath);
    // If grade and both strengths are empty in every row, the catalogue applies to all rows by
    // default.
    if (empty) dlg.m_nApplyMode = 0;
    dlg.Open();
    if (dlg.exec() != QDialog::Accepted) return;
    AssignGrade(dlg.m_Chosen.m_strGrade, dlg.m_Chosen.m_dTA, dlg.m_Chosen.m_dTAq, dlg.m_nApplyMode);
}

void CCmdGeotextPropDlg::AssignSoil(double c, double phi, int mode) {
    int first = 0, last = 0;
    TargetRows(mode, first, last);
    for (int r = first; r <= last; ++r) {
        GridSetDouble(m_grid, 6, r, 4, L"", phi);
        GridSetDouble(m_grid, 5, r, 4, L"", c);
    }
}

void CCmdGeotextPropDlg::AssignGrade(const std::wstring& grade, double ta, double taq, int mode) {
    int first = 0, last = 0;
    // Uses the same row range as AssignSoil, chosen by the catalogue's apply mode.
    TargetRows(mode, first, last);
    for (int r = first; r <= last; ++r) {
        GridSetText(m_grid, 2, r, grade);
        GridSetDouble(m_grid, 3, r, 4, L"", ta);
        GridSetDouble(m_grid, 4, r, 4, L"", taq);
    }
}

void CCmdGeotextPropDlg::OnLeaveCell(int newRow) {
    // A row below 1 changes nothing.
    if (m_case == nullptr || newRow < 1) return;
    RebuildSheets();
    // A row past the last sheet clears the selection.
    m_case->m_PrmGeotext.m_pSelectGeotext =
        newRow <= m_sheets->GetSize() ? m_sheets->GetAt(newRow - 1) : nullptr;
    // The stage redraws so the newly selected sheet is highlighted.
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

std::wstring CCmdGeotextPropDlg::CopyText() const {
    std::wstring text =
        L"No. \t 使用 \t 規格名 \t 設計引張強さ TA常時(kN/m) \t TA地震時(kN/m) \t 盛土材料の粘着力 C(kN/m2) "
        L"\t "
        L"盛土材料の内部摩擦角(°) \n";
    // The use flag becomes 〇 only for 1. Only columns 2 to 6 follow, so the total-stress values
    // are never copied.
    for (int r = 1; r <= m_grid->GetMaxRows(); ++r) {
        text += std::to_wstring(r) + L"\t";
        if (GridGetIntDefault(m_grid, 1, r, 0) == 1) text += L"〇";
        text += L"\t";
        for (int c = 2; c <= 5; ++c)
            text += GridGetText(m_grid, c, r) + L"\t";
        text += GridGetText(m_grid, 6, r) + L"\n";
    }
    return text;
}

// Undoes the display flags set by the constructor, clears the selection and redraws. OK with a
// change and OnCancel both run it.
void CCmdGeotextPropDlg::EndStage() {
    if (m_case == nullptr) return;
    m_case->m_PrmGeotext.m_bShowAreaDetail = false;
    m_case->m_PrmGeotext.m_nSelectArea = -1;
    m_case->m_PrmGeotext.m_pSelectGeotext = nullptr;
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

void CCmdGeotextPropDlg::OnOK() {
    if (m_case == nullptr) {
        // QDialog::accept and reject are called by their base names, since this class overrides
        // both to run OnOK and OnCancel.
        QDialog::reject();
        return;
    }
    ReadGrid();
    CGeotextArray before(false);
    // before holds the sheets of the backup taken at opening, while m_sheets now holds the grid's
    // values.
    m_backup->m_Areas.GetFullAreaGeotext(&before);
    RebuildSheets();
    // Taken from the strata, the read-back only copies the strata's values into the sheets:
    // that alone is no change, so that an untouched OK keeps the results.
    std::vector<std::pair<double, double>> own;
    // The sheets can be paired with the backup by index only when the count is unchanged.
    const bool fromStrata =
        m_case->m_PrmGeotext.m_nStrengthSource == 0 && before.GetSize() == m_sheets->GetSize();
    if (fromStrata)
        for (int i = 0; i < m_sheets->GetSize(); ++i) {
            CGeotext* s = m_sheets->GetAt(i);
            own.emplace_back(s->m_dC, s->m_dPhi);
            s->m_dC = before.GetAt(i)->m_dC;
            s->m_dPhi = before.GetAt(i)->m_dPhi;
        }
    // A changed source counts as a change even when every sheet matches.
    const bool same = before.IsSame(m_sheets.get()) &&
                      m_backup->m_nStrengthSource == m_case->m_PrmGeotext.m_nStrengthSource;
    if (fromStrata)
        for (int i = 0; i < m_sheets->GetSize(); ++i) {
            m_sheets->GetAt(i)->m_dC = own[static_cast<size_t>(i)].first;
            m_sheets->GetAt(i)->m_dPhi = own[static_cast<size_t>(i)].second;
        }
    // With no change, OK is handled as Cancel: the backup is restored and RunModal returns 0.
    if (same) {
        OnCancel();
        return;
    }
    EndStage();
    // m_changed is the only way RunModal can return 1.
    m_changed = true;
    QDialog::accept();
}

void CCmdGeotextPropDlg::OnCancel() {
    if (m_case) {
        // m_sheets is cleared so that it holds nothing from before the restore.
        m_case->m_PrmGeotext.Copy(m_backup.get());
        m_sheets->Init();
    }
    EndStage();
    m_changed = false;
    QDialog::reject();
}

int CCmdGeotextPropDlg::RunModal() {
    return exec() == QDialog::Accepted && m_changed ? 1 : 0;
}
