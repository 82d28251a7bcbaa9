#pragma once
// A fresh database with the whole schema (tables and their DBINFO lock rows) under the
// connection and services of DataTest.

#include "ExDatabase.h"
#include "testing/DataTestFixture.h"

#include <QList>
#include <cstdint>

class LookupTest : public DataTest {
protected:
    void CreateTables() override { CreateWholeSchema(); }

    // Column 1 of every row as the rows come, read one by one: the reference for the list's
    // faster reads of its numbers.
    QList<uint32_t> RowByRow(const QString& sql) {
        QList<uint32_t> ids;
        EXPECT_TRUE(db->SQL_InitLongSet(sql)) << sql.toStdString();
        int32_t value = 0;
        while (db->SQL_FetchLongSet(&value))
            ids.append(uint32_t(value));
        db->SQL_CloseLongSet();
        return ids;
    }
};
