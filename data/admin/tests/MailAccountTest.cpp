// The global mail setting as both programs store it: the protected password and its key file,
// the two stored forms, and the write of both global rows in one transaction.

#include "admin/MailAccount.h"
#include "admin/IOUEinst.h"
#include "admin/MailPassword.h"
#include "testing/UserTablesFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

// Protect turns a password into marked text with the help of a key file, which it creates when
// there is none, together with its folder "sub". Open needs that text and the same file. The test
// runs through one round trip first and then through the ways in which Open refuses, each reported
// as false.
TEST(MailPasswordTest, ProtectedPasswordOpensOnlyWithTheUsersPrivateKey) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString key = dir.filePath(QStringLiteral("sub/mail.key"));
    const QString secret = QStringLiteral("Zug@ng ÄÖ 1");
    QString stored;
    bool made = false;
    ASSERT_TRUE(CMailPassword::Protect(secret, key, &stored, &made));
    EXPECT_TRUE(made);
    EXPECT_TRUE(stored.startsWith(CMailPassword::kMark));
    EXPECT_FALSE(stored.contains(secret));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &info), 0);
    // The mask drops the file type bits of st_mode. What remains is read and write for the owner
    // and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    QString again;
    ASSERT_TRUE(CMailPassword::Protect(secret, key, &again, &made));
    EXPECT_FALSE(made);
    // The same password under the same key gives another text on the second call, so stored values
    // cannot be compared to find out whether two passwords are equal.
    EXPECT_NE(again, stored);

    QString opened;
    EXPECT_TRUE(CMailPassword::Open(stored, key, &opened));
    EXPECT_EQ(opened, secret);
    // Plain text, as older settings hold it, stays accepted.
    EXPECT_TRUE(CMailPassword::Open(QStringLiteral("klartext"), key, &opened));
    EXPECT_EQ(opened, "klartext");

    // A changed value, another key, a key others may read: nothing opens.
    QString tampered = stored;
    // The condition makes sure that the character really changes: an "A" becomes "B", anything
    // else becomes "A".
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(CMailPassword::Open(tampered, key, &opened));
    // opened still held "klartext" from the call before, so a failed Open empties its result.
    EXPECT_TRUE(opened.isEmpty());
    const QString other = dir.filePath(QStringLiteral("other.key"));
    QString unused;
    ASSERT_TRUE(CMailPassword::Protect(QStringLiteral("x"), other, &unused));
    EXPECT_FALSE(CMailPassword::Open(stored, other, &opened));
    // The file still holds the right key, which opened the value above. The refusal comes from the
    // mode alone.
    ASSERT_EQ(::chmod(QFile::encodeName(key).constData(), 0644), 0);
    EXPECT_FALSE(CMailPassword::Open(stored, key, &opened));
    EXPECT_FALSE(CMailPassword::Open(stored, dir.filePath(QStringLiteral("none.key")), &opened));
}

TEST(MailPasswordTest, FiftyThreeBytesFitTheColumnFiftyFourDoNot) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString key = dir.filePath(QStringLiteral("mail.key"));
    QString stored;
    ASSERT_TRUE(CMailPassword::Protect(QString(53, QLatin1Char('x')), key, &stored));
    EXPECT_EQ(stored.size(), CUEinst::BrowserWidth);
    // Umlauts count twice.
    ASSERT_TRUE(CMailPassword::Protect(QString(27, QChar(0xC4)), key, &stored));
    EXPECT_GT(stored.size(), CUEinst::BrowserWidth);
}

TEST(MailAccountTest, BothStoredFormsGiveServerUserAndPassword) {
    CUEinst companion;
    companion.MAPI = QStringLiteral("tes-user");
    companion.Browser = QStringLiteral("{sb}c2llZ2Vs");
    // Without a companion row the text after the first letter is split at ";" into server, user
    // and password, and further ";" are dropped from the password: "ge;hei;m" gives "geheim". An
    // empty text or "M" means local transport, while "S" and "X" do not. With a companion row the
    // user and password come from there, the password still in its stored form.
    const struct {
        const char* mapi;
        const CUEinst* companion;
        bool local;
        const char* server;
        const char* user;
        const char* password;
    } cases[] = {
        {"", nullptr, true, "", "", ""},
        {"M", nullptr, true, "", "", ""},
        {"Mmail.example.org", nullptr, true, "mail.example.org", "", ""},
        {"S", nullptr, false, "", "", ""},
        {"Xmail.example.org", nullptr, false, "mail.example.org", "", ""},
        {"Smail.example.org;;", nullptr, false, "mail.example.org", "", ""},
        {"Smail.example.org;tes-user", nullptr, false, "mail.example.org", "tes-user", ""},
        {"Ssmtp:2525;ich;ge;hei;m", nullptr, false, "smtp:2525", "ich", "geheim"},
        // With the companion row the server keeps every character, ";" too.
        {"Ssmtp;1:2525", &companion, false, "smtp;1:2525", "tes-user", "{sb}c2llZ2Vs"},
        {"Mmail.example.org", &companion, true, "mail.example.org", "tes-user", "{sb}c2llZ2Vs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mapi);
        const CMailAccount a = CMailAccount::FromRows(QString::fromUtf8(c.mapi), c.companion);
        EXPECT_EQ(a.localTransport, c.local);
        EXPECT_EQ(a.server, QString::fromUtf8(c.server));
        EXPECT_EQ(a.user, QString::fromUtf8(c.user));
        EXPECT_EQ(a.storedPassword, QString::fromUtf8(c.password));
    }
    CMailAccount smtp = CMailAccount::FromRows(QStringLiteral("Smail"), nullptr);
    EXPECT_EQ(smtp.GlobalMapi(), "Smail");
    smtp.localTransport = true;
    // The letter follows localTransport and the server stays behind it, so a switch changes one
    // character.
    EXPECT_EQ(smtp.GlobalMapi(), "Mmail");
}

// Gives each test its own temporary folder for the key file, next to the database. Global and
// Account prepare the two arguments of SaveGlobal, and Rows takes a snapshot of what is stored,
// for a comparison before and after a write.
class MailAccountDbTest : public UserTablesTest {
protected:
    void SetUp() override {
        UserTablesTest::SetUp();
        ASSERT_TRUE(key.isValid());
    }
    // Row -1 as the defaults program fills it before the write.
    CUEinst Global(const QString& browser) {
        CUEinst global;
        // The result is ignored because a missing row leaves usable defaults in the record.
        CIOUEinst(db.get(), &login).Read(CUEinst::GlobalRow, &global);
        global.SetBrowser(browser);
        global.SetModifyUser(Me());
        global.SetModifyDate(QStringLiteral("03.03.2026 10:00:00"));
        return global;
    }
    CMailAccount Account(const QString& server, const QString& user, const QString& password) {
        CMailAccount account;
        account.localTransport = false;
        account.server = server;
        account.user = user;
        // The account receives the password in its protected form. This has to be EXPECT, since
        // GoogleTest's ASSERT macros return without a value and do not compile in a function that
        // returns one.
        EXPECT_TRUE(CMailPassword::Protect(password, KeyFile(), &account.storedPassword));
        return account;
    }
    QString KeyFile() const { return key.filePath(QStringLiteral("mail.key")); }
    // The text columns of both global rows.
    QString Rows() {
        QString text;
        for (int usernr : {-2, -1})
            for (const char* column : {"MAPI", "BROWSER"})
                text += Value(QStringLiteral("SELECT %1 FROM UEINST WHERE USERNR = %2")
                                  .arg(QLatin1String(column), QString::number(usernr))) +
                        '|';
        return text;
    }

    QTemporaryDir key;
};

TEST_P(MailAccountDbTest, BothRowsAreWrittenAndReadBackWithoutThePasswordInTheClear) {
    CIOUEinst io(db.get(), &login);
    CMailAccount read;
    // An empty table: Simple MAPI, no companion row.
    EXPECT_FALSE(io.ReadMailAccount(&read));
    EXPECT_TRUE(read.localTransport);

    ASSERT_EQ(io.Lock(Me()), 1);
    // The ";" would split the password in the single-row form, and the apostrophe and umlauts have
    // to survive the SQL text.
    const QString secret = QStringLiteral("Geh;eim 'ÄÖ'");
    CUEinst global = Global(QStringLiteral("\t\t\t\t\t###"));
    EXPECT_EQ(io.SaveGlobal(&global, Account("smtp.example.org:2525", "tes-user", secret)), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM UEINST"), "2");
    EXPECT_EQ(Value("SELECT MAPI FROM UEINST WHERE USERNR = -1"), "Ssmtp.example.org:2525");
    EXPECT_EQ(Value("SELECT BROWSER FROM UEINST WHERE USERNR = -1"), "\t\t\t\t\t###");
    EXPECT_EQ(Value("SELECT MAPI FROM UEINST WHERE USERNR = -2"), "tes-user");
    EXPECT_EQ(Value("SELECT MODIFYUSER FROM UEINST WHERE USERNR = -2"), Me());
    const QString everything = Rows();
    // The parts on both sides of the ";" are looked for separately, so a password stored in pieces
    // would be found too.
    EXPECT_FALSE(everything.contains(QStringLiteral("Geh")));
    EXPECT_FALSE(everything.contains(QStringLiteral("eim")));

    CUEinst readGlobal;
    EXPECT_TRUE(io.ReadMailAccount(&read, &readGlobal));
    EXPECT_FALSE(read.localTransport);
    EXPECT_EQ(read.server, "smtp.example.org:2525");
    EXPECT_EQ(read.user, "tes-user");
    QString password;
    ASSERT_TRUE(read.OpenPassword(KeyFile(), &password));
    EXPECT_EQ(password, secret);
    EXPECT_EQ(readGlobal.Browser, "\t\t\t\t\t###");

    // Simple MAPI keeps the server, user and password for a later switch back.
    read.localTransport = true;
    // SaveGlobal reports success with 1, unlike Save, which returns 0. It writes both rows again,
    // and just the first letter of row -1's MAPI changes.
    EXPECT_EQ(io.SaveGlobal(&readGlobal, read), 1);
    EXPECT_EQ(Value("SELECT MAPI FROM UEINST WHERE USERNR = -1"), "Msmtp.example.org:2525");
    EXPECT_EQ(Value("SELECT MAPI FROM UEINST WHERE USERNR = -2"), "tes-user");
    EXPECT_EQ(io.Unlock(Me()), 1);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(MailAccountDbTest, ARefusedTooLongOrFailedWriteLeavesBothRowsAsTheyWere) {
    CIOUEinst io(db.get(), &login);
    ASSERT_EQ(io.Lock(Me()), 1);
    CUEinst global = Global(QStringLiteral("alt"));
    ASSERT_EQ(io.SaveGlobal(&global, Account("alt.example.org", "alt-user", "x")), 1);
    const QString before = Rows();

    // A user longer than the column, a server longer than 51 characters.
    CUEinst changed = Global(QStringLiteral("neu"));
    // -2 stands for a text that is too long. The server in the next call has 52 characters and the
    // transport letter makes it 53, the same length as this user.
    EXPECT_EQ(io.SaveGlobal(&changed, Account("neu", QString(53, QLatin1Char('u')), "y")), -2);
    EXPECT_EQ(io.SaveGlobal(&changed, Account(QString(52, QLatin1Char('s')), "u", "y")), -2);
    EXPECT_EQ(Rows().toStdString(), before.toStdString());

    // The lock held by another user: message 337.
    SetLockHolder("UEINST", QString::fromUtf8("Jürgen Schäfer"));
    services.messages.Answer(IDOK);
    EXPECT_EQ(io.SaveGlobal(&changed, Account("neu.example.org", "neu-user", "y")), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(337)});
    EXPECT_EQ(Rows().toStdString(), before.toStdString());
    // Without taking the lock back, the next save would stop at message 337 and not reach the
    // index.
    SetLockHolder("UEINST", Me());

    // Row -1 is written, row -2 then breaks a unique index: both stay as they were.
    Exec("CREATE UNIQUE INDEX UEINST_MAPI ON UEINST (MAPI)");
    services.messages.Answer({IDNO, IDOK}); // the statement's report, then the rollback's
    // Server "neu" gives row -1 the MAPI text "Sneu", and the user "Sneu" is the MAPI text of row
    // -2, so the second insert collides with the first. The result is -1, and the rollback takes
    // back row -1 as well.
    EXPECT_EQ(io.SaveGlobal(&changed, Account("neu", "Sneu", "y")), -1);
    EXPECT_FALSE(db->IsInTransaction());
    EXPECT_EQ(Rows().toStdString(), before.toStdString());
}

TES_DB_TEST_SUITE(MailAccountDbTest);
