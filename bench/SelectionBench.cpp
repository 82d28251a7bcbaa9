// A selection of 100,000 addresses, from the evaluation to the first 150 rows of the list: the
// statement built (BuildSelectSQL), its numbers read into the cache in one run of it and the
// first 150 addresses read for a layout of six columns — against the number read and the row
// reads as bare statements over raw ODBC, on SQLite and each server given. The memory the
// cache holds per selected address is reported as a counter, and beside it what the process
// grew by at its peak per address.

#include "BackendDialect.h"
#include "BenchDatabase.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "ProcessMemory.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlext.h>
#include <vector>

namespace {

constexpr int kAddresses = 100000;
constexpr int kShown = 150;
// Number, code, company, first name, name, street: the columns of a plain list layout.
const QList<int> kCodes = {1, 2, 5, 19, 20, 25};

struct Fixture : BenchDatabase {
    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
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
        ok = Open(db, backend);
    }
};

// Every address the administrator may see, in the order of their codes.
CAuswertung AllByCode() {
    CAuswertung evaluation;
    evaluation.FILTERART = 0;
    evaluation.SORTUSERNR = -2;
    evaluation.SORTNAME = QStringLiteral("***INTERNAL***");
    return evaluation;
}

void BM_Selection(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    CSortFilter byCode;
    byCode.FELDNR1 = 2;
    double grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ProcessMemory::ResetPeak();
        const double before = ProcessMemory::ResidentBytes();
        state.ResumeTiming();
        CIOAuswertungen evaluations(&f.db);
        const QString sql = evaluations.BuildSelectSQL(&f.login, AllByCode(), {}, byCode,
                                                       CBerFilter(), CSuchFilter(), CAttrFilter());
        CAdressCache cache(&f.db);
        if (cache.ReadIds(sql) != kAddresses) {
            state.SkipWithError("short selection");
            break;
        }
        CAdresse adresse;
        for (int row = 0; row < kShown; ++row)
            if (!cache.GetAdresse(row, kCodes, &adresse)) {
                state.SkipWithError("row not read");
                break;
            }
        // The selection is held as its numbers alone; what the whole process needed for it at
        // its highest, the driver's buffers included, is the peak over the start.
        state.counters["bytes_per_address"] =
            double(cache.Ids().capacity() * sizeof(uint32_t)) / kAddresses;
        state.PauseTiming();
        grown = qMax(grown, ProcessMemory::PeakBytes() - before);
        state.ResumeTiming();
        benchmark::DoNotOptimize(adresse);
    }
    state.counters["process_bytes_per_address"] = grown / kAddresses;
}

// The same work as bare statements: the numbers in one pass, 150 single-row reads.
void BM_Bare(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    const auto run = [&](const QByteArray& sql, auto&& onRow) {
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, f.raw.Handle(), &hstmt);
        int rows = 0;
        if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.data(), SQLINTEGER(sql.size()))))
            while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
                onRow(hstmt);
                ++rows;
            }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return rows;
    };
    for (auto _ : state) {
        std::vector<SQLINTEGER> ids;
        run("SELECT TESNR FROM ADRESSEN ORDER BY ADRESSE, TESNR", [&](SQLHSTMT h) {
            SQLINTEGER id = 0;
            SQLGetData(h, 1, SQL_C_LONG, &id, 0, nullptr);
            ids.push_back(id);
        });
        if (int(ids.size()) != kAddresses) {
            state.SkipWithError("short selection");
            break;
        }
        char buffer[1024];
        for (int row = 0; row < kShown; ++row) {
            const QByteArray sql = QByteArrayLiteral("SELECT TESNR, ADRESSE, FIRMA, VORNAME, NAME, "
                                                     "STRASSE FROM ADRESSEN WHERE TESNR = ") +
                                   QByteArray::number(ids[size_t(row)]);
            run(sql, [&](SQLHSTMT h) {
                for (SQLUSMALLINT c = 1; c <= 6; ++c)
                    SQLGetData(h, c, SQL_C_CHAR, buffer, sizeof buffer, nullptr);
            });
        }
        benchmark::DoNotOptimize(ids);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        benchmark::RegisterBenchmark(("Selection/" + b.name).c_str(), BM_Selection, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareStatements/" + b.name).c_str(), BM_Bare, b)
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
