// Safety-factor contours of a result grid: marching squares over the cells of the centre grid,
// on the least Fs of each centre (its typical circle) for one pattern and state.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>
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
constexpr int MAX_CUTS = 100;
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
}  // namespace

void CRepMesh::CreateContour(int p, int side, const CResultShowKey* key) {
    RemoveContour(p);
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT || key == nullptr) return;
    if (std::fabs(key->contourStep) < 1e-13) return;
    contourKey = key;
    contourSide = side;
    for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
        contours[p][s] = std::make_unique<CRepContourArray>();
        ContourPrimitive(p, s, key->paint, key->contourStep, contours[p][s].get());
    }
}

void CRepMesh::ContourPrimitive(int p, int s, int paint, double step, CRepContourArray* out) const {
    if (out == nullptr) return;
    CheckIndex(p, s);
    WaitCursor wait;
    out->Init();
    // A step that is not positive would never climb to the highest value of a cell.
    if (!(step > 0.0) || !std::isfinite(step)) return;
    struct Cell {
        const CRepPoint* corners[4];
    };
    std::vector<Cell> cells;
    for (int r = 0; r + 1 < grid.ny; ++r) {
        for (int c = 0; c + 1 < grid.nx; ++c) {
            const int ids[4] = {grid.GetID(c, r), grid.GetID(c + 1, r), grid.GetID(c + 1, r + 1),
                                grid.GetID(c, r + 1)};
            Cell cell{};
            bool complete = true;
            for (int i = 0; i < 4 && complete; ++i) {
                if (ids[i] == -1) {
                    complete = false;
                    break;
                }
                cell.corners[i] = centres.GetAt(ids[i])->typical[p][s];
                complete = cell.corners[i] != nullptr;
            }
            if (complete) cells.push_back(cell);
        }
    }
    // The cells are independent: they are cut on the search's threads and gathered in order.
    std::vector<CRepContourArray> pieces(cells.size());
    std::vector<std::exception_ptr> errors(cells.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < cells.size(); i = next++) {
            try {
                ContourGridPrim(p, s, paint, step, cells[i].corners, &pieces[i]);
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    constexpr size_t kCellsPerThread = 16;
    const size_t threads =
        std::min<size_t>(static_cast<size_t>(CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount())),
                         cells.size() / kCellsPerThread);
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (errors[i]) std::rethrow_exception(errors[i]);
        for (int k = 0; k < pieces[i].GetSize(); ++k)
            out->AddCopy(*pieces[i].GetAt(k));
    }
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
    // A corner at the level counts as below it, so each crossing is found once.
    CDPoint cross[4];
    int n = 0;
    for (int j = 0; j < 4; ++j) {
        const int k = (j + 1) % 4;
        const double a = v[j];
        const double b = v[k];
        if (!(std::min(a, b) <= level && level < std::max(a, b))) continue;
        const double t = (level - a) / (b - a);
        cross[n++] = CDPoint(at[j].x + (at[k].x - at[j].x) * t, at[j].y + (at[k].y - at[j].y) * t);
    }
    auto piece = [level](const CDPoint& from, const CDPoint& to) {
        auto contour = std::make_unique<CRepContour>();
        contour->AddNew(from.x, from.y, 0);
        contour->AddNew(to.x, to.y, 0);
        contour->level = level;
        return contour;
    };
    if (n == 2) {
        pieces[0] = piece(cross[0], cross[1]);
        return 1;
    }
    if (n != 4) return 0;
    // The two meshes pair the crossings of a saddle cell differently.
    if (contourSide != 0) {
        pieces[0] = piece(cross[0], cross[1]);
        pieces[1] = piece(cross[2], cross[3]);
    } else {
        pieces[0] = piece(cross[0], cross[3]);
        pieces[1] = piece(cross[1], cross[2]);
    }
    return 2;
}

void CRepMesh::ContourGridPrimPaint(int p, int s, double step, const CRepPoint* const corners[4],
                                    CRepContourArray* out) const {
    double v[4];
    double lo = 0.0;
    double hi = 0.0;
    if (!(step > 0.0) || !CornerValues(p, s, corners, v, lo, hi)) return;

    CDPoly outline;
    std::vector<ValuePoint> valuePoints;
    for (int i = 0; i < 4; ++i) {
        outline.AddNew(corners[i]->centre.x, corners[i]->centre.y, 0);
        valuePoints.push_back({corners[i]->centre, v[i]});
    }
    outline.AddNew(corners[0]->centre.x, corners[0]->centre.y, 0);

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
    CDPolyArray cuts;
    for (; lines; k += 1.0) {
        const double level = first + k * step;
        if (!(level < hi) || level > rangeHi || k + 1.0 == k) break;
        if (level < rangeLo) continue;
        std::unique_ptr<CRepContour> pieces[2];
        const int n = ContourGridPrimOne(p, s, level, corners, pieces);
        for (int i = 0; i < n; ++i) {
            CDPoly* cut = cuts.AddNew();
            cut->Copy(pieces[i].get(), true);
            cut->closed = 0;
            valuePoints.push_back({pieces[i]->GetPoint(0), level});
            valuePoints.push_back({pieces[i]->GetPoint(1), level});
        }
        // Past the limit the cell stays unpainted whatever the remaining levels give.
        if (cuts.GetSize() >= MAX_CUTS) return;
    }

    CDPolyArray frame;
    frame.AddNew(&outline);
    CDPolyArray bands;
    frame.MakePolygonArrayByEdge(&cuts, &bands, 0.0);
    for (int b = 0; b < bands.GetSize(); ++b) {
        const CDPoly* polygon = bands.GetAt(b);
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
        if (IsValidValue(least) && contourKey != nullptr) {
            // The band takes the colour of the least value on its border, down to its interval.
            const double bandLevel = contourKey->RoundForContour(least);
            band->colour = contourKey->GetColor(bandLevel);
            band->level = bandLevel;
        }
        out->Add(std::move(band));
    }
}
