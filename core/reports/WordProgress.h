#pragma once
// The Word component of a run that shows its progress: every call goes on to the real component
// until the user stops the run, after which nothing more reaches it. Pages are counted by the
// page and section breaks the chapters ask for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WordComponent.h"

class IReportProgress;

class CWordProgress final : public T_Word {
public:
    CWordProgress(std::unique_ptr<T_Word> component, IReportProgress& progress);

    bool IsStopped() const { return m_stopped; }

    void Close() override;
    void SetText(const std::wstring& field, const std::wstring& text) override;
    void SetTableText(const std::wstring& field, int32_t row, const std::wstring& text) override;
    void OpenTemplate(const std::wstring& path, bool newDocument = true) override;
    void OutputBlock(const std::wstring& name) override;
    void SetPicture(const std::wstring& name, std::vector<uint8_t> png) override;
    int32_t SaveDocument(const std::wstring& path) override;
    std::wstring SaveError() const override { return m_component->SaveError(); }

private:
    std::unique_ptr<T_Word> m_component;
    IReportProgress& m_progress;
    int m_page = 1;
    bool m_stopped = false;
};
