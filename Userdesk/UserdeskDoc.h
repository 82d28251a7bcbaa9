#pragma once
// The document of the user-management program: it logs the administrator on with program
// letter "B", offers the schema upgrade the logon finds due and gives the status bar its texts;
// its commands (each enabled by the user's function rights, a dialog opened only after the check
// that the user was not logged off meanwhile, the start of the other two programs) are the rows
// of the program's command table. All tables are read and written by the dialogs.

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
    CTextTable* Texts() const { return m_pTexts; }

    // The upgrade of the schema steps the logon found due (2, 4 and 6). Building appends, for
    // every step, its title (kind 1) and then its statements (kind 0), read from the logon's
    // first connection; false when the stock could not be read (the user has been told).
    // Running ends the logon first, then runs every step as one transaction on a connection of
    // its own and stops at the first failure, whose step title, statement and driver message
    // go to the clipboard; it answers the number of those lines (0: the stock is upgraded).
    bool BuildUpdateStatements(const QList<unsigned>& steps, QStringList* texts, QList<int>* kinds);
    // A stock made before logon names were unique gets their unique index; while users share a
    // logon name it names them instead (message 1599), and the logon goes on.
    void EnsureUniqueLogonNames();
    // A stock whose addresses hold empty dates (written so by earlier versions) gets "99991231",
    // the stored form of no date, in each of them; the stamps of the addresses stay.
    void MendMissingDates();
    int RunUpdateStatements(const QStringList& texts, const QList<int>& kinds);

    // Starts the main program ("tes") or the defaults program ("Presetdesk"), or brings it
    // forward; the password goes to its standard input.
    CLauncher::Result StartProgram(const QString& program) { return LaunchProgram(program); }

protected:
    std::span<const CommandRow> CommandRows() const override;

private:
    void LoggedOn();
    // The status bar's message pane.
    void ShowProgress(const QString& text);

    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
};
