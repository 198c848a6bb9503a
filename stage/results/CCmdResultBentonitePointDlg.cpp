/*
 * Shows the straight-slip terms of the cover soil in a grid with one column pair per pattern,
 * normal and seismic, and one row per term of kResultBentonitePointRows. Build lays out the
 * grouped header, hides the pair of the last pattern and fixes the grid's size so no scrolling is
 * needed. Fill reads the check records of the first four patterns from the result snapshot: states
 * that are not run are greyed, and uncalculated ones are dashed. Copy writes the grid as
 * tab-separated text. Slice information maps the active cell to a pattern and state, writes the
 * pattern into the bentonite show key, and opens the registered runner or the built-in slice
 * dialog.
 */
#include "stage/results/CCmdResultBentonitePointDlg.h"

#include <cmath>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/results/CCmdResultBentoniteSliceDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CGroupHeader.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// Fill covers only patterns below this index, and OnSliceInfo refuses it; Build hides its two
// columns, 9 and 10.
constexpr int LIQUEFACTION = 4;  // the pattern of the reservoir standard that is not checked
constexpr int COLUMN_WIDTH = 70;

// The rows: header, check value, quantity code of the rounding, decimals shown.
struct RowTerm {
    const wchar_t* header;
    int value;  // slot of the check record; -1 the seismic coefficient
    int code;
    int decimals;
};
// Grid row r reads entry r − 1, so this order must match the row headers and ROW_COUNT. The entry
// with slot −1 (Kh) is computed in Fill, not read.
const RowTerm kResultBentonitePointRows[CCmdResultBentonitePointDlg::ROW_COUNT] = {
    {L"Fs", tagSHEETCHECK::SLIP_FS, 163, 3},
    {L"a", tagSHEETCHECK::EQ_A, 994, 4},
    {L"b", tagSHEETCHECK::EQ_B, 994, 4},
    {L"c", tagSHEETCHECK::EQ_C, 994, 4},
    {L"Kh", -1, 0, 4},
    {L"WA (kN/m)", tagSHEETCHECK::SUM_WA, 992, 2},
    {L"WP (kN/m)", tagSHEETCHECK::SUM_WP, 992, 2},
    {L"NA (kN/m)", tagSHEETCHECK::SUM_NA, 992, 2},
    {L"CA (kN/m)", tagSHEETCHECK::SUM_CA, 994, 3},
    {L"CP (kN/m)", tagSHEETCHECK::SUM_CP, 994, 3},
    {L"β (°)", tagSHEETCHECK::THETA, 993, 3},
};

const wchar_t* const kNames[CCmdResultBentonitePointDlg::PATTERN_COUNT] = {
    L"完成直後", L"常時満水位", L"設計洪水位", L"水位急降下時", L"液状化時"};

// A function-local static, so the runner exists on first use; while it is empty, the built-in
// slice dialog is used.
BentoniteSliceRunner& SliceTable() {
    static BentoniteSliceRunner runner;
    return runner;
}
}  // namespace

void CCmdResultBentonitePointDlg::SetSliceTable(BentoniteSliceRunner runner) {
    SliceTable() = std::move(runner);
}

// Example: value 1.23449, code 0, 3 decimals. It is written as "1.2345", parsed back, and 1234.5 +
// 0.5 floors to 1235, giving "1.235"; rounding the binary value directly would give 1.234. For
// −0.0004 the units come to 0, so "0.000" is shown without a minus sign. An undefined value gives
// empty text.
std::wstring CCmdResultBentonitePointDlg::ShownValue(const CPrmResult& result, double value, int code,
                                                     int decimals) {
    if (!IsValidValue(value)) return {};
    const double rounded = code != 0 ? result.m_Rounding.Round(value, code) : value;
    const std::wstring written = FormatFixed(rounded, 4);
    if (decimals >= 4) return written;
    // Fewer decimals shown: half up on the written digits, which a binary value would miss.
    const double x = LeadingDouble(written);
    const double scale = std::pow(10.0, decimals);
    // The 1e-7 lifts a written half, such as 1234.5, that parses a little below .5 in binary, so
    // that it still rounds up.
    const double units = std::floor(std::fabs(x) * scale + 0.5 + 1e-7);
    return FormatFixed(units == 0.0 ? 0.0 : std::copysign(units / scale, x), decimals);
}

CCmdResultBentonitePointDlg::CCmdResultBentonitePointDlg(CManageCore* core, CCase* activeCase,
                                                         ResultMessageSender send, QWidget* parent)
    : CResultCaseDlg(core, activeCase, std::move(send), parent, Keys::EnterNext) {
    setWindowTitle(QStringLiteral("直線すべりの結果内訳"));
    setObjectName(QStringLiteral("7056"));
    Build();
    Fill();
}

QPushButton* CCmdResultBentonitePointDlg::Button(int id) const {
    // Buttons are looked up by an object name equal to their id: 7174 is the slice button and 2 is
    // the close button.
    return findChild<QPushButton*>(QString::number(id));
}

void CCmdResultBentonitePointDlg::Build() {
    auto* root = new QVBoxLayout(this);
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("7262"));
    auto* header = new CGroupHeader(m_grid);
    m_grid->setHorizontalHeader(header);
    // Two columns per pattern, 10 in all, of which the last two are hidden below.
    m_grid->SetMaxCols(2 * PATTERN_COUNT);
    m_grid->SetMaxRows(ROW_COUNT);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->SetShadowColor(ResultColour(HEADER_COLOUR));
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetTypeStatic();
    m_grid->SetLock(true);
    SetCornerCaption(m_grid, QStringLiteral("記号"));
    const int standard = m_case != nullptr ? m_case->m_PrmReference.m_nStandard : 0;
    std::vector<CGroupHeader::Group> groups;
    for (int i = 0; i < PATTERN_COUNT; ++i) {
        // Standard 0 uses the fixed pattern names; any other standard takes its case titles.
        const std::wstring name = standard == 0 ? std::wstring(kNames[i]) : GetCaseTitle(standard, i);
        // Header groups and setColumnWidth count sections from 0, while GridSetText counts columns
        // from 1, so pattern i is sections 2i and 2i+1 but grid columns 2i+1 and 2i+2.
        groups.push_back({2 * i, 2, QString::fromStdWString(name)});
        GridSetText(m_grid, 2 * i + 1, CSpreadGrid::HEADER, L"常時");
        GridSetText(m_grid, 2 * i + 2, CSpreadGrid::HEADER, L"地震時");
        m_grid->setColumnWidth(2 * i, COLUMN_WIDTH);
        m_grid->setColumnWidth(2 * i + 1, COLUMN_WIDTH);
    }
    header->SetGroups(groups);
    // Hides grid columns 9 and 10, the pair of the liquefaction pattern.
    for (int c : {2 * PATTERN_COUNT - 1, 2 * PATTERN_COUNT}) {
        m_grid->Col = c;
        m_grid->Row = CSpreadGrid::ALL;
        m_grid->SetColHidden(true);
    }
    for (int row = 1; row <= ROW_COUNT; ++row)
        GridSetText(m_grid, CSpreadGrid::HEADER, row, kResultBentonitePointRows[row - 1].header);
    m_grid->verticalHeader()->setMinimumWidth(
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("WA (kN/m)")) + 16);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->resizeRowsToContents();
    // The height adds the header, the frames and every row, and the width allows for the 8 visible
    // columns, so the grid shows everything with its scroll bars off.
    int height = static_cast<QHeaderView*>(header)->sizeHint().height() + 2 * m_grid->frameWidth() + 2;
    for (int row = 0; row < ROW_COUNT; ++row)
        height += m_grid->rowHeight(row);
    m_grid->setFixedSize(
        m_grid->verticalHeader()->minimumWidth() + 8 * COLUMN_WIDTH + 2 * m_grid->frameWidth() + 2, height);
    root->addWidget(m_grid);

    auto* bottom = new QHBoxLayout;
    auto* copy = MakeResultCopyButton(this);
    bottom->addWidget(copy);
    auto* slice = new QPushButton(QStringLiteral("スライス情報"), this);
    slice->setObjectName(QStringLiteral("7174"));
    slice->setAutoDefault(false);
    bottom->addWidget(slice);
    bottom->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("2"));
    close->setAutoDefault(false);
    bottom->addWidget(close);
    root->addLayout(bottom);

    connect(copy, &QPushButton::clicked, this, &CCmdResultBentonitePointDlg::OnCopy);
    connect(slice, &QPushButton::clicked, this, &CCmdResultBentonitePointDlg::OnSliceInfo);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CCmdResultBentonitePointDlg::Fill() {
    // Every cell is cleared first, so values from an earlier fill never remain; without a case the
    // grid stays empty.
    m_grid->BlockMode = false;
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetText(std::wstring());
    if (m_case == nullptr) return;
    const CPrmResult& r = Result();
    for (int i = 0; i < LIQUEFACTION; ++i) {
        const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, i);
        // A state is shown only when the pattern exists, has m_nUpper set and has the flag of that
        // state set; every other pair of cells is greyed and left blank.
        const bool upstream = pattern != nullptr && pattern->m_nUpper != 0;
        const bool shown[2] = {upstream && pattern->m_nNormal != 0, upstream && pattern->m_nQuake != 0};
        for (int s = 0; s < 2; ++s) {
            const int column = 2 * i + s + 1;
            for (int row = 1; row <= ROW_COUNT; ++row)
                GridSetBackColor(m_grid, column, row, ResultColour(shown[s] ? VALUE_COLOUR : GREY));
            if (!shown[s]) continue;
            // m_Check holds one record per state: 0 normal, 1 seismic.
            const double* v = pattern->m_Check[s].m_dValue;
            // A state without a safety factor has no breakdown either: its terms still hold the
            // zeros they start from, which must not read as values.
            const bool calculated = IsValidValue(v[tagSHEETCHECK::SLIP_FS]);
            for (int row = 1; row <= ROW_COUNT; ++row) {
                const RowTerm& term = kResultBentonitePointRows[row - 1];
                if (!calculated) {
                    GridSetDash(m_grid, column, row);
                } else if (term.value >= 0) {
                    GridSetText(m_grid, column, row, ShownValue(r, v[term.value], term.code, term.decimals));
                } else if (s == 0) {
                    GridSetDash(m_grid, column, row);
                } else {
                    // Kh in the seismic state is the pattern's share in percent times the
                    // reference Kh: a share of 50 with Kh 0.2 shows 0.1000. Either one undefined
                    // leaves the cell empty.
                    const int share = pattern->m_nQuakeRate;
                    const double kh = r.m_Reference.m_dKh;
                    const double k =
                        share != UNDEF_INT && IsValidValue(kh) ? share / 100.0 * kh : UNDEF_VALUE;
                    GridSetText(m_grid, column, row, IsValidValue(k) ? FormatFixed(k, 4) : std::wstring());
                }
            }
        }
    }
}

std::wstring CCmdResultBentonitePointDlg::GetClipboardText() const {
    // The two header lines name only the four checked patterns, while each row below writes its
    // row header and then every one of the grid's columns, hidden ones included, separated by
    // tabs.
    std::wstring text =
        L" \t 完成直後 \t\t 常時満水位 \t\t 設計洪水位 \t\t 水位急降下時\n"
        L" \t 常時 \t 地震時 \t 常時 \t 地震時 \t 常時 \t 地震時 \t 常時 \t 地震時\n";
    for (int row = 1; row <= m_grid->GetMaxRows(); ++row) {
        text += GridGetText(m_grid, CSpreadGrid::HEADER, row);
        for (int c = 1; c <= m_grid->GetMaxCols(); ++c)
            text += L"\t" + GridGetText(m_grid, c, row);
        text += L"\n";
    }
    return text;
}

void CCmdResultBentonitePointDlg::OnCopy() {
    CopyToClipboard(GetClipboardText());
}

void CCmdResultBentonitePointDlg::OnSliceInfo() {
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    const int row = m_grid->GetActiveRow();
    // The column is clamped to at least 1, so a header selection maps to pattern 0, normal. Column
    // 4 gives pattern 1, seismic; column 7 gives pattern 3, normal.
    const int column = std::max(m_grid->GetActiveCol(), 1);
    const int p = (column - 1) / 2;
    const int s = (column - 1) % 2;
    const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, p);
    const bool upstream = pattern != nullptr && pattern->m_nUpper != 0;
    const bool noQuake = !upstream || pattern->m_nQuake == 0;
    // No slice table exists for the liquefaction pattern, for a pattern not run upstream, or when
    // neither state is run.
    if (p == LIQUEFACTION || !upstream || (pattern->m_nNormal == 0 && noQuake)) {
        GetUiService().MessageBox(this, QStringLiteral("すべり線情報が存在しません。"),
                                  QStringLiteral("スライス情報"), IUiService::Icon::Information);
        return;
    }
    // The slice dialog reads its pattern from this key when it starts, so it must be written
    // before the dialog opens.
    r.m_ShowKeyBentonite.pattern = p;
    // Grid rows count from 1, so the slice dialog gets a 0-based index; a row below 1 gives a
    // negative index, and the slice dialog then shows empty tables.
    const BentoniteSliceContext context{m_core, m_case, row - 1, s, this, m_send};
    // A registered runner replaces the built-in dialog entirely.
    if (SliceTable()) {
        SliceTable()(context);
        return;
    }
    CCmdResultBentoniteSliceDlg dlg(context.core, context.activeCase, context.row, context.state,
                                    context.send, this);
    dlg.exec();
}
