// "Anwählen..." of the row menu: the dialling dialog on the context row's address, with the
// call log of the logon and the contact history it writes to; "Telefonanrufe...": the call log.

#include "TesDoc.h"

#include "DialDocument.h"
#include "DlgTelefondaten.h"
#include "DlgTelefonwahl.h"
#include "FTesInfo.h"
#include "LogIn.h"
#include "TesCalls.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "format/AdressFormatierer.h"
#include "history/IOInfoData.h"
#include "logon/IOLogIn.h"

// The document as the dialling dialog sees it.
class CTesDialDocument : public CDialDocument {
public:
    explicit CTesDialDocument(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    // Without a logon object there is no connection, and the dialog receives null.
    CExDatabase* Database() const override {
        return m_doc.m_pIOLogIn ? m_doc.m_pIOLogIn->GetDB1() : nullptr;
    }
    int HelpFile() const override {
        // Sprache counts from 1 and the result from 0: language 2 gives 1. Without a logged-on
        // user the answer is 0.
        return m_doc.m_pLogIn && m_doc.m_pLogIn->UserNr != 0 ? m_doc.m_pLogIn->Sprache - 1 : 0;
    }
    bool ReadCurrentAddress() override {
        CAdresse* record = m_doc.Logon().CurrentRecord();
        const CAdressCache* cache = m_doc.Logon().Cache();
        // Row 0 is the header and address rows count from 1, so row 1 belongs to Ids().at(0). With
        // 10 cached ids, rows 1 to 10 pass and row 11 is refused.
        const int row = m_doc.List().ContextRow();
        if (!record || !cache || !m_doc.Logon().AddressTable() || row < 1 ||
            row > cache->Ids().size())
            return false;
        // The whole address: the list's cache holds only the shown columns.
        if (!m_doc.Logon().AddressTable()->Read(long(cache->Ids().at(row - 1)), record))
            return false;
        // LogOutgoingCall and AddCurrentEvent take the address from this number, so a successful
        // read has to come before them. After a failed read the earlier number stays.
        m_doc.List().SetCurrentTesNr(long(record->TESNR));
        return true;
    }
    QString CurrentFieldText(int code) override {
        CAdressFormatierer* formatter = m_doc.Logon().Formatter();
        CAdresse* record = m_doc.Logon().CurrentRecord();
        return formatter && record ? formatter->GetFieldText(*record, code) : QString();
    }
    QString FieldCaption(int code) const override {
        return m_doc.Logon().FieldCaptions().value(code);
    }
    const CCallLog& CallLog() const override { return m_doc.Calls().CallLog(); }
    void LogOutgoingCall(const QString& number) override {
        CCallLogEntry call;
        // Without a logon record the call is logged under user 0.
        call.userNr = m_doc.m_pLogIn ? uint32_t(m_doc.m_pLogIn->UserNr) : 0;
        call.tesNr = uint32_t(m_doc.List().CurrentTesNr());
        call.direction = CCallLogEntry::Outgoing;
        call.start = CallLogTime();
        // The entry is written with a single moment as both start and end, so its length is zero.
        call.end = call.start;
        call.number = number;
        m_doc.Calls().AddCall(call);
    }
    void AddCurrentEvent(int type, const QString& details) override {
        CInfoData* history = m_doc.Logon().InfoData();
        if (!history)
            return;
        // Unlike an incoming call, this event is attached to the process that is current in the
        // logon.
        history->AddEvent({int32_t(m_doc.List().CurrentTesNr())}, m_doc.Logon().CurrentProcess(),
                          type, details);
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(m_doc.List().CurrentTesNr());
    }

private:
    CTesDoc& m_doc;
};

void CTesDoc::OnAnwaehlen() {
    // Declared before the dialog, which keeps a pointer to it, so the dialog is destroyed first.
    CTesDialDocument dial(*this);
    CDlgTelefonwahl dialog;
    dialog.m_pDoc = &dial;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    // Checked as the last step before opening, so that a lost logon leaves the dialog unopened.
    if (!m_bLoggedOn || WasLoggedOff())
        return;
    dialog.DoModal();
}

void CTesDoc::OnTelefonanrufe() {
    CTesDialDocument dial(*this);
    // Here the main frame is the parent. The dialog gets the same adapter type as the dialling
    // dialog and reads the calls through its CallLog().
    CDlgTelefondaten dialog(m_pWindows->Frame());
    dialog.m_pDoc = &dial;
    dialog.m_pLogIn = m_pLogIn.get();
    dialog.m_pIOLogIn = m_pIOLogIn.get();
    if (WasLoggedOff())
        return;
    dialog.DoModal();
}
