#pragma once
// The geotextile reinforcement of a case: whether it is studied, the design conditions of the
// pull-out check, the laying areas with their sheets, and the operations on all sheets that
// the layout stage, the calculation and the reports share.
#include <vector>

#include "core/base/NumericValues.h"
#include "core/stability/CGeotext.h"
#include "core/stability/CGeotextHaitiArea.h"

class CArchive;
class CReg;
class CViewInfo;
class CCompoundLine;
class CSliceList;
class CSpBlockArray;

class CPrmGeotext {
public:
    static constexpr int AREA_COUNT = 20;
    // The version from which the correction factors are stored.
    static constexpr int VERSION_ALPHA = 31;

    bool m_bModify = false;                // edit flag; not stored, compared or copied by Copy
    bool m_bShowAreaDetail = false;        // the drawing marks and labels each area's reference point
    int m_nSelectArea = -1;                // area drawn highlighted
    CGeotext* m_pSelectGeotext = nullptr;  // sheet drawn highlighted
    int m_nCalc = 0;                       // "ジオテキスタイルの設計を検討する"
    double m_dReserve = UNDEF_VALUE;       // stored, copied and compared only
    double m_dCutStep = 0.1;               // step the automatic cut rounds lengths down to, m
    double m_dFsNormal = 2.0;              // safety factor against pull-out, normal state
    double m_dFsQuake = 1.2;               // the same, earthquake state
    CGeotextHaitiAreaArray m_Areas;
    int m_nTrFormula = 0;             // 0 Tr = Tavail・(cosθ+sinθ・tanφ), 1 Tr = Tavail
    int m_nStrengthSource = 0;        // 0 c and φ of the stratum at the sheet, 1 those entered on the sheet
    int m_nUseAlpha = 1;              // 1 α1 and α2 apply, 0 both count as 1.0
    double m_dAlpha1 = UNDEF_VALUE;   // correction factor for cohesion
    double m_dAlpha2 = UNDEF_VALUE;   // correction factor for the vertical force
    int m_nSurcharge = 0;             // 1 surcharge loads enter σv at the anchorage
    std::vector<int> m_ExcludeLoads;  // surcharge loads (0 to 9) left out of σv
    tagRESULTGEOTEXT m_Result[2];     // totals of the last reinforced slip line, by state

    // The slice view of the anchorage check: display state only.
    bool m_bSvSlice = false;
    int m_nSvGeotext = -1;
    int m_nSvSelectSlice = -1;
    int m_nSvSelectEntry = -1;
    CGeotextArray* m_pSvGeotexts = nullptr;
    CSliceList* m_pSvSlices = nullptr;

    CPrmGeotext() { Init(); }
    CPrmGeotext(const CPrmGeotext&) = delete;
    CPrmGeotext& operator=(const CPrmGeotext&) = delete;

    // Twenty empty areas and the default conditions; selection and slice view cleared.
    void Init();
    // Deletes every area.
    void Delete() { m_Areas.Init(); }
    void Store(CArchive& ar, int version) const;
    // A damaged record leaves this one as it was.
    void Load(CArchive& ar, int version);
    void Copy(const CPrmGeotext* other);
    // The areas by their own fields, not their sheets.
    bool IsSame(const CPrmGeotext* other) const;
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    bool IsCalc() const { return m_nCalc != 0; }
    // The restraining effect counts the slip surface's angles: 0 is the design conditions'
    // "Tr = Tavail・(cosθ+sinθ・tanφ)", 1 their "Tr = Tavail". The calculation, the result detail
    // and the report chapters all read the switch through this.
    bool IsTrWithAngles() const { return m_nTrFormula == 0; }
    // Some area holds a sheet.
    bool IsExist() const;
    void ResetDrawID();

    // Cuts every sheet back at its first crossing with a soil block outline ("自動カット").
    void CutLengthToSingleStratum(CSpBlockArray* blocks);
    // Finds where each sheet meets the slip line and the line's inclination there.
    void RefreshAllGeotext(const CCompoundLine* slip);
    // The sum of the defined laid lengths.
    double GetTotalLengthGeotext() const;
    // c and φ around a sheet: the sheet's own, or the stratum's by the strength source.
    void GetGeotextCFai(CSpBlockArray* blocks, const CGeotext* sheet, double& c, double& phi,
                        bool completion) const;
    // The laying areas and the sheets, numbered as the sheet list gives them; nothing unless
    // studied. A null registry draws with the application's drawing settings.
    void Draw(CViewInfo* view, CReg* reg) const;
    // The slices of the anchorage check's slice view with their numbers, the selected one bold.
    void DrawSvSlice(CViewInfo* view, CReg* reg) const;

    // c and φ of the block at the sheet: total stress with completion set, else effective.
    void GetGeotextCFaiStra(CSpBlockArray* blocks, const CGeotext* sheet, double& c, double& phi,
                            bool completion) const;
};
