/*
 * Tests the section view's zoom, pan, pointer, click and double-click handling, image saving, and
 * the case and info panes. ViewTest wires a CQuorView to a document core and a RecordingStage
 * through callbacks that record messages, the coordinate text and the flow page, then drives it
 * with synthetic Qt events delivered through QApplication::sendEvent. Expectations are computed
 * through the same CViewInfo transform the view uses. ImageSaveTest starts the whole application
 * and triggers frame actions, with the file dialogs answered from m->dialogs queues. Mouse input
 * and positions live in SystemManage, which all tests share, so they are reset before and after
 * each fixture test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>

#include "app/AppTestSupport.h"
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/Panes.h"
#include "app/QuorView.h"
#include "app/StageBinding.h"
#include "core/base/TextHelpers.h"
#include "core/model/SystemManage.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/controls/CExpButton.h"

namespace quorviewtest {

// Unlike the flow pane's record, this one keeps lParam, because the draw mode messages carry their
// value there.
struct Sent {
    int message;
    uintptr_t wParam;
    intptr_t lParam;
};

// SystemManage holds the mouse input flag and the mouse and real positions for the whole program.
// Resetting them to 0 and an empty CDPoint keeps one test's drag or input state out of the next.
void ResetMouseState() {
    SystemManage::SetMouseInput(0);
    SystemManage::SetMousePos(CDPoint());
    SystemManage::SetRealPos(CDPoint());
}

// The event carries both the local and the mapped global position. sendEvent delivers it
// synchronously, so the view's handler has finished when Mouse returns.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

// Only the vertical angle delta is set, at the fixed point (50, 50). In the table below, 120 is
// one step in and -120 one step out.
void Wheel(QWidget* w, int delta) {
    QWheelEvent event(QPointF(50, 50), QPointF(w->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Both sides are converted to RGB32 so that a file read back and a grabbed widget compare by pixel
// values, whatever format each was loaded in.
QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// A view on its own over the stand-in document and a recording stage object.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMouseState();
        view.SetDocument(&core);
        view.SetManageStage(&stage);
        // The sender records and answers 0, the coordinate field keeps the last text shown, and
        // the flow page source returns page. A test therefore sets page before it acts.
        view.SetMessageSender([this](int m, uintptr_t w, intptr_t l) {
            sent.push_back({m, w, l});
            return intptr_t{0};
        });
        view.SetCoordinateField([this](const QString& text) { coordinate = text; });
        view.SetFlowPageSource([this] { return page; });
        view.resize(400, 300);
        // The transform knows the output only after a drawing.
        view.RenderImage();
    }
    void TearDown() override { ResetMouseState(); }
    // This is the active case's transform, so it changes when core.SetActiveIndex switches the
    // case.
    CViewInfo& Transform() { return core.GetActiveViewInfo(); }
    // Converts a widget pixel to section coordinates with DPtoRP, so expectations follow any zoom
    // or scroll the view applied.
    CDPoint At(QPoint p) { return Transform().DPtoRP(CPoint(p.x(), p.y())); }
    std::vector<int> Messages() const {
        std::vector<int> ids;
        for (const Sent& s : sent)
            ids.push_back(s.message);
        return ids;
    }

    CStandInDocumentCore core;
    RecordingStage stage;
    CQuorView view;
    std::vector<Sent> sent;
    QString coordinate;
    int page = 0;
};

TEST_F(ViewTest, ZoomStepsAreClampedTo1And100) {
    struct Row {
        double from;
        int wheel;  // 0: the "拡大" command
        double to;
    } rows[] = {
        {90, 120, 100}, {100, 120, 100}, {2, 120, 2.5}, {1.1, -120, 1}, {1, -120, 1},
        {10, -120, 8},  {70, 0, 100},    {1, 0, 1.6},   {100, 0, 100},
    };
    // A wheel of +120 or ZoomIn steps in, and -120 steps out, always clamped to 1..100. For
    // example 2 goes to 2.5, 1 to 1.6 and 10 to 8, while 90 and 70 clamp to 100 and 1.1 clamps to
    // 1.
    for (const Row& r : rows) {
        Transform().m_dZoom = r.from;
        if (r.wheel != 0)
            Wheel(&view, r.wheel);
        else
            view.ZoomIn();
        EXPECT_DOUBLE_EQ(view.GetZoom(), r.to) << r.from << " " << r.wheel;
    }
    // The zoom keeps the scroll centre; the reset drops both.
    Transform().m_ptScroll = CDPoint(30, 20);
    // A wheel zoom keeps the scroll centre, so x stays 30.
    Wheel(&view, 120);
    EXPECT_EQ(Transform().m_ptScroll.x, 30);
    EXPECT_TRUE(view.CanZoomReset());
    // The reset sets zoom 1 and invalidates the scroll, and the last message sent is UM_REDRAW.
    // CanZoomReset then answers false and CanZoomIn true.
    view.ZoomReset();
    EXPECT_EQ(view.GetZoom(), 1.0);
    EXPECT_FALSE(Transform().m_ptScroll.IsValid());
    EXPECT_FALSE(view.CanZoomReset());
    EXPECT_TRUE(view.CanZoomIn());
    EXPECT_EQ(sent.back().message, UM_REDRAW);
    // Each case keeps its own zoom.
    Transform().m_dZoom = 5;
    core.SetActiveIndex(1);
    EXPECT_EQ(view.GetZoom(), 1.0);
    core.SetActiveIndex(0);
    EXPECT_EQ(view.GetZoom(), 5.0);
}

TEST_F(ViewTest, CoordinateFieldShowsThreeDecimalsInEightPlaces) {
    // Each value is fixed to three decimals and right-aligned to eight characters, so 1.5 becomes
    // "   1.500" and -12.3456 rounds to " -12.346". A wider value such as 12345.679 is not cut. An
    // empty point or UNDEF_VALUE in x shows dashes.
    EXPECT_EQ(CQuorView::CoordinateText(CDPoint(1.5, -12.3456)),
              QStringLiteral("(X , Y) = (   1.500 ,  -12.346)"));
    EXPECT_EQ(CQuorView::CoordinateText(CDPoint(12345.6789, 0)),
              QStringLiteral("(X , Y) = (12345.679 ,    0.000)"));
    EXPECT_EQ(CQuorView::CoordinateText(CDPoint()), QStringLiteral("(X , Y) = ( - , - )"));
    EXPECT_EQ(CQuorView::CoordinateText(CDPoint(UNDEF_VALUE, 3)), QStringLiteral("(X , Y) = ( - , - )"));

    // The view is 400 × 300, so (200, 150) is its centre.
    Mouse(&view, QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(coordinate, CQuorView::CoordinateText(At(QPoint(200, 150))));
    // The middle of the view shows the middle of the drawing area.
    EXPECT_NEAR(At(QPoint(200, 150)).x, 50, 0.5);
    EXPECT_NEAR(At(QPoint(200, 150)).y, 25, 0.5);
    // A view that never drew knows no section point.
    CQuorView fresh;
    CStandInDocumentCore other;
    fresh.SetDocument(&other);
    fresh.SetManageStage(&stage);
    QString text;
    fresh.SetCoordinateField([&](const QString& t) { text = t; });
    Mouse(&fresh, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(text, QStringLiteral("(X , Y) = ( - , - )"));
}

TEST_F(ViewTest, ClicksAndPointerReachTheStagesOnlyWhileTheyTakeMouseInput) {
    const QPoint at(120, 80);
    // After the reset, mouse input is 0, so this press and move reach no stage.
    Mouse(&view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Mouse(&view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(stage.clicks.empty());
    EXPECT_TRUE(stage.snapped.empty());

    SystemManage::SetMouseInput(1);
    struct Row {
        Qt::KeyboardModifiers modifiers;
        unsigned shift, ctrl;
    } rows[] = {{Qt::NoModifier, 0, 0},
                {Qt::ShiftModifier, MK_SHIFT, 0},
                {Qt::ControlModifier, 0, MK_CONTROL},
                {Qt::ShiftModifier | Qt::ControlModifier, MK_SHIFT, MK_CONTROL}};
    // With input on, each left press and release gives one click. MK_SHIFT and MK_CONTROL are
    // derived from the modifiers, and the position is the section point under the pixel.
    for (const Row& r : rows) {
        Mouse(&view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, r.modifiers);
        Mouse(&view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, r.modifiers);
        ASSERT_FALSE(stage.clicks.empty());
        EXPECT_EQ(stage.clicks.back().shift, r.shift);
        EXPECT_EQ(stage.clicks.back().ctrl, r.ctrl);
        EXPECT_DOUBLE_EQ(stage.clicks.back().x, At(at).x);
        EXPECT_DOUBLE_EQ(stage.clicks.back().y, At(at).y);
    }
    // The middle and right buttons click nothing.
    Mouse(&view, QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
    Mouse(&view, QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
    // The four table rows made four clicks, and the middle button added none.
    EXPECT_EQ(stage.clicks.size(), 4u);

    // The moving pointer is snapped with the flags, kept for the rubber bands and shown.
    stage.snapTo = CDPoint(40, 12);
    Mouse(&view, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    ASSERT_FALSE(stage.snapped.empty());
    // The view shows and keeps the point returned for the snap, (40, 12), not the raw pointer
    // position.
    EXPECT_EQ(stage.snapped.back().second, MK_CONTROL);
    EXPECT_EQ(SystemManage::GetRealPos().x, 40);
    EXPECT_EQ(SystemManage::GetRealPos().y, 12);
    EXPECT_EQ(coordinate, QStringLiteral("(X , Y) = (  40.000 ,   12.000)"));
    // The rubber bands are drawn after the document on each picture.
    const int draws = core.GetDrawCount();
    view.RenderImage();
    EXPECT_EQ(stage.bandDraws, 1);
    EXPECT_EQ(core.GetDrawCount(), draws + 1);
}

TEST_F(ViewTest, MiddleDragPansTheSectionWithThePointerAndTheLeftButtonNever) {
    // The left button alone never pans.
    Mouse(&view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    // With only the left button held, the move leaves the scroll invalid.
    Mouse(&view, QEvent::MouseMove, QPoint(180, 140), Qt::NoButton, Qt::LeftButton);
    Mouse(&view, QEvent::MouseButtonRelease, QPoint(180, 140), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(Transform().m_ptScroll.IsValid());

    const CDPoint grabbed = At(QPoint(100, 100));
    // A middle press stores a valid mouse position and shows the closed hand. A release clears it
    // and restores the arrow.
    Mouse(&view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_TRUE(SystemManage::GetMousePos().IsValid());
    EXPECT_EQ(view.cursor().shape(), Qt::ClosedHandCursor);
    // The second move checks that panning keeps following the pointer over several moves, not just
    // the first.
    Mouse(&view, QEvent::MouseMove, QPoint(160, 130), Qt::NoButton, Qt::MiddleButton);
    Mouse(&view, QEvent::MouseMove, QPoint(220, 90), Qt::NoButton, Qt::MiddleButton);
    EXPECT_TRUE(Transform().m_ptScroll.IsValid());
    // The section point that was grabbed is now under the pointer.
    const CDPoint under = At(QPoint(220, 90));
    // 0.05 m of tolerance allows for pixel rounding in the inverse transform.
    EXPECT_NEAR(under.x, grabbed.x, 0.05);
    EXPECT_NEAR(under.y, grabbed.y, 0.05);
    EXPECT_TRUE(view.CanZoomReset());
    Mouse(&view, QEvent::MouseButtonRelease, QPoint(220, 90), Qt::MiddleButton, Qt::NoButton);
    EXPECT_FALSE(SystemManage::GetMousePos().IsValid());
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ViewTest, DoubleClickOpensTheStageOfTheFlowPage) {
    // square builds a four-corner polygon. The region spans x 0..30, and the fills span 60..80 and
    // 80..100 with ids 1 and 2.
    auto square = [](double x0, double y0, double x1, double y1) {
        CDPoly p;
        p.AddNew(x0, y0, 0);
        p.AddNew(x1, y0, 0);
        p.AddNew(x1, y1, 0);
        p.AddNew(x0, y1, 0);
        return p;
    };
    auto& c = core.GetCase(0);
    c.improveRegions.push_back(square(0, 0, 30, 50));
    c.bankBlocks.emplace_back(square(60, 0, 80, 50), 1);
    c.bankBlocks.emplace_back(square(80, 0, 100, 50), 2);
    const QPoint inRegion(view.width() / 2 - 100, 150);  // about x = 20 m
    const QPoint inSecondFill(view.width() / 2 + 130, 150);

    struct Row {
        int page;
        int model;
        QPoint at;
        std::vector<int> messages;
        uintptr_t wParam;
    } rows[] = {
        {CQuorView::kPageTerrainModel, 0, inRegion, {UM_CMD_SIMPLE_SOIL}, 0},
        {CQuorView::kPageTerrainModel, 1, inRegion, {UM_CMD_GENERAL_SOIL}, 0},
        {CQuorView::kPageCountermeasure, 1, inRegion, {UM_CMD_GENERAL_IMPROVE_SOIL}, 0},
        {CQuorView::kPageCountermeasure, 1, inSecondFill, {UM_CMD_GENERAL_BANK}, 2},
        {CQuorView::kPageCountermeasure, 0, inRegion, {}, 0},
        {0, 1, inRegion, {}, 0},
        {4, 1, inRegion, {}, 0},
    };
    // These check that the two pixels fall inside their shapes first, so a changed transform fails
    // here and not in the rows.
    ASSERT_NEAR(At(inRegion).x, 20, 5);
    ASSERT_NEAR(At(inSecondFill).x, 90, 5);
    // The message depends on the flow page and the model. The terrain page sends the model's soil
    // command. The detailed countermeasure page sends improve-soil inside the region and bank with
    // the fill id 2 on the second fill. The simple countermeasure page, page 0 and page 4 send
    // nothing.
    for (const Row& r : rows) {
        sent.clear();
        page = r.page;
        c.terrainModel = r.model;
        Mouse(&view, QEvent::MouseButtonDblClick, r.at, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(Messages(), r.messages) << r.page << " " << r.model;
        if (!sent.empty()) {
            EXPECT_EQ(sent.front().wParam, r.wParam);
        }
    }
}

TEST_F(ViewTest, PatternChosenForTheViewBecomesTheCasePattern) {
    // The pattern chosen for the view is written into the case, and exactly one UM_REDRAW follows.
    view.OnDrawConditionChanged(3);
    EXPECT_EQ(core.GetShownPattern(), 3);
    EXPECT_EQ(Messages(), std::vector<int>{UM_REDRAW});
}

TEST(RubberBand, NotXorTwiceLeavesThePicture) {
    CStandInDocumentCore core;
    core.GetCurrentCaseDanmen()->m_groundLine.AddNew(0, 10, 0);
    core.GetCurrentCaseDanmen()->m_groundLine.AddNew(100, 30, 0);
    CStageCommandsBinding binding(core);
    // Editor reports a visible stage whose rubber band runs from (10, 40) to (90, 5). Registered
    // for EditShape, it is what DrawMouseMove draws.
    struct Editor : IMouseStage {
        bool IsStageVisible() const override { return true; }
        void SetCmdPos(double, double, unsigned, unsigned) override {}
        MouseBand GetRubberBand() const override {
            MouseBand b;
            b.previous = CDPoint(10, 40);
            b.next = CDPoint(90, 5);
            return b;
        }
    } editor;
    binding.GetManageStage().SetMouseStage(MouseStage::EditShape, &editor);

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    CViewInfo& transform = core.GetActiveViewInfo();
    // No view drew here, so the client rectangle is set by hand.
    transform.m_rcClient = CRect(0, 0, 400, 300);
    // Each step gets a CQtDrawDevice on image. The pointer is cleared afterwards so the transform
    // never keeps a device past its life.
    auto draw = [&](auto&& step) {
        CQtDrawDevice dc(&image);
        transform.m_pDC = &dc;
        step();
        transform.m_pDC = nullptr;
    };
    draw([&] { core.DrawCore(); });
    const QImage picture = image.copy();
    draw([&] { binding.DrawMouseMove(CDPoint(50, 25)); });
    const QImage once = image.copy();
    // The first band draw must change pixels. The second, at the same point, must restore the
    // picture exactly, which holds only if the drawing undoes itself.
    EXPECT_NE(once, picture);
    // Grey over white stays grey-ish; crossing the black ground line turns it light.
    draw([&] { binding.DrawMouseMove(CDPoint(50, 25)); });
    EXPECT_EQ(image, picture);
}

class ImageSaveTest : public ::testing::Test {
protected:
    // The test profile and mouse state are reset before the application starts. The ASSERT ends
    // the test if start failed, and the view size 420 × 260 is what the saved images must match.
    void SetUp() override {
        ResetTestProfile();
        ResetMouseState();
        m = std::make_unique<StartedApp>();
        ASSERT_TRUE(m->started);
        frame = m->app->GetMainFrame();
        frame->GetView()->resize(420, 260);
    }
    void TearDown() override {
        ResetMouseState();
        m.reset();
    }
    // Files go into the temporary folder, which is removed when the fixture ends.
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }

    QTemporaryDir dir;
    std::unique_ptr<StartedApp> m;
    CMainFrame* frame = nullptr;
};

TEST_F(ImageSaveTest, SavedPngEqualsTheViewPixelForPixel) {
    m->core->GetCurrentCaseDanmen()->m_groundLine.AddNew(0, 5, 0);
    m->core->GetCurrentCaseDanmen()->m_groundLine.AddNew(40, 5, 0);
    m->core->GetCurrentCaseDanmen()->m_groundLine.AddNew(60, 20, 0);
    const QString path = Path(QStringLiteral("view.png"));
    // savePaths is the answer the save dialog returns. The three ground points make the view draw
    // something to compare.
    m->dialogs.savePaths.push_back(path);
    frame->FindAction(ID_SAVE_IMAGE)->trigger();
    ASSERT_TRUE(QFile::exists(path));
    const QImage saved(path);
    const QImage screen = frame->GetView()->grab().toImage();
    ASSERT_EQ(saved.size(), QSize(420, 260));
    EXPECT_EQ(Rgb(saved), Rgb(screen));
    EXPECT_TRUE(m->dialogs.messages.empty());
    // A successful save is remembered as the last export file, and the next dialog opens in its
    // folder.
    EXPECT_EQ(SystemManage::GetLastExportFile(), path.toStdWString());
    // No GIF in the list; BMP first; an unnamed document proposes an empty name in the program folder.
    EXPECT_EQ(
        m->dialogs.filters.back(),
        QStringLiteral("Bitmap Image (*.bmp)|*.bmp|PNG Image (*.png)|*.png|Jpeg Image (*.jpg)|*.jpg||"));
    EXPECT_EQ(m->dialogs.saveNames.back(), QString());
    EXPECT_EQ(m->dialogs.folders.back(), QString::fromStdWString(GetModuleFolder()));

    // The next save starts in the folder of the last image; BMP and JPEG are written too.
    for (const char* name : {"view.bmp", "view.jpg"}) {
        m->dialogs.savePaths.push_back(Path(QString::fromLatin1(name)));
        frame->FindAction(ID_SAVE_IMAGE)->trigger();
        EXPECT_EQ(m->dialogs.folders.back(), dir.path());
        const QImage again(Path(QString::fromLatin1(name)));
        EXPECT_EQ(again.size(), QSize(420, 260)) << name;
    }
    // Only BMP is compared pixel for pixel; JPEG is lossy, so only its size is checked.
    EXPECT_EQ(Rgb(QImage(Path(QStringLiteral("view.bmp")))), Rgb(screen));
}

TEST_F(ImageSaveTest, RubberBandsAreInThePictureAndFailuresKeepTheOldFile) {
    // plain is taken before any band draw, and the counter is reset so it counts only SaveImage's
    // own draw.
    const QImage plain = frame->GetView()->RenderImage();
    m->stage->bandDraws = 0;
    SystemManage::SetMouseInput(1);
    const QString path = Path(QStringLiteral("bands.png"));
    // With mouse input on, SaveImage draws the bands once, like a screen picture.
    ASSERT_TRUE(frame->GetView()->SaveImage(path));
    EXPECT_EQ(m->stage->bandDraws, 1);
    EXPECT_EQ(Rgb(QImage(path)), Rgb(frame->GetView()->grab().toImage()));
    EXPECT_EQ(Rgb(QImage(path)), Rgb(plain));  // the recording stage draws nothing

    // An extension without an encoder: a clear message, the old file untouched, nothing remembered.
    const QString gif = Path(QStringLiteral("old.gif"));
    {
        QFile f(gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("GIF89a-old");
    }
    // The last export file is emptied first, so the check below shows that the failed save stored
    // nothing.
    SystemManage::SetLastExportFile(std::wstring());
    m->dialogs.savePaths.push_back(gif);
    frame->FindAction(ID_SAVE_IMAGE)->trigger();
    ASSERT_EQ(m->dialogs.messages.size(), 1u);
    EXPECT_TRUE(
        m->dialogs.messages[0].text.startsWith(QStringLiteral("画像ファイルを保存できませんでした。")));
    QFile f(gif);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("GIF89a-old"));
    EXPECT_TRUE(SystemManage::GetLastExportFile().empty());
    // A folder where the file should be: refused, the folder stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("busy.png")));
    EXPECT_FALSE(frame->GetView()->SaveImage(Path(QStringLiteral("busy.png"))));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("busy.png"))).isDir());
    // Nothing of a written or refused picture is left beside it.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList{QStringLiteral("bands.png"), QStringLiteral("busy.png"), QStringLiteral("old.gif")}));
}

TEST_F(ImageSaveTest, ZoomCommandsFollowTheActiveCase) {
    QAction* in = frame->FindAction(ID_ZOOM_IN);
    QAction* out = frame->FindAction(ID_ZOOM_OUT);
    // The start zoom is 1, so zoom in is enabled and zoom out is not.
    EXPECT_TRUE(in->isEnabled());
    EXPECT_FALSE(out->isEnabled());
    // 70 zoomed in clamps to 100, which disables zoom in.
    m->core->GetActiveViewInfo().m_dZoom = 70;
    in->trigger();
    EXPECT_EQ(frame->GetView()->GetZoom(), 100);
    EXPECT_FALSE(in->isEnabled());
    EXPECT_TRUE(out->isEnabled());
    // Another case has its own zoom.
    frame->SendMessage(UM_CASE_SELECT, 3);
    EXPECT_TRUE(in->isEnabled());
    EXPECT_FALSE(out->isEnabled());
    frame->SendMessage(UM_CASE_SELECT, 0);
    // Here ID_ZOOM_OUT takes zoom from 100 straight to 1, unlike the wheel step out (10 → 8).
    out->trigger();
    EXPECT_EQ(frame->GetView()->GetZoom(), 1);
    EXPECT_FALSE(out->isEnabled());
}

struct PaneRecorder {
    std::vector<Sent> sent;
    // The lambda captures this, so the recorder must outlive the pane; each test declares it
    // first.
    MessageSender Sender() {
        return [this](int m, uintptr_t w, intptr_t l) {
            sent.push_back({m, w, l});
            return intptr_t{0};
        };
    }
};

TEST(CasePane, TitlesUsedMarksSelectionAndTheClearQuestion) {
    PaneRecorder rec;
    std::deque<bool> answers;
    std::vector<QString> questions;
    // The question callback pops the next queued answer. With none left it answers false, which
    // means cancel.
    CPaneCaseDlg pane(nullptr, rec.Sender(), [&](const QString& q) {
        questions.push_back(q);
        const bool a = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    });
    CStandInDocumentCore core;
    pane.SetCaseTitles(core);
    pane.MarkUsedCases(core);
    // There are 20 case buttons labelled "n: " for index n − 1, each with a tooltip equal to its
    // text. Only button 0 is latched at first.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(pane.GetCaseButton(i)->text(), QStringLiteral("%1: ").arg(i + 1));
        EXPECT_EQ(pane.GetCaseButton(i)->toolTip(), pane.GetCaseButton(i)->text());
        EXPECT_FALSE(pane.GetCaseButton(i)->hot);
        EXPECT_EQ(pane.GetCaseButton(i)->latched, i == 0);
    }
    EXPECT_EQ(pane.GetCaseButton(0)->style, 5);
    EXPECT_EQ(pane.GetCaseButton(0)->hotColour, QColor(255, 180, 50));

    // A case with any data gets the orange mark and its used flag; cleared, both go.
    core.GetCase(2).title = L"下流側";
    core.GetCase(5).standard = 2;
    // A used flag on a case with no data does not survive MarkUsedCases.
    core.GetCase(7).used = true;  // a flag without data does not hold
    pane.SetCaseTitles(core);
    pane.MarkUsedCases(core);
    EXPECT_EQ(pane.GetCaseButton(2)->text(), QStringLiteral("3: 下流側"));
    EXPECT_EQ(pane.GetCaseButton(2)->toolTip(), QStringLiteral("3: 下流側"));
    for (int i : {2, 5}) {
        EXPECT_TRUE(pane.GetCaseButton(i)->hot) << i;
        EXPECT_TRUE(core.IsCaseUsed(i)) << i;
    }
    EXPECT_FALSE(pane.GetCaseButton(7)->hot);
    EXPECT_FALSE(core.IsCaseUsed(7));
    // Resetting case 2 to default data removes both its mark and its used flag.
    core.GetCase(2) = CStandInDocumentCore::Case();
    pane.MarkUsedCases(core);
    EXPECT_FALSE(pane.GetCaseButton(2)->hot);
    EXPECT_FALSE(core.IsCaseUsed(2));

    // A case button asks the frame; the mark moves only when the frame selects it.
    pane.GetCaseButton(4)->click();
    ASSERT_EQ(rec.sent.size(), 1u);
    EXPECT_EQ(rec.sent[0].message, UM_CASE_SELECT);
    EXPECT_EQ(rec.sent[0].wParam, 4u);
    EXPECT_FALSE(pane.GetCaseButton(4)->latched);
    pane.SelectCase(4);
    EXPECT_TRUE(pane.GetCaseButton(4)->latched);
    EXPECT_FALSE(pane.GetCaseButton(0)->latched);
    EXPECT_EQ(rec.sent.back().message, UM_INFO_REFRESH);
    EXPECT_EQ(rec.sent.back().wParam, 4u);
    const size_t before = rec.sent.size();
    pane.SelectCase(4);
    EXPECT_EQ(rec.sent.size(), before);

    // Clear asks first; Cancel sends nothing.
    rec.sent.clear();
    // The first clear is cancelled and sends nothing. The second is confirmed and sends
    // UM_CASE_CLEAR, and the same question is asked both times.
    answers = {false, true};
    pane.GetClearButton()->click();
    EXPECT_TRUE(rec.sent.empty());
    pane.GetClearButton()->click();
    ASSERT_EQ(rec.sent.size(), 1u);
    EXPECT_EQ(rec.sent[0].message, UM_CASE_CLEAR);
    EXPECT_EQ(questions,
              (std::vector<QString>(2, QStringLiteral("現在選択されているケースをクリアしますか？"))));
    pane.GetInfoButton()->click();
    pane.GetCopyButton()->click();
    // After the clear, index 1 is the info message and index 2 the copy message.
    EXPECT_EQ(rec.sent[1].message, UM_CASE_INFO);
    EXPECT_EQ(rec.sent[2].message, UM_CASE_COPY);
    EXPECT_EQ(pane.GetInfoButton()->toolTip(), QStringLiteral("ケース情報"));
    EXPECT_EQ(pane.GetCopyButton()->toolTip(), QStringLiteral("ケースのコピー"));
    EXPECT_EQ(pane.GetClearButton()->toolTip(), QStringLiteral("ケースのクリア"));
}

TEST(InfoPane, PatternListIsClampedAndTalksToTheView) {
    PaneRecorder frame;
    std::vector<int> toView;
    CPaneInfo pane(nullptr, frame.Sender());
    pane.SetPatternTarget([&](int p) { toView.push_back(p); });
    CStandInDocumentCore core;
    core.GetCase(0).standard = 1;
    core.GetCase(0).site = L"大池";
    core.GetCase(0).line = L"No.3";
    struct Row {
        int shown;
        int selected;
    } rows[] = {{6, 3}, {-1, 0}, {2, 2}};
    // Standard 1 gives four patterns, and the shown pattern is clamped: 6 becomes 3, -1 becomes 0,
    // and 2 stays. Each Refresh also passes the selection to the view target.
    for (const Row& r : rows) {
        core.GetCase(0).shownPattern = r.shown;
        pane.Refresh(core);
        EXPECT_EQ(pane.GetPatternCombo()->count(), 4);
        EXPECT_EQ(pane.GetSelectedPattern(), r.selected) << r.shown;
        ASSERT_FALSE(toView.empty());
        EXPECT_EQ(toView.back(), r.selected);
    }
    EXPECT_EQ(pane.GetPatternCombo()->itemText(3), QStringLiteral("液状化時"));
    EXPECT_EQ(pane.GetSiteText(), QStringLiteral("現場名：大池"));
    EXPECT_EQ(pane.GetLineText(), QStringLiteral("測線名：No.3"));
    EXPECT_EQ(pane.GetStandardName(), QStringLiteral("防災調整池"));

    // Choosing in the list goes to the view, not to the frame.
    toView.clear();
    // Choosing in the combo calls only the view target; the frame sender gets nothing.
    pane.GetPatternCombo()->setCurrentIndex(1);
    EXPECT_EQ(toView, std::vector<int>{1});
    EXPECT_TRUE(frame.sent.empty());

    // FillPatternCombo takes a standard and a selection. Standard 2 gives seven items, and with
    // standard 0 the out-of-range 9 lands on 4.
    pane.FillPatternCombo(2, 3);
    EXPECT_EQ(pane.GetPatternCombo()->count(), 7);
    EXPECT_EQ(pane.GetStandardName(), QStringLiteral("フィルダム"));
    pane.FillPatternCombo(0, 9);
    EXPECT_EQ(pane.GetSelectedPattern(), 4);
    EXPECT_EQ(pane.GetStandardName(), QStringLiteral("ため池基準"));
}

TEST(InfoPane, StateButtonsAndTheApplicationWideDrawMode) {
    PaneRecorder frame;
    // The draw mode is application-wide, so it is set to 0 before the pane exists. The check below
    // then shows that creating the pane did not write to it.
    SystemManage::SetDrawMode(0);
    CPaneInfo pane(nullptr, frame.Sender());
    // "地震" is checked at creation without touching the application-wide mode.
    EXPECT_TRUE(pane.GetQuakeButton()->isChecked());
    EXPECT_FALSE(pane.GetNormalButton()->isChecked());
    EXPECT_EQ(SystemManage::GetDrawMode(), 0);

    // Pressed twice, "地震" stays checked and tells the frame twice.
    pane.GetQuakeButton()->click();
    pane.GetQuakeButton()->click();
    EXPECT_TRUE(pane.GetQuakeButton()->isChecked());
    ASSERT_EQ(frame.sent.size(), 2u);
    for (const Sent& s : frame.sent) {
        EXPECT_EQ(s.message, UM_RESULT_DRAW_MODE);
        EXPECT_EQ(s.lParam, 1);
    }
    pane.GetNormalButton()->click();
    EXPECT_TRUE(pane.GetNormalButton()->isChecked());
    EXPECT_FALSE(pane.GetQuakeButton()->isChecked());
    EXPECT_EQ(frame.sent.back().lParam, 0);

    // SetDrawMode writes the application-wide mode and checks the matching button: 2 checks quake
    // and 0 checks normal.
    pane.SetDrawMode(2);
    EXPECT_TRUE(pane.GetQuakeButton()->isChecked());
    EXPECT_EQ(SystemManage::GetDrawMode(), 2);
    pane.SetDrawMode(0);
    EXPECT_TRUE(pane.GetNormalButton()->isChecked());
    EXPECT_EQ(SystemManage::GetDrawMode(), 0);
}

}  // namespace quorviewtest
