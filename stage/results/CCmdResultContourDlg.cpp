/*
 * Edits the case's normal result display key: whether numbers and contours are shown, lines or
 * painted bands, the contour interval and a five-level safety-factor colour gradient. Build lays
 * out the controls, InitDialog loads them from a private copy of the key, and each change of style
 * or of the contour check asks the main window for a redraw. OnOK checks the typed values, fills
 * the two untyped levels and writes the copy back to the case only when it differs. RunModal turns
 * the outcome into the caller's code.
 */
#include "stage/results/CCmdResultContourDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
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
#include "stage/controls/CSmoothColorBox.h"
#include "stage/controls/UiService.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// The three typed levels, in the order of level indexes 0, 2 and 4; the loops map level i * 2 to
// entry i.
const int LEVEL_IDS[3] = {7151, 7152, 7153};

// Packs the colour into the 0xBBGGRR form the key stores, the reverse of ResultColour, so a colour
// read from the gradient can be written into the key and compared with it.
COLORREF ResultContourToColorRef(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}
}  // namespace

// The order is fixed: InitDialog writes into the controls that Build creates.
CCmdResultContourDlg::CCmdResultContourDlg(CCase* activeCase, ResultMessageSender send, QWidget* parent)
    : QDialog(parent), m_case(activeCase), m_send(std::move(send)) {
    setWindowTitle(QStringLiteral("等値線の設定"));
    setObjectName(QStringLiteral("7011"));
    Build();
    InitDialog();
}

CExpEdit* CCmdResultContourDlg::Edit(int id) const {
    return ResultControl<CExpEdit>(this, id);
}

QCheckBox* CCmdResultContourDlg::Check(int id) const {
    return ResultControl<QCheckBox>(this, id);
}

QRadioButton* CCmdResultContourDlg::Radio(int id) const {
    return ResultControl<QRadioButton>(this, id);
}

// Without a sender the redraw requests are dropped and the dialog still works.
void CCmdResultContourDlg::Send(int message) const {
    if (m_send) m_send(message, 0, 0);
}

void CCmdResultContourDlg::Build() {
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;

    auto* showBox = new QGroupBox(QStringLiteral("表示"), this);
    auto* showLayout = new QVBoxLayout(showBox);
    auto* numbers = new QCheckBox(QStringLiteral("数値を表示"), showBox);
    numbers->setObjectName(QStringLiteral("7154"));
    auto* contours = new QCheckBox(QStringLiteral("等値線を表示"), showBox);
    contours->setObjectName(QStringLiteral("7155"));
    auto* lines = new QRadioButton(QStringLiteral("線表示"), showBox);
    lines->setObjectName(QStringLiteral("7143"));
    auto* paint = new QRadioButton(QStringLiteral("ペイント表示"), showBox);
    paint->setObjectName(QStringLiteral("7144"));
    showLayout->addWidget(numbers);
    showLayout->addWidget(contours);
    auto* styleLayout = new QHBoxLayout;
    styleLayout->addSpacing(16);
    styleLayout->addWidget(lines);
    styleLayout->addWidget(paint);
    showLayout->addLayout(styleLayout);
    left->addWidget(showBox);

    auto* intervalBox = new QGroupBox(QStringLiteral("等値線の間隔"), this);
    auto* intervalLayout = new QHBoxLayout(intervalBox);
    intervalLayout->addWidget(new QLabel(QStringLiteral("安全率線"), intervalBox));
    intervalLayout->addWidget(MakeResultEdit(intervalBox, 7146, 8, 9999.999, 3));
    intervalLayout->addStretch(1);
    left->addWidget(intervalBox);
    left->addStretch(1);
    root->addLayout(left);

    // Five colour stops beside the gradient; levels 1, 3 and 5 are typed, 2 and 4 lie midway.
    auto* gradientBox = new QGroupBox(QStringLiteral("グラデーション"), this);
    auto* grid = new QGridLayout(gradientBox);
    grid->addWidget(new QLabel(QStringLiteral("安全率"), gradientBox), 0, 0);
    m_gradient = new CSmoothColorBox(gradientBox);
    m_gradient->setObjectName(QStringLiteral("7158"));
    m_gradient->setFixedWidth(36);
    m_gradient->setMinimumHeight(5 * 30);
    // With LEVEL_COUNT 5, levels 0, 2 and 4 get an edit on their row (LEVEL_IDS[0] to [2]); every
    // level gets a colour button labelled i + 1, and the gradient spans rows 1 to 5 in column 2.
    for (int i = 0; i < CResultShowKey::LEVEL_COUNT; ++i) {
        if (i % 2 == 0)
            grid->addWidget(MakeResultEdit(gradientBox, LEVEL_IDS[i / 2], 5, 99.999, 3), i + 1, 0);
        auto* button = new CColorButton(gradientBox);
        button->setObjectName(QString::number(7161 + i));
        button->setText(QString::number(i + 1));
        button->setFixedSize(36, 24);
        m_colourButtons[i] = button;
        m_gradient->AttachSelectButton(i, button);
        grid->addWidget(button, i + 1, 1);
    }
    grid->addWidget(m_gradient, 1, 2, CResultShowKey::LEVEL_COUNT, 1);
    root->addWidget(gradientBox);

    auto* buttons = new QVBoxLayout;
    QPushButton* ok = AddResultOkCancel(this, buttons);
    buttons->addStretch(1);
    root->addLayout(buttons);

    // Style and contour changes send a redraw at once; the case's key itself changes only in OnOK.
    connect(lines, &QRadioButton::clicked, this, &CCmdResultContourDlg::OnStyleChange);
    connect(paint, &QRadioButton::clicked, this, &CCmdResultContourDlg::OnStyleChange);
    connect(contours, &QCheckBox::clicked, this, &CCmdResultContourDlg::OnContourCheck);
    connect(ok, &QPushButton::clicked, this, &CCmdResultContourDlg::OnOK);
}

void CCmdResultContourDlg::InitDialog() {
    // Without a case the controls stay empty and no redraw is sent.
    if (m_case == nullptr) return;
    // Always the normal key: the cover-soil key has its own stage.
    m_key.Copy(&m_case->m_PrmResult.m_ShowKey);
    // Kept aside and written back unchanged in OnOK, since no control here changes the draw mode.
    m_drawMode = m_key.GetDrawMode();
    m_style = m_key.paint;
    Edit(7146)->SetDouble(m_key.contourStep);
    Check(7154)->setChecked(m_key.showNumbers != 0);
    Check(7155)->setChecked(m_key.showContours != 0);
    for (int i = 0; i < 3; ++i)
        Edit(LEVEL_IDS[i])->SetDouble(m_key.levels[i * 2]);
    for (int i = 0; i < CResultShowKey::LEVEL_COUNT; ++i)
        m_gradient->SetColor(i, ResultColour(m_key.colours[i]));
    // A paint value other than 0 or 1 leaves both radios unchecked.
    if (m_style == 0) Radio(7143)->setChecked(true);
    if (m_style == 1) Radio(7144)->setChecked(true);
    // The style radios are enabled only while contours are shown, both here and in OnContourCheck.
    const bool contours = Check(7155)->isChecked();
    Radio(7143)->setEnabled(contours);
    Radio(7144)->setEnabled(contours);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultContourDlg::OnStyleChange() {
    // -1 when neither radio is checked; a style equal to the current one sends no redraw.
    const int style = Radio(7143)->isChecked() ? 0 : Radio(7144)->isChecked() ? 1 : -1;
    if (style == m_style) return;
    m_style = style;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultContourDlg::OnContourCheck() {
    const bool on = Check(7155)->isChecked();
    Radio(7143)->setEnabled(on);
    Radio(7144)->setEnabled(on);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultContourDlg::OnOK() {
    if (m_case == nullptr) {
        reject();
        return;
    }
    // An interval of 0 would draw no contours at all, and empty levels no gradient: both are
    // refused rather than stored.
    const double step = Edit(7146)->GetDouble();
    // The dialog stays open and the focus goes to the first field that fails: the interval first,
    // then the typed levels in order.
    if (step == UNDEF_VALUE || step <= 0.0) {
        GetUiService().MessageBox(this, QStringLiteral("等値線の間隔には 0 より大きい値を入力してください。"),
                                  windowTitle(), IUiService::Icon::Warning);
        Edit(7146)->setFocus();
        return;
    }
    double levels[CResultShowKey::LEVEL_COUNT];
    for (int i = 0; i < 3; ++i) {
        levels[i * 2] = Edit(LEVEL_IDS[i])->GetDouble();
        if (levels[i * 2] == UNDEF_VALUE) {
            GetUiService().MessageBox(this, QStringLiteral("グラデーションの安全率を入力してください。"),
                                      windowTitle(), IUiService::Icon::Warning);
            Edit(LEVEL_IDS[i])->setFocus();
            return;
        }
    }
    // Levels 2 and 4 are never typed: with 1.0, 1.2 and 1.6 typed for levels 1, 3 and 5, they
    // become 1.1 and 1.4.
    levels[1] = (levels[0] + levels[2]) * 0.5;
    levels[3] = (levels[2] + levels[4]) * 0.5;

    CResultShowKey& target = m_case->m_PrmResult.m_ShowKey;
    m_key.contourStep = step;
    m_key.SetDrawMode(m_drawMode);
    m_key.paint = m_style;
    m_key.showNumbers = Check(7154)->isChecked() ? 1 : 0;
    m_key.showContours = Check(7155)->isChecked() ? 1 : 0;
    // Each colour is stored and then set back into the box from the stored value, so the gradient
    // shows the colour exactly as the key now holds it.
    for (int i = 0; i < CResultShowKey::LEVEL_COUNT; ++i) {
        m_key.levels[i] = levels[i];
        m_key.colours[i] = ResultContourToColorRef(m_gradient->GetColor(i));
        m_gradient->SetColor(i, ResultColour(m_key.colours[i]));
    }
    m_gradient->update();
    // An OK that changes nothing ends as a rejection, so RunModal answers 0 and the case is not
    // marked modified.
    if (m_key.IsSame(&target)) {
        reject();
        return;
    }
    // Worked out before the copy, since afterwards the two keys would always match.
    m_numbersOnly = m_key.IsSameWithoutNQnum(&target);
    target.Copy(&m_key);
    target.SetModify();
    accept();
}

int CCmdResultContourDlg::RunModal() {
    if (exec() != QDialog::Accepted) return 0;
    return m_numbersOnly ? 2 : 1;
}
