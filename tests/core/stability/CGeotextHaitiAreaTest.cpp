/*
 * Exercises sheet-placement areas: laying sheets along an area's slope line from a first distance
 * and a pitch, rounding distances and deriving spacings, and rebuilding a sheet's end point from
 * its length. It also covers recomputing a sheet after its distance, x or y is edited, adding and
 * deleting sheets, ordering areas by top height, and comparing, copying, storing and loading areas
 * and lists. The GeotextAreas fixture holds three areas and works on area 1, so calls that name an
 * area index can be shown to touch only that area. Lay sets the top, bottom and slope line before
 * CreateGeotextData reads them, while SetDistances builds sheets by hand and runs CalcTateKankaku
 * on its own.
 */
#include "core/stability/CGeotextHaitiArea.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/Archive.h"
#include "tests/core/model/ModelTestHelpers.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cgeotexthaitiareatest {

// Short alias for the undefined marker used in the expected values.
const double U = UNDEF_VALUE;

// Area 1 of a list of three, on a slope line from the top end (0, 10) down to (10, 0).
class GeotextAreas : public ::testing::Test {
protected:
    // Three empty areas with line kind 0; index 1 is filled by most tests, and indices 0 and 2
    // serve as neighbours that must remain untouched.
    void SetUp() override { m_list.ResetSize(3, 0); }
    CGeotextHaitiArea& Area(int i = 1) { return *m_list.GetAt(i); }
    // The default line falls from (0, 10) to (10, 0), so a point at height y lies at x = 10 − y.
    void Lay(int direction, double first, double pitch, int count,
             CDPoly line = MakePoly({{0, 10}, {10, 0}})) {
        CGeotextHaitiArea& a = Area();
        a.m_TopPoint = line.GetStartPoint();
        a.m_BottomPoint = line.GetEndPoint();
        a.m_SlopeLine = std::move(line);
        a.m_nDirection = direction;
        a.m_dFirst = first;
        a.m_dPitch = pitch;
        a.m_nCount = count;
        // CreateGeotextData runs over the whole list, rebuilding area 1's sheets from the fields
        // just set.
        m_list.CreateGeotextData();
    }
    // Uses a pointer to member to read one double from every sheet of area 1, in list order.
    std::vector<double> Field(double CGeotext::*member) {
        std::vector<double> out;
        for (int i = 0; i < Area().m_Geotexts.GetSize(); ++i)
            out.push_back(Area().m_Geotexts.GetAt(i)->*member);
        return out;
    }
    std::vector<double> StartY() {
        std::vector<double> out;
        for (int i = 0; i < Area().m_Geotexts.GetSize(); ++i)
            out.push_back(Area().m_Geotexts.GetAt(i)->m_StartPoint.y);
        return out;
    }
    // Sheets with these distances, in list order, measured in the given direction.
    void SetDistances(int direction, std::initializer_list<double> distances) {
        CGeotextHaitiArea& a = Area();
        a.m_nDirection = direction;
        // Clearing first means the distances come only from the list given here.
        a.ClearGeotextData();
        for (double d : distances) {
            auto* s = new CGeotext;
            s->m_nArea = 1;
            s->m_nDirection = direction;
            s->m_dDistance = d;
            a.m_Geotexts.Add(s);
        }
        a.CalcTateKankaku();
    }

    CGeotextHaitiAreaArray m_list;
};

void ExpectValues(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        if (expected[i] == U)
            EXPECT_EQ(got[i], U) << i;
        else
            EXPECT_NEAR(got[i], expected[i], 1e-12) << i;
    }
}

TEST_F(GeotextAreas, LayingSheets) {
    struct Case {
        const char* what;
        int direction;
        double first, pitch;
        int count;
        std::vector<double> levels, distances, spacings;
        double firstAfter;
    };
    // Direction 1 measures distance up from the bottom end and direction 0 down from the top end.
    // Sheet k sits at first + k × pitch, and sheets outside 0 to the slope's height are dropped.
    // Each spacing is the gap to the next sheet toward the reference end, so the sheet nearest
    // that end has none. For example first −1.5 with four sheets gives −1.5, −0.5, 0.5, 1.5; only
    // the last two are kept, and m_dFirst becomes 0.5. A count of −1 or an undefined first lays
    // nothing.
    const Case cases[] = {
        {"from the bottom", 1, 0.5, 1.0, 3, {2.5, 1.5, 0.5}, {2.5, 1.5, 0.5}, {1.0, 1.0, U}, 0.5},
        {"from the top", 0, 0.5, 1.0, 3, {9.5, 8.5, 7.5}, {0.5, 1.5, 2.5}, {U, 1.0, 1.0}, 0.5},
        {"negative distances skipped", 1, -1.5, 1.0, 4, {1.5, 0.5}, {1.5, 0.5}, {1.0, U}, 0.5},
        {"beyond the slope's height", 0, 8.5, 1.0, 4, {1.5, 0.5}, {8.5, 9.5}, {U, 1.0}, 8.5},
        {"ends of the slope included",
         1,
         0.0,
         2.5,
         5,
         {10, 7.5, 5, 2.5, 0},
         {10, 7.5, 5, 2.5, 0},
         {2.5, 2.5, 2.5, 2.5, U},
         0.0},
        {"no sheets", 1, 0.5, 1.0, -1, {}, {}, {}, 0.5},
        {"no first distance", 1, U, 1.0, 3, {}, {}, {}, U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay(c.direction, c.first, c.pitch, c.count);
        ExpectValues(StartY(), c.levels);
        ExpectValues(Field(&CGeotext::m_dDistance), c.distances);
        ExpectValues(Field(&CGeotext::m_dSpacing), c.spacings);
        EXPECT_EQ(Area().m_dFirst, c.firstAfter);
        for (int i = 0; i < Area().m_Geotexts.GetSize(); ++i) {
            const CGeotext& s = *Area().m_Geotexts.GetAt(i);
            // Each start point lies on the slope with flag 0 and carries the area index and
            // direction, but has no end point or length yet.
            EXPECT_DOUBLE_EQ(s.m_StartPoint.x, 10.0 - s.m_StartPoint.y);  // on the slope
            EXPECT_EQ(s.m_StartPoint.flag, 0);
            EXPECT_EQ(s.m_nArea, 1);
            EXPECT_EQ(s.m_nDirection, c.direction);
            EXPECT_FALSE(s.m_EndPoint.IsValid());
            EXPECT_EQ(s.m_dLength, U);
        }
    }
    // An area without a slope line keeps its sheets; the other areas have none to lay.
    Lay(1, 0.5, 1.0, 3);
    // A one-point slope line cannot be laid along, so area 1's three existing sheets stay.
    Area().m_SlopeLine = MakePoly({{0, 10}});
    Area().m_nCount = 1;
    m_list.CreateGeotextData();
    EXPECT_EQ(Area().m_Geotexts.GetSize(), 3);
    EXPECT_EQ(Area(0).m_Geotexts.GetSize(), 0);
}

TEST_F(GeotextAreas, SpacingRounding) {
    struct Case {
        const char* what;
        int direction;
        std::initializer_list<double> distances;
        std::vector<double> rounded, spacings;
        double first;
    };
    // CalcTateKankaku rounds each distance half up to 0.01, so 1.236 → 1.24, 0.125 → 0.13 and
    // 2.999 → 3.0. Each spacing is the sheet's distance minus that of its neighbour toward the
    // reference end, which is the list's end from the bottom and its start from the top. m_dFirst,
    // preset to −7, becomes the first defined distance counted from that end, such as 2.0 when the
    // last distance from the bottom is undefined. An undefined distance spoils the spacings on
    // both of its sides.
    const Case cases[] = {
        {"from the bottom",
         1,
         {1.236, 1.234, 0.125, 0.0},
         {1.24, 1.23, 0.13, 0.0},
         {1.24 - 1.23, 1.23 - 0.13, 0.13, U},
         0.0},
        {"from the top", 0, {1.234, 1.236, 2.999}, {1.23, 1.24, 3.0}, {U, 1.24 - 1.23, 3.0 - 1.24}, 1.23},
        {"an undefined distance", 0, {3.0, U, 1.0}, {3.0, U, 1.0}, {U, U, U}, 3.0},
        {"undefined at the reference end", 1, {3.0, 2.0, U}, {3.0, 2.0, U}, {1.0, U, U}, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Area().m_dFirst = -7.0;
        SetDistances(c.direction, c.distances);
        ExpectValues(Field(&CGeotext::m_dDistance), c.rounded);
        ExpectValues(Field(&CGeotext::m_dSpacing), c.spacings);
        EXPECT_NEAR(Area().m_dFirst, c.first, 1e-12);
    }
    // Another direction changes nothing.
    SetDistances(1, {1.234});
    // Direction 2 is neither top nor bottom, so the distance is not rounded.
    Area().m_nDirection = 2;
    Area().m_Geotexts.GetAt(0)->m_dDistance = 1.234;
    Area().CalcTateKankaku();
    EXPECT_EQ(Area().m_Geotexts.GetAt(0)->m_dDistance, 1.234);
    // No sheets: the first distance stays.
    Area().m_nDirection = 1;
    // With no sheets, m_dFirst keeps the value it had.
    Area().ClearGeotextData();
    Area().m_dFirst = 0.7;
    Area().CalcTateKankaku();
    EXPECT_EQ(Area().m_dFirst, 0.7);
}

TEST_F(GeotextAreas, EndPoints) {
    struct Case {
        const char* what;
        CDPoly line;
        double length;
        CDPoint end;
    };
    // A sheet starting at (5, 5) ends its length away along the horizontal. A line from (10, 10)
    // to (0, 0) sends it to +x at 8.0, while one falling to the right sends it to −x at 2.0. Level
    // and missing lines also give +x. An undefined length leaves the end at the default point's
    // coordinates.
    const Case cases[] = {
        {"rising to the right", MakePoly({{10, 10}, {0, 0}}), 3.0, CDPoint(8.0, 5.0)},
        {"falling to the right", MakePoly({{0, 10}, {10, 0}}), 3.0, CDPoint(2.0, 5.0)},
        {"level", MakePoly({{0, 5}, {10, 5}}), 3.0, CDPoint(8.0, 5.0)},
        {"no slope line", CDPoly(), 3.0, CDPoint(8.0, 5.0)},
        {"no length", MakePoly({{10, 10}, {0, 0}}), U, CDPoint()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Area().m_SlopeLine = c.line;
        // Inserts at position 0 of area 1 and returns the new sheet.
        CGeotext* s = m_list.AddGeotext(1, 0);
        s->m_StartPoint = CDPoint(5.0, 5.0);
        s->m_dLength = c.length;
        s->m_EndPoint = CDPoint(99, 99);
        m_list.RemakeGeotextBuild(1, s);
        EXPECT_EQ(s->m_EndPoint.x, c.end.x);
        EXPECT_EQ(s->m_EndPoint.y, c.end.y);
        // Only a sheet of the named area is rebuilt.
        s->m_EndPoint = CDPoint(99, 99);
        m_list.RemakeGeotextBuild(0, s);
        EXPECT_EQ(s->m_EndPoint.x, 99.0);
        // Deleting the sheet leaves area 1 empty for the next case.
        m_list.DeleteGeotext(1, s);
    }
}

TEST_F(GeotextAreas, EditedSheets) {
    struct Case {
        const char* what;
        int direction;
        CDPoly line;
        int field;
        double value;  // the distance, x or y entered
        double distance, x, y;
    };
    const CDPoly straight = MakePoly({{0, 10}, {10, 0}});
    const CDPoly bent = MakePoly({{0, 10}, {4, 6}, {10, 3}});
    // Field 4 means the distance was entered: it is rounded to 0.01, but the start point uses the
    // unrounded value, so 3.456 from the bottom gives y 3.456, x 10 − 3.456 = 6.544 and a distance
    // of 3.46. Fields 6 and 7 mean x or y was entered: the other coordinate is read off the slope,
    // and the distance is the height from the reference end. For example x 7 on the bent line
    // falls on the segment (4, 6)–(10, 3) at y 4.5, which is 5.5 below the top and 1.5 above the
    // bottom. A value off the slope, or beyond its height, clears the distance, the spacing and
    // both points.
    const Case cases[] = {
        {"distance from the bottom", 1, straight, 4, 3.456, 3.46, 6.544, 3.456},
        {"distance from the top", 0, straight, 4, 3.456, 3.46, 3.456, 6.544},
        {"distance beyond the slope", 1, straight, 4, 10.5, U, U, U},
        {"x, from the top", 0, straight, 6, 4.0, 4.0, 4.0, 6.0},
        {"x, from the bottom", 1, straight, 6, 4.0, 6.0, 4.0, 6.0},
        {"y, from the top", 0, straight, 7, 2.5, 7.5, 7.5, 2.5},
        {"x on a bent slope, from the top", 0, bent, 6, 7.0, 5.5, 7.0, 4.5},
        {"x on a bent slope, from the bottom", 1, bent, 6, 7.0, 1.5, 7.0, 4.5},
        {"x off the slope", 0, straight, 6, 11.0, U, U, U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Area().m_SlopeLine = c.line;
        Area().m_nDirection = c.direction;
        Area().ClearGeotextData();
        CGeotext* s = m_list.AddGeotext(1, 0);
        s->m_dLength = 2.0;
        if (c.field == 4) s->m_dDistance = c.value;
        if (c.field == 6) s->m_StartPoint.x = c.value;
        if (c.field == 7) s->m_StartPoint.y = c.value;
        m_list.RemakeGeotextHaiti(1, s, c.field);
        if (c.distance == U) {
            EXPECT_EQ(s->m_dDistance, U);
            EXPECT_EQ(s->m_dSpacing, U);
            EXPECT_FALSE(s->m_StartPoint.IsValid());
            EXPECT_FALSE(s->m_EndPoint.IsValid());
            continue;
        }
        EXPECT_NEAR(s->m_dDistance, c.distance, 1e-12);
        EXPECT_NEAR(s->m_StartPoint.x, c.x, 1e-12);
        EXPECT_NEAR(s->m_StartPoint.y, c.y, 1e-12);
        // The end point follows: these slopes fall to the right, so the sheet runs to −x.
        EXPECT_NEAR(s->m_EndPoint.x, c.x - 2.0, 1e-12);
    }
    // Any other field only rebuilds the end point; a sheet of another area is left alone.
    Area().m_SlopeLine = straight;
    CGeotext* s = Area().m_Geotexts.GetAt(0);
    s->m_StartPoint = CDPoint(3.0, 7.0);
    s->m_dDistance = 1.111;
    // Field 5 only rebuilds the end: starting from (3, 7) with length 2 on this falling line, the
    // end is x 1.0.
    m_list.RemakeGeotextHaiti(1, s, 5);
    EXPECT_EQ(s->m_dDistance, 1.111);
    EXPECT_EQ(s->m_EndPoint.x, 1.0);
    m_list.RemakeGeotextHaiti(2, s, 4);
    EXPECT_EQ(s->m_dDistance, 1.111);
}

TEST_F(GeotextAreas, AddingAndDeletingSheets) {
    // Lay gives area 1 sheets at distances 2.5, 1.5 and 0.5. Adding at position 0, and then at 4
    // (one past the end), raises m_nCount each time and copies the area's index and direction into
    // the new sheet.
    Lay(1, 0.5, 1.0, 3);
    CGeotext* top = m_list.AddGeotext(1, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(Area().m_nCount, 4);
    EXPECT_EQ(Area().m_Geotexts.GetAt(0), top);
    EXPECT_EQ(top->m_nArea, 1);
    EXPECT_EQ(top->m_nDirection, 1);
    CGeotext* last = m_list.AddGeotext(1, 4);
    EXPECT_EQ(Area().m_Geotexts.GetAt(4), last);
    EXPECT_EQ(Area().m_nCount, 5);
    // The spacings follow: sheet 3 (distance 0.5) is no longer the last one.
    EXPECT_EQ(Area().m_Geotexts.GetAt(3)->m_dSpacing, U);  // the new last sheet has no distance

    m_list.DeleteGeotext(1, last);  // the last position counts
    EXPECT_EQ(Area().m_nCount, 4);
    // After the deletion the sheet at 0.5 is last again with no spacing, and the one above it gets
    // 1.5 − 0.5 = 1.0 back.
    EXPECT_EQ(Area().m_Geotexts.GetAt(3)->m_dSpacing, U);
    EXPECT_NEAR(Area().m_Geotexts.GetAt(2)->m_dSpacing, 1.0, 1e-12);
    m_list.DeleteGeotext(0, top);  // not a sheet of area 0
    EXPECT_EQ(Area().m_nCount, 4);
    m_list.DeleteGeotext(1, nullptr);
    EXPECT_EQ(Area().m_nCount, 4);
    // Area indices outside 0 to 2 give null.
    EXPECT_EQ(m_list.AddGeotext(3, 0), nullptr);
    EXPECT_EQ(m_list.AddGeotext(-1, 0), nullptr);
}

TEST(CGeotextHaitiAreaArray, ReportOrder) {
    struct Case {
        std::vector<double> tops;
        std::vector<int> descending, ascending;
    };
    // GetArrayYorder sorts areas by top y, highest first or lowest first, and does not keep ties
    // in index order: tops 5, 5, 9 descending give 2, 1, 0. An undefined top comes last when
    // descending and first when ascending.
    const Case cases[] = {
        {{5, 9, 5, 12, 7}, {3, 1, 4, 0, 2}, {0, 2, 4, 1, 3}},
        {{5, 5, 9}, {2, 1, 0}, {0, 1, 2}},  // ties end where the exchanges leave them
        {{5, 5, 1}, {0, 1, 2}, {2, 1, 0}},
        {{U, 3, 3}, {1, 2, 0}, {0, 1, 2}},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        CGeotextHaitiAreaArray list;
        list.ResetSize(static_cast<int>(c.tops.size()), 0);
        for (int i = 0; i < list.GetSize(); ++i) {
            list.GetAt(i)->m_TopPoint.y = c.tops[static_cast<size_t>(i)];
            list.GetAt(i)->m_TopPoint.x = 0.0;
            for (int k = 0; k < 2; ++k) {
                CGeotext* s = list.AddGeotext(i, k);
                // Gives every sheet a distinct distance, 10 × area + position.
                s->m_dDistance = 10 * i + k;
            }
        }
        for (bool descending : {true, false}) {
            std::vector<CGeotextHaitiArea*> order;
            list.GetArrayYorder(&order, descending);
            const std::vector<int>& expected = descending ? c.descending : c.ascending;
            ASSERT_EQ(order.size(), expected.size());
            for (size_t k = 0; k < order.size(); ++k)
                EXPECT_EQ(order[k], list.GetAt(expected[k])) << k;
        }
        // All sheets: highest area first, each area's sheets in their order, not owned.
        CGeotextArray all;
        // The entry already in the list is gone afterwards, since the result holds exactly two
        // sheets per area.
        all.Add(new CGeotext);
        ASSERT_EQ(list.GetFullAreaGeotext(&all), 2 * static_cast<int>(c.tops.size()));
        EXPECT_FALSE(all.IsOwning());
        for (size_t k = 0; k < c.descending.size(); ++k) {
            EXPECT_EQ(all.GetAt(static_cast<int>(2 * k)), list.GetAt(c.descending[k])->m_Geotexts.GetAt(0));
            EXPECT_EQ(all.GetAt(static_cast<int>(2 * k + 1)),
                      list.GetAt(c.descending[k])->m_Geotexts.GetAt(1));
        }
    }
}

TEST(CGeotextHaitiArea, FieldsValidityAndCopies) {
    CGeotextHaitiArea a;
    // A fresh area has line kind 0, direction 1, count −1, and is empty and invalid.
    EXPECT_EQ(a.m_nLineKind, 0);
    EXPECT_EQ(a.m_nDirection, 1);
    EXPECT_EQ(a.m_nCount, -1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_FALSE(a.IsValid());
    a.m_TopPoint = CDPoint(0, 10);
    a.m_BottomPoint = CDPoint(10, 0);
    a.m_nCount = 0;
    a.m_dFirst = 0.0;
    a.m_dPitch = 1.0;
    a.m_dSlopeLength = 14.1;
    // IsValid needs defined top and bottom points, a count other than −1, defined first and pitch
    // values, and a slope length that is defined and nonzero. Each breaker undoes one of these and
    // must make the area both invalid and unequal to the original.
    EXPECT_TRUE(a.IsValid());
    struct Breaker {
        const char* what;
        void (*apply)(CGeotextHaitiArea&);
    };
    const Breaker breakers[] = {
        {"top", [](CGeotextHaitiArea& b) { b.m_TopPoint.y = U; }},
        {"bottom", [](CGeotextHaitiArea& b) { b.m_BottomPoint = CDPoint(); }},
        {"count", [](CGeotextHaitiArea& b) { b.m_nCount = -1; }},
        {"first", [](CGeotextHaitiArea& b) { b.m_dFirst = U; }},
        {"pitch", [](CGeotextHaitiArea& b) { b.m_dPitch = U; }},
        {"length zero", [](CGeotextHaitiArea& b) { b.m_dSlopeLength = 0.0; }},
        {"length undefined", [](CGeotextHaitiArea& b) { b.m_dSlopeLength = U; }},
    };
    for (const Breaker& b : breakers) {
        CGeotextHaitiArea broken;
        // CopySub1 copies the plain fields but not the sheets or the slope line, so each broken
        // copy differs only in the field its breaker changes.
        broken.CopySub1(&a);
        b.apply(broken);
        EXPECT_FALSE(broken.IsValid()) << b.what;
        EXPECT_FALSE(broken.IsSame(&a)) << b.what;
    }

    a.m_SlopeLine = MakePoly({{0, 10}, {10, 0}});
    a.m_Geotexts.Add(new CGeotext);
    a.m_Geotexts.GetAt(0)->m_StartPoint = CDPoint(1, 9);
    CGeotextHaitiArea deep;
    // Copy duplicates the sheets into new objects and copies the slope line.
    deep.Copy(&a);
    EXPECT_TRUE(deep.IsSame(&a));
    // IsSameHaiti also compares the sheets, so shifting one start point by 1e-3 breaks it while
    // IsSame still holds.
    EXPECT_TRUE(deep.IsSameHaiti(&a));
    EXPECT_TRUE(deep.m_SlopeLine.IsSame(a.m_SlopeLine));
    EXPECT_NE(deep.m_Geotexts.GetAt(0), a.m_Geotexts.GetAt(0));
    CGeotextHaitiArea fields;
    fields.CopySub1(&a);
    EXPECT_EQ(fields.m_Geotexts.GetSize(), 0);
    EXPECT_TRUE(fields.IsSame(&a));  // sheets and slope line are not compared
    EXPECT_FALSE(fields.IsSameHaiti(&a));
    deep.m_Geotexts.GetAt(0)->m_StartPoint.x += 1e-3;
    EXPECT_FALSE(deep.IsSameHaiti(&a));
    EXPECT_TRUE(deep.IsSame(&a));
    deep.m_TopPoint.x += 5e-6;  // within the point tolerance
    EXPECT_TRUE(deep.IsSame(&a));

    // Init keeps the slope line; the sheets go.
    deep.Init();
    EXPECT_EQ(deep.m_SlopeLine.GetSize(), 2);
    EXPECT_EQ(deep.m_Geotexts.GetSize(), 0);
    EXPECT_EQ(deep.m_nCount, -1);
    EXPECT_FALSE(deep.m_TopPoint.IsValid());
}

TEST(CGeotextHaitiAreaArray, StoreLoadAndDamage) {
    CGeotextHaitiAreaArray list;
    // The second argument is the line kind given to the new areas.
    list.ResetSize(3, 1);
    EXPECT_EQ(list.GetAt(2)->m_nLineKind, 1);
    CGeotextHaitiArea& a = *list.GetAt(1);
    a.m_TopPoint = CDPoint(0, 10);
    a.m_BottomPoint = CDPoint(10, 0);
    a.m_SlopeLine = MakePoly({{0, 10}, {10, 0}});
    a.m_nDirection = 0;
    a.m_dFirst = 0.5;
    a.m_dPitch = 1.0;
    a.m_nCount = 2;
    a.m_dSlopeLength = 14.142;
    list.CreateGeotextData();

    // Hand-written layout of area 1.
    CArchive w;
    // The top and bottom points are stored as x, y and a 32-bit flag. They are followed by line
    // kind, direction and count as 32-bit ints, then first, pitch and slope length as doubles, and
    // finally the sheet list and the slope line in their own stored forms.
    w << 0.0 << 10.0 << int32_t(0) << 10.0 << 0.0 << int32_t(0) << int32_t(1) << int32_t(0) << int32_t(2)
      << 0.5 << 1.0 << 14.142;
    a.m_Geotexts.Store(w, 37);
    a.m_SlopeLine.Store(w);
    EXPECT_EQ(StoreRecord(a, 37), w.GetBuffer());

    const std::vector<uint8_t> bytes = StoreRecord(list, 37);
    CGeotextHaitiAreaArray back;
    // Five areas and a three-point slope line in area 1 show that Load resizes the list to three
    // and replaces the line.
    back.ResetSize(5, 0);
    back.GetAt(1)->m_SlopeLine = MakePoly({{1, 1}, {2, 2}, {3, 3}});
    LoadRecord(back, bytes, 37);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_TRUE(back.IsSame(&list));
    EXPECT_TRUE(back.GetAt(1)->IsSameHaiti(&a));
    EXPECT_TRUE(back.GetAt(1)->m_SlopeLine.IsSame(a.m_SlopeLine));  // replaced, not appended to
    EXPECT_TRUE(back.GetAt(1)->m_Geotexts.IsSame(&a.m_Geotexts));

    // Damaged counts and cut records: the archive error, and the list as it was.
    for (int32_t count : {-3, 4, 100000}) {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data(), &count, 4);
        CGeotextHaitiAreaArray kept;
        kept.ResetSize(2, 0);
        CArchive ar(damaged);
        EXPECT_THROW(kept.Load(ar, 37), CArchiveException) << count;
        EXPECT_EQ(kept.GetSize(), 2);
    }
    // Every 29th prefix length must throw and leave the one-area list at its size.
    for (size_t n = 0; n < bytes.size(); n += 29) {
        CGeotextHaitiAreaArray kept;
        kept.ResetSize(1, 0);
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_THROW(kept.Load(ar, 37), CArchiveException) << n;
        EXPECT_EQ(kept.GetSize(), 1);
    }

    // A non-owning copy still receives its own sheet objects.
    CGeotextHaitiAreaArray copy(false);
    copy.Copy(&list);
    EXPECT_TRUE(copy.IsSame(&list));
    EXPECT_NE(copy.GetAt(1)->m_Geotexts.GetAt(0), a.m_Geotexts.GetAt(0));
    // Shrinking the copy to one area makes it differ from the three-area list.
    copy.ResetSize(1, 0);
    EXPECT_EQ(copy.GetSize(), 1);
    EXPECT_FALSE(copy.IsSame(&list));
}

}  // namespace cgeotexthaitiareatest
