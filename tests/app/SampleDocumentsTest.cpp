// The sample documents shipped beside the program: the generator gives the stored bytes again,
// and each document opens with a case ready to calculate.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/CoreDocument.h"
#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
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
    ASSERT_EQ(made.size(), 5);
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
    ASSERT_EQ(stored.size(), 5);
    std::vector<int> bodies;
    int detailed = 0;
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
        if (c.m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL)
            ++detailed;
        else
            bodies.push_back(c.m_PrmDam.m_nType);
        // The second case is still empty.
        EXPECT_EQ(core.m_CaseArray.GetCase(1)->m_nUse, 0);
    }
    EXPECT_EQ(bodies, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(detailed, 1);
}

}  // namespace sampledocumentstest
