#pragma once
// The stored import definitions (IMPORTFILTER, key FILTERNR), written only by the holder of
// the table lock "IMPORTFILTER"; and the one step of an import that the address recognition
// shares: one address field set from a text by its field code.

#include "core/IOLookupTable.h"
#include "filters/ImportFilter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CAdresse;
class CExDatabase;
class CLogIn;

class CIOImportFilter : public CIOLookupTable {
public:
    enum { NameWidth = 40, OptionsLength = 12 };

    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOImportFilter() : CIOImportFilter(nullptr) {}
    explicit CIOImportFilter(CExDatabase* pDB);

    // Clears the record and reads the filter into it; the fetch's code (0 read, 100 none), 0
    // without a query for number 0.
    int Read(int32_t filterNr, CImportFilter* record);
    // Numbers, names and kinds of every filter by name; the last fetch's code.
    int List(QList<uint32_t>* numbers, QStringList* names, QList<uint32_t>* kinds);
    int ListNames(QList<uint32_t>* numbers, QStringList* names);
    // Inserts the record: with `newNumber` under the smallest free number of 1 to 50, which
    // the record's MODIFYUSER must hold the table lock for (otherwise message 337), else under
    // its own number. The number written, 0 refused or none free, -1 not written.
    int Add(CImportFilter* record, bool newNumber);
    // Replaces the filter's row by the record in one transaction. The record's MODIFYUSER must
    // hold the table lock (otherwise message 337). 1 stored, 0 not.
    int Save(const CImportFilter& record);
    // Deletes the filter of the record's FILTERNR in one transaction. The record's MODIFYUSER
    // is the deleting user, stamped by the caller; he must hold the table lock (otherwise
    // message 337). 1 deleted, 0 not.
    int Delete(const CImportFilter& record);
    // Who created and changed the filter (message 358).
    QString CreatedText(const CImportFilter& record) const {
        return CIOLookupTable::CreatedText(record.CREATEUSER, record.CREATEDATE, record.MODIFYUSER,
                                           record.MODIFYDATE);
    }
    // A cleared record with the name (cut to 39 characters and "*" when longer than 40) and
    // the audit columns of now by the logged-on user; the note on the cut or empty.
    QString MakeNew(CImportFilter* record, const QString& name, const CLogIn& login);

    // Sets the address field of `code` (1 to 225) from `value`. `options` has 12 characters
    // (any other length counts as twelve "0"): [1] '0' cuts a too long text to the field's
    // width (for the country code only '2' does), otherwise the field is left as it was; [2]
    // '1' gives an empty country code the login's; [3] '0' reduces salutations. Answers by
    // how many characters the value exceeded the field's width, 0 when it fitted or the field
    // is never cut, -1 when a date field's text is no date (the field stays empty); a code
    // without a field changes nothing and answers 0.
    static int SetFieldValue(CAdresse* adresse, const CLogIn& login, int code, const QString& value,
                             const QString& options);

private:
    QString InsertSQL(const CImportFilter& record) const;
};
