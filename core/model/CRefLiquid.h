#pragma once
// Liquefaction reference levels: the FL thresholds and the settlement ratio of each FL range.
class CRefLiquid {
public:
    static constexpr int LEVEL_COUNT = 3;
    static constexpr int RATIO_COUNT = 4;

    double m_dFsLevel[LEVEL_COUNT];    // FL thresholds, descending
    double m_dSinkRatio[RATIO_COUNT];  // settlement ratio of each FL range

    CRefLiquid() { Default(); }

    void Default();
    // 0 above the first threshold, 1 and 2 down to the second and third, else 3.
    int GetFsLevel(double fl) const;
    // Thickness times the settlement ratio of the FL range; undefined when an input is.
    double GetSinkHeight(double thickness, double fl) const;
};
