#pragma once
// The program's fixed identity: product name, version, profile and document names.
#include <string>

inline constexpr double kQuorVersionNumber = 3.01;
// The names of the profile, the settings file that keeps the recent files.
inline constexpr const char* kProfileOrganization = "TVEK";
inline constexpr const char* kProfileApplication = "Quor";
inline constexpr int kRecentFileCount = 10;

// "クオル".
std::wstring GetProductTitle();
// The version number truncated to 0, 1 or 2 decimals: "3", "3.0", "3.01".
std::wstring GetVersionText(int precision);
// "クオル Version3": the caption of the framework's own message boxes.
std::wstring GetAppName();
// "無題 - クオル Version3" or "<path> - クオル Version3".
std::wstring MakeFrameTitle(const std::wstring& path);
