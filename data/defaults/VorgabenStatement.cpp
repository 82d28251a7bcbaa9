#include "defaults/VorgabenStatement.h"

#include <QList>

namespace {

struct Token {
    enum Kind { Word, Number, Text, Symbol, End } kind = End;
    QString text; // words in lower case
};

bool isWordStart(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Splits the statement as the server would; false for any character or sequence that has no
// place in a plain statement (separators, comments, quoted names, parameters).
bool tokenize(const QString& sql, bool escapeBackslash, QList<Token>* tokens) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r')) {
            ++i;
        } else if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < n && (isWordStart(sql[i]) || isDigit(sql[i])))
                ++i;
            tokens->append(Token{Token::Word, sql.mid(start, i - start).toLower()});
        } else if (isDigit(c)) {
            const qsizetype start = i;
            while (i < n && isDigit(sql[i]))
                ++i;
            if (i + 1 < n && sql[i] == QLatin1Char('.') && isDigit(sql[i + 1])) {
                ++i;
                while (i < n && isDigit(sql[i]))
                    ++i;
            }
            if (i < n && isWordStart(sql[i]))
                return false; // "1e5", "0x1F"
            tokens->append(Token{Token::Number, sql.mid(start, i - start)});
        } else if (c == QLatin1Char('\'')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (escapeBackslash && sql[i] == QLatin1Char('\\')) {
                    i += 2;
                } else if (sql[i] == QLatin1Char('\'')) {
                    if (i + 1 < n && sql[i + 1] == QLatin1Char('\'')) {
                        i += 2;
                    } else {
                        ++i;
                        closed = true;
                        break;
                    }
                } else {
                    ++i;
                }
            }
            if (!closed)
                return false;
            tokens->append(Token{Token::Text, {}});
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            return false; // a comment
        } else if (QStringLiteral("(),=<>!+-").contains(c)) {
            tokens->append(Token{Token::Symbol, QString(c)});
            ++i;
        } else {
            return false;
        }
    }
    tokens->append(Token{Token::End, {}});
    return true;
}

class Parser {
public:
    explicit Parser(const QList<Token>& tokens) : m_tokens(tokens) {}

    const Token& Peek(int ahead = 0) const {
        return m_tokens[std::min<qsizetype>(m_at + ahead, m_tokens.size() - 1)];
    }
    bool AtEnd() const { return Peek().kind == Token::End; }
    bool Is(Token::Kind kind, const char* text) const {
        return Peek().kind == kind && Peek().text == QLatin1String(text);
    }
    bool Take(Token::Kind kind, const char* text) {
        if (!Is(kind, text))
            return false;
        ++m_at;
        return true;
    }
    bool TakeWord(QString* word) {
        if (Peek().kind != Token::Word)
            return false;
        *word = Peek().text;
        ++m_at;
        return true;
    }

    // A literal: a text, a number with an optional sign, or NULL.
    bool Value() {
        if (Peek().kind == Token::Text) {
            ++m_at;
            return true;
        }
        if (Take(Token::Word, "null"))
            return true;
        if (Is(Token::Symbol, "-") || Is(Token::Symbol, "+"))
            ++m_at;
        if (Peek().kind != Token::Number)
            return false;
        ++m_at;
        return true;
    }

    bool ColumnList() {
        if (!Take(Token::Symbol, "("))
            return false;
        QString column;
        do {
            if (!TakeWord(&column))
                return false;
        } while (Take(Token::Symbol, ","));
        return Take(Token::Symbol, ")");
    }

    bool ValueList() {
        if (!Take(Token::Symbol, "("))
            return false;
        do {
            if (!Value())
                return false;
        } while (Take(Token::Symbol, ","));
        return Take(Token::Symbol, ")");
    }

    // A condition of column names, literals and comparisons; no word may call a function and
    // none may open a sub-query.
    bool Condition() {
        int depth = 0;
        bool any = false;
        while (!AtEnd()) {
            const Token& token = Peek();
            if (token.kind == Token::Word) {
                if (token.text == QLatin1String("select") ||
                    (Peek(1).kind == Token::Symbol && Peek(1).text == QLatin1String("(") &&
                     token.text != QLatin1String("in")))
                    return false;
            } else if (token.kind == Token::Symbol && token.text == QLatin1String("(")) {
                ++depth;
            } else if (token.kind == Token::Symbol && token.text == QLatin1String(")")) {
                if (--depth < 0)
                    return false;
            }
            any = true;
            ++m_at;
        }
        return any && depth == 0;
    }

    bool OptionalWhere() {
        if (AtEnd())
            return true;
        return Take(Token::Word, "where") && Condition();
    }

private:
    const QList<Token>& m_tokens;
    qsizetype m_at = 0;
};

} // namespace

QStringList CVorgabenStatement::TablesOf(const QString& section) {
    // Every table a section empties in any of the programs; the salutation lists bring the
    // department list with them.
    if (section == QLatin1String("#int") || section == QLatin1String("#ini"))
        return {"admininfo", "dbinfo", "feldinfo", "feldnamen", "admingruppe"};
    if (section == QLatin1String("#av"))
        return {"vganreden", "vgbriefanreden", "vgberufe",     "vgpositionen",
                "vgzusatz",  "vgtitel",        "vgabteilungen"};
    if (section == QLatin1String("#eti"))
        return {"labels", "labeluserprinters"};
    if (section == QLatin1String("#lid"))
        return {"lkzleinstellungen", "lkzl"};
    if (section == QLatin1String("#blz"))
        return {"blz"};
    if (section == QLatin1String("#plz"))
        return {"plz", "plzint"};
    if (section == QLatin1String("#komm"))
        return {"kommunikation"};
    if (section == QLatin1String("#af"))
        return {"ausformate", "afchop"};
    return {};
}

CVorgabenStatement::Verdict CVorgabenStatement::Check(const QString& sql, const QString& section,
                                                      bool escapeBackslash) {
    QList<Token> tokens;
    if (!tokenize(sql, escapeBackslash, &tokens))
        return Malformed;
    Parser p(tokens);
    enum { Insert, Delete, Update } kind;
    if (p.Take(Token::Word, "insert") && p.Take(Token::Word, "into"))
        kind = Insert;
    else if (p.Take(Token::Word, "delete") && p.Take(Token::Word, "from"))
        kind = Delete;
    else if (p.Take(Token::Word, "update"))
        kind = Update;
    else
        return UnknownKind;

    QString table;
    if (!p.TakeWord(&table))
        return Malformed;
    if (!TablesOf(section).contains(table))
        return ForeignTable;

    switch (kind) {
    case Insert:
        if (p.Is(Token::Symbol, "(") && !p.ColumnList())
            return Malformed;
        if (!p.Take(Token::Word, "values"))
            return Malformed;
        do {
            if (!p.ValueList())
                return Malformed;
        } while (p.Take(Token::Symbol, ","));
        return p.AtEnd() ? Allowed : Malformed;
    case Delete:
        return p.OptionalWhere() ? Allowed : Malformed;
    case Update: {
        if (!p.Take(Token::Word, "set"))
            return Malformed;
        QString column;
        do {
            if (!p.TakeWord(&column) || !p.Take(Token::Symbol, "=") || !p.Value())
                return Malformed;
        } while (p.Take(Token::Symbol, ","));
        return p.OptionalWhere() ? Allowed : Malformed;
    }
    }
    return Malformed;
}
