#pragma once
// Shared text, path and label helpers of the reports, settings, exchange and long runs.
#include <string>

// The part of a path before its last separator ("/" or "\\"); the path itself when it has none.
std::wstring GetFolderName(const std::wstring& path);
// The folder of the running program, ending with a separator.
std::wstring GetModuleFolder();
// The path, trimmed of white space, opens for reading as a regular file.
bool IsExistFile(const std::wstring& path);
// Lets the window system handle waiting events (through the installed host).
void PumpWaitingMessages();

std::wstring GetVersionNote();
std::wstring GetVersionText();

std::wstring GetWaterCaseName(int standard, int index);
int GetLiquefyCaseIndex(int standard);

std::wstring GetResultLabel(int kind, int side, int state, int number);
std::wstring GetCaseLabel(int side, int state, int number);
std::wstring GetCaseLabelInternal(int state, int number);

std::wstring GetCircledNumber(int n);
std::wstring GetFullWidthNumber(int n);

// Replaces & (first), <, >, ' and " by their entities, so the result is always well-formed XML text.
std::wstring EscapeXmlText(const std::wstring& text);

// A file system path (UTF-8) for a wide path.
std::string ToFsPath(const std::wstring& path);
