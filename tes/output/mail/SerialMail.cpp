/*
 * Runs one serial send over a transport that is connected once for the whole run. For each number,
 * Send loads the recipient, forms the gateway address, fills the placeholders, has Message compose
 * the mail and hands it to the transport. loadRecipient has to run before replaceRecipient,
 * because the replacement works on the address loaded last. A failed address is logged and does
 * not stop the run.
 */
#include "SerialMail.h"

#include "MailResult.h"
#include "MailTransport.h"
#include "ProgressWindow.h"

#include <QDateTime>

QString CSerialMail::Stamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

QString CSerialMail::FailureText(const QString& connectionFailed, const CMailResult& result) {
    // The transport code is written in hexadecimal (26 becomes 1a), the server code in decimal and
    // only when it is not 0.
    QString text =
        connectionFailed + QStringLiteral(" An error occured sending the message, Error:") +
        QString::number(result.transportCode, 16) + QStringLiteral(" Description:") + result.text;
    if (result.serverCode != 0)
        text += QStringLiteral(", Response:") + QString::number(result.serverCode);
    // The log is one line per address.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

bool CSerialMail::IsHtml(const QString& text) {
    return text.contains(QLatin1String("<HTML"), Qt::CaseInsensitive);
}

CMailMessage CSerialMail::Message(const QString& address, const QString& messageSubject,
                                  const QString& body) const {
    CMailMessage message;
    message.from =
        CMailAddress(CMailAddress::Clean(from.Address()), CMailAddress::Clean(from.Name()));
    message.to << CMailAddress(CMailAddress::Clean(address));
    // A placeholder value with a line break must not start a header line.
    message.subject = CMailAddress::Clean(messageSubject);
    // An empty body assigns neither text field; otherwise exactly one of the two is filled.
    if (!body.isEmpty()) {
        if (IsHtml(body))
            message.htmlText = body;
        else
            message.plainText = body;
    }
    message.attachments = attachments;
    return message;
}

CSerialMail::Outcome CSerialMail::Send(IMailTransport& transport, const QList<uint32_t>& numbers,
                                       CProgressWindow* progress) {
    Outcome outcome;
    CMailResult connect;
    // Without a connection the log is a single X line, no address counts as processed and
    // Disconnect is not called.
    if (!transport.Connect(&connect)) {
        outcome.log << QStringLiteral("X\t") + Stamp() + QLatin1Char('\t') +
                           FailureText(connectionFailedText, connect);
        return outcome;
    }
    outcome.connected = true;
    outcome.log << Stamp();
    for (uint32_t tesNr : numbers) {
        const Recipient recipient = loadRecipient ? loadRecipient(tesNr) : Recipient();
        // An address that was not loaded, or whose entry is empty, gets an empty string here and
        // is logged with 0 without reaching the transport.
        const QString address =
            recipient.loaded ? setting.GatewayAddress(channel, recipient.entry) : QString();
        const QString values = Stamp() + QLatin1Char('\t') + address + QLatin1Char('\t') +
                               CMailAddress::Clean(recipient.addressCode) + QLatin1Char('\t') +
                               CMailAddress::Clean(recipient.name);
        if (address.isEmpty()) {
            outcome.log << QStringLiteral("0\t") + values;
        } else {
            const auto replace = [this](const QString& t) {
                return replaceRecipient ? replaceRecipient(t) : t;
            };
            CMailResult result;
            if (transport.Send(Message(address, replace(subject), replace(text)), &result)) {
                outcome.log << QStringLiteral("OK\t") + values;
                outcome.handedOver << tesNr;
            } else {
                outcome.log << QStringLiteral("X\t") + values + QLatin1Char('\t') +
                                   FailureText(connectionFailedText, result);
            }
        }
        // Counts failed and skipped addresses too. A cancel is looked at only after this, so the
        // break still leads to Disconnect and the closing stamp.
        ++outcome.processed;
        if (progress) {
            progress->StepIt();
            progress->PumpMessages();
            if (progress->Cancelled())
                break;
        }
    }
    transport.Disconnect();
    outcome.log << Stamp();
    return outcome;
}
