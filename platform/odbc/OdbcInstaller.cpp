#include "OdbcInstaller.h"

#include "OdbcEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <dlfcn.h>
#include <odbcinst.h>
#include <sqlext.h>

namespace {

constexpr const char* kOdbcIni = "odbc.ini";
// The installer reads the drivers' file ($ODBCSYSINI/odbcinst.ini) under this name.
constexpr const char* kOdbcInstIni = "ODBCINST.INI";
constexpr const char* kSourcesSection = "ODBC Data Sources";
constexpr const char* kExtensionFile = "tessqlite.so";

// Sets the installer's config mode for the scope and puts the former mode back at the end.
class ConfigMode {
public:
    explicit ConfigMode(COdbcInstaller::Scope scope) {
        if (!SQLGetConfigMode(&m_previous))
            m_previous = ODBC_BOTH_DSN;
        SQLSetConfigMode(scope == COdbcInstaller::Scope::User ? ODBC_USER_DSN : ODBC_SYSTEM_DSN);
    }
    ~ConfigMode() { SQLSetConfigMode(m_previous); }
    ConfigMode(const ConfigMode&) = delete;
    ConfigMode& operator=(const ConfigMode&) = delete;

private:
    UWORD m_previous = ODBC_BOTH_DSN;
};

// Sources registered (name -> driver) or removed (name -> empty) by this process; keys in
// capitals, since the driver manager finds data sources without regard to case.
QHash<QString, QString>& ChangedSources() {
    static QHash<QString, QString> sources;
    return sources;
}

bool SetError(OdbcError* error, const OdbcError& value) {
    if (error)
        *error = value;
    return false;
}

bool InstallerFailed(OdbcError* error, const QString& what) {
    OdbcError e = OdbcError::FromInstaller();
    if (e.message.isEmpty())
        e.message = what;
    else
        e.message = what + QLatin1Char('\n') + e.message;
    return SetError(error, e);
}

// Values end up as lines of an ini file; a line break would start a new entry.
bool IsIniText(const QString& text) {
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
           !text.contains(QChar::Null);
}

bool IsIniKey(const QString& key) {
    return !key.trimmed().isEmpty() && IsIniText(key) && !key.contains(QLatin1Char('=')) &&
           !key.contains(QLatin1Char('[')) && !key.contains(QLatin1Char(']'));
}

bool WriteEntry(const QByteArray& section, const QString& key, const QString& value) {
    return SQLWritePrivateProfileString(section.constData(), key.toUtf8().constData(),
                                        value.toUtf8().constData(), kOdbcIni);
}

QList<COdbcInstaller::DataSource> List(COdbcInstaller::Scope scope) {
    QList<COdbcInstaller::DataSource> sources;
    const SQLHENV henv = OdbcEnvironment();
    if (henv == SQL_NULL_HENV)
        return sources;
    SQLUSMALLINT direction =
        scope == COdbcInstaller::Scope::User ? SQL_FETCH_FIRST_USER : SQL_FETCH_FIRST_SYSTEM;
    for (;;) {
        SQLCHAR name[SQL_MAX_DSN_LENGTH * 4 + 1] = {};
        SQLCHAR driver[1024] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT driverLength = 0;
        const SQLRETURN rc = SQLDataSources(henv, direction, name, sizeof name, &nameLength, driver,
                                            sizeof driver, &driverLength);
        if (!SQL_SUCCEEDED(rc))
            break;
        sources.push_back({QString::fromUtf8(reinterpret_cast<const char*>(name)),
                           QString::fromUtf8(reinterpret_cast<const char*>(driver)), scope});
        direction = SQL_FETCH_NEXT;
    }
    return sources;
}

} // namespace

QString COdbcInstaller::SqliteExtensionPath() {
    QString folder;
    if (QCoreApplication::instance())
        folder = QCoreApplication::applicationDirPath();
    else
        folder =
            QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
    const QDir programs(folder);
    const QString beside = programs.absoluteFilePath(QString::fromLatin1(kExtensionFile));
    // Installed, the module sits in the package's library folder, not among the programs.
    const QString packaged = QDir::cleanPath(
        programs.absoluteFilePath(QStringLiteral("../lib/tes/") + QLatin1String(kExtensionFile)));
    return QFileInfo::exists(beside) || !QFileInfo::exists(packaged) ? beside : packaged;
}

bool COdbcInstaller::IsValidName(const QString& name) {
    if (name.isEmpty() || name.size() > SQL_MAX_DSN_LENGTH || name.trimmed() != name ||
        !IsIniKey(name))
        return false;
    // The driver manager's own rule: no []{}(),;?*=!@ and no backslash.
    return SQLValidDSN(name.toUtf8().constData());
}

bool COdbcInstaller::RegisterDataSource(const QString& name, const QString& driver,
                                        const Attributes& attributes, Scope scope,
                                        OdbcError* error) {
    if (!IsValidName(name))
        return SetError(
            error,
            OdbcError::Make(QStringLiteral("\"%1\" is no valid data-source name.").arg(name)));
    if (driver.trimmed().isEmpty() || !IsIniText(driver))
        return SetError(error, OdbcError::Make(QStringLiteral("No valid driver given.")));
    for (const auto& [key, value] : attributes) {
        // A password would lie in the ini file in the clear; the logon asks for it instead.
        if (!IsIniKey(key) || !IsIniText(value) ||
            key.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
            key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            return SetError(
                error,
                OdbcError::Make(QStringLiteral("Attribute \"%1\" cannot be written.").arg(key)));
    }

    ConfigMode mode(scope);
    const QByteArray section = name.toUtf8();
    if (!WriteEntry(kSourcesSection, name, driver) ||
        !WriteEntry(section, QStringLiteral("Driver"), driver))
        return InstallerFailed(
            error, QStringLiteral("The data source \"%1\" could not be written.").arg(name));
    for (const auto& [key, value] : attributes) {
        if (!WriteEntry(section, key, value))
            return InstallerFailed(
                error, QStringLiteral("The data source \"%1\" could not be written.").arg(name));
    }
    ChangedSources().insert(name.toUpper(), driver);
    return true;
}

bool COdbcInstaller::RegisterSqliteDataSource(const QString& name, const QString& databaseFile,
                                              Scope scope, OdbcError* error) {
    if (databaseFile.isEmpty())
        return SetError(error, OdbcError::Make(QStringLiteral("No database file given.")));
    const QString extension = SqliteExtensionPath();
    // Without it the driver still opens the database, but UPPER and LOWER then leave umlauts
    // alone and SOUNDEX is missing: searches would quietly go wrong.
    if (!QFileInfo(extension).isFile())
        return SetError(error, OdbcError::Make(QStringLiteral("The SQLite extension \"%1\" is "
                                                              "missing.")
                                                   .arg(extension)));
    // The driver splits LoadExt= at commas.
    if (extension.contains(QLatin1Char(',')))
        return SetError(
            error, OdbcError::Make(
                       QStringLiteral("The extension path \"%1\" holds a comma.").arg(extension)));
    const Attributes attributes = {
        {QStringLiteral("Description"), QStringLiteral("Tes address database")},
        {QStringLiteral("Database"), QFileInfo(databaseFile).absoluteFilePath()},
        {QStringLiteral("Timeout"), QString::number(kSqliteBusyTimeoutMs)},
        {QStringLiteral("JournalMode"), QStringLiteral("WAL")},
        {QStringLiteral("LoadExt"), extension},
        // The driver would otherwise create an empty file in place of a missing one, and the
        // logon would then fail on a database without tables instead of noticing the loss.
        {QStringLiteral("NoCreat"), QStringLiteral("1")},
    };
    return RegisterDataSource(name, SqliteDriverName(), attributes, scope, error);
}

bool COdbcInstaller::RemoveDataSource(const QString& name, Scope scope, OdbcError* error) {
    if (!IsValidName(name))
        return SetError(
            error,
            OdbcError::Make(QStringLiteral("\"%1\" is no valid data-source name.").arg(name)));
    const QByteArray section = name.toUtf8();
    bool removed;
    {
        ConfigMode mode(scope);
        removed =
            SQLWritePrivateProfileString(kSourcesSection, section.constData(), nullptr, kOdbcIni) &&
            SQLWritePrivateProfileString(section.constData(), nullptr, nullptr, kOdbcIni);
    }
    if (!removed)
        return InstallerFailed(
            error, QStringLiteral("The data source \"%1\" could not be removed.").arg(name));
    // Still there in the other scope: the driver manager will find that one.
    if (DataSourceExists(name))
        ChangedSources().remove(name.toUpper());
    else
        ChangedSources().insert(name.toUpper(), QString());
    return true;
}

QList<COdbcInstaller::DataSource> COdbcInstaller::ListDataSources(Scope scope) {
    return List(scope);
}

bool COdbcInstaller::DataSourceExists(const QString& name, Scope scope) {
    for (const DataSource& source : List(scope)) {
        if (source.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool COdbcInstaller::DataSourceExists(const QString& name) {
    return DataSourceExists(name, Scope::User) || DataSourceExists(name, Scope::System);
}

namespace {

// Where the driver manager finds a driver library given by its file name alone: its own folder
// and the odbc folder beside it (Debian's /usr/lib/<triplet>/odbc).
QStringList DriverFolders() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&SQLDriverConnect), &info) || !info.dli_fname)
        return {};
    const QString folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {folder + QStringLiteral("/odbc"), folder};
}

} // namespace

bool COdbcInstaller::DriverInstalled(const QString& driver, QString* library) {
    QString file = driver.trimmed();
    if (!file.contains(QLatin1Char('/'))) {
        char value[4096] = {};
        if (IsIniKey(file))
            SQLGetPrivateProfileString(file.toUtf8().constData(), "Driver", "", value, sizeof value,
                                       kOdbcInstIni);
        file = QString::fromUtf8(value).trimmed();
    }
    if (library)
        *library = file;
    if (file.isEmpty())
        return false;
    if (QDir::isAbsolutePath(file))
        return QFileInfo(file).isFile();
    for (const QString& folder : DriverFolders()) {
        if (QFileInfo(QDir(folder).filePath(file)).isFile())
            return true;
    }
    // Elsewhere on the loader's path; only asked after a connection failed, so loading the
    // driver once more costs nothing that matters.
    void* handle = dlopen(file.toLocal8Bit().constData(), RTLD_LAZY | RTLD_LOCAL);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

QString COdbcInstaller::DataSourceDriver(const QString& name) {
    return DataSourceAttribute(name, QStringLiteral("Driver"));
}

QString COdbcInstaller::DataSourceAttribute(const QString& name, const QString& key) {
    if (!IsValidName(name) || !IsIniKey(key))
        return QString();
    char value[4096] = {};
    SQLGetPrivateProfileString(name.toUtf8().constData(), key.toUtf8().constData(), "", value,
                               sizeof value, kOdbcIni);
    return QString::fromUtf8(value);
}

COdbcInstaller::Attributes COdbcInstaller::DataSourceAttributes(const QString& name) {
    Attributes attributes;
    if (!IsValidName(name))
        return attributes;
    // Without a key the installer lists the section's keys, each ended by a NUL byte.
    char keys[8192] = {};
    const int length = SQLGetPrivateProfileString(name.toUtf8().constData(), nullptr, "", keys,
                                                  sizeof keys, kOdbcIni);
    for (const QByteArray& key :
         QByteArray(keys, qBound(0, length, int(sizeof keys))).split('\0')) {
        const QString k = QString::fromUtf8(key);
        if (k.isEmpty() || k.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0)
            continue;
        attributes.append({k, DataSourceAttribute(name, k)});
    }
    return attributes;
}

ConnectString::Syntax COdbcInstaller::ConnectSyntaxOfDataSource(const QString& name) {
    return ConnectString::SyntaxOfDriver(DataSourceDriver(name));
}

bool COdbcInstaller::ChangedInThisProcess(const QString& name, QString* driver) {
    const auto it = ChangedSources().constFind(name.toUpper());
    if (it == ChangedSources().constEnd())
        return false;
    *driver = it.value();
    return true;
}
