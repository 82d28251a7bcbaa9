// The mail command: a standard e-mail through the user's mail program, or serial e-mails,
// faxes, SMS and WAP messages over SMTP or the local mail transport, with the transmission
// log on the clipboard and the contact events of the messages the transport took.

#include "TesDoc.h"

#include "DataFiles.h"
#include "DialogResults.h"
#include "DlgMailPasswort.h"
#include "DlgSerienArt.h"
#include "DlgSerienText.h"
#include "FTesInfo.h"
#include "LocalMailTransport.h"
#include "LogIn.h"
#include "MailDocument.h"
#include "MailSetting.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "Profile.h"
#include "ProgressFactory.h"
#include "SerialMail.h"
#include "Services.h"
#include "Shell.h"
#include "ShellUrl.h"
#include "SmtpTransport.h"
#include "TesApp.h"
#include "TextTable.h"
#include "WaitCursor.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "address/IOPellform.h"
#include "admin/IOUEinst.h"
#include "admin/MailPassword.h"
#include "format/AdressFormatierer.h"
#include "history/IOInfoData.h"
#include "logon/IOLogIn.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

// The document as the mail dialogs see it.
class CTesMailDocument : public CMailDocument {
public:
    explicit CTesMailDocument(CTesDoc* doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc->Texts(); }
    bool IsFunctionAllowed(int n) const override { return m_doc->IsFunctionAllowed(n); }
    CExDatabase* Database() const override {
        return m_doc->m_pIOLogIn ? m_doc->m_pIOLogIn->GetDB1() : nullptr;
    }
    QString AddressPrefix(int channel) const override {
        return channel >= 0 && channel < 4 ? m_doc->m_mailPrefixes[channel] : QString();
    }
    QString AddressSuffix(int channel) const override {
        return channel >= 0 && channel < 4 ? m_doc->m_mailSuffixes[channel] : QString();
    }
    bool AccountOwnerOption() const override { return m_doc->m_bMailAccountOwner; }
    QStringList SenderPlaceholders() const override {
        return m_doc->AutomationPlaceholders().SenderNames();
    }
    QStringList RecipientPlaceholders() const override {
        return m_doc->AutomationPlaceholders().RecipientNames();
    }
    void ListSenders(bool ownDepartment, QList<uint32_t>* tesNrs, QStringList* names) override {
        tesNrs->clear();
        names->clear();
        if (m_doc->AutomationSenders().Table() && m_doc->m_pLogIn)
            m_doc->AutomationSenders().Table()->ListFor(*m_doc->m_pLogIn, tesNrs, names,
                                                        ownDepartment);
    }
    void LoadSender(long tesNr) override { m_doc->LeseQFAdresse(tesNr); }
    bool ExtensionOnly() const override { return m_doc->ExtensionOnly(); }
    void SetExtensionOnly(bool on) override { m_doc->SetExtensionOnly(on); }
    QString ReplaceSenderPlaceholders(const QString& text) override {
        return m_doc->ErsetzeAbsPlatzhalter(text);
    }
    QString ReplaceRecipientPlaceholders(const QString& text) override {
        return m_doc->ErsetzeEmpfPlatzhalter(text);
    }
    QString ProgramFolder() const override {
        return CServices::Profile().DeploymentSetting(
            "TES_DATA_DIR", QStringLiteral("Mail"), QStringLiteral("TextFolder"),
            m_doc->App() && !m_doc->App()->ProgramFolder().isEmpty() ? m_doc->App()->ProgramFolder()
                                                                     : DataFiles::Folder());
    }
    int HelpFile() const override {
        return m_doc->m_pLogIn && m_doc->m_pLogIn->UserNr != 0 ? m_doc->m_pLogIn->Sprache - 1 : 0;
    }

private:
    CTesDoc* m_doc;
};

namespace TesDocMailLocal {

// Contact event types: standard e-mail, then serial e-mail, fax, SMS and WAP.
constexpr int kStandardEvent = 5;
constexpr int kSerialEvent = 6;
// Communication entry n is field code 200 + n.
constexpr int kFirstKommField = 200;
// The kind names of the messages by channel.
constexpr int kKindNames[] = {351, 377, 623, 685};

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
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content.toUtf8());
}

} // namespace TesDocMailLocal

int CTesDoc::RunMailDialog(CTesDialog& dialog) {
    return m_runMailDialog ? m_runMailDialog(dialog) : dialog.DoModal();
}

bool CTesDoc::ExtensionOnly() {
    return HoleQFDurchwahl();
}

void CTesDoc::SetExtensionOnly(bool on) {
    m_automationSenders.SetExtensionFlag(on);
}

void CTesDoc::OnAusgabeEmailFaxSmsWap() {
    using namespace TesDocMailLocal;
    if (!m_bLoggedOn || !TakeMarkedNumbers(619))
        return;
    CUEinst global;
    CMailAccount account;
    CIOUEinst settings(m_pIOLogIn->GetDB1(), m_pLogIn.get());
    settings.ReadMailAccount(&account, &global);
    const CMailSetting setting =
        CMailSetting::FromAccount(account, global.Browser, CMailPassword::KeyFile());
    m_bMailLocalTransport = setting.localTransport;
    m_mailPrefixes = setting.prefixes;
    m_mailSuffixes = setting.suffixes;
    if (WasLoggedOff())
        return;

    CTesMailDocument mailDoc(this);
    CDlgSerienArt art(m_pFrame);
    art.m_pDoc = &mailDoc;
    art.m_pLogIn = m_pLogIn.get();
    art.m_pIOLogIn = m_pIOLogIn.get();
    if (RunMailDialog(art) != IDOK || art.m_nKommNr < 1)
        return;
    const int entry = art.m_nKommNr;
    const int channel = art.m_nArt;
    const int process = m_pInfoFrame ? m_pInfoFrame->CurrentProcess() : -1;

    if (channel == CMailSetting::Standard) {
        QString path;
        if (art.m_nHistorie && MailHistoryDocument(-1, -1, &path) && !path.isEmpty())
            WriteDocument(path, Msg(852));
        CWaitCursor wait;
        QStringList addresses;
        QList<int32_t> withAddress;
        CAdresse address;
        for (uint32_t tesNr : m_markedNumbers) {
            if (!m_pIOAdressen->Read(long(tesNr), &address))
                continue;
            // Only a plain address: nothing of an entry may add a header or a recipient to the
            // link.
            const QByteArray normalized = CMailAddress::Normalized(
                m_pFormatierer->GetFieldText(address, kFirstKommField + entry));
            if (normalized.isEmpty())
                continue;
            addresses << QString::fromLatin1(normalized);
            withAddress << int32_t(tesNr);
        }
        if (addresses.isEmpty()) {
            CServices::Messages().Show(Msg(930), MessageButtons::Ok, MessageIcon::Exclamation);
        } else if (!CServices::Shell().OpenUrl(ShellUrl::Mailto(addresses.join(','), {}, {}))) {
            CServices::Messages().Show(Msg(1045), MessageButtons::Ok, MessageIcon::Exclamation);
        } else if (m_pInfoData) {
            // The events of the addresses the mail program was given.
            m_pInfoData->AddEventShort(withAddress, process, kStandardEvent);
        }
        if (m_pInfoFrame)
            m_pInfoFrame->RefreshEvents(m_nCurrentTesNr);
        return;
    }

    std::unique_ptr<IMailTransport> transport;
    QString transportText;
    CMailResult check;
    if (setting.localTransport) {
        auto local = std::make_unique<CLocalMailTransport>(
            Setting("TES_SENDMAIL", "Sendmail", QStringLiteral("sendmail")));
        if (!local->Connect(&check)) {
            CServices::Messages().Show(Msg(303), MessageButtons::Ok, MessageIcon::Exclamation);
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
        m_automationSenders.Table()->ListFor(*m_pLogIn, &senders, &names, false);
        if (senders.isEmpty()) {
            CServices::Messages().Show(Msg(601), MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
        transportText = QStringLiteral("SMTP");
    }

    // The global sender with no sender address, its extension default, the first recipient.
    LeseQFAdresse(-1);
    SetExtensionOnly(m_automationSenders.ReadGlobalDurchwahl());
    LeseAdresse(long(m_markedNumbers.first()));
    CDlgSerienText text(m_pFrame);
    text.m_pDoc = &mailDoc;
    text.m_pLogIn = m_pLogIn.get();
    text.m_pIOLogIn = m_pIOLogIn.get();
    text.m_nArt = channel;
    if (RunMailDialog(text) != IDOK)
        return;
    const uint32_t sender = text.ChosenSender();

    QList<CMailAttachment> attachments;
    for (int i = 0; i < text.AttachmentCount(); ++i)
        attachments << CMailAttachment{text.m_attachmentPaths[i], text.m_attachmentNames[i]};
    QString documentPath;
    if (art.m_nHistorie) {
        const CPellform* record = m_automationSenders.Record();
        const long userSender = record && record->usernr > 0 ? long(sender) : -1;
        if (MailHistoryDocument(userSender, 0, &documentPath) && !documentPath.isEmpty()) {
            transportText +=
                QStringLiteral(": '") + QFileInfo(documentPath).fileName() + QLatin1Char('\'');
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
    QString senderAddress = HoleEmail(1).trimmed();
    if (CMailAddress::Normalized(senderAddress).isEmpty())
        senderAddress = Setting("TES_MAIL_SENDER", "Sender", QStringLiteral("tes@localhost"));
    mail.from =
        CMailAddress(senderAddress, (HoleVorname(1) + QLatin1Char(' ') + HoleName(1)).trimmed());
    mail.subject = ErsetzeAbsPlatzhalter(text.m_strBetreff);
    mail.text = ErsetzeAbsPlatzhalter(text.m_strText);
    mail.attachments = attachments;
    mail.connectionFailedText = Msg(625);
    mail.loadRecipient = [this, channel, entry](uint32_t tesNr) {
        CSerialMail::Recipient recipient;
        recipient.loaded = LeseAdresse(long(tesNr));
        if (!recipient.loaded)
            return recipient;
        switch (channel) {
        case CMailSetting::Sms:
            recipient.entry = HoleSMS(0);
            break;
        case CMailSetting::Wap:
            recipient.entry = HoleWAP(0);
            break;
        default:
            recipient.entry = HoleKomm(short(entry), 0);
            break;
        }
        recipient.addressCode = HoleAdressNr(0);
        recipient.name = HoleName(0);
        return recipient;
    };
    mail.replaceRecipient = [this](const QString& t) { return ErsetzeEmpfPlatzhalter(t); };

    QList<uint32_t> numbers = m_markedNumbers;
    if (text.m_nEigenkopie && sender > 0)
        numbers << sender;

    if (!setting.localTransport) {
        QString password = setting.password;
        if (!setting.user.isEmpty() && password.isEmpty()) {
            CDlgMailPasswort ask(m_pFrame);
            RunMailDialog(ask);
            password = ask.m_strPasswort;
        }
        transport = std::make_unique<CSmtpTransport>(SmtpSettings(setting, password));
    }

    QStringList log{CSerialMail::Stamp(), QString()};
    std::unique_ptr<CProgressWindow> progress = CServices::Progress().Create(Msg(393), true);
    progress->SetRange(0, int(numbers.size()));
    progress->SetText(Msg(595));
    const QString kindName = Msg(kKindNames[channel]);
    progress->SetText(CTextTable::Format(Msg(56), {kindName}));
    CSerialMail::Outcome outcome;
    {
        CWaitCursor wait;
        outcome = mail.Send(*transport, numbers, progress.get());
    }
    progress.reset();
    log << outcome.log << QString() << CSerialMail::Stamp();
    if (!outcome.handedOver.isEmpty() && m_pInfoData) {
        QList<int32_t> sent;
        for (uint32_t tesNr : outcome.handedOver)
            sent << int32_t(tesNr);
        m_pInfoData->AddEvent(sent, process, kSerialEvent + channel, transportText);
    }
    m_pIOLogIn->CopyLinesToClipboard(log, true);
    CServices::Messages().Show(
        CTextTable::Format(Msg(366), {QString::number(outcome.processed), kindName}),
        MessageButtons::Ok, MessageIcon::Information);
    if (m_pInfoFrame)
        m_pInfoFrame->RefreshEvents(m_nCurrentTesNr);
}

bool CTesDoc::MailHistoryDocument(long sender1, long sender2, QString* path) {
    if (m_runContactHistoryDocument)
        return m_runContactHistoryDocument(sender1, sender2, path);
    return RunContactHistoryDialog(0, sender1, sender2, path);
}
