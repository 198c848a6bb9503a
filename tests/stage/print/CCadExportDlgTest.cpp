#include "stage/print/CCadExportDlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "../FakeUiService.h"
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "platform/CadDrawing.h"
#include "platform/TextEncoding.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"

namespace ccadexportdlgtest {

namespace fs = std::filesystem;

// Answers the save dialog with a path and remembers what it was offered.
class SaveUi : public FakeUiService {
public:
    QString answerPath;
    QString offeredPath;
    QString offeredFilter;
    QString offeredSuffix;
    int saveCalls = 0;
    QString GetSaveFileName(QWidget*, const QString&, const QString& path, const QString& filter,
                            const QString& suffix) override {
        offeredSuffix = suffix;
        ++saveCalls;
        offeredPath = path;
        offeredFilter = filter;
        return answerPath;
    }
};

class CCadExportDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quor-cad-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        SystemManage::SetSystemFolderForTesting(Utf8ToWide(dir.string()) + L"/");
        SystemManage::SetLastExportFile(L"");
        SystemManage::SetCadOption(L"");
        core = std::make_unique<CManageCore>();
        core->m_Reg.Default();
        c = std::make_unique<CCase>();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        for (auto [x, y] : {std::pair{0.0, 12.3}, {30.0, 12.3}, {50.0, 22.0}, {100.0, 15.7}})
            c->m_Danmen.m_groundLine.AddNew(x, y);
        c->m_PrmJobsite.m_strCase = L"ケース1";
    }
    void TearDown() override {
        SystemManage::SetSystemFolderForTesting(L"");
        fs::remove_all(dir);
    }

    template <typename T>
    T* Find(CCadExportDlg& dlg, const char* id) {
        T* w = dlg.findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    std::wstring Cell(CCadExportDlg& dlg, int col, int row) {
        auto* grid = Find<CSpreadGrid>(dlg, "3176");
        grid->Col = col;
        grid->Row = row;
        return col == 1 ? grid->GetValue() : grid->GetText();
    }
    QComboBox* Width(CCadExportDlg& dlg, int row) {
        return qobject_cast<QComboBox*>(Find<CSpreadGrid>(dlg, "3176")->cellWidget(row - 1, 4));
    }

    fs::path dir;
    std::unique_ptr<CManageCore> core;
    std::unique_ptr<CCase> c;
    SaveUi ui;
};

TEST_F(CCadExportDlgTest, OpeningFillsTheControlsAndBuilds) {
    CCadSetting& cad = core->m_Reg.m_CadSetting;
    cad.m_nPaper = 3;
    cad.m_dDL = 4.5;  // a stored datum stays although the automatic box is on
    cad.m_Layer[7].m_nThick = 6;
    CCadExportDlg dlg(core.get(), c.get());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("CAD 出力"));
    EXPECT_EQ(Find<QComboBox>(dlg, "3177")->count(), 5);
    EXPECT_EQ(Find<QComboBox>(dlg, "3177")->currentIndex(), 3);
    EXPECT_EQ(Find<QComboBox>(dlg, "3177")->itemText(1), QStringLiteral("A1  841 × 594"));
    EXPECT_EQ(Find<QComboBox>(dlg, "3178")->currentText(), QStringLiteral("1:500"));
    EXPECT_EQ(Find<CExpEdit>(dlg, "3205")->text(), QStringLiteral("標準断面図"));
    // The centre of the drawing area 0 … 100 × 0 … 50, shown and locked.
    EXPECT_EQ(Find<CExpEdit>(dlg, "3179")->text(), QStringLiteral("50.0"));
    EXPECT_EQ(Find<CExpEdit>(dlg, "3180")->text(), QStringLiteral("25.0"));
    EXPECT_FALSE(Find<CExpEdit>(dlg, "3179")->isEnabled());
    EXPECT_DOUBLE_EQ(cad.m_dCenterX, 50.0);
    EXPECT_EQ(Find<CExpEdit>(dlg, "3207")->text(), QStringLiteral("4.5"));
    EXPECT_TRUE(Find<QCheckBox>(dlg, "3206")->isChecked());
    EXPECT_DOUBLE_EQ(dlg.AutoDL(), 10.0);
    EXPECT_TRUE(Find<QRadioButton>(dlg, "3226")->isChecked());
    // The side not chosen yet takes the drawing settings' side.
    EXPECT_EQ(cad.m_nSideStraParam, 0);
    EXPECT_TRUE(Find<QRadioButton>(dlg, "3228")->isChecked());
    // The grid.
    EXPECT_EQ(Cell(dlg, 1, 1), L"1");
    EXPECT_EQ(Cell(dlg, 2, 1), L"地形");
    EXPECT_EQ(Cell(dlg, 3, 5), L"D-BGD");
    EXPECT_EQ(Cell(dlg, 1, 3), L"0");
    auto* grid = Find<CSpreadGrid>(dlg, "3176");
    grid->Col = 4;
    grid->Row = 4;
    EXPECT_EQ(grid->GetBackColor(), QColor(255, 0, 255));
    EXPECT_EQ(Width(dlg, 7)->currentText(), QStringLiteral("1.00"));
    EXPECT_EQ(Width(dlg, 24)->currentText(), QStringLiteral("1.40"));
    EXPECT_EQ(Width(dlg, 1)->count(), 9);
    // The drawing is built in full.
    EXPECT_EQ(dlg.Drawing().log.front(), "56");
    EXPECT_EQ(dlg.Drawing().log.back(), "55");
    EXPECT_EQ(dlg.Drawing().paper, 3);
    EXPECT_FALSE(dlg.Drawing().figures.empty());
    EXPECT_EQ(dlg.RunPens().areaLabel, 29);
}

TEST_F(CCadExportDlgTest, SwitchesStringAndEdits) {
    CCadSetting& cad = core->m_Reg.m_CadSetting;
    CCadExportDlg dlg(core.get(), c.get());
    Find<QPushButton>(dlg, "3168")->click();
    EXPECT_EQ(SystemManage::GetCadOption(), L"0" + std::wstring(24, L'0'));
    for (int row = 1; row <= 24; ++row)
        EXPECT_EQ(cad.m_Layer[row].m_nOutput, 0) << row;
    EXPECT_TRUE(dlg.Drawing().figures.empty());
    Find<QPushButton>(dlg, "3167")->click();
    EXPECT_EQ(SystemManage::GetCadOption(), L"0" + std::wstring(24, L'1'));
    EXPECT_EQ(cad.m_Layer[3].m_nOutput, 1);

    // A check-box click rewrites the string with that row.
    auto* grid = Find<CSpreadGrid>(dlg, "3176");
    grid->Col = 1;
    grid->Row = 2;
    grid->SetValue(L"0");
    emit grid->ButtonClicked(1, 2, 0);
    EXPECT_EQ(SystemManage::GetCadOption(), L"010" + std::wstring(22, L'1'));
    EXPECT_EQ(cad.m_Layer[2].m_nOutput, 0);

    // A width change and a colour choice read back and rebuild.
    Width(dlg, 4)->setCurrentIndex(8);
    EXPECT_EQ(cad.m_Layer[4].m_nThick, 8);
    EXPECT_EQ(dlg.Drawing().LogOf(29)[3], "29 \"D-STR-STR2\" 0 9 16711935 16711935 =4");
    ui.colourOk = true;
    ui.colour = QColor(0x12, 0x34, 0x56);
    emit grid->Click(4, 6);
    EXPECT_EQ(cad.m_Layer[6].m_nColor, 0x563412);
    ui.colourOk = false;
    emit grid->Click(4, 7);
    EXPECT_EQ(cad.m_Layer[7].m_nColor, 0x0000FF);
    EXPECT_EQ(ui.colourCalls, 2);

    // Unticking the automatic centre lets X and Y be typed; ticking it shows the centre again.
    auto* autoCenter = Find<QCheckBox>(dlg, "3230");
    autoCenter->click();
    auto* x = Find<CExpEdit>(dlg, "3179");
    EXPECT_TRUE(x->isEnabled());
    x->setText(QStringLiteral("12.3"));
    emit x->focusLeft();
    EXPECT_DOUBLE_EQ(cad.m_dCenterX, 12.3);
    EXPECT_EQ(cad.m_nAutoCenter, 0);
    EXPECT_EQ(dlg.Drawing().log[2], "28 1 420.5 297 12.3 25");
    // An emptied edit reads back undefined; the drawing takes the automatic centre then.
    x->setText(QString());
    emit x->focusLeft();
    EXPECT_EQ(cad.m_dCenterX, UNDEF_VALUE);
    EXPECT_EQ(dlg.Drawing().log[2], "28 1 420.5 297 50 25");
    autoCenter->click();
    EXPECT_EQ(x->text(), QStringLiteral("50.0"));
    EXPECT_FALSE(x->isEnabled());
    EXPECT_DOUBLE_EQ(cad.m_dCenterX, 50.0);

    Find<QCheckBox>(dlg, "3206")->click();
    auto* dl = Find<CExpEdit>(dlg, "3207");
    EXPECT_TRUE(dl->isEnabled());
    dl->setText(QStringLiteral("-3.5"));
    emit dl->focusLeft();
    EXPECT_DOUBLE_EQ(cad.m_dDL, -3.5);
    Find<QCheckBox>(dlg, "3206")->click();
    EXPECT_EQ(dl->text(), QStringLiteral("10.0"));
    EXPECT_DOUBLE_EQ(cad.m_dDL, 10.0);

    // The unit goes to the drawing with the next change.
    Find<QRadioButton>(dlg, "3227")->setChecked(true);
    Find<QRadioButton>(dlg, "3229")->click();
    EXPECT_EQ(cad.m_nMeter, 0);
    EXPECT_EQ(cad.m_nSideStraParam, 1);
    EXPECT_EQ(dlg.Drawing().unit, 1.0);
}

TEST_F(CCadExportDlgTest, ResetAndDrawingSettings) {
    CCadSetting& cad = core->m_Reg.m_CadSetting;
    core->m_Reg.m_RefDraw.m_nSideStraParam = 1;
    cad.m_nPaper = 0;
    cad.m_nScale = 5;
    cad.m_strTitle = L"断面";
    cad.m_nAutoCenter = 0;
    cad.m_dCenterX = 1.0;
    cad.m_dCenterY = 2.0;
    cad.m_nAutoDL = 0;
    cad.m_dDL = 3.0;
    cad.m_nMeter = 0;
    cad.m_nSideStraParam = 0;
    cad.m_Layer[1].m_strLayer = L"MINE";
    cad.m_Layer[1].m_nColor = 0x00FF00;
    CCadExportDlg dlg(core.get(), c.get());
    EXPECT_EQ(Find<CExpEdit>(dlg, "3179")->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(Find<CExpEdit>(dlg, "3179")->isEnabled());
    EXPECT_EQ(Cell(dlg, 3, 1), L"MINE");

    Find<QPushButton>(dlg, "3164")->click();
    EXPECT_EQ(cad.m_Layer[1].m_strLayer, L"D-BGD");
    EXPECT_EQ(cad.m_Layer[1].m_nColor, 0xFFFFFF);
    EXPECT_EQ(Cell(dlg, 3, 1), L"D-BGD");
    EXPECT_EQ(cad.m_nAutoCenter, 1);
    EXPECT_DOUBLE_EQ(cad.m_dCenterX, 50.0);
    EXPECT_EQ(cad.m_nAutoDL, 1);
    EXPECT_DOUBLE_EQ(cad.m_dDL, 10.0);
    EXPECT_EQ(cad.m_nMeter, 1);
    EXPECT_EQ(cad.m_nSideStraParam, 1);
    // Paper, scale and title stay.
    EXPECT_EQ(cad.m_nPaper, 0);
    EXPECT_EQ(cad.m_nScale, 5);
    EXPECT_EQ(cad.m_strTitle, L"断面");

    CRefDraw draw = SystemManage::GetRefDraw();
    const CRefDraw saved = draw;
    draw.m_nColorLine = 0x010203;
    draw.m_nColorMeshGrid = 0x040506;
    draw.m_nThickSlide = 12;
    draw.m_nThickWater = 0;
    SystemManage::SetRefDraw(draw);
    Find<QPushButton>(dlg, "3165")->click();
    SystemManage::SetRefDraw(saved);
    EXPECT_EQ(cad.m_Layer[10].m_nColor, 0x010203);
    EXPECT_EQ(cad.m_Layer[11].m_nColor, 0x040506);
    EXPECT_EQ(cad.m_Layer[4].m_nThick, 8);
    EXPECT_EQ(cad.m_Layer[5].m_nThick, 0);
    EXPECT_EQ(Width(dlg, 4)->currentIndex(), 8);
}

TEST_F(CCadExportDlgTest, SaveOffersDxfAndReports) {
    CCadSetting& cad = core->m_Reg.m_CadSetting;
    CCadExportDlg dlg(core.get(), c.get());
    const std::wstring name = dlg.SuggestedFileName();
    EXPECT_EQ(dlg.SuggestedFileName().substr(0, 5), L"ケース1_");
    EXPECT_EQ(dlg.SuggestedFileName().substr(dlg.SuggestedFileName().size() - 6), L"_標準断面図");

    // Cancelled: nothing.
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(ui.saveCalls, 1);
    EXPECT_EQ(ui.offeredFilter, QStringLiteral("DXF File (*.dxf)"));
    EXPECT_TRUE(ui.offeredPath.endsWith(QString::fromStdWString(name) + QStringLiteral(".dxf")));
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(Find<QWidget>(dlg, "3208")->isEnabled());

    // Saved: the file, the message, the remembered path and names.
    const fs::path target = dir / "図面.dxf";
    ui.answerPath = QString::fromStdString(target.string());
    Find<QPushButton>(dlg, "1")->click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("CAD出力が完了しました"));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(cad.m_strText1, L"図面");
    EXPECT_EQ(cad.m_strText2, Utf8ToWide(target.string()));
    EXPECT_EQ(SystemManage::GetLastExportFile(), Utf8ToWide(target.string()));
    EXPECT_EQ(dlg.result(), 0);  // the dialog stays open

    // The next save starts in the remembered folder. The file dialog adds ".dxf" (and so asks
    // before replacing that file); the path it answers is never renamed afterwards.
    EXPECT_EQ(ui.offeredSuffix, QStringLiteral("dxf"));
    ui.answerPath = QString::fromStdString((dir / "x.dwg").string());
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_TRUE(ui.offeredPath.startsWith(QString::fromStdString(dir.string()) + QStringLiteral("/")));
    EXPECT_FALSE(fs::exists(dir / "x.dwg.dxf"));
    EXPECT_FALSE(fs::exists(dir / "x.dwg"));
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(ui.boxes[1].text.startsWith(QStringLiteral("ERROR :  CAD出力")));

    // A failed save says so and is remembered all the same.
    ui.answerPath = QString::fromStdString((dir / "missing" / "x.dxf").string());
    Find<QPushButton>(dlg, "1")->click();
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_TRUE(ui.boxes[2].text.startsWith(QStringLiteral("ERROR :  CAD出力")));
    EXPECT_EQ(SystemManage::GetLastExportFile(), Utf8ToWide((dir / "missing" / "x.dxf").string()));

    // Every message carries the program's name, as all its other message boxes do.
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.caption, QStringLiteral("クオル")) << box.text.toStdString();
}

// The program's own file dialog on the save path; the program's messages go to the fake.
class RealFileDialogUi : public FakeUiService {
public:
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter, const QString& suffix) override {
        SetUiService(nullptr);
        const QString chosen = GetUiService().GetSaveFileName(owner, caption, path, filter, suffix);
        SetUiService(this);
        return chosen;
    }
};

// A window the code under test opened modally, looked for from inside its event loop: for five
// seconds at most, so that a window that never comes fails the test instead of hanging it.
template <typename W>
W* ShownWindow() {
    QElapsedTimer clock;
    clock.start();
    do {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found != nullptr && found->isVisible()) return found;
        QTest::qWait(10);
    } while (clock.elapsed() < 5000);
    return nullptr;
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The height (group 40) of the first TEXT entity of a DXF whose string (group 1) is `text`.
std::optional<double> TextHeight(const std::string& dxf, const std::string& text) {
    std::istringstream in(dxf);
    std::string code, value;
    bool inText = false, match = false;
    std::optional<double> height;
    while (std::getline(in, code) && std::getline(in, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        const int group = std::stoi(code);
        if (group == 0) {
            if (inText && match && height) return height;
            inText = value == "TEXT";
            match = false;
            height.reset();
        } else if (inText && group == 1) {
            match = value == text;
        } else if (inText && group == 40) {
            height = std::stod(value);
        }
    }
    return std::nullopt;
}

TEST_F(CCadExportDlgTest, TheFileDialogAddsDxfAndAsksBeforeReplacing) {
    const fs::path old = dir / "old.dxf";
    const std::string oldBytes = "not yet a drawing\n";
    std::ofstream(old, std::ios::binary) << oldBytes;
    SystemManage::SetLastExportFile(Utf8ToWide(old.string()));  // the dialog starts in dir
    RealFileDialogUi real;
    CCadExportDlg dlg(core.get(), c.get());
    dlg.show();
    QPushButton* save = Find<QPushButton>(dlg, "1");

    // Whatever goes wrong, no dialog stays open longer than this.
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d != nullptr && d->isVisible()) d->reject();
    });

    // The user types a name into the file dialog and presses Enter; a question about replacing a
    // file is answered with `answer`; a dialog still open after that is cancelled with Escape.
    struct Round {
        const char* typed;
        QMessageBox::StandardButton answer;  // NoButton: no question expected
    };
    auto run = [&](const Round& round) {
        QString asked;
        bool dialogSeen = false;
        // Timers of this round only: one that never fired dies with the round.
        QTimer answerBox;
        answerBox.setSingleShot(true);
        QObject::connect(&answerBox, &QTimer::timeout, [&] {
            auto* box = ShownWindow<QMessageBox>();
            if (box == nullptr) return;
            asked = box->text();
            if (QAbstractButton* button = box->button(round.answer))
                QTest::mouseClick(button, Qt::LeftButton);
            else
                box->reject();
        });
        QTimer typeName;
        typeName.setSingleShot(true);
        QObject::connect(&typeName, &QTimer::timeout, [&] {
            auto* dialog = ShownWindow<QFileDialog>();
            if (dialog == nullptr) return;
            dialogSeen = true;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (edit == nullptr) return dialog->reject();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QString::fromLatin1(round.typed));
            if (round.answer != QMessageBox::NoButton) answerBox.start(0);
            QTest::keyClick(edit, Qt::Key_Return);
            if (dialog->isVisible()) QTest::keyClick(dialog, Qt::Key_Escape);
        });
        typeName.start(0);
        watchdog.start(20000);
        save->click();
        watchdog.stop();
        EXPECT_TRUE(dialogSeen) << round.typed;
        return asked;
    };

    // A bare name gets ".dxf" from the dialog, which so finds the file and asks; "No" keeps it.
    QString asked = run({"old", QMessageBox::No});
    EXPECT_TRUE(asked.contains(QStringLiteral("old.dxf"))) << asked.toStdString();
    EXPECT_EQ(Bytes(old), oldBytes);
    EXPECT_TRUE(real.boxes.isEmpty());

    // "Yes" replaces it with the drawing: a new document's title is 10 mm high on A1 at 1:500,
    // 10 mm × 500 = 5 m in the drawing's metres.
    asked = run({"old", QMessageBox::Yes});
    EXPECT_TRUE(asked.contains(QStringLiteral("old.dxf")));
    const std::string written = Bytes(old);
    EXPECT_NE(written, oldBytes);
    // A whole DXF: its header section first, the end-of-file mark last.
    EXPECT_NE(written.find("  0\nSECTION\n  2\nHEADER\n"), std::string::npos);
    EXPECT_TRUE(written.ends_with("  0\nEOF\n"));
    EXPECT_EQ(TextHeight(written, *WideToCp932(L"標準断面図")), 5.0);
    ASSERT_EQ(real.boxes.size(), 1);
    EXPECT_EQ(real.boxes[0].text, QStringLiteral("CAD出力が完了しました"));
    EXPECT_EQ(SystemManage::GetLastExportFile(), Utf8ToWide(old.string()));

    // A name with another suffix is taken as typed, without a question, and the writer refuses
    // it: no "x.dwg.dxf" appears.
    asked = run({"x.dwg", QMessageBox::NoButton});
    EXPECT_TRUE(asked.isEmpty()) << asked.toStdString();
    EXPECT_FALSE(fs::exists(dir / "x.dwg.dxf"));
    EXPECT_FALSE(fs::exists(dir / "x.dwg"));
    ASSERT_EQ(real.boxes.size(), 2);
    EXPECT_TRUE(real.boxes[1].text.startsWith(QStringLiteral("ERROR :  CAD出力")));
    EXPECT_EQ(SystemManage::GetLastExportFile(), Utf8ToWide((dir / "x.dwg").string()));
    EXPECT_FALSE(timedOut);
}

TEST(CCadExportStage, TheProgramRegistersTheCadExport) {
    CManageStage program;
    EXPECT_TRUE(program.HasCommand(StageId::MENU_EXPORT_CAD));
    CManageCore core;
    CCase c;
    StageContext context;
    context.core = &core;
    context.activeCase = &c;
    CCadExportDlg dlg(context);
    EXPECT_EQ(dlg.GetWidget(), &dlg);
    EXPECT_EQ(dlg.Drawing().log.front(), "56");
}

TEST(CCadExportKeys, EnterMovesOnExceptOnSave) {
    SaveUi ui;
    CManageCore core;
    core.m_Reg.Default();
    CCase c;
    CCadExportDlg dlg(&core, &c);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    auto* title = dlg.findChild<CExpEdit*>(QStringLiteral("3205"));
    title->setFocus();
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), title);
    EXPECT_EQ(ui.saveCalls, 0);
    auto* save = dlg.findChild<QPushButton*>(QStringLiteral("1"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(ui.saveCalls, 1);
}

}  // namespace ccadexportdlgtest
