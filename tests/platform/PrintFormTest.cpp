/*
 * Tests CPrintForm, which parses XML form files into numbered blocks of positioned items. Parse
 * works on bytes already in memory and Load reads a path; on failure both return null, and Load
 * also fills the message. The tests cover the defaults items take when attributes are left out,
 * and the refusal of a corpus of damaged files and of missing paths. The last test checks every
 * shipped form: wherever two vertical rules meet end to end, a horizontal rule closes the row at
 * that height.
 */
#include "platform/PrintForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "platform/TextEncoding.h"

namespace printformtest {

// The extra parentheses around the first iterator stop the line from being parsed as a function
// declaration.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PrintForm, ReadsItemsWithTheirDefaults) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<form orientation="landscape">
  <!-- a comment is fine -->
  <block id="12" lines="2.5">
    <label x="1.5" y="2" w="30" align="center" font="gothic" size="5" bold="1">γ{_t} (kN/m{^3})</label>
    <slot n="120" x="40" w="20" align="right" fit="clip"/>
    <line x1="0" y1="0" x2="100" y2="0" width="0.4"/>
    <box x="0" y="0" w="100" h="12.5"/>
    <figure name="浸潤線_" x="0" y="5" w="100" h="50"/>
  </block>
  <block id="0"/>
</form>
)";
    std::wstring message;
    auto form = CPrintForm::Parse(xml, &message);
    ASSERT_NE(form, nullptr) << WideToUtf8(message);
    EXPECT_EQ(form->orientation, PRINT_LANDSCAPE);
    ASSERT_EQ(form->blocks.size(), 2u);
    // A block without a lines attribute gets 1.0.
    EXPECT_EQ(form->FindBlock(0)->lines, 1.0);
    EXPECT_EQ(form->FindBlock(3), nullptr);
    const CPrintFormBlock& b = *form->FindBlock(12);
    EXPECT_EQ(b.Height(), 12.5);
    ASSERT_EQ(b.items.size(), 5u);
    const CPrintFormItem& label = b.items[0];
    EXPECT_EQ(label.kind, PRINT_ITEM_LABEL);
    EXPECT_EQ(label.text, L"γ{_t} (kN/m{^3})");
    EXPECT_EQ(label.x, 1.5);
    // The label gives no h, so it takes PRINT_LINE_PITCH.
    EXPECT_EQ(label.h, PRINT_LINE_PITCH);
    EXPECT_EQ(label.align, PRINT_ALIGN_CENTER);
    EXPECT_EQ(label.font, PRINT_FONT_GOTHIC);
    EXPECT_TRUE(label.bold);
    // Labels shrink to fit unless told otherwise; the slot's fit="clip" turns shrinking off.
    EXPECT_TRUE(label.shrink);
    const CPrintFormItem& slot = b.items[1];
    EXPECT_EQ(slot.kind, PRINT_ITEM_SLOT);
    EXPECT_EQ(slot.slot, 120);
    // The slot names no font or size, so it takes mincho and 3.5.
    EXPECT_EQ(slot.font, PRINT_FONT_MINCHO);
    EXPECT_EQ(slot.size, 3.5);
    EXPECT_FALSE(slot.shrink);
    EXPECT_EQ(b.items[2].kind, PRINT_ITEM_LINE);
    // A line's width comes from x2 − x1: 100 − 0 = 100.
    EXPECT_EQ(b.items[2].w, 100.0);
    EXPECT_EQ(b.items[2].lineWidth, 0.4);
    EXPECT_EQ(b.items[3].kind, PRINT_ITEM_BOX);
    EXPECT_EQ(b.items[4].kind, PRINT_ITEM_FIGURE);
    EXPECT_EQ(b.items[4].text, L"浸潤線_");
}

// Every damaged form of the corpus is refused with a message, and nothing of it is kept.
TEST(PrintForm, DamagedCorpusIsRefusedWithAMessage) {
    // Each file here is expected to be malformed in some way, so each must fail to load.
    const std::filesystem::path dir = std::filesystem::path(QUOR_TEST_DATA_DIR) / "forms" / "damaged";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::wstring message;
        auto form = CPrintForm::Load(Utf8ToWide(entry.path().string()), &message);
        EXPECT_EQ(form, nullptr) << entry.path();
        EXPECT_NE(message.find(L"帳票ファイル"), std::wstring::npos) << entry.path() << WideToUtf8(message);
        // The same bytes through the parser alone, as the fuzz target feeds them.
        EXPECT_EQ(CPrintForm::Parse(ReadBytes(entry.path()), nullptr), nullptr) << entry.path();
        ++count;
    }
    // At least 20 files, so a missing or emptied corpus folder cannot pass with no checks run.
    EXPECT_GE(count, 20);
}

TEST(PrintForm, MissingFileAndFolderAreErrors) {
    std::wstring message;
    EXPECT_EQ(CPrintForm::Load(L"/nonexistent/無い.gfm", &message), nullptr);
    EXPECT_EQ(message, L"帳票ファイル /nonexistent/無い.gfm が見つかりません。");
    // A directory is refused as well; only the null result is checked, not the message.
    EXPECT_EQ(CPrintForm::Load(Utf8ToWide(std::filesystem::temp_directory_path().string()), &message),
              nullptr);
}

// Every row of a ruled table in the shipped forms is closed by a rule: where the side rules of two
// rows meet, a rule runs across at that height (a cell that spans rows keeps one side rule).
TEST(PrintForm, ShippedTablesCloseEveryRowWithARule) {
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
    std::set<std::string> open;  // form, block and height of each row left open
    int junctions = 0;
    // Only .gfm files are checked, and each one must load.
    for (const auto& entry : std::filesystem::directory_iterator(QUOR_FORMS_DIR)) {
        if (entry.path().extension() != ".gfm") continue;
        std::wstring message;
        const std::unique_ptr<CPrintForm> form =
            CPrintForm::Load(Utf8ToWide(entry.path().string()), &message);
        ASSERT_NE(form, nullptr) << entry.path() << WideToUtf8(message);
        for (const auto& entryBlock : form->blocks) {
            const int id = entryBlock.first;
            const auto& block = entryBlock.second;  // a named reference: lambdas capture it
            // A row counts as closed at y by a horizontal line with zero height at y, or by the
            // top or bottom edge of a box.
            auto acrossAt = [&](double y) {
                for (const CPrintFormItem& r : block.items)
                    if ((r.kind == PRINT_ITEM_LINE && near(r.h, 0) && near(r.y, y)) ||
                        (r.kind == PRINT_ITEM_BOX && (near(r.y, y) || near(r.y + r.h, y))))
                        return true;
                return false;
            };
            for (const CPrintFormItem& upper : block.items) {
                // upper is a vertical rule of positive length. A lower rule at the same x that
                // starts where upper ends is a junction. For example, upper at x 20, y 0, h 6 and
                // lower at x 20, y 6 need a rule across at y 6.
                if (upper.kind != PRINT_ITEM_LINE || !near(upper.w, 0) || upper.h <= 0) continue;
                for (const CPrintFormItem& lower : block.items) {
                    if (lower.kind != PRINT_ITEM_LINE || !near(lower.w, 0) || !near(lower.x, upper.x) ||
                        !near(lower.y, upper.y + upper.h))
                        continue;
                    ++junctions;
                    if (!acrossAt(lower.y))
                        open.insert(entry.path().filename().string() + " block " + std::to_string(id) +
                                    " at y " + std::to_string(lower.y));
                }
            }
        }
    }
    // More than 100 junctions proves the shipped forms really contain ruled tables for this check
    // to cover.
    EXPECT_GT(junctions, 100);
    EXPECT_EQ(open, std::set<std::string>{});
}

}  // namespace printformtest
