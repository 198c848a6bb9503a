#pragma once
// The main window: menu, two tool bars and three panes around the section view; the document
// commands and the message hub through which panes, view and stages reach the frame.
#include <cstdint>
#include <map>
#include <string>

#include <QMainWindow>
#include <QString>

#include "app/FrameDialogs.h"

class CQuorApp;
class CQuorView;
class CPaneFlow;
class CPaneCase;
class CPaneInfo;
class IDocumentCore;
class IStageCommands;
class QAction;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(CQuorApp& app);
    ~CMainFrame() override;

    // Creation: title, menu, tool bars, panes. False when a part cannot be made.
    bool OnCreate();
    // Settings folder and file, bindings, title, settings into the core.
    void InitFrame();

    // Message hub. Close messages of stages are delivered once the sender's handler returned.
    intptr_t SendMessage(int message, uintptr_t wParam = 0, intptr_t lParam = 0);
    void PostMessage(int message, uintptr_t wParam = 0, intptr_t lParam = 0);

    // Document file and file commands.
    bool SaveDocument(const std::wstring& path);
    bool LoadDocument(const std::wstring& path);
    // 1 save first, 2 go on without saving, 0 cancel.
    int QuerySave();
    // QuerySave, with the save run on 1: false when the action must stop.
    bool SaveModifiedBeforeDiscard();
    bool OpenFile(const std::wstring& path);
    void OnDocumentOpened();
    void UpdateTitle();
    void OnFileNew();
    void OnFileOpen();
    // True when the document was written.
    bool OnFileSave();
    bool OnFileSaveAs();
    void OnRecentFile(int index);
    void OnDropFiles(const QStringList& paths);
    // "描画領域を画像ファイルで保存": the view's picture into a file the user names.
    void OnSaveImage();

    void RefreshPanes();
    void UpdateFlowButtons();
    void SetStatusText(const QString& text);
    void DisableBars();
    void EnableBars();
    bool AreBarsDisabled() const { return m_barsDisabled; }
    // Enabled and checked states of the commands: set when a menu opens, a stage opens or
    // closes, and the document or a drawing setting changes.
    void UpdateCommandStates();
    // "拡大" while the active case's zoom is below 100; "縮小" while zoomed or scrolled.
    void UpdateZoomStates();

    QAction* FindAction(int id) const;
    QToolBar* GetStandardBar() const { return m_toolStandard; }
    QToolBar* GetViewBar() const { return m_toolView; }
    CPaneFlow* GetFlowPane() const { return m_paneFlow; }
    CPaneCase* GetCasePane() const { return m_paneCase; }
    CPaneInfo* GetInfoPane() const { return m_paneInfo; }
    CQuorView* GetView() const { return m_view; }
    QMenu* GetContextMenu() const { return m_contextMenu; }
    QMenu* GetRecentMenu() const { return m_recentMenu; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(int id, const QString& text);
    void CreateMenus();
    void CreateToolBars();
    void CreatePanes();
    void BindView();
    void RebuildRecentMenu();
    void OnCommand(int id);
    void OnShowToolBars();
    void OnToggleDrawSetting(int id);
    void OnOpenHelpLink(int id);
    void ShowSavedStatus();
    void FocusNextPane(int step);
    void ShowMessage(const std::wstring& text, IFrameDialogs::Icon icon);
    // The folder of the open document; empty while it has no file.
    QString DocumentFolder() const;
    intptr_t OnStageMessage(int message, uintptr_t wParam, intptr_t lParam);
    void OnResultCommand(int message, bool bentonite);
    void OnStatusText(uintptr_t code, intptr_t lParam);
    void OnSelectCase(int index);
    void OnClearCase();
    void OnCaseInfo();
    void OnCaseCopy();
    IDocumentCore& Core();
    IStageCommands& Stage();

    CQuorApp& m_app;
    CPaneFlow* m_paneFlow = nullptr;
    CPaneCase* m_paneCase = nullptr;
    CPaneInfo* m_paneInfo = nullptr;
    QToolBar* m_toolStandard = nullptr;
    QToolBar* m_toolView = nullptr;
    CQuorView* m_view = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_contextMenu = nullptr;
    std::map<int, QAction*> m_actions;
    bool m_barsDisabled = false;
    int m_savedStatusSerial = 0;
};

// Texts of the menu items whose text the profile does not give.
QString HelpLinkSetting(int id);
