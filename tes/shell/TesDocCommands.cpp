/*
 * Decides which commands are usable, runs them, and supplies the status panes. Every command
 * passes through OnCommand, which takes the state from CommandState, stops if the command is
 * disabled or not allowed, checks the logon once more, and then hands a saved item to OnSavedItem
 * and anything else to RunCommandRow. The modes come from the command rows in TesCommands, and
 * DisplayMode tells which mode the document is in. RefreshFrame and ApplyLockedLook carry changes
 * to the menus and do nothing while there is no frame.
 */
#include "TesDoc.h"

#include "AddressListModel.h"
#include "MainFrame.h"
#include "StatusPanes.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDocTopics.h"

#include "LogIn.h"
#include "TextTable.h"
#include "filters/Auswertung.h"
#include "filters/IOAuswertungen.h"
#include "logon/IOLogIn.h"

using namespace TesCommands;

// What the status panes take of the window, the logon and the list.
class CTesStatusPanesHost : public CStatusPanesHost {
public:
    explicit CTesStatusPanesHost(CTesDoc& doc) : m_doc(doc) {}

    // MessagePane() uses the frame without testing it, so it may be called only after this has
    // returned true.
    bool HasWindow() const override { return m_doc.Windows().Frame() != nullptr; }
    QLabel* MessagePane() const override {
        return m_doc.Windows().Frame()->PaneLabel(CMainFrame::MessagePane);
    }
    QString Msg(int number) const override { return m_doc.Msg(number); }
    CLogIn* LogIn() const override { return m_doc.LogIn(); }
    CIOLogIn* IOLogIn() const override { return m_doc.IOLogIn(); }
    int RowCount() const override { return m_doc.List().RowCount(); }
    bool ShowsCollectionPool() const override { return m_doc.List().ShowsCollectionPool(); }
    // Without an evaluation the base set is reported as 0.
    int BaseSet() const override {
        return m_doc.Layouts().Evaluation() ? m_doc.Layouts().Evaluation()->FILTERART : 0;
    }

private:
    CTesDoc& m_doc;
};

std::unique_ptr<CStatusPanes> MakeTesStatusPanes(CTesDoc& doc) {
    return std::make_unique<CStatusPanes>(std::make_unique<CTesStatusPanesHost>(doc));
}

CCommandMenus::State CTesDoc::CommandState(const CommandItem& item) const {
    CCommandMenus::State state = StateInModes(item, CommandModes(item));
    // Only enabled is taken away here. The allowed flag stays as the rules gave it, so a missing
    // right and an unavailable command remain distinguishable.
    if (IsNotYetAvailable(item.id))
        state.enabled = false;
    return state;
}

unsigned CTesDoc::CommandModes(const CommandItem& item) const {
    // An item inside a saved-item range follows the row of its range's base. A stored search
    // filter, for example, takes the modes of ID_SUCHFILTER_BASE.
    const int base = RangeBase(item.id);
    return CommandRules::ModesOf(TesCommands::Rows(), base != 0 ? base : item.id,
                                 CommandRules::kLoggedOn);
}

std::span<const CommandRow> CTesDoc::CommandRows() const {
    return TesCommands::Rows();
}

CommandRules::Mode CTesDoc::DisplayMode() const {
    // Tested first, so the list is asked about the collection pool only during a logon.
    if (!m_bLoggedOn)
        return CommandRules::LoggedOff;
    return m_pList->ShowsCollectionPool() ? CommandRules::Other : CommandRules::Normal;
}

CProgramFrame* CTesDoc::ProgramFrame() const {
    return m_pWindows->Frame();
}

void CTesDoc::RefreshFrame() {
    if (!m_pWindows->Frame())
        return;
    m_pWindows->Frame()->update();
    // The frame can exist while its menus do not, so both are tested.
    if (m_pWindows->Frame()->Menus())
        m_pWindows->Frame()->Menus()->Update();
}

void CTesDoc::ApplyLockedLook() {
    if (m_pWindows->Frame() && m_pWindows->Frame()->Menus())
        m_pWindows->Frame()->Menus()->SetLockedLook(LockedLook());
}

void CTesDoc::OnCommand(int id) {
    // Keys, the filter button's menu and outside callers pass the same checks as the menus: a
    // command runs only while usable and with its right.
    const CommandItem* found = Find(id);
    // An id without an entry gets a plain command item, so it goes through the same checks instead
    // of slipping past them.
    const CommandItem item = found ? *found : CommandItem{CommandItem::Command, id};
    const CCommandMenus::State state = CommandState(item);
    if (!state.enabled || !state.allowed)
        return;
    // Commands marked kAlways also work without a logon, so for them the check is left out.
    if (CommandModes(item) != CommandRules::kAlways && WasLoggedOff())
        return;

    // A saved item is known only by its range, so it is sorted out here before the command rows
    // are consulted.
    if (RangeBase(id) != 0) {
        OnSavedItem(id);
        return;
    }
    RunCommandRow(id);
}

void CTesDoc::OnAllesAuswaehlen() {
    // Every address row, the header row never; the first row heads the marks.
    if (m_pList->RowCount() > 0 && m_pList->ListModel())
        m_pList->ListModel()->MarkAll();
}

void CTesDoc::OnMarkierungenAufheben() {
    if (m_pList->ListModel())
        m_pList->ListModel()->ClearMarks();
}

QString CTesDoc::PaneText(int pane) const {
    switch (pane) {
    case 1:
        return m_bLoggedOn && m_pLogIn ? m_pStatusPanes->CountText() : QString();
    case 2:
        return SessionPaneText(SessionPane::DataSource);
    case 3:
        return SessionPaneText(SessionPane::UserId);
    case 4:
        return SessionPaneText(SessionPane::UserName);
    case 5:
        if (!m_bLoggedOn || !m_pLogIn)
            return QString();
        // A negative Browser value selects message 802, and 0 or more selects 801.
        return Msg(m_pLogIn->Browser < 0 ? 802 : 801);
    default:
        return QString();
    }
}
