/*
 * Runs the CAD export dialog: it edits the document's CAD settings, rebuilds a drawing from them
 * and the active case, shows it in a live preview and writes it to a DXF file. The constructor
 * builds the widgets, then fills them from the settings, then builds the first drawing, and only
 * then sets m_ready. Most later user edits go through the same path: ReadBack copies every control
 * into the settings, Rebuild regenerates the drawing, and the drawing's refresh callback repaints
 * the preview. Handlers that write settings directly (colour, draw settings, reset) must push them
 * into the grid before that path runs, because ReadBack takes the grid as the source.
 */
#include "stage/print/CCadExportDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CCadSetting.h"
#include "core/model/SystemManage.h"
#include "platform/CadDrawing.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/print/CCadPreview.h"

namespace {

// Line widths offered in each grid row's width combo; a layer's m_nThick is an index into this
// table, so valid thicknesses are 0 to 8.
const char* const kWidths[9] = {"0.13", "0.18", "0.25", "0.35", "0.50", "0.70", "1.00", "1.40", "2.00"};

// Unpacks a colour int with red in the low byte, green next, then blue: 0x123456 gives red 0x56,
// green 0x34, blue 0x12.
QColor FromColorRef(int c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Inverse of FromColorRef; the alpha channel is dropped.
int ToColorRef(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

QString CadExportQ(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// Numeric edit shared by the centre and DL fields: one decimal, at most 7 characters, limited to
// ±9999.9, and an empty field reads as UNDEF_VALUE.
CExpEdit* CadExportRealEdit(QWidget* parent, const char* id) {
    auto* edit = new CExpEdit(parent);
    edit->setObjectName(QString::fromLatin1(id));
    edit->mode = 2;
    edit->decimals = 1;
    edit->textLimit = 7;
    edit->minValue = -9999.9;
    edit->maxValue = 9999.9;
    edit->emptyValue = UNDEF_VALUE;
    edit->setMaximumWidth(90);
    return edit;
}

std::wstring CadExportTrim(const std::wstring& text) {
    const auto first = text.find_first_not_of(L" \t\u3000");
    if (first == std::wstring::npos) return std::wstring();
    const auto last = text.find_last_not_of(L" \t\u3000");
    return text.substr(first, last - first + 1);
}

}  // namespace

// m_setting points into the core's registry, so every ReadBack changes the document's settings
// directly.
CCadExportDlg::CCadExportDlg(CManageCore* core, CCase* c, QWidget* parent)
    : QDialog(parent),
      m_core(core),
      m_case(c),
      m_setting(&core->m_Reg.m_CadSetting),
      m_drawing(std::make_unique<CadDrawing>()) {
    setWindowTitle(QStringLiteral("CAD 出力"));
    setObjectName(QStringLiteral("3033"));
    setSizeGripEnabled(true);
    // The preview must exist before the refresh callback can repaint it and before InitDialog
    // builds the first drawing.
    BuildControls();
    // Each m_drawing->Refresh() lands here, so a rebuild repaints the preview.
    m_drawing->onRefresh = [this](bool) {
        if (m_preview != nullptr) m_preview->update();
    };
    InitDialog();
    resize(1180, 760);
}

CCadExportDlg::CCadExportDlg(const StageContext& context)
    : CCadExportDlg(context.core, context.activeCase, context.parent) {}

CCadExportDlg::~CCadExportDlg() = default;

// The result of exec() is discarded.
int CCadExportDlg::RunModal() {
    exec();
    return 0;
}

void CCadExportDlg::BuildControls() {
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 0);

    auto* sheet = new QGridLayout;
    sheet->addWidget(new QLabel(QStringLiteral("タイトル"), this), 0, 0);
    m_title = new CExpEdit(this);
    m_title->setObjectName(QStringLiteral("3205"));
    m_title->mode = 0;
    m_title->textLimit = 100;
    sheet->addWidget(m_title, 0, 1, 1, 3);
    sheet->addWidget(new QLabel(QStringLiteral("用紙サイズ"), this), 1, 0);
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("3177"));
    sheet->addWidget(m_paper, 1, 1);
    sheet->addWidget(new QLabel(QStringLiteral("スケール"), this), 1, 2);
    m_scale = new QComboBox(this);
    m_scale->setObjectName(QStringLiteral("3178"));
    sheet->addWidget(m_scale, 1, 3);
    left->addLayout(sheet);

    auto* groups = new QGridLayout;
    auto* center = new QGroupBox(QStringLiteral("用紙の中点座標"), this);
    auto* centerLayout = new QHBoxLayout(center);
    m_autoCenter = new QCheckBox(QStringLiteral("自動設定"), center);
    m_autoCenter->setObjectName(QStringLiteral("3230"));
    centerLayout->addWidget(m_autoCenter);
    centerLayout->addWidget(new QLabel(QStringLiteral("X ="), center));
    m_centerX = CadExportRealEdit(center, "3179");
    centerLayout->addWidget(m_centerX);
    centerLayout->addWidget(new QLabel(QStringLiteral("Y ="), center));
    m_centerY = CadExportRealEdit(center, "3180");
    centerLayout->addWidget(m_centerY);
    groups->addWidget(center, 0, 0, 1, 2);

    auto* datum = new QGroupBox(QStringLiteral("DL標高の設定"), this);
    auto* datumLayout = new QHBoxLayout(datum);
    m_autoDLBox = new QCheckBox(QStringLiteral("自動設定"), datum);
    m_autoDLBox->setObjectName(QStringLiteral("3206"));
    datumLayout->addWidget(m_autoDLBox);
    datumLayout->addWidget(new QLabel(QStringLiteral("DL ="), datum));
    m_dl = CadExportRealEdit(datum, "3207");
    datumLayout->addWidget(m_dl);
    datumLayout->addWidget(new QLabel(QStringLiteral("(m)"), datum));
    datumLayout->addStretch(1);
    groups->addWidget(datum, 1, 0, 1, 2);

    auto* unit = new QGroupBox(QStringLiteral("出力単位 (※dwg, dxf用設定)"), this);
    auto* unitLayout = new QHBoxLayout(unit);
    m_meter = new QRadioButton(QStringLiteral("m単位"), unit);
    m_meter->setObjectName(QStringLiteral("3226"));
    m_millimetre = new QRadioButton(QStringLiteral("mm単位"), unit);
    m_millimetre->setObjectName(QStringLiteral("3227"));
    unitLayout->addWidget(m_meter);
    unitLayout->addWidget(m_millimetre);
    groups->addWidget(unit, 2, 0);

    auto* side = new QGroupBox(QStringLiteral("土質表の位置設定"), this);
    auto* sideLayout = new QHBoxLayout(side);
    m_upstream = new QRadioButton(QStringLiteral("上流側"), side);
    m_upstream->setObjectName(QStringLiteral("3228"));
    m_downstream = new QRadioButton(QStringLiteral("下流側"), side);
    m_downstream->setObjectName(QStringLiteral("3229"));
    sideLayout->addWidget(m_upstream);
    sideLayout->addWidget(m_downstream);
    groups->addWidget(side, 2, 1);
    left->addLayout(groups);

    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("3176"));
    m_grid->SetMaxCols(5);
    m_grid->SetMaxRows(cadrow::COUNT);
    left->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, QString> buttonTexts[] = {{"3167", QStringLiteral("全ON")},
                                                           {"3168", QStringLiteral("全OFF")},
                                                           {"3164", QStringLiteral("初期状態")},
                                                           {"3165", QStringLiteral("描画設定の反映")}};
    // Filled in buttonTexts order; the connects below rely on index 0 to 3 being "全ON", "全OFF",
    // "初期状態" and "描画設定の反映".
    QPushButton* made[4] = {};
    for (int i = 0; i < 4; ++i) {
        made[i] = new QPushButton(buttonTexts[i].second, this);
        made[i]->setObjectName(QString::fromLatin1(buttonTexts[i].first));
        made[i]->setAutoDefault(false);
        buttons->addWidget(made[i]);
    }
    buttons->addStretch(1);
    left->addLayout(buttons);

    auto* notes = new QGridLayout;
    auto* caution = new QLabel(QStringLiteral("【注意】"), this);
    caution->setObjectName(QStringLiteral("3231"));
    QPalette red = caution->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    caution->setPalette(red);
    auto* note1 = new QLabel(QStringLiteral("同じレイヤ名の項目は同一レイヤに統合され、線色および"), this);
    note1->setObjectName(QStringLiteral("3232"));
    auto* note2 = new QLabel(QStringLiteral("線太さは上位の設定が適用されます。"), this);
    note2->setObjectName(QStringLiteral("3235"));
    notes->addWidget(caution, 0, 0, Qt::AlignTop);
    notes->addWidget(note1, 0, 1);
    notes->addWidget(note2, 1, 1);
    notes->setColumnStretch(1, 1);
    left->addLayout(notes);

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    m_preview = new CCadPreview(m_drawing.get(), this);
    m_preview->setObjectName(QStringLiteral("3208"));
    right->addWidget(m_preview, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_save = new QPushButton(QStringLiteral("CAD保存"), this);
    m_save->setObjectName(QStringLiteral("1"));
    m_save->setProperty("controlId", 1);
    m_save->setDefault(true);
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("2"));
    m_close->setProperty("controlId", 2);
    m_close->setAutoDefault(false);
    bottom->addWidget(m_save);
    bottom->addWidget(m_close);
    right->addLayout(bottom);

    connect(m_save, &QPushButton::clicked, this, &CCadExportDlg::accept);
    connect(m_close, &QPushButton::clicked, this, &CCadExportDlg::reject);
    connect(made[0], &QPushButton::clicked, this, [this] { OnAllSwitches(true); });
    connect(made[1], &QPushButton::clicked, this, [this] { OnAllSwitches(false); });
    connect(made[2], &QPushButton::clicked, this, &CCadExportDlg::OnReset);
    connect(made[3], &QPushButton::clicked, this, &CCadExportDlg::OnTakeDrawSettings);
    // InitDialog's setCurrentIndex calls also fire this, but m_ready is still false then. A paper
    // or scale change stores the index, reads back the other controls and does a full rebuild.
    connect(m_paper, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_ready || index < 0) return;
        m_setting->m_nPaper = index;
        ReadBack();
        Rebuild(true);
    });
    connect(m_scale, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_ready || index < 0) return;
        m_setting->m_nScale = index;
        ReadBack();
        Rebuild(true);
    });
    // Text fields take effect when focus leaves them, not on each keystroke.
    for (CExpEdit* edit : {m_title, m_centerX, m_centerY, m_dl})
        connect(edit, &CExpEdit::focusLeft, this, &CCadExportDlg::OnChanged);
    for (QRadioButton* radio : {m_upstream, m_downstream})
        connect(radio, &QRadioButton::clicked, this, &CCadExportDlg::OnChanged);
    // The auto boxes first fill or unlock their fields (ApplyAutoValues), then commit like any
    // other change.
    for (QCheckBox* box : {m_autoCenter, m_autoDLBox})
        connect(box, &QCheckBox::clicked, this, &CCadExportDlg::OnAutoClicked);
    connect(m_grid, &CSpreadGrid::ButtonClicked, this, &CCadExportDlg::OnGridButton);
    connect(m_grid, &CSpreadGrid::Click, this, &CCadExportDlg::OnGridClick);
    // Output check toggles arrive as ButtonClicked; layer-name and width edits arrive as Change.
    connect(m_grid, &CSpreadGrid::Change, this, &CCadExportDlg::OnGridChange);
}

void CCadExportDlg::InitDialog() {
    for (int i = 0; i < CCadSetting::PAPER_COUNT; ++i)
        m_paper->addItem(CadExportQ(CCadSetting::GetPaperStr(i)));
    // This fires the paper slot while m_ready is false, so it only selects the item.
    m_paper->setCurrentIndex(m_setting->m_nPaper);
    for (int i = 0; i < CCadSetting::SCALE_COUNT; ++i)
        m_scale->addItem(CadExportQ(CCadSetting::GetScaleStr(i)));
    m_scale->setCurrentIndex(m_setting->m_nScale);

    // Computed once. ApplyAutoValues reuses this cached DL, but recomputes the centre from the
    // case each time.
    m_autoDL = CCadDrawingBuild::AutoDL(*m_case);

    const CadPoint centre = CCadDrawingBuild::AutoCenter(*m_case);
    // With auto-centre on, or with an undefined stored coordinate, the automatic centre replaces
    // the stored one.
    if (m_setting->m_nAutoCenter == 1 || !IsValidValue(m_setting->m_dCenterX))
        m_setting->m_dCenterX = centre.x;
    if (m_setting->m_nAutoCenter == 1 || !IsValidValue(m_setting->m_dCenterY))
        m_setting->m_dCenterY = centre.y;
    m_centerX->SetDouble(m_setting->m_dCenterX);
    m_centerY->SetDouble(m_setting->m_dCenterY);
    m_autoCenter->setChecked(m_setting->m_nAutoCenter == 1);
    m_centerX->setEnabled(m_setting->m_nAutoCenter != 1);
    m_centerY->setEnabled(m_setting->m_nAutoCenter != 1);

    // An undefined DL falls back to the automatic DL computed above.
    if (!IsValidValue(m_setting->m_dDL)) m_setting->m_dDL = m_autoDL;
    m_dl->SetDouble(m_setting->m_dDL);
    m_autoDLBox->setChecked(m_setting->m_nAutoDL == 1);
    m_dl->setEnabled(m_setting->m_nAutoDL != 1);

    m_title->setText(CadExportQ(m_setting->m_strTitle));

    // The grid: check, item, layer name, colour, width.
    m_grid->SetEventsEnabled(false);
    const wchar_t* headers[5] = {L"出力", L"項目", L"レイヤ名", L"線色", L"線太さ\n(mm)"};
    // Grid rows and columns are 1-based here; row HEADER addresses the header cells.
    m_grid->Row = CSpreadGrid::HEADER;
    for (int col = 1; col <= 5; ++col) {
        m_grid->Col = col;
        m_grid->SetText(headers[col - 1]);
    }
    m_grid->SetShadowColor(FromColorRef(0xFFFFDB));
    m_grid->SetLockBackColor(FromColorRef(0xB8FFFF));
    m_grid->Row = -1;
    m_grid->Col = COL_OUTPUT;
    m_grid->SetTypeCheck();
    m_grid->Col = COL_ITEM;
    m_grid->SetTypeStatic();
    m_grid->Col = COL_LAYER;
    m_grid->SetTypeEdit(64);
    m_grid->Col = COL_COLOR;
    m_grid->SetTypeStatic();
    m_grid->Col = COL_WIDTH;
    m_grid->SetTypeStatic();
    // One width combo per layer row, placed with Qt's 0-based cell indices (row - 1, COL_WIDTH -
    // 1) and kept in m_width[row - 1].
    for (int row = 1; row <= cadrow::COUNT; ++row) {
        auto* combo = new QComboBox(m_grid);
        for (const char* width : kWidths)
            combo->addItem(QString::fromLatin1(width));
        combo->setFrame(false);
        m_grid->setCellWidget(row - 1, COL_WIDTH - 1, combo);
        m_width[row - 1] = combo;
        // Only user changes count: WriteGridColorsAndWidths clears m_ready while it sets these
        // combos.
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int) {
            if (m_ready) OnChanged();
        });
    }
    // These widths add up to 438 pixels, which is the total used for the minimum width below.
    const int widths[5] = {44, 124, 150, 48, 72};
    int total = 0;
    for (int col = 0; col < 5; ++col) {
        m_grid->setColumnWidth(col, widths[col]);
        total += widths[col];
    }
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Wide enough for every column beside the row numbers and the scroll bar; about twelve rows high.
    m_grid->setMinimumWidth(total + m_grid->verticalHeader()->sizeHint().width() + 2 * m_grid->frameWidth() +
                            24);
    m_grid->setMinimumHeight(12 * m_grid->verticalHeader()->defaultSectionSize() + 48);
    // Called while m_ready is false, so WriteGrid leaves grid events off; they are turned on only
    // after the first drawing is built.
    WriteGrid();

    m_meter->setChecked(m_setting->m_nMeter != 0);
    m_millimetre->setChecked(m_setting->m_nMeter == 0);

    // -1 means no side stored yet; the reference draw settings decide it, and ReadBack can write
    // -1 back if neither radio is checked.
    if (m_setting->m_nSideStraParam == -1) m_setting->m_nSideStraParam = SideFromDrawSettings();
    m_upstream->setChecked(m_setting->m_nSideStraParam == 0);
    m_downstream->setChecked(m_setting->m_nSideStraParam == 1);

    m_drawing->SetViewMode(1);
    m_drawing->StartView();
    // Metre output uses a unit factor of 1000, millimetre output uses 1.
    m_drawing->SetUnit(m_setting->m_nMeter != 0 ? 1000.0 : 1.0);
    BuildDrawing(true);
    m_grid->SetEventsEnabled(true);
    // Set last, so no signal raised during initialisation triggers a rebuild.
    m_ready = true;
}

// Returns 1 only when the reference draw setting is exactly 1; any other value gives 0 (upstream).
int CCadExportDlg::SideFromDrawSettings() const {
    return m_core->m_Reg.m_RefDraw.m_nSideStraParam == 1 ? 1 : 0;
}

void CCadExportDlg::WriteGrid() {
    // Keeps grid events off when this runs during InitDialog and turns them back on when it runs
    // after it (for example from OnReset).
    const bool events = m_ready;
    m_grid->SetEventsEnabled(false);
    for (int row = 1; row <= cadrow::COUNT; ++row) {
        // Settings layers are indexed by grid row, from 1 to cadrow::COUNT.
        const CLayerSetting& layer = m_setting->m_Layer[row];
        m_grid->Row = row;
        m_grid->Col = COL_OUTPUT;
        m_grid->SetValue(layer.m_nOutput != 0 ? L"1" : L"0");
        m_grid->Col = COL_ITEM;
        m_grid->SetText(layer.m_strItem);
        m_grid->Col = COL_LAYER;
        m_grid->SetText(layer.m_strLayer);
    }
    WriteGridColorsAndWidths();
    m_grid->SetEventsEnabled(events);
}

void CCadExportDlg::WriteGridColorsAndWidths() {
    const bool ready = m_ready;
    // Without this, each setCurrentIndex would run OnChanged and rebuild once per row.
    m_ready = false;  // the combo boxes' changes are the program's own
    for (int row = 1; row <= cadrow::COUNT; ++row) {
        const CLayerSetting& layer = m_setting->m_Layer[row];
        m_grid->Row = row;
        m_grid->Col = COL_COLOR;
        m_grid->SetBackColor(FromColorRef(layer.m_nColor));
        // Out-of-range thicknesses are clamped to the table, so 12 selects index 8 ("2.00") and -3
        // selects index 0.
        m_width[row - 1]->setCurrentIndex(std::clamp(layer.m_nThick, 0, 8));
    }
    m_ready = ready;
}

// Copies every control into the settings. Anything written to the settings but not yet shown in a
// control is overwritten here.
void CCadExportDlg::ReadBack() {
    m_setting->m_strTitle = CadExportTrim(m_title->text().toStdWString());
    m_setting->m_dCenterX = m_centerX->GetDouble();
    m_setting->m_dCenterY = m_centerY->GetDouble();
    m_setting->m_nAutoCenter = m_autoCenter->isChecked() ? 1 : 0;
    m_setting->m_nAutoDL = m_autoDLBox->isChecked() ? 1 : 0;
    m_setting->m_dDL = m_dl->GetDouble();
    m_setting->m_nMeter = m_meter->isChecked() ? 1 : 0;
    // 0 is upstream, 1 is downstream, and -1 means neither radio is checked.
    m_setting->m_nSideStraParam = m_upstream->isChecked() ? 0 : (m_downstream->isChecked() ? 1 : -1);
    m_drawing->SetUnit(m_setting->m_nMeter != 0 ? 1000.0 : 1.0);
    for (int row = 1; row <= cadrow::COUNT; ++row) {
        CLayerSetting& layer = m_setting->m_Layer[row];
        m_grid->Row = row;
        m_grid->Col = COL_OUTPUT;
        layer.m_nOutput = m_grid->GetValue() == L"1" ? 1 : 0;
        m_grid->Col = COL_LAYER;
        layer.m_strLayer = m_grid->GetText();
        m_grid->Col = COL_COLOR;
        layer.m_nColor = ToColorRef(m_grid->GetBackColor());
        // currentIndex() is -1 for a combo with no selection; that case is stored as thickness 0.
        layer.m_nThick = std::max(0, m_width[row - 1]->currentIndex());
    }
}

void CCadExportDlg::ApplyAutoValues() {
    if (m_autoDLBox->isChecked()) {
        m_dl->SetDouble(m_autoDL);
        m_dl->setEnabled(false);
    } else {
        m_dl->setEnabled(true);
    }
    if (m_autoCenter->isChecked()) {
        const CadPoint centre = CCadDrawingBuild::AutoCenter(*m_case);
        m_centerX->SetDouble(centre.x);
        m_centerY->SetDouble(centre.y);
        m_centerX->setEnabled(false);
        m_centerY->setEnabled(false);
    } else {
        m_centerX->setEnabled(true);
        m_centerY->setEnabled(true);
    }
}

// Starts with "0", then adds one character per grid row up to GetMaxRows: rows switched on, off
// and on give "0101".
std::wstring CCadExportDlg::LayerSwitchString() const {
    std::wstring text = L"0";
    for (int row = 1; row <= m_grid->GetMaxRows(); ++row) {
        m_grid->Row = row;
        m_grid->Col = COL_OUTPUT;
        text += m_grid->GetValue() == L"1" ? L'1' : L'0';
    }
    return text;
}

void CCadExportDlg::UpdateLayerSwitches() {
    SystemManage::SetCadOption(LayerSwitchString());
}

// The builder reads the settings, the registry and the case and writes into m_drawing. It also
// yields the pens, which are kept for RunPens().
void CCadExportDlg::BuildDrawing(bool full) {
    CCadDrawingBuild build(*m_drawing, *m_setting, m_core->m_Reg, *m_case);
    build.Build(full);
    m_pens = build.Pens();
}

// Refresh triggers the constructor's onRefresh callback, which repaints the preview.
void CCadExportDlg::Rebuild(bool full) {
    BuildDrawing(full);
    m_drawing->Refresh();
}

// Partial rebuild: unlike a paper or scale change, the view is not reset.
void CCadExportDlg::OnChanged() {
    if (!m_ready) return;
    ReadBack();
    Rebuild(false);
}

void CCadExportDlg::OnAutoClicked() {
    // Must come first so that ReadBack sees the automatic values and the new enabled states.
    ApplyAutoValues();
    OnChanged();
}

void CCadExportDlg::OnAllSwitches(bool on) {
    // Events are off so that setting each row's check does not raise a grid event per row; one
    // switch update and one rebuild follow.
    m_grid->SetEventsEnabled(false);
    for (int row = 1; row <= cadrow::COUNT; ++row) {
        m_grid->Row = row;
        m_grid->Col = COL_OUTPUT;
        m_grid->SetValue(on ? L"1" : L"0");
    }
    m_grid->SetEventsEnabled(true);
    UpdateLayerSwitches();
    OnChanged();
}

// Resets the layers, both auto options, the metre unit and the table side; paper, scale and title
// are left as they are.
void CCadExportDlg::OnReset() {
    m_setting->SetDefaultLayer();
    WriteGrid();
    m_autoCenter->setChecked(true);
    m_autoDLBox->setChecked(true);
    m_meter->setChecked(true);
    const int side = SideFromDrawSettings();
    (side == 1 ? m_downstream : m_upstream)->setChecked(true);
    // Puts the automatic DL and centre into the fields before OnChanged reads them back.
    ApplyAutoValues();
    OnChanged();
}

void CCadExportDlg::OnTakeDrawSettings() {
    const CRefDraw draw = SystemManage::GetRefDraw();
    // Draw thicknesses start at 1 and width indexes at 0: thickness 1 gives index 0 ("0.13"),
    // thickness 3 gives index 2 ("0.25"), and values above 9 stay at 8.
    auto widthIndex = [](int thickness) { return std::clamp(thickness - 1, 0, 8); };
    m_setting->m_Layer[cadrow::DIMENSION].m_nColor = draw.m_nColorLine;
    m_setting->m_Layer[cadrow::ARC_AREA].m_nColor = draw.m_nColorMeshGrid;
    m_setting->m_Layer[cadrow::SLIP].m_nThick = widthIndex(draw.m_nThickSlide);
    m_setting->m_Layer[cadrow::WATER].m_nThick = widthIndex(draw.m_nThickWater);
    // The new values have to reach the grid first, because OnChanged's ReadBack replaces the
    // settings with whatever the grid holds.
    WriteGridColorsAndWidths();
    OnChanged();
}

// Only output checks in data rows matter; the third argument is ignored.
void CCadExportDlg::OnGridButton(int col, int row, int) {
    if (col != COL_OUTPUT || row < 1) return;
    UpdateLayerSwitches();
    OnChanged();
}

// Opens a colour picker for a colour cell; cancelling leaves both the cell and the setting
// unchanged.
void CCadExportDlg::OnGridClick(int col, int row) {
    if (col != COL_COLOR || row < 1 || row > cadrow::COUNT) return;
    m_grid->Row = row;
    m_grid->Col = COL_COLOR;
    QColor chosen;
    if (!GetUiService().ChooseColor(this, m_grid->GetBackColor(), chosen)) return;
    m_setting->m_Layer[row].m_nColor = ToColorRef(chosen);
    m_grid->SetEventsEnabled(false);
    // Events are off while the cell colour is set programmatically. The cell has to hold the new
    // colour before ReadBack reads it into the setting.
    m_grid->SetBackColor(chosen);
    m_grid->SetEventsEnabled(true);
    OnChanged();
}

// Output checks are handled by OnGridButton, and colour cells by OnGridClick.
void CCadExportDlg::OnGridChange(int col, int row) {
    if ((col == COL_LAYER || col == COL_WIDTH) && row >= 1) OnChanged();
}

QString CCadExportDlg::SaveFilter() {
    // ZIRMA5, DWG, P21 and SFC have no public description to write them from: DXF only.
    return QStringLiteral("DXF File (*.dxf)");
}

// For example, case "A", pattern "B" and title "C" give "A_B_C"; an empty title leaves a trailing
// "_".
std::wstring CCadExportDlg::SuggestedFileName() const {
    const std::wstring pattern =
        GetCaseTitle(m_case->m_PrmReference.m_nStandard, m_case->m_PrmResult.m_ShowKey.pattern);
    return m_case->m_PrmJobsite.m_strCase + L"_" + pattern + L"_" + m_setting->m_strTitle;
}

// Does not call QDialog::accept, so the dialog stays open after each save.
void CCadExportDlg::accept() {
    ReadBack();
    // Dimming the preview shows that a save is in progress; every path out of this method enables
    // it again.
    m_preview->setEnabled(false);
    const std::wstring last = SystemManage::GetLastExportFile();
    const std::wstring folder = last.empty() ? GetAppFolder() : GetFolderPart(last);
    // A remembered file of any kind starts the dialog in its folder; DXF is the kind written here.
    const std::wstring name = SuggestedFileName() + L".dxf";
    QString start = CadExportQ(folder);
    // Ensures the folder ends with '/' so that the suggested name is appended as a file inside it.
    if (!start.isEmpty() && !start.endsWith(QLatin1Char('/'))) start += QLatin1Char('/');
    // The dialog adds ".dxf" and asks before replacing; the path it answers is written as it is
    // (another kind of file is refused by the writer with its message).
    const QString path =
        GetUiService().GetSaveFileName(this, QStringLiteral("名前を付けて保存"), start + CadExportQ(name),
                                       SaveFilter(), QStringLiteral("dxf"));
    if (path.isEmpty()) {
        m_preview->setEnabled(true);
        return;
    }
    const std::wstring chosen = path.toStdWString();
    // m_strText2 keeps the full chosen path; m_strText1 keeps the file name without its last
    // extension, so "plan.v2.dxf" gives "plan.v2".
    m_setting->m_strText2 = chosen;
    std::wstring bare = GetFileNamePart(chosen);
    const auto dot = bare.find_last_of(L'.');
    if (dot != std::wstring::npos) bare.erase(dot);
    m_setting->m_strText1 = bare;

    // A non-zero result means success; on failure, the drawing's LastError text is added to the
    // message when it is not empty.
    const int saved = m_drawing->Save(chosen);
    const QString caption = QStringLiteral("クオル");
    if (saved != 0) {
        GetUiService().MessageBox(this, QStringLiteral("CAD出力が完了しました"), caption,
                                  IUiService::Icon::Information);
    } else {
        QString text = QStringLiteral("ERROR :  CAD出力");
        if (!m_drawing->LastError().empty())
            text += QStringLiteral("\n") + CadExportQ(m_drawing->LastError());
        GetUiService().MessageBox(this, text, caption, IUiService::Icon::Error);
    }
    // The path is remembered whether or not the save succeeded.
    SystemManage::SetLastExportFile(chosen);
    std::wstring message;
    SystemManage::ManageWriting(&message);
    m_preview->setEnabled(true);
}

void CCadExportDlg::reject() {
    QDialog::reject();
}

// Return or Enter moves focus to the next control, except on the Save button, where the default
// handling activates it.
void CCadExportDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() != m_save) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCadExportDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done only on the first show: the window can grow but not shrink below its first shown size.
    if (!m_sizeFixed) {
        m_sizeFixed = true;
        setMinimumSize(size());
        setMaximumSize(size() + QSize(9999, 9999));
    }
}
