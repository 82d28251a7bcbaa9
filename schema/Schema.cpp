/*
 * Reads the line-based descriptions of tables and rows into memory and checks them, so that errors
 * surface with a line number before any SQL is made. Parse runs ParseTables and then ParseRows,
 * which looks up its tables and columns in the result of the first. Both use TakeValue to read
 * values and ValueFits to check them against the column. Builtin does this once for the embedded
 * descriptions, keeps the result for the life of the program and derives the previous generation
 * from a copy through MakePrevious.
 */
#include "Schema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

QString LineError(int line, const QString& message) {
    return QStringLiteral("line %1: %2").arg(QString::number(line), message);
}

// Checks table names only; the column pattern in ParseTables holds column names to the same
// characters. Names reach the SQL without quotes, so a space or a hyphen would break the
// statement.
bool IsIdentifier(const QString& name) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Reads a quoted text ('...' with '' for an apostrophe) or a whole number from the start of
// *rest and removes it; false when neither stands there.
bool TakeValue(QString* rest, SchemaValue* out) {
    // A reference to the caller's text, so that the next call goes on where this one stopped. It
    // and *out change only on success: a text without its closing apostrophe returns false and
    // leaves both as they were.
    QString& s = *rest;
    if (s.startsWith(QLatin1Char('\''))) {
        QString text;
        int i = 1;
        for (;;) {
            if (i >= s.size())
                return false;
            if (s[i] == QLatin1Char('\'')) {
                // Two apostrophes in a row are one character of the text, a single one ends it.
                // 'O''Neil', 5 gives O'Neil and leaves ", 5" for the caller.
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                break;
            }
            text += s[i++];
        }
        *out = {text, true};
        s = s.mid(i + 1).trimmed();
        return true;
    }
    // Takes whole digits only: 12.5 gives 12 and leaves ".5", which both callers then refuse, one
    // because something is left over and the other because no comma follows.
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+"));
    QRegularExpressionMatch m = number.match(s);
    if (!m.hasMatch())
        return false;
    *out = {m.captured(0), false};
    s = s.mid(m.capturedLength()).trimmed();
    return true;
}

// An empty list gives one empty name, not an empty result, because split keeps empty parts. The
// same holds for a comma at the end.
QStringList SplitNames(const QString& list) {
    QStringList names;
    for (const QString& part : list.split(QLatin1Char(',')))
        names << part.trimmed();
    return names;
}

// Text columns take quoted values only, up to and including the width: for width 3, 'abc' fits and
// 'abcd' does not. Memo and DateTime take either kind, the remaining types only numbers. The
// length is counted in UTF-16 units. *why is written only when the result is false.
bool ValueFits(const SchemaColumn& column, const SchemaValue& value, QString* why) {
    if (column.type == ColumnType::Text) {
        if (!value.isText) {
            *why = QStringLiteral("column %1 takes a text").arg(column.name);
            return false;
        }
        if (value.value.size() > column.width) {
            *why = QStringLiteral("text longer than the %1 characters of %2")
                       .arg(QString::number(column.width), column.name);
            return false;
        }
        return true;
    }
    if (value.isText && column.type != ColumnType::Memo && column.type != ColumnType::DateTime) {
        *why = QStringLiteral("column %1 takes a number").arg(column.name);
        return false;
    }
    return true;
}

} // namespace

// The order matters: rows are checked against the tables just read, and the && skips them when the
// tables fail. After a failure the lists keep what was read before the error, so the object should
// be used only when this returns true.
bool Schema::Parse(const QString& tablesText, const QString& rowsText, QString* error) {
    m_tables.clear();
    m_rows.clear();
    QString ignored;
    QString* err = error ? error : &ignored;
    return ParseTables(tablesText, err) && ParseRows(rowsText, err);
}

const Schema& Schema::Builtin(SchemaGeneration generation) {
    // Built on the first call, whichever generation is asked for, and never changed afterwards, so
    // the returned reference stays valid. A missing or faulty description ends the program through
    // qFatal, so no caller sees a half-read schema.
    static const Schema current = [] {
        auto read = [](const QString& path) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                qFatal("schema description %s missing", qPrintable(path));
            return QString::fromUtf8(file.readAll());
        };
        Schema s;
        QString error;
        if (!s.Parse(read(QStringLiteral(":/schema/tables.txt")),
                     read(QStringLiteral(":/schema/rows.txt")), &error))
            qFatal("schema description: %s", qPrintable(error));
        return s;
    }();
    // Must stand after the current schema, which it copies; the changes touch the copy alone.
    static const Schema previous = [] {
        Schema s = current;
        s.MakePrevious();
        return s;
    }();
    return generation == SchemaGeneration::Previous ? previous : current;
}

// Lists only what differs from the current generation: the width of the KOMM columns in TESKOMM
// and the version number in the ADMININFO rows. Names are compared exactly, in upper case, so the
// descriptions have to spell them that way.
void Schema::MakePrevious() {
    for (SchemaTable& table : m_tables) {
        if (table.name != QLatin1String("TESKOMM"))
            continue;
        for (SchemaColumn& column : table.columns) {
            if (column.name.startsWith(QLatin1String("KOMM")))
                column.width = kPreviousKommWidth;
        }
    }
    for (SchemaRows& rows : m_rows) {
        // The position of VERSION among the columns is also its position in each row, because
        // ParseRows accepts only rows with one value per column. It is -1 where the column is not
        // listed, and the check below must catch that before it serves as an index.
        const qsizetype version = rows.columns.indexOf(QStringLiteral("VERSION"));
        if (rows.table != QLatin1String("ADMININFO") || version < 0)
            continue;
        for (QList<SchemaValue>& row : rows.rows)
            row[version] = {QString::number(kPreviousSchemaVersion), false};
    }
}

// Ignores case, as the database systems do with unquoted names. The pointer leads into m_tables
// and is good only until that list changes.
const SchemaTable* Schema::Table(const QString& name) const {
    for (const SchemaTable& table : m_tables) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

bool Schema::ParseTables(const QString& text, QString* error) {
    // The name is matched lazily so that the range keeps all its digits: TEL12..15 splits into
    // TEL, 12 and 15, where a greedy name would take TEL1 and leave 2..15. Without the two dots
    // the digits stay in the name, as in PLZ2 int. Groups: 1 name, 2 and 3 range, 4 type, 5 text
    // width, 6 notnull, 7 default. notnull has to come before default, which takes the rest of the
    // line.
    static const QRegularExpression columnLine(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*?)(?:([0-9]+)\\.\\.([0-9]+))?\\s+"
                       "(int|long|float|datetime|memo|text\\(([0-9]+)\\))"
                       "(\\s+notnull)?(?:\\s+default\\s+(.+))?$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    SchemaTable* table = nullptr;
    // Both sets hold upper-case names, so Name and NAME count as the same and are refused as
    // duplicates.
    QSet<QString> tableNames;
    QSet<QString> columnNames;
    // Called when the next table begins and once at the end, as only then is it known that no more
    // columns follow. The line in the message is therefore where the table ended, not where it
    // began.
    auto finishTable = [&](int line) {
        if (table && table->columns.isEmpty()) {
            *error = LineError(line, QStringLiteral("table %1 has no columns").arg(table->name));
            return false;
        }
        return true;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first word decides the kind of line before the column pattern is tried, so a line
        // starting with "key " or "index " is never read as a column.
        const QString word = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1).trimmed();
        if (word == QLatin1String("table")) {
            if (!finishTable(lineNo))
                return false;
            if (!IsIdentifier(rest)) {
                *error = LineError(lineNo, QStringLiteral("bad table name '%1'").arg(rest));
                return false;
            }
            if (tableNames.contains(rest.toUpper())) {
                *error = LineError(lineNo, QStringLiteral("table %1 twice").arg(rest));
                return false;
            }
            tableNames.insert(rest.toUpper());
            // Column names need to be unique within their table only.
            columnNames.clear();
            m_tables.append(SchemaTable{rest, {}, {}, {}});
            // Taken anew after each append, because growing the list may move its elements and
            // leave an older pointer dangling.
            table = &m_tables.last();
            continue;
        }
        if (!table) {
            *error = LineError(lineNo, QStringLiteral("column outside a table"));
            return false;
        }
        if (word == QLatin1String("key") || word == QLatin1String("unique") ||
            word == QLatin1String("index")) {
            const QStringList names = SplitNames(rest);
            // Looks only at the columns read so far, so key and index lines must stand below the
            // columns they name.
            for (const QString& name : names) {
                if (!table->Column(name)) {
                    *error = LineError(
                        lineNo, QStringLiteral("%1 is no column of %2").arg(name, table->name));
                    return false;
                }
            }
            if (word == QLatin1String("key")) {
                if (!table->primaryKey.isEmpty()) {
                    *error = LineError(lineNo, QStringLiteral("second key of %1").arg(table->name));
                    return false;
                }
                table->primaryKey = names;
                // Key columns become NOT NULL even where the description does not say so; SQLite
                // can otherwise accept NULL in a primary key.
                for (SchemaColumn& column : table->columns) {
                    if (names.contains(column.name, Qt::CaseInsensitive))
                        column.notNull = true;
                }
            } else {
                table->indexes.append(SchemaIndex{names, word == QLatin1String("unique")});
            }
            continue;
        }
        QRegularExpressionMatch m = columnLine.match(line);
        if (!m.hasMatch()) {
            *error = LineError(lineNo, QStringLiteral("cannot read '%1'").arg(line));
            return false;
        }
        SchemaColumn column;
        const QString type = m.captured(4);
        if (type == QLatin1String("int"))
            column.type = ColumnType::Integer;
        else if (type == QLatin1String("long"))
            column.type = ColumnType::LongInteger;
        else if (type == QLatin1String("float"))
            column.type = ColumnType::Float;
        else if (type == QLatin1String("datetime"))
            column.type = ColumnType::DateTime;
        else if (type == QLatin1String("memo"))
            column.type = ColumnType::Memo;
        else {
            column.type = ColumnType::Text;
            // toInt gives 0 for a number too large for an int, so such a width is refused here
            // together with text(0).
            column.width = m.captured(5).toInt();
            if (column.width <= 0) {
                *error = LineError(lineNo, QStringLiteral("text width must be positive"));
                return false;
            }
        }
        column.notNull = !m.captured(6).isEmpty();
        if (m.hasCaptured(7)) {
            QString value = m.captured(7);
            SchemaValue def;
            QString why;
            // The value must use up the rest of the line: "default 5 x" reads 5, leaves "x" and is
            // an error.
            if (!TakeValue(&value, &def) || !value.isEmpty()) {
                *error = LineError(lineNo, QStringLiteral("bad default '%1'").arg(m.captured(7)));
                return false;
            }
            column.hasDefault = true;
            column.defaultValue = def.value;
            // Set early for the messages of ValueFits. For a range this is the name without its
            // number; the loop over the names replaces it before the column is stored.
            column.name = m.captured(1);
            if (!ValueFits(column, def, &why)) {
                *error = LineError(lineNo, why);
                return false;
            }
        }
        // NAME1..N stands for NAME1, NAME2, ... NAMEN.
        QStringList names;
        if (m.hasCaptured(2)) {
            const int from = m.captured(2).toInt();
            const int to = m.captured(3).toInt();
            if (to < from) {
                *error = LineError(lineNo, QStringLiteral("empty column range"));
                return false;
            }
            // Both ends are included: KOMM1..3 gives KOMM1, KOMM2 and KOMM3. The numbers are
            // written anew, so 01..03 also gives 1, 2, 3 without the zeros.
            for (int n = from; n <= to; ++n)
                names << m.captured(1) + QString::number(n);
        } else {
            names << m.captured(1);
        }
        // Each name gets its own copy of the column with the same type, width, default and NOT
        // NULL. A range that overlaps an earlier column is refused at the first name already
        // taken.
        for (const QString& name : names) {
            if (columnNames.contains(name.toUpper())) {
                *error = LineError(lineNo,
                                   QStringLiteral("column %1 twice in %2").arg(name, table->name));
                return false;
            }
            columnNames.insert(name.toUpper());
            column.name = name;
            table->columns.append(column);
        }
    }
    // The last table has no table line after it, so its check is made here. A text without any
    // table passes.
    return finishTable(lines.size());
}

// A line such as "rows T A, B" names the table and its columns, and each line below it is one row,
// for example 1, 'x', until the next rows line. A value line starts with an apostrophe, a digit or
// a minus, so it cannot be mistaken for a rows line or a comment.
bool Schema::ParseRows(const QString& text, QString* error) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    SchemaRows* rows = nullptr;
    const SchemaTable* table = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("rows "))) {
            const QString rest = line.mid(5).trimmed();
            const QString tableName = rest.section(QLatin1Char(' '), 0, 0);
            // The pointer stays valid for the whole run, since nothing here changes m_tables.
            table = Table(tableName);
            if (!table) {
                *error = LineError(lineNo, QStringLiteral("no table %1").arg(tableName));
                return false;
            }
            const QStringList columns = SplitNames(rest.section(QLatin1Char(' '), 1));
            for (const QString& name : columns) {
                if (!table->Column(name)) {
                    *error = LineError(
                        lineNo, QStringLiteral("%1 is no column of %2").arg(name, table->name));
                    return false;
                }
            }
            // Stores the table's own spelling rather than the one on this line, which the exact
            // comparison in MakePrevious relies on; the column names keep the spelling written
            // here.
            m_rows.append(SchemaRows{table->name, columns, {}});
            rows = &m_rows.last();
            continue;
        }
        if (!rows) {
            *error = LineError(lineNo, QStringLiteral("values before a rows line"));
            return false;
        }
        QList<SchemaValue> values;
        QString rest = line;
        // For 1, 'x' the first round takes 1 and leaves ", 'x'"; the comma is removed, the second
        // round takes x and nothing is left, which ends the loop. A comma at the end or two in a
        // row make TakeValue fail, so a value cannot be left out.
        for (;;) {
            SchemaValue value;
            if (!TakeValue(&rest, &value)) {
                *error = LineError(lineNo, QStringLiteral("cannot read the values '%1'").arg(line));
                return false;
            }
            values.append(value);
            if (rest.isEmpty())
                break;
            if (!rest.startsWith(QLatin1Char(','))) {
                *error = LineError(lineNo, QStringLiteral("values must be separated by commas"));
                return false;
            }
            rest = rest.mid(1).trimmed();
        }
        // Equal counts are what allow the loop below, and later MakePrevious, to pair values and
        // columns by position.
        if (values.size() != rows->columns.size()) {
            *error = LineError(lineNo, QStringLiteral("%1 values for %2 columns")
                                           .arg(QString::number(values.size()),
                                                QString::number(rows->columns.size())));
            return false;
        }
        for (int c = 0; c < values.size(); ++c) {
            QString why;
            // Column cannot be null here: each name was looked up when the rows line was read.
            if (!ValueFits(*table->Column(rows->columns[c]), values[c], &why)) {
                *error = LineError(lineNo, why);
                return false;
            }
        }
        // Reached only when the whole line has passed, so a row is stored complete or not at all.
        rows->rows.append(values);
    }
    return true;
}
