// The ground-improvement chapter: the corner coordinates of every improvement area in tables of
// up to four areas side by side, and the table of the areas with their sizes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CSpBlock.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// The areas in groups of four, list order.
std::vector<std::vector<const CSpBlock*>> Groups(const CSpBlockArray& areas) {
    std::vector<std::vector<const CSpBlock*>> groups;
    for (int i = 0; i < areas.GetSize(); ++i) {
        if (i % 4 == 0) groups.emplace_back();
        groups.back().push_back(areas.GetAt(i));
    }
    return groups;
}

int MostPoints(const std::vector<const CSpBlock*>& group) {
    int rows = 0;
    for (const CSpBlock* b : group)
        rows = std::max(rows, b->m_outline.GetSize());
    return rows;
}

std::wstring ImproveAreaText(const CSpBlock& b) {
    const double area = b.m_outline.GetArea();
    return IsValidValue(area) ? DoubleToStr(std::fabs(area), 2) : std::wstring();
}

}  // namespace

void CCase::ImprovePrint() {
    if (m_pInsAll == nullptr || m_PrmSoilImprove.m_nUse != 1) return;
    CInsAll3& e = *m_pInsAll;
    const std::wstring F = L"6_地盤改良の検討.gfm";
    const std::wstring K = L"1_4_断面座標と断面図.gfm";
    constexpr int kPageLines = 46;
    if (m_bChapterPrinted)
        e.SetReturn();
    else
        m_bChapterPrinted = true;
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    e.SetPage(F, 1, standard == 1 || standard == 2 ? L"1" : L"0");
    e.SetPage(F, 1, L"2");
    int n = 7;
    static const wchar_t* const kHeader[4] = {L"5", L"6", L"9", L"12"};
    static const wchar_t* const kRow[4] = {L"2", L"7", L"10", L"13"};
    static const wchar_t* const kClose[4] = {L"3", L"8", L"11", L"14"};
    const CSpBlockArray& areas = m_PrmSoilImprove.m_Regions;
    for (const std::vector<const CSpBlock*>& group : Groups(areas)) {
        const size_t c = group.size();
        for (size_t j = 0; j < c; ++j)
            SetPrintStr(20 + static_cast<int>(j), group[j]->m_prop.m_name);
        n += 2;
        if (n >= kPageLines) {
            e.SetPage(K, 1, kClose[c - 1]);
            e.SetReturn();
            e.SetPage(L"Gyokan.gfm", 1, L"0");
            n = 0;
        } else {
            e.SetPage(L"Gyokan.gfm", 1, L"1");
        }
        e.SetPage(K, 1, kHeader[c - 1]);
        const int rows = MostPoints(group);
        for (int r = 0; r < rows; ++r) {
            if (n >= kPageLines) {
                e.SetPage(K, 1, kClose[c - 1]);
                e.SetReturn();
                e.SetPage(L"Gyokan.gfm", 1, L"0");
                e.SetPage(K, 1, kHeader[c - 1]);
                n = 0;
            }
            SetPrintStr(0, IntToStr(r + 1));
            for (size_t j = 0; j < c; ++j) {
                const CDPoint p = group[j]->m_outline.GetPoint(r);
                SetPrintStr(10 + 2 * static_cast<int>(j), DoubleToStr(p.x, 3));
                SetPrintStr(11 + 2 * static_cast<int>(j), DoubleToStr(p.y, 3));
            }
            e.SetPage(K, 1, kRow[c - 1]);
            ++n;
        }
        e.SetPage(K, 1, kClose[c - 1]);
    }
    if (n + 3 + areas.GetSize() >= kPageLines) {
        e.SetReturn();
        e.SetPage(L"Gyokan.gfm", 1, L"0");
        n = 0;
    }
    e.SetPage(F, 1, L"3");
    n += 2;
    e.SetPage(F, 1, L"4");
    n += 1;
    for (int i = 0; i < areas.GetSize(); ++i) {
        SetPrintStr(133, areas.GetAt(i)->m_prop.m_name);
        SetPrintStr(134, ImproveAreaText(*areas.GetAt(i)));
        e.SetPage(F, 1, L"5");
        ++n;
    }
    e.SetPage(F, 1, L"6");
    m_nPageLineUsed = n;
    m_nPageLineMax = kPageLines;
}

void CCase::ImproveWord() {
    T_Word* w = GetWord();
    if (w == nullptr || m_PrmSoilImprove.m_nUse != 1) return;
    constexpr int kPageLines = 47;
    if (m_bChapterPrinted)
        w->OutputBlock(T_Word::kPageBreak);
    else
        m_bChapterPrinted = true;
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    w->OutputBlock(standard == 1 || standard == 2 ? L"Ｉｍｐｒｏｖｅ＿０Ａ" : L"Ｉｍｐｒｏｖｅ＿０");
    w->OutputBlock(L"Ｉｍｐｒｏｖｅ＿２");
    int n = 6;
    static const wchar_t* const kTable[4] = {L"Ｑｕｏｒ＿１＿１＿３任意形状", L"Ｑｕｏｒ＿１＿１＿４任意形状",
                                             L"Ｑｕｏｒ＿１＿１＿５任意形状",
                                             L"Ｑｕｏｒ＿１＿１＿６任意形状"};
    const CSpBlockArray& areas = m_PrmSoilImprove.m_Regions;
    for (const std::vector<const CSpBlock*>& group : Groups(areas)) {
        const size_t c = group.size();
        n += 3;
        for (size_t j = 0; j < c; ++j)
            w->SetText(L"地層線" + GetFullWidthNumber(static_cast<int>(j) + 1), group[j]->m_prop.m_name);
        const int rows = MostPoints(group);
        int row = 0;
        for (int r = 0; r < rows; ++r) {
            if (n >= kPageLines) {
                w->OutputBlock(kTable[c - 1]);
                w->OutputBlock(T_Word::kPageBreak);
                w->SetTableText(L"all", -1, L"");
                n = 2;
                row = 0;
            }
            w->SetTableText(L"番号", row, IntToStr(r + 1));
            for (size_t j = 0; j < c; ++j) {
                const CDPoint p = group[j]->m_outline.GetPoint(r);
                const std::wstring col = GetFullWidthNumber(static_cast<int>(j) + 1);
                w->SetTableText(L"Ｘ" + col, row, DoubleToStr(p.x, 3));
                w->SetTableText(L"Ｙ" + col, row, DoubleToStr(p.y, 3));
            }
            ++row;
            ++n;
        }
        w->OutputBlock(kTable[c - 1]);
        if (n + 1 < kPageLines) {
            w->OutputBlock(L"Ｇｙｏｋａｎ＿２");
            ++n;
        }
        w->SetTableText(L"all", -1, L"");
    }
    if (n + 3 + areas.GetSize() >= kPageLines) {
        w->OutputBlock(T_Word::kPageBreak);
        n = 0;
    }
    w->OutputBlock(L"Ｉｍｐｒｏｖｅ＿３");
    w->OutputBlock(L"Ｉｍｐｒｏｖｅ＿４");
    for (int i = 0; i < areas.GetSize(); ++i) {
        w->SetText(L"改良体", areas.GetAt(i)->m_prop.m_name);
        w->SetText(L"面積", ImproveAreaText(*areas.GetAt(i)));
        w->OutputBlock(L"Ｉｍｐｒｏｖｅ＿５");
        ++n;
    }
    m_nPageLineUsed = n;
    m_nPageLineMax = kPageLines;
}
