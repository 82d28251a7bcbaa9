#pragma once
// The person guess of the text import by the address sheet's rules: the recognizer that fills
// a new address from the clipboard takes salutation and titles apart and guesses the
// salutation of a first name.

#include "import/TextImportEngine.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <memory>

class CAdressTextRecognizer;

class CImportPersonGuess : public IPersonGuess {
public:
    CImportPersonGuess();
    ~CImportPersonGuess() override;

    void Begin(CExDatabase* db, CLogIn* login) override;
    // The salutation text with the titles ("Herr Dr.") gives the salutation of the table and
    // the titles, unless words remain that are neither; without a salutation the first name
    // gives it; an empty letter salutation becomes the salutation's. The text of a salutation
    // the table does not know stays.
    bool CompletePerson(CAdresse* address) override;

private:
    std::unique_ptr<CAdressTextRecognizer> m_recognizer;
    // Salutation and letter salutation per first name, for the run.
    QHash<QString, QPair<QString, QString>> m_firstNames;
};
