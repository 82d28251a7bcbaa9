// The logon steps after the connections are open: who the user is, whether he may work with
// this program, the marks and log rows of his logon and logoff, and his view of the addresses.

#include "logon/IOLogIn.h"

#include "ConnectString.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcInstaller.h"
#include "Profile.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "WriteTransaction.h"
#include "admin/AdminGruppen.h"
#include "admin/IOAdminUser.h"
#include "admin/IOUEinst.h"
#include "admin/RightsStrings.h"
#include "core/BoundStatement.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"
#include "logon/LogonDialogs.h"

#include <QDateTime>

namespace {

// The user's address locks that the logon could not free, their rows held by another session.
constexpr int kHeldLocksMessage = 1542;

// The numbers of held addresses for the message, the first few of a long list.
QString HeldNumbers(const QList<int32_t>& numbers) {
    constexpr qsizetype kShown = 10;
    QStringList shown;
    for (const int32_t n : numbers.mid(0, kShown))
        shown << QString::number(n);
    return shown.join(QStringLiteral(", ")) +
           (numbers.size() > kShown ? QStringLiteral(", ...") : QString());
}

const QString kFirstAdmin = QStringLiteral("Ersteinrichter");

struct ProgramEntry {
    char letter;
    int slot;
};

constexpr ProgramEntry kPrograms[] = {
    {'B', 0}, {'V', 1}, {'A', 2}, {'K', 3}, {'C', 4},
};

const ProgramEntry* Program(const QString& letter) {
    if (letter.size() != 1)
        return nullptr;
    for (const ProgramEntry& entry : kPrograms)
        if (letter.at(0) == QLatin1Char(entry.letter))
            return &entry;
    return nullptr;
}

// The user's program marks and logon time, read together; both stay as they were when his row
// cannot be read. NULL reads as empty.
bool ReadMarksAndTime(CExDatabase* db, int user, QString* marks, QString* time) {
    CBoundStatement statement(db);
    if (!SQL_SUCCEEDED(statement.Execute(
            QStringLiteral("select AKTIVIN, LOGINTIME from ADMINUSER where USERNR = %1")
                .arg(QString::number(user)),
            QStringLiteral("CIOLogIn::ReadMarksAndTime"))))
        return false;
    QString readMarks;
    QString readTime;
    statement.BindText(&readMarks, CLogIn::AktivInWidth);
    statement.BindText(&readTime, CLogIn::LoginTimeWidth);
    if (!SQL_SUCCEEDED(statement.Fetch()))
        return false;
    *marks = readMarks;
    *time = readTime;
    return true;
}

QString LoginSetting(const char* variable, const QString& entry, const QString& fallback) {
    return CServices::Profile().DeploymentSetting(variable, QStringLiteral("Login"), entry,
                                                  fallback);
}

} // namespace

int CIOLogIn::ProgramSlot(const QString& letter) {
    const ProgramEntry* entry = Program(letter);
    return entry ? entry->slot : -1;
}

QString CIOLogIn::TipAccount() {
    return LoginSetting("TES_TIP_ACCOUNT", QStringLiteral("TipAccount"), QString()).trimmed();
}

QString CIOLogIn::TipPassword() {
    return LoginSetting("TES_TIP_PASSWORD", QStringLiteral("TipPassword"), QString());
}

QString CIOLogIn::NoLogonText(const QString& message, const QString& dsn) {
    // The text table's tip names the account 'System' with the password 'Dovurev' (in either
    // language): the line that names it is the tip line.
    const QLatin1String account("'System'");
    const QLatin1String password("'Dovurev'");
    QString text = CTextTable::Format(message, {dsn});
    const QString tip = TipAccount();
    if (!tip.isEmpty()) {
        text.replace(account, QLatin1Char('\'') + tip + QLatin1Char('\''));
        text.replace(password, QLatin1Char('\'') + TipPassword() + QLatin1Char('\''));
        return text;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([&](const QString& line) { return line.contains(account); });
    return lines.join(QLatin1Char('\n'));
}

bool CIOLogIn::ChecksPasswordItself() const {
    return m_pLogIn->DBMS.startsWith(QLatin1String("SQLITE"));
}

QString CIOLogIn::Msg(int number) const {
    return m_pTexts ? m_pTexts->GetMsgText(number) : QString();
}

QString CIOLogIn::PasswordTyped() const {
    // PWD carries the application-role suffix; the password itself is without it.
    QString password = m_pLogIn->GetPWD();
    if (m_bAppRole && password.endsWith(QLatin1String("\\a")))
        password.chop(2);
    return password;
}

int CIOLogIn::Step(const char* name, int (CIOLogIn::*step)()) {
    if (m_nError != ErrNone)
        return m_nError;
    Diagnose(QString::fromLatin1(name));
    m_nError = (this->*step)();
    // A step whose statements met a lost connection read nothing: the logon failed to
    // connect, whatever the step made of the missing answers.
    if (m_bConnectionLost)
        m_nError = ErrOpen;
    return m_nError;
}

int CIOLogIn::Continue() {
    m_nError = ErrNone;
    Diagnose(QStringLiteral("ReadDBMS"));
    m_nError = ReadDBMS(m_pDB1.get());
    if (m_nError != ErrNone)
        return m_nError;

    CWaitCursor wait;
    Step("CheckForUpdate", &CIOLogIn::CheckForUpdate);
    Step("CountUsersLogins", &CIOLogIn::CountUsersLogins);
    Step("MakeFirstAdmin", &CIOLogIn::MakeFirstAdmin);
    Step("LookUpUser", &CIOLogIn::LookUpUserStep);
    Step("LookUpUserGroup", &CIOLogIn::LookUpUserGroup);
    Step("ReadUserFuncs", &CIOLogIn::ReadUserFuncs);
    Step("CheckStillMobile", &CIOLogIn::CheckStillMobile);
    Step("CheckDoubleLogin", &CIOLogIn::CheckDoubleLogin);
    Step("LogUser", &CIOLogIn::LogUserOn);
    Step("MakeDefaults", &CIOLogIn::MakeDefaults);
    // The logon stands without the six field rows; a failure has been reported and leaves the
    // tables as they were, so that the next logon completes them.
    if (m_nError == ErrNone && !CompleteFieldTables())
        Diagnose(QStringLiteral("CompleteFieldTables failed"));
    return m_nError;
}

QString CIOLogIn::MissingDriverNote() const {
    // The driver the connect string names, or the one of its data source; none for a data
    // source that is not registered (the message says enough then).
    QString driver = ConnectString::Value(m_strConnect, QStringLiteral("DRIVER"));
    if (driver.isEmpty()) {
        const QString dsn = ConnectString::Value(m_strConnect, QStringLiteral("DSN"));
        if (!dsn.isEmpty())
            driver = COdbcInstaller::DataSourceDriver(dsn);
    }
    QString library;
    if (driver.isEmpty() || COdbcInstaller::DriverInstalled(driver, &library))
        return QString();
    if (library.isEmpty())
        return CTextTable::Format(Msg(1401), {driver});
    return CTextTable::Format(Msg(1400), {driver, library});
}

QString CIOLogIn::ShowLoginError() {
    const QString user = m_pLogIn->GetUID();
    switch (m_nError) {
    case ErrCancelled:
        m_strError = Msg(281);
        break;
    case ErrOpen: {
        m_strError = NoLogonText(Msg(345), m_pLogIn->DSN) + MissingDriverNote();
        break;
    }
    case ErrCountUsers:
        m_strError = CTextTable::Format(Msg(124), {user});
        break;
    case ErrFirstAdmin:
        m_strError = user + Msg(22);
        break;
    case ErrNoUser:
        m_strError = CTextTable::Format(Msg(289), {user});
        break;
    case ErrGroup:
        m_strError = CTextTable::Format(Msg(288), {QString::number(m_pLogIn->GruppeNr)});
        break;
    case ErrNoRight:
        m_strError = Msg(602);
        break;
    case ErrDoubleLogin:
        m_strError = CTextTable::Format(Msg(55), {user, m_pLogIn->LoginTime});
        break;
    case ErrUserLog:
        m_strError = Msg(280);
        break;
    case ErrCommit:
        m_strError = Msg(610);
        break;
    case ErrRegister:
        m_strError = Msg(549);
        break;
    case ErrMobile:
        m_strError = Msg(900);
        break;
    default:
        m_strError.clear();
        break;
    }
    return m_strError;
}

int CIOLogIn::CountUsersLogins() {
    CIOAdminUser users(m_pDB2.get(), m_pLogIn);
    int all = -1;
    int loggedOn = -1;
    if (!users.CountUsersAndLoggedIn(&all, &loggedOn))
        return ErrCountUsers;
    m_pLogIn->SetAnzahlUser(all);
    m_pLogIn->SetAnzahlLogins(loggedOn);
    return ErrNone;
}

int CIOLogIn::MakeFirstAdmin() {
    return CreateFirstAdmin(m_pLogIn->GetUID(), PasswordTyped(), m_pLogIn->AnzahlUser);
}

int CIOLogIn::CreateFirstAdmin(const QString& uid, const QString& pwd, int users) {
    if (users > 0)
        return ErrNone;
    if (m_pLogIn->Programm != QLatin1String("B")) {
        CServices::Messages().Show(Msg(333));
        return ErrCancelled;
    }
    // Where the database checks no password, the hash of this one is all later logons are
    // checked against: none is made of the empty password, nor of a cut one.
    if (ChecksPasswordItself()) {
        QString refusal;
        if (pwd.isEmpty())
            refusal = Msg(1074);
        else if (pwd.size() > CAdminUser::PasswordWidth)
            refusal = CTextTable::Format(Msg(1071), {QString::number(CAdminUser::PasswordWidth)});
        if (!refusal.isEmpty()) {
            CServices::Messages().Show(refusal, MessageButtons::Ok, MessageIcon::Exclamation);
            return ErrFirstAdmin;
        }
    }

    DataDialogs::RunDefaultsImport(m_pLogIn, this);

    CAdminUser user;
    user.SetUSERNR(1);
    user.SetGRUPPENR(1);
    user.SetSTUFE(0);
    user.SetBENUTZERATTRIBUT(0);
    user.SetBATTRART(0);
    user.SetAktivIn(CLogIn::kNowhere);
    user.SetGlobal(QStringLiteral("j"));
    user.SetVollerName(kFirstAdmin);
    user.SetName(uid);
    // Where the database checks the password at the connection, none is kept; elsewhere the
    // hash of the password typed now is what later logons are checked against.
    if (ChecksPasswordItself() && !user.SetPasswort(pwd))
        return ErrFirstAdmin;
    user.SetPos1(QStringLiteral("0"));
    user.SetPos2(QStringLiteral(" "));
    user.SetCheck1(QStringLiteral("3"));
    user.SetCheck2(QStringLiteral("4"));
    user.SetCheck3(QStringLiteral("5"));
    user.SetCreateUser(kFirstAdmin);
    user.SetModifyUser(kFirstAdmin);
    const QString now = TimeStamp::Now();
    user.SetCreateDate(now);
    user.SetModifyDate(now);

    CIOAdminUser table(m_pDB2.get(), m_pLogIn);
    if (table.Lock(kFirstAdmin) != 1)
        return ErrFirstAdmin;
    const int written = table.Add(&user, false);
    table.Unlock(kFirstAdmin);
    if (written <= 0)
        return ErrFirstAdmin;
    CServices::Messages().Show(Msg(621));
    return ErrNone;
}

int CIOLogIn::LookUpUserStep() {
    return LookUpUser(m_pLogIn->GetUID(), PasswordTyped());
}

int CIOLogIn::LookUpUser(const QString& uid, const QString& pwd) {
    CIOAdminUser users(m_pDB3.get(), m_pLogIn);
    CAdminUser user;
    if (users.ReadByName(uid, &user) != 0)
        return ErrNoUser;
    // Nobody but the database has checked the password so far where it checks none itself.
    if (ChecksPasswordItself() && !users.VerifyPassword(uid, pwd))
        return ErrOpen;

    if (m_bDiagnostic)
        m_pLogIn->SetDebug(QStringLiteral("1"));
    m_pLogIn->SetUserNr(user.USERNR);
    m_pLogIn->SetVollerName(user.VollerName);
    m_pLogIn->SetAktivIn(user.AktivIn);
    m_pLogIn->SetLoginTime(user.LoginTime);
    m_pLogIn->SetStufe(user.STUFE);
    m_pLogIn->SetBenutzerAttribut(user.BENUTZERATTRIBUT);
    m_pLogIn->SetBAttrArt(user.BATTRART);
    m_pLogIn->SetGruppeNr(user.GRUPPENR);

    QString key;
    QString inUse;
    int scheme = 0;
    QString text;
    int held = 0;
    MobileState(user, &key, &inUse, &scheme, &text, &held);
    m_pLogIn->SetMobilSchema(scheme);
    m_pLogIn->SetMobilInUse(inUse);
    m_pLogIn->SetMobilInUse2(inUse);
    m_pLogIn->SetMobilSemaphore(key);
    m_pLogIn->SetMobilText(text.left(CLogIn::MobilTextWidth));
    m_pLogIn->SetMobilAnzahl(held);
    m_pLogIn->SetGlobal(user.Global == QLatin1String("j") ? 1 : 0);
    m_pLogIn->SetAdmin(user.GRUPPENR == 1 ? 1 : 0);
    return ErrNone;
}

int CIOLogIn::LookUpUserGroup() {
    CAdminGruppen groups(m_pDB1.get(), m_pLogIn);
    CAdminGruppe group;
    if (groups.Read(m_pLogIn->GruppeNr, &group) != 0)
        return ErrGroup;
    m_pLogIn->SetGruppeBez(group.GruppeBez);
    m_pLogIn->SetFunktionen(group.Funktionen);
    m_pLogIn->SetFelder(group.Felder);
    m_pLogIn->SetMenueAnzeige(group.MENUEANZEIGE);
    return ErrNone;
}

int CIOLogIn::ReadUserFuncs() {
    if (!CRightsStrings::MayLogOn(m_pLogIn->Funktionen, m_pLogIn->Programm))
        return ErrNoRight;
    return ErrNone;
}

int CIOLogIn::CheckStillMobile() {
    if (m_pLogIn->MobilSchema > 0 && !StripBlanked(m_pLogIn->MobilInUse2).isEmpty()) {
        if (m_pLogIn->Programm != QLatin1String("A"))
            return ErrMobile;
        m_pLogIn->SetAktivIn(CLogIn::kNowhere);
        m_bReplaceMarks = true;
    }
    return ErrNone;
}

int CIOLogIn::CheckDoubleLogin() {
    const int slot = ProgramSlot(m_pLogIn->Programm);
    if (slot < 0 || m_pLogIn->AktivIn.mid(slot, 1) != m_pLogIn->Programm)
        return ErrNone;
    if (CServices::Messages().Show(Msg(620), MessageButtons::YesNo, MessageIcon::Question) ==
        IDYES) {
        m_pLogIn->SetAnzahlLogins(m_pLogIn->AnzahlLogins - 1);
        m_pLogIn->SetAktivIn(CLogIn::kNowhere);
        m_bReplaceMarks = true;
        return ErrNone;
    }
    m_pLogIn->SetUserNr(0);
    return ErrDoubleLogin;
}

int CIOLogIn::LogUserOn() {
    return LogUser(true);
}

int CIOLogIn::LogUser(bool logon) {
    const QString letter = m_pLogIn->Programm;
    const int slot = ProgramSlot(letter);
    if (!logon) {
        // The last chance of this logon to give back what it could not give back before.
        CIOAdminUser(m_pDB1.get(), m_pLogIn).ReturnLeftAdressLocks();
        IsStillLoggedIn();
    }

    // What this logon or logoff leaves in the program's slot; empty: the slot stays.
    QString mark;
    if (logon) {
        mark = letter;
    } else {
        bool clear = true;
        if (m_pLogIn->MobilSchema > 0) {
            QString key;
            QString inUse;
            int scheme = 0;
            QString text;
            int held = 0;
            // Only the marks the check-out left stay while the copy is out: a logon that found
            // the copy out (back in the office, a check-in that kept the copy) logs off as
            // everyone does, and the copy stays out by its stamp and key.
            if (ReadMobileState(m_pLogIn->UserNr, &key, &inUse, &scheme, &text, &held))
                clear = StripBlanked(inUse).isEmpty() || scheme == 0 ||
                        m_pLogIn->AktivIn != CLogIn::kCopyOut;
        }
        if (clear)
            mark = QStringLiteral("_");
    }
    if (slot < 0)
        mark.clear();

    const QString log =
        QStringLiteral("insert into userlog values (1, '%1', 0, '%2', '%3', '%4', '')")
            .arg(logon ? QStringLiteral("L") : QStringLiteral("l"),
                 m_pDB1->Quote(m_pLogIn->GetVollerName()), TimeStamp::UserLog(),
                 m_pDB1->Quote(letter));
    if (!m_pDB1->SQL_Execute(log))
        return ErrUserLog;

    const QString user = QString::number(m_pLogIn->UserNr);
    CIODBInfo dbInfo(m_pDB1.get(), QStringLiteral("ADMINUSER"));
    CWriteTransaction transaction(m_pDB1.get());
    bool written = transaction.Usable();
    const QString name = m_pDB1->Quote(m_pLogIn->GetVollerName());
    int32_t held = 0;
    // Read first, without a lock: the update would wait on DBINFO rows that another user's
    // writer holds in its transaction (MariaDB locks every row it scans).
    if (logon && slot >= 0 &&
        m_pDB1->SQL_FetchInt(
            QStringLiteral("select count(*) from DBINFO where SEMAPHORE = '%1'").arg(name),
            &held) &&
        held > 0) {
        // Table locks under the user's name are left from a program of his that ended without
        // logging off (killed, or its machine gone) when this logon finds him logged on
        // nowhere, or replaces every other logon of his with his consent. "Nowhere" is asked
        // of the row as it is now, before this logon's mark: a program of his that logged on
        // meanwhile keeps its locks.
        const QString nowhere =
            m_bReplaceMarks
                ? QString()
                : QStringLiteral("exists (select 1 from ADMINUSER where USERNR = %1 and AKTIVIN "
                                 "= %2)")
                      .arg(user, m_pDB1->Literal(CLogIn::kNowhere));
        written = written && dbInfo.ReleaseTableLocks(m_pLogIn->GetVollerName(), nowhere);
    }
    // One statement changes this program's slot in the row as it is then, so that a program
    // that logged on or off meanwhile keeps its mark; the record takes what the row holds.
    written = written && m_pDB1->SQL_Execute(MarksStatement(logon, slot, mark));
    QList<int32_t> kept;
    if (logon && letter == QLatin1String("A"))
        // The user's address locks are left from a main program of his that ended without
        // logging off: this logon is his main program now (a running one would have been
        // replaced with his consent), so they are free again. A row that another session
        // holds right now keeps its lock for this logon to give back later: it does not keep
        // him out.
        written = written && CIOAdminUser(m_pDB1.get(), m_pLogIn)
                                 .ReleaseAdressLocksOf(m_pLogIn->GetVollerName(), {}, &kept);
    QString marks = m_pLogIn->AktivIn;
    QString time = m_pLogIn->LoginTime;
    if (written)
        ReadMarksAndTime(m_pDB1.get(), m_pLogIn->UserNr, &marks, &time);
    if (!transaction.End(dbInfo, written))
        return ErrCommit;
    if (!kept.isEmpty()) {
        m_pLogIn->LocksToReturn = QSet<int32_t>(kept.begin(), kept.end());
        CServices::Messages().Show(
            CTextTable::Format(Msg(kHeldLocksMessage),
                               {QString::number(kept.size()), HeldNumbers(kept)}),
            MessageButtons::Ok, MessageIcon::Information);
    }
    m_bReplaceMarks = false;
    m_pLogIn->SetAktivIn(marks.left(CLogIn::AktivInWidth));
    m_pLogIn->SetLoginTime(time.left(CLogIn::LoginTimeWidth));

    m_pLogIn->SetAnzahlUser(1);
    m_pLogIn->SetAnzahlLogins(1);

    CIOUEinst settings(m_pDB1.get(), m_pLogIn);
    CUEinst row;
    if (logon) {
        // The program's start reads both rows again moments later (list behaviour, fonts, line
        // device): one statement here, and kept for it.
        auto kept = std::make_unique<KeptSettings>();
        settings.ReadWithGlobal(m_pLogIn->UserNr, &kept->user, &kept->userFound, &kept->global,
                                &kept->globalFound);
        row = kept->user;
        m_keptSettings = std::move(kept);
    } else {
        settings.Read(m_pLogIn->UserNr, &row);
    }
    m_pLogIn->SetListenVerhalten(row.MAILCODE % 10);
    m_pLogIn->SetDinModus(row.MAILCODE / 10);
    m_pLogIn->SetMAPI(StripBlanked(row.MAPI).left(CLogIn::MAPIWidth));
    if (logon)
        m_pLogIn->SetSprache(row.Sprache == 1 || row.Sprache == 2 ? row.Sprache : 1);
    return ErrNone;
}

QString CIOLogIn::MarksStatement(bool logon, int slot, const QString& mark) const {
    const CDbmsDialect* dialect = CDbmsDialect::Find(m_pLogIn->DBMS);
    const QString nowhere = m_pDB1->Literal(CLogIn::kNowhere);
    const int width = CLogIn::AktivInWidth;
    const QString stamp = m_pDB1->Literal(logon ? TimeStamp::Now() : QStringLiteral(" "));
    const QString where = QStringLiteral(" where USERNR = ") + QString::number(m_pLogIn->UserNr);
    if (logon && m_bReplaceMarks && slot >= 0) {
        // This logon takes over from every other: its mark alone, and a new logon time.
        QString marks = CLogIn::kNowhere;
        marks[slot] = mark.at(0);
        return QStringLiteral("update ADMINUSER set LOGINTIME = %1, AKTIVIN = %2")
                   .arg(stamp, m_pDB1->Literal(marks)) +
               where;
    }
    // The logon time is that of the first program logged on and goes with the last one: a
    // logon sets it where the marks were empty before, a logoff clears it where they are after.
    // MariaDB assigns from left to right, so LOGINTIME comes first and sees the old marks.
    const QString padded =
        CDbmsDialect::PaddedSql(dialect, QStringLiteral("AKTIVIN"), nowhere, width);
    const QString marks =
        mark.isEmpty() ? QString()
                       : CDbmsDialect::ReplaceCharacterSql(dialect, QStringLiteral("AKTIVIN"), slot,
                                                           m_pDB1->Literal(mark), nowhere, width);
    const QString decides = logon || marks.isEmpty() ? padded : marks;
    QString sql = QStringLiteral("update ADMINUSER set LOGINTIME = CASE WHEN %1 = %2 THEN %3 ELSE "
                                 "LOGINTIME END")
                      .arg(decides, nowhere, stamp);
    if (!marks.isEmpty())
        sql += QStringLiteral(", AKTIVIN = ") + marks;
    return sql + where;
}

int CIOLogIn::MakeDefaults() {
    if (m_pLogIn->Admin == 1) {
        // Counted by the first list instead (SettleCounts).
        m_pLogIn->SetAnzahlAdressen(0);
        m_pLogIn->SetAnzahlSichtbar(0);
        m_countedAt = 0;
        m_bCountsOpen = true;
        m_pLogIn->DefaultWhere.clear();
        m_pLogIn->SetBenutzerAttribut(0);
        m_pLogIn->BenutzerAttributBez.clear();
        return ErrNone;
    }

    CountAddresses(true);
    QString where;
    if (m_pLogIn->Funktionen.mid(161, 1) == QLatin1String("0"))
        where = QStringLiteral("ADRESSEN.stufe >= %1 and (ADRESSEN.privat = 0 or "
                               "ADRESSEN.createuser in (select vollername from adminuser where "
                               "gruppenr = %2))")
                    .arg(QString::number(m_pLogIn->Stufe), QString::number(m_pLogIn->GruppeNr));
    else
        where =
            QStringLiteral("ADRESSEN.stufe >= %1 and (ADRESSEN.privat = 0 or "
                           "ADRESSEN.createuser = '%2')")
                .arg(QString::number(m_pLogIn->Stufe), m_pDB1->Quote(m_pLogIn->GetVollerName()));

    const int attribute = m_pLogIn->BenutzerAttribut;
    if (attribute != 0 && (m_pLogIn->BAttrArt == 0 || m_pLogIn->BAttrArt == 1)) {
        const int column = attribute > 250 ? 2 : 1;
        const int place = attribute > 250 ? attribute - 250 : attribute;
        QString pattern = QString(250, QLatin1Char('_')).left(qMax(place - 1, 0)) +
                          QLatin1Char('1') + m_pLogIn->Wildcard;
        if (m_pLogIn->DBMS == QLatin1String("ACCESS") && m_pLogIn->Wildcard == QLatin1String("*"))
            pattern.replace(QLatin1Char('_'), QLatin1Char('?'));
        where +=
            QStringLiteral(" and (ADRESSEN.tesnr in (select TESATTR.tesnr from TESATTR where "
                           "attrnr%1 %2 '%3'))")
                .arg(QString::number(column),
                     m_pLogIn->BAttrArt == 0 ? QStringLiteral("not like") : QStringLiteral("like"),
                     pattern);
    }
    // The clause is kept whole even beyond its field's width: a cut clause would show the user
    // addresses that are not his to see, or none at all.
    m_pLogIn->DefaultWhere = where;
    CountAddresses(false);
    m_countedAt = QDateTime::currentMSecsSinceEpoch();

    QString name;
    m_pDB1->SQL_FetchString(QStringLiteral("select ATTRBEZ from ATTRIBUTE where ATTRNR = %1")
                                .arg(QString::number(attribute)),
                            &name);
    m_pLogIn->SetBenutzerAttributBez(name.left(CLogIn::BenutzerAttributBezWidth));
    m_pLogIn->SetDefaultOrder(QStringLiteral("order by Adresse"));
    m_pLogIn->SetOrder(QStringLiteral("order by Adresse"));
    return ErrNone;
}

bool CIOLogIn::CompleteFieldTables() {
    m_pLogIn->SetDatenschutz(m_pDB1->TableExists(QStringLiteral("DATENSCHUTZ")) ? 1 : 0);

    // Only when the count was read and is 0: an unknown state is left as it is.
    int32_t present = -1;
    if (!m_pDB1->SQL_FetchLong(
            QStringLiteral("select count(*) from feldinfo where feldnr >= 87 and feldnr <=92"),
            &present))
        return false;
    if (present != 0)
        return true;

    static const struct {
        int field;
        char show;
        const char* german;
        const char* english;
    } fields[] = {
        {87, 'i', "Anschrift", "Address"},    {88, 'i', "Kommunikation", "Communication"},
        {89, 'i', "Attribute", "Attributes"}, {90, 'i', "Notizen", "Notes"},
        {91, '1', "Bank etc.", "Bank etc."},  {92, 'i', "Dokumente", "Documents"},
    };
    // All rows or none: a half completion would never be completed, since the count is no
    // longer 0. A failed statement was reported by the connection.
    QStringList statements;
    for (const auto& f : fields)
        statements << QStringLiteral("insert into feldinfo values(%1,'%2','1','1',1,1,'1',1)")
                          .arg(QString::number(f.field), QString(QLatin1Char(f.show)));
    for (const auto& f : fields) {
        for (int language = 1; language <= 2; ++language) {
            const QString name = QString::fromUtf8(language == 1 ? f.german : f.english);
            statements << QStringLiteral(
                              "insert into feldnamen values(%1,%2,'%3','%3','%3','%3','default',"
                              "'default','25.10.05','25.10.05')")
                              .arg(QString::number(f.field), QString::number(language),
                                   m_pDB2->Quote(name));
        }
    }
    CIODBInfo dbInfo(m_pDB2.get(), QString());
    return CTableWrite::Run(m_pDB2.get(), dbInfo, statements);
}

int CIOLogIn::CountAddresses(bool all) {
    int32_t count = 0;
    if (all) {
        m_pDB1->SQL_FetchLong(QStringLiteral("select count(TesNr) from ADRESSEN"), &count);
        m_pLogIn->SetAnzahlAdressen(count);
        if (m_bCountsOpen) {
            m_bCountsOpen = false;
            m_pLogIn->SetAnzahlSichtbar(count);
        }
    } else {
        const QString where = m_pLogIn->DefaultWhere;
        m_pDB1->SQL_FetchLong(
            where.isEmpty()
                ? QStringLiteral("select count(TesNr) from ADRESSEN")
                : QStringLiteral("select count(TesNr) from ADRESSEN where %1").arg(where),
            &count);
        m_pLogIn->SetAnzahlSichtbar(count);
    }
    return count;
}

void CIOLogIn::SettleCounts(int wholeStockRows) {
    if (!m_bCountsOpen)
        return;
    if (wholeStockRows >= 0) {
        m_bCountsOpen = false;
        m_pLogIn->SetAnzahlAdressen(wholeStockRows);
        m_pLogIn->SetAnzahlSichtbar(wholeStockRows);
    } else {
        CountAddresses(true);
    }
    m_countedAt = QDateTime::currentMSecsSinceEpoch();
}

bool CIOLogIn::IsStillLoggedIn() {
    QString marks;
    QString time;
    ReadMarksAndTime(m_pDB1.get(), m_pLogIn->UserNr, &marks, &time);
    m_pLogIn->SetAktivIn(marks.left(CLogIn::AktivInWidth));
    const int slot = ProgramSlot(m_pLogIn->Programm);
    if (slot < 0 || m_pLogIn->AktivIn.mid(slot, 1) == QLatin1String("_"))
        return false;
    return time == m_pLogIn->LoginTime;
}

void CIOLogIn::CopyToClipboard(const QString& text) {
    m_pDB1->CopyToClipboard(text);
}

void CIOLogIn::CopyLinesToClipboard(const QStringList& lines, bool emptyFirst) {
    QString text;
    for (const QString& line : lines)
        text += QLatin1Char('\n') + line;
    m_pDB1->CopyToClipboard(text, emptyFirst);
}
