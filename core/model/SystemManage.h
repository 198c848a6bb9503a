#pragma once
// Settings and transient input state of the running application, shared by every part of the
// program through static members. The paths, drawing and print defaults and CAD layer switches
// persist in "AppSystem.xml" in the settings folder "SystemData".
#include <string>

#include "core/geometry/CDPoint.h"
#include "core/model/CRefDraw.h"
#include "core/model/CRefPrint.h"
#include "core/model/CRounding.h"

struct SystemManage {
    static std::wstring _lastFileName;
    static std::wstring _lastImportName;
    static std::wstring _lastExportName;
    static std::wstring _lastWordName;
    static int _bMouseInput;
    static CDPoint _mousePos;
    static CDPoint _realPos;
    static CDPoint _basePos;
    static CDPoint _sendPos;
    static double _slopeRate;
    static double _slopeHeight;
    static double _slopeWidth;
    static double _slopeWidthRate;
    static int _drawMode;
    static CRefDraw _drawSet;
    static CRefPrint _printSet;
    static CRounding _roundSet;
    static std::wstring _cadOption;

    static constexpr int FILE_VERSION = 8;
    // Longest remembered path in CP932 bytes.
    static constexpr size_t MAX_PATH_BYTES = 250;

    static void SetLastFile(const std::wstring& path) { _lastFileName = CutLongFileName(path); }
    static void SetLastImportFile(const std::wstring& path) { _lastImportName = CutLongFileName(path); }
    static void SetLastExportFile(const std::wstring& path) { _lastExportName = CutLongFileName(path); }
    static void SetLastWordFile(const std::wstring& path) { _lastWordName = CutLongFileName(path); }
    static std::wstring GetLastFile() { return _lastFileName; }
    static std::wstring GetLastImportFile() { return _lastImportName; }
    static std::wstring GetLastExportFile() { return _lastExportName; }
    static std::wstring GetLastWordFile() { return _lastWordName; }

    static void SetMouseInput(int on) { _bMouseInput = on; }
    static int GetMouseInput() { return _bMouseInput; }
    static void SetMousePos(double x, double y) { _mousePos = CDPoint(x, y, 0); }
    static void SetMousePos(const CDPoint& p) { _mousePos = CDPoint(p.x, p.y, 0); }
    static void SetRealPos(double x, double y) { _realPos = CDPoint(x, y, 0); }
    static void SetRealPos(const CDPoint& p) { _realPos = CDPoint(p.x, p.y, 0); }
    static CDPoint GetMousePos() { return _mousePos; }
    static CDPoint GetRealPos() { return _realPos; }
    static void SetBasePos(const CDPoint& p) { _basePos = p; }
    static void SetSendPos(const CDPoint& p) { _sendPos = p; }
    static CDPoint GetBasePos() { return _basePos; }
    static CDPoint GetSendPos() { return _sendPos; }

    static void SetSlopeRate(double v) { _slopeRate = v; }
    static void SetSlopeHeight(double v) { _slopeHeight = v; }
    static void SetSlopeWidth(double v) { _slopeWidth = v; }
    static void SetSlopeWidthRate(double v) { _slopeWidthRate = v; }
    static double GetSlopeRate() { return _slopeRate; }
    static double GetSlopeHeight() { return _slopeHeight; }
    static double GetSlopeWidth() { return _slopeWidth; }
    static double GetSlopeWidthRate() { return _slopeWidthRate; }

    // 0 normal, 1 earthquake, any other value both.
    static void SetDrawMode(int mode) { _drawMode = mode; }
    static int GetDrawMode() { return _drawMode; }

    static void SetRefDraw(CRefDraw value) { _drawSet = value; }
    static CRefDraw GetRefDraw() { return _drawSet; }
    static void SetRefPrint(CRefPrint value) { _printSet = value; }
    static CRefPrint GetRefPrint() { return _printSet; }
    static void SetRounding(CRounding value) { _roundSet = value; }
    static CRounding GetRounding() { return _roundSet; }

    static void SetCadOption(const std::wstring& option) { _cadOption = option; }
    static std::wstring GetCadOption() { return _cadOption; }
    // The digit at position i; the smallest int when there is none.
    static int GetCadOption(int i);

    // The path when its CP932 form takes at most 250 bytes, else empty: longer paths, and
    // paths with characters that CP932 cannot hold, are not remembered.
    static std::wstring CutLongFileName(const std::wstring& path);

    // The factory drawing and print settings and CAD layer switches.
    static void ProductInit();
    // Writes the settings file through a temporary file and a rename, creating the settings
    // folder when it is missing. False with a Japanese message when it cannot be written; the
    // existing file and the settings in memory are then unchanged.
    static bool ManageWriting(std::wstring* message = nullptr);
    // Reads the settings file. A missing file changes nothing and answers false; a file that
    // cannot be read as settings leaves the factory settings in force (the remembered paths are
    // kept) and answers false, and the next ManageWriting replaces it.
    static bool ManageReading();

    // Where the settings live: "SystemData" beside the program when it is writable (or can be
    // made there), else "Quor/SystemData" in the user's configuration folder. Ends with "/";
    // empty when neither can be named.
    static std::wstring GetSystemFolder();
    static std::wstring GetSystemFilePath();
    static std::wstring FindSystemFolder(const std::wstring& moduleFolder, const std::wstring& configHome,
                                         const std::wstring& home);
    // Creates the settings folder when it is missing; false with a Japanese message otherwise.
    static bool CreateSystemFolder(std::wstring* message = nullptr);
    // Tests point the settings at a folder of their own; empty restores the normal place.
    static void SetSystemFolderForTesting(const std::wstring& folder);
};
