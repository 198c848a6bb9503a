// The document commands of the main frame: new, open, save, save as, recent files, drops.
#include <QApplication>
#include <QFileInfo>
#include <QTime>
#include <QTimer>

#include "app/AppIdentity.h"
#include "app/DocumentCore.h"
#include "app/DocumentFile.h"
#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/Panes.h"
#include "app/QuorApp.h"
#include "app/QuorView.h"
#include "app/RecentFiles.h"
#include "core/base/TextHelpers.h"
#include "core/model/SystemManage.h"

namespace {

// Each filter is pairs of label and pattern separated by '|' and closed by '||'. Open accepts the
// Ver3, Ver2 and older extensions and all files. Save As offers only the .quo3 pair in
// kSaveFilter.
const QString kOpenFilter = QStringLiteral(
    "クオル Ver3 ファイル (*.quo3)|*.quo3|クオル Ver2 ファイル (*.quo2)|*.quo2|クオルファイル "
    "(*.quo)|*.quo|All Files "
    "(*.*)|*.*||");
// GIF is left out: no encoder for it is at hand.
const QString kImageFilter =
    QStringLiteral("Bitmap Image (*.bmp)|*.bmp|PNG Image (*.png)|*.png|Jpeg Image (*.jpg)|*.jpg||");
const QString kSaveFilter = QStringLiteral("クオル Ver3 ファイル (*.quo3)|*.quo3||");

// The wait cursor for the time of one file operation.
class WaitCursor {
public:
    // Override cursors stack in Qt. Each object pushes one wait cursor and its destructor pops it,
    // so a return from inside the scope still restores the cursor.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted because a copy would pop the cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The folder of the last document, or the fallback when none is remembered.
// A folder path ends in a separator, so that the file dialog never takes its last name for a
// file name; a missing fallback folder gives the program folder.
QString StartFolder(const std::wstring& fallback) {
    // The remembered last file wins over the fallback. Only its folder part is used as the start.
    const std::wstring last = SystemManage::GetLastFile();
    QString folder = QString::fromStdWString(last.empty() ? fallback : GetFolderName(last));
    // A folder that is missing, or a path that is not a folder, falls back to the program folder.
    // That folder itself is not checked.
    if (!QFileInfo(folder).isDir()) folder = QString::fromStdWString(GetModuleFolder());
    // The separator is added only when absent, so a folder already ending in '/' is not given two.
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace

void CMainFrame::ShowMessage(const std::wstring& text, IFrameDialogs::Icon icon) {
    m_app.GetDialogs().ShowMessage(this, QString::fromStdWString(GetProductTitle()),
                                   QString::fromStdWString(text), icon);
}

QString CMainFrame::DocumentFolder() const {
    const std::wstring& path = m_app.GetDocPath();
    return path.empty() ? QString() : QString::fromStdWString(GetFolderName(path));
}

void CMainFrame::UpdateTitle() {
    setWindowTitle(QString::fromStdWString(MakeFrameTitle(m_app.GetDocPath())));
}

// A failed write leaves the modified flag set, so QuerySave keeps asking before the document is
// discarded.
bool CMainFrame::SaveDocument(const std::wstring& path) {
    // The used flag decides whether a case's data is written: it must follow the data.
    m_paneCase->GetCaseDlg()->MarkUsedCases(Core());
    std::wstring message;
    bool ok = false;
    {
        WaitCursor wait;
        // The braces end the wait cursor before any warning box opens.
        ok = WriteDocumentFile(Core(), path, &message);
    }
    if (!ok) {
        ShowMessage(message, IFrameDialogs::Warning);
        return false;
    }
    // The flag is reset only after a successful write.
    Core().ResetModify();
    return true;
}

bool CMainFrame::LoadDocument(const std::wstring& path) {
    DocumentReadResult read;
    {
        WaitCursor wait;
        // The callback pops the wait cursor while its message box is open and pushes it back
        // afterwards. This keeps the stack balanced for the WaitCursor destructor.
        read = ReadDocumentFile(Core(), path, [this](const std::wstring& info) {
            QApplication::restoreOverrideCursor();
            ShowMessage(info, IFrameDialogs::Information);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        });
    }
    // Any status but Loaded returns before TakeDocument. The core still holds the earlier
    // document, and the status text is cleared.
    if (read.status != DocumentReadResult::Loaded) {
        // The open document stays, but no earlier work is still going on.
        SendMessage(UM_STATUS_TEXT, 0, 0);
        ShowMessage(read.message, IFrameDialogs::Warning);
        return false;
    }
    // Only a document read whole replaces the open one.
    Core().TakeDocument(*read.document);
    // LoadDocument does not set the document path; each caller sets it after a true return. Only
    // the recent list and its menu change here.
    CRecentFiles::AddToRecentFiles(QString::fromStdWString(path));
    RebuildRecentMenu();
    // The case pane follows the active case that the read document brought.
    m_paneCase->GetCaseDlg()->SelectCase(Core().GetActiveIndex());
    // A note from the read is shown only once the new document is in place.
    if (!read.message.empty()) ShowMessage(read.message, IFrameDialogs::Information);
    SendMessage(UM_STATUS_TEXT, 0, 0);
    SendMessage(UM_REDRAW);
    return true;
}

int CMainFrame::QuerySave() {
    // An unmodified document gives 2 without asking. Every discard path then goes on silently.
    if (!Core().IsModify()) return 2;
    const std::wstring& path = m_app.GetDocPath();
    const std::wstring text = (path.empty() ? std::wstring(L"データの") : L"ファイル " + path + L" は、") +
                              L"内容が更新されています。保存しますか？";
    switch (m_app.GetDialogs().AskYesNoCancel(this, QString::fromStdWString(GetProductTitle()),
                                              QString::fromStdWString(text))) {
        case IFrameDialogs::Yes:
            return 1;
        case IFrameDialogs::No:
            return 2;
        // Cancel, and any other answer the dialogs give, counts as 0.
        default:
            return 0;
    }
}

bool CMainFrame::SaveModifiedBeforeDiscard() {
    switch (QuerySave()) {
        case 0:
            return false;
        case 1:
            // A save that failed or was cancelled keeps the document: nothing entered is lost.
            return OnFileSave();
        default:
            return true;
    }
}

void CMainFrame::OnFileNew() {
    // While a stage has the bars disabled, the command does nothing.
    if (m_barsDisabled || !SaveModifiedBeforeDiscard()) return;
    // The core is reset and case 0 selected before the path is cleared. The title refresh after
    // them therefore shows a document with no file.
    Core().InitCore();
    m_paneCase->GetCaseDlg()->SelectCase(0);
    m_app.SetDocPath(std::wstring());
    UpdateTitle();
    RefreshPanes();
    update();
    m_paneFlow->ShowPage(0);
    UpdateFlowButtons();
}

void CMainFrame::OnFileOpen() {
    if (m_barsDisabled || !SaveModifiedBeforeDiscard()) return;
    const auto chosen =
        m_app.GetDialogs().AskOpenPath(this, StartFolder(GetModuleFolder() + L"Sample"), kOpenFilter);
    if (!chosen) return;
    const std::wstring path = chosen->trimmed().toStdWString();
    // A failed load keeps the old path, so the title still names the document that is open.
    if (!LoadDocument(path)) return;
    m_app.SetDocPath(path);
    OnDocumentOpened();
}

bool CMainFrame::OnFileSave() {
    const std::wstring path = m_app.GetDocPath();
    // An unnamed document, or a path that IsCurrentDocExtension rejects, goes through Save As.
    // Save As offers only the .quo3 filter.
    if (path.empty() || !IsCurrentDocExtension(path)) return OnFileSaveAs();
    if (!SaveDocument(path)) return false;
    ShowSavedStatus();
    return true;
}

bool CMainFrame::OnFileSaveAs() {
    const std::wstring name = DefaultSaveAsName(m_app.GetDocPath());
    const auto chosen =
        m_app.GetDialogs().AskSavePath(this, StartFolder(GetModuleFolder()), QString::fromStdWString(name),
                                       kSaveFilter, QStringLiteral("quo3"));
    if (!chosen) return false;
    const std::wstring path = chosen->trimmed().toStdWString();
    // The path, title, recent list and last file change only after the write succeeded. A
    // cancelled dialog or a failed write returns false and leaves them as they were.
    if (!SaveDocument(path)) return false;
    m_app.SetDocPath(path);
    UpdateTitle();
    CRecentFiles::AddToRecentFiles(QString::fromStdWString(path));
    RebuildRecentMenu();
    SystemManage::SetLastFile(path);
    SystemManage::ManageWriting();
    ShowSavedStatus();
    return true;
}

void CMainFrame::ShowSavedStatus() {
    const std::wstring text =
        L"保存完了 " + QTime::currentTime().toString(QStringLiteral("(HH:mm:ss)")).toStdWString();
    // The pointer to the local string is enough: UM_STATUS_TEXT is handled inside SendMessage
    // before it returns.
    SendMessage(UM_STATUS_TEXT, 98, reinterpret_cast<intptr_t>(&text));
    // Cleared after half a second without holding up the program; a newer text stays.
    const int serial = ++m_savedStatusSerial;
    // The frame is the timer's context, so a timer still waiting when the frame is destroyed never
    // runs.
    QTimer::singleShot(500, this, [this, serial] {
        if (serial == m_savedStatusSerial) SendMessage(UM_STATUS_TEXT, 0, 0);
    });
}

void CMainFrame::OnRecentFile(int index) {
    if (m_barsDisabled || !SaveModifiedBeforeDiscard()) return;
    // The entry may be empty or name a file that is gone. Either way the user is warned and the
    // entry leaves the list and the menu.
    const std::wstring path = CRecentFiles::Entry(index).toStdWString();
    if (!path.empty() && IsExistFile(path)) {
        if (!LoadDocument(path)) return;
        m_app.SetDocPath(path);
        OnDocumentOpened();
        return;
    }
    ShowMessage(DocumentText::kCannotOpen + path, IFrameDialogs::Warning);
    CRecentFiles::Remove(index);
    RebuildRecentMenu();
}

void CMainFrame::OnDropFiles(const QStringList& paths) {
    if (paths.isEmpty() || m_barsDisabled || !SaveModifiedBeforeDiscard()) return;
    // Only the first dropped path is used; the others are ignored.
    const std::wstring path = paths.first().trimmed().toStdWString();
    if (!IsExistFile(path)) {
        ShowMessage(DocumentText::kCannotOpen + path, IFrameDialogs::Warning);
        return;
    }
    if (!LoadDocument(path)) return;
    m_app.SetDocPath(path);
    OnDocumentOpened();
}

// Unlike the menu commands, this does not check the bars or ask to save. It only loads and, on
// success, takes the path.
bool CMainFrame::OpenFile(const std::wstring& path) {
    if (!LoadDocument(path)) return false;
    m_app.SetDocPath(path);
    OnDocumentOpened();
    return true;
}

void CMainFrame::OnDocumentOpened() {
    // The shown pattern is restored before the panes and view are refreshed. The zoom then returns
    // to its default and the flow pane to page 0.
    Core().RestoreShownPattern();
    UpdateTitle();
    RefreshPanes();
    update();
    m_view->ZoomReset();
    m_paneFlow->ShowPage(0);
    UpdateFlowButtons();
    // Recording the file makes StartFolder begin the next open or save dialog in its folder.
    SystemManage::SetLastFile(m_app.GetDocPath());
    SystemManage::ManageWriting();
}

void CMainFrame::OnSaveImage() {
    std::wstring name = m_app.GetDocFileName();
    const size_t dot = name.rfind(L'.');
    // Only the last extension is cut: "plan.v2.quo3" gives "plan.v2". A name with no dot is kept
    // whole.
    if (dot != std::wstring::npos) name.erase(dot);
    QString folder;
    // The start folder is the last export's, then the document's, then the program's. Unlike
    // StartFolder, it is neither checked for existence nor given a trailing separator.
    const std::wstring lastExport = SystemManage::GetLastExportFile();
    if (!lastExport.empty())
        folder = QString::fromStdWString(GetFolderName(lastExport));
    else if (!m_app.GetDocPath().empty())
        folder = QString::fromStdWString(GetFolderName(m_app.GetDocPath()));
    else
        folder = QString::fromStdWString(GetModuleFolder());
    const auto chosen = m_app.GetDialogs().AskSavePath(this, folder, QString::fromStdWString(name),
                                                       kImageFilter, QStringLiteral("bmp"));
    if (!chosen) return;
    const QString path = chosen->trimmed();
    if (!m_view->SaveImage(path)) {
        ShowMessage(L"画像ファイルを保存できませんでした。\n" + path.toStdWString(), IFrameDialogs::Warning);
        return;
    }
    // The export folder is remembered only after the image was written.
    SystemManage::SetLastExportFile(path.toStdWString());
    SystemManage::ManageWriting();
    // The file is not opened with another program: the engineer opens it when wanted.
}
