/*
 * A horizontal header view that draws a group caption across several columns above their own
 * captions. SetGroups stores the groups and asks for a new layout. sectionSizeFromContents and
 * sizeHint make grouped sections taller by one caption line, and paintSection splits each grouped
 * section's rect between its own caption and its part of the group caption. A separate helper
 * takes over the painting of a table's corner button to show a caption there.
 */
#include "stage/results/CGroupHeader.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

CGroupHeader::CGroupHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setDefaultAlignment(Qt::AlignCenter);
    setSectionsClickable(false);
}

void CGroupHeader::SetGroups(std::vector<Group> groups) {
    m_groups = std::move(groups);
    updateGeometries();
    viewport()->update();
}

// A linear search over 0-based sections; if groups overlap, the first listed wins.
const CGroupHeader::Group* CGroupHeader::GroupOf(int section) const {
    for (const Group& g : m_groups)
        if (section >= g.first && section < g.first + g.count) return &g;
    return nullptr;
}

// One caption line is the font height plus 6 pixels of padding.
int CGroupHeader::CaptionHeight() const {
    return fontMetrics().height() + 6;
}

QSize CGroupHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Only sections in a group grow, so the header height follows the tallest section.
    if (GroupOf(logicalIndex) != nullptr) size.rheight() += CaptionHeight();
    return size;
}

QSize CGroupHeader::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    if (!m_groups.empty()) {
        int tallest = 0;
        // Hidden sections do not count towards the header height.
        for (int i = 0; i < count(); ++i)
            if (!isSectionHidden(i)) tallest = std::max(tallest, sectionSizeFromContents(i).height());
        size.setHeight(std::max(size.height(), tallest));
    }
    return size;
}

void CGroupHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const Group* group = GroupOf(logicalIndex);
    if (group == nullptr) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    // The own caption below, the group's caption across every shown section of the group above.
    const int top = CaptionHeight();
    QHeaderView::paintSection(
        painter, QRect(rect.left(), rect.top() + top, rect.width(), rect.height() - top), logicalIndex);
    // The group caption's rect spans from the first shown section of the group to the end of the
    // last. Each section paints it clipped to its own width, so together the sections draw one
    // caption.
    int left = 0, right = 0;
    bool any = false;
    for (int i = group->first; i < group->first + group->count; ++i) {
        if (isSectionHidden(i)) continue;
        const int x = sectionViewportPosition(i);
        if (!any) left = x;
        right = x + sectionSize(i);
        any = true;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = QRect(left, rect.top(), right - left, top);
    option.text = group->caption;
    option.textAlignment = Qt::AlignCenter;
    option.section = logicalIndex;
    option.position = QStyleOptionHeader::OnlyOneSection;
    painter->save();
    // The clip keeps each section from painting over its neighbours' halves of the group caption.
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), top));
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

namespace {
class GroupHeaderCornerCaption : public QObject {
public:
    using QObject::QObject;
    // Paint events are replaced by a header-style drawing of the button's text; every other event
    // passes on to the button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        QPainter painter(button);
        QStyleOptionHeader option;
        option.initFrom(button);
        option.rect = button->rect();
        option.text = button->text();
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        button->style()->drawControl(QStyle::CE_Header, &option, &painter, button);
        return true;
    }
};
}  // namespace

// Finds the table's corner button as its first QAbstractButton child. The property keeps a second
// call from stacking another filter, so repeated calls only change the text. disconnect drops the
// button's own connections, which turns off select-all.
void SetCornerCaption(QTableView* table, const QString& text) {
    auto* corner = table->findChild<QAbstractButton*>();
    if (corner == nullptr) return;
    corner->setText(text);
    if (corner->property("quorCaption").toBool()) return;
    corner->setProperty("quorCaption", true);
    corner->installEventFilter(new GroupHeaderCornerCaption(corner));
    corner->disconnect();
}
