/*
 * Edits the simple model's dam body dimensions in nine one-column grids, all driven by the static
 * table Grids(). In that table each row binds a heading, a decimal kind, an editability rule and
 * an accessor into CPrmDam. A control signal runs Read, which copies input cells, step combos and
 * check boxes into the case's m_PrmDam. Build then makes a new section, copies it into the case,
 * shows any error and refreshes derived cells, and Fill or ApplyColours redraw the grids.
 * m_filling stays true until InitDialog finishes and while Fill writes controls, so the handlers
 * ignore the signals those writes raise. A separate sample dam, built from fixed sample
 * parameters, is drawn into the picture with the focused dimension highlighted.
 */
#include "stage/model/CCmdDamBodyDlg.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CReg.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/commands/CShowPolygonDlg.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/ModelPictures.h"

namespace {

// Cell colours: the first is the grid shadow, the second is for Derived cells, and the third is
// for Off cells and is also the lock colour.
const QColor kDamBodyShadow(219, 255, 255);
const QColor kDamBodyDerived(255, 255, 184);
const QColor kDamBodyOff(207, 207, 207);
const QString kDamBodyCaption = QStringLiteral("堤体形状");
// This is the picture label's fixed size, so it is also the image size RenderSample receives
// through UpdatePicture.
const QSize kPictureSize(520, 210);

using DamBodyField = double* (*)(CPrmDam&);

}  // namespace

// Because field returns an address inside whichever CPrmDam it is given, one table serves filling
// the grids, reading them back and showing derived values.
struct CCmdDamBodyDlg::Row {
    // When a cell can be edited (here, not in the anonymous namespace: a class of a header may not
    // hold a type of it in a unity batch).
    enum class Rule {
        Input,         // always editable
        Derived,       // always derived
        TwoStepsUp,    // editable with two upstream steps
        TwoStepsDown,  // editable with two downstream steps
        DerivedDown,   // derived with two downstream steps, off with one
        LayerUp,       // editable while the upstream surface layer is on
        LayerDown,
        LayerUpDerived,  // derived while the layer is on, off otherwise
        LayerDownDerived,
        CrestTM1,  // derived unless neither surface layer is on
        Block,     // editable while the block facing is on
    };
    const wchar_t* heading;
    bool slope;  // 1:N with 2 decimals; lengths with 3
    Rule rule;
    DamBodyField field;
};

namespace {

using Rule = CCmdDamBodyDlg::Row::Rule;

// This makes a capture-less lambda that converts to DamBodyField. For example,
// QUOR_FIELD(m_Body.HF) gives a function returning &d.m_Body.HF.
#define QUOR_FIELD(expr) [](CPrmDam& d) -> double* { return &d.expr; }

// id becomes the grid's object name, heading becomes the group title, and rows become grid rows
// 1..n in order.
struct GridDef {
    int id;
    const char* heading;
    std::vector<CCmdDamBodyDlg::Row> rows;
};

}  // namespace

static const std::vector<GridDef>& Grids() {
    using CellRow = CCmdDamBodyDlg::Row;
    // The entries must stay in the order of the Grid enum, because BuildControls and ForEachCell
    // index this vector by enum value; index 3, for example, is the block group. The static is
    // built on the first call.
    static const std::vector<GridDef> grids = {
        {4158,
         "上流法面（前法）",
         {CellRow{L"高さ  HF(m)", false, Rule::Derived, QUOR_FIELD(m_Body.HF)},
          CellRow{L"法勾配  1:N1", true, Rule::Input, QUOR_FIELD(m_Body.N1)},
          CellRow{L"法高 (上)  HF2(m)", false, Rule::TwoStepsUp, QUOR_FIELD(m_Body.HF2)},
          CellRow{L"法高 (下)  HF1(m)", false, Rule::Input, QUOR_FIELD(m_Body.HF1)},
          CellRow{L"小段幅  WF(m)", false, Rule::TwoStepsUp, QUOR_FIELD(m_Body.WF)}}},
        {4162,
         "堤体（ランダム）",
         {CellRow{L"堤頂幅  B(m)", false, Rule::Input, QUOR_FIELD(m_Body.B)},
          CellRow{L"堤底幅  Bb(m)", false, Rule::Derived, QUOR_FIELD(m_Body.Bb)},
          CellRow{L"中央部 天端幅  TM1(m)", false, Rule::CrestTM1, QUOR_FIELD(m_Body.TM1)},
          CellRow{L"中央部 底幅  TM2(m)", false, Rule::Derived, QUOR_FIELD(m_Body.TM2)}}},
        {4159,
         "下流法面（後法）",
         {CellRow{L"高さ  HB(m)", false, Rule::Derived, QUOR_FIELD(m_Body.HB)},
          CellRow{L"法勾配  1:N2", true, Rule::Input, QUOR_FIELD(m_Body.N2)},
          CellRow{L"法高 (上)  HB2(m)", false, Rule::TwoStepsDown, QUOR_FIELD(m_Body.HB2)},
          CellRow{L"法高 (下)  HB1(m)", false, Rule::DerivedDown, QUOR_FIELD(m_Body.HB1)},
          CellRow{L"小段幅  WB(m)", false, Rule::TwoStepsDown, QUOR_FIELD(m_Body.WB)}}},
        {4160,
         "積ブロック",
         {CellRow{L"勾配 前面  1:N5", true, Rule::Block, QUOR_FIELD(m_Block.N5)},
          CellRow{L"勾配 背面  1:N6", true, Rule::Block, QUOR_FIELD(m_Block.N6)},
          CellRow{L"天端幅 前面  Bk1(m)", false, Rule::Block, QUOR_FIELD(m_Block.Bk1)},
          CellRow{L"天端幅 背面  Bk2(m)", false, Rule::Block, QUOR_FIELD(m_Block.Bk2)},
          CellRow{L"ブロック高  Hk(m)", false, Rule::Block, QUOR_FIELD(m_Block.Hk)}}},
        {4161,
         "遮水性ゾーン",
         {CellRow{L"堤頂からの距離  HD", false, Rule::Input, QUOR_FIELD(m_Zone.HD)},
          CellRow{L"前法からの距離  BD", false, Rule::Input, QUOR_FIELD(m_Zone.BD)},
          CellRow{L"勾配 前面  1:N7", true, Rule::Input, QUOR_FIELD(m_Zone.N7)},
          CellRow{L"勾配 背面  1:N8", true, Rule::Input, QUOR_FIELD(m_Zone.N8)},
          CellRow{L"天端幅  Bd1", false, Rule::Input, QUOR_FIELD(m_Zone.Bd1)},
          CellRow{L"底幅  Bd2", false, Rule::Derived, QUOR_FIELD(m_Zone.Bd2)},
          CellRow{L"高さ  Hd1", false, Rule::Derived, QUOR_FIELD(m_Zone.Hd1)},
          CellRow{L"床堀り 前面  1:N9", true, Rule::Input, QUOR_FIELD(m_Zone.N9)},
          CellRow{L"床堀り 背面  1:N10", true, Rule::Input, QUOR_FIELD(m_Zone.N10)},
          CellRow{L"床堀り 上幅  Bd3", false, Rule::Derived, QUOR_FIELD(m_Zone.Bd3)},
          CellRow{L"床堀り 下幅  Bd4", false, Rule::Input, QUOR_FIELD(m_Zone.Bd4)},
          CellRow{L"床堀り 深さ  Hd2", false, Rule::Input, QUOR_FIELD(m_Zone.Hd2)}}},
        {4103,
         "上流側の表層",
         {CellRow{L"表層 勾配  1:N3", true, Rule::LayerUp, QUOR_FIELD(m_Layer.N3)},
          CellRow{L"天端幅  TF1(m)", false, Rule::LayerUp, QUOR_FIELD(m_Layer.TF1)},
          CellRow{L"底幅  TF2(m)", false, Rule::LayerUpDerived, QUOR_FIELD(m_Layer.TF2)}}},
        {4105,
         "下流側の表層",
         {CellRow{L"勾配  1:N4", true, Rule::LayerDown, QUOR_FIELD(m_Layer.N4)},
          CellRow{L"天端幅  TB1(m)", false, Rule::LayerDown, QUOR_FIELD(m_Layer.TB1)},
          CellRow{L"底幅  TB2(m)", false, Rule::LayerDownDerived, QUOR_FIELD(m_Layer.TB2)}}},
        {4104, "表面遮水壁", {CellRow{L"厚さ  T(m)", false, Rule::Input, QUOR_FIELD(m_dT)}}},
        {4106, "", {CellRow{L"堤高  H(m)", false, Rule::Derived, QUOR_FIELD(m_Body.Hc)}}},
    };
    return grids;
}

namespace {

// Derived rows are never read back from a grid. TwoStepsUp, TwoStepsDown, LayerUp, LayerDown and
// Block rows are not derived, so they are read even while Off.
bool IsDerivedRule(Rule r) {
    return r == Rule::Derived || r == Rule::DerivedDown || r == Rule::LayerUpDerived ||
           r == Rule::LayerDownDerived || r == Rule::CrestTM1;
}

}  // namespace

CCmdDamBodyDlg::CCmdDamBodyDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : CLiveEditStageDlg(core, target, stage, parent) {
    BuildControls();
    InitDialog();
}

CCmdDamBodyDlg::CCmdDamBodyDlg(const StageContext& context)
    : CCmdDamBodyDlg(context.core, context.activeCase, context.stage, context.parent) {}

void CCmdDamBodyDlg::BuildControls() {
    setObjectName(QStringLiteral("4022"));
    setWindowTitle(kDamBodyCaption);
    const auto& defs = Grids();
    for (int g = 0; g < GRID_COUNT; ++g) {
        const GridDef& def = defs[static_cast<size_t>(g)];
        m_groups[g] = new QGroupBox(QString::fromUtf8(def.heading), this);
        auto* box = new QVBoxLayout(m_groups[g]);
        box->setContentsMargins(6, 4, 6, 6);
        CSpreadGrid* grid = new CSpreadGrid(m_groups[g]);
        m_grids[g] = grid;
        grid->setObjectName(QString::number(def.id));
        grid->SetMaxCols(1);
        // Each grid has one value column and one row per table entry.
        grid->SetMaxRows(static_cast<int>(def.rows.size()));
        grid->SetShadowColor(kDamBodyShadow);
        grid->SetLockBackColor(kDamBodyOff);
        GridSetText(grid, 1, CSpreadGrid::HEADER, L"値");
        for (size_t r = 0; r < def.rows.size(); ++r) {
            const Row& row = def.rows[r];
            GridSetText(grid, CSpreadGrid::HEADER, static_cast<int>(r) + 1, row.heading);
            grid->Col = 1;
            grid->Row = static_cast<int>(r) + 1;
            // Slope rows take 2 decimals up to 999999.99, and length rows take 3 decimals up to
            // 999999.999.
            if (row.slope)
                grid->SetTypeFloat(2, 0.0, 999999.99);
            else
                grid->SetTypeFloat(3, 0.0, 999999.999);
        }
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->verticalHeader()->setFixedWidth(170);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setMinimumWidth(290);
        GridFitHeight(grid);
        box->addWidget(grid);
        // The height grid holds only the derived Hc. It gets no change, click or key-up handlers,
        // but it still takes the Delete handler below.
        if (g != HEIGHT) {
            connect(grid, &CSpreadGrid::Change, this, [this](int, int) { OnCellChanged(); });
            connect(grid, &CSpreadGrid::Click, this, [this](int, int) { UpdatePicture(); });
            // Moving between cells with these keys refreshes the picture, so the highlight follows
            // the active row.
            connect(grid, &CSpreadGrid::KeyUp, this, [this](int* key, int) {
                if (*key == Qt::Key_Tab || *key == Qt::Key_Return || *key == Qt::Key_Enter ||
                    *key == Qt::Key_Up || *key == Qt::Key_Down)
                    UpdatePicture();
            });
        }
        // Delete outside edit mode is consumed by setting the key to 0, and is handled as a clear
        // of the selected unlocked cells.
        connect(grid, &CSpreadGrid::KeyDown, this, [this, grid](int* key, int) {
            if (*key != Qt::Key_Delete || grid->IsEditMode()) return;
            *key = 0;
            OnDeleteKey(grid);
        });
    }
    m_groups[HEIGHT]->setTitle(QString());

    // Index 0 means one step and index 1 means two; Read stores index + 1 as the stage count.
    auto makeSteps = [this](const char* id) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromUtf8(id));
        combo->addItem(QStringLiteral("1段法面"));
        combo->addItem(QStringLiteral("2段法面"));
        return combo;
    };
    m_upSteps = makeSteps("4135");
    m_downSteps = makeSteps("4136");
    // These signals also fire from Fill's setCurrentIndex. The m_filling guard and the equality
    // check in OnStepsChanged keep that from causing a rebuild.
    connect(m_upSteps, &QComboBox::currentIndexChanged, this, [this](int) { OnStepsChanged(true); });
    connect(m_downSteps, &QComboBox::currentIndexChanged, this, [this](int) { OnStepsChanged(false); });
    // Inserting at position 0 puts the combo above the group's grid; the check boxes below are
    // placed the same way.
    qobject_cast<QVBoxLayout*>(m_groups[UP_SLOPE]->layout())->insertWidget(0, m_upSteps, 0, Qt::AlignLeft);
    qobject_cast<QVBoxLayout*>(m_groups[DOWN_SLOPE]->layout())
        ->insertWidget(0, m_downSteps, 0, Qt::AlignLeft);

    auto addCheck = [this](Grid g, const char* id, const char* text) {
        auto* check = new QCheckBox(QString::fromUtf8(text), m_groups[g]);
        check->setObjectName(QString::fromUtf8(id));
        qobject_cast<QVBoxLayout*>(m_groups[g]->layout())->insertWidget(0, check);
        return check;
    };
    m_upLayer = addCheck(UP_LAYER, "4138", "考慮する");
    m_downLayer = addCheck(DOWN_LAYER, "4137", "考慮する");
    m_block = addCheck(BLOCK, "4134", "設置する");
    connect(m_upLayer, &QCheckBox::clicked, this, [this] { OnLayerClicked(true); });
    connect(m_downLayer, &QCheckBox::clicked, this, [this] { OnLayerClicked(false); });
    connect(m_block, &QCheckBox::clicked, this, [this] { OnBlockClicked(); });

    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    for (Grid g : {UP_SLOPE, CREST, DOWN_SLOPE, HEIGHT})
        left->addWidget(m_groups[g]);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    for (Grid g : {UP_LAYER, DOWN_LAYER, WALL, ZONE, BLOCK})
        middle->addWidget(m_groups[g]);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("4173"));
    m_picture->setFixedSize(kPictureSize);
    m_picture->setFrameShape(QFrame::Box);
    right->addWidget(m_picture);
    m_message = new CExpStatic(QString(), this);
    m_message->setObjectName(QStringLiteral("4139"));
    m_message->textColour = QColor(255, 64, 64);
    m_message->setWordWrap(true);
    right->addWidget(m_message);
    right->addStretch();
    auto* bottom = new QHBoxLayout;
    m_polygon = new QPushButton(QStringLiteral("地層座標を表示"), this);
    m_polygon->setObjectName(QStringLiteral("4253"));
    m_polygon->setAutoDefault(false);
    connect(m_polygon, &QPushButton::clicked, this, &CCmdDamBodyDlg::OnShowPolygons);
    bottom->addWidget(m_polygon);
    bottom->addStretch();
    // The OK button is kept because HighlightGroup shows no highlight while OK has focus.
    m_ok = AddOkCancel(this, bottom).ok;
    right->addLayout(bottom);
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    top->addLayout(columns);
}

// Row numbers passed to visit are 1-based to match grid rows, and the grids are visited in enum
// order.
void CCmdDamBodyDlg::ForEachCell(const std::function<void(Grid, int, const Row&)>& visit) const {
    const auto& defs = Grids();
    for (int g = 0; g < GRID_COUNT; ++g) {
        const auto& rows = defs[static_cast<size_t>(g)].rows;
        for (size_t r = 0; r < rows.size(); ++r)
            visit(static_cast<Grid>(g), static_cast<int>(r) + 1, rows[r]);
    }
}

void CCmdDamBodyDlg::InitDialog() {
    if (m_case == nullptr) return;
    CCase& c = *m_case;
    // The backup is taken before anything writes to the case, so Cancel can restore the state at
    // opening.
    m_backup.Take(c);
    // The baseline build runs on a copy, so the case's own dam parameters are not passed to it.
    // Its result seeds m_lastResult, which Build compares against.
    CPrmDam second;
    second.Copy(&c.m_PrmDam);
    m_lastResult = second.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);

    const int type = c.m_PrmDam.m_nType;
    // Zoned types show the zone group. The face-block type shows the wall group and hides both
    // surface-layer groups.
    const bool zoned = type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER;
    const bool wall = type == CPrmDam::TYPE_FACEBLOCK;
    m_groups[UP_LAYER]->setVisible(!wall);
    m_groups[DOWN_LAYER]->setVisible(!wall);
    m_groups[ZONE]->setVisible(zoned);
    m_groups[WALL]->setVisible(wall);
    // The first focus goes to row 2 of the upstream slope grid, the N1 slope.
    GridSetActiveCell(m_grids[UP_SLOPE], 1, 2);
    m_message->hide();
    Fill();
    BuildSample();
    // m_filling starts true from its initializer and is cleared only here, so no handler reacts
    // while the controls are first being filled.
    m_filling = false;
    Redraw();
    UpdatePicture();
}

// The row is 1-based. The state is taken from the current controls rather than the dam, so colours
// can follow a control change before Read runs.
CCmdDamBodyDlg::CellState CCmdDamBodyDlg::StateOf(Grid g, int row) const {
    const Row& def = Grids()[static_cast<size_t>(g)].rows[static_cast<size_t>(row - 1)];
    const bool upTwo = m_upSteps->currentIndex() == 1;
    const bool downTwo = m_downSteps->currentIndex() == 1;
    const bool upLayer = m_upLayer->isChecked();
    const bool downLayer = m_downLayer->isChecked();
    switch (def.rule) {
        case Rule::Input:
            return CellState::Input;
        case Rule::Derived:
            return CellState::Derived;
        case Rule::TwoStepsUp:
            return upTwo ? CellState::Input : CellState::Off;
        case Rule::TwoStepsDown:
            return downTwo ? CellState::Input : CellState::Off;
        case Rule::DerivedDown:
            return downTwo ? CellState::Derived : CellState::Off;
        case Rule::LayerUp:
            return upLayer ? CellState::Input : CellState::Off;
        case Rule::LayerDown:
            return downLayer ? CellState::Input : CellState::Off;
        case Rule::LayerUpDerived:
            return upLayer ? CellState::Derived : CellState::Off;
        case Rule::LayerDownDerived:
            return downLayer ? CellState::Derived : CellState::Off;
        case Rule::CrestTM1:
            return upLayer || downLayer ? CellState::Derived : CellState::Off;
        case Rule::Block:
            return m_block->isChecked() ? CellState::Input : CellState::Off;
    }
    // This return is reached only if the rule matches no case above.
    return CellState::Input;
}

void CCmdDamBodyDlg::ApplyColours() {
    ForEachCell([this](Grid g, int row, const Row&) {
        const CellState s = StateOf(g, row);
        CSpreadGrid* grid = m_grids[g];
        grid->Col = 1;
        grid->Row = row;
        // Every cell that is not Input is locked; Derived cells show yellow and Off cells show
        // grey.
        grid->SetLock(s != CellState::Input);
        grid->SetBackColor(s == CellState::Input     ? QColor(Qt::white)
                           : s == CellState::Derived ? kDamBodyDerived
                                                     : kDamBodyOff);
    });
}

void CCmdDamBodyDlg::Fill() {
    // The previous flag is restored rather than cleared, so a Fill called while m_filling is
    // already true leaves it true.
    const bool filling = m_filling;
    m_filling = true;
    CPrmDam& d = m_case->m_PrmDam;
    ForEachCell([this, &d](Grid g, int row, const Row& def) {
        GridSetDouble(m_grids[g], 1, row, def.slope ? 2 : 3, L"", *def.field(d));
    });
    // Stage counts are clamped into the two combo indexes. For example, nUpStage 0 gives index 0
    // and 3 gives index 1.
    m_upSteps->setCurrentIndex(std::clamp(d.m_Body.nUpStage - 1, 0, 1));
    m_downSteps->setCurrentIndex(std::clamp(d.m_Body.nDownStage - 1, 0, 1));
    m_upLayer->setChecked(d.m_Layer.bUp != 0);
    m_downLayer->setChecked(d.m_Layer.bDown != 0);
    m_block->setChecked(d.m_Block.bOn != 0);
    ApplyColours();
    m_filling = filling;
}

void CCmdDamBodyDlg::ShowDerived() {
    CPrmDam& d = m_case->m_PrmDam;
    ForEachCell([this, &d](Grid g, int row, const Row& def) {
        // TM1 follows at the next full filling.
        if (!IsDerivedRule(def.rule) || def.rule == Rule::CrestTM1) return;
        GridSetDouble(m_grids[g], 1, row, def.slope ? 2 : 3, L"", *def.field(d));
    });
}

void CCmdDamBodyDlg::Read() {
    CPrmDam& d = m_case->m_PrmDam;
    ForEachCell([this, &d](Grid g, int row, const Row& def) {
        // Input and Off cells are written back, so a value in an Off cell is kept in the dam.
        if (IsDerivedRule(def.rule)) return;
        *def.field(d) = GridGetDoubleOrUndefined(m_grids[g], 1, row);
    });
    d.m_Body.nUpStage = m_upSteps->currentIndex() + 1;
    d.m_Body.nDownStage = m_downSteps->currentIndex() + 1;
    d.m_Layer.bUp = m_upLayer->isChecked() ? 1 : 0;
    d.m_Layer.bDown = m_downLayer->isChecked() ? 1 : 0;
    d.m_Block.bOn = m_block->isChecked() ? 1 : 0;
}

void CCmdDamBodyDlg::Build(bool due) {
    CCase& c = *m_case;
    ++m_sectionBuilds;
    CDanmenTikei section;
    // The message shown is the one this build leaves.
    c.m_PrmDam.SetError(L"");
    // The build goes into a local section, so the case's m_Danmen is replaced only once the build
    // has returned.
    const int result = c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &section);
    m_message->hide();
    // With due false (delete, steps, layer, block), any old message is hidden and no new one is
    // shown.
    const bool show = due && !c.m_PrmDam.GetError().empty();
    if (show) {
        m_message->setText(QString::fromStdWString(c.m_PrmDam.GetError()));
        m_message->show();
    }
    const int previous = m_lastResult;
    m_lastResult = result;
    c.m_Danmen.Copy(&section);
    // A full Fill happens only on a due build whose result is lower than the last one. For
    // example, previous 2 and now 1 refills, while 1 to 2 does not.
    if (due && result < previous) Fill();
    Redraw();
    ShowDerived();
    // Parameters are recalculated after the new section has been copied into the case.
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
}

// The sample takes its step counts and block flag from the controls, but its layer flags and type
// from the case. That is why OnLayerClicked calls Read before BuildSample.
void CCmdDamBodyDlg::BuildSample() {
    ++m_sampleBuilds;
    const CCase& c = *m_case;
    const int type = c.m_PrmDam.m_nType;
    m_sampleDam.Init();
    m_sampleDam.m_Body.nUpStage = m_upSteps->currentIndex() + 1;
    m_sampleDam.m_Body.nDownStage = m_downSteps->currentIndex() + 1;
    m_sampleDam.m_Block.bOn = m_block->isChecked() ? 1 : 0;
    m_sampleSection.Init();
    m_sampleDam.CreateSample(type, c.m_PrmDam.m_Layer.bUp, c.m_PrmDam.m_Layer.bDown, &m_sampleSection);
    m_sampleCalc.Init();
    // The sample water level is 9.7 for the zoned types and 10.8 otherwise, and it is written to
    // the first entry of all three patterns.
    const double level = type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER ? 9.7 : 10.8;
    m_sampleCalc.m_Pattern0[0].m_dWaterLevel = level;
    m_sampleCalc.m_Pattern1[0].m_dWaterLevel = level;
    m_sampleCalc.m_Pattern2[0].m_dWaterLevel = level;
    m_sampleCalc.m_dSoakPitch = 0.5;
    CPrmReference reference;
    reference.Copy(&c.m_PrmReference);
    // The last argument is 0.006 for the slope type and 0.002 for every other type.
    m_sampleCalc.CreateSoak(&reference, &m_sampleDam, &m_sampleSection, 1e-4,
                            type == CPrmDam::TYPE_SLOPE ? 0.006 : 0.002);
    if (CDPolyString* line = m_sampleCalc.GetSoakLine(c.m_PrmReference.m_nStandard, 0))
        if (line->GetSize() > 0) line->GetAt(0)->x = 3.5;
    // A default CPrmSoil assigns the sample section's soil colours.
    CPrmSoil colours;
    colours.SetSoilColor(&m_sampleSection);
}

// Returns -1 when nothing has focus or OK has focus. The loop stops before HEIGHT, so the height
// grid is never highlighted, and a grid in edit mode gives no highlight.
int CCmdDamBodyDlg::HighlightGroup() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == m_ok) return -1;
    for (int g = 0; g < HEIGHT; ++g) {
        const CSpreadGrid* grid = m_grids[g];
        if ((focus == grid || grid->isAncestorOf(focus)) && !grid->IsEditMode()) return g;
    }
    return -1;
}

int CCmdDamBodyDlg::HighlightRow() const {
    const int g = HighlightGroup();
    // This is the 1-based active row of the highlighted grid.
    return g < 0 ? -1 : m_grids[g]->GetActiveRow();
}

QImage CCmdDamBodyDlg::RenderSample(QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // An empty size or a missing case gives a blank white image.
    if (size.isEmpty() || m_case == nullptr) return image;
    // The dimension names in a size that suits the small picture.
    CReg reg = m_core != nullptr ? m_core->m_Reg : CReg();
    reg.m_RefDraw.m_nFontSize = 12;
    reg.m_RefDraw.m_dTextAway = 1.8;
    CQtDrawDevice dc(&image);
    CViewInfo view;
    PrepareSampleView(view, dc, size, 0.02, 0.0, 0.0, 40.0, 16.0);
    auto* section = const_cast<CDanmenTikei*>(&m_sampleSection);
    section->Draw(&view, &reg, 0, 0);
    CPrmDam labels;
    labels.Copy(&m_sampleDam);
    labels.m_nLabelMode = 0;
    labels.Draw(&view, &reg, section);
    CPrmReference reference;
    reference.Copy(&m_case->m_PrmReference);
    m_sampleCalc.Draw(&view, &reg, &reference, &m_sampleDam, section, false);
    const int group = HighlightGroup();
    if (group >= 0) labels.DrawSampleHighlight(&view, &reg, section, group, HighlightRow());
    view.m_pDC = nullptr;
    return image;
}

void CCmdDamBodyDlg::UpdatePicture() {
    if (m_picture == nullptr) return;
    m_picture->setPixmap(QPixmap::fromImage(RenderSample(m_picture->size())));
}

// Fill runs after the build to refresh every cell, including TM1, which ShowDerived skips.
void CCmdDamBodyDlg::OnCellChanged() {
    if (m_filling || m_case == nullptr) return;
    Read();
    Build(true);
    Fill();
}

void CCmdDamBodyDlg::OnDeleteKey(CSpreadGrid* grid) {
    if (m_filling || m_case == nullptr) return;
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(grid, col, row, col2, row2, false);
    // With no selected block there is nothing to clear.
    if (row < 1 || col < 1) return;
    // Only unlocked cells are cleared. The build that follows shows no message and runs no Fill.
    GridClearUnlocked(grid, col, row, col2, row2);
    Read();
    Build(false);
}

void CCmdDamBodyDlg::OnStepsChanged(bool upstream) {
    if (m_filling || m_case == nullptr) return;
    const DAMBODY& b = m_case->m_PrmDam.m_Body;
    const int steps = (upstream ? m_upSteps : m_downSteps)->currentIndex() + 1;
    // Nothing happens when the combo already matches the stored stage count, as after Fill sets
    // it.
    if (steps == (upstream ? b.nUpStage : b.nDownStage)) return;
    // Colours are applied before Read because StateOf reads the combos directly.
    ApplyColours();
    Read();
    Build(false);
    BuildSample();
    UpdatePicture();
}

void CCmdDamBodyDlg::OnLayerClicked(bool upstream) {
    if (m_filling || m_case == nullptr) return;
    // Upstream layer clicks are ignored for the face-block type, whose layer groups are hidden.
    if (upstream && m_case->m_PrmDam.m_nType == CPrmDam::TYPE_FACEBLOCK) return;
    Read();
    ApplyColours();
    Build(false);
    BuildSample();
    if ((upstream ? m_upLayer : m_downLayer)->isChecked())
        GridSetActiveCell(m_grids[upstream ? UP_LAYER : DOWN_LAYER], 1, 2);
    UpdatePicture();
}

void CCmdDamBodyDlg::OnBlockClicked() {
    if (m_filling || m_case == nullptr) return;
    ApplyColours();
    Read();
    Build(false);
    BuildSample();
    UpdatePicture();
}

void CCmdDamBodyDlg::OnShowPolygons() {
    if (m_case == nullptr) return;
    const CDanmenTikei* section = m_case->GetCurrentCaseDanmen();
    // A missing section, or one with no blocks, shows a warning instead of the polygon dialog.
    if (section == nullptr || section->m_blocks.GetSize() == 0) {
        GetUiService().MessageBox(this, QStringLiteral("地層が作成されていません"), kDamBodyCaption,
                                  IUiService::Icon::Warning);
        return;
    }
    CShowPolygonDlg dlg(this);
    dlg.terrain = section;
    dlg.exec();
}

CCmdDamBodyDlg::Commit CCmdDamBodyDlg::CommitEdits() {
    Read();
    CCase& c = *m_case;
    // When nothing differs from the backup dam, the case is not marked modified and no
    // recalculation runs.
    if (c.m_PrmDam.IsSame(&m_backup.Dam())) return Commit::Unchanged;
    c.m_PrmDam.SetModify();
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
    return Commit::Done;
}
