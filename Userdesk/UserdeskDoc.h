#pragma once
// The document of the user-management program: it logs the administrator on with program
// letter "B", offers the schema upgrade the logon finds due, checks before every dialog that the
// user was not logged off meanwhile, enables each command by the user's function rights, opens
// the dialogs, starts the other two programs and gives the status bar its texts. All tables are
// read and written by the dialogs.

#include "program/CommandDoc.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CIODatenschutz;
class CTextTable;
class CUserdeskApp;

class CUserdeskDoc : public CCommandDoc {
    Q_OBJECT
public:
    CUserdeskDoc(CUserdeskApp* app, CTextTable* texts, const QString& startString);
    ~CUserdeskDoc() override;

    void OnAnmelden() override;
    // Ends the logon: privacy object, login procedure (which logs the user off) and login
    // record, in this order.
    void EndSession() override;
    bool IsAllowed(int n) const { return HasFunction(n); }

    // Every menu command comes here.
    void OnCommand(int id) override;
    CCommandMenus::State CommandState(const CommandItem& item) const override;

    // The upgrade of the schema steps the logon found due (2, 4 and 6). Building appends, for
    // every step, its title (kind 1) and then its statements (kind 0), read from the logon's
    // first connection; false when the stock could not be read (the user has been told).
    // Running ends the logon first, then runs every step as one transaction on a connection of
    // its own and stops at the first failure, whose step title, statement and driver message
    // go to the clipboard; it answers the number of those lines (0: the stock is upgraded).
    bool BuildUpdateStatements(const QList<unsigned>& steps, QStringList* texts, QList<int>* kinds);
    int RunUpdateStatements(const QStringList& texts, const QList<int>& kinds);

    // Starts the main program ("tes") or the defaults program ("Presetdesk"), or brings it
    // forward; the password goes to its standard input.
    CLauncher::Result StartProgram(const QString& program) { return LaunchProgram(program); }

protected:
    int LookOf(int id) const override;

private:
    void LoggedOn();
    void OpenDialog(int id);
    // The status bar's message pane.
    void ShowProgress(const QString& text);

    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
};
