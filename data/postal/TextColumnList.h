#pragma once
// The one-column text lists of the postal tables (postcodes, bank codes).

#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;

namespace TextColumnList {

// Empties `values`, runs `sql` (one text column of `width` characters) and appends each row
// while a fetch answers SQL_SUCCESS; a failed execution is reported under `context`. Answers
// the last code (100 after the last row); a second list, when given, receives a copy.
int16_t Read(CExDatabase* pDB, const QString& sql, int width, const QString& context,
             QStringList* values, QStringList* copy = nullptr);

} // namespace TextColumnList
