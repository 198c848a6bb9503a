/*
 * The main window builds the menus, the tool bars and three dock panes, and sends every action
 * through one command switch. It keeps the actions' enabled and checked states in step with the
 * document, the stage library and the frame-wide m_barsDisabled flag. OnCreate must run first: it
 * creates the view, the actions (kept by id in m_actions) and the panes, then routes the view's
 * and the stage library's messages through the frame's SendMessage. InitFrame then reads the
 * system settings. Commands the frame does not handle itself go to the stage library if it offers
 * them. Closing waits for a running calculation and for the save question, and dropped files are
 * handled after the drop finishes.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "app/AppIdentity.h"
#include "app/CommandIds.h"
#include "app/DocumentCore.h"
#include "app/Messages.h"
#include "app/MouseHelpWnd.h"
#include "app/Panes.h"
#include "app/QuorApp.h"
#include "app/QuorView.h"
#include "app/RecentFiles.h"
#include "app/StageCommands.h"
#include "core/base/TextHelpers.h"
#include "core/model/SystemManage.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/results/CCalcRun.h"

namespace {

// A small tool-bar picture made of one or two characters.
QIcon GlyphIcon(const QString& glyph, const QColor& colour) {
    // A 32×32 transparent picture with a rounded frame drawn in a darker shade of the colour and
    // filled with a lighter one; the tool bars show it at 16×16.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 2));
    p.setBrush(colour.lighter(170));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
    QFont font(CQtDrawDevice::FamilyForFace(L"ＭＳ ゴシック"));
    // Two or more characters use 13-pixel text so they fit inside the frame; a single character
    // uses 20.
    font.setPixelSize(glyph.size() > 1 ? 13 : 20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour.darker(200));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

// Commands carried out by the stage library.
bool IsStageMenuCommand(int id) {
    // Both UpdateCommandStates and OnCommand also ask the stage library's HasCommand for these ids
    // before enabling or running them.
    switch (id) {
        case ID_EXPORT_PRINT:
        case ID_IMPORT_QKS:
        case ID_IMPORT_CAD:
        case ID_EXPORT_CAD:
        case ID_IMPORT_XML:
        case ID_EXPORT_XML:
        case ID_SLICE_INFO:
        case ID_DRAW_CONDITION:
        case ID_SET_ROUNDING:
            return true;
        default:
            return false;
    }
}

// After any of these imports, the case pane marks its used cases again.
bool IsImportCommand(int id) {
    return id == ID_IMPORT_QKS || id == ID_IMPORT_CAD || id == ID_IMPORT_XML;
}

}  // namespace

// ID_HELP_SUPPORT reads the support key; any other id reads the information-service key. A missing
// key gives an empty string, and an empty string disables the menu entry.
QString HelpLinkSetting(int id) {
    const QString key = id == ID_HELP_SUPPORT ? QStringLiteral("Help/SupportPage")
                                              : QStringLiteral("Help/InformationService");
    return QSettings().value(key).toString().trimmed();
}

// Construction only records the app and accepts drops; the window is built in OnCreate.
CMainFrame::CMainFrame(CQuorApp& app) : m_app(app) {
    setObjectName(QStringLiteral("mainFrame"));
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() {
    // The mouse-help window belongs to the frame's run.
    if (CRefMouseUseDlg* help = CRefMouseUseDlg::GetInstance()) help->OnClose();
}

IDocumentCore& CMainFrame::Core() {
    return m_app.GetManageCore();
}

IStageCommands& CMainFrame::Stage() {
    return m_app.GetManageStage();
}

// The order matters: the tool bars take actions that CreateMenus made, and BindView and
// RefreshPanes use the panes. Returns false when a tool bar or a pane is missing.
bool CMainFrame::OnCreate() {
    setWindowTitle(QString::fromStdWString(GetAppName()));
    setWindowIcon(QIcon(QStringLiteral(":/quor/quor.png")));
    m_view = new CQuorView(this);
    setCentralWidget(m_view);
    CreateMenus();
    CreateToolBars();
    if (!m_toolStandard || !m_toolView) return false;
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    CreatePanes();
    if (!m_paneFlow || !m_paneCase || !m_paneInfo) return false;
    BindView();
    RefreshPanes();
    UpdateCommandStates();
    resize(1100, 760);
    return true;
}

// Each action carries its id as data and as object name "ID_<id>", and its trigger goes to
// OnCommand. If an id is registered twice, emplace keeps the first action in the map.
QAction* CMainFrame::MakeAction(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setObjectName(QStringLiteral("ID_%1").arg(id));
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    m_actions.emplace(id, action);
    return action;
}

// Returns nullptr for an unknown id; callers below that dereference the result rely on CreateMenus
// having made that id.
QAction* CMainFrame::FindAction(int id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::CreateMenus() {
    QStyle* st = style();
    auto add = [this](QMenu* menu, int id, const QString& text, const QKeySequence& key = QKeySequence()) {
        QAction* a = MakeAction(id, text);
        if (!key.isEmpty()) a->setShortcut(key);
        menu->addAction(a);
        return a;
    };
    // The status tip is the long prompt; the tool tip falls back to the prompt when no short tip
    // is given.
    auto tips = [this](int id, const QString& prompt, const QString& tip) {
        QAction* a = FindAction(id);
        a->setStatusTip(prompt);
        a->setToolTip(tip.isEmpty() ? prompt : tip);
    };

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar128"));

    QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
    add(file, ID_FILE_NEW, QStringLiteral("新規作成(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N))
        ->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    add(file, ID_FILE_OPEN, QStringLiteral("開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O))
        ->setIcon(st->standardIcon(QStyle::SP_DialogOpenButton));
    add(file, ID_FILE_SAVE_DOC, QStringLiteral("上書き保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S))
        ->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    add(file, ID_FILE_SAVE_AS_DOC, QStringLiteral("名前を付けて保存(&A)..."));
    file->addSeparator();
    add(file, ID_EXPORT_PRINT, QStringLiteral("印刷(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P))
        ->setIcon(GlyphIcon(QStringLiteral("印"), QColor(90, 120, 170)));
    file->addSeparator();
    QMenu* exchange = file->addMenu(QStringLiteral("データ互換"));
    add(exchange, ID_IMPORT_QKS, QStringLiteral("Brevalt データ読み込み"));
    exchange->addSeparator();
    QMenu* cad = exchange->addMenu(QStringLiteral("CADデータ形式"));
    add(cad, ID_IMPORT_CAD, QStringLiteral("読み込み"));
    add(cad, ID_EXPORT_CAD, QStringLiteral("保存"));
    QMenu* xml = exchange->addMenu(QStringLiteral("トヴェク共通地形データ (XML形式)"));
    add(xml, ID_IMPORT_XML, QStringLiteral("読み込み"));
    add(xml, ID_EXPORT_XML, QStringLiteral("保存"));
    exchange->addSeparator();
    add(exchange, ID_SAVE_IMAGE, QStringLiteral("描画領域を画像ファイルで保存"))
        ->setIcon(GlyphIcon(QStringLiteral("画"), QColor(90, 150, 90)));
    file->addSeparator();
    // One action per recent-file slot, all with the placeholder text; RebuildRecentMenu sets their
    // texts and visibility.
    for (int id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id)
        add(file, id, QStringLiteral("最近使ったファイル"));
    file->addSeparator();
    add(file, ID_APP_EXIT, QStringLiteral("アプリケーションの終了(&X)"));
    m_recentMenu = file;
    // The recent list is read again each time the file menu opens.
    connect(file, &QMenu::aboutToShow, this, [this] {
        RebuildRecentMenu();
        UpdateCommandStates();
    });

    QMenu* view = bar->addMenu(QStringLiteral("表示(&V)"));
    add(view, ID_ZOOM_IN, QStringLiteral("拡大"))
        ->setIcon(GlyphIcon(QStringLiteral("拡"), QColor(70, 130, 180)));
    add(view, ID_ZOOM_OUT, QStringLiteral("縮小"))
        ->setIcon(GlyphIcon(QStringLiteral("縮"), QColor(70, 130, 180)));
    view->addSeparator();
    add(view, ID_SHOW_SLICES, QStringLiteral("スライス図"))
        ->setIcon(GlyphIcon(QStringLiteral("ス"), QColor(180, 120, 60)));
    add(view, ID_SLICE_INFO, QStringLiteral("スライス情報"))
        ->setIcon(GlyphIcon(QStringLiteral("情"), QColor(180, 120, 60)));
    view->addSeparator();
    add(view, ID_DRAW_CONDITION, QStringLiteral("描画条件の詳細設定"))
        ->setIcon(GlyphIcon(QStringLiteral("描"), QColor(120, 100, 170)));
    add(view, ID_SHOW_SOIL_TABLE, QStringLiteral("土質の特性値を表示"))
        ->setIcon(GlyphIcon(QStringLiteral("土"), QColor(150, 110, 70)));
    view->addSeparator();
    add(view, ID_SHOW_TOOLBARS, QStringLiteral("ツールバーの表示"));
    // Only these two actions are checkable; UpdateCommandStates sets their checks from the draw
    // settings.
    FindAction(ID_SHOW_SLICES)->setCheckable(true);
    FindAction(ID_SHOW_SOIL_TABLE)->setCheckable(true);

    QMenu* settings = bar->addMenu(QStringLiteral("設定(&S)"));
    add(settings, ID_SET_ROUNDING, QStringLiteral("数値の丸め設定"));

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    add(help, ID_HELP_MANUAL, QStringLiteral("取り扱い説明書 (PDF)"));
    help->addSeparator();
    add(help, ID_HELP_SUPPORT, QStringLiteral("サポートページ"));
    add(help, ID_HELP_INFO_SERVICE, QStringLiteral("技術情報サービス"))
        ->setIcon(GlyphIcon(QStringLiteral("技"), QColor(60, 140, 140)));
    help->addSeparator();
    add(help, ID_VERSION_PROBE, QStringLiteral("アップデート確認"));
    add(help, ID_NOTICE_CHECK, QStringLiteral("お知らせ確認"));
    help->addSeparator();
    add(help, ID_APP_ABOUT, QStringLiteral("バージョン情報"))
        ->setIcon(st->standardIcon(QStyle::SP_MessageBoxInformation));
    // Each top-level menu refreshes the enabled states just before it shows.
    for (QMenu* menu : {file, view, settings, help})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });

    // The same notice check once more at the top level, with its own access key.
    auto* notice = new QAction(QStringLiteral("お知らせ確認(&I)"), this);
    // It is made outside MakeAction, so it is not in m_actions, and UpdateCommandStates never
    // touches its disabled state.
    notice->setData(static_cast<int>(ID_NOTICE_CHECK));
    notice->setObjectName(QStringLiteral("ID_32801_top"));
    notice->setEnabled(false);
    bar->addAction(notice);

    // Each call looks up an action made above; an id that has not been added would dereference
    // nullptr.
    tips(ID_ZOOM_IN, QStringLiteral("断面図を拡大します"), QStringLiteral("拡大"));
    tips(ID_ZOOM_OUT, QStringLiteral("断面図を縮小します"), QStringLiteral("縮小"));
    tips(ID_SHOW_TOOLBARS, QStringLiteral("消去したツールバーを再表示します"), QString());
    tips(ID_HELP_INFO_SERVICE, QStringLiteral("技術情報サービスのページを開きます"),
         QStringLiteral("技術情報サービス"));
    tips(ID_SAVE_IMAGE, QStringLiteral("現在の描画領域をファイルに保存"), QStringLiteral("画像保存"));
    tips(ID_DRAW_CONDITION, QStringLiteral("断面図の描画設定を行います"), QStringLiteral("描画設定"));
    tips(ID_EXPORT_PRINT, QStringLiteral("作業中のファイルを印刷"), QStringLiteral("作業中のファイルを印刷"));
    tips(ID_SLICE_INFO, QStringLiteral("画面上にスライスの成分を表示します"), QStringLiteral("スライス情報"));
    tips(ID_SHOW_SOIL_TABLE, QStringLiteral("土質の特性値表を表示します"), QStringLiteral("土質表"));
    tips(ID_SHOW_SLICES, QStringLiteral("結果スライスを表示します"), QStringLiteral("スライス図"));
    tips(ID_FILE_NEW, QStringLiteral("新規にファイルを作成します"), QStringLiteral("新規作成"));
    tips(ID_FILE_OPEN, QStringLiteral("既存のファイルを開きます"), QStringLiteral("開く"));
    tips(ID_FILE_SAVE_DOC, QStringLiteral("作業中のファイルを上書き保存します"),
         QStringLiteral("上書き保存"));
    tips(ID_APP_ABOUT, QStringLiteral("プログラム情報、バージョン、著作権を表示します"),
         QStringLiteral("バージョン情報"));

    // The view's context menu "編集"; the shortcuts stay with the edit fields of the stages.
    m_contextMenu = new QMenu(QStringLiteral("編集"), this);
    m_contextMenu->setObjectName(QStringLiteral("menu119"));
    // The "\tCtrl+X" text only displays the key in the menu; no shortcut is set. The default
    // branch of UpdateCommandStates keeps these three disabled.
    add(m_contextMenu, ID_EDIT_CUT, QStringLiteral("切り取り(&T)\tCtrl+X"));
    add(m_contextMenu, ID_EDIT_COPY, QStringLiteral("コピー(&C)\tCtrl+C"));
    add(m_contextMenu, ID_EDIT_PASTE, QStringLiteral("貼り付け(&P)\tCtrl+V"));
    m_view->SetContextMenu(m_contextMenu);

    // F6 and Shift+F6 move the focus forward and back among the view and the three panes.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(next, &QShortcut::activated, this, [this] { FocusNextPane(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(previous, &QShortcut::activated, this, [this] { FocusNextPane(-1); });
    // Fills in the recent slots now, so the menu is right the first time it is drawn.
    RebuildRecentMenu();
}

void CMainFrame::CreateToolBars() {
    m_toolStandard = addToolBar(QStringLiteral("標準"));
    m_toolStandard->setObjectName(QStringLiteral("toolBar312"));
    m_toolStandard->setIconSize(QSize(16, 16));
    for (int id : std::initializer_list<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE_DOC, 0, ID_EXPORT_PRINT,
                                             ID_SAVE_IMAGE, 0, ID_HELP_INFO_SERVICE, ID_APP_ABOUT}) {
        // 0 stands for a separator; every other id must already be an action.
        if (id == 0)
            m_toolStandard->addSeparator();
        else
            m_toolStandard->addAction(FindAction(id));
    }
    m_toolView = addToolBar(QStringLiteral("表示"));
    m_toolView->setObjectName(QStringLiteral("toolBar313"));
    m_toolView->setIconSize(QSize(16, 16));
    for (int id : std::initializer_list<int>{ID_ZOOM_IN, ID_ZOOM_OUT, 0, ID_SHOW_SLICES, ID_SLICE_INFO, 0,
                                             ID_DRAW_CONDITION, ID_SHOW_SOIL_TABLE}) {
        if (id == 0)
            m_toolView->addSeparator();
        else
            m_toolView->addAction(FindAction(id));
    }
}

void CMainFrame::CreatePanes() {
    // The panes send their messages back through the frame's SendMessage.
    MessageSender send = [this](int message, uintptr_t w, intptr_t l) { return SendMessage(message, w, l); };
    m_paneFlow = new CPaneFlow(this, send);
    // The case pane asks for confirmation through the app's IFrameDialogs, with the product title
    // as caption.
    m_paneCase = new CPaneCase(this, send, [this](const QString& text) {
        return m_app.GetDialogs().AskOkCancel(this, QString::fromStdWString(GetProductTitle()), text);
    });
    m_paneInfo = new CPaneInfo(this, send);
    addDockWidget(Qt::LeftDockWidgetArea, m_paneFlow);
    addDockWidget(Qt::RightDockWidgetArea, m_paneCase);
    addDockWidget(Qt::BottomDockWidgetArea, m_paneInfo);
    // Sets the left and right docks to 200 pixels wide.
    resizeDocks({m_paneFlow, m_paneCase}, {200, 200}, Qt::Horizontal);
}

void CMainFrame::BindView() {
    // The view is given the document and the stage library. It reaches the coordinate field, the
    // current flow page and the zoom refresh only through these callbacks and never holds the
    // panes.
    m_view->SetDocument(&Core());
    m_view->SetManageStage(&Stage());
    Stage().SetMessageSender([this](int m, uintptr_t w, intptr_t l) { return SendMessage(m, w, l); });
    m_view->SetMessageSender(
        [this](int message, uintptr_t w, intptr_t l) { return SendMessage(message, w, l); });
    m_view->SetCoordinateField([this](const QString& text) { m_paneInfo->SetCoordinateText(text); });
    m_view->SetFlowPageSource([this] { return m_paneFlow->GetCurrentPage(); });
    m_view->SetZoomChanged([this] { UpdateZoomStates(); });
    // The pattern list talks to the view, not to the frame.
    m_paneInfo->SetPatternTarget([this](int pattern) { m_view->OnDrawConditionChanged(pattern); });
}

void CMainFrame::InitFrame() {
    // The system folder is created first. Defaults are written only when the settings path is
    // known and the file does not exist yet. The file is then read, and the document's draw and
    // print settings are copied from it, so the read has to come before those copies.
    SystemManage::CreateSystemFolder();
    m_paneInfo->Refresh(Core());
    m_paneInfo->SetCoordinateText(QString());
    m_paneInfo->SetStatusText(QString());
    UpdateTitle();
    const std::wstring settingsFile = SystemManage::GetSystemFilePath();
    if (!settingsFile.empty() && !IsExistFile(settingsFile)) {
        SystemManage::ProductInit();
        SystemManage::ManageWriting();
    }
    SystemManage::ManageReading();
    Core().RefDraw() = SystemManage::GetRefDraw();
    Core().RefPrint() = SystemManage::GetRefPrint();
    UpdateCommandStates();
}

void CMainFrame::RebuildRecentMenu() {
    const QStringList list = CRecentFiles::Read();
    for (int i = 0; i <= ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST; ++i) {
        QAction* a = FindAction(ID_FILE_MRU_FIRST + i);
        if (i < list.size()) {
            // Slot i shows "&n name" with n = (i + 1) % 10, so the tenth slot (i = 9) gets access
            // key "&0".
            a->setText(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(CRecentFiles::DisplayName(list[i])));
            a->setToolTip(list[i]);
            a->setVisible(true);
        } else if (i == 0) {
            a->setText(QStringLiteral("最近使ったファイル"));
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
    // Returns early while no action exists yet. idle is false while the bars are disabled. That
    // turns everything off except exit, show tool bars, the manual, about and the help links,
    // which never depend on it.
    if (m_actions.empty()) return;
    const bool idle = !m_barsDisabled;
    const bool haveRecent = !CRecentFiles::Read().isEmpty();
    for (auto& [id, action] : m_actions) {
        bool enabled = false;
        if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
            enabled = idle && haveRecent;
        } else if (IsStageMenuCommand(id)) {
            // A stage command also needs the stage library to offer it at the moment.
            enabled = idle && Stage().HasCommand(id);
        } else {
            switch (id) {
                case ID_FILE_NEW:
                case ID_FILE_OPEN:
                case ID_FILE_SAVE_DOC:
                case ID_FILE_SAVE_AS_DOC:
                case ID_SHOW_SLICES:
                case ID_SHOW_SOIL_TABLE:
                case ID_SAVE_IMAGE:
                    enabled = idle;
                    break;
                case ID_ZOOM_IN:
                    enabled = idle && m_view && m_view->CanZoomIn();
                    break;
                case ID_ZOOM_OUT:
                    // The zoom-out item resets the zoom, so it follows CanZoomReset.
                    enabled = idle && m_view && m_view->CanZoomReset();
                    break;
                case ID_APP_EXIT:
                case ID_SHOW_TOOLBARS:
                case ID_HELP_MANUAL:
                case ID_APP_ABOUT:
                    enabled = true;
                    break;
                case ID_HELP_SUPPORT:
                case ID_HELP_INFO_SERVICE:
                    enabled = !HelpLinkSetting(id).isEmpty();
                    break;
                default:
                    // The view's editing and the outside update tool: not here.
                    enabled = false;
                    break;
            }
        }
        action->setEnabled(enabled);
    }
    // The info pane's settings control follows the draw-condition command and does not depend on
    // idle.
    if (m_paneInfo) m_paneInfo->SetSettingsEnabled(Stage().HasCommand(ID_DRAW_CONDITION));
    // The checks mirror the document's draw flags; any non-zero value counts as on.
    FindAction(ID_SHOW_SLICES)->setChecked(Core().RefDraw().m_nShowCriticalSlices != 0);
    FindAction(ID_SHOW_SOIL_TABLE)->setChecked(Core().RefDraw().m_nShowStraParam != 0);
}

// Refreshes only the two zoom actions; the view calls this on each zoom change.
void CMainFrame::UpdateZoomStates() {
    QAction* in = FindAction(ID_ZOOM_IN);
    QAction* out = FindAction(ID_ZOOM_OUT);
    if (!in || !out || !m_view) return;
    in->setEnabled(!m_barsDisabled && m_view->CanZoomIn());
    out->setEnabled(!m_barsDisabled && m_view->CanZoomReset());
}

void CMainFrame::OnCommand(int id) {
    // Recent slots map to list indexes starting at 0.
    if (id >= ID_FILE_MRU_FIRST && id <= ID_FILE_MRU_LAST) {
        OnRecentFile(id - ID_FILE_MRU_FIRST);
        return;
    }
    switch (id) {
        case ID_FILE_NEW:
            OnFileNew();
            return;
        case ID_FILE_OPEN:
            OnFileOpen();
            return;
        case ID_FILE_SAVE_DOC:
            OnFileSave();
            return;
        case ID_FILE_SAVE_AS_DOC:
            OnFileSaveAs();
            return;
        case ID_APP_EXIT:
            // Queued, so that the menu has closed before the save question comes.
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        case ID_SHOW_SLICES:
        case ID_SHOW_SOIL_TABLE:
            OnToggleDrawSetting(id);
            return;
        case ID_SHOW_TOOLBARS:
            OnShowToolBars();
            return;
        case ID_ZOOM_IN:
            // While the bars are disabled the view is not zoomed, but the zoom states are
            // refreshed either way.
            if (!m_barsDisabled) m_view->ZoomIn();
            UpdateZoomStates();
            return;
        case ID_ZOOM_OUT:
            if (!m_barsDisabled) m_view->ZoomReset();
            UpdateZoomStates();
            return;
        case ID_SAVE_IMAGE:
            if (!m_barsDisabled) OnSaveImage();
            return;
        case ID_HELP_MANUAL:
            OpenProgramFile(m_app.GetDialogs(), this, m_app.GetManualPath());
            return;
        case ID_HELP_SUPPORT:
        case ID_HELP_INFO_SERVICE:
            OnOpenHelpLink(id);
            return;
        case ID_APP_ABOUT:
            m_app.OnAppAbout();
            return;
        default:
            break;
    }
    // Everything not handled above runs only if it is a stage command, the bars are enabled, and
    // the library offers it.
    if (!IsStageMenuCommand(id) || m_barsDisabled || !Stage().HasCommand(id)) return;
    // Brevalt files cannot be read: that import refuses before the model is switched.
    if (IsImportCommand(id) && id != ID_IMPORT_QKS && Core().GetTerrainModel() != 1) {
        const QString question = QStringLiteral(
            "この機能は、「詳細地形モデル」の場合だけ有効です。"
            "モデルを詳細地形モデルに切り替えますか？");
        // On Cancel nothing happens and the model stays as it is. On OK the model switches to 1,
        // and the flow buttons, panes and view are refreshed before the import runs.
        if (!m_app.GetDialogs().AskOkCancel(this, QStringLiteral("データ互換"), question)) return;
        Core().SetTerrainModel(1);
        UpdateFlowButtons();
        RefreshPanes();
        SendMessage(UM_REDRAW);
    }
    // After the run, slice info needs a redraw, and an import marks the cases that the loaded data
    // uses.
    Stage().RunCommand(id, 0, this);
    if (id == ID_SLICE_INFO) SendMessage(UM_REDRAW);
    if (IsImportCommand(id)) m_paneCase->GetCaseDlg()->MarkUsedCases(Core());
}

void CMainFrame::OnToggleDrawSetting(int id) {
    CRefDraw& draw = Core().RefDraw();
    // flag refers to the document's own member, so the toggle writes to the draw settings
    // directly: 0 becomes 1, and any non-zero value becomes 0.
    int& flag = id == ID_SHOW_SLICES ? draw.m_nShowCriticalSlices : draw.m_nShowStraParam;
    flag = flag ? 0 : 1;
    UpdateCommandStates();
    SendMessage(UM_REDRAW);
}

void CMainFrame::OnShowToolBars() {
    for (QToolBar* bar : {m_toolStandard, m_toolView}) {
        if (bar->isVisible()) continue;
        // A tool bar that has been taken out of every area is put back at the top before it is
        // shown.
        if (toolBarArea(bar) == Qt::NoToolBarArea) addToolBar(Qt::TopToolBarArea, bar);
        bar->show();
    }
}

void CMainFrame::OnOpenHelpLink(int id) {
    const QUrl url(HelpLinkSetting(id));
    // Only web pages: the profile must not be able to start programs or open local files.
    if (url.isValid() && (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http")))
        QDesktopServices::openUrl(url);
}

void CMainFrame::FocusNextPane(int step) {
    // Finds which of the four panes holds the focus (the view when none does), then tries the next
    // ones in the step direction, skipping hidden or disabled panes. Example: with the focus in
    // the case pane (index 2) and step -1, the first try is (2 - 1 + 8) % 4 = 1, the flow pane.
    // The + 8 keeps the index positive for step -1 up to k = 4.
    QWidget* panes[] = {m_view, m_paneFlow, m_paneCase, m_paneInfo};
    int current = 0;
    for (int i = 0; i < 4; ++i)
        if (panes[i]->isAncestorOf(QApplication::focusWidget()) || panes[i] == QApplication::focusWidget())
            current = i;
    for (int k = 1; k <= 4; ++k) {
        QWidget* w = panes[(current + step * k + 8) % 4];
        if (w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::ShortcutFocusReason);
            // After focusing the pane itself, the focus moves to its focus proxy or the next
            // widget in the chain, but only if that widget lies inside the pane.
            if (QWidget* inner = w->focusProxy() ? w->focusProxy() : w->nextInFocusChain()) {
                if (w->isAncestorOf(inner)) inner->setFocus(Qt::ShortcutFocusReason);
            }
            return;
        }
    }
}

void CMainFrame::RefreshPanes() {
    // The system draw mode is saved and restored around the refresh, so whatever the pane
    // refreshes do to it is undone.
    const int drawMode = SystemManage::GetDrawMode();
    m_paneCase->GetCaseDlg()->SetCaseTitles(Core());
    m_paneCase->GetCaseDlg()->MarkUsedCases(Core());
    m_paneInfo->Refresh(Core());
    SystemManage::SetDrawMode(drawMode);
}

void CMainFrame::UpdateFlowButtons() {
    // Any terrain model other than 1 is shown as 0 on the flow pane.
    m_paneFlow->SetTerrainModel(Core().GetTerrainModel() == 1 ? 1 : 0);
    const FlowStepStates states = Core().GetFlowStepStates();
    m_paneFlow->SetStepStates(states.liquid, states.bentonite, states.geotext,
                              [this](int message) { return Stage().HasCommand(message); });
}

void CMainFrame::SetStatusText(const QString& text) {
    if (m_paneInfo) m_paneInfo->SetStatusText(text);
}

void CMainFrame::DisableBars() {
    // The menu bar, both tool bars and the flow and case panes are disabled; the view and the info
    // pane stay enabled.
    m_barsDisabled = true;
    for (QWidget* w :
         std::initializer_list<QWidget*>{menuBar(), m_toolStandard, m_toolView, m_paneFlow, m_paneCase})
        w->setEnabled(false);
    // The keys of the menu must not reach the document while a stage edits a case.
    UpdateCommandStates();
}

void CMainFrame::EnableBars() {
    m_barsDisabled = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{menuBar(), m_toolStandard, m_toolView, m_paneFlow, m_paneCase})
        w->setEnabled(true);
    UpdateCommandStates();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A calculation is still on the stack: it stops first, and the close comes back once the
    // result stage that ran it has gone.
    if (CCalcRun::IsRunning()) {
        event->ignore();
        const IFrameDialogs::Answer answer =
            m_app.GetDialogs().AskYesNoCancel(this, QString::fromStdWString(GetProductTitle()),
                                              QString::fromWCharArray(CCalcRun::CloseQuestion()));
        // The frame may be gone by the time the stop finishes; the QPointer keeps the callback
        // from closing a deleted window. No and Cancel both leave the window open.
        QPointer<CMainFrame> frame(this);
        if (answer == IFrameDialogs::Yes)
            CCalcRun::StopForClose([frame] {
                if (frame) frame->close();
            });
        return;
    }
    // With no calculation running, closing goes ahead only if the save question allows it; a
    // refusal keeps the window open.
    if (!SaveModifiedBeforeDiscard()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted, and none while the bars are disabled.
    if (event->mimeData()->hasUrls() && !m_barsDisabled) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    // URLs that are not local files are skipped; a drop with no local file is ignored and not
    // accepted.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    // After the drop has finished, so that the source is not held during the questions.
    QTimer::singleShot(0, this, [this, paths] { OnDropFiles(paths); });
}
