#pragma once
// What the core asks of the window system: a redraw, pumping waiting events during a long run,
// progress. The application installs its own host; without one a null host answers.
#include <string>

class IQuorHost {
public:
    virtual ~IQuorHost() = default;
    virtual void RedrawNow() {}
    virtual void PumpWaitingMessages() {}
    virtual void SetProgressText(const std::wstring& /*text*/) {}
    virtual void SetStatusText(const std::wstring& /*text*/) {}
    // The water-level pattern to show while a run proceeds.
    virtual void SelectDrawPattern(int /*pattern*/) {}
};

// The installed host, never null (a null host when none is installed).
IQuorHost& GetQuorHost();
// Installs a host (nullptr restores the null host); the caller keeps ownership.
void SetQuorHost(IQuorHost* host);
