/*
 * Tests the query methods of CPrmCalc. They cover pattern and seepage-line lookup by set and
 * index, which slopes and states each set calculates, the validity checks, the permeability and
 * value messages, the correction factor of the discharge face, the allowable daily flow, and the
 * report sentences of the cover-soil and embedment checks. Complete() builds conditions that every
 * line check accepts, so each case changes one field from an accepted state. RoundingScope swaps
 * the global rounding held by SystemManage and restores it when it leaves scope, so one test's
 * rounding cannot leak into another. Most checks take a name string that they overwrite: empty on
 * success, the refused item's label otherwise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/SystemManage.h"
#include "core/results/CRepPoint.h"
#include "core/seepage/CPrmCalc.h"

namespace cprmcalcqueriestest {

// Radians per degree. GetC takes its angle in radians, so the test angles are written in degrees
// and multiplied by this.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Default conditions with a two-point line and a water level for every pattern of every set.
CPrmCalc Complete() {
    CPrmCalc c;
    // Three sets, each with GetPatternCount(s) patterns. The accessor test shows the last index of
    // each set is 4, 3 and 6.
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < CPrmCalc::GetPatternCount(s); ++i) {
            // The level 100 equals the y of the line's first point (0, 100), so checks of
            // automatic lines find a water level for every pattern.
            c.GetPattern(s, i)->m_dWaterLevel = 100.0;
            c.GetPattern(s, i)->m_dKf = 1e-4;
            CDPolyString* line = c.GetSoakLine(s, i);
            // A line of two points, (0, 100) down to (30, 90). The "one point" case below shows
            // two is the fewest that IsValidSoakLine accepts.
            line->AddNew(0.0, 100.0, L"点B");
            line->AddNew(30.0, 90.0, L"点A");
        }
    }
    // Returned by value, so each test works on its own copy.
    return c;
}

// Rounding switched for the test's time only.
class RoundingScope {
public:
    // Saves the settings in force before changing them. Only the enable flag and the rounding type
    // are overwritten; the other fields keep their current values.
    explicit RoundingScope(int on) : m_saved(SystemManage::GetRounding()) {
        CRounding r = m_saved;
        r.m_nEnableRound = on;
        // Half up, so that 0.22778 rounds to the 0.228 expected in the GetC test.
        r.m_nRoundType = CRounding::ROUND_HALFUP;
        SystemManage::SetRounding(r);
    }
    // Runs on every exit from the scope, including an early return from a failed ASSERT. Nested
    // scopes restore in reverse order, each to the state saved at its own construction.
    ~RoundingScope() { SystemManage::SetRounding(m_saved); }

private:
    CRounding m_saved;
};

// GetPattern and GetSoakLine return pointers into the member arrays. They return null for a set
// outside 0..2 or an index outside the set, and the const overload does the same.
TEST(CPrmCalcQueries, PatternsAndLinesBySetAndIndex) {
    CPrmCalc c;
    EXPECT_EQ(c.GetPattern(0, 4), &c.m_Pattern0[4]);
    EXPECT_EQ(c.GetPattern(1, 3), &c.m_Pattern1[3]);
    EXPECT_EQ(c.GetPattern(2, 0), &c.m_Pattern2[0]);
    EXPECT_EQ(c.GetSoakLine(2, 6), &c.m_SoakLine2[6]);
    // The liquefaction pattern is the last of each set: index 4, 3 and 6.
    EXPECT_EQ(c.GetPatternLiquid(0), &c.m_Pattern0[4]);
    EXPECT_EQ(c.GetPatternLiquid(1), &c.m_Pattern1[3]);
    EXPECT_EQ(c.GetPatternLiquid(2), &c.m_Pattern2[6]);
    for (int set : {-1, 3}) {
        EXPECT_EQ(c.GetPattern(set, 0), nullptr);
        EXPECT_EQ(c.GetPatternLiquid(set), nullptr);
        EXPECT_EQ(c.GetSoakLine(set, 0), nullptr);
    }
    // Set 1 has four patterns, so index 4 is past its end.
    EXPECT_EQ(c.GetPattern(1, 4), nullptr);
    EXPECT_EQ(c.GetSoakLine(0, -1), nullptr);
    const CPrmCalc& k = c;
    EXPECT_EQ(k.GetPattern(2, 6), &c.m_Pattern2[6]);

    // Rows shorter than 7 are padded with false, and the loop reads only the first
    // GetPatternCount(s) entries of each. The dry patterns are set 0 pattern 0, set 1 patterns 1
    // and 2, and set 2 pattern 4.
    const bool dry[3][7] = {{true, false, false, false, false},
                            {false, true, true, false},
                            {false, false, false, false, true, false, false}};
    // IsDryPattern is static, so dryness depends only on set and index, never on entered values.
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < CPrmCalc::GetPatternCount(s); ++i)
            EXPECT_EQ(CPrmCalc::IsDryPattern(s, i), dry[s][i]) << s << " " << i;
}

TEST(CPrmCalcQueries, SlopesAndStatesCalculated) {
    CPrmCalc c;
    for (int s = 0; s < 3; ++s) {
        EXPECT_TRUE(c.IsCalcUpper(s)) << s;
        EXPECT_TRUE(c.IsCalcLower(s)) << s;
        EXPECT_FALSE(c.IsCalcLiquid(s)) << s;  // liquefaction is off by default
        EXPECT_TRUE(c.IsExistAutoSoakLine(s)) << s;
    }
    EXPECT_FALSE(c.IsCalcUpper(3));
    EXPECT_FALSE(c.IsCalcLiquid(-1));

    // Set 1 without pattern 1 calculates no upstream slope.
    c.m_Pattern1[1].m_nNormal = 0;
    c.m_Pattern1[1].m_nQuake = 0;
    EXPECT_FALSE(c.IsCalcUpper(1));
    EXPECT_TRUE(c.IsCalcLower(1));
    // A slope flag alone calculates nothing.
    c.m_Pattern1[3].m_nUpper = 1;
    EXPECT_FALSE(c.IsCalcUpper(1));
    // An earthquake value of 2 on the liquefaction pattern (set 1, index 3) makes it calculated.
    // Its upstream flag then counts, and IsCalcLiquid turns true.
    c.m_Pattern1[3].m_nQuake = 2;
    EXPECT_TRUE(c.IsCalcUpper(1));
    EXPECT_TRUE(c.IsCalcLiquid(1));
    c.m_Pattern1[3].m_nUpper = 0;
    c.m_Pattern1[3].m_nLower = 0;
    // With both slope flags off, the liquefaction pattern searches no slope, so IsCalcLiquid is
    // false even though m_nQuake is still 2.
    EXPECT_FALSE(c.IsCalcLiquid(1));

    // Only patterns with reservoir water count for the automatic lines.
    CPrmCalc d;
    for (int i = 0; i < 4; ++i)
        d.m_Pattern1[i].m_nAutoLine = 0;
    EXPECT_FALSE(d.IsExistAutoSoakLine(1));
    d.m_Pattern1[1].m_nAutoLine = 1;  // dry
    EXPECT_FALSE(d.IsExistAutoSoakLine(1));
    d.m_Pattern1[3].m_nAutoLine = 1;  // liquefaction, not calculated
    EXPECT_FALSE(d.IsExistAutoSoakLine(1));
    // The normal state makes the liquefaction pattern calculated, and only then does its
    // automatic-line flag count.
    d.m_Pattern1[3].m_nNormal = 1;
    EXPECT_TRUE(d.IsExistAutoSoakLine(1));
}

TEST(CPrmCalcQueries, ValidityOfTheConditions) {
    // The defaults must be accepted; only then does each refused case below show that its single
    // change alone causes the refusal.
    EXPECT_TRUE(CPrmCalc().IsValid());
    // Several of these fail only because a default is undefined. The focus point is undefined
    // until set, and setting just its x still leaves y undefined. Crack mode 1 has no default
    // depth, crack mode 2 starts with an empty crack line, and a tail-water point with only x is
    // refused.
    const std::vector<std::pair<const char*, std::function<void(CPrmCalc&)>>> refused = {
        {"water unit weight", [](CPrmCalc& c) { c.m_dGammaW = UNDEF_VALUE; }},
        {"pitch undefined", [](CPrmCalc& c) { c.m_dSoakPitch = UNDEF_VALUE; }},
        {"pitch 0", [](CPrmCalc& c) { c.m_dSoakPitch = 0.0; }},
        {"pitch negative", [](CPrmCalc& c) { c.m_dSoakPitch = -0.5; }},
        {"width undefined", [](CPrmCalc& c) { c.m_dSliceWidth = UNDEF_VALUE; }},
        {"width 0", [](CPrmCalc& c) { c.m_dSliceWidth = 0.0; }},
        {"focus", [](CPrmCalc& c) { c.m_nFocusOption = 1; }},
        {"focus y", [](CPrmCalc& c) { c.m_nFocusOption = 1, c.m_FocusPoint.x = 3.0; }},
        {"point K", [](CPrmCalc& c) { c.m_nPointKOption = 1; }},
        {"crack depth", [](CPrmCalc& c) { c.m_nCrackMode = 1; }},
        {"crack depth negative", [](CPrmCalc& c) { c.m_nCrackMode = 1, c.m_dCrackDepth = -0.1; }},
        {"crack line", [](CPrmCalc& c) { c.m_nCrackMode = 2; }},
        {"tail water", [](CPrmCalc& c) { c.m_nDownWaterOption = 1, c.m_DownWaterPoint.x = 50.0; }},
        {"pattern of set 2", [](CPrmCalc& c) { c.m_Pattern2[5].m_dFsQuake = UNDEF_VALUE; }},
        {"seismic share", [](CPrmCalc& c) { c.m_Pattern1[0].m_nQuakeRate = UNDEF_INT; }},
    };
    for (const auto& [what, change] : refused) {
        // A fresh object for each case, so the changes never accumulate.
        CPrmCalc c;
        change(c);
        EXPECT_FALSE(c.IsValid()) << what;
    }
    // A crack depth of 0 is the lowest accepted; under mode 2 the depth is not read. A tail-water
    // point with only y set passes, unlike one with only x. The seismic share of a dry pattern is
    // not checked.
    const std::vector<std::pair<const char*, std::function<void(CPrmCalc&)>>> accepted = {
        {"crack depth 0", [](CPrmCalc& c) { c.m_nCrackMode = 1, c.m_dCrackDepth = 0.0; }},
        {"crack line", [](CPrmCalc& c) { c.m_nCrackMode = 2, c.m_CrackLine.AddNew(0.0, 1.0, 0); }},
        {"crack depth unused",
         [](CPrmCalc& c) { c.m_nCrackMode = 2, c.m_dCrackDepth = -1.0, c.m_CrackLine.AddNew(0.0, 1.0, 0); }},
        {"focus given", [](CPrmCalc& c) { c.m_nFocusOption = 1, c.m_FocusPoint = CDPoint(1.0, 2.0); }},
        {"tail water", [](CPrmCalc& c) { c.m_nDownWaterOption = 1, c.m_DownWaterPoint.y = 91.0; }},
        {"dry share", [](CPrmCalc& c) { c.m_Pattern0[2].m_nQuakeRate = UNDEF_INT; }},  // no earthquake
    };
    for (const auto& [what, change] : accepted) {
        CPrmCalc c;
        change(c);
        EXPECT_TRUE(c.IsValid()) << what;
    }
}

TEST(CPrmCalcQueries, CalculationConditionNamesWhatIsRefused) {
    // Starts with a value so the test can show that success clears it.
    std::wstring name = L"stale";
    CPrmCalc c;
    EXPECT_TRUE(c.IsValidCalcCondition(2, name));
    EXPECT_EQ(name, L"");

    // An undefined width is refused with an empty name, while 0 or a negative width names the
    // item.
    c.m_dSliceWidth = UNDEF_VALUE;
    EXPECT_FALSE(c.IsValidCalcCondition(0, name));
    EXPECT_EQ(name, L"");
    for (double width : {0.0, -0.5}) {
        c.m_dSliceWidth = width;
        EXPECT_FALSE(c.IsValidCalcCondition(0, name)) << width;
        EXPECT_EQ(name, L"スライス最大幅");
    }
    c.m_dSliceWidth = 0.5;

    // The first refused pattern in index order.
    c.m_Pattern2[5].m_dFsNormal = UNDEF_VALUE;
    // Two refused patterns in set 2. The name reported is that of pattern 3, not 5.
    c.m_Pattern2[3].m_nQuakeRate = UNDEF_INT;
    EXPECT_FALSE(c.IsValidCalcCondition(2, name));
    EXPECT_EQ(name, L"中間水位");
    // Set 0 was left unchanged, so it passes and the name is cleared again.
    EXPECT_TRUE(c.IsValidCalcCondition(0, name));
    EXPECT_EQ(name, L"");
    EXPECT_TRUE(c.IsValidCalcCondition(5, name));  // no such set: nothing to refuse
}

TEST(CPrmCalcQueries, SeepageLinesOfThePatternsThatNeedOne) {
    std::wstring name;
    {
        CPrmCalc c = Complete();
        for (int s = 0; s < 3; ++s)
            for (int body = 0; body < 5; ++body)
                EXPECT_TRUE(c.IsValidSoakLine(s, body, true, name)) << s << " " << body;
    }
    {
        CPrmCalc c = Complete();
        // An undefined water unit weight refuses without a name; a pitch of 0 names the pitch.
        c.m_dGammaW = UNDEF_VALUE;
        EXPECT_FALSE(c.IsValidSoakLine(0, 0, true, name));
        EXPECT_EQ(name, L"");
        c.m_dGammaW = 10.0;
        c.m_dSoakPitch = 0.0;  // old lines must not stay in force unnoticed
        EXPECT_FALSE(c.IsValidSoakLine(0, 0, true, name));
        EXPECT_EQ(name, L"浸潤線の計算ピッチ");
    }
    {
        // The liquefaction pattern is checked only when asked for.
        CPrmCalc c = Complete();
        // Makes the liquefaction pattern calculated, then empties its line, so only that pattern
        // is at fault.
        c.m_Pattern0[4].m_nQuake = 2;
        c.m_SoakLine0[4].Init();
        EXPECT_TRUE(c.IsValidSoakLine(0, 0, false, name));
        EXPECT_FALSE(c.IsValidSoakLine(0, 0, true, name));
        EXPECT_EQ(name, L"液状化時");
    }
    {
        // Dry patterns and patterns without a searched slope are never visited.
        CPrmCalc c = Complete();
        c.m_Pattern0[0].m_dWaterLevel = UNDEF_VALUE;
        c.m_SoakLine0[0].Init();
        // Pattern 2 searches neither slope, so its missing level and line are never looked at.
        c.m_Pattern0[2].m_nUpper = c.m_Pattern0[2].m_nLower = 0;
        c.m_Pattern0[2].m_dWaterLevel = UNDEF_VALUE;
        c.m_SoakLine0[2].Init();
        EXPECT_TRUE(c.IsValidSoakLine(0, 1, true, name));
        // A user-entered line needs no water level.
        c.m_Pattern0[1].m_nAutoLine = 0;
        c.m_Pattern0[1].m_dWaterLevel = UNDEF_VALUE;
        EXPECT_TRUE(c.IsValidSoakLine(0, 1, true, name));
        c.m_Pattern0[1].m_nAutoLine = 1;
        EXPECT_FALSE(c.IsValidSoakLine(0, 1, true, name));
        EXPECT_EQ(name, L"常時満水位");
    }
    // The first visited pattern refused; conditions of all patterns name 常時満水位.
    const struct {
        const char* what;
        std::function<void(CPrmCalc&)> change;
        int body;
        // An empty expected name also means IsValidSoakLine must return true (see the loop's first
        // check).
        const wchar_t* name;  // empty: accepted
    } cases[] = {
        {"one point", [](CPrmCalc& c) { c.m_SoakLine0[3].RemoveAt(1); }, 0, L"水位急降下時"},
        {"empty vertex", [](CPrmCalc& c) { c.m_SoakLine0[3].GetAt(1)->y = UNDEF_VALUE; }, 0, L"水位急降下時"},
        {"failed", [](CPrmCalc& c) { c.SetSoakLineFailed(0, 3, true); }, 0, L"水位急降下時"},
        {"failed dry", [](CPrmCalc& c) { c.SetSoakLineFailed(0, 0, true); }, 0, L""},
        {"focus", [](CPrmCalc& c) { c.m_nFocusOption = 1; }, 0, L"常時満水位"},
        {"focus without angle",
         [](CPrmCalc& c) { c.m_nFocusOption = 1, c.m_FocusPoint = CDPoint(30.0, 90.0); }, 1, L"常時満水位"},
        {"surface wall focus without angle",
         [](CPrmCalc& c) { c.m_nFocusOption = 1, c.m_FocusPoint = CDPoint(30.0, 90.0); }, 3, L""},
        {"focus with angle",
         [](CPrmCalc& c) {
             c.m_nFocusOption = 1, c.m_FocusPoint = CDPoint(30.0, 90.0), c.m_dFocusAngle = 120.0;
         },
         2, L""},
        {"focus of entered lines",
         [](CPrmCalc& c) {
             c.m_nFocusOption = 1;
             for (CALCPATTERN& p : c.m_Pattern0)
                 p.m_nAutoLine = 0;
         },
         0, L""},
        {"sheet foundation k 0", [](CPrmCalc& c) { c.m_Pattern0[3].m_dKf = 0.0; }, 4, L"水位急降下時"},
        {"sheet foundation k negative", [](CPrmCalc& c) { c.m_Pattern0[3].m_dKf = -1e-5; }, 4,
         L"水位急降下時"},
        {"sheet foundation k undefined", [](CPrmCalc& c) { c.m_Pattern0[3].m_dKf = UNDEF_VALUE; }, 4,
         L"水位急降下時"},
        {"foundation k of other bodies", [](CPrmCalc& c) { c.m_Pattern0[3].m_dKf = 0.0; }, 2, L""},
        {"point K", [](CPrmCalc& c) { c.m_nPointKOption = 1; }, 4, L"常時満水位"},
        {"point K of other bodies", [](CPrmCalc& c) { c.m_nPointKOption = 1; }, 1, L""},
    };
    for (const auto& k : cases) {
        // Each case starts from Complete() again, so exactly one change applies, and the name must
        // match exactly, including empty.
        CPrmCalc c = Complete();
        k.change(c);
        const bool valid = c.IsValidSoakLine(0, k.body, true, name);
        EXPECT_EQ(valid, std::wstring(k.name).empty()) << k.what;
        EXPECT_EQ(name, k.name) << k.what;
    }
}

TEST(CPrmCalcQueries, LiquefactionSettings) {
    CPrmCalc c;
    // Method 0 needs Khg and the crack setting. Crack mode 1 also needs a depth that is not
    // negative, and mode 2 needs a crack line with a point.
    c.m_nLiquidMethod = 0;
    c.m_nCrackMode = 1;
    // Nothing is checked until the liquefaction pattern is calculated.
    EXPECT_TRUE(c.IsValidLiquid(0));  // not calculated
    // The earthquake value 2 turns the calculation on. Khg and the crack depth are still undefined
    // by default, so the check fails.
    c.m_Pattern0[4].m_nQuake = 2;
    EXPECT_FALSE(c.IsValidLiquid(0));
    c.m_dKhg = 0.2;
    EXPECT_FALSE(c.IsValidLiquid(0));
    c.m_dCrackDepth = 0.0;
    EXPECT_TRUE(c.IsValidLiquid(0));
    c.m_nCrackMode = 2;
    EXPECT_FALSE(c.IsValidLiquid(0));
    c.m_CrackLine.AddNew(0.0, 100.0, 0);
    EXPECT_TRUE(c.IsValidLiquid(0));
    c.m_dKhg = UNDEF_VALUE;
    c.m_nLiquidMethod = 1;  // FL needs no Khg
    EXPECT_TRUE(c.IsValidLiquid(0));
    // A set that does not exist is accepted.
    EXPECT_TRUE(c.IsValidLiquid(7));
}

TEST(CPrmCalcQueries, PermeabilitiesTheConstructionsDivideBy) {
    const struct {
        int body;
        double a, b;
        const wchar_t* name;
    } cases[] = {
        // The homogeneous body's k gives its seepage flow; it has no k1.
        {0, UNDEF_VALUE, 0.0, L"堤体部 (ランダム) の透水係数 k"},
        {0, 0.0, 1e-4, L""},
        {3, 0.0, 0.0, L""},
        {1, 1e-6, 1e-4, L""},
        {1, 0.0, 1e-4, L"遮水性ゾーンの透水係数 k1"},
        {2, UNDEF_VALUE, 1e-4, L"遮水性ゾーンの透水係数 k1"},
        {2, 1e-6, -1e-4, L"堤体部 (ランダム) の透水係数 k2"},
        {4, 1e-7, 1e-5, L""},
        {4, 0.0, 1e-5, L"仮想傾斜遮水性ゾーンの透水係数 kvc"},
        {4, 1e-7, UNDEF_VALUE, L"堤体部 (ランダム) の透水係数 kr"},
    };
    for (const auto& k : cases) {
        // Seeded so the test can show that success always clears it; the next line ties validity
        // to an empty name.
        std::wstring name = L"stale";
        const bool valid = CPrmCalc::IsValidPermeability(k.body, k.a, k.b, name);
        EXPECT_EQ(valid, name.empty());
        EXPECT_EQ(name, k.name) << k.body << " " << k.a << " " << k.b;
    }
}

TEST(CPrmCalcQueries, MessagesForValuesNotAboveZero) {
    std::vector<std::wstring> messages;
    // GetValueMessages appends one message for each defined value that is not above zero. An
    // undefined value adds nothing.
    Complete().GetValueMessages(0, 4, 1e-7, 1e-5, messages);
    EXPECT_TRUE(messages.empty());

    CPrmCalc c = Complete();
    c.m_dSliceWidth = 0.0;
    c.m_dSoakPitch = -0.1;
    c.m_Pattern0[1].m_dKf = 0.0;
    c.m_Pattern0[2].m_dKf = UNDEF_VALUE;  // missing, not out of range
    c.m_Pattern0[0].m_dKf = 0.0;          // dry: not used
    // Existing entries stay, and new messages come after them: the slice width, the pitch, the
    // permeability, then each pattern's foundation kf with the pattern name appended.
    messages.push_back(L"kept");
    // Body 4 with kvc = 0 gives the kvc message. kr is undefined and adds nothing.
    c.GetValueMessages(0, 4, 0.0, UNDEF_VALUE, messages);
    const std::vector<std::wstring> expected = {
        L"kept",
        L"「安定計算の条件」のスライス最大幅は 0 より大きい値を入力してください。",
        L"「水位と浸潤線」の浸潤線の計算ピッチは 0 より大きい値を入力してください。",
        L"「透水係数」の仮想傾斜遮水性ゾーンの透水係数 kvcは 0 より大きい値を入力してください。",
        L"「水位と浸潤線」の基礎地盤の等価透水係数は 0 より大きい値を入力してください。(常時満水位)",
    };
    EXPECT_EQ(messages, expected);

    messages.clear();
    // Only the second value, -1e-4, is out of range, so exactly one message appears.
    Complete().GetValueMessages(2, 1, 1e-6, -1e-4, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              L"「透水係数」の堤体部 (ランダム) の透水係数 k2は 0 より大きい値を入力してください。");
}

TEST(CPrmCalcQueries, CorrectionFactorOfTheDischargeFace) {
    // Rounding is off, so the interpolated values are compared unrounded. The later "on" scope is
    // destroyed first and restores this off state; "off" then restores the original.
    const RoundingScope off(0);
    // Linear between the rows of the table, as written out here.
    const struct {
        double degrees, c;
    } cases[] = {
        {90.0, 0.25},
        {120.0, 0.2 - (120.0 - 112.5) / 22.5 * 0.06},
        {45.0, 0.32 + (60.0 - 45.0) / 30.0 * 0.04},
        {30.0, 0.36},
        {180.0, 0.0},
        {170.0, 0.035},
        {135.0, 0.14},
    };
    for (const auto& k : cases)
        EXPECT_NEAR(CPrmCalc::GetC(k.degrees * kDegree), k.c, 1e-12) << k.degrees;
    EXPECT_NEAR(CPrmCalc::GetC(120.0 * kDegree), 0.18, 1e-12);
    EXPECT_NEAR(CPrmCalc::GetC(45.0 * kDegree), 0.34, 1e-12);
    // Outside 30°..180°, or for an undefined angle, GetC returns UNDEF_VALUE.
    EXPECT_EQ(CPrmCalc::GetC(29.9 * kDegree), UNDEF_VALUE);
    EXPECT_EQ(CPrmCalc::GetC(180.1 * kDegree), UNDEF_VALUE);
    EXPECT_EQ(CPrmCalc::GetC(UNDEF_VALUE), UNDEF_VALUE);

    // With rounding on, three decimals half up: 100° gives 0.2278 before rounding.
    const RoundingScope on(1);
    // At 100°: 0.25 − 10 / 22.5 × 0.05 = 0.22778, which rounds half up at three decimals to 0.228.
    EXPECT_NEAR(0.25 - 10.0 / 22.5 * 0.05, 0.22778, 1e-5);
    EXPECT_DOUBLE_EQ(CPrmCalc::GetC(100.0 * kDegree), 0.228);
}

TEST(CPrmCalcQueries, AllowableSeepagePerDay) {
    CPrmCalc c;
    // The default and 45 give results proportional to the allowance, 0.0144 per unit: 45 × 0.0144
    // = 0.648 and 60 × 0.0144 = 0.864.
    EXPECT_EQ(c.GetFlowDay(), 0.864);
    c.m_dAllowFlow = 45.0;
    EXPECT_EQ(c.GetFlowDay(), 0.648);
    c.m_dAllowFlow = 60.0;
    // IsSafe holds when the flow is at most GetFlowDay(). Equality passes and 0.8641 fails.
    EXPECT_TRUE(c.IsSafe(0.864));
    EXPECT_TRUE(c.IsSafe(0.0));
    EXPECT_FALSE(c.IsSafe(0.8641));
    // A flow that was never worked out is not reported as safe.
    EXPECT_FALSE(c.IsSafe(UNDEF_VALUE));
    // With an undefined allowance, GetFlowDay returns undefined and no flow is safe.
    c.m_dAllowFlow = UNDEF_VALUE;
    EXPECT_EQ(c.GetFlowDay(), UNDEF_VALUE);
    EXPECT_FALSE(c.IsSafe(0.1));
}

TEST(CPrmCalcQueries, JudgementOfOneCircle) {
    CPrmCalc c;
    // A null circle gives 0. An empty circle gives 1, because undefined factors of safety count as
    // not calculated.
    EXPECT_EQ(c.IsAllFsOK(0, nullptr), 0);
    CRepPoint circle;
    EXPECT_EQ(c.IsAllFsOK(0, &circle), 1);  // nothing calculated, nothing missed

    const struct {
        int pattern, state;
        double fs;
        int ok;
    } cases[] = {
        {1, 0, 1.2, 1},    {1, 0, 1.2 - 1e-14, 1},                  // within the tolerance
        {1, 0, 1.1999, 0}, {1, 1, 1.19, 0},        {2, 1, 0.5, 1},  // set 0 pattern 2 has no earthquake state
        {4, 0, 0.1, 1},                                             // liquefaction pattern not calculated
        {5, 0, 0.1, 1},                                             // beyond the set
    };
    for (const auto& k : cases) {
        CRepPoint r;
        // Each case defines a single factor and leaves the rest undefined.
        r.values[CRepPoint::VALUE_FS][k.pattern][k.state] = k.fs;
        EXPECT_EQ(c.IsAllFsOK(0, &r), k.ok) << k.pattern << " " << k.state << " " << k.fs;
    }
    CRepPoint low;
    // 1.05 is below the default requirement of set 0 pattern 2 in the normal state.
    low.values[CRepPoint::VALUE_FS][2][0] = 1.05;
    EXPECT_EQ(c.IsAllFsOK(0, &low), 0);
    c.m_Pattern0[2].m_dFsNormal = UNDEF_VALUE;  // no requirement
    EXPECT_EQ(c.IsAllFsOK(0, &low), 1);
    EXPECT_EQ(c.IsAllFsOK(1, &low), 0);  // set 1 pattern 2 requires 1.1
    // Set 3 does not exist, so nothing is required.
    EXPECT_EQ(c.IsAllFsOK(3, &low), 1);
}

TEST(CPrmCalcQueries, SentenceOfTheCoverSoilCheck) {
    CPrmCalc c;
    EXPECT_EQ(c.GetCheckStrCoverSoil(0), L"浮き上がり照査は行っていない。");
    // Set 0 reads its pattern 3 and set 2 its pattern 5, while pattern 3 of set 1 is not read. The
    // thickness in slot 14 must be at least the requirement in slot 16; equal values pass.
    c.m_Pattern0[3].m_Check[0].m_dValue[16] = 1.2;  // required thickness
    c.m_Pattern0[3].m_Check[0].m_dValue[14] = 1.2;  // cover-soil thickness
    EXPECT_EQ(c.GetCheckStrCoverSoil(0), L"浮き上がり照査を行った結果、必要な覆土厚を満たしている。");
    c.m_Pattern0[3].m_Check[0].m_dValue[14] = 1.1;
    EXPECT_EQ(c.GetCheckStrCoverSoil(0), L"浮き上がり照査を行った結果、必要な覆土厚を満たしていない。");
    c.m_Pattern2[5].m_Check[0].m_dValue[16] = 0.8;
    c.m_Pattern2[5].m_Check[0].m_dValue[14] = 1.0;
    EXPECT_EQ(c.GetCheckStrCoverSoil(2), L"浮き上がり照査を行った結果、必要な覆土厚を満たしている。");
    c.m_Pattern1[3].m_Check[0].m_dValue[16] = 0.8;
    EXPECT_EQ(c.GetCheckStrCoverSoil(1), L"浮き上がり照査は行っていない。");
}

TEST(CPrmCalcQueries, SentenceOfTheEmbedmentCheck) {
    const struct {
        int check;
        double xr, x, xn;
        const wchar_t* sentence;
    } cases[] = {
        {0, 1.0, 2.0, 3.0, L"根入れ長さ照査については、本堤体では省略する。"},
        {2, 1.0, 2.0, 3.0,
         L"根入れ長さ照査については、本堤体では不透水性地盤にシートを挿入するため行わない。"},
        {3, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE,
         L"根入れ長さ照査については、本堤体では不透水性地盤にシートを挿入するため行わない。"},
        // Never ran: not reported as a check that needs nothing.
        {1, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, L"根入れ長さ照査は行っていない。"},
        {1, -0.5, UNDEF_VALUE, UNDEF_VALUE, L"根入れ長さ照査については、照査は不要である。"},
        // Exactly no blanket needed.
        {1, 0.0, UNDEF_VALUE, UNDEF_VALUE, L"根入れ長さ照査については、照査は不要である。"},
        {1, 2.5, 4.0, 6.1236, L"根入れ長さ照査の結果、6.124m 以上の長さを確保する必要がある。"},
        {1, 2.5, UNDEF_VALUE, 6.0, L"根入れ長さ照査については、解なしのため長さ照査できない。"},
    };
    for (const auto& k : cases) {
        CPrmCalc c;
        c.m_nNeireCheck = k.check;
        // Check mode 0 gives the omitted sentence. Modes 2 and 3 give the sheet sentence whatever
        // the values are. Under mode 1: xr undefined means not done, xr ≤ 0 means not needed, x
        // undefined means no solution, and otherwise xn is printed with three decimals (6.1236
        // shows as 6.124).
        tagSHEETCHECK& r = c.m_Pattern0[2].m_Check[0];  // the check pattern is 2 by default
        r.m_dValue[18] = k.xr;
        r.m_dValue[19] = k.x;
        r.m_dValue[21] = k.xn;
        EXPECT_EQ(c.GetCheckStrNeire(0), k.sentence) << k.check << " " << k.xr;
    }
    CPrmCalc c;
    c.m_Pattern0[2].m_Check[0].m_dValue[18] = 1.0;
    // The value in slot 18 sits on pattern 2, but the check pattern index is out of range, so the
    // check counts as not done. Set 4 does not exist.
    c.m_nCheckPattern = 9;  // outside the set: no check ran there
    EXPECT_EQ(c.GetCheckStrNeire(0), L"根入れ長さ照査は行っていない。");
    EXPECT_EQ(c.GetCheckStrNeire(4), L"根入れ長さ照査は行っていない。");
}

}  // namespace cprmcalcqueriestest
