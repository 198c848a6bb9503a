// The section look-ups that every slice list of a search run shares, one set per pattern.
#include "core/stability/CCalcInput.h"

void CCalcInput::PrepareSliceSections() {
    m_PreparedSections.clear();
    const int standard = m_Reference.m_nStandard;
    // As the slip-line driver prepares a list's own: the same seepage line, the same names.
    const int displayMode = m_Reference.m_nTerrainModel == 1 ? 2 : 0;
    for (int p = 0; p < GetPatternCount(); ++p) {
        const CDPolyString* soak = m_Calc.GetSoakLine(standard, p);
        auto section = std::make_unique<CSliceSection>();
        section->Prepare(m_Tikei, soak != nullptr && soak->GetSize() >= 2 ? soak : nullptr, displayMode);
        m_PreparedSections.push_back(std::move(section));
    }
}

void CCalcInput::ReleaseSliceSections() {
    m_PreparedSections.clear();
}

const CSliceSection* CCalcInput::GetPreparedSection(int p) const {
    if (p < 0 || p >= static_cast<int>(m_PreparedSections.size())) return nullptr;
    return m_PreparedSections[static_cast<size_t>(p)].get();
}
