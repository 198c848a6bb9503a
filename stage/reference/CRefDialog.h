#pragma once
// What every reference dialog shares: a modal window that shows what a design standard or manual
// says about one input, with its source, and either "閉じる" alone or "代入" and "キャンセル" for
// the members that hand a value back. The keyboard rules differ by member; the opener reads the
// member's result fields after the dialog ended with 1 ("代入").
#include <string>
#include <vector>

#include <QDialog>
#include <QString>

#include "stage/commands/StageDialog.h"

class CRefFigure;
class CSpreadGrid;
class QBoxLayout;
class QLabel;
class QPushButton;

class CRefDialog : public QDialog, public IStageDialog {
public:
    // Esc and Enter before the dialog's own handling of the key.
    enum class Keys {
        Standard,         // Esc cancels, Enter presses the default button
        EnterNext,        // Esc ignored; Enter moves the focus, "代入" acts
        EnterNextEscOut,  // Esc cancels; Enter moves the focus, "代入" acts
        Table,            // Esc ignored; Enter moves the focus on "代入" or the table (or in cell
                          // editing), else goes to the focused control
        EscIgnored,       // Esc ignored; Enter as standard
    };

    CRefDialog(QWidget* parent, const char* templateId, const QString& caption, Keys keys);

    QWidget* GetWidget() override { return this; }
    // 1 when the dialog ended with "代入", else 0.
    int RunModal() override;

    // "代入" or null for a display-only member.
    QPushButton* AssignButton() const { return m_assign; }

    // The shared grid set-up: header and locked-cell colours, and every cell locked.
    static void SetupGrid(CSpreadGrid* grid, bool lockAll = true);
    // A text in the corner of the grid's headers.
    static QLabel* SetGridCorner(CSpreadGrid* grid, const QString& text);
    // Line breaks every `chars` characters (the grid draws each line as it stands).
    static std::wstring WrapText(const std::wstring& text, int chars);
    // Columns and rows sized to their texts and the grid to show the whole table.
    static void FitGrid(CSpreadGrid* grid);

protected:
    QBoxLayout* Body() const { return m_body; }
    // "出典" and the citation, at the end of the body.
    QLabel* AddSource(const QString& citation);
    // The drawing of our own that stands for the template's bitmap; id is the picture control's.
    CRefFigure* AddFigure(const QString& id, int bitmap, QBoxLayout* into = nullptr);
    // A read-only table: header texts (a second line after "|"), row headers, cells by row, the
    // corner text; set up, fitted and added to the body.
    CSpreadGrid* AddTable(const char* id, const std::vector<std::wstring>& headers,
                          const std::vector<std::wstring>& rowHeaders,
                          const std::vector<std::vector<std::wstring>>& cells, const QString& corner,
                          QBoxLayout* into = nullptr);
    // A plain text (wrapped) in the body.
    QLabel* AddText(const QString& text, QBoxLayout* into = nullptr);
    // The buttons: "閉じる" alone, or "代入" and "キャンセル". Call once, after the body.
    void AddButtons(bool offersValue);
    // Called by "代入" before the dialog ends with 1; a member that ends otherwise overrides it.
    virtual void OnAssign() { done(1); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // The table whose focus and edit mode the Table key rule looks at.
    CSpreadGrid* m_keyTable = nullptr;

private:
    bool HandleKey(QKeyEvent* event);

    Keys m_keys;
    QBoxLayout* m_body = nullptr;
    QPushButton* m_assign = nullptr;
    QPushButton* m_close = nullptr;
};
