#pragma once
// The wait cursor over every window of the program while one piece of work runs without taking
// input: the work after a calculation, a report laid out, written or printed. Scopes nest; a
// dialog that asks the engineer something belongs outside them.
#include <QCursor>
#include <QGuiApplication>

class CWaitCursor {
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
