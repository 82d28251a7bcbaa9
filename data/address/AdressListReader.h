#pragma once
// Moves an address as a whole: the address with its notes, documents and links read into a
// CMetaAdresse, inserted under a new or a given number, put in place of the stored address of
// its number, and one such record merged into another in memory (the merge of duplicates).

#include "address/IOAdressen.h"
#include "address/MetaAdresse.h"

class CAdressListReader : public CIOAdressen {
public:
    explicit CAdressListReader(CExDatabase* pDB);

    // Reads the address with all its notes, documents and links. False when the address itself
    // is not read; the lists of the record are then left as they were.
    bool ReadMeta(long tesNr, CMetaAdresse* pMeta) {
        return ReadMetaParts(tesNr, pMeta, false, false, false, false, false);
    }
    // ReadMeta with parts emptied (attribute flags, communication entries, the additional
    // data) or left out (notes, documents).
    bool ReadMetaParts(long tesNr, CMetaAdresse* pMeta, bool clearAttributes, bool clearKomm,
                       bool clearZusatz, bool skipNotizen, bool skipDokumente);

    // Inserts the address under a new number (AddMetaAs with 0).
    int AddMeta(CLogIn* pLogIn, CMetaAdresse* pMeta) { return AddMetaAs(pLogIn, 0, pMeta); }
    // Inserts the address under the number (0: a new one), then its notes and documents
    // numbered from 1 in list order and its links. The answer of CIOAdressen::Add; nothing
    // else is written when that is below 1.
    int AddMetaAs(CLogIn* pLogIn, long tesNr, CMetaAdresse* pMeta);
    // AddMetaAs under the record's own number, or with `newNumber` under a new one.
    int AddMetaOrRenumber(CLogIn* pLogIn, CMetaAdresse* pMeta, bool newNumber);
    // Puts the record in place of the stored address of its TESNR, in one transaction: the
    // address rows, notes, documents and own links come from the record; what else hangs on
    // the number (contact history, files, gifts, pool memberships of every user, sender data,
    // privacy releases, the links of other addresses to it) stays. When the address may not
    // be replaced or any write fails, the stored address stays as it was. Answers the TESNR
    // when the record took its place, 0 when the address may not be replaced (locked, no
    // right), -1 when a write failed.
    int ReplaceMeta(CLogIn* pLogIn, CMetaAdresse* pMeta);
    // Takes notes, documents and attribute flags of the source into the target, in memory:
    // the copies are numbered on from the target's last note and document, the attributes
    // become the union of both. Everything else of the target stays; the source's links are
    // not taken. Answers 1.
    static int MergeMeta(CMetaAdresse* pTarget, const CMetaAdresse& source);
    // Appends the notes (unless skipped), documents (unless skipped) and links of the address
    // read on the connection, in the order of their table's list. A child that cannot be read
    // is left out; its table object has reported it.
    static void ReadChildren(CExDatabase* pDB, int32_t tesNr, bool skipNotizen, bool skipDokumente,
                             CMetaAdresse::Notizen* pNotizen, CMetaAdresse::Dokumente* pDokumente,
                             CMetaAdresse::TesLinks* pLinks);

private:
    // AddMetaAs; pChildrenWritten tells whether every note, document and link was written.
    int AddWhole(CLogIn* pLogIn, long tesNr, CMetaAdresse* pMeta, bool* pChildrenWritten);
    // Moves the rows that the delete of an address removes but the record does not carry from
    // one number to another; true when every statement ran.
    bool MoveKeptRows(int32_t tesNr, int32_t from, int32_t to);

    // The connection of the table object, for the child tables and the replace's transaction.
    CExDatabase* const m_pConnection;
};
