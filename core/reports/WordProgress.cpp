/*
 * Wraps a Word component and passes each writing call on to it until the run is stopped.
 * OutputBlock is the only call that asks the progress listener: it counts a page for each
 * page-break or landscape block and checks with the listener before each block. Once the listener
 * says no, every later text, table, template, picture and block call is dropped, and SaveDocument
 * returns 0 without saving. Close is passed on even after a stop.
 */
#include "core/reports/WordProgress.h"

#include <utility>

#include "core/base/ReportProgress.h"

CWordProgress::CWordProgress(std::unique_ptr<T_Word> component, IReportProgress& progress)
    : m_component(std::move(component)), m_progress(progress) {}

void CWordProgress::Close() {
    m_component->Close();
}

void CWordProgress::SetText(const std::wstring& field, const std::wstring& text) {
    if (!m_stopped) m_component->SetText(field, text);
}

void CWordProgress::SetTableText(const std::wstring& field, int32_t row, const std::wstring& text) {
    if (!m_stopped) m_component->SetTableText(field, row, text);
}

void CWordProgress::OpenTemplate(const std::wstring& path, bool newDocument) {
    if (!m_stopped) m_component->OpenTemplate(path, newDocument);
}

// The page number goes up before the listener is asked, so a break block reports the page it
// starts. A refused block is not written.
void CWordProgress::OutputBlock(const std::wstring& name) {
    if (m_stopped) return;
    // A page or section break starts the next page.
    if (name == kPageBreak || name == kLandscape) ++m_page;
    if (!m_progress.OnPage(m_page)) {
        m_stopped = true;
        return;
    }
    m_component->OutputBlock(name);
}

void CWordProgress::SetPicture(const std::wstring& name, std::vector<uint8_t> png) {
    if (!m_stopped) m_component->SetPicture(name, std::move(png));
}

int32_t CWordProgress::SaveDocument(const std::wstring& path) {
    return m_stopped ? 0 : m_component->SaveDocument(path);
}
