#pragma once
// Checks shared by the tests of a generated database and of the empty template.

#include "BackendDialect.h"
#include "CatalogReader.h"
#include "Schema.h"
#include "SqlDialect.h"
#include "TestBackends.h"

#include <gtest/gtest.h>

inline void ExpectCatalogueMatches(RawOdbc& db, const Schema& schema) {
    for (const SchemaTable& table : schema.Tables()) {
        const QList<CatalogColumn> got = ReadCatalogColumns(db, table.name);
        ASSERT_EQ(got.size(), table.columns.size()) << table.name.toStdString();
        for (int i = 0; i < got.size(); ++i) {
            const SchemaColumn& want = table.columns[i];
            const std::string where = (table.name + "." + want.name).toStdString();
            EXPECT_EQ(got[i].name.toUpper(), want.name.toUpper()) << where << " at " << i + 1;
            EXPECT_EQ(got[i].nullable, !want.notNull) << where;
            if (want.type == ColumnType::Text) {
                EXPECT_TRUE(got[i].dataType == SQL_VARCHAR || got[i].dataType == SQL_WVARCHAR)
                    << where << " type " << got[i].dataType;
                EXPECT_EQ(got[i].size, want.width) << where;
            } else if (want.type == ColumnType::Integer) {
                EXPECT_EQ(got[i].dataType, SQL_INTEGER) << where;
            }
        }
    }
}

inline void ExpectStartRows(RawOdbc& db, const Schema& schema) {
    for (const SchemaRows& rows : schema.Rows()) {
        EXPECT_EQ(db.FetchString(QStringLiteral("SELECT COUNT(*) FROM %1").arg(rows.table)),
                  QString::number(rows.rows.size()))
            << rows.table.toStdString();
        for (const auto& row : rows.rows) {
            QStringList where;
            for (int c = 0; c < rows.columns.size(); ++c) {
                // A blank compares equal to an empty text on MariaDB: compare lengths as well.
                if (row[c].isText)
                    where << QStringLiteral("%1 = '%2' AND LENGTH(%1) = %3")
                                 .arg(rows.columns[c], row[c].value,
                                      QString::number(row[c].value.size()));
                else
                    where << QStringLiteral("%1 = %2").arg(rows.columns[c], row[c].value);
            }
            EXPECT_EQ(db.FetchString(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                         .arg(rows.table, where.join(" AND "))),
                      "1")
                << rows.table.toStdString() << ": " << where.join(" AND ").toStdString();
        }
    }
}
