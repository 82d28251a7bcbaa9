// The recognition lists: the user's lookup tables and the built-in lists of the program's data.
#include "recognition/AdressTextRecognizer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The resource sits in a static library: without this reference the linker drops it. It must
// stand outside any namespace.
static void initRecognitionLists() {
    Q_INIT_RESOURCE(lists);
}

namespace {
namespace lists {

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
    if (list.value(QLatin1String("size")).toInt(-1) != entries.size()) {
        qWarning("recognition lists: %s has a wrong size", member);
        return QStringList();
    }
    QStringList result;
    result.reserve(entries.size());
    for (const QJsonValue& entry : entries)
        result.append(entry.toString());
    return result;
}

struct BuiltIn {
    QJsonObject synonyms, countries, words, appended, firstNames;
};

const BuiltIn& Data() {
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

void CAdressTextRecognizer::LoadBuiltInLists() {
    const lists::BuiltIn& data = lists::Data();

    // Header synonyms by field code, then those of the communication roles at the result index
    // of their medium (200 without one, which names no field).
    const QJsonObject synonyms = data.synonyms.value(QLatin1String("m_fieldSynonyms")).toObject();
    const QJsonObject byCode = synonyms.value(QLatin1String("byFieldCode")).toObject();
    for (auto it = byCode.begin(); it != byCode.end(); ++it) {
        const int code = it.key().toInt();
        if (code > 0 && code < FieldCount)
            m_fieldSynonyms[code] = it.value().toObject().value(QLatin1String("text")).toString();
    }
    const QJsonObject byRole = synonyms.value(QLatin1String("byMediumRole")).toObject();
    for (int role : {RolePhone, RoleMobile, RoleFax, RoleMail, RoleWeb}) {
        const QJsonObject entry = byRole.value(QString::number(role)).toObject();
        m_fieldSynonyms[RoleField(role)] = entry.value(QLatin1String("text")).toString();
    }

    m_countries = lists::Entries(data.countries, "m_countries");
    m_countryPhonePrefixes = lists::Entries(data.countries, "m_countryPhonePrefixes");
    m_salutationWords = lists::Entries(data.words, "m_salutationWords");
    m_degreeWords = lists::Entries(data.words, "m_degreeWords");
    m_companyForms = lists::Entries(data.words, "m_companyForms");
    m_streetPatterns = lists::Entries(data.words, "m_streetPatterns");
    m_poBoxWords = lists::Entries(data.words, "m_poBoxWords");
    m_phoneLabels = lists::Entries(data.words, "m_phoneLabels");
    m_faxLabels = lists::Entries(data.words, "m_faxLabels");
    m_mailMarkers = lists::Entries(data.words, "m_mailMarkers");
    m_webMarkers = lists::Entries(data.words, "m_webMarkers");
    m_mobileLabels = lists::Entries(data.words, "m_mobileLabels");
    m_positionWords = lists::Entries(data.words, "m_positionWords");
    m_professionWords = lists::Entries(data.words, "m_professionWords");
    m_attentionWords = lists::Entries(data.words, "m_attentionWords");
    m_closingFormulas = lists::Entries(data.words, "m_closingFormulas");
    m_femaleFirstNames.clear();
    m_maleFirstNames.clear();
    for (const QString& name : lists::Entries(data.firstNames, "m_femaleFirstNames"))
        m_femaleFirstNames.insert(name.toCaseFolded());
    for (const QString& name : lists::Entries(data.firstNames, "m_maleFirstNames"))
        m_maleFirstNames.insert(name.toCaseFolded());
}

void CAdressTextRecognizer::LoadSynonyms() {
    m_fieldNames = QStringList(FieldCount, QString());
    m_fieldValues = QStringList(FieldCount, QString());
    m_fieldSynonyms = QStringList(FieldCount, QString());
    m_salutations.clear();
    m_salutationLetterNos.clear();
    m_letterSalutations.clear();
    m_titles.clear();
    m_positions.clear();
    m_professions.clear();
    m_countryIds.clear();
    m_countryOldIds.clear();
    m_countryNames.clear();
    m_countryPoBoxNames.clear();
    m_countryPfPlzFlags.clear();
    m_countryGkPlzFlags.clear();
    m_countryIso2.clear();
    m_countryTownForms.clear();
    m_mediumBySlot = QList<int>(MediumRoles, 0);
    m_mediumStatusBySlot = QList<int>(MediumRoles, 0);

    if (m_pDb)
        LoadTables();

    // The rows every recognizer has behind those of the tables.
    const lists::BuiltIn& data = lists::Data();
    m_titles += lists::Entries(data.appended, "m_titles");
    m_countryIds += lists::Entries(data.appended, "m_countryIds");
    m_countryOldIds += lists::Entries(data.appended, "m_countryOldIds");
    m_countryNames += lists::Entries(data.appended, "m_countryNames");
    m_countryPoBoxNames += lists::Entries(data.appended, "m_countryPoBoxNames");
    m_countryPfPlzFlags += lists::Entries(data.appended, "m_countryPfPlzFlags");
    m_countryGkPlzFlags += lists::Entries(data.appended, "m_countryGkPlzFlags");
    m_countryIso2 += lists::Entries(data.appended, "m_countryIso2");
    m_countryTownForms += lists::Entries(data.appended, "m_countryTownForms");

    LoadBuiltInLists();
    m_resolverIds.clear();
    m_resolverNames.clear();
}
