#pragma once
// A document with one simple case that has results, the stage command object over the program's
// dialogs, a recorder of messages and input-error lists, and helpers to answer a modal dialog
// from inside its event loop and to compare the stored case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "platform/Archive.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/model/ModelStageParts.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

class ModelStageTest : public testing::Test {
protected:
    void SetUp() override {
        core.InitCore();
        case_samples::FillSimple(Active(), 1, CPrmDam::TYPE_UNIFORM);
        Active().ResetModify();
        stage.SetManageCore(&core);
        stage.SetMessageSender([this](int m, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back(m);
            (void)w;
            return 0;
        });
        SetInputErrorsHook([this](const std::vector<std::wstring>& m) { errorLists.push_back(m); });
    }
    void TearDown() override { SetInputErrorsHook(nullptr); }

    CCase& Active() { return *core.m_CaseArray.GetActiveCase(); }
    StageContext Context() {
        StageContext c;
        c.core = &core;
        c.activeCase = &Active();
        c.stage = &stage;
        return c;
    }
    int Redraws() const {
        int n = 0;
        for (int m : sent)
            n += m == StageId::UM_REDRAW;
        return n;
    }
    // The case as the document stores it.
    std::vector<uint8_t> Stored() {
        CArchive ar;
        Active().Store(ar, CCase::CURRENT_VERSION);
        return ar.GetBuffer();
    }
    // Runs the command; the dialog it opens is handed to act once its event loop runs.
    long RunWithDialog(int command, std::function<void(QWidget*)> act) {
        QTimer::singleShot(0, [act] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            act(w);
        });
        return stage.RunCommand(command, 0, nullptr);
    }
    // Looks at a dialog: grabbed to a PNG in the temporary folder when QUOR_GRAB_DIR is set.
    static void Grab(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
        if (dir.isEmpty()) return;
        w->adjustSize();
        w->grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) +
                       QStringLiteral(".png"));
    }

    FakeUiService ui;
    CManageCore core;
    CManageStage stage;
    std::vector<int> sent;
    std::vector<std::vector<std::wstring>> errorLists;
};
