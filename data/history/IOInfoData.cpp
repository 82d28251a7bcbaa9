/*
 * Builds and runs the SQL of table INFODATA, in which an event for many addresses is one row per
 * address under a shared number. Recording runs from AddEvent through the object's fields into
 * BulkInsert, which picks the statement shape by database system and leaves batching and execution
 * to RunInserts. List and Search compose m_szSQL and hand over to FillLines, which executes it,
 * fetches into the same fields and turns each row into a display line. The fields thus serve as
 * insert values, fetch buffers and source of UpdateComment alike, so a list or search run in
 * between replaces values set before.
 */
#include "history/IOInfoData.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "core/TableWrite.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <sqlext.h>

CInfoData::CInfoData(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit)
    : CTesCommonObj(QStringLiteral("INFODATA"), pLogIn, pDB, lockMode, numberLimit) {
    // The order of registration matters: ColumnValues writes its literals in this same order,
    // after the number and the four audit values. A column added or moved here must be changed
    // there too, or values land in the wrong columns.
    AddColumn(QStringLiteral("TESNR"), &TESNR);
    AddColumn(QStringLiteral("TYPE"), &TYPE);
    AddColumn(QStringLiteral("STUFE"), &STUFE);
    AddColumn(QStringLiteral("USERNR"), &USERNR);
    AddColumn(QStringLiteral("VORGANG"), &VORGANG);
    // The widths 14 and 250 match the lengths to which SetDatum, SetDetails and SetKomment cut
    // their texts.
    AddColumn(QStringLiteral("DATUM"), &DATUM, 14);
    AddColumn(QStringLiteral("DETAILS"), &DETAILS, 250);
    AddColumn(QStringLiteral("KOMMENT"), &KOMMENT, 250);
    BuildStatements();
}

// Loads the event into the object's fields and lets BulkInsert write them once per address. With
// an empty list the fields change all the same, only no statement is built.
bool CInfoData::AddEvent(const QList<int32_t>& tesNrs, int process, int type,
                         const QString& details) {
    // The event number is the second of recording: events of one second share it.
    const QDateTime now = QDateTime::currentDateTime();
    SetNr(long(now.toSecsSinceEpoch()));
    // Taken from the same `now` as the number, so both name the same second. The digits run from
    // year to second, for example 20240305140709, which makes text comparison and sorting
    // chronological; WithEventSince and List rely on that.
    SetDatum(now.toString(QStringLiteral("yyyyMMddHHmmss")));
    SetType(type);
    SetStufe(m_pLogIn ? m_pLogIn->Stufe : 0);
    SetUserNr(m_pLogIn ? m_pLogIn->UserNr : 0);
    SetDetails(details);
    SetVorgang(process);
    // The object may still hold the comment of a fetched row or an earlier event, which would
    // otherwise be written with this one.
    KOMMENT.clear();
    // Has to come before BulkInsert, because ColumnValues reads the audit fields from the object.
    SetAuditFields(true);
    return SQL_SUCCEEDED(BulkInsert(tesNrs));
}

// Reads all addresses with a matching event and filters them in memory, so the statement does not
// grow with the length of `tesNrs`. The result follows the order of the fetch, not of `tesNrs`,
// and DISTINCT keeps an address from appearing twice. A query that cannot be started gives an
// empty list, just as no match does.
QList<int32_t> CInfoData::WithEventSince(const QList<int32_t>& tesNrs, int type,
                                         const QString& details, const QString& since) {
    QList<int32_t> found;
    if (tesNrs.isEmpty())
        return found;
    // The details as the insert writes them.
    SetDetails(details);
    // The three values go into one arg call, which replaces all markers in a single pass; chained
    // calls would also replace a "%3" that happens to stand in the details.
    const QString sql =
        QStringLiteral("SELECT DISTINCT TESNR FROM INFODATA WHERE TYPE = %1 AND DETAILS = '%2' "
                       "AND DATUM >= '%3'")
            .arg(QString::number(type), FieldSQLText(DETAILS), FieldSQLText(since));
    if (!m_pDB->SQL_InitLongSet(sql))
        return found;
    const QSet<int32_t> wanted(tesNrs.cbegin(), tesNrs.cend());
    int32_t nr = 0;
    while (m_pDB->SQL_FetchLongSet(&nr))
        if (wanted.contains(nr))
            found << nr;
    m_pDB->SQL_CloseLongSet();
    return found;
}

QString CInfoData::RowValues(const QString& tesNr) const {
    return QLatin1Char('(') + ColumnValues(tesNr) + QLatin1Char(')');
}

// `tesNr` goes in unquoted because it is either a number or, for the INSERT ... SELECT form, the
// column name column1. Every text value passes through the quoting helper below.
QString CInfoData::ColumnValues(const QString& tesNr) const {
    const auto text = [this](const QString& value) {
        return QLatin1Char('\'') + FieldSQLText(value) + QLatin1Char('\'');
    };
    // In the order of the registered columns, which the INSERT names.
    return QStringList{QString::number(NR),
                       text(CREATEUSER),
                       text(CREATEDATE),
                       text(MODIFYUSER),
                       text(MODIFYDATE),
                       tesNr,
                       QString::number(TYPE),
                       QString::number(STUFE),
                       QString::number(USERNR),
                       QString::number(VORGANG),
                       text(DATUM),
                       text(DETAILS),
                       text(KOMMENT)}
        .join(QStringLiteral(", "));
}

int16_t CInfoData::BulkInsert(const QList<int32_t>& tesNrs) {
    if (tesNrs.isEmpty() || !m_pDB)
        return m_nRetCode = SQL_SUCCESS;
    // SQLite parses every row of a multi-row INSERT as dearly as an INSERT of its own (and a
    // prepared INSERT run per row costs the driver's round trip each time), and PostgreSQL
    // parses and coerces each of a row's thirteen literals to its column's type, which cost it
    // more than writing the row; there the values are given once and the numbers as a table of
    // one column, which parses ten times faster. MariaDB gains by the rows of a multi-row
    // INSERT.
    const QString dbms = m_pDB->GetDBMSName();
    if (dbms.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive) ||
        dbms.compare(QLatin1String("PostgreSQL")) == 0) {
        // The event's values once, the numbers as a table of one column (both name its column
        // column1; PostgreSQL wants the table named).
        const QString head = m_strInsert.left(m_strInsert.indexOf(QStringLiteral("VALUES"))) +
                             QStringLiteral("SELECT ") + ColumnValues(QStringLiteral("column1")) +
                             QStringLiteral(" FROM (VALUES ");
        // For the addresses 7 and 9 the statement ends in "FROM (VALUES (7),(9)) AS EVENTNRS", and
        // the SELECT yields one full row for each number. 2500 addresses make three statements of
        // 1000, 1000 and 500 numbers.
        return m_nRetCode = RunInserts(tesNrs, NumberListRows, head, QStringLiteral(","),
                                       QStringLiteral(") AS EVENTNRS"), [](const QString& tesNr) {
                                           return QLatin1Char('(') + tesNr + QLatin1Char(')');
                                       });
    }
    // Every other database system takes this form too. 600 addresses make three statements of 250,
    // 250 and 100 rows, each row repeating all values.
    return m_nRetCode =
               RunInserts(tesNrs, InsertBatchRows, ValuesHead(), QStringLiteral(", "), QString(),
                          [this](const QString& tesNr) { return RowValues(tesNr); });
}

int16_t CInfoData::InsertRowByRow(const QList<int32_t>& tesNrs) {
    if (tesNrs.isEmpty() || !m_pDB)
        return m_nRetCode = SQL_SUCCESS;
    // With one row per statement nothing is ever joined, so the separator can stay empty.
    return m_nRetCode = RunInserts(tesNrs, 1, ValuesHead(), QString(), QString(),
                                   [this](const QString& tesNr) { return RowValues(tesNr); });
}

// Cuts just before the "(%s)" placeholder, so the column list and the word VALUES stay and rows
// can follow directly. BulkInsert cuts before VALUES instead where a SELECT takes its place.
QString CInfoData::ValuesHead() const {
    return m_strInsert.left(m_strInsert.indexOf(QStringLiteral("(%s)")));
}

// Builds all statements first and passes them on in a single call, which is what lets them share
// one transaction. `perStatement` must be at least 1: with 0 the size test never holds and all
// rows end up in one statement.
int16_t CInfoData::RunInserts(const QList<int32_t>& tesNrs, qsizetype perStatement,
                              const QString& head, const QString& separator, const QString& tail,
                              const std::function<QString(const QString&)>& row) {
    QStringList statements;
    QStringList rows;
    for (const int32_t tesNr : tesNrs) {
        rows << row(QString::number(tesNr));
        if (rows.size() == perStatement) {
            statements << head + rows.join(separator) + tail;
            rows.clear();
        }
    }
    // Writes the last, incomplete batch. When the count is an exact multiple of `perStatement`,
    // nothing is left and a statement without rows must not be made.
    if (!rows.isEmpty())
        statements << head + rows.join(separator) + tail;
    CIODBInfo dbInfo(m_pDB, QString());
    return CTableWrite::Run(m_pDB, dbInfo, statements) ? SQL_SUCCESS : SQL_ERROR;
}

// The index in `typeFlags` is the type number, and 0 means shown: the flags 0, 1, 0 on column TYPE
// give "(TYPE = 0 OR TYPE = 2)". The parentheses are needed because the callers join the result to
// other conditions with AND.
QString CInfoData::TypeCondition(const QList<int>& typeFlags, const QString& column) const {
    QStringList shown;
    for (qsizetype i = 0; i < typeFlags.size(); ++i)
        if (typeFlags.at(i) == 0)
            shown << column + QStringLiteral(" = ") + QString::number(i);
    // No type chosen: no restriction.
    return shown.isEmpty()
               ? QString()
               : QLatin1Char('(') + shown.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString CInfoData::ShownDate(const QString& stamp) {
    return TimeStamp::Shown(stamp);
}

// The texts lie one after another from FirstTypeMessage on, so type 5 reads message 982. The range
// check keeps a type outside 0 to 27 from showing an unrelated message.
QString CInfoData::RawTypeText(int type) const {
    if (!m_pDB || !m_pDB->m_pTexts || type < 0 || type >= TypeCount)
        return QString();
    return m_pDB->m_pTexts->GetMsgText(FirstTypeMessage + type);
}

QString CInfoData::TypeText(int type, const QString& details) const {
    const QString text = RawTypeText(type);
    // A text without "%s" is shown without the details, even when there are some. Empty
    // details (a stored single blank reads as empty) fill it with nothing: the user never
    // sees the "%s" itself.
    if (!text.contains(QStringLiteral("%s")))
        return text;
    return CTextTable::Format(text, {details});
}

// Runs the statement in m_szSQL and appends to `lines`; List and Search empty the list before. The
// select must keep the registered columns in number and order, as BindColumns ties them to the
// object's fields.
int CInfoData::FillLines(QList<CInfoDataLine>* lines, const QString& context) {
    if (!SetSQL(m_szSQL, context))
        return m_nRetCode = SQL_ERROR;
    if (!ExecuteOwnStatement(context))
        return m_nRetCode;
    BindColumns();
    // The assignment inside the condition keeps the code that ended the loop, so the caller can
    // tell a complete list (SQL_NO_DATA) from a failed fetch.
    while (SQL_SUCCEEDED(m_nRetCode = Fetch())) {
        CInfoDataLine line;
        line.nr = NR;
        line.userNr = USERNR;
        line.type = TYPE;
        line.date = ShownDate(GetModifyDate());
        line.user = GetModifyUser();
        line.process = QString::number(VORGANG); // the name follows once the rows are read
        line.text = TypeText(TYPE, GetDetails());
        lines->append(line);
    }
    FreeStatement();
    // The process names, each read once, after the result set is closed.
    QHash<QString, QString> names;
    // The hash is keyed by the process number as text: 500 lines of three processes cost at most
    // three queries. Numbers of 0 or less are not looked up and get an empty name.
    for (CInfoDataLine& line : *lines) {
        auto found = names.find(line.process);
        if (found == names.end()) {
            QString name;
            if (line.process.toInt() > 0)
                m_pDB->SQL_FetchString(
                    QStringLiteral("SELECT VORGANGBEZ FROM VORGANG WHERE NR = ") + line.process,
                    &name);
            found = names.insert(line.process, StripBlanked(name));
        }
        line.process = found.value();
    }
    return m_nRetCode;
}

int CInfoData::List(QList<CInfoDataLine>* lines, int tesNr, int user, int process,
                    const QList<int>& typeFlags) {
    lines->clear();
    QString condition = QStringLiteral("TESNR = ") + QString::number(tesNr);
    // User 0 is a restriction of its own here, whereas Search takes 0 as all users.
    if (user >= 0)
        condition += QStringLiteral(" AND USERNR = ") + QString::number(user);
    if (const QString types = TypeCondition(typeFlags, QStringLiteral("TYPE")); !types.isEmpty())
        condition += QStringLiteral(" AND ") + types;
    if (process > -1)
        condition += QStringLiteral(" AND VORGANG = ") + QString::number(process);
    QString select = m_strSelect;
    // The WHERE of the base's select is cut off, since this list has its own condition; column
    // list and table stay as BindColumns expects them.
    select.truncate(select.indexOf(QStringLiteral(" WHERE ")));
    m_szSQL = select + QStringLiteral(" WHERE ") + condition +
              QStringLiteral(" ORDER BY DATUM DESC, TYPE");
    return FillLines(lines, QStringLiteral("CInfoData::List"));
}

int CInfoData::Search(QList<CInfoDataLine>* lines, const QString& text, int user, int process,
                      const QList<int>& typeFlags) {
    lines->clear();
    QStringList conditions;
    // For "*" the whole text condition is left out, so rows are limited only by user, type and
    // process.
    if (text != QLatin1String("*")) {
        const QString dbText = m_pLogIn ? m_pLogIn->ToDBCase(text) : text.toUpper();
        const QString upper = m_pLogIn ? StripBlanked(m_pLogIn->UpperFunc) : QString();
        const QString w = m_pLogIn ? StripBlanked(m_pLogIn->LikeWildcard) : QString();
        const QString v = m_pLogIn ? StripBlanked(m_pLogIn->Wildcard) : QString();
        const QString quoted = m_pDB->Quote(dbText);
        // The alternatives for the search text: details, comment, or a process whose name or
        // details contain it. Types with a matching text are added below, and one hit among them
        // is enough.
        QStringList any{
            CTextTable::Format(QStringLiteral("%s(INFODATA.DETAILS) like '%s%s%s'"),
                               {upper, w, quoted, w}),
            CTextTable::Format(QStringLiteral("%s(INFODATA.KOMMENT) like '%s%s%s'"),
                               {upper, w, quoted, w}),
            CTextTable::Format(
                QStringLiteral("INFODATA.VORGANG IN (SELECT VORGANG.NR FROM VORGANG WHERE "
                               "%s(VORGANG.VORGANGBEZ) like '%s%s%s' OR %s(VORGANG.DETAILS) "
                               "like '%s%s%s')"),
                {upper, v, quoted, v, upper, v, quoted, v})};
        // The type texts are no column: the types whose text holds the search text.
        for (int type = 0; type < TypeCount; ++type)
            if (RawTypeText(type).toUpper().contains(text.toUpper()))
                any << QStringLiteral("INFODATA.TYPE = ") + QString::number(type);
        // Without the parentheses the AND conditions that follow would bind only to the last
        // alternative.
        conditions << QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (user > 0)
        conditions << QStringLiteral("INFODATA.USERNR = ") + QString::number(user);
    if (const QString types = TypeCondition(typeFlags, QStringLiteral("INFODATA.TYPE"));
        !types.isEmpty())
        conditions << types;
    if (process > -1)
        conditions << QStringLiteral("INFODATA.VORGANG = ") + QString::number(process);

    // The event number stands in the address column, so that DISTINCT folds the rows of one
    // event into one line.
    QString select = m_strSelect;
    select.truncate(select.indexOf(QStringLiteral(" WHERE ")));
    // The replacements below are case-sensitive and need the column names in upper case.
    select = select.toUpper();
    // Shortened to three columns, "SELECT NR, TESNR, TYPE FROM INFODATA" becomes "SELECT DISTINCT
    // INFODATA.NR, INFODATA.NR, INFODATA.TYPE FROM INFODATA". The last replacement looks for the
    // prefix the second one inserts, so their order must stay. The number of columns does not
    // change, so the binding still fits, but TESNR holds the event number after the fetch. Events
    // of different users in one second stay separate lines, as their USERNR differs.
    select.replace(QStringLiteral("SELECT "), QStringLiteral("SELECT DISTINCT INFODATA."));
    select.replace(QStringLiteral(", "), QStringLiteral(", INFODATA."));
    select.replace(QStringLiteral(", INFODATA.TESNR"), QStringLiteral(", INFODATA.NR"));
    m_szSQL = select;
    if (!conditions.isEmpty())
        m_szSQL += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    m_szSQL += QStringLiteral(" ORDER BY INFODATA.NR DESC, INFODATA.TYPE");
    return FillLines(lines, QStringLiteral("CInfoData::Search"));
}

// Takes KOMMENT and VORGANG from the object, so both must be set before the call; the process is
// written even when only the comment was meant to change. The rows of all addresses of the event
// are updated together.
bool CInfoData::UpdateComment(int32_t nr) {
    if (!m_pDB || !m_pLogIn)
        return false;
    // Only the user's own rows: another user's event of the same second keeps its comment.
    const QString sql =
        QStringLiteral("UPDATE INFODATA SET KOMMENT = %1, VORGANG = %2 WHERE NR = %3 AND "
                       "USERNR = %4")
            .arg(m_pDB->Literal(GetKomment()), QString::number(VORGANG), QString::number(nr),
                 QString::number(m_pLogIn->UserNr));
    CIODBInfo dbInfo(m_pDB, QString());
    return CTableWrite::Run(m_pDB, dbInfo, {sql});
}

// Adds the login's visibility condition to a select that already has a WHERE. A leading "AND " is
// removed because one is put in front here: "AND A = 1" and "A = 1" give the same statement.
// Without a condition the select is returned unchanged.
QString CInfoData::AddressesWhere(const QString& select) const {
    QString visible = m_pLogIn ? StripBlanked(m_pLogIn->DefaultWhere) : QString();
    if (visible.left(4).compare(QLatin1String("AND "), Qt::CaseInsensitive) == 0)
        visible = visible.mid(4);
    return visible.isEmpty() ? select : select + QStringLiteral(" AND ") + visible;
}

QString CInfoData::ListAdressenOfEvent(int32_t nr) const {
    return AddressesWhere(QStringLiteral("select adressen.tesnr, adressen.adresse from adressen "
                                         "where adressen.tesnr in (select tesnr from infodata "
                                         "where nr = ") +
                          QString::number(nr) + QLatin1Char(')'));
}

// An address can have several events of one process; the IN subselect still yields it once, where
// a join would repeat it.
QString CInfoData::ListAdressenOfVorgang(int32_t process) const {
    return AddressesWhere(QStringLiteral("select adressen.tesnr, adressen.adresse from adressen "
                                         "where adressen.tesnr in (select tesnr from infodata "
                                         "where vorgang = ") +
                          QString::number(process) + QLatin1Char(')'));
}

// NR is not copied, so a BulkInsert after the assignment writes the copied values under the
// target's own number.
CInfoData& CInfoData::operator=(const CInfoData& other) {
    TESNR = other.TESNR;
    TYPE = other.TYPE;
    STUFE = other.STUFE;
    USERNR = other.USERNR;
    VORGANG = other.VORGANG;
    DATUM = other.DATUM;
    DETAILS = other.DETAILS;
    KOMMENT = other.KOMMENT;
    return *this;
}
