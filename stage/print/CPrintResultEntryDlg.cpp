/*
 * Builds the result print dialog: four report kinds as a single radio choice, chapter boxes tied
 * to the FIRST_ITEM slots, a case grid for each standard, and a one-row liquefaction grid whose
 * check cells map to slots from kBase. The constructor builds the controls, shows only the grid of
 * the case's standard, then loads the stored selection. LoadSelection locks any cell whose pattern
 * does not compute that side and state. UpdateControls recomputes what is enabled whenever the
 * kind or the results box changes. accept stores everything, rejects an empty selection for kinds
 * 0 and 3, and otherwise runs the preview without closing.
 */
#include "stage/print/CPrintResultEntryDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CManageStage.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"

namespace {

const QString kPrintResultEntryCaption = QStringLiteral("クオル");

// The chapter boxes in slot order (slots 3 to 16) with their ids and captions.
struct Item {
    int id;
    const char* caption;
};
const Item kItems[CPrintResultEntryDlg::ITEM_COUNT] = {
    {3184, "表紙"},
    {3185, "安定計算条件"},
    {3195, "対策工設定条件"},
    {3186, "浸潤線の算定 *"},
    {3187, "浸透量の検討 (常時満水位) *"},
    {3188, "安定計算手法 *"},
    {3189, "繰返し円弧計算条件 *"},
    {3190, "各検討ケースの安全率"},
    {3191, "液状化に伴う沈下量 *"},
    {3192, "計算結果一覧 *"},
    {3172, "円弧計算結果一覧表"},
    {3196, "ベントナイト覆土照査 (上流側)"},
    {3233, "ジオテキスタイル引張力"},
    {3234, "ジオテキスタイル鉛直力 σv"},
};
// Indices into kItems and m_items, in the same order.
enum {
    I_COVER,
    I_DESIGN,
    I_MEASURE,
    I_SEEPAGE,
    I_QTY,
    I_METHOD,
    I_ARC,
    I_FS,
    I_SETTLE,
    I_RESULTS,
    I_LIST,
    I_BENTONITE,
    I_FORCE,
    I_SIGMA
};

// The first slot of each standard's case block. The cell for pattern p, side and state lies at
// kBase[s] + 4p + 2·side + state. For example, standard 1, pattern 2, downstream, earthquake gives
// 37 + 8 + 2 + 1 = 48.
const int kBase[3] = {17, 37, 53};
const int kGridIds[3] = {3165, 3166, 3177};
const QColor kEnabled(0xFF, 0xFF, 0xFF);
const QColor kDisabled(0xCF, 0xCF, 0xCF);
const QColor kPrintResultEntryHeader(0xDB, 0xFF, 0xFF);  // OLE 0xFFFFDB

// The full-water pattern of each standard.
const int kFullWater[3] = {1, 0, 2};

// Column 0 holds the case name. In the five-column grid, column col maps to side (col-1)/2 and
// state (col-1)%2. In the three-column liquefaction grid, column col is side col-1.
QTableWidget* PrintResultEntryMakeGrid(QWidget* parent, int id, const QStringList& rows, bool liquid) {
    auto* grid = new QTableWidget(rows.size(), liquid ? 3 : 5, parent);
    grid->setObjectName(QString::number(id));
    QStringList heads{QStringLiteral("検討ケース")};
    if (liquid)
        heads << QStringLiteral("上流側") << QStringLiteral("下流側");
    else
        heads << QStringLiteral("上流側\n常時") << QStringLiteral("上流側\n地震時")
              << QStringLiteral("下流側\n常時") << QStringLiteral("下流側\n地震時");
    grid->setHorizontalHeaderLabels(heads);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows.size(); ++r) {
        auto* name = new QTableWidgetItem(rows[r]);
        // The name cell has no check flag, so Locked reports it as locked; only columns from 1 on
        // are treated as checks.
        name->setFlags(Qt::ItemIsEnabled);
        name->setBackground(kPrintResultEntryHeader);
        grid->setItem(r, 0, name);
        for (int col = 1; col < grid->columnCount(); ++col) {
            auto* cell = new QTableWidgetItem();
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            cell->setCheckState(Qt::Unchecked);
            grid->setItem(r, col, cell);
        }
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int col = 1; col < grid->columnCount(); ++col)
        grid->horizontalHeader()->setSectionResizeMode(col, QHeaderView::Stretch);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed height is the header plus every row plus the frame, so all rows show without the
    // scroll bars that are turned off above.
    int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedHeight(height);
    return grid;
}

bool PrintResultEntryChecked(const QTableWidgetItem* cell) {
    return cell != nullptr && cell->checkState() == Qt::Checked;
}

// LoadSelection gives locked cells no flags at all. A null cell does not count as locked.
bool Locked(const QTableWidgetItem* cell) {
    return cell != nullptr && (cell->flags() & Qt::ItemIsUserCheckable) == 0;
}

}  // namespace

CPrintResultEntryDlg::CPrintResultEntryDlg(CManageCore* core, CCase* c, int side, int circle,
                                           PrintMessageSender send, QWidget* parent)
    : QDialog(parent), m_core(core), m_case(c), m_side(side), m_circle(circle), m_send(std::move(send)) {
    setObjectName(QStringLiteral("3012"));
    setWindowTitle(QStringLiteral("印刷項目"));
    BuildControls();
    InitGrids();
    LoadSelection();
}

// The context's argument becomes the side, and the circle is 0. Messages go to the stage's
// SendMessage, or return 0 when there is no stage.
CPrintResultEntryDlg::CPrintResultEntryDlg(const StageContext& context)
    : CPrintResultEntryDlg(
          context.core, context.activeCase, context.argument, 0,
          [stage = context.stage](int m, uintptr_t w, intptr_t l) -> intptr_t {
              return stage != nullptr ? stage->SendMessage(m, w, l) : 0;
          },
          context.parent) {}

// The dialog's result is discarded; this always returns 0.
int CPrintResultEntryDlg::RunModal() {
    exec();
    return 0;
}

void CPrintResultEntryDlg::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    auto radio = [this](int id, const char* caption) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        connect(b, &QRadioButton::clicked, this, &CPrintResultEntryDlg::UpdateControls);
        return b;
    };
    // The m_kind index is the value stored in m_nReportKind, not the creation order. Index 3, 計算書,
    // is the kind that enables the chapter boxes.
    m_kind[2] = radio(3174, "簡易報告書");
    m_kind[1] = radio(3173, "報告書");
    m_kind[0] = radio(3170, "断面図");
    m_kind[3] = radio(3171, "計算書");
    // One choice across both frames.
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* b : m_kind)
        kinds->addButton(b);
    for (auto pair : {std::pair{m_kind[2], m_kind[1]}, std::pair{m_kind[0], m_kind[3]}}) {
        auto* frame = new QGroupBox(this);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(pair.first);
        row->addWidget(pair.second);
        left->addWidget(frame);
    }

    auto* items = new QGroupBox(QStringLiteral("計算書の印刷項目"), this);
    auto* itemLayout = new QVBoxLayout(items);
    for (int i = 0; i < ITEM_COUNT; ++i) {
        m_items[i] = new QCheckBox(QString::fromUtf8(kItems[i].caption), items);
        m_items[i]->setObjectName(QString::number(kItems[i].id));
        itemLayout->addWidget(m_items[i]);
    }
    // Only the results box is connected, because its state gates I_LIST, I_FORCE and I_SIGMA.
    connect(m_items[I_RESULTS], &QCheckBox::clicked, this, &CPrintResultEntryDlg::UpdateControls);
    auto* itemButtons = new QHBoxLayout;
    m_allOn = new QPushButton(QStringLiteral("全ON"), items);
    m_allOn->setObjectName(QStringLiteral("3175"));
    m_allOff = new QPushButton(QStringLiteral("全OFF"), items);
    m_allOff->setObjectName(QStringLiteral("3176"));
    connect(m_allOn, &QPushButton::clicked, this, [this] { SetAllItems(true); });
    connect(m_allOff, &QPushButton::clicked, this, [this] { SetAllItems(false); });
    itemButtons->addWidget(m_allOn);
    itemButtons->addWidget(m_allOff);
    itemLayout->addLayout(itemButtons);
    left->addWidget(items);
    left->addStretch();

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);
    m_target = new QLabel(QStringLiteral("印刷対象 ( * 付きの項目)"), this);
    m_target->setObjectName(QStringLiteral("3194"));
    right->addWidget(m_target);
    const QStringList rows[3] = {
        {QStringLiteral("完成直後"), QStringLiteral("常時満水位"), QStringLiteral("設計洪水位"),
         QStringLiteral("水位急降下時")},
        {QStringLiteral("建設後満水時"), QStringLiteral("建設後常時(空虚)"),
         QStringLiteral("建設直後(空虚)")},
        {QStringLiteral("設計洪水位"), QStringLiteral("サーチャージ水位"), QStringLiteral("常時満水位"),
         QStringLiteral("中間水位"), QStringLiteral("完成直後"), QStringLiteral("水位急降下時")}};
    for (int s = 0; s < 3; ++s) {
        m_grids[s] = PrintResultEntryMakeGrid(this, kGridIds[s], rows[s], false);
        right->addWidget(m_grids[s]);
    }
    m_liquid = PrintResultEntryMakeGrid(this, 3169, {QStringLiteral("液状化時")}, true);
    right->addWidget(m_liquid);
    auto* caseButtons = new QHBoxLayout;
    // The array index is the SetCaseCells mode. Mode 1, "全ON", is created but hidden, and the
    // layout order differs from the index order.
    const std::pair<int, const char*> buttons[4] = {
        {3168, "全OFF"}, {3167, "全ON"}, {3237, "全ON (常時)"}, {3238, "全ON (地震)"}};
    for (int mode = 0; mode < 4; ++mode) {
        m_caseButtons[mode] = new QPushButton(QString::fromUtf8(buttons[mode].second), this);
        m_caseButtons[mode]->setObjectName(QString::number(buttons[mode].first));
        connect(m_caseButtons[mode], &QPushButton::clicked, this, [this, mode] { SetCaseCells(mode); });
    }
    m_caseButtons[1]->hide();
    caseButtons->addWidget(m_caseButtons[2]);
    caseButtons->addWidget(m_caseButtons[3]);
    caseButtons->addWidget(m_caseButtons[0]);
    caseButtons->addWidget(m_caseButtons[1]);
    right->addLayout(caseButtons);
    right->addStretch();
    const OkCancelButtons okCancel = AddOkCancelRow(this, right);
    okCancel.ok->setText(QStringLiteral("プレビュー"));
    okCancel.ok->setDefault(true);
}

// An out-of-range standard, or no case at all, gives 0, so the arrays indexed by the standard stay
// in bounds.
int CPrintResultEntryDlg::Standard() const {
    const int s = m_case != nullptr ? m_case->m_PrmResult.m_Reference.m_nStandard : 0;
    return s >= 0 && s <= 2 ? s : 0;
}

// The code treats the last pattern, Patterns() - 1, as the liquefaction row and the ones before it
// as grid rows.
int CPrintResultEntryDlg::Patterns() const {
    return CPrmCalc::GetPatternCount(Standard());
}

QTableWidget* CPrintResultEntryDlg::CaseGrid() const {
    return m_grids[Standard()];
}

// The hidden grids still exist, and UpdateControls still updates them.
void CPrintResultEntryDlg::InitGrids() {
    for (int s = 0; s < 3; ++s)
        m_grids[s]->setVisible(s == Standard());
}

// A cell is locked unless its pattern turns on both its state and its side. A missing case or
// pattern also locks it. For example, a pattern with m_nNormal 1, m_nQuake 0 and m_nUpper 1 locks
// the upstream earthquake column.
bool CPrintResultEntryDlg::IsLocked(int pattern, int side, int state) const {
    if (m_case == nullptr) return true;
    const CALCPATTERN* p = m_case->m_PrmResult.m_Calc.GetPattern(Standard(), pattern);
    if (p == nullptr) return true;
    const bool stateOn = state == 0 ? p->m_nNormal != 0 : p->m_nQuake != 0;
    const bool sideOn = side == 0 ? p->m_nUpper != 0 : p->m_nLower != 0;
    return !(stateOn && sideOn);
}

// Without a core nothing is loaded, nothing is locked, and UpdateControls is not run.
void CPrintResultEntryDlg::LoadSelection() {
    if (m_core == nullptr) return;
    const CRefPrint& print = m_core->m_Reg.m_RefPrint;
    for (int i = 0; i < ITEM_COUNT; ++i)
        m_items[i]->setChecked(print.Get(CRefPrint::FIRST_ITEM + i) != 0);
    const int standard = Standard();
    const int liquid = Patterns() - 1;
    auto load = [&](QTableWidgetItem* cell, int pattern, int side, int state) {
        if (cell == nullptr) return;
        if (IsLocked(pattern, side, state)) {
            // A locked cell keeps its design value (unchecked) and is never written.
            cell->setFlags(Qt::NoItemFlags);
            cell->setCheckState(Qt::Unchecked);
            return;
        }
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        cell->setCheckState(print.Get(kBase[standard] + 4 * pattern + 2 * side + state) != 0 ? Qt::Checked
                                                                                             : Qt::Unchecked);
    };
    QTableWidget* grid = CaseGrid();
    for (int p = 0; p < liquid; ++p)
        for (int col = 1; col <= 4; ++col)
            load(grid->item(p, col), p, (col - 1) / 2, (col - 1) % 2);
    // The liquefaction row always uses state 1. For example, if liquid is 4 for standard 0, the
    // upstream cell reads slot 34 and the downstream cell slot 36.
    for (int side = 0; side < 2; ++side)
        load(m_liquid->item(0, 1 + side), liquid, side, 1);
    // A stored kind outside 0 to 3 leaves every radio unchecked, and GetReportKind then returns
    // -1.
    const int kind = print.m_nReportKind;
    for (int k = 0; k < 4; ++k)
        m_kind[k]->setChecked(k == kind);
    UpdateControls();
}

int CPrintResultEntryDlg::GetReportKind() const {
    for (int k = 0; k < 4; ++k)
        if (m_kind[k]->isChecked()) return k;
    return -1;
}

// Chapter boxes are enabled only for kind 3; the case grids and their buttons for kinds 0 and 3. A
// cell's background is white only when the grid is enabled and the cell is not locked. For kind 3
// with a case, the rest of this method narrows the blanket enable item by item.
void CPrintResultEntryDlg::UpdateControls() {
    const int kind = GetReportKind();
    const bool document = kind == 3;
    for (QCheckBox* box : m_items)
        box->setEnabled(document);
    m_allOn->setEnabled(document);
    m_allOff->setEnabled(document);
    m_target->setEnabled(document);
    const bool cases = kind == 0 || kind == 3;
    for (QTableWidget* grid : {m_grids[0], m_grids[1], m_grids[2], m_liquid}) {
        grid->setEnabled(cases);
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 1; col < grid->columnCount(); ++col)
                if (QTableWidgetItem* cell = grid->item(r, col))
                    cell->setBackground(cases && !Locked(cell) ? kEnabled : kDisabled);
    }
    for (QPushButton* b : m_caseButtons)
        b->setEnabled(cases);
    const int standard = Standard();
    m_items[I_QTY]->setText(standard == 1 ? QStringLiteral("浸透量の検討 (建設満水時) *")
                                          : QString::fromUtf8(kItems[I_QTY].caption));
    if (!document || m_case == nullptr) return;
    const CPrmResult& r = m_case->m_PrmResult;
    // I_QTY needs the full-water pattern to exist with m_nAutoLine set and a valid m_Print, and
    // the body must not be TYPE_FACEBLOCK.
    const CALCPATTERN* full = r.m_Calc.GetPattern(standard, kFullWater[standard]);
    m_items[I_QTY]->setEnabled(full != nullptr && full->m_nAutoLine != 0 &&
                               m_case->GetPrintBodyType() != CPrmDam::TYPE_FACEBLOCK &&
                               full->m_Print.IsValid());
    const int liquid = Patterns() - 1;
    bool settlement = false;
    // Either side is enough: the selected point of the liquefaction pattern in state 1 must carry
    // a valid VALUE_FS value. When liquid is negative, the loop does not run.
    for (int side = 0; side < 2 && liquid >= 0; ++side) {
        const CRepPoint* min = r.m_Mesh[side].GetSelect(liquid, 1);
        settlement =
            settlement || (min != nullptr && IsValidValue(min->values[CRepPoint::VALUE_FS][liquid][1]));
    }
    m_items[I_SETTLE]->setEnabled(settlement);
    const bool results = m_items[I_RESULTS]->isChecked();
    const bool geotext = m_case->m_PrmGeotext.IsCalc();
    m_items[I_LIST]->setEnabled(results);
    m_items[I_FORCE]->setEnabled(results && geotext);
    m_items[I_SIGMA]->setEnabled(results && geotext);
    m_items[I_MEASURE]->setEnabled(m_case->m_PrmBank.IsCalc() || m_case->m_PrmSoilImprove.IsCalc() ||
                                   geotext);
    m_items[I_BENTONITE]->setEnabled(m_case->GetCurrentDam()->m_nType == CPrmDam::TYPE_SHEET);
}

// Sets m_nSliceDetail to 0, where the slice dialog sets 1. Every cell is written, locked ones
// included, which store 0.
void CPrintResultEntryDlg::StoreSelection() {
    if (m_core == nullptr) return;
    CRefPrint& print = m_core->m_Reg.m_RefPrint;
    print.m_nReportKind = GetReportKind();
    print.m_nSliceDetail = 0;
    for (int i = 0; i < ITEM_COUNT; ++i)
        print.Set(CRefPrint::FIRST_ITEM + i, m_items[i]->isChecked() ? 1 : 0);
    const int standard = Standard();
    const int liquid = Patterns() - 1;
    QTableWidget* grid = CaseGrid();
    for (int p = 0; p < liquid; ++p)
        for (int col = 1; col <= 4; ++col)
            print.Set(kBase[standard] + 4 * p + col - 1, PrintResultEntryChecked(grid->item(p, col)) ? 1 : 0);
    for (int side = 0; side < 2; ++side)
        print.Set(kBase[standard] + 4 * liquid + 2 * side + 1,
                  PrintResultEntryChecked(m_liquid->item(0, 1 + side)) ? 1 : 0);

    // The check covers every pattern, the liquefaction one included.
    m_noCase = true;
    for (int p = 0; p < Patterns(); ++p)
        if (print.IsPrintCalcCase(standard, p)) m_noCase = false;
    // This is evaluated only for kind 3. The first group counts even when disabled; I_QTY,
    // I_SETTLE and I_BENTONITE count only when enabled. I_LIST, I_FORCE and I_SIGMA are in neither
    // list, so they never make the selection non-empty on their own.
    m_noItem = true;
    if (print.m_nReportKind == 3) {
        auto on = [&](int item) { return m_items[item]->isChecked(); };
        for (int item : {I_COVER, I_DESIGN, I_MEASURE, I_SEEPAGE, I_METHOD, I_ARC, I_FS, I_RESULTS})
            if (on(item)) m_noItem = false;
        for (int item : {I_QTY, I_SETTLE, I_BENTONITE})
            if (on(item) && m_items[item]->isEnabled()) m_noItem = false;
    }
}

// Disabled boxes are checked too. setChecked does not emit clicked, so UpdateControls must be
// called here to follow the change to I_RESULTS.
void CPrintResultEntryDlg::SetAllItems(bool on) {
    for (QCheckBox* box : m_items)
        box->setChecked(on);
    UpdateControls();
}

// Mode 0 clears, mode 1 checks all, mode 2 checks the normal columns 1 and 3, and mode 3 checks
// the earthquake columns 2 and 4. Locked cells are skipped. The liquefaction row counts as
// earthquake: mode 2 leaves it alone, while modes 1 and 3 check it.
void CPrintResultEntryDlg::SetCaseCells(int mode) {
    QTableWidget* grid = CaseGrid();
    for (int r = 0; r < Patterns() - 1; ++r)
        for (int col = 1; col <= 4; ++col) {
            QTableWidgetItem* cell = grid->item(r, col);
            if (cell == nullptr || Locked(cell)) continue;
            const bool normal = col == 1 || col == 3;
            if (mode == 0)
                cell->setCheckState(Qt::Unchecked);
            else if (mode == 1 || (mode == 2 && normal) || (mode == 3 && !normal))
                cell->setCheckState(Qt::Checked);
        }
    for (int col = 1; col <= 2; ++col) {
        QTableWidgetItem* cell = m_liquid->item(0, col);
        if (cell == nullptr || Locked(cell) || mode == 2) continue;
        cell->setCheckState(mode == 0 ? Qt::Unchecked : Qt::Checked);
    }
}

// Kinds 1 and 2 are never blocked by an empty selection. Like the slice dialog, this does not
// close the dialog.
void CPrintResultEntryDlg::accept() {
    if (m_core == nullptr || m_case == nullptr) return;
    StoreSelection();
    const int kind = GetReportKind();
    if ((kind == 0 && m_noCase) || (kind == 3 && m_noItem)) {
        GetUiService().MessageBox(this, QStringLiteral("印刷する項目がありません。"),
                                  kPrintResultEntryCaption, IUiService::Icon::Warning);
        return;
    }
    RunPreviewAndSend(this, *m_core, *m_case, m_side, m_circle, m_send);
}
