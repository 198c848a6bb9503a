/*
 * Lays out the name label, the name list and its three buttons as one grid. The list is refilled
 * with a guard flag set, and a name is asked for through the test asker or else an input box.
 */
#include "stage/commands/NamedListControls.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "stage/commands/CInputBoxDlg.h"
#include "stage/controls/StageButtons.h"

void NamedListControls::Build(QWidget* parent, QBoxLayout* layout, const QString& labelText) {
    auto* names = new QGridLayout;
    label = new QLabel(labelText, parent);
    label->setObjectName(QStringLiteral("6104"));
    list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("6103"));
    list->setMinimumContentsLength(12);
    names->addWidget(label, 0, 0);
    // The list spans the three button columns, so the buttons line up under it in row 1.
    names->addWidget(list, 0, 1, 1, 3);
    add = StageButton(parent, QStringLiteral("追加"), 6123);
    rename = StageButton(parent, QStringLiteral("変更"), 6240);
    remove = StageButton(parent, QStringLiteral("削除"), 6241);
    names->addWidget(add, 1, 1);
    names->addWidget(rename, 1, 2);
    names->addWidget(remove, 1, 3);
    layout->addLayout(names);
}

int NamedListControls::Fill(const std::vector<std::wstring>& names, int select) {
    // Set before clear, since clearing, adding and choosing can each emit the list's change
    // signal.
    filling = true;
    list->clear();
    for (const std::wstring& name : names)
        list->addItem(QString::fromStdWString(name));
    const int n = static_cast<int>(names.size());
    // With 3 names, select 5 gives 2 and select -1 gives 0. With no names, -1 leaves nothing
    // chosen.
    const int selected = n == 0 ? -1 : std::clamp(select, 0, n - 1);
    list->setCurrentIndex(selected);
    filling = false;
    return selected;
}

bool NamedListControls::Ask(QWidget* parent, const QString& caption, const QString& prompt,
                            const QString& proposal, QString* name) const {
    if (asker) return asker(caption, prompt, proposal, name);
    CInputBoxDlg box(parent);
    box.SetTexts(caption.toStdWString(), prompt.toStdWString(), proposal.toStdWString());
    // On cancel, name is left untouched.
    if (box.exec() != QDialog::Accepted) return false;
    *name = QString::fromStdWString(box.GetInputText());
    return true;
}
