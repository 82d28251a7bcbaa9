#include "logon/IOLogIn.h"

#include "ConnectString.h"
#include "DataFiles.h"
#include "Locale.h"
#include "LogIn.h"
#include "LogonPrompt.h"
#include "MessageBox.h"
#include "OdbcInstaller.h"
#include "Profile.h"
#include "Services.h"
#include "StdinReader.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "admin/AdminUser.h"
#include "core/BoundStatement.h"
#include "core/DbmsDialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// What the login record appends to the password when the application role is in use.
const QString kAppRoleMark = QStringLiteral("\\a");

QString Setting(const char* variable, const QString& section, const QString& entry) {
    return CServices::Profile().DeploymentSetting(variable, section, entry);
}

} // namespace

CIOLogIn::CIOLogIn(const QString& programm, const QString& startString, CLogIn* pLogIn,
                   CTextTable* pTexts)
    : CIOLogIn(programm, startString, pLogIn, pTexts, Proposal()) {}

CIOLogIn::CIOLogIn(const QString& programm, const QString& startString, CLogIn* pLogIn,
                   CTextTable* pTexts, const Proposal& proposal)
    : m_pLogIn(pLogIn), m_pTexts(pTexts), m_proposal(proposal) {
    Prepare(programm);

    m_nError = BuildConnectString(startString);
    if (m_nError != ErrNone)
        return;
    Diagnose(QStringLiteral("DBOpen\n") + ConnectString::WithoutPassword(m_pLogIn->GetConnect()));

    m_nError = DBOpen(m_pLogIn->GetConnect());
    if (m_nError != ErrNone)
        return;
    Continue();
}

CIOLogIn::CIOLogIn(const QString& programm, CLogIn* pLogIn, CTextTable* pTexts)
    : m_pLogIn(pLogIn), m_pTexts(pTexts) {
    Prepare(programm);
}

CIOLogIn::~CIOLogIn() {
    // The logoff of a user whose logon got as far as his number. A connection that the server
    // ended (a restart) is opened again once, without asking: otherwise his mark would stay
    // and his next logon would find him logged on still.
    if (m_pLogIn->UserNr > 0 && m_pDB1 && m_pDB1->IsOpen()) {
        bool reconnected = false;
        if (m_bConnectionLost)
            reconnected = Reconnect();
        if (!m_bConnectionLost && LogUser(false) != ErrNone && m_bConnectionLost && !reconnected &&
            Reconnect())
            LogUser(false);
        m_pLogIn->SetUserNr(0);
    }
    m_pDB3->Close();
    m_pDB2->Close();
    m_pDB1->Close();
}

void CIOLogIn::Prepare(const QString& programm) {
    m_pLogIn->Clear();
    m_pLogIn->SetProgramm(programm);

    m_nError = ErrNone;
    m_pDB1 = std::make_unique<CExDatabase>();
    m_pDB2 = std::make_unique<CExDatabase>();
    m_pDB3 = std::make_unique<CExDatabase>();
    for (CExDatabase* db : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get()}) {
        db->m_pTexts = m_pTexts;
        db->m_pLogIn = m_pLogIn;
        db->SetConnectionLostHandler([this] { ConnectionLost(); });
    }

    const QString programFolder = QCoreApplication::applicationDirPath();
    m_templateFile = DataFiles::Locate(QStringLiteral("tes6leer.db"));
    m_programFolder = programFolder;
    // One folder for all programs of the suite ($XDG_DATA_HOME/tes, usually
    // ~/.local/share/tes): whichever of them starts first sets the stock up there.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        m_dataFolder = QDir(data).absoluteFilePath(QStringLiteral("tes"));
}

void CIOLogIn::ConnectionLost() {
    if (m_bConnectionLost)
        return;
    // The three connections reach one server: what one found gone, the others will too.
    m_bConnectionLost = true;
    for (CExDatabase* db : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get()})
        db->MarkConnectionLost();
    if (m_connectionLostNotice)
        m_connectionLostNotice();
}

bool CIOLogIn::Reconnect() {
    m_strReconnectError.clear();
    const QString connect = m_strConnect;
    for (CExDatabase* db : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get()})
        db->Close();
    for (CExDatabase* db : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get()}) {
        if (!OpenConnection(*db, connect)) {
            m_strReconnectError = db->LastError().ToString();
            for (CExDatabase* opened : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get()})
                opened->MarkConnectionLost();
            return false;
        }
    }
    if (m_bAppRole && !SetAppRoles()) {
        m_strReconnectError = QStringLiteral("SET ROLE");
        return false;
    }
    m_bConnectionLost = false;
    ++m_nReconnections;
    return true;
}

CIOLogIn::Session CIOLogIn::CheckSession() {
    if (!m_bConnectionLost && m_bMarksStand)
        return Session::Active;
    if (!m_bConnectionLost && IsStillLoggedIn())
        return Session::Active;
    if (!m_bConnectionLost)
        return Session::LoggedOff;
    if (!Recover())
        return Session::Lost;
    return IsStillLoggedIn() ? Session::Active : Session::LoggedOff;
}

bool CIOLogIn::Recover() {
    if (!m_bConnectionLost)
        return true;
    // One question at a time: a call that arrives while the user is asked waits for him.
    if (m_bRecovering)
        return false;
    struct Asking {
        bool& flag;
        explicit Asking(bool& f) : flag(f) { flag = true; }
        ~Asking() { flag = false; }
    } asking(m_bRecovering);
    QString cause;
    for (CExDatabase* db : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get()})
        if (cause.isEmpty() && !db->LostError().IsEmpty())
            cause = db->LostError().ToString();
    for (;;) {
        if (Reconnect()) {
            CServices::Messages().Show(CTextTable::Format(Msg(1080), {cause}), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
            return true;
        }
        const QString text = CTextTable::Format(Msg(1081), {m_strReconnectError});
        if (CServices::Messages().Show(text, MessageButtons::YesNo, MessageIcon::Exclamation) !=
            IDYES)
            return false;
    }
}

void CIOLogIn::SetDefaultSourcePlaces(const QString& templateFile, const QString& programFolder,
                                      const QString& dataFolder) {
    m_templateFile = templateFile;
    m_programFolder = programFolder;
    m_dataFolder = dataFolder;
}

void CIOLogIn::Diagnose(const QString& text) {
    if (m_bDiagnostic)
        CServices::Messages().Show(text);
}

QString CIOLogIn::AppRoleName() {
    return Setting("TES_APPROLE_NAME", QStringLiteral("Login"), QStringLiteral("AppRoleName"));
}

QString CIOLogIn::AppRolePassword() {
    return Setting("TES_APPROLE_PASSWORD", QStringLiteral("Login"),
                   QStringLiteral("AppRolePassword"));
}

QString CIOLogIn::ServicePhone() {
    return Setting("TES_SERVICE_PHONE", QStringLiteral("Feedback"), QStringLiteral("ServicePhone"));
}

int CIOLogIn::MaxPassword(bool appRole) {
    return qMin(int(CAdminUser::PasswordWidth),
                int(CLogIn::PWDWidth) - (appRole ? int(kAppRoleMark.size()) : 0));
}

QString CIOLogIn::RefusedPassword(const QString& password, bool appRole) const {
    const int limit = MaxPassword(appRole);
    if (password.size() <= limit)
        return QString();
    return CTextTable::Format(Msg(1071), {QString::number(limit)});
}

QString CIOLogIn::PasswordRefusal(const QString& typed) const {
    bool diagnostic = false;
    bool appRole = false;
    const QString password = CStartString::StripSuffixes(typed, &diagnostic, &appRole);
    return RefusedPassword(password, appRole);
}

int CIOLogIn::BuildConnectString(const QString& startString) {
    m_bDiagnostic = false;
    m_bAppRole = false;

    CStartString start = CStartString::Parse(startString);

    if (start.WantsPassword()) {
        const CStdinReader standardInput;
        const CStdinReader& reader = m_pStdin ? *m_pStdin : standardInput;
        if (reader.IsPipe()) {
            const QString line = reader.ReadLine();
            if (!line.isEmpty())
                start.TakePassword(line);
        }
    }

    if (!start.IsComplete()) {
        QString dataSource = start.dataSource.isEmpty() ? m_proposal.dataSource : start.dataSource;
        QString user =
            start.dataSource.isEmpty() && start.user.isEmpty() ? m_proposal.user : start.user;
        QString password = start.password;
        const int language = m_pTexts ? m_pTexts->GetLanguage() : 1;
        const ILogonPrompt::PasswordCheck check = [this](const QString& typed) {
            return PasswordRefusal(typed);
        };
        if (!CServices::LogonPrompt().AskChecked(language, dataSource, user, password, check)) {
            m_nError = ErrCancelled;
            m_pLogIn->SetUserNr(0);
            return ErrCancelled;
        }
        start.dataSource = dataSource;
        start.user = user;
        start.TakePassword(password);
        if (start.dataSource.isEmpty()) {
            CServices::Messages().Show(m_pTexts ? m_pTexts->GetMsgText(611) : QString());
            m_nError = ErrCancelled;
            m_pLogIn->SetUserNr(0);
            return ErrCancelled;
        }
    }

    // A password is never cut or left out: one longer than the logon can take ends it, however
    // it came (start string, standard input, prompt).
    const QString refusal = RefusedPassword(start.password, start.appRole);
    if (!refusal.isEmpty()) {
        CServices::Messages().Show(refusal, MessageButtons::Ok, MessageIcon::Exclamation);
        m_nError = ErrCancelled;
        m_pLogIn->SetUserNr(0);
        return ErrCancelled;
    }

    m_bDiagnostic = start.diagnostic;
    m_bAppRole = start.appRole;
    if (m_bDiagnostic)
        m_pLogIn->SetDebug(QStringLiteral("1"));

    // Values are written as the data source's driver reads them, so that a ';' in a password
    // cannot add attributes. A value the driver cannot take leaves the connect string empty,
    // and opening then fails.
    // The driver that reads no quoting (SQLite3) checks neither user nor password; a value of
    // them that it cannot read is left out rather than making the logon impossible.
    ConnectString connect(COdbcInstaller::ConnectSyntaxOfDataSource(start.dataSource));
    const bool plain = connect.GetSyntax() == ConnectString::Syntax::Plain;
    bool written = connect.Add(QStringLiteral("DSN"), start.dataSource);
    if (written && !start.user.isEmpty())
        written = connect.Add(QStringLiteral("UID"), start.user) || plain;
    if (written)
        written = connect.Add(QStringLiteral("PWD"), start.password) || plain;

    m_pLogIn->SetConnect(written ? connect.Text() : QString());
    // The start string is kept and handed on; the password travels apart from it.
    m_pLogIn->SetLoginString(CStartString::WithoutPassword(startString));
    m_pLogIn->SetDSN(start.dataSource);
    m_pLogIn->SetUID(start.user);
    m_pLogIn->SetPWD(m_bAppRole ? start.password + kAppRoleMark : start.password);
    m_pLogIn->SetProfil(start.profile);
    m_pLogIn->SetLandkennung(CServices::Locale().CountryAbbreviation().left(3));
    return ErrNone;
}

bool CIOLogIn::OpenConnection(CExDatabase& db, const QString& connect) {
    if (connect.isEmpty())
        return false;
    return db.OpenEx(connect, CDatabase::noOdbcDialog);
}

int CIOLogIn::DBOpen(const QString& connect) {
    QElapsedTimer timer;
    timer.start();
    int error = ErrNone;
    {
        CWaitCursor wait;
        m_bConnected = false;

        m_strConnect = connect;
        const bool defaultSource = ConnectString::Value(connect, QStringLiteral("DSN"))
                                       .compare(DefaultDataSource(), Qt::CaseInsensitive) == 0;
        if (defaultSource)
            MoveStockBesideProgram();
        // The connections open one after another, never in threads side by side: the
        // PostgreSQL driver sets and restores the process's locale (setlocale) inside
        // SQLDriverConnect, and a connect in another thread then reads a locale name freed.
        bool open = OpenConnection(*m_pDB1, connect);
        if (!open && defaultSource) {
            if (RegisterDefaultDataSource()) {
                open = OpenConnection(*m_pDB1, connect);
            } else {
                CServices::Messages().Show(m_pTexts ? m_pTexts->GetMsgText(1014) : QString(),
                                           MessageButtons::Ok, MessageIcon::Exclamation);
                error = ErrRegister;
            }
        }

        if (open) {
            m_bConnected = true;
            if (!OpenConnection(*m_pDB2, connect) || !OpenConnection(*m_pDB3, connect)) {
                CServices::Messages().Show(QStringLiteral("Login Exception!"));
                open = false;
            } else if (m_bAppRole && !SetAppRoles()) {
                open = false;
            }
        }
        if (!open && error != ErrRegister)
            error = ErrOpen;
    }

    // The message is filled by its own placeholder "%s".
    if (error == ErrNone && timer.elapsed() > m_slowLogonMs && m_pTexts)
        CServices::Messages().Show(CTextTable::Format(Msg(790), {ServicePhone()}));
    m_nError = error;
    return error;
}

bool CIOLogIn::SetAppRoles() {
    const CDbmsDialect* dialect = CDbmsDialect::Find(m_pDB1->GetDBMSName().left(63).toUpper());
    const CDbmsDialect::Roles roles = dialect ? dialect->roles : CDbmsDialect::Roles::None;
    if (roles == CDbmsDialect::Roles::None) {
        CServices::Messages().Show(Msg(1072), MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    // The name becomes an identifier of the statement: nothing but a plain one goes there.
    const QString name = AppRoleName();
    if (!CDbmsDialect::IsRoleName(name)) {
        CServices::Messages().Show(CTextTable::Format(Msg(1073), {name.left(100)}),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    for (CExDatabase* db : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get()}) {
        QString sql;
        if (roles == CDbmsDialect::Roles::SetRole)
            // PostgreSQL's and MariaDB's SET ROLE takes no password: the role must have been
            // granted to the user, and the role password setting is not used there.
            sql = QStringLiteral("SET ROLE ") + dialect->QuoteIdentifier(name);
        else
            sql = QStringLiteral("EXEC sp_setapprole %1, %2")
                      .arg(db->Literal(name), db->Literal(AppRolePassword()));
        // Run without the error report: the statement may carry the role's password.
        if (!db->ExecuteSQL(sql)) {
            CServices::Messages().Show(QStringLiteral("Login Exception!"));
            return false;
        }
    }
    return true;
}

QString CIOLogIn::DefaultStockFile() const {
    if (m_dataFolder.isEmpty())
        return QString();
    return QDir(m_dataFolder).absoluteFilePath(QStringLiteral("Adressen.db"));
}

QString CIOLogIn::StockBesideProgram() const {
    return QDir(m_programFolder).absoluteFilePath(QStringLiteral("Adressen.db"));
}

bool CIOLogIn::CopyStock(const QString& from, const QString& to) {
    // A copy through SQLite itself: it takes what still waits in the write-ahead log and is
    // consistent even while another program writes the old file.
    ConnectString connect(ConnectString::Syntax::Plain);
    if (!connect.Add(QStringLiteral("DRIVER"), COdbcInstaller::SqliteDriverName()) ||
        !connect.Add(QStringLiteral("Database"), from) ||
        !connect.Add(QStringLiteral("NoCreat"), QStringLiteral("1")))
        return false;
    CExDatabase old;
    old.m_pTexts = m_pTexts;
    if (!old.OpenEx(connect.Text(), CDatabase::noOdbcDialog))
        return false;
    const bool copied = old.ExecuteSQL(QStringLiteral("VACUUM INTO ") + old.Literal(to));
    old.Close();
    if (!copied)
        QFile::remove(to);
    return copied && QFileInfo::exists(to);
}

void CIOLogIn::MoveStockBesideProgram() {
    // Earlier versions kept the default stock beside the programs, where a new build or a new
    // installation deletes it. It is copied into the data folder and its data source points
    // there; the old file is left as it was.
    const QString old = StockBesideProgram();
    const QString target = DefaultStockFile();
    if (target.isEmpty() || !QFileInfo(old).isFile() || QFileInfo::exists(target))
        return;
    const QString registered =
        COdbcInstaller::DataSourceAttribute(DefaultDataSource(), QStringLiteral("Database"));
    if (!registered.isEmpty() &&
        QFileInfo(registered).absoluteFilePath() != QFileInfo(old).absoluteFilePath())
        return;
    if (QDir().mkpath(m_dataFolder) && CopyStock(old, target) &&
        COdbcInstaller::RegisterSqliteDataSource(DefaultDataSource(), target,
                                                 COdbcInstaller::Scope::User)) {
        CServices::Messages().Show(CTextTable::Format(Msg(1086), {old, target}), MessageButtons::Ok,
                                   MessageIcon::Information);
        return;
    }
    QFile::remove(target);
    // Still there and still registered: used in place, and the user knows where it lies.
    if (!registered.isEmpty())
        CServices::Messages().Show(CTextTable::Format(Msg(1087), {old, target}), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
}

bool CIOLogIn::RegisterDefaultDataSource() {
    // The stock is the user's data: it lives in his data folder, and its data source is his
    // own, also for root, whose system sources would be every user's. An existing file is
    // kept: it may hold addresses.
    const QString file = DefaultStockFile();
    if (file.isEmpty() || !QDir().mkpath(m_dataFolder))
        return false;
    if (!QFileInfo::exists(file)) {
        const QString old = StockBesideProgram();
        if (QFileInfo(old).isFile() && CopyStock(old, file)) {
            CServices::Messages().Show(CTextTable::Format(Msg(1086), {old, file}),
                                       MessageButtons::Ok, MessageIcon::Information);
        } else {
            if (!QFile::copy(m_templateFile, file))
                return false;
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return COdbcInstaller::RegisterSqliteDataSource(DefaultDataSource(), file,
                                                    COdbcInstaller::Scope::User);
}

bool CIOLogIn::ProbeUmlauts(CExDatabase* db, int32_t* countUpper, int32_t* countLower,
                            QString* standardStrings) {
    // Both answers in one row: whether UPPER makes the Ü of "müller" and LOWER the ü of "ÜBEL";
    // PostgreSQL's standard_conforming_strings in the same row where it is asked for. The
    // literals hold no backslash, so they read the same under either setting.
    CBoundStatement statement(db);
    const QString context = QStringLiteral("CIOLogIn::ProbeUmlauts");
    QString sql = QStringLiteral("select count(case when UPPER(U) like '%Ü%' then 1 end), count("
                                 "case when LOWER(L) like '%ü%' then 1 end)");
    if (standardStrings)
        sql += QStringLiteral(", max(current_setting('standard_conforming_strings'))");
    sql += QStringLiteral(" from (select 'müller' as U, 'ÜBEL' as L) P");
    // Asked together with the setting, a failure is left to the separate statements' reports.
    if (!SQL_SUCCEEDED(standardStrings ? statement.ExecuteQuiet(sql)
                                       : statement.Execute(sql, context)))
        return false;
    int32_t upper = -1;
    int32_t lower = -1;
    QString setting;
    statement.BindInt(&upper);
    statement.BindInt(&lower);
    if (standardStrings)
        statement.BindText(&setting, 64);
    if (!SQL_SUCCEEDED(statement.Fetch())) {
        if (!standardStrings)
            statement.Report(context);
        return false;
    }
    *countUpper = upper;
    *countLower = lower;
    if (standardStrings)
        *standardStrings = setting;
    return true;
}

int CIOLogIn::ReadDBMS(CExDatabase* db) {
    int code = ErrNone;
    const QString dbms = db->GetDBMSName().left(63).toUpper();
    m_pLogIn->SetDBMS(dbms);
    QString version;
    if (!dbms.startsWith(QLatin1String("INFORMIX")))
        version = db->GetDBMSVersion();
    m_pLogIn->SetSoundexFunc(QString());
    m_pLogIn->SetDatenbank(db->GetDatabaseName().left(254));
    Diagnose(dbms);

    m_pLogIn->SetWildcard(QStringLiteral("%"));
    m_pLogIn->SetLikeWildcard(QString());
    m_pLogIn->SetUpperFunc(QString());
    m_pLogIn->SetTrimFunc(QString());
    m_pLogIn->SetEscapeBackslash(0);

    const CDbmsDialect* dialect = CDbmsDialect::Find(dbms);
    if (dialect) {
        m_pLogIn->SetLikeWildcard(QString::fromLatin1(dialect->likeWildcard));
        m_pLogIn->SetUpperFunc(QString::fromLatin1(dialect->upperFunc));
        m_pLogIn->SetTrimFunc(QString::fromLatin1(dialect->trimFunc));
        m_pLogIn->SetSoundexFunc(QString::fromLatin1(dialect->soundexFunc));

        // Doubling backslashes where the server takes them literally would corrupt every
        // stored backslash, so the server's own setting decides.
        int escape = 0;
        int32_t umlautUpper = -1;
        int32_t umlautLower = -1;
        bool umlautsKnown = false;
        switch (dialect->backslash) {
        case CDbmsDialect::Backslash::Never:
            break;
        case CDbmsDialect::Backslash::Always:
            escape = 1;
            break;
        case CDbmsDialect::Backslash::AskStandardStrings: {
            QString value;
            escape = 1;
            // With the umlaut probe the setting comes in its statement; where that fails, the
            // setting and the probe are asked alone, so that the failing one is reported.
            bool known = dialect->probe == CDbmsDialect::Probe::Umlaut &&
                         ProbeUmlauts(db, &umlautUpper, &umlautLower, &value);
            umlautsKnown = known;
            if (!known)
                known =
                    db->SQL_FetchString(QStringLiteral("SHOW standard_conforming_strings"), &value);
            if (known)
                escape =
                    value.trimmed().compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 ? 0 : 1;
            break;
        }
        case CDbmsDialect::Backslash::AskSqlMode: {
            int32_t place = -1;
            escape = 1;
            if (db->SQL_FetchLong(QStringLiteral("SELECT INSTR(@@sql_mode, "
                                                 "'NO_BACKSLASH_ESCAPES')"),
                                  &place))
                escape = place > 0 ? 0 : 1;
            break;
        }
        }
        m_pLogIn->SetEscapeBackslash(escape);
        // The literals of the probes below are quoted by the server's rule already.
        db->SetEscapeBackslash(escape == 1);

        switch (dialect->probe) {
        case CDbmsDialect::Probe::None:
            break;
        case CDbmsDialect::Probe::Wildcard: {
            const QString probe = QStringLiteral(
                "select count(createuser) from admingruppe where createuser in (select "
                "createuser from feldnamen where createuser like '%1')");
            int32_t ansi = -1;
            int32_t engine = -1;
            if (db->SQL_FetchLong(probe.arg(QStringLiteral("_efault")), &ansi) &&
                db->SQL_FetchLong(probe.arg(QStringLiteral("?efault")), &engine) && engine > ansi)
                m_pLogIn->SetWildcard(QStringLiteral("*"));
            break;
        }
        case CDbmsDialect::Probe::Umlaut: {
            const bool sqlBase = dbms == QLatin1String("SQLBASE");
            const QString upper = sqlBase ? QStringLiteral("@UPPER") : QStringLiteral("UPPER");
            const QString lower = sqlBase ? QStringLiteral("@lower") : QStringLiteral("LOWER");
            // Whether each function changes the umlauts of a name, asked of a name of its own
            // instead of every stored name: the answer does not wait for a scan of the
            // addresses, and a new stock gets the same answer as a full one.
            int32_t countUpper = -1;
            int32_t countLower = -1;
            bool asked = false;
            if (sqlBase) {
                // Each answer a statement of its own: SQLBase knows no CASE expression.
                asked = db->SQL_FetchLong(QStringLiteral("select count(*) from (select 'müller' "
                                                         "as name) P where %1(name) like '%Ü%'")
                                              .arg(upper),
                                          &countUpper) &&
                        db->SQL_FetchLong(QStringLiteral("select count(*) from (select 'ÜBEL' "
                                                         "as name) P where %1(name) like '%ü%'")
                                              .arg(lower),
                                          &countLower);
            } else if (umlautsKnown) {
                countUpper = umlautUpper;
                countLower = umlautLower;
                asked = true;
            } else {
                asked = ProbeUmlauts(db, &countUpper, &countLower);
            }
            if (asked && countUpper != countLower)
                m_pLogIn->SetUpperFunc(QString::fromLatin1(dialect->lowerFunc));
            break;
        }
        case CDbmsDialect::Probe::ServerUser:
        case CDbmsDialect::Probe::ServerUserCharset: {
            const bool oracle = dialect->probe == CDbmsDialect::Probe::ServerUserCharset;
            QString sql = QStringLiteral("select user from dual");
            if (!oracle)
                sql = version.section(QLatin1Char('.'), 0, 0).toInt() >= 7
                          ? QStringLiteral("select suser_sname() as 'user'")
                          : QStringLiteral("select suser_name() as 'user'");
            QString user = m_pLogIn->GetUID();
            db->SQL_FetchString(sql, &user);
            if (!oracle) {
                const int backslash = user.lastIndexOf(QLatin1Char('\\'));
                if (backslash > 0 && backslash < user.size() - 1)
                    user = user.mid(backslash + 1);
            }
            user = user.toUpper();
            QString stored = user;
            db->SQL_FetchString(QStringLiteral("select name from adminuser where %1(name) = '%2'")
                                    .arg(m_pLogIn->UpperFunc, db->Quote(user)),
                                &stored);
            m_pLogIn->SetUID(stored);

            if (oracle) {
                QString charset;
                db->SQL_FetchString(QStringLiteral("select value from nls_database_parameters "
                                                   "where parameter='NLS_CHARACTERSET'"),
                                    &charset);
                if (charset == QLatin1String("AL32UTF8")) {
                    QString kept;
                    db->SQL_FetchString(QStringLiteral("SELECT PWONOFF FROM ADMININFO"), &kept);
                    const bool umlaut =
                        db->SQL_Execute(QStringLiteral("UPDATE ADMININFO SET PWONOFF = 'ä'"));
                    db->SQL_Execute(QStringLiteral("UPDATE ADMININFO SET PWONOFF = '%1'")
                                        .arg(m_pDB1->Quote(kept)));
                    if (!umlaut) {
                        CServices::Messages().Show(m_pTexts ? m_pTexts->GetMsgText(1032)
                                                            : QString());
                        code = 13;
                    }
                }
            }
            break;
        }
        }
    }
    // All connections of this logon reach the same server and quote by its rule.
    for (CExDatabase* connection : {m_pDB1.get(), m_pDB2.get(), m_pDB3.get(), db})
        if (connection)
            connection->SetEscapeBackslash(m_pLogIn->EscapeBackslash == 1);

    // A database that tells the case of identifiers apart fails one of the two.
    const QString user = m_pDB1->Quote(m_pLogIn->GetUID());
    int32_t countLower = -1;
    int32_t countUpper = -1;
    // Both spellings in one statement first, without a report: where it fails, each is asked
    // alone, so that the failing one is reported as before.
    CBoundStatement both(db);
    if (SQL_SUCCEEDED(both.ExecuteQuiet(
            QStringLiteral("select count(name), (select count(NAME) from ADMINUSER where NAME = "
                           "'%1') from adminuser where name = '%1'")
                .arg(user)))) {
        both.BindInt(&countLower);
        both.BindInt(&countUpper);
        if (!SQL_SUCCEEDED(both.Fetch()))
            countLower = countUpper = -1;
    }
    if (countLower < 0 || countUpper < 0) {
        countLower = countUpper = -1;
        db->SQL_FetchLong(
            QStringLiteral("select count(name) from adminuser where name = '%1'").arg(user),
            &countLower);
        db->SQL_FetchLong(
            QStringLiteral("select count(NAME) from ADMINUSER where NAME = '%1'").arg(user),
            &countUpper);
    }
    if (countLower != countUpper)
        CServices::Messages().Show(m_pTexts ? m_pTexts->GetMsgText(944) : QString());

    return code;
}
