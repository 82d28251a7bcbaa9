#pragma once
// A lookup table's list as its boxes offer it: one statement, read forward only in blocks to
// the end of its result, without counting the rows first.

#include "IOBulkCommon.h"
#include "core/DbmsDialect.h"

#include <QList>
#include <QStringList>
#include <sqlext.h>

namespace LookupRows {

// The rows of the reader's columns as texts (0 in `rooms`: a number column, n: a text of n - 1
// characters); false when the table gave no row or the read failed (reported), so that the
// caller's lists stay as they were: a read that broke off hands out no part of the table.
inline bool Read(CIOBulkCommon& reader, const QList<int>& rooms, QList<QStringList>* rows) {
    reader.m_nRowCount = CIOBulkCommon::kAllRows;
    const QString order =
        reader.m_strTextColumn.isEmpty()
            ? QString()
            : CDbmsDialect::GermanOrder(reader.m_pDatabase, reader.m_strTextColumn);
    if (!SQL_SUCCEEDED(reader.BulkListColumns(rooms, rows, QString(), QString(), order)))
        rows->clear();
    return !rows->isEmpty();
}

// Numbers and texts of a two-column list (number, text).
inline void ReadPairs(CIOBulkCommon& reader, QList<int32_t>* keys, QStringList* texts) {
    QList<QStringList> rows;
    if (!Read(reader, {0, 250}, &rows))
        return;
    keys->clear();
    texts->clear();
    for (const QStringList& row : rows) {
        keys->append(row.at(0).toInt());
        texts->append(row.at(1));
    }
}

} // namespace LookupRows
