#pragma once

#include <QString>

class CLogIn;
class CTextTable;

// What the mobile copy's dialog asks of the document that opens it: the runs of the user's
// copy on the current logon, and the logoff. The main program's document implements it by the
// synchronisation runs; the dialog's tests use a double of their own.
class CMobilDocument {
public:
    enum class RunResult {
        Done,      // the copy is out (check-out), merged with its report on the clipboard
                   // (check-in), or dropped (discard)
        NotMerged, // a check-in that merged nothing (scheme 1): no report
        Kept,      // a check-in that merged what the stock took, its report on the clipboard,
                   // and has said which changes stay in the copy, which stays out
        Failed,    // the run has shown its message, or closes silently where nothing was done
    };

    // Where a run says how far it is; both calls come between its steps.
    class Progress {
    public:
        virtual ~Progress() = default;
        // A table step of the check-out begins; the name comes from the text table.
        virtual void TableStep(const QString& name) = 0;
        // An address was exported or merged: the line to show.
        virtual void AddressStep(const QString& line) = 0;
    };

    virtual ~CMobilDocument() = default;

    virtual CTextTable* Texts() const = 0;
    virtual CLogIn* LogIn() const = 0;
    // The red-marked addresses go into a new copy at path.
    virtual RunResult CheckOut(const QString& path, Progress* progress) = 0;
    // The copy that is out is merged back into the stock.
    virtual RunResult CheckIn(Progress* progress) = 0;
    // The copy that is out is dropped without a merge.
    virtual RunResult Discard() = 0;
    // Ends the logon.
    virtual void Logout() = 0;
};
