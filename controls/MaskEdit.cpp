/*
 * Filters everything the user enters through a per-position mask while keeping m_str and the
 * visible text aligned. Key presses, pasted text and input method commits all end in OnChar, which
 * asks CheckChar, and for '0' positions DigitAllowed, before it overwrites the character at the
 * caret. Literals and backspace prompts take the same path through SendChar, whose m_bSending flag
 * skips the check. Positions must never shift, so editing commands that would delete or move text
 * are swallowed before QLineEdit sees them.
 */
#include "MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

bool IsMaskDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A limit digit of "47" or "59"; a limit too short to have it sets no bound.
QChar LimitDigit(const QString& limit, int index) {
    // '9' lets any digit pass, since the callers compare with <=.
    return index < limit.size() ? limit.at(index) : QChar(QLatin1Char('9'));
}

} // namespace

CMaskEdit::CMaskEdit(QWidget* parent) : QLineEdit(parent) {}

CMaskEdit::~CMaskEdit() = default;

// Outside the stored text this gives a null character, which equals no digit, so the units checks
// in DigitAllowed then set no bound.
QChar CMaskEdit::StoredAt(int pos) const {
    return pos >= 0 && pos < m_str.size() ? m_str.at(pos) : QChar();
}

void CMaskEdit::Store(int pos, QChar c) {
    // An owner that left m_str shorter than the mask gets it padded, not written past its end.
    if (pos >= m_str.size())
        m_str = m_str.leftJustified(pos + 1, QLatin1Char(' '));
    m_str[pos] = c;
}

void CMaskEdit::Beep() {
    QApplication::beep();
}

// Expects a digit and the layout "dd.mm" or "hh:mm", with the separator at position 2. A units
// digit is limited only when the stored tens digit is at its maximum: after '3' a day takes 0 or
// 1, after '2' any digit. Date mode wins when both flags are set.
bool CMaskEdit::DigitAllowed(int pos, QChar c) const {
    if (m_bDate) {
        switch (pos) {
        case 0:
            return c <= QLatin1Char('3');
        case 1:
            return StoredAt(0) != QLatin1Char('3') || c <= QLatin1Char('1');
        case 3:
            return c <= QLatin1Char('1');
        case 4:
            return StoredAt(3) != QLatin1Char('1') || c <= QLatin1Char('2');
        default:
            return true;
        }
    }
    // With "47" hours, '4' may be followed by 0 to 7 and '3' by any digit; '5' is refused as the
    // first digit.
    if (m_bTime) {
        switch (pos) {
        case 0:
            return c <= LimitDigit(m_strHours, 0);
        case 1:
            return StoredAt(0) != LimitDigit(m_strHours, 0) || c <= LimitDigit(m_strHours, 1);
        case 3:
            return c <= LimitDigit(m_strMinutes, 0);
        case 4:
            return StoredAt(3) != LimitDigit(m_strMinutes, 0) || c <= LimitDigit(m_strMinutes, 1);
        default:
            return true;
        }
    }
    return true;
}

bool CMaskEdit::CheckChar(QChar c) {
    // Control characters such as backspace pass here; OnChar deals with them.
    if (!m_bUseMask || !c.isPrint())
        return true;
    // Moving the caret drops the selection, so typing replaces one character at its start instead
    // of removing the whole range and shifting the rest.
    if (hasSelectedText())
        setCursorPosition(selectionStart());
    int pos = cursorPosition();
    if (pos >= m_strMask.size()) {
        Beep();
        return false;
    }
    if (!m_strLiteral.isEmpty() && pos < m_strLiteral.size() &&
        m_strLiteral.at(pos) != QLatin1Char('_')) {
        // Typing on a literal steps over it first.
        SendChar(m_strLiteral.at(pos));
        pos = cursorPosition();
        if (pos >= m_strMask.size()) {
            Beep();
            return false;
        }
    }
    // These characters are accepted ahead of the mask, and so also ahead of the date and time
    // limits.
    if (m_strValid.contains(c))
        return true;

    const bool digit = IsMaskDigit(c);
    const bool blank = c == QLatin1Char(' ');
    bool ok = false;
    // A mask character not listed here accepts nothing beyond m_strValid.
    switch (m_strMask.at(pos).unicode()) {
    case '#':
        ok = digit || blank || c == QLatin1Char('+') || c == QLatin1Char('-');
        break;
    case '&':
        ok = true;
        break;
    case '0':
        if (!digit)
            break;
        // A digit beyond the date or time limits is refused quietly.
        return DigitAllowed(pos, c);
    case '9':
        ok = digit || blank;
        break;
    case '?':
        ok = c.isLetter() || blank;
        break;
    case 'A':
        ok = c.isLetter() || digit;
        break;
    case 'L':
        ok = c.isLetter();
        break;
    case 'a':
        ok = c.isLetter() || digit || blank;
        break;
    default:
        break;
    }
    if (!ok)
        Beep();
    return ok;
}

// While the flag is set, OnChar neither checks the character nor sends a following literal, so
// this cannot recurse through literals.
void CMaskEdit::SendChar(QChar c) {
    m_bSending = true;
    OnChar(c);
    m_bSending = false;
}

void CMaskEdit::OnChar(QChar c) {
    if (!m_bSending && !CheckChar(c))
        return;
    if (m_bUseMask) {
        // Read only after CheckChar, which may have moved the caret off a selection or past a
        // literal.
        const int pos = cursorPosition();
        if (c.isPrint()) {
            // Typing overwrites the character after the caret.
            if (pos < text().size()) {
                // Deleting one character here and inserting one below keeps the text length, so
                // later positions stay where they are. At the end of the text there is nothing to
                // delete and the text grows.
                setSelection(pos, 1);
                del();
            }
            Store(pos, c);
        } else if (c == QLatin1Char('\b')) {
            // Backspace keeps every position in its place: the caret moves left and, with
            // restore characters, the position shows its prompt again.
            if (!hasSelectedText() && pos >= 1 && pos <= text().size()) {
                cursorBackward(false);
                // From caret 3 the caret goes to 2, sending the prompt moves it back to 3, and the
                // second step leaves it at 2. Without a restore character only the caret moves.
                if (pos - 1 < m_strRestore.size()) {
                    SendChar(m_strRestore.at(pos - 1));
                    cursorBackward(false);
                }
            } else {
                Beep();
            }
            return;
        }
    }
    if (c == QLatin1Char('\b'))
        backspace();
    else if (c.isPrint())
        insert(QString(c));
    // After the second digit of "__.__" the caret is at 2, so the '.' is sent at once and the next
    // digit lands at 3.
    if (!m_bSending && m_bUseMask && !m_strLiteral.isEmpty()) {
        const int next = cursorPosition();
        if (next < m_strLiteral.size() && m_strLiteral.at(next) != QLatin1Char('_'))
            SendChar(m_strLiteral.at(next));
    }
}

bool CMaskEdit::OnKeyDown(int key) {
    // Delete would pull the following characters into the wrong positions.
    return !(m_bUseMask && (key == Qt::Key_Insert || key == Qt::Key_Delete));
}

void CMaskEdit::keyPressEvent(QKeyEvent* event) {
    if (!m_bUseMask || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Tested before the shortcuts, so Shift+Insert and Shift+Delete are swallowed as well.
    if (!OnKeyDown(event->key())) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        // Pasted text is judged as if typed, character by character.
        const QString pasted = QApplication::clipboard()->text();
        // A refused character is skipped and the next one is tried at the same position; line
        // breaks and tabs are dropped.
        for (QChar c : pasted) {
            if (c.isPrint())
                OnChar(c);
        }
        event->accept();
        return;
    }
    // Cutting, undoing and deleting words would shift the positions of the mask.
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo) ||
        event->matches(QKeySequence::Redo) || event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfWord) ||
        event->matches(QKeySequence::DeleteCompleteLine)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        OnChar(QLatin1Char('\b'));
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Ctrl and Meta combinations are left to QLineEdit, as are keys without printable text such as
    // the arrows.
    if (!command && !text.isEmpty() && text.at(0).isPrint()) {
        for (QChar c : text)
            OnChar(c);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CMaskEdit::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's paste, cut and delete would bypass the mask.
    if (m_bUseMask) {
        event->ignore();
        return;
    }
    QLineEdit::contextMenuEvent(event);
}

void CMaskEdit::dropEvent(QDropEvent* event) {
    // Dropped text would be inserted by QLineEdit without reaching m_str.
    if (m_bUseMask) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void CMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!m_bUseMask) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Composed characters count as typed ones; the preedit text is not shown.
    for (QChar c : event->commitString())
        OnChar(c);
    event->accept();
}
