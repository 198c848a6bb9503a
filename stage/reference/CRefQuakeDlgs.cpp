/*
 * Builds the design seismic coefficient reference dialog for one of three standards, chosen by the
 * constructor's index. Standards 0 and 2 share a reservoir table with zone and body-kind radios;
 * standard 1 has a basin table with zone, foundation and structure radios. Radios and table stay
 * in step both ways: a radio click moves the active cell through PlaceActiveCell, and a table
 * click sets the radios. Settings are edited in a private copy of the active case's reference
 * parameters. "代入" looks up the coefficient, copies the result into the case only when it differs,
 * and asks the stage to redraw.
 */
#include "stage/reference/CRefQuakeDlgs.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/model/CPrmReference.h"
#include "core/model/CRefQuake.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/reference/RefQuakeTables.h"

namespace {

// Template ids by standard index; the constructor indexes this directly, so standard must be 0, 1
// or 2.
const char* const kTemplates[3] = {"4005", "4006", "4035"};

// Radios that share a parent widget are exclusive by Qt's default, so each group box holds one
// choice.
QRadioButton* Radio(QWidget* parent, const QString& text, const char* id, QBoxLayout* layout) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QString::fromLatin1(id));
    layout->addWidget(radio);
    return radio;
}

// Moves the grid's Col and Row cursor before SetText, as SetText writes at the cursor.
void QuakeSetHeader(CSpreadGrid* grid, int col, const std::wstring& text) {
    grid->Row = CSpreadGrid::HEADER;
    grid->Col = col;
    grid->SetText(text);
}

void QuakeSetRowHeader(CSpreadGrid* grid, int row, const std::wstring& text) {
    grid->Col = CSpreadGrid::HEADER;
    grid->Row = row;
    grid->SetText(text);
}

}  // namespace

// m_work and m_quake are owned here. m_case may be null; m_work then keeps its defaults and "代入"
// never writes back.
CRefQuakeDlg::CRefQuakeDlg(const StageContext& context, int standard)
    : CRefDialog(context.parent, kTemplates[standard], QStringLiteral("参考表： 設計震度"), Keys::Table),
      m_standard(standard),
      m_case(context.activeCase),
      m_stage(context.stage),
      m_work(std::make_unique<CPrmReference>()),
      m_quake(std::make_unique<CRefQuake>()) {
    if (m_case != nullptr) m_work->Copy(&m_case->m_PrmReference);
    // m_quake is set to its defaults before any lookup reads it.
    m_quake->Default();

    auto* top = new QHBoxLayout;
    auto* radios = new QVBoxLayout;
    auto* zoneGroup = new QGroupBox(QStringLiteral("地域区分"), this);
    auto* zoneLayout = new QVBoxLayout(zoneGroup);
    m_zone[0] = Radio(zoneGroup, QStringLiteral("強震帯地域"), "4229", zoneLayout);
    m_zone[1] = Radio(zoneGroup, QStringLiteral("中震帯地域"), "4230", zoneLayout);
    m_zone[2] = Radio(zoneGroup, QStringLiteral("弱震帯地域"), "4231", zoneLayout);
    radios->addWidget(zoneGroup);
    // Only the radios of this standard are created; the others stay null, which the connect loop
    // below relies on.
    if (standard == 1) {
        auto* groundGroup = new QGroupBox(QStringLiteral("基礎地盤"), this);
        auto* groundLayout = new QVBoxLayout(groundGroup);
        m_foundation[0] = Radio(groundGroup, QStringLiteral("通常の岩盤基礎"), "4167", groundLayout);
        m_foundation[1] = Radio(groundGroup, QStringLiteral("土質基礎"), "4168", groundLayout);
        auto* structureGroup = new QGroupBox(QStringLiteral("堤体構造"), this);
        auto* structureLayout = new QVBoxLayout(structureGroup);
        m_structure[0] = Radio(structureGroup, QStringLiteral("ゾーン型"), "4169", structureLayout);
        m_structure[1] = Radio(structureGroup, QStringLiteral("均一型"), "4170", structureLayout);
        radios->addWidget(groundGroup);
        radios->addWidget(structureGroup);
    } else {
        auto* kindGroup = new QGroupBox(QStringLiteral("堤体"), this);
        auto* kindLayout = new QVBoxLayout(kindGroup);
        m_kind[0] =
            Radio(kindGroup, QStringLiteral("堤体がおおむね均一の材料によるもの"), "4175", kindLayout);
        m_kind[1] = Radio(kindGroup, QStringLiteral("その他のもの"), "4176", kindLayout);
        radios->addWidget(kindGroup);
    }
    radios->addStretch();

    m_table = new CSpreadGrid(this);
    m_table->setObjectName(QStringLiteral("4109"));
    // Points the Table key rule at this grid, so Enter moves the focus while the table has it.
    m_keyTable = m_table;
    auto* tableSide = new QVBoxLayout;
    tableSide->addWidget(m_table);
    top->addLayout(tableSide, 1);
    top->addLayout(radios);
    Body()->addLayout(top);
    // The table is filled once the layout holds it; the notes below go into the same column under
    // it.
    if (standard == 1)
        BuildBasin();
    else
        BuildReservoir(standard == 2);
    if (standard == 0) {
        auto* note = new QLabel(
            QStringLiteral("※ 「その他のもの」とは、岩塊や遮水壁などによりゾーン区分された堤体をいう。"),
            this);
        note->setWordWrap(true);
        tableSide->addWidget(note);
    }
    if (standard == 1) {
        auto* note =
            new QLabel(QStringLiteral("※ 上表の値は目安である。地域の地震の履歴、地質および堤体の動的な挙動を"
                                      "考慮し、これらの値以上の値を採用する。"),
                       this);
        note->setWordWrap(true);
        tableSide->addWidget(note);
    }
    tableSide->addStretch();
    // The region list enters the body before AddSource and AddButtons, which append at its end.
    if (standard != 1) BuildRegions();

    switch (standard) {
        case 0:
            AddSource(QStringLiteral("土地改良事業設計指針 「ため池整備」　(社)農業農村工学会　平成27年5月"));
            break;
        case 1:
            AddSource(
                QStringLiteral("防災調節池等技術基準(案) 解説と設計実例　(社)日本河川協会　平成19年9月"));
            break;
        default:
            AddSource(
                QStringLiteral("土地改良事業計画設計基準 設計「ダム」 技術書「フィルダム編」　平成15年4月"));
            break;
    }
    AddButtons(true);

    // Null entries are the other standard's radios. clicked fires only on user clicks, not on
    // setChecked, so OnTableClick setting the radios does not call PlaceActiveCell back.
    for (QRadioButton* r : {m_zone[0], m_zone[1], m_zone[2], m_kind[0], m_kind[1], m_foundation[0],
                            m_foundation[1], m_structure[0], m_structure[1]})
        if (r != nullptr) connect(r, &QRadioButton::clicked, this, [this] { PlaceActiveCell(); });
    connect(m_table, &CSpreadGrid::Click, this, [this](int col, int row) { OnTableClick(col, row); });

    // Order matters: the radios are set from the copied settings first, then the active cell from
    // the radios, then the stage is redrawn.
    LoadRadios();
    PlaceActiveCell();
    Redraw();
}

CRefQuakeDlg::~CRefQuakeDlg() = default;

void CRefQuakeDlg::BuildReservoir(bool filldam) {
    using namespace RefQuakeTables;
    CSpreadGrid* g = m_table;
    g->SetMaxCols(RESERVOIR_COLS);
    g->SetMaxRows(RESERVOIR_ROWS);
    const wchar_t* zones[3] = {L"強震帯地域", L"中震帯地域", L"弱震帯地域"};
    for (int c = 1; c <= RESERVOIR_COLS; ++c)
        QuakeSetHeader(g, c, zones[c - 1]);
    QuakeSetRowHeader(g, 1, L"堤体がおおむね均一の\n材料によるもの");
    QuakeSetRowHeader(g, 2, L"その他のもの");
    for (int r = 1; r <= RESERVOIR_ROWS; ++r)
        for (int c = 1; c <= RESERVOIR_COLS; ++c)
            GridSetText(g, c, r, ReservoirCell(c, r));
    SetupGrid(g);
    g->Col = CSpreadGrid::ALL;
    g->Row = CSpreadGrid::ALL;
    SetGridCorner(g, filldam ? QStringLiteral("フィル\nダム") : QStringLiteral("ため池"));
    // item(r, c) counts from 0 for the data cells that GridSetText addressed from 1.
    for (int c = 0; c < RESERVOIR_COLS; ++c)
        for (int r = 0; r < RESERVOIR_ROWS; ++r)
            if (QTableWidgetItem* it = g->item(r, c)) it->setTextAlignment(Qt::AlignCenter);
    FitGrid(g);
    // Value columns get at least 90 pixels; the second FitGrid sizes the grid to the widened
    // columns.
    for (int c = 0; c < RESERVOIR_COLS; ++c)
        g->setColumnWidth(c, std::max(g->columnWidth(c), 90));
    FitGrid(g);
}

void CRefQuakeDlg::BuildBasin() {
    using namespace RefQuakeTables;
    CSpreadGrid* g = m_table;
    g->SetMaxCols(BASIN_COLS);
    g->SetMaxRows(BASIN_ROWS);
    // Every header is cleared first, then titles go over columns 2 and 5 only.
    for (int c = 1; c <= BASIN_COLS; ++c)
        QuakeSetHeader(g, c, L"");
    QuakeSetHeader(g, 2, L"ゾーン型\nフィルダム");
    QuakeSetHeader(g, 5, L"均一型\nフィルダム");
    for (int r = 1; r <= BASIN_ROWS; ++r) {
        QuakeSetRowHeader(g, r, BasinRowHeader(r));
        for (int c = 1; c <= BASIN_COLS; ++c)
            GridSetText(g, c, r, BasinCell(c, r));
    }
    SetupGrid(g);
    for (int c = 0; c < BASIN_COLS; ++c)
        for (int r = 0; r < BASIN_ROWS; ++r)
            if (QTableWidgetItem* it = g->item(r, c)) it->setTextAlignment(Qt::AlignCenter);
    g->setShowGrid(true);
    FitGrid(g);
    GridFitColumnWidth(g, false);
}

// Lines must come grouped by zone: each run of equal zones gets its group name once in column 1,
// spanned over the run. For zones A, A, B, A's name sits in row 1 spanned over rows 1 and 2
// (setSpan counts from 0), and B's sits in row 3 with no span.
void CRefQuakeDlg::BuildRegions() {
    using namespace RefQuakeTables;
    auto* g = new CSpreadGrid(this);
    g->setObjectName(QStringLiteral("4110"));
    const auto& lines = RegionLines();
    g->SetMaxCols(2);
    g->SetMaxRows(static_cast<int>(lines.size()));
    QuakeSetHeader(g, 1, L"地域区分");
    QuakeSetHeader(g, 2, L"一覧");
    int first = 1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const int row = i + 1;
        GridSetText(g, 2, row, lines[static_cast<size_t>(i)].text);
        // A line ends its run when it is the last line or the next line's zone differs.
        const bool last = i + 1 == static_cast<int>(lines.size()) ||
                          lines[static_cast<size_t>(i) + 1].zone != lines[static_cast<size_t>(i)].zone;
        if (row == first) GridSetText(g, 1, row, RegionGroup(lines[static_cast<size_t>(i)].zone));
        if (last) {
            if (row > first) g->setSpan(first - 1, 0, row - first + 1, 1);
            first = row + 1;
        }
    }
    SetupGrid(g);
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    g->resizeColumnsToContents();
    // Each row is one text line high with word wrap off, and the list cannot take the focus.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    // The minimum width fits both columns, the frame on each side and 20 more pixels.
    g->setMinimumWidth(g->columnWidth(0) + g->columnWidth(1) + 2 * g->frameWidth() + 20);
    g->setMinimumHeight(220);
    g->horizontalHeader()->setStretchLastSection(true);
    g->setFocusPolicy(Qt::NoFocus);
    // The dated note is shown for standard 0 only, above the list.
    if (m_standard == 0) {
        auto* date = new QLabel(QStringLiteral("(平成14年11月現在)"), this);
        date->setAlignment(Qt::AlignRight);
        Body()->addWidget(date);
    }
    Body()->addWidget(g, 1);
}

void CRefQuakeDlg::LoadRadios() {
    // A zone outside 0 to 2 leaves no zone checked; PlaceActiveCell then uses zone 0, and OnAssign
    // stores -1.
    const int zone = m_work->m_nQuakeZone;
    if (zone >= 0 && zone < 3) m_zone[zone]->setChecked(true);
    if (m_standard == 1) {
        // m_nFoundation 1 selects the soil foundation; any other value selects rock.
        m_foundation[m_work->m_nFoundation == 1 ? 1 : 0]->setChecked(true);
        // kind 1 is the zoned fill dam, 0 the uniform one.
        m_structure[m_work->m_nBodyKind == 0 ? 1 : 0]->setChecked(true);
    } else {
        // m_nBodyKind 1 selects "その他のもの"; any other value selects the uniform body.
        m_kind[m_work->m_nBodyKind == 1 ? 1 : 0]->setChecked(true);
    }
}

void CRefQuakeDlg::PlaceActiveCell() {
    using namespace RefQuakeTables;
    // With no zone checked, zone 0 is used.
    int zone = 0;
    for (int z = 0; z < 3; ++z)
        if (m_zone[z]->isChecked()) zone = z;
    Cell cell;
    // The basin cell also depends on the stored coefficient m_dKh, as copied from the case.
    if (m_standard == 1)
        cell =
            BasinActiveCell(zone, m_foundation[1]->isChecked(), m_structure[0]->isChecked(), m_work->m_dKh);
    else
        cell = ReservoirActiveCell(zone, m_kind[1]->isChecked() ? 1 : 0);
    m_table->SetActiveCell(cell.col, cell.row);
}

void CRefQuakeDlg::OnTableClick(int col, int row) {
    using namespace RefQuakeTables;
    // Clicks on a header (column or row 0) change nothing.
    if (col < 1 || row < 1) return;
    if (m_standard == 1) {
        int zone = 0;
        bool soil = false;
        bool zoneType = false;
        // A cell that maps to no radios leaves everything unchanged.
        if (!BasinRadios({col, row}, zone, soil, zoneType)) return;
        m_zone[zone]->setChecked(true);
        m_foundation[soil ? 1 : 0]->setChecked(true);
        m_structure[zoneType ? 0 : 1]->setChecked(true);
        // Only the basin branch moves the active cell, to the normalised cell.
        const Cell cell = BasinNormalise({col, row});
        m_table->SetActiveCell(cell.col, cell.row);
    } else {
        int zone = 0;
        int kind = 0;
        if (!ReservoirRadios({col, row}, zone, kind)) return;
        m_zone[zone]->setChecked(true);
        m_kind[kind]->setChecked(true);
    }
}

void CRefQuakeDlg::OnAssign() {
    // zone stays -1 when no zone radio is checked.
    int zone = -1;
    for (int z = 0; z < 3; ++z)
        if (m_zone[z]->isChecked()) zone = z;
    m_work->m_nQuakeZone = zone;
    if (m_standard == 1) {
        // kind 0 is uniform and 1 zoned, as in LoadRadios. Active column 3 or 6 sets
        // m_nTableColumn to 1 and any other column sets 0; GetBasin takes it with zone, kind and
        // foundation.
        const int kind = m_structure[1]->isChecked() ? 0 : 1;
        const int soil = m_foundation[1]->isChecked() ? 1 : 0;
        const int col = m_table->GetActiveCol();
        const int upper = col == 3 || col == 6 ? 1 : 0;
        m_work->m_nBodyKind = kind;
        m_work->m_nFoundation = soil;
        m_work->m_nTableColumn = upper;
        m_work->m_dKh = m_quake->GetBasin(zone, kind, soil, upper);
    } else {
        const int kind = m_kind[1]->isChecked() ? 1 : 0;
        m_work->m_nBodyKind = kind;
        // Standard 0 reads GetQuor, standard 2 GetFilldam.
        m_work->m_dKh = m_standard == 0 ? m_quake->GetQuor(zone, kind) : m_quake->GetFilldam(zone, kind);
    }
    // With no case, or no change from the case's parameters, the dialog ends with 2 and nothing is
    // written, so 1 means the case was changed.
    if (m_case == nullptr || m_work->IsSame(&m_case->m_PrmReference)) {
        Redraw();
        done(2);
        return;
    }
    m_case->m_PrmReference.Copy(m_work.get());
    Redraw();
    done(1);
}

// Every reject ends with 2, after the same redraw that "代入" sends.
void CRefQuakeDlg::reject() {
    Redraw();
    done(2);
}

// Without a stage, nothing is sent.
void CRefQuakeDlg::Redraw() const {
    if (m_stage != nullptr) m_stage->SendMessage(StageId::UM_REDRAW);
}
