/*
 * Holds one side's page: the study check, four change kinds, four value lines, the berm width, the
 * toe and the fill soil, all bound to a tagBANK record in the case that the page edits in place.
 * Each value line is either a single value or a from–to–pitch range. ShowSide copies the record
 * into the controls. ReadSide copies the controls back, puts the studied ranges in ascending
 * order, then shows the record again so the edits display the ordered values. ArrangeByKind
 * relabels, shows, hides and enables the controls from the checked kind and the study check; each
 * kind, toe and study click runs it, and it redraws the kind picture. The soil button edits the
 * record's soil through CCmdBankSoilDlg and emits fillSoilChanged, and the study check emits
 * studyToggled for the owning dialog.
 */
#include "stage/model/CCmdBankSubDlg.h"

#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "stage/controls/CExpEdit.h"
#include "stage/model/CCmdBankSoilDlg.h"
#include "stage/model/CPictureFrame.h"
#include "stage/model/ModelStageParts.h"
#include "stage/model/SoilGridParts.h"

namespace {

// Bounds whose difference is within this tolerance are left as entered.
constexpr double kSwapTolerance = 1e-13;

// The picture of a change kind: the slope with the fill, the varying dimension in red.
QImage DrawKindPicture(int side, int kind, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    // Drawn for the downstream side and mirrored for the upstream one.
    auto at = [&](double x, double y) { return QPointF((side == 0 ? 1.0 - x : x) * w, (1.0 - y) * h); };
    QPainterPath body;
    body.moveTo(at(0.0, 0.85));
    body.lineTo(at(0.15, 0.85));
    body.lineTo(at(0.75, 0.15));
    body.lineTo(at(1.0, 0.15));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(body);
    QPainterPath fill;
    fill.moveTo(at(0.45, 0.50));
    fill.lineTo(at(0.62, 0.50));
    fill.lineTo(at(0.92, 0.15));
    fill.lineTo(at(0.75, 0.15));
    fill.closeSubpath();
    p.setBrush(QColor(236, 214, 160));
    p.drawPath(fill);
    p.setPen(QPen(QColor(220, 0, 0), 2));
    QFont font = p.font();
    // The font is one ninth of the height, but at least 10 px; a height of 110 gives 12.
    font.setPixelSize(std::max(10, static_cast<int>(h / 9)));
    p.setFont(font);
    const char* names[] = {"天端高", "天端幅", "法高", "法勾配"};
    // Kind 0 marks the fill's height and kind 1 a line across its crest. Kind 2 marks a height
    // beyond the fill's outer foot. Any other kind traces the fill's slope face.
    switch (kind) {
        case 0:
            p.drawLine(at(0.64, 0.50), at(0.64, 0.15));
            break;
        case 1:
            p.drawLine(at(0.45, 0.56), at(0.62, 0.56));
            break;
        case 2:
            p.drawLine(at(0.96, 0.50), at(0.96, 0.15));
            break;
        default:
            p.drawLine(at(0.62, 0.50), at(0.92, 0.15));
            break;
    }
    p.setPen(Qt::black);
    // The kind is clamped, so a value outside 0 to 3 still picks a name.
    p.drawText(QRectF(4, 4, w - 8, h / 5), side == 0 ? Qt::AlignRight : Qt::AlignLeft,
               QString::fromUtf8(names[std::clamp(kind, 0, 3)]) + QStringLiteral("変化"));
    return image;
}

// Maps a line and an index (0 from, 1 to, 2 pitch) to the record's array element, so ShowSide and
// ReadSide can loop over the lines. Any other line value lands on the slope height.
double& Field(tagBANK& b, CCmdBankSubDlg::Line line, int index) {
    switch (line) {
        case CCmdBankSubDlg::CREST_WIDTH:
            return b.m_dCrestWidth[index];
        case CCmdBankSubDlg::CREST_HEIGHT:
            return b.m_dCrestHeight[index];
        case CCmdBankSubDlg::GRADIENT:
            return b.m_dGradient[index];
        default:
            return b.m_dSlopeHeight[index];
    }
}

// Swaps from and to only when both are defined and from is larger; the pitch is untouched. For
// example, {5, 2, 0.5} becomes {2, 5, 0.5}.
void Order(double range[3]) {
    if (range[0] != UNDEF_VALUE && range[1] != UNDEF_VALUE && range[0] - range[1] > kSwapTolerance)
        std::swap(range[0], range[1]);
}

}  // namespace

CCmdBankSubDlg::CCmdBankSubDlg(int side, CManageCore* core, CCase* target, tagBANK* record, QWidget* parent)
    : QWidget(parent), m_side(side), m_core(core), m_case(target), m_record(record) {
    setObjectName(QStringLiteral("6024"));
    Build();
    // Until a record is shown, the first kind and the X toe are checked, so CheckedKind returns 0
    // and the layout is complete.
    m_kind[0]->setChecked(true);
    m_toe[0]->setChecked(true);
    ArrangeByKind(0);
}

void CCmdBankSubDlg::Build() {
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    m_study = new QCheckBox(QStringLiteral("盛土を検討する"), this);
    m_study->setObjectName(QStringLiteral("6188"));
    head->addWidget(m_study);
    head->addStretch();
    top->addLayout(head);
    // clicked fires only on user clicks, not on setChecked, so ShowSide does not emit
    // studyToggled.
    connect(m_study, &QCheckBox::clicked, this, [this](bool on) {
        ArrangeByKind(CheckedKind());
        emit studyToggled(m_side, on);
    });

    auto* middle = new QHBoxLayout;
    auto* kinds = new QVBoxLayout;
    // Exclusive whether or not the page is on screen.
    auto* kindGroup = new QButtonGroup(this);
    const char* kindNames[] = {"天端高変化", "天端幅変化", "法高変化", "法勾配変化"};
    for (int k = 0; k < 4; ++k) {
        m_kind[k] = new QRadioButton(QString::fromUtf8(kindNames[k]), this);
        m_kind[k]->setObjectName(QString::number(6169 + k));
        kinds->addWidget(m_kind[k]);
        kindGroup->addButton(m_kind[k], k);
        connect(m_kind[k], &QRadioButton::clicked, this, [this, k] { ArrangeByKind(k); });
    }
    kinds->addStretch();
    middle->addLayout(kinds);
    m_picture = new CPictureFrame(this);
    m_picture->setObjectName(QStringLiteral("6187"));
    m_picture->setFixedSize(220, 110);
    middle->addWidget(m_picture);
    middle->addStretch();
    top->addLayout(middle);

    auto* grid = new QGridLayout;
    const int ids[LINE_COUNT][3] = {
        {6173, 6174, 6175}, {6176, 6177, 6178}, {6179, 6180, 6181}, {6182, 6183, 6184}};
    struct Range {
        double max;
        int decimals;
    };
    for (int line = 0; line < LINE_COUNT; ++line) {
        for (int i = 0; i < 3; ++i) {
            // Crest-height from and to accept up to 9999.999 because they are elevations; its
            // pitch keeps 999.999. The gradient takes 99.99 with 2 decimals, and every other value
            // 999.999 with 3.
            Range r{999.999, 3};
            if (line == CREST_HEIGHT && i < 2) r = {9999.999, 3};
            if (line == GRADIENT) r = {99.99, 2};
            const QByteArray id = QByteArray::number(ids[line][i]);
            m_edits[line][i] = MakeRealEdit(this, id.constData(), 9, 0.0, r.max, r.decimals);
        }
        for (int i = 0; i < 4; ++i)
            m_labels[line][i] = new QLabel(this);
        m_labels[line][1]->setText(line == GRADIENT ? QStringLiteral("1 :") : QStringLiteral("(m)"));
        m_labels[line][2]->setText(QStringLiteral("～"));
        m_labels[line][3]->setText(QStringLiteral("ピッチ"));
        grid->addWidget(m_labels[line][0], line, 0);
        grid->addWidget(m_labels[line][1], line, 1);
        grid->addWidget(m_edits[line][0], line, 2);
        grid->addWidget(m_labels[line][2], line, 3);
        grid->addWidget(m_edits[line][1], line, 4);
        grid->addWidget(m_labels[line][3], line, 5);
        grid->addWidget(m_edits[line][2], line, 6);
    }
    m_edits[CREST_HEIGHT][0]->setToolTip(QStringLiteral("天端高は標高を入力します"));
    auto* bermLabel = new QLabel(QStringLiteral("小段幅"), this);
    grid->addWidget(bermLabel, LINE_COUNT, 0);
    grid->addWidget(new QLabel(QStringLiteral("(m)"), this), LINE_COUNT, 1);
    m_berm = MakeRealEdit(this, "6185", 9, 0.0, 999.999, 3);
    grid->addWidget(m_berm, LINE_COUNT, 2);
    // The stretch in column 7 keeps the edits packed to the left.
    grid->setColumnStretch(7, 1);
    top->addLayout(grid);

    m_toeGroup = new QGroupBox(QStringLiteral("法尻の位置"), this);
    m_toeGroup->setObjectName(QStringLiteral("6201"));
    auto* toe = new QHBoxLayout(m_toeGroup);
    // A separate group, so the X/Y choice is exclusive apart from the kinds.
    auto* toeGroup = new QButtonGroup(this);
    const char* toeNames[] = {"X =", "Y ="};
    const char* toeIds[] = {"6149", "6150"};
    for (int a = 0; a < 2; ++a) {
        m_toe[a] = new QRadioButton(QString::fromUtf8(toeNames[a]), m_toeGroup);
        m_toe[a]->setObjectName(QString::number(6222 + a));
        m_toeEdit[a] = MakeRealEdit(m_toeGroup, toeIds[a], 10, -9999.999, 9999.999, 3);
        toe->addWidget(m_toe[a]);
        toeGroup->addButton(m_toe[a], a);
        toe->addWidget(m_toeEdit[a]);
        // Re-arranging enables only the edit of the checked axis.
        connect(m_toe[a], &QRadioButton::clicked, this, [this] { ArrangeByKind(CheckedKind()); });
        connect(m_toeEdit[a], &CExpEdit::focusLeft, this, [this, a] { OnToeLeft(a); });
    }
    toe->addStretch();
    // Its place is kept while the kind hides it: the page stands as tall in every kind, since the
    // stage takes its height from the page once, when it opens.
    QSizePolicy keep = m_toeGroup->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_toeGroup->setSizePolicy(keep);
    top->addWidget(m_toeGroup);

    auto* soil = new QHBoxLayout;
    m_soilButton = new QPushButton(QStringLiteral("土質設定(盛土部)"), this);
    m_soilButton->setObjectName(QStringLiteral("6186"));
    // Turning off auto-default keeps this button from becoming the default, so Enter in an edit
    // does not open the soil dialog.
    m_soilButton->setAutoDefault(false);
    connect(m_soilButton, &QPushButton::clicked, this, &CCmdBankSubDlg::OpenSoil);
    m_soilLabel = new QLabel(this);
    m_soilLabel->setObjectName(QStringLiteral("6226"));
    // Without auto-fill, the Window colour set in ShowSoilLabel would not be painted.
    m_soilLabel->setAutoFillBackground(true);
    m_soilLabel->setMinimumWidth(160);
    m_soilLabel->setFrameShape(QFrame::Box);
    soil->addWidget(m_soilButton);
    soil->addWidget(m_soilLabel);
    soil->addStretch();
    top->addLayout(soil);
    top->addStretch();
}

// Returns -1 only when no kind is checked. ArrangeByKind clamps and UpdatePicture raises that to
// 0, while ReadSide stores it as it is.
int CCmdBankSubDlg::CheckedKind() const {
    for (int k = 0; k < 4; ++k)
        if (m_kind[k]->isChecked()) return k;
    return -1;
}

void CCmdBankSubDlg::ShowSide() {
    if (m_record == nullptr) return;
    const tagBANK& b = *m_record;
    m_study->setChecked(b.m_nUse != 0);
    for (int line = 0; line < LINE_COUNT; ++line)
        for (int i = 0; i < 3; ++i)
            ShowValue(m_edits[line][i], Field(*m_record, static_cast<Line>(line), i));
    ShowValue(m_berm, b.m_dBermWidth);
    ShowValue(m_toeEdit[0], b.m_ToePoint.x);
    ShowValue(m_toeEdit[1], b.m_ToePoint.y);
    // A stored kind outside 0 to 3 is shown as kind 0, and any toe choice other than 1 is shown as
    // X.
    const int kind = b.m_nChangeKind < 0 || b.m_nChangeKind > 3 ? 0 : b.m_nChangeKind;
    m_kind[kind]->setChecked(true);
    m_toe[b.m_nToeChoice == 1 ? 1 : 0]->setChecked(true);
    ShowSoilLabel();
    // Runs after the study check is set, so the enabled states follow the record.
    ArrangeByKind(kind);
}

void CCmdBankSubDlg::ReadSide() {
    if (m_record == nullptr) return;
    tagBANK& b = *m_record;
    b.m_nUse = m_study->isChecked() ? 1 : 0;
    b.m_nChangeKind = CheckedKind();
    for (int line = 0; line < LINE_COUNT; ++line)
        for (int i = 0; i < 3; ++i) {
            double& field = Field(b, static_cast<Line>(line), i);
            field = EditValue(m_edits[line][i], field);
        }
    b.m_dBermWidth = EditValue(m_berm, b.m_dBermWidth);
    // Stores -1 when neither toe radio is checked.
    b.m_nToeChoice = m_toe[0]->isChecked() ? 0 : m_toe[1]->isChecked() ? 1 : -1;
    b.m_ToePoint.x = EditValue(m_toeEdit[0], b.m_ToePoint.x);
    b.m_ToePoint.y = EditValue(m_toeEdit[1], b.m_ToePoint.y);
    // A range entered downwards is studied upwards.
    if (b.m_nChangeKind != tagBANK::CHANGE_SLOPE_HEIGHT) Order(b.m_dGradient);
    if (b.m_nChangeKind == tagBANK::CHANGE_CREST_HEIGHT) Order(b.m_dCrestHeight);
    if (b.m_nChangeKind == tagBANK::CHANGE_CREST_WIDTH) Order(b.m_dCrestWidth);
    if (b.m_nChangeKind == tagBANK::CHANGE_SLOPE_HEIGHT) Order(b.m_dSlopeHeight);
    // Showing the record again puts swapped bounds back into the edits.
    ShowSide();
}

void CCmdBankSubDlg::ArrangeByKind(int kind) {
    enum class Shape { Single, Range, Disabled };
    // Rows are kinds and columns are lines. Single shows only the from edit. Range and Disabled
    // both show from, ～, to and pitch, but Disabled greys them all.
    static const Shape kShapes[4][LINE_COUNT] = {
        {Shape::Single, Shape::Range, Shape::Range, Shape::Single},
        {Shape::Range, Shape::Single, Shape::Range, Shape::Single},
        {Shape::Disabled, Shape::Disabled, Shape::Single, Shape::Range},
        {Shape::Disabled, Shape::Disabled, Shape::Range, Shape::Single},
    };
    static const char* const kNames[4][LINE_COUNT] = {
        {"天端幅", "天端高範囲 (標高Y)", "法勾配範囲 (1:n)", "法高 (1段当り)"},
        {"天端幅範囲", "天端高 (標高Y)", "法勾配範囲 (1:n)", "法高 (1段当り)"},
        {"天端幅範囲", "天端高範囲 (標高Y)", "法勾配 (1:n)", "法高範囲 (1段当り)"},
        {"天端幅範囲", "天端高範囲 (標高Y)", "法勾配範囲 (1:n)", "法高 (1段当り)"},
    };
    // Clamped so that -1 from CheckedKind still indexes the tables.
    const int k = std::clamp(kind, 0, 3);
    const bool on = m_study->isChecked();
    for (int line = 0; line < LINE_COUNT; ++line) {
        const Shape shape = kShapes[k][line];
        const bool range = shape != Shape::Single;
        m_labels[line][0]->setText(QString::fromUtf8(kNames[k][line]));
        m_labels[line][2]->setVisible(range);
        m_labels[line][3]->setVisible(range);
        m_edits[line][1]->setVisible(range);
        m_edits[line][2]->setVisible(range);
        for (int i = 0; i < 3; ++i)
            m_edits[line][i]->setEnabled(on && shape != Shape::Disabled);
    }
    m_berm->setEnabled(on);
    // The toe group is shown only for kinds 2 and 3; while hidden it keeps its space, as Build
    // sets up.
    const bool toe = k >= 2;
    m_toeGroup->setVisible(toe);
    for (int a = 0; a < 2; ++a) {
        m_toe[a]->setEnabled(on);
        m_toeEdit[a]->setEnabled(on && m_toe[a]->isChecked());
    }
    for (QRadioButton* r : m_kind)
        r->setEnabled(on);
    m_soilButton->setEnabled(on);
    m_soilLabel->setVisible(on);
    UpdatePicture();
}

void CCmdBankSubDlg::UpdatePicture() {
    // With no kind checked, the picture is drawn for kind 0.
    const int kind = std::max(0, CheckedKind());
    m_picture->SetPicture(DrawKindPicture(m_side, kind, m_picture->size()));
    m_picture->SetSelected(true);
}

void CCmdBankSubDlg::ShowSoilLabel() {
    if (m_record == nullptr) return;
    const CStratumProp& soil = m_record->m_Soil;
    m_soilLabel->setText(QString::fromStdWString(soil.m_name));
    QPalette palette = m_soilLabel->palette();
    palette.setColor(QPalette::Window, soil_grid::ToQColor(soil.m_color));
    m_soilLabel->setPalette(palette);
}

void CCmdBankSubDlg::OpenSoil() {
    if (m_record == nullptr) return;
    // The dialog edits the record's soil directly. A cancelled or unchanged dialog leaves the
    // label as it is and emits nothing.
    CCmdBankSoilDlg dlg(m_core, m_case, m_side, &m_record->m_Soil, this);
    if (dlg.exec() != QDialog::Accepted || !dlg.IsChanged()) return;
    ShowSoilLabel();
    emit fillSoilChanged(m_side);
}

// Keeps the toe on the ground line. For example, if X is 12 and the ground there is at 35.2 with Y
// empty, Y becomes 35.2.
void CCmdBankSubDlg::OnToeLeft(int axis) {
    if (m_case == nullptr) return;
    const CDPoly& ground = m_case->m_PrmSection.m_DrawTikei.m_groundLine;
    // A ground line with fewer than two points gives nothing to follow.
    if (ground.GetSize() < 2) return;
    const double x = m_toeEdit[0]->GetDouble();
    const double y = m_toeEdit[1]->GetDouble();
    if (axis == 0) {
        if (x == UNDEF_VALUE) return;
        const double at = ground.GetY(x);
        // Y is overwritten only when it is empty or differs from the ground height by more than
        // 1e-9.
        if (at != UNDEF_VALUE && (y == UNDEF_VALUE || std::fabs(at - y) > 1e-9)) m_toeEdit[1]->SetDouble(at);
    } else {
        if (y == UNDEF_VALUE) return;
        // The crossing on this side's slope: the outer one of the side.
        const double at = m_side == 0 ? ground.GetXmin(y) : ground.GetXmax(y);
        // X is replaced only when it is empty or the ground at X is not at Y, so an X already on a
        // different crossing is kept.
        if (at != UNDEF_VALUE && (x == UNDEF_VALUE || std::fabs(ground.GetY(x) - y) > 1e-9))
            m_toeEdit[0]->SetDouble(at);
    }
}
