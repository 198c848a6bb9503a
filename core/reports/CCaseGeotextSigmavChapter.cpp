// The geotextile vertical-stress checks of a results page: for every sheet the slices of its
// anchorage with their soil layers and the sheet's σv = W / Le, then the surcharge loads on the
// anchorage slices. The results page hands over one driver per sheet with those slices.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CSliceList.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kGeotextSigmavSpacerForm = L"Gyokan.gfm";
const wchar_t* const kGeotextSigmavOthersForm = L"Others.gfm";
const wchar_t* const kGeotextSigmavForm = L"7_ジオテキスタイルの検討4.gfm";
// The σv tables allow 41 lines on paper and in Word alike; the load tables allow 43 on paper and
// 44 in Word.
constexpr int kSigmaLines = 41;
constexpr int kLoadPaperLines = 43;
constexpr int kLoadWordLines = 44;
const wchar_t* const kSigmaTitle = L"定着部における鉛直力 σv 集計表";
const wchar_t* const kLoadTitle = L"σv に作用する上載荷重集計表";

// The sheets, their anchorage lists and what both back ends print of them.
struct Anchorages {
    // ok is false when the state is not calculated or no drivers are handed over, and every
    // printer then prints nothing.
    bool ok = false;
    int state = 0;
    std::wstring suffix;
    // The anchorage is the one the crossing point of the circle marks on the sheet.
    bool surcharge = false;  // surcharge loads add to the anchorage weight
    // Both vectors are indexed by sheet, in the order of the areas, and always have the same size.
    std::vector<bool> crossed;
    std::vector<const CSliceList*> lists;  // null where a sheet has none
};

Anchorages Collect(CCase& c, int pattern, bool earthquake) {
    Anchorages a;
    a.state = earthquake ? 1 : 0;
    const CPrmResult& r = c.m_PrmResult;
    const CALCPATTERN* record = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, pattern);
    if (record == nullptr || (a.state == 0 ? record->m_nNormal : record->m_nQuake) == 0) return a;
    if (c.m_pGeotextDrivers == nullptr) return a;
    // ok is set only after both checks, so a failed Collect also leaves the suffix empty.
    a.ok = true;
    a.suffix = a.state == 0 ? L" (常時)" : L" (地震時)";
    a.surcharge = r.m_Geotext.m_nSurcharge == 1;
    CGeotextArray sheets(false);
    r.m_Geotext.m_Areas.GetFullAreaGeotext(&sheets);
    for (int k = 0; k < sheets.GetSize(); ++k) {
        const CGeotext& sheet = *sheets.GetAt(k);
        a.crossed.push_back(sheet.m_nUse != 0 && sheet.m_CrossPoint.IsValid());
        const CSliceList* list = nullptr;
        // Driver k belongs to sheet k; sheets beyond the drivers' count get no list.
        if (k < c.m_pGeotextDrivers->GetSize())
            list = c.m_pGeotextDrivers->GetAt(k)->GetSliceList(pattern, a.state);
        a.lists.push_back(list);
    }
    return a;
}

// The surcharge of a slice that enters its row "i-0", or 0.
double SurchargeOf(const Anchorages& a, const CSlice& slice) {
    // A valid surcharge of exactly 0 also returns 0, and the printers, which test for a nonzero
    // value, then print no "i-0" row for it.
    if (!a.surcharge || !IsValidValue(slice.m_dQvTotal)) return 0.0;
    return slice.m_dQvTotal;
}

// The sheet totals: Le, W (with the surcharge when it counts), Fp and σv = W / Le.
struct SheetTotals {
    std::wstring le, w, fp, sigma;
};

// Invalid slice weights are skipped rather than added; Le and Fp come from the list's totals; W
// 12.50 over Le 2.5 gives σv 5.000.
SheetTotals Totals(const Anchorages& a, const CSliceList& list) {
    double weight = 0.0;
    for (int i = 0; i < list.GetSliceSize(); ++i) {
        const CSlice& slice = *list.GetSlice(i);
        if (IsValidValue(slice.m_dWDash)) weight += slice.m_dWDash;
        weight += SurchargeOf(a, slice);
    }
    const double le = list.m_Total.m_dB;
    SheetTotals t;
    t.le = DoubleToStr(le, 3);
    t.w = DoubleToStr(weight, 2);
    t.fp = DoubleToStr(list.m_Total.m_dS, 3);
    // No anchorage, no stress to divide out.
    t.sigma = IsValidValue(le) && le != 0.0 ? DoubleToStr(weight / le, 3) : L"-";
    return t;
}

// Slice 3's second layer is "3-2"; layer 0 is the slice's surcharge row.
std::wstring RowNumber(int slice, int layer) {
    return IntToStr(slice) + L"-" + IntToStr(layer);
}

// The texts of one slice's values and of one layer row.
struct SliceTexts {
    std::wstring b, c, phi, s;
};
// Width and Fp take three decimals, c and φ the digits of the rounding rules.
SliceTexts SliceValues(const CRounding& rounding, const CSlice& slice) {
    return {DoubleToStr(slice.m_dB, 3), DoubleToStr(slice.m_dC, rounding.Digit(RoundCode::COHESION)),
            DoubleToStr(slice.m_dPhi, rounding.Digit(RoundCode::FRICTION)), DoubleToStr(slice.m_dS, 3)};
}
struct LayerTexts {
    std::wstring name, h1, h2, area, water, gamma, weight;
};
// The anchorage carries the soil by its weight for the normal force: moist, or submerged below
// the water line.
LayerTexts LayerValues(const CSliceDetail& d) {
    return {d.m_strStratumName,
            DoubleToStr(d.m_dH1, 3),
            DoubleToStr(d.m_dH2, 3),
            DoubleToStr(d.m_dA, 2),
            d.m_nUnderWater != 0 ? L"水中" : L"湿潤",
            DoubleToStr(d.m_dGammaWDash, 2),
            DoubleToStr(d.m_dWDash, 2)};
}

// A sheet without a list has no loads.
bool HasLoads(const CSliceList* list) {
    return list != nullptr && list->IsLoadExist();
}

}  // namespace

// Both the engine and the collected anchorages are required; otherwise the page flag stays
// unchanged.
void CCase::SliceGeotextSigmav(bool, int pattern, bool earthquake) {
    if (m_pInsAll == nullptr) return;
    const Anchorages a = Collect(*this, pattern, earthquake);
    if (!a.ok) return;
    CInsAll3& engine = *m_pInsAll;
    const CRounding& rounding = m_PrmResult.m_Rounding;
    if (m_bSlicePagePrinted) engine.SetReturn();
    SetPrintStr(93, kSigmaTitle + a.suffix);
    SetPrintStr(95, kSigmaTitle);
    engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
    engine.SetPage(kGeotextSigmavOthersForm, 1, L"3");
    // Slot 61 takes the unit weight of water, and slot 62 the geotextile's safety factor for the
    // state to one decimal.
    SetPrintStr(61, DoubleToStr(m_PrmResult.m_Calc.m_dGammaW, 3));
    const CPrmGeotext& geotext = m_PrmResult.m_Geotext;
    SetPrintStr(62, DoubleToStr(a.state == 0 ? geotext.m_dFsNormal : geotext.m_dFsQuake, 1));
    engine.SetPage(kGeotextSigmavForm, 1, L"1");
    // The title and the head block count 5 lines.
    int lines = 5;

    const int count = static_cast<int>(a.lists.size());
    for (int k = 0; k < count; ++k) {
        SetPrintStr(50, IntToStr(k + 1));
        const bool crossed = a.crossed[static_cast<size_t>(k)];
        // A crossed sheet reserves 6 lines for its head and first rows and an uncrossed one 2; at
        // a count of 36 a crossed sheet, needing 42 of 41, starts a new page.
        if (lines + (crossed ? 6 : 2) >= kSigmaLines) {
            engine.SetReturn();
            engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
            lines = 0;
        }
        const CSliceList* list = a.lists[static_cast<size_t>(k)];
        // An uncrossed sheet prints only block "3"; a crossed sheet without a list prints nothing
        // but the spacer after it.
        if (!crossed) {
            engine.SetPage(kGeotextSigmavForm, 1, L"3");
            lines += 2;
        } else if (list != nullptr) {
            // Block "2" is the sheet's head and "5" the column head, counted together as 3 lines.
            engine.SetPage(kGeotextSigmavForm, 1, L"2");
            engine.SetPage(kGeotextSigmavForm, 1, L"5");
            lines += 3;
            const int slices = list->GetSliceSize();
            for (int i = 0; i < slices; ++i) {
                const CSlice& slice = *list->GetSlice(i);
                const int layers = slice.GetDetailSize();
                // A slice's layers stay on one page: when they would reach the limit, the page
                // breaks and the column head is repeated, counting 2; a surcharge row is not part
                // of this check.
                if (lines + layers >= kSigmaLines) {
                    engine.SetReturn();
                    engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
                    engine.SetPage(kGeotextSigmavForm, 1, L"5");
                    lines = 2;
                }
                // The slice's width, c, φ and Fp go into the first row it prints, surcharge or
                // layer.
                const SliceTexts values = SliceValues(rounding, slice);
                SetPrintStr(5, values.b);
                SetPrintStr(14, values.c);
                SetPrintStr(15, values.phi);
                SetPrintStr(16, values.s);
                const double q = SurchargeOf(a, slice);
                // The surcharge row comes first as "i-0", with dashes in the layer columns, and
                // the slice values are then blanked so that the layer rows do not repeat them.
                if (q != 0.0) {
                    SetPrintStr(1, L"(上載荷重)");
                    SetPrintStr(7, DoubleToStr(q, 2));
                    SetPrintStr(12, L"-");
                    SetPrintStr(13, RowNumber(i + 1, 0));
                    for (int slot : {2, 3, 4, 6, 8, 11})
                        SetPrintStr(slot, L"    -");
                    engine.SetPage(kGeotextSigmavForm, 1, L"6");
                    for (int slot : {5, 14, 15, 16})
                        SetPrintStr(slot, L" ");
                    ++lines;
                }
                for (int j = 0; j < layers; ++j) {
                    const LayerTexts layer = LayerValues(*slice.GetDetail(j));
                    SetPrintStr(13, RowNumber(i + 1, j + 1));
                    SetPrintStr(1, layer.name);
                    SetPrintStr(2, layer.h1);
                    SetPrintStr(3, layer.h2);
                    SetPrintStr(4, layer.area);
                    SetPrintStr(12, layer.water);
                    SetPrintStr(6, layer.gamma);
                    SetPrintStr(7, layer.weight);
                    engine.SetPage(kGeotextSigmavForm, 1, L"6");
                    ++lines;
                    // Slot 5 is cleared after each layer row, so the width appears only on the
                    // slice's first row.
                    SetPrintStr(5, L"");
                }
                // Block "8" separates slices and is left out after the last one.
                if (i + 1 < slices) engine.SetPage(kGeotextSigmavForm, 1, L"8");
            }
            // The totals need 2 lines; without room the table is closed with "8" and continues on
            // a new page under a repeated column head.
            if (lines + 2 >= kSigmaLines) {
                engine.SetPage(kGeotextSigmavForm, 1, L"8");
                engine.SetReturn();
                engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
                engine.SetPage(kGeotextSigmavForm, 1, L"5");
                lines = 2;
            }
            const SheetTotals totals = Totals(a, *list);
            SetPrintStr(5, totals.le);
            SetPrintStr(7, totals.w);
            SetPrintStr(16, totals.fp);
            SetPrintStr(21, totals.sigma);
            // Block "7" prints the totals row and block "4" closes the sheet, 2 lines together.
            engine.SetPage(kGeotextSigmavForm, 1, L"7");
            engine.SetPage(kGeotextSigmavForm, 1, L"4");
            lines += 2;
        }
        // Sheets are separated by a counted spacer line, or by a new page when that line reaches
        // the limit; the last sheet gets none.
        if (k + 1 < count) {
            ++lines;
            if (lines >= kSigmaLines) {
                engine.SetReturn();
                engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
                lines = 0;
            } else {
                engine.SetPage(kGeotextSigmavSpacerForm, 1, L"1");
            }
        }
    }
    m_bSlicePagePrinted = true;
}

void CCase::SliceGeotextSigmavWord(bool, int pattern, bool earthquake) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    const Anchorages a = Collect(*this, pattern, earthquake);
    if (!a.ok) return;
    const CRounding& rounding = m_PrmResult.m_Rounding;
    if (m_bSlicePagePrinted) word->OutputBlock(T_Word::kPageBreak);
    word->SetText(L"Ｔｉｔｌｅ", kSigmaTitle + a.suffix);
    word->SetText(L"新小節", kSigmaTitle);
    word->OutputBlock(L"Ｏｔｈｅｒ＿３");
    int lines = 1;
    // tables counts the tables on the current page; each even count adds one extra line to the
    // count.
    int tables = 1;
    word->SetText(L"γＷ", DoubleToStr(m_PrmResult.m_Calc.m_dGammaW, 3));
    const CPrmGeotext& geotext = m_PrmResult.m_Geotext;
    word->SetText(L"ＨＦｓ", DoubleToStr(a.state == 0 ? geotext.m_dFsNormal : geotext.m_dFsQuake, 1));
    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿１");
    lines += 3;

    const int count = static_cast<int>(a.lists.size());
    for (int k = 0; k < count; ++k) {
        word->SetText(L"Ｎｏ", IntToStr(k + 1));
        const bool crossed = a.crossed[static_cast<size_t>(k)];
        const CSliceList* list = a.lists[static_cast<size_t>(k)];
        // For a crossed sheet, the first slice with layers decides the room needed: 3 layers with
        // an odd table count and a surcharge need 3 + 4 + 1 + 1 = 9 lines.
        int needed = crossed ? 5 : 2;
        if (crossed && list != nullptr) {
            for (int i = 0; i < list->GetSliceSize(); ++i) {
                const CSlice& slice = *list->GetSlice(i);
                if (slice.GetDetailSize() == 0) continue;
                needed = slice.GetDetailSize() + 4 + (tables % 2 == 1 ? 1 : 0) +
                         (SurchargeOf(a, slice) != 0.0 ? 1 : 0);
                break;
            }
        }
        // A page break resets both the line count and the table count.
        if (lines + needed >= kSigmaLines) {
            word->OutputBlock(T_Word::kPageBreak);
            lines = 0;
            tables = 0;
        }
        if (!crossed) {
            word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿３");
            lines += 2;
        } else if (list != nullptr) {
            word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿２");
            ++tables;
            if (tables % 2 == 0) ++lines;
            // The column head counts 4 lines.
            word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＨＥＡＤ＿５");
            lines += 4;
            bool firstRow = true;
            // The row block by its place: under a header, and last of its slice.
            auto outputRow = [&](bool lastOfSlice) {
                if (lastOfSlice)
                    word->OutputBlock(firstRow ? L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８ＡＬＬ"
                                               : L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８");
                else
                    word->OutputBlock(firstRow ? L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８Ｔ"
                                               : L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿６");
                firstRow = false;
                ++lines;
            };
            for (int i = 0; i < list->GetSliceSize(); ++i) {
                const CSlice& slice = *list->GetSlice(i);
                const int layers = slice.GetDetailSize();
                const double q = SurchargeOf(a, slice);
                // Unlike paper, Word counts the surcharge row in the room for a slice; the
                // repeated header after a break counts 3 lines.
                if (lines + layers + (q != 0.0 ? 1 : 0) >= kSigmaLines) {
                    word->OutputBlock(T_Word::kPageBreak);
                    word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＨＥＡＤ＿５");
                    lines = 3;
                    tables = 0;
                    firstRow = true;
                }
                const SliceTexts values = SliceValues(rounding, slice);
                word->SetText(L"ｄ", values.b);
                word->SetText(L"Ｃ", values.c);
                word->SetText(L"φ", values.phi);
                word->SetText(L"Ｆｐ", values.s);
                if (q != 0.0) {
                    word->SetText(L"Ｎａｍｅ", L"(上載荷重)");
                    word->SetText(L"Ｗｄ１", DoubleToStr(q, 2));
                    word->SetText(L"Ｍｏｉｓｔ", L"-");
                    word->SetText(L"ＳＩＤ", RowNumber(i + 1, 0));
                    for (const wchar_t* field : {L"ｈ１", L"ｈ２", L"Ａ", L"γ"})
                        word->SetText(field, L"-    ");
                    // With no layers, the surcharge row is itself the slice's last row.
                    outputRow(layers == 0);
                    for (const wchar_t* field : {L"ｄ", L"Ｃ", L"φ", L"Ｆｐ"})
                        word->SetText(field, L" ");
                }
                for (int j = 0; j < layers; ++j) {
                    const LayerTexts layer = LayerValues(*slice.GetDetail(j));
                    word->SetText(L"ＳＩＤ", RowNumber(i + 1, j + 1));
                    word->SetText(L"Ｎａｍｅ", layer.name);
                    word->SetText(L"ｈ１", layer.h1);
                    word->SetText(L"ｈ２", layer.h2);
                    word->SetText(L"Ａ", layer.area);
                    word->SetText(L"Ｍｏｉｓｔ", layer.water);
                    word->SetText(L"γ", layer.gamma);
                    word->SetText(L"Ｗｄ１", layer.weight);
                    outputRow(j + 1 == layers);
                    // ｄ is cleared after each layer row, so the width appears once per slice.
                    word->SetText(L"ｄ", L"");
                }
            }
            const SheetTotals totals = Totals(a, *list);
            word->SetText(L"ｄ", totals.le);
            word->SetText(L"Ｗｄ１", totals.w);
            word->SetText(L"Ｆｐ", totals.fp);
            word->SetText(L"Ｓｖ", totals.sigma);
            // The totals need 2 lines and otherwise go to a new page under a repeated header.
            if (lines + 2 >= kSigmaLines) {
                word->OutputBlock(T_Word::kPageBreak);
                word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＨＥＡＤ＿５");
                lines = 3;
                tables = 0;
            }
            word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿７");
            word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿４");
            lines += 2;
        }
        if (k + 1 < count) {
            ++tables;
            // Between sheets the table count grows; an even count needs 2 lines of room instead of
            // 1.
            if (lines + (tables % 2 == 0 ? 2 : 1) >= kSigmaLines) {
                word->OutputBlock(T_Word::kPageBreak);
                lines = 0;
                tables = 0;
            } else {
                word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
                if (tables % 2 == 0 && tables != 0) ++lines;
            }
        }
    }
    m_bSlicePagePrinted = true;
}

void CCase::SliceGeotextSigmavLoad(bool, int pattern, bool earthquake) {
    if (m_pInsAll == nullptr) return;
    const Anchorages a = Collect(*this, pattern, earthquake);
    // a.ok guarantees the drivers exist, so the load test can dereference them; a page is printed
    // only when surcharge counts and the drivers report loads for this pattern and state.
    if (!a.ok || !a.surcharge || !m_pGeotextDrivers->IsLoadExist(pattern, a.state)) return;
    CInsAll3& engine = *m_pInsAll;
    if (m_bSlicePagePrinted) engine.SetReturn();
    SetPrintStr(93, kLoadTitle + a.suffix);
    SetPrintStr(95, kLoadTitle);
    engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
    engine.SetPage(kGeotextSigmavOthersForm, 1, L"3");
    engine.SetPage(kGeotextSigmavSpacerForm, 1, L"1");
    // The title block counts 2 lines.
    int lines = 2;
    for (size_t k = 0; k < a.lists.size(); ++k) {
        const CSliceList* list = a.lists[k];
        // Sheets without loads are skipped but keep their numbers, so loads on sheets 1 and 3
        // print as 1 and 3.
        if (!a.crossed[k] || !HasLoads(list)) continue;
        SetPrintStr(50, IntToStr(static_cast<int>(k) + 1));
        // A sheet needs 4 lines of room before its head.
        if (lines + 4 >= kLoadPaperLines) {
            engine.SetReturn();
            engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
            lines = 0;
        }
        // Blocks "9" and "10" are the sheet's head and the column head, counted as 3 lines.
        engine.SetPage(kGeotextSigmavForm, 1, L"9");
        engine.SetPage(kGeotextSigmavForm, 1, L"10");
        lines += 3;
        const int slices = list->GetSliceSize();
        for (int i = 0; i < slices; ++i) {
            const CSlice& slice = *list->GetSlice(i);
            const int loads = slice.GetLoadSize();
            // A slice's load rows stay on one page: block "13" closes the table, and the column
            // head is repeated after the page return, counting 2.
            if (lines + loads >= kLoadPaperLines) {
                engine.SetPage(kGeotextSigmavForm, 1, L"13");
                engine.SetReturn();
                engine.SetPage(kGeotextSigmavSpacerForm, 1, L"0");
                engine.SetPage(kGeotextSigmavForm, 1, L"10");
                lines = 2;
            }
            // Slot 0 takes the row number "i-0" and slot 1 the width, both blanked after the first
            // load row.
            SetPrintStr(0, RowNumber(i + 1, 0));
            SetPrintStr(1, DoubleToStr(slice.m_dB, 3));
            for (int n = 0; n < loads; ++n) {
                const CLoadDetail& load = *slice.GetLoadDetail(n);
                SetPrintStr(4, DoubleToStr(load.m_dQ, 2));
                SetPrintStr(8, DoubleToStr(load.m_dQv, 2));
                engine.SetPage(kGeotextSigmavForm, 1, L"11");
                ++lines;
                SetPrintStr(0, L" ");
                SetPrintStr(1, L" ");
            }
            // Only a slice with two or more loads gets a sum row with its total vertical load.
            if (loads >= 2) {
                SetPrintStr(8, DoubleToStr(slice.m_dQvTotal, 2));
                engine.SetPage(kGeotextSigmavForm, 1, L"12");
                ++lines;
            }
            // Block "15" ends the last slice and "13" every slice before it.
            engine.SetPage(kGeotextSigmavForm, 1, i + 1 == slices ? L"15" : L"13");
        }
        // Each sheet is followed by a spacer, counted as one line.
        engine.SetPage(kGeotextSigmavSpacerForm, 1, L"1");
        ++lines;
    }
    m_bSlicePagePrinted = true;
}

void CCase::SliceGeotextSigmavLoadWord(bool, int pattern, bool earthquake) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    const Anchorages a = Collect(*this, pattern, earthquake);
    if (!a.ok || !a.surcharge || !m_pGeotextDrivers->IsLoadExist(pattern, a.state)) return;
    if (m_bSlicePagePrinted) word->OutputBlock(T_Word::kPageBreak);
    word->SetText(L"Ｔｉｔｌｅ", kLoadTitle + a.suffix);
    word->SetText(L"新小節", kLoadTitle);
    word->OutputBlock(L"Ｏｔｈｅｒ＿３");
    // The title block counts 2 lines.
    int lines = 2;
    int tables = 0;
    for (size_t k = 0; k < a.lists.size(); ++k) {
        const CSliceList* list = a.lists[k];
        if (!a.crossed[k] || !HasLoads(list)) continue;
        word->SetText(L"Ｎｏ", IntToStr(static_cast<int>(k) + 1));
        // The room needed is the head's 3 lines plus the loads of the first slice that has any.
        int needed = 3;
        for (int i = 0; i < list->GetSliceSize(); ++i) {
            if (list->GetSlice(i)->GetLoadSize() > 0) {
                needed = 3 + list->GetSlice(i)->GetLoadSize();
                break;
            }
        }
        if (lines + needed >= kLoadWordLines) {
            word->OutputBlock(T_Word::kPageBreak);
            lines = 0;
            tables = 0;
        }
        word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿２");
        word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＨＥＡＤ＿１０");
        lines += 3;
        // Set by a row of a multi-load slice and cleared by a single-load row or the sum row;
        // while set, a break closes the table with FOOT_15 first.
        bool bottomOpen = false;
        bool firstRow = false;  // only a header after a page break marks a first row
        for (int i = 0; i < list->GetSliceSize(); ++i) {
            const CSlice& slice = *list->GetSlice(i);
            const int loads = slice.GetLoadSize();
            if (lines + loads + (bottomOpen ? 1 : 0) >= kLoadWordLines) {
                if (bottomOpen) word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＦＯＯＴ＿１５");
                word->OutputBlock(T_Word::kPageBreak);
                word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＨＥＡＤ＿１０");
                lines = 2;
                tables = 0;
                firstRow = true;
            }
            word->SetText(L"Ｎｏ", RowNumber(i + 1, 0));
            word->SetText(L"ｂ", DoubleToStr(slice.m_dB, 3));
            for (int n = 0; n < loads; ++n) {
                const CLoadDetail& load = *slice.GetLoadDetail(n);
                word->SetText(L"ｑ１", DoubleToStr(load.m_dQ, 2));
                word->SetText(L"ＱｖＮ", DoubleToStr(load.m_dQv, 2));
                // A single load uses the "13" blocks, "ALL" when it opens a page; several loads
                // use "11", or "13T" when the first opens a page.
                if (loads == 1) {
                    word->OutputBlock(firstRow ? L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１３ＡＬＬ"
                                               : L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１３");
                    bottomOpen = false;
                } else {
                    word->OutputBlock(firstRow ? L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１３Ｔ"
                                               : L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１１");
                    bottomOpen = true;
                }
                firstRow = false;
                ++lines;
                // The number and width are blanked after the first load row, so they appear once
                // per slice.
                word->SetText(L"Ｎｏ", L" ");
                word->SetText(L"ｂ", L" ");
            }
            // The sum row of a multi-load slice closes its group, so bottomOpen is cleared.
            if (loads >= 2) {
                word->SetText(L"ＱｖＮ", DoubleToStr(slice.m_dQvTotal, 2));
                word->OutputBlock(L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１２");
                ++lines;
                bottomOpen = false;
            }
        }
        // A spacer follows each sheet; every second table on a page adds one line to the count.
        word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
        ++tables;
        if (tables % 2 == 0) ++lines;
    }
    m_bSlicePagePrinted = true;
}
