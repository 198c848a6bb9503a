/*
 * Shows the strata of the case's current section in a nine-column grid and lets the user pick one
 * row, whose effective cohesion and friction angle go back to the caller. The constructor fills
 * the grid once and locks every cell, so the grid only serves to choose a row. OnAssign copies
 * columns 6 and 7 of the active row into m_dC and m_dPhi, records the chosen scope in m_nMode and
 * accepts. The caller reads those public fields only after exec returns Accepted. If no valid row
 * is active, they keep UNDEF_VALUE.
 */
#include "stage/results/CCmdGeotextMassSoilDlg.h"

#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/model/CStratumProp.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/results/CCmdGeotextPropDlg.h"
#include "stage/results/ResultDialogParts.h"

namespace {

// Background for every cell except column 2, which shows the stratum's own colour.
const QColor kCells(0xFF, 0xFF, 0xB8);  // 0xB8FFFF

// Unpacks a Windows COLORREF, which keeps red in the lowest byte: 0x0000FF gives red 255, green 0
// and blue 0.
QColor GeotextMassSoilFromColorRef(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

CCmdGeotextMassSoilDlg::CCmdGeotextMassSoilDlg(QWidget* parent, CCase* c, bool autoStrata, int mode,
                                               int digitC, int digitPhi)
    : QDialog(parent), m_nMode(mode), m_auto(autoStrata) {
    setObjectName(QStringLiteral("6054"));
    setWindowTitle(QStringLiteral("土質代入"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("ジオテキスタイルにかかる盛土材料の摩擦抵抗を選択してください。"), this));
    // The total-stress label and columns follow the same rule as the materials dialog. A null case
    // shows neither.
    const bool total = c != nullptr && CCmdGeotextPropDlg::ShowsTotalStress(*c);
    auto* label =
        new CExpStatic(c != nullptr && c->m_PrmReference.m_nStandard == 1 ? QStringLiteral("建設直後の設定")
                                                                          : QStringLiteral("完成直後の設定"),
                       this);
    label->setObjectName(QStringLiteral("6243"));
    label->setVisible(total);
    layout->addWidget(label, 0, Qt::AlignRight);
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("6280"));
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    AddAssignScope(this, bottom, m_all, m_cursor);
    (mode == 0 ? m_all : m_cursor)->setChecked(true);
    bottom->addStretch();
    auto* ok = new QPushButton(QStringLiteral("代入"), this);
    ok->setObjectName(QStringLiteral("1"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setProperty("controlId", 2);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, [this] { OnAssign(); });
    connect(cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });

    CSpreadGrid* g = m_grid;
    g->SetMaxCols(9);
    g->SetShadowColor(QColor(0xDB, 0xFF, 0xFF));
    const wchar_t* heads[] = {L"地層名",
                              L"表示色",
                              L"土質名",
                              L"湿潤重量\nγt\n(kN/m3)",
                              L"飽和重量\nγsat\n(kN/m3)",
                              L"粘着力\nC'　(kN/m2)",
                              L"内部摩擦角\nφ'　(°)",
                              L"粘着力\nC　(kN/m2)",
                              L"内部摩擦角\nφ　(°)"};
    for (int col = 1; col <= 9; ++col) {
        // Only columns 6 and 8 get an upper caption, spanning the effective and total C/φ pairs.
        // The other columns get an empty first header line.
        GridSetText(g, col, CSpreadGrid::HEADER, col == 6 ? L"有効応力" : col == 8 ? L"全応力" : L"");
        GridSetText(g, col, CSpreadGrid::HEADER2, heads[col - 1]);
        // BlockMode, Col and Row pick the target before SetTypeStatic; Row ALL applies the type to
        // the whole column.
        g->BlockMode = false;
        g->Col = col;
        g->Row = CSpreadGrid::ALL;
        g->SetTypeStatic();
    }
    std::vector<CStratumProp*> strata;
    if (c != nullptr) c->GetCurrentStraPropList(&strata);
    g->SetMaxRows(static_cast<int>(strata.size()));
    // Decimals for columns 4 to 9: two for both unit weights, then the caller's C and φ digits,
    // used once for the effective pair and again for the total pair.
    const int digits[] = {2, 2, digitC, digitPhi, digitC, digitPhi};
    for (int r = 1; r <= static_cast<int>(strata.size()); ++r) {
        const CStratumProp& p = *strata[static_cast<size_t>(r - 1)];
        GridSetText(g, 1, r, p.m_name);
        GridSetText(g, 3, r, p.m_soilName);
        const double values[] = {p.m_gammaT, p.m_gammaSat, p.m_cDash, p.m_phiDash, p.m_c, p.m_phi};
        for (int i = 0; i < 6; ++i)
            GridSetDouble(g, 4 + i, r, digits[i], L"", values[i]);
        for (int col = 1; col <= 9; ++col)
            GridSetBackColor(g, col, r, col == 2 ? GeotextMassSoilFromColorRef(p.m_color) : kCells);
        for (int col = 1; col <= 9; ++col) {
            g->Col = col;
            g->Row = r;
            g->SetLock(true);
        }
    }
    // The total-stress pair in columns 8 and 9 is hidden unless the case uses total stress.
    for (int col = 8; col <= 9; ++col) {
        g->Col = col;
        g->Row = CSpreadGrid::ALL;
        g->SetColHidden(!total);
    }
    g->resizeColumnsToContents();
    // The dialog starts wider when the two total-stress columns show.
    resize(total ? 760 : 620, 320);
}

void CCmdGeotextMassSoilDlg::OnAssign() {
    // While the opener takes its strengths from the strata, assigning is refused with a message
    // and the dialog stays open.
    if (m_auto) {
        GetUiService().MessageBox(this, QStringLiteral("「地層から自動取得」を解除してください。"),
                                  QStringLiteral("クオル"), IUiService::Icon::Information);
        return;
    }
    const int row = m_grid->GetActiveRow();
    // An active row outside 1..rows leaves m_dC and m_dPhi undefined, yet the dialog still
    // accepts. An empty grid therefore returns undefined values.
    if (row >= 1 && row <= m_grid->GetMaxRows()) {
        // Only the effective C′ and φ′ in columns 6 and 7 are returned; the total-stress columns
        // are never read.
        m_dC = GridGetDoubleOrUndefined(m_grid, 6, row);
        m_dPhi = GridGetDoubleOrUndefined(m_grid, 7, row);
    }
    m_nMode = m_all->isChecked() ? 0 : 1;
    QDialog::accept();
}
