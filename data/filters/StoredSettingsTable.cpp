/*
 * Builds and runs the SQL for one table of named settings, with table, name column and list names
 * taken from m_kind. The choice lists come by two routes: ListNames runs its own statement and
 * binds the columns, while ListNamesOf reads several tables in one batch and hands the rows to
 * TakeNames. Both take columns and visibility from NamesList and shape each row in AppendName.
 * MarkRow and StoreRow chain their statements with &&, so the first failure skips the rest and
 * transaction.End gets the result.
 */
#include "filters/StoredSettingsTable.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TesCommonStruct.h"
#include "WriteTransaction.h"

#include <sqlext.h>

// The Kind is copied, but its const char* members still point to the caller's strings. Location
// reads className on later calls, so those strings must outlive this object.
CStoredSettingsTable::CStoredSettingsTable(CExDatabase* pDB, const Kind& kind)
    : CIOLookupTable(pDB, QString::fromLatin1(kind.lockName)), m_kind(kind),
      m_strSettingsTable(QString::fromLatin1(kind.table)),
      m_strNameColumn(QString::fromLatin1(kind.nameColumn)) {}

// One arg call fills all three markers in a single pass. With chained calls, a name containing
// "%2" could itself be taken for a marker.
QString CStoredSettingsTable::KeyCondition(int32_t owner, const QString& name) const {
    return QStringLiteral("USERNR = %1 AND %2 = %3")
        .arg(QString::number(owner), m_strNameColumn, m_pDB->Literal(name));
}

QString CStoredSettingsTable::Location(const char* operation) const {
    return QString::fromLatin1(m_kind.className) + QStringLiteral("::") +
           QString::fromLatin1(operation);
}

QString CStoredSettingsTable::VisibleCondition(const CLogIn& login, const QString& prefix) const {
    if (login.Admin == 1)
        return QString();
    QString condition = QStringLiteral(" where %1usernr = %2 or %1usernr = -1")
                            .arg(prefix, QString::number(login.UserNr));
    if (login.Global == 1)
        condition += QStringLiteral(" or %1makeglobal = 1").arg(prefix);
    return condition;
}

// Owners 12, 7 and -1 come in that order, so global rows follow those of positive owners.
// NamesList repeats this order for the batch; the two must agree.
QString CStoredSettingsTable::FilteredOrder(const QString& prefix) const {
    return QStringLiteral(" order by %1USERNR DESC, %1%2").arg(prefix, m_strNameColumn);
}

int CStoredSettingsTable::FilteredList(const CLogIn& login, QList<uint32_t>* owners,
                                       QStringList* names) {
    SetSQL(QStringLiteral("select USERNR, %1 from %2").arg(m_strNameColumn, m_strSettingsTable) +
           VisibleCondition(login, QString()) + FilteredOrder(QString()));
    return ListRows(40, owners, names, Location(m_kind.filteredIsList2 ? "List2" : "List1"));
}

int CStoredSettingsTable::FullList(QList<uint32_t>* owners, QStringList* names) {
    const QString order =
        m_kind.fullByOwnerOnly ? QStringLiteral(" order by USERNR") : FilteredOrder(QString());
    SetSQL(QStringLiteral("select USERNR, %1 from %2").arg(m_strNameColumn, m_strSettingsTable) +
           order);
    return ListRows(40, owners, names, Location(m_kind.filteredIsList2 ? "List1" : "List2"));
}

QString CStoredSettingsTable::NamesSelect(const CLogIn& login) const {
    const CListBatch::List list = NamesList(login);
    return QStringLiteral("select ") + list.columns.join(QStringLiteral(", ")) + QLatin1Char(' ') +
           list.from;
}

// The column order is a contract: TakeNames reads the fields by index 0 to 4 and ListNames binds
// its variables in the same sequence, so a column moved here must move in both. The "s." prefix is
// needed because both joined tables have a USERNR.
CListBatch::List CStoredSettingsTable::NamesList(const CLogIn& login) const {
    // The owner's full name comes with the row: no user row (a deleted user, the global -1)
    // leaves it NULL, and the row's creator stands in.
    return {{QStringLiteral("s.USERNR"), QStringLiteral("s.") + m_strNameColumn,
             QStringLiteral("s.MAKEGLOBAL"), QStringLiteral("s.CREATEUSER"),
             QStringLiteral("u.VOLLERNAME")},
            QStringLiteral("from %1 s left join ADMINUSER u on u.USERNR = s.USERNR")
                    .arg(m_strSettingsTable) +
                VisibleCondition(login, QStringLiteral("s.")),
            QStringLiteral("s.USERNR DESC, s.") + m_strNameColumn,
            {0, 41, 0, 41, 41}};
}

void CStoredSettingsTable::TakeNames(const CLogIn& login, const QList<QStringList>& rows,
                                     const Names& out) const {
    out.Clear();
    for (const QStringList& row : rows)
        AppendName(login, row.at(0).toInt(), row.at(1), row.at(2).toInt(), row.at(3), row.at(4),
                   out);
}

void CStoredSettingsTable::AppendName(const CLogIn& login, int32_t owner, const QString& name,
                                      int32_t suggested, const QString& createUser,
                                      const QString& fullName, const Names& out) const {
    const QString stored = StripBlanked(name);
    QString text;
    if (owner == -1) {
        text = Message(18) + stored;
    } else if (owner == login.UserNr) {
        text = Message(23) + stored;
    } else {
        QString holder = StripBlanked(fullName);
        if (holder.isEmpty())
            holder = StripBlanked(createUser);
        text = Format(QStringLiteral(" %s: %s"), {holder, stored});
    }
    // The cast turns the global owner -1 into 4294967295; converting back to int32_t gives -1
    // again. Each row adds one entry to every list given, so one index fits them all.
    out.owners->append(uint32_t(owner));
    out.names->append(text);
    if (out.globalFlags)
        out.globalFlags->append(owner == -1 ? 1 : 0);
    if (out.suggestedFlags)
        out.suggestedFlags->append(suggested == 1 ? 1 : 0);
}

void CStoredSettingsTable::Names::Clear() const {
    owners->clear();
    names->clear();
    if (globalFlags)
        globalFlags->clear();
    if (suggestedFlags)
        suggestedFlags->clear();
}

int CStoredSettingsTable::ListNames(const CLogIn& login, QList<uint32_t>* owners,
                                    QStringList* names, QList<int32_t>* globalFlags,
                                    QList<int32_t>* suggestedFlags) {
    const Names out{owners, names, globalFlags, suggestedFlags};
    out.Clear();
    SetSQL(NamesSelect(login) + FilteredOrder(QStringLiteral("s.")));
    // The answer is 1 after a failed statement too, so the caller sees the failure only as empty
    // lists.
    if (!SQL_SUCCEEDED(Execute(Location(m_kind.filteredIsList2 ? "List2" : "List1"))))
        return 1;
    int32_t owner = 0;
    int32_t suggested = 0;
    QString name;
    QString createUser;
    QString fullName;
    Bind({Column(&owner), Column(&name, 40), Column(&suggested), Column(&createUser, 40),
          Column(&fullName, 40)});
    while (SQL_SUCCEEDED(FetchInto()))
        AppendName(login, owner, name, suggested, createUser, fullName, out);
    DropStatement();
    return 1;
}

void CStoredSettingsTable::ListNamesOf(const CLogIn& login,
                                       const QList<QPair<CStoredSettingsTable*, Names>>& lists) {
    if (lists.isEmpty())
        return;
    CListBatch batch;
    for (const auto& [table, out] : lists) {
        out.Clear();
        batch.Add(table->NamesList(login));
    }
    if (!batch.Read(lists.first().first->m_pDB))
        return;
    // Result i belongs to the i-th Add, so both loops must run in the same order.
    for (qsizetype i = 0; i < lists.size(); ++i)
        lists[i].first->TakeNames(login, batch.Rows(int(i)), lists[i].second);
}

QString CStoredSettingsTable::InUseMessage(const QString& holder, const QString& since) const {
    return Message(825, {StripBlanked(holder), StripBlanked(since)});
}

int CStoredSettingsTable::MarkRow(int32_t owner, const QString& name, const CLogIn& login,
                                  bool mark, QString* semaphore, QString* inUse) {
    const QString user = login.GetVollerName();
    const QString key = KeyCondition(owner, name);
    const auto markOf = [&](const char* column) {
        return QStringLiteral("select %1 from %2 where %3")
            .arg(QString::fromLatin1(column), m_strSettingsTable, key);
    };
    QString current;
    // The fetch only establishes that the row exists; its value decides nothing. On this return
    // the user's older marks and both output strings stay as they were.
    if (user.isEmpty() || !m_pDB->SQL_FetchString(markOf("SEMAPHORE"), &current))
        return 0;
    CIODBInfo dbInfo(m_pDB, QString());
    CWriteTransaction transaction(m_pDB);
    // Marks are cleared by holder and not by key: a user who holds row A and asks for row B has A
    // released before B is tried.
    bool ok = transaction.Usable() &&
              m_pDB->SQL_Execute(
                  QStringLiteral("update %1 set SEMAPHORE = ' ', INUSE = ' ' where SEMAPHORE = %2")
                      .arg(m_strSettingsTable, m_pDB->Literal(user)));
    QString holder;
    QString since;
    if (ok && mark) {
        // The row is taken only while it is free or the user's: the mark read above may be
        // stale by now. Read back in the same transaction, since MariaDB counts changed rows
        // only.
        ok =
            m_pDB->SQL_Execute(
                QStringLiteral("update %1 set SEMAPHORE = %2, INUSE = %3 where %4 AND %5")
                    .arg(m_strSettingsTable, m_pDB->Literal(user), m_pDB->Literal(TimeStamp::Now()),
                         key, CIODBInfo::FreeLockCondition(*m_pDB, user, QString()))) &&
            m_pDB->SQL_FetchString(markOf("SEMAPHORE"), &holder) &&
            m_pDB->SQL_FetchString(markOf("INUSE"), &since);
    }
    // A plain release ends here with 0 even when it was written, and leaves the outputs alone, so
    // 0 is no sign of failure when mark is false. End stands first so that it runs in either case.
    if (!transaction.End(dbInfo, ok) || !mark)
        return 0;
    *semaphore = StripBlanked(holder);
    *inUse = StripBlanked(since);
    return *semaphore == user ? 1 : 0;
}

// Deleting first lets one path serve new and existing rows. The caller's insert must carry the
// same owner and name, or one row is deleted and another written. Success is 0 here, but 1 in
// WriteOne and MarkRow.
int CStoredSettingsTable::StoreRow(int32_t owner, const QString& name, const QString& insert) {
    const QString context = Location("Add");
    CIODBInfo dbInfo(m_pDB, m_strTable);
    CWriteTransaction transaction(m_pDB);
    const bool ok = transaction.Usable() && dbInfo.HoldKeyWriters(context) &&
                    m_pDB->SQL_Execute(QStringLiteral("delete from %1 where %2")
                                           .arg(m_strSettingsTable, KeyCondition(owner, name))) &&
                    SetSQL(insert) && m_pDB->SQL_Execute(m_szSQL);
    return transaction.End(dbInfo, ok) ? 0 : -1;
}

// The values are compared as passed, without a fresh read of the row, so the verdict is only as
// current as the caller's record.
bool CStoredSettingsTable::MayChange(const QString& modifyUser, const QString& semaphore,
                                     const QString& inUse) {
    const QString writer = StripBlanked(modifyUser);
    // A record that nobody has marked is no licence to write: an empty writer is refused too.
    if (!writer.isEmpty() && writer == StripBlanked(semaphore))
        return true;
    CIODBInfo::ShowMessage(InUseMessage(semaphore, inUse));
    return false;
}

// SetSQL must run before m_szSQL is read; the && guarantees that order.
int CStoredSettingsTable::WriteOne(const QString& sql) {
    CIODBInfo dbInfo(m_pDB, QString());
    m_nRetCode = SetSQL(sql) && WriteInTransaction(dbInfo, {m_szSQL}) ? 1 : 0;
    return m_nRetCode;
}
