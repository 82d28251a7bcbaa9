#pragma once
// The import of contacts: the vCards of the file or folder chosen for the import (files by
// name) become addresses, up to three a contact (home, other and business address, each by
// its switch), with their communication entries, attributes from the categories, notes and
// the private mark; what a card holds beyond the address's fields goes into its note, and the
// protocol names each contact with an entry it could not place, a country it does not know or
// a field it had to cut or clean. The cards are taken from the last to the first; a card that
// cannot be read is reported with its file and line and the others are imported. Every contact is
// written in one transaction: its addresses with their notes, or nothing.

#include "import/ImportEngine.h"
#include "lookup/KommRole.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CAdresse;
class CContactFieldMapping;
class IPersonGuess;
struct CVCardEntry;

// What the import takes of one contact.
struct CContactItem {
    struct Block {
        QString street; // its lines, the extended address as the last, separated by "\n"
        QString poBox;
        QString city;
        QString state;
        QString postcode;
        QString country;
        bool IsEmpty() const;
    };
    // A communication entry: the role of the kind it belongs in, whether it is a private one,
    // its text, and the line that the note takes when the stock has no kind left for it.
    struct Medium {
        KommRole::Role role = KommRole::None;
        bool home = false;
        QString value;
        QString noteLine;
    };

    QString title; // the name's prefix
    QString firstName;
    QString lastName;
    QString suffix;
    // The formatted name of a card without a structured one, to be split as a typed name.
    QString fullName;
    int gender = 0; // 2 male, 1 female
    QDate birthday;
    QDate anniversary;
    int sensitivity = 0; // 1 private
    QList<Medium> media; // a preferred entry before the others of its role, else card order
    Block home, other, business;
    QString company;
    // KIND:org, the card of an organisation rather than of a person.
    bool organisation = false;
    QString department;
    QString profession;
    QString jobTitle;
    QString body;
    QStringList categories;
    // What the card holds beyond the fields, as "NAME: value" lines for the note.
    QStringList noteLines;
    // A picture, logo, key or sound held in the card, decoded: stored as a document file of
    // the address, never as text.
    struct Binary {
        QString property; // PHOTO, LOGO, KEY, SOUND
        QByteArray data;
        QString suffix; // of the file: from the value's media type, else its content
    };
    QList<Binary> binaries;
    // The binary values that could not be decoded, by their property.
    QStringList undecoded;
    // A date that was left out: its line and text, and whether it only lacks the year.
    struct Problem {
        int line = 0;
        QString value;
        bool noYear = false;
    };
    QList<Problem> problems;

    static CContactItem FromCard(const CVCardEntry& card);
};

// A name typed into one field ("Hans Peter Müller", "Müller, Hans", "Ludwig van Beethoven")
// as first name and surname: the last word is the surname with the name particles before it,
// the words in front the first name; the part before a comma is the surname.
void SplitFullName(const QString& name, QString* firstName, QString* lastName);

// The suffix of a file for a binary value: its media type ("image/jpeg"), else what its first
// bytes are, else its vCard type (JPEG, PNG); "bin" when none tells.
QString BinarySuffix(const QString& mediaType, const QByteArray& data, const QStringList& types);

class CContactImport : public CImportEngine {
public:
    // With a guess and the option "Überprüfen und ggf. ändern", salutation and letter
    // salutation are completed as the text import completes them.
    explicit CContactImport(IPersonGuess* personGuess = nullptr) : m_personGuess(personGuess) {}
    int Run(CImportContext& context, bool testRun) override;

private:
    IPersonGuess* m_personGuess;
};
