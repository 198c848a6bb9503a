#pragma once
// The small window that shows a stability run's progress and lets the engineer stop it. It owns
// the progress record that the run writes into; its Cancel sets the record's stop flag, which the
// run tests between circles while it lets window events through.
#include <memory>
#include <string>

#include <QDialog>

#include "core/results/CProgressInfo.h"

class QLabel;
class QProgressBar;
class QPushButton;

class CSubProgressDlg : public QDialog {
    Q_OBJECT
public:
    // Created without owner and shown at once.
    CSubProgressDlg();
    ~CSubProgressDlg() override;

    CProgressInfo progressInfo;  // bound by the caller before the run
    // Cancel keeps the window up (its button disabled) until the owner deletes it, so that no
    // other window takes input while the stopped run winds up.
    bool keepOpenOnStop = false;

    void SetMessage(const std::wstring& title, const std::wstring& detail);
    // Binds the two text lines and the bar into the record with the stop flag cleared, sets the
    // bar to 0 of 0..100 and shows the first texts of a run.
    void BindProgress();
    // Puts the window at the top-left corner of the main window, keeping its size.
    void MoveToTopLeftOf(const QWidget* mainWindow);

    QLabel* TitleLabel() const { return m_title; }
    QLabel* DetailLabel() const { return m_detail; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancel; }

public slots:
    // Sets the stop flag and hides the window (unless kept open); the run stops at its next test
    // of the flag.
    void reject() override;

private:
    class TextLine;
    class BarLink;
    QProgressBar* m_bar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_cancel = nullptr;
    std::unique_ptr<TextLine> m_titleLink;
    std::unique_ptr<TextLine> m_detailLink;
    std::unique_ptr<BarLink> m_barLink;
};
