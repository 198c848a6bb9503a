/*
 * Checks the geotextile property dialog against a sample case. PropFixture places two sheets
 * inside the first soil block, whose strengths are known, and opens the dialog on demand. The
 * tests then read grid cells, cell locks, the strata checkbox, grade assignments, the OK and
 * Cancel outcomes and the copied text. MenuFixture instead runs the stage command and redraws the
 * core into a recording device on every UM_REDRAW. A zero-delay timer then acts inside the modal
 * loop, so the test sees what the view drew while the dialog was open and after it closed.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CSpBlock.h"
#include "core/stability/CGeotextHaitiArea.h"
#include "core/stability/CPrmGeotext.h"
#include "platform/RecordingDevice.h"
#include "stage/FakeUiService.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdGeotextMassSoilDlg.h"
#include "stage/results/CCmdGeotextPropDlg.h"
#include "tests/core/model/CaseSamples.h"
#include "tools/samples/SampleDocuments.h"

namespace ccmdgeotextpropdlgtest {

// A sample case with two sheets through the inner point of its first soil block, whose
// strengths are set to round values.
struct PropFixture {
    // The fixture keeps the documents alive, because c points into the core that docs[0] holds.
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    FakeUiService ui;
    CCase* c = nullptr;
    std::unique_ptr<CCmdGeotextPropDlg> dlg;
    PropFixture() {
        c = docs[0].core->m_CaseArray.GetCase(0);
        CSpBlock* block = c->GetCurrentCaseDanmen()->m_blocks.GetAt(0);
        // These round values are what the strata grid must show: m_cDash 12 in column 5, m_phiDash
        // 30 in column 6, m_c 20 in column 8 and m_phi 25 in column 9.
        block->m_prop.m_cDash = 12.0;
        block->m_prop.m_phiDash = 30.0;
        block->m_prop.m_c = 20.0;
        block->m_prop.m_phi = 25.0;
        // A point of the first block, found on a coarse grid over the section.
        CSpBlockArray blocks;
        c->GetCurrentPolygonList(&blocks);
        CDPoint left, right, top, bottom, inner;
        blocks.GetRangePoint(left, right, top, bottom);
        // Scans a 39 by 39 grid of interior points (fractions 1/40 to 39/40 of the section's
        // range) and stops at the first p that fits. The point 0.25 to the right, raised by 1e-4,
        // must lie in a block with the first block's id, and the point 0.5 to the right must lie
        // in that same block. A sheet from p to p + 0.5 then sits inside that block.
        for (int i = 1; i < 40 && !inner.IsValid(); ++i)
            for (int j = 1; j < 40 && !inner.IsValid(); ++j) {
                const CDPoint p(left.x + (right.x - left.x) * i / 40.0,
                                bottom.y + (top.y - bottom.y) * j / 40.0);
                const CDPoint q(p.x + 0.5, p.y);
                const CSpBlock* at = blocks.GetBlock(CDPoint(p.x + 0.25, p.y + 1e-4));
                if (at != nullptr && at->m_prop.m_id == block->m_prop.m_id && blocks.GetBlock(q) == at)
                    inner = p;
            }
        CGeotextHaitiAreaArray& areas = c->m_PrmGeotext.m_Areas;
        // Adds sheets 0 and 1 to area 0, both running from inner to 0.5 to its right.
        for (int i = 0; i < 2; ++i) {
            CGeotext* s = areas.AddGeotext(0, i);
            s->m_StartPoint = inner;
            s->m_EndPoint = CDPoint(inner.x + 0.5, inner.y);
            s->m_dLength = 1.0;
        }
        // Only the second sheet gets a grade and a TA, which the first test reads back in row 2,
        // columns 2 and 3.
        c->m_PrmGeotext.m_Areas.GetAt(0)->m_Geotexts.GetAt(1)->m_Element.m_strGrade = L"B";
        c->m_PrmGeotext.m_Areas.GetAt(0)->m_Geotexts.GetAt(1)->m_Element.m_dTA = 30.0;
        c->m_PrmSoil.m_nTotalStress = 1;
        c->m_PrmSoil.m_nBeta = 0;
    }
    // The dialog is built only here, so a test can change the case first, as the standard-1 test
    // does.
    void Open() {
        StageContext context;
        context.core = docs[0].core.get();
        context.activeCase = c;
        dlg = std::make_unique<CCmdGeotextPropDlg>(context);
    }
    CSpreadGrid* Grid() const { return dlg->findChild<CSpreadGrid*>(QStringLiteral("6268")); }
    QCheckBox* Auto() const { return dlg->findChild<QCheckBox*>(QStringLiteral("6308")); }
    CGeotext* Sheet(int i) const { return c->m_PrmGeotext.m_Areas.GetAt(0)->m_Geotexts.GetAt(i); }
};

// With the strata checkbox ticked, row 1 shows the block's strengths and its cells are locked.
// Unticking it sets m_nStrengthSource to 1 and keeps 12 in the grid, because the sheets already
// took over the strata values when the grid was read back.
TEST(CCmdGeotextPropDlg, StrataValuesShowLockedAndManualValuesAreTheSheets) {
    PropFixture f;
    f.Open();
    CSpreadGrid* g = f.Grid();
    ASSERT_EQ(g->GetMaxRows(), 2);
    EXPECT_TRUE(f.Auto()->isChecked());
    EXPECT_EQ(GridGetText(g, 2, 2), L"B");
    EXPECT_DOUBLE_EQ(GridGetDoubleOrUndefined(g, 3, 2), 30.0);
    EXPECT_DOUBLE_EQ(GridGetDoubleOrUndefined(g, 5, 1), 12.0);
    EXPECT_DOUBLE_EQ(GridGetDoubleOrUndefined(g, 6, 1), 30.0);
    EXPECT_DOUBLE_EQ(GridGetDoubleOrUndefined(g, 8, 1), 20.0);
    EXPECT_DOUBLE_EQ(GridGetDoubleOrUndefined(g, 9, 1), 25.0);
    // Col and Row pick the cell whose lock GetLock reports.
    g->Col = 5;
    g->Row = 1;
    EXPECT_TRUE(g->GetLock());
    EXPECT_FALSE(f.dlg->findChild<CExpStatic*>(QStringLiteral("6243"))->isHidden());

    // Manual: the sheets' own values, which the read-back took over from the strata.
    f.Auto()->click();
    EXPECT_EQ(f.c->m_PrmGeotext.m_nStrengthSource, 1);
    EXPECT_DOUBLE_EQ(f.Sheet(0)->m_dC, 12.0);
    EXPECT_DOUBLE_EQ(GridGetDoubleOrUndefined(g, 5, 1), 12.0);
    EXPECT_FALSE(g->GetLock());
    // In manual mode column 8 stays grey.
    EXPECT_EQ(GridGetBackColor(g, 8, 1), QColor(0xA0, 0xA0, 0xA0));
}

// Standard 1 is set before Open, so the dialog builds its grid with columns 7 to 9 hidden for all
// rows and the static text hidden.
TEST(CCmdGeotextPropDlg, StandardOneHidesTheTotalStressColumns) {
    PropFixture f;
    f.c->m_PrmReference.m_nStandard = 1;
    f.Open();
    CSpreadGrid* g = f.Grid();
    for (int col : {7, 8, 9}) {
        g->Col = col;
        g->Row = CSpreadGrid::ALL;
        EXPECT_TRUE(g->GetColHidden()) << col;
    }
    EXPECT_TRUE(f.dlg->findChild<CExpStatic*>(QStringLiteral("6243"))->isHidden());
}

// A last argument of 0 fills the grade into every row, and 1 fills only the selected rows (here
// row 2 alone). OK then writes both rows to the sheets and clears the case's geotextile selection.
TEST(CCmdGeotextPropDlg, AssignmentsFillAllRowsOrTheSelectedOnes) {
    PropFixture f;
    f.Open();
    CSpreadGrid* g = f.Grid();
    f.dlg->AssignGrade(L"G50", 33.3, 40.0, 0);
    EXPECT_EQ(GridGetText(g, 2, 1), L"G50");
    EXPECT_EQ(GridGetText(g, 2, 2), L"G50");
    g->SetSelection(2, 2, 2, 2);
    f.dlg->AssignGrade(L"G80", 50.0, 60.0, 1);
    EXPECT_EQ(GridGetText(g, 2, 1), L"G50");
    EXPECT_EQ(GridGetText(g, 2, 2), L"G80");
    f.dlg->OnOK();
    EXPECT_EQ(f.dlg->result(), QDialog::Accepted);
    EXPECT_EQ(f.Sheet(0)->m_Element.m_strGrade, L"G50");
    EXPECT_DOUBLE_EQ(f.Sheet(0)->m_Element.m_dTA, 33.3);
    EXPECT_DOUBLE_EQ(f.Sheet(1)->m_Element.m_dTAq, 60.0);
    EXPECT_EQ(f.c->m_PrmGeotext.m_pSelectGeotext, nullptr);
    EXPECT_EQ(f.c->m_PrmGeotext.m_nSelectArea, -1);
}

// With the strata flag set, the mass-soil dialog refuses its assignment with exactly one message
// box and does not accept. With the flag clear, it copies row 1's values into m_dC and m_dPhi: 12
// and 30, the block's m_cDash and m_phiDash.
TEST(CCmdGeotextPropDlg, SoilAssignmentIsRefusedWhileTakenFromTheStrata) {
    PropFixture f;
    f.Open();
    CCmdGeotextMassSoilDlg soil(f.dlg.get(), f.c, true, 1, 1, 1);
    EXPECT_GE(soil.Grid()->GetMaxRows(), 1);
    soil.OnAssign();
    ASSERT_EQ(f.ui.boxes.size(), 1);
    EXPECT_EQ(f.ui.boxes[0].text, QStringLiteral("「地層から自動取得」を解除してください。"));
    EXPECT_EQ(f.ui.boxes[0].caption, QStringLiteral("クオル"));
    EXPECT_NE(soil.result(), QDialog::Accepted);

    CCmdGeotextMassSoilDlg manual(f.dlg.get(), f.c, false, 1, 1, 1);
    GridSetActiveCell(manual.Grid(), 1, 1);
    manual.OnAssign();
    EXPECT_DOUBLE_EQ(manual.m_dC, 12.0);
    EXPECT_DOUBLE_EQ(manual.m_dPhi, 30.0);
}

// OK with nothing changed closes as Rejected. The second fixture shows that Cancel after both a
// grade assignment and a mode switch restores the strength source to 0 and the sheets to the copy
// taken before Open.
TEST(CCmdGeotextPropDlg, UnchangedOkAndCancelLeaveTheSheets) {
    PropFixture f;
    f.Open();
    f.dlg->OnOK();
    EXPECT_EQ(f.dlg->result(), QDialog::Rejected);

    PropFixture g;
    CPrmGeotext before;
    before.Copy(&g.c->m_PrmGeotext);
    g.Open();
    g.dlg->AssignGrade(L"X", 1.0, 2.0, 0);
    g.Auto()->click();
    g.dlg->OnCancel();
    EXPECT_EQ(g.c->m_PrmGeotext.m_nStrengthSource, 0);
    CGeotextArray a(false), b(false);
    before.m_Areas.GetFullAreaGeotext(&a);
    g.c->m_PrmGeotext.m_Areas.GetFullAreaGeotext(&b);
    EXPECT_TRUE(a.IsSame(&b));
}

// Compares only the header, up to and including the first newline. It then finds row 2 with its
// use mark, grade B, TA 30.0 and an empty next column.
TEST(CCmdGeotextPropDlg, CopyTextListsEveryRow) {
    PropFixture f;
    f.Open();
    const std::wstring text = f.dlg->CopyText();
    EXPECT_EQ(text.substr(0, text.find(L'\n') + 1),
              L"No. \t 使用 \t 規格名 \t 設計引張強さ TA常時(kN/m) \t TA地震時(kN/m) \t 盛土材料の粘着力 "
              L"C(kN/m2) \t "
              L"盛土材料の内部摩擦角(°) \n");
    EXPECT_NE(text.find(L"2\t〇\tB\t30.0\t\t"), std::wstring::npos) << std::string(text.begin(), text.end());
}

// The materials stage opened from the menu on the detailed sample, whose area 1 runs from its
// foot (-10, 0) up to (0, 10), measured from the foot; the main window draws the case on every
// redraw the stage asks for.
struct MenuFixture {
    FakeUiService ui;
    CManageCore core;
    CManageStage stage;
    CRecordingDevice dc;
    std::vector<std::vector<CDrawCall>> drawings;
    // The 800 by 400 client rectangle gives RPtoLP a viewport to map through. dc is the device
    // that every draw, direct or from a redraw, records into.
    MenuFixture() {
        core.InitCore();
        core.m_Reg.Default();
        CCase& c = Active();
        case_samples::FillDetailed(c, 1);
        CGeotextHaitiArea& area = *c.m_PrmGeotext.m_Areas.GetAt(0);
        area.m_TopPoint = CDPoint(0, 10);
        area.m_BottomPoint = CDPoint(-10, 0);
        area.m_nDirection = CGeotextHaitiArea::DIRECTION_BOTTOM;
        c.m_ViewInfo.m_rcClient = CRect(0, 0, 800, 400);
        c.m_ViewInfo.m_pDC = &dc;
        stage.SetManageCore(&core);
        // On a redraw request the sender clears the device, draws the whole core and keeps a
        // snapshot of the calls. Any other message just returns 0.
        stage.SetMessageSender([this](int m, uintptr_t, intptr_t) -> intptr_t {
            if (m == StageId::UM_REDRAW) {
                dc.Clear();
                core.DrawCore();
                drawings.push_back(dc.calls);
            }
            return 0;
        });
    }
    CCase& Active() { return *core.m_CaseArray.GetActiveCase(); }
    // The area's name as drawn, and whether a mark is drawn round its reference point.
    bool Named(const std::vector<CDrawCall>& calls) const {
        for (const CDrawCall& call : calls)
            if (call.name == "TextOut" && call.text == L"  範囲 1  ") return true;
        return false;
    }
    // True when an ellipse with positive width is centred, by integer halving of its box, on the
    // area's foot (-10, 0) mapped to logical coordinates.
    bool Marked(const std::vector<CDrawCall>& calls) {
        const CPoint foot = Active().m_ViewInfo.RPtoLP(-10, 0);
        for (const CDrawCall& call : calls)
            if (call.name == "Ellipse" && (call.args[0] + call.args[2]) / 2 == foot.x &&
                (call.args[1] + call.args[3]) / 2 == foot.y && call.args[2] > call.args[0])
                return true;
        return false;
    }
};

// The dialog is closed two ways: by button 2, or by ticking the checkbox and then pressing button
// 1. The tick makes the OK a changed one, since an unchanged OK rejects.
TEST(CCmdGeotextPropDlg, WhileOpenTheViewMarksAndNamesTheAreasAndClosingEndsIt) {
    struct Close {
        const char* name;
        const char* before;  // clicked first, or null
        const char* button;
    };
    for (const Close& close : {Close{"cancel", nullptr, "2"}, Close{"changed OK", "6308", "1"}}) {
        SCOPED_TRACE(close.name);
        MenuFixture f;
        // Closed, the view shows the area's line alone.
        f.core.DrawCore();
        EXPECT_FALSE(f.Named(f.dc.calls));
        EXPECT_FALSE(f.Marked(f.dc.calls));
        bool seenOpen = false;
        // The timer fires once RunCommand's modal loop is running. The ASSERTs inside it return
        // only from the lambda, so seenOpen stays false if they fail.
        QTimer::singleShot(0, [&] {
            QWidget* dlg = QApplication::activeModalWidget();
            ASSERT_NE(dlg, nullptr);
            ASSERT_FALSE(f.drawings.empty());
            seenOpen = f.Named(f.drawings.back()) && f.Marked(f.drawings.back());
            if (close.before != nullptr)
                dlg->findChild<QAbstractButton*>(QString::fromLatin1(close.before))->click();
            dlg->findChild<QPushButton*>(QString::fromLatin1(close.button))->click();
        });
        f.stage.RunCommand(StageId::CMD_GENERAL_GEOTEXT_PROP, 0, nullptr);
        EXPECT_TRUE(seenOpen);
        ASSERT_FALSE(f.drawings.empty());
        // The last redraw after closing drops the name and the mark, and m_bShowAreaDetail is left
        // false.
        EXPECT_FALSE(f.Named(f.drawings.back()));
        EXPECT_FALSE(f.Marked(f.drawings.back()));
        EXPECT_FALSE(f.Active().m_PrmGeotext.m_bShowAreaDetail);
    }
}

}  // namespace ccmdgeotextpropdlgtest
