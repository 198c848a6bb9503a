#pragma once
// The named lines above a point grid (the stratum boundaries, the improvement regions): a label
// and the list of names with "追加", "変更" and "削除" below it, the refill of the list and the
// question for a name.
#include <functional>
#include <string>
#include <vector>

#include <QString>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// Asks for a name: caption, prompt, proposal; false when the user cancels.
using NameAsker = std::function<bool(const QString&, const QString&, const QString&, QString*)>;

struct NamedListControls {
    QLabel* label = nullptr;
    QComboBox* list = nullptr;
    QPushButton* add = nullptr;
    QPushButton* rename = nullptr;
    QPushButton* remove = nullptr;
    // Set while the list is refilled, so that its change signal is not taken for a choice.
    bool filling = false;
    // Tests answer the name questions here instead of the input box.
    NameAsker asker;

    // The controls as a grid at the end of the layout (6104, 6103, 6123, 6240, 6241).
    void Build(QWidget* parent, QBoxLayout* layout, const QString& labelText);
    // The list anew with the given entry chosen, clamped to the names; -1 without names.
    int Fill(const std::vector<std::wstring>& names, int select);
    // The asker's answer, or else the input box's.
    bool Ask(QWidget* parent, const QString& caption, const QString& prompt, const QString& proposal,
             QString* name) const;
};
