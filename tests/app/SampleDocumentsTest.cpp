// The sample documents shipped beside the program: the generator gives the stored bytes again,
// and each document opens with a case ready to calculate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/CoreDocument.h"
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyString.h"
#include "core/model/CPrmReference.h"
#include "core/results/CPrmResult.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "tools/samples/SampleDocuments.h"

namespace sampledocumentstest {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString SampleDir() {
    return QString::fromUtf8(QUOR_SAMPLE_DIR);
}

TEST(SampleDocuments, TheGeneratorGivesTheStoredBytes) {
    QTemporaryDir dir;
    std::wstring message;
    ASSERT_TRUE(WriteSampleDocuments(dir.path().toStdWString(), message))
        << QString::fromStdWString(message).toStdString();
    const QStringList made = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    const QStringList stored = QDir(SampleDir()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(made.size(), 6);
    EXPECT_EQ(made, stored);
    for (const QString& name : made) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadAll(dir.path() + QLatin1Char('/') + name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes == ReadAll(SampleDir() + QLatin1Char('/') + name))
            << "run QuorMakeSamples tools/samples/Sample and commit the documents";
    }
}

TEST(SampleDocuments, EachOpensWithACaseReadyToCalculate) {
    const QStringList stored = QDir(SampleDir()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(stored.size(), 6);
    std::vector<int> bodies;
    int detailed = 0;
    int sheets = 0;
    for (const QString& name : stored) {
        SCOPED_TRACE(name.toStdString());
        CManageCore core;
        std::wstring message;
        const std::wstring path = (SampleDir() + QLatin1Char('/') + name).toStdWString();
        ASSERT_TRUE(CDocumentFile::Read(path, core, message));
        EXPECT_TRUE(message.empty());
        EXPECT_FALSE(core.IsModify());
        CCase& c = *core.m_CaseArray.GetCase(0);
        EXPECT_EQ(c.m_nUse, 1);
        std::vector<std::wstring> messages;
        EXPECT_TRUE(c.IsAllValid(messages))
            << QString::fromStdWString(messages.empty() ? L"" : messages[0]).toStdString();
        if (c.m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL) {
            ++detailed;
            sheets += c.m_PrmSection.m_Dam.m_nType == CPrmDam::TYPE_SHEET ? 1 : 0;
        } else
            bodies.push_back(c.m_PrmDam.m_nType);
        // The second case is still empty.
        EXPECT_EQ(core.m_CaseArray.GetCase(1)->m_nUse, 0);
    }
    EXPECT_EQ(bodies, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(detailed, 2);
    EXPECT_EQ(sheets, 1);
}

// The water levels an engineer would set: a rapid drawdown from the full level to a lower one
// (not the full-water case again), and over an impermeable zone no full or flood level, which
// would leave a zone ten times tighter than the body without a seepage line.
TEST(SampleDocuments, WaterLevelsSuitTheirBodies) {
    const QStringList stored = QDir(SampleDir()).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(stored.isEmpty());
    int zoned = 0;
    for (const QString& name : stored) {
        SCOPED_TRACE(name.toStdString());
        CManageCore core;
        std::wstring message;
        ASSERT_TRUE(
            CDocumentFile::Read((SampleDir() + QLatin1Char('/') + name).toStdWString(), core, message));
        CCase& c = *core.m_CaseArray.GetCase(0);
        const double empty = c.m_PrmCalc.GetPattern(0, 0)->m_dWaterLevel;
        const double full = c.m_PrmCalc.GetPattern(0, 1)->m_dWaterLevel;
        const double flood = c.m_PrmCalc.GetPattern(0, 2)->m_dWaterLevel;
        const double drawdown = c.m_PrmCalc.GetPattern(0, 3)->m_dWaterLevel;
        EXPECT_LT(drawdown, full);
        EXPECT_GT(drawdown, empty);
        EXPECT_LT(full, flood);
        const int type = c.m_PrmDam.m_nType;
        if (c.m_PrmReference.m_nTerrainModel != CPrmReference::MODEL_SIMPLE ||
            (type != CPrmDam::TYPE_SLOPE && type != CPrmDam::TYPE_CENTER))
            continue;
        ++zoned;
        const CDPoly& zone = c.m_PrmDam.m_Line[CPrmDam::LINE_ZONE];
        ASSERT_GT(zone.GetSize(), 0);
        double top = zone.GetPoint(0).y;
        for (int i = 1; i < zone.GetSize(); ++i)
            top = std::max(top, zone.GetPoint(i).y);
        EXPECT_LT(flood, top);
        c.m_PrmSoil.m_dK1 = c.m_PrmSoil.m_dK2 / 10.0;
        c.RecalcParameters(StageReason::UM_CMD_SIMPLE_SOAK_COEF);
        for (int p : {1, 2, 3, 4})
            EXPECT_GT(c.m_PrmCalc.GetSoakLine(0, p)->GetSize(), 2) << "pattern " << p;
    }
    EXPECT_EQ(zoned, 2);
}

// The distance from p to the polyline, segment by segment.
double DistanceTo(const CDPoly& line, const CDPoint& p) {
    double best = 1e30;
    for (int i = 0; i + 1 < line.GetSize(); ++i) {
        const CDPoint a = line.GetPoint(i);
        const CDPoint b = line.GetPoint(i + 1);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

// The vertex of the line that carries the text; none when no vertex does.
std::optional<CDPoint> Marked(const CDPolyString& line, const wchar_t* text) {
    for (int i = 0; i < line.GetSize() && i < line.GetStrSize(); ++i)
        if (line.GetAtStr(i) == text) return line.GetPoint(i);
    return std::nullopt;
}

// The zoned samples show their own seepage line: their core is at least ten times tighter than
// the fill, so for every pattern with water the reservoir enters the outer upstream face ("流入"),
// the line starts down the zone's upstream face at the water level (点B) and leaves the zone on
// its downstream face well below it (点C). Treated as homogeneous, the line would start at the
// outer face with no inflow point. The rapid drawdown keeps the full-water line behind the zone.
// Both samples calculate: the search finds a critical circle with its Fs for every pattern,
// state and slope that is asked for.
TEST(SampleDocuments, TheZonedSamplesDrawTheirZonedLineAndCalculate) {
    const struct {
        const char* file;
        int body;
        const wchar_t* focus;  // the mark of the downstream fill's focus
    } samples[] = {
        {"サンプル2_傾斜遮水ゾーン型.quo3", CPrmDam::TYPE_SLOPE, L"点G"},
        {"サンプル3_中心遮水ゾーン型.quo3", CPrmDam::TYPE_CENTER, L"点D"},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.file);
        CManageCore core;
        std::wstring message;
        ASSERT_TRUE(CDocumentFile::Read(
            (SampleDir() + QLatin1Char('/') + QString::fromUtf8(sample.file)).toStdWString(), core, message));
        CCase& c = *core.m_CaseArray.GetCase(0);
        ASSERT_EQ(c.m_PrmDam.m_nType, sample.body);
        EXPECT_GE(c.m_PrmSoil.m_dK2 / c.m_PrmSoil.m_dK1, 10.0);
        const CDPoly& face = c.m_PrmDam.m_Line[CPrmDam::LINE_UPSLOPE];
        const CDPoly& zone = c.m_PrmDam.m_Line[CPrmDam::LINE_ZONE];
        for (int p : {1, 2, 4}) {
            SCOPED_TRACE("pattern " + std::to_string(p));
            const double level = c.m_PrmCalc.GetPattern(0, p)->m_dWaterLevel;
            const CDPolyString& line = *c.m_PrmCalc.GetSoakLine(0, p);
            const std::optional<CDPoint> inflow = Marked(line, L"流入");
            const std::optional<CDPoint> b = Marked(line, L"点B");
            const std::optional<CDPoint> exit = Marked(line, L"点C");
            ASSERT_TRUE(inflow && b && exit);
            EXPECT_NEAR(inflow->y, level, 1e-9);
            EXPECT_LT(DistanceTo(face, *inflow), 1e-6);
            EXPECT_NEAR(b->y, level, 1e-9);
            EXPECT_LT(DistanceTo(zone, *b), 1e-6);
            EXPECT_GT(b->x, inflow->x + 1.0);
            EXPECT_LT(DistanceTo(zone, *exit), 1e-3);
            EXPECT_LT(exit->y, level - 0.5);
            EXPECT_TRUE(Marked(line, sample.focus));
        }
        // The drawdown line runs from 点C of the full-water line on along that line.
        const CDPolyString& full = *c.m_PrmCalc.GetSoakLine(0, 1);
        const CDPolyString& drawdown = *c.m_PrmCalc.GetSoakLine(0, 3);
        const std::optional<CDPoint> exit = Marked(full, L"点C");
        ASSERT_TRUE(exit);
        int from = 0;
        while (from < full.GetSize() && !(full.GetPoint(from) == *exit))
            ++from;
        int at = 0;
        while (at < drawdown.GetSize() && !(drawdown.GetPoint(at) == *exit))
            ++at;
        ASSERT_LT(at, drawdown.GetSize());
        ASSERT_EQ(drawdown.GetSize() - at, full.GetSize() - from);
        for (int i = 0; from + i < full.GetSize(); ++i)
            EXPECT_EQ(drawdown.GetPoint(at + i), full.GetPoint(from + i));

        std::vector<std::wstring> messages;
        ASSERT_TRUE(c.IsAllValid(messages));
        ASSERT_TRUE(c.StartCalc());
        for (int p = 0; p < CPrmCalc::GetPatternCount(0); ++p) {
            const CALCPATTERN& pattern = *c.m_PrmCalc.GetPattern(0, p);
            const bool states[] = {pattern.m_nNormal != 0, pattern.m_nQuake != 0};
            const bool sides[] = {pattern.m_nUpper != 0, pattern.m_nLower != 0};
            for (int side = 0; side < 2; ++side)
                for (int s = 0; s < 2; ++s) {
                    if (!sides[side] || !states[s]) continue;
                    const double fs = c.m_PrmResult.m_Mesh[side].selectedFs[p][s];
                    EXPECT_TRUE(IsValidValue(fs) && fs > 0.0)
                        << "pattern " << p << " side " << side << " state " << s << ": " << fs;
                }
        }
    }
}

// The detailed sample relates each body slope from its upper end to its lower end, as the
// calibration stage lists them (上端, 下端), upstream as downstream.
TEST(SampleDocuments, TheDetailedSampleListsEachSlopeFromItsUpperEnd) {
    CManageCore core;
    std::wstring message;
    ASSERT_TRUE(CDocumentFile::Read(
        (SampleDir() + QStringLiteral("/サンプル5_詳細地形モデル.quo3")).toStdWString(), core, message));
    const CDPoly& keys = core.m_CaseArray.GetCase(0)->m_PrmSection.m_KeyPoints;
    ASSERT_EQ(keys.GetSize(), 4);
    EXPECT_EQ(keys.GetPoint(0), CDPoint(0, 8));
    EXPECT_EQ(keys.GetPoint(1), CDPoint(-20, 0));
    EXPECT_EQ(keys.GetPoint(2), CDPoint(4, 8));
    EXPECT_EQ(keys.GetPoint(3), CDPoint(20, 0));
}

}  // namespace sampledocumentstest
