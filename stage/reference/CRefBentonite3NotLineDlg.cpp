/*
 * Lists the points of the line the case derives from its bentonite sheet in a two-column grid, one
 * row per point. It keeps the case's mark point on the selected row so the stage draws it. Clicks
 * and cell changes call MarkRow, which copies the row's coordinates into m_PrmArc.m_MarkPoint and
 * asks the stage to redraw. done clears the mark however the dialog closes, and showEvent fixes
 * the width on the first show only.
 */
#include "stage/reference/CRefBentonite3NotLineDlg.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>

#include "core/case/CCase.h"
#include "core/geometry/CDPoly.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/reference/RefExplainDlgs.h"

// EscIgnored leaves Escape with the focused control. Both m_case and m_stage may be null, and
// every use checks them.
CRefBentonite3NotLineDlg::CRefBentonite3NotLineDlg(const StageContext& context)
    : CRefDialog(context.parent, "6074", QStringLiteral("ベントナイトシート座標"), Keys::EscIgnored),
      m_case(context.activeCase),
      m_stage(context.stage) {
    auto* top = new QHBoxLayout;
    auto* note = new QLabel(QStringLiteral("※ベントナイトシートは不通過線\nとして取扱います"), this);
    top->addWidget(note, 1);
    Body()->addLayout(top);

    m_table = new CSpreadGrid(this);
    m_table->setObjectName(QStringLiteral("6268"));
    m_keyTable = m_table;
    CDPoly line;
    // Without an active case the line stays empty and the table gets no rows.
    if (m_case != nullptr) m_case->m_PrmSection.CreateBentoniteAutoLineNot(&line);
    const int n = line.GetSize();
    m_table->SetMaxCols(2);
    m_table->SetMaxRows(n);
    m_table->Row = CSpreadGrid::HEADER;
    m_table->Col = 1;
    m_table->SetText(L"X座標(m)");
    m_table->Col = 2;
    m_table->SetText(L"Y座標(m)");
    for (int i = 0; i < n; ++i) {
        const CDPoint p = line.GetPoint(i);
        GridSetDouble(m_table, 1, i + 1, 3, L"", p.x);
        GridSetDouble(m_table, 2, i + 1, 3, L"", p.y);
        m_table->Col = CSpreadGrid::HEADER;
        m_table->Row = i + 1;
        // The first point is labelled 左端, the last 上端, and the others by their index. With a
        // single point the first test wins and the row reads 左端.
        m_table->SetText(i == 0 ? L"左端" : i == n - 1 ? L"上端" : std::to_wstring(i));
    }
    SetupGrid(m_table);
    m_table->verticalHeader()->setMinimumWidth(48);
    m_table->setColumnWidth(0, 100);
    m_table->setColumnWidth(1, 100);
    // The minimum width is the 48-pixel row header, two 100-pixel columns and both frame borders,
    // plus 24 pixels of margin.
    m_table->setMinimumWidth(48 + 200 + 2 * m_table->frameWidth() + 24);
    Body()->addWidget(m_table, 1);

    auto* bottom = new QHBoxLayout;
    m_help = new CExpButton(QStringLiteral("？"), this);
    m_help->setObjectName(QStringLiteral("6136"));
    m_help->setToolTip(QStringLiteral("参考 : ベントナイトシート座標について"));
    m_help->setAutoDefault(false);
    m_help->setFixedSize(28, 24);
    connect(m_help, &QPushButton::clicked, this, [this] {
        CRefBentonite4Dlg dlg(this, 1);
        dlg.exec();
    });
    bottom->addWidget(m_help);
    bottom->addStretch();
    Body()->addLayout(bottom);
    AddButtons(false);

    // Click passes (column, row) and LeaveCell passes the new row fourth, so both mouse and
    // keyboard moves re-mark the point.
    connect(m_table, &CSpreadGrid::Click, this, [this](int, int row) { MarkRow(row); });
    connect(m_table, &CSpreadGrid::LeaveCell, this,
            [this](int, int, int, int newRow, bool*) { MarkRow(newRow); });
    if (n > 0) m_table->SetActiveCell(1, 1);
    // The first row is marked at once, so the drawing shows a point as soon as the list opens.
    MarkRow(1);
}

void CRefBentonite3NotLineDlg::MarkRow(int row) {
    // Header rows (below 1) and a missing case change nothing.
    if (row < 1 || m_case == nullptr) return;
    CDPoint& mark = m_case->m_PrmArc.m_MarkPoint;
    // A cell without a number yields the undefined value instead of stopping, so the mark follows
    // the row either way.
    mark.x = GridGetDoubleOrUndefined(m_table, 1, row);
    mark.y = GridGetDoubleOrUndefined(m_table, 2, row);
    if (m_stage != nullptr) m_stage->SendMessage(StageId::UM_REDRAW);
}

void CRefBentonite3NotLineDlg::done(int result) {
    // No point stays marked, however the list closes.
    if (m_case != nullptr) m_case->m_PrmArc.m_MarkPoint.Init();
    CRefDialog::done(result);
}

void CRefBentonite3NotLineDlg::showEvent(QShowEvent* event) {
    CRefDialog::showEvent(event);
    // Later shows keep the size the user left.
    if (m_sized) return;
    m_sized = true;
    // The width is fixed; the list grows with the height.
    const int w = std::max(width(), sizeHint().width());
    setMinimumWidth(w);
    setMaximumWidth(w);
    setMinimumHeight(400);
    setMaximumHeight(std::max(height(), 400) + 9999);
}
