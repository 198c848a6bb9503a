#pragma once
// One stability run of a case behind the progress window. The circles are worked on the search's
// threads; the thread of the windows coordinates them and, between circles, lets waiting window
// events run, so that the program keeps painting and the window's Cancel reaches the run. The
// progress window is application-modal for the whole run: nothing else takes input, so no second
// run and no edit of the case can start under it. Only one run exists at a time.
#include <functional>
#include <memory>

class CPrmResult;
class CSubProgressDlg;
class QWidget;

class CCalcRun {
public:
    // The progress window appears at the top-left corner of the window given (may be null).
    CCalcRun(CPrmResult& result, QWidget* placeAt);
    ~CCalcRun();
    CCalcRun(const CCalcRun&) = delete;
    CCalcRun& operator=(const CCalcRun&) = delete;

    // Runs calc with the progress window bound to the result record; the window is gone again
    // when this returns, also by an exception. False, with nothing done, while another run goes on.
    bool Run(const std::function<void()>& calc);

    // The run in progress; null between runs.
    static CCalcRun* Current();
    static bool IsRunning() { return Current() != nullptr; }
    // Sets the stop flag: the run ends at its next circle, keeping what it has.
    void RequestStop();
    bool IsStopRequested() const;
    // The program is to close: the stage that started the run closes once it has ended, and
    // calls what TakeAfterClose gives once its own window is gone.
    bool IsCloseRequested() const { return m_closeRequested; }
    std::function<void()> TakeAfterClose() { return std::move(m_afterClose); }
    // While a run goes on: asks whether to stop it and close the program. On yes the run stops
    // and then is kept for the stage (TakeAfterClose). Answers the engineer's yes; false at once
    // when no run goes on.
    static bool AskStopForClose(QWidget* owner, std::function<void()> then);
    // The same once the engineer has agreed elsewhere; false when no run goes on.
    static bool StopForClose(std::function<void()> then);
    // The question both ask.
    static const wchar_t* CloseQuestion();

    CSubProgressDlg* GetProgressWindow() const { return m_progress.get(); }

    // Called from the run's own event pump: hooks for tests that act during a run.
    static void SetPumpHook(std::function<void()> hook);

private:
    class PumpHost;
    CPrmResult& m_result;
    QWidget* m_placeAt;
    std::unique_ptr<CSubProgressDlg> m_progress;
    bool m_closeRequested = false;
    std::function<void()> m_afterClose;
};
