/*
 * A read-only viewer of a section's coordinates. The tabs are built on the first show, because the
 * caller sets terrain after construction. Page 0 shows the ground line and page 1 shows the
 * stratum picked in its combo box, in locked grids sized in steps of 100 rows. The copy button
 * writes the whole section as tab-separated text, and tab changes ask the host to redraw.
 */
#include "stage/commands/CShowPolygonDlg.h"

#include <algorithm>

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/model/CDanmenTikei.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace {

// Invalid coordinates become empty cells or fields instead of a number.
std::wstring Coordinate(double v) {
    return IsValidValue(v) ? FormatFixed(v, 3) : std::wstring();
}

// The two pictures of the "CP" button.
QPixmap CopyPicture(bool down) {
    QPixmap p(28, 22);
    p.fill(down ? QColor(200, 200, 200) : QColor(240, 240, 240));
    QPainter painter(&p);
    painter.setPen(down ? QColor(80, 80, 80) : QColor(160, 160, 160));
    painter.drawRect(0, 0, 27, 21);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 28, 22), Qt::AlignCenter, QStringLiteral("CP"));
    return p;
}

// Returns null when there is no section or the index is out of range.
const CDPoly* StratumPolygon(const CDanmenTikei* terrain, int i) {
    if (terrain == nullptr || i < 0 || i >= terrain->m_blocks.GetSize()) return nullptr;
    return &terrain->m_blocks.GetAt(i)->m_outline;
}

}  // namespace

// 0 to 100 points give 100 rows. 101 gives (101 + 99) / 100 × 100 = 200, and 250 gives 300.
int PolygonGridRows(int points) {
    if (points <= 100) return 100;
    return (points + 99) / 100 * 100;
}

// Each stratum name follows two tabs, so it sits above its own X column. For a 3-point ground line
// and a 5-point stratum there are 5 data rows, and rows 4 and 5 start with "\t\t".
std::wstring BuildPolygonCopyText(const CDanmenTikei* terrain) {
    if (terrain == nullptr) return std::wstring();
    std::vector<const CDPoly*> lines{&terrain->m_groundLine};
    std::wstring head = L"地形線";
    std::wstring units = L"X座標(m)\tY座標(m)";
    for (int i = 0; i < terrain->m_blocks.GetSize(); ++i) {
        const CSpBlock* block = terrain->m_blocks.GetAt(i);
        head += L"\t\t" + block->m_prop.GetUniqueStratumName(2);
        units += L"\tX座標(m)\tY座標(m)";
        lines.push_back(&block->m_outline);
    }
    std::wstring out = head + L"\n" + units + L"\n";
    int rows = 0;
    for (const CDPoly* line : lines)
        rows = std::max(rows, line->GetSize());
    for (int i = 0; i < rows; ++i) {
        for (const CDPoly* line : lines) {
            if (i < line->GetSize()) {
                const CDPoint p = line->GetPoint(i);
                out += Coordinate(p.x) + L"\t" + Coordinate(p.y) + L"\t";
            } else {
                out += L"\t\t";
            }
        }
        out += L"\n";
    }
    return out;
}

// The stratum label and combo box show only on page 1. The grid colour tells the pages apart, and
// choosing another stratum refills the grid.
CShowPolygonChildDlg::CShowPolygonChildDlg(int index, const CDanmenTikei* shown, QWidget* parent)
    : QWidget(parent), pageIndex(index), terrain(shown) {
    m_label = new QLabel(QStringLiteral("地層名"), this);
    m_list = new QComboBox(this);
    m_grid = new CSpreadGrid(this);
    m_label->setGeometry(5, 6, 50, 20);
    m_list->setGeometry(60, 4, 200, 22);
    m_grid->SetMaxCols(2);
    m_grid->SetMaxRows(100);
    GridSetText(m_grid, 1, CSpreadGrid::HEADER, L"X座標(m)");
    GridSetText(m_grid, 2, CSpreadGrid::HEADER, L"Y座標(m)");
    m_grid->SetShadowColor(index == 0 ? QColor(160, 240, 112) : QColor(200, 176, 144));
    m_grid->SetShadowTextColor(Qt::black);
    m_grid->SetLockBackColor(QColor(255, 255, 184));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    const bool strata = index == 1;
    m_label->setVisible(strata);
    m_list->setVisible(strata);
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { FillGrid(); });
}

// The blocker lasts until the end of the function, so neither refilling nor the final
// setCurrentIndex triggers FillGrid. The caller must call FillGrid afterwards. With no strata the
// list and grid are disabled and greyed.
void CShowPolygonChildDlg::FillStratumList() {
    const QSignalBlocker block(m_list);
    m_list->clear();
    const int count = terrain != nullptr ? terrain->m_blocks.GetSize() : 0;
    for (int i = 0; i < count; ++i)
        m_list->addItem(QString::fromStdWString(terrain->m_blocks.GetAt(i)->m_prop.GetUniqueStratumName(2)));
    const bool any = count > 0;
    m_list->setEnabled(any);
    m_grid->setEnabled(any);
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetBackColor(any ? QColor(Qt::white) : QColor(216, 216, 216));
    m_list->setCurrentIndex(any ? 0 : -1);
}

// With an empty list the index -1 is clamped to 0, and StratumPolygon then returns null, giving 0
// points. The lock is applied again after SetMaxRows so every row of the resized grid is
// read-only. The active cell lands just below the last point.
void CShowPolygonChildDlg::FillGrid() {
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetText(std::wstring());
    m_grid->SetLock(true);
    const CDPoly* line = nullptr;
    if (pageIndex == 0)
        line = terrain != nullptr ? &terrain->m_groundLine : nullptr;
    else
        line = StratumPolygon(terrain, std::max(m_list->currentIndex(), 0));
    const int n = line != nullptr ? line->GetSize() : 0;
    m_grid->SetMaxRows(PolygonGridRows(n));
    m_grid->Col = CSpreadGrid::ALL;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetLock(true);
    for (int k = 0; k < n; ++k) {
        const CDPoint p = line->GetPoint(k);
        GridSetText(m_grid, 1, k + 1, Coordinate(p.x));
        GridSetText(m_grid, 2, k + 1, Coordinate(p.y));
    }
    m_grid->SetActiveCell(1, n + 1);
}

// Only the frame is built here; the pages need terrain and are made in InitDialog.
CShowPolygonDlg::CShowPolygonDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("座標情報"));
    resize(328, 480);
    m_tabs = new QTabWidget(this);
    m_tabs->setGeometry(8, 8, 312, 420);
    m_copy = new CExpButton(this);
    m_copy->setGeometry(8, 440, 28, 22);
    m_copy->setToolTip(QStringLiteral("座標をクリップボードへコピー"));
    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setGeometry(232, 438, 88, 28);
    connect(m_copy, &QPushButton::clicked, this, &CShowPolygonDlg::CopyCoordinates);
    connect(m_close, &QPushButton::clicked, this, [this] {
        GetQuorHost().RedrawNow();
        accept();
    });
}

// InitDialog runs on the first show only, so terrain must be set before show().
void CShowPolygonDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_initialising) InitDialog();
}

// The pages keep the terrain pointer as it is at this point. The 32-pixel top margin leaves room
// for the label and combo box placed at fixed positions. The width is pinned, and the height may
// shrink by 210 or grow by 1000. The stratum list is filled before page 1's grid, because FillGrid
// reads its index. The tab signal is connected after the start page is chosen, so setting it
// causes no redraw.
void CShowPolygonDlg::InitDialog() {
    for (int i = 0; i < 2; ++i) {
        m_pages[i] = new CShowPolygonChildDlg(i, terrain, m_tabs);
        auto* layout = new QVBoxLayout();
        layout->setContentsMargins(5, 32, 5, 5);
        layout->addWidget(m_pages[i]->Grid());
        m_pages[i]->setLayout(layout);
        m_tabs->addTab(m_pages[i], i == 0 ? QStringLiteral("地形線") : QStringLiteral("地層ブロック"));
    }
    m_copy->style = 7;
    m_copy->toggle = false;
    m_copy->useDisabledBitmap = false;
    m_copy->bitmapNormal = CopyPicture(false);
    m_copy->bitmapDown = CopyPicture(true);

    resize(width() - 8, height());
    m_tabs->resize(m_tabs->width() - 8, m_tabs->height());
    m_close->move(m_close->x() - 8, m_close->y());
    m_resize.RemoveAll();
    m_resize.originalRect = geometry();
    m_resize.minTrackWidth = m_resize.maxTrackWidth = width();
    m_resize.minTrackHeight = height() - 210;
    m_resize.maxTrackHeight = height() + 1000;
    m_resize.ApplyTrackLimits(this);
    m_resize.AddCtrl(this, m_tabs, false, false, false, true, false);
    m_resize.AddCtrl(this, m_copy, false, true, false, false, false);
    m_resize.AddCtrl(this, m_close, true, true, false, false, false);

    currentPage = 0;
    m_tabs->setCurrentIndex(0);
    m_pages[1]->FillStratumList();
    m_pages[0]->FillGrid();
    m_pages[1]->FillGrid();
    connect(m_tabs, &QTabWidget::currentChanged, this, &CShowPolygonDlg::OnTabChanged);
    m_initialising = false;
}

// currentPage is stored before the redraw request so the redraw can see the new page.
void CShowPolygonDlg::OnTabChanged(int index) {
    currentPage = index;
    GetQuorHost().RedrawNow();
}

void CShowPolygonDlg::CopyCoordinates() {
    CopyToClipboard(BuildPolygonCopyText(terrain));
}

// m_resize is set up only in InitDialog, so earlier resizes are ignored.
void CShowPolygonDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_initialising) return;
    m_resize.Resize(geometry());
}

void CShowPolygonDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;  // only "閉じる" closes the list
    QDialog::keyPressEvent(event);
}
