// Which dialect entry a database system's name picks: whole-name entries take no longer name,
// prefix entries take any name that begins with them.

#include "core/DbmsDialect.h"

#include <gtest/gtest.h>

// Checks the dialect table and the SQL texts built from it without opening a database connection.
// Find turns a system's name into an entry or null, and that pointer goes on to PaddedSql and
// ReplaceCharacterSql, which must accept null as well. Expected texts are compared character by
// character, so even a changed blank in the generated SQL fails here. The last test covers role
// names: which ones are accepted, how identifiers are quoted, and which systems have roles.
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
            // Null is the expected answer here, so the case ends before the lines below read the
            // entry's name.
            EXPECT_EQ(dialect, nullptr) << c.dbms;
            continue;
        }
        // ASSERT, not EXPECT: it leaves the test on null, so the next line cannot dereference it.
        ASSERT_NE(dialect, nullptr) << c.dbms;
        EXPECT_STREQ(dialect->name, c.entry) << c.dbms;
    }
}

// The expression that sets one character of a text column, per dialect; a null dialect (a
// system without an entry) gets the standard form.
TEST(DbmsDialect, OneCharacterOfAColumnIsReplacedInTheDialectsSpelling) {
    // The place counts from 0, SQL positions from 1. With width 10, place 2 keeps 2 characters,
    // puts 'A' at position 3 and appends 10 - 2 - 1 = 7 characters from position 4. The ends give
    // empty parts: place 0 a head of length 0, place 9 a tail of length 0 from position 11.
    const struct {
        const char* dbms;
        int place;
        const char* padded;
        const char* replaced;
    } cases[] = {
        {"SQLITE", 2, "substr(COALESCE(AKTIVIN, '') || '__________', 1, 10)",
         "substr(COALESCE(AKTIVIN, '') || '__________', 1, 2) || 'A' || "
         "substr(COALESCE(AKTIVIN, '') || '__________', 4, 7)"},
        {"SQLITE", 0, "substr(COALESCE(AKTIVIN, '') || '__________', 1, 10)",
         "substr(COALESCE(AKTIVIN, '') || '__________', 1, 0) || 'A' || "
         "substr(COALESCE(AKTIVIN, '') || '__________', 2, 9)"},
        {"UNKNOWN DB", 9, "substr(COALESCE(AKTIVIN, '') || '__________', 1, 10)",
         "substr(COALESCE(AKTIVIN, '') || '__________', 1, 9) || 'A' || "
         "substr(COALESCE(AKTIVIN, '') || '__________', 11, 0)"},
        {"POSTGRESQL", 2, "substr(COALESCE(AKTIVIN, '') || '__________', 1, 10)",
         "overlay(substr(COALESCE(AKTIVIN, '') || '__________', 1, 10) placing 'A' from 3 for 1)"},
        {"MARIADB", 2, "SUBSTRING(CONCAT(COALESCE(AKTIVIN, ''), '__________'), 1, 10)",
         "INSERT(SUBSTRING(CONCAT(COALESCE(AKTIVIN, ''), '__________'), 1, 10), 3, 1, 'A')"},
        {"MYSQL", 0, "SUBSTRING(CONCAT(COALESCE(AKTIVIN, ''), '__________'), 1, 10)",
         "INSERT(SUBSTRING(CONCAT(COALESCE(AKTIVIN, ''), '__________'), 1, 10), 1, 1, 'A')"},
    };
    for (const auto& c : cases) {
        const CDbmsDialect* dialect = CDbmsDialect::Find(QString::fromLatin1(c.dbms));
        const QString column = QStringLiteral("AKTIVIN");
        // The pad is an SQL literal with its own quotes, as long as the width. Appended before the
        // cut, it brings any value to exactly 10 characters: NULL becomes ten underscores, 'B'
        // becomes 'B' and nine.
        const QString pad = QStringLiteral("'__________'");
        EXPECT_EQ(CDbmsDialect::PaddedSql(dialect, column, pad, 10), QString::fromLatin1(c.padded))
            << c.dbms;
        EXPECT_EQ(CDbmsDialect::ReplaceCharacterSql(dialect, column, c.place, "'A'", pad, 10),
                  QString::fromLatin1(c.replaced))
            << c.dbms << " " << c.place;
    }
}

// The newline case matters because a $ in a regular expression also matches before a final
// newline.
TEST(DbmsDialect, OnlyPlainIdentifiersAreRoleNamesAndTheyAreQuotedPerDialect) {
    const struct {
        const char* name;
        bool plain;
    } names[] = {
        {"tes_rolle", true},
        {"_R2", true},
        {"TesApp", true},
        {"x", true},
        {"", false},
        {"2rolle", false},
        {"rolle-1", false},
        {"rolle 1", false},
        {"r\"; DROP TABLE ADMINUSER; --", false},
        {"r`x", false},
        {"rolle\n", false},
        {"r\xc3\xb6lle", false},                                                     // an umlaut
        {"a23456789012345678901234567890123456789012345678901234567890123", true},   // 63
        {"a234567890123456789012345678901234567890123456789012345678901234", false}, // 64
    };
    // Read as UTF-8 so that the bytes C3 B6 become the one letter under test.
    for (const auto& n : names)
        EXPECT_EQ(CDbmsDialect::IsRoleName(QString::fromUtf8(n.name)), n.plain) << n.name;

    // A quote character inside the name is doubled. Both names would fail IsRoleName, so quoting
    // is shown to hold without that check.
    EXPECT_EQ(CDbmsDialect::Find("POSTGRESQL")->QuoteIdentifier("tes\"r"), "\"tes\"\"r\"");
    EXPECT_EQ(CDbmsDialect::Find("MARIADB")->QuoteIdentifier("tes`r"), "`tes``r`");
    EXPECT_EQ(CDbmsDialect::Find("SQLITE")->roles, CDbmsDialect::Roles::None);
    EXPECT_EQ(CDbmsDialect::Find("POSTGRESQL")->roles, CDbmsDialect::Roles::SetRole);
    EXPECT_EQ(CDbmsDialect::Find("MARIADB")->roles, CDbmsDialect::Roles::SetRole);
}
