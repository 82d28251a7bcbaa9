#pragma once
// The table object of the notes of the addresses (TESNOTIZ): a note read, added, changed and
// deleted, its follow-up ended, the notes of an address listed, and the generated text note that
// operations over many addresses leave on each of them.

#include "core/IOLookupTable.h"
#include "history/Notiz.h"
#include "history/NotizListen.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <functional>

class CIONotizen : public CIOLookupTable {
public:
    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIONotizen() : CIONotizen(nullptr) {}
    explicit CIONotizen(CExDatabase* pDB);

    // The guard of new note and document numbers: both count within their address, so the
    // address table's DBINFO row makes a second writer wait until the first has inserted.
    static QString NumberGuard();

    // Empties the record and reads the note; false when it was not read (address 0 reads none).
    bool Read(int32_t tesNr, int32_t notizNr, CNotiz* pRecord);
    // Inserts the note in a transaction; a NOTIZNR of 0 or less becomes the highest number of
    // the address plus 1, chosen under NumberGuard and written back into the record.
    bool AddNew(CNotiz* pRecord);
    bool Delete(const CNotiz& record);
    // Deletes every note of the address in one transaction; true when committed.
    bool DeleteAdresse(int32_t tesNr);
    // The notes whose first part begins with `prefix` (its own % and _ taken as they stand,
    // upper and lower case as the database's LIKE compares them), on the addresses the user may
    // see: how many there are (-1 when the count failed), and all of them deleted in one
    // transaction (true when committed). An empty prefix matches no note.
    int CountWithPrefix(const QString& prefix, const CLogIn& login);
    bool DeleteWithPrefix(const QString& prefix, const CLogIn& login);
    // Writes every column but the key from the record (the caller sets ModifyUser/ModifyDate).
    bool Modify(const CNotiz& record);
    // Ends the follow-up of a note read before (VORLAGE and WVENDE become "99991231"); the
    // result of writing it.
    bool EndFollowUp(CNotiz* pRecord);
    // The note numbers of the address, oldest day date first, equal dates by number.
    int ListForAdresse(int32_t tesNr, QList<uint32_t>* notizNrs);
    // The lines of the note list of the address sheet, "day.month.year creator", in the order
    // of `notizNrs`; `marked` tells for each whether it is drawn red (private, or of a level
    // below the user's).
    void ListLines(int32_t tesNr, const CLogIn& login, QList<uint32_t>* notizNrs,
                   QStringList* lines, QList<bool>* marked);

    // A note of level 5, not private, dated today, without follow-up. Its number is chosen
    // under NumberGuard; false when no number was found or the note was not written.
    bool AddText(int32_t tesNr, const CLogIn* pLogIn, const QString& text);
    // The same with a follow-up for user `wvUserNr` from `vorlage` ("%Y%m%d"): both or neither
    // are to be given; when only one is, or the date is malformed, the note is due today.
    bool AddTextNote(int32_t tesNr, const CLogIn* pLogIn, const QString& text, int32_t wvUserNr,
                     const QString& vorlage);
    // Inserts the record as it stands; with `ownTransaction` in a transaction (its own, or the
    // caller's when one is open), otherwise in the connection's current state. False when not
    // written.
    bool Add(const CNotiz& record, bool ownTransaction);
    // The highest note number of the address, 0 when it has none.
    int32_t MaxNotizNr(int32_t tesNr);
    // Runs `sql`, which must begin with "SELECT TESNR, NOTIZNR", and collects both columns;
    // answers the last fetch's code (100 after the last row), 0 for any other statement.
    int List1(const QString& sql, QList<uint32_t>* notizNrs, QList<int32_t>* tesNrs);

    // The statement of the addresses the user is reminded of today: due follow-ups of notes
    // and documents, and the yearly dates DATUM1 to DATUM4 within the lead times of the login
    // record's MAPI setting; within the user's visibility. Built in m_szSQL and answered.
    QString BuildFollowUpSelect(const CLogIn& login);
    // The same for a given day (the text depends on nothing else).
    static QString FollowUpSelect(const CLogIn& login, const QDate& today);
    // The follow-up list of the user: due notes, then the addresses whose DATUM1 to DATUM4
    // fall within the lead times of the MAPI setting (by field, then by day), then due
    // documents. Captions and fixed texts come in the user's language (login.Sprache).
    void ListWVInLBox(const CLogIn& login, QList<CNotizZeile>* rows);
    // The notes and documents with a follow-up date as appointments, notes first.
    void ListTermine(const CLogIn& login, const CTerminAuswahl& choice, QList<CTermin>* rows);
    // The notes whose readable text contains `word`, whatever the case.
    void QDListSuchInLBox(const QString& word, const CLogIn& login, QList<CNotizZeile>* rows);
    // The note search of the administration programs: one line per visible note whose text
    // contains `text` (whatever the case), "day.month.year   follow-up user<tab>creator", by
    // day date and follow-up user (by note number on Informix). `notizNrs` and `tesNrs` hold
    // the note of each line, in line order. The last fetch's code (SQL_NO_DATA when complete).
    int ListSuche(const QString& text, const CLogIn* pLogIn, QStringList* lines,
                  QList<uint32_t>* notizNrs, QList<uint32_t>* tesNrs);
    // The tooltip of a note: who created and changed it, two line breaks and its text; past
    // 450 characters cut there and ended with "...".
    QString CreatedText(const CNotiz& record) const;
    // The same cut for any audit text followed by a note text.
    static QString WithNoteText(const QString& created, const QString& text);

    // The note entries of the report view for one address, newest day first.
    void QDListBericht(const CLogIn& login, int32_t tesNr, QStringList* entries);

private:
    // The WHERE condition of CountWithPrefix and DeleteWithPrefix.
    QString PrefixCondition(const QString& prefix, const CLogIn& login) const;
    // USERNR -> VOLLERNAME of every user.
    QHash<int32_t, QString> UserNames(const QString& context);
    // The visible notes in `order` whose readable text contains `word`, whatever the case.
    void SearchRows(const QString& word, const CLogIn& login, const QString& order,
                    const std::function<QString(int32_t)>& followUpUser, const QString& context,
                    QList<CNotizZeile>* rows);
};
