// The nine standard quality checks over 100,000 addresses: each check's selection built through
// the evaluation statement and its numbers listed, against the nine bare selection statements
// run by the database's own command-line client (psql, sqlite3) in the same run. The checks
// find what the generated stock leaves empty; the counter is the number of findings.

#include "BackendDialect.h"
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
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kAddresses = 100000;

struct Fixture {
    std::unique_ptr<FreshDatabase> fresh;
    RawOdbc raw;
    CExDatabase db;
    CTextTable texts;
    CLogIn login;
    bool ok = false;

    explicit Fixture(const TestBackend& backend) : fresh(std::make_unique<FreshDatabase>(backend)) {
        if (!fresh->IsValid() || !raw.Connect(fresh->ConnectString()))
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
            !builder.AddAddresses(kAddresses, 4711, 0))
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

// The column of a field code the standard checks use.
QString ColumnOf(int field) {
    using namespace QualitaetChecks;
    switch (field) {
    case kBriefanrede:
        return QStringLiteral("BANREDE");
    case kAnrede:
        return QStringLiteral("ANREDE");
    case kVorname:
        return QStringLiteral("VORNAME");
    case kName:
        return QStringLiteral("NAME");
    case kZusatz:
        return QStringLiteral("ZUSATZ");
    case kLand:
        return QStringLiteral("LANDKENNUNG");
    case kStrasse:
        return QStringLiteral("STRASSE");
    case kPlz:
        return QStringLiteral("PLZ");
    case kStrZusatz:
        return QStringLiteral("STRZUSATZ");
    case kPostfach:
        return QStringLiteral("POSTFACH");
    case kPostfachPlz:
        return QStringLiteral("PPLZ");
    case kGrosskundenPlz:
        return QStringLiteral("GPLZ");
    default:
        return QString();
    }
}

// The nine checks as plain statements on ADRESSEN, one to a line.
QByteArray BareStatements() {
    QStringList statements;
    for (const QualitaetChecks::Check& check : QualitaetChecks::kStandard) {
        QStringList parts;
        for (const QualitaetChecks::Condition& c : check.conditions)
            parts << (c.filled ? QStringLiteral("%1 >= 'A' AND %1 <= 'Zzzzzz'")
                               : QStringLiteral("%1 = ''"))
                         .arg(ColumnOf(c.field));
        statements << QStringLiteral("SELECT TESNR FROM ADRESSEN WHERE %1 ORDER BY ADRESSE, TESNR;")
                          .arg(parts.join(QStringLiteral(" AND ")));
    }
    return statements.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// A value of the server's connect string ("Port=5433;").
QString ConnectValue(const QString& connect, const char* key) {
    const QRegularExpression re(QStringLiteral("(?:^|;)%1=\\{?([^;}]*)").arg(QLatin1String(key)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(connect).captured(1);
}

void BM_Checks(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    const QStringList kinds = {QStringLiteral("Firma"), QStringLiteral("Privatperson")};
    qsizetype found = 0;
    for (auto _ : state) {
        CIOAuswertungen evaluations(&f.db);
        CAdressCache cache(&f.db);
        found = 0;
        for (const QualitaetChecks::Check& check : QualitaetChecks::kStandard) {
            QList<uint32_t> numbers;
            cache.ListTesNr(
                QualitaetChecks::Selection(evaluations, &f.login, kinds, check.conditions),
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
                     QStringLiteral("-h"), ConnectValue(server, "Servername"),
                     QStringLiteral("-p"), ConnectValue(server, "Port"),
                     QStringLiteral("-U"), ConnectValue(server, "UID"),
                     QStringLiteral("-d"), f.fresh->Name()};
        // The password goes to the client through its environment, never its arguments.
        environment.insert(QStringLiteral("PGPASSWORD"), ConnectValue(server, "PWD"));
    }
    const QByteArray statements = BareStatements();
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
    for (const TestBackend& b : AvailableTestBackends()) {
        if (b.kind == TestBackend::MariaDB)
            continue;
        benchmark::RegisterBenchmark(("QualityChecks/" + b.name).c_str(), BM_Checks, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareClient/" + b.name).c_str(), BM_Client, b)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DropFixtures<Fixture>();
    return 0;
}
