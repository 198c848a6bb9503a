// The program's own files handed to the desktop: the opener the program uses answers whether a
// program took the file, so that a file nothing opened can be said.
#include <gtest/gtest.h>

#include <optional>

#include <QByteArray>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "app/FrameDialogs.h"

namespace framedialogstest {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)

// The search path of the test, put back however the test ends.
struct SearchPath {
    explicit SearchPath(const QByteArray& path) : saved(qgetenv("PATH")) { qputenv("PATH", path); }
    ~SearchPath() { qputenv("PATH", saved); }
    QByteArray saved;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stand-in xdg-open on the search path notes the file it is handed and ends with the code it is
// given, as the real one ends with 3 or 4 when it finds no program for the file.
TEST(FrameDialogs, TheDesktopOpenerAnswersWhetherAProgramTookTheFile) {
    QTemporaryDir dir;
    const QString manual = dir.path() + QStringLiteral("/SystemData/manual.pdf");
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/SystemData")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/bin")));
    {
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    const QString handed = dir.path() + QStringLiteral("/handed");
    const QString opener = dir.path() + QStringLiteral("/bin/xdg-open");
    struct Row {
        int code;
        bool opened;
    };
    for (const Row& row : {Row{0, true}, Row{3, false}, Row{4, false}}) {
        SCOPED_TRACE(row.code);
        QFile::remove(handed);
        {
            QFile script(opener);
            ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                             .arg(handed)
                             .arg(row.code)
                             .toUtf8());
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const SearchPath path(QFile::encodeName(dir.path() + QStringLiteral("/bin")));
        CQtFrameDialogs dialogs;
        QWidget window;
        std::optional<bool> answer;
        int answers = 0;
        QEventLoop loop;
        dialogs.OpenFile(&window, manual, [&](bool opened) {
            answer = opened;
            ++answers;
            loop.quit();
        });
        if (!answer) loop.exec();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, row.opened);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(QString::fromUtf8(ReadAll(handed)), manual);
    }
}

#endif

}  // namespace framedialogstest
