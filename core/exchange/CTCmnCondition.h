#pragma once
// The calculation condition of the common terrain XML.
#include "core/base/NumericValues.h"

class CXmlNode;

class CTCmnCondition {
public:
    CTCmnCondition() = default;
    CTCmnCondition(const CTCmnCondition&) = default;
    CTCmnCondition& operator=(const CTCmnCondition&) = default;
    virtual ~CTCmnCondition() = default;

    void Init();
    // 1 only for the value 1, though the file writes "1" for any nonzero value.
    int GetQuake() const { return quake == 1 ? 1 : 0; }
    void SetQuake(int q) { quake = q; }
    double GetFsp() const { return fsp; }
    void SetFsp(double v) { fsp = v; }
    double GetFspQ() const { return fspQ; }
    void SetFspQ(double v) { fspQ = v; }
    double GetKh() const { return kh; }
    void SetKh(double v) { kh = v; }
    int GetRRMethod() const { return rrMethod == 1 ? 1 : 0; }
    void SetRRMethod(int m) { rrMethod = m; }

    // Reads from under the COND element; what the element lacks keeps its value.
    void ReadXML(CXmlNode* cond);
    // Appends the condition's children to the COND element.
    void WriteXML(CXmlNode* cond) const;

    int quake = 0;
    double fsp = UNDEF_VALUE;
    double fspQ = UNDEF_VALUE;
    double kh = UNDEF_VALUE;
    int rrMethod = 0;
};
