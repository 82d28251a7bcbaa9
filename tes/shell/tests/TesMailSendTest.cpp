// The mail command of the main program against a real SMTP server on a loopback port (plain,
// with a logon, with STARTTLS on a certificate of the test) and the local mail transport with
// a stand-in sendmail: one message per red address with its placeholders, umlauts and
// attachment, the transmission log on the clipboard, and contact events for exactly the
// messages that went out; the logon the defaults program's global settings store.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "DialogScript.h"
#include "DlgGlobalEinst.h"
#include "DlgMailPasswort.h"
#include "DlgSerienArt.h"
#include "DlgSerienText.h"
#include "SmtpTestServer.h"
#include "TesCommands.h"
#include "TesDialog.h"
#include "TesListCtrl.h"
#include "TesMail.h"
#include "TextTable.h"
#include "admin/IOUEinst.h"
#include "admin/UEinst.h"
#include "templates/GlobalEinstTemplate.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

using namespace TesCommands;

namespace TesMailSendTestLocal {

// The bytes hold a zero in the middle and values that are not valid text, so the array is built
// with an explicit length. sizeof minus 1 drops just the closing terminator; a length taken from
// the first zero would cut the content short.
const char kAttachmentBytes[] = "%PDF-1.4 Preisliste \xc3\x84\x00\x01\xff";
const QByteArray kAttachment(kAttachmentBytes, sizeof(kAttachmentBytes) - 1);
// ExpectMessage fills these placeholders itself: for address 7 it expects Name(7) in place of
// [EmpfName] and Name(1) in place of [AbsName]. Change the two together.
const QString kSubject = QStringLiteral("Grüße an [EmpfName] von [AbsName]");
// The lines end in CR LF here, while ExpectMessage compares the received text with plain LF.
// [EmpfAdressNr] becomes the address code with its padding, not the TESNR.
const QString kText = QStringLiteral("Sehr geehrte Damen und Herren,\r\nÄrger über [EmpfName]? "
                                     "Nr. [EmpfAdressNr]\r\n");

// An environment variable for the time of a test.
class ScopedEnv {
public:
    // The old value is read while the members are initialised, before the body overwrites it. The
    // name is kept as a bare pointer and must outlive the object, which string literals do.
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        // A null array means the variable was not set at all, so it is removed again; a variable
        // that was set but empty comes back as empty. Two objects for the same variable must end
        // in reverse order of their creation.
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }

private:
    const char* m_name;
    QByteArray m_old;
};

} // namespace TesMailSendTestLocal

using namespace TesMailSendTestLocal;

// Prepares 50 addresses whose e-mail carries their own number, so that a received message can be
// traced back to its address. A test sets the global mail setting, marks rows, builds dialog
// scripts with Compose and runs them with Send, then compares the server's messages with INFODATA,
// the clipboard log and the last message shown.
class TesMailSendTest : public TesProgramTest {
protected:
    int AddressCount() const override { return 50; }

    void SetUp() override {
        TesProgramTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the statements below would run on a program that was not set up.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(folder.isValid());
        attachment = folder.filePath(QStringLiteral("Preisliste März.pdf"));
        QFile file(attachment);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kAttachment);
        file.close();
        // The fixture names no designated e-mail field: the sender is the deployment's.
        sender = std::make_unique<ScopedEnv>("TES_MAIL_SENDER", "absender@tes.test");
        // The variable points into the temporary folder, so a key file written there goes away
        // with the test. The file itself is not created here.
        keyFile = std::make_unique<ScopedEnv>("TES_MAIL_KEY_FILE",
                                              QFile::encodeName(folder.filePath("mail.key")));
        // The sender of user 1 is address 1, with its e-mail; the global sender has none.
        Exec("delete from PELLFORM");
        // Events reads this table, so contact events from the fixture's data would be taken for
        // sent messages.
        Exec("delete from INFODATA");
        AddSender(1, 1, QStringLiteral("Martina Müller"));
        AddSender(0, -1, QStringLiteral("Zentrale"));
        for (int tesNr = 1; tesNr <= AddressCount(); ++tesNr)
            SetEntry(tesNr, 4, QStringLiteral("empf%1@tes.test").arg(tesNr));
    }

    // User number -1 stands for the global sender, as in the call with TESNR 0.
    void AddSender(int tesNr, int userNr, const QString& name) {
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, NAME, "
                            "GRUSS, GRUSSA, POS, POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, FAX, MEM) "
                            "values (%1, %2, 0, 'mm', '1', '', '%3', 'Grüße', '', '', '', '', "
                            "'', '', '', '', '', '')")
                 .arg(QString::number(tesNr), QString::number(userNr), name));
    }
    // Changes an existing TESKOMM row and inserts none. Entry 4 is read as the e-mail and entry 2
    // as the fax number: SetEntry(3, 2, x) sets KOMM2 of address 3. The texts go into one arg
    // call, so a percent sign inside a value is not taken for a marker.
    void SetEntry(int tesNr, int entry, const QString& value) {
        Exec(QStringLiteral("update TESKOMM set KOMM%1 = '%2' where TESNR = %3")
                 .arg(QString::number(entry), value, QString::number(tesNr)));
    }
    // The global mail setting as the defaults program writes it.
    void SetGlobal(const QString& mapi, const QString& browser = QString()) {
        CIOUEinst io(db.get(), &login);
        CUEinst global;
        // The stored row is read first so that settings this method does not touch survive the
        // save. MAPI and BROWSER are both overwritten on each call; a call with an empty string
        // therefore also removes the server of an earlier one.
        io.Read(-1, &global);
        global.USERNR = -1;
        // A failed assertion leaves just this method; the calling test goes on with the setting as
        // it was stored before.
        ASSERT_TRUE(global.SetMAPI(mapi));
        ASSERT_TRUE(global.SetBrowser(browser));
        ASSERT_EQ(io.Save(&global, false), 0);
    }
    QString Smtp(const SmtpTestServer& server, const QString& user, const QString& password) {
        return QStringLiteral("S127.0.0.1:%1;%2;%3")
            .arg(QString::number(server.Port()), user, password);
    }
    QString Name(int tesNr) {
        return Value(QStringLiteral("select NAME from ADRESSEN where TESNR = %1")
                         .arg(QString::number(tesNr)))
            .trimmed();
    }
    // The address code as the getter gives it, aligned in its column.
    QString Code(int tesNr) {
        // Not trimmed, because the mail text is expected to contain the padding too. Comparisons
        // with the log trim it themselves.
        return Value(QStringLiteral("select ADRESSE from ADRESSEN where TESNR = %1")
                         .arg(QString::number(tesNr)));
    }
    // The addresses with a contact event of the type, and its details.
    QStringList Events(int type) {
        QStringList events;
        for (int tesNr = 1; tesNr <= AddressCount(); ++tesNr) {
            const QString details =
                Value(QStringLiteral("select DETAILS from INFODATA where TYPE = %1 and TESNR = %2")
                          .arg(QString::number(type), QString::number(tesNr)));
            if (!details.isEmpty() && details != "<none>")
                events << QString::number(tesNr) + QLatin1Char('=') + details.trimmed();
        }
        return events;
    }
    // Marked rows are the red addresses the mail command works on. Rows count from 1, and old
    // marks are cleared first so that an earlier selection cannot add to this one.
    void MarkAll() {
        Doc().List().ListModel()->ClearMarks();
        Doc().List().ListModel()->MarkRows(1, Doc().List().RowCount(), true);
    }
    // The scripts of the mail command's dialogs by dialog id: the channel and the kind of the
    // row, then the text dialog's subject, text and attachment without the own copy.
    struct Scripts {
        CDialogScript art, text, password;
    };
    // Nothing happens to a dialog here; the steps are recorded and played when Send runs the
    // script. That is why row is captured by value. The password script stays empty, and a test
    // that expects the password dialog fills it afterwards.
    Scripts Compose(int channelButton, int row, bool ownCopy = false) {
        Scripts scripts;
        scripts.art.Press(channelButton)
            .Do([row](CTesDialog& d) {
                auto* list = d.Item<CTesListCtrl>(CDlgSerienArt::IDC_MEDIEN);
                ASSERT_GT(list->GetItemCount(), row);
                list->SetSelected(row, true);
                list->setCurrentItem(list->topLevelItem(row));
                // The notification goes out after the row is selected and current, so the dialog's
                // handler finds the choice already made.
                d.SendNotify(CDlgSerienArt::IDC_MEDIEN, Notify::Clicked);
            })
            .Press(IDOK);
        scripts.text.SetText(CDlgSerienText::IDC_BETREFF, kSubject)
            .SetText(CDlgSerienText::IDC_TEXT, kText)
            .Do([this](CTesDialog& d) {
                // Replaces the file selection with the prepared attachment. It has to be in place
                // before the next step presses the attach button, which asks for the files.
                static_cast<CDlgSerienText&>(d).m_chooseAttachments = [this](const QStringList&) {
                    return QStringList{attachment};
                };
            })
            .Press(CDlgSerienText::IDC_ANHAENGEN);
        // The button is pressed to switch the own copy off, so the script relies on the dialog
        // opening with it on. An own copy would add a message to the counts the tests check.
        if (!ownCopy)
            scripts.text.Press(CDlgSerienText::IDC_EIGENKOPIE);
        scripts.text.Press(IDOK);
        return scripts;
    }
    // Runs the mail command with the scripts; the ids of the dialogs it opened.
    QList<int> Send(const Scripts& scripts) {
        // The returned ids show which dialogs appeared and in what order: 229 for the kind, 213
        // for the text, 162 for the password. A list without 162 proves that no password was asked
        // for.
        QList<int> opened;
        Doc().Mail().m_runMailDialog = [&](CTesDialog& d) {
            const int id = d.Template().id;
            opened << id;
            // An id other than 229 and 213 gets the password script, so an unexpected dialog also
            // ends up there and shows in the returned list.
            const CDialogScript& script =
                id == 229 ? scripts.art : (id == 213 ? scripts.text : scripts.password);
            const CDialogScript::Run run = script.RunModal(d);
            EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
            EXPECT_FALSE(run.leftOpen) << id;
            return run.result;
        };
        // No contact-history document is asked for; the count of messages at the end.
        Doc().Mail().m_runContactHistoryDocument = [](long, long, QString*) { return false; };
        // The answer must be queued before the command starts, because the closing message appears
        // while OnCommand is still running.
        services.messages.Answer(IDOK);
        Doc().OnCommand(ID_EMAIL_FAX_SMS);
        // The callback refers to the local list and to the caller's scripts, so it must be removed
        // before this method returns.
        Doc().Mail().m_runMailDialog = nullptr;
        Doc().Mail().m_runContactHistoryDocument = nullptr;
        return opened;
    }
    // A log line starts with its result and a tab: "OK" for sent, "X" for refused or failed, "0"
    // for an address without a usable entry. Comparing with the tab included keeps a kind from
    // matching a longer word that begins the same way.
    QStringList LogLines(const QString& kind) {
        QStringList lines;
        for (const QString& line : services.clipboard.Text().split(QRegularExpression("\r?\n")))
            if (line.startsWith(kind + QLatin1Char('\t')))
                lines << line;
        return lines;
    }
    // One received message as the test expects it for the address.
    void ExpectMessage(const QJsonObject& m, int tesNr) {
        SCOPED_TRACE(tesNr);
        const QString name = Name(tesNr);
        const QString to = QStringLiteral("empf%1@tes.test").arg(tesNr);
        // The envelope must name exactly one recipient, so no address learns of another and no
        // extra one slips in.
        EXPECT_EQ(m["rcpt_tos"].toArray(), QJsonArray({to}));
        EXPECT_EQ(m["mail_from"].toString().toStdString(), "absender@tes.test");
        const QJsonObject addresses = m["addresses"].toObject();
        const QJsonArray from = addresses["from"].toArray()[0].toArray();
        // The sender's name is expected from the first and last name of address 1, not from the
        // name in PELLFORM. The outer trim covers an address without a first name.
        EXPECT_EQ(from[0].toString().toStdString(),
                  (Value("select VORNAME from ADRESSEN where TESNR = 1").trimmed() + ' ' + Name(1))
                      .trimmed()
                      .toStdString());
        EXPECT_EQ(from[1].toString().toStdString(), "absender@tes.test");
        EXPECT_EQ(addresses["to"].toArray()[0].toArray()[1].toString(), to);
        QString subject;
        // Header names are case-insensitive in mail, so the comparison is as well.
        for (const QJsonValue& h : m["headers"].toArray())
            if (h.toArray()[0].toString().compare("subject", Qt::CaseInsensitive) == 0)
                subject = h.toArray()[1].toString();
        EXPECT_EQ(subject.toStdString(),
                  QStringLiteral("Grüße an %1 von %2").arg(name, Name(1)).toStdString());
        const QJsonArray parts = m["parts"].toArray();
        // This has to be fatal: the lines below index both parts.
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0].toObject()["type"].toString(), "text/plain");
        EXPECT_EQ(parts[0].toObject()["text"].toString().toStdString(),
                  QStringLiteral("Sehr geehrte Damen und Herren,\nÄrger über %1? Nr. %2\n")
                      .arg(name, Code(tesNr))
                      .toStdString());
        EXPECT_EQ(parts[1].toObject()["filename"].toString().toStdString(), "Preisliste März.pdf");
        // Compares the decoded bytes over their full length, including the zero, so any text
        // conversion or line end change on the way would show.
        EXPECT_EQ(QByteArray::fromBase64(parts[1].toObject()["data"].toString().toLatin1()),
                  kAttachment);
        EXPECT_TRUE(m["defects"].toArray().isEmpty());
    }

    // Members are destroyed in reverse order, so with the folder declared first the environment is
    // restored before the directory is deleted.
    QTemporaryDir folder;
    QString attachment;
    std::unique_ptr<ScopedEnv> keyFile;
    std::unique_ptr<ScopedEnv> sender;
};

// Sends the same mail to 50 addresses through three servers in turn. Each server is used in one
// round, so its message list needs no clearing, whereas the contact events are shared and are
// deleted at the start of a round.
TEST_P(TesMailSendTest, SerialMailToFiftyAddressesOverPlainLogonAndStartTls) {
    const SmtpTestServer plain(SmtpTestServer::Plain), auth(SmtpTestServer::Auth),
        tls(SmtpTestServer::Tls);
    for (const SmtpTestServer* s : {&plain, &auth, &tls})
        ASSERT_TRUE(s->IsRunning()) << s->Failure().toStdString();
    const QString password = QString::fromUtf8(SmtpTestServer::kPassword);
    // Names the test's certificate as the trusted one for the whole test; the STARTTLS round would
    // otherwise meet a certificate no authority vouches for.
    ScopedEnv ca("TES_SMTP_CA_FILE", QFile::encodeName(tls.CertFile()));
    LogOnUser(1);
    ASSERT_EQ(Doc().List().RowCount(), 50);

    // The column asks says whether the password dialog should open. It does when a user is stored
    // without a password; the plain server has neither and is not asked about.
    const struct {
        const char* name;
        const SmtpTestServer* server;
        QString mapi;
        bool asks;
    } cases[] = {
        {"plain", &plain, Smtp(plain, {}, {}), false},
        // The test server's password holds a ";", which the stored setting cannot: asked.
        {"logon", &auth, Smtp(auth, "tes-user", {}), true},
        {"STARTTLS, password asked", &tls, Smtp(tls, "tes-user", {}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round, so the demand for TLS does not carry over to another server.
        ScopedEnv required("TES_SMTP_TLS", c.server == &tls ? "required" : "");
        Exec("delete from INFODATA");
        SetGlobal(c.mapi);
        MarkAll();
        Scripts scripts = Compose(CDlgSerienArt::IDC_EMAIL, 0);
        // The script is filled in the plain round too, where it goes unused because the dialog
        // does not open.
        scripts.password.Type(CDlgMailPasswort::IDC_PASSWORT, password).Press(IDOK);
        EXPECT_EQ(Send(scripts), c.asks ? QList<int>({229, 213, 162}) : QList<int>({229, 213}));

        const QList<QJsonObject> messages = c.server->Messages();
        ASSERT_EQ(messages.size(), 50);
        QList<int> order;
        for (const QJsonObject& m : messages) {
            const QString to = m["rcpt_tos"].toArray()[0].toString();
            order << to.mid(4, to.indexOf('@') - 4).toInt();
        }
        // The red addresses in the list's order, each once.
        QList<int> sorted = order;
        // The sorted copy must read 1 to 50, which shows that no address is missing or doubled.
        // The unsorted list is kept, since it tells which address messages[i] belongs to.
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(sorted[i], i + 1);
            ExpectMessage(messages[i], order[i]);
        }
        EXPECT_EQ(messages.last()["tls"].toBool(), c.server == &tls);
        EXPECT_EQ(Events(6).size(), 50);
        EXPECT_TRUE(Events(6).first().endsWith("=SMTP"));
        EXPECT_EQ(LogLines("OK").size(), 50);
        // The log lands on the clipboard, where a password must not appear.
        EXPECT_FALSE(services.clipboard.Text().contains(password));
        EXPECT_EQ(Shown().last(),
                  "Es wurden 50 Serien-Emails erzeugt!\nDas Sendeprotokoll steht in "
                  "der Zwischenablage.");
    }
}

// Three addresses are spoilt in different ways, so 47 of 50 messages may go out. The run with the
// wrong password comes first on the same server; as it delivers nothing, the list read later holds
// just the second run's messages.
TEST_P(TesMailSendTest, RefusedLogonAndRecipientAreLoggedAndOnlySentMessagesAreRecorded) {
    const SmtpTestServer auth(SmtpTestServer::Auth);
    ASSERT_TRUE(auth.IsRunning()) << auth.Failure().toStdString();
    const QString password = QString::fromUtf8(SmtpTestServer::kPassword);
    // A line break in the e-mail entry would start a header of its own if it were written out as
    // it stands. The address is expected to be refused as a whole, not shortened to its first
    // line.
    SetEntry(7, 4, QStringLiteral("empf7@tes.test\r\nBcc: spion@tes.test"));
    SetEntry(13, 4, QStringLiteral("refuse13@tes.test"));
    SetEntry(20, 4, QString());
    LogOnUser(1);

    // A wrong password: nothing goes out, nothing is recorded, the log tells why.
    SetGlobal(Smtp(auth, "tes-user", "falsch-geheim"));
    MarkAll();
    Send(Compose(CDlgSerienArt::IDC_EMAIL, 0));
    EXPECT_TRUE(auth.Messages().isEmpty());
    EXPECT_TRUE(Events(6).isEmpty());
    // The failed connection gives one line for the whole run, not one per address, and the closing
    // message counts 0.
    ASSERT_EQ(LogLines("X").size(), 1);
    EXPECT_TRUE(LogLines("X").first().contains("SMTP-Verbindung gescheitert!"));
    EXPECT_FALSE(services.clipboard.Text().contains("falsch-geheim"));
    EXPECT_EQ(Shown().last(), "Es wurden 0 Serien-Emails erzeugt!\nDas Sendeprotokoll steht in "
                              "der Zwischenablage.");
    for (const QString& text : Shown())
        EXPECT_FALSE(text.contains("falsch-geheim"));

    // The setting now has no password, so the dialog asks and the script types the right one.
    SetGlobal(Smtp(auth, "tes-user", {}));
    MarkAll();
    Scripts scripts = Compose(CDlgSerienArt::IDC_EMAIL, 0);
    scripts.password.Type(CDlgMailPasswort::IDC_PASSWORT, password).Press(IDOK);
    Send(scripts);
    const QList<QJsonObject> messages = auth.Messages();
    EXPECT_EQ(messages.size(), 47);
    for (const QJsonObject& m : messages) {
        const QJsonArray to = m["rcpt_tos"].toArray();
        EXPECT_EQ(to.size(), 1);
        EXPECT_FALSE(to[0].toString().contains("spion"));
        for (const QJsonValue& h : m["headers"].toArray())
            EXPECT_NE(h.toArray()[0].toString().toLower(), "bcc");
    }
    // Built in ascending number, the order in which Events returns its list.
    QStringList expected;
    for (int tesNr = 1; tesNr <= 50; ++tesNr)
        if (tesNr != 7 && tesNr != 13 && tesNr != 20)
            expected << QString::number(tesNr) + "=SMTP";
    EXPECT_EQ(Events(6), expected);
    const QStringList refused = LogLines("X");
    // The two refusals are addresses 7 and 13. Address 20 has no e-mail and is logged as "0"
    // instead.
    ASSERT_EQ(refused.size(), 2);
    EXPECT_TRUE(refused.filter("refuse13@tes.test").size() == 1);
    EXPECT_EQ(LogLines("0").size(), 1);
    EXPECT_TRUE(LogLines("0").first().endsWith(Code(20).trimmed() + '\t' + Name(20)));
    EXPECT_EQ(LogLines("OK").size(), 47);
    // Every address counts, sent or not.
    EXPECT_EQ(Shown().last(), "Es wurden 50 Serien-Emails erzeugt!\nDas Sendeprotokoll steht in "
                              "der Zwischenablage.");
}

// Runs a small shell script as sendmail and reads the messages it saved. Five addresses are marked
// and two have a fax number, which gives two messages and three "0" lines.
TEST_P(TesMailSendTest, FaxesThroughTheLocalTransportGoToTheGatewayAddresses) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString script = bin.filePath("sendmail");
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file count serves as a message number. At the first call the folder holds the script
        // alone, giving message1.eml; at the second it holds the script, args and message1.eml,
        // giving message3.eml. Names therefore differ without being consecutive.
        file.write("#!/bin/sh\ndir=$(dirname \"$0\")\nn=$(ls \"$dir\" | wc -l)\n"
                   "printf '%s\\n' \"$@\" > \"$dir/args\"\ncat > \"$dir/message$n.eml\"\n");
        file.close();
        // The file is closed before it gets the execute right; a program still open for writing
        // cannot be started on Linux.
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // The folder goes in front so that this sendmail is found first. The old path stays behind it
    // because the script needs dirname, ls, wc and cat.
    ScopedEnv path("PATH", QFile::encodeName(bin.path()) + ':' + qgetenv("PATH"));
    Exec("update TESKOMM set KOMM2 = ''");
    SetEntry(3, 2, QStringLiteral("030 / 123-45 67"));
    SetEntry(4, 2, QStringLiteral("+49-89-98 76"));
    LogOnUser(1);
    // With no SMTP server stored, the local transport is used. The tab-separated text holds what
    // goes before and after the fax number, here "fax=" and "@fax.tes.test".
    SetGlobal(QString(), QStringLiteral("fax=\t@fax.tes.test\t\t\t\t"));
    Doc().List().ListModel()->ClearMarks();
    Doc().List().ListModel()->MarkRows(1, 5, true);
    // Row 0 of the fax kinds is "Telefax".
    Send(Compose(CDlgSerienArt::IDC_FAX, 0));

    QStringList to;
    for (const QString& name :
         QDir(bin.path()).entryList({"message*.eml"}, QDir::Files, QDir::Name)) {
        const QJsonObject m = SmtpTestServer::Decode(bin.filePath(name));
        to << m["addresses"].toObject()["to"].toArray()[0].toArray()[1].toString();
        EXPECT_EQ(m["parts"].toArray().size(), 2);
    }
    to.sort();
    // Blanks and hyphens are dropped while slash and plus stay: "030 / 123-45 67" becomes
    // 030/1234567. The plus sign sorts before the digit 0, hence the order of the two.
    EXPECT_EQ(to, QStringList({"fax=+49899876@fax.tes.test", "fax=030/1234567@fax.tes.test"}));
    EXPECT_EQ(Events(7), QStringList({"3=Sendmail", "4=Sendmail"}));
    EXPECT_EQ(LogLines("0").size(), 3);
    EXPECT_EQ(Shown().last(), "Es wurden 5 Serien-Faxe erzeugt!\nDas Sendeprotokoll steht in der "
                              "Zwischenablage.");
}

// Covers two ways in which a whole run cannot be handed over. In both, the last message must give
// the cause and no contact event may be written.
TEST_P(TesMailSendTest, WhatDidNotGoOutIsToldAndNeverRecorded) {
    LogOnUser(1);
    MarkAll();
    // A desktop without a mail program: the standard e-mail is not handed over.
    services.shell.SetHasProgram(false);
    Send(Compose(CDlgSerienArt::IDC_STANDARD, 0));
    EXPECT_EQ(Shown().last(), Msg(1463));
    EXPECT_TRUE(services.shell.Opened().isEmpty());
    EXPECT_TRUE(Events(5).isEmpty());

    // No SMTP server set up and no local mail program: the message says where the server is
    // entered.
    const QString missing = folder.filePath(QStringLiteral("kein/sendmail"));
    ScopedEnv sendmail("TES_SENDMAIL", QFile::encodeName(missing));
    SetGlobal(QString());
    Send(Compose(CDlgSerienArt::IDC_EMAIL, 0));
    EXPECT_EQ(Shown().last(), Msg(303) + "\n\n" + CTextTable::Format(Msg(1461), {missing}));
    EXPECT_TRUE(Shown().last().contains("Globale Benutzereinstellungen"));
    EXPECT_TRUE(Events(6).isEmpty());
}

// The two servers accept different passwords, so a delivery on either one shows which stored
// password was used.
TEST_P(TesMailSendTest, TheStoredUserAndProtectedPasswordLogOnWithoutAsking) {
    const QString password = QString::fromUtf8(SmtpTestServer::kPassword);
    const SmtpTestServer auth(SmtpTestServer::Auth), older(SmtpTestServer::Auth, "alt-geheim");
    ASSERT_TRUE(auth.IsRunning()) << auth.Failure().toStdString();
    ASSERT_TRUE(older.IsRunning()) << older.Failure().toStdString();
    LogOnUser(1);

    // The setting stored through the defaults program's dialog; the password holds a ";".
    CDlgGlobalEinst dialog;
    // The dialog is run directly, without the defaults program around it, so it has to be given
    // the document's logon objects before it opens.
    dialog.m_pLogIn = Doc().LogIn();
    dialog.m_pIOLogIn = Doc().IOLogIn();
    CDialogScript settings;
    settings.Press(GlobalEinstTemplate::IDC_SMTP)
        .SetText(GlobalEinstTemplate::IDC_SERVER, QStringLiteral("127.0.0.1:%1").arg(auth.Port()))
        .SetText(GlobalEinstTemplate::IDC_BENUTZER, QString::fromUtf8(SmtpTestServer::kUser))
        .SetText(GlobalEinstTemplate::IDC_PASSWORT, password)
        .Press(IDOK);
    services.messages.Answer(IDOK); // the new key
    ASSERT_EQ(settings.RunModal(dialog).result, IDOK);
    // Joins five text columns of the rows -1 and -2 into one string, so that each search below
    // covers ten stored values.
    QString columns;
    for (const char* column : {"MAPI", "BROWSER", "LFFACENAME", "CREATEUSER", "MODIFYUSER"})
        for (int userNr : {-1, -2})
            columns += Value(QStringLiteral("select %1 from UEINST where USERNR = %2")
                                 .arg(QLatin1String(column), QString::number(userNr)));
    EXPECT_FALSE(columns.contains(QStringLiteral("Zug@ng")));
    EXPECT_FALSE(columns.contains(QStringLiteral(";1 ")));

    Doc().List().ListModel()->ClearMarks();
    Doc().List().ListModel()->MarkRows(1, 2, true);
    // The list lacks 162: the logon came from the stored setting without a question.
    EXPECT_EQ(Send(Compose(CDlgSerienArt::IDC_EMAIL, 0)), QList<int>({229, 213}));
    QList<QJsonObject> messages = auth.Messages();
    ASSERT_EQ(messages.size(), 2);
    for (const QJsonObject& m : messages)
        EXPECT_EQ(m["auth"].toObject()["login"].toString().toStdString(), SmtpTestServer::kUser);
    EXPECT_FALSE(services.clipboard.Text().contains(password));

    // A stock of the older form, the plain password behind server and user, still sends.
    Exec("delete from UEINST where USERNR = -2");
    // SetGlobal writes to row -1, and row -2 is already gone, so nothing stored by the dialog can
    // help this logon. The password comes from the third field of the setting.
    SetGlobal(Smtp(older, "tes-user", "alt-geheim"));
    Doc().List().ListModel()->ClearMarks();
    Doc().List().ListModel()->MarkRows(1, 2, true);
    EXPECT_EQ(Send(Compose(CDlgSerienArt::IDC_EMAIL, 0)), QList<int>({229, 213}));
    messages = older.Messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0]["auth"].toObject()["login"].toString().toStdString(),
              SmtpTestServer::kUser);
}

TES_DB_TEST_SUITE(TesMailSendTest);
