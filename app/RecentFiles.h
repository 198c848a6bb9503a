#pragma once
// The recent-file list of the profile: section "Recent File List", entries "File1" to "File10".
#include <QString>
#include <QStringList>

class CRecentFiles {
public:
    static constexpr int kDisplayLength = 30;

    // The entries in order, empty ones left out.
    static QStringList Read();
    // The entry "File" + (index + 1), empty when there is none.
    static QString Entry(int index);
    // Puts the path first (removing an older entry of the same path) and writes the list back.
    static void AddToRecentFiles(const QString& path);
    // Removes entry index and writes the list back.
    static void Remove(int index);
    // The menu text of a path: the path itself when short, else its start, "..." and its end.
    static QString DisplayName(const QString& path);

private:
    static void Write(const QStringList& list);
};
