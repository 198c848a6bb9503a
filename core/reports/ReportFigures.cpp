/*
 * Turns the figure names of the paper form and the Word template into figure settings and slot
 * numbers, and builds the list of Word figure names each report kind needs. Names are recognised
 * by fixed texts they contain, while side (上/下), state (常/地) and pattern digit are read from
 * characters anywhere in the name. GetWordFigureNames assembles names from those same pieces, so
 * DecodeWordFigureName and GetWordFigureSlot read back what it builds.
 */
#include "core/reports/ReportFigures.h"

#include "core/model/CRefPrint.h"

namespace {

bool Has(const std::wstring& name, const wchar_t* part) {
    return name.find(part) != std::wstring::npos;
}

void ReadIndices(const std::wstring& name, CFigureName& f) {
    // 上 is tested first, so a name containing both marks counts as upstream.
    f.side = Has(name, L"上") ? 0 : (Has(name, L"下") ? 1 : -1);
    f.state = Has(name, L"常") ? 0 : (Has(name, L"地") ? 1 : -1);
    f.pattern = -1;
    // The smallest digit present wins, not the first by position: "断面図_上常4" gives side 0, state 0,
    // pattern 4. Digits 7 to 9 are ignored.
    for (int d = 0; d <= 6; ++d) {
        if (name.find(static_cast<wchar_t>(L'0' + d)) != std::wstring::npos) {
            f.pattern = d;
            break;
        }
    }
}

const wchar_t* const kReportFiguresSide[2] = {L"上", L"下"};
const wchar_t* const kState[2] = {L"常", L"地"};

// The rapid drawdown pattern, drawn for the upstream slope only; -1 when the standard has none.
int RapidDrawdownPattern(int standard) {
    return standard == 0 ? 3 : (standard == 2 ? 5 : -1);
}

}  // namespace

int GetCaseFigureSlot(int pattern, int side, int state) {
    if (pattern < 0 || pattern > 6 || side < 0 || side > 2 || state < 0 || state > 1) return -1;
    // Six slots per pattern, two states for each of three sides, side 2 being the internal circle
    // figure: pattern 2, side 1, state 1 gives base + 12 + 2 + 1 = base + 15.
    return FIGURE_SLOT_CASE + 6 * pattern + 2 * side + state;
}

CFigureName DecodePaperFigureName(const std::wstring& name, int reportKind) {
    CFigureName f;
    // Exact names are tested before the partial ones.
    if (name == L"堤体形状図" || name == L"堤体形状内的直線図") {
        f.kind = name == L"堤体形状図" ? FigureKind::Section : FigureKind::Straight;
        return f;
    }
    if (name == L"寸法・断面図") {
        f.kind = FigureKind::Dimension;
        return f;
    }
    if (Has(name, L"堤体形状図_") || Has(name, L"スライス図_") || Has(name, L"計算書・内的円弧常時_") ||
        Has(name, L"計算書・内的円弧地震時_") || Has(name, L"上流側円弧範囲_") ||
        Has(name, L"下流側円弧範囲_")) {
        f.kind = FigureKind::Result;
        ReadIndices(name, f);
        f.slice = Has(name, L"スライス図_");
        f.internal = Has(name, L"計算書・内的円弧");
        // Figures whose name contains 報告書 draw their text at 0.6 of its size.
        f.textRate = Has(name, L"報告書") ? 0.6 : 1.0;
        f.gridOption = Has(name, L"報告書・上流側円弧範囲_") || Has(name, L"報告書・下流側円弧範囲_") ? 1 : 0;
        // The soil table goes only on 堤体形状図_ figures of report kind 0.
        f.soilTable = Has(name, L"堤体形状図_") && reportKind == 0;
        return f;
    }
    if (Has(name, L"浸潤線_")) {
        f.kind = FigureKind::Seepage;
        ReadIndices(name, f);
        // Seepage figures keep only the pattern read from the name.
        f.side = f.state = -1;
        return f;
    }
    return f;
}

CFigureName DecodeWordFigureName(const std::wstring& name) {
    CFigureName f;
    if (name == L"堤体形状図" || name == L"堤体形状内的直線図") {
        f.kind = name == L"堤体形状図" ? FigureKind::Section : FigureKind::Straight;
        return f;
    }
    if (Has(name, L"堤体純粋形状図")) {
        f.kind = FigureKind::Pure;
        return f;
    }
    if (name == L"寸法・断面図") {
        f.kind = FigureKind::Dimension;
        return f;
    }
    // The indices are read before the kind tests, because the result and seepage kinds below keep
    // them.
    ReadIndices(name, f);
    if (Has(name, L"堤体形状図_")) {
        f.kind = FigureKind::Result;
        f.textRate = 0.9;
        return f;
    }
    if (Has(name, L"堤体形状内的円弧図_")) {
        f.kind = FigureKind::Result;
        // The internal circle figure is always side 0, whatever its name holds.
        f.side = 0;
        f.internal = true;
        f.textRate = 0.9;
        f.frameOnlyIfNoFs = true;
        return f;
    }
    // 断面図_ジオテキ個別_ names match both texts; geotextOne keeps them from being treated as slice
    // figures.
    if (Has(name, L"断面図_") || Has(name, L"スライス図_") || Has(name, L"ジオテキ個別_")) {
        f.kind = FigureKind::Result;
        f.textRate = 0.9;
        f.geotextOne = Has(name, L"ジオテキ個別_");
        f.slice = !f.geotextOne && Has(name, L"スライス図_");
        f.soilTable = Has(name, L"断面図_") || f.geotextOne;
        return f;
    }
    if (Has(name, L"上流側円弧範囲_") || Has(name, L"下流側円弧範囲_")) {
        f.kind = FigureKind::Result;
        f.frameOnlyIfNoFs = true;
        f.areaBySide = true;
        f.gridOption = Has(name, L"報告書・上流側円弧範囲_") || Has(name, L"報告書・下流側円弧範囲_") ? 1 : 0;
        return f;
    }
    if (Has(name, L"浸潤線図_")) {
        f.kind = FigureKind::Seepage;
        f.side = f.state = -1;
        return f;
    }
    // An unknown name gives a default figure, so the indices read above are dropped.
    return CFigureName();
}

int GetWordFigureSlot(const std::wstring& name) {
    if (name == L"堤体形状図") return FIGURE_SLOT_SECTION;
    if (name == L"堤体純粋形状図1") return FIGURE_SLOT_PURE1;
    if (name == L"堤体純粋形状図2") return FIGURE_SLOT_PURE2;
    if (name == L"寸法・断面図") return FIGURE_SLOT_DIMENSION;
    if (name == L"堤体形状内的直線図") return FIGURE_SLOT_STRAIGHT;
    CFigureName f;
    ReadIndices(name, f);
    // A geotextile figure has one slot per state, whatever its pattern or side.
    if (Has(name, L"ジオテキ個別_")) return f.state >= 0 ? FIGURE_SLOT_GEOTEXT + f.state : -1;
    if (Has(name, L"堤体形状図_")) return GetCaseFigureSlot(f.pattern, f.side, f.state);
    // Internal circle figures take side 2, the third slot pair of their pattern.
    if (Has(name, L"堤体形状内的円弧図_")) return GetCaseFigureSlot(f.pattern, 2, f.state);
    if (Has(name, L"断面図_") || Has(name, L"スライス図_") || Has(name, L"上流側円弧範囲_") ||
        Has(name, L"下流側円弧範囲_"))
        return GetCaseFigureSlot(f.pattern, f.side, f.state);
    if (Has(name, L"浸潤線図_")) return f.pattern >= 0 ? FIGURE_SLOT_SEEPAGE + f.pattern : -1;
    return -1;
}

std::vector<std::wstring> GetWordFigureNames(const CRefPrint& print, int standard, int patternCount,
                                             int printSide, int shownPattern, const bool sliceAvailable[2]) {
    std::vector<std::wstring> names;
    const std::wstring digit[7] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6"};
    // An index outside 0..6 gives an empty digit, so that name later decodes with pattern -1.
    auto p = [&digit](int i) { return i >= 0 && i <= 6 ? digit[i] : std::wstring(); };
    // In slice-detail mode only the shown pattern's slice and geotextile figures are listed, on
    // the upstream side unless the print side is 1.
    if (print.m_nSliceDetail != 0) {
        const std::wstring s = kReportFiguresSide[printSide == 1 ? 1 : 0];
        for (int t = 0; t < 2; ++t) {
            // Without the availability flags no slice-detail figure is listed.
            if (sliceAvailable == nullptr || !sliceAvailable[t]) continue;
            if (print.Get(81 + t) != 0) names.push_back(L"スライス図_" + s + kState[t] + p(shownPattern));
            if (print.Get(15) != 0)
                names.push_back(L"断面図_ジオテキ個別_" + s + kState[t] + p(shownPattern));
        }
        return names;
    }
    switch (print.m_nReportKind) {
        case 0: {
            const int rapid = RapidDrawdownPattern(standard);
            for (int side = 0; side < 2; ++side)
                for (int t = 0; t < 2; ++t)
                    for (int i = 0; i < patternCount; ++i) {
                        // Only cases whose calculation flag is set get a figure.
                        const int flag = CRefPrint::CalcCaseIndex(standard, i, side, t);
                        if (flag < 0 || print.m_nCalcCase[flag] == 0) continue;
                        // The rapid drawdown pattern is listed for the upstream slope only.
                        if (side == 1 && i == rapid) continue;
                        names.push_back(L"断面図_" + std::wstring(kReportFiguresSide[side]) + kState[t] +
                                        p(i));
                    }
            break;
        }
        case 1:
            names = {L"堤体形状図", L"堤体形状内的直線図", L"寸法・断面図"};
            for (int t = 0; t < 2; ++t)
                for (int i = 0; i < patternCount; ++i) {
                    names.push_back(L"報告書・上流側円弧範囲_" + std::wstring(kState[t]) + p(i));
                    names.push_back(L"報告書・下流側円弧範囲_" + std::wstring(kState[t]) + p(i));
                }
            for (int i = 0; i < patternCount; ++i) {
                names.push_back(L"堤体形状内的円弧図_常" + p(i));
                names.push_back(L"堤体形状内的円弧図_地" + p(i));
            }
            break;
        case 2:
            names = {L"堤体形状図"};
            break;
        case 3:
            names = {L"堤体形状図", L"堤体形状内的直線図", L"堤体純粋形状図1", L"堤体純粋形状図2"};
            // All seven seepage names are listed, whatever the pattern count.
            for (int i = 0; i < 7; ++i)
                names.push_back(L"浸潤線図_" + p(i));
            for (int side = 0; side < 2; ++side)
                for (int t = 0; t < 2; ++t)
                    for (int i = 0; i < patternCount; ++i)
                        names.push_back(L"堤体形状図_" + std::wstring(kReportFiguresSide[side]) + kState[t] +
                                        p(i));
            for (int i = 0; i < patternCount; ++i) {
                names.push_back(L"堤体形状内的円弧図_常" + p(i));
                names.push_back(L"堤体形状内的円弧図_地" + p(i));
            }
            break;
        // Any other report kind lists no figures.
        default:
            break;
    }
    return names;
}
