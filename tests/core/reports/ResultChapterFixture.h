#pragma once
// A case with hand-made results for the tests of the result chapters: circles added to the shown
// lists of a side and pattern, the print selection, a page engine over the shipped forms and a
// recording Word component.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/CInsAll3.h"
#include "platform/RecordingWord.h"

struct ResultChapterFixture : ::testing::Test {
    CCase c;
    CReg reg;
    CInsAll3 engine;
    std::vector<std::unique_ptr<CRepPoint>> circles;

    void SetUp() override {
        reg.Default();
        reg.m_RefPrint.m_nReportKind = 3;
        c.m_PrmResult.m_Reference.m_nStandard = 0;
        c.m_PrmResult.m_Rounding.m_nEnableRound = 0;
        c.SetPrintFlag(&reg, 0, 0);
    }

    // A circle at the end of the shown list of (side, p) with its values in state s.
    CRepPoint* AddCircle(int side, int p, int s, double x, double y, double radius, double resisting,
                         double driving, double fs) {
        auto circle = std::make_unique<CRepPoint>();
        circle->centre = CDPoint(x, y);
        circle->radius[p] = radius;
        circle->values[CRepPoint::VALUE_R][p][s] = resisting;
        circle->values[CRepPoint::VALUE_T][p][s] = driving;
        circle->values[CRepPoint::VALUE_FS][p][s] = fs;
        c.m_PrmResult.GetRepMesh(side)->lists[p].Add(circle.get());
        circles.push_back(std::move(circle));
        return circles.back().get();
    }
    void Select(int side, int p, int s, CRepPoint* circle) {
        c.m_PrmResult.GetRepMesh(side)->SetSelect(p, s, circle);
    }
    void Choose(int p, int side, int s, int on = 1) {
        reg.m_RefPrint
            .m_nCalcCase[CRefPrint::CalcCaseIndex(c.m_PrmResult.m_Reference.m_nStandard, p, side, s)] = on;
    }

    // The pages a paper chapter call prints, as the engine's text dump.
    std::wstring Paper(const std::function<void()>& chapter) {
        c.SetInsAll(&engine);
        engine.SetStart(&c.m_PrintStr, QUOR_FORMS_DIR L"/");
        chapter();
        engine.SetEnd();
        return engine.Dump();
    }
    // A recording Word component for the next Word chapter calls.
    CRecordingWord& Word() {
        c.m_pWord = std::make_unique<CWordDriver>(std::make_unique<CRecordingWord>());
        return *static_cast<CRecordingWord*>(c.GetWord());
    }
};

// The lines of a dump that hold one of the parts, in order.
inline std::vector<std::wstring> DumpLines(const std::wstring& dump, const std::vector<std::wstring>& parts) {
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start < dump.size()) {
        size_t end = dump.find(L'\n', start);
        if (end == std::wstring::npos) end = dump.size();
        const std::wstring line = dump.substr(start, end - start);
        for (const std::wstring& part : parts) {
            if (line.find(part) != std::wstring::npos) {
                lines.push_back(line);
                break;
            }
        }
        start = end + 1;
    }
    return lines;
}
