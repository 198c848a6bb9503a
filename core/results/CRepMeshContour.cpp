// Safety-factor contours of a result grid: marching squares over the cells of the centre grid,
// on the least Fs of each centre (its typical circle) for one pattern and state.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/geometry/CDPolyArray.h"
#include "core/results/CRepMesh.h"
#include "core/results/CResultShowKey.h"
#include "core/results/SearchThreadPool.h"
#include "core/results/SlipSearch.h"
#include "platform/IndexError.h"

namespace {
constexpr COLORREF WHITE = RGB(255, 255, 255);
// Lines of one cell reach at most this many steps above its least value.
constexpr double LINE_LEVELS = 1000.0;
// A cell cut this often is left unpainted.
constexpr size_t MAX_CUTS = 100;
constexpr double MATCH_TOLERANCE = 1e-4;

class WaitCursor {
public:
    WaitCursor() { GetQuorHost().BeginWaitCursor(); }
    ~WaitCursor() { GetQuorHost().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void CheckIndex(int p, int s) {
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT || s < 0 || s >= CRepPoint::STATE_COUNT)
        throw CIndexError("pattern or state out of range");
}

// The corner values; false when one is undefined.
bool CornerValues(int p, int s, const CRepPoint* const corners[4], double v[4], double& lo, double& hi) {
    for (int i = 0; i < 4; ++i) {
        v[i] = corners[i]->values[CRepPoint::VALUE_FS][p][s];
        if (!IsValidValue(v[i]) || std::isnan(v[i])) return false;
    }
    lo = *std::min_element(v, v + 4);
    hi = *std::max_element(v, v + 4);
    return true;
}

// The first level above the cell's least value: truncated towards zero, one step up when the
// value is not negative.
double FirstLevel(double lo, double step) {
    const double first = std::trunc(lo / step) * step;
    return lo >= 0.0 ? first + step : first;
}

struct ValuePoint {
    CDPoint point;
    double value;
};

// One level's crossing of a cell: a piece from the crossing on edge fromEdge to that on toEdge.
struct CellCut {
    CDPoint from;
    CDPoint to;
    int fromEdge;
    int toEdge;
    double level;
};

// Marching squares at one level over the corners at with values v: 0, 1 or 2 cuts. A corner at
// the level counts as below it, so each crossing is found once; the two meshes pair the
// crossings of a saddle cell differently.
int LevelCuts(const CDPoint at[4], const double v[4], double level, int side, CellCut cuts[2]) {
    CDPoint cross[4];
    int edge[4];
    int n = 0;
    for (int j = 0; j < 4; ++j) {
        const int k = (j + 1) % 4;
        const double a = v[j];
        const double b = v[k];
        if (!(std::min(a, b) <= level && level < std::max(a, b))) continue;
        const double t = (level - a) / (b - a);
        edge[n] = j;
        cross[n++] = CDPoint(at[j].x + (at[k].x - at[j].x) * t, at[j].y + (at[k].y - at[j].y) * t);
    }
    const auto pair = [&](int a, int b) { return CellCut{cross[a], cross[b], edge[a], edge[b], level}; };
    if (n == 2) {
        cuts[0] = pair(0, 1);
        return 1;
    }
    if (n != 4) return 0;
    if (side != 0) {
        cuts[0] = pair(0, 1);
        cuts[1] = pair(2, 3);
    } else {
        cuts[0] = pair(0, 3);
        cuts[1] = pair(1, 2);
    }
    return 2;
}

// The band's colour and level: those of the least value on its border, down to its interval.
void ColourBand(CRepContour& band, double least, const CResultShowKey* key) {
    if (!IsValidValue(least) || key == nullptr) return;
    const double bandLevel = key->RoundForContour(least);
    band.colour = key->GetColor(bandLevel);
    band.level = bandLevel;
}

// The bands of any cell by the general face builder: the outline cut by the pieces, each band
// coloured by the least value found at its vertices.
void GeneralCellBands(const CDPoint at[4], const double v[4], const std::vector<CellCut>& cuts,
                      const CResultShowKey* key, std::vector<std::unique_ptr<CRepContour>>& bands) {
    CDPoly outline;
    std::vector<ValuePoint> valuePoints;
    for (int i = 0; i < 4; ++i) {
        outline.AddNew(at[i].x, at[i].y, 0);
        valuePoints.push_back({at[i], v[i]});
    }
    outline.AddNew(at[0].x, at[0].y, 0);
    CDPolyArray pieces;
    for (const CellCut& cut : cuts) {
        CDPoly* piece = pieces.AddNew();
        piece->AddNew(cut.from.x, cut.from.y, 0);
        piece->AddNew(cut.to.x, cut.to.y, 0);
        valuePoints.push_back({cut.from, cut.level});
        valuePoints.push_back({cut.to, cut.level});
    }
    CDPolyArray frame;
    frame.AddNew(&outline);
    CDPolyArray faces;
    frame.MakePolygonArrayByEdge(&pieces, &faces, 0.0);
    for (int b = 0; b < faces.GetSize(); ++b) {
        const CDPoly* polygon = faces.GetAt(b);
        if (polygon == nullptr) continue;
        auto band = std::make_unique<CRepContour>();
        band->CDPoly::Copy(polygon, true);
        double least = UNDEF_VALUE;
        for (int i = 0; i < polygon->GetSize(); ++i) {
            const CDPoint vertex = polygon->GetPoint(i);
            for (const ValuePoint& known : valuePoints) {
                if (std::fabs(known.point.x - vertex.x) <= MATCH_TOLERANCE &&
                    std::fabs(known.point.y - vertex.y) <= MATCH_TOLERANCE) {
                    if (!IsValidValue(least) || known.value < least) least = known.value;
                    break;
                }
            }
        }
        ColourBand(*band, least, key);
        bands.push_back(std::move(band));
    }
}

// ---- bands of a plain cell, without the general face builder ----
// A plain cell is an upright rectangle, counter-clockwise from its lower left corner, whose
// crossings, corners and cuts all lie CLEAR apart. There the face builder has nothing to join,
// snap or tie: every cut meets the outline at a crossing of its own, the crossing takes the
// outline's coordinates, and each face starts at the first outline piece it holds. The bands
// below follow those steps and give its polygons point for point; any other cell goes to the
// face builder itself.
constexpr double CLEAR = 5e-4;     // five times the face builder's widest joining distance
constexpr double LONG_CUT = 2e-3;  // twice the length below which it takes a piece for a closed ring

double CellOrient(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// q lies CLEAR off the segment ab.
bool ClearOf(const CDPoint& q, const CDPoint& a, const CDPoint& b) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double len2 = vx * vx + vy * vy;
    const double t = len2 > 0.0 ? std::clamp(((q.x - a.x) * vx + (q.y - a.y) * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(q.x - (a.x + t * vx), q.y - (a.y + t * vy)) >= CLEAR;
}

bool IsPlainRectangle(const CDPoint at[4]) {
    return at[0].y == at[1].y && at[1].x == at[2].x && at[2].y == at[3].y && at[3].x == at[0].x &&
           at[1].x - at[0].x >= CLEAR && at[3].y - at[0].y >= CLEAR;
}

// Every cut clear of the corners, of the edges it does not end on and of every other cut; no
// two cuts found crossing by the face builder's own test.
bool AreCutsClear(const CDPoint at[4], const std::vector<CellCut>& cuts) {
    for (size_t i = 0; i < cuts.size(); ++i) {
        const CellCut& u = cuts[i];
        if (!(std::hypot(u.to.x - u.from.x, u.to.y - u.from.y) >= LONG_CUT)) return false;
        for (int c = 0; c < 4; ++c) {
            if (!ClearOf(at[c], u.from, u.to)) return false;
            const CDPoint& a = at[c];
            const CDPoint& b = at[(c + 1) % 4];
            if ((c != u.fromEdge && !ClearOf(u.from, a, b)) || (c != u.toEdge && !ClearOf(u.to, a, b)))
                return false;
        }
        for (size_t j = 0; j < i; ++j) {
            const CellCut& w = cuts[j];
            if (!ClearOf(w.from, u.from, u.to) || !ClearOf(w.to, u.from, u.to) ||
                !ClearOf(u.from, w.from, w.to) || !ClearOf(u.to, w.from, w.to))
                return false;
            const double o1 = CellOrient(w.from, w.to, u.from);
            const double o2 = CellOrient(w.from, w.to, u.to);
            const double o3 = CellOrient(u.from, u.to, w.from);
            const double o4 = CellOrient(u.from, u.to, w.to);
            if ((o1 > 0.0) != (o2 > 0.0) && (o3 > 0.0) != (o4 > 0.0)) return false;
            CDPoint c;
            if (CrossLL(1e-6, &w.from, &w.to, &u.from, &u.to, c) == 3) return false;
        }
    }
    return true;
}

// The outline with the crossings inserted as the face builder inserts them, cut by cut, each
// into the piece of its edge that holds it.
struct OutlineNode {
    CDPoint point;
    double value;  // the corner's Fs or the cut's level
    int partner;   // the node at the other end of the cut; -1 at a corner
    int flag;      // 1 at a joint
};

bool MakeOutline(const CDPoint at[4], const double v[4], const std::vector<CellCut>& cuts,
                 std::vector<OutlineNode>& nodes) {
    struct Crossing {
        double along;
        CDPoint point;
        int cut;
    };
    std::vector<Crossing> edges[4];
    for (size_t i = 0; i < cuts.size(); ++i) {
        const CellCut& cut = cuts[i];
        for (int end = 0; end < 2; ++end) {
            const int e = end == 0 ? cut.fromEdge : cut.toEdge;
            const CDPoint& p = end == 0 ? cut.from : cut.to;
            // Position along the edge, counter-clockwise.
            const double along = e == 0 ? p.x : e == 1 ? p.y : e == 2 ? -p.x : -p.y;
            std::vector<Crossing>& list = edges[e];
            size_t pos = 0;
            while (pos < list.size() && list[pos].along < along)
                ++pos;
            const CDPoint& prev = pos == 0 ? at[e] : list[pos - 1].point;
            const CDPoint& next = pos == list.size() ? at[(e + 1) % 4] : list[pos].point;
            CDPoint c;
            if (CrossLL(1e-6, &prev, &next, &cut.from, &cut.to, c) != 3) return false;
            if (c == prev || c == next || !(c == p)) return false;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos),
                        Crossing{along, CDPoint(c.x, c.y), int(i)});
        }
    }
    nodes.clear();
    std::vector<int> ends(cuts.size() * 2, -1);
    for (int e = 0; e < 4; ++e) {
        nodes.push_back({at[e], v[e], -1, e == 0 ? 1 : 0});
        for (const Crossing& c : edges[e]) {
            const size_t k = static_cast<size_t>(c.cut) * 2;
            ends[ends[k] < 0 ? k : k + 1] = static_cast<int>(nodes.size());
            nodes.push_back({c.point, cuts[static_cast<size_t>(c.cut)].level, -1, 1});
        }
    }
    nodes.push_back({at[0], v[0], -1, 1});
    for (size_t k = 0; k < ends.size(); k += 2) {
        nodes[static_cast<size_t>(ends[k])].partner = ends[k + 1];
        nodes[static_cast<size_t>(ends[k + 1])].partner = ends[k];
    }
    return true;
}

// The bands of a plain cell in the face builder's order; false for any other cell.
bool PlainCellBands(const CDPoint at[4], const double v[4], const std::vector<CellCut>& cuts,
                    const CResultShowKey* key, std::vector<std::unique_ptr<CRepContour>>& bands) {
    if (!IsPlainRectangle(at)) return false;
    if (cuts.empty()) {
        // Without cuts the face builder hands back the outline as it came.
        auto band = std::make_unique<CRepContour>();
        double least = UNDEF_VALUE;
        for (int i = 0; i < 5; ++i) {
            band->AddNew(at[i % 4].x, at[i % 4].y, 0);
            if (!IsValidValue(least) || v[i % 4] < least) least = v[i % 4];
        }
        ColourBand(*band, least, key);
        bands.push_back(std::move(band));
        return true;
    }
    if (!AreCutsClear(at, cuts)) return false;
    std::vector<OutlineNode> nodes;
    if (!MakeOutline(at, v, cuts, nodes)) return false;

    // Pieces run between joints; each face is traced from the first piece it holds, along the
    // outline and across the cut at each crossing.
    const int last = static_cast<int>(nodes.size()) - 1;
    std::vector<char> used(nodes.size(), 0);  // by the piece starting at the node
    for (int start = 0; start < last; ++start) {
        if (nodes[static_cast<size_t>(start)].flag == 0 || used[static_cast<size_t>(start)]) continue;
        auto band = std::make_unique<CRepContour>();
        double least = UNDEF_VALUE;
        const auto add = [&](int i) {
            const OutlineNode& node = nodes[static_cast<size_t>(i)];
            band->AddNew(node.point.x, node.point.y, node.flag);
            if (!IsValidValue(least) || node.value < least) least = node.value;
        };
        add(start);
        int i = start;
        for (int steps = 0;; ++steps) {
            if (steps > last + 1) return false;
            used[static_cast<size_t>(i)] = 1;
            do
                add(++i);
            while (nodes[static_cast<size_t>(i)].flag == 0);
            if (i == last) {
                if (start == 0) break;
                i = 0;
                continue;
            }
            i = nodes[static_cast<size_t>(i)].partner;
            add(i);
            if (i == start) break;
        }
        band->GetArea();
        ColourBand(*band, least, key);
        bands.push_back(std::move(band));
    }
    return true;
}
}  // namespace

bool CRepMesh::IsContourKey(const CResultShowKey* key) {
    return key != nullptr && !(std::fabs(key->contourStep) < 1e-13);
}

void CRepMesh::CreateContour(int p, int side, const CResultShowKey* key, CSearchThreadPool* pool) {
    ContourCut cuts[CRepPoint::STATE_COUNT];
    ContourCut* made[CRepPoint::STATE_COUNT] = {};
    std::vector<ContourCut*> all;
    if (p >= 0 && p < CRepPoint::PATTERN_COUNT && IsContourKey(key)) {
        for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
            cuts[s] = PrepareContourCut(p, s, side, key);
            made[s] = &cuts[s];
            all.push_back(made[s]);
        }
    }
    CutContours(all, pool);
    CreateContourFrom(p, side, key, made);
}

void CRepMesh::CreateContourFrom(int p, int side, const CResultShowKey* key,
                                 ContourCut* const cuts[CRepPoint::STATE_COUNT]) {
    RemoveContour(p);
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT || !IsContourKey(key)) return;
    contourKey = key;
    contourSide = side;
    for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
        contours[p][s] = std::make_unique<CRepContourArray>();
        if (cuts[s] != nullptr) TakeCut(*cuts[s], contours[p][s].get());
    }
}

void CRepMesh::TakeCut(ContourCut& cut, CRepContourArray* out) {
    // The first error in cell order is raised, with the cells before it taken.
    for (size_t i = 0; i < cut.pieces.size(); ++i) {
        if (cut.errors[i]) std::rethrow_exception(cut.errors[i]);
        out->TakeAll(cut.pieces[i]);
    }
}

CRepMesh::ContourCut CRepMesh::PrepareContourCut(int p, int s, int side, const CResultShowKey* key) {
    CheckIndex(p, s);
    contourKey = key;
    contourSide = side;
    return MakeCut(p, s, key != nullptr ? key->paint : 0, key != nullptr ? key->contourStep : 0.0);
}

CRepMesh::ContourCut CRepMesh::MakeCut(int p, int s, int paint, double step) const {
    ContourCut cut;
    cut.mesh = this;
    cut.p = p;
    cut.s = s;
    cut.paint = paint;
    cut.step = step;
    // A step that is not positive would never climb to the highest value of a cell.
    if (step > 0.0 && std::isfinite(step)) cut.cells = ContourCells(p, s);
    return cut;
}

std::vector<std::array<const CRepPoint*, 4>> CRepMesh::ContourCells(int p, int s) const {
    std::vector<std::array<const CRepPoint*, 4>> cells;
    for (int r = 0; r + 1 < grid.ny; ++r) {
        for (int c = 0; c + 1 < grid.nx; ++c) {
            const int ids[4] = {grid.GetID(c, r), grid.GetID(c + 1, r), grid.GetID(c + 1, r + 1),
                                grid.GetID(c, r + 1)};
            std::array<const CRepPoint*, 4> cell{};
            bool complete = true;
            for (size_t i = 0; i < 4 && complete; ++i) {
                if (ids[i] == -1) {
                    complete = false;
                    break;
                }
                cell[i] = centres.GetAt(ids[i])->typical[p][s];
                complete = cell[i] != nullptr;
            }
            if (complete) cells.push_back(cell);
        }
    }
    return cells;
}

void CRepMesh::CutContours(const std::vector<ContourCut*>& cuts, CSearchThreadPool* pool) {
    WaitCursor wait;
    // The cells are independent: they are cut on the search's threads, a few at a time.
    constexpr size_t kCellsPerItem = 8;
    struct Item {
        ContourCut* cut;
        size_t first;
    };
    std::vector<Item> items;
    for (ContourCut* cut : cuts) {
        cut->pieces = std::vector<CRepContourArray>(cut->cells.size());
        cut->errors.assign(cut->cells.size(), nullptr);
        for (size_t i = 0; i < cut->cells.size(); i += kCellsPerItem)
            items.push_back({cut, i});
    }
    const auto run = [&](int item) {
        const Item& at = items[static_cast<size_t>(item)];
        ContourCut& cut = *at.cut;
        const size_t end = std::min(cut.cells.size(), at.first + kCellsPerItem);
        for (size_t i = at.first; i < end; ++i) {
            try {
                cut.mesh->ContourGridPrim(cut.p, cut.s, cut.paint, cut.step, cut.cells[i].data(),
                                          &cut.pieces[i]);
            } catch (...) {
                cut.errors[i] = std::current_exception();
            }
        }
    };
    const int count = static_cast<int>(items.size());
    std::optional<CSearchThreadPool> own;
    if (pool == nullptr) {
        constexpr int kItemsPerThread = 2;
        const int threads =
            std::min(CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount()), count / kItemsPerThread);
        if (threads > 1) pool = &own.emplace(threads);
    }
    if (pool != nullptr && pool->GetThreadCount() > 1) {
        pool->Run(
            count, [&](int, int item, int) { run(item); }, [](int) { return true; }, [](int, int) {});
    } else {
        for (int item = 0; item < count; ++item)
            run(item);
    }
}

void CRepMesh::ContourPrimitive(int p, int s, int paint, double step, CRepContourArray* out,
                                CSearchThreadPool* pool) const {
    if (out == nullptr) return;
    CheckIndex(p, s);
    out->Init();
    ContourCut cut = MakeCut(p, s, paint, step);
    CutContours({&cut}, pool);
    TakeCut(cut, out);
}

void CRepMesh::ContourGridPrim(int p, int s, int paint, double step, const CRepPoint* const corners[4],
                               CRepContourArray* out) const {
    if (paint == 0) {
        ContourGridPrimLine(p, s, step, corners, out);
        return;
    }
    ContourGridPrimPaint(p, s, step, corners, out);
    for (int i = 0; i < out->GetSize(); ++i)
        out->GetAt(i)->closed = 1;
}

void CRepMesh::ContourGridPrimLine(int p, int s, double step, const CRepPoint* const corners[4],
                                   CRepContourArray* out) const {
    double v[4];
    double lo = 0.0;
    double hi = 0.0;
    if (!(step > 0.0) || !CornerValues(p, s, corners, v, lo, hi)) return;
    const double first = FirstLevel(lo, step);
    hi = std::min(hi, lo + LINE_LEVELS * step);
    for (int k = 0;; ++k) {
        const double level = first + k * step;
        if (!(level < hi)) break;
        std::unique_ptr<CRepContour> pieces[2];
        const int n = ContourGridPrimOne(p, s, level, corners, pieces);
        for (int i = 0; i < n; ++i) {
            pieces[i]->colour = contourKey != nullptr ? contourKey->GetColor(level) : WHITE;
            pieces[i]->level = level;
            out->Add(std::move(pieces[i]));
        }
    }
}

int CRepMesh::ContourGridPrimOne(int p, int s, double level, const CRepPoint* const corners[4],
                                 std::unique_ptr<CRepContour> pieces[2]) const {
    CheckIndex(p, s);
    double v[4];
    CDPoint at[4];
    for (int i = 0; i < 4; ++i) {
        if (corners[i]->slipLines[p].GetSize() == 0) return 0;
        v[i] = corners[i]->values[CRepPoint::VALUE_FS][p][s];
        at[i] = corners[i]->centre;
    }
    CellCut cuts[2];
    const int n = LevelCuts(at, v, level, contourSide, cuts);
    for (int i = 0; i < n; ++i) {
        pieces[i] = std::make_unique<CRepContour>();
        pieces[i]->AddNew(cuts[i].from.x, cuts[i].from.y, 0);
        pieces[i]->AddNew(cuts[i].to.x, cuts[i].to.y, 0);
        pieces[i]->level = level;
    }
    return n;
}

void CRepMesh::ContourGridPrimPaint(int p, int s, double step, const CRepPoint* const corners[4],
                                    CRepContourArray* out) const {
    CheckIndex(p, s);
    double v[4];
    double lo = 0.0;
    double hi = 0.0;
    if (!(step > 0.0) || !CornerValues(p, s, corners, v, lo, hi)) return;
    CDPoint at[4];
    for (int i = 0; i < 4; ++i)
        at[i] = corners[i]->centre;

    const double first = FirstLevel(lo, step);
    hi = std::min(hi, lo + std::max(10000.0, 200.0 * step));
    const CResultShowKey defaults;
    const CResultShowKey* key = contourKey != nullptr ? contourKey : &defaults;
    const double rangeLo = std::min(key->levels[0], key->levels[CResultShowKey::LEVEL_COUNT - 1]);
    const double rangeHi = std::max(key->levels[0], key->levels[CResultShowKey::LEVEL_COUNT - 1]);

    // Levels below the colour range cut nothing: start just below it rather than walk up to it.
    double k = 0.0;
    if (first < rangeLo) k = std::max(0.0, std::floor((rangeLo - first) / step) - 1.0);
    // Without a slip line at some corner no level cuts the cell.
    bool lines = true;
    for (int i = 0; i < 4; ++i)
        lines = lines && corners[i]->slipLines[p].GetSize() > 0;
    std::vector<CellCut> cuts;
    for (; lines; k += 1.0) {
        const double level = first + k * step;
        if (!(level < hi) || level > rangeHi || k + 1.0 == k) break;
        if (level < rangeLo) continue;
        CellCut found[2];
        const int n = LevelCuts(at, v, level, contourSide, found);
        cuts.insert(cuts.end(), found, found + n);
        // Past the limit the cell stays unpainted whatever the remaining levels give.
        if (cuts.size() >= MAX_CUTS) return;
    }

    std::vector<std::unique_ptr<CRepContour>> bands;
    if (!PlainCellBands(at, v, cuts, contourKey, bands)) {
        bands.clear();
        GeneralCellBands(at, v, cuts, contourKey, bands);
    }
    for (auto& band : bands)
        out->Add(std::move(band));
}
