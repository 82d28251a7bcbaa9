/*
 * Sorts a communication kind by its name into a role and a side. Of splits the upper-cased name
 * into words, lets RoleOfWord judge the first, and accepts the remaining words only as a side or a
 * number. One unknown word makes the result role None and side Neutral.
 */
#include "lookup/KommRole.h"

#include <QRegularExpression>
#include <QStringList>

namespace KommRoleLocal {

KommRole::Role RoleOfWord(const QString& word) {
    using namespace KommRole;
    const auto is = [&word](std::initializer_list<const char*> words) {
        for (const char* w : words) {
            if (word == QLatin1String(w))
                return true;
        }
        return false;
    };
    // The order of the tests decides for compound words: "MOBILTELEFON" and "MOBILFAX" both
    // contain MOBIL and end here, before FAX is looked for. TELEFAX is caught by the contains test
    // for FAX.
    if (word.contains(QLatin1String("MOBIL")) || is({"HANDY", "CELL", "CELLPHONE"}))
        return Mobile;
    if (word.contains(QLatin1String("FAX")))
        return Fax;
    if (is({"PAGER", "PIEPSER", "FUNKRUF", "BEEPER"}))
        return Pager;
    if (is({"EMAIL", "MAIL", "EMAILADRESSE"}))
        return Mail;
    if (is({"INTERNET", "WEB", "WEBSITE", "HOMEPAGE", "URL", "WWW"}))
        return Web;
    if (is({"MESSENGER", "CHAT", "IM"}))
        return Messenger;
    if (is({"TELEFON", "TEL", "FON", "PHONE", "TELEPHONE", "TELEFONNUMMER"}))
        return Phone;
    return None;
}

} // namespace KommRoleLocal

KommRole::Kind KommRole::Of(const QString& name) {
    // "E-Mail" and "EMail" are one word; so are the halves of "Telefon/Fax".
    QString upper = name.toUpper();
    upper.remove(QLatin1Char('-'));
    static const QRegularExpression blanks(QStringLiteral("[\\s/.,]+"));
    const QStringList words = upper.split(blanks, Qt::SkipEmptyParts);
    Kind kind;
    // A name of blanks or punctuation alone has no first word to take below.
    if (words.isEmpty())
        return kind;
    const Role role = KommRoleLocal::RoleOfWord(words.first());
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& w = words.at(i);
        bool number = false;
        // "Mobil 2" stays Mobile, but "Mobil 2a" is no number and falls through to the rejection.
        w.toInt(&number);
        if (number)
            continue;
        // If several words name a side, the last one counts. The words with umlauts use
        // QStringLiteral because QLatin1String would read their UTF-8 bytes as separate characters
        // and not match.
        if (w.startsWith(QLatin1String("PRIVAT")) || w == QLatin1String("HOME") ||
            w == QLatin1String("ZUHAUSE"))
            kind.side = Private;
        else if (w.startsWith(QStringLiteral("GESCHÄFT")) ||
                 w.startsWith(QLatin1String("GESCHAEFT")) ||
                 w.startsWith(QLatin1String("DIENST")) || w == QLatin1String("BUSINESS") ||
                 w == QLatin1String("WORK") || w == QStringLiteral("BÜRO") ||
                 w == QLatin1String("BUERO"))
            kind.side = Business;
        else
            return Kind();
    }
    kind.role = role;
    return role == None ? Kind() : kind;
}
