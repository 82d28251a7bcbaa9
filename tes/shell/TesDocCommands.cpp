#include "TesDoc.h"

#include "AddressListModel.h"
#include "MainFrame.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesView.h"

#include "DlgPartnerInfo.h"
#include "Launcher.h"
#include "LogIn.h"
#include "TextTable.h"
#include "filters/Auswertung.h"
#include "filters/IOAuswertungen.h"
#include "logon/IOLogIn.h"

#include <QDateTime>

using namespace TesCommands;

namespace TesDocCommandsLocal {

// The counts of the count pane are asked again after this time at the latest.
constexpr int64_t kCountIntervalMs = 5000;

using CommandRules::kAlways;
using CommandRules::kLoggedOn;
using CommandRules::kNever;
// While logged on and the list does not show the collection pool, or while it shows it.
constexpr unsigned kNotInPool = CommandRules::Normal;
constexpr unsigned kInPool = CommandRules::Other;

// When a command is usable, apart from its right and from "not yet available"; the saved-item
// ranges by their base id. Any other command needs a logon, the output formats too, which have
// no update handler of their own.
constexpr CommandRules::Rule kRules[] = {
    {ID_SORTFILTER_BASE, kLoggedOn},
    {ID_LINK_FORMAT_BASE, kLoggedOn},
    {ID_DARSTELLUNG_BASE, kNotInPool},
    {ID_AUSWERTUNG_BASE, kNotInPool},
    {ID_BERFILTER_BASE, kNotInPool},
    {ID_SUCHFILTER_BASE, kNotInPool},
    {ID_ATTRFILTER_BASE, kNotInPool},

    {ID_ANMELDEN, kAlways},
    {ID_APP_EXIT, kAlways},
    {ID_HILFETHEMEN, kAlways},
    {ID_APP_ABOUT, kAlways},
    {ID_MAIL_TO_MAKER, kAlways},
    {ID_USERDESK, kAlways},
    {ID_PRESETDESK, kAlways},
    {ID_TELEFONANRUFE, kAlways},
    {ID_VIEW_TOOLBAR, kAlways},
    {ID_VIEW_STATUS_BAR, kAlways},
    {ID_AMBIENTE_XP_KLASSISCH, kAlways},
    {ID_AMBIENTE_XP, kAlways},
    {ID_AMBIENTE_EIS, kAlways},
    {ID_AMBIENTE_XP2003, kAlways},
    {ID_AMBIENTE_BUNT, kAlways},
    // The focused control's editing commands: the document has none.
    {ID_EDIT_UNDO, kNever},
    {ID_EDIT_CUT, kNever},
    {ID_EDIT_COPY, kNever},
    {ID_EDIT_PASTE, kNever},
    {ID_AUSWAHL_AKTUALISIEREN, kNotInPool},
    {ID_SAMMELPOOL_LEEREN, kNotInPool},
    {ID_IN_SAMMELPOOL_AUFNEHMEN, kNotInPool},
    {ID_ALLE_FILTER_AUS, kNotInPool},
    {ID_ROTE_ADRESSEN_LOESCHEN, kNotInPool},
    {ID_ATTRIBUTSVERTEILUNG, kInPool},
    {ID_SUCHEN_UND_ERSETZEN, kInPool},
};

unsigned ModesOf(int id) {
    const int base = RangeBase(id);
    return CommandRules::ModesOf(kRules, base != 0 ? base : id, kLoggedOn);
}

} // namespace TesDocCommandsLocal

CCommandMenus::State CTesDoc::CommandState(const CommandItem& item) const {
    CCommandMenus::State state = SharedCommandState(item, TesDocCommandsLocal::ModesOf(item.id));
    const int id = item.id;
    if (IsNotYetAvailable(id))
        state.enabled = false;
    else if (id == ID_MOBIL) {
        state.enabled = state.enabled && MobilCommandUsable();
        // The one case a user would not guess: an administrator takes no copy.
        if (m_bLoggedOn && m_pLogIn && m_pLogIn->Admin == 1)
            state.why = Msg(1399);
    } else if (id == ID_VORHERIGE_BENUTZTE)
        state.enabled = state.enabled && !m_history.isEmpty() && m_nHistoryPosition > 0;
    else if (id == ID_NAECHSTE_BENUTZTE)
        state.enabled =
            state.enabled && !m_history.isEmpty() && m_nHistoryPosition < m_history.size() - 1;

    if (id == ID_UEBERBLICKSLISTE)
        state.checked = !m_bPoolView && !m_bIndented;
    else if (id == ID_UEBERBLICKSLISTE_EINGERUECKT)
        state.checked = !m_bPoolView && m_bIndented;
    else if (id == ID_SAMMELPOOL)
        state.checked = m_bPoolView;
    else if (id == ID_LISTE_UND_BERICHT || id == ID_NUR_LISTE || id == ID_NUR_BERICHT)
        state.checked = id == m_nDivision;
    else if (id == ID_DIN5008_WIE_IN_ADRESSE)
        state.checked = !m_pLogIn || m_pLogIn->DinModus == 0;
    else if (id == ID_DIN5008_IMMER_PERSOENLICH)
        state.checked = m_pLogIn && m_pLogIn->DinModus == 1;
    else if (id == ID_DIN5008_IMMER_GESCHAEFTLICH)
        state.checked = m_pLogIn && m_pLogIn->DinModus == 2;
    return state;
}

CommandRules::Mode CTesDoc::DisplayMode() const {
    if (!m_bLoggedOn)
        return CommandRules::LoggedOff;
    return m_bPoolView ? CommandRules::Other : CommandRules::Normal;
}

int CTesDoc::LookOf(int id) const {
    return TesCommands::LookOf(id);
}

CProgramFrame* CTesDoc::ProgramFrame() const {
    return m_pFrame;
}

void CTesDoc::RefreshFrame() {
    if (!m_pFrame)
        return;
    m_pFrame->update();
    if (m_pFrame->Menus())
        m_pFrame->Menus()->Update();
}

void CTesDoc::ApplyLockedLook() {
    if (m_pFrame && m_pFrame->Menus())
        m_pFrame->Menus()->SetLockedLook(LockedLook());
}

void CTesDoc::OnCommand(int id) {
    // Keys, the filter button's menu and outside callers pass the same checks as the menus: a
    // command runs only while usable and with its right.
    const CommandItem* found = Find(id);
    const CommandItem item = found ? *found : CommandItem{CommandItem::Command, id};
    const CCommandMenus::State state = CommandState(item);
    if (!state.enabled || !state.allowed)
        return;
    if (TesDocCommandsLocal::ModesOf(id) != TesDocCommandsLocal::kAlways && WasLoggedOff())
        return;

    if (RangeBase(id) != 0) {
        OnSavedItem(id);
        return;
    }
    if (RunSharedCommand(id))
        return;
    CTesView* view = m_pView ? m_pView : (m_pFrame ? m_pFrame->View() : nullptr);
    switch (id) {
    case ID_FILE_PRINT:
        if (view)
            view->OnFilePrint();
        break;
    case ID_FILE_PRINT_DIRECT:
        if (view)
            view->OnFilePrintDirect();
        break;
    case ID_FILE_PRINT_PREVIEW:
        if (view)
            view->OnFilePrintPreview();
        break;
    case ID_ALLES_AUSWAEHLEN:
        OnAllesAuswaehlen();
        break;
    case ID_MARKIERUNGEN_AUFHEBEN:
        OnMarkierungenAufheben();
        break;
    case ID_FILTERN_UND_AUSWERTEN:
        OnSavedItem(ID_AUSWERTUNG_BASE);
        break;
    case ID_ALLE_FILTER_AUS:
        OnAlleFilterAusschalten();
        break;
    case ID_DARSTELLUNG_SPEICHERN:
        OnDarstellungSpeichern();
        break;
    case ID_ANSCHRIFT:
    case ID_ADRESSE_AENDERN:
        OnAnschrift();
        break;
    case ID_KOMMUNIKATION:
        OnAddressPage(1);
        break;
    case ID_ATTRIBUTE:
        OnAddressPage(2);
        break;
    case ID_NOTIZEN:
        OnAddressPage(3);
        break;
    case ID_BANK:
        OnAddressPage(4);
        break;
    case ID_OBJEKTE:
        OnAddressPage(5);
        break;
    case ID_ADRESSE_NEU:
        OnAdresseNeu();
        break;
    case ID_ZUROD_EZAD:
        OnZurodEzad();
        break;
    case ID_ADRESSE_SUCHEN:
    case ID_EINZELSUCHE:
        OnAdresseSuchen();
        break;
    case ID_NOTIZSUCHE:
        OnNotizsuche();
        break;
    case ID_WIEDERVORLAGE:
        OnWiedervorlage();
        break;
    case ID_DUBLETTEN:
        OnDubletten();
        break;
    case ID_IN_SAMMELPOOL_AUFNEHMEN:
    case ID_ROTE_IN_SAMMELPOOL:
        OnInSammelpoolAufnehmen();
        break;
    case ID_ROTE_ADRESSEN_LOESCHEN:
        OnRoteAdressenLoeschen();
        break;
    case ID_INTERNET_SEITE:
        OnInternetSeiteOeffnen();
        break;
    case ID_ANWAEHLEN:
        OnAnwaehlen();
        break;
    case ID_TELEFONANRUFE:
        OnTelefonanrufe();
        break;
    case ID_GESCHENKEVERWALTUNG:
        OnGeschenkeverwaltung();
        break;
    case ID_ROTE_BESCHENKEN:
        OnRoteAdressenBeschenken();
        break;
    case ID_ADRESSE_IN_SAMMELPOOL:
        OnAdresseInSammelpool();
        break;
    case ID_SAMMELPOOL_LEEREN:
        OnSammelpoolLeeren();
        break;
    case ID_SUCHEN_UND_ERSETZEN:
        OnSuchenUndErsetzen();
        break;
    case ID_ATTRIBUTSVERTEILUNG:
        OnAttributsverteilung();
        break;
    case ID_OUTLOOK:
        OnOutlook();
        break;
    case ID_MOBIL:
        OnMobil();
        break;
    case ID_SAMMELPOOL:
        OnSammelpool();
        break;
    case ID_UEBERBLICKSLISTE:
        OnUeberblicksliste(false);
        break;
    case ID_UEBERBLICKSLISTE_EINGERUECKT:
        OnUeberblicksliste(true);
        break;
    case ID_LISTE_UND_BERICHT:
    case ID_NUR_LISTE:
    case ID_NUR_BERICHT:
        OnFensterteilung(id);
        break;
    case ID_SEITENANSICHT_BERICHTE:
    case ID_DRUCKEN_BERICHTE:
    case ID_DRUCKEN_ATTRIBUTSLISTE:
        OnReportPrint(id);
        break;
    case ID_EMAIL_FAX_SMS:
        OnAusgabeEmailFaxSmsWap();
        break;
    case ID_BRIEFE:
        OnBriefe();
        break;
    case ID_WORD_VORLAGEN:
        OnWordVorlagen();
        break;
    case ID_SEITENLAYOUT_EINRICHTEN:
        OnSeitenlayoutEinrichten();
        break;
    case ID_FILE_PRINT_SETUP:
        OnDruckereinrichtung();
        break;
    case ID_DIN5008_WIE_IN_ADRESSE:
        OnDin5008(0);
        break;
    case ID_DIN5008_IMMER_PERSOENLICH:
        OnDin5008(1);
        break;
    case ID_DIN5008_IMMER_GESCHAEFTLICH:
        OnDin5008(2);
        break;
    case ID_ERSTE_ADRESSE:
        if (m_nRowCount > 0)
            MoveToAddress(-1, 1 - m_nCurrentRow);
        break;
    case ID_LETZTE_ADRESSE:
        if (m_nRowCount > 0)
            MoveToAddress(-1, m_nRowCount - m_nCurrentRow);
        break;
    case ID_NAECHSTE_ADRESSE:
        MoveToAddress(-1, 1);
        break;
    case ID_VORHERIGE_ADRESSE:
        MoveToAddress(-1, -1);
        break;
    case ID_VORHERIGE_BENUTZTE:
        OnVorherigeBenutzteAdresse();
        break;
    case ID_GEHE_ZU_ORIGINAL:
        OnGeheZuOriginal();
        break;
    case ID_NAECHSTE_VARIANTE:
        OnNaechsteVariante();
        break;
    case ID_VORHERIGE_VARIANTE:
        OnVorherigeVariante();
        break;
    case ID_NAECHSTE_BENUTZTE:
        OnNaechsteBenutzteAdresse();
        break;
    case ID_AUSWAHL_AKTUALISIEREN:
        OnAuswahlAktualisieren();
        break;
    case ID_USERDESK:
        StartProgram(QStringLiteral("Userdesk"));
        break;
    case ID_PRESETDESK:
        StartProgram(QStringLiteral("Presetdesk"));
        break;
    case ID_PERSOENLICHE_EINSTELLUNGEN:
        OnPersoenlicheEinstellungen();
        break;
    case ID_EIGENSCHAFTEN:
        OnEigenschaften();
        break;
    case ID_HANDBUCH_ANREDEN: {
        CDlgPartnerInfo dlg(m_pFrame);
        dlg.m_pTexts = m_pTexts;
        dlg.DoModal();
        break;
    }
    case ID_AUFSTEIGEND:
        OnAufsteigend();
        break;
    case ID_ABSTEIGEND:
        OnAbsteigend();
        break;
    case ID_SPALTE_EINFUEGEN:
        OnSpalteEinfuegen();
        break;
    case ID_SPALTE_ENTFERNEN:
        OnSpalteEntfernen();
        break;
    default:
        break;
    }
}

bool CTesDoc::StartProgram(const QString& program) {
    return LaunchProgram(program) != CLauncher::Failed;
}

void CTesDoc::OnAllesAuswaehlen() {
    // Every address row, the header row never; the first row heads the marks.
    if (m_nRowCount > 0 && m_pListModel)
        m_pListModel->MarkAll();
}

void CTesDoc::OnMarkierungenAufheben() {
    if (m_pListModel)
        m_pListModel->ClearMarks();
}

QString CTesDoc::PaneText(int pane) const {
    switch (pane) {
    case 1:
        return m_bLoggedOn && m_pLogIn ? CountPaneText() : QString();
    case 2:
        return SessionPaneText(SessionPane::DataSource);
    case 3:
        return SessionPaneText(SessionPane::UserId);
    case 4:
        return SessionPaneText(SessionPane::UserName);
    case 5:
        if (!m_bLoggedOn || !m_pLogIn)
            return QString();
        return Msg(m_pLogIn->Browser < 0 ? 802 : 801);
    default:
        return QString();
    }
}

QString CTesDoc::CountPaneText() const {
    if (!m_strStatusText.isEmpty())
        return m_strStatusText;
    // The counts cost two statements: asked again only when the selection changed or a while
    // has passed (the frame asks at every status update).
    PaneCounts& counts = m_paneCounts;
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const bool stale = !counts.valid || counts.rows != m_nRowCount ||
                       counts.poolView != m_bPoolView || now < counts.countedAt ||
                       now - counts.countedAt >= TesDocCommandsLocal::kCountIntervalMs;
    if (stale && m_pIOLogIn) {
        // The logon has counted both moments ago: its counts serve the first status text.
        const int64_t logonCounted = m_pIOLogIn->CountedAt();
        const bool fromLogon = logonCounted > counts.countedAt && now >= logonCounted &&
                               now - logonCounted < TesDocCommandsLocal::kCountIntervalMs;
        if (!fromLogon) {
            m_pIOLogIn->CountAddresses(true);
            // Without a visibility clause every address is visible: no second count.
            if (m_pLogIn->DefaultWhere.isEmpty())
                m_pLogIn->SetAnzahlSichtbar(m_pLogIn->AnzahlAdressen);
            else
                m_pIOLogIn->CountAddresses(false);
        }
        counts = {
            true, m_pLogIn->AnzahlAdressen, m_pLogIn->AnzahlSichtbar, m_nRowCount, m_bPoolView,
            now};
    }
    int number = 397;
    if (counts.visible != m_nRowCount) {
        number = 398;
        if (m_bPoolView)
            number = 400;
        const int baseSet = m_pAuswertung ? m_pAuswertung->FILTERART : 0;
        if (baseSet == -2)
            number = 1006;
        else if (baseSet < -2)
            number = 398;
    }
    return CTextTable::Format(Msg(number),
                              {QString::number(counts.total), QString::number(m_nRowCount)});
}
