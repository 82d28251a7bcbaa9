#pragma once
// The statements a defaults file may hold: INSERT INTO, DELETE FROM and UPDATE of the tables of
// the section they stand in, one statement a line, with literal values only. The file comes
// from outside the program, so every line is checked before it reaches the connection: a second
// statement behind a separator, a comment, a sub-query or a function call would let the file
// read or change what its section has no business with.

#include <QString>
#include <QStringList>

class CVorgabenStatement {
public:
    enum Verdict {
        Allowed,
        UnknownKind,  // neither INSERT INTO, DELETE FROM nor UPDATE
        ForeignTable, // a table that the section does not fill
        Malformed,    // anything but column names, literals and comparisons
    };

    // The tables a section may write, in lower case; empty for an unknown section.
    static QStringList TablesOf(const QString& section);

    // escapeBackslash: the server reads a backslash in a literal as an escape, so the check
    // must read it alike to find where the literal ends.
    static Verdict Check(const QString& sql, const QString& section, bool escapeBackslash);
};
