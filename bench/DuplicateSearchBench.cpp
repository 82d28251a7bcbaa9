// The duplicate search of each method over 10,000 and 100,000 addresses, 5 % of them in groups
// of two to four with the same first and last name, town, company and street, every other
// name unique: the candidate list read by CIOAdressen::ListDuplicateCandidates, against the
// bare GROUP BY ... HAVING COUNT(*) > 1 over the same key columns on raw ODBC in the same run,
// and at 10,000 the address-by-address count (read each address, count its duplicates) for
// reference. On SQLite, and on PostgreSQL and MariaDB when TES_TEST_PG and TES_TEST_MARIADB
// name their servers:
//
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_duplicate_search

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
#include "address/IOAdressen.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlext.h>

namespace DuplicateSearchBenchLocal {

const char* const kMethodColumn[] = {nullptr, "ORT", "FIRMA", "STRASSE"};

// Group sizes in turn; their members are the first 5 % of the numbers.
constexpr int kGroupSizes[] = {2, 3, 4};

template <int Count> struct Fixture : BenchDatabase {
    int candidates = 0; // addresses in a group
    int groups = 0;

    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
            !builder.AddAddresses(Count, 11, 2))
            return;
        // Unique names first: the generator's names repeat. MariaDB joins texts by CONCAT (its
        // || is a logical OR).
        const QString unique = backend.kind == TestBackend::MariaDB
                                   ? QStringLiteral("CONCAT('Name', TESNR)")
                                   : QStringLiteral("'Name' || CAST(TESNR AS VARCHAR(10))");
        if (!SQL_SUCCEEDED(raw.Exec(
                QStringLiteral("UPDATE ADRESSEN SET VORNAME = 'Vorname', NAME = ") + unique)))
            return;
        int nr = 1;
        int g = 0;
        for (; nr <= Count / 20; ++g) {
            const int size = kGroupSizes[g % 3];
            const QString key = QString::number(g);
            if (!SQL_SUCCEEDED(raw.Exec(
                    QStringLiteral("UPDATE ADRESSEN SET VORNAME = 'Doppel', NAME = 'Gruppe%1', ORT "
                                   "= 'Ort%1', FIRMA = 'Firma%1', STRASSE = 'Weg %1' WHERE TESNR "
                                   "BETWEEN %2 AND %3")
                        .arg(key, QString::number(nr), QString::number(nr + size - 1)))))
                return;
            nr += size;
        }
        candidates = nr - 1;
        groups = g;
        texts.Fill();
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetVollerName(me.fullName);
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        ok = Open(db, backend);
    }
};

template <int Count> void BM_Candidates(benchmark::State& state, TestBackend backend, int method) {
    ScopedTestServices services;
    auto& f = FixtureFor<Fixture<Count>>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    CIOAdressen table(&f.db);
    QList<CDuplicateRow> rows;
    for (auto _ : state) {
        table.ListDuplicateCandidates(&f.login, method, &rows);
        if (rows.size() != f.candidates) {
            state.SkipWithError("the list lost candidates");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

template <int Count> void BM_BareGroupBy(benchmark::State& state, TestBackend backend, int method) {
    auto& f = FixtureFor<Fixture<Count>>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    const QByteArray columns = kMethodColumn[method]
                                   ? QByteArray("VORNAME, NAME, ") + kMethodColumn[method]
                                   : QByteArray("VORNAME, NAME");
    const QByteArray sql = "SELECT " + columns + ", COUNT(*) FROM ADRESSEN GROUP BY " + columns +
                           " HAVING COUNT(*) > 1";
    for (auto _ : state) {
        if (RunBare(f.raw, sql) != f.groups) {
            state.SkipWithError("the statement lost groups");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

// The search as the dialog ran it before: every address read and counted on its own.
void BM_AddressByAddress(benchmark::State& state, TestBackend backend, int method) {
    ScopedTestServices services;
    auto& f = FixtureFor<Fixture<10000>>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    CIOAdressen table(&f.db);
    for (auto _ : state) {
        QList<uint32_t> numbers;
        QStringList codes;
        table.List1(&numbers, &codes, 1);
        int found = 0;
        CAdresse a;
        for (const uint32_t nr : numbers)
            if (table.Read(nr, &a) && table.CountDuplicates(a, method, &f.login) > 0)
                ++found;
        if (found != f.candidates) {
            state.SkipWithError("the count lost candidates");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

} // namespace DuplicateSearchBenchLocal

int main(int argc, char** argv) {
    using namespace DuplicateSearchBenchLocal;
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        for (int method = 0; method < 4; ++method) {
            const std::string m = "/" + b.name + "/method" + std::to_string(method);
            benchmark::RegisterBenchmark(("Candidates10k" + m).c_str(), BM_Candidates<10000>, b,
                                         method)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BareGroupBy10k" + m).c_str(), BM_BareGroupBy<10000>, b,
                                         method)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Candidates100k" + m).c_str(), BM_Candidates<100000>, b,
                                         method)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BareGroupBy100k" + m).c_str(), BM_BareGroupBy<100000>, b,
                                         method)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("AddressByAddress10k" + m).c_str(), BM_AddressByAddress,
                                         b, method)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    return RunBenchmarks<Fixture<10000>, Fixture<100000>>(argc, argv);
}
