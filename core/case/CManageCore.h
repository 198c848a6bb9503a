#pragma once
// The root of one open document: the twenty design cases with the rounding rules and the
// document-wide settings registry, of which the CAD settings are stored with the document.
#include <memory>

#include "core/case/CCaseArray.h"
#include "core/model/CReg.h"

class CArchive;

class CManageCore {
public:
    CCaseArray m_CaseArray;
    CReg m_Reg;

    CManageCore() = default;
    CManageCore(const CManageCore&) = delete;
    CManageCore& operator=(const CManageCore&) = delete;
    ~CManageCore() { m_CaseArray.DeleteCase(); }

    // Twenty empty cases, case 0 active, nothing modified; the registry stays.
    void InitCore();
    void DefaultReg() { m_Reg.Default(); }
    // The document body: the case array, then from version 30 the CAD settings.
    void StoreCore(CArchive& ar, int version) const;
    // A damaged body raises the archive error and changes nothing.
    void LoadCore(CArchive& ar, int version);
    // Raises CIndexError when the active index lies outside the cases.
    void DrawCore();

    bool IsModify() const;
    void ResetModify();
    void ClearResult();
    // Some case lost its results to the upgrade of an old document.
    bool IsLoadNoticeSet() const;

    double Round(double x, int code) const { return m_CaseArray.m_Rounding.Round(x, code); }
    double Round2(double x, int code) const { return m_CaseArray.m_Rounding.Round2(x, code); }
    CRounding* GetRoundBase() { return &m_CaseArray.m_Rounding; }

    // An empty document with a copy of this one's registry, for reading a file into.
    std::unique_ptr<CManageCore> CreateEmpty() const;
    // Takes the cases, rounding and CAD settings of a document read whole; the other gets ours.
    void TakeDocument(CManageCore& loaded);
};
