#include "address/IOAdressen.h"

#include "IOAdressenColumns.h"

#include "ExDatabase.h"
#include "core/BoundStatement.h"

#include <sqlext.h>
#include <utility>

namespace {

enum class DynamicTable { None, Adressen, Komm, Bank, Attr };

struct DynamicColumns {
    DynamicTable table = DynamicTable::None;
    QStringList columns;
};

// The columns a field code of the display layout shows, in the order they are read.
DynamicColumns ColumnsOfCode(int code) {
    using T = DynamicTable;
    const auto one = [code](T table, const QStringList& names, int first) {
        return DynamicColumns{table, {names.at(code - first)}};
    };
    if (code >= 250 && code <= 749)
        return {T::Attr, AdressenColumns::Attr()};
    if (code >= 201 && code <= 225)
        return one(T::Komm, AdressenColumns::Komm(), 201);
    switch (code) {
    case 2:
        return {T::Adressen, {"ADRESSE"}};
    case 3:
        return {T::Adressen, {"ART"}};
    case 4:
        return {T::Adressen, {"STUFE"}};
    case 10:
    case 11:
        return {T::Adressen, {"BANREDE"}};
    case 12:
    case 13:
        return {T::Adressen, {"ANREDE"}};
    case 14:
        return {T::Adressen, {"BERUF"}};
    case 15:
    case 16:
        return {T::Adressen, {"POSITION"}};
    case 25:
        return {T::Adressen, {"STRASSE"}};
    case 26:
        return {T::Adressen, {"STRASSE", "POSTFACH"}};
    case 27:
        return {T::Adressen, {"PLZ"}};
    case 28:
        return {T::Adressen, {"PLZ", "PPLZ", "GPLZ"}};
    case 29:
        return {T::Adressen, {"ORT"}};
    case 30:
        return {T::Adressen, {"ORT", "PFORT", "GKORT"}};
    case 37:
        return {T::Bank, {"FILIALEVON"}};
    case 38:
        return {T::Bank, {"SONSTIGES"}};
    case 56:
    case 57:
        return {T::Adressen, {"BANREDE2"}};
    case 58:
    case 59:
        return {T::Adressen, {"ANREDE2"}};
    case 60:
        return {T::Adressen, {"BERUF2"}};
    case 61:
    case 62:
        return {T::Adressen, {"POSITION2"}};
    case 68:
        return {T::Adressen, {"VORNAME", "NAME"}};
    case 69:
        return {T::Adressen, {"NAME", "VORNAME"}};
    case 70:
        return {T::Adressen, {"ANREDE", "VORNAME", "NAME"}};
    case 71:
        return {T::Adressen, {"ANREDE", "TITEL", "VORNAME", "NAME"}};
    case 72:
        return {T::Adressen, {"PLZ", "PPLZ", "GPLZ", "ORT", "PFORT", "GKORT"}};
    case 73:
        return {T::Adressen, {"LANDKENNUNG", "PLZ", "PPLZ", "GPLZ", "ORT", "PFORT", "GKORT"}};
    case 82:
        return {T::Bank, {"IDNUMMERV"}};
    case 83:
        return {T::Adressen, {"VARIANTE"}};
    case 84:
        return {T::Adressen, {"FIRMA", "FIRMA2", "FIRMA3"}};
    default:
        break;
    }
    static const QStringList firms = {"FIRMA", "FIRMA2", "FIRMA3", "ABTEILUNG", "GEBAEUDE"};
    static const QStringList names = {"TITEL",  "TITEL2",      "VORNAME", "NAME",
                                      "ZUSATZ", "LANDKENNUNG", "LAND",    "STAAT"};
    static const QStringList postal = {"STRZUSATZ", "POSTFACH", "PPLZ", "PFORT", "GPLZ", "GKORT"};
    static const QStringList banks = {"BANK1", "KONTO1", "BLZ1", "BANK2", "KONTO2", "BLZ2"};
    static const QStringList dates = {"DATUM1", "DATUM2", "DATUM3", "DATUM4"};
    static const QStringList terms = {"SKONTOF",   "SKONTOV", "RABATTF", "RABATTV",
                                      "IDNUMMERF", "ZIELF",   "ZIELV"};
    static const QStringList second = {"TITEL21", "TITEL22", "VORNAME2", "NAME2", "ZUSATZ2"};
    static const QStringList audit = {"CREATEUSER", "MODIFYUSER", "CREATEDATE", "MODIFYDATE"};
    static const QStringList marks = {"STATUS", "LOKAL", "PRIVAT"};
    if (code >= 5 && code <= 9)
        return one(T::Adressen, firms, 5);
    if (code >= 17 && code <= 24)
        return one(T::Adressen, names, 17);
    if (code >= 31 && code <= 36)
        return one(T::Adressen, postal, 31);
    if (code >= 39 && code <= 44)
        return one(T::Bank, banks, 39);
    if (code >= 45 && code <= 48)
        return one(T::Adressen, dates, 45);
    if (code >= 49 && code <= 55)
        return one(T::Bank, terms, 49);
    if (code >= 63 && code <= 67)
        return one(T::Adressen, second, 63);
    if (code >= 74 && code <= 77)
        return one(T::Adressen, audit, 74);
    if (code >= 78 && code <= 80)
        return one(T::Adressen, marks, 78);
    // 1, 81, 85 to 200, 226 to 249 and anything outside 2 to 749 read nothing.
    return {};
}

QString TableName(DynamicTable table) {
    switch (table) {
    case DynamicTable::Komm:
        return QStringLiteral("TESKOMM");
    case DynamicTable::Bank:
        return QStringLiteral("TESBANK");
    case DynamicTable::Attr:
        return QStringLiteral("TESATTR");
    default:
        return QStringLiteral("ADRESSEN");
    }
}

} // namespace

bool CIOAdressen::ReadDynamic(long tesNr, const QList<int>& codes, CAdresse* pAdresse) {
    pAdresse->Reset();
    // Each column qualified by its table, in code order; the attribute pair once for all
    // attribute codes. Companion tables are joined only for a column of theirs.
    QStringList columns;
    bool joinKomm = false;
    bool joinBank = false;
    bool joinAttr = false;
    for (int code : codes) {
        const DynamicColumns found = ColumnsOfCode(code);
        if (found.table == DynamicTable::Attr && joinAttr)
            continue;
        joinKomm |= found.table == DynamicTable::Komm;
        joinBank |= found.table == DynamicTable::Bank;
        joinAttr |= found.table == DynamicTable::Attr;
        for (const QString& column : found.columns)
            columns << TableName(found.table) + QLatin1Char('.') + column;
    }
    // A layout of codes without columns still asks whether the row is there: the record then
    // holds only its number.
    const bool existenceOnly = columns.isEmpty();
    if (existenceOnly)
        columns << QStringLiteral("ADRESSEN.TESNR");

    QString from = QStringLiteral("ADRESSEN");
    const QString number = QString::number(tesNr);
    QString where = QStringLiteral("ADRESSEN.TESNR = ") + number;
    for (const auto& [join, table] : {std::pair{joinKomm, QStringLiteral("TESKOMM")},
                                      std::pair{joinBank, QStringLiteral("TESBANK")},
                                      std::pair{joinAttr, QStringLiteral("TESATTR")}}) {
        if (!join)
            continue;
        from += QStringLiteral(", ") + table;
        where += QStringLiteral(" AND %1.TESNR = ADRESSEN.TESNR").arg(table);
    }
    m_szSQL = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                  .arg(columns.join(QStringLiteral(", ")), from, where);
    // The statement stands in the connection's buffer, as the long statements of the table
    // classes do; one that does not fit is not run.
    if (!m_pDB->SQL_SetText(m_szSQL)) {
        m_nRetCode = SQL_ERROR;
        return false;
    }

    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::ReadDynamic2"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return false;
    if (existenceOnly) {
        statement.BindInt(&pAdresse->TESNR);
    } else {
        for (const QString& qualified : columns) {
            const AdressenColumns::Field field =
                AdressenColumns::FieldOf(qualified.section(QLatin1Char('.'), 1));
            if (field.number)
                statement.BindInt(&(pAdresse->*field.number));
            else
                statement.BindText(&(pAdresse->*field.text), field.width);
        }
    }
    m_nRetCode = statement.Fetch();
    // SQL_NO_DATA leaves no diagnostic record, and the report stays silent for it.
    if (m_nRetCode != SQL_SUCCESS)
        m_pDB->ReportOdbcError(m_szSQL, statement.Handle(),
                               QStringLiteral("CIOAdressen::ReadDynamic"));
    pAdresse->TESNR = int32_t(tesNr);
    return SQL_SUCCEEDED(m_nRetCode);
}
