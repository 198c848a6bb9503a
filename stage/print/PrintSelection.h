#pragma once
// What the two print selection dialogs do after they stored the selection: hand it to the case,
// make it the application default, run the preview and ask the main window to print or to write
// the Word report.
#include <cstdint>
#include <functional>

class CCase;
class CManageCore;
class QWidget;

// Message, wParam, lParam to the main window; sent, not posted.
using PrintMessageSender = std::function<intptr_t(int, uintptr_t, intptr_t)>;

namespace PrintMessage {
inline constexpr int UM_PRINT = 0x8000 + 1002;
inline constexpr int UM_WORD_EXPORT = 0x8000 + 1003;
}  // namespace PrintMessage

// Runs the preview of the case's report; true when it ended with print or Word (word says which).
using PrintPreviewRunner = std::function<bool(CManageCore& core, CCase& c, QWidget* parent, bool& word)>;
// Tests put in their own preview; an empty runner restores the print preview.
void SetPrintPreviewRunner(PrintPreviewRunner runner);

// Steps after OK: SetPrintFlag (side, 1-based circle), the default selection written to the
// settings file, the preview, then UM_WORD_EXPORT or UM_PRINT. The dialog stays open.
void RunPreviewAndSend(QWidget* dialog, CManageCore& core, CCase& c, int side, int circle,
                       const PrintMessageSender& send);
