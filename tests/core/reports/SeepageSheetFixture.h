#pragma once
// A case whose result snapshot holds the patterns of a standard with constructed seepage lines,
// started on the page engine or on a recording Word component, for the tests of the seepage-line
// sheets: block sequences of paper and Word runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/reports/SeepageSheets.h"
#include "core/seepage/CALCPATTERN.h"
#include "platform/Archive.h"
#include "platform/CInsAll3.h"
#include "platform/DocxWriter.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"
#include "tests/core/seepage/SoakSections.h"
#include "tests/platform/DocxTestSupport.h"

namespace seepage_test {

using Blocks = std::vector<std::wstring>;
inline const std::wstring kUni = L"4_浸潤線計算書_均一型.gfm";
inline const std::wstring kCom = L"4_浸潤線計算書_共通.gfm";
inline const std::wstring kSlo = L"4_浸潤線計算書_傾斜遮水ゾーン型.gfm";
inline const std::wstring kRes = L"3_計算結果_共通.gfm";

// A case whose snapshot has the patterns of a standard with seepage lines of n points.
struct SeepageCase {
    CCase c;
    CInsAll3 engine;
    CRecordingWord* word = nullptr;

    explicit SeepageCase(int standard = 0, int type = CPrmDam::TYPE_UNIFORM) {
        CPrmResult& r = c.m_PrmResult;
        r.m_Reference.m_nStandard = standard;
        r.m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        r.m_Dam.m_nType = type;
        r.m_Calc.m_dSoakPitch = 0.5;
        for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p) {
            CALCPATTERN* row = r.m_Calc.GetPattern(standard, p);
            row->m_dWaterLevel = 10.0;
            row->m_nAutoLine = 1;
            row->m_nQuake = 1;
            Line(p, 10);
            Construct(p, 35.0, 4.0);
        }
        c.m_bSeepageHeadPending = true;
        c.m_bChapterPrinted = false;
    }
    void Line(int p, int n) {
        CDPolyString* line = c.m_PrmResult.m_Calc.GetSoakLine(c.m_PrmResult.m_Reference.m_nStandard, p);
        line->RemoveAll();
        for (int i = 0; i < n; ++i)
            line->AddNew(i, 10.0 - 0.1 * i, i == 0 ? L"点A" : L"補間");
    }
    CALCPATTERN* Row(int p) {
        return c.m_PrmResult.m_Calc.GetPattern(c.m_PrmResult.m_Reference.m_nStandard, p);
    }
    void Construct(int p, double alpha, double h) {
        PRINTPATTERN& r = Row(p)->m_Print;
        r.InitPoint();
        r.m_dValue[SV_L1] = 10.0;
        r.m_dValue[SV_L2] = 20.0;
        r.m_dValue[SV_H] = h;
        r.m_dValue[SV_ALPHA] = alpha;
        r.m_dValue[SV_Y0] = 1.5;
        r.m_dValue[SV_A] = 2.0;
        r.m_dValue[SV_DA] = 0.5;
        for (int i = 0; i < PRINTPATTERN::POINT_COUNT; ++i)
            r.m_Point[i] = CDPoint(i, 2.0 * i);
    }
    void StartPaper() {
        c.SetInsAll(&engine);
        engine.SetStart(&c.m_PrintStr, Utf8ToWide(QUOR_FORMS_DIR));
    }
    void StartWord() {
        auto recording = std::make_unique<CRecordingWord>();
        word = recording.get();
        c.m_pWord = std::make_unique<CWordDriver>(std::move(recording));
    }
    // form#block of every placement, pages separated by "|".
    Blocks Paper() const {
        Blocks b;
        for (int page = 1; page <= engine.GetPageCount(); ++page) {
            if (page > 1) b.push_back(L"|");
            for (const CPrintPlacement& p : engine.GetPage(page)->placements)
                b.push_back(p.form + L"#" + std::to_wstring(p.block));
        }
        return b;
    }
    // The slot texts that the n-th placement of form#block shows.
    std::map<int, std::wstring> Shown(const std::wstring& form, int block, int n = 0) const {
        for (int page = 1; page <= engine.GetPageCount(); ++page) {
            const CPrintPage* pg = engine.GetPage(page);
            for (const CPrintPlacement& p : pg->placements) {
                if (p.form != form || p.block != block || n-- > 0) continue;
                std::map<int, std::wstring> slots;
                for (size_t i = p.firstItem; i < p.firstItem + p.itemCount; ++i)
                    if (pg->items[i].kind == PRINT_ITEM_SLOT)
                        slots[pg->items[i].style->slot] = pg->items[i].text;
                return slots;
            }
        }
        ADD_FAILURE() << "no placement " << n << " of block " << block;
        return {};
    }
    // The fields of the n-th Word block of that name.
    std::map<std::wstring, std::wstring> Fields(const std::wstring& name, int n = 0) const {
        for (const CWordBlockRecord& b : word->blocks)
            if (b.name == name && n-- == 0) return b.fields;
        ADD_FAILURE() << "no Word block " << WideToUtf8(name);
        return {};
    }
    // The whole case as the document stores it.
    std::vector<uint8_t> Stored() {
        c.m_nUse = 1;
        CArchive ar;
        c.Store(ar, CCase::CURRENT_VERSION);
        return ar.GetBuffer();
    }
    // How many labels on all pages read the text.
    int PaperLabels(const std::wstring& text) const {
        int n = 0;
        for (int page = 1; page <= engine.GetPageCount(); ++page)
            for (const CPrintItem& item : engine.GetPage(page)->items)
                if (item.kind == PRINT_ITEM_LABEL && item.text == text) ++n;
        return n;
    }
    void CheckPaper() const {
        EXPECT_EQ(engine.GetSafetyBreaks(), 0) << WideToUtf8(engine.Dump());
        EXPECT_TRUE(engine.GetErrors().empty()) << WideToUtf8(engine.Dump());
    }
};

inline std::wstring B(const std::wstring& form, int block) {
    return form + L"#" + std::to_wstring(block);
}

inline Blocks Repeat(const std::wstring& b, int n) {
    return Blocks(static_cast<size_t>(n), b);
}

inline Blocks Join(std::initializer_list<Blocks> parts) {
    Blocks all;
    for (const Blocks& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// A case whose snapshot holds what the construction built on a section of the seepage tests with
// permeabilities a (k1, or kv of the sheet) and b (k2, kr); the case's own conditions are the
// same but for the line of pattern 2, which no report may rebuild.
struct BuiltCase : SeepageCase {
    BuiltCase(SoakSection& s, double a, double b) : SeepageCase(0, s.dam.m_nType) {
        s.calc.m_dSoakPitch = 0.5;
        for (int i = 0; i < 5; ++i)
            s.calc.GetPattern(0, i)->m_nQuake = 1;
        s.calc.CreateSoak(&s.reference, &s.dam, &s.terrain, a, b);
        CPrmResult& r = c.m_PrmResult;
        r.m_Reference.Copy(&s.reference);
        r.m_Dam.Copy(&s.dam);
        r.m_Tikei.Copy(&s.terrain);
        r.m_Calc.Copy(&s.calc);
        r.m_Soil.m_dK1 = a;
        r.m_Soil.m_dKgEq = a;
        r.m_Soil.m_dK2 = b;
        c.m_PrmReference.Copy(&s.reference);
        c.m_PrmCalc.Copy(&s.calc);
        c.m_PrmCalc.GetSoakLine(0, 2)->RemoveAll();
    }
    // Every pattern on paper and in Word.
    void PrintAll(void (CCase::*paper)(int), void (CCase::*word)(int)) {
        StartPaper();
        for (int p = 0; p < 5; ++p)
            (c.*paper)(p);
        CheckPaper();
        StartWord();
        c.m_bSeepageHeadPending = true;
        for (int p = 0; p < 5; ++p)
            (c.*word)(p);
    }
};

// How many of the Word blocks written carry the text in the Quor template's sources.
inline int QuorBlocksWith(const Blocks& written, const std::string& utf8Text) {
    std::map<std::wstring, bool> carries;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QUOR_FORMS_DIR) + "/word/Quor")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (size_t at = xml.find("<block name=\""); at != std::string::npos;
             at = xml.find("<block name=\"", at + 1)) {
            const size_t nameStart = at + 13;
            const size_t nameEnd = xml.find('"', nameStart);
            const size_t end = xml.find("</block>", nameEnd);
            carries[Utf8ToWide(xml.substr(nameStart, nameEnd - nameStart))] =
                xml.substr(nameEnd, end - nameEnd).find(utf8Text) != std::string::npos;
        }
    }
    int n = 0;
    for (const std::wstring& name : written)
        if (carries[name]) ++n;
    return n;
}

// The messages of appending the blocks to the Quor template assembled from its sources.
inline std::vector<std::wstring> MissingQuorBlocks(const std::set<std::wstring>& blocks) {
    docx_test::TempFolder folder;
    std::string bytes, error;
    const std::string sources = std::string(QUOR_FORMS_DIR) + "/word/";
    EXPECT_TRUE(AssembleDocxTemplate(sources + "Quor", sources + "styles.xml", bytes, &error)) << error;
    const std::string path = (folder.path / "Quor.docx").string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    CDocxWriter writer;
    writer.OpenTemplate(Utf8ToWide(path));
    for (const std::wstring& block : blocks)
        if (block != T_Word::kPageBreak) writer.OutputBlock(block);
    return writer.GetErrors();
}

}  // namespace seepage_test
