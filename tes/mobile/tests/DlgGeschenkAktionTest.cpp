// The gift assignment dialog on every backend: the red-marked addresses get one gift each under
// the next free numbers, only campaigns running today are offered, an empty list ends the dialog
// with its message before anything is written, and gifts that find no free number are counted
// instead of being announced as added.

#include "DlgGeschenkAktion.h"

#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "logon/IOLogIn.h"
#include "testing/DataTestFixture.h"

namespace DlgGeschenkAktionTestLocal {

using GiftDlg = CDlgGeschenkAktion;

// Reads the entries in the order the box shows them, so a comparison with a fixed list checks the
// sorting as well as the content. Where the dialog has no combo box under the id, the loop
// condition ends at once and the result is an empty list.
QStringList Entries(CTesDialog& d, int id) {
    QStringList entries;
    auto* combo = d.Item<CTesComboBox>(id);
    for (int i = 0; combo && i < combo->GetCount(); ++i)
        entries << combo->GetLBText(i);
    return entries;
}

} // namespace DlgGeschenkAktionTestLocal

using namespace DlgGeschenkAktionTestLocal;

// Works through two accesses to the same database: logon holds the connections the dialog writes
// through, while Exec and Value let a test prepare rows and read the outcome.
class DlgGeschenkAktionTest : public DataTest {
protected:
    // Builds the schema over a raw connection first, then opens the logon's own connections to the
    // finished database. The order matters: DBOpen and the dialog expect tables that exist.
    void CreateTables() override {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        // The chain stops at the first step that fails, so LastError tells of that step and not of
        // a later one.
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups() &&
                    builder.AddCommunicationKinds() && builder.AddAttributes(2) &&
                    builder.AddAddresses(6, 7, 2))
            << builder.LastError().toStdString();
        // The logon clears the login record: it is filled after.
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        ASSERT_EQ(logon->DBOpen(ConnectString()), 0);
        // MariaDB reads a backslash in a string literal as an escape character by default, so each
        // of the three connections must double it there and leave it alone on the other backends.
        for (CExDatabase* connection : {logon->GetDB1(), logon->GetDB2(), logon->GetDB3()})
            connection->SetEscapeBackslash(Kind() == TestBackend::MariaDB);
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetVollerName(me.fullName);
    }
    void TearDown() override {
        // The connections were opened without the logon's steps: there is no logoff to log.
        login.SetUserNr(0);
        // Has to go before the base class tears down: the object was given pointers to login and
        // texts and still holds open connections to the test's database.
        logon.reset();
        DataTest::TearDown();
    }
    // The dates are text of the form YYYYMMDD, where text order equals date order. Literal
    // supplies the quotes around the name, which is why %2 stands without them. The one arg call
    // fills all places in a single pass, so a percent sign inside a name is not taken for another
    // place.
    void AddCampaign(int nr, const QString& name, const QString& von, const QString& bis) {
        Exec(QStringLiteral("INSERT INTO GVAKTION (AKTIONNR, BEZ, VON, BIS) VALUES (%1, %2, '%3', "
                            "'%4')")
                 .arg(QString::number(nr), db->Literal(name), von, bis));
    }
    void AddArticle(int nr, const QString& name) {
        Exec(QStringLiteral("INSERT INTO GVARTIKEL (ARTNR, BEZ, NETTO, UST, BESTAND) VALUES (%1, "
                            "%2, 1250, 1900, 10)")
                 .arg(QString::number(nr), db->Literal(name)));
    }
    // The address number given here is what a gift later stores in STESNR: choosing Zentrale,
    // added with 5, yields gifts with sender 5.
    void AddSender(int tesNr, int userNr, const QString& name) {
        Exec(QStringLiteral("INSERT INTO PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, PIN, UZ) "
                            "VALUES (%1, %2, 0, %3, ' ', 'uz')")
                 .arg(QString::number(tesNr), QString::number(userNr), db->Literal(name)));
    }
    // A running campaign, an ended one and one starting today; two articles; two senders.
    void AddChoices() {
        AddCampaign(1, QStringLiteral("Weihnachten"), QStringLiteral("20000101"),
                    FixtureBuilder::DayFromToday(400));
        AddCampaign(2, QStringLiteral("Ostern"), QStringLiteral("20000101"),
                    FixtureBuilder::DayFromToday(-1));
        AddCampaign(3, QStringLiteral("Neujahr"), FixtureBuilder::DayFromToday(0),
                    FixtureBuilder::DayFromToday(30));
        // Added against the alphabet, so a list that merely kept the order of insertion would
        // fail. The apostrophe in the second name also puts the quoting to the test.
        AddArticle(1, QStringLiteral("Wein"));
        AddArticle(2, QStringLiteral("Bär's Honig"));
        // Two senders of different users, again added against the alphabet. The dialog is expected
        // to offer both, not just those of one user.
        AddSender(5, 1, QStringLiteral("Zentrale"));
        AddSender(6, 2, QStringLiteral("Büro Nord"));
    }
    // Must run before the dialog is opened. The dialog gets plain pointers to members of the
    // fixture, which outlive every dialog a test creates on its stack.
    void Prepare(GiftDlg& d) {
        d.m_pTexts = &texts;
        d.m_pLogIn = &login;
        d.m_pIOLogIn = logon.get();
        d.m_pMarked = &marked;
    }
    // Every gift as "NR:ARTNR/AKTIONNR/MENGE/STESNR/ETESNR/DATUM", by number.
    QStringList Gifts() {
        QStringList rows;
        const int count = Value("select count(*) from GVTESARTIKEL").toInt();
        // Starts below the lowest number and climbs with min(NR) above the last one found: with
        // gifts 1, 2 and 3 it goes 0, 1, 2, 3. This gives the rows by number with single-value
        // queries alone, and counts on numbers that are positive and distinct.
        QString last = QStringLiteral("0");
        for (int i = 0; i < count; ++i) {
            last = Value("select min(NR) from GVTESARTIKEL where NR > " + last);
            QStringList values;
            for (const char* column : {"ARTNR", "AKTIONNR", "MENGE", "STESNR", "ETESNR", "DATUM"})
                values << Value(QStringLiteral("select %1 from GVTESARTIKEL where NR = %2")
                                    .arg(QLatin1String(column), last));
            rows << last + QLatin1Char(':') + values.join(QLatin1Char('/'));
        }
        return rows;
    }
    // Each run through here also checks that the script closed the dialog and met no problem, so a
    // test only has to look at the result.
    CDialogScript::Run Run(GiftDlg& dialog, const CDialogScript& script) {
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
        return run;
    }

    std::unique_ptr<CIOLogIn> logon;
    // Unsorted on purpose: numbers are given in the order of this list. With number 1 taken,
    // address 4 gets gift 2, address 1 gets gift 3 and address 3 gets gift 4.
    QList<int32_t> marked{4, 1, 3};
};

// The steps build on each other in one database: one gift after the cancelled dialogs, four after
// the first run and seven after the second.
TEST_P(DlgGeschenkAktionTest, EveryMarkedAddressGetsTheChosenGiftUnderTheNextFreeNumbers) {
    AddChoices();
    // A gift of another campaign holds number 1.
    Exec("INSERT INTO GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM) VALUES "
         "(1, 1, 2, 1, 5, 2, '20200101')");
    // Cancelled in either language: its texts and help file, and no gift written.
    const struct {
        int language;
        const char *caption, *apply;
    } languages[] = {{1, "Geschenkeverwaltung", "Übernehmen"}, {2, "Gift Administration", "Apply"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        texts.SetLanguage(l.language);
        GiftDlg cancelled;
        Prepare(cancelled);
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(d.GetWindowText(), QString::fromUtf8(l.caption));
                EXPECT_EQ(d.GetDlgItemText(IDOK), QString::fromUtf8(l.apply));
            })
            .Key(0, Qt::Key_F1)
            .Key(0, Qt::Key_Escape);
        EXPECT_EQ(Run(cancelled, script).result, IDCANCEL);
        ASSERT_FALSE(services.help.Topics().isEmpty());
        // Languages count from 1 and help files from 0, so German opens file 0 and English file 1.
        EXPECT_EQ(services.help.Topics().last().fileNumber, l.language - 1);
        EXPECT_EQ(services.help.Topics().last().topic, "/avgv.htm");
        EXPECT_EQ(Gifts().size(), 1);
    }
    // The loop above leaves English set; the runs below go on in German.
    texts.SetLanguage(1);
    const QString today = FixtureBuilder::DayFromToday(0);
    GiftDlg first;
    Prepare(first);
    CDialogScript script;
    // Index 1 in each box is the second name by alphabet: Weihnachten is campaign 1, Wein is
    // article 1 and Zentrale is sender 5. With quantity 3 this gives the middle part 1/1/3/5 of
    // the rows expected below.
    script
        .Do([&](CTesDialog& d) {
            // The campaign that ended yesterday is missing; the one starting today is there.
            EXPECT_EQ(Entries(d, GiftDlg::IDC_AKTION), QStringList({"Neujahr", "Weihnachten"}));
            EXPECT_EQ(Entries(d, GiftDlg::IDC_ARTIKEL), QStringList({"Bär's Honig", "Wein"}));
            EXPECT_EQ(Entries(d, GiftDlg::IDC_ABSENDER), QStringList({"Büro Nord", "Zentrale"}));
            // The first entry is preselected in each box. The second run relies on this, as it
            // presses OK without choosing anything.
            for (int id : {GiftDlg::IDC_AKTION, GiftDlg::IDC_ARTIKEL, GiftDlg::IDC_ABSENDER})
                EXPECT_EQ(d.Item<CTesComboBox>(id)->GetCurSel(), 0) << id;
            EXPECT_EQ(d.GetDlgItemText(GiftDlg::IDC_MENGE), "1");
        })
        .Select(GiftDlg::IDC_AKTION, 1)
        .Select(GiftDlg::IDC_ARTIKEL, 1)
        .Select(GiftDlg::IDC_ABSENDER, 1)
        .SetText(GiftDlg::IDC_MENGE, QStringLiteral("3"))
        .Press(IDOK);
    // Queued before the run, because RunModal returns only after the dialog has closed and its
    // message has been answered.
    services.messages.Answer(IDOK);
    EXPECT_EQ(Run(first, script).result, IDOK);
    EXPECT_EQ(Shown(), QStringList{texts.GetMsgText(427)});
    // The first row is the gift entered beforehand, which must come through unchanged. In
    // 2:1/1/3/5/4 gift 2 is article 1 of campaign 1, three pieces, from sender 5 to address 4.
    const QStringList once{"1:1/2/1/5/2/20200101", "2:1/1/3/5/4/" + today, "3:1/1/3/5/1/" + today,
                           "4:1/1/3/5/3/" + today};
    EXPECT_EQ(Gifts(), once);

    // A second run adds again, whatever the addresses got before; an empty quantity is 0.
    GiftDlg second;
    Prepare(second);
    CDialogScript again;
    again.SetText(GiftDlg::IDC_MENGE, QString()).Press(IDOK);
    services.messages.Answer(IDOK);
    EXPECT_EQ(Run(second, again).result, IDOK);
    EXPECT_EQ(Shown(), QStringList({texts.GetMsgText(427), texts.GetMsgText(427)}));
    EXPECT_EQ(second.NotStored(), 0);
    // The preselected entries are Neujahr (3), Bär's Honig (2) and Büro Nord (6), so article 2,
    // campaign 3, quantity 0 and sender 6 give 2/3/0/6. The numbers go on at 5 after the four
    // gifts already there.
    EXPECT_EQ(Gifts(), once + QStringList({"5:2/3/0/6/4/" + today, "6:2/3/0/6/1/" + today,
                                           "7:2/3/0/6/3/" + today}));
}

TEST_P(DlgGeschenkAktionTest, AnEmptyListEndsTheDialogWithItsMessageBeforeAnyWrite) {
    // Each row leaves one list empty after those before it were filled; the first row empties
    // all three, so the campaigns are checked first.
    struct Case {
        const char* name;
        bool campaign, article, sender;
        int message;
    } const cases[] = {
        {"nothing", false, false, false, 616},
        {"campaign ended", false, true, true, 616},
        {"no article", true, false, true, 618},
        {"no sender", true, true, false, 617},
    };
    // The three tables are emptied in each round, so a case depends on its own rows and not on
    // those of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* table : {"GVAKTION", "GVARTIKEL", "PELLFORM"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // An ended campaign is there in every case. Message 616 therefore has to come from the
        // check of the dates, not from an empty table.
        AddCampaign(2, QStringLiteral("Ostern"), QStringLiteral("20000101"),
                    FixtureBuilder::DayFromToday(-1));
        // A campaign of a single day, today, counts as running: both the first and the last day
        // belong to it.
        if (c.campaign)
            AddCampaign(3, QStringLiteral("Neujahr"), FixtureBuilder::DayFromToday(0),
                        FixtureBuilder::DayFromToday(0));
        if (c.article)
            AddArticle(1, QStringLiteral("Wein"));
        if (c.sender)
            AddSender(5, 1, QStringLiteral("Zentrale"));
        // The list of shown messages grows over all cases; the position kept here cuts out those
        // of this case.
        const qsizetype before = Shown().size();
        services.messages.Answer(IDOK);
        GiftDlg dialog;
        Prepare(dialog);
        // The script is empty, so the dialog has to end by itself while it opens; otherwise Run
        // would report it as left open. Its result is then 0, neither IDOK nor IDCANCEL.
        EXPECT_EQ(Run(dialog, CDialogScript()).result, 0);
        EXPECT_EQ(Shown().mid(before), QStringList{texts.GetMsgText(c.message)});
        EXPECT_EQ(Value("select count(*) from GVTESARTIKEL"), "0");
    }
}

// Three addresses are marked and one number, 50,000, is free. The run is partly successful, which
// must count as two gifts not stored and must not bring the message of success.
TEST_P(DlgGeschenkAktionTest, GiftsWithoutAFreeNumberAreCountedNotAnnouncedAsAdded) {
    AddChoices();
    // Numbers 1 to 49,999 taken: the first marked address gets the last one, the others none.
    Exec("CREATE TABLE DIGITS (D INTEGER NOT NULL)");
    for (int d = 0; d < 10; ++d)
        Exec(QStringLiteral("INSERT INTO DIGITS (D) VALUES (%1)").arg(d));
    // Joining the ten digits five times gives each N from 1 to 100,000 once, without any syntax
    // peculiar to one backend. The digits 8, 9, 9, 9 and 4 for a to e make 49,998 + 1 = 49,999,
    // the last row that passes the condition.
    Exec(
        "INSERT INTO GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM) SELECT N, 1, "
        "1, 1, 5, 2, '20200101' FROM (SELECT a.D + 10 * b.D + 100 * c.D + 1000 * d.D + 10000 * "
        "e.D + 1 AS N FROM DIGITS a, DIGITS b, DIGITS c, DIGITS d, DIGITS e) n WHERE N < 50000");
    GiftDlg dialog;
    Prepare(dialog);
    CDialogScript script;
    script.Press(IDOK);
    // Each gift without a number is reported by the add; then the dialog's own count.
    services.messages.Answer({IDOK, IDOK, IDOK, IDOK, IDOK});
    EXPECT_EQ(Run(dialog, script).result, IDOK);
    EXPECT_EQ(dialog.NotStored(), 2);
    // Address 4 is first in the marked list, so it takes the one free number.
    EXPECT_EQ(Value("select ETESNR from GVTESARTIKEL where NR = 50000"), "4");
    // 49,999 gifts from the preparation and one from the dialog: the two failed ones left no row
    // behind.
    EXPECT_EQ(Value("select count(*) from GVTESARTIKEL"), "50000");
    // Four messages come from the two failed adds and the fifth is the dialog's count. The check
    // is fatal because first and last below need a filled list.
    ASSERT_EQ(Shown().size(), 5);
    EXPECT_EQ(Shown().first(), Msg(334, {"50000"}));
    EXPECT_FALSE(Shown().contains(texts.GetMsgText(427)));
    EXPECT_EQ(Shown().last(), "2 von 3 Geschenken konnten nicht in die Geschenkeverwaltung "
                              "aufgenommen werden.");
}

// The bodies of TEST_P run only for a suite that is instantiated with its parameters, here the
// backends.
TES_DB_TEST_SUITE(DlgGeschenkAktionTest);
