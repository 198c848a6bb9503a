/*
 * Implements the Qt side of the frame's dialogs: message boxes with fixed Japanese button texts,
 * open and save file dialogs, and handing a file to the desktop. Both file dialogs take a filter
 * in the pipe-separated form, convert it with ToQtFileFilter, and go through one helper that
 * returns a trimmed, native-separator path or nothing. OpenFile reports through a callback: at
 * once on most platforms, but on Unix other than macOS only after xdg-open has exited.
 * OpenProgramFile builds on it and warns with the full path when the file is missing or nothing
 * opened it.
 */
#include "app/FrameDialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "app/AppIdentity.h"

namespace {

// NoIcon, and any value outside the three named ones, falls to QMessageBox::NoIcon.
QMessageBox::Icon ToQtIcon(IFrameDialogs::Icon icon) {
    switch (icon) {
        case IFrameDialogs::Information:
            return QMessageBox::Information;
        case IFrameDialogs::Warning:
            return QMessageBox::Warning;
        case IFrameDialogs::Question:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

// A cancel, or an accept with no selected file, gives nothing. Only the first selected file
// counts. It is converted to the platform's separators and trimmed of surrounding blanks, so on
// Windows "C:/a/b.txt " comes back as "C:\a\b.txt".
std::optional<QString> RunFileDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(files.first()).trimmed();
}

}  // namespace

// Walks the parts in pairs of label and patterns; SkipEmptyParts drops the empty pieces left by
// the closing "||". Example: "Text|*.txt;*.log||" splits into ["Text", "*.txt;*.log"]. The
// patterns become "*.txt *.log", and because the label has no bracket the entry becomes "Text
// (*.txt *.log)". The i + 1 bound drops a trailing label that has no patterns.
QString ToQtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString label = parts[i];
        // "*.*" would leave out files without an extension here.
        label.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        // The label already names its patterns in brackets; Qt reads the last bracket pair.
        if (!label.contains(QLatin1Char('('))) label += QStringLiteral(" (") + patterns + QLatin1Char(')');
        out << label;
    }
    // Qt separates filter entries with ";;".
    return out.join(QStringLiteral(";;"));
}

// Modal box with only an OK button; it returns once the box is closed.
void CQtFrameDialogs::ShowMessage(QWidget* parent, const QString& caption, const QString& text, Icon icon) {
    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::Ok, parent);
    box.exec();
}

IFrameDialogs::Answer CQtFrameDialogs::AskYesNoCancel(QWidget* parent, const QString& caption,
                                                      const QString& text) {
    // The buttons are added by hand so they carry these Japanese texts and access keys instead of
    // the platform's. Yes answers Enter and Cancel answers Escape.
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    // Anything other than a click on the yes or no button, Escape included, ends as Cancel.
    if (box.clickedButton() == yes) return Yes;
    if (box.clickedButton() == no) return No;
    return Cancel;
}

bool CQtFrameDialogs::AskOkCancel(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.exec();
    // Only a click on OK gives true; Escape or closing the box gives false.
    return box.clickedButton() == ok;
}

std::optional<QString> CQtFrameDialogs::AskOpenPath(QWidget* parent, const QString& folder,
                                                    const QString& filter) {
    // The title is left empty; folder is the starting directory.
    QFileDialog dialog(parent, QString(), folder, ToQtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog);
}

std::optional<QString> CQtFrameDialogs::AskSavePath(QWidget* parent, const QString& folder,
                                                    const QString& name, const QString& filter,
                                                    const QString& suffix) {
    QFileDialog dialog(parent, QString(), folder, ToQtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Keeps the overwrite confirmation on, so choosing an existing file asks first.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // The suffix is appended when the typed name has none.
    dialog.setDefaultSuffix(suffix);
    // An empty name leaves the name field blank.
    if (!name.isEmpty()) dialog.selectFile(name);
    return RunFileDialog(dialog);
}

void CQtFrameDialogs::OpenFile(QWidget* parent, const QString& path, std::function<void(bool opened)> done) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt answers true as soon as xdg-open has started, also when xdg-open then finds no program
    // for the file and gives up: its exit code is the answer.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open on the search path, control falls through to QDesktopServices below.
    if (!opener.isEmpty()) {
        // Owned by no window and never ended by the program: a viewer that xdg-open runs in the
        // foreground stays open after the program has ended.
        auto* process = new QProcess;
        // Nothing to read or write: a handler that would want a terminal ends instead of waiting.
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // The process deletes itself after it exits, or, through the next handler, when it never
        // started.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) process->deleteLater();
        });
        // The result handlers are tied to parent, so Qt drops them if the parent is destroyed and
        // done is never called then. With no parent they live as long as the process.
        QObject* receiver = parent != nullptr ? static_cast<QObject*>(parent) : process;
        QObject::connect(process, &QProcess::finished, receiver,
                         [done](int code, QProcess::ExitStatus status) {
                             // Only a normal exit with code 0 counts as opened; a crash or a
                             // non-zero code reports false.
                             done(status == QProcess::NormalExit && code == 0);
                         });
        QObject::connect(process, &QProcess::errorOccurred, receiver, [done](QProcess::ProcessError error) {
            // Only a failure to start reports here; other errors end in finished, which reports.
            if (error == QProcess::FailedToStart) done(false);
        });
        // The path goes to xdg-open as one argument, without a shell.
        process->start(opener, {path});
        return;
    }
#endif
    // On other platforms, and when xdg-open is missing, done is called before OpenFile returns.
    done(QDesktopServices::openUrl(QUrl::fromLocalFile(path)));
}

// The caption, name and full native path are computed before the call, so the callback holds its
// own copies.
void OpenProgramFile(IFrameDialogs& dialogs, QWidget* parent, const QString& path) {
    const QString caption = QString::fromStdWString(GetProductTitle());
    const QString name = QFileInfo(path).fileName();
    const QString place = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // isFile is false both for a missing path and for a directory; either is reported as not found
    // and nothing is opened.
    if (!QFileInfo(path).isFile()) {
        dialogs.ShowMessage(parent, caption, QStringLiteral("「%1」が見つかりません。\n%2").arg(name, place),
                            IFrameDialogs::Warning);
        return;
    }
    dialogs.OpenFile(parent, path,
                     [&dialogs, window = QPointer<QWidget>(parent), caption, name, place](bool opened) {
                         // Success shows nothing.
                         if (opened) return;
                         dialogs.ShowMessage(
                             window, caption,
                             QStringLiteral("「%1」を開けませんでした。このファイルを表示できるプログラムが"
                                            "見つかりません。\nファイルは次の場所にあります。\n%2")
                                 .arg(name, place),
                             IFrameDialogs::Warning);
                     });
}
