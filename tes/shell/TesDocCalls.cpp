// The document's side of the calls: the caller's address brought forward in the list and on the
// address sheet, the call's event in the contact history, the window to the front.

#include "TesDoc.h"
#include "TesDocTopics.h"

#include "DlgAdresse.h"
#include "FTesInfo.h"
#include "MainFrame.h"
#include "MessageBox.h"
#include "Services.h"
#include "StatusPanes.h"
#include "TesCalls.h"
#include "TextTable.h"
#include "history/IOInfoData.h"

// Most answers are passed straight on to the document. The three methods defined further down join
// several steps, and their order matters.
class CTesCallsHost : public CCallsHost {
public:
    explicit CTesCallsHost(CTesDoc& doc) : m_doc(doc) {}

    CTextTable* Texts() const override { return m_doc.Texts(); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOAdressen* Addresses() const override { return m_doc.Logon().AddressTable(); }
    void SetStatusText(const QString& text) const override { m_doc.StatusPanes().SetText(text); }
    void SetStatusMessage(int number, const QString& suffix) const override {
        m_doc.StatusPanes().SetMessage(number, suffix);
    }
    void ShowCaller(uint32_t tesNr, const QString& number) override;
    void AddIncomingCallEvent(uint32_t tesNr, const QString& message) override;
    void RaiseWindow() override;

private:
    CTesDoc& m_doc;
};

namespace TesDocCallsLocal {

// The contact-history event of an incoming call.
constexpr int kIncomingCallEvent = 2;
// Stands where the dialling dialog passes the current process: an incoming call is recorded
// without tying it to one.
constexpr int kNoProcess = -1;

} // namespace TesDocCallsLocal

// The returned object takes over the host, while the host merely refers to doc.
std::unique_ptr<CTesCalls> MakeTesCalls(CTesDoc& doc) {
    return std::make_unique<CTesCalls>(std::make_unique<CTesCallsHost>(doc));
}

void CTesCallsHost::ShowCaller(uint32_t tesNr, const QString& number) {
    // An open address sheet may hold unfinished input, so the user is asked before the list or the
    // sheet is moved. Without an open sheet there is nothing to lose and no question.
    if (CDlgAdresse* sheet = m_doc.SheetHost().AddressSheet()) {
        int question = 0;
        if (sheet->m_nMode == CDlgAdresse::ModeNew)
            question = 797;
        else if (sheet->m_nMode == CDlgAdresse::ModeSearch)
            question = 796;
        else if (sheet->IsModified())
            question = 798;
        // The number of the message to show, with 0 for no question. The mode is tested before the
        // changes, so a modified sheet in new-address mode asks 797 and not 798.
        if (question != 0) {
            const int answer = CServices::Messages().Show(
                CTextTable::Format(m_doc.Msg(question), {number}), MessageButtons::YesNo,
                MessageIcon::Exclamation, 0, true);
            if (answer != IDYES)
                return;
            // Yes gives up the input, so the flag is cleared before the steps below move the sheet
            // to another address.
            sheet->SetModifiedFlag(false);
        }
    }
    // The sheet is opened for the list's current address, so the list has to move first. If it
    // cannot reach the address, no sheet is opened.
    if (!m_doc.List().MoveToAddress(long(tesNr), 0))
        return;
    m_doc.OnAnschrift();
    // Out of the new-address or search mode the sheet does not load the address itself.
    CDlgAdresse* sheet = m_doc.SheetHost().AddressSheet();
    // Both the sheet's own number and that of its loaded record must be the caller's. If either
    // differs, or no record is loaded, the sheet still shows something else.
    if (sheet && (sheet->m_nTesNr != long(tesNr) || !sheet->m_pAdresse ||
                  long(sheet->m_pAdresse->TESNR) != long(tesNr)))
        m_doc.SheetHost().RetargetAddressSheet(long(tesNr));
}

void CTesCallsHost::AddIncomingCallEvent(uint32_t tesNr, const QString& message) {
    using namespace TesDocCallsLocal;
    // Without a contact history nothing is recorded, and the info window has nothing new to read.
    if (CInfoData* history = m_doc.Logon().InfoData()) {
        history->AddEvent({int32_t(tesNr)}, kNoProcess, kIncomingCallEvent, message);
        // Refreshed after the event is added, so that an open info window reads the new event too.
        if (CFTesInfo* info = m_doc.Windows().InfoFrame())
            info->RefreshEvents(long(tesNr));
    }
}

void CTesCallsHost::RaiseWindow() {
    if (CMainFrame* frame = m_doc.Windows().Frame()) {
        // Showing the window comes first because it also brings back a minimised one, which
        // raising alone would not do. Only then can it go to the top and take the focus.
        frame->showMaximized();
        frame->raise();
        frame->activateWindow();
    }
}
