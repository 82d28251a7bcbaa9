/*
 * Turns toolbar commands into state held by the frame and refills the event list from it. The
 * bar's signals arrive in OnCommand or OnProcessSelect; RefreshEvents then hands the address, user
 * restriction, process and hidden types to the view, and UpdateCommands brings the buttons into
 * line. The two "same" modes go the other way and put addresses from the history into the
 * document's list. SetDoc has to come before CreateEventView, which builds its tables from those
 * pointers.
 */
#include "FTesInfo.h"

#include "Clipboard.h"
#include "DlgVorgangKommentar.h"
#include "InfoEventTypes.h"
#include "InfoSearchBar.h"
#include "InfoView.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TesComboBox.h"
#include "TesDoc.h"
#include "TesView.h"
#include "TextTable.h"
#include "address/AdressCache.h"
#include "history/IOAkten.h"
#include "history/IOInfoData.h"
#include "history/IOVorgaenge.h"
#include "logon/IOLogIn.h"

#include <QAction>
#include <QToolBar>

namespace FTesInfoLocal {

constexpr int kNoProcessMessage = 1013;
constexpr int kNotOwnerMessage = 1005;
constexpr int kProcessLimit = 5000;
constexpr int kFilesLimit = 5000;

// Null means that the command is not a type switch; OnCommand and IsCommandEnabled use this as
// their test.
const InfoEventTypes::Switch* SwitchOf(int command) {
    for (const InfoEventTypes::Switch& s : InfoEventTypes::kSwitches)
        if (s.command == command)
            return &s;
    return nullptr;
}

} // namespace FTesInfoLocal

using namespace FTesInfoLocal;

// m_hiddenTypes has one entry per event type, indexed by the type; 0 means shown, so all are shown
// at first.
CFTesInfo::CFTesInfo(QWidget* parent)
    : CPaneFrame(QStringLiteral("InfoToolBar"), parent),
      m_hiddenTypes(InfoEventTypes::kTypeCount, 0) {
    m_pBar = new CInfoSearchBar(ToolBar(), this);
    connect(m_pBar, &CInfoSearchBar::Command, this, &CFTesInfo::OnCommand);
    connect(m_pBar, &CInfoSearchBar::ProcessSelected, this, &CFTesInfo::OnProcessSelect);
    // Gives the keyboard back to the address list, so that further keys do not change the combo.
    connect(m_pBar, &CInfoSearchBar::DropDownClosed, this, [this] {
        if (m_pDoc && m_pDoc->Windows().ListView())
            m_pDoc->Windows().ListView()->setFocus();
    });
    // The search command is enabled by the text in the combo, so each edit has to be checked.
    connect(m_pBar->SearchCombo(), &QComboBox::editTextChanged, this, &CFTesInfo::UpdateCommands);
    UpdateCommands();
}

CFTesInfo::~CFTesInfo() = default;

// Only stores the pointers; tables already built by CreateEventView keep the old ones.
void CFTesInfo::SetDoc(CTesDoc* doc, CLogIn* login, CIOLogIn* ioLogin) {
    m_pDoc = doc;
    m_pLogIn = login;
    m_pIOLogIn = ioLogin;
}

bool CFTesInfo::CreateEventView() {
    if (m_pView)
        return true;
    // Without a logon both tables stay null, and the process combo holds only its "no process"
    // entry.
    if (m_pLogIn && m_pIOLogIn) {
        m_pProcesses = std::make_unique<CIOVorgang>(m_pLogIn, m_pIOLogIn, CTesCommonObj::LockRows,
                                                    kProcessLimit);
        m_pFiles = std::make_unique<CIOAkten>(m_pLogIn, m_pIOLogIn, CTesCommonObj::LockRows,
                                              FTesInfoLocal::kFilesLimit);
    }
    m_pView = new CInfoView(this);
    // The view gets plain pointers to the tables owned here, so it has to be destroyed before they
    // are.
    m_pView->SetTables({m_pDoc ? m_pDoc->Logon().InfoData() : nullptr, m_pProcesses.get(),
                        m_pFiles.get(), m_pDoc ? m_pDoc->Texts() : nullptr});
    m_pView->SetupColumns();
    // Noted here so that the first RefreshEvents does not take the language for a changed one.
    m_nLanguage = Language();
    connect(m_pView, &CInfoView::SelectionChanged, this, &CFTesInfo::UpdateCommands);
    CreateView(m_pView);
    m_pBar->ShowCombos(true);
    FillProcessCombo();
    UpdateCommands();
    return true;
}

void CFTesInfo::DestroyEventView() {
    if (!m_pView)
        return;
    m_pBar->ShowCombos(false);
    // Cleared first, so that a selection signal from the view as it goes finds no view in
    // UpdateCommands.
    m_pView = nullptr;
    DestroyView();
    // The tables belong to the logon that ends.
    m_pFiles.reset();
    m_pProcesses.reset();
    m_processNumbers.clear();
    m_processNames.clear();
    m_pBar->ProcessCombo()->ResetContent();
    UpdateCommands();
}

int CFTesInfo::Language() const {
    // Falls back to language 1 without a document or text table.
    return m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetLanguage() : 1;
}

int CFTesInfo::LoggedOnUser() const {
    return m_pLogIn ? int(m_pLogIn->UserNr) : -1;
}

void CFTesInfo::FillProcessCombo() {
    m_processNumbers.clear();
    m_processNames.clear();
    if (m_pProcesses) {
        QList<uint32_t> keys;
        m_pProcesses->ListTexts(&keys, &m_processNames, QStringLiteral("VORGANGBEZ"), 100);
        // The keys become signed so that -1 can stand for no process.
        for (uint32_t key : keys)
            m_processNumbers << int32_t(key);
    }
    // Both lists get the extra entry in front, so a combo index fits either of them: keys 7 and 9
    // give -1, 7, 9, and index 2 means process 9.
    m_processNumbers.prepend(-1);
    m_processNames.prepend(
        m_pDoc && m_pDoc->Texts() ? m_pDoc->Texts()->GetMsgText(kNoProcessMessage) : QString());
    CTesComboBox* combo = m_pBar->ProcessCombo();
    combo->ResetContent();
    for (const QString& name : m_processNames)
        combo->AddString(name);
    // This drops the user's choice; a caller that wants to keep it has to restore it, as
    // RefreshEvents does.
    combo->SetCurSel(0);
}

int CFTesInfo::CurrentProcess() const {
    const int selected = m_pBar->ProcessCombo()->GetCurSel();
    // Index 0 is "no process" and -1 is no selection; both give -1.
    return selected > 0 ? m_processNumbers.value(selected, -1) : -1;
}

QString CFTesInfo::CurrentProcessName() const {
    const int selected = m_pBar->ProcessCombo()->GetCurSel();
    return selected > 0 ? m_processNames.value(selected) : QString();
}

// Without a logon LoggedOnUser is -1 as well, which restricts nothing.
int CFTesInfo::UserRestriction() const {
    return m_bOwnData ? LoggedOnUser() : -1;
}

int CFTesInfo::RefreshEvents(long tesNr) {
    if (!m_pView) {
        m_nTesNr = tesNr;
        return 0;
    }
    // A language switch renames the columns and the combo's first entry.
    if (m_nLanguage != Language()) {
        m_nLanguage = Language();
        m_pView->SetupColumns();
        const int selected = m_pBar->ProcessCombo()->GetCurSel();
        FillProcessCombo();
        // The choice is restored by position, as the names may have changed language. The count is
        // checked because the list was read anew and may be shorter: index 3 needs at least 4
        // entries.
        if (selected > 0 && selected < m_pBar->ProcessCombo()->GetCount())
            m_pBar->ProcessCombo()->SetCurSel(selected);
    }
    // In the same-process mode m_nProcess stays at the chosen event's process and the combo is
    // ignored; otherwise the combo is taken over on each refresh.
    if (!m_bSameProcess)
        m_nProcess = CurrentProcess();
    const int result = m_pView->Refresh(tesNr, UserRestriction(), m_nProcess, m_hiddenTypes);
    m_nTesNr = tesNr;
    UpdateCommands();
    return result;
}

// Changes the button only, not m_bSameEvent; OnSearchEvent relies on that.
void CFTesInfo::SetSameEventButton(bool on) {
    m_pBar->Action(CInfoSearchBar::ID_SAME_EVENT)->setChecked(on);
}

void CFTesInfo::SetSameProcessButton(bool on) {
    m_pBar->Action(CInfoSearchBar::ID_SAME_PROCESS)->setChecked(on);
}

void CFTesInfo::ResetSameButtons() {
    SetSameEventButton(false);
    SetSameProcessButton(false);
    // The modes end with their look: a pressed-off button that still meant "on" would undo
    // the evaluation on its next press instead of listing the event's addresses.
    m_bSameEvent = false;
    // With the mode off, m_nProcess holds the combo's process and is left alone; only a process
    // set by the mode is dropped.
    if (m_bSameProcess) {
        m_bSameProcess = false;
        m_nProcess = -1;
    }
    UpdateCommands();
}

void CFTesInfo::OnCommand(int id) {
    // The buttons are disabled where a command cannot run; the handlers check for themselves.
    if (SwitchOf(id)) {
        OnTypeSwitch(id);
        return;
    }
    switch (id) {
    case CInfoSearchBar::ID_OWN_DATA:
        m_bOwnData = !m_bOwnData;
        RefreshEvents(m_nTesNr);
        break;
    case CInfoSearchBar::ID_SAME_EVENT:
        OnListSameEvent();
        break;
    case CInfoSearchBar::ID_SAME_PROCESS:
        OnListSameProcess();
        break;
    case CInfoSearchBar::ID_SEARCH:
        OnSearchEvent();
        break;
    case CInfoSearchBar::ID_COMMENT:
        OnEventComment();
        break;
    case CInfoSearchBar::ID_TO_CLIPBOARD:
        OnEventsToClipboard();
        break;
    default:
        break;
    }
    // Needed because some commands, such as the same-event mode, do not refresh the list here and
    // so would not update the buttons.
    UpdateCommands();
}

bool CFTesInfo::IsCommandEnabled(int id) const {
    if (SwitchOf(id) || id == CInfoSearchBar::ID_OWN_DATA)
        return true;
    const bool chosen = m_pView && m_pView->SelectedRow() >= 0;
    switch (id) {
    case CInfoSearchBar::ID_SAME_EVENT:
        // A mode that is on stays available even without a chosen row, so that it can be ended.
        return chosen || m_bSameEvent;
    case CInfoSearchBar::ID_SAME_PROCESS:
        // On, the mode can always be switched off again.
        return m_bSameProcess || (chosen && m_pView->SelectedProcess() > -1);
    case CInfoSearchBar::ID_SEARCH:
        return !m_pBar->SearchCombo()->currentText().isEmpty();
    case CInfoSearchBar::ID_COMMENT:
        // Only the user's own events can be commented; OnEventComment checks this again.
        return chosen && m_pView->SelectedUser() == LoggedOnUser();
    case CInfoSearchBar::ID_TO_CLIPBOARD:
        return true;
    default:
        return false;
    }
}

void CFTesInfo::UpdateCommands() {
    for (int id : {int(CInfoSearchBar::ID_SAME_EVENT), int(CInfoSearchBar::ID_SAME_PROCESS),
                   int(CInfoSearchBar::ID_SEARCH), int(CInfoSearchBar::ID_COMMENT),
                   int(CInfoSearchBar::ID_TO_CLIPBOARD), int(CInfoSearchBar::ID_FILTER_OFF)})
        m_pBar->Action(id)->setEnabled(IsCommandEnabled(id));
    // Pressed means hidden, or own events only.
    for (const InfoEventTypes::Switch& s : InfoEventTypes::kSwitches)
        m_pBar->Action(s.command)->setChecked(IsTypeHidden(s.firstType));
    m_pBar->Action(CInfoSearchBar::ID_OWN_DATA)->setChecked(m_bOwnData);
}

void CFTesInfo::OnTypeSwitch(int command) {
    // Not null, because OnCommand calls this only after SwitchOf has found the command.
    const InfoEventTypes::Switch* s = SwitchOf(command);
    // The types of a switch flip together from a common 0, such as 0, 0, 0 to 1, 1, 1.
    // UpdateCommands therefore asks only firstType for the button's look, which holds as long as
    // no two switches share a type.
    for (int type = s->firstType; type <= s->lastType; ++type)
        m_hiddenTypes[type] = m_hiddenTypes[type] == 0 ? 1 : 0;
    RefreshEvents(m_nTesNr);
}

// Without an evaluation in force the address list stays as it is.
void CFTesInfo::ReapplyEvaluation() {
    if (m_pDoc && m_pDoc->Layouts().Evaluation())
        m_pDoc->Layouts().ApplyEvaluation(*m_pDoc->Layouts().Evaluation());
}

void CFTesInfo::OnListSameEvent() {
    m_bSameEvent = !m_bSameEvent;
    SetSameEventButton(m_bSameEvent);
    // Switching off needs no chosen event, so it is handled before the checks on row and tables.
    if (!m_bSameEvent) {
        ReapplyEvaluation();
        return;
    }
    CInfoData* history = m_pDoc ? m_pDoc->Logon().InfoData() : nullptr;
    if (!m_pView || m_pView->SelectedRow() < 0 || !history || !m_pDoc->Logon().Cache())
        return;
    QList<uint32_t> ids;
    // The history supplies the event's addresses, the cache reads them into ids, and the list
    // shows those numbers.
    m_pDoc->Logon().Cache()->BulkReadIds(
        history->ListAdressenOfEvent(m_pView->EventNr(m_pView->SelectedRow())), &ids);
    m_pDoc->List().ShowAddressNumbers(ids);
}

void CFTesInfo::OnListSameProcess() {
    m_bSameProcess = !m_bSameProcess;
    SetSameProcessButton(m_bSameProcess);
    if (!m_bSameProcess) {
        ReapplyEvaluation();
        // The combo decides again from the next RefreshEvents on.
        m_nProcess = -1;
        return;
    }
    CInfoData* history = m_pDoc ? m_pDoc->Logon().InfoData() : nullptr;
    if (!m_pView || m_pView->SelectedRow() < 0 || !history || !m_pDoc->Logon().Cache())
        return;
    // Read before ShowAddressNumbers, since a changed address list may lead to a refresh that
    // moves the selection.
    const int32_t process = m_pView->SelectedProcess();
    QList<uint32_t> ids;
    m_pDoc->Logon().Cache()->BulkReadIds(history->ListAdressenOfVorgang(process), &ids);
    m_pDoc->List().ShowAddressNumbers(ids);
    // As the mode is on, RefreshEvents keeps to this process for the addresses shown next.
    m_nProcess = process;
}

// The new choice takes effect through CurrentProcess in RefreshEvents, so it changes nothing while
// the same-process mode is on.
void CFTesInfo::OnProcessSelect() {
    RefreshEvents(m_nTesNr);
}

void CFTesInfo::OnSearchEvent() {
    if (!m_pDoc || !m_pDoc->Logon().InfoData() || !m_pView)
        return;
    CTesComboBox* search = m_pBar->SearchCombo();
    const QString text = search->currentText();
    // Searching from -1 covers the whole list, so a text used twice is stored once.
    if (search->FindStringExact(-1, text) < 0)
        search->AddString(text);
    // Here the combo comes before the mode, unlike in RefreshEvents: with 7 in the combo and 9
    // from the mode, the search runs in 7. With neither it is -1.
    const int process = CurrentProcess() > -1 ? CurrentProcess() : m_nProcess;
    // No address is passed and m_nTesNr stays, so the next refresh returns to the events of the
    // current address.
    m_pView->ShowSearch(text, UserRestriction(), process, m_hiddenTypes);
    search->setCurrentIndex(-1);
    // Emptying the text also disables the search button through editTextChanged.
    search->setEditText(QString());
    // The modes stay as they are; only their buttons look off.
    SetSameEventButton(false);
    SetSameProcessButton(false);
}

void CFTesInfo::OnEventComment() {
    if (!m_pView || m_pView->SelectedRow() < 0 || !m_pDoc)
        return;
    const int row = m_pView->SelectedRow();
    if (m_pView->SelectedUser() != LoggedOnUser()) {
        CServices::Messages().Show(m_pDoc->Texts() ? m_pDoc->Texts()->GetMsgText(kNotOwnerMessage)
                                                   : QString(),
                                   MessageButtons::Ok, MessageIcon::Information);
        return;
    }
    // Asked before the row is read and the dialog opened, because both depend on the logon's
    // tables.
    if (m_pDoc->WasLoggedOff())
        return;
    // Number and user together identify the event. They are kept because the refresh after the
    // dialog rebuilds the rows and the index may then mean another event.
    const int32_t nr = m_pView->EventNr(row);
    const int32_t user = m_pView->EventUser(row);
    CDlgVorgangKommentar dialog(this);
    dialog.m_pTexts = m_pDoc->Texts();
    dialog.m_pLogIn = m_pLogIn;
    dialog.m_nEventNr = nr;
    // The dialog gets the combo's own lists, including entry 0 with -1, so it offers the same
    // processes.
    dialog.m_source = {m_pDoc->Logon().InfoData(), m_pFiles.get(), int32_t(m_nTesNr),
                       m_processNumbers, m_processNames};
    if (dialog.DoModal() != IDOK)
        return;
    // The list shows the event's new process; its row stays chosen with the new tip.
    RefreshEvents(m_nTesNr);
    // If the event no longer fits the process restriction it is missing from the new list, and
    // this loop then selects nothing.
    for (int r = 0; r < m_pView->RowCount(); ++r) {
        if (m_pView->EventNr(r) == nr && m_pView->EventUser(r) == user) {
            m_pView->SelectRow(r);
            break;
        }
    }
}

void CFTesInfo::OnEventsToClipboard() {
    // The button is enabled even without an event list, so this check is needed.
    if (!m_pView)
        return;
    CServices::Clipboard().SetText(m_pView->ClipboardText(), true);
}
