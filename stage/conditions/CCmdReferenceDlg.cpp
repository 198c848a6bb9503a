/*
 * Builds the 設計基準 dialog: three radios, each with a read-only table of its standard's cases, and a
 * liquefaction check box with its own table, greying whatever is not chosen. The constructor
 * copies the case's reference record into m_work and notes whether the liquefaction pattern of set
 * 0 has a seismic setting. Clicks on radios, tables, the caption and the check box all end in
 * Refresh. accept compares the choice with the case and closes as Cancel when nothing changed.
 * Otherwise it asks before a sheet body leaves 「ため池整備」, writes the record, resets K, sets the
 * liquefaction pattern of every set and recalculates for the case that applies.
 */
#include "stage/conditions/CCmdReferenceDlg.h"

#include <cmath>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/CRefQuake.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"
#include "stage/reference/CRefDialog.h"

namespace {

// Colours are written as the dialog's resources give them: blue, green, red.
QColor ReferenceBgr(unsigned v) {
    // The low byte becomes red and the high byte blue: 0x123456 gives red 0x56, green 0x34 and
    // blue 0x12.
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

// One table's contents: the grid's object name, the column headers, and one row per case. The
// first cell of each row becomes its row header, so a row holds one cell more than there are
// headers.
struct TableText {
    const char* id;
    std::vector<std::wstring> headers;
    std::vector<std::vector<std::wstring>> rows;  // row header, then the four columns
};

// Shared by the third column header of all four tables.
const std::wstring kSlice = L"円弧すべり面スライス法の適用\n応力表示";

// Table of standard 0, the radio 「ため池整備」; its four rows are its cases.
TableText Reservoir() {
    return {"4153",
            {L"安全率", L"設計震度\n(%)", kSlice, L"\n計算斜面"},
            {{L"完成直後", L"1.2以上", L"50", L"全応力 / 有効応力", L"上下流側"},
             {L"常時満水位", L"1.2以上", L"100", L"有効応力", L"上下流側"},
             {L"設計洪水位", L"1.2以上", L"―", L"有効応力", L"上下流側"},
             {L"水位急降下", L"1.2以上", L"50", L"有効応力", L"上流側"}}};
}

// Table of standard 1, the second radio.
TableText Basin() {
    return {"4154",
            {L"最小\n安全率", L"地震力\n(%)", kSlice, L"\n上・下流の別"},
            {{L"建設後満水時", L"1.2", L"50", L"有効応力", L"下"},
             {L"建設後常時（空虚）", L"1.2", L"100", L"有効応力", L"上・下"},
             {L"建設直後（空虚）", L"1.1", L"50", L"有効応力", L"下"}}};
}

// Table of standard 2, the fill-dam radio, with six cases.
TableText Filldam() {
    return {"4156",
            {L"安全率", L"設計震度\n(%)", kSlice, L"\n計算斜面"},
            {{L"設計洪水位", L"1.2以上", L"―", L"有効応力", L"上下流側"},
             {L"サーチャージ水位", L"1.2以上", L"50", L"有効応力", L"上下流側"},
             {L"常時満水位", L"1.2以上", L"100", L"有効応力", L"上下流側"},
             {L"中間水位", L"1.2以上", L"100", L"有効応力", L"上流側"},
             {L"空虚（完成直後）", L"1.2以上", L"50", L"全応力 / 有効応力", L"上下流側"},
             {L"水位急降下", L"1.2以上", L"50 / 100", L"有効応力", L"上流側"}}};
}

// The liquefaction table, kept in m_grid[3] and coloured by the check box rather than by a radio.
TableText Liquid() {
    return {"4155",
            {L"安全率", L"設計震度\n(%)", kSlice, L"\n計算斜面"},
            {{L"液状化時", L"1.2以上", L"―", L"有効応力", L"上下流側"}}};
}

// The column count comes from the headers and the row count from the rows. Headers go into the
// HEADER row, cell 0 of each row into the HEADER column, and cells 1 onward into columns 1 onward.
// Example: Reservoir gives a 4 by 4 grid whose first row header is 完成直後.
CSpreadGrid* ReferenceMakeGrid(const TableText& t, unsigned headerBgr, QWidget* parent) {
    auto* grid = new CSpreadGrid(parent);
    grid->setObjectName(QString::fromLatin1(t.id));
    grid->SetMaxCols(static_cast<int>(t.headers.size()));
    grid->SetMaxRows(static_cast<int>(t.rows.size()));
    CRefDialog::SetupGrid(grid);
    grid->SetShadowColor(ReferenceBgr(headerBgr));
    grid->SetLockBackColor(ReferenceBgr(0xB8FFFF));
    for (size_t c = 0; c < t.headers.size(); ++c) {
        // Row and Col select the cell that the next SetText writes, so both are set before every
        // write.
        grid->Row = CSpreadGrid::HEADER;
        grid->Col = static_cast<int>(c) + 1;
        grid->SetText(t.headers[c]);
    }
    for (size_t r = 0; r < t.rows.size(); ++r) {
        grid->Row = static_cast<int>(r) + 1;
        grid->Col = CSpreadGrid::HEADER;
        grid->SetText(t.rows[r][0]);
        for (size_t c = 1; c < t.rows[r].size(); ++c) {
            grid->Col = static_cast<int>(c);
            grid->SetText(t.rows[r][c]);
        }
    }
    CRefDialog::SetGridCorner(grid, QStringLiteral("検討ケース"));
    CRefDialog::FitGrid(grid);
    // The grid never takes keyboard focus, so Tab and Enter move only among the radios, the check
    // box and the buttons.
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

// The whole grid, headers included, in one text colour.
void PaintGrid(CSpreadGrid* grid, const QColor& colour) {
    // ALL in both Row and Col addresses every cell at once, so one call recolours the whole table.
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    grid->SetForeColor(colour);
    grid->SetShadowTextColor(colour);
}

}  // namespace

// m_work receives the case's record before any control is set, so the radios start from the stored
// standard.
CCmdReferenceDlg::CCmdReferenceDlg(const StageContext& context)
    : QDialog(context.parent),
      m_context(context),
      m_case(context.activeCase),
      m_work(std::make_unique<CPrmReference>()) {
    setObjectName(QStringLiteral("4032"));
    setWindowTitle(QStringLiteral("設計基準"));
    m_work->Copy(&m_case->m_PrmReference);
    const CALCPATTERN* liquid = m_case->m_PrmCalc.GetPatternLiquid(0);
    // Only pattern set 0 is read. A missing pattern counts as not studied, and accept later
    // compares the check box against this value to find a change.
    m_liquidAtOpen = liquid != nullptr && liquid->m_nQuake != 0;

    auto* layout = new QVBoxLayout(this);
    auto* standards = new QGroupBox(QStringLiteral("基準の選択"), this);
    auto* sl = new QVBoxLayout(standards);
    auto* radios = new QButtonGroup(this);
    const char* radioIds[3] = {"4163", "4164", "4165"};
    const QString captions[3] = {
        QStringLiteral("土地改良事業設計指針 「ため池整備」　平成27年5月 （P.53より）"),
        QStringLiteral("防災調節池等技術基準(案) 解説と設計実例　平成19年9月 （P.34,201より）"),
        QStringLiteral(
            "土地改良事業計画設計基準 設計「ダム」 技術書「フィルダム編」\n平成15年4月 （P.Ⅱ-99,103より）"),
    };
    // captions, radioIds and tables share the index s, which is also the m_nStandard value that
    // checks radio s below.
    const TableText tables[3] = {Reservoir(), Basin(), Filldam()};
    for (int s = 0; s < 3; ++s) {
        m_radio[s] = new QRadioButton(captions[s], standards);
        m_radio[s]->setObjectName(QString::fromLatin1(radioIds[s]));
        radios->addButton(m_radio[s]);
        connect(m_radio[s], &QRadioButton::clicked, this, [this] { Refresh(); });
        m_grid[s] = ReferenceMakeGrid(tables[s], 0xFFFFDB, standards);
        // s is captured by value, so each table keeps its own index after the loop ends.
        connect(m_grid[s], &CSpreadGrid::Click, this, [this, s](int, int) { OnTableClick(s); });
    }
    m_filldamNote[0] = new QLabel(QStringLiteral("(※)水位急低下の設計震度"), standards);
    m_filldamNote[0]->setObjectName(QStringLiteral("4257"));
    m_filldamNote[1] = new QLabel(
        QStringLiteral("100% 日常水位降下が行われるピーク発電用ダム\n  50% ピーク発電用を除く全てのダム"),
        standards);
    m_filldamNote[1]->setObjectName(QStringLiteral("4258"));
    // The fill-dam standard stands between the other two.
    for (int s : {0, 2, 1}) {
        sl->addWidget(m_radio[s]);
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(m_grid[s]);
        // Only the fill-dam row carries the two notes on its right.
        if (s == 2) {
            auto* notes = new QVBoxLayout;
            notes->addStretch();
            notes->addWidget(m_filldamNote[0]);
            notes->addWidget(m_filldamNote[1]);
            row->addLayout(notes);
        }
        row->addStretch();
        sl->addLayout(row);
    }
    layout->addWidget(standards);

    auto* liquidGroup = new QGroupBox(QStringLiteral("液状化時の検討"), this);
    auto* ll = new QVBoxLayout(liquidGroup);
    auto* checkRow = new QHBoxLayout;
    m_liquid = new QCheckBox(QStringLiteral(" "), liquidGroup);
    m_liquid->setObjectName(QStringLiteral("4147"));
    connect(m_liquid, &QCheckBox::clicked, this, [this] { Refresh(); });
    m_caption = new CExpStatic(QStringLiteral("液状化時のケースを検討する"), liquidGroup);
    m_caption->setObjectName(QStringLiteral("4252"));
    m_caption->textColour = ReferenceBgr(0xFF4040);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    // The check box has a blank text, and its bold caption is a separate widget. The filter makes
    // a press on the caption toggle the box.
    m_caption->installEventFilter(this);
    checkRow->addWidget(m_liquid);
    checkRow->addWidget(m_caption);
    checkRow->addStretch();
    ll->addLayout(checkRow);
    auto* liquidRow = new QHBoxLayout;
    liquidRow->addSpacing(20);
    m_grid[3] = ReferenceMakeGrid(Liquid(), 0xFFEDDB, liquidGroup);
    connect(m_grid[3], &CSpreadGrid::Click, this, [this](int, int) { OnTableClick(3); });
    liquidRow->addWidget(m_grid[3]);
    auto* notes = new QVBoxLayout;
    m_liquidNote[0] =
        new QLabel(QStringLiteral("土地改良施設 耐震設計の手引き 平成16年3月 (P.371より)"), liquidGroup);
    m_liquidNote[0]->setObjectName(QStringLiteral("4255"));
    m_liquidNote[1] = new QLabel(QStringLiteral("静的解析法 (⊿u法)"), liquidGroup);
    m_liquidNote[1]->setObjectName(QStringLiteral("4256"));
    notes->addWidget(m_liquidNote[0]);
    notes->addWidget(m_liquidNote[1]);
    notes->addStretch();
    liquidRow->addLayout(notes);
    liquidRow->addStretch();
    ll->addLayout(liquidRow);
    layout->addWidget(liquidGroup);

    const OkCancelButtons buttons = AddOkCancelRow(this, layout);
    // Kept so that keyPressEvent can tell when OK has the focus.
    m_ok = buttons.ok;
    // Enter never presses a button here (keyPressEvent).
    for (QPushButton* b : {buttons.ok, buttons.cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // A stored standard outside 0 to 2 leaves every radio unchecked, so GetStandardIndex gives -1
    // and all three tables are grey.
    for (int s = 0; s < 3; ++s)
        m_radio[s]->setChecked(m_work->m_nStandard == s);
    m_liquid->setChecked(m_liquidAtOpen);
    Refresh();
    if (m_context.stage != nullptr) m_context.stage->SendMessage(StageId::UM_REDRAW);
}

CCmdReferenceDlg::~CCmdReferenceDlg() = default;

int CCmdReferenceDlg::GetStandardIndex() const {
    for (int s = 0; s < 3; ++s)
        if (m_radio[s]->isChecked()) return s;
    return -1;
}

// Each call repaints all four grids and sets all four notes, so any click can end here without
// knowing what changed. Example: standard 1 checked and the box clear paints grid 1 black, paints
// grids 0, 2 and 3 grey, and disables both note pairs.
void CCmdReferenceDlg::Refresh() {
    const int s = GetStandardIndex();
    const bool liquid = m_liquid->isChecked();
    const QColor grey = ReferenceBgr(0xA0A0A0);
    for (int i = 0; i < 3; ++i)
        PaintGrid(m_grid[i], s == i ? QColor(Qt::black) : grey);
    PaintGrid(m_grid[3], liquid ? QColor(Qt::black) : grey);
    for (QLabel* note : m_filldamNote)
        note->setEnabled(s == 2);
    for (QLabel* note : m_liquidNote)
        note->setEnabled(liquid);
}

// A click in a standard's table picks that standard as its radio would. Each click in the
// liquefaction table toggles the box. Any other index only refreshes.
void CCmdReferenceDlg::OnTableClick(int table) {
    if (table == 3) {
        m_liquid->setChecked(!m_liquid->isChecked());
    } else if (table >= 0 && table < 3) {
        // setChecked unchecks the other radios of the exclusive group but emits no clicked, which
        // is why Refresh is called explicitly.
        m_radio[table]->setChecked(true);
    }
    Refresh();
}

void CCmdReferenceDlg::OnCaptionClick() {
    m_liquid->setChecked(!m_liquid->isChecked());
    Refresh();
}

bool CCmdReferenceDlg::eventFilter(QObject* watched, QEvent* event) {
    // The press is consumed so that the caption does not handle it as well. Other events and
    // widgets keep QDialog's handling.
    if (watched == m_caption && event->type() == QEvent::MouseButtonPress) {
        OnCaptionClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CCmdReferenceDlg::keyPressEvent(QKeyEvent* event) {
    // When OK has the focus, Enter moves the focus to the next control instead of pressing OK.
    // Elsewhere Enter does nothing. Other keys, Esc included, keep QDialog's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == m_ok) focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCmdReferenceDlg::accept() {
    const int standard = GetStandardIndex();
    const bool liquid = m_liquid->isChecked();
    // The standard goes into m_work before IsSame, so the comparison covers the new choice. With
    // no change to the record or the box the dialog closes as Cancel, and RunModal gives 0.
    m_work->m_nStandard = standard;
    CPrmReference& target = m_case->m_PrmReference;
    if (m_work->IsSame(&target) && liquid == m_liquidAtOpen) {
        reject();
        return;
    }
    CPrmDam* dam = m_case->GetCurrentDam();
    // The question is asked only when a sheet body leaves standard 0. Cancel in it returns with
    // the dialog still open and the case untouched.
    const bool leaveSheet = dam->m_nType == CPrmDam::TYPE_SHEET && standard != 0 && target.m_nStandard == 0;
    if (leaveSheet) {
        const int answer = GetUiService().MessageBox(
            this,
            QStringLiteral("「ため池整備」以外の基準では、「ベントナイトシート型」は選択できません。\n"
                           "堤体モデルを「均一型」に変更します。\nよろしいですか？"),
            QStringLiteral("クオル"), IUiService::Icon::Question, IUiService::OkCancel);
        if (answer != IUiService::AnswerOk) return;
    }
    // Kept to tell whether the reset below changed the coefficient.
    const double oldKh = target.m_dKh;
    CRefQuake quake;
    quake.Default();
    // m_work's coefficient is reset against a freshly defaulted seismic record before the copy, so
    // target.m_dKh afterwards is the value compared with oldKh.
    m_work->ResetQuakeK(&quake);
    target.Copy(m_work.get());
    // Every pattern set receives the same liquefaction pattern: normal is cleared, and the seismic
    // setting is 2 when studied and 0 otherwise. Sets without a liquefaction pattern are skipped.
    for (int set = 0; set < CPrmCalc::SET_COUNT; ++set) {
        if (CALCPATTERN* p = m_case->m_PrmCalc.GetPatternLiquid(set)) {
            p->m_nNormal = 0;
            p->m_nQuake = liquid ? 2 : 0;
        }
    }
    // The patterns are written either way, but only a change of the box marks the calculation
    // record as modified.
    if (liquid != m_liquidAtOpen) m_case->m_PrmCalc.SetModify();
    if (leaveSheet) {
        // Rebuilt as the body it becomes, so that no line or zone of the sheet stays behind.
        dam->m_nType = CPrmDam::TYPE_UNIFORM;
        dam->SetModify();
        // In the detailed terrain model, RecalcParameters alone gets the general-bank reason. In
        // the simple model, the cross-section is first built from the dam over the case's ground
        // and grid and copied into the case.
        if (m_case->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL) {
            m_case->RecalcParameters(StageReason::UM_CMD_GENERAL_BANK);
        } else {
            CDanmenTikei section;
            dam->CreateDanmen(&m_case->m_PrmGround, &m_case->m_PrmGrid, &section);
            m_case->m_Danmen.Copy(&section);
            m_case->RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_TYPE);
        }
    } else if (std::fabs(target.m_dKh - oldKh) >= 1e-13) {
        // The soils take the coefficient of the new table.
        m_case->RecalcParameters(StageReason::UM_CMD_COMMON_QUAKE);
    }
    target.SetModify();
    // m_applied is set only after the case has been written, which is what RunModal's 1 reports.
    m_applied = true;
    QDialog::accept();
}

int CCmdReferenceDlg::RunModal() {
    // 1 needs both an Accepted result and m_applied.
    return exec() == QDialog::Accepted && m_applied ? 1 : 0;
}
