// Deleting an attribute that 50,000 of 100,000 addresses carry (CIOAttribute::Delete: the
// flags read, cleared and written back in the one transaction that also deletes the row)
// against one UPDATE with SUBSTR that clears the same flag on the server, sent over ODBC and,
// in the same run, typed into the database's own client (sqlite3, psql, mariadb); on SQLite
// and each server given. Each run starts from the same flags. TES_BENCH_ADDRESSES sets another
// number of addresses.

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
#include "address/IOAttribute.h"
#include "core/DataDialogs.h"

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
constexpr int kAttribute = 5;
const char* const kWriter = "Anna Admin";

// The same change as the deletion's: flag 5 cleared wherever it is set.
// MariaDB joins texts by CONCAT: its || is a logical OR.
QString BareUpdate(const TestBackend& backend) {
    const QString joined =
        backend.kind == TestBackend::MariaDB
            ? QStringLiteral("CONCAT(SUBSTR(ATTRNR1, 1, 4), '0', SUBSTR(ATTRNR1, 6))")
            : QStringLiteral("SUBSTR(ATTRNR1, 1, 4) || '0' || SUBSTR(ATTRNR1, 6)");
    return QStringLiteral("UPDATE TESATTR SET ATTRNR1 = ") + joined +
           QStringLiteral(" WHERE ATTRNR1 LIKE '____1%'");
}

struct Fixture : BenchDatabase {
    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddAddresses(kAddresses, 4711, 0))
            return;
        texts.Fill();
        login.SetVollerName(QString::fromLatin1(kWriter));
        login.SetLikeWildcard(QStringLiteral("%"));
        ok = Open(db, backend);
        // As the logon records it: the flags change in one statement on the server.
        login.SetDBMS(db.GetDBMSName().left(63).toUpper());
    }

    // Every second address carries the attribute, the others none; the row and the lock are
    // there again.
    bool Reset() {
        const QString with = QString(kAttribute - 1, QLatin1Char('0')) + QLatin1Char('1') +
                             QString(250 - kAttribute, QLatin1Char('0'));
        const QString without(250, QLatin1Char('0'));
        const QString statements[] = {
            QStringLiteral("UPDATE TESATTR SET ATTRNR1 = CASE WHEN TESNR % 2 = 0 THEN '%1' "
                           "ELSE '%2' END, ATTRNR2 = '%2'")
                .arg(with, without),
            QStringLiteral("DELETE FROM ATTRIBUTE WHERE ATTRNR = %1").arg(kAttribute),
            QStringLiteral("INSERT INTO ATTRIBUTE (ATTRNR, ATTRLEVEL, AKTUSER, ATTRBEZ, "
                           "ATTRWARNDEL, ATTREINMALIG) VALUES (%1, 5, 0, 'Messe', 'n', 'n')")
                .arg(kAttribute),
            QStringLiteral("UPDATE DBINFO SET SEMAPHORE = '%1' WHERE TABLENAME = 'ATTRIBUTE'")
                .arg(QLatin1String(kWriter)),
        };
        for (const QString& sql : statements) {
            // An ODBC 3 driver answers SQL_NO_DATA for a DELETE of no row.
            const SQLRETURN rc = raw.Exec(sql);
            if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
                return false;
        }
        return true;
    }
    int Carriers() {
        int32_t rows = 0;
        db.SQL_FetchLong(QStringLiteral("SELECT COUNT(*) FROM TESATTR WHERE ATTRNR1 LIKE '____1%'"),
                         &rows);
        return rows;
    }
};

enum class Way { Delete, BareOdbc, Client };

void BM_Delete(benchmark::State& state, TestBackend backend, Way way) {
    ScopedTestServices services;
    // The question is answered at once, without a note.
    DataDialogs::SetAttributeDeletePrompt([](long, CExDatabase*, QString*) { return true; });
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    int left = -1;
    for (auto _ : state) {
        state.PauseTiming();
        if (!Ready(state, f.raw, f.Reset()))
            break;
        state.ResumeTiming();
        QString error;
        if (way == Way::Delete) {
            CIOAttribute io(&f.db);
            CAttribut attribute;
            io.Read(kAttribute, &attribute);
            attribute.ModifyUser = QString::fromLatin1(kWriter);
            if (io.Delete(attribute, &f.login, &f.db) != 1)
                error = QStringLiteral("not deleted");
        } else if (way == Way::BareOdbc) {
            if (!SQL_SUCCEEDED(f.raw.Exec(BareUpdate(backend))))
                error = f.raw.LastError();
        } else {
            RunClient(backend, f.fresh->Name(), BareUpdate(backend), &error);
        }
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        state.PauseTiming();
        left = f.Carriers();
        state.ResumeTiming();
    }
    DataDialogs::SetAttributeDeletePrompt({});
    state.counters["carriers_left"] = left;
    state.SetItemsProcessed(state.iterations() * kAddresses / 2);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        const std::pair<Way, const char*> ways[] = {{Way::Delete, "AttributeDelete/"},
                                                    {Way::BareOdbc, "BareUpdate/"},
                                                    {Way::Client, "ClientUpdate/"}};
        for (const auto& [way, name] : ways)
            benchmark::RegisterBenchmark((name + b.name).c_str(), BM_Delete, b, way)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
