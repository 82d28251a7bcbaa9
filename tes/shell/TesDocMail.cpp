// The document's side of the mail command: the dialogs and the messages on the document's
// automation buffers and placeholders, its senders, marked addresses and contact history.

#include "TesDoc.h"
#include "TesDocTopics.h"
#include "TesLetters.h"
#include "TesMail.h"

#include "DataFiles.h"
#include "FTesInfo.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "Profile.h"
#include "Services.h"
#include "TesApp.h"
#include "address/IOPellform.h"
#include "address/Pellform.h"
#include "logon/IOLogIn.h"

// The document as the mail command and its dialogs see it.
class CTesMailHost : public CMailHost {
public:
    explicit CTesMailHost(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    bool IsFunctionAllowed(int n) const override { return m_doc.IsFunctionAllowed(n); }
    CExDatabase* Database() const override {
        return m_doc.m_pIOLogIn ? m_doc.m_pIOLogIn->GetDB1() : nullptr;
    }
    QString AddressPrefix(int channel) const override {
        return m_doc.Mail().AddressPrefix(channel);
    }
    QString AddressSuffix(int channel) const override {
        return m_doc.Mail().AddressSuffix(channel);
    }
    bool AccountOwnerOption() const override { return m_doc.Mail().AccountOwnerOption(); }
    QStringList SenderPlaceholders() const override {
        return m_doc.AutomationPlaceholders().SenderNames();
    }
    QStringList RecipientPlaceholders() const override {
        return m_doc.AutomationPlaceholders().RecipientNames();
    }
    void ListSenders(bool ownDepartment, QList<uint32_t>* tesNrs, QStringList* names) override {
        tesNrs->clear();
        names->clear();
        if (m_doc.AutomationSenders().Table() && m_doc.m_pLogIn)
            m_doc.AutomationSenders().Table()->ListFor(*m_doc.m_pLogIn, tesNrs, names,
                                                       ownDepartment);
    }
    void LoadSender(long tesNr) override { m_doc.LeseQFAdresse(tesNr); }
    bool ExtensionOnly() const override { return m_doc.HoleQFDurchwahl(); }
    void SetExtensionOnly(bool on) override { m_doc.AutomationSenders().SetExtensionFlag(on); }
    QString ReplaceSenderPlaceholders(const QString& text) override {
        return m_doc.ErsetzeAbsPlatzhalter(text);
    }
    QString ReplaceRecipientPlaceholders(const QString& text) override {
        return m_doc.ErsetzeEmpfPlatzhalter(text);
    }
    QString ProgramFolder() const override {
        return CServices::Profile().DeploymentSetting(
            "TES_DATA_DIR", QStringLiteral("Mail"), QStringLiteral("TextFolder"),
            m_doc.App() && !m_doc.App()->ProgramFolder().isEmpty() ? m_doc.App()->ProgramFolder()
                                                                   : DataFiles::Folder());
    }
    int HelpFile() const override {
        return m_doc.m_pLogIn && m_doc.m_pLogIn->UserNr != 0 ? m_doc.m_pLogIn->Sprache - 1 : 0;
    }

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    bool TakeMarkedNumbers(int messageWhenNone) override {
        return m_doc.TakeMarkedNumbers(messageWhenNone);
    }
    const QList<uint32_t>& MarkedNumbers() const override { return m_doc.m_markedNumbers; }
    bool WasLoggedOff() override { return m_doc.WasLoggedOff(); }
    QWidget* Window() const override { return m_doc.Frame(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    CIOAdressen* Addresses() const override { return m_doc.Logon().AddressTable(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    CInfoData* InfoData() const override { return m_doc.Logon().InfoData(); }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    void RefreshEvents() override {
        if (CFTesInfo* info = m_doc.InfoFrame())
            info->RefreshEvents(m_doc.CurrentTesNr());
    }
    bool ReadGlobalDurchwahl() override { return m_doc.AutomationSenders().ReadGlobalDurchwahl(); }
    bool SenderIsUsers() const override {
        const CPellform* record = m_doc.AutomationSenders().Record();
        return record && record->usernr > 0;
    }
    bool LeseAdresse(long number) override { return m_doc.LeseAdresse(number); }
    QString HoleAdressNr(short level) override { return m_doc.HoleAdressNr(level); }
    QString HoleName(short level) override { return m_doc.HoleName(level); }
    QString HoleVorname(short level) override { return m_doc.HoleVorname(level); }
    QString HoleEmail(short level) override { return m_doc.HoleEmail(level); }
    QString HoleSMS(short level) override { return m_doc.HoleSMS(level); }
    QString HoleWAP(short level) override { return m_doc.HoleWAP(level); }
    QString HoleKomm(short entry, short level) override { return m_doc.HoleKomm(entry, level); }
    bool RunContactHistoryDialog(long sender1, long sender2, QString* path) override {
        return m_doc.Letters().RunContactHistoryDialog(0, sender1, sender2, path);
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CTesMail> MakeTesMail(CTesDoc& doc) {
    return std::make_unique<CTesMail>(std::make_unique<CTesMailHost>(doc));
}

void CTesDoc::OnAusgabeEmailFaxSmsWap() {
    m_pMail->OnAusgabeEmailFaxSmsWap();
}
