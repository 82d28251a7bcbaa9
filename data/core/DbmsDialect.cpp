/*
 * Matches a reported database name against a fixed table and builds SQL fragments in the spelling
 * of the entry found. Entries are handed out as pointers into that constant table, so nobody frees
 * them. The static builders accept a null entry and then use the standard form. Columns,
 * expressions and literals are inserted as given, so callers must quote them beforehand.
 */
#include "core/DbmsDialect.h"

#include "Database.h"

#include <QRegularExpression>

namespace {

using B = CDbmsDialect::Backslash;
using P = CDbmsDialect::Probe;
using S = CDbmsDialect::Strings;
using R = CDbmsDialect::Roles;

// In the order of matching: the whole-name entries must not be taken by a longer name.
const CDbmsDialect kDialects[] = {
    {"ACCESS", 0, "%", "ucase", "", "LTRIM", "", B::Never, P::Wildcard, S::Standard, R::None, '"'},
    {"SQLBASE", 0, "%", "@UPPER", "@LOWER", "@TRIM", "", B::Never, P::Umlaut, S::Standard, R::None,
     '"'},
    {"MICROSOFT SQL SERVER", 0, "%", "UPPER", "", "LTRIM", "SOUNDEX", B::Never, P::ServerUser,
     S::Standard, R::AppRole, '"'},
    {"DB2", 3, "%", "UPPER", "", "LTRIM", "", B::Never, P::None, S::Standard, R::None, '"'},
    {"MYSQL", 5, "%", "UPPER", "", "LTRIM", "", B::AskSqlMode, P::None, S::Concat, R::SetRole, '`',
     "", "CHAR"},
    {"MARIADB", 7, "%", "UPPER", "", "LTRIM", "", B::AskSqlMode, P::None, S::Concat, R::SetRole,
     '`', "", "CHAR"},
    // GERMAN is registered by our extension, which every data source of ours loads.
    {"SQLITE", 6, "%", "UPPER", "", "LTRIM", "SOUNDEX", B::Never, P::None, S::Standard, R::None,
     '"', "GERMAN"},
    {"ORACLE", 6, "%", "UPPER", "", "LTRIM", "SOUNDEX", B::Never, P::ServerUserCharset, S::Standard,
     R::None, '"'},
    {"SAP DB", 6, "%", "UCASE", "", "LTRIM", "", B::Never, P::None, S::Standard, R::None, '"'},
    {"MAX DB", 6, "%", "UCASE", "", "LTRIM", "", B::Never, P::None, S::Standard, R::None, '"'},
    {"INFORMIX", 8, "%", "UPPER", "", "TRIM", "", B::Never, P::None, S::Standard, R::None, '"'},
    {"FIREBIRD", 8, "%", "UPPER", "", "LTRIM", "", B::Always, P::None, S::Standard, R::None, '"'},
    // The ICU collation that initdb imports on every server built with ICU.
    {"POSTGRESQL", 10, "%", "UPPER", "LOWER", "LTRIM", "", B::AskStandardStrings, P::Umlaut,
     S::Overlay, R::SetRole, '"', "\"de-x-icu\""},
};

S StringsOf(const CDbmsDialect* dialect) {
    return dialect ? dialect->strings : S::Standard;
}

QString Number(int value) {
    return QString::number(value);
}

} // namespace

// The comparison is case-sensitive, so the name must come in capitals, and the first hit wins.
// With length 3, "DB2/LINUX" is cut to "DB2" and matches; with length 0, "ACCESS X" does not match
// "ACCESS". A new entry needs the length of its own name, or no longer name can match it.
const CDbmsDialect* CDbmsDialect::Find(const QString& dbmsName) {
    for (const CDbmsDialect& dialect : kDialects) {
        const QString name = QString::fromLatin1(dialect.name);
        const bool match = dialect.matchLength == 0 ? dbmsName == name
                                                    : dbmsName.left(dialect.matchLength) == name;
        if (match)
            return &dialect;
    }
    return nullptr;
}

QString CDbmsDialect::PaddedSql(const CDbmsDialect* dialect, const QString& column,
                                const QString& padLiteral, int width) {
    // COALESCE keeps a NULL column from turning the whole joined text into NULL. For width 4 and
    // pad '----', 'AB' becomes 'AB----' and is cut to 'AB--', while 'ABCDEF' gives 'ABCD'.
    if (StringsOf(dialect) == S::Concat)
        return QStringLiteral("SUBSTRING(CONCAT(COALESCE(%1, ''), %2), 1, %3)")
            .arg(column, padLiteral, Number(width));
    return QStringLiteral("substr(COALESCE(%1, '') || %2, 1, %3)")
        .arg(column, padLiteral, Number(width));
}

QString CDbmsDialect::ReplaceCharacterSql(const CDbmsDialect* dialect, const QString& column,
                                          int place, const QString& markLiteral,
                                          const QString& padLiteral, int width) {
    const QString padded = PaddedSql(dialect, column, padLiteral, width);
    switch (StringsOf(dialect)) {
    case S::Concat:
        // INSERT counts from 1, hence place + 1, and overwrites exactly one character.
        return QStringLiteral("INSERT(%1, %2, 1, %3)").arg(padded, Number(place + 1), markLiteral);
    case S::Overlay:
        return QStringLiteral("overlay(%1 placing %2 from %3 for 1)")
            .arg(padded, markLiteral, Number(place + 1));
    case S::Standard:
        break;
    }
    // The padding is not cut here: the piece behind the place ends at the width anyway.
    const QString extended = QStringLiteral("COALESCE(%1, '') || %2").arg(column, padLiteral);
    // For width 5, place 2, pad '-----' and mark 'X', 'AB' is extended to 'AB-----': two
    // characters from the front, the mark, then two from position 4 give 'ABX--'. At place 4 the
    // last length is 0 and the mark ends the text.
    return QStringLiteral("substr(%1, 1, %2) || %3 || substr(%1, %4, %5)")
        .arg(extended, Number(place), markLiteral, Number(place + 2), Number(width - place - 1));
}

QString CDbmsDialect::GermanOrder(const CDbmsDialect* dialect, const QString& expression) {
    if (!dialect || !*dialect->germanCollation)
        return expression;
    return expression + QStringLiteral(" COLLATE ") + QLatin1String(dialect->germanCollation);
}

QString CDbmsDialect::GermanOrder(const CDatabase* db, const QString& expression) {
    // The name as the logon looks it up (the login record holds 63 characters of it).
    const CDbmsDialect* dialect = db ? Find(db->GetDBMSName().left(63).toUpper()) : nullptr;
    // Another stock's SQLite data source may lack our extension: its lists then come in the
    // built-in order rather than not at all.
    if (dialect && *dialect->germanCollation &&
        !db->HasSqliteCollation(QLatin1String(dialect->germanCollation)))
        return expression;
    // A null connection or an unknown system arrives here as a null dialect and leaves the
    // expression unchanged.
    return GermanOrder(dialect, expression);
}

QString CDbmsDialect::AsText(const CDatabase* db, const QString& expression) {
    const CDbmsDialect* dialect = db ? Find(db->GetDBMSName().left(63).toUpper()) : nullptr;
    return QStringLiteral("CAST(%1 AS %2)")
        .arg(expression, QLatin1String(dialect ? dialect->anyText : "TEXT"));
}

bool CDbmsDialect::IsRoleName(const QString& name) {
    // Anchored at both ends, so a valid name inside a longer text does not pass, nor does one with
    // a trailing line break. One first character plus up to 62 more gives the limit of 63.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]{0,62}")));
    return plain.match(name).hasMatch();
}

QString CDbmsDialect::QuoteIdentifier(const QString& name) const {
    const QString quote = QString(QLatin1Char(identifierQuote));
    QString inner = name;
    // Doubled before the outer quotes are added, or those would be doubled too: a"b becomes
    // "a""b".
    inner.replace(quote, quote + quote);
    return quote + inner + quote;
}
