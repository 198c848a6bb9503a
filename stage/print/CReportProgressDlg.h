#pragma once
// The window that shows how far a report output (printing, a Word file) is and lets the engineer
// stop it. The output tells it each page it reaches; the window stays hidden for a short output
// and comes up once the output runs long, application-modal, and from then on lets window events
// through now and then so that the program keeps painting and its Cancel reaches the output.
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include "core/base/ReportProgress.h"

class QLabel;
class QProgressBar;
class QPushButton;

class CReportProgressDlg : public QDialog, public IReportProgress {
    Q_OBJECT
public:
    // Hidden until the output runs long; the clock starts here. `total` is the page count, 0 when
    // unknown.
    CReportProgressDlg(QWidget* parent, const QString& title, int total = 0);
    ~CReportProgressDlg() override;

    void SetTotal(int total);
    // The output has reached `page` (shown no further than the total). False once the engineer
    // stopped it.
    bool OnPage(int page) override;
    // The output is complete: the window shows the last page before it goes.
    void Finish();
    bool IsStopped() const { return m_stopped; }

    // How long an output runs before the window comes up; tests set 0 so that short reports show
    // it at their first page. Negative restores the program's delay.
    static void SetShowDelayForTesting(int ms);

    QLabel* PageLabel() const { return m_pageLabel; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancel; }

public slots:
    // Stops the output at its next page. The window stays until its owner deletes it, so that no
    // other window takes input while the stopped output winds up.
    void reject() override;

private:
    bool DueToShow() const;
    void ShowNow();
    void ShowPage();
    void Pump();

    QLabel* m_pageLabel = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
    QElapsedTimer m_clock;
    QElapsedTimer m_sincePump;
    int m_total = 0;
    int m_page = 0;
    bool m_stopped = false;
    bool m_cursorPushed = false;
};
