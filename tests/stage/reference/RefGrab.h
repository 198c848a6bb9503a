#pragma once
// Looks at a reference dialog: grabbed to a PNG when QUOR_GRAB_DIR is set.
#include <QString>
#include <QWidget>

inline void RefGrab(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    if (dir.isEmpty()) return;
    w->adjustSize();
    w->grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}
