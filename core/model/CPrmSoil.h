#pragma once
// Soil constants of the nine zones of the simple terrain model, the case-wide permeabilities
// and the two strength options of the soil stage.
#include <string>

#include "core/base/NumericValues.h"

class CArchive;
class CDanmenTikei;
class CSpBlock;

// One zone's soil.
struct SOILPARAM {
    int m_nUse = 1;  // the zone exists in the current body
    std::wstring m_strName;
    int m_nColor = UNDEF_INT;  // red in the low byte; the smallest int draws white
    double m_dGammaT = UNDEF_VALUE;
    double m_dGammaSat = UNDEF_VALUE;
    double m_dCDash = UNDEF_VALUE;    // C'
    double m_dC = UNDEF_VALUE;        // C of the total-stress setting
    double m_dPhiDash = UNDEF_VALUE;  // φ'
    double m_dPhi = UNDEF_VALUE;      // φ of the total-stress setting
    double m_dKh = UNDEF_VALUE;
    double m_dK = UNDEF_VALUE;  // permeability, cm/s; not passed to the blocks
    double m_dBeta = UNDEF_VALUE;
    int m_nLiquid = 0;  // the zone is a liquefaction target
    double m_dRL = UNDEF_VALUE;
    double m_dFL = UNDEF_VALUE;
    double m_dLu = UNDEF_VALUE;
    double m_dLiquid4 = UNDEF_VALUE;

    bool IsSame(const SOILPARAM& other) const;
};

class CPrmSoil {
public:
    enum {
        ZONE_MAIN = 0,
        ZONE_LEFT = 1,
        ZONE_RIGHT = 2,
        ZONE_CUTWATER = 3,
        ZONE_BLOCK0 = 4,
        ZONE_BLOCK1 = 5,
        ZONE_DODAI1 = 6,
        ZONE_DODAI2 = 7,
        ZONE_DODAI3 = 8,
        ZONE_COUNT = 9
    };

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    int m_nTotalStress;      // 全応力で計算
    int m_nBeta;             // βを考慮
    double m_dK1;            // impermeable zone, cm/s
    double m_dK2;            // body, cm/s
    double m_dKg;            // bentonite sheet, cm/s
    double m_dKgEq;          // sheet permeability used in place of k1
    SOILPARAM m_Zone[ZONE_COUNT];

    CPrmSoil() { Init(); }

    void Init();
    // Options from version 5, k1 and k2 from 7, kg from 28; per zone FL from 8, Lu from 11.
    // The strength values are stored pairwise: C', φ', then C, φ.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmSoil* other);
    bool IsSame(const CPrmSoil* other) const;
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    // The check the case's validation shows; text names what is missing.
    bool IsValidSoilPara(int standard, std::wstring& text) const;
    bool IsValidLiquid(int method) const;
    void SetSoilParamUse(int bodyType, bool upperLayer, bool lowerLayer, bool blockFacing, int strata);

    // Pushes each zone's constants onto the section's blocks by zone key; the zone's k stays.
    void CreateSoilParameter(CDanmenTikei* terrain) const;
    void CreateSoilParameter(int zone, CSpBlock* block) const;
    void SetSoilColor(CDanmenTikei* terrain) const;
    void SetSoilColor(int zone, CSpBlock* block) const;
    // kh of all zones and of every block of the section.
    void SetSoilParamKh(double kh, CDanmenTikei* terrain);

    static int GetDefaultColor(int zone);
    // A zone's row of the soil grid: its group ("堤体"), its own heading ("ランダム"), and both as
    // one name ("堤体 ランダム"), the name a message gives a zone whose soil has no name.
    static const wchar_t* GetZoneGroup(int zone);
    static const wchar_t* GetZoneHeading(int zone);
    static std::wstring GetZoneRowName(int zone);
    // kvc = kg * Dc / Dg, the permeability of the virtual inclined zone that stands for the
    // bentonite sheet, with its mantissa rounded half up to the 3 decimals it is shown with, so
    // that what is built on is what is read; undefined without all three, or unless Dc (the
    // width of the zone's band) is above 0, or with Dg 0.
    static double GetSheetZoneK(double kg, double dc, double dg);
};
