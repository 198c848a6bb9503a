/*
 * Implements the UI service with Qt's own dialogs and keeps the single instance that the stages
 * reach. QtUiService turns the service's icon and button enums into QMessageBox settings, and
 * turns the pressed button back into the service's Answer values. GetUiService returns the
 * installed service if there is one, otherwise the built-in Qt one, so callers never deal with
 * null. SetUiService only stores the pointer; the object must stay alive for as long as it is
 * installed.
 */
#include "stage/controls/UiService.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

class QtUiService : public IUiService {
public:
    int MessageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override {
        QMessageBox box(owner);
        box.setWindowTitle(caption);
        box.setText(text);
        // Icon::None sets no icon, which leaves the box with its default icon.
        switch (icon) {
            case Icon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case Icon::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case Icon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case Icon::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case Icon::None:
                break;
        }
        switch (buttons) {
            case Ok:
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case OkCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                break;
            case YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                break;
            case YesNoCancel:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                break;
        }
        // Only Yes, No and Cancel are mapped one to one; any other result, the Ok button included,
        // is reported as AnswerOk.
        switch (box.exec()) {
            case QMessageBox::Yes:
                return AnswerYes;
            case QMessageBox::No:
                return AnswerNo;
            case QMessageBox::Cancel:
                return AnswerCancel;
            default:
                return AnswerOk;
        }
    }

    bool ChooseColor(QWidget* owner, const QColor& initial, QColor& chosen) override {
        // getColor returns an invalid colour on cancel, so chosen is left untouched in that case.
        const QColor c = QColorDialog::getColor(initial, owner);
        if (!c.isValid()) return false;
        chosen = c;
        return true;
    }

    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& folder,
                            const QString& filter) override {
        return QFileDialog::getOpenFileName(owner, caption, folder, filter);
    }

    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& path,
                            const QString& filter, const QString& defaultSuffix) override {
        // The dialog adds the suffix itself, so that it asks before replacing the file it names;
        // Qt's own dialog, because a desktop's dialog asks about the name before the suffix.
        QFileDialog dialog(owner, caption, QString(), filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // With an empty path the dialog opens without a preselected name.
        if (!path.isEmpty()) dialog.selectFile(path);
        if (dialog.exec() != QDialog::Accepted) return {};
        const QStringList files = dialog.selectedFiles();
        // The first selected file is the answer; an empty list gives an empty path, just like a
        // cancel.
        return files.isEmpty() ? QString() : files.front();
    }

    bool OpenExternal(const QString& fileOrUrl) override {
        // Text that contains "://" is taken as an address as it stands; anything else is taken as
        // a local path, so "report.pdf" becomes a file URL.
        const QUrl url =
            fileOrUrl.contains(QStringLiteral("://")) ? QUrl(fileOrUrl) : QUrl::fromLocalFile(fileOrUrl);
        return QDesktopServices::openUrl(url);
    }
};

// The built-in service is a namespace-level object, so it lives for the whole run of the program.
QtUiService g_qtService;
// Stays null until a test installs a service; setting it back to null falls back to g_qtService.
IUiService* g_service = nullptr;

}  // namespace

IUiService& GetUiService() {
    return g_service != nullptr ? *g_service : g_qtService;
}

void SetUiService(IUiService* service) {
    g_service = service;
}
