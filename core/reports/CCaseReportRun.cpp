// The paper report run of a case: the print selection, the report state and the order of the
// chapters per report kind.
#include <exception>
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/ReportRun.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"

void ReportStep(CCase& c, const std::wstring& name, const std::wstring& args,
                const std::function<void()>& chapter) {
    // The trace records each step as name(args) before it runs, failing steps included. For
    // example, DanmenPrint with side 0, state 1 and pattern 2 becomes "DanmenPrint(0,1,2)".
    if (c.m_pReportTrace != nullptr) c.m_pReportTrace->push_back(name + L"(" + args + L")");
    // A chapter that fails prints nothing more; the run goes on with the next one and the hosts
    // show what was left out.
    try {
        chapter();
    } catch (const std::exception&) {
        c.m_ReportErrors.push_back(L"「" + name + L"」を出力できませんでした。");
    }
}

// Joins the values with commas and no spaces. For example, {0, 1, 2} gives "0,1,2", and an empty
// list gives an empty string.
std::wstring ReportArgs(std::initializer_list<int> values) {
    std::wstring text;
    for (int v : values) {
        if (!text.empty()) text += L',';
        text += IntToStr(v);
    }
    return text;
}

void CCase::SetPrintFlag(CReg* reg, int side, int circle) {
    m_pPrintReg = reg;
    m_nPrintSide = side;
    // The circle number arrives counted from 1 and is stored counted from 0. A value of 0 or less
    // therefore stores a negative index, and GetPrintCircle then answers null without recording an
    // error.
    m_nPrintCircle = circle - 1;
}

int CCase::GetPrintStandard() const {
    return m_PrmResult.m_Reference.m_nStandard;
}

int CCase::GetPrintPatternCount() const {
    // The number of patterns per standard: 5, 4 or 7. Any other standard gives 0, so the pattern
    // loops of the run print nothing.
    switch (GetPrintStandard()) {
        case 0:
            return 5;
        case 1:
            return 4;
        case 2:
            return 7;
        default:
            return 0;
    }
}

int CCase::GetPrintBodyType() const {
    return m_PrmResult.m_Dam.m_nType;
}

const CRepPoint* CCase::GetPrintCircle(int pattern) {
    if (m_nPrintCircle < 0) return nullptr;
    // Side 1 selects the lower set, side 2 the internal set, and any other side the upper set.
    const int set = m_nPrintSide == 1
                        ? CPrmResult::SET_LOWER
                        : (m_nPrintSide == 2 ? CPrmResult::SET_INTERNAL : CPrmResult::SET_UPPER);
    const CRepMesh* mesh = m_PrmResult.GetRepMesh(set);
    const CRepPoint* circle = nullptr;
    // The pattern must lie within the point's pattern range, and the stored index within that
    // pattern's list.
    if (mesh != nullptr && pattern >= 0 && pattern < CRepPoint::PATTERN_COUNT &&
        m_nPrintCircle < mesh->lists[pattern].GetSize())
        circle = mesh->lists[pattern].GetAt(m_nPrintCircle);
    // The error message shows the circle number counted from 1 again.
    if (circle == nullptr)
        m_ReportErrors.push_back(L"選ばれたすべり円 (" + IntToStr(m_nPrintCircle + 1) +
                                 L" 番) が計算結果にないため、スライスの表を出力できませんでした。");
    return circle;
}

std::vector<uint8_t> CCase::TakeFigure(int slot) {
    if (slot < 0 || slot >= FIGURE_COUNT) return {};
    std::vector<uint8_t> taken;
    // The swap leaves the slot empty, so a second take of the same slot returns nothing. A slot
    // outside the range also returns nothing.
    taken.swap(m_Figures[static_cast<size_t>(slot)]);
    return taken;
}

void CCase::StartPrint() {
    // Errors are cleared even when there is no engine, so the hosts see only this run's errors.
    m_ReportErrors.clear();
    if (m_pInsAll == nullptr) return;
    std::wstring folder = m_pInsAll->GetDefaultFormFolder();
    if (folder.empty()) folder = FindPrintFormFolder();
    // The engine is started before any state reset or chapter. The run always ends with SetEnd on
    // each path below.
    m_pInsAll->SetStart(&m_PrintStr, folder);
    m_bSlicePagePrinted = false;
    m_nPageLineUsed = 0;
    m_nPageLineMax = 0;
    // Without a print selection, an empty run is started and ended.
    if (m_pPrintReg == nullptr) {
        m_pInsAll->SetEnd();
        return;
    }
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    const int patterns = GetPrintPatternCount();
    const int standard = GetPrintStandard();
    auto step = [this](const wchar_t* name, std::initializer_list<int> args,
                       const std::function<void()>& call) {
        ReportStep(*this, name, ReportArgs(args), call);
    };

    // Slice detail is an exclusive mode: only the slice chapters are printed, and the report kind
    // is ignored.
    if (p.m_nSliceDetail != 0) {
        // A chapter prints when either of its two settings equals 1. A negative second index means
        // only the first setting is checked.
        auto on = [&p](int a, int b) { return p.Get(a) == 1 || (b >= 0 && p.Get(b) == 1); };
        if (on(81, 82)) step(L"OnlySliceTotalPrint", {}, [this] { OnlySliceTotalPrint(); });
        if (on(86, 87)) step(L"SliceGridPrint", {}, [this] { SliceGridPrint(); });
        if (on(88, 89)) step(L"SliceInfoPrint", {}, [this] { SliceInfoPrint(); });
        if (on(83, 84)) step(L"SliceLoadPrint", {}, [this] { SliceLoadPrint(); });
        if (on(85, -1)) step(L"SliceLiquidPrint", {}, [this] { SliceLiquidPrint(); });
        m_pInsAll->SetEnd();
        return;
    }

    switch (p.m_nReportKind) {
        case 0:
            m_bSeepageHeadPending = true;
            m_bChapterPrinted = false;
            // Every pattern, slope and state gets its own step. For example, standard 2 gives 7 ×
            // 2 × 2 = 28 cross-section steps.
            for (int i = 0; i < patterns; ++i)
                for (int side = 0; side < 2; ++side)
                    for (int state = 0; state < 2; ++state)
                        step(L"DanmenPrint", {side, state, i}, [=, this] { DanmenPrint(side, state, i); });
            break;
        case 1:
            // ReportPrint is not traced as one step; each of its chapters is traced and caught
            // separately.
            ReportPrint();
            break;
        case 2:
            step(L"SimpleReportPrint", {}, [this] { SimpleReportPrint(); });
            break;
        case 3: {
            // Reset so that the first chapter that checks this flag does not open with a page
            // break.
            m_bChapterPrinted = false;
            if (p.Get(3) != 0) step(L"CoverPrint", {}, [this] { CoverPrint(); });
            if (p.Get(4) != 0) {
                step(L"AnteiPrint", {}, [this] { AnteiPrint(); });
                step(L"SoilPrint", {}, [this] { SoilPrint(); });
            }
            if (p.Get(5) != 0) {
                step(L"BankPrint", {}, [this] { BankPrint(); });
                // The improvement chapter, and the selected cross-section that depends on it,
                // print only for a calculated improvement.
                const bool improve = m_PrmSoilImprove.IsCalc();
                if (improve) step(L"ImprovePrint", {}, [this] { ImprovePrint(); });
                if (m_PrmBank.IsCalc() || improve)
                    step(L"SaiyoDanmenPrint", {}, [this] { SaiyoDanmenPrint(); });
                step(L"GeotextilePrint", {}, [this] { GeotextilePrint(); });
            }
            if (p.Get(6) != 0) {
                m_bSeepageHeadPending = true;
                for (int i = 0; i < patterns; ++i) {
                    // A pattern is skipped unless at least one of its states is selected for
                    // print. Body types not listed in the switch print no water chapter.
                    if (!p.IsPrintCalcCase(standard, i, 0) && !p.IsPrintCalcCase(standard, i, 1)) continue;
                    switch (GetPrintBodyType()) {
                        case CPrmDam::TYPE_UNIFORM:
                            step(L"WaterUniformPrint", {i}, [=, this] { WaterUniformPrint(i); });
                            break;
                        case CPrmDam::TYPE_SLOPE:
                            step(L"WaterZoneSlopePrint", {i}, [=, this] { WaterZoneSlopePrint(i); });
                            break;
                        case CPrmDam::TYPE_CENTER:
                            step(L"WaterZoneCenterPrint", {i}, [=, this] { WaterZoneCenterPrint(i); });
                            break;
                        case CPrmDam::TYPE_FACEBLOCK:
                            step(L"WaterCoatFacePrint", {i}, [=, this] { WaterCoatFacePrint(i); });
                            break;
                        case CPrmDam::TYPE_SHEET:
                            step(L"WaterBentonitePrint", {i}, [=, this] { WaterBentonitePrint(i); });
                            break;
                        default:
                            break;
                    }
                }
            }
            if (p.Get(7) != 0) step(L"ShintouryouPrint", {}, [this] { ShintouryouPrint(); });
            // Chapters are printed in the order of these lines, not in the order of their setting
            // indices, so setting 14 comes before setting 8.
            if (p.Get(14) != 0) step(L"BentonitePrint", {}, [this] { BentonitePrint(); });
            if (p.Get(8) != 0) step(L"CalcMethodPrint", {}, [this] { CalcMethodPrint(); });
            if (p.Get(9) != 0) step(L"EnkoSetteiPrint", {0}, [this] { EnkoSetteiPrint(false); });
            if (p.Get(10) != 0) step(L"FsPrint", {}, [this] { FsPrint(); });
            if (p.Get(11) != 0) step(L"TinkaryouPrint", {}, [this] { TinkaryouPrint(); });
            if (p.Get(12) != 0) {
                m_bSeepageHeadPending = true;
                m_bResultHeadPending = true;
                for (int i = 0; i < patterns; ++i)
                    for (int side = 0; side < 2; ++side)
                        for (int state = 0; state < 2; ++state)
                            step(L"CalcPrint", {side, state, i}, [=, this] { CalcPrint(side, state, i); });
            }
            break;
        }
        default:
            break;
    }
    m_pInsAll->SetEnd();
}

void CCase::ReportPrint() {
    auto step = [this](const wchar_t* name, const std::function<void()>& call) {
        ReportStep(*this, name, {}, call);
    };
    step(L"AnteiKeisanReportPrint", [this] { AnteiKeisanReportPrint(); });
    step(L"TaisakuReportPrint", [this] { TaisakuReportPrint(); });
    // A sheet body gets its cover-soil table before the main case table.
    if (GetPrintBodyType() == CPrmDam::TYPE_SHEET)
        step(L"CalcListInternalReportPrint", [this] { CalcListInternalReportPrint(); });
    step(L"CalcListReportPrint", [this] { CalcListReportPrint(); });
}
