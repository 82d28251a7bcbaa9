// The address formatter over 1,000, 10,000 and 100,000 addresses held in memory (the
// argument), as the list's cache holds them:
// the texts of 25 list columns per address (stored, computed and communication fields, with a
// salutation rule, positions, titles and countries loaded as at logon), and the DIN 5008 block
// of each address. Counters report the time per address; run under callgrind with
// --benchmark_filter and a small --benchmark_min_time for the instructions per address.

#include "LogIn.h"
#include "ScopedTestServices.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "format/AdressFormatierer.h"
#include "format/FormatterDocument.h"
#include "postal/IOLandDaten.h"
#include "postal/LandDaten.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <span>
#include <vector>

namespace {

// The most addresses a run takes; the argument gives how many of them.
constexpr int kAddresses = 100000;
// Number, code, kind, level, companies, department, letter salutation, salutation, title,
// names, street, postcode, town and their expanded forms, dates, combined lines, three
// communication entries and two attribute flags.
const int kCodes[25] = {1,  2,  3,  4,  5,  6,  9,  10, 12,  17,  19,  20, 25,
                        26, 27, 28, 29, 30, 45, 68, 72, 201, 202, 250, 251};

// Answers the formatter's questions to its document with constants, so that no benchmark time goes
// into a real document: no function is allowed, no process is current and nothing is selected.
class BenchDocument : public CFormatterDocument {
public:
    bool IsFunctionAllowed(int) const override { return false; }
    int GetSchutz(int, const CAdresse&) override { return 0; }
    int CurrentProcess() const override { return -1; }
    QString CurrentProcessName() const override { return QString(); }
    QList<int> SelectedListRows() const override { return {}; }
    const QList<uint32_t>& AddressSelection() const override { return selection; }
    // A member because AddressSelection returns a reference, which must outlive the call; it stays
    // empty.
    QList<uint32_t> selection;
};

// The formatter gets pointers to texts, login and doc. They are declared before it and so are
// built earlier and destroyed later; keep that order.
struct Setup {
    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    BenchDocument doc;
    // There is no database: what the formatter would load from one is put into its tables by the
    // constructor below.
    CAdressFormatierer formatter{static_cast<CExDatabase*>(nullptr), nullptr};
    std::vector<CAdresse> addresses;

    Setup() {
        texts.Fill();
        formatter.SetTextTable(&texts);
        formatter.m_pDoc = &doc;
        formatter.m_pLogIn = &login;
        login.Landkennung = QStringLiteral("D");
        doc.kindNames = {"Firma",   "Privatperson",         "Eheleute",
                         "Familie", "Zweipersonenhaushalt", "Extrem-Anschrift"};
        // Six entries, like kindNames above; the addresses below use the kinds 0 to 4.
        doc.blockOrderAttributes = {0, 0, 0, 0, 0, 12};
        for (int i = 1; i <= 40; ++i)
            doc.attributeNumbers.append(i);

        // Per country the ID, LAND, POSTFACHNAME and ORTKONV of its record. The addresses pick a
        // row by i % 4, so a row added here also needs that divisor changed.
        const char* countries[][4] = {{"D", "Deutschland", "Postfach", "0"},
                                      {"F", "Frankreich", "BP", "3"},
                                      {"CH", "Schweiz", "Postfach", "0"},
                                      {"USA", "USA", "P.O. Box", "2"}};
        for (const auto& c : countries) {
            CLandDaten land;
            land.ID = QString::fromUtf8(c[0]);
            land.LAND = QString::fromUtf8(c[1]);
            land.POSTFACHNAME = QString::fromUtf8(c[2]);
            land.ORTKONV = QString::fromUtf8(c[3]);
            land.OLDID = land.ID;
            land.PFPLZ = land.GKPLZ = QStringLiteral("1");
            formatter.CountryTable().Remember(land);
        }
        // A rule and a few titles and positions, as a small office keeps them.
        formatter.m_RuleTexts = {"Sehr geehrte", "Sehr geehrter"};
        // Runs parallel to m_RuleTexts: key 1 belongs to "Sehr geehrte", key 2 to "Sehr geehrter".
        formatter.m_RuleKeys = {1, 2};
        // First every part gets a 0 for each of the two rules, then the three parts in use get
        // their places: salutation 1, short title 2, last name 3. The loop must come first, as it
        // would wipe them.
        for (auto& orders : formatter.m_RuleOrders)
            orders = {0, 0};
        formatter.m_RuleOrders[CAdressFormatierer::RuleAnrede] = {1, 1};
        formatter.m_RuleOrders[CAdressFormatierer::RuleKurztitel1] = {2, 2};
        formatter.m_RuleOrders[CAdressFormatierer::RuleNachname] = {3, 3};
        formatter.m_ShortTitles = {"Dr.", "Prof."};
        formatter.m_LongTitles = {"Doktor", "Professor"};
        formatter.m_TitleKeys = {1, 2};
        formatter.m_TitleStatus = {2, 2, 1};
        formatter.m_PositionTexts = {"Geschäftsführer", "Vorstand"};
        formatter.m_PositionInflected = {"Geschäftsführer", "Vorstand"};
        formatter.m_PositionKeys = {1, 2};
        for (auto& permissions : formatter.m_PositionPermissions)
            permissions = {"j", "j", "j"};

        // Room for all addresses at once, so that the vector doesn't move its contents while it
        // grows.
        addresses.reserve(kAddresses);
        // Every field follows from i alone, so each run formats the same data. For i = 0: kind 0
        // with "Muster 0 GmbH", Herr Dr. Max Mustermann0, Hauptstraße 1, 10000 München, with a
        // post box and country D.
        for (int i = 0; i < kAddresses; ++i) {
            CAdresse a;
            a.ResetAttribute();
            a.TESNR = i + 1;
            // 5 and 6 share no divisor, so each pair of kind and level turns up once in 30
            // addresses.
            a.ART = i % 5;
            a.STUFE = i % 6;
            a.STATUS = i % 2;
            // 100000 + i has six digits throughout, so each code gets 12 blanks in front to fill
            // 18 characters.
            a.ADRESSE = QString::number(100000 + i).rightJustified(18, QLatin1Char(' '));
            if (a.ART == 0) {
                a.FIRMA = QStringLiteral("Muster %1 GmbH").arg(i % 997);
                a.ABTEILUNG = QStringLiteral("Einkauf");
                a.POSITION = QStringLiteral("Geschäftsführer");
            }
            // Odd numbers are women. Salutation, letter salutation and first name follow this flag
            // together, and the letter salutations are the two texts of the rule above.
            const bool woman = i % 2;
            a.ANREDE = woman ? QStringLiteral("Frau") : QStringLiteral("Herr");
            a.BANREDE = woman ? QStringLiteral("Sehr geehrte") : QStringLiteral("Sehr geehrter");
            // Every third address has a title; as 3 is odd, it falls on men (i = 0) and women (i =
            // 3) in turn.
            a.TITEL = i % 3 == 0 ? QStringLiteral("Dr.") : QString();
            a.VORNAME = woman ? QStringLiteral("Erika") : QStringLiteral("Max");
            a.NAME = QStringLiteral("Mustermann%1").arg(i % 313);
            a.VORNAME2 = QStringLiteral("Hans");
            a.NAME2 = a.NAME;
            a.STRASSE = QStringLiteral("Hauptstraße %1").arg(i % 120 + 1);
            // Runs from 10000 to 99998 and then starts again, so a postcode has five digits for
            // every i.
            a.PLZ = QString::number(10000 + i % 89999);
            a.ORT = QStringLiteral("München");
            a.POSTFACH = i % 7 == 0 ? QStringLiteral("12 34 56") : QString();
            // Reads POSTFACH, so it must come after it: only the addresses with a post box, every
            // seventh, get a postcode for it.
            a.PPLZ = a.POSTFACH.isEmpty() ? QString() : QStringLiteral("80290");
            a.LANDKENNUNG = QString::fromUtf8(countries[i % 4][0]);
            // The same i % 4 picks the country, so the date 99991231 falls on the addresses in D
            // and on no others.
            a.DATUM1 = i % 4 ? QStringLiteral("20240131") : QStringLiteral("99991231");
            a.KOMM1 = QStringLiteral("+49891234%1").arg(i % 10000);
            a.KOMM2 = QStringLiteral("info%1@example.org").arg(i);
            // One attribute per address, numbered 1 to 40 in turn, within the attributeNumbers
            // given to the document above.
            a.SetAttribute(i % 40 + 1, QLatin1Char('1'));
            addresses.push_back(a);
        }
    }
};

// Built on the first call and kept. The library may call a benchmark function several times to
// settle the number of iterations, and 100,000 addresses should not be made anew each time.
Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_ListCells(benchmark::State& state) {
    Setup& s = Shared();
    qsizetype chars = 0;
    // A view of the first addresses, without a copy. The argument must not exceed kAddresses,
    // since first() past the end is undefined.
    const auto addresses = std::span(s.addresses).first(size_t(state.range(0)));
    for (auto _ : state) {
        // Address by address and within it column by column: an argument of 1,000 makes 25,000
        // calls of GetFieldText per iteration.
        for (const CAdresse& a : addresses) {
            for (int code : kCodes)
                chars += s.formatter.GetFieldText(a, code).size();
        }
    }
    // The summed lengths are used here, so the compiler can't drop the formatting as having no
    // effect.
    benchmark::DoNotOptimize(chars);
    // kIsRate divides the addresses by the seconds and kInvert turns the result over, giving
    // seconds per address: 10 iterations of 1,000 addresses in 0.02 s are 500,000 per second,
    // shown as 2 microseconds.
    state.counters["per_address"] =
        benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The DIN mode is worked out for each address inside the loop, so its cost is part of the time per
// address.
void BM_Din5008Block(benchmark::State& state) {
    Setup& s = Shared();
    qsizetype chars = 0;
    const auto addresses = std::span(s.addresses).first(size_t(state.range(0)));
    for (auto _ : state) {
        for (const CAdresse& a : addresses)
            chars += s.formatter
                         .GetDIN5008Block(&s.login, a, CAdressFormatierer::DinModeFor(s.login, a),
                                          QStringLiteral("SPG"))
                         .size();
    }
    benchmark::DoNotOptimize(chars);
    state.counters["per_address"] =
        benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Registered during static initialization, before main; the addresses themselves are only made
// when the first benchmark runs.
BENCHMARK(BM_ListCells)->Arg(1000)->Arg(10000)->Arg(kAddresses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Din5008Block)->Arg(1000)->Arg(10000)->Arg(kAddresses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
