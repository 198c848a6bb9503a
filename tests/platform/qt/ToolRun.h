// Runs an outside tool (LibreOffice, poppler) for the tests that read what a user sees.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A Word file converted to PDF by LibreOffice in its own folder, with a profile of its own there;
// the PDF's path, or empty when Writer did not make it.
inline QString ConvertToPdf(const QString& soffice, const QString& docx) {
    const QDir dir = QFileInfo(docx).absoluteDir();
    bool converted = false;
    RunTool(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
             QStringLiteral("--outdir"), dir.path(), docx},
            240, &converted);
    const QString pdf = dir.filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
    return converted && QFile::exists(pdf) ? pdf : QString();
}

}  // namespace tool_run
