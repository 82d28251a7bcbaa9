#pragma once
// Writes a CMailMessage as an RFC 5322 message with MIME: quoted-printable UTF-8 bodies,
// multipart/alternative for plain and HTML text, multipart/mixed with base64 attachments,
// RFC 2047 words for every header text that is not short plain ASCII, RFC 2231 file names.
// The result is 7-bit with CR LF line ends and lines of at most 78 characters (only an
// address of more than 70 characters makes a longer one), so that it passes any server
// unchanged. Every address must pass CMailAddress::Normalized; header texts
// go through CMailAddress::Clean, so no text of the caller can start a header line.

#include "MailMessage.h"
#include "MailResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class CMailComposer {
public:
    enum BccHeader { WithoutBcc, WithBcc };

    // The message, or false with the reason in *error. WithBcc writes a Bcc header, for a
    // transport that takes the recipients from the headers and removes it; SMTP sends none.
    // An invalid date means now.
    static bool Compose(const CMailMessage& message, QByteArray* out, QString* error,
                        BccHeader bcc = WithoutBcc, const QDateTime& date = QDateTime());

    // Checks the sender and the envelope and starts *result with one entry per recipient.
    // False with InvalidMessage in *result when an address is none or there is no recipient.
    static bool Envelope(const CMailMessage& message, QByteArray* from,
                         QList<QByteArray>* recipients, CMailResult* result);

    // Encodings, exposed for the tests.
    static QByteArray QuotedPrintable(const QString& text);
    static QByteArray HeaderText(const QString& text); // plain or RFC 2047, folded
    static QByteArray DateText(const QDateTime& date); // RFC 5322, English names
};
