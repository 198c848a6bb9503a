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
#include "core/reports/CornerTables.h"
#include "core/reports/ReportPages.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// The areas as the columns of the corner tables, list order.
std::vector<CornerColumn> AreaColumns(const CSpBlockArray& areas) {
    std::vector<CornerColumn> columns;
    for (int i = 0; i < areas.GetSize(); ++i)
        columns.push_back({&areas.GetAt(i)->m_outline, areas.GetAt(i)->m_prop.m_name});
    return columns;
}

std::wstring ImproveAreaText(const CSpBlock& b) {
    const double area = b.m_outline.GetArea();
    // The absolute value is printed, so a negatively signed outline area prints as positive. An
    // invalid area leaves the cell empty.
    return IsValidValue(area) ? DoubleToStr(std::fabs(area), 2) : std::wstring();
}

}  // namespace

void CCase::ImprovePrint() {
    // The chapter runs only when m_nUse is exactly 1.
    if (m_pInsAll == nullptr || m_PrmSoilImprove.m_nUse != 1) return;
    CInsAll3& e = *m_pInsAll;
    const std::wstring F = L"6_地盤改良の検討.gfm";
    constexpr int kPageLines = 46;
    StartChapterPage(*this, false);
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    e.SetPage(F, 1, standard == 1 || standard == 2 ? L"1" : L"0");
    e.SetPage(F, 1, L"2");
    int n = 7;
    const CSpBlockArray& areas = m_PrmSoilImprove.m_Regions;
    // The overflow check below uses n as it stands after this call.
    PrintCornerTables(*this, AreaColumns(areas), kPageLines, n);
    // The area table needs 3 plus one per area. Example: n = 40 with 3 areas gives 46 ≥ 46, so the
    // table moves to a new page and n restarts at 0.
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
    // The page fill is recorded on the case so that later output can continue counting from it.
    m_nPageLineUsed = n;
    m_nPageLineMax = kPageLines;
}

void CCase::ImproveWord() {
    T_Word* w = GetWord();
    if (w == nullptr || m_PrmSoilImprove.m_nUse != 1) return;
    // The Word output uses its own limit of 47 and starts counting at 6, not the paper's 46 and 7.
    constexpr int kPageLines = 47;
    StartChapterPage(*this, true);
    const int standard = m_PrmResult.m_Reference.m_nStandard;
    w->OutputBlock(standard == 1 || standard == 2 ? L"Ｉｍｐｒｏｖｅ＿０Ａ" : L"Ｉｍｐｒｏｖｅ＿０");
    w->OutputBlock(L"Ｉｍｐｒｏｖｅ＿２");
    int n = 6;
    const CSpBlockArray& areas = m_PrmSoilImprove.m_Regions;
    for (const std::vector<CornerColumn>& group : CornerGroups(AreaColumns(areas))) {
        const size_t c = group.size();
        n += 3;
        for (size_t j = 0; j < c; ++j)
            w->SetText(L"地層線" + GetFullWidthNumber(static_cast<int>(j) + 1), group[j].name);
        WriteCornerRows(*w, group, kPageLines, n);
        w->OutputBlock(CornerTableBlock(c));
        // The spacer block is output only while a line remains free on the page.
        if (n + 1 < kPageLines) {
            w->OutputBlock(L"Ｇｙｏｋａｎ＿２");
            ++n;
        }
        // This clears every table's text before the next group is filled.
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
