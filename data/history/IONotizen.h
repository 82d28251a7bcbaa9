#pragma once
// The table object of the notes of the addresses (TESNOTIZ): so far the generated text note
// that operations over many addresses leave on each of them.

#include "core/IOLookupTable.h"
#include "history/Notiz.h"

#include <QDate>

class CIONotizen : public CIOLookupTable {
public:
    explicit CIONotizen(CExDatabase* pDB);

    // A note of level 5, not private, dated today, without follow-up. False when no note
    // number could be found; true once the insert was issued (a failed insert is reported by
    // the connection and leaves m_nRetCode at SQL_ERROR).
    bool AddText(int32_t tesNr, const CLogIn* pLogIn, const QString& text);
    // The same with a follow-up for user `wvUserNr` from `vorlage` ("%Y%m%d"): both or neither
    // are to be given; when only one is, or the date is malformed, the note is due today.
    bool AddTextNote(int32_t tesNr, const CLogIn* pLogIn, const QString& text, int32_t wvUserNr,
                     const QString& vorlage);
    // Inserts the record; with `ownTransaction` in a transaction (its own, or the caller's when
    // one is open), otherwise in the connection's current state. False when not written.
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
};
