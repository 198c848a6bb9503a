/*
 * Builds and runs the anchorage vertical-stress table for the sheets of a geotextile result, using
 * the slice lists that the context's drivers hold for its pattern and state. Build lays out the
 * grid and the controls around it. FillGrid writes the rows and keeps four parallel row maps from
 * each table row to its sheet, slice, stratum entry and slice list. OnLeaveCell copies those maps
 * into the case's geotextile highlight fields and asks for a redraw. The constructor saves the
 * case view before Zoom changes it, and Close, run once from accept, reject or the destructor,
 * clears the highlight and puts the saved view back.
 */
#include "stage/results/CCmdGeotextResultSviDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/geometry/CDPolyArray.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/reference/RefExplainDlgs.h"
#include "stage/results/CCmdGeotextResultSviLoadDlg.h"
#include "stage/results/CCmdResultChildDlg.h"

namespace {
// A function-local static, so one runner is shared by every table and outlives each of them; while
// it is empty, OnSurchargeTable falls back to exec().
CCmdGeotextResultSviDlg::SurchargeRunner& Surcharge() {
    static CCmdGeotextResultSviDlg::SurchargeRunner runner;
    return runner;
}

// A dash cell of type 1, used for sheets with no anchorage and for the unused columns of a
// surcharge row.
void Dash(CSpreadGrid* grid, int col, int row) {
    GridSetCellType(grid, col, row, L"-", 1);
}

// Labels a row as the one-based slice, a dash, then the entry: Slice(2, 0) gives "3-0" for a
// surcharge row and Slice(2, 1) gives "3-1" for the slice's first stratum row.
std::wstring Slice(int slice, int entry) {
    return std::to_wstring(slice + 1) + L"-" + std::to_wstring(entry);
}
}  // namespace

void CCmdGeotextResultSviDlg::SetSurchargeRunner(SurchargeRunner runner) {
    Surcharge() = std::move(runner);
}

CCmdGeotextResultSviDlg::CCmdGeotextResultSviDlg(const GeotextAnchorageContext& context)
    : CSliceTableDlg(QStringLiteral("定着部鉛直力 σvi 集計表"), 7052, 7246, Keys::EnterNext, 9999,
                     context.parent),
      m_context(context) {
    // Build creates the grid and controls that the calls below write into.
    Build();
    // 1. The view as it was, then the automatic enlargement on.
    if (m_context.activeCase != nullptr) m_savedView.Copy(&m_context.activeCase->m_ViewInfo);
    if (m_context.core != nullptr) m_context.core->m_Reg.m_RefDraw.m_nAutoZoom = 1;
    Send(ResultMessage::UM_REDRAW);
    // FillGrid fills m_sheets, which Zoom reads for the sheet end points, so FillGrid must run
    // first.
    FillGrid();
    Zoom();
    FinishOpening();
}

// Close runs at most once: if accept or reject already ran it, m_closed skips it here.
CCmdGeotextResultSviDlg::~CCmdGeotextResultSviDlg() {
    if (!m_closed) Close();
}

void CCmdGeotextResultSviDlg::Send(int message) const {
    // With no sender in the context, messages are dropped.
    if (m_context.send) m_context.send(message, 0, 0);
}

void CCmdGeotextResultSviDlg::Build() {
    SetUpGrid(COLUMN_COUNT);
    SetCornerText(QStringLiteral("No"));
    SetHeader(1, L"スライス\n番号");
    SetHeader(2, L"地層名");
    SetHeader(3, L"水位線\n位置");
    SetHeader(4, L"左側高さ\nh1\n(m)");
    SetHeader(5, L"右側高さ\nh2\n(m)");
    SetHeader(6, L"定着部\nスライス幅\nb (m)");
    SetHeader(11, L"面積\nA\n(m2)");
    SetHeader(12, L"単位体積\n重量 γ\n(kN/m3)");
    SetHeader(13, L"重量\nW\n(kN/m)");
    // The columns that carry nothing shown or copied.
    CSpreadGrid* grid = Grid();
    // Columns 7 to 10 and 14 stay hidden, and GetCopyText skips hidden columns, so the copy holds
    // the same nine columns as the screen.
    for (int c : {7, 8, 9, 10, 14}) {
        grid->Col = c;
        grid->SetColHidden(true);
    }
    // The values keep the decimals they are written with (area and weight 2), as the copy does.

    // γw and the unit weights beside the table.
    auto* side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("水の単位体積重量"), this), 0, 0);
    side->addWidget(MakeMarkupStatic(this, "7251", QStringLiteral("γ{_w} =")), 0, 1);
    m_gammaW = new CExpStatic(this);
    m_gammaW->setObjectName(QStringLiteral("7250"));
    m_gammaW->backgroundBrush = ResultColour(VALUE_COLOUR);
    m_gammaW->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for a value of the form 00.000 plus a space, with 8 pixels to spare.
    m_gammaW->setMinimumWidth(m_gammaW->fontMetrics().horizontalAdvance(QStringLiteral("00.000 ")) + 8);
    // γw falls back to 10.0 when there is no case or its stored value is not valid, and it is
    // shown with three decimals and a trailing space.
    double gammaW = 10.0;
    if (m_context.activeCase != nullptr && IsValidValue(m_context.activeCase->m_PrmResult.m_Calc.m_dGammaW))
        gammaW = m_context.activeCase->m_PrmResult.m_Calc.m_dGammaW;
    m_gammaW->setText(QString::fromStdWString(FormatFixed(gammaW, 3) + L" "));
    side->addWidget(m_gammaW, 0, 2);
    side->addWidget(MakeMarkupStatic(this, "7252", QStringLiteral("(kN/m{^3})")), 0, 3);
    side->addWidget(new QLabel(QStringLiteral("土の単位体積重量"), this), 1, 0);
    side->addWidget(MakeMarkupStatic(this, "7253", QStringLiteral("γ：[湿潤] γ{_t}、[飽和] γ{_sat}－γ{_w}")),
                    1, 1, 1, 3);
    side->setColumnStretch(4, 1);
    m_root->insertLayout(0, side);

    auto* middle = new QHBoxLayout;
    middle->addWidget(MakeMarkupStatic(this, "7254", QStringLiteral("※ σ{_vi} = W / Le")));
    middle->addStretch(1);
    auto* explanation = new QPushButton(QStringLiteral("解説"), this);
    explanation->setObjectName(QStringLiteral("7183"));
    explanation->setAutoDefault(false);
    middle->addWidget(explanation);
    auto* surcharge = new QPushButton(QStringLiteral("上載荷重集計表"), this);
    surcharge->setObjectName(QStringLiteral("7104"));
    surcharge->setAutoDefault(false);
    middle->addWidget(surcharge);
    m_root->insertLayout(2, middle);

    connect(explanation, &QPushButton::clicked, this, &CCmdGeotextResultSviDlg::OnExplanation);
    connect(surcharge, &QPushButton::clicked, this, &CCmdGeotextResultSviDlg::OnSurchargeTable);
    // The grid's trailing bool* argument is dropped; OnLeaveCell acts only on the new row.
    connect(grid, &CSpreadGrid::LeaveCell, this, [this](int col, int row, int newCol, int newRow, bool*) {
        OnLeaveCell(col, row, newCol, newRow);
    });
}

// Drivers are indexed by sheet position. Returns null when the context has no drivers or the sheet
// has no driver, and otherwise the driver's list for the context's pattern and state.
CSliceList* CCmdGeotextResultSviDlg::SheetList(int sheet) const {
    CCalcDriverArray* drivers = m_context.drivers;
    if (drivers == nullptr || sheet >= drivers->GetSize()) return nullptr;
    return drivers->GetAt(sheet)->GetSliceList(m_context.pattern, m_context.state);
}

// The four maps grow together, so entry n of each describes table row n.
void CCmdGeotextResultSviDlg::MapRow(int sheet, int slice, int entry, CSliceList* list) {
    m_rowSheet.push_back(sheet);
    m_rowSlice.push_back(slice);
    m_rowEntry.push_back(entry);
    m_rowList.push_back(list);
}

void CCmdGeotextResultSviDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    // Entry 0 of each map is a placeholder, so table rows, which start at 1, index the maps
    // directly.
    m_rowSheet.assign(1, -1);
    m_rowSlice.assign(1, -1);
    m_rowEntry.assign(1, -1);
    m_rowList.assign(1, nullptr);
    PrepareRows(0);
    if (m_context.activeCase == nullptr) return;
    CPrmResult& r = m_context.activeCase->m_PrmResult;
    CPrmGeotext& geotext = r.m_Geotext;
    m_sheets.Init();
    geotext.m_Areas.GetFullAreaGeotext(&m_sheets);
    // Surcharge rows appear only when the geotextile's surcharge setting is 1.
    const bool surcharges = geotext.m_nSurcharge == 1;
    const int s = m_context.state;

    // The rows first, so that the grid is sized once.
    int rows = 0;
    // Counts rows the way the loop below writes them. An unused sheet, or one without a valid
    // crossing point, takes one dash row. Any other sheet takes its list's detail count, one total
    // row and one surcharge row for each slice with a valid nonzero Qv. For example, 5 details and
    // one such slice give 7 rows. A sheet without a slice list adds none.
    for (int i = 0; i < m_sheets.GetSize(); ++i) {
        const CGeotext& sheet = *m_sheets.GetAt(i);
        if (sheet.m_nUse == 0 || !sheet.m_CrossPoint.IsValid()) {
            ++rows;
            continue;
        }
        const CSliceList* list = SheetList(i);
        if (list == nullptr) continue;
        rows += list->GetSliceDetailSize() + 1;
        for (int j = 0; j < list->GetSliceSize(); ++j) {
            const double qv = list->GetSlice(j)->m_dQvTotal;
            if (surcharges && IsValidValue(qv) && qv != 0.0) ++rows;
        }
    }
    PrepareRows(rows);

    int row = 0;
    for (int i = 0; i < m_sheets.GetSize(); ++i) {
        const CGeotext& sheet = *m_sheets.GetAt(i);
        const int first = row + 1;
        // Such a sheet gets a row of dashes, mapped with slice and entry -1 and no list.
        if (sheet.m_nUse == 0 || !sheet.m_CrossPoint.IsValid()) {
            ++row;
            for (int c = 1; c <= COLUMN_COUNT; ++c)
                Dash(grid, c, row);
            MapRow(i, -1, -1, nullptr);
        } else {
            CSliceList* list = SheetList(i);
            // With no slice list the sheet writes no row, so first is past row and the header loop
            // below labels nothing.
            if (list == nullptr) continue;
            double weight = 0.0;
            double qvSum = 0.0;
            for (int j = 0; j < list->GetSliceSize(); ++j) {
                const CSlice& slice = *list->GetSlice(j);
                // Slice weights that are not valid are left out of the sum.
                if (IsValidValue(slice.m_dWDash)) weight += slice.m_dWDash;
                const double qv = slice.m_dQvTotal;
                bool widthWritten = false;
                // The surcharge row comes before the slice's stratum rows. It shows the width b,
                // and Qv in the weight column, and is mapped with entry -1.
                if (surcharges && IsValidValue(qv) && qv != 0.0) {
                    ++row;
                    for (int c = 1; c <= COLUMN_COUNT; ++c)
                        Dash(grid, c, row);
                    GridSetText(grid, 1, row, Slice(j, 0));
                    GridSetText(grid, 2, row, L"(上載荷重)");
                    GridSetText(grid, 6, row, SliceValueText(slice.m_dB, 3));
                    GridSetText(grid, 13, row, SliceValueText(qv, 2));
                    qvSum += qv;
                    widthWritten = true;
                    MapRow(i, j, -1, list);
                }
                for (int k = 0; k < slice.GetDetailSize(); ++k) {
                    const CSliceDetail& d = *slice.GetDetail(k);
                    ++row;
                    GridSetText(grid, 1, row, Slice(j, k + 1));
                    GridSetText(grid, 2, row, d.m_strStratumName);
                    GridSetText(grid, 3, row, d.m_nUnderWater != 0 ? L"水中" : L"湿潤");
                    GridSetText(grid, 4, row, SliceValueText(d.m_dH1, 3));
                    GridSetText(grid, 5, row, SliceValueText(d.m_dH2, 3));
                    // The width b is written once per slice: on the surcharge row if there is one,
                    // otherwise on the first stratum row.
                    if (!widthWritten) GridSetText(grid, 6, row, SliceValueText(slice.m_dB, 3));
                    widthWritten = true;
                    GridSetText(grid, 11, row, SliceValueText(d.m_dA, 2));
                    GridSetText(grid, 12, row, SliceValueText(d.m_dGammaWDash, 2));
                    GridSetText(grid, 13, row, SliceValueText(d.m_dWDash, 2));
                    // Stratum rows map to the zero-based entry k, while their label shows k + 1.
                    MapRow(i, j, k, list);
                }
            }
            // The sheet's total: Le, W and σvi; no anchorage length leaves σvi a dash.
            ++row;
            // Le is the width of the list's total. σvi is read from the sheet's stored result for
            // the shown state; it is not worked out here.
            const double le = list->m_Total.m_dB;
            const double sigma = sheet.m_Result[s].m_dSigmaV;
            const bool noLength = !IsValidValue(le) || le == 0.0;
            GridSetCellType(grid, 2, row,
                            L"σvi = " + (noLength ? std::wstring(L"-") : SliceValueText(sigma, 3)), 0);
            GridSetCellType(grid, 6, row, L"計 " + SliceValueText(le, 3), 0);
            GridSetCellType(grid, 11, row, L"(= Le)", 0);
            GridSetCellType(grid, 12, row, L"計", 0);
            // The total weight adds the valid slice weights and the surcharges written above, so
            // slice weights of 40.00 and a surcharge of 5.00 show 45.00.
            GridSetText(grid, 13, row, SliceValueText(weight + qvSum, 2));
            GridSetBlockBackColor(grid, 1, row, COLUMN_COUNT, row, ResultColour(TOTAL_COLOUR));
            // The total row maps to its sheet and list with slice and entry -1.
            MapRow(i, -1, -1, list);
        }
        // Only a sheet's first row carries its one-based label; the sheet's other rows get a blank
        // header.
        for (int r2 = first; r2 <= row; ++r2)
            SetRowHeader(r2, r2 == first ? L"補強材 " + std::to_wstring(i + 1) : L" ");
    }

    // The first sheet's anchorage is highlighted from the start.
    geotext.m_bSvSlice = true;
    // Selects sheet 0 with no slice or entry. The highlighted list is the one of table row 1,
    // which is null when the first sheet has no anchorage.
    geotext.m_nSvGeotext = 0;
    geotext.m_nSvSelectSlice = -1;
    geotext.m_nSvSelectEntry = -1;
    geotext.m_pSvGeotexts = &m_sheets;
    geotext.m_pSvSlices = row > 0 ? m_rowList[1] : nullptr;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdGeotextResultSviDlg::Zoom() {
    CCase* c = m_context.activeCase;
    // Does nothing without a case or core, or when automatic enlargement is off.
    if (c == nullptr || m_context.core == nullptr || m_context.core->m_Reg.m_RefDraw.m_nAutoZoom == 0) return;
    CDPolyArray polylines;
    for (int i = 0; i < m_sheets.GetSize(); ++i) {
        const CGeotext& sheet = *m_sheets.GetAt(i);
        // Only sheets with both ends valid add a two-point line to the area the view is fitted to.
        if (!sheet.m_StartPoint.IsValid() || !sheet.m_EndPoint.IsValid()) continue;
        CDPoly* line = polylines.AddNew();
        line->AddNew(sheet.m_StartPoint.x, sheet.m_StartPoint.y);
        line->AddNew(sheet.m_EndPoint.x, sheet.m_EndPoint.y);
    }
    CViewInfo zoomed;
    // The zoomed view is worked out from the slip line, the sheet lines and the saved view, and
    // then replaces the case's view.
    c->GetSliceZoomViewInfo(m_context.slipLine, &polylines, &zoomed, &m_savedView);
    c->m_ViewInfo.Copy(&zoomed);
}

void CCmdGeotextResultSviDlg::OnLeaveCell(int, int, int, int newRow) {
    // Row 0 and rows past the maps leave the highlight as it is.
    if (newRow <= 0 || newRow >= static_cast<int>(m_rowSheet.size()) || m_context.activeCase == nullptr)
        return;
    CPrmGeotext& geotext = m_context.activeCase->m_PrmResult.m_Geotext;
    geotext.m_nSvGeotext = RowSheet(newRow);
    geotext.m_nSvSelectSlice = RowSlice(newRow);
    geotext.m_nSvSelectEntry = RowEntry(newRow);
    geotext.m_pSvSlices = RowList(newRow);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdGeotextResultSviDlg::OnSurchargeTable() {
    CPrmGeotext* geotext =
        m_context.activeCase != nullptr ? &m_context.activeCase->m_PrmResult.m_Geotext : nullptr;
    // The sheet array is taken from the highlight while the surcharge table is open and given back
    // once it returns, each time followed by a redraw.
    if (geotext != nullptr) geotext->m_pSvGeotexts = nullptr;
    Send(ResultMessage::UM_REDRAW);
    CCmdGeotextResultSviLoadDlg dlg(m_context.activeCase, m_context.drivers, m_context.pattern,
                                    m_context.state, this);
    if (Surcharge())
        Surcharge()(dlg);
    else
        dlg.exec();
    if (geotext != nullptr) geotext->m_pSvGeotexts = &m_sheets;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdGeotextResultSviDlg::OnExplanation() {
    CRefGeotext4Dlg dlg(this);
    dlg.exec();
}

// Each row gives its header, then the visible columns separated by tabs, with a space before
// column 1. The last column ends the line and adds its text only when it is shown. With columns 7
// to 10 and 14 hidden, each line has the ten fields of the heading.
std::wstring CCmdGeotextResultSviDlg::GetCopyText() const {
    CSpreadGrid* grid = Grid();
    std::wstring text = L"No. \t sID \t 地層名 \t 水位 \t h1 \t h2 \t b \t A \t γ \t W\n";
    for (int row = 1; row <= grid->GetMaxRows(); ++row) {
        text += GridGetText(grid, CSpreadGrid::HEADER, row) + L"\t";
        for (int col = 1; col <= COLUMN_COUNT; ++col) {
            grid->Col = col;
            const bool hidden = grid->GetColHidden();
            if (col == COLUMN_COUNT) {
                if (!hidden) text += GridGetText(grid, col, row);
                text += L"\n";
                break;
            }
            if (hidden) continue;
            if (col == 1) text += L" ";
            text += GridGetText(grid, col, row) + L"\t";
        }
    }
    return text;
}

void CCmdGeotextResultSviDlg::Close() {
    // m_closed is set first so the destructor does not run this again; with no case there is
    // nothing to reset.
    m_closed = true;
    CCase* c = m_context.activeCase;
    if (c == nullptr) return;
    CPrmGeotext& geotext = c->m_PrmResult.m_Geotext;
    geotext.m_bSvSlice = false;
    geotext.m_nSvGeotext = -1;
    geotext.m_nSvSelectSlice = -1;
    geotext.m_nSvSelectEntry = -1;
    geotext.m_pSvGeotexts = nullptr;
    geotext.m_pSvSlices = nullptr;
    // Puts back the view the constructor saved, undoing Zoom.
    c->m_ViewInfo.Copy(&m_savedView);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdGeotextResultSviDlg::accept() {
    // Resets the highlight and the view before the dialog ends; reject does the same.
    if (!m_closed) Close();
    QDialog::accept();
}

void CCmdGeotextResultSviDlg::reject() {
    if (!m_closed) Close();
    QDialog::reject();
}
