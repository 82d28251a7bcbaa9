// What the composer lets into a message: only addresses that cannot carry a second recipient,
// a route or a header, the Bcc header only for the transport that removes it, and every
// attachment or none. The content itself is checked against Python's reader in the server
// tests.

#include "MailComposer.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The names of the header fields, continuation lines joined to theirs.
QStringList RawHeaderNames(const QByteArray& message) {
    QStringList names;
    const QByteArray head = message.left(message.indexOf("\r\n\r\n"));
    for (const QByteArray& line : head.split('\n')) {
        if (!line.startsWith(' ') && !line.startsWith('\t'))
            names << QString::fromLatin1(line.left(line.indexOf(':')));
    }
    return names;
}

CMailMessage ComposerLetter() {
    CMailMessage m;
    m.from = CMailAddress("absender@tes.test", "Jürgen Müller");
    m.to = {CMailAddress("an@tes.test")};
    m.bcc = {CMailAddress("blind@tes.test")};
    m.subject = "Grüße";
    m.plainText = "Hallo";
    return m;
}

} // namespace

TEST(MailComposerTest, OnlyPlainAddressesAreAccepted) {
    const struct {
        const char* address;
        const char* normalized; // empty: refused
    } cases[] = {
        {"hans.mueller@tes.test", "hans.mueller@tes.test"},
        {"  hans@tes.test\r\n", "hans@tes.test"}, // line end from a data field
        {"o'brien+x@tes.test", "o'brien+x@tes.test"},
        {"hans@müller.de", "hans@xn--mller-kva.de"},
        {"hans@[127.0.0.1]", "hans@[127.0.0.1]"},
        // With its line break removed, an injected header leaves blank and colon behind.
        {"a@b.de\r\nBcc: x@tes.test", ""},
        {"a@b.de\nRCPT TO:<x@tes.test>", ""},
        {"a@b.de, x@tes.test", ""},
        {"Hans <a@b.de>", ""},
        {"x@tes.test:a@b.de", ""},
        {"@tes.test:a@b.de", ""}, // source route
        {"\"a b\"@tes.test", ""},
        {"jürgen@tes.test", ""}, // would need SMTPUTF8
        {"a@b..de", ""},
        {"a.@b.de", ""},
        {"a@-b.de", ""},
        {"a@b_c.de", ""},
        {"a@", ""},
        {"@b.de", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CMailAddress::Normalized(QString::fromUtf8(c.address)), QByteArray(c.normalized))
            << c.address;
    }
}

TEST(MailComposerTest, AnInvalidAddressStopsTheMessageAndIsNamed) {
    CMailMessage m = ComposerLetter();
    m.cc = {CMailAddress("a@b.de\r\nBcc: x@tes.test")};
    QByteArray from;
    QList<QByteArray> recipients;
    CMailResult result;
    EXPECT_FALSE(CMailComposer::Envelope(m, &from, &recipients, &result));
    EXPECT_EQ(result.error, CMailResult::InvalidMessage);
    EXPECT_TRUE(result.text.contains("a@b.deBcc: x@tes.test")) << result.text.toStdString();
    ASSERT_EQ(result.recipients.size(), 3);
    EXPECT_EQ(result.recipients[1].address, "a@b.deBcc: x@tes.test");
    EXPECT_EQ(result.Refused().size(), 3); // nothing goes to anyone
    QByteArray out;
    QString error;
    EXPECT_FALSE(CMailComposer::Compose(m, &out, &error));
    EXPECT_TRUE(out.isEmpty());

    m = ComposerLetter();
    m.to.clear();
    m.bcc.clear();
    EXPECT_FALSE(CMailComposer::Envelope(m, &from, &recipients, &result));
    EXPECT_EQ(result.text, "The message has no recipient");
}

TEST(MailComposerTest, BccHeaderOnlyForTheTransportThatRemovesIt) {
    QByteArray smtp, local;
    QString error;
    ASSERT_TRUE(CMailComposer::Compose(ComposerLetter(), &smtp, &error));
    ASSERT_TRUE(CMailComposer::Compose(ComposerLetter(), &local, &error, CMailComposer::WithBcc));
    const QStringList usual = {
        "Date",       "From",         "To",           "Subject",
        "Message-ID", "MIME-Version", "Content-Type", "Content-Transfer-Encoding"};
    EXPECT_EQ(RawHeaderNames(smtp), usual);
    QStringList withBcc = usual;
    withBcc.insert(3, "Bcc");
    EXPECT_EQ(RawHeaderNames(local), withBcc);
    EXPECT_FALSE(smtp.contains("blind@tes.test"));
    EXPECT_TRUE(local.contains("Bcc: <blind@tes.test>"));
}

TEST(MailComposerTest, DateIsWrittenInEnglishWithTheOffset) {
    const struct {
        QDateTime date;
        const char* text;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 17), QTime(18, 5, 0), QTimeZone(3600)),
         "Thu, 17 Dec 2026 18:05:00 +0100"},
        {QDateTime(QDate(2026, 3, 1), QTime(7, 0, 9), QTimeZone(-12600)),
         "Sun, 1 Mar 2026 07:00:09 -0330"},
        {QDateTime(QDate(2027, 5, 31), QTime(23, 59, 59), QTimeZone::utc()),
         "Mon, 31 May 2027 23:59:59 +0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMailComposer::DateText(c.date), QByteArray(c.text));
}

TEST(MailComposerTest, AnUnreadableAttachmentStopsTheMessage) {
    QTemporaryDir dir;
    CMailMessage m = ComposerLetter();
    m.attachments = {{dir.filePath("fehlt.pdf"), "Fehlt.pdf"}};
    QByteArray out;
    QString error;
    EXPECT_FALSE(CMailComposer::Compose(m, &out, &error));
    EXPECT_TRUE(error.contains(dir.filePath("fehlt.pdf"))) << error.toStdString();
}
