#pragma once
// Dates of imported texts, read in explicit forms only: "d.M.yyyy" and "yyyy-MM-dd", each
// optionally followed by a blank and "H:mm" or "H:mm:ss". Never by the desktop's locale, so
// that one file gives every user the same dates; a two-digit year is no date.

#include <QString>

namespace ImportDate {

// "yyyyMMdd"; a time behind the date is allowed and dropped. Empty when the text is no date.
QString Date(const QString& text);
// "yyyyMMddHHmmss"; a date without a time is midnight. Empty when the text is no date.
QString Stamp(const QString& text);

} // namespace ImportDate
