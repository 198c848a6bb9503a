#pragma once
// What the core asks of the window system: a redraw, pumping waiting events during a long run,
// progress, message boxes and file dialogs. The application installs its own host; without one a
// null host answers (no message shown, every file dialog cancelled).
#include <string>

// A file dialog that the core asks the host to show.
struct QuorFileDialog {
    bool save = false;             // save dialog (else open)
    std::wstring initialPath;      // folder and file name the dialog starts with
    std::wstring filter;           // "説明 (*.ext)|*.ext|" pairs, as the Windows dialogs take them
    std::wstring defaultExt;       // added to a name typed without one
    bool hideReadOnly = true;      // no read-only check box
    bool promptOverwrite = false;  // ask before an existing file is replaced
    void* parent = nullptr;        // owner window; null for the main window
};

class IQuorHost {
public:
    virtual ~IQuorHost() = default;
    virtual void RedrawNow() {}
    virtual void PumpWaitingMessages() {}
    virtual void SetProgressText(const std::wstring& /*text*/) {}
    virtual void SetStatusText(const std::wstring& /*text*/) {}
    // The water-level pattern to show while a run proceeds.
    virtual void SelectDrawPattern(int /*pattern*/) {}
    // The wait cursor around a long step that pumps no events.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // A message box with an OK button.
    virtual void ShowMessage(const std::wstring& /*text*/) {}
    // Shows the dialog; true with the chosen path on OK, false on Cancel.
    virtual bool AskFileName(const QuorFileDialog& /*dialog*/, std::wstring& /*path*/) { return false; }
};

// The installed host, never null (a null host when none is installed).
IQuorHost& GetQuorHost();
// Installs a host (nullptr restores the null host); the caller keeps ownership.
void SetQuorHost(IQuorHost* host);
