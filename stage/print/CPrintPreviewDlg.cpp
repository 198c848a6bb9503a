/*
 * Implements the preview dialog and the page-area widget it paints into. StartPreview creates a
 * fresh CInsAll3 engine, lays the report out into it, and sets up the page field and page count;
 * Run shows the dialog only if that succeeds. The page area forwards its paint, drag and wheel
 * events to the dialog. The dialog keeps the page, zoom and pan and repaints the area after each
 * change. Printing and Word output both save the page-number choice and the print selection
 * through Finish before accepting, and the destructor ends printing on the engine.
 */
#include "stage/print/CPrintPreviewDlg.h"

#include <climits>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/model/CRefPrint.h"
#include "core/model/SystemManage.h"
#include "platform/CInsAll3.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CWaitCursor.h"
#include "stage/controls/UiService.h"
#include "stage/print/PreviewFit.h"
#include "stage/print/PrintReport.h"

// The page area 3118: the dialog paints the page over it; dragging pans, the wheel zooms.
class CPreviewPageArea : public QWidget {
public:
    // The dialog is the Qt parent, so this widget is destroyed with it and m_dialog stays valid
    // for its whole life.
    explicit CPreviewPageArea(CPrintPreviewDlg* dialog) : QWidget(dialog), m_dialog(dialog) {
        setObjectName(QStringLiteral("3118"));
        setMinimumSize(400, 400);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setFocusPolicy(Qt::ClickFocus);
        // PaintPageArea fills the whole area first, so Qt need not erase the background before
        // painting.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_dialog->PaintPageArea(painter, width(), height());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        m_dragging = true;
        m_last = event->position().toPoint();
    }
    // Each move pans by the step since the previous event, which is why m_last advances. For
    // example, pressing at (10,10) and moving to (15,12) pans by (5,2).
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging) return;
        const QPoint now = event->position().toPoint();
        m_dialog->Drag(m_last, now);
        m_last = now;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_dragging = false;
    }
    // Only the sign of the vertical delta matters. Accepting the event keeps it from propagating
    // to the dialog.
    void wheelEvent(QWheelEvent* event) override {
        m_dialog->Wheel(event->angleDelta().y());
        event->accept();
    }

private:
    CPrintPreviewDlg* m_dialog;
    bool m_dragging = false;
    QPoint m_last;
};

namespace {

const QString kPrintPreviewCaption = QStringLiteral("クオル");

// Auto-default is turned off so that Enter never clicks a button; keyPressEvent moves the focus on
// instead.
QPushButton* MakeButton(QWidget* parent, const QString& id, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(id);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

CPrintPreviewDlg::CPrintPreviewDlg(IPrintReport& report, CRefPrint& print, QWidget* parent)
    : QDialog(parent), m_report(report), m_print(print) {
    setObjectName(QStringLiteral("3001"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    m_printButton = MakeButton(this, QStringLiteral("3111"), QStringLiteral("印刷"));
    m_wordButton = MakeButton(this, QStringLiteral("3112"), QStringLiteral("Word 出力"));
    m_zoomInButton = MakeButton(this, QStringLiteral("3115"), QStringLiteral("拡大"));
    m_zoomOutButton = MakeButton(this, QStringLiteral("3116"), QStringLiteral("縮小"));
    m_backButton = MakeButton(this, QStringLiteral("3114"), QStringLiteral("＜"));
    m_forwardButton = MakeButton(this, QStringLiteral("3113"), QStringLiteral("＞"));
    m_pageEdit = new CExpEdit(this);
    m_pageEdit->setObjectName(QStringLiteral("3174"));
    m_pageEdit->mode = 1;
    m_pageEdit->textLimit = 5;
    // An emptied field reads back as INT_MIN, which OnPageEdited detects.
    m_pageEdit->emptyValue = INT_MIN;
    // Wide enough for six digits plus a margin, although the field accepts five characters.
    m_pageEdit->setFixedWidth(m_pageEdit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    m_pageEdit->setAlignment(Qt::AlignRight);
    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("3173"));
    m_pageNumberCheck = new QCheckBox(QStringLiteral("左上にページ番号を表示する"), this);
    m_pageNumberCheck->setObjectName(QStringLiteral("3117"));
    m_closeButton = MakeButton(this, QStringLiteral("2"), QStringLiteral("閉じる"));
    m_closeButton->setProperty("controlId", 2);
    m_pageArea = new CPreviewPageArea(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_printButton);
    bar->addWidget(m_wordButton);
    bar->addSpacing(12);
    bar->addWidget(m_zoomInButton);
    bar->addWidget(m_zoomOutButton);
    bar->addSpacing(12);
    bar->addWidget(m_backButton);
    bar->addWidget(m_pageEdit);
    bar->addWidget(m_countLabel);
    bar->addWidget(m_forwardButton);
    bar->addSpacing(12);
    bar->addWidget(m_pageNumberCheck);
    bar->addStretch(1);
    bar->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_pageArea, 1);
    resize(900, 960);

    connect(m_printButton, &QPushButton::clicked, this, &CPrintPreviewDlg::OnPrint);
    connect(m_wordButton, &QPushButton::clicked, this, &CPrintPreviewDlg::OnWordOutput);
    connect(m_zoomInButton, &QPushButton::clicked, this, &CPrintPreviewDlg::ZoomIn);
    // The zoom-out button does not step back; it resets zoom and pan to the fitted page.
    connect(m_zoomOutButton, &QPushButton::clicked, this, &CPrintPreviewDlg::ZoomReset);
    // On the last page the forward button becomes disabled, so focus moves to the page area rather
    // than resting on a disabled button.
    connect(m_forwardButton, &QPushButton::clicked, this, [this] {
        if (m_page >= GetPageCount()) return;
        ShowPage(m_page + 1);
        if (m_page == GetPageCount()) m_pageArea->setFocus();
    });
    connect(m_backButton, &QPushButton::clicked, this, [this] {
        if (m_page >= 2) ShowPage(m_page - 1);
    });
    connect(m_pageEdit, &CExpEdit::focusLeft, this, &CPrintPreviewDlg::OnPageEdited);
    // Signals are blocked in StartPreview while the initial state is set, so this handler runs
    // only on user toggles.
    connect(m_pageNumberCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (m_engine) m_engine->SetPrintPageNum(on);
        RedrawPage();
    });
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The engine exists only after StartPreview, so a dialog that was never laid out ends nothing.
CPrintPreviewDlg::~CPrintPreviewDlg() {
    if (m_engine) m_engine->EndPrinting();
}

int CPrintPreviewDlg::GetPageCount() const {
    return m_engine ? m_engine->GetPageCount() : 0;
}

// Each call replaces the engine, discarding any earlier layout.
bool CPrintPreviewDlg::StartPreview() {
    m_engine = std::make_unique<CInsAll3>();
    const bool pageNumbers = m_print.m_nPageNum != 0;
    {
        const QSignalBlocker block(m_pageNumberCheck);
        m_pageNumberCheck->setChecked(pageNumbers);
    }
    // When the layout fails or yields no page, the engine is kept; the destructor still calls
    // EndPrinting on it.
    if (!LayoutPrintReport(this, m_report, *m_engine, pageNumbers)) return false;
    if (m_engine->GetPageCount() == 0) {
        GetUiService().MessageBox(this, QStringLiteral("印刷する項目がありません。"), kPrintPreviewCaption,
                                  IUiService::Icon::Information);
        return false;
    }
    m_pageEdit->minValue = 1;
    m_pageEdit->maxValue = GetPageCount();
    m_page = 1;
    m_pageEdit->SetInt(1);
    m_countLabel->setText(QString::asprintf("/ %d", GetPageCount()));
    UpdateButtons();
    return true;
}

int CPrintPreviewDlg::Run() {
    if (!StartPreview()) return QDialog::Rejected;
    return exec();
}

// The zoom-out button is never disabled, because it only resets.
void CPrintPreviewDlg::UpdateButtons() {
    const int count = GetPageCount();
    m_forwardButton->setEnabled(m_page < count);
    m_backButton->setEnabled(m_page != 1);
    // Only while a further step exists.
    m_zoomInButton->setEnabled(m_zoom < PREVIEW_ZOOM_MAX);
}

void CPrintPreviewDlg::RedrawPage() {
    m_pageArea->update();
}

// Pages outside 1 to the page count are ignored and leave the current page shown.
void CPrintPreviewDlg::ShowPage(int page) {
    if (page < 1 || page > GetPageCount()) return;
    m_page = page;
    m_pageEdit->SetInt(page);
    RedrawPage();
    UpdateButtons();
}

// The entry is truncated to an int, so 2.7 shows page 2. A value beyond the count falls through to
// ShowPage, which ignores it.
void CPrintPreviewDlg::OnPageEdited() {
    const double v = m_pageEdit->GetDouble();
    if (v == INT_MIN || v == 0) {
        m_pageEdit->SetInt(m_page);  // an empty or zero entry keeps the page shown
        return;
    }
    ShowPage(static_cast<int>(v));
    if (m_page == GetPageCount()) m_pageArea->setFocus();
}

void CPrintPreviewDlg::ZoomIn() {
    if (m_zoom >= PREVIEW_ZOOM_MAX) return;
    m_zoom = PreviewZoomIn(m_zoom);
    RedrawPage();
    UpdateButtons();
}

void CPrintPreviewDlg::ZoomReset() {
    m_zoom = 1.0;
    m_pan = QPoint();
    RedrawPage();
    UpdateButtons();
}

// One zoom step per event whatever the delta's size, so 120 and 240 step the same. Unlike ZoomIn,
// there is no early return at PREVIEW_ZOOM_MAX here.
void CPrintPreviewDlg::Wheel(int delta) {
    if (delta == 0) return;
    m_zoom = delta > 0 ? PreviewZoomIn(m_zoom) : PreviewZoomOut(m_zoom);
    RedrawPage();
    UpdateButtons();
}

// Pan accumulates in pixels and is cleared only by ZoomReset.
void CPrintPreviewDlg::Drag(QPoint from, QPoint to) {
    m_pan += to - from;
    RedrawPage();
}

// The grey background is painted before the early return, so the opaque area is always fully
// painted.
void CPrintPreviewDlg::PaintPageArea(QPainter& painter, int width, int height) {
    painter.fillRect(QRect(0, 0, width, height), QColor(0xC9, 0xC9, 0xC9));
    if (!m_engine || m_engine->GetPage(m_page) == nullptr) return;
    int w = 0, h = 0;
    m_engine->GetPaperSize(m_page, w, h);
    const PreviewFit fit = FitPreviewPage(0, 0, width, height, w, h, m_zoom, m_pan.x(), m_pan.y());
    // Logical twips (y up) to pixels, as the window/viewport mapping does.
    const QTransform toDevice = QTransform::fromTranslate(-fit.windowOrgX, -fit.windowOrgY) *
                                QTransform::fromScale(static_cast<double>(fit.viewportExtX) / fit.windowExtX,
                                                      static_cast<double>(fit.viewportExtY) / fit.windowExtY);
    painter.save();
    painter.setClipRect(QRect(0, 0, width, height));
    painter.setTransform(toDevice);
    // With y pointing up, the paper occupies y from -h to 0.
    painter.fillRect(QRectF(0, -h, w, h), Qt::white);
    // Paper millimetres (y down) to twips (y up).
    painter.setTransform(QTransform::fromScale(CInsAll3::TWIPS_PER_MM, -CInsAll3::TWIPS_PER_MM) * toDevice);
    const double dpi = m_pageArea->logicalDpiX();
    PaintPrintPage(
        painter, *m_engine, m_page,
        [this](QPainter& p, const CPageFigureBox& box) { m_report.PaintFigure(p, box, PageOutput::Preview); },
        dpi);
    painter.restore();
}

void CPrintPreviewDlg::OnPrint() {
    m_print.m_nPageNum = m_pageNumberCheck->isChecked() ? 1 : 0;
    m_wordOutput = false;
    Finish();
}

// The user must confirm first. The Word figures are rendered under the wait cursor before the
// selection is saved, and the cursor lasts only for the rendering.
void CPrintPreviewDlg::OnWordOutput() {
    if (GetUiService().MessageBox(this, QStringLiteral("Wordに印刷帳票を出力します、よろしいですか？"),
                                  kPrintPreviewCaption, IUiService::Icon::Question,
                                  IUiService::YesNo) != IUiService::AnswerYes)
        return;
    {
        CWaitCursor wait;
        m_report.RenderWordFigures();
    }
    m_print.m_nPageNum = m_pageNumberCheck->isChecked() ? 1 : 0;
    m_wordOutput = true;
    Finish();
}

// Both paths save through here: SetRefPrint before ManageWriting, then accept, which gives Run its
// Accepted result.
void CPrintPreviewDlg::Finish() {
    SystemManage::SetRefPrint(m_print);
    SystemManage::ManageWriting();
    accept();
}

// Keys other than Return and Enter, such as Escape, still reach QDialog's own handling.
void CPrintPreviewDlg::keyPressEvent(QKeyEvent* event) {
    // Enter moves on to the next control: the dialog has no default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
