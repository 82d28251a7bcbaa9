#pragma once
// The table object of the documents linked to the addresses (TESDOKS): a document read, added,
// changed and deleted, its follow-up ended, the documents of an address listed and the document
// entries of the report view. The files themselves are never touched: the table holds names.

#include "core/IOLookupTable.h"
#include "history/Dokument.h"

#include <QStringList>

class CIODokumente : public CIOLookupTable {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIODokumente() : CIODokumente(nullptr) {}
    explicit CIODokumente(CExDatabase* pDB);

    // Empties the record and reads the document; false when it was not read (address 0 reads
    // none).
    bool Read(int32_t tesNr, int32_t dokNr, CDokument* pRecord);
    // Inserts the document in a transaction; a DOKNR of 0 or less becomes the highest number of
    // the address plus 1, chosen under CIONotizen::NumberGuard and written back into the record.
    bool AddNew(CDokument* pRecord);
    // Inserts the record as it stands; with `ownTransaction` in a transaction (its own, or the
    // caller's when one is open). False when not written.
    bool Add(const CDokument& record, bool ownTransaction);
    bool Delete(const CDokument& record);
    bool Modify(const CDokument& record);
    // The tooltip of a document: who created and changed it, two line breaks and its note;
    // past 450 characters cut there and ended with "...".
    QString CreatedText(const CDokument& record) const;
    // Ends the follow-up of a document read before (VORLAGE becomes "99991231"); the result of
    // writing it.
    bool EndFollowUp(CDokument* pRecord);
    // The highest document number of the address, 0 when it has none.
    int32_t MaxDokNr(int32_t tesNr);
    // Runs `sql`, which must begin with "SELECT TESNR, DOKNR", and collects both columns;
    // answers the last fetch's code, 0 for any other statement (the lists stay as they were).
    int List1(const QString& sql, QList<uint32_t>* dokNrs, QList<int32_t>* tesNrs);
    // The document numbers of the address, the oldest creation first.
    int ListForAdresse(int32_t tesNr, QList<uint32_t>* dokNrs);
    // The document entries of the report view for one address, the latest change first: time
    // and user of the change, the file's full name and the comment; a private document of
    // another creator shows the locked text instead (administrators see it all).
    void QDListBericht(const CLogIn& login, int32_t tesNr, QStringList* entries);
};
