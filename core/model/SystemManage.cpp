/*
 * Holds the application-wide settings in static members, reads and writes them as the XML file
 * AppSystem.xml, and finds the folder that file lives in. ManageWriting first makes sure the
 * folder exists through CreateSystemFolder, then builds one tree of groups under the root tag
 * QUOR_SYSTEM and saves it. ManageReading looks elements up by tag through SettingsReader. It
 * resets drawing and print settings to their defaults first and then overrides only the elements
 * it finds, using the stored file version to choose between old and new layouts. GetSystemFolder
 * prefers a folder set by tests, then "SystemData" beside the program, then the user's
 * configuration folder.
 */
#include "core/model/SystemManage.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/model/CXmlNode.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"

std::wstring SystemManage::_lastFileName;
std::wstring SystemManage::_lastImportName;
std::wstring SystemManage::_lastExportName;
std::wstring SystemManage::_lastWordName;
int SystemManage::_bMouseInput = 0;
CDPoint SystemManage::_mousePos;
CDPoint SystemManage::_realPos;
CDPoint SystemManage::_basePos;
CDPoint SystemManage::_sendPos;
// The four slope values start as the undefined value and keep it until a setter gives them
// another.
double SystemManage::_slopeRate = UNDEF_VALUE;
double SystemManage::_slopeHeight = UNDEF_VALUE;
double SystemManage::_slopeWidth = UNDEF_VALUE;
double SystemManage::_slopeWidthRate = UNDEF_VALUE;
int SystemManage::_drawMode = 1;
CRefDraw SystemManage::_drawSet;
CRefPrint SystemManage::_printSet;
CRounding SystemManage::_roundSet;
std::wstring SystemManage::_cadOption;

namespace {

// ProductInit copies this into _cadOption; GetCadOption(i) reads one character of it as a digit.
const wchar_t* const kFactoryCadOption = L"0111111111001111";
const wchar_t* const kFileName = L"AppSystem.xml";

// File order of the report item switches and of the slice-table switches (1-based positions).
const int kItemOrder[CRefPrint::ITEM_COUNT] = {11, 1, 2, 4, 5, 6, 7, 8, 9, 10, 3, 12, 13, 14};
// Writing puts m_nSliceOption[kSliceOrder[k] - 1] at character k, and reading puts character k
// back into that same element, so one table serves both directions; e.g. character 2 holds
// m_nSliceOption[5].
const int kSliceOrder[CRefPrint::SLICE_OPTION_COUNT] = {1, 2, 6, 7, 8, 9, 3, 4, 5};

// When not empty, GetSystemFolder answers this folder and skips every other search.
std::wstring g_folderForTesting;

// Any nonzero value is written as "1", so values other than 0 and 1 read back as 1.
std::wstring Switch(int v) {
    return v != 0 ? L"1" : L"0";
}

// Strips spaces and the controls tab through carriage return from both ends; a string of only
// those characters gives an empty string.
std::wstring Trim(const std::wstring& s) {
    auto space = [](wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); };
    size_t b = 0, e = s.size();
    while (b < e && space(s[b]))
        ++b;
    while (e > b && space(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// The one-character text at i read as an integer; the smallest int when missing or no digit.
int DigitAt(const std::wstring& text, int i) {
    // A negative index or one past the end gives UNDEF_INT; e.g. for "01", i = 1 gives 1 and i = 2
    // gives UNDEF_INT.
    if (i < 0 || static_cast<size_t>(i) >= text.size()) return UNDEF_INT;
    return StrToInt(text.substr(static_cast<size_t>(i), 1), UNDEF_INT);
}

std::wstring WithSeparator(const std::wstring& folder) {
    // An empty folder stays empty, so callers must test for empty themselves rather than get "/".
    if (!folder.empty() && folder.back() != L'/') return folder + L'/';
    return folder;
}

bool IsWritable(const std::wstring& folder) {
    // Asks the system whether the folder can be written; a missing folder answers false.
    return ::access(ToFsPath(folder).c_str(), W_OK) == 0;
}

// Lookups in the settings tree: each answers whether the element is there.
class SettingsReader {
public:
    explicit SettingsReader(CXmlNode& root) : m_root(root) {}

    bool Text(const wchar_t* tag, std::wstring& value) { return m_root.FindData(tag, &value) != nullptr; }
    // An absent element leaves the field as it was, normally the default set just before; a
    // present element that is not a number gives UNDEF_INT.
    void Int(const wchar_t* tag, int& field) {
        std::wstring text;
        if (Text(tag, text)) field = StrToInt(text, UNDEF_INT);
    }

private:
    CXmlNode& m_root;
};

}  // namespace

int SystemManage::GetCadOption(int i) {
    return DigitAt(_cadOption, i);
}

std::wstring SystemManage::CutLongFileName(const std::wstring& path) {
    // The limit counts bytes, not characters: a path of 130 two-byte characters takes 260 bytes
    // and is dropped.
    auto bytes = WideToCp932(path);
    if (!bytes || bytes->size() > MAX_PATH_BYTES) return std::wstring();
    return path;
}

void SystemManage::ProductInit() {
    // The report kind is set to 0 after Default; the rounding settings and the remembered paths
    // are not touched.
    _drawSet.Default(true);
    _printSet.Default();
    _printSet.m_nReportKind = 0;
    _cadOption = kFactoryCadOption;
}

bool SystemManage::ManageWriting(std::wstring* message) {
    std::wstring error;
    // The folder is created before the tree is built, so a failure returns CreateSystemFolder's
    // message and writes nothing.
    if (!CreateSystemFolder(&error)) {
        if (message) *message = error;
        return false;
    }
    const CRefDraw& d = _drawSet;
    const CRefPrint& p = _printSet;

    CXmlNode root;
    // ManageReading rejects a file whose tree lacks this tag.
    root.SetTag(L"QUOR_SYSTEM", 1);
    CXmlNode* file = root.AddNodeTag(L"FILE");
    file->AddNodeData(L"FILE_INFO", L"設定ファイル");
    // ManageReading uses this number to choose which layouts to read, so elements added to the
    // file need a new version and a matching gate there.
    file->AddNodeData(L"FILE_VER", IntToStr(FILE_VERSION));
    file->AddNodeData(L"FILE_COMMENT", L"");
    CXmlNode* app = root.AddNodeTag(L"APPLICATION");
    app->AddNodeData(L"APP_NAME", L"クオル");
    app->AddNodeData(L"APP_VER", GetVersionText());
    app->AddNodeData(L"APP_NOTE", GetVersionNote());
    CXmlNode* last = root.AddNodeTag(L"LASTNAME");
    last->AddNodeData(L"LAST_FILENAME", _lastFileName);
    last->AddNodeData(L"LAST_IMPORTNAME", _lastImportName);
    last->AddNodeData(L"LAST_EXPORTNAME", _lastExportName);
    last->AddNodeData(L"LAST_WORDNAME", _lastWordName);

    CXmlNode* draw = root.AddNodeTag(L"REF_DRAW");
    draw->AddNodeData(L"DRAW_DANMEN", Switch(d.m_nDrawDanmen));
    draw->AddNodeData(L"DRAW_COLORLINE", IntToStr(d.m_nColorLine));
    draw->AddNodeData(L"DRAW_COLORTEXT", IntToStr(d.m_nColorText));
    draw->AddNodeData(L"DRAW_COLORMESHGRID", IntToStr(d.m_nColorMeshGrid));
    draw->AddNodeData(L"DRAW_FONTSIZE", IntToStr(d.m_nFontSize));
    draw->AddNodeData(L"DRAW_FONTSIZE_FS", IntToStr(d.m_nFontSizeFs));
    draw->AddNodeData(L"DRAW_TEXTAWAY", DoubleToStr(d.m_dTextAway, 1));
    draw->AddNodeData(L"DRAW_SHOWSTRATUMNAME", Switch(d.m_nShowStratumName));
    // Each pair is written as two numbers run together, and reading takes one character for each,
    // so only single-digit values come back; e.g. {1, 0} gives "10".
    draw->AddNodeData(L"DRAW_ARCMESH", IntToStr(d.m_nArcMesh[0]) + IntToStr(d.m_nArcMesh[1]));
    draw->AddNodeData(L"DRAW_ARCCURVE", IntToStr(d.m_nArcCurve[0]) + IntToStr(d.m_nArcCurve[1]));
    draw->AddNodeData(L"DRAW_SHOWPOINTNUM", Switch(d.m_nShowPointNum));
    draw->AddNodeData(L"DRAW_SHOWTEXT", Switch(d.m_nShowText));
    draw->AddNodeData(L"DRAW_THICKSLIDE", IntToStr(d.m_nThickSlide));
    draw->AddNodeData(L"DRAW_THICKWATER", IntToStr(d.m_nThickWater));
    draw->AddNodeData(L"DRAW_SIDESTRAPARAM", IntToStr(d.m_nSideStraParam));
    draw->AddNodeData(L"DRAW_THICKPASSLINE", IntToStr(d.m_nThickPassLine));
    draw->AddNodeData(L"DRAW_COLORPASSLINE", IntToStr(d.m_nColorPassLine));
    draw->AddNodeData(L"DRAW_COLORNOTPASSLINE", IntToStr(d.m_nColorNotPassLine));
    std::wstring sliceInfo;
    for (int v : d.m_nSliceInfo)
        sliceInfo += Switch(v);
    draw->AddNodeData(L"DRAW_SLICEINFO", sliceInfo);

    CXmlNode* print = root.AddNodeTag(L"REF_PRINT");
    print->AddNodeData(L"PRINT_REPORT", IntToStr(p.m_nReportKind));
    print->AddNodeData(L"PRINT_PAGENUM", Switch(p.m_nPageNum));
    std::wstring items;
    // Character k holds m_nItemOption[kItemOrder[k] - 1], so the first character is
    // m_nItemOption[10].
    for (int pos : kItemOrder)
        items += Switch(p.m_nItemOption[pos - 1]);
    print->AddNodeData(L"PRINT_ITEMOPTION", items);
    std::wstring slices;
    for (int pos : kSliceOrder)
        slices += Switch(p.m_nSliceOption[pos - 1]);
    // The extra "0" after the slice switches is written but never read back.
    print->AddNodeData(L"PRINT_SLICEOPTION", slices + L"0");

    CXmlNode* cad = root.AddNodeTag(L"REF_CAD");
    cad->AddNodeData(L"CAD_LAYEROPTION", _cadOption);

    try {
        // A failed save is caught as CArchiveException and turned into a message naming the path.
        root.FileSave(GetSystemFilePath());
    } catch (const CArchiveException&) {
        if (message) *message = L"設定ファイル「" + GetSystemFilePath() + L"」を保存できませんでした。";
        return false;
    }
    return true;
}

bool SystemManage::ManageReading() {
    const std::wstring path = GetSystemFilePath();
    // No folder or no file: nothing in memory changes.
    if (path.empty() || !IsExistFile(path)) return false;

    CXmlNode root;
    int read = 0;
    try {
        // Both a zero result and an exception count as an unreadable file.
        read = root.OpenXml(path);
    } catch (const CArchiveException&) {
        read = 0;
    }
    // Not a settings file: start with the factory settings and replace it at the next change.
    if (read == 0 || root.FindTag(L"QUOR_SYSTEM") == nullptr) {
        ProductInit();
        return false;
    }
    SettingsReader r(root);

    std::wstring text;
    int version = 1;
    // With no FILE_VER, or a non-numeric one, version is 1, which picks the oldest layout in every
    // gate below.
    if (r.Text(L"FILE_VER", text)) version = StrToInt(text, 1);

    r.Text(L"LAST_FILENAME", text);
    _lastFileName = Trim(text);
    r.Text(L"LAST_IMPORTNAME", text);
    _lastImportName = Trim(text);
    r.Text(L"LAST_EXPORTNAME", text);
    _lastExportName = Trim(text);
    r.Text(L"LAST_WORDNAME", text);
    _lastWordName = Trim(text);

    // Reset before reading, so any element the file lacks takes its default rather than the value
    // left in memory.
    _drawSet.Default(true);
    _printSet.Default();
    CRefDraw& d = _drawSet;
    CRefPrint& p = _printSet;

    r.Int(L"DRAW_DANMEN", d.m_nDrawDanmen);
    r.Int(L"DRAW_COLORLINE", d.m_nColorLine);
    r.Int(L"DRAW_COLORTEXT", d.m_nColorText);
    r.Int(L"DRAW_COLORMESHGRID", d.m_nColorMeshGrid);
    r.Int(L"DRAW_FONTSIZE", d.m_nFontSize);
    if (r.Text(L"DRAW_TEXTAWAY", text)) d.m_dTextAway = StrToDouble(text, 1);
    r.Int(L"DRAW_SHOWSTRATUMNAME", d.m_nShowStratumName);
    r.Int(L"DRAW_SHOWPOINTNUM", d.m_nShowPointNum);
    r.Int(L"DRAW_SHOWTEXT", d.m_nShowText);
    r.Int(L"PRINT_PAGENUM", p.m_nPageNum);
    // This fills m_nItemOption[10] for files of any version; from version 5, the first character
    // of PRINT_ITEMOPTION overwrites it, because kItemOrder[0] is 11.
    r.Int(L"PRINT_RESULTLIST", p.m_nItemOption[10]);
    r.Int(L"PRINT_REPORT", p.m_nReportKind);
    // The text is taken untrimmed and unchecked; GetCadOption answers UNDEF_INT for any position
    // past its end.
    if (r.Text(L"CAD_LAYEROPTION", text)) _cadOption = text;

    // Before version 2, one DRAW_ARCAREA value set all four arc switches; e.g. "1" makes all four
    // 1.
    if (version < 2) {
        if (r.Text(L"DRAW_ARCAREA", text)) {
            const int all = StrToInt(text, UNDEF_INT);
            d.m_nArcMesh[0] = d.m_nArcMesh[1] = d.m_nArcCurve[0] = d.m_nArcCurve[1] = all;
        }
    } else {
        if (r.Text(L"DRAW_ARCMESH", text)) {
            d.m_nArcMesh[0] = DigitAt(text, 0);
            d.m_nArcMesh[1] = DigitAt(text, 1);
        }
        if (r.Text(L"DRAW_ARCCURVE", text)) {
            d.m_nArcCurve[0] = DigitAt(text, 0);
            d.m_nArcCurve[1] = DigitAt(text, 1);
        }
    }

    // Files before version 4 stored six slice switches as separate elements; m_nSliceOption[2] to
    // [4] then keep their defaults.
    if (version < 4) {
        r.Int(L"PRINT_SLICEN", p.m_nSliceOption[0]);
        r.Int(L"PRINT_SLICEQ", p.m_nSliceOption[1]);
        r.Int(L"PRINT_GRIDN", p.m_nSliceOption[5]);
        r.Int(L"PRINT_GRIDQ", p.m_nSliceOption[6]);
        r.Int(L"PRINT_INFON", p.m_nSliceOption[7]);
        r.Int(L"PRINT_INFOQ", p.m_nSliceOption[8]);
    } else if (r.Text(L"PRINT_SLICEOPTION", text)) {
        for (int k = 0; k < CRefPrint::SLICE_OPTION_COUNT; ++k) {
            // Only a 0 digit turns a switch off; any other character, and a missing one
            // (UNDEF_INT), turns it on, so a short string switches its tail on.
            p.m_nSliceOption[kSliceOrder[k] - 1] = DigitAt(text, k) == 0 ? 0 : 1;
        }
    }

    if (version < 5) {
        // Before version 5 there was no separate size, so it copies the main font size.
        d.m_nFontSizeFs = d.m_nFontSize;
    } else {
        r.Int(L"DRAW_FONTSIZE_FS", d.m_nFontSizeFs);
        if (r.Text(L"PRINT_ITEMOPTION", text)) {
            // SetResultReportFlag(0) runs before the characters are read, so entries the loop
            // skips keep what that call leaves.
            p.SetResultReportFlag(0);
            const size_t len = text.size();
            for (int k = 0; k < CRefPrint::ITEM_COUNT; ++k) {
                // The first ten characters are always read (UNDEF_INT where missing); k = 10 needs
                // 11 characters, k = 11 needs 12, and k >= 12 needs 13. A 12-character string
                // therefore sets k = 0 to 11 and keeps the rest.
                const bool present =
                    k < 10 || (k == 10 && len > 10) || (k == 11 && len > 11) || (k >= 12 && len > 12);
                if (present) p.m_nItemOption[kItemOrder[k] - 1] = DigitAt(text, k);
            }
        }
    }

    if (version < 6) {
        d.m_nThickSlide = 1;
    } else {
        r.Int(L"DRAW_THICKSLIDE", d.m_nThickSlide);
    }

    if (version < 7) {
        d.m_nThickWater = 1;
        d.m_nSideStraParam = 0;
    } else {
        r.Int(L"DRAW_THICKWATER", d.m_nThickWater);
        r.Int(L"DRAW_SIDESTRAPARAM", d.m_nSideStraParam);
    }

    if (version < 8) {
        d.m_nThickPassLine = 1;
        // Files before version 8 lack these elements, so fixed colours and a thickness of 1 stand
        // in.
        d.m_nColorPassLine = MakeColorRef(20, 150, 20);
        d.m_nColorNotPassLine = MakeColorRef(150, 20, 20);
    } else {
        r.Int(L"DRAW_THICKPASSLINE", d.m_nThickPassLine);
        r.Int(L"DRAW_COLORPASSLINE", d.m_nColorPassLine);
        r.Int(L"DRAW_COLORNOTPASSLINE", d.m_nColorNotPassLine);
        if (r.Text(L"DRAW_SLICEINFO", text)) {
            // One character per entry; entries past the string's end become UNDEF_INT.
            for (int k = 0; k < CRefDraw::SLICE_INFO_COUNT; ++k)
                d.m_nSliceInfo[k] = DigitAt(text, k);
        }
    }

    // Forced to 0 on every successful read, whatever Default set.
    d.m_nShowStraParam = 0;
    return true;
}

std::wstring SystemManage::FindSystemFolder(const std::wstring& moduleFolder, const std::wstring& configHome,
                                            const std::wstring& home) {
    // Example: module "/opt/app" gives "/opt/app/SystemData/" when that is a writable folder.
    if (!moduleFolder.empty()) {
        const std::wstring module = WithSeparator(moduleFolder);
        const std::wstring beside = module + L"SystemData";
        std::error_code ec;
        // With an error code, a missing path reports type not_found; other failures report neither
        // not_found nor a directory and fall through to the configuration folder.
        const auto status = std::filesystem::status(ToFsPath(beside), ec);
        if (std::filesystem::is_directory(status)) {
            // An existing SystemData folder that cannot be written is passed over for the
            // configuration folder; it is not repaired.
            if (IsWritable(beside)) return beside + L'/';
        } else if (status.type() == std::filesystem::file_type::not_found && IsWritable(module)) {
            return beside + L'/';
        }
    }
    std::wstring config;
    // Only an absolute XDG_CONFIG_HOME counts; otherwise HOME "/home/u" gives
    // "/home/u/.config/Quor/SystemData/".
    if (!configHome.empty() && configHome.front() == L'/') {
        config = configHome;
    } else if (!home.empty()) {
        config = WithSeparator(home) + L".config";
    } else {
        return std::wstring();
    }
    return WithSeparator(config) + L"Quor/SystemData/";
}

std::wstring SystemManage::GetSystemFolder() {
    if (!g_folderForTesting.empty()) return WithSeparator(g_folderForTesting);
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        // An unset variable gives an empty string, which FindSystemFolder treats as absent.
        return v ? Utf8ToWide(v) : std::wstring();
    };
    return FindSystemFolder(GetModuleFolder(), env("XDG_CONFIG_HOME"), env("HOME"));
}

std::wstring SystemManage::GetSystemFilePath() {
    const std::wstring folder = GetSystemFolder();
    // An empty path makes ManageReading answer false and ManageWriting fail earlier in
    // CreateSystemFolder.
    if (folder.empty()) return std::wstring();
    return folder + kFileName;
}

bool SystemManage::CreateSystemFolder(std::wstring* message) {
    const std::wstring folder = GetSystemFolder();
    if (folder.empty()) {
        if (message) *message = L"設定ファイルを置くフォルダーが見つかりません。";
        return false;
    }
    std::error_code ec;
    // The error from create_directories is ignored; success is judged by whether the folder exists
    // afterwards, so a folder that already exists passes.
    std::filesystem::create_directories(ToFsPath(folder), ec);
    if (!std::filesystem::is_directory(ToFsPath(folder), ec)) {
        if (message) *message = L"設定ファイルのフォルダー「" + folder + L"」を作成できませんでした。";
        return false;
    }
    return true;
}

void SystemManage::SetSystemFolderForTesting(const std::wstring& folder) {
    g_folderForTesting = folder;
}
