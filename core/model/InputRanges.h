#pragma once
// The ranges of the numbers an engineer enters, one row per field. The stages' edits take their
// bounds and decimals from here and the check of a case before a run refuses what lies outside,
// so that the two never disagree. Where a stage's own bounds allow values no soil or water can
// have, the row holds the physical range instead.
#include <string>
#include <vector>

enum class InputField {
    GammaT,        // wet unit weight γt
    GammaSat,      // saturated unit weight γsat (also at least γw: see the case check)
    CDash,         // effective cohesion C'
    PhiDash,       // effective friction angle φ'
    SoilKh,        // horizontal seismic coefficient Kh of a zone or stratum
    CTotal,        // total-stress cohesion C
    PhiTotal,      // total-stress friction angle φ
    Beta,          // soil-weight ratio β of the excess pore pressure (%)
    RL,            // cyclic triaxial strength ratio
    FL,            // liquefaction resistance factor
    Lu,            // excess pore-water pressure ratio
    DesignKh,      // design horizontal seismic coefficient K
    GammaW,        // unit weight of water γw
    SoakPitch,     // calculation pitch of the seepage line
    SliceWidth,    // largest slice width
    RequiredFs,    // required safety factor of a pattern
    SeismicShare,  // share of the design seismic coefficient (%)
    AllowFlow,     // allowable seepage flow Qa
    Khg,           // design seismic coefficient of the liquefaction calculation
    FLLimit,       // FL at or above which Lu = 0
    CrackDepth,    // depth of the tension crack
    Count
};

struct InputRange {
    const wchar_t* stage;  // the stage as its messages name it
    const wchar_t* field;  // the field as its messages name it
    double min;
    double max;
    bool minOpen;    // the bound itself is refused (γt > 0)
    bool maxOpen;    // (φ' < 90)
    double editMin;  // the closed bounds of the stage's edit, inside the above
    double editMax;
    int decimals;      // of the edit; with a rounding code, the default of the rounding settings
    int roundingCode;  // CRounding::Digit code of the decimals, 0 for fixed ones
};

const InputRange& GetInputRange(InputField field);

enum class RangeCheck { Ok, Undefined, NotFinite, Below, Above };

// Undefined for the undefined value; the others for any other value.
RangeCheck CheckInputRange(InputField field, double value);
// The message of a failed check, naming the stage (the row's unless one is given), the field and
// the bound that was crossed, with the name of the zone, stratum or pattern after it.
std::wstring InputRangeMessage(InputField field, RangeCheck result, const std::wstring& name = {},
                               const wchar_t* stage = nullptr);
// Adds the message of a defined value outside its range; true when nothing was added.
bool AddInputRangeMessage(InputField field, double value, std::vector<std::wstring>& messages,
                          const std::wstring& name = {}, const wchar_t* stage = nullptr);
// A bound as the messages show it: its decimals without trailing zeros.
std::wstring RangeBoundText(double value);
// The message of a value below the value of another field that bounds it from below (γsat below
// γw or γt), naming that field and its value, with the name after it as above.
std::wstring InputBelowFieldMessage(InputField field, InputField bound, double boundValue,
                                    const std::wstring& name = {}, const wchar_t* stage = nullptr);
