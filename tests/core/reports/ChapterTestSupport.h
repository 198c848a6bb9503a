#pragma once
// Helpers of the chapter tests: a case with a page engine on the shipped forms and a recording
// Word component, the blocks a run placed, the slots a block showed, and the check that every
// field of the shipped template's blocks was filled.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/case/CCase.h"
#include "platform/CInsAll3.h"
#include "platform/DocxAssembler.h"
#include "platform/DocxTemplate.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"

namespace chapter_test {

// A case on its way through one paper and one Word chapter run.
struct ChapterRun {
    CCase c;
    CInsAll3 engine;
    CRecordingWord* word = nullptr;

    ChapterRun() {
        c.SetInsAll(&engine);
        engine.SetStart(&c.m_PrintStr, Utf8ToWide(QUOR_FORMS_DIR) + L"/");
        auto recorder = std::make_unique<CRecordingWord>();
        word = recorder.get();
        c.m_pWord = std::make_unique<CWordDriver>(std::move(recorder));
    }
    ~ChapterRun() { c.SetInsAll(nullptr); }
};

// "form#block" of every placement, with "--" where a page begins after the first; overlays
// are marked "~".
inline std::vector<std::wstring> Placed(const CInsAll3& e) {
    std::vector<std::wstring> out;
    for (int p = 1; p <= e.GetPageCount(); ++p) {
        if (p > 1) out.push_back(L"--");
        for (const CPrintPlacement& pl : e.GetPage(p)->placements)
            out.push_back((pl.overlay ? L"~" : L"") + pl.form + L"#" + std::to_wstring(pl.block));
    }
    return out;
}

// The slots that one placement showed (slot number to text, empty texts left out). index counts
// the placements over every page, from 0.
inline std::map<int, std::wstring> Shown(const CInsAll3& e, size_t index) {
    std::map<int, std::wstring> slots;
    size_t at = 0;
    for (int p = 1; p <= e.GetPageCount(); ++p) {
        const CPrintPage& page = *e.GetPage(p);
        for (const CPrintPlacement& pl : page.placements) {
            if (at++ != index) continue;
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
                const CPrintItem& item = page.items[i];
                if (item.kind == PRINT_ITEM_SLOT && !item.text.empty()) slots[item.style->slot] = item.text;
            }
        }
    }
    return slots;
}

inline std::vector<std::wstring> Commands() {
    return {T_Word::kPageBreak, T_Word::kLandscape, T_Word::kEnd};
}

// Every recorded block exists in the shipped template, and every field, cell and picture place
// of it was set before it was output.
inline void ExpectBlocksFilled(const std::vector<CWordBlockRecord>& blocks,
                               const char* templateName = "Quor") {
    const std::string sources = std::string(QUOR_FORMS_DIR) + "/word/";
    std::string bytes, error;
    ASSERT_TRUE(AssembleDocxTemplate(sources + templateName, sources + "styles.xml", bytes, &error)) << error;
    CDocxTemplate t;
    ASSERT_TRUE(t.Read(bytes));
    for (const CWordBlockRecord& b : blocks) {
        bool command = false;
        for (const std::wstring& c : Commands())
            command = command || b.name == c;
        if (command) continue;
        const pugi::xml_node node = t.FindBlock(b.name);
        ASSERT_TRUE(node) << WideToUtf8(b.name);
        for (pugi::xpath_node tag : node.select_nodes(".//w:sdtPr/w:tag")) {
            const std::wstring v = Utf8ToWide(tag.node().attribute("w:val").value());
            if (v.size() < 2 || v[1] != L':') continue;
            const std::wstring name = v.substr(2);
            if (v[0] == L'F') {
                EXPECT_TRUE(b.fields.count(name)) << WideToUtf8(b.name) << ": field " << WideToUtf8(name);
            } else if (v[0] == L'T') {
                EXPECT_TRUE(b.rows.count(name)) << WideToUtf8(b.name) << ": cell " << WideToUtf8(name);
            } else if (v[0] == L'P') {
                EXPECT_TRUE(b.pictures.count(name)) << WideToUtf8(b.name) << ": picture " << WideToUtf8(name);
            }
        }
    }
}

}  // namespace chapter_test
