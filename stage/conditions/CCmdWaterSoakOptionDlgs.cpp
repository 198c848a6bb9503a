#include "stage/conditions/CCmdWaterSoakOptionDlgs.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/reference/RefExplainDlgs.h"

CCmdWaterOptionDlg::CCmdWaterOptionDlg(QWidget* parent, const char* id) : QDialog(parent) {
    setObjectName(QString::fromLatin1(id));
}

void CCmdWaterOptionDlg::Build(const QString& group, const std::vector<const char*>& ids,
                               const QStringList& texts, QWidget* extra) {
    auto* layout = new QVBoxLayout(this);
    m_group = new QGroupBox(group, this);
    auto* g = new QVBoxLayout(m_group);
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* r = new QRadioButton(texts[static_cast<int>(i)], m_group);
        r->setObjectName(QString::fromLatin1(ids[i]));
        g->addWidget(r);
        m_radios.push_back(r);
    }
    layout->addWidget(m_group);
    if (extra) layout->addWidget(extra);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setProperty("controlId", 2);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

int CCmdWaterOptionDlg::GetChecked() const {
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void CCmdWaterOptionDlg::showEvent(QShowEvent* event) {
    Prepare();
    for (size_t i = 0; i < m_radios.size(); ++i)
        m_radios[i]->setChecked(static_cast<int>(i) == m_nMethod);
    QDialog::showEvent(event);
}

CCmdWaterSlopeDlg::CCmdWaterSlopeDlg(QWidget* parent) : CCmdWaterOptionDlg(parent, "5098") {
    setWindowTitle(QStringLiteral("浸潤線の引き方 (傾斜堤体)"));
    auto* extra = new QWidget(this);
    auto* row = new QHBoxLayout(extra);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(
        QStringLiteral(
            "下流側のゾーン斜面との交点(点C)が計算で出せなかったときに\n円弧右端を交点とみなすしきい距離"),
        extra));
    m_threshold = new CExpEdit(extra);
    m_threshold->setObjectName(QStringLiteral("5402"));
    m_threshold->mode = 2;
    m_threshold->decimals = 2;
    m_threshold->minValue = 0.0;
    m_threshold->maxValue = 1.0;
    m_threshold->textLimit = 4;
    m_threshold->setMaximumWidth(60);
    row->addWidget(m_threshold);
    row->addWidget(new QLabel(QStringLiteral("(m)"), extra));
    auto* help = new CExpButton(QStringLiteral("？"), extra);
    help->setObjectName(QStringLiteral("5202"));
    help->setToolTip(QStringLiteral("遮水性ゾーンとの交点について"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] {
        CRefWaterSikiiDlg dlg(this);
        dlg.exec();
    });
    row->addWidget(help);
    Build(QStringLiteral("長さ EF の求め方"), {"5392", "5393"},
          {QStringLiteral("遮水性ゾーン前面と垂線の交点で求める"), QStringLiteral("計算式を用いて求める")},
          extra);
    GetGroup()->setObjectName(QStringLiteral("5339"));
}

void CCmdWaterSlopeDlg::Prepare() {
    if (m_nBodyType == 4) setWindowTitle(QStringLiteral("仮想傾斜ゾーンにおける流量の求め方"));
    m_threshold->SetDouble(m_dThreshold);
}

void CCmdWaterSlopeDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (focus == nullptr || focus->objectName() != QLatin1String("1")) {
            focusNextChild();
            return;
        }
    }
    CCmdWaterOptionDlg::keyPressEvent(event);
}

void CCmdWaterSlopeDlg::accept() {
    const int checked = GetChecked();
    if (checked >= 0) m_nMethod = checked;
    m_dThreshold = m_threshold->GetDouble();
    QDialog::accept();
}

CCmdWaterUniformDlg::CCmdWaterUniformDlg(QWidget* parent) : CCmdWaterOptionDlg(parent, "5099") {
    setWindowTitle(QStringLiteral("浸潤線の引き方 (均一型)"));
    m_note = new QLabel(QStringLiteral("※ 遮水性ゾーンの浸潤線の引き方は、均一型と同様です。"), this);
    m_note->setObjectName(QStringLiteral("5401"));
    Build(QStringLiteral("水平距離 l1, l2 の求め方"), {"radio0", "radio1"},
          {QStringLiteral("下流側法尻高と上流側法面の延長線の交点までの距離"),
           QStringLiteral("両側法尻同士の水平距離")},
          m_note);
}

void CCmdWaterUniformDlg::Prepare() {
    const bool center = m_nBodyType == 2;
    if (center) {
        setWindowTitle(QStringLiteral("浸潤線の引き方 (中心遮水ゾーン型)"));
        GetGroup()->setTitle(QStringLiteral("遮水性ゾーン内の水平距離 l1, l2 の求め方"));
    }
    m_note->setVisible(center);
}

void CCmdWaterUniformDlg::accept() {
    m_nMethod = GetChecked();
    QDialog::accept();
}

CCmdWaterDiveDlg::CCmdWaterDiveDlg(QWidget* parent) : CCmdWaterOptionDlg(parent, "5097") {
    setWindowTitle(QStringLiteral("浸潤線の引き方 (水位急低下時)"));
    Build(QStringLiteral("常時満水位との合成位置"), {"radio0", "radio1", "radio2"},
          {QStringLiteral("堤体の表面"), QStringLiteral("遮水性ゾーン"),
           QStringLiteral("表面と遮水性ゾーンを直線補間")},
          nullptr);
}

void CCmdWaterDiveDlg::accept() {
    const int checked = GetChecked();
    if (checked >= 0) m_nMethod = checked;
    QDialog::accept();
}
