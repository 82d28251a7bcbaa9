#pragma once
// One address: its row of ADRESSEN with the rows of the same TESNR in TESKOMM (the 25
// communication entries), TESBANK (commercial data) and TESATTR (the 500 attribute flags). The
// fields whose names begin with x hold computed forms and have no column, nor have the six
// spare fields.

#include "core/AdresseFields.h"
#include "core/RecordFields.h"

#include <QList>
#include <QStringList>

#define TES_ADRESSE_FIELDS(INT, TEXT, CUSTOM) TES_ADRESSE_ALL_FIELDS(INT, TEXT, TEXT, TEXT, CUSTOM)

// The fields with a read accessor: those that the import of another stock copies, and the
// postal ones.
// clang-format off
#define TES_ADRESSE_GETTERS(GET) \
    GET(TESNR, TesNr) \
    GET(VARIANTE, Variante) \
    GET(ADRESSE, Adresse) \
    GET(FIRMA, Firma) \
    GET(FIRMA2, Firma2) \
    GET(FIRMA3, Firma3) \
    GET(ABTEILUNG, Abteilung) \
    GET(GEBAEUDE, Gebaeude) \
    GET(BANREDE, BAnrede) \
    GET(ANREDE, Anrede) \
    GET(POSITION, Position) \
    GET(TITEL, Titel) \
    GET(TITEL2, Titel2) \
    GET(VORNAME, Vorname) \
    GET(NAME, Name) \
    GET(LANDKENNUNG, Landkennung) \
    GET(LAND, Land) \
    GET(STRASSE, Strasse) \
    GET(PLZ, PLZ) \
    GET(ORT, Ort) \
    GET(POSTFACH, Postfach) \
    GET(PPLZ, PPLZ) \
    GET(PFORT, PFOrt) \
    GET(GPLZ, GPLZ) \
    GET(GKORT, GKOrt) \
    GET(DATUM1, Datum1) \
    GET(DATUM2, Datum2) \
    GET(DATUM3, Datum3) \
    GET(DATUM4, Datum4) \
    GET(MODIFYUSER, ModifyUser) \
    GET(CREATEDATE, CreateDate) \
    GET(MODIFYDATE, ModifyDate) \
    GET(APLZ, APLZ) \
    GET(FILIALEVON, FilialeVon) \
    GET(BANK1, Bank1) \
    GET(KONTO1, Konto1) \
    GET(BLZ1, BLZ1) \
    GET(BANK2, Bank2) \
    GET(KONTO2, Konto2) \
    GET(BLZ2, BLZ2) \
    GET(IDNUMMERF, IdNummerF) \
    GET(IDNUMMERV, IdNummerV) \
    GET(ATTRNR1, AttrNr1) \
    GET(ATTRNR2, AttrNr2)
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

    // The stored form of a date that is not set.
    static inline const QString kNoDate = QStringLiteral("99991231");
    // Each of DATUM1 to DATUM4 that is empty (nothing or blanks) becomes kNoDate: every reader
    // of the stock (birthday lists, exports, date filters, the follow-up list) takes that text
    // for no date, never an empty one. The writers of new address rows call it.
    void MarkMissingDates();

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

    // Read accessors: one blank reads as empty.
    TES_ADRESSE_GETTERS(TES_DECLARE_GETTER)
};

// Field codes of the display layouts, the formatter, the automation getters and the privacy
// releases; FELDNAMEN names each field under the same number.
namespace AdressFieldCode {
enum : int {
    TesNr = 1,
    Adresse = 2,
    Art = 3,
    Stufe = 4,
    Firma = 5,
    Firma2 = 6,
    Firma3 = 7,
    Abteilung = 8,
    Gebaeude = 9,
    BAnrede = 10,
    XBriefanrede = 11,
    Anrede = 12,
    XAnrede = 13,
    Beruf = 14,
    Position = 15,
    XPosition = 16,
    Titel = 17,
    Titel2 = 18,
    Vorname = 19,
    Name = 20,
    Zusatz = 21,
    Landkennung = 22,
    Land = 23,
    Staat = 24,
    Strasse = 25,
    XStrasse = 26,
    PLZ = 27,
    XPLZ = 28,
    Ort = 29,
    XOrt = 30,
    StrZusatz = 31,
    Postfach = 32,
    PPLZ = 33,
    PFOrt = 34,
    GPLZ = 35,
    GKOrt = 36,
    Sonstiges = 37,
    FilialeVon = 38,
    Bank1 = 39,
    Konto1 = 40,
    BLZ1 = 41,
    Bank2 = 42,
    Konto2 = 43,
    BLZ2 = 44,
    Datum1 = 45,
    Datum2 = 46,
    Datum3 = 47,
    Datum4 = 48,
    SkontoF = 49,
    SkontoV = 50,
    RabattF = 51,
    RabattV = 52,
    IdNummerF = 53,
    ZielF = 54,
    ZielV = 55,
    BAnrede2 = 56,
    XBriefanrede2 = 57,
    Anrede2 = 58,
    XAnrede2 = 59,
    Beruf2 = 60,
    Position2 = 61,
    XPosition2 = 62,
    Titel21 = 63,
    Titel22 = 64,
    Vorname2 = 65,
    Name2 = 66,
    Zusatz2 = 67,
    VornameName = 68,
    NameVorname = 69,
    AnredeName = 70,
    AnredeTitelName = 71,
    PLZOrt = 72,
    LandPLZOrt = 73,
    CreateUser = 74,
    ModifyUser = 75,
    CreateDate = 76,
    ModifyDate = 77,
    Status = 78,
    Lokal = 79,
    Privat = 80,
    IdNummerV = 82,
    Variante = 83,
    Firmen = 84,
    Vorgang = 85,
    Aktenzeichen = 86,
    // Communication entry n is FirstKomm + n - 1, attribute flag n FirstAttribute + n.
    FirstKomm = 201,
    LastKomm = 225,
    FirstAttribute = 250,
    LastAttribute = 749,
};
} // namespace AdressFieldCode

// What a field code reads of the record: its columns in CAdresse::Fields(), in reading
// order. A code of one column has that column's type and width; a code over several columns
// (a composed text, the attribute flags) is Composed with width 0.
struct CAdresseFieldCode {
    enum class Type { Number, Text, Composed };
    int code;
    QStringList columns;
    Type type;
    int width;
    // FELDNR of its name in FELDNAMEN.
    int caption;
};

// Every field code that reads a column, in code order: 2 to 84 but 81, TESNR for 1, the
// communication entries and the attribute flags. The process codes 85 and 86 read none.
const QList<CAdresseFieldCode>& AdresseFieldCodes();
// The entry of a code; nullptr for a code that reads no column.
const CAdresseFieldCode* AdresseFieldCodeOf(int code);
// The record's field behind a code of exactly one text or number column, else nullptr.
const RecordTextField<CAdresse>* AdresseTextFieldOf(int code);
const RecordNumberField<CAdresse>* AdresseNumberFieldOf(int code);
