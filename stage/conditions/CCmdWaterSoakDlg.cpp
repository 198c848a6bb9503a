/*
 * Runs the modeless water-level and seepage-line stage. It edits the case's calculation parameters
 * (γw, the seepage pitch, the water levels, point K and the focus) and hosts one
 * CCmdWaterSoakChildDlg page per calculation pattern. GetData writes edits straight into
 * m_case->m_PrmCalc, and a change that can move a line calls RecreateSoakLines, which stores each
 * page's table and rebuilds its line. A copy of the parameters taken at construction backs Cancel,
 * and OK compares against it. Drawing clicks arrive through ReceiveClickPosition and go to the
 * focus, point K or the current page according to m_pointMode.
 */
#include "stage/conditions/CCmdWaterSoakDlg.h"

#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/DesignStandard.h"
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmDam.h"
#include "core/embankment/CPrmSection.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdWaterSoakChildDlg.h"
#include "stage/conditions/CCmdWaterSoakOptionDlgs.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/InputRangeControls.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageHelpers.h"
#include "stage/reference/RefExplainDlgs.h"

using namespace StageId;

namespace {

const QColor kWaterSoakGrey(0xCF, 0xCF, 0xCF);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kWaterSoakHeader(0xDB, 0xFF, 0xFF);  // 0xFFFFDB

// This is 180/π. The focus angle column is shown in degrees (°).
constexpr double kDegree = 57.29577951308232;

bool WaterSoakDefined(double v) {
    // UNDEF_VALUE marks an unset number throughout the stage.
    return v != UNDEF_VALUE;
}

QString Q(const std::wstring& s) {
    return QString::fromStdWString(s);
}

// Rows without reservoir water and the liquefaction row of each standard, 1-based.
struct DryRow {
    // The standard index whose water grid this row belongs to.
    int standard;
    int row;
    // When true, every column of the row is locked, not only the water level.
    bool wholeRow;
    // A liquefaction row is greyed only when that standard's calculation excludes liquefaction,
    // and its page is never reset.
    bool liquid;
};
// Standard 0's grid has two columns, so its rows 1 and 5 lock both of them. Standards 1 and 2 lock
// only the level column.
constexpr DryRow kDryRows[] = {
    {0, 1, true, false}, {0, 5, true, true},   {1, 2, false, false}, {1, 3, false, false},
    {1, 4, false, true}, {2, 5, false, false}, {2, 7, false, true},
};

// The leftmost point of the body outline: the upstream toe.
CDPoint UpstreamToe(const CPrmDam& dam) {
    CDPoint best;
    for (int i : {CPrmDam::LINE_UPSLOPE, CPrmDam::LINE_CREST, CPrmDam::LINE_DOWNSLOPE}) {
        const CDPoly& line = dam.m_Line[i];
        if (line.GetSize() == 0) continue;
        const CDPoint p = line.Left();
        // The leftmost Left() of the three body lines wins. With all three lines empty, the
        // default point is returned.
        if (!best.IsValid() || p.x < best.x) best = p;
    }
    return best;
}

}  // namespace

// A ratio of 1000 and above switches to exponent form; below that it has two fixed decimals, e.g.
// 12.3 gives 12.30.
std::wstring CCmdWaterSoakDlg::RatioText(double ratio) {
    if (ratio >= 1000.0) return FormatDoubleExp(2, ratio);
    return FormatFixed(ratio, 2);
}

int CCmdWaterSoakDlg::GetFullWaterPattern(int standard) {
    return DesignStandard::FullWaterPattern(standard);
}

int CCmdWaterSoakDlg::GetDivePattern(int standard) {
    return DesignStandard::DrawdownPattern(standard);
}

// Decides from the body type, standard and permeabilities which controls the stage shows and what
// the information group says. Body types 0 and 3 leave textA empty, so ApplyVisibility hides the
// group. Types 1, 2 and 4 get k2/k1, or k2/kvc labelled kr/kvc for type 4. A ratio under 10 is
// treated as uniform. For example, k1 = 1E-5 and k2 = 5E-5 give 5.00, purple text and (均一型扱い),
// while k1 = 1E-6 and k2 = 5E-5 give 50.00 and the zoned treatment.
CCmdWaterSoakDlg::SoakInfo CCmdWaterSoakDlg::GetSoakInfo(int bodyType, int standard, double k1, double k2,
                                                         double kvc) {
    SoakInfo info;
    info.showUniform = bodyType == 0 || bodyType == 1 || bodyType == 2 || bodyType == 4;
    // The drawdown button appears only for standards 0 and 2.
    info.showDive = (standard == 0 || standard == 2) && (bodyType == 1 || bodyType == 2 || bodyType == 4);
    info.showWaterCheck = bodyType == 3;
    info.showPointK = bodyType == 4;
    if (bodyType != 1 && bodyType != 2 && bodyType != 4) return info;

    const bool sheet = bodyType == 4;
    const double num = k2;
    const double den = sheet ? kvc : k1;
    // An unset or zero denominator shows dashes and (未設定) instead of a division.
    const bool defined = WaterSoakDefined(num) && WaterSoakDefined(den) && den != 0.0;
    const std::wstring name = sheet ? L"kr/kvc = " : L"k2/k1 = ";
    if (sheet) info.focusCaption = L"浸潤線の堤体下端 (基本放物線の焦点G)";
    if (!defined) {
        info.textA = name + L"-----";
        info.textB = L"(未設定)";
        return info;
    }
    const double ratio = num / den;
    info.textA = name + RatioText(ratio);
    if (ratio < 10.0) {
        info.textB = L"(均一型扱い)";
        info.uniformColour = true;
        if (sheet) info.showSlope = false;
        return info;
    }
    // For types 1 and 4 the slope option replaces the uniform one. Type 2 keeps the uniform
    // button, retitled for the central core.
    if (bodyType == 1) {
        info.textB = L"(傾斜遮水)";
        info.showSlope = true;
        info.showUniform = false;
    } else if (bodyType == 2) {
        info.textB = L"(中心遮水)";
        info.uniformCaption = L"中心遮水の浸潤線";
    } else {
        info.textB = L"(仮想傾斜遮水)";
        info.slopeCaption = L"仮想傾斜の流量";
        info.showSlope = true;
        info.showUniform = false;
    }
    return info;
}

// The backup is taken before any edit, so Cancel can restore the parameters as they were when the
// stage opened.
CCmdWaterSoakDlg::CCmdWaterSoakDlg(const StageContext& context)
    : QDialog(context.parent), m_context(context), m_case(context.activeCase) {
    setObjectName(QStringLiteral("5001"));
    setWindowTitle(QStringLiteral("水位と浸潤線"));
    setModal(false);
    m_dam = m_case->GetCurrentDam();
    m_section = m_case->GetCurrentCaseDanmen();
    m_standard = m_case->m_PrmReference.m_nStandard;

    // The copy for Cancel, and the view state of the editing.
    m_backup = std::make_unique<CPrmCalc>();
    m_backup->Copy(&m_case->m_PrmCalc);
    // The editing state stays on while the stage is open. accept and reject both turn it off.
    m_case->m_PrmCalc.m_bEditing = true;

    BuildControls();
    ApplyVisibility();

    // Standard 0 opens on the second pattern's tab and the others open on the first. It falls back
    // to the first tab when there is only one page.
    m_currentTab = m_standard == 0 ? 1 : 0;
    if (m_currentTab >= GetPageCount()) m_currentTab = 0;
    SetData();
    if (m_tabs->count() > 0) {
        m_tabs->setCurrentIndex(m_currentTab);
        OnTabChanged(m_currentTab);
    }
    SetData();
    // From here on, focus-leave, grid-change and check handlers write into the case and rebuild
    // lines.
    m_initialising = false;
    // Failure texts are shown only once every page exists and the values are loaded.
    for (CCmdWaterSoakChildDlg* page : m_pages)
        page->UpdateFailure();
    SendRedraw();
}

CCmdWaterSoakDlg::~CCmdWaterSoakDlg() = default;

CPrmCalc* CCmdWaterSoakDlg::GetCalc() const {
    return &m_case->m_PrmCalc;
}

int CCmdWaterSoakDlg::GetBodyType() const {
    // Without a dam, the body type counts as 0.
    return m_dam ? m_dam->m_nType : 0;
}

void CCmdWaterSoakDlg::GetPermeability(double& a, double& b) const {
    // The same pair that the pages pass to the seepage construction.
    a = GetBodyType() == CPrmDam::TYPE_SHEET ? m_case->m_PrmSoil.m_dKgEq : m_case->m_PrmSoil.m_dK1;
    b = m_case->m_PrmSoil.m_dK2;
}

CCmdWaterSoakChildDlg* CCmdWaterSoakDlg::GetPage(int i) const {
    if (i < 0 || i >= GetPageCount()) return nullptr;
    return m_pages[static_cast<size_t>(i)];
}

CSpreadGrid* CCmdWaterSoakDlg::GetWaterGrid() const {
    // A standard outside 0 to 2 has no water grid.
    if (m_standard < 0 || m_standard > 2) return nullptr;
    return m_waterGrids[m_standard];
}

void CCmdWaterSoakDlg::SendRedraw() const {
    // Without a stage there is nothing to redraw.
    if (m_context.stage) m_context.stage->SendMessage(UM_REDRAW);
}

void CCmdWaterSoakDlg::BuildControls() {
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    // γw and pitch.
    auto* values = new QGridLayout;
    // Each edit takes its allowed range from its input field and holds at most 7 characters.
    auto makeEdit = [this](const char* id, InputField field) {
        auto* e = new CExpEdit(this);
        e->setObjectName(QString::fromLatin1(id));
        ApplyInputRange(*e, field);
        e->textLimit = 7;
        e->setMaximumWidth(90);
        return e;
    };
    m_gammaW = makeEdit("5206", InputField::GammaW);
    m_pitch = makeEdit("5205", InputField::SoakPitch);
    auto* gLabel = new QLabel(QStringLiteral("水の単位体積重量　γw="), this);
    gLabel->setObjectName(QStringLiteral("5208"));
    auto* gUnit = new QLabel(QStringLiteral("(kN/m³)"), this);
    gUnit->setObjectName(QStringLiteral("5243"));
    values->addWidget(gLabel, 0, 0);
    values->addWidget(m_gammaW, 0, 1);
    values->addWidget(gUnit, 0, 2);
    values->addWidget(new QLabel(QStringLiteral("浸潤線の計算ピッチ"), this), 1, 0);
    values->addWidget(m_pitch, 1, 1);
    values->addWidget(new QLabel(QStringLiteral("(m)"), this), 1, 2);
    values->setColumnStretch(3, 1);
    left->addLayout(values);
    // Leaving the pitch edit rebuilds lines only when the value changed. Leaving the γw edit only
    // stores the values, without a rebuild.
    connect(m_pitch, &CExpEdit::focusLeft, this, [this] { OnPitchLeft(); });
    connect(m_gammaW, &CExpEdit::focusLeft, this, [this] {
        if (!m_initialising) GetData();
    });

    // The water-level grids, one per standard.
    const char* ids[3] = {"5203", "5204", "5210"};
    // One grid per standard, with a row per pattern of that standard; only the current standard's
    // grid is shown. Standard 0's grid has a second column for the foundation's equivalent
    // permeability, in exponent form.
    for (int s = 0; s < 3; ++s) {
        auto* g = new CSpreadGrid(this);
        g->setObjectName(QString::fromLatin1(ids[s]));
        const int rows = CPrmCalc::GetPatternCount(s);
        g->SetMaxRows(rows);
        g->SetMaxCols(s == 0 ? 2 : 1);
        g->SetShadowColor(kWaterSoakHeader);
        GridSetText(g, CSpreadGrid::HEADER, CSpreadGrid::HEADER, L"検討ケース");
        GridSetText(g, 1, CSpreadGrid::HEADER, L"水位 (m)");
        if (s == 0) GridSetText(g, 2, CSpreadGrid::HEADER, L"基礎地盤の等価\n透水係数 (m/s)");
        for (int r = 1; r <= rows; ++r)
            GridSetText(g, CSpreadGrid::HEADER, r, GetCaseTitle(s, r - 1));
        g->Col = 1;
        g->Row = CSpreadGrid::ALL;
        g->SetTypeFloat(3, -99999.999, 99999.999);
        if (s == 0) {
            g->Col = 2;
            g->SetTypeExp(3);
        }
        g->SetColWidth(1, 10);
        if (s == 0) g->SetColWidth(2, 14);
        g->setMinimumHeight(60 + 24 * rows);
        g->hide();
        left->addWidget(g);
        connect(g, &CSpreadGrid::Change, this, [this](int col, int row) { OnWaterCellChanged(col, row); });
        connect(g, &CSpreadGrid::KeyDown, this, [this](int* key, int) { OnWaterDelete(key); });
        // A click in a water grid makes the current page's line the mouse target again.
        connect(g, &CSpreadGrid::Click, this, [this](int, int) {
            m_pointMode = -1;
            UpdateMouseCheck();
        });
        m_waterGrids[s] = g;
    }

    // Ratio and body treatment.
    m_infoGroup = new QGroupBox(QStringLiteral("(補足情報)"), this);
    // Holds the ratio text and the body treatment from GetSoakInfo.
    m_infoGroup->setObjectName(QStringLiteral("5356"));
    auto* info = new QHBoxLayout(m_infoGroup);
    m_textA = new QLabel(m_infoGroup);
    m_textA->setObjectName(QStringLiteral("5347"));
    m_textB = new QLabel(m_infoGroup);
    m_textB->setObjectName(QStringLiteral("5348"));
    info->addWidget(m_textA);
    info->addWidget(m_textB);
    info->addStretch();
    left->addWidget(m_infoGroup);

    // Option buttons and the display check of the surface-wall body.
    auto* options = new QHBoxLayout;
    // Each option button opens its method dialog and rebuilds only when the choice changed.
    m_slopeButton = new QPushButton(QStringLiteral("傾斜堤体の浸潤線"), this);
    m_slopeButton->setObjectName(QStringLiteral("5341"));
    m_uniformButton = new QPushButton(QStringLiteral("均一型の浸潤線"), this);
    m_uniformButton->setObjectName(QStringLiteral("5342"));
    m_diveButton = new QPushButton(QStringLiteral("急降下の浸潤線"), this);
    m_diveButton->setObjectName(QStringLiteral("5340"));
    for (QPushButton* b : {m_slopeButton, m_uniformButton, m_diveButton}) {
        b->setAutoDefault(false);
        options->addWidget(b);
    }
    options->addStretch();
    left->addLayout(options);
    connect(m_slopeButton, &QPushButton::clicked, this, [this] { OnSlopeOption(); });
    connect(m_uniformButton, &QPushButton::clicked, this, [this] { OnUniformOption(); });
    connect(m_diveButton, &QPushButton::clicked, this, [this] { OnDiveOption(); });

    auto* show = new QHBoxLayout;
    // Shown only for body type 3. A click stores the check, rebuilds every page's line and
    // redraws.
    m_waterShow = new QCheckBox(QStringLiteral("水位表示 (描画のみ)"), this);
    m_waterShow->setObjectName(QStringLiteral("5396"));
    m_waterNote = new QLabel(QStringLiteral("(※) この線は計算には\n       使用しません。"), this);
    m_waterNote->setObjectName(QStringLiteral("5209"));
    show->addWidget(m_waterShow);
    show->addWidget(m_waterNote);
    show->addStretch();
    left->addLayout(show);
    connect(m_waterShow, &QCheckBox::clicked, this, [this] {
        if (m_initialising) return;
        GetData();
        RecreateSoakLines(-1);
        SendRedraw();
    });

    // Point K and the focus: a mode and a value column each.
    auto makePointGroup = [this, left](const char* groupId, const QString& title, const char* toeId,
                                       const QString& toeText, const char* freeId, const char* gridId,
                                       const std::vector<std::wstring>& rows, QGroupBox*& group,
                                       QRadioButton*& toe, QRadioButton*& free, CSpreadGrid*& grid) {
        // Builds a group with a toe/free radio pair and a one-column value grid with one header
        // row per given name. SetData and the mode handlers lock the values while the toe mode is
        // chosen.
        group = new QGroupBox(title, this);
        group->setObjectName(QString::fromLatin1(groupId));
        auto* l = new QHBoxLayout(group);
        auto* radios = new QVBoxLayout;
        toe = new QRadioButton(toeText, group);
        toe->setObjectName(QString::fromLatin1(toeId));
        free = new QRadioButton(QStringLiteral("任意入力"), group);
        free->setObjectName(QString::fromLatin1(freeId));
        radios->addWidget(toe);
        radios->addWidget(free);
        radios->addStretch();
        l->addLayout(radios);
        grid = new CSpreadGrid(group);
        grid->setObjectName(QString::fromLatin1(gridId));
        grid->SetMaxCols(1);
        grid->SetMaxRows(static_cast<int>(rows.size()));
        grid->SetShadowColor(kWaterSoakHeader);
        for (size_t r = 0; r < rows.size(); ++r)
            GridSetText(grid, CSpreadGrid::HEADER, static_cast<int>(r) + 1, rows[r]);
        grid->SetColWidth(1, 10);
        GridSetText(grid, 1, CSpreadGrid::HEADER, L"");
        grid->setMinimumWidth(220);
        grid->setMinimumHeight(30 + 24 * static_cast<int>(rows.size()));
        grid->setMaximumHeight(40 + 26 * static_cast<int>(rows.size()));
        l->addWidget(grid, 1);
        left->addWidget(group);
    };
    makePointGroup("5418", QStringLiteral("浸潤線の堤体上流側下端 (点K)"), "5415",
                   QStringLiteral("上流側法尻"), "5416", "5417", {L"X (m)", L"Y (m)"}, m_pointKGroup,
                   m_pointKToe, m_pointKFree, m_pointKGrid);
    makePointGroup("5419", QStringLiteral("浸潤線の堤体下端 (基本放物線の焦点)"), "5345",
                   QStringLiteral("下流側法尻"), "5344", "5201",
                   {L"焦点 X (m)", L"焦点 Y (m)", L"浸出角 (°)"}, m_focusGroup, m_focusToe, m_focusFree,
                   m_focusGrid);
    // Rows 1 and 2 of both grids are X and Y, with 3 decimals within ±99999.999. The focus's row 3
    // is the angle, with 2 decimals.
    for (int r = 1; r <= 2; ++r) {
        for (CSpreadGrid* g : {m_pointKGrid, m_focusGrid}) {
            g->Col = 1;
            g->Row = r;
            g->SetTypeFloat(3, -99999.999, 99999.999);
        }
    }
    m_focusGrid->Col = 1;
    m_focusGrid->Row = 3;
    m_focusGrid->SetTypeFloat(2, -999.99, 999.99);
    connect(m_focusToe, &QRadioButton::clicked, this, [this] { OnFocusMode(0); });
    connect(m_focusFree, &QRadioButton::clicked, this, [this] { OnFocusMode(1); });
    connect(m_pointKToe, &QRadioButton::clicked, this, [this] { OnPointKMode(0); });
    connect(m_pointKFree, &QRadioButton::clicked, this, [this] { OnPointKMode(1); });
    for (CSpreadGrid* g : {m_focusGrid, m_pointKGrid}) {
        connect(g, &CSpreadGrid::Change, this, [this, g](int, int row) { OnPointGridChanged(g, row); });
        connect(g, &CSpreadGrid::KeyDown, this, [this, g](int* key, int) { OnPointGridDelete(g, key); });
        connect(g, &CSpreadGrid::Click, this, [this, g](int col, int row) {
            // Header clicks are ignored. Other clicks send the mouse input to the focus (mode 1)
            // or to point K (mode 2).
            if (col < 1 || row < 1) return;
            m_pointMode = g == m_focusGrid ? 1 : 2;
            UpdateMouseCheck();
        });
    }
    left->addStretch();

    // The pages and the buttons.
    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("5330"));
    // One page per calculation pattern of the case's reference, titled with the current standard's
    // case names.
    const int count = m_case->m_PrmReference.GetCalcPatternSize();
    for (int i = 0; i < count; ++i) {
        auto* page = new CCmdWaterSoakChildDlg(this, i, m_tabs);
        m_pages.push_back(page);
        m_tabs->addTab(page, Q(GetCaseTitle(m_standard, i)));
    }
    right->addWidget(m_tabs, 1);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) { OnTabChanged(tab); });

    auto* bottom = new QHBoxLayout;
    m_mouseCheck = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_mouseCheck->setObjectName(QStringLiteral("5222"));
    m_mouseHint = new QLabel(QStringLiteral("(+Shiftで節点選択, +Ctrlで線上選択)"), this);
    m_mouseHint->setObjectName(QStringLiteral("5403"));
    // Mouse input is a shared setting kept by SystemManage, not a state of this stage.
    connect(m_mouseCheck, &QCheckBox::clicked, this,
            [](bool on) { SystemManage::SetMouseInput(on ? 1 : 0); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setProperty("controlId", 1);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setProperty("controlId", 2);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    auto* help = new CExpButton(QStringLiteral("？"), this);
    help->setObjectName(QStringLiteral("5202"));
    help->setToolTip(QStringLiteral("解説： 浸潤線について"));
    help->setAutoDefault(false);
    // The explanation dialog is modal and leaves the parameters untouched.
    connect(help, &QPushButton::clicked, this, [this] {
        CRefWaterSoakDlg dlg(this, m_dam, m_standard);
        dlg.exec();
    });
    bottom->addWidget(help);
    bottom->addWidget(m_mouseCheck);
    bottom->addWidget(m_mouseHint);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    right->addLayout(bottom);
}

// Shows only the current standard's water grid and sets the buttons and texts from GetSoakInfo
// with the case's k1, k2 and kvc. Rows without water are greyed and locked, and each such row also
// resets the page of its pattern. For example, standard 1 resets the pages of patterns 1 and 2
// (rows 2 and 3).
void CCmdWaterSoakDlg::ApplyVisibility() {
    const int body = GetBodyType();
    for (int s = 0; s < 3; ++s)
        m_waterGrids[s]->setVisible(s == m_standard);
    const double k1 = m_case->m_PrmSoil.m_dK1;
    const double k2 = m_case->m_PrmSoil.m_dK2;
    const double kvc = m_case->m_PrmSoil.m_dKgEq;
    const SoakInfo info = GetSoakInfo(body, m_standard, k1, k2, kvc);

    // Column 2 of the standard-0 grid belongs to the bentonite sheet only.
    m_waterGrids[0]->Col = 2;
    // The equivalent-permeability column is hidden for every body except the sheet.
    m_waterGrids[0]->Row = CSpreadGrid::ALL;
    m_waterGrids[0]->SetColHidden(body != CPrmDam::TYPE_SHEET);
    m_pointKGroup->setVisible(info.showPointK);
    m_slopeButton->setVisible(info.showSlope);
    m_slopeButton->setText(Q(info.slopeCaption));
    m_uniformButton->setVisible(info.showUniform);
    m_uniformButton->setText(Q(info.uniformCaption));
    m_diveButton->setVisible(info.showDive);
    m_waterShow->setVisible(info.showWaterCheck);
    m_waterNote->setVisible(info.showWaterCheck);
    m_focusGroup->setTitle(Q(info.focusCaption));
    m_textA->setText(Q(info.textA));
    m_textB->setText(Q(info.textB));
    const QString style = info.uniformColour ? QStringLiteral("color: #D000FF;") : QString();
    m_textA->setStyleSheet(style);
    m_textB->setStyleSheet(style);
    m_infoGroup->setVisible(!info.textA.empty());

    // Rows without reservoir water and the liquefaction row: grey and locked.
    CSpreadGrid* g = m_waterGrids[m_standard];
    for (const DryRow& d : kDryRows) {
        if (d.standard != m_standard) continue;
        // A liquefaction row stays editable when the standard's calculation includes liquefaction.
        if (d.liquid && m_case->m_PrmCalc.IsCalcLiquid(m_standard)) continue;
        const int lastCol = d.wholeRow ? g->GetMaxCols() : 1;
        for (int c = 1; c <= lastCol; ++c) {
            g->Col = c;
            g->Row = d.row;
            g->SetLock(true);
            GridSetBackColor(g, c, d.row, kWaterSoakGrey);
        }
        if (!d.liquid) {
            if (CCmdWaterSoakChildDlg* page = GetPage(d.row - 1)) page->ResetView();
        }
    }
}

// Locks the value column and greys it, or unlocks it and paints it white again.
void CCmdWaterSoakDlg::LockValueColumn(CSpreadGrid* grid, int rows, bool lock) {
    for (int r = 1; r <= rows; ++r) {
        grid->Col = 1;
        grid->Row = r;
        grid->SetLock(lock);
        GridSetBackColor(grid, 1, r, lock ? kWaterSoakGrey : kWhite);
    }
}

// Copies the case's parameters into the controls. Grid events are off so the fill does not trigger
// writes or rebuilds.
void CCmdWaterSoakDlg::SetData() {
    CPrmCalc& calc = m_case->m_PrmCalc;
    m_gammaW->SetDouble(calc.m_dGammaW);
    m_pitch->SetDouble(calc.m_dSoakPitch);
    m_waterShow->setChecked(calc.m_nWaterShow == 1);

    CSpreadGrid* g = GetWaterGrid();
    const bool events = g->GetEventsEnabled();
    g->SetEventsEnabled(false);
    for (int i = 0; i < CPrmCalc::GetPatternCount(m_standard); ++i) {
        const CALCPATTERN* p = calc.GetPattern(m_standard, i);
        GridSetDouble(g, 1, i + 1, 3, L"", p->m_dWaterLevel);
        if (m_standard == 0)
            GridSetText(g, 2, i + 1, WaterSoakDefined(p->m_dKf) ? FormatDoubleExp(3, p->m_dKf / 100.0) : L"");
    }
    g->SetEventsEnabled(events);

    for (CSpreadGrid* grid : {m_pointKGrid, m_focusGrid})
        grid->SetEventsEnabled(false);
    GridSetDouble(m_pointKGrid, 1, 1, 3, L"", calc.m_PointK.x);
    GridSetDouble(m_pointKGrid, 1, 2, 3, L"", calc.m_PointK.y);
    m_pointKFree->setChecked(calc.m_nPointKOption == 1);
    m_pointKToe->setChecked(calc.m_nPointKOption != 1);
    LockValueColumn(m_pointKGrid, 2, calc.m_nPointKOption != 1);
    // For the sheet body with a free point K, clicks go to point K.
    if (GetBodyType() == CPrmDam::TYPE_SHEET && calc.m_nPointKOption == 1) m_pointMode = 2;

    GridSetDouble(m_focusGrid, 1, 1, 3, L"", calc.m_FocusPoint.x);
    GridSetDouble(m_focusGrid, 1, 2, 3, L"", calc.m_FocusPoint.y);
    GridSetDouble(m_focusGrid, 1, 3, 2, L"", calc.m_dFocusAngle);
    m_focusFree->setChecked(calc.m_nFocusOption == 1);
    m_focusToe->setChecked(calc.m_nFocusOption != 1);
    LockValueColumn(m_focusGrid, 3, calc.m_nFocusOption != 1);
    // A free focus takes the mouse target last, so it wins when both points are free.
    if (calc.m_nFocusOption == 1) m_pointMode = 1;
    for (CSpreadGrid* grid : {m_pointKGrid, m_focusGrid})
        grid->SetEventsEnabled(true);

    // SetDefaultPoints overwrites any point in toe mode with values derived from the body.
    UpdateDistanceKG();
    SetDefaultPoints();
    UpdateMouseCheck();
}

// Copies the controls back into the case's parameters. It runs before every rebuild, so the
// calculation sees the current inputs.
void CCmdWaterSoakDlg::GetData() {
    CPrmCalc& calc = m_case->m_PrmCalc;
    calc.m_dGammaW = m_gammaW->GetDouble();
    calc.m_dSoakPitch = m_pitch->GetDouble();
    calc.m_nWaterShow = m_waterShow->isChecked() ? 1 : 0;
    CSpreadGrid* g = GetWaterGrid();
    for (int i = 0; i < CPrmCalc::GetPatternCount(m_standard); ++i) {
        CALCPATTERN* p = calc.GetPattern(m_standard, i);
        p->m_dWaterLevel = GridGetDoubleOrUndefined(g, 1, i + 1);
        if (m_standard == 0) {
            const std::wstring text = GridGetText(g, 2, i + 1);
            // The leading number of the text, returned to cm/s. An empty cell becomes undefined.
            p->m_dKf = text.empty() ? UNDEF_VALUE : LeadingDouble(text) * 100.0;
        }
    }
    calc.m_nPointKOption = m_pointKFree->isChecked() ? 1 : 0;
    calc.m_nFocusOption = m_focusFree->isChecked() ? 1 : 0;
    // The defaults are written into the grids before the grids are read, so a point in toe mode is
    // read back as its derived value.
    SetDefaultPoints();
    calc.m_PointK =
        CDPoint(GridGetDoubleOrUndefined(m_pointKGrid, 1, 1), GridGetDoubleOrUndefined(m_pointKGrid, 1, 2));
    calc.m_FocusPoint =
        CDPoint(GridGetDoubleOrUndefined(m_focusGrid, 1, 1), GridGetDoubleOrUndefined(m_focusGrid, 1, 2));
    calc.m_dFocusAngle = GridGetDoubleOrUndefined(m_focusGrid, 1, 3);
    UpdateDistanceKG();
}

// In toe mode, point K is the upstream toe. The focus is the right end of the block's rear line
// when the block is on, and of the downstream slope otherwise, and the line's angle there becomes
// the seepage angle.
void CCmdWaterSoakDlg::SetDefaultPoints() {
    if (m_dam == nullptr) return;
    CPrmCalc& calc = m_case->m_PrmCalc;
    const bool events = m_focusGrid->GetEventsEnabled();
    m_focusGrid->SetEventsEnabled(false);
    m_pointKGrid->SetEventsEnabled(false);
    if (calc.m_nPointKOption == 0) {
        calc.m_PointK = UpstreamToe(*m_dam);
        GridSetDouble(m_pointKGrid, 1, 1, 3, L"", calc.m_PointK.x);
        GridSetDouble(m_pointKGrid, 1, 2, 3, L"", calc.m_PointK.y);
    }
    if (calc.m_nFocusOption == 0) {
        const CDPoly& line = m_dam->m_Block.bOn != 0 ? m_dam->m_Line[CPrmDam::LINE_BLOCKREAR]
                                                     : m_dam->m_Line[CPrmDam::LINE_DOWNSLOPE];
        calc.m_FocusPoint = line.Right();
        // A line with fewer than two points gives no angle. The absolute angle times kDegree fills
        // the degree row.
        const double angle = line.GetSize() >= 2 ? line.GetAngle(calc.m_FocusPoint) : UNDEF_VALUE;
        calc.m_dFocusAngle = WaterSoakDefined(angle) ? std::fabs(angle) * kDegree : UNDEF_VALUE;
        GridSetDouble(m_focusGrid, 1, 1, 3, L"", calc.m_FocusPoint.x);
        GridSetDouble(m_focusGrid, 1, 2, 3, L"", calc.m_FocusPoint.y);
        GridSetDouble(m_focusGrid, 1, 3, 2, L"", calc.m_dFocusAngle);
    }
    // Both grids return to the focus grid's earlier event state.
    m_focusGrid->SetEventsEnabled(events);
    m_pointKGrid->SetEventsEnabled(events);
}

// Writes the horizontal distance from K to G into the dam's sheet value 0. It takes the free
// points, or ends derived as in SetDefaultPoints. For example, a toe at x = -20 and a focus at x =
// 35 give 55. An undefined end gives undefined.
void CCmdWaterSoakDlg::UpdateDistanceKG() {
    if (m_dam == nullptr) return;
    const CPrmCalc& calc = m_case->m_PrmCalc;
    double xG = UNDEF_VALUE;
    double xK = UNDEF_VALUE;
    if (calc.m_nFocusOption == 1) {
        xG = calc.m_FocusPoint.x;
    } else {
        const CDPoly& line = m_dam->m_Block.bOn != 0 ? m_dam->m_Line[CPrmDam::LINE_BLOCKREAR]
                                                     : m_dam->m_Line[CPrmDam::LINE_DOWNSLOPE];
        if (line.GetSize() > 0) xG = line.Right().x;
    }
    if (calc.m_nPointKOption == 1) {
        xK = calc.m_PointK.x;
    } else {
        xK = UpstreamToe(*m_dam).x;
    }
    m_dam->m_Sheet.dVal[0] = WaterSoakDefined(xG) && WaterSoakDefined(xK) ? xG - xK : UNDEF_VALUE;
}

void CCmdWaterSoakDlg::UpdateMouseCheck() {
    // Mouse input is offered when the focus or point K is the target, or when the current page has
    // a hand-made line.
    bool enable = m_pointMode != -1;
    if (!enable) {
        const CCmdWaterSoakChildDlg* page = GetPage(m_currentTab);
        enable = page != nullptr && !page->IsAutoGenerate();
    }
    m_mouseCheck->setEnabled(enable);
    m_mouseHint->setEnabled(enable);
}

void CCmdWaterSoakDlg::RecreateSoakLines(int index) {
    // An index of -1 rebuilds every page; any other index rebuilds only that pattern. Each page
    // stores its table first, so a hand-made line is kept, and the current tab's highlight is
    // refreshed.
    for (int j = 0; j < GetPageCount(); ++j) {
        if (index != -1 && index != j) continue;
        CCmdWaterSoakChildDlg* page = m_pages[static_cast<size_t>(j)];
        page->StoreTable();
        page->RecreateSoakLine();
        if (j == m_currentTab) m_case->m_PrmCalc.m_HighlightPoint = page->GetCurrentPoint();
    }
}

void CCmdWaterSoakDlg::OnDiveUpdate() {
    const int dive = GetDivePattern(m_standard);
    // A negative index means there is no drawdown pattern to rebuild.
    if (dive >= 0) RecreateSoakLines(dive);
}

void CCmdWaterSoakDlg::OnPageChanged() {
    m_pointMode = -1;
    UpdateMouseCheck();
}

void CCmdWaterSoakDlg::OnPitchLeft() {
    if (m_initialising) return;
    const double pitch = m_pitch->GetDouble();
    const double stored = m_case->m_PrmCalc.m_dSoakPitch;
    // Equal values, or a difference below 1e-13, leave the lines alone. An undefined value against
    // a defined one counts as a change.
    if (pitch == stored ||
        (WaterSoakDefined(pitch) && WaterSoakDefined(stored) && std::fabs(pitch - stored) < 1e-13))
        return;
    GetData();
    RecreateSoakLines(-1);
}

void CCmdWaterSoakDlg::OnWaterCellChanged(int col, int row) {
    if (m_initialising || row < 1 || col < 1) return;
    GetData();
    const int pattern = row - 1;
    CALCPATTERN* p = m_case->m_PrmCalc.GetPattern(m_standard, pattern);
    // Only the changed row's pattern is rebuilt, and only when its line is automatic. A change in
    // the full-water row also rebuilds the drawdown.
    if (p != nullptr && p->m_nAutoLine != 0) RecreateSoakLines(pattern);
    if (pattern == GetFullWaterPattern(m_standard)) OnDiveUpdate();
    SendRedraw();
}

void CCmdWaterSoakDlg::OnWaterDelete(int* key) {
    if (*key != Qt::Key_Delete || m_initialising) return;
    CSpreadGrid* g = GetWaterGrid();
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(g, col, row, col2, row2, false);
    if (row < 1) return;
    // Only unlocked cells are cleared. Zeroing the key keeps the grid from handling Delete itself.
    GridClearUnlocked(g, col, row, col2, row2);
    *key = 0;
    GetData();
    // Each cleared row's pattern is rebuilt, and a cleared full-water row also rebuilds the
    // drawdown.
    for (int r = row; r <= row2; ++r) {
        RecreateSoakLines(r - 1);
        if (r - 1 == GetFullWaterPattern(m_standard)) OnDiveUpdate();
    }
    SendRedraw();
}

void CCmdWaterSoakDlg::OnPointGridChanged(CSpreadGrid*, int row) {
    if (m_initialising || row < 1) return;
    GetData();
    RecreateSoakLines(-1);
}

void CCmdWaterSoakDlg::OnPointGridDelete(CSpreadGrid* grid, int* key) {
    if (*key != Qt::Key_Delete || m_initialising) return;
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(grid, col, row, col2, row2, false);
    if (row < 1) return;
    GridClearUnlocked(grid, col, row, col2, row2);
    *key = 0;
    GetData();
    // A cleared point changes every line, so every page is rebuilt and the drawdown follows the
    // full-water one.
    for (int j = 0; j < GetPageCount(); ++j) {
        RecreateSoakLines(j);
        if (j == GetFullWaterPattern(m_standard)) OnDiveUpdate();
    }
    SendRedraw();
}

void CCmdWaterSoakDlg::OnFocusMode(int mode) {
    CPrmCalc& calc = m_case->m_PrmCalc;
    // A mode change locks or unlocks the values, derives the defaults for toe mode and rebuilds
    // all lines. Choosing free mode targets the mouse at the focus even without a change.
    if (calc.m_nFocusOption != mode) {
        calc.m_nFocusOption = mode;
        LockValueColumn(m_focusGrid, 3, mode == 0);
        SetDefaultPoints();
        UpdateDistanceKG();
        RecreateSoakLines(-1);
    }
    m_pointMode = mode == 0 ? -1 : 1;
    UpdateMouseCheck();
}

void CCmdWaterSoakDlg::OnPointKMode(int mode) {
    CPrmCalc& calc = m_case->m_PrmCalc;
    if (calc.m_nPointKOption != mode) {
        calc.m_nPointKOption = mode;
        LockValueColumn(m_pointKGrid, 2, mode == 0);
        SetDefaultPoints();
        UpdateDistanceKG();
        RecreateSoakLines(-1);
    }
    m_pointMode = mode == 0 ? -1 : 2;
    UpdateMouseCheck();
}

void CCmdWaterSoakDlg::SetCurrentTab(int tab) {
    m_tabs->setCurrentIndex(tab);
}

void CCmdWaterSoakDlg::OnTabChanged(int tab) {
    if (tab < 0 || tab >= GetPageCount()) return;
    m_currentTab = tab;
    CPrmCalc& calc = m_case->m_PrmCalc;
    // This tells the drawing which pattern is being edited. The active cell moves to column 1 of
    // the active row, or of row 1.
    calc.m_nShowPattern = -1;
    calc.m_nEditPattern = tab;
    CCmdWaterSoakChildDlg* page = m_pages[static_cast<size_t>(tab)];
    calc.m_HighlightPoint = page->GetCurrentPoint();
    CSpreadGrid* grid = page->GetGrid();
    const int row = std::max(1, grid->GetActiveRow());
    grid->SetActiveCell(1, row);
    UpdateMouseCheck();
    SendRedraw();
}

// Shift snaps to a node and Ctrl to a point on a line, as the hint says. In the detailed terrain
// model the section and soil-improvement candidates are compared and the nearer one wins, with
// ties going to the soil improvement. Without a candidate the raw click is used. Both coordinates
// are rounded to 0.001.
void CCmdWaterSoakDlg::ReceiveClickPosition(double x, double y, bool shift, bool ctrl) {
    if (!m_mouseCheck->isChecked() || !m_mouseCheck->isEnabled()) return;
    const CDPoint click(x, y);
    CDPoint snapped;
    if (shift || ctrl) {
        if (m_case->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL) {
            const CDPoint a = shift ? m_case->m_PrmSection.GetNearPointSimple(click)
                                    : m_case->m_PrmSection.GetNearPoint(click);
            const CDPoint b = shift ? m_case->m_PrmSoilImprove.GetNearPointSimple(click)
                                    : m_case->m_PrmSoilImprove.GetNearPoint(click);
            if (a.IsValid() && b.IsValid())
                snapped = click.Dist(b) <= click.Dist(a) ? b : a;
            else
                snapped = a.IsValid() ? a : b;
        } else if (m_section != nullptr) {
            snapped = shift ? m_section->GetNearPointSimple(click) : m_section->GetNearPoint(click);
        }
    }
    const CDPoint p = snapped.IsValid() ? snapped : click;
    const double px = RoundPitch(p.x, 0.001);
    const double py = RoundPitch(p.y, 0.001);
    CPrmCalc& calc = m_case->m_PrmCalc;
    CSpreadGrid* target = nullptr;
    // A free focus or point K target takes the click as its X and Y and rebuilds every line.
    // Otherwise a hand-made current page receives the point.
    if (m_pointMode == 1 && calc.m_nFocusOption == 1) target = m_focusGrid;
    if (m_pointMode == 2 && calc.m_nPointKOption == 1) target = m_pointKGrid;
    if (target != nullptr) {
        target->SetEventsEnabled(false);
        GridSetDouble(target, 1, 1, 3, L"", px);
        GridSetDouble(target, 1, 2, 3, L"", py);
        target->SetEventsEnabled(true);
        GetData();
        RecreateSoakLines(-1);
        SendRedraw();
        return;
    }
    CCmdWaterSoakChildDlg* page = GetPage(m_currentTab);
    if (page != nullptr && !page->IsAutoGenerate()) page->SetPickedPoint(px, py);
}

void CCmdWaterSoakDlg::OnSlopeOption() {
    CPrmCalc& calc = m_case->m_PrmCalc;
    CCmdWaterSlopeDlg dlg(this);
    dlg.m_nMethod = calc.m_nEFOption;
    dlg.m_dThreshold = calc.m_dPointCLimit;
    dlg.m_nBodyType = GetBodyType();
    if (dlg.exec() != QDialog::Accepted) return;
    // Nothing is rebuilt unless the method or the threshold changed.
    if (dlg.m_nMethod == calc.m_nEFOption && dlg.m_dThreshold == calc.m_dPointCLimit) return;
    calc.m_nEFOption = dlg.m_nMethod;
    calc.m_dPointCLimit = dlg.m_dThreshold;
    GetData();
    RecreateSoakLines(-1);
}

void CCmdWaterSoakDlg::OnUniformOption() {
    CPrmCalc& calc = m_case->m_PrmCalc;
    CCmdWaterUniformDlg dlg(this);
    dlg.m_nMethod = calc.m_nL1L2Option;
    const double k1 = m_case->m_PrmSoil.m_dK1;
    const double k2 = m_case->m_PrmSoil.m_dK2;
    // The uniform dialog is told body type 0 unless the body is zoned (k2/k1 ≥ 10), the same
    // threshold GetSoakInfo uses.
    const bool zoned = WaterSoakDefined(k1) && WaterSoakDefined(k2) && k1 != 0.0 && k2 / k1 >= 10.0;
    dlg.m_nBodyType = zoned ? GetBodyType() : 0;
    if (dlg.exec() != QDialog::Accepted) return;
    if (dlg.m_nMethod == calc.m_nL1L2Option) return;
    calc.m_nL1L2Option = dlg.m_nMethod;
    GetData();
    RecreateSoakLines(-1);
}

void CCmdWaterSoakDlg::OnDiveOption() {
    CPrmCalc& calc = m_case->m_PrmCalc;
    CCmdWaterDiveDlg dlg(this);
    dlg.m_nMethod = calc.m_nDiveOption;
    if (dlg.exec() != QDialog::Accepted) return;
    if (dlg.m_nMethod == calc.m_nDiveOption) return;
    calc.m_nDiveOption = dlg.m_nMethod;
    GetData();
    // Only the drawdown pattern depends on this method, so only that pattern is rebuilt.
    OnDiveUpdate();
}

void CCmdWaterSoakDlg::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Escape is swallowed, so the stage closes only through its buttons. Enter accepts only when
    // OK has the focus; otherwise it moves the focus on.
    if (key == Qt::Key_Escape) return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (focus && focus->objectName() == QLatin1String("1")) {
            accept();
            return;
        }
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCmdWaterSoakDlg::accept() {
    // The stage stores and rebuilds, then compares with the backup. Unchanged parameters close
    // through reject, which restores the backup.
    if (m_closed) return;
    GetData();
    RecreateSoakLines(-1);
    CPrmCalc& calc = m_case->m_PrmCalc;
    // The default focus and point K are derived from the body, not entered: writing them is no
    // change of the engineer's.
    CPrmCalc compare;
    compare.Copy(m_backup.get());
    if (compare.m_nFocusOption == 0 && calc.m_nFocusOption == 0) {
        compare.m_FocusPoint = calc.m_FocusPoint;
        compare.m_dFocusAngle = calc.m_dFocusAngle;
    }
    if (compare.m_nPointKOption == 0 && calc.m_nPointKOption == 0) compare.m_PointK = calc.m_PointK;
    if (calc.IsSame(&compare)) {
        reject();
        return;
    }
    // Only a real change marks the parameters modified. The shown pattern returns to the one saved
    // in the backup.
    calc.SetModify();
    calc.m_nShowPattern = m_backup->m_nShowPattern;
    calc.m_nEditPattern = -1;
    calc.m_HighlightPoint = CDPoint();
    calc.m_bEditing = false;
    Close(true);
}

void CCmdWaterSoakDlg::reject() {
    if (m_closed) return;
    // The backup is restored and every line is rebuilt from it with the current permeabilities,
    // since lines built while editing replaced the case's ones.
    CPrmCalc& calc = m_case->m_PrmCalc;
    calc.Copy(m_backup.get());
    double a = 0.0, b = 0.0;
    GetPermeability(a, b);
    calc.CreateSoak(&m_case->m_PrmReference, m_dam, m_section, a, b);
    calc.m_nEditPattern = -1;
    calc.m_HighlightPoint = CDPoint();
    calc.m_bEditing = false;
    Close(false);
}

void CCmdWaterSoakDlg::Close(bool accepted) {
    // m_closed is set first, so a second OK or Cancel does nothing. The stage is told 1 for OK and
    // 0 for Cancel.
    m_closed = true;
    if (m_context.stage) m_context.stage->SendMessage(CMD_SIMPLE_WATER_SOAK_CLOSE, accepted ? 1 : 0);
}
