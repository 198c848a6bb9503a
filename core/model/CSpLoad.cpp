#include "core/model/CSpLoad.h"

#include "platform/Archive.h"

namespace {
constexpr int VERSION_STATE_FLAGS = 12;  // the two state switches alone, up to 24
constexpr int VERSION_LOAD_RECORD = 25;  // the whole load record
}  // namespace

void CSpLoad::Init() {
    m_line.Init();
    m_load.Init();
}

void CSpLoad::Store(CArchive& ar, int version) const {
    m_line.Store(ar);
    if (version >= VERSION_LOAD_RECORD) {
        m_load.Store(ar, version);
    } else if (version >= VERSION_STATE_FLAGS) {
        ar << m_load.normal << m_load.seismic;
    }
}

void CSpLoad::Load(CArchive& ar, int version) {
    Init();
    m_line.Load(ar);
    if (version >= VERSION_LOAD_RECORD) {
        m_load.Load(ar, version);
    } else if (version >= VERSION_STATE_FLAGS) {
        ar >> m_load.normal >> m_load.seismic;
    }
}

void CSpLoad::Copy(const CSpLoad* other) {
    if (other == nullptr || other == this) return;
    Init();
    m_line.Copy(&other->m_line, true);
    m_load = other->m_load;
}

bool CSpLoad::IsSame(const CSpLoad* other) const {
    return other != nullptr && m_line.IsSame(&other->m_line, true) && m_load.IsSame(other->m_load);
}
