#pragma once
// The case's fixed set of ten distributed surcharge loads.
#include "core/model/tagLOAD.h"

class CArchive;
class CDanmenTikei;

class CPrmLoad {
public:
    static constexpr int LOAD_COUNT = 10;

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    tagLOAD m_Load[LOAD_COUNT];

    CPrmLoad() { Init(); }

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmLoad* other);
    bool IsSame(const CPrmLoad* other) const;
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    // Fills section load slot i of the terrain with the ground under load i and a copy of it;
    // the slot stays empty for a load not in use, not valid or off the ground line.
    void CreateLoad(CDanmenTikei* terrain) const;
    // Summed intensity at x of the loads in use, per state.
    void GetTotalq(double x, double& normalTotal, double& seismicTotal) const;
};
