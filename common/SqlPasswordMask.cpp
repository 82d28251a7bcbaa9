#include "SqlPasswordMask.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <utility>

namespace {

// Passwords stay out of the error report and the feedback mail: the string literals that
// carry a password or a password hash are replaced by '***'. Covered are the statements of
// PostgreSQL and MariaDB that set passwords (SET PASSWORD, ALTER/CREATE ROLE/USER ... PASSWORD,
// IDENTIFIED BY/VIA/WITH ...) and the hash column of our user table.
//
// The text is read as SQL tokens, so that a keyword inside a literal or a name counts for
// nothing and a literal ends where the server ends it. Where that depends on the server, the
// text is read both ways and whatever either reading masks is masked: PostgreSQL's (a backslash
// is a character, "..." a name, # an operator) and MariaDB's defaults (a backslash escapes the
// next character, "..." is a text, # starts a comment).

// The user table and its column of password hashes (schema/tables.txt).
constexpr QLatin1StringView kUserTable("ADMINUSER");
constexpr QLatin1StringView kHashColumn("PASSWORT");

struct SqlToken {
    enum Kind { Word, QuotedName, Literal, Symbol };
    Kind kind;
    qsizetype begin;
    qsizetype end; // one past the last character
};

// The end of the literal or quoted name whose quote stands at `quote`; a doubled quote stays
// inside, and with backslashEscapes a backslash takes the next character along. Unclosed: the
// end of the text.
qsizetype QuotedEnd(const QString& s, qsizetype quote, bool backslashEscapes) {
    const QChar mark = s[quote];
    qsizetype i = quote + 1;
    while (i < s.size()) {
        if (backslashEscapes && s[i] == QLatin1Char('\\')) {
            i += 2;
        } else if (s[i] == mark) {
            if (i + 1 < s.size() && s[i + 1] == mark)
                i += 2;
            else
                return i + 1;
        } else {
            ++i;
        }
    }
    return s.size();
}

bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Blanks and comments are left out.
QList<SqlToken> Tokenize(const QString& s, bool mariaDb) {
    QList<SqlToken> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skipTo = [&](const QString& end) {
        const qsizetype found = s.indexOf(end, i);
        i = found < 0 ? n : found + end.size();
    };
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            ++i;
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) ||
                   (mariaDb && c == QLatin1Char('#'))) {
            skipTo(QStringLiteral("\n"));
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            skipTo(QStringLiteral("*/"));
        } else if (c == QLatin1Char('\'') || (mariaDb && c == QLatin1Char('"'))) {
            const qsizetype end = QuotedEnd(s, i, mariaDb);
            tokens.append({SqlToken::Literal, i, end});
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const qsizetype end = QuotedEnd(s, i, false);
            tokens.append({SqlToken::QuotedName, i, end});
            i = end;
        } else if (c == QLatin1Char('$')) {
            // A dollar-quoted text of PostgreSQL: $tag$ ... $tag$.
            qsizetype tagEnd = i + 1;
            while (tagEnd < n && (s[tagEnd].isLetterOrNumber() || s[tagEnd] == QLatin1Char('_')))
                ++tagEnd;
            if (tagEnd < n && s[tagEnd] == QLatin1Char('$') &&
                !(i + 1 < tagEnd && s[i + 1].isDigit())) {
                const QString tag = s.mid(i, tagEnd - i + 1);
                const qsizetype close = s.indexOf(tag, tagEnd + 1);
                const qsizetype end = close < 0 ? n : close + tag.size();
                tokens.append({SqlToken::Literal, i, end});
                i = end;
            } else {
                tokens.append({SqlToken::Symbol, i, i + 1});
                ++i;
            }
        } else if (IsWordChar(c)) {
            qsizetype end = i;
            while (end < n && IsWordChar(s[end]))
                ++end;
            // E'..', N'..', X'..', B'..': the prefix belongs to the literal.
            if (end == i + 1 && end < n && s[end] == QLatin1Char('\'') &&
                QStringLiteral("EeNnXxBb").contains(c)) {
                const bool escapes = mariaDb || c == QLatin1Char('E') || c == QLatin1Char('e');
                const qsizetype literalEnd = QuotedEnd(s, end, escapes);
                tokens.append({SqlToken::Literal, i, literalEnd});
                i = literalEnd;
            } else {
                tokens.append({SqlToken::Word, i, end});
                i = end;
            }
        } else {
            tokens.append({SqlToken::Symbol, i, i + 1});
            ++i;
        }
    }
    return tokens;
}

// The literals to mask in the tokens [from, to) of one statement.
class SecretFinder {
public:
    SecretFinder(const QString& s, const QList<SqlToken>& tokens, qsizetype from, qsizetype to)
        : m_s(s), m_t(tokens), m_from(from), m_to(to) {}

    void Find(QList<std::pair<qsizetype, qsizetype>>* spans) {
        m_spans = spans;
        PasswordClauses();
        UserClauses();
        HashComparisons();
        HashInsert();
    }

private:
    // A word or quoted name in capitals; empty for anything else or past the statement.
    QString Name(qsizetype k) const {
        if (k < m_from || k >= m_to)
            return QString();
        const SqlToken& t = m_t[k];
        if (t.kind == SqlToken::Word)
            return m_s.mid(t.begin, t.end - t.begin).toUpper();
        if (t.kind == SqlToken::QuotedName)
            return m_s.mid(t.begin + 1, t.end - t.begin - 2).toUpper();
        return QString();
    }
    bool IsSymbol(qsizetype k, char symbol) const {
        return k >= m_from && k < m_to && m_t[k].kind == SqlToken::Symbol &&
               m_s[m_t[k].begin] == QLatin1Char(symbol);
    }
    bool IsLiteral(qsizetype k) const {
        return k >= m_from && k < m_to && m_t[k].kind == SqlToken::Literal;
    }
    void Mask(qsizetype k) {
        if (IsLiteral(k))
            m_spans->append({m_t[k].begin, m_t[k].end});
    }
    void MaskLiterals(qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            Mask(k);
    }

    // PASSWORD 'x', PASSWORD = 'x', PASSWORD('x'), OLD_PASSWORD('x'), [ENCRYPTED] PASSWORD 'x'
    // of PostgreSQL's roles, IDENTIFIED BY PASSWORD '*hash', and SET PASSWORD FOR u = 'x'.
    void PasswordClauses() {
        for (qsizetype k = m_from; k < m_to; ++k) {
            const QString name = Name(k);
            if (name != QLatin1String("PASSWORD") && name != QLatin1String("OLD_PASSWORD"))
                continue;
            qsizetype j = k + 1;
            if (Name(j) == QLatin1String("FOR")) {
                while (j < m_to && !IsSymbol(j, '='))
                    ++j;
            }
            if (IsSymbol(j, '='))
                ++j;
            if (IsSymbol(j, '('))
                ++j;
            Mask(j);
        }
    }

    // After IDENTIFIED (and in SET PASSWORD): BY 'x', VIA/WITH plugin USING 'x' or AS 'x', and
    // MySQL's REPLACE 'current password'.
    void UserClauses() {
        qsizetype start = -1;
        for (qsizetype k = m_from; k < m_to && start < 0; ++k) {
            if (Name(k) == QLatin1String("IDENTIFIED") ||
                (Name(k) == QLatin1String("SET") && Name(k + 1) == QLatin1String("PASSWORD")))
                start = k;
        }
        if (start < 0)
            return;
        for (qsizetype k = start; k < m_to; ++k) {
            const QString name = Name(k);
            if (name == QLatin1String("BY") || name == QLatin1String("USING") ||
                name == QLatin1String("AS") || name == QLatin1String("REPLACE"))
                Mask(k + 1);
        }
    }

    // PASSWORT = '...', also <>, LIKE and IN ('...', ...): updates, conditions, MariaDB's
    // INSERT ... SET and ON DUPLICATE KEY UPDATE.
    void HashComparisons() {
        for (qsizetype k = m_from; k < m_to; ++k) {
            if (Name(k) != kHashColumn)
                continue;
            qsizetype j = k + 1;
            while (IsSymbol(j, '=') || IsSymbol(j, '<') || IsSymbol(j, '>') || IsSymbol(j, '!') ||
                   Name(j) == QLatin1String("NOT") || Name(j) == QLatin1String("LIKE") ||
                   Name(j) == QLatin1String("ILIKE") || Name(j) == QLatin1String("IN") ||
                   IsSymbol(j, '('))
                ++j;
            if (j == k + 1)
                continue;
            while (IsLiteral(j)) {
                Mask(j);
                if (!IsSymbol(j + 1, ','))
                    break;
                j += 2;
            }
        }
    }

    // INSERT INTO t (..., PASSWORT, ...) VALUES (..., '...', ...), ...: the value in the
    // position of the hash column, in every row. Without VALUES (INSERT ... SELECT) every
    // literal after the column list; into the user table without a column list every literal.
    void HashInsert() {
        const QString verb = Name(m_from);
        if (verb != QLatin1String("INSERT") && verb != QLatin1String("REPLACE"))
            return;
        qsizetype j = m_from + 1;
        static const QStringList modifiers{
            QStringLiteral("INTO"), QStringLiteral("IGNORE"), QStringLiteral("LOW_PRIORITY"),
            QStringLiteral("DELAYED"), QStringLiteral("HIGH_PRIORITY")};
        while (modifiers.contains(Name(j)))
            ++j;
        QString table = Name(j);
        while (IsSymbol(j + 1, '.')) {
            j += 2;
            table = Name(j);
        }
        ++j;
        if (!IsSymbol(j, '(')) {
            if (table == kUserTable && Name(j) != QLatin1String("SET"))
                MaskLiterals(j, m_to);
            return;
        }
        qsizetype hashIndex = -1;
        qsizetype index = 0;
        for (++j; j < m_to && !IsSymbol(j, ')'); ++j) {
            if (IsSymbol(j, ','))
                ++index;
            else if (Name(j) == kHashColumn)
                hashIndex = index;
        }
        ++j;
        if (hashIndex < 0)
            return;
        if (Name(j) != QLatin1String("VALUES") && Name(j) != QLatin1String("VALUE")) {
            MaskLiterals(j, m_to);
            return;
        }
        ++j;
        while (IsSymbol(j, '(')) {
            int depth = 0;
            index = 0;
            for (; j < m_to; ++j) {
                if (IsSymbol(j, '(')) {
                    ++depth;
                } else if (IsSymbol(j, ')')) {
                    if (--depth == 0)
                        break;
                } else if (depth == 1 && IsSymbol(j, ',')) {
                    ++index;
                } else if (index == hashIndex) {
                    Mask(j);
                }
            }
            if (!IsSymbol(j + 1, ','))
                break;
            j += 2;
        }
    }

    const QString& m_s;
    const QList<SqlToken>& m_t;
    qsizetype m_from;
    qsizetype m_to;
    QList<std::pair<qsizetype, qsizetype>>* m_spans = nullptr;
};

using Span = std::pair<qsizetype, qsizetype>;

// The literals to mask, in order; where the two readings overlap, one span covers both.
QList<Span> SecretSpans(const QString& sql) {
    QList<Span> spans;
    for (const bool mariaDb : {false, true}) {
        const QList<SqlToken> tokens = Tokenize(sql, mariaDb);
        qsizetype from = 0;
        for (qsizetype k = 0; k <= tokens.size(); ++k) {
            if (k == tokens.size() ||
                (tokens[k].kind == SqlToken::Symbol && sql[tokens[k].begin] == QLatin1Char(';'))) {
                SecretFinder(sql, tokens, from, k).Find(&spans);
                from = k + 1;
            }
        }
    }
    std::sort(spans.begin(), spans.end());
    QList<Span> merged;
    for (const Span& span : spans) {
        if (!merged.isEmpty() && span.first < merged.last().second)
            merged.last().second = qMax(merged.last().second, span.second);
        else
            merged.append(span);
    }
    return merged;
}

// What the masked literals of a statement hold, as written and with '' read as one apostrophe
// (a message may show either); too short ones are left out, lest every such piece of the
// message vanish.
QStringList SecretsOf(const QString& sql) {
    constexpr qsizetype kShortest = 3;
    QStringList secrets;
    for (const auto& [begin, end] : SecretSpans(sql)) {
        QStringView literal = QStringView(sql).mid(begin, end - begin);
        QChar mark = QLatin1Char('\'');
        if (literal.startsWith(QLatin1Char('$'))) {
            const qsizetype tag = literal.indexOf(QLatin1Char('$'), 1) + 1;
            literal = literal.mid(tag);
            if (literal.size() >= tag && literal.endsWith(QStringView(sql).mid(begin, tag)))
                literal.chop(tag);
        } else {
            qsizetype open = 0;
            while (open < literal.size() && literal[open] != QLatin1Char('\'') &&
                   literal[open] != QLatin1Char('"'))
                ++open;
            mark = open < literal.size() ? literal[open] : QLatin1Char('\'');
            literal = literal.mid(open + 1);
            if (literal.endsWith(mark))
                literal.chop(1);
        }
        const QString written = literal.toString();
        QString read = written;
        read.replace(QString(2, mark), QString(mark));
        for (const QString& secret : {written, read})
            if (secret.size() >= kShortest && !secrets.contains(secret))
                secrets << secret;
    }
    // The longer first, so that no part of a longer secret stays behind.
    std::sort(secrets.begin(), secrets.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return secrets;
}

} // namespace

namespace SqlPasswordMask {

QString WithoutPasswords(const QString& sql) {
    QString result;
    qsizetype done = 0;
    for (const auto& [begin, end] : SecretSpans(sql)) {
        result += QStringView(sql).mid(done, begin - done);
        result += QLatin1String("'***'");
        done = end;
    }
    result += QStringView(sql).mid(done);
    return result;
}

// A driver's message quotes pieces of the statement, or the row it refused, without doubling
// their apostrophes (MariaDB: near 'IDENTIFIED BY 'x'' at line 1), so that tokens cannot tell
// where a literal starts. There every secret of the statement is cut out wherever it stands,
// and a keyword before an apostrophe is enough (BY, USING, AS, REPLACE, PASSWORD, PASSWORT,
// then =, PASSWORD( or a parenthesis).
QString MessageWithoutPasswords(const QString& message, const QString& sql) {
    static const QRegularExpression secret(
        QStringLiteral("(\\b(?:BY|USING|AS|REPLACE|PASSWORD|OLD_PASSWORD|PASSWORT)\\s*"
                       "(?:=\\s*)?(?:(?:OLD_)?PASSWORD\\s*)?(?:\\(\\s*)?)'(?:[^']|'')*'"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = message;
    for (const QString& known : SecretsOf(sql))
        text.replace(known, QLatin1String("***"));
    text = WithoutPasswords(text);
    text.replace(secret, QStringLiteral("\\1'***'"));
    return text;
}

} // namespace SqlPasswordMask
