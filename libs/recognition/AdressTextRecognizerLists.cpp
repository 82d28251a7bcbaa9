// The recognition lists: the user's lookup tables and the built-in lists of the program's data.
#include "recognition/AdressTextRecognizer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The resource sits in a static library: without this reference the linker drops it. It must
// stand outside any namespace.
static void initRecognitionLists() {
    // The argument is the base name of the resource collection, not a path; the macro builds the
    // name of the registration function from it, so the two must change together.
    Q_INIT_RESOURCE(lists);
}

namespace {
namespace lists {

// Content that does not parse, or whose root is not an object, also gives an empty object, but
// without a warning here. Callers need no error path: every member looked up in an empty object is
// simply undefined.
QJsonObject ReadList(const char* file) {
    QFile in(QStringLiteral(":/recognition/") + QLatin1String(file));
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("recognition lists: %s is missing", file);
        return QJsonObject();
    }
    return QJsonDocument::fromJson(in.readAll()).object();
}

// The entries of one list; a list whose size does not match its entries is left empty.
QStringList Entries(const QJsonObject& file, const char* member) {
    const QJsonObject list = file.value(QLatin1String(member)).toObject();
    const QJsonArray entries = list.value(QLatin1String("entries")).toArray();
    // The declared size guards against a row lost or added by accident, so an edit of the entries
    // must also update it. A list that is absent altogether fails too: its size reads as -1 and
    // its entries count 0, which differ, so the warning names it.
    if (list.value(QLatin1String("size")).toInt(-1) != entries.size()) {
        qWarning("recognition lists: %s has a wrong size", member);
        return QStringList();
    }
    QStringList result;
    result.reserve(entries.size());
    // An entry that is not a string becomes an empty one instead of being skipped, so the entries
    // behind it keep their index.
    for (const QJsonValue& entry : entries)
        result.append(entry.toString());
    return result;
}

// The order of the members must match the order of the files in Data(): all have the same type, so
// a swap would compile and only show as missing lists.
struct BuiltIn {
    QJsonObject synonyms, countries, words, appended, firstNames;
};

const BuiltIn& Data() {
    // Read once, on the first call, and kept until the program ends; a file that failed to open
    // stays empty for all later recognizers. The resource has to be registered before the first
    // ReadList, hence the call inside the initializer.
    static const BuiltIn data = [] {
        initRecognitionLists();
        return BuiltIn{ReadList("synonyms.json"), ReadList("countries.json"),
                       ReadList("words.json"), ReadList("appended.json"),
                       ReadList("firstnames.json")};
    }();
    return data;
}

} // namespace lists
} // namespace

// Synonyms are written by index, so m_words.fieldSynonyms must already have FieldCount entries;
// LoadSynonyms sizes it before calling this.
void CAdressTextRecognizer::LoadBuiltInLists() {
    const lists::BuiltIn& data = lists::Data();

    // Header synonyms by field code, then those of the communication roles at the result index
    // of their medium (200 without one, which names no field).
    const QJsonObject synonyms = data.synonyms.value(QLatin1String("m_fieldSynonyms")).toObject();
    const QJsonObject byCode = synonyms.value(QLatin1String("byFieldCode")).toObject();
    for (auto it = byCode.begin(); it != byCode.end(); ++it) {
        // A key that is not a number converts to 0 and is dropped by the check below, so field
        // code 0 cannot get synonyms from this list.
        const int code = it.key().toInt();
        if (code > 0 && code < FieldCount)
            m_words.fieldSynonyms[code] =
                it.value().toObject().value(QLatin1String("text")).toString();
    }
    const QJsonObject byRole = synonyms.value(QLatin1String("byMediumRole")).toObject();
    for (int role : {RolePhone, RoleMobile, RoleFax, RoleMail, RoleWeb}) {
        // The roles come second and overwrite what a field code put at the same index. A role
        // without an entry writes an empty text there, which ReplaceSynonyms skips.
        const QJsonObject entry = byRole.value(QString::number(role)).toObject();
        m_words.fieldSynonyms[RoleField(role)] = entry.value(QLatin1String("text")).toString();
    }

    m_words.countries = lists::Entries(data.countries, "m_countries");
    m_words.countryPhonePrefixes = lists::Entries(data.countries, "m_countryPhonePrefixes");
    // Inserting adds to what an earlier load left, whereas the lists around it are replaced by
    // assignment.
    m_words.countryDomains.clear();
    // Each entry is a pair: "a;b" is stored as key a with value b. Anything behind a second
    // semicolon is ignored, and an entry without one gets an empty value.
    for (const QString& entry : lists::Entries(data.countries, "m_countryDomains"))
        m_words.countryDomains.insert(entry.section(QLatin1Char(';'), 0, 0),
                                      entry.section(QLatin1Char(';'), 1, 1));
    // The order of these entries carries meaning: one starting with "*" is the head of the group
    // that follows. With "*Frau", "Frau", "Fr.", a match on "Fr." yields the head "Frau", so a
    // word moved behind another head changes its salutation.
    m_words.salutationWords = lists::Entries(data.words, "m_salutationWords");
    m_words.degreeWords = lists::Entries(data.words, "m_degreeWords");
    m_words.titleWords = lists::Entries(data.words, "m_titleWords");
    m_words.companyForms = lists::Entries(data.words, "m_companyForms");
    m_words.streetPatterns = lists::Entries(data.words, "m_streetPatterns");
    m_words.poBoxWords = lists::Entries(data.words, "m_poBoxWords");
    m_words.phoneLabels = lists::Entries(data.words, "m_phoneLabels");
    m_words.faxLabels = lists::Entries(data.words, "m_faxLabels");
    m_words.mailMarkers = lists::Entries(data.words, "m_mailMarkers");
    m_words.webMarkers = lists::Entries(data.words, "m_webMarkers");
    m_words.mobileLabels = lists::Entries(data.words, "m_mobileLabels");
    m_words.positionWords = lists::Entries(data.words, "m_positionWords");
    m_words.professionWords = lists::Entries(data.words, "m_professionWords");
    m_words.attentionWords = lists::Entries(data.words, "m_attentionWords");
    m_words.closingFormulas = lists::Entries(data.words, "m_closingFormulas");
    m_words.mailFooters = lists::Entries(data.words, "m_mailFooters");
    m_words.departmentWords = lists::Entries(data.words, "m_departmentWords");
    m_words.usStateCodes = lists::Entries(data.words, "m_usStateCodes");
    m_words.proxyMarks = lists::Entries(data.words, "m_proxyMarks");
    m_words.quoteHeaders = lists::Entries(data.words, "m_quoteHeaders");
    m_words.mailHeaderFields = lists::Entries(data.words, "m_mailHeaderFields");
    m_words.departmentLeads = lists::Entries(data.words, "m_departmentLeads");
    m_words.institutionWords = lists::Entries(data.words, "m_institutionWords");
    m_words.femaleFirstNames.clear();
    m_words.maleFirstNames.clear();
    // Stored case-folded because GuessSalutationOfFirstName folds its key before the lookup:
    // "Anna" and "ANNA" both look for "anna".
    for (const QString& name : lists::Entries(data.firstNames, "m_femaleFirstNames"))
        m_words.femaleFirstNames.insert(name.toCaseFolded());
    for (const QString& name : lists::Entries(data.firstNames, "m_maleFirstNames"))
        m_words.maleFirstNames.insert(name.toCaseFolded());
    m_words.maleInItalianUse.clear();
    for (const QString& name : lists::Entries(data.firstNames, "m_maleInItalianUse"))
        m_words.maleInItalianUse.insert(name.toCaseFolded());
}

// Resets every list before filling it, so a repeated call does not append the built-in rows twice.
void CAdressTextRecognizer::LoadSynonyms() {
    m_lookup.fieldNames = QStringList(FieldCount, QString());
    m_fieldValues = QStringList(FieldCount, QString());
    m_words.fieldSynonyms = QStringList(FieldCount, QString());
    // These three work as a chain in LetterSalutationOf: the position of a salutation selects its
    // number, and that number is the position of the letter salutation. A salutation at 2 whose
    // number is 5 takes the letter salutation at 5.
    m_lookup.salutations.clear();
    m_lookup.salutationLetterNos.clear();
    m_lookup.letterSalutations.clear();
    m_lookup.titles.clear();
    m_lookup.positions.clear();
    m_lookup.professions.clear();
    m_lookup.countryIds.clear();
    m_lookup.countryOldIds.clear();
    m_lookup.countryNames.clear();
    m_lookup.countryPoBoxNames.clear();
    m_lookup.countryPfPlzFlags.clear();
    m_lookup.countryGkPlzFlags.clear();
    m_lookup.countryIso2.clear();
    m_lookup.countryTownForms.clear();
    m_lookup.mediumBySlot = QList<int>(MediumRoles, 0);
    m_lookup.mediumStatusBySlot = QList<int>(MediumRoles, 0);

    // Without a connection the tables contribute nothing, and the lookup holds just the built-in
    // rows appended below.
    if (m_pDb)
        m_lookup.Load(m_pDb, m_pLogIn);

    // The rows every recognizer has behind those of the tables.
    const lists::BuiltIn& data = lists::Data();
    // Appending after the load leaves the table rows at their positions, and a search from the
    // front meets them before an equal built-in row.
    m_lookup.titles += lists::Entries(data.appended, "m_titles");
    m_lookup.countryIds += lists::Entries(data.appended, "m_countryIds");
    m_lookup.countryOldIds += lists::Entries(data.appended, "m_countryOldIds");
    m_lookup.countryNames += lists::Entries(data.appended, "m_countryNames");
    m_lookup.countryPoBoxNames += lists::Entries(data.appended, "m_countryPoBoxNames");
    m_lookup.countryPfPlzFlags += lists::Entries(data.appended, "m_countryPfPlzFlags");
    m_lookup.countryGkPlzFlags += lists::Entries(data.appended, "m_countryGkPlzFlags");
    m_lookup.countryIso2 += lists::Entries(data.appended, "m_countryIso2");
    m_lookup.countryTownForms += lists::Entries(data.appended, "m_countryTownForms");

    LoadBuiltInLists();
    m_resolverIds.clear();
    m_resolverNames.clear();
}
