// One contact event for 5,000 addresses through the history's bulk insert (multi-row INSERT
// statements in one transaction) against the same rows inserted one INSERT per address, on
// SQLite and each server given (PostgreSQL, MariaDB).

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
#include "history/IOInfoData.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlext.h>

namespace {

constexpr int kAddresses = 5000;

// Both benchmarks of a backend share one fixture and so one INFODATA table, which is why each
// iteration empties it first.
struct Fixture : BenchDatabase {
    QList<int32_t> addresses;

    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        // The schema is made over the raw connection before db is opened on the same database.
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema())
            return;
        texts.Fill();
        login.SetVollerName(QStringLiteral("Anna Admin"));
        login.SetUserNr(1);
        if (!Open(db, backend))
            return;
        for (int32_t nr = 1; nr <= kAddresses; ++nr)
            addresses << nr;
        ok = true;
    }

    // ODBC 3 answers SQL_NO_DATA to a DELETE that matches no row, as in the first iteration on a
    // fresh table; that counts as success here.
    bool Empty() {
        const SQLRETURN rc = raw.Exec(QStringLiteral("DELETE FROM INFODATA"));
        return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
    }
    // A failed count leaves 0, which differs from kAddresses, so BM_Event reports it as a failed
    // insert.
    int Rows() {
        int32_t rows = 0;
        db.SQL_FetchLong(QStringLiteral("SELECT COUNT(*) FROM INFODATA"), &rows);
        return rows;
    }
};

void BM_Event(benchmark::State& state, TestBackend backend, bool bulk) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    CInfoData events(&f.login, &f.db, CTesCommonObj::NoRowLocks, 40000000);
    for (auto _ : state) {
        // Emptying the table and counting its rows fall in the paused stretches; only the writing
        // of the event is timed.
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Empty()))
            break;
        state.ResumeTiming();
        bool written = false;
        if (bulk) {
            // One call writes the event for the whole list. Type and details must match those set
            // in the other branch, or the two benchmarks would compare different rows.
            written = events.AddEvent(f.addresses, -1, 6, QStringLiteral("Serien-Mail März"));
        } else {
            // The same values as the event, each row its own statement.
            events.SetNr(1);
            events.SetType(6);
            events.SetDetails(QStringLiteral("Serien-Mail März"));
            events.SetAuditFields(true);
            written = SQL_SUCCEEDED(events.InsertRowByRow(f.addresses));
        }
        state.PauseTiming();
        // The count is checked besides the return value, so a write that reports success but
        // leaves out addresses still ends the benchmark.
        if (!written || f.Rows() != kAddresses) {
            state.SkipWithError("insert failed");
            break;
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        // A fixed count keeps the library from choosing its own: each benchmark empties and fills
        // the table three times, 15,000 rows in all.
        benchmark::RegisterBenchmark(("EventBulkInsert/" + b.name).c_str(), BM_Event, b, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("EventRowByRow/" + b.name).c_str(), BM_Event, b, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    // Ends the fixtures before it returns, thus while app still exists.
    return RunBenchmarks<Fixture>(argc, argv);
}
