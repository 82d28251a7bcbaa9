// The document's side of the output commands: the formatter, the list's red addresses and
// context row, the output submenus' formats, the contact history and the label preview.

#include "OutputDialogDocument.h"
#include "TesDoc.h"
#include "TesDocTopics.h"
#include "TesOutput.h"

#include "FTesInfo.h"
#include "MainFrame.h"
#include "StatusPanes.h"
#include "address/IOAdressen.h"

// The document as the output dialogs see it.
class CTesOutputDialogDocument : public COutputDialogDocument {
public:
    explicit CTesOutputDialogDocument(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }

private:
    CTesDoc& m_doc;
};

// The document as the output commands see it. Most calls pass straight through, so pointers may be
// null whenever the document's own are.
class CTesOutputHost : public COutputHost {
public:
    explicit CTesOutputHost(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    CIOAdressen* Addresses() const override { return m_doc.Logon().AddressTable(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    CAdressCache* Cache() const override { return m_doc.Logon().Cache(); }
    // Returned as a reference, so a current record must exist before this is called; unlike the
    // pointers above, the result cannot be tested.
    CAdresse& HeadRecord() const override { return *m_doc.Logon().CurrentRecord(); }
    int ContextRow() const override { return m_doc.List().ContextRow(); }
    const QList<int>& PreferredKommFields() const override {
        return m_doc.Logon().m_preferredKommFields;
    }
    const QStringList& LinkFormatNames() const override {
        return m_doc.Logon().Lookups().linkFormatNames;
    }
    CSavedItemLists& SavedItems() override { return m_doc.Layouts().SavedItems(); }
    bool TakeMarkedNumbers(int messageWhenNone) override {
        return m_doc.List().TakeMarkedNumbers(messageWhenNone);
    }
    // Writable, unlike the numbers the mail command gets: a change made here changes the list's
    // own collected numbers.
    QList<uint32_t>& MarkedNumbers() override { return m_doc.List().MarkedNumbers(); }
    void SetStatusText(const QString& text) const override { m_doc.StatusPanes().SetText(text); }
    // A message given by number can be shown again in another language when the menus are
    // relabelled; a free text stays as it was set.
    void SetStatusMessage(int number) const override { m_doc.StatusPanes().SetMessage(number); }
    CInfoData* InfoData() const override { return m_doc.Logon().InfoData(); }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    void RefreshEvents() override {
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
    }
    QWidget* Window() const override { return m_doc.Windows().Frame(); }
    // Points to a member of this host. The caller must not delete it or keep it longer than the
    // host.
    COutputDialogDocument* OutputDialogDocument() override { return &m_dialogs; }

private:
    CTesDoc& m_doc;
    // Built from m_doc, so it has to stay declared below it: members are initialised in the order
    // of declaration.
    CTesOutputDialogDocument m_dialogs{m_doc};
};

// The output object owns the host, which holds only a reference to the document; the document has
// to outlive both.
std::unique_ptr<CTesOutput> MakeTesOutput(CTesDoc& doc) {
    return std::make_unique<CTesOutput>(std::make_unique<CTesOutputHost>(doc));
}

// The menu id is handed on unchanged here and in the commands below, so its meaning is settled in
// the output object.
void CTesDoc::OnAusgabeZwischenablage(int id) {
    m_pOutput->OnAusgabeZwischenablage(id);
}

// The one output command here that returns a result, so its caller can tell how the output object
// answered.
bool CTesDoc::OnAusgabeDatei(int id) {
    return m_pOutput->OnAusgabeDatei(id);
}

void CTesDoc::OnAusgabeEtikettendruck(int id) {
    m_pOutput->OnAusgabeEtikettendruck(id);
}

void CTesDoc::OnEtikettenDrucken() {
    m_pOutput->OnEtikettenDrucken();
}

void CTesDoc::OnAusgabeAusgabeformate(int id) {
    m_pOutput->OnAusgabeAusgabeformate(id);
}

void CTesDoc::CopyMarkedForOutlook() {
    m_pOutput->CopyMarkedForOutlook();
}

void CTesDoc::OnInternetSeiteOeffnen() {
    m_pOutput->OnInternetSeiteOeffnen();
}

void CTesDoc::OnKontextAusgabeformat(int id) {
    m_pOutput->OnKontextAusgabeformat(id);
}
