#pragma once
// The privacy releases (DATENSCHUTZ): one row per user, address and field. In a database with
// this table the date fields and the private communication entries of an address are hidden
// from every user who holds no release for that field of that address; administrators see
// everything. The key NR is the user the release belongs to.

#include "core/TesCommonObj.h"

#include <QList>
#include <QStringList>

class CIODatenschutz : public CTesCommonObj {
public:
    // Field codes: DATUM1..DATUM4 and KOMM1..KOMM25.
    enum { FirstDateField = 45, FirstKommField = 201, DateFields = 4, KommFields = 25 };

    CIODatenschutz(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit);
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CIODatenschutz(CLogIn* pLogIn, Logon* pLogon, int lockMode, int numberLimit)
        : CIODatenschutz(pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {}

    bool SetTesNr(int32_t value) {
        TESNR = value;
        return true;
    }
    bool SetFeldNr(int32_t value) {
        FELDNR = value;
        return true;
    }
    bool SetSchutz(int32_t value) {
        SCHUTZ = value;
        return true;
    }

    // Copies TESNR, FELDNR and SCHUTZ only: table, statements, key and audit columns stay.
    CIODatenschutz& operator=(const CIODatenschutz& other);

    // Deletes the release of the object's user, address and field; true when it ran.
    bool DeleteRow();
    // Deletes the releases of one field code of every user and address (a deleted
    // communication kind takes its field with it); false without a statement for a code above
    // 225, otherwise the result of the statement.
    bool DeleteFeld(int32_t field);
    // The distinct addresses with releases for the user, and the distinct field codes released
    // to him for one address, ascending. The emptied list is filled; the last fetch's code
    // (SQL_NO_DATA after a complete read).
    int ListAdressen(int32_t userNr, QList<uint32_t>* tesNrs);
    int ListFelder(int32_t userNr, int32_t tesNr, QList<uint32_t>* fields);
    // Reads the release of the user for that address and field into the members; the base's
    // Read result.
    int ReadFor(int32_t userNr, int32_t tesNr, int32_t field);
    // Replaces that release (delete and insert in one transaction, so that a failed insert
    // keeps the old row) under the key the caller set; true when written.
    bool Save();

    // 0 when the field of the address is visible to the logged-on user, otherwise the
    // (non-zero) flag. captionCount bounds the field codes the marks answer for; marks holds
    // per field code 1 for a communication field of a private kind.
    int GetSchutz(int field, int32_t tesNr, int captionCount, const QList<int>& marks);
    // After the address sheet saved an address: a release of the user for every marked field
    // that holds a value (dates: four values and marks, communication entries: 25; a list of
    // another size is ignored). 1 when releases were written, 0 when privacy does not apply
    // to the user, -1 when a release could not be written.
    int SaveForAdresse(int32_t tesNr, const QStringList& dates, const QList<int>& dateMarks,
                       const QStringList& komm, const QList<int>& kommMarks);

    int32_t TESNR = 0;
    int32_t FELDNR = 0;
    int32_t SCHUTZ = 0;

private:
    QString DeleteSQL() const;
    bool Applies() const;
};
