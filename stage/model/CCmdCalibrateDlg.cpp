/*
 * Builds and runs the modeless dialog that ties a case's drawn section to the basic body model
 * through its body type, point grids, H, T and bentonite-sheet values. Input flows one way through
 * ReadInputs, which rebuilds the section's key points, zone points, sheet values and dam model,
 * and the other way through ShowInputs, which fills the controls from the section. Every user
 * edit, drawing pick or type choice ends in ReadInputs and a UM_REDRAW message to the stage. The
 * shared m_suppress flag is raised around each write the code makes into a grid, so that the
 * Change handlers react only to the user's edits. A backup of the section taken at opening lets
 * OnOK decide whether anything changed and lets OnCancel restore it, and both end in Close, which
 * tells the stage the dialog is finished.
 */
#include "stage/model/CCmdCalibrateDlg.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/CPrmSoil.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"
#include "stage/model/CPictureFrame.h"
#include "stage/model/CRefBentonite3Dlg.h"
#include "stage/model/ModelPictures.h"

namespace {

// Shadow colours of the upstream, downstream and zone grids, indexed by the Grid enum.
const QColor kGridColours[3] = {QColor(255, 176, 128), QColor(255, 176, 208), QColor(176, 255, 128)};
const QColor kSheetHeader(176, 255, 128);
const QColor kCalibrateLocked(255, 255, 184);
constexpr int kSheetRows = 7;
// Row 6 shows the zone-face slope computed from zone points a and b and has no DAMSHEET slot, so
// its kSheetValue entry is -1 and the sheet loops of ShowInputs and ReadInputs skip it.
constexpr int kRateRow = 6;
// Sheet-grid rows 1 to 5 and 7 and the layout values they hold.
constexpr int kSheetValue[kSheetRows] = {3, 2, 4, 5, 6, -1, 7};

// With autoDefault off, the button never becomes the default button that Enter would press.
CExpButton* SmallButton(QWidget* parent, const QString& text, int id) {
    auto* b = new CExpButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

// The edit accepts values from 0 to max with the given decimals; the control id is kept as text in
// objectName, as for the other controls here.
CExpEdit* RealEdit(QWidget* parent, int id, double max, int decimals) {
    auto* e = new CExpEdit(parent);
    e->setObjectName(QString::number(id));
    e->mode = 2;
    e->minValue = 0;
    e->maxValue = max;
    e->decimals = decimals;
    e->setMaximumWidth(90);
    return e;
}

// Frame, header and every visible row are added up, so all rows show without scrolling; after rows
// are hidden or shown the height must be fitted again, as ArrangeByType does.
void FitHeight(CSpreadGrid* grid) {
    int h = 2 * grid->frameWidth() + grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid->rowCount(); ++r)
        if (!grid->isRowHidden(r)) h += grid->rowHeight(r);
    grid->setFixedHeight(h);
}

// X comes from column 1 and Y from column 2, and an empty cell reads as UNDEF_VALUE; a row outside
// 1..GetMaxRows gives a default CDPoint.
CDPoint RowPoint(CSpreadGrid* grid, int row) {
    if (row < 1 || row > grid->GetMaxRows()) return CDPoint();
    return CDPoint(GridGetDoubleOrUndefined(grid, 1, row), GridGetDoubleOrUndefined(grid, 2, row));
}

}  // namespace

// The widgets and their connections are all made before the case is loaded, because ShowInputs
// fills them and ArrangeByType shows or hides them.
CCmdCalibrateDlg::CCmdCalibrateDlg(const StageContext& context)
    : COwnAnswerDlg(context.parent),
      m_context(context),
      m_case(context.activeCase),
      m_backup(std::make_unique<CPrmSection>()) {
    setObjectName(QString::number(StageId::DLG_CALIBRATE));
    setWindowTitle(QStringLiteral("基本堤体モデルとの対応"));
    auto* layout = new QHBoxLayout(this);

    // Left: the body type with its pictures, the model picture and H / T.
    auto* left = new QVBoxLayout;
    auto* typeBox = new QGroupBox(QStringLiteral("堤体の種類"), this);
    auto* typeLayout = new QGridLayout(typeBox);
    const char* names[TYPE_COUNT] = {"均一型", "傾斜遮水ゾーン型", "中心遮水ゾーン型", "表面遮水壁型",
                                     "ベントナイトシート型"};
    // The loop index t is both the grid row and the value stored in m_Dam.m_nType.
    const int radioIds[TYPE_COUNT] = {6139, 6140, 6141, 6142, 6244};
    const int pictureIds[TYPE_COUNT] = {6144, 6145, 6146, 6147, 6245};
    for (int t = 0; t < TYPE_COUNT; ++t) {
        m_radio[t] = new QRadioButton(QString::fromUtf8(names[t]), typeBox);
        m_radio[t]->setObjectName(QString::number(radioIds[t]));
        m_pictures[t] = new CPictureFrame(typeBox);
        m_pictures[t]->setObjectName(QString::number(pictureIds[t]));
        m_pictures[t]->setFixedSize(96, 48);
        m_pictures[t]->SetPicture(DrawBodyTypePicture(t, QSize(96, 48)));
        typeLayout->addWidget(m_pictures[t], t, 0);
        typeLayout->addWidget(m_radio[t], t, 1);
        // Radio and picture both go through ChooseType; a picture click is ignored while
        // ArrangeByType keeps that picture disabled.
        connect(m_radio[t], &QRadioButton::clicked, this, [this, t] { ChooseType(t); });
        connect(m_pictures[t], &CPictureFrame::clicked, this, [this, t] {
            if (m_pictures[t]->isEnabled()) ChooseType(t);
        });
    }
    auto* help = SmallButton(typeBox, QStringLiteral("？"), 6143);
    help->setToolTip(QStringLiteral("参考： 堤体のモデルについて"));
    typeLayout->addWidget(help, TYPE_COUNT, 1, Qt::AlignRight);
    left->addWidget(typeBox);
    m_model = new QLabel(this);
    m_model->setObjectName(QStringLiteral("6119"));
    m_model->setFrameShape(QFrame::Box);
    m_model->setFixedSize(220, 110);
    left->addWidget(m_model);

    auto* hRow = new QHBoxLayout;
    hRow->addWidget(new QLabel(QStringLiteral("堤高"), this));
    hRow->addWidget(new QLabel(QStringLiteral("H ="), this));
    // H and T both accept 0 to 999.999 m with three decimals.
    m_editH = RealEdit(this, 6148, 999.999, 3);
    hRow->addWidget(m_editH);
    hRow->addWidget(new QLabel(QStringLiteral("(m)"), this));
    auto* hHelp = SmallButton(this, QStringLiteral("？"), 6299);
    hRow->addWidget(hHelp);
    hRow->addStretch();
    left->addLayout(hRow);

    // All the T controls sit in one widget, so ArrangeByType can show them together, for type 3
    // only.
    m_thickGroup = new QWidget(this);
    auto* tRow = new QHBoxLayout(m_thickGroup);
    tRow->setContentsMargins(0, 0, 0, 0);
    auto* tLabel = new QLabel(QStringLiteral("表面遮水壁 厚さ"), m_thickGroup);
    tLabel->setObjectName(QStringLiteral("6157"));
    auto* tName = new QLabel(QStringLiteral("T ="), m_thickGroup);
    tName->setObjectName(QStringLiteral("6158"));
    m_editT = RealEdit(m_thickGroup, 6161, 999.999, 3);
    auto* tUnit = new QLabel(QStringLiteral("(m)"), m_thickGroup);
    tUnit->setObjectName(QStringLiteral("6159"));
    tRow->addWidget(tLabel);
    tRow->addWidget(tName);
    tRow->addWidget(m_editT);
    tRow->addWidget(tUnit);
    tRow->addStretch();
    left->addWidget(m_thickGroup);
    left->addStretch();
    layout->addLayout(left);

    // Middle: the three point grids.
    auto* middle = new QVBoxLayout;
    const char* gridTitles[3] = {"上流側の堤体斜面", "下流側の堤体斜面", "遮水性ゾーン（上部の側面）"};
    const int labelIds[3] = {6115, 6114, 6138};
    // The grids are built in Grid enum order, so m_grids[g] and m_gridLabels[g] match GRID_UP,
    // GRID_DOWN and GRID_ZONE.
    for (int g = 0; g < 3; ++g) {
        m_gridLabels[g] = new QLabel(QString::fromUtf8(gridTitles[g]), this);
        m_gridLabels[g]->setObjectName(QString::number(labelIds[g]));
        BuildGrid(g);
        if (g == GRID_ZONE) {
            auto* row = new QHBoxLayout;
            row->addWidget(m_gridLabels[g]);
            auto* zoneHelp = SmallButton(this, QStringLiteral("？"), 6298);
            zoneHelp->setToolTip(QStringLiteral("解説 : 仮想傾斜遮水性ゾーンについて"));
            row->addWidget(zoneHelp);
            row->addStretch();
            middle->addLayout(row);
            connect(zoneHelp, &QPushButton::clicked, this, [this] { RunReference(6064); });
        } else {
            middle->addWidget(m_gridLabels[g]);
        }
        middle->addWidget(m_grids[g]);
        // ConnectPointGrid reads m_grids[g], so it must come after BuildGrid.
        ConnectPointGrid(g);
    }
    m_mouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_mouse->setObjectName(QStringLiteral("6124"));
    middle->addWidget(m_mouse);
    auto* hint = new QLabel(QStringLiteral("(+Shiftで節点選択)"), this);
    hint->setObjectName(QStringLiteral("6239"));
    middle->addWidget(hint);
    middle->addStretch();
    layout->addLayout(middle);

    // Right: the bentonite sheet.
    m_sheetGroup = new QWidget(this);
    auto* right = new QVBoxLayout(m_sheetGroup);
    right->setContentsMargins(0, 0, 0, 0);
    auto* sheetLabel = new QLabel(QStringLiteral("ベントナイトシートの配置諸元"), m_sheetGroup);
    sheetLabel->setObjectName(QStringLiteral("6312"));
    right->addWidget(sheetLabel);
    m_sheet = new CSpreadGrid(m_sheetGroup);
    m_sheet->setObjectName(QStringLiteral("6111"));
    m_sheet->SetMaxCols(1);
    m_sheet->SetMaxRows(kSheetRows);
    m_sheet->SetShadowColor(kSheetHeader);
    m_sheet->SetLockBackColor(kCalibrateLocked);
    // Selecting ALL columns and rows makes the next SetTypeFloat cover every sheet cell: three
    // decimals, from 0 to 99999.999.
    m_sheet->Col = CSpreadGrid::ALL;
    m_sheet->Row = CSpreadGrid::ALL;
    m_sheet->SetTypeFloat(3, 0, 99999.999);
    const wchar_t* sheetHeads[kSheetRows] = {L"根入れ深さ (m)",
                                             L"根入れ長さ (m)",
                                             L"根入れ勾配(1:n)",
                                             L"段切り幅 (m)",
                                             L"段切り勾配(1:n)",
                                             L"段切り面勾配(1:n)",
                                             L"最上段シート幅(m)\n(0.5m以上)"};
    for (int r = 1; r <= kSheetRows; ++r)
        GridSetText(m_sheet, CSpreadGrid::HEADER, r, sheetHeads[r - 1]);
    GridSetText(m_sheet, 1, CSpreadGrid::HEADER, L"値");
    // Now only the rate cell is selected, so it alone gets the signed range and the lock below,
    // because a slope rate can be negative.
    m_sheet->Col = 1;
    m_sheet->Row = kRateRow;
    // The slope of the zone face is shown, never read back.
    m_sheet->SetTypeFloat(3, -99999.999, 99999.999);
    // The locked cell takes the kCalibrateLocked background, and GridClearUnlocked leaves it alone
    // on Delete.
    m_sheet->SetLock(true);
    m_sheet->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_sheet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sheet->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sheet->resizeRowsToContents();
    FitHeight(m_sheet);
    m_sheet->setMinimumWidth(230);
    right->addWidget(m_sheet);
    auto* dgRow = new QHBoxLayout;
    auto* dgLabel = new QLabel(QStringLiteral("ベントナイトシートの厚さ Dg"), m_sheetGroup);
    dgLabel->setObjectName(QStringLiteral("6294"));
    // Dg is shown in millimetres, 0 to 999.9 with one decimal, while DAMSHEET keeps it in metres
    // in dVal[1].
    m_editDg = RealEdit(m_sheetGroup, 6113, 999.9, 1);
    // The longest value, "999.9", with the frame's margins: the row must not squeeze it.
    m_editDg->setMinimumWidth(m_editDg->fontMetrics().horizontalAdvance(QStringLiteral("9999.9")) + 12);
    auto* dgUnit = new QLabel(QStringLiteral("(mm)"), m_sheetGroup);
    dgUnit->setObjectName(QStringLiteral("6295"));
    auto* reference = StageButton(m_sheetGroup, QStringLiteral("参考値"), 6296);
    dgRow->addWidget(dgLabel);
    dgRow->addWidget(m_editDg);
    dgRow->addWidget(dgUnit);
    dgRow->addWidget(reference);
    right->addLayout(dgRow);
    auto* sheetLine = StageButton(m_sheetGroup, QStringLiteral("ベントナイトシート座標"), 6291);
    right->addWidget(sheetLine);
    right->addStretch();
    layout->addWidget(m_sheetGroup);

    auto* buttons = new QVBoxLayout;
    AddNonDefaultOkCancel(this, buttons);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(help, &QPushButton::clicked, this, [this] { RunReference(4001); });
    connect(hHelp, &QPushButton::clicked, this, [this] { RunReference(6075); });
    connect(reference, &QPushButton::clicked, this, [this] { OnSheetThicknessReference(); });
    connect(sheetLine, &QPushButton::clicked, this, [this] { OpenSheetEditor(); });
    // Leaving T applies every input and redraws at once; typing in H, T or Dg only marks m_dirty.
    connect(m_editT, &CExpEdit::focusLeft, this, [this] {
        ReadInputs();
        Send(StageId::UM_REDRAW);
    });
    for (CExpEdit* edit : {m_editH, m_editT, m_editDg})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(m_mouse, &QCheckBox::clicked, this, [this](bool on) {
        // Mouse input is a SystemManage setting; OnOK and OnCancel set it back to 0 when the
        // dialog closes.
        SystemManage::SetMouseInput(on ? 1 : 0);
        Send(StageId::UM_REDRAW);
    });
    connect(m_sheet, &CSpreadGrid::Change, this, [this](int, int) {
        // Writes the code makes into the sheet come with m_suppress raised, so only user edits
        // reach ReadInputs here.
        if (m_suppress) return;
        ReadInputs();
        Send(StageId::UM_REDRAW);
    });
    connect(m_sheet, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        // While a cell is being edited its editor takes the keys, so this is never an edit.
        if (*key != Qt::Key_Delete) return;
        int col = 0, row = 0, col2 = 0, row2 = 0;
        GridGetSelectBlock(m_sheet, col, row, col2, row2, false);
        // A row below 1 means a header or no selection, and nothing is cleared.
        if (row < 1) return;
        // While suppressed, the cleared cells cause no Change handling, so one ReadInputs and one
        // redraw follow instead of one per cell.
        m_suppress = true;
        GridClearUnlocked(m_sheet, col, row, col2, row2);
        m_suppress = false;
        ReadInputs();
        Send(StageId::UM_REDRAW);
    });

    // Opening: the backup first, then the controls from the case.
    if (m_case) {
        // The backup and the modify flag are taken before any control can write to the section, so
        // OnOK compares with, and OnCancel restores, the state at opening.
        m_backup->Copy(&m_case->m_PrmSection);
        m_backupModify = m_case->m_PrmSection.IsModify();
        const int type = m_case->m_PrmSection.m_Dam.m_nType;
        // A stored type outside 0..4 checks no radio, so CheckedType gives -1: the zone grid and
        // sheet group are hidden and the model picture is cleared.
        if (type >= 0 && type < TYPE_COUNT) m_radio[type]->setChecked(true);
    }
    m_mouse->setChecked(false);
    ArrangeByType();
    ShowInputs();
    UpdatePictures();
    // The drawing starts with no highlighted line and no marker.
    if (CPrmSection* s = Section()) {
        s->m_pSelectLine = nullptr;
        s->m_SelectPoints.Init();
    }
}

CCmdCalibrateDlg::~CCmdCalibrateDlg() {
    // The editor is owned here; OnSheetChanged nulls m_editor before its deleteLater, so it is not
    // deleted twice.
    delete m_editor;
}

void CCmdCalibrateDlg::ShowStage() {
    // The size is fitted to whatever ArrangeByType left visible.
    adjustSize();
    show();
    raise();
    Send(StageId::UM_REDRAW);
}

// Null when the context has no active case.
CPrmSection* CCmdCalibrateDlg::Section() const {
    return m_case ? &m_case->m_PrmSection : nullptr;
}

void CCmdCalibrateDlg::BuildGrid(int g) {
    auto* grid = new CSpreadGrid(this);
    // The zone grid has four points, a to d; each slope grid has two, its upper and lower end.
    grid->setObjectName(QString::number(g == GRID_UP ? 6107 : g == GRID_DOWN ? 6108 : 6122));
    grid->SetMaxCols(2);
    grid->SetMaxRows(g == GRID_ZONE ? 4 : 2);
    grid->SetShadowColor(kGridColours[g]);
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    // Coordinates may be negative, so every cell takes a signed range with three decimals.
    grid->SetTypeFloat(3, -99999.999, 99999.999);
    GridSetText(grid, 1, CSpreadGrid::HEADER, L"X (m)");
    GridSetText(grid, 2, CSpreadGrid::HEADER, L"Y (m)");
    if (g == GRID_ZONE) {
        const wchar_t* heads[4] = {L"点 a", L"点 b", L"点 c", L"点 d"};
        for (int r = 1; r <= 4; ++r)
            GridSetText(grid, CSpreadGrid::HEADER, r, heads[r - 1]);
    } else {
        GridSetText(grid, CSpreadGrid::HEADER, 1, L"上端");
        GridSetText(grid, CSpreadGrid::HEADER, 2, L"下端");
    }
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setMinimumWidth(200);
    // With a custom policy, the cut/copy/paste menu of ConnectPointGrid replaces the default one.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    FitHeight(grid);
    m_grids[g] = grid;
}

void CCmdCalibrateDlg::ConnectPointGrid(int g) {
    CSpreadGrid* grid = m_grids[g];
    // Each handler captures g, so one set of handlers serves all three grids.
    connect(grid, &CSpreadGrid::Click, this, [this, g](int, int row) { OnPointClick(g, row); });
    connect(grid, &CSpreadGrid::LeaveCell, this, [this, g](int col, int, int, int newRow, bool*) {
        // A move to a header row (newRow below 1) leaves the selection as it is.
        if (newRow < 1) return;
        // A zone cell highlights the zone line and marks the point of its new row; moving into the
        // row header clears the marker. The slope grids clear both.
        if (g == GRID_ZONE) {
            Section()->m_pSelectLine = &Section()->m_ZonePoints;
            if (col < 1)
                SetMarker(UNDEF_VALUE, UNDEF_VALUE);
            else
                SetMarkerRow(newRow);
        } else if (CPrmSection* s = Section()) {
            s->m_pSelectLine = nullptr;
            SetMarker(UNDEF_VALUE, UNDEF_VALUE);
        }
    });
    connect(grid, &CSpreadGrid::Change, this, [this, g](int col, int row) { OnPointChange(g, col, row); });
    connect(grid, &CSpreadGrid::KeyDown, this, [this, g](int* key, int) { OnPointKey(g, key); });
    connect(grid, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& pos) {
        if (!m_grids[g]->isVisible()) return;
        // m_current is set before the menu runs, so the chosen action, and later SetCmdPos picks,
        // work on this grid.
        m_current = g;
        QMenu menu(this);
        menu.addAction(QStringLiteral("切り取り (&X)"))->setData(1);
        menu.addAction(QStringLiteral("コピー (&C)"))->setData(2);
        menu.addAction(QStringLiteral("貼り付け (&V)"))->setData(3);
        QAction* chosen = menu.exec(m_grids[g]->viewport()->mapToGlobal(pos));
        if (chosen == nullptr) return;
        CSpreadGrid* grid = m_grids[m_current];
        // Copy changes no cell, so nothing is read back.
        if (chosen->data().toInt() == 2) {
            grid->ClipboardCopy();
            return;
        }
        // Cut or paste may change many cells; suppressed, they give one rate update, one
        // ReadInputs and one redraw.
        m_suppress = true;
        if (chosen->data().toInt() == 1)
            grid->ClipboardCut();
        else
            grid->ClipboardPaste();
        m_suppress = false;
        if (m_current == GRID_ZONE) WriteSlopeRate(grid->GetActiveRow());
        ReadInputs();
        Send(StageId::UM_REDRAW);
    });
}

void CCmdCalibrateDlg::OnPointClick(int g, int row) {
    // A click makes g the grid that later drawing picks fill.
    m_current = g;
    CPrmSection* s = Section();
    if (s == nullptr) return;
    if (g == GRID_ZONE) {
        s->m_pSelectLine = &s->m_ZonePoints;
        if (row < 1)
            SetMarker(UNDEF_VALUE, UNDEF_VALUE);
        else
            SetMarkerRow(row);
    } else {
        s->m_pSelectLine = nullptr;
        SetMarker(UNDEF_VALUE, UNDEF_VALUE);
    }
}

void CCmdCalibrateDlg::OnPointChange(int g, int, int row) {
    if (m_suppress) return;
    // The rate cell is refreshed before ReadInputs, and only afterwards does the marker move to
    // the edited row's new point.
    if (g == GRID_ZONE) {
        WriteSlopeRate(row);
        ReadInputs();
        SetMarkerRow(row);
    } else {
        ReadInputs();
    }
    Send(StageId::UM_REDRAW);
}

void CCmdCalibrateDlg::OnPointKey(int g, int* key) {
    CSpreadGrid* grid = m_grids[g];
    if (*key == Qt::Key_Delete) {
        int col = 0, row = 0, col2 = 0, row2 = 0;
        GridGetSelectBlock(grid, col, row, col2, row2, false);
        if (row < 1) return;
        m_suppress = true;
        GridClearUnlocked(grid, col, row, col2, row2);
        m_suppress = false;
        // Clearing zone cells may remove point a or b, so the rate is written again.
        if (g == GRID_ZONE) WriteSlopeRate(row);
        ReadInputs();
        Send(StageId::UM_REDRAW);
        return;
    }
    // "*" in a slope grid fills the active cell from the terrain; setting *key to 0 consumes the
    // key, so the grid does not take it as input.
    if (*key == Qt::Key_Asterisk && g != GRID_ZONE) {
        FillFromTerrain(g);
        *key = 0;
    }
}

// "*": the active cell from the ground line of the case's current terrain.
void CCmdCalibrateDlg::FillFromTerrain(int g) {
    CSpreadGrid* grid = m_grids[g];
    const int row = grid->GetActiveRow();
    const int col = grid->GetActiveCol();
    const CDanmenTikei* terrain = m_case ? m_case->GetCurrentCaseDanmen() : nullptr;
    // Nothing happens without a current terrain, on a header row, or outside the X and Y columns.
    if (terrain == nullptr || row < 1 || (col != 1 && col != 2)) return;
    const CDPoly& ground = terrain->m_groundLine;
    double v = UNDEF_VALUE;
    // X is found from the row's Y: the smallest ground X at that height for the upstream grid and
    // the largest for the downstream one. Y is found from X as the highest ground at that X. A
    // missing input or result leaves the cell unchanged.
    if (col == 1) {
        const double y = GridGetDoubleOrUndefined(grid, 2, row);
        if (IsValidValue(y)) v = g == GRID_UP ? ground.GetXmin(y) : ground.GetXmax(y);
    } else {
        const double x = GridGetDoubleOrUndefined(grid, 1, row);
        if (IsValidValue(x)) v = ground.GetYmax(x);
    }
    if (!IsValidValue(v)) return;
    m_suppress = true;
    GridSetDouble(grid, col, row, 3, L"", v);
    m_suppress = false;
    ReadInputs();
    Send(StageId::UM_REDRAW);
}

// The rate always comes from zone rows 1 and 2 (points a and b), whatever row changed; a
// changedRow below 1 blanks it. While suppressed, the write does not trigger the sheet's Change
// handler.
void CCmdCalibrateDlg::WriteSlopeRate(int changedRow) {
    m_suppress = true;
    const double rate = changedRow < 1
                            ? UNDEF_VALUE
                            : CalcSlopeRate(RowPoint(m_grids[GRID_ZONE], 1), RowPoint(m_grids[GRID_ZONE], 2));
    GridSetDouble(m_sheet, 1, kRateRow, 3, L"", rate);
    m_suppress = false;
}

// Example: a=(0,10), b=(20,0) gives dy=-10 and dx=20, so the rate is -2; a=(0,5), b=(8,5) gives
// dy=0, below 1e-10, so the result is undefined.
double CCmdCalibrateDlg::CalcSlopeRate(const CDPoint& p1, const CDPoint& p2) {
    if (!IsValidValue(p1.x) || !IsValidValue(p1.y) || !IsValidValue(p2.x) || !IsValidValue(p2.y))
        return UNDEF_VALUE;
    const double dy = p2.y - p1.y;
    if (std::fabs(dy) < 1e-10) return UNDEF_VALUE;
    return (p2.x - p1.x) / dy;
}

void CCmdCalibrateDlg::ShowInputs() {
    CPrmSection* s = Section();
    if (s == nullptr) return;
    // Each grid is filled while suppressed, so no Change handler reads back a half-filled grid.
    m_suppress = true;
    const CDPoly& keys = s->m_KeyPoints;
    auto point = [](const CDPoly& poly, int i) { return i < poly.GetSize() ? poly.GetPoint(i) : CDPoint(); };
    // Key points 0 and 1 go to upstream rows 1 and 2, points 2 and 3 to downstream rows 1 and 2
    // (row i%2+1); a missing point shows as a default CDPoint.
    for (int i = 0; i < 4; ++i) {
        CSpreadGrid* grid = m_grids[i < 2 ? GRID_UP : GRID_DOWN];
        const CDPoint p = point(keys, i);
        GridSetDouble(grid, 1, i % 2 + 1, 3, L"", p.x);
        GridSetDouble(grid, 2, i % 2 + 1, 3, L"", p.y);
    }
    for (int r = 1; r <= m_grids[GRID_ZONE]->GetMaxRows(); ++r) {
        const CDPoint p = point(s->m_ZonePoints, r - 1);
        GridSetDouble(m_grids[GRID_ZONE], 1, r, 3, L"", p.x);
        GridSetDouble(m_grids[GRID_ZONE], 2, r, 3, L"", p.y);
    }
    const DAMSHEET& sheet = s->m_Dam.m_Sheet;
    for (int r = 1; r <= kSheetRows; ++r)
        if (kSheetValue[r - 1] >= 0) GridSetDouble(m_sheet, 1, r, 3, L"", sheet.dVal[kSheetValue[r - 1]]);
    // Row 6, skipped above, is filled from zone points a and b; with fewer than two zone points it
    // stays undefined.
    GridSetDouble(m_sheet, 1, kRateRow, 3, L"",
                  s->m_ZonePoints.GetSize() >= 2
                      ? CalcSlopeRate(point(s->m_ZonePoints, 0), point(s->m_ZonePoints, 1))
                      : UNDEF_VALUE);
    m_editH->SetDouble(s->m_Dam.m_Body.Hc);
    m_editT->SetDouble(s->m_Dam.m_dT);
    // Metres to millimetres: 0.006 is shown as 6.0.
    const double dg = sheet.dVal[1];
    m_editDg->SetDouble(IsValidValue(dg) ? dg * 1000.0 : UNDEF_VALUE);
    m_suppress = false;
}

void CCmdCalibrateDlg::ReadInputs() {
    CPrmSection* s = Section();
    if (s == nullptr) return;
    // Every read counts as a change, so OnOK samples m_dirty before its own ReadInputs.
    m_dirty = true;
    // Four key points are always stored, in the order upstream upper, upstream lower, downstream
    // upper, downstream lower, even when undefined.
    s->m_KeyPoints.Init();
    for (int g : {GRID_UP, GRID_DOWN})
        for (int r = 1; r <= 2; ++r) {
            const CDPoint p = RowPoint(m_grids[g], r);
            s->m_KeyPoints.AddNew(p.x, p.y, 0);
        }
    // A highlighted zone line must not point into points that are replaced.
    s->m_ZonePoints.Init();
    // All four zone rows are read, including the rows hidden for the sheet type.
    for (int r = 1; r <= m_grids[GRID_ZONE]->GetMaxRows(); ++r) {
        const CDPoint p = RowPoint(m_grids[GRID_ZONE], r);
        s->m_ZonePoints.AddNew(p.x, p.y, 0);
    }
    DAMSHEET& sheet = s->m_Dam.m_Sheet;
    for (int r = 1; r <= kSheetRows; ++r)
        if (kSheetValue[r - 1] >= 0) sheet.dVal[kSheetValue[r - 1]] = GridGetDoubleOrUndefined(m_sheet, 1, r);
    const double dg = m_editDg->GetDouble();
    // Millimetres to metres: 6.0 becomes 0.006; an empty edit stays undefined.
    sheet.dVal[1] = IsValidValue(dg) ? dg / 1000.0 : UNDEF_VALUE;
    s->m_Dam.m_nType = CheckedType();
    const double T = m_editT->GetDouble();
    const double H = m_editH->GetDouble();
    s->m_Dam.m_dT = T;
    s->m_Dam.m_Body.Hc = H;
    // The model is rebuilt last, after type, sheet values, H and T are stored in the section.
    s->CreateDamModel(H, T);
    // An open sheet editor shows the line these inputs make.
    if (m_editor) m_editor->OnSectionChanged();
}

// Gives the first checked radio, or -1 when none is checked.
int CCmdCalibrateDlg::CheckedType() const {
    for (int t = 0; t < TYPE_COUNT; ++t)
        if (m_radio[t]->isChecked()) return t;
    return -1;
}

int CCmdCalibrateDlg::ZoneRows() const {
    // The sheet type uses only points a and b, so SetCmdPos stops the active row at 2.
    return CheckedType() == CPrmDam::TYPE_SHEET ? 2 : 4;
}

void CCmdCalibrateDlg::ArrangeByType() {
    const int t = CheckedType();
    // Types 1, 2 and 4 have a zone; type 4 gives it a different title and only two rows.
    const bool zone = t == 1 || t == 2 || t == 4;
    m_grids[GRID_ZONE]->setVisible(zone);
    m_gridLabels[GRID_ZONE]->setVisible(zone);
    m_gridLabels[GRID_ZONE]->setText(t == 4 ? QStringLiteral("仮想傾斜遮水性ゾーン")
                                            : QStringLiteral("遮水性ゾーン（上部の側面）"));
    for (int r = 3; r <= 4; ++r) {
        // Setting Row selects the row that SetRowHidden acts on, the same select-then-act pattern
        // as Col/Row with SetTypeFloat.
        m_grids[GRID_ZONE]->Row = r;
        m_grids[GRID_ZONE]->SetRowHidden(t == 4);
    }
    // The height follows the rows just hidden or shown.
    FitHeight(m_grids[GRID_ZONE]);
    m_sheetGroup->setVisible(t == 4);
    m_grids[GRID_DOWN]->setVisible(t != 3);
    m_gridLabels[GRID_DOWN]->setVisible(t != 3);
    m_thickGroup->setVisible(t == 3);
    const bool standard0 = m_case && m_case->m_PrmReference.m_nStandard == 0;
    // Disabling does not uncheck the radio: a type 4 already stored stays checked, and only
    // choosing it anew is blocked.
    m_radio[4]->setEnabled(standard0);
    m_pictures[4]->setEnabled(standard0);
}

void CCmdCalibrateDlg::ChooseType(int type) {
    // A disabled type is refused, so a picture click cannot choose what its radio forbids.
    if (type < 0 || type >= TYPE_COUNT || !m_radio[type]->isEnabled()) return;
    m_radio[type]->setChecked(true);
    // The section takes the new type and rebuilt model first, and then the layout and pictures
    // follow it.
    ReadInputs();
    ArrangeByType();
    UpdatePictures();
    Send(StageId::UM_REDRAW);
}

void CCmdCalibrateDlg::UpdatePictures() {
    const int t = CheckedType();
    for (int i = 0; i < TYPE_COUNT; ++i)
        m_pictures[i]->SetSelected(i == t);
    // The larger model picture is drawn at the label's own size.
    if (t >= 0)
        m_model->setPixmap(QPixmap::fromImage(DrawBodyTypePicture(t, m_model->size())));
    else
        m_model->clear();
}

void CCmdCalibrateDlg::SetMarker(double x, double y) {
    if (CPrmSection* s = Section()) {
        // m_SelectPoints holds at most one point, the marker; undefined coordinates leave it
        // empty.
        s->m_SelectPoints.Init();
        if (IsValidValue(x) && IsValidValue(y)) s->m_SelectPoints.AddNew(x, y, 0);
    }
    Send(StageId::UM_REDRAW);
}

void CCmdCalibrateDlg::SetMarkerRow(int row) {
    const CDPoint p = RowPoint(m_grids[GRID_ZONE], row);
    SetMarker(p.x, p.y);
}

// A pick in the drawing goes into the active row of the current grid, or into the sheet editor
// while it is open.
void CCmdCalibrateDlg::SetCmdPos(double x, double y, unsigned shift, unsigned) {
    if (m_closed || m_case == nullptr) return;
    CSpreadGrid* grid = m_grids[m_current];
    const int row = grid->GetActiveRow();
    if (shift) {
        // With Shift, the pick snaps to the section's nearest point when one is found; then both
        // coordinates are rounded.
        const CDPoint near = m_case->m_PrmSection.GetNearPointSimple(CDPoint(x, y));
        if (near.IsValid()) {
            x = near.x;
            y = near.y;
        }
    }
    x = CPointGridPage::RoundPick(x);
    y = CPointGridPage::RoundPick(y);
    if (m_editor) {
        m_editor->SetClickPoint(x, y);
        return;
    }
    // A header row or no active row takes no pick.
    if (row < 1) return;
    const int rows = m_current == GRID_ZONE ? ZoneRows() : grid->GetMaxRows();
    m_suppress = true;
    GridSetDouble(grid, 1, row, 3, L"", x);
    GridSetDouble(grid, 2, row, 3, L"", y);
    // The active row moves on after each pick, capped at the last usable row: row 2 of a
    // sheet-type zone grid stays at 2, and row 3 of a four-point grid moves to 4.
    grid->SetActiveCell(1, std::min(row + 1, rows));
    m_suppress = false;
    if (m_current == GRID_ZONE) {
        SetMarkerRow(std::min(row + 1, rows));
        // Only the sheet type shows the rate, so only then is it refreshed.
        if (CheckedType() == CPrmDam::TYPE_SHEET) WriteSlopeRate(1);
    }
    ReadInputs();
    Send(StageId::UM_REDRAW);
}

void CCmdCalibrateDlg::RunReference(int id, int argument) {
    // Without a stage, nothing opens; the copied context makes this dialog the parent and carries
    // the argument.
    if (m_context.stage == nullptr) return;
    StageContext context = m_context;
    context.parent = this;
    context.argument = argument;
    if (std::unique_ptr<IStageDialog> dlg = m_context.stage->GetDialogTable().Create(id, context))
        dlg->RunModal();
}

void CCmdCalibrateDlg::OnSheetThicknessReference() {
    // Works only for the sheet type; any nonzero result of the modal dialog counts as the answer.
    if (CheckedType() != CPrmDam::TYPE_SHEET || m_context.stage == nullptr) return;
    StageContext context = m_context;
    context.parent = this;
    std::unique_ptr<IStageDialog> dlg = m_context.stage->GetDialogTable().Create(6065, context);
    // "代入" writes the reference thickness of 6.0 mm.
    if (dlg && dlg->RunModal() != 0) m_editDg->SetDouble(6.0);
}

void CCmdCalibrateDlg::OpenSheetEditor() {
    if (CheckedType() != CPrmDam::TYPE_SHEET) return;
    if (m_editor == nullptr) {
        // The editor is created once; later calls show the same one again.
        m_editor = new CRefBentonite3Dlg(this, m_context);
        m_editor->SetManageCore(m_case);
    }
    m_editor->show();
    m_editor->raise();
    Send(StageId::UM_REDRAW);
}

void CCmdCalibrateDlg::OnSheetChanged() {
    if (m_editor == nullptr) return;
    CRefBentonite3Dlg* editor = m_editor;
    editor->hide();
    // A changed line marks the section modified and sets m_sheetEdited, which OnOK counts as a
    // change and OnCancel keeps.
    if (editor->m_bChanged && m_case) {
        m_case->m_PrmSection.SetModify();
        m_sheetEdited = true;
    }
    // The editor reports from inside its own handler: delete it later.
    m_editor = nullptr;
    editor->deleteLater();
    // Mouse input returns to the checkbox's state.
    SystemManage::SetMouseInput(m_mouse->isChecked() ? 1 : 0);
    Send(StageId::UM_REDRAW);
}

void CCmdCalibrateDlg::Warn(const QString& text) {
    GetUiService().MessageBox(this, text, QStringLiteral("ベントナイトシート座標"),
                              IUiService::Icon::Warning);
}

void CCmdCalibrateDlg::OnTypeThreeAccepted() {
    GetUiService().MessageBox(
        this,
        QStringLiteral("表面遮水壁型が選択されました。\n\n"
                       "この場合浸潤線は自動生成を行いませんので、\n手動設定をお願いいたします。"),
        QStringLiteral("堤体の選択"), IUiService::Icon::Information);
    CPrmCalc& calc = m_case->m_PrmCalc;
    // Each pattern of the three sets that has an automatic seepage line is switched to manual and
    // its line emptied; missing or already manual patterns are skipped, and the calc is marked
    // modified once at the end.
    for (int set = 0; set < 3; ++set)
        for (int p = 0; p < CPrmCalc::GetPatternCount(set); ++p) {
            CALCPATTERN* pattern = calc.GetPattern(set, p);
            if (pattern == nullptr || pattern->m_nAutoLine == 0) continue;
            pattern->m_nAutoLine = 0;
            if (CDPolyString* line = calc.GetSoakLine(set, p)) line->Init();
        }
    calc.SetModify();
}

void CCmdCalibrateDlg::OnOK() {
    if (m_closed || m_case == nullptr) return;
    // The sheet editor must be closed before the dialog can close.
    if (m_editor) {
        Warn(QStringLiteral("先に座標編集画面を閉じてください。"));
        return;
    }
    // Nothing typed, picked or chosen, or nothing different: as Cancel. The sheet editor's
    // accepted edit counts as a change.
    const bool touched = m_dirty || m_sheetEdited;
    // The read also brings the section up to date before IsSame compares it with the backup.
    ReadInputs();
    CPrmSection& s = m_case->m_PrmSection;
    if (!touched || (s.IsSame(m_backup.get()) && !m_sheetEdited)) {
        OnCancel();
        return;
    }
    // The notice and the pattern change for type 3 happen only on an accepted change.
    if (s.m_Dam.m_nType == CPrmDam::TYPE_FACEBLOCK) OnTypeThreeAccepted();
    s.SetModify();
    // The sheet's thicknesses set kvc, which the seepage lines are built with: it follows them
    // as the permeability stage would derive it.
    CPrmSoil& soil = m_case->m_PrmSoil;
    // kvc is derived only from a valid Kg, using the values in dVal[5] and dVal[1], and the soil
    // is marked modified only when the value actually differs.
    if (s.m_Dam.m_nType == CPrmDam::TYPE_SHEET && IsValidValue(soil.m_dKg)) {
        const double kvc =
            CPrmSoil::GetSheetZoneK(soil.m_dKg, s.m_Dam.m_Sheet.dVal[5], s.m_Dam.m_Sheet.dVal[1]);
        if (kvc != soil.m_dKgEq) {
            soil.m_dKgEq = kvc;
            soil.SetModify();
        }
    }
    // Parameters are recalculated from the accepted section before the close message goes out with
    // 1.
    m_case->RecalcParameters(StageReason::UM_CMD_GENERAL_CALIBRATE_OPEN);
    SystemManage::SetMouseInput(0);
    Close(1);
}

void CCmdCalibrateDlg::OnCancel() {
    // After Close, further calls do nothing.
    if (m_closed) return;
    if (m_editor) {
        Warn(QStringLiteral("先に座標編集画面を閉じてください。"));
        return;
    }
    if (m_case) {
        // The section as it was, except a sheet line the editor's OK confirmed: that edit was
        // applied when it was confirmed and is kept with its mode, the model rebuilt around it.
        CPrmSection& s = m_case->m_PrmSection;
        if (m_sheetEdited) {
            CDPoly line;
            // The confirmed line and its nAuto mode are copied out first, because restoring the
            // backup overwrites them.
            line.Copy(&s.m_SheetLine, true);
            const int mode = s.m_Dam.m_Sheet.nAuto;
            s.Copy(m_backup.get());
            s.m_SheetLine.Copy(&line, true);
            s.m_Dam.m_Sheet.nAuto = mode;
            s.CreateDamModel(s.m_Dam.m_Body.Hc, s.m_Dam.m_dT);
            s.SetModify();
        } else {
            s.Copy(m_backup.get());
            // Without a sheet edit even the modify flag returns to its opening value, so the
            // section is as it was before the dialog opened.
            s.m_bModify = m_backupModify;
        }
        s.m_pSelectLine = nullptr;
        s.m_SelectPoints.Init();
        m_case->RecalcParameters(StageReason::UM_CMD_GENERAL_CALIBRATE_OPEN);
    }
    SystemManage::SetMouseInput(0);
    Close(0);
}

void CCmdCalibrateDlg::Close(int accepted) {
    // Setting m_closed first makes any OK, Cancel or pick that arrives later do nothing.
    m_closed = true;
    Send(StageId::CMD_GENERAL_CALIBRATE_CLOSE, static_cast<uintptr_t>(accepted));
}

void CCmdCalibrateDlg::Send(int message, uintptr_t wParam) const {
    // Without a stage, messages are dropped.
    if (m_context.stage) m_context.stage->SendMessage(message, wParam, 0);
}

void CCmdCalibrateDlg::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed, so the dialog closes only through OK or Cancel, which commit or restore
    // the section.
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        const bool inGrid = qobject_cast<CSpreadGrid*>(focus) != nullptr;
        // Enter in an edit or a button moves the focus on; in a grid, on the widget named "1", or
        // with no focus, it goes to QDialog.
        if (focus != nullptr && !inGrid && focus->objectName() != QStringLiteral("1")) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
