// Labels for 10,000 stored addresses on an A4 sheet of 3 x 8 printed into a PDF file: each
// address read and rendered with an output format, then drawn; and the same sheets drawn from
// texts rendered beforehand, which leaves the painting and the PDF alone. On SQLite and
// PostgreSQL.

#include "AdressFormatierer.h"
#include "BackendDialect.h"
#include "BenchFixtures.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LabelPrint.h"
#include "LabelStock.h"
#include "LabelTexts.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPageSize>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 10000;
const QString kFormat = QStringLiteral("Etiketten 3x8");

struct Fixture {
    std::unique_ptr<FreshDatabase> fresh;
    RawOdbc raw;
    CExDatabase db;
    CTextTable texts;
    CLogIn login;
    std::unique_ptr<CAdressFormatierer> formatter;
    QList<uint32_t> marked;
    bool ok = false;

    explicit Fixture(const TestBackend& backend) : fresh(std::make_unique<FreshDatabase>(backend)) {
        if (!fresh->IsValid() || !raw.Connect(fresh->ConnectString()))
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.Build({.addresses = kAddresses, .seed = 3, .attributes = 0}))
            return;
        texts.Fill();
        login.SetVollerName(QStringLiteral("Anna Admin"));
        login.SetUserNr(1);
        db.m_pTexts = &texts;
        db.m_pLogIn = &login;
        db.SetEscapeBackslash(false);
        if (!db.OpenEx(fresh->ConnectString(), CDatabase::noOdbcDialog))
            return;

        CEtikett label = LabelSheet(3, 8, 7000, 3712);
        label.XTES = 500;
        label.YTES = 300;
        label.LFHEIGHT = -13;
        if (!StoreLabel(&db, &login, 1, label) || !StoreFormat(&db, &login, kFormat, 1))
            return;
        formatter = std::make_unique<CAdressFormatierer>(&db, &db);
        formatter->m_pLogIn = &login;
        for (uint32_t nr = 1; nr <= kAddresses; ++nr)
            marked << nr;
        ok = true;
    }
};

void BM_Labels(benchmark::State& state, TestBackend backend, bool prerendered) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    CLabelTexts texts(f.formatter.get(), &f.db, &f.login);
    texts.Load(kFormat, f.login.UserNr);
    QHash<uint32_t, QString> rendered;
    if (prerendered)
        for (uint32_t nr : f.marked)
            rendered.insert(nr, texts.Text(nr));
    const QList<uint32_t> list = CLabelLayout::PrintList(f.marked, 1, {});
    int sheets = 0;
    for (auto _ : state) {
        texts.Load(kFormat, f.login.UserNr);
        sheets = CLabelPrint::PrintToPdf(
            pdf, texts.Label(), QPageSize(QPageSize::A4), list,
            [&](uint32_t nr) { return prerendered ? rendered.value(nr) : texts.Text(nr); });
    }
    if (sheets != (kAddresses + 23) / 24)
        state.SkipWithError("wrong number of sheets");
    state.counters["sheets"] = sheets;
    state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024.0;
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const TestBackend& b : AvailableTestBackends()) {
        if (b.kind == TestBackend::MariaDB)
            continue;
        benchmark::RegisterBenchmark(("LabelsToPdf/" + b.name).c_str(), BM_Labels, b, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("LabelsToPdfPrerendered/" + b.name).c_str(), BM_Labels, b,
                                     true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DropFixtures<Fixture>();
    return 0;
}
