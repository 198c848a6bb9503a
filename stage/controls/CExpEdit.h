#pragma once
// The single-line edit box of the stage dialogs: free text, integers or reals, with a key
// filter and a byte limit while typing, and a check of the finished entry when the focus
// leaves. A failed check shows its message, brings the previous text back and keeps the focus.
#include <string>

#include <QColor>
#include <QLineEdit>

#include "core/base/NumericValues.h"

class CExpEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CExpEdit(QWidget* parent = nullptr);

    std::wstring savedText;    // the text at the last focus gain; restored after a failed check
    int modified = 0;          // set by every change of the text, cleared when the focus leaves
    int cancelPending = 0;     // Esc or a move to the Cancel button: skip the next check
    int selectAllOnFocus = 1;  // select the whole text on every focus gain
    int mode = 0;              // 0 free text, 1 integer, 2 real, 3 real with an exponent
    int textLimit = 30000;     // bytes in CP932; 0 for no limit
    double minValue = UNDEF_VALUE;
    double maxValue = UNDEF_VALUE;
    double emptyValue = UNDEF_VALUE;  // shown as an empty box, returned for one
    int decimals = 0;
    QColor textColour;
    QColor backColour;

    void SetInt(int value);
    void SetDouble(double value);
    std::wstring GetText() const;
    double GetDouble() const;
    // The check of a changed entry, as when the focus leaves: for a dialog's OK pressed while the
    // focus is still in the box. False after its message, with the previous text back.
    bool CheckEntry();
    // Pastes the clipboard's text when it fits the byte limit, else beeps.
    void Paste();

    // The widget that stands for the dialog's Cancel button: a button with the control id 2
    // (property "controlId") or the reject button of a button box.
    static bool IsCancelControl(const QWidget* widget);

signals:
    // The focus left after a passed check (or none was due); never after a failed one.
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool FitsRoom(const std::wstring& insert) const;
    bool m_hadFocus = false;  // a focus gain was seen since the last loss
    void ApplyColours();
};
