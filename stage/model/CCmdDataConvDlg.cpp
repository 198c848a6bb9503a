/*
 * Reads terrain data from an external file into an import work area, in one of three modes that
 * set the caption and the import record's soak and region flags. Each source button goes through
 * OnRead. The Brevalt button calls its reader directly. The other buttons first ask before
 * existing data is overwritten, then run their reader and close the dialog with OK on success.
 * CStageImportData wraps the same import record for the main menu's import commands, giving a read
 * by kind, the site range, the section and the loads.
 */
#include "stage/model/CCmdDataConvDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"

CCmdDataConvDlg::CCmdDataConvDlg(CCase* target, Mode mode, QWidget* parent)
    : QDialog(parent), m_target(target), m_mode(mode) {
    setObjectName(QStringLiteral("6004"));
    m_data.m_pTarget = target;
    // Soak and region modes each set exactly one of the two flags to 1; terrain mode leaves both
    // at 0.
    m_data.m_nSoakMode = mode == MODE_SOAK ? 1 : 0;
    m_data.m_nRegionMode = mode == MODE_REGION ? 1 : 0;

    QString caption = QStringLiteral("データ互換");
    QString group = QStringLiteral("データ読み込み");
    if (mode == MODE_SOAK) {
        caption = QStringLiteral("データ互換 (浸潤線)");
        group = QStringLiteral("データ読み込み(浸潤線)");
    } else if (mode == MODE_REGION) {
        caption = QStringLiteral("データ互換 (領域線)");
        group = QStringLiteral("データ読み込み(領域線)");
    }
    setWindowTitle(caption);

    auto* layout = new QVBoxLayout(this);
    m_group = new QGroupBox(group, this);
    m_group->setObjectName(QStringLiteral("6160"));
    auto* inner = new QVBoxLayout(m_group);
    auto* cad = StageButton(m_group, QStringLiteral("CAD 読み込み"), 6117);
    auto* qks = StageButton(m_group, QStringLiteral("Brevalt 読み込み"), 6118);
    auto* xml = StageButton(m_group, QStringLiteral("トヴェク XML 読み込み"), 6120);
    cad->setToolTip(QStringLiteral("DXF 形式の図面を読み込みます"));
    inner->addWidget(cad);
    inner->addWidget(qks);
    inner->addWidget(xml);
    layout->addWidget(m_group);

    AddNonDefaultOkCancelRow(this, layout);

    connect(cad, &QPushButton::clicked, this, [this] { OnRead(SOURCE_CAD); });
    connect(qks, &QPushButton::clicked, this, [this] { OnRead(SOURCE_QKS); });
    connect(xml, &QPushButton::clicked, this, [this] { OnRead(SOURCE_XML); });
}

bool CCmdDataConvDlg::Ask() {
    QString question;
    // Soak and region modes always ask. Terrain mode asks only when there is a target case whose
    // drawing terrain already holds poly data, and the question names that case; otherwise the
    // read goes ahead with no question.
    if (m_mode != MODE_TERRAIN) {
        question = QStringLiteral("現在編集中のデータは消去されます。\nよろしいですか？");
    } else if (m_target && m_target->m_PrmSection.m_DrawTikei.IsPolyDataExist()) {
        question = QStringLiteral("編集中のケース「%1」の地形内容が消去されます。\nよろしいですか？")
                       .arg(QString::fromStdWString(m_target->m_PrmJobsite.m_strCase));
    }
    if (question.isEmpty()) return true;
    return GetUiService().MessageBox(this, question, windowTitle(), IUiService::Icon::Question,
                                     IUiService::OkCancel) == IUiService::AnswerOk;
}

void CCmdDataConvDlg::OnRead(Source source) {
    // Brevalt files cannot be read: the refusal comes before any question.
    if (source == SOURCE_QKS) {
        m_data.ReadQKS(static_cast<QWidget*>(this));
        return;
    }
    if (!Ask()) return;
    bool read = false;
    switch (source) {
        case SOURCE_CAD:
            read = m_data.ReadCAD(static_cast<QWidget*>(this));
            break;
        case SOURCE_XML:
            read = m_data.ReadXML(static_cast<QWidget*>(this));
            break;
        case SOURCE_QKS:
            break;
    }
    if (!read) return;
    // Only CAD reads in region mode turn the read boundaries into blocks; XML reads are taken as
    // read.
    if (source == SOURCE_CAD && m_mode == MODE_REGION) m_data.BoundariesToBlocks();
    // The case's loads are replaced by the caller once it takes the import, never here.
    QDialog::accept();
}

void CCmdDataConvDlg::accept() {
    // Without a successful read there is nothing to take: OK ends as Cancel.
    if (!m_data.IsRead()) {
        reject();
        return;
    }
    QDialog::accept();
}

CStageImportData::CStageImportData(CCase* target) {
    m_data.m_pTarget = target;
}

bool CStageImportData::Read(int kind, QWidget* parent) {
    // Kinds number the readers differently from Source: 0 is the Brevalt reader and 1 is CAD. Any
    // other kind reads nothing and returns false.
    switch (kind) {
        case 0:
            return m_data.ReadQKS(static_cast<QWidget*>(parent));
        case 1:
            return m_data.ReadCAD(static_cast<QWidget*>(parent));
        case 2:
            return m_data.ReadXML(static_cast<QWidget*>(parent));
        default:
            return false;
    }
}

void CStageImportData::GetRange(double& x0, double& y0, double& x1, double& y1) const {
    // Without a range read the caller's values stay.
    if (!m_data.HasSite()) return;
    x0 = m_data.m_Site.m_dXmin;
    y0 = m_data.m_Site.m_dYmin;
    x1 = m_data.m_Site.m_dXmax;
    y1 = m_data.m_Site.m_dYmax;
}

void CStageImportData::SetLoads(CCase& target) const {
    // Loads are replaced as a whole, all LOAD_COUNT entries, and only when the import holds loads;
    // otherwise the case's loads stay.
    if (!m_data.HasLoads()) return;
    for (int i = 0; i < CImportData::LOAD_COUNT; ++i)
        target.m_PrmLoad.m_Load[i] = m_data.m_Load[i];
}
