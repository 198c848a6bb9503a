/*
 * Lets the user pick one of two terrain models for the active case, with a radio button, a picture
 * and a note in each of two columns. The dialog edits its own copy of the case's reference record.
 * The constructor fills that copy and checks the radio that matches its m_nTerrainModel. Radio and
 * picture clicks only update the selection highlight. accept writes the chosen kind back, and
 * RunModal yields 1 only when OK really changed the record.
 */
#include "stage/model/CCmdDamSelectDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/StageHelpers.h"
#include "stage/model/CPictureFrame.h"
#include "stage/model/ModelPictures.h"

namespace {
const QSize kDamSelectPictureSize(220, 130);
}

CCmdDamSelectDlg::CCmdDamSelectDlg(CManageCore* core, CCase* target, QWidget* parent)
    : QDialog(parent), m_core(core), m_case(target) {
    setObjectName(QStringLiteral("4020"));
    setWindowTitle(QStringLiteral("地形モデルの選択"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("堤体形状"), this);
    auto* grid = new QGridLayout(box);
    const char* names[] = {"簡易地形モデル", "詳細地形モデル"};
    const char* notes[] = {"堤体や地盤が単純なもの。新設堤体など。",
                           "複雑な地層で形成されているもの。既設のため池など。"};
    for (int k = 0; k < 2; ++k) {
        m_radio[k] = new QRadioButton(QString::fromUtf8(names[k]), box);
        m_radio[k]->setObjectName(QString::number(4148 + k));
        m_picture[k] = new CPictureFrame(box);
        m_picture[k]->setObjectName(QString::number(4150 + k));
        m_picture[k]->setFixedSize(kDamSelectPictureSize);
        m_picture[k]->SetPicture(DrawTerrainModelPicture(k == 1, kDamSelectPictureSize));
        auto* note = new QLabel(QString::fromUtf8(notes[k]), box);
        note->setWordWrap(true);
        note->setFixedWidth(kDamSelectPictureSize.width());
        grid->addWidget(m_radio[k], 0, k);
        grid->addWidget(m_picture[k], 1, k);
        grid->addWidget(note, 2, k, Qt::AlignTop);
        connect(m_radio[k], &QRadioButton::clicked, this, [this] { RedrawPictures(); });
        // Clicking a picture acts like clicking its radio; k is captured by value, so each frame
        // checks its own column's radio.
        connect(m_picture[k], &CPictureFrame::clicked, this, [this, k] {
            m_radio[k]->setChecked(true);
            RedrawPictures();
        });
    }
    top->addWidget(box);
    m_note = new CExpStatic(
        QStringLiteral("※ 対策工機能、ベントナイトシート工法は簡易地形モデルでは選択できません。"), this);
    m_note->setObjectName(QStringLiteral("4260"));
    m_note->textColour = QColor(255, 0, 0);
    m_note->setWordWrap(true);
    top->addWidget(m_note);

    AddDefaultOkCancel(this, top);
    top->setSizeConstraint(QLayout::SetFixedSize);

    if (m_case != nullptr) m_reference.Copy(&m_case->m_PrmReference);
    // A stored kind other than 0 or 1 leaves both radios unchecked, since no k matches it.
    const int kind = m_reference.m_nTerrainModel;
    for (int k = 0; k < 2; ++k)
        m_radio[k]->setChecked(k == kind);
    RedrawPictures();
}

CCmdDamSelectDlg::CCmdDamSelectDlg(const StageContext& context)
    : CCmdDamSelectDlg(context.core, context.activeCase, context.parent) {}

int CCmdDamSelectDlg::RunModal() {
    return exec() == QDialog::Accepted && m_changed ? 1 : 0;
}

void CCmdDamSelectDlg::RedrawPictures() {
    for (int k = 0; k < 2; ++k)
        m_picture[k]->SetSelected(m_radio[k]->isChecked());
}

void CCmdDamSelectDlg::accept() {
    m_changed = false;
    if (m_case == nullptr) {
        QDialog::reject();
        return;
    }
    // Kind 0 or 1 comes from the checked radio, and -1 when neither is checked, as can happen when
    // the stored kind matched no radio.
    m_reference.m_nTerrainModel = m_radio[0]->isChecked() ? 0 : (m_radio[1]->isChecked() ? 1 : -1);
    // An unchanged record ends as Cancel, so RunModal reports 0 and the case is neither marked
    // modified nor recalculated.
    if (m_reference.IsSame(&m_case->m_PrmReference)) {
        QDialog::reject();
        return;
    }
    m_case->m_PrmReference.Copy(&m_reference);
    m_case->m_PrmReference.SetModify();
    m_case->RecalcParameters(StageReason::UM_CMD_COMMON_MODEL_SELECT);
    m_changed = true;
    QDialog::accept();
}
