/*
 * Builds and runs the dialog of display conditions: Build lays out three filter rows from ROWS,
 * three exclusion check boxes and the per-centre choice, and names every control by a number that
 * the typed getters look it up by. InitDialog copies the key chosen by Target into m_key and loads
 * the controls from it. OnOK writes the controls back into m_key and copies it into the case only
 * when it differs. Fields ties a row number to that row's four key members, so the load and store
 * loops stay parallel to ROWS.
 */
#include "stage/results/CCmdResultShowInfoDlg.h"

#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "stage/controls/CExpEdit.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// One filter row: check box, bound mode, lower and upper field, the sign text and its name.
struct Row {
    // Object names, as numbers, of the row's controls; Check, Combo, Edit and Sign find each
    // control again by this number.
    int check;
    const char* caption;
    int combo;
    int lower;
    int upper;
    int sign;
    // Set between two copies of the chosen bound sign by EnableRows, e.g. row 0 in mode 0 reads ≦
    // Fs ≦ with the padding kept.
    const wchar_t* name;
    // Width, largest value and decimals handed to MakeResultEdit for both bound fields of the row.
    int chars;
    double maxValue;
    int decimals;
};
// The row order must match Fields: 0 is Fs, 1 the driving force T, 2 the depth.
const Row ROWS[3] = {
    {7135, "安全率", 7235, 7132, 7148, 7140, L"   Fs   ", 8, 9999.999, 3},
    {7136, "滑動力 (kN/m)", 7236, 7133, 7149, 7141, L"    T    ", 6, 9999.9, 1},
    {7137, "深度 (m)", 7234, 7134, 7150, 7142, L" 深度 ", 7, 99999.9, 1},
};

// The key's fields of each row.
struct RowFields {
    int* on;
    int* open;
    double* lower;
    double* upper;
};
// Any row other than 0 or 1 falls to the depth members, so the pointers stay valid only as long as
// k does.
RowFields Fields(CResultShowKey& k, int row) {
    switch (row) {
        case 0:
            return {&k.filterFs, &k.fsOpen, &k.fsMin, &k.fsMax};
        case 1:
            return {&k.filterT, &k.tOpen, &k.tMin, &k.tMax};
        default:
            return {&k.filterDepth, &k.depthOpen, &k.depthMin, &k.depthMax};
    }
}
}  // namespace

// Build must run before InitDialog, which finds the controls by the names Build gave them.
CCmdResultShowInfoDlg::CCmdResultShowInfoDlg(CCase* activeCase, bool coverSoil, ResultMessageSender send,
                                             QWidget* parent)
    : QDialog(parent), m_case(activeCase), m_coverSoil(coverSoil), m_send(std::move(send)) {
    setWindowTitle(QStringLiteral("計算結果の表示条件"));
    setObjectName(QStringLiteral("7010"));
    Build();
    InitDialog();
}

// Each getter finds a child through ResultControl by its numeric object name; the ids must be
// those set in Build.
CExpEdit* CCmdResultShowInfoDlg::Edit(int id) const {
    return ResultControl<CExpEdit>(this, id);
}
QCheckBox* CCmdResultShowInfoDlg::Check(int id) const {
    return ResultControl<QCheckBox>(this, id);
}
QComboBox* CCmdResultShowInfoDlg::Combo(int id) const {
    return ResultControl<QComboBox>(this, id);
}
QLabel* CCmdResultShowInfoDlg::Sign(int id) const {
    return ResultControl<QLabel>(this, id);
}
QRadioButton* CCmdResultShowInfoDlg::Radio(int id) const {
    return ResultControl<QRadioButton>(this, id);
}

// A dialog made without a sender drops its messages; the two extra arguments are always 0.
void CCmdResultShowInfoDlg::Send(int message) const {
    if (m_send) m_send(message, 0, 0);
}

// coverSoil picks the cover-soil key; both the load in InitDialog and the write in OnOK go through
// here, so one dialog edits one key only.
CResultShowKey& CCmdResultShowInfoDlg::Target() const {
    return m_coverSoil ? m_case->m_PrmResult.m_ShowKeyBentonite : m_case->m_PrmResult.m_ShowKey;
}

void CCmdResultShowInfoDlg::Build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("下記の条件により計算結果を表示します"), this));
    auto* grid = new QGridLayout;
    // Starting texts only; EnableRows rewrites each sign from its combo as soon as InitDialog
    // runs.
    const wchar_t* resourceSigns[3] = {L"≦   Fs   ≦", L"＜    T    ＜", L"＜ 深度 ＜"};
    for (int i = 0; i < 3; ++i) {
        const Row& r = ROWS[i];
        auto* check = new QCheckBox(QString::fromUtf8(r.caption), this);
        check->setObjectName(QString::number(r.check));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(r.combo));
        // Index 0 is the closed bound ≦ and index 1 the open bound ＜; InitDialog, EnableRows and
        // OnOK all rely on this order.
        combo->addItem(QStringLiteral("≦"));
        combo->addItem(QStringLiteral("＜"));
        auto* sign = new QLabel(QString::fromWCharArray(resourceSigns[i]), this);
        sign->setObjectName(QString::number(r.sign));
        sign->setAlignment(Qt::AlignCenter);
        grid->addWidget(check, i, 0);
        grid->addWidget(combo, i, 1);
        grid->addWidget(MakeResultEdit(this, r.lower, r.chars, r.maxValue, r.decimals), i, 2);
        grid->addWidget(sign, i, 3);
        grid->addWidget(MakeResultEdit(this, r.upper, r.chars, r.maxValue, r.decimals), i, 4);
        // Ticking a row asks for a redraw at once, a mode change only refreshes the sign text;
        // neither writes the key before OK.
        connect(check, &QCheckBox::clicked, this, &CCmdResultShowInfoDlg::OnFilterCheck);
        connect(combo, &QComboBox::currentIndexChanged, this, &CCmdResultShowInfoDlg::OnModeSelect);
    }
    grid->setColumnStretch(5, 1);
    root->addLayout(grid);

    const std::pair<int, const char*> exclusions[3] = {{7145, "浸潤線より上に位置する円弧を除外"},
                                                       {7138, "オーバーハングする円弧を除外"},
                                                       {7139, "異常値(Fs≦0, T≦0など)を除外"}};
    for (const auto& [id, text] : exclusions) {
        auto* check = new QCheckBox(QString::fromUtf8(text), this);
        check->setObjectName(QString::number(id));
        root->addWidget(check);
    }

    auto* centreBox = new QGroupBox(QStringLiteral("各メッシュごとの表示内容"), this);
    auto* centreLayout = new QHBoxLayout(centreBox);
    auto* all = new QRadioButton(QStringLiteral("全て表示"), centreBox);
    all->setObjectName(QStringLiteral("7130"));
    auto* least = new QRadioButton(QStringLiteral("最小安全率のみ表示"), centreBox);
    least->setObjectName(QStringLiteral("7131"));
    centreLayout->addWidget(all);
    centreLayout->addWidget(least);
    centreLayout->addStretch(1);
    root->addWidget(centreBox);
    // Both radios share one handler, which works out the mode from whichever is checked.
    connect(all, &QRadioButton::clicked, this, &CCmdResultShowInfoDlg::OnCenterMode);
    connect(least, &QRadioButton::clicked, this, &CCmdResultShowInfoDlg::OnCenterMode);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = AddResultOkCancel(this, buttons);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CCmdResultShowInfoDlg::OnOK);
}

void CCmdResultShowInfoDlg::InitDialog() {
    // Without a case the controls keep their defaults, and OnOK rejects.
    if (m_case == nullptr) return;
    // Working copy; the case's key stays as it was until OnOK.
    m_key.Copy(&Target());
    for (int i = 0; i < 3; ++i) {
        const Row& r = ROWS[i];
        const RowFields f = Fields(m_key, i);
        Check(r.check)->setChecked(*f.on != 0);
        Combo(r.combo)->setCurrentIndex(*f.open != 0 ? 1 : 0);
        Edit(r.lower)->SetDouble(*f.lower);
        Edit(r.upper)->SetDouble(*f.upper);
    }
    Check(7145)->setChecked(m_key.filterSeepage != 0);
    Check(7138)->setChecked(m_key.filterOverhang != 0);
    Check(7139)->setChecked(m_key.filterInvalid != 0);
    // A minOnly other than 0 or 1 leaves both radios unchecked, and that value is written back
    // unchanged if no radio is clicked.
    m_centreMode = m_key.minOnly;
    if (m_centreMode == 0) Radio(7130)->setChecked(true);
    if (m_centreMode == 1) Radio(7131)->setChecked(true);
    // Run after loading, so the enabled rows and the sign texts match the key.
    EnableRows();
}

void CCmdResultShowInfoDlg::EnableRows() {
    for (const Row& r : ROWS) {
        const bool on = Check(r.check)->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(Combo(r.combo)), static_cast<QWidget*>(Edit(r.lower)),
                           static_cast<QWidget*>(Edit(r.upper)), static_cast<QWidget*>(Sign(r.sign))})
            w->setEnabled(on);
        const QString sign = Combo(r.combo)->currentIndex() == 0 ? QStringLiteral("≦") : QStringLiteral("＜");
        Sign(r.sign)->setText(sign + QString::fromWCharArray(r.name) + sign);
    }
}

void CCmdResultShowInfoDlg::OnFilterCheck() {
    EnableRows();
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultShowInfoDlg::OnModeSelect() {
    EnableRows();
}

void CCmdResultShowInfoDlg::OnCenterMode() {
    // -1 when neither radio is checked; a click on the already chosen mode sends no redraw.
    const int mode = Radio(7130)->isChecked() ? 0 : Radio(7131)->isChecked() ? 1 : -1;
    if (mode == m_centreMode) return;
    m_centreMode = mode;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultShowInfoDlg::OnOK() {
    if (m_case == nullptr) {
        reject();
        return;
    }
    // E.g. lower 2.0 and upper 1.5 are stored as 1.5 and 2.0; a bound left as UNDEF_VALUE keeps
    // its place, whatever the other holds.
    for (int i = 0; i < 3; ++i) {
        const Row& r = ROWS[i];
        const RowFields f = Fields(m_key, i);
        *f.on = Check(r.check)->isChecked() ? 1 : 0;
        *f.open = Combo(r.combo)->currentIndex() == 0 ? 0 : 1;
        *f.lower = Edit(r.lower)->GetDouble();
        *f.upper = Edit(r.upper)->GetDouble();
        // Bounds typed the wrong way round are taken in ascending order.
        if (*f.lower != UNDEF_VALUE && *f.upper != UNDEF_VALUE && *f.lower > *f.upper)
            std::swap(*f.lower, *f.upper);
    }
    m_key.filterSeepage = Check(7145)->isChecked() ? 1 : 0;
    m_key.filterOverhang = Check(7138)->isChecked() ? 1 : 0;
    m_key.filterInvalid = Check(7139)->isChecked() ? 1 : 0;
    m_key.minOnly = m_centreMode;
    CResultShowKey& target = Target();
    // An unchanged key ends as rejected, so RunModal gives 0 and SetModify is not called.
    if (m_key.IsSame(&target)) {
        reject();
        return;
    }
    // The key is flagged as modified after the copy; accept makes RunModal give 1.
    target.Copy(&m_key);
    target.SetModify();
    accept();
}
