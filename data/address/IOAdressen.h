#pragma once
// The table object of the addresses: an address is its row of ADRESSEN with one row of the same
// TESNR in each of TESKOMM, TESBANK and TESATTR. Reads, lists, the record lock of one address
// and the user's right to change it, writes of the four rows with the user log, deletes with
// every dependent row, numbers and codes of new addresses, variants, duplicates and the quick
// search.
//
// Every statement runs on the connection the object was made with; every write runs in a
// transaction of that connection (CWriteTransaction) and ends in CIODBInfo::CommitOrRollback.

#include "address/Adresse.h"
#include "admin/UserLog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class CExDatabase;
class CLogIn;

// One line of the duplicate search: an address with the columns its line shows (a field that
// holds a single blank is empty here) and, for a candidate, how many other addresses match it.
struct CDuplicateRow {
    uint32_t tesNr = 0;
    int count = 0;
    QString adresse;
    QString firma;
    QString abteilung;
    QString vorname;
    QString name;
};

class CIOAdressen {
public:
    // The widths of the address code and of a communication entry, as the record has them.
    enum { CodeWidth = CAdresse::ADRESSEWidth, KommEntryWidth = CAdresse::KOMM1Width };
    // Answers of CheckRights.
    enum Rights {
        MayChange = 0,
        LockedByOther = 1,
        LocalOfOther = 2,
        HasForbiddenAttribute = 3,
        LacksRequiredAttribute = 4,
        NoChangeRight = 5
    };
    // The function rights CheckRights reads (places in FUNKTIONEN, counted from 0).
    enum { RightChangeAddresses = 70, RightLocalCreatorOnly = 160, RightLocalNotOverridden = 169 };

    explicit CIOAdressen(CExDatabase* pDB);
    CIOAdressen(const CIOAdressen&) = delete;
    CIOAdressen& operator=(const CIOAdressen&) = delete;

    // --- Rows, reads and lists ------------------------------------------------------------

    // Empties the record and reads the four rows of the address into it; TESNR holds the
    // number asked for (0 for one below 1). False when any of the four rows is missing.
    bool Read(long tesNr, CAdresse* pAdresse);
    // The addresses of the numbers, each as Read reads it, in one statement (in no particular
    // order); a number without its four rows is left out. False (and nothing read) when the
    // statement fails. With `fields` (CAdresse::Fields() names) only those columns are read
    // besides TESNR; the others keep the values of an empty record.
    bool ReadBlock(const QList<long>& tesNrs, QList<CAdresse>* read,
                   const QStringList* fields = nullptr);
    // TESNR and ADRESSE of every address: order 1 by code, anything else by number. The
    // answer is the return code of the last fetch (SQL_NO_DATA after a complete list).
    int List1(QList<uint32_t>* numbers, QStringList* codes, int order);
    int ListByTesNr(QList<uint32_t>* numbers, QStringList* codes) {
        return List1(numbers, codes, 0);
    }
    int ListTesNr(QList<uint32_t>* numbers);
    // Only the columns of the display layout's field codes, joining a companion table only for
    // a code of its own; the record is reset first and gets TESNR. Codes without columns read
    // nothing but the row's existence. True when the row was read.
    bool ReadDynamic(long tesNr, const QList<int>& codes, CAdresse* pAdresse);
    // The addresses of the numbers, as ReadDynamic reads one, in one statement; a number
    // without its rows is left out. False (and nothing read) when the statement fails.
    bool ReadDynamicBlock(const QList<long>& tesNrs, const QList<int>& codes,
                          QList<CAdresse>* read);
    // Who created and changed the address, and who holds its lock. Sets the last return code
    // to 1 when the address is free, 0 when it is locked.
    QString CreatedText(const CAdresse& adresse);
    // The clipboard's text: replaced, or extended behind its present text.
    static void PutClipboardText(const QString& text, bool replace);
    static QString GetClipboardText();

    // --- Locks and rights -----------------------------------------------------------------

    // The table lock "ADRESSEN": 1 taken or released, 0 refused (with its message).
    int Lock(const QString& holder);
    int Unlock(const QString& holder);
    // Takes (take) or releases the record lock of the address in the row and in the record: 1
    // done, 0 not. A held lock, also the holder's own, is not taken again; only its holder
    // releases it. A holder who is logged on nowhere (his program ended without logging off)
    // holds nothing: his lock is taken over. A refused take tells the present holder in pHolder.
    int LockAdresse(CAdresse* pAdresse, const QString& holder, bool take,
                    QString* pHolder = nullptr);
    int LockAdresseForUser(CAdresse* pAdresse, CLogIn* pLogIn, bool take);
    // The lock of the user's mobile copy: taken on a free address or on one the user holds
    // under his full name; released when held under the mobile name or the full name.
    int LockAdresseMobil(CAdresse* pAdresse, CLogIn* pLogIn, bool take);
    // The numbers of the addresses whose lock the holder has.
    int ListLocked(QList<uint32_t>* numbers, const QString& holder);
    // Whether another session holds the address's row at this moment (a report tool, a
    // backup, a forgotten console): a write of it would wait for it and be given up. Asked
    // without waiting; SQLite, which locks no single rows, holds none.
    bool HeldByOtherSession(long tesNr);
    // Inside the caller's transaction, updates the address's row to itself: every other writer
    // of the address waits until that transaction has ended, so that what is read meanwhile
    // stays as stored. A row that is not there is no failure (the read that follows finds it
    // missing).
    bool HoldRow(long tesNr);
    // Whether the user may change or delete the address (Rights).
    int CheckRights(CLogIn* pLogIn, const CAdresse& adresse);
    // Whether the user's rights let him change the address, whoever holds its lock now
    // (CheckRights gives 0 or 2 once the lock is his). Only such a user takes the lock when he
    // opens it: one who may only read it would keep out those who may write.
    bool RightsAllowChange(CLogIn* pLogIn, const CAdresse& adresse);

    // The address codes of the variants, each once, ascending (the emptied list is filled;
    // a failed statement is reported and leaves it empty).
    void ListVariantenUnique(QStringList* codes);
    // Every address code ascending; with `distinct` each once.
    void ListAdressen(QStringList* codes, bool distinct);

    // --- Writes ---------------------------------------------------------------------------

    // Inserts the four rows under the number (0: the highest number plus 1) and writes the
    // user log: the number used, -1 when nothing was written, the number itself when it is
    // below 0. Sets the record's TESNR.
    int Add(CAdresse* pAdresse, CLogIn* pLogIn, long tesNr);
    int AddNew(CAdresse* pAdresse, CLogIn* pLogIn) { return Add(pAdresse, pLogIn, 0); }
    // Add under the record's own number, or with `newNumber` under a new one.
    int AddOrRenumber(CAdresse* pAdresse, CLogIn* pLogIn, bool newNumber) {
        return Add(pAdresse, pLogIn, newNumber ? 0 : pAdresse->TESNR);
    }
    // The message of a write given up because another session held the address's row
    // (CWriteTransaction::Run), with its code.
    static constexpr int HeldMessage = 1541;
    QString HeldText(const CAdresse& adresse) const;
    // Rewrites the four rows of the record's TESNR: 1 written, 0 refused (the record does not
    // show the user's lock, message 326) or nothing written.
    int Modify(const CAdresse& adresse, CLogIn* pLogIn);
    // Deletes the addresses the user may delete, each with every row that hangs on it, one
    // transaction per address; links in both directions with `links`, else only the own. Not
    // silent: asks twice, shows the progress (which can cancel between two addresses) and the
    // report. 1, or 0 when a delete failed or the user said No. The numbers deleted go to
    // pDeleted.
    int Delete(CLogIn* pLogIn, const QList<uint32_t>& numbers, bool silent, bool links,
               QList<uint32_t>* pDeleted = nullptr);
    int DeleteList(CLogIn* pLogIn, const QList<uint32_t>& numbers, bool silent,
                   QList<uint32_t>* pDeleted = nullptr) {
        return Delete(pLogIn, numbers, silent, true, pDeleted);
    }
    int DeleteListAsk(CLogIn* pLogIn, const QList<uint32_t>& numbers,
                      QList<uint32_t>* pDeleted = nullptr) {
        return DeleteList(pLogIn, numbers, false, pDeleted);
    }

    // --- Numbers, variants, duplicates and searches ---------------------------------------

    // The highest TESNR, 0 when there is none or the statement fails.
    int MaxTesNr();
    // A free address code: the proposal when asked to try it and it is free, else the next
    // free numeric code from the code of the newest address upward.
    QString FindNewAdresse(const QString& proposal, bool tryProposal);
    // The number of the first address of the code that the user may see, in his order; 0 when
    // there is none.
    int FindVisibleByCode(const CLogIn& login, const QString& code);
    // The first address (lowest VARIANTE) of the code's variant group, 0 when none.
    int FindOrgTesNr(const QString& code);
    // 0 for the address itself, then the other variants of its code within the user's
    // visibility, ordered by NAME; pNames gets the address's NAME and "NAME, VORNAME" of each
    // variant (message 758 for one without both).
    void ListVarianten(CLogIn* pLogIn, const CAdresse& adresse, QList<uint32_t>* numbers,
                       QStringList* pNames);
    void ListVariantenDefault(CLogIn* pLogIn, const CAdresse& adresse, QList<uint32_t>* numbers) {
        ListVarianten(pLogIn, adresse, numbers, nullptr);
    }
    // Duplicates of the address by kind 0 (first name and name), 1 (and town), 2 (and
    // company), 3 (and street). The count sees every address, or with pVisibleTo the addresses
    // of that user's visibility clause; CheckUp lists the visible ones.
    int CountDuplicates(const CAdresse& adresse, int kind, const CLogIn* pVisibleTo = nullptr);
    int CheckUp(CLogIn* pLogIn, const CAdresse& adresse, int kind, QList<uint32_t>* numbers,
                QStringList* texts);
    // The candidates of the duplicate search: every visible address with the count that
    // CountDuplicates gives it over the visible addresses, where that is above 0, ordered by
    // ADRESSE (then TESNR), in one statement. keepGoing, when given, is asked after each row;
    // false ends the list with the rows read so far. The return code of the last fetch
    // (SQL_NO_DATA after a complete list).
    int ListDuplicateCandidates(CLogIn* pLogIn, int kind, QList<CDuplicateRow>* rows,
                                const std::function<bool()>& keepGoing = {});
    // The statement of ListDuplicateCandidates.
    QString DuplicateCandidatesSql(const CLogIn* pLogIn, int kind) const;
    // The visible duplicates of the address of the number (as CheckUp finds them) with their
    // columns, ordered by ADRESSE (then TESNR); the emptied list stays empty when the address
    // cannot be read. The return code of the last fetch.
    int ListDuplicatesOf(CLogIn* pLogIn, long tesNr, int kind, QList<CDuplicateRow>* rows);
    // The quick search: the text in any of the columns. Lists the visible matches in
    // `numbers`, "visible/total" in pCount and the listing statement in pSql; the number
    // listed, -1 when the count fails.
    int BuildLikeSearch(CLogIn* pLogIn, const QString& text, const QStringList& columns,
                        const QString& extra, QList<uint32_t>* numbers, QString* pCount,
                        QString* pSql);
    int CountLikeSearch(CLogIn* pLogIn, const QString& condition, const QString& extra,
                        QList<uint32_t>* numbers, QString* pCount, QString* pSql);
    // Number and entry of every non-empty telephone-type communication entry (KOMMSTATUS 1)
    // of the visible addresses.
    int ListForTapi(CLogIn* pLogIn, QList<uint32_t>* numbers, QStringList* entries);

    // A purely numeric code right-aligned in 18 characters; any other as it stands.
    static QString StoredCode(const QString& code);

    // The user-log row of an action of the logged-on user on the address (written only while
    // logging is on); false when it should have been written and was not. Inside a caller's
    // transaction it is part of that write. The row names the user who acts, never the one
    // who created the address.
    bool WriteLog(CLogIn* pLogIn, const CAdresse& adresse, const QString& action, int logNr);
    // That row as WriteLog writes it, without its time.
    static CUserLog LogRowOf(const CAdresse& adresse, const QString& action, int logNr,
                             const CLogIn& login);
    // The columns a delete reads of the address to judge the rights and write its log row.
    static const QStringList& DeleteJudgedColumns();
    // The condition of ADRESSEN rows a delete by the user may remove: visible to him and held
    // by no other program.
    static QString DeletableCondition(const CLogIn* pLogIn);

    int16_t GetRetCode() const { return m_nRetCode; }

    int16_t m_nRetCode = 0;
    QString m_szSQL;

private:
    QString Message(int number, const QStringList& args = {}) const;
    bool Diagnostic(const CLogIn* pLogIn) const;
    // The present holder text of the row as stored; false when the address is not found.
    bool StoredHolder(long tesNr, QString* pHolder);
    // One conditional UPDATE of the lock marks of the row `tesNr` in a transaction of its own
    // (run again on a conflict); true when it changed the row.
    bool WriteLockMarks(long tesNr, const QString& sql, const QString& context);
    int TakeFreeLock(CAdresse* pAdresse, const QString& holder, const QString& seen,
                     QString* pHolder);
    // The login record whose left locks the holder's are: the connection's, when the holder
    // is its user.
    CLogIn* LeftLocksOf(const QString& holder) const;
    // The answer of CheckRights without its diagnostic box; without the lock when asked to
    // leave it out. Each deciding step leaves its line in the trail.
    int RightsCode(CLogIn* pLogIn, const CAdresse& adresse, bool withLock, QStringList* trail);
    bool FetchMaxTesNr(int32_t* pMax);
    bool CodeTaken(const QString& key, bool* pTaken);
    // The statements that write the companion rows of a new address.
    QStringList InsertStatements(const CAdresse& adresse) const;
    QStringList UpdateStatements(const CAdresse& adresse, const QString& holder) const;
    // Whether the stored row's lock is the holder's.
    bool HoldsLock(long tesNr, const QString& holder);

    bool DeleteOne(CLogIn* pLogIn, uint32_t tesNr, bool links, bool* pLocked, bool* pFailed);
    QString DuplicateCondition(const CAdresse& adresse, int kind) const;

    CExDatabase* m_pDB;
    QString m_strTable;
};
