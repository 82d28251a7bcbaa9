/*
 * Renders a list of addresses as text after reading them all with one block fetch. BulkReadList
 * first replaces the user's TEMPPOOL rows with the requested numbers, then joins these rows with
 * the address tables and passes each fetched row through one reused CAdresse to the formatter. One
 * list of column names fixes the order of the select list, of the fetch widths and of the values
 * in a row, and a map leads from each name to its setter. Both bulk calls take table, statement
 * and row count from members, so these must be set anew before each call.
 */
#include "format/IOBulkCommonTes.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "OdbcResult.h"
#include "address/Adresse.h"
#include "format/AdressFormatierer.h"

#include <QHash>
#include <QIODevice>

namespace IOBulkCommonTesLocal {

// One column of the address statement and where it goes in the record.
struct Column {
    int32_t CAdresse::*number = nullptr;
    // A default Column, which is what the lookup yields for an unknown name, has neither setter,
    // and the value of such a column is passed over.
    bool (CAdresse::*setNumber)(int32_t) = nullptr;
    bool (CAdresse::*setText)(const QString&) = nullptr;
    int width = 0;
};

const QHash<QString, Column>& ColumnsByName() {
    // Built on the first call and shared by reference from then on.
    static const QHash<QString, Column> columns = [] {
        QHash<QString, Column> map;
        for (const auto& f : CAdresse::Fields().numbers)
            map.insert(QString::fromLatin1(f.name), {f.field, f.setter, nullptr, 0});
        // The texts go in after the numbers, so a name found in both tables would end up as a text
        // column.
        for (const auto& f : CAdresse::Fields().texts)
            map.insert(QString::fromLatin1(f.name), {nullptr, nullptr, f.setter, f.width});
        return map;
    }();
    return columns;
}

} // namespace IOBulkCommonTesLocal

using namespace IOBulkCommonTesLocal;

CIOBulkCommonTes::CIOBulkCommonTes(CExDatabase* database) : CIOBulkCommon(database) {}

const QStringList& CIOBulkCommonTes::Columns() {
    static const QStringList columns = [] {
        // TESNR must stay first, because AddressStatement replaces entry 0 with the qualified
        // name.
        QStringList list{"TESNR",      "AKTUSER",    "VARIANTE",   "STATUS",      "LOKAL",
                         "PRIVAT",     "ADRESSE",    "ART",        "STUFE",       "FIRMA",
                         "FIRMA2",     "FIRMA3",     "ABTEILUNG",  "GEBAEUDE",    "BANREDE",
                         "ANREDE",     "BERUF",      "POSITION",   "TITEL",       "TITEL2",
                         "VORNAME",    "NAME",       "ZUSATZ",     "LANDKENNUNG", "LAND",
                         "STAAT",      "STRASSE",    "PLZ",        "ORT",         "STRZUSATZ",
                         "POSTFACH",   "PPLZ",       "PFORT",      "GPLZ",        "GKORT",
                         "DATUM1",     "DATUM2",     "DATUM3",     "DATUM4",      "BANREDE2",
                         "ANREDE2",    "BERUF2",     "POSITION2",  "TITEL21",     "TITEL22",
                         "VORNAME2",   "NAME2",      "ZUSATZ2",    "SEMAPHORE",   "INUSE",
                         "CREATEUSER", "MODIFYUSER", "CREATEDATE", "MODIFYDATE",  "EXTLOCKS"};
        for (int n = 1; n <= CAdresse::KommCount; ++n)
            list << QStringLiteral("KOMM%1").arg(n);
        list << QStringList{"SONSTIGES", "FILIALEVON", "BANK1",  "KONTO1",  "BLZ1",
                            "BANK2",     "KONTO2",     "BLZ2",   "SKONTOF", "SKONTOV",
                            "RABATTF",   "RABATTV",    "ZIELF",  "ZIELV",   "IDNUMMERF",
                            "IDNUMMERV", "ATTRNR1",    "ATTRNR2"};
        return list;
    }();
    return columns;
}

QString CIOBulkCommonTes::AddressStatement(int32_t userNr, const QString& order) {
    // Works on a copy: the shared list keeps the plain TESNR, the name under which the setter is
    // looked up.
    QStringList columns = Columns();
    // TESNR is in all four tables.
    columns[0] = QStringLiteral("ADRESSEN.TESNR");
    // The joins are inner ones, so an address without a row in TESKOMM, TESBANK or TESATTR does
    // not appear. The order text is put in as it stands and must be a complete clause or empty.
    return QStringLiteral("SELECT %1 FROM ADRESSEN, TESKOMM, TESBANK, TESATTR WHERE "
                          "TESKOMM.TESNR = ADRESSEN.TESNR AND TESBANK.TESNR = ADRESSEN.TESNR AND "
                          "TESATTR.TESNR = ADRESSEN.TESNR AND ADRESSEN.TESNR IN (SELECT TESNR "
                          "FROM TEMPPOOL WHERE USERNR = %2) %3")
        .arg(columns.join(QStringLiteral(", ")), QString::number(userNr), order);
}

bool CIOBulkCommonTes::BulkReadList(const CLogIn& login, const QList<uint32_t>& tesNrs, Mode mode,
                                    CAdressFormatierer& formatter, const LoadedFormat& loaded,
                                    QIODevice* file, const QString& head) {
    const int32_t userNr = login.UserNr;
    // Rows left from an earlier run would otherwise be selected again together with the new
    // numbers.
    if (!m_pDatabase->SQL_Execute(
            QStringLiteral("delete from TEMPPOOL where USERNR = %1").arg(QString::number(userNr))))
        return false;
    // An empty list counts as success: the pool is cleared, but clipboard and file stay untouched.
    if (tesNrs.isEmpty())
        return true;

    QList<int32_t> keys;
    keys.reserve(tesNrs.size());
    for (uint32_t tesNr : tesNrs)
        keys << int32_t(tesNr);
    // Pairs every key with the same user number, so both lists have the same length.
    const QList<int32_t> owners(keys.size(), userNr);
    m_strTable = QStringLiteral("TEMPPOOL");
    m_strKeyColumn = QStringLiteral("TESNR");
    m_strNumberColumn = QStringLiteral("USERNR");
    m_strStatement = QStringLiteral("SELECT TESNR, USERNR FROM TEMPPOOL");
    m_nRowCount = int32_t(keys.size());
    // Without the pool rows the join below reads nothing, and the output would be empty as if
    // it had worked.
    if (!OdbcResult::Succeeded(BulkInsertPairs(&keys, &owners, QString(), QString(), QString())))
        return false;

    const QStringList& columns = Columns();
    const QHash<QString, Column>& byName = ColumnsByName();
    // Fetch widths in column order: a text column of width 40 gets 41, a column without a text
    // setter 0.
    QList<int> rooms;
    rooms.reserve(columns.size());
    for (const QString& name : columns) {
        const Column column = byName.value(name);
        rooms << (column.setText ? column.width + 1 : 0);
    }
    m_strTable = QStringLiteral("Adressen");
    m_strStatement = AddressStatement(userNr, StripBlanked(login.Order));
    m_nRowCount = int32_t(keys.size());
    QList<QStringList> rows;
    if (!OdbcResult::Succeeded(BulkListColumns(rooms, &rows, QString(), QString(), QString())))
        return false;

    QStringList lines;
    if (mode != ToFile && !head.isEmpty())
        lines << head;
    // The record is not emptied between rows: every field it renders comes from the row.
    CAdresse address;
    address.Reset();
    for (const QStringList& row : rows) {
        // Value c belongs to column c; a row shorter than the column list ends the loop early.
        for (int c = 0; c < columns.size() && c < row.size(); ++c) {
            const Column column = byName.value(columns.at(c));
            // toInt gives 0 for an empty or non-numeric value, which still overwrites the number
            // of the previous address.
            if (column.setNumber)
                (address.*column.setNumber)(row.at(c).toInt());
            else if (column.setText)
                (address.*column.setText)(row.at(c));
        }
        QString text =
            formatter.RenderOutputBody(&login, address, loaded.definitions, loaded.numbers,
                                       loaded.countryCodes, loaded.countryIndexes, loaded.format);
        switch (mode) {
        case ToClipboard:
            lines << text;
            break;
        case ToFile:
            // The cut comes before the conversion to UTF-8, so it counts characters and not bytes:
            // 2500 times "ü" become 5000 bytes. A failed write ends the run, with the earlier
            // texts already handed to the device.
            if (file && file->write(text.left(kMaxFileText).toUtf8()) < 0)
                return false;
            break;
        case ToClipboardCrLf:
            lines << text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
            break;
        }
    }
    // The clipboard is filled once, after all rows are rendered.
    if (mode != ToFile)
        m_pDatabase->CopyListToClipboard(lines, true);
    return true;
}
