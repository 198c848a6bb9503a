/*
 * Edits the slip-circle search conditions of the active case's CPrmArc in place, and keeps a full
 * copy for Cancel. A side is picked by radio or picture, then a kind tab. The kind pages and the
 * range and strata grids all read and write the CArcPack of the current side: StoreControls saves
 * before a side change and RefreshControls reloads after it. m_initialising mutes the tab, grid
 * and redraw handlers while controls are filled in code. OK refuses to close while Refusals
 * reports problems, and closing clears the record's display flags and notifies the stage.
 */
#include "stage/conditions/CCmdArcDlg.h"

#include <climits>
#include <cmath>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CStratumProp.h"
#include "core/model/SystemManage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdArcTypeDlg.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/UiService.h"
#include "stage/reference/CRefBentonite3NotLineDlg.h"

namespace {

const QColor kHeader(0xDB, 0xFF, 0xFF);
const QColor kLocked(0xCF, 0xCF, 0xCF);
const QColor kShown(0xFF, 0xFF, 0xB8);
const wchar_t* const kKindNames[5] = {L"中心と半径", L"中心と深度", L"中心と通過点", L"通過点と半径",
                                      L"中心と通過範囲"};

// Red sits in the low byte. For example, 0x0000FF gives pure red and 0xFF0000 gives pure blue. The
// top byte is ignored.
QColor FromBgr(int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A side picture: the embankment with the slope of its side drawn strong while it is current.
QPixmap SidePicture(int side, bool current) {
    // This is a 72x40 trapezoid. Side 1 strokes the right slope and any other side strokes the
    // left one. A current picture gets a tinted body and a red slope; the others are grey.
    QPixmap pixmap(72, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF body({{4, 36}, {28, 8}, {44, 8}, {68, 36}});
    p.setPen(QPen(current ? Qt::black : Qt::gray, 1));
    p.setBrush(current ? QColor(0xF0, 0xE0, 0xB0) : QColor(0xE8, 0xE8, 0xE8));
    p.drawPolygon(body);
    p.setPen(QPen(current ? QColor(0xFF, 0, 0) : Qt::gray, 3));
    if (side == 1)
        p.drawLine(QPointF(44, 8), QPointF(68, 36));
    else
        p.drawLine(QPointF(4, 36), QPointF(28, 8));
    return pixmap;
}

// A picture that acts like its radio button when clicked.
class CSidePicture : public QLabel {
public:
    CSidePicture(QWidget* parent, QRadioButton* radio) : QLabel(parent), m_radio(radio) {}

protected:
    // Only a left press is forwarded, and click() emits clicked, so ChangeSide runs just as for
    // the radio itself. Other buttons are swallowed, not passed on to QLabel.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) m_radio->click();
    }

private:
    QRadioButton* m_radio;
};

QLabel* Label(QWidget* parent, const QString& text, int id) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::number(id));
    return l;
}

}  // namespace

CCmdArcDlg::CCmdArcDlg(const StageContext& context)
    : COwnAnswerDlg(context.parent), m_context(context), m_bentonite(context.bentonite) {
    setObjectName(QStringLiteral("5039"));
    setWindowTitle(QStringLiteral("円弧すべり条件"));
    // An active case is required here because it is dereferenced without a check.
    m_arc = &context.activeCase->m_PrmArc;

    auto* layout = new QVBoxLayout(this);

    // Sides.
    auto* sides = new QHBoxLayout;
    layout->addLayout(sides);
    const wchar_t* sideNames[3] = {L"上流側", L"下流側", L"ベント内的"};
    const int radioIds[3] = {5382, 5383, 5390};
    const int pictureIds[3] = {5384, 5385, 5323};
    // ChangeSide stores i directly as m_side, so radio i stands for side i. The constructor relies
    // on this when it checks radio 0 for the upper side and radio 2 for the internal side.
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = new QRadioButton(QString::fromWCharArray(sideNames[i]), this);
        m_radio[i]->setObjectName(QString::number(radioIds[i]));
        m_sidePicture[i] = new CSidePicture(this, m_radio[i]);
        m_sidePicture[i]->setObjectName(QString::number(pictureIds[i]));
        sides->addWidget(m_radio[i]);
        sides->addWidget(m_sidePicture[i]);
        connect(m_radio[i], &QRadioButton::clicked, this, [this, i] { ChangeSide(i); });
    }
    auto* bentoLabel = Label(this, QStringLiteral("■ ベントナイトシートの上流側覆土"), 5411);
    sides->addWidget(bentoLabel);
    sides->addStretch();
    auto* autoMesh = StageButton(this, QStringLiteral("「中心と深度」を自動設定"), 5421);
    sides->addWidget(autoMesh);
    connect(autoMesh, &QPushButton::clicked, this, [this] { AutoMesh(); });

    // Circle-set kinds.
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("5246"));
    layout->addWidget(m_tab);
    // The tab index equals the kind index. Page k is built for kind k, and both the tab handler
    // and SelectKind use the index directly as m_kind and as an index into m_pages.
    for (int k = 0; k < 5; ++k) {
        CCmdArcTypeDlg* page = nullptr;
        switch (k) {
            case 0:
                page = new CCmdArcType1Dlg(this, m_arc, m_tab);
                break;
            case 1:
                page = new CCmdArcType2Dlg(this, m_arc, m_tab);
                break;
            case 2:
                page = new CCmdArcType3Dlg(this, m_arc, m_tab);
                break;
            case 3:
                page = new CCmdArcType4Dlg(this, m_arc, m_tab);
                break;
            default:
                page = new CCmdArcType5Dlg(this, m_arc, m_tab);
                break;
        }
        m_pages[static_cast<size_t>(k)] = page;
        m_tab->addTab(page, QString::fromWCharArray(kKindNames[k]));
    }

    // Limits of the circles.
    auto* limits = new QGroupBox(QStringLiteral("円弧の制限条件"), this);
    layout->addWidget(limits);
    auto* lg = new QGridLayout(limits);
    lg->addWidget(new QLabel(QStringLiteral("有効範囲"), limits), 0, 0);
    m_range = new CSpreadGrid(limits);
    m_range->setObjectName(QStringLiteral("5223"));
    m_range->SetMaxCols(3);
    m_range->SetMaxRows(2);
    {
        const wchar_t* heads[3] = {L"考慮", L"開始", L"終了"};
        for (int c = 1; c <= 3; ++c) {
            m_range->Col = c;
            m_range->Row = CSpreadGrid::HEADER;
            m_range->SetText(heads[c - 1]);
        }
        const wchar_t* rows[2] = {L"X(m)", L"Y(m)"};
        for (int r = 1; r <= 2; ++r) {
            m_range->Col = CSpreadGrid::HEADER;
            m_range->Row = r;
            m_range->SetText(rows[r - 1]);
        }
        m_range->Col = 1;
        m_range->Row = CSpreadGrid::ALL;
        m_range->SetTypeCheck();
        m_range->Col = 2;
        m_range->Col2 = 3;
        m_range->Row = 1;
        m_range->Row2 = 2;
        m_range->BlockMode = true;
        m_range->SetTypeFloat(4, -99999.9999, 99999.9999);
        m_range->BlockMode = false;
        m_range->SetShadowColor(kHeader);
        m_range->SetLockBackColor(kLocked);
        m_range->SetColWidth(1, 5);
        m_range->SetColWidth(2, 10);
        m_range->SetColWidth(3, 10);
        FitSmallGrid(m_range);
    }
    lg->addWidget(m_range, 1, 0, 3, 1, Qt::AlignTop);
    m_pass = StageButton(limits, QStringLiteral("通過線"), 5248);
    m_passCount = Label(limits, QString(), 5311);
    m_notPass = StageButton(limits, QStringLiteral("不通過線"), 5250);
    m_notPassCount = Label(limits, QString(), 5312);
    auto* bentoLine = StageButton(limits, QStringLiteral("ベントナイト不通過線"), 5253);
    auto* bentoNote = Label(limits, QStringLiteral("※編集不可"), 5423);
    lg->addWidget(m_pass, 1, 1);
    lg->addWidget(m_passCount, 1, 2);
    lg->addWidget(m_notPass, 2, 1);
    lg->addWidget(m_notPassCount, 2, 2);
    lg->addWidget(bentoLine, 3, 1);
    lg->addWidget(bentoNote, 3, 2);
    lg->addWidget(Label(limits, QStringLiteral("不通過層"), 5420), 0, 3);
    m_strata = new CSpreadGrid(limits);
    m_strata->setObjectName(QStringLiteral("5249"));
    lg->addWidget(m_strata, 1, 3, 3, 1);
    lg->setColumnStretch(3, 1);
    BuildStrata();
    // The line sub-stages and the bentonite line list have their own dialogs; without them the
    // buttons stay off.
    m_pass->setEnabled(m_context.stage &&
                       m_context.stage->HasCommand(StageId::CMD_SUB_CALC_ARC_PASSLINE_OPEN));
    m_notPass->setEnabled(m_context.stage &&
                          m_context.stage->HasCommand(StageId::CMD_SUB_CALC_ARC_PASSLINE_NOT_OPEN));
    connect(bentoLine, &QPushButton::clicked, this, [this] { OpenBentoniteLine(); });
    connect(m_pass, &QPushButton::clicked, this, [this] { OpenLines(false); });
    connect(m_notPass, &QPushButton::clicked, this, [this] { OpenLines(true); });

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    m_mouse = new QCheckBox(QStringLiteral("マウス入力"), this);
    m_mouse->setObjectName(QStringLiteral("5222"));
    bottom->addWidget(m_mouse);
    bottom->addStretch();
    const OkCancelButtons answer = AddNonDefaultOkCancel(this, bottom);
    m_ok = answer.ok;
    answer.cancel->setProperty("controlId", 2);
    connect(m_mouse, &QCheckBox::clicked, this, [](bool on) { SystemManage::SetMouseInput(on ? 1 : 0); });

    // The handler ignores the change during initialisation and when the index already equals
    // m_kind, which SelectKind sets before it switches tabs. A user switch writes the kind into
    // the current side's record at once, without waiting for StoreControls.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_initialising || index < 0 || index == m_kind) return;
        m_kind = index;
        m_arc->GetAreaSet(m_side)->m_nChoiceKind = index;
        m_pages[static_cast<size_t>(index)]->setFocus();
        Redraw();
    });
    // Only the check column matters here. Toggling it locks or unlocks that row's start and end
    // cells, then saves all controls.
    connect(m_range, &CSpreadGrid::ButtonClicked, this, [this](int col, int, int) {
        if (m_initialising || col != 1) return;
        SetRangeLocks();
        StoreControls();
    });
    connect(m_range, &CSpreadGrid::Change, this, [this](int, int) { StoreControls(); });
    connect(m_range, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key != Qt::Key_Delete || m_range->IsEditMode()) return;
        // Taken here, so that the grid's own Delete leaves the check boxes alone.
        *key = 0;
        // The start column is raised to 2 so the clear never reaches the checks in column 1. Only
        // unlocked cells are cleared, so the values of a row whose check is off are kept.
        int col = 0, row = 0, col2 = 0, row2 = 0;
        GridGetSelectBlock(m_range, col, row, col2, row2, false);
        GridClearUnlocked(m_range, col < 2 ? 2 : col, row, col2, row2);
        StoreControls();
    });
    connect(m_strata, &CSpreadGrid::ButtonClicked, this, [this](int, int, int) { StoreControls(); });

    // Opening: the copy Cancel restores, the display flags, the mode's layout.
    m_backup.Copy(m_arc);
    m_arc->m_bStageOpen = true;
    // Bentonite mode fixes the side to the internal one and hides every side control, so the side
    // can never change. Otherwise the internal side and the bentonite-only controls are hidden,
    // and editing starts on the upper side.
    if (m_bentonite) {
        m_arc->m_bBentoniteMode = true;
        m_arc->m_bShowInternalArc = true;
        m_side = CPrmArc::SIDE_INTERNAL;
        m_radio[2]->setChecked(true);
        for (QWidget* w : {static_cast<QWidget*>(m_radio[0]), static_cast<QWidget*>(m_radio[1]),
                           static_cast<QWidget*>(m_sidePicture[0]), static_cast<QWidget*>(m_sidePicture[1]),
                           static_cast<QWidget*>(m_radio[2]), static_cast<QWidget*>(m_sidePicture[2])})
            w->hide();
        bentoLabel->setText(QStringLiteral("■ ベントナイトシートの上流側覆土における照査"));
    } else {
        m_side = CPrmArc::SIDE_UPPER;
        m_radio[0]->setChecked(true);
        for (QWidget* w : {static_cast<QWidget*>(m_radio[2]), static_cast<QWidget*>(m_sidePicture[2]),
                           static_cast<QWidget*>(bentoLabel), static_cast<QWidget*>(bentoNote),
                           static_cast<QWidget*>(autoMesh), static_cast<QWidget*>(bentoLine)})
            w->hide();
    }
    // This runs while m_initialising is still true, so the tab change it causes neither writes the
    // kind back nor redraws.
    SelectKind(m_arc->GetAreaSet(m_side)->m_nChoiceKind);
    UpdateSidePictures();
    // Mouse input starts on whatever the system setting was before. Close turns it off.
    m_mouse->setChecked(true);
    SystemManage::SetMouseInput(1);
    RefreshControls();
    // The flag is cleared only after every control is filled, so the Redraw below is the first one
    // to reach the stage.
    m_initialising = false;
    Redraw();
}

CCmdArcDlg::~CCmdArcDlg() = default;

void CCmdArcDlg::ShowStage() {
    show();
    raise();
}

// Rows follow the case's current stratum list. m_strataKeys keeps each row's id in the same order,
// so row i+1 maps to key i when checks are read back. Only column 1 is editable; name, colour and
// id are static and locked.
void CCmdArcDlg::BuildStrata() {
    m_strata->SetMaxCols(4);
    const wchar_t* heads[4] = {L"指定", L"名称", L"色", L"固有記号"};
    for (int c = 1; c <= 4; ++c) {
        m_strata->Col = c;
        m_strata->Row = CSpreadGrid::HEADER;
        m_strata->SetText(heads[c - 1]);
    }
    std::vector<CStratumProp*> strata;
    m_context.activeCase->GetCurrentStraPropList(&strata);
    m_strata->SetMaxRows(static_cast<int>(strata.size()));
    m_strata->Col = 1;
    m_strata->Row = CSpreadGrid::ALL;
    m_strata->SetTypeCheck();
    for (int c = 2; c <= 4; ++c) {
        m_strata->Col = c;
        m_strata->SetTypeStatic();
        m_strata->SetLock(true);
    }
    m_strata->SetShadowColor(kHeader);
    const double widths[4] = {4, 14, 4, 14};
    for (int c = 1; c <= 4; ++c)
        m_strata->SetColWidth(c, widths[c - 1]);
    m_strata->setMinimumWidth(m_strata->verticalHeader()->sizeHint().width() +
                              38 * m_strata->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 24);
    m_strata->setMaximumHeight(160);
    m_strataKeys.clear();
    // The detailed terrain model asks for names in mode 2, and any other model uses mode 1.
    const int mode =
        m_context.activeCase->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL ? 2 : 1;
    for (size_t i = 0; i < strata.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m_strataKeys.push_back(strata[i]->m_id);
        GridSetText(m_strata, 4, row, strata[i]->m_id);
        GridSetBackColor(m_strata, 3, row, FromBgr(strata[i]->m_color));
        GridSetText(m_strata, 2, row, strata[i]->GetUniqueStratumName(mode));
        GridSetBackColor(m_strata, 2, row, kShown);
    }
}

// Pushes the current side's record into every page and both grids. Events are off while values are
// set, so the Change and ButtonClicked handlers cannot call StoreControls on half-loaded grids.
// Locks are reapplied afterwards from the loaded checks.
void CCmdArcDlg::RefreshControls() {
    for (CCmdArcTypeDlg* page : m_pages) {
        page->SetSide(m_side);
        page->RefreshControls();
    }
    const CArcPack* area = m_arc->GetAreaSet(m_side);
    m_range->SetEventsEnabled(false);
    GridSetCheck(m_range, 1, 1, area->m_nRangeX);
    GridSetDouble(m_range, 2, 1, 4, L"", area->m_dLowerX);
    GridSetDouble(m_range, 3, 1, 4, L"", area->m_dUpperX);
    GridSetCheck(m_range, 1, 2, area->m_nRangeY);
    GridSetDouble(m_range, 2, 2, 4, L"", area->m_dLowerY);
    GridSetDouble(m_range, 3, 2, 4, L"", area->m_dUpperY);
    m_range->SetEventsEnabled(true);
    SetRangeLocks();
    m_strata->SetEventsEnabled(false);
    for (size_t i = 0; i < m_strataKeys.size(); ++i)
        GridSetCheck(m_strata, 1, static_cast<int>(i) + 1,
                     area->IsExistNotpassPolygon(m_strataKeys[i]) ? 1 : 0);
    m_strata->SetEventsEnabled(true);
    UpdateLineCounts();
}

void CCmdArcDlg::SetRangeLocks() {
    for (int row = 1; row <= 2; ++row) {
        // An empty or zero check counts as off, which locks that row's start and end cells.
        const bool off = GridGetIntDefault(m_range, 1, row, 0) == 0;
        for (int col = 2; col <= 3; ++col) {
            m_range->Col = col;
            m_range->Row = row;
            m_range->SetLock(off);
        }
    }
}

// Overwrites the whole record of m_side from the controls: the pages first, then the range, the
// no-pass strata and the kind, then a redraw. It must run before m_side changes, or the edits land
// on the new side.
void CCmdArcDlg::StoreControls() {
    for (CCmdArcTypeDlg* page : m_pages) {
        page->SetSide(m_side);
        page->StoreControls();
    }
    CArcPack* area = m_arc->GetAreaSet(m_side);
    area->m_nRangeX = GridGetIntDefault(m_range, 1, 1, 0);
    area->m_nRangeY = GridGetIntDefault(m_range, 1, 2, 0);
    // An empty cell is stored as the undefined value, not as zero.
    area->m_dLowerX = GridGetDoubleOrUndefined(m_range, 2, 1);
    area->m_dUpperX = GridGetDoubleOrUndefined(m_range, 3, 1);
    area->m_dLowerY = GridGetDoubleOrUndefined(m_range, 2, 2);
    area->m_dUpperY = GridGetDoubleOrUndefined(m_range, 3, 2);
    // Reversed bounds are swapped, so a start of 12.5 and an end of 3.0 are saved as 3.0 to 12.5.
    // The 1e-13 margin leaves equal values alone, and a missing bound never causes a swap.
    if (IsValidValue(area->m_dLowerX) && IsValidValue(area->m_dUpperX) &&
        area->m_dLowerX - area->m_dUpperX > 1e-13)
        std::swap(area->m_dLowerX, area->m_dUpperX);
    if (IsValidValue(area->m_dLowerY) && IsValidValue(area->m_dUpperY) &&
        area->m_dLowerY - area->m_dUpperY > 1e-13)
        std::swap(area->m_dLowerY, area->m_dUpperY);
    // The no-pass list is rebuilt from scratch, from the checked rows in row order.
    area->ResetNotpassPolygon();
    for (size_t i = 0; i < m_strataKeys.size(); ++i) {
        if (GridGetIntDefault(m_strata, 1, static_cast<int>(i) + 1, 0) != 0)
            area->m_NotPassPolygons.push_back(m_strataKeys[i]);
    }
    area->m_nChoiceKind = m_kind;
    Redraw();
}

void CCmdArcDlg::UpdateLineCounts() {
    const CArcPack* area = m_arc->GetAreaSet(m_side);
    // Zero shows the fixed none text instead of a count.
    auto text = [](int n) { return n == 0 ? QStringLiteral(" なし") : QStringLiteral(" %1本").arg(n); };
    m_passCount->setText(text(area->m_PassLines.GetSize()));
    m_notPassCount->setText(text(area->m_NotPassLines.GetSize()));
}

void CCmdArcDlg::SelectKind(int kind) {
    // The kind indexes the pages: one outside them shows the first.
    m_kind = kind >= 0 && kind < CArcSet::KIND_COUNT ? kind : 0;
    // The flag is saved and restored, so a call during construction leaves it set, while a later
    // call still mutes the tab handler for this switch made in code.
    const bool init = m_initialising;
    m_initialising = true;
    m_tab->setCurrentIndex(m_kind);
    m_initialising = init;
}

void CCmdArcDlg::ChangeSide(int side) {
    // Picking the side that is already current only re-asserts its check and changes nothing else.
    if (side == m_side) {
        m_radio[side]->setChecked(true);
        return;
    }
    // The old side is stored before m_side changes, and the controls and tab are then reloaded
    // from the new side.
    StoreControls();
    m_side = side;
    RefreshControls();
    SelectKind(m_arc->GetAreaSet(m_side)->m_nChoiceKind);
    // The radios are set here because a ChangeSide call made in code does not click them.
    for (int i = 0; i < 3; ++i)
        m_radio[i]->setChecked(i == side);
    UpdateSidePictures();
}

void CCmdArcDlg::UpdateSidePictures() {
    m_sidePicture[0]->setPixmap(SidePicture(0, m_radio[0]->isChecked()));
    m_sidePicture[1]->setPixmap(SidePicture(1, m_radio[1]->isChecked()));
    // The internal side's picture uses side 0's left slope.
    m_sidePicture[2]->setPixmap(SidePicture(0, m_radio[2]->isChecked()));
}

void CCmdArcDlg::AutoMesh() {
    if (GetUiService().MessageBox(this,
                                  QStringLiteral("「中心と深度」で円弧メッシュを自動設定します。\n既存の設定"
                                                 "を上書きしますが、よろしいですか？"),
                                  QStringLiteral("クオル"), IUiService::Icon::Question,
                                  IUiService::OkCancel) != IUiService::AnswerOk)
        return;
    // After OK on the question, kind 1 becomes current, and its set for this side is overwritten.
    SelectKind(1);
    m_arc->GetAreaSet(m_side)->m_nChoiceKind = 1;
    CArcSet* set = m_arc->GetRange(m_side, 1);
    const CDPoly& keys = m_context.activeCase->m_PrmSection.m_KeyPoints;
    // The extents come from the first two section key points. With fewer than two, only the
    // pitches and radii below are set, and the old extents remain.
    if (keys.GetSize() >= 2) {
        const CDPoint a = keys.GetPoint(0);
        const CDPoint b = keys.GetPoint(1);
        // Whole metres; a value outside the integer range counts as missing.
        auto whole = [](double v) {
            const double r = std::floor(v + 0.5);
            return (IsValidValue(v) && r >= INT_MIN && r <= INT_MAX) ? r : UNDEF_VALUE;
        };
        // For example, key points (12.4, 20.0) and (30.6, 8.0) give X from 12 to 31. Y starts at
        // the higher 20.0 and ends at 20.0 + |31 − 12| = 39.0. End Y is written only when the
        // start Y and both X values are valid.
        set->m_dStartX = whole(std::min(a.x, b.x));
        set->m_dEndX = whole(std::max(a.x, b.x));
        set->m_dStartY = a.y > b.y ? a.y : b.y;
        if (IsValidValue(set->m_dStartY) && IsValidValue(set->m_dStartX) && IsValidValue(set->m_dEndX))
            set->m_dEndY = set->m_dStartY + std::fabs(set->m_dEndX - set->m_dStartX);
    }
    set->m_dPitchX = 0.5;
    set->m_dPitchY = 0.5;
    set->m_dStartR = 0.5;
    set->m_dEndR = 3.0;
    set->m_dPitchR = 0.1;
    // Only page 1 is reloaded, because only its set was rewritten; the tab switch above was muted
    // by SelectKind.
    m_pages[1]->SetSide(m_side);
    m_pages[1]->RefreshControls();
    Redraw();
}

void CCmdArcDlg::SetCmdPos(double x, double y, unsigned, unsigned) {
    // The pick edits the set of the current kind on m_side, so that kind is also recorded as the
    // side's choice.
    CCmdArcTypeDlg* page = m_pages[static_cast<size_t>(m_kind)];
    page->SetSide(m_side);
    page->SetCmdPos(x, y);
    m_arc->GetAreaSet(m_side)->m_nChoiceKind = m_kind;
    Redraw();
}

std::vector<std::wstring> CCmdArcDlg::Refusals() const {
    std::vector<std::wstring> messages;
    std::vector<int> sides;
    if (m_bentonite) {
        sides = {CPrmArc::SIDE_INTERNAL};
    } else {
        // Only a side that will be calculated: the calculation looks at no other.
        const CPrmCalc& calc = m_context.activeCase->m_PrmCalc;
        const int standard = m_context.activeCase->m_PrmReference.m_nStandard;
        if (calc.IsCalcUpper(standard)) sides.push_back(CPrmArc::SIDE_UPPER);
        if (calc.IsCalcLower(standard)) sides.push_back(CPrmArc::SIDE_LOWER);
    }
    for (int side : sides) {
        // Each checked side can add one zero-pitch message, then whatever IsValidOrder appends for
        // that side.
        const CArcSet* set = m_arc->GetCurrentKindRange(side);
        if (set != nullptr && set->IsPitchZero())
            messages.push_back(L"「円弧すべり条件」のピッチが 0.0 です。(" + CPrmArc::GetSideName(side) +
                               L")");
        m_arc->IsValidOrder(side, &messages);
    }
    return messages;
}

void CCmdArcDlg::OnOK() {
    if (m_closed) return;
    StoreControls();
    // An unchanged record closes as a Cancel, so the stage receives accepted 0.
    if (m_arc->IsSame(&m_backup)) {
        OnCancel();
        return;
    }
    // What the search could not step through is refused here, with the calculation's own words.
    const std::vector<std::wstring> refused = Refusals();
    // The messages are joined with newlines into one warning, and the stage stays open.
    if (!refused.empty()) {
        std::wstring text;
        for (const std::wstring& m : refused)
            text += (text.empty() ? L"" : L"\n") + m;
        GetUiService().MessageBox(this, QString::fromStdWString(text), QStringLiteral("クオル"),
                                  IUiService::Icon::Warning);
        return;
    }
    Close(1);
}

void CCmdArcDlg::OnCancel() {
    if (m_closed) return;
    // This restores every side and kind from the copy made in the constructor. Close then clears
    // the display flags whatever the copy held.
    m_arc->Copy(&m_backup);
    Close(0);
}

void CCmdArcDlg::Close(int accepted) {
    // m_closed makes a second OK or Cancel do nothing. Mouse input and the record's stage and
    // bentonite flags are reset before the stage is told, with the accepted flag passed as the
    // first parameter.
    m_closed = true;
    SystemManage::SetMouseInput(0);
    m_arc->m_bStageOpen = false;
    m_arc->m_bBentoniteMode = false;
    m_arc->m_bShowInternalArc = false;
    if (m_context.stage)
        m_context.stage->SendMessage(StageId::CMD_CALC_ARC_CLOSE, static_cast<uintptr_t>(accepted), 0);
}

void CCmdArcDlg::Redraw() const {
    // Muted until construction ends, so filling the controls sends no redraw messages.
    if (m_initialising) return;
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

double CCmdArcDlg::RoundPick(double v, int code) const {
    // Without a core object, the value is returned unrounded.
    if (m_context.core == nullptr) return v;
    return m_context.core->Round2(v, code);
}

bool CCmdArcDlg::HasPolygonStage() const {
    return m_context.stage && m_context.stage->HasCommand(StageId::CMD_SUB_CALC_ARC_AREA_POLYGON_OPEN);
}

void CCmdArcDlg::OpenPolygon(int side, int kind) {
    // The polygon stage finds its target from this stage's current side and that side's choice
    // kind, so the kind is written before the open message.
    m_arc->GetAreaSet(side)->m_nChoiceKind = kind;
    if (m_context.stage) {
        m_context.stage->SendMessage(StageId::CMD_SUB_CALC_ARC_AREA_POLYGON_OPEN, 0, 0);
        Redraw();
    }
}

void CCmdArcDlg::OpenLines(bool notPass) {
    // Edits are stored first. The mouse-input setting is saved for GetSavedMouseInput and then
    // forced on, and this stage hides while the line stage runs.
    StoreControls();
    m_savedMouse = SystemManage::GetMouseInput();
    SystemManage::SetMouseInput(1);
    if (m_context.stage)
        m_context.stage->SendMessage(
            notPass ? StageId::CMD_SUB_CALC_ARC_PASSLINE_NOT_OPEN : StageId::CMD_SUB_CALC_ARC_PASSLINE_OPEN,
            0, 0);
    hide();
}

void CCmdArcDlg::OpenBentoniteLine() {
    // The list dialog runs modally with this stage as its parent, and the view is redrawn whatever
    // the dialog's result.
    StageContext context = m_context;
    context.parent = this;
    CRefBentonite3NotLineDlg dlg(context);
    dlg.exec();
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW);
}

void CCmdArcDlg::keyPressEvent(QKeyEvent* event) {
    // Neither Enter nor Esc is a dialog key here.
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter on OK moves focus on instead of pressing OK. Enter anywhere else is swallowed.
        if (focusWidget() == m_ok) focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
