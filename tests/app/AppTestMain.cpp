// The program's tests run offscreen with a home, a profile and a settings folder of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "core/model/SystemManage.h"

namespace {
// This is null until main creates the temporary home, so TestHome must not be called before that.
QTemporaryDir* g_home = nullptr;
}

QString TestHome() {
    return g_home->path();
}

void ResetTestProfile() {
    QSettings().clear();
    // Sync writes the cleared settings out at once.
    QSettings().sync();
    QDir(TestHome() + QStringLiteral("/SystemData")).removeRecursively();
    SystemManage::SetLastFile(std::wstring());
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    auto home = std::make_unique<QTemporaryDir>();
    g_home = home.get();
    const QByteArray path = home->path().toUtf8();
    // HOME and XDG_CONFIG_HOME are replaced, but an existing QT_QPA_PLATFORM is kept. All three
    // are set before the QApplication reads them.
    setenv("HOME", path.constData(), 1);
    setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       home->path() + QStringLiteral("/.config"));
    SystemManage::SetSystemFolderForTesting((home->path() + QStringLiteral("/SystemData")).toStdWString());
    int code = 0;
    {
        QApplication app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("TVEK"));
        QCoreApplication::setApplicationName(QStringLiteral("Quor"));
        code = RUN_ALL_TESTS();
    }
    SystemManage::SetSystemFolderForTesting(std::wstring());
    return code;
}
