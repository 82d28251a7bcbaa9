#include "address/IOAdressen.h"

#include "IOAdressenColumns.h"

#include "Cursor.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "ProgressFactory.h"
#include "Services.h"
#include "Statement.h"
#include "TextWidth.h"
#include "WriteTransaction.h"
#include "admin/IOAdminUser.h"
#include "admin/IOUserLogs.h"

#include <sqlext.h>
#include <tuple>
#include <vector>

using namespace AdressenColumns;

namespace {

// The save found the address's lock no longer the writer's.
constexpr int kLockLostMessage = 1079;

} // namespace

QStringList CIOAdressen::InsertStatements(const CAdresse& adresse) const {
    const QString nr = QString::number(adresse.TESNR);
    const CExDatabase& db = *m_pDB;
    const QString address =
        QStringLiteral("INSERT INTO ADRESSEN (%1) VALUES (%2)")
            .arg(Adressen().join(QStringLiteral(", ")), Values(db, adresse, Adressen()));
    // A companion row left behind under the number (TESNR is each companion's key) gives way
    // to the new one. SQLite does that in the insert itself (INSERT OR REPLACE): three
    // statements fewer to parse per address, the parsing being most of its cost. MariaDB's
    // REPLACE does the same, three statements fewer to run.
    const bool sqlite = db.GetDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive);
    if (sqlite || db.GetDBMSName().compare(QLatin1String("MariaDB")) == 0) {
        const QString replace =
            sqlite ? QStringLiteral("INSERT OR REPLACE INTO") : QStringLiteral("REPLACE INTO");
        return {
            address,
            QStringLiteral("%1 TESKOMM (TESNR, %2) VALUES (%3, %4)")
                .arg(replace, Komm().join(QStringLiteral(", ")), nr, Values(db, adresse, Komm())),
            QStringLiteral("%1 TESBANK (TESNR, %2) VALUES (%3, %4)")
                .arg(replace, Bank().join(QStringLiteral(", ")), nr, Values(db, adresse, Bank())),
            QStringLiteral("%1 TESATTR (TESNR, %2) VALUES (%3, %4)")
                .arg(replace, Attr().join(QStringLiteral(", ")), nr, Values(db, adresse, Attr())),
        };
    }
    return {
        address,
        QStringLiteral("delete from TESKOMM where TESNR = %1").arg(nr),
        QStringLiteral("INSERT INTO TESKOMM (TESNR, %1) VALUES (%2, %3)")
            .arg(Komm().join(QStringLiteral(", ")), nr, Values(db, adresse, Komm())),
        QStringLiteral("delete from TESBANK where TESNR = %1").arg(nr),
        QStringLiteral("INSERT INTO TESBANK (TESNR, %1) VALUES (%2, %3)")
            .arg(Bank().join(QStringLiteral(", ")), nr, Values(db, adresse, Bank())),
        QStringLiteral("delete from TESATTR where TESNR = %1").arg(nr),
        QStringLiteral("INSERT INTO TESATTR (TESNR, %1) VALUES (%2, %3)")
            .arg(Attr().join(QStringLiteral(", ")), nr, Values(db, adresse, Attr())),
    };
}

QStringList CIOAdressen::UpdateStatements(const CAdresse& adresse, const QString& holder) const {
    const QString where = QStringLiteral(" where TESNR = %1").arg(QString::number(adresse.TESNR));
    const CExDatabase& db = *m_pDB;
    return {
        // The address row changes only while its lock is still the writer's.
        QStringLiteral("UPDATE ADRESSEN SET ") + Assignments(db, adresse, Adressen().mid(1)) +
            where + QStringLiteral(" and SEMAPHORE = ") + db.Literal(holder),
        QStringLiteral("UPDATE TESKOMM SET ") + Assignments(db, adresse, Komm()) + where,
        QStringLiteral("UPDATE TESBANK SET ") + Assignments(db, adresse, Bank()) + where,
        QStringLiteral("UPDATE TESATTR SET ") + Assignments(db, adresse, Attr()) + where,
    };
}

bool CIOAdressen::HoldsLock(long tesNr, const QString& holder) {
    int32_t count = 0;
    return m_pDB->SQL_FetchLong(QStringLiteral("select count(*) from ADRESSEN where TESNR = %1 "
                                               "and SEMAPHORE = %2")
                                    .arg(QString::number(tesNr), m_pDB->Literal(holder)),
                                &count) &&
           count == 1;
}

namespace {

// The log row of a write of the address.
CUserLog LogRow(const CAdresse& adresse, const QString& action, int logNr, const QString& user) {
    CUserLog log;
    log.LOGNR = logNr;
    log.TESNR = adresse.TESNR;
    log.SetLogAction(action);
    log.SetAdresse(StripBlanked(adresse.ADRESSE));
    // The table object quotes the texts: the address in plain text, cut to the column.
    log.Anschrift = LeftCodePoints(QStringLiteral("%1/%2/%3/%4")
                                       .arg(StripBlanked(adresse.FIRMA), StripBlanked(adresse.NAME),
                                            StripBlanked(adresse.PLZ), StripBlanked(adresse.ORT)),
                                   CUserLog::AnschriftWidth);
    log.SetCreateUser(user);
    return log;
}

// Whether the address's writes go through statements the connection keeps prepared, one for
// each row: on SQLite, where parsing the statement texts was most of a write's cost. On the
// servers a prepared statement per row costs round trips the texts do not
// (CExDatabase::SQL_Execute); MariaDB's Add keeps one for all rows (InsertCompound).
bool KeepsWrites(const CExDatabase& db) {
    return db.GetDBMSName().startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive);
}

// The log row's parameters from `n` on: bound once, set at each run.
bool BindLog(OdbcStatement& statement, int n) {
    bool ok = true;
    for (const int chars :
         {0, CUserLog::LogActionWidth, 0, CUserLog::AdresseWidth, CUserLog::AnschriftWidth,
          CUserLog::CreateUserWidth, CUserLog::CreateDateWidth})
        ok = ok && SQL_SUCCEEDED(chars > 0 ? statement.BindTextParameter(n++, chars)
                                           : statement.BindIntParameter(n++));
    return ok;
}

bool SetLog(OdbcStatement& statement, int n, const CUserLog& log) {
    statement.SetIntParameter(n, log.LOGNR);
    statement.SetIntParameter(n + 2, log.TESNR);
    bool fits = statement.SetTextParameter(n + 1, CleanText(log.LogAction));
    n += 3;
    for (const QString* text : {&log.Adresse, &log.Anschrift, &log.CreateUser, &log.CreateDate})
        fits = statement.SetTextParameter(n++, CleanText(*text)) && fits;
    return fits;
}

// The log row of a write as CIOUserLogs::InsertStatement has it (only while the log is switched
// on in ADMININFO), its values as parameters (BindLog), on the named database system.
QString KeptLogInsert(const QString& dbmsName) {
    return QStringLiteral("insert into USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                          "CREATEUSER, CREATEDATE) select ?, ?, ?, ?, ?, ?, ? ") +
           CIOUserLogs::WhileLogging(dbmsName);
}

// The log row of a write through a statement the connection keeps prepared (SQLite).
bool LogKept(CExDatabase* pDB, CUserLog* pLog) {
    static const QString log = KeptLogInsert(QStringLiteral("SQLite"));
    pLog->CreateDate = CIOUserLogs::LogTime();
    return pDB->SQL_ExecuteKept(
        log, [](OdbcStatement& statement) { return BindLog(statement, 1); },
        [pLog](OdbcStatement& statement) { return SetLog(statement, 1, *pLog); },
        QStringLiteral("CIOUserLogs::Add"));
}

// The four rows of an address as kept statements write them: the companions with the number
// first, and in place of a row left behind under it (TESNR is each companion's key).
struct KeptTable {
    const char* name;
    const QStringList& columns;
    bool companion;
};
const KeptTable kKeptTables[] = {{"ADRESSEN", Adressen(), false},
                                 {"TESKOMM", Komm(), true},
                                 {"TESBANK", Bank(), true},
                                 {"TESATTR", Attr(), true}};

// A table's insert with as many parameter markers as columns; `replace` is the system's verb for
// a companion's ("INSERT OR REPLACE" on SQLite, "REPLACE" on MariaDB).
QString KeptInsert(const KeptTable& table, QLatin1String replace) {
    QStringList names = table.columns;
    if (table.companion)
        names.prepend(QStringLiteral("TESNR"));
    return QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
        .arg(table.companion ? QString(replace) : QStringLiteral("INSERT"),
             QLatin1String(table.name), names.join(QStringLiteral(", ")),
             QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

// A table's parameters from `n` on; the answer is the number after them.
int BindRow(OdbcStatement& statement, int n, const KeptTable& table, bool* ok) {
    if (table.companion)
        *ok = *ok && SQL_SUCCEEDED(statement.BindIntParameter(n++));
    for (const QString& column : table.columns) {
        const Field field = FieldOf(column);
        *ok = *ok && SQL_SUCCEEDED(field.text ? statement.BindTextParameter(n++, field.width)
                                              : statement.BindIntParameter(n++));
    }
    return n;
}

int SetRow(OdbcStatement& statement, int n, const KeptTable& table, const CAdresse& adresse,
           bool* fits) {
    if (table.companion)
        statement.SetIntParameter(n++, adresse.TESNR);
    for (const QString& column : table.columns) {
        const Field field = FieldOf(column);
        if (field.text)
            *fits = statement.SetTextParameter(n++, CleanText(adresse.*field.text)) && *fits;
        else
            statement.SetIntParameter(n++, adresse.*field.number);
    }
    return n;
}

// SQLite: the address's four rows and its log row through statements the connection keeps
// prepared, the values bound. Parsing the statement texts was most of an Add there (the insert
// of 57 columns above all); the values are the texts' own (CleanText), so the rows are the
// same. The companions go in by INSERT OR REPLACE as in InsertStatements.
bool InsertKept(CExDatabase* pDB, const CAdresse& adresse, CUserLog* pLog) {
    const QString context = QStringLiteral("CIOAdressen::Add");
    static const QStringList texts = [] {
        QStringList made;
        for (const KeptTable& table : kKeptTables)
            made << KeptInsert(table, QLatin1String("INSERT OR REPLACE"));
        return made;
    }();
    for (int i = 0; i < 4; ++i) {
        const KeptTable& table = kKeptTables[i];
        auto bind = [&table](OdbcStatement& statement) {
            bool ok = true;
            BindRow(statement, 1, table, &ok);
            return ok;
        };
        auto set = [&table, &adresse](OdbcStatement& statement) {
            bool fits = true;
            SetRow(statement, 1, table, adresse, &fits);
            return fits;
        };
        if (!pDB->SQL_ExecuteKept(texts.at(i), bind, set, context))
            return false;
    }
    return LogKept(pDB, pLog);
}

// MariaDB: the address's four rows and its log row as one compound statement that the
// connection keeps prepared, the values bound: one round trip per Add, and the server parses
// the statements once per connection instead of at every Add (parsing and resolving the
// columns was half of its cost). A statement that fails ends the block; the transaction it
// began is then still open for the caller to roll back. `ownTransaction`: the block begins and
// commits its transaction itself. The companions go in by REPLACE as in InsertStatements, the
// log row as CIOUserLogs::InsertStatement writes it on MariaDB.
bool InsertCompound(CExDatabase* pDB, const CAdresse& adresse, CUserLog* pLog,
                    bool ownTransaction) {
    static const auto text = [](bool own) {
        QString made = QStringLiteral("BEGIN NOT ATOMIC\n");
        if (own)
            made += QStringLiteral("START TRANSACTION;\n");
        for (const KeptTable& table : kKeptTables)
            made += KeptInsert(table, QLatin1String("REPLACE")) + QStringLiteral(";\n");
        made += KeptLogInsert(QStringLiteral("MariaDB")) + QStringLiteral(";\n");
        if (own)
            made += QStringLiteral("COMMIT;\n");
        return made + QStringLiteral("END");
    };
    static const QString withTransaction = text(true);
    static const QString inTransaction = text(false);
    pLog->CreateDate = CIOUserLogs::LogTime();
    return pDB->SQL_ExecuteKept(
        ownTransaction ? withTransaction : inTransaction,
        [](OdbcStatement& statement) {
            bool ok = true;
            int n = 1;
            for (const KeptTable& table : kKeptTables)
                n = BindRow(statement, n, table, &ok);
            return ok && BindLog(statement, n);
        },
        [&adresse, pLog](OdbcStatement& statement) {
            bool fits = true;
            int n = 1;
            for (const KeptTable& table : kKeptTables)
                n = SetRow(statement, n, table, adresse, &fits);
            return SetLog(statement, n, *pLog) && fits;
        },
        QStringLiteral("CIOAdressen::Add"));
}

// PostgreSQL: the statements of an Add as the connection's session keeps them prepared, in the
// order InsertStatements has them, the log row last as CIOUserLogs::InsertStatement writes it.
// The server then parses and plans each once per session instead of at every Add; the
// parameters' types come from the columns they go into.
const CExDatabase::NamedStatements& NamedAdd() {
    static const CExDatabase::NamedStatements statements = [] {
        auto parameters = [](qsizetype count) {
            QStringList list;
            for (qsizetype n = 1; n <= count; ++n)
                list << QStringLiteral("$%1").arg(n);
            return list.join(QStringLiteral(", "));
        };
        CExDatabase::NamedStatements made;
        made.emplace_back(
            QStringLiteral("tes_add_adressen"),
            QStringLiteral("INSERT INTO ADRESSEN (%1) VALUES (%2)")
                .arg(Adressen().join(QStringLiteral(", ")), parameters(Adressen().size())));
        for (const auto& [table, columns] : {std::pair{QStringLiteral("TESKOMM"), &Komm()},
                                             std::pair{QStringLiteral("TESBANK"), &Bank()},
                                             std::pair{QStringLiteral("TESATTR"), &Attr()}}) {
            made.emplace_back(QStringLiteral("tes_del_") + table.toLower(),
                              QStringLiteral("delete from %1 where TESNR = $1").arg(table));
            made.emplace_back(QStringLiteral("tes_add_") + table.toLower(),
                              QStringLiteral("INSERT INTO %1 (TESNR, %2) VALUES (%3)")
                                  .arg(table, columns->join(QStringLiteral(", ")),
                                       parameters(columns->size() + 1)));
        }
        // The values of a SELECT list have no column to take their types from.
        made.emplace_back(
            QStringLiteral("tes_add_userlog"),
            QStringLiteral("insert into USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                           "CREATEUSER, CREATEDATE) select $1::integer, $2::varchar, $3::integer, "
                           "$4::varchar, $5::varchar, $6::varchar, $7::varchar ") +
                CIOUserLogs::WhileLogging(QStringLiteral("PostgreSQL")));
        return made;
    }();
    return statements;
}

// The EXECUTEs of NamedAdd for the address and its log row, the values written as
// InsertStatements and CIOUserLogs::InsertStatement write them, into one text.
QString NamedAddText(const CExDatabase& db, const CAdresse& adresse, CUserLog* pLog) {
    // Each table's fields looked up once.
    struct Table {
        const char* del; // the companion's delete before its insert
        const char* execute;
        std::vector<Field> fields;
    };
    static const std::vector<Table> tables = [] {
        std::vector<Table> made;
        for (const auto& [del, execute, columns] :
             {std::tuple{"", "EXECUTE tes_add_adressen(", &Adressen()},
              std::tuple{"EXECUTE tes_del_teskomm(", "EXECUTE tes_add_teskomm(", &Komm()},
              std::tuple{"EXECUTE tes_del_tesbank(", "EXECUTE tes_add_tesbank(", &Bank()},
              std::tuple{"EXECUTE tes_del_tesattr(", "EXECUTE tes_add_tesattr(", &Attr()}}) {
            Table table{del, execute, {}};
            for (const QString& column : *columns)
                table.fields.push_back(FieldOf(column));
            made.push_back(std::move(table));
        }
        return made;
    }();
    const QString nr = QString::number(adresse.TESNR);
    QString text;
    text.reserve(2048);
    for (const Table& table : tables) {
        const bool companion = *table.del != '\0';
        if (companion)
            text += QLatin1String(table.del) + nr + QLatin1String(");\n");
        text += QLatin1String(table.execute);
        if (companion)
            text += nr + QLatin1String(", ");
        for (const Field& field : table.fields) {
            if (&field != &table.fields.front())
                text += QLatin1String(", ");
            if (field.number)
                text += QString::number(adresse.*field.number);
            else
                text += db.Literal(CleanText(adresse.*field.text));
        }
        text += QLatin1String(");\n");
    }
    pLog->CreateDate = CIOUserLogs::LogTime();
    text += QLatin1String("EXECUTE tes_add_userlog(") + QString::number(pLog->LOGNR) +
            QLatin1String(", ") + db.Literal(pLog->LogAction) + QLatin1String(", ") +
            QString::number(pLog->TESNR);
    for (const QString* value :
         {&pLog->Adresse, &pLog->Anschrift, &pLog->CreateUser, &pLog->CreateDate})
        text += QLatin1String(", ") + db.Literal(*value);
    text += QLatin1Char(')');
    return text;
}

} // namespace

CUserLog CIOAdressen::LogRowOf(const CAdresse& adresse, const QString& action, int logNr,
                               const CLogIn& login) {
    return LogRow(adresse, action, logNr, login.GetVollerName());
}

bool CIOAdressen::WriteLog(CLogIn* pLogIn, const CAdresse& adresse, const QString& action,
                           int logNr) {
    CUserLog log = LogRow(adresse, action, logNr, pLogIn->GetVollerName());
    // Always inside the write's transaction, so one attempt of CIOUserLogs::Add.
    if (KeepsWrites(*m_pDB))
        return LogKept(m_pDB, &log);
    // Logging switched off writes nothing; a log that cannot be written has said so itself.
    CIOUserLogs logs(m_pDB, pLogIn);
    return logs.Add(&log) || logs.m_nRetCode != 0;
}

int CIOAdressen::Add(CAdresse* pAdresse, CLogIn* pLogIn, long tesNr) {
    // Every path that makes an address comes here (the sheet, imports, merges, the check-in):
    // a date it left empty is stored as no date, and the caller's record holds what is stored.
    pAdresse->MarkMissingDates();
    if (!FitsColumns(m_pDB, *pAdresse))
        return -1;
    const QString context = QStringLiteral("CIOAdressen::Add");
    CIODBInfo dbInfo(m_pDB, m_strTable);
    // SQLite writes through its kept statements (InsertKept), PostgreSQL in one joined text,
    // MariaDB in one kept compound statement (InsertCompound).
    const bool kept = KeepsWrites(*m_pDB);
    const bool joinedLog = m_pDB->GetDBMSName().compare(QLatin1String("PostgreSQL")) == 0;
    // In diagnostic mode each statement runs on its own, so that the one that fails is shown.
    const bool compound =
        !Diagnostic(pLogIn) && m_pDB->GetDBMSName().compare(QLatin1String("MariaDB")) == 0;
    // With its number given, an address on PostgreSQL is that one text alone, which the server
    // runs as a transaction of its own: one round trip, without the commit's; on MariaDB the
    // compound statement begins and commits its transaction itself. A number still to be chosen
    // needs the key writers held in the transaction that writes it.
    CWriteTransaction transaction(m_pDB, (joinedLog || compound) && tesNr != 0
                                             ? CWriteTransaction::Write::OneText
                                             : CWriteTransaction::Write::Statements);
    bool ok = transaction.Usable();
    if (tesNr == 0 && ok) {
        // The number is chosen in the transaction that first writes the table's DBINFO row: a
        // second writer waits there until this one has committed and then sees its number.
        int32_t max = 0;
        ok = dbInfo.HoldKeyWriters(context) && FetchMaxTesNr(&max);
        tesNr = ok ? max + 1 : -1;
    }
    if (tesNr <= 0 && ok)
        return int(tesNr); // nothing to write; the transaction of its own is rolled back
    if (ok) {
        pAdresse->TESNR = int32_t(tesNr);
        const bool diagnostic = Diagnostic(pLogIn);
        QStringList statements;
        if (diagnostic || !(kept || joinedLog || compound))
            statements = InsertStatements(*pAdresse);
        if (diagnostic)
            PutClipboardText(statements.join(QLatin1Char('\n')), true);
        CUserLog log = LogRowOf(*pAdresse, QStringLiteral("A"), int(tesNr), *pLogIn);
        if (kept) {
            statements.clear();
            ok = InsertKept(m_pDB, *pAdresse, &log);
        } else if (compound) {
            // MariaDB: the address and its log row in one statement, one round trip instead
            // of one each. The server stops at the first that fails; then nothing is kept.
            const bool ownText = !m_pDB->IsInTransaction() && m_pDB->CanTransact();
            ok = InsertCompound(m_pDB, *pAdresse, &log, ownText);
            // The server ran none after the one that failed: the transaction the block began
            // is still open.
            if (!ok && ownText)
                m_pDB->SQL_Execute(QStringLiteral("ROLLBACK"));
        } else if (joinedLog) {
            // PostgreSQL's driver sends statements joined by semicolons in one message: one
            // round trip for the address and its log row instead of one per statement. A
            // statement that fails fails the whole text, and the transaction is rolled back as
            // with a single one. The statements run as the session keeps them prepared.
            statements = {NamedAddText(*m_pDB, *pAdresse, &log)};
        }
        for (const QString& sql : statements) {
            m_szSQL = sql;
            if (!(joinedLog ? m_pDB->SQL_ExecuteNamed(sql, NamedAdd()) : m_pDB->SQL_Execute(sql))) {
                if (diagnostic)
                    CServices::Messages().Show(sql);
                ok = false;
                break;
            }
        }
    }
    // The log row belongs to the address: both are written or neither.
    ok = ok && (kept || joinedLog || compound ||
                WriteLog(pLogIn, *pAdresse, QStringLiteral("A"), int(tesNr)));
    // One statement failed: nothing of the address is kept (PostgreSQL has aborted the
    // transaction anyway).
    if (!transaction.End(dbInfo, ok))
        return -1;
    return int(tesNr);
}

QString CIOAdressen::HeldText(const CAdresse& adresse) const {
    return Message(HeldMessage, {StripBlanked(adresse.ADRESSE).trimmed()});
}

int CIOAdressen::Modify(const CAdresse& adresse, CLogIn* pLogIn) {
    if (!FitsColumns(m_pDB, adresse))
        return 0;
    if (HolderText(adresse.SEMAPHORE) != pLogIn->GetVollerName()) {
        CIODBInfo::ShowMessage(Message(326));
        return 0;
    }
    const QString holder = pLogIn->GetVollerName();
    CIODBInfo dbInfo(m_pDB, m_strTable);
    const bool diagnostic = Diagnostic(pLogIn);
    bool lockLost = false;
    // All four rows and the log row or none: a half-written address is never committed. A lost
    // lock wrote nothing; its own message says why.
    const bool written = CWriteTransaction::Run(
        m_pDB, dbInfo,
        [&] {
            lockLost = false;
            // The row's lock first, by its key: the conditional UPDATE below may go through the
            // index on SEMAPHORE, and on MariaDB an index entry locked before its row deadlocks
            // with a take or release that locked the row first.
            if (!HoldRow(adresse.TESNR))
                return false;
            bool first = true;
            for (const QString& sql : UpdateStatements(adresse, holder)) {
                m_szSQL = sql;
                if (diagnostic)
                    PutClipboardText(first ? sql : QLatin1Char('\n') + sql, first);
                if (first) {
                    SQLLEN changed = 0;
                    if (!dbInfo.ExecuteCount(sql, &changed, QStringLiteral("CIOAdressen::Modify")))
                        return false;
                    // MariaDB counts only rows whose values changed: a row saved as it was is
                    // still ours when the lock says so.
                    lockLost = changed < 1 && !HoldsLock(adresse.TESNR, holder);
                    if (lockLost)
                        return true; // nothing written: the empty transaction ends as it is
                } else if (!m_pDB->SQL_Execute(sql)) {
                    return false;
                }
                first = false;
            }
            return WriteLog(pLogIn, adresse, QStringLiteral("M"), 0);
        },
        false, HeldText(adresse));
    if (lockLost) {
        CIODBInfo::ShowMessage(Message(kLockLostMessage));
        return 0;
    }
    if (written) {
        // Saved under his lock, the address is his: only the others are given back.
        pLogIn->LocksToReturn.remove(adresse.TESNR);
        CIOAdminUser(m_pDB, m_pDB->m_pLogIn).ReturnLeftAdressLocks();
    }
    return written ? 1 : 0;
}

const QStringList& CIOAdressen::DeleteJudgedColumns() {
    static const QStringList judged = {QStringLiteral("SEMAPHORE"), QStringLiteral("CREATEUSER"),
                                       QStringLiteral("LOKAL"),     QStringLiteral("ATTRNR1"),
                                       QStringLiteral("ATTRNR2"),   QStringLiteral("ADRESSE"),
                                       QStringLiteral("FIRMA"),     QStringLiteral("NAME"),
                                       QStringLiteral("PLZ"),       QStringLiteral("ORT")};
    return judged;
}

QString CIOAdressen::DeletableCondition(const CLogIn* pLogIn) {
    const QString visible = StripBlanked(pLogIn->DefaultWhere);
    QString condition;
    if (!visible.isEmpty())
        condition += QLatin1Char('(') + visible + QStringLiteral(") AND ");
    return condition + QStringLiteral("(EXTLOCKS = '' OR EXTLOCKS = ' ' OR EXTLOCKS IS NULL)");
}

bool CIOAdressen::DeleteOne(CLogIn* pLogIn, uint32_t tesNr, bool links, bool* pLocked,
                            bool* pFailed) {
    *pLocked = false;
    *pFailed = false;
    const QString context = QStringLiteral("CIOAdressen::Delete");
    // An address that cannot be read whole is not judged, so not deleted. Read are only the
    // columns the rights and the log row look at: the whole record cost several times that,
    // and a delete over many addresses did little else.
    CAdresse work;
    if (!ReadNamed(m_pDB, long(tesNr), DeleteJudgedColumns(), &work))
        return false;
    if (CheckRights(pLogIn, work) > MayChange) {
        *pLocked = true;
        return false;
    }
    const QString nr = QString::number(tesNr);
    const QString condition = DeletableCondition(pLogIn);
    const QString sql =
        QStringLiteral("delete from ADRESSEN where TESNR = %1 AND ").arg(nr) + condition;

    CIODBInfo dbInfo(m_pDB, m_strTable);
    CWriteTransaction transaction(m_pDB);
    const bool diagnostic = Diagnostic(pLogIn);
    if (diagnostic)
        PutClipboardText(sql, true);
    const bool kept = KeepsWrites(*m_pDB);
    SQLLEN removed = 0;
    m_szSQL = sql;
    bool ok = transaction.Usable();
    if (ok && kept) {
        // A kept write tells no row count (OdbcStatement::PrepareWrite): SQLite's changes()
        // gives it, read through a kept query as well.
        int32_t changed = 0;
        ok = m_pDB->SQL_ExecuteKept(
                 QStringLiteral("delete from ADRESSEN where TESNR = ? AND ") + condition,
                 [](OdbcStatement& statement) {
                     return SQL_SUCCEEDED(statement.BindIntParameter(1));
                 },
                 [tesNr](OdbcStatement& statement) {
                     statement.SetIntParameter(1, int32_t(tesNr));
                     return true;
                 },
                 context) &&
             SQL_SUCCEEDED(m_pDB->SQL_FetchKept(
                 QStringLiteral("SELECT changes() FROM (SELECT CAST(? AS INTEGER) AS NR) K"),
                 int32_t(tesNr), [&changed](OdbcCursor& statement) { statement.BindInt(&changed); },
                 context));
        removed = changed;
    } else if (ok) {
        ok = dbInfo.ExecuteCount(sql, &removed, context);
    }
    if (ok && removed < 1) {
        // Kept back by EXTLOCKS or outside the user's visibility: nothing else goes.
        transaction.End(dbInfo, true);
        return false;
    }
    // Each text holds the number as `?`: on SQLite the connection keeps them prepared for every
    // later delete, elsewhere the number goes into the text.
    QStringList dependents;
    for (const char* table : {"TESKOMM", "TESBANK", "TESNOTIZ", "TESATTR", "TESDOKS", "SAMMELPOOL",
                              "TEMPPOOL", "PELLFORM"})
        dependents << QStringLiteral("delete from %1 where TESNR = ?").arg(QLatin1String(table));
    dependents << QStringLiteral("delete from GVTESARTIKEL where ETESNR = ?")
               << QStringLiteral("delete from GVTESARTIKEL where STESNR = ?")
               << QStringLiteral("delete from INFODATA where TESNR = ?")
               << QStringLiteral("delete from AKTEN where TESNR = ?");
    if (pLogIn->Datenschutz != 0)
        dependents << QStringLiteral("delete from DATENSCHUTZ where TESNR = ?");
    dependents << (links ? QStringLiteral("delete from TESLINKS where LTESNR = ? OR NR = ?")
                         : QStringLiteral("delete from TESLINKS where NR = ?"));
    for (const QString& statement : dependents) {
        if (!ok)
            break;
        const QString text = QString(statement).replace(QLatin1Char('?'), nr);
        m_szSQL = text;
        if (diagnostic)
            PutClipboardText(QLatin1Char('\n') + text, false);
        if (!kept) {
            ok = m_pDB->SQL_Execute(text);
            continue;
        }
        const int parameters = int(statement.count(QLatin1Char('?')));
        ok = m_pDB->SQL_ExecuteKept(
            statement,
            [parameters](OdbcStatement& prepared) {
                bool bound = true;
                for (int n = 1; n <= parameters; ++n)
                    bound = bound && SQL_SUCCEEDED(prepared.BindIntParameter(n));
                return bound;
            },
            [parameters, tesNr](OdbcStatement& prepared) {
                for (int n = 1; n <= parameters; ++n)
                    prepared.SetIntParameter(n, int32_t(tesNr));
                return true;
            },
            QStringLiteral("ExDatabase::SQL_Execute"));
    }
    ok = ok && WriteLog(pLogIn, work, QStringLiteral("D"), 0);
    if (!transaction.End(dbInfo, ok)) {
        *pFailed = true;
        return false;
    }
    return true;
}

int CIOAdressen::Delete(CLogIn* pLogIn, const QList<uint32_t>& numbers, bool silent, bool links,
                        QList<uint32_t>* pDeleted) {
    if (pDeleted)
        pDeleted->clear();
    const int count = int(numbers.size());
    if (!silent) {
        const QString question = count == 1 ? Message(697) : Message(696, {QString::number(count)});
        for (const QString& text : {question, Message(1046) + question}) {
            MessageRequest request;
            request.text = text;
            request.buttons = MessageButtons::YesNo;
            request.icon = MessageIcon::Question;
            request.systemModal = true;
            if (CServices::Messages().Show(request) != IDYES)
                return 0;
        }
    }
    std::unique_ptr<CProgressWindow> progress;
    if (!silent) {
        progress = CServices::Progress().Create(Message(393), true);
        progress->SetRange(0, count - 1, 1);
        progress->SetText(Message(137));
        progress->Show();
    }
    int deleted = 0;
    int locked = 0;
    int result = 1;
    for (const uint32_t tesNr : numbers) {
        if (progress) {
            progress->PumpMessages();
            if (progress->Cancelled())
                break;
        }
        bool wasLocked = false;
        bool failed = false;
        if (DeleteOne(pLogIn, tesNr, links, &wasLocked, &failed)) {
            ++deleted;
            if (pDeleted)
                pDeleted->append(tesNr);
        }
        if (wasLocked)
            ++locked;
        if (failed)
            result = 0;
        if (progress)
            progress->StepIt();
    }
    if (progress) {
        const QString report = result == 1
                                   ? Message(367, {QString::number(deleted), QString::number(count),
                                                   QString::number(locked)})
                                   : Message(381);
        progress->Hide();
        progress.reset();
        CIODBInfo::ShowMessage(report);
    }
    return result;
}
