/*
 * Turns address records into SQL text and reads them back from four joined tables. The column
 * lists at the top fix the order of the SELECT list and of the field bindings alike, and FieldOf
 * ties each column name to its member of CAdresse. Read fetches one address through a statement
 * kept prepared on the connection, ReadBlock fetches many with one query, and the List methods
 * deliver only numbers or codes. SQL text and return code are kept in the object, so a later call
 * may overwrite those of an earlier one.
 */
#include "address/IOAdressen.h"

#include "IOAdressenColumns.h"

#include "Clipboard.h"
#include "Cursor.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Services.h"
#include "TextWidth.h"
#include "core/BoundStatement.h"

#include <QHash>
#include <sqlext.h>
#include <vector>

namespace AdressenColumns {

// TESNR has to stay first, because ReadColumns drops the first entry to leave out the key. Each
// name must also occur in CAdresse::Fields(), where FieldOf looks it up.
const QStringList& Adressen() {
    // The physical order of ADRESSEN.
    static const QStringList columns = {
        "TESNR",   "VARIANTE", "AKTUSER",   "CREATEUSER", "MODIFYUSER",  "CREATEDATE", "MODIFYDATE",
        "ADRESSE", "ART",      "STATUS",    "LOKAL",      "PRIVAT",      "STUFE",      "FIRMA",
        "FIRMA2",  "FIRMA3",   "ABTEILUNG", "GEBAEUDE",   "BANREDE",     "ANREDE",     "TITEL",
        "TITEL2",  "BERUF",    "POSITION",  "NAME",       "VORNAME",     "ZUSATZ",     "BANREDE2",
        "ANREDE2", "TITEL21",  "TITEL22",   "BERUF2",     "POSITION2",   "NAME2",      "VORNAME2",
        "ZUSATZ2", "STRASSE",  "STRZUSATZ", "POSTFACH",   "LANDKENNUNG", "LAND",       "STAAT",
        "PLZ",     "ORT",      "PPLZ",      "PFORT",      "GPLZ",        "GKORT",      "APLZ",
        "AMT",     "DATUM1",   "DATUM2",    "DATUM3",     "DATUM4",      "SEMAPHORE",  "INUSE",
        "EXTLOCKS"};
    return columns;
}

const QStringList& Komm() {
    static const QStringList columns = [] {
        QStringList list;
        for (int n = 1; n <= CAdresse::KommCount; ++n)
            list << QStringLiteral("KOMM%1").arg(n);
        return list;
    }();
    return columns;
}

// The key TESNR is missing here as in the other two companion lists; ReadStatement joins the rows
// through it instead.
const QStringList& Bank() {
    static const QStringList columns = {
        "BANK1",   "BLZ1",    "KONTO1",  "BANK2", "BLZ2",  "KONTO2",    "FILIALEVON", "RABATTF",
        "RABATTV", "SKONTOF", "SKONTOV", "ZIELF", "ZIELV", "IDNUMMERF", "IDNUMMERV",  "SONSTIGES"};
    return columns;
}

const QStringList& Attr() {
    static const QStringList columns = {"ATTRNR1", "ATTRNR2"};
    return columns;
}

// A known column has exactly one of the two member pointers set, which is how callers tell numbers
// from texts. Names are compared with their case, and an unknown one yields a default Field.
Field FieldOf(const QString& column) {
    static const QHash<QString, Field> fields = [] {
        QHash<QString, Field> map;
        for (const auto& number : CAdresse::Fields().numbers)
            map.insert(QString::fromLatin1(number.name), {number.field, nullptr, 0});
        for (const auto& text : CAdresse::Fields().texts)
            map.insert(QString::fromLatin1(text.name), {nullptr, text.field, text.width});
        return map;
    }();
    return fields.value(column);
}

// The column must be one that FieldOf knows, since a member is read in either case. Texts are
// cleaned before they become literals, the same form that FitsColumns measures.
QString Value(const CExDatabase& db, const CAdresse& adresse, const QString& column) {
    const Field field = FieldOf(column);
    if (field.number)
        return QString::number(adresse.*field.number);
    return db.Literal(CleanText(adresse.*field.text));
}

// Stops at the first text that is too long, so a message names one column even if several do not
// fit. Number columns are not checked, and pDB serves only for the message.
bool FitsColumns(CExDatabase* pDB, const CAdresse& adresse, bool report) {
    // The text columns of the four rows in their order, looked up once.
    static const std::vector<std::pair<QString, Field>> texts = [] {
        std::vector<std::pair<QString, Field>> list;
        for (const QStringList* table : {&Adressen(), &Komm(), &Bank(), &Attr()})
            for (const QString& column : *table)
                if (const Field field = FieldOf(column); field.text)
                    list.emplace_back(column, field);
        return list;
    }();
    for (const auto& [column, field] : texts) {
        const QString& text = adresse.*field.text;
        // Cleaning only shortens a text, and no text has more characters than UTF-16 units.
        if (text.size() <= field.width)
            continue;
        // Characters outside the basic plane take two UTF-16 units. With a width of 40, a text of
        // 39 letters and one emoji has 41 units but 40 characters and passes, if cleaning leaves
        // it unchanged.
        const qsizetype length = CodePointCount(CleanText(text));
        if (length <= field.width)
            continue;
        if (report)
            CIODBInfo::ShowMessage(CIODBInfo::MessageText(
                pDB, 1085, {column, QString::number(field.width), QString::number(length)}));
        return false;
    }
    return true;
}

// The values carry no names, so a statement using them must list its columns in the same order.
QString Values(const CExDatabase& db, const CAdresse& adresse, const QStringList& columns) {
    QStringList values;
    for (const QString& column : columns)
        values << Value(db, adresse, column);
    return values.join(QStringLiteral(", "));
}

// Only the comma-separated pairs are built; the condition that limits the update to one address is
// left to the caller.
QString Assignments(const CExDatabase& db, const CAdresse& adresse, const QStringList& columns) {
    QStringList pairs;
    for (const QString& column : columns)
        pairs << column + QStringLiteral(" = ") + Value(db, adresse, column);
    return pairs.join(QStringLiteral(", "));
}

// A text of nothing but blanks ends up empty, which CreatedText takes to mean that nobody holds
// the record.
QString HolderText(const QString& stored) {
    const QString text = StripBlanked(stored);
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

} // namespace AdressenColumns

using namespace AdressenColumns;

// The connection is only stored here. Read uses it without a check, so it must be set by then,
// whereas ListVariantenUnique and ListAdressen return an empty list without one.
CIOAdressen::CIOAdressen(CExDatabase* pDB) : m_pDB(pDB), m_strTable(QStringLiteral("ADRESSEN")) {}

namespace {

// The first column of every row of the statement, as texts of the address code's width.
void ListCodes(CExDatabase* pDB, const QString& sql, const QString& context, QStringList* codes) {
    // Cleared before anything can fail, so the caller never finds codes of an earlier call. A
    // failed statement and an empty table look the same to it.
    codes->clear();
    if (!pDB)
        return;
    CBoundStatement statement(pDB);
    if (!SQL_SUCCEEDED(statement.Execute(sql, context)))
        return;
    QString code;
    statement.BindText(&code, CAdresse::ADRESSEWidth);
    while (statement.Fetch() == SQL_SUCCESS)
        codes->append(code);
}

} // namespace

void CIOAdressen::ListVariantenUnique(QStringList* codes) {
    ListCodes(m_pDB,
              QStringLiteral("SELECT DISTINCT adresse FROM ADRESSEN WHERE variante <> 0 order by "
                             "adresse"),
              QStringLiteral("CIOAdressen::ListVariantenUnique"), codes);
}

// Without distinct, a code shared by several addresses appears once for each of them.
void CIOAdressen::ListAdressen(QStringList* codes, bool distinct) {
    ListCodes(m_pDB,
              distinct ? QStringLiteral("SELECT DISTINCT adresse FROM ADRESSEN order by adresse")
                       : QStringLiteral("SELECT adresse FROM ADRESSEN order by adresse"),
              QStringLiteral("CIOAdressen::ListAdressen"), codes);
}

QString CIOAdressen::Message(int number, const QStringList& args) const {
    return CIODBInfo::MessageText(m_pDB, number, args);
}

bool CIOAdressen::Diagnostic(const CLogIn* pLogIn) const {
    return pLogIn && pLogIn->Debug == QLatin1String("1");
}

namespace {

// Every column of the four rows but the keys of the companions. APLZ is read too: a record
// written back by Modify keeps the stored value.
const QStringList& ReadColumns() {
    // The key is left out because Read sets TESNR from its argument and ReadBlock selects it in
    // front of these columns.
    static const QStringList columns = AdressenColumns::Adressen().mid(1) +
                                       AdressenColumns::Komm() + AdressenColumns::Bank() +
                                       AdressenColumns::Attr();
    return columns;
}

void BindRecord(OdbcCursor& statement, CAdresse* pAdresse,
                const QStringList& columns = ReadColumns()) {
    // The fields of the whole record looked up once: Read binds them at every address.
    static const std::vector<AdressenColumns::Field> whole = [] {
        std::vector<AdressenColumns::Field> fields;
        for (const QString& column : ReadColumns())
            fields.push_back(AdressenColumns::FieldOf(column));
        return fields;
    }();
    std::vector<AdressenColumns::Field> named;
    // The address of the list, not its content, tells whether the whole record is meant. Another
    // list with the same names gives the same bindings, only looked up anew.
    if (&columns != &ReadColumns())
        for (const QString& column : columns)
            named.push_back(AdressenColumns::FieldOf(column));
    // No column number is passed, so the calls must follow the order of the SELECT list. The
    // bindings point into the record, which has to outlive the fetching.
    for (const AdressenColumns::Field& field : &columns == &ReadColumns() ? whole : named) {
        if (field.number)
            statement.BindInt(&(pAdresse->*field.number));
        else
            statement.BindText(&(pAdresse->*field.text), field.width);
    }
}

// The four rows of the addresses whose number meets `match` ("= ?", "IN (1,2)"), the read
// `columns` after the `leading` ones.
QString ReadStatement(const QString& leading, const QString& match,
                      const QStringList& columns = ReadColumns()) {
    // These are inner joins: an address that lacks its row in one of the companion tables is not
    // found at all. TESNR exists in all four tables and therefore needs its table name. Text in
    // leading must bring its own trailing comma.
    return QStringLiteral("SELECT ") + leading + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM ADRESSEN, TESKOMM, TESBANK, TESATTR WHERE ADRESSEN.TESNR ") +
           match +
           QStringLiteral(" AND TESKOMM.TESNR = ADRESSEN.TESNR AND TESBANK.TESNR = "
                          "ADRESSEN.TESNR AND TESATTR.TESNR = ADRESSEN.TESNR");
}

} // namespace

namespace AdressenColumns {

bool ReadNamed(CExDatabase* pDB, long tesNr, const QStringList& columns, CAdresse* pAdresse) {
    // Columns that are not named keep their reset values. TESNR is set afterwards, with numbers
    // below 1 stored as 0.
    pAdresse->Reset();
    pAdresse->TESNR = int32_t(qMax(tesNr, 0L));
    if (tesNr < 1)
        return false;
    const SQLRETURN rc = pDB->SQL_FetchKept(
        ReadStatement(QString(), QStringLiteral("= ?"), columns), int32_t(tesNr),
        [pAdresse, &columns](OdbcCursor& statement) { BindRecord(statement, pAdresse, columns); },
        QStringLiteral("CIOAdressen::Read"));
    return SQL_SUCCEEDED(rc);
}

} // namespace AdressenColumns

bool CIOAdressen::Read(long tesNr, CAdresse* pAdresse) {
    pAdresse->Reset();
    if (tesNr < 1) {
        pAdresse->TESNR = 0;
        return false;
    }
    // Read after read (a page of labels, an export) the statement is parsed once: the
    // connection keeps it prepared with the number as its parameter.
    static const QString kept = ReadStatement(QString(), QStringLiteral("= ?"));
    // The statement as it reads this address, from the kept text rather than built anew.
    static const qsizetype mark = kept.indexOf(QLatin1Char('?'));
    // This text, with the number in place of the question mark, is for the record and the trace
    // only; the statement executed is the kept one. For address 4711 it reads "ADRESSEN.TESNR =
    // 4711".
    m_szSQL.clear();
    m_szSQL.append(QStringView(kept).left(mark))
        .append(QString::number(tesNr))
        .append(QStringView(kept).mid(mark + 1));
    // Appends instead of replacing, so the statements of successive reads collect in the
    // clipboard.
    if (Diagnostic(m_pDB->m_pLogIn))
        PutClipboardText(QStringLiteral("\n\nRead: ") + m_szSQL, false);

    m_nRetCode = m_pDB->SQL_FetchKept(
        kept, int32_t(tesNr), [pAdresse](OdbcCursor& cursor) { BindRecord(cursor, pAdresse); },
        QStringLiteral("CIOAdressen::Read"));
    // Set even when no row was found, so only the return value tells whether the address exists.
    pAdresse->TESNR = int32_t(tesNr);
    return SQL_SUCCEEDED(m_nRetCode);
}

// Rows come in the order the database delivers them, and a number given twice or not found adds no
// row of its own. Callers should match the result by TESNR, not by position.
bool CIOAdressen::ReadBlock(const QList<long>& tesNrs, QList<CAdresse>* read,
                            const QStringList* fields) {
    read->clear();
    // Only the read columns that are named; the rows are joined all the same, so that the
    // same addresses come.
    QStringList columns;
    // Going through ReadColumns instead of the given names keeps the fixed order and drops
    // duplicates and unknown names.
    if (fields)
        for (const QString& column : ReadColumns())
            if (fields->contains(column))
                columns << column;
    QStringList numbers;
    for (long tesNr : tesNrs)
        if (tesNr > 0)
            numbers << QString::number(tesNr);
    // An empty "IN ()" would not be valid SQL. Asking for no usable number counts as success with
    // an empty list.
    if (numbers.isEmpty())
        return true;
    // Has to stay a reference, because BindRecord recognises the whole record by the address of
    // ReadColumns().
    const QStringList& readColumns = fields ? columns : ReadColumns();
    // The key alone still needs a list after its comma: a second read of it.
    const QStringList& listed =
        readColumns.isEmpty() ? QStringList{QStringLiteral("ADRESSEN.TESNR")} : readColumns;
    m_szSQL = ReadStatement(
        QStringLiteral("ADRESSEN.TESNR, "),
        QStringLiteral("IN (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')'), listed);
    const QString context = QStringLiteral("CIOAdressen::ReadBlock");
    OdbcCursor cursor(m_pDB);
    const bool ran = cursor.Execute(m_szSQL, context);
    m_nRetCode = cursor.Code();
    if (!ran)
        return false;
    CAdresse row;
    int32_t key = 0;
    // TESNR leads the SELECT list and is bound first. If no other column is wanted, key takes the
    // second read of the number, so that each selected column has its target.
    cursor.BindInt(&row.TESNR);
    if (readColumns.isEmpty())
        cursor.BindInt(&key);
    else
        BindRecord(cursor, &row, readColumns);
    // A CAdresse is copied field by field when the list grows.
    read->reserve(numbers.size());
    // Every row lands in the same record and is appended as a copy. A failure midway empties the
    // list, so the caller never gets part of a block.
    for (OdbcCursor::Row next; (next = cursor.Next()) != OdbcCursor::Row::End;) {
        m_nRetCode = cursor.Code();
        if (next == OdbcCursor::Row::Failed) {
            cursor.Report(context);
            read->clear();
            return false;
        }
        read->append(row);
    }
    // Replaces the code of the last row, or that of Execute if no row came, either of which may be
    // a success with information.
    m_nRetCode = SQL_SUCCESS;
    return true;
}

// Both lists grow together, so the same index belongs to the same address. Any order other than 1
// sorts by number.
int CIOAdressen::List1(QList<uint32_t>* numbers, QStringList* codes, int order) {
    numbers->clear();
    codes->clear();
    m_szSQL = QStringLiteral("select TESNR, ADRESSE from ADRESSEN order by %1")
                  .arg(order == 1 ? QStringLiteral("ADRESSE") : QStringLiteral("TESNR"));
    CBoundStatement statement(m_pDB);
    m_nRetCode = statement.Execute(m_szSQL, QStringLiteral("CIOAdressen::List1"));
    if (!SQL_SUCCEEDED(m_nRetCode))
        return m_nRetCode;
    int32_t number = 0;
    QString code;
    statement.BindInt(&number);
    statement.BindText(&code, CodeWidth);
    // A code longer than its column comes cut, with information: its row is listed all the
    // same, and the list ends only with the rows (SQL_NO_DATA) or a failure.
    while (SQL_SUCCEEDED(m_nRetCode = statement.Fetch())) {
        numbers->append(uint32_t(number));
        codes->append(code);
    }
    // After a complete list this is SQL_NO_DATA, not SQL_SUCCESS; callers must not take it for an
    // error.
    return m_nRetCode;
}

// Reads the codes as well and discards them; the numbers come in ascending order, with the return
// code of List1.
int CIOAdressen::ListTesNr(QList<uint32_t>* numbers) {
    QStringList codes;
    return List1(numbers, &codes, 0);
}

// Here m_nRetCode is no ODBC code: 1 means that the record is free, 0 that SEMAPHORE names a
// holder, who is then added on a line of his own.
QString CIOAdressen::CreatedText(const CAdresse& adresse) {
    const QString text = Message(358, {StripBlanked(adresse.CREATEUSER),
                                       TimeStamp::Shown(StripBlanked(adresse.CREATEDATE)),
                                       QStringLiteral("\n"), StripBlanked(adresse.MODIFYUSER),
                                       TimeStamp::Shown(StripBlanked(adresse.MODIFYDATE))});
    const QString holder = HolderText(adresse.SEMAPHORE);
    if (holder.isEmpty()) {
        m_nRetCode = 1;
        return text;
    }
    m_nRetCode = 0;
    return text + QLatin1Char('\n') + Message(327, {holder, StripBlanked(adresse.INUSE)});
}

void CIOAdressen::PutClipboardText(const QString& text, bool replace) {
    if (replace)
        CServices::Clipboard().SetText(text, true);
    else
        CServices::Clipboard().AppendText(text);
}

QString CIOAdressen::GetClipboardText() {
    return CServices::Clipboard().Text();
}
