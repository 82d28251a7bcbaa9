// The address output reader on every backend: the addresses of the numbers rendered by an
// output format exactly as one read of each address renders them, in the order of the user's
// list, to the clipboard with the head, with Windows line ends, or into a file cut to 2500
// characters; another user's pool rows stay.

#include "format/IOBulkCommonTes.h"
#include "FormatterFixture.h"
#include "RawOdbc.h"
#include "address/IOAdressen.h"
#include "fixture/FixtureBuilder.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"
#include "testing/LookupTestFixture.h"

#include <QBuffer>

#include <algorithm>
#include <functional>

// The suite checks the bulk reader against a slow reference: OneByOne reads each address singly
// and renders it with the same formatter, and the reader's clipboard or file must hold the same
// texts. SetUp fills the tables with addresses and gives login and formatter their settings. Load
// must run before OneByOne and Loaded, because both hand on the definition lists that it leaves in
// the fixture. After the output, the tests count the TEMPPOOL rows of each user to see what a run
// leaves behind.
class IOBulkCommonTesTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // code below would go on with a connection that may not exist.
        if (HasFatalFailure())
            return;
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.AddAddresses(8, 5, 0)) << builder.LastError().toStdString();
        login.SetUserNr(1);
        // Descending order differs from the order in which the tests pass their numbers: 2, 7, 5,
        // 1 must come out as 7, 5, 2, 1.
        login.SetOrder(QStringLiteral("order by ADRESSEN.TESNR desc"));
        formatter = std::make_unique<CAdressFormatierer>(db.get(), db.get());
        formatter->m_pLogIn = &login;
        formatter->m_pDoc = &doc;
        // Names are indexed by field code from 0, while a definition holds the code plus 1: token
        // number 21 finds name 20, and 30 finds name 29.
        doc.fieldNames.resize(30);
        doc.fieldNames[20] = QStringLiteral("Name");
        doc.fieldNames[29] = QStringLiteral("Ort");
    }

    // A stored format of the definition, loaded as the output commands load it.
    void Load(const QString& definition) {
        SetLockHolder("AUSFORMATE", login.GetVollerName());
        CIOAFormate io(db.get(), &login);
        CAFormat stored;
        ASSERT_EQ(io.MakeNew(&stored, QStringLiteral("Liste"), &login), QString());
        stored.SetLeerFelder(QStringLiteral("j"));
        stored.SetLeerZeilen(QStringLiteral("e"));
        stored.SetPLZPriority(QStringLiteral("SPG"));
        stored.SetFormatLSpezifisch(QStringLiteral("n"));
        stored.SetFormatLabelNr(-1);
        stored.SetDefinition(definition);
        ASSERT_EQ(io.Add(&stored, true), CIOAFormate::Written);
        formatter->LoadOutputFormat(definitions, numbers, codes, indexes, format,
                                    QStringLiteral("Liste"));
    }
    // Built anew at each call, so a test that changes the lists after Load passes the changed ones
    // to the reader.
    CIOBulkCommonTes::LoadedFormat Loaded() const {
        return {definitions, numbers, codes, indexes, format};
    }
    // The texts of the numbers, each address read alone, in the list's order.
    QStringList OneByOne(QList<uint32_t> tesNrs) {
        // Repeats the login's order clause by hand; the list is a copy, so the caller's order
        // stays.
        std::sort(tesNrs.begin(), tesNrs.end(), std::greater<>());
        QStringList texts;
        CIOAdressen table(db.get());
        for (uint32_t tesNr : tesNrs) {
            CAdresse address;
            // An ASSERT cannot stand in a function that returns a value, so a failed read is
            // recorded and the loop goes on.
            EXPECT_TRUE(table.Read(long(tesNr), &address));
            texts << formatter->RenderOutputBody(&login, address, definitions, numbers, codes,
                                                 indexes, format);
        }
        return texts;
    }

    FakeDocument doc;
    std::unique_ptr<CAdressFormatierer> formatter;
    QStringList definitions;
    QList<int> numbers;
    QStringList codes;
    QList<int> indexes;
    CAFormat format;
};

TEST_P(IOBulkCommonTesTest, TheAddressesAreRenderedAsOneReadOfEachRendersThem) {
    Load(QStringLiteral("1\t21\tName\tf\t995\tx\t1\t30\tOrt\tf\t995\tx\t1\t201\tEmail\t"));
    // Another user's pool rows are his.
    Exec(QStringLiteral("insert into TEMPPOOL (TESNR, USERNR) values (3, 2)"));
    const QList<uint32_t> chosen{2, 7, 5, 1};
    const QStringList expected = OneByOne(chosen);
    ASSERT_EQ(expected.size(), chosen.size());

    CIOBulkCommonTes reader(db.get());
    ASSERT_TRUE(reader.BulkReadList(login, chosen, CIOBulkCommonTes::ToClipboard, *formatter,
                                    Loaded(), nullptr, QStringLiteral("Kopf")));
    EXPECT_EQ(services.clipboard.Text(),
              CExDatabase::JoinClipboardLines(QStringList{"Kopf"} + expected));

    // The same numbers run again on the same reader: rows left from the first run must not double
    // the texts.
    ASSERT_TRUE(reader.BulkReadList(login, chosen, CIOBulkCommonTes::ToClipboardCrLf, *formatter,
                                    Loaded(), nullptr, QString()));
    // Only the line feeds inside the texts are replaced here. The empty head adds no line of its
    // own.
    QStringList crlf = expected;
    for (QString& text : crlf)
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    EXPECT_EQ(services.clipboard.Text(), CExDatabase::JoinClipboardLines(crlf));

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(reader.BulkReadList(login, chosen, CIOBulkCommonTes::ToFile, *formatter, Loaded(),
                                    &file, QStringLiteral("Kopf")));
    // A file gets the texts back to back, without separators, and without the head although one is
    // passed.
    EXPECT_EQ(QString::fromUtf8(file.data()), expected.join(QString()));

    // Three runs of four numbers leave four rows, not twelve, so each run replaces the user's own
    // rows.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from TEMPPOOL where USERNR = 1")), "4");
    EXPECT_EQ(Value(QStringLiteral("select count(*) from TEMPPOOL where USERNR = 2")), "1");
}

TEST_P(IOBulkCommonTesTest, AFileTextIsCutAndNoNumbersDeliverNothing) {
    // A text token longer than a file takes of one address.
    Load(QStringLiteral("t\t0\t") + QString(240, QLatin1Char('x')) +
         QStringLiteral("\t1\t21\tName\t"));
    QStringList repeated;
    // Twelve copies give at least 12 * 240 = 2880 characters of text, more than the 2500 a file
    // takes.
    for (int i = 0; i < 12; ++i)
        repeated << definitions.value(0);
    definitions = {repeated.join(QString())};
    numbers = {0};

    CIOBulkCommonTes reader(db.get());
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    ASSERT_TRUE(reader.BulkReadList(login, {4}, CIOBulkCommonTes::ToFile, *formatter, Loaded(),
                                    &file, QString()));
    const QString whole = OneByOne({4}).value(0);
    // Without this guard a text that is too short would pass the comparison below with nothing
    // cut.
    ASSERT_GT(whole.size(), CIOBulkCommonTes::kMaxFileText);
    EXPECT_EQ(QString::fromUtf8(file.data()), whole.left(CIOBulkCommonTes::kMaxFileText));

    // The old text is a marker: an empty list succeeds, yet must leave the clipboard alone even
    // though a head is given.
    services.clipboard.SetText(QStringLiteral("alt"));
    ASSERT_TRUE(reader.BulkReadList(login, {}, CIOBulkCommonTes::ToClipboard, *formatter, Loaded(),
                                    nullptr, QStringLiteral("Kopf")));
    EXPECT_EQ(services.clipboard.Text(), QStringLiteral("alt"));
    // The file run above worked on one number, so a count of 0 shows that the empty run still
    // clears the user's rows.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from TEMPPOOL where USERNR = 1")), "0");
}

TES_DB_TEST_SUITE(IOBulkCommonTesTest);
