#pragma once
// The pane below the list with the event list of the contact history and its toolbar. The
// switches hide event types or list only the user's own events, the process combo restricts the
// list to one process, and two modes make the address list show the addresses of the chosen
// event or of its process. The switches and modes outlast a logoff; the event list and the
// tables it reads exist from the logon on.

#include "PaneFrame.h"
#include "SheetDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CInfoSearchBar;
class CInfoView;
class CIOAkten;
class CIOLogIn;
class CIOVorgang;
class CLogIn;
class CTesComboBox;
class CTesDoc;

class CFTesInfo : public CPaneFrame, public CSheetInfoFrame {
    Q_OBJECT
public:
    explicit CFTesInfo(QWidget* parent = nullptr);
    ~CFTesInfo() override;

    void SetDoc(CTesDoc* doc, CLogIn* login, CIOLogIn* ioLogin);
    CTesDoc* Doc() const { return m_pDoc; }
    // The event list with the process list of the logon; the document calls it once it has
    // linked itself with the frame.
    bool CreateEventView();
    void DestroyEventView();
    bool HasEventView() const { return m_pView != nullptr; }
    CInfoView* EventView() const { return m_pView; }
    CInfoSearchBar* SearchBar() const { return m_pBar; }
    // Refills the event list of the address with the frame's switches; the list's result, 0
    // while there is no event list (the address is remembered all the same).
    int RefreshEvents(long tesNr) override;
    // The pressed look of the buttons of the same event and the same process.
    void SetSameEventButton(bool on);
    void SetSameProcessButton(bool on);
    // An evaluation applied: the list no longer shows an event's or a process's addresses.
    void ResetSameButtons();
    // The process chosen in the pane's combo; -1 for none.
    int CurrentProcess() const;
    QString CurrentProcessName() const;

    // The processes of the combo, entry 0 "no process" with -1; refilled at every logon and
    // language switch.
    void FillProcessCombo();
    const QList<int32_t>& ProcessNumbers() const { return m_processNumbers; }
    const QStringList& ProcessNames() const { return m_processNames; }

    // The toolbar's commands and whether they can be used now.
    void OnCommand(int id);
    bool IsCommandEnabled(int id) const;

    long CurrentAddress() const { return m_nTesNr; }
    int ProcessRestriction() const { return m_nProcess; }
    bool IsTypeHidden(int type) const { return m_hiddenTypes.value(type) != 0; }
    bool OwnDataOnly() const { return m_bOwnData; }
    bool SameEventMode() const { return m_bSameEvent; }
    bool SameProcessMode() const { return m_bSameProcess; }

private:
    void OnTypeSwitch(int command);
    void OnListSameEvent();
    void OnListSameProcess();
    void OnSearchEvent();
    void OnEventComment();
    void OnEventsToClipboard();
    void OnProcessSelect();
    // The evaluation in force again, so that the list shows its own addresses.
    void ReapplyEvaluation();
    // The user restriction of the list: the user's number with the own-data switch, else -1.
    int UserRestriction() const;
    // The enabled state and pressed look of the buttons after a change.
    void UpdateCommands();
    int LoggedOnUser() const;
    int Language() const;

    CTesDoc* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    CInfoSearchBar* m_pBar = nullptr;
    CInfoView* m_pView = nullptr;
    std::unique_ptr<CIOVorgang> m_pProcesses;
    std::unique_ptr<CIOAkten> m_pFiles;
    long m_nTesNr = 0;
    int m_nProcess = -1;
    bool m_bOwnData = false;
    bool m_bSameEvent = false;
    bool m_bSameProcess = false;
    QList<int> m_hiddenTypes;
    QList<int32_t> m_processNumbers;
    QStringList m_processNames;
    // The language the columns and the combo's first entry are in; 0 before the first fill.
    int m_nLanguage = 0;
};
