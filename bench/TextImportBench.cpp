// Importing 100,000 fixture addresses from a semicolon-separated UTF-8 file with a header line
// through the text-file engine (fields through the field setter, codes checked, batches of
// 5,000 addresses with their rows per transaction), against the database's own bulk loader
// reading the same file into a plain table of text columns: sqlite3's .import, psql's \copy
// and the mariadb client's LOAD DATA LOCAL INFILE. All in the same run, on SQLite and each
// server given; the counter rows_per_s gives the rate.
// A third measure has the bulk loader write what the engine wrote: the four address tables,
// exported after an engine's run, read back into the empty tables with their keys and
// indexes (StockLoader), the least any writer of these rows can take. The export is made by
// an engine's run of its own when no TextEngine ran before, so the three may run in any
// order (--benchmark_enable_random_interleaving).

#include "BackendDialect.h"
#include "BenchDatabase.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "GermanAddresses.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "import/ImportProtocol.h"
#include "import/ImportSettings.h"
#include "import/TextImportEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlext.h>
#include <vector>

namespace {

constexpr int kAddresses = 100000;
constexpr quint32 kSeed = 4711;
const QString kUser = QStringLiteral("Anna Admin");

// The file's columns: the table and column of the fixture row, the setter's field code.
struct Column {
    const char* header;
    const char* column;
    bool komm;
    int code;
};
const Column kColumns[] = {
    {"Adresse", "ADRESSE", false, 2},  {"Firma", "FIRMA", false, 5},
    {"Vorname", "VORNAME", false, 19}, {"Name", "NAME", false, 20},
    {"Strasse", "STRASSE", false, 25}, {"PLZ", "PLZ", false, 27},
    {"Ort", "ORT", false, 29},         {"Telefon", "KOMM1", true, 201},
    {"Telefax", "KOMM2", true, 202},   {"E-Mail", "KOMM3", true, 203},
};

QString Quoted(const QString& value) {
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')))
        return value;
    QString doubled = value;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// The file once for every backend.
const QString& ImportFile() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("adressen.csv"));
        QStringList headers;
        for (const Column& c : kColumns)
            headers << QString::fromLatin1(c.header);
        QByteArray bytes = headers.join(QLatin1Char(';')).toUtf8() + '\n';
        const GermanAddresses make(kSeed);
        for (int nr = 1; nr <= kAddresses; ++nr) {
            const FixtureAddress a = make.Make(nr, 0, kUser);
            QStringList values;
            for (const Column& c : kColumns) {
                const FixtureRow& row = c.komm ? a.komm : a.adresse;
                QString value = row.value(QString::fromLatin1(c.column)).toString().trimmed();
                values << Quoted(value.replace(QLatin1Char('\n'), QLatin1Char(' ')));
            }
            bytes += values.join(QLatin1Char(';')).toUtf8() + '\n';
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            return QString();
        return file;
    }();
    return path;
}

// The tables of an address the engine writes.
const char* const kStockTables[] = {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"};

struct Fixture : BenchDatabase {
    QTemporaryDir stock; // the engine's rows of kStockTables, one CSV file each
    bool stockSaved = false;

    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups())
            return;
        texts.Fill();
        login.SetVollerName(kUser);
        login.SetUserNr(1);
        login.SetLandkennung(QStringLiteral("D"));
        if (!Open(db, backend))
            return;
        QStringList columns;
        for (const Column& c : kColumns)
            columns << QStringLiteral("C_%1 VARCHAR(200)").arg(QString::fromLatin1(c.column));
        ok = SQL_SUCCEEDED(raw.Exec(
            QStringLiteral("CREATE TABLE PLAIN (%1)").arg(columns.join(QStringLiteral(", ")))));
    }

    bool Empty() {
        for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR", "PLAIN"})
            if (const SQLRETURN rc = raw.Exec(QStringLiteral("DELETE FROM ") + table);
                !SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
                return false;
        return true;
    }
    int Count(const char* table) {
        int32_t count = -1;
        db.SQL_FetchLong(QStringLiteral("SELECT COUNT(*) FROM ") + table, &count);
        return count;
    }
};

void Rate(benchmark::State& state, qint64 ms) {
    state.counters["rows_per_s"] = benchmark::Counter(ms > 0 ? kAddresses * 1000.0 / ms : 0.0);
    state.counters["ms"] = benchmark::Counter(double(ms));
}

bool SaveStock(Fixture& f, const TestBackend& backend);

// The settings of the import: every column of the file to its field.
void Configure(CImportSettings& settings, Fixture& f) {
    settings.FillOptionTexts(f.texts);
    settings.m_pFilter->TYP = -3;
    settings.m_pFilter->FELDTRENNER = ';';
    settings.m_pFilter->DATEI = ImportFile();
    settings.m_arrOptionen = {0, 0, 0, 0, 0};
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        settings.m_arrZielFeldNr << unsigned(kColumns[i].code);
        settings.m_arrZielFeldNamen << QString::fromLatin1(kColumns[i].header);
        settings.m_arrQuellFelder << QString::fromLatin1(kColumns[i].header);
        settings.m_arrZuordnung << i;
    }
}

// One import into the emptied tables; false when not every address was written.
bool RunEngine(Fixture& f, qint64* ms) {
    if (!f.Empty())
        return false;
    CImportSettings settings;
    Configure(settings, f);
    CImportProtocol protocol;
    CImportContext context{&settings, &protocol, &f.login, &f.db, nullptr, &f.texts};
    QElapsedTimer clock;
    clock.start();
    CTextImportEngine engine;
    engine.Run(context, false);
    *ms = clock.elapsed();
    return f.Count("ADRESSEN") == kAddresses;
}

void BM_TextEngine(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok || ImportFile().isEmpty()) {
        state.SkipWithError("no database or file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Empty()))
            break;
        CImportSettings settings;
        Configure(settings, f);
        CImportProtocol protocol;
        CImportContext context{&settings, &protocol, &f.login, &f.db, nullptr, &f.texts};
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        CTextImportEngine engine;
        engine.Run(context, false);
        const qint64 ms = clock.elapsed();
        if (f.Count("ADRESSEN") != kAddresses)
            state.SkipWithError("not every address was written");
        Rate(state, ms);
        state.PauseTiming();
        f.stockSaved = SaveStock(f, backend);
        state.ResumeTiming();
    }
}

// The loader's client with the commands, and its run; false with its message.
bool RunLoader(Fixture& f, const TestBackend& backend, const QStringList& commands, qint64* ms,
               QString* error) {
    ClientCall call = ClientFor(backend, f.fresh->Name(), {});
    for (const QString& command : commands)
        call.arguments << ClientStatement(backend, command);
    QProcess loader;
    loader.setProcessEnvironment(call.environment);
    QElapsedTimer clock;
    clock.start();
    loader.start(call.program, call.arguments);
    const bool finished = loader.waitForFinished(600000);
    *ms = clock.elapsed();
    const QString stderrText = QString::fromLocal8Bit(loader.readAllStandardError());
    if (finished && loader.exitCode() == 0 && stderrText.isEmpty())
        return true;
    *error = call.program + QStringLiteral(": ") + stderrText;
    return false;
}

QString StockFile(const Fixture& f, const char* table) {
    return f.stock.filePath(QString::fromLatin1(table) + QStringLiteral(".csv"));
}

// A value as LOAD DATA reads it by default: tab, line feed and backslash escaped, NULL as \N.
QByteArray LoadDataValue(const char* value, SQLLEN indicator) {
    if (indicator == SQL_NULL_DATA)
        return QByteArrayLiteral("\\N");
    QByteArray escaped;
    for (const char* c = value; *c; ++c) {
        if (*c == '\t')
            escaped += "\\t";
        else if (*c == '\n')
            escaped += "\\n";
        else if (*c == '\\')
            escaped += "\\\\";
        else
            escaped += *c;
    }
    return escaped;
}

// The rows of a table in LOAD DATA's default form, read over raw ODBC (the mariadb client
// writes NULL as a text that LOAD DATA does not read back as NULL).
bool SaveTable(Fixture& f, const char* table) {
    QFile out(StockFile(f, table));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray sql = QByteArrayLiteral("SELECT * FROM ") + table;
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, f.raw.Handle(), &hstmt);
    bool ok = SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.data(), SQLINTEGER(sql.size())));
    SQLSMALLINT columns = 0;
    SQLNumResultCols(hstmt, &columns);
    std::vector<char> buffer(1 << 16);
    while (ok && SQL_SUCCEEDED(SQLFetch(hstmt))) {
        QByteArray line;
        for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columns); ++c) {
            SQLLEN indicator = 0;
            buffer[0] = 0;
            SQLGetData(hstmt, c, SQL_C_CHAR, buffer.data(), SQLLEN(buffer.size()), &indicator);
            if (c > 1)
                line += '\t';
            line += LoadDataValue(buffer.data(), indicator);
        }
        line += '\n';
        ok = out.write(line) == line.size();
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return ok;
}

// The engine's rows as files, written by the loader's client (MariaDB: over raw ODBC).
bool SaveStock(Fixture& f, const TestBackend& backend) {
    if (!f.stock.isValid())
        return false;
    if (backend.kind == TestBackend::MariaDB) {
        for (const char* table : kStockTables)
            if (!SaveTable(f, table))
                return false;
        return true;
    }
    QStringList commands;
    if (backend.kind == TestBackend::SQLite)
        commands << QStringLiteral(".mode csv");
    for (const char* table : kStockTables) {
        if (backend.kind == TestBackend::SQLite)
            commands << QStringLiteral(".once %1").arg(StockFile(f, table))
                     << QStringLiteral("SELECT * FROM %1;").arg(QString::fromLatin1(table));
        else
            commands << QStringLiteral("\\copy %1 TO '%2' WITH (FORMAT csv)")
                            .arg(QString::fromLatin1(table), StockFile(f, table));
    }
    qint64 ms = 0;
    QString error;
    return f.stock.isValid() && RunLoader(f, backend, commands, &ms, &error);
}

// The loader of the database system: a process of its own, as an administrator would run it.
// Plain: the import file into the plain table. Stock: the engine's rows into kStockTables.
void BM_BulkLoader(benchmark::State& state, TestBackend backend, bool stock) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok || ImportFile().isEmpty()) {
        state.SkipWithError("no database or file");
        return;
    }
    if (stock && !f.stockSaved) {
        // No engine's run before this one: one of its own, untimed, brings the rows.
        qint64 ms = 0;
        f.stockSaved = RunEngine(f, &ms) && SaveStock(f, backend);
        if (!f.stockSaved) {
            state.SkipWithError("the engine's rows could not be saved");
            return;
        }
    }
    const bool sqlite = backend.kind == TestBackend::SQLite;
    const bool maria = backend.kind == TestBackend::MariaDB;
    QStringList commands;
    if (!stock && maria)
        commands << QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE PLAIN CHARACTER SET "
                                   "utf8mb4 FIELDS TERMINATED BY ';' OPTIONALLY ENCLOSED BY '\"' "
                                   "LINES TERMINATED BY '\\n' IGNORE 1 LINES")
                        .arg(ImportFile());
    else if (!stock && sqlite)
        commands << QStringLiteral(".mode csv") << QStringLiteral(".separator ;")
                 << QStringLiteral(".import --skip 1 %1 PLAIN").arg(ImportFile());
    else if (!stock)
        commands << QStringLiteral("\\copy PLAIN FROM '%1' WITH (FORMAT csv, DELIMITER ';', "
                                   "HEADER true)")
                        .arg(ImportFile());
    else if (sqlite)
        commands << QStringLiteral(".mode csv");
    for (const char* table : kStockTables) {
        if (!stock)
            break;
        const QString name = QString::fromLatin1(table);
        if (maria)
            commands << QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE %2 CHARACTER SET "
                                       "utf8mb4")
                            .arg(StockFile(f, table), name);
        else if (sqlite)
            commands << QStringLiteral(".import %1 %2").arg(StockFile(f, table), name);
        else
            commands << QStringLiteral("\\copy %1 FROM '%2' WITH (FORMAT csv)")
                            .arg(name, StockFile(f, table));
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Empty()))
            break;
        state.ResumeTiming();
        qint64 ms = 0;
        QString error;
        const bool loaded = RunLoader(f, backend, commands, &ms, &error);
        if (!loaded || f.Count(stock ? "ADRESSEN" : "PLAIN") != kAddresses ||
            (stock && f.Count("TESKOMM") != kAddresses)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        Rate(state, ms);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        benchmark::RegisterBenchmark(("TextEngine/" + b.name).c_str(), BM_TextEngine, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BulkLoader/" + b.name).c_str(), BM_BulkLoader, b, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("StockLoader/" + b.name).c_str(), BM_BulkLoader, b, true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
