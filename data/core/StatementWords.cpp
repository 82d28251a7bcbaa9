/*
 * Walks an SQL statement once and keeps the upper-cased words outside quotes and parentheses, with
 * their places in the text. In "SELECT A FROM T WHERE X IN (SELECT Y FROM Z) ORDER BY A" the inner
 * SELECT, Y, FROM and Z are passed over, so a search of the words finds the outer clauses.
 */
#include "core/StatementWords.h"

namespace StatementWords {

namespace StatementWordsLocal {

// The dot belongs to a word, so a qualified name such as T.NAME comes out as one word.
bool IsStatementWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.');
}

} // namespace StatementWordsLocal

QList<Word> Outer(const QString& sql, bool escapeBackslash) {
    using StatementWordsLocal::IsStatementWordChar;
    QList<Word> words;
    int depth = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote stays inside; on a connection that reads backslashes as
            // escapes a backslash takes the next character with it.
            ++i;
            while (i < n) {
                const QChar d = sql.at(i);
                if (escapeBackslash && c == QLatin1Char('\'') && d == QLatin1Char('\\')) {
                    // The step may pass the end when the backslash is the last character; both
                    // loops test i < n before reading.
                    i += 2;
                } else if (d == c && i + 1 < n && sql.at(i + 1) == c) {
                    i += 2;
                } else if (d == c) {
                    ++i;
                    break;
                } else {
                    ++i;
                }
            }
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            // A surplus closing parenthesis leaves the depth at 0, so the words after it still
            // count as outer ones.
            depth = qMax(0, depth - 1);
            ++i;
        } else if (IsStatementWordChar(c)) {
            const qsizetype start = i;
            while (i < n && IsStatementWordChar(sql.at(i)))
                ++i;
            if (depth == 0)
                words.append({start, i, sql.mid(start, i - start).toUpper()});
        } else {
            ++i;
        }
    }
    return words;
}

qsizetype Find(const QList<Word>& words, const QString& upper, qsizetype from) {
    for (qsizetype w = from; w < words.size(); ++w) {
        if (words[w].upper == upper)
            return w;
    }
    return -1;
}

qsizetype OrderByPosition(const QList<Word>& words) {
    for (qsizetype w = 0; w + 1 < words.size(); ++w) {
        if (words[w].upper == QLatin1String("ORDER") && words[w + 1].upper == QLatin1String("BY"))
            return words[w].pos;
    }
    return -1;
}

} // namespace StatementWords
