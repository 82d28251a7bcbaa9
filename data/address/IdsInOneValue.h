#pragma once
// The numbers of a list statement read from PostgreSQL or SQLite as one value: the database
// joins the statement's first column, row after row in the order the statement delivers them,
// into one comma-separated text, and the text is split here. The driver's own work for every
// row of a result (most of the time of a list of 100,000 numbers read as rows) is then done
// once.
//
// The statement stands unchanged inside the aggregate, so its rows, their order and its
// plan are its own. Anything this way cannot take is read as before by the caller.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class CExDatabase;

namespace IdsInOneValue {

// The statement that gives the first column of `sql` as one text in the rows' order, a NULL
// as 0 as a row read gives it; empty where `sql` cannot stand as a sub-select as it is: not a
// SELECT, more than one statement, a comment, brackets that do not pair. Literals are read by
// the connection's backslash rule.
QString Statement(const QString& sql, bool escapeBackslash);
// The same for SQLite. The statement is a sub-select with an OFFSET, which SQLite never merges
// into the query around it: it runs as it stands, with its own plan, and hands its rows to the
// aggregate one by one in its order (merged, a statement without an order clause could be read
// by another index, in another order). Empty as above, and where the statement has a LIMIT or
// OFFSET of its own or its columns cannot be counted (a "*" among them).
QString SqliteStatement(const QString& sql, bool escapeBackslash);
// The comma-separated numbers of the text into `ids`; false (ids emptied) for anything but
// numbers an int holds.
bool Split(const QByteArray& text, QList<uint32_t>* ids);
// The numbers of `sql` into `ids` in one value: on PostgreSQL and SQLite, outside a
// transaction, for a statement that Statement() or SqliteStatement() takes. False where this does
// not apply or the read failed, with nothing reported: the caller then reads the rows as before,
// which reports a failing statement as always.
bool Read(CExDatabase* db, const QString& sql, QList<uint32_t>* ids);

} // namespace IdsInOneValue
