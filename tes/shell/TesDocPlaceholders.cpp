// The placeholders of letters, serial mails, faxes and text messages: "[Empf...]" for the
// recipient, "[Abs...]" for the sender, each standing for one getter's value; their name
// lists, and the replacement in a text.

#include "PlaceholderValue.h"
#include "TesDoc.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

namespace TesDocPlaceholdersLocal {

// Turns bracketed names in a text into address or sender data. Constant tables pair each name with
// a getter; from them come both the name lists kept in the document and the hash of values that
// each replacement builds afresh. A replacement first calls every getter of the tables it uses,
// whether the text names it or not, then scans the text once against the hash. One common table
// serves both sides, which differ in the prefix and in the number handed to the getters, 0 for the
// recipient and 1 for the sender. BuildPlaceholderLists has to run before the lists are counted or
// read.
const QString kBadPlaceholderIndex = QStringLiteral("**** Fehlerhafter Index ****");
// The prefix carries the opening bracket and the name follows without a separator: "Ort" becomes
// "[EmpfOrt]" here and "[AbsOrt]" with the sender's prefix.
const QString kRecipientPrefix = QStringLiteral("[Empf");
const QString kSenderPrefix = QStringLiteral("[Abs");
using PlaceholderGetter = PlaceholderValue::Getter;

// One placeholder: the name between prefix and "]", its turn in the replacement (values are
// taken in this order), and its value.
struct Placeholder {
    // Read as Latin-1 and matched with case, so "[empfort]" is not found. Names whose values go
    // into the same hash must differ, since a second insert under one key replaces the first
    // value.
    const char* name;
    // Has to be unique within its table: std::sort does not keep the order of equal elements, so
    // two equal turns would leave open which getter runs first. Each table counts from 1 again.
    int turn;
    // The result goes into a hash of QString, so the getter has to deliver text even where the
    // method behind it does not, as with HoleQFDurchwahl, which returns bool.
    PlaceholderGetter value;
};

// Recipient and sender alike, in list order.
constexpr Placeholder kCommon[] = {
    {"Abteilung", 2, &PlaceholderValue::Of<&CTesDoc::HoleAbteilung>},
    {"Adresse", 1, &PlaceholderValue::AddressBlock},
    {"AdressNr", 3, &PlaceholderValue::Of<&CTesDoc::HoleAdressNr>},
    {"Anrede", 4, &PlaceholderValue::Of<&CTesDoc::HoleAnrede>},
    {"Anrede2", 5, &PlaceholderValue::Of<&CTesDoc::HoleAnrede2>},
    {"Art", 6, &PlaceholderValue::Of<&CTesDoc::HoleArt>},
    {"Bank1", 7, &PlaceholderValue::Of<&CTesDoc::HoleBank1>},
    {"Bank2", 8, &PlaceholderValue::Of<&CTesDoc::HoleBank2>},
    {"Beruf", 9, &PlaceholderValue::Of<&CTesDoc::HoleBeruf>},
    {"Beruf2", 10, &PlaceholderValue::Of<&CTesDoc::HoleBeruf2>},
    {"BLZ1", 11, &PlaceholderValue::Of<&CTesDoc::HoleBLZ1>},
    {"BLZ2", 12, &PlaceholderValue::Of<&CTesDoc::HoleBLZ2>},
    {"Briefanrede", 13, &PlaceholderValue::Of<&CTesDoc::HoleBriefanrede>},
    {"Briefanrede2", 14, &PlaceholderValue::Of<&CTesDoc::HoleBriefanrede2>},
    {"Datum1", 15, &PlaceholderValue::Of<&CTesDoc::HoleDatum1>},
    {"Tag1", 16, &PlaceholderValue::Of<&CTesDoc::HoleTag1>},
    {"Monat1", 17, &PlaceholderValue::Of<&CTesDoc::HoleMonat1>},
    {"Jahr1", 18, &PlaceholderValue::Of<&CTesDoc::HoleJahr1>},
    {"Datum2", 19, &PlaceholderValue::Of<&CTesDoc::HoleDatum2>},
    {"Tag2", 20, &PlaceholderValue::Of<&CTesDoc::HoleTag2>},
    {"Monat2", 21, &PlaceholderValue::Of<&CTesDoc::HoleMonat2>},
    {"Jahr2", 22, &PlaceholderValue::Of<&CTesDoc::HoleJahr2>},
    {"Datum3", 23, &PlaceholderValue::Of<&CTesDoc::HoleDatum3>},
    {"Tag3", 24, &PlaceholderValue::Of<&CTesDoc::HoleTag3>},
    {"Monat3", 25, &PlaceholderValue::Of<&CTesDoc::HoleMonat3>},
    {"Jahr3", 26, &PlaceholderValue::Of<&CTesDoc::HoleJahr3>},
    {"Datum4", 27, &PlaceholderValue::Of<&CTesDoc::HoleDatum4>},
    {"Tag4", 28, &PlaceholderValue::Of<&CTesDoc::HoleTag4>},
    {"Monat4", 29, &PlaceholderValue::Of<&CTesDoc::HoleMonat4>},
    {"Jahr4", 30, &PlaceholderValue::Of<&CTesDoc::HoleJahr4>},
    {"Firma", 31, &PlaceholderValue::Of<&CTesDoc::HoleFirma1>},
    {"Firma2", 32, &PlaceholderValue::Of<&CTesDoc::HoleFirma2>},
    {"Firma3", 33, &PlaceholderValue::Of<&CTesDoc::HoleFirma3>},
    {"Gebaeude", 34, &PlaceholderValue::Of<&CTesDoc::HoleGebaeude>},
    {"GKOrt", 35, &PlaceholderValue::Of<&CTesDoc::HoleGKOrt>},
    {"GKPLZ", 36, &PlaceholderValue::Of<&CTesDoc::HoleGKPLZ>},
    {"Konto1", 37, &PlaceholderValue::Of<&CTesDoc::HoleKonto1>},
    {"Konto2", 38, &PlaceholderValue::Of<&CTesDoc::HoleKonto2>},
    {"Land", 39, &PlaceholderValue::Of<&CTesDoc::HoleLand>},
    {"Lkzl", 40, &PlaceholderValue::Of<&CTesDoc::HoleLkzl>},
    {"Lokal", 41, &PlaceholderValue::Of<&CTesDoc::HoleLokal>},
    {"Name", 42, &PlaceholderValue::Of<&CTesDoc::HoleName>},
    {"Name2", 43, &PlaceholderValue::Of<&CTesDoc::HoleName2>},
    {"Nr", 44, &PlaceholderValue::Of<&CTesDoc::HoleNr>},
    {"Ort", 45, &PlaceholderValue::Of<&CTesDoc::HoleOrt>},
    {"PFOrt", 46, &PlaceholderValue::Of<&CTesDoc::HolePFOrt>},
    {"PFPLZ", 47, &PlaceholderValue::Of<&CTesDoc::HolePFPLZ>},
    {"PLZ", 48, &PlaceholderValue::Of<&CTesDoc::HolePLZ>},
    {"Position", 49, &PlaceholderValue::Of<&CTesDoc::HolePosition>},
    {"Position2", 50, &PlaceholderValue::Of<&CTesDoc::HolePosition2>},
    {"Postfach", 51, &PlaceholderValue::Of<&CTesDoc::HolePostfach>},
    {"Privat", 52, &PlaceholderValue::Of<&CTesDoc::HolePrivat>},
    {"RabattE", 53, &PlaceholderValue::Of<&CTesDoc::HoleRabattE>},
    {"RabattG", 54, &PlaceholderValue::Of<&CTesDoc::HoleRabattG>},
    {"SkontoE", 55, &PlaceholderValue::Of<&CTesDoc::HoleSkontoE>},
    {"SkontoG", 56, &PlaceholderValue::Of<&CTesDoc::HoleSkontoG>},
    {"Sonstiges", 57, &PlaceholderValue::Of<&CTesDoc::HoleSonstiges>},
    {"Staat", 58, &PlaceholderValue::Of<&CTesDoc::HoleStaat>},
    {"Strasse", 59, &PlaceholderValue::Of<&CTesDoc::HoleStrasse>},
    {"Strassenzusatz", 60, &PlaceholderValue::Of<&CTesDoc::HoleStrassenzusatz>},
    {"Stufe", 61, &PlaceholderValue::Of<&CTesDoc::HoleStufe>},
    {"Titel", 62, &PlaceholderValue::Of<&CTesDoc::HoleTitel>},
    {"Titel2", 63, &PlaceholderValue::Of<&CTesDoc::HoleTitel2>},
    {"Titel21", 64, &PlaceholderValue::Of<&CTesDoc::HoleTitel21>},
    {"Titel22", 65, &PlaceholderValue::Of<&CTesDoc::HoleTitel22>},
    {"UstID1", 66, &PlaceholderValue::Of<&CTesDoc::HoleUstID1>},
    {"UstID2", 67, &PlaceholderValue::Of<&CTesDoc::HoleUstID2>},
    {"Vorname", 68, &PlaceholderValue::Of<&CTesDoc::HoleVorname>},
    {"Vorname2", 69, &PlaceholderValue::Of<&CTesDoc::HoleVorname2>},
    {"xAnrede", 70, &PlaceholderValue::Of<&CTesDoc::HolexAnrede>},
    {"xAnrede2", 71, &PlaceholderValue::Of<&CTesDoc::HolexAnrede2>},
    {"xBriefanrede", 72, &PlaceholderValue::Of<&CTesDoc::HolexBriefanrede>},
    {"xBriefanrede2", 73, &PlaceholderValue::Of<&CTesDoc::HolexBriefanrede2>},
    {"xOrt", 74, &PlaceholderValue::Of<&CTesDoc::HolexOrt>},
    {"xPLZ", 75, &PlaceholderValue::Of<&CTesDoc::HolexPLZ>},
    {"xPosition", 76, &PlaceholderValue::Of<&CTesDoc::HolexPosition>},
    {"xPosition2", 77, &PlaceholderValue::Of<&CTesDoc::HolexPosition2>},
    {"xStrasse", 78, &PlaceholderValue::Of<&CTesDoc::HolexStrasse>},
    {"ZielE", 79, &PlaceholderValue::Of<&CTesDoc::HoleZielE>},
    {"ZielG", 80, &PlaceholderValue::Of<&CTesDoc::HoleZielG>},
    {"Zusatz", 81, &PlaceholderValue::Of<&CTesDoc::HoleZusatz>},
    {"Zusatz2", 82, &PlaceholderValue::Of<&CTesDoc::HoleZusatz2>},
    {"Vorgang", 83, &PlaceholderValue::Of<&CTesDoc::HoleVorgang>},
    {"PersVorgang", 84, &PlaceholderValue::Of<&CTesDoc::HolePersVorgang>},
    {"Telefon", 85, &PlaceholderValue::Of<&CTesDoc::HoleTelefon>},
    {"Telefax", 86, &PlaceholderValue::Of<&CTesDoc::HoleTelefax>},
    {"Email", 87, &PlaceholderValue::Of<&CTesDoc::HoleEmail>},
    {"SMS", 88, &PlaceholderValue::Of<&CTesDoc::HoleSMS>},
    {"WAP", 89, &PlaceholderValue::Of<&CTesDoc::HoleWAP>},
    {"Internet", 90, &PlaceholderValue::Of<&CTesDoc::HoleInternet>},
};
// Catches a row dropped or added by accident, but not a wrong name or a doubled turn. A row's
// place is also the number by which EntnehmePlatzhalterListe finds it, so a row put in the middle
// shifts the numbers of all that follow; here "Abteilung" is 1 and "Internet" 90.
static_assert(std::size(kCommon) == 90);

// The office product's sender data, in list order; taken after the common ones.
constexpr Placeholder kOffice[] = {
    {"QFAbsender", 17, &PlaceholderValue::Of<&CTesDoc::HoleQFAbsender>},
    {"QFAbt", 1, &PlaceholderValue::Of<&CTesDoc::HoleQFAbt>},
    {"QFAbtA", 2, &PlaceholderValue::Of<&CTesDoc::HoleQFAbtA>},
    {"QFBrief", 3, &PlaceholderValue::Of<&CTesDoc::HoleQFBrief>},
    {"QFDurchwahl", 4, &PlaceholderValue::Of<&CTesDoc::HoleQFDurchwahl>},
    {"QFFax", 5, &PlaceholderValue::Of<&CTesDoc::HoleQFFax>},
    {"QFKBrief", 8, &PlaceholderValue::Of<&CTesDoc::HoleQFKBrief>},
    {"QFMem", 9, &PlaceholderValue::Of<&CTesDoc::HoleQFMem>},
    {"QFName", 10, &PlaceholderValue::Of<&CTesDoc::HoleQFName>},
    {"QFSBrief", 14, &PlaceholderValue::Of<&CTesDoc::HoleQFSBrief>},
    {"QFPIN", 11, &PlaceholderValue::Of<&CTesDoc::HoleQFPIN>},
    {"QFGruss", 6, &PlaceholderValue::Of<&CTesDoc::HoleQFGruss>},
    {"QFGrussA", 7, &PlaceholderValue::Of<&CTesDoc::HoleQFGrussA>},
    {"QFPos", 12, &PlaceholderValue::Of<&CTesDoc::HoleQFPos>},
    {"QFPosA", 13, &PlaceholderValue::Of<&CTesDoc::HoleQFPosA>},
    {"QFUZ", 15, &PlaceholderValue::Of<&CTesDoc::HoleQFUZ>},
    {"QFZimmer", 16, &PlaceholderValue::Of<&CTesDoc::HoleQFZimmer>},
};
// With the 90 common names this makes 107 sender names. Place and turn differ more here than in
// the common table: QFAbsender is listed first but has turn 17, so its getter runs after the other
// sixteen.
static_assert(std::size(kOffice) == 17);

// Follows the table's own order, not the turns, and appends without clearing, so that several
// tables can be strung into one list. Taking the array by reference lets the compiler deduce its
// length.
template <size_t N>
void AppendPlaceholderNames(const QString& prefix, const Placeholder (&table)[N],
                            QStringList* names) {
    for (const Placeholder& entry : table)
        names->append(prefix + QLatin1String(entry.name) + QLatin1Char(']'));
}

// Every value of the table, each getter called once and in its turn, by placeholder name.
template <size_t N>
void TakePlaceholderValues(CTesDoc& doc, short stufe, const QString& prefix,
                           const Placeholder (&table)[N], QHash<QString, QString>* values) {
    // The table is constant and its order is that of the name list, so pointers to the rows are
    // sorted instead of the rows.
    std::array<const Placeholder*, N> turns;
    for (size_t i = 0; i < N; ++i)
        turns[i] = &table[i];
    // In the common table this puts "Adresse" with turn 1 ahead of "Abteilung" with turn 2, though
    // the list shows them the other way round.
    std::sort(turns.begin(), turns.end(),
              [](const Placeholder* a, const Placeholder* b) { return a->turn < b->turn; });
    // The key is the whole placeholder including both brackets, just as ReplacePlaceholders cuts
    // it from the text. Values already in the hash stay, which lets the sender side collect two
    // tables in one hash.
    for (const Placeholder* entry : turns)
        values->insert(prefix + QLatin1String(entry->name) + QLatin1Char(']'),
                       entry->value(doc, stufe));
}

// The text with every placeholder replaced, in one pass over it: a value that holds a
// placeholder's name stays as it is, so that a typed field cannot pull another one in.
QString ReplacePlaceholders(const QString& text, const QHash<QString, QString>& values) {
    // The length of the longest key, brackets included, bounds the search for a closing bracket.
    // For the recipient it is 20, from "[EmpfStrassenzusatz]". With an empty hash it stays 0, no
    // closing bracket is ever found and the text comes back unchanged.
    qsizetype longest = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        longest = std::max(longest, it.key().size());
    QString result;
    // Only a starting size; the result grows further when values are longer than their
    // placeholders.
    result.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        // Everything before "from" is already in the result, either copied or replaced.
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        result += QStringView(text).mid(from, open - from);
        // Distance from the opening to the closing bracket, or -1 if none lies within the longest
        // key. For "[EmpfOrt]" it is 8, so the key is the 9 characters from "open" on. The bound
        // keeps a lone "[" from causing a search through the rest of a long text.
        const qsizetype length = QStringView(text).mid(open, longest).indexOf(QLatin1Char(']'));
        // A missing closing bracket and an unknown name both end at cend() and are treated alike
        // below.
        const auto found =
            length < 0 ? values.cend() : values.constFind(text.mid(open, length + 1));
        if (found != values.cend()) {
            result += *found;
            from = open + length + 1;
        } else {
            // Only the bracket itself is copied, not the text up to "]", so a placeholder that
            // starts inside is still found: in "[x[EmpfOrt]" the first try fails on the whole
            // string, and the second "[" then matches. Moving on by one character also guarantees
            // that the loop ends.
            result += QLatin1Char('[');
            from = open + 1;
        }
    }
    // The tail after the last bracket, the whole text if it has none, or nothing if a placeholder
    // ended it.
    result += QStringView(text).mid(from);
    return result;
}

} // namespace TesDocPlaceholdersLocal

using namespace TesDocPlaceholdersLocal;

// Clears both lists first, so a repeated call gives the same lists instead of doubled ones. The
// office names come before the common ones, which makes "[AbsAbteilung]" number 18 among the
// sender's while "[EmpfAbteilung]" is number 1 among the recipient's.
void CTesDoc::BuildPlaceholderLists() {
    m_arrAbsPlatzhalter.clear();
    AppendPlaceholderNames(kSenderPrefix, kOffice, &m_arrAbsPlatzhalter);
    AppendPlaceholderNames(kSenderPrefix, kCommon, &m_arrAbsPlatzhalter);
    m_arrEmpfPlatzhalter.clear();
    AppendPlaceholderNames(kRecipientPrefix, kCommon, &m_arrEmpfPlatzhalter);
}

// Kind 0 counts the recipient's names, any other kind the sender's. The count is also the highest
// index EntnehmePlatzhalterListe accepts for that list, as it numbers from 1.
long CTesDoc::ErfragePlatzhalterListe(short kind) {
    return long(kind == 0 ? m_arrEmpfPlatzhalter.size() : m_arrAbsPlatzhalter.size());
}

// Kind is 0 for the recipient and 1 for the sender; the index runs from 1 to the count, and 0 asks
// for all names at once.
QString CTesDoc::EntnehmePlatzhalterListe(long index, short kind) {
    const QStringList* names =
        kind == 0 ? &m_arrEmpfPlatzhalter : (kind == 1 ? &m_arrAbsPlatzhalter : nullptr);
    if (!names)
        return kBadPlaceholderIndex;
    // No separator is put between the names, as the brackets already part them:
    // "[EmpfAbteilung][EmpfAdresse]" and so on.
    if (index == 0)
        return names->join(QString());
    // The range is tested first because QStringList::at() requires a valid position. Index 90 of
    // the recipient's list reads position 89.
    if (index >= 1 && index <= names->size())
        return names->at(index - 1);
    // Negative and too large indexes end here. The caller gets an ordinary string and can tell the
    // error only by its wording.
    return kBadPlaceholderIndex;
}

// The values are fetched anew on each call, so they reflect the document at that moment. Only the
// common table is used: "[EmpfQFName]" and all "[Abs...]" names stay in the text as they are.
QString CTesDoc::ErsetzeEmpfPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    TakePlaceholderValues(*this, 0, kRecipientPrefix, kCommon, &values);
    return ReplacePlaceholders(text, values);
}

QString CTesDoc::ErsetzeAbsPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    // Turns order the getters only within one table, so the order of these two calls decides the
    // rest: all 90 common getters run before the first office getter. Both tables share the
    // prefix, hence their names must not overlap.
    TakePlaceholderValues(*this, 1, kSenderPrefix, kCommon, &values);
    TakePlaceholderValues(*this, 1, kSenderPrefix, kOffice, &values);
    return ReplacePlaceholders(text, values);
}
