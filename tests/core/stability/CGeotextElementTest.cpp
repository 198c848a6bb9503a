/*
 * Checks the material record and its list: defaults and validity, how design strengths follow from
 * the maximum strength, four factors and λ, the stored byte layout across record versions, refusal
 * of cut records, and field-by-field comparison. The list tests cover the built-in catalog,
 * copying, grouping rows by product, pick lists, and replacing or deleting one product's rows.
 * Material sets every input before calling CalcT, so each strength it returns matches those
 * inputs. Products flattens a list to product/grade strings so that row order can be compared
 * whole.
 */
#include "core/stability/CGeotextElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cgeotextelementtest {

// CalcT must run after all six inputs are set, because the strengths it writes are checked against
// them; changing an input afterwards would leave m_dTA and m_dTAq stale.
CGeotextElement Material(double tmax, double f1, double f2, double f3, double f4, double lambda) {
    CGeotextElement e;
    e.m_dTmax = tmax;
    e.m_dF1 = f1;
    e.m_dF2 = f2;
    e.m_dF3 = f3;
    e.m_dF4 = f4;
    e.m_dLambda = lambda;
    e.CalcT();
    return e;
}

// Joins product and grade with a slash, so product A with grade 1 gives A/1, the same notation the
// replacement cases use for their rows.
std::vector<std::wstring> Products(CGeotextElementArray& list) {
    std::vector<std::wstring> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.push_back(list.GetAt(i)->m_strProduct + L"/" + list.GetAt(i)->m_strGrade);
    return out;
}

TEST(CGeotextElement, FreshMaterial) {
    CGeotextElement e;
    EXPECT_TRUE(e.m_strProduct.empty() && e.m_strNote.empty() && e.m_strGrade.empty());
    // Every number except λ starts undefined, and λ starts at 1.0, so a fresh element has no
    // strengths.
    for (double v : {e.m_dTmax, e.m_dF1, e.m_dF2, e.m_dF3, e.m_dF4, e.m_dTA, e.m_dTAq})
        EXPECT_EQ(v, UNDEF_VALUE);
    EXPECT_EQ(e.m_dLambda, 1.0);
    // The note alone is enough to make the element valid, even though every strength is still
    // undefined; Init then brings it back to the fresh, invalid state.
    EXPECT_FALSE(e.IsValid());
    e.m_strNote = L"x";
    EXPECT_TRUE(e.IsValid());
    e.Init();
    EXPECT_FALSE(e.IsValid());
}

TEST(CGeotextElement, DesignStrengths) {
    struct Case {
        double tmax, f1, f2, f3, f4, lambda;
        double ta, taq;
    };
    const double U = UNDEF_VALUE;
    // TA is Tmax divided by F1×F2×F3×F4, rounded half up to 0.1, and TAq is λ times the rounded
    // TA, rounded again. For example 60 / (1.2×1.1×1.05×1.0) = 60 / 1.386 = 43.29 → 43.3, then 1.2
    // × 43.3 = 51.96 → 52.0. A zero product leaves Tmax undivided. An undefined λ gives a TAq of 0
    // rather than undefined, while any other undefined input leaves both strengths undefined.
    const Case cases[] = {
        {34.0, 1.545, 1.0, 1.0, 1.0, 1.0, 22.0, 22.0},  // 34 / 1.545 = 22.006
        {60.0, 1.2, 1.1, 1.05, 1.0, 1.2, 43.3, 52.0},   // 60 / 1.386 = 43.29; 1.2 × 43.3 = 51.96
        {50.0, 0.0, 1.0, 1.0, 1.0, 1.0, 50.0, 50.0},    // a zero product divides by nothing
        {47.25, 0.0, 1.0, 1.0, 1.0, 1.0, 47.3, 47.3},   // and still rounds half up to 0.1
        {34.0, 1.545, 1.0, 1.0, 1.0, U, 22.0, 0.0},     // no λ: no earthquake strength
        {34.0, U, 1.0, 1.0, 1.0, 1.0, U, U},            // an undefined factor
        {34.0, 1.545, 1.0, 1.0, U, 1.0, U, U},         {U, 1.545, 1.0, 1.0, 1.0, 1.0, U, U},
    };
    for (const Case& c : cases) {
        const CGeotextElement e = Material(c.tmax, c.f1, c.f2, c.f3, c.f4, c.lambda);
        const double ta = c.ta, taq = c.taq;
        SCOPED_TRACE(testing::Message() << c.tmax << " " << c.f1 << " " << c.lambda);
        // An undefined expected TA stands for both strengths staying undefined.
        if (ta == UNDEF_VALUE) {
            EXPECT_EQ(e.m_dTA, UNDEF_VALUE);
            EXPECT_EQ(e.m_dTAq, UNDEF_VALUE);
        } else {
            EXPECT_NEAR(e.m_dTA, ta, 1e-9);
            EXPECT_NEAR(e.m_dTAq, taq, 1e-9);
        }
        // GetTA selects by index: 1 gives the earthquake value, and both 0 and an unlisted index
        // such as 7 give the ordinary one.
        EXPECT_EQ(e.GetTA(0), e.m_dTA);
        EXPECT_EQ(e.GetTA(1), e.m_dTAq);
        EXPECT_EQ(e.GetTA(7), e.m_dTA);
    }
}

TEST(CGeotextElement, StoredFormAndDamage) {
    CGeotextElement e = Material(34.0, 1.545, 1.0, 1.0, 1.0, 1.0);
    e.m_strProduct = L"アデム(タイプHG)";
    e.m_strNote = L"備考";
    e.m_strGrade = L"HG-36";
    CArchive w;
    // The record holds the three strings followed by eight doubles in exactly this order, and
    // versions 27, 31 and 37 must all produce and read it unchanged.
    w << e.m_strProduct << e.m_strNote << e.m_strGrade << e.m_dTmax << e.m_dF1 << e.m_dF2 << e.m_dF3
      << e.m_dF4 << e.m_dTA << e.m_dTAq << e.m_dLambda;
    for (int version : {27, 31, 37}) {
        EXPECT_EQ(StoreRecord(e, version), w.GetBuffer());
        CGeotextElement back;
        LoadRecord(back, w.GetBuffer(), version);
        EXPECT_TRUE(back.IsSame(e));
    }
    // A cut record raises and changes nothing.
    const std::vector<uint8_t>& bytes = w.GetBuffer();
    // Every seventh prefix length, starting from the empty record, must throw; the element must
    // still equal its earlier state, so a partial read must not reach its fields.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        CGeotextElement kept = Material(10.0, 1.0, 1.0, 1.0, 1.0, 1.0);
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_THROW(kept.Load(ar, 37), CArchiveException);
        EXPECT_TRUE(kept.IsSame(Material(10.0, 1.0, 1.0, 1.0, 1.0, 1.0)));
    }
}

TEST(CGeotextElement, SameComparesEveryField) {
    const CGeotextElement base = Material(34.0, 1.545, 1.0, 1.0, 1.0, 1.0);
    // Each of the eleven copies differs from the base in exactly one field. The Tmax change of
    // 1e-6 shows that the comparison tolerance is finer than that.
    std::vector<CGeotextElement> changed(11, base);
    changed[0].m_strProduct = L"a";
    changed[1].m_strNote = L"a";
    changed[2].m_strGrade = L"a";
    changed[3].m_dTmax = 34.000001;
    changed[4].m_dF1 = 1.5;
    changed[5].m_dF2 = 1.1;
    changed[6].m_dF3 = 1.1;
    changed[7].m_dF4 = 1.1;
    changed[8].m_dTA = 22.1;
    changed[9].m_dTAq = 22.1;
    changed[10].m_dLambda = 1.1;
    for (size_t i = 0; i < changed.size(); ++i)
        EXPECT_FALSE(base.IsSame(changed[i])) << i;
    EXPECT_TRUE(base.IsSame(CGeotextElement(base)));
    // Comparing with a null pointer yields false.
    EXPECT_FALSE(base.IsSame(nullptr));
}

TEST(CGeotextElementArray, BuiltInDefault) {
    struct Row {
        const wchar_t* product;
        const wchar_t* grade;
        double tmax, f1, ta;
    };
    // Each row's TA is Tmax / F1 rounded to 0.1, for example 47 / 1.567 = 29.99 → 30.0 and 36 /
    // 1.667 = 21.596 → 21.6. With λ at 1, TAq equals TA.
    const Row rows[] = {
        {L"アデム(タイプHG)", L"HG-36", 34.0, 1.545, 22.0},
        {L"アデム(タイプHG)", L"HG-50", 47.0, 1.567, 30.0},
        {L"アデム(タイプHG)", L"HG-60", 57.0, 1.541, 37.0},
        {L"アデム(タイプHG)", L"HG-80", 76.0, 1.551, 49.0},
        {L"アデム(タイプHG)", L"HG-100", 93.0, 1.55, 60.0},
        {L"アデム(タイプHG)", L"HG-120", 112.0, 1.556, 72.0},
        {L"アデム(タイプHG)", L"HG-150", 139.0, 1.544, 90.0},
        {L"アデム(タイプHG)", L"HG-200", 185.0, 1.542, 120.0},
        {L"テンサー", L"SR-35", 36.0, 1.667, 21.6},
        {L"テンサー", L"SR-55", 50.0, 1.667, 30.0},
        {L"テンサー", L"SR-70", 60.0, 1.667, 36.0},
        {L"テンサー", L"SR-80", 70.0, 1.667, 42.0},
        {L"テンサー", L"SR-100", 90.0, 1.667, 54.0},
        {L"テンサー", L"SR-110", 100.0, 1.667, 60.0},
        {L"テンサー", L"RE-125", 125.0, 1.667, 75.0},
        {L"テンサー", L"RE-140", 140.0, 1.667, 84.0},
        {L"テンサー", L"RE-160", 160.0, 1.667, 96.0},
    };
    CGeotextElementArray list;
    list.DefaultCatalog();
    // Seventeen rows: eight of the first product, followed by nine of the second.
    ASSERT_EQ(list.GetSize(), 17);
    for (int i = 0; i < 17; ++i) {
        const CGeotextElement& e = *list.GetAt(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(e.m_strProduct, rows[i].product);
        EXPECT_EQ(e.m_strGrade, rows[i].grade);
        EXPECT_TRUE(e.m_strNote.empty());
        EXPECT_EQ(e.m_dTmax, rows[i].tmax);
        EXPECT_EQ(e.m_dF1, rows[i].f1);
        EXPECT_EQ(e.m_dF2, 1.0);
        EXPECT_EQ(e.m_dF3, 1.0);
        EXPECT_EQ(e.m_dF4, 1.0);
        EXPECT_EQ(e.m_dLambda, 1.0);
        EXPECT_NEAR(e.m_dTA, rows[i].ta, 1e-9);
        EXPECT_NEAR(e.m_dTAq, rows[i].ta, 1e-9);
    }
    // Not cleared first: a second call appends a second copy.
    list.DefaultCatalog();
    ASSERT_EQ(list.GetSize(), 34);
    // The appended copy starts at index 17, and each of its rows matches the original row 17
    // places earlier.
    EXPECT_TRUE(list.GetAt(17)->IsSame(list.GetAt(0)));
    EXPECT_TRUE(list.GetAt(33)->IsSame(list.GetAt(16)));
}

TEST(CGeotextElementArray, CopySameAndSearch) {
    CGeotextElementArray list;
    list.DefaultCatalog();
    // The false argument makes the list non-owning, yet Copy still allocates new elements, which
    // is why the pointers from GetAt differ from the source's.
    CGeotextElementArray copy(false);
    copy.Copy(&list);
    ASSERT_EQ(copy.GetSize(), 17);
    EXPECT_TRUE(copy.IsSame(&list));
    EXPECT_NE(copy.GetAt(0), list.GetAt(0));  // new objects, whatever the flag
    EXPECT_FALSE(copy.IsOwning());
    // Changing one derived field in a single row is enough to make the lists differ.
    // IsSameItemExist searches by value, so the altered row is not found while its unaltered
    // neighbour is.
    copy.GetAt(16)->m_dTA = 96.1;
    EXPECT_FALSE(copy.IsSame(&list));
    EXPECT_FALSE(list.IsSameItemExist(copy.GetAt(16)));
    EXPECT_TRUE(list.IsSameItemExist(copy.GetAt(15)));
    // Init empties the list, and an empty list is not equal to a full one.
    copy.Init();
    EXPECT_EQ(copy.GetSize(), 0);
    EXPECT_FALSE(copy.IsSame(&list));
    EXPECT_FALSE(list.IsSame(nullptr));

    CGeotextElement own = *list.GetAt(3);
    own.m_strNote = L"memo";
    copy.AddData(&own);  // copies every field, computes nothing
    EXPECT_TRUE(copy.GetAt(0)->IsSame(own));
    // Indexing past the end throws instead of returning null.
    EXPECT_THROW(copy.GetAt(1), std::out_of_range);
}

TEST(CGeotextElementArray, ProductsAndPicks) {
    CGeotextElementArray list;
    list.DefaultCatalog();
    std::vector<std::wstring> names;
    // GetKozaiKind counts runs of consecutive rows that share a product name and records each
    // run's name, so the catalog yields two.
    EXPECT_EQ(list.GetKozaiKind(&names), 2);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"アデム(タイプHG)", L"テンサー"}));

    std::vector<CGeotextElement*> picks;
    // GetPickList returns pointers into the list, in list order, for rows whose product matches
    // exactly; the second product occupies rows 8 to 16. A differently written name matches
    // nothing and leaves the output empty.
    EXPECT_EQ(list.GetPickList(L"テンサー", &picks), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(picks[static_cast<size_t>(i)], list.GetAt(8 + i));
    EXPECT_EQ(list.GetPickList(L"てんさー", &picks), 0);
    EXPECT_TRUE(picks.empty());

    // A run split by another product counts twice; leading unnamed rows count not at all.
    CGeotextElementArray split;
    for (const wchar_t* p : {L"", L"", L"A", L"B", L"A", L"A"})
        split.AddData(p, L"g", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    // The two unnamed rows are skipped, then A, B and A again form three runs. GetPickList matches
    // row by row, so it still finds all three A rows.
    EXPECT_EQ(split.GetKozaiKind(&names), 3);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B", L"A"}));
    EXPECT_EQ(split.GetPickList(L"A", &picks), 3);
}

TEST(CGeotextElementArray, ReplaceAndDeleteProducts) {
    struct Case {
        const char* what;
        std::vector<std::wstring> rows;         // product/grade
        std::vector<std::wstring> replacement;  // product/grade
        std::vector<std::wstring> expected;
    };
    // SetReplaceKozaiList takes the product of the first replacement row, removes that product's
    // rows, and inserts the replacement rows where its first row stood, or at the end if the
    // product is absent. For example A/1 B/1 A/2 C/1 with A/9 gives A/9 B/1 C/1. An empty
    // replacement, or one whose product is unnamed, changes nothing.
    const Case cases[] = {
        {"in place",
         {L"A/1", L"T/1", L"T/2", L"B/1"},
         {L"T/7", L"T/8", L"T/9"},
         {L"A/1", L"T/7", L"T/8", L"T/9", L"B/1"}},
        {"new product appended", {L"A/1", L"B/1"}, {L"C/1"}, {L"A/1", L"B/1", L"C/1"}},
        {"another product between the rows stays",
         {L"A/1", L"B/1", L"A/2", L"C/1"},
         {L"A/9"},
         {L"A/9", L"B/1", L"C/1"}},
        {"empty replacement", {L"A/1"}, {}, {L"A/1"}},
        {"unnamed replacement", {L"A/1", L"/1"}, {L"/9"}, {L"A/1", L"/1"}},
    };
    // Each row string is split at its slash into product and grade. The numbers are fixed because
    // only names and order are checked.
    auto build = [](CGeotextElementArray& list, const std::vector<std::wstring>& rows) {
        for (const std::wstring& r : rows) {
            const size_t slash = r.find(L'/');
            list.AddData(r.substr(0, slash), r.substr(slash + 1), 10.0, 1.0, 1.0, 1.0, 1.0, 1.0);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGeotextElementArray list, other;
        build(list, c.rows);
        build(other, c.replacement);
        // The element addresses are recorded before the call, so the test can show that the very
        // same objects end up in the list.
        std::vector<const CGeotextElement*> moved;
        for (int i = 0; i < other.GetSize(); ++i)
            moved.push_back(other.GetAt(i));
        list.SetReplaceKozaiList(&other);
        EXPECT_EQ(Products(list), c.expected);
        // Whenever rows changed, the replacement list must be emptied and its objects must appear
        // in order under their product.
        if (!c.expected.empty() && c.expected != c.rows) {
            EXPECT_EQ(other.GetSize(), 0);  // taken over, not copied
            std::vector<CGeotextElement*> picks;
            list.GetPickList(moved.front()->m_strProduct, &picks);
            EXPECT_EQ(std::vector<const CGeotextElement*>(picks.begin(), picks.end()), moved);
        }
    }

    CGeotextElementArray list;
    list.DefaultCatalog();
    // A null replacement is ignored.
    list.SetReplaceKozaiList(nullptr);
    EXPECT_EQ(list.GetSize(), 17);
    // Every row of the named product goes, so the second product's first grade moves to index 0;
    // an unknown name changes nothing.
    list.DeleteKozaiList(L"アデム(タイプHG)");
    ASSERT_EQ(list.GetSize(), 9);
    EXPECT_EQ(list.GetAt(0)->m_strGrade, L"SR-35");
    list.DeleteKozaiList(L"無い製品");
    EXPECT_EQ(list.GetSize(), 9);
}

}  // namespace cgeotextelementtest
