// The nine standard quality checks over 100,000 addresses: each check's selection built through
// the evaluation statement and its numbers listed over ODBC, against the same nine statements
// run bare by the database's own command-line client (psql, sqlite3, its start included) in the
// same run. The counter is the number of findings, which both must agree on. PostgreSQL runs
// when TES_TEST_PG names a server (the private servers of scripts/test-servers), SQLite always.

#include "BackendDialect.h"
#include "BenchDatabase.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "QualitaetChecks.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "filters/IOAuswertungen.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kAddresses = 100000;

struct Fixture : BenchDatabase {
    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
            !builder.AddAddresses(kAddresses, 4711, 0))
            return;
        // Gaps for the checks to find: every tenth first name, every seventh country, every
        // thirteenth street (with a street addition on every other of them).
        for (const char* sql :
             {"UPDATE ADRESSEN SET VORNAME = '' WHERE TESNR % 10 = 0",
              "UPDATE ADRESSEN SET LANDKENNUNG = '' WHERE TESNR % 7 = 0",
              "UPDATE ADRESSEN SET STRASSE = '', STRZUSATZ = 'Hinterhaus' WHERE TESNR % 26 = 0",
              "UPDATE ADRESSEN SET STRASSE = '' WHERE TESNR % 13 = 0"})
            if (!SQL_SUCCEEDED(raw.Exec(QString::fromLatin1(sql))))
                return;
        texts.Fill();
        login.SetUserNr(1);
        login.SetVollerName(QStringLiteral("Anna Admin"));
        login.SetUpperFunc(QStringLiteral("UPPER"));
        login.SetLikeWildcard(QStringLiteral("%"));
        db.m_pTexts = &texts;
        db.m_pLogIn = &login;
        ok = db.OpenEx(fresh->ConnectString(), CDatabase::noOdbcDialog);
    }
};

const QStringList kKinds = {QStringLiteral("Firma"), QStringLiteral("Privatperson")};

// The nine selection statements as the checks build them, one to a line, for the client.
QByteArray Statements(Fixture& f) {
    CIOAuswertungen evaluations(&f.db);
    QStringList statements;
    for (const QualitaetChecks::Check& check : QualitaetChecks::kStandard)
        statements << QualitaetChecks::Selection(evaluations, &f.login, kKinds, check.conditions)
                              .simplified() +
                          QLatin1Char(';');
    return statements.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// A value of the server's connect string ("Port=5433;", "PWD={a;b}}c}").
QString ConnectValue(const QString& connect, const QString& key) {
    qsizetype at = 0;
    while (at < connect.size()) {
        const qsizetype equals = connect.indexOf(QLatin1Char('='), at);
        if (equals < 0)
            break;
        const bool wanted =
            connect.mid(at, equals - at).trimmed().compare(key, Qt::CaseInsensitive) == 0;
        QString value;
        qsizetype end = equals + 1;
        if (end < connect.size() && connect.at(end) == QLatin1Char('{')) {
            // Braced: "}}" is one "}", a single "}" ends it.
            for (++end; end < connect.size(); ++end) {
                if (connect.at(end) == QLatin1Char('}')) {
                    if (end + 1 < connect.size() && connect.at(end + 1) == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        ++end;
                        continue;
                    }
                    ++end;
                    break;
                }
                value += connect.at(end);
            }
        } else {
            const qsizetype semicolon = connect.indexOf(QLatin1Char(';'), end);
            const qsizetype stop = semicolon < 0 ? connect.size() : semicolon;
            value = connect.mid(end, stop - end);
            end = stop;
        }
        if (wanted)
            return value;
        at = end + 1;
    }
    return QString();
}

void BM_Checks(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    qsizetype found = 0;
    for (auto _ : state) {
        CIOAuswertungen evaluations(&f.db);
        CAdressCache cache(&f.db);
        found = 0;
        for (const QualitaetChecks::Check& check : QualitaetChecks::kStandard) {
            QList<uint32_t> numbers;
            cache.ListTesNr(
                QualitaetChecks::Selection(evaluations, &f.login, kKinds, check.conditions),
                &numbers);
            found += numbers.size();
        }
    }
    state.counters["found"] = double(found);
}

// The same nine statements through the command-line client, its start included.
void BM_Client(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    QString program;
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (backend.kind == TestBackend::SQLite) {
        program = QStringLiteral("sqlite3");
        arguments = {QStringLiteral("-batch"), f.fresh->Name()};
    } else {
        program = QStringLiteral("psql");
        const QString& server = backend.serverConn;
        arguments = {QStringLiteral("-X"), QStringLiteral("-q"),
                     QStringLiteral("-A"), QStringLiteral("-t"),
                     QStringLiteral("-h"), ConnectValue(server, QStringLiteral("Servername")),
                     QStringLiteral("-p"), ConnectValue(server, QStringLiteral("Port")),
                     QStringLiteral("-U"), ConnectValue(server, QStringLiteral("UID")),
                     QStringLiteral("-d"), f.fresh->Name()};
        // The password goes to the client through its environment, never its arguments.
        environment.insert(QStringLiteral("PGPASSWORD"),
                           ConnectValue(server, QStringLiteral("PWD")));
    }
    const QByteArray statements = Statements(f);
    qsizetype found = 0;
    for (auto _ : state) {
        QProcess client;
        client.setProcessEnvironment(environment);
        client.start(program, arguments);
        client.write(statements);
        client.closeWriteChannel();
        if (!client.waitForFinished(120000) || client.exitCode() != 0) {
            state.SkipWithError(client.readAllStandardError().constData());
            break;
        }
        found = client.readAllStandardOutput().count('\n');
    }
    state.counters["found"] = double(found);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        benchmark::RegisterBenchmark(("QualityChecks/" + b.name).c_str(), BM_Checks, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareClient/" + b.name).c_str(), BM_Client, b)
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
