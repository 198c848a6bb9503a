/*
 * Tests CPrmBank, a record of two fill sides kept as tagBANK in m_Bank: its defaults, its byte
 * layout per version, Copy and IsSame, the validity rules with their refusal messages, and the
 * stepped range expansion. GradientStudy builds one valid side that most tests start from before
 * changing a single field. HandWritten writes a side field by field, so the expected layout does
 * not depend on the record's own Store. StoreRecord and LoadRecord drive the archive, and IsSame
 * judges each round trip.
 */
#include "core/model/CPrmBank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmbanktest {

// Upstream side in use, gradient varied 1.5 to 2.0 by 0.1, toe given.
tagBANK GradientStudy() {
    // Init(0) first, so every field not set below keeps its initial value.
    tagBANK b;
    b.Init(0);
    b.m_nUse = 1;
    b.m_nChangeKind = tagBANK::CHANGE_GRADIENT;
    b.m_dCrestWidth[0] = 3.0;
    b.m_dCrestHeight[0] = 105.0;
    b.m_dGradient[0] = 1.5;
    b.m_dGradient[1] = 2.0;
    // Each range is {start, end, step}, the order GetRangeValues reads; this one runs from 1.5 to
    // 2.0 in steps of 0.1.
    b.m_dGradient[2] = 0.1;
    b.m_dSlopeHeight[0] = 2.0;
    b.m_dBermWidth = 1.0;
    // A toe with both coordinates given; an initialised CDPoint is undefined, as Defaults shows.
    b.m_ToePoint = CDPoint(-20.0, 98.0);
    return b;
}

// The order Store must follow for one side: use flag and change kind as 32-bit integers, then
// start, end and step of crest width, crest height, gradient and slope height, then berm width,
// toe choice, toe x, y and flag, and last the soil.
std::vector<uint8_t> HandWritten(const tagBANK& b, int version) {
    CArchive w;
    w << int32_t(b.m_nUse) << int32_t(b.m_nChangeKind);
    for (const double* r : {b.m_dCrestWidth, b.m_dCrestHeight, b.m_dGradient, b.m_dSlopeHeight})
        w << r[0] << r[1] << r[2];
    w << b.m_dBermWidth << int32_t(b.m_nToeChoice) << b.m_ToePoint.x << b.m_ToePoint.y
      << int32_t(b.m_ToePoint.flag);
    // Only the soil is written through the version, so it alone decides what changes between
    // versions.
    b.m_Soil.Store(w, version);
    return w.GetBuffer();
}

TEST(CPrmBank, Defaults) {
    CPrmBank r;
    // A fresh record is valid but IsCalc is false; RecordOperations shows IsCalc true once side 1
    // holds the in-use GradientStudy data.
    EXPECT_TRUE(r.IsValid());
    EXPECT_FALSE(r.IsCalc());
    EXPECT_EQ(r.m_Bank[0].m_Soil.m_name, L"上流側盛土");
    EXPECT_EQ(r.m_Bank[1].m_Soil.m_name, L"下流側盛土");
    // The two sides differ only in soil name; the other soil defaults and the undefined toe hold
    // for both.
    for (const tagBANK& b : r.m_Bank) {
        EXPECT_EQ(b.m_Soil.m_id, L"MORIDO000DUMMY");
        EXPECT_EQ(b.m_Soil.m_color, 0x00FFFFFF);
        EXPECT_EQ(b.m_Soil.m_kh, 0.0);
        EXPECT_EQ(b.m_Soil.m_gammaT, UNDEF_VALUE);
        EXPECT_FALSE(b.m_ToePoint.IsValid());
    }
}

TEST(CPrmBank, StoredLayoutByVersion) {
    CPrmBank r;
    // m_gammaT and m_nToeChoice move away from their defaults, so a field dropped or swapped in
    // the layout would change the bytes.
    r.m_Bank[0] = GradientStudy();
    r.m_Bank[0].m_Soil.m_gammaT = 18.5;
    r.m_Bank[1].m_nToeChoice = 1;
    for (int version : {17, 26, 30, 37}) {
        std::vector<uint8_t> expected = HandWritten(r.m_Bank[0], version);
        const std::vector<uint8_t> lower = HandWritten(r.m_Bank[1], version);
        // Side 0 comes first and side 1 follows directly, with nothing between them.
        expected.insert(expected.end(), lower.begin(), lower.end());
        EXPECT_EQ(StoreRecord(r, version), expected) << version;
        CPrmBank back;
        LoadRecord(back, expected, version);
        EXPECT_TRUE(back.IsSame(&r)) << version;
    }
    // Version 16 stores no bytes at all, while 17 already stores the full layout.
    EXPECT_TRUE(StoreRecord(r, 16).empty());
}

TEST(CPrmBank, Version16LeavesDefaults) {
    CPrmBank r;
    // An empty buffer is all version 16 reads; the record must still equal a fresh one, down to
    // side 1's default soil name.
    LoadRecord(r, {}, 16);
    const CPrmBank fresh;
    EXPECT_TRUE(r.IsSame(&fresh));
    EXPECT_EQ(r.m_Bank[1].m_Soil.m_name, L"下流側盛土");
}

TEST(CPrmBank, TruncatedLoadChangesNothing) {
    CPrmBank r;
    r.m_Bank[0] = GradientStudy();
    std::vector<uint8_t> bytes = StoreRecord(r, 37);
    // Cutting the last 10 bytes makes the final reads run short, so Load throws.
    bytes.resize(bytes.size() - 10);
    CPrmBank target;
    CArchive ar(bytes);
    EXPECT_THROW(target.Load(ar, 37), CArchiveException);
    const CPrmBank fresh;
    // Nothing read before the failure may be kept: the target must still equal a fresh record.
    EXPECT_TRUE(target.IsSame(&fresh));
}

TEST(CPrmBank, CopyAndIsSame) {
    CPrmBank a;
    a.m_Bank[1] = GradientStudy();
    CPrmBank b;
    b.SetModify();
    b.Copy(&a);
    // Copy leaves b's modified flag set, and IsSame holds although only b had SetModify called.
    EXPECT_TRUE(b.IsModify());
    EXPECT_TRUE(b.IsSame(&a));
    b.m_Bank[1].m_ToePoint.x += 1e-6;  // points compare within their tolerance
    EXPECT_TRUE(b.IsSame(&a));
    // The shift now totals 1.01e-4, beyond the point tolerance, so that tolerance lies between the
    // two shifts.
    b.m_Bank[1].m_ToePoint.x += 1e-4;
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    // Plain doubles are compared exactly: the next representable value above 0.1 already makes the
    // sides differ.
    b.m_Bank[1].m_dGradient[2] = std::nextafter(0.1, 1.0);
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    // Soil fields take part in the comparison as well.
    b.m_Bank[1].m_Soil.m_cDash = 5.0;
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.m_Bank[1].m_ToePoint.Init();  // an undefined toe differs from a given one
    EXPECT_FALSE(b.IsSame(&a));
    // Checked both ways, so neither order takes an undefined toe for a given one.
    EXPECT_FALSE(a.IsSame(&b));
}

TEST(CPrmBank, SideValidity) {
    // A side needs start, end and a nonzero step for the quantity that m_nChangeKind varies, only
    // the start of each other quantity, and besides these a berm width and a fully defined toe.
    tagBANK b = GradientStudy();
    EXPECT_TRUE(b.IsValid());
    b.m_dGradient[2] = 0.0;  // range without a step
    EXPECT_TRUE(b.IsStepMissing());
    EXPECT_FALSE(b.IsValid());
    b.m_dGradient[1] = 1.5;  // a range that starts where it ends needs no step
    EXPECT_TRUE(b.IsValid());
    b = GradientStudy();
    // An undefined y alone makes the toe unusable.
    b.m_ToePoint.y = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());

    // Slope height varied: the gradient end is not needed.
    b = GradientStudy();
    b.m_nChangeKind = tagBANK::CHANGE_SLOPE_HEIGHT;
    // With slope height varied, the gradient end and step may be undefined, but the side stays
    // invalid until the slope height end and step are given.
    b.m_dGradient[1] = UNDEF_VALUE;
    b.m_dGradient[2] = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());
    b.m_dSlopeHeight[1] = 4.0;
    b.m_dSlopeHeight[2] = 0.5;
    EXPECT_TRUE(b.IsValid());
    // A zero step is refused for whichever quantity is varied.
    b.m_dSlopeHeight[2] = 0.0;
    EXPECT_FALSE(b.IsValid());

    // Crest height varied.
    b = GradientStudy();
    b.m_nChangeKind = tagBANK::CHANGE_CREST_HEIGHT;
    // GradientStudy gives no crest height end or step, so changing the kind alone makes the side
    // invalid.
    EXPECT_FALSE(b.IsValid());
    b.m_dCrestHeight[1] = 107.0;
    b.m_dCrestHeight[2] = 0.5;
    EXPECT_TRUE(b.IsValid());
    // The crest width start is still needed while crest width is not varied.
    b.m_dCrestWidth[0] = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());

    // Crest width varied.
    b = GradientStudy();
    b.m_nChangeKind = tagBANK::CHANGE_CREST_WIDTH;
    b.m_dCrestWidth[1] = 6.0;
    // An end without a step is not enough.
    EXPECT_FALSE(b.IsValid());
    b.m_dCrestWidth[2] = 1.0;
    EXPECT_TRUE(b.IsValid());
    b.m_dCrestWidth[2] = 0.0;
    EXPECT_FALSE(b.IsValid());

    // A fill needs a step height or a berm.
    b = GradientStudy();
    b.m_dSlopeHeight[0] = 0.0;
    b.m_dBermWidth = 0.0;
    // Zero slope height and zero berm width together are refused; either one being nonzero is
    // enough.
    EXPECT_FALSE(b.IsValid());
    b.m_dBermWidth = 1.0;
    EXPECT_TRUE(b.IsValid());

    b.m_nUse = 0;
    b.m_dBermWidth = UNDEF_VALUE;
    // A side not in use passes although its berm width is undefined.
    EXPECT_TRUE(b.IsValid());
}

TEST(CPrmBank, NegativeDimensionsAreInvalid) {
    // Each check starts from a side with all four ranges complete, so the mutation is its only
    // fault; kinds 0 to 3 vary crest height, crest width, slope height and gradient in that order,
    // as the per-kind cases below pair them.
    auto check = [](int kind, auto mutate) {
        tagBANK b = GradientStudy();
        b.m_nChangeKind = kind;
        b.m_dCrestHeight[1] = 107.0;
        b.m_dCrestHeight[2] = 0.5;
        b.m_dCrestWidth[1] = 6.0;
        b.m_dCrestWidth[2] = 1.0;
        b.m_dSlopeHeight[1] = 4.0;
        b.m_dSlopeHeight[2] = 0.5;
        EXPECT_TRUE(b.IsValid()) << kind;
        mutate(b);
        EXPECT_FALSE(b.IsValid()) << kind;
    };
    // Gradient start, slope height start and berm width must not be negative under any kind.
    for (int kind = 0; kind <= 3; ++kind) {
        check(kind, [](tagBANK& b) { b.m_dGradient[0] = -1.5; });
        check(kind, [](tagBANK& b) { b.m_dSlopeHeight[0] = -2.0; });
        check(kind, [](tagBANK& b) { b.m_dBermWidth = -1.0; });
    }
    check(3, [](tagBANK& b) { b.m_dGradient[2] = -0.1; });
    check(3, [](tagBANK& b) { b.m_dGradient[1] = -2.0; });
    check(0, [](tagBANK& b) { b.m_dCrestHeight[2] = -0.5; });
    check(0, [](tagBANK& b) { b.m_dCrestWidth[0] = -3.0; });
    check(1, [](tagBANK& b) { b.m_dCrestWidth[2] = -1.0; });
    check(1, [](tagBANK& b) { b.m_dCrestWidth[1] = -6.0; });
    check(2, [](tagBANK& b) { b.m_dSlopeHeight[2] = -0.5; });
    check(2, [](tagBANK& b) { b.m_dSlopeHeight[1] = -4.0; });

    // Crest elevations may lie below zero.
    tagBANK b = GradientStudy();
    b.m_nChangeKind = tagBANK::CHANGE_CREST_HEIGHT;
    // The sign check leaves elevations alone: a crest height range from -5 to -3 in steps of 0.5
    // is valid.
    b.m_dCrestHeight[0] = -5.0;
    b.m_dCrestHeight[1] = -3.0;
    b.m_dCrestHeight[2] = 0.5;
    EXPECT_TRUE(b.IsValid());
}

TEST(CPrmBank, RecordOperations) {
    CPrmBank r;
    r.m_Bank[1] = GradientStudy();
    EXPECT_TRUE(r.IsCalc());
    // IsValid(i) checks side i alone and fails for an index other than 0 or 1; side 0 here is
    // still the fresh default and passes.
    EXPECT_TRUE(r.IsValid(1));
    EXPECT_TRUE(r.IsValid(0));
    EXPECT_FALSE(r.IsValid(2));
    EXPECT_FALSE(r.IsValid(-1));
    r.m_Bank[1].m_dBermWidth = UNDEF_VALUE;
    // An undefined berm on the side in use fails both the whole record and that side's own check.
    EXPECT_FALSE(r.IsValid());
    EXPECT_FALSE(r.IsValid(1));

    // Soil of a side in use must be complete; the unused side is not checked.
    EXPECT_FALSE(r.IsValidStra(0, 0, 0, 0));
    tagBANK& lower = r.m_Bank[1];
    lower.m_Soil.m_gammaT = 18;
    lower.m_Soil.m_gammaSat = 19;
    lower.m_Soil.m_cDash = 10;
    lower.m_Soil.m_phiDash = 30;
    EXPECT_TRUE(r.IsValidStra(0, 0, 0, 0));
    EXPECT_FALSE(r.IsValidStra(1, 0, 0, 0));
    lower.m_nUse = 0;
    EXPECT_TRUE(r.IsValidStra(1, 0, 0, 0));

    // SetSoilParamKh writes the same value into the soil of both sides.
    r.SetSoilParamKh(0.2);
    EXPECT_EQ(r.m_Bank[0].m_Soil.m_kh, 0.2);
    EXPECT_EQ(r.m_Bank[1].m_Soil.m_kh, 0.2);
}

TEST(CPrmBank, RefusalsNameTheField) {
    struct Case {
        int kind;
        void (*mutate)(tagBANK&);
        const wchar_t* message;
    };
    // Each case sets a kind and a single fault, and expects IsValid(message) to return false with
    // exactly that message; the overload without a message must agree.
    const Case cases[] = {
        {3, [](tagBANK& b) { b.m_dBermWidth = UNDEF_VALUE; }, L"「小段幅」が入力されていません。"},
        {3, [](tagBANK& b) { b.m_ToePoint.Init(); }, L"「法尻の位置」が入力されていません。"},
        // Values no dialog can give, read from a damaged document.
        {3, [](tagBANK& b) { b.m_dBermWidth = std::nan(""); }, L"「小段幅」が入力されていません。"},
        {3, [](tagBANK& b) { b.m_ToePoint.x = HUGE_VAL; }, L"「法尻の位置」が入力されていません。"},
        {3, [](tagBANK& b) { b.m_dGradient[1] = std::nan(""); },
         L"「法勾配範囲 (1:n)」が入力されていません。"},
        {0, [](tagBANK& b) { b.m_dCrestHeight[2] = UNDEF_VALUE; },
         L"「天端高範囲(標高Y)」が入力されていません。"},
        {3, [](tagBANK& b) { b.m_dGradient[2] = -0.1; }, L"「法勾配範囲 (1:n)」に負の値は入力できません。"},
        {2, [](tagBANK& b) { b.m_dSlopeHeight[2] = -0.5; },
         L"「法高範囲(1段当り)」に負の値は入力できません。"},
        {1, [](tagBANK& b) { b.m_dCrestWidth[0] = -1.0; }, L"「天端幅範囲」に負の値は入力できません。"},
        {3, [](tagBANK& b) { b.m_dBermWidth = -1.0; }, L"「小段幅」に負の値は入力できません。"},
        {0, [](tagBANK& b) { b.m_dCrestHeight[2] = 0.0; }, L"「天端高範囲(標高Y)」の刻みが0です。"},
        {3, [](tagBANK& b) { b.m_dGradient[2] = 0.0; }, L"「法勾配範囲 (1:n)」の刻みが0です。"},
        {3,
         [](tagBANK& b) {
             b.m_dSlopeHeight[0] = 0.0;
             b.m_dBermWidth = 0.0;
         },
         L"「法高範囲(1段当り)」と「小段幅」がどちらも0です。"},
        // A start above its end would give no fill at all.
        {3,
         [](tagBANK& b) {
             // 2.5 down to 2.0 is reversed by five steps of 0.1, far more than the one step that
             // GetRangeValues tolerates.
             b.m_dGradient[0] = 2.5;
             b.m_dGradient[1] = 2.0;
         },
         L"「法勾配範囲 (1:n)」の開始値が終了値より大きくなっています。"},
        {0,
         [](tagBANK& b) {
             // 107.5 down to 107.0 is reversed by exactly one step of 0.5, which is already
             // refused.
             b.m_dCrestHeight[0] = 107.5;
             b.m_dCrestHeight[1] = 107.0;
         },
         L"「天端高範囲(標高Y)」の開始値が終了値より大きくなっています。"},
        {1,
         [](tagBANK& b) {
             b.m_dCrestWidth[0] = 6.0;
             b.m_dCrestWidth[1] = 3.0;
         },
         L"「天端幅範囲」の開始値が終了値より大きくなっています。"},
        {2, [](tagBANK& b) { b.m_dSlopeHeight[1] = 1.0; },
         L"「法高範囲(1段当り)」の開始値が終了値より大きくなっています。"},
        // A step so fine that the study would build tens of thousands of fills.
        {2, [](tagBANK& b) { b.m_dSlopeHeight[2] = 1e-3; },
         L"「法高範囲(1段当り)」の刻みが細かすぎます。盛土の検討は1000ケースまでです。"},
        {0, [](tagBANK& b) { b.m_dCrestHeight[2] = 0.01; },
         L"「法勾配範囲 (1:n)」「天端高範囲(標高Y)」の刻みが細かすぎます。盛土の検討は1000ケースまでです。"},
    };
    for (const Case& c : cases) {
        tagBANK b = GradientStudy();
        b.m_nChangeKind = c.kind;
        // Ends and steps for the three other quantities make the side complete whichever kind the
        // case selects.
        b.m_dCrestHeight[1] = 107.0;
        b.m_dCrestHeight[2] = 0.5;
        b.m_dCrestWidth[1] = 6.0;
        b.m_dCrestWidth[2] = 1.0;
        b.m_dSlopeHeight[1] = 4.0;
        b.m_dSlopeHeight[2] = 0.5;
        std::wstring message = L"old";
        EXPECT_TRUE(b.IsValid(message)) << c.kind;
        // A passing check must clear the message it was handed, here seeded with "old".
        EXPECT_TRUE(message.empty());
        c.mutate(b);
        EXPECT_FALSE(b.IsValid(message)) << c.kind;
        EXPECT_FALSE(b.IsValid());
        EXPECT_EQ(message, c.message);
    }

    // A start above the end by less than one step is no reversal: the study takes the end alone.
    tagBANK nearly = GradientStudy();
    // 2.05 lies above the end 2.0 by half a step of 0.1.
    nearly.m_dGradient[0] = 2.05;
    std::wstring nearlyMessage;
    EXPECT_TRUE(nearly.IsValid(nearlyMessage));
    EXPECT_TRUE(nearlyMessage.empty());
    EXPECT_EQ(tagBANK::GetRangeValues(nearly.m_dGradient), std::vector<double>{2.0});

    // The case's list names the side as well.
    CPrmBank r;
    r.m_Bank[1] = GradientStudy();
    r.m_Bank[1].m_dBermWidth = -1.0;
    std::wstring message;
    // The record-level message wraps the side's message with the setting's name and the side; side
    // 0, still default, passes.
    EXPECT_TRUE(r.IsValid(0, message));
    EXPECT_FALSE(r.IsValid(1, message));
    EXPECT_EQ(message, L"「盛土地形設定」で「小段幅」に負の値は入力できません。(下流側)");
    r.m_Bank[0] = r.m_Bank[1];
    EXPECT_FALSE(r.IsValid(0, message));
    EXPECT_EQ(message, L"「盛土地形設定」で「小段幅」に負の値は入力できません。(上流側)");
    // Index 2 is outside the two sides and fails.
    EXPECT_FALSE(r.IsValid(2, message));
}

TEST(CPrmBank, RangeValues) {
    // From 10 in steps of 0.3 the sums 10, 10.3, 10.6 and 10.9 stay within 11, the next sum 11.2
    // passes it, so 11 itself closes the list; a start above the end by a whole step, a negative
    // step or an undefined bound gives no values.
    struct Case {
        double from, to, step;
        std::vector<double> values;
    };
    const Case cases[] = {
        {10.0, 11.0, 0.3, {10.0, 10.3, 10.6, 10.9, 11.0}},  // the last value is clamped to the end
        {10.0, 11.0, 0.5, {10.0, 10.5, 11.0}},
        {10.0, 11.0, 0.0, {10.0}},    // no step: the start alone
        {10.0, 11.0, 5e-14, {10.0}},  // below the zero tolerance
        {11.2, 11.0, 0.3, {11.0}},    // start above the end by less than a step
        {11.3, 11.0, 0.3, {}},        // by a whole step
        {10.0, 11.0, -0.3, {}},       // a negative step never reaches the end
        {UNDEF_VALUE, 11.0, 0.3, {}},
        {10.0, UNDEF_VALUE, 0.3, {}},
        {10.0, 10.0, 0.5, {10.0}},
    };
    for (const Case& c : cases) {
        const double range[3] = {c.from, c.to, c.step};
        const std::vector<double> values = tagBANK::GetRangeValues(range);
        // Counts are compared exactly, the values only within 1e-12, since they come from repeated
        // addition.
        ASSERT_EQ(values.size(), c.values.size()) << c.from << " " << c.to << " " << c.step;
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], c.values[i], 1e-12) << i;
    }
    // The values are summed step by step, so their last bits are those of repeated addition.
    const double tenths[3] = {1.0, 2.0, 0.1};
    const std::vector<double> summed = tagBANK::GetRangeValues(tenths);
    ASSERT_EQ(summed.size(), 11u);
    // 1.0 + 0.1 rounds to exactly 1.1, but every later addition carries the error forward.
    EXPECT_EQ(summed[1], 1.1);
    EXPECT_EQ(summed[2], 1.2000000000000002);
    EXPECT_EQ(summed[3], 1.3000000000000003);
    EXPECT_EQ(summed[10], 2.0);  // clamped to the end
    // A step too fine to be meant stops one past the study's limit rather than running on.
    const double fine[3] = {0.0, 1e30, 1e-12};
    // 1e30 / 1e-12 steps could never be stepped through; the list stops at MAX_STUDY + 1 values,
    // so a size above MAX_STUDY marks a step too fine.
    EXPECT_EQ(tagBANK::GetRangeValues(fine).size(), static_cast<size_t>(tagBANK::MAX_STUDY) + 1);
}

TEST(CPrmBank, CompleteWhenEveryNeededValueIsGiven) {
    // IsComplete asks only whether each needed value is given: a side reset by Init(0) is
    // complete, while a negative step or a reversed range still counts as complete, being left for
    // IsValid to refuse.
    struct Case {
        const char* what;
        void (*mutate)(tagBANK&);
        bool complete;
    };
    const Case cases[] = {
        {"as laid out", [](tagBANK&) {}, true},
        {"not in use, nothing given", [](tagBANK& b) { b.Init(0); }, true},
        {"berm missing", [](tagBANK& b) { b.m_dBermWidth = UNDEF_VALUE; }, false},
        {"toe missing", [](tagBANK& b) { b.m_ToePoint.Init(); }, false},
        // Given but unusable values are complete: the study refuses them by name.
        {"negative step", [](tagBANK& b) { b.m_dGradient[2] = -0.1; }, true},
        {"reversed range",
         [](tagBANK& b) {
             b.m_dGradient[0] = 2.5;
             b.m_dGradient[1] = 2.0;
         },
         true},
    };
    for (const Case& k : cases) {
        tagBANK b = GradientStudy();
        k.mutate(b);
        EXPECT_EQ(b.IsComplete(), k.complete) << k.what;
    }
}

}  // namespace cprmbanktest
