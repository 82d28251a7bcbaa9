/*
 * Empties an address record part by part, normalises its date stamps and gives numbered access to
 * communication entries and attribute flags. Both stamp setters convert through AddressTimeStamp
 * before they store, and the entry accessors share the range check in Komm. The second half maps
 * field codes to record columns: an index is built on first use from the column table, the entry
 * numbers and the flag range, and the free functions at the end answer from it.
 */
#include "address/Adresse.h"

#include "Locale.h"
#include "Services.h"
#include "core/AdresseFieldColumns.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QTime>
#include <array>

// None of the four parts touches TESNR, so whoever reuses a record for another address sets the
// number as well, as ReadNamed does.
bool CAdresse::Reset() {
    ResetStamm();
    ResetAttribute();
    ResetZusatz();
    ResetKomm();
    return true;
}

// The computed x fields and the spare fields are emptied too. They have no column, so a later read
// would not overwrite them and a reused record would keep the values of the previous address.
bool CAdresse::ResetStamm() {
    STUFE = 5;
    VARIANTE = 0;
    ART = 0;
    AKTUSER = 0;
    STATUS = 0;
    LOKAL = 0;
    PRIVAT = 0;
    AMT = 0;
    ADRESSE.clear();
    FIRMA.clear();
    FIRMA2.clear();
    FIRMA3.clear();
    ABTEILUNG.clear();
    GEBAEUDE.clear();
    BANREDE.clear();
    xBriefanrede.clear();
    ANREDE.clear();
    xAnrede.clear();
    BERUF.clear();
    POSITION.clear();
    xPosition.clear();
    TITEL.clear();
    TITEL2.clear();
    VORNAME.clear();
    NAME.clear();
    ZUSATZ.clear();
    LANDKENNUNG.clear();
    LAND.clear();
    STAAT.clear();
    STRASSE.clear();
    xStrasse.clear();
    PLZ.clear();
    xPLZ.clear();
    ORT.clear();
    xOrt.clear();
    STRZUSATZ.clear();
    POSTFACH.clear();
    PPLZ.clear();
    PFORT.clear();
    GPLZ.clear();
    GKORT.clear();
    BANREDE2.clear();
    xBriefanrede2.clear();
    ANREDE2.clear();
    xAnrede2.clear();
    BERUF2.clear();
    POSITION2.clear();
    xPosition2.clear();
    TITEL21.clear();
    TITEL22.clear();
    VORNAME2.clear();
    NAME2.clear();
    ZUSATZ2.clear();
    Reserve1.clear();
    Reserve2.clear();
    Reserve3.clear();
    Reserve4.clear();
    Reserve5.clear();
    Reserve6.clear();
    SEMAPHORE.clear();
    INUSE.clear();
    CREATEUSER.clear();
    MODIFYUSER.clear();
    CREATEDATE.clear();
    MODIFYDATE.clear();
    EXTLOCKS.clear();
    APLZ.clear();
    return true;
}

// The columns are filled rather than cleared, so every position that SetAttribute can address
// already exists after a reset.
bool CAdresse::ResetAttribute() {
    ATTRNR1 = QString(AttributesPerColumn, QLatin1Char('0'));
    ATTRNR2 = QString(AttributesPerColumn, QLatin1Char('0'));
    return true;
}

bool CAdresse::ResetZusatz() {
    SKONTOF = 0;
    SKONTOV = 0;
    RABATTF = 0;
    RABATTV = 0;
    ZIELF = 0;
    ZIELV = 0;
    // The dates become empty here, not kNoDate; turning empty dates into the stored form is the
    // separate step MarkMissingDates.
    DATUM1.clear();
    DATUM2.clear();
    DATUM3.clear();
    DATUM4.clear();
    SONSTIGES.clear();
    FILIALEVON.clear();
    BANK1.clear();
    KONTO1.clear();
    BLZ1.clear();
    BANK2.clear();
    KONTO2.clear();
    BLZ2.clear();
    IDNUMMERF.clear();
    IDNUMMERV.clear();
    return true;
}

// A text that is not blank stays as it is, even if it is no date. A date emptied after this call
// is not caught, so it belongs after the last change to the four fields.
void CAdresse::MarkMissingDates() {
    for (QString* date : {&DATUM1, &DATUM2, &DATUM3, &DATUM4})
        if (date->trimmed().isEmpty())
            *date = kNoDate;
}

bool CAdresse::ResetKomm() {
    KOMM1.clear();
    KOMM2.clear();
    KOMM3.clear();
    KOMM4.clear();
    KOMM5.clear();
    KOMM6.clear();
    KOMM7.clear();
    KOMM8.clear();
    KOMM9.clear();
    KOMM10.clear();
    KOMM11.clear();
    KOMM12.clear();
    KOMM13.clear();
    KOMM14.clear();
    KOMM15.clear();
    KOMM16.clear();
    KOMM17.clear();
    KOMM18.clear();
    KOMM19.clear();
    KOMM20.clear();
    KOMM21.clear();
    KOMM22.clear();
    KOMM23.clear();
    KOMM24.clear();
    KOMM25.clear();
    return true;
}

namespace {

// Qt reads a two-digit year as 19yy. With the picture "dd.MM.yy" the year 29 first gives 1929 and
// is moved to 2029, while 30 stays 1930. A picture with "yyyy" is left alone, so a written 1905
// remains 1905.
QDate ReadDate(const QString& text, const QString& picture) {
    QDate date = QDate::fromString(text, picture);
    // A two-digit year means 1930 to 2029, as the desktop reads it.
    if (date.isValid() && !picture.contains(QStringLiteral("yyyy")) && date.year() < 1930)
        date = date.addYears(100);
    return date;
}

// The date in the user's date picture, or in the system's own stamp "%d.%m.%Y", followed by
// a blank and the time with or without seconds. Read as date and time of the wall clock, so
// that no time zone shifts a stamp.
QString ReadLocaleDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    // Splitting at the last blank allows date pictures that contain blanks themselves. Without a
    // blank the index is -1, so a date without a time is not converted.
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    if (blank <= 0)
        return {};
    const QString datePart = trimmed.left(blank).trimmed();
    const QString timePart = trimmed.mid(blank + 1);
    // The form with seconds is tried first; the shorter one leaves the seconds at zero, so "8:05"
    // becomes 080500.
    QTime time = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timePart, QStringLiteral("H:mm"));
    if (!time.isValid())
        return {};
    // The first picture that gives a valid date wins, so the user's own comes before the fixed
    // one. "3.5.2021 8:05" read with "d.M.yyyy" becomes 20210503080500.
    QStringList pictures;
    const QString localePicture = CServices::Locale().DateFormat();
    if (!localePicture.isEmpty())
        pictures << localePicture;
    pictures << QStringLiteral("d.M.yyyy");
    for (const QString& picture : pictures) {
        const QDate date = ReadDate(datePart, picture);
        if (date.isValid())
            return date.toString(QStringLiteral("yyyyMMdd")) +
                   time.toString(QStringLiteral("HHmmss"));
    }
    return {};
}

} // namespace

// A stamp already in stored form has no blank, is not recognised and comes back unchanged, so
// converting twice does no harm.
QString CAdresse::AddressTimeStamp(const QString& text) {
    const QString stamp = ReadLocaleDateTime(text);
    return stamp.isEmpty() ? text : stamp;
}

bool CAdresse::SetCreateDate(const QString& text) {
    return SetText(CREATEDATE, AddressTimeStamp(text), CREATEDATEWidth);
}

bool CAdresse::SetModifyDate(const QString& text) {
    return SetText(MODIFYDATE, AddressTimeStamp(text), MODIFYDATEWidth);
}

QString* CAdresse::Komm(int n) {
    // The array holds addresses of this object's own fields and is therefore built at each call; a
    // static one would keep pointing into the first record.
    const std::array<QString*, KommCount> entries = {
        &KOMM1,  &KOMM2,  &KOMM3,  &KOMM4,  &KOMM5,  &KOMM6,  &KOMM7,  &KOMM8,  &KOMM9,
        &KOMM10, &KOMM11, &KOMM12, &KOMM13, &KOMM14, &KOMM15, &KOMM16, &KOMM17, &KOMM18,
        &KOMM19, &KOMM20, &KOMM21, &KOMM22, &KOMM23, &KOMM24, &KOMM25};
    if (n < 1 || n > KommCount)
        return nullptr;
    return entries[size_t(n - 1)];
}

bool CAdresse::SetKomm(int n, const QString& text) {
    QString* entry = Komm(n);
    if (!entry)
        return false;
    // All entries share the width of KOMM1. Writing through the pointer from Komm instead would
    // bypass this length check.
    SetText(*entry, text, KOMM1Width);
    return true;
}

QString CAdresse::GetKomm(int n) {
    QString* entry = Komm(n);
    return entry ? StripBlank(*entry) : QString();
}

QChar CAdresse::GetAttribute(int n) const {
    if (n < 1 || n > AttributeCount)
        return QLatin1Char('0');
    const QString& column = n <= AttributesPerColumn ? ATTRNR1 : ATTRNR2;
    // Attribute 250 is position 249 of ATTRNR1, 251 is position 0 of ATTRNR2 and 500 is position
    // 249 there.
    const int at = (n - 1) % AttributesPerColumn;
    return at < column.size() ? column.at(at) : QLatin1Char('0');
}

bool CAdresse::SetAttribute(int n, QChar flag) {
    if (n < 1 || n > AttributeCount)
        return false;
    QString& column = n <= AttributesPerColumn ? ATTRNR1 : ATTRNR2;
    const int at = (n - 1) % AttributesPerColumn;
    // The position must exist before it is written. For attribute 3 and a column "1", the column
    // first becomes "100", then position 2 takes the flag.
    if (column.size() <= at)
        column = column.leftJustified(at + 1, QLatin1Char('0'));
    column[at] = flag;
    return true;
}

namespace {

constexpr auto kNumber = CAdresseFieldCode::Type::Number;
constexpr auto kText = CAdresseFieldCode::Type::Text;
constexpr auto kComposed = CAdresseFieldCode::Type::Composed;

// A code's entry: one column has the type and width of its field in the record, several
// columns are composed. Its caption has the code's own number.
CAdresseFieldCode CodeOf(int code, const QStringList& columns) {
    // A single column found in neither field list falls through to the last return and counts as
    // composed.
    if (columns.size() == 1) {
        for (const auto& field : CAdresse::Fields().texts) {
            if (columns.first() == QLatin1String(field.name))
                return {code, columns, kText, field.width, code};
        }
        for (const auto& field : CAdresse::Fields().numbers) {
            if (columns.first() == QLatin1String(field.name))
                return {code, columns, kNumber, 0, code};
        }
    }
    return {code, columns, kComposed, 0, code};
}

// byCode holds positions in codes, not addresses, because the list may move while it grows. The
// pointers in texts and numbers lead into the lists of CAdresse::Fields(), which must stay in
// place as long as the index.
struct FieldCodeIndex {
    QList<CAdresseFieldCode> codes;
    QHash<int, qsizetype> byCode;
    QHash<int, const RecordTextField<CAdresse>*> texts;
    QHash<int, const RecordNumberField<CAdresse>*> numbers;
};

const FieldCodeIndex& FieldCodeIndexOnce() {
    static const FieldCodeIndex index = [] {
        FieldCodeIndex built;
        for (const AdresseFieldColumns& row : kAdresseFieldColumns)
            built.codes.append(
                CodeOf(row.code, QString::fromLatin1(row.columns).split(QLatin1Char(' '))));
        for (int n = 1; n <= CAdresse::KommCount; ++n)
            built.codes.append(
                CodeOf(AdressFieldCode::FirstKomm + n - 1, {QStringLiteral("KOMM%1").arg(n)}));
        // Every attribute flag reads both flag columns; FELDNAMEN has no names for them.
        for (int code = AdressFieldCode::FirstAttribute; code <= AdressFieldCode::LastAttribute;
             ++code)
            built.codes.append(
                {code, {QStringLiteral("ATTRNR1"), QStringLiteral("ATTRNR2")}, kComposed, 0, 0});
        // Runs once the list is complete. Composed entries get their position only, so the two
        // field lookups answer nullptr for them.
        for (qsizetype i = 0; i < built.codes.size(); ++i) {
            const CAdresseFieldCode& entry = built.codes.at(i);
            built.byCode.insert(entry.code, i);
            if (entry.columns.size() != 1)
                continue;
            for (const auto& field : CAdresse::Fields().texts) {
                if (entry.columns.first() == QLatin1String(field.name))
                    built.texts.insert(entry.code, &field);
            }
            for (const auto& field : CAdresse::Fields().numbers) {
                if (entry.columns.first() == QLatin1String(field.name))
                    built.numbers.insert(entry.code, &field);
            }
        }
        return built;
    }();
    return index;
}

} // namespace

const QList<CAdresseFieldCode>& AdresseFieldCodes() {
    return FieldCodeIndexOnce().codes;
}

// The index does not change once built, so the returned pointer can be kept.
const CAdresseFieldCode* AdresseFieldCodeOf(int code) {
    const auto found = FieldCodeIndexOnce().byCode.constFind(code);
    return found == FieldCodeIndexOnce().byCode.cend() ? nullptr
                                                       : &FieldCodeIndexOnce().codes.at(*found);
}

const RecordTextField<CAdresse>* AdresseTextFieldOf(int code) {
    return FieldCodeIndexOnce().texts.value(code, nullptr);
}

const RecordNumberField<CAdresse>* AdresseNumberFieldOf(int code) {
    return FieldCodeIndexOnce().numbers.value(code, nullptr);
}
