#pragma once
// Builds and reads ODBC connect strings. Values that come from outside (data source, user,
// password, file names) must not add attributes of their own: a value with ';' or braces is
// brace-quoted ("}" doubled). The SQLite3 driver reads no braces at all; for it such values
// are refused instead.

#include <QList>
#include <QPair>
#include <QString>

class ConnectString {
public:
    enum class Syntax {
        Braces, // the ODBC grammar: {value}, "}" doubled inside
        Plain   // no quoting understood (SQLite3 driver)
    };

    explicit ConnectString(Syntax syntax = Syntax::Braces) : m_syntax(syntax) {}

    // The syntax a driver understands; takes a driver name ("SQLite3") or its library path.
    static Syntax SyntaxOfDriver(const QString& driver);

    // Appends key=value. False, and the text stays as it was, when the value cannot be
    // written in this syntax.
    bool Add(const QString& key, const QString& value);
    QString Text() const { return m_text; }
    Syntax GetSyntax() const { return m_syntax; }

    // The value as it is written into a connect string; false when it cannot be.
    static bool QuoteValue(const QString& value, Syntax syntax, QString* written);

    // The attributes of a connect string in their order, values with their braces removed.
    static QList<QPair<QString, QString>> Split(const QString& connect);
    // The value of a key (compared without case), braces removed; empty when missing.
    static QString Value(const QString& connect, const QString& key);
    // The connect string with the values of PWD and PASSWORD replaced by "***", for showing.
    static QString WithoutPassword(const QString& connect);

private:
    Syntax m_syntax;
    QString m_text;
};
