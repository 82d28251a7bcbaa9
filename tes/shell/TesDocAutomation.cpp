// The document as the automation's objects, the automation server and the automation client
// see it: what each takes of the logon, the list and the filter tables.

#include "TesDoc.h"
#include "TesDocTopics.h"
#include "TesOutput.h"

// What the address buffers, the senders and the number list take of the logon.
class CTesAutomationHost : public CAutomationHost {
public:
    // Only the reference is kept, so doc must outlive this object. Each answer is looked up in the
    // document at the moment of the call and nothing is cached here, so a new logon needs no
    // update of the host.
    explicit CTesAutomationHost(CTesDoc& doc) : m_doc(doc) {}

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    // The tables and the formatter are plain pointers fetched through Logon() on each call. The
    // document tests its own for null before use, and a caller here has to do the same.
    CIOAdressen* AddressTable() const override { return m_doc.Logon().AddressTable(); }
    CIOAkten* FileTable() const override { return m_doc.Logon().FileTable(); }
    CIOVorgang* ProcessTable() const override { return m_doc.Logon().ProcessTable(); }
    CAdressFormatierer* Formatter() const override { return m_doc.Logon().Formatter(); }
    bool IsFunctionAllowed(int function) const override {
        return m_doc.IsFunctionAllowed(function);
    }
    // A result of 0 means the field may be shown. CTesDoc::Shielded and CTesDoc::AttributeShown
    // read the value the same way.
    int GetSchutz(int field, const CAdresse& address) override {
        return m_doc.Logon().GetSchutz(field, address);
    }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    QStringList AddressKindNames() const override { return m_doc.Logon().AddressKindNames(); }
    // Hands out a reference into the logon object, not a copy, so a caller that keeps it sees
    // later changes.
    const QList<int>& PreferredKommFields() const override {
        return m_doc.Logon().m_preferredKommFields;
    }
    QList<uint32_t> ListNumbers() const override { return m_doc.List().ListNumbers(); }
    // The sender's numbers are given as extensions only.
    bool ExtensionOnly() override { return m_doc.Automation().Senders().HoleQFDurchwahl(); }

private:
    CTesDoc& m_doc;
};

// What the automation server and the placeholders take: the logon and the answering objects.
class CTesAutomationDocument : public CAutomationDocument {
public:
    explicit CTesAutomationDocument(CTesDoc& doc) : m_doc(doc) {}

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    // Not const, unlike IsLoggedOn(). The document's own commands call it just before they open a
    // dialog and give up when it returns true.
    bool WasLoggedOff() override { return m_doc.WasLoggedOff(); }
    CAutomationAddresses& AutomationAddresses() override { return m_doc.Automation().Addresses(); }
    CAutomationSenders& AutomationSenders() override { return m_doc.Automation().Senders(); }
    CAutomationPlaceholders& AutomationPlaceholders() override {
        return m_doc.Automation().Placeholders();
    }
    CAutomationNumberList& AutomationNumbers() override { return m_doc.Automation().Numbers(); }
    CAutomationClient& AutomationClient() override { return m_doc.Automation().Client(); }

private:
    CTesDoc& m_doc;
};

// What the automation client takes: the commands, the output submenus, the evaluation with
// the filter tables and the list.
class CTesAutomationClientDocument : public CAutomationClientDocument {
public:
    explicit CTesAutomationClientDocument(CTesDoc& doc) : m_doc(doc) {}

    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    // The same state that CTesDoc::OnCommand tests before it runs anything, so a command reported
    // here as disabled or not allowed would also be refused there.
    CCommandMenus::State CommandState(const CommandItem& item) const override {
        return m_doc.CommandState(item);
    }
    // The document drops an unusable command without a word and this call returns nothing. A
    // client that must know the outcome has to ask CommandState first.
    void OnCommand(int id) override { m_doc.OnCommand(id); }
    int OutputFormatId(int baseId, const QString& name) const override {
        return m_doc.Output().OutputFormatId(baseId, name);
    }
    CAuswertung* Evaluation() const override { return m_doc.Layouts().Evaluation(); }
    CIOSortFilter* IOSortFilter() const override {
        return m_doc.Layouts().Filters().IOSortFilter();
    }
    // The search filter's table is reached through Layouts() itself, while the sort, range and
    // attribute tables are reached through its Filters().
    CIOSuchFilter* IOSearchFilter() const override { return m_doc.Layouts().IOSearchFilter(); }
    CIOBerFilter* IORangeFilter() const override {
        return m_doc.Layouts().Filters().IORangeFilter();
    }
    CIOAttrFilter* IOAttrFilter() const override {
        return m_doc.Layouts().Filters().IOAttrFilter();
    }
    void UncheckFilterMenus(int kind) override { m_doc.Layouts().UncheckFilterMenus(kind); }
    // Takes a reference, so a caller passing on the result of Evaluation() must test that pointer
    // for null first.
    void ApplyEvaluation(CAuswertung& evaluation) override {
        m_doc.Layouts().ApplyEvaluation(evaluation);
    }
    CAddressListModel* ListModel() const override { return m_doc.List().ListModel(); }
    QWidget* MainWindow() const override { return m_doc.Windows().MainWindow(); }

private:
    CTesDoc& m_doc;
};

// The adapters only store their reference to doc while they are built, so making them asks nothing
// of the document yet.
std::unique_ptr<CTesAutomation> MakeTesAutomation(CTesDoc& doc, CPickDocument& pick) {
    // Each adapter is handed over as a unique_ptr, while doc stays with the caller and has to live
    // longer than the adapters that refer to it.
    return std::make_unique<CTesAutomation>(
        std::make_unique<CTesAutomationHost>(doc), std::make_unique<CTesAutomationDocument>(doc),
        std::make_unique<CTesAutomationClientDocument>(doc), pick);
}
