// The statistics of a gift campaign on the clipboard, compared as whole texts: the cost per
// article, the gifts per sender and per recipient with their exact sums, the recipients of a
// campaign, and a campaign whose text would not fit on the clipboard.

#include "address/IOGVTesArtikel.h"
#include "address/tests/GiftsTestFixture.h"

#include <QDate>
#include <sqlext.h>

namespace {

using namespace gifttest;

class GiftStatisticsTest : public GiftTablesTest {
protected:
    void SetUp() override {
        GiftTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        // Two senders with gifts and one without; two recipients, a third who got gifts in
        // campaign 2 only. Blanks twice in a row, a title and a street with a full stop, a
        // short key with leading blanks.
        AddAddress(1, {"Firma", "Pell", "", "", "", "Pell GmbH", "Am Markt 2", "20095", "Hamburg",
                       "PELL"});
        AddAddress(2,
                   {"Herr", "Sender", "Sam", "", "", "", "Ringstr. 9", "50667", "Köln", "SENDER"});
        AddAddress(3, {"Frau", "Ohne", "Olga", "", "", "", "", "", "", "OHNE"});
        AddAddress(10, {"Herr", "Albers", "Anton", "Dr.", "Einkauf", "Albers  KG", "Hauptstr. 1",
                        "10115", "Berlin", "  ALBERS"});
        AddAddress(
            11, {"Frau", "Böhm", "Berta", "", "", "", "Lindenweg 5", "80331", "München", "BOEHM"});
        AddAddress(12, {"Herr", "Zeller", "Zeno", "", "", "", "", "", "", "ZELLER"});
        AddArticle(1, QStringLiteral("Honig"), 1250, 1900);
        AddArticle(2, QStringLiteral("Wein 0.7 l"), 899, 1900);
        AddGifts({{1, 1, 1, 3, 1, 10, "20261215"},
                  {2, 2, 1, 2, 1, 11, "20261216"},
                  {3, 1, 1, 1, 2, 10, "2026121"},  // a day in a wrong form
                  {4, 2, 1, 1, 0, 11, "20261217"}, // no sender yet
                  {5, 1, 2, 10, 1, 10, "20261101"},
                  {6, 1, 1, 1, 2, 99, "20261218"}, // the recipient's address is gone
                  {7, 2, 2, 1, 2, 12, "20261102"}});
    }
    // TESNR and ANREDE, NAME, VORNAME, TITEL, ABTEILUNG, FIRMA, STRASSE, PLZ, ORT, ADRESSE.
    void AddAddress(int tesnr, const QStringList& v) {
        QStringList literals;
        for (const QString& value : v)
            literals << db->Literal(value);
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ANREDE, NAME, VORNAME, TITEL, "
                            "ABTEILUNG, FIRMA, STRASSE, PLZ, ORT, ADRESSE) VALUES (%1, %2)")
                 .arg(QString::number(tesnr), literals.join(QStringLiteral(", "))));
    }
    static QString Header() {
        return Msg(203, {QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                         QStringLiteral("Weihnachten 2026")});
    }
    // A totals message with its two money texts.
    static QString Totals(int number, const QString& net, const QString& vat) {
        QString text = Msg(number);
        text.replace(text.indexOf(QLatin1String("%f")), 2, net);
        text.replace(text.indexOf(QLatin1String("%f")), 2, vat);
        return text;
    }
    static QString Line(const QStringList& fields) { return fields.join(QLatin1Char('\t')) + "\n"; }
};

TEST_P(GiftStatisticsTest, TheCostPerArticleIsSummedExactly) {
    CIOGVTesArtikel gifts(db.get());
    EXPECT_EQ(gifts.StatArtCost(1, QStringLiteral("Weihnachten 2026")), SQL_NO_DATA);
    // Honig: 3 + 1 + 1 pieces at 12,50 and 19 %; the name with a full stop keeps it.
    EXPECT_EQ(services.clipboard.Text(), Header() + Msg(177) +
                                             Line({"Honig", "5", "62,500000", "11,875000"}) +
                                             Line({"Wein 0.7 l", "3", "26,970000", "5,124300"}) +
                                             Totals(82, "89,470000", "16,999300"));
    // A campaign without gifts: the header and zero totals.
    EXPECT_EQ(gifts.StatArtCost(9, QStringLiteral("Weihnachten 2026")), SQL_NO_DATA);
    EXPECT_EQ(services.clipboard.Text(), Header() + Msg(177) + Totals(82, "0,000000", "0,000000"));
    EXPECT_EQ(gifts.LeftOutLines(), 0);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();

    // A statement that fails is reported; the clipboard gets the header alone.
    Exec("DROP TABLE GVTESARTIKEL");
    services.messages.Answer(IDNO);
    EXPECT_FALSE(SQL_SUCCEEDED(gifts.StatArtCost(1, QStringLiteral("Weihnachten 2026"))));
    EXPECT_EQ(services.clipboard.Text(), Header() + Msg(177));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).contains("CIOGVTesArtikel::StatArtCost"))
        << Shown().at(0).toStdString();
}

TEST_P(GiftStatisticsTest, EachSenderWithGiftsGetsABlockOfItsRecipients) {
    CIOGVTesArtikel gifts(db.get());
    EXPECT_EQ(gifts.StatWhoToWhom(1, QStringLiteral("Weihnachten 2026"), {1, 3, 2},
                                  {"Pell GmbH", "Olga Ohne", "Sam Sender"}),
              SQL_NO_DATA);
    const QStringList albers = {"Herr", "Albers",  "Anton",       "Dr.",   "Albers KG", "",
                                "",     "Einkauf", "Hauptstr. 1", "10115", "Berlin",    "ALBERS"};
    const QStringList boehm = {"Frau", "Böhm", "Berta",       "",      "",        "",
                               "",     "",     "Lindenweg 5", "80331", "München", "BOEHM"};
    // The sender without gifts has no block; the recipient whose address is gone is not
    // listed; each block sums its own lines.
    EXPECT_EQ(services.clipboard.Text(),
              Header() + Msg(107) + "Pell GmbH\n" + Msg(159) +
                  Line(albers + QStringList{"15.12.2026", "Honig", "3", "37,500000", "7,125000",
                                            "Pell GmbH"}) +
                  Line(boehm + QStringList{"16.12.2026", "Wein 0.7 l", "2", "17,980000", "3,416200",
                                           "Pell GmbH"}) +
                  Totals(83, "55,480000", "10,541200") + Msg(107) + "Sam Sender\n" + Msg(159) +
                  Line(albers + QStringList{"??.??.????", "Honig", "1", "12,500000", "2,375000",
                                            "Sam Sender"}) +
                  Totals(83, "12,500000", "2,375000"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(GiftStatisticsTest, EveryRecipientPassedGetsABlockOfItsSenders) {
    CIOGVTesArtikel gifts(db.get());
    EXPECT_EQ(gifts.StatWhombyWho(1, QStringLiteral("Weihnachten 2026"), {10, 11, 12},
                                  {"Albers, Anton", "Böhm, Berta", "Zeller, Zeno"}),
              SQL_NO_DATA);
    const QStringList pell = {"Firma", "Pell", "",           "",      "Pell GmbH", "",
                              "",      "",     "Am Markt 2", "20095", "Hamburg",   "PELL"};
    const QStringList sam = {"Herr", "Sender", "Sam",        "",      "",     "",
                             "",     "",       "Ringstr. 9", "50667", "Köln", "SENDER"};
    // The gift without a sender is not listed; the recipient without gifts in the campaign
    // gets his block with zero totals.
    EXPECT_EQ(services.clipboard.Text(),
              Header() + Msg(353) + "Albers, Anton\n" + Msg(674) +
                  Line(pell + QStringList{"15.12.2026", "Honig", "3", "37,500000", "7,125000",
                                          "Albers, Anton"}) +
                  Line(sam + QStringList{"??.??.????", "Honig", "1", "12,500000", "2,375000",
                                         "Albers, Anton"}) +
                  Totals(83, "50,000000", "9,500000") + Msg(353) + "Böhm, Berta\n" + Msg(674) +
                  Line(pell + QStringList{"16.12.2026", "Wein 0.7 l", "2", "17,980000", "3,416200",
                                          "Böhm, Berta"}) +
                  Totals(83, "17,980000", "3,416200") + Msg(353) + "Zeller, Zeno\n" + Msg(674) +
                  Totals(83, "0,000000", "0,000000"));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(GiftStatisticsTest, TheRecipientsOfACampaignAreListedOnceEach) {
    CIOGVTesArtikel gifts(db.get());
    const QString albers = "Albers\tAnton\tDr.\tAlbers KG\t10115\tBerlin\tALBERS";
    const QString boehm = "Böhm\tBerta\t\t\t80331\tMünchen\tBOEHM";
    const QString zeller = "Zeller\tZeno\t\t\t\t\tZELLER";
    const struct {
        int campaign;
        const char* numbers;
        QStringList lines;
    } cases[] = {
        {1, "10,11", {albers, boehm}},            // 10 got two gifts; 99 has no address
        {2, "10,12", {albers, zeller}},           // the other campaign
        {0, "10,11,12", {albers, boehm, zeller}}, // every campaign
        {9, "", {}},                              // a campaign without gifts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.campaign);
        QList<uint32_t> numbers{99};
        QStringList lines{"alt"};
        EXPECT_EQ(gifts.List3(c.campaign, &numbers, &lines), SQL_NO_DATA);
        EXPECT_EQ(Joined(numbers), c.numbers);
        EXPECT_EQ(lines, c.lines);
    }
    Exec("DROP TABLE GVTESARTIKEL");
    QList<uint32_t> numbers;
    QStringList lines;
    services.messages.Answer(IDNO);
    EXPECT_FALSE(SQL_SUCCEEDED(gifts.List3(1, &numbers, &lines)));
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().at(0).contains("CIOGVTesArtikel::List3")) << Shown().at(0).toStdString();
}

TEST_P(GiftStatisticsTest, LinesBeyondTheClipboardLimitAreLeftOutAndCounted) {
    constexpr int kGifts = 2000;
    // Two bytes a character in UTF-8: the limit counts bytes, not characters.
    const QString wide(40, QChar(0x00C4));
    AddAddress(13, {wide, wide, wide, wide, wide, wide, "Weg", "12345", wide, "WIDE"});
    FillGifts(kGifts, QStringLiteral("N + 100, 1, 3, 1, 1, 13, '20261224'"));
    CIOGVTesArtikel gifts(db.get());
    services.messages.Answer(IDOK);
    EXPECT_EQ(gifts.StatWhoToWhom(3, QStringLiteral("Groß"), {1}, {"Pell GmbH"}), SQL_NO_DATA);

    const QString text = services.clipboard.Text();
    const qsizetype bytes = text.toUtf8().size();
    EXPECT_LT(bytes, CIOGVTesArtikel::StatisticsLimit);
    EXPECT_GT(bytes, CIOGVTesArtikel::StatisticsLimit - 1000);
    const int kept = int(text.count(QStringLiteral("\tPell GmbH\n")));
    const bool totalsKept = text.endsWith(Totals(83, "25000,000000", "4750,000000"));
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kGifts);
    EXPECT_EQ(kept + gifts.LeftOutLines(), kGifts + (totalsKept ? 0 : 1));
    EXPECT_EQ(Shown(), QStringList{Msg(1109, {QString::number(gifts.LeftOutLines())})});
}

} // namespace

TES_DB_TEST_SUITE(GiftStatisticsTest);
