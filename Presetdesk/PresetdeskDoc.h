#pragma once
// The document of the defaults program: it logs the administrator on with program letter "V",
// keeps the privacy table object and the system's locales for the editors, checks before every
// editor that the user was not logged off meanwhile, enables each command by the user's
// function rights (a locked command is greyed, whatever the group's display mode), opens the
// editors, starts the other two programs, updates the postcode table from the addresses and
// gives the status bar its texts.

#include "program/ProgramDoc.h"

#include <memory>

class CIODatenschutz;
class CMainFrame;
class CPresetdeskApp;
class CTextTable;

class CPresetdeskDoc : public CProgramDoc {
    Q_OBJECT
public:
    CPresetdeskDoc(CPresetdeskApp* app, CTextTable* texts, const QString& startString);
    ~CPresetdeskDoc() override;

    void SetFrame(CMainFrame* frame) { m_pFrame = frame; }

    void OnAnmelden() override;
    // Ends the logon: privacy object, login procedure (which logs the user off) and login
    // record, in this order.
    void EndSession() override;

    void OnCommand(int id) override;
    CCommandMenus::State CommandState(const CommandItem& item) const override;
    // The texts of the data source, user id and user name panes (1 to 3); pane 4 stays empty.
    QString PaneText(int pane) const override;

    // Asks, then adds the postcode and town pairs of the addresses that the postcode table
    // lacks and tells how many.
    void OnPlzAktualisieren();

    CIODatenschutz* Datenschutz() const { return m_pDatenschutz.get(); }

protected:
    CProgramFrame* ProgramFrame() const override;
    int LookOf(int id) const override;
    void RefreshFrame() override;

private:
    void LoggedOn();

    CMainFrame* m_pFrame = nullptr;
    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
};
