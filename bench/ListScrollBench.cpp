// The main program's list over 100,000 addresses: the time from the logon to the first screen
// of rows, and the time of one page while paging down through the list, each against the bare
// statements behind it in the same run. The bare logon counts the addresses, reads the
// selection's numbers and the first 150 rows (the cache's slots) in the program's statement;
// the bare page reads the rows a page brings into view, in one statement of the program's form.
// On SQLite, and on PostgreSQL and MariaDB when TES_TEST_PG and TES_TEST_MARIADB name servers:
//
//   build/release/bin/bench_list_scroll --benchmark_repetitions=5
//       --benchmark_enable_random_interleaving=true
//
// TES_BENCH_ADDRESSES sets another number of addresses; the logon reports the process's
// resident peak (peak_MiB) and the statements it sent; TES_BENCH_TRACE names a file that gets
// the statements of the run's first logon, TES_BENCH_TIMELINE those of every timed logon with
// their times (see BM_LogonToFirstScreen). On a server the logon and the bare logon run a
// second time behind a relay that holds back each piece the client sends by
// TES_BENCH_LATENCY_MS (1 ms unless set), so that every round trip shows as time (".../delayed");
// the logon there reports the pieces it sent (sends).

#include "AddressListModel.h"
#include "BackendDialect.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LatencyProxy.h"
#include "MainFrame.h"
#include "ProcessMemory.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "SqlTrace.h"
#include "TesApp.h"
#include "TesDoc.h"
#include "TesView.h"
#include "TestBackends.h"
#include "TestDataSource.h"
#include "address/AdressCache.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <sqlext.h>
#include <vector>

namespace ListScrollBenchLocal {

// 100,000 unless TES_BENCH_ADDRESSES names another size (for the growth with the stock).
const int kAddresses = [] {
    const int wanted = qEnvironmentVariableIntValue("TES_BENCH_ADDRESSES");
    return wanted > 0 ? wanted : 100000;
}();
constexpr int kAttributes = 2;

// A statement of the list that reads addresses: one by number, or a block of numbers.
bool IsAddressRead(const QByteArray& statement) {
    return statement.contains("ADRESSEN.TESNR = ") || statement.contains("ADRESSEN.TESNR IN (");
}

// The services of the run: a failed logon names the last message it showed.
ScopedTestServices* g_services = nullptr;

const char* NoLogon() {
    static std::string text;
    const QStringList texts = g_services ? g_services->messages.Texts() : QStringList();
    text = "no logon" + (texts.isEmpty() ? std::string() : ": " + texts.last().toStdString());
    return text.c_str();
}

// The added time of a round trip in the delayed runs.
std::chrono::microseconds Latency() {
    const QByteArray given = qgetenv("TES_BENCH_LATENCY_MS");
    bool ok = false;
    const double ms = given.toDouble(&ok);
    return std::chrono::microseconds(ok && ms >= 0 ? qint64(ms * 1000) : 1000);
}

// How the program and the bare side reach the stock: straight, or behind the relay.
struct Route {
    std::unique_ptr<TestDataSource> source;
    RawOdbc raw;
    QString startString;
};

struct Fixture {
    std::unique_ptr<FreshDatabase> fresh;
    std::unique_ptr<TestDataSource> source;
    RawOdbc raw;
    QString startString;
    bool ok = false;
    QString user;
    QString password;
    std::unique_ptr<LatencyProxy> proxy;
    std::unique_ptr<Route> delayed;

    explicit Fixture(const TestBackend& backend) : fresh(std::make_unique<FreshDatabase>(backend)) {
        if (!fresh->IsValid() || !raw.Connect(fresh->ConnectString()))
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
            !builder.AddCommunicationKinds() || !builder.AddAttributes(kAttributes) ||
            !builder.AddAddresses(kAddresses, 7, kAttributes))
            return;
        // Nothing is due, so that the logon opens no follow-up list.
        if (!SQL_SUCCEEDED(raw.Exec(QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'"))))
            return;
        source = std::make_unique<TestDataSource>(fresh->ConnectString());
        if (!source->IsValid())
            return;
        // The first administrator logs on; on a server under the server's login.
        const FixtureUser& me = FixtureBuilder::Users().first();
        QString user = me.name;
        QString password = me.password;
        if (backend.kind != TestBackend::SQLite) {
            user = source->ServerUser();
            password = source->ServerPassword();
            if (!SQL_SUCCEEDED(
                    raw.Exec(QStringLiteral("update ADMINUSER set NAME = '%1' where USERNR = %2")
                                 .arg(user, QString::number(me.userNr)))))
                return;
        }
        startString = source->Name() + QStringLiteral(" Standard ") + user + '/' + password;
        this->user = user;
        this->password = password;
        ok = true;
    }

    // The route behind the relay, made at its first use; null on SQLite or when it failed.
    Route* Delayed() {
        if (delayed || !ok)
            return delayed.get();
        static const QRegularExpression portEntry(QStringLiteral("(^|;)Port=(\\d+)"),
                                                  QRegularExpression::CaseInsensitiveOption);
        const QString connect = fresh->ConnectString();
        const QRegularExpressionMatch port = portEntry.match(connect);
        if (!port.hasMatch())
            return nullptr;
        proxy = std::make_unique<LatencyProxy>(port.captured(2).toInt());
        if (proxy->Port() == 0)
            return nullptr;
        QString through = connect;
        through.replace(port.capturedStart(0), port.capturedLength(0),
                        port.captured(1) + QStringLiteral("Port=") +
                            QString::number(proxy->Port()));
        auto route = std::make_unique<Route>();
        route->source = std::make_unique<TestDataSource>(through);
        if (!route->source->IsValid() || !route->raw.Connect(through))
            return nullptr;
        route->startString =
            route->source->Name() + QStringLiteral(" Standard ") + user + '/' + password;
        delayed = std::move(route);
        return delayed.get();
    }
};

// The program started on the data source and logged on, its first screen of rows drawn.
std::unique_ptr<CTesApp> StartProgram(const TestDataSource& source, const QString& startString) {
    // Each backend's data source is in an ini file of its own, and the last one made is the
    // one the environment names: the program is pointed at its own before it starts.
    qputenv("ODBCINI", QFile::encodeName(source.IniFile()));
    auto app = std::make_unique<CTesApp>(startString);
    if (!app->InitInstance() || !app->Doc()->IsLoggedOn() ||
        app->Doc()->List().RowCount() != kAddresses) {
        if (app->Doc())
            app->ExitInstance();
        return nullptr;
    }
    // The window is shown once its events ran; then the first screen is drawn.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    app->Frame()->View()->viewport()->repaint();
    return app;
}

std::unique_ptr<CTesApp> StartProgram(const Fixture& f) {
    return StartProgram(*f.source, f.startString);
}

void StopProgram(std::unique_ptr<CTesApp>& app) {
    if (app)
        app->ExitInstance();
    app.reset();
}

// The program's block read with other numbers in its IN list.
QByteArray WithNumbers(const QByteArray& blockRead, const QList<uint32_t>& ids, int from,
                       int count) {
    const QByteArray open = "ADRESSEN.TESNR IN (";
    const qsizetype start = blockRead.indexOf(open);
    const qsizetype end = start < 0 ? -1 : blockRead.indexOf(')', start);
    if (end < 0)
        return {};
    QByteArray numbers;
    for (int r = from; r < from + count && r < int(ids.size()); ++r)
        numbers += (numbers.isEmpty() ? "" : ",") + QByteArray::number(ids[r]);
    return blockRead.left(start + open.size()) + numbers + blockRead.mid(end);
}

// What the bare side runs, taken from a running program once per backend: the logon's count,
// the selection's numbers and the first rows, and the rows of the pages ScrollPage walks.
struct Statements {
    QByteArray count = "select count(TesNr) from ADRESSEN";
    QByteArray ids;
    QByteArray firstRows;
    QList<QByteArray> pages;
};

constexpr int kFirstRows = 150;
constexpr int kPages = 300;

Statements StatementsOf(const Fixture& f) {
    Statements s;
    QByteArray blockRead;
    QFile trace(qEnvironmentVariable("TES_BENCH_TRACE"));
    if (!trace.fileName().isEmpty())
        trace.open(QIODevice::WriteOnly | QIODevice::Append);
    SqlTrace::SetObserver([&](const QByteArray& statement) {
        if (trace.isOpen())
            trace.write(statement + '\n');
        if (blockRead.isEmpty() && statement.contains("ADRESSEN.TESNR IN ("))
            blockRead = statement;
    });
    std::unique_ptr<CTesApp> app = StartProgram(f);
    SqlTrace::SetObserver({});
    if (!app || blockRead.isEmpty())
        return s;
    CTesDoc* doc = app->Doc();
    const bool escape = doc->IOLogIn() && doc->IOLogIn()->GetDB1()->EscapeBackslash();
    s.ids = CAdressCache::KeyStatement(
                CAdressCache::WithCompanionJoins(doc->List().BuildListSelectSQL(), escape), escape)
                .toUtf8();
    const QList<uint32_t> ids = doc->Logon().Cache()->Ids();
    s.firstRows = WithNumbers(blockRead, ids, 0, kFirstRows);
    // The rows in view at each page of ScrollPage's walk, from the second page on.
    CTesView* view = app->Frame()->View();
    QScrollBar* bar = view->verticalScrollBar();
    for (int p = 0; p < kPages; ++p) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        const int top = view->rowAt(0);
        int bottom = view->rowAt(view->viewport()->height() - 1);
        if (bottom < 0)
            bottom = int(ids.size()) - 1;
        s.pages << WithNumbers(blockRead, ids, top, bottom - top + 1);
    }
    StopProgram(app);
    return s;
}

const Statements& StatementsFor(Fixture& f) {
    static std::map<const Fixture*, Statements> known;
    auto it = known.find(&f);
    if (it == known.end())
        it = known.emplace(&f, f.ok ? StatementsOf(f) : Statements()).first;
    return it->second;
}

// The selection's numbers as a block cursor reads them, 1,000 rows a fetch.
int RunBareIds(const RawOdbc& raw, const QByteArray& sql) {
    constexpr SQLULEN kRows = 1000;
    std::vector<SQLINTEGER> keys(kRows);
    std::vector<SQLLEN> lengths(kRows);
    SQLULEN fetched = 0;
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, raw.Handle(), &hstmt);
    SQLSetStmtAttr(hstmt, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)kRows, 0);
    SQLSetStmtAttr(hstmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    int rows = 0;
    if (SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.data(), SQLINTEGER(sql.size())))) {
        SQLBindCol(hstmt, 1, SQL_C_SLONG, keys.data(), sizeof(SQLINTEGER), lengths.data());
        while (SQL_SUCCEEDED(SQLFetch(hstmt)))
            rows += int(fetched);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    return rows;
}

// Behind the relay with its delay for the time of the benchmark, or straight.
struct Way {
    const TestDataSource* source = nullptr;
    const QString* startString = nullptr;
    const RawOdbc* raw = nullptr;
    LatencyProxy* proxy = nullptr;
    explicit operator bool() const { return source != nullptr; }
};

Way WayTo(Fixture& f, bool delayed) {
    if (!delayed)
        return {f.source.get(), &f.startString, &f.raw, nullptr};
    Route* route = f.Delayed();
    if (!route)
        return {};
    return {route->source.get(), &route->startString, &route->raw, f.proxy.get()};
}

// The relay's delay while the object lives.
struct DelayOn {
    LatencyProxy* proxy;
    explicit DelayOn(LatencyProxy* p) : proxy(p) {
        if (proxy)
            proxy->SetDelay(Latency());
    }
    ~DelayOn() {
        if (proxy)
            proxy->SetDelay(std::chrono::microseconds(0));
    }
};

void BM_LogonToFirstScreen(benchmark::State& state, TestBackend backend, bool delayed) {
    Fixture& f = FixtureFor<Fixture>(backend);
    const Way way = f.ok ? WayTo(f, delayed) : Way();
    if (!way) {
        state.SkipWithError("no database");
        return;
    }
    // The first logon on a new stock completes its field tables: the runs measure later ones.
    std::unique_ptr<CTesApp> first = StartProgram(f);
    StopProgram(first);
    const DelayOn delay(way.proxy);
    double peak = 0;
    int statements = 0;
    // TES_BENCH_TIMELINE: every timed logon's statements into that file, each after its time
    // since the logon began in microseconds, and the time the first screen stood ("END").
    QFile timeline(qEnvironmentVariable("TES_BENCH_TIMELINE"));
    if (!timeline.fileName().isEmpty())
        timeline.open(QIODevice::WriteOnly | QIODevice::Append);
    QElapsedTimer clock;
    const auto since = [&clock] { return QByteArray::number(clock.nsecsElapsed() / 1000); };
    const SqlTrace::Observer count = [&](const QByteArray& sql) {
        ++statements;
        if (timeline.isOpen())
            timeline.write(since() + ' ' + QByteArray(sql).replace('\n', ' ') + '\n');
    };
    SqlTrace::SetObserver(count);
    long long sends = 0;
    for (auto _ : state) {
        ProcessMemory::ResetPeak();
        if (timeline.isOpen())
            timeline.write(QByteArray("== ") + backend.name.c_str() +
                           (delayed ? " delayed\n" : "\n"));
        clock.start();
        const long long sentBefore = way.proxy ? way.proxy->DelayedSends() : 0;
        std::unique_ptr<CTesApp> app = StartProgram(*way.source, *way.startString);
        if (way.proxy)
            sends += way.proxy->DelayedSends() - sentBefore;
        if (timeline.isOpen())
            timeline.write(since() + " END\n");
        if (!app) {
            state.SkipWithError(NoLogon());
            break;
        }
        state.PauseTiming();
        peak = std::max(peak, ProcessMemory::PeakBytes());
        SqlTrace::SetObserver({});
        StopProgram(app);
        SqlTrace::SetObserver(count);
        state.ResumeTiming();
    }
    SqlTrace::SetObserver({});
    // The process's resident peak from the logon to the first screen, and the statements the
    // program sent for it.
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
    state.counters["statements"] = state.iterations() ? double(statements) / state.iterations() : 0;
    // Behind the relay, the pieces the program sent for the logon: its round trips, the
    // connections' included, and the pieces that need no answer (MariaDB's statement close).
    if (way.proxy && state.iterations())
        state.counters["sends"] = double(sends) / state.iterations();
}

void BM_BareLogon(benchmark::State& state, TestBackend backend, bool delayed) {
    Fixture& f = FixtureFor<Fixture>(backend);
    const Statements& s = StatementsFor(f);
    const Way way = s.firstRows.isEmpty() ? Way() : WayTo(f, delayed);
    if (!way) {
        state.SkipWithError("no statements");
        return;
    }
    const DelayOn delay(way.proxy);
    const RawOdbc& raw = *way.raw;
    for (auto _ : state) {
        if (RunBare(raw, s.count) != 1 || RunBareIds(raw, s.ids) != kAddresses ||
            RunBare(raw, s.firstRows) != std::min(kFirstRows, kAddresses)) {
            state.SkipWithError("short bare logon");
            break;
        }
    }
}

void BM_ScrollPage(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    std::unique_ptr<CTesApp> app = f.ok ? StartProgram(f) : nullptr;
    if (!app) {
        state.SkipWithError(NoLogon());
        return;
    }
    CTesView* view = app->Frame()->View();
    QScrollBar* bar = view->verticalScrollBar();
    int reads = 0;
    SqlTrace::SetObserver([&reads](const QByteArray& statement) {
        if (IsAddressRead(statement))
            ++reads;
    });
    int pages = 0;
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        view->viewport()->repaint();
        ++pages;
    }
    SqlTrace::SetObserver({});
    state.counters["rows_per_page"] = bar->pageStep();
    state.counters["reads_per_page"] = pages ? double(reads) / pages : 0.0;
    state.counters["cache_slots"] = app->Doc()->Logon().Cache()->FillPosition();
    StopProgram(app);
}

void BM_BarePage(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    const Statements& s = StatementsFor(f);
    if (s.pages.isEmpty()) {
        state.SkipWithError("no statements");
        return;
    }
    qsizetype page = 0;
    for (auto _ : state) {
        RunBare(f.raw, s.pages[page]);
        page = (page + 1) % s.pages.size();
    }
}

} // namespace ListScrollBenchLocal

int main(int argc, char** argv) {
    using namespace ListScrollBenchLocal;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedTestServices services;
    g_services = &services;
    for (const TestBackend& b : AvailableTestBackends()) {
        for (const bool delayed : {false, true}) {
            // SQLite has no round trips to delay.
            if (delayed && b.kind == TestBackend::SQLite)
                continue;
            const std::string suffix = delayed ? "/delayed" : "";
            benchmark::RegisterBenchmark(("LogonToFirstScreen/" + b.name + suffix).c_str(),
                                         BM_LogonToFirstScreen, b, delayed)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
            benchmark::RegisterBenchmark(("BareLogon/" + b.name + suffix).c_str(), BM_BareLogon, b,
                                         delayed)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("ScrollPage/" + b.name).c_str(), BM_ScrollPage, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BarePage/" + b.name).c_str(), BM_BarePage, b)
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
