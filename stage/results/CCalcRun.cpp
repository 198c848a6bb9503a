/*
 * Runs one calculation behind the progress window and keeps that run in a file-wide pointer, which
 * Current, AskStopForClose and StopForClose read. Run sets the pointer, binds the window's
 * progress record to the result and installs PumpHost. While the calculation pumps messages, Qt
 * events are processed and the test hook is called. On leaving, the host is restored first; then
 * the result is unbound, the window destroyed and the pointer cleared. A close request stores its
 * flag and callback on the run before asking the window to stop, for the starting stage to
 * collect.
 */
#include "stage/results/CCalcRun.h"

#include <QApplication>
#include <QEventLoop>

#include "core/base/HostInterface.h"
#include "core/results/CPrmResult.h"
#include "stage/commands/CSubProgressDlg.h"
#include "stage/controls/UiService.h"

namespace {
CCalcRun* g_current = nullptr;
std::function<void()> g_pumpHook;
}  // namespace

// The host during a run: everything goes to the program's own host, but the event pump is ours,
// so that the run lets events through also where no program host pumps (a stage on its own).
class CCalcRun::PumpHost : public IQuorHost {
public:
    // The constructor saves the installed host and installs itself, and the destructor puts the
    // saved one back. PumpHosts must therefore end in the reverse order they began, as a local in
    // Run does.
    PumpHost() : m_outer(GetQuorHost()) { SetQuorHost(this); }
    ~PumpHost() override { SetQuorHost(&m_outer); }
    PumpHost(const PumpHost&) = delete;
    PumpHost& operator=(const PumpHost&) = delete;

    void RedrawNow() override { m_outer.RedrawNow(); }
    void PumpWaitingMessages() override {
        // Deferred deletes stay deferred: nothing the run points at may go under it.
        QApplication::processEvents(QEventLoop::AllEvents);
        if (g_pumpHook) g_pumpHook();
    }
    void SetProgressText(const std::wstring& text) override { m_outer.SetProgressText(text); }
    void SetStatusText(const std::wstring& text) override { m_outer.SetStatusText(text); }
    void SelectDrawPattern(int pattern) override { m_outer.SelectDrawPattern(pattern); }
    void BeginWaitCursor() override { m_outer.BeginWaitCursor(); }
    void EndWaitCursor() override { m_outer.EndWaitCursor(); }
    void ShowMessage(const std::wstring& text) override { m_outer.ShowMessage(text); }
    bool AskFileName(const QuorFileDialog& dialog, std::wstring& path) override {
        return m_outer.AskFileName(dialog, path);
    }

private:
    IQuorHost& m_outer;
};

CCalcRun::CCalcRun(CPrmResult& result, QWidget* placeAt) : m_result(result), m_placeAt(placeAt) {}

// The pointer is cleared only while it still names this run, so Current never returns a destroyed
// run.
CCalcRun::~CCalcRun() {
    if (g_current == this) g_current = nullptr;
}

CCalcRun* CCalcRun::Current() {
    return g_current;
}

void CCalcRun::SetPumpHook(std::function<void()> hook) {
    g_pumpHook = std::move(hook);
}

bool CCalcRun::Run(const std::function<void()>& calc) {
    // Run also refuses while the result record itself is running. Nothing has been touched at this
    // point.
    if (g_current != nullptr || m_result.IsRunning()) return false;
    struct Scope {
        CCalcRun& run;
        explicit Scope(CCalcRun& r) : run(r) { g_current = &run; }
        // The result is unbound before the window goes, so it never keeps the address of the freed
        // progress record, and this also happens when calc throws. Scope is declared before host,
        // so it ends after it, and the outer host is back before the window closes.
        ~Scope() {
            run.m_result.SetProgressInfo(nullptr);
            run.m_progress.reset();
            g_current = nullptr;
        }
    } scope(*this);

    m_progress = std::make_unique<CSubProgressDlg>();
    m_progress->keepOpenOnStop = true;
    m_progress->BindProgress();
    m_progress->MoveToTopLeftOf(m_placeAt);
    m_result.SetProgressInfo(&m_progress->progressInfo);
    PumpHost host;
    // The window shows before the first circle.
    QApplication::processEvents(QEventLoop::AllEvents);
    // A stop set during that first pumping, by Cancel or by the pump hook, skips calc entirely,
    // yet Run still returns true.
    if (m_progress->progressInfo.stop == 0) calc();
    return true;
}

void CCalcRun::RequestStop() {
    // Without a progress window, that is outside Run, this does nothing.
    if (m_progress) m_progress->reject();
}

bool CCalcRun::IsStopRequested() const {
    return m_progress && m_progress->progressInfo.stop != 0;
}

const wchar_t* CCalcRun::CloseQuestion() {
    return L"計算中です。計算を中止してプログラムを終了しますか？";
}

bool CCalcRun::AskStopForClose(QWidget* owner, std::function<void()> then) {
    if (g_current == nullptr) return false;
    const int answer =
        GetUiService().MessageBox(owner, QString::fromWCharArray(CloseQuestion()), QStringLiteral("クオル"),
                                  IUiService::Icon::Question, IUiService::YesNo);
    // The && skips StopForClose on a no, so no flag or callback is stored.
    return answer == IUiService::AnswerYes && StopForClose(std::move(then));
}

bool CCalcRun::StopForClose(std::function<void()> then) {
    // The run may have ended while a question was open.
    CCalcRun* run = g_current;
    if (run == nullptr) return false;
    // The flag and callback are stored before the stop, so they are in place when the run ends.
    run->m_closeRequested = true;
    run->m_afterClose = std::move(then);
    run->RequestStop();
    return true;
}
