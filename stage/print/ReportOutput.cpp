/*
 * Carries out the main window's two report outputs for the active case, each doing nothing when no
 * case is active. Printing hands the case's report straight to the shared print job. The Word
 * export asks for a file, writes it under a wait cursor and a progress dialog, then tells the user
 * of success, a stop or the case's report errors, and frees the case's rendered pictures on every
 * exit after the case was found.
 */
#include "stage/print/ReportOutput.h"

#include <string>

#include <QString>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "stage/controls/CWaitCursor.h"
#include "stage/controls/UiService.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/CReportProgressDlg.h"
#include "stage/print/PrintReport.h"

namespace {

const QString kReportOutputCaption = QStringLiteral("クオル");

}  // namespace

bool PrintActiveCaseReport(QWidget* parent, CManageCore& core, const QString& documentFolder) {
    CCase* c = core.m_CaseArray.GetActiveCase();
    if (c == nullptr) return false;
    CCasePrintReport report(*c, core.m_Reg);
    // Page numbers are printed only when the settings' page number option is nonzero.
    return PrintReportJob(parent, report, core.m_Reg.m_RefPrint.m_nPageNum != 0, documentFolder);
}

int ExportActiveCaseWord(QWidget* parent, CManageCore& core, const QString& documentFolder) {
    CCase* c = core.m_CaseArray.GetActiveCase();
    if (c == nullptr) return 0;
    const QString path = GetUiService().GetSaveFileName(
        parent, QString(),
        ProposedReportFile(QString::fromStdWString(SystemManage::GetLastWordFile()), documentFolder,
                           QString::fromStdWString(c->m_PrmJobsite.m_strCase), QStringLiteral(".docx")),
        QStringLiteral("Wordファイル形式 (*.docx);;すべて (*)"), QStringLiteral("docx"));
    if (path.isEmpty()) {
        c->DelBitmap();
        return 0;
    }
    int result = 0;
    // Read before the progress dialog is destroyed at the block's end; only a failed run asks it,
    // to tell a user's stop from an error.
    bool stopped = false;
    {
        // The Word file of a large search holds thousands of pages.
        CWaitCursor wait;
        CReportProgressDlg progress(parent, QStringLiteral("Word 出力中"), c->m_nWordPageTotal);
        result = c->StartWord(path.toStdWString(), std::wstring(), &progress);
        if (result != 0)
            progress.Finish();
        else
            stopped = progress.IsStopped();
    }
    if (result != 0) {
        GetUiService().MessageBox(parent, QStringLiteral("Word 出力しました"), kReportOutputCaption,
                                  IUiService::Icon::Information);
        // Only a written file becomes the last Word file, from whose folder the next proposal
        // starts.
        SystemManage::SetLastWordFile(path.toStdWString());
        SystemManage::ManageWriting();
    } else if (stopped) {
        GetUiService().MessageBox(parent, QStringLiteral("Word 出力を中止しました。"), kReportOutputCaption,
                                  IUiService::Icon::Information);
    } else if (!c->m_ReportErrors.empty()) {
        QString text;
        for (const std::wstring& e : c->m_ReportErrors)
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdWString(e);
        GetUiService().MessageBox(parent, text, kReportOutputCaption, IUiService::Icon::Error);
    }
    c->DelBitmap();
    return result;
}
