/*
 * Sets up a fresh database in the constructor, step by step; the first failure puts its text into
 * m_error, which is what IsValid reports, and skips the rest. User turns a number into name and
 * password for the inserted rows, the server logins and the start strings alike, so the three
 * agree. The setup runs on one raw connection, closed at the end, while ConnectChecker opens
 * connections for other callers.
 */
#include "LoadStock.h"

#include "BackendDialect.h"
#include "FixtureBuilder.h"
#include "TestDataSource.h"

#include <QThread>

LoadStock::LoadStock(const TestBackend& backend, int addresses, int users)
    : m_backend(backend), m_dialect(DialectOf(backend.kind)), m_database(backend) {
    if (!m_database.IsValid()) {
        m_error = m_database.Error();
        return;
    }
    if (!m_raw.Connect(m_database.ConnectString())) {
        m_error = m_raw.LastError();
        return;
    }
    // Fill has to come first: the rows of AddUsers copy a fixture user, and the grants of
    // AddLogins on PostgreSQL reach only tables that exist by then.
    if (!Fill(addresses) || !AddUsers(users) || !AddLogins(users))
        return;
    m_source = std::make_unique<TestDataSource>(m_database.ConnectString());
    if (!m_source->IsValid())
        m_error = QStringLiteral("no data source");
    m_raw.Disconnect();
}

// Defaulted here, where TestDataSource is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
LoadStock::~LoadStock() = default;

int LoadStock::FixtureUsers() {
    return int(FixtureBuilder::Users().size());
}

FixtureUser LoadStock::User(int userNr) {
    // User numbers start at 1. With four fixture users, number 4 reads index 3 of the fixture and
    // number 5 becomes "load5".
    if (userNr <= FixtureUsers())
        return FixtureBuilder::Users().at(userNr - 1);
    const QString n = QString::number(userNr);
    return {userNr,
            1,
            0,
            QStringLiteral("load") + n,
            QStringLiteral("Arbeiter ") + n,
            QStringLiteral("Last-") + n};
}

QString LoadStock::DataSource() const {
    return m_source ? m_source->Name() : QString();
}

QString LoadStock::StartString(const QString& dataSource, int userNr) {
    const FixtureUser user = User(userNr);
    return dataSource + QStringLiteral(" - ") + user.name + QLatin1Char('/') + user.password;
}

bool LoadStock::ConnectChecker(RawOdbc* raw) const {
    constexpr int kAttempts = 300; // 30 s
    for (int i = 0; i < kAttempts; ++i) {
        if (raw->Connect(m_database.ConnectString()))
            return true;
        // The 300 pauses of 100 ms make the 30 s; the time the failing connects take comes on top.
        QThread::msleep(100);
    }
    return false;
}

bool LoadStock::Exec(const QString& sql) {
    // An UPDATE that matches no row answers SQL_NO_DATA on some drivers.
    if (const SQLRETURN rc = m_raw.Exec(sql); SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return true;
    m_error = m_raw.LastError() + QStringLiteral(" in: ") + sql;
    return false;
}

bool LoadStock::Fill(int addresses) {
    FixtureBuilder builder(m_raw, m_dialect);
    if (!builder.Build({.addresses = addresses, .seed = 4711, .attributes = 12})) {
        m_error = builder.LastError();
        return false;
    }
    // The flags start as 250 characters '0' rather than a short "0", since
    // LoadCounter::OfAttributes answers -1 for a string shorter than a whole column.
    const QString noFlags = QStringLiteral("'%1'").arg(QString(250, QLatin1Char('0')));
    return Exec(QStringLiteral("update ADMININFO set LOGONOFF = 'j'")) &&
           Exec(QStringLiteral("update ADRESSEN set ZUSATZ2 = '0'")) &&
           Exec(QStringLiteral("update TESKOMM set KOMM25 = '0'")) &&
           Exec(QStringLiteral("update TESBANK set SONSTIGES = '0'")) &&
           Exec(QStringLiteral("update TESATTR set ATTRNR2 = ") + noFlags);
}

// The server checks the passwords: each fixture user logs on as a login of his own. Logins
// outlive the database; the servers of the harness are thrown away with their logins.
// Copies of the first fixture user under numbers and names of their own; the servers check
// the passwords, so the row's hash does not matter.
bool LoadStock::AddUsers(int users) {
    for (int n = FixtureUsers() + 1; n <= users; ++n) {
        const FixtureUser user = User(n);
        // The values go into one call of arg, which replaces all placeholders in a single pass, so
        // a percent sign in a name is not taken for a placeholder.
        if (!Exec(QStringLiteral(
                      "insert into ADMINUSER (USERNR, GRUPPENR, STUFE, BENUTZERATTRIBUT, BATTRART, "
                      "LOGINTIME, AKTIVIN, GLOBAL, VOLLERNAME, NAME, PASSWORT, POS1, POS2, CHECK1, "
                      "CHECK2, CHECK3, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) select %1, "
                      "%2, STUFE, BENUTZERATTRIBUT, BATTRART, LOGINTIME, AKTIVIN, GLOBAL, '%3', "
                      "'%4', PASSWORT, POS1, POS2, CHECK1, CHECK2, CHECK3, CREATEUSER, CREATEDATE, "
                      "MODIFYUSER, MODIFYDATE from ADMINUSER where USERNR = 1")
                      .arg(QString::number(n), QString::number(user.groupNr), user.fullName,
                           user.name)))
            return false;
    }
    return true;
}

bool LoadStock::AddLogins(int users) {
    // The fixture users get their logins even when fewer users are asked for.
    for (int n = 1; n <= qMax(users, FixtureUsers()); ++n) {
        const FixtureUser user = User(n);
        // A quote in the password is doubled, so that it does not end the SQL literal.
        const QString password = QString(user.password).replace(QLatin1Char('\''), "''");
        if (m_backend.kind == TestBackend::PostgreSQL) {
            // A role left from an earlier stock gets its password set again; only if that fails is
            // it created. The first try goes to m_raw directly because Exec would record the
            // expected failure in m_error and make the whole stock invalid.
            if (!SQL_SUCCEEDED(m_raw.Exec(QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD '%2'")
                                              .arg(user.name, password))) &&
                !Exec(
                    QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(user.name, password)))
                return false;
            if (!Exec(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1")
                          .arg(user.name)))
                return false;
        } else if (m_backend.kind == TestBackend::MariaDB) {
            // A MariaDB account is a pair of user name and host, so each user needs one for either
            // way of naming the local machine.
            for (const char* host : {"127.0.0.1", "localhost"}) {
                if (!Exec(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'%2' IDENTIFIED BY '%3'")
                              .arg(user.name, QLatin1String(host), password)) ||
                    !Exec(QStringLiteral("GRANT ALL ON `%1`.* TO '%2'@'%3'")
                              .arg(m_database.Name(), user.name, QLatin1String(host))))
                    return false;
            }
        }
    }
    return true;
}
