/*
 * Builds the three option dialogs that choose how parts of a seepage line are constructed. The
 * common base lays out one radio button and one picture per method and keeps the pictures in step
 * with the checked button. On each show it calls the subclass's Prepare and then checks the button
 * at m_nMethod, so the caller sets m_nMethod and m_nBodyType (and m_dThreshold for the slope
 * dialog) before showing. Each subclass's accept writes the choice back to those public fields
 * before closing, while reject leaves them as they were.
 */
#include "stage/conditions/CCmdWaterSoakOptionDlgs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "stage/conditions/SeepageOptionPictures.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/StageButtons.h"
#include "stage/model/CPictureFrame.h"
#include "stage/reference/RefExplainDlgs.h"

namespace {

// Size of every picture frame. SetPictures draws 2 pixels smaller each way, 288 by 180, so the
// picture fits inside the border.
const QSize kPictureFrame(290, 182);

}  // namespace

CCmdWaterOptionDlg::CCmdWaterOptionDlg(QWidget* parent, const char* id, bool stacked)
    : QDialog(parent), m_stacked(stacked) {
    setObjectName(QString::fromLatin1(id));
}

void CCmdWaterOptionDlg::Build(const QString& group, const std::vector<const char*>& ids,
                               const QStringList& texts, const std::vector<const char*>& pictureIds,
                               QWidget* extra) {
    auto* layout = new QVBoxLayout(this);
    m_group = new QGroupBox(group, this);
    auto* g = new QGridLayout(m_group);
    const int count = static_cast<int>(ids.size());
    // ids, texts and pictureIds are read with the same index, so texts and pictureIds need at
    // least as many entries as ids.
    for (int i = 0; i < count; ++i) {
        auto* r = new QRadioButton(texts[i], m_group);
        r->setObjectName(QString::fromLatin1(ids[static_cast<size_t>(i)]));
        auto* picture = new CPictureFrame(m_group);
        picture->setObjectName(QString::fromLatin1(pictureIds[static_cast<size_t>(i)]));
        picture->setFixedSize(kPictureFrame);
        if (m_stacked) {
            // Buttons one under the other, the one picture beside them.
            g->addWidget(r, i, 0);
            // In stacked mode every picture goes into the same cell spanning all count rows, so
            // they overlap. UpdatePictures then hides all but the checked one.
            g->addWidget(picture, 0, 1, count, 1);
        } else {
            g->addWidget(r, 0, i);
            g->addWidget(picture, 1, i);
            // In side-by-side mode a click on a picture checks its button and unchecks every other
            // one, then refreshes the highlighting.
            connect(picture, &CPictureFrame::clicked, this, [this, i] {
                for (size_t k = 0; k < m_radios.size(); ++k)
                    m_radios[k]->setChecked(static_cast<int>(k) == i);
                UpdatePictures();
            });
        }
        // toggled fires both for the button turning on and for the one turning off, so the
        // pictures are refreshed on either change.
        connect(r, &QRadioButton::toggled, this, [this] { UpdatePictures(); });
        m_radios.push_back(r);
        m_pictures.push_back(picture);
    }
    layout->addWidget(m_group);
    if (extra) layout->addWidget(extra);
    // OK is the default button, so Enter accepts unless a subclass handles the key first.
    AddOkCancelRow(this, layout).ok->setDefault(true);
}

int CCmdWaterOptionDlg::GetChecked() const {
    for (size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]->isChecked()) return static_cast<int>(i);
    // Returns -1 when nothing is checked, for example when m_nMethod was outside 0 to count-1 at
    // show time.
    return -1;
}

void CCmdWaterOptionDlg::SetPictures(const std::vector<int>& bitmaps) {
    for (size_t i = 0; i < m_pictures.size() && i < bitmaps.size(); ++i) {
        CPictureFrame* frame = m_pictures[i];
        // Skips frames whose stored "bitmap" already equals the requested one, so a repeated
        // Prepare does not redraw them.
        if (frame->property("bitmap").toInt() == bitmaps[i]) continue;
        frame->setProperty("bitmap", bitmaps[i]);
        // Drawn at the size inside the frame's border, so that it is not scaled.
        frame->SetPicture(DrawSeepageOptionPicture(bitmaps[i], kPictureFrame - QSize(2, 2)));
    }
}

void CCmdWaterOptionDlg::UpdatePictures() {
    const int checked = GetChecked();
    for (size_t i = 0; i < m_pictures.size(); ++i) {
        const bool chosen = static_cast<int>(i) == checked;
        // Stacked pictures are all marked selected, but only the checked one is visible, and with
        // none checked all are hidden. Side-by-side pictures stay visible, and only the checked
        // one is selected.
        if (m_stacked) {
            m_pictures[i]->SetSelected(true);
            m_pictures[i]->setVisible(chosen);
        } else {
            m_pictures[i]->SetSelected(chosen);
        }
    }
}

void CCmdWaterOptionDlg::showEvent(QShowEvent* event) {
    // Prepare runs before the buttons are checked, so titles and pictures already match
    // m_nBodyType when UpdatePictures runs.
    Prepare();
    for (size_t i = 0; i < m_radios.size(); ++i)
        m_radios[i]->setChecked(static_cast<int>(i) == m_nMethod);
    UpdatePictures();
    QDialog::showEvent(event);
}

CCmdWaterSlopeDlg::CCmdWaterSlopeDlg(QWidget* parent) : CCmdWaterOptionDlg(parent, "5098", false) {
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
    // The edit accepts 0 to 1 m with 2 decimals in at most 4 characters, such as 0.05, the default
    // of m_dThreshold.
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
          {"5394", "5395"}, extra);
    GetGroup()->setObjectName(QStringLiteral("5339"));
    SetPictures({PICTURE_EF_PERPENDICULAR, PICTURE_EF_FORMULA});
}

void CCmdWaterSlopeDlg::Prepare() {
    // Only body type 4 retitles the dialog. The threshold edit is reloaded from m_dThreshold on
    // every show, so text typed before a cancel is discarded.
    if (m_nBodyType == 4) setWindowTitle(QStringLiteral("仮想傾斜ゾーンにおける流量の求め方"));
    m_threshold->SetDouble(m_dThreshold);
}

void CCmdWaterSlopeDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        // Enter moves focus to the next control unless the focus widget is named "1", in which
        // case the base handling runs and the default button accepts.
        if (focus == nullptr || focus->objectName() != QLatin1String("1")) {
            focusNextChild();
            return;
        }
    }
    CCmdWaterOptionDlg::keyPressEvent(event);
}

void CCmdWaterSlopeDlg::accept() {
    const int checked = GetChecked();
    // When nothing is checked, the previous method is kept, but the threshold is always read back.
    if (checked >= 0) m_nMethod = checked;
    m_dThreshold = m_threshold->GetDouble();
    QDialog::accept();
}

CCmdWaterUniformDlg::CCmdWaterUniformDlg(QWidget* parent) : CCmdWaterOptionDlg(parent, "5099", false) {
    setWindowTitle(QStringLiteral("浸潤線の引き方 (均一型)"));
    m_note = new QLabel(QStringLiteral("※ 遮水性ゾーンの浸潤線の引き方は、均一型と同様です。"), this);
    m_note->setObjectName(QStringLiteral("5401"));
    Build(QStringLiteral("水平距離 l1, l2 の求め方"), {"radio0", "radio1"},
          {QStringLiteral("下流側法尻高と上流側法面の延長線の交点までの距離"),
           QStringLiteral("両側法尻同士の水平距離")},
          {"5399", "5400"}, m_note);
    SetPictures({PICTURE_L1_EXTENDED, PICTURE_L1_TOES});
}

void CCmdWaterUniformDlg::Prepare() {
    const bool center = m_nBodyType == 2;
    // For body type 2 the dialog and the group get core-zone titles and the note is shown. Other
    // types hide the note and use the homogeneous pictures, but they do not restore titles set
    // earlier for type 2.
    if (center) {
        setWindowTitle(QStringLiteral("浸潤線の引き方 (中心遮水ゾーン型)"));
        GetGroup()->setTitle(QStringLiteral("遮水性ゾーン内の水平距離 l1, l2 の求め方"));
    }
    m_note->setVisible(center);
    if (center)
        SetPictures({PICTURE_L1_CORE_EXTENDED, PICTURE_L1_CORE_FOOT});
    else
        SetPictures({PICTURE_L1_EXTENDED, PICTURE_L1_TOES});
}

void CCmdWaterUniformDlg::accept() {
    // Here the checked index is stored even when it is -1, unlike the other two dialogs.
    m_nMethod = GetChecked();
    QDialog::accept();
}

CCmdWaterDiveDlg::CCmdWaterDiveDlg(QWidget* parent) : CCmdWaterOptionDlg(parent, "5097", true) {
    setWindowTitle(QStringLiteral("浸潤線の引き方 (水位急低下時)"));
    // The drawdown dialog is stacked and has no extra widget, so only the chosen picture of the
    // three methods is visible.
    Build(QStringLiteral("常時満水位との合成位置"), {"radio0", "radio1", "radio2"},
          {QStringLiteral("堤体の表面"), QStringLiteral("遮水性ゾーン"),
           QStringLiteral("表面と遮水性ゾーンを直線補間")},
          {"5349", "5350", "5351"}, nullptr);
    SetPictures({PICTURE_DIVE_SURFACE, PICTURE_DIVE_ZONE, PICTURE_DIVE_STRAIGHT});
}

void CCmdWaterDiveDlg::accept() {
    const int checked = GetChecked();
    if (checked >= 0) m_nMethod = checked;
    QDialog::accept();
}
