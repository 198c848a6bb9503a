/*
 * Tests SystemManage, whose settings live in static members and are stored in AppSystem.xml under
 * a settings folder. The fixture points the folder at a fresh temporary one and clears the statics
 * before and after each test, because statics outlive a test. ManageWriting writes the statics in
 * the current layout and ManageReading loads them back. Reading converts older FILE_VER layouts,
 * resets drawing, printing and CAD settings to factory values when an existing file cannot be
 * parsed, and changes nothing when the file is missing. Further tests pin the folder choice, the
 * path-length limit, failed writes and the in-memory positions and rounding.
 */
#include "core/model/SystemManage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/model/CXmlNode.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"
#include "tests/platform/WriteFaults.h"

namespace systemmanagetest {

namespace fs = std::filesystem;

// Each test has its own settings folder and starts from the values the library loads with.
class SystemManageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quor_settings_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // The settings file is then this folder plus AppSystem.xml, as FilePath builds it.
        SystemManage::SetSystemFolderForTesting(Utf8ToWide((m_dir / "SystemData").string()));
        ResetStatics();
    }
    void TearDown() override {
        // An empty folder turns the testing override off again before the folder is removed.
        SystemManage::SetSystemFolderForTesting(L"");
        ResetStatics();
        fs::remove_all(m_dir);
    }
    static void ResetStatics() {
        SystemManage::_lastFileName.clear();
        SystemManage::_lastImportName.clear();
        SystemManage::_lastExportName.clear();
        SystemManage::_lastWordName.clear();
        // A default-built CRefDraw, not the factory one: MissingFileChangesNothing expects its
        // font size of 0.
        SystemManage::_drawSet = CRefDraw();
        SystemManage::_printSet = CRefPrint();
        SystemManage::_cadOption.clear();
    }
    fs::path FilePath() const { return m_dir / "SystemData" / "AppSystem.xml"; }
    std::string FileBytes() const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(FilePath().string(), bytes));
        return bytes;
    }
    // A settings file written by hand: the declaration, then the given body in CP932.
    void WriteFile(const std::wstring& body) const {
        // The folder is created first, since ManageReading needs the file to exist.
        fs::create_directories(m_dir / "SystemData");
        auto bytes = WideToCp932(body);
        // A failed ASSERT here only leaves this helper; the test goes on.
        ASSERT_TRUE(bytes.has_value());
        std::ofstream(FilePath(), std::ios::binary) << "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n"
                                                    << *bytes;
    }
    // A file of the given version with the given REF_DRAW and REF_PRINT elements.
    void WriteVersion(const wchar_t* version, const std::wstring& elements) const {
        std::wstring body = L"<QUOR_SYSTEM>\r\n <FILE>\r\n";
        // A null version leaves FILE_VER out altogether.
        if (version) body += std::wstring(L"  <FILE_VER>") + version + L"</FILE_VER>\r\n";
        // The elements are put under REF rather than REF_DRAW or REF_PRINT;
        // PathsAreTrimmedAndOptional shows elements are also found directly under QUOR_SYSTEM.
        body += L" </FILE>\r\n <REF>\r\n" + elements + L" </REF>\r\n</QUOR_SYSTEM>\r\n";
        WriteFile(body);
    }
    static CRefDraw FactoryDraw() {
        CRefDraw d;
        // Default(true) gives the factory drawing settings that ProductInit writes.
        d.Default(true);
        return d;
    }

    fs::path m_dir;
};

void ExpectSameDraw(const CRefDraw& a, const CRefDraw& b) {
    // m_dTextAway is compared on its own as well as through IsSame.
    EXPECT_TRUE(a.IsSame(&b));
    EXPECT_EQ(a.m_dTextAway, b.m_dTextAway);
}

void ExpectSamePrint(const CRefPrint& a, const CRefPrint& b) {
    EXPECT_EQ(a.m_nPageNum, b.m_nPageNum);
    EXPECT_EQ(a.m_nReportKind, b.m_nReportKind);
    for (int i = 0; i < CRefPrint::ITEM_COUNT; ++i)
        EXPECT_EQ(a.m_nItemOption[i], b.m_nItemOption[i]) << i;
    for (int i = 0; i < CRefPrint::SLICE_OPTION_COUNT; ++i)
        EXPECT_EQ(a.m_nSliceOption[i], b.m_nSliceOption[i]) << i;
}

TEST_F(SystemManageTest, FactoryFileByteForByte) {
    // ProductInit sets the factory values, which are compared below byte for byte after CP932
    // encoding.
    SystemManage::ProductInit();
    ASSERT_TRUE(SystemManage::ManageWriting());
    const std::wstring expected =
        L"<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n"
        L"<QUOR_SYSTEM>\r\n"
        L" <FILE>\r\n"
        L"  <FILE_INFO>設定ファイル</FILE_INFO>\r\n"
        L"  <FILE_VER>8</FILE_VER>\r\n"
        L"  <FILE_COMMENT></FILE_COMMENT>\r\n"
        L" </FILE>\r\n"
        L" <APPLICATION>\r\n"
        L"  <APP_NAME>クオル</APP_NAME>\r\n"
        L"  <APP_VER>3.01</APP_VER>\r\n"
        L"  <APP_NOTE></APP_NOTE>\r\n"
        L" </APPLICATION>\r\n"
        L" <LASTNAME>\r\n"
        L"  <LAST_FILENAME></LAST_FILENAME>\r\n"
        L"  <LAST_IMPORTNAME></LAST_IMPORTNAME>\r\n"
        L"  <LAST_EXPORTNAME></LAST_EXPORTNAME>\r\n"
        L"  <LAST_WORDNAME></LAST_WORDNAME>\r\n"
        L" </LASTNAME>\r\n"
        L" <REF_DRAW>\r\n"
        L"  <DRAW_DANMEN>1</DRAW_DANMEN>\r\n"
        L"  <DRAW_COLORLINE>8947848</DRAW_COLORLINE>\r\n"
        L"  <DRAW_COLORTEXT>0</DRAW_COLORTEXT>\r\n"
        L"  <DRAW_COLORMESHGRID>8421504</DRAW_COLORMESHGRID>\r\n"
        L"  <DRAW_FONTSIZE>9</DRAW_FONTSIZE>\r\n"
        L"  <DRAW_FONTSIZE_FS>9</DRAW_FONTSIZE_FS>\r\n"
        L"  <DRAW_TEXTAWAY>1.3</DRAW_TEXTAWAY>\r\n"
        L"  <DRAW_SHOWSTRATUMNAME>1</DRAW_SHOWSTRATUMNAME>\r\n"
        L"  <DRAW_ARCMESH>11</DRAW_ARCMESH>\r\n"
        L"  <DRAW_ARCCURVE>11</DRAW_ARCCURVE>\r\n"
        L"  <DRAW_SHOWPOINTNUM>0</DRAW_SHOWPOINTNUM>\r\n"
        L"  <DRAW_SHOWTEXT>1</DRAW_SHOWTEXT>\r\n"
        L"  <DRAW_THICKSLIDE>1</DRAW_THICKSLIDE>\r\n"
        L"  <DRAW_THICKWATER>1</DRAW_THICKWATER>\r\n"
        L"  <DRAW_SIDESTRAPARAM>0</DRAW_SIDESTRAPARAM>\r\n"
        L"  <DRAW_THICKPASSLINE>1</DRAW_THICKPASSLINE>\r\n"
        L"  <DRAW_COLORPASSLINE>1349140</DRAW_COLORPASSLINE>\r\n"
        L"  <DRAW_COLORNOTPASSLINE>1315990</DRAW_COLORNOTPASSLINE>\r\n"
        L"  <DRAW_SLICEINFO>10000000000</DRAW_SLICEINFO>\r\n"
        L" </REF_DRAW>\r\n"
        L" <REF_PRINT>\r\n"
        L"  <PRINT_REPORT>0</PRINT_REPORT>\r\n"
        L"  <PRINT_PAGENUM>0</PRINT_PAGENUM>\r\n"
        L"  <PRINT_ITEMOPTION>11111111111111</PRINT_ITEMOPTION>\r\n"
        L"  <PRINT_SLICEOPTION>0000000000</PRINT_SLICEOPTION>\r\n"
        L" </REF_PRINT>\r\n"
        L" <REF_CAD>\r\n"
        L"  <CAD_LAYEROPTION>0111111111001111</CAD_LAYEROPTION>\r\n"
        L" </REF_CAD>\r\n"
        L"</QUOR_SYSTEM>\r\n";
    const std::string bytes = FileBytes();
    // Digit strings hold one switch per digit: 2 for the circle meshes and curves, 11 slice-info
    // switches, 14 print items and 16 CAD layers.
    EXPECT_EQ(bytes, WideToCp932(expected).value());
    // Shift_JIS, not UTF-8: クオル is 83 4E 83 49 83 8B.
    EXPECT_NE(bytes.find("<APP_NAME>\x83\x4E\x83\x49\x83\x8B</APP_NAME>"), std::string::npos);
}

TEST_F(SystemManageTest, WrittenSettingsReadBack) {
    SystemManage::ProductInit();
    ASSERT_TRUE(SystemManage::ManageWriting());
    ASSERT_TRUE(SystemManage::ManageReading());
    ExpectSameDraw(SystemManage::_drawSet, FactoryDraw());
    CRefPrint factoryPrint;
    factoryPrint.Default();
    ExpectSamePrint(SystemManage::_printSet, factoryPrint);
    EXPECT_EQ(SystemManage::_cadOption, L"0111111111001111");

    // Every stored field with a value of its own.
    CRefDraw d = FactoryDraw();
    d.m_nDrawDanmen = 0;
    d.m_nColorLine = 0x123456;
    d.m_nColorText = 0x010203;
    d.m_nColorMeshGrid = 0x0A0B0C;
    d.m_nFontSize = 11;
    d.m_nFontSizeFs = 7;
    d.m_dTextAway = 2.7;
    d.m_nShowStratumName = 0;
    d.m_nArcMesh[0] = 0;
    d.m_nArcCurve[1] = 0;
    d.m_nShowPointNum = 1;
    d.m_nShowText = 0;
    d.m_nThickSlide = 3;
    d.m_nThickWater = 4;
    d.m_nSideStraParam = 1;
    d.m_nThickPassLine = 5;
    d.m_nColorPassLine = 255;
    d.m_nColorNotPassLine = 65280;
    for (int i = 0; i < CRefDraw::SLICE_INFO_COUNT; ++i)
        d.m_nSliceInfo[i] = i % 3 == 0;
    CRefPrint p;
    p.Default();
    p.m_nReportKind = 3;
    p.m_nPageNum = 1;
    for (int i = 0; i < CRefPrint::ITEM_COUNT; ++i)
        p.m_nItemOption[i] = i % 2;
    for (int i = 0; i < CRefPrint::SLICE_OPTION_COUNT; ++i)
        p.m_nSliceOption[i] = i % 4 == 1;
    SystemManage::SetRefDraw(d);
    SystemManage::SetRefPrint(p);
    SystemManage::SetCadOption(L"0101");
    // &, < and > test escaping, and the kanji and wave dash test CP932 encoding, in the stored
    // paths.
    SystemManage::SetLastFile(L"/home/技師/堤 & 池<1>.quo3");
    SystemManage::SetLastImportFile(L"C:\\データ\\～.dxf");
    SystemManage::SetLastExportFile(L"/e.dwg");
    SystemManage::SetLastWordFile(L"w.docx");
    ASSERT_TRUE(SystemManage::ManageWriting());
    // The statics are cleared, so every value checked next comes from the file.
    ResetStatics();
    ASSERT_TRUE(SystemManage::ManageReading());
    ExpectSameDraw(SystemManage::GetRefDraw(), d);
    ExpectSamePrint(SystemManage::GetRefPrint(), p);
    EXPECT_EQ(SystemManage::GetCadOption(), L"0101");
    EXPECT_EQ(SystemManage::GetLastFile(), L"/home/技師/堤 & 池<1>.quo3");
    EXPECT_EQ(SystemManage::GetLastImportFile(), L"C:\\データ\\～.dxf");
    EXPECT_EQ(SystemManage::GetLastExportFile(), L"/e.dwg");
    EXPECT_EQ(SystemManage::GetLastWordFile(), L"w.docx");
}

TEST_F(SystemManageTest, LongestPathsReadBackWhole) {
    // Escaping makes each of these far longer than 255 bytes in the file.
    const std::wstring paths[] = {std::wstring(250, L'&'), std::wstring(250, L'<'),
                                  L"/" + std::wstring(124, L'＆') + L"&"};
    for (const auto& path : paths) {
        SystemManage::SetLastFile(path);
        // The setter kept the path whole, so anything lost later happens in the file.
        ASSERT_EQ(SystemManage::GetLastFile(), path);
        ASSERT_TRUE(SystemManage::ManageWriting());
        // Only the last file name is cleared, so its value after reading comes from the file.
        SystemManage::_lastFileName.clear();
        ASSERT_TRUE(SystemManage::ManageReading());
        EXPECT_EQ(SystemManage::GetLastFile(), path);
    }
}

TEST_F(SystemManageTest, CutLongFileNameCountsShiftJisBytes) {
    // The limit of 250 bytes is inclusive; one byte more empties the name instead of shortening
    // it.
    EXPECT_EQ(SystemManage::CutLongFileName(std::wstring(250, L'a')), std::wstring(250, L'a'));
    EXPECT_EQ(SystemManage::CutLongFileName(std::wstring(251, L'a')), L"");
    const std::wstring kana(125, L'あ');  // two bytes each
    EXPECT_EQ(SystemManage::CutLongFileName(kana), kana);
    // 125 two-byte characters and one ASCII letter make 251 bytes, so the setter stores an empty
    // name.
    SystemManage::SetLastWordFile(kana + L"a");
    EXPECT_EQ(SystemManage::GetLastWordFile(), L"");
    // A character the file cannot hold is not remembered either.
    SystemManage::SetLastExportFile(L"/home/\U0001F600.dxf");
    EXPECT_EQ(SystemManage::GetLastExportFile(), L"");
}

TEST_F(SystemManageTest, OlderFileVersions) {
    struct Case {
        const char* what;
        const wchar_t* version;
        std::wstring elements;
        // Each case checks only the fields its elements touch.
        void (*check)(const CRefDraw& d, const CRefPrint& p);
    };
    const Case cases[] = {
        {"version 1: one switch for all circle ranges and curves", L"1",
         L"<DRAW_ARCAREA>0</DRAW_ARCAREA><DRAW_ARCMESH>11</DRAW_ARCMESH>",
         [](const CRefDraw& d, const CRefPrint&) {
             // Version 1 has DRAW_ARCAREA 0 clear both mesh and both curve switches, even though
             // DRAW_ARCMESH says 11.
             EXPECT_EQ(d.m_nArcMesh[0], 0);
             EXPECT_EQ(d.m_nArcMesh[1], 0);
             EXPECT_EQ(d.m_nArcCurve[0], 0);
             EXPECT_EQ(d.m_nArcCurve[1], 0);
         }},
        {"no FILE_VER reads as version 1", nullptr, L"<DRAW_ARCAREA>0</DRAW_ARCAREA>",
         [](const CRefDraw& d, const CRefPrint&) { EXPECT_EQ(d.m_nArcCurve[1], 0); }},
        {"version 2: DRAW_ARCAREA ignored", L"2",
         L"<DRAW_ARCAREA>0</DRAW_ARCAREA><DRAW_ARCMESH>01</DRAW_ARCMESH><DRAW_ARCCURVE>1x</DRAW_ARCCURVE>",
         [](const CRefDraw& d, const CRefPrint&) {
             EXPECT_EQ(d.m_nArcMesh[0], 0);
             EXPECT_EQ(d.m_nArcMesh[1], 1);
             EXPECT_EQ(d.m_nArcCurve[0], 1);
             // The second digit "x" is no digit, so that switch is read as INT_MIN.
             EXPECT_EQ(d.m_nArcCurve[1], INT_MIN);
         }},
        {"version 3: six named slice switches", L"3",
         L"<PRINT_SLICEN>1</PRINT_SLICEN><PRINT_INFOQ>1</PRINT_INFOQ><PRINT_GRIDQ>0</PRINT_GRIDQ>"
         L"<PRINT_SLICEOPTION>111111111</PRINT_SLICEOPTION>",
         [](const CRefDraw&, const CRefPrint& p) {
             // Only slots 0 and 8 end up set; the nine ones of PRINT_SLICEOPTION do not all come
             // through in version 3.
             const int expected[9] = {1, 0, 0, 0, 0, 0, 0, 0, 1};
             for (int i = 0; i < 9; ++i)
                 EXPECT_EQ(p.m_nSliceOption[i], expected[i]) << i;
         }},
        {"version 4: safety-factor font follows the font", L"4",
         L"<DRAW_FONTSIZE>12</DRAW_FONTSIZE><DRAW_FONTSIZE_FS>5</DRAW_FONTSIZE_FS>"
         L"<PRINT_ITEMOPTION>0000000000</PRINT_ITEMOPTION><PRINT_SLICEN>1</PRINT_SLICEN>",
         [](const CRefDraw& d, const CRefPrint& p) {
             EXPECT_EQ(d.m_nFontSize, 12);
             // In version 4 the safety-factor font takes the font size 12, not its own 5; the ten
             // zero item digits still leave every item at 1, and slice slot 0 stays 0 despite
             // PRINT_SLICEN.
             EXPECT_EQ(d.m_nFontSizeFs, 12);
             for (int v : p.m_nItemOption)
                 EXPECT_EQ(v, 1);
             EXPECT_EQ(p.m_nSliceOption[0], 0);
         }},
        {"PRINT_SLICEOPTION of two digits", L"8", L"<PRINT_SLICEOPTION>01</PRINT_SLICEOPTION>",
         [](const CRefDraw&, const CRefPrint& p) {
             // File order 1, 2, 6, 7, 8, 9, 3, 4, 5: only switch 1 is cleared.
             EXPECT_EQ(p.m_nSliceOption[0], 0);
             for (int i = 1; i < 9; ++i)
                 EXPECT_EQ(p.m_nSliceOption[i], 1) << i;
         }},
        {"PRINT_SLICEOPTION in file order", L"4", L"<PRINT_SLICEOPTION>1011111000</PRINT_SLICEOPTION>",
         [](const CRefDraw&, const CRefPrint& p) {
             // Digits 1,0,1,1,1,1,1,0,0 go to switches 1,2,6,7,8,9,3,4,5, so switch 3 takes the
             // seventh digit 1 and switches 4 and 5 take 0.
             const int expected[9] = {1, 0, 1, 0, 0, 1, 1, 1, 1};
             for (int i = 0; i < 9; ++i)
                 EXPECT_EQ(p.m_nSliceOption[i], expected[i]) << i;
         }},
        {"version 5: ten item digits clear items 3, 12, 13, 14", L"5",
         L"<PRINT_ITEMOPTION>1111111111</PRINT_ITEMOPTION><DRAW_FONTSIZE>12</DRAW_FONTSIZE>"
         L"<DRAW_FONTSIZE_FS>5</DRAW_FONTSIZE_FS>",
         [](const CRefDraw& d, const CRefPrint& p) {
             // From version 5 on, the safety-factor font keeps its own value.
             EXPECT_EQ(d.m_nFontSizeFs, 5);
             for (int item = 1; item <= 14; ++item) {
                 const bool cleared = item == 3 || item >= 12;
                 EXPECT_EQ(p.m_nItemOption[item - 1], cleared ? 0 : 1) << item;
             }
         }},
        {"PRINT_ITEMOPTION in file order", L"8", L"<PRINT_ITEMOPTION>01000000001011</PRINT_ITEMOPTION>",
         [](const CRefDraw&, const CRefPrint& p) {
             // 11, 1, 2, 4, 5, 6, 7, 8, 9, 10, 3, 12, 13, 14
             const int expected[14] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
             for (int i = 0; i < 14; ++i)
                 EXPECT_EQ(p.m_nItemOption[i], expected[i]) << i;
         }},
        {"PRINT_ITEMOPTION of twelve digits", L"8", L"<PRINT_ITEMOPTION>111111111111</PRINT_ITEMOPTION>",
         [](const CRefDraw&, const CRefPrint& p) {
             // Twelve digits reach items 3 and 12; items 13 and 14 get no digit and read as 0.
             EXPECT_EQ(p.m_nItemOption[2], 1);
             EXPECT_EQ(p.m_nItemOption[11], 1);
             EXPECT_EQ(p.m_nItemOption[12], 0);
             EXPECT_EQ(p.m_nItemOption[13], 0);
         }},
        {"PRINT_RESULTLIST in an old file", L"3", L"<PRINT_RESULTLIST>0</PRINT_RESULTLIST>",
         [](const CRefDraw&, const CRefPrint& p) {
             // PRINT_RESULTLIST 0 clears item 11 only; item 10 stays set.
             EXPECT_EQ(p.m_nItemOption[10], 0);
             EXPECT_EQ(p.m_nItemOption[9], 1);
         }},
        {"version 5: thicknesses and table side from before", L"5",
         L"<DRAW_THICKSLIDE>4</DRAW_THICKSLIDE><DRAW_THICKWATER>4</DRAW_THICKWATER>"
         L"<DRAW_SIDESTRAPARAM>1</DRAW_SIDESTRAPARAM>",
         [](const CRefDraw& d, const CRefPrint&) {
             // In version 5 these three settings come from before and are reset to 1, 1 and 0
             // whatever the file says.
             EXPECT_EQ(d.m_nThickSlide, 1);
             EXPECT_EQ(d.m_nThickWater, 1);
             EXPECT_EQ(d.m_nSideStraParam, 0);
         }},
        {"version 6: slip-line thickness", L"6",
         L"<DRAW_THICKSLIDE>4</DRAW_THICKSLIDE><DRAW_THICKWATER>4</DRAW_THICKWATER>",
         [](const CRefDraw& d, const CRefPrint&) {
             EXPECT_EQ(d.m_nThickSlide, 4);
             // Version 6 takes the slip-line thickness from the file, but water is still reset to
             // 1.
             EXPECT_EQ(d.m_nThickWater, 1);
         }},
        {"version 7: pass-line settings from before", L"7",
         L"<DRAW_THICKWATER>3</DRAW_THICKWATER><DRAW_SIDESTRAPARAM>1</DRAW_SIDESTRAPARAM>"
         L"<DRAW_COLORPASSLINE>1</DRAW_COLORPASSLINE><DRAW_COLORNOTPASSLINE>2</DRAW_COLORNOTPASSLINE>"
         L"<DRAW_THICKPASSLINE>9</DRAW_THICKPASSLINE><DRAW_SLICEINFO>11111111111</DRAW_SLICEINFO>"
         L"<DRAW_SHOWSTRAPARAM>1</DRAW_SHOWSTRAPARAM>",
         [](const CRefDraw& d, const CRefPrint&) {
             EXPECT_EQ(d.m_nThickWater, 3);
             EXPECT_EQ(d.m_nSideStraParam, 1);
             // The colours are reset to the factory values: 0x149614 is 1349140 and 0x141496 is
             // 1315990, as in the factory file.
             EXPECT_EQ(d.m_nColorPassLine, 0x149614);
             EXPECT_EQ(d.m_nColorNotPassLine, 0x141496);
             EXPECT_EQ(d.m_nThickPassLine, 1);
             EXPECT_EQ(d.m_nSliceInfo[1], 0);
             EXPECT_EQ(d.m_nShowStraParam, 0);
         }},
        {"version 8 without DRAW_SLICEINFO keeps the defaults", L"8", L"<DRAW_SHOWTEXT>0</DRAW_SHOWTEXT>",
         [](const CRefDraw& d, const CRefPrint& p) {
             // These match the factory "10000000000".
             EXPECT_EQ(d.m_nSliceInfo[0], 1);
             EXPECT_EQ(d.m_nSliceInfo[10], 0);
             EXPECT_EQ(d.m_nShowText, 0);
             EXPECT_EQ(p.m_nReportKind, 2);  // kept from before the read
         }},
        {"unreadable numbers", L"8",
         L"<DRAW_FONTSIZE>9pt</DRAW_FONTSIZE><DRAW_TEXTAWAY>abc</DRAW_TEXTAWAY><DRAW_COLORTEXT></"
         L"DRAW_COLORTEXT>"
         L"<DRAW_SLICEINFO>1</DRAW_SLICEINFO>",
         [](const CRefDraw& d, const CRefPrint&) {
             // Text after the number ("9pt") or an empty element gives INT_MIN, "abc" gives
             // UNDEF_VALUE, and a one-digit DRAW_SLICEINFO leaves the slots it lacks at INT_MIN.
             EXPECT_EQ(d.m_nFontSize, INT_MIN);
             EXPECT_EQ(d.m_dTextAway, UNDEF_VALUE);
             EXPECT_EQ(d.m_nColorText, INT_MIN);
             EXPECT_EQ(d.m_nSliceInfo[0], 1);
             EXPECT_EQ(d.m_nSliceInfo[1], INT_MIN);
         }},
        {"text distance to one decimal", L"8", L"<DRAW_TEXTAWAY> 2.46 </DRAW_TEXTAWAY>",
         [](const CRefDraw& d, const CRefPrint&) { EXPECT_DOUBLE_EQ(d.m_dTextAway, 2.5); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetStatics();
        // A value no case writes, so a case can tell values kept from before the read apart from
        // values read.
        SystemManage::_printSet.m_nReportKind = 2;
        WriteVersion(c.version, c.elements);
        ASSERT_TRUE(SystemManage::ManageReading());
        c.check(SystemManage::_drawSet, SystemManage::_printSet);
    }
}

TEST_F(SystemManageTest, PathsAreTrimmedAndOptional) {
    // The file has no LAST_IMPORTNAME, and the check below shows the name is emptied rather than
    // kept.
    SystemManage::_lastImportName = L"kept?";
    WriteFile(
        L"<QUOR_SYSTEM><FILE_VER>8</FILE_VER><LAST_FILENAME>  C:\\池\\a.quo3 \t</LAST_FILENAME>"
        L"<CAD_LAYEROPTION> 01 </CAD_LAYEROPTION></QUOR_SYSTEM>");
    ASSERT_TRUE(SystemManage::ManageReading());
    // The path is trimmed of its spaces and tab, while the CAD option below keeps its spaces.
    EXPECT_EQ(SystemManage::GetLastFile(), L"C:\\池\\a.quo3");
    EXPECT_EQ(SystemManage::GetLastImportFile(), L"");
    EXPECT_EQ(SystemManage::GetCadOption(), L" 01 ");
    // Drawing elements missing from the file come out as the factory settings, not as the cleared
    // ones.
    ExpectSameDraw(SystemManage::_drawSet, FactoryDraw());
}

TEST_F(SystemManageTest, MissingFileChangesNothing) {
    SystemManage::_lastFileName = L"a";
    SystemManage::_cadOption = L"x";
    // A missing file returns false and leaves every static as it was, including a font size of 0.
    EXPECT_FALSE(SystemManage::ManageReading());
    EXPECT_EQ(SystemManage::_lastFileName, L"a");
    EXPECT_EQ(SystemManage::_cadOption, L"x");
    EXPECT_EQ(SystemManage::_drawSet.m_nFontSize, 0);
}

TEST_F(SystemManageTest, UnreadableFileLeavesFactorySettingsAndIsReplaced) {
    SystemManage::ProductInit();
    ASSERT_TRUE(SystemManage::ManageWriting());
    const std::string good = FileBytes();
    const std::string cases[] = {
        good.substr(0, good.size() / 2),                           // cut short
        good.substr(0, good.size() - 4),                           // last closing tag cut
        "",                                                        // empty
        std::string("\x00\xff\xfe<\x81>", 6),                      // garbage
        "<?xml?><QUOR_SYSTEM><A>\x82</A></QUOR_SYSTEM>",           // not CP932
        "<?xml?><OTHER><DRAW_FONTSIZE>3</DRAW_FONTSIZE></OTHER>",  // no QUOR_SYSTEM
        "<?xml?>" + std::string(100000, '<'),                      // endless tags
        "<?xml?><QUOR_SYSTEM><FILE_VER>8</FILE_VER>" + std::string(3000, ' '),
    };
    for (const auto& bytes : cases) {
        ResetStatics();
        SystemManage::_lastFileName = L"/kept.quo3";
        // Each broken file replaces the good one at the same path.
        ASSERT_TRUE(WriteFileAtomic(FilePath().string(), bytes));
        EXPECT_FALSE(SystemManage::ManageReading());
        // After a failed parse, drawing, printing and CAD options are factory values while the
        // last file name is kept.
        ExpectSameDraw(SystemManage::_drawSet, FactoryDraw());
        EXPECT_EQ(SystemManage::_printSet.m_nItemOption[0], 1);
        EXPECT_EQ(SystemManage::_printSet.m_nReportKind, 0);
        EXPECT_EQ(SystemManage::_cadOption, L"0111111111001111");
        EXPECT_EQ(SystemManage::_lastFileName, L"/kept.quo3");
    }
    // The next change writes a sound file again.
    SystemManage::SetLastFile(L"/next.quo3");
    ASSERT_TRUE(SystemManage::ManageWriting());
    ResetStatics();
    ASSERT_TRUE(SystemManage::ManageReading());
    EXPECT_EQ(SystemManage::GetLastFile(), L"/next.quo3");
}

TEST_F(SystemManageTest, FailedWriteKeepsFileAndSettings) {
    SystemManage::ProductInit();
    ASSERT_TRUE(SystemManage::ManageWriting());
    const std::string before = FileBytes();
    // The temporary file cannot be created.
    fs::create_directory(FilePath().string() + ".tmp" + std::to_string(::getpid()));
    SystemManage::SetLastFile(L"/new.quo3");
    std::wstring message;
    // The message names the settings file.
    EXPECT_FALSE(SystemManage::ManageWriting(&message));
    EXPECT_NE(message.find(L"設定ファイル"), std::wstring::npos);
    EXPECT_EQ(FileBytes(), before);
    // The new name stays in memory even though it was not written.
    EXPECT_EQ(SystemManage::GetLastFile(), L"/new.quo3");
}

TEST_F(SystemManageTest, WritingCreatesTheFolderOrSaysWhyNot) {
    // Neither a nor b exists yet; writing creates the whole chain.
    SystemManage::SetSystemFolderForTesting(Utf8ToWide((m_dir / "a" / "b" / "SystemData").string()));
    SystemManage::ProductInit();
    EXPECT_TRUE(SystemManage::ManageWriting());
    EXPECT_TRUE(fs::is_regular_file(m_dir / "a" / "b" / "SystemData" / "AppSystem.xml"));
    // No temporary file is left behind.
    EXPECT_EQ(write_faults::FolderEntries(m_dir / "a" / "b" / "SystemData"),
              std::vector<std::string>{"AppSystem.xml"});

    // A plain file where a folder is needed, so "file/SystemData" cannot be created.
    std::ofstream(m_dir / "file") << "x";
    SystemManage::SetSystemFolderForTesting(Utf8ToWide((m_dir / "file" / "SystemData").string()));
    std::wstring message;
    EXPECT_FALSE(SystemManage::ManageWriting(&message));
    EXPECT_NE(message.find(L"作成できませんでした"), std::wstring::npos);
    EXPECT_FALSE(SystemManage::CreateSystemFolder());
    EXPECT_FALSE(SystemManage::ManageReading());
}

TEST_F(SystemManageTest, SettingsFolderChoice) {
    const std::wstring dir = Utf8ToWide(m_dir.string());
    // unpacked already has SystemData; fresh has none but can get one; file and plain/SystemData
    // are files, so neither can hold the settings.
    fs::create_directories(m_dir / "unpacked" / "SystemData");
    fs::create_directories(m_dir / "fresh");
    std::ofstream(m_dir / "file") << "x";
    fs::create_directories(m_dir / "plain");
    std::ofstream(m_dir / "plain" / "SystemData") << "x";
    struct Case {
        std::wstring module, configHome, home, expected;
    };
    const Case cases[] = {
        {dir + L"/unpacked/", L"/cfg", L"/home/u", dir + L"/unpacked/SystemData/"},
        {dir + L"/unpacked", L"", L"", dir + L"/unpacked/SystemData/"},
        {dir + L"/fresh/", L"/cfg", L"/home/u", dir + L"/fresh/SystemData/"},
        // The program's folder cannot hold the settings: the user's configuration folder.
        {dir + L"/file/bin/", L"/cfg", L"/home/u", L"/cfg/Quor/SystemData/"},
        {dir + L"/plain/", L"/cfg/", L"/home/u", L"/cfg/Quor/SystemData/"},
        {dir + L"/file/bin/", L"", L"/home/u", L"/home/u/.config/Quor/SystemData/"},
        {dir + L"/file/bin/", L"relative", L"/home/u/", L"/home/u/.config/Quor/SystemData/"},
        {dir + L"/file/bin/", L"", L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemManage::FindSystemFolder(c.module, c.configHome, c.home), c.expected)
            << WideToUtf8(c.module) << " " << WideToUtf8(c.configHome);
    }
    // GetSystemFilePath joins the folder set in SetUp with AppSystem.xml.
    EXPECT_EQ(SystemManage::GetSystemFilePath(), dir + L"/SystemData/AppSystem.xml");
}

TEST_F(SystemManageTest, TransientState) {
    // Before ProductInit the option string is empty, so any index reads as INT_MIN.
    EXPECT_EQ(SystemManage::GetCadOption(0), INT_MIN);
    SystemManage::ProductInit();
    // Factory "0111111111001111": index 0 is 0, indices 1 and 15 are 1, and 16 or any negative
    // index lies outside and gives INT_MIN.
    EXPECT_EQ(SystemManage::GetCadOption(0), 0);
    EXPECT_EQ(SystemManage::GetCadOption(1), 1);
    EXPECT_EQ(SystemManage::GetCadOption(15), 1);
    EXPECT_EQ(SystemManage::GetCadOption(16), INT_MIN);
    EXPECT_EQ(SystemManage::GetCadOption(20), INT_MIN);
    EXPECT_EQ(SystemManage::GetCadOption(-1), INT_MIN);
    SystemManage::SetCadOption(L"0 x");
    // A space or letter at an index reads as INT_MIN, just as an index outside the string does.
    EXPECT_EQ(SystemManage::GetCadOption(1), INT_MIN);
    EXPECT_EQ(SystemManage::GetCadOption(2), INT_MIN);

    const CDPoint flagged(1.5, -2.0, 7);
    SystemManage::SetMousePos(flagged);
    // The mouse position drops the flag 7; the base and send positions keep it.
    EXPECT_EQ(SystemManage::GetMousePos().flag, 0);
    EXPECT_EQ(SystemManage::GetMousePos().x, 1.5);
    SystemManage::SetRealPos(3.0, 4.0);
    EXPECT_EQ(SystemManage::GetRealPos().y, 4.0);
    SystemManage::SetBasePos(flagged);
    EXPECT_EQ(SystemManage::GetBasePos().flag, 7);
    SystemManage::SetSendPos(flagged);
    EXPECT_EQ(SystemManage::GetSendPos().flag, 7);

    CRounding r;
    r.m_nDigitFs = 4;
    SystemManage::SetRounding(r);
    EXPECT_EQ(SystemManage::GetRounding().m_nDigitFs, 4);
    SystemManage::SetRounding(CRounding());
    // A default-built CRounding has 3 safety-factor digits.
    EXPECT_EQ(SystemManage::GetRounding().m_nDigitFs, 3);
}

}  // namespace systemmanagetest
