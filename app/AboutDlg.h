#pragma once
// "バージョン情報": the product name and version, and the readme beside the program.
#include <QDialog>

class QLabel;
class IFrameDialogs;

class CAboutDlg : public QDialog {
public:
    // The dialogs say when the readme is missing (none: the readme is only opened).
    explicit CAboutDlg(QWidget* parent = nullptr, IFrameDialogs* dialogs = nullptr);
    // " Version3.01".
    QString VersionLabel() const;
    // The path of "Readme.txt" in the program folder.
    static QString ReadmePath();

private:
    QLabel* m_version = nullptr;
};
