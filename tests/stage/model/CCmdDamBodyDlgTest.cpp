// The body dimensions stage: grids by body type, locks and colours by step count and check box,
// the live rebuild with its derived cells and message, the sample model, OK and Cancel.
#include "stage/model/CCmdDamBodyDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmddambodydlgtest {

using G = CCmdDamBodyDlg;
using S = CCmdDamBodyDlg::CellState;

// SetUp recalculates the case for the body stage and clears the modify flags, so every test opens
// the dialog on an unmodified case.
class DamBodyTest : public ModelStageTest {
protected:
    void SetUp() override {
        ModelStageTest::SetUp();
        Active().RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
        Active().ResetModify();
    }
    // Replaces the dam with the sample of the given type, rebuilds the section into m_Danmen,
    // recalculates, and clears the modify flags, so a dialog opened afterwards treats that type as
    // its unchanged start.
    void UseType(int type) {
        CCase& c = Active();
        c.m_PrmDam.CreateSample(type, 0, 0, nullptr);
        c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);
        c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
        c.ResetModify();
    }
    // Writes the text into column 1 of the row and calls OnCellChanged directly, in place of a
    // user's edit.
    static void Enter(CCmdDamBodyDlg& dlg, G::Grid g, int row, const wchar_t* text) {
        GridSetText(dlg.GridAt(g), 1, row, text);
        dlg.OnCellChanged();
    }
    static QColor Back(CCmdDamBodyDlg& dlg, G::Grid g, int row) {
        return GridGetBackColor(dlg.GridAt(g), 1, row);
    }
    // Sets Col and Row before reading GetLock, so a call also moves the grid's current cell.
    static bool Locked(CCmdDamBodyDlg& dlg, G::Grid g, int row) {
        dlg.GridAt(g)->Col = 1;
        dlg.GridAt(g)->Row = row;
        return dlg.GridAt(g)->GetLock();
    }
};

TEST_F(DamBodyTest, EachBodyTypeShowsItsGrids) {
    // One row per body type: the two layer grids, the zone grid and the wall grid each appear only
    // where marked, while the five grids listed in the loop appear for every type.
    struct Case {
        int type;
        bool layers, zone, wall;
    } cases[] = {{CPrmDam::TYPE_UNIFORM, true, false, false},
                 {CPrmDam::TYPE_SLOPE, true, true, false},
                 {CPrmDam::TYPE_CENTER, true, true, false},
                 {CPrmDam::TYPE_FACEBLOCK, false, false, true}};
    for (const Case& c : cases) {
        UseType(c.type);
        // A new dialog is opened for each type because UseType changes the case before the dialog
        // reads it.
        CCmdDamBodyDlg dlg(Context());
        for (G::Grid g : {G::UP_SLOPE, G::CREST, G::DOWN_SLOPE, G::BLOCK, G::HEIGHT})
            EXPECT_TRUE(dlg.GroupAt(g)->isVisibleTo(&dlg)) << c.type << " " << g;
        EXPECT_EQ(dlg.GroupAt(G::UP_LAYER)->isVisibleTo(&dlg), c.layers) << c.type;
        EXPECT_EQ(dlg.GroupAt(G::DOWN_LAYER)->isVisibleTo(&dlg), c.layers) << c.type;
        EXPECT_EQ(dlg.GroupAt(G::ZONE)->isVisibleTo(&dlg), c.zone) << c.type;
        EXPECT_EQ(dlg.GroupAt(G::WALL)->isVisibleTo(&dlg), c.wall) << c.type;
        // A type that builds without error shows no message.
        EXPECT_FALSE(dlg.Message()->isVisibleTo(&dlg));
        dlg.reject();
    }
}

TEST_F(DamBodyTest, OpeningFillsInputsAndDerivedCellsFromTheBody) {
    CCmdDamBodyDlg dlg(Context());
    const CPrmDam& d = Active().m_PrmDam;
    // Slopes are shown with two decimals and lengths with three: 1.80 for the upstream slope and
    // 5.000 for the crest.
    EXPECT_EQ(GridGetText(dlg.GridAt(G::UP_SLOPE), 1, 2), L"1.80");
    EXPECT_EQ(GridGetText(dlg.GridAt(G::CREST), 1, 1), L"5.000");
    EXPECT_EQ(GridGetText(dlg.GridAt(G::UP_SLOPE), 1, 1), FormatFixed(d.m_Body.HF, 3));
    EXPECT_EQ(GridGetText(dlg.GridAt(G::HEIGHT), 1, 1), FormatFixed(d.m_Body.Hc, 3));
    // The step combo's index is the step count minus one.
    EXPECT_EQ(dlg.UpSteps()->currentIndex(), d.m_Body.nUpStage - 1);
    // Row 1 of the upstream slope grid is derived, so the cursor starts in row 2.
    EXPECT_EQ(dlg.GridAt(G::UP_SLOPE)->GetActiveRow(), 2);
    EXPECT_EQ(dlg.StateOf(G::UP_SLOPE, 1), S::Derived);
    EXPECT_EQ(dlg.StateOf(G::HEIGHT, 1), S::Derived);
    EXPECT_EQ(dlg.StateOf(G::DOWN_SLOPE, 1), S::Derived);
    // Derived cells are pale yellow and locked.
    EXPECT_EQ(Back(dlg, G::HEIGHT, 1), QColor(255, 255, 184));
    EXPECT_TRUE(Locked(dlg, G::HEIGHT, 1));
    dlg.reject();
}

TEST_F(DamBodyTest, StepCountsAndCheckBoxesLockAndColourTheirCells) {
    CCmdDamBodyDlg dlg(Context());
    // Grey marks a cell that is off, yellow a derived cell, and white an input.
    const QColor grey(207, 207, 207), yellow(255, 255, 184), white(Qt::white);
    // Two steps on both sides.
    dlg.UpSteps()->setCurrentIndex(1);
    dlg.DownSteps()->setCurrentIndex(1);
    struct Expect {
        G::Grid grid;
        int row;
        S state;
        QColor colour;
    };
    // Each listed cell must have its state and colour, and be locked unless it is an input:
    // derived and off cells both refuse edits.
    auto check = [&](const std::vector<Expect>& list, const char* what) {
        for (const Expect& e : list) {
            EXPECT_EQ(dlg.StateOf(e.grid, e.row), e.state) << what << " " << e.grid << "/" << e.row;
            EXPECT_EQ(Back(dlg, e.grid, e.row), e.colour) << what << " " << e.grid << "/" << e.row;
            EXPECT_EQ(Locked(dlg, e.grid, e.row), e.state != S::Input)
                << what << " " << e.grid << "/" << e.row;
        }
    };
    check({{G::UP_SLOPE, 3, S::Input, white},
           {G::UP_SLOPE, 5, S::Input, white},
           {G::DOWN_SLOPE, 3, S::Input, white},
           {G::DOWN_SLOPE, 4, S::Derived, yellow},
           {G::DOWN_SLOPE, 5, S::Input, white}},
          "two steps");
    // HF2's text is kept so that dropping to one step and back can be checked against it.
    const std::wstring hf2 = GridGetText(dlg.GridAt(G::UP_SLOPE), 1, 3);
    dlg.UpSteps()->setCurrentIndex(0);
    dlg.DownSteps()->setCurrentIndex(0);
    check({{G::UP_SLOPE, 3, S::Off, grey},
           {G::UP_SLOPE, 5, S::Off, grey},
           {G::DOWN_SLOPE, 3, S::Off, grey},
           {G::DOWN_SLOPE, 4, S::Off, grey},
           {G::DOWN_SLOPE, 5, S::Off, grey}},
          "one step");
    // Switched off, HF2 keeps its value and gets it back with two steps.
    EXPECT_EQ(GridGetText(dlg.GridAt(G::UP_SLOPE), 1, 3), hf2);
    EXPECT_EQ(Active().m_PrmDam.m_Body.nUpStage, 1);
    dlg.UpSteps()->setCurrentIndex(1);
    EXPECT_EQ(GridGetText(dlg.GridAt(G::UP_SLOPE), 1, 3), hf2);
    // Back at two steps the body takes HF2 again from the kept text, 4.0.
    EXPECT_EQ(Active().m_PrmDam.m_Body.HF2, 4.0);

    // Surface layers off at the opening: their inputs grey, TM1 grey as neither is on.
    check({{G::UP_LAYER, 1, S::Off, grey},
           {G::UP_LAYER, 3, S::Off, grey},
           {G::CREST, 3, S::Off, grey},
           {G::CREST, 2, S::Derived, yellow}},
          "no layers");
    // Turning the upstream layer on makes its first two rows inputs and row 3 derived, and crest
    // row 3 (TM1) becomes derived because one layer is now on.
    dlg.UpLayerCheck()->click();
    check({{G::UP_LAYER, 1, S::Input, white},
           {G::UP_LAYER, 2, S::Input, white},
           {G::UP_LAYER, 3, S::Derived, yellow},
           {G::DOWN_LAYER, 1, S::Off, grey},
           {G::CREST, 3, S::Derived, yellow}},
          "upstream layer");
    EXPECT_EQ(dlg.GridAt(G::UP_LAYER)->GetActiveRow(), 2);
    EXPECT_EQ(Active().m_PrmDam.m_Layer.bUp, 1);

    // The block check is tested from whichever state it opens in: a click turns rows 1 to 5 to
    // inputs when it switches on, and to off when it switches off, and bOn follows.
    const bool blockOn = dlg.BlockCheck()->isChecked();
    dlg.BlockCheck()->click();
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(dlg.StateOf(G::BLOCK, r), blockOn ? S::Off : S::Input) << r;
    EXPECT_EQ(Active().m_PrmDam.m_Block.bOn, blockOn ? 0 : 1);
    dlg.reject();
}

TEST_F(DamBodyTest, AnEntryRebuildsTheSectionAndRefreshesTheDerivedCells) {
    CCmdDamBodyDlg dlg(Context());
    const double bb = Active().m_PrmDam.m_Body.Bb;
    // Counters are read before the entry so only the rebuilds it causes are counted.
    const int builds = dlg.SectionBuilds();
    const int samples = dlg.SampleBuilds();
    const int redraws = Redraws();
    // One metre more crest: the base widens by a metre and a little more, as the downstream
    // toe then meets the falling ground further out.
    Enter(dlg, G::CREST, 1, L"6");
    // A crest of 6 gives Bb between bb + 1.0 and bb + 1.1, and the derived base cell shows the new
    // width with three decimals.
    EXPECT_EQ(Active().m_PrmDam.m_Body.B, 6.0);
    const double widened = Active().m_PrmDam.m_Body.Bb;
    EXPECT_GT(widened, bb + 1.0);
    EXPECT_LT(widened, bb + 1.1);
    EXPECT_EQ(GridGetText(dlg.GridAt(G::CREST), 1, 2), FormatFixed(widened, 3));
    EXPECT_EQ(dlg.SectionBuilds(), builds + 1);
    EXPECT_GT(Redraws(), redraws);
    // The sample drawing follows the type, the steps and the boxes, not the values.
    EXPECT_EQ(dlg.SampleBuilds(), samples);
    EXPECT_EQ(dlg.SampleDam().m_Body.B, 5.0);
    // The same step count again changes nothing, not even a rebuild.
    const int current = dlg.UpSteps()->currentIndex();
    dlg.UpSteps()->setCurrentIndex(current);
    dlg.OnStepsChanged(true);
    EXPECT_EQ(dlg.SectionBuilds(), builds + 1);
    dlg.reject();
}

TEST_F(DamBodyTest, AFailedBuildShowsItsMessageAndDeleteRebuildsSilently) {
    // The slope-zone type is used because its zone grid is shown and can take an impossible width.
    UseType(CPrmDam::TYPE_SLOPE);
    CCmdDamBodyDlg dlg(Context());
    // A zone wider than the body cannot be built.
    Enter(dlg, G::ZONE, 2, L"500");
    ASSERT_TRUE(dlg.Message()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.Message()->text().isEmpty());
    EXPECT_EQ(dlg.Message()->text().toStdWString(), Active().m_PrmDam.GetError());
    // Delete on the active cell empties it and sets BD to UNDEF_VALUE; the rebuild then succeeds,
    // so the message is hidden with no new one.
    dlg.GridAt(G::ZONE)->SetActiveCell(1, 2);
    dlg.OnDeleteKey(dlg.GridAt(G::ZONE));
    EXPECT_EQ(GridGetText(dlg.GridAt(G::ZONE), 1, 2), L"");
    EXPECT_EQ(Active().m_PrmDam.m_Zone.BD, UNDEF_VALUE);
    EXPECT_FALSE(dlg.Message()->isVisibleTo(&dlg));
    dlg.reject();
}

TEST_F(DamBodyTest, CancelAfterEditsRestoresTheCaseByteForByte) {
    // Stored serialises the whole case, so equality here means every byte came back after the
    // crest, step and block edits.
    const std::vector<uint8_t> before = Stored();
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_DAM_BODY, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdDamBodyDlg*>(w);
        Enter(*dlg, G::CREST, 1, L"7.5");
        dlg->DownSteps()->setCurrentIndex(0);
        dlg->BlockCheck()->click();
        dlg->reject();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    EXPECT_FALSE(Active().IsModify());
}

// The crest goes to 7.5 and back to 5, so at OK the case equals its opening: the answer is 0, the
// bytes match and the results survive.
TEST_F(DamBodyTest, AnOkAfterEditsUndoneByHandEndsAsCancel) {
    const std::vector<uint8_t> before = Stored();
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_DAM_BODY, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdDamBodyDlg*>(w);
        Enter(*dlg, G::CREST, 1, L"7.5");
        Enter(*dlg, G::CREST, 1, L"5");
        dlg->accept();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
}

// A real change on OK returns 1, keeps N1 at 2.2, marks the dam modified and clears the results.
TEST_F(DamBodyTest, AChangedOkKeepsTheBodyAndClearsTheResults) {
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_DAM_BODY, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdDamBodyDlg*>(w);
        Grab(dlg, "dam-body");
        Enter(*dlg, G::UP_SLOPE, 2, L"2.2");
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Active().m_PrmDam.m_Body.N1, 2.2);
    EXPECT_TRUE(Active().m_PrmDam.IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

TEST_F(DamBodyTest, PolygonListWithoutBlocksSaysSo) {
    // The blocks are emptied before the dialog opens and again after, so they are empty when
    // OnShowPolygons runs whatever the constructor rebuilt.
    Active().m_Danmen.m_blocks.Init();
    CCmdDamBodyDlg dlg(Context());
    Active().m_Danmen.m_blocks.Init();
    dlg.OnShowPolygons();
    // Exactly one box appears, with the no-strata text and the body-shape caption.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("地層が作成されていません"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("堤体形状"));
    dlg.reject();
}

TEST_F(DamBodyTest, TheSampleDrawingShowsTheSampleBody) {
    CCmdDamBodyDlg dlg(Context());
    // The sample section must have blocks before anything is drawn.
    EXPECT_GT(dlg.SampleSection().m_blocks.GetSize(), 0);
    const QImage image = dlg.RenderSample(QSize(400, 160));
    int coloured = 0;
    // Every fourth pixel in both directions is tested, 100 by 40 samples for 400 by 160; more than
    // 100 of them must be non-white.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            coloured += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(coloured, 100);
    dlg.reject();
}

}  // namespace ccmddambodydlgtest
