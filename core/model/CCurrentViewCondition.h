#pragma once
// The water-level pattern that the view shows: the section terrain draws only the loads that
// act in it.
class CCurrentViewCondition {
public:
    int m_nStandard = 0;  // design standard
    int m_nPattern = 0;   // pattern index within the standard

    CCurrentViewCondition() = default;
    CCurrentViewCondition(const CCurrentViewCondition&) = default;
    CCurrentViewCondition& operator=(const CCurrentViewCondition&) = default;
    virtual ~CCurrentViewCondition() = default;

    void Default() { Set(0, 0); }
    void Set(int standard, int pattern) {
        m_nStandard = standard;
        m_nPattern = pattern;
    }
};
