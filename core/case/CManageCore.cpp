/*
 * Operations on one open document's root: creating its cases, writing and reading the document
 * body, drawing the active case, and asking or resetting state across every case of the array.
 * Loading reads into locals and swaps them in only once the whole body has been read. The empty
 * document made for reading a file into leaves the application's rounding as it was, and
 * TakeDocument then makes the taken document's rounding current.
 */
#include "core/case/CManageCore.h"

#include <utility>

#include "core/case/CCase.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"

void CManageCore::InitCore() {
    m_CaseArray.CreateCase();
    ResetModify();
}

void CManageCore::StoreCore(CArchive& ar, int version) const {
    m_CaseArray.Store(ar, version);
    if (version >= CCadSetting::FIRST_VERSION) m_Reg.m_CadSetting.Store(ar, version);
}

void CManageCore::LoadCore(CArchive& ar, int version) {
    CCaseArray::Loaded loaded = CCaseArray::Read(ar, version, true);
    // The CAD settings start as a copy of the held ones, so a body older than their first version
    // keeps the current settings instead of defaults.
    CCadSetting cad(m_Reg.m_CadSetting);
    if (version >= CCadSetting::FIRST_VERSION) cad.Load(ar, version);
    m_CaseArray.Take(loaded);
    m_Reg.m_CadSetting = cad;
}

void CManageCore::DrawCore() {
    m_CaseArray.GetActiveCase()->Draw(&m_Reg);
}

bool CManageCore::IsModify() const {
    for (int i = 0; i < m_CaseArray.GetSize(); ++i) {
        if (m_CaseArray.GetCase(i)->IsModify()) return true;
    }
    return false;
}

void CManageCore::ResetModify() {
    for (int i = 0; i < m_CaseArray.GetSize(); ++i)
        m_CaseArray.GetCase(i)->ResetModify();
}

void CManageCore::ClearResult() {
    for (int i = 0; i < m_CaseArray.GetSize(); ++i)
        m_CaseArray.GetCase(i)->ClearResult(true);
}

bool CManageCore::IsLoadNoticeSet() const {
    for (int i = 0; i < m_CaseArray.GetSize(); ++i) {
        if (m_CaseArray.GetCase(i)->m_nLoadNotice == CCase::NOTICE_LIQUID_CLEARED) return true;
    }
    return false;
}

std::unique_ptr<CManageCore> CManageCore::CreateEmpty() const {
    auto core = std::make_unique<CManageCore>();
    core->m_Reg = m_Reg;
    core->m_CaseArray.m_Rounding = m_CaseArray.m_Rounding;
    // Creating the cases makes their rounding the application's; the open document's stays so.
    const CRounding application = SystemManage::GetRounding();
    core->m_CaseArray.CreateCase();
    SystemManage::SetRounding(application);
    core->ResetModify();
    return core;
}

void CManageCore::TakeDocument(CManageCore& loaded) {
    m_CaseArray.Swap(loaded.m_CaseArray);
    std::swap(m_Reg.m_CadSetting, loaded.m_Reg.m_CadSetting);
    // The application's rounding follows the cases now held; the other document receives the
    // previous cases and CAD settings in exchange.
    SystemManage::SetRounding(m_CaseArray.m_Rounding);
}
