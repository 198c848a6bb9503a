// A new user's way to a bentonite-sheet body, by keys and clicks only: from the detailed sample
// through the calibration stage and its sheet-line editor to the cover-soil checks of the
// bentonite-sheet result stage, with its circular slips, straight slip, uplift and embedment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/SystemManage.h"
#include "platform/PrintForm.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdArcDlg.h"
#include "stage/conditions/CCmdArcTypeDlg.h"
#include "stage/conditions/CCmdWaterSoakChildDlg.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdCalibrateDlg.h"
#include "stage/model/CRefBentonite3Dlg.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/PrintReport.h"
#include "stage/results/CCmdResultBentoniteDlg.h"
#include "stage/results/CCmdResultBentoniteInternalDlg.h"
#include "stage/results/CCmdResultBentonitePointDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CResultListGrid.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/GridTyping.h"
#include "tests/stage/print/PdfDialogAnswer.h"

namespace sheetbodywalkthroughtest {

QString SamplePath(const char* name) {
    return QString::fromUtf8(QUOR_SAMPLE_DIR) + QLatin1Char('/') + QString::fromUtf8(name);
}

void Grab(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    if (dir.isEmpty()) return;
    w->grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Clicks into an edit, replaces its text and leaves it with Tab.
void TypeEdit(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

void Click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Runs the action once the modal window of the class asked for is up, from the event loop of
// whatever window runs modally meanwhile. A window that never comes ends the waiting with a failure
// rather than a hang.
template <class Dialog>
void WhenModal(std::function<void(Dialog*)> action, bool* done) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action, done] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        auto* errors = qobject_cast<CErrorListDlg*>(QApplication::activeModalWidget());
        if (dialog == nullptr && errors != nullptr) {
            // What the check before the run found, said in the failure.
            std::wstring text;
            for (const std::wstring& m : errors->messages)
                text += m + L"\n";
            ADD_FAILURE() << "input-error list: " << QString::fromStdWString(text).toStdString();
            errors->reject();
            return;
        }
        if (dialog == nullptr) {
            if (clock->elapsed() > 120000) {
                ADD_FAILURE() << "no " << Dialog::staticMetaObject.className();
                timer->stop();
                timer->deleteLater();
                delete clock;
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        delete clock;
        action(dialog);
        if (done != nullptr) *done = true;
    });
    timer->start(10);
}

double Number(const std::wstring& text) {
    return text.empty() ? -1.0 : std::stod(text);
}

class SheetBodyWalkThrough : public testing::Test {
protected:
    void SetUp() override {
        SystemManage::SetMouseInput(0);
        std::wstring message;
        ASSERT_TRUE(
            CDocumentFile::Read(SamplePath("サンプル5_詳細地形モデル.quo3").toStdWString(), core, message));
        stage.SetManageCore(&core);
        stage.SetMessageSender([this](int m, uintptr_t w, intptr_t) -> intptr_t {
            // The stages' ends, as the main window runs them.
            if (m == StageId::CMD_GENERAL_CALIBRATE_CLOSE || m == StageId::CMD_SIMPLE_WATER_SOAK_CLOSE ||
                m == StageId::CMD_CALC_ARC_CLOSE)
                closed[m] = stage.RunCommand(m, w, nullptr);
            return 0;
        });
    }
    void TearDown() override {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SystemManage::SetMouseInput(0);
    }
    CCase& Active() { return *core.m_CaseArray.GetActiveCase(); }

    FakeUiService ui;
    CManageCore core;
    CManageStage stage;
    std::map<int, long> closed;
};

// Shows a modeless stage and makes it the active window, as a click on it does.
template <class Stage>
Stage* Activate(CManageStage& stage, ModelessStage kind) {
    auto* dlg = dynamic_cast<Stage*>(stage.GetStage(kind));
    if (dlg == nullptr) return nullptr;
    dlg->show();
    dlg->activateWindow();
    return QTest::qWaitForWindowActive(dlg) ? dlg : nullptr;
}

TEST_F(SheetBodyWalkThrough, FromTheDetailedSampleToTheCoverSoilChecks) {
    // "基本堤体モデルとの対応": the sheet type, its zone points a and b, the layout and Dg.
    stage.RunCommand(StageId::CMD_GENERAL_CALIBRATE_OPEN, 0, nullptr);
    auto* calibrate = Activate<CCmdCalibrateDlg>(stage, ModelessStage::Calibrate);
    ASSERT_NE(calibrate, nullptr);
    Click(calibrate->GetRadio(CPrmDam::TYPE_SHEET));
    ASSERT_TRUE(calibrate->GetSheetGrid()->isVisible());

    // The editor opened before the points are in names what its automatic line lacks.
    auto* open = calibrate->findChild<QPushButton*>(QStringLiteral("6291"));
    Click(open);
    CRefBentonite3Dlg* editor = calibrate->GetSheetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->GetAutoBox()->isChecked());
    EXPECT_EQ(editor->GetTable()->GetGrid()->GetMaxRows(), 0);
    ASSERT_TRUE(editor->GetProblemLabel()->isVisible());
    EXPECT_EQ(
        editor->GetProblemLabel()->text(),
        QStringLiteral("自動生成には次の入力が必要です：仮想傾斜遮水性ゾーンの点 a、仮想傾斜遮水性ゾーンの点 "
                       "b、根入れ深さ、根入れ長さ、根入れ勾配、段切り幅、段切り勾配、最上段シート幅"));
    Grab(editor, "SheetEditorLacking");
    calibrate->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calibrate));

    CSpreadGrid* zone = calibrate->GetGrid(CCmdCalibrateDlg::GRID_ZONE);
    TypeIntoGridCell(zone, 1, 1, QStringLiteral("-14.5"));
    TypeIntoGridCell(zone, 2, 1, QStringLiteral("1.2"));
    TypeIntoGridCell(zone, 1, 2, QStringLiteral("0"));
    TypeIntoGridCell(zone, 2, 2, QStringLiteral("7"));
    // Row 6 shows the run of the zone face per unit rise: 14.5 / 5.8.
    EXPECT_EQ(GridGetText(calibrate->GetSheetGrid(), 1, 6), L"2.500");
    const struct {
        int row;
        const char* value;
    } layout[] = {{1, "1.5"}, {2, "3"}, {3, "1"}, {4, "1"}, {5, "0.5"}, {7, "0.5"}};
    for (const auto& v : layout)
        TypeIntoGridCell(calibrate->GetSheetGrid(), 1, v.row, QString::fromLatin1(v.value));
    TypeEdit(calibrate->GetEditDg(), QStringLiteral("6.4"));
    // The box holds its longest value with the frame's margins.
    QLineEdit* dg = calibrate->GetEditDg();
    EXPECT_GE(dg->width(), dg->fontMetrics().horizontalAdvance(QStringLiteral("999.9")) + 8);
    Grab(calibrate, "CalibrateSheetBody");

    // The open editor follows: toe (-14.5 - 1.5 - 3, 1.2 - 1.5), the foot below a, a itself,
    // eleven benches of 1 m with risers of 0.5 m at 1:0.5, the part step to b = (0, 7) and the top
    // width of 0.5 m.
    EXPECT_FALSE(editor->GetProblemLabel()->isVisible());
    CSpreadGrid* list = editor->GetTable()->GetGrid();
    ASSERT_EQ(editor->GetTable()->GetDataRows(), 3 + 2 * 11 + 2 + 1);
    EXPECT_EQ(GridGetText(list, 1, 1), L"-19.000");
    EXPECT_EQ(GridGetText(list, 2, 1), L"-0.300");
    EXPECT_EQ(GridGetText(list, 1, 2), L"-16.000");
    EXPECT_EQ(GridGetText(list, 1, 3), L"-14.500");
    EXPECT_EQ(GridGetText(list, 2, 3), L"1.200");
    EXPECT_EQ(GridGetText(list, 1, 4), L"-13.500");  // the first bench
    EXPECT_EQ(GridGetText(list, 1, 5), L"-13.250");  // its riser, 0.5 × 0.5 further
    EXPECT_EQ(GridGetText(list, 2, 5), L"1.700");
    EXPECT_EQ(GridGetText(list, 1, 26), L"-0.150");  // the part step, 0.6 of a bench
    EXPECT_EQ(GridGetText(list, 2, 26), L"6.700");
    EXPECT_EQ(GridGetText(list, 1, 27), L"0.000");
    EXPECT_EQ(GridGetText(list, 2, 27), L"7.000");
    EXPECT_EQ(GridGetText(list, 1, 28), L"0.500");
    Grab(editor, "SheetEditor");
    Click(editor->findChild<QPushButton*>(QStringLiteral("1")));
    QApplication::processEvents();
    EXPECT_EQ(calibrate->GetSheetEditor(), nullptr);
    Click(calibrate->findChild<QPushButton*>(QStringLiteral("1")));
    QApplication::processEvents();
    EXPECT_EQ(closed[StageId::CMD_GENERAL_CALIBRATE_CLOSE], 1);
    EXPECT_EQ(Active().m_PrmSection.m_SheetLine.GetSize(), 28);

    // "水位と浸潤線": the foundation's equivalent permeability, which the sheet body's seepage
    // needs in every pattern with water.
    stage.RunCommand(StageId::CMD_DAM_WATER_SOAK_OPEN, 0, nullptr);
    auto* water = Activate<CCmdWaterSoakDlg>(stage, ModelessStage::WaterSoak);
    ASSERT_NE(water, nullptr);
    for (int row = 2; row <= 5; ++row)
        TypeIntoGridCell(water->GetWaterGrid(), 2, row, QStringLiteral("1.0E-6"));
    Grab(water, "WaterSoakSheet");
    Click(water->findChild<QPushButton*>(QStringLiteral("1")));
    QApplication::processEvents();
    EXPECT_EQ(closed[StageId::CMD_SIMPLE_WATER_SOAK_CLOSE], 1);

    // "円弧すべり条件" of the cover soil: centres over the middle of the slope, shallow radii.
    stage.RunCommand(StageId::CMD_CALC_ARC_BENTONITE_OPEN, 0, nullptr);
    auto* arc = Activate<CCmdArcDlg>(stage, ModelessStage::Arc);
    ASSERT_NE(arc, nullptr);
    CCmdArcTypeDlg* page = arc->GetPage(arc->GetCurrentKind());
    ASSERT_NE(page, nullptr);
    const char* centres[2][3] = {{"-14", "-8", "1.5"}, {"12", "16", "1"}};
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 3; ++col)
            TypeIntoGridCell(page->GetLeftGrid(), col, row, QString::fromLatin1(centres[row - 1][col - 1]));
    const char* radii[3] = {"9", "12", "0.5"};
    for (int col = 1; col <= 3; ++col)
        TypeIntoGridCell(page->GetRightGrid(), col, 1, QString::fromLatin1(radii[col - 1]));
    Grab(arc, "ArcSheet");
    Click(arc->findChild<QPushButton*>(QStringLiteral("1")));
    QApplication::processEvents();
    EXPECT_EQ(closed[StageId::CMD_CALC_ARC_CLOSE], 1);

    // "計算結果 (ベントナイトシート覆土照査)": the cover-soil circles, then the straight slip.
    bool circles = false;
    bool breakdown = false;
    bool closed = false;
    std::vector<std::wstring> summary;
    WhenModal<CCmdResultBentoniteDlg>(
        [&](CCmdResultBentoniteDlg* dlg) {
            Grab(dlg, "ResultBentoniteBefore");
            // The straight slip is known at opening; the circles only after the run.
            EXPECT_EQ(GridGetText(dlg->SummaryGrid(), 2, 1), L"");
            WhenModal<CCmdResultBentoniteInternalDlg>(
                [&](CCmdResultBentoniteInternalDlg* internal) {
                    Grab(internal, "ResultBentoniteInternal");
                    EXPECT_EQ(internal->GetPageCount(), 4);
                    EXPECT_GT(internal->GetPage(1)->Grid()->GetMaxRows(), 0);
                    Click(internal->Button(1));
                },
                &circles);
            Click(dlg->Button(7171));
        },
        nullptr);
    // Back in the stage once the circle list is closed.
    auto afterCircles = [&] {
        WhenModal<CCmdResultBentoniteDlg>(
            [&](CCmdResultBentoniteDlg* dlg) {
                Grab(dlg, "ResultBentonite");
                for (int row = 1; row <= 4; ++row)
                    summary.push_back(GridGetText(dlg->SummaryGrid(), 2, row));
                // Uplift at the drawdown from 6.4 m to 2.4 m: the cover over the sheet where the
                // lowered level meets it, x = -14.5 + 1.2 × 2.5 = -11.5 under the slope at 3.4, is
                // 1 m; the drop of 4 m asks for 1.2 × 4 × 9.81 / 18 = 2.616 m.
                EXPECT_EQ(dlg->Edit(7256)->text(), QStringLiteral("1.000"));
                EXPECT_EQ(dlg->Edit(7259)->text(), QStringLiteral("2.616"));
                EXPECT_EQ(dlg->Label(7257)->text(), QStringLiteral("＜"));
                EXPECT_EQ(dlg->Label(7258)->text(), QStringLiteral("… NG"));
                // The embedment needs the constructed seepage line's depth h: dashes until then.
                EXPECT_EQ(dlg->Edit(7266)->text(), QStringLiteral("-"));
                EXPECT_EQ(dlg->Label(7291)->text(), QStringLiteral("ベントナイトシートの厚さ  Dg = 6.4(mm)"));
                WhenModal<CCmdResultBentonitePointDlg>(
                    [&](CCmdResultBentonitePointDlg* point) {
                        Grab(point, "ResultBentonitePoint");
                        // 常時満水位, normal state: a safety factor and its terms.
                        EXPECT_GT(Number(GridGetText(point->Grid(), 3, 1)), 0.0);
                        EXPECT_GT(Number(GridGetText(point->Grid(), 3, 6)), 0.0);
                        EXPECT_EQ(GridGetText(point->Grid(), 3, 5), L"－");
                        point->reject();
                    },
                    &breakdown);
                Click(dlg->Button(7279));
                Click(dlg->Button(1));
            },
            &closed);
    };
    QTimer::singleShot(0, [&] {
        // Polls until the circle list has been closed.
        auto* wait = new QTimer;
        QObject::connect(wait, &QTimer::timeout, [&, wait] {
            if (!circles) return;
            wait->stop();
            wait->deleteLater();
            afterCircles();
        });
        wait->start(10);
    });
    stage.RunCommand(StageId::CMD_CALC_RESULT_BENTONITE, 0, nullptr);
    EXPECT_TRUE(circles);
    EXPECT_TRUE(breakdown);
    EXPECT_TRUE(closed);
    ASSERT_EQ(summary.size(), 4u);
    // 常時満水位: both circular slips and both straight slips have a safety factor.
    for (const std::wstring& fs : summary)
        EXPECT_GT(Number(fs), 0.0) << QString::fromStdWString(fs).toStdString();
}

// The shipped sheet sample is complete: it calculates both slopes and the cover soil and prints
// the bentonite chapter with the checks' values.
TEST(SheetBodySample, CalculatesAndPrintsItsBentoniteChapter) {
    FakeUiService ui;
    CManageCore core;
    std::wstring message;
    ASSERT_TRUE(
        CDocumentFile::Read(SamplePath("サンプル6_ベントナイトシート型.quo3").toStdWString(), core, message));
    CCase& c = *core.m_CaseArray.GetActiveCase();
    std::vector<std::wstring> messages;
    EXPECT_TRUE(c.IsAllValid(messages))
        << QString::fromStdWString(messages.empty() ? L"" : messages[0]).toStdString();
    EXPECT_TRUE(c.IsAllValidInternal(messages))
        << QString::fromStdWString(messages.empty() ? L"" : messages[0]).toStdString();
    c.m_PrmResult.SetRounding(core.GetRoundBase());
    ASSERT_TRUE(c.StartCalc());
    ASSERT_TRUE(c.m_PrmResult.StartCalcInternal());
    CPrmResult& r = c.m_PrmResult;
    // Every pattern but the liquefaction one has cover-soil circles and a straight slip.
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(IsValidValue(r.m_Mesh[CPrmResult::SET_INTERNAL].selectedFs[p][0]));
        EXPECT_TRUE(IsValidValue(r.m_StraightResult.values[CRepPoint::VALUE_FS][p][0]));
    }
    // Uplift at the drawdown from 6.0 m to 4.5 m: the sheet at x = -14.5 + 3.3 × 2.5 = -6.25
    // lies 1 m under the slope; 1.2 × 1.5 × 9.81 / 18 = 0.981 m is required.
    const double* uplift = r.m_Calc.m_Pattern0[3].m_Check[0].m_dValue;
    EXPECT_DOUBLE_EQ(uplift[tagSHEETCHECK::COVER_THICKNESS], 1.0);
    EXPECT_NEAR(uplift[tagSHEETCHECK::REQUIRED_THICKNESS], 1.2 * 1.5 * 9.81 / 18.0, 1e-9);

    // The calculation report with the bentonite chapter alone.
    core.m_Reg.Default();
    CRefPrint& print = core.m_Reg.m_RefPrint;
    print.m_nReportKind = 3;
    for (int item = 3; item <= 16; ++item)
        print.Set(item, item == 14 ? 1 : 0);
    c.SetPrintFlag(&core.m_Reg, 0, 0);
    QTemporaryDir dir;
    PdfDialogAnswer answer;
    answer.path = dir.filePath(QStringLiteral("ベントナイト.pdf"));
    CCasePrintReport report(c, core.m_Reg);
    SetPrintFormFolderForTesting(QUOR_FORMS_DIR L"/");
    const bool printed = PrintReportJob(nullptr, report, true);
    SetPrintFormFolderForTesting(std::wstring());
    ASSERT_TRUE(printed) << (ui.boxes.isEmpty() ? std::string() : ui.boxes[0].text.toStdString());
    EXPECT_TRUE(report.RunMessages().empty());
    const QByteArray keep = qgetenv("QUOR_GRAB_DIR");
    if (!keep.isEmpty())
        QFile::copy(answer.path, QString::fromUtf8(keep) + QStringLiteral("/SheetChapter.pdf"));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {answer.path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text =
        QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    for (const char* expected : {"上流側覆土の円形すべり面スライス法による安定計算",
                                 "上流側覆土の遮水シート面に沿った安定計算", "0.981", "となり、式を満たす。"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The pages as the chapter breaks them: the heading with the method of the circles; the load
    // paragraph on a page of its own; the circle table three patterns a page; the wedges and
    // their formula; the title and introduction of the straight-slip results; the table; the
    // uplift; the blanket.
    const char* const pages[] = {"ベントナイトシート工法の検討",
                                 "上載荷重",
                                 "覆土の安定計算結果",
                                 "水位急降下時",
                                 "上流側覆土の遮水シート面に沿った安定計算",
                                 "直線すべりの計算結果",
                                 "覆土の安定計算結果",
                                 "水位急降下時の覆土の浮き上がり",
                                 "人工ブランケットによる根入れ長さの照査"};
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {answer.path});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+9\\n"))));
    for (int page = 1; page <= 9; ++page) {
        QProcess one;
        one.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   answer.path, QStringLiteral("-")});
        ASSERT_TRUE(one.waitForFinished(30000));
        const QString lines =
            QString::fromUtf8(one.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        // The page number, an empty line, then the page's first line.
        EXPECT_EQ(lines.section(QLatin1Char('\n'), 2, 2), QString::fromUtf8(pages[page - 1])) << page;
    }
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// The sheet sample's seepage lines are constructed, so its embedment check reads the water depth
// h = 6.0 - 1.2 = 4.8 m of the full-water pattern over the zone's foot: with k = 1e-5 m/s,
// d = 5 m, qfa = 1e-5 and xd = 40 m, xr = k h d / qfa - xd = 24 - 40 = -16 m, so no blanket is
// needed.
TEST(SheetBodySample, ResultStageReadsTheEmbedment) {
    FakeUiService ui;
    SystemManage::SetMouseInput(0);
    CManageCore core;
    std::wstring message;
    ASSERT_TRUE(
        CDocumentFile::Read(SamplePath("サンプル6_ベントナイトシート型.quo3").toStdWString(), core, message));
    CManageStage stage;
    stage.SetManageCore(&core);
    stage.SetMessageSender([](int, uintptr_t, intptr_t) -> intptr_t { return 0; });
    bool read = false;
    WhenModal<CCmdResultBentoniteDlg>(
        [&](CCmdResultBentoniteDlg* dlg) {
            EXPECT_EQ(dlg->Label(7289)->text(), QStringLiteral("水深  h = 4.800(m)"));
            EXPECT_EQ(dlg->Edit(7266)->text(), QStringLiteral("-16.000"));
            EXPECT_EQ(dlg->Edit(7265)->text(), QStringLiteral("照査不要"));
            EXPECT_EQ(dlg->Edit(7306)->text(), QStringLiteral("照査不要"));
            Click(dlg->Button(1));
        },
        &read);
    stage.RunCommand(StageId::CMD_CALC_RESULT_BENTONITE, 0, nullptr);
    EXPECT_TRUE(read);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Text of a PDF file as a reader finds it, compatibility forms folded.
QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The text of a Word file's body without its markup.
QString DocxText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("word/document.xml")});
    if (!p.waitForFinished(30000)) return QString();
    QString xml = QString::fromUtf8(p.readAllStandardOutput());
    xml.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return xml;
}

// The sheet sample's full-water line keeps the reservoir level past the sheet until the
// bentonite curve falls to it: its seepage sheet says so after the join of the option, on paper
// and in Word.
TEST(SheetBodySample, ItsSeepageSheetSaysTheLevelIsKept) {
    FakeUiService ui;
    CManageCore core;
    std::wstring message;
    ASSERT_TRUE(
        CDocumentFile::Read(SamplePath("サンプル6_ベントナイトシート型.quo3").toStdWString(), core, message));
    CCase& c = *core.m_CaseArray.GetActiveCase();
    c.SendDataInputToResult();
    core.m_Reg.Default();
    CRefPrint& print = core.m_Reg.m_RefPrint;
    print.m_nReportKind = 3;
    for (int item = 3; item <= 16; ++item)
        print.Set(item, item == 6 ? 1 : 0);
    print.Set(17 + 4 * 1, 1);  // 常時満水位, upstream, normal
    c.SetPrintFlag(&core.m_Reg, 0, 0);
    const QString kept =
        QStringLiteral("ただし本ケースでは、シートと水面の交点でベントナイト曲線が水位より高いため、");
    const QString joined =
        QStringLiteral("浸潤線は曲線が水位まで下がる点まで水位の高さを保ち、そこで曲線に接続する。");

    QTemporaryDir dir;
    PdfDialogAnswer answer;
    answer.path = dir.filePath(QStringLiteral("浸潤線.pdf"));
    CCasePrintReport report(c, core.m_Reg);
    SetPrintFormFolderForTesting(QUOR_FORMS_DIR L"/");
    const bool printed = PrintReportJob(nullptr, report, true);
    SetPrintFormFolderForTesting(std::wstring());
    ASSERT_TRUE(printed);
    const QByteArray keep = qgetenv("QUOR_GRAB_DIR");
    if (!keep.isEmpty())
        QFile::copy(answer.path, QString::fromUtf8(keep) + QStringLiteral("/SheetSeepage.pdf"));
    const QString paper = PdfText(answer.path);
    EXPECT_TRUE(paper.contains(QStringLiteral("Z 型に作成し、ベントナイト曲線に接続する。")));
    EXPECT_TRUE(paper.contains(kept)) << paper.toStdString();
    EXPECT_TRUE(paper.contains(joined));

    const QString word = dir.filePath(QStringLiteral("浸潤線.docx"));
    ASSERT_NE(c.StartWord(word.toStdWString()), 0);
    c.DelBitmap();
    if (!keep.isEmpty()) QFile::copy(word, QString::fromUtf8(keep) + QStringLiteral("/SheetSeepage.docx"));
    const QString text = DocxText(word);
    EXPECT_TRUE(text.contains(QStringLiteral("Z 型に作成し、ベントナイト曲線に接続する。") + kept + joined))
        << text.toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// The sheet sample's water stage says why a line behind the sheet cannot be built, as typed into
// its table: a level above the sheet's top (b, and the top width after it, at 7.0 m), and a
// foundation so permeable (kf 0.1 cm/s) that the bentonite curve stays above the reservoir.
TEST(SheetBodySample, WaterStageSaysWhyTheLineCannotBeBuilt) {
    FakeUiService ui;
    SystemManage::SetMouseInput(0);
    const struct {
        const char* what;
        int row;  // of the water-level grid: pattern + 1
        int column;
        const char* typed;
        std::wstring message;
    } cases[] = {
        {"設計洪水位 above the sheet's top", 3, 1, "7.2",
         L"「設計洪水位」の水位 (7.200 m) がベントナイトシートの天端 (7.000 m) より高いため、"
         L"浸潤線を作図できません。"},
        {"a very permeable foundation under 常時満水位", 2, 2, "1.0E-3",
         L"「常時満水位」のベントナイト曲線が焦点 G まで水位 (6.000 m) より高く、水位まで下がらないため、"
         L"浸潤線を作図できません。曲線はシートの下の基礎地盤を通る浸透で高くなり、基礎地盤の等価透水係数 "
         L"kf が堤体の透水係数 kr に比べて大きいほど高くなります。kf、kr と仮想傾斜遮水性ゾーンの透水係数 "
         L"kvc を確認してください。"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CManageCore core;
        std::wstring message;
        ASSERT_TRUE(CDocumentFile::Read(SamplePath("サンプル6_ベントナイトシート型.quo3").toStdWString(),
                                        core, message));
        CManageStage stage;
        stage.SetManageCore(&core);
        long closedWith = -1;
        stage.SetMessageSender([&](int m, uintptr_t w, intptr_t) -> intptr_t {
            if (m == StageId::CMD_SIMPLE_WATER_SOAK_CLOSE) closedWith = stage.RunCommand(m, w, nullptr);
            return 0;
        });
        stage.RunCommand(StageId::CMD_DAM_WATER_SOAK_OPEN, 0, nullptr);
        auto* water = Activate<CCmdWaterSoakDlg>(stage, ModelessStage::WaterSoak);
        ASSERT_NE(water, nullptr);
        const int pattern = k.row - 1;
        QLabel* why = water->GetPage(pattern)->GetFailureLabel();
        EXPECT_TRUE(why->isHidden());
        TypeIntoGridCell(water->GetWaterGrid(), k.column, k.row, QString::fromLatin1(k.typed));
        ASSERT_FALSE(why->isHidden());
        EXPECT_EQ(why->text().toStdWString(), k.message);
        if (auto* tabs = water->findChild<QTabWidget*>(QStringLiteral("5330")))
            tabs->setCurrentIndex(pattern);
        QApplication::processEvents();
        Grab(water, k.column == 1 ? "WaterSoakSheetAboveTop" : "WaterSoakSheetCurveAbove");
        // The check before a run names the pattern and says the same.
        std::vector<std::wstring> messages;
        EXPECT_FALSE(core.m_CaseArray.GetActiveCase()->IsAllValid(messages));
        const std::wstring said = k.message.substr(k.message.find(L"」の") + 2);
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                                [&](const std::wstring& m) { return m.find(said) != std::wstring::npos; }));
        Click(water->findChild<QPushButton*>(QStringLiteral("2")));
        QApplication::processEvents();
        EXPECT_EQ(closedWith, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// With 設計洪水位 above the sheet's top its seepage line cannot be built: the cover soil's straight
// slip of that pattern has no safety factor, where the wedges cut without water would give the
// factor of the empty reservoir. The result stage and its breakdown show "－" for both states,
// never a value coloured as passing; the other patterns keep theirs.
TEST(SheetBodySample, APatternWithoutSeepageLineHasNoStraightSlipFactor) {
    FakeUiService ui;
    SystemManage::SetMouseInput(0);
    CManageCore core;
    std::wstring message;
    ASSERT_TRUE(
        CDocumentFile::Read(SamplePath("サンプル6_ベントナイトシート型.quo3").toStdWString(), core, message));
    CManageStage stage;
    stage.SetManageCore(&core);
    stage.SetMessageSender([&](int m, uintptr_t w, intptr_t) -> intptr_t {
        if (m == StageId::CMD_SIMPLE_WATER_SOAK_CLOSE) stage.RunCommand(m, w, nullptr);
        return 0;
    });
    stage.RunCommand(StageId::CMD_DAM_WATER_SOAK_OPEN, 0, nullptr);
    auto* water = Activate<CCmdWaterSoakDlg>(stage, ModelessStage::WaterSoak);
    ASSERT_NE(water, nullptr);
    TypeIntoGridCell(water->GetWaterGrid(), 1, 3, QStringLiteral("7.2"));
    Click(water->findChild<QPushButton*>(QStringLiteral("1")));
    QApplication::processEvents();
    CCase& c = *core.m_CaseArray.GetActiveCase();
    ASSERT_DOUBLE_EQ(c.m_PrmCalc.m_Pattern0[2].m_dWaterLevel, 7.2);

    bool read = false;
    bool breakdown = false;
    WhenModal<CCmdResultBentoniteDlg>(
        [&](CCmdResultBentoniteDlg* dlg) {
            Grab(dlg, "ResultBentoniteNoLine");
            CSpreadGrid* grid = dlg->SummaryGrid();
            for (int row : {3, 4}) {
                EXPECT_EQ(GridGetText(grid, 3, row), L"－") << row;
                grid->Col = 3;
                grid->Row = row;
                EXPECT_EQ(grid->GetForeColor(), QColor(Qt::black)) << row;
                for (int column : {1, 2, 4})
                    EXPECT_GT(Number(GridGetText(grid, column, row)), 0.0) << column << ", " << row;
            }
            WhenModal<CCmdResultBentonitePointDlg>(
                [&](CCmdResultBentonitePointDlg* point) {
                    Grab(point, "ResultBentonitePointNoLine");
                    for (int column : {5, 6})
                        for (int row = 1; row <= 11; ++row)
                            EXPECT_EQ(GridGetText(point->Grid(), column, row), L"－")
                                << column << ", " << row;
                    EXPECT_GT(Number(GridGetText(point->Grid(), 3, 1)), 0.0);
                    point->reject();
                },
                &breakdown);
            Click(dlg->Button(7279));
            Click(dlg->Button(2));
        },
        &read);
    stage.RunCommand(StageId::CMD_CALC_RESULT_BENTONITE, 0, nullptr);
    EXPECT_TRUE(read);
    EXPECT_TRUE(breakdown);
    const CPrmResult& r = c.m_PrmResult;
    for (int s = 0; s < 2; ++s) {
        EXPECT_FALSE(IsValidValue(r.m_StraightResult.values[CRepPoint::VALUE_FS][2][s]));
        EXPECT_FALSE(IsValidValue(r.m_Calc.m_Pattern0[2].m_Check[s].m_dValue[tagSHEETCHECK::SLIP_FS]));
        EXPECT_TRUE(IsValidValue(r.m_StraightResult.values[CRepPoint::VALUE_FS][1][s]));
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

}  // namespace sheetbodywalkthroughtest
