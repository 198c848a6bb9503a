/*
 * Runs the modeless stage dialog for placing geotextile sheets on slope ranges of the active case,
 * editing that case's geotextile parameters in place and keeping a copy taken at construction so
 * Cancel, or an OK with nothing changed, can put it back. The upper grid edits one row per range
 * (its two end points, line kind, reference end and layout settings); each edit rebuilds that
 * range's slope line and asks the stage to redraw. The lower grid shows the flat list m_sheets
 * gathered from every range, and edits there go back through the range array's rebuild calls,
 * after which the list is gathered and written out again. Mouse picks reach SetCmdPos, and
 * EndStage clears the selection state and reports the result to the stage.
 */
#include "stage/results/CCmdGeotextHaitiDlg.h"

#include <cmath>
#include <cwchar>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CSpBlock.h"
#include "core/model/SystemManage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/UiService.h"
#include "stage/results/CCmdGeotextAreaChoiceDlg.h"
#include "stage/results/CCmdGeotextMassLengthDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CGroupHeader.h"

namespace {
// Shown as a warning by ActiveSheetRow when the sheet list is empty.
const QString kNoSheets =
    QStringLiteral("この操作は、あらかじめジオテキスタイルが配置されている必要があります。");
// Asked as an OK/Cancel question in OnOK when SheetsInOneStratum fails; Cancel keeps the dialog
// open.
const QString kAcrossStrata =
    QStringLiteral("ジオテキスタイルが複数層に及ぶ配置になっていますが、\nこのまま計算を続けますか？");
// Hint shown while sheet mouse input is on; kHintRanges is shown in every other state.
const QString kHintSheets = QStringLiteral("(※)マウス入力時 配置座標 … 配置範囲内のX座標で更新");
const QString kHintRanges = QStringLiteral("(※)マウス入力時 配置のり面 … [+Shift]節点選択 [+Ctrl]線上選択");
// Heights at or below this are left blank in the height column rather than shown as 0.000.
constexpr double kMinHeight = 0.0001;

// The window rectangle the last stage closed with, for the next one in this run.
QRect& SavedRect() {
    // A corner at -1 marks that no stage has closed yet in this run, so callers test left() != -1
    // before restoring it.
    static QRect rect(QPoint(-1, -1), QPoint(-1, -1));
    return rect;
}

// Zero-based area to a one-based label with the number padded to two places, so area 0 gives the
// label followed by " 1".
std::wstring RangeName(int area) {
    wchar_t text[16];
    std::swprintf(text, 16, L"範囲%2d", area + 1);
    return text;
}

// Auto-default is turned off so Enter doesn't press these buttons; keyPressEvent decides what
// Enter does.
QPushButton* GeotextHaitiButton(QWidget* parent, const QString& text, int id) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

// The object name is the id as text, which is how Build finds the two copy buttons again with
// findChild.
CExpButton* CopyButton(QWidget* parent, int id) {
    auto* b = new CExpButton(QStringLiteral("CP"), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setToolTip(QStringLiteral("クリップボードにコピー"));
    b->setFixedWidth(40);
    return b;
}

// Col and Row select the cell range the next SetType call applies to, so they must be set first;
// ALL makes it the whole column.
void SetFloatColumn(CSpreadGrid* grid, int col, int decimals, double minValue, double maxValue) {
    grid->Col = col;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeFloat(decimals, minValue, maxValue);
}

void SetStaticColumn(CSpreadGrid* grid, int col) {
    grid->Col = col;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeStatic();
    grid->SetLock(true);
}

// Blank or unreadable cells come back as the undefined value, which callers test with
// IsValidValue.
double Cell(CSpreadGrid* grid, int col, int row) {
    return GridGetDoubleOrUndefined(grid, col, row);
}

// Half up to 0.001 m; exactly 0 and the undefined value stay as they are.
double RoundPick(double v) {
    // Example: 1.2345 gives 12345 + 5 = 12350, divided by 10 is 1235, floored and scaled to 1.235;
    // for -1.2345 it gives -12340 / 10 = -1234, so -1.234, since ties go toward positive.
    if (!IsValidValue(v) || v == 0.0) return v;
    return std::floor((v * 10000.0 + 5.0) / 10.0) * 0.001;
}

// The segment crosses a block outline away from its ends.
bool CrossesBoundary(const CSpBlockArray& blocks, const CDPoint& a, const CDPoint& b) {
    // A two-point poly is built so the block array's crossing search can be run against a single
    // segment.
    CDPoly segment;
    segment.AddNew(a, 0);
    segment.AddNew(b, 0);
    CDPoly crossings;
    blocks.GetCrossPointAry(&segment, crossings);
    for (int k = 0; k < crossings.GetSize(); ++k) {
        const CDPoint p = crossings.GetPoint(k);
        // Crossings within 0.001 of either end are where the segment starts or stops on an outline
        // and are not counted.
        if (GetDistance(a, p) > 0.001 && GetDistance(b, p) > 0.001) return true;
    }
    return false;
}
}  // namespace

// The backup is taken before any grid is filled, so it holds the parameters exactly as they were
// when the stage opened.
CCmdGeotextHaitiDlg::CCmdGeotextHaitiDlg(const StageContext& context)
    : COwnAnswerDlg(context.parent), m_context(context), m_case(context.activeCase) {
    setObjectName(QString::number(StageId::DLG_GEOTEXT_HAITI));
    setWindowTitle(QStringLiteral("ジオテキスタイル配置"));
    if (m_case != nullptr) m_backup.Copy(&m_case->m_PrmGeotext);
    Build();
    FillRanges();
    FillSheets();
    CPrmGeotext* g = Geotext();
    // The cut step field is filled here and not in Build, because Build has no parameters to read.
    if (g != nullptr) m_cutStep->SetDouble(g->m_dCutStep);
    // A rectangle saved by an earlier stage in this run reopens the dialog at the same place and
    // size.
    if (SavedRect().left() != -1) setGeometry(SavedRect());
    if (g != nullptr) {
        g->m_bShowAreaDetail = true;
        g->m_nSelectArea = 0;
        const int row = m_sheetGrid->GetActiveRow();
        // Selects whatever sheet row FillSheets left active; with no sheets nothing is selected.
        g->m_pSelectGeotext = row >= 1 && row <= m_sheets.GetSize() ? m_sheets.GetAt(row - 1) : nullptr;
    }
    // A case without any range starts with picking the range ends.
    bool empty = true;
    // Only the four end point columns are checked; a grid with zero rows counts as empty.
    for (int r = 1; r <= m_ranges->GetMaxRows() && empty; ++r)
        for (int c = 1; c <= 4 && empty; ++c)
            empty = GridGetText(m_ranges, c, r).empty();
    // Turns range mouse input on for an empty case and off otherwise, which also sets the hint and
    // the global mouse input flag.
    OnMouseInput(false, empty);
    Redraw();
}

CCmdGeotextHaitiDlg::~CCmdGeotextHaitiDlg() = default;

CPrmGeotext* CCmdGeotextHaitiDlg::Geotext() const {
    return m_case != nullptr ? &m_case->m_PrmGeotext : nullptr;
}

// Builds both grids, their tool rows and the OK/Cancel row, then connects every control; the
// object names are numbers given as text.
void CCmdGeotextHaitiDlg::Build() {
    auto* layout = new QVBoxLayout(this);

    // The slope ranges.
    auto* rangeTools = new QHBoxLayout;
    m_rangeMouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_rangeMouse->setObjectName(QStringLiteral("6124"));
    rangeTools->addWidget(m_rangeMouse);
    rangeTools->addStretch(1);
    auto* rangeDelete = GeotextHaitiButton(this, QStringLiteral("削除"), 6277);
    rangeTools->addWidget(rangeDelete);
    rangeTools->addWidget(CopyButton(this, 6273));
    layout->addLayout(rangeTools);

    // Range grid columns are 1: top X, 2: top Y, 3: bottom X, 4: bottom Y, 5: height, 6: line
    // kind, 7: reference end, 8: count, 9: first offset, 10: standard pitch.
    m_ranges = new CSpreadGrid(this);
    m_ranges->setObjectName(QStringLiteral("6267"));
    auto* rangeHeader = new CGroupHeader(m_ranges);
    m_ranges->setHorizontalHeader(rangeHeader);
    m_ranges->SetMaxCols(RANGE_COLUMNS);
    m_ranges->SetShadowColor(ResultColour(0xFFFFDB));
    m_ranges->SetLockBackColor(ResultColour(0xB8FFFF));
    const wchar_t* rangeHeaders[RANGE_COLUMNS] = {
        L"上端点\nX (m)",    L"上端点\nY (m)",    L"下端点\nX (m)", L"下端点\nY (m)",
        L"のり高\n(m)",      L"地表線\n設定",     L"基準点\n設定",  L"ジオテキ\n段数\n(段)",
        L"1段目\n離れ\n(m)", L"標準\n縦間隔\n(m)"};
    for (int c = 1; c <= RANGE_COLUMNS; ++c)
        GridSetText(m_ranges, c, CSpreadGrid::HEADER, rangeHeaders[c - 1]);
    rangeHeader->SetGroups({{0, 6, QStringLiteral("配置のり面")}, {6, 4, QStringLiteral("配置条件")}});
    for (int c = 1; c <= 4; ++c)
        SetFloatColumn(m_ranges, c, 3, -99999.999, 99999.999);
    // Height is computed by WriteHeight, and columns 6 and 7 are covered by combo boxes from
    // FillRanges, so all three are locked against typing.
    SetStaticColumn(m_ranges, 5);
    SetStaticColumn(m_ranges, 6);
    SetStaticColumn(m_ranges, 7);
    m_ranges->Col = 8;
    m_ranges->Row = CSpreadGrid::ALL;
    // Count column; a blank cell is read back as -1 by ReadRangeGrid.
    m_ranges->SetTypeInteger(0, 999);
    SetFloatColumn(m_ranges, 9, 2, 0.0, 9999.99);
    SetFloatColumn(m_ranges, 10, 2, 0.0, 9999.99);
    m_ranges->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Every column in view at once, about eight ranges high.
    const int rangeWidths[RANGE_COLUMNS] = {72, 72, 72, 72, 64, 76, 64, 64, 60, 60};
    int rangeTotal = 0;
    for (int c = 0; c < RANGE_COLUMNS; ++c) {
        m_ranges->setColumnWidth(c, rangeWidths[c]);
        rangeTotal += rangeWidths[c];
    }
    m_ranges->verticalHeader()->setMinimumWidth(
        m_ranges->fontMetrics().horizontalAdvance(QStringLiteral("範囲20")) + 12);
    m_ranges->setMinimumWidth(rangeTotal + m_ranges->verticalHeader()->minimumWidth() +
                              2 * m_ranges->frameWidth() + 24);
    m_ranges->setMinimumHeight(m_ranges->horizontalHeader()->sizeHint().height() +
                               8 * m_ranges->verticalHeader()->defaultSectionSize() +
                               2 * m_ranges->frameWidth());
    layout->addWidget(m_ranges);

    auto* generateRow = new QHBoxLayout;
    auto* generate = GeotextHaitiButton(this, QStringLiteral("ジオテキスタイル配置 ↓"), 6276);
    generateRow->addWidget(generate);
    generateRow->addStretch(1);
    layout->addLayout(generateRow);

    // The sheets.
    auto* sheetTools = new QHBoxLayout;
    m_sheetMouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_sheetMouse->setObjectName(QStringLiteral("6271"));
    sheetTools->addWidget(m_sheetMouse);
    sheetTools->addStretch(1);
    auto* add = GeotextHaitiButton(this, QStringLiteral("追加"), 6123);
    auto* sheetDelete = GeotextHaitiButton(this, QStringLiteral("削除"), 6241);
    auto* mass = GeotextHaitiButton(this, QStringLiteral("一括入力"), 6269);
    auto* cut = GeotextHaitiButton(this, QStringLiteral("自動カット"), 6270);
    cut->setToolTip(QStringLiteral("※ 地層からはみ出た部分をカットします"));
    sheetTools->addWidget(add);
    sheetTools->addWidget(sheetDelete);
    sheetTools->addWidget(mass);
    sheetTools->addWidget(cut);
    sheetTools->addWidget(new QLabel(QStringLiteral("カット単位"), this));
    m_cutStep = new CExpEdit(this);
    m_cutStep->setObjectName(QStringLiteral("6275"));
    // Two decimals between 0 and 999.99, seven characters at most; a zero or invalid entry is
    // undone in OnCutStepLeft.
    m_cutStep->mode = 2;
    m_cutStep->decimals = 2;
    m_cutStep->minValue = 0.0;
    m_cutStep->maxValue = 999.99;
    m_cutStep->textLimit = 7;
    m_cutStep->setAlignment(Qt::AlignRight);
    m_cutStep->setFixedWidth(m_cutStep->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 12);
    sheetTools->addWidget(m_cutStep);
    sheetTools->addWidget(new QLabel(QStringLiteral("(m)"), this));
    layout->addLayout(sheetTools);
    layout->addWidget(new QLabel(QStringLiteral("※ 地層からはみ出た部分をカットします"), this));

    // Sheet grid columns are 1: use check, 2: range, 3: reference end, 4: distance, 5: spacing, 6:
    // X, 7: Y, 8: laid length.
    m_sheetGrid = new CSpreadGrid(this);
    m_sheetGrid->setObjectName(QStringLiteral("6268"));
    auto* sheetHeader = new CGroupHeader(m_sheetGrid);
    m_sheetGrid->setHorizontalHeader(sheetHeader);
    m_sheetGrid->SetMaxCols(SHEET_COLUMNS);
    m_sheetGrid->SetShadowColor(ResultColour(0xFFFFDB));
    m_sheetGrid->SetLockBackColor(ResultColour(0xB8FFFF));
    const wchar_t* sheetHeaders[SHEET_COLUMNS] = {L"使\n用",    L"のり面\n範囲", L"基準点\n設定",
                                                  L"離れ\n(m)", L"縦間隔\n(m)",  L"X (m)",
                                                  L"Y (m)",     L"敷設長\n(m)"};
    for (int c = 1; c <= SHEET_COLUMNS; ++c)
        GridSetText(m_sheetGrid, c, CSpreadGrid::HEADER, sheetHeaders[c - 1]);
    sheetHeader->SetGroups(
        {{1, 4, QStringLiteral("ジオテキスタイル配置設定")}, {5, 2, QStringLiteral("配置座標")}});
    SetCornerCaption(m_sheetGrid, QStringLiteral("No"));
    m_sheetGrid->Col = 1;
    m_sheetGrid->Row = CSpreadGrid::ALL;
    m_sheetGrid->SetTypeCheck();
    // The range and reference end are set through the range grid, so they are read-only here.
    SetStaticColumn(m_sheetGrid, 2);
    SetStaticColumn(m_sheetGrid, 3);
    SetFloatColumn(m_sheetGrid, 4, 2, -9999.99, 9999.99);
    SetFloatColumn(m_sheetGrid, 5, 2, -9999.99, 9999.99);
    SetFloatColumn(m_sheetGrid, 6, 3, -99999.999, 99999.999);
    SetFloatColumn(m_sheetGrid, 7, 3, -99999.999, 99999.999);
    SetFloatColumn(m_sheetGrid, 8, 2, 0.0, 9999.99);
    m_sheetGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int sheetWidths[SHEET_COLUMNS] = {40, 68, 60, 64, 64, 76, 76, 68};
    for (int c = 0; c < SHEET_COLUMNS; ++c)
        m_sheetGrid->setColumnWidth(c, sheetWidths[c]);
    m_sheetGrid->setMinimumHeight(m_sheetGrid->horizontalHeader()->sizeHint().height() +
                                  6 * m_sheetGrid->verticalHeader()->defaultSectionSize());
    // Stretch 1 gives extra height to this grid, the only one allowed to grow once ShowStage fixes
    // the width.
    layout->addWidget(m_sheetGrid, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CopyButton(this, 6274));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("6272"));
    bottom->addWidget(m_hint, 1);
    auto* ok = GeotextHaitiButton(this, QStringLiteral("OK"), 1);
    auto* cancel = GeotextHaitiButton(this, QStringLiteral("キャンセル"), 2);
    // The OK button's object name "1" is what keyPressEvent compares against to let Enter through.
    cancel->setProperty("controlId", 2);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);

    connect(generate, &QPushButton::clicked, this, [this] { OnGenerate(); });
    connect(rangeDelete, &QPushButton::clicked, this, [this] { OnRangeDelete(); });
    connect(add, &QPushButton::clicked, this, [this] { OnSheetAdd(); });
    connect(sheetDelete, &QPushButton::clicked, this, [this] { OnSheetDelete(); });
    connect(mass, &QPushButton::clicked, this, [this] { OnMassLength(); });
    connect(cut, &QPushButton::clicked, this, [this] { OnAutoCut(); });
    connect(m_cutStep, &CExpEdit::focusLeft, this, [this] { OnCutStepLeft(); });
    // Found by name because CopyButton returns a pointer that was not kept.
    connect(findChild<QPushButton*>(QStringLiteral("6273")), &QPushButton::clicked, this,
            [this] { CopyToClipboard(RangeCopyText()); });
    connect(findChild<QPushButton*>(QStringLiteral("6274")), &QPushButton::clicked, this,
            [this] { CopyToClipboard(SheetCopyText()); });
    // clicked, not toggled, so the setChecked calls inside OnMouseInput don't come back here.
    connect(m_rangeMouse, &QCheckBox::clicked, this, [this](bool on) { OnMouseInput(false, on); });
    connect(m_sheetMouse, &QCheckBox::clicked, this, [this](bool on) { OnMouseInput(true, on); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    connect(m_ranges, &CSpreadGrid::Change, this, [this](int col, int row) { OnRangeChange(col, row); });
    connect(m_ranges, &CSpreadGrid::Click, this, [this](int, int row) { OnRangeRow(row); });
    // Moving to another row updates the selected range just as a click does.
    connect(m_ranges, &CSpreadGrid::LeaveCell, this,
            [this](int, int, int, int newRow, bool*) { OnRangeRow(newRow); });
    connect(m_ranges, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        // Delete only clears cells when no cell is being edited; the key is zeroed so the grid
        // doesn't also act on it.
        if (*key == Qt::Key_Delete && !m_ranges->IsEditMode()) {
            OnRangeDeleteKey();
            *key = 0;
        } else if (*key == Qt::Key_V && (QApplication::keyboardModifiers() & Qt::ControlModifier)) {
            // On Ctrl+V the selection state is taken again from the active rows; the pasted values
            // themselves reach the data through the grid's Change events.
            UpdateSelection();
        }
    });
    // Typed values go through OnSheetChange, while the check column reports through ButtonClicked
    // and OnSheetButton.
    connect(m_sheetGrid, &CSpreadGrid::Change, this, [this](int col, int row) { OnSheetChange(col, row); });
    connect(m_sheetGrid, &CSpreadGrid::ButtonClicked, this,
            [this](int col, int row, int) { OnSheetButton(col, row); });
    connect(m_sheetGrid, &CSpreadGrid::Click, this, [this](int, int row) { OnSheetRow(row); });
    connect(m_sheetGrid, &CSpreadGrid::LeaveCell, this,
            [this](int, int, int, int newRow, bool*) { OnSheetRow(newRow); });
    connect(m_sheetGrid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key == Qt::Key_Delete && !m_sheetGrid->IsEditMode()) {
            OnSheetDeleteKey();
            *key = 0;
        } else if (*key == Qt::Key_V && (QApplication::keyboardModifiers() & Qt::ControlModifier)) {
            UpdateSelection();
        }
    });
}

void CCmdGeotextHaitiDlg::ShowStage() {
    // The layout's natural size is computed first, then replaced by the saved rectangle when there
    // is one.
    adjustSize();
    if (SavedRect().left() != -1) setGeometry(SavedRect());
    // The width stays; the height may grow.
    setMinimumSize(width(), height());
    // The width is locked by equal minimum and maximum, and 9999 leaves the height effectively
    // free.
    setMaximumSize(width(), 9999);
    show();
    raise();
}

QComboBox* CCmdGeotextHaitiDlg::RangeChoice(int col, int row) const {
    // Only columns 6 (line kind, slot 0) and 7 (reference end, slot 1) have combos; any other
    // column or a row out of range gives null.
    if (row < 1 || row > static_cast<int>(m_choices.size()) || (col != 6 && col != 7)) return nullptr;
    return m_choices[static_cast<size_t>(row - 1)][col == 6 ? 0 : 1];
}

void CCmdGeotextHaitiDlg::FillRanges() {
    CPrmGeotext* g = Geotext();
    const int n = g != nullptr ? g->m_Areas.GetSize() : 0;
    m_ranges->SetMaxRows(n);
    // Old combos are owned by m_ranges, so this only drops the pointers before new ones are made
    // for each row.
    m_choices.assign(static_cast<size_t>(n), {nullptr, nullptr});
    for (int r = 1; r <= n; ++r) {
        GridSetText(m_ranges, CSpreadGrid::HEADER, r, RangeName(r - 1));
        for (int k = 0; k < 2; ++k) {
            auto* combo = new QComboBox(m_ranges);
            combo->setFrame(false);
            if (k == 0)
                combo->addItems({QStringLiteral("単線"), QStringLiteral("連続線")});
            else
                combo->addItems({QStringLiteral("上端"), QStringLiteral("下端")});
            // setCellWidget counts from zero, so 5 + k places the combos in grid columns 6 and 7.
            m_ranges->setCellWidget(r - 1, 5 + k, combo);
            m_choices[static_cast<size_t>(r - 1)][static_cast<size_t>(k)] = combo;
            connect(combo, &QComboBox::currentIndexChanged, this, [this, r, k](int) {
                // m_notify is false while FillRangeRow sets the index, so loading a row doesn't
                // rebuild its line.
                if (m_notify) OnRangeChange(6 + k, r);
            });
        }
        FillRangeRow(r);
    }
}

// Writes one range from the data into its grid row; row is one-based and must be within the area
// array.
void CCmdGeotextHaitiDlg::FillRangeRow(int row) {
    CGeotextHaitiArea* a = Geotext()->m_Areas.GetAt(row - 1);
    const bool notify = m_notify;
    // The flag is saved and restored, not just set back to true, because callers such as
    // FillRanges may already have it off.
    m_notify = false;
    GridSetDouble(m_ranges, 1, row, 3, L"", a->m_TopPoint.IsValid() ? a->m_TopPoint.x : UNDEF_VALUE);
    GridSetDouble(m_ranges, 2, row, 3, L"", a->m_TopPoint.IsValid() ? a->m_TopPoint.y : UNDEF_VALUE);
    GridSetDouble(m_ranges, 3, row, 3, L"", a->m_BottomPoint.IsValid() ? a->m_BottomPoint.x : UNDEF_VALUE);
    GridSetDouble(m_ranges, 4, row, 3, L"", a->m_BottomPoint.IsValid() ? a->m_BottomPoint.y : UNDEF_VALUE);
    WriteHeight(row);
    // Line kind 1 shows the second entry (continuous line); any other value shows the single-line
    // entry.
    RangeChoice(6, row)->setCurrentIndex(a->m_nLineKind == 1 ? 1 : 0);
    RangeChoice(7, row)->setCurrentIndex(a->m_nDirection == 0 ? 0 : 1);
    // A negative count means none was given and leaves the cell blank.
    GridSetText(m_ranges, 8, row, a->m_nCount >= 0 ? std::to_wstring(a->m_nCount) : std::wstring());
    GridSetDouble(m_ranges, 9, row, 2, L"", a->m_dFirst);
    GridSetDouble(m_ranges, 10, row, 2, L"", a->m_dPitch);
    m_notify = notify;
}

void CCmdGeotextHaitiDlg::WriteHeight(int row) {
    const CGeotextHaitiArea* a = Geotext()->m_Areas.GetAt(row - 1);
    // A range whose slope line has fewer than two points has no height to show.
    const double h = a->m_SlopeLine.GetSize() >= 2 ? a->m_SlopeLine.GetHeight() : UNDEF_VALUE;
    GridSetText(m_ranges, 5, row, IsValidValue(h) && h > kMinHeight ? FormatFixed(h, 3) : std::wstring());
}

// Gathers the sheets of every range, in range order, into m_sheets and writes one grid row for
// each, keeping the active cell when its row still exists.
void CCmdGeotextHaitiDlg::FillSheets() {
    m_notify = false;
    // Grid events and m_notify are off so the rows written here don't come back as edits through
    // OnSheetChange.
    m_sheetGrid->SetEventsEnabled(false);
    m_sheets.Init();
    if (CPrmGeotext* g = Geotext()) g->m_Areas.GetFullAreaGeotext(&m_sheets);
    const int activeCol = m_sheetGrid->GetActiveCol(), activeRow = m_sheetGrid->GetActiveRow();
    m_sheetGrid->SetMaxRows(m_sheets.GetSize());
    for (int r = 1; r <= m_sheets.GetSize(); ++r)
        WriteSheetRow(r);
    if (activeRow >= 1 && activeRow <= m_sheets.GetSize())
        m_sheetGrid->SetActiveCell(std::max(1, activeCol), activeRow);
    m_sheetGrid->SetEventsEnabled(true);
    // m_notify ends true here whatever it was before, which the constructor relies on after
    // FillRanges.
    m_notify = true;
}

void CCmdGeotextHaitiDlg::WriteSheetRow(int row) {
    const CGeotext& s = *m_sheets.GetAt(row - 1);
    GridSetText(m_sheetGrid, CSpreadGrid::HEADER, row, std::to_wstring(row));
    GridSetCheck(m_sheetGrid, 1, row, s.m_nUse != 0 ? 1 : 0);
    GridSetText(m_sheetGrid, 2, row, RangeName(s.m_nArea));
    GridSetText(m_sheetGrid, 3, row, s.m_nDirection == 0 ? L"上端" : L"下端");
    GridSetDouble(m_sheetGrid, 4, row, 2, L"", s.m_dDistance);
    // The spacing cell shows "-" when undefined, the same text OnSheetChange writes back when that
    // cell is edited.
    GridSetDouble(m_sheetGrid, 5, row, 2, L"-", s.m_dSpacing);
    GridSetDouble(m_sheetGrid, 6, row, 3, L"", s.m_StartPoint.IsValid() ? s.m_StartPoint.x : UNDEF_VALUE);
    GridSetDouble(m_sheetGrid, 7, row, 3, L"", s.m_StartPoint.IsValid() ? s.m_StartPoint.y : UNDEF_VALUE);
    GridSetDouble(m_sheetGrid, 8, row, 2, L"", s.m_dLength);
}

// Reads the editable columns of one row back into its sheet; rows outside the list are ignored.
void CCmdGeotextHaitiDlg::ReadSheetRow(int row) {
    if (row < 1 || row > m_sheets.GetSize()) return;
    CGeotext& s = *m_sheets.GetAt(row - 1);
    s.m_nUse = GridGetIntDefault(m_sheetGrid, 1, row, 0) == 1 ? 1 : 0;
    s.m_dDistance = Cell(m_sheetGrid, 4, row);
    const double spacing = Cell(m_sheetGrid, 5, row);
    // A spacing of zero is stored as undefined, the same as a blank cell.
    s.m_dSpacing = IsValidValue(spacing) && spacing != 0.0 ? spacing : UNDEF_VALUE;
    const double x = Cell(m_sheetGrid, 6, row), y = Cell(m_sheetGrid, 7, row);
    // A start point needs both coordinates; with either missing it becomes an invalid point.
    s.m_StartPoint = IsValidValue(x) && IsValidValue(y) ? CDPoint(x, y) : CDPoint();
    s.m_dLength = Cell(m_sheetGrid, 8, row);
}

// Rebuilds one range's slope line from the end point cells and the two combos, then sets the top
// and bottom points from the finished line.
void CCmdGeotextHaitiDlg::BuildRangeLine(int row) {
    CPrmGeotext* g = Geotext();
    if (g == nullptr || row < 1 || row > g->m_Areas.GetSize()) return;
    CGeotextHaitiArea* a = g->m_Areas.GetAt(row - 1);
    CDPoly& line = a->m_SlopeLine;
    line.Init();
    auto point = [this, row](int colX) {
        const double x = Cell(m_ranges, colX, row), y = Cell(m_ranges, colX + 1, row);
        // A missing X or Y makes the whole end invalid, and an invalid end leaves the line empty.
        return IsValidValue(x) && IsValidValue(y) ? CDPoint(x, y) : CDPoint();
    };
    CDPoint p1 = point(1), p2 = point(3);
    const int mode = RangeChoice(6, row)->currentIndex() == 1 ? 1 : 0;
    if (mode == 0) {
        if (p1.IsValid() && p2.IsValid()) {
            line.AddNew(p1, 0);
            line.AddNew(p2, 0);
        }
    } else if (const CDanmenTikei* terrain = m_case->GetCurrentCaseDanmen()) {
        const CDPoly& ground = terrain->m_groundLine;
        // A point off the ground line drops onto it vertically.
        for (CDPoint* p : {&p1, &p2}) {
            if (!p->IsValid() || ground.GetSize() < 2) continue;
            int index = 0;
            double distance = 0.0;
            ground.GetNearPoint(*p, index, distance);
            // An end farther than 1e-6 from the ground line takes the ground's Y at its X; a point
            // already on the line is kept as picked.
            if (distance > 1e-6) {
                const double y = ground.GetY(p->x);
                if (IsValidValue(y)) p->y = y;
            }
        }
        if (p1.IsValid() && p2.IsValid()) ground.CutPoly(p1, p2, &line);
    }
    // The line is turned so that it starts at its higher end: picking (10, 2) then (0, 5) gives a
    // last Y of 5 above a first Y of 2, so after reversing the top is (0, 5).
    if (line.GetSize() >= 2 && line.GetPoint(line.GetSize() - 1).y > line.GetPoint(0).y) line.Reverse();
    // With fewer than two points the top and bottom are left unchanged here; ReadRangeGrid clears
    // them.
    if (line.GetSize() >= 2) {
        a->m_TopPoint = line.GetPoint(0);
        a->m_BottomPoint = line.GetPoint(line.GetSize() - 1);
    }
    a->m_nLineKind = mode;
    a->m_nDirection = RangeChoice(7, row)->currentIndex() == 0 ? 0 : 1;
}

// Copies every range row into the data, rebuilding each slope line, and takes the cut step;
// OnGenerate and OnOK run it before using the data.
void CCmdGeotextHaitiDlg::ReadRangeGrid() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    for (int r = 1; r <= m_ranges->GetMaxRows() && r <= g->m_Areas.GetSize(); ++r) {
        CGeotextHaitiArea* a = g->m_Areas.GetAt(r - 1);
        BuildRangeLine(r);
        const CDPoly& line = a->m_SlopeLine;
        a->m_dSlopeLength = line.GetSize() >= 2 ? line.GetLength() : UNDEF_VALUE;
        // Without a line neither end is kept: an end kept from before would come back on reopening.
        if (line.GetSize() < 2) a->m_TopPoint = a->m_BottomPoint = CDPoint();
        // A blank count reads as the default -1, which is stored as "no count".
        const int count = GridGetIntDefault(m_ranges, 8, r, -1);
        a->m_nCount = count >= 0 ? count : -1;
        a->m_dFirst = Cell(m_ranges, 9, r);
        a->m_dPitch = Cell(m_ranges, 10, r);
    }
    const std::wstring step = m_cutStep->GetText();
    // An empty cut step field stores undefined rather than whatever GetDouble would return.
    g->m_dCutStep = step.empty() ? UNDEF_VALUE : m_cutStep->GetDouble();
}

// area is zero-based, so its grid row is area + 1.
void CCmdGeotextHaitiDlg::WriteRangeCount(int area) {
    const CGeotextHaitiArea* a = Geotext()->m_Areas.GetAt(area);
    GridSetText(m_ranges, 8, area + 1, a->m_nCount >= 0 ? std::to_wstring(a->m_nCount) : std::wstring());
}

void CCmdGeotextHaitiDlg::WriteRangeFirst(int area) {
    if (area < 0 || area >= m_ranges->GetMaxRows()) return;
    // Written with three decimals, while the column's float type was set to two.
    GridSetDouble(m_ranges, 9, area + 1, 3, L"", Geotext()->m_Areas.GetAt(area)->m_dFirst);
}

void CCmdGeotextHaitiDlg::OnGenerate() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    // The grid is read first so generation sees the ranges as they are on screen, including rows
    // not yet turned into lines.
    ReadRangeGrid();
    g->m_Areas.CreateGeotextData();
    FillSheets();
    // After generation the count column shows how many sheets each range really got, but only
    // where it got some and the cell differs.
    for (int a = 0; a < g->m_Areas.GetSize() && a < m_ranges->GetMaxRows(); ++a) {
        const CGeotextHaitiArea* area = g->m_Areas.GetAt(a);
        const int n = area->m_Geotexts.GetSize();
        if (n > 0 && GridGetIntDefault(m_ranges, 8, a + 1, -1) != n)
            GridSetText(m_ranges, 8, a + 1, std::to_wstring(n));
    }
    // FillSheets replaced the list, so the selection pointers are taken again from the active
    // rows.
    UpdateSelection();
    Redraw();
}

// Only the end point and combo columns change the slope line; count, first offset and pitch wait
// until ReadRangeGrid.
void CCmdGeotextHaitiDlg::OnRangeChange(int col, int row) {
    if (row < 1 || row > m_ranges->GetMaxRows()) return;
    if ((col >= 1 && col <= 4) || col == 6 || col == 7) {
        BuildRangeLine(row);
        WriteHeight(row);
        Redraw();
    }
}

// Clears the selected block of the range grid and rebuilds each touched row's line.
void CCmdGeotextHaitiDlg::OnRangeDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_ranges, col, row, col2, row2, false);
    if (row < 1) return;
    for (int r = row; r <= row2 && r <= m_ranges->GetMaxRows(); ++r) {
        for (int c = col; c <= col2; ++c)
            if (c != 5 && c != 6 && c != 7) GridSetText(m_ranges, c, r, L"");
        BuildRangeLine(r);
        WriteHeight(r);
    }
    Redraw();
}

void CCmdGeotextHaitiDlg::OnRangeDelete() {
    CPrmGeotext* g = Geotext();
    const int row = m_ranges->GetActiveRow();
    if (g == nullptr || row < 1 || row > g->m_Areas.GetSize()) return;
    CGeotextHaitiArea* a = g->m_Areas.GetAt(row - 1);
    // The selected sheet is cleared first when it belongs to this range, because the range's Init
    // that follows empties its sheets.
    if (g->m_pSelectGeotext != nullptr && a->m_Geotexts.Find(g->m_pSelectGeotext) >= 0)
        g->m_pSelectGeotext = nullptr;
    a->Init();
    a->m_SlopeLine.Init();
    FillRangeRow(row);
    FillSheets();
    UpdateSelection();
    Redraw();
}

// Only the use check column is handled; the change goes straight to the sheet without any rebuild.
void CCmdGeotextHaitiDlg::OnSheetButton(int col, int row) {
    if (!m_notify || col != 1 || row < 1 || row > m_sheets.GetSize()) return;
    m_sheets.GetAt(row - 1)->m_nUse = GridGetIntDefault(m_sheetGrid, 1, row, 0) == 1 ? 1 : 0;
    Redraw();
}

// Applies a typed sheet value to its sheet and lets the range array lay the range out again in the
// matching edit mode.
void CCmdGeotextHaitiDlg::OnSheetChange(int col, int row) {
    CPrmGeotext* g = Geotext();
    if (g == nullptr || !m_notify || row < 1 || row > m_sheets.GetSize()) return;
    CGeotext* s = m_sheets.GetAt(row - 1);
    const int area = s->m_nArea;
    const double value = Cell(m_sheetGrid, col, row);
    switch (col) {
        case 4:
            s->m_dDistance = value;
            g->m_Areas.RemakeGeotextHaiti(area, s, CGeotextHaitiArea::EDIT_DISTANCE);
            break;
        case 5:
            // The sheet nearest the reference end has no spacing to change.
            if (!IsValidValue(s->m_dSpacing)) {
                GridSetText(m_sheetGrid, 5, row, L"-");
                return;
            }
            // The spacing is turned into a distance change: distance 3.0 and spacing 1.0 with 1.5
            // typed gives distance 3.5, and the rebuild then works from the distance.
            if (IsValidValue(value) && IsValidValue(s->m_dDistance)) s->m_dDistance += value - s->m_dSpacing;
            g->m_Areas.RemakeGeotextHaiti(area, s, CGeotextHaitiArea::EDIT_DISTANCE);
            break;
        case 6:
            if (IsValidValue(value)) {
                s->m_StartPoint.x = value;
                // A start point given only X gets Y 0 so that it becomes valid.
                if (!IsValidValue(s->m_StartPoint.y)) s->m_StartPoint.y = 0.0;
            }
            g->m_Areas.RemakeGeotextHaiti(area, s, CGeotextHaitiArea::EDIT_X);
            break;
        case 7:
            if (IsValidValue(value)) {
                s->m_StartPoint.y = value;
                if (!IsValidValue(s->m_StartPoint.x)) s->m_StartPoint.x = 0.0;
            }
            g->m_Areas.RemakeGeotextHaiti(area, s, CGeotextHaitiArea::EDIT_Y);
            break;
        case 8:
            // The cell is written back so the typed value shows in the grid's two-decimal form
            // before the row is read.
            GridSetDouble(m_sheetGrid, 8, row, 2, L"", value);
            ReadSheetRow(row);
            // A length change only rebuilds this sheet and doesn't move others, so the list isn't
            // refilled.
            g->m_Areas.RemakeGeotextBuild(area, s);
            Redraw();
            return;
        default:
            return;
    }
    // A layout rebuild can move the range's first offset, so that cell is refreshed before the
    // sheets are written out again.
    WriteRangeFirst(area);
    FillSheets();
    Redraw();
}

// Clears the selected cells of the sheet grid and then rebuilds the affected sheets as if those
// values had been typed.
void CCmdGeotextHaitiDlg::OnSheetDeleteKey() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr || m_sheets.GetSize() == 0) return;
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_sheetGrid, col, row, col2, row2, false);
    if (row < 1) return;
    m_notify = false;
    for (int r = row; r <= row2 && r <= m_sheets.GetSize(); ++r)
        for (int c = std::max(col, 4); c <= col2; ++c)
            GridSetText(m_sheetGrid, c, r, L"");
    for (int r = 1; r <= m_sheets.GetSize(); ++r)
        ReadSheetRow(r);
    m_notify = true;
    // True when the selected columns overlap columns a to b.
    const auto touched = [col, col2](int a, int b) { return col <= b && col2 >= a; };
    for (int r = row; r <= row2 && r <= m_sheets.GetSize(); ++r) {
        CGeotext* s = m_sheets.GetAt(r - 1);
        // One rebuild per row, chosen in order distance or spacing, then coordinates, then length;
        // selecting columns 6 to 8 only runs the coordinate rebuild.
        if (touched(4, 5))
            g->m_Areas.RemakeGeotextHaiti(s->m_nArea, s, CGeotextHaitiArea::EDIT_DISTANCE);
        else if (touched(6, 7))
            g->m_Areas.RemakeGeotextHaiti(s->m_nArea, s, CGeotextHaitiArea::EDIT_X);
        else if (touched(8, 8))
            g->m_Areas.RemakeGeotextBuild(s->m_nArea, s);
    }
    // Every range row is rewritten because the rebuilds may change counts and first offsets of any
    // range touched.
    for (int a = 0; a < g->m_Areas.GetSize() && a < m_ranges->GetMaxRows(); ++a)
        FillRangeRow(a + 1);
    FillSheets();
    Redraw();
}

// Returns the one-based active sheet row, or 0 when there is none; only an empty list warns the
// user.
int CCmdGeotextHaitiDlg::ActiveSheetRow() {
    if (m_sheets.GetSize() == 0) {
        GetUiService().MessageBox(this, kNoSheets, QStringLiteral("クオル"), IUiService::Icon::Warning);
        return 0;
    }
    const int r = m_sheetGrid->GetActiveRow();
    return r >= 1 && r <= m_sheets.GetSize() ? r : 0;
}

void CCmdGeotextHaitiDlg::OnSheetAdd() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    const int r = ActiveSheetRow();
    if (r == 0) return;
    int area = m_sheets.GetAt(r - 1)->m_nArea;
    // When the row above belongs to another range the user picks which of the two ranges gets the
    // new sheet.
    if (r > 1 && m_sheets.GetAt(r - 2)->m_nArea != area) {
        CCmdGeotextAreaChoiceDlg choice(m_sheets.GetAt(r - 2)->m_nArea, area, this);
        choice.exec();
        area = choice.GetChoice();
    }
    int first = -1, last = -1;
    m_sheets.GetGeotextRange(area, first, last);
    if (first < 0) return;
    // The position within the range is the active row's offset from the range's first row: with a
    // range taking rows 1 to 3 (first 0) and row 4 active, choosing that range gives 3 and adds
    // after its last sheet.
    CGeotext* added = g->m_Areas.AddGeotext(area, (r - 1) - first);
    if (added == nullptr) return;
    WriteRangeCount(area);
    FillSheets();
    const int index = m_sheets.Find(added);
    // The new sheet's distance cell becomes active, ready for a value.
    if (index >= 0) m_sheetGrid->SetActiveCell(4, index + 1);
    UpdateSelection();
    Redraw();
}

void CCmdGeotextHaitiDlg::OnSheetDelete() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    const int r = ActiveSheetRow();
    if (r == 0) return;
    CGeotext* s = m_sheets.GetAt(r - 1);
    const int area = s->m_nArea;
    // The selection is dropped if it is the sheet being deleted.
    if (g->m_pSelectGeotext == s) g->m_pSelectGeotext = nullptr;
    // m_sheets is emptied before the range deletes the sheet, so the list holds no entry for it;
    // FillSheets gathers it again.
    m_sheets.Init();
    g->m_Areas.DeleteGeotext(area, s);
    WriteRangeCount(area);
    WriteRangeFirst(area);
    FillSheets();
    UpdateSelection();
    Redraw();
}

void CCmdGeotextHaitiDlg::OnMassLength() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    // The dialog starts from the last length used, which is saved back below when accepted.
    CCmdGeotextMassLengthDlg dlg(g->m_dReserve, true, this);
    if (dlg.exec() != QDialog::Accepted) return;
    const double length = dlg.GetLength();
    g->m_dReserve = length;
    m_notify = false;
    m_sheetGrid->SetEventsEnabled(false);
    for (int r = 1; r <= m_sheets.GetSize(); ++r) {
        // An undefined length leaves each row's length as it is but still reads the row back.
        if (IsValidValue(length)) GridSetDouble(m_sheetGrid, 8, r, 2, L"", length);
        ReadSheetRow(r);
    }
    m_sheetGrid->SetEventsEnabled(true);
    m_notify = true;
    for (int r = 1; r <= m_sheets.GetSize(); ++r) {
        CGeotext* s = m_sheets.GetAt(r - 1);
        // The rebuilds run after events and m_notify are back on, once every sheet holds its new
        // length.
        g->m_Areas.RemakeGeotextBuild(s->m_nArea, s);
    }
    if (dlg.GetAutoCut()) OnAutoCut();
    UpdateSelection();
    Redraw();
}

void CCmdGeotextHaitiDlg::OnAutoCut() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    if (CDanmenTikei* terrain = m_case->GetCurrentCaseDanmen())
        g->CutLengthToSingleStratum(&terrain->m_blocks);
    FillSheets();
    Redraw();
}

void CCmdGeotextHaitiDlg::OnCutStepLeft() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    // A blank, invalid, zero or negative entry puts the stored step back in the field; any other
    // value is stored.
    const double step = m_cutStep->GetDouble();
    if (!IsValidValue(step) || step <= 0.0)
        m_cutStep->SetDouble(g->m_dCutStep);
    else
        g->m_dCutStep = step;
}

// The two mouse input boxes exclude each other; turning one on turns the other off.
void CCmdGeotextHaitiDlg::OnMouseInput(bool sheets, bool on) {
    QCheckBox* mine = sheets ? m_sheetMouse : m_rangeMouse;
    QCheckBox* other = sheets ? m_rangeMouse : m_sheetMouse;
    mine->setChecked(on);
    if (on) other->setChecked(false);
    UpdateHint();
    // The global mouse input flag is 1 while either box is checked.
    SystemManage::SetMouseInput(m_rangeMouse->isChecked() || m_sheetMouse->isChecked() ? 1 : 0);
}

void CCmdGeotextHaitiDlg::UpdateHint() {
    m_hint->setText(m_sheetMouse->isChecked() ? kHintSheets : kHintRanges);
}

bool CCmdGeotextHaitiDlg::IsMouseInputOn() const {
    return m_rangeMouse->isChecked() || m_sheetMouse->isChecked();
}

// Handles a mouse pick from the stage, after the dialog has closed too, where it is ignored.
void CCmdGeotextHaitiDlg::SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) {
    CPrmGeotext* g = Geotext();
    if (g == nullptr || m_closed) return;
    CDPoint p(x, y);
    CDPoint snapped;
    // Shift snaps with GetNearPointSimple and Ctrl with GetNearPoint; when both are held Shift
    // wins, and a failed snap keeps the raw point.
    if (shift)
        snapped = m_case->m_PrmSection.GetNearPointSimple(p);
    else if (ctrl)
        snapped = m_case->m_PrmSection.GetNearPoint(p);
    if (snapped.IsValid()) p = snapped;
    p.x = RoundPick(p.x);
    p.y = RoundPick(p.y);
    if (m_rangeMouse->isChecked()) {
        const int r = m_ranges->GetActiveRow();
        const int c = m_ranges->GetActiveCol();
        if (r < 1) return;
        if (c == 1 || c == 2) {
            GridSetDouble(m_ranges, 1, r, 3, L"", p.x);
            GridSetDouble(m_ranges, 2, r, 3, L"", p.y);
            // Picking the top end moves to the bottom end's column and the bottom end moves back
            // to the top, so clicks alternate between the two ends.
            m_ranges->SetActiveCell(3, r);
        } else if (c == 3 || c == 4) {
            GridSetDouble(m_ranges, 3, r, 3, L"", p.x);
            GridSetDouble(m_ranges, 4, r, 3, L"", p.y);
            m_ranges->SetActiveCell(1, r);
        }
        // With an active column outside 1 to 4 no cell is written, but the range is still selected
        // and its line rebuilt.
        g->m_nSelectArea = r - 1;
        BuildRangeLine(r);
        WriteHeight(r);
        Redraw();
    } else if (m_sheetMouse->isChecked()) {
        const int r = m_sheetGrid->GetActiveRow();
        if (r < 1 || r > m_sheets.GetSize()) return;
        CGeotext* s = m_sheets.GetAt(r - 1);
        s->m_StartPoint.x = p.x;
        // Only X follows the pick; Y is taken from the pick only when the sheet has none yet.
        if (!IsValidValue(s->m_StartPoint.y)) s->m_StartPoint.y = p.y;
        g->m_Areas.RemakeGeotextHaiti(s->m_nArea, s, CGeotextHaitiArea::EDIT_X);
        WriteRangeFirst(s->m_nArea);
        FillSheets();
        Redraw();
    }
}

void CCmdGeotextHaitiDlg::OnRangeRow(int row) {
    CPrmGeotext* g = Geotext();
    // Clicking the row already selected does not redraw again.
    if (g == nullptr || row < 1 || row > m_ranges->GetMaxRows() || row == g->m_nSelectArea + 1) return;
    g->m_nSelectArea = row - 1;
    Redraw();
}

void CCmdGeotextHaitiDlg::OnSheetRow(int row) {
    CPrmGeotext* g = Geotext();
    if (g == nullptr || row < 1) return;
    // The list is gathered again before taking the pointer, so the selection matches the current
    // data.
    m_sheets.Init();
    g->m_Areas.GetFullAreaGeotext(&m_sheets);
    g->m_pSelectGeotext = row <= m_sheets.GetSize() ? m_sheets.GetAt(row - 1) : nullptr;
    Redraw();
}

// Takes both selections from the active grid rows; a range grid with no active row gives -1.
void CCmdGeotextHaitiDlg::UpdateSelection() {
    CPrmGeotext* g = Geotext();
    if (g == nullptr) return;
    g->m_nSelectArea = m_ranges->GetActiveRow() - 1;
    const int row = m_sheetGrid->GetActiveRow();
    g->m_pSelectGeotext = row >= 1 && row <= m_sheets.GetSize() ? m_sheets.GetAt(row - 1) : nullptr;
}

std::wstring CCmdGeotextHaitiDlg::RangeCopyText() const {
    std::wstring text =
        L"No. \t 上端点X(m) \t 上端点Y(m) \t 下端点X(m) \t 下端点Y(m) \t のり高(m) \t 地表線設定"
        L"\t 基準点設定 \t ジオテキスタイル段数(段) \t 1段目離れ(m) \t 標準縦間隔(m) \n";
    for (int r = 1; r <= m_ranges->GetMaxRows(); ++r) {
        // Row labels here are written without the two-place padding used by RangeName.
        text += L"範囲" + std::to_wstring(r) + L"\t";
        for (int c = 1; c <= RANGE_COLUMNS; ++c) {
            // The combo columns copy the shown entry text, since their cells hold a widget rather
            // than text.
            if (c == 6 || c == 7)
                text += RangeChoice(c, r)->currentText().toStdWString();
            else
                text += GridGetText(m_ranges, c, r);
            text += c == RANGE_COLUMNS ? L"\n" : L"\t";
        }
    }
    return text;
}

std::wstring CCmdGeotextHaitiDlg::SheetCopyText() const {
    std::wstring text =
        L"No. \t 使用 \t のり面範囲 \t 基準点設定 \t 離れ(m) \t 縦間隔(m) "
        L"\t 配置座標X(m) \t 配置座標Y(m) \t 敷設長(m) \n";
    for (int r = 1; r <= m_sheetGrid->GetMaxRows(); ++r) {
        text += std::to_wstring(r) + L"\t";
        // The use column copies as a mark when checked and as an empty field otherwise.
        text += GridGetIntDefault(m_sheetGrid, 1, r, 0) == 1 ? L"○\t" : L"\t";
        for (int c = 2; c <= SHEET_COLUMNS; ++c)
            text += GridGetText(m_sheetGrid, c, r) + (c == SHEET_COLUMNS ? L"\n" : L"\t");
    }
    return text;
}

// True when every sheet runs inside one block of the current section and crosses no block outline;
// an empty list passes, and a sheet with an invalid end or zero length fails.
bool CCmdGeotextHaitiDlg::SheetsInOneStratum() {
    CSpBlockArray blocks;
    m_case->GetCurrentPolygonList(&blocks);
    for (int i = 0; i < m_sheets.GetSize(); ++i) {
        const CGeotext& s = *m_sheets.GetAt(i);
        const CDPoint a = s.m_StartPoint, b = s.m_EndPoint;
        if (!a.IsValid() || !b.IsValid()) return false;
        const double length = GetDistance(a, b);
        if (!(length > 0.0)) return false;
        // Each end is moved 1e-4 of the length toward the other so the block lookup is not made
        // exactly on an outline.
        const double t = 1e-4;
        const CDPoint inA(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        const CDPoint inB(b.x + (a.x - b.x) * t, b.y + (a.y - b.y) * t);
        const CSpBlock* blockA = blocks.GetBlock(inA);
        const CSpBlock* blockB = blocks.GetBlock(inB);
        if (blockA == nullptr || blockB == nullptr || blockA != blockB) return false;
        if (CrossesBoundary(blocks, a, b)) return false;
    }
    return true;
}

// Returns false only when the user declines the strata question, leaving the dialog open; every
// other path ends the stage.
bool CCmdGeotextHaitiDlg::OnOK() {
    CPrmGeotext* g = Geotext();
    // A second OK after the stage has ended does nothing.
    if (m_closed) return true;
    if (g == nullptr) {
        EndStage(0);
        return true;
    }
    // Both grids are read into the data before checking, so typed values not yet applied are
    // counted.
    ReadRangeGrid();
    m_notify = false;
    for (int r = 1; r <= m_sheets.GetSize(); ++r)
        ReadSheetRow(r);
    m_notify = true;
    if (!SheetsInOneStratum() &&
        GetUiService().MessageBox(this, kAcrossStrata, QStringLiteral("配置"), IUiService::Icon::Question,
                                  IUiService::OkCancel) != IUiService::AnswerOk)
        return false;
    CGeotextArray before(false);
    m_backup.m_Areas.GetFullAreaGeotext(&before);
    // Nothing changed in the parameters or in the sheet list, so the stage ends as cancelled with
    // the backup put back.
    if (g->IsSame(&m_backup) && before.IsSame(&m_sheets)) {
        OnCancel();
        return true;
    }
    EndStage(1);
    return true;
}

// Puts the backup back into the case and ends the stage without accepting.
void CCmdGeotextHaitiDlg::OnCancel() {
    if (m_closed) return;
    if (CPrmGeotext* g = Geotext()) {
        // The list is emptied first; only FillSheets or OnSheetRow fill it again.
        m_sheets.Init();
        g->Copy(&m_backup);
    }
    EndStage(0);
}

// accepted is 1 for OK and 0 otherwise, and is passed to the stage with the close message.
void CCmdGeotextHaitiDlg::EndStage(int accepted) {
    // m_closed makes later OK, Cancel and mouse picks return at once.
    m_closed = true;
    if (CPrmGeotext* g = Geotext()) {
        g->m_bShowAreaDetail = false;
        g->m_nSelectArea = -1;
        g->m_pSelectGeotext = nullptr;
    }
    // The rectangle is kept for the next stage in this run, read by the constructor and ShowStage.
    SavedRect() = geometry();
    SystemManage::SetMouseInput(0);
    if (m_context.stage)
        m_context.stage->SendMessage(StageId::CMD_GENERAL_GEOTEXT_HAITI_CLOSE,
                                     static_cast<uintptr_t>(accepted), 0);
}

void CCmdGeotextHaitiDlg::Redraw() const {
    // Redrawing is left to the stage through a message; without a stage nothing is redrawn.
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

void CCmdGeotextHaitiDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        // Enter inside either grid is swallowed so it neither closes the dialog nor moves focus.
        if (focus == m_ranges || focus == m_sheetGrid) return;
        // On any other control except the OK button Enter moves to the next control; on OK, or
        // with no focus, the dialog's normal handling runs.
        if (focus != nullptr && focus->objectName() != QStringLiteral("1")) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
