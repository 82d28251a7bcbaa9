#pragma once
// The date texts of the date edit control. A date picture of the desktop's kind ("dd.MM.yyyy",
// "H:mm", quoted literals) is converted into a %-format ("%d.%m.%Y", "%#H:%M"), and dates are
// written and read through that %-format here, so that what the control shows and what it
// accepts follow one and the same format.

#include <QDate>
#include <QString>

class CDateTimeFormat {
public:
    // Text between single quotes is copied as it stands (two quotes inside give one); runs of
    // d, M, y, h, H, m and t become placeholders, runs they have none for (a single "y",
    // "ddddd") give nothing, and every other character is copied. A "%" is written as "%%".
    static QString ConvertPicture(const QString& picture);

    // The date in a %-format; the time placeholders show midnight. Empty for an invalid date.
    static QString Format(const QDate& date, const QString& format);

    // The date that the text shows in a %-format; an invalid date when it shows none. Any
    // single punctuation character stands for a literal one, blanks around fields are allowed,
    // a year of one or two digits lies in 1930..2029, and a text that ends after the month
    // (or a format without a year) means the current year.
    static QDate Parse(const QString& text, const QString& format);
};
