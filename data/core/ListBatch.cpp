#include "core/ListBatch.h"

#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "core/DbmsDialect.h"

#include <algorithm>
#include <sqlext.h>

namespace {

// A number as a text: sign and ten digits.
constexpr int kNumberRoom = 12;

} // namespace

int CListBatch::Add(const List& list) {
    m_lists.append(list);
    return int(m_lists.size() - 1);
}

QString CListBatch::Statement(CExDatabase* db) const {
    qsizetype width = 0;
    for (const List& list : m_lists)
        width = std::max(width, list.columns.size());
    // Every branch of the union has the same columns of one type: a list's own columns as
    // texts, NULLs where another list has more. The number in the list's order comes from the
    // database, so that each list keeps the order (and collation) it has in a statement of its
    // own.
    QString sql;
    const QString none = CDbmsDialect::AsText(db, QStringLiteral("NULL"));
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const List& list = m_lists[i];
        if (i > 0)
            sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("SELECT %1, ").arg(i);
        if (list.from.isEmpty())
            sql += QStringLiteral("1");
        else if (list.order.isEmpty())
            sql += QStringLiteral("ROW_NUMBER() OVER ()");
        else
            sql += QStringLiteral("ROW_NUMBER() OVER (ORDER BY %1)").arg(list.order);
        for (qsizetype c = 0; c < width; ++c)
            sql += QStringLiteral(", ") +
                   (c < list.columns.size() ? CDbmsDialect::AsText(db, list.columns[c]) : none);
        if (!list.from.isEmpty())
            sql += QLatin1Char(' ') + list.from;
    }
    return sql + QStringLiteral(" ORDER BY 1, 2");
}

bool CListBatch::Read(CExDatabase* db) {
    m_rows = QList<QList<QStringList>>(m_lists.size());
    if (m_lists.isEmpty())
        return true;
    QList<int> rooms{0, 0};
    for (const List& list : m_lists) {
        for (qsizetype c = 0; c < list.columns.size(); ++c) {
            const int room =
                c < list.rooms.size() && list.rooms[c] > 0 ? list.rooms[c] : kNumberRoom;
            if (c + 2 < rooms.size())
                rooms[c + 2] = std::max(rooms[c + 2], room);
            else
                rooms.append(room);
        }
    }
    CIOBulkCommon reader(db);
    reader.m_strStatement = Statement(db);
    reader.m_nRowCount = CIOBulkCommon::kAllRows;
    QList<QStringList> rows;
    const int16_t code = reader.BulkListColumns(rooms, &rows, QString(), QString(), QString());
    if (code != SQL_NO_DATA && !SQL_SUCCEEDED(code))
        return false;
    for (const QStringList& row : rows) {
        const int list = row.at(0).toInt();
        if (list < 0 || list >= m_lists.size())
            continue;
        m_rows[list].append(row.mid(2, m_lists[list].columns.size()));
    }
    return true;
}

const QList<QStringList>& CListBatch::Rows(int list) const {
    static const QList<QStringList> none;
    return list >= 0 && list < m_rows.size() ? m_rows[list] : none;
}
