#include "address/IOAdressen.h"

#include "address/IOAdressenColumns.h"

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

DynamicTable TableOf(const QString& column) {
    if (AdressenColumns::Komm().contains(column))
        return DynamicTable::Komm;
    if (AdressenColumns::Bank().contains(column))
        return DynamicTable::Bank;
    if (AdressenColumns::Attr().contains(column))
        return DynamicTable::Attr;
    return DynamicTable::Adressen;
}

// The columns a field code of the display layout shows, in the order they are read, as the
// field-code table names them.
DynamicColumns ColumnsOfCode(int code) {
    // The reader has always read these two the other way round from the formatter, as
    // FELDNAMEN names them; a layout of one of them alone shows nothing.
    if (code == AdressFieldCode::Sonstiges)
        return {DynamicTable::Bank, {QStringLiteral("FILIALEVON")}};
    if (code == AdressFieldCode::FilialeVon)
        return {DynamicTable::Bank, {QStringLiteral("SONSTIGES")}};
    const CAdresseFieldCode* entry = AdresseFieldCodeOf(code);
    // The record's number is known before the read.
    if (!entry || code == AdressFieldCode::TesNr)
        return {};
    // All columns of one code stand in one table.
    return {TableOf(entry->columns.first()), entry->columns};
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
