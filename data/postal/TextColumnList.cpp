/*
 * Reads a one-column query into a string list through CBoundStatement, whose Fetch refills the one
 * bound value that the loop appends.
 */
#include "postal/TextColumnList.h"

#include "core/BoundStatement.h"

#include <sqlext.h>

namespace TextColumnList {

int16_t Read(CExDatabase* pDB, const QString& sql, int width, const QString& context,
             QStringList* values, QStringList* copy) {
    values->clear();
    CBoundStatement statement(pDB);
    SQLRETURN rc = statement.Execute(sql, context);
    if (SQL_SUCCEEDED(rc)) {
        QString value;
        statement.BindText(&value, width);
        while ((rc = statement.Fetch()) == SQL_SUCCESS)
            values->append(value);
    }
    // The copy is also made after a failure, so it never keeps earlier entries.
    if (copy)
        *copy = *values;
    return int16_t(rc);
}

} // namespace TextColumnList
