#include "address/IdsInOneValue.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "Statement.h"
#include "core/StatementWords.h"

#include <algorithm>
#include <charconv>
#include <sqlext.h>

namespace {

// Whether the text is one statement that a pair of brackets can take as it stands: no ';',
// no comment and brackets that pair, each outside literals and quoted names. With `columns`,
// also the number of columns between `from` (the outer SELECT's end) and `to` (its FROM): the
// commas there outside brackets and literals, plus one; 0 where a "*" stands there.
bool StandsInBrackets(const QString& sql, bool escapeBackslash, int* columns = nullptr,
                      qsizetype from = 0, qsizetype to = 0) {
    if (columns)
        *columns = 1;
    int depth = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote stays inside; where backslashes escape, one takes the next
            // character with it.
            for (++i; i < n; ++i) {
                const QChar d = sql.at(i);
                if (escapeBackslash && c == QLatin1Char('\'') && d == QLatin1Char('\\')) {
                    ++i;
                } else if (d == c) {
                    if (i + 1 < n && sql.at(i + 1) == c)
                        ++i;
                    else
                        break;
                }
            }
            if (i >= n)
                return false; // a literal left open
            continue;
        }
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char(';') || (c == QLatin1Char('-') && next == QLatin1Char('-')) ||
            (c == QLatin1Char('/') && next == QLatin1Char('*')))
            return false;
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return false;
        else if (columns && *columns > 0 && depth == 0 && i >= from && i < to) {
            if (c == QLatin1Char(','))
                ++*columns;
            else if (c == QLatin1Char('*'))
                *columns = 0;
        }
    }
    return depth == 0;
}

} // namespace

namespace IdsInOneValue {

QString Statement(const QString& sql, bool escapeBackslash) {
    const QList<StatementWords::Word> words = StatementWords::Outer(sql, escapeBackslash);
    if (words.isEmpty() || words.first().upper != QLatin1String("SELECT") ||
        !StandsInBrackets(sql, escapeBackslash))
        return QString();
    // The aggregate takes its input in the order the sub-select delivers it; PostgreSQL may
    // split string_agg over parallel workers (from version 16), which would join their parts
    // in any order. A parallel-restricted function in the aggregate (pg_backend_pid) keeps it
    // in one process; it costs nothing noticeable per row.
    return QStringLiteral("SELECT string_agg(COALESCE(CAST(L_.N_ AS text), '0'), CASE WHEN "
                          "pg_backend_pid() <> 0 THEN ',' END) FROM (\n") +
           sql + QStringLiteral("\n) L_(N_)");
}

QString SqliteStatement(const QString& sql, bool escapeBackslash) {
    const QList<StatementWords::Word> words = StatementWords::Outer(sql, escapeBackslash);
    const qsizetype from = StatementWords::Find(words, QStringLiteral("FROM"));
    int columns = 0;
    if (words.isEmpty() || words.first().upper != QLatin1String("SELECT") || from < 0 ||
        StatementWords::Find(words, QStringLiteral("LIMIT")) >= 0 ||
        StatementWords::Find(words, QStringLiteral("OFFSET")) >= 0 ||
        !StandsInBrackets(sql, escapeBackslash, &columns, words.first().end, words[from].pos) ||
        columns < 1)
        return QString();
    QString names = QStringLiteral("N_");
    for (int c = 2; c <= columns; ++c)
        names += QStringLiteral(", C%1_").arg(c);
    return QStringLiteral("WITH L_(%1) AS (\n").arg(names) + sql +
           QStringLiteral("\nLIMIT -1 OFFSET 0) SELECT group_concat(COALESCE(N_, 0)) FROM L_");
}

bool Split(const QByteArray& text, QList<uint32_t>* ids) {
    // Written in place: a list of 100,000 numbers is split in about a millisecond.
    ids->resize(text.isEmpty() ? 0 : qsizetype(std::count(text.cbegin(), text.cend(), ',')) + 1);
    uint32_t* out = ids->data();
    qsizetype count = 0;
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (p < end) {
        int32_t value = 0;
        const auto [stop, error] = std::from_chars(p, end, value);
        if (error != std::errc() || (stop != end && *stop != ',') || (stop == end - 1)) {
            ids->clear();
            return false;
        }
        out[count++] = uint32_t(value);
        p = stop == end ? end : stop + 1;
    }
    ids->resize(count);
    return true;
}

bool Read(CExDatabase* db, const QString& sql, QList<uint32_t>* ids) {
    // Inside a transaction a failed statement may leave it aborted (by the data source's
    // setting): the rows are read there as before.
    if (!db || db->IsInTransaction())
        return false;
    QString statement;
    if (db->GetDBMSName().compare(QLatin1String("PostgreSQL")) == 0)
        statement = Statement(sql, db->EscapeBackslash());
    else if (db->GetDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
        statement = SqliteStatement(sql, db->EscapeBackslash());
    if (statement.isEmpty())
        return false;
    OdbcCursor cursor(db);
    if (!cursor.ExecuteQuiet(statement) || !SQL_SUCCEEDED(cursor.Statement().Fetch()))
        return false;
    QByteArray text;
    bool isNull = false;
    if (!SQL_SUCCEEDED(cursor.Statement().WholeBytes(1, &text, &isNull)))
        return false;
    if (isNull) { // no row at all
        ids->clear();
        return true;
    }
    return Split(text, ids);
}

} // namespace IdsInOneValue
