// The counterweight-fill chapter: for each slope side in use, how the fill was varied and the
// table of the fills the study produced, the adopted one marked.
#include <algorithm>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/reports/ReportPages.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Builds the counterweight-fill chapter twice, once as form-printer pages (BankPrint) and once as
// Word blocks (BankWord), both from the same helpers. For each side that SidesShown keeps, both
// methods emit a side heading, then the definition values from Definition followed by a block
// chosen by m_nChangeKind, then column captions from Captions and one row per variant from
// VariantRow. A running line count n, measured against kPageLines, decides where page breaks fall.
// Both methods leave the final count and the page size in m_nPageLineUsed and m_nPageLineMax,
// where the next chapter can read them.
constexpr int kPageLines = 43;

// Any kind outside the four cases yields an empty string, so the first definition slot prints
// blank.
std::wstring BankChangeKindName(const tagBANK& bank) {
    switch (bank.m_nChangeKind) {
        case tagBANK::CHANGE_CREST_HEIGHT:
            return L"天端高変化";
        case tagBANK::CHANGE_CREST_WIDTH:
            return L"天端幅変化";
        case tagBANK::CHANGE_SLOPE_HEIGHT:
            return L"法高変化";
        case tagBANK::CHANGE_GRADIENT:
            return L"法勾配変化";
        default:
            return L"";
    }
}

// The two kinds that vary the slope get a different table layout (see Captions and VariantRow) and
// one more definition line in the line count.
bool SlopeKind(const tagBANK& bank) {
    return bank.m_nChangeKind == tagBANK::CHANGE_SLOPE_HEIGHT ||
           bank.m_nChangeKind == tagBANK::CHANGE_GRADIENT;
}

// A value of the definition: slot, Word field, text (empty when the kind does not use it).
struct Entry {
    int slot;
    const wchar_t* field;
    std::wstring text;
};

// Every start value, the berm width and the toe point are always filled. End and pitch appear only
// for the varied quantity: width when k is 1, crest height when k is 0, slope height when k is 2.
// Gradient end and pitch appear for every kind except slope height. Slot 148 has no Word field, so
// only the printer shows it.
std::vector<Entry> Definition(const tagBANK& b) {
    const int k = b.m_nChangeKind;
    // Lengths are printed with three decimals and gradients with two, so a width of 4.5 prints as
    // "4.500" and a gradient of 2.5 as "2.50".
    auto len = [](double v) { return DoubleToStr(v, 3); };
    auto grad = [](double v) { return DoubleToStr(v, 2); };
    auto when = [](bool on, const std::wstring& text) { return on ? text : std::wstring(); };
    const bool notSlopeHeight = k != tagBANK::CHANGE_SLOPE_HEIGHT;
    return {{140, L"内容", BankChangeKindName(b)},
            {141, L"幅開始", len(b.m_dCrestWidth[0])},
            {142, L"幅終了", when(k == 1, len(b.m_dCrestWidth[1]))},
            {143, L"幅ピッチ", when(k == 1, len(b.m_dCrestWidth[2]))},
            {144, L"高開始", len(b.m_dCrestHeight[0])},
            {145, L"高終了", when(k == 0, len(b.m_dCrestHeight[1]))},
            {146, L"高ピッチ", when(k == 0, len(b.m_dCrestHeight[2]))},
            {147, L"勾配開始", grad(b.m_dGradient[0])},
            {148, nullptr, when(notSlopeHeight, L"1:")},
            {149, L"勾配終了", when(notSlopeHeight, grad(b.m_dGradient[1]))},
            {150, L"勾配ピッチ", when(notSlopeHeight, grad(b.m_dGradient[2]))},
            {151, L"法高開始", len(b.m_dSlopeHeight[0])},
            {152, L"法高終了", when(k == 2, len(b.m_dSlopeHeight[1]))},
            {153, L"法高ピッチ", when(k == 2, len(b.m_dSlopeHeight[2]))},
            {154, L"小段", len(b.m_dBermWidth)},
            {155, L"位置Ｘ", len(b.m_ToePoint.x)},
            {156, L"位置Ｙ", len(b.m_ToePoint.y)}};
}

// The four captions land in slots 141 to 144. BankPrint writes them only after the definition
// block has been output, so reusing those definition slots does not disturb it.
std::vector<std::wstring> Captions(const tagBANK& b) {
    if (SlopeKind(b)) return {L"天端高", L"法高", L"(標高Y) (m)", L"(1段当り) (m)"};
    return {L"", L"天端高", L"天端幅 (m)", L"(標高Y) (m)"};
}

// The values of variant i: number, adopted mark, two values, gradient, fill height, quantity.
std::vector<std::wstring> VariantRow(const CResultBankArray& results, const tagBANK& b, int i) {
    const CResultBank& r = *results.GetAt(i);
    std::vector<std::wstring> row(7);
    // Variant numbers are 1-based, so the first result is numbered "1".
    row[0] = IntToStr(i + 1);
    // Only the row whose index equals m_nSelect is marked. A selection outside the result range
    // marks no row.
    row[1] = i == results.m_nSelect ? L"○" : L"";
    if (SlopeKind(b)) {
        // For the slope kinds the crest height can be undefined. A dash placeholder then keeps the
        // column aligned.
        row[2] = IsValidValue(r.m_dCrestHeight) ? DoubleToStr(r.m_dCrestHeight, 3) : L"-   ";
        row[3] = DoubleToStr(r.m_dSlopeHeight, 3);
    } else {
        row[2] = DoubleToStr(r.m_dCrestWidth, 3);
        row[3] = DoubleToStr(r.m_dCrestHeight, 3);
    }
    row[4] = DoubleToStr(r.m_dGradient, 2);
    // The fill height is the vertical extent of the block outline, taken over points with a valid
    // y. For y values 10.0, 12.5, (undefined), 11.0 it is 12.5 − 10.0 = "2.500". An outline with
    // no valid y leaves the cell empty. An undefined area puts a dash in both the height and the
    // quantity cells.
    if (IsValidValue(r.m_dArea)) {
        const CDPoly& fill = r.m_block.m_outline;
        double low = 0, high = 0;
        bool any = false;
        for (int k = 0; k < fill.GetSize(); ++k) {
            const CDPoint p = fill.GetPoint(k);
            if (!IsValidValue(p.y)) continue;
            // The first valid point seeds both low and high, so the initial zeros never enter min
            // or max. Without this, an outline lying wholly above 0 would report a low of 0.
            low = any ? std::min(low, p.y) : p.y;
            high = any ? std::max(high, p.y) : p.y;
            any = true;
        }
        row[5] = any ? DoubleToStr(high - low, 3) : std::wstring();
        row[6] = DoubleToStr(r.m_dArea, 2);
    } else {
        row[5] = row[6] = L"-  ";
    }
    return row;
}

// Indexed by side: 0 is the upstream label and 1 the downstream one.
const wchar_t* const kSide[2] = {L"(上流側)", L"(下流側)"};

// Used only as the chapter gate. A side in use whose study produced no fills still starts the
// chapter, although SidesShown later drops its table.
bool AnySideInUse(const CPrmBank& bank) {
    return bank.m_Bank[0].m_nUse != 0 || bank.m_Bank[1].m_nUse != 0;
}

// A side whose table prints: the side is in use and its study produced fills.
struct BankSide {
    int side;
    // The references point into the CCase, so a BankSide must not outlive the case it was built
    // from.
    const tagBANK& bank;
    const CResultBankArray& results;
    // Example for StartsPage: with n = 25 and 5 variants on the downstream side, 25 + 5 + 14 = 44
    // > 43, so the downstream table starts a new page.
    int Count() const { return results.GetSize(); }
    // The downstream table starts a page when its title, definition and rows do not fit under the
    // upstream one.
    bool StartsPage(int lines) const { return side == 1 && lines + Count() + 14 > kPageLines; }
};

// Sides come out upstream first, then downstream. A side is skipped when it is unused or has no
// results.
std::vector<BankSide> SidesShown(const CCase& c) {
    std::vector<BankSide> sides;
    for (int side = 0; side < 2; ++side) {
        const tagBANK& b = c.m_PrmBank.m_Bank[side];
        if (b.m_nUse != 0 && c.m_ResultBank[side].GetSize() != 0)
            sides.push_back({side, b, c.m_ResultBank[side]});
    }
    return sides;
}

}  // namespace

void CCase::BankPrint() {
    // Without a printer, or with neither side in use, nothing is printed and the page-line fields
    // stay unchanged.
    if (m_pInsAll == nullptr || !AnySideInUse(m_PrmBank)) return;
    CInsAll3& e = *m_pInsAll;
    const std::wstring form = L"6_盛土量の検討.gfm";
    StartChapterPage(*this, false);
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    // Standards 1 and 2 take header block "12"; all others take block "0".
    e.SetPage(form, 1, standard == 1 || standard == 2 ? L"12" : L"0");
    // The chapter heading is counted as six lines of the page.
    int n = 6;
    static const wchar_t* const kKindBlock[4] = {L"7", L"8", L"9", L"10"};
    for (const BankSide& shown : SidesShown(*this)) {
        const tagBANK& b = shown.bank;
        // A page break resets the count to 2, the lines of the continuation header.
        if (shown.StartsPage(n)) {
            e.SetReturn();
            e.SetPage(L"Gyokan.gfm", 1, L"0");
            n = 2;
        }
        SetPrintStr(130, kSide[shown.side]);
        e.SetPage(form, 1, L"6");
        n += 2;
        for (int slot = 140; slot <= 156; ++slot)
            SetPrintStr(slot, L"");
        for (const Entry& d : Definition(b))
            SetPrintStr(d.slot, d.text);
        if (b.m_nChangeKind >= 0 && b.m_nChangeKind < 4) e.SetPage(form, 1, kKindBlock[b.m_nChangeKind]);
        e.SetPage(form, 1, L"1");
        // The definition is counted as 10 lines, or 11 for the slope kinds.
        n += 10 + (SlopeKind(b) ? 1 : 0);
        const std::vector<std::wstring> captions = Captions(b);
        for (int k = 0; k < 4; ++k)
            SetPrintStr(141 + k, captions[static_cast<size_t>(k)]);
        e.SetPage(form, 1, L"2");
        n += 2;
        for (int i = 0; i < shown.Count(); ++i) {
            // When the page is full, the table is closed with block 4, a new page and continuation
            // header start, and the caption block is repeated. The count restarts at 4: two header
            // lines plus two caption lines.
            if (n >= kPageLines) {
                e.SetPage(form, 1, L"4");
                e.SetReturn();
                e.SetPage(L"Gyokan.gfm", 1, L"0");
                e.SetPage(form, 1, L"2");
                n = 4;
            }
            const std::vector<std::wstring> row = VariantRow(shown.results, b, i);
            // The seven row values fill consecutive slots 133 to 139 in VariantRow order.
            for (int k = 0; k < 7; ++k)
                SetPrintStr(133 + k, row[static_cast<size_t>(k)]);
            e.SetPage(form, 1, L"3");
            ++n;
        }
        // Closes the table of this side, so the next side's table opens separately.
        e.SetPage(form, 1, L"4");
    }
    // The final count tells the caller how much of the last page is used.
    m_nPageLineUsed = n;
    m_nPageLineMax = kPageLines;
}

// Mirrors BankPrint through Word blocks, with three differences. When a side stays on the current
// page, a spacer block is output and counted as one line. A page break inside the rows does not
// close the table first. No block closes a side's table.
void CCase::BankWord() {
    T_Word* w = GetWord();
    if (w == nullptr || !AnySideInUse(m_PrmBank)) return;
    StartChapterPage(*this, true);
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    // Standards 1 and 2 get the alternative opening block, matching the printer's header choice.
    w->OutputBlock(standard == 1 || standard == 2 ? L"Ｂａｎｋ＿０Ａ" : L"Ｂａｎｋ＿０");
    int n = 6;
    static const wchar_t* const kKindBlock[4] = {L"Ｂａｎｋ＿４＿１", L"Ｂａｎｋ＿４＿２",
                                                 L"Ｂａｎｋ＿４＿３", L"Ｂａｎｋ＿４＿４"};
    static const wchar_t* const kFields[7] = {L"番号", L"採用",   L"数値１", L"数値２",
                                              L"勾配", L"盛土高", L"盛土量"};
    for (const BankSide& shown : SidesShown(*this)) {
        const tagBANK& b = shown.bank;
        if (shown.StartsPage(n)) {
            w->OutputBlock(T_Word::kPageBreak);
            n = 2;
        } else {
            w->OutputBlock(L"Ｇｙｏｋａｎ＿２");
            ++n;
        }
        w->SetText(L"方向", kSide[shown.side]);
        w->OutputBlock(L"Ｂａｎｋ＿３");
        n += 2;
        for (const Entry& d : Definition(b))
            if (d.field != nullptr) w->SetText(d.field, d.text);
        if (b.m_nChangeKind >= 0 && b.m_nChangeKind < 4) w->OutputBlock(kKindBlock[b.m_nChangeKind]);
        w->OutputBlock(L"Ｂａｎｋ＿１");
        n += 10 + (SlopeKind(b) ? 1 : 0);
        const std::vector<std::wstring> captions = Captions(b);
        for (int k = 0; k < 4; ++k)
            w->SetText(L"項目" + std::wstring(1, static_cast<wchar_t>(L'１' + k)),
                       captions[static_cast<size_t>(k)]);
        w->OutputBlock(L"Ｂａｎｋ＿２Ａ");
        n += 2;
        for (int i = 0; i < shown.Count(); ++i) {
            if (n >= kPageLines) {
                w->OutputBlock(T_Word::kPageBreak);
                // After a break the caption block is repeated and the count restarts at 4, as in
                // BankPrint.
                w->OutputBlock(L"Ｂａｎｋ＿２Ａ");
                n = 4;
            }
            const std::vector<std::wstring> row = VariantRow(shown.results, b, i);
            for (int k = 0; k < 7; ++k)
                w->SetText(kFields[k], row[static_cast<size_t>(k)]);
            w->OutputBlock(L"Ｂａｎｋ＿２Ｂ");
            ++n;
        }
    }
    // The page-line fields are set the same way as in BankPrint, so the following chapter sees a
    // consistent state whichever output ran.
    m_nPageLineUsed = n;
    m_nPageLineMax = kPageLines;
}
