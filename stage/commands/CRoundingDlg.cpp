/*
 * A dialog of six radio groups whose button ids are the stored codes, so that reading a group
 * gives the record's value directly. The record is copied at construction and the controls are set
 * from that copy. OK writes the checked codes into the record and redraws the host. Cancel copies
 * the backup back into the record. The enable box switches only the two rounding-mode groups.
 */
#include "stage/commands/CRoundingDlg.h"

#include <initializer_list>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/HostInterface.h"

namespace {

// One radio button's label and the code it stands for; the code becomes the button's id in its
// group.
struct Choice {
    const char* text;
    int code;
};

// The buttons go in one horizontal row inside a group box owned by the parent. The QButtonGroup
// gets the id, so checkedId() returns the code directly.
QGroupBox* MakeGroup(const QString& title, std::initializer_list<Choice> choices, QButtonGroup* group,
                     QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* row = new QHBoxLayout(box);
    for (const Choice& c : choices) {
        auto* b = new QRadioButton(QString::fromUtf8(c.text), box);
        group->addButton(b, c.code);
        row->addWidget(b);
    }
    return box;
}

}  // namespace

// The button groups must exist before MakeGroup adds buttons to them. The backup is taken before
// SetControls because SetControls reads the backup. With a null record the backup keeps its
// default state.
CRoundingDlg::CRoundingDlg(CRounding* rounding, QWidget* parent) : QDialog(parent), m_rounding(rounding) {
    setWindowTitle(QStringLiteral("数値の丸め設定"));
    for (auto& g : m_groups)
        g = new QButtonGroup(this);

    auto* general = new QGroupBox(QStringLiteral("全般"), this);
    auto* generalLayout = new QVBoxLayout(general);
    m_enable = new QCheckBox(QStringLiteral("途中計算に丸めを用いる"), general);
    generalLayout->addWidget(m_enable);
    generalLayout->addWidget(MakeGroup(QString(), {{"切り上げ", 0}, {"切り捨て", 1}, {"四捨五入", 2}},
                                       m_groups[ModeGroup], general));

    auto* fs = new QGroupBox(QStringLiteral("安全率Fs"), this);
    auto* fsLayout = new QVBoxLayout(fs);
    fsLayout->addWidget(MakeGroup(QStringLiteral("計算の丸め"),
                                  {{"切り上げ", 0}, {"切り捨て", 1}, {"四捨五入", 2}}, m_groups[FsModeGroup],
                                  fs));
    fsLayout->addWidget(MakeGroup(QStringLiteral("小数点以下有効桁数"), {{"2桁", 2}, {"3桁", 3}, {"4桁", 4}},
                                  m_groups[FsDigitGroup], fs));

    auto* c = MakeGroup(QStringLiteral("粘着力C(kN/m2)小数点以下有効桁数"),
                        {{"1桁", 1}, {"2桁", 2}, {"3桁", 3}}, m_groups[CDigitGroup], this);
    auto* phi = MakeGroup(QStringLiteral("内部摩擦角Φ(°）の小数点以下有効桁数"),
                          {{"0桁", 0}, {"1桁", 1}, {"2桁", 2}, {"3桁", 3}, {"4桁", 4}},
                          m_groups[PhiDigitGroup], this);
    auto* mesh = MakeGroup(QStringLiteral("繰返し円弧メッシュのマウス入力"),
                           {{"0桁", 0}, {"1桁", 1}, {"2桁", 2}, {"3桁", 3}}, m_groups[MeshDigitGroup], this);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setProperty("controlId", 2);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{general, fs, c, phi, mesh})
        layout->addWidget(w);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CRoundingDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CRoundingDlg::reject);
    connect(m_enable, &QCheckBox::clicked, this, &CRoundingDlg::ApplyEnableRule);

    if (m_rounding != nullptr) m_backup.Copy(m_rounding);
    SetControls();
    ApplyEnableRule();
}

// Exclusivity is turned back on after each group is set, so a click by the user still checks only
// one button.
void CRoundingDlg::SetControls() {
    const CRounding& r = m_backup;
    m_enable->setChecked(r.m_nEnableRound != 0);
    const int values[GroupCount] = {r.m_nRoundType, r.m_nRoundTypeFs, r.m_nDigitFs,
                                    r.m_nDigitC,    r.m_nDigitPhi,    r.m_nDigitMesh};
    for (int g = 0; g < GroupCount; ++g) {
        // A value outside the coding leaves the whole group unchecked.
        m_groups[g]->setExclusive(false);
        for (QAbstractButton* b : m_groups[g]->buttons())
            b->setChecked(m_groups[g]->id(b) == values[g]);
        m_groups[g]->setExclusive(true);
    }
}

// Only the two mode groups follow the box; the digit groups always stay enabled.
void CRoundingDlg::ApplyEnableRule() {
    const bool on = m_enable->isChecked();
    for (Group g : {ModeGroup, FsModeGroup})
        for (QAbstractButton* b : m_groups[g]->buttons())
            b->setEnabled(on);
}

// checkedId() gives -1 when no button is checked. For example, a record with m_nDigitFs = 5 shows
// no button, and 5 is then kept.
int CRoundingDlg::ReadGroup(Group g, int current) const {
    const int id = m_groups[g]->checkedId();
    return id == -1 ? current : id;
}

// Each group left unchecked keeps the record's own value. The host redraw runs even without a
// record.
void CRoundingDlg::accept() {
    if (m_rounding != nullptr) {
        CRounding& r = *m_rounding;
        r.m_nEnableRound = m_enable->isChecked() ? 1 : 0;
        r.m_nRoundType = ReadGroup(ModeGroup, r.m_nRoundType);
        r.m_nRoundTypeFs = ReadGroup(FsModeGroup, r.m_nRoundTypeFs);
        r.m_nDigitFs = ReadGroup(FsDigitGroup, r.m_nDigitFs);
        r.m_nDigitC = ReadGroup(CDigitGroup, r.m_nDigitC);
        r.m_nDigitPhi = ReadGroup(PhiDigitGroup, r.m_nDigitPhi);
        r.m_nDigitMesh = ReadGroup(MeshDigitGroup, r.m_nDigitMesh);
    }
    GetQuorHost().RedrawNow();
    QDialog::accept();
}

// Restores the record from the copy taken at construction.
void CRoundingDlg::reject() {
    if (m_rounding != nullptr) m_rounding->Copy(&m_backup);
    QDialog::reject();
}
