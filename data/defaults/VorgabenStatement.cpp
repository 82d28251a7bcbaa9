#include "defaults/VorgabenStatement.h"

#include <QList>

#include <string_view>

namespace {

// A token points into the statement it was read from, which outlives it: a defaults file has
// about a thousand statements, and a copy of every word made the check most of the import's time.
struct Token {
    enum Kind { Word, Number, Text, Symbol, End } kind = End;
    QStringView text; // words in the statement's own case
};

bool isWordStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Splits the statement as the server would; false for any character or sequence that has no
// place in a plain statement (separators, comments, quoted names, parameters).
bool tokenize(const QString& sql, bool escapeBackslash, QList<Token>* tokens) {
    // The characters as plain code units: the check looks at every one of them.
    const char16_t* const s = reinterpret_cast<const char16_t*>(sql.constData());
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const char16_t c = s[i];
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            ++i;
        } else if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < n && (isWordStart(s[i]) || isDigit(s[i])))
                ++i;
            tokens->append(Token{Token::Word, QStringView(sql).mid(start, i - start)});
        } else if (isDigit(c)) {
            const qsizetype start = i;
            while (i < n && isDigit(s[i]))
                ++i;
            if (i + 1 < n && s[i] == u'.' && isDigit(s[i + 1])) {
                ++i;
                while (i < n && isDigit(s[i]))
                    ++i;
            }
            if (i < n && isWordStart(s[i]))
                return false; // "1e5", "0x1F"
            tokens->append(Token{Token::Number, QStringView(sql).mid(start, i - start)});
        } else if (c == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (escapeBackslash && s[i] == u'\\') {
                    i += 2;
                } else if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') {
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
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            return false; // a comment
        } else if (std::u16string_view(u"(),=<>!+-").find(c) != std::u16string_view::npos) {
            tokens->append(Token{Token::Symbol, QStringView(sql).mid(i, 1)});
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
    // Words in any case; `text` in lower case.
    bool Is(Token::Kind kind, const char* text) const {
        return Peek().kind == kind && Equals(Peek(), text);
    }
    static bool Equals(const Token& token, const char* text) {
        return token.text.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    }
    bool Take(Token::Kind kind, const char* text) {
        if (!Is(kind, text))
            return false;
        ++m_at;
        return true;
    }
    // The word in lower case to `word` where one is given.
    bool TakeWord(QString* word = nullptr) {
        if (Peek().kind != Token::Word)
            return false;
        if (word)
            *word = Peek().text.toString().toLower();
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
        do {
            if (!TakeWord())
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
                if (Equals(token, "select") ||
                    (Peek(1).kind == Token::Symbol && Equals(Peek(1), "(") && !Equals(token, "in")))
                    return false;
            } else if (token.kind == Token::Symbol && Equals(token, "(")) {
                ++depth;
            } else if (token.kind == Token::Symbol && Equals(token, ")")) {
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
        do {
            if (!p.TakeWord() || !p.Take(Token::Symbol, "=") || !p.Value())
                return Malformed;
        } while (p.Take(Token::Symbol, ","));
        return p.OptionalWhere() ? Allowed : Malformed;
    }
    }
    return Malformed;
}
