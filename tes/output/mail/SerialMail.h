#pragma once
// One serial send of e-mails, faxes, SMS or WAP messages over a mail transport: one message
// per address with the recipient placeholders of subject and text filled, and a transmission
// log of one line per address. The caller loads each address into its recipient buffer and
// replaces the placeholders through the callbacks; this class composes, sends and logs.

#include "MailMessage.h"
#include "MailSetting.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

struct CMailResult;
class CProgressWindow;
class IMailTransport;

class CSerialMail {
public:
    struct Recipient {
        bool loaded = false;
        QString entry;       // the communication entry, SMS number or WAP address
        QString addressCode; // column ADRESSE
        QString name;        // NAME
    };
    // Loads the address into the recipient buffer and answers its values.
    std::function<Recipient(uint32_t tesNr)> loadRecipient;
    // The recipient placeholders of the loaded address replaced.
    std::function<QString(const QString& text)> replaceRecipient;

    int channel = CMailSetting::Email;
    CMailSetting setting;
    CMailAddress from;
    // With the sender placeholders already replaced.
    QString subject;
    QString text;
    QList<CMailAttachment> attachments;
    // The text of message 625 in the user's language.
    QString connectionFailedText;

    struct Outcome {
        bool connected = false;
        int processed = 0;          // addresses processed, sent or not
        QList<uint32_t> handedOver; // the addresses whose message the transport took
        QStringList log;            // the transmission log, every line
    };
    // Sends to the addresses in order; the progress window (when given) is stepped per address
    // and a cancel stops after the current one.
    Outcome Send(IMailTransport& transport, const QList<uint32_t>& numbers,
                 CProgressWindow* progress);

    // The time stamp of the log lines.
    static QString Stamp();
    // The failure text of a log line: message 625, a blank, and the transport's description.
    static QString FailureText(const QString& connectionFailed, const CMailResult& result);
    // HTML when the text holds "<HTML" in any case.
    static bool IsHtml(const QString& text);
    // The message for one recipient address; subject and text with the recipient's values.
    CMailMessage Message(const QString& address, const QString& subject, const QString& body) const;
};
