// Cost of one statement round trip through unixODBC on each test backend.

#include "RawOdbc.h"
#include "TestBackends.h"

#include <benchmark/benchmark.h>

static void BM_SelectOneRow(benchmark::State& state, TestBackend backend) {
    FreshDatabase fresh(backend);
    RawOdbc db;
    if (!fresh.IsValid() || !db.Connect(fresh.ConnectString())) {
        state.SkipWithError("no database");
        return;
    }
    db.Exec("CREATE TABLE T (NR INTEGER PRIMARY KEY, NAME VARCHAR(40))");
    db.Exec("INSERT INTO T VALUES (1, 'Müller')");
    for (auto _ : state)
        benchmark::DoNotOptimize(db.FetchString("SELECT NAME FROM T WHERE NR = 1"));
}

int main(int argc, char** argv) {
    for (const TestBackend& b : AvailableTestBackends())
        benchmark::RegisterBenchmark(("SelectOneRow/" + b.name).c_str(), BM_SelectOneRow, b);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
