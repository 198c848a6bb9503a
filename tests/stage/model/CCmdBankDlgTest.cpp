// The counterweight fill stage: the side pages and their fields beside the picture, generation and
// adoption, the question about unreflected parameters, the CP text, OK and Cancel, and the opening
// from a fill in the view.
#include "stage/model/CCmdBankDlg.h"

#include <string>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

#include "core/case/CCase.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdBankSoilDlg.h"
#include "stage/model/CCmdBankSubDlg.h"
#include "stage/model/CPictureFrame.h"
#include "stage/model/ModelStageParts.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmdbankdlgtest {

using P = CCmdBankSubDlg;

class BankTest : public ModelStageTest {
protected:
    // The sample case is filled first, then every bank parameter, both sides' results and the fill
    // section are cleared, and the modify flags are reset, so each test starts without a study and
    // can detect its own changes.
    void SetUp() override {
        ModelStageTest::SetUp();
        Active().Init();
        case_samples::FillDetailed(Active(), 1);
        // No study on either side yet.
        Active().m_PrmBank.Init();
        Active().m_ResultBank[0].Init();
        Active().m_ResultBank[1].Init();
        Active().m_PrmSection.m_FillTikei.Init();
        Active().ResetModify();
    }
    // Crest 3 m wide at elevations 3 to 5 (step 1), 1:3, one tier of 10 m, no berm.
    static void SetCrestStudy(CCmdBankDlg& dlg, int side) {
        P* page = dlg.Page(side);
        // A click toggles the check, so it is clicked only when unchecked; a second click would
        // switch the study off again.
        if (!page->StudyCheck()->isChecked()) page->StudyCheck()->click();
        page->KindRadio(0)->click();
        // Index 0, 1 and 2 of a line are its from, to and step; a gradient of 3 to 3 with step 0
        // gives a single gradient.
        page->Edit(P::CREST_WIDTH, 0)->SetDouble(3.0);
        page->Edit(P::CREST_HEIGHT, 0)->SetDouble(3.0);
        page->Edit(P::CREST_HEIGHT, 1)->SetDouble(5.0);
        page->Edit(P::CREST_HEIGHT, 2)->SetDouble(1.0);
        page->Edit(P::GRADIENT, 0)->SetDouble(3.0);
        page->Edit(P::GRADIENT, 1)->SetDouble(3.0);
        page->Edit(P::GRADIENT, 2)->SetDouble(0.0);
        page->Edit(P::SLOPE_HEIGHT, 0)->SetDouble(10.0);
        page->BermEdit()->SetDouble(0.0);
    }
    // Flips the adoption cell in column 1 of the row and then calls the handler that a click would
    // trigger, so adopting the same row twice takes it back.
    static void Adopt(CCmdBankDlg& dlg, int side, int row) {
        CSpreadGrid* grid = dlg.Grid(side);
        grid->Col = 1;
        grid->Row = row;
        grid->SetValue(grid->GetValue() == L"1" ? L"0" : L"1");
        dlg.OnAdoptClicked(side, row);
    }
    static bool Ticked(CCmdBankDlg& dlg, int side, int row) {
        dlg.Grid(side)->Col = 1;
        dlg.Grid(side)->Row = row;
        return dlg.Grid(side)->GetValue() == L"1";
    }
    // The action is queued on a zero timer, so it runs only after RunCommand has shown the modal
    // bank dialog and returns. It receives that dialog, and the command's result is returned; side
    // is passed as the command's second argument.
    long RunBank(uintptr_t side, std::function<void(QWidget*)> act) {
        QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); });
        return stage.RunCommand(StageId::CMD_GENERAL_BANK, side, nullptr);
    }
};

TEST_F(BankTest, ReadSideSwapsReversedRangesOfTheKind) {
    CCmdBankDlg dlg(Context());
    P* page = dlg.Page(1);
    page->StudyCheck()->click();
    struct Case {
        int kind;
        P::Line line;
        bool swapped;
    } cases[] = {{0, P::CREST_HEIGHT, true},  {0, P::GRADIENT, true},     {1, P::CREST_WIDTH, true},
                 {1, P::CREST_HEIGHT, false}, {2, P::SLOPE_HEIGHT, true}, {2, P::GRADIENT, false},
                 {3, P::GRADIENT, true},      {3, P::CREST_WIDTH, false}};
    // Each case types 8 into the from edit and 2 into the to edit. swapped says whether ReadSide
    // stores the pair in ascending order (2, 8) for that kind and line, or as typed (8, 2).
    for (const Case& c : cases) {
        page->KindRadio(c.kind)->click();
        page->Edit(c.line, 0)->SetDouble(8.0);
        page->Edit(c.line, 1)->SetDouble(2.0);
        page->ReadSide();
        const tagBANK& b = Active().m_PrmBank.m_Bank[1];
        // Picks the stored range array that belongs to the edited line.
        const double* range = c.line == P::CREST_WIDTH    ? b.m_dCrestWidth
                              : c.line == P::CREST_HEIGHT ? b.m_dCrestHeight
                              : c.line == P::GRADIENT     ? b.m_dGradient
                                                          : b.m_dSlopeHeight;
        EXPECT_EQ(range[0], c.swapped ? 2.0 : 8.0) << c.kind << " " << c.line;
        EXPECT_EQ(range[1], c.swapped ? 8.0 : 2.0) << c.kind << " " << c.line;
        EXPECT_EQ(b.m_nChangeKind, c.kind);
    }
    dlg.reject();
}

TEST_F(BankTest, TheKindLaysThePageOut) {
    CCmdBankDlg dlg(Context());
    P* page = dlg.Page(0);
    page->StudyCheck()->click();
    page->KindRadio(0)->click();
    // Kind 0 hides the crest width's to edit, so the width is a single value, and it keeps the
    // crest height range.
    EXPECT_FALSE(page->Edit(P::CREST_WIDTH, 1)->isVisibleTo(page));
    EXPECT_TRUE(page->Edit(P::CREST_HEIGHT, 1)->isVisibleTo(page));
    EXPECT_EQ(page->LineLabel(P::CREST_HEIGHT, 0)->text(), QStringLiteral("天端高範囲 (標高Y)"));
    EXPECT_FALSE(page->ToeGroup()->isVisibleTo(page));
    page->KindRadio(3)->click();
    EXPECT_TRUE(page->ToeGroup()->isVisibleTo(page));
    EXPECT_FALSE(page->Edit(P::CREST_WIDTH, 0)->isEnabled());
    EXPECT_TRUE(page->Edit(P::GRADIENT, 1)->isVisibleTo(page));
    EXPECT_FALSE(page->Edit(P::SLOPE_HEIGHT, 1)->isVisibleTo(page));
    // "Y =" keeps the gradient range and a single tier height; only the Y edit is open.
    page->ToeRadio(1)->click();
    EXPECT_TRUE(page->Edit(P::GRADIENT, 1)->isVisibleTo(page));
    EXPECT_FALSE(page->Edit(P::SLOPE_HEIGHT, 1)->isVisibleTo(page));
    EXPECT_FALSE(page->ToeEdit(0)->isEnabled());
    EXPECT_TRUE(page->ToeEdit(1)->isEnabled());
    // Switching the study off disables the kind radios and the soil button and hides the soil
    // label.
    page->StudyCheck()->click();
    EXPECT_FALSE(page->KindRadio(0)->isEnabled());
    EXPECT_FALSE(page->SoilButton()->isEnabled());
    EXPECT_FALSE(page->SoilLabel()->isVisibleTo(page));
    dlg.reject();
}

TEST_F(BankTest, GeneratingListsTheCandidatesAndMissingParametersAreReported) {
    CCmdBankDlg dlg(Context());
    dlg.Page(1)->StudyCheck()->click();
    // Side 1 has its study on but no values, so Generate fails and reports one message that names
    // the downstream side.
    EXPECT_FALSE(dlg.Generate(1));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("設定されていないパラメータがあります。 (下流側)"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("盛土地形設定"));
    SetCrestStudy(dlg, 1);
    ASSERT_TRUE(dlg.Generate(1));
    CSpreadGrid* grid = dlg.Grid(1);
    // Crest heights 3 to 5 in steps of 1 give three candidates, one per row.
    ASSERT_EQ(grid->GetMaxRows(), 3);
    EXPECT_EQ(GridGetText(grid, 3, 1), L"3.0000");
    EXPECT_EQ(GridGetText(grid, 3, 3), L"5.0000");
    EXPECT_EQ(GridGetText(grid, 2, 1), L"3.0000");
    EXPECT_TRUE(grid->isColumnHidden(3));  // 法高 for a crest study
    EXPECT_FALSE(grid->isColumnHidden(1));
    // Crest at elevation 3 on the 1:2 slope from (14, 8) to (30, 0): (24, 3), (27, 3), then 1:3
    // to the ground at (36, 0), back along the ground to (30, 0): 13.5 m2 by the shoelace.
    const double area = 0.5 * std::abs((24.0 * 3 - 27.0 * 3) + (27.0 * 0 - 36.0 * 3) + (36.0 * 0 - 30.0 * 0) +
                                       (30.0 * 3 - 24.0 * 0));
    EXPECT_EQ(GridGetText(grid, 7, 1), FormatFixed(area, 2));
    // The fill height of row 1 is the crest at 3 above ground at elevation 0, shown with three
    // decimals.
    EXPECT_EQ(GridGetText(grid, 6, 1), L"3.000");
    EXPECT_NE(Active().m_pShowLine[1], nullptr);
    dlg.reject();
}

TEST_F(BankTest, OneAdoptedCandidatePerSide) {
    CCmdBankDlg dlg(Context());
    SetCrestStudy(dlg, 1);
    ASSERT_TRUE(dlg.Generate(1));
    Adopt(dlg, 1, 1);
    // Adopted returns the zero-based candidate index, so grid row 1 is candidate 0, and the view
    // then shows that candidate's block.
    EXPECT_EQ(dlg.Adopted(1), 0);
    EXPECT_EQ(Active().m_pShowBlock[1], &Active().m_ResultBank[1].GetAt(0)->m_block);
    // Adopting row 3 unticks row 1, so each side keeps at most one adopted candidate.
    Adopt(dlg, 1, 3);
    EXPECT_FALSE(Ticked(dlg, 1, 1));
    EXPECT_TRUE(Ticked(dlg, 1, 3));
    EXPECT_EQ(dlg.Adopted(1), 2);
    // Flipping the same row again takes it back: nothing is adopted and the view's block is
    // cleared.
    Adopt(dlg, 1, 3);
    EXPECT_EQ(dlg.Adopted(1), -1);
    EXPECT_EQ(Active().m_pShowBlock[1], nullptr);
    // Ticked but not studied: nothing adopted, the tick stays.
    Adopt(dlg, 1, 2);
    dlg.Page(1)->StudyCheck()->click();
    EXPECT_TRUE(Ticked(dlg, 1, 2));
    EXPECT_EQ(dlg.Adopted(1), -1);
    dlg.Grid(1)->Col = 1;
    dlg.Grid(1)->Row = 2;
    EXPECT_TRUE(dlg.Grid(1)->GetLock());
    dlg.reject();
}

TEST_F(BankTest, UnreflectedParametersAreAskedAboutButASoilChangeIsNot) {
    CCmdBankDlg dlg(Context());
    SetCrestStudy(dlg, 1);
    ASSERT_TRUE(dlg.Generate(1));
    Adopt(dlg, 1, 1);
    // The adopted candidate had width 3, so width 4 is a parameter that the generated candidates
    // do not reflect.
    dlg.Page(1)->Edit(P::CREST_WIDTH, 0)->SetDouble(4.0);
    // Answering Cancel to the question keeps the dialog open with no result.
    ui.answer = IUiService::AnswerCancel;
    dlg.accept();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral(
                  "盛土計算にまだ反映されていないパラメータがあります。\nこのままダイアログを閉じますか？"));
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.isVisible() || dlg.result() == 0);
    // Back to the generated value, and a soil change: nothing to ask.
    dlg.Page(1)->Edit(P::CREST_WIDTH, 0)->SetDouble(3.0);
    // A soil value changed through OnFillSoilChanged is not asked about; OK accepts with no second
    // message, keeps candidate 0, builds fill blocks and clears the shown cross section.
    Active().m_PrmBank.m_Bank[1].m_Soil.m_gammaT = 17.5;
    dlg.OnFillSoilChanged(1);
    ui.answer = IUiService::AnswerOk;
    dlg.accept();
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(Active().m_ResultBank[1].m_nSelect, 0);
    EXPECT_GT(Active().m_PrmSection.m_FillTikei.m_blocks.GetSize(), 0);
    EXPECT_EQ(Active().m_pShowDanmen, nullptr);
}

TEST_F(BankTest, CopyTextHasTheTwoHeadingsAndTheCandidates) {
    CCmdBankDlg dlg(Context());
    SetCrestStudy(dlg, 1);
    ASSERT_TRUE(dlg.Generate(1));
    Adopt(dlg, 1, 2);
    const std::wstring area1 = GridGetText(dlg.Grid(1), 7, 1);
    // The upstream heading has no rows, since only side 1 was generated. The downstream rows
    // follow its heading, with ○ marking the adopted row 2 and cells from columns 2, 3, 5, 6 and
    // 7.
    std::wstring expected = L"(上流側)\n採用\t天端幅(m)\t天端高 Y(m)\t法勾配(1:n)\t盛土高(m)\t盛土量(m3/m)\n";
    expected += L"\n(下流側)\n採用\t天端幅(m)\t天端高 Y(m)\t法勾配(1:n)\t盛土高(m)\t盛土量(m3/m)\n";
    for (int r = 1; r <= 3; ++r) {
        expected += r == 2 ? L"○" : L"";
        for (int c : {2, 3, 5, 6, 7})
            expected += L"\t" + GridGetText(dlg.Grid(1), c, r);
        expected += L"\n";
    }
    EXPECT_EQ(dlg.CopyText(), expected);
    // Row 1 holds width 3, crest 3, gradient 3, fill height 3 and the area read from the grid.
    EXPECT_NE(expected.find(L"\t3.0000\t3.0000\t3.0000\t3.000\t" + area1 + L"\n"), std::wstring::npos);
    dlg.reject();
}

TEST_F(BankTest, CancelRestoresByteForByteAndAnUnchangedOkLeavesTheFillSection) {
    // Stored gives the case's stored bytes, and Cancel must leave them identical even after
    // generating and adopting.
    const std::vector<uint8_t> before = Stored();
    long answer = RunBank(0, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdBankDlg*>(w);
        Grab(dlg, "bank");
        SetCrestStudy(*dlg, 1);
        dlg->Generate(1);
        Adopt(*dlg, 1, 1);
        dlg->reject();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    // A fill section from before stays exactly as it is after an unchanged OK.
    Active().m_PrmSection.m_FillTikei.m_groundLine = MakePoly({{1.0, 2.0}, {3.0, 2.0}});
    const std::vector<uint8_t> withFill = Stored();
    answer = RunBank(0, [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), withFill);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
}

TEST_F(BankTest, AChangedOkBuildsTheFillSectionAndClearsTheResults) {
    const long answer = RunBank(0, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdBankDlg*>(w);
        SetCrestStudy(*dlg, 0);
        ASSERT_TRUE(dlg->Generate(0));
        Adopt(*dlg, 0, 1);
        dlg->accept();
    });
    // A changed OK returns 1, keeps the adopted candidate, marks the bank parameters modified and
    // clears the results.
    EXPECT_EQ(answer, 1);
    CCase& c = Active();
    EXPECT_EQ(c.m_ResultBank[0].m_nSelect, 0);
    EXPECT_TRUE(c.m_PrmBank.IsModify());
    EXPECT_FALSE(c.m_PrmResult.IsExistResult());
    // Upstream crest at elevation 3 on the 1:1.25 slope from (0, 0) to (10, 8): x 3.75 to 0.75.
    bool crest = false;
    const CDPoly& g = c.m_PrmSection.m_FillTikei.m_groundLine;
    for (int i = 0; i < g.GetSize(); ++i)
        crest = crest || (std::abs(g.GetPoint(i).x - 0.75) < 1e-6 && std::abs(g.GetPoint(i).y - 3.0) < 1e-6);
    EXPECT_TRUE(crest);
}

TEST_F(BankTest, ADoubleClickOnTheDownstreamFillOpensItsTabAndSoil) {
    bool soilSeen = false;
    // Called with 2, the command opens the dialog on the downstream tab and then opens that side's
    // soil dialog over it.
    const long answer = RunBank(2, [&soilSeen](QWidget* w) {
        auto* dlg = qobject_cast<CCmdBankDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        // Queued again so that it runs once the soil dialog, not the bank dialog, is the active
        // modal widget.
        QTimer::singleShot(0, [dlg, &soilSeen] {
            auto* soil = qobject_cast<CCmdBankSoilDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(soil, nullptr);
            soilSeen = true;
            EXPECT_EQ(soil->windowTitle(), QStringLiteral("盛土地形の土質特性値 (下流側)"));
            EXPECT_EQ(dlg->Tabs()->currentIndex(), 1);
            Grab(soil, "bank-soil");
            soil->reject();
            // Queued with dlg as context, so the bank dialog is rejected only after the soil
            // dialog's loop has returned.
            QTimer::singleShot(0, dlg, [dlg] { dlg->reject(); });
        });
    });
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(soilSeen);
}

TEST_F(BankTest, TheToeStaysOnTheGround) {
    CCmdBankDlg dlg(Context());
    P* page = dlg.Page(1);
    page->StudyCheck()->click();
    page->KindRadio(3)->click();
    // Ground from (14, 8) down to (30, 0) at 1:2.
    page->ToeEdit(0)->SetDouble(26.0);
    page->OnToeLeft(0);
    EXPECT_DOUBLE_EQ(page->ToeEdit(1)->GetDouble(), 2.0);
    page->ToeRadio(1)->click();
    // With the Y radio, y = 6 gives x = 30 - 2 × 6 = 18.
    page->ToeEdit(1)->SetDouble(6.0);
    page->OnToeLeft(1);
    EXPECT_DOUBLE_EQ(page->ToeEdit(0)->GetDouble(), 18.0);
    dlg.reject();
}

// What of a page does not show whole: a field under the picture, under another field or beyond
// the page. A field is a visible child of the page; the toe group stands for its own fields.
std::vector<std::string> Hidden(P* page) {
    std::vector<QWidget*> fields;
    // Only visible direct children count as fields, and the picture is the area that the fields
    // must avoid.
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w != page->Picture()) fields.push_back(w);
    // A field is named by its object name and, for a label or button, its text, so that a failure
    // shows which field is hidden.
    auto name = [](const QWidget* w) {
        QString text = w->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(w)) text += QLatin1Char(' ') + label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            text += QLatin1Char(' ') + button->text();
        return text.toStdString();
    };
    std::vector<std::string> hidden;
    const QRect picture = page->Picture()->geometry();
    for (size_t i = 0; i < fields.size(); ++i) {
        const QRect r = fields[i]->geometry();
        if (r.intersects(picture)) hidden.push_back(name(fields[i]) + " under the picture");
        if (!page->rect().contains(r)) hidden.push_back(name(fields[i]) + " beyond the page");
        // Starting j after i checks each pair once, so one overlap is reported once.
        for (size_t j = i + 1; j < fields.size(); ++j)
            if (r.intersects(fields[j]->geometry()))
                hidden.push_back(name(fields[i]) + " and " + name(fields[j]) + " overlap");
    }
    return hidden;
}

// Each change kind on each side's tab, chosen as the engineer chooses it; grabbed to PNG with
// QUOR_GRAB_DIR.
TEST_F(BankTest, EveryFieldShowsWholeBesideThePictureInEveryKindOnBothTabs) {
    const long answer = RunBank(0, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdBankDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        for (int side = 0; side < 2; ++side) {
            // The tab is chosen by a mouse click at its centre, as a user would choose it, rather
            // than set directly.
            QTest::mouseClick(dlg->Tabs(), Qt::LeftButton, {}, dlg->Tabs()->tabRect(side).center());
            ASSERT_EQ(dlg->Tabs()->currentIndex(), side);
            P* page = dlg->Page(side);
            if (!page->StudyCheck()->isChecked()) page->StudyCheck()->click();
            for (int kind = 0; kind < 4; ++kind) {
                SCOPED_TRACE(std::to_string(side) + " " + std::to_string(kind));
                page->KindRadio(kind)->click();
                // Lets the layout settle after the kind change, so that the geometry read by
                // Hidden is current.
                QApplication::processEvents();
                EXPECT_TRUE(page->isVisible());
                EXPECT_EQ(Hidden(page), std::vector<std::string>{});
                // As it stands: the fixture's grab would fit the dialog to its contents first.
                if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty())
                    dlg->grab().save(QString::fromUtf8(dir) +
                                     QStringLiteral("/bank-%1-%2.png").arg(side).arg(kind));
            }
        }
        // Rejecting leaves the case as it was, so the command must return 0.
        dlg->reject();
    });
    EXPECT_EQ(answer, 0);
}

}  // namespace ccmdbankdlgtest
