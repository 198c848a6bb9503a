#pragma once
// The command line: an optional document path and the switch that turns the splash window off.
#include <QString>
#include <QStringList>

class CCustomCommandLineInfo {
public:
    // Parses the arguments after the program name.
    void ParseCommandLine(const QStringList& arguments);
    // One parameter: "-nologo" (or "--nologo") turns the splash off, other switches are
    // ignored; the first other parameter is the document path, trimmed of blanks and quotes.
    void ParseParam(const QString& param);

    QString m_strFileName;
    bool m_bShowSplash = true;
};
