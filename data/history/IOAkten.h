#pragma once
// The files of the processes (AKTEN): per process and address one file reference. The key NR
// is the number of the process.

#include "core/TesCommonObj.h"

class CIOAkten : public CTesCommonObj {
public:
    CIOAkten(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit);
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CIOAkten(CLogIn* pLogIn, Logon* pLogon, int lockMode, int numberLimit)
        : CIOAkten(pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {}

    bool SetTesNr(int32_t value) {
        TESNR = value;
        return true;
    }
    bool SetAkteBez(const QString& text) { return CutText(text, 100, AKTEBEZ); }
    QString GetAkteBez() const { return FieldText(AKTEBEZ); }
    // Copies TESNR and AKTEBEZ only: table, statements, key and audit columns stay.
    CIOAkten& operator=(const CIOAkten& other);

    // Deletes the row of the object's process and address; true when it ran.
    bool DeleteRow();
    // Replaces the row of the object's process and address: delete and insert in one
    // transaction, so that a failed insert keeps the old row. The process number when
    // written, 0 when the table's DBINFO row cannot be read, -1 when not written, -2 when the
    // process number is not positive (nothing is touched then).
    int Save();
    // Reads the row of that process and address; the base's Read result.
    int ReadForAdresse(int32_t process, int32_t tesNr);

    int32_t TESNR = 0;
    QString AKTEBEZ;

private:
    QString DeleteSQL() const;
};
