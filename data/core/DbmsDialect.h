#pragma once
// The SQL dialects of the database systems the logon knows, looked up by the name the ODBC
// driver reports for the database system (in capitals).

#include <QString>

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

    const char* name;
    int matchLength; // 0: the whole name must match, else its first letters
    const char* likeWildcard;
    const char* upperFunc;
    const char* lowerFunc; // the function that replaces upperFunc after the umlaut probe
    const char* trimFunc;
    const char* soundexFunc;
    Backslash backslash;
    Probe probe;

    // The first entry that matches the name in capitals; null when none does.
    static const CDbmsDialect* Find(const QString& dbmsName);
};
