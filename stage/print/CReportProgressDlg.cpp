#include "stage/print/CReportProgressDlg.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An output that ends within about a second never shows the window.
constexpr int kShowDelayMs = 1000;
// Often enough for the program to repaint and for Cancel to answer, seldom enough to cost the
// output next to nothing.
constexpr int kPumpMs = 50;

int g_showDelayMs = kShowDelayMs;

}  // namespace

void CReportProgressDlg::SetShowDelayForTesting(int ms) {
    g_showDelayMs = ms < 0 ? kShowDelayMs : ms;
}

CReportProgressDlg::CReportProgressDlg(QWidget* parent, const QString& title, int total) : QDialog(parent) {
    setWindowTitle(title);
    // Nothing else may take input while the output runs.
    setWindowModality(Qt::ApplicationModal);
    m_pageLabel = new QLabel(this);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setProperty("controlId", 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pageLabel);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &CReportProgressDlg::reject);
    setMinimumWidth(320);
    SetTotal(total);
    m_clock.start();
}

CReportProgressDlg::~CReportProgressDlg() {
    if (m_cursorPushed) QGuiApplication::restoreOverrideCursor();
}

void CReportProgressDlg::SetTotal(int total) {
    m_total = std::max(total, 0);
    // An unknown total shows a busy bar.
    m_bar->setRange(0, m_total);
}

bool CReportProgressDlg::OnPage(int page) {
    if (m_stopped) return false;
    m_page = m_total > 0 ? std::min(page, m_total) : page;
    if (!isVisible()) {
        // No events before the window is up: nothing the engineer does may reach the program
        // while the output runs unguarded.
        if (DueToShow()) ShowNow();
        return !m_stopped;
    }
    if (m_sincePump.elapsed() >= kPumpMs) {
        ShowPage();
        Pump();
    }
    return !m_stopped;
}

void CReportProgressDlg::Finish() {
    if (m_total > 0) m_page = m_total;
    if (!isVisible()) return;
    ShowPage();
    Pump();
}

void CReportProgressDlg::reject() {
    m_stopped = true;
    m_cancel->setEnabled(false);
}

bool CReportProgressDlg::DueToShow() const {
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed >= g_showDelayMs) return true;
    // A quarter of the delay gone and the pages so far predict twice the delay: up at once.
    return m_total > 0 && m_page > 0 && elapsed * 4 >= g_showDelayMs &&
           elapsed * m_total >= 2LL * g_showDelayMs * m_page;
}

void CReportProgressDlg::ShowNow() {
    ShowPage();
    // The output's wait cursor would say that Cancel cannot be clicked.
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    m_cursorPushed = true;
    show();
    Pump();
}

void CReportProgressDlg::ShowPage() {
    m_pageLabel->setText(m_total > 0 ? QStringLiteral("ページ %1 / %2").arg(m_page).arg(m_total)
                                     : QStringLiteral("ページ %1").arg(m_page));
    if (m_total > 0) m_bar->setValue(m_page);
}

void CReportProgressDlg::Pump() {
    // Deferred deletes stay deferred: nothing the output points at may go under it.
    QApplication::processEvents(QEventLoop::AllEvents);
    m_sincePump.start();
}
