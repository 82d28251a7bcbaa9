// A new address stock: what is refused before anything changes, the stock on the logon's
// database server, and the move of the logon onto the new stock.

#include "logon/IOLogIn.h"

#include "ConnectString.h"
#include "CreateSchema.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "OdbcInstaller.h"
#include "Services.h"
#include "TextTable.h"
#include "core/DbmsDialect.h"

#include <QFileInfo>

namespace IOLogInNewStockLocal {

enum Msg {
    kMsgSourceTaken = 1130,
    kMsgFileOfStock = 1131,
    kMsgNoDatabaseName = 1132,
    kMsgServerStockFailed = 1133,
};

// The longest name both servers take for a database.
constexpr int kMaxDatabaseName = 63;

bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

// Whether the driver of the data source keeps its database in a file of this machine.
bool NamesAFile(const QString& driver) {
    return ConnectString::SyntaxOfDriver(driver) == ConnectString::Syntax::Plain;
}

bool IsKey(const QString& key, const char* name) {
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool IsDatabaseKey(const QString& key) {
    return IsKey(key, "Database") || IsKey(key, "DB");
}

bool IsLoginKey(const QString& key) {
    return IsKey(key, "UID") || IsKey(key, "User") || IsKey(key, "PWD") || IsKey(key, "Password");
}

} // namespace IOLogInNewStockLocal

QString CIOLogIn::DataSourceRefusal(const QString& dataSource) const {
    using namespace IOLogInNewStockLocal;
    // Registering would replace the source: whoever logs on to it would find the empty stock.
    QString driver;
    const bool taken = COdbcInstaller::ChangedInThisProcess(dataSource, &driver)
                           ? !driver.isEmpty()
                           : COdbcInstaller::DataSourceExists(dataSource);
    return taken ? CTextTable::Format(Msg(kMsgSourceTaken), {dataSource}) : QString();
}

QString CIOLogIn::StockFileRefusal(const QString& targetFile) const {
    using namespace IOLogInNewStockLocal;
    QList<QPair<QString, QString>> stocks; // data source, file
    const QString own = ConnectString::Value(m_strConnect, QStringLiteral("Database"));
    if (!own.isEmpty())
        stocks.append({m_pLogIn->DSN, own});
    for (const COdbcInstaller::Scope scope :
         {COdbcInstaller::Scope::User, COdbcInstaller::Scope::System}) {
        for (const COdbcInstaller::DataSource& source : COdbcInstaller::ListDataSources(scope)) {
            if (!NamesAFile(COdbcInstaller::DataSourceDriver(source.name)))
                continue;
            const QString file =
                COdbcInstaller::DataSourceAttribute(source.name, QStringLiteral("Database"));
            if (!file.isEmpty())
                stocks.append({source.name, file});
        }
    }
    for (const auto& [source, file] : std::as_const(stocks))
        if (SameFile(file, targetFile))
            return CTextTable::Format(Msg(kMsgFileOfStock),
                                      {QFileInfo(targetFile).absoluteFilePath(), source});
    return QString();
}

bool CIOLogIn::MakesStockOnServer() const {
    const CDbmsDialect* dialect = CDbmsDialect::Find(m_pLogIn->DBMS);
    if (!dialect)
        return false;
    const QLatin1String name(dialect->name);
    return name == QLatin1String("POSTGRESQL") || name == QLatin1String("MARIADB") ||
           name == QLatin1String("MYSQL");
}

QString CIOLogIn::ServerStockDatabase(const QString& dataSource) {
    return dataSource.toLower();
}

void CIOLogIn::LeaveStock() {
    // The user leaves the stock logged off, as at the end of the program.
    if (m_pLogIn->UserNr > 0 && m_pDB1->IsOpen())
        LogUser(false);
    m_pDB3->Close();
    m_pDB2->Close();
    m_pDB1->Close();
    m_bConnected = false;
}

int CIOLogIn::CreateServerStock(const QString& dataSource, const QString& connect) {
    using namespace IOLogInNewStockLocal;
    const QString database = ServerStockDatabase(dataSource);
    const CDbmsDialect* dialect = CDbmsDialect::Find(m_pLogIn->DBMS);
    const bool postgres = dialect && QLatin1String(dialect->name) == QLatin1String("POSTGRESQL");
    QString failure = DataSourceRefusal(dataSource);
    // The name goes into CREATE DATABASE as it is.
    if (failure.isEmpty() &&
        (!CExDatabase::IsPlainName(database) || database.size() > kMaxDatabaseName))
        failure = CTextTable::Format(Msg(kMsgNoDatabaseName), {database});

    const QString logonSource = m_pLogIn->DSN;
    const QString driver = COdbcInstaller::DataSourceDriver(logonSource);
    if (failure.isEmpty() && (driver.isEmpty() || !MakesStockOnServer()))
        failure = CTextTable::Format(Msg(783), {dataSource});
    if (!failure.isEmpty()) {
        CServices::Messages().Show(failure);
        m_nError = ErrNoUser;
        return m_nError;
    }

    // The new source reaches the same server as the logon's; the login stays the user's to
    // type.
    COdbcInstaller::Attributes attributes;
    bool named = false;
    for (const auto& [key, value] : COdbcInstaller::DataSourceAttributes(logonSource)) {
        if (IsLoginKey(key))
            continue;
        named = named || IsDatabaseKey(key);
        attributes.append({key, IsDatabaseKey(key) ? database : value});
    }
    if (!named)
        attributes.append({QStringLiteral("Database"), database});

    // Every entry of the source also stands in the connect string: a source this process has
    // just written is opened by its driver's name, and the MariaDB driver then reads none of
    // its entries.
    ConnectString newConnect(ConnectString::SyntaxOfDriver(driver));
    bool written = newConnect.Add(QStringLiteral("DSN"), dataSource);
    for (const auto& [key, value] : std::as_const(attributes))
        written = written && newConnect.Add(key, value);
    for (const auto& [key, value] : ConnectString::Split(connect))
        if (IsLoginKey(key))
            written = written && newConnect.Add(key, value);
    // The stock is filled before it is opened as a data source.
    ConnectString fillConnect(ConnectString::SyntaxOfDriver(driver));
    bool fillWritten = fillConnect.Add(QStringLiteral("DRIVER"), driver);
    for (const auto& [key, value] : ConnectString::Split(newConnect.Text()))
        if (!IsKey(key, "DSN"))
            fillWritten = fillWritten && fillConnect.Add(key, value);

    // CREATE DATABASE runs outside a transaction, as both servers require.
    const QString create =
        postgres
            ? QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(database)
            : QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE "
                             "utf8mb4_unicode_ci")
                  .arg(database);
    // The login record must hold the whole connect string, or a later reconnect would cut it.
    if (!written || !fillWritten || newConnect.Text().size() > CLogIn::ConnectWidth) {
        failure = CTextTable::Format(Msg(783), {dataSource});
    } else if (!m_pDB1->ExecuteSQL(create)) {
        failure =
            CTextTable::Format(Msg(kMsgServerStockFailed), {database, m_pDB1->LastError().message});
    } else {
        CExDatabase stock;
        QString failed;
        if (!stock.OpenEx(fillConnect.Text(), CDatabase::noOdbcDialog))
            failed = stock.LastError().message;
        else if (!CreateSchema(
                     postgres ? SqlDialect::PostgreSQL : SqlDialect::MariaDB,
                     [&stock](const QString& sql) { return stock.ExecuteSQL(sql); }, &failed))
            failed += QLatin1Char('\n') + stock.LastError().message;
        stock.Close();
        if (!failed.isEmpty())
            failure = CTextTable::Format(Msg(kMsgServerStockFailed), {database, failed});
        else if (!COdbcInstaller::RegisterDataSource(dataSource, driver, attributes,
                                                     COdbcInstaller::Scope::User))
            failure = CTextTable::Format(Msg(783), {dataSource});
        if (!failure.isEmpty())
            m_pDB1->ExecuteSQL(QStringLiteral("DROP DATABASE %1").arg(database));
    }
    if (!failure.isEmpty()) {
        CServices::Messages().Show(failure);
        m_nError = ErrNoUser;
        return m_nError;
    }

    LeaveStock();
    return OpenNewStock(dataSource, newConnect.Text());
}

int CIOLogIn::OpenNewStock(const QString& dataSource, const QString& connect) {
    m_pLogIn->SetDSN(dataSource);
    m_pLogIn->SetConnect(connect);
    if (DBOpen(connect) != ErrNone) {
        m_nError = ErrNoUser;
        return m_nError;
    }
    ReadDBMS(m_pDB1.get());

    m_nError = CreateFirstAdmin(m_pLogIn->GetUID(), PasswordTyped(), 0);
    if (m_nError != ErrNone)
        return m_nError;
    m_nError = LookUpUser(m_pLogIn->GetUID(), PasswordTyped());
    if (m_nError != ErrNone)
        return m_nError;
    CServices::Messages().Show(Msg(788));
    m_nError = LogUser(true);
    return m_nError;
}
