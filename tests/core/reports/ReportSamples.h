#pragma once
// The shipped samples as the report tests read them: each body type and a detailed section,
// calculated, with every countermeasure switched on and every report item selected, written on
// paper or into Word through the shipped templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CPrmBank.h"
#include "core/model/CPrmLoad.h"
#include "core/model/CPrmReference.h"
#include "core/model/CPrmSoilImprove.h"
#include "core/model/CRefPrint.h"
#include "core/model/CReg.h"
#include "core/model/tagLOAD.h"
#include "core/results/CPrmResult.h"
#include "core/results/CRepMesh.h"
#include "core/results/CRepPoint.h"
#include "core/results/CResultBank.h"
#include "core/results/CResultBankArray.h"
#include "core/results/CResultSelect.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextElement.h"
#include "core/stability/CGeotextHaitiArea.h"
#include "core/stability/CPrmGeotext.h"
#include "platform/CInsAll3.h"
#include "platform/DocxAssembler.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "tests/platform/DocxTestSupport.h"

namespace report_samples {

namespace fs = std::filesystem;

// The folder of the shipped samples, from the forms folder beside it in the repository.
inline fs::path SampleFolder() {
    return fs::path(QUOR_FORMS_DIR) / ".." / "tools" / "samples" / "Sample";
}

struct Body {
    const char* sample;                                // file name in the sample folder
    const char* name;                                  // for the messages
    int standard = CPrmReference::STANDARD_RESERVOIR;  // the design standard the case is set to
    bool geotextileCalculated = false;                 // sheets laid before the calculation
};

// Every body type and a detailed section under the samples' own standard (ため池整備), and the
// homogeneous body under the two others, whose chapters print their own blocks.
inline const Body kBodies[] = {
    {"サンプル1_均一型.quo3", "homogeneous"},
    {"サンプル2_傾斜遮水ゾーン型.quo3", "inclined zone"},
    {"サンプル3_中心遮水ゾーン型.quo3", "central zone"},
    {"サンプル4_表面遮水壁型.quo3", "surface wall"},
    {"サンプル5_詳細地形モデル.quo3", "detailed terrain"},
    {"サンプル6_ベントナイトシート型.quo3", "bentonite sheet"},
    {"サンプル1_均一型.quo3", "homogeneous, regulating basin", CPrmReference::STANDARD_BASIN},
    {"サンプル1_均一型.quo3", "homogeneous, fill dam", CPrmReference::STANDARD_FILLDAM},
    // Sheets in the calculation need the detailed model: the homogeneous body of sample 5.
    {"サンプル5_詳細地形モデル.quo3", "homogeneous, geotextile calculated", CPrmReference::STANDARD_RESERVOIR,
     true},
};

// The case set to another design standard, its patterns given the levels of the samples' own ones
// by what they stand for (empty, full, flood, lowered), and its seepage lines built anew.
inline void UseStandard(CCase& c, int standard) {
    const int own = c.m_PrmReference.m_nStandard;
    if (standard == own) return;
    const CALCPATTERN& empty = *c.m_PrmCalc.GetPattern(own, 0);
    const CALCPATTERN& full = *c.m_PrmCalc.GetPattern(own, 1);
    const CALCPATTERN& flood = *c.m_PrmCalc.GetPattern(own, 2);
    const CALCPATTERN& lowered = *c.m_PrmCalc.GetPattern(own, 3);
    std::vector<const CALCPATTERN*> like;
    if (standard == CPrmReference::STANDARD_BASIN)
        like = {&full, &empty, &empty, &full};
    else
        like = {&flood, &flood, &full, &lowered, &empty, &lowered, &full};
    std::vector<CALCPATTERN> copies(like.size());
    for (size_t i = 0; i < like.size(); ++i)
        copies[i].Copy(like[i]);
    c.m_PrmReference.m_nStandard = standard;
    for (size_t i = 0; i < copies.size(); ++i)
        c.m_PrmCalc.GetPattern(standard, static_cast<int>(i))->Copy(&copies[i]);
    // The last pattern of each set is the liquefaction one.
    c.m_PrmCalc.GetPattern(standard, static_cast<int>(copies.size()) - 1)
        ->Copy(c.m_PrmCalc.GetPattern(own, CPrmCalc::GetPatternCount(own) - 1));
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_SOAK_COEF);
}

// The Word template of each report kind: 断面図, 報告書, 簡易報告書, 計算書; then the slice tables
// of one circle, all of them or the summary alone.
inline const wchar_t* const kTemplates[] = {L"Danmen", L"Report", L"SimpleReport",
                                            L"Quor",   L"Slice",  L"SliceTotalOnly"};

// An improved region and three geotextile sheets of 4 m.
inline void AddImprovementAndGeotextile(CCase& c) {
    c.m_PrmSoilImprove.m_nUse = 1;
    CSpBlock region;
    region.m_outline.AddNew(0.0, 0.0);
    region.m_outline.AddNew(2.0, 0.0);
    region.m_outline.AddNew(2.0, 2.0);
    c.m_PrmSoilImprove.m_Regions.AddBlock(&region);
    c.m_PrmGeotext.m_nCalc = 1;
    for (int i = 0; i < 3; ++i)
        c.m_PrmGeotext.m_Areas.AddGeotext(0, i)->m_dLength = 4.0;
}

// A counterweight fill on both sides (its crest height varied), an improved region and three
// geotextile sheets, as a study that used them all would leave the case.
inline void SwitchOnCountermeasures(CCase& c) {
    for (int side = 0; side < 2; ++side) {
        tagBANK& bank = c.m_PrmBank.m_Bank[side];
        bank.m_nUse = 1;
        bank.m_nChangeKind = tagBANK::CHANGE_CREST_HEIGHT;
        bank.m_dCrestWidth[tagBANK::RANGE_START] = 3.0;
        bank.m_dCrestHeight[tagBANK::RANGE_START] = 10.0;
        bank.m_dCrestHeight[tagBANK::RANGE_END] = 12.0;
        bank.m_dCrestHeight[tagBANK::RANGE_STEP] = 0.5;
        bank.m_dGradient[tagBANK::RANGE_START] = 2.0;
        bank.m_dSlopeHeight[tagBANK::RANGE_START] = 5.0;
        bank.m_dBermWidth = 1.5;
        CResultBank fill;
        fill.m_dArea = 12.0 + side;
        c.m_ResultBank[side].Add(&fill);
        c.m_ResultBank[side].m_nSelect = 0;
    }
    AddImprovementAndGeotextile(c);
}

// Sheets of HG-80, 10 m long, laid on the downstream slope from 1 m above its foot at a pitch of
// 1.5 m, taking part in the calculation, so that the minimum circles cross them; the surcharge on
// the crest, and a second load over part of it, bear on their anchorages.
inline void LayGeotextile(CCase& c) {
    tagLOAD& second = c.m_PrmLoad.m_Load[1];
    second.use = 1;
    second.x1 = 2.0;
    second.x2 = 4.0;
    second.q = 5.0;
    CPrmGeotext& g = c.m_PrmGeotext;
    g.m_nCalc = 1;
    g.m_dAlpha1 = 1.0;
    g.m_dAlpha2 = 1.0;
    g.m_nSurcharge = 1;
    CGeotextHaitiArea& area = *g.m_Areas.GetAt(0);
    area.m_SlopeLine = c.GetCurrentDam()->m_Line[CPrmDam::LINE_DOWNSLOPE];
    if (area.m_SlopeLine.GetEndPoint().y > area.m_SlopeLine.GetStartPoint().y) area.m_SlopeLine.Reverse();
    area.m_TopPoint = area.m_SlopeLine.GetStartPoint();
    area.m_BottomPoint = area.m_SlopeLine.GetEndPoint();
    area.m_dSlopeLength = area.m_SlopeLine.GetLength();
    area.m_nDirection = CGeotextHaitiArea::DIRECTION_BOTTOM;
    area.m_dFirst = 1.0;
    area.m_dPitch = 1.5;
    area.m_nCount = 5;
    g.m_Areas.CreateGeotextData();
    CGeotextElementArray catalogue;
    catalogue.DefaultCatalog();
    for (int i = 0; i < area.m_Geotexts.GetSize(); ++i) {
        CGeotext* sheet = area.m_Geotexts.GetAt(i);
        sheet->m_dLength = 10.0;
        sheet->m_Element = *catalogue.GetAt(3);  // HG-80
        g.m_Areas.RemakeGeotextBuild(0, sheet);
    }
    // The highest, shorter, is laid out but left out of use.
    CGeotext* top = area.m_Geotexts.GetAt(0);
    top->m_nUse = 0;
    top->m_dLength = 6.0;
    g.m_Areas.RemakeGeotextBuild(0, top);
}

// The sample read and calculated (the cover soil of a sheet body too), with the countermeasures on
// and every item of the print selection chosen; false, with a failure, when it cannot be.
inline bool LoadSample(CManageCore& core, const Body& body) {
    std::wstring message;
    if (!CDocumentFile::Read(Utf8ToWide((SampleFolder() / body.sample).string()), core, message)) {
        ADD_FAILURE() << WideToUtf8(message);
        return false;
    }
    CCase& c = *core.m_CaseArray.GetActiveCase();
    UseStandard(c, body.standard);
    if (body.geotextileCalculated) LayGeotextile(c);
    c.m_PrmResult.SetRounding(core.GetRoundBase());
    if (!c.StartCalc()) {
        ADD_FAILURE() << "no result";
        return false;
    }
    // The sheets must bear on the minimum circle of the downstream slope right after completion.
    if (body.geotextileCalculated) {
        const CRepPoint* minimum = c.m_PrmResult.GetRepMesh(1)->GetSelect(0, 0);
        if (!c.m_PrmResult.m_Geotext.IsCalc() || minimum == nullptr ||
            !(minimum->values[CRepPoint::VALUE_R][0][0] > minimum->values[CRepPoint::VALUE_R_PLAIN][0][0])) {
            ADD_FAILURE() << "the sheets take no part in the minimum circle";
            return false;
        }
    }
    if (c.m_PrmResult.m_Dam.m_nType == CPrmDam::TYPE_SHEET && !c.m_PrmResult.StartCalcInternal()) {
        ADD_FAILURE() << "no cover-soil result";
        return false;
    }
    SwitchOnCountermeasures(c);
    core.m_Reg.Default();
    for (int i = 3; i <= 80; ++i)
        core.m_Reg.m_RefPrint.Set(i, 1);
    c.SetPrintFlag(&core.m_Reg, 0, 0);
    return true;
}

// The four templates assembled from their sources into the folder.
inline bool AssembleTemplates(const fs::path& folder) {
    const fs::path sources = fs::path(QUOR_FORMS_DIR) / "word";
    for (const wchar_t* name : kTemplates) {
        std::string bytes, error;
        const std::string n = WideToUtf8(name);
        if (!AssembleDocxTemplate((sources / n).string(), (sources / "styles.xml").string(), bytes, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        std::ofstream(folder / (n + ".docx"), std::ios::binary) << bytes;
    }
    return true;
}

// The slice tables of the first listed circle of a pattern and slope, instead of a report kind: all
// of them, or the summary tables alone.
inline void SelectSliceTables(CManageCore& core, int pattern, int side, bool summaryOnly) {
    CCase& c = *core.m_CaseArray.GetActiveCase();
    CRefPrint& p = core.m_Reg.m_RefPrint;
    p.m_nSliceDetail = 1;
    for (int i = 81; i <= 89; ++i)
        p.Set(i, !summaryOnly || i <= 82 ? 1 : 0);
    c.m_PrmResult.m_ShowKey.pattern = pattern;
    c.SetPrintFlag(&core.m_Reg, side, 1);
}

// The report of one kind on paper: the page engine after the run, its errors reported.
inline void WritePaper(CManageCore& core, int kind, CInsAll3& engine) {
    CCase& c = *core.m_CaseArray.GetActiveCase();
    core.m_Reg.m_RefPrint.m_nReportKind = kind;
    SetPrintFormFolderForTesting(Utf8ToWide(QUOR_FORMS_DIR) + L"/");
    c.SetInsAll(&engine);
    c.StartPrint();
    c.SetInsAll(nullptr);
    SetPrintFormFolderForTesting(std::wstring());
    for (const std::wstring& e : engine.GetErrors())
        ADD_FAILURE() << WideToUtf8(e);
}

// The report of one kind written to a .docx file through the templates of the folder, with small
// pictures for its figures; false, with a failure, when it could not be saved.
inline bool WriteWord(CManageCore& core, int kind, const fs::path& templates, const fs::path& out) {
    CCase& c = *core.m_CaseArray.GetActiveCase();
    core.m_Reg.m_RefPrint.m_nReportKind = kind;
    for (auto& figure : c.m_Figures)
        figure = docx_test::MakePng(4, 3);
    const bool saved = c.StartWord(Utf8ToWide(out.string()), Utf8ToWide(templates.string() + "/")) != 0;
    EXPECT_TRUE(saved) << out;
    for (const std::wstring& e : c.m_ReportErrors)
        ADD_FAILURE() << WideToUtf8(e);
    return saved;
}

// The main part of a written .docx file.
inline bool ReadDocumentXml(const fs::path& docx, pugi::xml_document& doc) {
    std::ifstream in(docx, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool read = docx_test::Unzip(bytes).Parse("word/document.xml", doc);
    EXPECT_TRUE(read) << "no document in " << docx;
    return read;
}

}  // namespace report_samples
