#pragma once
// The document-wide settings registry handed to every drawing method: drawing settings, print
// selection, liquefaction levels, CAD settings and the shown water-level pattern. Only the CAD
// settings belong to the document; the application copies the others in from its settings.
#include "core/model/CCadSetting.h"
#include "core/model/CCurrentViewCondition.h"
#include "core/model/CRefDraw.h"
#include "core/model/CRefLiquid.h"
#include "core/model/CRefPrint.h"

class CReg {
public:
    CRefDraw m_RefDraw;
    CRefPrint m_RefPrint;
    CRefLiquid m_RefLiquid;
    CCadSetting m_CadSetting;
    CCurrentViewCondition m_ViewCondition;

    // The CAD settings start at their defaults; the rest waits for Default.
    CReg() = default;
    CReg(const CReg&) = default;
    CReg& operator=(const CReg&) = default;

    void Default();
    void ResetCurrentView(int standard, int pattern) { m_ViewCondition.Set(standard, pattern); }
};
