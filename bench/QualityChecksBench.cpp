// The nine standard quality checks over 100,000 addresses: each check's selection built through
// the evaluation statement and its numbers listed over ODBC, against the same nine statements
// run bare by the database's own command-line client (psql, mariadb, sqlite3, its start
// included) in the same run. The counter is the number of findings, which both must agree on.
// PostgreSQL and MariaDB run when TES_TEST_PG and TES_TEST_MARIADB name their servers (the
// private servers of scripts/test-servers), SQLite always.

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
        ok = Open(db, backend);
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
    const ClientCall call =
        ClientFor(backend, f.fresh->Name(),
                  backend.kind == TestBackend::SQLite ? QStringList{QStringLiteral("-batch")}
                  : backend.kind == TestBackend::MariaDB
                      ? QStringList{QStringLiteral("-B"), QStringLiteral("-N")}
                      : QStringList{QStringLiteral("-A"), QStringLiteral("-t")});
    const QByteArray statements = Statements(f);
    qsizetype found = 0;
    for (auto _ : state) {
        QProcess client;
        client.setProcessEnvironment(call.environment);
        client.start(call.program, call.arguments);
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
