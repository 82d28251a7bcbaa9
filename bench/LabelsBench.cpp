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
#include "LabelTexts.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "output/IOAFormate.h"
#include "output/IOEtiketten.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPageSize>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kAddresses = 10000;
const QString kFormat = QStringLiteral("Etiketten 3x8");
// Number, names, street, and postcode with town.
const QString kDefinition = QStringLiteral(
    "t\t0\tNr. \t1\t2\tx\tf\t995\tx\t1\t20\tx\tt\t0\t \t1\t21\tx\tf\t995\tx\t1\t29\tx\tt\t0\t "
    "\t1\t30\tx\t");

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

        CEtikett label;
        CIOEtiketten labels(&db);
        labels.MakeNew(&label, QStringLiteral("A4 3x8"), &login);
        label.LABELNR = 1;
        label.USERNR = -1;
        label.ANZSPALTEN = 3;
        label.ZEILENPROSEITE = 8;
        label.XBREITE = 7000;
        label.YBREITE = 3712;
        label.YSTARTOFFS = 0;
        label.XTES = 500;
        label.YTES = 300;
        label.LFFACENAME = QStringLiteral("DejaVu Sans");
        label.LFHEIGHT = -13;
        label.LFWEIGHT = 400;
        if (labels.Add(&label, false) != 1)
            return;
        CIOAFormate formats(&db, &login);
        CAFormat format;
        formats.MakeNew(&format, kFormat, &login);
        format.SetLeerFelder(QStringLiteral("j"));
        format.SetLeerZeilen(QStringLiteral("n"));
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        format.SetFormatLabelNr(1);
        format.SetDefinition(kDefinition);
        if (formats.Add(&format, false) != CIOAFormate::Written)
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
