// Links between addresses: two rows per link, replaced and deleted in both directions, the
// linked and the not yet linked namesakes listed, and single links copied.

#include "core/BoundStatement.h"
#include "history/IOVerknuepfungen.h"
#include "testing/LookupTestFixture.h"

#include <sqlext.h>

namespace {

// Covers two classes over the table TESLINKS. CIOVerknuepfungen holds one link in its own fields,
// so SetNr, SetLTesNr and SetKomment have to come before the call that uses them, and its Save and
// DeleteLink act on both directions. CIOTesLinks takes a CTesLink record and touches just the one
// direction it names. The tests lay rows by plain SQL, call one of the two and compare the whole
// table through Rows(). Where an insert is made to fail, two answers are queued first, one for the
// error report and one for the rollback.
class LinksTest : public LookupTest {
protected:
    // Country, postcode, town and street are the same for every address and come back in the
    // expected candidate lines. Firm and names may be empty.
    void AddAddress(int tesNr, const QString& firma, const QString& name,
                    const QString& vorname = QStringLiteral("Eva")) {
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, FIRMA, NAME, VORNAME, "
                            "LANDKENNUNG, PLZ, ORT, STRASSE) VALUES (%1, %2, %3, %4, %5, 'D', "
                            "'50667', 'Köln', 'Domweg 1')")
                 .arg(QString::number(tesNr), db->Literal(QStringLiteral("A%1").arg(tesNr)),
                      db->Literal(firma), db->Literal(name), db->Literal(vorname)));
    }
    // Writes one direction only; a link in both takes two calls.
    void AddLinkRow(int nr, int ltesnr, const QString& komment) {
        Exec(QStringLiteral("INSERT INTO TESLINKS (NR, LTESNR, KOMMENT) VALUES (%1, %2, %3)")
                 .arg(QString::number(nr), QString::number(ltesnr), db->Literal(komment)));
    }
    // TESLINKS again, empty, refusing any insert of the comment.
    void RefuseComment(const QString& komment) {
        // Has to run before any AddLinkRow, since dropping the table takes its rows along. The
        // check refuses only the insert, so a delete before it still succeeds and a test can see
        // whether the old row comes back.
        Exec("DROP TABLE TESLINKS");
        Exec("CREATE TABLE TESLINKS (NR INTEGER NOT NULL, LTESNR INTEGER NOT NULL, KOMMENT "
             "VARCHAR(255) CHECK (KOMMENT <> " +
             db->Literal(komment) +
             "), CREATEUSER VARCHAR(40), CREATEDATE VARCHAR(20), MODIFYUSER VARCHAR(40), "
             "MODIFYDATE VARCHAR(20), SEMAPHORE VARCHAR(40) DEFAULT ' ', INUSE VARCHAR(20) "
             "DEFAULT ' ', PRIMARY KEY (NR, LTESNR))");
    }
    // Every row as "NR>LTESNR:KOMMENT", in key order.
    QStringList Rows() {
        QStringList rows;
        CBoundStatement statement(db.get());
        EXPECT_TRUE(SQL_SUCCEEDED(statement.Execute(
            "SELECT NR, LTESNR, KOMMENT FROM TESLINKS ORDER BY NR, LTESNR", "rows")));
        int32_t nr = 0, ltesnr = 0;
        QString komment;
        statement.BindInt(&nr);
        statement.BindInt(&ltesnr);
        statement.BindText(&komment, 255);
        // Rows are read until the fetch returns anything but SQL_SUCCESS, so the end of the data
        // ends the loop.
        while (statement.Fetch() == SQL_SUCCESS)
            rows << QStringLiteral("%1>%2:%3")
                        .arg(QString::number(nr), QString::number(ltesnr), komment);
        return rows;
    }
    static QList<int32_t> Numbers(const QList<CIOVerknuepfungen::Candidate>& candidates) {
        QList<int32_t> numbers;
        for (const auto& c : candidates)
            numbers << c.tesNr;
        return numbers;
    }
};

TEST_P(LinksTest, SaveReplacesBothDirectionsAndDeleteFromEitherSideRemovesBoth) {
    AddLinkRow(1, 2, "alt");
    AddLinkRow(2, 1, "zurück");
    AddLinkRow(1, 3, "bleibt");
    CIOVerknuepfungen links(&login, db.get());
    links.SetNr(1);
    links.SetLTesNr(2);
    links.SetKomment(QStringLiteral("Bär's \\ Firma"));
    // Removes 1>2 and 2>1 and writes only 1>2 again. The link 1>3 shares one end with it and must
    // stay.
    EXPECT_TRUE(links.Save());
    EXPECT_EQ(Rows(), QStringList({"1>2:Bär's \\ Firma", "1>3:bleibt"}));
    EXPECT_EQ(Value("SELECT CREATEUSER FROM TESLINKS WHERE NR = 1 AND LTESNR = 2"), "Anna Admin");

    // The dialog inserts the reverse row itself; deleting from B's side removes both.
    links.SetNr(2);
    links.SetLTesNr(1);
    links.SetKomment(QStringLiteral("von B"));
    ASSERT_EQ(links.Add(false), 2);
    EXPECT_EQ(Rows().size(), 3);
    // Called with 2 as the near end, it still takes 1>2 along with 2>1.
    EXPECT_TRUE(links.DeleteLink());
    EXPECT_EQ(Rows(), QStringList({"1>3:bleibt"}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(LinksTest, AFailedInsertIsReportedAndKeepsTheRowsItWasToReplace) {
    // The table is rebuilt first, as the two rows below would be lost otherwise.
    RefuseComment("neu");
    AddLinkRow(1, 2, "alt");
    AddLinkRow(2, 1, "zurück");
    CIOVerknuepfungen links(&login, db.get());
    links.SetNr(1);
    links.SetLTesNr(2);
    links.SetKomment(QStringLiteral("neu"));
    services.messages.Answer(IDNO);
    services.messages.Answer(IDOK);
    EXPECT_FALSE(links.Save());
    EXPECT_FALSE(db->IsInTransaction());
    // Both old rows are back, the reverse one included: deleting and inserting form one
    // transaction.
    EXPECT_EQ(Rows(), QStringList({"1>2:alt", "2>1:zurück"}));
    EXPECT_FALSE(Shown().isEmpty());
}

TEST_P(LinksTest, ReadAndModifyTouchOnlyTheirDirection) {
    AddLinkRow(1, 2, "hin");
    AddLinkRow(2, 1, "zurück");
    CIOVerknuepfungen links(&login, db.get());
    // The result is the number of rows found, 1 for the pair and 0 for a missing one.
    EXPECT_EQ(links.ReadLink(1, 2), 1);
    EXPECT_EQ(links.KOMMENT, "hin");
    EXPECT_EQ(links.ReadLink(1, 9), 0);
    links.NR = 2;
    links.SetLTesNr(1);
    // False means shortened here, not refused: of 256 characters the first 255 are kept, the width
    // of the column.
    EXPECT_FALSE(links.SetKomment(QString(256, 'k')));
    EXPECT_EQ(links.KOMMENT.size(), 255);
    links.SetKomment(QStringLiteral("geändert"));
    // Changes 2>1 alone. The other direction keeps its own comment.
    EXPECT_EQ(links.ModifyLink(), 1);
    EXPECT_EQ(Rows(), QStringList({"1>2:hin", "2>1:geändert"}));
    EXPECT_EQ(Value("SELECT MODIFYUSER FROM TESLINKS WHERE NR = 2"), "Anna Admin");
}

TEST_P(LinksTest, CandidatesAreTheLinkedOrTheUnlinkedNamesakes) {
    // The apostrophe and the backslash at the very end would upset the closing quote of a literal
    // that is not escaped.
    const QString oneill = QStringLiteral("O'Neill \\");
    AddAddress(1, "Alpha", oneill);
    AddAddress(2, "", oneill, "Bob"); // no firm
    AddAddress(3, "Beta", oneill);    // linked from 1
    AddAddress(4, "Gamma", oneill);   // links to 1
    AddAddress(5, "Delta", "Anders"); // another name, linked from 1
    AddAddress(6, "", "");
    AddLinkRow(1, 3, "Kunde");
    AddLinkRow(1, 5, "Lieferant");
    AddLinkRow(4, 1, "nur von 4");
    CIOVerknuepfungen links(&login, db.get());
    QList<CIOVerknuepfungen::Candidate> candidates;

    ASSERT_TRUE(links.ListCandidates(1, oneill, true, &candidates));
    // Address 5 is listed despite its other name, so the linked list does not go by the name.
    // Address 4 is missing, because it links to 1 but 1 does not link to it.
    EXPECT_EQ(Numbers(candidates), QList<int32_t>({3, 5}));
    EXPECT_EQ(candidates.at(0).komment, "Kunde");
    // The same address in two forms: one line of single parts, and five columns in which name and
    // first name, or country, postcode and town, are joined.
    EXPECT_EQ(candidates.at(1).line, "Delta, Anders, Eva, D, 50667 Köln");
    EXPECT_EQ(candidates.at(1).columns,
              QStringList({"A5", "Delta", "Anders, Eva", "Domweg 1", "D 50667 Köln"}));

    ASSERT_TRUE(links.ListCandidates(1, oneill, false, &candidates));
    // Only 2 is left of the namesakes: 1 is the address itself, 3 is linked from it, and 4 links
    // to it, which is enough to be left out here.
    ASSERT_EQ(Numbers(candidates), QList<int32_t>({2}));
    // An empty firm is skipped together with its comma.
    EXPECT_EQ(candidates.at(0).line, oneill + ", Bob, D, 50667 Köln");
    EXPECT_EQ(candidates.at(0).komment, "");

    // Without a name there are no namesakes.
    EXPECT_FALSE(links.ListCandidates(6, "", false, &candidates));
    // The list still held address 2 from the call before, so a refusal has to empty it too.
    EXPECT_TRUE(candidates.isEmpty());

    // The visibility of the login limits both lists.
    login.DefaultWhere = QStringLiteral("FIRMA <> 'Delta'");
    ASSERT_TRUE(links.ListCandidates(1, oneill, true, &candidates));
    // Address 5 is linked as before but belongs to the firm the condition excludes.
    EXPECT_EQ(Numbers(candidates), QList<int32_t>({3}));
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(LinksTest, LinkRecordsAreSavedAndDeletedInTheirOneDirection) {
    const QString odd = QStringLiteral("L'Aquila \\ ´ Größe");
    // Rebuilds the table, so it has to come before the rows are added.
    RefuseComment("neu");
    AddLinkRow(1, 2, "alt");
    AddLinkRow(2, 1, "zurück");
    AddLinkRow(1, 3, "drei");
    CIOTesLinks table(db.get());
    CTesLink link;
    link.NR = 1;
    link.LTESNR = 2;
    link.KOMMENT = odd;
    // Success is 0 and failure -1, unlike the true and false of the other class. Only 1>2 is
    // replaced; the reverse row 2>1 stays as it was.
    EXPECT_EQ(table.Save(link), 0);
    EXPECT_EQ(Rows(), QStringList({"1>2:" + odd, "1>3:drei", "2>1:zurück"}));
    link.LTESNR = 4;
    EXPECT_EQ(table.Save(link), 0); // a new pair is inserted
    EXPECT_EQ(Rows().size(), 4);

    // A refused insert keeps the row it was to replace.
    link.LTESNR = 2;
    link.KOMMENT = QStringLiteral("neu");
    services.messages.Answer(IDNO);
    services.messages.Answer(IDOK);
    // The old row goes only if the new one can be written, so the text of the first Save has to be
    // found again below.
    EXPECT_EQ(table.Save(link), -1);
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Value("SELECT KOMMENT FROM TESLINKS WHERE NR = 1 AND LTESNR = 2"), odd);

    // The record still names 1 and 2. The row 2>1 must survive, as this deletes a single
    // direction.
    EXPECT_TRUE(table.DeletePair(link));
    EXPECT_EQ(Rows(), QStringList({"1>3:drei", "1>4:" + odd, "2>1:zurück"}));
    EXPECT_FALSE(CIOTesLinks().DeletePair(link)); // no connection
}

TEST_P(LinksTest, DeleteAllRemovesEveryLinkOfTheAddressInBothDirections) {
    AddLinkRow(1, 2, "a");
    AddLinkRow(2, 1, "b");
    AddLinkRow(3, 1, "c");
    AddLinkRow(2, 3, "d");
    CIOVerknuepfungen links(&login, db.get());
    links.SetNr(1);
    // Both ends are set to address 1. DeleteAll then removes 1>2, 2>1 and 3>1, and only 2>3, which
    // does not touch the address, remains.
    EXPECT_TRUE(links.SetLTesNr(1));
    EXPECT_TRUE(links.DeleteAll());
    EXPECT_EQ(Rows(), QStringList({"2>3:d"}));
}

TEST_P(LinksTest, ALinkCopiedToANewNumberKeepsEveryColumn) {
    // Fills every column, the lock columns SEMAPHORE and INUSE too, so that a column left out of
    // the copy would show.
    Exec("INSERT INTO TESLINKS (NR, LTESNR, KOMMENT, CREATEUSER, CREATEDATE, MODIFYUSER, "
         "MODIFYDATE, SEMAPHORE, INUSE) VALUES (1, 2, 'Bär''s', 'Ute', '20260101120000', 'Udo', "
         "'20260102120000', 'Sem Holder', '01.02.2026 10:00')");
    AddLinkRow(1, 3, "zwei");
    CIOTesLinks table(db.get());
    QList<uint32_t> linked;
    table.List(1, &linked);
    EXPECT_EQ(linked, QList<uint32_t>({2, 3}));

    CTesLink link;
    // Old content that Read has to clear. For number 0 it returns 0, the same as for a row that
    // was found, so a caller must look at the record; a missing pair gives SQL_NO_DATA.
    link.KOMMENT = QStringLiteral("stale");
    EXPECT_EQ(table.Read(0, 2, &link), 0);
    EXPECT_TRUE(link.KOMMENT.isEmpty());
    EXPECT_EQ(table.Read(1, 9, &link), SQL_NO_DATA);
    ASSERT_EQ(table.Read(1, 2, &link), 0);
    link.NR = 7;
    // The copy keeps creator and dates of the source: CREATEUSER stays "Ute" and does not become
    // the name of the login.
    EXPECT_EQ(table.AddNew(link), 0);
    EXPECT_EQ(Value("SELECT KOMMENT FROM TESLINKS WHERE NR = 7"), "Bär's");
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM TESLINKS WHERE NR = 7"), "Sem Holder");
    EXPECT_EQ(Value("SELECT INUSE FROM TESLINKS WHERE NR = 7"), "01.02.2026 10:00");
    EXPECT_EQ(Value("SELECT CREATEUSER FROM TESLINKS WHERE NR = 7"), "Ute");
    EXPECT_EQ(Value("SELECT MODIFYDATE FROM TESLINKS WHERE NR = 7"), "20260102120000");

    // A copy that collides with a row is refused and changes nothing.
    services.messages.Answer(IDNO);
    services.messages.Answer(IDOK);
    // The record still carries 7 and 2, the key just written. The count stays at 3: 1>2, 1>3 and
    // 7>2.
    EXPECT_EQ(table.Add(link), -1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESLINKS"), "3");
}

TES_DB_TEST_SUITE(LinksTest);

} // namespace
