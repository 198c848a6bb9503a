#pragma once
// Helpers of the chapter tests: a case with a print selection, the shipped forms laid out by the
// page engine and read back as a list of blocks, and a recording Word component whose blocks are
// checked against the shipped Quor template.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/CInsAll3.h"
#include "platform/DocxAssembler.h"
#include "platform/DocxTemplate.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"

namespace chapter_test {

using Blocks = std::vector<std::wstring>;

struct ChapterTest : ::testing::Test {
    CCase c;
    CReg reg;
    CInsAll3 engine;

    void SetUp() override {
        reg.Default();
        for (int& v : Print().m_nCalcCase)
            v = 0;
        c.m_PrmResult.m_Reference.m_nStandard = 0;
        c.SetPrintFlag(&reg, 0, 0);
    }
    CRefPrint& Print() { return reg.m_RefPrint; }
    // Turns on the print flag of (pattern, side, state) of the case's standard.
    void Select(int pattern, int side, int state) {
        Print().m_nCalcCase[CRefPrint::CalcCaseIndex(c.m_PrmResult.m_Reference.m_nStandard, pattern, side,
                                                     state)] = 1;
    }

    void BeginPaper() {
        c.SetInsAll(&engine);
        engine.SetStart(&c.m_PrintStr, Utf8ToWide(QUOR_FORMS_DIR));
    }
    // The blocks placed, "form#id", with "|" where a page begins (not before the first page). The
    // forms must hold every block asked for, and no block may have broken a page by itself. The
    // case keeps its slots until the next run.
    Blocks EndPaper() {
        engine.SetEnd();
        EXPECT_TRUE(engine.GetErrors().empty()) << WideToUtf8(engine.GetErrors().front());
        EXPECT_EQ(engine.GetSafetyBreaks(), 0);
        Blocks out;
        for (int i = 1; i <= engine.GetPageCount(); ++i) {
            if (i > 1) out.push_back(L"|");
            for (const CPrintPlacement& pl : engine.GetPage(i)->placements)
                out.push_back(pl.form + L"#" + std::to_wstring(pl.block));
        }
        return out;
    }
    // The text of a filled slot in the n-th placement of a form block ("form#id"), counted from 0.
    std::wstring SlotText(const std::wstring& formBlock, int nth, int slot) {
        int seen = 0;
        for (int i = 1; i <= engine.GetPageCount(); ++i) {
            const CPrintPage* page = engine.GetPage(i);
            for (const CPrintPlacement& pl : page->placements) {
                if (pl.form + L"#" + std::to_wstring(pl.block) != formBlock) continue;
                if (seen++ != nth) continue;
                for (size_t k = pl.firstItem; k < pl.firstItem + pl.itemCount; ++k) {
                    const CPrintItem& item = page->items[k];
                    if (item.kind == PRINT_ITEM_SLOT && item.style != nullptr && item.style->slot == slot)
                        return item.text;
                }
                return L"<no slot>";
            }
        }
        return L"<no block>";
    }

    CRecordingWord& BeginWord() {
        c.m_pWord = std::make_unique<CWordDriver>(std::make_unique<CRecordingWord>());
        return *static_cast<CRecordingWord*>(c.GetWord());
    }
    // The names the recording output; each block must be in the shipped template.
    Blocks WordNames(const CRecordingWord& w) {
        static const std::unique_ptr<CDocxTemplate> templ = [] {
            std::string bytes, error;
            const std::filesystem::path word = std::filesystem::path(QUOR_FORMS_DIR) / "word";
            EXPECT_TRUE(
                AssembleDocxTemplate((word / "Quor").string(), (word / "styles.xml").string(), bytes, &error))
                << error;
            auto t = std::make_unique<CDocxTemplate>();
            EXPECT_TRUE(t->Read(bytes));
            return t;
        }();
        Blocks names = w.Names();
        for (const std::wstring& n : names) {
            if (n != T_Word::kPageBreak && n != T_Word::kLandscape && n != T_Word::kEnd) {
                EXPECT_TRUE(templ->FindBlock(n)) << WideToUtf8(n);
            }
        }
        return names;
    }
};

}  // namespace chapter_test
