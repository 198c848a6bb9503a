#pragma once
// The design standard of a case, its design horizontal seismic coefficient with the table row
// it came from, and the terrain model kind.
class CArchive;
class CRefQuake;

class CPrmReference {
public:
    // Design standards.
    enum { STANDARD_RESERVOIR = 0, STANDARD_BASIN = 1, STANDARD_FILLDAM = 2 };
    // Terrain models.
    enum { MODEL_SIMPLE = 0, MODEL_DETAIL = 1 };

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    int m_nStandard;
    int m_nKhManual;  // 1: kh was typed, 0: taken from the standard's table
    double m_dKh;
    int m_nQuakeZone;    // 0 強震帯, 1 中震帯, 2 弱震帯
    int m_nBodyKind;     // row kind of the seismic table
    int m_nFoundation;   // basin table: 0 rock, 1 soil
    int m_nTableColumn;  // basin table: which of the two values
    int m_nTerrainModel;

    CPrmReference() { Init(); }

    void Init();
    // The terrain model is stored from version 7.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmReference* other);
    bool IsSame(const CPrmReference* other) const;
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    // Takes kh from the standard's table unless it was typed.
    void ResetQuakeK(const CRefQuake* quake);

    int GetCalcPatternSize() const;
    bool IsComplete(int pattern) const;
    bool IsLiquid(int pattern) const;
    // Whether the second slice weight W' is shown for the pattern, slope side and the option
    // of the downstream driving force (0 saturated, 1 submerged weight).
    bool IsWdashNeed(int pattern, int side, int downstreamOption) const;
};
