#pragma once
// The one connection type of the three programs: the database object extended by statement
// operations that run one statement each, a large statement buffer, a forward-only set of
// numbers, two clipboard operations and the error report that every table class calls when an
// ODBC call fails.
//
// The operations keep the ODBC 2.x behaviour the table classes rely on: an UPDATE or DELETE
// that matches no row succeeds, and a fetch that finds no row leaves the caller's output as it
// was and answers false.
//
// A statement that fails inside a transaction answers false. On PostgreSQL the driver has by
// then undone the statement, or by its data source's setting the whole transaction, or left
// the transaction aborted; a writer that sees false rolls back instead of committing.

#include "Database.h"
#include "TesCommonStruct.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sql.h>
#include <utility>
#include <vector>

class CTextTable;
class CLogIn;
class OdbcCursor;
class OdbcStatement;

class CExDatabase : public CDatabase {
public:
    enum { SqlBufferSize = 32000 };

    CExDatabase();
    ~CExDatabase() override;

    // Closes the long set and the kept statements before the connection goes.
    void Close() override;

    // Both set by the login procedure before opening; neither is owned. Without a login record
    // the error report stays silent.
    CTextTable* m_pTexts = nullptr;
    CLogIn* m_pLogIn = nullptr;

    // Whether the server of this connection reads backslashes in string literals as escapes.
    // The logon finds it out and sets it on each of its connections; two logons on different
    // database systems quote each for its own.
    void SetEscapeBackslash(bool on) { m_bEscapeBackslash = on; }
    bool EscapeBackslash() const { return m_bEscapeBackslash; }
    // The content of a string literal for this connection (SQLQuote by its rule) ...
    QString Quote(const QString& text) const { return SQLQuote(text, m_bEscapeBackslash); }
    // ... and the whole literal with its apostrophes.
    QString Literal(const QString& text) const {
        return QLatin1Char('\'') + Quote(text) + QLatin1Char('\'');
    }

    // The statement buffer for statements built in pieces (at most SqlBufferSize - 1
    // characters). A text that would not fit empties the buffer and answers false, so that no
    // cut statement can run.
    bool SQL_SetText(const QString& text);
    bool SQL_AppendText(const QString& text);
    const QString& SQL_GetText() const { return m_sqlBuffer; }
    int SQL_GetTextLength() const { return int(m_sqlBuffer.size()); }

    // One statement that returns no rows.
    bool SQL_Execute(const QString& sql);
    // Column 1 of the first row. No row: false, and the output keeps its value; a NULL value
    // leaves it as well.
    bool SQL_FetchLong(const QString& sql, int32_t* value);
    // Column 1 of the first row as text of at most 254 characters; NULL reads as empty.
    // No row: false, and the output keeps its value.
    bool SQL_FetchString(const QString& sql, QString* value);
    // SQL_FetchLong under locations of its own ("ExDatabase::SQL_FetchInt1" and "...2").
    bool SQL_FetchInt(const QString& sql, int32_t* value);
    // One statement that returns no rows, and how many rows it changed into `count` (-1 when
    // it did not run; an UPDATE or DELETE that matches no row ran and changed 0). A failure is
    // reported under `context`; m_nRetCode holds the code of the last step.
    bool SQL_ExecuteCount(const QString& sql, int32_t* count,
                          const QString& context = QStringLiteral("ExDatabase::SQL_ExecuteCount"));
    // One statement of any kind, as a script line runs: a statement that returns rows (a
    // SELECT) sets `hasRows`, counts its rows into `count` and hands the first `keep` of them
    // to `rows`, each as the texts of its columns (NULL as the empty text); any other sets the
    // rows it changed as SQL_ExecuteCount does. A failure of the statement or of a fetch is
    // reported under `context`.
    bool SQL_ExecuteAny(const QString& sql, int32_t* count, bool* hasRows, QList<QStringList>* rows,
                        int keep, const QString& context);

    // Whether a query yields a row: 1 a row came and its column 1 is stored (a NULL number
    // leaves the output alone, a NULL text stores the empty text), 0 no row and the output
    // alone, -1 the statement failed or the fetch warned (a text longer than 255 characters),
    // reported under the operation's name.
    int SQL_ExistInt(const QString& sql, int32_t* value);
    int SQL_ExistLong(const QString& sql, int32_t* value);
    int SQL_ExistString(const QString& sql, QString* value);

    // Whether "SELECT COUNT(<column>) FROM <table>" runs: a probe, never reported, m_nRetCode
    // 1 or 0. Both must be plain names (IsPlainName); anything else is refused unrun.
    bool ColumnExists(const QString& column, const QString& table);
    // A name that may stand in a statement as it is: a letter or '_', then letters, digits and
    // '_' (ASCII); a table name may carry a schema before a dot.
    static bool IsPlainName(const QString& name);
    static bool IsTableName(const QString& name);

    // The text made ready for a string literal, in place: an acute accent typed for an
    // apostrophe becomes one, then the connection's rule quotes it (Quote).
    void QuoteText(QString& text) const;
    // ATTRNR of the attribute of exactly this name; -1 when there is none or the query failed.
    int32_t ReadAttrNr(const QString& name);

    // A read of one row by an integer key, on a statement that the connection keeps prepared
    // for `sql` (its one parameter is the key) until it closes: `bind` binds the result
    // columns to the targets of this run, the first row goes into them and the cursor is
    // closed again. A kept statement that fails is prepared afresh and run once more (a plan
    // kept from before its table was altered). SQL_NO_DATA when there is no row; a failure
    // is reported under `context`.
    SQLRETURN SQL_FetchKept(const QString& sql, int32_t key,
                            const std::function<void(OdbcCursor&)>& bind, const QString& context);

    // A statement that returns no rows, on a statement that the connection keeps prepared for
    // `sql` (with parameter markers; a write through OdbcStatement::PrepareWrite) until it
    // closes: `bind` binds its parameters once, when it is prepared, and `set` gives them the
    // values of this run; where `set` answers false (a value that does not fit) nothing runs.
    // A failure is reported under `context`, and the statement is prepared afresh next time.
    bool SQL_ExecuteKept(const QString& sql, const std::function<bool(OdbcStatement&)>& bind,
                         const std::function<bool(OdbcStatement&)>& set, const QString& context);

    // Statements that the server's session keeps prepared under a name (PostgreSQL's PREPARE
    // name AS statement), for a write sent as one text of EXECUTEs: (name in lower case,
    // statement). The names are the connection's own and forgotten when it closes.
    using NamedStatements = std::vector<std::pair<QString, QString>>;
    // Prepares each of `statements` that the session does not hold yet, all in one text; a
    // name the session holds already is taken as it is. A failure is reported.
    bool SQL_PrepareNamed(const NamedStatements& statements);
    // Runs `sql`, a text of EXECUTEs of `statements`, preparing them first where needed. When
    // the session no longer holds one of them (SQLSTATE 26000: the session was reset) they are
    // prepared again; outside a transaction the text then runs once more, as the server ran
    // the failed one as a unit and wrote nothing of it. Inside one the failure stands, reported
    // as any other.
    bool SQL_ExecuteNamed(const QString& sql, const NamedStatements& statements);

    // The long set: column 1 of a query, row by row, while other statements run.
    bool SQL_InitLongSet(const QString& sql);
    bool SQL_FetchLongSet(int32_t* value);
    bool SQL_CloseLongSet();
    bool HasLongSet() const { return m_pLongSet != nullptr; }

    // The error report: message 1037 with the context and the driver's message and state;
    // Yes opens a feedback mail to the support address. Silent without a login record, for
    // the state "00000", and when the statement holds no diagnostic record because its last
    // call did not fail (a fetch that found no row).
    void ReportOdbcError(const QString& sql, SQLHSTMT hstmt, const QString& context) override;
    // The failure the error report last read (the driver's message with the statement's
    // secrets masked, and the state), also where the box stayed silent; for callers that list
    // their failures themselves. Taking it empties it.
    OdbcError TakeLastReport() { return std::exchange(m_lastReport, OdbcError()); }

    // A conflict with another user's transaction (OdbcError::MeansConflict) is never shown
    // with the server's state: while the transaction rule runs a write that it runs again on
    // a conflict (CWriteTransaction::Run), the conflict is only noted, and every later failure
    // of the same attempt with it (PostgreSQL refuses the rest of an aborted transaction);
    // elsewhere it shows message 1410, once: the conflict is noted there too, so that the end
    // of the failed write shows nothing more for it.
    static constexpr int kConflictMessage = 1410;
    void SetConflictsRetried(bool on) { m_conflictsRetried = on; }
    bool ConflictsRetried() const { return m_conflictsRetried; }
    bool ConflictNoted() const { return m_conflictNoted; }
    // Whether a conflict was noted since the last call; the note is cleared, with that of a
    // held row.
    bool TakeConflict() {
        m_heldNoted = false;
        return std::exchange(m_conflictNoted, false);
    }
    // A statement that waited in vain for a row another session holds
    // (OdbcError::MeansLockWait) is noted as a conflict too, so that the end of the write adds
    // nothing; it is told apart, because running the write again at once would only wait
    // again: outside the transaction rule it shows message kHeldMessage, once, and the rule
    // gives the write up at once with the writer's own text (CWriteTransaction::Run).
    static constexpr int kHeldMessage = 1540;
    bool HeldNoted() const { return m_heldNoted; }
    // Whether the last write of the transaction rule was given up because a row it needed was
    // held by another session; the next write of the rule clears it.
    bool LastWriteHeld() const { return m_lastWriteHeld; }
    void SetLastWriteHeld(bool held) { m_lastWriteHeld = held; }
    // Whether a held row was noted since the last call; the note is cleared.
    bool TakeLastWriteHeld() { return std::exchange(m_lastWriteHeld, false); }
    // While a run over many addresses (an import, the mobile synchronisation) names each row
    // that another session held in its own protocol and goes on with the rest, no message box
    // says it: a write given up for it only notes it (LastWriteHeld), also outside the
    // transaction rule.
    void SetHeldToProtocol(bool on) { m_heldToProtocol = on; }
    bool HeldToProtocol() const { return m_heldToProtocol; }
    // SetHeldToProtocol for the lifetime of the object.
    class HeldInProtocol {
    public:
        explicit HeldInProtocol(CExDatabase* pDB)
            : m_pDB(pDB), m_was(pDB && pDB->HeldToProtocol()) {
            if (m_pDB)
                m_pDB->SetHeldToProtocol(true);
        }
        ~HeldInProtocol() {
            if (m_pDB)
                m_pDB->SetHeldToProtocol(m_was);
        }
        HeldInProtocol(const HeldInProtocol&) = delete;
        HeldInProtocol& operator=(const HeldInProtocol&) = delete;

    private:
        CExDatabase* m_pDB;
        bool m_was;
    };

    // While a caller runs statements the user wrote himself (an administrator's script) and
    // reports each failure with its own line, a failing statement shows no box at all: the
    // failure is the statement's, not the program's, and goes to no feedback mail. The failure
    // stays readable through TakeLastReport.
    class FailuresToCaller {
    public:
        explicit FailuresToCaller(CExDatabase* pDB)
            : m_pDB(pDB), m_was(pDB && pDB->m_failuresToCaller) {
            if (m_pDB)
                m_pDB->m_failuresToCaller = true;
        }
        ~FailuresToCaller() {
            if (m_pDB)
                m_pDB->m_failuresToCaller = m_was;
        }
        FailuresToCaller(const FailuresToCaller&) = delete;
        FailuresToCaller& operator=(const FailuresToCaller&) = delete;

    private:
        CExDatabase* m_pDB;
        bool m_was;
    };

    // Called once when a statement finds the connection to the server gone. While the
    // connection is lost the error report stays silent: its owner tells the user once and
    // opens the connection again.
    void SetConnectionLostHandler(std::function<void()> handler) {
        m_onConnectionLost = std::move(handler);
    }

    // Whether "SELECT COUNT(*) FROM <table>" runs; never reports. Inside a transaction on
    // PostgreSQL a missing table (or column, above) does not abort the transaction.
    bool TableExists(const QString& table);

    void CopyToClipboard(const QString& text, bool emptyFirst = true);
    void CopyListToClipboard(const QStringList& lines, bool emptyFirst = true);
    // The text CopyListToClipboard puts on the clipboard.
    static QString JoinClipboardLines(const QStringList& lines);

    // The address the feedback mail goes to, a deployment setting: the environment variable
    // TES_SUPPORT_ADDRESS, else the profile value [Feedback] SupportAddress, else
    // DefaultSupportAddress().
    static QString SupportAddress();
    static QString DefaultSupportAddress() { return QStringLiteral("support@pell.example"); }
    // The mailto URL of the feedback mail for a report text and its statement.
    QString FeedbackMailUrl(const QString& reportText, const QString& sql) const;

    int16_t m_nRetCode = 0;

protected:
    void OnConnectionLost() override;

private:
    // The one-row reads: column 1 of the first row bound by `bind`.
    bool FetchFirst(const QString& sql, const std::function<void(OdbcCursor&)>& bind,
                    const QString& context);
    int ExistFirst(const QString& sql, const std::function<void(OdbcCursor&)>& bind,
                   const QString& context);
    bool FetchFirstInt(const QString& sql, int32_t* value, const QString& context);
    int ExistFirstInt(const QString& sql, int32_t* value, const QString& context);
    // TableExists and ColumnExists; an empty column counts the rows.
    bool Probe(const QString& table, const QString& column);

    std::function<void()> m_onConnectionLost;
    OdbcError m_lastReport;
    QString m_sqlBuffer;
    bool m_bEscapeBackslash = false;
    bool m_conflictsRetried = false;
    bool m_conflictNoted = false;
    bool m_heldNoted = false;
    bool m_lastWriteHeld = false;
    bool m_heldToProtocol = false;
    bool m_failuresToCaller = false;
    std::unique_ptr<OdbcCursor> m_pLongSet;
    int32_t m_lLongSetValue = 0;
    struct Kept;
    std::map<QString, std::unique_ptr<Kept>> m_kept;
    std::set<QString> m_named;
};
