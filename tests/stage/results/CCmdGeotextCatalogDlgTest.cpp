/*
 * Tests for the geotextile catalogue dialog, each working against a catalogue file in a fresh
 * temporary folder. Open reads that file, or falls back to the built-in DefaultCatalog when the
 * file is absent. Grid edits go through OnCellChanged and ReadRow. OnSave writes the file, after
 * which Loaded matches Working. OnOK hands back the active row in m_Chosen and asks to save when
 * Working differs from Loaded. FakeUiService records the message boxes and supplies the answer to
 * questions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QComboBox>

#include "core/stability/CGeotextElement.h"
#include "stage/FakeUiService.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdGeotextCatalogDlg.h"

namespace ccmdgeotextcatalogdlgtest {

// mkdtemp rewrites the XXXXXX in place, hence the writable t.data(). The folder is removed
// recursively on destruction, with errors swallowed through the error_code.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "quor-geocat-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // The catalogue file does not exist until something saves it.
    std::wstring File() const { return (path / "_GeoCatalog.txt").wstring(); }
};

// Reads the whole file in binary, so comparisons are byte for byte; a missing file reads as an
// empty string.
std::string ReadBytes(const std::wstring& file) {
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts distinct products through GetKozaiKind's return value; the collected names are discarded.
int ProductCount(const CGeotextElementArray& list) {
    std::vector<std::wstring> names;
    return list.GetKozaiKind(&names);
}

// Fills grade (column 1), Tmax (column 4) and the four factors (columns 5 to 8). Columns 2 and 3
// are computed by the dialog, and no change event fires here, so callers call OnCellChanged when
// they need them.
void TypeRow(CSpreadGrid* g, int row, const wchar_t* grade, const wchar_t* tmax, const wchar_t* f1,
             const wchar_t* f2, const wchar_t* f3, const wchar_t* f4) {
    GridSetText(g, 1, row, grade);
    GridSetText(g, 4, row, tmax);
    GridSetText(g, 5, row, f1);
    GridSetText(g, 6, row, f2);
    GridSetText(g, 7, row, f3);
    GridSetText(g, 8, row, f4);
}

// Without a file, Working equals the built-in catalogue and the combo lists each product with the
// first one selected. Open creates no file.
TEST(CCmdGeotextCatalogDlg, OpensTheBuiltInCatalogueWithoutAFile) {
    FakeUiService ui;
    TempFolder tmp;
    CCmdGeotextCatalogDlg dlg(nullptr, tmp.File());
    dlg.m_nApplyMode = 0;
    dlg.Open();
    CGeotextElementArray builtIn;
    builtIn.DefaultCatalog();
    EXPECT_TRUE(dlg.Working().IsSame(&builtIn));
    auto* products = dlg.findChild<QComboBox*>(QStringLiteral("6248"));
    EXPECT_EQ(products->count(), ProductCount(builtIn));
    EXPECT_EQ(products->currentIndex(), 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ジオテキスタイルの登録"));
    EXPECT_FALSE(std::filesystem::exists(tmp.File()));
}

TEST(CCmdGeotextCatalogDlg, RowStrengthsFollowTmaxFactorsAndLambda) {
    FakeUiService ui;
    TempFolder tmp;
    CCmdGeotextCatalogDlg dlg(nullptr, tmp.File());
    dlg.Open();
    ASSERT_TRUE(dlg.AddProduct(L"試験品"));
    auto* g = dlg.findChild<CSpreadGrid*>(QStringLiteral("6249"));
    // A newly added product starts with an empty grid.
    EXPECT_EQ(g->GetDataRowCnt(), 0);
    dlg.findChild<CExpEdit*>(QStringLiteral("6247"))->SetDouble(1.2);
    // 100 / (1.5 × 1.1 × 1.0 × 1.0) = 60.606… → 60.6; 1.2 × 60.6 = 72.72 → 72.7.
    TypeRow(g, 1, L"  G100 ", L"100", L"1.5", L"1.1", L"1", L"1");
    dlg.OnCellChanged(4, 1);
    EXPECT_EQ(GridGetText(g, 2, 1), L"60.6");
    EXPECT_EQ(GridGetText(g, 3, 1), L"72.7");
    // Factors multiplying to 0 leave Tmax itself; a missing factor leaves both undefined.
    TypeRow(g, 2, L"G0", L"55.55", L"0", L"1", L"1", L"1");
    dlg.OnCellChanged(5, 2);
    EXPECT_EQ(GridGetText(g, 2, 2), L"55.6");
    TypeRow(g, 3, L"G?", L"80", L"", L"1", L"1", L"1");
    dlg.OnCellChanged(5, 3);
    EXPECT_EQ(GridGetText(g, 2, 3), L"");
    // ReadRow trims the grade's spaces and reads back the rounded strengths.
    const CGeotextElement e = dlg.ReadRow(1);
    EXPECT_EQ(e.m_strProduct, L"試験品");
    EXPECT_EQ(e.m_strGrade, L"G100");
    EXPECT_DOUBLE_EQ(e.m_dTA, 60.6);
    EXPECT_DOUBLE_EQ(e.m_dTAq, 72.7);
}

// The first dialog lives in its own scope, so it is destroyed before the file is opened again.
TEST(CCmdGeotextCatalogDlg, SavedProductsComeBackAndDeleteSelectsTheNext) {
    FakeUiService ui;
    TempFolder tmp;
    int builtInProducts = 0;
    {
        CCmdGeotextCatalogDlg dlg(nullptr, tmp.File());
        dlg.Open();
        builtInProducts = ProductCount(dlg.Working());
        ASSERT_TRUE(dlg.AddProduct(L"試験品"));
        auto* g = dlg.findChild<CSpreadGrid*>(QStringLiteral("6249"));
        TypeRow(g, 2, L"A", L"30", L"1.2", L"1", L"1", L"1");
        // The single grade typed in row 2 is saved. Its Tmax of 30 divided by factors multiplying
        // to 1.2 comes back as TA 25.0.
        ASSERT_TRUE(dlg.OnSave());
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(dlg.Loaded().IsSame(&dlg.Working()));
        // The same name again is refused.
        EXPECT_FALSE(dlg.AddProduct(L"試験品"));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("この製品名はすでに定義されています。"));
    }
    CCmdGeotextCatalogDlg again(nullptr, tmp.File());
    again.Open();
    ASSERT_EQ(ProductCount(again.Working()), builtInProducts + 1);
    auto* products = again.findChild<QComboBox*>(QStringLiteral("6248"));
    EXPECT_EQ(products->itemText(builtInProducts), QStringLiteral("試験品"));
    std::vector<CGeotextElement*> list;
    // GetPickList is called through a non-const reference to Working.
    ASSERT_EQ(const_cast<CGeotextElementArray&>(again.Working()).GetPickList(L"試験品", &list), 1);
    EXPECT_EQ(list[0]->m_strGrade, L"A");
    EXPECT_DOUBLE_EQ(list[0]->m_dTA, 25.0);

    // Deleting the last product selects the one before it; the first one, the next.
    products->setCurrentIndex(builtInProducts);
    // The second name is taken before any deletion, so it can be compared once the first product
    // is gone.
    const QString second = products->itemText(1);
    again.OnDelete();
    EXPECT_EQ(ui.boxes.back().text,
              QStringLiteral("製品 試験品 規格一式をリストから外します。よろしいですか？"));
    EXPECT_EQ(ProductCount(again.Working()), builtInProducts);
    EXPECT_EQ(again.CurrentProduct(), builtInProducts - 1);
    products->setCurrentIndex(0);
    again.OnDelete();
    EXPECT_EQ(again.CurrentProduct(), 0);
    EXPECT_EQ(products->currentText(), second);
    // Unsaved: the file still holds the product.
    CGeotextElementArray file;
    ASSERT_TRUE(file.LoadData(tmp.File()));
    EXPECT_EQ(ProductCount(file), builtInProducts + 1);
}

// The file holds a single product, so OnDelete refuses with a box and leaves the list unchanged.
TEST(CCmdGeotextCatalogDlg, TheLastProductCannotBeDeleted) {
    FakeUiService ui;
    TempFolder tmp;
    CGeotextElementArray one;
    one.AddData(L"唯一", L"X", 10.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    ASSERT_TRUE(one.SaveData(tmp.File()));
    CCmdGeotextCatalogDlg dlg(nullptr, tmp.File());
    dlg.Open();
    dlg.OnDelete();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("この製品は削除できません"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("クオル"));
    EXPECT_TRUE(dlg.Working().IsSame(&one));
}

TEST(CCmdGeotextCatalogDlg, AFailedSaveIsReportedAndKeepsTheFile) {
    FakeUiService ui;
    TempFolder tmp;
    CGeotextElementArray one;
    one.AddData(L"唯一", L"X", 10.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    ASSERT_TRUE(one.SaveData(tmp.File()));
    const std::string before = ReadBytes(tmp.File());
    CCmdGeotextCatalogDlg dlg(nullptr, tmp.File());
    dlg.Open();
    // A comma cannot be written into the catalogue's line.
    ASSERT_TRUE(dlg.AddProduct(L"A,B"));
    TypeRow(dlg.findChild<CSpreadGrid*>(QStringLiteral("6249")), 1, L"Y", L"20", L"1", L"1", L"1", L"1");
    EXPECT_FALSE(dlg.OnSave());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Error);
    // The failed save leaves the file's bytes as they were, and Loaded still differs from Working.
    EXPECT_EQ(ReadBytes(tmp.File()), before);
    EXPECT_FALSE(dlg.Loaded().IsSame(&dlg.Working()));
}

TEST(CCmdGeotextCatalogDlg, AssignHandsBackTheActiveRowAndAsksToSave) {
    FakeUiService ui;
    // Every save question is answered No.
    ui.answer = IUiService::AnswerNo;
    TempFolder tmp;
    CCmdGeotextCatalogDlg dlg(nullptr, tmp.File());
    dlg.m_nApplyMode = 0;
    dlg.Open();
    auto* g = dlg.findChild<CSpreadGrid*>(QStringLiteral("6249"));
    GridSetActiveCell(g, 1, 1);
    const CGeotextElement first = dlg.ReadRow(1);
    // The built-in list is unchanged, so OK asks nothing and returns row 1 in m_Chosen.
    dlg.OnOK();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_Chosen.m_strGrade, first.m_strGrade);
    EXPECT_EQ(dlg.m_Chosen.m_dTA, first.m_dTA);
    EXPECT_EQ(dlg.m_nApplyMode, 0);

    CCmdGeotextCatalogDlg changed(nullptr, tmp.File());
    changed.Open();
    changed.AddProduct(L"新製品");
    TypeRow(changed.findChild<CSpreadGrid*>(QStringLiteral("6249")), 1, L"N", L"20", L"1", L"1", L"1", L"1");
    // Working now differs from Loaded, so OK asks to save. The No answer leaves the file
    // unwritten, and m_nApplyMode reads 1 afterwards.
    changed.OnOK();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("製品リストが更新されています。保存しますか？"));
    EXPECT_FALSE(std::filesystem::exists(tmp.File()));
    EXPECT_EQ(changed.m_nApplyMode, 1);
}

}  // namespace ccmdgeotextcatalogdlgtest
