// Titles, salutations and name splitting.
#include "recognition/AdressTextRecognizer.h"

#include "ExDatabase.h"
#include "TesCommonStruct.h"
#include "TextTable.h"

#include <QSet>

namespace {
namespace names {

// The entry of the salutation table for a salutation: the equal one, or else the one that
// differs only by a closing dot ("Mr" and the table's "Mr."); -1 when none.
qsizetype SalutationIndex(const QString& salutation, const QStringList& salutations) {
    const qsizetype at = salutations.indexOf(salutation);
    if (at >= 0 || salutation.isEmpty())
        return at;
    const auto withoutDot = [](QString text) {
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    };
    const QString wanted = withoutDot(salutation);
    for (qsizetype i = 0; i < salutations.size(); ++i) {
        if (withoutDot(salutations.at(i)) == wanted)
            return i;
    }
    return -1;
}

// The letter salutation that belongs to a salutation of the salutation table; empty when the
// table does not hold it or its number has no letter salutation.
QString LetterSalutationOf(const QString& salutation, const QStringList& salutations,
                           const QList<int>& letterNos, const QStringList& letterSalutations) {
    if (salutation.isEmpty())
        return QString();
    const qsizetype at = SalutationIndex(salutation, salutations);
    if (at < 0 || at >= letterNos.size())
        return QString();
    return letterSalutations.value(letterNos.at(at));
}

// The head of the salutation group whose word occurs in `word` as a whole word; empty when
// no group's word does.
QString HeadOf(const QString& word, const QStringList& salutationWords) {
    QString head;
    for (const QString& entry : salutationWords) {
        if (entry.startsWith(QLatin1Char('*'))) {
            head = entry.mid(1);
            continue;
        }
        QString probe = word;
        const int at =
            CAdressTextRecognizer::MatchSalutationWord(probe, entry, entry, false, false, true);
        if (at >= 0)
            return head;
    }
    return QString();
}

// The conjunction between the two salutations of a couple as the salutation writes it; empty
// for any other word.
QString Conjunction(const QString& word) {
    if (word == QLatin1String("und") || word == QLatin1String("u."))
        return QStringLiteral(" und ");
    if (word == QLatin1String("&") || word == QLatin1String("and"))
        return QLatin1Char(' ') + word + QLatin1Char(' ');
    return QString();
}

// Titles of nobility are part of the surname.
bool IsNobilityTitle(const QString& word) {
    static const QStringList titles{
        "Freiherr",   "Freifrau", "Freiin",  "Graf",   "Gräfin",   "Baron",  "Baronin", "Prinz",
        "Prinzessin", "Fürst",    "Fürstin", "Herzog", "Herzogin", "Ritter", "Edler",   "Edle"};
    return titles.contains(word);
}

// A German diminutive of a given name ("Ännchen", "Mariechen", "Gretlein") stands for a girl
// or a woman when the list of women's names holds its base name: the stem, or the stem with a
// closing e or a, each also with its umlauts undone ("ännchen" to "ann").
bool IsFemaleDiminutive(const QString& folded, const QSet<QString>& femaleNames) {
    QString stem;
    for (const QLatin1String suffix : {QLatin1String("chen"), QLatin1String("lein")})
        if (folded.endsWith(suffix))
            stem = folded.chopped(suffix.size());
    if (stem.size() < 2)
        return false;
    QString plain = stem;
    plain.replace(u'ä', u'a').replace(u'ö', u'o').replace(u'ü', u'u');
    for (const QString& base : {stem, plain})
        for (const QLatin1String ending :
             {QLatin1String(""), QLatin1String("e"), QLatin1String("a")})
            if (femaleNames.contains(base + ending))
                return true;
    return false;
}

} // namespace names
} // namespace

// The letter salutation is in and out: a letter salutation that a reader already found stays,
// and only an empty one is guessed. The words in front of the salutation and the titles are not
// part of `rest`.
void CAdressTextRecognizer::GuessTitleAndSalutation(const QString& text, QString& salutation,
                                                    QString& letterSalutation, QString& title1,
                                                    QString& title2, QString& rest) const {
    QString plain = text;
    plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
    plain.replace(QLatin1Char('\t'), QLatin1Char(' '));
    plain.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QStringList words;
    SplitList(plain, QLatin1Char(' '), words);

    // A word of the title list is a title, also where the salutation list holds it: "Dr. Anna
    // Schmidt" has the title Dr., and her salutation comes from a word such as "Frau" or from
    // her first name.
    QStringList salutationCandidates;
    for (const QString& entry : m_words.salutationWords) {
        if (!IsTitle(entry))
            salutationCandidates.append(entry);
    }
    int salutationAt = -1;
    const QString salutationWord = FindTextInList(salutationCandidates, words, salutationAt);
    salutation = salutationWord.isEmpty() ? QString()
                                          : names::HeadOf(salutationWord, m_words.salutationWords);
    // The head in the table's spelling ("Mr."), so that the address names a salutation of the
    // table.
    if (const qsizetype entry = names::SalutationIndex(salutation, m_lookup.salutations);
        entry >= 0)
        salutation = m_lookup.salutations.at(entry);

    // A couple ("Herr und Frau Müller"): the second salutation joins the first, so that neither
    // it nor the conjunction ends up in the names.
    if (salutationAt >= 0 && salutationAt + 2 < words.size() && !salutation.isEmpty() &&
        salutationCandidates.contains(words.at(salutationAt + 2))) {
        const QString conjunction = names::Conjunction(words.at(salutationAt + 1));
        const QString second = names::HeadOf(words.at(salutationAt + 2), m_words.salutationWords);
        if (!conjunction.isEmpty() && !second.isEmpty()) {
            salutation += conjunction + second;
            words[salutationAt + 1].clear();
            words[salutationAt + 2].clear();
            salutationAt += 2;
        }
    }

    int title1At = -1;
    int title2At = -1;
    const QStringList titles = Titles();
    title1 = FindTextInList(titles, words, title1At);
    title2 = FindTextInList(titles, words, title2At);

    const int restFrom = title2At >= 0 ? title2At : title1At >= 0 ? title1At : salutationAt;
    if (restFrom < 0)
        rest = plain;
    else
        rest = words.mid(restFrom + 1).join(QLatin1Char(' ')).trimmed();

    if (title1 == QLatin1String("Prof."))
        title1 = QStringLiteral("Professor");
    if (title2 == QLatin1String("Prof."))
        title2 = QStringLiteral("Professor");

    if (letterSalutation.isEmpty() && !salutation.isEmpty())
        letterSalutation =
            names::LetterSalutationOf(salutation, m_lookup.salutations,
                                      m_lookup.salutationLetterNos, m_lookup.letterSalutations);
}

void CAdressTextRecognizer::GuessSalutationFromFirstName(const QString& name, QString& firstName,
                                                         QString& surname, QString& salutation,
                                                         QString& letterSalutation) const {
    firstName.clear();
    surname.clear();
    salutation.clear();
    letterSalutation.clear();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;

    // Runs of blanks separate as one blank: an empty word would count as a name.
    const QStringList words = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype comma = -1;
    for (qsizetype i = 0; i < words.size() && comma < 0; ++i) {
        if (words.at(i).contains(QLatin1Char(',')))
            comma = i;
    }
    if (comma >= 0) {
        surname = words.mid(0, comma + 1).join(QLatin1Char(' ')).remove(QLatin1Char(','));
        firstName = words.mid(comma + 1).join(QLatin1Char(' '));
    } else if (words.size() == 2) {
        firstName = words.at(0);
        surname = words.at(1);
    } else if (words.size() == 4 && !names::Conjunction(words.at(1)).isEmpty()) {
        // A couple: "Hans und Erika Meier" has the first names of both and one surname.
        firstName = words.mid(0, 3).join(QLatin1Char(' '));
        surname = words.at(3);
    } else if (words.size() == 3 || words.size() == 4) {
        // A second word in lower case (von, van, de) or a title of nobility begins the surname.
        const QChar second = words.at(1).at(0);
        const qsizetype firstNameWords =
            second.toLower() == second || names::IsNobilityTitle(words.at(1)) ? 1 : 2;
        firstName = words.mid(0, firstNameWords).join(QLatin1Char(' '));
        surname = words.mid(firstNameWords).join(QLatin1Char(' '));
    } else {
        surname = words.join(QLatin1Char(' '));
    }
    firstName = firstName.trimmed();
    surname = surname.trimmed();

    GuessSalutationOfFirstName(firstName, salutation, letterSalutation);
}

void CAdressTextRecognizer::GuessSalutationOfFirstName(const QString& firstName,
                                                       QString& salutation,
                                                       QString& letterSalutation) const {
    salutation.clear();
    letterSalutation.clear();
    QString key = firstName.trimmed();
    key.remove(QLatin1Char('\''));
    key = key.section(QLatin1Char(' '), 0, 0);
    if (key.isEmpty())
        return;

    // An earlier address with that first name knows best; without one (or without a
    // connection) the lists of given names decide. A name they do not know gives no
    // salutation: a guessed one would greet a woman as a man.
    QString stored;
    bool found = false;
    if (m_pDb) {
        const QString sql = CTextTable::Format(
            QStringLiteral("select anrede from adressen where vorname = '%s' and art < %d"),
            {m_pDb->Quote(key), QStringLiteral("6")});
        found = m_pDb->SQL_FetchString(sql, &stored);
    }
    QString folded = key.toCaseFolded();
    // A double name the lists do not know whole goes by its first part ("Hans-Jürgen").
    if (!m_words.femaleFirstNames.contains(folded) && !m_words.maleFirstNames.contains(folded) &&
        folded.indexOf(QLatin1Char('-')) > 0)
        folded = folded.section(QLatin1Char('-'), 0, 0);
    if (found)
        salutation = StripBlanked(stored).left(40);
    else if (m_words.femaleFirstNames.contains(folded) ||
             names::IsFemaleDiminutive(folded, m_words.femaleFirstNames))
        salutation = QStringLiteral("Frau");
    else if (m_words.maleFirstNames.contains(folded))
        salutation = QStringLiteral("Herr");
    letterSalutation = LetterSalutationOf(salutation);
}

QString CAdressTextRecognizer::LetterSalutationOf(const QString& salutation) const {
    return names::LetterSalutationOf(salutation, m_lookup.salutations, m_lookup.salutationLetterNos,
                                     m_lookup.letterSalutations);
}
