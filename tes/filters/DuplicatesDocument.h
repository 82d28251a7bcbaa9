#pragma once
// What the duplicate search asks of the document that opens it: the logon and its third
// connection, the current selection run again (the list must not show merged addresses), and
// an address shown in the report beside the list. The main program's document answers through
// a small adapter; the dialog's tests use a double.

class CAdresse;
class CExDatabase;
class CLogIn;
class CTextTable;

class CDuplicatesDocument {
public:
    virtual ~CDuplicatesDocument() = default;

    // The logon's record and the connection the search and the merge run on; null while
    // nobody is logged on.
    virtual CLogIn* LogIn() const = 0;
    virtual CExDatabase* Connection() const = 0;
    virtual CTextTable* Texts() const = 0;

    // Runs the current evaluation again, as "Auswahl aktualisieren" does.
    virtual void RefreshSelection() = 0;
    // The report shows the address (0: none).
    virtual void ShowReport(long tesNr) = 0;
    // Non-zero when privacy hides the field (a date or communication field code) of the
    // address from the logged-on user, as the sheet hides it.
    virtual int GetSchutz(int field, const CAdresse& address) = 0;
};
