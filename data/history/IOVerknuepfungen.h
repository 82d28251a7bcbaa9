#pragma once
// The links between addresses (TESLINKS). A link between A and B is two rows, (A, B) and
// (B, A), each with the comment of its direction.
//
// CIOVerknuepfungen is the table object of the link page and its dialogs: it stores, reads,
// changes and deletes links and lists the linked addresses, or the namesakes not yet linked,
// as plain lists for the page to show. CIOTesLinks moves single link records, so that an
// address can be copied with its links.

#include "core/IOLookupTable.h"
#include "core/TesCommonObj.h"
#include "history/TesLink.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOVerknuepfungen : public CTesCommonObj {
public:
    enum { KommentWidth = 255, NumberLimit = 16000 };

    // One candidate as the link page shows it.
    struct Candidate {
        int32_t tesNr = 0;
        QString komment;     // the comment of the link from the address, as stored
        QString line;        // "FIRMA, NAME, VORNAME, LANDKENNUNG, PLZ ORT" for a list or combo box
        QStringList columns; // ADRESSE, FIRMA, "NAME, VORNAME", STRASSE, "LK PLZ ORT"
    };

    CIOVerknuepfungen(CLogIn* pLogIn, CExDatabase* pDB);

    bool SetLTesNr(int32_t value) {
        LTESNR = value;
        return true;
    }
    // Copies LTESNR and KOMMENT only: table, statements, key and audit columns stay.
    CIOVerknuepfungen& operator=(const CIOVerknuepfungen& other);
    // False when the comment was cut to 255 characters.
    bool SetKomment(const QString& text) { return CutText(text, KommentWidth, KOMMENT); }

    // Replaces the link NR -> LTESNR: removes both directions and inserts the one row, in one
    // transaction, so that a failed insert leaves the former rows in place. The caller inserts
    // the reverse row itself. True when written.
    bool Save();
    // Removes both rows of the link between NR and LTESNR; true when written.
    bool DeleteLink();
    // Removes every row that starts at NR or leads to LTESNR, in one statement; with both set
    // to one address every link of that address in both directions. The statement's result.
    bool DeleteAll();
    // 1 when the row address -> linked was read into the members, 0 when there is none.
    int ReadLink(int32_t address, int32_t linked);
    // Writes the comment and fresh audit stamps into the row NR -> LTESNR only.
    int ModifyLink();

    // With `linked` the addresses linked from tesNr; otherwise the other addresses named
    // `name` linked in neither direction. Both within the login's visibility, ordered by firm,
    // name and first name. False for unlinked candidates of an empty name, or when the query
    // failed.
    bool ListCandidates(int32_t tesNr, const QString& name, bool linked,
                        QList<Candidate>* candidates);

    int32_t LTESNR = 0;
    QString KOMMENT;
};

class CIOTesLinks : public CIOLookupTable {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOTesLinks() : CIOTesLinks(nullptr) {}
    explicit CIOTesLinks(CExDatabase* pDB);

    // The linked addresses of `address`, ascending. The last fetch's code.
    int List(int32_t address, QList<uint32_t>* linked);
    // The fetch's code (0 read, 100 none); 0 without a query when a number is 0. The record is
    // cleared first.
    int Read(int32_t address, int32_t linked, CTesLink* record);
    // Inserts the record as it stands, lock marks and audit columns included; 0 written, -1 not.
    int Add(const CTesLink& record);
    int AddNew(const CTesLink& record) { return Add(record); }
    // Deletes the one direction NR -> LTESNR of the record; true when committed.
    bool DeletePair(const CTesLink& record);
    // Replaces the row of the record's direction by the record: delete and insert in one
    // transaction, so that a failed insert keeps the former row. The reverse direction stays.
    // AddNew's result (0 written, -1 not).
    int Save(const CTesLink& record);
};
