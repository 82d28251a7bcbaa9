#pragma once
// A way out for composed e-mail: SMTP or the local mail transport. A serial send connects
// once, sends every message and disconnects; Send connects by itself when needed.

#include "MailMessage.h"
#include "MailResult.h"

class IMailTransport {
public:
    virtual ~IMailTransport() = default;

    // Makes sure messages can go out (SMTP: connection, TLS and logon). False with the reason
    // in *result (when given).
    virtual bool Connect(CMailResult* result) = 0;
    // True when every envelope recipient got the message; *result (when given) tells each
    // recipient's fate and the failure.
    virtual bool Send(const CMailMessage& message, CMailResult* result) = 0;
    // Ends the connection politely; the next Connect or Send opens a new one.
    virtual void Disconnect() = 0;
};
