#pragma once
// Parts that the model input stages share: their numeric edits, the input-error list of a failed
// OK and the ranges of the site and grid dialogs with their checks.
#include <functional>
#include <string>
#include <vector>

class CExpEdit;
class QWidget;

// A real edit of the given characters, range and decimals; an undefined value shows empty.
CExpEdit* MakeRealEdit(QWidget* parent, const char* id, int chars, double minValue, double maxValue,
                       int decimals);

// Shows the value and remembers the text shown for it.
void ShowValue(CExpEdit* edit, double value);
// The edit's value; the record's own value while the edit still shows the text shown for it, so
// that a value with more decimals than the edit shows survives an untouched OK.
double EditValue(const CExpEdit* edit, double shownValue);

// Shows the messages in the input-error list, modally. Tests install a recorder instead.
void ShowInputErrors(QWidget* owner, const std::vector<std::wstring>& messages);
using InputErrorsHook = std::function<void(const std::vector<std::wstring>&)>;
void SetInputErrorsHook(InputErrorsHook hook);

// The checks of the drawing range (x ends, then y ends) in their order, each failing one adding
// its message.
void CheckDrawingRange(double x1, double x2, double y1, double y2, std::vector<std::wstring>& messages);
// The checks of the grid-line and label pitches.
void CheckGridPitches(double gridX, double gridY, double labelX, double labelY,
                      std::vector<std::wstring>& messages);
