// The stability search of a case: every pattern, slope, centre and radius, with progress and stop.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/RunScopes.h"
#include "core/results/SearchThreadPool.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextHaitiArea.h"

namespace {
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// printf's "%.1f", without the C locale and without the sign of a zero, appended.
void AppendFixed1(std::wstring& out, double value) {
    char buffer[400];
    out.append(buffer, WriteFixed(buffer, buffer + sizeof buffer, value, 1));
}

void AppendInt(std::wstring& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Written over the old text in place: the text is made for every circle of a serial run.
void SetDetailText(std::wstring& out, int done, int total, const CDPoint& centre, double radius) {
    out.clear();
    AppendInt(out, done);
    out += L" / ";
    AppendInt(out, total);
    out += L" : (X,Y,R) = (";
    AppendFixed1(out, centre.x);
    out += L", ";
    AppendFixed1(out, centre.y);
    out += L", ";
    AppendFixed1(out, radius);
    out += L") を計算中...";
}

// Every vertex is a point and the curves are sound: the view can draw the line.
bool IsDrawable(const CCompoundLine& line) {
    for (int i = 0; i < line.GetSize(); ++i) {
        const CDPoint point = line.GetPoint(i);
        if (!IsValidValue(point.x) || !IsValidValue(point.y)) return false;
    }
    return line.GetCurves().IsValid();
}

// The safety factor with the reinforcement's resisting and driving terms added.
double ReinforcedFs(double r, double t, double dR, double dT) {
    if (!IsValidValue(r) || !IsValidValue(t) || !IsValidValue(dR) || !IsValidValue(dT)) return UNDEF_VALUE;
    const double resisting = r + dR;
    const double driving = t + dT;
    if ((resisting == 0.0 && driving == 0.0) || std::fabs(driving) < 1e-5 || driving == UNDEF_VALUE)
        return UNDEF_VALUE;
    return std::clamp(resisting / driving, -9999.0, 9999.0);
}

// Threads that evaluate a loop of so many circles: 1 runs them on the calling thread. Only a search
// that allows it runs on several.
int ThreadsFor(long long circles) {
    if (circles < 2 || !GetSlipSearch().IsConcurrent()) return 1;
    return CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount());
}

}  // namespace

bool CPrmResult::IsCalcPatternSide(int p, int side) const {
    const CALCPATTERN* pattern = m_Calc.GetPattern(m_Reference.m_nStandard, p);
    if (pattern == nullptr) return false;
    const bool onSide = side == SET_UPPER ? pattern->m_nUpper != 0 : pattern->m_nLower != 0;
    return onSide && (pattern->m_nNormal != 0 || pattern->m_nQuake != 0);
}

bool CPrmResult::IsDisplayDue() {
    const long long now = NowMs();
    if (now - m_nLastDisplay < GetSearchDisplayInterval()) return false;
    m_nLastDisplay = now;
    return true;
}

const CArcSet* CPrmResult::SearchedSet(int side) const {
    const int standard = m_Reference.m_nStandard;
    // The cover soil lies on the upstream slope.
    const bool calculated = side == SET_LOWER ? m_Calc.IsCalcLower(standard) : m_Calc.IsCalcUpper(standard);
    return calculated ? m_Arc.GetCurrentKindRange(side) : nullptr;
}

void CPrmResult::MakeCircles(int side) {
    // A run on results that nobody cleared must not add its centres to the old ones.
    if (HoldsCircle(side, m_pShowPoint)) ForgetShownCircle();
    m_Mesh[side].Init();
    const CArcSet* circles = SearchedSet(side);
    if (circles == nullptr) return;
    CRepMesh& mesh = m_Mesh[side];
    circles->CreateCenterPoint(&mesh.centrePoints, &mesh.grid);
    for (int i = 0; i < mesh.centrePoints.GetSize(); ++i)
        mesh.AddCenter(*mesh.centrePoints.GetAt(i));
    GetSlipSearch().MakeRadiusData(*this, side, m_Arc.GetAreaSet(side)->m_nChoiceKind);
}

bool CPrmResult::MakeCircles(std::initializer_list<int> sides) {
    // A document may carry a grid the check before the run would refuse: nothing is made of it.
    long long bound = 0;
    for (int side : sides) {
        if (const CArcSet* set = SearchedSet(side)) bound += set->GetCircleCountBound();
    }
    if (bound > ARC_MAX_CIRCLES) {
        for (int side : sides) {
            if (HoldsCircle(side, m_pShowPoint)) ForgetShownCircle();
            m_Mesh[side].Init();
        }
        return false;
    }
    for (int side : sides) {
        MakeCircles(side);
        if (m_pProgress != nullptr && m_pProgress->stop != 0) {
            m_pProgress->detail = L"計算を中止しました。結果出力準備中...";
            m_pProgress->UpdateProgress();
            return false;
        }
    }
    return true;
}

bool CPrmResult::IsMakingStopped() {
    if (m_pProgress == nullptr) return false;
    if (m_pProgress->stop == 0 && IsDisplayDue()) {
        m_pProgress->detail = L"円弧を作成中...";
        m_pProgress->UpdateProgress();
    }
    return m_pProgress->stop != 0;
}

CSearchThreadPool* CPrmResult::LendRunPool(int threads) {
    if (m_pRunPool == nullptr || m_bRunPoolLent || m_pRunPool->GetThreadCount() != threads) return nullptr;
    m_bRunPoolLent = true;
    return m_pRunPool;
}

void CPrmResult::ReturnRunPool(const CSearchThreadPool* pool) {
    if (pool == m_pRunPool) m_bRunPoolLent = false;
}

bool CPrmResult::StartCalc() {
    return GuardedRun(&CPrmResult::RunSearch);
}

bool CPrmResult::GuardedRun(void (CPrmResult::*run)()) {
    // Reached again through the event pump of a running search: the run's circles and snapshot
    // must stay as they are.
    if (m_bRunning) return false;
    m_bClearAfterRun = false;
    m_bClearInternalAfterRun = false;
    {
        FlagScope running(m_bRunning);
        // One set of threads for every stage of the run, kept for the next run.
        const SearchThreadLease threads(CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount()));
        struct PoolLink {
            CSearchThreadPool*& link;
            ~PoolLink() { link = nullptr; }
        } linked{m_pRunPool};
        m_pRunPool = threads.Get();
        m_bRunPoolLent = false;
        (this->*run)();
    }
    // Inputs changed while the search ran: its results no longer belong to them.
    if (m_bClearAfterRun) {
        m_bClearAfterRun = false;
        InitBeforeCalc();
    }
    if (m_bClearInternalAfterRun) {
        m_bClearInternalAfterRun = false;
        ClearInternal();
    }
    return true;
}

long long CPrmResult::CountCircles(int set) const {
    long long count = 0;
    const CRepCenterArray& centres = m_Mesh[set].centres;
    for (int c = 0; c < centres.GetSize(); ++c)
        count += centres.GetAt(c)->GetSize();
    return count;
}

long long CPrmResult::CountCircles(const std::vector<CircleGroup>& groups) const {
    long long count = 0;
    for (const CircleGroup& group : groups)
        count += CountCircles(group.set);
    return count;
}

void CPrmResult::RunSearch() {
    m_bStopped = false;
    m_nCalcSide = -1;  // no side is being calculated before the first begins
    m_bSlopesRun = true;
    m_nLastDisplay = 0;
    IQuorHost& host = GetQuorHost();

    if (!MakeCircles({SET_UPPER, SET_LOWER})) {
        m_bStopped = true;
    } else {
        FlagScope calculating(m_bCalculating);
        host.RedrawNow();
        CalcAntei();
    }
    for (int side : {SET_UPPER, SET_LOWER})
        m_Mesh[side].InitSelect();
    // The list of each pattern and set reads every circle of the set, and writes only its own
    // list and least circles: the lists are made side by side, then the contours, on one set of
    // threads.
    const int n = GetPatternCount();
    const int threads = CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount());
    const PoolLoan loan(*this, n > 0 ? threads : 1);
    CSearchThreadPool* const pool = loan.Get();
    const int lists = n * SET_COUNT;
    const auto show = [&](int item) { ResultShowSub(item % SET_COUNT, item / SET_COUNT); };
    if (pool != nullptr) {
        pool->Run(
            lists, [&](int, int item, int) { show(item); }, [](int) { return true; }, [](int, int) {});
    } else {
        for (int item = 0; item < lists; ++item)
            show(item);
    }
    SelectMinimum(SET_UPPER);
    SelectMinimum(SET_LOWER);
    CreateAllContour(pool);
    host.SetStatusText(std::wstring());
}

struct CPrmResult::CircleEval {
    // What the laying of the sheets against the slip line leaves in a sheet.
    struct SheetState {
        int evaluated = 0;
        int status = 0;
        CDPoint cross;
        double theta = UNDEF_VALUE;
        double phiCross = UNDEF_VALUE;
        tagRESULTGEOTEXT result[CRepPoint::STATE_COUNT];
    };
    double values[CRepPoint::KIND_COUNT][CRepPoint::STATE_COUNT];
    bool calculated = false;                 // some state was calculated
    bool laid[CRepPoint::STATE_COUNT] = {};  // the sheets were laid against the line in the state
    // The sheets and their totals after the circle, when they were laid.
    std::vector<SheetState> sheets;
    tagRESULTGEOTEXT totals[CRepPoint::STATE_COUNT];
};

struct CPrmResult::SearchThreads {
    CSearchThreadPool& pool;
    std::vector<CircleEval> slots;
    // The circles of a run with the group of each.
    struct Item {
        CRepPoint* circle;
        int group;
    };
    std::vector<Item> items;
    // Each thread lays sheets of its own; the snapshot's take what the circles leave, in order.
    std::vector<std::unique_ptr<CPrmGeotext>> geotexts;
    std::vector<std::vector<CGeotext*>> sheets;  // per thread
    std::vector<CGeotext*> snapshotSheets;
    std::vector<std::unique_ptr<ISlipLineDriver>> drivers;  // per thread

    SearchThreads(CSearchThreadPool& threads, CPrmGeotext& snapshot) : pool(threads) {
        slots.resize(static_cast<size_t>(pool.GetSlotCount()));
        drivers.resize(static_cast<size_t>(pool.GetThreadCount()));
        snapshotSheets = SheetsOf(snapshot);
        if (!snapshot.IsCalc()) return;
        for (int t = 0; t < pool.GetThreadCount(); ++t) {
            geotexts.push_back(std::make_unique<CPrmGeotext>());
            geotexts.back()->Copy(&snapshot);
            sheets.push_back(SheetsOf(*geotexts.back()));
        }
        for (CircleEval& eval : slots)
            eval.sheets.resize(snapshotSheets.size());
    }
    static std::vector<CGeotext*> SheetsOf(CPrmGeotext& geotext) {
        CGeotextArray list(false);
        geotext.m_Areas.GetFullAreaGeotext(&list);
        std::vector<CGeotext*> out;
        for (int i = 0; i < list.GetSize(); ++i)
            out.push_back(list.GetAt(i));
        return out;
    }
};

void CPrmResult::CalcAntei() {
    // Built before any circle is calculated; every circle of the run only reads them.
    const SliceSectionScope sections(*this);
    SetPointSlide(nullptr, nullptr);
    IQuorHost& host = GetQuorHost();
    const int standard = m_Reference.m_nStandard;
    const int n = GetPatternCount();

    // Every pattern and side in one run of the threads; the view is given each pattern in turn.
    int shown = -1;
    const auto showUpTo = [&](int p) {
        while (shown < p)
            host.SelectDrawPattern(++shown);
    };
    std::vector<CircleGroup> groups;
    for (int p = 0; p < n; ++p) {
        for (int side : {SET_UPPER, SET_LOWER}) {
            if (!IsCalcPatternSide(p, side)) continue;
            groups.push_back({side, side, p, [this, &showUpTo, standard, p, side] {
                                  showUpTo(p);
                                  m_nCalcSide = side;
                                  if (m_pProgress != nullptr)
                                      m_pProgress->title =
                                          GetWaterCaseName(standard, p) + L" - " + CPrmArc::GetSideName(side);
                              }});
        }
    }
    const long long total = CountCircles(groups);
    BeginCalcProgress(total);

    // One pool for the whole run rather than one per pattern and side.
    const PoolLoan loan(*this, ThreadsFor(total));
    std::unique_ptr<SearchThreads> threads;
    if (loan.Get() != nullptr) threads = std::make_unique<SearchThreads>(*loan.Get(), m_Geotext);
    struct ThreadsLink {
        SearchThreads*& link;
        ~ThreadsLink() { link = nullptr; }
    } linked{m_pThreads};
    m_pThreads = threads.get();

    if (!CalcCircleGroups(groups)) {
        m_bStopped = true;
        return;
    }
    showUpTo(n - 1);
    EndCalcProgress();
}

void CPrmResult::BeginCalcProgress(long long total) {
    if (m_pProgress == nullptr) return;
    m_pProgress->total = static_cast<int>(std::min<long long>(total, INT_MAX));
    m_pProgress->done = 0;
}

void CPrmResult::EndCalcProgress() {
    SetPointSlide(nullptr, nullptr);
    m_pendingText.due = false;
    if (m_pProgress != nullptr) {
        m_pProgress->title.clear();
        m_pProgress->detail = L"結果出力準備中...";
        m_pProgress->UpdateProgress();
    }
}

void CPrmResult::MakePendingText() {
    if (!m_pendingText.due || m_pProgress == nullptr) return;
    const PendingText& text = m_pendingText;
    SetDetailText(m_pProgress->detail, text.done, text.total, text.centre, text.radius);
    m_pendingText.due = false;
}

void CPrmResult::ShowProgress() {
    if (m_pProgress == nullptr) return;
    MakePendingText();
    m_pProgress->UpdateProgress();
}

bool CPrmResult::CalcPatternCircles(int set, int side, int p) {
    return CalcCircleGroups({CircleGroup{set, side, p, [] {}}});
}

bool CPrmResult::CalcCircleGroups(const std::vector<CircleGroup>& groups) {
    IQuorHost& host = GetQuorHost();
    // The text of the circle about to be calculated is made when the window is given it; at once
    // only where the drivers of a search that runs on the calling thread alone may read it.
    const bool textNow = !GetSlipSearch().IsConcurrent();
    const auto begin = [&](const CircleGroup& group) {
        group.begin();
        m_pendingText.due = false;
    };
    // Progress, the stop check and the display of the circle before it is calculated.
    const auto before = [&](CRepPoint* circle, int p, bool makeNow) {
        if (m_pProgress != nullptr) {
            m_pendingText =
                PendingText{true, m_pProgress->done, m_pProgress->total, circle->centre, circle->radius[p]};
            if (makeNow) MakePendingText();
            ++m_pProgress->done;
            if (m_pProgress->stop != 0) {
                m_pendingText.due = false;
                SetPointSlide(nullptr, nullptr);
                m_pProgress->title.clear();
                m_pProgress->detail = L"計算を中止しました。結果出力準備中...";
                m_pProgress->UpdateProgress();
                return false;
            }
        }
        CCompoundLine& line = circle->slipLines[p];
        if (IsDrawable(line)) {
            SetPointSlide(circle, &line);
            if (IsDisplayDue()) {
                host.RedrawNow();
                ShowProgress();
            }
        }
        return true;
    };
    const auto forEachCircle = [this](const CircleGroup& group, auto&& f) {
        CRepCenterArray& centres = m_Mesh[group.set].centres;
        for (int c = 0; c < centres.GetSize(); ++c) {
            CRepPointArray& centre = *centres.GetAt(c);
            for (int i = 0; i < centre.GetSize(); ++i) {
                if (!f(centre.GetAt(i))) return false;
            }
        }
        return true;
    };

    // A loop outside a run's calculation borrows the run's threads, or starts its own.
    const PoolLoan loan(*this, m_pThreads == nullptr ? ThreadsFor(CountCircles(groups)) : 1);
    std::unique_ptr<SearchThreads> own;
    if (loan.Get() != nullptr) own = std::make_unique<SearchThreads>(*loan.Get(), m_Geotext);
    SearchThreads* const pool = m_pThreads != nullptr ? m_pThreads : own.get();
    if (pool == nullptr) {
        std::unique_ptr<ISlipLineDriver> held;
        for (const CircleGroup& group : groups) {
            begin(group);
            const bool whole = forEachCircle(group, [&](CRepPoint* circle) {
                if (!before(circle, group.p, textNow)) return false;
                CalcCircle(group.set, group.side, group.p, circle, held);
                return true;
            });
            if (!whole) return false;
        }
        return true;
    }

    SearchThreads& threads = *pool;
    std::vector<SearchThreads::Item>& items = threads.items;
    items.clear();
    // Where each group's circles start among the items.
    std::vector<size_t> firsts;
    for (size_t g = 0; g < groups.size(); ++g) {
        firsts.push_back(items.size());
        forEachCircle(groups[g], [&](CRepPoint* circle) {
            items.push_back({circle, static_cast<int>(g)});
            return true;
        });
    }
    size_t begun = 0;  // groups begun
    const auto beginUpTo = [&](size_t item) {
        for (; begun < groups.size() && firsts[begun] <= item; ++begun)
            begin(groups[begun]);
    };
    const bool laying = !threads.geotexts.empty();
    const CSearchThreadPool::Evaluate evaluate = [&](int thread, int item, int slot) {
        CircleEval& eval = threads.slots[static_cast<size_t>(slot)];
        CPrmGeotext& sheets = laying ? *threads.geotexts[static_cast<size_t>(thread)] : m_Geotext;
        const SearchThreads::Item& at = items[static_cast<size_t>(item)];
        const CircleGroup& group = groups[static_cast<size_t>(at.group)];
        EvaluateCircle(group.set, group.side, group.p, *at.circle, sheets, eval, false,
                       threads.drivers[static_cast<size_t>(thread)]);
        if (!eval.laid[0] && !eval.laid[1]) return;
        const std::vector<CGeotext*>& laid = threads.sheets[static_cast<size_t>(thread)];
        for (size_t k = 0; k < laid.size(); ++k) {
            const CGeotext& sheet = *laid[k];
            CircleEval::SheetState& state = eval.sheets[k];
            state.evaluated = sheet.m_nEvaluated;
            state.status = sheet.m_nStatus;
            state.cross = sheet.m_CrossPoint;
            state.theta = sheet.m_dTheta;
            state.phiCross = sheet.m_dPhiCross;
            state.result[0] = sheet.m_Result[0];
            state.result[1] = sheet.m_Result[1];
        }
        eval.totals[0] = sheets.m_Result[0];
        eval.totals[1] = sheets.m_Result[1];
    };
    const CSearchThreadPool::Before beforeItem = [&](int item) {
        beginUpTo(static_cast<size_t>(item));
        const SearchThreads::Item& at = items[static_cast<size_t>(item)];
        return before(at.circle, groups[static_cast<size_t>(at.group)].p, false);
    };
    const CSearchThreadPool::Take take = [&](int item, int slot) {
        const CircleEval& eval = threads.slots[static_cast<size_t>(slot)];
        const SearchThreads::Item& at = items[static_cast<size_t>(item)];
        CRepPoint& circle = *at.circle;
        const int p = groups[static_cast<size_t>(at.group)].p;
        for (int k = 0; k < CRepPoint::KIND_COUNT; ++k) {
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s)
                circle.values[k][p][s] = eval.values[k][s];
        }
        // The snapshot's sheets as the circle left them: the crossing of the last laying, the
        // results of each state laid.
        if (eval.laid[0] || eval.laid[1]) {
            for (size_t k = 0; k < threads.snapshotSheets.size(); ++k) {
                CGeotext& sheet = *threads.snapshotSheets[k];
                const CircleEval::SheetState& state = eval.sheets[k];
                sheet.m_nEvaluated = state.evaluated;
                sheet.m_nStatus = state.status;
                sheet.m_CrossPoint = state.cross;
                sheet.m_dTheta = state.theta;
                sheet.m_dPhiCross = state.phiCross;
                for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                    if (eval.laid[s]) sheet.m_Result[s] = state.result[s];
                }
            }
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                if (eval.laid[s]) m_Geotext.m_Result[s] = eval.totals[s];
            }
        }
        if (eval.calculated && m_pProgress != nullptr && IsDisplayDue()) ShowProgress();
    };
    const int taken = threads.pool.Run(static_cast<int>(items.size()), evaluate, beforeItem, take);
    if (taken != static_cast<int>(items.size())) return false;
    // Groups without circles after the last.
    beginUpTo(items.size());
    return true;
}

void CPrmResult::CalcCircle(int set, int side, int p, CRepPoint* circle,
                            std::unique_ptr<ISlipLineDriver>& held) {
    CircleEval eval;
    EvaluateCircle(set, side, p, *circle, m_Geotext, eval, true, held);
    for (int k = 0; k < CRepPoint::KIND_COUNT; ++k) {
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s)
            circle->values[k][p][s] = eval.values[k][s];
    }
}

void CPrmResult::EvaluateCircle(int set, int side, int p, const CRepPoint& circle, CPrmGeotext& sheets,
                                CircleEval& out, bool showProgress, std::unique_ptr<ISlipLineDriver>& held) {
    for (int k = 0; k < CRepPoint::KIND_COUNT; ++k) {
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s)
            out.values[k][s] = circle.values[k][p][s];
    }
    out.calculated = false;
    out.laid[0] = out.laid[1] = false;
    const CALCPATTERN* pattern = m_Calc.GetPattern(m_Reference.m_nStandard, p);
    // The driver only reads the line; the interface hands it over as the circle holds it.
    CCompoundLine* line = const_cast<CCompoundLine*>(&circle.slipLines[p]);
    if (held == nullptr || !held->Rebind(*this, side, circle.centre, line))
        held = GetSlipSearch().CreateDriver(*this, side, circle.centre, line);
    ISlipLineDriver* const driver = held.get();
    if (pattern == nullptr || driver == nullptr) return;
    const bool states[CRepPoint::STATE_COUNT] = {pattern->m_nNormal != 0, pattern->m_nQuake != 0};
    for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
        if (!states[s]) continue;
        const SlipStateResult result = driver->CalcState(p, s);
        if (!result.listMade) continue;  // the values stay undefined
        if (result.calculated) {
            out.calculated = true;
            if (showProgress && m_pProgress != nullptr && IsDisplayDue()) ShowProgress();
        }
        double* v[CRepPoint::KIND_COUNT];
        for (int k = 0; k < CRepPoint::KIND_COUNT; ++k)
            v[k] = &out.values[k][s];
        *v[CRepPoint::VALUE_W] = result.w;
        *v[CRepPoint::VALUE_N] = result.n;
        *v[CRepPoint::VALUE_R] = result.r;
        *v[CRepPoint::VALUE_T] = IsValidValue(result.t)
                                     ? result.t + (IsValidValue(result.tQuake) ? result.tQuake : 0.0)
                                     : UNDEF_VALUE;
        *v[CRepPoint::VALUE_FS] = result.fs;
        // The cover-soil check carries no reinforcement.
        if (!sheets.IsCalc() || set == SET_INTERNAL) continue;

        double addR = UNDEF_VALUE;
        double addT = UNDEF_VALUE;
        out.laid[s] = true;
        const bool acts = driver->CalcGeotext(p, s, sheets, addR, addT);
        const double r = *v[CRepPoint::VALUE_R];
        const double t = *v[CRepPoint::VALUE_T];
        const double fs = *v[CRepPoint::VALUE_FS];
        *v[CRepPoint::VALUE_R_PLAIN] = r;
        *v[CRepPoint::VALUE_T_PLAIN] = t;
        *v[CRepPoint::VALUE_FS_PLAIN] = fs;
        if (!acts) continue;
        *v[CRepPoint::VALUE_R] = IsValidValue(r) && IsValidValue(addR) ? r + addR : UNDEF_VALUE;
        *v[CRepPoint::VALUE_T] = IsValidValue(t) && IsValidValue(addT) ? t + addT : UNDEF_VALUE;
        *v[CRepPoint::VALUE_FS] = ReinforcedFs(r, t, addR, addT);
    }
}
