#pragma once
// The contact history (INFODATA): one row per event and address, the rows of one event sharing
// its number, the second of recording. Records events for many addresses at once, lists the
// events of an address, searches them by text, writes comment and process of an event and
// builds the statements of the addresses of an event or of a process.

#include "core/TesCommonObj.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

// One line of an event list: what the info window shows of a row.
struct CInfoDataLine {
    int32_t nr = 0;     // event number
    int32_t userNr = 0; // the recording user
    int32_t type = 0;   // also the line's image index
    QString date;       // MODIFYDATE, as day.month.year hour:minute:second when 14 digits
    QString user;       // MODIFYUSER
    QString process;    // name of the event's process, empty without one
    QString text;       // the type's text with the details
};

class CInfoData : public CTesCommonObj {
public:
    enum { TypeCount = 28, FirstTypeMessage = 977 };
    // Rows per INSERT statement of an event for many addresses.
    enum { InsertBatchRows = 250, NumberListRows = 1000 };

    CInfoData(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit);
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CInfoData(CLogIn* pLogIn, Logon* pLogon, int lockMode, int numberLimit)
        : CInfoData(pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {}

    bool SetType(int32_t value) {
        TYPE = value;
        return true;
    }
    bool SetStufe(int32_t value) {
        STUFE = value;
        return true;
    }
    bool SetUserNr(int32_t value) {
        USERNR = value;
        return true;
    }
    bool SetVorgang(int32_t value) {
        VORGANG = value;
        return true;
    }
    bool SetDatum(const QString& text) { return CutText(text, 14, DATUM); }
    // Copies the event's own columns only: table, statements, key and audit columns stay.
    CInfoData& operator=(const CInfoData& other);
    bool SetDetails(const QString& text) { return CutText(text, 250, DETAILS); }
    bool SetKomment(const QString& text) { return CutText(text, 250, KOMMENT); }
    QString GetDatum() const { return FieldText(DATUM); }
    QString GetDetails() const { return FieldText(DETAILS); }
    QString GetKomment() const { return FieldText(KOMMENT); }

    // The addresses among `tesNrs` with an event of the type and exactly these details recorded
    // at or after `since` (14 digits, as DATUM holds it): a run done again after a stop records
    // its event only for the addresses that have none yet.
    QList<int32_t> WithEventSince(const QList<int32_t>& tesNrs, int type, const QString& details,
                                  const QString& since);
    // Records one event for every address: all rows in one transaction, so that an event is
    // written whole or not at all. True when written; an empty list writes nothing and is true.
    // The object holds the event afterwards.
    bool AddEvent(const QList<int32_t>& tesNrs, int process, int type, const QString& details);
    bool AddEventShort(const QList<int32_t>& tesNrs, int process, int type) {
        return AddEvent(tesNrs, process, type, QString());
    }
    // The insert of AddEvent for the values the object holds (NR included); answers
    // SQL_SUCCESS or SQL_ERROR. On MariaDB multi-row INSERT statements of InsertBatchRows rows
    // each, on SQLite and PostgreSQL INSERT ... SELECT over NumberListRows numbers each.
    int16_t BulkInsert(const QList<int32_t>& tesNrs);
    // The same row by row, one INSERT per address in one transaction: the comparison of the
    // benchmark.
    int16_t InsertRowByRow(const QList<int32_t>& tesNrs);

    // The events of an address, newest first. user < 0: all users; process -1: all; typeFlags
    // as the info window keeps them (entry 0 shows the type). Answers the last fetch's code
    // (SQL_NO_DATA after a complete list) or the statement's failure.
    int List(QList<CInfoDataLine>* lines, int tesNr, int user, int process,
             const QList<int>& typeFlags);
    // Events found by text ("*": any), one line per event; user <= 0: all users.
    int Search(QList<CInfoDataLine>* lines, const QString& text, int user, int process,
               const QList<int>& typeFlags);
    // Writes the object's comment and process into the rows of the event that belong to the
    // object's user (events of one second share their number). True when it ran.
    bool UpdateComment(int32_t nr);

    QString ListAdressenOfEvent(int32_t nr) const;
    QString ListAdressenOfVorgang(int32_t process) const;

    // The shown text of an event type with its details.
    QString TypeText(int type, const QString& details) const;
    QString RawTypeText(int type) const;
    // MODIFYDATE as the list shows it.
    static QString ShownDate(const QString& stamp);

    int32_t TESNR = 0;
    int32_t TYPE = 0;
    int32_t STUFE = 0;
    int32_t USERNR = 0;
    int32_t VORGANG = -1;
    QString DATUM;
    QString DETAILS;
    QString KOMMENT;

private:
    // One row of the INSERT, in parentheses, with the given text in the place of the address
    // number; ColumnValues the same without the parentheses.
    QString RowValues(const QString& tesNr) const;
    QString ColumnValues(const QString& tesNr) const;
    // The base's INSERT up to its VALUES list.
    QString ValuesHead() const;
    // The addresses in statements of perStatement rows each (head, the rows joined by
    // separator, tail), run in one transaction: SQL_SUCCESS or SQL_ERROR.
    int16_t RunInserts(const QList<int32_t>& tesNrs, qsizetype perStatement, const QString& head,
                       const QString& separator, const QString& tail,
                       const std::function<QString(const QString&)>& row);
    QString TypeCondition(const QList<int>& typeFlags, const QString& column) const;
    int FillLines(QList<CInfoDataLine>* lines, const QString& context);
    QString AddressesWhere(const QString& select) const;
};
