/*
 * Keeps the 36 seismic coefficients in one flat array: six for the reservoir table from index 0,
 * twenty-four for the basin table from 6, and six for the fill-dam table from 30. Each getter
 * checks its indices and computes the offset into its block. The label functions build a row's
 * text from the zone name and the kind or foundation words.
 */
#include "core/model/CRefQuake.h"

#include "core/base/NumericValues.h"

namespace {
constexpr int kZones = 3;
constexpr int kQuorBase = 0;
constexpr int kBasinBase = 6;
constexpr int kFilldamBase = 30;

bool InRange(int v, int count) {
    return v >= 0 && v < count;
}

// A zone outside 0..2 gives an empty name, so its label starts directly with the separator text.
std::wstring ZoneName(int zone) {
    switch (zone) {
        case 0:
            return L"強震帯";
        case 1:
            return L"中震帯";
        case 2:
            return L"弱震帯";
        default:
            return std::wstring();
    }
}

std::wstring ReservoirKindName(int kind) {
    switch (kind) {
        case 0:
            return L" / おおむね均一";
        case 1:
            return L" / その他のもの";
        default:
            return std::wstring();
    }
}
}  // namespace

// The order must match the getters' offsets; moving a value would give it to another zone, kind or
// column.
void CRefQuake::Default() {
    static const double kValues[VALUE_COUNT] = {
        // reservoir: kind 0 then kind 1, by zone
        0.15, 0.15, 0.12, 0.15, 0.12, 0.10,
        // basin: kind 0 column 0, kind 0 column 1, kind 1 column 0, kind 1 column 1; (rock, soil) by zone
        0.15, 0.20, 0.15, 0.18, 0.12, 0.18,  //
        0.18, 0.20, 0.15, 0.20, 0.12, 0.18,  //
        0.15, 0.18, 0.12, 0.15, 0.10, 0.15,  //
        0.15, 0.18, 0.15, 0.18, 0.12, 0.15,  //
        // fill dam: kind 0 then kind 1, by zone
        0.15, 0.15, 0.12, 0.15, 0.12, 0.10};
    for (int i = 0; i < VALUE_COUNT; ++i)
        m_dValue[i] = kValues[i];
}

double CRefQuake::GetQuor(int zone, int kind) const {
    if (!InRange(zone, kZones) || !InRange(kind, 2)) return UNDEF_VALUE;
    // The offset is 3 × kind + zone; for example, zone 1 with kind 1 gives index 4, which holds
    // 0.12.
    return m_dValue[kQuorBase + 3 * kind + zone];
}

double CRefQuake::GetFilldam(int zone, int kind) const {
    if (!InRange(zone, kZones) || !InRange(kind, 2)) return UNDEF_VALUE;
    // The same layout from index 30; for example, zone 2 with kind 0 gives index 32, which holds
    // 0.12.
    return m_dValue[kFilldamBase + 3 * kind + zone];
}

double CRefQuake::GetBasin(int zone, int kind, int foundation, int column) const {
    if (!InRange(zone, kZones) || !InRange(kind, 2) || !InRange(foundation, 2) || !InRange(column, 2)) {
        return UNDEF_VALUE;
    }
    // Each kind spans 12 values and each column 6, and each zone is a (rock, soil) pair. For
    // example, zone 1, kind 0, column 1, soil gives 6 + 0 + 6 + 2 + 1 = 15, which holds 0.20.
    return m_dValue[kBasinBase + 12 * kind + 6 * column + 2 * zone + foundation];
}

std::wstring CRefQuake::GetQuorStr(int zone, int kind) const {
    return ZoneName(zone) + ReservoirKindName(kind);
}

std::wstring CRefQuake::GetFilldamStr(int zone, int kind) const {
    // The fill-dam rows use the reservoir table's labels.
    return GetQuorStr(zone, kind);
}

// The column does not change the label, and a foundation or kind outside 0/1 adds nothing to it.
std::wstring CRefQuake::GetBasinStr(int zone, int kind, int foundation, int /*column*/) const {
    std::wstring text = ZoneName(zone);
    if (foundation == 0) text += L" / 岩盤";
    if (foundation == 1) text += L" / 土質";
    if (kind == 0) text += L" / 均一";
    if (kind == 1) text += L" / ゾーン";
    return text;
}
