#include "TesDoc.h"

#include "DlgAdresse.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "FilterDocument.h"
#include "KeyComboBox.h"
#include "LogIn.h"
#include "MainFrame.h"
#include "StatusPanes.h"
#include "TesApp.h"
#include "TesCalls.h"
#include "TesCommands.h"
#include "TesDocTopics.h"
#include "TesLetters.h"
#include "TesMail.h"
#include "TesOutput.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "admin/IOUEinst.h"
#include "core/ListBatch.h"
#include "logon/IOLogIn.h"

#include "MessageBox.h"
#include "Services.h"
#include "WaitCursor.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>

#include <optional>

// The document as the formatter sees it. The document fills the lists of the logon into it.
class CTesFormatterDocument : public CFormatterDocument {
public:
    explicit CTesFormatterDocument(CTesDoc& doc) : m_doc(doc) {}

    bool IsFunctionAllowed(int function) const override {
        return m_doc.IsFunctionAllowed(function);
    }
    int GetSchutz(int field, const CAdresse& address) override {
        return m_doc.Logon().GetSchutz(field, address);
    }
    int CurrentProcess() const override { return m_doc.Logon().CurrentProcess(); }
    QString CurrentProcessName() const override {
        return m_doc.Windows().InfoFrame() ? m_doc.Windows().InfoFrame()->CurrentProcessName()
                                           : QString();
    }
    QList<int> SelectedListRows() const override { return m_doc.List().ListModel()->MarkedRows(); }
    const QList<uint32_t>& AddressSelection() const override {
        return m_doc.List().AddressSelection();
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CFormatterDocument> MakeTesFormatterDocument(CTesDoc& doc) {
    return std::make_unique<CTesFormatterDocument>(doc);
}

// The document as the logon's objects see it: the skeleton's logon, the status pane, the info
// window, and the filters and automation objects made and ended among the table objects.
class CTesLogonHost : public CLogonHost {
public:
    explicit CTesLogonHost(CTesDoc& doc) : m_doc(doc) {}

    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    bool IsLoggedOn() const override { return m_doc.IsLoggedOn(); }
    QString Msg(int number) const override { return m_doc.Msg(number); }
    void SetStatusMessage(int number) const override { m_doc.StatusPanes().SetMessage(number); }
    CFTesInfo* InfoFrame() const override { return m_doc.Windows().InfoFrame(); }
    void CreateFilterObjects(CExDatabase* db) override { m_doc.Layouts().Filters().Create(db); }
    void ResetFilterObjects() override { m_doc.Layouts().Filters().Reset(); }
    void StartAutomationLogon(CExDatabase* db) override {
        m_doc.Automation().Addresses().StartLogon();
        m_doc.Automation().Senders().StartLogon(db);
    }
    void EndAutomationLogon() override {
        m_doc.Automation().Addresses().EndLogon();
        m_doc.Automation().Senders().EndLogon();
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CTesLogon> MakeTesLogon(CTesDoc& doc, CFormatterDocument& formatterDocument) {
    return std::make_unique<CTesLogon>(std::make_unique<CTesLogonHost>(doc), formatterDocument);
}

// The logon's marks stand for the session checks while the object lives; at its end they are
// asked again of whatever logon the document then has.
class MarksStand {
public:
    explicit MarksStand(CTesDoc* doc) : m_doc(doc) { Set(true); }
    ~MarksStand() { Set(false); }
    MarksStand(const MarksStand&) = delete;
    MarksStand& operator=(const MarksStand&) = delete;

private:
    void Set(bool on) {
        if (CIOLogIn* logon = m_doc->IOLogIn())
            logon->SetMarksStand(on);
    }
    CTesDoc* m_doc;
};

CTesDoc::CTesDoc(CTesApp* app, CTextTable* texts, const QString& startString)
    : CProgramDoc(app, texts, startString, QStringLiteral("A"), "hdav.htm"), m_pApp(app),
      m_pWindows(std::make_unique<CTesWindows>()), m_pFilterDocument(MakeTesFilterDocument(*this)),
      m_pReportDocument(MakeTesReportDocument(*this)),
      m_pFormatterDocument(MakeTesFormatterDocument(*this)), m_pSheetHost(MakeTesSheetHost(*this)),
      m_pPickDocument(MakeTesPickDocument(*this)),
      m_pAutomation(MakeTesAutomation(*this, *m_pPickDocument)),
      m_pStatusPanes(MakeTesStatusPanes(*this)) {
    m_pList = MakeTesAddressList(*this);
    m_pCalls = MakeTesCalls(*this);
    m_pLetters = MakeTesLetters(*this);
    m_pMail = MakeTesMail(*this);
    m_pOutput = MakeTesOutput(*this);
    m_pLogon = MakeTesLogon(*this, *m_pFormatterDocument);
    m_pLayouts = MakeTesLayouts(*this);
}

CTesDoc::~CTesDoc() {
    Logout();
}

void CTesDoc::OnAnmelden() {
    if (!ConfirmNewLogon())
        return;
    if (m_pTexts)
        m_nLanguage = m_pTexts->GetLanguage();

    std::optional<CWaitCursor> wait(std::in_place);
    m_pList->AddressHistory().Clear();
    m_pList->SetPoolView(false);

    m_pStatusPanes->SetMessage(162);
    Logout();
    m_pStatusPanes->SetMessage(162);

    const int error = OpenLogon();
    if (error != CIOLogIn::ErrNone) {
        wait.reset();
        LogonFailed(error);
        return;
    }
    // Up to the follow-up list the logon's own steps ask whether the user was logged off: the
    // marks it wrote and read back a moment ago answer them.
    std::optional<MarksStand> marksStand(std::in_place, this);

    TakeLogonLanguage();

    m_pLogon->CreateTableObjects();

    m_pStatusPanes->SetMessage(675);
    // No layout, evaluation or filter is in force yet.
    Layouts().Filters().ReadDefaults();

    m_pLogon->CreateSheetRecords();

    RelabelMenus(m_nLanguage);
    m_pWindows->AttachInfoFrame(this, m_pLogIn.get(), m_pIOLogIn.get());

    if (!CheckMobileCopyAtLogon())
        return;

    // The saved-item menus, the output formats, the field names and the attributes the first
    // screen shows come from one statement: each list alone would cost the logon a round trip
    // to the server. A failed read is reported, and each list is then read alone.
    CListBatch firstScreen;
    const int menuLists = Layouts().AddFilterMenuLists(firstScreen);
    const int fieldLists = m_pLogon->AddFieldLists(firstScreen);
    const CListBatch* read = firstScreen.Read(m_pIOLogIn->GetDB1()) ? &firstScreen : nullptr;
    Layouts().ReloadFilterMenus(read, menuLists);
    // Before the follow-up list: a client that asks while it is open gets the names.
    m_pAutomation->Placeholders().BuildPlaceholderLists();
    if (m_pWindows->Frame() && m_pWindows->Frame()->QuickSearchCombo())
        m_pWindows->Frame()->QuickSearchCombo()->setEnabled(true);

    m_pStatusPanes->SetMessage(678);
    m_pLogon->EnumerateSystemLocales();

    m_pStatusPanes->SetMessage(676);
    m_pLogon->LoadKindNames();

    m_pStatusPanes->SetMessage(677);
    m_pLogon->LoadFieldLists(read, fieldLists);
    m_pLogon->LoadAttributeLists(true, read, fieldLists);

    m_pStatusPanes->SetMessage(141);
    // The start evaluation's selection runs once, when SelectStartLayout applies it; until then
    // the list holds no rows (nor a former logon's).
    m_pList->SetRowCount(m_pLogon->Cache() ? m_pLogon->Cache()->SetIds({}) : 0);

    m_pWindows->FindListView();
    m_pList->ListModel()->SetLocked(true);
    m_pStatusPanes->SetMessage(204);
    const int startEntry = Layouts().SelectStartLayoutAtLogon();
    m_pStatusPanes->SetMessage(204, QStringLiteral("E"));
    m_pList->ListModel()->SetLocked(false);
    m_pList->ListModel()->Redraw();
    m_pStatusPanes->SetMessage(204, QStringLiteral("E1"));
    if (m_pWindows->AttachReportFrame(m_pReportDocument.get()))
        m_pLayouts->ApplyReportFont(false);
    m_pStatusPanes->SetMessage(204, QStringLiteral("E1a"));

    if (m_pWindows->Frame() && m_pWindows->Frame()->OuterSplitter()) {
        QSplitter* outer = m_pWindows->Frame()->OuterSplitter();
        const int height = qMax(0, outer->height());
        const int upper = height * 2 / 3;
        outer->setSizes({upper, height - upper});
    }
    // The DIN 5008 mode is the login record's (DinModus); the view commands read it from there.
    wait.reset();

    m_pList->SetPoolView(false);
    m_pStatusPanes->SetMessage(204, QStringLiteral("E2"));

    if (m_pLogIn->UserNr < 0) {
        m_pLogIn->SetBrowser(-1);
    } else if (const CIOLogIn::KeptSettings* kept = m_pIOLogIn->LogonSettings()) {
        m_pLogIn->SetBrowser(kept->user.LineDevice());
    } else {
        CIOUEinst settings(m_pIOLogIn->GetDB1(), m_pLogIn.get());
        CUEinst row;
        settings.Read(m_pLogIn->UserNr, &row);
        m_pLogIn->SetBrowser(row.LineDevice());
    }
    // From here on the settings are read where they are used: another program may change them.
    m_pIOLogIn->DropLogonSettings();
    m_pStatusPanes->SetMessage(204, QStringLiteral("E3"));
    if (m_pLogIn->Browser >= 0)
        m_pCalls->StartCallMonitoring();

    // The sheet's lookup lists and countries are read as a sheet opens (also from a line of
    // the follow-up list): the first screen shows none of them.
    m_pStatusPanes->SetMessage(694);
    if (WasLoggedOff())
        return;
    marksStand.reset();
    // Shown only when something is due; the logon says nothing otherwise.
    RunFollowUpList();
    // The sheet that a line opened may have found the logon ended.
    if (!m_bLoggedOn)
        return;

    m_pStatusPanes->SetMessage(355);
    RelabelMenus(m_nLanguage);
    // Commands without their right look as the user's group wants them.
    ApplyLockedLook();
    CheckHelpZoneSettings();

    if (m_pWindows->Frame() && m_pWindows->Frame()->LayoutCombo() && startEntry >= 0 &&
        startEntry < m_pWindows->Frame()->LayoutCombo()->count()) {
        // Selecting the entry shows what is in force; it applies nothing again.
        const QSignalBlocker blocker(m_pWindows->Frame()->LayoutCombo());
        m_pWindows->Frame()->LayoutCombo()->setCurrentIndex(startEntry);
    }
    emit SessionChanged();
}

void CTesDoc::Logout() {
    const bool hadLogon = m_pIOLogIn || m_pLogIn;
    if (m_pIOLogIn)
        m_pCalls->StopCallMonitoring();
    m_pSheetHost->DropAddressSheet();
    if (m_pApp)
        m_pApp->SaveWindowPlacement();

    if (m_pLogon->Cache() && m_pWindows->ListView()) {
        m_pList->ListModel()->SetColCount(0);
        m_pList->ListModel()->SetRowCount(0);
    }
    m_pList->SetRowCount(0);
    m_pList->SetCurrentRow(0);
    m_pList->SetCurrentTesNr(0);
    // The word processor's connection belongs to the logon; documents already shown stay.
    m_pLetters->Disconnect();
    // So do its calls.
    m_pCalls->ClearCallLog();

    if (m_pWindows->Frame()) {
        if (QComboBox* combo = m_pWindows->Frame()->LayoutCombo()) {
            combo->clear();
            combo->setEnabled(false);
        }
        Layouts().SavedItems().ComboList().clear();
        if (QComboBox* combo = m_pWindows->Frame()->QuickSearchCombo()) {
            combo->clear();
            combo->setEnabled(false);
        }
    }
    if (m_pWindows->InfoFrame()) {
        m_pWindows->InfoFrame()->ShowToolBar(false);
        m_pWindows->InfoFrame()->DestroyEventView();
        // The frame keeps no link to a logon that is gone.
        m_pWindows->InfoFrame()->SetDoc(this, nullptr, nullptr);
        m_pWindows->DetachInfoFrame();
        if (m_pWindows->Frame() && m_pWindows->Frame()->OuterSplitter()) {
            QSplitter* outer = m_pWindows->Frame()->OuterSplitter();
            outer->setSizes({0, qMax(0, outer->height())});
        }
    }
    if (m_pWindows->ReportFrame()) {
        m_pWindows->ReportFrame()->ShowToolBar(false);
        if (m_pWindows->ReportFrame()->HasReportView()) {
            Layouts().ListLayout().reportLeft = QStringLiteral("00000000");
            Layouts().ListLayout().reportRight = QStringLiteral("00000000");
            m_pWindows->ReportFrame()->ShowReport(m_pList->CurrentTesNr());
            m_pWindows->ReportFrame()->DestroyReportView();
        }
        m_pWindows->DetachReportFrame();
    }
    m_pList->ListModel()->Redraw();

    m_pLogon->DeleteTableObjects();
    m_pLogon->DeleteSheetRecords();
    // The logon procedure's destruction logs the user off and closes the connections.
    ResetLogon();
    // The next logon reads the sender's extension flag anew; the flag itself stays.
    m_pAutomation->Senders().ForgetExtensionFlag();
    m_pLogon->ForgetListsLanguage();
    ApplyLockedLook();
    if (hadLogon)
        emit SessionChanged();
}

void CTesDoc::OnCloseDocument() {
    Logout();
}

void CTesDoc::OnReconnected() {
    // What the panes read while the connection was gone came back empty: the list's cells, the
    // report and the events of the current address are read again.
    if (m_pLogon->Cache())
        m_pLogon->Cache()->Invalidate();
    if (m_pList->ListModel())
        m_pList->ListModel()->Redraw();
    const long current = m_pList->CurrentTesNr();
    if (m_pWindows->ReportFrame() && m_pWindows->ReportFrame()->HasReportView())
        m_pWindows->ReportFrame()->ShowReport(current);
    if (m_pWindows->InfoFrame())
        m_pWindows->InfoFrame()->RefreshEvents(current);
    CDlgAdresse* sheet = m_pSheetHost->AddressSheet();
    const QString cut = sheet ? sheet->SettleCutSave() : QString();
    if (!cut.isEmpty())
        CServices::Messages().Show(cut, MessageButtons::Ok, MessageIcon::Information);
    const QString holder = sheet ? sheet->RetakeLock() : QString();
    if (!holder.isEmpty())
        CServices::Messages().Show(CTextTable::Format(Msg(1082), {holder}), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
}

bool CTesDoc::IsFunctionAllowed(int n, int) const {
    return HasFunction(n);
}
