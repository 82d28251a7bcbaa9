#pragma once
// Moves an address as a whole: the address with its notes, documents and links read into a
// CMetaAdresse, inserted under a new or a given number, put in place of the stored address of
// its number, and one such record merged into another in memory (the merge of duplicates).

#include "address/IOAdressen.h"
#include "address/MetaAdresse.h"

#include <functional>
#include <unordered_map>
#include <vector>

// The answer of CAdressListReader::MergeDuplicates.
struct CMergeAnswer {
    enum class Result { Merged, Refused, Failed };
    // Why an address of the merge refused it.
    enum class Reason {
        None,
        NoDuplicates, // no duplicate but the kept address itself was given
        NotReadable,  // the address was not found whole
        NotVisible,   // outside the user's visibility clause
        Locked,       // another holder (also a mobile copy) has its lock: `holder`
        ExternalLock, // another program keeps it (EXTLOCKS)
        NoRight,      // the user may not change the kept one or delete the duplicate
        Clashes,      // values of the duplicates would be lost and no note was asked for
        Protected     // a value the note would hold is one the user may not see
    };
    Result result = Result::Failed;
    Reason reason = Reason::None;
    // The address that refused, with its code and names for the message.
    uint32_t tesNr = 0;
    QString adresse;
    QString vorname;
    QString name;
    QString holder;
    // After a merge: the duplicates deleted, and the values of theirs kept in the note.
    int merged = 0;
    int noted = 0;
};

// A filled value of a duplicate that the kept address does not take, because the kept address
// (or a duplicate merged before it) holds another value in that field.
struct CMergeClash {
    uint32_t tesNr = 0; // the duplicate, with its code
    QString adresse;
    int code = 0;   // AdressFieldCode of the field (a communication entry: FirstKomm + n - 1)
    QString column; // its column
    // The values as shown, a date as "dd.MM.yyyy"; kept is empty where the kept address has
    // none (fields but the communication).
    QString kept;
    QString duplicate;
};

// How the merge writes the values that do not fit into a note of the kept address: the heading
// starts the note, one line follows per value. Values that do not fit into one note go on in
// another one with the same heading.
struct CMergeNote {
    QString heading;
    std::function<QString(const CMergeClash&)> line;
    // Whether the writing user may not see the duplicate's value of the clash: such a value
    // never goes into the note (the merge is refused instead).
    std::function<bool(const CMergeClash&)> hidden;
};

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
    // Reads the addresses of the numbers whole, each as ReadMeta reads it, with one statement
    // per table for a block of numbers: `read` gets every address found, by its number. False
    // when a read failed; what was read is then incomplete.
    bool ReadMetaBlock(const QList<int32_t>& numbers,
                       std::unordered_map<int32_t, CMetaAdresse>* read);

    // Inserts the address under a new number (AddMetaAs with 0).
    int AddMeta(CLogIn* pLogIn, CMetaAdresse* pMeta) { return AddMetaAs(pLogIn, 0, pMeta); }
    // Inserts the address under the number (0: a new one), then its notes and documents
    // numbered from 1 in list order and its links. The answer of CIOAdressen::Add; nothing
    // else is written when that is below 1.
    int AddMetaAs(CLogIn* pLogIn, long tesNr, CMetaAdresse* pMeta);
    // AddMetaAs that tells whether every note, document and link was written too, for a
    // caller whose transaction must not commit half an address.
    int AddMetaWhole(CLogIn* pLogIn, long tesNr, CMetaAdresse* pMeta, bool* pChildrenWritten) {
        return AddWhole(pLogIn, tesNr, pMeta, pChildrenWritten);
    }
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
    // ReplaceMeta for several records of different numbers inside the caller's transaction,
    // with one statement per table for all of them where ReplaceMeta has one per address. True
    // only when every record took the place of its address whole; on false the caller rolls
    // its transaction back (what was written is then in part), and ReplaceMeta address by
    // address tells which one may not be replaced or failed.
    //
    // Given `insert`, the records' rows and the log rows are written by it instead of address by
    // address: it gets the records and their log rows in the order they are to be written (each
    // address's delete, then its insert) and answers whether all of them were written.
    //
    // Given `stored`, the stored addresses are judged by its rows instead of a read of their
    // own: the caller read them inside the transaction it joins (no other writer can have
    // changed them since), with at least DeleteJudgedColumns, and wrote none of them since. A
    // record whose address it lacks ends the block as a missing address does.
    using BlockInsert = std::function<bool(const std::vector<CMetaAdresse*>& records,
                                           const std::vector<CUserLog>& logs)>;
    using StoredRows = std::unordered_map<int32_t, CMetaAdresse>;
    bool ReplaceMetaBlock(CLogIn* pLogIn, const std::vector<CMetaAdresse*>& records,
                          const BlockInsert& insert = {}, const StoredRows* stored = nullptr);
    // Takes notes, documents and attribute flags of the source into the target, in memory:
    // the copies are numbered on from the target's last note and document, the attributes
    // become the union of both. Everything else of the target stays; the source's links are
    // not taken. Answers 1.
    static int MergeMeta(CMetaAdresse* pTarget, const CMetaAdresse& source);
    // What a merge of the duplicates (in the order given) into the kept address would not take,
    // read as the addresses are stored now; empty when an address is not found.
    QList<CMergeClash> MergeClashes(long keptNr, const QList<uint32_t>& duplicates);
    // Merges the duplicates (in the order given) into the kept address, in one transaction, or
    // changes nothing. First the record locks of all of them are taken and the user's rights
    // checked; any address that is invisible, held, externally locked or not his to change
    // (the kept one) or delete (a duplicate) refuses the whole merge. The kept address keeps
    // its fields and rows, takes the notes and documents of the duplicates numbered after its
    // own, the union of their attributes, each empty communication entry from the first
    // duplicate that has one (with that entry's privacy releases), and the rows of their
    // numbers: contact history, files, gifts given and received, pool memberships (once per
    // user), privacy releases and sender data, its own row winning where both have one; their
    // links in both directions, a link between the merged addresses gone and two links to one
    // address made one. Every other filled value of a duplicate that the kept address does not
    // take (MergeClashes, judged under the locks) goes into a note of the kept address after
    // all merged notes; without a note's line the merge is then refused (Clashes), and so it
    // is where the note's `hidden` says the user may not see such a value (Protected). The
    // duplicates are deleted last. The locks taken are released.
    CMergeAnswer MergeDuplicates(CLogIn* pLogIn, long keptNr, const QList<uint32_t>& duplicates,
                                 const CMergeNote& note);
    // Called at the named points of a merge, for the tests of killed runs: "merge" once the
    // rows of the n duplicates have moved, before they are deleted.
    std::function<void(const char* point, int n)> m_onPoint;
    // Appends the notes (unless skipped), documents (unless skipped) and links of the address
    // read on the connection, in the order of their table's list. A child that cannot be read
    // is left out; its table object has reported it.
    static void ReadChildren(CExDatabase* pDB, int32_t tesNr, bool skipNotizen, bool skipDokumente,
                             CMetaAdresse::Notizen* pNotizen, CMetaAdresse::Dokumente* pDokumente,
                             CMetaAdresse::TesLinks* pLinks);

private:
    // Takes the duplicate's communication entries that are empty in the target into it and
    // answers the duplicate's filled values that the target holds otherwise (fields in code
    // order, then the communication entries); `taken` gets the entries taken (1 to 25).
    static QList<CMergeClash> TakeValues(CAdresse* pTarget, const CAdresse& duplicate,
                                         QList<int>* taken);
    // AddMetaAs; pChildrenWritten tells whether every note, document and link was written.
    int AddWhole(CLogIn* pLogIn, long tesNr, CMetaAdresse* pMeta, bool* pChildrenWritten);
    // Moves the rows that the delete of an address removes but the record does not carry from
    // one number to another; true when every statement ran.
    // `present` (from FindKeptRows) names the tables that hold such rows; the others are left.
    bool MoveKeptRows(int32_t tesNr, int32_t from, int32_t to, const QList<bool>& present);
    // Which of the tables of MoveKeptRows hold rows of the address, read in one statement;
    // where that read fails, all are named.
    void FindKeptRows(int32_t tesNr, QList<bool>* present);
    // Moves the rows of a merged duplicate's number to the kept number where the kept has no
    // row of the same key; `merged` are the kept and all duplicates of the merge, `kommFields`
    // the privacy field numbers of the entries the kept takes from this duplicate.
    bool MoveDuplicateRows(int32_t kept, int32_t duplicate, const QStringList& merged,
                           const QList<int>& kommFields);
    // Whether the user's visibility clause shows the address.
    bool Visible(CLogIn* pLogIn, long tesNr);

    // The connection of the table object, for the child tables and the replace's transaction.
    CExDatabase* const m_pConnection;
};
