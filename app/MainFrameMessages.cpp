// The message hub of the main frame.
#include <QTimer>

#include "app/CommandIds.h"
#include "app/DocumentCore.h"
#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/MouseHelpWnd.h"
#include "app/Panes.h"
#include "app/QuorApp.h"
#include "app/QuorView.h"
#include "app/StageCommands.h"
#include "app/SubCaseCopyDlg.h"
#include "app/SubCaseInfoDlg.h"
#include "core/base/TextHelpers.h"
#include "core/case/CManageCore.h"
#include "stage/print/ReportOutput.h"

namespace {

// These three kinds are never run from inside SendMessage; they are always delivered deferred.
bool IsCloseKind(StageKind kind) {
    return kind == StageKind::Close || kind == StageKind::SubClose || kind == StageKind::CloseKeepBars;
}

}  // namespace

void CMainFrame::PostMessage(int message, uintptr_t wParam, intptr_t lParam) {
    // A zero-delay single shot runs on a later event-loop turn, after the sender's handler has
    // returned. Close kinds go straight to OnStageMessage because SendMessage would post them
    // again, without end.
    QTimer::singleShot(0, this, [this, message, wParam, lParam] {
        const StageMessage* m = FindStageMessage(message);
        if (m && IsCloseKind(m->kind))
            OnStageMessage(message, wParam, lParam);
        else
            SendMessage(message, wParam, lParam);
    });
}

intptr_t CMainFrame::SendMessage(int message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
        case UM_REDRAW:
            if (m_view) m_view->Redraw();
            // Each redraw also refreshes the zoom commands, so they follow any zoom or scroll a
            // stage made.
            UpdateZoomStates();
            return 0;
        case UM_PRINT:
            if (CManageCore* core = Core().GetManageCore())
                PrintActiveCaseReport(this, *core, DocumentFolder());
            return 0;
        case UM_WORD_EXPORT:
            if (CManageCore* core = Core().GetManageCore())
                return ExportActiveCaseWord(this, *core, DocumentFolder());
            return 0;
        case UM_STATUS_TEXT:
            OnStatusText(wParam, lParam);
            return 0;
        case UM_DRAW_CONDITION:
        case UM_RESULT_CONDITION:
            // Both messages pick pattern wParam in the info pane and in the core alike.
            m_paneInfo->SelectPattern(static_cast<int>(wParam));
            Core().SetShownPattern(static_cast<int>(wParam));
            return 0;
        case UM_MOUSE_HELP:
            CRefMouseUseDlg::Toggle(this);
            return 0;
        case UM_FLOW_PAGE:
            // The page changes only when lParam is 0.
            if (lParam == 0) m_paneFlow->ShowPage(static_cast<int>(wParam));
            return 0;
        case UM_ZOOM_RESET:
            m_view->ZoomReset();
            return 0;
        case UM_DRAW_SETTINGS:
            // Sent only when the open stage has the drawing-condition command; otherwise it is
            // ignored.
            if (Stage().HasCommand(ID_DRAW_CONDITION)) Stage().RunCommand(ID_DRAW_CONDITION, 0, this);
            return 0;
        case UM_RESULT_DRAW_MODE:
            // Keys 0 and 1 get the same mode, then the view redraws.
            Core().SetResultDrawMode(0, static_cast<int>(lParam));
            Core().SetResultDrawMode(1, static_cast<int>(lParam));
            SendMessage(UM_REDRAW);
            return 0;
        case UM_INFO_REFRESH:
            m_paneInfo->Refresh(Core());
            m_paneInfo->SetDrawMode(Core().GetResultDrawMode(0));
            UpdateFlowButtons();
            return 0;
        case UM_CASE_SELECT:
            OnSelectCase(static_cast<int>(wParam));
            return 0;
        case UM_CASE_CLEAR:
            OnClearCase();
            return 0;
        case UM_CASE_COPY:
            OnCaseCopy();
            return 0;
        case UM_CASE_INFO:
            OnCaseInfo();
            return 0;
        case UM_FLOW_GROUP_COMMON:
        case UM_FLOW_GROUP_SIMPLE:
        case UM_FLOW_GROUP_GENERAL:
        case UM_FLOW_GROUP_CALC:
            SendMessage(UM_REDRAW);
            return 0;
        default:
            break;
    }
    const StageMessage* m = FindStageMessage(message);
    // A message found neither above nor in the stage table returns 0.
    if (m == nullptr) return 0;
    // A stage asks to be closed from inside its own handler: the close runs once that returned.
    if (IsCloseKind(m->kind)) {
        PostMessage(message, wParam, lParam);
        return 0;
    }
    return OnStageMessage(message, wParam, lParam);
}

intptr_t CMainFrame::OnStageMessage(int message, uintptr_t wParam, intptr_t lParam) {
    const StageMessage* m = FindStageMessage(message);
    // A command the current stage lacks also returns 0 and leaves the bars as they are.
    if (m == nullptr || !Stage().HasCommand(message)) return 0;
    // Result commands skip the table's after flags and the bar handling below.
    if (m->kind == StageKind::ResultNormal || m->kind == StageKind::ResultBentonite) {
        OnResultCommand(message, m->kind == StageKind::ResultBentonite);
        return 0;
    }
    const long result = Stage().RunCommand(message, wParam, this);
    auto after = [&] {
        // A Modal command with result 0 and only AfterRedraw set does nothing afterwards.
        // AfterRedrawAlways redraws whatever the result.
        if (result != 0) {
            if (m->after & AfterRedraw) SendMessage(UM_REDRAW);
            if (m->after & AfterRefreshPanes) RefreshPanes();
            if (m->after & AfterFlowButtons) UpdateFlowButtons();
        }
        if (m->after & AfterRedrawAlways) SendMessage(UM_REDRAW);
    };
    switch (m->kind) {
        case StageKind::Modal:
            after();
            break;
        // Open disables the bars. OpenIfZero disables them only on result 0, and SubClose enables
        // them only when lParam is 0. CloseKeepBars reaches the default branch and leaves the bars
        // unchanged.
        case StageKind::Open:
            DisableBars();
            break;
        case StageKind::OpenIfZero:
            if (result == 0) DisableBars();
            break;
        case StageKind::Close:
            after();
            EnableBars();
            break;
        case StageKind::SubClose:
            if (lParam == 0) EnableBars();
            break;
        default:
            break;
    }
    return result;
}

void CMainFrame::OnResultCommand(int message, bool bentonite) {
    const int key = bentonite ? 1 : 0;
    // Key 1 is the bentonite mode and key 0 the normal one. The mode the command leaves is then
    // copied to the other key: a normal command leaving mode 3 sets key 1 to 3.
    const long result = Stage().RunCommand(message, 0, this);
    const int mode = Core().GetResultDrawMode(key);
    if (result != 0) {
        SendMessage(UM_REDRAW);
        // Only the normal result command refreshes the panes.
        if (!bentonite) RefreshPanes();
        m_paneInfo->SetDrawMode(mode);
    } else if (m_paneInfo->GetDrawMode() != mode) {
        m_paneInfo->SetDrawMode(mode);
    }
    Core().SetResultDrawMode(1 - key, mode);
}

void CMainFrame::OnStatusText(uintptr_t code, intptr_t lParam) {
    // For codes 98 and 99, lParam is a pointer to a wide string. For codes 2 and 3 it is a water
    // case index passed to GetWaterCaseName.
    const auto* text = reinterpret_cast<const std::wstring*>(lParam);
    switch (code) {
        case 0:
            // Code 0 writes a single space rather than an empty text.
            SetStatusText(QStringLiteral(" "));
            break;
        case 2:
        case 3:
            SetStatusText(
                QStringLiteral("処理中： ") +
                (code == 2 ? QStringLiteral("ソート上流側 | ") : QStringLiteral("ソート下流側 | ")) +
                QString::fromStdWString(
                    GetWaterCaseName(Core().GetDesignStandard(), static_cast<int>(lParam))));
            break;
        case 98:
            if (text) SetStatusText(QString::fromStdWString(*text));
            break;
        case 99:
            if (text) SetStatusText(QStringLiteral("処理中： ") + QString::fromStdWString(*text));
            break;
        default:
            break;
    }
}

void CMainFrame::OnSelectCase(int index) {
    // Indexes outside 0 to kCaseCount - 1 are ignored.
    if (index < 0 || index >= IDocumentCore::kCaseCount) return;
    Core().SetActiveIndex(index);
    m_paneCase->GetCaseDlg()->SelectCase(index);
    m_paneInfo->Refresh(Core());
    m_paneInfo->SetDrawMode(Core().GetResultDrawMode(0));
    UpdateFlowButtons();
    SendMessage(UM_REDRAW);
    update();
}

void CMainFrame::OnCaseInfo() {
    CManageCore* core = Core().GetManageCore();
    if (core == nullptr || m_barsDisabled) return;
    // The dialog gets SendMessage as a callback, so it can reach the hub while it is open.
    CSubCaseInfoDlg dlg(this, &core->m_CaseArray, m_app.GetDialogs(),
                        [this](int m, uintptr_t w, intptr_t l) { return SendMessage(m, w, l); });
    if (dlg.exec() != QDialog::Accepted) {
        // Cancel put every case back; the panes show them again all the same.
        RefreshPanes();
        SendMessage(UM_REDRAW);
        return;
    }
    RefreshPanes();
    // A negative activate index selects case 0 through the same path as any case selection.
    SendMessage(UM_CASE_SELECT, static_cast<uintptr_t>(std::max(dlg.GetActivateIndex(), 0)), 0);
}

void CMainFrame::OnCaseCopy() {
    CManageCore* core = Core().GetManageCore();
    if (core == nullptr || m_barsDisabled) return;
    CSubCaseCopyDlg dlg(this, core, Core(), m_app.GetDialogs(),
                        [this](int m, uintptr_t w, intptr_t l) { return SendMessage(m, w, l); });
    // The panes are refreshed whether the dialog was accepted or not.
    const bool ok = dlg.exec() == QDialog::Accepted;
    RefreshPanes();
    // A case is selected only when the dialog was accepted and reports a target of 0 or above;
    // otherwise the view just redraws.
    if (ok && dlg.GetLastTarget() >= 0) {
        SendMessage(UM_CASE_SELECT, static_cast<uintptr_t>(dlg.GetLastTarget()), 0);
    } else {
        SendMessage(UM_REDRAW);
    }
}

void CMainFrame::OnClearCase() {
    // Used is read before InitActiveCase. Clearing a case that was never used does not call
    // MarkActiveCaseModified.
    const bool wasUsed = Core().IsCaseUsed(Core().GetActiveIndex());
    Core().InitActiveCase();
    RefreshPanes();
    if (wasUsed) Core().MarkActiveCaseModified();
    m_paneInfo->SetDrawMode(Core().GetResultDrawMode(0));
    UpdateFlowButtons();
    SendMessage(UM_REDRAW);
}
