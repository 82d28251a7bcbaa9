/*
 * Loads, lists and stores the attribute rows and keeps the flag strings that addresses and filters
 * carry in step with them. Single statements run through the inherited machinery in the order
 * SetSQL, Execute, Bind, FetchInto, DropStatement, sharing m_szSQL and m_nRetCode. Expand changes
 * one flag on many rows: it tries a single update on the server, then a block written back, then
 * row by row. Delete runs Expand inside its own transaction before it removes the attribute row.
 * FlagColumn and FlagPlace translate an attribute number into column and position, for SQL text
 * and for strings in memory alike.
 */
#include "address/IOAttribute.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"
#include "core/BoundStatement.h"
#include "core/DataDialogs.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"
#include "history/IONotizen.h"

#include <QSet>
#include <cstdlib>
#include <sqlext.h>

namespace {
// The yes/no columns hold these letters as text, so they are compared as strings and not as
// numbers.
const QString kYes = QStringLiteral("j");
const QString kNo = QStringLiteral("n");

// Whether a block read delivered every counted row: as many distinct numbers above 0. Rows
// added or removed between the count and the read make it differ.
bool Complete(const QList<int32_t>& keys, int32_t count) {
    if (keys.size() != count)
        return false;
    QSet<int32_t> seen;
    for (int32_t key : keys) {
        // With exactly count keys, one repeated or non-positive key means that a counted row is
        // missing: for count 3, the keys 7, 7, 9 fail at the second 7.
        if (key < 1 || seen.contains(key))
            return false;
        seen.insert(key);
    }
    return true;
}
// The most rows written back as one block.
constexpr int32_t kLargestBlock = 10000;

} // namespace

CIOAttribute::CIOAttribute(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("ATTRIBUTE")) {}

// Attribute 250 is the last in ATTRNR1 and 251 the first in ATTRNR2. The number is not checked
// here: 0 or 501 would also get a column, so callers test the range 1 to 500 first.
QString CIOAttribute::FlagColumn(int attribute) {
    return attribute > FlagsPerColumn ? QStringLiteral("ATTRNR2") : QStringLiteral("ATTRNR1");
}

// Attribute 250 gives place 249 and attribute 251 gives place 0 of the second column. A number of
// 0 would give -1, which is no valid position.
int CIOAttribute::FlagPlace(int attribute) {
    return attribute > FlagsPerColumn ? attribute - FlagsPerColumn - 1 : attribute - 1;
}

QString CIOAttribute::FlagPattern(int place, QChar flag, const QString& wildcard) {
    // In LIKE an underscore stands for exactly one character, so the underscores pin the flag to
    // its place: place 2 with flag 0 and wildcard % gives "__0%".
    QString pattern = QString(place, QLatin1Char('_')) + flag;
    // At place 249 the flag is the last of the 250 characters and nothing can follow it, so the
    // pattern ends there.
    if (place < FlagsPerColumn - 1)
        pattern += wildcard;
    return pattern;
}

int CIOAttribute::Read(int32_t number, CAttribut* pRecord) {
    pRecord->Clear();
    // The record is already emptied, so number 0 yields a blank attribute without a query and
    // counts as success.
    if (number == 0)
        return 0;
    SetSQL(Format(QStringLiteral("SELECT ATTRNR, AttrBez, AttrBeschreibung, AttrLevel, AktUser, "
                                 "AttrWarntext, AttrWarnDel, AttrEinmalig, CreateUser, "
                                 "ModifyUser, CreateDate, ModifyDate FROM Attribute WHERE AttrNr "
                                 "= %ld"),
                  {QString::number(number)}));
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOAttribute::Read2"))))
        return m_nRetCode;
    CAttribut& r = *pRecord;
    // Columns are bound by position: this order must match the select list above, and a new column
    // has to be added at the same place in both.
    Bind({Column(&r.ATTRNR), Column(&r.AttrBez, CAttribut::AttrBezWidth),
          Column(&r.AttrBeschreibung, CAttribut::AttrBeschreibungWidth), Column(&r.ATTRLEVEL),
          Column(&r.AKTUSER), Column(&r.AttrWarntext, CAttribut::AttrWarntextWidth),
          Column(&r.AttrWarnDel, CAttribut::AttrWarnDelWidth),
          Column(&r.AttrEinmalig, CAttribut::AttrEinmaligWidth),
          Column(&r.CreateUser, CAttribut::CreateUserWidth),
          Column(&r.ModifyUser, CAttribut::ModifyUserWidth),
          Column(&r.CreateDate, CAttribut::CreateDateWidth),
          Column(&r.ModifyDate, CAttribut::ModifyDateWidth)});
    // Silent when no row matched: the statement then holds no diagnostic record.
    if (FetchInto() != SQL_SUCCESS)
        ReportFailure(QStringLiteral("CIOAttribute::Read1"));
    // Taken before the statement is dropped, so the caller receives the outcome of the fetch, such
    // as 100 (SQL_NO_DATA) for an unknown number.
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

void CIOAttribute::List1(QList<int32_t>* numbers, QStringList* names, QList<int32_t>* levels,
                         QList<int32_t>* onceOnly) {
    // The lists are emptied before the statement runs, so a failed query leaves them empty rather
    // than holding the rows of an earlier call.
    numbers->clear();
    names->clear();
    levels->clear();
    onceOnly->clear();
    SetSQL(
        QStringLiteral("select ATTRNR, ATTRBEZ, ATTRLEVEL, ATTREINMALIG from ATTRIBUTE order by ") +
        CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("ATTRBEZ")));
    m_strLastSQL = m_szSQL;
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOAttribute::List1"))))
        return;
    CAttribut row;
    // The one record is the target of every fetch, so its values must be appended to the lists
    // before the next FetchInto overwrites them.
    Bind({Column(&row.ATTRNR), Column(&row.AttrBez, CAttribut::AttrBezWidth),
          Column(&row.ATTRLEVEL), Column(&row.AttrEinmalig, CAttribut::AttrEinmaligWidth)});
    while (FetchInto() == SQL_SUCCESS) {
        numbers->append(row.ATTRNR);
        names->append(row.AttrBez);
        levels->append(row.ATTRLEVEL);
        onceOnly->append(row.AttrEinmalig.startsWith(kYes) ? 1 : 0);
    }
    DropStatement();
}

void CIOAttribute::BulkList(QList<int32_t>* numbers, QList<int32_t>* levels,
                            QList<int32_t>* onceOnly, QStringList* names) {
    // The select is put together from the same description that a batch read uses, so TakeBulkList
    // can take the rows of either.
    const CListBatch::List part = BulkListPart();
    CIOBulkCommon reader(m_pDB);
    reader.m_strStatement = QStringLiteral("SELECT ") + part.columns.join(QStringLiteral(", ")) +
                            QLatin1Char(' ') + part.from + QStringLiteral(" ORDER BY ") +
                            part.order;
    // One statement, read to its end; a read that broke off would hand out numbers that are
    // taken, so the plain list reads every row then.
    reader.m_nRowCount = CIOBulkCommon::kAllRows;
    QList<QStringList> rows;
    if (!SQL_SUCCEEDED(
            reader.BulkListColumns(part.rooms, &rows, QString(), QString(), QString()))) {
        // List1 expects its lists in another order than this method: the names come second and the
        // levels third.
        List1(numbers, names, levels, onceOnly);
        return;
    }
    TakeBulkList(rows, numbers, levels, onceOnly, names);
}

CListBatch::List CIOAttribute::BulkListPart() const {
    // The column order is an agreement with TakeBulkList, which reads by index: 0 number, 1 level,
    // 2 name, 3 once-only flag. Both must change together.
    return {{QStringLiteral("ATTRNR"), QStringLiteral("ATTRLEVEL"), QStringLiteral("ATTRBEZ"),
             QStringLiteral("ATTREINMALIG")},
            QStringLiteral("FROM ") + m_strTable,
            CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("ATTRBEZ")),
            {0, 0, 250, 250}};
}

void CIOAttribute::TakeBulkList(const QList<QStringList>& rows, QList<int32_t>* numbers,
                                QList<int32_t>* levels, QList<int32_t>* onceOnly,
                                QStringList* names) {
    // Returns before anything is cleared, so a caller that reuses its lists keeps the earlier
    // content when no row arrives.
    if (rows.isEmpty())
        return;
    numbers->clear();
    levels->clear();
    onceOnly->clear();
    names->clear();
    for (const QStringList& row : rows) {
        numbers->append(row.at(0).toInt());
        levels->append(row.at(1).toInt());
        names->append(row.at(2));
        // "j" is yes; anything else reads as its leading number, a text without one as 0.
        const QByteArray flag = row.at(3).toUtf8();
        onceOnly->append(flag == "j" ? 1 : std::atoi(flag.constData()));
    }
}

bool CIOAttribute::BulkListNames(QList<int32_t>* numbers, QStringList* names) {
    // BulkList always fills four lists; the levels and once-only flags are needed only as targets
    // here and are dropped on return.
    QList<int32_t> levels;
    QList<int32_t> onceOnly;
    BulkList(numbers, &levels, &onceOnly, names);
    return true;
}

bool CIOAttribute::BulkListIds(QList<int32_t>* numbers) {
    QStringList names;
    return BulkListNames(numbers, &names);
}

int32_t CIOAttribute::CountOtherHolders(const CLogIn* pLogIn, const QString& addressCode,
                                        int attribute, int32_t tesNr) {
    // Emptied before the range check, so that a refused number does not leave the statement of an
    // earlier call in m_szSQL.
    m_szSQL.clear();
    if (attribute < 1 || attribute > MaxAttributes)
        return 0;
    QString wildcard = pLogIn ? StripBlanked(pLogIn->LikeWildcard) : QString();
    // Without the dialect's wildcard (no logon yet) the pattern would match only strings of
    // exactly the place's length.
    if (wildcard.isEmpty())
        wildcard = QStringLiteral("%");
    // Attribute 253 has place 2, so the pattern is "__1%" on ATTRNR2. At the last place the
    // wildcard simply matches nothing further.
    const QString pattern =
        QString(FlagPlace(attribute), QLatin1Char('_')) + QLatin1Char('1') + wildcard;
    // The address itself is left out by its TESNR, so an address that already carries the
    // attribute does not count against itself.
    SetSQL(Format(
        QStringLiteral("select count(TESATTR.TESNR) from TESATTR, ADRESSEN where "
                       "TESATTR.TESNR = ADRESSEN.TESNR and ADRESSEN.ADRESSE = '%s' and "
                       "TESATTR.TESNR <> %ld and TESATTR.%s like '%s'"),
        {m_pDB->Quote(addressCode), QString::number(tesNr), FlagColumn(attribute), pattern}));
    int32_t count = 0;
    m_pDB->SQL_FetchLong(m_szSQL, &count);
    return count;
}

int CIOAttribute::Add(CAttribut* pRecord, bool newNumber) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    m_nRetCode = 1;
    // The table lock is demanded only when a number has to be found; a record that brings its own
    // number goes straight to the insert.
    if (newNumber && !HoldsLock(dbInfo, info, pRecord->ModifyUser))
        return 0;
    int number = pRecord->ATTRNR;
    if (newNumber) {
        QList<int32_t> ids;
        BulkListIds(&ids);
        // Zero stands for "none found": with all 500 numbers in use the search is skipped and the
        // check below answers -2.
        number = 0;
        // With every number in use the caller learns it from the result alone.
        if (ids.size() < MaxAttributes) {
            QList<uint32_t> used;
            for (int32_t id : ids)
                used.append(uint32_t(id));
            number = dbInfo.FindFreeNumber(&info, used, MaxAttributes);
        }
    }
    // Also catches a record passed with newNumber off whose own number is 0 or negative.
    if (number <= 0)
        return -2;
    // The number goes into the caller's record before the insert, so it stays there even when the
    // insert then fails and -1 is returned.
    pRecord->ATTRNR = number;
    const CAttribut& r = *pRecord;
    // The values fill the placeholders strictly by position, so the column list, the format and
    // the argument list must keep the same order. Texts pass through Quote because they stand
    // between apostrophes in the statement.
    if (!SetSQL(Format(QStringLiteral("insert into ATTRIBUTE (ATTRNR,ATTRLEVEL,AKTUSER,ATTRBEZ,"
                                      "ATTRBESCHREIBUNG,ATTRWARNTEXT,ATTRWARNDEL,ATTREINMALIG, "
                                      "CreateUser, CreateDate, ModifyUser, ModifyDate) values (%d, "
                                      "%d, %d, '%s', '%s', '%s', '%s', '%s', '%s','%s', '%s', "
                                      "'%s')"),
                       {QString::number(r.ATTRNR), QString::number(r.ATTRLEVEL),
                        QString::number(r.AKTUSER), m_pDB->Quote(r.AttrBez),
                        m_pDB->Quote(r.AttrBeschreibung), m_pDB->Quote(r.AttrWarntext),
                        m_pDB->Quote(r.AttrWarnDel), m_pDB->Quote(r.AttrEinmalig),
                        m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.CreateDate),
                        m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate)})))
        return -1;
    return WriteInTransaction(dbInfo, {m_szSQL}) ? number : -1;
}

int CIOAttribute::Modify(CAttribut* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        // The statement is built inside the callback, so the record is read at the moment
        // ModifyRow asks for it and not when Modify is entered.
        const CAttribut& r = *pRecord;
        // CreateUser and CreateDate are not in the list, so an update keeps the stored creator
        // whatever the record holds in those fields.
        return Format(QStringLiteral("update ATTRIBUTE set ATTRLEVEL = %d, AKTUSER = %d, ATTRBEZ = "
                                     "'%s', ATTRBESCHREIBUNG = '%s',ATTRWARNTEXT = "
                                     "'%s',ATTRWARNDEL = '%s',ATTREINMALIG = '%s', ModifyUser = "
                                     "'%s', ModifyDate = '%s' where AttrNr = %d"),
                      {QString::number(r.ATTRLEVEL), QString::number(r.AKTUSER),
                       m_pDB->Quote(r.AttrBez), m_pDB->Quote(r.AttrBeschreibung),
                       m_pDB->Quote(r.AttrWarntext), m_pDB->Quote(r.AttrWarnDel),
                       m_pDB->Quote(r.AttrEinmalig), m_pDB->Quote(r.ModifyUser),
                       m_pDB->Quote(r.ModifyDate), QString::number(r.ATTRNR)});
    });
}

QString CIOAttribute::MakeNew(CAttribut* pRecord, const QString& name, const CLogIn* pLogIn) {
    // Zero marks a record without a number; Add with newNumber on assigns the real one.
    pRecord->ATTRNR = 0;
    pRecord->AKTUSER = 0;
    pRecord->AttrBeschreibung.clear();
    pRecord->AttrWarntext.clear();
    // CutName shortens its argument in place, so it works on a copy and the caller's name stays
    // whole.
    QString cut = name;
    const QString note = CutName(cut, CAttribut::AttrBezWidth);
    pRecord->AttrBez = cut;
    pRecord->AttrEinmalig = kNo;
    pRecord->AttrWarnDel = kNo;
    pRecord->ATTRLEVEL = 5;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

int CIOAttribute::Delete(const CAttribut& record, const CLogIn* pLogIn, CExDatabase* pSecond) {
    if (!m_pDB)
        return 0;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    // The lock is checked before the transaction opens and before any question is put, so a user
    // without it is refused at once.
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, record.ModifyUser))
        return 0;
    // Expand joins this transaction: the flags go only together with the row. A declined
    // question has written nothing and leaves without a message (the rollback is silent).
    CWriteTransaction transaction(m_pDB);
    // Target 0 makes Expand work on the record's own number. It also answers 1 when no address
    // carries the attribute, so an unused attribute can still be deleted.
    if (!transaction.Usable() || Expand(record, pLogIn, 0, RemoveEverywhere, pSecond) == 0)
        return 0;
    const bool written = m_pDB->SQL_Execute(
        QStringLiteral("delete from ATTRIBUTE where ATTRNR = ") + QString::number(record.ATTRNR));
    return transaction.End(dbInfo, written) ? 1 : 0;
}

QString CIOAttribute::CreatedText(const CAttribut& record, bool details) const {
    // The inherited method words the creation and change data; this one only appends the
    // attribute's own texts.
    QString text = CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate,
                                               record.ModifyUser, record.ModifyDate);
    if (!details)
        return text;
    const QString description = StripBlanked(record.AttrBeschreibung);
    if (!description.isEmpty())
        text += QStringLiteral("\n\n") + description;
    // Every attribute that has a warning shows it, permanent or not.
    const QString warning = StripBlanked(record.AttrWarntext);
    if (!warning.isEmpty())
        text += Message(29, {QStringLiteral("\n"), QStringLiteral("\n"), warning});
    return text;
}

QString CIOAttribute::WarningTexts(const QString& flags) {
    // The position in the joined string decides the number, so a short ATTRNR1 would shift every
    // flag of ATTRNR2; a wrong total length is therefore refused.
    if (flags.size() != MaxAttributes)
        return QString();
    QString result;
    CAttribut attribute;
    for (int i = 0; i < MaxAttributes; ++i) {
        // Index i belongs to attribute i + 1, so index 250, the first character of ATTRNR2, is
        // attribute 251. Any character but "0" counts as carried.
        if (flags.at(i) == QLatin1Char('0'))
            continue;
        // Read empties the record first, so an attribute that no longer exists adds no text
        // instead of repeating the previous warning. Each carried attribute costs one query.
        Read(i + 1, &attribute);
        const QString warning = StripBlanked(attribute.AttrWarntext);
        if (!warning.isEmpty())
            result += warning + QLatin1Char('\n');
    }
    return result;
}

bool CIOAttribute::SetFlagsOnServer(const QString& condition, const CLogIn* pLogIn, int m,
                                    QChar flag, QList<int32_t>* affected, bool* written) {
    // Without a login passed in, the connection's own serves to find the dialect; if neither leads
    // to one, Expand goes on to its other ways of writing.
    const CLogIn* login = pLogIn ? pLogIn : m_pDB->m_pLogIn;
    const CDbmsDialect* dialect = login ? CDbmsDialect::Find(login->DBMS) : nullptr;
    if (!dialect)
        return false;
    const QString column = FlagColumn(m);
    const int place = FlagPlace(m);
    // Starts at -1 so that only a count actually delivered as 0 lets the update go ahead.
    int32_t tooShort = -1;
    // A flag at place 2 needs at least three characters, so a length of 2 or less, or a null
    // column, counts as too short. The condition stays outside arg(), so the % in its LIKE pattern
    // is not read as a placeholder.
    if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from TESATTR ") + condition +
                                  QStringLiteral(" and (%1 is null or LENGTH(%1) <= %2)")
                                      .arg(column, QString::number(place)),
                              &tooShort) ||
        tooShort != 0)
        return false;
    // The numbers must be collected before the update: when an attribute is removed, the update
    // sets the very flag the condition tests, and the rows would not be found afterwards.
    affected->clear();
    {
        // The inner block ends this statement's life before the update runs on the same
        // connection.
        CBoundStatement numbers(m_pDB);
        if (!SQL_SUCCEEDED(numbers.Execute(QStringLiteral("select TESNR from TESATTR ") + condition,
                                           QStringLiteral("CIOAttribute::Expand")))) {
            *written = false;
            // True with *written false means that this way was taken and failed: Expand then tries
            // no other way and ends its transaction as not written.
            return true;
        }
        int32_t tesNr = 0;
        numbers.BindInt(&tesNr);
        while (SQL_SUCCEEDED(numbers.Fetch()))
            affected->append(tesNr);
    }
    // With no address to change, *written keeps the value the caller gave it, and the work counts
    // as done.
    if (affected->isEmpty())
        return true;
    const QString zeros = m_pDB->Literal(QString(FlagsPerColumn, QLatin1Char('0')));
    const QString set = CDbmsDialect::ReplaceCharacterSql(
        dialect, column, place, m_pDB->Literal(QString(flag)), zeros, FlagsPerColumn);
    *written = m_pDB->SQL_Execute(QStringLiteral("update TESATTR set %1 = %2 ").arg(column, set) +
                                  condition);
    return true;
}

bool CIOAttribute::ReadFlagRows(const QString& sql, bool named, QList<FlagRow>* rows) {
    rows->clear();
    if (!SetSQL(sql) || !SQL_SUCCEEDED(Execute(QStringLiteral("CIOAttribute::Expand"))))
        return false;
    FlagRow row;
    // The bound columns follow the select list: key, then the name only for filters, then both
    // flag strings. A statement passed in must deliver them in this order.
    QList<Column> columns{Column(&row.key)};
    if (named)
        columns.append(Column(&row.name, 40));
    columns.append(Column(&row.attr1, FlagsPerColumn));
    columns.append(Column(&row.attr2, FlagsPerColumn));
    Bind(columns);
    while (SQL_SUCCEEDED(FetchInto()))
        rows->append(row);
    // Only SQL_NO_DATA proves that the end was reached. Any other code means the list may lack
    // rows, and Expand must not write from a partial list.
    const bool complete = m_nRetCode == SQL_NO_DATA;
    if (!complete)
        ReportFailure(QStringLiteral("CIOAttribute::Expand"));
    DropStatement();
    return complete;
}

bool CIOAttribute::SetFlag(FlagRow* row, int attribute, QChar flag, bool pad) {
    QString& column = attribute > FlagsPerColumn ? row->attr2 : row->attr1;
    const int place = FlagPlace(attribute);
    // A string of length 5 has places 0 to 4, so a length equal to the place is already too short.
    if (column.size() <= place) {
        if (!pad)
            return false;
        // For attribute 5 (place 4) the string "01" is first filled up to "01000"; with flag "1"
        // the line below then makes it "01001".
        column = column.leftJustified(place + 1, QLatin1Char('0'));
    }
    column[place] = flag;
    return true;
}

int CIOAttribute::Expand(const CAttribut& attribute, const CLogIn* pLogIn, int target, int mode,
                         CExDatabase* pSecond) {
    const int n = attribute.ATTRNR;
    const int m = target == 0 ? n : target;
    // Checked before any SQL is built, because FlagColumn and FlagPlace accept every number and
    // the mode selects the rows.
    if (n < 1 || n > MaxAttributes || m < 1 || m > MaxAttributes || mode < RemoveEverywhere ||
        mode > ClearInPool)
        return 0;
    // p is the place where attribute n is looked up, q the place where attribute m is written;
    // they differ only when a target other than n was given.
    const int p = FlagPlace(n);
    const int q = FlagPlace(m);
    const QChar flag = QLatin1Char(mode == RemoveEverywhere || mode == ClearInPool ? '0' : '1');

    // One condition serves the count, the server update, the block and the row-by-row read, so all
    // of them mean the same addresses. A pool mode without a login selects only number 0.
    QString condition;
    // For n = 3 this reads "ATTRNR1 NOT LIKE '__0%'". It matches "1" and also the "2" of a filter,
    // which is why the same text can select from ATTRIBUTSFILTER below. Strings too short to reach
    // the place match as well, null columns do not.
    if (mode <= ExpandOnto)
        condition = Format(QStringLiteral("where %s NOT LIKE '%s'"),
                           {FlagColumn(n), FlagPattern(p, QLatin1Char('0'), QStringLiteral("%"))});
    else if (pLogIn)
        condition = Format(
            QStringLiteral("where tesnr in (select tesnr from sammelpool where usernr = %d)"),
            {QString::number(pLogIn->UserNr)});
    else
        condition = QStringLiteral("where tesnr = 0");

    // Filled by the deletion dialog; a text in it is later added to the notes of the addresses
    // concerned.
    QString note;
    if (mode == RemoveEverywhere) {
        int32_t count = 0;
        // Without the count nobody could be asked: nothing is deleted unasked.
        if (!m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from TESATTR ") + condition,
                                  &count))
            return 0;
        // With no address affected there is nothing to ask, and the filters and users are still
        // dealt with below.
        if (count > 0 && !DataDialogs::AskAttributeDelete(count, pSecond ? pSecond : m_pDB, &note))
            return 0;
    }

    // Every write runs on this connection inside its one transaction: a second connection could
    // not write while this one holds the transaction (SQLite), and the addresses, notes,
    // filters and users change together or not at all.
    CIODBInfo dbInfo(m_pDB, m_strTable);
    CWriteTransaction transaction(m_pDB);
    // Carries success through the whole method: a later step runs only while it is true, and its
    // final value decides at End whether the transaction is committed.
    bool written = transaction.Usable();

    CIOBulkCommon reader(m_pDB);
    reader.m_strStatement =
        QStringLiteral("SELECT TESNR, ATTRNR1, ATTRNR2 FROM TESATTR ") + condition;
    // Whichever way writes the flags, the address numbers end up here, because the notes below are
    // added from this list.
    QList<int32_t> affected;
    int16_t rc = SQL_SUCCESS;
    bool toldShortRows = false;
    // One statement on the server where it can: a block of tens of thousands of rows written
    // back by bookmark is slow, and more than the PostgreSQL driver survives.
    const bool onServer =
        written && SetFlagsOnServer(condition, pLogIn, m, flag, &affected, &written);
    const int32_t rows =
        onServer
            ? 0
            : reader.ExecCount(QStringLiteral("SELECT COUNT(TESNR) FROM TESATTR ") + condition);
    if (onServer) {
        // Done, or failed on the server: nothing to write row by row.
    } else if (rows > kLargestBlock) {
        // The PostgreSQL driver corrupts its memory writing back a block of some 50,000 rows
        // by bookmark: such a block goes row by row below.
        rc = SQL_ERROR;
    } else if (rows > 0) {
        // A driver without bookmarks (MariaDB) writes no block back: row by row below.
        rc = reader.BulkInsertAttr(m, q, char(flag.unicode()), &affected);
        toldShortRows = true;
        // A block that held fewer rows than were counted left the others unchanged.
        if (!Complete(affected, rows))
            rc = SQL_ERROR;
    } else if (rows != 0) {
        // Only a negative count gets here, since positive ones were taken above and 0 means there
        // is nothing to do. The row-by-row way needs no count.
        rc = SQL_ERROR;
    }
    if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO) {
        // Row by row; the rows are read to the end before the first is written.
        QList<FlagRow> addresses;
        // This is the same statement the block used, run again through the inherited object, so it
        // sees the rows as they are now.
        written = ReadFlagRows(reader.m_strStatement, false, &addresses);
        if (written)
            affected.clear();
        // With the login's Debug set to "1", each update is shown and copied to the clipboard
        // before it runs.
        const bool diagnostic = pLogIn && StripBlanked(pLogIn->Debug) == QLatin1String("1");
        for (FlagRow& row : addresses) {
            if (!written)
                break;
            affected.append(row.key);
            // Addresses are not padded: a string too short for the place is reported and left as
            // it is, and the loop goes on with the next address.
            if (!SetFlag(&row, m, flag, false)) {
                // The block has told about each of these rows already.
                if (!toldShortRows)
                    CServices::Messages().Show(QStringLiteral("Problem: Attribut Expand"));
                continue;
            }
            // Both columns are written although only one has changed; the other goes back exactly
            // as it was read.
            const QString sql = Format(
                QStringLiteral(
                    "update TESATTR set ATTRNR1 = '%s', ATTRNR2 = '%s' where TesNr = %d"),
                {m_pDB->Quote(row.attr1), m_pDB->Quote(row.attr2), QString::number(row.key)});
            if (diagnostic) {
                CServices::Messages().Show(sql);
                m_pDB->CopyToClipboard(sql);
            }
            written = m_pDB->SQL_Execute(sql);
        }
    }

    if (written && mode == RemoveEverywhere && !note.isEmpty()) {
        CIONotizen notes(m_pDB);
        for (int32_t tesNr : affected) {
            notes.AddText(tesNr, pLogIn, note);
            // One failed note stops the loop and makes the whole transaction fail, so no flag is
            // removed without its note.
            if (notes.m_nRetCode != SQL_SUCCESS) {
                written = false;
                break;
            }
        }
    }

    // Filters follow only when an attribute is removed or expanded onto another; the two pool
    // modes concern addresses alone.
    if (written && mode <= ExpandOnto) {
        QList<FlagRow> filters;
        written = ReadFlagRows(
            QStringLiteral("select USERNR, NAME, ATTRNR1, ATTRNR2 from ATTRIBUTSFILTER ") +
                condition,
            true, &filters);
        for (FlagRow& filter : filters) {
            if (!written)
                break;
            QChar value = flag;
            // An excluded attribute stays excluded under its new number.
            const QString& own = n > FlagsPerColumn ? filter.attr2 : filter.attr1;
            // If a filter excludes attribute 7 with "2" and 7 is expanded onto 12, place 11
            // receives "2" instead of "1". The length test keeps a string that ends before place p
            // from being read past its end; such a filter gets the plain flag.
            if (mode == ExpandOnto && own.size() > p && own.at(p) == QLatin1Char('2'))
                value = QLatin1Char('2');
            // With padding on, SetFlag cannot refuse, so its answer needs no check.
            SetFlag(&filter, m, value, true);
            // A filter is identified by user and name together, as one user can have several.
            written = m_pDB->SQL_Execute(
                Format(QStringLiteral("update ATTRIBUTSFILTER set ATTRNR1 = '%s', ATTRNR2 = '%s' "
                                      "where USERNR = %d and NAME = '%s'"),
                       {m_pDB->Quote(filter.attr1), m_pDB->Quote(filter.attr2),
                        QString::number(filter.key), m_pDB->Quote(filter.name)}));
        }
    }

    // Users restricted to the removed attribute are set back to 0 in the same transaction, so none
    // is left pointing at a number that no longer exists.
    if (written && mode == RemoveEverywhere)
        written = m_pDB->SQL_Execute(
            Format(QStringLiteral("update adminuser set BENUTZERATTRIBUT = 0, BATTRART = 0 WHERE "
                                  "BENUTZERATTRIBUT = %d"),
                   {QString::number(n)}));

    return transaction.End(dbInfo, written) ? 1 : 0;
}

int CIOAttribute::FindTreeItemPath(CAttributeTree::Item item, const CAttributeTree& tree,
                                   const QStringList& names) const {
    // Only leaves stand for attributes; an item with children is a folder and has no index of its
    // own.
    if (!item || tree.FirstChild(item))
        return -1;
    // The path grows from the leaf upwards, each parent put in front: leaf C under B under A
    // becomes A\B\C.
    QString path = tree.Text(item);
    for (CAttributeTree::Item parent = tree.Parent(item); parent; parent = tree.Parent(parent))
        path = tree.Text(parent) + QLatin1Char('\\') + path;
    // Both separators become a backslash, so the name "A-B.C" equals the tree path A\B\C.
    const auto normalise = [](QString text) {
        text.replace(QLatin1Char('-'), QLatin1Char('\\'));
        text.replace(QLatin1Char('.'), QLatin1Char('\\'));
        return text;
    };
    // The path is converted too, because an item's text may itself contain a hyphen or a dot.
    path = normalise(path);
    // The first match wins, so of two names that differ only in their separators the earlier index
    // is returned.
    for (int i = 0; i < names.size(); ++i)
        if (normalise(names.at(i)) == path)
            return i;
    return -1;
}

CAttributeTree::Item CIOAttribute::InsertTreePath(CAttributeTree& tree, const QStringList& parts,
                                                  CAttributeTree::Item* pStart, int leafImage,
                                                  int folderSelectedImage, int folderImage,
                                                  bool expand) {
    CAttributeTree::Item start = *pStart ? *pStart : tree.FirstRoot();
    // An empty name inserts nothing and leaves the caller's start as it was.
    if (parts.isEmpty())
        return *pStart;
    // Down the folders that exist; the last part is always a new leaf.
    CAttributeTree::Item parent = nullptr;
    // The search only moves forward through the siblings, so a first-level folder standing before
    // the given start is not found and would be inserted again.
    CAttributeTree::Item sibling = start;
    CAttributeTree::Item first = nullptr;
    int level = 0;
    // Stops before the last part, so an existing leaf of the same name is never reused.
    for (; level < parts.size() - 1; ++level) {
        CAttributeTree::Item found = nullptr;
        // Only an item with children counts as a folder. A leaf named A therefore does not take in
        // the name A-B; a separate folder A is created beside it.
        for (CAttributeTree::Item s = sibling; s; s = tree.NextSibling(s))
            if (tree.FirstChild(s) && tree.Text(s) == parts.at(level)) {
                found = s;
                break;
            }
        if (!found)
            break;
        if (level == 0)
            first = found;
        parent = found;
        sibling = tree.FirstChild(found);
    }
    if (expand && start)
        tree.Expand(start);
    // Continues at the level where the search stopped. For A, B, C with only folder A present,
    // level is 1 and parent is A, so folder B and then leaf C are inserted.
    for (; level < parts.size(); ++level) {
        const bool leaf = level == parts.size() - 1;
        CAttributeTree::Item item = tree.Insert(parts.at(level), leaf ? leafImage : folderImage,
                                                leaf ? leafImage : folderSelectedImage, parent);
        // The parent is expanded only after its new child is in place, so it has something to
        // show.
        if (expand && !leaf && parent)
            tree.Expand(parent);
        // Reached only when no first-level folder was found; for a name of one part, the new leaf
        // itself becomes the answer.
        if (level == 0)
            first = item;
        parent = item;
    }
    if (expand && first)
        tree.Expand(first);
    *pStart = first;
    return first;
}
