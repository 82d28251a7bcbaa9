#pragma once
// Turns the schema description into the statements of one database system.
//
// Names stay unquoted, so that the programs' statements, which write table and column names in
// any case and without quotes, find them: PostgreSQL folds them to lower case, MariaDB (with
// lower_case_table_names=1) and SQLite compare them without regard to case. The schema tests
// select every column unquoted on every system, which catches a reserved word.

#include "Schema.h"
#include "SqlDialect.h"

#include <QString>
#include <QStringList>

class DdlGenerator {
public:
    explicit DdlGenerator(SqlDialect dialect) : m_dialect(dialect) {}

    // CREATE TABLE followed by the CREATE INDEX statements of the table.
    QStringList CreateTable(const SchemaTable& table) const;
    // One INSERT per row, with a column list.
    QStringList InsertRows(const SchemaRows& rows) const;
    // Every table, then every row: a new database of the current generation.
    QStringList CreateAll(const Schema& schema) const;

    QString ColumnTypeSql(const SchemaColumn& column) const;
    // The column's whole definition as CREATE TABLE writes it: name, type, default, NOT NULL.
    QString ColumnDefinition(const SchemaColumn& column) const;
    QString Literal(const SchemaValue& value) const;

private:
    SqlDialect m_dialect;
};
