/*
 * Builds the grid settings dialog around a copy of a CPrmGrid. SetGrid takes the copy and shows
 * it; accept checks the range and pitches, writes the visible values back into the copy and
 * closes, after which GetGrid hands the copy out. The drawing range edits are built, shown and
 * read by m_range. The margin row and the auto-adjust box follow the record but stay hidden.
 */
#include "stage/model/CCmdGridDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "stage/controls/CExpEdit.h"
#include "stage/controls/StageHelpers.h"
#include "stage/model/ModelStageParts.h"

CCmdGridDlg::CCmdGridDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("4021"));
    setWindowTitle(QStringLiteral("グリッドの設定"));
    auto* top = new QVBoxLayout(this);

    auto* rangeBox = new QGroupBox(QStringLiteral("解析断面の表示範囲"), this);
    auto* rangeLayout = new QGridLayout(rangeBox);
    // m_range creates its own edits inside the group.
    m_range.Build(rangeBox, rangeLayout);
    top->addWidget(rangeBox);

    // The margin height and the automatic adjustment that switches it on: kept in the record but
    // offered to no one.
    m_marginRow = new QWidget(this);
    auto* marginLayout = new QHBoxLayout(m_marginRow);
    marginLayout->setContentsMargins(0, 0, 0, 0);
    auto* marginLabel = new QLabel(QStringLiteral("Y座標に対する余裕高　⊿Y="), m_marginRow);
    marginLabel->setObjectName(QStringLiteral("4250"));
    // Takes 0.1 to 9999.9 m with one decimal; ShowControls shows the record's value.
    m_margin = MakeRealEdit(m_marginRow, "4174", 6, 0.1, 9999.9, 1);
    auto* marginUnit = new QLabel(QStringLiteral("(m)"), m_marginRow);
    marginUnit->setObjectName(QStringLiteral("4251"));
    marginLayout->addWidget(marginLabel);
    marginLayout->addWidget(m_margin);
    marginLayout->addWidget(marginUnit);
    marginLayout->addStretch();
    top->addWidget(m_marginRow);
    m_marginRow->hide();
    m_autoAdjust = new QCheckBox(QStringLiteral("自動座標調整を有効にする"), this);
    m_autoAdjust->setObjectName(QStringLiteral("4239"));
    m_autoAdjust->hide();

    auto* axisBox = new QGroupBox(QStringLiteral("座標軸の表示"), this);
    auto* axisLayout = new QHBoxLayout(axisBox);
    const char* axisTexts[] = {"表示しない", "座標軸のみ", "座標軸とグリッド線"};
    for (int i = 0; i < 3; ++i) {
        m_axis[i] = new QRadioButton(QString::fromUtf8(axisTexts[i]), axisBox);
        // Radio i stands for axis mode i, the same index ShowControls and accept use.
        m_axis[i]->setObjectName(QString::number(4243 + i));
        axisLayout->addWidget(m_axis[i]);
    }
    axisLayout->addStretch();
    top->addWidget(axisBox);

    // Builds one X/Y pair of pitch edits, each 0.1 to 9999.9 m with one decimal, and returns the
    // edits through x and y.
    auto pitchBox = [&](const QString& title, const char* idX, const char* idY, CExpEdit*& x, CExpEdit*& y) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QHBoxLayout(box);
        x = MakeRealEdit(box, idX, 6, 0.1, 9999.9, 1);
        y = MakeRealEdit(box, idY, 6, 0.1, 9999.9, 1);
        layout->addWidget(new QLabel(QStringLiteral("X 間隔"), box));
        layout->addWidget(x);
        layout->addWidget(new QLabel(QStringLiteral("(m)"), box));
        layout->addSpacing(16);
        layout->addWidget(new QLabel(QStringLiteral("Y 間隔"), box));
        layout->addWidget(y);
        layout->addWidget(new QLabel(QStringLiteral("(m)"), box));
        layout->addStretch();
        return box;
    };
    auto* pitches = new QHBoxLayout;
    pitches->addWidget(pitchBox(QStringLiteral("グリッドの間隔"), "4246", "4248", m_gridX, m_gridY));
    pitches->addWidget(pitchBox(QStringLiteral("数値の間隔"), "4247", "4249", m_labelX, m_labelY));
    top->addLayout(pitches);

    const OkCancelButtons buttons = AddDefaultOkCancel(this, top);
    m_ok = buttons.ok;
    buttons.cancel->setProperty("controlId", 2);
    // The dialog keeps the size its layout asks for and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void CCmdGridDlg::SetGrid(const CPrmGrid& grid) {
    m_grid.Copy(&grid);
    ShowControls();
}

void CCmdGridDlg::ShowControls() {
    ShowValue(m_margin, m_grid.m_dMarginY);
    m_range.Show(m_grid);
    ShowValue(m_gridX, m_grid.m_dGridPitchX);
    ShowValue(m_gridY, m_grid.m_dGridPitchY);
    ShowValue(m_labelX, m_grid.m_dLabelPitchX);
    ShowValue(m_labelY, m_grid.m_dLabelPitchY);
    // An axis mode outside 0 to 2 leaves every radio unchecked, and accept then keeps that mode.
    for (int i = 0; i < 3; ++i)
        m_axis[i]->setChecked(i == m_grid.m_nAxisMode);
    ApplyEnableRule();
}

void CCmdGridDlg::ApplyEnableRule() {
    // With automatic adjustment on, the range edits are disabled and the margin row enabled; with
    // it off, the reverse.
    const bool automatic = m_grid.m_nAutoAdjust != 0;
    m_autoAdjust->setChecked(automatic);
    m_range.SetEnabled(!automatic);
    m_marginRow->setEnabled(automatic);
}

void CCmdGridDlg::accept() {
    double x1, x2, y1, y2;
    // All checks run before anything is written, and their messages are shown together; on any
    // error the dialog stays open.
    m_range.Read(x1, x2, y1, y2);
    std::vector<std::wstring> messages;
    CheckDrawingRange(x1, x2, y1, y2, messages);
    CheckGridPitches(m_gridX->GetDouble(), m_gridY->GetDouble(), m_labelX->GetDouble(), m_labelY->GetDouble(),
                     messages);
    if (!messages.empty()) {
        ShowInputErrors(this, messages);
        return;
    }
    // ⊿Y has no visible control: it goes back as it came.
    m_range.Normalize(m_grid);
    m_grid.m_dGridPitchX = EditValue(m_gridX, m_grid.m_dGridPitchX);
    m_grid.m_dGridPitchY = EditValue(m_gridY, m_grid.m_dGridPitchY);
    m_grid.m_dLabelPitchX = EditValue(m_labelX, m_grid.m_dLabelPitchX);
    m_grid.m_dLabelPitchY = EditValue(m_labelY, m_grid.m_dLabelPitchY);
    // The checked radio's index becomes the mode; with none checked the old mode stays.
    for (int i = 0; i < 3; ++i)
        if (m_axis[i]->isChecked()) m_grid.m_nAxisMode = i;
    QDialog::accept();
}
