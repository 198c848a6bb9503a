#pragma once
// The texts that name the site, the survey line and the case, with ten comment lines.
#include <string>

class CArchive;

class CPrmJobsite {
public:
    static constexpr int COMMENT_COUNT = 10;

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy
    std::wstring m_strSite;  // 現場名
    std::wstring m_strLine;  // 測線名
    std::wstring m_strCase;  // ケース名
    std::wstring m_strComment[COMMENT_COUNT];

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmJobsite* other);
    bool IsSame(const CPrmJobsite* other) const;
    bool IsValid() const { return true; }

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }
};
