/*
 * Builds the slope input aid: six edits for the start point, gradient, height, berm width and berm
 * gradient, a sketch, and buttons that turn those values into points for the terrain editor. のり面
 * and 小段 each first store the edits (the start into m_start, the four values into SystemManage)
 * and work out an offset from the start. They then send the start point when there is no base
 * point, and the end point, through SystemManage::SetSendPos and the editor's OnSlopeSendPoint,
 * and finally re-read the base point. 削除 asks the editor to drop its active row, and closing
 * stores the values and reports to the stage once.
 */
#include "stage/model/CCmdEditSlopeDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/StageButtons.h"
#include "stage/model/CCmdEditShapeDlg.h"
#include "stage/model/ModelStageParts.h"

namespace {

// Control id of the first of the six edits; GetEdit maps ids 6149 to 6154 onto m_edits[0] to
// m_edits[5] by subtracting it.
constexpr int kFirstEdit = 6149;

// Picture 6017: a slope of 1:N and height h, then a berm of width w and gradient p %.
class CSlopePicture : public QWidget {
public:
    explicit CSlopePicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("6017"));
        setFixedSize(150, 90);
    }

protected:
    // Draws a fixed sketch at fixed pixel positions: the slope from a to b, the berm from b to c,
    // and a dashed run and rise under the slope. It shows none of the entered values.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(Qt::black, 2));
        const QPointF a(12, 78), b(72, 30), c(128, 26);
        p.drawLine(a, b);
        p.drawLine(b, c);
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawLine(a, QPointF(b.x(), a.y()));
        p.drawLine(QPointF(b.x(), a.y()), b);
        p.setPen(Qt::black);
        p.drawText(QRectF(20, 40, 40, 16), QStringLiteral("1:N"));
        p.drawText(QRectF(76, 52, 20, 16), QStringLiteral("h"));
        p.drawText(QRectF(92, 8, 60, 16), QStringLiteral("w, p%"));
    }
};

}  // namespace

CCmdEditSlopeDlg::CCmdEditSlopeDlg(const StageContext& context)
    : COwnAnswerDlg(context.parent), m_context(context) {
    setObjectName(QString::number(StageId::DLG_EDIT_SLOPE));
    setWindowTitle(QStringLiteral("勾配入力"));
    // Null when the parent stage is not the terrain editor; SendPoint and OnDelete then reach only
    // SystemManage and the base point.
    m_editor = dynamic_cast<CCmdEditShapeDlg*>(context.parentStage);

    struct Field {
        const char* id;
        const char* label;
        const char* unit;
        int chars;
        double minValue;
        double maxValue;
        int decimals;
    };
    // Entries run in control-id order, so kFields[i] builds m_edits[i] and GetEdit(6149 + i)
    // returns it.
    static const Field kFields[] = {
        {"6149", "開始座標 X", "m", 9, -9999.999, 9999.999, 3},
        {"6150", "開始座標 Y", "m", 9, -9999.999, 9999.999, 3},
        {"6151", "勾配 1 : N", "", 5, -9.99, 9.99, 2},
        {"6152", "のり高", "m", 9, -9999.999, 9999.999, 3},
        {"6153", "小段幅", "m", 9, -9999.999, 9999.999, 3},
        {"6154", "小段勾配", "%", 6, -99.99, 99.99, 2},
    };
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* form = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        const Field& f = kFields[i];
        m_edits[i] = MakeRealEdit(this, f.id, f.chars, f.minValue, f.maxValue, f.decimals);
        form->addWidget(new QLabel(QString::fromUtf8(f.label), this), i, 0);
        form->addWidget(m_edits[i], i, 1);
        form->addWidget(new QLabel(QString::fromUtf8(f.unit), this), i, 2);
    }
    top->addLayout(form);
    top->addWidget(new CSlopePicture(this), 0, Qt::AlignTop);
    layout->addLayout(top);
    auto* buttons = new QHBoxLayout;
    auto* slope = StageButton(this, QStringLiteral("のり面"), 6155);
    auto* berm = StageButton(this, QStringLiteral("小段"), 6156);
    auto* remove = StageButton(this, QStringLiteral("削除"), 6241);
    auto* close = StageButton(this, QStringLiteral("閉じる"), 2);
    close->setProperty("controlId", 2);
    buttons->addWidget(slope);
    buttons->addWidget(berm);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(slope, &QPushButton::clicked, this, [this] { OnSlope(); });
    connect(berm, &QPushButton::clicked, this, [this] { OnBerm(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });

    // The four slope values come back from SystemManage, so the aid shows the last ones stored;
    // the start point comes from ResetBasePos.
    ShowValue(GetEdit(6151), SystemManage::GetSlopeRate());
    ShowValue(GetEdit(6152), SystemManage::GetSlopeHeight());
    ShowValue(GetEdit(6153), SystemManage::GetSlopeWidth());
    ShowValue(GetEdit(6154), SystemManage::GetSlopeWidthRate());
    ResetBasePos();
}

CCmdEditSlopeDlg::~CCmdEditSlopeDlg() = default;

void CCmdEditSlopeDlg::ShowStage() {
    // Fixes the window at the size its layout asks for, so it cannot be resized.
    adjustSize();
    setFixedSize(size());
    show();
    raise();
}

CExpEdit* CCmdEditSlopeDlg::GetEdit(int id) const {
    // Example: id 6152 gives index 3, the height edit; ids outside 6149 to 6154 give nullptr.
    const int i = id - kFirstEdit;
    return i >= 0 && i < 6 ? m_edits[i] : nullptr;
}

void CCmdEditSlopeDlg::ResetBasePos() {
    m_start = SystemManage::GetBasePos();
    // With a base point the start edits show it and are read-only; without one they show a default
    // point and can be typed.
    const bool base = m_start.IsValid();
    if (!base) m_start = CDPoint();
    ShowValue(GetEdit(6149), m_start.x);
    ShowValue(GetEdit(6150), m_start.y);
    GetEdit(6149)->setReadOnly(base);
    GetEdit(6150)->setReadOnly(base);
}

void CCmdEditSlopeDlg::StoreValues() {
    // Runs before every send and on closing, so values typed before Escape or 閉じる are still kept
    // in SystemManage.
    m_start = CDPoint(GetEdit(6149)->GetDouble(), GetEdit(6150)->GetDouble());
    SystemManage::SetSlopeRate(GetEdit(6151)->GetDouble());
    SystemManage::SetSlopeHeight(GetEdit(6152)->GetDouble());
    SystemManage::SetSlopeWidth(GetEdit(6153)->GetDouble());
    SystemManage::SetSlopeWidthRate(GetEdit(6154)->GetDouble());
}

void CCmdEditSlopeDlg::SendPoint(const CDPoint& p) {
    SystemManage::SetSendPos(p);
    if (m_editor) m_editor->OnSlopeSendPoint();
}

void CCmdEditSlopeDlg::SendFrom(double dx, double dy, bool defined) {
    CDPoint end;
    // end stays default-constructed, and is not sent, when the start point is not valid or the
    // values were undefined.
    if (m_start.IsValid() && defined) end = CDPoint(m_start.x + dx, m_start.y + dy);
    // Without a base point the typed start point goes in first.
    if (!GetEdit(6149)->isReadOnly() && m_start.IsValid()) SendPoint(m_start);
    if (end.IsValid()) SendPoint(end);
    // Re-reading after the sends picks up whatever base point the editor holds now, and locks or
    // unlocks the start edits to match.
    ResetBasePos();
}

void CCmdEditSlopeDlg::OnSlope() {
    StoreValues();
    const double n = SystemManage::GetSlopeRate();
    const double h = SystemManage::GetSlopeHeight();
    // An undefined N or h sends no end point; the offsets are then 0 and go unused.
    const bool defined = n != UNDEF_VALUE && h != UNDEF_VALUE;
    // Run is h·N and rise is h. Example: N = 1.5 and h = 2.0 from the start (10, 5) give the end
    // point (13, 7).
    SendFrom(defined ? RoundPitch(h * n, 0.001) : 0.0, defined ? RoundPitch(h, 0.001) : 0.0, defined);
}

void CCmdEditSlopeDlg::OnBerm() {
    StoreValues();
    const double w = SystemManage::GetSlopeWidth();
    const double p = SystemManage::GetSlopeWidthRate();
    const bool defined = w != UNDEF_VALUE && p != UNDEF_VALUE;
    // Run is w and rise is w·p/100. Example: w = 3.0 and p = 2 give the offset (3, 0.06).
    SendFrom(defined ? RoundPitch(w, 0.001) : 0.0, defined ? RoundPitch(p * w / 100.0, 0.001) : 0.0, defined);
}

void CCmdEditSlopeDlg::OnDelete() {
    // After the editor deletes its active row the base point may differ, so the start edits are
    // refreshed.
    if (m_editor) m_editor->OnSlopeDeletePoint();
    ResetBasePos();
}

void CCmdEditSlopeDlg::OnOK() {
    // m_closed lets the close go out once, however many of Enter, Escape and 閉じる arrive.
    if (m_closed) return;
    StoreValues();
    Close(1);
}

void CCmdEditSlopeDlg::OnCancel() {
    if (m_closed) return;
    StoreValues();
    Close(0);
}

void CCmdEditSlopeDlg::Close(int accepted) {
    // Set before the message, so a second OnOK or OnCancel returns at once; the stage receives
    // accepted as wParam.
    m_closed = true;
    // lParam 1: the terrain editor stays open, so the frame keeps its bars disabled.
    if (m_context.stage)
        m_context.stage->SendMessage(StageId::CMD_GENERAL_EDIT_SLOPE_CLOSE, static_cast<uintptr_t>(accepted),
                                     1);
}

void CCmdEditSlopeDlg::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter are handled here instead of being passed to QDialog::keyPressEvent, so both
    // go through OnCancel or OnOK and the stage is told of the close.
    switch (event->key()) {
        case Qt::Key_Escape:
            OnCancel();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OnOK();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}
