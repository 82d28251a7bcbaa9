#pragma once
// Compares a record's field list (core/RecordFields.h) with the schema description of its
// tables, so that a test checks the widths against schema/tables.txt instead of repeating them:
//
//   EXPECT_TRUE(RecordWidthsMatchSchema<CTesLink>("TESLINKS"));
//   EXPECT_TRUE(RecordWidthsMatchSchema<CAdresse>({"ADRESSEN", "TESKOMM"}, {"xOrt"}));
//
// Every field of the record must be a column of one of the tables (names ignoring case, the
// first table that has it), a number field an int or long column, a text field a text column
// of exactly its width; `recordOnly` names the fields that the record keeps for itself and no
// table stores. With SchemaColumns::AllInRecord every column of the tables must also have its
// field. The failure names every difference at once.

#include "Schema.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

enum class SchemaColumns { MayBeMissing, AllInRecord };

template <class Record>
::testing::AssertionResult
RecordWidthsMatchSchema(const QStringList& tableNames, const QStringList& recordOnly = {},
                        SchemaColumns columns = SchemaColumns::MayBeMissing) {
    std::vector<const SchemaTable*> tables;
    for (const QString& name : tableNames) {
        const SchemaTable* table = Schema::Builtin().Table(name);
        if (table == nullptr)
            return ::testing::AssertionFailure()
                   << "the schema has no table " << name.toStdString();
        tables.push_back(table);
    }
    QStringList differences;
    QSet<QString> covered;
    // The column of a field, or nullptr with the difference noted.
    const auto find = [&](const char* field) -> const SchemaColumn* {
        const QString name = QString::fromLatin1(field);
        for (const SchemaTable* table : tables)
            if (const SchemaColumn* column = table->Column(name)) {
                covered.insert(table->name + QLatin1Char('.') + column->name.toUpper());
                return column;
            }
        if (!recordOnly.contains(name, Qt::CaseInsensitive))
            differences << QStringLiteral("%1: no such column").arg(name);
        return nullptr;
    };
    for (const auto& number : Record::Fields().numbers) {
        const SchemaColumn* column = find(number.name);
        if (column && column->type != ColumnType::Integer &&
            column->type != ColumnType::LongInteger)
            differences << QStringLiteral("%1: a number field, not a number column")
                               .arg(QLatin1String(number.name));
    }
    for (const auto& text : Record::Fields().texts) {
        const SchemaColumn* column = find(text.name);
        if (!column)
            continue;
        if (column->type != ColumnType::Text)
            differences << QStringLiteral("%1: a text field, not a text column")
                               .arg(QLatin1String(text.name));
        else if (column->width != text.width)
            differences << QStringLiteral("%1: record %2 characters, table %3")
                               .arg(QLatin1String(text.name), QString::number(text.width),
                                    QString::number(column->width));
    }
    if (columns == SchemaColumns::AllInRecord) {
        for (const SchemaTable* table : tables)
            for (const SchemaColumn& column : table->columns)
                if (!covered.contains(table->name + QLatin1Char('.') + column.name.toUpper()))
                    differences << QStringLiteral("%1.%2: no field in the record")
                                       .arg(table->name, column.name);
    }
    if (differences.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << tableNames.join(QLatin1Char('+')).toStdString() << ": "
                                         << differences.join(QStringLiteral("; ")).toStdString();
}

template <class Record>
::testing::AssertionResult
RecordWidthsMatchSchema(const char* table, SchemaColumns columns = SchemaColumns::MayBeMissing) {
    return RecordWidthsMatchSchema<Record>(QStringList{QString::fromLatin1(table)}, {}, columns);
}
