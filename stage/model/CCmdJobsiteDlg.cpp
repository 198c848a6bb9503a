/*
 * Edits the case's site texts and drawing range in a modal dialog that works on the copies
 * m_jobsite and m_grid, and writes them into the case only in accept. m_range shows and normalizes
 * m_grid, and the grid-setting sub-dialog edits the same copy. accept validates the range and
 * turns into a reject when nothing differs from the case. When the grid changes, it resets the
 * view and, for the simple terrain model, rebuilds the section and clears results if the new grid
 * alters it. RunModal returns 1 only for an accepted change.
 */
#include "stage/model/CCmdJobsiteDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/model/CCmdGridDlg.h"
#include "stage/model/ModelStageParts.h"

namespace {

const QColor kJobsiteShadow(219, 255, 255);

std::wstring JobsiteTrim(const std::wstring& text) {
    const auto blank = [](wchar_t c) {
        return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'　';
    };
    size_t a = 0;
    size_t b = text.size();
    while (a < b && blank(text[a]))
        ++a;
    while (b > a && blank(text[b - 1]))
        --b;
    return text.substr(a, b - a);
}

// Grids of one text column; rows of the given height, the column filling the grid.
void SetUpTextGrid(CSpreadGrid* grid, int rows, int maxBytes) {
    grid->SetMaxCols(1);
    grid->SetMaxRows(rows);
    grid->SetShadowColor(kJobsiteShadow);
    grid->Col = 1;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeEdit(maxBytes);
    grid->horizontalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    // The height fits exactly the given rows plus the frame, so with scroll bars off every row is
    // visible.
    grid->setFixedHeight(rowHeight * rows + 2 * grid->frameWidth());
}

}  // namespace

CCmdJobsiteDlg::CCmdJobsiteDlg(CManageCore* core, CCase* target, QWidget* parent)
    : QDialog(parent), m_core(core), m_case(target) {
    BuildControls();
    InitDialog();
}

CCmdJobsiteDlg::CCmdJobsiteDlg(const StageContext& context)
    : CCmdJobsiteDlg(context.core, context.activeCase, context.parent) {}

void CCmdJobsiteDlg::BuildControls() {
    setObjectName(QStringLiteral("4000"));
    setWindowTitle(QStringLiteral("現場の設定"));
    auto* top = new QVBoxLayout(this);

    // Each text holds at most 60 (comments 90) characters of two bytes.
    m_site = new CSpreadGrid(this);
    m_site->setObjectName(QStringLiteral("4201"));
    SetUpTextGrid(m_site, 3, 120);
    const wchar_t* heads[] = {L"現場名", L"測線名", L"ケース名"};
    for (int r = 0; r < 3; ++r)
        GridSetText(m_site, CSpreadGrid::HEADER, r + 1, heads[r]);
    top->addWidget(m_site);

    auto* commentRow = new QHBoxLayout;
    commentRow->setSpacing(0);
    // The comment heading is a separate label beside the grid, one character per line, filled with
    // the grids' heading colour.
    auto* commentHead = new QLabel(QStringLiteral("コ\nメ\nン\nト"), this);
    commentHead->setAlignment(Qt::AlignCenter);
    commentHead->setAutoFillBackground(true);
    QPalette pal = commentHead->palette();
    pal.setColor(QPalette::Window, kJobsiteShadow);
    commentHead->setPalette(pal);
    commentHead->setFrameShape(QFrame::Box);
    commentHead->setFixedWidth(commentHead->fontMetrics().horizontalAdvance(QStringLiteral("コ")) + 12);
    m_comment = new CSpreadGrid(this);
    m_comment->setObjectName(QStringLiteral("4202"));
    SetUpTextGrid(m_comment, CPrmJobsite::COMMENT_COUNT, 180);
    // Matches the comment grid's height, which SetUpTextGrid fixed.
    commentHead->setFixedHeight(m_comment->height());
    commentRow->addWidget(commentHead);
    commentRow->addWidget(m_comment);
    top->addLayout(commentRow);
    // The site grid's heading column as wide as the comments' numbers and heading together.
    const int headWidth = std::max(m_site->fontMetrics().horizontalAdvance(QStringLiteral("ケース名")) + 14,
                                   commentHead->width() + m_comment->verticalHeader()->sizeHint().width());
    m_site->verticalHeader()->setFixedWidth(headWidth);
    // The comment grid's own heading gets the remainder, so its text column starts where the site
    // grid's does.
    m_comment->verticalHeader()->setFixedWidth(headWidth - commentHead->width());

    auto* rangeLayout = new QGridLayout;
    m_range.Build(this, rangeLayout);
    top->addLayout(rangeLayout);

    auto* buttonRow = new QHBoxLayout;
    m_gridButton = new QPushButton(QStringLiteral("グリッドの設定"), this);
    m_gridButton->setObjectName(QStringLiteral("4203"));
    // Not auto-default, so Enter does not open the grid dialog.
    m_gridButton->setAutoDefault(false);
    connect(m_gridButton, &QPushButton::clicked, this, &CCmdJobsiteDlg::OnGridSetting);
    buttonRow->addWidget(m_gridButton);
    buttonRow->addStretch();
    m_autoAdjust = new QCheckBox(QStringLiteral("自動座標調整を有効にする"), this);
    m_autoAdjust->setObjectName(QStringLiteral("4239"));
    // Hidden, but ApplyEnableRule still keeps its check state in step with m_nAutoAdjust.
    m_autoAdjust->hide();

    const OkCancelButtons buttons = AddDefaultOkCancel(this, buttonRow);
    m_ok = buttons.ok;
    buttons.cancel->setProperty("controlId", 2);
    buttons.cancel->setAutoDefault(false);
    top->addLayout(buttonRow);
    setMinimumWidth(520);
}

void CCmdJobsiteDlg::InitDialog() {
    if (m_case == nullptr) return;
    // These are working copies; the case stays untouched until accept.
    m_jobsite.Copy(&m_case->m_PrmJobsite);
    m_grid.Copy(&m_case->m_PrmGrid);
    const std::wstring* texts[] = {&m_jobsite.m_strSite, &m_jobsite.m_strLine, &m_jobsite.m_strCase};
    for (int r = 0; r < 3; ++r)
        GridSetText(m_site, 1, r + 1, *texts[r]);
    for (int r = 0; r < CPrmJobsite::COMMENT_COUNT; ++r)
        GridSetText(m_comment, 1, r + 1, m_jobsite.m_strComment[r]);
    m_range.Show(m_grid);
    ApplyEnableRule();
}

void CCmdJobsiteDlg::ApplyEnableRule() {
    // With automatic adjustment on, the range controls are disabled.
    const bool automatic = m_grid.m_nAutoAdjust != 0;
    m_autoAdjust->setChecked(automatic);
    m_range.SetEnabled(!automatic);
}

int CCmdJobsiteDlg::RunModal() {
    // accept turns a no-change accept into a reject, so 1 means the case was written.
    return exec() == QDialog::Accepted && m_changed ? 1 : 0;
}

void CCmdJobsiteDlg::OnGridSetting() {
    // The typed range is written into m_grid first so the sub-dialog starts from it.
    m_range.Normalize(m_grid);
    CCmdGridDlg dlg(this);
    dlg.SetGrid(m_grid);
    // runGridDialog, when set, runs the dialog in place of exec.
    const int answer = runGridDialog ? runGridDialog(dlg) : dlg.exec();
    if (answer != QDialog::Accepted) return;
    m_grid.Copy(&dlg.GetGrid());
    m_range.Show(m_grid);
    ApplyEnableRule();
    update();
}

// Only the texts are written; the other fields of out keep what the caller put there.
void CCmdJobsiteDlg::ReadTexts(CPrmJobsite& out) const {
    out.m_strSite = JobsiteTrim(GridGetText(m_site, 1, 1));
    out.m_strLine = JobsiteTrim(GridGetText(m_site, 1, 2));
    out.m_strCase = JobsiteTrim(GridGetText(m_site, 1, 3));
    for (int r = 0; r < CPrmJobsite::COMMENT_COUNT; ++r)
        out.m_strComment[r] = JobsiteTrim(GridGetText(m_comment, 1, r + 1));
}

bool CCmdJobsiteDlg::GridMovesSection() const {
    const CCase& c = *m_case;
    // Only the simple terrain model builds its section from the grid.
    if (c.m_PrmReference.m_nTerrainModel != CPrmReference::MODEL_SIMPLE) return false;
    // Built on copies with the old and with the new grid: only a difference between the two is
    // the grid's doing.
    auto build = [&](const CPrmGrid& grid, CDanmenTikei& out) {
        CPrmDam body;
        body.Copy(&c.m_PrmDam);
        CPrmGround ground;
        ground.Copy(&c.m_PrmGround);
        CPrmGrid range;
        range.Copy(&grid);
        body.CreateDanmen(&ground, &range, &out);
    };
    CDanmenTikei before;
    CDanmenTikei after;
    build(c.m_PrmGrid, before);
    build(m_grid, after);
    return !before.IsSame(&after);
}

void CCmdJobsiteDlg::RebuildSection() {
    CCase& c = *m_case;
    CDanmenTikei rebuilt;
    c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &rebuilt);
    c.m_Danmen.Copy(&rebuilt);
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
}

void CCmdJobsiteDlg::accept() {
    // Reset first so that a refused or rejected accept reports no change.
    m_changed = false;
    if (m_case == nullptr) {
        QDialog::reject();
        return;
    }
    double x1, x2, y1, y2;
    m_range.Read(x1, x2, y1, y2);
    std::vector<std::wstring> messages;
    CheckDrawingRange(x1, x2, y1, y2, messages);
    // Range errors keep the dialog open with the input as typed.
    if (!messages.empty()) {
        ShowInputErrors(this, messages);
        return;
    }
    CPrmJobsite texts;
    // Fields not read from the grids come from the copy taken at the opening.
    texts.Copy(&m_jobsite);
    ReadTexts(texts);
    m_range.Normalize(m_grid);
    const bool sameGrid = m_grid.IsSame(&m_case->m_PrmGrid);
    // With nothing different the dialog is rejected, so RunModal returns 0.
    if (texts.IsSame(&m_case->m_PrmJobsite) && sameGrid) {
        QDialog::reject();
        return;
    }
    if (!sameGrid) {
        // A new grid resets the scroll to the origin and the zoom to 1.
        m_case->m_ViewInfo.m_ptScroll = CDPoint();
        m_case->m_ViewInfo.m_dZoom = 1.0;
    }
    m_case->m_PrmJobsite.Copy(&texts);
    // The site texts are copied and marked modified even when only the grid changed.
    m_case->m_PrmJobsite.SetModify();
    if (!sameGrid) {
        // The simple section ends at the grid's lower edge: a run on the old section would not
        // match the input, and results computed on it are no longer the case's.
        const bool sectionChanged = GridMovesSection();
        m_case->m_PrmGrid.Copy(&m_grid);
        m_case->m_PrmGrid.SetModify();
        if (sectionChanged) {
            RebuildSection();
            m_case->ClearResult(true);
        }
    }
    m_changed = true;
    QDialog::accept();
}

void CCmdJobsiteDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter moves focus to the next control unless OK has focus, where it accepts.
    if (enter && focusWidget() != m_ok) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
