// The documents linked to an address: added under a number of their own, read, changed,
// listed by their real creation time, their follow-up ended, and the report entries that hide
// what a private document says from everyone but its creator and the administrators.

#include "history/IODokumente.h"
#include "testing/LookupTestFixture.h"

#include <atomic>
#include <sqlext.h>
#include <thread>

namespace {

// Drives CIODokumente against the fixture's database and checks each result by reading it back or
// by plain SQL. Tests take their records from Document(), adjust a few fields and pass them to
// AddNew, which writes the number it has given into DOKNR. Answers to expected messages go into
// services.messages before the call that raises them, and Shown() tells afterwards which messages
// came. The last test leaves the fixture's single connection and lets two threads compete for
// numbers.
class DokumenteTest : public LookupTest {
protected:
    // DOKNR is left alone, so AddNew picks the number unless a test sets one. The apostrophes and
    // backslashes in the texts would break a statement that did not quote them. The one date goes
    // into both CreateDate and ModifyDate.
    static CDokument Document(int tesNr, const QString& created) {
        CDokument document;
        document.TESNR = tesNr;
        document.STUFE = 3;
        document.NOTIZ = QStringLiteral("Angebot für O'Neill");
        document.PATH = QStringLiteral("C:\\Briefe\\");
        document.FILENAME = QStringLiteral("d'Artagnan.txt");
        document.VORLAGE = QStringLiteral("20260310");
        document.WVUSERNR = 4;
        document.CreateUser = document.ModifyUser = QStringLiteral("Anna Admin");
        document.CreateDate = document.ModifyDate = created;
        return document;
    }
};

TEST_P(DokumenteTest, AddedDocumentsReadBackChangeAndEndTheirFollowUp) {
    CIODokumente documents(db.get());
    // An address without documents answers 0, which makes its first number 1.
    EXPECT_EQ(documents.MaxDokNr(1), 0);
    CDokument first = Document(1, "02.03.2026 09:00:00");
    ASSERT_TRUE(documents.AddNew(&first));
    CDokument second = Document(1, "15.01.2026 09:00:00");
    ASSERT_TRUE(documents.AddNew(&second));
    // Numbers follow the order of adding and not the dates: the second document is dated January,
    // before the first, and still gets 2.
    EXPECT_EQ(first.DOKNR, 1);
    EXPECT_EQ(second.DOKNR, 2);
    EXPECT_EQ(documents.MaxDokNr(1), 2);

    CDokument read;
    ASSERT_TRUE(documents.Read(1, 1, &read));
    EXPECT_EQ(read.NOTIZ, first.NOTIZ);
    EXPECT_EQ(read.PATH + read.FILENAME, "C:\\Briefe\\d'Artagnan.txt");
    EXPECT_FALSE(documents.Read(1, 5, &read));
    EXPECT_FALSE(documents.Read(0, 1, &read));

    ASSERT_TRUE(documents.Read(1, 2, &read));
    read.NOTIZ = QStringLiteral("Rechnung");
    EXPECT_TRUE(documents.Modify(read));
    // Ending the follow-up moves VORLAGE from 20260310 to 99991231, a day that is never due. The
    // user number 4 stays in the row.
    EXPECT_TRUE(documents.EndFollowUp(&read));
    CDokument changed;
    ASSERT_TRUE(documents.Read(1, 2, &changed));
    EXPECT_EQ(changed.NOTIZ, "Rechnung");
    EXPECT_EQ(changed.VORLAGE, "99991231");
    EXPECT_EQ(changed.WVUSERNR, 4);
    EXPECT_EQ(changed.FILENAME, "d'Artagnan.txt");

    // A copy keeps its number; the same number twice is refused and said so.
    CDokument copy = Document(2, "01.01.2026 00:00:00");
    // Address 2 has no documents, so a free choice would give 1; the preset 4 has to survive.
    copy.DOKNR = 4;
    EXPECT_TRUE(documents.AddNew(&copy));
    services.messages.Answer({IDNO, IDOK}); // the report, then the rollback
    EXPECT_FALSE(documents.AddNew(&copy));
    EXPECT_EQ(Shown().last(), Msg(285));
    // A refused insert must not leave its transaction open, or the Delete below would run inside
    // it.
    EXPECT_FALSE(db->IsInTransaction());

    EXPECT_TRUE(documents.Delete(first));
    EXPECT_FALSE(documents.Read(1, 1, &read));

    // Without its table the update has to fail. This comes last because no document can be read
    // afterwards.
    Exec("DROP TABLE TESDOKS");
    services.messages.Answer({IDNO, IDOK}); // the report, then the rollback
    EXPECT_FALSE(documents.EndFollowUp(&changed));
    EXPECT_EQ(Shown().last(), Msg(285));
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(DokumenteTest, AnAddressListsItsDocumentsByTheirRealTimes) {
    CIODokumente documents(db.get());
    // Day first, the texts would list 02.03. before 15.01. and 31.12.2025 last.
    for (const char* created : {"02.03.2026 09:00:00", "15.01.2026 09:00:00", "31.12.2025 23:59:59",
                                "02.03.2026 08:59:59"}) {
        CDokument document = Document(7, created);
        ASSERT_TRUE(documents.AddNew(&document));
    }
    // By real time, number 3 (31.12.2025) comes first, then 2 (15.01.), then 4 and 1, which lie
    // one second apart on 02.03. and show that the time of day counts too.
    QList<uint32_t> numbers;
    // SQL_NO_DATA is the good result here: the rows were fetched to their end.
    EXPECT_EQ(documents.ListForAdresse(7, &numbers), SQL_NO_DATA);
    EXPECT_EQ(numbers, (QList<uint32_t>{3, 2, 4, 1}));

    // The test writes no notes, so the query finds no row. The preset 1 is still there afterwards,
    // so List1 does not clear the address list in that case.
    QList<int32_t> addresses{1};
    EXPECT_EQ(documents.List1("SELECT TESNR, NOTIZNR FROM TESNOTIZ", &numbers, &addresses), 0);
    EXPECT_EQ(addresses, QList<int32_t>{1});
}

TEST_P(DokumenteTest, ReportEntriesHideOtherCreatorsPrivateDocuments) {
    CIODokumente documents(db.get());
    const struct {
        const char* modified;
        const char* creator;
        int privat, stufe, wvUserNr;
    } rows[] = {
        {"15.01.2026 10:00:00", "Anna Admin", 1, 3, 0},     // own private
        {"02.03.2026 10:00:00", "Bernd Benutzer", 1, 3, 0}, // another's private
        {"10.02.2026 10:00:00", "Bernd Benutzer", 0, 3, 8}, // for another user
        {"01.02.2026 10:00:00", "Bernd Benutzer", 0, 1, 0}, // below the level
    };
    for (const auto& row : rows) {
        CDokument document = Document(3, row.modified);
        document.CreateUser = QLatin1String(row.creator);
        document.ModifyUser = QStringLiteral("Carla");
        document.PRIVAT = row.privat;
        document.STUFE = row.stufe;
        document.WVUSERNR = row.wvUserNr;
        ASSERT_TRUE(documents.AddNew(&document));
    }
    // Level 2 lets the rows with STUFE 3 through and stops the one with STUFE 1.
    login.UserNr = 4;
    login.Stufe = 2;
    const QString file = QStringLiteral("C:\\Briefe\\d'Artagnan.txt\nAngebot für O'Neill");
    QStringList entries;
    documents.QDListBericht(login, 3, &entries);
    // Newest first, under the name of the modifier and not the creator. Another's private document
    // keeps its heading but shows message 2 in place of file and note, while the one for user 8 is
    // left out altogether.
    EXPECT_EQ(entries, (QStringList{"02.03.2026 10:00:00 Carla\n" + Msg(2),
                                    "15.01.2026 10:00:00 Carla\n" + file}));

    // As administrator the same user also gets the document for user 8 and the private text. The
    // level still counts: the entry of 01.02. with STUFE 1 stays out.
    login.Admin = 1;
    documents.QDListBericht(login, 3, &entries);
    EXPECT_EQ(entries, (QStringList{"02.03.2026 10:00:00 Carla\n" + file,
                                    "10.02.2026 10:00:00 Carla\n" + file,
                                    "15.01.2026 10:00:00 Carla\n" + file}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(DokumenteTest, TwoUsersAddingDocumentsToOneAddressKeepBoth) {
    constexpr int kEach = 10;
    // Each thread needs a connection of its own, because a transaction belongs to one connection.
    std::unique_ptr<CExDatabase> connections[2] = {OpenConnection(&login), OpenConnection(&login)};
    // The threads only count failures; the expectations run after both joins.
    std::atomic<int> failed{0};
    const auto write = [&](CExDatabase* connection) {
        CIODokumente documents(connection);
        for (int i = 0; i < kEach; ++i) {
            CDokument document = Document(9, "01.03.2026 10:00:00");
            if (!documents.AddNew(&document))
                ++failed;
        }
    };
    std::thread first(write, connections[0].get());
    std::thread second(write, connections[1].get());
    first.join();
    second.join();
    EXPECT_EQ(failed.load(), 0);
    // Two writers with 10 documents each must end with 20 different numbers. Counting distinct
    // values would expose a lost document as well as a shared number.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT DOKNR) FROM TESDOKS WHERE TESNR = 9"),
              QString::number(2 * kEach));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(DokumenteTest);

} // namespace
