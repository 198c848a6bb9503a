/*
 * Edits the case's terrain section in place through two CCmdEditChildDlg tabs: the terrain line
 * and the stratum boundaries. The constructor first copies the section, grid, calculation, load
 * and both result banks into a Backup. The toolbar acts on the shown page (reverse, picks, slope
 * aid) or on the whole terrain (mirror, import), and after each whole-terrain change both pages
 * redisplay and the shown one is reactivated. OK stores both pages and, if the section differs
 * from the backup, recalculates the case parameters and warns. Cancel restores every backed-up
 * part and recalculates.
 */
#include "stage/model/CCmdEditShapeDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmSection.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyArray.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CPrmLoad.h"
#include "core/model/CSpBlock.h"
#include "core/model/CSpStratum.h"
#include "core/model/SystemManage.h"
#include "core/results/CResultBankArray.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"
#include "stage/model/CCmdDataConvDlg.h"

// Copies of everything an import, the mirror or the rebuild may change, so that Restore can put
// all of it back.
struct CCmdEditShapeDlg::Backup {
    CPrmSection section;
    CPrmGrid grid;
    CPrmCalc calc;
    CPrmLoad load;
    CResultBankArray bank[2];
};

namespace {

// Only x changes sign; y and undefined x values stay as they are. Example: (3,-2) becomes (-3,-2).
void MirrorPoly(CDPoly& poly) {
    for (int i = 0; i < poly.GetSize(); ++i) {
        CDPoint* p = poly.GetAt(i);
        if (p && p->x != UNDEF_VALUE) p->x = -p->x;
    }
}

// Every x of the terrain's lines and blocks changes its sign.
void MirrorTerrain(CDanmenTikei& terrain) {
    MirrorPoly(terrain.m_groundLine);
    for (int i = 0; i < terrain.m_strata.GetSize(); ++i)
        MirrorPoly(terrain.m_strata.GetAt(i)->m_line);
    for (int i = 0; i < terrain.m_blocks.GetSize(); ++i) {
        CSpBlock* block = terrain.m_blocks.GetAt(i);
        MirrorPoly(block->m_outline);
        // The label point and every hole are mirrored too, so the block's label stays inside its
        // outline.
        if (block->m_innerPoint.x != UNDEF_VALUE) block->m_innerPoint.x = -block->m_innerPoint.x;
        for (int k = 0; k < block->m_holes.GetSize(); ++k)
            if (CDPoly* hole = block->m_holes.GetAt(k)) MirrorPoly(*hole);
    }
}

}  // namespace

// m_case may be null; the backup then stays empty, and the actions that need a case return at
// once.
CCmdEditShapeDlg::CCmdEditShapeDlg(const StageContext& context)
    : COwnAnswerDlg(context.parent),
      m_context(context),
      m_case(context.activeCase),
      m_backup(std::make_unique<Backup>()) {
    setObjectName(QString::number(StageId::DLG_EDIT_SHAPE));
    setWindowTitle(QStringLiteral("地形編集"));
    // The backup first: everything an import or the rebuild may change.
    if (m_case) {
        m_backup->section.Copy(&m_case->m_PrmSection);
        m_backup->grid.Copy(&m_case->m_PrmGrid);
        m_backup->calc.Copy(&m_case->m_PrmCalc);
        m_backup->load.Copy(&m_case->m_PrmLoad);
        m_backup->bank[0].Copy(&m_case->m_ResultBank[0]);
        m_backup->bank[1].Copy(&m_case->m_ResultBank[1]);
    }

    auto* layout = new QVBoxLayout(this);
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("6102"));
    m_pages[0] = new CCmdEditChildDlg(context, CCmdEditChildDlg::TERRAIN, m_tab);
    m_pages[1] = new CCmdEditChildDlg(context, CCmdEditChildDlg::STRATA, m_tab);
    m_tab->addTab(m_pages[0], QStringLiteral("地形"));
    m_tab->addTab(m_pages[1], QStringLiteral("地層境界"));
    layout->addWidget(m_tab, 1);

    auto* tools = new QHBoxLayout;
    auto* reverse = ReverseRowsButton(this, 6105);
    auto* mirror = StageButton(this, QStringLiteral("反転"), 6164);
    m_import = StageButton(this, QStringLiteral("データ互換"), 6116);
    // Without the import work area there is nothing to convert.
    m_import->setVisible(context.stage && context.stage->GetDialogTable().Has(kStageImportId));
    tools->addWidget(reverse);
    tools->addWidget(mirror);
    tools->addStretch();
    tools->addWidget(m_import);
    layout->addLayout(tools);

    auto* mouseRow = new QHBoxLayout;
    m_mouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_mouse->setObjectName(QStringLiteral("6124"));
    auto* copy = CopyPointsButton(this, 6101);
    mouseRow->addWidget(m_mouse);
    mouseRow->addStretch();
    mouseRow->addWidget(copy);
    layout->addLayout(mouseRow);
    auto* hint = new QLabel(QStringLiteral("(+Shiftで節点選択, +Ctrlで線上選択)"), this);
    hint->setObjectName(QStringLiteral("6239"));
    layout->addWidget(hint);
    AddNonDefaultOkCancelRow(this, layout);

    connect(reverse, &QPushButton::clicked, this, [this] { OnReverse(); });
    connect(mirror, &QPushButton::clicked, this, [this] { OnMirror(); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyToClipboard(CopyText()); });
    connect(m_mouse, &QCheckBox::clicked, this, [this](bool on) { OnMouseInput(on); });
    connect(m_import, &QPushButton::clicked, this, [this] { RunImport(); });
    // The signal is connected after the tabs are added, so the first page's activation below is
    // done explicitly.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int index) { ShowPage(index); });

    m_mouse->setChecked(SystemManage::GetMouseInput() != 0);
    // The first tab is the shown one at opening, so its page takes the highlighted line and
    // marker.
    m_shown = 0;
    m_pages[0]->Activate();
}

CCmdEditShapeDlg::~CCmdEditShapeDlg() = default;

void CCmdEditShapeDlg::ShowStage() {
    adjustSize();
    // Only the height may change.
    setMinimumSize(width() + 4, std::max(200, height() - 210));
    setMaximumSize(width() + 4, height() + 9999);
    show();
    for (CCmdEditChildDlg* page : m_pages)
        GridFitColumnWidth(page->GetTable()->GetGrid(), false);
    raise();
    Send(StageId::UM_REDRAW);
}

bool CCmdEditShapeDlg::IsMouseInputOn() const {
    return m_mouse->isChecked();
}

void CCmdEditShapeDlg::SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) {
    if (!m_mouse->isChecked() || m_closed) return;
    // Shift and Ctrl become the page's vertex and line snaps.
    GetShownPage()->SetCmdPos(x, y, shift != 0, ctrl != 0);
}

MouseBand CCmdEditShapeDlg::GetRubberBand() const {
    MouseBand band;
    GetNeighborPoints(&band.previous, &band.next);
    return band;
}

// Both points stay default when mouse input is off or the shown page has no line, so no band is
// drawn.
void CCmdEditShapeDlg::GetNeighborPoints(CDPoint* previous, CDPoint* next) const {
    MouseBand band;
    if (m_mouse->isChecked() && GetShownPage()->Line() != nullptr)
        band = GetShownPage()->GetTable()->GetRubberBand();
    if (previous) *previous = band.previous;
    if (next) *next = band.next;
}

void CCmdEditShapeDlg::ShowPage(int index) {
    if (index < 0 || index > 1) return;
    m_shown = index;
    // Changing the tab fires currentChanged, which calls this again; the check keeps that nested
    // call from setting the tab a second time.
    if (m_tab->currentIndex() != index) m_tab->setCurrentIndex(index);
    m_pages[index]->Activate();
    Send(StageId::UM_REDRAW);
}

void CCmdEditShapeDlg::OnReverse() {
    GetShownPage()->Reverse();
}

void CCmdEditShapeDlg::OnMirror() {
    if (m_case == nullptr) return;
    if (GetUiService().MessageBox(this,
                                  QStringLiteral("この処理は、X座標の符合を逆にします。よろしいですか？"),
                                  QStringLiteral("地形編集"), IUiService::Icon::Question,
                                  IUiService::OkCancel) != IUiService::AnswerOk)
        return;
    // Both grids go into the case first, so edits not yet stored are mirrored as well.
    for (CCmdEditChildDlg* page : m_pages)
        page->StoreLine();
    MirrorTerrain(m_case->m_PrmSection.m_DrawTikei);
    CPrmGrid& grid = m_case->m_PrmGrid;
    const double xmin = grid.m_dXmin;
    const double xmax = grid.m_dXmax;
    // The x range swaps ends as it changes sign. Example: xmin 2 and xmax 10 become xmin -10 and
    // xmax -2. An undefined end leaves its counterpart unchanged.
    if (xmax != UNDEF_VALUE) grid.m_dXmin = -xmax;
    if (xmin != UNDEF_VALUE) grid.m_dXmax = -xmin;
    m_pages[0]->ShowLine();
    // The strata page keeps its selected boundary across the mirror.
    m_pages[1]->FillList(m_pages[1]->GetSelected());
    GetShownPage()->Activate();
    Send(StageId::UM_REDRAW);
}

void CCmdEditShapeDlg::RunImport() {
    if (m_case == nullptr) return;
    CCmdDataConvDlg dialog(m_case, CCmdDataConvDlg::MODE_TERRAIN, this);
    if (dialog.exec() != QDialog::Accepted) return;
    ApplyImport(dialog.GetData());
}

void CCmdEditShapeDlg::ApplyImport(const CImportData& work) {
    if (m_case == nullptr || !work.IsRead()) return;
    CPrmGrid& grid = m_case->m_PrmGrid;
    // The pitches stay; a file without any range keeps the case's.
    if (work.HasSite()) {
        grid.m_dXmin = work.m_Site.m_dXmin;
        grid.m_dXmax = work.m_Site.m_dXmax;
        grid.m_dYmin = work.m_Site.m_dYmin;
        grid.m_dYmax = work.m_Site.m_dYmax;
    }
    // The highlight may point into the terrain that is replaced next, so it is cleared first.
    m_case->m_PrmSection.m_pSelectLine = nullptr;
    m_case->m_PrmSection.m_DrawTikei.Copy(&work.m_Tikei);
    if (work.HasLoads()) {
        // Loads are taken only when the file has them, and are rebuilt for the case's current
        // section.
        work.SetLoads();
        m_case->m_PrmLoad.CreateLoad(m_case->GetCurrentCaseDanmen());
    }
    m_pages[0]->ShowLine();
    // The boundary list starts again at its first entry.
    m_pages[1]->FillList(0);
    GetShownPage()->Activate();
    Send(StageId::UM_ZOOM_RESET);
}

void CCmdEditShapeDlg::ApplyImport(const IStageImport& work) {
    if (m_case == nullptr) return;
    CPrmGrid& grid = m_case->m_PrmGrid;
    // This overload always takes the range from the source and brings no loads.
    work.GetRange(grid.m_dXmin, grid.m_dYmin, grid.m_dXmax, grid.m_dYmax);
    m_case->m_PrmSection.m_pSelectLine = nullptr;
    m_case->m_PrmSection.m_DrawTikei.Copy(&work.GetSection());
    m_pages[0]->ShowLine();
    m_pages[1]->FillList(0);
    GetShownPage()->Activate();
    Send(StageId::UM_ZOOM_RESET);
}

void CCmdEditShapeDlg::OnMouseInput(bool on) {
    // Keeps the checkbox in step when the call does not come from the checkbox itself.
    if (m_mouse->isChecked() != on) m_mouse->setChecked(on);
    SystemManage::SetMouseInput(on ? 1 : 0);
    Send(StageId::UM_REDRAW);
}

void CCmdEditShapeDlg::OnSlopeSendPoint() {
    const CDPoint p = SystemManage::GetSendPos();
    // The slope aid's point goes in without snapping.
    GetShownPage()->SetCmdPos(p.x, p.y, false, false);
}

void CCmdEditShapeDlg::OnSlopeDeletePoint() {
    GetShownPage()->DeleteActiveRow();
}

std::wstring CCmdEditShapeDlg::CopyText() const {
    if (m_case == nullptr) return std::wstring();
    const CDanmenTikei& terrain = m_case->m_PrmSection.m_DrawTikei;
    std::vector<const CDPoly*> lines{&terrain.m_groundLine};
    // The terrain line takes the first column pair and each stratum the next. Example with one
    // stratum A: "地形\t\tA", then two X/Y header pairs, then the points from LinesText.
    std::wstring text = L"地形";
    for (int i = 0; i < terrain.m_strata.GetSize(); ++i) {
        text += L"\t\t" + terrain.m_strata.GetAt(i)->m_name;
        lines.push_back(&terrain.m_strata.GetAt(i)->m_line);
    }
    text += L"\nX座標(m)\tY座標(m)";
    for (int i = 0; i < terrain.m_strata.GetSize(); ++i)
        text += L"\tX座標(m)\tY座標(m)";
    text += L"\n";
    return text + CPointGridPage::LinesText(lines);
}

void CCmdEditShapeDlg::Restore() {
    if (m_case == nullptr) return;
    CPrmSection& section = m_case->m_PrmSection;
    // The highlight and marker are cleared before the section copy replaces the lines they show.
    section.m_pSelectLine = nullptr;
    section.m_SelectPoints.Init();
    section.Copy(&m_backup->section);
    m_case->m_PrmGrid.Copy(&m_backup->grid);
    m_case->m_PrmCalc.Copy(&m_backup->calc);
    m_case->m_PrmLoad.Copy(&m_backup->load);
    m_case->m_ResultBank[0].Copy(&m_backup->bank[0]);
    m_case->m_ResultBank[1].Copy(&m_backup->bank[1]);
}

void CCmdEditShapeDlg::OnOK() {
    if (m_closed) return;
    // Both pages store their grids, because only the section is compared with the backup.
    for (CCmdEditChildDlg* page : m_pages)
        page->StoreLine();
    if (m_case == nullptr || m_case->m_PrmSection.IsSame(&m_backup->section)) {
        // Nothing changed: the drawing area and the rest come back as they were.
        OnCancel();
        return;
    }
    m_case->m_PrmSection.m_pSelectLine = nullptr;
    // The case parameters are rebuilt from the edited terrain, and the section is marked as
    // modified.
    m_case->RecalcParameters(StageReason::UM_CMD_GENERAL_EDIT_TOPO_OPEN);
    m_case->m_PrmSection.SetModify();
    SystemManage::SetMouseInput(0);
    GetUiService().MessageBox(
        this, QStringLiteral("地形構成要素が変更されました。\n「地層認識」の更新を行ってください。"),
        QStringLiteral("クオル"), IUiService::Icon::Warning);
    Close(1);
}

void CCmdEditShapeDlg::OnCancel() {
    if (m_closed) return;
    SystemManage::SetMouseInput(0);
    Restore();
    // The case parameters are rebuilt again after the restore.
    if (m_case) m_case->RecalcParameters(StageReason::UM_CMD_GENERAL_EDIT_TOPO_CLOSE);
    Close(0);
}

void CCmdEditShapeDlg::Close(int accepted) {
    // Once set, OK, Cancel and picks do nothing, so a second close message is never sent.
    m_closed = true;
    Send(StageId::CMD_GENERAL_EDIT_TOPO_CLOSE, static_cast<uintptr_t>(accepted));
}

void CCmdEditShapeDlg::Send(int message, uintptr_t wParam) const {
    // Without a stage the message goes nowhere.
    if (m_context.stage) m_context.stage->SendMessage(message, wParam, 0);
}

void CCmdEditShapeDlg::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed, so the dialog closes only through its buttons.
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        // Enter moves the focus to the next widget, unless the focused widget's object name is
        // "1", in which case the default handling runs.
        if (focus != nullptr && focus->objectName() != QStringLiteral("1")) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
