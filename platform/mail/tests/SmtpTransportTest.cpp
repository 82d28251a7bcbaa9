// The SMTP transport against a real server (aiosmtpd on a loopback port, one per mode and
// suite): what arrives is read back by Python's e-mail parser, so headers, bodies and
// attachments are checked by a reader that is not ours.

#include "SmtpTransport.h"
#include "SmtpTestServer.h"

#include <QFile>
#include <QJsonArray>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A missing key or a value that is no array gives an empty list, so a lacking field shows up as a
// failed comparison and not as a crash.
QStringList Strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// [[display name, address], ...] of one address header.
QList<QStringList> Mailboxes(const QJsonObject& message, const char* header) {
    QList<QStringList> list;
    for (const QJsonValue& item : message["addresses"].toObject()[header].toArray())
        list << Strings(item);
    return list;
}

// Keeps the order and any repeated name, so comparing the whole list finds a header that was
// added, doubled or moved.
QStringList HeaderNames(const QJsonObject& message) {
    QStringList names;
    for (const QJsonValue& header : message["headers"].toArray())
        names << header.toArray()[0].toString();
    return names;
}

// Returns the first match, or an empty string when there is none; the case of the name does not
// matter.
QString Header(const QJsonObject& message, const QString& name) {
    for (const QJsonValue& header : message["headers"].toArray()) {
        if (header.toArray()[0].toString().compare(name, Qt::CaseInsensitive) == 0)
            return header.toArray()[1].toString();
    }
    return {};
}

QJsonArray Parts(const QJsonObject& message) {
    return message["parts"].toArray();
}

// Well-formed for any server: 7-bit, CR LF only, short lines, nothing the reader found odd.
void ExpectClean(const QJsonObject& message) {
    // Missing keys read as false, 0 or an empty array, so for an empty summary this first check is
    // the one that fails.
    EXPECT_TRUE(message["ascii"].toBool());
    EXPECT_EQ(message["bare_line_ends"].toInt(), 0);
    EXPECT_LE(message["max_line"].toInt(), 78);
    EXPECT_TRUE(message["defects"].toArray().isEmpty())
        << QJsonDocument(message["defects"].toArray()).toJson().toStdString();
}

// Leaves TLS, logon and proxy at their defaults; the tests set on top what they are about.
CSmtpSettings SettingsFor(const SmtpTestServer& server) {
    CSmtpSettings settings;
    settings.server = "127.0.0.1";
    settings.port = server.Port();
    return settings;
}

CMailMessage Note(const QString& to, const QString& subject = "Grüße") {
    CMailMessage m;
    m.from = CMailAddress("absender@tes.test", "Jürgen Müller");
    m.to = {CMailAddress(to)};
    m.subject = subject;
    m.plainText = "Schöne Grüße\n";
    return m;
}

// Collects what this process writes to standard error meanwhile (libcurl's verbose output
// and Qt's messages would land there).
class StderrCapture {
public:
    // Redirects the file descriptor itself, so output that bypasses the C++ streams, such as that
    // of a C library, is caught too.
    StderrCapture() {
        m_saved = dup(STDERR_FILENO);
        const int fd = open(m_dir.filePath("stderr").toLocal8Bit().constData(),
                            O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Without a saved copy, standard error could not be restored later, so nothing is
        // redirected then.
        if (m_saved >= 0 && fd >= 0)
            dup2(fd, STDERR_FILENO);
        // After dup2, descriptor 2 keeps the file open by itself and this one is no longer needed.
        if (fd >= 0)
            close(fd);
    }
    ~StderrCapture() { Stop(); }
    // Runs twice when a test calls it and the destructor follows. Setting m_saved to -1 makes the
    // second call skip the restoring, so a closed descriptor is not used again; the file is read
    // in both calls.
    QByteArray Stop() {
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
        QFile file(m_dir.filePath("stderr"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    int m_saved = -1;
};

// Every form in which a password could leak through an SMTP logon.
QList<QByteArray> PasswordForms() {
    // The password as it is; in Base64, as LOGIN sends it; and as PLAIN sends it, which joins
    // authorization name, user and password with zero bytes before encoding. The authorization
    // name is empty in the third form and the user's name in the fourth.
    const QByteArray password = SmtpTestServer::kPassword;
    const QByteArray user = SmtpTestServer::kUser;
    return {password, password.toBase64(), ('\0' + user + '\0' + password).toBase64(),
            (user + '\0' + user + '\0' + password).toBase64()};
}

// Bodies that quoted-printable gets wrong easily: blanks at line ends, '=', dots and "From "
// at line starts, lines longer than 76 bytes with umlauts across the soft breaks, and every
// kind of line end.
const char* const kBodies[] = {
    "Sehr geehrte Frau Özdemir,\n\nviele Grüße aus Köln – 100 € für Sie.\n",
    "Blanks am Ende   \nund ein Tab\t\nEnde ohne Zeilenende ",
    ".\n..\nFrom here on\n=3D ist kein Code, = auch nicht\n",
    ("ÄÖÜäöüß€ lange Zeile ÄÖÜäöüß€ lange Zeile ÄÖÜäöüß€ lange Zeile ÄÖÜäöüß€ lange Zeile "
     "ÄÖÜäöüß€ lange Zeile ÄÖÜäöüß€ lange Zeile\n"),
    "CR LF\r\nnur CR\rnur LF\n",
    "", // HTML only
};

// CR LF has to be replaced first, or its CR would become a line end of its own. "CR LF\r\nnur
// CR\rnur LF\n" becomes three lines, each ended by one LF.
QString Expected(const char* body) {
    return QString::fromUtf8(body).replace("\r\n", "\n").replace('\r', '\n');
}

} // namespace

// Every mode is a class of its own with its own s_server, so a suite starts one server process and
// its tests share it. SetUp removes the records of the test before; a test that loops over cases
// has to call Clear itself between them. A server that did not start fails each test in SetUp with
// the reason, before Server() is used.
template <SmtpTestServer::Mode mode> class ServerSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<SmtpTestServer>(mode); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_server->IsRunning()) << s_server->Failure().toStdString();
        s_server->Clear();
    }
    static SmtpTestServer& Server() { return *s_server; }

private:
    static inline std::unique_ptr<SmtpTestServer> s_server;
};

using SmtpPlainTest = ServerSuite<SmtpTestServer::Plain>;
using SmtpAuthTest = ServerSuite<SmtpTestServer::Auth>;
using SmtpTlsTest = ServerSuite<SmtpTestServer::Tls>;

// Sends 50 different messages through one transport and compares each one, as Python read it, with
// what was handed in: envelope, headers, structure, texts and attachment bytes.
TEST_F(SmtpPlainTest, FiftyMessagesOfASerialSendArriveExactlyOverOneConnection) {
    QTemporaryDir dir;
    QByteArray binary;
    // 40 * 256 = 10240 bytes with each byte value 40 times, among them zero, CR and LF, which a
    // transfer as text would damage.
    for (int i = 0; i < 40 * 256; ++i)
        binary += static_cast<char>(i % 256);
    QFile binaryFile(dir.filePath("daten.bin"));
    ASSERT_TRUE(binaryFile.open(QIODevice::WriteOnly) && binaryFile.write(binary) == binary.size());
    binaryFile.close();
    const QString longName = "Übersicht über die Ergebnisse des Jahres 2026 – Köln, Düsseldorf "
                             "und München (endgültig, „geprüft“).txt";
    // The CR LF line ends must come back as they are: attachments are compared byte for byte,
    // while message texts are compared after Expected has unified their line ends.
    const QByteArray text = "Umsatz;Grüße\r\n1;2\r\n";
    QFile textFile(dir.filePath("plain name.txt"));
    ASSERT_TRUE(textFile.open(QIODevice::WriteOnly) && textFile.write(text) == text.size());
    textFile.close();

    CSmtpTransport transport(SettingsFor(Server()));
    CMailResult result;
    ASSERT_TRUE(transport.Connect(&result)) << result.text.toStdString();

    const int count = 50;
    const int bodies = static_cast<int>(std::size(kBodies));
    QList<CMailMessage> sent;
    for (int i = 0; i < count; ++i) {
        CMailMessage m;
        m.from = CMailAddress("absender@tes.test", "Jürgen Müller-Lüdenscheidt");
        // The comma in the display name would split the address in two if the name were not quoted
        // in the header.
        m.to = {CMailAddress(QString("empfaenger%1@tes.test").arg(i), "Özdemir, Ännchen")};
        m.cc = {CMailAddress("kopie@tes.test"),
                CMailAddress("zweite@müller.de", "O'Brien \"Bob\"")};
        m.bcc = {CMailAddress("blind@tes.test", "Niemand")};
        // Messages 0, 5, 10 and so on get a subject too long for one header line, so folding and
        // encoding are tested together.
        m.subject = i % 5 == 0 ? QString("Sehr lange Betreffzeile Nr. %1 mit Umlauten äöüß, damit "
                                         "sie gefaltet werden muss: Grüße aus Köln und München")
                                     .arg(i)
                               : QString("Grüße Nr. %1 – 100 €").arg(i);
        // The six bodies take turns. Messages 5, 11, 17 and so on get the empty one and have HTML
        // as their only text.
        m.plainText = QString::fromUtf8(kBodies[i % bodies]);
        m.htmlText =
            QString("<html><body><p>Grüße, Nr. %1 &amp; <b>mehr</b></p></body></html>").arg(i);
        // Even messages give no name for the second attachment, which must then arrive under its
        // file's own name; odd ones give a long name with umlauts and typographic quotes.
        m.attachments = {{dir.filePath("daten.bin"), "Bericht März.pdf"},
                         {dir.filePath("plain name.txt"), i % 2 ? longName : QString()}};
        ASSERT_TRUE(transport.Send(m, &result)) << i << ": " << result.text.toStdString();
        EXPECT_EQ(result.Refused(), QStringList());
        sent << m;
    }
    transport.Disconnect();

    const QList<QJsonObject> arrived = Server().Messages();
    // The loop below reads arrived[i] and sent[i] side by side, so a wrong count has to end the
    // test here.
    ASSERT_EQ(arrived.size(), count);
    QSet<QString> messageIds;
    QSet<int> connections;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject& a = arrived[i];
        const CMailMessage& m = sent[i];
        ExpectClean(a);
        // The client's port as the server saw it. All messages of one connection share it, so the
        // set must hold a single value at the end.
        connections << a["peer_port"].toInt();
        EXPECT_EQ(a["mail_from"].toString(), "absender@tes.test");
        // The envelope lists To, Cc and Bcc in this order, with the umlaut domain in its ASCII
        // form. The blind recipient appears here, while the list of header names below has no Bcc.
        EXPECT_EQ(Strings(a["rcpt_tos"]),
                  QStringList({QString("empfaenger%1@tes.test").arg(i), "kopie@tes.test",
                               "zweite@xn--mller-kva.de", "blind@tes.test"}));
        EXPECT_EQ(Mailboxes(a, "from"),
                  QList<QStringList>({{"Jürgen Müller-Lüdenscheidt", "absender@tes.test"}}));
        EXPECT_EQ(
            Mailboxes(a, "to"),
            QList<QStringList>({{"Özdemir, Ännchen", QString("empfaenger%1@tes.test").arg(i)}}));
        EXPECT_EQ(Mailboxes(a, "cc"),
                  QList<QStringList>(
                      {{"", "kopie@tes.test"}, {"O'Brien \"Bob\"", "zweite@xn--mller-kva.de"}}));
        EXPECT_EQ(HeaderNames(a), QStringList({"Date", "From", "To", "Cc", "Subject", "Message-ID",
                                               "MIME-Version", "Content-Type"}));
        EXPECT_EQ(Header(a, "Subject"), m.subject);
        EXPECT_FALSE(a["date"].toString().isEmpty());
        messageIds << Header(a, "Message-ID");

        // With a plain text, it and the HTML sit in a multipart/alternative inside the
        // multipart/mixed, which makes four parts with the two attachments. Without it, the HTML
        // stands directly in the multipart/mixed and three parts remain.
        const bool withPlain = !m.plainText.isEmpty();
        EXPECT_EQ(Strings(a["structure"]),
                  withPlain ? QStringList({"multipart/mixed", "multipart/alternative"})
                            : QStringList({"multipart/mixed"}));
        const QJsonArray parts = Parts(a);
        ASSERT_EQ(parts.size(), withPlain ? 4 : 3);
        // Index of the current part. It moves on in the last check of a part, so a check added
        // after that one would look at the next part.
        int p = 0;
        if (withPlain) {
            EXPECT_EQ(parts[p]["type"].toString(), "text/plain");
            EXPECT_EQ(parts[p]["charset"].toString(), "utf-8");
            EXPECT_EQ(parts[p++]["text"].toString(), Expected(kBodies[i % bodies]));
        }
        EXPECT_EQ(parts[p]["type"].toString(), "text/html");
        EXPECT_EQ(parts[p++]["text"].toString(), m.htmlText);
        // The file on disk is daten.bin with arbitrary bytes, so this type can come only from the
        // name given to the attachment.
        EXPECT_EQ(parts[p]["type"].toString(), "application/pdf");
        EXPECT_EQ(parts[p]["filename"].toString(), "Bericht März.pdf");
        EXPECT_EQ(QByteArray::fromBase64(parts[p++]["data"].toString().toLatin1()), binary);
        EXPECT_EQ(parts[p]["type"].toString(), "text/plain");
        EXPECT_EQ(parts[p]["filename"].toString(), i % 2 ? longName : "plain name.txt");
        EXPECT_EQ(QByteArray::fromBase64(parts[p]["data"].toString().toLatin1()), text);
    }
    EXPECT_EQ(messageIds.size(), count);
    EXPECT_EQ(connections.size(), 1) << "a new connection for some message";
}

// Of three recipients the server refuses the middle one. Send reports failure although two copies
// went out, so a caller must look at Refused() before sending again, or the other two would get a
// second copy.
TEST_F(SmtpPlainTest, ARefusedRecipientIsNamedAndTheOthersGetTheirCopy) {
    CSmtpTransport transport(SettingsFor(Server()));
    CMailMessage m = Note("eins@tes.test");
    m.to << CMailAddress("refuse-zwei@tes.test");
    m.cc = {CMailAddress("drei@tes.test")};
    CMailResult result;
    EXPECT_FALSE(transport.Send(m, &result));
    EXPECT_EQ(result.error, CMailResult::RecipientRefused);
    EXPECT_EQ(result.serverCode, 550);
    EXPECT_EQ(result.Refused(), QStringList({"refuse-zwei@tes.test"}));
    EXPECT_TRUE(result.text.contains("refuse-zwei@tes.test")) << result.text.toStdString();
    ASSERT_EQ(result.recipients.size(), 3);
    // The results keep the order of the envelope, To before Cc, so index 1 is the refused address.
    // An empty error text marks a recipient that was accepted.
    EXPECT_TRUE(result.recipients[1].error.contains("550"));
    EXPECT_TRUE(result.recipients[0].error.isEmpty());

    QList<QJsonObject> arrived = Server().Messages();
    // Two stored messages with one recipient each, instead of one message with two, show that the
    // copies were sent separately.
    ASSERT_EQ(arrived.size(), 2);
    EXPECT_EQ(Strings(arrived[0]["rcpt_tos"]), QStringList({"eins@tes.test"}));
    EXPECT_EQ(Strings(arrived[1]["rcpt_tos"]), QStringList({"drei@tes.test"}));
    // The copies share one Message-ID, so they count as the same message for mail programs and for
    // replies.
    EXPECT_EQ(Header(arrived[0], "Message-ID"), Header(arrived[1], "Message-ID"));

    // Alone, the refused recipient gets nothing; the connection still serves the next one.
    Server().Clear();
    EXPECT_FALSE(transport.Send(Note("refuse@tes.test"), &result));
    EXPECT_EQ(result.error, CMailResult::RecipientRefused);
    EXPECT_TRUE(result.text.contains("refuse@tes.test"));
    EXPECT_TRUE(transport.Send(Note("danach@tes.test"), &result)) << result.text.toStdString();
    arrived = Server().Messages();
    ASSERT_EQ(arrived.size(), 1);
    EXPECT_EQ(Strings(arrived[0]["rcpt_tos"]), QStringList({"danach@tes.test"}));
}

// Puts a line break followed by header lines into each field that a caller fills. In the address
// it stops the message; in a name, subject or file name the message goes out without the extra
// header or recipient. A mere line end after an address is tolerated.
TEST_F(SmtpPlainTest, LineBreaksInAddressesNamesAndSubjectsAddNoHeaderAndNoRecipient) {
    QTemporaryDir dir;
    QFile file(dir.filePath("a.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    const QString inject = "\r\nBcc: spion@tes.test\r\nX-Injected: 1";
    const struct {
        const char* what;
        QString address, name, subject, fileName;
        bool sent;
    } cases[] = {
        {"address", "an@tes.test" + inject, "", "Betreff", "", false},
        {"address with a line end", "an@tes.test\r\n", "", "Betreff", "", true},
        {"name", "an@tes.test", "Hans" + inject, "Betreff", "", true},
        {"subject", "an@tes.test", "", "Hallo" + inject, "", true},
        {"non-ASCII subject", "an@tes.test", "", "Grüße\n\nBcc: spion@tes.test", "", true},
        {"file name", "an@tes.test", "", "Betreff", "a.txt" + inject, true},
    };
    CSmtpTransport transport(SettingsFor(Server()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share the server, and each one counts what arrived, so the previous case's
        // message has to go first.
        Server().Clear();
        CMailMessage m = Note(QString());
        m.to = {CMailAddress(c.address, c.name)};
        m.subject = c.subject;
        if (!c.fileName.isEmpty())
            m.attachments = {{file.fileName(), c.fileName}};
        CMailResult result;
        EXPECT_EQ(transport.Send(m, &result), c.sent) << result.text.toStdString();
        const QList<QJsonObject> arrived = Server().Messages();
        if (!c.sent) {
            EXPECT_EQ(result.error, CMailResult::InvalidMessage);
            EXPECT_TRUE(arrived.isEmpty());
            // Nothing arrived, so there is no message for the checks below.
            continue;
        }
        ASSERT_EQ(arrived.size(), 1);
        const QJsonObject& a = arrived[0];
        ExpectClean(a);
        EXPECT_EQ(Strings(a["rcpt_tos"]), QStringList({"an@tes.test"}));
        const QStringList names = HeaderNames(a);
        EXPECT_FALSE(names.contains("Bcc"));
        EXPECT_FALSE(names.contains("X-Injected"));
        // The expected text comes from CMailAddress::Clean, so this shows that the subject passed
        // through the same cleaning; the name checks above show that what remains did not become a
        // header.
        EXPECT_EQ(Header(a, "Subject"), CMailAddress::Clean(c.subject));
        if (!c.name.isEmpty()) {
            EXPECT_EQ(Mailboxes(a, "to")[0][0], CMailAddress::Clean(c.name));
        }
        if (!c.fileName.isEmpty()) {
            // Attachments follow the text, so the single attachment is the last part.
            EXPECT_EQ(Parts(a).last()["filename"].toString(), CMailAddress::Clean(c.fileName));
        }
    }
}

TEST_F(SmtpPlainTest, AProxyTunnelsTheSessionWithConnect) {
    CSmtpSettings settings = SettingsFor(Server());
    settings.proxy = QString("127.0.0.1:%1").arg(Server().ProxyPort());
    CSmtpTransport transport(settings);
    CMailResult result;
    ASSERT_TRUE(transport.Send(Note("an@tes.test"), &result)) << result.text.toStdString();
    // The proxy saw a single CONNECT, and it names the mail server's own address and port; the
    // message then reached the server through that tunnel.
    EXPECT_EQ(Server().ProxyRequests(),
              QStringList({QString("CONNECT 127.0.0.1:%1 HTTP/1.1").arg(Server().Port())}));
    EXPECT_EQ(Server().Messages().size(), 1);
}

// This server offers no STARTTLS. With TLS required, both Connect and Send must give up with a Tls
// error instead of going on unencrypted with the logon set here.
TEST_F(SmtpPlainTest, RequiredStartTlsThatTheServerLacksSendsNothing) {
    CSmtpSettings settings = SettingsFor(Server());
    settings.tls = CSmtpSettings::TlsRequired;
    settings.user = SmtpTestServer::kUser;
    settings.password = SmtpTestServer::kPassword;
    CSmtpTransport transport(settings);
    CMailResult result;
    EXPECT_FALSE(transport.Connect(&result));
    EXPECT_EQ(result.error, CMailResult::Tls);
    // Send after a failed Connect tries for itself and must fill in the result again, with the
    // recipient listed as refused.
    EXPECT_FALSE(transport.Send(Note("an@tes.test"), &result));
    EXPECT_EQ(result.error, CMailResult::Tls);
    EXPECT_TRUE(result.text.contains("STARTTLS")) << result.text.toStdString();
    EXPECT_EQ(result.Refused(), QStringList({"an@tes.test"}));
    EXPECT_TRUE(Server().Messages().isEmpty());
}

TEST(SmtpTransportTest, ConnectionAndSettingFailuresAreTold) {
    // A port that nobody listens on: taken, then given back.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // Read before the close, because a closed QTcpServer reports port 0.
    const int closedPort = probe.serverPort();
    probe.close();

    CSmtpSettings settings;
    settings.server = "127.0.0.1";
    settings.port = closedPort;
    CSmtpTransport closed(settings);
    CMailResult result;
    EXPECT_FALSE(closed.Connect(&result));
    EXPECT_EQ(result.error, CMailResult::Connect);
    // The text names the port, so a user can see which setting to look at.
    EXPECT_TRUE(result.text.contains(QString::number(closedPort))) << result.text.toStdString();
    EXPECT_FALSE(closed.Send(Note("an@tes.test"), &result));
    EXPECT_EQ(result.error, CMailResult::Connect);
    EXPECT_EQ(result.Refused(), QStringList({"an@tes.test"}));

    const struct {
        const char* server;
        int port;
        const char* mechanism;
    } unusable[] = {
        {"mail.tes.test/x?y", 25, ""}, {"user@mail.tes.test", 25, ""},   {"", 25, ""},
        {"mail.tes.test", 0, ""},      {"mail.tes.test", 25, "LOGIN;x"},
    };
    // Slash, question mark and at sign have a meaning of their own in a URL, and a semicolon
    // separates libcurl's login options. Such values, an empty server and port 0 must be reported
    // as InvalidSettings, not as a failed connection.
    for (const auto& c : unusable) {
        settings.server = c.server;
        settings.port = c.port;
        settings.authMechanism = c.mechanism;
        CSmtpTransport transport(settings);
        EXPECT_FALSE(transport.Connect(&result)) << c.server;
        EXPECT_EQ(result.error, CMailResult::InvalidSettings) << c.server;
    }
}

// Send is called without Connect and has to connect and log on by itself. The mechanism is read
// from the server's record, so a logon that quietly used another one fails the test.
TEST_F(SmtpAuthTest, EveryOfferedMechanismLogsOn) {
    const struct {
        const char* mechanism;
        const char* used;
    } cases[] = {
        {"LOGIN", "LOGIN"},
        {"PLAIN", "PLAIN"},
        {"CRAM-MD5", "CRAM-MD5"},
        {"", "CRAM-MD5"}, // the best that the server offers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mechanism);
        Server().Clear();
        CSmtpSettings settings = SettingsFor(Server());
        settings.user = SmtpTestServer::kUser;
        settings.password = SmtpTestServer::kPassword;
        settings.authMechanism = c.mechanism;
        CSmtpTransport transport(settings);
        CMailResult result;
        ASSERT_TRUE(transport.Send(Note("an@tes.test"), &result)) << result.text.toStdString();
        const QList<QJsonObject> arrived = Server().Messages();
        ASSERT_EQ(arrived.size(), 1);
        EXPECT_EQ(arrived[0]["auth"].toObject()["mechanism"].toString(), c.used);
        EXPECT_EQ(arrived[0]["auth"].toObject()["login"].toString(), SmtpTestServer::kUser);
    }
}

// Tries each mechanism with a wrong password and looks for the password in the result texts, the
// recipients' errors and all that reached standard error.
TEST_F(SmtpAuthTest, ARefusedLogonIsToldWithoutThePassword) {
    CSmtpSettings settings = SettingsFor(Server());
    settings.user = SmtpTestServer::kUser;
    // The wrong password begins with the right one, so a search for the right one in plain form
    // finds either of them.
    settings.password = QString::fromUtf8(SmtpTestServer::kPassword) + "falsch";
    for (const char* mechanism : {"LOGIN", "PLAIN", "CRAM-MD5"}) {
        SCOPED_TRACE(mechanism);
        settings.authMechanism = mechanism;
        CSmtpTransport transport(settings);
        CMailResult connectResult, sendResult;
        StderrCapture capture;
        EXPECT_FALSE(transport.Connect(&connectResult));
        EXPECT_FALSE(transport.Send(Note("an@tes.test"), &sendResult));
        // Capturing ends before the checks, and from here on standard error is the real one again.
        const QByteArray stderrText = capture.Stop();
        for (const CMailResult* result : {&connectResult, &sendResult}) {
            EXPECT_EQ(result->error, CMailResult::Auth) << result->text.toStdString();
            // Code 535 must be there after Connect and after Send alike, so the server's answer is
            // not lost in either of the two ways to log on.
            EXPECT_EQ(result->serverCode, 535);
            for (const QByteArray& form : PasswordForms()) {
                EXPECT_FALSE(result->text.toUtf8().contains(form)) << result->text.toStdString();
                for (const CMailRecipientResult& r : result->recipients)
                    EXPECT_FALSE(r.error.toUtf8().contains(form));
            }
        }
        for (const QByteArray& form : PasswordForms())
            EXPECT_FALSE(stderrText.contains(form)) << stderrText.toStdString();
        // Stricter than the search above: nothing at all may be written, whatever form it has.
        EXPECT_TRUE(stderrText.isEmpty()) << stderrText.toStdString();
    }
    EXPECT_TRUE(Server().Messages().isEmpty());

    // Without a logon, the server refuses the sender.
    CSmtpTransport anonymous(SettingsFor(Server()));
    CMailResult result;
    // No user is set, so no logon is tried and the refusal comes at the sender. The error is
    // therefore SenderRefused with code 530, not Auth.
    EXPECT_FALSE(anonymous.Send(Note("an@tes.test"), &result));
    EXPECT_EQ(result.error, CMailResult::SenderRefused);
    EXPECT_EQ(result.serverCode, 530);
}

// Whether STARTTLS is required or just used when offered, a certificate that cannot be verified
// ends the attempt. In particular, TlsWhenOffered must not fall back to an unencrypted session
// after a failed handshake.
TEST_F(SmtpTlsTest, StartTlsCarriesTheLogonOnlyToAServerItTrusts) {
    const struct {
        const char* what;
        CSmtpSettings::Tls tls;
        bool trusted;
        bool sent;
    } cases[] = {
        {"when offered", CSmtpSettings::TlsWhenOffered, true, true},
        {"required", CSmtpSettings::TlsRequired, true, true},
        {"untrusted certificate", CSmtpSettings::TlsWhenOffered, false, false},
        {"untrusted certificate, required", CSmtpSettings::TlsRequired, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Server().Clear();
        CSmtpSettings settings = SettingsFor(Server());
        settings.user = SmtpTestServer::kUser;
        settings.password = SmtpTestServer::kPassword;
        settings.tls = c.tls;
        // The certificate is self-signed, so it serves as its own CA file. Without this setting no
        // known authority vouches for it and the verification fails.
        if (c.trusted)
            settings.caFile = Server().CertFile();
        CSmtpTransport transport(settings);
        CMailResult result;
        EXPECT_EQ(transport.Connect(&result), c.sent) << result.text.toStdString();
        EXPECT_EQ(transport.Send(Note("an@tes.test"), &result), c.sent)
            << result.text.toStdString();
        const QList<QJsonObject> arrived = Server().Messages();
        if (c.sent) {
            ASSERT_EQ(arrived.size(), 1);
            // The server itself says whether the message came over TLS, so an unencrypted delivery
            // would fail here although it arrived.
            EXPECT_TRUE(arrived[0]["tls"].toBool());
            EXPECT_EQ(arrived[0]["auth"].toObject()["login"].toString(), SmtpTestServer::kUser);
            continue;
        }
        EXPECT_EQ(result.error, CMailResult::Tls);
        EXPECT_TRUE(arrived.isEmpty());
        // The server keeps a record per logon attempt, refused ones included. An empty list shows
        // that the handshake failed before user and password were sent.
        EXPECT_TRUE(Server().Logons().isEmpty()) << Server().Logons().join('\n').toStdString();
    }
}
