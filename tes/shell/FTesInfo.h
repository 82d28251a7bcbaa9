#pragma once
// The pane below the list with the event list of the contact history and its toolbar.

#include "PaneFrame.h"

class CIOLogIn;
class CLogIn;
class CTesDoc;

class CFTesInfo : public CPaneFrame {
    Q_OBJECT
public:
    explicit CFTesInfo(QWidget* parent = nullptr);
    ~CFTesInfo() override;

    void SetDoc(CTesDoc* doc, CLogIn* login, CIOLogIn* ioLogin);
    CTesDoc* Doc() const { return m_pDoc; }
    void CreateEventView();
    void DestroyEventView();
    bool HasEventView() const { return View() != nullptr; }
    // Refreshes the events of an address (-1: of no particular address).
    void RefreshEvents(long tesNr);
    // Resets the two buttons that keep the same event and the same process.
    void ResetSameButtons();
    // The process chosen in the pane's combo; -1 for none.
    int CurrentProcess() const { return m_nProcess; }
    QString CurrentProcessName() const { return m_strProcess; }

private:
    CTesDoc* m_pDoc = nullptr;
    CLogIn* m_pLogIn = nullptr;
    CIOLogIn* m_pIOLogIn = nullptr;
    int m_nProcess = -1;
    QString m_strProcess;
};
