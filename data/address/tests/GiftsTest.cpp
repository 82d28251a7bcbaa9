// The gift tables: articles and campaigns read and listed, the gifts of the addresses listed in
// every sort order, given under the smallest free number, changed and deleted, and the
// failures the gift dialogs are told of.

#include "address/IOGVAktionen.h"
#include "address/IOGVArtikel.h"
#include "address/IOGVTesArtikel.h"
#include "address/tests/GiftsTestFixture.h"

#include <atomic>
#include <sqlext.h>
#include <thread>

namespace {

using namespace gifttest;

class GiftsTest : public GiftTablesTest {};

TEST_P(GiftsTest, ArticlesAreReadAndListedByName) {
    AddArticle(3, kKorb, 1250, 1900, 7);
    AddArticle(1, kHonig, 499, 700, 120);
    AddArticle(2, QStringLiteral("Alpha Öl"));
    CIOGVArtikel articles(db.get());

    QList<uint32_t> numbers{99};
    QStringList names{"alt"};
    EXPECT_EQ(articles.List(&numbers, &names), SQL_NO_DATA);
    EXPECT_EQ(Joined(numbers), "2,1,3");
    EXPECT_EQ(names, (QStringList{"Alpha Öl", kHonig, kKorb}));
    EXPECT_EQ(articles.ListNr(&numbers), SQL_NO_DATA);
    EXPECT_EQ(Joined(numbers), "2,1,3");

    CGVArtikel article;
    ASSERT_EQ(articles.Read(3, &article), SQL_SUCCESS);
    EXPECT_EQ(article.ArtNr, 3);
    EXPECT_EQ(article.Bez, kKorb);
    EXPECT_EQ(article.netto, 1250);
    EXPECT_EQ(article.ust, 1900);
    EXPECT_EQ(article.bestand, 7);

    // No such article: the record is emptied, not left with the last one.
    EXPECT_EQ(articles.Read(4, &article), SQL_NO_DATA);
    EXPECT_EQ(article.ArtNr, 0);
    EXPECT_TRUE(article.Bez.isEmpty());
    EXPECT_EQ(article.bestand, 0);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(GiftsTest, CampaignsAreListedAllOrThoseRunningOnADay) {
    AddCampaign(1, QStringLiteral("Weihnachten 2025"), "20251201", "20251231");
    AddCampaign(2, kHonig, "20251215", "20260115");
    AddCampaign(3, QStringLiteral("Ostern 2026"), "20260401", "20260406");
    CIOGVAktionen campaigns(db.get());

    const struct {
        const char* day;
        const char* expected;
    } cases[] = {
        {"", "2,3,1"},       // every campaign, by name
        {"20251130", ""},    // before all of them
        {"20251201", "1"},   // the first day belongs to the period
        {"20251215", "2,1"}, // two periods overlap
        {"20251231", "2,1"}, // the last day belongs to the period
        {"20260101", "2"},   // one has ended
        {"20260406", "3"},   // the last day of the last one
        {"20260407", ""},    // after all of them
        {"2025'12", ""},     // a day in a wrong form stays a literal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        QList<uint32_t> numbers{99};
        EXPECT_EQ(campaigns.List(&numbers, QString::fromUtf8(c.day)), SQL_NO_DATA);
        EXPECT_EQ(Joined(numbers), c.expected);
    }

    CGVAktion campaign;
    ASSERT_EQ(campaigns.Read(2, &campaign), SQL_SUCCESS);
    EXPECT_EQ(campaign.AktionNr, 2);
    EXPECT_EQ(campaign.Bez, kHonig);
    EXPECT_EQ(campaign.von, "20251215");
    EXPECT_EQ(campaign.bis, "20260115");
    EXPECT_EQ(campaigns.Read(9, &campaign), SQL_NO_DATA);
    EXPECT_EQ(campaign.AktionNr, 0);
    EXPECT_TRUE(campaign.von.isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(GiftsTest, GiftsAreListedPerCampaignInEverySortOrder) {
    AddGifts({{1, 2, 1, 5, 30, 10, "20260105"},
              {2, 1, 2, 1, 10, 20, "20260101"},
              {3, 4, 1, 3, 20, 10, "20260110"},
              {4, 3, 1, 9, 40, 5, "20260103"},
              {5, 5, 2, 2, 50, 20, "20260120"}});
    CIOGVTesArtikel gifts(db.get());

    const struct {
        int campaign;
        int sort;
        const char* expected;
    } cases[] = {
        {0, 0, "4,1,3,2,5"},  // campaign, recipient, date
        {0, -9, "4,3,1,5,2"}, // the same with the newest date first
        {0, 1, "2,4,1,3,5"},  // date
        {0, -1, "5,3,1,4,2"}, // newest first
        {0, -3, "4,1,3,5,2"}, // largest quantity first
        {0, 4, "2,1,4,3,5"},  // article
        {0, 5, "2,3,1,4,5"},  // sender
        {0, -5, "5,4,1,3,2"}, // sender, descending
        {1, 3, "3,1,4"},      // one campaign only
        {2, 0, "2,5"},        // one campaign in the default order
        {7, 0, ""},           // a campaign without gifts
        {-1, 1, "2,4,1,3,5"}, // no campaign: all of them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "campaign " << c.campaign << " sort " << c.sort);
        QList<uint32_t> numbers{99};
        EXPECT_EQ(gifts.List1(c.campaign, &numbers, c.sort), SQL_NO_DATA);
        EXPECT_EQ(Joined(numbers), c.expected);
        // The list of the gift management reads the same gifts in the same order.
        QList<CGVGiftRow> rows{CGVGiftRow()};
        EXPECT_EQ(gifts.ListRows(c.campaign, c.sort, &rows), SQL_NO_DATA);
        numbers.clear();
        for (const CGVGiftRow& row : rows)
            numbers << uint32_t(row.gift.Nr);
        EXPECT_EQ(Joined(numbers), c.expected);
    }
    QList<uint32_t> all;
    EXPECT_EQ(gifts.ListNr(&all), SQL_NO_DATA);
    EXPECT_EQ(Joined(all), "5,3,1,4,2");
    EXPECT_EQ(gifts.ListAllNr(&all), SQL_NO_DATA);
    EXPECT_EQ(Joined(all), "5,3,1,4,2");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(GiftsTest, GiftsAreGivenUnderTheSmallestFreeNumberChangedAndDeleted) {
    AddGifts({{1, 1, 1, 1, 100, 200, "20260101"}, {3, 1, 1, 1, 100, 201, "20260101"}});
    CIOGVTesArtikel gifts(db.get());

    // The date is the one text of a gift: it arrives as written, quotes, backslash and all.
    const QString datum = QStringLiteral("d'Ä\\ß€x\\");
    CGVTesArtikel gift;
    gift.Nr = 77; // a new number ignores the record's
    gift.artnr = 4;
    gift.aktionnr = 2;
    gift.menge = 6;
    gift.stesnr = 100;
    gift.etesnr = 202;
    gift.datum = datum;
    EXPECT_EQ(gifts.AddNew(&gift), 2);
    EXPECT_EQ(gift.Nr, 2);
    gift.etesnr = 203;
    EXPECT_EQ(gifts.AddNew(&gift), 4);
    // Under its own number, without a look at the free ones.
    gift.Nr = 40;
    gift.etesnr = 204;
    EXPECT_EQ(gifts.Add(&gift, false), 40);

    CGVTesArtikel read;
    ASSERT_EQ(gifts.Read(2, &read), SQL_SUCCESS);
    EXPECT_EQ(read.Nr, 2);
    EXPECT_EQ(read.artnr, 4);
    EXPECT_EQ(read.aktionnr, 2);
    EXPECT_EQ(read.menge, 6);
    EXPECT_EQ(read.stesnr, 100);
    EXPECT_EQ(read.etesnr, 202);
    EXPECT_EQ(read.datum, datum);

    // A change writes article, quantity and sender; campaign, recipient and date stay.
    read.artnr = 9;
    read.aktionnr = 8;
    read.menge = 12;
    read.stesnr = 300;
    read.etesnr = 999;
    read.datum = QStringLiteral("20991231");
    EXPECT_EQ(gifts.Modify(read), 1);
    EXPECT_EQ(gifts.Read(2, &read), SQL_SUCCESS);
    EXPECT_EQ(read.artnr, 9);
    EXPECT_EQ(read.aktionnr, 2);
    EXPECT_EQ(read.menge, 12);
    EXPECT_EQ(read.stesnr, 300);
    EXPECT_EQ(read.etesnr, 202);
    EXPECT_EQ(read.datum, datum);

    // Deleting one gift leaves the others; its number goes to the next gift.
    const QStringList before = Gifts();
    EXPECT_EQ(gifts.Delete(read), 1);
    QStringList expected = before;
    expected.removeAt(1);
    EXPECT_EQ(Gifts(), expected);
    gift.etesnr = 205;
    EXPECT_EQ(gifts.AddNew(&gift), 2);
    EXPECT_EQ(gifts.Read(2, &read), SQL_SUCCESS);
    EXPECT_EQ(read.etesnr, 205);

    // Neither a change nor a deletion of a number without a gift fails or touches a gift.
    const QStringList now = Gifts();
    CGVTesArtikel missing;
    missing.Nr = 1000;
    missing.menge = 5;
    EXPECT_EQ(gifts.Modify(missing), 1);
    EXPECT_EQ(gifts.Delete(missing), 1);
    EXPECT_EQ(Gifts(), now);

    EXPECT_EQ(gifts.Read(1000, &read), SQL_NO_DATA);
    EXPECT_EQ(read.Nr, 0);
    EXPECT_TRUE(read.datum.isEmpty());
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(GiftsTest, TheFullTableTakesNoGiftUntilOneIsDeleted) {
    FillGifts(CIOGVTesArtikel::MaxGifts);
    CIOGVTesArtikel gifts(db.get());
    CGVTesArtikel gift;
    gift.etesnr = 1;
    gift.datum = QStringLiteral("20260301");
    services.messages.Answer({IDOK, IDOK});
    EXPECT_EQ(gifts.AddNew(&gift), 0);
    EXPECT_EQ(Shown(), (QStringList{Msg(334, {"50000"}), "CIOGVTesArtikel::Skipped: 0"}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM GVTESARTIKEL"), "50000");
    EXPECT_FALSE(db->IsInTransaction());

    CGVTesArtikel seventeen;
    ASSERT_EQ(gifts.Read(17, &seventeen), SQL_SUCCESS);
    EXPECT_EQ(gifts.Delete(seventeen), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM GVTESARTIKEL"), "49999");
    EXPECT_EQ(Value("SELECT ETESNR FROM GVTESARTIKEL WHERE NR = 18"), "18");
    EXPECT_EQ(gifts.AddNew(&gift), 17);
    EXPECT_EQ(Value("SELECT DATUM FROM GVTESARTIKEL WHERE NR = 17"), "20260301");
    EXPECT_EQ(Shown().size(), 2);
}

TEST_P(GiftsTest, GiversAtTheSameTimeGetNumbersOfTheirOwn) {
    constexpr int kEach = 15;
    std::unique_ptr<CExDatabase> connections[2] = {OpenConnection(&login), OpenConnection(&login)};
    std::atomic<int> failed{0};
    const auto give = [&](CExDatabase* connection, int recipient) {
        CIOGVTesArtikel gifts(connection);
        for (int i = 0; i < kEach; ++i) {
            CGVTesArtikel gift;
            gift.etesnr = recipient;
            gift.datum = QStringLiteral("20260301");
            if (gifts.AddNew(&gift) < 1)
                ++failed;
        }
    };
    std::thread first(give, connections[0].get(), 1);
    std::thread second(give, connections[1].get(), 2);
    first.join();
    second.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT NR) FROM GVTESARTIKEL"), QString::number(2 * kEach));
    EXPECT_EQ(Value("SELECT MAX(NR) FROM GVTESARTIKEL"), QString::number(2 * kEach));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(GiftsTest, ADiagnosticLogonSeesTheInsertStatement) {
    login.SetDebug(QStringLiteral("1"));
    CIOGVTesArtikel gifts(db.get());
    CGVTesArtikel gift;
    gift.artnr = 3;
    gift.aktionnr = 4;
    gift.menge = 5;
    gift.stesnr = 6;
    gift.etesnr = 7;
    gift.datum = QStringLiteral("O'Neill");
    services.messages.Answer(IDOK);
    EXPECT_EQ(gifts.AddNew(&gift), 1);
    const QString sql = QStringLiteral("insert into GVTESARTIKEL (Nr, artnr, aktionnr, menge, "
                                       "stesnr, etesnr, datum) values (1 , 3 , 4 , 5 , 6 , 7 , "
                                       "'O''Neill')");
    EXPECT_EQ(Shown(), QStringList{sql});
    EXPECT_EQ(services.clipboard.Text(), sql);
    EXPECT_EQ(Value("SELECT DATUM FROM GVTESARTIKEL WHERE NR = 1"), "O'Neill");
}

TEST_P(GiftsTest, AWriteThatFailsIsRolledBackAndReported) {
    AddGifts({{5, 1, 1, 1, 100, 200, "20260101"}});
    CIOGVTesArtikel gifts(db.get());
    CGVTesArtikel gift;
    gift.Nr = 5; // taken
    gift.etesnr = 300;
    gift.datum = QStringLiteral("20260202");
    services.messages.Answer({IDNO, IDOK});
    EXPECT_EQ(gifts.Add(&gift, false), -1);
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_TRUE(Shown().at(0).contains("CIOGVTesArtikel::Add")) << Shown().at(0).toStdString();
    EXPECT_EQ(Shown().at(1), Msg(285));
    EXPECT_EQ(Gifts(), QStringList{"5:1/1/1/100/200/20260101"});
    EXPECT_FALSE(db->IsInTransaction());

    // Without a number nothing runs.
    gift.Nr = 0;
    services.messages.Answer(IDOK);
    EXPECT_EQ(gifts.Add(&gift, false), 0);
    EXPECT_EQ(Shown().last(), "CIOGVTesArtikel::Skipped: 0");
    EXPECT_EQ(Gifts().size(), 1);

    // Change and deletion answer 0 once the table is gone.
    Exec("DROP TABLE GVTESARTIKEL");
    gift.Nr = 5;
    services.messages.Answer({IDNO, IDOK, IDNO, IDOK});
    EXPECT_EQ(gifts.Modify(gift), 0);
    EXPECT_EQ(gifts.Delete(gift), 0);
    EXPECT_EQ(Shown().size(), 7);
    EXPECT_EQ(Shown().at(4), Msg(285));
    EXPECT_EQ(Shown().at(6), Msg(285));
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(GiftsTest, FailedReadsAndListsAreReportedUnderTheirContexts) {
    Exec("DROP TABLE GVARTIKEL");
    Exec("DROP TABLE GVAKTION");
    Exec("DROP TABLE GVTESARTIKEL");
    CIOGVArtikel articles(db.get());
    CIOGVAktionen campaigns(db.get());
    CIOGVTesArtikel gifts(db.get());
    CGVArtikel article;
    CGVAktion campaign;
    CGVTesArtikel gift;
    QList<uint32_t> numbers;
    QStringList names;
    services.messages.Answer({IDNO, IDNO, IDNO, IDNO, IDNO, IDNO, IDNO});
    EXPECT_FALSE(SQL_SUCCEEDED(articles.Read(1, &article)));
    EXPECT_FALSE(SQL_SUCCEEDED(articles.List(&numbers, &names)));
    EXPECT_FALSE(SQL_SUCCEEDED(campaigns.Read(1, &campaign)));
    EXPECT_FALSE(SQL_SUCCEEDED(campaigns.List(&numbers, QString())));
    EXPECT_FALSE(SQL_SUCCEEDED(campaigns.List(&numbers, QStringLiteral("20260101"))));
    EXPECT_FALSE(SQL_SUCCEEDED(gifts.Read(1, &gift)));
    EXPECT_FALSE(SQL_SUCCEEDED(gifts.List1(0, &numbers, 0)));
    EXPECT_TRUE(numbers.isEmpty());
    const char* contexts[] = {"CIOGVArtikel::Read",    "CIOGVArtikel::List",
                              "CIOGVAktionen::Read",   "CIOGVAktionen::List",
                              "CIOGVAktionen::List",   "CIOGVTesArtikel::Read",
                              "CIOGVTesArtikel::List1"};
    const QStringList shown = Shown();
    ASSERT_EQ(shown.size(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(shown.at(i).contains(QLatin1String(contexts[i]))) << shown.at(i).toStdString();
}

} // namespace

TES_DB_TEST_SUITE(GiftsTest);
