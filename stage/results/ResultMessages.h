#pragma once
// The messages that the result stages send to the main window, and how they send them.
#include <cstdint>
#include <functional>

namespace ResultMessage {
inline constexpr int WmApp = 0x8000;
inline constexpr int UM_REDRAW = WmApp + 1000;
// wParam 0 clears the text; 2 and 3 tell that the upstream or downstream list of the pattern in
// lParam is being sorted.
inline constexpr int UM_STATUS_TEXT = WmApp + 1006;
inline constexpr int UM_DRAW_CONDITION = WmApp + 1007;
// wParam: the pattern the view shows.
inline constexpr int UM_RESULT_CONDITION = WmApp + 1008;
}  // namespace ResultMessage

// Message, wParam, lParam to the main window; sent, not posted.
using ResultMessageSender = std::function<intptr_t(int, uintptr_t, intptr_t)>;
