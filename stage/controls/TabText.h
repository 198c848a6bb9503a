#pragma once
// Tab-separated lines as the clipboard carries tables: fields split at tabs, lines at CR LF, LF
// or a lone CR. A last line without a line end still counts; an empty text has no lines.
#include <string>
#include <vector>

std::vector<std::vector<std::wstring>> SplitTabText(const std::wstring& text);
