/*
 * Owns the document's cases through unique pointers, together with the active index and the
 * rounding rules, and passes the rounding to SystemManage whenever cases are created, reset or
 * loaded. Loading runs in two steps: Read checks the header and reads every case into a Loaded
 * value without touching the array, and Take swaps those cases in after filling the array to
 * twenty. Store always writes twenty cases, writing an empty flag for any slot that is missing.
 */
#include "core/case/CCaseArray.h"

#include <utility>

#include "core/case/CCase.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

CCaseArray::Loaded::Loaded() = default;
CCaseArray::Loaded::Loaded(Loaded&&) noexcept = default;
CCaseArray::Loaded& CCaseArray::Loaded::operator=(Loaded&&) noexcept = default;
CCaseArray::Loaded::~Loaded() = default;

CCaseArray::CCaseArray() = default;
CCaseArray::~CCaseArray() = default;

// The rounding is handed on before the old cases go, and the twenty new cases start empty.
void CCaseArray::CreateCase() {
    m_nActive = 0;
    SystemManage::SetRounding(m_Rounding);
    DeleteCase();
    m_cases.resize(CASE_COUNT);
    for (auto& c : m_cases)
        c = std::make_unique<CCase>();
}

void CCaseArray::DeleteCase() {
    m_cases.clear();
}

void CCaseArray::InitData() {
    m_nActive = 0;
    SystemManage::SetRounding(m_Rounding);
}

CCase* CCaseArray::GetCase(int i) {
    return CheckedAt(m_cases, i).get();
}

const CCase* CCaseArray::GetCase(int i) const {
    return CheckedAt(m_cases, i).get();
}

// The count is always written as 20, so a shorter or partly null array still stores twenty cases,
// the missing ones as a zero used flag.
void CCaseArray::Store(CArchive& ar, int version) const {
    m_Rounding.Store(ar, version);
    ar << static_cast<int32_t>(CASE_COUNT) << static_cast<int32_t>(m_nActive);
    for (int i = 0; i < CASE_COUNT; ++i) {
        if (i < GetSize() && m_cases[static_cast<size_t>(i)])
            m_cases[static_cast<size_t>(i)]->Store(ar, version);
        else
            ar << static_cast<int32_t>(0);  // an empty case
    }
}

// Nothing of the array changes here; a throw from any case drops the partly read Loaded. Example:
// an active index of 20 throws before any case is read, while a count of 3 reads three cases.
CCaseArray::Loaded CCaseArray::Read(CArchive& ar, int version, bool rebuild) {
    if (!ar.IsLoading()) throw CArchiveException(CArchiveException::BadFormat, "archive is not for loading");
    Loaded loaded;
    loaded.rounding.Load(ar, version);
    int32_t count = 0;
    int32_t active = 0;
    ar >> count >> active;
    if (count < 0 || count > CASE_COUNT) throw CArchiveException(CArchiveException::BadCount, "case count");
    // Each case is at least its used flag.
    ar.CheckCount(count, sizeof(int32_t));
    if (active < 0 || active >= CASE_COUNT)
        throw CArchiveException(CArchiveException::BadFormat, "active case");
    loaded.active = active;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_unique<CCase>();
        c->Load(ar, version, rebuild);
        loaded.cases.push_back(std::move(c));
    }
    return loaded;
}

// The cases are swapped in, so the array's previous cases end up in loaded and go with it. Slots
// from the count on keep their old cases.
void CCaseArray::Take(Loaded& loaded) {
    if (GetSize() < CASE_COUNT) {
        m_cases.resize(CASE_COUNT);
        for (auto& c : m_cases)
            if (!c) c = std::make_unique<CCase>();
    }
    for (size_t i = 0; i < loaded.cases.size() && i < m_cases.size(); ++i)
        std::swap(m_cases[i], loaded.cases[i]);
    m_Rounding = loaded.rounding;
    m_nActive = loaded.active;
    SystemManage::SetRounding(m_Rounding);
}

void CCaseArray::Load(CArchive& ar, int version, bool rebuild) {
    Loaded loaded = Read(ar, version, rebuild);
    Take(loaded);
}

void CCaseArray::Swap(CCaseArray& other) {
    std::swap(m_Rounding, other.m_Rounding);
    std::swap(m_nActive, other.m_nActive);
    std::swap(m_cases, other.m_cases);
}

void CCaseArray::SwapCases(int a, int b) {
    std::swap(CheckedAt(m_cases, a), CheckedAt(m_cases, b));
}
