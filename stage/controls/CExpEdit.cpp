/*
 * A QLineEdit that filters typed, pasted and input-method text by mode and a length limit, and
 * checks the whole entry when the focus leaves. The rules come from the ExpEditRules helpers.
 * modified is set by every text change, and cancelPending is set by Esc or by a move to a cancel
 * control, which skips the check. A failed check shows a message, restores the text saved at the
 * focus gain and takes the focus back. Each paint also sets the cursor and the colours for the
 * read-only and disabled states.
 */
#include "stage/controls/CExpEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QTimer>

#include "stage/controls/ExpEditRules.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/UiService.h"

CExpEdit::CExpEdit(QWidget* parent) : QLineEdit(parent) {
    textColour = palette().color(QPalette::Active, QPalette::Text);
    backColour = palette().color(QPalette::Active, QPalette::Base);
    setAcceptDrops(false);  // a drop would bypass the filter and the limit
    // textChanged also fires for setText, so text set by the program counts as modified too.
    connect(this, &QLineEdit::textChanged, this, [this] { modified = 1; });
    // A read-only box hands the focus straight back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // When a read-only box gets the focus from another widget, the focus goes back to that
        // widget.
        if (now == this && isReadOnly() && old != nullptr && old != this) old->setFocus(Qt::OtherFocusReason);
    });
}

void CExpEdit::SetInt(int value) {
    // The value equal to emptyValue is shown as an empty box, the reverse of GetDouble, which
    // returns emptyValue for empty text.
    if (static_cast<double>(value) == emptyValue)
        setText(QString());
    else
        setText(QString::number(value));
}

void CExpEdit::SetDouble(double value) {
    if (value == emptyValue)
        setText(QString());
    else
        setText(QString::fromStdWString(FormatFixed(value, decimals)));
}

std::wstring CExpEdit::GetText() const {
    return text().toStdWString();
}

double CExpEdit::GetDouble() const {
    const std::wstring t = GetText();
    if (t.empty()) return emptyValue;
    return LeadingDouble(t);
}

// A widget counts as a cancel control if its controlId property is 2, or if it is a button whose
// nearest QDialogButtonBox ancestor gives it the reject role.
bool CExpEdit::IsCancelControl(const QWidget* widget) {
    if (widget == nullptr) return false;
    if (widget->property("controlId").toInt() == 2) return true;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (button == nullptr) return false;
    for (QObject* p = widget->parent(); p != nullptr; p = p->parent()) {
        if (auto* box = qobject_cast<QDialogButtonBox*>(p))
            return box->buttonRole(const_cast<QAbstractButton*>(button)) == QDialogButtonBox::RejectRole;
    }
    return false;
}

bool CExpEdit::FitsRoom(const std::wstring& insert) const {
    // A limit of 0 means no limit; otherwise the insert must fit in the room that ExpEditRoom
    // finds for the current text once the selection is replaced.
    if (textLimit == 0) return true;
    const int room = ExpEditRoom(textLimit, GetText(), selectedText().toStdWString());
    return GetMbcsLength(insert) <= room;
}

void CExpEdit::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // A paste is refused whole, with a beep, when there is no text, the box is read-only or the
    // text does not fit; it is never cut short.
    if (data == nullptr || !data->hasText() || isReadOnly()) {
        QApplication::beep();
        return;
    }
    const QString pasted = data->text();
    if (!FitsRoom(pasted.toStdWString())) {
        QApplication::beep();
        return;
    }
    insert(pasted);
}

void CExpEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc sets cancelPending so a focus loss from the closing dialog skips the check; the
        // zero-delay timer clears the flag if the window is still shown and this box still has the
        // focus.
        cancelPending = 1;
        // A dialog that ignores Esc stays open: the entry must still be checked.
        QTimer::singleShot(0, this, [this] {
            if (window()->isVisible() && hasFocus()) cancelPending = 0;
        });
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    const QString typed = event->text();
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    // Only printable text typed without Ctrl is filtered; other keys and shortcuts go straight to
    // the base handler.
    if (!ctrl && typed.size() >= 1 && typed.at(0).isPrint()) {
        const std::wstring chars = typed.toStdWString();
        if (textLimit != 0) {
            const int room = ExpEditRoom(textLimit, GetText(), selectedText().toStdWString());
            if (room <= 0 || GetMbcsLength(chars) > room) return;  // dropped without a sound
        }
        const std::wstring current = GetText();
        const std::wstring selection = selectedText().toStdWString();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        // Each character is checked against the text and the cursor or selection start from before
        // the key, and one rejected character drops the whole key.
        for (wchar_t c : chars) {
            if (!ExpEditAcceptsChar(mode, c, current, start, selection)) {
                QApplication::beep();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CExpEdit::inputMethodEvent(QInputMethodEvent* event) {
    const std::wstring commit = event->commitString().toStdWString();
    if (!commit.empty()) {
        bool ok = FitsRoom(commit);
        const std::wstring current = GetText();
        const std::wstring selection = selectedText().toStdWString();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        for (wchar_t c : commit)
            ok = ok && ExpEditAcceptsChar(mode, c, current, start, selection);
        if (!ok) {
            QApplication::beep();
            // A rejected commit is replaced by an event with the same preedit and attributes but
            // no commit string, so the composition display still updates.
            QInputMethodEvent dropped(event->preeditString(), event->attributes());
            QLineEdit::inputMethodEvent(&dropped);
            return;
        }
    }
    QLineEdit::inputMethodEvent(event);
}

void CExpEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (isReadOnly()) return;
    // Back from another window or a menu: the entry is still the one begun before.
    const bool resumed = m_hadFocus && (event->reason() == Qt::ActiveWindowFocusReason ||
                                        event->reason() == Qt::PopupFocusReason);
    m_hadFocus = true;
    if (!resumed) savedText = GetText();
    if (selectAllOnFocus)
        QTimer::singleShot(0, this, [this] {
            if (hasFocus()) selectAll();
        });
}

void CExpEdit::focusOutEvent(QFocusEvent* event) {
    // Switching windows or opening a menu moves the focus only for a while: check later.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // A focus taken back before this box saw it arrive: nothing of the user's to check yet.
    if (!m_hadFocus) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    m_hadFocus = false;
    // A move to a cancel control skips the check, so the dialog can be cancelled while the entry
    // is bad.
    if (IsCancelControl(QApplication::focusWidget())) cancelPending = 1;
    // On a failed check the base handler is not called and focusLeft is not sent; CheckEntry has
    // already taken the focus back.
    if (!CheckEntry()) return;
    // Mode 2 text is rewritten with the set decimals; that setText marks modified, which the next
    // line clears.
    if (mode == 2) SetDouble(GetDouble());
    modified = 0;
    cancelPending = 0;
    QLineEdit::focusOutEvent(event);
    emit focusLeft();
}

bool CExpEdit::CheckEntry() {
    if (!modified || cancelPending) return true;
    // modified is cleared before the check, so the same text is not checked a second time.
    modified = 0;
    const ExpEditCheck result = ExpEditValidate(mode, GetText(), minValue, maxValue, decimals);
    if (result == ExpEditCheck::Ok) return true;
    GetUiService().MessageBox(this,
                              QString::fromStdWString(ExpEditMessage(result, minValue, maxValue, decimals)),
                              QStringLiteral("入力確認"), IUiService::Icon::Warning);
    setText(QString::fromStdWString(savedText));
    // The text it held at the focus gain needs no second check; checking it again would let two
    // boxes with bad program values hand the focus and their messages back and forth for ever.
    modified = 0;
    setFocus(Qt::OtherFocusReason);
    return false;
}

void CExpEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's paste obeys the same byte limit as Ctrl+V.
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Every connection on the menu's paste action is removed and Paste is connected instead,
        // so a menu paste is checked against the limit like Ctrl+V.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &CExpEdit::Paste);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CExpEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle-button paste of X11 would bypass the limit.
    if (event->button() == Qt::MiddleButton) return;
    QLineEdit::mouseReleaseEvent(event);
}

void CExpEdit::ApplyColours() {
    // No text cursor over a read-only box.
    if (isReadOnly() && cursor().shape() != Qt::ArrowCursor)
        setCursor(Qt::ArrowCursor);
    else if (!isReadOnly() && cursor().shape() != Qt::IBeamCursor)
        setCursor(Qt::IBeamCursor);
    const bool editable = isEnabled() && !isReadOnly();
    // A read-only or disabled box takes the application's button colour as its background.
    const QColor back = editable ? backColour : QApplication::palette().color(QPalette::Button);
    QPalette pal = palette();
    // The palette is set only when it differs, because this runs on every paint.
    if (pal.color(QPalette::Base) == back && pal.color(QPalette::Text) == textColour) return;
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Text, textColour);
    // The disabled group gets the same colours, so a disabled box keeps the normal text colour
    // instead of the greyed one.
    pal.setColor(QPalette::Disabled, QPalette::Base, back);
    pal.setColor(QPalette::Disabled, QPalette::Text, textColour);
    setPalette(pal);
}

void CExpEdit::paintEvent(QPaintEvent* event) {
    ApplyColours();
    QLineEdit::paintEvent(event);
}
