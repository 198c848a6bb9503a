#pragma once
// A view for pinning the model's drawings by recorded calls: the world (0, 0)-(128, 64) on a grid
// rectangle of 12800 by 6400 logical units, so 1 m is 100 units, 1 mm of output is 1 m, and
// whole and half metres map exactly.
#include <string>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "platform/RecordingDevice.h"

struct DrawTestView {
    CRecordingDevice dc;
    CViewInfo view;

    DrawTestView() {
        view.SetRange(0, 0, 128, 64);
        view.m_rcGrid = CRect(0, 6400, 12800, 0);
        view.m_pDC = &dc;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : dc.calls)
            names.push_back(c.name);
        return names;
    }
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        for (const auto& c : dc.Calls("TextOut"))
            texts.push_back(c.text);
        return texts;
    }
};

// The pen of a SelectPen call.
inline CPen PenOf(const CDrawCall& c) {
    return CPen(c.args[0], c.args[1], static_cast<COLORREF>(c.args[2]));
}
