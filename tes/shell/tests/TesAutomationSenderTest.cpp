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
            numbers << Doc().Automation().Senders().EntnehmeQFTesNrListe(i);
        return numbers;
    }
};

TEST_P(TesAutomationSenderTest, TheSenderListsComeByNameWithoutTheGlobalSender) {
    LogOnUser(kAdmin);
    EXPECT_EQ(Doc().Automation().Senders().HoleQFWhoAmI(), kSender);
    const struct {
        const char* list;
        std::function<long()> fill;
        QList<long> numbers;
    } lists[] = {
        {"all",
         [&] { return Doc().Automation().Senders().ErfrageQFTesNrListe(); },
         {kSenderA, kSender, kSenderZ}},
        // The own sender's department, "Vertrieb".
        {"department",
         [&] { return Doc().Automation().Senders().ErfrageQFTesNrListeInAbt(); },
         {kSenderA, kSender}},
        // The PIN's sender first, then its department or its department groups.
        {"PIN, department",
         [&] { return Doc().Automation().Senders().ErfrageQFTesNrListeZF("ab12", true); },
         {kSender, kSenderA}},
        {"PIN, groups",
         [&] { return Doc().Automation().Senders().ErfrageQFTesNrListeZF("aB12", false); },
         {kSender, kSenderA, kSenderZ}},
        {"unknown PIN",
         [&] { return Doc().Automation().Senders().ErfrageQFTesNrListeZF("XY99", true); },
         {}},
        {"quoted PIN",
         [&] { return Doc().Automation().Senders().ErfrageQFTesNrListeZF("x' or '1'='1", true); },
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
    EXPECT_EQ(Doc().Automation().Senders().HoleQFWhoAmI(), 0);
    EXPECT_EQ(Doc().Automation().Senders().ErfrageQFTesNrListeInAbt(), 3);
    EXPECT_EQ(SenderList(), (QList<long>{-1, kSenderA, kSender, kSenderZ, -1}));
}

TEST_P(TesAutomationSenderTest, ASenderIsReadWithItsAddressIntoTheSenderBuffer) {
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().Automation().Addresses().LeseAdresse(kRecipient));

    // The global sender has fields but no address.
    EXPECT_FALSE(Doc().Automation().Senders().LeseQFAdresse(-1));
    EXPECT_EQ(Doc().Automation().Senders().HoleQFUZ(), "GLB");
    EXPECT_EQ(Doc().Automation().Senders().HoleQFBrief(), "brief.ott");
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(1), QString());
    EXPECT_EQ(Doc().Automation().Senders().HoleQFAbsender(), QString());
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(0), "Weiß");

    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    CTesDoc& d = Doc();
    const struct {
        const char* getter;
        QString value;
        QString expected;
    } fields[] = {
        {"UZ", d.Automation().Senders().HoleQFUZ(), "LB"},
        {"PIN", d.Automation().Senders().HoleQFPIN(), "AB12"},
        {"Zimmer", d.Automation().Senders().HoleQFZimmer(), "R 101"},
        {"Name", d.Automation().Senders().HoleQFName(), "Berger, Lena"},
        {"Pos", d.Automation().Senders().HoleQFPos(), "Referentin Vertrieb"},
        {"PosA", d.Automation().Senders().HoleQFPosA(), "Ref."},
        {"Abt", d.Automation().Senders().HoleQFAbt(), "Vertrieb"},
        {"AbtA", d.Automation().Senders().HoleQFAbtA(), "Vtr."},
        {"Gruss", d.Automation().Senders().HoleQFGruss(), "Mit freundlichen Grüßen"},
        {"GrussA", d.Automation().Senders().HoleQFGrussA(), "Viele Grüße"},
        {"Brief", d.Automation().Senders().HoleQFBrief(), "brief.ott"},
        {"SBrief", d.Automation().Senders().HoleQFSBrief(), "sbrief.ott"},
        {"KBrief", d.Automation().Senders().HoleQFKBrief(), "kbrief.ott"},
        {"Fax", d.Automation().Senders().HoleQFFax(), "fax.ott"},
        {"Mem", d.Automation().Senders().HoleQFMem(), "memo.ott"},
        // Titles, first name and name; the empty second title leaves no blank.
        {"Absender", d.Automation().Senders().HoleQFAbsender(), "Dr. Lena Berger"},
        {"address", d.Automation().Addresses().HoleName(1), "Berger"},
    };
    for (const auto& row : fields)
        EXPECT_EQ(row.value, row.expected) << row.getter;

    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSenderZ));
    EXPECT_EQ(Doc().Automation().Senders().HoleQFAbsender(), "Prof. Zander");
    EXPECT_EQ(Doc().Automation().Senders().HoleQFPosA(), QString());

    // An address without a sender record: neither fields nor address.
    EXPECT_FALSE(Doc().Automation().Senders().LeseQFAdresse(kRecipient));
    EXPECT_EQ(Doc().Automation().Senders().HoleQFUZ(), QString());
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(1), QString());
}

TEST_P(TesAutomationSenderTest, TheExtensionFlagIsReadOncePerLogonAndAgainByTheLists) {
    LogOnUser(kAdmin);
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    EXPECT_TRUE(Doc().Automation().Senders().HoleQFDurchwahl());
    Exec("update PELLFORM set DURCHWAHL = 0 where USERNR = -1");
    // Known for this logon.
    EXPECT_TRUE(Doc().Automation().Senders().HoleQFDurchwahl());
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(1), "432");
    // A list reads it anew.
    ASSERT_EQ(Doc().Automation().Senders().ErfrageQFTesNrListe(), 3);
    EXPECT_FALSE(Doc().Automation().Senders().HoleQFDurchwahl());
    EXPECT_EQ(Doc().Automation().Addresses().HoleTelefon(1), "0221 98765-432");

    Exec("update PELLFORM set DURCHWAHL = 1 where USERNR = -1");
    Doc().Logout();
    // Without a logon the flag as it stands, without asking the database.
    EXPECT_FALSE(Doc().Automation().Senders().HoleQFDurchwahl());
    LogOnAgain(kAdmin);
    EXPECT_TRUE(Doc().Automation().Senders().HoleQFDurchwahl());

    // No global sender: no extension.
    Exec("delete from PELLFORM where USERNR = -1");
    EXPECT_EQ(Doc().Automation().Senders().ErfrageQFTesNrListeZF("AB12", true), 2);
    EXPECT_FALSE(Doc().Automation().Senders().HoleQFDurchwahl());
}

TEST_P(TesAutomationSenderTest, NobodyLoggedOnGetsTheValuesForNothing) {
    LogOnUser(kAdmin);
    ASSERT_EQ(Doc().Automation().Senders().ErfrageQFTesNrListe(), 3);
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));
    Doc().Logout();
    CTesDoc& d = Doc();
    const struct {
        const char* getter;
        QString value;
    } texts[] = {
        {"QFAbsenderIni", d.Automation().Senders().QFAbsenderIni()},
        {"QFUZ", d.Automation().Senders().HoleQFUZ()},
        {"QFPIN", d.Automation().Senders().HoleQFPIN()},
        {"QFMem", d.Automation().Senders().HoleQFMem()},
        {"QFAbsender", d.Automation().Senders().HoleQFAbsender()},
        {"Name(1)", d.Automation().Addresses().HoleName(1)},
    };
    for (const auto& row : texts)
        EXPECT_EQ(row.value, QString()) << row.getter;
    const struct {
        const char* getter;
        long value;
        long expected;
    } numbers[] = {
        {"ErfrageQFTesNrListe", d.Automation().Senders().ErfrageQFTesNrListe(), -1},
        {"ErfrageQFTesNrListeInAbt", d.Automation().Senders().ErfrageQFTesNrListeInAbt(), -1},
        {"ErfrageQFTesNrListeZF", d.Automation().Senders().ErfrageQFTesNrListeZF("AB12", true), -1},
        {"EntnehmeQFTesNrListe", d.Automation().Senders().EntnehmeQFTesNrListe(1), -1},
        {"HoleQFWhoAmI", d.Automation().Senders().HoleQFWhoAmI(), -1},
        {"LeseQFAdresse", d.Automation().Senders().LeseQFAdresse(kSender), 0},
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
    ASSERT_TRUE(Doc().Automation().Senders().LeseQFAdresse(kSender));

    // A file of the user's own from before, readable by others and longer than the new one.
    {
        QFile before(path);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write(QByteArray(20000, 'x'));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    ASSERT_EQ(Doc().Automation().Senders().QFAbsenderIni(), path);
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
    EXPECT_EQ(Doc().Automation().Senders().HoleQFUZ(), "UZ");
    EXPECT_EQ(Doc().Automation().Addresses().HoleName(1), "Berger");

    // A clerk's file has the senders' numbers too: they are the office's letterhead, whatever
    // the privacy of their kinds.
    LogOnAgain(kClerk);
    ASSERT_EQ(Doc().Automation().Senders().QFAbsenderIni(), path);
    const QString clerks = QString::fromLatin1(ReadAll(path));
    EXPECT_TRUE(clerks.contains("PersNr2 = AB12\r\n"));
    EXPECT_TRUE(clerks.contains("KommA2 = 0221 98765-432\r\n")) << clerks.toStdString();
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
    EXPECT_EQ(Doc().Automation().Senders().QFAbsenderIni(), QString());
    EXPECT_EQ(ReadAll(target), "keep");
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    ASSERT_TRUE(QFile::remove(target));
    EXPECT_EQ(Doc().Automation().Senders().QFAbsenderIni(), QString());
    EXPECT_FALSE(QFile::exists(target));
}

TES_DB_TEST_SUITE(TesAutomationSenderTest);
