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
#include "address/Attribut.h"
#include "address/IOAdressen.h"
#include "address/IOSammelpool.h"
#include "address/Sammelpool.h"
#include "admin/Feldname.h"
#include "admin/IOFeldnamen.h"
#include "admin/IOUEinst.h"
#include "admin/IOUserLogs.h"
#include "admin/UserLog.h"
#include "format/AdressFormatierer.h"
#include "history/Dokument.h"
#include "history/IOAkten.h"
#include "history/IODatenschutz.h"
#include "history/IOInfoData.h"
#include "history/IOVorgaenge.h"
#include "history/Notiz.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

#include "MessageBox.h"
#include "Services.h"
#include "WaitCursor.h"

#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>

#include <optional>

namespace TesDocLocal {

constexpr int kFilesLimit = 5000;
constexpr int kProcessLimit = 5000;
constexpr int kHistoryLimit = 40000000;
constexpr int kPrivacyLimit = 400000000;
// Field code of the first attribute in the field lists.
constexpr int kFirstAttributeCode = 250;

// The attribute names that give an address its own postal block order, in the order of the
// formatter's priority list.
const char* const kPriorityNames[] = {"PLZPrio.PGS", "PLZPrio.PSG", "PLZPrio.SPG",
                                      "PLZPrio.SGP", "PLZPrio.GSP", "PLZPrio.GPS"};

} // namespace TesDocLocal

// The document as the formatter sees it. The document fills the lists of the logon into it.
class CTesFormatterDocument : public CFormatterDocument {
public:
    explicit CTesFormatterDocument(CTesDoc& doc) : m_doc(doc) {}

    bool IsFunctionAllowed(int function) const override {
        return m_doc.IsFunctionAllowed(function);
    }
    int GetSchutz(int field, const CAdresse& address) override {
        return m_doc.GetSchutz(field, address);
    }
    int CurrentProcess() const override { return m_doc.CurrentProcess(); }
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

    CreateTableObjects();

    SetStatusMessage(675);
    // No layout, evaluation or filter is in force yet.
    Layouts().Filters().ReadDefaults();

    m_pSheetAdresse = std::make_unique<CAdresse>();
    m_pSheetAttribut = std::make_unique<CAttribut>();
    m_pSheetNotiz = std::make_unique<CNotiz>();
    m_pSheetDokument = std::make_unique<CDokument>();
    m_pFormatierer = std::make_unique<CAdressFormatierer>(m_pIOLogIn.get());
    m_pFormatierer->m_pDoc = m_pFormatterDocument.get();
    m_pFormatierer->m_pLogIn = m_pLogIn.get();

    RelabelMenus(m_nLanguage);
    AttachInfoFrame();

    if (!CheckMobileCopyAtLogon())
        return;

    Layouts().ReloadFilterMenus();
    if (m_pFrame && m_pFrame->QuickSearchCombo())
        m_pFrame->QuickSearchCombo()->setEnabled(true);

    SetStatusMessage(678);
    EnumerateSystemLocales();

    SetStatusMessage(676);
    LoadKindNames();

    SetStatusMessage(677);
    LoadFieldLists();
    LoadAttributeLists(true);

    SetStatusMessage(679);
    LoadCountryData();

    SetStatusMessage(141);
    // The start evaluation's selection runs once, when SelectStartLayout applies it; until then
    // the list holds no rows (nor a former logon's).
    m_nRowCount = m_pCache ? m_pCache->SetIds({}) : 0;

    FindListView();
    m_pListModel->SetLocked(true);
    SetStatusMessage(204);
    const int startEntry = Layouts().SelectStartLayoutAtLogon();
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
    LoadLookupLists();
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

    if (m_pCache && m_pView) {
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
        Layouts().SavedItems().ComboList().clear();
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
            Layouts().ListLayout().reportLeft = QStringLiteral("00000000");
            Layouts().ListLayout().reportRight = QStringLiteral("00000000");
            m_pReportFrame->ShowReport(m_nCurrentTesNr);
            m_pReportFrame->DestroyReportView();
        }
        m_pReportFrame = nullptr;
    }
    m_pListModel->Redraw();

    DeleteTableObjects();
    m_pSheetAdresse.reset();
    m_pSheetAttribut.reset();
    m_pSheetNotiz.reset();
    m_pSheetDokument.reset();
    // The formatter points at the login record: it goes first.
    m_pFormatierer.reset();
    // The logon procedure's destruction logs the user off and closes the connections.
    ResetLogon();
    // The next logon reads the sender's extension flag anew; the flag itself stays.
    m_automationSenders.ForgetExtensionFlag();
    m_nListsLanguage = 0;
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

bool CTesDoc::AddSystemLocale(const QString& text) {
    bool ok = false;
    const uint32_t id = text.trimmed().toUInt(&ok, 16);
    if (ok && m_pLogIn)
        m_pLogIn->Locales.append(id);
    return true;
}

void CTesDoc::EnumerateSystemLocales() {
    if (!m_pLogIn)
        return;
    m_pLogIn->Locales.clear();
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale& locale : locales) {
        if (locale.territory() == QLocale::AnyTerritory)
            continue;
        const uint32_t id = (uint32_t(locale.language()) << 16) | uint32_t(locale.territory());
        if (!AddSystemLocale(QString::number(id, 16)))
            break;
    }
}

void CTesDoc::CreateTableObjects() {
    using namespace TesDocLocal;
    CLogIn* login = m_pLogIn.get();
    CIOLogIn* logon = m_pIOLogIn.get();
    CExDatabase* db1 = logon->GetDB1();
    m_pDatenschutz =
        std::make_unique<CIODatenschutz>(login, logon, CTesCommonObj::NoRowLocks, kPrivacyLimit);
    m_pFeldname = std::make_unique<CFeldname>();
    m_pIOFeldnamen = std::make_unique<CIOFeldnamen>(db1);
    m_pSammelpool = std::make_unique<CSammelpool>();
    m_pIOSammelpool = std::make_unique<CIOSammelpool>(db1);
    m_pAdresse1 = std::make_unique<CAdresse>();
    m_pAdresse2 = std::make_unique<CAdresse>();
    m_pIOAdressen = std::make_unique<CIOAdressen>(db1);
    m_pCache = std::make_unique<CAdressCache>(db1);
    m_pUserLog = std::make_unique<CUserLog>();
    m_pIOUserLogs = std::make_unique<CIOUserLogs>(db1, login);
    Layouts().Filters().Create(db1);
    m_pAFormat = std::make_unique<CAFormat>();
    m_pIOAFormate = std::make_unique<CIOAFormate>(db1, login);
    m_pIOAkten = std::make_unique<CIOAkten>(login, logon, CTesCommonObj::LockRows, kFilesLimit);
    m_pIOVorgang =
        std::make_unique<CIOVorgang>(login, logon, CTesCommonObj::LockRows, kProcessLimit);
    m_pInfoData =
        std::make_unique<CInfoData>(login, logon, CTesCommonObj::NoRowLocks, kHistoryLimit);
    m_automationAddresses.StartLogon();
    m_automationSenders.StartLogon(db1);
}

void CTesDoc::DeleteTableObjects() {
    m_pFeldname.reset();
    m_pIOFeldnamen.reset();
    m_pSammelpool.reset();
    m_pIOSammelpool.reset();
    m_pAdresse1.reset();
    m_pAdresse2.reset();
    m_pIOAdressen.reset();
    m_pCache.reset();
    m_pUserLog.reset();
    m_pIOUserLogs.reset();
    Layouts().Filters().Reset();
    m_pAFormat.reset();
    m_pIOAFormate.reset();
    m_pIOAkten.reset();
    m_pIOVorgang.reset();
    m_pInfoData.reset();
    m_pDatenschutz.reset();
    m_automationAddresses.EndLogon();
    m_automationSenders.EndLogon();
}

void CTesDoc::LoadFieldLists() {
    if (!m_pIOFeldnamen || !m_pIOLogIn || !m_pLogIn)
        return;
    // The seven preferred fields: e-mail, internet, telephone, telefax, SMS, WAP, mobile.
    int preferred[7] = {0, 0, 0, 0, 0, 0, 0};
    QList<uint32_t> flags;
    // The login record's language: the relabel sets it before the document's own.
    m_pIOFeldnamen->ListFieldInfo(m_pIOLogIn->GetDB3(), m_pLogIn->Sprache, m_fieldCaptions,
                                  m_fieldUsages, flags, &preferred[0], &preferred[1], &preferred[2],
                                  &preferred[3], &preferred[4], &preferred[5], &preferred[6]);
    m_fieldFlags.clear();
    m_fieldFlags.reserve(flags.size());
    for (const uint32_t flag : flags)
        m_fieldFlags << int(flag);
    m_preferredKommFields = QList<int>(std::begin(preferred), std::end(preferred));
    m_pFormatterDocument->mailField = preferred[0];
    m_pFormatterDocument->phoneField = preferred[2];
    m_pFormatterDocument->faxField = preferred[3];
    m_pFormatterDocument->fieldNames = m_fieldCaptions;
    m_nListsLanguage = m_pLogIn->Sprache;
}

void CTesDoc::LoadAttributeLists(bool priorities) {
    using namespace TesDocLocal;
    if (!m_pIOLogIn)
        return;
    QList<int>& blockOrderAttributes = m_pFormatterDocument->blockOrderAttributes;
    if (priorities)
        blockOrderAttributes = QList<int>(6, 0);
    m_lookups.ReadAttributes(m_pIOLogIn->GetDB2());
    const QList<CSheetLookups::Attribute>& attributes = m_lookups.attributes;
    for (int i = 0; i < attributes.size(); ++i) {
        const int code = kFirstAttributeCode + i;
        if (code < m_fieldCaptions.size()) {
            m_fieldCaptions[code] = attributes.at(i).name;
            if (code < m_fieldUsages.size())
                m_fieldUsages[code] = QStringLiteral("a");
        }
        if (!priorities)
            continue;
        QString name = attributes.at(i).name;
        name.replace(QLatin1Char('\\'), QLatin1Char('.'))
            .replace(QLatin1Char('-'), QLatin1Char('.'));
        for (int order = 0; order < 6; ++order) {
            // The later of two attributes of one order wins.
            if (name == QLatin1String(kPriorityNames[order]))
                blockOrderAttributes[order] = attributes.at(i).number;
        }
    }
    const QList<int32_t> numbers = m_lookups.AttributeNumbers();
    m_pFormatterDocument->attributeNumbers = QList<int>(numbers.begin(), numbers.end());
    m_pFormatterDocument->fieldNames = m_fieldCaptions;
}

int CTesDoc::GetSchutz(int field, const CAdresse& address) {
    if (!m_pDatenschutz)
        return 0;
    return m_pDatenschutz->GetSchutz(field, address.TESNR, int(m_fieldCaptions.size()),
                                     m_fieldFlags);
}

int CTesDoc::CurrentProcess() const {
    return m_pInfoFrame ? m_pInfoFrame->CurrentProcess() : -1;
}

const QList<uint32_t>& CTesDoc::AddressSelection() const {
    static const QList<uint32_t> none;
    return m_pCache ? m_pCache->Ids() : none;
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
