/*
 * Builds the objects the application needs, starts the program in a fixed order and takes it down
 * again. The constructor gives each option left empty a default: a manual beside the program, a
 * core document, stage commands bound to that core, and Qt dialogs that the application owns.
 * After construction, every getter in the header dereferences a non-null pointer. InitInstance
 * runs in this order: the profile names and search threads, the core's defaults, the command line
 * and splash, the frame, the host, and then the optional file. ExitInstance, which the destructor
 * also calls, clears the global host before the frame is destroyed.
 */
#include "app/QuorApp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include "app/AboutDlg.h"
#include "app/AppHost.h"
#include "app/AppIdentity.h"
#include "app/CoreDocument.h"
#include "app/DocumentFile.h"
#include "app/MainFrame.h"
#include "app/QuorView.h"
#include "app/SplashWnd.h"
#include "app/StageBinding.h"
#include "core/base/TextHelpers.h"
#include "core/results/SlipSearch.h"

// The translator is parented to the application object, so it lives as long as that object. When
// the Japanese qtbase file is not found, the translator is deleted at once and Qt keeps its
// default texts.
void InstallJapaneseQtTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// Zero or a negative value returns at once. A single-shot timer quits a local loop after ms. If
// the loop returns early, the while loop waits out the rest, passing processEvents the time still
// left: 1000 ms with 998 elapsed passes 2.
void WaitProcessingEvents(int ms) {
    if (ms <= 0) return;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(ms - clock.elapsed()));
}

CQuorApp::CQuorApp(QuorAppOptions options)
    : m_core(std::move(options.core)),
      m_stage(std::move(options.stage)),
      m_dialogs(options.dialogs),
      m_manualPath(options.manualPath),
      m_startWaitMs(options.startWaitMs) {
    if (m_manualPath.isEmpty())
        m_manualPath = QString::fromStdWString(GetModuleFolder()) + QStringLiteral("SystemData/manual.pdf");
    if (!m_core) m_core = std::make_unique<CCoreDocument>();
    // The stage commands are bound to m_core, so the core must be filled in first; this order is
    // required.
    if (!m_stage) m_stage = std::make_unique<CStageCommandsBinding>(*m_core);
    // m_dialogs points either into m_ownDialogs or at a caller-owned object, which must then
    // outlive the application.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<CQtFrameDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
}

CQuorApp::~CQuorApp() {
    ExitInstance();
}

void CQuorApp::SetDocPath(const std::wstring& path) {
    m_docPath = path;
    m_docFileName = GetPathFileName(path);
}

static void InitQuorResources() {
    // The pictures live in a static library; without this the linker may drop them.
    Q_INIT_RESOURCE(quor);
}

bool CQuorApp::InitInstance(const QStringList& arguments) {
    InitQuorResources();
    QCoreApplication::setOrganizationName(QString::fromLatin1(kProfileOrganization));
    QCoreApplication::setApplicationName(QString::fromLatin1(kProfileApplication));
    // Lets the desktop match the window with the installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quor"));
    // The profile may hold the search to fewer threads (1: the calling thread only); every core
    // otherwise.
    SetSearchThreadCount(QSettings().value(QStringLiteral("Search/Threads"), 0).toInt());
    m_core->DefaultReg();
    m_core->InitCore();

    // The info is reset to a fresh one before parsing, so a second call keeps no flags from the
    // first.
    m_cmdInfo = CCustomCommandLineInfo();
    m_cmdInfo.ParseCommandLine(arguments);
    // The command-line splash flag is set before ShowSplashScreen is called.
    CSplashWnd::c_bShowSplashWnd = m_cmdInfo.m_bShowSplash;
    CSplashWnd::ShowSplashScreen(nullptr);
    // The splash stays at least this long; the events keep being handled meanwhile.
    WaitProcessingEvents(m_startWaitMs);

    m_frame = std::make_unique<CMainFrame>(*this);
    // If the frame cannot be created, the splash is hidden and false is returned, with neither a
    // frame nor a host left behind.
    if (!m_frame->OnCreate()) {
        CSplashWnd::HideSplashScreen();
        m_frame.reset();
        return false;
    }
    // The host is registered globally only after the frame was created successfully.
    m_host = std::make_unique<CAppHost>(m_frame.get());
    SetQuorHost(m_host.get());
    m_frame->show();
    m_frame->InitFrame();
    m_frame->GetView()->Redraw();

    // A named file that does not exist gives a warning, and the program still starts.
    const std::wstring path = m_cmdInfo.m_strFileName.toStdWString();
    if (!path.empty()) {
        if (IsExistFile(path))
            m_frame->OpenFile(path);
        else
            m_dialogs->ShowMessage(m_frame.get(), QString::fromStdWString(GetProductTitle()),
                                   QString::fromStdWString(std::wstring(DocumentText::kCannotOpen) + path),
                                   IFrameDialogs::Warning);
    }
    // The flow buttons are updated after any file has been opened, so they follow the loaded
    // document.
    m_frame->UpdateFlowButtons();
    CSplashWnd::HideSplashScreen();
    return true;
}

int CQuorApp::ExitInstance() {
    // The global host is cleared before the frame is destroyed, so nothing reaches the frame
    // through it. A second call, such as the destructor's, finds empty pointers and does nothing
    // more.
    SetQuorHost(nullptr);
    m_host.reset();
    m_frame.reset();
    return 0;
}

void CQuorApp::OnAppAbout() {
    CAboutDlg dlg(m_frame.get(), &GetDialogs());
    dlg.exec();
}
