/*
 * Checks how CManageStage routes clicks, snaps the pointer and draws rubber bands for the mouse
 * stages registered with it. FakeStage writes every click it is given into a log that the fixture
 * owns, and FakeDocument hands the manager a section and a view that the tests edit directly. Each
 * fixture test registers stages with SetMouseStage, then drives ReceiveClickPosition,
 * GetEditMousePos or DrawMouseMove, and reads the log or the calls captured by a recording device.
 * A stage must be unregistered with nullptr before it is destroyed, because the manager keeps only
 * its pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/model/CDanmenTikei.h"
#include "platform/RecordingDevice.h"
#include "stage/commands/CManageStage.h"

namespace cmanagestagetest {

// One received click: the name of the receiving stage and the arguments exactly as that stage got
// them, so the flags can be compared for each stage.
struct Click {
    std::string stage;
    double x, y;
    unsigned shift, ctrl;
};

// A stage that writes each click it receives into a shared log.
class FakeStage : public IMouseStage {
public:
    // The log is not owned and must outlive the stage; in the fixture it is a member, so it lives
    // for the whole test.
    FakeStage(std::string name, std::vector<Click>* log) : m_name(std::move(name)), m_log(log) {}
    // Public switches that the tests flip to take a stage out of click routing or rubber-band
    // drawing.
    bool visible = true;
    bool mouseInput = true;
    MouseBand band;

    bool IsStageVisible() const override { return visible; }
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override {
        m_log->push_back({m_name, x, y, shift, ctrl});
    }
    bool IsMouseInputOn() const override { return mouseInput; }
    MouseBand GetRubberBand() const override { return band; }

private:
    std::string m_name;
    std::vector<Click>* m_log;
};

class FakeDocument : public IStageDocument {
public:
    CDanmenTikei section;
    CViewInfo view;
    CDanmenTikei* GetCurrentCaseDanmen() override { return &section; }
    CViewInfo* GetActiveViewInfo() override { return &view; }
};

struct Registered {
    MouseStage kind;
    const char* name;
};

// Twelve registrations; the slope aid takes no clicks, so a click reaches at most eleven of them.
const Registered kAll[] = {
    {MouseStage::GeotextHaiti, "geotext"},
    {MouseStage::EditImprove, "improve"},
    {MouseStage::CrackLine, "crack"},
    {MouseStage::WaterSoak, "water"},
    {MouseStage::Calibrate, "calibrate"},
    {MouseStage::EditSlope, "slope"},
    {MouseStage::EditShape, "shape"},
    {MouseStage::ArcPasslineNot, "passnot"},
    {MouseStage::ArcPassline, "pass"},
    {MouseStage::ArcAreaPolygon, "polygon"},
    {MouseStage::Arc, "arc"},
    {MouseStage::Load, "load"},
};

class ManageStageTest : public ::testing::Test {
protected:
    // The manager holds the document by pointer, so geometry added after this call is still what
    // it sees.
    void SetUp() override {
        m.SetStageDocument(&doc);
        // Ground line 0,10 - 50,10 - 100,20; one boundary 0,0 - 100,0.
        doc.section.m_groundLine.AddNew(0, 10, 0);
        doc.section.m_groundLine.AddNew(50, 10, 0);
        doc.section.m_groundLine.AddNew(100, 20, 0);
        CDPoly boundary;
        boundary.AddNew(0, 0, 0);
        boundary.AddNew(100, 0, 0);
        doc.section.m_strata.AddNew(&boundary, L"境界");
    }
    // Each stage lives on the heap behind a unique_ptr, so the pointer handed to the manager stays
    // valid when the vector grows.
    FakeStage* Open(MouseStage kind, const char* name) {
        stages.push_back(std::make_unique<FakeStage>(name, &log));
        m.SetMouseStage(kind, stages.back().get());
        return stages.back().get();
    }
    std::vector<std::string> Receivers() const {
        std::vector<std::string> names;
        for (const Click& c : log)
            names.push_back(c.stage);
        return names;
    }

    CManageStage m;
    FakeDocument doc;
    std::vector<Click> log;
    std::vector<std::unique_ptr<FakeStage>> stages;
};

TEST_F(ManageStageTest, ClickReachesEveryOpenStageInOrderWithItsOwnArguments) {
    for (const Registered& r : kAll)
        Open(r.kind, r.name);
    // MK_SHIFT is 4 and MK_CONTROL is 8. The expected table shows each stage receives only the
    // flags it uses, the same ones it snaps with in the snapping test.
    m.ReceiveClickPosition(12.5, 7.25, MK_SHIFT, MK_CONTROL);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"load", "arc", "polygon", "pass", "passnot", "shape",
                                                     "calibrate", "water", "crack", "improve", "geotext"}));
    struct Expect {
        unsigned shift, ctrl;
    } expected[] = {{4, 0}, {0, 0}, {0, 0}, {4, 8}, {4, 8}, {4, 8}, {4, 0}, {4, 8}, {4, 8}, {4, 8}, {4, 8}};
    ASSERT_EQ(log.size(), std::size(expected));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].x, 12.5);
        EXPECT_EQ(log[i].y, 7.25);
        EXPECT_EQ(log[i].shift, expected[i].shift) << log[i].stage;
        EXPECT_EQ(log[i].ctrl, expected[i].ctrl) << log[i].stage;
    }
    // Flags given as true values still reach the stages as their bit values.
    log.clear();
    // Truthy flags of 1: the first receiver is load, which keeps Shift as MK_SHIFT; the fourth is
    // pass, which keeps Ctrl as MK_CONTROL.
    m.ReceiveClickPosition(1, 2, 1, 1);
    EXPECT_EQ(log.front().shift, MK_SHIFT);
    EXPECT_EQ(log[3].ctrl, MK_CONTROL);
}

TEST_F(ManageStageTest, HiddenClosedOrSwitchedOffStagesAndUndefinedPointsGetNothing) {
    FakeStage* load = Open(MouseStage::Load, "load");
    FakeStage* shape = Open(MouseStage::EditShape, "shape");
    Open(MouseStage::Arc, "arc");
    load->visible = false;
    shape->mouseInput = false;
    // Load is hidden and shape has its mouse input off, so only arc is left to receive the click.
    m.ReceiveClickPosition(5, 5, 0, 0);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"arc"}));
    // A registered but hidden load stage still makes IsLoadDlg report false.
    EXPECT_FALSE(m.IsLoadDlg());
    EXPECT_TRUE(m.IsArcDlg());

    log.clear();
    // An undefined value in either coordinate drops the whole click.
    m.ReceiveClickPosition(UNDEF_VALUE, 5, 0, 0);
    m.ReceiveClickPosition(5, UNDEF_VALUE, 0, 0);
    EXPECT_TRUE(log.empty());

    // The per-stage entries ignore visibility but not undefined points.
    m.SetCmdPosLoadDlg(3, 4, MK_SHIFT);
    m.SetCmdPosLoadDlg(UNDEF_VALUE, 4, MK_SHIFT);
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"load"}));

    // A closed stage is gone for the routing.
    m.SetMouseStage(MouseStage::Arc, nullptr);
    log.clear();
    m.ReceiveClickPosition(5, 5, 0, 0);
    EXPECT_TRUE(log.empty());
    // The slope aid takes no clicks.
    Open(MouseStage::EditSlope, "slope");
    m.ReceiveClickPosition(5, 5, 0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ManageStageTest, PointerSnapsAsTheOpenStageAsks) {
    const CDPoint near(48, 11);
    struct Row {
        MouseStage stage;
        unsigned flags;
        double x, y;
    } rows[] = {
        // Load: Shift to the nearest vertex of the ground line only; Ctrl nothing.
        {MouseStage::Load, MK_SHIFT, 50, 10},
        {MouseStage::Load, MK_CONTROL, 48, 11},
        // Line stages: Shift vertex of any line, Ctrl nearest point on a line, Shift first.
        {MouseStage::EditShape, MK_SHIFT, 50, 10},
        {MouseStage::WaterSoak, MK_CONTROL, 48, 10},
        {MouseStage::ArcPassline, MK_SHIFT | MK_CONTROL, 50, 10},
        {MouseStage::GeotextHaiti, 0, 48, 11},
        // Calibration: Shift only.
        {MouseStage::Calibrate, MK_SHIFT, 50, 10},
        {MouseStage::Calibrate, MK_CONTROL, 48, 11},
        // The slip-circle stage never snaps.
        {MouseStage::Arc, MK_SHIFT, 48, 11},
        {MouseStage::Arc, MK_CONTROL, 48, 11},
    };
    for (const Row& r : rows) {
        // The stage is local to the loop, so it is unregistered at the end of each pass before it
        // goes out of scope.
        FakeStage stage("s", &log);
        m.SetMouseStage(r.stage, &stage);
        // Traced with near = (48, 11): the nearest vertex is (50, 10); the nearest point on a line
        // is (48, 10), its projection onto the ground segment from (0, 10) to (50, 10). With both
        // flags set the vertex wins, and no flag leaves the point as it is.
        const CDPoint p = m.GetEditMousePos(near, r.flags);
        EXPECT_DOUBLE_EQ(p.x, r.x) << static_cast<int>(r.stage) << " " << r.flags;
        EXPECT_DOUBLE_EQ(p.y, r.y) << static_cast<int>(r.stage) << " " << r.flags;
        m.SetMouseStage(r.stage, nullptr);
    }
    // The nearest vertex of a boundary counts for the line stages, not for the load stage.
    FakeStage stage("s", &log);
    m.SetMouseStage(MouseStage::Load, &stage);
    // From (99, 1) the boundary vertex (100, 0) is nearer than the ground vertex (100, 20), but
    // load looks only at the ground line, so it gives y = 20, while the crack stage gives y = 0.
    EXPECT_DOUBLE_EQ(m.GetEditMousePos(CDPoint(99, 1), MK_SHIFT).y, 20);
    m.SetMouseStage(MouseStage::Load, nullptr);
    m.SetMouseStage(MouseStage::CrackLine, &stage);
    EXPECT_DOUBLE_EQ(m.GetEditMousePos(CDPoint(99, 1), MK_SHIFT).y, 0);
    // No snap target: the point stays.
    doc.section.Init();
    const CDPoint kept = m.GetEditMousePos(near, MK_SHIFT);
    EXPECT_EQ(kept.x, 48);
    EXPECT_EQ(kept.y, 11);
}

TEST(ManageStageBand, RowsBeforeAndAfterTheCurrentOne) {
    const std::vector<CDPoint> rows{CDPoint(1, 1), CDPoint(2, 2), CDPoint(3, 3)};
    // BandFromRows takes the row before and after the given index as its anchors and the row
    // itself as the mark; a missing neighbour stays invalid, and an index past the end leaves the
    // mark invalid too.
    MouseBand first = BandFromRows(rows, 0);
    EXPECT_FALSE(first.previous.IsValid());
    EXPECT_EQ(first.next.x, 2);
    EXPECT_EQ(first.mark.x, 1);
    MouseBand last = BandFromRows(rows, 2);
    EXPECT_EQ(last.previous.x, 2);
    EXPECT_FALSE(last.next.IsValid());
    MouseBand none = BandFromRows(rows, 3);
    EXPECT_FALSE(none.mark.IsValid());
}

// A transform of 400 × 200 pixels over the area 0..100, 0..50 m on a recording device.
void PrepareView(CViewInfo& view, CRecordingDevice& dc) {
    // The mapping mode is set to MM_HIMETRIC only to turn the pixel corners into logical units. It
    // is then set back to MM_TEXT so the test can check that drawing restores it.
    view.m_rcClient = CRect(0, 0, 400, 200);
    dc.CDrawDevice::SetMapMode(MM_HIMETRIC);
    CPoint corners[2] = {CPoint(0, 0), CPoint(400, 200)};
    dc.DPtoLP(corners, 2);
    view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    view.SetRange(0, 0, 100, 50);
    view.SetStandardRect();
    view.SetGridRect();
    view.m_pDC = &dc;
    dc.CDrawDevice::SetMapMode(MM_TEXT);
}

TEST_F(ManageStageTest, RubberBandsInNotXorAndTheMarkInCopyMode) {
    CRecordingDevice dc;
    PrepareView(doc.view, dc);
    FakeStage* pass = Open(MouseStage::ArcPassline, "pass");
    FakeStage* shape = Open(MouseStage::EditShape, "shape");
    // Index 1 gives anchors (10, 10) and (30, 10) with the mark at (20, 20); the shape stage has
    // anchors at (70, 5) and (80, 5) and no mark.
    pass->band = BandFromRows({CDPoint(10, 10), CDPoint(20, 20), CDPoint(30, 10)}, 1);
    shape->band.previous = CDPoint(70, 5);
    shape->band.next = CDPoint(80, 5);

    m.DrawMouseMove(CDPoint(25, 25));
    // The pass line's anchors win over the editor's.
    const std::vector<CRect> segments = dc.Segments();
    ASSERT_EQ(segments.size(), 2u);
    const CPoint from = doc.view.RPtoLP(25, 25);
    EXPECT_EQ(segments[0], CRect(from.x, from.y, doc.view.RPtoLP(10, 10).x, doc.view.RPtoLP(10, 10).y));
    EXPECT_EQ(segments[1], CRect(from.x, from.y, doc.view.RPtoLP(30, 10).x, doc.view.RPtoLP(30, 10).y));
    std::vector<std::string> order;
    for (const CDrawCall& c : dc.calls)
        if (c.name != "MoveTo") order.push_back(c.name);
    EXPECT_EQ(order, (std::vector<std::string>{"SetMapMode", "SetBkMode", "SelectPen", "SetROP2", "LineTo",
                                               "LineTo", "SelectPen", "SelectBrush", "SetROP2", "Ellipse",
                                               "SelectPen", "SelectBrush", "SetMapMode", "SetBkMode"}));
    // NOT-XOR drawing undoes itself when the same band is drawn again, so the previous band can be
    // erased by redrawing it, while the mark is drawn solid.
    EXPECT_EQ(dc.Calls("SetROP2")[0].args[0], R2_NOTXORPEN);
    EXPECT_EQ(dc.Calls("SetROP2")[1].args[0], R2_COPYPEN);
    EXPECT_EQ(dc.Calls("SelectPen")[0].args,
              (std::vector<int>{PS_SOLID, 1, static_cast<int>(RGB(128, 128, 128))}));
    EXPECT_EQ(dc.Calls("SelectBrush")[0].args,
              (std::vector<int>{BS_SOLID, static_cast<int>(RGB(128, 128, 128))}));
    // Mapping and background come back as they were.
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);

    // The editor alone: its two anchors, no mark; with its mouse input off, nothing.
    m.SetMouseStage(MouseStage::ArcPassline, nullptr);
    dc.Clear();
    // With the pass line gone, the editor's anchors (70, 5) and (80, 5) are used, and it has no
    // mark to draw.
    m.DrawMouseMove(CDPoint(75, 10));
    EXPECT_EQ(dc.Segments().size(), 2u);
    EXPECT_EQ(dc.Count("Ellipse"), 0);
    shape->mouseInput = false;
    dc.Clear();
    m.DrawMouseMove(CDPoint(75, 10));
    EXPECT_EQ(dc.Segments().size(), 0u);

    // An undefined pointer draws the mark only; no line stage open draws nothing at all.
    FakeStage* passNot = Open(MouseStage::ArcPasslineNot, "passnot");
    // Index 0 has no previous anchor; the mark is (10, 10) and the next anchor is (20, 20).
    passNot->band = BandFromRows({CDPoint(10, 10), CDPoint(20, 20)}, 0);
    dc.Clear();
    // A default CDPoint is taken as an undefined pointer: no segment is drawn, but the mark still
    // is.
    m.DrawMouseMove(CDPoint());
    EXPECT_EQ(dc.Segments().size(), 0u);
    EXPECT_EQ(dc.Count("Ellipse"), 1);
    m.SetMouseStage(MouseStage::ArcPasslineNot, nullptr);
    m.SetMouseStage(MouseStage::EditShape, nullptr);
    // The load stage draws no band, so nothing is selected or drawn at all.
    Open(MouseStage::Load, "load");
    dc.Clear();
    m.DrawMouseMove(CDPoint(25, 25));
    EXPECT_EQ(dc.Count("SelectPen"), 0);
    EXPECT_EQ(dc.Count("LineTo"), 0);
}

}  // namespace cmanagestagetest
