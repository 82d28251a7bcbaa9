// The rebuild of PLZINT from 100,000 addresses (CIOPLZ::Update: every address read, the new
// pairs inserted in batches in one transaction) against one bare INSERT ... SELECT DISTINCT
// ... WHERE NOT EXISTS that adds the same rows on the server, sent over ODBC and, in the same
// run, by the database's own client (psql, mariadb, sqlite3) as an administrator would type
// it; on SQLite and each server given. Each run starts from a PLZINT of one row. The generated
// addresses share a few hundred pairs; the "Distinct" runs give every address a large-customer
// postcode of its own as well, some 100,000 pairs more. TES_BENCH_ADDRESSES sets another number of
// addresses.

#include "BackendDialect.h"
#include "BenchDatabase.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "postal/IOPLZ.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlext.h>

namespace {

int Addresses() {
    const int n = qEnvironmentVariableIntValue("TES_BENCH_ADDRESSES");
    return n > 0 ? n : 100000;
}

const int kAddresses = Addresses();

// The same pairs as the rebuild: street, post box and large customer, trimmed, complete, the
// postcode at most 15 characters, each once.
const char* const kBareInsert =
    "INSERT INTO PLZINT (ID, PLZ, ORT) SELECT DISTINCT C.ID, C.PLZ, C.ORT FROM ("
    "SELECT LANDKENNUNG AS ID, TRIM(PLZ) AS PLZ, TRIM(ORT) AS ORT FROM ADRESSEN "
    "UNION ALL SELECT LANDKENNUNG, TRIM(PPLZ), TRIM(PFORT) FROM ADRESSEN "
    "UNION ALL SELECT LANDKENNUNG, TRIM(GPLZ), TRIM(GKORT) FROM ADRESSEN) C "
    "WHERE TRIM(C.ID) <> '' AND C.PLZ <> '' AND C.ORT <> '' AND LENGTH(C.PLZ) <= 15 AND NOT "
    "EXISTS (SELECT P.ID FROM PLZINT P WHERE P.ID = C.ID AND P.PLZ = C.PLZ AND P.ORT = C.ORT)";

struct Fixture : BenchDatabase {
    CExDatabase reader;

    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddAddresses(kAddresses, 4711, 0))
            return;
        texts.Fill();
        login.SetVollerName(QStringLiteral("Anna Admin"));
        for (CExDatabase* connection : {&db, &reader}) {
            if (!Open(*connection, backend))
                return;
        }
        ok = true;
    }

    // PLZINT with its one row of before the rebuild.
    bool Reset() {
        // An ODBC 3 driver answers SQL_NO_DATA for a DELETE of no row.
        const SQLRETURN rc = raw.Exec(QStringLiteral("DELETE FROM PLZINT"));
        return (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) &&
               SQL_SUCCEEDED(raw.Exec(
                   QStringLiteral("INSERT INTO PLZINT (ID, PLZ, ORT) VALUES ('D', '53111', "
                                  "'Bonn')")));
    }
    // The statement typed into the database's own client; false with the reason in `error`.
    bool RunByClient(const TestBackend& backend, QString* error) {
        return RunClient(backend, fresh->Name(), QString::fromLatin1(kBareInsert), error);
    }
    int Rows() {
        int32_t rows = 0;
        db.SQL_FetchLong(QStringLiteral("SELECT COUNT(*) FROM PLZINT"), &rows);
        return rows;
    }
};

// How the rows are added: the rebuild, the bare statement over ODBC, or by the client.
enum class Way { Update, BareOdbc, Client };

void BM_Rebuild(benchmark::State& state, TestBackend backend, Way way, bool distinct) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    // Registered after the runs on the shared pairs, so that those still see them alone; the
    // numbers from 0 fit the five characters of GPLZ up to 100,000 addresses.
    if (distinct && !SQL_SUCCEEDED(f.raw.Exec(
                        QStringLiteral("UPDATE ADRESSEN SET GPLZ = TESNR - 1, GKORT = ORT")))) {
        state.SkipWithError(f.raw.LastError().toStdString().c_str());
        return;
    }
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Reset()))
            break;
        state.ResumeTiming();
        if (way == Way::BareOdbc || way == Way::Client) {
            QString error;
            if (way == Way::BareOdbc &&
                !SQL_SUCCEEDED(f.raw.Exec(QString::fromLatin1(kBareInsert))))
                error = f.raw.LastError();
            else if (way == Way::Client)
                f.RunByClient(backend, &error);
            if (!error.isEmpty()) {
                state.SkipWithError(error.toStdString().c_str());
                break;
            }
            state.PauseTiming();
            added = f.Rows() - 1;
            state.ResumeTiming();
        } else {
            CIOPLZ io(&f.db);
            added = io.Update(0, &f.reader);
        }
    }
    state.counters["pairs_added"] = added;
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (bool distinct : {false, true}) {
        const std::string pairs = distinct ? "Distinct/" : "Shared/";
        for (const TestBackend& b : BenchBackends()) {
            const std::pair<Way, const char*> ways[] = {{Way::Update, "PLZUpdate/"},
                                                        {Way::BareOdbc, "BareInsertSelect/"},
                                                        {Way::Client, "ClientInsertSelect/"}};
            for (const auto& [way, name] : ways)
                benchmark::RegisterBenchmark((name + pairs + b.name).c_str(), BM_Rebuild, b, way,
                                             distinct)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(5);
        }
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
