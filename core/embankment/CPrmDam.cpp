/*
 * Initialises, serialises, copies and compares the embankment body record and its parts, and
 * checks which inputs the chosen body type needs. Each part's Store and Load handle the same
 * fields in the same order, and fields added in later archive versions are gated on the version
 * number on both sides. When an older archive is read, those newer fields keep the values they had
 * before the call. Dimensions hold UNDEF_VALUE until they are entered or derived: IsValid tests
 * that the chosen type's inputs are defined, and ResetCalcLength clears the derived lengths.
 */
#include "core/embankment/CPrmDam.h"

#include "platform/Archive.h"

namespace {

// Integers always go through a fixed 32-bit form, so the stored layout does not depend on the
// width of int.
void StoreInt(CArchive& ar, int v) {
    ar << static_cast<int32_t>(v);
}

int LoadInt(CArchive& ar) {
    int32_t v = 0;
    ar >> v;
    return v;
}

}  // namespace

// ---- DAMBODY ----

void DAMBODY::Init() {
    B = Bb = TM1 = TM2 = Hc = UNDEF_VALUE;
    nUpStage = 2;
    HF = N1 = HF1 = HF2 = WF = UNDEF_VALUE;
    nDownStage = 2;
    HB = N2 = HB1 = HB2 = WB = UNDEF_VALUE;
}

void DAMBODY::Store(CArchive& ar, int version) const {
    ar << B << Bb << TM1 << TM2;
    // Hc is written from version 5 and the stage counts from version 3; Load mirrors this exact
    // order, so the two functions must change together.
    if (version >= 5) ar << Hc;
    if (version >= 3) StoreInt(ar, nUpStage);
    ar << HF << N1 << HF1 << HF2 << WF;
    if (version >= 3) StoreInt(ar, nDownStage);
    ar << HB << N2 << HB1 << HB2 << WB;
}

void DAMBODY::Load(CArchive& ar, int version) {
    ar >> B >> Bb >> TM1 >> TM2;
    if (version >= 5) ar >> Hc;
    if (version >= 3) nUpStage = LoadInt(ar);
    ar >> HF >> N1 >> HF1 >> HF2 >> WF;
    if (version >= 3) nDownStage = LoadInt(ar);
    ar >> HB >> N2 >> HB1 >> HB2 >> WB;
}

bool DAMBODY::IsSame(const DAMBODY& o) const {
    // Exact comparison of every field, the derived lengths included, so bodies that differ only in
    // a derived value are not the same.
    return B == o.B && Bb == o.Bb && TM1 == o.TM1 && TM2 == o.TM2 && Hc == o.Hc && nUpStage == o.nUpStage &&
           HF == o.HF && N1 == o.N1 && HF1 == o.HF1 && HF2 == o.HF2 && WF == o.WF &&
           nDownStage == o.nDownStage && HB == o.HB && N2 == o.N2 && HB1 == o.HB1 && HB2 == o.HB2 &&
           WB == o.WB;
}

// ---- DAMLAYER ----

void DAMLAYER::Init() {
    bUp = 0;
    N3 = TF1 = TF2 = TF3 = UNDEF_VALUE;
    bDown = 0;
    N4 = TB1 = TB2 = UNDEF_VALUE;
}

void DAMLAYER::Store(CArchive& ar, int version) const {
    StoreInt(ar, bUp);
    ar << N3 << TF1 << TF2;
    if (version >= 5) ar << TF3;
    StoreInt(ar, bDown);
    ar << N4 << TB1 << TB2;
}

void DAMLAYER::Load(CArchive& ar, int version) {
    bUp = LoadInt(ar);
    ar >> N3 >> TF1 >> TF2;
    if (version >= 5) ar >> TF3;
    bDown = LoadInt(ar);
    ar >> N4 >> TB1 >> TB2;
}

bool DAMLAYER::IsSame(const DAMLAYER& o) const {
    return bUp == o.bUp && N3 == o.N3 && TF1 == o.TF1 && TF2 == o.TF2 && TF3 == o.TF3 && bDown == o.bDown &&
           N4 == o.N4 && TB1 == o.TB1 && TB2 == o.TB2;
}

// ---- DAMZONE ----

void DAMZONE::Init() {
    HD = BD = N7 = N8 = Bd1 = Bd2 = Hd1 = N9 = N10 = Bd3 = Bd4 = Hd2 = UNDEF_VALUE;
}

void DAMZONE::Store(CArchive& ar) const {
    ar << HD << BD << N7 << N8 << Bd1 << Bd2 << Hd1 << N9 << N10 << Bd3 << Bd4 << Hd2;
}

void DAMZONE::Load(CArchive& ar) {
    ar >> HD >> BD >> N7 >> N8 >> Bd1 >> Bd2 >> Hd1 >> N9 >> N10 >> Bd3 >> Bd4 >> Hd2;
}

bool DAMZONE::IsSame(const DAMZONE& o) const {
    return HD == o.HD && BD == o.BD && N7 == o.N7 && N8 == o.N8 && Bd1 == o.Bd1 && Bd2 == o.Bd2 &&
           Hd1 == o.Hd1 && N9 == o.N9 && N10 == o.N10 && Bd3 == o.Bd3 && Bd4 == o.Bd4 && Hd2 == o.Hd2;
}

// ---- DAMBLOCK ----

void DAMBLOCK::Init() {
    // The facing starts switched on; archives before version 3 carry no switch, and Load then
    // leaves bOn as it was.
    bOn = 1;
    N5 = N6 = Bk1 = Bk2 = Hk = UNDEF_VALUE;
}

void DAMBLOCK::Store(CArchive& ar, int version) const {
    if (version >= 3) StoreInt(ar, bOn);
    ar << N5 << N6 << Bk1 << Bk2 << Hk;
}

void DAMBLOCK::Load(CArchive& ar, int version) {
    if (version >= 3) bOn = LoadInt(ar);
    ar >> N5 >> N6 >> Bk1 >> Bk2 >> Hk;
}

bool DAMBLOCK::IsSame(const DAMBLOCK& o) const {
    return bOn == o.bOn && N5 == o.N5 && N6 == o.N6 && Bk1 == o.Bk1 && Bk2 == o.Bk2 && Hk == o.Hk;
}

// ---- DAMSHEET ----

void DAMSHEET::Init() {
    for (double& v : dVal)
        v = UNDEF_VALUE;
    // Sheet values start undefined, with the sheet line derived from them by default.
    nAuto = 1;
}

void DAMSHEET::Store(CArchive& ar) const {
    for (double v : dVal)
        ar << v;
    StoreInt(ar, nAuto);
}

void DAMSHEET::Load(CArchive& ar) {
    for (double& v : dVal)
        ar >> v;
    nAuto = LoadInt(ar);
}

bool DAMSHEET::IsSame(const DAMSHEET& o) const {
    for (int i = 0; i < VALUE_COUNT; ++i)
        if (dVal[i] != o.dVal[i]) return false;
    return nAuto == o.nAuto;
}

// ---- CPrmDam record ----

void CPrmDam::Init() {
    m_nType = TYPE_UNIFORM;
    m_nOption = 1;
    m_Body.Init();
    m_Layer.Init();
    m_Zone.Init();
    m_dT = UNDEF_VALUE;
    m_Block.Init();
    m_Sheet.Init();
    m_nZoneClosed = 0;
    for (CDPoly& line : m_Line)
        line.Init();
    m_nLabelMode = 1;
    m_strError.clear();
}

namespace {
// Lines in stored order before the crest cover and the sheet line.
constexpr int kStoredLines[] = {CPrmDam::LINE_UPSLOPE,   CPrmDam::LINE_UPLAYER, CPrmDam::LINE_DOWNLAYER,
                                CPrmDam::LINE_DOWNSLOPE, CPrmDam::LINE_BLOCK,   CPrmDam::LINE_BLOCKREAR,
                                CPrmDam::LINE_BACKFILL,  CPrmDam::LINE_ZONE};
}  // namespace

void CPrmDam::Store(CArchive& ar, int version) const {
    StoreInt(ar, m_nType);
    StoreInt(ar, m_nOption);
    m_Body.Store(ar, version);
    m_Layer.Store(ar, version);
    m_Zone.Store(ar);
    ar << m_dT;
    m_Block.Store(ar, version);
    StoreInt(ar, m_nZoneClosed);
    // LINE_CREST lies between the layer lines in index order but is written after these eight
    // lines, and only from version 5, so stored order differs from index order.
    for (int i : kStoredLines)
        m_Line[i].Store(ar);
    if (version >= 5) m_Line[LINE_CREST].Store(ar);
    // The sheet values and the sheet line exist only from version 28.
    if (version >= 28) {
        m_Sheet.Store(ar);
        m_Line[LINE_SHEET].Store(ar);
    }
}

void CPrmDam::Load(CArchive& ar, int version) {
    m_nType = LoadInt(ar);
    m_nOption = LoadInt(ar);
    m_Body.Load(ar, version);
    m_Layer.Load(ar, version);
    // No input sets the crest cover; a stored value is not trusted.
    m_Layer.TF3 = UNDEF_VALUE;
    m_Zone.Load(ar);
    ar >> m_dT;
    m_Block.Load(ar, version);
    m_nZoneClosed = LoadInt(ar);
    // A line is read whole before it replaces the held one, so a damaged record never leaves a
    // body line half appended to an older one.
    auto loadLine = [&ar](CDPoly& line) {
        CDPoly read;
        read.Load(ar);
        line = std::move(read);
    };
    for (int i : kStoredLines)
        loadLine(m_Line[i]);
    if (version >= 5) loadLine(m_Line[LINE_CREST]);
    if (version >= 28) {
        m_Sheet.Load(ar);
        loadLine(m_Line[LINE_SHEET]);
    }
}

void CPrmDam::Copy(const CPrmDam* other) {
    // A null or self source changes nothing; m_bModify and m_nLabelMode are never copied.
    if (other == nullptr || other == this) return;
    m_nType = other->m_nType;
    m_nOption = other->m_nOption;
    m_Body = other->m_Body;
    m_Layer = other->m_Layer;
    m_Zone = other->m_Zone;
    m_dT = other->m_dT;
    m_Block = other->m_Block;
    m_Sheet = other->m_Sheet;
    m_nZoneClosed = other->m_nZoneClosed;
    for (int i = 0; i < LINE_COUNT; ++i)
        m_Line[i].Copy(&other->m_Line[i], true);
    m_strError = other->m_strError;
}

bool CPrmDam::IsSame(const CPrmDam* other) const {
    if (other == nullptr) return false;
    // Only the dimensions and switches are compared: the body lines, m_nZoneClosed and the error
    // text are not.
    return m_nType == other->m_nType && m_nOption == other->m_nOption && m_Body.IsSame(other->m_Body) &&
           m_Layer.IsSame(other->m_Layer) && m_Zone.IsSame(other->m_Zone) && m_dT == other->m_dT &&
           m_Block.IsSame(other->m_Block) && m_Sheet.IsSame(other->m_Sheet);
}

bool CPrmDam::IsValid() const {
    const DAMBODY& b = m_Body;
    // These five values are required for every body type.
    if (!IsValidValue(b.B) || !IsValidValue(b.N1) || !IsValidValue(b.HF1) || !IsValidValue(b.N2) || !IsValidValue(b.HB1)) return false;
    // A missing berm width stands for no berm, and then the upper stage is not required.
    if (b.nUpStage == 2 && IsValidValue(b.WF) && !IsValidValue(b.HF2)) return false;
    // For example, with two downstream stages, WB = 3 and HB2 undefined the body is invalid, while
    // an undefined WB lets HB2 be undefined too.
    if (b.nDownStage == 2 && IsValidValue(b.WB) && !IsValidValue(b.HB2)) return false;

    const DAMLAYER& l = m_Layer;
    // A layer that is switched off needs neither its gradient nor its thickness; this result is
    // used only by the uniform, inclined-zone and central-zone types.
    const bool layersValid = (l.bUp == 0 || (IsValidValue(l.N3) && IsValidValue(l.TF1))) &&
                             (l.bDown == 0 || (IsValidValue(l.N4) && IsValidValue(l.TB1)));
    switch (m_nType) {
        case TYPE_UNIFORM:
            if (!layersValid) return false;
            break;
        case TYPE_SLOPE:
        case TYPE_CENTER: {
            const DAMZONE& z = m_Zone;
            if (!layersValid) return false;
            if (!IsValidValue(z.HD) || !IsValidValue(z.BD) || !IsValidValue(z.N7) || !IsValidValue(z.N8) || !IsValidValue(z.Bd1) ||
                !IsValidValue(z.N9) || !IsValidValue(z.N10) || !IsValidValue(z.Bd4) || !IsValidValue(z.Hd2))
                return false;
            break;
        }
        case TYPE_FACEBLOCK:
            if (!IsValidValue(m_dT)) return false;
            break;
        case TYPE_SHEET:
            for (double v : m_Sheet.dVal)
                if (!IsValidValue(v)) return false;
            break;
        // An unknown type is checked only for the common body values and the block facing.
        default:
            break;
    }
    // The facing dimensions are required only while m_nOption is 1 and the facing is switched on.
    if (m_nOption == 1 && m_Block.bOn != 0) {
        const DAMBLOCK& k = m_Block;
        if (!IsValidValue(k.N5) || !IsValidValue(k.N6) || !IsValidValue(k.Bk1) || !IsValidValue(k.Bk2) || !IsValidValue(k.Hk))
            return false;
    }
    return true;
}

bool CPrmDam::IsCalcParameterValid() const {
    // Both lengths are written when the body is laid on the ground, and ResetCalcLength clears
    // both.
    return IsValidValue(m_Body.HB1) && IsValidValue(m_Body.Bb);
}

void CPrmDam::ResetDummyLine() {
    // Every line before LINE_SHEET is cleared, so the sheet line and m_nZoneClosed survive.
    for (int i = 0; i < LINE_SHEET; ++i)
        m_Line[i].Init();
    m_strError.clear();
}

void CPrmDam::ResetCalcLength() {
    m_Body.Bb = m_Body.TM1 = m_Body.TM2 = m_Body.Hc = UNDEF_VALUE;
    m_Body.HF = m_Body.HB = m_Body.HB1 = UNDEF_VALUE;
    m_Layer.TF2 = m_Layer.TB2 = UNDEF_VALUE;
    m_Zone.Bd2 = m_Zone.Hd1 = m_Zone.Bd3 = UNDEF_VALUE;
}

std::wstring CPrmDam::TrimTrailingZeros(const std::wstring& text) {
    // Text without a point is returned unchanged.
    const size_t dot = text.find(L'.');
    if (dot == std::wstring::npos) return text;
    size_t end = text.size();
    // Keep the first digit after the point.
    while (end > dot + 2 && text[end - 1] == L'0')
        --end;
    return text.substr(0, end);
}
