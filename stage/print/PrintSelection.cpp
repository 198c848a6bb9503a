/*
 * Carries out a print selection dialog's OK: the selection goes to the case and the settings, a
 * preview runs, and its outcome picks the message for the main window. The preview is a
 * replaceable runner kept in a function-local static.
 */
#include "stage/print/PrintSelection.h"

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/CPrintPreviewDlg.h"

namespace {

bool RunPrintPreview(CManageCore& core, CCase& c, QWidget* parent, bool& word) {
    CCasePrintReport report(c, core.m_Reg);
    CPrintPreviewDlg preview(report, core.m_Reg.m_RefPrint, parent);
    const bool ok = preview.Run() == QDialog::Accepted;
    word = preview.IsWordOutput();
    return ok;
}

PrintPreviewRunner& Runner() {
    static PrintPreviewRunner runner;
    return runner;
}

}  // namespace

void SetPrintPreviewRunner(PrintPreviewRunner runner) {
    Runner() = std::move(runner);
}

void RunPreviewAndSend(QWidget* dialog, CManageCore& core, CCase& c, int side, int circle,
                       const PrintMessageSender& send) {
    c.SetPrintFlag(&core.m_Reg, side, circle);
    SystemManage::SetRefPrint(core.m_Reg.m_RefPrint);
    SystemManage::ManageWriting();
    bool word = false;
    // An empty runner means the real preview; a runner that returns true without setting word
    // leads to UM_PRINT.
    const bool ok = Runner() ? Runner()(core, c, dialog, word) : RunPrintPreview(core, c, dialog, word);
    if (!ok || !send) return;
    send(word ? PrintMessage::UM_WORD_EXPORT : PrintMessage::UM_PRINT, 0, 0);
}
