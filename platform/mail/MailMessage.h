#pragma once
// One e-mail as the caller describes it; CMailComposer writes it out. The envelope of a send
// is exactly To, Cc and Bcc in this order: transports never read recipients back from the
// composed headers.

#include "MailAddress.h"

#include <QList>
#include <QString>

struct CMailAttachment {
    QString path;     // the file to send
    QString fileName; // the name the recipient sees; empty: the file's own name
};

struct CMailMessage {
    CMailAddress from;
    QList<CMailAddress> to;
    QList<CMailAddress> cc;
    QList<CMailAddress> bcc; // in the envelope only, never in the headers sent by SMTP
    QString subject;
    QString plainText; // either text or both; both make a multipart/alternative
    QString htmlText;
    QList<CMailAttachment> attachments;

    // To, Cc and Bcc, in this order.
    QList<CMailAddress> Recipients() const { return to + cc + bcc; }
};
