#pragma once
// The document of the defaults program: it logs the administrator on with program letter "V",
// keeps the privacy table object and the system's locales for the editors, updates the postcode
// table from the addresses and gives the status bar its texts; a locked command is greyed,
// whatever the group's display mode. Its commands (each enabled by the user's function rights,
// an editor opened only after the check that the user was not logged off meanwhile, the start
// of the other two programs) are the rows of the program's command table.

#include "program/CommandDoc.h"

#include <memory>

class CIODatenschutz;
class CPresetdeskApp;
class CTextTable;

class CPresetdeskDoc : public CCommandDoc {
    Q_OBJECT
public:
    CPresetdeskDoc(CPresetdeskApp* app, CTextTable* texts, const QString& startString);
    ~CPresetdeskDoc() override;

    void OnAnmelden() override;
    // Ends the logon: privacy object, login procedure (which logs the user off) and login
    // record, in this order.
    void EndSession() override;

    // Asks, then adds the postcode and town pairs of the addresses that the postcode table
    // lacks and tells how many.
    void OnPlzAktualisieren();

    CIODatenschutz* Datenschutz() const { return m_pDatenschutz.get(); }

protected:
    std::span<const CommandRow> CommandRows() const override;
    // A locked command is greyed, whatever the group's display mode says.
    CCommandMenus::LockedLook LockedCommandLook() const override { return {true, false}; }

private:
    void LoggedOn();

    std::unique_ptr<CIODatenschutz> m_pDatenschutz;
};
