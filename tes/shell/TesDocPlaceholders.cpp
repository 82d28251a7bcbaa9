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

const QString kBadIndex = QStringLiteral("**** Fehlerhafter Index ****");
const QString kRecipientPrefix = QStringLiteral("[Empf");
const QString kSenderPrefix = QStringLiteral("[Abs");
// The block order of "[EmpfAdresse]" and "[AbsAdresse]".
const QString kAddressOrder = QStringLiteral("pgs");

using Getter = QString (*)(CTesDoc&, short stufe);

// A getter's value as text: numbers and truth values as their decimal text. The office
// product's getters take no level.
template <auto Get> QString Value(CTesDoc& doc, short stufe) {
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
    Getter value;
};

// Recipient and sender alike, in list order.
constexpr Placeholder kCommon[] = {
    {"Abteilung", 2, &Value<&CTesDoc::HoleAbteilung>},
    {"Adresse", 1, &AddressBlock},
    {"AdressNr", 3, &Value<&CTesDoc::HoleAdressNr>},
    {"Anrede", 4, &Value<&CTesDoc::HoleAnrede>},
    {"Anrede2", 5, &Value<&CTesDoc::HoleAnrede2>},
    {"Art", 6, &Value<&CTesDoc::HoleArt>},
    {"Bank1", 7, &Value<&CTesDoc::HoleBank1>},
    {"Bank2", 8, &Value<&CTesDoc::HoleBank2>},
    {"Beruf", 9, &Value<&CTesDoc::HoleBeruf>},
    {"Beruf2", 10, &Value<&CTesDoc::HoleBeruf2>},
    {"BLZ1", 11, &Value<&CTesDoc::HoleBLZ1>},
    {"BLZ2", 12, &Value<&CTesDoc::HoleBLZ2>},
    {"Briefanrede", 13, &Value<&CTesDoc::HoleBriefanrede>},
    {"Briefanrede2", 14, &Value<&CTesDoc::HoleBriefanrede2>},
    {"Datum1", 15, &Value<&CTesDoc::HoleDatum1>},
    {"Tag1", 16, &Value<&CTesDoc::HoleTag1>},
    {"Monat1", 17, &Value<&CTesDoc::HoleMonat1>},
    {"Jahr1", 18, &Value<&CTesDoc::HoleJahr1>},
    {"Datum2", 19, &Value<&CTesDoc::HoleDatum2>},
    {"Tag2", 20, &Value<&CTesDoc::HoleTag2>},
    {"Monat2", 21, &Value<&CTesDoc::HoleMonat2>},
    {"Jahr2", 22, &Value<&CTesDoc::HoleJahr2>},
    {"Datum3", 23, &Value<&CTesDoc::HoleDatum3>},
    {"Tag3", 24, &Value<&CTesDoc::HoleTag3>},
    {"Monat3", 25, &Value<&CTesDoc::HoleMonat3>},
    {"Jahr3", 26, &Value<&CTesDoc::HoleJahr3>},
    {"Datum4", 27, &Value<&CTesDoc::HoleDatum4>},
    {"Tag4", 28, &Value<&CTesDoc::HoleTag4>},
    {"Monat4", 29, &Value<&CTesDoc::HoleMonat4>},
    {"Jahr4", 30, &Value<&CTesDoc::HoleJahr4>},
    {"Firma", 31, &Value<&CTesDoc::HoleFirma1>},
    {"Firma2", 32, &Value<&CTesDoc::HoleFirma2>},
    {"Firma3", 33, &Value<&CTesDoc::HoleFirma3>},
    {"Gebaeude", 34, &Value<&CTesDoc::HoleGebaeude>},
    {"GKOrt", 35, &Value<&CTesDoc::HoleGKOrt>},
    {"GKPLZ", 36, &Value<&CTesDoc::HoleGKPLZ>},
    {"Konto1", 37, &Value<&CTesDoc::HoleKonto1>},
    {"Konto2", 38, &Value<&CTesDoc::HoleKonto2>},
    {"Land", 39, &Value<&CTesDoc::HoleLand>},
    {"Lkzl", 40, &Value<&CTesDoc::HoleLkzl>},
    {"Lokal", 41, &Value<&CTesDoc::HoleLokal>},
    {"Name", 42, &Value<&CTesDoc::HoleName>},
    {"Name2", 43, &Value<&CTesDoc::HoleName2>},
    {"Nr", 44, &Value<&CTesDoc::HoleNr>},
    {"Ort", 45, &Value<&CTesDoc::HoleOrt>},
    {"PFOrt", 46, &Value<&CTesDoc::HolePFOrt>},
    {"PFPLZ", 47, &Value<&CTesDoc::HolePFPLZ>},
    {"PLZ", 48, &Value<&CTesDoc::HolePLZ>},
    {"Position", 49, &Value<&CTesDoc::HolePosition>},
    {"Position2", 50, &Value<&CTesDoc::HolePosition2>},
    {"Postfach", 51, &Value<&CTesDoc::HolePostfach>},
    {"Privat", 52, &Value<&CTesDoc::HolePrivat>},
    {"RabattE", 53, &Value<&CTesDoc::HoleRabattE>},
    {"RabattG", 54, &Value<&CTesDoc::HoleRabattG>},
    {"SkontoE", 55, &Value<&CTesDoc::HoleSkontoE>},
    {"SkontoG", 56, &Value<&CTesDoc::HoleSkontoG>},
    {"Sonstiges", 57, &Value<&CTesDoc::HoleSonstiges>},
    {"Staat", 58, &Value<&CTesDoc::HoleStaat>},
    {"Strasse", 59, &Value<&CTesDoc::HoleStrasse>},
    {"Strassenzusatz", 60, &Value<&CTesDoc::HoleStrassenzusatz>},
    {"Stufe", 61, &Value<&CTesDoc::HoleStufe>},
    {"Titel", 62, &Value<&CTesDoc::HoleTitel>},
    {"Titel2", 63, &Value<&CTesDoc::HoleTitel2>},
    {"Titel21", 64, &Value<&CTesDoc::HoleTitel21>},
    {"Titel22", 65, &Value<&CTesDoc::HoleTitel22>},
    {"UstID1", 66, &Value<&CTesDoc::HoleUstID1>},
    {"UstID2", 67, &Value<&CTesDoc::HoleUstID2>},
    {"Vorname", 68, &Value<&CTesDoc::HoleVorname>},
    {"Vorname2", 69, &Value<&CTesDoc::HoleVorname2>},
    {"xAnrede", 70, &Value<&CTesDoc::HolexAnrede>},
    {"xAnrede2", 71, &Value<&CTesDoc::HolexAnrede2>},
    {"xBriefanrede", 72, &Value<&CTesDoc::HolexBriefanrede>},
    {"xBriefanrede2", 73, &Value<&CTesDoc::HolexBriefanrede2>},
    {"xOrt", 74, &Value<&CTesDoc::HolexOrt>},
    {"xPLZ", 75, &Value<&CTesDoc::HolexPLZ>},
    {"xPosition", 76, &Value<&CTesDoc::HolexPosition>},
    {"xPosition2", 77, &Value<&CTesDoc::HolexPosition2>},
    {"xStrasse", 78, &Value<&CTesDoc::HolexStrasse>},
    {"ZielE", 79, &Value<&CTesDoc::HoleZielE>},
    {"ZielG", 80, &Value<&CTesDoc::HoleZielG>},
    {"Zusatz", 81, &Value<&CTesDoc::HoleZusatz>},
    {"Zusatz2", 82, &Value<&CTesDoc::HoleZusatz2>},
    {"Vorgang", 83, &Value<&CTesDoc::HoleVorgang>},
    {"PersVorgang", 84, &Value<&CTesDoc::HolePersVorgang>},
    {"Telefon", 85, &Value<&CTesDoc::HoleTelefon>},
    {"Telefax", 86, &Value<&CTesDoc::HoleTelefax>},
    {"Email", 87, &Value<&CTesDoc::HoleEmail>},
    {"SMS", 88, &Value<&CTesDoc::HoleSMS>},
    {"WAP", 89, &Value<&CTesDoc::HoleWAP>},
    {"Internet", 90, &Value<&CTesDoc::HoleInternet>},
};
static_assert(std::size(kCommon) == 90);

// The office product's sender data, in list order; taken after the common ones.
constexpr Placeholder kOffice[] = {
    {"QFAbsender", 17, &Value<&CTesDoc::HoleQFAbsender>},
    {"QFAbt", 1, &Value<&CTesDoc::HoleQFAbt>},
    {"QFAbtA", 2, &Value<&CTesDoc::HoleQFAbtA>},
    {"QFBrief", 3, &Value<&CTesDoc::HoleQFBrief>},
    {"QFDurchwahl", 4, &Value<&CTesDoc::HoleQFDurchwahl>},
    {"QFFax", 5, &Value<&CTesDoc::HoleQFFax>},
    {"QFKBrief", 8, &Value<&CTesDoc::HoleQFKBrief>},
    {"QFMem", 9, &Value<&CTesDoc::HoleQFMem>},
    {"QFName", 10, &Value<&CTesDoc::HoleQFName>},
    {"QFSBrief", 14, &Value<&CTesDoc::HoleQFSBrief>},
    {"QFPIN", 11, &Value<&CTesDoc::HoleQFPIN>},
    {"QFGruss", 6, &Value<&CTesDoc::HoleQFGruss>},
    {"QFGrussA", 7, &Value<&CTesDoc::HoleQFGrussA>},
    {"QFPos", 12, &Value<&CTesDoc::HoleQFPos>},
    {"QFPosA", 13, &Value<&CTesDoc::HoleQFPosA>},
    {"QFUZ", 15, &Value<&CTesDoc::HoleQFUZ>},
    {"QFZimmer", 16, &Value<&CTesDoc::HoleQFZimmer>},
};
static_assert(std::size(kOffice) == 17);

template <size_t N>
void AppendNames(const QString& prefix, const Placeholder (&table)[N], QStringList* names) {
    for (const Placeholder& entry : table)
        names->append(prefix + QLatin1String(entry.name) + QLatin1Char(']'));
}

// Every value of the table, each getter called once and in its turn, by placeholder name.
template <size_t N>
void TakeValues(CTesDoc& doc, short stufe, const QString& prefix, const Placeholder (&table)[N],
                QHash<QString, QString>* values) {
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
QString ReplaceAll(const QString& text, const QHash<QString, QString>& values) {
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
    AppendNames(kSenderPrefix, kOffice, &m_arrAbsPlatzhalter);
    AppendNames(kSenderPrefix, kCommon, &m_arrAbsPlatzhalter);
    m_arrEmpfPlatzhalter.clear();
    AppendNames(kRecipientPrefix, kCommon, &m_arrEmpfPlatzhalter);
}

long CTesDoc::ErfragePlatzhalterListe(short kind) {
    return long(kind == 0 ? m_arrEmpfPlatzhalter.size() : m_arrAbsPlatzhalter.size());
}

QString CTesDoc::EntnehmePlatzhalterListe(long index, short kind) {
    const QStringList* names =
        kind == 0 ? &m_arrEmpfPlatzhalter : (kind == 1 ? &m_arrAbsPlatzhalter : nullptr);
    if (!names)
        return kBadIndex;
    if (index == 0)
        return names->join(QString());
    if (index >= 1 && index <= names->size())
        return names->at(index - 1);
    return kBadIndex;
}

QString CTesDoc::ErsetzeEmpfPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    TakeValues(*this, 0, kRecipientPrefix, kCommon, &values);
    return ReplaceAll(text, values);
}

QString CTesDoc::ErsetzeAbsPlatzhalter(const QString& text) {
    QHash<QString, QString> values;
    TakeValues(*this, 1, kSenderPrefix, kCommon, &values);
    TakeValues(*this, 1, kSenderPrefix, kOffice, &values);
    return ReplaceAll(text, values);
}
