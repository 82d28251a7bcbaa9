#pragma once
// The login procedure: one object per logon. It owns the three connections of the program
// (connection 1 for every table object, 2 for readers while 1 is busy and a few writes of the
// logon, 3 for the lookup of the user), turns the start string or the answers of the logon
// prompt into a connect string, opens the connections, registers the default data source
// "Adressen" when it is missing, reads the database system's SQL dialect, checks the schema
// version, and then decides whether the user may work with the program: users counted, the
// first administrator of a new database set up, user and group read, program right, mobile
// state and second logon checked, logon logged and marked, visibility clause built. The
// destructor logs the user off.
//
// On a database that checks no password itself (SQLite) the logon checks the password against
// the hash kept in ADMINUSER.PASSWORT; a wrong one ends the logon as a refused connection. A
// password is never cut: one longer than the logon can keep is refused with its message.
//
// The logged-on marks (ADMINUSER.AKTIVIN) are changed slot by slot in the database, so that the
// logons of other programs running at the same time keep theirs.

#include "ExDatabase.h"
#include "admin/UEinst.h"
#include "logon/StartString.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class CAdminUser;
class CLogIn;
class CTextTable;
class CStdinReader;

class CIOLogIn {
public:
    // Error codes of the logon steps built here.
    enum ErrorCode {
        ErrNone = 0,
        ErrCancelled = 1, // prompt cancelled, no data source given, a password too long
        ErrOpen = 2,      // a connection or the application role failed or was refused, a wrong
                          // password
        ErrCountUsers = 3,
        ErrFirstAdmin = 4,
        ErrNoUser = 6, // no such user, or the database needs an update
        ErrGroup = 8,
        ErrNoRight = 9,
        ErrDoubleLogin = 10,
        ErrUserLog = 12,
        ErrCommit = 13,   // also the character set of the database system
        ErrRegister = 16, // the default data source could not be registered
        ErrMobile = 17,
    };

    // Performs the logon for the program letter ("A", "B", "V") with the start string (empty:
    // the logon prompt asks). GetError() tells the outcome.
    CIOLogIn(const QString& programm, const QString& startString, CLogIn* pLogIn,
             CTextTable* pTexts);
    // What the prompt offers where the start string gives nothing: on a later logon of the same
    // run, the data source and user of the logon before.
    struct Proposal {
        QString dataSource;
        QString user;
    };
    CIOLogIn(const QString& programm, const QString& startString, CLogIn* pLogIn,
             CTextTable* pTexts, const Proposal& proposal);
    // Prepares a logon without running it: the login record is cleared and the connections
    // exist, closed. The steps are then called one by one.
    CIOLogIn(const QString& programm, CLogIn* pLogIn, CTextTable* pTexts);
    ~CIOLogIn();
    CIOLogIn(const CIOLogIn&) = delete;
    CIOLogIn& operator=(const CIOLogIn&) = delete;

    int GetError() const { return m_nError; }
    // The message for the error code (kept in the object as well); empty for 0.
    QString ShowLoginError();
    // After a connection failed: a line naming the driver of the data source when it is not
    // installed here, else empty.
    QString MissingDriverNote() const;
    CLogIn* GetLogIn() const { return m_pLogIn; }
    CTextTable* GetTexts() const { return m_pTexts; }
    bool IsConnected() const { return m_bConnected; }
    bool IsDiagnostic() const { return m_bDiagnostic; }
    bool IsAppRole() const { return m_bAppRole; }

    // --- A lost connection -------------------------------------------------------------
    // When a statement on one of the three connections finds the server gone (restarted, the
    // network dropped), the logon counts as lost: every connection's error report stays
    // silent, and the notice is called once, so that the program can tell the user and
    // reconnect when it is back in its event loop, with no statement of the old connections
    // still open.
    bool IsConnectionLost() const { return m_bConnectionLost; }
    void SetConnectionLostNotice(std::function<void()> notice) {
        m_connectionLostNotice = std::move(notice);
    }
    // Opens the three connections again with the connect string they were opened with, which
    // holds the password, and takes the application role again; the quoting rule of the connections
    // stays. True when all three are open; otherwise the logon stays lost and
    // ReconnectError() says why.
    bool Reconnect();
    QString ReconnectError() const { return m_strReconnectError; }
    // The user's side of it: reconnects, then says once what happened (message 1080), or
    // asks whether to try again (message 1081). False when the user gave up: the program then
    // logs off.
    bool Recover();
    bool IsRecovering() const { return m_bRecovering; }
    // How often this logon has reconnected, so that its program can tell whether a check
    // reconnected and what it holds (a record lock) must be looked at again.
    int Reconnections() const { return m_nReconnections; }

    // The check before a command: whether the user still works in this logon. A lost
    // connection is recovered first.
    enum class Session {
        Active,    // logged on, connected
        LoggedOff, // an administrator has logged the user off
        Lost,      // the connection is lost: the user gave up reconnecting, or a recovery is
                   // already asking him (IsRecovering)
    };
    Session CheckSession();
    // While a program completes its logon, the marks that LogUser wrote and read back a moment
    // before answer CheckSession without asking the database again.
    void SetMarksStand(bool on) { m_bMarksStand = on; }

    CExDatabase* GetDB1() { return m_pDB1.get(); }
    CExDatabase* GetDB2() { return m_pDB2.get(); }
    CExDatabase* GetDB3() { return m_pDB3.get(); }

    // Where the password comes from when the start string names a user without one; standard
    // input unless set. Not owned.
    void SetStdinReader(const CStdinReader* reader) { m_pStdin = reader; }
    // The empty template the default data source is copied from, the program folder where
    // earlier versions kept it, and the data folder it lives in. The defaults are the
    // program's folder (template beside the programs) and the per-user application data
    // folder.
    void SetDefaultSourcePlaces(const QString& templateFile, const QString& programFolder,
                                const QString& dataFolder);

    // Reads the start string (or asks), builds the connect string and fills the login record;
    // the start string is kept there without its password. 0, or 1 when the prompt was
    // cancelled or left the data source empty, or the password was too long (its message is
    // shown then).
    int BuildConnectString(const QString& startString);
    // The message that refuses a password as typed (its suffixes included) when it is longer
    // than the logon can take; empty when it is taken. The logon prompt asks with it.
    QString PasswordRefusal(const QString& typed) const;
    // The longest password the logon takes: what a user's hash is made of, and what the login
    // record holds beside the mark of the application role.
    static int MaxPassword(bool appRole);
    // Opens the three connections. 0, 2 when opening failed, 16 when the default data source
    // could not be registered. With the application role each connection then takes it on.
    int DBOpen(const QString& connect);
    // The opening time after which DBOpen warns of an extremely slow connection (10 s).
    void SetSlowLogonThreshold(qint64 ms) { m_slowLogonMs = ms; }
    // The database system and its dialect into the login record; sets the backslash rule of the
    // connections.
    int ReadDBMS(CExDatabase* db);
    // Whether the database's UPPER and LOWER change umlauts, asked in one statement: 1 or 0 in
    // each count; false when the statement fails. With `standardStrings` (PostgreSQL only) the
    // same statement gives standard_conforming_strings, and a failure is not reported.
    static bool ProbeUmlauts(CExDatabase* db, int32_t* countUpper, int32_t* countLower,
                             QString* standardStrings = nullptr);
    // The steps after the connections are open: ReadDBMS to the completion of the field tables.
    // The constructor runs it; with the two-argument constructor the caller opens and calls it.
    int Continue();

    // Schema version: 0, or 6 when this program may not work with the database as it is.
    int CheckForUpdate();
    // The pending update steps (2, 4, 6) in order.
    void ListUpdateSteps(QList<unsigned>* steps);
    // Column size of the first result column of the statement; 0 when it cannot be described.
    int GetColumnLength(const QString& sql);
    int CheckColumnLength(const QString& sql, CExDatabase* db);
    // Message 757 when the field names have no English entries; the error code unchanged.
    int CheckFieldNames();
    // A new address stock from the empty template: the file, a user data source of that name,
    // the connections reopened on it and its first administrator set up. Without the convert
    // flag only; the conversion of a database of the oldest generation is refused (code 6).
    // A target that is the logon's own file or the file of any data source, or a data-source
    // name already taken, is refused with its message before anything changes. The user leaves
    // the stock he was on logged off.
    int ConvertAccessDatabase(const QString& targetFile, const QString& dataSource,
                              const QString& connect, bool convert);
    // A new address stock on the logon's database server: the database ServerStockDatabase
    // with the whole schema, a user data source of that name with the driver and the entries
    // of the logon's data source (the database replaced; user and password never written), and
    // then as above. A taken data-source name or a database name that is no plain identifier
    // is refused first; until the data source is written, a failure leaves the logon as it was.
    int CreateServerStock(const QString& dataSource, const QString& connect);
    // Whether a new stock of this logon is a database on its server rather than a file.
    bool MakesStockOnServer() const;
    // The database that a new stock of the data source gets on the server: its name in small
    // letters, since PostgreSQL folds an unquoted name so.
    static QString ServerStockDatabase(const QString& dataSource);
    // The mobile copy's file from the prepared or the empty template: 2, 1, or 0 on failure.
    int CreateMobileDatabase(const QString& path);
    // The two halves of CreateMobileDatabase: the template copied to the path (2, 1, or 0 with
    // its message), and the data source of the mobile key and the shortcut for the file.
    int CopyMobileTemplate(const QString& path);
    bool RegisterMobileCopy(const QString& path);
    // The message that refuses a file as a target because it holds a stock: the file of this
    // logon or the one a data source names (message 1131); empty for any other file.
    QString StockFileRefusal(const QString& targetFile) const;
    // The desktop shortcut that starts this program on the data source; no password in it.
    bool CreateMobileShortcut(const QString& dataSource);
    // The shortcut of the copy goes with the copy.
    bool RemoveMobileShortcut(const QString& dataSource);
    // False when there is no such user; the outputs are then left alone.
    bool ReadMobileState(int userNr, QString* key, QString* inUse, int* scheme, QString* text,
                         int* held);

    // The logon steps; each returns the error code (0: go on).
    int CountUsersLogins();
    int MakeFirstAdmin();
    int CreateFirstAdmin(const QString& uid, const QString& pwd, int users);
    int LookUpUser(const QString& uid, const QString& pwd);
    int LookUpUserGroup();
    int ReadUserFuncs();
    int CheckStillMobile();
    int CheckDoubleLogin();
    int LogUser(bool logon);
    int MakeDefaults();
    bool CompleteFieldTables();

    // The per-user settings as the logon read them, kept for the program's start: the user's
    // row (or its defaults where he has none) and the global row, each with whether it was
    // there. Null before the logon and after DropLogonSettings, from when on a reader goes to
    // the table, since another program may have changed it.
    struct KeptSettings {
        CUEinst user;
        bool userFound = false;
        CUEinst global;
        bool globalFound = false;
    };
    const KeptSettings* LogonSettings() const { return m_keptSettings.get(); }
    void DropLogonSettings() { m_keptSettings.reset(); }

    // Addresses in all (true) or inside the visibility clause (false), into the login record.
    int CountAddresses(bool all);
    // An administrator sees every address, and the main program lists them all right after the
    // logon: the logon leaves his counts open for that list to give (CountsOpen), instead of a
    // count of its own. SettleCounts takes the number of the stock's rows a list has just read
    // (every row of ADRESSEN, read in full), or counts where the caller has none (-1). Open
    // counts read 0 and CountedAt 0, so that a reader of them counts himself meanwhile.
    bool CountsOpen() const { return m_bCountsOpen; }
    void SettleCounts(int wholeStockRows);
    // When the logon took both counts into the login record (ms since the epoch, 0 never): a
    // caller that needs them moments later can use them as they are.
    int64_t CountedAt() const { return m_countedAt; }
    // Whether an administrator has not logged the user off meanwhile.
    bool IsStillLoggedIn();
    void CopyToClipboard(const QString& text);
    void CopyLinesToClipboard(const QStringList& lines, bool emptyFirst);

    // The slot of a program letter in ADMINUSER.AKTIVIN; -1 for a letter without one. The
    // function right of each letter is CRightsStrings::ProgramRight.
    static int ProgramSlot(const QString& letter);
    // Whether the database system of the logon checks no password itself.
    bool ChecksPasswordItself() const;
    // The account and password that message 345 suggests: deployment settings TES_TIP_ACCOUNT /
    // TES_TIP_PASSWORD, else [Login] TipAccount / TipPassword; none by default, since no stock
    // has an account every office shares.
    static QString TipAccount();
    static QString TipPassword();
    // Message 345 (`message`, as the text table has it) for the data source: its tip line names
    // the tip account, and is left out where none is set.
    static QString NoLogonText(const QString& message, const QString& dsn);

    // The application role of the database, deployment settings: the environment variables
    // TES_APPROLE_NAME / TES_APPROLE_PASSWORD, else the profile's [Login] AppRoleName /
    // AppRolePassword; empty by default. PostgreSQL and MariaDB take the role by name alone
    // (SET ROLE); only SQL Server's application role has a password.
    static QString AppRoleName();
    static QString AppRolePassword();
    // The service telephone number of the slow-connection warning: TES_SERVICE_PHONE, else
    // [Feedback] ServicePhone; empty by default.
    static QString ServicePhone();

    // Name of the default data source, registered when it is missing.
    static QString DefaultDataSource() { return QStringLiteral("Adressen"); }

private:
    void Prepare(const QString& programm);
    void ConnectionLost();
    bool OpenConnection(CExDatabase& db, const QString& connect);
    bool RegisterDefaultDataSource();
    QString DefaultStockFile() const;
    QString StockBesideProgram() const;
    bool CopyStock(const QString& from, const QString& to);
    void MoveStockBesideProgram();
    bool SetAppRoles();
    QString DataSourceRefusal(const QString& dataSource) const;
    // Logs the user off the stock and closes the three connections.
    void LeaveStock();
    // The three connections reopened on the new stock, its first administrator, the logon.
    int OpenNewStock(const QString& dataSource, const QString& connect);
    void Diagnose(const QString& text);
    int Step(const char* name, int (CIOLogIn::*step)());
    int LookUpUserStep();
    void ListUpdateSteps(QList<unsigned>* steps, const QString& version);
    void MobileState(const CAdminUser& user, QString* key, QString* inUse, int* scheme,
                     QString* text, int* held);
    int LogUserOn();
    // The update of the user's logged-on marks and logon time for a logon or logoff that
    // leaves mark (empty: none) in the program's slot.
    QString MarksStatement(bool logon, int slot, const QString& mark) const;
    QString RefusedPassword(const QString& password, bool appRole) const;
    QString Msg(int number) const;
    QString PasswordTyped() const;

    CLogIn* m_pLogIn;
    CTextTable* m_pTexts;
    std::unique_ptr<CExDatabase> m_pDB1;
    std::unique_ptr<CExDatabase> m_pDB2;
    std::unique_ptr<CExDatabase> m_pDB3;
    std::unique_ptr<KeptSettings> m_keptSettings;
    const CStdinReader* m_pStdin = nullptr;
    Proposal m_proposal;
    QString m_templateFile;
    QString m_programFolder;
    QString m_dataFolder;

    QString m_strError;
    int m_nError = 0;
    bool m_bConnected = false;
    bool m_bDiagnostic = false;
    bool m_bAppRole = false;
    // Set by the steps that let this logon replace every mark of the user (a second logon
    // taken over, an outstanding mobile copy in the main program).
    bool m_bReplaceMarks = false;
    bool m_bConnectionLost = false;
    bool m_bRecovering = false;
    bool m_bMarksStand = false;
    int m_nReconnections = 0;
    int64_t m_countedAt = 0;
    bool m_bCountsOpen = false;
    std::function<void()> m_connectionLostNotice;
    QString m_strReconnectError;
    // What DBOpen opened with, the password in it: the reconnect opens the same.
    QString m_strConnect;
    qint64 m_slowLogonMs = 10000;
};
