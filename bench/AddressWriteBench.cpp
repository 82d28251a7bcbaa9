// Writing 10,000 addresses with their communication, bank and attribute rows through the
// address table class (one Add each: key under the table's lock, four inserts in one
// transaction, the user log) and reading them back one by one through Read, against the same
// rows written by multi-row INSERT statements of 200 rows and read by one joined SELECT over raw
// ODBC, on SQLite and each server given (PostgreSQL, MariaDB). The counters write_ms and
// read_ms give the two halves apart.

#include "BackendDialect.h"
#include "BatchInsert.h"
#include "BenchDatabase.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "GermanAddresses.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "Schema.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlext.h>
#include <vector>

namespace {

// Both benchmarks follow one course: take the backend's Fixture, give up if it isn't ok, empty the
// tables with the timer paused, write all addresses, read them back and pass the two durations to
// AddHalves. The Fixture holds the generated rows, so both ways store the same data. BM_TableClass
// first turns the rows into CAdresse records, while BM_RawOdbc hands them straight to one
// BatchInsert per table. Since both write the same tables, neither may start an iteration without
// Empty.
constexpr int kAddresses = 10000;
constexpr quint32 kSeed = 4711;
const QString kUser = QStringLiteral("Anna Admin");

// The order matters: BM_RawOdbc addresses its inserts by position, so 0 to 3 must stay address,
// komm, bank and attr.
const QStringList kTables = {QStringLiteral("ADRESSEN"), QStringLiteral("TESKOMM"),
                             QStringLiteral("TESBANK"), QStringLiteral("TESATTR")};

// The fixture rows of one address as the record the programs fill.
CAdresse RecordOf(const FixtureAddress& address) {
    CAdresse record;
    // Field names are matched to columns in upper case. A column found in several of the four rows
    // takes the value of the last one, and a field without a column keeps what CAdresse's
    // constructor gave it.
    for (const FixtureRow* row : {&address.adresse, &address.komm, &address.bank, &address.attr}) {
        for (const auto& number : CAdresse::Fields().numbers) {
            const QString name = QString::fromLatin1(number.name).toUpper();
            if (row->contains(name))
                record.*number.field = row->value(name).toInt();
        }
        for (const auto& text : CAdresse::Fields().texts) {
            const QString name = QString::fromLatin1(text.name).toUpper();
            // Cut to the field's width: with a width of 30, a text of 35 characters keeps its
            // first 30.
            if (row->contains(name))
                record.*text.field = row->value(name).toString().left(text.width);
        }
    }
    return record;
}

// Any step that fails leaves ok false, and the benchmarks then skip the backend instead of
// measuring a half-filled database.
struct Fixture : BenchDatabase {
    SqlDialect dialect;
    std::vector<FixtureAddress> addresses;

    explicit Fixture(const TestBackend& backend)
        : BenchDatabase(backend), dialect(DialectOf(backend.kind)) {
        if (!Connected())
            return;
        // The builder works over raw, which Connected has just connected; db is opened only once
        // the schema and users exist.
        FixtureBuilder builder(raw, dialect);
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups())
            return;
        texts.Fill();
        login.SetVollerName(kUser);
        if (!Open(db, backend))
            return;
        // The fixed seed and the numbers 1 to 10000 give every backend the same addresses.
        const GermanAddresses make(kSeed);
        addresses.reserve(kAddresses);
        for (int nr = 1; nr <= kAddresses; ++nr)
            addresses.push_back(make.Make(nr, 20, kUser));
        ok = true;
    }

    bool Empty() {
        // USERLOG is emptied too because Add also writes the user log, which would otherwise grow
        // from run to run.
        for (const QString& table : kTables + QStringList{QStringLiteral("USERLOG")})
            // An empty table answers SQL_NO_DATA.
            if (const SQLRETURN rc = raw.Exec(QStringLiteral("DELETE FROM ") + table);
                !SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
                return false;
        return true;
    }
};

// The write and the read of a run apart, in milliseconds, averaged over the iterations.
void AddHalves(benchmark::State& state, qint64 writeMs, qint64 readMs) {
    // The counter starts at zero and main registers a single iteration, so the value shown is that
    // run's own time.
    state.counters["write_ms"] +=
        benchmark::Counter(double(writeMs), benchmark::Counter::kAvgIterations);
    state.counters["read_ms"] +=
        benchmark::Counter(double(readMs), benchmark::Counter::kAvgIterations);
}

void BM_TableClass(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Empty()))
            break;
        // The conversion to records happens while the timer is paused, so the write half holds
        // only the Add calls and the table object's construction.
        std::vector<CAdresse> records;
        records.reserve(f.addresses.size());
        for (const FixtureAddress& address : f.addresses)
            records.push_back(RecordOf(address));
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        CIOAdressen table(&f.db);
        for (size_t i = 0; i < records.size(); ++i)
            if (table.Add(&records[i], &f.login, long(i + 1)) < 1) {
                state.SkipWithError("Add failed");
                break;
            }
        // restart returns the time so far and begins again at zero: after a write of 900 ms and a
        // read of 300 ms, the later elapsed gives 300, not 1200.
        const qint64 written = clock.restart();
        CAdresse read;
        for (int nr = 1; nr <= kAddresses; ++nr)
            if (!table.Read(nr, &read)) {
                state.SkipWithError("Read failed");
                break;
            }
        // Keeps the compiler from treating the record that was read as unused.
        benchmark::DoNotOptimize(read);
        AddHalves(state, written, clock.elapsed());
    }
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

// The same rows by multi-row INSERT, read back by one joined SELECT, columns fetched as text.
void BM_RawOdbc(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    const Schema& schema = Schema::Builtin();
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Empty()))
            break;
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<BatchInsert>> inserts;
        // Each name in kTables must be known to the built-in schema, as the table found is
        // dereferenced here. At 200 rows a statement, 10,000 addresses make 50 statements per
        // table.
        for (const QString& table : kTables)
            inserts.push_back(
                std::make_unique<BatchInsert>(f.raw, f.dialect, *schema.Table(table), 200));
        bool written = true;
        for (const FixtureAddress& address : f.addresses) {
            // After the first failure the && chain adds nothing more, and the loop just runs out.
            written = written && inserts[0]->Add(address.adresse) &&
                      inserts[1]->Add(address.komm) && inserts[2]->Add(address.bank) &&
                      inserts[3]->Add(address.attr);
        }
        // Flushing before the clock is read counts rows still held back as writing and makes them
        // visible to the SELECT.
        for (auto& insert : inserts)
            written = written && insert->Flush();
        if (!written) {
            state.SkipWithError("insert failed");
            break;
        }
        const qint64 writeMs = clock.restart();

        // The inner joins yield one row per address only if each of the four tables has exactly
        // one row for it; a missing row would drop the address and show up in the count below.
        const QByteArray sql =
            QByteArrayLiteral("SELECT * FROM ADRESSEN A JOIN TESKOMM K ON K.TESNR = A.TESNR "
                              "JOIN TESBANK B ON B.TESNR = A.TESNR JOIN TESATTR T ON "
                              "T.TESNR = A.TESNR ORDER BY A.TESNR");
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, f.raw.Handle(), &hstmt);
        int rows = 0;
        if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.data(), SQLINTEGER(sql.size())))) {
            SQLSMALLINT columns = 0;
            SQLNumResultCols(hstmt, &columns);
            std::vector<char> buffer(1024);
            QStringList values;
            // The loop ends at the end of the data and on a fetch error alike; the row count tells
            // them apart.
            while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
                values.clear();
                for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
                    SQLLEN indicator = 0;
                    // For NULL only the indicator is set, and the buffer may still hold the
                    // previous column's text, so the indicator is checked before the buffer is
                    // used.
                    SQLGetData(hstmt, c, SQL_C_CHAR, buffer.data(), SQLLEN(buffer.size()),
                               &indicator);
                    values << (indicator == SQL_NULL_DATA ? QString()
                                                          : QString::fromUtf8(buffer.data()));
                }
                ++rows;
            }
            benchmark::DoNotOptimize(values);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        // This also catches a SELECT that failed to execute, since rows is then still 0.
        if (rows != kAddresses)
            state.SkipWithError("short read");
        AddHalves(state, writeMs, clock.elapsed());
    }
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        // One iteration is already 10,000 addresses written and read. The backend's name in the
        // title keeps the results of the servers apart.
        benchmark::RegisterBenchmark(("AddAndRead/" + b.name).c_str(), BM_TableClass, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("RawInsertAndJoinedSelect/" + b.name).c_str(), BM_RawOdbc, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
