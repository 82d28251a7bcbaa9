#pragma once
// The SQL dialects of the database systems the logon knows, looked up by the name the ODBC
// driver reports for the database system (in capitals), and the few expressions whose spelling
// differs between them.

#include <QString>

class CDatabase;

struct CDbmsDialect {
    enum class Probe {
        None,
        Wildcard,          // the engine's own wildcards "*" and "?" instead of "%" and "_"
        Umlaut,            // the upper-case function may leave umlauts alone
        ServerUser,        // the database reports the user under which the connection runs
        ServerUserCharset, // as ServerUser, and the Unicode character set must be prepared
    };
    // How the server decides whether backslashes in string literals are escapes.
    enum class Backslash {
        Never,
        Always,
        AskStandardStrings, // SHOW standard_conforming_strings: on means no escapes
        AskSqlMode,         // SELECT @@sql_mode: NO_BACKSLASH_ESCAPES means no escapes
    };
    // How texts are cut and joined in an expression.
    enum class Strings {
        Standard, // substr and || (SQLite; the form for every system not named otherwise)
        Overlay,  // substr, || and overlay(... placing ... from ... for ...) (PostgreSQL)
        Concat,   // SUBSTRING, CONCAT and INSERT, since || is no concatenation (MariaDB, MySQL)
    };
    // How a connection takes on the application role.
    enum class Roles {
        None,    // the system has no roles (SQLite), or none that the logon knows how to use
        SetRole, // SET ROLE with the name as identifier; such a role has no password
        AppRole, // EXEC sp_setapprole with the name and the password as literals
    };

    const char* name;
    int matchLength; // 0: the whole name must match, else its first letters
    const char* likeWildcard;
    const char* upperFunc;
    const char* lowerFunc; // the function that replaces upperFunc after the umlaut probe
    const char* trimFunc;
    const char* soundexFunc;
    Backslash backslash;
    Probe probe;
    Strings strings;
    Roles roles;
    char identifierQuote; // the character around a quoted identifier
    // The collation in which texts compare and sort in German dictionary order; empty where the
    // columns already compare so (MariaDB and MySQL: our tables are utf8mb4_unicode_ci).
    const char* germanCollation = "";
    // The type a CAST turns any value into a text of any length: MariaDB and MySQL know no TEXT
    // in CAST, and PostgreSQL's CHAR is one character.
    const char* anyText = "TEXT";

    // The first entry that matches the name in capitals; null when none does.
    static const CDbmsDialect* Find(const QString& dbmsName);

    // The text column, padded with the pad characters when it is shorter than they are and cut
    // to their length: padLiteral is the literal of width pad characters, as the connection
    // quotes it. A NULL counts as the empty text. A null dialect gives the standard form.
    static QString PaddedSql(const CDbmsDialect* dialect, const QString& column,
                             const QString& padLiteral, int width);
    // The padded column with the one character at place (counted from 0, below width) replaced
    // by the character of markLiteral; every other character stays as it is.
    static QString ReplaceCharacterSql(const CDbmsDialect* dialect, const QString& column,
                                       int place, const QString& markLiteral,
                                       const QString& padLiteral, int width);

    // The text expression compared and sorted in German dictionary order: SQLite takes a column's
    // collation only for the bare column (an expression such as UPPER(column) compares its
    // bytes), so the collation goes with every text that is compared or sorted. A null dialect,
    // or one without such a collation, leaves the expression as it is.
    static QString GermanOrder(const CDbmsDialect* dialect, const QString& expression);
    // The same in the dialect of the database system the connection reports: the order of every
    // list a user picks a name from, as the address list sorts its names.
    static QString GermanOrder(const CDatabase* db, const QString& expression);
    // The expression cast to a text in the dialect of the connection's database system.
    static QString AsText(const CDatabase* db, const QString& expression);

    // Whether a role name is a plain identifier: a letter or '_', then letters, digits and
    // '_', at most 63 characters (ASCII only). Nothing else is ever put into a statement as one.
    static bool IsRoleName(const QString& name);
    // The name in the dialect's identifier quotes, a quote inside it doubled.
    QString QuoteIdentifier(const QString& name) const;
};
