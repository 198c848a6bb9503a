#include "app/AboutDlg.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppIdentity.h"
#include "core/base/TextHelpers.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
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
    m_version = new QLabel(QStringLiteral(" Version") + QString::fromStdWString(GetVersionText(2)), this);
    m_version->setObjectName(QStringLiteral("control1012"));
    texts->addWidget(m_version);
    row->addLayout(texts, 1);
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(this);
    auto* readme = buttons->addButton(QStringLiteral("Readme表示"), QDialogButtonBox::ActionRole);
    readme->setObjectName(QStringLiteral("button1051"));
    buttons->addButton(QDialogButtonBox::Ok);
    connect(readme, &QPushButton::clicked, this, [] { OpenReadme(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString CAboutDlg::VersionLabel() const {
    return m_version->text();
}

bool CAboutDlg::OpenReadme() {
    const QString path = QString::fromStdWString(GetModuleFolder()) + QStringLiteral("Readme.txt");
    if (!QFileInfo(path).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
