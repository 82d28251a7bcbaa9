// Importing 100,000 fixture addresses from a semicolon-separated UTF-8 file with a header line
// through the text-file engine (fields through the field setter, codes checked, batches of
// 1,000 addresses with their rows per transaction), against the database's own bulk loader
// reading the same file into a plain table of text columns: sqlite3's .import and psql's
// \copy. Both in the same run, on SQLite and PostgreSQL; the counter rows_per_s gives the rate.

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

struct Fixture : BenchDatabase {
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
    }
}

// The loader of the database system: a process of its own, as an administrator would run it.
void BM_BulkLoader(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok || ImportFile().isEmpty()) {
        state.SkipWithError("no database or file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Empty()))
            break;
        ClientCall call = ClientFor(backend, f.fresh->Name(), {});
        if (backend.kind == TestBackend::SQLite)
            call.arguments << QStringLiteral(".mode csv") << QStringLiteral(".separator ;")
                           << QStringLiteral(".import --skip 1 %1 PLAIN").arg(ImportFile());
        else
            call.arguments << QStringLiteral("-c")
                           << QStringLiteral("\\copy PLAIN FROM '%1' WITH (FORMAT csv, "
                                             "DELIMITER ';', HEADER true)")
                                  .arg(ImportFile());
        QProcess loader;
        loader.setProcessEnvironment(call.environment);
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        loader.start(call.program, call.arguments);
        const bool finished = loader.waitForFinished(600000);
        const qint64 ms = clock.elapsed();
        if (!finished || loader.exitCode() != 0 || f.Count("PLAIN") != kAddresses) {
            state.SkipWithError((call.program + QStringLiteral(": ") +
                                 QString::fromLocal8Bit(loader.readAllStandardError()))
                                    .toStdString()
                                    .c_str());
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
        benchmark::RegisterBenchmark(("BulkLoader/" + b.name).c_str(), BM_BulkLoader, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
