// Export of a case to the common terrain XML: what the file holds, the dialog and the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/case/CCase.h"
#include "core/case/CImportData.h"
#include "core/exchange/CTCmnStructure.h"
#include "core/model/SystemManage.h"
#include "tests/core/exchange/ExchangeTestHelpers.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/core/model/ModelTestHelpers.h"

namespace ccasexmltest {

namespace fs = std::filesystem;

class CCaseXmlTest : public ExchangeFileTest {
protected:
    void SetUp() override {
        ExchangeFileTest::SetUp();
        // The settings file lands in the test folder, so SettingsWritten can tell whether an
        // export saved the settings.
        SystemManage::SetSystemFolderForTesting(Path("SystemData"));
        // The remembered export path is saved here and put back in TearDown, so no test leaks it
        // into the next one.
        m_savedLast = SystemManage::GetLastExportFile();
        SystemManage::SetLastExportFile(L"");
    }
    void TearDown() override {
        SystemManage::SetLastExportFile(m_savedLast);
        SystemManage::SetSystemFolderForTesting(L"");
        ExchangeFileTest::TearDown();
    }
    // The settings file exists only after a successful export has saved the settings.
    bool SettingsWritten() const { return fs::exists(WideToUtf8(SystemManage::GetSystemFilePath())); }

    // Exports into out.xml and reads the file back.
    CTCmnStructure ExportAndRead(CCase& c) {
        m_host.answer = Path("out.xml");
        c.StartXml();
        CTCmnStructure read;
        std::wstring message;
        // EXPECT rather than ASSERT because the helper returns a value; a failed read hands back
        // an empty structure, which the caller's checks then fail on.
        EXPECT_TRUE(read.ReadXmlFile(Path("out.xml"), message)) << WideToUtf8(message);
        return read;
    }

    std::wstring m_savedLast;
};

// Builds one load record: use switches the load on, normal and seismic are its two model flags,
// and UNDEF_VALUE in x1 or q marks a missing value.
tagLOAD Load(int use, double x1, double x2, double q, int normal, int seismic) {
    tagLOAD l;
    l.use = use;
    l.x1 = x1;
    l.x2 = x2;
    l.q = q;
    l.normal = normal;
    l.seismic = seismic;
    return l;
}

// A simple-model case small enough to know every value of its file.
std::unique_ptr<CCase> HandCase() {
    auto c = std::make_unique<CCase>();
    c->m_nUse = 1;
    c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    c->m_PrmReference.m_nStandard = 0;
    c->m_PrmJobsite.m_strSite = L"〇〇ため池";
    c->m_PrmJobsite.m_strLine = L"No.1";
    // The case name holds <, > and &, which the file text must escape.
    c->m_PrmJobsite.m_strCase = L"ケース<1>&";
    c->m_PrmJobsite.m_strComment[0] = L"堤体改修";
    // Only the first and tenth comment slots are filled, so both ends of the comment list are
    // checked.
    c->m_PrmJobsite.m_strComment[9] = L"最後";
    CPrmGrid& g = c->m_PrmGrid;
    g.m_dXmin = -10.0;
    g.m_dXmax = 40.0;
    g.m_dYmin = -5.0;
    g.m_dYmax = 20.0;
    g.m_dGridPitchX = 5.0;
    g.m_dGridPitchY = 2.5;
    g.m_dLabelPitchX = 10.0;
    g.m_dLabelPitchY = 5.0;
    g.m_nAutoAdjust = 1;
    g.m_dMarginY = 3.0;
    CDanmenTikei& t = c->m_Danmen;
    // 12.34567 has more decimals than the file keeps; it is read back as 12.346.
    t.m_groundLine = MakePoly({{0, 0}, {12.34567, 8}, {30, 0}});
    // This first point lies within the rounding of (0, 0), so the export merges it onto the
    // ground's first vertex.
    CDPoly stratum = MakePoly({{0.00004, -0.00003}, {30, -2}});
    t.m_strata.AddNew(&stratum, L"基礎地盤");
    CSpBlock block;
    block.m_outline = MakeRing({{0, 0}, {12.34567, 8}, {30, 0}});
    block.m_prop.m_name = L"堤体";
    block.m_prop.m_soilName = L"砂質土";
    block.m_prop.m_color = 0x123456;
    block.m_prop.m_gammaT = 18.5;
    block.m_prop.m_gammaSat = 19.5;
    // m_c and m_phi are set to 99, unlike the dash pair, so the test can show that only the dash
    // pair is exported.
    block.m_prop.m_c = 99.0;
    block.m_prop.m_phi = 99.0;
    block.m_prop.m_cDash = 12.0;
    block.m_prop.m_phiDash = 28.0;
    t.m_blocks.AddBlock(&block);
    c->m_PrmCalc.m_dGammaW = 9.81;
    c->m_PrmCalc.m_SoakLine0[1].AddNew(0.0, 10.0, L"A");
    c->m_PrmCalc.m_SoakLine0[1].AddNew(30.0, 2.0, L"B");
    c->m_PrmCalc.m_SoakLine0[2].AddNew(5.0, 5.0, L"");
    c->m_PrmResult.m_ShowKey.pattern = 1;
    // Load 2 is switched off, load 3 has no x1, load 4 has no q and load 5 has only the seismic
    // flag; only loads 1, 3 and 5 are exported.
    c->m_PrmLoad.m_Load[0] = Load(1, 2.0, 5.0, 10.0, 1, 1);
    c->m_PrmLoad.m_Load[1] = Load(0, 6.0, 7.0, 20.0, 1, 1);
    c->m_PrmLoad.m_Load[2] = Load(1, UNDEF_VALUE, 8.0, 30.0, 0, 0);
    c->m_PrmLoad.m_Load[3] = Load(1, 9.0, 10.0, UNDEF_VALUE, 1, 0);
    c->m_PrmLoad.m_Load[4] = Load(1, 11.0, 12.0, 15.0, 0, 1);
    return c;
}

// The read file keeps the coordinates in its shared vertex list.
CDPoint At(const CTCmnStructure& s, const CTCmnFeature* f, int i) {
    const CTCmnVertex* v = s.GetAtVertex(f->GetAtShape(i)->GetVertexNum());
    // An unknown vertex number gives a default point instead of a null dereference.
    if (v == nullptr) return CDPoint();
    return CDPoint(v->x, v->y);
}

int CountNamed(const CTCmnStructure& s, const std::wstring& name, const std::wstring& type) {
    int n = 0;
    for (int i = 0; i < s.GetSizeFeature(); ++i) {
        const CTCmnFeature* f = s.GetAtFeature(i);
        if (f->name == name && f->featureType == type) ++n;
    }
    return n;
}

TEST_F(CCaseXmlTest, WritesTheCaseAndRemembersTheFile) {
    auto c = HandCase();
    const CTCmnStructure s = ExportAndRead(*c);

    // The application name and version in the file are fixed values, not taken from the case.
    EXPECT_EQ(s.appName, L"クオル");
    EXPECT_EQ(s.appVer, L"3.01");
    EXPECT_EQ(s.appNote, L"");
    EXPECT_EQ(s.site.siteName, L"〇〇ため池");
    EXPECT_EQ(s.site.lineName, L"No.1");
    EXPECT_EQ(s.site.caseName, L"ケース<1>&");
    EXPECT_EQ(s.site.comments[0], L"堤体改修");
    EXPECT_EQ(s.site.comments[9], L"最後");
    EXPECT_DOUBLE_EQ(s.site.areaX1, -10.0);
    EXPECT_DOUBLE_EQ(s.site.areaX2, 40.0);
    EXPECT_DOUBLE_EQ(s.site.areaY1, -5.0);
    EXPECT_DOUBLE_EQ(s.site.areaY2, 20.0);
    EXPECT_DOUBLE_EQ(s.site.gridX, 5.0);
    EXPECT_DOUBLE_EQ(s.site.gridY, 2.5);
    EXPECT_DOUBLE_EQ(s.site.labelX, 10.0);
    EXPECT_DOUBLE_EQ(s.site.labelY, 5.0);
    EXPECT_EQ(s.site.autoArea, 1);
    EXPECT_DOUBLE_EQ(s.site.deltaY, 3.0);

    // Ground, stratum, polygon, water line, then the loads 1, 3 and 5 (2 is off, 4 lacks q).
    ASSERT_EQ(s.GetSizeFeature(), 7);
    const CTCmnFeature* ground = s.GetAtFeature(0);
    EXPECT_EQ(ground->name, L"地表面");
    EXPECT_TRUE(ground->IsGround());
    // The ground line is written in colour 0.
    EXPECT_EQ(ground->lineColor, 0u);
    ASSERT_EQ(ground->GetSizeShape(), 3);
    // Traces the rounding: 12.34567 is written as 12.346.
    EXPECT_DOUBLE_EQ(At(s, ground, 1).x, 12.346);
    EXPECT_DOUBLE_EQ(At(s, ground, 1).y, 8.0);

    const CTCmnFeature* stratum = s.GetAtFeature(1);
    EXPECT_EQ(stratum->name, L"基礎地盤");
    EXPECT_TRUE(stratum->IsStratumLine());
    ASSERT_EQ(stratum->GetSizeShape(), 2);
    // (0.00004, -0.00003) rounds onto the ground's first vertex and shares it.
    EXPECT_EQ(stratum->GetAtShape(0)->GetVertexNum(), ground->GetAtShape(0)->GetVertexNum());
    // The stratum's end (30, -2) differs from the ground's end (30, 0), so it gets its own vertex.
    EXPECT_NE(stratum->GetAtShape(1)->GetVertexNum(), ground->GetAtShape(2)->GetVertexNum());

    const CTCmnFeature* polygon = s.GetAtFeature(2);
    EXPECT_TRUE(polygon->IsStratumPolygon());
    EXPECT_EQ(polygon->name, L"堤体");
    EXPECT_EQ(polygon->geology, L"砂質土");
    EXPECT_EQ(polygon->lineColor, 0u);
    EXPECT_EQ(polygon->paintColor, 0x123456u);
    EXPECT_DOUBLE_EQ(polygon->gammaT, 18.5);
    EXPECT_DOUBLE_EQ(polygon->gammaS, 19.5);
    // Strength comes from the dash pair (12, 28), not from the 99s in m_c and m_phi.
    EXPECT_DOUBLE_EQ(polygon->strengthC, 12.0);
    EXPECT_DOUBLE_EQ(polygon->strengthPhi, 28.0);
    // The two masatu values are not set by this export and stay undefined.
    EXPECT_EQ(polygon->masatuN, UNDEF_VALUE);
    EXPECT_EQ(polygon->masatuTaup, UNDEF_VALUE);
    EXPECT_FALSE(polygon->taupOnly);
    // The three-point ring is written as four shapes.
    EXPECT_EQ(polygon->GetSizeShape(), 4);

    const CTCmnFeature* water = s.GetAtFeature(3);
    EXPECT_TRUE(water->IsWater());
    EXPECT_EQ(water->name, L"浸潤線");
    // The water line is written in red and each load in green (0x00FF00).
    EXPECT_EQ(water->lineColor, 0xFF0000u);
    EXPECT_DOUBLE_EQ(water->gammaW, 9.81);
    ASSERT_EQ(water->GetSizeShape(), 2);
    EXPECT_DOUBLE_EQ(At(s, water, 0).y, 10.0);
    EXPECT_DOUBLE_EQ(At(s, water, 1).x, 30.0);

    struct LoadCase {
        int feature;
        const wchar_t* name;
        double x1, x2, q;
        bool m1, m2;
    };
    // Loads follow the ground, stratum, polygon and water line, so they take feature indices 4 to
    // 6.
    const LoadCase loads[] = {
        {4, L"荷重1", 2.0, 5.0, 10.0, true, true},
        {5, L"荷重3", UNDEF_VALUE, 8.0, 30.0, false, false},
        {6, L"荷重5", 11.0, 12.0, 15.0, false, true},
    };
    for (const LoadCase& l : loads) {
        const CTCmnFeature* f = s.GetAtFeature(l.feature);
        SCOPED_TRACE(WideToUtf8(l.name));
        EXPECT_EQ(f->name, l.name);
        // A load without a known range is written without its distribution.
        EXPECT_EQ(f->featureType, L"FT_LOAD");
        // Load 3 has no x1, so it is the one load written without a distribution.
        EXPECT_EQ(f->IsLoadDist(), IsValidValue(l.x1));
        EXPECT_EQ(f->lineColor, 0x00FF00u);
        // A load carries its values as fields, not as shapes.
        EXPECT_EQ(f->GetSizeShape(), 0);
        bool m1 = false, m2 = false, m3 = false;
        // m1 and m2 follow the normal and seismic flags; load 5 (normal 0, seismic 1) gives false,
        // true; m3 is true for every exported load.
        f->GetLoadModel(m1, m2, m3);
        EXPECT_EQ(m1, l.m1);
        EXPECT_EQ(m2, l.m2);
        EXPECT_TRUE(m3);
        if (IsValidValue(l.x1)) {
            EXPECT_DOUBLE_EQ(f->loadX1, l.x1);
            EXPECT_DOUBLE_EQ(f->loadX2, l.x2);
            // A uniform load is written with q at both ends.
            EXPECT_DOUBLE_EQ(f->loadQ1, l.q);
            EXPECT_DOUBLE_EQ(f->loadQ2, l.q);
        }
    }

    // A successful export remembers the path, saves the settings, shows no message and opens
    // exactly one save dialog.
    EXPECT_EQ(SystemManage::GetLastExportFile(), Path("out.xml"));
    EXPECT_TRUE(SettingsWritten());
    EXPECT_TRUE(m_host.messages.empty());
    ASSERT_EQ(m_host.dialogs.size(), 1u);
    EXPECT_TRUE(m_host.dialogs[0].save);
}

TEST_F(CCaseXmlTest, FileTextsAreEscapedAndRounded) {
    auto c = HandCase();
    ExportAndRead(*c);
    const std::string bytes = ReadBytes("out.xml");
    // The text holds three decimals and nothing finer.
    EXPECT_NE(bytes.find("12.346"), std::string::npos);
    EXPECT_EQ(bytes.find("12.3456"), std::string::npos);
    // The case name "ケース<1>&" appears escaped in the file text.
    EXPECT_NE(bytes.find("&lt;1&gt;&amp;"), std::string::npos);
    // Colours are written as lowercase hex.
    EXPECT_NE(bytes.find("ff0000"), std::string::npos);
    EXPECT_NE(bytes.find("00ff00"), std::string::npos);
}

TEST_F(CCaseXmlTest, TheShownPatternsLineOnly) {
    struct Row {
        int pattern;
        int standard;
        int waterFeatures;
        int points;
    };
    const Row rows[] = {{1, 0, 1, 2}, {2, 0, 1, 1}, {0, 0, 1, 0}, {1, 3, 0, 0}};
    for (const Row& r : rows) {
        // Each row is traced as pattern × 10 + standard, so pattern 1 with standard 3 shows as 13.
        SCOPED_TRACE(r.pattern * 10 + r.standard);
        auto c = HandCase();
        c->m_PrmResult.m_ShowKey.pattern = r.pattern;
        c->m_PrmReference.m_nStandard = r.standard;
        const CTCmnStructure s = ExportAndRead(*c);
        int found = 0;
        for (int i = 0; i < s.GetSizeFeature(); ++i) {
            if (!s.GetAtFeature(i)->IsWater()) continue;
            ++found;
            EXPECT_EQ(s.GetAtFeature(i)->GetSizeShape(), r.points);
        }
        EXPECT_EQ(found, r.waterFeatures);
    }
}

TEST_F(CCaseXmlTest, ImprovementAreasOnlyForTheDetailedModelSwitchedOn) {
    struct Row {
        bool detailed;
        int use;
        int lines;
        int polygons;
    };
    // Improvement areas appear as a line and a polygon only for a detailed case with m_nUse 1; a
    // simple case ignores its regions even when they are switched on.
    const Row rows[] = {{true, 1, 1, 1}, {true, 0, 0, 0}, {false, 1, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.detailed ? "detailed" : "simple");
        auto c = std::make_unique<CCase>();
        if (r.detailed) {
            case_samples::FillDetailed(*c, 2);
        } else {
            case_samples::FillSimple(*c, 1, 0);
            CSpBlock region;
            region.m_outline = MakeRing({{32, 0}, {40, 0}, {40, -3}, {32, -3}});
            region.m_prop.m_name = L"改良土";
            c->m_PrmSoilImprove.m_Regions.AddBlock(&region);
        }
        c->m_PrmSoilImprove.m_nUse = r.use;
        const CTCmnStructure s = ExportAndRead(*c);
        EXPECT_EQ(CountNamed(s, L"改良土", L"FT_STRATUM_LINE"), r.lines);
        EXPECT_EQ(CountNamed(s, L"改良土", L"FT_STRATUM_POLYGON"), r.polygons);
        // Every row still exports exactly one ground.
        EXPECT_EQ(CountNamed(s, L"地表面", L"FT_GROUND"), 1);
    }
}

TEST_F(CCaseXmlTest, DialogStartsInTheFolderOfTheLastExport) {
    const std::wstring cwd = Utf8ToWide(fs::current_path().string());
    struct Row {
        std::wstring last;
        std::wstring caseName;
        std::wstring expected;
    };
    // The initial path is the last export's folder plus the case name and .xml; with no last
    // export it is the working folder; an empty name leaves just ".xml"; "../x" has its slash
    // replaced, becoming ".._x".
    const Row rows[] = {
        {Path("sub/old.xml"), L"ケース1", Path("sub/ケース1.xml")},
        {L"", L"ケース1", cwd + L"/ケース1.xml"},
        {Path("sub/old.xml"), L"", Path("sub/.xml")},
        // A case name cannot lead the dialog into another folder.
        {Path("sub/old.xml"), L"../x", Path("sub/.._x.xml")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(WideToUtf8(r.expected));
        auto c = HandCase();
        c->m_PrmJobsite.m_strCase = r.caseName;
        SystemManage::SetLastExportFile(r.last);
        m_host.dialogs.clear();
        // An empty answer cancels the dialog, so only the dialog's initial path is recorded.
        m_host.answer.clear();
        c->StartXml();
        ASSERT_EQ(m_host.dialogs.size(), 1u);
        EXPECT_EQ(m_host.dialogs[0].initialPath, r.expected);
    }
}

TEST_F(CCaseXmlTest, CancelWritesNothing) {
    auto c = HandCase();
    SystemManage::SetLastExportFile(Path("old.xml"));
    m_host.answer.clear();
    c->StartXml();
    EXPECT_EQ(m_host.dialogs.size(), 1u);
    // On cancel the test folder stays empty, the remembered path stays "old.xml", no settings are
    // saved and no message is shown.
    EXPECT_TRUE(fs::is_empty(m_dir));
    EXPECT_EQ(SystemManage::GetLastExportFile(), Path("old.xml"));
    EXPECT_FALSE(SettingsWritten());
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(CCaseXmlTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    auto c = HandCase();
    WriteBytes("out.xml", "old");
    // The temporary file cannot be made where a folder of its name stands.
    fs::create_directory(m_dir / ("out.xml.tmp" + std::to_string(::getpid())));
    // The remembered path is set beforehand to show that a failed write leaves it alone.
    SystemManage::SetLastExportFile(Path("before.xml"));
    m_host.answer = Path("out.xml");
    c->StartXml();
    // The write goes through the temporary file, so the old file's bytes survive and one failure
    // message is shown.
    EXPECT_EQ(ReadBytes("out.xml"), "old");
    ASSERT_EQ(m_host.messages.size(), 1u);
    EXPECT_NE(m_host.messages[0].find(L"保存できませんでした"), std::wstring::npos);
    EXPECT_EQ(SystemManage::GetLastExportFile(), Path("before.xml"));
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(CCaseXmlTest, TooLongAPathIsWrittenButNotRemembered) {
    auto c = HandCase();
    // A 240-character name plus ".xml" gives a 244-character file name.
    const std::string longName = std::string(240, 'a') + ".xml";
    m_host.answer = Path(longName.c_str());
    c->StartXml();
    // The file is written and the settings are saved, but the remembered path stays empty.
    EXPECT_TRUE(fs::exists(m_dir / longName));
    EXPECT_EQ(SystemManage::GetLastExportFile(), L"");
    EXPECT_TRUE(SettingsWritten());
}

// A polygon's strength goes out as the effective pair and the import reads it back into that
// pair, so exporting and importing a section keeps the values every pattern uses.
TEST_F(CCaseXmlTest, ExportedStrengthImportsIntoTheSamePair) {
    auto c = HandCase();
    const CTCmnStructure s = ExportAndRead(*c);
    CImportData work;
    std::wstring message;
    // Reads the exported structure back through the import path.
    ASSERT_TRUE(work.ReadXmlStructure(s, message)) << WideToUtf8(message);
    ASSERT_EQ(work.m_Tikei.m_blocks.GetSize(), 1);
    const CStratumProp& p = work.m_Tikei.m_blocks.GetAt(0)->m_prop;
    // The import gives 12 and 28 back in the dash pair, the same values the export took from it.
    EXPECT_DOUBLE_EQ(p.m_cDash, 12.0);
    EXPECT_DOUBLE_EQ(p.m_phiDash, 28.0);
}

}  // namespace ccasexmltest
