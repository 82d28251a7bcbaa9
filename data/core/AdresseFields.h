#pragma once
// Every field of an address, in the order of the address record: the row of ADRESSEN with those
// of TESKOMM, TESBANK and TESATTR. One list for the record and for the full address object of
// the history folder, which lies below the address folder and holds the same fields.
//
// INT(Field, Setter) a 32-bit number column, TEXT(Field, Setter, width) a text column, OWN a
// text without a column (the computed forms and the spares), AUDIT the lock and audit texts,
// STAMP the two time stamps.

// clang-format off
#define TES_ADRESSE_ALL_FIELDS(INT, TEXT, OWN, AUDIT, STAMP) \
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
    OWN(xBriefanrede, xBriefanrede, 40) \
    TEXT(ANREDE, Anrede, 40) \
    OWN(xAnrede, xAnrede, 40) \
    TEXT(BERUF, Beruf, 40) \
    TEXT(POSITION, Position, 55) \
    OWN(xPosition, xPosition, 55) \
    TEXT(TITEL, Titel, 40) \
    TEXT(TITEL2, Titel2, 40) \
    TEXT(VORNAME, Vorname, 40) \
    TEXT(NAME, Name, 40) \
    TEXT(ZUSATZ, Zusatz, 55) \
    TEXT(LANDKENNUNG, Landkennung, 3) \
    TEXT(LAND, Land, 40) \
    TEXT(STAAT, Staat, 40) \
    TEXT(STRASSE, Strasse, 55) \
    OWN(xStrasse, xStrasse, 55) \
    TEXT(PLZ, PLZ, 16) \
    OWN(xPLZ, xPLZ, 16) \
    TEXT(ORT, Ort, 40) \
    OWN(xOrt, xOrt, 40) \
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
    OWN(xBriefanrede2, xBriefanrede2, 40) \
    TEXT(ANREDE2, Anrede2, 40) \
    OWN(xAnrede2, xAnrede2, 40) \
    TEXT(BERUF2, Beruf2, 40) \
    TEXT(POSITION2, Position2, 55) \
    OWN(xPosition2, xPosition2, 55) \
    TEXT(TITEL21, Titel21, 40) \
    TEXT(TITEL22, Titel22, 40) \
    TEXT(VORNAME2, Vorname2, 40) \
    TEXT(NAME2, Name2, 40) \
    TEXT(ZUSATZ2, Zusatz2, 55) \
    OWN(Reserve1, Reserve1, 2) \
    OWN(Reserve2, Reserve2, 2) \
    OWN(Reserve3, Reserve3, 2) \
    OWN(Reserve4, Reserve4, 2) \
    OWN(Reserve5, Reserve5, 2) \
    OWN(Reserve6, Reserve6, 2) \
    AUDIT(SEMAPHORE, Semaphore, 40) \
    AUDIT(INUSE, InUse, 20) \
    AUDIT(CREATEUSER, CreateUser, 40) \
    AUDIT(MODIFYUSER, ModifyUser, 40) \
    STAMP(CREATEDATE, CreateDate, 20) \
    STAMP(MODIFYDATE, ModifyDate, 20) \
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
