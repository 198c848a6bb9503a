/*
 * Edits the centre-limit polygon of one circle set through a point grid. The constructor finds the
 * target polygon from the parent search stage's current side and that side's chosen kind, keeps a
 * copy of it, and loads the grid. Each grid change and each pick writes the grid straight into the
 * target and redraws. OK stores once more; Cancel copies the backup back over the target. Both
 * then tell the stage, and a closed flag turns any later OK or Cancel into a no-op.
 */
#include "stage/conditions/CCmdArcAreaPolygonDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/stability/CArcPack.h"
#include "core/stability/CArcSet.h"
#include "core/stability/CPrmArc.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdArcDlg.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"

CCmdArcAreaPolygonDlg::CCmdArcAreaPolygonDlg(const StageContext& context) : CModelessStageDlg(context) {
    setObjectName(QString::number(StageId::DLG_ARC_AREA_POLYGON));
    setWindowTitle(QStringLiteral("中心範囲の規制"));
    // When the parent is not the search stage, the cast gives null, the side falls back to 0, and
    // hiding or showing the parent is skipped.
    m_search = dynamic_cast<CCmdArcDlg*>(context.parentStage);
    if (context.activeCase) {
        const int side = m_search ? m_search->GetCurrentSide() : 0;
        CArcPack* area = context.activeCase->m_PrmArc.GetAreaSet(side);
        m_kind = area->m_nChoiceKind;
        // With no circle set for the chosen kind, m_target stays null, so the grid starts empty
        // and edits are stored nowhere.
        if (CArcSet* set = area->GetArcSet(m_kind)) m_target = &set->m_AreaPolygon;
    }

    auto* layout = new QVBoxLayout(this);
    m_table = new CPointGridPage(this, 100);
    CSpreadGrid* grid = m_table->GetGrid();
    grid->setObjectName(QStringLiteral("7196"));
    grid->SetShadowColor(QColor(0xDB, 0xFF, 0xFF));
    grid->setMinimumSize(260, 300);
    m_table->SetCaption(windowTitle());
    layout->addWidget(m_table, 1);
    AddNonDefaultOkCancelRow(this, layout);

    m_table->SetChangeHandler([this] { StorePolygon(); });
    connect(grid, &CSpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        if (!*cancel && newRow >= 1) Redraw();
    });

    if (m_target) {
        m_backup.Copy(m_target);
        m_table->SetPoints(*m_target);
    }
    grid->SetActiveCell(1, 1);
}

CCmdArcAreaPolygonDlg::~CCmdArcAreaPolygonDlg() = default;

void CCmdArcAreaPolygonDlg::ShowStage() {
    if (m_search) m_search->hide();
    show();
    GridFitColumnWidth(m_table->GetGrid(), false);
    raise();
}

void CCmdArcAreaPolygonDlg::StorePolygon() {
    if (m_target) m_table->GetPoints(m_target);
    Redraw();
}

void CCmdArcAreaPolygonDlg::SetCmdPos(double x, double y, unsigned, unsigned) {
    // The page rounds to 0.001 m, writes the active row, moves down and stores.
    m_table->PickPoint(x, y);
}

void CCmdArcAreaPolygonDlg::OnOK() {
    if (m_closed) return;
    StorePolygon();
    Close(1);
}

void CCmdArcAreaPolygonDlg::OnCancel() {
    if (m_closed) return;
    if (m_target) m_target->Copy(&m_backup);
    Redraw();
    Close(0);
}

void CCmdArcAreaPolygonDlg::Close(int accepted) {
    m_closed = true;
    if (m_search) m_search->show();
    if (m_context.stage)
        m_context.stage->SendMessage(StageId::CMD_SUB_CALC_ARC_AREA_POLYGON_CLOSE,
                                     static_cast<uintptr_t>(accepted), 1);
}

void CCmdArcAreaPolygonDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
