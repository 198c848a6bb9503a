/*
 * Holds the case's identifying texts and comment lines and moves them to and from the archive.
 * Load reads into a temporary and passes it to Copy, which copies only the texts.
 */
#include "core/model/CPrmJobsite.h"

#include "platform/Archive.h"

namespace {
// Documents of these versions carry one more text after the case name, always empty.
bool HasSpareText(int version) {
    // This covers versions 25 through 29 inclusive.
    return version >= 25 && version <= 29;
}
}  // namespace

void CPrmJobsite::Init() {
    m_strSite.clear();
    m_strLine.clear();
    m_strCase.clear();
    for (std::wstring& s : m_strComment)
        s.clear();
}

void CPrmJobsite::Store(CArchive& ar, int version) const {
    ar << m_strSite << m_strLine << m_strCase;
    // An empty text is written here so that the record layout of those versions lines up.
    if (HasSpareText(version)) ar << std::wstring();
    for (const std::wstring& s : m_strComment)
        ar << s;
}

void CPrmJobsite::Load(CArchive& ar, int version) {
    CPrmJobsite read;
    ar >> read.m_strSite >> read.m_strLine >> read.m_strCase;
    if (HasSpareText(version)) {
        std::wstring spare;
        // The spare text is read and dropped so that the comments that follow are read from the
        // right place.
        ar >> spare;
    }
    for (std::wstring& s : read.m_strComment)
        ar >> s;
    Copy(&read);
}

void CPrmJobsite::Copy(const CPrmJobsite* other) {
    if (other == nullptr || other == this) return;
    m_strSite = other->m_strSite;
    m_strLine = other->m_strLine;
    m_strCase = other->m_strCase;
    for (int i = 0; i < COMMENT_COUNT; ++i)
        m_strComment[i] = other->m_strComment[i];
}

bool CPrmJobsite::IsSame(const CPrmJobsite* other) const {
    if (other == nullptr) return false;
    if (m_strSite != other->m_strSite || m_strLine != other->m_strLine || m_strCase != other->m_strCase)
        return false;
    for (int i = 0; i < COMMENT_COUNT; ++i) {
        if (m_strComment[i] != other->m_strComment[i]) return false;
    }
    return true;
}
