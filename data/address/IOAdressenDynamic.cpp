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

namespace {

// The qualified columns of the codes, each once in code order (the attribute pair once for all
// attribute codes), and the companion tables they need.
struct DynamicSelect {
    QStringList columns;
    QString from = QStringLiteral("ADRESSEN");
    QString joins;
};

DynamicSelect SelectOfCodes(const QList<int>& codes) {
    DynamicSelect select;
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
            select.columns << TableName(found.table) + QLatin1Char('.') + column;
    }
    for (const auto& [join, table] : {std::pair{joinKomm, QStringLiteral("TESKOMM")},
                                      std::pair{joinBank, QStringLiteral("TESBANK")},
                                      std::pair{joinAttr, QStringLiteral("TESATTR")}}) {
        if (!join)
            continue;
        select.from += QStringLiteral(", ") + table;
        select.joins += QStringLiteral(" AND %1.TESNR = ADRESSEN.TESNR").arg(table);
    }
    return select;
}

void BindColumns(CBoundStatement& statement, const QStringList& columns, CAdresse* pAdresse) {
    for (const QString& qualified : columns) {
        const AdressenColumns::Field field =
            AdressenColumns::FieldOf(qualified.section(QLatin1Char('.'), 1));
        if (field.number)
            statement.BindInt(&(pAdresse->*field.number));
        else
            statement.BindText(&(pAdresse->*field.text), field.width);
    }
}

} // namespace

bool CIOAdressen::ReadDynamic(long tesNr, const QList<int>& codes, CAdresse* pAdresse) {
    pAdresse->Reset();
    // Companion tables are joined only for a column of theirs.
    DynamicSelect select = SelectOfCodes(codes);
    // A layout of codes without columns still asks whether the row is there: the record then
    // holds only its number.
    const bool existenceOnly = select.columns.isEmpty();
    if (existenceOnly)
        select.columns << QStringLiteral("ADRESSEN.TESNR");
    m_szSQL = QStringLiteral("SELECT %1 FROM %2 WHERE ADRESSEN.TESNR = %3%4")
                  .arg(select.columns.join(QStringLiteral(", ")), select.from,
                       QString::number(tesNr), select.joins);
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
    if (existenceOnly)
        statement.BindInt(&pAdresse->TESNR);
    else
        BindColumns(statement, select.columns, pAdresse);
    m_nRetCode = statement.Fetch();
    // SQL_NO_DATA leaves no diagnostic record, and the report stays silent for it.
    if (m_nRetCode != SQL_SUCCESS)
        statement.Report(QStringLiteral("CIOAdressen::ReadDynamic"));
    pAdresse->TESNR = int32_t(tesNr);
    return SQL_SUCCEEDED(m_nRetCode);
}

bool CIOAdressen::ReadDynamicBlock(const QList<long>& tesNrs, const QList<int>& codes,
                                   QList<CAdresse>* read) {
    read->clear();
    if (tesNrs.isEmpty())
        return true;
    const DynamicSelect select = SelectOfCodes(codes);
    QStringList numbers;
    for (long tesNr : tesNrs)
        numbers << QString::number(tesNr);
    // The number first, then the columns as a single read takes them.
    const QStringList columns = QStringList{QStringLiteral("ADRESSEN.TESNR")} + select.columns;
    m_szSQL = QStringLiteral("SELECT %1 FROM %2 WHERE ADRESSEN.TESNR IN (%3)%4")
                  .arg(columns.join(QStringLiteral(", ")), select.from,
                       numbers.join(QLatin1Char(',')), select.joins);
    if (!m_pDB->SQL_SetText(m_szSQL)) {
        m_nRetCode = SQL_ERROR;
        return false;
    }
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::ReadDynamicBlock"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return false;
    read->reserve(tesNrs.size());
    CAdresse row;
    statement.BindInt(&row.TESNR);
    BindColumns(statement, select.columns, &row);
    // Each row replaces every bound column; the others stay as Reset left them. A text cut to
    // its width is reported and kept, as a single read keeps it.
    while ((m_nRetCode = statement.Fetch()) != SQL_NO_DATA) {
        if (m_nRetCode != SQL_SUCCESS)
            statement.Report(QStringLiteral("CIOAdressen::ReadDynamicBlock"));
        if (!SQL_SUCCEEDED(m_nRetCode)) {
            read->clear();
            return false;
        }
        read->append(row);
    }
    m_nRetCode = SQL_SUCCESS;
    return true;
}
