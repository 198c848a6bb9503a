#pragma once
// The context menu of the coordinate grids (3030: cut, copy, paste, insert copied coordinates,
// insert rows, delete rows; 3031: copy only) and its commands on a grid. Rows beyond the grid's
// limit are refused with a message, never cut off in silence.
#include <string>

#include <QString>

class CSpreadGrid;
class QMenu;
class QWidget;

enum GridMenuCommand : int {
    ID_GRID_COPY = 35000,
    ID_GRID_PASTE = 35001,
    ID_GRID_CUT = 35002,
    ID_GRID_INSERT = 35003,
    ID_GRID_DELETE = 35004,
    ID_GRID_INSERT_COPIED = 35005,
};

// Menu 3030, or 3031 (copy only) for a locked grid; each action's data is its command.
QMenu* CreateGridMenu(QWidget* parent, bool copyOnly = false);

struct GridMenuResult {
    bool done = false;         // the grid changed (copy changes nothing)
    bool rowsChanged = false;  // the number of rows holding data changed
    QString refusal;           // the message of a refused command; nothing changed then
};

// Runs a command on the grid's selected block (the active cell without one). maxRows is the
// grid's row limit; clipboard is the text a paste would take. The grid's change events are off
// meanwhile.
GridMenuResult RunGridCommand(CSpreadGrid* grid, int command, int maxRows, const std::wstring& clipboard);

// The clipboard's text, and the grid's selection onto the clipboard.
std::wstring GridClipboardText();
