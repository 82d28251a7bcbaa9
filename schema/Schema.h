#pragma once
// The schema description: every table of the address database with its columns in physical
// order, and the rows a new database starts with. Read from the two text files of this folder
// (tables.txt, rows.txt), which are built into the library.

#include "SchemaGeneration.h"
#include "SchemaRows.h"
#include "SchemaTable.h"

#include <QList>
#include <QString>

class Schema {
public:
    // Reads a description; false with the line and reason in *error when it is malformed.
    bool Parse(const QString& tablesText, const QString& rowsText, QString* error);

    // The description built into the library, of the current generation or of the one before.
    static const Schema& Builtin(SchemaGeneration generation = SchemaGeneration::Current);

    const QList<SchemaTable>& Tables() const { return m_tables; }
    // Table by name, ignoring case; nullptr when there is none.
    const SchemaTable* Table(const QString& name) const;
    const QList<SchemaRows>& Rows() const { return m_rows; }

private:
    // The differences of the previous generation, applied to this description.
    void MakePrevious();
    bool ParseTables(const QString& text, QString* error);
    bool ParseRows(const QString& text, QString* error);

    QList<SchemaTable> m_tables;
    QList<SchemaRows> m_rows;
};
