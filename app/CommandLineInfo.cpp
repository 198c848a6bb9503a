/*
 * Gathers the splash switch and the document path from the arguments, skipping index 0; a later
 * non-switch parameter never replaces the first path.
 */
#include "app/CommandLineInfo.h"

void CCustomCommandLineInfo::ParseCommandLine(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i)
        ParseParam(arguments[i]);
}

void CCustomCommandLineInfo::ParseParam(const QString& param) {
    QString text = param.trimmed();
    if (text.startsWith(QLatin1Char('-'))) {
        const QString flag = text.mid(text.startsWith(QStringLiteral("--")) ? 2 : 1).toLower();
        if (flag == QStringLiteral("nologo")) m_bShowSplash = false;
        return;
    }
    // Quotes are stripped only when both ends carry one, so "\"a b.quo3\"" becomes "a b.quo3".
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2).trimmed();
    if (m_strFileName.isEmpty()) m_strFileName = text;
}
