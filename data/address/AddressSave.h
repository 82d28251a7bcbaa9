#pragma once
// The write of one address as the address sheet saves it: a new address with the choice of its
// code, a variant of the shown address, or a change of it. Everything it writes (the address
// with its companion rows, the pending notes and documents, the contact history of attribute
// changes and the privacy releases) is one transaction on the connection: it stands whole or
// not at all. A change is written only while the stored address is still the one the sheet
// loaded. Once committed, the postcode and town pairs of the stored address join the postcode
// list.

#include "address/Adresse.h"
#include "history/Dokument.h"
#include "history/Notiz.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CIOAdressen;
class CIODatenschutz;
class CInfoData;
class CLogIn;

// What a save did to the address list: a new address, a variant, a change of a listed one, or
// nothing (a save that failed leaves the list as it was).
enum class AddressChange { Created, Variant, Changed, None };

class CAddressSave {
public:
    // A pending change of the notes or documents page: "N" new, "A" changed, "L" removed, "NT"
    // a new document whose file was made on the page.
    struct PendingNote {
        QString state;
        CNotiz note;
    };
    struct PendingDocument {
        QString state;
        CDokument document;
    };

    struct Input {
        // Created, Variant or Changed.
        AddressChange change = AddressChange::Changed;
        // The record to write; the entries a variant may not take from what the user may not
        // see are already empty.
        CAdresse record;
        // The address as the last load or save read it, the number it was loaded under and the
        // number the sheet works on: a change is written only while all three agree with the
        // stored row.
        CAdresse loaded;
        long loadedTesNr = 0;
        long tesNr = 0;
        // The 500 attribute flags as they are now and as loaded.
        QString attrFlags;
        QString loadedAttrFlags;
        QList<PendingNote> notes;
        QList<PendingDocument> documents;
        CLogIn* login = nullptr;
        // What a variant takes from its address besides the name: communication, the local
        // mark, the attributes.
        bool variantKomm = false;
        bool variantLocal = false;
        bool variantAttributes = false;
        // The contact history of attribute changes (nothing recorded without it), in the
        // process given, under the names of the attribute numbers.
        CInfoData* events = nullptr;
        int process = -1;
        QList<int32_t> attrNumbers;
        QStringList attrNames;
        // The user's releases of the fields he marked (none written without it): the marks of
        // the four dates and the 25 marks of the communication entries.
        CIODatenschutz* privacy = nullptr;
        QList<int> privacyDates;
        QList<int> privacyKomm;
    };

    enum class Outcome { Written, ChangedMeanwhile, Failed };

    struct Result {
        Outcome outcome = Outcome::Failed;
        // The number of the new address or variant.
        long tesNr = 0;
        // False when the code entered for a new address was another's and a free one was taken.
        bool codeKept = true;
        // The record as it was (or was to be) written.
        CAdresse written;
        // Written: the address as stored after the commit. Changed meanwhile: as it was stored.
        CAdresse stored;
        // Changed meanwhile because the numbers disagree: the address the change would have
        // overwritten.
        bool numbersDiffer = false;
        CAdresse overwritten;
        // Failed because the connection went while the commit ran: whether the write stands is
        // known only once the connection is back (Stored with `written`).
        bool inDoubt = false;
    };

    explicit CAddressSave(CExDatabase* pDB);
    CAddressSave(const CAddressSave&) = delete;
    CAddressSave& operator=(const CAddressSave&) = delete;

    Result Save(const Input& input);
    // Whether the address stands in the database as `written` has it, in all four rows (the
    // lock marks aside): what became of a write whose commit the lost connection cut off.
    static bool Stored(CExDatabase* pDB, const CAdresse& written);

    // The columns of the four address tables in which the two records differ; the lock marks
    // SEMAPHORE and INUSE do not count.
    static QStringList ChangedColumns(const CAdresse& stored, const CAdresse& loaded);
    // A code without its leading blanks, right-aligned in the code width.
    static QString NormalisedCode(const QString& code);
    // "'name', " for every attribute that the name list knows and whose flag went from `from`
    // to `to`.
    static QString ChangedAttributeNames(const QString& loaded, const QString& now, QChar from,
                                         QChar to, const QList<int32_t>& numbers,
                                         const QStringList& names);

private:
    void PrepareRecord(const Input& input, CAdresse* record) const;
    bool ChooseCode(CIOAdressen& addresses, CAdresse* record, bool* kept);
    bool WriteNotes(const Input& input, long tesNr);
    bool WriteDocuments(const Input& input, long tesNr);
    bool WriteAttributeHistory(const Input& input, const CAdresse& record);
    bool WritePrivacy(const Input& input, const CAdresse& record);
    void LearnPostalCode(const QString& country, const QString& plz, const QString& town);

    CExDatabase* m_pDB;
};
