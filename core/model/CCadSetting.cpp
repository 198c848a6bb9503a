/*
 * Holds the CAD export settings and their thirty-layer table, with fixed paper, scale and
 * text-size tables behind the index getters. Init sets the defaults and SetDefaultLayer fills the
 * layers. Store and Load write and read one field order, widening integers to 32 bits. Load builds
 * its result in a copy, so a read that throws leaves the object unchanged. The getters answer 0,
 * an empty string or 1.0 for an index outside their table.
 */
#include "core/model/CCadSetting.h"

#include <cstdint>

#include "core/base/NumericValues.h"
#include "core/model/CRefDraw.h"
#include "platform/Archive.h"

namespace {

struct Paper {
    const wchar_t* name;
    double width;
    double height;
    double margin;
};

// Indexed by m_nPaper: the width and height feed GetSizeX and GetSizeY, the margin GetYohaku, and
// the width GetFontSizeTimes.
const Paper kPapers[CCadSetting::PAPER_COUNT] = {
    {L"A0 1189 \u00d7 841", 1189.0, 841.0, 28.0}, {L"A1  841 \u00d7 594", 841.0, 594.0, 20.0},
    {L"A2  594 \u00d7 420", 594.0, 420.0, 14.0},  {L"A3  420 \u00d7 297", 420.0, 297.0, 10.0},
    {L"A4  297 \u00d7 210", 297.0, 210.0, 10.0},
};

// Indexed by m_nScale and read as the denominator, so index 3 shows as 1:500.
const int16_t kScales[CCadSetting::SCALE_COUNT] = {5000, 2000, 1000, 500, 200, 100, 50, 20, 10};

const double kTextSizes[] = {1.8, 2.5, 3.5, 5.0, 7.0, 10.0, 14.0, 20.0};
// The halfway points between neighbouring sizes, written out so that a size typed as 2.15 meets
// the threshold exactly.
const double kTextSizeSteps[] = {2.15, 3.0, 4.25, 6.0, 8.5, 12.0, 17.0};

bool IsPaper(int index) {
    return index >= 0 && index < CCadSetting::PAPER_COUNT;
}

// Smallest stored layer: output, two empty texts, colour, thickness, value, real value.
constexpr size_t kMinLayerBytes = 4 + 1 + 1 + 4 + 4 + 4 + 8;

}  // namespace

// Resets every field to the member defaults, the run-time layer ids included.
void CLayerSetting::Init() {
    *this = CLayerSetting();
}

void CLayerSetting::Store(CArchive& ar, int /*version*/) const {
    // Each integer is widened to 32 bits so the record's layout does not hang on the size of int;
    // the run-time ids are not written.
    ar << static_cast<int32_t>(m_nOutput) << m_strLayer << m_strItem << static_cast<int32_t>(m_nColor)
       << static_cast<int32_t>(m_nThick) << static_cast<int32_t>(m_nValue) << m_dValue;
}

void CLayerSetting::Load(CArchive& ar, int /*version*/) {
    // Fields go to a scratch object and are copied over only after every read succeeds, so a
    // throwing read leaves this layer unchanged; Copy also keeps the current run-time ids.
    CLayerSetting read;
    int32_t output = 0, color = 0, thick = 0, value = 0;
    ar >> output >> read.m_strLayer >> read.m_strItem >> color >> thick >> value >> read.m_dValue;
    read.m_nOutput = output;
    read.m_nColor = color;
    read.m_nThick = thick;
    read.m_nValue = value;
    Copy(&read);
}

void CLayerSetting::SetLayerSetting(int output, const std::wstring& layer, const std::wstring& item,
                                    int color, int thick, int value, double realValue) {
    m_nOutput = output;
    m_strLayer = layer;
    m_strItem = item;
    m_nColor = color;
    m_nThick = thick;
    m_nValue = value;
    m_dValue = realValue;
}

void CLayerSetting::Copy(const CLayerSetting* other) {
    // Copying onto itself would change nothing, and a null source keeps the current values.
    if (other == nullptr || other == this) return;
    SetLayerSetting(other->m_nOutput, other->m_strLayer, other->m_strItem, other->m_nColor, other->m_nThick,
                    other->m_nValue, other->m_dValue);
}

void CCadSetting::Init() {
    m_strText1.clear();
    m_strText2.clear();
    // Paper index 1 and scale index 3, which GetPaperScaleInfo shows as (A1)S=1:500.
    m_nPaper = 1;
    m_nScale = 3;
    m_strTitle = L"標準断面図";
    m_nAutoDL = 1;
    m_dDL = UNDEF_VALUE;
    m_nSideStraParam = -1;
    m_nMeter = 1;
    m_nAutoCenter = 1;
    m_dCenterX = UNDEF_VALUE;
    m_dCenterY = UNDEF_VALUE;
    SetDefaultLayer();
}

void CCadSetting::SetDefaultLayer() {
    const int white = MakeColorRef(255, 255, 255);
    const int yellow = MakeColorRef(255, 255, 0);
    // Row 0 is the template: every layer starts as its copy, so layers 25 to 29, which the table
    // below does not reach, keep its values.
    m_Layer[0].SetLayerSetting(1, L"D-TTL", L"無題", white, 0, 0, 350.0);
    for (int i = 1; i < LAYER_COUNT; ++i)
        m_Layer[i] = m_Layer[0];

    struct Row {
        int output;
        const wchar_t* layer;
        const wchar_t* item;
        int color;
        int thick;
    };
    const Row rows[] = {
        {1, L"D-BGD", L"地形", white, 0},
        {1, L"D-BGD-BNDR", L"地層境界", white, 0},
        {0, L"D-BGD-BNDF", L"地層ブロック", white, 0},
        {1, L"D-STR-STR2", L"すべり面", MakeColorRef(255, 0, 255), 4},
        {1, L"D-BGD", L"水位(浸潤線)", MakeColorRef(0, 0, 255), 4},
        {0, L"D-WORK-KAJU", L"荷重", white, 0},
        {1, L"D-STR", L"対策工", MakeColorRef(255, 0, 0), 4},
        {1, L"D-STR-TXT", L"対策工文字", white, 2},
        {1, L"D-STR-HTXT", L"対策工旗上げ", white, 0},
        {0, L"D-STR-DIM", L"堤体寸法", white, 0},
        {0, L"D-WORK-AREA", L"円弧範囲", white, 0},
        {0, L"D-WORK-CONTOUR", L"等値線", white, 0},
        {0, L"D-WORK-SLICE1", L"スライス図上流", MakeColorRef(0, 255, 0), 2},
        {0, L"D-WORK-SLICE2", L"スライス図下流", MakeColorRef(0, 255, 0), 2},
        {0, L"D-WORK-SLICEINFO1", L"スライス情報上流", white, 0},
        {0, L"D-WORK-SLICEINFO2", L"スライス情報下流", white, 0},
        {1, L"D-TTL-TXT", L"タイトル", white, 2},
        {1, L"D-BGD-TXT", L"土質", white, 0},
        {0, L"D-BMK", L"DL標高", yellow, 2},
        {0, L"D-BMK-TXT", L"DL標高文字", white, 2},
        {1, L"D-TTL-LINE", L"目盛", white, 2},
        {1, L"D-TTL-TXT", L"目盛線文字", white, 2},
        {1, L"D-TTL-LINE", L"用紙枠", white, 2},
        {1, L"D-TTL", L"図枠", yellow, 7},
    };
    // The rows fill layers 1 to 24 in order; the title row lands on index 17, which TITLE_ROW must
    // match.
    int index = 1;
    for (const Row& r : rows)
        m_Layer[index++].SetLayerSetting(r.output, r.layer, r.item, r.color, r.thick, 0, 350.0);
    // The title's size: 10 mm on A1, growing and shrinking with the paper.
    m_Layer[TITLE_ROW].m_dValue = 1000.0;
}

void CCadSetting::Store(CArchive& ar, int version) const {
    // Versions before FIRST_VERSION write nothing, and Load reads nothing for them, so the two
    // stay in step.
    if (version < FIRST_VERSION) return;
    ar << m_strText1 << m_strText2 << static_cast<int32_t>(m_nPaper) << static_cast<int32_t>(m_nScale)
       << m_strTitle << static_cast<int32_t>(m_nAutoDL) << m_dDL << static_cast<int32_t>(m_nSideStraParam)
       << static_cast<int32_t>(m_nMeter) << m_dCenterX << m_dCenterY << static_cast<int32_t>(LAYER_COUNT);
    // The count written just before lets Load read back fewer layers than LAYER_COUNT.
    for (const CLayerSetting& layer : m_Layer)
        layer.Store(ar, version);
}

void CCadSetting::Load(CArchive& ar, int version) {
    if (version < FIRST_VERSION) return;
    // Layers beyond the stored count keep their values, so the copy starts from this setting.
    CCadSetting read(*this);
    int32_t paper = 0, scale = 0, autoDL = 0, side = 0, meter = 0, count = 0;
    ar >> read.m_strText1 >> read.m_strText2 >> paper >> scale >> read.m_strTitle >> autoDL >> read.m_dDL >>
        side >> meter >> read.m_dCenterX >> read.m_dCenterY >> count;
    // A count above the table's thirty rows is refused before any layer is read; since every field
    // goes into the copy, a throw here leaves this setting as it was.
    ar.CheckCount(count, kMinLayerBytes);
    if (count > LAYER_COUNT)
        throw CArchiveException(CArchiveException::BadCount, "CAD layer count above the thirty layers");
    for (int i = 0; i < count; ++i)
        read.m_Layer[i].Load(ar, version);
    read.m_nPaper = paper;
    read.m_nScale = scale;
    read.m_nAutoDL = autoDL;
    read.m_nSideStraParam = side;
    read.m_nMeter = meter;

    // Documents up to version 34 get layers 9 and 10 replaced by the definitions SetDefaultLayer
    // gives those rows.
    if (version <= 34) {
        const int white = MakeColorRef(255, 255, 255);
        read.m_Layer[9].SetLayerSetting(1, L"D-STR-HTXT", L"対策工旗上げ", white, 0, 0, 350.0);
        read.m_Layer[10].SetLayerSetting(0, L"D-STR-DIM", L"堤体寸法", white, 0, 0, 350.0);
    }
    *this = read;
}

int CCadSetting::GetScales() const {
    // An index outside the table gives 0.
    if (m_nScale < 0 || m_nScale >= SCALE_COUNT) return 0;
    return kScales[m_nScale];
}

double CCadSetting::GetSizeX() const {
    return IsPaper(m_nPaper) ? kPapers[m_nPaper].width : 0.0;
}

double CCadSetting::GetSizeY() const {
    return IsPaper(m_nPaper) ? kPapers[m_nPaper].height : 0.0;
}

std::wstring CCadSetting::GetPaperStr(int index) {
    return IsPaper(index) ? std::wstring(kPapers[index].name) : std::wstring();
}

std::wstring CCadSetting::GetScaleStr(int index) {
    if (index < 0 || index >= SCALE_COUNT) return std::wstring();
    return L"1:" + IntToStr(kScales[index]);
}

std::wstring CCadSetting::GetPaperScaleInfo() const {
    // Paper 1 with scale 3 gives (A1)S=1:500; a scale index outside the table leaves the part
    // after S= empty.
    return L"(A" + IntToStr(m_nPaper) + L")S=" + GetScaleStr(m_nScale);
}

void CCadSetting::ResetLayerID() {
    for (CLayerSetting& layer : m_Layer)
        layer.m_nLayerID[0] = layer.m_nLayerID[1] = -1;
}

double CCadSetting::GetYohaku() const {
    return IsPaper(m_nPaper) ? kPapers[m_nPaper].margin : 0.0;
}

// The paper width relative to table entry 1, rounded with RoundPitch at pitch 1e-5: entry 0 gives
// about 1.41379 and entry 4 about 0.35315; an unknown paper gives 1.0.
double CCadSetting::GetFontSizeTimes() const {
    if (!IsPaper(m_nPaper)) return 1.0;
    return RoundPitch(kPapers[m_nPaper].width / kPapers[1].width, 1e-5);
}

double CCadSetting::GetNearTextSize(double size) {
    const int steps = static_cast<int>(sizeof(kTextSizeSteps) / sizeof(kTextSizeSteps[0]));
    // Size i is taken when the size is below step i; for example 4.0 is not below 2.15 or 3.0 but
    // is below 4.25, so it gives 3.5, and exactly 3.0 also gives 3.5.
    for (int i = 0; i < steps; ++i) {
        if (size < kTextSizeSteps[i]) return kTextSizes[i];
    }
    // At or above the last step, 17.0, the largest size, 20.0.
    return kTextSizes[steps];
}
