/*
 * Runs the Python mail server script as a child process and hands the tests what it recorded. The
 * constructor prepares a temporary folder, makes a certificate in Tls mode, starts the script and
 * waits for a line with its ports. It reports failure by leaving the port at 0 and, for the cases
 * it detects, a text in m_failure, so IsRunning has to be asked before the server is used. After
 * the start both sides meet in the folder: the script gets its path as an argument, and the
 * accessors read the JSON and text files there afresh on each call.
 */
#include "SmtpTestServer.h"
#include "SourceTree.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QStandardPaths>

const char* const SmtpTestServer::kUser = "tes-user";
// Blanks, quotes, a semicolon and umlauts: the password must reach the server unchanged.
const char* const SmtpTestServer::kPassword = "Zug@ng ÄÖ;1 \"x\"";

namespace {

const QString kScript = SourceTreePath(QStringLiteral(TES_MAIL_TEST_SERVER));

// Damaged JSON and a document that is not an object, such as an array, both give an empty object.
QJsonObject ParseObject(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

// A certificate for 127.0.0.1 and localhost, valid for two days.
bool MakeCertificate(const QString& folder, QString* failure) {
    QProcess openssl;
    // openssl writes its complaints to standard error; merged, they are part of what readAll puts
    // into the failure text.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "2", "-subj", "/CN=localhost", "-addext",
                   "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                   QDir(folder).filePath("key.pem"), "-out", QDir(folder).filePath("cert.pem")});
    if (!openssl.waitForFinished(TestWait::Limit(60000)) ||
        openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        *failure = "openssl: " + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    return true;
}

} // namespace

// With a folder list, findExecutable looks there and not on PATH. The bare name returned otherwise
// is looked up on PATH when the process starts.
QString SmtpTestServer::Python() {
    const QString system = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    return system.isEmpty() ? QStringLiteral("python3") : system;
}

SmtpTestServer::SmtpTestServer(Mode mode, const QString& password) {
    if (!m_dir.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    if (mode == Tls && !MakeCertificate(m_dir.path(), &m_failure))
        return;
    // Indexed by Mode, so the order must follow the enum: Plain is 0, Auth 1 and Tls 2. A new mode
    // needs its name at the same place.
    const char* names[] = {"plain", "auth", "tls"};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TES_MAIL_TEST_PASSWORD", password);
    environment.insert("PYTHONIOENCODING", "utf-8");
    m_process.setProcessEnvironment(environment);
    // Standard output stays free for the line with the ports, while the script's errors appear in
    // the test output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(Python(), {kScript, QString::fromLatin1(names[mode]), m_dir.path()});
    if (!m_process.waitForStarted(TestWait::Limit(10000))) {
        m_failure = "cannot start " + Python() + ": " + m_process.errorString();
        return;
    }
    // The first line names the ports once the server listens.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(TestWait::Limit(20000))) {
    }
    // A line "40001 40002" gives the server port 40001 and the proxy port 40002. If the script
    // ended or stayed silent, the line is empty and so is the list.
    const QStringList ports =
        QString::fromUtf8(m_process.readLine()).trimmed().split(' ', Qt::SkipEmptyParts);
    if (ports.isEmpty() || ports[0].toInt() <= 0) {
        m_failure = QStringLiteral("the test SMTP server did not start");
        return;
    }
    m_port = ports[0].toInt();
    m_proxyPort = ports.size() > 1 ? ports[1].toInt() : 0;
}

SmtpTestServer::~SmtpTestServer() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The end of its standard input is the script's signal to stop. One that does not end within
    // the limit is killed, so no server outlives its suite.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(TestWait::Limit(5000))) {
        m_process.kill();
        m_process.waitForFinished(TestWait::Limit(5000));
    }
}

QList<QJsonObject> SmtpTestServer::Messages() const {
    QList<QJsonObject> messages;
    const QDir dir(m_dir.path());
    // Sorted by name, so the order of arrival holds as long as the script's file names sort that
    // way.
    for (const QString& name : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            messages << ParseObject(file.readAll());
    }
    return messages;
}

// A file that does not exist yet gives an empty list, the same as one without entries.
QStringList SmtpTestServer::Lines(const QString& name) const {
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList SmtpTestServer::Logons() const {
    return Lines("logons.txt");
}

QStringList SmtpTestServer::ProxyRequests() const {
    return Lines("proxy.txt");
}

// Removes the records but leaves the .pem files, which the running server and CertFile still refer
// to.
void SmtpTestServer::Clear() {
    const QDir dir(m_dir.path());
    for (const QString& name : dir.entryList({"*.json", "*.txt"}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

QJsonObject SmtpTestServer::Decode(const QString& file) {
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PYTHONIOENCODING", "utf-8");
    python.setProcessEnvironment(environment);
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    python.start(Python(), {kScript, "decode", file});
    if (!python.waitForFinished(TestWait::Limit(30000)) || python.exitCode() != 0)
        return {};
    return ParseObject(python.readAllStandardOutput());
}
