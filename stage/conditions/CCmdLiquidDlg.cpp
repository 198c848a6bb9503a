/*
 * Implements the liquefaction settings in two forms chosen by the detailed flag: the plain form
 * edits the case's soil zones, the detailed form edits the current stratum list with a leading
 * name column. Controls are written straight into the case by StoreControls, while backups taken
 * at opening let OK compare and Cancel restore. Closing is reported to the stage by a message
 * carrying 1 or 0 rather than by ending a modal loop, and m_closed turns any later OK or Cancel
 * into a no-op. UpdateEnabling derives which controls and cells are editable from the crack mode,
 * the method and each row's target tick.
 */
#include "stage/conditions/CCmdLiquidDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmDam.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CPrmSoilImprove.h"
#include "core/model/CStratumProp.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/InputRangeControls.h"
#include "stage/controls/StageButtons.h"
#include "stage/reference/RefExplainDlgs.h"
#include "stage/reference/RefPatternDlgs.h"
#include "stage/reference/RefValueDlgs.h"
#include "stage/results/CGroupHeader.h"

namespace {
// Same unpacking as elsewhere: red in the lowest byte, blue in the highest.
QColor LiquidBgr(unsigned bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}
const QColor kLiquidGrey = LiquidBgr(0xCFCFCF);
const QColor kGreyText = LiquidBgr(0xA0A0A0);
const QColor kLiquidValue = LiquidBgr(0xB8FFFF);

const wchar_t* const kZoneNames[CPrmSoil::ZONE_COUNT] = {L"ランダム",     L"表層(上流側)", L"表層(下流側)",
                                                         L"遮水性ゾーン", L"積ブロック",   L"裏込め材",
                                                         L"1 (上部)",     L"2 (中部)",     L"3 (下部)"};
// The group each zone row stands under.
const wchar_t* const kZoneGroups[CPrmSoil::ZONE_COUNT] = {
    L"堤体", L"堤体", L"堤体", L"堤体", L"下流法先", L"下流法先", L"基礎地盤", L"基礎地盤", L"基礎地盤"};

// An undefined colour shows white; otherwise only the low three bytes are used, unpacked the same
// way.
QColor ZoneColour(int colour) {
    return colour == UNDEF_INT ? QColor(Qt::white) : LiquidBgr(static_cast<unsigned>(colour) & 0xFFFFFF);
}

// Builds a right-aligned edit bounded below by 0 with the given maximum and decimals; the width is
// chars + 3 digit widths plus 8 pixels, so 6 chars give nine digit widths.
CExpEdit* Edit(QWidget* parent, const char* id, int chars, double maxValue, int decimals) {
    auto* e = new CExpEdit(parent);
    e->setObjectName(QString::fromLatin1(id));
    e->mode = 2;
    e->decimals = decimals;
    e->minValue = 0.0;
    e->maxValue = maxValue;
    e->textLimit = chars;
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (chars + 3) + 8);
    return e;
}

// The id becomes the object name, which is how Build finds the button again to connect it.
CExpButton* Help(QWidget* parent, int id) {
    auto* b = new CExpButton(QStringLiteral("?"), parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    b->setFixedWidth(28);
    return b;
}

// The grid's setters act on its Col/Row cursor, so both are set before each SetLock.
void Lock(CSpreadGrid* grid, int col, int row, bool locked) {
    grid->Col = col;
    grid->Row = row;
    grid->SetLock(locked);
}

void Paint(CSpreadGrid* grid, int col, int row, bool grey) {
    GridSetBackColor(grid, col, row, grey ? kLiquidGrey : QColor(Qt::white));
    grid->Col = col;
    grid->Row = row;
    grid->SetForeColor(grey ? kGreyText : QColor(Qt::black));
}
}  // namespace

// The plain constructor gives the zone form.
CCmdLiquidDlg::CCmdLiquidDlg(const StageContext& context) : CCmdLiquidDlg(context, false) {}

CCmdLiquidDlg::CCmdLiquidDlg(const StageContext& context, bool detailed)
    : COwnAnswerDlg(context.parent), m_context(context), m_case(context.activeCase), m_detailed(detailed) {
    // Each form carries its own resource id as object name.
    setObjectName(QString::number(detailed ? StageId::DLG_LIQUID_GENERAL : StageId::DLG_LIQUID));
    setWindowTitle(QStringLiteral("液状化時の設定"));
    // 1. The records of the opening.
    if (m_case != nullptr) {
        m_calcBackup = std::make_unique<CPrmCalc>();
        m_calcBackup->Copy(&m_case->m_PrmCalc);
        // The detailed form backs up the section and soil-improvement records, the plain form the
        // soil record; OnOK compares and OnCancel restores the same set taken here, together with
        // the calculation record.
        if (m_detailed) {
            m_sectionBackup = std::make_unique<CPrmSection>();
            m_sectionBackup->Copy(&m_case->m_PrmSection);
            m_improveBackup = std::make_unique<CPrmSoilImprove>();
            m_improveBackup->Copy(&m_case->m_PrmSoilImprove);
        } else {
            m_soilBackup = std::make_unique<CPrmSoil>();
            m_soilBackup->Copy(&m_case->m_PrmSoil);
        }
    }
    // 2. The controls.
    Build();
    // 3. The zones the body does not have.
    m_unavailable.assign(CPrmSoil::ZONE_COUNT, false);
    if (!m_detailed && m_case != nullptr) {
        if (const CPrmDam* body = m_case->GetCurrentDam()) {
            CPrmSoil use;
            // A scratch soil record works out zone use from the body type, its upstream and
            // downstream layers, its block and the number of foundation lines; only its m_nUse
            // flags are read, and the case's soil record is not touched.
            use.SetSoilParamUse(body->m_nType, body->m_Layer.bUp != 0, body->m_Layer.bDown != 0,
                                body->m_Block.bOn != 0, m_case->m_Danmen.m_foundationLines.GetSize());
            for (int z = 0; z < CPrmSoil::ZONE_COUNT; ++z)
                m_unavailable[static_cast<size_t>(z)] = use.m_Zone[z].m_nUse == 0;
        }
    }
    // 4.
    RefreshControls();
    UpdateEnabling();
    m_initialising = false;
}

CCmdLiquidDlg::~CCmdLiquidDlg() = default;

// Empty in the plain form or without a case.
std::vector<CStratumProp*> CCmdLiquidDlg::Strata() const {
    std::vector<CStratumProp*> list;
    if (m_case != nullptr && m_detailed) m_case->GetCurrentStraPropList(&list);
    return list;
}

// Rows count from 1; the detailed form never has unavailable rows.
bool CCmdLiquidDlg::IsUnavailable(int row) const {
    return !m_detailed && row >= 1 && row <= static_cast<int>(m_unavailable.size()) &&
           m_unavailable[static_cast<size_t>(row - 1)];
}

void CCmdLiquidDlg::Build() {
    auto* layout = new QVBoxLayout(this);

    // The liquefaction pattern.
    auto* patternRow = new QHBoxLayout;
    m_pattern = new CSpreadGrid(this);
    m_pattern->setObjectName(QStringLiteral("7122"));
    auto* patternHeader = new CGroupHeader(m_pattern);
    m_pattern->setHorizontalHeader(patternHeader);
    m_pattern->SetMaxCols(4);
    m_pattern->SetMaxRows(1);
    m_pattern->SetShadowColor(LiquidBgr(0xFFFFDB));
    // The locked stress cell takes the value colour rather than grey.
    m_pattern->SetLockBackColor(kLiquidValue);
    GridSetText(m_pattern, 1, CSpreadGrid::HEADER, L"計画安全率\n(地震時)");
    GridSetText(m_pattern, 2, CSpreadGrid::HEADER, L"応力表示");
    GridSetText(m_pattern, 3, CSpreadGrid::HEADER, L"上流側");
    GridSetText(m_pattern, 4, CSpreadGrid::HEADER, L"下流側");
    // Group columns count from 0, so {2, 2} spans grid columns 3 and 4, the two slope sides.
    patternHeader->SetGroups({{2, 2, QStringLiteral("計算斜面")}});
    SetCornerCaption(m_pattern, QStringLiteral("検討ケース"));
    GridSetText(m_pattern, CSpreadGrid::HEADER, 1, L"液状化時");
    m_pattern->Row = 1;
    m_pattern->Col = 1;
    // The required safety factor takes the shared bounds with two decimals.
    const InputRange& fs = GetInputRange(InputField::RequiredFs);
    m_pattern->SetTypeFloat(2, fs.editMin, fs.editMax);
    m_pattern->Col = 2;
    m_pattern->SetTypeStatic();
    m_pattern->SetLock(true);
    // Fixed at 有効応力; nothing writes this cell again.
    GridSetText(m_pattern, 2, 1, L"有効応力");
    for (int c : {3, 4}) {
        m_pattern->Col = c;
        m_pattern->SetTypeCheck();
    }
    m_pattern->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const int patternWidths[4] = {96, 72, 56, 56};
    const int nameWidth = m_pattern->fontMetrics().horizontalAdvance(QStringLiteral("検討ケース")) + 16;
    m_pattern->verticalHeader()->setMinimumWidth(nameWidth);
    int patternTotal = nameWidth + 2 * m_pattern->frameWidth() + 4;
    for (int c = 0; c < 4; ++c) {
        m_pattern->setColumnWidth(c, patternWidths[c]);
        patternTotal += patternWidths[c];
    }
    m_pattern->setMinimumWidth(patternTotal);
    // With no scroll bars and a fixed height, the header and the single row must fit exactly:
    // header, one section, both frame edges and 2 pixels.
    m_pattern->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pattern->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pattern->setFixedHeight(m_pattern->horizontalHeader()->sizeHint().height() +
                              m_pattern->verticalHeader()->defaultSectionSize() +
                              2 * m_pattern->frameWidth() + 2);
    patternRow->addWidget(m_pattern, 1);
    auto* fsReference = StageButton(this, QStringLiteral("参考値"), 7114);
    patternRow->addWidget(fsReference, 0, Qt::AlignBottom);
    layout->addLayout(patternRow);

    // The tension crack.
    auto* crackGroup = new QGroupBox(QStringLiteral("テンションクラック"), this);
    auto* crackLayout = new QGridLayout(crackGroup);
    // The index i of m_crack is the stored m_nCrackMode: RefreshControls ticks the radio whose
    // index equals the mode, and StoreControls writes back the ticked index.
    const char* crackIds[3] = {"7223", "7224", "7225"};
    const QString crackTexts[3] = {QStringLiteral("設定しない"), QStringLiteral("地表からの深さを入力"),
                                   QStringLiteral("深さラインを入力")};
    auto* crackButtons = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_crack[i] = new QRadioButton(crackTexts[i], crackGroup);
        m_crack[i]->setObjectName(QString::fromLatin1(crackIds[i]));
        crackButtons->addButton(m_crack[i]);
        crackLayout->addWidget(m_crack[i], i, 0);
    }
    auto* depthRow = new QHBoxLayout;
    m_depthLabel = new QLabel(QStringLiteral("深さ"), crackGroup);
    m_depthLabel->setObjectName(QStringLiteral("7128"));
    // ApplyInputRange runs after Edit, so whatever it sets takes over from Edit's own bounds.
    m_depth = Edit(crackGroup, "7126", 6, 99.999, 3);
    ApplyInputRange(*m_depth, InputField::CrackDepth);
    m_depthUnit = new QLabel(QStringLiteral("(m)"), crackGroup);
    m_depthUnit->setObjectName(QStringLiteral("7129"));
    depthRow->addWidget(m_depthLabel);
    depthRow->addWidget(m_depth);
    depthRow->addWidget(m_depthUnit);
    depthRow->addStretch(1);
    // The depth row sits beside the second radio and the line button beside the third, the two
    // modes that enable them.
    crackLayout->addLayout(depthRow, 1, 1);
    m_crackLine = StageButton(crackGroup, QStringLiteral("深さラインの座標"), 7226);
    crackLayout->addWidget(m_crackLine, 2, 1, Qt::AlignLeft);
    crackLayout->addWidget(Help(crackGroup, 7127), 0, 2, Qt::AlignRight);
    layout->addWidget(crackGroup);

    // The method.
    auto* methodGroup = new QGroupBox(QStringLiteral("液状化時の計算方法  (レベル1地震動を対象)"), this);
    auto* methodLayout = new QGridLayout(methodGroup);
    // The index i of m_method is the stored m_nLiquidMethod and also picks the value column
    // ValueColumn(i).
    const char* methodIds[3] = {"7198", "7199", "7200"};
    const QString methodTexts[3] = {QStringLiteral("RL値入力で計算"), QStringLiteral("FL値入力で計算"),
                                    QStringLiteral("Lu値入力で計算")};
    auto* methodButtons = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_method[i] = new QRadioButton(methodTexts[i], methodGroup);
        m_method[i]->setObjectName(QString::fromLatin1(methodIds[i]));
        methodButtons->addButton(m_method[i]);
        methodLayout->addWidget(m_method[i], i, 0);
    }
    auto* khgRow = new QHBoxLayout;
    m_khgLabel = new QLabel(QStringLiteral("(液状化計算用の) 設計水平震度 Khg ="), methodGroup);
    m_khgLabel->setObjectName(QStringLiteral("7197"));
    m_khg = Edit(methodGroup, "7125", 4, 9.99, 2);
    ApplyInputRange(*m_khg, InputField::Khg);
    m_khgReference = StageButton(methodGroup, QStringLiteral("参考値"), 7147);
    khgRow->addWidget(m_khgLabel);
    khgRow->addWidget(m_khg);
    khgRow->addWidget(m_khgReference);
    khgRow->addStretch(1);
    // Khg sits beside the RL radio and the FL limit beside the FL radio; UpdateEnabling enables
    // them by method.
    methodLayout->addLayout(khgRow, 0, 1);
    auto* flRow = new QHBoxLayout;
    m_flLabel = new QLabel(QStringLiteral("FL 値が"), methodGroup);
    m_flLabel->setObjectName(QStringLiteral("7210"));
    m_flLimit = Edit(methodGroup, "7206", 4, 9.99, 2);
    ApplyInputRange(*m_flLimit, InputField::FLLimit);
    m_flLabel2 = new QLabel(QStringLiteral("以上は Lu=0 とする。"), methodGroup);
    m_flLabel2->setObjectName(QStringLiteral("7211"));
    flRow->addWidget(m_flLabel);
    flRow->addWidget(m_flLimit);
    flRow->addWidget(m_flLabel2);
    flRow->addStretch(1);
    methodLayout->addLayout(flRow, 1, 1);
    methodLayout->addWidget(Help(methodGroup, 7123), 0, 2, Qt::AlignRight);
    layout->addWidget(methodGroup);

    // The zones or strata.
    m_zones = new CSpreadGrid(this);
    m_zones->setObjectName(QStringLiteral("7124"));
    // The detailed form puts the stratum name in column 1 and shifts the rest one column right;
    // TargetColumn and ValueColumn follow the same shift.
    const int first = m_detailed ? 2 : 1;  // the colour column
    const int columns = m_detailed ? 6 : 5;
    m_zones->SetMaxCols(columns);
    m_zones->SetShadowColor(LiquidBgr(0xFFFFDB));
    m_zones->SetLockBackColor(kLiquidGrey);
    if (m_detailed) GridSetText(m_zones, 1, CSpreadGrid::HEADER, L"地層名");
    GridSetText(m_zones, first, CSpreadGrid::HEADER, L"表示色");
    GridSetText(m_zones, first + 1, CSpreadGrid::HEADER, L"計算\n対象層");
    GridSetText(m_zones, first + 2, CSpreadGrid::HEADER, L"繰り返し\n三軸強度比\nRL");
    GridSetText(m_zones, first + 3, CSpreadGrid::HEADER, L"液状化\n抵抗率\nFL");
    GridSetText(m_zones, first + 4, CSpreadGrid::HEADER, L"過剰間隙\n水圧比\nLu");
    m_zones->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_zones->Row = CSpreadGrid::ALL;
    // The name and colour columns are locked labels.
    for (int c = 1; c <= first; ++c) {
        m_zones->Col = c;
        m_zones->SetTypeStatic();
        m_zones->SetLock(true);
    }
    m_zones->Col = TargetColumn();
    m_zones->SetTypeCheck();
    // RL, FL and Lu take the bounds of the check before a run (Lu at most 1).
    const InputField values[3] = {InputField::RL, InputField::FL, InputField::Lu};
    for (int m = 0; m < 3; ++m) {
        const InputRange& range = GetInputRange(values[m]);
        m_zones->Col = ValueColumn(m);
        // Three decimals, with the upper bound capped at 999.999 whatever the range allows.
        m_zones->SetTypeFloat(3, range.editMin, std::min(range.editMax, 999.999));
    }
    // Only the plain form has fixed rows here; RefreshControls sizes the detailed form from the
    // stratum list.
    if (!m_detailed) {
        m_zones->SetMaxRows(CPrmSoil::ZONE_COUNT);
        for (int z = 0; z < CPrmSoil::ZONE_COUNT; ++z) {
            const std::wstring group = z == 0 || kZoneGroups[z] != std::wstring(kZoneGroups[z - 1])
                                           ? std::wstring(kZoneGroups[z]) + L" "
                                           : std::wstring(L"　");
            GridSetText(m_zones, CSpreadGrid::HEADER, z + 1, group + kZoneNames[z]);
        }
    }
    // At least the header and seven rows stay in view.
    m_zones->setMinimumHeight(m_zones->horizontalHeader()->sizeHint().height() +
                              7 * m_zones->verticalHeader()->defaultSectionSize());
    layout->addWidget(m_zones, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    AddNonDefaultOkCancel(this, buttons).cancel->setProperty("controlId", 2);
    layout->addLayout(buttons);

    for (int i = 0; i < 3; ++i) {
        connect(m_crack[i], &QRadioButton::clicked, this, [this, i] { OnCrackMode(i); });
        connect(m_method[i], &QRadioButton::clicked, this, [this] { OnMethod(); });
    }
    connect(m_crackLine, &QPushButton::clicked, this, [this] { OnCrackLine(); });
    connect(m_khgReference, &QPushButton::clicked, this, [this] { OnKhgReference(); });
    connect(fsReference, &QPushButton::clicked, this, [this] { OnFsReference(); });
    // findChild returns the first child with that name, so the help ids must stay unique within
    // the dialog.
    connect(findChild<QPushButton*>(QStringLiteral("7123")), &QPushButton::clicked, this, [this] {
        CRefLiquidRLDlg ref(this);
        ref.exec();
    });
    connect(findChild<QPushButton*>(QStringLiteral("7127")), &QPushButton::clicked, this, [this] {
        CRefLiquidCrackDlg ref(this);
        ref.exec();
    });
    connect(m_zones, &CSpreadGrid::ButtonClicked, this,
            [this](int col, int row, int) { OnTargetClicked(col, row); });
    connect(m_zones, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key == Qt::Key_Delete && !m_zones->IsEditMode()) {
            OnDeleteKey();
            *key = 0;
        }
    });
}

// show returns at once; the outcome reaches the stage later through Close.
void CCmdLiquidDlg::ShowStage() {
    adjustSize();
    show();
    raise();
}

// Reads the case itself, not a copy, so it also shows any change made earlier in this session.
void CCmdLiquidDlg::RefreshControls() {
    if (m_case == nullptr) return;
    const CPrmCalc& calc = m_case->m_PrmCalc;
    m_khg->SetDouble(calc.m_dKhg);
    m_depth->SetDouble(calc.m_dCrackDepth);
    m_flLimit->SetDouble(calc.m_dFLLimit);
    for (int i = 0; i < 3; ++i) {
        m_crack[i]->setChecked(calc.m_nCrackMode == i);
        m_method[i]->setChecked(calc.m_nLiquidMethod == i);
    }
    // The liquefaction pattern is picked by the case's reference standard; without one, the
    // pattern grid keeps what it showed.
    if (const CALCPATTERN* p = calc.GetPatternLiquid(m_case->m_PrmReference.m_nStandard)) {
        GridSetDouble(m_pattern, 1, 1, 2, L"", p->m_dFsQuake);
        GridSetCheck(m_pattern, 3, 1, p->m_nUpper == 1 ? 1 : 0);
        GridSetCheck(m_pattern, 4, 1, p->m_nLower == 1 ? 1 : 0);
    }
    const int target = TargetColumn();
    if (m_detailed) {
        const std::vector<CStratumProp*> strata = Strata();
        // The detailed form sizes the grid to the list each time and numbers the rows from 1 in
        // the header.
        m_zones->SetMaxRows(static_cast<int>(strata.size()));
        for (int r = 1; r <= static_cast<int>(strata.size()); ++r) {
            const CStratumProp& s = *strata[static_cast<size_t>(r - 1)];
            GridSetText(m_zones, CSpreadGrid::HEADER, r, std::to_wstring(r));
            GridSetText(m_zones, 1, r, s.m_name);
            GridSetBackColor(m_zones, 1, r, kLiquidValue);
            GridSetBackColor(m_zones, 2, r, ZoneColour(s.m_color));
            GridSetCheck(m_zones, target, r, s.m_liquefy != 0 ? 1 : 0);
            GridSetDouble(m_zones, ValueColumn(0), r, 3, L"", s.m_rl);
            GridSetDouble(m_zones, ValueColumn(1), r, 3, L"", s.m_fl);
            GridSetDouble(m_zones, ValueColumn(2), r, 3, L"", s.m_lu);
        }
    } else {
        for (int z = 0; z < CPrmSoil::ZONE_COUNT; ++z) {
            const SOILPARAM& zone = m_case->m_PrmSoil.m_Zone[z];
            const int r = z + 1;
            GridSetBackColor(m_zones, 1, r, ZoneColour(zone.m_nColor));
            GridSetCheck(m_zones, target, r, zone.m_nLiquid != 0 ? 1 : 0);
            GridSetDouble(m_zones, ValueColumn(0), r, 3, L"", zone.m_dRL);
            GridSetDouble(m_zones, ValueColumn(1), r, 3, L"", zone.m_dFL);
            GridSetDouble(m_zones, ValueColumn(2), r, 3, L"", zone.m_dLu);
        }
    }
}

// Returns the index of the first checked radio of three, or -1 when none is; StoreControls stores
// it as is, so a mode unknown on opening comes back as -1.
int CCmdLiquidDlg::CheckedIndex(QRadioButton* const* radios) const {
    for (int i = 0; i < 3; ++i)
        if (radios[i]->isChecked()) return i;
    return -1;
}

// Writes every control straight into the case; runs on Delete and OK, and the backups undo it on
// Cancel.
void CCmdLiquidDlg::StoreControls() {
    if (m_case == nullptr) return;
    CPrmCalc& calc = m_case->m_PrmCalc;
    calc.m_nCrackMode = CheckedIndex(m_crack);
    calc.m_nLiquidMethod = CheckedIndex(m_method);
    calc.m_dKhg = m_khg->GetDouble();
    calc.m_dCrackDepth = m_depth->GetDouble();
    calc.m_dFLLimit = m_flLimit->GetDouble();
    if (CALCPATTERN* p = calc.GetPatternLiquid(m_case->m_PrmReference.m_nStandard)) {
        p->m_dFsQuake = GridGetDoubleOrUndefined(m_pattern, 1, 1);
        // A side counts as ticked only on exactly 1.
        p->m_nUpper = GridGetIntDefault(m_pattern, 3, 1, 0) == 1 ? 1 : 0;
        p->m_nLower = GridGetIntDefault(m_pattern, 4, 1, 0) == 1 ? 1 : 0;
    }
    const int target = TargetColumn();
    if (m_detailed) {
        const std::vector<CStratumProp*> strata = Strata();
        // Stops at whichever is shorter, the stratum list or the grid.
        for (int r = 1; r <= static_cast<int>(strata.size()) && r <= m_zones->GetMaxRows(); ++r) {
            CStratumProp& s = *strata[static_cast<size_t>(r - 1)];
            s.m_liquefy = GridGetIntDefault(m_zones, target, r, 0) == 1 ? 1 : 0;
            s.m_rl = GridGetDoubleOrUndefined(m_zones, ValueColumn(0), r);
            s.m_fl = GridGetDoubleOrUndefined(m_zones, ValueColumn(1), r);
            s.m_lu = GridGetDoubleOrUndefined(m_zones, ValueColumn(2), r);
        }
    } else {
        for (int z = 0; z < CPrmSoil::ZONE_COUNT; ++z) {
            SOILPARAM& zone = m_case->m_PrmSoil.m_Zone[z];
            const int r = z + 1;
            zone.m_nLiquid = GridGetIntDefault(m_zones, target, r, 0) == 1 ? 1 : 0;
            zone.m_dRL = GridGetDoubleOrUndefined(m_zones, ValueColumn(0), r);
            zone.m_dFL = GridGetDoubleOrUndefined(m_zones, ValueColumn(1), r);
            zone.m_dLu = GridGetDoubleOrUndefined(m_zones, ValueColumn(2), r);
        }
    }
}

// Depth controls are enabled only for crack mode 1 and the line button only for mode 2. On each
// row, a value cell is editable only in the current method's column, on a ticked row of an
// available zone. Only that method's column stays visible; with no method ticked, -1, all three
// are hidden.
void CCmdLiquidDlg::UpdateEnabling() {
    const int crack = CheckedIndex(m_crack);
    m_depthLabel->setEnabled(crack == 1);
    m_depthUnit->setEnabled(crack == 1);
    m_depth->setEnabled(crack == 1);
    m_crackLine->setEnabled(crack == 2);

    const int method = CheckedIndex(m_method);
    const int target = TargetColumn();
    // Redraw stays off until every lock and colour is set.
    m_zones->SetRedraw(false);
    for (int r = 1; r <= m_zones->GetMaxRows(); ++r) {
        const bool unavailable = IsUnavailable(r);
        const bool on = GridGetIntDefault(m_zones, target, r, 0) == 1;
        if (!m_detailed) {
            Lock(m_zones, target, r, unavailable);
            GridSetBackColor(m_zones, target, r, unavailable ? kLiquidGrey : QColor(Qt::white));
        }
        for (int m = 0; m < 3; ++m) {
            const int col = ValueColumn(m);
            // With method 1, a ticked available row gets an editable FL cell and locked RL and Lu
            // cells.
            const bool editable = m == method && on && !unavailable;
            Lock(m_zones, col, r, !editable);
            // The detailed form greys every locked value cell; the plain form greys only rows that
            // are unavailable or unticked, so a ticked row's cells for other methods stay white
            // while locked.
            if (m_detailed)
                Paint(m_zones, col, r, !editable);
            else
                Paint(m_zones, col, r, unavailable || !on);
        }
    }
    for (int m = 0; m < 3; ++m) {
        m_zones->Col = ValueColumn(m);
        m_zones->Row = CSpreadGrid::ALL;
        m_zones->SetColHidden(m != method);
    }
    m_zones->SetRedraw(true);

    // Khg is enabled only for method 0; the FL limit is enabled for every method but 2, including
    // -1.
    m_khgLabel->setEnabled(method == 0);
    m_khg->setEnabled(method == 0);
    m_khgReference->setVisible(method == 0);
    m_flLabel->setEnabled(method != 2);
    m_flLabel2->setEnabled(method != 2);
    m_flLimit->setEnabled(method != 2);
}

// The mode goes into the case at once and the view is asked to redraw, so it follows the radio
// before OK; Cancel's restore undoes it.
void CCmdLiquidDlg::OnCrackMode(int mode) {
    UpdateEnabling();
    if (m_case != nullptr) m_case->m_PrmCalc.m_nCrackMode = mode;
    Redraw();
}

void CCmdLiquidDlg::OnMethod() {
    UpdateEnabling();
}

void CCmdLiquidDlg::OnCrackLine() {
    if (m_context.stage) m_context.stage->SendMessage(StageId::CMD_CRACK_LINE_OPEN, 0, 0);
}

void CCmdLiquidDlg::OnKhgReference() {
    CRefLiquidKhgDlg ref(this);
    // A result that is not a valid value leaves Khg as it was.
    if (ref.exec() == QDialog::Accepted && IsValidValue(ref.m_dResult)) m_khg->SetDouble(ref.m_dResult);
}

void CCmdLiquidDlg::OnFsReference() {
    CRefPatternLiquidDlg ref(this);
    if (ref.exec() != QDialog::Accepted) return;
    // Accepting the reference also ticks both slope sides.
    GridSetDouble(m_pattern, 1, 1, 2, L"", ref.m_dResult);
    GridSetCheck(m_pattern, 3, 1, 1);
    GridSetCheck(m_pattern, 4, 1, 1);
}

// Clicks in other columns, and any during construction, are ignored.
void CCmdLiquidDlg::OnTargetClicked(int col, int) {
    if (m_initialising || col != TargetColumn()) return;
    UpdateEnabling();
}

// Skips the target column and clears only unlocked cells, so in effect only editable value cells
// of the current method; the result goes straight into the case.
void CCmdLiquidDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_zones, col, row, col2, row2, false);
    if (row < 1 || col < 1) return;
    for (int c = col; c <= col2; ++c) {
        if (c == TargetColumn()) continue;
        for (int r = row; r <= row2; ++r)
            GridClearIfUnlocked(m_zones, c, r);
    }
    StoreControls();
}

// Stores, then compares the case with the backups. Unchanged turns into OnCancel, a restore and a
// close with 0; changed closes with 1 and leaves the edits in the case. Without a case it closes
// with 0.
void CCmdLiquidDlg::OnOK() {
    if (m_closed) return;
    StoreControls();
    if (m_case == nullptr) {
        Close(0);
        return;
    }
    bool same = m_case->m_PrmCalc.IsSame(m_calcBackup.get());
    if (m_detailed)
        same = same && m_case->m_PrmSection.IsSame(m_sectionBackup.get()) &&
               m_case->m_PrmSoilImprove.IsSame(m_improveBackup.get());
    else
        same = same && m_case->m_PrmSoil.IsSame(m_soilBackup.get());
    if (same) {
        OnCancel();
        return;
    }
    Close(1);
}

void CCmdLiquidDlg::OnCancel() {
    if (m_closed) return;
    if (m_case != nullptr) {
        m_case->m_PrmCalc.Copy(m_calcBackup.get());
        if (m_detailed) {
            m_case->m_PrmSection.Copy(m_sectionBackup.get());
            m_case->m_PrmSoilImprove.Copy(m_improveBackup.get());
        } else {
            m_case->m_PrmSoil.Copy(m_soilBackup.get());
        }
    }
    Close(0);
}

// m_closed is set before the message, so any OK or Cancel after this returns at once; nothing here
// hides the window.
void CCmdLiquidDlg::Close(int accepted) {
    m_closed = true;
    if (m_context.stage)
        m_context.stage->SendMessage(StageId::CMD_CALC_LIQUID_CLOSE, static_cast<uintptr_t>(accepted), 0);
}

void CCmdLiquidDlg::Redraw() const {
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

// While a cell of either grid is being edited, Return is swallowed. Otherwise it moves focus to
// the next control, unless the focused widget is named "1"; that case, and every other key, falls
// through to QDialog.
void CCmdLiquidDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (m_pattern->IsEditMode() || m_zones->IsEditMode()) return;
        if (focus != nullptr && focus->objectName() != QStringLiteral("1")) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
