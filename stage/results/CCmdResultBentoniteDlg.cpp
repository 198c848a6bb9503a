/*
 * A Qt dialog for the results of the bentonite sheet cover check: a read-only grid of slip safety
 * factors per pattern, the uplift thickness check at rapid drawdown, and an embedment check whose
 * inputs the user edits. The constructor backs up the calculation settings and the bentonite show
 * key, and InitDialog switches the arc display into bentonite mode. Each edit, box or list change
 * goes through Recalculate: ReadControls writes the controls into m_PrmCalc, SendInputs copies
 * them to the result snapshot, CalcAnteiFixBentonite recomputes and Fill redraws every control.
 * OnCalcStart runs the circular slip calculation through CCalcRun. Sub-dialogs come from a
 * replaceable static runner table, and Finish either keeps the changes or restores the backups.
 */
#include "stage/results/CCmdResultBentoniteDlg.h"

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/DesignStandard.h"
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/commands/CManageStage.h"
#include "stage/conditions/CCmdSoakCoefDlg.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/reference/RefValueDlgs.h"
#include "stage/results/CCalcRun.h"
#include "stage/results/CCmdResultBentoniteInternalDlg.h"
#include "stage/results/CCmdResultBentonitePointDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CGroupHeader.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// Key handed to the rounding base, both for the digits of the safety factor edit and grid and for
// rounding each factor before it is compared.
constexpr int FS_CODE = 163;
// A factor fails only when the required value exceeds the rounded one by more than this, so equal
// values pass: required 1.2 and shown 1.2 give a difference of 0, which is not a failure.
constexpr double FS_TOLERANCE = 1e-13;
constexpr int PATTERN_COLUMNS = 5;   // one per pattern of the reservoir standard
// Bounds the list entries, the summary fill, the clamp of the selected pattern and the grid's
// fixed width; the fifth grid column is hidden.
constexpr int CHECKED_PATTERNS = 4;  // the liquefaction pattern is not checked
// Used both for each column's width and to size the whole grid, so the two stay in step.
constexpr int SUMMARY_COLUMN_WIDTH = 72;

// Reference dialogs opened from here.
constexpr int REF_BLANKET = 6069;
constexpr int REF_COVER_FS = 6071;
constexpr int REF_PATH = 6078;
constexpr int REF_ALLOW_LEAK = 7022;

// What the references hand back when the dialog does not say.
constexpr double COVER_FS = 1.2;
// Used only when the reference dialog is not a CRefSoakAllowDlg. Unlike COVER_FS, it is not
// substituted for an invalid value.
constexpr double ALLOW_LEAK = 1.0e-5;

// The sheet record's values: L (the body's bottom width), Dg, X1, t.
constexpr int SHEET_XD = 0;
constexpr int SHEET_DG = 1;
// Index 2 of the record is never read here.
constexpr int SHEET_T = 3;

// The labels of the embedment group with their ids.
struct LabelText {
    // Object name of the label; UpdateEnabling finds the label again by this number.
    int id;
    const char* text;
};
// Read by Build's label lambda to give each embedment label its text, and by UpdateEnabling to
// enable or disable every one of them.
constexpr LabelText kLabels[] = {
    {7268, "照査対象"}, {7269, "不透水層までの距離  d"},
    {7270, "(m)"},      {7271, "許容漏水量  qfa"},
    {7272, "(m3/s/m)"}, {7283, "基礎地盤の透水係数  k"},
    {7285, "(m/s)"},    {7295, "覆土の透水係数  kc1"},
    {7296, "(m/s)"},    {7298, "覆土の鉛直方向の透水係数  k1"},
    {7299, "(m/s)"},    {7273, "有効浸透路長の不足分  xr"},
    {7274, "(m)"},      {7275, "必要ブランケット長  x"},
    {7276, "(m)"},      {7280, "必要根入れ長さ  xn"},
    {7281, "(m)"},
};

// A function-local static, built on the first call and shared by every dialog. Each slot maps a
// context to an answer. CircleResults passes on the sub-dialog's RunModal result, which
// OnCircleResults compares against 1.
std::array<BentoniteSubDialogRunner, static_cast<size_t>(BentoniteSubDialog::Count)>& BentoniteSubDialogs() {
    static std::array<BentoniteSubDialogRunner, static_cast<size_t>(BentoniteSubDialog::Count)> runners = [] {
        std::array<BentoniteSubDialogRunner, static_cast<size_t>(BentoniteSubDialog::Count)> built;
        built[static_cast<size_t>(BentoniteSubDialog::CircleResults)] =
            [](const BentoniteSubDialogContext& c) {
                CCmdResultBentoniteInternalDlg dlg(c.core, c.activeCase, c.send, c.parent);
                return dlg.RunModal();
            };
        // This runner ignores the result of exec and always answers 1; OnLineResults discards the
        // answer in any case.
        built[static_cast<size_t>(BentoniteSubDialog::LineResults)] = [](const BentoniteSubDialogContext& c) {
            CCmdResultBentonitePointDlg dlg(c.core, c.activeCase, c.send, c.parent);
            dlg.exec();
            return 1;
        };
        return built;
    }();
    return runners;
}

// Indexes the table directly, so kind must be a real slot. The public wrappers filter out Count
// before they get here.
const BentoniteSubDialogRunner& SubDialog(BentoniteSubDialog kind) {
    return BentoniteSubDialogs()[static_cast<size_t>(kind)];
}

QString ResultBentoniteQ(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// An invalid value shows as "-", which Fill also writes into the result edits.
std::wstring Fixed3(double value) {
    return IsValidValue(value) ? FormatFixed(value, 3) : std::wstring(L"-");
}

// A permeability in cm/s as the m/s of the edits.
double Metres(double cm) {
    // Example: 1.0e-3 cm/s gives 1.0e-5 m/s. An invalid value stays UNDEF_VALUE and is not scaled.
    return IsValidValue(cm) ? cm / 100.0 : UNDEF_VALUE;
}

// The same formatter writes the edits in Fill and decides in ReadPositive whether an edit was
// touched, so both must use three digits.
std::wstring ExpText(double value) {
    return FormatDoubleExp(3, value);
}

// The text an edit shows for the value, so that an untouched edit keeps the stored value.
double ReadReal(const CExpEdit* edit, double current) {
    // Rebuilds the text expected for current: empty for the edit's empty value, otherwise fixed
    // with the edit's decimals. When the text is unchanged, the stored value comes back unrounded;
    // with 3 decimals, 1.23456 shown as "1.235" stays 1.23456 and does not become 1.235.
    const std::wstring text = edit->GetText();
    if (text == (current == edit->emptyValue ? std::wstring() : FormatFixed(current, edit->decimals)))
        return current;
    return edit->GetDouble();
}

// Labels with id 0 get no object name, so the numeric lookups cannot reach them; this suits the
// fixed captions.
QLabel* MakeLabel(QWidget* parent, int id, const QString& text) {
    auto* label = new QLabel(text, parent);
    if (id != 0) label->setObjectName(QString::number(id));
    return label;
}

// The numeric object name is what Edit(id) later finds the edit by.
CExpEdit* MakeEdit(QWidget* parent, int id, int mode, int width) {
    auto* edit = new CExpEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->mode = mode;
    edit->setFixedWidth(width);
    return edit;
}

// With auto-default off, focusing a button does not make it the default; only OK is set as default
// in Build.
QPushButton* ResultBentoniteMakeButton(QWidget* parent, int id, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}
}  // namespace

// Count is ignored. Because the table is static, a replaced runner affects every later dialog. An
// empty runner disables its button in UpdateButtons and makes its handler return early.
void CCmdResultBentoniteDlg::SetSubDialog(BentoniteSubDialog kind, BentoniteSubDialogRunner runner) {
    if (kind == BentoniteSubDialog::Count) return;
    BentoniteSubDialogs()[static_cast<size_t>(kind)] = std::move(runner);
}

// Returns a copy of the runner, or an empty runner for Count.
BentoniteSubDialogRunner CCmdResultBentoniteDlg::GetSubDialog(BentoniteSubDialog kind) {
    return kind == BentoniteSubDialog::Count ? BentoniteSubDialogRunner() : SubDialog(kind);
}

// An invalid required value gives "-" and no relation or verdict. Example: thickness 1.5 and
// required 1.5 give "1.500", ≧ and OK. An invalid thickness with required 1.5 gives ＜ and NG.
UpliftVerdict CCmdResultBentoniteDlg::GetUpliftVerdict(double thickness, double required) {
    if (!IsValidValue(required)) return {L"-", L"", L""};
    // Equal thickness satisfies the check; an unknown thickness does not.
    const bool ok = IsValidValue(thickness) && required <= thickness;
    return {FormatFixed(required, 3), ok ? L"≧" : L"＜", ok ? L"… OK" : L"… NG"};
}

// Averages by thickness: dg of sheet at kg and t − dg of cover at kc1, divided by t. Example: t=2,
// dg=0.5, kg=1e-9, kc1=1e-5 gives (1.5e-5 + 5e-10)/2 = 7.50025e-6. A zero t returns UNDEF_VALUE
// rather than dividing by zero.
double CCmdResultBentoniteDlg::WeightedK1(double t, double dg, double kgMetres, double kc1Metres) {
    if (!IsValidValue(t) || !IsValidValue(dg) || !IsValidValue(kgMetres) || !IsValidValue(kc1Metres) ||
        t == 0.0)
        return UNDEF_VALUE;
    return ((t - dg) * kc1Metres + dg * kgMetres) / t;
}

// The backups taken here are what Finish restores on Cancel or when nothing changed. Both show
// keys are set to the internal side. Build must run before InitDialog, because InitDialog finds
// its controls by object name.
CCmdResultBentoniteDlg::CCmdResultBentoniteDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send,
                                               QWidget* parent, CManageStage* stage)
    : CResultCaseDlg(core, activeCase, std::move(send), parent, Keys::EnterNext),
      m_stage(stage),
      m_calcBackup(std::make_unique<CPrmCalc>()) {
    if (m_case != nullptr) {
        CPrmResult& r = Result();
        m_calcBackup->Copy(&m_case->m_PrmCalc);
        m_keyBackup = r.m_ShowKeyBentonite;
        r.m_ShowKey.side = CPrmResult::SET_INTERNAL;
        r.m_ShowKeyBentonite.side = CPrmResult::SET_INTERNAL;
    }
    if (core != nullptr) m_fsDigits = core->GetRoundBase()->Digit(FS_CODE);
    setWindowTitle(QStringLiteral("計算結果 (ベントナイトシート覆土照査)"));
    setObjectName(QStringLiteral("7054"));
    Build();
    InitDialog();
}

// The sender answers 0 when the context has no stage.
CCmdResultBentoniteDlg::CCmdResultBentoniteDlg(const StageContext& context)
    : CCmdResultBentoniteDlg(
          context.core, context.activeCase,
          [stage = context.stage](int m, uintptr_t w, intptr_t l) -> intptr_t {
              return stage != nullptr ? stage->SendMessage(m, w, l) : 0;
          },
          context.parent, context.stage) {}

CCmdResultBentoniteDlg::~CCmdResultBentoniteDlg() = default;

// These four lookups find a child by its numeric object name and return null when no child has
// that name.
CExpEdit* CCmdResultBentoniteDlg::Edit(int id) const {
    return findChild<CExpEdit*>(QString::number(id));
}

QLabel* CCmdResultBentoniteDlg::Label(int id) const {
    return findChild<QLabel*>(QString::number(id));
}

QPushButton* CCmdResultBentoniteDlg::Button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

QCheckBox* CCmdResultBentoniteDlg::Check(int id) const {
    return findChild<QCheckBox*>(QString::number(id));
}

// Creates every control with a numeric object name, sets the limits of the edits and wires the
// signals. The connects come last because they look up the buttons and edits by name.
void CCmdResultBentoniteDlg::Build() {
    auto* root = new QVBoxLayout(this);

    // The circular and straight slips of the cover soil.
    auto* slipBox = new QGroupBox(QStringLiteral("シート上流側の覆土の安定計算"), this);
    auto* slipLayout = new QHBoxLayout(slipBox);
    // Five pattern columns by four slip and state rows, read-only, with no scroll bars; the height
    // and width are fixed in InitDialog.
    m_summary = new CSpreadGrid(slipBox);
    m_summary->setObjectName(QStringLiteral("7177"));
    m_summary->SetMaxCols(PATTERN_COLUMNS);
    m_summary->SetMaxRows(4);
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    slipLayout->addWidget(m_summary);
    auto* slipButtons = new QVBoxLayout;
    slipButtons->addWidget(
        ResultBentoniteMakeButton(slipBox, 7171, QStringLiteral("（円弧すべり）\n計算開始")));
    slipButtons->addWidget(ResultBentoniteMakeButton(slipBox, 7167, QStringLiteral("円弧すべり\n計算結果")));
    slipButtons->addWidget(ResultBentoniteMakeButton(slipBox, 7279, QStringLiteral("直線すべり\n計算結果")));
    slipButtons->addStretch(1);
    slipLayout->addLayout(slipButtons);
    slipLayout->addStretch(1);
    root->addWidget(slipBox);

    // Shown by Fill only when the internal run was stopped.
    m_stoppedMark = MakeStoppedMark(this);
    root->addWidget(m_stoppedMark);

    // The cover thickness against uplift at rapid drawdown.
    auto* upliftBox = new QGroupBox(QStringLiteral("水位急降下時の覆土厚検討"), this);
    auto* uplift = new QVBoxLayout(upliftBox);
    auto* fsRow = new QHBoxLayout;
    fsRow->addWidget(MakeLabel(upliftBox, 0, QStringLiteral("揚圧力に対する安全率  Fs")));
    auto* fs = MakeEdit(upliftBox, 7255, 2, 70);
    fsRow->addWidget(fs);
    auto* fsReference = ResultBentoniteMakeButton(upliftBox, 7278, QStringLiteral("参考値"));
    fsRow->addWidget(fsReference);
    fsRow->addStretch(1);
    uplift->addLayout(fsRow);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(MakeLabel(upliftBox, 0, QStringLiteral("覆土厚  d =")));
    auto* thickness = MakeEdit(upliftBox, 7256, 2, 90);
    // Shows the cover thickness from the results and cannot be typed into.
    thickness->setReadOnly(true);
    checkRow->addWidget(thickness);
    checkRow->addWidget(MakeLabel(upliftBox, 0, QStringLiteral("(m)")));
    auto* relation = MakeLabel(upliftBox, 7257, QString());
    // Sized for the wider relation sign, so the row does not shift when the relation changes.
    relation->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("＜")) + 12);
    relation->setAlignment(Qt::AlignCenter);
    checkRow->addWidget(relation);
    checkRow->addWidget(MakeLabel(upliftBox, 0, QStringLiteral("Fs × P / γt =")));
    // Holds the required thickness as text from GetUpliftVerdict, which may be "-".
    auto* required = MakeEdit(upliftBox, 7259, 0, 90);
    required->setReadOnly(true);
    checkRow->addWidget(required);
    checkRow->addWidget(MakeLabel(upliftBox, 0, QStringLiteral("(m)")));
    auto* verdict = MakeLabel(upliftBox, 7258, QString());
    verdict->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("… NG")) + 12);
    checkRow->addWidget(verdict);
    checkRow->addStretch(1);
    uplift->addLayout(checkRow);
    root->addWidget(upliftBox);

    // The embedment of the sheet.
    auto* neireBox = new QGroupBox(QStringLiteral("根入れ長さの検討"), this);
    auto* neire = new QGridLayout(neireBox);
    // Looks a caption up in kLabels; an id not listed gets an empty label that still carries its
    // object name.
    auto label = [&](int id) {
        for (const LabelText& l : kLabels)
            if (l.id == id) return MakeLabel(neireBox, id, QString::fromUtf8(l.text));
        return MakeLabel(neireBox, id, QString());
    };
    auto* blanketRow = new QHBoxLayout;
    m_blanket = new QCheckBox(QStringLiteral("人工ブランケット工法の考え方に準拠し照査する"), neireBox);
    m_blanket->setObjectName(QStringLiteral("7305"));
    blanketRow->addWidget(m_blanket);
    auto* helpBlanket = new CExpButton(QStringLiteral("？"), neireBox);
    helpBlanket->setObjectName(QStringLiteral("7277"));
    helpBlanket->setAutoDefault(false);
    helpBlanket->setFixedWidth(28);
    blanketRow->addWidget(helpBlanket);
    auto* helpPath = new CExpButton(QStringLiteral("？"), neireBox);
    helpPath->setObjectName(QStringLiteral("7304"));
    helpPath->setAutoDefault(false);
    helpPath->setFixedWidth(28);
    blanketRow->addWidget(helpPath);
    blanketRow->addStretch(1);
    neire->addLayout(blanketRow, 0, 0, 1, 4);

    // Row 0 holds the blanket box and its two help buttons.
    int row = 1;
    neire->addWidget(label(7268), row, 0);
    m_target = new QComboBox(neireBox);
    m_target->setObjectName(QStringLiteral("7267"));
    neire->addWidget(m_target, row++, 1, 1, 2, Qt::AlignLeft);
    // Adds a caption, an edit 100 wide and a unit label on the current row, then moves to the next
    // row.
    auto inputRow = [&](int caption, int editId, int mode, int unit) {
        neire->addWidget(label(caption), row, 0);
        neire->addWidget(MakeEdit(neireBox, editId, mode, 100), row, 1);
        neire->addWidget(label(unit), row, 2);
        ++row;
    };
    inputRow(7269, 7263, 2, 7270);
    inputRow(7271, 7264, 0, 7272);
    // Placed on row - 1, the allowed-leak row that was just added.
    neire->addWidget(ResultBentoniteMakeButton(neireBox, 7302, QStringLiteral("参考値")), row - 1, 3,
                     Qt::AlignLeft);
    inputRow(7283, 7284, 0, 7285);
    m_weighted =
        new QCheckBox(QStringLiteral("k1を覆土とベントナイトシートの加重平均透水係数より求める"), neireBox);
    m_weighted->setObjectName(QStringLiteral("7294"));
    neire->addWidget(m_weighted, row++, 0, 1, 4);
    inputRow(7295, 7297, 0, 7296);
    inputRow(7298, 7300, 0, 7299);
    // Read-only result rows for xr, x and xn, which Fill writes as text.
    for (const auto& [caption, id, unit] :
         {std::array<int, 3>{7273, 7266, 7274}, std::array<int, 3>{7275, 7265, 7276},
          std::array<int, 3>{7280, 7306, 7281}}) {
        neire->addWidget(label(caption), row, 0);
        auto* result = MakeEdit(neireBox, id, 0, 100);
        result->setReadOnly(true);
        neire->addWidget(result, row, 1);
        neire->addWidget(label(unit), row, 2);
        ++row;
    }
    // Five info labels in column 4 beside the input rows, spanning rows 1 to row - 1; Fill writes
    // their text.
    auto* info = new QVBoxLayout;
    for (int id = 7289; id <= 7293; ++id)
        info->addWidget(MakeLabel(neireBox, id, QString()));
    neire->addLayout(info, 1, 4, row - 1, 1, Qt::AlignTop);
    neire->setColumnStretch(5, 1);
    root->addWidget(neireBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = ResultBentoniteMakeButton(this, 1, QStringLiteral("OK"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    auto* cancel = ResultBentoniteMakeButton(this, 2, QStringLiteral("キャンセル"));
    cancel->setProperty("controlId", 2);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    // Numbers and their decimals.
    fs->minValue = 0.0;
    fs->maxValue = 99.999;
    fs->decimals = m_fsDigits;
    fs->textLimit = m_fsDigits + 3;
    // The cover thickness and the distance d share these limits and 3 decimals.
    for (CExpEdit* e : {thickness, Edit(7263)}) {
        e->minValue = 0.0;
        e->maxValue = 999999.999;
        e->decimals = 3;
        e->textLimit = 10;
    }

    connect(Button(7171), &QPushButton::clicked, this, &CCmdResultBentoniteDlg::OnCalcStart);
    connect(Button(7167), &QPushButton::clicked, this, &CCmdResultBentoniteDlg::OnCircleResults);
    connect(Button(7279), &QPushButton::clicked, this, &CCmdResultBentoniteDlg::OnLineResults);
    connect(fsReference, &QPushButton::clicked, this, &CCmdResultBentoniteDlg::OnFsReference);
    connect(Button(7302), &QPushButton::clicked, this, &CCmdResultBentoniteDlg::OnLeakReference);
    connect(helpBlanket, &QPushButton::clicked, this, &CCmdResultBentoniteDlg::OnHelpBlanket);
    connect(helpPath, &QPushButton::clicked, this, &CCmdResultBentoniteDlg::OnHelpPath);
    // Leaving any of these edits recalculates. Leaving kc1 (7297) passes true, so k1 is first
    // rebuilt from the weighted mean.
    for (int id : {7255, 7263, 7264, 7284, 7300})
        connect(Edit(id), &CExpEdit::focusLeft, this, [this] { Recalculate(); });
    connect(Edit(7297), &CExpEdit::focusLeft, this, [this] { Recalculate(true); });
    // activated and clicked fire only on user action, so the setCurrentIndex and setChecked calls
    // in Fill do not start another recalculation.
    connect(m_target, &QComboBox::activated, this, [this](int) { Recalculate(); });
    connect(m_blanket, &QCheckBox::clicked, this, [this] {
        UpdateEnabling();
        Recalculate();
    });
    connect(m_weighted, &QCheckBox::clicked, this, [this] {
        UpdateEnabling();
        Recalculate(true);
    });
    // Both a click and leaving a cell select; for LeaveCell the lambda uses the last two
    // coordinates the signal carries.
    connect(m_summary, &CSpreadGrid::Click, this, [this](int c, int r) { OnGridSelect(c, r); });
    connect(m_summary, &CSpreadGrid::LeaveCell, this,
            [this](int, int, int c, int r, bool*) { OnGridSelect(c, r); });
    // OK and Cancel go through the overridden accept and reject, and so through Finish.
    connect(ok, &QPushButton::clicked, this, &CCmdResultBentoniteDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CCmdResultBentoniteDlg::reject);
}

void CCmdResultBentoniteDlg::InitDialog() {
    // Keeps OnGridSelect from acting while the grid is set up.
    m_initialising = true;
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    CPrmArc& arc = m_case->m_PrmArc;
    arc.m_bBentoniteMode = true;
    arc.m_bShowInternalArc = true;
    arc.m_bShowInternalCheck = true;

    // The fixed checks: a fresh snapshot only where no results were computed from the old one.
    SendInputs();
    r.CalcAnteiFixBentonite();

    // The summary: one column per pattern, four rows of slip kind and state, read-only.
    m_summary->SetShadowColor(ResultColour(HEADER_COLOUR));
    m_summary->Col = CSpreadGrid::ALL;
    m_summary->Row = CSpreadGrid::ALL;
    // Sets the type and lock on all cells at once, because Col and Row are both ALL.
    m_summary->SetTypeFloat(m_fsDigits, -9999.0, 9999.0);
    m_summary->SetLock(true);
    SetCornerCaption(m_summary, QStringLiteral("選択結果"));
    const int standard = m_case->m_PrmReference.m_nStandard;
    static const wchar_t* const names[PATTERN_COLUMNS] = {L"完成直後", L"常時\n満水位", L"設計\n洪水位",
                                                          L"水位\n急降下時", L"液状化時"};
    for (int p = 0; p < PATTERN_COLUMNS; ++p) {
        // Standard 0 uses the built-in names; any other standard takes its titles from
        // GetCaseTitle.
        const std::wstring name = standard == 0 ? std::wstring(names[p]) : GetCaseTitle(standard, p);
        GridSetText(m_summary, p + 1, CSpreadGrid::HEADER, name);
        m_summary->setColumnWidth(p, SUMMARY_COLUMN_WIDTH);
    }
    // Selects column PATTERN_COLUMNS, the fifth pattern's column, and hides it.
    m_summary->Col = PATTERN_COLUMNS;
    m_summary->Row = CSpreadGrid::ALL;
    m_summary->SetColHidden(true);
    const wchar_t* rowNames[4] = {L"円弧すべり  常時", L"円弧すべり  地震時", L"直線すべり  常時",
                                  L"直線すべり  地震時"};
    for (int row = 1; row <= 4; ++row)
        GridSetText(m_summary, CSpreadGrid::HEADER, row, rowNames[row - 1]);
    m_summary->verticalHeader()->setMinimumWidth(
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("円弧すべり  地震時")) + 16);
    FixSummaryHeight(m_summary);
    m_summary->setFixedWidth(m_summary->verticalHeader()->minimumWidth() +
                             CHECKED_PATTERNS * SUMMARY_COLUMN_WIDTH + 2 * m_summary->frameWidth() + 2);

    m_target->clear();
    // One line each: a list entry has no room for the headers' second line.
    for (int p = 0; p < CHECKED_PATTERNS; ++p)
        m_target->addItem(
            ResultBentoniteQ(GridGetText(m_summary, p + 1, CSpreadGrid::HEADER)).remove(QLatin1Char('\n')));

    Fill();
    UpdateEnabling();
    UpdateButtons();

    const bool events = m_summary->GetEventsEnabled();
    // Events are off so that setting the active cell does not fire Click or LeaveCell. Example: a
    // stored pattern of 4 is clamped to 3 (column 4), and draw mode 1 selects row 2 while any
    // other mode selects row 1.
    m_summary->SetEventsEnabled(false);
    const int pattern = std::clamp(r.m_ShowKey.pattern, 0, CHECKED_PATTERNS - 1);
    m_summary->SetActiveCell(pattern + 1, r.m_ShowKey.GetDrawMode() == 1 ? 2 : 1);
    m_summary->SetEventsEnabled(events);
    Send(ResultMessage::UM_REDRAW);
    adjustSize();
    m_initialising = false;
}

// Callers have already checked m_case. With no results, the whole input is sent and the rounding
// is set. With results, only the fixed-check settings are copied, so the computed results keep the
// snapshot they came from.
void CCmdResultBentoniteDlg::SendInputs() {
    CPrmResult& r = Result();
    if (!r.IsExistResult()) {
        r.InitBeforeCalc();
        m_case->SendDataInputToResult();
        if (m_core != nullptr) r.SetRounding(m_core->GetRoundBase());
        return;
    }
    // Results stand on the snapshot: only the settings of the fixed checks go on to it.
    const CPrmCalc& c = m_case->m_PrmCalc;
    CPrmCalc& s = r.m_Calc;
    s.m_dUpliftFs = c.m_dUpliftFs;
    s.m_nNeireCheck = c.m_nNeireCheck;
    s.m_nCheckPattern = c.m_nCheckPattern;
    s.m_dImpermDistance = c.m_dImpermDistance;
    s.m_dAllowLeak = c.m_dAllowLeak;
    s.m_dFoundationK = c.m_dFoundationK;
    s.m_nK1Mean = c.m_nK1Mean;
    s.m_dCoverK = c.m_dCoverK;
    s.m_dCoverKv = c.m_dCoverKv;
}

// Returns false only for non-empty text that does not parse to a positive value; in that case it
// warns and restores the previous text. Blank text yields UNDEF_VALUE. Text equal to ExpText of
// the shown value returns that value with full precision.
bool CCmdResultBentoniteDlg::ReadPositive(CExpEdit* edit, double shownValue, const wchar_t* name,
                                          double& out) {
    const std::wstring text = edit->GetText();
    // An untouched edit keeps the value behind its text.
    if (text == ExpText(shownValue)) {
        out = shownValue;
        return true;
    }
    std::wstring trimmed;
    for (wchar_t c : text)
        if (c != L' ' && c != L'\t') trimmed += c;
    if (trimmed.empty()) {
        out = UNDEF_VALUE;
        return true;
    }
    // Uses the same parser as the soak coefficient dialog, so both accept the same notation.
    const double value = CCmdSoakCoefDlg::ParseK(trimmed);
    if (!IsValidValue(value) || value <= 0.0) {
        GetUiService().MessageBox(
            this, QString::fromWCharArray(name) + QStringLiteral("は正の数値で入力してください。"),
            windowTitle(), IUiService::Icon::Warning);
        edit->setText(ResultBentoniteQ(ExpText(shownValue)));
        return false;
    }
    out = value;
    return true;
}

bool CCmdResultBentoniteDlg::ReadControls() {
    if (m_case == nullptr) return false;
    CPrmCalc& c = m_case->m_PrmCalc;
    double leak = UNDEF_VALUE, k = UNDEF_VALUE, kc1 = UNDEF_VALUE, k1 = UNDEF_VALUE;
    // All four reads come before any assignment, so a rejected value leaves m_PrmCalc as it was.
    if (!ReadPositive(Edit(7264), c.m_dAllowLeak, L"許容漏水量", leak) ||
        !ReadPositive(Edit(7284), Metres(c.m_dFoundationK), L"基礎地盤の透水係数", k) ||
        !ReadPositive(Edit(7297), Metres(c.m_dCoverK), L"覆土の透水係数", kc1) ||
        !ReadPositive(Edit(7300), Metres(c.m_dCoverKv), L"覆土の鉛直方向の透水係数", k1))
        return false;
    // When the m/s value still equals the stored value converted, the stored value is kept, so a
    // round trip cannot drift. Otherwise the value is multiplied by 100; an invalid value becomes
    // UNDEF_VALUE.
    auto centimetres = [](double metres, double stored) {
        if (metres == Metres(stored)) return stored;
        return IsValidValue(metres) ? metres * 100.0 : UNDEF_VALUE;
    };
    c.m_dUpliftFs = ReadReal(Edit(7255), c.m_dUpliftFs);
    c.m_dImpermDistance = ReadReal(Edit(7263), c.m_dImpermDistance);
    c.m_dAllowLeak = leak;
    c.m_dFoundationK = centimetres(k, c.m_dFoundationK);
    c.m_dCoverK = centimetres(kc1, c.m_dCoverK);
    c.m_dCoverKv = centimetres(k1, c.m_dCoverKv);
    // "Not needed" (2, 3) stays as it was while the box says the same.
    const bool checkedBefore = c.m_nNeireCheck == 1 || c.m_nNeireCheck == 3;
    if (m_blanket->isChecked() != checkedBefore) c.m_nNeireCheck = m_blanket->isChecked() ? 1 : 0;
    // With no selection (-1), the stored pattern is kept.
    if (m_target->currentIndex() >= 0) c.m_nCheckPattern = m_target->currentIndex();
    c.m_nK1Mean = m_weighted->isChecked() ? 1 : 0;
    return true;
}

// Does nothing while a run is going or after close. On the weighted path, k1 is written into its
// edit before ReadControls, so it is then read like typed text. kc1 is parsed straight from the
// edit in m/s, while kg is converted from cm/s.
void CCmdResultBentoniteDlg::Recalculate(bool weightedK1) {
    if (m_case == nullptr || m_running || m_closed) return;
    if (weightedK1 && m_weighted->isChecked()) {
        const CPrmResult& r = Result();
        double kc1 = CCmdSoakCoefDlg::ParseK(Edit(7297)->GetText());
        const double k1 = WeightedK1(r.m_Dam.m_Sheet.dVal[SHEET_T], r.m_Dam.m_Sheet.dVal[SHEET_DG],
                                     Metres(m_case->m_PrmSoil.m_dKg), kc1);
        Edit(7300)->setText(ResultBentoniteQ(ExpText(k1)));
    }
    // A rejected value stops here, before anything reaches the snapshot.
    if (!ReadControls()) return;
    SendInputs();
    Result().CalcAnteiFixBentonite();
    Fill();
    Send(ResultMessage::UM_REDRAW);
}

// The settings are written from m_PrmCalc and the results from the snapshot. Fill calls
// UpdateEnabling, because it may change the two boxes.
void CCmdResultBentoniteDlg::Fill() {
    if (m_case == nullptr) return;
    const CPrmResult& r = Result();
    const CPrmCalc& c = m_case->m_PrmCalc;
    const int standard = r.m_Reference.m_nStandard;

    // Uplift at rapid drawdown (none under a standard without it).
    const CALCPATTERN* drawdown = r.m_Calc.GetPattern(standard, DesignStandard::DrawdownPattern(standard));
    const double thickness =
        drawdown != nullptr ? drawdown->m_Check[0].m_dValue[tagSHEETCHECK::COVER_THICKNESS] : UNDEF_VALUE;
    const double required =
        drawdown != nullptr ? drawdown->m_Check[0].m_dValue[tagSHEETCHECK::REQUIRED_THICKNESS] : UNDEF_VALUE;
    Edit(7255)->SetDouble(c.m_dUpliftFs);
    Edit(7256)->SetDouble(thickness);
    const UpliftVerdict verdict = GetUpliftVerdict(thickness, required);
    Edit(7259)->setText(ResultBentoniteQ(verdict.required));
    Label(7257)->setText(ResultBentoniteQ(verdict.relation));
    Label(7258)->setText(ResultBentoniteQ(verdict.verdict));

    // The settings.
    m_blanket->setChecked(c.m_nNeireCheck == 1 || c.m_nNeireCheck == 3);
    m_weighted->setChecked(c.m_nK1Mean != 0);
    // An out-of-range pattern leaves the list with no selection (-1).
    m_target->setCurrentIndex(
        c.m_nCheckPattern >= 0 && c.m_nCheckPattern < m_target->count() ? c.m_nCheckPattern : -1);
    Edit(7263)->SetDouble(c.m_dImpermDistance);
    Edit(7264)->setText(ResultBentoniteQ(ExpText(c.m_dAllowLeak)));
    Edit(7284)->setText(ResultBentoniteQ(ExpText(Metres(c.m_dFoundationK))));
    Edit(7297)->setText(ResultBentoniteQ(ExpText(Metres(c.m_dCoverK))));
    Edit(7300)->setText(ResultBentoniteQ(ExpText(Metres(c.m_dCoverKv))));

    // The embedment of the snapshot's target pattern.
    const CALCPATTERN* target = r.m_Calc.GetPattern(standard, r.m_Calc.m_nCheckPattern);
    const double* v = target != nullptr ? target->m_Check[0].m_dValue : nullptr;
    const double xr = v != nullptr ? v[tagSHEETCHECK::XR] : UNDEF_VALUE;
    Edit(7266)->setText(ResultBentoniteQ(Fixed3(xr)));
    // Example: xr = -0.5 makes both edits show 照査不要; xr = 0 shows the computed x and xn.
    if (!IsValidValue(xr)) {
        Edit(7265)->setText(QStringLiteral("-"));
        Edit(7306)->setText(QStringLiteral("-"));
    } else if (xr < 0.0) {
        Edit(7265)->setText(QStringLiteral("照査不要"));
        Edit(7306)->setText(QStringLiteral("照査不要"));
    } else {
        Edit(7265)->setText(ResultBentoniteQ(Fixed3(v[tagSHEETCHECK::BLANKET_X])));
        Edit(7306)->setText(ResultBentoniteQ(Fixed3(v[tagSHEETCHECK::EMBEDMENT_XN])));
    }

    // What the check reads of the sheet and the pattern.
    const double h = target != nullptr ? target->m_Print.m_dValue[PRINTPATTERN::V_ZONE_H1] : UNDEF_VALUE;
    const double* sheet = r.m_Dam.m_Sheet.dVal;
    const double kg = m_case->m_PrmSoil.m_dKg;
    // An invalid value shows "- " and the unit in place of the number.
    auto line = [](const wchar_t* head, double value, const std::wstring& text, const wchar_t* unit) {
        return ResultBentoniteQ(std::wstring(head) +
                                (IsValidValue(value) ? text + unit : std::wstring(L"- ") + unit));
    };
    Label(7289)->setText(line(L"水深  h = ", h, FormatFixed(h, 3), L"(m)"));
    Label(7290)->setText(
        line(L"ベントナイトシート根入れ深さ  t = ", sheet[SHEET_T], FormatFixed(sheet[SHEET_T], 3), L"(m)"));
    // Dg is stored in metres and shown in millimetres: 0.0064 gives "6.4".
    Label(7291)->setText(line(L"ベントナイトシートの厚さ  Dg = ", sheet[SHEET_DG],
                              FormatFixed(sheet[SHEET_DG] * 1000.0, 1), L"(mm)"));
    // kg is stored in cm/s and shown in m/s, like the permeability edits.
    Label(7292)->setText(line(L"ベントナイトシートの透水係数  kg = ", kg, ExpText(Metres(kg)), L"(m/s)"));
    Label(7293)->setText(
        line(L"堤体の底幅  xd = ", sheet[SHEET_XD], FormatFixed(sheet[SHEET_XD], 3), L"(m)"));

    FillSummary();
    UpdateEnabling();

    const bool stopped = r.IsStoppedInternal();
    m_stoppedMark->setText(stopped
                               ? QStringLiteral("円弧すべりの計算は中止されました。結果は中止までに計算した"
                                                "円弧のみのもので、判定には使えません。")
                               : QString());
    m_stoppedMark->setVisible(stopped);
}

// Clears every cell first, so cells that are left without a valid factor end up blank.
void CCmdResultBentoniteDlg::FillSummary() {
    m_summary->BlockMode = false;
    m_summary->Col = CSpreadGrid::ALL;
    m_summary->Row = CSpreadGrid::ALL;
    m_summary->SetText(std::wstring());
    for (int p = 0; p < CHECKED_PATTERNS; ++p) {
        for (int s = 0; s < 2; ++s)
            SetSummaryCell(p, s);
    }
}

// Example of the row formula: circle (kind 0) with state 1 gives row 2; straight (kind 1) with
// state 0 gives row 3. A cell is grey when the pattern has no upstream check or does not use that
// state; a circle cell is also grey when no centres exist. The factor is rounded before the
// comparison: if 1.1996 rounds to 1.20, it passes a required 1.20. Failing, stopped and passing
// values each get their own colour.
void CCmdResultBentoniteDlg::SetSummaryCell(int p, int s) {
    const CPrmResult& r = Result();
    const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, p);
    const bool upstream = pattern != nullptr && pattern->m_nUpper != 0;
    const bool state = pattern != nullptr && (s == 0 ? pattern->m_nNormal != 0 : pattern->m_nQuake != 0);
    const bool centres = r.m_Mesh[CPrmResult::SET_INTERNAL].centres.GetSize() > 0;
    const double required = pattern == nullptr ? UNDEF_VALUE
                            : s == 0           ? pattern->m_dFsNormal
                                               : pattern->m_dFsQuake;
    // Rows 1 and 2 the circles, 3 and 4 the straight slip.
    for (int kind = 0; kind < 2; ++kind) {
        const int row = kind * 2 + s + 1;
        const bool grey = !upstream || !state || (kind == 0 && !centres);
        GridSetBackColor(m_summary, p + 1, row, ResultColour(grey ? GREY : VALUE_COLOUR));
        const double fs = kind == 0 ? r.m_Mesh[CPrmResult::SET_INTERNAL].selectedFs[p][s]
                                    : r.m_StraightResult.values[CRepPoint::VALUE_FS][p][s];
        // The straight slip is formed whenever the stage opens: a state it calculates without a
        // safety factor has none (a seepage line that could not be built, no root).
        if (!IsValidValue(fs) && kind == 1 && !grey) GridSetDash(m_summary, p + 1, row);
        if (!IsValidValue(fs)) continue;
        const double shown = r.m_Rounding.Round(fs, FS_CODE);
        const bool fails = IsValidValue(required) && required - shown > FS_TOLERANCE;
        // A stopped run is never shown as passing.
        const bool stopped = kind == 0 && r.IsStoppedInternal();
        m_summary->SetForeColor(ResultColour(fails ? 0x0000FFu : stopped ? 0x000000u : 0xFF0000u));
        GridSetDouble(m_summary, p + 1, row, m_fsDigits, L"", shown);
    }
}

// Everything of the embedment check follows the blanket box. Button 7277 is hidden rather than
// disabled. The kc1 edit and its labels also need the weighted box, and k1 becomes read-only when
// it is derived from the weighted mean.
void CCmdResultBentoniteDlg::UpdateEnabling() {
    const bool b = m_blanket->isChecked();
    const bool w = m_weighted->isChecked();
    for (int id : {7263, 7264, 7284, 7297, 7300, 7266, 7265, 7306})
        Edit(id)->setEnabled(b);
    m_target->setEnabled(b);
    m_weighted->setEnabled(b);
    Button(7302)->setEnabled(b);
    for (const LabelText& l : kLabels)
        Label(l.id)->setEnabled(b);
    for (int id = 7289; id <= 7293; ++id)
        Label(id)->setEnabled(b);
    Button(7277)->setVisible(b);
    for (int id : {7297, 7295, 7296})
        findChild<QWidget*>(QString::number(id))->setEnabled(b && w);
    Edit(7300)->setReadOnly(w);
}

// During a run every button is off. A results button is also off when its runner is empty.
void CCmdResultBentoniteDlg::UpdateButtons() {
    const bool idle = !m_running;
    Button(7171)->setEnabled(idle);
    Button(7167)->setEnabled(idle && static_cast<bool>(SubDialog(BentoniteSubDialog::CircleResults)));
    Button(7279)->setEnabled(idle && static_cast<bool>(SubDialog(BentoniteSubDialog::LineResults)));
    Button(1)->setEnabled(idle);
    Button(2)->setEnabled(idle);
}

// The column selects the pattern (column 1 is pattern 0). Rows 1 and 2 also set the draw mode (0
// or 1); rows 3 and 4 change only the pattern.
void CCmdResultBentoniteDlg::OnGridSelect(int column, int row) {
    if (m_initialising || m_case == nullptr || column < 1 || row < 1) return;
    CPrmResult& r = Result();
    r.m_ShowKey.pattern = column - 1;
    r.m_ShowKeyBentonite.pattern = column - 1;
    if (row <= 2) {
        r.m_ShowKey.SetDrawMode(row - 1);
        r.m_ShowKeyBentonite.SetDrawMode(row - 1);
    }
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(column - 1));
    Send(ResultMessage::UM_REDRAW);
}

// Takes the controls first and validates the case, listing the errors if any. The internal check
// is hidden while the run goes on. The pattern is remembered before the run and sent again
// afterwards, with a minimum of 0.
void CCmdResultBentoniteDlg::OnCalcStart() {
    if (m_case == nullptr || m_running || m_closed || CCalcRun::IsRunning()) return;
    if (!ReadControls()) return;
    CErrorListDlg errors(this);
    if (!m_case->IsAllValidInternal(errors.messages)) {
        errors.exec();
        return;
    }
    CPrmResult& r = Result();
    const int remembered = r.m_ShowKeyBentonite.pattern;
    m_case->m_PrmArc.m_bShowInternalCheck = false;
    Send(ResultMessage::UM_REDRAW);

    CCalcRun run(r, parentWidget() != nullptr ? parentWidget()->window() : this);
    // Blocks Recalculate, the handlers, accept and reject until the run returns.
    m_running = true;
    UpdateButtons();
    const bool slopeResults = r.IsExistSlopeResult();
    run.Run([this, &r, slopeResults] {
        // Inside the run the input is sent again, so the calculation uses the latest data.
        m_case->SendDataInputToResult();
        // The slopes' results keep the rounding they were computed with.
        if (!slopeResults && m_core != nullptr) r.SetRounding(m_core->GetRoundBase());
        r.StartCalcInternal();
    });
    m_running = false;
    UpdateButtons();

    r.SetModify();
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(std::max(remembered, 0)));
    Send(ResultMessage::UM_REDRAW);
    m_case->m_PrmArc.m_bShowInternalCheck = true;
    Fill();
    raise();
    activateWindow();
    // The stored action is only run by RunModal after exec returns.
    if (run.IsCloseRequested()) {
        // The program closes: what was typed is kept.
        m_afterClose = run.TakeAfterClose();
        Finish(true);
        return;
    }
    // The circles found are shown a moment later, once the view has been drawn.
    QTimer::singleShot(500, this, [this] {
        if (isVisible() && !m_closed && !m_running) OnCircleResults();
    });
}

// An empty runner does nothing and never calls then. The dialog moves to 10,10 while the
// sub-dialog runs, and its geometry is restored afterwards.
void CCmdResultBentoniteDlg::RunSubDialog(BentoniteSubDialog kind, const std::function<void(int)>& then) {
    const BentoniteSubDialogRunner& run = SubDialog(kind);
    if (!run) return;
    const QRect place = geometry();
    move(10, 10);
    const int answer = run({m_core, m_case, this, m_send});
    then(answer);
    setGeometry(place);
}

void CCmdResultBentoniteDlg::OnCircleResults() {
    if (m_case == nullptr || m_running || m_closed || !SubDialog(BentoniteSubDialog::CircleResults)) return;
    // The result of ReadControls is ignored here; a rejected value has already been warned about.
    ReadControls();
    CPrmArc& arc = m_case->m_PrmArc;
    arc.m_bShowInternalCheck = false;
    Send(ResultMessage::UM_REDRAW);
    RunSubDialog(BentoniteSubDialog::CircleResults, [this](int answer) {
        if (answer != 1) return;
        CPrmResult& r = Result();
        // A later Cancel keeps the choices made there.
        m_keyBackup = r.m_ShowKeyBentonite;
        Fill();
        const bool events = m_summary->GetEventsEnabled();
        m_summary->SetEventsEnabled(false);
        const int pattern = std::clamp(r.m_ShowKeyBentonite.pattern, 0, CHECKED_PATTERNS - 1);
        m_summary->SetActiveCell(pattern + 1, r.m_ShowKeyBentonite.GetDrawMode() == 1 ? 2 : 1);
        m_summary->SetEventsEnabled(events);
    });
    arc.m_bShowInternalCheck = true;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultBentoniteDlg::OnLineResults() {
    if (m_case == nullptr || m_running || m_closed || !SubDialog(BentoniteSubDialog::LineResults)) return;
    CPrmResult& r = Result();
    CPrmArc& arc = m_case->m_PrmArc;
    // The draw mode is saved because it is written back to both keys after the sub-dialog.
    const int drawMode = r.m_ShowKeyBentonite.GetDrawMode();
    arc.m_bShowInternalArc = false;
    const int p = r.m_ShowKeyBentonite.pattern;
    // An out-of-range pattern leaves the point slide unset; it is cleared again with nulls after
    // the sub-dialog.
    if (p >= 0 && p < CRepPoint::PATTERN_COUNT)
        r.SetPointSlide(&r.m_StraightResult, &r.m_StraightResult.slipLines[p]);
    Send(ResultMessage::UM_REDRAW);
    RunSubDialog(BentoniteSubDialog::LineResults, [](int) {});
    arc.m_bShowInternalArc = true;
    r.m_ShowKey.SetDrawMode(drawMode);
    r.m_ShowKeyBentonite.SetDrawMode(drawMode);
    r.SetPointSlide(nullptr, nullptr);
    Send(ResultMessage::UM_REDRAW);
}

// answer stays 0 when there is no stage or the table creates no dialog. The dialog is returned so
// the caller can read its values after the modal run.
std::unique_ptr<IStageDialog> CCmdResultBentoniteDlg::RunReference(int id, int argument, int& answer) {
    answer = 0;
    if (m_stage == nullptr) return nullptr;
    StageContext context;
    context.core = m_core;
    context.activeCase = m_case;
    context.stage = m_stage;
    context.parent = this;
    context.argument = argument;
    std::unique_ptr<IStageDialog> dlg = m_stage->GetDialogTable().Create(id, context);
    if (dlg) answer = dlg->RunModal();
    return dlg;
}

void CCmdResultBentoniteDlg::OnFsReference() {
    int answer = 0;
    const std::unique_ptr<IStageDialog> dlg = RunReference(REF_COVER_FS, 0, answer);
    if (answer != 1) return;
    // A dialog of another type, or an invalid result, falls back to COVER_FS.
    const auto* reference = dynamic_cast<const CRefBentonite7Dlg*>(dlg.get());
    Edit(7255)->SetDouble(reference != nullptr && IsValidValue(reference->m_dResult) ? reference->m_dResult
                                                                                     : COVER_FS);
    Recalculate();
}

void CCmdResultBentoniteDlg::OnLeakReference() {
    int answer = 0;
    const std::unique_ptr<IStageDialog> dlg = RunReference(REF_ALLOW_LEAK, 1, answer);
    if (answer != 1) return;
    const auto* reference = dynamic_cast<const CRefSoakAllowDlg*>(dlg.get());
    Edit(7264)->setText(ResultBentoniteQ(ExpText(reference != nullptr ? reference->m_dValue : ALLOW_LEAK)));
    Recalculate();
}

// The help dialogs are only shown; their answer is ignored.
void CCmdResultBentoniteDlg::OnHelpBlanket() {
    int answer = 0;
    RunReference(REF_BLANKET, 0, answer);
}

void CCmdResultBentoniteDlg::OnHelpPath() {
    int answer = 0;
    RunReference(REF_PATH, 0, answer);
}

// When the dialog is already closed or has no case, it simply rejects. With keep, the controls are
// read and the change test compares both backups. When nothing changed, or on Cancel, the backups
// are put back and sent to the snapshot. Only a real change accepts, so OK with no changes makes
// RunModal return 0.
void CCmdResultBentoniteDlg::Finish(bool keep) {
    if (m_closed || m_case == nullptr) {
        QDialog::reject();
        return;
    }
    CPrmResult& r = Result();
    bool changed = false;
    if (keep) {
        ReadControls();
        changed = !m_case->m_PrmCalc.IsSame(m_calcBackup.get()) || !r.m_ShowKeyBentonite.IsSame(&m_keyBackup);
    }
    if (changed) {
        m_case->m_PrmCalc.SetModify();
    } else {
        m_case->m_PrmCalc.Copy(m_calcBackup.get());
        r.m_ShowKeyBentonite = m_keyBackup;
        // The fixed checks, which the command works once more, read the settings put back.
        SendInputs();
    }
    m_closed = true;
    CPrmArc& arc = m_case->m_PrmArc;
    arc.m_bBentoniteMode = false;
    arc.m_bShowInternalArc = false;
    arc.m_bShowInternalCheck = false;
    // Side -1 takes both keys off the internal side set in the constructor.
    r.m_ShowKey.side = -1;
    r.m_ShowKeyBentonite.side = -1;
    Send(ResultMessage::UM_REDRAW);
    if (changed)
        QDialog::accept();
    else
        QDialog::reject();
}

void CCmdResultBentoniteDlg::accept() {
    // Nothing closes the stage under a run.
    if (m_running) return;
    Finish(true);
}

void CCmdResultBentoniteDlg::reject() {
    // Cancel is ignored during a run, like OK.
    if (m_running) return;
    Finish(false);
}

// The after-close action runs on the event loop once exec has returned. An accepted dialog gives
// 1, anything else 0.
int CCmdResultBentoniteDlg::RunModal() {
    const int result = exec();
    if (m_afterClose) {
        QTimer::singleShot(0, m_afterClose);
        m_afterClose = nullptr;
    }
    return result == QDialog::Accepted ? 1 : 0;
}
