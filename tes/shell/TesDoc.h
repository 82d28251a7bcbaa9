#pragma once
// The one document of the main program. It lives from start to end, but everything that
// belongs to a user's work exists only between a logon and the next logoff: the login record
// and procedure with their connections, the table objects, the formatter, the address cache
// with the selection, the layout and filters in force. Every menu and toolbar command comes
// here; the list view holds no data and asks the document for every cell.

#include "AddressList.h"
#include "AddressSheetHost.h"
#include "CommandMenus.h"
#include "ListLayout.h"
#include "PickDocument.h"
#include "SavedItemLists.h"
#include "TesAutomation.h"
#include "TesFilters.h"
#include "TesLayouts.h"
#include "TesLogon.h"
#include "TesWindows.h"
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

enum class AddressChange;
class CAddressListModel;
class CAuswertung;
class CDlgAdresse;
class CFilterDocument;
class CFTesBericht;
class CFTesInfo;
class CIOSuchFilter;
class CMainFrame;
class CReportPaneDocument;
class CStatusPanes;
class CSuchFilter;
class CTesApp;
class CTesCalls;
class CTesLetters;
class CTesMail;
class CTesOutput;
class CTextTable;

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
    // The main window, its list view and the report and info panes (TesWindows.h).
    CTesWindows& Windows() const { return *m_pWindows; }
    // The program's start hands over the frame it made for the document.
    void SetFrame(CMainFrame* frame) { m_pWindows->SetFrame(frame); }
    // The list and its selection; the grid's parameters outlast the view.
    CAddressList& List() const { return *m_pList; }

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

    bool IsLoggedOn() const { return m_bLoggedOn; }

    // --- The automation interface (outside programs call it through tes/automation): its
    // objects with the adapters they see the document through (TesDocAutomation.cpp).
    CTesAutomation& Automation() const { return *m_pAutomation; }

    // --- Commands ----------------------------------------------------------------------------
    // Every menu and toolbar command comes here (after its state allowed it).
    void OnCommand(int id) override;
    CCommandMenus::State CommandState(const CommandItem& item) const override;
    // The texts of the status panes 1 to 5 (count, data source, user id, user name, warning).
    QString PaneText(int pane) const override;
    // The message pane's text and the count pane's counts (StatusPanes.h).
    CStatusPanes& StatusPanes() const { return *m_pStatusPanes; }
    // The look of the commands whose right is missing, from the group's menu display mode
    // (before a logon: greyed). To be called at the end of every logon and logoff (the frame
    // also calls it once its menus are built).
    void ApplyLockedLook();

    // --- The list (grid) -----------------------------------------------------------------------
    // "Spalte einfügen/umbenennen..." of the header menu: the column settings.
    void OnSpalteEinfuegen();
    void OnSpalteEntfernen();
    void OnAufsteigend() { m_pList->SortByColumn(true); }
    void OnAbsteigend() { m_pList->SortByColumn(false); }
    // --- The address sheet (TesDocSheet.cpp) ----------------------------------------------------
    // The sheet and its pages see the document through an adapter that holds the one sheet
    // and opens, re-targets and closes it.
    CAddressSheetHost& SheetHost() const { return *m_pSheetHost; }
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

    // --- Language, look, history, lookup lists -------------------------------------------------
    void RelabelMenus(int language) override;
    void OnVorherigeBenutzteAdresse();
    void OnNaechsteBenutzteAdresse();
    // The variants of the current address's family: its original, the next and the previous
    // variant in the family's order, each shown in the list when it is there (AddressVariants.h).
    void OnGeheZuOriginal();
    void OnNaechsteVariante();
    void OnVorherigeVariante();
    // The help viewer's zone settings are a matter of one platform only: nothing to do here.
    void CheckHelpZoneSettings() {}

    // --- The formatter's document --------------------------------------------------------------
    // The document as the formatter sees it (TesDoc.cpp): the lists of the logon are filled
    // into it.
    const CFormatterDocument& FormatterDocument() const { return *m_pFormatterDocument; }

    // --- Working data of the logon, read by the views and dialogs ------------------------------
    // The table objects, records and lookup lists of the logon (TesLogon.h).
    CTesLogon& Logon() const { return *m_pLogon; }
    // Set by the "ZurodEzad" command, cleared by "Neu".
    bool m_bZurodEzad = false;

signals:
    // The logon or logoff changed what the window shows (panes, menus, combos).
    void SessionChanged();

private:
    friend class TesDocTestAccess;
    friend class CTesCallsHost;
    friend class CTesMailHost;
    friend class CTesStatusPanesHost;
    friend class CTesLogonHost;
    friend class CTesLayoutsHost;

    // At logon, a copy that is out opens the mobile dialog; false when the user logged off
    // there to work on it.
    bool CheckMobileCopyAtLogon();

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
    std::unique_ptr<CTesWindows> m_pWindows;
    std::unique_ptr<CAddressList> m_pList;
    std::unique_ptr<CTesCalls> m_pCalls;
    std::unique_ptr<CTesLetters> m_pLetters;
    std::unique_ptr<CTesMail> m_pMail;
    std::unique_ptr<CTesOutput> m_pOutput;

    // Objects of one logon.
    std::unique_ptr<CTesLogon> m_pLogon;
    std::unique_ptr<CTesLayouts> m_pLayouts;
    // The document as the filter dialogs see it (TesDocFilters.cpp).
    std::unique_ptr<CFilterDocument> m_pFilterDocument;
    // The document as the report pane and the formatter see it; both outlive the formatter.
    std::unique_ptr<CReportPaneDocument> m_pReportDocument;
    std::unique_ptr<CFormatterDocument> m_pFormatterDocument;
    // The document as the address sheet (with the sheet) and the pick dialogs see it.
    std::unique_ptr<CAddressSheetHost> m_pSheetHost;
    std::unique_ptr<CPickDocument> m_pPickDocument;
    // The automation's objects with their adapters; the client takes the pick adapter.
    std::unique_ptr<CTesAutomation> m_pAutomation;
    std::unique_ptr<CStatusPanes> m_pStatusPanes;
};
