#pragma once
// Shared pieces of the program's tests: scripted answers in place of the dialogs, a stage
// library that records its commands, and a started program.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include <QString>

#include "app/FrameDialogs.h"
#include "app/QuorApp.h"
#include "app/StageCommands.h"
#include "tests/app/StandInDocumentCore.h"

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

QString TestHome();
// Empties the profile and the settings folder.
void ResetTestProfile();

class ScriptedDialogs : public IFrameDialogs {
public:
    struct Shown {
        QString caption;
        QString text;
        Icon icon;
    };
    std::vector<Shown> messages;
    std::vector<QString> questions;
    std::deque<Answer> answers;  // Yes/No/Cancel questions; Cancel when empty
    std::deque<bool> okAnswers;  // OK/Cancel questions; Cancel when empty
    std::deque<std::optional<QString>> openPaths;
    std::deque<std::optional<QString>> savePaths;
    std::vector<QString> saveNames;  // the names the save dialog proposed
    std::vector<QString> folders;    // the folders the file dialogs started in
    std::vector<QString> filters;

    void ShowMessage(QWidget*, const QString& caption, const QString& text, Icon icon) override {
        messages.push_back({caption, text, icon});
    }
    Answer AskYesNoCancel(QWidget*, const QString&, const QString& text) override {
        questions.push_back(text);
        if (answers.empty()) return Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool AskOkCancel(QWidget*, const QString&, const QString& text) override {
        questions.push_back(text);
        if (okAnswers.empty()) return false;
        const bool a = okAnswers.front();
        okAnswers.pop_front();
        return a;
    }
    // The next scripted answer. Taken apart rather than copied whole: GCC 12 at -O2 reports the
    // copy of an optional QString as maybe uninitialized (-Wmaybe-uninitialized).
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers) {
        const bool given = answers.front().has_value();
        QString path = given ? *answers.front() : QString();
        answers.pop_front();
        if (!given) return std::nullopt;
        return path;
    }
    std::optional<QString> AskOpenPath(QWidget*, const QString& folder, const QString& filter) override {
        folders.push_back(folder);
        filters.push_back(filter);
        if (openPaths.empty()) return std::nullopt;
        return Next(openPaths);
    }
    std::optional<QString> AskSavePath(QWidget*, const QString& folder, const QString& name,
                                       const QString& filter, const QString&) override {
        folders.push_back(folder);
        filters.push_back(filter);
        saveNames.push_back(name);
        if (savePaths.empty()) return std::nullopt;
        return Next(savePaths);
    }
    // Files handed to the desktop; each waits for its answer, as the desktop answers later.
    std::vector<QString> openedFiles;
    std::vector<std::function<void(bool)>> openAnswers;
    void OpenFile(QWidget*, const QString& path, std::function<void(bool)> done) override {
        openedFiles.push_back(path);
        openAnswers.push_back(std::move(done));
    }
};

class RecordingStage : public IStageCommands {
public:
    std::set<int> available;
    std::map<int, long> results;  // what a command returns; 0 when not listed
    std::vector<std::pair<int, uintptr_t>> calls;
    std::function<void(int)> onRun;

    bool HasCommand(int id) const override { return available.count(id) != 0; }
    long RunCommand(int id, uintptr_t wParam, QWidget*) override {
        calls.emplace_back(id, wParam);
        if (onRun) onRun(id);
        const auto it = results.find(id);
        return it == results.end() ? 0 : it->second;
    }
    bool IsDialogExist() const override { return false; }

    struct MouseClick {
        double x, y;
        unsigned shift, ctrl;
    };
    std::vector<MouseClick> clicks;
    std::vector<std::pair<CDPoint, unsigned>> snapped;  // what GetEditMousePos was asked
    CDPoint snapTo;                                     // its answer when defined
    int bandDraws = 0;
    void ReceiveClickPosition(double x, double y, unsigned shift, unsigned ctrl) override {
        clicks.push_back({x, y, shift, ctrl});
    }
    CDPoint GetEditMousePos(const CDPoint& point, unsigned flags) override {
        snapped.emplace_back(point, flags);
        return snapTo.IsValid() ? snapTo : point;
    }
    void DrawMouseMove(const CDPoint&) override { ++bandDraws; }
};

// A started program with scripted dialogs, the stand-in document and a recording stage.
struct StartedApp {
    ScriptedDialogs dialogs;
    CStandInDocumentCore* core = nullptr;
    RecordingStage* stage = nullptr;
    std::unique_ptr<CQuorApp> app;

    // An empty manual path: the manual beside the test program, which holds none.
    explicit StartedApp(const QStringList& arguments = {QStringLiteral("Quor"), QStringLiteral("-nologo")},
                        const QString& manualPath = QString()) {
        QuorAppOptions options;
        options.startWaitMs = 0;
        options.dialogs = &dialogs;
        options.manualPath = manualPath;
        auto doc = std::make_unique<CStandInDocumentCore>();
        core = doc.get();
        options.core = std::move(doc);
        auto st = std::make_unique<RecordingStage>();
        stage = st.get();
        options.stage = std::move(st);
        app = std::make_unique<CQuorApp>(std::move(options));
        started = app->InitInstance(arguments);
    }
    bool started = false;
};
