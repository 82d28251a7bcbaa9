// The mail command: a standard e-mail through the user's mail program, or serial e-mails,
// faxes, SMS and WAP messages over SMTP or the local mail transport, with the transmission
// log on the clipboard and the contact events of the messages the transport took.

#include "TesMail.h"

#include "DialogResults.h"
#include "DlgMailPasswort.h"
#include "DlgSerienArt.h"
#include "DlgSerienText.h"
#include "LocalMailTransport.h"
#include "MailSetting.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ProgressFactory.h"
#include "SerialMail.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "SmtpTransport.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "admin/IOUEinst.h"
#include "admin/MailPassword.h"
#include "format/AdressFormatierer.h"
#include "history/IOInfoData.h"
#include "logon/IOLogIn.h"

#include <QFile>
#include <QFileInfo>

namespace TesMailLocal {

// Contact event types: standard e-mail, then serial e-mail, fax, SMS and WAP.
constexpr int kStandardEvent = 5;
// The channel number is added to this value when the events are written, so channels 0 to 3 give
// the types 6 to 9; the channel numbers and these types must stay in step.
constexpr int kSerialEvent = 6;
// Communication entry n is field code 200 + n.
constexpr int kFirstKommField = 200;
// No mail program for a standard e-mail; no local transport where no SMTP server is set up.
constexpr int kNoMailProgram = 1463;
constexpr int kNoSmtpNoSendmail = 1461;
// The kind names of the messages by channel.
constexpr int kKindNames[] = {351, 377, 623, 685};

// The value comes back trimmed, the default included, so a setting of blanks alone counts as
// empty.
QString Setting(const char* variable, const char* entry, const QString& defaultValue = QString()) {
    return CServices::Profile()
        .DeploymentSetting(variable, QStringLiteral("Mail"), QString::fromLatin1(entry),
                           defaultValue)
        .trimmed();
}

// The SMTP settings of the global mail setting and the deployment: the port may follow the
// server after a colon; TLS, certificates and proxy are the deployment's.
CSmtpSettings SmtpSettings(const CMailSetting& setting, const QString& password) {
    CSmtpSettings smtp;
    smtp.server = setting.server.trimmed();
    const qsizetype colon = smtp.server.lastIndexOf(QLatin1Char(':'));
    bool numeric = false;
    // With "host:587" the last colon is at 4, the rest "587" converts, and the server is cut back
    // to "host" with port 587. An address with several colons, such as "::1", also ends in a
    // number, which is why the next test wants exactly one colon before it takes the number for a
    // port.
    const int port = colon > 0 ? smtp.server.mid(colon + 1).toInt(&numeric) : 0;
    if (numeric && smtp.server.count(QLatin1Char(':')) == 1) {
        smtp.port = port;
        smtp.server.truncate(colon);
    } else {
        smtp.port = Setting("TES_SMTP_PORT", "Port", QStringLiteral("25")).toInt();
    }
    smtp.user = setting.user;
    smtp.password = password;
    smtp.authMechanism = Setting("TES_SMTP_AUTH", "Auth").toUpper();
    // Only the word "required", in upper or lower case, insists on TLS; an empty or any other
    // value leaves it at TLS when offered.
    smtp.tls =
        Setting("TES_SMTP_TLS", "Tls").compare(QLatin1String("required"), Qt::CaseInsensitive) == 0
            ? CSmtpSettings::TlsRequired
            : CSmtpSettings::TlsWhenOffered;
    smtp.caFile = Setting("TES_SMTP_CA_FILE", "CaFile");
    smtp.proxy = Setting("TES_SMTP_PROXY", "Proxy");
    return smtp;
}

// The content of a contact-history document; a failure to write is no matter of the send.
void WriteDocument(const QString& path, const QString& content) {
    // A file already at the path is overwritten. If it cannot be opened the function returns
    // without a message and the caller goes on sending.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.toUtf8());
}

} // namespace TesMailLocal

CTesMail::CTesMail(std::unique_ptr<CMailHost> host) : m_host(std::move(host)) {}

CTesMail::~CTesMail() = default;

QString CTesMail::Msg(int number) const {
    CTextTable* texts = m_host->Texts();
    return texts ? texts->GetMsgText(number) : QString();
}

// Answers from the arrays that the mail command filled at its last start; a channel outside 0 to 3
// gets an empty string.
QString CTesMail::AddressPrefix(int channel) const {
    return channel >= 0 && channel < 4 ? m_mailPrefixes[channel] : QString();
}

QString CTesMail::AddressSuffix(int channel) const {
    return channel >= 0 && channel < 4 ? m_mailSuffixes[channel] : QString();
}

// A function put into m_runMailDialog gets the prepared dialog in place of the modal run, and its
// return value is judged like that of DoModal().
int CTesMail::RunMailDialog(CTesDialog& dialog) {
    return m_runMailDialog ? m_runMailDialog(dialog) : dialog.DoModal();
}

// Both callers go on without a document when this returns false or leaves the path empty; the mail
// itself does not depend on it.
bool CTesMail::MailHistoryDocument(long sender1, long sender2, QString* path) {
    if (m_runContactHistoryDocument)
        return m_runContactHistoryDocument(sender1, sender2, path);
    return m_host->RunContactHistoryDialog(sender1, sender2, path);
}

// The account is read first, then the first dialog settles the channel and the communication
// entry. The standard channel builds one mail link and returns at the end of its branch. The other
// channels check the transport, ask for the text, file the history document, send through
// CSerialMail and record the events.
void CTesMail::OnAusgabeEmailFaxSmsWap() {
    using namespace TesMailLocal;
    // The logon is tested first, so the marked numbers are not touched without one.
    // TakeMarkedNumbers gives its own message when no row is red; past this line the list has at
    // least one number, which the call of first() further down relies on.
    if (!m_host->IsLoggedOn() || !m_host->TakeMarkedNumbers(619))
        return;
    CUEinst global;
    CMailAccount account;
    CIOUEinst settings(m_host->IOLogIn()->GetDB1(), m_host->LogIn());
    settings.ReadMailAccount(&account, &global);
    const CMailSetting setting =
        CMailSetting::FromAccount(account, global.Browser, CMailPassword::KeyFile());
    // Kept in members because AddressPrefix() and AddressSuffix() answer from them, and set before
    // the first dialog opens.
    m_bMailLocalTransport = setting.localTransport;
    m_mailPrefixes = setting.prefixes;
    m_mailSuffixes = setting.suffixes;
    if (m_host->WasLoggedOff())
        return;

    CDlgSerienArt art(m_host->Window());
    art.m_pDoc = m_host.get();
    art.m_pLogIn = m_host->LogIn();
    art.m_pIOLogIn = m_host->IOLogIn();
    if (RunMailDialog(art) != IDOK || art.m_nKommNr < 1)
        return;
    // The entry counts from 1. Entry 3 is read as field code 203 for a standard mail, while the
    // serial channels hand the 3 itself to HoleKomm.
    const int entry = art.m_nKommNr;
    const int channel = art.m_nArt;
    const int process = m_host->CurrentProcess();

    if (channel == CMailSetting::Standard) {
        // Handed to xdg-open a mail link would open nothing, or a browser, and say nothing:
        // nothing is filed or recorded for a mail that cannot go out.
        if (!CServices::Shell().HasProgramFor(QUrl(QStringLiteral("mailto:")))) {
            CServices::Messages().Show(Msg(kNoMailProgram), MessageButtons::Ok,
                                       MessageIcon::Exclamation);
            return;
        }
        QString path;
        // The document is written before the addresses are collected and holds only a fixed text,
        // as the message is composed in the mail program.
        if (art.m_nHistorie && MailHistoryDocument(-1, -1, &path) && !path.isEmpty())
            WriteDocument(path, Msg(852));
        CWaitCursor wait;
        QStringList addresses;
        QList<int32_t> withAddress;
        CAdresse address;
        for (uint32_t tesNr : m_host->MarkedNumbers()) {
            if (!m_host->Addresses()->Read(long(tesNr), &address))
                continue;
            // Only a plain address: nothing of an entry may add a header or a recipient to the
            // link.
            const QByteArray normalized = CMailAddress::Normalized(
                m_host->Formatter()->GetFieldText(address, kFirstKommField + entry));
            if (normalized.isEmpty())
                continue;
            // The two lists grow together, so an address that could not be read or has no usable
            // entry appears neither in the link nor among the events.
            addresses << QString::fromLatin1(normalized);
            withAddress << int32_t(tesNr);
        }
        // All addresses go into one link, joined by commas. Events are added only in the last
        // branch, after the link was opened and when there is a history to write to.
        if (addresses.isEmpty()) {
            CServices::Messages().Show(Msg(930), MessageButtons::Ok, MessageIcon::Exclamation);
        } else if (!CServices::Shell().OpenUrl(ShellUrl::Mailto(addresses.join(','), {}, {}))) {
            CServices::Messages().Show(Msg(1045), MessageButtons::Ok, MessageIcon::Exclamation);
        } else if (CInfoData* history = m_host->InfoData()) {
            // The events of the addresses the mail program was given.
            history->AddEventShort(withAddress, process, kStandardEvent);
        }
        m_host->RefreshEvents();
        return;
    }

    // The local transport is made and tried here, before the user writes a text. The SMTP
    // transport is made only after the dialogs, since its password may still have to be asked for;
    // until then just the server entry and the senders are checked.
    std::unique_ptr<IMailTransport> transport;
    QString transportText;
    CMailResult check;
    if (setting.localTransport) {
        auto local = std::make_unique<CLocalMailTransport>(
            Setting("TES_SENDMAIL", "Sendmail", QStringLiteral("sendmail")));
        if (!local->Connect(&check)) {
            // Without SMTP set up the local transport is the default: the text says where the
            // mail server is entered.
            CServices::Messages().Show(
                Msg(303) + QStringLiteral("\n\n") +
                    CTextTable::Format(
                        Msg(kNoSmtpNoSendmail),
                        {Setting("TES_SENDMAIL", "Sendmail", QStringLiteral("sendmail"))}),
                MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
        transport = std::move(local);
        transportText = QStringLiteral("Sendmail");
    } else {
        if (setting.server.trimmed().isEmpty()) {
            CServices::Messages().Show(Msg(603), MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
        QList<uint32_t> senders;
        QStringList names;
        // Only whether there is a sender matters here; the lists themselves are not used again.
        m_host->ListSenders(false, &senders, &names);
        if (senders.isEmpty()) {
            CServices::Messages().Show(Msg(601), MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
        transportText = QStringLiteral("SMTP");
    }

    // The global sender with no sender address, its extension default, the first recipient.
    m_host->LoadSender(-1);
    m_host->SetExtensionOnly(m_host->ReadGlobalDurchwahl());
    m_host->LeseAdresse(long(m_host->MarkedNumbers().first()));
    CDlgSerienText text(m_host->Window());
    text.m_pDoc = m_host.get();
    text.m_pLogIn = m_host->LogIn();
    text.m_pIOLogIn = m_host->IOLogIn();
    text.m_nArt = channel;
    if (RunMailDialog(text) != IDOK)
        return;
    const uint32_t sender = text.ChosenSender();

    QList<CMailAttachment> attachments;
    for (int i = 0; i < text.AttachmentCount(); ++i)
        attachments << CMailAttachment{text.m_attachmentPaths[i], text.m_attachmentNames[i]};
    QString documentPath;
    if (art.m_nHistorie) {
        // The chosen number is passed on only when the host says the sender is the user's;
        // otherwise -1 goes to the history dialog.
        const long userSender = m_host->SenderIsUsers() ? long(sender) : -1;
        if (MailHistoryDocument(userSender, 0, &documentPath) && !documentPath.isEmpty()) {
            // The text grows to the form SMTP: 'name.txt' and is later stored with the events,
            // which ties them to the document.
            transportText +=
                QStringLiteral(": '") + QFileInfo(documentPath).fileName() + QLatin1Char('\'');
            // Subject and text are filed as typed, with their placeholders, because the
            // replacement follows only below.
            QString content = text.m_strBetreff + QStringLiteral("\r\n\r\n") + text.m_strText +
                              QStringLiteral("\r\n\r\n");
            for (int i = 0; i < attachments.size(); ++i)
                content +=
                    text.m_attachmentPaths[i] + text.m_attachmentNames[i] + QStringLiteral("\r\n");
            WriteDocument(documentPath, content);
        }
    }

    CSerialMail mail;
    mail.channel = channel;
    mail.setting = setting;
    // Index 1 reads the loaded sender and index 0 the loaded recipient. A sender without a usable
    // address is replaced by the deployment's, so the mail has a from address either way.
    QString senderAddress = m_host->HoleEmail(1).trimmed();
    if (CMailAddress::Normalized(senderAddress).isEmpty())
        senderAddress = Setting("TES_MAIL_SENDER", "Sender", QStringLiteral("tes@localhost"));
    mail.from = CMailAddress(
        senderAddress, (m_host->HoleVorname(1) + QLatin1Char(' ') + m_host->HoleName(1)).trimmed());
    // Sender placeholders are the same for the whole run and are replaced once; those of the
    // recipient are left to the replaceRecipient callback.
    mail.subject = m_host->ReplaceSenderPlaceholders(text.m_strBetreff);
    mail.text = m_host->ReplaceSenderPlaceholders(text.m_strText);
    mail.attachments = attachments;
    mail.connectionFailedText = Msg(625);
    // The callbacks hold a plain pointer; they live in the local mail object, which ends before
    // m_host does.
    CMailHost* host = m_host.get();
    mail.loadRecipient = [host, channel, entry](uint32_t tesNr) {
        CSerialMail::Recipient recipient;
        // Loading makes this address the host's current recipient, which the reads with index 0
        // below and ReplaceRecipientPlaceholders depend on. It must therefore come first for each
        // number.
        recipient.loaded = host->LeseAdresse(long(tesNr));
        if (!recipient.loaded)
            return recipient;
        switch (channel) {
        case CMailSetting::Sms:
            recipient.entry = host->HoleSMS(0);
            break;
        case CMailSetting::Wap:
            recipient.entry = host->HoleWAP(0);
            break;
        default:
            recipient.entry = host->HoleKomm(short(entry), 0);
            break;
        }
        recipient.addressCode = host->HoleAdressNr(0);
        recipient.name = host->HoleName(0);
        return recipient;
    };
    mail.replaceRecipient = [host](const QString& t) {
        return host->ReplaceRecipientPlaceholders(t);
    };

    // A copy of the list, so that the sender's own copy is added for this run without changing the
    // marked numbers.
    QList<uint32_t> numbers = m_host->MarkedNumbers();
    if (text.m_nEigenkopie && sender > 0)
        numbers << sender;

    if (!setting.localTransport) {
        QString password = setting.password;
        // The password is asked for only when a user is set and none is stored; a server without a
        // user needs no question.
        if (!setting.user.isEmpty() && password.isEmpty()) {
            CDlgMailPasswort ask(m_host->Window());
            RunMailDialog(ask);
            password = ask.m_strPasswort;
        }
        transport = std::make_unique<CSmtpTransport>(SmtpSettings(setting, password));
    }

    QStringList log{CSerialMail::Stamp(), QString()};
    std::unique_ptr<CProgressWindow> progress = CServices::Progress().Create(Msg(393), true);
    progress->SetRange(0, int(numbers.size()));
    progress->SetText(Msg(595));
    // The standard channel has returned above, so the index is one of the four serial channels.
    const QString kindName = Msg(kKindNames[channel]);
    progress->SetText(CTextTable::Format(Msg(56), {kindName}));
    CSerialMail::Outcome outcome;
    {
        // The block ends the wait cursor before the closing message appears.
        CWaitCursor wait;
        outcome = mail.Send(*transport, numbers, progress.get());
    }
    progress.reset();
    log << outcome.log << QString() << CSerialMail::Stamp();
    CInfoData* history = m_host->InfoData();
    // Only messages the transport took get an event, so a recipient who failed shows up in the log
    // but not in the history.
    if (!outcome.handedOver.isEmpty() && history) {
        QList<int32_t> sent;
        for (uint32_t tesNr : outcome.handedOver)
            sent << int32_t(tesNr);
        history->AddEvent(sent, process, kSerialEvent + channel, transportText);
    }
    // The log goes to the clipboard even when nothing was sent, so the reasons can be read there.
    m_host->IOLogIn()->CopyLinesToClipboard(log, true);
    // The number shown is that of the processed recipients, not of those handed over.
    CServices::Messages().Show(
        CTextTable::Format(Msg(366), {QString::number(outcome.processed), kindName}),
        MessageButtons::Ok, MessageIcon::Information);
    m_host->RefreshEvents();
}
