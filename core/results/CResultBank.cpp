/*
 * Holds the result of one counterweight fill and moves it between memory and the archive. Load
 * builds a complete copy in a temporary and only then copies it over this one through Copy.
 */
#include "core/results/CResultBank.h"

#include "platform/Archive.h"

void CResultBank::Init() {
    m_nValid = 0;
    m_dCrestWidth = UNDEF_VALUE;
    m_dCrestHeight = UNDEF_VALUE;
    m_dGradient = UNDEF_VALUE;
    m_dSlopeHeight = UNDEF_VALUE;
    m_dArea = UNDEF_VALUE;
    // Init resets the dimensions and also empties the outline, block and section through InitPoly.
    InitPoly();
}

void CResultBank::InitPoly() {
    m_outline.Init();
    m_block.Init();
    m_danmen.Init();
}

void CResultBank::Copy(const CResultBank* other) {
    if (other == nullptr || other == this) return;
    m_nValid = other->m_nValid;
    m_dCrestWidth = other->m_dCrestWidth;
    m_dCrestHeight = other->m_dCrestHeight;
    m_dGradient = other->m_dGradient;
    m_dSlopeHeight = other->m_dSlopeHeight;
    m_dArea = other->m_dArea;
    m_outline.Copy(&other->m_outline, true);
    m_block.Copy(&other->m_block);
    m_danmen.Copy(&other->m_danmen);
}

void CResultBank::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_nValid);
    // This field order must match Load exactly, since nothing in the stream marks where one field
    // ends.
    ar << m_dCrestWidth << m_dCrestHeight << m_dGradient << m_dSlopeHeight << m_dArea;
    m_outline.Store(ar);
    // The block's polygon, inner point, inner outlines and soil, as the block stores itself.
    m_block.Store(ar, version);
    m_danmen.Store(ar, version);
}

void CResultBank::Load(CArchive& ar, int version) {
    // The outline and the section append what they read: read into a fresh result.
    CResultBank read;
    int32_t valid = 0;
    ar >> valid;
    read.m_nValid = valid;
    ar >> read.m_dCrestWidth >> read.m_dCrestHeight >> read.m_dGradient >> read.m_dSlopeHeight >>
        read.m_dArea;
    read.m_outline.Load(ar);
    read.m_block.Load(ar, version);
    read.m_danmen.Load(ar, version);
    // Reached only when every read above has succeeded.
    Copy(&read);
}
