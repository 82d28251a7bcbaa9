#include "TesDoc.h"

#include "AddressListModel.h"
#include "MainFrame.h"
#include "TesApp.h"
#include "TesCommands.h"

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

} // namespace TesDocCommandsLocal

CCommandMenus::State CTesDoc::CommandState(const CommandItem& item) const {
    CCommandMenus::State state = StateInModes(item, CommandModes(item));
    if (IsNotYetAvailable(item.id))
        state.enabled = false;
    return state;
}

unsigned CTesDoc::CommandModes(const CommandItem& item) const {
    const int base = RangeBase(item.id);
    return CommandRules::ModesOf(TesCommands::Rows(), base != 0 ? base : item.id,
                                 CommandRules::kLoggedOn);
}

std::span<const CommandRow> CTesDoc::CommandRows() const {
    return TesCommands::Rows();
}

CommandRules::Mode CTesDoc::DisplayMode() const {
    if (!m_bLoggedOn)
        return CommandRules::LoggedOff;
    return m_bPoolView ? CommandRules::Other : CommandRules::Normal;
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
    if (CommandModes(item) != CommandRules::kAlways && WasLoggedOff())
        return;

    if (RangeBase(id) != 0) {
        OnSavedItem(id);
        return;
    }
    RunCommandRow(id);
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
        const int baseSet = Layouts().Evaluation() ? Layouts().Evaluation()->FILTERART : 0;
        if (baseSet == -2)
            number = 1006;
        else if (baseSet < -2)
            number = 398;
    }
    return CTextTable::Format(Msg(number),
                              {QString::number(counts.total), QString::number(m_nRowCount)});
}
