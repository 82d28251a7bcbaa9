#pragma once
// Sends composed messages to an SMTP server through libcurl: STARTTLS, AUTH LOGIN, PLAIN or
// CRAM-MD5 and an HTTP CONNECT proxy as the settings say. One easy handle lives from Connect
// to Disconnect, so a serial send of many messages goes over one connection.
//
// Secrecy of the password: libcurl's verbose output is never switched on, the password goes
// to libcurl only as an option (never in a URL), and every failure text is built here from
// the server's name, reply codes and libcurl's description with the password removed.
//
// The envelope is the message's To, Cc and Bcc as the caller gave them. libcurl stops a
// transaction at the first refused recipient without saying which one; a message for several
// recipients is then sent once to each of them, so that each recipient's fate is known and
// each accepted one gets exactly one copy.

#include "MailTransport.h"
#include "SmtpSettings.h"

#include <QByteArray>
#include <QList>

class CSmtpTransport : public IMailTransport {
public:
    explicit CSmtpTransport(const CSmtpSettings& settings);
    ~CSmtpTransport() override;
    CSmtpTransport(const CSmtpTransport&) = delete;
    CSmtpTransport& operator=(const CSmtpTransport&) = delete;

    // Connects, says EHLO, STARTTLS and logs on, then checks the connection with NOOP.
    bool Connect(CMailResult* result) override;
    bool Send(const CMailMessage& message, CMailResult* result) override;
    void Disconnect() override;

private:
    struct Outcome;
    Outcome Transfer(const QByteArray* data, const QByteArray& from,
                     const QList<QByteArray>& recipients);
    bool Prepare(CMailResult* result);
    void Describe(const Outcome& outcome, const QByteArray& recipient, CMailResult* result) const;
    QString Scrubbed(QString text) const;

    CSmtpSettings m_settings;
    QByteArray m_url;
    QByteArray m_loginOptions;
    void* m_curl = nullptr;
};
