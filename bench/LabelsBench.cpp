// Labels for 10,000 stored addresses on an A4 sheet of 3 x 8 printed into a PDF file: each
// address read and rendered with an output format, then drawn; and the same sheets drawn from
// texts rendered beforehand, which leaves the painting and the PDF alone. On SQLite and each
// server given. For comparison, the same rendered addresses as a CSV file handed to
// glabels-3-batch with a 3 x 8 document of the same geometry (skipped when it is not installed;
// scripts/install-deps --bench installs it).

#include "BackendDialect.h"
#include "BenchDatabase.h"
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
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Sets the stock the builder creates, the numbers that get marked, the items reported and the
// sheets expected, so changing it here keeps them in step.
constexpr int kAddresses = 10000;
// The fixture stores the format under this name and each benchmark loads it by the same one.
const QString kFormat = QStringLiteral("Etiketten 3x8");

// Builds the stock, then the label, then the format, giving up at the first step that fails. The
// flag ok is set as the very last step, so the benchmarks test it before they use the formatter,
// which is still null after an early return.
struct Fixture : BenchDatabase {
    std::unique_ptr<CAdressFormatierer> formatter;
    // Filled by counting from 1 to kAddresses, so it relies on the builder numbering the addresses
    // without gaps.
    QList<uint32_t> marked;

    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        if (!builder.Build({.addresses = kAddresses, .seed = 3, .attributes = 0}))
            return;
        texts.Fill();
        // The login has to be filled before StoreLabel and StoreFormat are given it; its user
        // number is also what the benchmarks load the format with.
        login.SetVollerName(QStringLiteral("Anna Admin"));
        login.SetUserNr(1);
        if (!Open(db, backend))
            return;

        // Sizes are in hundredths of a millimetre: 3 x 70 mm fill the 210 mm of A4, and 8 x 37.12
        // mm make 296.96 of its 297 mm. Geometry or font changed here must be changed in
        // GlabelsDocument too, or the two programs no longer print the same sheet.
        CEtikett label = LabelSheet(3, 8, 7000, 3712);
        label.XTES = 500;
        label.YTES = 300;
        label.LFHEIGHT = -13;
        // The label goes in first, and the format is stored only if that worked; both calls are
        // given the label number 1.
        if (!StoreLabel(&db, &login, 1, label) || !StoreFormat(&db, &login, kFormat, 1))
            return;
        formatter = std::make_unique<CAdressFormatierer>(&db, &db);
        // A plain pointer to the fixture's own member, so the fixture has to stay in place for as
        // long as the formatter is used.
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
    // Loaded once before the timed loop because the texts rendered beforehand need the format
    // already.
    CLabelTexts texts(f.formatter.get(), &f.db, &f.login);
    texts.Load(kFormat, f.login.UserNr);
    QHash<uint32_t, QString> rendered;
    // Runs outside the timed loop, so reading and rendering these texts does not count into the
    // prerendered run.
    if (prerendered)
        for (uint32_t nr : f.marked)
            rendered.insert(nr, texts.Text(nr));
    const QList<uint32_t> list = CLabelLayout::PrintList(f.marked, 1, {});
    int sheets = 0;
    QElapsedTimer clock;
    // Summed over all iterations and divided by their number at the end; it stays 0 when the texts
    // were rendered beforehand.
    qint64 textsNs = 0;
    for (auto _ : state) {
        // Load and ReadAhead count into the iteration's time in both modes, but not into texts_ms,
        // which clocks nothing but the calls of Text.
        texts.Load(kFormat, f.login.UserNr);
        texts.ReadAhead(list);
        sheets = CLabelPrint::PrintToPdf(pdf, texts.Label(), QPageSize(QPageSize::A4), list,
                                         [&](uint32_t nr) {
                                             if (prerendered)
                                                 return rendered.value(nr);
                                             // Restarted for each label, so the sum takes in the
                                             // text calls and leaves out the painting between
                                             // them.
                                             clock.start();
                                             QString text = texts.Text(nr);
                                             textsNs += clock.nsecsElapsed();
                                             return text;
                                         });
    }
    // The time spent reading and rendering the addresses' texts.
    state.counters["texts_ms"] =
        benchmark::Counter(double(textsNs) / 1e6 / double(state.iterations()));
    // Rounds up to whole sheets of 24: 10,023 / 24 gives 417, as 416 full sheets hold 9,984 labels
    // and the last 16 need one more. The number tested is that of the last iteration.
    if (sheets != (kAddresses + 23) / 24)
        state.SkipWithError("wrong number of sheets");
    state.counters["sheets"] = sheets;
    // Has to be read while the temporary directory lives, as its destructor deletes the file.
    state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024.0;
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

// Only the reading of the label run: the addresses as the labels read them, the fields the
// format names (all of them where it cannot name them).
void BM_LabelAddressesRead(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    QStringList definitions;
    QList<int> numbers;
    QStringList countryCodes;
    QList<int> countryIndexes;
    CAFormat format;
    f.formatter->LoadOutputFormat(definitions, numbers, countryCodes, countryIndexes, format,
                                  kFormat);
    // Without a value, ReadBlock gets a null field list and the counter shows 0, which therefore
    // means that the fields could not be named.
    const std::optional<QStringList> fields =
        CAdressFormatierer::OutputBodyFields(definitions, format);
    state.counters["fields"] = fields ? double(fields->size()) : 0.0;
    const QList<uint32_t> list = CLabelLayout::PrintList(f.marked, 1, {});
    CIOAdressen table(&f.db);
    for (auto _ : state) {
        // Blocks of 50 make 200 calls of ReadBlock for 10,000 addresses; mid cuts the last block
        // short if the count does not divide evenly.
        for (qsizetype i = 0; i < list.size(); i += 50) {
            // Hides the outer list of the same name, which belongs to the loaded format.
            QList<long> numbers;
            for (uint32_t nr : list.mid(i, 50))
                numbers << long(nr);
            QList<CAdresse> read;
            // A block that comes back with fewer addresses than asked for ends the run too, since
            // its time would stand for less work.
            if (!table.ReadBlock(numbers, &read, fields ? &*fields : nullptr) ||
                read.size() != numbers.size()) {
                state.SkipWithError("read failed");
                return;
            }
            benchmark::DoNotOptimize(read);
        }
    }
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

// One CSV field per address line; every field quoted, so commas and quotes inside stay text.
QByteArray CsvOf(const QList<QStringList>& lines, int fields) {
    QByteArray csv;
    for (const QStringList& address : lines) {
        // Runs to the widest address, not to the end of this one: value(i) gives an empty string
        // past the end, so an address of 4 lines among 6 fields ends in two empty quoted fields
        // and each row has the same number of columns.
        for (int i = 0; i < fields; ++i) {
            if (i)
                csv += ',';
            QString field = address.value(i);
            // Quotes inside are doubled before the outer ones are added: Haus "Nord" becomes "Haus
            // ""Nord""".
            csv += '"' + field.replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
        }
        csv += '\n';
    }
    return csv;
}

// The sheet of the fixture's label: 70 x 37.12 mm, 3 x 8 from the top left corner, the text
// 5 mm from the left and 3 mm from the top, 13 pixels high at 96 dpi.
QByteArray GlabelsDocument(const QString& csvPath, int fields) {
    // The CSV has no header line, so the fields are named by their column number from 1, with a
    // line break before each but the first.
    QByteArray span;
    for (int i = 1; i <= fields; ++i)
        span +=
            (i > 1 ? "<NL/>" : "") + QByteArray("<Field name=\"") + QByteArray::number(i) + "\"/>";
    // The literal starts right behind its parenthesis because an XML declaration must be the first
    // thing in the document. The font size 9.75 is the fixture's 13 pixels in points: 13 x 72 /
    // 96. The path is escaped since it stands inside an attribute.
    return QByteArray(R"(<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="User" part="Bench-3x8" size="A4" description="3 x 8">
    <Meta category="label"/>
    <Label-rectangle id="0" width="70mm" height="37.12mm" round="0mm" x_waste="0mm" y_waste="0mm">
      <Layout nx="3" ny="8" x0="0mm" y0="0mm" dx="70mm" dy="37.12mm"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="5mm" y="3mm" w="63mm" h="32mm" justify="Left" valign="Top" auto_shrink="False"
                 a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="DejaVu Sans" font_size="9.75" font_weight="Regular" font_italic="False"
            color="0x000000ff" line_spacing="1">)") +
           span + R"(</Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma" src=")" +
           csvPath.toHtmlEscaped().toUtf8() + R"("/>
</Glabels-document>
)";
}

// Times the child process alone: the texts are rendered and both input files written before the
// loop.
void BM_Glabels(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    const QString batch = QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch"));
    if (batch.isEmpty()) {
        state.SkipWithError("glabels-3-batch is not installed");
        return;
    }
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    CLabelTexts texts(f.formatter.get(), &f.db, &f.login);
    texts.Load(kFormat, f.login.UserNr);
    QList<QStringList> lines;
    // Starts at 1, so that the document has a field even if no text has a line.
    int fields = 1;
    for (uint32_t nr : f.marked) {
        // Carriage returns go first, otherwise each line split at the line feed could keep one at
        // its end and carry it into the CSV.
        lines << texts.Text(nr).remove(u'\r').split(u'\n');
        fields = std::max(fields, int(lines.last().size()));
    }
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("addresses.csv"));
    const QString document = dir.filePath(QStringLiteral("labels.glabels"));
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    QFile csvFile(csv), documentFile(document);
    if (!csvFile.open(QIODevice::WriteOnly) || csvFile.write(CsvOf(lines, fields)) < 0 ||
        !documentFile.open(QIODevice::WriteOnly) ||
        documentFile.write(GlabelsDocument(csv, fields)) < 0) {
        state.SkipWithError("cannot write the input files");
        return;
    }
    // Closing flushes what QFile still buffers; the child could otherwise read incomplete files.
    csvFile.close();
    documentFile.close();
    for (auto _ : state) {
        QProcess run;
        run.start(batch, {QStringLiteral("-o"), pdf, document});
        // Waits up to ten minutes in place of Qt's default of 30 seconds. A program that did not
        // start also makes waitForFinished return false.
        if (!run.waitForFinished(600000) || run.exitStatus() != QProcess::NormalExit ||
            run.exitCode() != 0) {
            state.SkipWithError("glabels-3-batch failed");
            return;
        }
    }
    // Its sheets counted by poppler's pdfinfo, which the tests install anyway.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // A missing pdfinfo just leaves the sheets counter out; the measured time stands without it.
    if (info.waitForFinished(60000)) {
        // Multiline matching lets the anchor find the line in the middle of pdfinfo's output.
        const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                       QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = pages.match(QString::fromUtf8(info.readAll()));
        if (match.hasMatch())
            state.counters["sheets"] = match.captured(1).toInt();
    }
    state.counters["pdf_kB"] = double(QFileInfo(pdf).size()) / 1024.0;
    state.SetItemsProcessed(state.iterations() * kAddresses);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin when constructed; a
    // platform set from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        // The last argument is the prerendered flag: false here, true for LabelsToPdfPrerendered,
        // so the difference between the two is the cost of the texts.
        benchmark::RegisterBenchmark(("LabelsToPdf/" + b.name).c_str(), BM_Labels, b, false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("LabelAddressesRead/" + b.name).c_str(),
                                     BM_LabelAddressesRead, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("LabelsToPdfPrerendered/" + b.name).c_str(), BM_Labels, b,
                                     true)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        // The work is the child's, so the wall clock counts; one run, it takes minutes.
        benchmark::RegisterBenchmark(("GlabelsFromCsv/" + b.name).c_str(), BM_Glabels, b)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    return RunBenchmarks<Fixture>(argc, argv);
}
