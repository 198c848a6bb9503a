#pragma once
// How the results of a case are filtered and shown: which circles enter the result lists,
// which pattern and state are drawn, numbers, contours or painted bands, the contour interval
// and the five colour levels that turn a safety factor into a colour.
#include <string>

#include "core/base/NumericValues.h"
#include "core/geometry/CDrawDevice.h"

class CArchive;

class CResultShowKey {
public:
    enum { LEVEL_COUNT = 5 };

    bool modified = false;  // edit flag; not stored
    int pattern = 0;        // pattern whose results are drawn; not stored
    int side = -1;          // -1 both slopes, 0 upstream, 1 downstream, 2 cover soil; not stored
    double fsMax = UNDEF_VALUE;
    double tMin = UNDEF_VALUE;  // T: the driving sum, kN/m
    double depthMin = UNDEF_VALUE;
    double fsMin = UNDEF_VALUE;
    double tMax = UNDEF_VALUE;
    double depthMax = UNDEF_VALUE;
    int fsOpen = 0;  // 1 strict bounds (＜), 0 inclusive (≦)
    int tOpen = 0;
    int depthOpen = 0;
    int filterFs = 0;
    int filterT = 0;
    int filterDepth = 0;
    int filterSeepage = 0;   // circles above the seepage line are left out
    int filterOverhang = 1;  // overhanging slip lines are left out
    int filterInvalid = 1;   // abnormal values are left out
    int minOnly = 0;         // only the least-Fs circles of each centre
    double contourStep = 0.01;
    int showNumbers = 0;
    int showContours = 1;
    int drawMode = 1;    // 0 normal, 1 earthquake
    int paint = 1;       // 0 contour lines, 1 painted bands
    int allCircles = 0;  // 0 the critical circle, 1 every slip surface, 2 with the radius lines; not stored
    double levels[LEVEL_COUNT] = {1.0, 1.05, 1.1, 1.15, 1.2};
    COLORREF colours[LEVEL_COUNT] = {RGB(255, 0, 0), RGB(255, 255, 0), RGB(255, 255, 0), RGB(255, 255, 0),
                                     RGB(0, 0, 255)};

    CResultShowKey() { Init(); }
    CResultShowKey(const CResultShowKey&) = default;
    CResultShowKey& operator=(const CResultShowKey&) = default;

    void Init();
    void DefColor();
    void SetModify(bool modify = true) { modified = modify; }
    bool IsModify() const { return modified; }

    // Every field but modified, pattern and side.
    void Copy(const CResultShowKey* other);
    bool IsSame(const CResultShowKey* other) const;
    // Filters, bounds, contour settings, levels and colours; not the numbers switch or the state.
    bool IsSameWithoutNQnum(const CResultShowKey* other) const;
    bool IsValid() const { return contourStep != UNDEF_VALUE; }

    // Also the application-wide draw mode.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return drawMode; }

    COLORREF GetColor(double fs) const;
    int GetColorLevel(double fs) const;
    int IsOutOfRange(double fs) const;
    double RoundForContour(double fs) const;

    // True when the circle passes the filter.
    bool IsFilt_Fs(double fsNormal, double fsQuake) const;
    bool IsFilt_T(double tNormal, double tQuake) const;
    bool IsFilt_Depth(double depth) const;
    // The filter is on and its upper (which != 0) or lower (which == 0) bound is set.
    bool IsValid_Fs(int which) const;
    bool IsValid_T(int which) const;
    bool IsValid_Depth(int which) const;

    // The filter as a sentence for printed output.
    std::wstring GetPrintMoji_Fs() const;
    std::wstring GetPrintMoji_T() const;
    std::wstring GetPrintMoji_Depth() const;
    // The filter as a short formula for the screen.
    std::wstring GetHyouji_Fs() const;
    std::wstring GetHyouji_T() const;
    std::wstring GetHyouji_Depth() const;

    void Store(CArchive& ar, int version) const;
    // Reads the level pairs the document holds and keeps the first five.
    void Load(CArchive& ar, int version);
};
