/*
 * Edits the geotextile design record of the active case. The constructor snapshots the record into
 * m_backup and loads the controls, FillLoads builds the surcharge table from the case's loads, and
 * ApplyEnabling keeps enabling, locks and cell colours in step with the design and no-load boxes.
 * OnOK checks the α factors, writes the controls straight into the case and compares the result
 * with the snapshot; OnCancel copies the snapshot back. The accept and reject overrides route
 * every close through these two, and RunModal returns 1 only for an accepted, changed record.
 */
#include "stage/results/CCmdGeotextCalcDlg.h"

#include <initializer_list>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CPrmLoad.h"
#include "core/model/CPrmReference.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "core/stability/CPrmGeotext.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/reference/RefValueDlgs.h"
#include "stage/results/ResultDialogParts.h"

namespace {

// COLORREF values are blue-green-red.
const QColor kActiveGrid(0xDB, 0xFF, 0xFF);  // 0xFFFFDB
const QColor kActiveRow(0xFF, 0xFF, 0xB8);   // 0xB8FFFF
const QColor kGeotextCalcGrey(0xCF, 0xCF, 0xCF);
const QColor kInUse(0x00, 0x80, 0x30);     // 0x308000
const QColor kNotInUse(0xA0, 0xA0, 0xA0);  // 0xA0A0A0
// One grid row per load of CPrmLoad.
constexpr int kLoads = CPrmLoad::LOAD_COUNT;

// Pattern headings for the three standards, chosen in FillLoads by m_nStandard (0, 1, anything
// else). Each list ends with the liquefaction case, the column ApplyEnabling treats as the last
// one when it greys cells for liquefaction off.
const wchar_t* const kHeads0[] = {L"完成\n直後", L"常時\n満水位", L"設計\n洪水位", L"水位\n急降下",
                                  L"液状化\n時"};
const wchar_t* const kHeads1[] = {L"建設後\n満水時", L"建設後\n常時", L"建設\n直後", L"液状化\n時"};
const wchar_t* const kHeads2[] = {L"設計\n洪水位", L"サーチ\nャージ", L"常時\n満水位", L"中間\n水位",
                                  L"完成\n直後",   L"水位\n急降下",   L"液状化\n時"};

// Numeric edits with one decimal, between 0 and maxValue, at most chars characters. An emptied
// field reads back as UNDEF_VALUE, which MissingAlphaMessage tests to spot an unfilled α.
CExpEdit* GeotextCalcRealEdit(QWidget* parent, const char* id, double maxValue, int chars) {
    auto* e = new CExpEdit(parent);
    e->setObjectName(QString::fromLatin1(id));
    e->mode = 2;
    e->decimals = 1;
    e->minValue = 0.0;
    e->maxValue = maxValue;
    e->textLimit = chars;
    e->emptyValue = UNDEF_VALUE;
    e->setFixedWidth(60);
    return e;
}

}  // namespace

CCmdGeotextCalcDlg::CCmdGeotextCalcDlg(const StageContext& context)
    : QDialog(context.parent), m_case(context.activeCase), m_backup(std::make_unique<CPrmGeotext>()) {
    setObjectName(QString::number(StageId::DLG_GEOTEXT_CALC));
    setWindowTitle(QStringLiteral("設計条件"));
    // Sizes the pattern columns; it stays 0 without a case.
    if (m_case) m_patterns = m_case->m_PrmReference.GetCalcPatternSize();

    auto* layout = new QVBoxLayout(this);
    m_design = new QCheckBox(QStringLiteral("ジオテキスタイルの設計を検討する"), this);
    m_design->setObjectName(QStringLiteral("6246"));
    layout->addWidget(m_design);

    auto* effect = new QGroupBox(QStringLiteral("抑止効果"), this);
    auto* eg = new QGridLayout(effect);
    eg->addWidget(new QLabel(QStringLiteral("Fs = (ΣS ＋ ΣTr) / ΣT"), effect), 0, 0, 1, 2);
    m_formula[0] = new QRadioButton(QStringLiteral("Tr = Tavail・(cosθ+sinθ・tanφ)"), effect);
    m_formula[0]->setObjectName(QStringLiteral("6261"));
    m_formula[1] = new QRadioButton(QStringLiteral("Tr = Tavail"), effect);
    m_formula[1]->setObjectName(QStringLiteral("6262"));
    eg->addWidget(m_formula[0], 1, 0);
    eg->addWidget(new QLabel(QStringLiteral("のり面勾配 1 : 0.6～1.0"), effect), 1, 1);
    eg->addWidget(m_formula[1], 2, 0);
    eg->addWidget(new QLabel(QStringLiteral("のり面勾配 1 : 1.0 より緩い"), effect), 2, 1);
    layout->addWidget(effect);

    auto* constants = new QGroupBox(QStringLiteral("ジオテキスタイルの設計定数"), this);
    auto* cg = new QGridLayout(constants);
    m_noAlpha = new QCheckBox(QStringLiteral("補正係数を使用しない （※α1, α2は1.0として計算）"), constants);
    m_noAlpha->setObjectName(QStringLiteral("6304"));
    cg->addWidget(m_noAlpha, 0, 0, 1, 3);
    m_alpha1 = GeotextCalcRealEdit(constants, "6307", 9.9, 3);
    m_alpha2 = GeotextCalcRealEdit(constants, "6308", 9.9, 3);
    m_refAlpha = MakeResultButton(constants, QStringLiteral("参考値"), 6137);
    cg->addWidget(new QLabel(QStringLiteral("土とジオテキスタイルとの補正係数(粘着力) α1 ="), constants), 1,
                  0);
    cg->addWidget(m_alpha1, 1, 1);
    cg->addWidget(m_refAlpha, 1, 2);
    cg->addWidget(new QLabel(QStringLiteral("土とジオテキスタイルとの補正係数(鉛直力) α2 ="), constants), 2,
                  0);
    cg->addWidget(m_alpha2, 2, 1);
    cg->addWidget(new QLabel(QStringLiteral("引抜に対する安全率"), constants), 3, 0);
    m_fsNormal = GeotextCalcRealEdit(constants, "6255", 99.9, 4);
    m_fsQuake = GeotextCalcRealEdit(constants, "6256", 99.9, 4);
    m_refFs = MakeResultButton(constants, QStringLiteral("参考値"), 6136);
    auto* normalLabel = new QLabel(QStringLiteral("(常時) Fs ="), constants);
    normalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* quakeLabel = new QLabel(QStringLiteral("(地震時) Fs ="), constants);
    quakeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cg->addWidget(normalLabel, 4, 0);
    cg->addWidget(m_fsNormal, 4, 1);
    cg->addWidget(m_refFs, 4, 2);
    cg->addWidget(quakeLabel, 5, 0);
    cg->addWidget(m_fsQuake, 5, 1);
    cg->setColumnStretch(3, 1);
    layout->addWidget(constants);

    auto* sigma = new QGroupBox(QStringLiteral("定着部における鉛直力(σv)"), this);
    auto* sg = new QVBoxLayout(sigma);
    m_noLoads = new QCheckBox(QStringLiteral("上載荷重は考慮しない"), sigma);
    m_noLoads->setObjectName(QStringLiteral("6266"));
    sg->addWidget(m_noLoads);
    m_grid = new CSpreadGrid(sigma);
    m_grid->setObjectName(QStringLiteral("6110"));
    sg->addWidget(m_grid);
    layout->addWidget(sigma, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = MakeResultButton(this, QStringLiteral("OK"), 1);
    auto* cancel = MakeResultButton(this, QStringLiteral("キャンセル"), 2);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_design, &QCheckBox::clicked, this, [this] { ApplyEnabling(); });
    connect(m_noLoads, &QCheckBox::clicked, this, [this] { ApplyEnabling(); });
    connect(m_noAlpha, &QCheckBox::clicked, this, [this] { OnNoAlpha(); });
    connect(m_refAlpha, &QPushButton::clicked, this, [this] { OnReferenceAlpha(); });
    connect(m_refFs, &QPushButton::clicked, this, [this] { OnReferenceFs(); });

    // Without a case the controls stay unfilled and m_backup keeps its default state. FillLoads
    // reads m_case unchecked, so it may only run past this return.
    if (m_case == nullptr) return;
    const CPrmGeotext& g = m_case->m_PrmGeotext;
    // The snapshot is taken before anything can be written back. OnCancel restores it, and OnOK's
    // unchanged test compares against the record as it was on opening.
    m_backup->Copy(&g);
    m_design->setChecked(g.m_nCalc != 0);
    // A stored formula other than 0 or 1 leaves both radios unchecked, and OnOK then writes -1.
    for (int i = 0; i < 2; ++i)
        m_formula[i]->setChecked(g.m_nTrFormula == i);
    // Box and record have opposite sense: checked means m_nUseAlpha 0. Likewise, 上載荷重は考慮しない
    // checked means m_nSurcharge 0.
    m_noAlpha->setChecked(g.m_nUseAlpha == 0);
    m_alpha1->SetDouble(g.m_dAlpha1);
    m_alpha2->SetDouble(g.m_dAlpha2);
    m_fsNormal->SetDouble(g.m_dFsNormal);
    m_fsQuake->SetDouble(g.m_dFsQuake);
    m_noLoads->setChecked(g.m_nSurcharge == 0);
    // The table must exist before ApplyEnabling colours and locks its cells.
    FillLoads();
    ApplyEnabling();

    // The table as wide as its columns; the dialog follows through the layout.
    GridFitMinimumSize(m_grid);
    adjustSize();
}

CCmdGeotextCalcDlg::~CCmdGeotextCalcDlg() = default;

// Column 1 is the use check box, column 2 the load's own 考慮 setting, columns 3 and 4 the normal
// and seismic marks, then one column per calculation pattern. With m_patterns = 5 the table has 9
// columns and kLoads rows.
void CCmdGeotextCalcDlg::FillLoads() {
    CSpreadGrid* g = m_grid;
    const int cols = 4 + m_patterns;
    g->SetMaxCols(cols);
    g->SetMaxRows(kLoads);
    for (int c = 1; c <= cols; ++c) {
        // Both header rows are blanked first; only columns 1 to 3 and the first pattern column get
        // an upper heading below.
        GridSetText(g, c, CSpreadGrid::HEADER, L"");
        GridSetText(g, c, CSpreadGrid::HEADER2, L"");
    }
    GridSetText(g, 1, CSpreadGrid::HEADER, L"使用");
    GridSetText(g, 2, CSpreadGrid::HEADER, L"分布荷重\n設定");
    GridSetText(g, 3, CSpreadGrid::HEADER, L"載荷条件");
    GridSetText(g, 3, CSpreadGrid::HEADER2, L"常時");
    GridSetText(g, 4, CSpreadGrid::HEADER2, L"地震時");
    const int standard = m_case->m_PrmReference.m_nStandard;
    const wchar_t* const* heads = standard == 0 ? kHeads0 : standard == 1 ? kHeads1 : kHeads2;
    if (m_patterns > 0) GridSetText(g, 5, CSpreadGrid::HEADER, L"検討ケース別条件");
    for (int i = 0; i < m_patterns; ++i)
        GridSetText(g, 5 + i, CSpreadGrid::HEADER2, heads[i]);
    for (int c = 1; c <= cols; ++c) {
        g->BlockMode = false;
        g->Col = c;
        g->Row = CSpreadGrid::ALL;
        if (c == 1)
            g->SetTypeCheck();
        else
            g->SetTypeStatic();
        g->SetColWidth(c, c == 2 ? 7 : 5);
    }
    for (int r = 1; r <= kLoads; ++r) {
        const tagLOAD& load = m_case->m_PrmLoad.m_Load[r - 1];
        // Every load starts checked; the record's exclusion list unchecks rows afterwards.
        GridSetCheck(g, 1, r, 1);
        GridSetText(g, 2, r, load.use != 0 ? L"考慮する" : L"考慮せず");
        GridSetText(g, 3, r, load.normal != 0 ? L"●" : L"");
        GridSetText(g, 4, r, load.seismic != 0 ? L"●" : L"");
        for (int i = 0; i < m_patterns; ++i)
            GridSetText(g, 5 + i, r, load.IsPatternLoad(standard, i) ? L"●" : L"");
        // Columns 2 onward are locked for good and painted green or grey after the load's own use
        // flag. Only column 1's lock changes later, in ApplyEnabling.
        for (int c = 2; c <= cols; ++c) {
            g->Col = c;
            g->Row = r;
            g->SetForeColor(load.use != 0 ? kInUse : kNotInUse);
            g->SetLock(true);
        }
    }
    // Indices are zero-based: index 2 unchecks row 3. Values outside 0 to kLoads-1 are ignored.
    for (int index : m_case->m_PrmGeotext.m_ExcludeLoads)
        if (index >= 0 && index < kLoads) GridSetCheck(g, 1, index + 1, 0);
}

// Counts loads whose use flag is set. The count is 0 without a case.
int CCmdGeotextCalcDlg::InUseLoads() const {
    int n = 0;
    if (m_case)
        for (const tagLOAD& load : m_case->m_PrmLoad.m_Load)
            n += load.use != 0 ? 1 : 0;
    return n;
}

bool CCmdGeotextCalcDlg::IsLiquefactionOn() const {
    // Needs a case. True only when the standard has a liquefaction pattern and its quake flag is
    // set.
    const CALCPATTERN* liquid = m_case->m_PrmCalc.GetPatternLiquid(m_case->m_PrmReference.m_nStandard);
    return liquid != nullptr && liquid->m_nQuake != 0;
}

void CCmdGeotextCalcDlg::ApplyEnabling() {
    // Every input and every label follows the design box.
    const bool on = m_design->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_formula[0], m_formula[1], m_noAlpha, m_alpha1, m_alpha2,
                                         m_fsNormal, m_fsQuake, m_grid, m_refAlpha, m_refFs})
        w->setEnabled(on);
    // findChildren reaches every label of the dialog, those inside the group boxes included.
    for (QLabel* l : findChildren<QLabel*>())
        l->setEnabled(on);
    const bool noAlpha = m_noAlpha->isChecked();
    // With the correction factors off, the α edits turn read-only rather than disabled, so the 1.0
    // values stay readable.
    m_alpha1->setReadOnly(noAlpha);
    m_alpha2->setReadOnly(noAlpha);

    // With no load in use there is no surcharge to consider, so the box is forced on and disabled.
    // This runs before the null return because InUseLoads is 0 without a case.
    if (InUseLoads() == 0) m_noLoads->setChecked(true);
    m_noLoads->setEnabled(on && InUseLoads() > 0);
    if (m_case == nullptr) return;
    // The table is live only when the design is on and surcharges are considered. Then column 1 is
    // white and unlocked and the rest yellow; otherwise everything is grey and column 1 is locked.
    const bool active = on && !m_noLoads->isChecked();
    const int cols = 4 + m_patterns;
    m_grid->SetShadowColor(active ? kActiveGrid : kGeotextCalcGrey);
    const bool liquidGrey = !active || !IsLiquefactionOn();
    for (int r = 1; r <= kLoads; ++r) {
        for (int c = 1; c <= cols; ++c) {
            QColor back = active ? kActiveRow : kGeotextCalcGrey;
            if (c == 1 && active) back = Qt::white;
            // Example: m_patterns = 4 gives cols = 8, and with liquefaction off column 8 stays
            // grey even in a live table. Without pattern columns the rule is skipped, so column 4
            // keeps its colour.
            if (c == cols && m_patterns > 0 && liquidGrey) back = kGeotextCalcGrey;
            GridSetBackColor(m_grid, c, r, back);
        }
        m_grid->Col = 1;
        m_grid->Row = r;
        m_grid->SetLock(!active);
    }
}

void CCmdGeotextCalcDlg::OnNoAlpha() {
    // Checking sets both α to 1.0 as the caption says; unchecking keeps the values shown.
    if (m_noAlpha->isChecked()) {
        m_alpha1->SetDouble(1.0);
        m_alpha2->SetDouble(1.0);
    }
    ApplyEnabling();
}

void CCmdGeotextCalcDlg::OnReferenceAlpha() {
    // The reference dialog is told whether the factors are off (1) or used (0). Its values are
    // taken only when it returns 1.
    CRefGeotext1Dlg dlg(this, m_noAlpha->isChecked() ? 1 : 0);
    if (dlg.RunModal() != 1) return;
    m_alpha1->SetDouble(dlg.m_dAlpha1);
    m_alpha2->SetDouble(dlg.m_dAlpha2);
}

void CCmdGeotextCalcDlg::OnReferenceFs() {
    CRefGeotext2Dlg dlg(this);
    // Values are taken only when the reference dialog returns 1.
    if (dlg.RunModal() != 1) return;
    m_fsNormal->SetDouble(dlg.m_dNormal);
    m_fsQuake->SetDouble(dlg.m_dQuake);
}

std::wstring CCmdGeotextCalcDlg::MissingAlphaMessage(double alpha1, double alpha2) {
    // Example: alpha1 = UNDEF_VALUE and alpha2 = 1.0 give names "α1". When neither is undefined,
    // the empty result tells OnOK there is nothing to refuse.
    const bool a1 = alpha1 == UNDEF_VALUE;
    const bool a2 = alpha2 == UNDEF_VALUE;
    if (!a1 && !a2) return {};
    const std::wstring names = a1 && a2 ? L"α1, α2" : a1 ? L"α1" : L"α2";
    return L"土とジオテキスタイルとの補正係数 " + names + L" を入力してください。";
}

bool CCmdGeotextCalcDlg::OnOK() {
    // Without a case, m_changed stays false and RunModal yields 0.
    if (m_case == nullptr) {
        QDialog::reject();
        return false;
    }
    const double alpha1 = m_alpha1->GetDouble();
    const double alpha2 = m_alpha2->GetDouble();
    // α1 and α2 enter c′ = α1·c and are printed: left empty they would reach the calculation
    // and the report undefined.
    if (m_design->isChecked() && !m_noAlpha->isChecked()) {
        // The check runs only with the design on and the factors used; otherwise an empty α is
        // stored as UNDEF_VALUE.
        const std::wstring message = MissingAlphaMessage(alpha1, alpha2);
        if (!message.empty()) {
            GetUiService().MessageBox(this, QString::fromStdWString(message), QStringLiteral("設計条件"),
                                      IUiService::Icon::Warning);
            // The refusal comes before any write, so the dialog stays open with the case
            // untouched.
            return false;
        }
    }
    // From here the case's record is changed in place, and the snapshot is the only way back.
    CPrmGeotext& g = m_case->m_PrmGeotext;
    g.m_nCalc = m_design->isChecked() ? 1 : 0;
    g.m_nTrFormula = m_formula[0]->isChecked() ? 0 : m_formula[1]->isChecked() ? 1 : -1;
    g.m_nUseAlpha = m_noAlpha->isChecked() ? 0 : 1;
    g.m_dAlpha1 = alpha1;
    g.m_dAlpha2 = alpha2;
    g.m_dFsNormal = m_fsNormal->GetDouble();
    g.m_dFsQuake = m_fsQuake->GetDouble();
    g.m_nSurcharge = m_noLoads->isChecked() ? 0 : 1;
    // Rebuilt from the unchecked rows as zero-based indices: unchecking rows 2 and 5 stores {1,
    // 4}. A cell that reads as nothing counts as unchecked.
    g.m_ExcludeLoads.clear();
    for (int r = 1; r <= kLoads; ++r)
        if (GridGetIntDefault(m_grid, 1, r, 0) == 0) g.m_ExcludeLoads.push_back(r - 1);
    // An unchanged record takes the Cancel path, so RunModal returns 0 although OK was pressed.
    // True still tells the caller the input passed the check.
    if (g.IsSame(m_backup.get())) {
        OnCancel();
        return true;
    }
    m_changed = true;
    // The base accept is called directly because the accept override would re-enter OnOK.
    QDialog::accept();
    return true;
}

void CCmdGeotextCalcDlg::OnCancel() {
    // Copies the snapshot back over anything OnOK wrote. The reject override also lands here, so
    // Escape and closing the window restore the record too.
    if (m_case) m_case->m_PrmGeotext.Copy(m_backup.get());
    m_changed = false;
    QDialog::reject();
}

int CCmdGeotextCalcDlg::RunModal() {
    // Returns 1 only when the dialog was accepted and OnOK found the record different from the
    // snapshot.
    return exec() == QDialog::Accepted && m_changed ? 1 : 0;
}
