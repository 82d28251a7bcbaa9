/*
 * Writes a schema description out as SQL text for the dialect given at construction, which is the
 * only state. CreateAll drives the rest: CreateTable builds its columns through ColumnDefinition,
 * which takes the type from ColumnTypeSql and the default from Literal, and InsertRows sends its
 * values through the same Literal. The results are plain strings in running order; nothing is
 * executed here.
 */
#include "DdlGenerator.h"

// In MariaDB a TEXT column ends at 65,535 bytes and a TIMESTAMP cannot lie before 1970, limits
// that LONGTEXT and DATETIME do not have. The width counts for Text columns only.
QString DdlGenerator::ColumnTypeSql(const SchemaColumn& column) const {
    switch (column.type) {
    case ColumnType::Integer:
        return m_dialect == SqlDialect::MariaDB ? QStringLiteral("INT") : QStringLiteral("INTEGER");
    case ColumnType::LongInteger:
        return QStringLiteral("BIGINT");
    case ColumnType::Float:
        return m_dialect == SqlDialect::SQLite    ? QStringLiteral("REAL")
               : m_dialect == SqlDialect::MariaDB ? QStringLiteral("DOUBLE")
                                                  : QStringLiteral("DOUBLE PRECISION");
    case ColumnType::DateTime:
        return m_dialect == SqlDialect::MariaDB ? QStringLiteral("DATETIME")
                                                : QStringLiteral("TIMESTAMP");
    case ColumnType::Memo:
        return m_dialect == SqlDialect::MariaDB ? QStringLiteral("LONGTEXT")
                                                : QStringLiteral("TEXT");
    case ColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(column.width);
    }
    return QString();
}

// Numbers pass through exactly as they were read. A text O'Neil becomes 'O''Neil', and for MariaDB
// a\b becomes 'a\\b'; the other systems get the single backslash, which they would otherwise store
// twice.
QString DdlGenerator::Literal(const SchemaValue& value) const {
    if (!value.isText)
        return value.value;
    QString text = value.value;
    // MariaDB reads a backslash in a literal as an escape unless told otherwise.
    if (m_dialect == SqlDialect::MariaDB)
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString DdlGenerator::ColumnDefinition(const SchemaColumn& column) const {
    QString part = column.name + QLatin1Char(' ') + ColumnTypeSql(column);
    if (column.hasDefault)
        part += QStringLiteral(" DEFAULT ") +
                Literal({column.defaultValue, column.type == ColumnType::Text});
    if (column.notNull)
        part += QStringLiteral(" NOT NULL");
    return part;
}

QStringList DdlGenerator::CreateTable(const SchemaTable& table) const {
    QStringList parts;
    for (const SchemaColumn& column : table.columns)
        parts << ColumnDefinition(column);
    // The key is a clause of its own because it may span several columns. A table without a key
    // gets no clause, as empty parentheses would be a syntax error.
    if (!table.primaryKey.isEmpty())
        parts
            << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    // Both texts go into one arg call, which fills the places in a single pass. With two chained
    // calls a "%2" inside a table name or "%1" inside a default could be taken for a place to
    // fill.
    QString create =
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(QStringLiteral(", ")));
    if (m_dialect == SqlDialect::MariaDB)
        create +=
            QStringLiteral(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");

    QStringList statements{create};
    // Plain and unique indexes are counted apart, in the order of the description: index, unique,
    // index on table T gives T_I1, T_U1, T_I2. Putting a new index before others therefore renames
    // those of its kind that follow.
    int plain = 0;
    int unique = 0;
    for (const SchemaIndex& index : table.indexes) {
        // PostgreSQL wants index names unique in the whole schema: the table name leads.
        const QString name =
            index.unique ? QStringLiteral("%1_U%2").arg(table.name, QString::number(++unique))
                         : QStringLiteral("%1_I%2").arg(table.name, QString::number(++plain));
        statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), name,
                               table.name, index.columns.join(QStringLiteral(", ")));
    }
    return statements;
}

QStringList DdlGenerator::InsertRows(const SchemaRows& rows) const {
    QStringList statements;
    // The head ends with an open parenthesis and is shared by the rows. Values are appended by
    // concatenation, so a percent sign in a text is never read as a place for arg.
    const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES (")
                             .arg(rows.table, rows.columns.join(QStringLiteral(", ")));
    for (const QList<SchemaValue>& row : rows.rows) {
        QStringList values;
        for (const SchemaValue& value : row)
            values << Literal(value);
        statements << head + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return statements;
}

// Rows come after all the tables because an INSERT needs its table to exist. Within each group the
// order of the description is kept.
QStringList DdlGenerator::CreateAll(const Schema& schema) const {
    QStringList statements;
    for (const SchemaTable& table : schema.Tables())
        statements << CreateTable(table);
    for (const SchemaRows& rows : schema.Rows())
        statements << InsertRows(rows);
    return statements;
}
