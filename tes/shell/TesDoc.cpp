#include "TesDoc.h"

#include "DlgAdresse.h"

#include "AddressListModel.h"
#include "FTesBericht.h"
#include "FTesInfo.h"
#include "FilterDocument.h"
#include "KeyComboBox.h"
#include "LogIn.h"
#include "MainFrame.h"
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
        return m_doc.InfoFrame() ? m_doc.InfoFrame()->CurrentProcessName() : QString();
    }
    QList<int> SelectedListRows() const override { return m_doc.ListModel()->MarkedRows(); }
    const QList<uint32_t>& AddressSelection() const override { return m_doc.AddressSelection(); }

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
    void SetStatusMessage(int number) const override { m_doc.SetStatusMessage(number); }
    CFTesInfo* InfoFrame() const override { return m_doc.InfoFrame(); }
    void CreateFilterObjects(CExDatabase* db) override { m_doc.Filters().Create(db); }
    void ResetFilterObjects() override { m_doc.Filters().Reset(); }
    void StartAutomationLogon(CExDatabase* db) override {
        m_doc.AutomationAddresses().StartLogon();
        m_doc.AutomationSenders().StartLogon(db);
    }
    void EndAutomationLogon() override {
        m_doc.AutomationAddresses().EndLogon();
        m_doc.AutomationSenders().EndLogon();
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CTesLogon> MakeTesLogon(CTesDoc& doc, CFormatterDocument& formatterDocument) {
    return std::make_unique<CTesLogon>(std::make_unique<CTesLogonHost>(doc), formatterDocument);
}

CTesDoc::CTesDoc(CTesApp* app, CTextTable* texts, const QString& startString)
    : CProgramDoc(app, texts, startString, QStringLiteral("A"), "hdav.htm"), m_pApp(app),
      m_pAutomationHost(MakeTesAutomationHost(*this)),
      m_pAutomationDocument(MakeTesAutomationDocument(*this)),
      m_pAutomationClientDocument(MakeTesAutomationClientDocument(*this)),
      m_pFilterDocument(MakeTesFilterDocument(*this)),
      m_pReportDocument(MakeTesReportDocument(*this)),
      m_pFormatterDocument(MakeTesFormatterDocument(*this)), m_pSheetHost(MakeTesSheetHost(*this)),
      m_pPickDocument(MakeTesPickDocument(*this)) {
    m_pListModel = std::make_unique<CAddressListModel>(
        [this](int row, int column) { return GetListCellText(row, column); });
    m_pCalls = MakeTesCalls(*this);
    m_pLetters = MakeTesLetters(*this);
    m_pMail = MakeTesMail(*this);
    m_pOutput = MakeTesOutput(*this);
    m_pLogon = MakeTesLogon(*this, *m_pFormatterDocument);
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
    m_addressHistory.Clear();
    m_bPoolView = false;

    SetStatusMessage(162);
    Logout();
    SetStatusMessage(162);

    const int error = OpenLogon();
    if (error != CIOLogIn::ErrNone) {
        wait.reset();
        LogonFailed(error);
        return;
    }

    TakeLogonLanguage();
    // The check marks of the language menu belonged to the logon before.
    m_checkedLanguage = 0;

    m_pLogon->CreateTableObjects();

    SetStatusMessage(675);
    // No layout, evaluation or filter is in force yet.
    m_filters.ReadDefaults();

    m_pLogon->CreateSheetRecords();

    RelabelMenus(m_nLanguage);
    AttachInfoFrame();

    if (!CheckMobileCopyAtLogon())
        return;

    ReloadFilterMenus();
    if (m_pFrame && m_pFrame->QuickSearchCombo())
        m_pFrame->QuickSearchCombo()->setEnabled(true);

    SetStatusMessage(678);
    m_pLogon->EnumerateSystemLocales();

    SetStatusMessage(676);
    m_pLogon->LoadKindNames();

    SetStatusMessage(677);
    m_pLogon->LoadFieldLists();
    m_pLogon->LoadAttributeLists(true);

    SetStatusMessage(679);
    m_pLogon->LoadCountryData();

    SetStatusMessage(141);
    // The start evaluation's selection runs once, when SelectStartLayout applies it; until then
    // the list holds no rows (nor a former logon's).
    m_nRowCount = m_pLogon->Cache() ? m_pLogon->Cache()->SetIds({}) : 0;

    FindListView();
    m_pListModel->SetLocked(true);
    SetStatusMessage(204);
    m_bFilterMenusRead = true;
    const int startEntry = SelectStartLayout();
    m_bFilterMenusRead = false;
    SetStatusMessage(204, QStringLiteral("E"));
    m_pListModel->SetLocked(false);
    m_pListModel->Redraw();
    SetStatusMessage(204, QStringLiteral("E1"));
    AttachReportFrame();
    SetStatusMessage(204, QStringLiteral("E1a"));

    if (m_pFrame && m_pFrame->OuterSplitter()) {
        QSplitter* outer = m_pFrame->OuterSplitter();
        const int height = qMax(0, outer->height());
        const int upper = height * 2 / 3;
        outer->setSizes({upper, height - upper});
    }
    // The DIN 5008 mode is the login record's (DinModus); the view commands read it from there.
    wait.reset();

    m_bPoolView = false;
    SetStatusMessage(204, QStringLiteral("E2"));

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
    SetStatusMessage(204, QStringLiteral("E3"));
    if (m_pLogIn->Browser >= 0)
        m_pCalls->StartCallMonitoring();

    // The lookup lists come before the follow-up list: a line of it opens the address sheet,
    // whose boxes offer them.
    m_pLogon->LoadLookupLists();
    SetStatusMessage(694);
    if (WasLoggedOff())
        return;
    // Shown only when something is due; the logon says nothing otherwise.
    RunFollowUpList();
    // The sheet that a line opened may have found the logon ended.
    if (!m_bLoggedOn)
        return;

    SetStatusMessage(355);
    RelabelMenus(m_nLanguage);
    // Commands without their right look as the user's group wants them.
    ApplyLockedLook();
    CheckHelpZoneSettings();

    if (m_pFrame && m_pFrame->LayoutCombo() && startEntry >= 0 &&
        startEntry < m_pFrame->LayoutCombo()->count()) {
        // Selecting the entry shows what is in force; it applies nothing again.
        const QSignalBlocker blocker(m_pFrame->LayoutCombo());
        m_pFrame->LayoutCombo()->setCurrentIndex(startEntry);
    }
    m_automationPlaceholders.BuildPlaceholderLists();
    emit SessionChanged();
}

void CTesDoc::Logout() {
    const bool hadLogon = m_pIOLogIn || m_pLogIn;
    if (m_pIOLogIn)
        m_pCalls->StopCallMonitoring();
    DropAddressSheet();
    if (m_pApp)
        m_pApp->SaveWindowPlacement();

    if (m_pLogon->Cache() && m_pView) {
        m_pListModel->SetColCount(0);
        m_pListModel->SetRowCount(0);
    }
    m_nRowCount = 0;
    m_nCurrentRow = 0;
    m_nCurrentTesNr = 0;
    // The word processor's connection belongs to the logon; documents already shown stay.
    m_pLetters->Disconnect();
    // So do its calls.
    m_pCalls->ClearCallLog();

    if (m_pFrame) {
        if (QComboBox* combo = m_pFrame->LayoutCombo()) {
            combo->clear();
            combo->setEnabled(false);
        }
        m_savedItems.ComboList().clear();
        if (QComboBox* combo = m_pFrame->QuickSearchCombo()) {
            combo->clear();
            combo->setEnabled(false);
        }
    }
    if (m_pInfoFrame) {
        m_pInfoFrame->ShowToolBar(false);
        m_pInfoFrame->DestroyEventView();
        // The frame keeps no link to a logon that is gone.
        m_pInfoFrame->SetDoc(this, nullptr, nullptr);
        m_pInfoFrame = nullptr;
        if (m_pFrame && m_pFrame->OuterSplitter()) {
            QSplitter* outer = m_pFrame->OuterSplitter();
            outer->setSizes({0, qMax(0, outer->height())});
        }
    }
    if (m_pReportFrame) {
        m_pReportFrame->ShowToolBar(false);
        if (m_pReportFrame->HasReportView()) {
            m_listLayout.reportLeft = QStringLiteral("00000000");
            m_listLayout.reportRight = QStringLiteral("00000000");
            m_pReportFrame->ShowReport(m_nCurrentTesNr);
            m_pReportFrame->DestroyReportView();
        }
        m_pReportFrame = nullptr;
    }
    m_pListModel->Redraw();

    m_pLogon->DeleteTableObjects();
    m_pLogon->DeleteSheetRecords();
    // The logon procedure's destruction logs the user off and closes the connections.
    ResetLogon();
    // The next logon reads the sender's extension flag anew; the flag itself stays.
    m_automationSenders.ForgetExtensionFlag();
    m_pLogon->ForgetListsLanguage();
    ApplyLockedLook();
    if (hadLogon)
        emit SessionChanged();
}

void CTesDoc::OnCloseDocument() {
    Logout();
}

void CTesDoc::OnReconnected() {
    CDlgAdresse* sheet = AddressSheet();
    const QString holder = sheet ? sheet->RetakeLock() : QString();
    if (!holder.isEmpty())
        CServices::Messages().Show(CTextTable::Format(Msg(1082), {holder}), MessageButtons::Ok,
                                   MessageIcon::Exclamation);
}

bool CTesDoc::IsFunctionAllowed(int n, int) const {
    return HasFunction(n);
}

const QList<uint32_t>& CTesDoc::AddressSelection() const {
    static const QList<uint32_t> none;
    return m_pLogon->Cache() ? m_pLogon->Cache()->Ids() : none;
}

void CTesDoc::SetStatusText(const QString& text) const {
    if (!m_pFrame)
        return;
    m_nStatusMessage = 0;
    if (QLabel* pane = m_pFrame->PaneLabel(CMainFrame::MessagePane))
        pane->setText(text);
}

void CTesDoc::SetStatusMessage(int number, const QString& suffix) const {
    SetStatusText(Msg(number) + suffix);
    m_nStatusMessage = number;
    m_strStatusSuffix = suffix;
}
