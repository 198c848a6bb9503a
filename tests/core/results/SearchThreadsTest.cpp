// A search on several threads leaves every stored value of every circle, the lists, minima,
// contours, progress texts and the snapshot's geotextile records exactly as on one thread, and
// asks the view to show the same things in the same order, also when it is stopped at a given
// circle.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/case/StageReason.h"
#include "core/results/CProgressInfo.h"
#include "core/results/RunScopes.h"
#include "core/results/SearchThreadPool.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextHaitiArea.h"
#include "platform/Archive.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace searchthreadstest {

// Everything a run leaves that a reader can see, as bytes: doubles by their bit patterns,
// pointers into the mesh as circle positions.
class RunState {
public:
    RunState(const CPrmResult& r, const CProgressInfo& progress) : done(progress.done) {
        Add(progress.done);
        Add(progress.total);
        Add(progress.stop);
        AddText(progress.title);
        AddText(progress.detail);
        Add(r.IsStopped());
        Add(r.m_pShowPoint == nullptr);
        for (int set = 0; set < CPrmResult::SET_COUNT; ++set)
            AddMesh(r.m_Mesh[set]);
        CArchive ar;
        r.m_Geotext.Store(ar, CCase::CURRENT_VERSION);
        Add(ar.GetBuffer().data(), ar.GetBuffer().size());
        CGeotextArray sheets(false);
        r.m_Geotext.m_Areas.GetFullAreaGeotext(&sheets);
        for (int i = 0; i < sheets.GetSize(); ++i) {
            const CGeotext& sheet = *sheets.GetAt(i);
            Add(sheet.m_nStatus);
            Add(sheet.m_nEvaluated);
            Add(&sheet.m_Result, sizeof sheet.m_Result);
            Add(sheet.m_CrossPoint.x);
            Add(sheet.m_CrossPoint.y);
            Add(sheet.m_dTheta);
            Add(sheet.m_dPhiCross);
        }
        Add(&r.m_Geotext.m_Result, sizeof r.m_Geotext.m_Result);
    }
    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    // What the host was asked to show during the run.
    void AddShown(const std::vector<std::wstring>& shown) {
        for (const std::wstring& text : shown)
            AddText(text);
    }
    int done = 0;  // circles started, the stopped one included

private:
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    template <typename T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
    void AddText(const std::wstring& text) {
        Add(text.size());
        Add(text.data(), text.size() * sizeof(wchar_t));
    }
    void AddMesh(const CRepMesh& mesh) {
        std::vector<const CRepPoint*> order;
        Add(mesh.centres.GetSize());
        for (int c = 0; c < mesh.centres.GetSize(); ++c) {
            const CRepPointArray& centre = *mesh.centres.GetAt(c);
            Add(centre.GetSize());
            for (int i = 0; i < centre.GetSize(); ++i) {
                const CRepPoint& circle = *centre.GetAt(i);
                order.push_back(&circle);
                Add(circle.values);
                Add(circle.selected);
                Add(circle.centre.x);
                Add(circle.centre.y);
                Add(circle.centre.flag);
                Add(circle.radius);
                Add(circle.depth);
                for (const CCompoundLine& line : circle.slipLines) {
                    CArchive ar;
                    line.Store(ar, CCase::CURRENT_VERSION);
                    Add(ar.GetBuffer().data(), ar.GetBuffer().size());
                }
            }
        }
        const auto position = [&](const CRepPoint* circle) {
            for (size_t k = 0; k < order.size(); ++k) {
                if (order[k] == circle) return static_cast<int>(k);
            }
            return circle == nullptr ? -1 : -2;
        };
        for (const CRepPointSerial& list : mesh.lists) {
            Add(list.GetSize());
            for (int i = 0; i < list.GetSize(); ++i)
                Add(position(list.GetAt(i)));
        }
        for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                Add(position(mesh.selected[p][s]));
                Add(mesh.selectedFs[p][s]);
                const CRepContourArray* contours = mesh.contours[p][s].get();
                Add(contours == nullptr);
                for (int i = 0; contours != nullptr && i < contours->GetSize(); ++i) {
                    const CRepContour& piece = *contours->GetAt(i);
                    Add(piece.colour);
                    Add(piece.level);
                    Add(piece.GetSize());
                    for (int k = 0; k < piece.GetSize(); ++k) {
                        Add(piece.GetPoint(k).x);
                        Add(piece.GetPoint(k).y);
                    }
                }
            }
        }
    }

    std::vector<unsigned char> m_bytes;
};

// Sets the stop flag at the first window event once the given circle has been started.
struct StoppingHost : IQuorHost {
    CProgressInfo* progress = nullptr;
    int stopAt = -1;
    int stopAtPump = -1;  // or at the window event of this count, also while circles are made
    int pumps = 0;
    // What the view was asked to show, in order: each pattern given it, and each redraw with the
    // title and count of the progress window.
    std::vector<std::wstring> shown;
    void RedrawNow() override {
        shown.push_back(L"redraw " + progress->title + L" " + std::to_wstring(progress->done));
    }
    void PumpWaitingMessages() override {
        ++pumps;
        if (stopAt >= 0 && progress->done >= stopAt) progress->stop = 1;
        if (stopAtPump >= 0 && pumps >= stopAtPump) progress->stop = 1;
    }
    void SelectDrawPattern(int p) override { shown.push_back(L"pattern " + std::to_wstring(p)); }
    void SetStatusText(const std::wstring&) override {}
};

class SearchThreads : public ::testing::Test {
protected:
    void SetUp() override {
        SetSlipSearch(nullptr);
        // Every circle shows itself, so that a stop lands on the same circle at every run.
        SetSearchDisplayInterval(0);
    }
    void TearDown() override {
        SetSearchThreadCount(0);
        SetSearchDisplayInterval(50);
        SetQuorHost(nullptr);
    }
    // Runs the case's search on so many threads, stopped at the circle when one is given.
    static RunState Run(CCase& c, int threads, int stopAt = -1, int stopAtPump = -1) {
        SetSearchThreadCount(threads);
        CProgressInfo progress;
        StoppingHost host;
        host.progress = &progress;
        host.stopAt = stopAt;
        host.stopAtPump = stopAtPump;
        SetQuorHost(&host);
        // A snapshot fresh from the case: nothing of an earlier run is left in it.
        c.m_PrmResult.InitBeforeCalc();
        c.SendDataInputToResult();
        c.m_PrmResult.SetProgressInfo(&progress);
        EXPECT_TRUE(c.m_PrmResult.StartCalc());
        c.m_PrmResult.SetProgressInfo(nullptr);
        SetQuorHost(nullptr);
        RunState state(c.m_PrmResult, progress);
        state.AddShown(host.shown);
        return state;
    }
};

// The simple-model sample of a body type 0 to 3, or for 4 the detailed-model sample (a sheet
// body cannot be built on the simple model), with the sample's loads, the conditions of a random
// standard, water levels and slopes, a random centre grid on each slope, and the sample's
// geotextile sheet laid level into the upstream slope (only the detailed model calculates it).
std::unique_ptr<CCase> RandomSample(int kind, unsigned seed) {
    std::mt19937 random(seed);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    auto c = std::make_unique<CCase>();
    const bool detailed = kind == CPrmDam::TYPE_SHEET;
    if (detailed)
        case_samples::FillDetailed(*c, static_cast<int>(random() % 3));
    else
        case_samples::FillSimple(*c, static_cast<int>(random() % 3), kind);
    const CDPoly& ground = c->GetCurrentCaseDanmen()->m_groundLine;
    const search_reference::BodyFrame f = search_reference::FrameOf(ground);
    const double height = f.crestY - f.upToe.y;
    for (SOILPARAM& z : c->m_PrmSoil.m_Zone)
        search_reference::SetZone(z, 18.0, 19.0, uniform(5.0, 15.0), uniform(20.0, 30.0));
    const int standard = c->m_PrmReference.m_nStandard;
    for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p) {
        CALCPATTERN* pattern = c->m_PrmCalc.GetPattern(standard, p);
        pattern->m_dWaterLevel = f.upToe.y + uniform(0.0, 0.9) * height;
        pattern->m_nAutoLine = 1;
        pattern->m_nUpper = random() % 4 != 0 ? 1 : 0;
        pattern->m_nLower = random() % 4 != 0 ? 1 : 0;
        pattern->m_nNormal = 1;
        pattern->m_nQuake = random() % 2;
        pattern->m_dFsNormal = 1.2;
        pattern->m_dFsQuake = 1.0;
    }
    CGeotext* sheet = c->m_PrmGeotext.m_Areas.GetAt(0)->m_Geotexts.GetAt(0);
    const double y = f.upToe.y + 0.5 * height;
    const double x = ground.GetXmin(y);
    sheet->m_StartPoint = CDPoint(x, y);
    sheet->m_EndPoint = CDPoint(x + 0.8 * height, y);
    sheet->m_dLength = 0.8 * height;
    sheet->m_Element.m_dTA = 30.0;
    sheet->m_Element.m_dTAq = 40.0;
    c->m_PrmGeotext.m_dAlpha1 = 0.8;
    c->m_PrmGeotext.m_dAlpha2 = 0.9;
    c->RecalcParameters(detailed ? StageReason::UM_CMD_GENERAL_POLYGON : StageReason::UM_CMD_SIMPLE_DAM_BODY);
    // The strata of the detailed model carry their own soil constants.
    CSpBlockArray& blocks = c->GetCurrentCaseDanmen()->m_blocks;
    for (int i = 0; detailed && i < blocks.GetSize(); ++i) {
        CStratumProp& prop = blocks.GetAt(i)->m_prop;
        prop.m_gammaT = 18.0;
        prop.m_gammaSat = 19.0;
        prop.m_c = prop.m_cDash = uniform(5.0, 15.0);
        prop.m_phi = prop.m_phiDash = uniform(20.0, 30.0);
        prop.m_kh = 0.15;
    }
    const int n = 2 + static_cast<int>(random() % 2);
    const int radii = 2 + static_cast<int>(random() % 2);
    for (int side = 0; side < 2; ++side) {
        c->m_PrmArc.GetAreaSet(side)->m_nChoiceKind = CArcSet::KIND_RADIUS;
        CArcSet& set = *c->m_PrmArc.GetCurrentKindRange(side);
        if (side == 0)
            search_reference::PlaceCircles(set, f.upToe, f.crestLeft, f.crestY, n, radii);
        else
            search_reference::PlaceCircles(set, f.downToe, f.crestRight, f.crestY, n, radii);
        set.m_dStartX += uniform(-1.0, 1.0);
        set.m_dEndX += uniform(-1.0, 1.0);
    }
    c->m_PrmResult.InitBeforeCalc();
    c->SendDataInputToResult();
    return c;
}

// The circles of the run in the order it calculates them, with the pattern of each.
struct Visit {
    const CRepPoint* circle;
    int p;
};
std::vector<Visit> Visits(const CPrmResult& r) {
    std::vector<Visit> out;
    const int standard = r.m_Reference.m_nStandard;
    for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p) {
        const CALCPATTERN* pattern = r.m_Calc.GetPattern(standard, p);
        for (int side = 0; side < 2; ++side) {
            if ((side == 0 ? pattern->m_nUpper : pattern->m_nLower) == 0) continue;
            if (pattern->m_nNormal == 0 && pattern->m_nQuake == 0) continue;
            const CRepCenterArray& centres = r.m_Mesh[side].centres;
            for (int c = 0; c < centres.GetSize(); ++c) {
                for (int i = 0; i < centres.GetAt(c)->GetSize(); ++i)
                    out.push_back({centres.GetAt(c)->GetAt(i), p});
            }
        }
    }
    return out;
}

bool Untouched(const Visit& v) {
    for (int k = 0; k < CRepPoint::KIND_COUNT; ++k) {
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            if (v.circle->values[k][v.p][s] != UNDEF_VALUE) return false;
        }
    }
    return true;
}

// The slice-method search, noting the threads its drivers are made on; concurrent or not as told.
struct ThreadNotingSearch : ISlipSearch {
    ISlipSearch& base;
    bool concurrent;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    ThreadNotingSearch(ISlipSearch& b, bool c) : base(b), concurrent(c) {}
    void MakeRadiusData(CPrmResult& result, int side, int kind) override {
        base.MakeRadiusData(result, side, kind);
    }
    std::condition_variable arrived;
    bool waited = false;
    std::unique_ptr<ISlipLineDriver> CreateDriver(CPrmResult& result, int side, const CDPoint& centre,
                                                  CCompoundLine* line) override {
        {
            std::unique_lock<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
            arrived.notify_all();
            // The first driver of a concurrent run waits for a second thread to take a circle, so
            // that the count does not hang on how soon the pool's threads are scheduled.
            if (concurrent && !waited) {
                waited = true;
                arrived.wait_for(lock, std::chrono::seconds(20), [this] { return threads.size() > 1; });
            }
        }
        return base.CreateDriver(result, side, centre, line);
    }
    bool IsConcurrent() const override { return concurrent; }
};

TEST_F(SearchThreads, OnlyAConcurrentSearchIsSpreadOverThreads) {
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(3, 3);
    ISlipSearch& driverSearch = GetSlipSearch();
    for (bool concurrent : {false, true}) {
        ThreadNotingSearch search(driverSearch, concurrent);
        SetSlipSearch(&search);
        Run(*c, 4);
        SetSlipSearch(nullptr);
        if (concurrent)
            EXPECT_GT(search.threads.size(), 1u);
        else
            EXPECT_EQ(search.threads, std::set<std::thread::id>{std::this_thread::get_id()});
    }
    // One thread stays on the calling one.
    ThreadNotingSearch single(driverSearch, true);
    SetSlipSearch(&single);
    Run(*c, 1);
    SetSlipSearch(nullptr);
    EXPECT_EQ(single.threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

// The slice-method search, noting at each slope's circle making what the run lends of its threads.
struct LoanNotingSearch : ISlipSearch {
    ISlipSearch& base;
    std::vector<CSearchThreadPool*> lent;  // the run's threads, lent at each call
    std::vector<int> lentCount;            // of so many
    std::vector<bool> lentTwice;           // a second loan at once was refused
    std::vector<bool> otherCountLent;      // threads of another count were lent
    std::vector<bool> ownWhileLent;        // a stage's loan while they were out was other threads
    std::vector<int> ownCount;             // of so many
    explicit LoanNotingSearch(ISlipSearch& b) : base(b) {}
    void MakeRadiusData(CPrmResult& result, int side, int kind) override {
        const int threads = GetSearchThreadCount();
        CSearchThreadPool* pool = result.LendRunPool(threads);
        lent.push_back(pool);
        lentCount.push_back(pool != nullptr ? pool->GetThreadCount() : 0);
        lentTwice.push_back(result.LendRunPool(threads) != nullptr);
        otherCountLent.push_back(result.LendRunPool(threads + 1) != nullptr);
        {
            const PoolLoan inner(result, threads);
            ownWhileLent.push_back(inner.Get() != nullptr && inner.Get() != pool);
            ownCount.push_back(inner.Get() != nullptr ? inner.Get()->GetThreadCount() : 0);
        }
        result.ReturnRunPool(pool);
        base.MakeRadiusData(result, side, kind);
    }
    std::unique_ptr<ISlipLineDriver> CreateDriver(CPrmResult& result, int side, const CDPoint& centre,
                                                  CCompoundLine* line) override {
        return base.CreateDriver(result, side, centre, line);
    }
    bool IsConcurrent() const override { return true; }
};

// A run takes its threads once and lends them to each of its stages in turn; a stage reached while
// they are lent makes its own, and outside a run there are none to lend.
TEST_F(SearchThreads, TheStagesOfARunBorrowItsOneSetOfThreads) {
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(3, 3);
    const RunState alone = Run(*c, 3);
    LoanNotingSearch search(GetSlipSearch());
    SetSlipSearch(&search);
    const RunState borrowing = Run(*c, 3);
    SetSlipSearch(nullptr);
    EXPECT_EQ(borrowing.Bytes(), alone.Bytes());
    ASSERT_EQ(search.lent.size(), 2u);  // both slopes
    ASSERT_NE(search.lent[0], nullptr);
    EXPECT_EQ(search.lent[1], search.lent[0]);
    EXPECT_EQ(search.lentCount[0], 3);
    for (size_t k = 0; k < search.lent.size(); ++k) {
        EXPECT_FALSE(search.lentTwice[k]);
        EXPECT_FALSE(search.otherCountLent[k]);
        EXPECT_TRUE(search.ownWhileLent[k]);
        EXPECT_EQ(search.ownCount[k], 3);
    }
    EXPECT_EQ(c->m_PrmResult.LendRunPool(3), nullptr);

    // On one thread there is nothing to lend.
    LoanNotingSearch single(GetSlipSearch());
    SetSlipSearch(&single);
    Run(*c, 1);
    SetSlipSearch(nullptr);
    ASSERT_EQ(single.lent.size(), 2u);
    EXPECT_EQ(single.lent[0], nullptr);
    EXPECT_EQ(single.ownCount[0], 0);
}

// The threads of a run are kept for the next: runs of other cases on them, one after another and
// again, leave the bytes of each case's run on one thread. The sheet sample lays sheets on each
// thread's own copies.
TEST_F(SearchThreads, KeptThreadsServeTheRunsOfEveryCaseAsNewOnes) {
    std::vector<std::unique_ptr<CCase>> cases;
    cases.push_back(MakeSearchReferenceCase(3, 3));
    cases.push_back(MakeSearchDetailedCase(3, 3));
    cases.push_back(RandomSample(CPrmDam::TYPE_SHEET, 7923u));
    std::vector<RunState> alone;
    for (const auto& c : cases)
        alone.push_back(Run(*c, 1));
    LoanNotingSearch search(GetSlipSearch());
    SetSlipSearch(&search);
    for (int round = 0; round < 2; ++round) {
        for (size_t k = 0; k < cases.size(); ++k)
            EXPECT_EQ(Run(*cases[k], 3).Bytes(), alone[k].Bytes()) << round << " " << k;
    }
    SetSlipSearch(nullptr);
    ASSERT_GE(search.lent.size(), 2 * cases.size());
    ASSERT_NE(search.lent[0], nullptr);
    for (CSearchThreadPool* pool : search.lent)
        EXPECT_EQ(pool, search.lent[0]);
}

TEST_F(SearchThreads, ReferenceCaseGivesTheSameBytesOnEveryThreadCount) {
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(4, 3);
    const RunState one = Run(*c, 1);
    EXPECT_GT(Visits(c->m_PrmResult).size(), 300u);
    for (int threads : {2, 4, 8}) {
        const RunState many = Run(*c, threads);
        ASSERT_EQ(many.Bytes().size(), one.Bytes().size()) << threads;
        EXPECT_EQ(std::memcmp(many.Bytes().data(), one.Bytes().data(), one.Bytes().size()), 0) << threads;
    }
}

TEST_F(SearchThreads, RandomSamplesOfEveryBodyTypeGiveTheSameBytes) {
    int reinforced = 0;
    for (int bodyType = 0; bodyType <= CPrmDam::TYPE_SHEET; ++bodyType) {
        for (unsigned seed : {1u, 2u}) {
            // Two draws of the detailed sample, whose sheet is calculated; one of the others.
            if (seed == 2u && bodyType != CPrmDam::TYPE_SHEET) continue;
            std::unique_ptr<CCase> c = RandomSample(bodyType, seed * 7919u + static_cast<unsigned>(bodyType));
            const RunState one = Run(*c, 1);
            for (const Visit& v : Visits(c->m_PrmResult)) {
                for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                    if (IsValidValue(v.circle->values[CRepPoint::VALUE_FS_PLAIN][v.p][s]) &&
                        v.circle->values[CRepPoint::VALUE_FS][v.p][s] !=
                            v.circle->values[CRepPoint::VALUE_FS_PLAIN][v.p][s])
                        ++reinforced;
                }
            }
            for (int threads : {2, 4, 8}) {
                const RunState many = Run(*c, threads);
                ASSERT_EQ(many.Bytes().size(), one.Bytes().size())
                    << bodyType << " " << seed << " " << threads;
                EXPECT_EQ(std::memcmp(many.Bytes().data(), one.Bytes().data(), one.Bytes().size()), 0)
                    << bodyType << " " << seed << " " << threads;
            }
        }
    }
    // The sheets reinforce some circles, so that their records are compared with something in them.
    EXPECT_GT(reinforced, 0);
}

// The slice-method search with a new driver for every circle: its drivers refuse to be taken over.
struct NewDriverSearch : ISlipSearch {
    struct Fresh : ISlipLineDriver {
        std::unique_ptr<ISlipLineDriver> inner;
        SlipStateResult CalcState(int p, int state) override { return inner->CalcState(p, state); }
        bool CalcGeotext(int p, int state, CPrmGeotext& sheets, double& addResisting,
                         double& addDriving) override {
            return inner->CalcGeotext(p, state, sheets, addResisting, addDriving);
        }
    };
    ISlipSearch& base;
    int made = 0;
    explicit NewDriverSearch(ISlipSearch& b) : base(b) {}
    void MakeRadiusData(CPrmResult& result, int side, int kind) override {
        base.MakeRadiusData(result, side, kind);
    }
    std::unique_ptr<ISlipLineDriver> CreateDriver(CPrmResult& result, int side, const CDPoint& centre,
                                                  CCompoundLine* line) override {
        auto fresh = std::make_unique<Fresh>();
        fresh->inner = base.CreateDriver(result, side, centre, line);
        ++made;
        return fresh->inner ? std::move(fresh) : nullptr;
    }
    bool IsConcurrent() const override { return true; }
};

// A thread's driver is taken over from circle to circle; every circle must get what a driver made
// for it alone gives.
TEST_F(SearchThreads, ADriverTakenOverGivesWhatANewOneGives) {
    ISlipSearch& driverSearch = GetSlipSearch();
    for (int bodyType = 0; bodyType <= CPrmDam::TYPE_SHEET; ++bodyType) {
        std::unique_ptr<CCase> c = RandomSample(bodyType, 104729u + static_cast<unsigned>(bodyType));
        NewDriverSearch fresh(driverSearch);
        SetSlipSearch(&fresh);
        const RunState apart = Run(*c, 1);
        SetSlipSearch(nullptr);
        ASSERT_GT(fresh.made, 0) << bodyType;
        for (int threads : {1, 3}) {
            const RunState taken = Run(*c, threads);
            ASSERT_EQ(taken.Bytes().size(), apart.Bytes().size()) << bodyType << " " << threads;
            EXPECT_EQ(std::memcmp(taken.Bytes().data(), apart.Bytes().data(), apart.Bytes().size()), 0)
                << bodyType << " " << threads;
        }
    }
}

TEST_F(SearchThreads, AStopLeavesTheSameStateOnEveryThreadCount) {
    struct Row {
        int bodyType;
        unsigned seed;
        int stopAt;
    };
    const Row rows[] = {{0, 11u, 1}, {1, 12u, 7}, {2, 13u, 40}, {4, 14u, 23}};
    for (const Row& row : rows) {
        std::unique_ptr<CCase> c = RandomSample(row.bodyType, row.seed);
        const RunState one = Run(*c, 1, row.stopAt);
        const std::vector<Visit> visits = Visits(c->m_PrmResult);
        ASSERT_GT(static_cast<int>(visits.size()), row.stopAt + 1) << row.bodyType;
        // The stop comes with the first window event once the circle is started and is seen at
        // the next circle, which is counted but neither it nor any after it is calculated.
        EXPECT_TRUE(c->m_PrmResult.IsStopped());
        EXPECT_GE(one.done, row.stopAt + 1) << row.bodyType;
        EXPECT_LE(one.done, row.stopAt + 3) << row.bodyType;
        int calculated = 0;
        for (size_t k = 0; k < visits.size(); ++k) {
            if (static_cast<int>(k) >= one.done - 1) {
                EXPECT_TRUE(Untouched(visits[k])) << row.bodyType << " " << k;
            }
            if (!Untouched(visits[k])) ++calculated;
        }
        EXPECT_GT(calculated, 0);
        for (int threads : {2, 4, 8}) {
            const RunState many = Run(*c, threads, row.stopAt);
            ASSERT_EQ(many.Bytes().size(), one.Bytes().size()) << row.bodyType << " " << threads;
            EXPECT_EQ(std::memcmp(many.Bytes().data(), one.Bytes().data(), one.Bytes().size()), 0)
                << row.bodyType << " " << threads;
        }
    }
}

// The circles are made on the threads as well: radius and depth sets, also stopped while the
// circles of the first slope are made, leave the same state on every thread count.
TEST_F(SearchThreads, CircleMakingGivesTheSameBytesOnEveryThreadCount) {
    struct Row {
        int kind;
        int stopAtPump;
    };
    const Row rows[] = {{CArcSet::KIND_RADIUS, -1},
                        {CArcSet::KIND_DEPTH, -1},
                        {CArcSet::KIND_RADIUS, 3},
                        {CArcSet::KIND_DEPTH, 6}};
    for (const Row& row : rows) {
        std::unique_ptr<CCase> c = MakeSearchReferenceCase(4, 3);
        for (int side = 0; side < 2; ++side) {
            const CArcSet& radius = *c->m_PrmArc.GetCurrentKindRange(side);
            const double x0 = radius.m_dStartX, x1 = radius.m_dEndX, dx = radius.m_dPitchX;
            const double y0 = radius.m_dStartY, y1 = radius.m_dEndY, dy = radius.m_dPitchY;
            const double r0 = radius.m_dStartR, r1 = radius.m_dEndR, dr = radius.m_dPitchR;
            CArcPack& area = *c->m_PrmArc.GetAreaSet(side);
            area.m_nChoiceKind = row.kind;
            CArcSet& set = *area.GetChoiceArc();
            set.m_dStartX = x0;
            set.m_dEndX = x1;
            set.m_dPitchX = dx;
            set.m_dStartY = y0;
            set.m_dEndY = y1;
            set.m_dPitchY = dy;
            // A depth set reaches 1 to 5 m below the ground nearest the centre.
            const bool depth = row.kind == CArcSet::KIND_DEPTH;
            set.m_dStartR = depth ? 1.0 : r0;
            set.m_dEndR = depth ? 5.0 : r1;
            set.m_dPitchR = depth ? 2.0 : dr;
        }
        const RunState one = Run(*c, 1, -1, row.stopAtPump);
        EXPECT_EQ(c->m_PrmResult.IsStopped(), row.stopAtPump >= 0) << row.kind;
        if (row.stopAtPump < 0) {
            EXPECT_GT(Visits(c->m_PrmResult).size(), 50u) << row.kind;
        }
        // Blocks that know their inner points: the circles are made on the threads.
        const CSpBlockArray& blocks = c->m_PrmResult.m_Tikei.m_blocks;
        for (int i = 0; i < blocks.GetSize(); ++i)
            EXPECT_TRUE(blocks.GetAt(i)->GetInnerPoint().IsValid()) << i;
        for (int threads : {2, 8}) {
            const RunState many = Run(*c, threads, -1, row.stopAtPump);
            ASSERT_EQ(many.Bytes().size(), one.Bytes().size()) << row.kind << " " << threads;
            EXPECT_EQ(std::memcmp(many.Bytes().data(), one.Bytes().data(), one.Bytes().size()), 0)
                << row.kind << " " << threads;
        }
    }
}

}  // namespace searchthreadstest
