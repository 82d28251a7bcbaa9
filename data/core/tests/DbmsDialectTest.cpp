// Which dialect entry a database system's name picks: whole-name entries take no longer name,
// prefix entries take any name that begins with them.

#include "core/DbmsDialect.h"

#include <gtest/gtest.h>

TEST(DbmsDialect, TheFirstMatchingEntryByWholeNameOrPrefix) {
    const struct {
        const char* dbms;
        const char* entry; // null: no entry
    } cases[] = {
        {"ACCESS", "ACCESS"},
        {"ACCESS 2000", nullptr},
        {"MICROSOFT SQL SERVER", "MICROSOFT SQL SERVER"},
        {"MICROSOFT SQL SERVER 2019", nullptr},
        {"MYSQL", "MYSQL"},
        {"MYSQL COMMUNITY", "MYSQL"},
        {"MARIADB", "MARIADB"},
        {"SQLITE", "SQLITE"},
        {"POSTGRESQL", "POSTGRESQL"},
        {"DB2/LINUXX8664", "DB2"},
        {"INFORMIX DYNAMIC SERVER", "INFORMIX"},
        {"ORACLE", "ORACLE"},
        {"SQLite", nullptr}, // the name is compared in capitals
        {"UNKNOWN DB", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const CDbmsDialect* dialect = CDbmsDialect::Find(QString::fromLatin1(c.dbms));
        if (!c.entry) {
            EXPECT_EQ(dialect, nullptr) << c.dbms;
            continue;
        }
        ASSERT_NE(dialect, nullptr) << c.dbms;
        EXPECT_STREQ(dialect->name, c.entry) << c.dbms;
    }
}
