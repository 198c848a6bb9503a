/*
 * Tests how CManageCore writes and reads its document body: the case array's rounding, the case
 * count and active index, the twenty cases, and from version 30 on the CAD settings. Filled builds
 * a sample document that most tests either round-trip through StoreCore and LoadCore or compare
 * byte for byte with a hand-written layout. LoadCore and TakeDocument also set the
 * application-wide rounding in SystemManage, so each test holds a RoundingGuard that puts the
 * earlier value back when it ends. Failed loads must throw CArchiveException and leave both the
 * document and the application rounding as they were.
 */
#include "core/case/CManageCore.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/case/CCase.h"
#include "core/model/SystemManage.h"
#include "platform/IndexError.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cmanagecoretest {

// Stores the whole body into a fresh archive and returns its bytes, so two documents can be
// compared through their serialized form.
std::vector<uint8_t> Body(const CManageCore& core, int version) {
    CArchive ar;
    core.StoreCore(ar, version);
    return ar.GetBuffer();
}

// A document of three used cases, case 2 active, its own rounding and CAD title.
std::unique_ptr<CManageCore> Filled() {
    auto core = std::make_unique<CManageCore>();
    core->DefaultReg();
    core->InitCore();
    case_samples::FillSimple(*core->m_CaseArray.GetCase(0), 1, 1);
    case_samples::FillDetailed(*core->m_CaseArray.GetCase(2), 2);
    case_samples::FillSimple(*core->m_CaseArray.GetCase(19), 3, 4);
    core->m_CaseArray.SetActiveID(2);
    core->m_CaseArray.m_Rounding.m_nDigitFs = 2;
    core->m_CaseArray.m_Rounding.m_nEnableRound = 0;
    core->m_Reg.m_CadSetting.m_strTitle = L"断面図";
    return core;
}

// LoadCore and TakeDocument overwrite the process-wide rounding; restoring it in the destructor
// keeps one test's loaded rounding from leaking into the next.
struct RoundingGuard {
    CRounding saved = SystemManage::GetRounding();
    ~RoundingGuard() { SystemManage::SetRounding(saved); }
};

TEST(CManageCore, FreshDocument) {
    RoundingGuard guard;
    CManageCore core;
    // A constructed core has no cases until InitCore creates the twenty.
    EXPECT_EQ(core.m_CaseArray.GetSize(), 0);
    core.DefaultReg();
    core.InitCore();
    EXPECT_EQ(core.m_CaseArray.GetSize(), 20);
    EXPECT_EQ(core.m_CaseArray.GetActiveID(), 0);
    EXPECT_EQ(core.m_CaseArray.GetActiveCase(), core.m_CaseArray.GetCase(0));
    EXPECT_FALSE(core.IsModify());
    const CRounding& r = core.m_CaseArray.m_Rounding;
    EXPECT_EQ((std::vector<int>{r.m_nEnableRound, r.m_nRoundType, r.m_nRoundTypeFs, r.m_nDigitFs, r.m_nDigitC,
                                r.m_nDigitPhi, r.m_nDigitMesh}),
              (std::vector<int>{1, 2, 2, 3, 2, 1, 0}));
    EXPECT_THROW(core.m_CaseArray.GetCase(20), CIndexError);
    EXPECT_THROW(core.m_CaseArray.GetCase(-1), CIndexError);
    // SetActiveID does not check its range; the bad index only throws once it is used by
    // GetActiveCase or DrawCore.
    core.m_CaseArray.SetActiveID(25);
    EXPECT_THROW(core.m_CaseArray.GetActiveCase(), CIndexError);
    EXPECT_THROW(core.DrawCore(), CIndexError);
}

TEST(CManageCore, BodyLayout) {
    RoundingGuard guard;
    const auto core = Filled();
    for (int version : {29, 30, 37}) {
        CArchive w;
        core->m_CaseArray.m_Rounding.Store(w, version);
        // The expected layout is rounding, then the count 20 and the active index 2 as 32-bit
        // ints, then every case in order.
        w << int32_t(20) << int32_t(2);
        for (int i = 0; i < 20; ++i)
            core->m_CaseArray.GetCase(i)->Store(w, version);
        if (version >= 30) core->m_Reg.m_CadSetting.Store(w, version);
        EXPECT_EQ(Body(*core, version), w.GetBuffer()) << version;
    }
    // Empty cases are one int each: rounding, count, index, 17 empty cases and the CAD settings.
    CManageCore empty;
    empty.InitCore();
    // Seven rounding ints (28 bytes), count and index (8 bytes) and twenty 4-byte empty cases make
    // 116 bytes at version 29, which has no CAD settings.
    EXPECT_EQ(Body(empty, 29).size(), 7u * 4 + 4 + 4 + 20u * 4);
}

TEST(CManageCore, LoadedBodyStoresTheSameBytes) {
    RoundingGuard guard;
    const auto source = Filled();
    for (int version : {30, 37}) {
        const std::vector<uint8_t> bytes = Body(*source, version);
        CManageCore core;
        core.DefaultReg();
        core.InitCore();
        CArchive ar(bytes);
        core.LoadCore(ar, version);
        // No bytes may be left over, so LoadCore reads exactly what StoreCore wrote for that
        // version.
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_EQ(Body(core, version), bytes) << version;
        EXPECT_EQ(core.m_CaseArray.GetActiveID(), 2);
        EXPECT_EQ(core.m_Reg.m_CadSetting.m_strTitle, L"断面図");
        EXPECT_FALSE(core.IsModify());
        // The loaded rounding is the application's.
        EXPECT_EQ(SystemManage::GetRounding().m_nDigitFs, 2);
        EXPECT_EQ(SystemManage::GetRounding().m_nEnableRound, 0);
        // The loaded m_nEnableRound of 0 turns rounding off, so Round gives back 1.23456
        // unchanged.
        EXPECT_EQ(core.Round(1.23456, 0), 1.23456);  // rounding switched off
        EXPECT_NE(core.GetRoundBase(), nullptr);
    }
}

TEST(CManageCore, OlderBodyKeepsTheCadSettings) {
    RoundingGuard guard;
    const auto source = Filled();
    const std::vector<uint8_t> bytes = Body(*source, 29);
    CManageCore core;
    core.DefaultReg();
    core.m_Reg.m_CadSetting.m_strTitle = L"前の表題";
    core.InitCore();
    CArchive ar(bytes);
    // Version 29 bodies carry no CAD settings, so the title already set before loading has to
    // stay.
    core.LoadCore(ar, 29);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_EQ(core.m_Reg.m_CadSetting.m_strTitle, L"前の表題");
}

TEST(CManageCore, FewerCasesLeaveTheRestAsTheyWere) {
    RoundingGuard guard;
    const auto source = Filled();
    CArchive w;
    source->m_CaseArray.m_Rounding.Store(w, 37);
    // The body declares one case with active index 0; cases 1 to 19 are not in the stream.
    w << int32_t(1) << int32_t(0);
    source->m_CaseArray.GetCase(0)->Store(w, 37);
    source->m_Reg.m_CadSetting.Store(w, 37);

    auto core = Filled();
    CCase* kept = core->m_CaseArray.GetCase(2);
    CArchive ar(w.GetBuffer());
    core->LoadCore(ar, 37);
    EXPECT_EQ(core->m_CaseArray.GetActiveID(), 0);
    // Cases beyond the count are neither replaced nor reset: case 2 keeps the same object and is
    // still in use.
    EXPECT_EQ(core->m_CaseArray.GetCase(2), kept);
    EXPECT_EQ(kept->m_nUse, 1);
    EXPECT_TRUE(core->m_CaseArray.GetCase(0)->IsSame(source->m_CaseArray.GetCase(0)));
}

TEST(CManageCore, DamagedBodyChangesNothing) {
    RoundingGuard guard;
    const auto source = Filled();
    const std::vector<uint8_t> good = Body(*source, 37);
    auto core = std::make_unique<CManageCore>();
    core->DefaultReg();
    core->InitCore();
    case_samples::FillSimple(*core->m_CaseArray.GetCase(5), 7, 0);
    // The body before any failed load is the reference each damaged input is compared against.
    const std::vector<uint8_t> before = Body(*core, 37);
    const CRounding app = SystemManage::GetRounding();

    auto withHeader = [&](int32_t count, int32_t active) {
        CArchive w;
        source->m_CaseArray.m_Rounding.Store(w, 37);
        w << count << active;
        std::vector<uint8_t> bytes = w.GetBuffer();
        // The first 36 bytes of the good body are replaced by the rebuilt header, so the original
        // cases and CAD settings follow a count or index that LoadCore has to refuse.
        bytes.insert(bytes.end(), good.begin() + 36, good.end());
        return bytes;
    };
    const std::vector<std::vector<uint8_t>> damaged = {
        std::vector<uint8_t>(good.begin(), good.begin() + 30),    // in the header
        std::vector<uint8_t>(good.begin(), good.end() - 1),       // in the CAD settings
        std::vector<uint8_t>(good.begin(), good.begin() + 2000),  // in a case
        withHeader(21, 0),                                        // too many cases
        withHeader(-1, 0),
        withHeader(20, 20),  // active index outside
        withHeader(20, -1),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        CArchive ar(damaged[i]);
        // Every damaged body throws, and the document's stored bytes and the application rounding
        // stay exactly as before.
        EXPECT_THROW(core->LoadCore(ar, 37), CArchiveException) << i;
        EXPECT_EQ(Body(*core, 37), before) << i;
        EXPECT_EQ(SystemManage::GetRounding().m_nDigitFs, app.m_nDigitFs) << i;
    }
}

TEST(CManageCore, ModifiedAndClearedAcrossCases) {
    RoundingGuard guard;
    auto core = Filled();
    EXPECT_TRUE(core->IsModify() == false);
    // A modify flag set deep inside one case's result settings is enough to mark the whole
    // document modified.
    core->m_CaseArray.GetCase(19)->m_PrmResult.m_ShowKeyBentonite.SetModify();
    EXPECT_TRUE(core->IsModify());
    core->ResetModify();
    EXPECT_FALSE(core->IsModify());
    // ClearResult empties all three mesh sets of every case, while input such as the job site name
    // stays.
    core->ClearResult();
    for (int i = 0; i < 20; ++i) {
        for (int set = 0; set < 3; ++set)
            EXPECT_EQ(core->m_CaseArray.GetCase(i)->m_PrmResult.m_Mesh[set].centres.GetSize(), 0);
    }
    EXPECT_EQ(core->m_CaseArray.GetCase(0)->m_PrmJobsite.m_strSite, L"〇〇ため池");
}

TEST(CManageCore, TakingADocumentRead) {
    RoundingGuard guard;
    auto open = Filled();
    open->m_Reg.m_RefDraw.m_nFontSize = 12;
    // CreateEmpty gives a document of twenty unused cases that still carries over the open
    // document's registry settings, here the font size 12.
    auto fresh = open->CreateEmpty();
    EXPECT_EQ(fresh->m_Reg.m_RefDraw.m_nFontSize, 12);
    EXPECT_EQ(fresh->m_CaseArray.GetSize(), 20);
    EXPECT_EQ(fresh->m_CaseArray.GetCase(0)->m_nUse, 0);
    fresh->m_Reg.m_CadSetting.m_strTitle = L"読んだ表題";
    fresh->m_Reg.m_RefDraw.m_nFontSize = 9;
    fresh->m_CaseArray.m_Rounding.m_nDigitFs = 4;
    case_samples::FillSimple(*fresh->m_CaseArray.GetCase(3), 8, 0);
    // TakeDocument takes the cases, the CAD title and the rounding, which it also hands to the
    // application, but keeps the open document's drawing settings.
    open->TakeDocument(*fresh);
    EXPECT_EQ(open->m_CaseArray.GetCase(3)->m_nUse, 1);
    EXPECT_EQ(open->m_CaseArray.GetCase(0)->m_nUse, 0);
    EXPECT_EQ(open->m_Reg.m_CadSetting.m_strTitle, L"読んだ表題");
    EXPECT_EQ(open->m_Reg.m_RefDraw.m_nFontSize, 12);  // the application's settings stay
    EXPECT_EQ(SystemManage::GetRounding().m_nDigitFs, 4);
}

}  // namespace cmanagecoretest
