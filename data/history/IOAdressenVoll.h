#pragma once
// One address with every column of ADRESSEN, TESKOMM, TESBANK and TESATTR, read by its
// number in one joined statement through the base's read by key, held in members of its own.
// The registered columns (name and width, 0 for numbers) describe the address text columns to
// the address sheet. Besides the columns the object carries the computed and spare fields of
// the address record, which no column stores, so that the two can be copied field by field.

#include "core/AdresseFields.h"
#include "core/RecordFields.h"
#include "core/TesCommonObj.h"

#include <QList>
#include <QString>

// Every member in declaration order: INT a number column, TEXT a text column of its width, OWN
// a text without a column. The address record's lock and audit fields are the base's columns.
#define TES_ADRESSENVOLL_FIELDS(INT, TEXT, OWN)                                                    \
    TES_ADRESSE_ALL_FIELDS(INT, TEXT, OWN, TES_VOLL_BASE_FIELD, TES_VOLL_BASE_FIELD)
#define TES_VOLL_BASE_FIELD(Field, Name, W)

// A text member: the setter stores the value cut to the width (false when it was cut), the
// getter gives it up to a terminating zero, one blank as empty.
#define TES_VOLL_DECLARE_TEXT(Field, Name, W)                                                      \
    QString Field;                                                                                 \
    static constexpr int Field##Width = W;                                                         \
    bool Set##Name(const QString& value) {                                                         \
        return CutText(value, W, Field);                                                           \
    }                                                                                              \
    QString Get##Name() const {                                                                    \
        return FieldText(Field);                                                                   \
    }

class CIOAdressenVoll : public CTesCommonObj {
public:
    enum { KommCount = 25, AttributeFlags = 250 };

    CIOAdressenVoll(CLogIn* pLogIn, CExDatabase* pDB, int lockMode, int numberLimit);
    template <class Logon, class = decltype(std::declval<Logon&>().GetDB1())>
    CIOAdressenVoll(CLogIn* pLogIn, Logon* pLogon, int lockMode, int numberLimit)
        : CIOAdressenVoll(pLogIn, pLogon ? pLogon->GetDB1() : nullptr, lockMode, numberLimit) {}
    // Copies every member value (AMT and APLZ included); the connection, the statements and
    // the base's audit and lock columns stay this object's.
    CIOAdressenVoll& operator=(const CIOAdressenVoll& other);

    TES_ADRESSENVOLL_FIELDS(TES_DECLARE_INT, TES_VOLL_DECLARE_TEXT, TES_VOLL_DECLARE_TEXT)

    // Every member by name, in declaration order, the ones without a column included.
    static const RecordFieldList<CIOAdressenVoll>& Fields();

    // The registered columns in order: name and width (0: 32-bit number).
    QList<std::pair<QString, int>> Columns() const;
    // The value of a registered column or member as text (numbers in decimal), one blank read
    // as empty.
    QString Value(const QString& column) const;
    QString SelectStatement() const { return m_strSelect; }

    // Communication entry n (1 to 25); empty for any other n.
    QString GetKomm(int n) const;

    // Each answers true. ResetStamm empties the ADRESSEN part but TESNR and the dates (STUFE
    // 5, the base's audit and lock columns empty); ResetAttribute sets both flag columns to 250
    // times "0"; ResetKomm empties the 25 entries; ResetZusatz empties the dates, banks and
    // identification numbers and zeroes discounts, rebates and payment terms.
    bool ResetStamm();
    bool ResetAttribute();
    bool ResetKomm();
    bool ResetZusatz();

    // The address numbers of the rows whose ADRESSE is the normalised code, by firm and name;
    // the last return code of the list (SQL_NO_DATA after a complete read).
    int FindByAdresse(const QString& code, QList<uint32_t>* tesNrs);
    // The form in which codes are compared: without leading white space, and a code that is a
    // plain decimal number right-aligned in 18 characters.
    static QString NormalizeAdresse(const QString& code);
};
