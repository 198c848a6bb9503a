/*
 * A computation progress dialog that shows itself as soon as it is built and is application-modal.
 * Two small adapters expose its labels and bar through IProgressText and IProgressBar.
 * BindProgress puts them into progressInfo and clears its stop flag. Cancel sets that flag, and
 * the destructor clears the pointers again. The expected order is construct, BindProgress before
 * the run, then destroy once it ends.
 */
#include "stage/commands/CSubProgressDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the progress code read and set a label's text and ask its parent widget to repaint.
class CSubProgressDlg::TextLine : public IProgressText {
public:
    explicit TextLine(QLabel* label) : m_label(label) {}
    std::wstring GetText() const override { return m_label->text().toStdWString(); }
    void SetText(const std::wstring& text) override { m_label->setText(QString::fromStdWString(text)); }
    void InvalidateParent() override {
        if (m_label->parentWidget() != nullptr) m_label->parentWidget()->update();
    }

private:
    QLabel* m_label;
};

// Gives the progress code the bar's range and lets it set a position inside it.
class CSubProgressDlg::BarLink : public IProgressBar {
public:
    explicit BarLink(QProgressBar* bar) : m_bar(bar) {}
    void GetRange(int& low, int& high) const override {
        low = m_bar->minimum();
        high = m_bar->maximum();
    }
    void SetPos(int pos) override { m_bar->setValue(pos); }

private:
    QProgressBar* m_bar;
};

CSubProgressDlg::CSubProgressDlg() : QDialog(nullptr) {
    setWindowTitle(QStringLiteral("計算中"));
    // No other command may reach the document while the run goes on.
    setWindowModality(Qt::ApplicationModal);
    m_title = new QLabel(this);
    m_detail = new QLabel(this);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setProperty("controlId", 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addWidget(m_bar);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, &CSubProgressDlg::reject);
    m_titleLink = std::make_unique<TextLine>(m_title);
    m_detailLink = std::make_unique<TextLine>(m_detail);
    m_barLink = std::make_unique<BarLink>(m_bar);
    resize(360, 140);
    show();
}

CSubProgressDlg::~CSubProgressDlg() {
    // The record may outlive nothing it points at.
    progressInfo.titleControl = nullptr;
    progressInfo.detailControl = nullptr;
    progressInfo.bar = nullptr;
}

// repaint() paints at once instead of queueing an update, so the text appears even while the
// calculation holds the event loop.
void CSubProgressDlg::SetMessage(const std::wstring& title, const std::wstring& detail) {
    m_title->setText(QString::fromStdWString(title));
    m_detail->setText(QString::fromStdWString(detail));
    repaint();
}

// Clearing stop means a cancel from an earlier run cannot stop this one. The bar restarts at 0 of
// 100.
void CSubProgressDlg::BindProgress() {
    progressInfo.stop = 0;
    progressInfo.titleControl = m_titleLink.get();
    progressInfo.detailControl = m_detailLink.get();
    progressInfo.bar = m_barLink.get();
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    SetMessage(L"計算準備中", L"しばらくお待ちください...");
}

void CSubProgressDlg::MoveToTopLeftOf(const QWidget* mainWindow) {
    if (mainWindow == nullptr) return;
    move(mainWindow->frameGeometry().topLeft());
}

// Only the stop flag is raised; the run itself must notice it. With keepOpenOnStop the dialog
// stays up with Cancel disabled. Otherwise it is hidden, not closed or deleted.
void CSubProgressDlg::reject() {
    progressInfo.stop = 1;
    if (keepOpenOnStop) {
        m_cancel->setEnabled(false);
        SetMessage(L"計算を中止しています", L"しばらくお待ちください...");
        return;
    }
    hide();
}
