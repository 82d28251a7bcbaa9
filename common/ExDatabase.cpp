#include "ExDatabase.h"

#include "Clipboard.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Profile.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "Statement.h"
#include "TextTable.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QStringView>
#include <algorithm>
#include <sqlext.h>
#include <utility>

namespace {

constexpr int kFetchStringChars = 254;
// A mailto URL goes to the mail program as one argument; the statement in the body is kept
// short enough for any command line.
constexpr int kFeedbackSqlChars = 8000;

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

} // namespace

CExDatabase::CExDatabase() {
    m_sqlBuffer.reserve(SqlBufferSize);
}

struct CExDatabase::Kept {
    explicit Kept(CExDatabase* pDB) : statement(pDB) {}
    OdbcStatement statement;
    int32_t key = 0;
    SQLLEN indicator = 0;
};

CExDatabase::~CExDatabase() {
    SQL_CloseLongSet();
    m_kept.clear();
}

void CExDatabase::Close() {
    SQL_CloseLongSet();
    m_kept.clear();
    CDatabase::Close();
}

SQLRETURN CExDatabase::SQL_FetchKept(const QString& sql, int32_t key,
                                     const std::function<void(OdbcStatement&)>& bind,
                                     const QString& context) {
    const QByteArray traced = QString(sql).replace(QLatin1Char('?'), QString::number(key)).toUtf8();
    SQLRETURN rc = SQL_ERROR;
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<Kept>& kept = m_kept[sql];
        const bool fresh = !kept;
        if (fresh) {
            kept = std::make_unique<Kept>(this);
            rc = kept->statement.Prepare(sql);
            if (SQL_SUCCEEDED(rc))
                rc = kept->statement.BindIntParameter(1, &kept->key, &kept->indicator);
        } else {
            kept->statement.Retarget();
            rc = SQL_SUCCESS;
        }
        if (SQL_SUCCEEDED(rc)) {
            bind(kept->statement);
            kept->key = key;
            rc = kept->statement.ExecutePrepared(traced);
        }
        if (SQL_SUCCEEDED(rc)) {
            rc = kept->statement.Fetch();
            if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) {
                kept->statement.CloseCursor();
                return rc;
            }
        }
        if (fresh || !kept->statement.IsOpen()) {
            if (kept->statement.IsOpen())
                ReportOdbcError(sql, kept->statement.Handle(), context);
            m_kept.erase(sql);
            return rc;
        }
        m_kept.erase(sql);
    }
    return rc;
}

bool CExDatabase::SQL_SetText(const QString& text) {
    m_sqlBuffer.clear();
    return SQL_AppendText(text);
}

bool CExDatabase::SQL_AppendText(const QString& text) {
    if (m_sqlBuffer.size() + text.size() > SqlBufferSize - 1) {
        m_sqlBuffer.clear();
        return false;
    }
    m_sqlBuffer += text;
    return true;
}

bool CExDatabase::SQL_Execute(const QString& sql) {
    // Run directly: a statement prepared for one run costs the PostgreSQL driver two more
    // round trips (the named plan's DEALLOCATE in a savepoint of its own, and the next
    // statement's savepoint apart), a direct one goes out with its savepoint in one message.
    OdbcStatement statement(this);
    m_nRetCode = statement.Execute(sql);
    if (!statement.IsOpen())
        return false;
    // ODBC 3 drivers (PostgreSQL) answer SQL_NO_DATA for an UPDATE or DELETE that matched no
    // row; that is no failure here.
    if (m_nRetCode == SQL_NO_DATA)
        m_nRetCode = SQL_SUCCESS;
    if (!SQL_SUCCEEDED(m_nRetCode))
        ReportOdbcError(sql, statement.Handle(), QStringLiteral("ExDatabase::SQL_Execute"));
    return SQL_SUCCEEDED(m_nRetCode);
}

bool CExDatabase::FetchFirst(const QString& sql, const std::function<void(OdbcStatement&)>& bind,
                             const QString& context) {
    OdbcStatement statement(this);
    SQLRETURN rc = statement.Execute(sql);
    if (!statement.IsOpen())
        return false;
    if (!SQL_SUCCEEDED(rc)) {
        ReportOdbcError(sql, statement.Handle(), context + QLatin1Char('2'));
        return false;
    }
    bind(statement);
    rc = statement.Fetch();
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        ReportOdbcError(sql, statement.Handle(), context + QLatin1Char('1'));
    return SQL_SUCCEEDED(rc);
}

bool CExDatabase::FetchFirstInt(const QString& sql, int32_t* value, const QString& context) {
    // A NULL (MAX of no rows) leaves the caller's value as a bound variable would.
    int32_t fetched = *value;
    const bool read = FetchFirst(
        sql,
        [&fetched](OdbcStatement& statement) {
            statement.SetNull(OdbcStatement::Null::KeepsTarget);
            statement.BindInt(&fetched);
        },
        context);
    if (read)
        *value = fetched;
    return read;
}

bool CExDatabase::SQL_FetchLong(const QString& sql, int32_t* value) {
    return FetchFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_FetchLong"));
}

bool CExDatabase::SQL_FetchInt(const QString& sql, int32_t* value) {
    return FetchFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_FetchInt"));
}

bool CExDatabase::SQL_FetchString(const QString& sql, QString* value) {
    // A longer value arrives cut by the driver, possibly inside a character; its first 254
    // characters are always whole. NULL reads as empty.
    QString fetched;
    const bool read = FetchFirst(
        sql,
        [&fetched](OdbcStatement& statement) { statement.BindText(&fetched, kFetchStringChars); },
        QStringLiteral("ExDatabase::SQL_FetchString"));
    if (read)
        *value = fetched;
    return read;
}

bool CExDatabase::SQL_ExecuteCount(const QString& sql, int32_t* count, const QString& context) {
    *count = -1;
    // Run directly, as SQL_Execute does: one round trip fewer than prepare and execute.
    OdbcStatement statement(this);
    m_nRetCode = statement.Execute(sql);
    if (!statement.IsOpen())
        return false;
    // ODBC 3 drivers (PostgreSQL) answer SQL_NO_DATA for an UPDATE or DELETE that matched no
    // row: it ran and changed nothing.
    if (m_nRetCode == SQL_NO_DATA) {
        m_nRetCode = SQL_SUCCESS;
        *count = 0;
        return true;
    }
    if (!SQL_SUCCEEDED(m_nRetCode)) {
        ReportOdbcError(sql, statement.Handle(), context);
        return false;
    }
    *count = int32_t(qMax(statement.RowCount(), SQLLEN(0)));
    return true;
}

int CExDatabase::ExistFirst(const QString& sql, const std::function<void(OdbcStatement&)>& bind,
                            const QString& context) {
    OdbcStatement statement(this);
    SQLRETURN rc = statement.Execute(sql);
    if (!statement.IsOpen())
        return -1;
    if (!SQL_SUCCEEDED(rc)) {
        ReportOdbcError(sql, statement.Handle(), context + QLatin1Char('2'));
        return -1;
    }
    bind(statement);
    rc = statement.Fetch();
    if (rc == SQL_SUCCESS)
        return 1;
    if (rc == SQL_NO_DATA)
        return 0;
    // A warning counts as failure too: a cut text is not the value that was asked for.
    ReportOdbcError(sql, statement.Handle(), context + QLatin1Char('1'));
    return -1;
}

int CExDatabase::ExistFirstInt(const QString& sql, int32_t* value, const QString& context) {
    int32_t fetched = *value;
    const int found = ExistFirst(
        sql,
        [&fetched](OdbcStatement& statement) {
            statement.SetNull(OdbcStatement::Null::KeepsTarget);
            statement.BindInt(&fetched);
        },
        context);
    if (found == 1)
        *value = fetched;
    return found;
}

int CExDatabase::SQL_ExistInt(const QString& sql, int32_t* value) {
    return ExistFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_ExistInt"));
}

int CExDatabase::SQL_ExistLong(const QString& sql, int32_t* value) {
    return ExistFirstInt(sql, value, QStringLiteral("ExDatabase::SQL_ExistLong"));
}

int CExDatabase::SQL_ExistString(const QString& sql, QString* value) {
    constexpr int kExistStringChars = 255;
    QString fetched;
    const int found = ExistFirst(
        sql,
        [&fetched](OdbcStatement& statement) { statement.BindText(&fetched, kExistStringChars); },
        QStringLiteral("ExDatabase::SQL_ExistString"));
    if (found == 1)
        *value = fetched;
    return found;
}

void CExDatabase::QuoteText(QString& text) const {
    text.replace(QChar(0x00B4), QLatin1Char('\''));
    text = Quote(text);
}

int32_t CExDatabase::ReadAttrNr(const QString& name) {
    // The name is looked up exactly as given: an acute accent stays one, so that a name stored
    // with it is found and one stored with an apostrophe is not taken for it.
    int32_t number = -1;
    const QString sql =
        QStringLiteral("SELECT AttrNr FROM Attribute where AttrBez = %1").arg(Literal(name));
    return SQL_ExistInt(sql, &number) == 1 ? number : -1;
}

bool CExDatabase::SQL_InitLongSet(const QString& sql) {
    SQL_CloseLongSet();
    m_pLongSet = std::make_unique<OdbcStatement>(this);
    m_nRetCode = m_pLongSet->Allocate();
    if (!m_pLongSet->IsOpen()) {
        m_pLongSet.reset();
        return false;
    }
    if (!SQL_SUCCEEDED(m_pLongSet->Execute(sql))) {
        ReportOdbcError(sql, m_pLongSet->Handle(), QStringLiteral("CExDatabase::SQL_InitLongSet"));
        return false;
    }
    // A NULL leaves the value of the row before, as a bound variable keeps it.
    m_lLongSetValue = 999;
    m_pLongSet->SetNull(OdbcStatement::Null::KeepsTarget);
    m_pLongSet->BindInt(&m_lLongSetValue);
    return true;
}

bool CExDatabase::SQL_FetchLongSet(int32_t* value) {
    if (!m_pLongSet)
        return false;
    if (m_pLongSet->Fetch() != SQL_SUCCESS)
        return false;
    *value = m_lLongSetValue;
    return true;
}

bool CExDatabase::SQL_CloseLongSet() {
    m_pLongSet.reset();
    return true;
}

void CExDatabase::ReportOdbcError(const QString& sql, SQLHSTMT hstmt, const QString& context) {
    // A conflict is noted for the transaction rule also on a connection without a login record.
    if (m_pLogIn == nullptr && !m_conflictsRetried)
        return;
    const SQLSMALLINT type = hstmt != SQL_NULL_HSTMT ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
    const SQLHANDLE handle = hstmt != SQL_NULL_HSTMT ? SQLHANDLE(hstmt) : SQLHANDLE(Hdbc());
    if (handle == SQL_NULL_HANDLE)
        return;

    OdbcError error;
    if (OdbcError::FirstRecord(type, handle, &error)) {
        // Drivers quote parts of the statement in their messages.
        error.message = MessageWithoutPasswords(error.message, sql);
    } else if (!OdbcError::LastCallFailed(type, handle)) {
        // No record: the table classes report a fetch that found no row through here, which
        // an ODBC 2.x driver answered with "00000". A call that really failed without saying
        // why still shows the box, with empty message and state.
        return;
    }
    m_lastReport = error;
    const QString& stateText = error.state;
    const QString& messageText = error.message;
    if (stateText == QLatin1String("00000"))
        return;
    // A connection that is gone fails every statement: its owner says so once, instead of a
    // report per statement.
    NoteFailure(error);
    if (IsConnectionLost())
        return;
    if (m_conflictsRetried && (m_conflictNoted || error.MeansConflict())) {
        m_conflictNoted = true;
        return;
    }
    if (m_pLogIn == nullptr)
        return;
    if (error.MeansConflict()) {
        CServices::Messages().Show(
            m_pTexts ? m_pTexts->GetMsgText(kConflictMessage) : error.message, MessageButtons::Ok);
        return;
    }

    const QString errorText = messageText + QStringLiteral("\nSQLState:  ") + stateText;
    const QString report = context + QStringLiteral(":\n") + errorText;
    if (m_pTexts == nullptr) {
        CServices::Messages().Show(report, MessageButtons::Ok);
        return;
    }
    const QString text = m_pTexts->GetMsgText(1037) + QLatin1Char('\n') + report;
    if (CServices::Messages().Show(text, MessageButtons::YesNo, MessageIcon::Exclamation, 0,
                                   true) == IDYES)
        CServices::Shell().OpenUrl(FeedbackMailUrl(report, sql));
}

void CExDatabase::OnConnectionLost() {
    if (m_onConnectionLost)
        m_onConnectionLost();
}

QString CExDatabase::FeedbackMailUrl(const QString& reportText, const QString& sql) const {
    QStringList fields;
    fields << reportText;
    if (m_pLogIn != nullptr)
        fields << m_pLogIn->Programm << m_pLogIn->DBMS << m_pLogIn->GetVollerName();
    else
        fields << QString() << QString() << QString();
    fields << WithoutPasswords(sql).left(kFeedbackSqlChars);
    return ShellUrl::Mailto(SupportAddress(), QStringLiteral("Tessaro FEEDBACK"),
                            fields.join(QStringLiteral("->")));
}

QString CExDatabase::SupportAddress() {
    const QString address =
        CServices::Profile()
            .DeploymentSetting("TES_SUPPORT_ADDRESS", QStringLiteral("Feedback"),
                               QStringLiteral("SupportAddress"))
            .trimmed();
    return address.isEmpty() ? DefaultSupportAddress() : address;
}

bool CExDatabase::IsPlainName(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

bool CExDatabase::IsTableName(const QString& name) {
    static const QRegularExpression table(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return table.match(name).hasMatch();
}

bool CExDatabase::TableExists(const QString& table) {
    return Probe(table, QString());
}

bool CExDatabase::ColumnExists(const QString& column, const QString& table) {
    return !column.isEmpty() && Probe(table, column);
}

bool CExDatabase::Probe(const QString& table, const QString& column) {
    m_nRetCode = 0;
    if (!IsTableName(table) || (!column.isEmpty() && !IsPlainName(column)))
        return false;
    OdbcStatement statement(this);
    if (!SQL_SUCCEEDED(statement.Allocate()))
        return false;
    bool ok = true;
    if (GetDBMSName().compare(QLatin1String("PostgreSQL")) == 0) {
        // A failed statement inside a transaction costs PostgreSQL the transaction (or, with
        // the driver's default, is undone through the driver's own savepoints, which a
        // savepoint of ours would break). The names are looked up first, so that a missing
        // table or column never fails a statement; they hold identifier characters only, and
        // unquoted names are stored in lower case.
        const QString lookup =
            column.isEmpty()
                ? QStringLiteral("SELECT COUNT(*) FROM (SELECT to_regclass('%1') AS R) P WHERE R "
                                 "IS NOT NULL")
                      .arg(table)
                : QStringLiteral("SELECT COUNT(*) FROM pg_attribute WHERE attrelid = "
                                 "to_regclass('%1') AND attname = lower('%2') AND attnum > 0 "
                                 "AND NOT attisdropped")
                      .arg(table, column);
        int32_t found = 0;
        ok = SQL_SUCCEEDED(statement.Execute(lookup));
        statement.BindInt(&found);
        ok = ok && SQL_SUCCEEDED(statement.Fetch()) && found == 1;
        statement.Close();
    }
    const QString counted = column.isEmpty() ? QStringLiteral("*") : column;
    ok = ok &&
         SQL_SUCCEEDED(
             statement.Prepare(QStringLiteral("SELECT COUNT(%1) FROM %2").arg(counted, table))) &&
         SQL_SUCCEEDED(statement.ExecutePrepared());
    m_nRetCode = ok ? 1 : 0;
    return ok;
}

void CExDatabase::CopyToClipboard(const QString& text, bool emptyFirst) {
    CServices::Clipboard().SetText(text, emptyFirst);
}

QString CExDatabase::JoinClipboardLines(const QStringList& lines) {
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Lines that bring their own line end are glued on; bare lines get one.
        if (i == 0 || (!line.isEmpty() && line.endsWith(QLatin1Char('\n'))))
            text += line;
        else
            text += QLatin1Char('\n') + line;
    }
    return text;
}

void CExDatabase::CopyListToClipboard(const QStringList& lines, bool emptyFirst) {
    CopyToClipboard(JoinClipboardLines(lines), emptyFirst);
}
