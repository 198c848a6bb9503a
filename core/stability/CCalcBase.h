#pragma once
// The base of the safety-factor calculators: which method, and the calculation input, slice list and
// slip line that one calculation works on. None of them is owned.
#include <string>

class CCompoundLine;
class CCalcInput;
class CSliceList;

class CCalcBase {
public:
    int m_nMethod = -1;
    std::wstring m_strName;
    int m_nSide = 0;  // 0 upstream, 1 downstream
    const CCalcInput* m_pData = nullptr;
    CSliceList* m_pList = nullptr;
    const CCompoundLine* m_pSlipLine = nullptr;

    CCalcBase() = default;
    CCalcBase(const CCalcBase&) = default;
    CCalcBase& operator=(const CCalcBase&) = default;
    virtual ~CCalcBase() = default;

    virtual void Init();
    void SetData(const CCalcInput* data, CSliceList* list, const CCompoundLine* slip) {
        m_pData = data;
        m_pList = list;
        m_pSlipLine = slip;
    }
    virtual void CalcFs() = 0;
};
