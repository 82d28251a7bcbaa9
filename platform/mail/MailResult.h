#pragma once
// What became of one send (or of a connect): a kind of failure, our own text for it and, per
// envelope recipient, whether the server took the message. Texts never hold the password:
// they are built from the server's address, reply codes and the transport library's
// description, from which the password is removed as well.

#include <QList>
#include <QString>

struct CMailRecipientResult {
    QString address;
    bool accepted = false;
    QString error; // empty when accepted
};

struct CMailResult {
    enum Error {
        None = 0,
        InvalidSettings, // server name, port or mechanism that cannot be used
        InvalidMessage,  // an address that is none, no recipient, an unreadable attachment
        Connect,         // no connection to the server (or the proxy), or no local transport
        Tls,             // STARTTLS required but not offered, or the TLS handshake failed
        Auth,            // the server refused the logon
        SenderRefused,   // MAIL FROM refused (also: the server wants a logon we did not make)
        RecipientRefused,
        MessageRefused, // the server refused the message after its content
        Transport,      // anything else on the way, or the local transport's failure
    };

    Error error = None;
    QString text;          // empty when nothing failed
    int transportCode = 0; // libcurl's result code, or the local transport's exit status
    int serverCode = 0;    // the server's last reply code, 0 when there was none
    QList<CMailRecipientResult> recipients; // one per envelope recipient, in envelope order

    bool Ok() const { return error == None; }
    // The recipients that did not get the message, refused or not reached.
    QStringList Refused() const {
        QStringList refused;
        for (const CMailRecipientResult& r : recipients) {
            if (!r.accepted)
                refused << r.address;
        }
        return refused;
    }
};
