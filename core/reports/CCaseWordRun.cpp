// The Word report run of a case: the template per report kind and the same chapter order as the
// paper run, through the Word component.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/ReportRun.h"
#include "core/reports/WordProgress.h"
#include "platform/DocxWriter.h"
#include "platform/PrintForm.h"
#include "platform/TargetFile.h"

namespace {

// The factory used when none is set, or when a null one is given.
std::unique_ptr<T_Word> MakeDocxWriter() {
    return std::make_unique<CDocxWriter>();
}

// Shared by every case in the process, so a factory set through SetWordFactory applies to all
// later runs.
CCase::WordFactory g_wordFactory = &MakeDocxWriter;

}  // namespace

void CCase::SetWordFactory(WordFactory factory) {
    // A null argument restores the docx writer, so g_wordFactory is never null.
    g_wordFactory = factory != nullptr ? factory : &MakeDocxWriter;
}

// Null when no driver exists or the driver holds no component.
T_Word* CCase::GetWord() const {
    return m_pWord ? m_pWord->Component() : nullptr;
}

// Returns 0 on any failure or stop, with a reason in m_ReportErrors except after a stop. Otherwise
// it returns SaveDocument's result. One template per report kind is opened, and each chapter runs
// through step.
int CCase::StartWord(const std::wstring& path, const std::wstring& formFolder, IReportProgress* progress) {
    // Cleared first so the errors describe only this run.
    m_ReportErrors.clear();
    // A report of thousands of pages is not run into a file that cannot be written.
    std::wstring refused;
    if (!CheckTargetWritable(ToFsPath(path), &refused)) {
        m_ReportErrors.push_back(refused);
        return 0;
    }
    // The folder is joined to file names directly, so it must end with a path separator.
    const std::wstring folder = formFolder.empty() ? FindPrintFormFolder() : formFolder;
    std::wstring templatePath = folder + L"Quor.docx";
    // Any earlier driver is dropped before a new component is made.
    ReleaseWord();
    std::unique_ptr<T_Word> component = g_wordFactory();
    CWordProgress* watched = nullptr;
    // The component is wrapped only when both it and a progress sink exist. Ownership moves into
    // the driver, and watched stays a non-owning pointer used only to ask IsStopped.
    if (component && progress != nullptr) {
        auto wrapped = std::make_unique<CWordProgress>(std::move(component), *progress);
        watched = wrapped.get();
        component = std::move(wrapped);
    }
    m_pWord = std::make_unique<CWordDriver>(std::move(component));
    T_Word* word = GetWord();
    if (word == nullptr) {
        // The pictures stay for a second try.
        GetQuorHost().ShowMessage(L"Word出力モジュールが起動できません");
        ReleaseWord();
        return 0;
    }
    // Page bookkeeping starts from zero for each run.
    m_bSlicePagePrinted = false;
    m_nPageLineUsed = 0;
    m_nPageLineMax = 0;
    const CRefPrint* p = m_pPrintReg != nullptr ? &m_pPrintReg->m_RefPrint : nullptr;
    const int patterns = GetPrintPatternCount();
    const int standard = GetPrintStandard();
    // Without a progress sink this is always false. Once true, step skips every later call while
    // the loops still run to their end.
    auto stopped = [watched] { return watched != nullptr && watched->IsStopped(); };
    auto step = [this, &stopped](const wchar_t* name, std::initializer_list<int> args,
                                 const std::function<void()>& call) {
        if (!stopped()) ReportStep(*this, name, ReportArgs(args), call);
    };
    // Each open replaces templatePath and, when a trace list is attached, records the template
    // name.
    auto open = [&](const wchar_t* name) {
        templatePath = folder + name;
        if (m_pReportTrace != nullptr)
            m_pReportTrace->push_back(std::wstring(L"OpenTemplate(") + name + L")");
        word->OpenTemplate(templatePath, true);
    };

    if (p == nullptr) {
        // Nothing chosen: an empty document.
    } else if (p->m_nSliceDetail != 0) {
        m_bSlicePagePrinted = false;
        m_bWordFreshPage = false;
        // The total-only template is used when entry 81 or 82 is 1 and all of 83 to 89 are 0. For
        // example, 81=1 with 86=1 fails othersOff and takes the Slice.docx path.
        bool othersOff = true;
        for (int i = 83; i <= 89; ++i)
            othersOff = othersOff && p->Get(i) == 0;
        const bool total = p->Get(81) == 1 || p->Get(82) == 1;
        if (total && othersOff) {
            open(L"SliceTotalOnly.docx");
            step(L"OnlySliceTotalWord", {1}, [this] { OnlySliceTotalWord(true); });
        } else {
            // Slice.docx opens before the first table that outputs, and only once.
            bool opened = false;
            // Slice.docx is opened before the first table that is switched on, and not at all when
            // m_bSlicePagePrinted is already set. Tables run in the order total, grid, info, load,
            // liquid.
            auto table = [&](bool on, const wchar_t* name, const std::function<void()>& call) {
                if (!on) return;
                if (!opened && !m_bSlicePagePrinted) {
                    open(L"Slice.docx");
                    opened = true;
                }
                step(name, {}, call);
            };
            // A second index of -1 means only the first entry is tested, as for 85.
            auto flag = [p](int a, int b) { return p->Get(a) == 1 || (b >= 0 && p->Get(b) == 1); };
            table(flag(81, 82), L"OnlySliceTotalWord", [this] { OnlySliceTotalWord(false); });
            table(flag(86, 87), L"SliceGridWord", [this] {
                SliceGridWord();
                m_bSlicePagePrinted = true;
            });
            table(flag(88, 89), L"SliceInfoWord", [this] { SliceInfoWord(); });
            table(flag(83, 84), L"SliceLoadWord", [this] { SliceLoadWord(); });
            table(flag(85, -1), L"SliceLiquidWord", [this] { SliceLiquidWord(); });
        }
    } else {
        switch (p->m_nReportKind) {
            case 0:
                open(L"Danmen.docx");
                m_bSeepageHeadPending = true;
                m_bChapterPrinted = false;
                // The steps run pattern by pattern, four per pattern. The order is side 0 state 0,
                // side 0 state 1, side 1 state 0, side 1 state 1, with arguments passed as side,
                // state, pattern.
                for (int i = 0; i < patterns; ++i)
                    for (int side = 0; side < 2; ++side)
                        for (int state = 0; state < 2; ++state)
                            step(L"DanmenWord", {side, state, i}, [=, this] { DanmenWord(side, state, i); });
                break;
            case 1:
                open(L"Report.docx");
                // ReportWord is called directly. Its steps go through ReportStep without the
                // stopped test used by step.
                ReportWord();
                break;
            case 2:
                open(L"SimpleReport.docx");
                step(L"SimpleReportWord", {}, [this] { SimpleReportWord(); });
                break;
            case 3: {
                m_bChapterPrinted = false;
                open(L"Quor.docx");
                if (p->Get(3) != 0) step(L"CoverWord", {}, [this] { CoverWord(); });
                if (p->Get(4) != 0) {
                    step(L"AnteiWord", {}, [this] { AnteiWord(); });
                    step(L"SoilWord", {}, [this] { SoilWord(); });
                }
                if (p->Get(5) != 0) {
                    step(L"BankWord", {}, [this] { BankWord(); });
                    // The improvement flag is read once. It both adds ImproveWord and makes
                    // SaiyoDanmenWord run even when the bank has not been calculated.
                    const bool improve = m_PrmSoilImprove.IsCalc();
                    if (improve) step(L"ImproveWord", {}, [this] { ImproveWord(); });
                    if (m_PrmBank.IsCalc() || improve)
                        step(L"SaiyoDanmenWord", {}, [this] { SaiyoDanmenWord(); });
                    step(L"GeotextileWord", {}, [this] { GeotextileWord(); });
                }
                if (p->Get(6) != 0) {
                    m_bSeepageHeadPending = true;
                    // Pictures are registered before any seepage chapter writes its figure.
                    // Patterns not chosen for the standard are skipped, and a body type with no
                    // chapter writes nothing.
                    step(L"RemakeWaterBitmap", {}, [this] { RemakeWaterBitmap(); });
                    for (int i = 0; i < patterns; ++i) {
                        if (!p->IsPrintCalcCase(standard, i)) continue;
                        switch (GetPrintBodyType()) {
                            case CPrmDam::TYPE_UNIFORM:
                                step(L"WaterUniformWord", {i}, [=, this] { WaterUniformWord(i); });
                                break;
                            case CPrmDam::TYPE_SLOPE:
                                step(L"WaterZoneSlopeWord", {i}, [=, this] { WaterZoneSlopeWord(i); });
                                break;
                            case CPrmDam::TYPE_CENTER:
                                step(L"WaterZoneCenterWord", {i}, [=, this] { WaterZoneCenterWord(i); });
                                break;
                            case CPrmDam::TYPE_FACEBLOCK:
                                step(L"WaterCoatFaceWord", {i}, [=, this] { WaterCoatFaceWord(i); });
                                break;
                            case CPrmDam::TYPE_SHEET:
                                step(L"WaterBentoniteWord", {i}, [=, this] { WaterBentoniteWord(i); });
                                break;
                            default:
                                break;
                        }
                    }
                }
                if (p->Get(7) != 0) step(L"ShintouryouWord", {}, [this] { ShintouryouWord(); });
                if (p->Get(14) != 0) step(L"BentoniteWord", {}, [this] { BentoniteWord(); });
                if (p->Get(8) != 0) step(L"CalcMethodWord", {}, [this] { CalcMethodWord(); });
                if (p->Get(9) != 0) step(L"EnkoSetteiWord", {0}, [this] { EnkoSetteiWord(false); });
                if (p->Get(10) != 0) step(L"FsWord", {}, [this] { FsWord(); });
                if (p->Get(11) != 0) step(L"TinkaryouWord", {}, [this] { TinkaryouWord(); });
                if (p->Get(12) != 0) {
                    m_bSeepageHeadPending = true;
                    m_bResultHeadPending = true;
                    for (int i = 0; i < patterns; ++i)
                        for (int side = 0; side < 2; ++side)
                            for (int state = 0; state < 2; ++state)
                                step(L"CalcWord", {side, state, i}, [=, this] { CalcWord(side, state, i); });
                }
                break;
            }
            default:
                break;
        }
    }
    // A stopped run saves nothing and leaves m_ReportErrors empty.
    if (stopped()) {
        // Stopped by the user: no file, and nothing to report.
        word->Close();
        DelBitmap();
        ReleaseWord();
        return 0;
    }
    // The end block is output before saving.
    word->OutputBlock(T_Word::kEnd);
    const int result = word->SaveDocument(path);
    // The caller shows why; a component that cannot tell gets the plain message.
    if (result == 0) {
        const std::wstring why = word->SaveError();
        m_ReportErrors.push_back(why.empty() ? L"Word ファイルを保存できませんでした。" : why);
    }
    // Closing, deleting the bitmaps and releasing follow the same order on the stop path.
    word->Close();
    DelBitmap();
    ReleaseWord();
    return result;
}

void CCase::ReportWord() {
    auto step = [this](const wchar_t* name, const std::function<void()>& call) {
        ReportStep(*this, name, {}, call);
    };
    step(L"AnteiKeisanReportWord", [this] { AnteiKeisanReportWord(); });
    step(L"TaisakuReportWord", [this] { TaisakuReportWord(); });
    // The internal calculation list is added only for the sheet body type, and it comes before the
    // common list.
    if (GetPrintBodyType() == CPrmDam::TYPE_SHEET)
        step(L"CalcListInternalReportWord", [this] { CalcListInternalReportWord(); });
    step(L"CalcListReportWord", [this] { CalcListReportWord(); });
}

void CCase::RemakeWaterBitmap() {
    T_Word* word = GetWord();
    // All seven figure slots from FIGURE_SLOT_SEEPAGE are taken even when there is no component.
    // They are registered as 浸潤線図_Line0 to 浸潤線図_Line6.
    for (int i = 0; i < 7; ++i) {
        std::vector<uint8_t> png = TakeFigure(FIGURE_SLOT_SEEPAGE + i);
        if (word != nullptr) word->SetPicture(L"浸潤線図_Line" + std::to_wstring(i), std::move(png));
    }
}
