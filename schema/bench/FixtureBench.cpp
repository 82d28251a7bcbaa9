// Time to fill a fresh database with the fixture: schema, users, lookup rows and addresses,
// on each test backend (SQLite always; PostgreSQL and MariaDB when their servers are given).
//
//   bench_fixture --benchmark_filter=Fixture/SQLite

#include "BackendDialect.h"
#include "FixtureBuilder.h"
#include "SqlDialect.h"
#include "TestBackends.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

static void BM_Fixture(benchmark::State& state, TestBackend backend) {
    const int addresses = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<FreshDatabase>(backend);
        RawOdbc db;
        if (!fresh->IsValid() || !db.Connect(fresh->ConnectString())) {
            state.SkipWithError("no database");
            return;
        }
        state.ResumeTiming();
        FixtureBuilder builder(db, DialectOf(backend.kind));
        if (!builder.Build({.addresses = addresses})) {
            state.SkipWithError(builder.LastError().toStdString().c_str());
            return;
        }
        state.PauseTiming();
        db.Disconnect();
        fresh.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * addresses);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : AvailableTestBackends())
        benchmark::RegisterBenchmark(("Fixture/" + b.name).c_str(), BM_Fixture, b)
            ->Arg(1000)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
