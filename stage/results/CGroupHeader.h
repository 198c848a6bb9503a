#pragma once
// The column header of the slice tables: a caption drawn once across a group of columns above
// their own captions, as the two-line headers of the tables show them.
#include <QHeaderView>
#include <QString>
#include <vector>

class CGroupHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Group {
        int first;  // 0-based section
        int count;
        QString caption;
    };

    explicit CGroupHeader(QWidget* parent = nullptr);

    // Sections of a group show their own caption under the group's.
    void SetGroups(std::vector<Group> groups);
    const std::vector<Group>& GetGroups() const { return m_groups; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sizeHint() const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    const Group* GroupOf(int section) const;
    int CaptionHeight() const;

    std::vector<Group> m_groups;
};

class QTableView;
// Draws the text as the caption of the table's corner button (which then no longer selects all).
void SetCornerCaption(QTableView* table, const QString& text);
