// What the paper chapters ask of the page engine through the case.
#include <cmath>

#include "core/case/CCase.h"
#include "platform/CInsAll3.h"

void CCase::SetGraphNameExtent(CInsAll3* engine, const std::wstring& name, const std::wstring& extent) {
    if (engine != nullptr) engine->SetGraphNameExtent(name, extent);
}

double CCase::GetCurrentPositionRate() const {
    if (m_pInsAll == nullptr) return 0.0;
    const double height = std::abs(m_pInsAll->GetPageHeight());
    return height > 0 ? std::abs(m_pInsAll->GetCurrentPosition()) / height : 0.0;
}
