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
    // The host keeps a reference, not a copy, so a call answers with the document's state at that
    // moment, also after the logon has changed.
    explicit CTesMailHost(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    bool IsFunctionAllowed(int n) const override { return m_doc.IsFunctionAllowed(n); }
    // Null without a logon's IO object, so a caller has to test the result before using it.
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
        return m_doc.Automation().Placeholders().SenderNames();
    }
    QStringList RecipientPlaceholders() const override {
        return m_doc.Automation().Placeholders().RecipientNames();
    }
    // Both lists are emptied first, so without a sender table or a logon the caller gets empty
    // lists and not those of an earlier call. Neither pointer may be null.
    void ListSenders(bool ownDepartment, QList<uint32_t>* tesNrs, QStringList* names) override {
        tesNrs->clear();
        names->clear();
        if (m_doc.Automation().Senders().Table() && m_doc.m_pLogIn)
            m_doc.Automation().Senders().Table()->ListFor(*m_doc.m_pLogIn, tesNrs, names,
                                                          ownDepartment);
    }
    void LoadSender(long tesNr) override { m_doc.Automation().Senders().LeseQFAdresse(tesNr); }
    bool ExtensionOnly() const override { return m_doc.Automation().Senders().HoleQFDurchwahl(); }
    void SetExtensionOnly(bool on) override { m_doc.Automation().Senders().SetExtensionFlag(on); }
    QString ReplaceSenderPlaceholders(const QString& text) override {
        return m_doc.Automation().Placeholders().ErsetzeAbsPlatzhalter(text);
    }
    QString ReplaceRecipientPlaceholders(const QString& text) override {
        return m_doc.Automation().Placeholders().ErsetzeEmpfPlatzhalter(text);
    }
    // The last argument is the application's program folder; when there is no application, or its
    // folder is empty, DataFiles::Folder() takes its place.
    QString ProgramFolder() const override {
        return CServices::Profile().DeploymentSetting(
            "TES_DATA_DIR", QStringLiteral("Mail"), QStringLiteral("TextFolder"),
            m_doc.App() && !m_doc.App()->ProgramFolder().isEmpty() ? m_doc.App()->ProgramFolder()
                                                                   : DataFiles::Folder());
    }
    // Turns the language number, which counts from 1, into an index from 0: language 2 gives 1.
    // Without a logon, or with user number 0, the answer is 0, the same as for language 1.
    int HelpFile() const override {
        return m_doc.m_pLogIn && m_doc.m_pLogIn->UserNr != 0 ? m_doc.m_pLogIn->Sprache - 1 : 0;
    }

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    bool TakeMarkedNumbers(int messageWhenNone) override {
        return m_doc.List().TakeMarkedNumbers(messageWhenNone);
    }
    // A reference to the list's own numbers. A caller that must keep them while the list may
    // collect others has to take a copy.
    const QList<uint32_t>& MarkedNumbers() const override { return m_doc.List().MarkedNumbers(); }
    bool WasLoggedOff() override { return m_doc.WasLoggedOff(); }
    QWidget* Window() const override { return m_doc.Windows().Frame(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    CIOAdressen* Addresses() const override { return m_doc.Logon().AddressTable(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    CInfoData* InfoData() const override { return m_doc.Logon().InfoData(); }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    // Reads the events again for the list's current address, which need not be one of the
    // recipients. Without an info frame there is nothing to do.
    void RefreshEvents() override {
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
    }
    bool ReadGlobalDurchwahl() override {
        return m_doc.Automation().Senders().ReadGlobalDurchwahl();
    }
    // False also when no sender record is held, so false alone does not tell that a sender was
    // loaded.
    bool SenderIsUsers() const override {
        const CPellform* record = m_doc.Automation().Senders().Record();
        return record && record->usernr > 0;
    }
    // This and the Hole methods below go to the same automation object. Those take a level or
    // entry but no address number, so the address they answer for depends on that object's state
    // and not on the call.
    bool LeseAdresse(long number) override {
        return m_doc.Automation().Addresses().LeseAdresse(number);
    }
    QString HoleAdressNr(short level) override {
        return m_doc.Automation().Addresses().HoleAdressNr(level);
    }
    QString HoleName(short level) override {
        return m_doc.Automation().Addresses().HoleName(level);
    }
    QString HoleVorname(short level) override {
        return m_doc.Automation().Addresses().HoleVorname(level);
    }
    QString HoleEmail(short level) override {
        return m_doc.Automation().Addresses().HoleEmail(level);
    }
    QString HoleSMS(short level) override { return m_doc.Automation().Addresses().HoleSMS(level); }
    QString HoleWAP(short level) override { return m_doc.Automation().Addresses().HoleWAP(level); }
    QString HoleKomm(short entry, short level) override {
        return m_doc.Automation().Addresses().HoleKomm(entry, level);
    }
    // The first argument is fixed at 0 here; the mail command chooses only the two senders and
    // where the path is written.
    bool RunContactHistoryDialog(long sender1, long sender2, QString* path) override {
        return m_doc.Letters().RunContactHistoryDialog(0, sender1, sender2, path);
    }

private:
    CTesDoc& m_doc;
};

// The mail object takes over the host, and the host refers back to the document. The document must
// therefore live longer than the object returned here.
std::unique_ptr<CTesMail> MakeTesMail(CTesDoc& doc) {
    return std::make_unique<CTesMail>(std::make_unique<CTesMailHost>(doc));
}

// The logon is not tested at this point; the mail object can ask for it through the host's
// IsLoggedOn and WasLoggedOff.
void CTesDoc::OnAusgabeEmailFaxSmsWap() {
    m_pMail->OnAusgabeEmailFaxSmsWap();
}
