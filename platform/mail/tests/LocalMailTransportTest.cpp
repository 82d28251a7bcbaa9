// The local mail transport with a stand-in sendmail on PATH that keeps its arguments and the
// message it was given.

#include "LocalMailTransport.h"
#include "SmtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Returns false when the file cannot be opened, written or given its permissions. The body starts
// on the script's second line, after the interpreter line.
bool WriteScript(const QString& path, const QByteArray& body) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        return false;
    // Closing writes out the buffer. It must also come before the script is started, since Linux
    // refuses to run a file that is still open for writing.
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names and subject carry shell syntax, and the text has a line with a lone dot, which sendmail
// takes for the end of the message unless -i is given. The three recipients, one each in To, Cc
// and Bcc, are the count that the failure test expects.
CMailMessage LocalLetter() {
    CMailMessage m;
    m.from = CMailAddress("absender@tes.test", "Jürgen $(touch x) Müller");
    m.to = {CMailAddress("an@tes.test", "Ännchen; rm -rf /")};
    m.cc = {CMailAddress("kopie@tes.test")};
    m.bcc = {CMailAddress("blind@tes.test")};
    m.subject = "Grüße `id`";
    m.plainText = "Schöne Grüße\n.\nEnde\n";
    return m;
}

} // namespace

class LocalMailTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The script finds its own folder from $0, writes its arguments one per line to "args" and
        // keeps standard input in "message".
        ASSERT_TRUE(WriteScript(m_dir.filePath("sendmail"),
                                "dir=$(dirname \"$0\")\n"
                                "printf '%s\\n' \"$@\" > \"$dir/args\"\n"
                                "cat > \"$dir/message\"\n"));
        // It reads its input to the end before it fails, so the sender meets the exit code 75 and
        // the error text, not a broken pipe.
        ASSERT_TRUE(WriteScript(m_dir.filePath("sendmail-full"),
                                "cat > /dev/null\necho 'standin: mailbox full' >&2\nexit 75\n"));
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ":" + m_path);
    }
    void TearDown() override { qputenv("PATH", m_path); }

    QTemporaryDir m_dir;
    QByteArray m_path;
};

TEST_F(LocalMailTransportTest, TheComposedMessageGoesToSendmailOnPathWithoutAShell) {
    CLocalMailTransport transport;
    EXPECT_EQ(transport.ProgramPath(), m_dir.filePath("sendmail"));
    CMailResult result;
    ASSERT_TRUE(transport.Connect(&result)) << result.text.toStdString();
    ASSERT_TRUE(transport.Send(LocalLetter(), &result)) << result.text.toStdString();
    EXPECT_EQ(result.Refused(), QStringList());

    EXPECT_EQ(ReadAll(m_dir.filePath("args")), "-t\n-i\n");
    EXPECT_FALSE(QFile::exists(m_dir.filePath("x")));
    // sendmail -t takes the recipients from the headers, the Bcc one included.
    const QJsonObject m = SmtpTestServer::Decode(m_dir.filePath("message"));
    // Decode answers any failure with an empty object, and the checks below would then compare
    // against empty values.
    ASSERT_FALSE(m.isEmpty());
    EXPECT_TRUE(m["defects"].toArray().isEmpty());
    const QJsonObject addresses = m["addresses"].toObject();
    EXPECT_EQ(addresses["to"].toArray()[0].toArray().at(0).toString(), "Ännchen; rm -rf /");
    EXPECT_EQ(addresses["to"].toArray()[0].toArray()[1].toString(), "an@tes.test");
    EXPECT_EQ(addresses["cc"].toArray()[0].toArray()[1].toString(), "kopie@tes.test");
    EXPECT_EQ(addresses["bcc"].toArray()[0].toArray()[1].toString(), "blind@tes.test");
    EXPECT_EQ(m["parts"].toArray()[0].toObject()["text"].toString(), "Schöne Grüße\n.\nEnde\n");
}

TEST_F(LocalMailTransportTest, AFailingOrMissingSendmailIsTold) {
    CLocalMailTransport full(m_dir.filePath("sendmail-full"));
    CMailResult result;
    EXPECT_FALSE(full.Send(LocalLetter(), &result));
    EXPECT_EQ(result.error, CMailResult::Transport);
    EXPECT_EQ(result.transportCode, 75);
    EXPECT_TRUE(result.text.contains("75") && result.text.contains("mailbox full"))
        << result.text.toStdString();
    // The program failed for the message as a whole, so To, Cc and Bcc all count as refused.
    EXPECT_EQ(result.Refused().size(), 3);

    CLocalMailTransport missing("tes-no-such-sendmail");
    EXPECT_FALSE(missing.Connect(&result));
    EXPECT_EQ(result.error, CMailResult::Connect);
    EXPECT_FALSE(missing.Send(LocalLetter(), &result));
    EXPECT_EQ(result.error, CMailResult::Connect);

    // An address that is none never reaches the program.
    CMailMessage m = LocalLetter();
    m.to = {CMailAddress("an@tes.test\nBcc: spion@tes.test")};
    CLocalMailTransport transport;
    EXPECT_FALSE(transport.Send(m, &result));
    EXPECT_EQ(result.error, CMailResult::InvalidMessage);
    // The folder is new for each test and "sendmail-full" throws its input away, so a "message"
    // file could come only from this last Send.
    EXPECT_FALSE(QFile::exists(m_dir.filePath("message")));
}
