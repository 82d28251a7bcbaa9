// The schema version check of the logon, a new address stock from the empty template, and the
// services around the mobile copy of the database.

#include "logon/IOLogIn.h"

#include "ConnectString.h"
#include "Desktop.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcInstaller.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextTable.h"
#include "admin/IOAdminInfos.h"
#include "admin/IOAdminUser.h"
#include "core/BoundStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sql.h>

namespace {

// The one program that may go on with a database that still has update steps pending.
// CheckForUpdate compares it as a one-character string, "B".
constexpr int kUserManagement = 'B';

// QFile::copy refuses to overwrite, so an existing target is removed first. The source is tested
// before that: a missing source returns false and leaves the old target in place.
bool CopyReplacing(const QString& source, const QString& target) {
    if (!QFileInfo::exists(source))
        return false;
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::copy(source, target);
}

// QFile::copy carries the source's permissions over, so a read-only template gives a read-only
// copy until this runs. The permissions are replaced, not added to: owner and group get read and
// write, nobody else is granted anything.
bool MakeWritable(const QString& file) {
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                           QFile::WriteGroup);
}

// The connect string with its data source replaced, every value written as the new source's
// driver reads it.
QString WithDataSource(const QString& connect, const QString& dataSource) {
    // The syntax comes from the new data source, since its driver may read quoted values
    // differently from the old one's. With "Neu", "DSN=Alt;UID=meier" becomes "DSN=Neu;UID=meier":
    // the new DSN goes first and the old one is skipped in whatever case its key is written. One
    // value that cannot be added gives a null string, not a partial connect string.
    ConnectString result(COdbcInstaller::ConnectSyntaxOfDataSource(dataSource));
    bool written = result.Add(QStringLiteral("DSN"), dataSource);
    for (const auto& [key, value] : ConnectString::Split(connect))
        if (written && key.compare(QLatin1String("DSN"), Qt::CaseInsensitive) != 0)
            written = result.Add(key, value);
    return written ? result.Text() : QString();
}

} // namespace

// Returns ErrNone when the logon may go on and ErrNoUser when it may not. The version is read
// once, on connection 3, and handed to ListUpdateSteps. Pending steps stop every program but user
// management; the version "error" stops that one too.
int CIOLogIn::CheckForUpdate() {
    int code = ErrNone;
    const bool userManagement = m_pLogIn->Programm == QString(QChar(kUserManagement));
    CIOAdminInfos infos(m_pDB3.get(), m_pLogIn);
    const QString version = infos.ReadVersion();
    if (version == QLatin1String("error")) {
        // A database of the oldest generation. Its conversion in place needs the database
        // engine of that generation, which is not here: it is refused in every program.
        if (userManagement)
            CheckFieldNames();
        const bool access = m_pLogIn->DBMS == QLatin1String("ACCESS");
        CServices::Messages().Show(userManagement
                                       ? Msg(777) + QStringLiteral("\n\n") + Msg(779)
                                       : Msg(777) + QLatin1Char('\n') + Msg(access ? 778 : 779));
        code = ErrNoUser;
    }

    QList<unsigned> steps;
    ListUpdateSteps(&steps, version);
    // User management passes here with steps pending and the code unchanged. In other programs
    // this message can follow the one for the version "error", because the column width may add a
    // step for such a database as well.
    if (!steps.isEmpty() && !userManagement) {
        CServices::Messages().Show(Msg(1041));
        code = ErrNoUser;
    }
    return code;
}

// Reads the version on connection 1 itself, for a caller that has not read it yet.
void CIOLogIn::ListUpdateSteps(QList<unsigned>* steps) {
    CIOAdminInfos infos(m_pDB1.get(), m_pLogIn);
    ListUpdateSteps(steps, infos.ReadVersion());
}

// The versions are compared as text, character by character, not as numbers. "2008400" lists steps
// 4 and 6; "2008401" lists just 6, since it is a prefix of "20084011" and sorts before it;
// "20084011" lists neither. "error" sorts behind the digits and adds no step by version. A width
// that cannot be read counts as 0, below 150, and lists step 2.
void CIOLogIn::ListUpdateSteps(QList<unsigned>* steps, const QString& version) {
    steps->clear();
    // The width is the result's column description: an empty result gives it without reading
    // the table.
    if (GetColumnLength(QStringLiteral("SELECT KOMM1 FROM TESKOMM WHERE 1 = 0")) < 150)
        steps->append(2);
    if (version < QLatin1String("2008401"))
        steps->append(4);
    if (version < QLatin1String("20084011"))
        steps->append(6);
}

int CIOLogIn::GetColumnLength(const QString& sql) {
    return CheckColumnLength(sql, m_pDB1.get());
}

// Takes the size from the description of the first result column, so no row has to be fetched.
// Returns 0 when the statement or the description fails, which callers cannot tell from a real
// size of 0.
int CIOLogIn::CheckColumnLength(const QString& sql, CExDatabase* db) {
    CBoundStatement statement(db);
    if (!SQL_SUCCEEDED(statement.Execute(sql, QStringLiteral("CIOLogIn::CheckColumnLength"))))
        return 0;
    SQLULEN size = 0;
    const SQLRETURN rc = statement.ColumnSize(1, &size);
    if (!SQL_SUCCEEDED(rc)) {
        statement.Report(QStringLiteral("CIOLogIn::CheckColumnLength"));
        return 0;
    }
    return int(size);
}

// A missing English set of field names is only announced: the return value is the error code the
// logon already had, not the outcome of this count.
int CIOLogIn::CheckFieldNames() {
    int32_t english = 0;
    m_pDB1->SQL_FetchLong(QStringLiteral("select count(*) from FELDNAMEN where LANGUAGE = 2"),
                          &english);
    if (english == 0)
        CServices::Messages().Show(Msg(757));
    return m_nError;
}

// With convert set nothing is touched and the request is refused. Otherwise a new stock is made
// from the template, and the steps are chained through failure: the first text set there skips the
// later steps, is shown, and ends with ErrNoUser.
int CIOLogIn::ConvertAccessDatabase(const QString& targetFile, const QString& dataSource,
                                    const QString& connect, bool convert) {
    if (convert) {
        CServices::Messages().Show(Msg(777) + QStringLiteral("\n\n") + Msg(779));
        m_nError = ErrNoUser;
        return m_nError;
    }

    // The copy replaces the target: another stock's file must never be it.
    QString failure = DataSourceRefusal(dataSource);
    if (failure.isEmpty())
        failure = StockFileRefusal(targetFile);
    // MakeWritable sits in the else branch, so it runs only after a copy that succeeded.
    if (failure.isEmpty() && !CopyReplacing(m_templateFile, targetFile))
        failure = CTextTable::Format(Msg(780), {m_templateFile});
    else if (failure.isEmpty() && !MakeWritable(targetFile))
        failure = Msg(781);
    if (failure.isEmpty()) {
        // The current stock is left only once the new file is in place and writable; an earlier
        // failure keeps the logon where it was.
        LeaveStock();
        if (!COdbcInstaller::RegisterSqliteDataSource(
                dataSource, QFileInfo(targetFile).absoluteFilePath(), COdbcInstaller::Scope::User))
            failure = CTextTable::Format(Msg(783), {dataSource});
    }
    if (!failure.isEmpty()) {
        CServices::Messages().Show(failure);
        m_nError = ErrNoUser;
        return m_nError;
    }

    return OpenNewStock(dataSource, WithDataSource(connect, dataSource));
}

// Returns 2 for a copy of the prepared mobile file, 1 for a copy of the empty template and 0 for a
// failure. A copy that cannot be registered also gives 0, though its file is already written.
int CIOLogIn::CreateMobileDatabase(const QString& path) {
    const int result = CopyMobileTemplate(path);
    if (result == 0 || !RegisterMobileCopy(path))
        return 0;
    return result;
}

// Looks for tesMob.db in the template's folder and falls back to the template itself. The fallback
// also applies when the prepared file exists but cannot be copied. The error code is set on both
// outcomes, so one left from an earlier call does not survive.
int CIOLogIn::CopyMobileTemplate(const QString& path) {
    const QString folder = QFileInfo(m_templateFile).absolutePath();
    const QString prepared = QDir(folder).absoluteFilePath(QStringLiteral("tesMob.db"));
    int result = 0;
    QString failure;
    if (CopyReplacing(prepared, path))
        result = 2;
    else if (CopyReplacing(m_templateFile, path))
        result = 1;
    else
        failure = CTextTable::Format(Msg(780), {m_templateFile});
    if (failure.isEmpty() && !MakeWritable(path))
        failure = Msg(781);
    if (!failure.isEmpty()) {
        CServices::Messages().Show(failure);
        m_nError = ErrNoUser;
        return 0;
    }
    m_nError = ErrNone;
    return result;
}

// The login record's mobile semaphore serves as the name of both the data source and the shortcut.
// The result of the shortcut is ignored: a copy without one still counts as registered.
bool CIOLogIn::RegisterMobileCopy(const QString& path) {
    const QString key = m_pLogIn->GetMobilSemaphore();
    if (!COdbcInstaller::RegisterSqliteDataSource(key, QFileInfo(path).absoluteFilePath(),
                                                  COdbcInstaller::Scope::User)) {
        CServices::Messages().Show(CTextTable::Format(Msg(783), {key}));
        m_nError = ErrNoUser;
        return false;
    }
    CreateMobileShortcut(key);
    m_nError = ErrNone;
    return true;
}

// The arguments follow the order of a start string: data source, profile, user. The icon is set
// only when its file exists.
bool CIOLogIn::CreateMobileShortcut(const QString& dataSource) {
    const QString folder = QCoreApplication::applicationDirPath();
    ShortcutSpec shortcut;
    shortcut.name = dataSource;
    shortcut.program = QDir(folder).absoluteFilePath(QStringLiteral("tes"));
    // The started program asks for the password; the shortcut carries none.
    shortcut.arguments = {dataSource, QStringLiteral("Standard"), m_pLogIn->GetUID()};
    shortcut.workingFolder = folder;
    const QString icon = QDir(folder).absoluteFilePath(QStringLiteral("tes.png"));
    if (QFileInfo::exists(icon))
        shortcut.icon = icon;
    shortcut.description = QStringLiteral("Tessaro Mobile");
    return CServices::Desktop().CreateShortcut(shortcut);
}

bool CIOLogIn::RemoveMobileShortcut(const QString& dataSource) {
    return CServices::Desktop().RemoveShortcut(dataSource);
}

// Returns false for a user that is not found, before any of the output values is written.
bool CIOLogIn::ReadMobileState(int userNr, QString* key, QString* inUse, int* scheme, QString* text,
                               int* held) {
    CIOAdminUser users(m_pDB1.get(), m_pLogIn);
    CAdminUser user;
    users.ReadByNr(userNr, &user);
    if (user.USERNR <= 0)
        return false;
    MobileState(user, key, inUse, scheme, text, held);
    return true;
}

// Addresses whose SEMAPHORE holds the user's mobile key decide first, and their INUSE becomes the
// stamp. Without such addresses the user's own record supplies it, provided Pos2 is filled and
// Check1 names the same key. A Pos1 that is no number gives scheme 0; a Pos1 of "2" reads dialog
// text 217.
void CIOLogIn::MobileState(const CAdminUser& user, QString* key, QString* inUse, int* scheme,
                           QString* text, int* held) {
    const QString mobileKey = user.GetMobileKey();
    int32_t count = 0;
    m_pDB1->SQL_FetchLong(QStringLiteral("select count(TesNr) from ADRESSEN where SEMAPHORE = '%1'")
                              .arg(m_pDB1->Quote(mobileKey)),
                          &count);
    QString stamp;
    if (count > 0)
        m_pDB1->SQL_FetchString(
            QStringLiteral("select distinct INUSE from ADRESSEN where SEMAPHORE = '%1'")
                .arg(m_pDB1->Quote(mobileKey)),
            &stamp);
    else if (!user.GetPos2().isEmpty() && StripBlanked(user.Check1) == mobileKey)
        stamp = user.GetPos2();

    *key = mobileKey;
    *inUse = stamp;
    *scheme = StripBlanked(user.Pos1).toInt();
    *text = m_pTexts ? m_pTexts->GetDlgText4(215 + *scheme) : QString();
    *held = count;
}
