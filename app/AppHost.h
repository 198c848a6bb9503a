/*
 * Declares the host that forwards every call to the main frame it is built with. It keeps that
 * frame without owning it, so the frame must outlive the host.
 */
#pragma once
// The program's answer to what the core asks of the window system.
#include "core/base/HostInterface.h"

class CMainFrame;

class CAppHost : public IQuorHost {
public:
    explicit CAppHost(CMainFrame* frame) : m_frame(frame) {}
    void RedrawNow() override;
    void PumpWaitingMessages() override;
    void SetProgressText(const std::wstring& text) override;
    void SetStatusText(const std::wstring& text) override;
    void SelectDrawPattern(int pattern) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShowMessage(const std::wstring& text) override;
    bool AskFileName(const QuorFileDialog& dialog, std::wstring& path) override;

private:
    CMainFrame* m_frame;
};
