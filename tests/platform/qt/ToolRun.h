// Runs an outside tool (LibreOffice, poppler) for the tests that read what a user sees.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tool_run {

// Standard output of a program, empty when it fails or takes longer than the limit.
inline QString RunTool(const QString& program, const QStringList& args, int seconds, bool* ok = nullptr) {
    QProcess p;
    p.start(program, args);
    const bool done = p.waitForFinished(seconds * 1000);
    if (!done) p.kill();
    if (ok) *ok = done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace tool_run
