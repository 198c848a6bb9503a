#pragma once
// Typing into a spread grid as a user does, shared by the stage tests that drive dialogs by keys.
#include <QApplication>
#include <QString>
#include <QTest>

#include "stage/controls/CSpreadGrid.h"

// The first key opens the cell's editor, the rest is typed there and Return ends the entry.
inline void TypeIntoGridCell(CSpreadGrid* grid, int col, int row, const QString& text) {
    grid->setFocus();
    grid->setCurrentCell(row - 1, col - 1);
    QTest::keyClicks(grid, text.left(1));
    QWidget* editor = QApplication::focusWidget();
    if (editor != nullptr && editor != grid) {
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
    }
    QApplication::processEvents();
    QApplication::processEvents();
}
