#include "stage/model/CCmdBankSoilDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/SoilGridParts.h"

using namespace soil_grid;

CCmdBankSoilDlg::CCmdBankSoilDlg(CManageCore* core, const CCase* target, int side, CStratumProp* soil,
                                 QWidget* parent)
    : QDialog(parent), m_core(core), m_case(target), m_side(side), m_soil(soil) {
    if (m_soil != nullptr) m_backup.Copy(m_soil);
    BuildControls();
    Arrange();
    Fill();
}

bool CCmdBankSoilDlg::IsColumnHidden(int col) const {
    return m_grid->isColumnHidden(col - 1);
}

void CCmdBankSoilDlg::BuildControls() {
    setObjectName(QStringLiteral("6025"));
    setWindowTitle(QStringLiteral("盛土地形の土質特性値") +
                   (m_side == 0 ? QStringLiteral(" (上流側)") : QStringLiteral(" (下流側)")));
    auto* top = new QVBoxLayout(this);
    auto* labelRow = new QHBoxLayout;
    labelRow->addStretch(3);
    m_label = new CExpStatic(QString(), this);
    m_label->setObjectName(QStringLiteral("6243"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAutoFillBackground(true);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::Window, kShadow);
    m_label->setPalette(palette);
    labelRow->addWidget(m_label, 1);
    top->addLayout(labelRow);

    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("6204"));
    m_grid->SetMaxCols(COL_COUNT);
    m_grid->SetMaxRows(1);
    m_grid->SetShadowColor(kShadow);
    m_grid->SetLockBackColor(kLockedOption);
    SetHeading(m_grid, COL_NAME, nullptr, L"地層名");
    SetHeading(m_grid, COL_SOIL, nullptr, L"土質名");
    SetHeading(m_grid, COL_COLOR, nullptr, L"表示色");
    SetHeading(m_grid, COL_GAMMA_T, nullptr, L"湿潤重量\nγt\n(kN/m3)");
    SetHeading(m_grid, COL_GAMMA_SAT, nullptr, L"飽和重量\nγsat\n(kN/m3)");
    SetHeading(m_grid, COL_C_DASH, L"有効応力", L"粘着力\nC'\n(kN/m2)");
    SetHeading(m_grid, COL_PHI_DASH, L"有効応力", L"内部\n摩擦角\nφ' (°)");
    SetHeading(m_grid, COL_KH, nullptr, L"水平震度\n係数\nKh");
    SetHeading(m_grid, COL_SEPARATOR, nullptr, L"");
    SetHeading(m_grid, COL_C, L"全応力", L"粘着力\nC\n(kN/m2)");
    SetHeading(m_grid, COL_PHI, L"全応力", L"内部\n摩擦角\nφ (°)");
    SetHeading(m_grid, COL_BETA, nullptr, L"⊿U 算出\n土重量率\nβ (%)");
    const int c131 = Digit(m_core, kCohesionCode);
    const int c161 = Digit(m_core, kFrictionCode);
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->Col = COL_NAME;
    m_grid->SetTypeEdit(100);
    m_grid->Col = COL_SOIL;
    m_grid->SetTypeEdit(100);
    m_grid->Col = COL_COLOR;
    m_grid->SetTypeStatic();
    const int decimals[] = {2, 2, c131, c161, 3};
    for (int col = COL_GAMMA_T; col <= COL_KH; ++col) {
        m_grid->Col = col;
        m_grid->SetTypeFloat(decimals[col - COL_GAMMA_T], -9999.9999, 9999.9999);
    }
    m_grid->Col = COL_SEPARATOR;
    m_grid->SetTypeStatic();
    m_grid->SetLock(true);
    m_grid->Col = COL_C;
    m_grid->SetTypeFloat(c131, -9999.9999, 9999.9999);
    m_grid->Col = COL_PHI;
    m_grid->SetTypeFloat(c161, -9999.9999, 9999.9999);
    m_grid->Col = COL_BETA;
    m_grid->SetTypeFloat(1, -9999.9, 9999.9);
    GridSetBackColor(m_grid, COL_SEPARATOR, 1, kShadow);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->horizontalHeader()->setSectionResizeMode(COL_SEPARATOR - 1, QHeaderView::Fixed);
    m_grid->setColumnWidth(COL_SEPARATOR - 1, 8);
    m_grid->verticalHeader()->hide();
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setFixedHeight(m_grid->horizontalHeader()->sizeHint().height() + m_grid->rowHeight(0) +
                           2 * m_grid->frameWidth() + 2);
    m_grid->setMinimumWidth(900);
    top->addWidget(m_grid);
    connect(m_grid, &CSpreadGrid::Click, this, &CCmdBankSoilDlg::OnCellClicked);
    connect(m_grid, &CSpreadGrid::LeaveCell, this,
            [this](int, int, int newCol, int newRow, bool*) { OnCellEntered(newCol, newRow); });
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key != Qt::Key_Delete) return;
        if (m_grid->IsEditMode() && m_grid->GetActiveCol() <= COL_COLOR) return;
        *key = 0;
        OnDeleteKey();
    });

    auto* bottom = new QHBoxLayout;
    m_library = new QPushButton(QStringLiteral("土質定数リスト"), this);
    m_library->setObjectName(QStringLiteral("6130"));
    m_library->setAutoDefault(false);
    m_library->setEnabled(false);
    connect(m_library, &QPushButton::clicked, this, &CCmdBankSoilDlg::OnLibrary);
    bottom->addWidget(m_library);
    bottom->addStretch();
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("1"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("2"));
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    bottom->addWidget(buttons);
    top->addLayout(bottom);
}

void CCmdBankSoilDlg::Arrange() {
    const int standard = m_case != nullptr ? m_case->m_PrmReference.m_nStandard : 0;
    const bool total = m_case != nullptr && m_case->m_PrmSoil.m_nTotalStress != 0;
    const bool beta = m_case != nullptr && m_case->m_PrmSoil.m_nBeta != 0;
    m_label->setText(standard == 1 ? QStringLiteral("建設直後の設定") : QStringLiteral("完成直後の設定"));
    auto lock = [this](int col) {
        m_grid->Col = col;
        m_grid->Row = 1;
        m_grid->SetLock(true);
    };
    auto hideCompletion = [this] {
        m_label->hide();
        for (int col = COL_SEPARATOR; col <= COL_BETA; ++col)
            m_grid->setColumnHidden(col - 1, true);
        m_grid->setMinimumWidth(700);
    };
    if (standard == 1) {
        m_grid->setColumnHidden(COL_C - 1, true);
        m_grid->setColumnHidden(COL_PHI - 1, true);
        if (!beta) hideCompletion();
        return;
    }
    if (total) {
        lock(COL_BETA);
    } else if (beta) {
        lock(COL_C);
        lock(COL_PHI);
    } else {
        hideCompletion();
    }
}

void CCmdBankSoilDlg::Fill() {
    if (m_soil == nullptr) return;
    const CStratumProp& p = *m_soil;
    GridSetText(m_grid, COL_NAME, 1, p.m_name);
    GridSetText(m_grid, COL_SOIL, 1, p.m_soilName);
    m_color = p.m_color;
    GridSetBackColor(m_grid, COL_COLOR, 1, ToQColor(p.m_color));
    const int c131 = Digit(m_core, kCohesionCode);
    const int c161 = Digit(m_core, kFrictionCode);
    GridSetDouble(m_grid, COL_GAMMA_T, 1, 2, L"", p.m_gammaT);
    GridSetDouble(m_grid, COL_GAMMA_SAT, 1, 2, L"", p.m_gammaSat);
    GridSetDouble(m_grid, COL_C_DASH, 1, c131, L"", p.m_cDash);
    GridSetDouble(m_grid, COL_PHI_DASH, 1, c161, L"", p.m_phiDash);
    GridSetDouble(m_grid, COL_KH, 1, 3, L"", p.m_kh);
    GridSetDouble(m_grid, COL_C, 1, c131, L"", p.m_c);
    GridSetDouble(m_grid, COL_PHI, 1, c161, L"", p.m_phi);
    GridSetDouble(m_grid, COL_BETA, 1, 1, L"", p.m_beta);
}

void CCmdBankSoilDlg::ReadSoil() {
    if (m_soil == nullptr) return;
    CStratumProp& p = *m_soil;
    const int c131 = Digit(m_core, kCohesionCode);
    const int c161 = Digit(m_core, kFrictionCode);
    p.m_name = GridGetText(m_grid, COL_NAME, 1);
    p.m_soilName = GridGetText(m_grid, COL_SOIL, 1);
    p.m_color = m_color;
    ReadValue(m_grid, COL_GAMMA_T, 1, 2, p.m_gammaT);
    ReadValue(m_grid, COL_GAMMA_SAT, 1, 2, p.m_gammaSat);
    ReadValue(m_grid, COL_C_DASH, 1, c131, p.m_cDash);
    ReadValue(m_grid, COL_PHI_DASH, 1, c161, p.m_phiDash);
    ReadValue(m_grid, COL_KH, 1, 3, p.m_kh);
    ReadValue(m_grid, COL_C, 1, c131, p.m_c);
    ReadValue(m_grid, COL_PHI, 1, c161, p.m_phi);
    ReadValue(m_grid, COL_BETA, 1, 1, p.m_beta);
}

void CCmdBankSoilDlg::OnCellClicked(int col, int row) {
    m_library->setEnabled(col > 1);
    if (col != COL_COLOR || row != 1) return;
    QColor chosen;
    if (!GetUiService().ChooseColor(this, ToQColor(m_color), chosen)) return;
    m_color = FromQColor(chosen);
    GridSetBackColor(m_grid, COL_COLOR, 1, chosen);
}

void CCmdBankSoilDlg::OnCellEntered(int col, int) {
    if (col > 0) m_library->setEnabled(col > 1);
}

void CCmdBankSoilDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1 || col < 1) return;
    GridClearUnlocked(m_grid, col, row, col2, row2);
}

void CCmdBankSoilDlg::OnLibrary() {
    CStratumProp soil;
    if (!PickLibrarySoil(this, m_core, soil)) return;
    GridSetText(m_grid, COL_SOIL, 1, soil.m_soilName);
    GridSetDouble(m_grid, COL_GAMMA_T, 1, 2, L"", soil.m_gammaT);
    GridSetDouble(m_grid, COL_GAMMA_SAT, 1, 2, L"", soil.m_gammaSat);
    GridSetDouble(m_grid, COL_C_DASH, 1, Digit(m_core, kCohesionCode), L"", soil.m_cDash);
    GridSetDouble(m_grid, COL_PHI_DASH, 1, Digit(m_core, kFrictionCode), L"", soil.m_phiDash);
}

void CCmdBankSoilDlg::accept() {
    m_changed = false;
    if (m_soil == nullptr) {
        reject();
        return;
    }
    ReadSoil();
    if (m_soil->IsSame(&m_backup)) {
        reject();
        return;
    }
    m_changed = true;
    QDialog::accept();
}

void CCmdBankSoilDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter) {
        if (!m_grid->hasFocus()) focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
