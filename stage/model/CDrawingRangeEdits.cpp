/*
 * Builds two rows of range edits, one for x and one for y, into a caller's grid layout, then moves
 * a CPrmGrid's extents in and out of them. Show puts the record's four ends into the edits and
 * keeps them in m_shown; Read hands each edit, together with its kept value, to EditValue.
 * Whenever focus leaves an end edit, the widths are recomputed.
 */
#include "stage/model/CDrawingRangeEdits.h"

#include <algorithm>
#include <cmath>

#include <QGridLayout>
#include <QLabel>

#include "core/base/NumericValues.h"
#include "core/model/CPrmGrid.h"
#include "stage/controls/CExpEdit.h"
#include "stage/model/ModelStageParts.h"

void CDrawingRangeEdits::Build(QWidget* parent, QGridLayout* layout) {
    // The end edits take ±9999.9 with one decimal. The widths get one more digit, because the full
    // span of -9999.9 to 9999.9 is 19999.8.
    xFrom = MakeRealEdit(parent, "4213", 7, -9999.9, 9999.9, 1);
    xTo = MakeRealEdit(parent, "4215", 7, -9999.9, 9999.9, 1);
    yFrom = MakeRealEdit(parent, "4214", 7, -9999.9, 9999.9, 1);
    yTo = MakeRealEdit(parent, "4216", 7, -9999.9, 9999.9, 1);
    xWidth = MakeRealEdit(parent, "4217", 8, -99999.9, 99999.9, 1);
    yWidth = MakeRealEdit(parent, "4218", 8, -99999.9, 99999.9, 1);
    // The widths are derived, so they can neither be typed into nor tabbed to.
    for (CExpEdit* w : {xWidth, yWidth}) {
        w->setReadOnly(true);
        w->setFocusPolicy(Qt::NoFocus);
    }
    // Labels are kept so that SetEnabled can reach them.
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, parent);
        m_labels.push_back(l);
        return l;
    };
    const struct {
        const char* caption;
        CExpEdit* from;
        CExpEdit* to;
        CExpEdit* width;
    } rows[] = {{"Ｘ座標の範囲", xFrom, xTo, xWidth}, {"Ｙ座標の範囲", yFrom, yTo, yWidth}};
    // Row 0 is x and row 1 is y. Columns 0 to 7 hold the caption, from, tilde, to, unit, width
    // label, width and unit; column 8 takes up the spare space.
    int r = 0;
    for (const auto& row : rows) {
        layout->addWidget(label(QString::fromUtf8(row.caption)), r, 0);
        layout->addWidget(row.from, r, 1);
        layout->addWidget(label(QStringLiteral("～")), r, 2);
        layout->addWidget(row.to, r, 3);
        layout->addWidget(label(QStringLiteral("(m)")), r, 4);
        layout->addWidget(label(QStringLiteral("幅")), r, 5, Qt::AlignRight);
        layout->addWidget(row.width, r, 6);
        layout->addWidget(label(QStringLiteral("(m)")), r, 7);
        ++r;
    }
    layout->setColumnStretch(8, 1);
    // The edit itself is the connection's context, so the connection ends when that edit is
    // destroyed.
    for (CExpEdit* e : {xFrom, xTo, yFrom, yTo})
        QObject::connect(e, &CExpEdit::focusLeft, e, [this] { UpdateWidths(); });
}

void CDrawingRangeEdits::Show(const CPrmGrid& grid) {
    ShowValue(xFrom, grid.m_dXmin);
    ShowValue(xTo, grid.m_dXmax);
    ShowValue(yFrom, grid.m_dYmin);
    ShowValue(yTo, grid.m_dYmax);
    m_shown[0] = grid.m_dXmin;
    m_shown[1] = grid.m_dXmax;
    m_shown[2] = grid.m_dYmin;
    m_shown[3] = grid.m_dYmax;
    UpdateWidths();
}

void CDrawingRangeEdits::UpdateWidths() {
    const auto width = [](const CExpEdit* a, const CExpEdit* b, CExpEdit* out) {
        const double from = a->GetDouble();
        const double to = b->GetDouble();
        if (from == UNDEF_VALUE || to == UNDEF_VALUE) return;
        // fabs gives a positive width for reversed ends: from 5 to -3 shows 8.
        out->SetDouble(std::fabs(to - from));
    };
    width(xFrom, xTo, xWidth);
    width(yFrom, yTo, yWidth);
}

void CDrawingRangeEdits::Read(double& x1, double& x2, double& y1, double& y2) const {
    x1 = EditValue(xFrom, m_shown[0]);
    x2 = EditValue(xTo, m_shown[1]);
    y1 = EditValue(yFrom, m_shown[2]);
    y2 = EditValue(yTo, m_shown[3]);
}

void CDrawingRangeEdits::Normalize(CPrmGrid& grid) const {
    double x1, x2, y1, y2;
    Read(x1, x2, y1, y2);
    // Entries of 30 and 10 are stored as Xmin 10 and Xmax 30.
    grid.m_dXmin = std::min(x1, x2);
    grid.m_dXmax = std::max(x1, x2);
    grid.m_dYmin = std::min(y1, y2);
    grid.m_dYmax = std::max(y1, y2);
}

void CDrawingRangeEdits::SetEnabled(bool enabled) {
    for (QWidget* w : m_labels)
        w->setEnabled(enabled);
    for (CExpEdit* e : {xFrom, xTo, yFrom, yTo, xWidth, yWidth})
        e->setEnabled(enabled);
}
