/*
 * Builds the slice-table print dialog: nine check boxes tied to the print selection's slice slots,
 * three bulk buttons, and an OK row relabelled as the preview button. The constructor lays the
 * widgets out, then PrepareChecks works out the liquefaction mode and whether loads act on the
 * chosen circle. Only after that does LoadSelection copy the stored slots into the boxes, so boxes
 * disabled there stay unchecked. accept stores all nine boxes and refuses when none is on.
 * Otherwise it hands over to RunPreviewAndSend and does not close the dialog.
 */
#include "stage/print/CPrintEntryDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"

namespace {

const QString kPrintEntryCaption = QStringLiteral("クオル");

// By slot 81 + i: id, caption, caption in the liquefaction mode (null: the same).
struct Box {
    int id;
    const char* caption;
    const char* liquid;
};
const Box kBoxes[9] = {
    {3157, "集計表(常時)", nullptr},
    {3160, "集計表(地震時)", "集計表(液状化時)"},
    {3159, "上載荷重集計表(常時)", nullptr},
    {3163, "上載荷重集計表(地震時)", "上載荷重集計表(液状化時)"},
    {3164, "液状化考慮分集計表", nullptr},
    {3156, "座標一覧(常時)", nullptr},
    {3161, "座標一覧(地震時)", "座標一覧(液状化時)"},
    {3158, "詳細集計表(常時)", nullptr},
    {3162, "詳細集計表(地震時)", "詳細集計表(液状化時)"},
};
// Indices into kBoxes and m_boxes, in the same order. The _N boxes carry the 常時 captions and the
// _Q boxes the 地震時 ones.
enum { TOTAL_N, TOTAL_Q, LOAD_N, LOAD_Q, LIQUID, GRID_N, GRID_Q, INFO_N, INFO_Q };
// The groups the two "全ON" buttons switch on. LIQUID goes with the earthquake group, as it sits in
// the right-hand column of the grid.
const int kNormal[4] = {TOTAL_N, LOAD_N, GRID_N, INFO_N};
const int kQuake[5] = {TOTAL_Q, LOAD_Q, GRID_Q, INFO_Q, LIQUID};

}  // namespace

CPrintEntryDlg::CPrintEntryDlg(CManageCore* core, CCase* c, int side, int circle, PrintMessageSender send,
                               QWidget* parent)
    : QDialog(parent), m_core(core), m_case(c), m_side(side), m_circle(circle), m_send(std::move(send)) {
    setObjectName(QStringLiteral("3008"));
    setWindowTitle(QStringLiteral("印刷項目"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("スライス"), this);
    auto* grid = new QGridLayout(group);
    // Normal state on the left, earthquake on the right, the liquefaction share below.
    const int place[9][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {4, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
    for (int i = 0; i < 9; ++i) {
        m_boxes[i] = new QCheckBox(QString::fromUtf8(kBoxes[i].caption), group);
        // The numeric id becomes the object name, so the box can be looked up by it.
        m_boxes[i]->setObjectName(QString::number(kBoxes[i].id));
        grid->addWidget(m_boxes[i], place[i][0], place[i][1]);
    }
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    m_normalOn = new QPushButton(QStringLiteral("全ON (常時)"), this);
    m_normalOn->setObjectName(QStringLiteral("3237"));
    auto* quakeOn = new QPushButton(QStringLiteral("全ON (地震)"), this);
    quakeOn->setObjectName(QStringLiteral("3238"));
    auto* allOff = new QPushButton(QStringLiteral("全OFF"), this);
    allOff->setObjectName(QStringLiteral("3168"));
    connect(m_normalOn, &QPushButton::clicked, this, &CPrintEntryDlg::OnAllNormalOn);
    connect(quakeOn, &QPushButton::clicked, this, &CPrintEntryDlg::OnAllQuakeOn);
    connect(allOff, &QPushButton::clicked, this, &CPrintEntryDlg::OnAllOff);
    buttons->addWidget(m_normalOn);
    buttons->addWidget(quakeOn);
    buttons->addWidget(allOff);
    layout->addLayout(buttons);
    const OkCancelButtons okCancel = AddOkCancelRow(this, layout);
    okCancel.ok->setText(QStringLiteral("プレビュー"));
    okCancel.ok->setDefault(true);
    // PrepareChecks must run before LoadSelection, because LoadSelection reads m_liquid and
    // m_loads to decide which slots it may restore.
    PrepareChecks();
    LoadSelection();
}

void CPrintEntryDlg::PrepareChecks() {
    if (m_case != nullptr) {
        const CPrmResult& r = m_case->m_PrmResult;
        const int standard = r.m_Reference.m_nStandard;
        const int q = r.m_ShowKey.pattern;
        // The mode is on when the shown pattern equals the standard's entry: 4 for standard 0, 3
        // for standard 1, 6 for standard 2. For example, standard 1 with pattern 3 shown turns it
        // on, while pattern 2 leaves it off.
        m_liquid = q == (standard == 0 ? 4 : (standard == 1 ? 3 : (standard == 2 ? 6 : -1)));
        // The slices of the chosen circle in both states: do loads act on them?
        const int set = m_side == 1 ? CPrmResult::SET_LOWER
                                    : (m_side == 2 ? CPrmResult::SET_INTERNAL : CPrmResult::SET_UPPER);
        const CRepMesh* mesh = r.GetRepMesh(set);
        const CRepPoint* circle = nullptr;
        // m_circle is 1-based, hence GetAt(m_circle - 1). If the pattern or the row is out of
        // range, circle stays null and both m_loads entries stay false.
        if (mesh != nullptr && q >= 0 && q < CRepPoint::PATTERN_COUNT && m_circle >= 1 &&
            m_circle <= mesh->lists[q].GetSize())
            circle = mesh->lists[q].GetAt(m_circle - 1);
        if (circle != nullptr) {
            CCalcDriver driver;
            driver.SetData(&r, &circle->slipLines[q], m_side == 1 ? 1 : 0, circle->centre, 0);
            // Runs once for each of the two states (0 normal, 1 earthquake). CreateSliceList and
            // KeisanFs must run before the list is read. A missing or empty list counts as no
            // load.
            for (int s = 0; s < 2; ++s) {
                driver.CreateSliceList(q, s);
                driver.KeisanFs(q, s);
                const CSliceList* list = driver.GetSliceList(q, s);
                m_loads[s] = list != nullptr && list->GetSliceSize() > 0 && list->IsLoadExist();
            }
        }
    }
    // The load box is unchecked before it is disabled, so a check the user can no longer change
    // cannot survive in it.
    if (!m_loads[0]) m_boxes[LOAD_N]->setChecked(false);
    m_boxes[LOAD_N]->setEnabled(m_loads[0]);
    if (!m_loads[1]) m_boxes[LOAD_Q]->setChecked(false);
    m_boxes[LOAD_Q]->setEnabled(m_loads[1]);
    // In liquefaction mode the earthquake boxes take their alternate captions, and every normal
    // box and its bulk button are switched off.
    if (m_liquid) {
        for (int i = 0; i < 9; ++i)
            if (kBoxes[i].liquid != nullptr) m_boxes[i]->setText(QString::fromUtf8(kBoxes[i].liquid));
        for (int i : kNormal) {
            m_boxes[i]->setChecked(false);
            m_boxes[i]->setEnabled(false);
        }
        m_normalOn->setEnabled(false);
    } else {
        m_boxes[LIQUID]->setChecked(false);
    }
    m_boxes[LIQUID]->setEnabled(m_liquid);
}

// Without a core nothing is loaded. Disabled boxes are skipped here and keep the unchecked state
// that PrepareChecks gave them.
void CPrintEntryDlg::LoadSelection() {
    if (m_core == nullptr) return;
    const CRefPrint& p = m_core->m_Reg.m_RefPrint;
    auto slot = [&p](int i) { return p.Get(CRefPrint::FIRST_SLICE + i) != 0; };
    if (m_liquid) {
        m_boxes[LIQUID]->setChecked(slot(LIQUID));
    } else {
        m_boxes[TOTAL_N]->setChecked(slot(TOTAL_N));
        m_boxes[GRID_N]->setChecked(slot(GRID_N));
        m_boxes[INFO_N]->setChecked(slot(INFO_N));
        if (m_loads[0]) m_boxes[LOAD_N]->setChecked(slot(LOAD_N));
    }
    m_boxes[TOTAL_Q]->setChecked(slot(TOTAL_Q));
    m_boxes[GRID_Q]->setChecked(slot(GRID_Q));
    m_boxes[INFO_Q]->setChecked(slot(INFO_Q));
    if (m_loads[1]) m_boxes[LOAD_Q]->setChecked(slot(LOAD_Q));
}

// Writes all nine slots, disabled boxes included, which store 0. Setting m_nSliceDetail to 1 puts
// the selection in slice mode. m_nothing is recomputed on every call.
void CPrintEntryDlg::StoreSelection() {
    if (m_core == nullptr) return;
    CRefPrint& p = m_core->m_Reg.m_RefPrint;
    p.m_nSliceDetail = 1;
    m_nothing = true;
    for (int i = 0; i < 9; ++i) {
        const bool on = m_boxes[i]->isChecked();
        p.Set(CRefPrint::FIRST_SLICE + i, on ? 1 : 0);
        if (on) m_nothing = false;
    }
}

// Each box in the group takes its enabled state, so a box disabled by PrepareChecks stays off. For
// example, with no normal loads, LOAD_N stays unchecked.
void CPrintEntryDlg::OnAllNormalOn() {
    for (int i : kNormal)
        m_boxes[i]->setChecked(m_boxes[i]->isEnabled());
}

void CPrintEntryDlg::OnAllQuakeOn() {
    for (int i : kQuake)
        m_boxes[i]->setChecked(m_boxes[i]->isEnabled());
}

// Clears every box, disabled ones too.
void CPrintEntryDlg::OnAllOff() {
    for (QCheckBox* box : m_boxes)
        box->setChecked(false);
}

// This does nothing without a core or a case. It never calls QDialog::accept, so the dialog stays
// open after the preview.
void CPrintEntryDlg::accept() {
    if (m_core == nullptr || m_case == nullptr) return;
    StoreSelection();
    // The selection has already been stored at this point, even when the warning is shown.
    if (m_nothing) {
        GetUiService().MessageBox(this, QStringLiteral("印刷する項目がありません。"), kPrintEntryCaption,
                                  IUiService::Icon::Warning);
        return;
    }
    RunPreviewAndSend(this, *m_core, *m_case, m_side, m_circle, m_send);
}
