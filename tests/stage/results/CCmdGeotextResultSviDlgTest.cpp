// The anchorage tables of the geotextile result detail on the straight slip through the 1:2 slope:
// a sheet at y = 6 anchored from the slip line at x = 27 to x = 46 under two surcharges on
// x = 26 to 29, a sheet that ends before the slip line and one not in use.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/results/CCmdGeotextResultDetailDlg.h"
#include "stage/results/CCmdGeotextResultSviDlg.h"
#include "stage/results/CCmdGeotextResultSviLoadDlg.h"
#include "tests/core/stability/SliceSectionFixture.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdgeotextresultsvidlgtest {

using namespace result_stage;

struct AnchorageDocument {
    CManageCore core;
    CCase* theCase = nullptr;
    CRepPoint circle;
    SentMessages messages;
    // The destructor empties every representative-point list of every mesh before the members go,
    // because list 1 of mesh 0 holds the address of the member circle.
    explicit AnchorageDocument(int surcharge = 1) {
        core.InitCore();
        theCase = core.m_CaseArray.GetActiveCase();
        std::unique_ptr<CPrmResult> data = MakeSlope();
        // Both surcharges cover x = 26 to 29, but the slip line starts at x = 27, so only a width
        // b = 2 of them lies over the anchorage. The surcharge row then carries Qv = (10 + 5) × 2
        // = 30, the same 30.00 that the load table later subtotals.
        for (int k = 0; k < 2; ++k) {
            tagLOAD& load = data->m_Load.m_Load[k];
            load.use = 1;
            load.x1 = 26.0;
            load.x2 = 29.0;
            load.q = k == 0 ? 10.0 : 5.0;
        }
        CPrmGeotext& g = data->m_Geotext;
        g.m_nCalc = 1;
        g.m_dAlpha1 = 0.8;
        g.m_dAlpha2 = 0.9;
        // The surcharge flag decides whether the table gets the 1-0 surcharge row. With the
        // default 1 the table has 7 rows; AnchorageDocument(0) gives 6.
        g.m_nSurcharge = surcharge;
        // Only the first sheet crosses the slip line. The second ends at x = 20 and the third is
        // switched off, so both show a single row of dashes.
        AddSheet(g, CDPoint(22.0, 6.0), CDPoint(46.0, 6.0), L"GA-30");
        AddSheet(g, CDPoint(18.0, 4.0), CDPoint(20.0, 4.0), L"GB-30");
        AddSheet(g, CDPoint(24.0, 7.0), CDPoint(46.0, 7.0), L"GC-30")->m_nUse = 0;
        theCase->m_PrmResult.Copy(data.get());
        // The same straight slip goes into every pattern slot, so the test does not depend on
        // which pattern is shown. The show key then selects pattern 1.
        const CCompoundLine slip = StraightSlip();
        for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p)
            circle.slipLines[p].Copy(&slip);
        theCase->m_PrmResult.m_Mesh[0].lists[1].Add(&circle);
        theCase->m_PrmResult.m_ShowKey.pattern = 1;
        CViewInfo& view = theCase->m_ViewInfo;
        // These view extents are the "before" picture that the highlight test compares with after
        // the table zooms and after it closes.
        view.m_rcClient = CRect(0, 0, 800, 600);
        view.m_x1 = 0.0;
        view.m_y1 = -20.0;
        view.m_x2 = 50.0;
        view.m_y2 = 12.0;
    }
    ~AnchorageDocument() {
        for (auto& mesh : theCase->m_PrmResult.m_Mesh)
            for (auto& list : mesh.lists)
                list.RemoveAll();
    }
    static CGeotext* AddSheet(CPrmGeotext& g, const CDPoint& start, const CDPoint& end,
                              const wchar_t* grade) {
        // AddGeotext is passed the current sheet count of area 0 as its index, so each sheet is
        // appended at the end and the sheets keep the order 1, 2, 3 seen in the grid headers. The
        // length is the x span, and both strengths are fixed at 30 and 40.
        CGeotext* sheet = g.m_Areas.AddGeotext(0, g.m_Areas.GetAt(0)->m_Geotexts.GetSize());
        sheet->m_StartPoint = start;
        sheet->m_EndPoint = end;
        sheet->m_dLength = end.x - start.x;
        sheet->m_Element.m_strGrade = grade;
        sheet->m_Element.m_dTA = 30.0;
        sheet->m_Element.m_dTAq = 40.0;
        return sheet;
    }
    CPrmGeotext& Geotext() { return theCase->m_PrmResult.m_Geotext; }
    GeotextAnchorageContext Context(CCmdGeotextResultDetailDlg& detail, int state) {
        // The table reads its slip line and sheet drivers from the detail dialog, so that dialog
        // must outlive the table built from this context. The state passed in picks which of the
        // two states' slice lists the table shows.
        return {&core, theCase, detail.SlipLine(), &detail.Drivers(), 1, state, nullptr, messages.Sender()};
    }
};

// Rounds half up to a multiple of pitch. The 1e-9 nudge keeps a value stored just under an exact
// half from rounding down. For example, (18 × 73.75 + 30) / 19 = 1357.5 / 19 = 71.4473..., which
// gives 71.447.
double HalfUp(double x, double pitch) {
    return std::floor((x + 1e-9) / pitch + 0.5) * pitch;
}

// The rows of a column from the first row on.
std::vector<std::wstring> Column(CSpreadGrid* grid, int col) {
    std::vector<std::wstring> texts;
    // Rows start at 1, so the header row 0 is never included. The result has exactly GetMaxRows
    // entries.
    for (int r = 1; r <= grid->GetMaxRows(); ++r)
        texts.push_back(GridGetText(grid, col, r));
    return texts;
}

using Texts = std::vector<std::wstring>;

// Looks at a table: grabbed to a PNG when QUOR_GRAB_DIR is set.
void Grab(QWidget& w, const char* name) {
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    // Without QUOR_GRAB_DIR the widget is never shown, so ordinary runs stay off screen.
    if (dir.isEmpty()) return;
    w.show();
    w.grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
    w.hide();
}

// Anchorage by hand: slices 27-29 (h 2.5 to 3.5, A 6), 29-30 (h 3.5 to 4, A 3.75) and 30-46
// (h 4, A 64) of γt 18, 73.75 m2 in all; the surcharges 10 and 5 kN/m2 on the first, b = 2.
TEST(CCmdGeotextResultSviDlg, SlicesByStratumRowWithTheSurchargeAndTheTotal) {
    // Both states must give the same 7 rows: one surcharge row, three slice rows, the σvi total
    // row, and one dash row for each of sheets 2 and 3.
    for (int state = 0; state < 2; ++state) {
        AnchorageDocument doc;
        CCmdGeotextResultDetailDlg detail(&doc.core, nullptr, 0, 0, state, doc.messages.Sender());
        CCmdGeotextResultSviDlg dlg(doc.Context(detail, state));
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("定着部鉛直力 σvi 集計表"));
        EXPECT_EQ(dlg.GammaW()->text(), QStringLiteral("10.000 "));
        CSpreadGrid* g = dlg.Grid();
        ASSERT_EQ(g->GetMaxRows(), 7) << state;
        // The stratum name is read from the slice list itself rather than written out, so the
        // expected column follows whatever name the slope's soil has.
        const std::wstring stratum = dlg.RowList(2)->GetSlice(0)->GetDetail(0)->m_strStratumName;
        // σvi = (ΣγA + Qv) / Le = (1327.5 + 30) / 19, where Le = 2 + 1 + 16 is the anchorage
        // length from x = 27 to 46.
        const double sigma = HalfUp((18.0 * 73.75 + 30.0) / 19.0, 0.001);
        EXPECT_EQ(Column(g, 1), (Texts{L"1-0", L"1-1", L"2-1", L"3-1", L"", L"-", L"-"}));
        EXPECT_EQ(Column(g, 2), (Texts{L"(上載荷重)", stratum, stratum, stratum,
                                       L"σvi = " + FormatFixed(sigma, 3), L"-", L"-"}));
        EXPECT_EQ(Column(g, 3), (Texts{L"-", L"湿潤", L"湿潤", L"湿潤", L"", L"-", L"-"}));
        EXPECT_EQ(Column(g, 4), (Texts{L"-", L"2.500", L"3.500", L"4.000", L"", L"-", L"-"}));
        EXPECT_EQ(Column(g, 5), (Texts{L"-", L"3.500", L"4.000", L"4.000", L"", L"-", L"-"}));
        // The b of slice 1-1 is left blank because its width 2.000 already appears on the
        // surcharge row above it. The total is 2 + 1 + 16 = 19.
        EXPECT_EQ(Column(g, 6), (Texts{L"2.000", L"", L"1.000", L"16.000", L"計 19.000", L"-", L"-"}));
        // Each A is the mean height times the width: (2.5 + 3.5) / 2 × 2 = 6, (3.5 + 4) / 2 × 1 =
        // 3.75 and 4 × 16 = 64.
        EXPECT_EQ(Column(g, 11), (Texts{L"-", L"6.00", L"3.75", L"64.00", L"(= Le)", L"-", L"-"}));
        EXPECT_EQ(Column(g, 12), (Texts{L"-", L"18.00", L"18.00", L"18.00", L"計", L"-", L"-"}));
        // W = γ × A, giving 108, 67.5 and 1152. The total 1357.50 also includes the 30 of the
        // surcharge row.
        EXPECT_EQ(Column(g, 13), (Texts{L"30.00", L"108.00", L"67.50", L"1152.00", L"1357.50", L"-", L"-"}));
        EXPECT_EQ(Column(g, CSpreadGrid::HEADER),
                  (Texts{L"補強材 1", L" ", L" ", L" ", L" ", L"補強材 2", L"補強材 3"}));
        // σvi of the table is the detail's.
        EXPECT_EQ(GridGetText(detail.Grid(), 6, 1), FormatFixed(sigma, 3));
        // These hidden columns are exactly the ones the copy text leaves out.
        for (int c : {7, 8, 9, 10, 14}) {
            g->Col = c;
            EXPECT_TRUE(g->GetColHidden()) << c;
        }
        EXPECT_EQ(GridGetBackColor(g, 2, 5), QColor(0xE0, 0xFF, 0xFF));
        EXPECT_EQ(GridGetBackColor(g, 2, 2), QColor(0xFF, 0xFF, 0xB8));  // light yellow 0xB8FFFF
    }
}

TEST(CCmdGeotextResultSviDlg, WithoutSurchargesTheWeightIsTheSoilsAlone) {
    AnchorageDocument doc(0);
    CCmdGeotextResultDetailDlg detail(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
    CCmdGeotextResultSviDlg dlg(doc.Context(detail, 0));
    CSpreadGrid* g = dlg.Grid();
    ASSERT_EQ(g->GetMaxRows(), 6);
    // Without the surcharge row, slice 1-1 shows its own b = 2.000, and W totals 1327.5 alone. σvi
    // is then 1327.5 / 19 = 69.868.
    EXPECT_EQ(Column(g, 1), (Texts{L"1-1", L"2-1", L"3-1", L"", L"-", L"-"}));
    EXPECT_EQ(GridGetText(g, 6, 1), L"2.000");
    EXPECT_EQ(GridGetText(g, 13, 4), L"1327.50");
    EXPECT_EQ(GridGetText(g, 2, 4), L"σvi = " + FormatFixed(HalfUp(18.0 * 73.75 / 19.0, 0.001), 3));
}

TEST(CCmdGeotextResultSviDlg, HighlightFollowsTheRowAndClosingRestoresTheView) {
    AnchorageDocument doc;
    const CViewInfo before = doc.theCase->m_ViewInfo;
    CCmdGeotextResultDetailDlg detail(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
    const int redraws = doc.messages.Count(ResultMessage::UM_REDRAW);
    auto dlg = std::make_unique<CCmdGeotextResultSviDlg>(doc.Context(detail, 0));
    // Opening the table turns auto zoom on and sends at least two redraws. The view must differ
    // from the one set up in AnchorageDocument in at least one of zoom, scroll or x extent.
    EXPECT_EQ(doc.core.m_Reg.m_RefDraw.m_nAutoZoom, 1);
    EXPECT_GE(doc.messages.Count(ResultMessage::UM_REDRAW), redraws + 2);
    const CViewInfo& zoomed = doc.theCase->m_ViewInfo;
    EXPECT_TRUE(zoomed.m_dZoom != before.m_dZoom ||
                zoomed.m_ptScroll.IsValid() != before.m_ptScroll.IsValid() || zoomed.m_x1 != before.m_x1 ||
                zoomed.m_x2 != before.m_x2);

    CPrmGeotext& g = doc.Geotext();
    // The list for state 0 is the one the table publishes for drawing.
    CSliceList* list = detail.Drivers().GetAt(0)->GetSliceList(1, 0);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(g.m_bSvSlice);
    EXPECT_EQ(g.m_nSvGeotext, 0);
    EXPECT_EQ(g.m_nSvSelectSlice, -1);
    EXPECT_EQ(g.m_nSvSelectEntry, -1);
    EXPECT_EQ(g.m_pSvGeotexts, dlg->Sheets());
    EXPECT_EQ(g.m_pSvSlices, list);

    struct Row {
        int row, sheet, slice, entry;
        bool list;
    };
    // Each case gives the row entered, then the expected sheet index, slice, entry and whether a
    // slice list is published. Row 1 (surcharge) picks slice 0 with no entry; row 3 picks slice 1,
    // entry 0; row 5 (σvi) picks no slice; row 6 moves to sheet 2, which has no list. Row 2 ends
    // on slice 0, entry 0.
    for (const Row& r : {Row{1, 0, 0, -1, true}, Row{3, 0, 1, 0, true}, Row{5, 0, -1, -1, true},
                         Row{6, 1, -1, -1, false}, Row{2, 0, 0, 0, true}}) {
        const int sent = doc.messages.Count(ResultMessage::UM_REDRAW);
        dlg->OnLeaveCell(1, 1, 1, r.row);
        EXPECT_EQ(g.m_nSvGeotext, r.sheet) << r.row;
        EXPECT_EQ(g.m_nSvSelectSlice, r.slice) << r.row;
        EXPECT_EQ(g.m_nSvSelectEntry, r.entry) << r.row;
        EXPECT_EQ(g.m_pSvSlices, r.list ? list : nullptr) << r.row;
        EXPECT_EQ(doc.messages.Count(ResultMessage::UM_REDRAW), sent + 1);
    }
    // Row 0 is the header, so the selection keeps the slice 0 left by the last case.
    dlg->OnLeaveCell(1, 1, 1, 0);  // no row: nothing changes
    EXPECT_EQ(g.m_nSvSelectSlice, 0);

    // Closing clears every drawing selection and puts the view extents, zoom and scroll back as
    // they were before the table opened.
    dlg->reject();
    EXPECT_FALSE(g.m_bSvSlice);
    EXPECT_EQ(g.m_nSvGeotext, -1);
    EXPECT_EQ(g.m_nSvSelectSlice, -1);
    EXPECT_EQ(g.m_nSvSelectEntry, -1);
    EXPECT_EQ(g.m_pSvGeotexts, nullptr);
    EXPECT_EQ(g.m_pSvSlices, nullptr);
    const CViewInfo& after = doc.theCase->m_ViewInfo;
    EXPECT_EQ(after.m_dZoom, before.m_dZoom);
    EXPECT_EQ(after.m_x1, before.m_x1);
    EXPECT_EQ(after.m_x2, before.m_x2);
    EXPECT_EQ(after.m_y1, before.m_y1);
    EXPECT_EQ(after.m_y2, before.m_y2);
    EXPECT_EQ(after.m_ptScroll.IsValid(), before.m_ptScroll.IsValid());
}

TEST(CCmdGeotextResultSviDlg, CopyTextSkipsTheHiddenColumns) {
    AnchorageDocument doc;
    CCmdGeotextResultDetailDlg detail(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
    CCmdGeotextResultSviDlg dlg(doc.Context(detail, 0));
    Grab(dlg, "svi");
    // The name and σvi texts are read back from the grid, so the expected copy text does not
    // depend on the stratum name or on the rounding.
    const std::wstring name = GridGetText(dlg.Grid(), 2, 2);
    const std::wstring sigma = GridGetText(dlg.Grid(), 2, 5);
    const std::wstring expected =
        L"No. \t sID \t 地層名 \t 水位 \t h1 \t h2 \t b \t A \t γ \t W\n"
        L"補強材 1\t 1-0\t(上載荷重)\t-\t-\t-\t2.000\t-\t-\t30.00\t\n"
        L" \t 1-1\t" +
        name +
        L"\t湿潤\t2.500\t3.500\t\t6.00\t18.00\t108.00\t\n"
        L" \t 2-1\t" +
        name +
        L"\t湿潤\t3.500\t4.000\t1.000\t3.75\t18.00\t67.50\t\n"
        L" \t 3-1\t" +
        name +
        L"\t湿潤\t4.000\t4.000\t16.000\t64.00\t18.00\t1152.00\t\n"
        L" \t \t" +
        sigma +
        L"\t\t\t\t計 19.000\t(= Le)\t計\t1357.50\t\n"
        L"補強材 2\t -\t-\t-\t-\t-\t-\t-\t-\t-\t\n"
        L"補強材 3\t -\t-\t-\t-\t-\t-\t-\t-\t-\t\n";
    EXPECT_EQ(dlg.GetCopyText(), expected);
}

TEST(CCmdGeotextResultSviLoadDlg, LoadsPerSliceWithTheSubtotalAndDashRows) {
    AnchorageDocument doc;
    CCmdGeotextResultDetailDlg detail(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
    CCmdGeotextResultSviDlg svi(doc.Context(detail, 0));
    bool ran = false;
    // The runner stands in for the modal run of the load table, so the checks run on the dialog as
    // it is shown. It is reset afterwards so that other tests get the normal run again.
    CCmdGeotextResultSviDlg::SetSurchargeRunner([&](QDialog& shown) {
        ran = true;
        auto& dlg = dynamic_cast<CCmdGeotextResultSviLoadDlg&>(shown);
        Grab(dlg, "svi-load");
        // The sheets are not drawn while the surcharge table is open.
        EXPECT_EQ(doc.Geotext().m_pSvGeotexts, nullptr);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("定着部鉛直力 σvi 算出時の上載荷重集計表"));
        CSpreadGrid* g = dlg.Grid();
        ASSERT_EQ(g->GetMaxRows(), 5);
        // Each surcharge gets its own row on slice 1-0, followed by a subtotal row. Qv = b × q
        // gives 2 × 10 = 20 and 2 × 5 = 10, with a subtotal of 30.
        EXPECT_EQ(Column(g, 1), (Texts{L"1-0", L"1-0", L"計1-0", L"-", L"-"}));
        EXPECT_EQ(Column(g, 2), (Texts{L"2.000", L"2.000", L"", L"-", L"-"}));
        EXPECT_EQ(Column(g, 3), (Texts{L"10.00", L"5.00", L"", L"-", L"-"}));
        EXPECT_EQ(Column(g, 4), (Texts{L"20.00", L"10.00", L"30.00", L"-", L"-"}));
        EXPECT_EQ(Column(g, CSpreadGrid::HEADER), (Texts{L"補強材 1", L" ", L" ", L"補強材 2", L"補強材 3"}));
        EXPECT_EQ(GridGetBackColor(g, 1, 3), QColor(0xE0, 0xFF, 0xFF));
        EXPECT_EQ(dlg.GetCopyText(),
                  L"No. \t スライス No. \t スライス幅 b(m) \t 荷重強度 q(kN/m2) \t 上載荷重 Qv (kN/m) \n"
                  L"補強材 1\t1-0\t2.000\t10.00\t20.00\n"
                  L" \t1-0\t2.000\t5.00\t10.00\n"
                  L" \t計1-0\t\t\t30.00\n"
                  L"補強材 2\t-\t-\t-\t-\n"
                  L"補強材 3\t-\t-\t-\t-\n");
    });
    svi.OnSurchargeTable();
    CCmdGeotextResultSviDlg::SetSurchargeRunner(nullptr);
    EXPECT_TRUE(ran);
    // The sheets published for drawing are put back once the load table closes.
    EXPECT_EQ(doc.Geotext().m_pSvGeotexts, svi.Sheets());
}

TEST(CCmdGeotextResultDetailDlg, AnchorageButtonRunsTheTableOfTheShownState) {
    AnchorageDocument doc;
    CCmdGeotextResultDetailDlg detail(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
    ASSERT_TRUE(detail.AnchorageButton()->isEnabled());
    // Switching the detail dialog to state 1 before opening the table is what makes the table use
    // the state 1 slice list.
    detail.StateRadio(1)->click();
    int rows = -1;
    CSliceList* quake = detail.Drivers().GetAt(0)->GetSliceList(1, 1);
    ASSERT_NE(quake, nullptr);
    // The anchorage button runs the table modally, so this timer fires inside that modal loop. It
    // records the row count and the slice list, then closes the table through its own button.
    QTimer::singleShot(0, [&rows, quake] {
        auto* table = qobject_cast<CCmdGeotextResultSviDlg*>(QApplication::activeModalWidget());
        if (table == nullptr) return;
        rows = table->Grid()->GetMaxRows();
        EXPECT_EQ(table->RowList(1), quake);
        table->CloseButton()->click();
    });
    detail.AnchorageButton()->click();
    EXPECT_EQ(rows, 7);
    // After the table closes, auto zoom is off again and the anchorage slices are no longer drawn.
    EXPECT_EQ(doc.core.m_Reg.m_RefDraw.m_nAutoZoom, 0);
    EXPECT_FALSE(doc.Geotext().m_bSvSlice);
    // Both states' anchorage slices are kept by the sheet drivers.
    EXPECT_NE(detail.Drivers().GetAt(0)->GetSliceList(1, 0), nullptr);
    EXPECT_NE(detail.Drivers().GetAt(0)->GetSliceList(1, 1), nullptr);
}

}  // namespace ccmdgeotextresultsvidlgtest
