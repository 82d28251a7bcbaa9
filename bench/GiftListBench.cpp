// The gift management's list of a campaign with 5,000 gifts (date, recipient, quantity,
// article, sender), filled anew as a header click does, against one bare joined SELECT of the
// same columns over raw ODBC in the same run. On SQLite, and on PostgreSQL and MariaDB when
// TES_TEST_PG and TES_TEST_MARIADB name their servers:
//
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_gift_list

#include "BackendDialect.h"
#include "BenchDatabase.h"
#include "BenchFixtures.h"
#include "DlgGeschenke.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LogIn.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "TestBackends.h"
#include "TextTable.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlext.h>

namespace GiftListBenchLocal {

// Also the number of addresses the fixture makes, since gift n goes to address n.
constexpr int kGifts = 5000;
// kJoined has this number written into its WHERE clause; change both together, or the bare
// statement finds no gifts.
constexpr int kCampaign = 1;

// The columns the list shows, joined as one statement.
const QByteArray kJoined =
    "SELECT g.NR, g.DATUM, g.MENGE, r.FIRMA, r.NAME, r.VORNAME, r.TITEL, r.ADRESSE, a.BEZ, "
    "s.NAME, s.VORNAME, s.TITEL FROM GVTESARTIKEL g "
    "LEFT JOIN ADRESSEN r ON r.TESNR = g.ETESNR "
    "LEFT JOIN GVARTIKEL a ON a.ARTNR = g.ARTNR "
    "LEFT JOIN ADRESSEN s ON s.TESNR = g.STESNR "
    "WHERE g.AKTIONNR = 1 ORDER BY g.DATUM";

// Gives the dialog its text table and ignores the filter. It keeps only the pointer, so the table
// must outlive it; here it belongs to the fixture.
class Document : public CGeschenkeDocument {
public:
    explicit Document(CTextTable* texts) : m_texts(texts) {}
    CTextTable* Texts() const override { return m_texts; }
    void ApplyFilterArt(int) override {}

private:
    CTextTable* m_texts;
};

struct Fixture : BenchDatabase {
    explicit Fixture(const TestBackend& backend) : BenchDatabase(backend) {
        if (!Connected())
            return;
        FixtureBuilder builder(raw, DialectOf(backend.kind));
        // Each step needs the schema, and the gifts below refer to the addresses made here by
        // number. The first failure leaves ok unset, and the benchmarks skip.
        if (!builder.CreateSchema() || !builder.AddUsersAndGroups() ||
            !builder.AddCommunicationKinds() || !builder.AddAttributes(2) ||
            !builder.AddAddresses(kGifts, 7, 2) || !builder.AddGiftChoices())
            return;
        // One gift per address, two articles, three senders, a few days apart.
        for (int first = 1; first <= kGifts; first += 500) {
            // Ten statements of 500 rows; the second bound of the inner loop lets the last one be
            // shorter if kGifts is no multiple of 500.
            QStringList rows;
            // Gift 7 becomes article 2, campaign 1, quantity 4, sender 2, recipient 7, dated seven
            // days ago. The dates repeat after 20 gifts, so 250 gifts share each day and the sort
            // by date meets many equal keys.
            for (int nr = first; nr < first + 500 && nr <= kGifts; ++nr)
                rows << QStringLiteral("(%1, %2, %3, %4, %5, %1, '%6')")
                            .arg(QString::number(nr), QString::number(1 + nr % 2),
                                 QString::number(kCampaign), QString::number(1 + nr % 4),
                                 QString::number(1 + nr % 3),
                                 FixtureBuilder::DayFromToday(-(nr % 20)));
            if (!SQL_SUCCEEDED(raw.Exec(QStringLiteral("INSERT INTO GVTESARTIKEL (NR, ARTNR, "
                                                       "AKTIONNR, MENGE, STESNR, ETESNR, DATUM) "
                                                       "VALUES ") +
                                        rows.join(QLatin1Char(',')))))
                return;
        }
        texts.Fill();
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetVollerName(me.fullName);
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        // Comes last: ok turns true only when the gifts are in and db is open on them.
        ok = Open(db, backend);
    }
};

void BM_ManagementList(benchmark::State& state, TestBackend backend) {
    ScopedTestServices services;
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    // Declared before the dialog, which holds a pointer to it, and so destroyed after it.
    Document doc(&f.texts);
    CDlgGeschenke dialog;
    // The pointers must be set before Create, which already fills the list, as the check right
    // after it expects.
    dialog.m_pDoc = &doc;
    dialog.m_pLogIn = &f.login;
    dialog.m_pDB = &f.db;
    // Creating the dialog and filling it for the first time happen before the loop and are not
    // timed.
    if (!dialog.Create() || dialog.Gifts().size() != kGifts) {
        state.SkipWithError("the list is not filled");
        return;
    }
    for (auto _ : state) {
        // A click on the date column fills the list again, in the other direction.
        dialog.OnColumnClick(CDlgGeschenke::ColDatum);
        // A refill that fails or drops rows would look fast, so the size is checked after every
        // click.
        if (dialog.Gifts().size() != kGifts) {
            state.SkipWithError("the list lost gifts");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kGifts);
}

// Needs only the fixture's raw connection: no dialog and no test services.
void BM_BareJoinedSelect(benchmark::State& state, TestBackend backend) {
    Fixture& f = FixtureFor<Fixture>(backend);
    if (!f.ok) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        // RunBare returns 0 when the statement fails, so that ends here too. The LEFT JOINs keep a
        // gift whose sender or article is missing, so the rows match the gifts one to one.
        if (RunBare(f.raw, kJoined) != kGifts) {
            state.SkipWithError("the statement lost gifts");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kGifts);
}

} // namespace GiftListBenchLocal

int main(int argc, char** argv) {
    using namespace GiftListBenchLocal;
    // Qt reads the variable when the application object is made, so it is set before that. A
    // platform given by the caller stays in force.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const TestBackend& b : BenchBackends()) {
        benchmark::RegisterBenchmark(("ManagementList/" + b.name).c_str(), BM_ManagementList, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareJoinedSelect/" + b.name).c_str(), BM_BareJoinedSelect, b)
            ->Unit(benchmark::kMillisecond);
    }
    // Drops the fixtures before it returns, so the databases are closed while the QApplication
    // still exists.
    return RunBenchmarks<Fixture>(argc, argv);
}
