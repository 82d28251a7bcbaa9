// Reading a list of 10,000 rows of 20 columns: one block fetch against a fetch per row of the
// same statement, on each test backend.

#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "IOBulkCommon.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlext.h>
#include <vector>

namespace {

// Must stay a multiple of 500: the fixture writes whole statements of 500 rows, so 10,100 would
// leave 10,500 rows in the table and both benchmarks would report a short read.
constexpr int kRows = 10000;
// With the two integer columns NR and N this makes the 20 columns of a row.
constexpr int kTextColumns = 18;
// The 40 characters of VARCHAR(40) and one for the terminator; a bound text buffer is thus 40 * 4
// + 1 = 161 bytes.
constexpr int kRoom = 41;
// Bytes for kRoom - 1 characters of UTF-8 and the terminator, as the block reader binds them.
constexpr int kTextBytes = (kRoom - 1) * 4 + 1;
// SELECT * relies on the order of the columns in CREATE TABLE: the two integers first, then the
// texts. Rooms and the bindings of BM_RowByRow count on the same order.
const QString kSelect = QStringLiteral("SELECT * FROM BLOCKBENCH ORDER BY NR");

// One entry per column in the statement's order: 0 for each of the two integers, then kRoom for
// each text.
QList<int> Rooms() {
    QList<int> rooms{0, 0};
    for (int i = 0; i < kTextColumns; ++i)
        rooms << kRoom;
    return rooms;
}

// One database per backend, filled once for all runs.
struct Fixture {
    // Declared before db, so that db is destroyed first and the test database after it.
    std::unique_ptr<FreshDatabase> fresh;
    CExDatabase db;
    // Set only at the constructor's end. A fixture that failed halfway stays in the map with false
    // here, and later runs skip instead of building it again.
    bool ok = false;

    explicit Fixture(const TestBackend& backend) : fresh(std::make_unique<FreshDatabase>(backend)) {
        if (!fresh->IsValid() || !db.OpenEx(fresh->ConnectString()))
            return;
        QString create =
            QStringLiteral("CREATE TABLE BLOCKBENCH (NR INTEGER PRIMARY KEY, N INTEGER");
        for (int c = 0; c < kTextColumns; ++c)
            create += QStringLiteral(", T%1 VARCHAR(40)").arg(c);
        if (!db.SQL_Execute(create + ')'))
            return;
        // 20 statements of 500 rows give NR 0 to 9999 without a gap.
        for (int start = 0; start < kRows; start += 500) {
            QStringList values;
            for (int r = start; r < start + 500; ++r) {
                QStringList row{QString::number(r), QString::number(r % 97)};
                // The longest text, "Zeile 9999 Spalte 17 Grüße", has 26 characters and 28 bytes
                // in UTF-8, so it fits the column whether the server counts characters or bytes.
                for (int c = 0; c < kTextColumns; ++c)
                    row << QStringLiteral("'Zeile %1 Spalte %2 Grüße'")
                               .arg(QString::number(r), QString::number(c));
                values << '(' + row.join(',') + ')';
            }
            if (!db.SQL_Execute(QStringLiteral("INSERT INTO BLOCKBENCH VALUES ") +
                                values.join(',')))
                return;
        }
        ok = true;
    }
};

void BM_BlockReader(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    const QList<int> rooms = Rooms();
    for (auto _ : state) {
        // Built anew in each iteration, so its construction and the binding of its buffers count
        // in the time, as the handle and the bindings do in BM_RowByRow.
        CIOBulkCommon bulk(&f.db);
        bulk.m_strStatement = kSelect;
        bulk.m_nRowCount = kRows;
        QList<QStringList> rows;
        bulk.BulkListColumns(rooms, &rows, {}, {}, {});
        if (rows.size() != kRows)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same statement, columns bound once, one SQLFetch per row.
void BM_RowByRow(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    const QByteArray sql = kSelect.toUtf8();
    for (auto _ : state) {
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, f.db.Hdbc(), &hstmt);
        SQLExecDirect(hstmt, (SQLCHAR*)sql.data(), SQLINTEGER(sql.size()));
        SQLINTEGER numbers[2];
        // One block for the texts, 161 bytes per column. ODBC keeps the bound addresses, so the
        // vector must not be resized while rows are fetched.
        std::vector<char> texts(size_t(kTextColumns) * kTextBytes);
        SQLLEN indicators[2 + kTextColumns];
        for (int c = 0; c < 2; ++c)
            SQLBindCol(hstmt, SQLUSMALLINT(c + 1), SQL_C_LONG, &numbers[c], 4, &indicators[c]);
        // ODBC counts columns from 1 and two are taken by the integers: c = 0 binds column 3 with
        // indicator 2, c = 17 binds column 20 with indicator 19.
        for (int c = 0; c < kTextColumns; ++c)
            SQLBindCol(hstmt, SQLUSMALLINT(c + 3), SQL_C_CHAR, &texts[size_t(c) * kTextBytes],
                       kTextBytes, &indicators[c + 2]);
        QList<QStringList> rows;
        // Each fetch overwrites the same buffers, so a row is copied out before the next. An error
        // ends the loop just as the end of the data does; the row count below tells them apart.
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            QStringList row{QString::number(numbers[0]), QString::number(numbers[1])};
            for (int c = 0; c < kTextColumns; ++c)
                row << QString::fromUtf8(&texts[size_t(c) * kTextBytes]).left(kRoom - 1);
            rows.append(row);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        if (rows.size() != kRows)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

int main(int argc, char** argv) {
    for (const TestBackend& b : AvailableTestBackends()) {
        benchmark::RegisterBenchmark(("BlockReader/" + b.name).c_str(), BM_BlockReader, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RowByRow/" + b.name).c_str(), BM_RowByRow, b)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixtures sit in a static map; clearing it here closes them while main still runs, not
    // during static destruction.
    DropFixtures<Fixture>();
    return 0;
}
