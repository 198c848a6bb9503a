/*
 * Builds the permeability reference dialog: a tab bar selects one of three read-only grids of
 * published values with their source, and clicking a cell fills an exponent-form edit whose text
 * "代入" returns in m_result. A click first goes through NormaliseCell, which moves a click on a
 * range word, a description or a header onto a value cell. PickText then turns that cell's text
 * into the edit's text. Leaving the edit runs RewriteEdit on whatever was typed. The text rules
 * are static, so they work without a dialog.
 */
#include "stage/reference/CRefHydraulicDlg.h"

#include <cstdio>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "stage/controls/CExpEdit.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"

namespace {

const char* const kHydraulicGridIds[3] = {"5381", "5380", "5379"};

// Source texts by table index; the "\r\n" separates title and publisher and is kept in the stored
// property.
const wchar_t* const kSources[3] = {
    L"道路土工 - 盛土工指針(平成22年度版) P.173\r\n(社)日本道路協会",
    L"河川堤防の構造検討の手引き(平成14年7月) P.70\r\n(財)国土技術研究センター",
    L"土木工事設計要領 第Ⅰ編 共通編　p.共2-89\r\n九州地方整備局",
};

bool HasTimes(const std::wstring& text) {
    return text.find(L'×') != std::wstring::npos;
}

// The integer value of the text's last character (its exponent digit).
int LastDigit(const std::wstring& text) {
    // Reads one character only, so "1×10-7" gives 7; empty text gives 0.
    return text.empty() ? 0 : LeadingInt(text.substr(text.size() - 1));
}

// "8.5×10-2" → "8.500E-2": the first three characters as mantissa, the last as exponent.
std::wstring MantissaForm(const std::wstring& text) {
    // The mantissa is the first three characters, which fits texts shaped like "d.d×10-d" as in
    // the third table; the exponent is always written with a minus sign.
    const double mantissa = LeadingDouble(text.substr(0, 3));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3fE-%d", mantissa, LastDigit(text));
    // The snprintf output is ASCII, so widening each char keeps the same text.
    return std::wstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

// SetText writes where the grid's Col and Row point, so both are set first; column HEADER with a
// row addresses that row's header.
void SetRowHeader(CSpreadGrid* g, int row, const wchar_t* text) {
    g->Col = CSpreadGrid::HEADER;
    g->Row = row;
    g->SetText(text);
}

void SetHeader(CSpreadGrid* g, int col, const wchar_t* text) {
    g->Row = CSpreadGrid::HEADER;
    g->Col = col;
    g->SetText(text);
}

}  // namespace

// Builds the body in the order it is shown: tab bar, the three grids (one visible at a time), edit
// row, source row, then buttons. SelectTab(0) runs last, once the grids and the source label
// exist.
CRefHydraulicDlg::CRefHydraulicDlg(QWidget* parent)
    : CRefDialog(parent, "5128", QStringLiteral("参考値： 透水係数"), Keys::EnterNext) {
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("5376"));
    m_tabs->addTab(QStringLiteral("資料 1"));
    m_tabs->addTab(QStringLiteral("資料 2"));
    m_tabs->addTab(QStringLiteral("資料 3"));
    Body()->addWidget(m_tabs);

    for (int t = 0; t < 3; ++t) {
        auto* g = new CSpreadGrid(this);
        g->setObjectName(QString::fromLatin1(kHydraulicGridIds[t]));
        m_grids[t] = g;
        Body()->addWidget(g, 1);
    }
    // 資料 1: 道路土工.
    CSpreadGrid* g = m_grids[0];
    g->SetMaxCols(4);
    g->SetMaxRows(5);
    SetHeader(g, 1, L"");
    SetHeader(g, 2, L"透水係数 (cm/s)");
    SetHeader(g, 3, L"");
    SetHeader(g, 4, L"透水性");
    // Index 0 is the row header; columns 1 to 4 hold lower bound, range word, upper bound and
    // description. Rows 1 and 5 have a single bound and an empty column 3.
    const wchar_t* road[5][5] = {
        {L"礫", L"0.1", L"以上", L"", L"透水性が高い"},
        {L"砂", L"0.1", L"～", L"1×10-3", L"中位の透水性"},
        {L"砂質土", L"1×10-3", L"～", L"1×10-5", L"透水性が低い"},
        {L"粘性土", L"1×10-5", L"～", L"1×10-7", L"非常に透水性が低い"},
        {L"粘土", L"1×10-7", L"以下", L"", L"不透水性"},
    };
    for (int r = 1; r <= 5; ++r) {
        SetRowHeader(g, r, road[r - 1][0]);
        for (int c = 1; c <= 4; ++c)
            GridSetText(g, c, r, road[r - 1][c]);
    }
    // 資料 2: 河川堤防.
    g = m_grids[1];
    g->SetMaxCols(1);
    g->SetMaxRows(6);
    SetHeader(g, 1, L"飽和透水係数\n(cm/s)");
    const wchar_t* river[6][2] = {
        {L"土質材料　砂質土", L"1×10-3"}, {L"土質材料　粘性土", L"1×10-5"}, {L"砕石", L"1×10-1"},
        {L"アスファルト", L"1×10-5"},     {L"遮水シート", L"1×10-8"},       {L"鋼矢板", L"1×10-7"},
    };
    for (int r = 1; r <= 6; ++r) {
        SetRowHeader(g, r, river[r - 1][0]);
        GridSetText(g, 1, r, river[r - 1][1]);
    }
    // 資料 3: 九州地方整備局.
    g = m_grids[2];
    g->SetMaxCols(1);
    g->SetMaxRows(7);
    SetHeader(g, 1, L"透水係数\n(cm/s)");
    const wchar_t* kyushu[7][2] = {
        {L"小砂利", L"3.0"},      {L"粗砂", L"3.5×10-1"},   {L"中砂", L"8.5×10-2"}, {L"細砂", L"1.5×10-2"},
        {L"微細砂", L"3.5×10-3"}, {L"シルト", L"4.5×10-4"}, {L"粘土", L"3.0×10-6"},
    };
    for (int r = 1; r <= 7; ++r) {
        SetRowHeader(g, r, kyushu[r - 1][0]);
        GridSetText(g, 1, r, kyushu[r - 1][1]);
    }
    for (int t = 0; t < 3; ++t) {
        SetupGrid(m_grids[t]);
        SetGridCorner(m_grids[t], t == 0 ? QStringLiteral("土質") : QStringLiteral("材料"));
        FitGrid(m_grids[t]);
        // The single-column tables get at least 120 pixels for column 0.
        if (t > 0) m_grids[t]->setColumnWidth(0, std::max(m_grids[t]->columnWidth(0), 120));
        m_grids[t]->SetActiveCell(1, 1);
        connect(m_grids[t], &CSpreadGrid::Click, this,
                [this, t](int col, int row) { OnGridClick(t, col, row); });
        // A click on a soil's name picks its value as a click beside it would.
        connect(m_grids[t]->verticalHeader(), &QHeaderView::sectionClicked, this,
                [this, t](int index) { OnGridClick(t, 0, index + 1); });
    }
    // GridFitColumnWidth changes the road table's column widths, so FitGrid runs again to size the
    // grid to them.
    GridFitColumnWidth(m_grids[0], true);
    FitGrid(m_grids[0]);

    auto* editRow = new QHBoxLayout;
    editRow->addWidget(new QLabel(QStringLiteral("透水係数"), this));
    m_edit = new CExpEdit(this);
    m_edit->setObjectName(QStringLiteral("5377"));
    m_edit->textLimit = 20;
    m_edit->setMinimumWidth(110);
    editRow->addWidget(m_edit);
    editRow->addWidget(new QLabel(QStringLiteral("(cm/s)"), this));
    editRow->addStretch();
    Body()->addLayout(editRow);
    // Text typed into the edit is rewritten when the edit loses the focus; "代入" takes the edit's
    // text as it then stands.
    connect(m_edit, &CExpEdit::focusLeft, this, [this] { OnEditLeft(); });

    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(new QLabel(QStringLiteral("出典"), this), 0, Qt::AlignTop);
    m_source = new CExpStatic(this);
    m_source->setObjectName(QStringLiteral("5378"));
    sourceRow->addWidget(m_source, 1);
    Body()->addLayout(sourceRow);
    AddButtons(true);

    // Connected before SelectTab(0), so a tab chosen by click or by code keeps the grid and the
    // source label in step.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { SelectTab(index); });
    SelectTab(0);
}

void CRefHydraulicDlg::SelectTab(int table) {
    // Indexes outside the three tables are ignored. The tab index is set only when it differs, so
    // a call coming from currentChanged does not set it again.
    if (table < 0 || table > 2) return;
    if (m_tabs->currentIndex() != table) m_tabs->setCurrentIndex(table);
    for (int t = 0; t < 3; ++t)
        m_grids[t]->setVisible(t == table);
    // The label shows the text's line break; the stored text keeps "\r\n".
    m_source->setText(
        QString::fromStdWString(kSources[table]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_source->setProperty("sourceText", QString::fromStdWString(kSources[table]));
}

// A cell whose leading value is positive stays where it is. In the road table a click on "～" in
// row 3 (column 2) moves to column 1, "1×10-3", and a click on the description in column 4 moves
// to column 3; rows 1 and 5 always go to column 1, their only bound. The other tables only pull a
// header click (0) onto the first column or row.
void CRefHydraulicDlg::NormaliseCell(int table, const std::wstring& clickedText, int& col, int& row) {
    if (LeadingDouble(clickedText) > 0.0) return;
    if (table == TABLE_ROAD) {
        if (row == 1 || row == 5)
            col = 1;
        else
            col = col < 3 ? 1 : 3;
        return;
    }
    if (col < 1) col = 1;
    if (row < 1) row = 1;
}

// Road: only column 1 or 3 with text counts; "1×10-5" gives "1.000E-5" and the plain "0.1" gives
// "1.000E-1". River: every value is 1×10-n, so only the exponent is read, and "1×10-8" gives
// "1.000E-8". Kyushu: "8.5×10-2" gives "8.500E-2", and the one plain value, "3.0", becomes
// "3.000E+0".
bool CRefHydraulicDlg::PickText(int table, int col, const std::wstring& cellText, std::wstring& editText) {
    switch (table) {
        case TABLE_ROAD:
            if ((col != 1 && col != 3) || cellText.empty()) return false;
            editText = HasTimes(cellText) ? L"1.000E-" + std::to_wstring(LastDigit(cellText)) : L"1.000E-1";
            return true;
        case TABLE_RIVER:
            if (col != 1) return false;
            editText = L"1.000E-" + std::to_wstring(LastDigit(cellText));
            return true;
        case TABLE_KYUSHU:
            if (col != 1) return false;
            editText = HasTimes(cellText) ? MantissaForm(cellText) : L"3.000E+0";
            return true;
        default:
            return false;
    }
}

// Typed text containing "×" is converted the way a table cell is. Empty text stays empty, text
// whose leading value reads as zero is cleared, and any other value goes to FormatDoubleExp with
// 3.
std::wstring CRefHydraulicDlg::RewriteEdit(const std::wstring& text) {
    if (HasTimes(text)) return MantissaForm(text);
    if (text.empty()) return text;
    const double value = LeadingDouble(text);
    if (value == 0.0) return std::wstring();
    return FormatDoubleExp(3, value);
}

void CRefHydraulicDlg::OnGridClick(int table, int col, int row) {
    CSpreadGrid* g = m_grids[table];
    // The clicked text decides the move; the text given to PickText is read back from the grid's
    // active cell after SetActiveCell.
    NormaliseCell(table, GridGetText(g, col, row), col, row);
    g->SetActiveCell(col, row);
    std::wstring text;
    // When PickText declines, the edit keeps its current text.
    if (PickText(table, g->GetActiveCol(), GridGetText(g, g->GetActiveCol(), g->GetActiveRow()), text))
        m_edit->setText(QString::fromStdWString(text));
}

void CRefHydraulicDlg::OnEditLeft() {
    m_edit->setText(QString::fromStdWString(RewriteEdit(m_edit->GetText())));
}

void CRefHydraulicDlg::OnAssign() {
    m_result = m_edit->GetText();
    done(1);
}
