/*
 * Tests CSoilLibrary, the soil-constant list stored as GeoPropRef.xml in the settings folder, and
 * the CRefUserSoilDlg that lists, edits and picks from it. The fixture points SystemManage at a
 * fresh temporary folder for each test and deletes the folder afterwards. Library tests feed files
 * from the damaged-file corpus to FromBytes or Read, then check values, range refusals, messages
 * and the exact bytes Write produces. Dialog tests drive the grid, the edit check box and the
 * buttons. They read the message boxes collected by FakeUiService and compare file bytes before
 * and after, to tell whether anything was written.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include "core/base/TextHelpers.h"
#include "core/model/CRounding.h"
#include "core/model/SystemManage.h"
#include "platform/TextEncoding.h"
#include "stage/FakeUiService.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/reference/CRefUserSoilDlg.h"
#include "stage/reference/RefGrab.h"
#include "stage/reference/SoilLibrary.h"

namespace soillibrarytest {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes. A missing file gives an empty string, because the stream
// fails at once.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The temporary stream flushes and closes at the end of the statement, so the bytes are on disk
// before the next line runs.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The corpus test below requires every file in this folder to be listed in its cases.
const fs::path kCorpus = fs::path(QUOR_TEST_DATA_DIR) / "damaged" / "soil_library";

// A settings folder of this process's own.
class SoilLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // The pid keeps parallel test processes apart. mkdtemp then replaces the trailing XXXXXX
        // in place, so templ holds the created path.
        std::string templ =
            (fs::temp_directory_path() / ("quor-soil-" + std::to_string(getpid()) + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        m_dir = templ;
        // The folder is given with a trailing "/", so the library's default path is this folder
        // plus the file name, which LivesInTheSettingsFolder compares against Path().
        SystemManage::SetSystemFolderForTesting(Utf8ToWide(m_dir.string()) + L"/");
    }
    void TearDown() override {
        // Reset before deleting the folder, so nothing after this test resolves paths into a
        // removed directory.
        SystemManage::SetSystemFolderForTesting(L"");
        std::error_code e;
        // Uses the error_code overload, so a failed cleanup cannot throw out of TearDown.
        fs::remove_all(m_dir, e);
    }
    fs::path File() const { return m_dir / "GeoPropRef.xml"; }
    std::wstring Path() const { return Utf8ToWide(File().string()); }

    fs::path m_dir;
    // Collects the message boxes the dialogs show. Tests count ui.boxes to see which messages
    // appeared.
    FakeUiService ui;
    // Handed to each dialog by pointer, and alive for the whole test.
    CRounding rounding;
};

TEST_F(SoilLibraryTest, LivesInTheSettingsFolder) {
    EXPECT_EQ(CSoilLibrary::DefaultPath(), Path());
}

TEST_F(SoilLibraryTest, ReadsRoundsTrimsAndWritesInOrder) {
    CSoilLibrary library;
    // good.xml holds two soils. The second lacks the saturated weight and Kh, which read as
    // UNDEF_VALUE.
    ASSERT_TRUE(library.FromBytes(ReadBytes(kCorpus / "good.xml")));
    ASSERT_EQ(library.m_soils.size(), 2u);
    const CStratumProp& a = library.m_soils[0];
    EXPECT_EQ(a.m_soilName, L"盛土 (砂質土)");
    EXPECT_EQ(a.m_remark, L"既設堤体");
    EXPECT_DOUBLE_EQ(a.m_gammaT, 18.0);
    EXPECT_DOUBLE_EQ(a.m_gammaSat, 19.01);
    // Values come back with the decimals their elements are written with below: two for GAMMA,
    // four for STREN_PHI, three for STREN_C and QUAKE_KH.
    EXPECT_DOUBLE_EQ(a.m_phiDash, 30.1235);
    EXPECT_DOUBLE_EQ(a.m_cDash, 9.877);
    EXPECT_DOUBLE_EQ(a.m_kh, 0.15);
    EXPECT_EQ(library.m_soils[1].m_gammaSat, UNDEF_VALUE);
    EXPECT_EQ(library.m_soils[1].m_kh, UNDEF_VALUE);

    ASSERT_TRUE(library.Write(Path()));
    const std::string bytes = ReadBytes(File());
    // CP932 text, the elements in their order, the decimals of each, no element for an undefined value.
    const std::string expected =
        "<FEATURE>\r\n<NAME>\x90\xb7\x93\x79 (\x8d\xbb\x8e\xbf\x93\x79)</NAME>\r\n"
        "<REMARK>\x8a\xf9\x90\xdd\x92\xe7\x91\xcc</REMARK>\r\n<GAMMA>18.00</GAMMA>\r\n<GAMMASAT>19.01</"
        "GAMMASAT>\r\n"
        "<STREN_PHI>30.1235</STREN_PHI>\r\n<STREN_C>9.877</STREN_C>\r\n<QUAKE_KH>0.150</QUAKE_KH>\r\n</"
        "FEATURE>";
    // Spaces and tabs are dropped from both sides before matching. Indentation may vary, but the
    // element order, the CRLF line ends and the encoded bytes may not.
    std::string flat;
    for (char ch : bytes)
        if (ch != '\t' && ch != ' ') flat += ch;
    std::string flatExpected;
    for (char ch : expected)
        if (ch != '\t' && ch != ' ') flatExpected += ch;
    EXPECT_NE(flat.find(flatExpected), std::string::npos) << bytes;
    // rfind with position 0 only matches at the very start, so the Shift_JIS declaration must open
    // the file.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>", 0), 0u);
    // No GAMMASAT element may appear after the given byte sequence: find from that offset must
    // return npos.
    EXPECT_EQ(bytes.find("<GAMMASAT>", bytes.find("\x94\x53\x90\xab\x93\x79")), std::string::npos);

    // Reading the written file back closes the round trip: same count, same name, same C.
    CSoilLibrary again;
    ASSERT_TRUE(again.Read(Path()));
    ASSERT_EQ(again.m_soils.size(), 2u);
    EXPECT_EQ(again.m_soils[0].m_soilName, a.m_soilName);
    EXPECT_EQ(again.m_soils[0].m_cDash, a.m_cDash);
}

TEST_F(SoilLibraryTest, MissingFileIsEmptyAndUnwritableFolderIsReported) {
    CSoilLibrary library;
    std::wstring message;
    // A missing file is a successful read with no message and no soils.
    EXPECT_TRUE(library.Read(Path(), &message));
    EXPECT_TRUE(message.empty());
    EXPECT_TRUE(library.m_soils.empty());
    // A write that fails leaves the old file and says so.
    WriteBytes(File(), "old");
    library.m_soils.resize(1);
    library.m_soils[0].m_soilName = L"A";
    // "plain" is a regular file, so no path beneath it can be created and the Write below must
    // fail with the save-failure text.
    std::ofstream(m_dir / "plain") << "x";
    EXPECT_FALSE(library.Write(Utf8ToWide((m_dir / "plain" / "GeoPropRef.xml").string()), &message));
    EXPECT_NE(message.find(L"保存できませんでした"), std::wstring::npos);
    // This name has characters CP932 cannot encode, so Write fails with a message. The last check
    // shows the existing file still holds "old".
    library.m_soils[0].m_soilName = L"Café\U0001F600";
    message.clear();
    EXPECT_FALSE(library.Write(Path(), &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(ReadBytes(File()), "old");
}

// Damaged and foreign files: a message and an empty library, or the soils they hold.
TEST_F(SoilLibraryTest, DamagedCorpusReplays) {
    struct Expect {
        const char* file;
        int soils;  // -1: refused with a message
        // Soils read past the thirty the list holds, kept in m_beyond: thirty_five.xml gives 30
        // and 5.
        int beyond;
        bool leftOut = false;  // read, with a message naming numbers left out
    };
    const Expect expected[] = {
        {"good.xml", 2, 0},          {"truncated.xml", -1, 0},
        {"foreign.xml", -1, 0},      {"not_a_number.xml", 1, 0},
        {"thirty_five.xml", 30, 5},  {"no_feature.xml", 0, 0},
        {"leaf_feature.xml", 0, 0},  {"empty.xml", 0, 0},
        {"binary.bin", -1, 0},       {"bad_cp932.xml", -1, 0},
        {"nested_deep.xml", -1, 0},  {"leaf_root.xml", 0, 0},
        {"unclosed_tag.xml", -1, 0}, {"c_beyond_range.xml", 1, 0, true},
    };
    int checked = 0;
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(fs::exists(kCorpus / e.file));
        fs::copy_file(kCorpus / e.file, File(), fs::copy_options::overwrite_existing);
        CSoilLibrary library;
        std::wstring message;
        const bool read = library.Read(Path(), &message);
        // Read returns true exactly when the file is accepted. The message stays empty only if the
        // file was accepted and nothing was left out.
        EXPECT_EQ(read, e.soils >= 0);
        EXPECT_EQ(message.empty(), e.soils >= 0 && !e.leftOut) << WideToUtf8(message);
        // A refused file leaves the library empty: max(-1, 0) = 0.
        EXPECT_EQ(static_cast<int>(library.m_soils.size()), std::max(e.soils, 0));
        EXPECT_EQ(static_cast<int>(library.m_beyond.size()), e.beyond);
        ++checked;
    }
    // With 14 cases, any extra file added to the corpus folder breaks this count until it gets a
    // case.
    EXPECT_EQ(checked,
              static_cast<int>(std::distance(fs::directory_iterator(kCorpus), fs::directory_iterator())));
    // not_a_number.xml is accepted as one soil whose weight, saturated weight and phi read as
    // UNDEF_VALUE, not as a refusal.
    CSoilLibrary odd;
    ASSERT_TRUE(odd.FromBytes(ReadBytes(kCorpus / "not_a_number.xml")));
    for (double v : {odd.m_soils[0].m_gammaT, odd.m_soils[0].m_gammaSat, odd.m_soils[0].m_phiDash})
        EXPECT_EQ(v, UNDEF_VALUE);
}

// A number outside its input range is not kept half-rounded: it is left out, named with its soil
// and its text, and what the file held besides reads and writes back as it was. The bounds
// themselves are taken.
TEST_F(SoilLibraryTest, NumbersOutsideTheirRangeAreLeftOutAndNamed) {
    CSoilLibrary library;
    std::wstring message;
    ASSERT_TRUE(library.FromBytes(ReadBytes(kCorpus / "c_beyond_range.xml"), &message));
    ASSERT_EQ(library.m_soils.size(), 1u);
    const CStratumProp& sand = library.m_soils[0];
    EXPECT_EQ(sand.m_cDash, UNDEF_VALUE);
    EXPECT_EQ(sand.m_gammaT, 18.0);
    EXPECT_EQ(sand.m_phiDash, 30.0);
    EXPECT_EQ(sand.m_kh, 0.15);
    EXPECT_NE(message.find(
                  L"「砂質土」の粘着力 C' 9127102503181674321.000 (0 以上 9999.999 以下の値ではありません)"),
              std::wstring::npos)
        << WideToUtf8(message);
    std::string bytes;
    // The left-out C is not written, so reading the bytes again brings no message and C stays
    // undefined.
    ASSERT_TRUE(library.ToBytes(bytes));
    CSoilLibrary again;
    std::wstring none;
    ASSERT_TRUE(again.FromBytes(bytes, &none));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(again.m_soils[0].m_cDash, UNDEF_VALUE);

    // Builds a minimal one-soil file whose only value element is leaf with the given text.
    const auto soil = [](const char* leaf, const char* text) {
        return std::string(
                   "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\n<SOIL_PROPERTY>\n<FEATURE>\n"
                   "<NAME>A</NAME>\n<") +
               leaf + ">" + text + "</" + leaf + ">\n</FEATURE>\n</SOIL_PROPERTY>\n";
    };
    struct Case {
        const char* leaf;
        const char* text;
        bool taken;
    };
    // Each pair brackets a bound. GAMMA keeps 9999.99 but refuses 10000 and 0, while STREN_C keeps
    // 0 and 9999.999. STREN_PHI refuses 90 and QUAKE_KH refuses 1. 1e30 tries exponent notation
    // far past the bound.
    const Case cases[] = {
        {"GAMMA", "9999.99", true},     {"GAMMA", "10000", false},     {"GAMMA", "0", false},
        {"GAMMA", "-1", false},         {"GAMMASAT", "0.01", true},    {"GAMMASAT", "0.001", false},
        {"STREN_PHI", "89.9999", true}, {"STREN_PHI", "90", false},    {"STREN_C", "0", true},
        {"STREN_C", "-0.001", false},   {"STREN_C", "9999.999", true}, {"QUAKE_KH", "1", false},
        {"QUAKE_KH", "0.999", true},    {"STREN_C", "1e30", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leaf) + " " + c.text);
        message.clear();
        // One library is reused, so each FromBytes must replace the soils, since at(0) is read
        // every time.
        ASSERT_TRUE(library.FromBytes(soil(c.leaf, c.text), &message));
        const CStratumProp& a = library.m_soils.at(0);
        const double v = std::string(c.leaf) == "GAMMA"       ? a.m_gammaT
                         : std::string(c.leaf) == "GAMMASAT"  ? a.m_gammaSat
                         : std::string(c.leaf) == "STREN_PHI" ? a.m_phiDash
                         : std::string(c.leaf) == "STREN_C"   ? a.m_cDash
                                                              : a.m_kh;
        EXPECT_EQ(v != UNDEF_VALUE, c.taken);
        // A refused value is the only source of a message in these files.
        EXPECT_EQ(message.empty(), c.taken) << WideToUtf8(message);
    }

    // The dialog says so when it opens and shows the soil without the number.
    fs::copy_file(kCorpus / "c_beyond_range.xml", File());
    CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
    EXPECT_EQ(dlg.Count(), 1);
    // Opening shows exactly one box, the left-out message.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("「砂質土」の粘着力 C' 9127102503181674321.000")));
    // Grid cells are read as (column, row): column 1 is the name, 2 the unit weight and 4 the C
    // left out.
    EXPECT_EQ(GridGetText(dlg.Table(), 1, 1), L"砂質土");
    EXPECT_EQ(GridGetText(dlg.Table(), 4, 1), L"");
    EXPECT_EQ(GridGetText(dlg.Table(), 2, 1), L"18.00");
}

TEST_F(SoilLibraryTest, DialogListsPicksAndWritesOnlyAChangedList) {
    fs::copy_file(kCorpus / "good.xml", File());
    const std::string original = ReadBytes(File());
    {
        CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
        RefGrab(&dlg, "RefUserSoil");
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("土質定数リスト"));
        EXPECT_EQ(dlg.Count(), 2);
        CSpreadGrid* g = dlg.Table();
        // The grid always has 30 rows, whatever the file holds.
        EXPECT_EQ(g->GetMaxRows(), 30);
        EXPECT_EQ(GridGetText(g, 1, 1), L"盛土 (砂質土)");
        EXPECT_EQ(GridGetText(g, 2, 1), L"18.00");
        EXPECT_EQ(GridGetText(g, 3, 2), L"");
        EXPECT_EQ(GridGetText(g, 6, 1), L"");
        // Without "編集する" the list is locked and "代入" writes nothing.
        g->Col = 1;
        g->Row = 1;
        EXPECT_TRUE(g->GetLock());
        // Any column of row 1 picks the first soil.
        g->SetActiveCell(3, 1);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.result(), 1);
        const CStratumProp picked = dlg.GetSelectedProp();
        EXPECT_EQ(picked.m_soilName, L"盛土 (砂質土)");
        EXPECT_DOUBLE_EQ(picked.m_cDash, 9.877);
        EXPECT_EQ(picked.m_remark, L"既設堤体");
        // The list was not changed, so assigning leaves the file byte for byte as it was.
        EXPECT_EQ(ReadBytes(File()), original);
    }
    {
        // Ticked and unticked without a change: still nothing written.
        CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
        dlg.EditCheck()->setChecked(true);
        dlg.EditCheck()->setChecked(false);
        // Row 5 lies past the two soils, so the pick is an empty soil with undefined values.
        dlg.Table()->SetActiveCell(1, 5);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.GetSelectedProp().m_soilName, L"");  // an empty row hands back an empty soil
        EXPECT_EQ(dlg.GetSelectedProp().m_gammaT, UNDEF_VALUE);
        EXPECT_EQ(ReadBytes(File()), original);
    }
    {
        // An edit: remark and Kh stay with their position, the file is rewritten.
        CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
        dlg.EditCheck()->setChecked(true);
        GridSetText(dlg.Table(), 1, 1, L"改良土");
        GridSetText(dlg.Table(), 2, 1, L"17.5");
        // A name in row 3 adds a third soil. Remark and Kh are not in the grid and stay with row
        // 1.
        GridSetText(dlg.Table(), 1, 3, L"新しい土");
        dlg.Table()->SetActiveCell(1, 1);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.result(), 1);
        EXPECT_EQ(dlg.GetSelectedProp().m_remark, L"既設堤体");
        EXPECT_DOUBLE_EQ(dlg.GetSelectedProp().m_kh, 0.15);
        CSoilLibrary saved;
        ASSERT_TRUE(saved.Read(Path()));
        ASSERT_EQ(saved.m_soils.size(), 3u);
        EXPECT_EQ(saved.m_soils[0].m_soilName, L"改良土");
        EXPECT_DOUBLE_EQ(saved.m_soils[0].m_gammaT, 17.5);
        EXPECT_DOUBLE_EQ(saved.m_soils[0].m_kh, 0.15);
        EXPECT_EQ(saved.m_soils[2].m_soilName, L"新しい土");
    }
    {
        // "閉じる" writes nothing, even after edits.
        const std::string before = ReadBytes(File());
        CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
        dlg.EditCheck()->setChecked(true);
        GridSetText(dlg.Table(), 1, 2, L"X");
        // The button named "2" closes the dialog with result 0, discarding the edits.
        dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
        EXPECT_EQ(dlg.result(), 0);
        EXPECT_EQ(ReadBytes(File()), before);
    }
}

TEST_F(SoilLibraryTest, DeleteKeyClearsOnlyWhenEditingAndEscStays) {
    fs::copy_file(kCorpus / "good.xml", File());
    CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
    dlg.show();
    dlg.Table()->setFocus();
    dlg.Table()->SetActiveCell(2, 1);
    // The list is locked, so Delete leaves the value. Esc must not close the dialog either.
    QTest::keyClick(dlg.Table(), Qt::Key_Delete);
    EXPECT_EQ(GridGetText(dlg.Table(), 2, 1), L"18.00");
    QTest::keyClick(dlg.Table(), Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    dlg.EditCheck()->setChecked(true);
    dlg.Table()->setFocus();
    dlg.Table()->SetActiveCell(2, 1);
    QTest::keyClick(dlg.Table(), Qt::Key_Delete);
    EXPECT_EQ(GridGetText(dlg.Table(), 2, 1), L"");
    // Clearing the cell makes the stored value undefined but keeps the same soil's remark.
    EXPECT_EQ(dlg.Library().m_soils[0].m_gammaT, UNDEF_VALUE);
    EXPECT_EQ(dlg.Library().m_soils[0].m_remark, L"既設堤体");
}

TEST_F(SoilLibraryTest, AFailedWriteIsReportedAndKeepsTheEdits) {
    std::ofstream(m_dir / "plain") << "x";
    // The path lies under a regular file, so saving the edit must fail.
    CRefUserSoilDlg dlg(nullptr, Utf8ToWide((m_dir / "plain" / "GeoPropRef.xml").string()), &rounding);
    dlg.EditCheck()->setChecked(true);
    GridSetText(dlg.Table(), 1, 1, L"新しい土");
    dlg.AssignButton()->click();
    // The failed save keeps the dialog from accepting, shows one message and leaves the typed name
    // in the grid.
    EXPECT_NE(dlg.result(), 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("保存できませんでした")));
    EXPECT_EQ(GridGetText(dlg.Table(), 1, 1), L"新しい土");
}

TEST_F(SoilLibraryTest, APasteBeyondTheThirtiethRowIsRefused) {
    CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
    dlg.show();
    dlg.EditCheck()->setChecked(true);
    dlg.Table()->setFocus();
    // Three rows of tab-separated name and unit weight.
    QApplication::clipboard()->setText(QStringLiteral("A\t18\nB\t19\nC\t20\n"));
    dlg.Table()->SetActiveCell(1, 29);
    // Pasting at row 29 would need rows 29–31, one past the 30, so the whole paste is refused and
    // row 29 stays empty.
    QTest::keyClick(dlg.Table(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("土質定数リストに登録できるのは30件までです。"));
    EXPECT_EQ(GridGetText(dlg.Table(), 1, 29), L"");
    dlg.Table()->SetActiveCell(1, 28);
    // From row 28 the three rows fit into 28–30, so no new box appears and row 30 gets "C".
    QTest::keyClick(dlg.Table(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(GridGetText(dlg.Table(), 1, 30), L"C");
}

TEST_F(SoilLibraryTest, MoreThanThirtyAreKeptAndDamagedFilesReported) {
    fs::copy_file(kCorpus / "thirty_five.xml", File());
    {
        CRefUserSoilDlg dlg(nullptr, Path(), &rounding);
        // Only 30 of the 35 soils are shown. The other five are held in m_beyond and written back
        // with the edit.
        EXPECT_EQ(dlg.Count(), 30);
        dlg.EditCheck()->setChecked(true);
        GridSetText(dlg.Table(), 1, 1, L"変更");
        dlg.AssignButton()->click();
    }
    CSoilLibrary saved;
    ASSERT_TRUE(saved.Read(Path()));
    EXPECT_EQ(saved.m_soils.size(), 30u);
    ASSERT_EQ(saved.m_beyond.size(), 5u);  // the soils beyond the list are not lost
    EXPECT_EQ(saved.m_beyond[4].m_soilName, L"土34");
    EXPECT_EQ(saved.m_soils[0].m_soilName, L"変更");

    fs::copy_file(kCorpus / "foreign.xml", File(), fs::copy_options::overwrite_existing);
    CRefUserSoilDlg foreign(nullptr, Path(), &rounding);
    EXPECT_EQ(foreign.Count(), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("土質定数リストのファイルを読み込めませんでした。空のリストで始めます。"));
    // An empty library written over the foreign file only when the user edits and assigns.
    foreign.AssignButton()->click();
    EXPECT_EQ(ReadBytes(File()), ReadBytes(kCorpus / "foreign.xml"));
}

}  // namespace soillibrarytest
