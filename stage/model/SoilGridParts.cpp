/*
 * Moves soil records between the spread grids and the soil stages. It describes each grid by a
 * SoilColumns layout, in which a column of 0 is skipped everywhere, and walks the eight value
 * columns in one order, paired with the matching record fields. Reading keeps a field whose cell
 * still shows it formatted, so hidden decimals survive. It also converts colours and colour codes,
 * works out which zone rows the body uses, opens the soil library or its test hook, and wires grid
 * events to the dialog.
 */
#include "stage/model/SoilGridParts.h"

#include <QBoxLayout>
#include <QWidget>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CRounding.h"
#include "core/model/InputRanges.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/InputRangeControls.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/UiService.h"
#include "stage/reference/CRefUserSoilDlg.h"
#include "stage/reference/SoilLibrary.h"

namespace soil_grid {

namespace {

// A function-local static, shared by PickLibrarySoil and SetLibraryHook.
LibraryHook& Hook() {
    static LibraryHook hook;
    return hook;
}

// The value columns in one order: γt, γsat, C', φ', Kh, C, φ, β.
constexpr size_t kValueCount = 8;

// One value column: its grid column (0 when absent), the decimals it shows and the input field
// whose range it follows.
struct ValueColumn {
    int col;
    int decimals;
    InputField field;
};

// The decimals of C and φ come from the rounding settings, or from the defaults of Digit when
// there is no core, so the grid shows what the run would round to.
std::array<ValueColumn, kValueCount> ValueColumns(const SoilColumns& cols, const CManageCore* core) {
    const int c131 = Digit(core, kCohesionCode);
    const int c161 = Digit(core, kFrictionCode);
    return {{{cols.gammaT, cols.gammaDecimals, InputField::GammaT},
             {cols.gammaSat, cols.gammaDecimals, InputField::GammaSat},
             {cols.cDash, c131, InputField::CDash},
             {cols.phiDash, c161, InputField::PhiDash},
             {cols.kh, 3, InputField::SoilKh},
             {cols.c, c131, InputField::CTotal},
             {cols.phi, c161, InputField::PhiTotal},
             {cols.beta, 1, InputField::Beta}}};
}

// The fields of a stratum's or a zone's values in the same order (const or not).
template <class Prop>
auto StratumFields(Prop& p) {
    // Field order must match ValueColumns index by index, because FillValues and ReadValues pair
    // them by position.
    return std::array{&p.m_gammaT, &p.m_gammaSat, &p.m_cDash, &p.m_phiDash,
                      &p.m_kh,     &p.m_c,        &p.m_phi,   &p.m_beta};
}

template <class Zone>
auto ZoneFields(Zone& z) {
    // The zone record's fields, in the same order as StratumFields.
    return std::array{&z.m_dGammaT, &z.m_dGammaSat, &z.m_dCDash, &z.m_dPhiDash,
                      &z.m_dKh,     &z.m_dC,        &z.m_dPhi,   &z.m_dBeta};
}

// The fields are const pointers, so filling never changes the record; a missing column leaves its
// field unshown.
void FillValues(CSpreadGrid* grid, const SoilColumns& cols, int row,
                const std::array<const double*, kValueCount>& fields, const CManageCore* core) {
    const std::array<ValueColumn, kValueCount> columns = ValueColumns(cols, core);
    for (size_t i = 0; i < kValueCount; ++i)
        if (columns[i].col != 0)
            GridSetDouble(grid, columns[i].col, row, columns[i].decimals, L"", *fields[i]);
}

// Each present column is read through ReadValue, so an unedited cell leaves its field as it was.
void ReadValues(CSpreadGrid* grid, const SoilColumns& cols, int row,
                const std::array<double*, kValueCount>& fields, const CManageCore* core) {
    const std::array<ValueColumn, kValueCount> columns = ValueColumns(cols, core);
    for (size_t i = 0; i < kValueCount; ++i)
        if (columns[i].col != 0) ReadValue(grid, columns[i].col, row, columns[i].decimals, *fields[i]);
}

}  // namespace

QColor ToQColor(int32_t colour) {
    // The undefined colour has no RGB bytes and is shown as white.
    if (colour == UNDEF_INT) return QColor(Qt::white);
    const auto c = static_cast<uint32_t>(colour);
    // Red sits in the low byte, then green, then blue: 0x00FF8000 gives red 0, green 128 and blue
    // 255.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The inverse of ToQColor, with the top byte always zero; white comes back as 0xFFFFFF, not as the
// undefined colour.
int32_t FromQColor(const QColor& colour) {
    return static_cast<int32_t>(static_cast<uint32_t>(colour.red()) |
                                (static_cast<uint32_t>(colour.green()) << 8) |
                                (static_cast<uint32_t>(colour.blue()) << 16));
}

const wchar_t* ZoneGroup(int row) {
    // Rows are 1-based here and the CPrmSoil tables are 0-based.
    return CPrmSoil::GetZoneGroup(row - 1);
}

const wchar_t* ZoneName(int row) {
    return CPrmSoil::GetZoneHeading(row - 1);
}

std::wstring ZoneHeading(int row) {
    // Group and zone are joined by an ideographic space.
    return std::wstring(ZoneGroup(row)) + L"　" + ZoneName(row);
}

// Every row starts in use and is switched off by the body type and the flags below; index i stands
// for row i + 1.
std::array<bool, kZoneCount> ZoneRowsInUse(const CCase& c) {
    std::array<bool, kZoneCount> use{};
    use.fill(true);
    const CPrmDam& dam = c.m_PrmDam;
    if (dam.m_nType == CPrmDam::TYPE_UNIFORM) use[3] = false;
    if (dam.m_nType == CPrmDam::TYPE_FACEBLOCK) use[1] = use[3] = false;
    if (dam.m_Layer.bUp == 0) use[1] = false;
    if (dam.m_Layer.bDown == 0) use[2] = false;
    if (dam.m_Block.bOn == 0) use[4] = use[5] = false;
    // At least one foundation row is counted even with no foundation lines.
    const int n = std::max(1, c.m_Danmen.m_foundationLines.GetSize());
    for (int r = 7; r <= 9; ++r)
        use[static_cast<size_t>(r - 1)] = r <= 6 + n;
    return use;
}

int Digit(const CManageCore* core, int code) {
    // GetRoundBase is called through a const_cast because it is taken on a non-const core.
    if (core != nullptr) return const_cast<CManageCore*>(core)->GetRoundBase()->Digit(code);
    // Without a core, friction gets 4 decimals and every other code 3.
    return code == kFrictionCode ? 4 : 3;
}

bool CheckSaturatedWeight(QWidget* owner, const QString& caption, CSpreadGrid* grid, const SoilColumns& cols,
                          int row, double gammaT, double gammaSat, const std::wstring& name,
                          const wchar_t* stage) {
    // Out-of-range values pass this check, since their own range checks report them; equal weights
    // also pass, and the 1e-9 margin keeps rounding noise from counting as lower.
    if (CheckInputRange(InputField::GammaT, gammaT) != RangeCheck::Ok ||
        CheckInputRange(InputField::GammaSat, gammaSat) != RangeCheck::Ok || !(gammaSat < gammaT - 1e-9))
        return true;
    GetUiService().MessageBox(owner,
                              QString::fromStdWString(InputBelowFieldMessage(
                                  InputField::GammaSat, InputField::GammaT, gammaT, name, stage)),
                              caption, IUiService::Icon::Warning);
    grid->setFocus();
    // The cursor only moves to a γsat column the grid really has, and the grid gets the focus
    // either way.
    if (cols.gammaSat > 0) grid->SetActiveCell(cols.gammaSat, row);
    return false;
}

bool ReadColorCode(QWidget* owner, const QString& caption, const std::wstring& text, int32_t& colour) {
    // Only spaces and tabs count as blanks here, unlike ReadName, which also strips the
    // ideographic space.
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return false;
    std::wstring digits = text.substr(first);
    while (!digits.empty() && (digits.back() == L' ' || digits.back() == L'\t'))
        digits.pop_back();
    // Any sign, decimal point or other character makes the text no number, and it is dropped
    // without a message.
    bool number = !digits.empty();
    for (wchar_t ch : digits)
        number = number && ch >= L'0' && ch <= L'9';
    if (!number) return false;
    // Up to ten digits are typed; anything beyond 0xFFFFFF stands for no colour.
    if (digits.size() > 8 || std::stoul(digits) > 0xFFFFFFul) {
        GetUiService().MessageBox(owner,
                                  QStringLiteral("色コードは 0 ～ 16777215 の範囲で入力してください。"),
                                  caption, IUiService::Icon::Warning);
        return false;
    }
    // Parsed a second time; the value is known to be at most 0xFFFFFF here.
    colour = static_cast<int32_t>(std::stoul(digits));
    return true;
}

bool PickLibrarySoil(QWidget* parent, const CManageCore* core, CStratumProp& chosen) {
    // An installed hook answers in place of the dialog and fills chosen itself.
    if (Hook()) return Hook()(chosen);
    const CRounding* rounding = core != nullptr ? const_cast<CManageCore*>(core)->GetRoundBase() : nullptr;
    CRefUserSoilDlg dlg(parent, CSoilLibrary::DefaultPath(), rounding);
    // Only an answer of 1 counts as a choice, and chosen is left untouched otherwise.
    if (dlg.RunModal() != 1) return false;
    chosen = dlg.GetSelectedProp();
    return true;
}

void SetLibraryHook(LibraryHook hook) {
    Hook() = std::move(hook);
}

void ReadValue(CSpreadGrid* grid, int col, int row, int decimals, double& field) {
    const std::wstring text = GridGetText(grid, col, row);
    // A cell showing exactly the field's formatted value keeps the field: a field of 18.456 shown
    // with 2 decimals as "18.46" stays 18.456. An undefined field is always read again.
    if (field != UNDEF_VALUE && text == FormatFixed(field, decimals)) return;
    field = GridGetDoubleOrUndefined(grid, col, row);
}

std::wstring ReadName(CSpreadGrid* grid, int col, int row) {
    const std::wstring text = GridGetText(grid, col, row);
    // Trims spaces, tabs and ideographic spaces at both ends, and an all-blank cell gives an empty
    // name.
    const size_t first = text.find_first_not_of(L" \t\u3000");
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L" \t\u3000");
    return text.substr(first, last - first + 1);
}

void SetHeading(CSpreadGrid* grid, int col, const wchar_t* group, const wchar_t* heading) {
    // With a group, the group goes on the first header line and the heading on the second; without
    // one, the heading goes first and the second line is cleared.
    GridSetText(grid, col, CSpreadGrid::HEADER, group != nullptr ? group : heading);
    GridSetText(grid, col, CSpreadGrid::HEADER2, group != nullptr ? heading : L"");
}

CSpreadGrid* NewSoilGrid(QWidget* dialog, const char* id, int cols, int rows, const QColor& locked) {
    auto* grid = new CSpreadGrid(dialog);
    grid->setObjectName(QString::fromUtf8(id));
    grid->SetMaxCols(cols);
    // A non-positive row count leaves the grid's rows as they are.
    if (rows > 0) grid->SetMaxRows(rows);
    grid->SetShadowColor(kShadow);
    grid->SetLockBackColor(locked);
    return grid;
}

void SetSoilHeadings(CSpreadGrid* grid, const SoilColumns& cols) {
    struct Heading {
        int col;
        const wchar_t* group;
        const wchar_t* heading;
    };
    // Every possible column is listed, and those the layout lacks (0) are skipped below.
    const Heading headings[] = {
        {cols.name, nullptr, L"地層名"},
        {cols.soil, nullptr, L"土質名"},
        {cols.code, nullptr, L"色コード"},
        {cols.color, nullptr, L"表示色"},
        {cols.gammaT, nullptr, L"湿潤重量\nγt\n(kN/m3)"},
        {cols.gammaSat, nullptr, L"飽和重量\nγsat\n(kN/m3)"},
        {cols.cDash, L"有効応力", L"粘着力\nC'\n(kN/m2)"},
        {cols.phiDash, L"有効応力", L"内部\n摩擦角\nφ' (°)"},
        {cols.kh, nullptr, L"水平震度\n係数\nKh"},
        {cols.c, L"全応力", L"粘着力\nC\n(kN/m2)"},
        {cols.phi, L"全応力", L"内部\n摩擦角\nφ (°)"},
        {cols.beta, nullptr, L"⊿U 算出\n土重量率\nβ (%)"},
    };
    for (const Heading& h : headings)
        if (h.col != 0) SetHeading(grid, h.col, h.group, h.heading);
}

void SetSoilColumnTypes(CSpreadGrid* grid, const SoilColumns& cols, const CManageCore* core) {
    // Row ALL makes each following column setting apply to the whole column, and the grid is left
    // in that state.
    grid->Row = CSpreadGrid::ALL;
    for (int col : {cols.name, cols.soil}) {
        if (col == 0) continue;
        grid->Col = col;
        // Name columns take text of up to 100 characters, and the code column below up to 10.
        grid->SetTypeEdit(100);
    }
    if (cols.code != 0) {
        grid->Col = cols.code;
        grid->SetTypeEdit(10);
    }
    if (cols.color != 0) {
        grid->Col = cols.color;
        // The colour column is static, so it only shows a background set through ShowRowColor.
        grid->SetTypeStatic();
    }
    for (const ValueColumn& v : ValueColumns(cols, core))
        if (v.col != 0) ApplyInputRangeColumn(*grid, v.col, v.field, v.decimals);
}

void FillSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, const CStratumProp& p,
                    const CManageCore* core) {
    FillValues(grid, cols, row, StratumFields(p), core);
}

void FillSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, const SOILPARAM& z,
                    const CManageCore* core) {
    FillValues(grid, cols, row, ZoneFields(z), core);
}

void ReadSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, CStratumProp& p,
                    const CManageCore* core) {
    ReadValues(grid, cols, row, StratumFields(p), core);
}

void ReadSoilValues(CSpreadGrid* grid, const SoilColumns& cols, int row, SOILPARAM& z,
                    const CManageCore* core) {
    ReadValues(grid, cols, row, ZoneFields(z), core);
}

void PutLibrarySoil(CSpreadGrid* grid, const SoilColumns& cols, int row, const CStratumProp& soil,
                    const CManageCore* core) {
    GridSetText(grid, cols.soil, row, soil.m_soilName);
    // Only the name, the four strength columns and the weight decimals are copied; kh, C, φ and β
    // stay 0, so FillSoilValues skips them.
    SoilColumns strength;
    strength.gammaT = cols.gammaT;
    strength.gammaSat = cols.gammaSat;
    strength.cDash = cols.cDash;
    strength.phiDash = cols.phiDash;
    strength.gammaDecimals = cols.gammaDecimals;
    FillSoilValues(grid, strength, row, soil, core);
}

void ShowRowColor(CSpreadGrid* grid, const SoilColumns& cols, int row, int32_t colour) {
    // An undefined colour shows an empty code and a white colour cell.
    GridSetText(grid, cols.code, row, colour == UNDEF_INT ? std::wstring() : std::to_wstring(colour));
    GridSetBackColor(grid, cols.color, row, ToQColor(colour));
}

bool ReadRowColorCode(QWidget* owner, const QString& caption, CSpreadGrid* grid, const SoilColumns& cols,
                      int row, int32_t current, int32_t& colour) {
    // A refused or non-numeric code is overwritten with current, so the cell never keeps text that
    // is not the row's colour.
    if (!ReadColorCode(owner, caption, GridGetText(grid, cols.code, row), colour)) {
        // The code always shows the colour the row has.
        const bool events = grid->GetEventsEnabled();
        // Events are paused so that rewriting the cell triggers no grid events, and the earlier
        // setting is restored afterwards rather than forced on.
        grid->SetEventsEnabled(false);
        ShowRowColor(grid, cols, row, current);
        grid->SetEventsEnabled(events);
        return false;
    }
    // A valid code equal to current gives false, so callers only act on a real change.
    return colour != current;
}

void ConnectSoilGrid(QWidget* dialog, CSpreadGrid* grid, int colorCol, std::function<void(int, int)> clicked,
                     std::function<void(int, int)> entered, std::function<void()> deleteKey) {
    QObject::connect(grid, &CSpreadGrid::Click, dialog, std::move(clicked));
    QObject::connect(
        grid, &CSpreadGrid::LeaveCell, dialog,
        [entered = std::move(entered)](int, int, int newCol, int newRow, bool*) { entered(newCol, newRow); });
    QObject::connect(grid, &CSpreadGrid::KeyDown, dialog,
                     [grid, colorCol, deleteKey = std::move(deleteKey)](int* key, int) {
                         if (*key != Qt::Key_Delete) return;
                         // While a cell up to colorCol is being edited, Delete stays with the
                         // editor; otherwise the key is cleared to 0 so the grid ignores it, and
                         // deleteKey runs.
                         if (grid->IsEditMode() && grid->GetActiveCol() <= colorCol) return;
                         *key = 0;
                         deleteKey();
                     });
}

CExpStatic* AddCompletionLabel(QWidget* dialog, QBoxLayout* top) {
    auto* labelRow = new QHBoxLayout;
    // A stretch of 3 against a factor of 1 places the label over roughly the right quarter of the
    // row.
    labelRow->addStretch(3);
    auto* label = new CExpStatic(QString(), dialog);
    // The object name carries the label's resource number.
    label->setObjectName(QStringLiteral("6243"));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kShadow);
    label->setPalette(palette);
    labelRow->addWidget(label, 1);
    top->addLayout(labelRow);
    return label;
}

}  // namespace soil_grid
