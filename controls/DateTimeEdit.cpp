/*
 * The text field of the date control, where the arrow keys count the part at the cursor up or down
 * and leaving the field rewrites the text in the display format. The text is cut at the date
 * separator; a part's position selects the token of the date picture, which gives its range and
 * width. The owner supplies the allowed range, handles the calendar and is told of changes.
 */
#include "DateTimeEdit.h"

#include "DateTimeEditCtrl.h"
#include "DateTimeFormat.h"

#include "Locale.h"
#include "Services.h"

#include <QKeyEvent>

CDateTimeEdit::CDateTimeEdit(CDateTimeEditCtrl* owner) : QLineEdit(owner), m_owner(owner) {
    setObjectName(QStringLiteral("DateTimeEdit"));
    CDateTimeEditCtrl::ReadLocale();
    // textEdited is sent for the user's typing but not for setText, which is why Step calls
    // NotifyChange itself.
    connect(this, &QLineEdit::textEdited, owner, &CDateTimeEditCtrl::NotifyChange);
}

QChar CDateTimeEdit::Separator() const {
    const QString separator = CDateTimeEditCtrl::DateSeparator();
    return separator.isEmpty() ? QLatin1Char('/') : separator[0];
}

// With "12.05.2024" and position 4 the result is index 1, start 3, end 5. A cursor right before a
// separator belongs to the part on its left. Position 0 is handled apart because a start of -1
// would make lastIndexOf search from the end of the text.
CDateTimeEdit::Field CDateTimeEdit::FieldAt(const QString& text, int pos) const {
    const QChar sep = Separator();
    const int start = pos > 0 ? static_cast<int>(text.lastIndexOf(sep, pos - 1)) + 1 : 0;
    int end = static_cast<int>(text.indexOf(sep, pos));
    if (end < 0)
        end = static_cast<int>(text.size());
    return {static_cast<int>(text.left(start).count(sep)), start, end};
}

// With fewer parts than asked for, the last one is taken.
CDateTimeEdit::Field CDateTimeEdit::FieldByIndex(const QString& text, int index) const {
    const QChar sep = Separator();
    int start = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype next = text.indexOf(sep, start);
        if (next < 0)
            break;
        start = static_cast<int>(next) + 1;
    }
    return FieldAt(text, start);
}

void CDateTimeEdit::Step(bool up) {
    const QChar sep = Separator();
    QString current = text();
    const Field field = FieldAt(current, cursorPosition());
    const int fields = static_cast<int>(current.count(sep)) + 1;

    // The picture's token at the same place: the first, the last, or the one in between.
    const QStringList tokens = CDateTimeEditCtrl::DateFormat().split(sep);
    QString token;
    if (field.index == 0)
        token = tokens.first();
    else if (field.index == fields - 1)
        token = tokens.last();
    else
        token = tokens.value(qMin<qsizetype>(field.index, tokens.size() - 1));
    token = token.trimmed();

    // The defaults are those of a month; day and year change them below. A day goes up to 31
    // whatever the month is.
    int low = 1, high = 12, width = 0;
    const QChar letter = token.isEmpty() ? QChar() : token[0].toLower();
    if (letter == QLatin1Char('d')) {
        high = 31;
    } else if (letter == QLatin1Char('y')) {
        low = 0;
        high = token.size() == 1 ? 9 : token.size() == 2 ? 99 : 9999;
        if (token.size() == 3 || token.size() == 4)
            width = 4;
    }
    // "dd" writes 9 as "09", while a single "d" keeps width 0 and is not padded.
    if (token.size() == 2)
        width = 2;

    const QString part = current.mid(field.start, field.end - field.start).trimmed();
    int value = 0;
    // Reads the leading digits and stops once the value passes 99999, so it stays below a million
    // and cannot overflow. An empty part counts as 0, so stepping up gives 1.
    for (const QChar c : part) {
        if (!c.isDigit() || value > 99999)
            break;
        value = value * 10 + c.digitValue();
    }
    // Past either end the value wraps round: day 31 goes up to 1, and day 1 goes down to 31.
    value += up ? 1 : -1;
    if (value > high)
        value = low;
    else if (value < low)
        value = high;
    const QString replacement = QString::number(value).rightJustified(width, QLatin1Char('0'));
    current.replace(field.start, field.end - field.start, replacement);

    // Outside the range the nearest limit is written instead, in the locale's own picture.
    const QDate date = CDateTimeFormat::Parse(current, CDateTimeEditCtrl::DisplayFormat());
    // If the stepped text is no valid date, neither limit applies and the text is written as it
    // stands.
    QDate min, max;
    const int limits = m_owner->GetRange(&min, &max);
    QDate limit;
    if (date.isValid() && (limits & CDateTimeEditCtrl::GDTR_MIN) && date < min)
        limit = min;
    else if (date.isValid() && (limits & CDateTimeEditCtrl::GDTR_MAX) && date > max)
        limit = max;
    if (limit.isValid()) {
        current = CDateTimeFormat::Format(
            limit, CDateTimeFormat::ConvertPicture(CServices::Locale().DateFormat()));
        setText(current);
        // The limit is written in another picture, so the old positions may no longer fit; the
        // part is looked up again by its index.
        const Field again = FieldByIndex(current, field.index);
        setSelection(again.start, again.end - again.start);
    } else {
        setText(current);
        // Only this part was replaced, so its start still holds, but its length may have changed,
        // as from "9" to "10".
        setSelection(field.start, static_cast<int>(replacement.size()));
    }
    m_owner->NotifyChange();
}

// A field of blanks becomes empty. The text is set only when it differs, since setText moves the
// cursor and clears the undo history.
void CDateTimeEdit::Normalize() {
    const QString trimmed = text().trimmed();
    QString normal;
    if (!trimmed.isEmpty())
        normal = CDateTimeFormat::Format(
            CDateTimeFormat::Parse(trimmed, CDateTimeEditCtrl::DisplayFormat()),
            CDateTimeEditCtrl::DisplayFormat());
    if (normal != text())
        setText(normal);
}

void CDateTimeEdit::keyPressEvent(QKeyEvent* event) {
    // Shift still counts as plain; with Alt or Ctrl the arrow keys go to the line edit.
    const bool plain = !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    switch (event->key()) {
    case Qt::Key_F4:
        if (!isReadOnly())
            m_owner->TogglePopup();
        event->accept();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plain)
            break;
        if (!isReadOnly())
            Step(event->key() == Qt::Key_Up);
        event->accept();
        return;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is used up only if ClosePopup answers true; otherwise the line edit handles it
        // as usual.
        if (m_owner->ClosePopup(event->key() == Qt::Key_Escape)) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CDateTimeEdit::focusOutEvent(QFocusEvent* event) {
    // The calendar taking the keyboard is no leaving of the field.
    if (event->reason() != Qt::PopupFocusReason)
        Normalize();
    QLineEdit::focusOutEvent(event);
}

void CDateTimeEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        CDateTimeEditCtrl::ReadLocaleSeparator();
    QLineEdit::changeEvent(event);
}
