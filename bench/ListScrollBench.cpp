// The main program's list over 100,000 addresses: the time from the logon to the first screen
// of rows, and the time of one page while paging down through the list, each against the bare
// statements behind it in the same run (the list's selection statement, read once, and the
// address reads of one page as single statements over raw ODBC). On SQLite, and on PostgreSQL
// when TES_TEST_PG names a server:
//
//   QT_QPA_PLATFORM=offscreen build/release/bench/bench_list_scroll
//
// TES_BENCH_ADDRESSES sets another number of addresses; the logon reports the process's
// resident peak (peak_MiB).

#include "AddressListModel.h"
#include "BackendDialect.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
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
#include <QFile>
#include <QScrollBar>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlext.h>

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

struct Fixture {
    std::unique_ptr<FreshDatabase> fresh;
    std::unique_ptr<TestDataSource> source;
    RawOdbc raw;
    QString startString;
    bool ok = false;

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
        ok = true;
    }
};

// The program started and logged on, its first screen of rows drawn.
std::unique_ptr<CTesApp> StartProgram(const Fixture& f) {
    // Each backend's data source is in an ini file of its own, and the last one made is the
    // one the environment names: the program is pointed at its own before it starts.
    qputenv("ODBCINI", QFile::encodeName(f.source->IniFile()));
    auto app = std::make_unique<CTesApp>(f.startString);
    if (!app->InitInstance() || !app->Doc()->IsLoggedOn() || app->Doc()->RowCount() != kAddresses) {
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

void StopProgram(std::unique_ptr<CTesApp>& app) {
    if (app)
        app->ExitInstance();
    app.reset();
}

// What the program runs for a selection and for one page, taken from a running program.
struct Statements {
    QByteArray selection;
    QList<QByteArray> page;
    int rowsPerPage = 0;
};

Statements StatementsOf(const Fixture& f) {
    Statements s;
    std::unique_ptr<CTesApp> app = StartProgram(f);
    if (!app)
        return s;
    CTesDoc* doc = app->Doc();
    const QString sql = doc->BuildListSelectSQL();
    const bool escape = doc->IOLogIn() && doc->IOLogIn()->GetDB1()->EscapeBackslash();
    const QString joined = CAdressCache::WithCompanionJoins(sql, escape);
    s.selection = joined.toUtf8();
    CTesView* view = app->Frame()->View();
    QScrollBar* bar = view->verticalScrollBar();
    s.rowsPerPage = bar->pageStep();
    SqlTrace::SetObserver([&s](const QByteArray& statement) {
        if (IsAddressRead(statement))
            s.page << statement;
    });
    bar->setValue(bar->pageStep() * 10);
    view->viewport()->repaint();
    SqlTrace::SetObserver({});
    StopProgram(app);
    return s;
}

void BM_LogonToFirstScreen(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        ProcessMemory::ResetPeak();
        std::unique_ptr<CTesApp> app = StartProgram(f);
        if (!app) {
            state.SkipWithError(NoLogon());
            break;
        }
        state.PauseTiming();
        peak = std::max(peak, ProcessMemory::PeakBytes());
        StopProgram(app);
        state.ResumeTiming();
    }
    // The process's resident peak from the logon to the first screen.
    state.counters["peak_MiB"] = peak / (1024.0 * 1024.0);
}

void BM_BareSelection(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    const Statements s = f.ok ? StatementsOf(f) : Statements();
    if (s.selection.isEmpty()) {
        state.SkipWithError("no statements");
        return;
    }
    for (auto _ : state) {
        if (RunBare(f.raw, s.selection) != kAddresses) {
            state.SkipWithError("short selection");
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
    state.counters["cache_slots"] = app->Doc()->Cache()->FillPosition();
    StopProgram(app);
}

void BM_BareReadPage(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    const Statements s = f.ok ? StatementsOf(f) : Statements();
    if (s.page.isEmpty()) {
        state.SkipWithError("no statements");
        return;
    }
    for (auto _ : state) {
        for (const QByteArray& sql : s.page)
            RunBare(f.raw, sql);
    }
    state.counters["statements"] = double(s.page.size());
}

} // namespace ListScrollBenchLocal

int main(int argc, char** argv) {
    using namespace ListScrollBenchLocal;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedTestServices services;
    g_services = &services;
    for (const TestBackend& b : BenchBackends()) {
        benchmark::RegisterBenchmark(("LogonToFirstScreen/" + b.name).c_str(),
                                     BM_LogonToFirstScreen, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("BareSelection/" + b.name).c_str(), BM_BareSelection, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScrollPage/" + b.name).c_str(), BM_ScrollPage, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareReadPage/" + b.name).c_str(), BM_BareReadPage, b)
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
