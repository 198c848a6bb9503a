/*
 * Runs the second-search dialog for one circle set, which edits only its half-mesh and outer-track
 * values. SetArcSet keeps the caller's pointer, copies the set and loads the two check boxes and
 * the count list from the copy. UpdatePicture shows the one picture matching the two check boxes
 * and enables the count only while tracking is on. accept turns the controls back into the two
 * values and writes just those two into the caller's set. Return and Enter move the focus on until
 * it reaches OK.
 */
#include "stage/conditions/CCmdArcMeshSecondDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/stability/CArcSet.h"

namespace {

// The explanation of a combination: the centre grid, its half-pitch nodes and the perimeter
// steps drawn as they would be searched.
QPixmap DrawPicture(bool half, bool track) {
    // The centre grid is 3 by 3 cells of 20 pixels from (45, 30), so its nodes run from 45 to 105
    // across and 30 to 90 down.
    QPixmap pixmap(150, 110);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int x0 = 45, y0 = 30, step = 20;
    p.setPen(QPen(Qt::gray, 1));
    for (int i = 0; i <= 3; ++i) {
        p.drawLine(x0 + i * step, y0, x0 + i * step, y0 + 3 * step);
        p.drawLine(x0, y0 + i * step, x0 + 3 * step, y0 + i * step);
    }
    p.setBrush(Qt::black);
    for (int i = 0; i <= 3; ++i)
        for (int j = 0; j <= 3; ++j)
            p.drawEllipse(QPointF(x0 + i * step, y0 + j * step), 2, 2);
    if (half) {
        p.setBrush(QColor(0, 0, 255));
        p.setPen(Qt::NoPen);
        // Half-pitch positions form a 7 by 7 lattice at 10-pixel steps; a position where both i
        // and j are even sits on a black node (i=2, j=4 is node (65, 70)), so only the others get
        // a blue dot.
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j)
                if ((i % 2) || (j % 2))
                    p.drawEllipse(QPointF(x0 + i * step / 2.0, y0 + j * step / 2.0), 1.5, 1.5);
    }
    if (track) {
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.setBrush(Qt::NoBrush);
        // The perimeter is drawn one step outside the grid: from (25, 10), 100 by 100 pixels.
        p.drawRect(x0 - step, y0 - step, 5 * step, 5 * step);
    }
    return pixmap;
}

}  // namespace

CCmdArcMeshSecondDlg::CCmdArcMeshSecondDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("7024"));
    setWindowTitle(QStringLiteral("２次追跡の設定"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);
    m_half = new QCheckBox(QStringLiteral("内側にピッチ1/2のメッシュを作成"), this);
    m_half->setObjectName(QStringLiteral("7188"));
    m_track = new QCheckBox(QStringLiteral("外周追跡をする"), this);
    m_track->setObjectName(QStringLiteral("7189"));
    left->addWidget(m_half);
    left->addWidget(m_track);
    auto* group = new QGroupBox(QStringLiteral("外周追跡の回数"), this);
    auto* row = new QHBoxLayout(group);
    m_countLabel = new QLabel(QStringLiteral("最大回数"), group);
    m_countLabel->setObjectName(QStringLiteral("7195"));
    m_count = new QComboBox(group);
    m_count->setObjectName(QStringLiteral("7190"));
    m_count->addItem(QStringLiteral("(制限なし)"));
    for (int i = 1; i <= 10; ++i)
        m_count->addItem(QString::number(i));
    row->addWidget(m_countLabel);
    row->addWidget(m_count);
    left->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    left->addStretch();
    left->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The four pictures lie at one place; only the chosen combination's shows.
    auto* pictures = new QWidget(this);
    auto* stack = new QStackedLayout(pictures);
    // With StackAll every page stays visible, so UpdatePicture hides all but one by hand.
    stack->setStackingMode(QStackedLayout::StackAll);
    // Row i is {half, track} with i = half*2 + track, the same index UpdatePicture computes; half
    // on with track off gives 2, {true, false}.
    const bool combos[4][2] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (int i = 0; i < 4; ++i) {
        m_pictures[i] = new QLabel(pictures);
        m_pictures[i]->setObjectName(QString::number(7191 + i));
        m_pictures[i]->setPixmap(DrawPicture(combos[i][0], combos[i][1]));
        m_pictures[i]->setFrameShape(QFrame::Box);
        stack->addWidget(m_pictures[i]);
    }
    layout->addWidget(pictures);
    connect(m_half, &QCheckBox::clicked, this, [this] { UpdatePicture(); });
    connect(m_track, &QCheckBox::clicked, this, [this] { UpdatePicture(); });
    // Before any set is given, both boxes are off: picture 0 shows and the count is disabled.
    UpdatePicture();
}

CCmdArcMeshSecondDlg::~CCmdArcMeshSecondDlg() = default;

void CCmdArcMeshSecondDlg::SetArcSet(CArcSet* set) {
    m_target = set;
    // A null set leaves the controls as they are, and accept then writes nothing.
    if (set == nullptr) return;
    m_copy = std::make_unique<CArcSet>(*set);
    m_half->setChecked(m_copy->m_nHalfMesh > 0);
    m_track->setChecked(m_copy->m_nOuterTrack != 0);
    const int track = m_copy->m_nOuterTrack;
    // Combo index k shows the number k for 1 to 10, and index 0 is the unlimited entry; a track
    // value of -1 or 15 is on but outside 1 to 10, so it shows as unlimited.
    m_count->setCurrentIndex(track >= 1 && track <= 10 ? track : 0);
    UpdatePicture();
}

void CCmdArcMeshSecondDlg::UpdatePicture() {
    const int index = (m_half->isChecked() ? 2 : 0) + (m_track->isChecked() ? 1 : 0);
    for (int i = 0; i < 4; ++i)
        m_pictures[i]->setVisible(i == index);
    m_count->setEnabled(m_track->isChecked());
    m_countLabel->setEnabled(m_track->isChecked());
}

void CCmdArcMeshSecondDlg::accept() {
    if (m_target != nullptr && m_copy) {
        m_copy->m_nHalfMesh = m_half->isChecked() ? 1 : 0;
        const int index = m_count->currentIndex();
        // The inverse of the load: unchecked gives 0, the unlimited entry gives -1 and index k
        // gives k, so loading 7 and pressing OK unchanged stores 7 again.
        m_copy->m_nOuterTrack = !m_track->isChecked() ? 0 : (index == 0 ? -1 : index);
        // Only the two second-search values: the set's kind and other fields stay the caller's.
        m_target->m_nHalfMesh = m_copy->m_nHalfMesh;
        m_target->m_nOuterTrack = m_copy->m_nOuterTrack;
    }
    QDialog::accept();
}

void CCmdArcMeshSecondDlg::keyPressEvent(QKeyEvent* event) {
    // Any focused widget except OK passes the focus on; only on OK (object name "1") does Enter
    // reach QDialog and accept.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* ok = findChild<QWidget*>(QStringLiteral("1"));
        if (focusWidget() != ok) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
