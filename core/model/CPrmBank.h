#pragma once
// The counterweight-fill study of each slope side: which dimension is varied, the ranges and
// steps the candidate fills are generated over, the fixed dimensions, the toe and the soil.
#include <string>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/model/CStratumProp.h"

class CArchive;

struct tagBANK {
    // Which dimension the study varies.
    enum { CHANGE_CREST_HEIGHT = 0, CHANGE_CREST_WIDTH = 1, CHANGE_SLOPE_HEIGHT = 2, CHANGE_GRADIENT = 3 };
    // A range: start, end, step.
    enum { RANGE_START = 0, RANGE_END = 1, RANGE_STEP = 2 };

    int m_nUse = 0;         // the side is studied
    int m_nChangeKind = 0;  // CHANGE_*
    double m_dCrestWidth[3] = {UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE};
    double m_dCrestHeight[3] = {UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE};  // elevations
    double m_dGradient[3] = {UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE};     // n of 1:n
    double m_dSlopeHeight[3] = {UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE};  // height of one step
    double m_dBermWidth = UNDEF_VALUE;
    int m_nToeChoice = 0;  // which coordinate of the toe is given: 0 x, 1 y
    CDPoint m_ToePoint;
    CStratumProp m_Soil;

    // side 0 upstream, 1 downstream: names the fill's soil.
    void Init(int side);
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const tagBANK& other) const;
    // A side not in use is valid. Negative steps, step heights, widths and gradients are not,
    // nor a stepped range that starts above its end, nor a study of more than MAX_STUDY fills.
    bool IsValid() const;
    // The same; a refusal leaves a Japanese message that names the field.
    bool IsValid(std::wstring& message) const;
    // Every value the change kind needs is given; a side not in use is complete.
    bool IsComplete() const { return m_nUse == 0 || MissingField() == nullptr; }
    // True when a range that must be stepped has no step, or the fill has neither a step
    // height nor a berm.
    bool IsStepMissing() const;

    // The most fills one side's study may build.
    static constexpr int MAX_STUDY = 1000;
    // The values of a range (start, end, step): the start alone when the step is 0, otherwise
    // start, start + step, ... while below end + step - 1e-6, each clamped to the end. A negative
    // or undefined value gives none, and at most MAX_STUDY + 1 values are made.
    static std::vector<double> GetRangeValues(const double range[3]);

private:
    // The first field the change kind needs that is not given; null when none is missing.
    const wchar_t* MissingField() const;
};

class CPrmBank {
public:
    enum { SIDE_UPPER = 0, SIDE_LOWER = 1, SIDE_COUNT = 2 };

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    tagBANK m_Bank[SIDE_COUNT];

    CPrmBank() { Init(); }

    void Init();
    // Nothing up to version 16.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmBank* other);
    bool IsSame(const CPrmBank* other) const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    bool IsValid() const;
    // False for a side other than 0 and 1.
    bool IsValid(int side) const;
    // The same with the message of the case's input-error list, naming the field and the side.
    bool IsValid(int side, std::wstring& message) const;
    bool IsCalc() const;
    // The soil of every side in use passes CStratumProp::IsValid with these arguments.
    bool IsValidStra(int totalStress, int betaSwitch, int liquefySwitch, int liquefyMethod) const;
    void SetSoilParamKh(double kh);
};
