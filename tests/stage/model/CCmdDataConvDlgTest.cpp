// The data conversion dialog in its three modes, and the terrain editor's import through it:
// the questions, the reads, OK without a read, and a case that changes only when the import is
// taken (and comes back whole on the editor's Cancel).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/exchange/CTCmnStructure.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdWaterSoakChildDlg.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdDataConvDlg.h"
#include "stage/model/CCmdEditImproveDlg.h"
#include "stage/model/CCmdEditShapeDlg.h"
#include "tests/core/exchange/ExchangeTestHelpers.h"
#include "tests/stage/FakeUiService.h"
#include "tools/samples/SampleDocuments.h"

namespace ccmddataconvdlgtest {

const char kDxf[] =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLWPOLYLINE\n8\nQUOR_TERRAIN\n90\n3\n10\n3.2\n20\n0\n10\n50\n20\n27\n10\n96.4\n20\n2\n"
    "0\nLINE\n8\nQUOR_BOUNDARY\n10\n3.2\n20\n-1.5\n11\n96.4\n21\n-1.5\n"
    "0\nLINE\n8\nQUOR_LINE\n10\n0\n20\n20\n11\n100\n21\n10\n"
    "0\nENDSEC\n0\nEOF\n";

class DataConvTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quor_dataconv_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        SetQuorHost(&host);
        SystemManage::SetSystemFolderForTesting(Path("SystemData"));
        savedLast = SystemManage::GetLastImportFile();
        SystemManage::SetLastImportFile(L"");
        core.m_CaseArray.CreateCase();
        c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        c->m_PrmJobsite.m_strCase = L"堤体A";
        c->m_PrmGrid.m_dGridPitchX = 10;
        c->m_PrmGrid.m_dGridPitchY = 5;
        c->m_PrmLoad.m_Load[0].use = 1;
        c->m_PrmLoad.m_Load[0].x1 = 1;
        c->m_PrmLoad.m_Load[0].x2 = 2;
        c->m_PrmLoad.m_Load[0].q = 7;
        ASSERT_TRUE(WriteFileAtomic((dir / "site.dxf").string(), kDxf));
        ASSERT_TRUE(WriteFileAtomic((dir / "plan.dwg").string(), "AC1015"));
    }
    void TearDown() override {
        stage.reset();
        QApplication::processEvents();
        SystemManage::SetLastImportFile(savedLast);
        SystemManage::SetSystemFolderForTesting(L"");
        SetQuorHost(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::wstring Path(const char* name) const { return Utf8ToWide((dir / name).string()); }
    std::vector<uint8_t> Stored() {
        CArchive ar;
        c->Store(ar, CCase::CURRENT_VERSION);
        return ar.GetBuffer();
    }
    void GiveTerrain() {
        c->m_PrmSection.m_DrawTikei.m_groundLine.AddNew(0, 0);
        c->m_PrmSection.m_DrawTikei.m_groundLine.AddNew(10, 5);
    }
    // An XML file with a ground line, a site and three loads.
    void WriteXml(const char* name) {
        CTCmnStructure xml;
        CTCmnJobSite site;
        site.SetSiteArea(-10, 60, -20, 30);
        xml.SetSite(site);
        CTCmnFeature ground;
        ground.SetGround(L"地表面", 0);
        for (double x : {0.0, 20.0, 40.0}) {
            CTCmnShape s;
            s.SetVertexXY(x, x / 4);
            ground.AddNewShape(s);
        }
        xml.AddNewFeature(ground);
        for (int i = 0; i < 3; ++i) {
            CTCmnFeature load;
            load.SetLoad(L"荷重", 0);
            load.SetLoadDist(10 + i, 12 + i, 4, 6);
            xml.AddNewFeature(load);
        }
        xml.MakeVertex();
        std::wstring message;
        ASSERT_TRUE(xml.WriteXmlFile(Path(name), message));
    }
    static QPushButton* Button(QWidget* w, const char* id) {
        return w->findChild<QPushButton*>(QString::fromLatin1(id));
    }

    FakeUiService ui;
    ExchangeRecordingHost host;
    std::filesystem::path dir;
    std::wstring savedLast;
    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CManageStage> stage;
    std::vector<int> sent;
};

TEST_F(DataConvTest, CaptionsAndButtonsFollowTheMode) {
    struct Case {
        CCmdDataConvDlg::Mode mode;
        const char* caption;
        const char* group;
    };
    const Case cases[] = {
        {CCmdDataConvDlg::MODE_TERRAIN, "データ互換", "データ読み込み"},
        {CCmdDataConvDlg::MODE_REGION, "データ互換 (領域線)", "データ読み込み(領域線)"},
        {CCmdDataConvDlg::MODE_SOAK, "データ互換 (浸潤線)", "データ読み込み(浸潤線)"},
    };
    for (const Case& k : cases) {
        CCmdDataConvDlg dlg(c, k.mode, nullptr);
        EXPECT_EQ(dlg.objectName(), QStringLiteral("6004"));
        EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(k.caption));
        EXPECT_EQ(dlg.findChild<QGroupBox*>(QStringLiteral("6160"))->title(), QString::fromUtf8(k.group));
        EXPECT_EQ(Button(&dlg, "6117")->text(), QStringLiteral("CAD 読み込み"));
        EXPECT_EQ(Button(&dlg, "6118")->text(), QStringLiteral("Brevalt 読み込み"));
        EXPECT_EQ(Button(&dlg, "6120")->text(), QStringLiteral("トヴェク XML 読み込み"));
        EXPECT_EQ(Button(&dlg, "1")->text(), QStringLiteral("OK"));
        EXPECT_EQ(Button(&dlg, "2")->text(), QStringLiteral("キャンセル"));
        if (k.mode == CCmdDataConvDlg::MODE_TERRAIN) {
            const QByteArray grab = qgetenv("QUOR_GRAB_DIR");
            if (!grab.isEmpty()) {
                dlg.adjustSize();
                dlg.grab().save(QString::fromUtf8(grab) + QStringLiteral("/CCmdDataConvDlg.png"));
            }
        }
    }
}

// The question before a read: none for an empty section in terrain mode, the case's name when it
// holds terrain, always in the two line modes. Anything but OK reads nothing.
TEST_F(DataConvTest, QuestionsComeBeforeAnyRead) {
    host.answer = Path("site.dxf");
    {
        CCmdDataConvDlg dlg(c, CCmdDataConvDlg::MODE_TERRAIN, nullptr);
        dlg.OnRead(CCmdDataConvDlg::SOURCE_CAD);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_TRUE(dlg.GetData().IsRead());
    }
    GiveTerrain();
    const std::vector<uint8_t> before = Stored();
    ui.answer = IUiService::AnswerCancel;
    {
        CCmdDataConvDlg dlg(c, CCmdDataConvDlg::MODE_TERRAIN, nullptr);
        dlg.OnRead(CCmdDataConvDlg::SOURCE_CAD);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text,
                  QStringLiteral("編集中のケース「堤体A」の地形内容が消去されます。\nよろしいですか？"));
        EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Question);
        EXPECT_FALSE(dlg.GetData().IsRead());
        EXPECT_EQ(host.dialogs.size(), 1u);  // only the first dialog's selection
    }
    {
        CCmdDataConvDlg dlg(c, CCmdDataConvDlg::MODE_SOAK, nullptr);
        dlg.OnRead(CCmdDataConvDlg::SOURCE_XML);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, QStringLiteral("現在編集中のデータは消去されます。\nよろしいですか？"));
        EXPECT_EQ(ui.boxes[1].caption, QStringLiteral("データ互換 (浸潤線)"));
    }
    EXPECT_EQ(Stored(), before);
}

// A refused read leaves the dialog open and unread; OK then ends like Cancel. The survey files and
// DWG drawings are refused with their reason.
TEST_F(DataConvTest, RefusalsKeepTheDialogOpenAndOkWithoutAReadIsCancel) {
    CCmdDataConvDlg dlg(c, CCmdDataConvDlg::MODE_TERRAIN, nullptr);
    dlg.show();
    host.answer = Path("plan.dwg");
    dlg.OnRead(CCmdDataConvDlg::SOURCE_CAD);
    dlg.OnRead(CCmdDataConvDlg::SOURCE_QKS);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_NE(host.messages[0].find(L"DWG 形式のファイルは読み込めません。"), std::wstring::npos);
    EXPECT_NE(host.messages[1].find(L"Brevalt のファイルは、このプログラムでは読み込めません。"),
              std::wstring::npos);
    host.answer.clear();  // the file selection cancelled
    dlg.OnRead(CCmdDataConvDlg::SOURCE_XML);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.GetData().IsRead());
    Button(&dlg, "1")->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// "Brevalt 読み込み" refuses at once: no question about erasing the terrain comes first, in any
// mode, and nothing changes.
TEST_F(DataConvTest, BrevaltRefusesBeforeAnyQuestion) {
    GiveTerrain();
    const std::vector<uint8_t> before = Stored();
    for (CCmdDataConvDlg::Mode mode : {CCmdDataConvDlg::MODE_TERRAIN, CCmdDataConvDlg::MODE_SOAK}) {
        CCmdDataConvDlg dlg(c, mode, nullptr);
        dlg.show();
        Button(&dlg, "6118")->click();
        EXPECT_TRUE(ui.boxes.isEmpty()) << mode;
        ASSERT_FALSE(host.messages.empty());
        EXPECT_NE(host.messages.back().find(L"Brevalt のファイルは、このプログラムでは読み込めません。"),
                  std::wstring::npos);
        EXPECT_TRUE(host.dialogs.empty());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(dlg.GetData().IsRead());
    }
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(Stored(), before);

    // The File menu's import likewise: the refusal, and no question about the case's terrain.
    stage = std::make_unique<CManageStage>();
    stage->SetManageCore(&core);
    stage->SetMessageSender([](int, uintptr_t, intptr_t) { return intptr_t{0}; });
    stage->RunCommand(StageId::MENU_IMPORT_QKS, 0, nullptr);
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(host.messages.size(), 3u);
    EXPECT_NE(host.messages.back().find(L"Brevalt"), std::wstring::npos);
    EXPECT_EQ(Stored(), before);
}

// Region-line mode: the boundaries of the drawing become unnamed blocks of the work area.
TEST_F(DataConvTest, RegionModeTurnsBoundariesIntoBlocks) {
    host.answer = Path("site.dxf");
    CCmdDataConvDlg dlg(c, CCmdDataConvDlg::MODE_REGION, nullptr);
    dlg.OnRead(CCmdDataConvDlg::SOURCE_CAD);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(dlg.GetData().m_Tikei.m_blocks.GetSize(), 1);
    EXPECT_EQ(dlg.GetData().m_Tikei.m_blocks.GetAt(0)->m_outline.GetSize(), 2);
    EXPECT_EQ(dlg.GetData().m_Tikei.m_groundLine.GetSize(), 0);
}

class EditorImportTest : public DataConvTest {
protected:
    void SetUp() override {
        DataConvTest::SetUp();
        GiveTerrain();
        c->RecalcParameters(StageId::CMD_GENERAL_EDIT_TOPO_CLOSE);
        stage = std::make_unique<CManageStage>();
        stage->SetManageCore(&core);
        stage->SetMessageSender([this](int message, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back(message);
            if (message == StageId::CMD_GENERAL_EDIT_TOPO_CLOSE) stage->RunCommand(message, w, nullptr);
            return 0;
        });
    }
    CCmdEditShapeDlg* Open() {
        stage->RunCommand(StageId::CMD_GENERAL_EDIT_TOPO_OPEN, 0, nullptr);
        return dynamic_cast<CCmdEditShapeDlg*>(stage->GetStage(ModelessStage::EditShape));
    }
    // Presses "データ互換" and, inside the dialog's loop, the given source's button.
    void Import(CCmdEditShapeDlg* editor, const char* source) {
        QTimer::singleShot(0, [source] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(w->objectName(), QStringLiteral("6004"));
            Button(w, source)->click();
            // A refused read leaves the dialog open: leave it by Cancel.
            if (w->isVisible()) Button(w, "2")->click();
        });
        QPushButton* button = Button(editor, "6116");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        button->click();
    }
};

// The XML's terrain, site and loads reach the case only when the dialog ends with the read; the
// editor's Cancel then puts everything back, loads included.
TEST_F(EditorImportTest, XmlImportIsTakenOnlyOnOkAndUndoneByCancel) {
    WriteXml("site.xml");
    const std::vector<uint8_t> before = Stored();
    CCmdEditShapeDlg* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->show();
    ui.answer = IUiService::AnswerCancel;
    Import(editor, "6120");
    EXPECT_EQ(Stored(), before);  // the question was answered with Cancel
    ui.answer = IUiService::AnswerOk;
    host.answer = Path("site.xml");
    Import(editor, "6120");
    EXPECT_EQ(c->m_PrmGrid.m_dXmin, -10);
    EXPECT_EQ(c->m_PrmGrid.m_dXmax, 60);
    EXPECT_EQ(c->m_PrmGrid.m_dGridPitchX, 10);  // the pitches stay
    EXPECT_EQ(c->m_PrmSection.m_DrawTikei.m_groundLine.GetSize(), 3);
    EXPECT_EQ(c->m_PrmLoad.m_Load[0].x1, 10);
    EXPECT_EQ(c->m_PrmLoad.m_Load[2].q, 5);
    EXPECT_EQ(c->m_PrmLoad.m_Load[3].use, 0);
    EXPECT_NE(std::find(sent.begin(), sent.end(), StageId::UM_ZOOM_RESET), sent.end());
    editor->OnCancel();
    QApplication::processEvents();
    EXPECT_EQ(Stored(), before);
}

// A DXF import keeps the case's loads and snaps the site to the case's pitches; a refused DWG
// changes nothing.
TEST_F(EditorImportTest, DxfImportReplacesTheTerrainAndKeepsTheLoads) {
    CCmdEditShapeDlg* editor = Open();
    ASSERT_NE(editor, nullptr);
    editor->show();
    const std::vector<uint8_t> before = Stored();
    host.answer = Path("plan.dwg");
    Import(editor, "6117");
    EXPECT_EQ(Stored(), before);
    host.answer = Path("site.dxf");
    Import(editor, "6117");
    EXPECT_EQ(c->m_PrmGrid.m_dXmin, 0);
    EXPECT_EQ(c->m_PrmGrid.m_dXmax, 100);
    EXPECT_EQ(c->m_PrmGrid.m_dYmin, -5);
    EXPECT_EQ(c->m_PrmGrid.m_dYmax, 30);
    const CDanmenTikei& t = c->m_PrmSection.m_DrawTikei;
    EXPECT_EQ(t.m_groundLine.GetSize(), 3);
    ASSERT_EQ(t.m_strata.GetSize(), 1);
    EXPECT_EQ(t.m_strata.GetAt(0)->m_name, L"境界線 1");
    EXPECT_EQ(c->m_PrmLoad.m_Load[0].q, 7);
    editor->OnCancel();
    QApplication::processEvents();
    EXPECT_EQ(Stored(), before);
}

// The main menu's import takes the same work area: a file without any range keeps the case's.
TEST_F(DataConvTest, MenuImportKeepsTheRangeWithoutOne) {
    CTCmnStructure xml;
    CTCmnJobSite site;
    site.SetSiteArea(UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE);
    xml.SetSite(site);
    std::wstring message;
    ASSERT_TRUE(xml.WriteXmlFile(Path("bare.xml"), message));
    CStageImportData work(c);
    host.answer = Path("bare.xml");
    ASSERT_TRUE(work.Read(2, nullptr));
    double x0 = 1, y0 = 2, x1 = 3, y1 = 4;
    work.GetRange(x0, y0, x1, y1);
    EXPECT_EQ(x0, 1);
    EXPECT_EQ(y1, 4);
}

// The improvement editor's import: the drawing's boundaries become named, numbered, closed
// regions at once, and the editor's Cancel puts the regions of the opening back.
TEST_F(DataConvTest, ImprovementEditorTakesTheRegionsAndCancelRestoresThem) {
    c->m_PrmSoilImprove.m_nUse = 1;
    GiveTerrain();
    stage = std::make_unique<CManageStage>();
    stage->SetManageCore(&core);
    stage->SetMessageSender([this](int message, uintptr_t w, intptr_t) -> intptr_t {
        sent.push_back(message);
        if (message == StageId::CMD_GENERAL_IMPROVE_CLOSE) stage->RunCommand(message, w, nullptr);
        return 0;
    });
    stage->RunCommand(StageId::CMD_GENERAL_IMPROVE_OPEN, 0, nullptr);
    auto* editor = dynamic_cast<CCmdEditImproveDlg*>(stage->GetStage(ModelessStage::EditImprove));
    ASSERT_NE(editor, nullptr);
    const std::vector<uint8_t> before = Stored();
    CImportData work;
    work.m_pTarget = c;
    work.m_nRegionMode = 1;
    std::wstring message;
    ASSERT_TRUE(work.ReadCadFile(Path("site.dxf"), message));
    work.BoundariesToBlocks();
    editor->ApplyImport(work);
    const CSpBlockArray& regions = c->m_PrmSoilImprove.m_Regions;
    ASSERT_EQ(regions.GetSize(), 1);
    EXPECT_EQ(regions.GetAt(0)->m_prop.m_name, L"地盤改良体1");
    EXPECT_EQ(regions.GetAt(0)->m_prop.m_id, L"JIBANKAIRYO1");
    EXPECT_NE(std::find(sent.begin(), sent.end(), StageId::UM_ZOOM_RESET), sent.end());
    editor->OnCancel();
    QApplication::processEvents();
    EXPECT_EQ(Stored(), before);
}

// The seepage-line page of the water-level stage: the drawing's line replaces the pattern's
// hand-entered line at once, and the stage's Cancel puts the conditions back.
TEST_F(DataConvTest, SeepagePageTakesTheLineAndCancelRestoresIt) {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CManageCore* sample = docs[CPrmDam::TYPE_UNIFORM].core.get();
    CCase* sc = sample->m_CaseArray.GetCase(0);
    CManageStage soakStage;
    soakStage.SetManageCore(sample);
    soakStage.SetMessageSender([](int, uintptr_t, intptr_t) { return intptr_t{0}; });
    StageContext context;
    context.core = sample;
    context.activeCase = sc;
    context.stage = &soakStage;
    CPrmCalc before;
    before.Copy(&sc->m_PrmCalc);
    auto dlg = std::make_unique<CCmdWaterSoakDlg>(context);
    CCmdWaterSoakChildDlg* page = dlg->GetPage(2);
    ASSERT_NE(page, nullptr);
    page->GetAutoCheck()->setChecked(false);
    page->OnAutoClicked();
    CImportData work;
    work.m_pTarget = sc;
    work.m_nSoakMode = 1;
    std::wstring message;
    ASSERT_TRUE(work.ReadCadFile(Path("site.dxf"), message));
    page->ApplyImport(work);
    const CDPolyString* line = sc->m_PrmCalc.GetSoakLine(sc->m_PrmReference.m_nStandard, 2);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetSize(), 2);
    EXPECT_EQ(line->GetPoint(1).x, 100);
    EXPECT_EQ(GridGetText(page->GetGrid(), 1, 2), L"100.000");
    dlg->reject();
    EXPECT_TRUE(sc->m_PrmCalc.IsSame(&before));
}

}  // namespace ccmddataconvdlgtest
