#pragma once
// The questions, messages and file choices of the main frame, and the files it hands to the
// desktop. The program uses the Qt dialogs; tests put in answers of their own, so that no test
// waits on a modal dialog and nothing is opened.
#include <functional>
#include <optional>

#include <QString>

class QWidget;

class IFrameDialogs {
public:
    enum Icon { NoIcon, Information, Warning, Question };
    enum Answer { Yes, No, Cancel };

    virtual ~IFrameDialogs() = default;
    virtual void ShowMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon) = 0;
    // Yes, No or Cancel.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // OK (true) or Cancel.
    virtual bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> AskOpenPath(QWidget* parent, const QString& folder,
                                               const QString& filter) = 0;
    virtual std::optional<QString> AskSavePath(QWidget* parent, const QString& folder, const QString& name,
                                               const QString& filter, const QString& suffix) = 0;
    // Hands an existing file to the desktop's program for its type. `done` learns once, perhaps
    // after this returns, whether a program took it; never once `parent` is gone.
    virtual void OpenFile(QWidget* parent, const QString& path, std::function<void(bool opened)> done) = 0;
};

// The Qt message boxes and file dialogs.
class CQtFrameDialogs : public IFrameDialogs {
public:
    void ShowMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    Answer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) override;
    bool AskOkCancel(QWidget* parent, const QString& caption, const QString& text) override;
    std::optional<QString> AskOpenPath(QWidget* parent, const QString& folder,
                                       const QString& filter) override;
    std::optional<QString> AskSavePath(QWidget* parent, const QString& folder, const QString& name,
                                       const QString& filter, const QString& suffix) override;
    void OpenFile(QWidget* parent, const QString& path, std::function<void(bool opened)> done) override;
};

// Opens a file of the program's own (manual, readme) with the desktop's default program. A file
// that is missing, or that no program opened, is said in a message with its full path, so that
// the engineer can open it by other means.
void OpenProgramFile(IFrameDialogs& dialogs, QWidget* parent, const QString& path);

// An MFC-style filter "a (*.x)|*.x|b (*.y)|*.y||" in the form of the Qt file dialog.
QString ToQtFileFilter(const QString& filter);
