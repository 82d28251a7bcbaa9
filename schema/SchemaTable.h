#pragma once
// One table of the schema description: its columns in physical order, its keys and indexes.

#include <QList>
#include <QString>
#include <QStringList>

enum class ColumnType { Integer, LongInteger, Float, DateTime, Memo, Text };

struct SchemaColumn {
    QString name;
    ColumnType type = ColumnType::Integer;
    int width = 0;        // characters; text columns only
    bool notNull = false; // key columns are always not null
    bool hasDefault = false;
    QString defaultValue; // a text for text columns, a number otherwise
};

struct SchemaIndex {
    QStringList columns;
    bool unique = false;
};

struct SchemaTable {
    QString name;
    QList<SchemaColumn> columns;
    QStringList primaryKey; // empty: the table allows duplicate rows
    QList<SchemaIndex> indexes;

    // Column by name, ignoring case; nullptr when the table has none of that name.
    const SchemaColumn* Column(const QString& columnName) const;
    QStringList ColumnNames() const;
};
