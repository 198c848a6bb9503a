/*
 * Builds the about dialog: a 48 by 48 icon beside a column with the bold product title, the
 * version label and the licence text, above a button box holding a readme button and OK. The
 * version label is kept in m_version so VersionLabel can read its text back later. The readme
 * button hands ReadmePath either to the frame dialogs, when they are given, or to the desktop as a
 * local file URL.
 */
#include "app/AboutDlg.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppIdentity.h"
#include "app/FrameDialogs.h"
#include "core/base/TextHelpers.h"

CAboutDlg::CAboutDlg(QWidget* parent, IFrameDialogs* dialogs) : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/quor/quor.png"))
                        .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(QString::fromStdWString(GetProductTitle()), this);
    QFont font = name->font();
    font.setBold(true);
    name->setFont(font);
    texts->addWidget(name);
    // Precision 2 asks for two decimals, and the text is joined to " Version" with no space
    // between them.
    m_version = new QLabel(QStringLiteral(" Version") + QString::fromStdWString(GetVersionText(2)), this);
    m_version->setObjectName(QStringLiteral("control1012"));
    texts->addWidget(m_version);
    auto* rights =
        new QLabel(QStringLiteral("Copyright (C) TVEK\n"
                                  "GNU 一般公衆利用許諾書 第3版 (またはそれ以降の版) の下で頒布します。"),
                   this);
    rights->setObjectName(QStringLiteral("copyright"));
    texts->addWidget(rights);
    row->addLayout(texts, 1);
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(this);
    auto* readme = buttons->addButton(QStringLiteral("Readme表示"), QDialogButtonBox::ActionRole);
    readme->setObjectName(QStringLiteral("button1051"));
    buttons->addButton(QDialogButtonBox::Ok);
    // The lambda keeps only the raw dialogs pointer, so that object must stay alive for as long as
    // the button can be clicked.
    connect(readme, &QPushButton::clicked, this, [this, dialogs] {
        if (dialogs) {
            OpenProgramFile(*dialogs, this, ReadmePath());
        } else {
            // The result of openUrl is not checked, so nothing is shown when the file is missing
            // on this path.
            QDesktopServices::openUrl(QUrl::fromLocalFile(ReadmePath()));
        }
    });
    // Only accepted is connected; the readme button has the action role and so never closes the
    // dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString CAboutDlg::VersionLabel() const {
    return m_version->text();
}

QString CAboutDlg::ReadmePath() {
    // No separator is added here, so the folder text has to end in one for the name to land inside
    // it.
    return QString::fromStdWString(GetModuleFolder()) + QStringLiteral("Readme.txt");
}
