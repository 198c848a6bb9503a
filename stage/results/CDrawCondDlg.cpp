/*
 * Two dialogs on the core's drawing settings. CDrawCondDlg gives each control a numeric id as its
 * object name and finds it again through Check, Edit, ColourButton and Label. It copies the
 * settings into m_backup before it fills the controls. Each user change is then written straight
 * into the live settings and followed by a redraw message, so the view previews it. Cancel, Esc or
 * an OK that changed nothing restores the backup. CDrawSliceInfoDlg loads its switches into check
 * boxes when it opens and writes them back only on OK.
 */
#include "stage/results/CDrawCondDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CManageCore.h"
#include "stage/commands/CManageStage.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/UiService.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// Build connects each check box, size field and colour button from these lists, so a new control
// of one of these kinds must be added to its list to react.
const int CHECK_IDS[] = {3132, 3124, 3134, 3135, 3222, 3224, 3223, 3225};
const int FIELD_IDS[] = {3110, 3123, 3196, 3197, 3221};
const int COLOUR_IDS[] = {3136, 3137, 3138, 3203, 3204};

// The id becomes the object name, the key used to find the control again by id.
QCheckBox* MakeCheck(const QString& text, int id, QWidget* parent) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::number(id));
    return check;
}

// The field takes two characters in the range 1 to 99; an empty field reads as UNDEF_VALUE, which
// ReadControls treats as "keep the stored size". The width leaves room for four digits plus 8
// pixels.
CExpEdit* MakeSizeEdit(int id, QWidget* parent) {
    auto* edit = new CExpEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->mode = 1;
    edit->textLimit = 2;
    edit->minValue = 1;
    edit->maxValue = 99;
    edit->emptyValue = UNDEF_VALUE;
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 4 + 8);
    return edit;
}

// Not auto-default, so Enter in the dialog presses OK and not a colour button.
CExpButton* MakeColourButton(int id, QWidget* parent) {
    auto* button = new CExpButton(parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    button->setFixedSize(48, 20);
    return button;
}

// The "label" prefix keeps a label apart from the colour button that shares its id (3136, for
// example), so a lookup by name finds the right one.
QLabel* DrawCondMakeLabel(const QString& text, int id, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label") + QString::number(id));
    return label;
}

// The sender captures the stage pointer; with no stage every message returns 0 and does nothing.
ResultMessageSender StageSender(const StageContext& context) {
    return [stage = context.stage](int m, uintptr_t w, intptr_t l) -> intptr_t {
        return stage != nullptr ? stage->SendMessage(m, w, l) : 0;
    };
}
}  // namespace

// m_initialising stays true until the controls are filled, so OnControlChange ignores anything
// raised while FillControls sets values.
CDrawCondDlg::CDrawCondDlg(CManageCore* core, ResultMessageSender send, QWidget* parent)
    : QDialog(parent), m_core(core), m_send(std::move(send)) {
    setWindowTitle(QStringLiteral("描画条件の詳細設定"));
    setObjectName(QStringLiteral("3005"));
    Build();
    // The backup is taken before any control can change the settings; Cancel and an unchanged OK
    // restore this copy. With no core the dialog shows default controls.
    if (m_core != nullptr) m_backup = m_core->m_Reg.m_RefDraw;
    FillControls();
    m_initialising = false;
}

CDrawCondDlg::CDrawCondDlg(const StageContext& context)
    : CDrawCondDlg(context.core, StageSender(context), context.parent) {}

QCheckBox* CDrawCondDlg::Check(int id) const {
    return ResultControl<QCheckBox>(this, id);
}
QRadioButton* CDrawCondDlg::Radio(int id) const {
    return ResultControl<QRadioButton>(this, id);
}
CExpEdit* CDrawCondDlg::Edit(int id) const {
    return ResultControl<CExpEdit>(this, id);
}
CExpButton* CDrawCondDlg::ColourButton(int id) const {
    return ResultControl<CExpButton>(this, id);
}
QLabel* CDrawCondDlg::Label(int id) const {
    return findChild<QLabel*>(QStringLiteral("label") + QString::number(id));
}

// With no sender the message is dropped.
void CDrawCondDlg::Send(int message) const {
    if (m_send) m_send(message, 0, 0);
}

// Builds the layout, then wires the handlers; the lookups by id in the connect calls work only
// after every control exists.
void CDrawCondDlg::Build() {
    auto* root = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;

    // 地形情報
    auto* terrain = new QGroupBox(QStringLiteral("地形情報"), this);
    auto* terrainLayout = new QVBoxLayout(terrain);
    auto* simple = new QGroupBox(QStringLiteral("簡易地形モデル"), terrain);
    auto* simpleLayout = new QGridLayout(simple);
    simpleLayout->addWidget(MakeCheck(QStringLiteral("堤体形状の寸法"), 3132, simple), 0, 0, 1, 2);
    simpleLayout->addWidget(DrawCondMakeLabel(QStringLiteral("寸法線の色"), 3136, simple), 1, 0);
    simpleLayout->addWidget(MakeColourButton(3136, simple), 1, 1);
    simpleLayout->addWidget(DrawCondMakeLabel(QStringLiteral("寸法文字の色"), 3137, simple), 2, 0);
    simpleLayout->addWidget(MakeColourButton(3137, simple), 2, 1);
    terrainLayout->addWidget(simple);
    auto* detail = new QGroupBox(QStringLiteral("詳細地形モデル"), terrain);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->addWidget(MakeCheck(QStringLiteral("地層の名称"), 3124, detail));
    terrainLayout->addWidget(detail);
    auto* seepage = new QGroupBox(QStringLiteral("浸潤線情報"), terrain);
    auto* seepageLayout = new QGridLayout(seepage);
    seepageLayout->addWidget(new QLabel(QStringLiteral("浸潤線の線幅 (pt)"), seepage), 0, 0);
    seepageLayout->addWidget(MakeSizeEdit(3197, seepage), 0, 1);
    seepageLayout->addWidget(MakeCheck(QStringLiteral("浸潤線の座標番号"), 3134, seepage), 1, 0, 1, 2);
    terrainLayout->addWidget(seepage);
    auto* table = new QGroupBox(QStringLiteral("土質の特性値一覧表"), terrain);
    auto* tableLayout = new QHBoxLayout(table);
    tableLayout->addWidget(new QLabel(QStringLiteral("表示位置 ･･･"), table));
    auto* up = new QRadioButton(QStringLiteral("上流側"), table);
    up->setObjectName(QStringLiteral("3198"));
    auto* down = new QRadioButton(QStringLiteral("下流側"), table);
    down->setObjectName(QStringLiteral("3199"));
    tableLayout->addWidget(up);
    tableLayout->addWidget(down);
    terrainLayout->addWidget(table);
    terrainLayout->addStretch(1);
    columns->addWidget(terrain);

    // 円弧情報
    auto* arc = new QGroupBox(QStringLiteral("円弧情報"), this);
    auto* arcLayout = new QVBoxLayout(arc);
    auto* shown = new QGroupBox(QStringLiteral("表示"), arc);
    auto* shownLayout = new QGridLayout(shown);
    shownLayout->addWidget(new QLabel(QStringLiteral("円弧範囲"), shown), 0, 0);
    shownLayout->addWidget(MakeCheck(QStringLiteral("上流側"), 3222, shown), 0, 1);
    shownLayout->addWidget(MakeCheck(QStringLiteral("下流側"), 3224, shown), 0, 2);
    shownLayout->addWidget(new QLabel(QStringLiteral("円弧"), shown), 1, 0);
    shownLayout->addWidget(MakeCheck(QStringLiteral("上流側"), 3223, shown), 1, 1);
    shownLayout->addWidget(MakeCheck(QStringLiteral("下流側"), 3225, shown), 1, 2);
    arcLayout->addWidget(shown);
    auto* arcGrid = new QGridLayout;
    arcGrid->addWidget(DrawCondMakeLabel(QStringLiteral("円弧メッシュ線の色"), 3138, arc), 0, 0);
    arcGrid->addWidget(MakeColourButton(3138, arc), 0, 1);
    arcGrid->addWidget(DrawCondMakeLabel(QStringLiteral("通過線の色"), 3203, arc), 1, 0);
    arcGrid->addWidget(MakeColourButton(3203, arc), 1, 1);
    arcGrid->addWidget(DrawCondMakeLabel(QStringLiteral("不通過線の色"), 3204, arc), 2, 0);
    arcGrid->addWidget(MakeColourButton(3204, arc), 2, 1);
    arcGrid->addWidget(new QLabel(QStringLiteral("円弧の線幅 (pt)"), arc), 3, 0);
    arcGrid->addWidget(MakeSizeEdit(3196, arc), 3, 1);
    arcGrid->addWidget(new QLabel(QStringLiteral("通過線・不通過線の線幅 (pt)"), arc), 4, 0);
    arcGrid->addWidget(MakeSizeEdit(3221, arc), 4, 1);
    arcLayout->addLayout(arcGrid);
    arcLayout->addStretch(1);
    columns->addWidget(arc);
    root->addLayout(columns);

    // 文字表示
    auto* text = new QGroupBox(QStringLiteral("文字表示"), this);
    auto* textLayout = new QGridLayout(text);
    textLayout->addWidget(MakeCheck(QStringLiteral("上流側・下流側の文字"), 3135, text), 0, 0, 1, 2);
    textLayout->addWidget(new QLabel(QStringLiteral("形状寸法/地層名称/土質一覧表\n文字サイズ"), text), 1, 0);
    textLayout->addWidget(MakeSizeEdit(3110, text), 1, 1);
    textLayout->addWidget(new QLabel(QStringLiteral("安全率/スライス情報 文字サイズ"), text), 2, 0);
    textLayout->addWidget(MakeSizeEdit(3123, text), 2, 1);
    textLayout->setColumnStretch(2, 1);
    root->addWidget(text);

    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton(QStringLiteral("リセット"), this);
    reset->setObjectName(QStringLiteral("3164"));
    reset->setAutoDefault(false);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setProperty("controlId", 2);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    // The dimensions check box has its own handler, because it also enables the two dimension
    // colour controls. Size fields react when focus leaves them, not on each keystroke.
    connect(Check(3132), &QCheckBox::clicked, this, &CDrawCondDlg::OnDimensionCheck);
    for (int id : CHECK_IDS)
        if (id != 3132) connect(Check(id), &QCheckBox::clicked, this, &CDrawCondDlg::OnControlChange);
    connect(up, &QRadioButton::clicked, this, &CDrawCondDlg::OnControlChange);
    connect(down, &QRadioButton::clicked, this, &CDrawCondDlg::OnControlChange);
    for (int id : FIELD_IDS)
        connect(Edit(id), &CExpEdit::focusLeft, this, &CDrawCondDlg::OnControlChange);
    for (int id : COLOUR_IDS)
        connect(ColourButton(id), &QPushButton::clicked, this, [this, id] { OnColorButton(id); });
    connect(reset, &QPushButton::clicked, this, &CDrawCondDlg::OnReset);
    connect(ok, &QPushButton::clicked, this, &CDrawCondDlg::OnOK);
    // Cancel goes through the overridden reject, which restores the backup.
    connect(cancel, &QPushButton::clicked, this, &CDrawCondDlg::reject);
}

// Maps a colour button id to its settings field. Any id other than the four listed, 3204 included,
// gives the not-pass line colour. It reads m_core unchecked, so callers test for a null core
// first.
int* CDrawCondDlg::ColourField(int id) {
    CRefDraw& d = m_core->m_Reg.m_RefDraw;
    switch (id) {
        case 3136:
            return &d.m_nColorLine;
        case 3137:
            return &d.m_nColorText;
        case 3138:
            return &d.m_nColorMeshGrid;
        case 3203:
            return &d.m_nColorPassLine;
        default:
            return &d.m_nColorNotPassLine;
    }
}

// Copies the live settings into the controls. Reset also calls this, so it must cover every
// control.
void CDrawCondDlg::FillControls() {
    if (m_core == nullptr) return;
    const CRefDraw& d = m_core->m_Reg.m_RefDraw;
    Check(3132)->setChecked(d.m_nDrawDanmen != 0);
    Check(3124)->setChecked(d.m_nShowStratumName != 0);
    Check(3134)->setChecked(d.m_nShowPointNum != 0);
    Check(3135)->setChecked(d.m_nShowText != 0);
    Check(3222)->setChecked(d.m_nArcMesh[0] != 0);
    Check(3224)->setChecked(d.m_nArcMesh[1] != 0);
    Check(3223)->setChecked(d.m_nArcCurve[0] != 0);
    Check(3225)->setChecked(d.m_nArcCurve[1] != 0);
    (d.m_nSideStraParam == 1 ? Radio(3199) : Radio(3198))->setChecked(true);
    Edit(3110)->SetInt(d.m_nFontSize);
    Edit(3123)->SetInt(d.m_nFontSizeFs);
    Edit(3196)->SetInt(d.m_nThickSlide);
    Edit(3197)->SetInt(d.m_nThickWater);
    Edit(3221)->SetInt(d.m_nThickPassLine);
    for (int id : COLOUR_IDS) {
        CExpButton* button = ColourButton(id);
        // Stored colours are integers; ResultColour turns them into the button's face colour.
        button->faceColour = ResultColour(static_cast<unsigned>(*ColourField(id)));
        button->update();
    }
    // The dimension colour controls are enabled only while dimensions are drawn.
    const bool dimensions = Check(3132)->isChecked();
    for (int id : {3136, 3137}) {
        ColourButton(id)->setEnabled(dimensions);
        Label(id)->setEnabled(dimensions);
    }
}

// Writes the controls into the live settings, not into a copy, so every change is previewed at
// once.
void CDrawCondDlg::ReadControls() {
    if (m_core == nullptr) return;
    CRefDraw& d = m_core->m_Reg.m_RefDraw;
    d.m_nDrawDanmen = Check(3132)->isChecked() ? 1 : 0;
    d.m_nShowStratumName = Check(3124)->isChecked() ? 1 : 0;
    d.m_nShowPointNum = Check(3134)->isChecked() ? 1 : 0;
    d.m_nShowText = Check(3135)->isChecked() ? 1 : 0;
    d.m_nArcMesh[0] = Check(3222)->isChecked() ? 1 : 0;
    d.m_nArcMesh[1] = Check(3224)->isChecked() ? 1 : 0;
    d.m_nArcCurve[0] = Check(3223)->isChecked() ? 1 : 0;
    d.m_nArcCurve[1] = Check(3225)->isChecked() ? 1 : 0;
    d.m_nSideStraParam = Radio(3199)->isChecked() ? 1 : 0;
    // An emptied size keeps its last value: the settings never hold an undefined size.
    const std::pair<int, int*> sizes[] = {{3110, &d.m_nFontSize},
                                          {3123, &d.m_nFontSizeFs},
                                          {3196, &d.m_nThickSlide},
                                          {3197, &d.m_nThickWater},
                                          {3221, &d.m_nThickPassLine}};
    // Example: a font size of 10 whose field is emptied shows 10 again and the setting stays 10. A
    // typed value is truncated to int.
    for (const auto& [id, field] : sizes) {
        CExpEdit* edit = Edit(id);
        const double value = edit->GetDouble();
        if (value == UNDEF_VALUE)
            edit->SetInt(*field);
        else
            *field = static_cast<int>(value);
    }
}

// This is not gated by m_initialising; a click signal comes only from the user, never from
// setChecked.
void CDrawCondDlg::OnDimensionCheck() {
    ReadControls();
    const bool dimensions = Check(3132)->isChecked();
    for (int id : {3136, 3137}) {
        ColourButton(id)->setEnabled(dimensions);
        Label(id)->setEnabled(dimensions);
    }
    Send(ResultMessage::UM_REDRAW);
}

void CDrawCondDlg::OnControlChange() {
    if (m_initialising) return;
    ReadControls();
    Send(ResultMessage::UM_REDRAW);
}

// If the chooser is cancelled nothing changes. Otherwise the colour is stored packed through
// MakeColorRef, shown on the button and previewed.
void CDrawCondDlg::OnColorButton(int id) {
    if (m_core == nullptr) return;
    int* field = ColourField(id);
    QColor chosen;
    if (!GetUiService().ChooseColor(this, ResultColour(static_cast<unsigned>(*field)), chosen)) return;
    *field = MakeColorRef(chosen.red(), chosen.green(), chosen.blue());
    CExpButton* button = ColourButton(id);
    button->faceColour = chosen;
    button->update();
    Send(ResultMessage::UM_REDRAW);
}

// The backup is left as it was, so Cancel after Reset still brings back the settings that were in
// place when the dialog opened.
void CDrawCondDlg::OnReset() {
    if (m_core == nullptr) return;
    // The slice-information switches have their own dialog and keep their values.
    m_core->m_Reg.m_RefDraw.Default(false);
    FillControls();
    Send(ResultMessage::UM_REDRAW);
}

// An OK that changed nothing is handled as Cancel, so RunModal returns 0. m_changedOK is set
// before accept so that RunModal can tell a real change.
void CDrawCondDlg::OnOK() {
    if (m_core == nullptr) {
        reject();
        return;
    }
    ReadControls();
    if (m_core->m_Reg.m_RefDraw.IsSame(&m_backup)) {
        reject();
        return;
    }
    m_changedOK = true;
    Send(ResultMessage::UM_REDRAW);
    accept();
}

// Cancel, Esc and an unchanged OK all end here. The backup is restored and the view redrawn, which
// undoes every previewed change.
void CDrawCondDlg::reject() {
    if (m_core != nullptr) m_core->m_Reg.m_RefDraw = m_backup;
    Send(ResultMessage::UM_REDRAW);
    QDialog::reject();
}

// Returns 1 only for an accepted dialog with changed settings, as OnOK decides.
int CDrawCondDlg::RunModal() {
    return exec() == QDialog::Accepted && m_changedOK ? 1 : 0;
}

// ---- CDrawSliceInfoDlg ----

CDrawSliceInfoDlg::CDrawSliceInfoDlg(CManageCore* core, QWidget* parent) : QDialog(parent), m_core(core) {
    // Check box SWITCH_IDS[i] shows switch m_nSliceInfo[i]; index 0 is the slice number box, 3219.
    setWindowTitle(QStringLiteral("スライス情報 表示設定"));
    setObjectName(QStringLiteral("3043"));
    Build();
    if (m_core != nullptr) {
        for (int i = 0; i < CRefDraw::SLICE_INFO_COUNT; ++i)
            Check(SWITCH_IDS[i])->setChecked(m_core->m_Reg.m_RefDraw.m_nSliceInfo[i] != 0);
    }
}

CDrawSliceInfoDlg::CDrawSliceInfoDlg(const StageContext& context)
    : CDrawSliceInfoDlg(context.core, context.parent) {}

QCheckBox* CDrawSliceInfoDlg::Check(int id) const {
    return ResultControl<QCheckBox>(this, id);
}

void CDrawSliceInfoDlg::Build() {
    auto* root = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    auto* stratum = new QGroupBox(QStringLiteral("地層"), this);
    auto* stratumLayout = new QVBoxLayout(stratum);
    // The display order differs from the order of the stored switches; the ids tie each box to its
    // switch.
    const std::pair<int, const char*> stratumItems[] = {{3209, "A 地層面積"},
                                                        {3211, "γ 単位体積重量"},
                                                        {3212, "W 地層重量"},
                                                        {3213, "XY座標"},
                                                        {3215, "重心位置"}};
    for (const auto& [id, caption] : stratumItems)
        stratumLayout->addWidget(MakeCheck(QString::fromUtf8(caption), id, stratum));
    groups->addWidget(stratum);
    auto* slip = new QGroupBox(QStringLiteral("すべり面"), this);
    auto* slipLayout = new QVBoxLayout(slip);
    const std::pair<int, const char*> slipItems[] = {{3210, "C 粘着力"},
                                                     {3214, "φ 内部摩擦角"},
                                                     {3216, "α すべり面角度"},
                                                     {3217, "L すべり面長さ"},
                                                     {3218, "U 間隙水圧"}};
    for (const auto& [id, caption] : slipItems)
        slipLayout->addWidget(MakeCheck(QString::fromUtf8(caption), id, slip));
    groups->addWidget(slip);
    root->addLayout(groups);
    root->addWidget(MakeCheck(QStringLiteral("スライス番号"), 3219, this));

    auto* buttons = new QHBoxLayout;
    // These buttons get id names so the connect calls below can find them with findChild.
    const std::pair<int, const char*> tools[] = {{3167, "全ON"}, {3168, "全OFF"}, {3183, "リセット"}};
    for (const auto& [id, caption] : tools) {
        auto* button = new QPushButton(QString::fromUtf8(caption), this);
        button->setObjectName(QString::number(id));
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(findChild<QPushButton*>(QStringLiteral("3167")), &QPushButton::clicked, this,
            &CDrawSliceInfoDlg::OnAllOn);
    connect(findChild<QPushButton*>(QStringLiteral("3168")), &QPushButton::clicked, this,
            &CDrawSliceInfoDlg::OnAllOff);
    connect(findChild<QPushButton*>(QStringLiteral("3183")), &QPushButton::clicked, this,
            &CDrawSliceInfoDlg::OnReset);
    connect(ok, &QPushButton::clicked, this, &CDrawSliceInfoDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the check boxes change; the settings wait for OK.
void CDrawSliceInfoDlg::OnAllOn() {
    for (int id : SWITCH_IDS)
        Check(id)->setChecked(true);
}

void CDrawSliceInfoDlg::OnAllOff() {
    for (int id : SWITCH_IDS)
        Check(id)->setChecked(false);
}

// Reset leaves only the slice number on.
void CDrawSliceInfoDlg::OnReset() {
    OnAllOff();
    Check(3219)->setChecked(true);
}

// Writes every switch back by index; with no core it still accepts, and RunModal returns 1.
void CDrawSliceInfoDlg::OnOK() {
    if (m_core != nullptr) {
        for (int i = 0; i < CRefDraw::SLICE_INFO_COUNT; ++i)
            m_core->m_Reg.m_RefDraw.m_nSliceInfo[i] = Check(SWITCH_IDS[i])->isChecked() ? 1 : 0;
    }
    accept();
}
