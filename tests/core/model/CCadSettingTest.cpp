/*
 * Tests the settings record: its defaults and its 30-row layer table, and the exact byte layout
 * that StoreRecord writes from version 30. On loading, version 29 reads nothing, versions up to 34
 * reset layers 9 and 10, and a short layer list is accepted. Damaged bytes must throw
 * CArchiveException and leave the setting as it was. Further tests check copying and layer ids,
 * the paper and scale lookups, and rounding to a standard text size. ExpectSameStored compares the
 * bytes stored at version 37, so fields outside the record, such as m_nAutoCenter and m_nLayerID,
 * are checked separately.
 */
#include "core/model/CCadSetting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "platform/Archive.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace ccadsettingtest {

// Colours are packed integers. White sets all three bytes, so the byte order does not matter for
// it.
constexpr int kWhite = 0xFFFFFF;
constexpr int kYellow = 0x00FFFF;  // RGB(255, 255, 0) with red in the low byte

// A setting with every stored field away from its default.
CCadSetting FilledSetting() {
    // m_nAutoCenter is left at its default because it is not part of the stored record.
    CCadSetting s;
    s.m_strText1 = L"一";
    s.m_strText2 = L"second";
    s.m_nPaper = 3;
    s.m_nScale = 5;
    s.m_strTitle = L"堤体断面";
    s.m_nAutoDL = 0;
    s.m_dDL = 12.5;
    s.m_nSideStraParam = 1;
    s.m_nMeter = 0;
    s.m_dCenterX = 3.25;
    s.m_dCenterY = -7.75;
    // Each layer gets values built from its index, so a layer read into the wrong slot shows up.
    // The sixth argument becomes m_nValue (i + 100) and the seventh becomes m_dValue (0.5 · i), as
    // the Copy checks further down show.
    for (int i = 0; i < CCadSetting::LAYER_COUNT; ++i)
        s.m_Layer[i].SetLayerSetting(i % 2, L"L" + std::to_wstring(i), L"項目" + std::to_wstring(i), i * 1000,
                                     i % 8, i + 100, 0.5 * i);
    return s;
}

void ExpectSameStored(const CCadSetting& a, const CCadSetting& b) {
    // Version 37 is the newest version exercised here. Fields the record does not write are not
    // compared.
    EXPECT_EQ(StoreRecord(a, 37), StoreRecord(b, 37));
}

TEST(CCadSetting, DefaultsAndLayerTable) {
    const CCadSetting s;
    EXPECT_EQ(s.m_strText1, L"");
    EXPECT_EQ(s.m_strText2, L"");
    EXPECT_EQ(s.m_nPaper, 1);
    EXPECT_EQ(s.m_nScale, 3);
    EXPECT_EQ(s.m_strTitle, L"標準断面図");
    EXPECT_EQ(s.m_nAutoDL, 1);
    EXPECT_EQ(s.m_dDL, UNDEF_VALUE);
    EXPECT_EQ(s.m_nSideStraParam, -1);
    EXPECT_EQ(s.m_nMeter, 1);
    EXPECT_EQ(s.m_nAutoCenter, 1);
    EXPECT_EQ(s.m_dCenterX, UNDEF_VALUE);
    EXPECT_EQ(s.m_dCenterY, UNDEF_VALUE);

    struct Row {
        int on;
        const wchar_t* layer;
        const wchar_t* item;
        int color;
        int thick;
    } rows[] = {
        {1, L"D-TTL", L"無題", kWhite, 0},
        {1, L"D-BGD", L"地形", kWhite, 0},
        {1, L"D-BGD-BNDR", L"地層境界", kWhite, 0},
        {0, L"D-BGD-BNDF", L"地層ブロック", kWhite, 0},
        {1, L"D-STR-STR2", L"すべり面", 0xFF00FF, 4},
        {1, L"D-BGD", L"水位(浸潤線)", 0xFF0000, 4},
        {0, L"D-WORK-KAJU", L"荷重", kWhite, 0},
        {1, L"D-STR", L"対策工", 0x0000FF, 4},
        {1, L"D-STR-TXT", L"対策工文字", kWhite, 2},
        {1, L"D-STR-HTXT", L"対策工旗上げ", kWhite, 0},
        {0, L"D-STR-DIM", L"堤体寸法", kWhite, 0},
        {0, L"D-WORK-AREA", L"円弧範囲", kWhite, 0},
        {0, L"D-WORK-CONTOUR", L"等値線", kWhite, 0},
        {0, L"D-WORK-SLICE1", L"スライス図上流", 0x00FF00, 2},
        {0, L"D-WORK-SLICE2", L"スライス図下流", 0x00FF00, 2},
        {0, L"D-WORK-SLICEINFO1", L"スライス情報上流", kWhite, 0},
        {0, L"D-WORK-SLICEINFO2", L"スライス情報下流", kWhite, 0},
        {1, L"D-TTL-TXT", L"タイトル", kWhite, 2},
        {1, L"D-BGD-TXT", L"土質", kWhite, 0},
        {0, L"D-BMK", L"DL標高", kYellow, 2},
        {0, L"D-BMK-TXT", L"DL標高文字", kWhite, 2},
        {1, L"D-TTL-LINE", L"目盛", kWhite, 2},
        {1, L"D-TTL-TXT", L"目盛線文字", kWhite, 2},
        {1, L"D-TTL-LINE", L"用紙枠", kWhite, 2},
        {1, L"D-TTL", L"図枠", kYellow, 7},
    };
    // Rows 0 to 29 are checked; LAYER_COUNT is 30, as the stored layout and the use of index 29
    // show.
    for (int i = 0; i < CCadSetting::LAYER_COUNT; ++i) {
        const Row& r = rows[i < 25 ? i : 0];  // rows 25 to 29 repeat row 0
        const CLayerSetting& l = s.m_Layer[i];
        EXPECT_EQ(l.m_nOutput, r.on) << i;
        EXPECT_EQ(l.m_strLayer, r.layer) << i;
        EXPECT_EQ(l.m_strItem, r.item) << i;
        EXPECT_EQ(l.m_nColor, r.color) << i;
        EXPECT_EQ(l.m_nThick, r.thick) << i;
        // Every row starts with m_nValue 0 and both layer ids set to −1.
        EXPECT_EQ(l.m_nValue, 0) << i;
        // The title's 1000 gives 10 mm on A1; the other rows keep 350.
        EXPECT_EQ(l.m_dValue, i == CCadSetting::TITLE_ROW ? 1000.0 : 350.0) << i;
        EXPECT_EQ(l.m_nLayerID[0], -1) << i;
        EXPECT_EQ(l.m_nLayerID[1], -1) << i;
    }
}

TEST(CCadSetting, StoredLayoutFromVersion30) {
    const CCadSetting s = FilledSetting();

    // The layout written out field by field.
    CArchive expected;
    // The record layout: two texts, paper, scale, title, m_nAutoDL, m_dDL, m_nSideStraParam,
    // m_nMeter, the centre x and y, and then an int32 layer count.
    expected << std::wstring(L"一") << std::wstring(L"second") << int32_t(3) << int32_t(5)
             << std::wstring(L"堤体断面") << int32_t(0) << 12.5 << int32_t(1) << int32_t(0) << 3.25 << -7.75
             << int32_t(30);
    // Each layer is written as seven fields. Layer ids are not among them.
    for (int i = 0; i < 30; ++i)
        expected << int32_t(i % 2) << (L"L" + std::to_wstring(i)) << (L"項目" + std::to_wstring(i))
                 << int32_t(i * 1000) << int32_t(i % 8) << int32_t(i + 100) << 0.5 * i;

    // Versions 30 to 37 all write the same bytes. Version 29 writes nothing at all.
    for (int version : {30, 34, 35, 37}) {
        EXPECT_EQ(StoreRecord(s, version), expected.GetBuffer()) << version;
    }
    EXPECT_TRUE(StoreRecord(s, 29).empty());

    CCadSetting back;
    back.m_nAutoCenter = 0;  // not stored: loading keeps it
    // Loading at 37 restores every stored field. m_nAutoCenter keeps the value it had before the
    // load.
    LoadRecord(back, expected.GetBuffer(), 37);
    ExpectSameStored(back, s);
    EXPECT_EQ(back.m_nAutoCenter, 0);
}

TEST(CCadSetting, OlderVersionsLoadNothing) {
    CCadSetting s = FilledSetting();
    const std::vector<uint8_t> before = StoreRecord(s, 37);
    CArchive ar(StoreRecord(FilledSetting(), 37));
    // Loading at version 29 must not move the read position and must leave every field unchanged.
    s.Load(ar, 29);
    EXPECT_EQ(ar.GetPosition(), 0u);
    EXPECT_EQ(StoreRecord(s, 37), before);
}

TEST(CCadSetting, Version34RestoresLayers9And10) {
    CCadSetting stored = FilledSetting();
    // Records written at 30 and 34 have layers 9 and 10 reset to their table rows when loaded,
    // whatever values were stored. From version 35 on the stored values are kept.
    for (int version : {30, 34, 35}) {
        CCadSetting s;
        LoadRecord(s, StoreRecord(stored, version), version);
        if (version <= 34) {
            EXPECT_EQ(s.m_Layer[9].m_strLayer, L"D-STR-HTXT");
            EXPECT_EQ(s.m_Layer[9].m_strItem, L"対策工旗上げ");
            EXPECT_EQ(s.m_Layer[9].m_nOutput, 1);
            EXPECT_EQ(s.m_Layer[10].m_strLayer, L"D-STR-DIM");
            EXPECT_EQ(s.m_Layer[10].m_strItem, L"堤体寸法");
            EXPECT_EQ(s.m_Layer[10].m_nOutput, 0);
            for (int i : {9, 10}) {
                EXPECT_EQ(s.m_Layer[i].m_nColor, kWhite);
                EXPECT_EQ(s.m_Layer[i].m_nThick, 0);
                EXPECT_EQ(s.m_Layer[i].m_nValue, 0);
                EXPECT_EQ(s.m_Layer[i].m_dValue, 350.0);
            }
        } else {
            EXPECT_EQ(s.m_Layer[9].m_strLayer, L"L9");
            EXPECT_EQ(s.m_Layer[10].m_strLayer, L"L10");
        }
        // Layers 8 and 11 always come from the record, so only the two reset slots differ between
        // versions.
        EXPECT_EQ(s.m_Layer[8].m_strLayer, L"L8") << version;
        EXPECT_EQ(s.m_Layer[11].m_strLayer, L"L11") << version;
    }
}

TEST(CCadSetting, ShortLayerListKeepsTheRest) {
    // Header of the filled setting with a count of 2 and two layers.
    const CCadSetting filled = FilledSetting();
    CArchive ar;
    ar << filled.m_strText1 << filled.m_strText2 << int32_t(3) << int32_t(5) << filled.m_strTitle
       << int32_t(0) << 12.5 << int32_t(1) << int32_t(0) << 3.25 << -7.75 << int32_t(2);
    filled.m_Layer[0].Store(ar, 37);
    filled.m_Layer[1].Store(ar, 37);

    CCadSetting s;
    // With a count of 2, layers 2 to 29 keep their defaults while the header is still read, as
    // m_nScale 5 shows.
    LoadRecord(s, ar.GetBuffer(), 37);
    EXPECT_EQ(s.m_Layer[0].m_strLayer, L"L0");
    EXPECT_EQ(s.m_Layer[1].m_strLayer, L"L1");
    EXPECT_EQ(s.m_Layer[2].m_strLayer, L"D-BGD-BNDR");
    // Row 29 defaults to row 0's layer name.
    EXPECT_EQ(s.m_Layer[29].m_strLayer, L"D-TTL");
    EXPECT_EQ(s.m_nScale, 5);
}

// Damaged records: every truncation, and counts that do not fit, raise the archive error and
// leave the setting as it was.
TEST(CCadSetting, DamagedRecordsChangeNothing) {
    const std::vector<uint8_t> good = StoreRecord(FilledSetting(), 37);

    std::vector<std::vector<uint8_t>> damaged;
    // Truncations at every length from 0 up to one byte short of the full record.
    for (size_t n = 0; n < good.size(); ++n)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));

    // The layer count sits after the header; find it by storing the header alone.
    CArchive header;
    const CCadSetting f = FilledSetting();
    header << f.m_strText1 << f.m_strText2 << int32_t(3) << int32_t(5) << f.m_strTitle << int32_t(0) << 12.5
           << int32_t(1) << int32_t(0) << 3.25 << -7.75;
    const size_t countAt = header.GetBuffer().size();
    // Each bad count replaces the four count bytes, written low byte first.
    for (int32_t count : {31, -1, 1000000, INT32_MAX, INT32_MIN}) {
        std::vector<uint8_t> bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[countAt + k] = static_cast<uint8_t>((static_cast<uint32_t>(count) >> (8 * k)) & 0xFF);
        damaged.push_back(bytes);
    }
    // Thirty-one layers, all present: still more than the setting holds.
    {
        std::vector<uint8_t> bytes = good;
        // 30 fits in the low byte, so setting that byte alone makes the count 31. The appended
        // layer then supplies all 31 layers.
        bytes[countAt] = 31;
        const std::vector<uint8_t> extra = StoreRecord(f.m_Layer[0], 37);
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        damaged.push_back(bytes);
    }

    const CCadSetting original;
    const std::vector<uint8_t> before = StoreRecord(original, 37);
    for (const std::vector<uint8_t>& bytes : damaged) {
        CCadSetting s;
        CArchive ar(bytes);
        // Loading at 34 also takes the path that resets layers 9 and 10. After the throw, the
        // setting must still store the same bytes as a fresh default.
        EXPECT_THROW(s.Load(ar, 34), CArchiveException) << bytes.size() << " bytes";
        EXPECT_EQ(StoreRecord(s, 37), before) << bytes.size() << " bytes";
    }
}

TEST(CCadSetting, CopiesAndLayerIds) {
    CCadSetting a = FilledSetting();
    a.m_nAutoCenter = 0;
    a.m_Layer[4].m_nLayerID[0] = 7;
    a.m_Layer[4].m_nLayerID[1] = 8;

    // The copy constructor and assignment also carry fields outside the record: m_nAutoCenter and
    // the layer ids.
    const CCadSetting b(a);
    ExpectSameStored(a, b);
    EXPECT_EQ(b.m_nAutoCenter, 0);
    EXPECT_EQ(b.m_Layer[4].m_nLayerID[1], 8);

    CCadSetting c;
    c = a;
    ExpectSameStored(a, c);
    EXPECT_EQ(c.m_Layer[4].m_nLayerID[0], 7);

    // Copy takes the stored fields only.
    CLayerSetting l;
    l.m_nLayerID[0] = 3;
    // CLayerSetting::Copy takes only the stored fields. l keeps its own id 3, and its second id
    // stays −1 rather than taking 8.
    l.Copy(&a.m_Layer[4]);
    EXPECT_EQ(l.m_strLayer, L"L4");
    EXPECT_EQ(l.m_nValue, 104);
    EXPECT_EQ(l.m_dValue, 2.0);
    EXPECT_EQ(l.m_nLayerID[0], 3);
    EXPECT_EQ(l.m_nLayerID[1], -1);

    // ResetLayerID sets both ids of every layer back to −1.
    c.ResetLayerID();
    for (const CLayerSetting& layer : c.m_Layer) {
        EXPECT_EQ(layer.m_nLayerID[0], -1);
        EXPECT_EQ(layer.m_nLayerID[1], -1);
    }

    // Init restores the blank defaults: an empty name, white, 350 and ids of −1.
    l.Init();
    EXPECT_EQ(l.m_strLayer, L"");
    EXPECT_EQ(l.m_nColor, kWhite);
    EXPECT_EQ(l.m_dValue, 350.0);
    EXPECT_EQ(l.m_nLayerID[0], -1);
}

TEST(CCadSetting, PaperAndScaleTables) {
    struct Paper {
        const wchar_t* name;
        double width, height, margin, times;
    } papers[] = {
        {L"A0 1189 × 841", 1189, 841, 28, 1.41379},  // 1189 / 841 = 1.413793...
        {L"A1  841 × 594", 841, 594, 20, 1.0},      {L"A2  594 × 420", 594, 420, 14, 0.70630},  // 0.706302...
        {L"A3  420 × 297", 420, 297, 10, 0.49941},                                              // 0.499405...
        {L"A4  297 × 210", 297, 210, 10, 0.35315},                                              // 0.353151...
    };
    CCadSetting s;
    for (int i = 0; i < 5; ++i) {
        s.m_nPaper = i;
        EXPECT_EQ(CCadSetting::GetPaperStr(i), papers[i].name);
        EXPECT_EQ(s.GetSizeX(), papers[i].width);
        EXPECT_EQ(s.GetSizeY(), papers[i].height);
        EXPECT_EQ(s.GetYohaku(), papers[i].margin);
        EXPECT_NEAR(s.GetFontSizeTimes(), papers[i].times, 1e-12) << i;
    }
    // A paper index outside 0 to 4 gives an empty name, a margin of 0 and a factor of 1.
    for (int i : {-1, 5}) {
        s.m_nPaper = i;
        EXPECT_EQ(CCadSetting::GetPaperStr(i), L"");
        EXPECT_EQ(s.GetYohaku(), 0.0);
        EXPECT_EQ(s.GetFontSizeTimes(), 1.0);
    }

    // Scale indices 0 to 8 run from 1:5000 down to 1:10. Indices 9 and −1 give an empty string.
    const int scales[] = {5000, 2000, 1000, 500, 200, 100, 50, 20, 10};
    for (int i = 0; i < 9; ++i) {
        s.m_nScale = i;
        EXPECT_EQ(s.GetScales(), scales[i]);
        EXPECT_EQ(CCadSetting::GetScaleStr(i), L"1:" + std::to_wstring(scales[i]));
    }
    EXPECT_EQ(CCadSetting::GetScaleStr(9), L"");
    EXPECT_EQ(CCadSetting::GetScaleStr(-1), L"");

    CCadSetting d;
    // The defaults are paper 1 and scale 3, which give A1 at 1:500.
    EXPECT_EQ(d.GetPaperScaleInfo(), L"(A1)S=1:500");
    d.m_nPaper = 4;
    d.m_nScale = 8;
    EXPECT_EQ(d.GetPaperScaleInfo(), L"(A4)S=1:10");
}

TEST(CCadSetting, NearestTextSize) {
    const struct {
        double size, expected;
    } cases[] = {{0.0, 1.8}, {2.14, 1.8}, {2.15, 2.5},  {2.9, 2.5},   {3.0, 3.5},   {4.25, 5.0}, {4.24, 3.5},
                 {6.0, 7.0}, {8.5, 10.0}, {11.9, 10.0}, {12.0, 14.0}, {16.9, 14.0}, {17.0, 20},  {100, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(CCadSetting::GetNearTextSize(c.size), c.expected) << c.size;
}

// The damaged records kept beside the tests: each is refused and changes nothing.
TEST(CCadSetting, DamagedFilesAreRefused) {
    // The folder comes from QUOR_TEST_DATA_DIR. Every file in it is loaded at versions 30, 34 and
    // 37.
    const std::filesystem::path folder = std::filesystem::path(QUOR_TEST_DATA_DIR) / "cad_setting";
    const std::vector<uint8_t> before = StoreRecord(CCadSetting(), 37);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(entry.path().string(), bytes));
        for (int version : {30, 34, 37}) {
            CCadSetting s;
            CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.end()));
            EXPECT_THROW(s.Load(ar, version), CArchiveException) << entry.path().filename();
            EXPECT_EQ(StoreRecord(s, 37), before) << entry.path().filename();
        }
        ++files;
    }
    // At least six files must be found, so a folder with fewer fails instead of passing with
    // nothing checked.
    EXPECT_GE(files, 6);
}

}  // namespace ccadsettingtest
