// Per-user settings: reading with defaults, saving as a replacement under the table lock, the
// encoded values and the font descriptions.

#include "admin/IOUEinst.h"
#include "testing/TestFonts.h"
#include "testing/UserTablesFixture.h"

#include <sqlext.h>

// Runs CIOUEinst against a database with a known system font. That font is shared static state and
// supplies the fonts of a user without a row, so it is pinned for the length of a test and put
// back afterwards. Settings builds a complete row to save, and Column reads single values back
// past the class under test.
class IOUEinstTest : public UserTablesTest {
protected:
    void SetUp() override {
        UserTablesTest::SetUp();
        // The old font has to be fetched before the next line replaces it, since TearDown has no
        // other source for it.
        m_oldSystemFont = CIOUEinst::SystemFont();
        CIOUEinst::SetSystemFont(TestFont("DejaVu Sans", -13, 400, false));
    }
    void TearDown() override {
        CIOUEinst::SetSystemFont(m_oldSystemFont);
        UserTablesTest::TearDown();
    }

    // The two fonts differ in face, height, weight and slant, and the two colours differ as well,
    // so list and report columns swapped on the way would be noticed. The mail code becomes 21,
    // from 1 + 10 * 2.
    CUEinst Settings(int userNr, const QString& browser, int sprache) {
        CUEinst s;
        s.USERNR = userNr;
        s.SetBrowser(browser);
        s.SetReminderDays({14, -1, 7, -1});
        s.SetMailCode(1, 2);
        const LogFont list = TestFont("Liberation Serif", -15, 700, true);
        const LogFont report = TestFont("Ärger Mono", 11, 400, false);
        CIOUEinst::LogFontsToRow(&list, &report, &s);
        s.LfColor = 0x0000FF;
        s.BLfColor = 0x102030;
        s.Sprache = sprache;
        s.SetCreateUser(Me());
        s.SetModifyUser(Me());
        s.SetCreateDate("01.03.2026 09:00:00");
        s.SetModifyDate("01.03.2026 09:00:00");
        return s;
    }
    // The column name is pasted into the statement as it is, so it has to be a real column of
    // UEINST.
    QString Column(const QString& column, int userNr) {
        return Value(QStringLiteral("SELECT %1 FROM UEINST WHERE USERNR = %2")
                         .arg(column, QString::number(userNr)));
    }

private:
    LogFont m_oldSystemFont;
};

TEST_P(IOUEinstTest, ReadWithoutARowGivesTheDefaults) {
    CIOUEinst io(db.get(), &login);
    CUEinst s;
    // A leftover value, to show that Read resets the record even when it finds no row and returns
    // false.
    s.SetBrowser("alt");
    EXPECT_FALSE(io.Read(3, &s));
    EXPECT_EQ(s.MAPI, "M");
    EXPECT_EQ(s.Sprache, 1);
    EXPECT_EQ(s.LfColor, 0);
    EXPECT_EQ(s.BLfColor, 0);
    EXPECT_TRUE(s.Browser.isEmpty());
    LogFont list, report;
    CIOUEinst::RowToLogFonts(s, &list, &report);
    // The defaults carry the font pinned in SetUp, so the comparison does not depend on the
    // machine's own fonts.
    EXPECT_EQ(list, CIOUEinst::SystemFont());
    EXPECT_EQ(report, CIOUEinst::SystemFont());
    EXPECT_EQ(s.ReminderDays(), (QList<int>{-1, -1, -1, -1}));
    EXPECT_EQ(s.MailTransport(), QLatin1Char('M'));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOUEinstTest, SaveReplacesTheWholeRow) {
    CIOUEinst io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CUEinst first = Settings(3, "2", 2);
    EXPECT_EQ(io.Add(&first), 0);
    // Backslashes, a space and an apostrophe have to pass through the SQL text unchanged. Browser
    // also differs from the first row's "2", so a surviving old row would show.
    CUEinst second = Settings(3, "C:\\Ablage\\ O'Neil", 1);
    second.SetMailCode(0, 1);
    second.SetModifyDate("02.03.2026 10:00:00");
    EXPECT_EQ(io.Modify(&second), 0);
    EXPECT_EQ(io.Unlock(Me()), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM UEINST WHERE USERNR = 3"), "1");

    CUEinst read;
    ASSERT_TRUE(io.Read(3, &read));
    EXPECT_EQ(read.USERNR, 3);
    EXPECT_EQ(read.Browser, "C:\\Ablage\\ O'Neil");
    // Four numbers, right-aligned in three characters each. The mail code below is 0 + 10 * 1 =
    // 10, from the second record and not the 21 of the first.
    EXPECT_EQ(read.MAPI, " 14 -1  7 -1");
    EXPECT_EQ(read.MAILCODE, 10);
    EXPECT_EQ(read.Sprache, 1);
    EXPECT_EQ(read.LfColor, 0x0000FF);
    EXPECT_EQ(read.BLfColor, 0x102030);
    EXPECT_EQ(read.ModifyDate, "02.03.2026 10:00:00");
    EXPECT_EQ(read.CreateUser, Me());
    LogFont list, report;
    CIOUEinst::RowToLogFonts(read, &list, &report);
    EXPECT_EQ(list, TestFont("Liberation Serif", -15, 700, true));
    EXPECT_EQ(report, TestFont("Ärger Mono", 11, 400, false));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(IOUEinstTest, SaveUnderAnotherUsersLockChangesNothing) {
    CIOUEinst io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CUEinst mine = Settings(1, "-1", 1);
    ASSERT_EQ(io.Save(&mine, true), 0);
    ASSERT_EQ(io.Unlock(Me()), 1);

    SetLockHolder("UEINST", QString::fromUtf8("Jürgen Schäfer"));
    CUEinst changed = Settings(1, "5", 2);
    services.messages.Answer(IDOK);
    // A successful save returns 0 as well, so the refusal is told by message 337 and by the
    // columns, which still hold the first values.
    EXPECT_EQ(io.Save(&changed, true), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(337)});
    EXPECT_EQ(Column("BROWSER", 1), "-1");
    EXPECT_EQ(Column("SPRACHE", 1), "1");
    // Without the check the row is replaced.
    EXPECT_EQ(io.Save(&changed, false), 0);
    EXPECT_EQ(Column("BROWSER", 1), "5");
}

TEST_P(IOUEinstTest, AFailedInsertKeepsTheFormerRow) {
    CIOUEinst io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CUEinst before = Settings(2, "3", 2);
    ASSERT_EQ(io.Add(&before), 0);
    CUEinst other = Settings(4, "4", 1);
    // User 4 takes the face name first. User 2's new row then collides with it, while his former
    // row, with "Liberation Serif", allows the index to be created.
    other.SetLfFaceName("Belegt");
    ASSERT_EQ(io.Add(&other), 0);
    // The delete of user 2's row runs, his new row then breaks a unique index.
    Exec("CREATE UNIQUE INDEX UEINST_FACE ON UEINST (LFFACENAME)");
    CUEinst clash = Settings(2, "9", 1);
    clash.SetLfFaceName("Belegt");
    services.messages.Answer({IDNO, IDOK}); // the statement's report, then the rollback's
    EXPECT_EQ(io.Add(&clash), -1);
    EXPECT_EQ(Shown().value(1), Msg(285));
    EXPECT_FALSE(db->IsInTransaction());
    // The delete had already run, so without the rollback this count would be 0. The columns below
    // show that the old values came back, not a part of the new ones.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM UEINST WHERE USERNR = 2"), "1");
    EXPECT_EQ(Column("BROWSER", 2), "3");
    EXPECT_EQ(Column("SPRACHE", 2), "2");
    EXPECT_EQ(Column("LFFACENAME", 2), "Liberation Serif");
}

TEST(UEinstValues, MailCodeSplitsIntoListBehaviourAndDinMode) {
    const struct {
        int code, behaviour, din;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {10, 0, 1}, {21, 1, 2}};
    for (const auto& c : cases) {
        CUEinst s;
        s.MAILCODE = c.code;
        EXPECT_EQ(s.ListBehaviour(), c.behaviour) << c.code;
        EXPECT_EQ(s.DinMode(), c.din) << c.code;
        s.SetMailCode(c.behaviour, c.din);
        EXPECT_EQ(s.MAILCODE, c.code);
    }
}

TEST(UEinstValues, MapiHoldsFourReminderLeadTimes) {
    const struct {
        const char* mapi;
        QList<int> days;
    } cases[] = {
        {" 14 -1  7 -1", {14, -1, 7, -1}},
        {"M", {-1, -1, -1, -1}},
        {"", {-1, -1, -1, -1}},
        {" 14 -1  7", {-1, -1, -1, -1}},
        {"365  0  1  2", {365, 0, 1, 2}},
        {" 14 xx  7 -1", {14, -1, 7, -1}},
    };
    for (const auto& c : cases) {
        CUEinst s;
        s.SetMAPI(c.mapi);
        EXPECT_EQ(s.ReminderDays(), c.days) << c.mapi;
    }
    CUEinst s;
    ASSERT_TRUE(s.SetReminderDays({14, -1, 7, -1}));
    EXPECT_EQ(s.MAPI, " 14 -1  7 -1");
    // 1000 does not fit into three characters, and a list of three has one value too few. Both are
    // refused before MAPI is changed, as the last check shows.
    EXPECT_FALSE(s.SetReminderDays({1000, 1, 1, 1}));
    EXPECT_FALSE(s.SetReminderDays({1, 1, 1}));
    EXPECT_EQ(s.MAPI, " 14 -1  7 -1");
}

// The global row uses the same columns in another way: MAPI holds a transport letter followed by
// the server, and Browser holds six texts joined by tabs, then "###" and the filing folder.
TEST(UEinstValues, GlobalRowMailTransportAndServiceTexts) {
    CUEinst s;
    EXPECT_EQ(s.MailTransport(), QLatin1Char('M'));
    ASSERT_TRUE(s.SetMailTransport(QLatin1Char('S'), "smtp.example.org"));
    EXPECT_EQ(s.MAPI, "Ssmtp.example.org");
    EXPECT_EQ(s.MailTransport(), QLatin1Char('S'));
    EXPECT_EQ(s.MailServer(), "smtp.example.org");

    const QStringList six = {"fax:", "@fax.example", "sms:", "@sms.example", "", "@wap.example"};
    ASSERT_TRUE(s.SetServiceTexts(six, "/srv/ablage/"));
    EXPECT_EQ(s.Browser, "fax:\t@fax.example\tsms:\t@sms.example\t\t@wap.example###/srv/ablage/");
    EXPECT_EQ(s.ServiceTexts(), six);
    EXPECT_EQ(s.FilingFolder(), "/srv/ablage/");
    // A tab within a text would shift the texts behind it, so it is refused. The next call fails
    // on length: the six texts with their separators take 52 characters, and the folder of 120
    // makes 172.
    EXPECT_FALSE(s.SetServiceTexts({"a\tb", "", "", "", "", ""}, ""));
    EXPECT_FALSE(s.SetServiceTexts(six, QString(120, QLatin1Char('x'))));

    // Four tabs: six empty texts, the folder all the same.
    s.SetBrowser("a\tb\tc\td\te###C:\\Ablage\\");
    EXPECT_EQ(s.ServiceTexts(), QStringList(6, QString()));
    EXPECT_EQ(s.FilingFolder(), "C:\\Ablage\\");

    // A personal row's line device.
    const struct {
        const char* browser;
        int device;
    } devices[] = {{"2", 2}, {"-1", -1}, {"", -1}, {"Deaktiviert", -1}};
    // Text that is not a number gives the same -1 as a stored "-1".
    for (const auto& d : devices) {
        s.SetBrowser(d.browser);
        EXPECT_EQ(s.LineDevice(), d.device) << d.browser;
    }
}

TEST(UEinstFonts, RowToLogFontsTakesTheLowBytesAndCutsTheFaceName) {
    CUEinst s;
    s.LfItalic = 1;
    // 256 is 0x100, whose low byte is 0, and 0x122 below is cut to 0x22. The face name loses its
    // 32nd character, as a Windows LOGFONT has room for 31 and the terminator.
    s.LfCharSet = 256;
    s.LfPitchAndFamily = 0x122;
    s.LfFaceName = QString(32, QLatin1Char('F'));
    s.BLfHeight = -20;
    // A single space stands for no name: the report font's "vorher" has to give way to an empty
    // text.
    s.BLfFaceName = " ";
    LogFont list, report;
    report.lfFaceName = "vorher";
    EXPECT_TRUE(CIOUEinst::RowToLogFonts(s, &list, &report));
    EXPECT_EQ(list.lfItalic, 1);
    EXPECT_EQ(list.lfCharSet, 0);
    EXPECT_EQ(list.lfPitchAndFamily, 0x22);
    EXPECT_EQ(list.lfFaceName, QString(31, QLatin1Char('F')));
    EXPECT_EQ(report.lfHeight, -20);
    EXPECT_TRUE(report.lfFaceName.isEmpty());

    // Null pointers change nothing.
    const CUEinst before = s;
    EXPECT_TRUE(CIOUEinst::RowToLogFonts(s, nullptr, nullptr));
    EXPECT_TRUE(CIOUEinst::LogFontsToRow(nullptr, nullptr, &s));
    EXPECT_EQ(s.LfFaceName, before.LfFaceName);
    EXPECT_EQ(s.BLfHeight, before.BLfHeight);

    // Only the font's own columns change.
    s.LfColor = 0x123456;
    const LogFont font = TestFont("Noto Sans", -11, 300, false);
    // With a null list font just the report's columns are written. The colour is no part of a
    // LogFont, so it stays too.
    CIOUEinst::LogFontsToRow(nullptr, &font, &s);
    EXPECT_EQ(s.BLfFaceName, "Noto Sans");
    EXPECT_EQ(s.BLfWeight, 300);
    EXPECT_EQ(s.LfFaceName, before.LfFaceName);
    EXPECT_EQ(s.LfColor, 0x123456);
}

TES_DB_TEST_SUITE(IOUEinstTest);

// Compares the combined read with two single reads. It joins the suite instantiated above, since
// GoogleTest pairs tests with instantiations at start-up, whatever their order in the text.
TEST_P(IOUEinstTest, ReadWithGlobalGivesEachRowAsReadGivesIt) {
    CIOUEinst io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CUEinst other = Settings(4, "fremd", 2);
    ASSERT_EQ(io.Save(&other, true), 0);
    // Fonts are compared in their converted form, so column values that give the same font count
    // as equal. The user names and the creation date are not compared.
    const auto same = [](const CUEinst& a, const CUEinst& b) {
        LogFont aList, aReport, bList, bReport;
        CIOUEinst::RowToLogFonts(a, &aList, &aReport);
        CIOUEinst::RowToLogFonts(b, &bList, &bReport);
        return a.USERNR == b.USERNR && a.Browser == b.Browser && a.MAPI == b.MAPI &&
               a.MAILCODE == b.MAILCODE && a.Sprache == b.Sprache && a.LfColor == b.LfColor &&
               a.BLfColor == b.BLfColor && aList == bList && aReport == bReport &&
               a.ModifyDate == b.ModifyDate;
    };
    // Neither row, the global row alone, both; another user's row is neither.
    const struct {
        bool user;
        bool global;
    } cases[] = {{false, false}, {false, true}, {true, true}};
    // Rows stay in the table from one case to the next, so the order matters: the cases may add a
    // row but not take one away.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << ", global " << c.global);
        if (c.global) {
            CUEinst global = Settings(CUEinst::GlobalRow, "global", 1);
            ASSERT_EQ(io.Save(&global, true), 0);
        }
        if (c.user) {
            CUEinst mine = Settings(3, "eigen", 2);
            mine.LfColor = 0x00FF00;
            ASSERT_EQ(io.Save(&mine, true), 0);
        }
        CUEinst user, global, alone, globalAlone;
        // Both flags start with the wrong value, so the checks pass only if the call sets them,
        // also for a row that is not there.
        bool userFound = !c.user;
        bool globalFound = !c.global;
        // True means that the read itself worked. In the first case it is true although neither
        // row exists.
        ASSERT_TRUE(io.ReadWithGlobal(3, &user, &userFound, &global, &globalFound));
        EXPECT_EQ(userFound, c.user);
        EXPECT_EQ(globalFound, c.global);
        EXPECT_EQ(io.Read(3, &alone), c.user);
        EXPECT_EQ(io.Read(CUEinst::GlobalRow, &globalAlone), c.global);
        EXPECT_TRUE(same(user, alone));
        EXPECT_TRUE(same(global, globalAlone));
    }
    EXPECT_EQ(io.Unlock(Me()), 1);
    EXPECT_TRUE(Shown().isEmpty());
}
