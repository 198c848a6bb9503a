/*
 * Lets the user edit the active case's crack depth line as a table of points that are typed,
 * pasted or picked with the mouse. The constructor points m_line at the case's line and keeps a
 * copy in m_backup. It then fills a CPrmGridPage-style point page whose change handler writes each
 * edit straight into the line and redraws. SetCmdPos turns a pick, snapped by Shift or Ctrl, into
 * a row of that page. OK reads the grid once more and closes with 1; Cancel copies the backup
 * back, redraws and closes with 0.
 */
#include "stage/model/CCmdCrackLineDlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageButtons.h"

CCmdCrackLineDlg::CCmdCrackLineDlg(const StageContext& context) : CModelessStageDlg(context) {
    setObjectName(QString::number(StageId::DLG_CRACK_LINE));
    setWindowTitle(QStringLiteral("深さラインの座標設定"));
    // With no active case m_line stays null, and every method that touches the line checks for
    // that, so the dialog then edits nothing.
    if (context.activeCase) m_line = &context.activeCase->m_PrmCalc.m_CrackLine;
    // The copy is taken before any live edit, so Cancel can restore the line as it was when the
    // dialog opened.
    if (m_line) m_backup.Copy(m_line);

    auto* layout = new QVBoxLayout(this);
    m_table = new CPointGridPage(this, 1000);
    CSpreadGrid* grid = m_table->GetGrid();
    grid->setObjectName(QStringLiteral("7229"));
    grid->SetShadowColor(QColor(219, 255, 255));
    grid->setMinimumSize(260, 240);
    m_table->SetCaption(windowTitle());
    layout->addWidget(m_table, 1);

    auto* tools = new QHBoxLayout;
    auto* reverse = ReverseRowsButton(this, 7227);
    auto* copy = CopyPointsButton(this, 7106);
    tools->addWidget(reverse);
    tools->addStretch();
    tools->addWidget(copy);
    layout->addLayout(tools);
    m_mouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_mouse->setObjectName(QStringLiteral("7228"));
    layout->addWidget(m_mouse);
    auto* hint = new QLabel(QStringLiteral("(+Shiftで節点選択, +Ctrlで線上選択)"), this);
    hint->setObjectName(QStringLiteral("7233"));
    layout->addWidget(hint);
    AddNonDefaultOkCancelRow(this, layout);

    connect(reverse, &QPushButton::clicked, this, [this] { OnReverse(); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyToClipboard(CopyText()); });
    // The box writes the global mouse-input flag as 1 or 0 on each click.
    connect(m_mouse, &QCheckBox::clicked, this, [](bool on) { SystemManage::SetMouseInput(on ? 1 : 0); });
    // Every change in the page is copied into the line and redrawn at once, so the view follows
    // edits before OK.
    m_table->SetChangeHandler([this] {
        ReadPoints();
        Redraw();
    });

    // Opening: mouse input off, the line row by row.
    m_mouse->setChecked(false);
    // The flag is reset along with the box so that both agree, whatever the flag held before.
    SystemManage::SetMouseInput(0);
    if (m_line) m_table->SetPoints(*m_line);
}

CCmdCrackLineDlg::~CCmdCrackLineDlg() = default;

void CCmdCrackLineDlg::ShowStage() {
    adjustSize();
    // Only the height may change.
    setMinimumSize(width(), std::max(200, height() - 238));
    setMaximumSize(width(), height() + 9999);
    show();
    GridFitColumnWidth(m_table->GetGrid(), false);
    raise();
}

bool CCmdCrackLineDlg::IsMouseInputOn() const {
    return m_mouse->isChecked();
}

void CCmdCrackLineDlg::SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) {
    // Picks are ignored while the box is unchecked, after closing, or when there is no line or
    // case to edit.
    if (!m_mouse->isChecked() || m_closed || m_line == nullptr || m_context.activeCase == nullptr) return;
    const CCase& c = *m_context.activeCase;
    const CDPoint picked(x, y);
    CDPoint snapped;
    // The snapping source depends on the terrain model: the section parameters in detail mode,
    // otherwise the current case section. Shift wins when both Shift and Ctrl are held.
    if (c.m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL) {
        if (shift)
            snapped = c.m_PrmSection.GetNearPointSimple(picked);
        else if (ctrl)
            snapped = c.m_PrmSection.GetNearPoint(picked);
    } else if (const CDanmenTikei* terrain = c.GetCurrentCaseDanmen()) {
        if (shift)
            snapped = terrain->GetNearPointSimple(picked);
        else if (ctrl)
            snapped = terrain->GetNearPoint(picked);
    }
    // When no modifier is held, or snapping gave no valid point, the raw picked coordinates are
    // used.
    const CDPoint p = snapped.IsValid() ? snapped : picked;
    // The page rounds, writes the active row, moves down and reads back through the handler.
    m_table->PickPoint(p.x, p.y);
}

MouseBand CCmdCrackLineDlg::GetRubberBand() const {
    // When mouse input is off, an empty band is returned.
    if (!m_mouse->isChecked()) return {};
    return m_table->GetRubberBand();
}

void CCmdCrackLineDlg::ReadPoints() {
    if (m_line) m_table->GetPoints(m_line);
}

std::wstring CCmdCrackLineDlg::CopyText() const {
    // The two heading lines are always present, so a missing line copies only the headings. Each
    // point adds one tab-separated row written with FormatFixed at 3 digits.
    std::wstring text = L"亀裂ライン\nX座標(m)\tY座標(m)\n";
    if (m_line == nullptr) return text;
    for (int i = 0; i < m_line->GetSize(); ++i) {
        const CDPoint p = m_line->GetPoint(i);
        text += FormatFixed(p.x, 3) + L"\t" + FormatFixed(p.y, 3) + L"\n";
    }
    return text;
}

void CCmdCrackLineDlg::OnReverse() {
    m_table->ReverseRows();
}

void CCmdCrackLineDlg::OnOK() {
    // The guard stops a second close after the dialog has already closed.
    if (m_closed) return;
    // This final read makes sure the last state of the grid reaches the line before closing.
    ReadPoints();
    Close(1);
}

void CCmdCrackLineDlg::OnCancel() {
    if (m_closed) return;
    // Restoring the backup undoes every live edit, and the redraw shows the restored line before
    // the dialog closes.
    if (m_line) m_line->Copy(&m_backup);
    Redraw();
    Close(0);
}

void CCmdCrackLineDlg::Close(int accepted) {
    // The accepted flag passes through unchanged: 1 from OK, 0 from Cancel.
    SendClose(StageId::CMD_CRACK_LINE_CLOSE, accepted, 1);
}

const QWidget* CCmdCrackLineDlg::EnterKeeper() const {
    return m_table->GetGrid();
}
