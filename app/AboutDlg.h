#pragma once
// "バージョン情報": the product name and version, and the readme beside the program.
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    // " Version3.01".
    QString VersionLabel() const;
    // Opens "Readme.txt" in the program folder with the desktop's default program.
    static bool OpenReadme();

private:
    QLabel* m_version = nullptr;
};
