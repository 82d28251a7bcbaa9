#pragma once
// The words of an SQL statement at its outer level: outside literals, quoted names and
// parentheses (sub-selects), so that a clause keyword inside a search text or a sub-select is
// never taken for one of the statement's own.

#include <QList>
#include <QString>

namespace StatementWords {

struct Word {
    qsizetype pos; // first character
    qsizetype end; // one past the last
    QString upper;
};

// Literals are read by the connection's backslash rule: where backslashes escape, a
// backslash takes the next character with it.
QList<Word> Outer(const QString& sql, bool escapeBackslash);
// The index of the first word from `from` on that equals `upper`; -1 for none.
qsizetype Find(const QList<Word>& words, const QString& upper, qsizetype from = 0);
// The position in the statement of the outer "ORDER BY"; -1 without one.
qsizetype OrderByPosition(const QList<Word>& words);

} // namespace StatementWords
