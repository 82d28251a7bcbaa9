// The senders of the office product through the document, on every backend: the sender lists by
// name, by the user's department and by a PIN's department, one sender with its address in the
// sender buffer, its fields and name line, the extension flag through a logon and a logoff, the
// values for nothing without a logon, and the sender file "pform.ini" as its reader gets it.

#include "TesAutomationTestSupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

using namespace TesAutomationStock;

namespace TesAutomationSenderTestLocal {

// The user's runtime folder, a private one for the test's duration.
class RuntimeFolder {
public:
    RuntimeFolder() : m_before(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
    }
    ~RuntimeFolder() {
        if (m_before.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_before);
    }
    QString File(const QString& name) const { return m_folder.filePath(name); }

private:
    QByteArray m_before;
    QTemporaryDir m_folder;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int Mode(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

// The sender file's lines of the second sender, the one of user 1.
const QString kBergerLines = QString::fromUtf8("TesSatzNr2 = 5\r\n"
                                               "PersNr2 = AB12\r\n"
                                               "Anrede2 = Frau\r\n"
                                               "Titel2 = Dr.\r\n"
                                               "Position2 = Referentin\r\n"
                                               "Pos2 = Referentin Vertrieb\r\n"
                                               "PosA2 = Ref.\r\n"
                                               "Büro2 = R 101\r\n"
                                               "Name2 = Lena Berger\r\n"
                                               "LName2 = Berger, Lena\r\n"
                                               "Abteilung2 = Vertrieb\r\n"
                                               "Abt2 = Vertrieb\r\n"
                                               "AbtA2 = Vtr.\r\n"
                                               "UZ2 = LB\r\n"
                                               "Gruß2 = Mit freundlichen Grüßen\r\n"
                                               "GrußA2 = Viele Grüße\r\n"
                                               "BriefDot2 = brief.ott\r\n"
                                               "KBriefDot2 = kbrief.ott\r\n"
                                               "SBriefDot2 = sbrief.ott\r\n"
                                               "FaxDot2 = fax.ott\r\n"
                                               "KommA2 = 0221 98765-432\r\n"
                                               "KommB2 = 0221 98765-9\r\n"
                                               "KommC2 = \r\n"
                                               "KommD2 = lena.berger@example.de\r\n"
                                               "KommE2 = \r\n");

} // namespace TesAutomationSenderTestLocal

using namespace TesAutomationSenderTestLocal;

class TesAutomationSenderTest : public TesAutomationTest {
protected:
    // Outlives the program, which the fixture ends after the test.
    RuntimeFolder runtime;

    QList<long> SenderList() {
        QList<long> numbers;
        for (long i = 0; i <= 4; ++i)
            numbers << Doc().AutomationSenders().EntnehmeQFTesNrListe(i);
        return numbers;
    }
};

TEST_P(TesAutomationSenderTest, TheSenderListsComeByNameWithoutTheGlobalSender) {
    LogOnUser(kAdmin);
    EXPECT_EQ(Doc().AutomationSenders().HoleQFWhoAmI(), kSender);
    const struct {
        const char* list;
        std::function<long()> fill;
        QList<long> numbers;
    } lists[] = {
        {"all",
         [&] { return Doc().AutomationSenders().ErfrageQFTesNrListe(); },
         {kSenderA, kSender, kSenderZ}},
        // The own sender's department, "Vertrieb".
        {"department",
         [&] { return Doc().AutomationSenders().ErfrageQFTesNrListeInAbt(); },
         {kSenderA, kSender}},
        // The PIN's sender first, then its department or its department groups.
        {"PIN, department",
         [&] { return Doc().AutomationSenders().ErfrageQFTesNrListeZF("ab12", true); },
         {kSender, kSenderA}},
        {"PIN, groups",
         [&] { return Doc().AutomationSenders().ErfrageQFTesNrListeZF("aB12", false); },
         {kSender, kSenderA, kSenderZ}},
        {"unknown PIN",
         [&] { return Doc().AutomationSenders().ErfrageQFTesNrListeZF("XY99", true); },
         {}},
        {"quoted PIN",
         [&] { return Doc().AutomationSenders().ErfrageQFTesNrListeZF("x' or '1'='1", true); },
         {}},
    };
    for (const auto& row : lists) {
        EXPECT_EQ(row.fill(), long(row.numbers.size())) << row.list;
        QList<long> expected{-1};
        for (qsizetype i = 0; i < 4; ++i)
            expected << row.numbers.value(i, -1);
        EXPECT_EQ(SenderList(), expected) << row.list;
    }

    // A user without a sender of his own gets every sender as his department's.
    LogOnAgain(kClerk);
    EXPECT_EQ(Doc().AutomationSenders().HoleQFWhoAmI(), 0);
    EXPECT_EQ(Doc().AutomationSenders().ErfrageQFTesNrListeInAbt(), 3);
    EXPECT_EQ(SenderList(), (QList<long>{-1, kSenderA, kSender, kSenderZ, -1}));
}

TEST_P(TesAutomationSenderTest, ASenderIsReadWithItsAddressIntoTheSenderBuffer) {
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().LeseAdresse(kRecipient));

    // The global sender has fields but no address.
    EXPECT_FALSE(Doc().LeseQFAdresse(-1));
    EXPECT_EQ(Doc().AutomationSenders().HoleQFUZ(), "GLB");
    EXPECT_EQ(Doc().AutomationSenders().HoleQFBrief(), "brief.ott");
    EXPECT_EQ(Doc().HoleName(1), QString());
    EXPECT_EQ(Doc().AutomationSenders().HoleQFAbsender(), QString());
    EXPECT_EQ(Doc().HoleName(0), "Weiß");

    ASSERT_TRUE(Doc().LeseQFAdresse(kSender));
    CTesDoc& d = Doc();
    const struct {
        const char* getter;
        QString value;
        QString expected;
    } fields[] = {
        {"UZ", d.AutomationSenders().HoleQFUZ(), "LB"},
        {"PIN", d.AutomationSenders().HoleQFPIN(), "AB12"},
        {"Zimmer", d.AutomationSenders().HoleQFZimmer(), "R 101"},
        {"Name", d.AutomationSenders().HoleQFName(), "Berger, Lena"},
        {"Pos", d.AutomationSenders().HoleQFPos(), "Referentin Vertrieb"},
        {"PosA", d.AutomationSenders().HoleQFPosA(), "Ref."},
        {"Abt", d.AutomationSenders().HoleQFAbt(), "Vertrieb"},
        {"AbtA", d.AutomationSenders().HoleQFAbtA(), "Vtr."},
        {"Gruss", d.AutomationSenders().HoleQFGruss(), "Mit freundlichen Grüßen"},
        {"GrussA", d.AutomationSenders().HoleQFGrussA(), "Viele Grüße"},
        {"Brief", d.AutomationSenders().HoleQFBrief(), "brief.ott"},
        {"SBrief", d.AutomationSenders().HoleQFSBrief(), "sbrief.ott"},
        {"KBrief", d.AutomationSenders().HoleQFKBrief(), "kbrief.ott"},
        {"Fax", d.AutomationSenders().HoleQFFax(), "fax.ott"},
        {"Mem", d.AutomationSenders().HoleQFMem(), "memo.ott"},
        // Titles, first name and name; the empty second title leaves no blank.
        {"Absender", d.AutomationSenders().HoleQFAbsender(), "Dr. Lena Berger"},
        {"address", d.HoleName(1), "Berger"},
    };
    for (const auto& row : fields)
        EXPECT_EQ(row.value, row.expected) << row.getter;

    ASSERT_TRUE(Doc().LeseQFAdresse(kSenderZ));
    EXPECT_EQ(Doc().AutomationSenders().HoleQFAbsender(), "Prof. Zander");
    EXPECT_EQ(Doc().AutomationSenders().HoleQFPosA(), QString());

    // An address without a sender record: neither fields nor address.
    EXPECT_FALSE(Doc().LeseQFAdresse(kRecipient));
    EXPECT_EQ(Doc().AutomationSenders().HoleQFUZ(), QString());
    EXPECT_EQ(Doc().HoleName(1), QString());
}

TEST_P(TesAutomationSenderTest, TheExtensionFlagIsReadOncePerLogonAndAgainByTheLists) {
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().LeseQFAdresse(kSender));
    EXPECT_TRUE(Doc().HoleQFDurchwahl());
    Exec("update PELLFORM set DURCHWAHL = 0 where USERNR = -1");
    // Known for this logon.
    EXPECT_TRUE(Doc().HoleQFDurchwahl());
    EXPECT_EQ(Doc().AutomationAddresses().HoleTelefon(1), "432");
    // A list reads it anew.
    ASSERT_EQ(Doc().AutomationSenders().ErfrageQFTesNrListe(), 3);
    EXPECT_FALSE(Doc().HoleQFDurchwahl());
    EXPECT_EQ(Doc().AutomationAddresses().HoleTelefon(1), "0221 98765-432");

    Exec("update PELLFORM set DURCHWAHL = 1 where USERNR = -1");
    Doc().Logout();
    // Without a logon the flag as it stands, without asking the database.
    EXPECT_FALSE(Doc().HoleQFDurchwahl());
    LogOnAgain(kAdmin);
    EXPECT_TRUE(Doc().HoleQFDurchwahl());

    // No global sender: no extension.
    Exec("delete from PELLFORM where USERNR = -1");
    EXPECT_EQ(Doc().AutomationSenders().ErfrageQFTesNrListeZF("AB12", true), 2);
    EXPECT_FALSE(Doc().HoleQFDurchwahl());
}

TEST_P(TesAutomationSenderTest, NobodyLoggedOnGetsTheValuesForNothing) {
    LogOnUser(kAdmin);
    ASSERT_EQ(Doc().AutomationSenders().ErfrageQFTesNrListe(), 3);
    ASSERT_TRUE(Doc().LeseQFAdresse(kSender));
    Doc().Logout();
    CTesDoc& d = Doc();
    const struct {
        const char* getter;
        QString value;
    } texts[] = {
        {"QFAbsenderIni", d.AutomationSenders().QFAbsenderIni()},
        {"QFUZ", d.AutomationSenders().HoleQFUZ()},
        {"QFPIN", d.AutomationSenders().HoleQFPIN()},
        {"QFMem", d.AutomationSenders().HoleQFMem()},
        {"QFAbsender", d.AutomationSenders().HoleQFAbsender()},
        {"Name(1)", d.HoleName(1)},
    };
    for (const auto& row : texts)
        EXPECT_EQ(row.value, QString()) << row.getter;
    const struct {
        const char* getter;
        long value;
        long expected;
    } numbers[] = {
        {"ErfrageQFTesNrListe", d.AutomationSenders().ErfrageQFTesNrListe(), -1},
        {"ErfrageQFTesNrListeInAbt", d.AutomationSenders().ErfrageQFTesNrListeInAbt(), -1},
        {"ErfrageQFTesNrListeZF", d.AutomationSenders().ErfrageQFTesNrListeZF("AB12", true), -1},
        {"EntnehmeQFTesNrListe", d.AutomationSenders().EntnehmeQFTesNrListe(1), -1},
        {"HoleQFWhoAmI", d.AutomationSenders().HoleQFWhoAmI(), -1},
        {"LeseQFAdresse", d.LeseQFAdresse(kSender), 0},
    };
    for (const auto& row : numbers)
        EXPECT_EQ(row.value, row.expected) << row.getter;
    EXPECT_FALSE(QFile::exists(runtime.File("pform.ini")));
}

TEST_P(TesAutomationSenderTest, TheSenderFileIsWrittenForItsReaderWhereOnlyTheUserReadsIt) {
    const QString path = runtime.File("pform.ini");
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/pform.ini",
              path);
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().LeseQFAdresse(kSender));

    // A file of the user's own from before, readable by others and longer than the new one.
    {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(QByteArray(20000, 'x'));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    ASSERT_EQ(Doc().AutomationSenders().QFAbsenderIni(), path);
    EXPECT_EQ(Mode(path), 0600);
    const QByteArray bytes = ReadAll(path);
    // Windows-1252 with CR LF: "ü" and "ß" one byte each, no line feed alone.
    EXPECT_TRUE(bytes.contains("B\xfcro2 = R 101\r\n"));
    EXPECT_TRUE(bytes.contains("Gru\xdf"
                               "2 = Mit freundlichen Gr\xfc\xdf"
                               "en\r\n"));
    EXPECT_FALSE(bytes.contains("xxx"));
    EXPECT_EQ(bytes.count("\r\n"), 2 + 3 * 25);
    EXPECT_EQ(bytes.count('\n'), 2 + 3 * 25);
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const QString text = QString::fromLatin1(bytes);
    EXPECT_TRUE(text.startsWith("[Absender]\r\nAbsAnzahl = 3\r\nTesSatzNr1 = 6\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains(kBergerLines)) << text.toStdString();
    EXPECT_TRUE(text.contains("TesSatzNr3 = 7\r\n"));
    EXPECT_TRUE(text.contains("Name1 = Tom Albers\r\n"));
    // An empty first name leaves the blank between the two parts.
    EXPECT_TRUE(text.contains("Name3 =  Zander\r\n"));
    // Neither the global sender nor the memo template.
    EXPECT_FALSE(text.contains("GLOBAL"));
    EXPECT_FALSE(text.contains("memo"));
    // The last sender's record stays loaded; the sender buffer is untouched.
    EXPECT_EQ(Doc().AutomationSenders().HoleQFUZ(), "UZ");
    EXPECT_EQ(Doc().HoleName(1), "Berger");

    // A clerk's file hides the private entries as the formatter does.
    LogOnAgain(kClerk);
    ASSERT_EQ(Doc().AutomationSenders().QFAbsenderIni(), path);
    const QString clerks = QString::fromLatin1(ReadAll(path));
    EXPECT_TRUE(clerks.contains("PersNr2 = AB12\r\n"));
    EXPECT_TRUE(clerks.contains("KommA2 = ** DATENSCHUTZ **\r\n")) << clerks.toStdString();
    EXPECT_TRUE(clerks.contains("KommC2 = \r\n"));

    // A link in its place is not followed, nor is a dangling one to create its target.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::link(target, path));
    EXPECT_EQ(Doc().AutomationSenders().QFAbsenderIni(), QString());
    EXPECT_EQ(ReadAll(target), "keep");
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    ASSERT_TRUE(QFile::remove(target));
    EXPECT_EQ(Doc().AutomationSenders().QFAbsenderIni(), QString());
    EXPECT_FALSE(QFile::exists(target));
}

TES_DB_TEST_SUITE(TesAutomationSenderTest);
