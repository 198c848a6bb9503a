#pragma once
// The liquefaction values of one stratum row of a slice: overburden, depth, the resistance
// ratio or factor that the stratum gives, and the excess pore-water pressure ratio Lu that the
// earthquake state takes from them.
#include "core/base/NumericValues.h"

class CRounding;

class CSliceLiquid {
public:
    enum { KIND_RL = 0, KIND_FL = 1, KIND_LU = 2 };

    int m_nKind = KIND_RL;
    double m_dSigmaV = UNDEF_VALUE;      // 全上載圧
    double m_dSigmaVDash = UNDEF_VALUE;  // 有効上載圧
    double m_dRL = UNDEF_VALUE;          // 繰り返し三軸強度比
    double m_dX = UNDEF_VALUE;           // 地表面からの深度
    double m_dRd = UNDEF_VALUE;          // 深さ方向低減
    double m_dL = UNDEF_VALUE;           // 地震せん断応力比
    double m_dCw = 1.0;                  // 地震動特定補正
    double m_dR = UNDEF_VALUE;           // 動的せん断強度比
    double m_dFL = UNDEF_VALUE;          // 液状化抵抗率
    double m_dLu = UNDEF_VALUE;          // 過剰間隙水圧比

    CSliceLiquid() = default;

    void Init() { *this = CSliceLiquid(); }
    void Copy(const CSliceLiquid& other) { *this = other; }
    void BasicParamReset();
    // Fills rd, L, R, FL and Lu from what the kind gives; every computed value passes the
    // rounding with code 993. A missing value leaves the ones that need it undefined.
    void CalcLiquid(const CRounding* rounding, double khc, double flLimit);
};
