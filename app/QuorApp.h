#pragma once
// The application object: holds the document core and the stage commands for the whole run,
// starts the program in order and takes it down again.
#include <memory>
#include <string>

#include <QString>
#include <QStringList>

#include "app/CommandLineInfo.h"
#include "app/DocumentCore.h"
#include "app/FrameDialogs.h"
#include "app/StageCommands.h"

class CMainFrame;
class CAppHost;

struct QuorAppOptions {
    // The least time between the start and the frame; the wait keeps the event loop running.
    int startWaitMs = 1000;
    // Null: the Qt message boxes and file dialogs.
    IFrameDialogs* dialogs = nullptr;
    // Empty: "SystemData/manual.pdf" in the program's folder.
    QString manualPath;
    // Null: the document over the core and the bound stage commands.
    std::unique_ptr<IDocumentCore> core;
    std::unique_ptr<IStageCommands> stage;
};

class CQuorApp {
public:
    explicit CQuorApp(QuorAppOptions options = {});
    ~CQuorApp();
    CQuorApp(const CQuorApp&) = delete;
    CQuorApp& operator=(const CQuorApp&) = delete;

    // True when the program runs, false when it ends at once.
    bool InitInstance(const QStringList& arguments);
    int ExitInstance();

    IDocumentCore& GetManageCore() { return *m_core; }
    IStageCommands& GetManageStage() { return *m_stage; }
    IFrameDialogs& GetDialogs() { return *m_dialogs; }
    // The user's manual that the help menu opens.
    const QString& GetManualPath() const { return m_manualPath; }
    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    const CCustomCommandLineInfo& GetCommandLineInfo() const { return m_cmdInfo; }

    const std::wstring& GetDocPath() const { return m_docPath; }
    const std::wstring& GetDocFileName() const { return m_docFileName; }
    // The path and its last component become current; empty for an unnamed document.
    void SetDocPath(const std::wstring& path);

    void OnAppAbout();

private:
    std::unique_ptr<IDocumentCore> m_core;
    std::unique_ptr<IStageCommands> m_stage;
    std::unique_ptr<IFrameDialogs> m_ownDialogs;
    IFrameDialogs* m_dialogs = nullptr;
    QString m_manualPath;
    std::wstring m_docPath;
    std::wstring m_docFileName;
    CCustomCommandLineInfo m_cmdInfo;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CAppHost> m_host;
    int m_startWaitMs = 1000;
};

// Qt's own dialog texts (file dialogs, standard buttons) in Japanese, when the translations are
// installed; the translator stays with the application object.
void InstallJapaneseQtTexts();

// Waits at least ms milliseconds while the event loop keeps running.
void WaitProcessingEvents(int ms);
