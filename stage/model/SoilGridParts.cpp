#include "stage/model/SoilGridParts.h"

#include <QWidget>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CRounding.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/UiService.h"
#include "stage/reference/CRefUserSoilDlg.h"
#include "stage/reference/SoilLibrary.h"

namespace soil_grid {

namespace {

const wchar_t* const kGroups[kZoneCount] = {L"堤体",     L"堤体",     L"堤体",     L"堤体",    L"下流法先",
                                            L"下流法先", L"基礎地盤", L"基礎地盤", L"基礎地盤"};
const wchar_t* const kNames[kZoneCount] = {L"ランダム",     L"表層 (上流側)", L"表層 (下流側)",
                                           L"遮水性ゾーン", L"積ブロック",    L"裏込め材",
                                           L"1 (上部)",     L"2 (中部)",      L"3 (下部)"};

LibraryHook& Hook() {
    static LibraryHook hook;
    return hook;
}

}  // namespace

QColor ToQColor(int32_t colour) {
    if (colour == UNDEF_INT) return QColor(Qt::white);
    const auto c = static_cast<uint32_t>(colour);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

int32_t FromQColor(const QColor& colour) {
    return static_cast<int32_t>(static_cast<uint32_t>(colour.red()) |
                                (static_cast<uint32_t>(colour.green()) << 8) |
                                (static_cast<uint32_t>(colour.blue()) << 16));
}

const wchar_t* ZoneGroup(int row) {
    return row >= 1 && row <= kZoneCount ? kGroups[row - 1] : L"";
}

const wchar_t* ZoneName(int row) {
    return row >= 1 && row <= kZoneCount ? kNames[row - 1] : L"";
}

std::wstring ZoneHeading(int row) {
    return std::wstring(ZoneGroup(row)) + L"　" + ZoneName(row);
}

std::array<bool, kZoneCount> ZoneRowsInUse(const CCase& c) {
    std::array<bool, kZoneCount> use{};
    use.fill(true);
    const CPrmDam& dam = c.m_PrmDam;
    if (dam.m_nType == CPrmDam::TYPE_UNIFORM) use[3] = false;
    if (dam.m_nType == CPrmDam::TYPE_FACEBLOCK) use[1] = use[3] = false;
    if (dam.m_Layer.bUp == 0) use[1] = false;
    if (dam.m_Layer.bDown == 0) use[2] = false;
    if (dam.m_Block.bOn == 0) use[4] = use[5] = false;
    const int n = std::max(1, c.m_Danmen.m_foundationLines.GetSize());
    for (int r = 7; r <= 9; ++r)
        use[static_cast<size_t>(r - 1)] = r <= 6 + n;
    return use;
}

int Digit(const CManageCore* core, int code) {
    if (core != nullptr) return const_cast<CManageCore*>(core)->GetRoundBase()->Digit(code);
    return code == kFrictionCode ? 4 : 3;
}

bool ReadColorCode(QWidget* owner, const QString& caption, const std::wstring& text, int32_t& colour) {
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return false;
    std::wstring digits = text.substr(first);
    while (!digits.empty() && (digits.back() == L' ' || digits.back() == L'\t'))
        digits.pop_back();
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
    colour = static_cast<int32_t>(std::stoul(digits));
    return true;
}

bool PickLibrarySoil(QWidget* parent, const CManageCore* core, CStratumProp& chosen) {
    if (Hook()) return Hook()(chosen);
    const CRounding* rounding = core != nullptr ? const_cast<CManageCore*>(core)->GetRoundBase() : nullptr;
    CRefUserSoilDlg dlg(parent, CSoilLibrary::DefaultPath(), rounding);
    if (dlg.RunModal() != 1) return false;
    chosen = dlg.GetSelectedProp();
    return true;
}

void SetLibraryHook(LibraryHook hook) {
    Hook() = std::move(hook);
}

void ReadValue(CSpreadGrid* grid, int col, int row, int decimals, double& field) {
    const std::wstring text = GridGetText(grid, col, row);
    if (field != UNDEF_VALUE && text == FormatFixed(field, decimals)) return;
    field = GridGetDoubleOrUndefined(grid, col, row);
}

std::wstring ReadName(CSpreadGrid* grid, int col, int row) {
    const std::wstring text = GridGetText(grid, col, row);
    const size_t first = text.find_first_not_of(L" \t\u3000");
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L" \t\u3000");
    return text.substr(first, last - first + 1);
}

void SetHeading(CSpreadGrid* grid, int col, const wchar_t* group, const wchar_t* heading) {
    GridSetText(grid, col, CSpreadGrid::HEADER, group != nullptr ? group : heading);
    GridSetText(grid, col, CSpreadGrid::HEADER2, group != nullptr ? heading : L"");
}

}  // namespace soil_grid
