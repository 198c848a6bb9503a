/*
 * Lets the user choose one of four body types for the simple model, one per row as a radio button
 * beside its picture, with a help button and OK and Cancel below. The dialog edits the case live.
 * The constructor backs up everything the edit touches. Each Choose then writes the type into the
 * case's dam record, rebuilds the section and asks the stage to redraw. OK keeps the live state
 * and marks it modified, or falls back to Cancel when nothing differs from the backup. Cancel
 * restores the backup, and RunModal returns 1 only after a changed OK.
 */
#include "stage/model/CCmdDamTypeDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/CPictureFrame.h"
#include "stage/model/ModelPictures.h"

namespace {

const QSize kDamTypePictureSize(200, 90);
// The reference dialog on body models, opened by "？" once it is in the program.
constexpr int kRefDamModelDlg = 4001;

}  // namespace

CCmdDamTypeDlg::CCmdDamTypeDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : QDialog(parent), m_core(core), m_case(target), m_stage(stage) {
    setObjectName(QStringLiteral("4004"));
    setWindowTitle(QStringLiteral("堤体の選択"));
    auto* top = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral("堤体の種類"), this);
    auto* grid = new QGridLayout(box);
    const char* names[] = {"均一型", "傾斜遮水ゾーン型", "中心遮水ゾーン型", "表面遮水壁型"};
    for (int t = 0; t < TYPE_COUNT; ++t) {
        m_radio[t] = new QRadioButton(QString::fromUtf8(names[t]), box);
        m_radio[t]->setObjectName(QString::number(4204 + t));
        m_picture[t] = new CPictureFrame(box);
        m_picture[t]->setObjectName(QString::number(4232 + t));
        m_picture[t]->setFixedSize(kDamTypePictureSize);
        m_picture[t]->SetPicture(DrawBodyTypePicture(t, kDamTypePictureSize));
        grid->addWidget(m_radio[t], t, 0);
        grid->addWidget(m_picture[t], t, 1);
        connect(m_radio[t], &QRadioButton::clicked, this, [this, t] { Choose(t); });
        connect(m_picture[t], &CPictureFrame::clicked, this, [this, t] { Choose(t); });
    }
    top->addWidget(box);

    auto* bottom = new QHBoxLayout;
    m_help = new CExpButton(QStringLiteral("？"), this);
    m_help->setObjectName(QStringLiteral("4208"));
    m_help->setToolTip(QStringLiteral("参考： 堤体のモデルについて"));
    m_help->setAutoDefault(false);
    // The help button is usable only with a stage whose dialog table has the reference dialog
    // registered.
    m_help->setEnabled(m_stage != nullptr && m_stage->GetDialogTable().Has(kRefDamModelDlg));
    connect(m_help, &QPushButton::clicked, this, [this] { OpenReference(); });
    bottom->addWidget(m_help);
    bottom->addStretch();
    AddDefaultOkCancel(this, bottom);
    top->addLayout(bottom);
    top->setSizeConstraint(QLayout::SetFixedSize);

    if (m_case != nullptr) {
        CCase& c = *m_case;
        // The backup is taken before the section is rebuilt below, so that Cancel returns to the
        // state from before the dialog opened.
        m_backup.Take(c);
        // The section is rebuilt once from a copy of the case's current dam record, so the drawing
        // matches that record while the dialog is open; the result code is kept in m_lastResult.
        CPrmDam second;
        second.Copy(&c.m_PrmDam);
        m_lastResult = second.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);
        c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_TYPE);
        for (int t = 0; t < TYPE_COUNT; ++t)
            m_radio[t]->setChecked(t == c.m_PrmDam.m_nType);
    }
    RedrawPictures();
    if (m_stage) m_stage->SendMessage(StageId::UM_REDRAW);
}

CCmdDamTypeDlg::CCmdDamTypeDlg(const StageContext& context)
    : CCmdDamTypeDlg(context.core, context.activeCase, context.stage, context.parent) {}

int CCmdDamTypeDlg::RunModal() {
    return exec() == QDialog::Accepted && m_changed ? 1 : 0;
}

// The explicit loop sets every radio's check state itself, so the selection is also right when
// Choose comes from a picture click or a direct call.
void CCmdDamTypeDlg::Choose(int type) {
    for (int t = 0; t < TYPE_COUNT; ++t)
        m_radio[t]->setChecked(t == type);
    Rebuild();
    RedrawPictures();
}

void CCmdDamTypeDlg::RedrawPictures() {
    for (int t = 0; t < TYPE_COUNT; ++t)
        m_picture[t]->SetSelected(m_radio[t]->isChecked());
}

void CCmdDamTypeDlg::Rebuild() {
    if (m_case == nullptr) return;
    CCase& c = *m_case;
    // With no radio checked the type stays -1 and is written into the case as such.
    int type = -1;
    for (int t = 0; t < TYPE_COUNT; ++t)
        if (m_radio[t]->isChecked()) type = t;
    c.m_PrmDam.m_nType = type;
    CDanmenTikei section;
    m_lastResult = c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &section);
    c.m_Danmen.Copy(&section);
    if (m_stage) m_stage->SendMessage(StageId::UM_REDRAW);
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_TYPE);
}

void CCmdDamTypeDlg::OpenReference() {
    RunRegisteredDialog(kRefDamModelDlg, m_core, m_case, m_stage, this);
}

void CCmdDamTypeDlg::accept() {
    m_changed = false;
    if (m_case == nullptr) {
        QDialog::reject();
        return;
    }
    CCase& c = *m_case;
    int type = -1;
    for (int t = 0; t < TYPE_COUNT; ++t)
        if (m_radio[t]->isChecked()) type = t;
    c.m_PrmDam.m_nType = type;
    // The comparison is against the dam record from the opening; an equal record ends through this
    // class's reject, which also restores the section rebuilt while the dialog was open.
    if (c.m_PrmDam.IsSame(&m_backup.Dam())) {
        reject();
        return;
    }
    // A face-block body gets no automatic seepage line, so after the message each pattern with
    // m_nAutoLine 1 is switched to 0 and its line is cleared.
    if (type == CPrmDam::TYPE_FACEBLOCK) {
        GetUiService().MessageBox(
            this,
            QStringLiteral("表面遮水壁型が選択されました。\n\n") +
                QStringLiteral("この場合浸潤線は自動生成を行いませんので、\n手動設定をお願いいたします。"),
            QStringLiteral("堤体の選択"), IUiService::Icon::Information);
        // Every standard's patterns, not only the case's own: a later change of standard must
        // not bring back a line constructed for another body.
        for (int set = 0; set < 3; ++set) {
            for (int p = 0; p < CPrmCalc::GetPatternCount(set); ++p) {
                CALCPATTERN* pattern = c.m_PrmCalc.GetPattern(set, p);
                // Null patterns and patterns that are already manual are left untouched.
                if (pattern == nullptr || pattern->m_nAutoLine != 1) continue;
                pattern->m_nAutoLine = 0;
                if (CDPolyString* line = c.m_PrmCalc.GetSoakLine(set, p)) line->Init();
            }
        }
        c.m_PrmCalc.SetModify();
    }
    c.m_PrmDam.SetModify();
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_TYPE);
    m_changed = true;
    QDialog::accept();
}

void CCmdDamTypeDlg::reject() {
    if (m_case != nullptr) {
        // The body of the opening and all that was rebuilt from it while the dialog was open.
        m_backup.Restore(*m_case);
    }
    m_changed = false;
    QDialog::reject();
}
