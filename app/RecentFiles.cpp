/*
 * Keeps a most-recent-first list of file paths in QSettings, one value per slot under "Recent File
 * List" with one-based keys "File1" onward, up to kRecentFileCount. Every change reads the list,
 * edits it and rewrites all slots through Write.
 */
#include "app/RecentFiles.h"

#include <QSettings>

#include "app/AppIdentity.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString Key(int index) {
    return kSection + QStringLiteral("/File") + QString::number(index + 1);
}

}  // namespace

QStringList CRecentFiles::Read() {
    QSettings settings;
    QStringList list;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = settings.value(Key(i)).toString();
        if (!path.isEmpty()) list << path;
    }
    return list;
}

QString CRecentFiles::Entry(int index) {
    if (index < 0 || index >= kRecentFileCount) return QString();
    return QSettings().value(Key(index)).toString();
}

void CRecentFiles::Write(const QStringList& list) {
    QSettings settings;
    // Slots past the end of the new list are removed, so a shorter list leaves no stale entries
    // behind; sync then flushes the settings at once.
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < list.size())
            settings.setValue(Key(i), list[i]);
        else
            settings.remove(Key(i));
    }
    settings.sync();
}

void CRecentFiles::AddToRecentFiles(const QString& path) {
    if (path.isEmpty()) return;
    QStringList list = Read();
    // Removing the path first keeps one slot per path, so reopening a listed file moves it to the
    // top instead of listing it twice.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kRecentFileCount)
        list.removeLast();
    Write(list);
}

void CRecentFiles::Remove(int index) {
    QSettings settings;
    QStringList list;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = settings.value(Key(i)).toString();
        // index is a raw slot number, as in Entry, so it is compared before empty slots are
        // dropped.
        if (i != index && !path.isEmpty()) list << path;
    }
    Write(list);
}

QString CRecentFiles::DisplayName(const QString& path) {
    if (path.size() <= kDisplayLength) return path;
    const qsizetype sep = path.lastIndexOf(QLatin1Char('/'));
    const QString name = sep >= 0 ? path.mid(sep + 1) : path;
    // The search starts at 1 to skip a leading slash. For example,
    // "/home/user/projects/report/final/data.quo3" (42 chars) keeps the head "/home/" and gives
    // "/home/.../data.quo3". When head plus name is still too long, the bare name is returned.
    const qsizetype first = path.indexOf(QLatin1Char('/'), 1);
    const QString head = first > 0 && first < sep ? path.left(first + 1) : QString();
    if (head.size() + 4 + name.size() <= kDisplayLength) return head + QStringLiteral(".../") + name;
    return name;
}
