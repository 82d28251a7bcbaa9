#pragma once
// The edit part of the date field: Up and Down step the day, month or year under the caret,
// F4 drops the calendar down or closes it, Escape and Enter go to an open calendar first, and
// leaving the edit writes the date anew in the display format (a text that shows no date is
// cleared).

#include <QLineEdit>

class CDateTimeEditCtrl;

class CDateTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CDateTimeEdit(CDateTimeEditCtrl* owner);

    // Steps the field under the caret by one, wrapping round within its bounds, and brings a
    // date outside the owner's range to the nearer limit. The field is left selected.
    void Step(bool up);
    // The text trimmed; no date becomes "", a date is written in the display format.
    void Normalize();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The field of the text at pos: its index and its start and end.
    struct Field {
        int index;
        int start;
        int end;
    };
    Field FieldAt(const QString& text, int pos) const;
    Field FieldByIndex(const QString& text, int index) const;
    QChar Separator() const;

    CDateTimeEditCtrl* m_owner;
};
