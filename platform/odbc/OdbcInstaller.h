#pragma once
// Registers, lists and removes ODBC data sources of the user (~/.odbc.ini or $ODBCINI) and of
// the system ($ODBCSYSINI/odbc.ini, usually /etc). An SQLite data source is written straight
// into the ini files: the Linux SQLite driver has no setup library that could do it.

#include "ConnectString.h"
#include "OdbcError.h"

#include <QList>
#include <QPair>
#include <QString>

class COdbcInstaller {
public:
    enum class Scope { User, System };

    struct DataSource {
        QString name;
        QString driver; // as the listing reports it (the driver's name)
        Scope scope;
    };

    using Attributes = QList<QPair<QString, QString>>;

    // Name of the driver in odbcinst.ini that our SQLite data sources use.
    static QString SqliteDriverName() { return QStringLiteral("SQLite3"); }
    // Busy timeout of our SQLite data sources: a writer waits this long for another's lock.
    static constexpr int kSqliteBusyTimeoutMs = 10000;
    // Absolute path of our SQLite extension, which sits beside the programs.
    static QString SqliteExtensionPath();

    // Registers (or updates) an SQLite data source for the database file, in WAL mode, with
    // the busy timeout and our extension. Registering the same source twice is harmless.
    // Fails when the extension is not beside the program.
    static bool RegisterSqliteDataSource(const QString& name, const QString& databaseFile,
                                         Scope scope, OdbcError* error = nullptr);
    // Registers (or updates) a data source of any driver with the given attributes.
    static bool RegisterDataSource(const QString& name, const QString& driver,
                                   const Attributes& attributes, Scope scope,
                                   OdbcError* error = nullptr);
    static bool RemoveDataSource(const QString& name, Scope scope, OdbcError* error = nullptr);

    static QList<DataSource> ListDataSources(Scope scope);
    static bool DataSourceExists(const QString& name);
    static bool DataSourceExists(const QString& name, Scope scope);
    // The Driver entry of a data source (a name or a library path); empty when unknown.
    static QString DataSourceDriver(const QString& name);
    // Any entry of a data source as the driver manager finds it (the user's source before the
    // system's); empty when unknown.
    static QString DataSourceAttribute(const QString& name, const QString& key);
    // Every entry of a data source but its Driver, in the order of its section (the user's
    // source before the system's); empty when unknown.
    static Attributes DataSourceAttributes(const QString& name);
    // Whether the driver, named as a data source's Driver entry or a connect string's DRIVER
    // names it (a name of odbcinst.ini or a library path), can be loaded here: false when the
    // name is not registered or its library is not found. library gets the library the name
    // stands for (empty for a name that is not registered).
    static bool DriverInstalled(const QString& driver, QString* library = nullptr);
    // How values must be written into a connect string that names this data source.
    static ConnectString::Syntax ConnectSyntaxOfDataSource(const QString& name);

    // A data-source name the ini files and the driver manager accept.
    static bool IsValidName(const QString& name);

    // The driver manager caches what it read from the ini files for some seconds, also that a
    // data source was missing, and our writes do not reach that cache. So the database object
    // asks here about sources this process registered or removed: the driver of a registered
    // one (to name it in the connect string), an empty text for a removed one, and false when
    // this process has not touched the source.
    static bool ChangedInThisProcess(const QString& name, QString* driver);
};
