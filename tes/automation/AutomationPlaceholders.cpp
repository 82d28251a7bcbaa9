/*
 * Replaces bracketed placeholders in a text with data of the recipient or the sender, and lists
 * the placeholder names for outside programs. Two constant tables tie each name to a getter; the
 * name lists and the replacement are both built from them, so a new row shows up in both. A
 * replacement first collects the values of its tables in a hash keyed by the full placeholder and
 * then scans the text once against that hash. The name lists are members that must be built before
 * they are counted or read, while the replacement does not use them.
 */
#include "AutomationPlaceholders.h"

#include "PlaceholderValue.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

namespace AutomationPlaceholdersLocal {

// Comes back as an ordinary text where a name was asked for, so a caller has to compare with it to
// notice a wrong index.
const QString kBadPlaceholderIndex = QStringLiteral("**** Fehlerhafter Index ****");
// The opening bracket belongs to the prefix and the closing one is added behind the name: "[Empf"
// and "Name" give "[EmpfName]", with "[Abs" it is "[AbsName]".
const QString kRecipientPrefix = QStringLiteral("[Empf");
const QString kSenderPrefix = QStringLiteral("[Abs");
using PlaceholderGetter = PlaceholderValue::Getter;

// One placeholder: the name between prefix and "]", its turn in the replacement (values are
// taken in this order), and its value.
struct Placeholder {
    // Plain Latin-1 text without prefix or brackets; upper and lower case count when a text is
    // matched.
    const char* name;
    // Counts within its own table and must be unique there, because the sort that uses it does not
    // keep equal entries in row order.
    int turn;
    // Called with the document and the `stufe`, so that one row serves recipient and sender alike.
    PlaceholderGetter value;
};

// Recipient and sender alike, in list order.
constexpr Placeholder kCommon[] = {
    {"Abteilung", 2, &PlaceholderValue::Of<&CAutomationAddresses::HoleAbteilung>},
    {"Adresse", 1, &PlaceholderValue::AddressBlock},
    {"AdressNr", 3, &PlaceholderValue::Of<&CAutomationAddresses::HoleAdressNr>},
    {"Anrede", 4, &PlaceholderValue::Of<&CAutomationAddresses::HoleAnrede>},
    {"Anrede2", 5, &PlaceholderValue::Of<&CAutomationAddresses::HoleAnrede2>},
    {"Art", 6, &PlaceholderValue::Of<&CAutomationAddresses::HoleArt>},
    {"Bank1", 7, &PlaceholderValue::Of<&CAutomationAddresses::HoleBank1>},
    {"Bank2", 8, &PlaceholderValue::Of<&CAutomationAddresses::HoleBank2>},
    {"Beruf", 9, &PlaceholderValue::Of<&CAutomationAddresses::HoleBeruf>},
    {"Beruf2", 10, &PlaceholderValue::Of<&CAutomationAddresses::HoleBeruf2>},
    {"BLZ1", 11, &PlaceholderValue::Of<&CAutomationAddresses::HoleBLZ1>},
    {"BLZ2", 12, &PlaceholderValue::Of<&CAutomationAddresses::HoleBLZ2>},
    {"Briefanrede", 13, &PlaceholderValue::Of<&CAutomationAddresses::HoleBriefanrede>},
    {"Briefanrede2", 14, &PlaceholderValue::Of<&CAutomationAddresses::HoleBriefanrede2>},
    {"Datum1", 15, &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum1>},
    {"Tag1", 16, &PlaceholderValue::Of<&CAutomationAddresses::HoleTag1>},
    {"Monat1", 17, &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat1>},
    {"Jahr1", 18, &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr1>},
    {"Datum2", 19, &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum2>},
    {"Tag2", 20, &PlaceholderValue::Of<&CAutomationAddresses::HoleTag2>},
    {"Monat2", 21, &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat2>},
    {"Jahr2", 22, &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr2>},
    {"Datum3", 23, &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum3>},
    {"Tag3", 24, &PlaceholderValue::Of<&CAutomationAddresses::HoleTag3>},
    {"Monat3", 25, &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat3>},
    {"Jahr3", 26, &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr3>},
    {"Datum4", 27, &PlaceholderValue::Of<&CAutomationAddresses::HoleDatum4>},
    {"Tag4", 28, &PlaceholderValue::Of<&CAutomationAddresses::HoleTag4>},
    {"Monat4", 29, &PlaceholderValue::Of<&CAutomationAddresses::HoleMonat4>},
    {"Jahr4", 30, &PlaceholderValue::Of<&CAutomationAddresses::HoleJahr4>},
    {"Firma", 31, &PlaceholderValue::Of<&CAutomationAddresses::HoleFirma1>},
    {"Firma2", 32, &PlaceholderValue::Of<&CAutomationAddresses::HoleFirma2>},
    {"Firma3", 33, &PlaceholderValue::Of<&CAutomationAddresses::HoleFirma3>},
    {"Gebaeude", 34, &PlaceholderValue::Of<&CAutomationAddresses::HoleGebaeude>},
    {"GKOrt", 35, &PlaceholderValue::Of<&CAutomationAddresses::HoleGKOrt>},
    {"GKPLZ", 36, &PlaceholderValue::Of<&CAutomationAddresses::HoleGKPLZ>},
    {"Konto1", 37, &PlaceholderValue::Of<&CAutomationAddresses::HoleKonto1>},
    {"Konto2", 38, &PlaceholderValue::Of<&CAutomationAddresses::HoleKonto2>},
    {"Land", 39, &PlaceholderValue::Of<&CAutomationAddresses::HoleLand>},
    {"Lkzl", 40, &PlaceholderValue::Of<&CAutomationAddresses::HoleLkzl>},
    {"Lokal", 41, &PlaceholderValue::Of<&CAutomationAddresses::HoleLokal>},
    {"Name", 42, &PlaceholderValue::Of<&CAutomationAddresses::HoleName>},
    {"Name2", 43, &PlaceholderValue::Of<&CAutomationAddresses::HoleName2>},
    {"Nr", 44, &PlaceholderValue::Of<&CAutomationAddresses::HoleNr>},
    {"Ort", 45, &PlaceholderValue::Of<&CAutomationAddresses::HoleOrt>},
    {"PFOrt", 46, &PlaceholderValue::Of<&CAutomationAddresses::HolePFOrt>},
    {"PFPLZ", 47, &PlaceholderValue::Of<&CAutomationAddresses::HolePFPLZ>},
    {"PLZ", 48, &PlaceholderValue::Of<&CAutomationAddresses::HolePLZ>},
    {"Position", 49, &PlaceholderValue::Of<&CAutomationAddresses::HolePosition>},
    {"Position2", 50, &PlaceholderValue::Of<&CAutomationAddresses::HolePosition2>},
    {"Postfach", 51, &PlaceholderValue::Of<&CAutomationAddresses::HolePostfach>},
    {"Privat", 52, &PlaceholderValue::Of<&CAutomationAddresses::HolePrivat>},
    {"RabattE", 53, &PlaceholderValue::Of<&CAutomationAddresses::HoleRabattE>},
    {"RabattG", 54, &PlaceholderValue::Of<&CAutomationAddresses::HoleRabattG>},
    {"SkontoE", 55, &PlaceholderValue::Of<&CAutomationAddresses::HoleSkontoE>},
    {"SkontoG", 56, &PlaceholderValue::Of<&CAutomationAddresses::HoleSkontoG>},
    {"Sonstiges", 57, &PlaceholderValue::Of<&CAutomationAddresses::HoleSonstiges>},
    {"Staat", 58, &PlaceholderValue::Of<&CAutomationAddresses::HoleStaat>},
    {"Strasse", 59, &PlaceholderValue::Of<&CAutomationAddresses::HoleStrasse>},
    {"Strassenzusatz", 60, &PlaceholderValue::Of<&CAutomationAddresses::HoleStrassenzusatz>},
    {"Stufe", 61, &PlaceholderValue::Of<&CAutomationAddresses::HoleStufe>},
    {"Titel", 62, &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel>},
    {"Titel2", 63, &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel2>},
    {"Titel21", 64, &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel21>},
    {"Titel22", 65, &PlaceholderValue::Of<&CAutomationAddresses::HoleTitel22>},
    {"UstID1", 66, &PlaceholderValue::Of<&CAutomationAddresses::HoleUstID1>},
    {"UstID2", 67, &PlaceholderValue::Of<&CAutomationAddresses::HoleUstID2>},
    {"Vorname", 68, &PlaceholderValue::Of<&CAutomationAddresses::HoleVorname>},
    {"Vorname2", 69, &PlaceholderValue::Of<&CAutomationAddresses::HoleVorname2>},
    {"xAnrede", 70, &PlaceholderValue::Of<&CAutomationAddresses::HolexAnrede>},
    {"xAnrede2", 71, &PlaceholderValue::Of<&CAutomationAddresses::HolexAnrede2>},
    {"xBriefanrede", 72, &PlaceholderValue::Of<&CAutomationAddresses::HolexBriefanrede>},
    {"xBriefanrede2", 73, &PlaceholderValue::Of<&CAutomationAddresses::HolexBriefanrede2>},
    {"xOrt", 74, &PlaceholderValue::Of<&CAutomationAddresses::HolexOrt>},
    {"xPLZ", 75, &PlaceholderValue::Of<&CAutomationAddresses::HolexPLZ>},
    {"xPosition", 76, &PlaceholderValue::Of<&CAutomationAddresses::HolexPosition>},
    {"xPosition2", 77, &PlaceholderValue::Of<&CAutomationAddresses::HolexPosition2>},
    {"xStrasse", 78, &PlaceholderValue::Of<&CAutomationAddresses::HolexStrasse>},
    {"ZielE", 79, &PlaceholderValue::Of<&CAutomationAddresses::HoleZielE>},
    {"ZielG", 80, &PlaceholderValue::Of<&CAutomationAddresses::HoleZielG>},
    {"Zusatz", 81, &PlaceholderValue::Of<&CAutomationAddresses::HoleZusatz>},
    {"Zusatz2", 82, &PlaceholderValue::Of<&CAutomationAddresses::HoleZusatz2>},
    {"Vorgang", 83, &PlaceholderValue::Of<&CAutomationAddresses::HoleVorgang>},
    {"PersVorgang", 84, &PlaceholderValue::Of<&CAutomationAddresses::HolePersVorgang>},
    {"Telefon", 85, &PlaceholderValue::Of<&CAutomationAddresses::HoleTelefon>},
    {"Telefax", 86, &PlaceholderValue::Of<&CAutomationAddresses::HoleTelefax>},
    {"Email", 87, &PlaceholderValue::Of<&CAutomationAddresses::HoleEmail>},
    {"SMS", 88, &PlaceholderValue::Of<&CAutomationAddresses::HoleSMS>},
    {"WAP", 89, &PlaceholderValue::Of<&CAutomationAddresses::HoleWAP>},
    {"Internet", 90, &PlaceholderValue::Of<&CAutomationAddresses::HoleInternet>},
};
// A row added or lost by accident stops the build here. The row order is also the order of the
// names handed out, so a row put in the middle moves every later name to another index.
static_assert(std::size(kCommon) == 90);

// The office product's sender data, in list order; taken after the common ones.
constexpr Placeholder kOffice[] = {
    {"QFAbsender", 17, &PlaceholderValue::Of<&CAutomationSenders::HoleQFAbsender>},
    {"QFAbt", 1, &PlaceholderValue::Of<&CAutomationSenders::HoleQFAbt>},
    {"QFAbtA", 2, &PlaceholderValue::Of<&CAutomationSenders::HoleQFAbtA>},
    {"QFBrief", 3, &PlaceholderValue::Of<&CAutomationSenders::HoleQFBrief>},
    {"QFDurchwahl", 4, &PlaceholderValue::Of<&CAutomationSenders::HoleQFDurchwahl>},
    {"QFFax", 5, &PlaceholderValue::Of<&CAutomationSenders::HoleQFFax>},
    {"QFKBrief", 8, &PlaceholderValue::Of<&CAutomationSenders::HoleQFKBrief>},
    {"QFMem", 9, &PlaceholderValue::Of<&CAutomationSenders::HoleQFMem>},
    {"QFName", 10, &PlaceholderValue::Of<&CAutomationSenders::HoleQFName>},
    {"QFSBrief", 14, &PlaceholderValue::Of<&CAutomationSenders::HoleQFSBrief>},
    {"QFPIN", 11, &PlaceholderValue::Of<&CAutomationSenders::HoleQFPIN>},
    {"QFGruss", 6, &PlaceholderValue::Of<&CAutomationSenders::HoleQFGruss>},
    {"QFGrussA", 7, &PlaceholderValue::Of<&CAutomationSenders::HoleQFGrussA>},
    {"QFPos", 12, &PlaceholderValue::Of<&CAutomationSenders::HoleQFPos>},
    {"QFPosA", 13, &PlaceholderValue::Of<&CAutomationSenders::HoleQFPosA>},
    {"QFUZ", 15, &PlaceholderValue::Of<&CAutomationSenders::HoleQFUZ>},
    {"QFZimmer", 16, &PlaceholderValue::Of<&CAutomationSenders::HoleQFZimmer>},
};
// Row order and turn differ in this table: QFAbsender is listed first but has turn 17 and is taken
// last, and QFSBrief stands before QFPIN but is taken after it.
static_assert(std::size(kOffice) == 17);

// Appends without clearing, which lets the sender list be put together from two tables.
template <size_t N>
void AppendPlaceholderNames(const QString& prefix, const Placeholder (&table)[N],
                            QStringList* names) {
    for (const Placeholder& entry : table)
        names->append(prefix + QLatin1String(entry.name) + QLatin1Char(']'));
}

// Every value of the table, each getter called once and in its turn, by placeholder name.
template <size_t N>
void TakePlaceholderValues(CAutomationDocument& doc, short stufe, const QString& prefix,
                           const Placeholder (&table)[N], QHash<QString, QString>* values) {
    // Pointers are sorted instead of rows, since the tables are constant and their row order is
    // still needed for the name lists.
    std::array<const Placeholder*, N> turns;
    for (size_t i = 0; i < N; ++i)
        turns[i] = &table[i];
    // With distinct turns the result is fully determined; in the common table Adresse (1)
    // therefore runs before Abteilung (2), although it is the second row.
    std::sort(turns.begin(), turns.end(),
              [](const Placeholder* a, const Placeholder* b) { return a->turn < b->turn; });
    // Every getter runs, whether or not the text holds its placeholder. The key is composed
    // exactly as in the name lists, so each listed name can be replaced. An equal key from an
    // earlier table would be overwritten.
    for (const Placeholder* entry : turns)
        values->insert(prefix + QLatin1String(entry->name) + QLatin1Char(']'),
                       entry->value(doc, stufe));
}

// The text with every placeholder replaced, in one pass over it: a value that holds a
// placeholder's name stays as it is, so that a typed field cannot pull another one in.
QString ReplacePlaceholders(const QString& text, const QHash<QString, QString>& values) {
    // The longest key limits how far a closing bracket is looked for. For the recipient that is
    // "[EmpfStrassenzusatz]" with 20 characters.
    qsizetype longest = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        longest = std::max(longest, it.key().size());
    QString result;
    // Only a first estimate; the result grows when the values are longer than their placeholders.
    result.reserve(text.size());
    qsizetype from = 0;
    // `from` is the first character not yet copied. Each round moves it past at least one bracket,
    // so the loop ends.
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        // The text before the bracket goes over unchanged.
        result += QStringView(text).mid(from, open - from);
        // The window starts at the opening bracket and is as long as the longest key, so that
        // key's closing bracket is just inside. Without the limit, a text with many opening and no
        // closing brackets would be searched to its end each time. In "Hallo [EmpfName]!" `open`
        // is 6 and `length` 9, so the key is the 10 characters from 6 on and the scan goes on at
        // 16, the exclamation mark.
        const qsizetype length = QStringView(text).mid(open, longest).indexOf(QLatin1Char(']'));
        const auto found =
            length < 0 ? values.cend() : values.constFind(text.mid(open, length + 1));
        // A known name whose value is empty counts as found too, so its placeholder disappears
        // from the text.
        if (found != values.cend()) {
            result += *found;
            // Continues behind the closing bracket of the source text; the inserted value is never
            // scanned.
            from = open + length + 1;
        } else {
            // Only the bracket itself is copied, not the whole unknown piece, because a
            // placeholder may begin inside it: in "[[EmpfName]" the first bracket stays and the
            // second one starts a match.
            result += QLatin1Char('[');
            from = open + 1;
        }
    }
    // Copies what follows the last bracket handled; a text without any opening bracket passes
    // through here as a whole.
    result += QStringView(text).mid(from);
    return result;
}

} // namespace AutomationPlaceholdersLocal

using namespace AutomationPlaceholdersLocal;

// Clears both lists first, so that a repeated call does not double the names. The sender list gets
// 107 names, the 17 office ones at index 1 to 17 and the common ones from 18 on; the recipient
// list gets the 90 common ones.
void CAutomationPlaceholders::BuildPlaceholderLists() {
    m_arrAbsPlatzhalter.clear();
    AppendPlaceholderNames(kSenderPrefix, kOffice, &m_arrAbsPlatzhalter);
    AppendPlaceholderNames(kSenderPrefix, kCommon, &m_arrAbsPlatzhalter);
    m_arrEmpfPlatzhalter.clear();
    AppendPlaceholderNames(kRecipientPrefix, kCommon, &m_arrEmpfPlatzhalter);
}

// Gives the highest index that the matching list accepts, or 0 before the lists are built. Kind 0
// means the recipient, any other value counts the sender list.
long CAutomationPlaceholders::ErfragePlatzhalterListe(short kind) {
    return long(kind == 0 ? m_arrEmpfPlatzhalter.size() : m_arrAbsPlatzhalter.size());
}

// Positions are 1-based, as index 0 is taken for the whole list in one text. Kinds other than 0
// and 1, negative indexes and those past the end give the error text.
QString CAutomationPlaceholders::EntnehmePlatzhalterListe(long index, short kind) {
    const QStringList* names =
        kind == 0 ? &m_arrEmpfPlatzhalter : (kind == 1 ? &m_arrAbsPlatzhalter : nullptr);
    if (!names)
        return kBadPlaceholderIndex;
    // No separator is needed because the brackets part the names: "[EmpfAbteilung][EmpfAdresse]"
    // and so on. An empty list gives an empty text here, not the error text.
    if (index == 0)
        return names->join(QString());
    if (index >= 1 && index <= names->size())
        return names->at(index - 1);
    return kBadPlaceholderIndex;
}

// Reads everything with `stufe` 0, the recipient buffer, before the text is looked at. Sender
// placeholders are not in the hash and stay in the text as they are.
QString CAutomationPlaceholders::ErsetzeEmpfPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    TakePlaceholderValues(m_doc, 0, kRecipientPrefix, kCommon, &values);
    return ReplacePlaceholders(text, values);
}

// Works with `stufe` 1, the sender buffer, and leaves recipient placeholders alone.
QString CAutomationPlaceholders::ErsetzeAbsPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    // Both tables fill one hash before the single scan; their names do not overlap, so neither
    // overwrites the other. The values are taken in the reverse of the listing order, where the
    // office names come first.
    TakePlaceholderValues(m_doc, 1, kSenderPrefix, kCommon, &values);
    TakePlaceholderValues(m_doc, 1, kSenderPrefix, kOffice, &values);
    return ReplacePlaceholders(text, values);
}
