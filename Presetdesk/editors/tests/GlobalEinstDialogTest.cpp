// The global user settings on every backend: what an empty table, a stored row and its odd
// service texts show; what Beenden writes into rows -1 and -2 (the password protected, kept
// or removed, never shown); and what it refuses with the dialog left open and nothing written.

#include "DlgGlobalEinst.h"
#include "templates/GlobalEinstTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "FontColorDialog.h"
#include "admin/IOUEinst.h"
#include "admin/MailPassword.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace GlobalIds = GlobalEinstTemplate;

namespace {

// The order is part of the tests: Fields() joins the texts in it, and the expected strings list
// before and after for fax, SMS and WAP in turn.
constexpr int kServiceFields[] = {GlobalIds::IDC_FAX_VOR, GlobalIds::IDC_FAX_NACH,
                                  GlobalIds::IDC_SMS_VOR, GlobalIds::IDC_SMS_NACH,
                                  GlobalIds::IDC_WAP_VOR, GlobalIds::IDC_WAP_NACH};

} // namespace

// Two rows of UEINST hold the settings. Row -1 has the transport in MAPI, M or S followed by the
// server, and in BROWSER six service texts parted by five tabs, then ### and the folder:
// "f\t\ts\t\tw\t###/tmp/" is f, s and w before fax, SMS and WAP, and /tmp/. Row -2 has the mail
// user in MAPI and the protected password in BROWSER.
class GlobalEinstDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // before going on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        // The old value is kept for TearDown, because the environment belongs to the whole process
        // and outlives this test.
        m_oldKey = qgetenv("TES_MAIL_KEY_FILE");
        // Has to be set before a dialog runs, so that the key is made in the temporary folder and
        // not where the environment pointed before.
        qputenv("TES_MAIL_KEY_FILE", QFile::encodeName(KeyFile()));
    }
    void TearDown() override {
        qputenv("TES_MAIL_KEY_FILE", m_oldKey);
        EditorsTest::TearDown();
    }
    // The folder is new for each test, so the file does not exist at the start and the first
    // password saved makes a new key.
    QString KeyFile() const { return folder.filePath(QStringLiteral("mail.key")); }

    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgGlobalEinst dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        // Stands in for the font dialog, which a script could not operate. With nothing in chosen
        // it returns false like a cancelled choice; otherwise it hands over that font and the
        // colour 0x0000FF, stored as 255.
        dialog.m_chooseFont = [this](QWidget*, LogFont* font, int32_t* color) {
            if (!chosen)
                return false;
            *font = *chosen;
            *color = 0x0000FF;
            return true;
        };
        return script.RunModal(dialog);
    }
    // Row -1 written as an older version left it: MAPI and BROWSER alone.
    void StoreGlobal(const QString& mapi, const QString& browser) {
        // The row is read before it is changed, so the other columns go back as Read delivered
        // them. The number is set once more, which makes it row -1 in any case.
        CIOUEinst io(logon->GetDB1(), &login);
        CUEinst row;
        io.Read(-1, &row);
        row.USERNR = -1;
        // The setters report a text they do not take. Without the check a case could run on with
        // the value of the case before.
        ASSERT_TRUE(row.SetMAPI(mapi));
        ASSERT_TRUE(row.SetBrowser(browser));
        ASSERT_EQ(io.Save(&row, false), 0);
    }
    // Returns the column untrimmed, since the tabs at the start of BROWSER are part of the value;
    // callers trim the user names themselves.
    QString Column(const char* column, int userNr) {
        return Value(QStringLiteral("select %1 from UEINST where USERNR = %2")
                         .arg(QLatin1String(column), QString::number(userNr)));
    }
    // One line for the whole state: number of rows, then MAPI and BROWSER of row -1 and of row -2.
    // Taken before and after, it shows whether anything was written.
    QString Rows() {
        return Value("select count(*) from UEINST") + '|' + Column("MAPI", -1) + '|' +
               Column("BROWSER", -1) + '|' + Column("MAPI", -2) + '|' + Column("BROWSER", -2);
    }
    // Six service texts and the folder make seven parts, so a dialog with all of them empty gives
    // six bars, "||||||".
    static QString Fields(CTesDialog& d) {
        QStringList texts;
        for (int id : kServiceFields)
            texts << d.GetDlgItemText(id);
        texts << d.GetDlgItemText(GlobalIds::IDC_PFAD);
        return texts.join('|');
    }

    // Holds the key file and the folders the path checks need; it is removed together with the
    // fixture.
    QTemporaryDir folder;
    // Empty means that the font choice is cancelled; a test sets it before the run in which a font
    // button is pressed.
    std::optional<LogFont> chosen;

private:
    QByteArray m_oldKey;
};

TEST_P(GlobalEinstDialogTest, AnEmptyTableShowsTheDefaultsAndBeendenCreatesBothRows) {
    CDialogScript script;
    QString face;
    script.Do([&](CTesDialog& d) {
        using namespace GlobalIds;
        EXPECT_EQ(d.GetWindowText(), Str("Globale Benutzereinstellungen"));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_MAPI), 1);
        // Server and password can be entered only under SMTP, and an empty table starts with MAPI.
        EXPECT_FALSE(d.IsDlgItemEnabled(IDC_SERVER));
        EXPECT_FALSE(d.IsDlgItemEnabled(IDC_PASSWORT));
        EXPECT_EQ(Fields(d), "||||||");
        // The default face is read from the dialog rather than written down here, and is compared
        // with the other preview and later with both stored columns.
        face = d.GetDlgItemText(IDC_LISTEN_VORSCHAU);
        EXPECT_FALSE(face.isEmpty());
        EXPECT_EQ(d.GetDlgItemText(IDC_BERICHTE_VORSCHAU), face);
        EXPECT_TRUE(d.GetDlgItemText(IDC_LISTEN_GROESSE).endsWith(Str(" Punkt, ") + face));
        EXPECT_EQ(d.GetDlgItemText(IDC_BENUTZER_LABEL), Str("SMTP-Benutzer:"));
        EXPECT_EQ(LockHolder("UEINST"), Me());
    });
    script.Press(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);
    // Without a password no key is needed, so there is no message to announce one.
    EXPECT_TRUE(Shown().isEmpty());
    // Two rows; row -1 has M without a server and five tabs with ### around nothing; row -2 has
    // neither user nor password.
    EXPECT_EQ(Rows(), "2|M|\t\t\t\t\t###||");
    EXPECT_EQ(Column("LFFACENAME", -1), face);
    EXPECT_EQ(Column("BLFFACENAME", -1), face);
    EXPECT_EQ(Column("LFCOLOR", -1), "0");
    EXPECT_EQ(Column("CREATEUSER", -1).trimmed(), Me());
    EXPECT_EQ(Column("MODIFYUSER", -2).trimmed(), Me());
    EXPECT_EQ(LockHolder("UEINST"), "");
}

TEST_P(GlobalEinstDialogTest, StoredTransportAndServiceTextsAreShownAndWrittenBack) {
    // Text that lacks a tab is not read in part: "a\tb\tc\td\te###/x/" has four, and even its
    // folder is left out. A missing ### only costs the folder, the six texts are shown. A server
    // stored behind M is shown in the disabled field and written back.
    const struct {
        const char* name;
        const char* mapi;
        const char* browser;
        bool smtp;
        const char* server;
        const char* fields;
        const char* written;
    } cases[] = {
        {"S alone", "S", "\t\t\t\t\t###", true, "", "||||||", "S"},
        {"server kept under MAPI", "Mmail.example.org", "", false, "mail.example.org", "||||||",
         "Mmail.example.org"},
        {"four tabs", "Ssmtp", "a\tb\tc\td\te###/x/", true, "smtp", "||||||", "Ssmtp"},
        {"no ###", "Ssmtp", "fax:\t@fax\tsms:\t@sms\twap:\t@wap", true, "smtp",
         "fax:|@fax|sms:|@sms|wap:|@wap|", "Ssmtp"},
        {"all seven", "Ssmtp", "f\t\ts\t\tw\t###/tmp/", true, "smtp", "f||s||w||/tmp/", "Ssmtp"},
    };
    // Each case overwrites row -1, and Beenden then saves over it again, so the cases do not build
    // on each other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreGlobal(Str(c.mapi), Str(c.browser));
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            using namespace GlobalIds;
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_SMTP), c.smtp ? 1 : 0);
            EXPECT_EQ(d.IsDlgItemEnabled(IDC_SERVER), c.smtp);
            EXPECT_EQ(d.GetDlgItemText(IDC_SERVER), Str(c.server));
            EXPECT_EQ(Fields(d), Str(c.fields));
        });
        script.Press(IDOK);
        EXPECT_EQ(Run(script).result, IDOK);
        EXPECT_EQ(Column("MAPI", -1), Str(c.written));
        // However incomplete the stored text was, it is written back in full form with five tabs
        // and ###.
        EXPECT_EQ(Column("BROWSER", -1).count('\t'), 5);
        EXPECT_TRUE(Column("BROWSER", -1).contains("###"));
    }
    // Checked once for all five cases: an odd stored text is taken silently.
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(GlobalEinstDialogTest, APasswordIsStoredProtectedKeptWhenLeftEmptyAndRemovedOnRequest) {
    // Umlauts, blanks and quotes test the way through the encoding and the database. The semicolon
    // matters because the older form of the MAPI column uses it to part server, user and password.
    const QString secret = Str("Zug@ng ÄÖ;1 \"x\"");
    CDialogScript first;
    // SMTP has to be pressed first, as the server and password fields are disabled under MAPI.
    first.Press(GlobalIds::IDC_SMTP)
        .Type(GlobalIds::IDC_SERVER, "127.0.0.1:2525")
        .Type(GlobalIds::IDC_BENUTZER, "tes-user")
        .Type(GlobalIds::IDC_PASSWORT, secret)
        .Press(IDOK);
    // The one answer is for the message about the new key.
    services.messages.Answer(IDOK);
    EXPECT_EQ(Run(first).result, IDOK);
    // The new key is announced once, for the other users.
    ASSERT_EQ(Shown().size(), 1);
    // The message names the file, which the others need, but must not give away the password.
    EXPECT_TRUE(Shown().first().contains(KeyFile()));
    EXPECT_FALSE(Shown().first().contains(secret));
    EXPECT_EQ(Column("MAPI", -1), "S127.0.0.1:2525");
    EXPECT_EQ(Column("MAPI", -2), "tes-user");
    const QString stored = Column("BROWSER", -2);
    EXPECT_TRUE(stored.startsWith(CMailPassword::kMark));
    // Only the plain beginning is searched for, through both columns of both rows, so the password
    // is not left over in the old place either.
    EXPECT_FALSE(Rows().contains(Str("Zug@ng")));
    CMailAccount account;
    // Reads the account back through a new CIOUEinst and opens it with the key file, which proves
    // that the stored value and the key belong together.
    CIOUEinst(logon->GetDB1(), &login).ReadMailAccount(&account);
    QString opened;
    ASSERT_TRUE(account.OpenPassword(KeyFile(), &opened));
    EXPECT_EQ(opened, secret);

    // Reopened: the password is not shown, and left empty it is kept.
    CDialogScript again;
    again.Do([](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(GlobalIds::IDC_PASSWORT), "");
        EXPECT_TRUE(d.IsDlgItemEnabled(GlobalIds::IDC_PASSWORT_ENTFERNEN));
    });
    again.Press(IDOK);
    EXPECT_EQ(Run(again).result, IDOK);
    // The stored text is the very same, so an empty field does not protect the password a second
    // time.
    EXPECT_EQ(Column("BROWSER", -2), stored);
    // Still the one message from the first run: the key exists by now and is not announced again.
    // A second one would also find no answer waiting.
    EXPECT_EQ(Shown().size(), 1);

    CDialogScript remove;
    // Removal needs its own button, because an empty field already means keep. The user name
    // stays.
    remove.Press(GlobalIds::IDC_PASSWORT_ENTFERNEN).Press(IDOK);
    EXPECT_EQ(Run(remove).result, IDOK);
    EXPECT_EQ(Column("BROWSER", -2), "");
    EXPECT_EQ(Column("MAPI", -2), "tes-user");
}

TEST_P(GlobalEinstDialogTest, AnOlderStocksPlainPasswordIsProtectedOnTheWay) {
    // The older form has server, user and password in one column. The dialog has to split it at
    // the semicolons, show the first two and keep quiet about the third.
    StoreGlobal(Str("Ssmtp.example.org;tes-user;alt-geheim"), Str("\t\t\t\t\t###"));
    CDialogScript script;
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(GlobalIds::IDC_SERVER), "smtp.example.org");
        EXPECT_EQ(d.GetDlgItemText(GlobalIds::IDC_BENUTZER), "tes-user");
        EXPECT_EQ(d.GetDlgItemText(GlobalIds::IDC_PASSWORT), "");
    });
    script.Press(IDOK);
    // Nothing is typed, yet protecting the old password makes a new key, and its message wants an
    // answer.
    services.messages.Answer(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);
    // User and password are gone from row -1, only the transport letter and the server remain.
    EXPECT_EQ(Column("MAPI", -1), "Ssmtp.example.org");
    EXPECT_FALSE(Rows().contains("alt-geheim"));
    CMailAccount account;
    CIOUEinst(logon->GetDB1(), &login).ReadMailAccount(&account);
    QString opened;
    ASSERT_TRUE(account.OpenPassword(KeyFile(), &opened));
    EXPECT_EQ(opened, "alt-geheim");
}

TEST_P(GlobalEinstDialogTest, RefusedValuesKeepTheDialogOpenWithNothingWritten) {
    StoreGlobal(Str("Malt"), Str("\t\t\t\t\t###"));
    const QString before = Rows();
    // A folder whose path with its "/" is 64 characters long.
    const QString base = folder.path() + '/';
    // Fills up to 63 characters and adds the "/". With a base of 20 characters that is 20 + 43 + 1
    // = 64, whatever the temporary folder is called, as long as its path is shorter than that.
    const QString longPath = base + QString(63 - base.size(), 'p') + '/';
    ASSERT_EQ(longPath.size(), 64);
    // The folder has to exist, otherwise the case would be refused for its path and never reach
    // the check of the length.
    ASSERT_TRUE(QDir().mkpath(longPath));
    // The folder itself exists, so only the missing "/" can be the reason for the refusal.
    const QString noSlash = folder.path();
    const struct {
        const char* name;
        std::function<void(CDialogScript&)> enter;
        QString message;
    } cases[] = {
        {"folder without its /", [&](CDialogScript& s) { s.SetText(GlobalIds::IDC_PFAD, noSlash); },
         Str("Ungültiger Pfad")},
        {"no such folder",
         [&](CDialogScript& s) { s.SetText(GlobalIds::IDC_PFAD, base + "fehlt/"); },
         Str("Ungültiger Pfad")},
        {"132 characters of service text",
         [&](CDialogScript& s) {
             // Six texts of 10 characters, five tabs, ### and the folder of 64 make 60 + 5 + 3 +
             // 64 = 132. No single field is long; the sum is refused.
             for (int id : kServiceFields)
                 s.SetText(id, QString(10, 'x'));
             s.SetText(GlobalIds::IDC_PFAD, longPath);
         },
         Msg(1334)},
        {"54 bytes of password",
         [&](CDialogScript& s) {
             // QChar(0xC4) takes two bytes in UTF-8, so 26 of them and "xx" are 54 bytes but only
             // 28 characters. The case would pass if characters were counted.
             s.Press(GlobalIds::IDC_SMTP)
                 .SetText(GlobalIds::IDC_BENUTZER, "u")
                 .SetText(GlobalIds::IDC_PASSWORT, QString(26, QChar(0xC4)) + "xx");
         },
         Msg(1333)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogScript script;
        c.enter(script);
        // IsRunning is asked after IDOK and before IDCANCEL, the only moment that tells a refused
        // dialog from a closed one.
        script.Press(IDOK).Do([](CTesDialog& d) { EXPECT_TRUE(d.IsRunning()); });
        script.Press(IDCANCEL);
        services.messages.Answer(IDOK);
        EXPECT_EQ(Run(script).result, IDCANCEL);
        // The messages of the cases pile up in one box, so the last one belongs to this case.
        EXPECT_EQ(Shown().last(), c.message);
        EXPECT_EQ(Rows(), before);
    }
    // The lock lost while the dialog is open: message 337, the dialog stays (and its close
    // then says who holds the table).
    CDialogScript lost;
    // The holder is changed by a step, since the dialog must have got the lock itself when it
    // opened.
    lost.Do([&](CTesDialog&) { SetLockHolder(QStringLiteral("UEINST"), Str("Jürgen Schäfer")); })
        .SetText(GlobalIds::IDC_FAX_VOR, "neu")
        .Press(IDOK)
        .Do([](CTesDialog& d) { EXPECT_TRUE(d.IsRunning()); })
        .Press(IDCANCEL);
    // One answer for message 337 at Beenden, one for the message when the dialog is closed.
    services.messages.Answer({IDOK, IDOK});
    EXPECT_EQ(Run(lost).result, IDCANCEL);
    ASSERT_GE(Shown().size(), 2);
    // The closing message comes last, so 337 is the one before it.
    EXPECT_EQ(Shown().at(Shown().size() - 2), Msg(337));
    EXPECT_EQ(Rows(), before);

    // An empty path and an existing folder with its "/" are taken.
    EXPECT_TRUE(CDlgGlobalEinst::ValidPath(QString()));
    EXPECT_TRUE(CDlgGlobalEinst::ValidPath(longPath));
    // The path has to end in "/"; a backslash at the end does not do.
    EXPECT_FALSE(CDlgGlobalEinst::ValidPath(QStringLiteral("C:\\Ablage\\")));
}

TEST_P(GlobalEinstDialogTest, AChangedFontIsWrittenOnBeendenAndDroppedOnCancel) {
    StoreGlobal(Str("M"), Str("\t\t\t\t\t###"));
    // The face as StoreGlobal left it, for comparison after the cancelled run and after a change
    // of the other font.
    const QString before = Column("LFFACENAME", -1);
    LogFont font;
    font.lfFaceName = QStringLiteral("DejaVu Serif");
    font.lfHeight = -16;
    font.lfWeight = 700;
    chosen = font;
    CDialogScript cancel;
    cancel.Press(GlobalIds::IDC_LISTEN_AENDERN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(GlobalIds::IDC_LISTEN_VORSCHAU), "DejaVu Serif");
            // The point size follows from the height and the resolution of the screen, so it is
            // calculated here and not written down as a number.
            const int points = CFontColorDialog::PointSizeOf(font, CFontColorDialog::ScreenDpi());
            EXPECT_EQ(d.GetDlgItemText(GlobalIds::IDC_LISTEN_GROESSE),
                      CTextTable::Format(Msg(49), {QString::number(points), "DejaVu Serif"}));
        })
        .Press(IDCANCEL);
    Run(cancel);
    EXPECT_EQ(Column("LFFACENAME", -1), before);

    CDialogScript ok;
    // Only the report font is changed in this run. The BLF columns must take it, while LFFACENAME
    // keeps the earlier face, so the two fonts are not mixed up.
    ok.Press(GlobalIds::IDC_BERICHTE_AENDERN).Press(IDOK);
    EXPECT_EQ(Run(ok).result, IDOK);
    EXPECT_EQ(Column("BLFFACENAME", -1), "DejaVu Serif");
    EXPECT_EQ(Column("BLFHEIGHT", -1), "-16");
    EXPECT_EQ(Column("BLFWEIGHT", -1), "700");
    EXPECT_EQ(Column("BLFCOLOR", -1), QString::number(0x0000FF));
    EXPECT_EQ(Column("LFFACENAME", -1), before);

    // Another administrator at work holds the table: the dialog does not open.
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'V_________' where USERNR = 2"));
    // The name is trimmed, because it is entered as the lock holder and has to appear the same way
    // in the message.
    const QString other =
        Value(QStringLiteral("select VOLLERNAME from ADMINUSER where USERNR = 2")).trimmed();
    SetLockHolder(QStringLiteral("UEINST"), other);
    services.messages.Answer(IDOK);
    bool opened = false;
    // A dialog that does not open returns 0, neither IDOK nor IDCANCEL, and its script is not
    // started.
    EXPECT_EQ(Run(CDialogScript().Do([&](CTesDialog&) { opened = true; })).result, 0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Shown().last(), CTextTable::Format(Msg(336), {other, "01.02.2026 10:00:00"}));
}

// Instantiates the suite; without this line the TEST_P bodies above would not be run.
TES_DB_TEST_SUITE(GlobalEinstDialogTest);
