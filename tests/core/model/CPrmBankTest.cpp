#include "core/model/CPrmBank.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace {
// Upstream side in use, gradient varied 1.5 to 2.0 by 0.1, toe given.
tagBANK GradientStudy() {
    tagBANK b;
    b.Init(0);
    b.m_nUse = 1;
    b.m_nChangeKind = tagBANK::CHANGE_GRADIENT;
    b.m_dCrestWidth[0] = 3.0;
    b.m_dCrestHeight[0] = 105.0;
    b.m_dGradient[0] = 1.5;
    b.m_dGradient[1] = 2.0;
    b.m_dGradient[2] = 0.1;
    b.m_dSlopeHeight[0] = 2.0;
    b.m_dBermWidth = 1.0;
    b.m_ToePoint = CDPoint(-20.0, 98.0);
    return b;
}

std::vector<uint8_t> HandWritten(const tagBANK& b, int version) {
    CArchive w;
    w << int32_t(b.m_nUse) << int32_t(b.m_nChangeKind);
    for (const double* r : {b.m_dCrestWidth, b.m_dCrestHeight, b.m_dGradient, b.m_dSlopeHeight})
        w << r[0] << r[1] << r[2];
    w << b.m_dBermWidth << int32_t(b.m_nToeChoice) << b.m_ToePoint.x << b.m_ToePoint.y
      << int32_t(b.m_ToePoint.flag);
    b.m_Soil.Store(w, version);
    return w.GetBuffer();
}
}  // namespace

TEST(CPrmBank, Defaults) {
    CPrmBank r;
    EXPECT_TRUE(r.IsValid());
    EXPECT_FALSE(r.IsCalc());
    EXPECT_EQ(r.m_Bank[0].m_Soil.m_name, L"上流側盛土");
    EXPECT_EQ(r.m_Bank[1].m_Soil.m_name, L"下流側盛土");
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
    r.m_Bank[0] = GradientStudy();
    r.m_Bank[0].m_Soil.m_gammaT = 18.5;
    r.m_Bank[1].m_nToeChoice = 1;
    for (int version : {17, 26, 30, 37}) {
        std::vector<uint8_t> expected = HandWritten(r.m_Bank[0], version);
        const std::vector<uint8_t> lower = HandWritten(r.m_Bank[1], version);
        expected.insert(expected.end(), lower.begin(), lower.end());
        EXPECT_EQ(StoreRecord(r, version), expected) << version;
        CPrmBank back;
        LoadRecord(back, expected, version);
        EXPECT_TRUE(back.IsSame(&r)) << version;
    }
    EXPECT_TRUE(StoreRecord(r, 16).empty());
}

TEST(CPrmBank, Version16LeavesDefaults) {
    CPrmBank r;
    LoadRecord(r, {}, 16);
    const CPrmBank fresh;
    EXPECT_TRUE(r.IsSame(&fresh));
    EXPECT_EQ(r.m_Bank[1].m_Soil.m_name, L"下流側盛土");
}

TEST(CPrmBank, TruncatedLoadChangesNothing) {
    CPrmBank r;
    r.m_Bank[0] = GradientStudy();
    std::vector<uint8_t> bytes = StoreRecord(r, 37);
    bytes.resize(bytes.size() - 10);
    CPrmBank target;
    CArchive ar(bytes);
    EXPECT_THROW(target.Load(ar, 37), CArchiveException);
    const CPrmBank fresh;
    EXPECT_TRUE(target.IsSame(&fresh));
}

TEST(CPrmBank, CopyAndIsSame) {
    CPrmBank a;
    a.m_Bank[1] = GradientStudy();
    CPrmBank b;
    b.SetModify();
    b.Copy(&a);
    EXPECT_TRUE(b.IsModify());
    EXPECT_TRUE(b.IsSame(&a));
    b.m_Bank[1].m_ToePoint.x += 1e-6;  // points compare within their tolerance
    EXPECT_TRUE(b.IsSame(&a));
    b.m_Bank[1].m_ToePoint.x += 1e-4;
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.m_Bank[1].m_dGradient[2] = std::nextafter(0.1, 1.0);
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.m_Bank[1].m_Soil.m_cDash = 5.0;
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.m_Bank[1].m_ToePoint.Init();  // an undefined toe differs from a given one
    EXPECT_FALSE(b.IsSame(&a));
    EXPECT_FALSE(a.IsSame(&b));
}

TEST(CPrmBank, SideValidity) {
    tagBANK b = GradientStudy();
    EXPECT_TRUE(b.IsValid());
    b.m_dGradient[2] = 0.0;  // range without a step
    EXPECT_TRUE(b.IsStepMissing());
    EXPECT_FALSE(b.IsValid());
    b.m_dGradient[1] = 1.5;  // a range that starts where it ends needs no step
    EXPECT_TRUE(b.IsValid());
    b = GradientStudy();
    b.m_ToePoint.y = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());

    // Slope height varied: the gradient end is not needed.
    b = GradientStudy();
    b.m_nChangeKind = tagBANK::CHANGE_SLOPE_HEIGHT;
    b.m_dGradient[1] = UNDEF_VALUE;
    b.m_dGradient[2] = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());
    b.m_dSlopeHeight[1] = 4.0;
    b.m_dSlopeHeight[2] = 0.5;
    EXPECT_TRUE(b.IsValid());
    b.m_dSlopeHeight[2] = 0.0;
    EXPECT_FALSE(b.IsValid());

    // Crest height varied.
    b = GradientStudy();
    b.m_nChangeKind = tagBANK::CHANGE_CREST_HEIGHT;
    EXPECT_FALSE(b.IsValid());
    b.m_dCrestHeight[1] = 107.0;
    b.m_dCrestHeight[2] = 0.5;
    EXPECT_TRUE(b.IsValid());
    b.m_dCrestWidth[0] = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());

    // Crest width varied.
    b = GradientStudy();
    b.m_nChangeKind = tagBANK::CHANGE_CREST_WIDTH;
    b.m_dCrestWidth[1] = 6.0;
    EXPECT_FALSE(b.IsValid());
    b.m_dCrestWidth[2] = 1.0;
    EXPECT_TRUE(b.IsValid());
    b.m_dCrestWidth[2] = 0.0;
    EXPECT_FALSE(b.IsValid());

    // A fill needs a step height or a berm.
    b = GradientStudy();
    b.m_dSlopeHeight[0] = 0.0;
    b.m_dBermWidth = 0.0;
    EXPECT_FALSE(b.IsValid());
    b.m_dBermWidth = 1.0;
    EXPECT_TRUE(b.IsValid());

    b.m_nUse = 0;
    b.m_dBermWidth = UNDEF_VALUE;
    EXPECT_TRUE(b.IsValid());
}

TEST(CPrmBank, NegativeDimensionsAreInvalid) {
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
    b.m_dCrestHeight[0] = -5.0;
    b.m_dCrestHeight[1] = -3.0;
    b.m_dCrestHeight[2] = 0.5;
    EXPECT_TRUE(b.IsValid());
}

TEST(CPrmBank, RecordOperations) {
    CPrmBank r;
    r.m_Bank[1] = GradientStudy();
    EXPECT_TRUE(r.IsCalc());
    EXPECT_TRUE(r.IsValid(1));
    EXPECT_TRUE(r.IsValid(0));
    EXPECT_FALSE(r.IsValid(2));
    EXPECT_FALSE(r.IsValid(-1));
    r.m_Bank[1].m_dBermWidth = UNDEF_VALUE;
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

    r.SetSoilParamKh(0.2);
    EXPECT_EQ(r.m_Bank[0].m_Soil.m_kh, 0.2);
    EXPECT_EQ(r.m_Bank[1].m_Soil.m_kh, 0.2);
}
