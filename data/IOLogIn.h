#pragma once
// The login procedure: one object per logon. It owns the three connections of the program
// (connection 1 for every table object, 2 for readers while 1 is busy and a few writes of the
// logon, 3 for the lookup of the user), turns the start string or the answers of the logon
// prompt into a connect string, opens the connections, registers the default data source
// "Adressen" when it is missing, and reads the database system's SQL dialect into the login
// record.

#include "ExDatabase.h"
#include "StartString.h"

#include <QString>
#include <memory>

class CLogIn;
class CTextTable;
class CStdinReader;

class CIOLogIn {
public:
    // Error codes of the logon steps built here.
    enum ErrorCode {
        ErrNone = 0,
        ErrCancelled = 1, // prompt cancelled or no data source given
        ErrOpen = 2,      // a connection or the application role failed
        ErrRegister = 16, // the default data source could not be registered
    };

    // Performs the logon for the program letter ("A", "B", "V") with the start string (empty:
    // the logon prompt asks). GetError() tells the outcome.
    CIOLogIn(const QString& programm, const QString& startString, CLogIn* pLogIn,
             CTextTable* pTexts);
    // Prepares a logon without running it: the login record is cleared and the connections
    // exist, closed. The steps are then called one by one.
    CIOLogIn(const QString& programm, CLogIn* pLogIn, CTextTable* pTexts);
    ~CIOLogIn();
    CIOLogIn(const CIOLogIn&) = delete;
    CIOLogIn& operator=(const CIOLogIn&) = delete;

    int GetError() const { return m_nError; }
    bool IsConnected() const { return m_bConnected; }
    bool IsDiagnostic() const { return m_bDiagnostic; }
    bool IsAppRole() const { return m_bAppRole; }

    CExDatabase* GetDB1() { return m_pDB1.get(); }
    CExDatabase* GetDB2() { return m_pDB2.get(); }
    CExDatabase* GetDB3() { return m_pDB3.get(); }

    // Where the password comes from when the start string names a user without one; standard
    // input unless set. Not owned.
    void SetStdinReader(const CStdinReader* reader) { m_pStdin = reader; }
    // The empty template the default data source is copied from, the program folder it goes
    // to when that is writable, else the data folder. The defaults are the program's folder
    // (template beside the programs) and the per-user application data folder.
    void SetDefaultSourcePlaces(const QString& templateFile, const QString& programFolder,
                                const QString& dataFolder);

    // Reads the start string (or asks), builds the connect string and fills the login record.
    // 0, or 1 when the prompt was cancelled or left the data source empty.
    int BuildConnectString(const QString& startString);
    // Opens the three connections. 0, 2 when opening failed, 16 when the default data source
    // could not be registered.
    int DBOpen(const QString& connect);
    // The database system and its dialect into the login record; sets g_bEscapeBackslash.
    int ReadDBMS(CExDatabase* db);

    // The application role of the database, deployment settings: the environment variables
    // TES_APPROLE_NAME / TES_APPROLE_PASSWORD, else the profile's [Login] AppRoleName /
    // AppRolePassword; empty by default.
    static QString AppRoleName();
    static QString AppRolePassword();
    // The service telephone number of the slow-connection warning: TES_SERVICE_PHONE, else
    // [Feedback] ServicePhone; empty by default.
    static QString ServicePhone();

    // Name of the default data source, registered when it is missing.
    static QString DefaultDataSource() { return QStringLiteral("Adressen"); }

private:
    void Prepare(const QString& programm);
    bool OpenConnection(CExDatabase& db, const QString& connect);
    bool RegisterDefaultDataSource();
    bool SetAppRole(CExDatabase& db);
    void Diagnose(const QString& text);

    CLogIn* m_pLogIn;
    CTextTable* m_pTexts;
    std::unique_ptr<CExDatabase> m_pDB1;
    std::unique_ptr<CExDatabase> m_pDB2;
    std::unique_ptr<CExDatabase> m_pDB3;
    const CStdinReader* m_pStdin = nullptr;
    QString m_templateFile;
    QString m_programFolder;
    QString m_dataFolder;

    int m_nError = 0;
    bool m_bConnected = false;
    bool m_bDiagnostic = false;
    bool m_bAppRole = false;
};
