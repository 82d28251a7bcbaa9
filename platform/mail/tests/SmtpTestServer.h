#pragma once
// The SMTP server of the mail tests (smtp_test_server.py on a free loopback port), started by
// a test suite and shared by its tests. Messages come back as the summaries that Python's
// e-mail parser makes of them: an independent reader of what our composer wrote.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class SmtpTestServer {
public:
    enum Mode { Plain, Auth, Tls };
    static const char* const kUser;
    static const char* const kPassword;

    // The logon modes accept kUser with the password.
    explicit SmtpTestServer(Mode mode, const QString& password = QString::fromUtf8(kPassword));
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    bool IsRunning() const { return m_port > 0; }
    const QString& Failure() const { return m_failure; }
    int Port() const { return m_port; }
    int ProxyPort() const { return m_proxyPort; }
    QString CertFile() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

    // The messages stored since the last Clear, in the order they came.
    QList<QJsonObject> Messages() const;
    QStringList Logons() const;        // "MECHANISM ok|refused" per logon attempt
    QStringList ProxyRequests() const; // the CONNECT lines the proxy got
    void Clear();

    // The summary of a message file, made by the same reader.
    static QJsonObject Decode(const QString& file);
    // The Python that has the server package (the system's; another on PATH may lack it).
    static QString Python();

private:
    QStringList Lines(const QString& name) const;

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_failure;
    int m_port = 0;
    int m_proxyPort = 0;
};
