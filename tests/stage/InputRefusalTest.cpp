// What the engineer types into the stages and they cannot take is said where it was typed, and
// nothing typed is lost silently: each row drives a real dialog offscreen as a user would, then
// reads the message (a message box or the stage's own line) and the value the field kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CPrmSoil.h"
#include "core/model/InputRanges.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CManageStage.h"
#include "stage/conditions/CCmdSoakCoefDlg.h"
#include "stage/conditions/CCmdWaterSoakChildDlg.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/model/CCmdSoilDlg.h"
#include "stage/model/SoilGridParts.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/GridTyping.h"
#include "tools/samples/SampleDocuments.h"

namespace inputrefusaltest {

// One sample document per body type, with the stage context over its first case.
struct Document {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CManageCore* core = nullptr;
    CCase* c = nullptr;
    CManageStage stage;
    explicit Document(int body) {
        core = docs[static_cast<size_t>(body)].core.get();
        c = core->m_CaseArray.GetCase(0);
        // The body's lines, as opening the document builds them.
        c->RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
        c->ResetModify();
        stage.SetManageCore(core);
        stage.SetMessageSender([](int, uintptr_t, intptr_t) { return intptr_t{0}; });
    }
    StageContext Context() {
        StageContext context;
        context.core = core;
        context.activeCase = c;
        context.stage = &stage;
        return context;
    }
};

void ShowActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The range message of the numeric edit box with both bounds in the given decimals.
QString RangeMessage(InputField field, int decimals) {
    const InputRange& r = GetInputRange(field);
    return QString::fromStdWString(L"数値が範囲外です。\n\n（" + FormatFixed(r.editMin, decimals) + L" ～ " +
                                   FormatFixed(r.editMax, decimals) + L" までの範囲で入力してください。）");
}

const QString kNotNumber = QStringLiteral("値が正しくありません。\n\n（数値を入力してください。）");

double TopOf(const CDPoly& line) {
    EXPECT_GT(line.GetSize(), 0);
    double top = UNDEF_VALUE;
    for (int i = 0; i < line.GetSize(); ++i)
        if (top == UNDEF_VALUE || line.GetPoint(i).y > top) top = line.GetPoint(i).y;
    return top;
}

struct Outcome {
    QString message;  // the message box's text, or the stage's own line under the table
    std::wstring kept;
};

struct Row {
    const char* stage;
    const char* field;
    QString typed;
    std::function<Outcome(const QString& typed, FakeUiService& ui)> drive;
    // The expected message and value; worked out from the case before the row runs.
    std::function<Outcome()> expected;
};

Outcome SoilCell(int col, const QString& typed, FakeUiService& ui) {
    Document d(CPrmDam::TYPE_UNIFORM);
    SOILPARAM& z = d.c->m_PrmSoil.m_Zone[0];
    z.m_dGammaT = 18.0;
    z.m_dGammaSat = 20.0;
    z.m_dPhiDash = 25.0;
    z.m_dK = 2e-4;
    CCmdSoilDlg dlg(d.Context());
    ShowActive(&dlg);
    TypeIntoGridCell(dlg.Grid(), col, 1, typed);
    Outcome out{ui.boxes.isEmpty() ? QString() : ui.boxes.back().text, GridGetText(dlg.Grid(), col, 1)};
    // The refused cell is the current one again.
    EXPECT_EQ(dlg.Grid()->GetActiveCol(), col);
    EXPECT_EQ(dlg.Grid()->GetActiveRow(), 1);
    dlg.reject();
    return out;
}

// Pastes into the permeability box and moves on with Tab.
Outcome PermeabilityBox(const QString& typed, FakeUiService& ui, bool pressOk) {
    Document d(CPrmDam::TYPE_UNIFORM);
    d.c->m_PrmSoil.m_dK2 = 1e-4;
    CCmdSoakCoefDlg dlg(d.Context());
    ShowActive(&dlg);
    auto* edit = dlg.findChild<CExpEdit*>(QStringLiteral("5372"));
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    QApplication::clipboard()->setText(typed);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    if (pressOk)
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    else
        QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    Outcome out{ui.boxes.isEmpty() ? QString() : ui.boxes.back().text, edit->GetText()};
    EXPECT_FALSE(dlg.IsApplied());
    EXPECT_EQ(d.c->m_PrmSoil.m_dK2, 1e-4);  // the sample's k, not lost
    dlg.reject();
    return out;
}

// Types a level into the water-level grid; the message is the line under that pattern's table.
Outcome WaterLevel(int body, int pattern, double level, FakeUiService& ui) {
    Document d(body);
    // Zoned bodies with k2/k1 = 100 build through the zone.
    d.c->m_PrmSoil.m_dK1 = 1e-5;
    d.c->m_PrmSoil.m_dK2 = 1e-3;
    // A constructed line of a pattern that is calculated on the upstream slope.
    CALCPATTERN* p = d.c->m_PrmCalc.GetPattern(0, pattern);
    p->m_nAutoLine = 1;
    p->m_nNormal = 1;
    p->m_nUpper = 1;
    CCmdWaterSoakDlg dlg(d.Context());
    ShowActive(&dlg);
    auto* grid = dlg.findChild<CSpreadGrid*>(QStringLiteral("5203"));
    TypeIntoGridCell(grid, 1, pattern + 1, QString::fromStdWString(FormatFixed(level, 3)));
    QLabel* why = dlg.GetPage(pattern)->GetFailureLabel();
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
    Outcome out{!why->isHidden() ? why->text() : QString(), GridGetText(grid, 1, pattern + 1)};
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    if (!dir.isEmpty()) {
        if (auto* tabs = dlg.findChild<QTabWidget*>(QStringLiteral("5330"))) tabs->setCurrentIndex(pattern);
        QApplication::processEvents();
        dlg.grab().save(QString::fromUtf8(dir) + QStringLiteral("/water-%1.png").arg(body));
    }
    dlg.reject();
    return out;
}

double CrestOf(int body) {
    Document d(body);
    // The uniform body has no crest line of its own: its top is the top of the upstream face.
    return TopOf(d.c->GetCurrentDam()->m_Line[CPrmDam::LINE_UPSLOPE]);
}

// Where the water leaves the impermeable zone: the lower of the upper ends of its two faces (the
// second and third points, the last but one and last).
double ZoneTopOf(int body) {
    Document d(body);
    const CDPoly& zone = d.c->GetCurrentDam()->m_Line[CPrmDam::LINE_ZONE];
    const int n = zone.GetSize();
    EXPECT_GT(n, 4);
    if (n <= 4) return UNDEF_VALUE;
    return std::min(std::max(zone.GetPoint(1).y, zone.GetPoint(2).y),
                    std::max(zone.GetPoint(n - 2).y, zone.GetPoint(n - 1).y));
}

QString Above(const wchar_t* pattern, double level, const wchar_t* what, double top) {
    return QString::fromStdWString(std::wstring(L"「") + pattern + L"」の水位 (" + FormatFixed(level, 3) +
                                   L" m) が" + what + L" (" + FormatFixed(top, 3) +
                                   L" m) より高いため、浸潤線を作図できません。");
}

TEST(InputRefusal, EveryRefusedEntryIsSaidAndTheFieldKeepsItsValue) {
    const int phiDecimals = [] {
        Document d(CPrmDam::TYPE_UNIFORM);
        return soil_grid::Digit(d.core, soil_grid::kFrictionCode);
    }();
    const double crest = CrestOf(CPrmDam::TYPE_UNIFORM);
    const double zoneTop = ZoneTopOf(CPrmDam::TYPE_SLOPE);
    const double centreTop = ZoneTopOf(CPrmDam::TYPE_CENTER);
    const std::vector<Row> rows = {
        {"土質の特性値", "γt", QStringLiteral("-18"),
         [](const QString& t, FakeUiService& ui) { return SoilCell(CCmdSoilDlg::COL_GAMMA_T, t, ui); },
         [] {
             return Outcome{RangeMessage(InputField::GammaT, 2), L"18.00"};
         }},
        {"土質の特性値", "γsat", QStringLiteral("-19"),
         [](const QString& t, FakeUiService& ui) { return SoilCell(CCmdSoilDlg::COL_GAMMA_SAT, t, ui); },
         [] {
             return Outcome{RangeMessage(InputField::GammaSat, 2), L"20.00"};
         }},
        {"土質の特性値", "φ′", QStringLiteral("95"),
         [](const QString& t, FakeUiService& ui) { return SoilCell(CCmdSoilDlg::COL_PHI_DASH, t, ui); },
         [phiDecimals] {
             return Outcome{RangeMessage(InputField::PhiDash, phiDecimals), FormatFixed(25.0, phiDecimals)};
         }},
        {"土質の特性値", "k", QStringLiteral("1e"),
         [](const QString& t, FakeUiService& ui) { return SoilCell(CCmdSoilDlg::COL_K, t, ui); },
         [] {
             return Outcome{kNotNumber, L"2.000E-4"};
         }},
        {"透水係数", "k (Tab)", QStringLiteral("abc"),
         [](const QString& t, FakeUiService& ui) { return PermeabilityBox(t, ui, false); },
         [] {
             return Outcome{kNotNumber, L"1.000E-4"};
         }},
        {"透水係数", "k (OK)", QStringLiteral("1e-"),
         [](const QString& t, FakeUiService& ui) { return PermeabilityBox(t, ui, true); },
         [] {
             return Outcome{kNotNumber, L"1.000E-4"};
         }},
        {"水位と浸潤線", "設計洪水位 above the crest", QStringLiteral("20"),
         [crest](const QString&, FakeUiService& ui) {
             return WaterLevel(CPrmDam::TYPE_UNIFORM, 2, crest + 5.0, ui);
         },
         [crest] {
             return Outcome{Above(L"設計洪水位", crest + 5.0, L"堤体天端の高さ", crest),
                            FormatFixed(crest + 5.0, 3)};
         }},
        {"水位と浸潤線", "常時満水位 1 mm above the inclined zone", QStringLiteral("top + 0.001"),
         [zoneTop](const QString&, FakeUiService& ui) {
             return WaterLevel(CPrmDam::TYPE_SLOPE, 1, zoneTop + 0.001, ui);
         },
         [zoneTop] {
             return Outcome{Above(L"常時満水位", zoneTop + 0.001, L"遮水性ゾーンの天端", zoneTop),
                            FormatFixed(zoneTop + 0.001, 3)};
         }},
        {"水位と浸潤線", "常時満水位 1 mm above the central zone", QStringLiteral("top + 0.001"),
         [centreTop](const QString&, FakeUiService& ui) {
             return WaterLevel(CPrmDam::TYPE_CENTER, 1, centreTop + 0.001, ui);
         },
         [centreTop] {
             return Outcome{Above(L"常時満水位", centreTop + 0.001, L"遮水性ゾーンの天端", centreTop),
                            FormatFixed(centreTop + 0.001, 3)};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.stage) + " / " + row.field + " / " + row.typed.toStdString());
        FakeUiService ui;
        const Outcome want = row.expected();
        const Outcome got = row.drive(row.typed, ui);
        EXPECT_EQ(got.message, want.message);
        EXPECT_EQ(got.kept, want.kept);
        for (const FakeUiService::Box& box : ui.boxes)
            EXPECT_EQ(box.caption, QStringLiteral("入力確認"));
    }
}

}  // namespace inputrefusaltest
