/*
 * Lets the user browse a soil library of at most CSoilLibrary::MAX_SOILS rows, edit it and pick
 * one soil. Build lays out the grid, reads the file with ReadLibrary and fills the grid with
 * FillGrid, which also records every shown cell text in m_shown. Edits return to the library
 * through ReadBackGrid, which keeps the stored value of each cell the user left unchanged. On 代入,
 * OnAssign writes the file only when editing was switched on and the serialized bytes differ from
 * m_readBytes, then records the active row for GetSelectedProp.
 */
#include "stage/reference/CRefUserSoilDlg.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

#include "core/case/CManageCore.h"
#include "core/model/CRounding.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/UiService.h"

namespace {

// Codes passed to CRounding::Digit for the decimals of the C' and φ' columns; without a rounding
// object those columns fall back to 3 and 4 decimals.
constexpr int kUserSoilCohesionCode = 131;
constexpr int kUserSoilFrictionCode = 161;
const QString kUserSoilCaption = QStringLiteral("土質定数リスト");

}  // namespace

// Both constructors only choose the library path and the rounding source, then run Build; the
// context form uses the library's default path and the core's rounding base, or no rounding when
// the context has no core.
CRefUserSoilDlg::CRefUserSoilDlg(QWidget* parent, const std::wstring& path, const CRounding* rounding)
    : CRefDialog(parent, "6007", kUserSoilCaption, Keys::EscIgnored), m_path(path), m_rounding(rounding) {
    Build();
}

CRefUserSoilDlg::CRefUserSoilDlg(const StageContext& context)
    : CRefDialog(context.parent, "6007", kUserSoilCaption, Keys::EscIgnored),
      m_path(CSoilLibrary::DefaultPath()),
      m_rounding(context.core != nullptr ? context.core->GetRoundBase() : nullptr) {
    Build();
}

void CRefUserSoilDlg::Build() {
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("※ よく使う値を登録してお使いください。"), this), 1);
    m_edit = new QCheckBox(QStringLiteral("編集する"), this);
    m_edit->setObjectName(QStringLiteral("6163"));
    top->addWidget(m_edit);
    Body()->addLayout(top);

    m_table = new CSpreadGrid(this);
    m_table->setObjectName(QStringLiteral("6132"));
    m_keyTable = m_table;
    m_table->SetMaxCols(6);
    m_table->SetMaxRows(CSoilLibrary::MAX_SOILS);
    SetupGrid(m_table, false);
    const wchar_t* first[6] = {L"土質名",   L"湿潤重量\nγt\n(kN/m3)", L"飽和重量\nγsat\n(kN/m3)", L"有効応力",
                               L"有効応力", L"水平震度\n係数\nKh"};
    // Columns 1 to 6 take the first header row; C' and φ' get their own texts in the second header
    // row, below the shared 有効応力 label.
    for (int c = 1; c <= 6; ++c) {
        m_table->Row = CSpreadGrid::HEADER;
        m_table->Col = c;
        m_table->SetText(first[c - 1]);
    }
    m_table->Row = CSpreadGrid::HEADER2;
    m_table->Col = 4;
    m_table->SetText(L"粘着力\nC'\n(kN/m2)");
    m_table->Col = 5;
    m_table->SetText(L"内部\n摩擦角\nφ' (°)");
    const int cohesion = m_rounding != nullptr ? m_rounding->Digit(kUserSoilCohesionCode) : 3;
    const int friction = m_rounding != nullptr ? m_rounding->Digit(kUserSoilFrictionCode) : 4;
    // Index c-1 holds the decimals of column c; column 1 is text, so the loop below never reads
    // its entry.
    const int decimals[6] = {0, 2, 2, cohesion, friction, 3};
    m_table->Row = CSpreadGrid::ALL;
    m_table->Col = 1;
    m_table->SetTypeEdit(60);
    for (int c = 2; c <= 6; ++c) {
        m_table->Col = c;
        // φ' (column 5) is limited to 0 to 90 degrees; the other numeric columns accept -9999 to
        // 9999.
        m_table->SetTypeFloat(decimals[c - 1], c == 5 ? 0.0 : -9999.0, c == 5 ? 90.0 : 9999.0);
    }
    Body()->addWidget(m_table, 1);
    AddButtons(true);
    AssignButton()->setText(QStringLiteral("代入"));
    findChild<QPushButton*>(QStringLiteral("2"))->setText(QStringLiteral("閉じる"));

    connect(m_edit, &QCheckBox::toggled, this, [this](bool on) { SetEditable(on); });
    connect(m_table, &CSpreadGrid::KeyDown, this, [this](int* key, int shift) {
        if (*key == Qt::Key_Delete) {
            // Only a handled Delete swallows the key; when DeleteSelection declines, the key goes
            // on to the cell editor.
            if (DeleteSelection()) *key = 0;
            return;
        }
        // A paste that would need a row beyond the thirtieth is refused as a whole.
        if (*key == Qt::Key_V && (shift & 2) != 0 && !m_table->IsEditMode()) {
            const QString text = QApplication::clipboard()->text();
            int lines = static_cast<int>(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
            // Example: with active row 28 and four non-empty clipboard lines, the paste needs rows
            // 28 to 31; 28 + 4 - 1 = 31 exceeds 30, so the key is zeroed and nothing is pasted.
            if (m_table->GetActiveRow() + lines - 1 > CSoilLibrary::MAX_SOILS) {
                GetUiService().MessageBox(this,
                                          QStringLiteral("土質定数リストに登録できるのは30件までです。"),
                                          kUserSoilCaption, IUiService::Icon::Warning);
                *key = 0;
            }
        }
    });

    // Reading must come before FillGrid, and SetEditable(false) locks the filled grid, so the
    // dialog always opens read-only.
    ReadLibrary();
    FillGrid();
    SetEditable(false);
    m_table->setWordWrap(true);
    m_table->resizeColumnsToContents();
    // After fitting to contents, the name column keeps at least 150 pixels and the numeric columns
    // at least 70; the minimum width then adds the row header, both frames and 20 pixels.
    m_table->setColumnWidth(0, std::max(m_table->columnWidth(0), 150));
    for (int c = 1; c < 6; ++c)
        m_table->setColumnWidth(c, std::max(m_table->columnWidth(c), 70));
    int width = m_table->verticalHeader()->sizeHint().width() + 2 * m_table->frameWidth() + 20;
    for (int c = 0; c < 6; ++c)
        width += m_table->columnWidth(c);
    m_table->setMinimumSize(width, 360);
    m_table->SetActiveCell(1, 1);
}

int CRefUserSoilDlg::ReadLibrary() {
    std::wstring message;
    m_library.Read(m_path, &message);
    // A damaged file, or numbers of the file left out.
    if (!message.empty())
        GetUiService().MessageBox(this, QString::fromStdWString(message), kUserSoilCaption,
                                  IUiService::Icon::Warning);
    std::wstring ignored;
    // m_readBytes is the baseline that OnAssign compares against; if serializing fails it stays
    // empty, so any later successful serialization counts as a change.
    if (!m_library.ToBytes(m_readBytes, &ignored)) m_readBytes.clear();
    // m_slots always has MAX_SOILS entries; the copy relies on the library holding no more soils
    // than that, and rows past Count remain default soils.
    m_slots.assign(CSoilLibrary::MAX_SOILS, CStratumProp());
    std::copy(m_library.m_soils.begin(), m_library.m_soils.end(), m_slots.begin());
    return Count();
}

void CRefUserSoilDlg::FillGrid() {
    const bool events = m_table->GetEventsEnabled();
    // Grid events are off while the cells are filled, and the previous setting is restored at the
    // end.
    m_table->SetEventsEnabled(false);
    for (int r = 1; r <= Count(); ++r) {
        const CStratumProp& s = m_library.m_soils[static_cast<size_t>(r - 1)];
        GridSetText(m_table, 1, r, s.m_soilName);
        // Kh (column 6) is never written into the grid.
        GridSetDouble(m_table, 2, r, 2, L"", s.m_gammaT);
        GridSetDouble(m_table, 3, r, 2, L"", s.m_gammaSat);
        GridSetDouble(m_table, 4, r, 3, L"", s.m_cDash);
        GridSetDouble(m_table, 5, r, 4, L"", s.m_phiDash);
    }
    // The snapshot covers all 30 rows, empty ones included, so ReadBackGrid can tell a typed value
    // from the filled one in any row.
    for (int r = 1; r <= CSoilLibrary::MAX_SOILS; ++r)
        for (int c = 1; c <= 5; ++c)
            m_shown[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)] = GridGetText(m_table, c, r);
    m_table->SetEventsEnabled(events);
}

void CRefUserSoilDlg::SetEditable(bool on) {
    // m_edited stays true after the box is unticked, so OnAssign still compares the bytes of a
    // list that was edited earlier.
    if (on) m_edited = true;
    m_table->Col = CSpreadGrid::ALL;
    m_table->Row = CSpreadGrid::ALL;
    m_table->SetLock(!on);
    // Kh is kept but not shown: its column never takes an entry.
    m_table->Col = 6;
    m_table->SetLock(true);
    m_table->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    m_table->viewport()->update();
}

bool CRefUserSoilDlg::DeleteSelection() {
    // While the name cell is being edited, Delete belongs to the editor; in every other case the
    // unlocked cells of the selected block are cleared and the library is rebuilt from the grid at
    // once.
    if (m_table->IsEditMode() && m_table->GetActiveCol() == 1) return false;
    int col = 0;
    int row = 0;
    int col2 = 0;
    int row2 = 0;
    GridGetSelectBlock(m_table, col, row, col2, row2, true);
    GridClearUnlocked(m_table, col, row, col2, row2);
    ReadBackGrid();
    return true;
}

void CRefUserSoilDlg::ReadBackGrid() {
    // Rows past the last data row that the grid reports are dropped from the library but remain in
    // m_slots.
    const int count = std::min(m_table->GetDataRowCnt(), CSoilLibrary::MAX_SOILS);
    for (int r = 1; r <= count; ++r) {
        // Remark and Kh stay with the position they were read at.
        CStratumProp& s = m_slots[static_cast<size_t>(r - 1)];
        const auto& shown = m_shown[static_cast<size_t>(r - 1)];
        // A cell the user did not change keeps the library's value: the grid may show fewer
        // decimals than the file holds.
        auto take = [&](int col, double& value) {
            // Example: the file holds 18.456 and the grid shows 18.46; if the cell still reads
            // 18.46 the stored 18.456 is kept, while a changed or cleared cell takes the grid's
            // value, or the undefined value when it holds no number.
            if (GridGetText(m_table, col, r) != shown[static_cast<size_t>(col - 1)])
                value = GridGetDoubleOrUndefined(m_table, col, r);
        };
        s.m_soilName = GridGetText(m_table, 1, r);
        take(2, s.m_gammaT);
        take(3, s.m_gammaSat);
        take(4, s.m_cDash);
        take(5, s.m_phiDash);
    }
    m_library.m_soils.assign(m_slots.begin(), m_slots.begin() + count);
}

bool CRefUserSoilDlg::WriteLibrary() {
    std::wstring message;
    if (m_library.Write(m_path, &message)) {
        // After a successful write the new bytes become the baseline, so a second 代入 with no
        // further change writes nothing.
        m_library.ToBytes(m_readBytes);
        return true;
    }
    GetUiService().MessageBox(this, QString::fromStdWString(message), kUserSoilCaption,
                              IUiService::Icon::Error);
    return false;
}

void CRefUserSoilDlg::OnAssign() {
    if (m_table->IsEditMode()) m_table->setFocus();
    ReadBackGrid();
    if (m_edited) {
        std::string now;
        std::wstring message;
        // A list that cannot be serialized is reported and the dialog stays open, with nothing
        // written and no row selected.
        if (!m_library.ToBytes(now, &message)) {
            GetUiService().MessageBox(this, QString::fromStdWString(message), kUserSoilCaption,
                                      IUiService::Icon::Error);
            return;
        }
        // Only a changed list is written; a failed write keeps the dialog open with the edits.
        if (now != m_readBytes && !WriteLibrary()) return;
    }
    // The active row is recorded even when it holds no soil; GetSelectedProp then returns a fresh
    // soil.
    m_selected = m_table->GetActiveRow();
    done(1);
}

CStratumProp CRefUserSoilDlg::GetSelectedProp() const {
    // Example: with 5 soils, active row 3 returns the third soil and active row 7 returns a
    // default CStratumProp.
    if (m_selected >= 1 && m_selected <= Count())
        return m_library.m_soils[static_cast<size_t>(m_selected - 1)];
    return CStratumProp();
}
