#pragma once
// The one document of the main program. It lives from start to end, but everything that
// belongs to a user's work exists only between a logon and the next logoff: the login record
// and procedure with their connections, the table objects, the formatter, the address cache
// with the selection, the layout and filters in force. Every menu and toolbar command comes
// here; the list view holds no data and asks the document for every cell.

#include "AddressHistory.h"
#include "AddressSheetHost.h"
#include "AutomationAddresses.h"
#include "AutomationClient.h"
#include "AutomationDocument.h"
#include "AutomationHost.h"
#include "AutomationNumberList.h"
#include "AutomationPlaceholders.h"
#include "AutomationSenders.h"
#include "CommandMenus.h"
#include "ListColumns.h"
#include "ListPrintSetup.h"
#include "ListViewState.h"
#include "PickDocument.h"
#include "SheetLookups.h"
#include "TesAutomationClient.h"
#include "TesLayouts.h"
#include "format/FormatterDocument.h"
#include "output/LogFont.h"
#include "program/ProgramDoc.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class CAFormat;
enum class AddressChange;
class CAddressListModel;
class CAdressCache;
class CAdresse;
class CAdressFormatierer;
class CAttribut;
class CAuswertung;
class CDlgAdresse;
class CDokument;
class CFeldname;
class CFilterDocument;
class CFTesBericht;
class CFTesInfo;
class CIOAdressen;
class CIOAFormate;
class CIOAkten;
class CIODatenschutz;
class CIOFeldnamen;
class CIOLogIn;
class CIOSammelpool;
class CIOSuchFilter;
class CIOUserLogs;
class CIOVorgang;
class CInfoData;
class CLogIn;
class CMainFrame;
class CNotiz;
class CReportPaneDocument;
class CSammelpool;
class CSuchFilter;
class CTesApp;
class CTesCalls;
class CTesLetters;
class CTesMail;
class CTesOutput;
class CTesView;
class CTextTable;
class CUserLog;

class CTesDoc : public CProgramDoc {
    Q_OBJECT
public:
    // Unsaved items of the document are user kInternalUser's, named kInternal (CSheetDocument).
    static constexpr int kInternalUser = CSheetDocument::kInternalUser;
    static inline const QString& kInternal = CSheetDocument::kInternal;
    static constexpr int kSlots = CListLayout::kSlots;

    CTesDoc(CTesApp* app, CTextTable* texts, const QString& startString);
    ~CTesDoc() override;

    // --- Links ---------------------------------------------------------------------------
    CTesApp* App() const { return m_pApp; }
    CTextTable* Texts() const { return m_pTexts; }
    // The frame is also the window that modal progress popups own.
    void SetFrame(CMainFrame* frame);
    CMainFrame* Frame() const { return m_pFrame; }
    void SetListView(CTesView* view) { m_pView = view; }
    CTesView* ListView() const { return m_pView; }
    // The grid's parameters (counts, styles, selection): kept by the document so that they
    // outlast the view.
    CAddressListModel* ListModel() const { return m_pListModel.get(); }

    // --- Logon and logoff ------------------------------------------------------------------
    // "Datei > Anmelden..." (Ctrl+L); the list view's first update calls it for the first logon.
    void OnAnmelden() override;
    // Ends the logon; may be called when there is none.
    void Logout();
    void EndSession() override { Logout(); }
    void OnCloseDocument();
    // True when an administrator logged the user off meanwhile: the user has been told and
    // the logon is ended. A connection found lost is opened again first (the user is told
    // once); when he gives up reconnecting the logon ends, and while he is being asked no
    // command runs.
    bool WasLoggedOff() { return CheckSession(); }
    // Character n of the logged-on user's function string is '1'.
    bool IsFunctionAllowed(int n, int unused) const;
    bool IsFunctionAllowed(int n) const { return IsFunctionAllowed(n, 0); }
    // Reads the text as a hexadecimal locale number into the login record's locale list. The
    // logon enumerates the system's locales as (QLocale::Language << 16) | QLocale::Territory.
    bool AddSystemLocale(const QString& text);

    bool IsLoggedOn() const { return m_bLoggedOn; }

    // --- The automation interface (outside programs call it through tes/automation). The
    // address buffers, the office product's senders, the placeholders, the number list and the
    // client are objects of their own; the document keeps the entries that the address search,
    // the overview list, the output, letters and mail call on it. The automation's objects, its
    // server and its client see the document through adapters (TesDocAutomation.cpp).
    CAutomationAddresses& AutomationAddresses() { return m_automationAddresses; }
    CAutomationSenders& AutomationSenders() { return m_automationSenders; }
    CAutomationPlaceholders& AutomationPlaceholders() { return m_automationPlaceholders; }
    CAutomationNumberList& AutomationNumbers() { return m_automationNumbers; }
    CAutomationClient& AutomationClient() { return m_automationClient; }
    // The document as the automation server serves it.
    CAutomationDocument& AutomationDocument() const { return *m_pAutomationDocument; }
    long ErfrageTesNrListe(bool marked) { return m_automationNumbers.ErfrageTesNrListe(marked); }
    long EntnehmeTesNrListe(long index) const {
        return m_automationNumbers.EntnehmeTesNrListe(index);
    }
    bool LeseAdresse(long number) { return m_automationAddresses.LeseAdresse(number); }
    bool LeseQFAdresse(long number) { return m_automationSenders.LeseQFAdresse(number); }
    QString HoleAdressNr(short stufe) { return m_automationAddresses.HoleAdressNr(stufe); }
    QString HoleFirma1(short stufe) { return m_automationAddresses.HoleFirma1(stufe); }
    QString HoleVorname(short stufe) { return m_automationAddresses.HoleVorname(stufe); }
    QString HoleName(short stufe) { return m_automationAddresses.HoleName(stufe); }
    QString HoleEmail(short stufe) { return m_automationAddresses.HoleEmail(stufe); }
    QString HoleSMS(short stufe) { return m_automationAddresses.HoleSMS(stufe); }
    QString HoleWAP(short stufe) { return m_automationAddresses.HoleWAP(stufe); }
    QString HoleKomm(short entry, short stufe) {
        return m_automationAddresses.HoleKomm(entry, stufe);
    }
    QString HoleDIN5008(const QString& order, short stufe) {
        return m_automationAddresses.HoleDIN5008(order, stufe);
    }
    bool HoleQFDurchwahl() { return m_automationSenders.HoleQFDurchwahl(); }
    QString ErsetzeAbsPlatzhalter(const QString& text) {
        return m_automationPlaceholders.ErsetzeAbsPlatzhalter(text);
    }
    QString ErsetzeEmpfPlatzhalter(const QString& text) {
        return m_automationPlaceholders.ErsetzeEmpfPlatzhalter(text);
    }
    long ErfragePlatzhalterListe(short kind) {
        return m_automationPlaceholders.ErfragePlatzhalterListe(kind);
    }
    QString EntnehmePlatzhalterListe(long index, short kind) {
        return m_automationPlaceholders.EntnehmePlatzhalterListe(index, kind);
    }
    // --- What the address search and the overview list ask (TesDocPick.cpp): they see the
    // document through an adapter of their own (the automation client opens them).
    // The logon's first connection; null while nobody is logged on.
    CExDatabase* FirstConnection() const;
    // The address numbers of the list's rows, row 1 first.
    QList<uint32_t> ListNumbers() const;
    // The address in the built-in output format "INTERNES AF".
    QString FormatInternalAddress(const CAdresse& address);
    CLogIn* LogIn() const { return m_pLogIn.get(); }
    CIOLogIn* IOLogIn() const { return m_pIOLogIn.get(); }
    // The main window, which makes way while a pick dialog is open.
    QWidget* MainWindow() const;

    // --- Commands ----------------------------------------------------------------------------
    // Every menu and toolbar command comes here (after its state allowed it).
    void OnCommand(int id) override;
    CCommandMenus::State CommandState(const CommandItem& item) const override;
    // The texts of the status panes 1 to 5 (count, data source, user id, user name, warning).
    QString PaneText(int pane) const override;
    // Shows a text in the message pane of the status bar.
    void SetStatusText(const QString& text) const;
    // Shows a message there; a switch of the language shows it again in the new language.
    void SetStatusMessage(int number, const QString& suffix = QString()) const;
    // While not empty, the count pane shows it (set by the address sheet's search, cleared
    // when the sheet goes).
    QString m_strStatusText;
    // The look of the commands whose right is missing, from the group's menu display mode
    // (before a logon: greyed). To be called at the end of every logon and logoff (the frame
    // also calls it once its menus are built).
    void ApplyLockedLook();

    // --- The list (grid) -----------------------------------------------------------------------
    void SetupListColumns();
    // Row 0 is the header row; column 0 the row header.
    QString GetListCellText(int row, int column);
    int MoveToAddress(long tesNr, int offset, int unused = 0);
    void ClearCurrentRowMark();
    void AddListRow(uint32_t tesNr, bool show);
    // The list shows exactly these addresses in this order (the address page's search hits).
    void ShowAddressNumbers(const QList<uint32_t>& ids);
    void FindListView();
    void AttachReportFrame();
    void AttachInfoFrame();
    void SortByColumn(bool ascending);
    // "Spalte einfügen/umbenennen..." of the header menu: the column settings.
    void OnSpalteEinfuegen();
    void OnSpalteEntfernen();
    void OnAufsteigend() { SortByColumn(true); }
    void OnAbsteigend() { SortByColumn(false); }
    // --- The address sheet (TesDocSheet.cpp) ----------------------------------------------------
    // The sheet and its pages see the document through an adapter that holds the one sheet
    // (CAddressSheetHost); the document's entries below hand over to it.
    CDlgAdresse* AddressSheet() const;
    // Creates the sheet or re-targets it: caption, page, mode, address.
    void OpenAddressSheet(const QString& caption, int page, int mode, long tesNr);
    // The sheet follows the list; the report and the events follow the address all the same.
    void RetargetAddressSheet(long tesNr);
    void SetSheetMode(int oldMode, int newMode, long tesNr);
    void CloseAddressSheet();
    // At logoff: the sheet asks about unsaved changes, and goes all the same, unlocked.
    void DropAddressSheet();
    void OnAnschrift();
    // "Kommunikation", "Attribute", "Notizen", "Bank etc.", "Objekte": the sheet on that page.
    void OnAddressPage(int page);
    void OnAdresseNeu();
    void OnZurodEzad();
    void OnAdresseSuchen();
    void OnInSammelpoolAufnehmen();
    void OnRoteAdressenLoeschen();
    // The gift dialogs: the campaigns' gifts, and one gift for every red address.
    void OnGeschenkeverwaltung();
    void OnRoteAdressenBeschenken();
    // "Alles Auswählen" and "Markierungen aufheben".
    void OnAllesAuswaehlen();
    void OnMarkierungenAufheben();

    // --- The view commands -----------------------------------------------------------------
    // "Sammelpool leeren" after the question; the list is not run again.
    void OnSammelpoolLeeren();
    // "Suchen und Ersetzen..." and "Attributsverteilung...", on the collection pool.
    void OnSuchenUndErsetzen();
    void OnAttributsverteilung();
    // "Adressen und Termine an Outlook...": cards and follow-ups into the calendar files.
    void OnOutlook();
    // "Abgleich mit Mobildatenbank...": the dialog of the user's mobile copy; without a copy out
    // it needs red addresses (message 619).
    void OnMobil();
    // Whether that command is usable: a user with a mobility scheme who is no administrator and
    // not logged on to his copy.
    bool MobilCommandUsable() const;
    // The list shows the user's collection pool.
    void OnSammelpool();
    // "Überblicksliste" (plain or indented): the list of the base set again, run at once only
    // when it comes from the collection pool or a campaign's recipients.
    void OnUeberblicksliste(bool indented);
    // The address of the context row into the collection pool, or out of it in the pool view.
    void OnAdresseInSammelpool();
    // "Liste und Bericht", "Nur Liste", "Nur Bericht" by their command id.
    void OnFensterteilung(int id);
    // The checked division command; 0 until one is chosen.
    int CheckedDivision() const { return m_viewState.Division(); }
    // The DIN 5008 mode of the address blocks: 0 as in the address, 1 always personal,
    // 2 always business.
    void OnDin5008(int mode);
    // "Persönliche Einstellungen..." and "Eigenschaften..." (TesDocSettings.cpp).
    void OnPersoenlicheEinstellungen();
    void OnEigenschaften();
    // The page layout of the printouts, edited on a copy of the list's: OK gives it to the
    // list (and to the profile when it is to be the default); either way the report takes the
    // copy and the profile keeps it for the report.
    void OnSeitenlayoutEinrichten();
    // "Druckereinrichtung...": the printer and page of the list, chosen on a copy; OK gives
    // them to the list.
    void OnDruckereinrichtung();
    // The two set-ups' dialogs, which tests answer.
    CListPrintSetup& PrintSetup() { return m_printSetup; }
    bool ShowsIndentedList() const { return m_viewState.Indented(); }

    // --- The report pane (its document is an adapter, TesDocReport.cpp) -----------------------
    // "Seitenansicht Berichte", "Drucken Berichte", "Drucken Attributsliste".
    void OnReportPrint(int id);

    // --- The output commands ------------------------------------------------------------------
    // The red addresses in the format of the submenu item to the clipboard, into a file, onto
    // labels, or to the target chosen in the output dialog.
    void OnAusgabeZwischenablage(int id);
    // False when the item names no format or the file was not written; true otherwise, also
    // without a red address.
    bool OnAusgabeDatei(int id);
    // Opens the label preview of the red addresses in the format.
    void OnAusgabeEtikettendruck(int id);
    // "Drucken..." of the label preview.
    void OnEtikettenDrucken();
    void OnAusgabeAusgabeformate(int id);
    // The red addresses in the built-in format of a personal-information program to the
    // clipboard; nothing without a red address.
    void CopyMarkedForOutlook();
    // The row menu: the web page of the context row's address, and its web or workbook format
    // (ID_LINK_FORMAT_BASE + i): a web address built from the address, or the red addresses
    // (the context row's alone without red ones) in a named format filling a spreadsheet.
    void OnInternetSeiteOeffnen();
    void OnKontextAusgabeformat(int id);
    // The output commands' own state (TesOutput.h): the label preview, the file choice.
    CTesOutput& Output() const { return *m_pOutput; }

    // --- Serial mail (TesDocMail.cpp) -----------------------------------------------------------
    // "Email/Fax/SMS/WAP...": one standard e-mail to the red addresses in the user's mail
    // program, or one e-mail, fax, SMS or WAP message per red address.
    void OnAusgabeEmailFaxSmsWap();
    // The mail command's own state (TesMail.h).
    CTesMail& Mail() const { return *m_pMail; }

    // --- Dialling (TesDocDial.cpp) --------------------------------------------------------------
    // "Anwählen..." of the row menu: the numbers of the context row's address to dial.
    void OnAnwaehlen();
    // "Telefonanrufe..." (Ctrl+T): the call log.
    void OnTelefonanrufe();
    friend class CTesDialDocument;

    // --- Calls (TesDocCalls.cpp) ----------------------------------------------------------------
    // The user's line and the call log of the logon (TesCalls.h).
    CTesCalls& Calls() const { return *m_pCalls; }

    // --- Letters and templates through the word processor (TesDocLetters.cpp) -----------------
    // "Briefe...": a letter for the red address or a serial letter for the red addresses.
    void OnBriefe();
    // "Word-Vorlagen...": a new template with the chosen placeholders.
    void OnWordVorlagen();
    // The letters' own state (TesLetters.h): the connection to the word processor.
    CTesLetters& Letters() const { return *m_pLetters; }

    int RowCount() const { return m_nRowCount; }
    int CurrentRow() const { return m_nCurrentRow; }
    long CurrentTesNr() const { return m_nCurrentTesNr; }
    void SetCurrentTesNr(long tesNr) { m_nCurrentTesNr = tesNr; }
    int ColumnCount() const { return m_nColumns; }
    // The field codes of the shown columns, column 1 first.
    const QList<int>& ColumnCodes() const { return m_listColumns.Codes(); }
    int SortedColumn() const { return m_nSortedColumn; }
    void ClearSortedColumn();
    int ClickedColumn() const { return m_listColumns.Clicked(); }
    void SetClickedColumn(int column) { m_listColumns.SetClicked(column); }
    int ContextRow() const { return m_nContextRow; }
    void SetContextRow(int row) { m_nContextRow = row; }
    bool ShowsCollectionPool() const { return m_bPoolView; }
    // The direction of the sort filter in force: negative when it sorts descending.
    int SortDirection() const;
    // The list's address-selection statement with the document's filters.
    QString BuildListSelectSQL();
    // The address of list row r (1-based) into the current record; true when read, and the
    // current address number then follows it.
    bool TakeRow(int row);
    CAdressCache* Cache() const { return m_pCache.get(); }
    CAdresse* CurrentRecord() const { return m_pAdresse2.get(); }
    CAdressFormatierer* Formatter() const { return m_pFormatierer.get(); }
    CInfoData* InfoData() const { return m_pInfoData.get(); }
    CFTesInfo* InfoFrame() const { return m_pInfoFrame; }
    CFTesBericht* ReportFrame() const { return m_pReportFrame; }

    // --- Duplicates (TesDocDuplicates.cpp) -------------------------------------------------------
    // "Dublettensuche..." (Ctrl+D).
    void OnDubletten();
    // "Auswahl aktualisieren" (F5): the lookup lists read again and the evaluation run again.
    void OnAuswahlAktualisieren();

    // --- Note search and follow-ups (TesDocNotes.cpp) -------------------------------------------
    // "Notizsuche..." (Ctrl+N).
    void OnNotizsuche();
    // "Wiedervorlage..." (Ctrl+W): the follow-up list, or message 362 when nothing is due.
    void OnWiedervorlage();
    // The follow-up list when something is due for the user; what it ended with, 0 when it
    // found nothing and was not shown.
    int RunFollowUpList();

    // --- Evaluations and layouts ---------------------------------------------------------------
    // The layout and the evaluation in force with the filters, the list's and the report's
    // fonts, the saved items of the submenus and the layout combo (TesLayouts.h).
    CTesLayouts& Layouts() const { return *m_pLayouts; }
    void LoadCountryData();
    void LoadKindNames();
    // Runs a saved item of a submenu (evaluation, layout, filter) or its manage item.
    void OnSavedItem(int id);

    // --- The filter menu's commands (TesDocFilters.cpp) -----------------------------------------
    // The dialogs that keep each kind of filter; the current evaluation is run again when the
    // dialog asks for it.
    void OnSuchfilterVerwalten();
    void OnSortierfilterVerwalten();
    void OnBereichsfilterVerwalten();
    void OnAttributsfilterVerwalten();
    void OnAuswertungenVerwalten();
    // A stored filter, evaluation or layout chosen by its command id (the base id: its dialog).
    void OnSuchfilter(int id);
    void OnSortierfilter(int id);
    void OnBereichsfilter(int id);
    void OnAttributsfilter(int id);
    void OnAuswertung(int id);
    void OnDarstellung(int id);
    void OnAlleFilterAusschalten();
    // "Darstellung speichern": the layout archive with the list's current layout.
    void OnDarstellungSpeichern();
    QStringList AddressKindNames() const { return m_pFormatterDocument->kindNames; }

    // --- Language, look, history, lookup lists -------------------------------------------------
    void RelabelMenus(int language) override;
    void AddToHistory(long tesNr);
    void OnVorherigeBenutzteAdresse();
    void OnNaechsteBenutzteAdresse();
    // The variants of the current address's family: its original, the next and the previous
    // variant in the family's order, each shown in the list when it is there (AddressVariants.h).
    void OnGeheZuOriginal();
    void OnNaechsteVariante();
    void OnVorherigeVariante();
    bool LoadLookupLists();
    // The help viewer's zone settings are a matter of one platform only: nothing to do here.
    void CheckHelpZoneSettings() {}
    const CAddressHistory& AddressHistory() const { return m_addressHistory; }

    // --- Privacy, the info window's process, the list's addresses ------------------------------
    int GetSchutz(int field, const CAdresse& address);
    int CurrentProcess() const;
    // The address numbers of the list's current selection.
    const QList<uint32_t>& AddressSelection() const;
    // The document as the formatter sees it (TesDoc.cpp): the lists of the logon are filled
    // into it.
    const CFormatterDocument& FormatterDocument() const { return *m_pFormatterDocument; }

    // --- Working data of the logon, read by the views and dialogs ------------------------------
    const QStringList& FieldCaptions() const { return m_fieldCaptions; }
    // Field lists by field code (751 entries once loaded).
    QStringList m_fieldCaptions;
    QStringList m_fieldUsages;
    QList<int> m_fieldFlags;
    QList<int> m_preferredKommFields; // the seven preferred communication fields
    // The attributes, countries, the sheet's lookup lists and the link formats of the logon.
    const CSheetLookups& Lookups() const { return m_lookups; }
    // Marked address numbers, refilled by the output commands.
    QList<uint32_t> m_markedNumbers;
    // The numbers of the red rows into m_markedNumbers; false, after the message, when there is
    // none.
    bool TakeMarkedNumbers(int messageWhenNone);
    // Set by the "ZurodEzad" command, cleared by "Neu".
    bool m_bZurodEzad = false;

signals:
    // The logon or logoff changed what the window shows (panes, menus, combos).
    void SessionChanged();

private:
    friend class TesDocTestAccess;
    friend class CTesMobilDocument;
    friend class CTesCallsHost;
    friend class CTesGiftsHost;
    friend class CTesNotesHost;
    friend class CTesLettersHost;
    friend class CTesMailHost;
    friend class CTesOutputHost;
    friend class CTesAutomationHost;
    friend class CTesAutomationClientDocument;
    friend class CTesSheetHost;
    friend class CTesVariantHost;
    friend class CTesLayoutsHost;

    // At logon, a copy that is out opens the mobile dialog; false when the user logged off
    // there to work on it.
    bool CheckMobileCopyAtLogon();

    // Logon steps.
    void CreateTableObjects();
    void DeleteTableObjects();
    void EnumerateSystemLocales();
    // Field captions, usages and flags with the preferred communication fields (field-name
    // table), then the attributes at field codes 250 + i; with the priorities also the
    // postal-code priority of the "PLZPrio" attributes. Both hand their lists to the formatter.
    void LoadFieldLists();
    // The language the field and attribute lists were read in; 0 before the logon read them.
    int m_nListsLanguage = 0;
    // The message the message pane shows with its suffix; 0 while it shows another text.
    mutable int m_nStatusMessage = 0;
    mutable QString m_strStatusSuffix;
    void LoadAttributeLists(bool priorities);
    CProgramFrame* ProgramFrame() const override;
    std::span<const CommandRow> CommandRows() const override;
    // A saved-item range's ids follow the rules of its base; a command without modes of its own
    // is usable while someone is logged on.
    unsigned CommandModes(const CommandItem& item) const override;
    // The collection pool is the list's other display mode.
    CommandRules::Mode DisplayMode() const override;
    void RefreshFrame() override;
    // After a reconnect: the open address's lock is still the user's, or he is told who has it.
    void OnReconnected() override;

    CTesApp* m_pApp;
    CSheetLookups m_lookups;
    CMainFrame* m_pFrame = nullptr;
    CTesView* m_pView = nullptr;
    CFTesBericht* m_pReportFrame = nullptr;
    CFTesInfo* m_pInfoFrame = nullptr;
    std::unique_ptr<CAddressListModel> m_pListModel;
    std::unique_ptr<CTesCalls> m_pCalls;
    std::unique_ptr<CTesLetters> m_pLetters;
    std::unique_ptr<CTesMail> m_pMail;
    std::unique_ptr<CTesOutput> m_pOutput;

    // Objects of one logon.
    std::unique_ptr<CFeldname> m_pFeldname;
    std::unique_ptr<CIOFeldnamen> m_pIOFeldnamen;
    std::unique_ptr<CSammelpool> m_pSammelpool;
    std::unique_ptr<CIOSammelpool> m_pIOSammelpool;
    std::unique_ptr<CAdresse> m_pAdresse1;
    std::unique_ptr<CAdresse> m_pAdresse2;
    std::unique_ptr<CIOAdressen> m_pIOAdressen;
    std::unique_ptr<CAdressCache> m_pCache;
    std::unique_ptr<CUserLog> m_pUserLog;
    std::unique_ptr<CIOUserLogs> m_pIOUserLogs;
    std::unique_ptr<CTesLayouts> m_pLayouts;
    std::unique_ptr<CAFormat> m_pAFormat;
    std::unique_ptr<CIOAFormate> m_pIOAFormate;
    std::unique_ptr<CIOAkten> m_pIOAkten;
    std::unique_ptr<CIOVorgang> m_pIOVorgang;
    std::unique_ptr<CInfoData> m_pInfoData;
    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
    // The automation's objects, and before them the adapters they see the document through.
    std::unique_ptr<CAutomationHost> m_pAutomationHost;
    std::unique_ptr<CAutomationDocument> m_pAutomationDocument;
    std::unique_ptr<CAutomationClientDocument> m_pAutomationClientDocument;
    // The document as the filter dialogs see it (TesDocFilters.cpp).
    std::unique_ptr<CFilterDocument> m_pFilterDocument;
    // The document as the report pane and the formatter see it; both outlive the formatter.
    std::unique_ptr<CReportPaneDocument> m_pReportDocument;
    std::unique_ptr<CFormatterDocument> m_pFormatterDocument;
    // The document as the address sheet (with the sheet) and the pick dialogs see it.
    std::unique_ptr<CAddressSheetHost> m_pSheetHost;
    std::unique_ptr<CPickDocument> m_pPickDocument;
    CAutomationAddresses m_automationAddresses{*m_pAutomationHost};
    CAutomationSenders m_automationSenders{*m_pAutomationHost, m_automationAddresses};
    CAutomationPlaceholders m_automationPlaceholders{*m_pAutomationDocument};
    CAutomationNumberList m_automationNumbers{*m_pAutomationHost};
    CTesAutomationClient m_automationClient{*m_pAutomationClientDocument, *m_pPickDocument};
    // The address sheet's records.
    std::unique_ptr<CAdresse> m_pSheetAdresse;
    std::unique_ptr<CAttribut> m_pSheetAttribut;
    std::unique_ptr<CNotiz> m_pSheetNotiz;
    std::unique_ptr<CDokument> m_pSheetDokument;
    std::unique_ptr<CAdressFormatierer> m_pFormatierer;

    // List state.
    int m_nRowCount = 0;
    int m_nCurrentRow = 0;
    long m_nCurrentTesNr = 0;
    int m_nColumns = 0;
    CListColumns m_listColumns;
    CListPrintSetup m_printSetup;
    int m_nSortedColumn = 0;
    int m_nContextRow = 0;
    bool m_bPoolView = false;
    // The overview list chosen, the base set it goes back to, the window's division.
    CListViewState m_viewState;
    // "Rote Adressen in Sammelpool" says "aus Sammelpool entfernen" in the pool view.
    void RelabelPoolCommand();

    // The address counts of the count pane, asked of the database at most every few seconds
    // or when the selection changed (TesDocCommands.cpp).
    struct PaneCounts {
        bool valid = false;
        int total = 0;
        int visible = 0;
        int rows = -1;
        bool poolView = false;
        int64_t countedAt = 0; // ms since the epoch
    };
    mutable PaneCounts m_paneCounts;
    QString CountPaneText() const;

    CAddressHistory m_addressHistory;
};
