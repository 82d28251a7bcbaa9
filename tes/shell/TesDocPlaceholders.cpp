// The placeholders of letters, serial mails, faxes and text messages: "[Empf...]" for the
// recipient, "[Abs...]" for the sender, each standing for one getter's value; their name
// lists, and the replacement in a text.

#include "TesDoc.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <functional>
#include <type_traits>

namespace TesDocPlaceholdersLocal {

const QString kBadPlaceholderIndex = QStringLiteral("**** Fehlerhafter Index ****");
const QString kRecipientPrefix = QStringLiteral("[Empf");
const QString kSenderPrefix = QStringLiteral("[Abs");
// The block order of "[EmpfAdresse]" and "[AbsAdresse]".
const QString kAddressOrder = QStringLiteral("pgs");

using PlaceholderGetter = QString (*)(CTesDoc&, short stufe);

// A getter's value as text: numbers and truth values as their decimal text. The office
// product's getters take no level.
template <auto Get> QString PlaceholderValue(CTesDoc& doc, short stufe) {
    const auto value = [&] {
        if constexpr (std::is_invocable_v<decltype(Get), CTesDoc&, short>)
            return std::invoke(Get, doc, stufe);
        else
            return std::invoke(Get, doc);
    }();
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
        return value;
    else
        return QString::number(qlonglong(value));
}

QString AddressBlock(CTesDoc& doc, short stufe) {
    return doc.HoleDIN5008(kAddressOrder, stufe);
}

// One placeholder: the name between prefix and "]", its turn in the replacement (values are
// taken in this order), and its value.
struct Placeholder {
    const char* name;
    int turn;
    PlaceholderGetter value;
};

// Recipient and sender alike, in list order.
constexpr Placeholder kCommon[] = {
    {"Abteilung", 2, &PlaceholderValue<&CTesDoc::HoleAbteilung>},
    {"Adresse", 1, &AddressBlock},
    {"AdressNr", 3, &PlaceholderValue<&CTesDoc::HoleAdressNr>},
    {"Anrede", 4, &PlaceholderValue<&CTesDoc::HoleAnrede>},
    {"Anrede2", 5, &PlaceholderValue<&CTesDoc::HoleAnrede2>},
    {"Art", 6, &PlaceholderValue<&CTesDoc::HoleArt>},
    {"Bank1", 7, &PlaceholderValue<&CTesDoc::HoleBank1>},
    {"Bank2", 8, &PlaceholderValue<&CTesDoc::HoleBank2>},
    {"Beruf", 9, &PlaceholderValue<&CTesDoc::HoleBeruf>},
    {"Beruf2", 10, &PlaceholderValue<&CTesDoc::HoleBeruf2>},
    {"BLZ1", 11, &PlaceholderValue<&CTesDoc::HoleBLZ1>},
    {"BLZ2", 12, &PlaceholderValue<&CTesDoc::HoleBLZ2>},
    {"Briefanrede", 13, &PlaceholderValue<&CTesDoc::HoleBriefanrede>},
    {"Briefanrede2", 14, &PlaceholderValue<&CTesDoc::HoleBriefanrede2>},
    {"Datum1", 15, &PlaceholderValue<&CTesDoc::HoleDatum1>},
    {"Tag1", 16, &PlaceholderValue<&CTesDoc::HoleTag1>},
    {"Monat1", 17, &PlaceholderValue<&CTesDoc::HoleMonat1>},
    {"Jahr1", 18, &PlaceholderValue<&CTesDoc::HoleJahr1>},
    {"Datum2", 19, &PlaceholderValue<&CTesDoc::HoleDatum2>},
    {"Tag2", 20, &PlaceholderValue<&CTesDoc::HoleTag2>},
    {"Monat2", 21, &PlaceholderValue<&CTesDoc::HoleMonat2>},
    {"Jahr2", 22, &PlaceholderValue<&CTesDoc::HoleJahr2>},
    {"Datum3", 23, &PlaceholderValue<&CTesDoc::HoleDatum3>},
    {"Tag3", 24, &PlaceholderValue<&CTesDoc::HoleTag3>},
    {"Monat3", 25, &PlaceholderValue<&CTesDoc::HoleMonat3>},
    {"Jahr3", 26, &PlaceholderValue<&CTesDoc::HoleJahr3>},
    {"Datum4", 27, &PlaceholderValue<&CTesDoc::HoleDatum4>},
    {"Tag4", 28, &PlaceholderValue<&CTesDoc::HoleTag4>},
    {"Monat4", 29, &PlaceholderValue<&CTesDoc::HoleMonat4>},
    {"Jahr4", 30, &PlaceholderValue<&CTesDoc::HoleJahr4>},
    {"Firma", 31, &PlaceholderValue<&CTesDoc::HoleFirma1>},
    {"Firma2", 32, &PlaceholderValue<&CTesDoc::HoleFirma2>},
    {"Firma3", 33, &PlaceholderValue<&CTesDoc::HoleFirma3>},
    {"Gebaeude", 34, &PlaceholderValue<&CTesDoc::HoleGebaeude>},
    {"GKOrt", 35, &PlaceholderValue<&CTesDoc::HoleGKOrt>},
    {"GKPLZ", 36, &PlaceholderValue<&CTesDoc::HoleGKPLZ>},
    {"Konto1", 37, &PlaceholderValue<&CTesDoc::HoleKonto1>},
    {"Konto2", 38, &PlaceholderValue<&CTesDoc::HoleKonto2>},
    {"Land", 39, &PlaceholderValue<&CTesDoc::HoleLand>},
    {"Lkzl", 40, &PlaceholderValue<&CTesDoc::HoleLkzl>},
    {"Lokal", 41, &PlaceholderValue<&CTesDoc::HoleLokal>},
    {"Name", 42, &PlaceholderValue<&CTesDoc::HoleName>},
    {"Name2", 43, &PlaceholderValue<&CTesDoc::HoleName2>},
    {"Nr", 44, &PlaceholderValue<&CTesDoc::HoleNr>},
    {"Ort", 45, &PlaceholderValue<&CTesDoc::HoleOrt>},
    {"PFOrt", 46, &PlaceholderValue<&CTesDoc::HolePFOrt>},
    {"PFPLZ", 47, &PlaceholderValue<&CTesDoc::HolePFPLZ>},
    {"PLZ", 48, &PlaceholderValue<&CTesDoc::HolePLZ>},
    {"Position", 49, &PlaceholderValue<&CTesDoc::HolePosition>},
    {"Position2", 50, &PlaceholderValue<&CTesDoc::HolePosition2>},
    {"Postfach", 51, &PlaceholderValue<&CTesDoc::HolePostfach>},
    {"Privat", 52, &PlaceholderValue<&CTesDoc::HolePrivat>},
    {"RabattE", 53, &PlaceholderValue<&CTesDoc::HoleRabattE>},
    {"RabattG", 54, &PlaceholderValue<&CTesDoc::HoleRabattG>},
    {"SkontoE", 55, &PlaceholderValue<&CTesDoc::HoleSkontoE>},
    {"SkontoG", 56, &PlaceholderValue<&CTesDoc::HoleSkontoG>},
    {"Sonstiges", 57, &PlaceholderValue<&CTesDoc::HoleSonstiges>},
    {"Staat", 58, &PlaceholderValue<&CTesDoc::HoleStaat>},
    {"Strasse", 59, &PlaceholderValue<&CTesDoc::HoleStrasse>},
    {"Strassenzusatz", 60, &PlaceholderValue<&CTesDoc::HoleStrassenzusatz>},
    {"Stufe", 61, &PlaceholderValue<&CTesDoc::HoleStufe>},
    {"Titel", 62, &PlaceholderValue<&CTesDoc::HoleTitel>},
    {"Titel2", 63, &PlaceholderValue<&CTesDoc::HoleTitel2>},
    {"Titel21", 64, &PlaceholderValue<&CTesDoc::HoleTitel21>},
    {"Titel22", 65, &PlaceholderValue<&CTesDoc::HoleTitel22>},
    {"UstID1", 66, &PlaceholderValue<&CTesDoc::HoleUstID1>},
    {"UstID2", 67, &PlaceholderValue<&CTesDoc::HoleUstID2>},
    {"Vorname", 68, &PlaceholderValue<&CTesDoc::HoleVorname>},
    {"Vorname2", 69, &PlaceholderValue<&CTesDoc::HoleVorname2>},
    {"xAnrede", 70, &PlaceholderValue<&CTesDoc::HolexAnrede>},
    {"xAnrede2", 71, &PlaceholderValue<&CTesDoc::HolexAnrede2>},
    {"xBriefanrede", 72, &PlaceholderValue<&CTesDoc::HolexBriefanrede>},
    {"xBriefanrede2", 73, &PlaceholderValue<&CTesDoc::HolexBriefanrede2>},
    {"xOrt", 74, &PlaceholderValue<&CTesDoc::HolexOrt>},
    {"xPLZ", 75, &PlaceholderValue<&CTesDoc::HolexPLZ>},
    {"xPosition", 76, &PlaceholderValue<&CTesDoc::HolexPosition>},
    {"xPosition2", 77, &PlaceholderValue<&CTesDoc::HolexPosition2>},
    {"xStrasse", 78, &PlaceholderValue<&CTesDoc::HolexStrasse>},
    {"ZielE", 79, &PlaceholderValue<&CTesDoc::HoleZielE>},
    {"ZielG", 80, &PlaceholderValue<&CTesDoc::HoleZielG>},
    {"Zusatz", 81, &PlaceholderValue<&CTesDoc::HoleZusatz>},
    {"Zusatz2", 82, &PlaceholderValue<&CTesDoc::HoleZusatz2>},
    {"Vorgang", 83, &PlaceholderValue<&CTesDoc::HoleVorgang>},
    {"PersVorgang", 84, &PlaceholderValue<&CTesDoc::HolePersVorgang>},
    {"Telefon", 85, &PlaceholderValue<&CTesDoc::HoleTelefon>},
    {"Telefax", 86, &PlaceholderValue<&CTesDoc::HoleTelefax>},
    {"Email", 87, &PlaceholderValue<&CTesDoc::HoleEmail>},
    {"SMS", 88, &PlaceholderValue<&CTesDoc::HoleSMS>},
    {"WAP", 89, &PlaceholderValue<&CTesDoc::HoleWAP>},
    {"Internet", 90, &PlaceholderValue<&CTesDoc::HoleInternet>},
};
static_assert(std::size(kCommon) == 90);

// The office product's sender data, in list order; taken after the common ones.
constexpr Placeholder kOffice[] = {
    {"QFAbsender", 17, &PlaceholderValue<&CTesDoc::HoleQFAbsender>},
    {"QFAbt", 1, &PlaceholderValue<&CTesDoc::HoleQFAbt>},
    {"QFAbtA", 2, &PlaceholderValue<&CTesDoc::HoleQFAbtA>},
    {"QFBrief", 3, &PlaceholderValue<&CTesDoc::HoleQFBrief>},
    {"QFDurchwahl", 4, &PlaceholderValue<&CTesDoc::HoleQFDurchwahl>},
    {"QFFax", 5, &PlaceholderValue<&CTesDoc::HoleQFFax>},
    {"QFKBrief", 8, &PlaceholderValue<&CTesDoc::HoleQFKBrief>},
    {"QFMem", 9, &PlaceholderValue<&CTesDoc::HoleQFMem>},
    {"QFName", 10, &PlaceholderValue<&CTesDoc::HoleQFName>},
    {"QFSBrief", 14, &PlaceholderValue<&CTesDoc::HoleQFSBrief>},
    {"QFPIN", 11, &PlaceholderValue<&CTesDoc::HoleQFPIN>},
    {"QFGruss", 6, &PlaceholderValue<&CTesDoc::HoleQFGruss>},
    {"QFGrussA", 7, &PlaceholderValue<&CTesDoc::HoleQFGrussA>},
    {"QFPos", 12, &PlaceholderValue<&CTesDoc::HoleQFPos>},
    {"QFPosA", 13, &PlaceholderValue<&CTesDoc::HoleQFPosA>},
    {"QFUZ", 15, &PlaceholderValue<&CTesDoc::HoleQFUZ>},
    {"QFZimmer", 16, &PlaceholderValue<&CTesDoc::HoleQFZimmer>},
};
static_assert(std::size(kOffice) == 17);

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
    std::array<const Placeholder*, N> turns;
    for (size_t i = 0; i < N; ++i)
        turns[i] = &table[i];
    std::sort(turns.begin(), turns.end(),
              [](const Placeholder* a, const Placeholder* b) { return a->turn < b->turn; });
    for (const Placeholder* entry : turns)
        values->insert(prefix + QLatin1String(entry->name) + QLatin1Char(']'),
                       entry->value(doc, stufe));
}

// The text with every placeholder replaced, in one pass over it: a value that holds a
// placeholder's name stays as it is, so that a typed field cannot pull another one in.
QString ReplacePlaceholders(const QString& text, const QHash<QString, QString>& values) {
    qsizetype longest = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        longest = std::max(longest, it.key().size());
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        result += QStringView(text).mid(from, open - from);
        const qsizetype length = QStringView(text).mid(open, longest).indexOf(QLatin1Char(']'));
        const auto found =
            length < 0 ? values.cend() : values.constFind(text.mid(open, length + 1));
        if (found != values.cend()) {
            result += *found;
            from = open + length + 1;
        } else {
            result += QLatin1Char('[');
            from = open + 1;
        }
    }
    result += QStringView(text).mid(from);
    return result;
}

} // namespace TesDocPlaceholdersLocal

using namespace TesDocPlaceholdersLocal;

void CTesDoc::BuildPlaceholderLists() {
    m_arrAbsPlatzhalter.clear();
    AppendPlaceholderNames(kSenderPrefix, kOffice, &m_arrAbsPlatzhalter);
    AppendPlaceholderNames(kSenderPrefix, kCommon, &m_arrAbsPlatzhalter);
    m_arrEmpfPlatzhalter.clear();
    AppendPlaceholderNames(kRecipientPrefix, kCommon, &m_arrEmpfPlatzhalter);
}

long CTesDoc::ErfragePlatzhalterListe(short kind) {
    return long(kind == 0 ? m_arrEmpfPlatzhalter.size() : m_arrAbsPlatzhalter.size());
}

QString CTesDoc::EntnehmePlatzhalterListe(long index, short kind) {
    const QStringList* names =
        kind == 0 ? &m_arrEmpfPlatzhalter : (kind == 1 ? &m_arrAbsPlatzhalter : nullptr);
    if (!names)
        return kBadPlaceholderIndex;
    if (index == 0)
        return names->join(QString());
    if (index >= 1 && index <= names->size())
        return names->at(index - 1);
    return kBadPlaceholderIndex;
}

QString CTesDoc::ErsetzeEmpfPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    TakePlaceholderValues(*this, 0, kRecipientPrefix, kCommon, &values);
    return ReplacePlaceholders(text, values);
}

QString CTesDoc::ErsetzeAbsPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    TakePlaceholderValues(*this, 1, kSenderPrefix, kCommon, &values);
    TakePlaceholderValues(*this, 1, kSenderPrefix, kOffice, &values);
    return ReplacePlaceholders(text, values);
}
