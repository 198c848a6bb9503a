#pragma once
// Small helpers that many dialogs share: parts of paths, the program's folder, a message pump,
// calculation-pattern names, the case keys of report figure names, option pictures and the OK
// and Cancel buttons.
#include <string>

#include <QImage>
#include <QSize>

#include "stage/controls/StageButtons.h"

class QBoxLayout;
class QDialog;
class QLabel;

// The part after the last separator ("\" or "/"), extension kept; the whole text without one.
std::wstring GetFileNamePart(const std::wstring& path);
// The part before the last separator, without it; the whole text without one.
std::wstring GetFolderPart(const std::wstring& path);
// The part after the last "."; empty without one.
std::wstring GetExtensionPart(const std::wstring& path);
// The folder of the running program with a trailing separator.
std::wstring GetAppFolder();
// The path, trimmed of surrounding blanks, opens for reading.
bool IsFileExist(const std::wstring& path);
// Lets every waiting window event run, then returns.
void PumpMessages();

// The name of a calculation pattern of a design standard (0 ため池整備, 1 防災調節池, 2 フィルダム);
// empty for any other standard or an index outside the standard's set.
std::wstring GetCaseTitle(int standard, int index);
// The index is the liquefaction pattern of the standard.
bool IsCaseTypeMatch(int standard, int index);

// Decodes a case key (kind letter, slope side, state, pattern digit); -1 for a missing part.
void ParseCaseKey(const std::wstring& key, int& kind, int& side, int& state, int& index);
void ParseCaseIndex(const std::wstring& key, int& index);

// The picture of an option of the given item size: bright when selected, else darkened (every
// colour byte divided by 1.5). With a frame the frame fills the area and the bitmap sits 3 pixels
// further in. The area is the size less the margin on every side.
QImage RenderOptionImage(QSize itemSize, const QImage& bitmap, const QImage* frame, bool selected,
                         int margin);
// Shows the option picture in the item; frame may be null.
void DrawDlgItemBitmap(QLabel* item, const QImage& bitmap, const QImage* frame, int selectedIndex,
                       int itemIndex, int margin);

// "OK" (id 1) and "キャンセル" (id 2) at the end of the row, neither of them the default, ending the
// dialog with accept and reject.
OkCancelButtons AddOkCancel(QDialog* dialog, QBoxLayout* row);
// The same with "OK" the default button, which Enter answers.
OkCancelButtons AddDefaultOkCancel(QDialog* dialog, QBoxLayout* row);
