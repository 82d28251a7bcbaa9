/*
 * Turns the values of one contact into texts, numbers and flags that an address record can hold.
 * Load fills lists whose rows belong together by index, and the look-ups for titles, countries,
 * kinds and attributes read them, so it has to run first. MapContactMedia then derives m_kinds,
 * without which KindFor finds nothing. SplitTitle and SplitPostalAddress only compute texts; the
 * caller puts these into the record through SetContactField, which notes what was cut or taken
 * out. CategoriesToAttributes leaves its flags in a member that the next contact overwrites.
 */
#include "import/ContactFieldMapping.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextList.h"
#include "address/Adresse.h"
#include "address/IOAttribute.h"
#include "filters/IOImportFilter.h"
#include "history/IONotizen.h"
#include "import/ImportProtocol.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOKommMedien.h"
#include "lookup/IOTitel.h"
#include "postal/HouseNumber.h"
#include "postal/IOLandDaten.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace ContactFieldMappingLocal {

// Message numbers for CIODBInfo::MessageText; the arguments passed at each call have to fit the
// text of that number. The first three end in m_changedFields, kMsgShortened in m_arrBericht and
// the others in the protocol.
enum Msg {
    kMsgFieldCut = 1241,
    kMsgFieldCleaned = 1242,
    kMsgFieldReplaced = 1243,
    kMsgMaxEntries = 317,
    kMsgShortened = 812,
    kMsgKindNotCreated = 1224,
    kMsgAttributeNotCreated = 1225,
};

// The names of the kinds created for a role that no kind of the stock plays.
struct CreatedKind {
    KommRole::Role role;
    // UTF-8, as MapContactMedia reads it with fromUtf8.
    const char* name;
};
// Each name has to be one that KommRole::Of reads as the role beside it: MapContactMedia takes the
// role of a new kind from its name, not from this table.
const CreatedKind kCreatedKinds[] = {{KommRole::Phone, "Telefon"},
                                     {KommRole::Mobile, "Mobiltelefon"},
                                     {KommRole::Fax, "Fax geschäftlich"},
                                     {KommRole::Mail, "Email"},
                                     {KommRole::Web, "Internet"}};

// A word of a title text compared as people write it: without case, "Mr" as "Mr.".
QString TitleKey(const QString& text) {
    // Blanks are only collapsed, not removed: "DR.  Med." becomes "dr med", while "Dr.med."
    // becomes "drmed" and does not match it.
    QString key = text.simplified().toCaseFolded();
    key.remove(QLatin1Char('.'));
    return key;
}

// The entry of the list that the words from `at` on begin with, the longest one; its word
// count in *taken, 0 when none.
QString LongestEntry(const QStringList& entries, const QStringList& words, qsizetype at,
                     qsizetype* taken) {
    QString found;
    *taken = 0;
    // *taken is also the best length so far. With "Dr." and "Dr. med." in the list and the words
    // "Dr. med. Anna", "Dr." sets it to 1 and "Dr. med." then raises it to 2. Of two matching
    // entries with the same number of words the earlier one stays.
    for (const QString& entry : entries) {
        const qsizetype count = entry.simplified().count(QLatin1Char(' ')) + 1;
        // An empty entry would count as one word, so it is passed over by its text. The last
        // condition keeps an entry from being compared with fewer words than it has.
        if (entry.trimmed().isEmpty() || count <= *taken || at + count > words.size())
            continue;
        if (TitleKey(words.mid(at, count).join(QLatin1Char(' '))) == TitleKey(entry)) {
            found = entry;
            *taken = count;
        }
    }
    return found;
}

QString WithoutMarks(QString text) {
    return text.remove(CContactFieldMapping::LineMark);
}

} // namespace ContactFieldMappingLocal

CContactFieldMapping::CContactFieldMapping(CExDatabase* pDB, CLogIn* pLogIn,
                                           CImportProtocol* protocol)
    : m_pDB(pDB), m_pLogIn(pLogIn), m_protocol(protocol) {
    // The flags have their full length from the start, so they can be cut into the record's
    // columns even if no categories were ever mapped.
    m_strAttributFlags = QString(MaxAttributes, QLatin1Char('0'));
}

QString CContactFieldMapping::Now() const {
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Meant for one call on a new object: several lists are appended to without being cleared, and a
// second call would add their rows again.
bool CContactFieldMapping::Load() {
    bool ok = true;
    {
        QList<int32_t> keys, letterNumbers;
        CIOAnreden(m_pDB).BulkList(&keys, &letterNumbers, &m_arrAnreden);
        m_arrAnredeNr = QList<int>(letterNumbers.cbegin(), letterNumbers.cend());
    }
    {
        QList<int32_t> keys;
        QStringList texts;
        CIOBAnreden(m_pDB).BulkList(&keys, &texts);
        // Keyed by the number that m_arrAnredeNr holds for a salutation, which is how SplitTitle
        // gets from one to the other.
        for (qsizetype i = 0; i < keys.size() && i < texts.size(); ++i)
            m_arrBriefanreden.insert(keys.at(i), texts.at(i));
    }
    {
        QList<int32_t> keys;
        QStringList longForms;
        CIOTitel(m_pDB).BulkList(&keys, &m_arrTitel, &longForms);
        // Lets SplitTitle recognise the short form, which it then writes out as "Professor".
        m_arrTitel.append(QStringLiteral("Prof."));
    }
    {
        QStringList switches;
        // The read stands before `&& ok` here and below, so that a failed list does not keep the
        // later ones from being read.
        ok = CIOLandDaten(m_pDB, m_pLogIn)
                 .List2(&m_arrLandIds, &m_arrPostfachNamen, &m_arrLaender, &switches) &&
             ok;
        // The third character is the switch for post-office box postcodes, the fifth the one for
        // the postcode without street and box: "00100" gives "1" and "0". A shorter text gives an
        // empty entry, which counts as off.
        for (const QString& flags : switches) {
            m_arrPFPLZ.append(flags.mid(2, 1));
            m_arrGKPLZ.append(flags.mid(4, 1));
        }
        // One row across all five country lists; leaving one out would shift the rows that `take`
        // reads by a single index. A "USA" row of the stock comes earlier and is therefore found
        // first. The empty switches leave both postcode rules off.
        m_arrLandIds.append(QStringLiteral("USA"));
        m_arrLaender.append(QStringLiteral("Vereinigte Staaten von Amerika"));
        m_arrPostfachNamen.append(QStringLiteral("POB"));
        m_arrPFPLZ.append(QString());
        m_arrGKPLZ.append(QString());
        ok = m_countries.Load(m_pDB, m_pLogIn) && ok;
        if (m_countries.NameOf(QStringLiteral("USA")).isEmpty())
            m_countries.Add({QStringLiteral("USA"), QStringLiteral("US"),
                             QStringLiteral("Vereinigte Staaten von Amerika"), QString()});
    }
    {
        QList<int32_t> numbers;
        ok = CIOAttribute(m_pDB).BulkListNames(&numbers, &m_arrAttrNamen) && ok;
        m_arrAttrNr = QList<int>(numbers.cbegin(), numbers.cend());
    }
    {
        QList<uint32_t> keys;
        CIOKommMedien(m_pDB).List(&keys, &m_arrKommNamen);
        for (const uint32_t key : keys)
            m_arrKommNr.append(int(key));
    }
    return ok;
}

void CContactFieldMapping::SetContactField(CAdresse* adresse, int code, QString value) {
    // Has to come before the removal of control characters, to which these three also belong:
    // "A\nB" becomes "A B" here and would otherwise become "AB".
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    value.replace(QLatin1Char('\t'), QLatin1Char(' '));
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // A NUL would end the text in the driver, another control character cannot be shown:
    // both are taken out, and the field is named.
    qsizetype controls = 0;
    // Runs from the end, so that a removal does not move the characters still to be looked at.
    for (qsizetype i = value.size() - 1; i >= 0; --i) {
        if (value.at(i).category() == QChar::Other_Control) {
            value.remove(i, 1);
            ++controls;
        }
    }
    // The field keeps what it held before. A caller that reuses a record for several addresses has
    // to clear the fields itself.
    if (value.isEmpty())
        return;
    const int surplus =
        CIOImportFilter::SetFieldValue(adresse, *m_pLogIn, code, value, m_strFeldOptionen);
    // The two target lists are parallel. A code that is not among the targets gives -1 and adds
    // nothing to the report, but its cut can still be noted in m_changedFields below.
    const qsizetype k = m_targetCodes.indexOf(unsigned(code));
    if (surplus > 0 && k >= 0 && k < m_targetNames.size())
        m_arrBericht.append(
            QStringLiteral("%1 > %2").arg(m_targetNames.at(k), QString::number(surplus)));
    // The name shown in the notes: a communication field is numbered from 1, so FirstKomm is
    // "KOMM1". A code that is neither one of these nor a text field has no name, and nothing is
    // noted for it.
    QString field;
    if (code >= AdressFieldCode::FirstKomm && code <= AdressFieldCode::LastKomm)
        field = QStringLiteral("KOMM%1").arg(code - AdressFieldCode::FirstKomm + 1);
    else if (const auto* text = AdresseTextFieldOf(code))
        field = QLatin1String(text->name);
    if (field.isEmpty())
        return;
    if (surplus > 0)
        m_changedFields.append(CIODBInfo::MessageText(m_pDB, ContactFieldMappingLocal::kMsgFieldCut,
                                                      {field, QString::number(surplus)}));
    if (controls > 0)
        m_changedFields.append(CIODBInfo::MessageText(
            m_pDB, ContactFieldMappingLocal::kMsgFieldCleaned, {field, QString::number(controls)}));
    // The replacement character stands where a character could not be decoded. It is only noted
    // here, not taken out.
    if (value.contains(QChar::ReplacementCharacter))
        m_changedFields.append(
            CIODBInfo::MessageText(m_pDB, ContactFieldMappingLocal::kMsgFieldReplaced, {field}));
}

CContactFieldMapping::Title CContactFieldMapping::SplitTitle(QString title, int gender) const {
    using namespace ContactFieldMappingLocal;
    title.replace(QLatin1Char('\n'), QLatin1Char(' '));
    title.replace(QLatin1Char('\t'), QLatin1Char(' '));
    title.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QStringList words = title.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The words are read from the left, each time the longest title or salutation of the
    // lists that they begin with ("Dr. med." before "Dr."); a salutation that is also a title
    // ("Dr.", "Prof.") is a title. The lists' spelling is taken ("Mr" gives "Mr.").
    Title result;
    QStringList rest;
    // With "Dr. med." as a title and "Mr." as a salutation, "Mr Dr. med. Anna" gives the
    // salutation "Mr.", the first title "Dr. med." and the rest "Anna". Each branch moves `at` on
    // by at least one word, so the loop ends.
    for (qsizetype at = 0; at < words.size();) {
        qsizetype titleWords = 0;
        qsizetype salutationWords = 0;
        const QString titleFound = LongestEntry(m_arrTitel, words, at, &titleWords);
        const QString salutationFound = LongestEntry(m_arrAnreden, words, at, &salutationWords);
        // A title needs one of the two places to be free. A third one can still become the
        // salutation if it is in that list too and none is set; otherwise its words go to the
        // rest.
        if (titleWords > 0 && titleWords >= salutationWords &&
            (result.title1.isEmpty() || result.title2.isEmpty())) {
            (result.title1.isEmpty() ? result.title1 : result.title2) = titleFound;
            at += titleWords;
        } else if (salutationWords > 0 && result.salutation.isEmpty()) {
            result.salutation = salutationFound;
            at += salutationWords;
        } else {
            // Only one word is given up, so a title or salutation may still begin at the next.
            rest << words.at(at++);
        }
    }
    result.rest = rest.join(QLatin1Char(' '));
    // Done after the search, because the look-up needs the short spelling of the list.
    for (QString* t : {&result.title1, &result.title2}) {
        if (*t == QLatin1String("Prof."))
            *t = QStringLiteral("Professor");
    }
    if (!result.salutation.isEmpty()) {
        // From the salutation's row to its number and from there to the letter salutation; a
        // number without a text leaves it empty.
        const qsizetype k = m_arrAnreden.indexOf(result.salutation);
        if (k >= 0 && k < m_arrAnredeNr.size())
            result.letterSalutation = m_arrBriefanreden.value(m_arrAnredeNr.at(k));
    }
    // The gender only fills in where the text named no salutation: 2 is male, 1 female, and any
    // other value leaves both texts empty.
    if (result.salutation.isEmpty() && result.letterSalutation.isEmpty()) {
        if (gender == 2) {
            result.salutation = QStringLiteral("Herr");
            result.letterSalutation = QStringLiteral("Sehr geehrter");
        } else if (gender == 1) {
            result.salutation = QStringLiteral("Frau");
            result.letterSalutation = QStringLiteral("Sehr geehrte");
        }
    }
    return result;
}

void CContactFieldMapping::SplitPostalAddress(QString street, const QString& country,
                                              const QString& postcode, const QString& city,
                                              Postal* p, const QString& poBox) const {
    using namespace ContactFieldMappingLocal;
    bool pfplz = false;
    bool gkplz = false;
    // Takes over row i of the country lists together with its two postcode switches, which
    // PostcodeAndCity needs at the end. Until it is called both switches are off.
    const auto take = [&](qsizetype i) {
        p->LANDKENNUNG = m_arrLandIds.at(i);
        p->LAND = m_arrLaender.at(i);
        pfplz = m_arrPFPLZ.value(i) == QLatin1String("1");
        gkplz = m_arrGKPLZ.value(i) == QLatin1String("1");
    };
    bool found = false;
    const QString wanted = country.toLower().trimmed();
    if (!wanted.isEmpty()) {
        // The stock's own names are tried first; the resolver is asked only when none of them is
        // equal apart from case.
        for (qsizetype i = 0; i < m_arrLaender.size() && !found; ++i) {
            if (m_arrLaender.at(i).toLower() == wanted) {
                take(i);
                found = true;
            }
        }
        // Other programs name countries in English or by their codes.
        const qsizetype i = found ? -1 : m_arrLandIds.indexOf(m_countries.Resolve(country));
        if (i >= 0) {
            take(i);
            found = true;
        } else if (!found) {
            // Never the user's own country for a foreign one: the text stays, without a code.
            p->LANDKENNUNG.clear();
            // The switches stay off in this case, so postcode and city go into PLZ and ORT.
            p->LAND = country.trimmed();
            p->unknownCountry = true;
            found = true;
        }
    }
    // Reached only without a country text: the address then counts as one of the login's own
    // country. If its code is not in the list, the code is set but LAND keeps what it came in
    // with.
    if (!found) {
        p->LANDKENNUNG = StripBlanked(m_pLogIn->Landkennung);
        const qsizetype i = m_arrLandIds.indexOf(p->LANDKENNUNG);
        if (i >= 0)
            take(i);
    }

    // A box of its own is the box, whether the word for it is written or not.
    QString box = poBox.simplified();
    // The word is taken off once, and only with a blank behind it: "Postfach 12 34" becomes "12
    // 34". The country words of the stock are tried before the three fixed ones.
    for (const QString& name :
         m_arrPostfachNamen + QStringList{QStringLiteral("Postfach"), QStringLiteral("PO Box"),
                                          QStringLiteral("P.O. Box")}) {
        if (!name.isEmpty() && box.startsWith(name + QLatin1Char(' '), Qt::CaseInsensitive)) {
            box = box.mid(name.size() + 1).trimmed();
            break;
        }
    }
    if (!box.isEmpty())
        p->POSTFACH = box;

    // A street of several lines, as address books keep it: the first line is the street, the
    // others its addition in their order. A line that is a post-office box is the box.
    QStringList lines;
    for (const QString& line : QString(street).remove(LineMark).split(
             QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    if (lines.size() > 1) {
        // Runs from the end so that removing a line leaves the indexes before it valid. If
        // m_arrPostfachNamen has "Postfach", the lines "Hauptstr. 5", "Postfach 1234" and
        // "Hinterhaus" give the box "1234", the street "Hauptstr. 5" and the addition
        // "Hinterhaus". Only a line of exactly two words counts as a box, and only while none is
        // set.
        for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            QStringList words = lines.at(i).split(QLatin1Char(' '));
            int at = -1;
            FindTextInList(m_arrPostfachNamen, words, at);
            if (at == 0 && words.size() == 2 && p->POSTFACH.isEmpty()) {
                p->POSTFACH = words.at(1);
                lines.removeAt(i);
            }
        }
        p->STRASSE = lines.value(0);
        p->STRZUSATZ = lines.mid(1).join(QStringLiteral(", "));
        PostcodeAndCity(pfplz, gkplz, postcode, city, p);
        return;
    }
    // At most one line is left here; without a street text it is empty.
    street = lines.value(0);

    street.remove(LineMark);
    for (const QChar c : {QChar('\r'), QChar('\n'), QChar('\t')})
        street.replace(c, QString(QLatin1Char(' ')) + LineMark);
    QStringList words;
    SplitList(street, QLatin1Char(' '), words);

    int at = -1;
    FindTextInList(m_arrPostfachNamen, words, at);
    if (at >= 0) {
        // The word behind the box name is its number. It is removed before the name, since
        // removing the name first would move it to another index.
        if (at + 1 < words.size()) {
            p->POSTFACH = WithoutMarks(words.at(at + 1));
            words.removeAt(at + 1);
        }
        words.removeAt(at);
    }
    p->POSTFACH = WithoutMarks(p->POSTFACH);

    HouseNumber::JoinRanges(words);
    QString strasse;
    // The words up to a house number become the street and what is left the addition: "Hauptstr. 5
    // Hinterhaus" gives "Hauptstr. 5" and "Hinterhaus".
    for (qsizetype j = 0; j < words.size(); ++j) {
        if (!HouseNumber::IsHouseNumber(WithoutMarks(words.at(j))))
            continue;
        // A number in front, as in "5 Main Street", takes the words behind it into the street. A
        // number standing alone is left in the list and becomes the street further down.
        if (j == 0 && words.size() > 1) {
            while (!words.isEmpty() && !words.first().contains(LineMark)) {
                strasse += words.takeFirst() + QLatin1Char(' ');
            }
        } else if (j > 0) {
            // Walks back from the number to the first word, putting each word in front of the text
            // so far. k has to be signed, as it ends at -1.
            qsizetype k = j;
            while (k >= 0 && !words.at(k).contains(LineMark)) {
                // A street taken at an earlier house number keeps a blank before it.
                if (!strasse.isEmpty() && !strasse.startsWith(QLatin1Char(' ')))
                    strasse.prepend(QLatin1Char(' '));
                strasse = QLatin1Char(' ') + words.at(k) + strasse;
                words.removeAt(k);
                --k;
            }
        }
    }
    p->STRASSE = WithoutMarks(strasse).trimmed();
    QString rest;
    for (const QString& word : words)
        rest += QLatin1Char(' ') + word;
    p->STRZUSATZ = WithoutMarks(rest).trimmed();
    // Without a house number nothing was taken as the street: "Am Markt" is in the addition up to
    // here and is moved over.
    if (p->STRASSE.isEmpty() && !p->STRZUSATZ.isEmpty()) {
        p->STRASSE = p->STRZUSATZ;
        p->STRZUSATZ.clear();
    }

    PostcodeAndCity(pfplz, gkplz, postcode, city, p);
}

// Reads STRASSE and POSTFACH, so both have to be set before the call. With the box switch on, an
// address with box and street gets the postcode in PPLZ and in PLZ, one with a box alone only in
// PPLZ. Without either switch it goes into PLZ.
void CContactFieldMapping::PostcodeAndCity(bool pfplz, bool gkplz, const QString& postcode,
                                           const QString& city, Postal* p) {
    if (gkplz && p->STRASSE.isEmpty() && p->POSTFACH.isEmpty()) {
        p->GPLZ = postcode;
        p->GKORT = city;
        return;
    }
    if (pfplz && !p->POSTFACH.isEmpty()) {
        p->PPLZ = postcode;
        p->PFORT = city;
    }
    if ((!pfplz && !gkplz) || !p->STRASSE.isEmpty()) {
        p->PLZ = postcode;
        p->ORT = city;
    }
}

void CContactFieldMapping::MapContactMedia(bool testRun) {
    using namespace ContactFieldMappingLocal;
    const QString user = m_pLogIn->GetVollerName();
    CIOKommMedien media(m_pDB);
    // Held until the end of the method, so that reading the roles and adding the missing kinds
    // happen under one lock; an early return would have to release it.
    media.Lock(user);
    m_kinds.clear();
    for (qsizetype i = 0; i < m_arrKommNr.size(); ++i) {
        const KommRole::Kind role = KommRole::Of(m_arrKommNamen.value(i));
        // Number 0 marks a kind that could not be created; it must not be offered, as callers
        // derive the field from the number.
        if (role.role != KommRole::None && m_arrKommNr.at(i) > 0)
            m_kinds.append({m_arrKommNr.at(i), role});
    }
    for (const CreatedKind& created : kCreatedKinds) {
        const bool played = std::any_of(m_kinds.cbegin(), m_kinds.cend(),
                                        [&](const Kind& k) { return k.role.role == created.role; });
        // In a test run the role stays without a kind, and KindFor gives 0 for its entries.
        if (played || testRun)
            continue;
        CKommMedium record;
        media.Read(0, &record);
        record.KommBez = QString::fromUtf8(created.name);
        // The list grows with every kind handled here, so each new one gets the next priority:
        // after seven kinds the first gets 7, the second 8.
        record.KommPrior = int(m_arrKommNr.size());
        record.KommStatus = 0;
        record.KommFest = QStringLiteral("1");
        record.KommCheck = 1;
        record.AktUser = -1;
        record.CreateDate = record.ModifyDate = Now();
        record.CreateUser = record.ModifyUser = user;
        const int number = media.Add(&record, true);
        // Appended even on failure, as 0, so that numbers and names stay parallel.
        m_arrKommNr.append(number > 0 ? number : 0);
        m_arrKommNamen.append(record.KommBez);
        if (number > 0)
            m_kinds.append({number, KommRole::Of(record.KommBez)});
        else
            m_protocol->AddLogLine(
                CIODBInfo::MessageText(m_pDB, kMsgKindNotCreated, {record.KommBez}),
                CImportProtocol::Failed);
    }
    media.Unlock(user);
}

int CContactFieldMapping::KindFor(KommRole::Role role, bool privateEntry,
                                  const QList<int>& used) const {
    // Looks at all kinds, the used ones too. If phone kind 1 is plain and 2 private, a first
    // private phone gets 2 and a second one 0: it does not move over to the business side.
    const bool sided = std::any_of(m_kinds.cbegin(), m_kinds.cend(), [role](const Kind& k) {
        return k.role.role == role && k.role.side == KommRole::Private;
    });
    for (const Kind& kind : m_kinds) {
        if (kind.role.role != role || used.contains(kind.number))
            continue;
        if (!sided || privateEntry == (kind.role.side == KommRole::Private))
            return kind.number;
    }
    return 0;
}

void CContactFieldMapping::CategoriesToAttributes(const QStringList& categories, bool testRun) {
    using namespace ContactFieldMappingLocal;
    // Clears the flags of the contact before, also when this one has no categories.
    m_strAttributFlags = QString(MaxAttributes, QLatin1Char('0'));
    CIOAttribute attributes(m_pDB);
    for (const QString& category : categories) {
        QString name = category.trimmed();
        if (name.isEmpty())
            continue;
        // Ends the whole mapping, not just this category; the flags set so far stay.
        if (m_arrAttrNr.size() > MaxAttributes) {
            m_protocol->AddLogLine(
                CIODBInfo::MessageText(m_pDB, kMsgMaxEntries, {QString::number(MaxAttributes)}),
                CImportProtocol::Passed);
            return;
        }
        qsizetype found = -1;
        for (qsizetype i = 0; i < m_arrAttrNamen.size() && found < 0; ++i) {
            // Case counts here, unlike in the comparison of titles: "kunde" does not find "Kunde".
            if (m_arrAttrNamen.at(i).trimmed() == name)
                found = i;
        }
        if (found < 0) {
            CAttribut record;
            attributes.Read(0, &record);
            if (name.size() > CAttribut::AttrBezWidth) {
                m_arrBericht.append(CIODBInfo::MessageText(
                    m_pDB, kMsgShortened,
                    {name, QString::number(name.size() - CAttribut::AttrBezWidth)}));
                // The star takes the last place, so the shortened name is exactly as long as the
                // column is wide.
                name = name.left(CAttribut::AttrBezWidth - 1) + QLatin1Char('*');
            }
            record.AttrBez = name;
            record.AttrEinmalig = QStringLiteral("n");
            record.AttrWarnDel = QStringLiteral("n");
            record.ATTRLEVEL = 5;
            record.CreateDate = record.ModifyDate = Now();
            record.CreateUser = record.ModifyUser = m_pLogIn->GetVollerName();
            // A test run has reported the shortening by now but adds no attribute.
            if (testRun)
                continue;
            const int number = attributes.Add(&record, true);
            // Number and name are appended together to stay parallel. A failed one keeps the
            // number 0, which the range check below turns away.
            m_arrAttrNr.append(number > 0 ? number : 0);
            m_arrAttrNamen.append(name);
            found = m_arrAttrNr.size() - 1;
            if (number > 0)
                ++m_newAttributes;
            else
                m_protocol->AddLogLine(
                    CIODBInfo::MessageText(m_pDB, kMsgAttributeNotCreated, {name}),
                    CImportProtocol::Failed);
        }
        if (testRun)
            continue;
        // Attribute numbers count from 1 and the characters from 0: attribute 3 sets the character
        // at index 2. A number outside the range would write past the flags.
        const int number = m_arrAttrNr.at(found);
        if (number >= 1 && number <= MaxAttributes)
            m_strAttributFlags[number - 1] = QLatin1Char('1');
    }
}

QList<CNotiz> CContactFieldMapping::ContactNotes(long tesNr, QString text) const {
    text.replace(QLatin1Char('|'), QLatin1Char('\n'));
    CIONotizen table(m_pDB);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QList<CNotiz> notes;
    // An empty text gives no notes at all.
    for (qsizetype start = 0, k = 1; start < text.size(); ++k) {
        // A note ends after the last line break or blank within its length, so that no word
        // and no line of a card is cut; only a word longer than a note is.
        qsizetype length = std::min<qsizetype>(NoteLength, text.size() - start);
        // The last piece is taken whole; only a piece with text behind it needs a place to break.
        if (start + length < text.size()) {
            const QStringView window = QStringView(text).mid(start, length);
            const qsizetype brk = std::max(window.lastIndexOf(QLatin1Char('\n')),
                                           window.lastIndexOf(QLatin1Char(' ')));
            // The break character stays with the note it ends, so no character is lost: with 1500
            // characters and the last break at index 990, the first note has 991 and the second
            // 509. Without a usable break the piece is cut at full length, or one short where the
            // cut would part a surrogate pair.
            if (brk > 0)
                length = brk + 1;
            else if (text.at(start + length - 1).isHighSurrogate())
                --length;
        }
        const QString piece = text.mid(start, length);
        start += length;
        CNotiz note;
        table.Read(0, 0, &note);
        note.STUFE = 5;
        note.WVUSERNR = 0;
        note.CreateDate = note.ModifyDate = Now();
        note.CreateUser = note.ModifyUser = m_pLogIn->GetVollerName();
        note.VORLAGE = note.WVENDE = QStringLiteral("99991231");
        note.TAGDATUM = today;
        // Four columns of 250 characters make up NoteLength; changing one without the other would
        // lose text. Columns behind the end of a short piece become empty.
        note.NOTIZ1 = piece.mid(0, 250);
        note.NOTIZ2 = piece.mid(250, 250);
        note.NOTIZ3 = piece.mid(500, 250);
        note.NOTIZ4 = piece.mid(750, 250);
        note.TESNR = int32_t(tesNr);
        note.NOTIZNR = int32_t(k);
        notes << note;
    }
    return notes;
}
