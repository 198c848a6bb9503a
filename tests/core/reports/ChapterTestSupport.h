#pragma once
// Helpers of the chapter tests: a case with a page engine on the shipped forms and a recording
// Word component, the blocks a run placed, the slots a block showed, and the check that every
// field of the shipped template's blocks was filled; and a fixture with a print selection whose
// placed blocks are read back as a list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/case/CCase.h"
#include "core/model/CReg.h"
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

// The texts of the pages as they read: per text line, top to bottom, its labels and filled slots
// left to right by where the text stands (the left end, middle or right end of its box by its
// alignment), one space between them; "--" where a page begins after the first.
inline std::vector<std::wstring> PageLines(const CInsAll3& e) {
    struct Word {
        double y, x;
        std::wstring text;
    };
    std::vector<std::wstring> out;
    for (int p = 1; p <= e.GetPageCount(); ++p) {
        if (p > 1) out.push_back(L"--");
        std::vector<Word> words;
        for (const CPrintItem& item : e.GetPage(p)->items) {
            if ((item.kind != PRINT_ITEM_LABEL && item.kind != PRINT_ITEM_SLOT) || item.text.empty())
                continue;
            const int align = item.style != nullptr ? item.style->align : PRINT_ALIGN_LEFT;
            const double x = align == PRINT_ALIGN_RIGHT    ? item.x + item.w
                             : align == PRINT_ALIGN_CENTER ? item.x + item.w / 2
                                                           : item.x;
            words.push_back({std::round((item.y + item.h / 2) * 10) / 10, x, item.text});
        }
        std::stable_sort(words.begin(), words.end(),
                         [](const Word& a, const Word& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        for (size_t i = 0; i < words.size(); ++i) {
            if (i == 0 || words[i].y != words[i - 1].y)
                out.push_back(words[i].text);
            else
                out.back() += L" " + words[i].text;
        }
    }
    return out;
}

// The text of a block of a shipped Word template: its paragraphs one a line, the cells of a table
// row joined by " | ", a field, cell or picture place as {name}.
inline std::wstring TemplateBlockText(const std::wstring& block, const std::string& templateName = "Quor") {
    static std::map<std::string, std::unique_ptr<CDocxTemplate>> assembled;
    std::unique_ptr<CDocxTemplate>& t = assembled[templateName];
    if (t == nullptr) {
        const std::string sources = std::string(QUOR_FORMS_DIR) + "/word/";
        std::string bytes, error;
        EXPECT_TRUE(AssembleDocxTemplate(sources + templateName, sources + "styles.xml", bytes, &error))
            << error;
        t = std::make_unique<CDocxTemplate>();
        EXPECT_TRUE(t->Read(bytes));
    }
    const pugi::xml_node node = t->FindBlock(block);
    if (!node) return L"<no block>";
    std::wstring out;
    std::function<void(pugi::xml_node)> walk = [&](pugi::xml_node n) {
        const std::string name = n.name();
        if (name == "w:sdt") {
            const std::wstring tag =
                Utf8ToWide(n.select_node(".//w:sdtPr/w:tag").node().attribute("w:val").value());
            if (tag.size() > 2 && tag[1] == L':') {
                out += L"{" + tag.substr(2) + L"}";
                return;
            }
        }
        if (name == "w:t") out += Utf8ToWide(n.text().get());
        for (pugi::xml_node child : n.children())
            walk(child);
        if (name == "w:p") out += L"\n";
        if (name == "w:tc" && n.next_sibling("w:tc")) {
            if (!out.empty() && out.back() == L'\n') out.pop_back();
            out += L" | ";
        }
    };
    for (pugi::xml_node child : node.children())
        walk(child);
    return out;
}

inline std::vector<std::wstring> Commands() {
    return {T_Word::kPageBreak, T_Word::kLandscape, T_Word::kEnd};
}

// Every recorded block exists in the shipped template, and every field, cell and picture place
// of it was set before it was output.
inline void ExpectBlocksFilled(const std::vector<CWordBlockRecord>& blocks,
                               const char* templateName = "Quor") {
    // Paths built by appending: GCC 12 at -O2 misreads a literal added to a string (-Warray-bounds).
    std::string form = QUOR_FORMS_DIR;
    form += "/word/";
    std::string styles = form;
    styles += "styles.xml";
    form += templateName;
    std::string bytes, error;
    ASSERT_TRUE(AssembleDocxTemplate(form, styles, bytes, &error)) << error;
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
            const std::string v = tag.node().attribute("w:val").value();
            if (v.size() < 2 || v[1] != ':') continue;
            const std::wstring name = Utf8ToWide(SdtPlaceName(v));
            if (v[0] == 'F') {
                EXPECT_TRUE(b.fields.count(name)) << WideToUtf8(b.name) << ": field " << WideToUtf8(name);
            } else if (v[0] == 'T') {
                EXPECT_TRUE(b.rows.count(name)) << WideToUtf8(b.name) << ": cell " << WideToUtf8(name);
            } else if (v[0] == 'P') {
                EXPECT_TRUE(b.pictures.count(name)) << WideToUtf8(b.name) << ": picture " << WideToUtf8(name);
            }
        }
    }
}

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
