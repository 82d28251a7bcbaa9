#pragma once
// The mail command of a logon: a standard e-mail through the user's mail program, or serial
// e-mails, faxes, SMS and WAP messages over SMTP or the local mail transport, with the
// transmission log on the clipboard and the contact events of the messages the transport took.
// The document owns it.

#include "MailDocument.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CAdressFormatierer;
class CIOAdressen;
class CIOLogIn;
class CInfoData;
class CLogIn;
class CTesDialog;
class QWidget;

// What the mail command needs of the program: what its dialogs ask, and the red addresses, the
// logon's pieces, the contact history and the automation buffers the messages are made of.
class CMailHost : public CMailDocument {
public:
    virtual bool IsLoggedOn() const = 0;
    // The numbers of the red rows become the marked numbers; false, after the message, when
    // there is none.
    virtual bool TakeMarkedNumbers(int messageWhenNone) = 0;
    virtual const QList<uint32_t>& MarkedNumbers() const = 0;
    // True when an administrator logged the user off meanwhile (he has been told).
    virtual bool WasLoggedOff() = 0;
    // The window that owns the dialogs.
    virtual QWidget* Window() const = 0;
    virtual CLogIn* LogIn() const = 0;
    virtual CIOLogIn* IOLogIn() const = 0;
    virtual CIOAdressen* Addresses() const = 0;
    virtual CAdressFormatierer* Formatter() const = 0;
    // The contact history; null while nobody is logged on.
    virtual CInfoData* InfoData() const = 0;
    // The info window's process, -1 without the window.
    virtual int CurrentProcess() const = 0;
    // The info window shows the current address's events again.
    virtual void RefreshEvents() = 0;
    // The global sender's DURCHWAHL is 1; false without a global sender.
    virtual bool ReadGlobalDurchwahl() = 0;
    // The sender record last read belongs to a user.
    virtual bool SenderIsUsers() const = 0;
    // The automation buffers: the recipient (level 0) read, and the fields of recipient and
    // sender (level 1).
    virtual bool LeseAdresse(long number) = 0;
    virtual QString HoleAdressNr(short level) = 0;
    virtual QString HoleName(short level) = 0;
    virtual QString HoleVorname(short level) = 0;
    virtual QString HoleEmail(short level) = 0;
    virtual QString HoleSMS(short level) = 0;
    virtual QString HoleWAP(short level) = 0;
    virtual QString HoleKomm(short entry, short level) = 0;
    // The contact-history dialog for a text file with the two senders; false when no file was
    // named, else its path.
    virtual bool RunContactHistoryDialog(long sender1, long sender2, QString* path) = 0;
};

class CTesMail {
public:
    explicit CTesMail(std::unique_ptr<CMailHost> host);
    ~CTesMail();

    // "Email/Fax/SMS/WAP...": one standard e-mail to the red addresses in the user's mail
    // program, or one e-mail, fax, SMS or WAP message per red address.
    void OnAusgabeEmailFaxSmsWap();

    // The address prefix and suffix of a channel of the last mail command (0 e-mail, 1 fax,
    // 2 SMS, 3 WAP).
    QString AddressPrefix(int channel) const;
    QString AddressSuffix(int channel) const;
    bool AccountOwnerOption() const { return m_bMailAccountOwner; }

    // The contact-history document of a mail: names its file (false: none) for the senders to
    // link. Tests answer; unset, the contact-history dialog asks the user.
    std::function<bool(long sender1, long sender2, QString* path)> m_runContactHistoryDocument;
    // Runs one of the mail command's dialogs modally and answers its result; tests answer.
    std::function<int(CTesDialog& dialog)> m_runMailDialog;

private:
    QString Msg(int number) const;
    bool MailHistoryDocument(long sender1, long sender2, QString* path);
    int RunMailDialog(CTesDialog& dialog);

    std::unique_ptr<CMailHost> m_host;
    // The transport and the address patterns of the last mail command: entry 0 e-mail, 1 fax,
    // 2 SMS, 3 WAP.
    bool m_bMailLocalTransport = true;
    std::array<QString, 4> m_mailPrefixes;
    std::array<QString, 4> m_mailSuffixes;
    // The sender list of the text dialog starts with the e-mail account owner.
    bool m_bMailAccountOwner = false;
};
