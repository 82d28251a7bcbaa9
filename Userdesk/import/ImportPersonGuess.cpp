/*
 * Completes salutation, titles and letter salutation of an imported address with the help of the
 * text recognizer. Begin has to run before each import: it creates the recognizer for the database
 * and empties the cache of first names that CompletePerson fills.
 */
#include "ImportPersonGuess.h"

#include "TesCommonStruct.h"
#include "address/Adresse.h"
#include "recognition/AdressTextRecognizer.h"

CImportPersonGuess::CImportPersonGuess() = default;

// Defined here, where CAdressTextRecognizer is a complete type, as the unique_ptr needs it to
// delete the recognizer.
CImportPersonGuess::~CImportPersonGuess() = default;

void CImportPersonGuess::Begin(CExDatabase* db, CLogIn* login) {
    m_recognizer = std::make_unique<CAdressTextRecognizer>(db, login, nullptr);
    m_firstNames.clear();
}

// Returns true if a salutation was recognized in the text or guessed from the first name; a title
// alone does not count.
bool CImportPersonGuess::CompletePerson(CAdresse* a) {
    if (!m_recognizer)
        return false;
    bool personal = false;
    const QString salutationText = StripBlanked(a->ANREDE);
    if (!salutationText.isEmpty()) {
        CAdressTextRecognizer::PersonParts parts;
        parts.letterSalutation = StripBlanked(a->BANREDE);
        m_recognizer->SplitSalutationAndTitles(salutationText + QLatin1Char(' ') +
                                                   StripBlanked(a->TITEL) + QLatin1Char(' ') +
                                                   StripBlanked(a->TITEL2),
                                               parts);
        personal = !parts.salutation.isEmpty();
        const bool found = personal || !parts.title1.isEmpty();
        // Words that are neither salutation nor title keep the text as the file gives it.
        if (found && parts.rest.trimmed().isEmpty() && a->SetAnrede(parts.salutation) &&
            a->SetTitel(parts.title1) && a->SetTitel2(parts.title2))
            a->SetBAnrede(parts.letterSalutation);
    }
    const QString firstName = StripBlanked(a->VORNAME);
    // Read again because the block above may have emptied it: a text that yields only a title
    // leaves no salutation, and the first name then decides.
    if (StripBlanked(a->ANREDE).isEmpty() && !firstName.isEmpty()) {
        auto known = m_firstNames.constFind(firstName);
        // Names without a guess are cached too, as empty strings, so a name is looked up once per
        // run however often it occurs.
        if (known == m_firstNames.cend()) {
            QString salutation, letter;
            m_recognizer->GuessSalutationOfFirstName(firstName, salutation, letter);
            known = m_firstNames.insert(firstName, {salutation, letter});
        }
        a->SetAnrede(known->first);
        // A letter salutation that is already there wins over the guessed one.
        if (StripBlanked(a->BANREDE).isEmpty())
            a->SetBAnrede(known->second);
        personal = personal || !known->first.isEmpty();
    }
    // As the sheet does on choosing a salutation.
    if (StripBlanked(a->BANREDE).isEmpty())
        a->SetBAnrede(m_recognizer->LetterSalutationOf(StripBlanked(a->ANREDE)));
    return personal;
}
