#pragma once
// Plain copies of what the slice cutting looks up over and over on a section: the ground line,
// the soil-block outlines and one pattern's seepage line, each with an index by x so that a
// column at x visits only the segments above or below it, never every vertex of the section.
// Prepared once per pattern for a whole search and then only read, by every slice list of the
// pattern on any thread; a list prepares its own outside a search.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/stability/SegmentSpan.h"
#include "core/stability/SpanIndex.h"

class CDanmenTikei;
class CDPoly;
class CSpBlockArray;

class CSliceSection {
public:
    struct Segment {
        double ax, ay, bx, by;
        int owner;      // block index of a block edge; unused elsewhere
        double lo, hi;  // x range
    };
    struct Box {
        double minX, maxX, minY, maxY;
        bool any;
    };
    struct Point {
        double x, y;
    };
    // A block edge that the vertical line at some x meets: where (y as the ray cast takes it,
    // cross as the crossings list it), or for an edge along the line its height range.
    struct EdgeHit {
        double y, cross;
        double ylo, yhi;
        unsigned owner;
        bool vertical;
        bool onX;       // vertical edge within reach of x
        bool straddle;  // the edge passes from one side of x to the other (an end at x counts left)
    };
    // The edges met at one x, found once for every height looked up on that vertical.
    struct Vertical {
        double x = 0.0;
        std::vector<EdgeHit> hits;
    };
    // A non-vertical block edge at a column's x: its height as the ray cast takes it (y) and as
    // the crossings list it, its block's bit (the bits of the blocks that share it, where theirs
    // are the same heights), and the blocks an edge above a point at y turns inside out (the bits
    // of the edges higher than this one that pass across x).
    struct Level {
        double y, cross;
        uint64_t bit;
        uint64_t oddAbove;
        bool straddle;
    };
    // A vertical block edge within reach of a column's x.
    struct Upright {
        double ylo, yhi;
        uint64_t bit;
    };
    // The edges of one column, highest first, from the slab table.
    struct Column {
        double x = 0.0;
        const Level* levels = nullptr;
        int count = 0;
        uint64_t oddAll = 0;  // the blocks turned by every edge
        const Upright* uprights = nullptr;
        int uprightCount = 0;
        std::vector<Level> own;  // worked out here for a column inside a slab, where those kept are not taken
        size_t stop = 0;         // where the last column was found in the table: the next starts there
        int ground = -1;         // inside a slab, the only ground segment near it; at stop k, -2 - k; else -1
        int seepage = -1;        // inside a slab, the same of the seepage line; else -1
        // Where the last seepage height was found among the line's own x's, or a stop's x lies.
        size_t seepageStop = 0;
        bool inSlab = false;  // worked out inside a slab, not taken at a vertex's x
        // Of the table ownTable (0: none), the levels of each slab's edges in the slab's order, at
        // the table's places, with their bits and, for an edge of one height, that height: of
        // slab k the first held[k] are written.
        uint64_t ownTable = 0;
        std::vector<Level> slabLevels;
        std::vector<int> held;
        // Of the same table, for each slab the place of the first edge that the last column in it
        // left out below its lower bound (the slab's first edge before any): the next starts there.
        std::vector<int> walked;
        // The next column's look-ups start at these stops of the table and of the seepage line,
        // as a column near it left them.
        void StartAt(size_t slab, size_t seepage) {
            stop = slab;
            seepageStop = seepage;
        }
    };
    // Work arrays of BlockAt, one entry per block; each thread that looks up blocks has its own.
    struct Scratch {
        std::vector<int> parity;
        std::vector<char> onEdge;
        Vertical vertical;
        Column column;
    };

    // displayMode: the mode of the stratum display name (2 for the detailed model, else 0).
    void Prepare(const CDanmenTikei& terrain, const CDPoly* seepage, int displayMode);
    // Forgets the slab table: every column is then found by the edge index and a ray cast per
    // band, the plain way that the table's answers are checked against.
    void WithoutSlabTable() {
        m_slabs = false;
        m_slabClear.clear();
    }
    // Forgets that a column may keep the levels of a slab for the next columns in it: each is
    // then worked out afresh, the plain way that the kept levels are checked against.
    void WithoutKeptLevels() { m_keepLevels = false; }

    // ---- ground line and seepage line (as CDPoly::GetY and GetYmax answer them) ----
    double GroundY(double x) const { return ValueAt(m_ground, m_groundIndex, x, false); }
    double GroundYmax(double x) const { return ValueAt(m_ground, m_groundIndex, x, true); }
    // The same for the column c at x: inside a slab that only one ground segment comes near,
    // that segment's height, as ValueAt works it out; at a vertex's x, the height there.
    double GroundYmax(double x, const Column& c) const {
        if (c.ground < 0 || !(c.x == x) || x == UNDEF_VALUE) {
            // At a vertex's x, its height worked out once.
            if (c.ground < -1 && c.x == x) return m_stopGround[static_cast<size_t>(-2 - c.ground)];
            return GroundYmax(x);
        }
        const Segment& s = m_ground[static_cast<size_t>(c.ground)];
        return (x - s.ax) / (s.bx - s.ax) * (s.by - s.ay) + s.ay;
    }
    // The highest height where the ground overhangs, else the first.
    double GroundAt(double x) const { return m_groundOverhang ? GroundYmax(x) : GroundY(x); }
    bool IsGroundOverhang() const { return m_groundOverhang; }
    bool HasSeepage() const { return !m_seepage.empty(); }
    // CDPoly::GetOverlapRangeX of the seepage line given to Prepare (both undefined without one).
    double SeepageOverlapLo() const { return m_seepageOverlapLo; }
    double SeepageOverlapHi() const { return m_seepageOverlapHi; }
    double SeepageY(double x) const { return ValueAt(m_seepage, m_seepageIndex, x, false); }
    // The same for the column c at x, as GroundYmax(x, c); elsewhere from the spans between the
    // line's own vertex x's, the search starting where the last one for c stopped.
    double SeepageY(double x, Column& c) const {
        if (c.seepage < 0 || !(c.x == x) || x == UNDEF_VALUE) {
            // Clear inside the span of the one before: its segment, with no search nor tests.
            const size_t h = c.seepageStop;
            if (h - 1 < m_seepageClear.size()) {
                const SeepageStretch& span = m_seepageClear[h - 1];
                if (x >= span.lo && x <= span.hi) return (x - span.ax) / span.dx * span.dy + span.ay;
            }
            return SeepageSpanY(x, c.seepageStop);
        }
        const Segment& s = m_seepage[static_cast<size_t>(c.seepage)];
        return (x - s.ax) / (s.bx - s.ax) * (s.by - s.ay) + s.ay;
    }
    // Heights where the vertical line at x crosses the seepage line, appended to out.
    void SeepageCrossings(double x, std::vector<double>& out) const {
        Crossings(m_seepage, m_seepageIndex, x, out);
    }

    // ---- soil blocks ----
    int GetBlockCount() const { return static_cast<int>(m_boxes.size()); }
    const std::wstring& GetBlockKey(int i) const { return m_keys[static_cast<size_t>(i)]; }
    // The block's key as CSliceHeight::Intern stores it.
    const std::wstring* GetBlockKeyRef(int i) const { return m_keyRefs[static_cast<size_t>(i)]; }
    // Those of every block, in block order.
    const std::wstring* const* GetBlockKeyRefs() const { return m_keyRefs.data(); }
    const std::wstring& GetBlockName(int i) const { return m_names[static_cast<size_t>(i)]; }
    const std::wstring& GetSoilName(int i) const { return m_soilNames[static_cast<size_t>(i)]; }
    // The first block whose key is the text; -1 when none.
    int FindBlock(const std::wstring& key) const;
    // Heights where the vertical line at x crosses any block outline, appended to out.
    void BlockCrossings(double x, std::vector<double>& out) const { Crossings(m_edges, m_edgeIndex, x, out); }
    // The block that holds the point, in the search order of CSpBlockArray::IsInslide (points on
    // an edge count as inside); -1 when none does or a coordinate is undefined.
    int BlockAt(double x, double y, Scratch& work) const;
    // The block edges at x, for BlockCrossings and BlockAt along that vertical.
    void EdgesAt(double x, Vertical& out) const;
    // BlockCrossings(v.x, out), from the edges found.
    static void BlockCrossings(const Vertical& v, std::vector<double>& out);
    // BlockAt(v.x, y, work), from the edges found.
    int BlockAt(const Vertical& v, double y, Scratch& work) const;
    // The edges at x highest first, as EdgesAt finds them, from the table of slabs between the
    // x's of the outline vertices: at a vertex's x itself, or inside a slab clear of its ends.
    // False where the table cannot answer (just beside a vertex's x, more than 64 blocks): there
    // EdgesAt and BlockAt(Vertical) answer.
    bool ColumnAt(double x, Column& out) const { return ColumnAt(x, out, -HUGE_VAL); }
    // The same where only heights from bottom up are looked up: inside a slab the edges that stay
    // below bottom all across it may be left out, at a vertex's x those below it (the levels above
    // bottom, their order, parity and neighbours are the same).
    bool ColumnAt(double x, Column& out, double bottom) const;
    // The table's crossings are never a negative zero nor a NaN: no edge ends at a negative zero
    // height, and a NaN leaves the table out.
    bool PlainTableCrossings() const { return m_plainCrossings; }
    // The crossings of a column from ColumnAt are its heights, highest first: inside a slab, with
    // every coordinate within 1e6.
    bool SortedCrossings(const Column& c) const { return c.inSlab && m_smallCoordinates; }
    // BlockAt(c.x, y), from the column's edges.
    int BlockAt(const Column& c, double y) const {
        int from = 0;
        return BlockAt(c, y, from);
    }
    // The same for heights looked up from the top down: from is where the last look-up in c
    // stopped (0 at first), each y no higher than the one before. Inline: a column's bands call
    // it once each.
    int BlockAt(const Column& c, double y, int& from) const {
        if (c.x == UNDEF_VALUE || y == UNDEF_VALUE || m_boxes.empty()) return -1;
        return BlockInColumn(c, y, from);
    }
    // The same where c.x and y are defined and the section has blocks.
    inline int BlockInColumn(const Column& c, double y, int& from) const;
    // The same for the bands of a column, each y lower than the one before: a walk from where the
    // last stopped passes each level once in the whole column.
    inline int BandBlock(const Column& c, double y, int& from) const;
    // BandBlock for a column inside a slab, its levels held here rather than read from the column
    // for every band: no upright stands in a slab and, where the table needs no box test, the
    // first bit is the block. Each y lower than the one before, none a NaN; lo is BandBlock's from.
    struct SlabBands {
        const Level* levels = nullptr;
        int count = 0;
        uint64_t oddAll = 0;
        bool fromLast = false;
        int lo = 0;
        int Walk(double y) {
            while (lo < count && levels[lo].y > y)
                ++lo;
            return Block(y);
        }
        // The same where lo is already the first level not above y.
        int Block(double y) const {
            const uint64_t odd = lo < count ? levels[lo].oddAbove : oddAll;
            return FirstBit(odd | SortedLevelsInReach(levels, count, lo, y), fromLast);
        }
        // The same for a y with the levels before at above it and the rest below it, none of
        // them within reach.
        int Below(int at) {
            lo = at;
            return FirstBit(at < count ? levels[at].oddAbove : oddAll, fromLast);
        }
        // The same where at is a level.
        int BelowLevel(int at) {
            lo = at;
            return FirstBit(levels[at].oddAbove, fromLast);
        }
        // The block below every level.
        int BelowAll() const { return FirstBit(oddAll, fromLast); }
        // No level within reach of y, the levels before at above it and the rest not: Block(y)
        // with lo at is then Below(at).
        bool ClearOfLevels(int at, double y) const {
            return !((at > 0 && levels[at - 1].y - y <= kReachTol) ||
                     (at < count && y - levels[at].y <= kReachTol));
        }
    };
    // The bands of c where the shortcut holds (c defined and inside a slab, the section with
    // blocks and its table in the boxes); false elsewhere.
    bool SlabBandsOf(const Column& c, SlabBands& out) const {
        if (!c.inSlab || c.uprightCount != 0 || !m_tableInBoxes || c.x == UNDEF_VALUE || m_boxes.empty())
            return false;
        out = SlabBands{c.levels, c.count, c.oddAll, m_fromLast, 0};
        return true;
    }
    const std::vector<Segment>& GetEdges() const { return m_edges; }
    const std::vector<Segment>& GetGround() const { return m_ground; }
    // Bounds over every block; any is false without blocks.
    const Box& GetRange() const { return m_range; }
    // Where the seepage line crosses the block outlines, each pair of segments tested as
    // SegmentCross tests it (seepage segment first); they depend on the pattern alone.
    const std::vector<Point>& GetSeepageEdgeCrossings() const { return m_seepageEdgeCrossings; }
    // The first ends of the block edges, each point once (equal when x and y have the same bits).
    const std::vector<Point>& GetEdgeVertices() const { return m_edgeVertices; }
    // The x range of every seepage segment, in line order.
    const std::vector<Segment>& GetSeepage() const { return m_seepage; }
    // SegmentSpan::Of each block edge and each seepage segment, in the order of their lists.
    const std::vector<SegmentSpan>& GetEdgeSpans() const { return m_edgeSpans; }
    const std::vector<SegmentSpan>& GetSeepageSpans() const { return m_seepageSpans; }
    // The block edges' spans indexed by x and height, as GetEdgeSpans holds them; null before
    // the section is prepared and for a section of more than SpanIndex::kMostSpans edges.
    const SpanIndex* GetEdgeSpanIndex() const { return m_edgeSpanIndex.get(); }

    // Where the segments a-b and c-d cross, their ends widened by 1e-9; parallel segments never
    // cross.
    static bool SegmentCross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                             double dy, double& x, double& y);

private:
    struct Index {
        double x0 = 0.0, x1 = 0.0, width = 1.0, perWidth = 1.0;
        int count = 0;
        std::vector<int> start;  // count + 1 offsets into items
        std::vector<int> items;  // segment indices, in segment order within a bucket
        std::vector<int> scratch;
        void Build(const std::vector<Segment>& segments);
        // The bucket of x, the same for Build and Find.
        int Bucket(double x) const {
            const double k = (x - x0) * perWidth;
            if (!(k >= 0.0)) return 0;
            if (k >= count) return count - 1;
            return static_cast<int>(k);
        }
        // The bucket's segments for x; [first, last) into items, empty when x lies outside.
        void Find(double x, int& first, int& last) const;
    };
    static void AddLine(const CDPoly& line, bool wrap, int owner, std::vector<Segment>& out);
    void BuildSeepageSpans();
    // SeepageY(x) from the span between the line's vertex x's that holds x, clear of both ends;
    // hint: where to look first, and where x was found.
    double SeepageSpanY(double x, size_t& hint) const;
    void BuildSlabs();
    // Where x lies in the slab table: at stop k, inside the slab before stop k (k = 0 or the
    // stop count: outside every edge), or beside a stop where the table cannot answer.
    // Found by trying the stop hint and the one after it before a search of the table. Inline:
    // most columns lie clear inside the slab of the one before.
    enum class Place { None, Stop, Slab };
    Place Locate(double x, size_t& k, size_t hint) const {
        if (hint - 1 < m_slabClear.size() && x >= m_slabClear[hint - 1].lo && x <= m_slabClear[hint - 1].hi) {
            k = hint;
            return Place::Slab;
        }
        return LocateBeyond(x, k, hint);
    }
    // Locate where x is not clear inside the hint's slab.
    Place LocateBeyond(double x, size_t& k, size_t hint) const;
    // Widest tolerance of any x or y test on an edge.
    static constexpr double kReachTol = 1e-9;
    // The x's from lo to hi, each passing a look-up's tests against the ends of its stretch and no
    // other x passing them: those tests (x - a > gap, b - x > gap) are monotone in x.
    struct Stretch {
        double lo, hi;
    };
    static Stretch ClearOf(double a, double b, double gap);
    // A span of the seepage line where SeepageSpanY takes its segment, and the segment's numbers.
    struct SeepageStretch {
        double lo, hi;
        double ax, ay, dx, dy;
    };
    // The first block in search order among bits whose widened box holds the point.
    int FirstBlock(uint64_t bits, double x, double y) const {
        while (bits != 0) {
            const int i = m_fromLast ? 63 - std::countl_zero(bits) : std::countr_zero(bits);
            const Box& b = m_reach[static_cast<size_t>(i)];
            if (b.any && !(x < b.minX || x > b.maxX || y < b.minY || y > b.maxY)) return i;
            bits &= ~(uint64_t{1} << i);
        }
        return -1;
    }
    // The same for the bits of a look-up in the slab table: where m_tableInBoxes holds, every such
    // bit's block has the point inside its widened box, so the first bit is the answer.
    int FirstTableBlock(uint64_t bits, double x, double y) const {
        if (!m_tableInBoxes) return FirstBlock(bits, x, y);
        return FirstBit(bits, m_fromLast);
    }
    // The first of the bits in search order, -1 none.
    static int FirstBit(uint64_t bits, bool fromLast) {
        if (bits == 0) return -1;
        return fromLast ? 63 - std::countl_zero(bits) : std::countr_zero(bits);
    }
    // The bits of the levels within reach of y, lo the first level not above it.
    static uint64_t LevelsInReach(const Level* levels, int count, int lo, double y) {
        uint64_t bits = 0;
        for (int i = lo - 1; i >= 0 && levels[i].y - y <= kReachTol; --i)
            bits |= levels[i].bit;
        for (int i = lo; i < count && y - levels[i].y <= kReachTol; ++i)
            bits |= levels[i].bit;
        return bits;
    }
    // The same of sorted levels: with neither neighbour of y within reach none is.
    static uint64_t SortedLevelsInReach(const Level* levels, int count, int lo, double y) {
        if ((lo > 0 && levels[lo - 1].y - y <= kReachTol) || (lo < count && y - levels[lo].y <= kReachTol))
            return LevelsInReach(levels, count, lo, y);
        return 0;
    }
    // The bits of the uprights of c within reach of y.
    static uint64_t UprightsInReach(const Column& c, double y) {
        uint64_t bits = 0;
        for (int i = 0; i < c.uprightCount; ++i) {
            const Upright& u = c.uprights[i];
            if (y >= u.ylo - kReachTol && y <= u.yhi + kReachTol) bits |= u.bit;
        }
        return bits;
    }
    double ValueAt(const std::vector<Segment>& segs, const Index& index, double x, bool highest) const;
    void Crossings(const std::vector<Segment>& segs, const Index& index, double x,
                   std::vector<double>& out) const;

    std::vector<Segment> m_ground;
    Index m_groundIndex;
    bool m_groundOverhang = false;
    std::vector<Segment> m_seepage;
    Index m_seepageIndex;
    double m_seepageOverlapLo = UNDEF_VALUE, m_seepageOverlapHi = UNDEF_VALUE;
    // The seepage line's distinct vertex x's, ascending, and for each span between two of them
    // the first segment in line order that spans it and is not along the vertical (-1: none).
    // Empty unless every x is finite and within 1e6.
    std::vector<double> m_seepageStopX;
    std::vector<int> m_seepageSpan;
    // For each span, the x's where its segment is taken (none where it has none).
    std::vector<SeepageStretch> m_seepageClear;
    std::vector<Segment> m_edges;
    Index m_edgeIndex;
    std::vector<Box> m_boxes;
    std::vector<Box> m_reach;  // each box widened by the margin of BlockAt
    Box m_range{0, 0, 0, 0, false};
    std::vector<std::wstring> m_keys;
    std::vector<const std::wstring*> m_keyRefs;
    std::vector<std::wstring> m_names;
    std::vector<std::wstring> m_soilNames;
    std::vector<Point> m_seepageEdgeCrossings;
    std::vector<Point> m_edgeVertices;
    std::vector<SegmentSpan> m_edgeSpans;
    std::vector<SegmentSpan> m_seepageSpans;

    // The slab table: the distinct x's of the outline vertices, ascending; for each the edges
    // within reach of it worked out there (levels, uprights); for each slab between two of them
    // the edges that span it, by height at its middle. Empty with more than 64 blocks.
    bool m_slabs = false;
    // The table's look-ups need no box test: every coordinate within 1e6, so that a height on an
    // edge is a rounding (< 1e-9) from the edge's range, far less than a box's margin of 1e-6; and
    // no edge along the vertical that is not exactly vertical, so that the edges passing across
    // any x are all levels and each block has an even number of them. A block with an odd number
    // above a point then has one at or below it too, and one of them passes across x.
    bool m_tableInBoxes = false;
    bool m_plainCrossings = false;
    // Every edge coordinate within 1e6: a column more than 1e-8 inside a slab lies at least 5e-15
    // of each edge's length from its ends, so t is never clamped and the crossing is the height.
    bool m_smallCoordinates = false;
    // Levels are kept: every coordinate within 1e6, so that no height is a NaN.
    bool m_keepLevels = false;
    bool m_fromLast = false;
    std::vector<double> m_stopX;
    std::vector<int> m_stopStart;  // m_stopX.size() + 1 offsets into m_stopLevels
    std::vector<Level> m_stopLevels;
    // The two levels at a vertex's x may be one with the bits of both: the same height and
    // crossing to the bit, both passing across x or neither, and no block in common.
    static bool SameLevel(const Level& a, const Level& b);
    std::vector<uint64_t> m_stopOddAll;
    std::vector<int> m_stopUprightStart;
    std::vector<Upright> m_stopUprights;
    std::vector<int> m_slabStart;  // m_stopX.size() offsets into m_slabEdges (slab k lies after stop k)
    // For each slab, the x's that Locate finds inside it (clear of both ends); empty without the table.
    std::vector<Stretch> m_slabClear;
    // An edge of a slab as the heights along it are worked out: from (ax, ay) by dx and dy to by.
    // flat: both ends' heights have the same bits and are no negative zero, so that dy is +0 and
    // every height worked out along the edge, and its crossing, is ay itself.
    struct SlabEdge {
        double ax, ay, dx, dy, by;
        uint64_t bit;
        uint64_t oddAbove;  // the bits of the edges before it in the slab
        bool flat;
    };
    std::vector<SlabEdge> m_slabEdges;
    // The two edges have the same height and crossing at every x of a slab, to the bit: both flat
    // at one height, or drawn from the same numbers.
    static bool SameHeights(const SlabEdge& a, const SlabEdge& b);
    // Of each slab (offsets as m_slabStart's), the places in it of the edges that are not flat,
    // and the places p where the edge p + 1 may come out higher than the edge p somewhere in the
    // slab; elsewhere the order is the same at every x of the slab.
    std::vector<int> m_slabSlanted, m_slabSlantedStart;
    std::vector<int> m_slabLoose, m_slabLooseStart;
    // The table's own number, that a column's levels are kept under; unique to each table built.
    uint64_t m_serial = 0;
    // For each slab, the one ground segment that ValueAt takes anywhere inside it, or -1 where
    // another comes within its tolerance or none spans it.
    std::vector<int> m_slabGround;
    std::vector<int> m_slabSeepage;  // the same of the seepage line
    // For each stop, GroundYmax at its x and where SeepageSpanY looks first for it.
    std::vector<double> m_stopGround;
    std::vector<size_t> m_stopSeepageStop;
    // For each slab edge, the highest any of it and the edges after it in its slab come inside
    // the slab, as the heights are worked out (never increasing along a slab).
    std::vector<double> m_slabTop;
    // Held apart, and shared by the copies of the section: a list's own section, mostly unused,
    // stays as small.
    std::shared_ptr<const SpanIndex> m_edgeSpanIndex;
};

int CSliceSection::BlockInColumn(const Column& c, double y, int& from) const {
    // The levels higher than y, as a vertical ray up from the point meets them: those before
    // from are higher than an earlier y not below this one. A NaN is higher than nothing.
    int lo = y == y ? from : 0;
    if (c.count - lo <= 8) {
        while (lo < c.count && c.levels[lo].y > y)
            ++lo;
    } else {
        int hi = c.count;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (c.levels[mid].y > y)
                lo = mid + 1;
            else
                hi = mid;
        }
    }
    if (y == y) from = lo;
    const uint64_t odd = lo < c.count ? c.levels[lo].oddAbove : c.oddAll;
    const uint64_t edge = LevelsInReach(c.levels, c.count, lo, y) | UprightsInReach(c, y);
    return FirstTableBlock(edge | odd, c.x, y);
}

int CSliceSection::BandBlock(const Column& c, double y, int& from) const {
    const Level* const levels = c.levels;
    const int n = c.count;
    int lo = y == y ? from : 0;
    while (lo < n && levels[lo].y > y)
        ++lo;
    if (y == y) from = lo;
    const uint64_t odd = lo < n ? levels[lo].oddAbove : c.oddAll;
    // The levels are sorted, as BlockInColumn's look-up of the same levels would find them.
    return FirstTableBlock(odd | SortedLevelsInReach(levels, n, lo, y) | UprightsInReach(c, y), c.x, y);
}
