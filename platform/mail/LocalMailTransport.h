#pragma once
// Hands composed messages to the local mail transport: `sendmail -t -i`, started without a
// shell, the message on its standard input. The program takes the recipients from the To, Cc
// and Bcc headers (and removes Bcc), so the message goes out with a Bcc header; every address
// in them has passed CMailAddress::Normalized. The exit status decides: anything but 0 is a
// failure for every recipient, since the program does not say more.

#include "MailTransport.h"

#include <QString>

class CLocalMailTransport : public IMailTransport {
public:
    // A program name is looked for on PATH, then in the system folders where the mail
    // transport lives (/usr/sbin and /usr/lib are not on every user's PATH); a path with a
    // slash is taken as it is.
    explicit CLocalMailTransport(const QString& program = QStringLiteral("sendmail"),
                                 int timeoutSeconds = 120);

    // True when the program is there to run.
    bool Connect(CMailResult* result) override;
    bool Send(const CMailMessage& message, CMailResult* result) override;
    void Disconnect() override {}

    // The program that Send starts; empty when there is none.
    QString ProgramPath() const;

private:
    QString m_program;
    int m_timeoutSeconds;
};
