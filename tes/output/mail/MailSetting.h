#pragma once
// The global mail setting of the mail command: the transport with the SMTP server, user and
// password as the global UEINST rows store them (admin/MailAccount.h), and the gateway address
// patterns of faxes, SMS and WAP messages (column BROWSER of the global row).

#include "admin/MailAccount.h"

#include <QString>

#include <array>

class CMailSetting {
public:
    enum Channel { Email = 0, Fax = 1, Sms = 2, Wap = 3, Standard = 4 };

    // The setting of the stored account and the global row's BROWSER. A protected password is
    // opened with the key file.
    static CMailSetting FromAccount(const CMailAccount& account, const QString& browser,
                                    const QString& keyFile);

    // Empty or "M...": the local mail transport; anything else SMTP.
    bool localTransport = true;
    QString server; // may end in ":port"
    QString user;
    QString password; // plain, after opening a protected value; never shown or logged
    // The stored password could not be opened: the user is asked as for none.
    bool passwordUnreadable = false;
    // Entry 0 e-mail ("SMTP:" under the local transport), 1 fax, 2 SMS, 3 WAP.
    std::array<QString, 4> prefixes;
    std::array<QString, 4> suffixes;

    // The six gateway fields (fax, SMS, WAP prefix and suffix): all empty unless the value holds
    // exactly five tabs; line feeds and "###" separate fields as tabs do.
    static std::array<QString, 6> GatewayFields(const QString& browser);

    // The recipient address of one message: prefix, entry, suffix; for faxes without the
    // hyphens and blanks of the entry. Line breaks and other control characters are removed,
    // so that no entry can add a header or an SMTP command. Empty when the entry is.
    QString GatewayAddress(int channel, const QString& entry) const;
};
