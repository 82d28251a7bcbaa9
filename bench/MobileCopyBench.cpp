// The mobile copy of 1,000 and 10,000 addresses: the whole check-out (a new copy with the lookup
// tables, the user's settings and the marked addresses, locked in the stock on scheme 4) and
// the whole check-in of a copy in which every address was changed, against the same rows moved
// by the stock's database itself: on SQLite over an attached copy, INSERT ... SELECT into an
// empty copy and DELETE plus INSERT ... SELECT back into the stock (Attach*); on PostgreSQL, when
// TES_TEST_PG names a server, the same between the stock's tables and tables made like them
// (Bare*).
//
//   build/release/bin/bench_mobile_copy --benchmark_enable_random_interleaving
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only
//
// TES_BENCH_TRACE names a file that gets the statements of each check-out and check-in, one a
// line after a line "== <benchmark>", each after the microseconds since the run began, and the
// runs' named points on standard error.

#include "BackendDialect.h"
#include "BenchDatabase.h"
#include "BenchFixtures.h"
#include "DataFiles.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "OdbcInstaller.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "SqlTrace.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "admin/AdminUser.h"
#include "logon/IOLogIn.h"
#include "sync/MobileSyncRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlext.h>

namespace MobileCopyBenchLocal {

constexpr int kStock = 10000;
constexpr int kClerk = 3;
constexpr int kScheme = 4;

// The address tables the copy takes of each address.
const char* const kTables[] = {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ"};

struct Fixture : BenchDatabase {
    QTemporaryDir dir;
    QByteArray oldIni;
    bool hadIni = false;
    std::unique_ptr<CIOLogIn> logInProc;
    QString templateFile;
    QString defaultsFile;
    // The copy as a check-out left it, for the check-ins.
    QString outCopy;
    int outCount = 0;
    int round = 0;

    TestBackend::Kind kind;

    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend), kind(backend.kind) {
        hadIni = qEnvironmentVariableIsSet("ODBCINI");
        oldIni = qgetenv("ODBCINI");
        qputenv("ODBCINI", QFile::encodeName(dir.filePath(QStringLiteral("odbc.ini"))));
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
            !builder.AddCommunicationKinds() || !builder.AddAttributes(2) ||
            !builder.AddAddresses(kStock, 7, 2))
            return;
        const FixtureUser& clerk = FixtureBuilder::Users()[kClerk - 1];
        // The clerk made and may change every address: all of them go out locked.
        if (!SQL_SUCCEEDED(raw.Exec(QStringLiteral("UPDATE ADRESSEN SET CREATEUSER = '%1', "
                                                   "PRIVAT = 0, LOKAL = 0, STUFE = 9")
                                        .arg(clerk.fullName))) ||
            !SQL_SUCCEEDED(raw.Exec(QStringLiteral("UPDATE ADMINUSER SET POS1 = '%1' WHERE "
                                                   "USERNR = %2")
                                        .arg(QString::number(kScheme), QString::number(kClerk)))))
            return;
        texts.Fill();
        // The login procedure starts from a cleared login record.
        logInProc = std::make_unique<CIOLogIn>(QStringLiteral("T"), &login, &texts);
        login.SetUserNr(clerk.userNr);
        login.SetGruppeNr(clerk.groupNr);
        login.SetStufe(clerk.stufe);
        login.SetVollerName(clerk.fullName);
        login.SetUID(clerk.name);
        login.SetAdmin(0);
        login.SetFunktionen(QString(250, QLatin1Char('1')));
        login.SetMobilSchema(kScheme);
        login.SetMobilSemaphore(CAdminUser::MobileKey(clerk.userNr, clerk.fullName));
        templateFile = DataFiles::Locate(QStringLiteral("tes6leer.db"));
        defaultsFile = DataFiles::Locate(QStringLiteral("daten.txt"));
        logInProc->SetDefaultSourcePlaces(templateFile, dir.path(), dir.path());
        ok = !templateFile.isEmpty() && !defaultsFile.isEmpty() && Open(db, backend);
    }
    ~Fixture() {
        if (hadIni)
            qputenv("ODBCINI", oldIni);
        else
            qunsetenv("ODBCINI");
    }

    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    static QList<int32_t> Numbers(int count) {
        QList<int32_t> numbers;
        for (int32_t nr = 1; nr <= count; ++nr)
            numbers << nr;
        return numbers;
    }
    bool Exec(RawOdbc& on, const QString& sql) {
        const SQLRETURN rc = on.Exec(sql);
        return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    }
    static void Remove(const QString& file) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(file + QLatin1String(suffix));
    }

    // The stock's stamps before any check-out: a check-in takes the copy's later ones, which
    // would make every address of the next copy one changed in the stock as well.
    bool OldStamps() {
        return Exec(raw, QStringLiteral("UPDATE ADRESSEN SET MODIFYDATE = '20200101000000'"));
    }

    // Nothing out: the clerk's row and the addresses as before any check-out.
    bool NothingOut() {
        COdbcInstaller::RemoveDataSource(login.GetMobilSemaphore(), COdbcInstaller::Scope::User);
        Remove(Path("copy.db"));
        login.SetMobilInUse(QString());
        login.SetMobilInUse2(QString());
        return Exec(raw, QStringLiteral("UPDATE ADMINUSER SET AKTIVIN = '__A_______', POS2 = "
                                        "NULL, CHECK1 = NULL WHERE USERNR = %1")
                             .arg(kClerk)) &&
               Exec(raw, QStringLiteral("UPDATE ADRESSEN SET SEMAPHORE = ' ', INUSE = ' '")) &&
               OldStamps() && Exec(raw, QStringLiteral("DELETE FROM INFODATA"));
    }

    // A copy of `count` addresses is out, every address of it changed since the check-out.
    bool CopyOut(int count) {
        if (outCount != count) {
            if (!NothingOut())
                return false;
            CMobileSyncRun run(&db, &login, logInProc.get());
            run.m_defaultsFile = defaultsFile;
            if (run.CheckOut(Path("copy.db"), Numbers(count), 0) != CMobileSyncRun::Result::Done)
                return false;
            outCopy = Path("copy.out");
            Remove(outCopy);
            if (!QFile::copy(Path("copy.db"), outCopy))
                return false;
            outState = login.MobilInUse2;
            outCount = count;
        }
        // What the check-in changed goes back to the state right after the check-out: the
        // copy, and the stock's stamps (OldStamps).
        Remove(Path("copy.db"));
        if (!OldStamps())
            return false;
        if (!QFile::copy(outCopy, Path("copy.db")) ||
            !logInProc->RegisterMobileCopy(Path("copy.db")))
            return false;
        login.SetMobilInUse(outState);
        login.SetMobilInUse2(outState);
        const QString key = login.GetMobilSemaphore();
        if (!Exec(raw, QStringLiteral("UPDATE ADMINUSER SET AKTIVIN = 'BVA_______', POS2 = '%1', "
                                      "CHECK1 = '%2' WHERE USERNR = %3")
                           .arg(outState, key, QString::number(kClerk))) ||
            !Exec(raw, QStringLiteral("UPDATE ADRESSEN SET SEMAPHORE = '%1' WHERE TESNR <= %2")
                           .arg(key, QString::number(count))) ||
            !Exec(raw, QStringLiteral("DELETE FROM INFODATA")))
            return false;
        RawOdbc copy;
        const QString stamp = QStringLiteral("2099%1").arg(++round, 10, 10, QLatin1Char('0'));
        return copy.Connect(QStringLiteral("DRIVER={SQLite3};Database=%1").arg(Path("copy.db"))) &&
               Exec(copy, QStringLiteral("UPDATE ADRESSEN SET NAME = 'Im Feld %1', MODIFYDATE = "
                                         "'%2'")
                              .arg(QString::number(round), stamp));
    }
    QString outState;

    // The bare side: an empty copy beside the stock's tables, in the stock's database. On
    // SQLite the copy's file attached to the stock; on a server tables m_* made like the
    // stock's, indexes included.
    bool BareCopy(const QString& file) {
        if (kind == TestBackend::SQLite) {
            Remove(file);
            return QFile::copy(templateFile, file) &&
                   Exec(raw, QStringLiteral("ATTACH DATABASE '%1' AS m").arg(file));
        }
        for (const char* table : kTables)
            if (!Exec(raw, QStringLiteral("DROP TABLE IF EXISTS m_%1").arg(QLatin1String(table))) ||
                !Exec(raw, QStringLiteral("CREATE TABLE m_%1 (LIKE %1 INCLUDING ALL)")
                               .arg(QLatin1String(table))))
                return false;
        return true;
    }
    QString Bare(const char* table) const {
        return (kind == TestBackend::SQLite ? QStringLiteral("m.") : QStringLiteral("m_")) +
               QLatin1String(table);
    }
    bool BareDone() {
        return kind != TestBackend::SQLite || Exec(raw, QStringLiteral("DETACH DATABASE m"));
    }
};

// The statements of one timed run into the file TES_BENCH_TRACE names, while it lives.
struct StatementTrace {
    QFile file;
    QElapsedTimer clock;
    StatementTrace(const char* run, const TestBackend& backend, int count) {
        file.setFileName(qEnvironmentVariable("TES_BENCH_TRACE"));
        if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        file.write(QByteArray("== ") + run + '/' + backend.name.c_str() + '/' +
                   QByteArray::number(count) + '\n');
        clock.start();
        SqlTrace::SetObserver([this](const QByteArray& sql) {
            file.write(QByteArray::number(clock.nsecsElapsed() / 1000) + ' ' + sql + '\n');
        });
    }
    ~StatementTrace() {
        if (file.isOpen())
            SqlTrace::SetObserver({});
    }
};

void BM_CheckOut(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("fixture failed");
        return;
    }
    const int count = int(state.range(0));
    const QList<int32_t> numbers = Fixture::Numbers(count);
    for (auto _ : state) {
        state.PauseTiming();
        f.outCount = 0;
        if (!Ready(state, f.raw, f.NothingOut()))
            break;
        CMobileSyncRun run(&f.db, &f.login, f.logInProc.get());
        run.m_defaultsFile = f.defaultsFile;
        if (qEnvironmentVariableIsSet("TES_BENCH_TRACE"))
            run.m_onPoint = [](const char* point, int n) { fprintf(stderr, "%s %d\n", point, n); };
        StatementTrace trace("CheckOut", backend, count);
        state.ResumeTiming();
        if (run.CheckOut(f.Path("copy.db"), numbers, 0) != CMobileSyncRun::Result::Done) {
            state.SkipWithError(
                ("check-out failed: " + services.messages.Texts().join(' ')).toStdString().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AttachCheckOut(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("fixture failed");
        return;
    }
    const int count = int(state.range(0));
    const QString file = f.Path("bare.db");
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.BareCopy(file)))
            break;
        state.ResumeTiming();
        bool ok = true;
        for (const char* table : kTables)
            ok = ok && f.Exec(f.raw, QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE "
                                                    "TESNR <= %3")
                                         .arg(f.Bare(table), QLatin1String(table),
                                              QString::number(count)));
        state.PauseTiming();
        if (!Ready(state, f.raw, f.BareDone() && ok))
            break;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_CheckIn(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("fixture failed");
        return;
    }
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        if (!f.CopyOut(count)) {
            state.SkipWithError(
                ("no copy out: " + services.messages.Texts().join(' ')).toStdString().c_str());
            break;
        }
        CMobileSyncRun run(&f.db, &f.login, f.logInProc.get());
        StatementTrace trace("CheckIn", backend, count);
        state.ResumeTiming();
        if (run.CheckIn() != CMobileSyncRun::Result::Done) {
            state.SkipWithError(
                ("check-in failed: " + services.messages.Texts().join(' ')).toStdString().c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_AttachCheckIn(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("fixture failed");
        return;
    }
    const int count = int(state.range(0));
    const QString file = f.Path("bare.db");
    for (auto _ : state) {
        state.PauseTiming();
        // A copy of the rows, every address changed.
        bool ok = f.BareCopy(file);
        for (const char* table : kTables)
            ok = ok && f.Exec(f.raw, QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE "
                                                    "TESNR <= %3")
                                         .arg(f.Bare(table), QLatin1String(table),
                                              QString::number(count)));
        ok = ok && f.Exec(f.raw,
                          QStringLiteral("UPDATE %1 SET NAME = 'Im Feld'").arg(f.Bare("ADRESSEN")));
        if (!Ready(state, f.raw, ok))
            break;
        state.ResumeTiming();
        for (const char* table : kTables)
            ok = ok &&
                 f.Exec(f.raw, QStringLiteral("DELETE FROM %1 WHERE TESNR IN (SELECT TESNR FROM "
                                              "%2)")
                                   .arg(QLatin1String(table), f.Bare("ADRESSEN"))) &&
                 f.Exec(f.raw, QStringLiteral("INSERT INTO %1 SELECT * FROM %2")
                                   .arg(QLatin1String(table), f.Bare(table)));
        state.PauseTiming();
        if (!Ready(state, f.raw, f.BareDone() && ok))
            break;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace MobileCopyBenchLocal

int main(int argc, char** argv) {
    using namespace MobileCopyBenchLocal;
    QCoreApplication app(argc, argv);
    for (const TestBackend& backend : AvailableTestBackends()) {
        if (backend.kind == TestBackend::MariaDB)
            continue;
        const std::string name = backend.name;
        for (const auto& [label, fn] :
             {std::pair{"CheckOut", &BM_CheckOut}, std::pair{"AttachCheckOut", &BM_AttachCheckOut},
              std::pair{"CheckIn", &BM_CheckIn}, std::pair{"AttachCheckIn", &BM_AttachCheckIn}}) {
            // A server has no attached copy: its bare side moves the rows between its own tables.
            std::string shown = label;
            if (backend.kind != TestBackend::SQLite && shown.rfind("Attach", 0) == 0)
                shown = "Bare" + shown.substr(6);
            benchmark::RegisterBenchmark((shown + "/" + name).c_str(), fn, backend)
                ->Arg(1000)
                ->Arg(10000)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->UseRealTime();
        }
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
