/*
 * Splits a start string at its first two blanks and at the last slash behind them, after taking
 * the suffixes off the end. StripSuffixes serves the parsing, a password handed in later and the
 * removal of the password alike, so a suffix means the same in each place.
 */
#include "logon/StartString.h"

// Flags are only ever set, so TakePassword keeps those of the start string. The order matters:
// "pw\a\d" gives "pw", while "pw\d\a" keeps "\d".
QString CStartString::StripSuffixes(const QString& text, bool* diagnostic, bool* appRole) {
    QString rest = text;
    if (rest.size() <= 1)
        return rest;
    if (rest.endsWith(QLatin1String("\\d"))) {
        rest.chop(2);
        *diagnostic = true;
    }
    if (rest.endsWith(QLatin1String("\\a"))) {
        rest.chop(2);
        *appRole = true;
    }
    return rest;
}

CStartString CStartString::Parse(const QString& text) {
    CStartString result;
    const QString rest = StripSuffixes(text, &result.diagnostic, &result.appRole);

    const int first = rest.indexOf(QLatin1Char(' '));
    const int second = first < 0 ? -1 : rest.indexOf(QLatin1Char(' '), first + 1);
    // With fewer than two blanks the whole text is the data source.
    if (second < 0) {
        result.dataSource = rest;
        return result;
    }
    result.dataSource = rest.left(first);
    result.profile = rest.mid(first + 1, second - first - 1);
    if (result.profile == QLatin1String("-"))
        result.profile = QStringLiteral("Standard");
    result.m_userPart = rest.mid(second + 1);

    const int slash = result.m_userPart.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        result.user = result.m_userPart.left(slash);
        result.password = result.m_userPart.mid(slash + 1);
    } else {
        result.user = result.m_userPart;
    }
    return result;
}

void CStartString::TakePassword(const QString& text) {
    password = StripSuffixes(text, &diagnostic, &appRole);
}

// "Q - meier/pw\d" becomes "Q - meier\d", but "Q - a/b/pw" becomes "Q - a/b/": without that slash,
// b would be read as the password.
QString CStartString::WithoutPassword(const QString& text) {
    bool diagnostic = false;
    bool appRole = false;
    const QString rest = StripSuffixes(text, &diagnostic, &appRole);
    const QString suffixes = text.mid(rest.size());
    const int first = rest.indexOf(QLatin1Char(' '));
    const int second = first < 0 ? -1 : rest.indexOf(QLatin1Char(' '), first + 1);
    const int slash = rest.lastIndexOf(QLatin1Char('/'));
    if (second < 0 || slash <= second || slash == rest.size() - 1)
        return text; // no password in it
    const QString user = rest.mid(second + 1, slash - second - 1);
    const bool keepSlash = user.isEmpty() || user.contains(QLatin1Char('/'));
    return rest.left(keepSlash ? slash + 1 : slash) + suffixes;
}
