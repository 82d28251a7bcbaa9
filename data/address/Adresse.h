#pragma once
// One address: its row of ADRESSEN with the rows of the same TESNR in TESKOMM (the 25
// communication entries), TESBANK (commercial data) and TESATTR (the 500 attribute flags). The
// fields whose names begin with x hold computed forms and have no column, nor have the six
// spare fields.

#include "core/RecordFields.h"

// clang-format off
#define TES_ADRESSE_FIELDS(INT, TEXT, CUSTOM) \
    INT(TESNR, TesNr) \
    INT(STUFE, Stufe) \
    INT(VARIANTE, Variante) \
    INT(ART, Art) \
    INT(AKTUSER, AktUser) \
    INT(STATUS, Status) \
    INT(LOKAL, Lokal) \
    INT(PRIVAT, Privat) \
    INT(AMT, Amt) \
    INT(SKONTOF, SkontoF) \
    INT(SKONTOV, SkontoV) \
    INT(RABATTF, RabattF) \
    INT(RABATTV, RabattV) \
    INT(ZIELF, ZielF) \
    INT(ZIELV, ZielV) \
    TEXT(ADRESSE, Adresse, 18) \
    TEXT(FIRMA, Firma, 40) \
    TEXT(FIRMA2, Firma2, 40) \
    TEXT(FIRMA3, Firma3, 40) \
    TEXT(ABTEILUNG, Abteilung, 40) \
    TEXT(GEBAEUDE, Gebaeude, 40) \
    TEXT(BANREDE, BAnrede, 40) \
    TEXT(xBriefanrede, xBriefanrede, 40) \
    TEXT(ANREDE, Anrede, 40) \
    TEXT(xAnrede, xAnrede, 40) \
    TEXT(BERUF, Beruf, 40) \
    TEXT(POSITION, Position, 55) \
    TEXT(xPosition, xPosition, 55) \
    TEXT(TITEL, Titel, 40) \
    TEXT(TITEL2, Titel2, 40) \
    TEXT(VORNAME, Vorname, 40) \
    TEXT(NAME, Name, 40) \
    TEXT(ZUSATZ, Zusatz, 55) \
    TEXT(LANDKENNUNG, Landkennung, 3) \
    TEXT(LAND, Land, 40) \
    TEXT(STAAT, Staat, 40) \
    TEXT(STRASSE, Strasse, 55) \
    TEXT(xStrasse, xStrasse, 55) \
    TEXT(PLZ, PLZ, 16) \
    TEXT(xPLZ, xPLZ, 16) \
    TEXT(ORT, Ort, 40) \
    TEXT(xOrt, xOrt, 40) \
    TEXT(STRZUSATZ, StrZusatz, 60) \
    TEXT(POSTFACH, Postfach, 16) \
    TEXT(PPLZ, PPLZ, 5) \
    TEXT(PFORT, PFOrt, 40) \
    TEXT(GPLZ, GPLZ, 5) \
    TEXT(GKORT, GKOrt, 40) \
    TEXT(DATUM1, Datum1, 8) \
    TEXT(DATUM2, Datum2, 8) \
    TEXT(DATUM3, Datum3, 8) \
    TEXT(DATUM4, Datum4, 8) \
    TEXT(BANREDE2, BAnrede2, 40) \
    TEXT(xBriefanrede2, xBriefanrede2, 40) \
    TEXT(ANREDE2, Anrede2, 40) \
    TEXT(xAnrede2, xAnrede2, 40) \
    TEXT(BERUF2, Beruf2, 40) \
    TEXT(POSITION2, Position2, 55) \
    TEXT(xPosition2, xPosition2, 55) \
    TEXT(TITEL21, Titel21, 40) \
    TEXT(TITEL22, Titel22, 40) \
    TEXT(VORNAME2, Vorname2, 40) \
    TEXT(NAME2, Name2, 40) \
    TEXT(ZUSATZ2, Zusatz2, 55) \
    TEXT(Reserve1, Reserve1, 2) \
    TEXT(Reserve2, Reserve2, 2) \
    TEXT(Reserve3, Reserve3, 2) \
    TEXT(Reserve4, Reserve4, 2) \
    TEXT(Reserve5, Reserve5, 2) \
    TEXT(Reserve6, Reserve6, 2) \
    TEXT(SEMAPHORE, Semaphore, 40) \
    TEXT(INUSE, InUse, 20) \
    TEXT(CREATEUSER, CreateUser, 40) \
    TEXT(MODIFYUSER, ModifyUser, 40) \
    CUSTOM(CREATEDATE, CreateDate, 20) \
    CUSTOM(MODIFYDATE, ModifyDate, 20) \
    TEXT(EXTLOCKS, ExtLocks, 10) \
    TEXT(APLZ, APLZ, 4) \
    TEXT(KOMM1, Komm1, 150) \
    TEXT(KOMM2, Komm2, 150) \
    TEXT(KOMM3, Komm3, 150) \
    TEXT(KOMM4, Komm4, 150) \
    TEXT(KOMM5, Komm5, 150) \
    TEXT(KOMM6, Komm6, 150) \
    TEXT(KOMM7, Komm7, 150) \
    TEXT(KOMM8, Komm8, 150) \
    TEXT(KOMM9, Komm9, 150) \
    TEXT(KOMM10, Komm10, 150) \
    TEXT(KOMM11, Komm11, 150) \
    TEXT(KOMM12, Komm12, 150) \
    TEXT(KOMM13, Komm13, 150) \
    TEXT(KOMM14, Komm14, 150) \
    TEXT(KOMM15, Komm15, 150) \
    TEXT(KOMM16, Komm16, 150) \
    TEXT(KOMM17, Komm17, 150) \
    TEXT(KOMM18, Komm18, 150) \
    TEXT(KOMM19, Komm19, 150) \
    TEXT(KOMM20, Komm20, 150) \
    TEXT(KOMM21, Komm21, 150) \
    TEXT(KOMM22, Komm22, 150) \
    TEXT(KOMM23, Komm23, 150) \
    TEXT(KOMM24, Komm24, 150) \
    TEXT(KOMM25, Komm25, 150) \
    TEXT(SONSTIGES, Sonstiges, 18) \
    TEXT(FILIALEVON, FilialeVon, 18) \
    TEXT(BANK1, Bank1, 30) \
    TEXT(KONTO1, Konto1, 15) \
    TEXT(BLZ1, BLZ1, 15) \
    TEXT(BANK2, Bank2, 30) \
    TEXT(KONTO2, Konto2, 15) \
    TEXT(BLZ2, BLZ2, 15) \
    TEXT(IDNUMMERF, IdNummerF, 18) \
    TEXT(IDNUMMERV, IdNummerV, 18) \
    TEXT(ATTRNR1, AttrNr1, 250) \
    TEXT(ATTRNR2, AttrNr2, 250)
// clang-format on

class CAdresse : public CTesCommonStruct {
public:
    enum { KommCount = 25, AttributeCount = 500, AttributesPerColumn = 250 };

    TES_ADRESSE_FIELDS(TES_DECLARE_INT, TES_DECLARE_TEXT, TES_DECLARE_CUSTOM)
    TES_RECORD(CAdresse, TES_ADRESSE_FIELDS)

    // Empties the record but TESNR: the four parts below in this order.
    bool Reset();
    // The ADRESSEN part; STUFE becomes 5, the dates DATUM1 to DATUM4 belong to the commercial part.
    bool ResetStamm();
    // Both flag columns become 250 characters "0": no attribute set.
    bool ResetAttribute();
    // Dates, banks, discounts, payment terms and identification numbers.
    bool ResetZusatz();
    bool ResetKomm();

    // A date and time in the user's locale is stored as "%Y%m%d%H%M%S"; any other text as it
    // stands. False, with the field unchanged, when the result is longer than 20 characters.
    bool SetCreateDate(const QString& text);
    bool SetModifyDate(const QString& text);
    // The text as stored by the two setters above.
    static QString AddressTimeStamp(const QString& text);

    // Communication entry n (1 to 25). SetKomm answers false only for a number out of range; a
    // too long text leaves the entry as it was.
    bool SetKomm(int n, const QString& text);
    QString GetKomm(int n);
    QString* Komm(int n);
    const QString* Komm(int n) const { return const_cast<CAdresse*>(this)->Komm(n); }

    // Attribute n (1 to 500): its flag character, '0' for a position the column does not reach.
    QChar GetAttribute(int n) const;
    // Sets the flag character of attribute n; false for a number out of range. A shorter column
    // is first filled up with "0".
    bool SetAttribute(int n, QChar flag);

    // The fields through StripBlank: one blank is emptied in place.
    const QString& GetAdresse() { return StripBlank(ADRESSE); }
    const QString& GetPLZ() { return StripBlank(PLZ); }
    const QString& GetOrt() { return StripBlank(ORT); }
    const QString& GetPPLZ() { return StripBlank(PPLZ); }
    const QString& GetPFOrt() { return StripBlank(PFORT); }
    const QString& GetGPLZ() { return StripBlank(GPLZ); }
    const QString& GetGKOrt() { return StripBlank(GKORT); }
};
