// The sample documents shipped beside the program: the generator gives the stored bytes again,
// and each document opens with a case ready to calculate.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/CoreDocument.h"
#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CPrmReference.h"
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
