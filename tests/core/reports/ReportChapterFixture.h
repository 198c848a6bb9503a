#pragma once
// A case with the shipped forms and a recording Word component, for tests of the report's
// chapters: the blocks each page got, the Word blocks in order, and the Word templates' blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "platform/CInsAll3.h"
#include "platform/DocxAssembler.h"
#include "platform/DocxTemplate.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"

struct ReportChapterFixture : ::testing::Test {
    CCase c;
    CInsAll3 engine;
    CRecordingWord* word = nullptr;

    // A paper run of the shipped forms is open on the case.
    void StartPaper() {
        c.SetInsAll(&engine);
        engine.SetStart(&c.m_PrintStr, Utf8ToWide(QUOR_FORMS_DIR));
    }
    void EndPaper() {
        engine.SetEnd();
        c.SetInsAll(nullptr);
    }
    // A Word run into a recording is open on the case.
    void StartWord() {
        auto recording = std::make_unique<CRecordingWord>();
        word = recording.get();
        c.m_pWord = std::make_unique<CWordDriver>(std::move(recording));
    }

    // "form#block" of every placement, pages separated by "|".
    std::vector<std::wstring> Blocks() const {
        std::vector<std::wstring> out;
        for (int p = 1; p <= engine.GetPageCount(); ++p) {
            if (p > 1) out.push_back(L"|");
            for (const CPrintPlacement& placement : engine.GetPage(p)->placements)
                out.push_back(placement.form + L"#" + std::to_wstring(placement.block));
        }
        return out;
    }
    // Placements of a form#block on each page.
    std::vector<int> CountPerPage(const std::wstring& formBlock) const {
        std::vector<int> counts;
        for (int p = 1; p <= engine.GetPageCount(); ++p) {
            int n = 0;
            for (const CPrintPlacement& placement : engine.GetPage(p)->placements)
                n += (placement.form + L"#" + std::to_wstring(placement.block)) == formBlock;
            counts.push_back(n);
        }
        return counts;
    }
    // The run laid out every block where the chapter counted it: no missing form or block and no
    // block pushed to a new page by the engine.
    void ExpectCleanLayout() const {
        for (const std::wstring& e : engine.GetErrors())
            ADD_FAILURE() << WideToUtf8(e);
        EXPECT_EQ(engine.GetSafetyBreaks(), 0);
    }

    // Word blocks in order.
    std::vector<std::wstring> WordNames() const { return word->Names(); }
    const CWordBlockRecord* LastWordBlock(const std::wstring& name) const {
        for (auto it = word->blocks.rbegin(); it != word->blocks.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    // Every block the recording got exists in the shipped template (commands aside).
    void ExpectWordBlocksIn(const char* templateName) const {
        const std::filesystem::path sources = std::filesystem::path(QUOR_FORMS_DIR) / "word";
        std::string bytes, error;
        ASSERT_TRUE(AssembleDocxTemplate((sources / templateName).string(), (sources / "styles.xml").string(),
                                         bytes, &error))
            << error;
        CDocxTemplate t;
        ASSERT_TRUE(t.Read(bytes));
        const std::vector<std::wstring> names = t.BlockNames();
        const std::set<std::wstring> known(names.begin(), names.end());
        for (const std::wstring& name : word->Names()) {
            if (name == T_Word::kPageBreak || name == T_Word::kLandscape || name == T_Word::kEnd) continue;
            EXPECT_TRUE(known.count(name) != 0) << templateName << " lacks " << WideToUtf8(name);
        }
    }
};
