#pragma once
// The engine of text files (source kind 3, -3 with a header line): every record of the file
// becomes an address through the field setter, attribute columns become attributes (made when
// missing), note columns notes, numbered by the numbering options and written with all its
// rows by the batch writer. The test run writes nothing and reports the same.
//
// The file is read by CTextImportReader: a separator inside quotation marks does not split, a
// quotation never closed costs only its line, which the protocol and the problem list name.
// A line break inside a quoted field stays in a note and is a blank in any other field; an
// attribute cell that lists several entries gives one attribute each. Every field of a line
// that was cut, cleaned of NUL characters or holds replaced bytes is named in the protocol with
// its line, and counted in the summary. Problem lines go to the clipboard at the end.
//
// A worker sets the address fields of the records ahead of the one the run is at, while the
// connection's thread writes the batches before them; everything else of a record (its
// attributes, notes, code, country and person guess, and every line it causes) happens on the
// connection's thread in the file's order, so that a stop takes nothing after it.
//
// A record with a first name or a personal salutation and no company is a private person
// (unless a column gives the kind); with the option "Überprüfen und ggf. ändern" its
// salutation, letter salutation and titles are completed by the person guess.

#include "import/ImportEngine.h"

#include <QHash>
#include <QString>

class CAdresse;
class CExDatabase;
class CLogIn;

// The address sheet's guess of a person's salutation, letter salutation and titles. Its rules
// live above the data layer, so the program that runs the import hands it in.
class IPersonGuess {
public:
    virtual ~IPersonGuess() = default;
    // Before a run, on the stock it writes to.
    virtual void Begin(CExDatabase* db, CLogIn* login) = 0;
    // Completes the salutation, the letter salutation and the titles of the record as the sheet
    // fills them from salutation, first name and surname; whether the record names a person
    // by its salutation or first name.
    virtual bool CompletePerson(CAdresse* address) = 0;
};

class CTextImportEngine : public CImportEngine {
public:
    // Without a guess salutations stay as the file gives them, and only a first name makes a
    // person.
    explicit CTextImportEngine(IPersonGuess* personGuess = nullptr) : m_personGuess(personGuess) {}

    int Run(CImportContext& context, bool testRun) override {
        return ImportAdressen(context, testRun);
    }

    // 1 done; 0 when a test run found more than 500 attributes.
    int ImportAdressen(CImportContext& context, bool testRun);

private:
    // The person guess by the salutation option (`check`), then the kind of the address.
    void CompletePerson(CAdresse* address, bool check, bool kindAssigned) const;

    IPersonGuess* m_personGuess;
    // Without a guess: the letter salutation each salutation of the stock links to.
    QHash<QString, QString> m_linkedLetterSalutations;
    int m_bSatzOk = 1;
};
