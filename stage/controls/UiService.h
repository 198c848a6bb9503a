#pragma once
// Every message box, file dialog and colour dialog of the stage library goes through one service,
// as does opening a file or a web page with the desktop's program, so that tests can answer them
// without a modal window and nothing opens on its own.
#include <QColor>
#include <QString>

class QWidget;

class IUiService {
public:
    enum class Icon { None, Information, Warning, Question, Error };
    // Button sets and answers, as the stages ask and read them.
    enum Buttons { Ok = 0, OkCancel = 1, YesNo = 4, YesNoCancel = 3 };
    enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

    virtual ~IUiService() = default;
    virtual int MessageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                           Buttons buttons = Ok) = 0;
    // The chosen colour; false when the user cancelled.
    virtual bool ChooseColor(QWidget* owner, const QColor& initial, QColor& chosen) = 0;
    // An empty path when the user cancelled.
    virtual QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                                    const QString& filter) = 0;
    // The dialog adds `defaultSuffix` (without its dot; empty for none) to a name typed without
    // one and asks before an existing file is replaced; the path it answers is final.
    virtual QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                                    const QString& filter, const QString& defaultSuffix) = 0;
    // Opens a local file or a web address with the desktop's default program; false on failure.
    virtual bool OpenExternal(const QString& fileOrUrl) = 0;
};

// The installed service, never null: the Qt dialogs unless a test installed its own.
IUiService& GetUiService();
// Installs a service (nullptr restores the Qt dialogs); the caller keeps ownership.
void SetUiService(IUiService* service);
