#pragma once
// The standard horizontal seismic coefficients of the three design standards' tables.
#include <string>

class CRefQuake {
public:
    static constexpr int VALUE_COUNT = 36;

    double m_dValue[VALUE_COUNT];

    CRefQuake() { Default(); }

    void Default();

    // Entries by zone (0 強震帯, 1 中震帯, 2 弱震帯), kind (0/1), foundation (0 rock, 1 soil) and
    // table column (0/1). An index outside the table answers the undefined value.
    double GetQuor(int zone, int kind) const;
    double GetFilldam(int zone, int kind) const;
    double GetBasin(int zone, int kind, int foundation, int column) const;

    std::wstring GetQuorStr(int zone, int kind) const;
    std::wstring GetFilldamStr(int zone, int kind) const;
    std::wstring GetBasinStr(int zone, int kind, int foundation, int column) const;
};
