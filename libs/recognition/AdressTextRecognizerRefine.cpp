// Refinement of the recognised fields.
#include "recognition/AdressTextRecognizer.h"

#include "TextTrim.h"
#include "postal/IOPLZ.h"

#include <algorithm>

namespace {
namespace refine {

enum {
    Firma = 5,
    Gebaeude = 9,
    BAnrede = 10,
    Anrede = 12,
    Titel = 17,
    Titel2 = 18,
    Vorname = 19,
    Name = 20,
    Landkennung = 22,
    Land = 23,
    Staat = 24,
    Strasse = 25,
    Plz = 27,
    Ort = 29,
    StrZusatz = 31,
    Postfach = 32,
    PPlz = 33,
    PfOrt = 34,
    GPlz = 35,
    GkOrt = 36
};
constexpr int kCompanyWidth = 40;

// Puts `replacement` in place of the `length` characters at `position`; spaced, with one blank
// on either side and the runs of two blanks this leaves made one.
// Each word of capitals of two letters or more with only its first letter, and the first after
// a hyphen or an apostrophe, in capitals ("MÜLLER-LÜDENSCHEIDT" Müller-Lüdenscheidt); any
// other word as it stands.
QString UsualCaseOfCapitals(const QString& name) {
    QStringList words = name.split(QLatin1Char(' '));
    for (QString& word : words) {
        int letters = 0;
        bool lower = false;
        for (const QChar ch : word) {
            letters += ch.isLetter() ? 1 : 0;
            lower = lower || ch.isLower();
        }
        if (letters < 2 || lower)
            continue;
        bool start = true;
        for (QChar& ch : word) {
            if (ch.isLetter()) {
                ch = start ? ch : ch.toLower();
                start = false;
            } else {
                start = ch == QLatin1Char('-') || ch == QLatin1Char('\'');
            }
        }
    }
    return words.join(QLatin1Char(' '));
}

void ReplaceAt(QString& text, qsizetype position, qsizetype length, const QString& replacement,
               bool spaced) {
    const QString left = TrimmedEnd(text.left(position));
    const QString right = TrimmedStart(text.mid(position + length));
    if (!spaced) {
        text = left + replacement + right;
        return;
    }
    text = (left + QLatin1Char(' ') + replacement + QLatin1Char(' ') + right).trimmed();
    text.replace(QLatin1String("  "), QLatin1String(" "));
}

// The first place where a degree variant stands in `text`, ignoring case. An abbreviation
// written without its dot ("ing ", "med ") must begin a word: it is part of "Henning" and
// "Mohammed" otherwise. A variant that ends with a letter must end a word ("Ingenieur" is no
// part of "Ingenieurbüro", "Professor" none of "Professorin"), except the variants of a prefix
// ("Wirtschafts" of "Wirtschaftsingenieur").
qsizetype FindVariant(const QString& text, const QString& variant, bool prefix = false) {
    if (variant.isEmpty())
        return -1;
    const bool mustBeginWord =
        variant.endsWith(QLatin1Char(' ')) && variant.at(0).isLetterOrNumber();
    const bool mustEndWord = !prefix && variant.at(variant.size() - 1).isLetterOrNumber();
    for (qsizetype at = text.indexOf(variant, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(variant, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + variant.size();
        if (mustBeginWord && at > 0 && text.at(at - 1).isLetterOrNumber())
            continue;
        if (mustEndWord && end < text.size() && text.at(end).isLetterOrNumber())
            continue;
        return at;
    }
    return -1;
}

// Every whole-word occurrence of `word` replaced: "Ingenieurbüro" stays as it is.
void ReplaceWord(QString& text, const QString& word, const QString& replacement) {
    for (qsizetype at = FindVariant(text, word); at >= 0;) {
        if (text.mid(at, word.size()) != word) {
            const qsizetype next = FindVariant(text.mid(at + 1), word);
            at = next < 0 ? -1 : at + 1 + next;
            continue;
        }
        text.replace(at, word.size(), replacement);
        const qsizetype next = FindVariant(text.mid(at + replacement.size()), word);
        at = next < 0 ? -1 : at + replacement.size() + next;
    }
}

void ReplaceTwice(QString& text, const char* from, const char* to) {
    for (int pass = 0; pass < 2; ++pass)
        text.replace(QLatin1String(from), QLatin1String(to));
}

} // namespace refine
} // namespace

void CAdressTextRecognizer::AnalyseLines(QStringList& v) {
    using namespace refine;
    if (v.size() < FieldCount)
        v.resize(FieldCount);
    // A medium number outside the record plays no role: its values go to 200, which names no
    // field.
    const auto roleField = [&](int role) {
        const int field = RoleField(role);
        return field > 0 && field < v.size() ? field : 200;
    };
    const int e = roleField(RoleMail);
    const int w = roleField(RoleWeb);
    const int t = roleField(RolePhone);
    const int f = roleField(RoleFax);
    const int m = roleField(RoleMobile);

    QString domainCountry, mail, web;
    FindMailAndWeb(v.at(e), v.at(w), domainCountry, mail, web);
    v[e] = mail;
    v[w] = web;

    // Salutation and titles, then the degrees out of what is left of the name line.
    const QString nameText =
        v.at(Anrede) + QLatin1Char(' ') + v.at(Titel) + QLatin1Char(' ') + v.at(Titel2);
    PersonParts person;
    person.letterSalutation = v.at(BAnrede);
    SplitSalutationAndTitles(nameText, person);
    v[BAnrede] = person.letterSalutation;
    v[Anrede] = person.salutation;
    v[Titel] = person.title1;
    v[Titel2] = person.title2;
    const QString remainingName = person.rest;

    bool salutationOfFirstName = false;
    if (v.at(Vorname).isEmpty() && v.at(Name).isEmpty()) {
        QString firstName, surname, guessed, guessedLetter;
        GuessSalutationFromFirstName(remainingName, firstName, surname, guessed, guessedLetter);
        // Without a salutation the first name gives both; a salutation the text gave stays
        // ("Mr Andrea Rossi" is no woman) and takes the guessed letter salutation only when
        // the guess agrees with it.
        if (v.at(Anrede).isEmpty()) {
            v[Anrede] = guessed;
            v[BAnrede] = guessedLetter;
            salutationOfFirstName = !guessed.isEmpty();
        } else if (v.at(BAnrede).isEmpty() && guessed == v.at(Anrede)) {
            v[BAnrede] = guessedLetter;
        }
        v[Vorname] = firstName;
        v[Name] = surname;
    }
    // A name written in capitals ("Jens KAISER", "KAISER, Jens") is stored as names are
    // written; its particles ("van der BERG") stay as they stand.
    v[Vorname] = UsualCaseOfCapitals(v.at(Vorname));
    v[Name] = UsualCaseOfCapitals(v.at(Name));

    const QString streetAndPoBox = v.at(Strasse) + QLatin1Char('\t') + v.at(Postfach);

    // The country the text names ("United Kingdom", "USA", "Schweiz") in the stock's key and
    // name, so that the address parts find its row; a country the stock lacks keeps its code.
    // A country the block itself gives (a country line, a prefix "A-", a postcode and town of
    // the user's own country or of the postcode table) wins over the domain's.
    QString countryNotInStock;
    const QString statedCountry = v.at(Land).trimmed();
    bool blockCountry = !v.at(Landkennung).trimmed().isEmpty();
    {
        QString builtIn;
        QString id = CountryIdOf(v.at(Land), &builtIn);
        if (id.isEmpty() && builtIn.isEmpty())
            id = CountryIdOf(v.at(Landkennung), &builtIn);
        if (!id.isEmpty()) {
            v[Landkennung] = id;
            v[Land] = m_lookup.countryNames.value(m_lookup.countryIds.indexOf(id));
            blockCountry = true;
        } else if (!builtIn.isEmpty()) {
            countryNotInStock = builtIn;
            blockCountry = true;
        }
    }
    const auto setCountry = [&](const QString& id) {
        v[Landkennung] = id;
        v[Land] = m_lookup.countryNames.value(m_lookup.countryIds.indexOf(id));
        blockCountry = true;
    };
    // Without a country named, a US state code and ZIP code after the town is the USA
    // ("Springfield IL 62701" names no Israel, "Wilmington DE 19801" no Germany).
    if (v.at(Landkennung).isEmpty() && statedCountry.isEmpty() && countryNotInStock.isEmpty() &&
        v.at(Plz).isEmpty()) {
        QString postcode, town, state;
        if (ReadUsTownLine(v.at(Ort).trimmed(), postcode, town, state))
            setCountry(QStringLiteral("USA"));
    }
    // How the postcode-and-town line reads: as the named country writes it, else as the user's
    // own country does ("60325 Frankfurt am Main" is one town), else as the domain's country
    // does, else by the general rule.
    const QString ownCountry = m_pLogIn ? StripBlanked(m_pLogIn->Landkennung) : QString();
    const QString readAs = !v.at(Landkennung).isEmpty() ? v.at(Landkennung) : ownCountry;
    const QString domainId = CountryIdOf(domainCountry);

    // The postcode-and-town lines are split also when the address has no street: a P.O.-box
    // address or a large customer kept "80290 München" whole in the town field otherwise.
    QString state;
    if (v.at(Plz).isEmpty() && !v.at(Ort).isEmpty()) {
        QString postcode, town, prefixCountry;
        QString readCountry = readAs;
        bool read = ReadTownLine(readAs, v.at(Ort), postcode, town, state, &prefixCountry);
        if (!read && !blockCountry && !domainId.isEmpty() && domainId != readAs) {
            readCountry = domainId;
            read = ReadTownLine(domainId, v.at(Ort), postcode, town, state, &prefixCountry);
        }
        if (read) {
            if (!prefixCountry.isEmpty() && prefixCountry != v.at(Landkennung))
                setCountry(prefixCountry);
            else if (!blockCountry && !readCountry.isEmpty())
                setCountry(readCountry);
            v[Plz] = postcode;
            v[Ort] = town;
        } else {
            QString countryCode, country;
            FindPostcodeTown(v.at(Landkennung) + QLatin1Char(' ') + v.at(Land) + QLatin1Char(' ') +
                                 v.at(Ort),
                             countryCode, country, postcode, town, state);
            v[Landkennung] = countryCode;
            v[Land] = country;
            v[Plz] = postcode;
            v[Ort] = town;
            blockCountry = blockCountry || !countryCode.isEmpty();
            // The towns the stock has met know their country.
            if (!blockCountry && m_pDb && !postcode.isEmpty() && !town.isEmpty()) {
                QStringList known;
                CIOPLZ(m_pDb).ListCountries(postcode, town, &known);
                if (known.size() == 1 || (known.contains(domainId) && !domainId.isEmpty()))
                    setCountry(known.size() == 1 ? known.first() : domainId);
            }
        }
    }
    if (v.at(PPlz).isEmpty() && !v.at(PfOrt).isEmpty()) {
        QString postcode, town, unusedState;
        if (!ReadTownLine(v.at(Landkennung).isEmpty() ? readAs : v.at(Landkennung), v.at(PfOrt),
                          postcode, town, unusedState)) {
            QString countryCode, country;
            FindPostcodeTown(v.at(Landkennung) + QLatin1Char(' ') + v.at(PPlz) + QLatin1Char(' ') +
                                 v.at(PfOrt),
                             countryCode, country, postcode, town, unusedState);
        }
        v[PPlz] = postcode;
        v[PfOrt] = town;
    }

    QString town = v.at(Ort);
    if (!v.at(Staat).isEmpty())
        town.remove(QStringLiteral(", ") + v.at(Staat));

    if (v.at(Land).isEmpty() && !blockCountry)
        v[Land] = domainCountry;

    // A supplement the reader found apart from the street ("c/o Familie Berger") stays beside
    // what the split leaves of the street line.
    const QString givenSupplement = v.at(StrZusatz).trimmed();
    // The parts come in with the record's values: what the split does not set stays.
    AddressParts parts{v.at(Landkennung), v.at(Land), v.at(Strasse), v.at(Postfach),
                       v.at(StrZusatz),   v.at(Plz),  v.at(Ort),     v.at(PPlz),
                       v.at(PfOrt),       v.at(GPlz), v.at(GkOrt)};
    SplitAddressParts(streetAndPoBox, v.at(Land), v.at(Plz), town, v.at(PPlz), v.at(PfOrt), parts);
    v[Landkennung] = parts.countryId;
    v[Land] = parts.countryName;
    v[Strasse] = parts.street;
    v[Postfach] = parts.poBox;
    v[StrZusatz] = parts.streetSupplement;
    if (!givenSupplement.isEmpty() && !parts.streetSupplement.contains(givenSupplement))
        v[StrZusatz] = (parts.streetSupplement + QLatin1Char(' ') + givenSupplement).trimmed();
    v[Plz] = parts.postcode;
    v[Ort] = parts.town;
    v[PPlz] = parts.poBoxPostcode;
    v[PfOrt] = parts.poBoxTown;
    v[GPlz] = parts.largeCustomerPostcode;
    v[GkOrt] = parts.largeCustomerTown;
    if (!state.isEmpty())
        v[Staat] = state;
    // A country the stock has no row for is not the user's own.
    if (!countryNotInStock.isEmpty()) {
        v[Landkennung] = countryNotInStock;
        v[Land] = statedCountry;
    }

    // "Andrea" in an Italian address is a man as often as not: the first name says nothing.
    if (salutationOfFirstName && v.at(Landkennung) == QLatin1String("ITA") &&
        m_words.maleInItalianUse.contains(
            v.at(Vorname).section(QLatin1Char(' '), 0, 0).toCaseFolded())) {
        v[Anrede].clear();
        v[BAnrede].clear();
    }

    // A company line too long for its field: the whole company block is wrapped anew.
    bool tooLong = false;
    for (int code = Firma; code <= Gebaeude; ++code)
        tooLong = tooLong || v.at(code).size() > kCompanyWidth;
    if (tooLong) {
        QStringList block;
        for (int code = Firma; code <= Gebaeude; ++code)
            block.append(v.at(code));
        QStringList pieces;
        SplitWords(block.join(QLatin1Char(' ')), kCompanyWidth, pieces);
        for (int code = Firma; code <= Gebaeude; ++code)
            v[code] = pieces.value(code - Firma);
    }

    QString number;
    FindPhoneNumbers(v.at(t), m_lookup.mediumStatusBySlot.value(RolePhone) == 1, v.at(Landkennung),
                     number);
    v[t] = number;
    FindPhoneNumbers(v.at(f), m_lookup.mediumStatusBySlot.value(RoleFax) == 1, v.at(Landkennung),
                     number);
    v[f] = number;
    // The mobile number as the telephone: without its label, and in the international form
    // where its medium asks for it.
    if (m != 200) {
        FindPhoneNumbers(v.at(m), m_lookup.mediumStatusBySlot.value(RoleMobile) == 1,
                         v.at(Landkennung), number);
        v[m] = number;
    }
}

void CAdressTextRecognizer::SplitSalutationAndTitles(const QString& text,
                                                     PersonParts& parts) const {
    QString salutation, title1, title2, after;
    GuessTitleAndSalutation(text, salutation, parts.letterSalutation, title1, title2, after);
    parts.salutation = salutation;
    // A title of the list that is no degree of the degree list ("Mag.", "Mag.a", "DI", "Dr.in")
    // is a title as it is written; the degree list would read "Dr.in" as "Dr." and a first
    // name "in". The others go with the rest of the name to the degree list, which also finds
    // what follows them ("Dipl.-Ing. ETH").
    QStringList inOrder;
    QString degreeText;
    for (const QString& title : {title1, title2}) {
        if (title.isEmpty())
            continue;
        QString degree, rest;
        SplitDegree(title, degree, rest);
        if (degree == title) {
            inOrder.append(QString());
            degreeText += title + QLatin1Char(' ');
        } else {
            inOrder.append(title);
        }
    }
    QString degree1, degree2, rest, remainingName;
    SplitDegree(degreeText + after, degree1, rest);
    SplitDegree(rest, degree2, remainingName);
    QStringList degrees;
    for (const QString& degree : {degree1, degree2}) {
        if (!degree.isEmpty())
            degrees.append(degree);
    }
    QStringList titles;
    for (const QString& title : inOrder) {
        if (!title.isEmpty())
            titles.append(title);
        else if (!degrees.isEmpty())
            titles.append(degrees.takeFirst());
    }
    titles += degrees;
    parts.title1 = titles.value(0);
    parts.title2 = titles.value(1);
    parts.rest = remainingName;
}

void CAdressTextRecognizer::SplitDegree(QString text, QString& degree, QString& rest) const {
    using namespace refine;
    degree.clear();
    rest.clear();

    // The spellings of the degrees made alike: a blank after every dot, words spelled out.
    QString s = text;
    s.replace(QLatin1String(". -"), QLatin1String(".-"));
    ReplaceTwice(s, "  ", " ");
    s.replace(QLatin1String(". Ing"), QLatin1String(".-Ing"));
    s.replace(QLatin1String(". Inf"), QLatin1String(".-Inf"));
    s.replace(QLatin1String(".("), QLatin1String(". ("));
    s.replace(QLatin1String("."), QLatin1String(". "));
    s.replace(QLatin1String("Prof."), QLatin1String("Professor"));
    ReplaceWord(s, QStringLiteral("Ingenieur"), QStringLiteral("Ing."));
    ReplaceWord(s, QStringLiteral("Doktor"), QStringLiteral("Dr."));
    ReplaceWord(s, QStringLiteral("Doctor"), QStringLiteral("Dr."));

    if (!s.isEmpty()) {
        // Variants of a degree part become its standard form; the list's whole degrees begin
        // at the first "*" entry.
        qsizetype wholeDegrees = m_words.degreeWords.size();
        bool anyVariant = false;
        QString standard;
        bool groupDone = true;
        for (qsizetype i = 0; i < m_words.degreeWords.size(); ++i) {
            const QString& entry = m_words.degreeWords.at(i);
            if (entry.startsWith(QLatin1Char('*'))) {
                wholeDegrees = i;
                break;
            }
            if (entry.startsWith(QLatin1Char('+'))) {
                standard = entry.mid(1);
                groupDone = false;
                continue;
            }
            if (groupDone || entry.isEmpty())
                continue;
            const qsizetype at =
                FindVariant(s, entry.toLower(), standard.endsWith(QLatin1Char('-')));
            if (at >= 0) {
                ReplaceAt(s, at, entry.size(), standard, true);
                anyVariant = true;
                groupDone = true;
            }
        }

        if (anyVariant) {
            ReplaceTwice(s, "  ", " ");
            ReplaceTwice(s, ". -", ".-");
            s.replace(QLatin1String("- -"), QLatin1String("-"));
            s.replace(QLatin1String(" - "), QLatin1String("-"));
            s.replace(QLatin1String("- "), QLatin1String("-"));
            s.replace(QLatin1String(" -"), QLatin1String("-"));

            // The first whole degree that stands in the text; "(*)" takes the text in the
            // first parentheses.
            const qsizetype open = s.indexOf(QLatin1Char('('));
            const qsizetype close = s.indexOf(QLatin1Char(')'));
            const QString parenthesised =
                open >= 0 && close > open ? s.mid(open, close - open + 1).toUpper() : QString();
            QString found;
            QString group;
            for (qsizetype i = wholeDegrees; i < m_words.degreeWords.size() && found.isEmpty();
                 ++i) {
                QString variant = m_words.degreeWords.at(i);
                if (variant.startsWith(QLatin1Char('*'))) {
                    group = variant.mid(1);
                    continue;
                }
                if (variant.contains(QLatin1String("(*)")) && !parenthesised.isEmpty()) {
                    variant.replace(QLatin1String("(*)"), parenthesised);
                    group.replace(QLatin1String("(*)"), parenthesised);
                }
                if (!variant.isEmpty() && s.contains(variant)) {
                    s.remove(variant);
                    found = group;
                }
            }
            s = s.trimmed();
            ReplaceTwice(s, "  ", " ");
            degree = found;
            rest = s;
        }
    }

    if (degree.isEmpty() && rest.isEmpty() && !text.isEmpty())
        rest = text;
}

void CAdressTextRecognizer::SplitWords(QString text, int width, QStringList& pieces) {
    pieces.clear();
    QString rest = text;
    // Without room for a character nothing can be cut off.
    while (width > 0 && rest.size() > width) {
        // Every run of blanks becomes one: the empty fields of a joined block leave runs.
        rest = rest.trimmed();
        while (rest.contains(QLatin1String("  ")))
            rest.replace(QLatin1String("  "), QLatin1String(" "));
        if (rest.size() <= width)
            break;
        const QString head = rest.left(width);
        const qsizetype p =
            std::max({head.lastIndexOf(QLatin1Char(' ')), head.lastIndexOf(QLatin1Char('+')),
                      head.lastIndexOf(QLatin1Char('-'))});
        if (p >= 1) {
            // A blank is dropped; a "+" or "-" begins the next piece.
            pieces.append(TrimmedEnd(rest.left(p)));
            rest = TrimmedStart(rest.mid(p));
        } else {
            pieces.append(head);
            rest = rest.mid(width);
        }
    }
    pieces.append(rest);
}

int CAdressTextRecognizer::MatchSalutationWord(QString& text, QString word,
                                               const QString& replacement, bool spaced,
                                               bool lastOccurrence, bool wholeWord) {
    if (word.size() > 1 && word.startsWith(QLatin1Char('*')))
        word.remove(0, 2);
    if (word.isEmpty())
        return -1;
    const qsizetype at = lastOccurrence ? text.lastIndexOf(word, -1, Qt::CaseInsensitive)
                                        : text.indexOf(word, 0, Qt::CaseInsensitive);
    if (at < 0)
        return -1;
    if (wholeWord) {
        const qsizetype end = at + word.size();
        if (at > 0 && !QStringLiteral(" &.").contains(text.at(at - 1)))
            return -1;
        if (end < text.size() && !QStringLiteral(" &.,").contains(text.at(end)))
            return -1;
    }
    refine::ReplaceAt(text, at, word.size(), replacement, spaced);
    return int(at);
}
