#pragma once
// The working object of one synchronisation run between two stocks of the same schema: the
// stock the user is logged on to (first connection) and another one (second connection), a
// mobile copy or a stock being imported. Outward (mode 0) rows go from the first stock into the
// second, keeping their numbers and stamps; inward (any other mode) from the second into the
// first, under the target's table locks, stamped with the working user and renumbered, with the
// references translated through the key maps.
//
// The record owns a buffer of every record kind a run moves and, per connection, the table
// objects it works with; its key maps pair the rows of the two stocks by name and only grow.
// Every member is public: the callers (the mobile copy, the import of another stock) read the
// counters and maps after each table.

#include "address/AdressCache.h"
#include "address/AdressListReader.h"
#include "address/Attribut.h"
#include "address/GVAktion.h"
#include "address/GVArtikel.h"
#include "address/GVTesArtikel.h"
#include "address/IOAttribute.h"
#include "address/IOGVAktionen.h"
#include "address/IOGVArtikel.h"
#include "address/IOGVTesArtikel.h"
#include "address/IOPellform.h"
#include "address/IOSammelpool.h"
#include "address/MetaAdresse.h"
#include "address/Pellform.h"
#include "address/Sammelpool.h"
#include "admin/AdminGruppe.h"
#include "admin/AdminGruppen.h"
#include "admin/AdminUser.h"
#include "admin/Feldname.h"
#include "admin/IOAdminInfos.h"
#include "admin/IOAdminUser.h"
#include "admin/IOFeldnamen.h"
#include "admin/IOUEinst.h"
#include "admin/UEinst.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/Darstellung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOImportFilter.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "filters/ImportFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"
#include "history/Dokument.h"
#include "history/IODokumente.h"
#include "history/IONotizen.h"
#include "history/IOVerknuepfungen.h"
#include "history/Notiz.h"
#include "history/TesLink.h"
#include "lookup/Anrede.h"
#include "lookup/BAnrede.h"
#include "lookup/Beruf.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOKommMedien.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "lookup/KommMedium.h"
#include "lookup/Position.h"
#include "lookup/Titel.h"
#include "lookup/Zusatz.h"
#include "output/AFormat.h"
#include "output/Etikett.h"
#include "output/IOAFormate.h"
#include "output/IOEtiketten.h"
#include "output/IOPrinter.h"
#include "output/Printer.h"
#include "postal/BLZ.h"
#include "postal/IOBLZ.h"
#include "postal/IOLandDaten.h"
#include "postal/IOPLZ.h"
#include "postal/LandDaten.h"
#include "postal/PLZINT.h"
#include "sync/MobileCopyBulk.h"
#include "sync/SyncKeyMaps.h"
#include "sync/SyncRecordBuffers.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CExDatabase;
class CIOLogIn;
class CMobileCheckInBulk;
class CLogIn;

// An address a check-out put under the mobile key in the stock, with its lock marks as they
// were before: the copy gets those, not the key.
struct CLockedForCopy {
    QString semaphore;
    QString inUse;
};

// The candidates of a check-out (CMobileCopyBulk::Candidate) that LockForCopy read with its
// decisions, by number, for the export to take; `numbers` are those they were read for (empty
// where they were not read, or not all of them).
struct CCopyCandidates {
    QList<int32_t> numbers;
    QHash<int32_t, CMobileCopyBulk::Candidate> byNumber;
};

// The table objects of one connection.
struct CSyncTables {
    CSyncTables(CExDatabase* pDB, CLogIn* pLogIn);
    CAdminGruppen adminGruppen;
    CIOAdminUser adminUser;
    CIOAdressen adressen;
    CIOAFormate aFormate;
    CIOAnreden anreden;
    CIOAttrFilter attrFilter;
    CIOAttribute attribute;
    CIOAuswertungen auswertungen;
    CIOBAnreden bAnreden;
    CIOBerFilter berFilter;
    CIOBerufe berufe;
    CIOBLZ blz;
    CIODarstellungen darstellungen;
    CIOEtiketten etiketten;
    CIOFeldnamen feldnamen;
    CIOKommMedien kommMedien;
    CIOLandDaten landDaten;
    CIONotizen notizen;
    CIOPLZ plz;
    CIOPositionen positionen;
    CIOPrinter printer;
    CIOSammelpool sammelpool;
    CIOSortFilter sortFilter;
    CIOSuchFilter suchFilter;
    CIOTitel titel;
    CIOZusaetze zusaetze;
    CIODokumente dokumente;
    CIOImportFilter importFilter;
    CAdressCache adressCache;
    CIOGVArtikel gvArtikel;
    CIOGVAktionen gvAktionen;
    CIOGVTesArtikel gvTesArtikel;
    CIOPellform pellform;
    CIOUEinst uEinst;
    CIOTesLinks tesLinks;
    CIOAdminInfos adminInfos;
    CAdressListReader listReader;
};

// The tables whose rows are paired by a key text, as (name, table, record, key map value):
// each gets SyncName and TransferName (declared in CMobileSyncRecord).
#define TES_SYNC_KEYED_TABLES(X)                                                                   \
    X(Ausformate, CIOAFormate, CAFormat, QString)                                                  \
    X(Lkzl, CIOLandDaten, CLandDaten, QString)                                                     \
    X(Anreden, CIOAnreden, CAnrede, int32_t)                                                       \
    X(Attribute, CIOAttribute, CAttribut, int32_t)                                                 \
    X(Briefanreden, CIOBAnreden, CBAnrede, int32_t)                                                \
    X(Berufe, CIOBerufe, CBeruf, int32_t)                                                          \
    X(Labels, CIOEtiketten, CEtikett, int32_t)                                                     \
    X(Importfilter, CIOImportFilter, CImportFilter, int32_t)                                       \
    X(Kommunikation, CIOKommMedien, CKommMedium, int32_t)                                          \
    X(Positionen, CIOPositionen, CPosition, int32_t)                                               \
    X(Titel, CIOTitel, CTitel, int32_t)                                                            \
    X(Zusatz, CIOZusaetze, CZusatz, int32_t)                                                       \
    X(Admingruppe, CAdminGruppen, CAdminGruppe, int32_t)                                           \
    X(Adminuser, CIOAdminUser, CAdminUser, int32_t)                                                \
    X(GVAktion, CIOGVAktionen, CGVAktion, int32_t)                                                 \
    X(GVArtikel, CIOGVArtikel, CGVArtikel, int32_t)

// The stored settings per owner, as (name, table, record).
#define TES_SYNC_STORED_TABLES(X)                                                                  \
    X(Attributsfilter, CIOAttrFilter, CAttrFilter)                                                 \
    X(Auswertung, CIOAuswertungen, CAuswertung)                                                    \
    X(Bereichsfilter, CIOBerFilter, CBerFilter)                                                    \
    X(Darstellung, CIODarstellungen, CDarstellung)                                                 \
    X(Sortierfilter, CIOSortFilter, CSortFilter)                                                   \
    X(Suchfilter, CIOSuchFilter, CSuchFilter)

class CMobileSyncRecord {
public:
    // Mode 0 outward, any other inward. The connections, the login record and the login
    // procedure stay the caller's; the second connection gets the first one's text table and
    // login record for its error reports.
    CMobileSyncRecord(CExDatabase* pFirst, CExDatabase* pSecond, int mode, CLogIn* pLogIn,
                      CIOLogIn* pLogInProc);
    virtual ~CMobileSyncRecord();
    CMobileSyncRecord(const CMobileSyncRecord&) = delete;
    CMobileSyncRecord& operator=(const CMobileSyncRecord&) = delete;

    static bool IsPresent(const QString& value) { return !value.isEmpty(); }

    // The Sync of a table lists it in both stocks into its key map (counters 1 and 2) and,
    // unless only counting, transfers in the record's direction: every source row the target
    // lacks is inserted, every row both have is overwritten by the source's. The answer is
    // the transfer's (the last message 892, or empty). The first table argument belongs to
    // the first connection, the second to the second; SyncFeldnamen takes the target first.
    // The Transfer of a table walks the keys in map order: the source row (when the source
    // has it) is inserted into the target when the target lacks it, else written over the
    // target's row. The target values take the insert results. The answer is the last
    // message 892.
#define TES_SYNC_DECLARE_KEYED(Name, Table, Record, Value)                                         \
    QString Sync##Name(bool countOnly, CLogIn* pLogIn, Table* pFirst, Table* pSecond,              \
                       CSyncKeyMapOf<Value>* map, Record* pBuffer);                                \
    QString Transfer##Name(Table* pTarget, Table* pSource, const QStringList& keys,                \
                           QList<Value>* targetValues, const QList<Value>& sourceValues,           \
                           Record* pBuffer);
    TES_SYNC_KEYED_TABLES(TES_SYNC_DECLARE_KEYED)
#undef TES_SYNC_DECLARE_KEYED
    QString SyncPellform(bool countOnly, CLogIn* pLogIn, CIOPellform* pFirst, CIOPellform* pSecond,
                         CSyncKeyMap* map, CPellform* pBuffer);
    QString TransferPellform(CIOPellform* pTarget, CIOPellform* pSource, const QStringList& keys,
                             QList<int32_t>* targetValues, const QList<int32_t>& sourceValues,
                             CPellform* pBuffer);
    QString SyncFeldnamen(bool countOnly, CLogIn* pLogIn, CIOFeldnamen* pTarget,
                          CIOFeldnamen* pSource, CSyncKeyMap* map, CFeldname* pBuffer);
    QString TransferFeldnamen(int language, CIOFeldnamen* pTarget, CIOFeldnamen* pSource,
                              const QStringList& keys, QList<int32_t>* targetValues,
                              const QList<int32_t>& sourceValues, CFeldname* pBuffer);

    // The stored settings, per owner: translation mode 0 none, 1 the evaluation's owner
    // references, 2 the attribute flags (both inward only). Outward a row is paired by owner
    // and name, so that every user's row reaches the copy under its owner; inward by name.
#define TES_SYNC_DECLARE_STORED(Name, Table, Record)                                               \
    QString Sync##Name(bool countOnly, int mode, CLogIn* pLogIn, Table* pFirst, Table* pSecond,    \
                       CSyncKeyMap* map, Record* pBuffer, CIOAdminUser* pFirstUsers,               \
                       CIOAdminUser* pSecondUsers, CSyncKeyMap* userMap);                          \
    QString Transfer##Name(int mode, Table* pTarget, Table* pSource, const QStringList& keys,      \
                           QList<int32_t>* targetValues, const QList<int32_t>& sourceValues,       \
                           Record* pBuffer, CSyncKeyMap* userMap);
    TES_SYNC_STORED_TABLES(TES_SYNC_DECLARE_STORED)
#undef TES_SYNC_DECLARE_STORED

    // Strips a freshly filled mobile copy down to the one user who takes it: the settings of
    // other users go (global ones stay), other users' sender records belong to nobody, and
    // the copy keeps exactly one settings row (the user's, no global one), one group (4,
    // named by the mobile key, with his group's rights less those of the administration
    // programs, and with scheme 1 less adding, changing and deleting addresses) and one user
    // (him, in group 4, logged on nowhere). His password in the copy is the hash of the one
    // typed at this logon. Each step runs by itself; a failed one is reported by the
    // connection and the next runs.
    void PrepareMobileCopy(CExDatabase* pCopy, CLogIn* pLogIn, const CAdminUser& user,
                           const CAdminGruppe& group, const CUEinst& settings);

    // --- The addresses of a mobile copy (first connection the stock, second the copy) ---

    // Whether the user's rights in the stock let him change the address: an administrator
    // always; nobody an address another holder locks, a private or local address of another
    // creator, or one below his level.
    static bool MayChangeAddress(CLogIn* pLogIn, const CAdresse& adresse);
    // Copies the addresses of the numbers into the copy under their numbers and locks them by
    // scheme: 1 and 2 read-only in the copy; 3 the user's own changeable ones under the mobile
    // key in the stock, the others read-only in the copy; 4 every changeable one under the
    // mobile key. `show` gets one line per address ("* " in front of one not handled).
    // `lockedInStock`: the addresses LockForCopy has already put under the mobile key (in the
    // caller's transaction with the user's row), and `read` the candidates it read for the same
    // numbers; without them the export takes the locks itself. False where the stock refused
    // to give back the lock of an address that is not in the copy: a check-in of that copy
    // would delete the address, so the copy is not to be handed out.
    bool ExportAddresses(CLogIn* pLogIn, CAdressListReader* pMain, CAdressListReader* pMobile,
                         CMetaAdresse* pWork, const QList<int32_t>& numbers, int scheme,
                         const std::function<void(const QString&)>& show = {},
                         const QHash<int32_t, CLockedForCopy>* lockedInStock = nullptr,
                         const CCopyCandidates* read = nullptr);
    // The stock's locks of a check-out: the addresses of `numbers` that the scheme hands to the
    // copy changeable (3: the user's own, 4: all he may change) go under the mobile key, one
    // statement per block of numbers, joined to the caller's transaction. `taken` gets each
    // address now under the key with its lock marks as they were before. Given `read`, and
    // where the copy's statements will take the addresses (CMobileStockCandidates), the
    // decisions are made from the export's candidates, which then go to `read`. False when a
    // statement failed (the caller rolls back).
    bool LockForCopy(CLogIn* pLogIn, const QList<int32_t>& numbers, int scheme,
                     QHash<int32_t, CLockedForCopy>* taken, CCopyCandidates* read = nullptr);
    // Takes the copy's addresses back into the stock: codes corrected in the copy first, each
    // new address given the number it is to get in the stock (recorded in the copy before it
    // goes in, so that a second run after a stop finds it by number and creation stamp), then
    // the addresses merged in transactions of a block each (a block in which a write fails is
    // rolled back and merged again address by address, each in a transaction of its own, so
    // that only the refused one stays out), then the addresses checked out to the
    // copy and deleted there deleted in the stock. The lines go to m_mergeReport. True when
    // every change of the copy is in the stock; the ones that are not are in m_notWritten.
    bool MergeMobileAddresses(CLogIn* pLogIn, const std::function<void(const QString&)>& show = {});
    // Merges the mobile address into the stock against the stock's address of the same number
    // (number 0: none). The number leaves `locked` (in the order of the numbers) whenever the
    // copy holds it. False when the copy holds a change of the address that the stock did not
    // take (reported, with its reason, in the report and in m_notWritten).
    bool MergeAddress(CLogIn* pLogIn, CMetaAdresse* pMobile, CMetaAdresse* pMain,
                      QList<uint32_t>* locked);
    // Puts the record in place of the stock's address of its number, keeping the rows that
    // hang on the number and the stock's lock under the mobile key (freed with the user's row
    // once the whole copy is in): the answer of CAdressListReader::ReplaceMeta. `stored` is the
    // stock's address as the merge read it (the block read or the single one); the delete in
    // ReplaceMeta judges the lock and the rights again on the row as it stands then.
    int ReplaceAddress(CLogIn* pLogIn, CAdressListReader* pMain, const CAdresse& stored,
                       CMetaAdresse* pRecord);
    // While m_deferReplaces is set, ReplaceAddress keeps the record (which must live until
    // then) in m_pendingReplaces and answers its number; this writes them together
    // (CAdressListReader::ReplaceMetaBlock). False, with m_writeFailed set, when that failed:
    // the caller's transaction is to be rolled back and its addresses merged one by one.
    bool FlushReplaces(CLogIn* pLogIn);
    bool m_deferReplaces = false;
    std::vector<CMetaAdresse*> m_pendingReplaces;
    // Where set, the waiting replaces of m_plainReplaces go by its statements.
    CMobileCheckInBulk* m_checkInBulk = nullptr;
    // The copy's addresses of the block read only in the columns the merge of an unchanged
    // address looks at, which the statements write (CMobileCheckInBulk::ReadNamed's `plain`).
    QSet<int32_t> m_plainReplaces;
    // Where set, the stock's addresses of the block as read inside its transaction, with the
    // columns the replaces are judged by (ReplaceMetaBlock's `stored`).
    const CAdressListReader::StoredRows* m_storedRows = nullptr;
    // 1 when a or b is empty or a is later, -1 when earlier, 0 when equal; each read as an
    // address stamp ("yyyyMMddHHmmss") or a lock stamp ("dd.MM.yyyy HH:mm:ss").
    static int CompareTimestamps(const QString& a, const QString& b);
    // Leading blanks removed, then padded on the left to 18 characters.
    static QString RightAlignCode(const QString& code);
    // One line of the merge report for the record, tag message `tag`, with a colon after the
    // tag when asked.
    QString ReportLine(int tag, const CAdresse& adresse, bool colon = false) const;
    // Every field of the address as report lines (name and value, tab-separated, after a tab).
    static QStringList WholeAddress(const CAdresse& adresse);
    // Called at the named points of a run, for the tests of stopped runs: "export" after n
    // exported addresses, "merge" after n merged ones, "delete" before n deletes.
    std::function<void(const char* point, int n)> m_onPoint;

    // --- The import of another stock (second connection) into this one (first) ---

    // A referring table synchronised with the table it refers to: the referred table first
    // (unless this run has written it already), then the table itself, each row's reference
    // translated before it is written. A reference without partner becomes 0, with a line in
    // the protocol. Counting only lists the referring table. Users: groups and attribute;
    // labels: users; output formats: labels; salutations: letter salutations.
    QString SyncAdminuserUebersetzt(bool countOnly, int mode);
    QString SyncLabelsUebersetzt(bool countOnly);
    QString SyncAusformateUebersetzt(bool countOnly);
    QString SyncAnredenUebersetzt(bool countOnly);
    // The gifts: each source gift with its article, campaign, sender and recipient translated;
    // a gift that the stock has with the same article, campaign, sender, recipient and day
    // takes the source's quantity, any other is inserted under a new number. A gift whose
    // references cannot all be translated is left out, with a protocol line.
    QString SyncGVTesArtikelUebersetzt(bool countOnly);
    // The references of a row in this stock's numbering (attribute of a user; recipient and
    // sender, campaign of a gift); false when one has no partner (it is then 0).
    bool UebersetzeAttributRef(CAdminUser* pUser);
    bool UebersetzeAdressRefs(CGVTesArtikel* pGift);
    bool UebersetzeAktionRef(CGVTesArtikel* pGift);

    // Inward, two tables pair more than their same-named rows. A communication kind of the
    // second stock that has no namesake here is this stock's kind of the same number when both
    // are for the same medium (telephone, fax, mobile, e-mail, web, not one private and the
    // other business); this stock's kind keeps its own name. A user is paired by logon name
    // first, then by full name; a user paired with another full name, and one whose logon name
    // or full name belongs here to a user already paired, is not written (his references go
    // to that user), and a user of this stock never changes his logon name. Each pairing
    // beyond the name, and each clash, is a protocol line.
    //
    // The second stock's communication kinds that hold entries and would find no kind here,
    // each named with the number of its entries; before the kinds are written (`predict`) the
    // free numbers are handed out in the order the transfer inserts, after it the kinds as
    // written are asked. `freeNumbers` gets the numbers free here before. (An entry in a field
    // the second stock itself has no kind for is not named: nobody there sees it; the address
    // transfer reports it as not taken over.)
    QStringList KommKindsWithoutPlace(bool predict, int* freeNumbers);
    // What an import left out: communication entries dropped, rows the target refused (message
    // 892 or 893, gifts without partners), users not written for a clash (of the last pairing).
    int32_t m_nKommDropped = 0;
    int32_t m_nRefused = 0;
    int32_t m_nUsersLeftOut = 0;
    // The lines Say has given.
    QSet<QString> m_said;

    // What ImportAdressenListe reads of the import's data groups.
    struct CAddressGroups {
        bool attributes = true;    // [1]
        bool communication = true; // [2]
        bool notes = true;         // [3]
        bool additional = true;    // [4] street, postal and bank columns, documents
        int codeRule = 0;          // [30] 0 skip, 1 variant, 2 new code
        bool senders = false;      // [32]
    };
    // Copies every address of the second stock with its chosen rows into this one under new
    // numbers, filling the address map; a test run only counts. `progress` gets the progress
    // line, `cancelled` is asked before every address. Written in batches of BatchSize
    // addresses, one transaction each; a batch that fails is written again address by
    // address, so that only the failing address is left out. Then the links of the written
    // addresses are turned to the new numbers in one transaction, and the sender rows follow
    // when asked.
    enum { BatchSize = 1000 };
    void ImportAdressenListe(bool testRun, const CAddressGroups& groups,
                             const std::function<void(const QString&)>& progress,
                             const std::function<bool()>& cancelled);
    // Rewrites an address read from the second stock into this one's numbering; with `stamp`
    // as changed by the working user now.
    void UebersetzeAdresse(CMetaAdresse* pRecord, bool stamp);
    // Called after every batch of addresses has been committed (the protocol file is flushed).
    std::function<void()> m_onBatchWritten;
    // The new number of a source address: 0 skipped, -1 not handled.
    int32_t NewAddressNumber(int32_t sourceNr) const {
        return m_adressIndex.Translate(sourceNr);
    }

    // Source number and new number (0 skipped) of every source address handled.
    QList<int32_t> m_arrAdressNrAlt;
    QList<int32_t> m_arrAdressNrNeu;
    // Set when a table's lock was refused: the table was not written.
    bool m_bLockRefused = false;
    // While a translating Sync runs: references are translated before rows are written,
    // through indexes of the maps built once per Sync.
    bool m_bTranslate = false;
    // The tables this import has written, whose maps later steps use.
    QSet<QString> m_written;

    // The name of a stored setting in a key of its map (outward keys carry the owner too).
    static QString SettingName(const QString& key);

    CLogIn* m_pLogIn;
    CIOLogIn* m_pLogInProc;
    CExDatabase* m_pFirst;
    CExDatabase* m_pSecond;
    QStringList m_protocol;

    CSyncRecordBuffers m_buffers;

    // Table objects of the first and of the second connection.
    std::unique_ptr<CSyncTables> m_first;
    std::unique_ptr<CSyncTables> m_second;

    // Rows listed in the first stock, in the second, inserts tried, updates tried, spare.
    int32_t m_nCount1 = 0;
    int32_t m_nCount2 = 0;
    int32_t m_nInserted = 0;
    int32_t m_nUpdated = 0;
    int32_t m_nCount5 = 0;
    int m_bUpdateAllowed = 1;
    int m_bInsertAllowed = 1;
    int m_bOutward = 1;

    CSyncKeyMaps m_maps;
    // The lines of the address merge.
    QStringList m_mergeReport;
    // The changes of the copy the last merge did not bring into the stock, one line each: the
    // address (code, name, number) and why.
    QStringList m_notWritten;

    // The texts the transfers stamp rows with, inward.
    QString WorkingUser() const;
    static QString Now();

    // Called before a row goes into the target, inward: translates its references while a
    // translating Sync runs.
    template <class Record> void BeforeWrite(Record*) {}
    void BeforeWrite(CAdminUser* pUser);
    void BeforeWrite(CEtikett* pLabel);
    void BeforeWrite(CAFormat* pFormat);
    void BeforeWrite(CAnrede* pAnrede);

private:
    QString Msg(int number) const;
    // Whether the lock holder is the copy's read-only mark, in either language: a copy made in
    // one language may come back in the other.
    bool IsReadOnlyMark(const QString& holder) const;
    // Set by MergeAddress when it wrote the mobile address into the stock (taken over, or in
    // as a new one), not when it found it unchanged or left it out.
    bool m_transferred = false;
    // A protocol line once in the record's life: the pairings are listed again by every Sync.
    void Say(const QString& line);
    bool m_quiet = false;
    // See KommKindsWithoutPlace: the pairings beyond the name, into the map; the answer is the
    // places whose pair translates references but whose row here is not written.
    QList<int> PairBeyondName(CIOKommMedien* pFirst, CIOKommMedien* pSecond, CSyncKeyMap* map);
    QList<int> PairBeyondName(CIOAdminUser* pFirst, CIOAdminUser* pSecond, CSyncKeyMap* map);
    // The users of both stocks into the map, paired as PairBeyondName says when inward.
    void ListUsers(CIOAdminUser* pFirst, CIOAdminUser* pSecond, CSyncKeyMap* map);
    // The reference through the map's index (built once per translating Sync): 0 and
    // negative references stay; one without partner becomes 0 with protocol line 1201.
    int32_t Reference(const CSyncKeyMap& map, int32_t number, const QString& row,
                      const QString& field);
    // Writes the collected addresses (BatchSize at most) in one transaction, or one by one
    // when that fails; their new numbers, 0 for one not written, into the address map.
    void WriteBatch(std::vector<CMetaAdresse>* batch, QList<int>* mapPositions);
    bool RetargetLinks(const QList<QPair<int32_t, int32_t>>& links);
    void ImportSenders();
    CSyncNumberIndex m_adressIndex;
    void Point(const char* point, int n) {
        if (m_onPoint)
            m_onPoint(point, n);
    }
    // Gives the copy's address a number free in both stocks, with every row of it.
    bool RenumberInCopy(int32_t from, int32_t to);
    // Inserts the mobile address into the stock as a new address, with notes, documents and
    // links: under its own number when the stock has none such, else under a new one.
    bool InsertNew(CLogIn* pLogIn, CMetaAdresse* pMobile);
    // Why the stock's address of the number refused a write: its holder, the user's rights,
    // an external lock, the visibility clause, or the database.
    QString RefusalReason(CLogIn* pLogIn, int32_t tesNr);
    // Set by MergeAddress when a write of the stock failed (inside a caller's transaction it may
    // have left part of the address written: the caller rolls back).
    bool m_writeFailed = false;
    // The addresses whose internal error was shown: a batch merged again shows it once.
    QSet<int32_t> m_internalShown;
    // Reports a change of the copy that did not reach the stock and keeps it for the user.
    void NotWritten(const CAdresse& adresse, const QString& reason);
    void ResetCounters();
    // Message 892 or 893 into the protocol for a write's result; the answer is 892's text for -2.
    QString Protocol(int result, const QString& key);
    // Lists the table in both stocks into the map (counters 1 and 2); `list` fills a table's
    // names and values.
    template <class Values, class Table, class Map, class List>
    void ListBoth(Table* pFirst, Table* pSecond, Map* map, List list);
    // Transfers in the record's direction: outward from the first stock into the second,
    // inward the other way under the first stock's table lock.
    template <class Table, class Map, class Transfer>
    QString InDirection(Table* pFirst, Table* pSecond, Map* map, Transfer transfer);
    // The Sync and Transfer of a table whose rows are paired by a key text, the value in
    // each stock being the row's number or its own key text.
    template <class Traits, class Value>
    QString SyncKeyed(bool countOnly, typename Traits::Table* pFirst,
                      typename Traits::Table* pSecond, CSyncKeyMapOf<Value>* map,
                      typename Traits::Record* pBuffer);
    template <class Traits, class Value>
    QString TransferKeyed(typename Traits::Table* pTarget, typename Traits::Table* pSource,
                          const QStringList& keys, QList<Value>* targetValues,
                          const QList<Value>& sourceValues, typename Traits::Record* pBuffer);
    template <class Traits>
    QString SyncStored(bool countOnly, int mode, typename Traits::Table* pFirst,
                       typename Traits::Table* pSecond, CSyncKeyMap* map,
                       typename Traits::Record* pBuffer, CIOAdminUser* pFirstUsers,
                       CIOAdminUser* pSecondUsers, CSyncKeyMap* userMap);
    template <class Traits>
    QString TransferStored(int mode, typename Traits::Table* pTarget,
                           typename Traits::Table* pSource, const QStringList& keys,
                           QList<int32_t>* targetValues, const QList<int32_t>& sourceValues,
                           typename Traits::Record* pBuffer, CSyncKeyMap* userMap);
    template <class Traits>
    void StampStored(int mode, typename Traits::Record* pRecord, CSyncKeyMap* userMap);
};
