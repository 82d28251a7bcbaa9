#include "filters/IOImportFilter.h"

#include "filters/ImportDate.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "Services.h"
#include "TesCommonStruct.h"
#include "TextWidth.h"
#include "address/Adresse.h"
#include "core/TableWrite.h"

#include <QDate>
#include <sqlext.h>
#include <vector>

namespace {

const QString kImportFilterColumns =
    QStringLiteral("FILTERNR, NAME, DATEI, DRIVER, TYP, FELDTRENNER, SATZTRENNER, TEXTZEICHEN, "
                   "FELDLAENGEN, FELDZUORDNUNGEN, CreateUser, ModifyUser, CreateDate, ModifyDate");

// How a field code turns the import text into the field's value.
enum class Conversion {
    Number,     // the leading digits (a fraction is dropped)
    Stufe,      // a number; outside 0 to 6 it becomes 6
    Text,       // cut to the width by the options
    NeverCut,   // to the setter as it stands
    Salutation, // "Sehr geehrte(r) ..." reduced by the options
    Herrn,      // "Herrn" becomes "Herr" by the options
    Country,    // an empty code may take the login's
    Date,       // a date becomes "%Y%m%d"
    Stamp,      // a date and time becomes "%Y%m%d%H%M%S", any other text stays
};

// How an import converts the value of an address field code; the code's column comes from the
// record's field-code table.
struct FieldCode {
    int code;
    Conversion conversion;
};

// The address field codes an import can set.
constexpr FieldCode kFieldCodes[] = {
    {1, Conversion::Number},      // TESNR
    {2, Conversion::NeverCut},    // ADRESSE
    {3, Conversion::Number},      // ART
    {4, Conversion::Stufe},       // STUFE
    {5, Conversion::Text},        // FIRMA
    {6, Conversion::Text},        // FIRMA2
    {7, Conversion::Text},        // FIRMA3
    {8, Conversion::Text},        // ABTEILUNG
    {9, Conversion::Text},        // GEBAEUDE
    {10, Conversion::Salutation}, // BANREDE
    {12, Conversion::Herrn},      // ANREDE
    {14, Conversion::Text},       // BERUF
    {15, Conversion::Text},       // POSITION
    {17, Conversion::Text},       // TITEL
    {18, Conversion::Text},       // TITEL2
    {19, Conversion::Text},       // VORNAME
    {20, Conversion::Text},       // NAME
    {21, Conversion::Text},       // ZUSATZ
    {22, Conversion::Country},    // LANDKENNUNG
    {23, Conversion::Text},       // LAND
    {24, Conversion::Text},       // STAAT
    {25, Conversion::Text},       // STRASSE
    {27, Conversion::Text},       // PLZ
    {29, Conversion::Text},       // ORT
    {31, Conversion::Text},       // STRZUSATZ
    {32, Conversion::Text},       // POSTFACH
    {33, Conversion::Text},       // PPLZ
    {34, Conversion::Text},       // PFORT
    {35, Conversion::Text},       // GPLZ
    {36, Conversion::Text},       // GKORT
    {37, Conversion::Text},       // SONSTIGES
    {38, Conversion::Text},       // FILIALEVON
    {39, Conversion::Text},       // BANK1
    {40, Conversion::Text},       // KONTO1
    {41, Conversion::Text},       // BLZ1
    {42, Conversion::Text},       // BANK2
    {43, Conversion::Text},       // KONTO2
    {44, Conversion::Text},       // BLZ2
    {45, Conversion::Date},       // DATUM1
    {46, Conversion::Date},       // DATUM2
    {47, Conversion::Date},       // DATUM3
    {48, Conversion::Date},       // DATUM4
    {49, Conversion::Number},     // SKONTOF
    {50, Conversion::Number},     // SKONTOV
    {51, Conversion::Number},     // RABATTF
    {52, Conversion::Number},     // RABATTV
    {53, Conversion::Text},       // IDNUMMERF
    {54, Conversion::Number},     // ZIELF
    {55, Conversion::Number},     // ZIELV
    {56, Conversion::Salutation}, // BANREDE2
    {58, Conversion::Herrn},      // ANREDE2
    {60, Conversion::Text},       // BERUF2
    {61, Conversion::Text},       // POSITION2
    {63, Conversion::Text},       // TITEL21
    {64, Conversion::Text},       // TITEL22
    {65, Conversion::Text},       // VORNAME2
    {66, Conversion::Text},       // NAME2
    {67, Conversion::Text},       // ZUSATZ2
    {74, Conversion::NeverCut},   // CREATEUSER
    {75, Conversion::NeverCut},   // MODIFYUSER
    {76, Conversion::Stamp},      // CREATEDATE
    {77, Conversion::Stamp},      // MODIFYDATE
    {82, Conversion::Text},       // IDNUMMERV
};

// The entry of a code by a table built once: an import sets every field of every record.
const FieldCode* FieldCodeOf(int code) {
    static const auto byCode = [] {
        int last = 0;
        for (const FieldCode& f : kFieldCodes)
            last = qMax(last, f.code);
        std::vector<const FieldCode*> table(size_t(last) + 1, nullptr);
        for (const FieldCode& f : kFieldCodes)
            table[size_t(f.code)] = &f;
        return table;
    }();
    return code >= 0 && size_t(code) < byCode.size() ? byCode[size_t(code)] : nullptr;
}

// The number the text begins with, as the import files write them: leading blanks, a sign and
// digits; anything after them (a fraction, a unit) is dropped. 0 without digits.
int32_t LeadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit() && end < 11)
        ++end;
    bool ok = false;
    const qlonglong number = t.left(end).toLongLong(&ok);
    if (!ok || number > INT32_MAX || number < INT32_MIN)
        return 0;
    return int32_t(number);
}

QString ReducedSalutation(const QString& text) {
    QString t = text;
    if (t.contains(QLatin1String("Sehr geehrter ")))
        t = QStringLiteral("Sehr geehrter");
    if (t.contains(QLatin1String("Sehr geehrte ")))
        t = QStringLiteral("Sehr geehrte");
    return t;
}

} // namespace

CIOImportFilter::CIOImportFilter(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("IMPORTFILTER")) {}

int CIOImportFilter::Read(int32_t filterNr, CImportFilter* r) {
    *r = CImportFilter();
    if (filterNr == 0)
        return 0;
    if (!SetSQL(QStringLiteral("select %1 from ImportFilter where FILTERNR = %2")
                    .arg(kImportFilterColumns, QString::number(filterNr))))
        return SQL_ERROR;
    const int rc =
        ReadRow({Column(&r->FILTERNR), Column(&r->NAME, CImportFilter::NAMEWidth),
                 Column(&r->DATEI, CImportFilter::DATEIWidth),
                 Column(&r->DRIVER, CImportFilter::DRIVERWidth), Column(&r->TYP),
                 Column(&r->FELDTRENNER), Column(&r->SATZTRENNER), Column(&r->TEXTZEICHEN),
                 Column(&r->FELDLAENGEN, CImportFilter::FELDLAENGENWidth),
                 Column(&r->FELDZUORDNUNGEN, CImportFilter::FELDZUORDNUNGENWidth),
                 Column(&r->CREATEUSER, CImportFilter::CREATEUSERWidth),
                 Column(&r->MODIFYUSER, CImportFilter::MODIFYUSERWidth),
                 Column(&r->CREATEDATE, CImportFilter::CREATEDATEWidth),
                 Column(&r->MODIFYDATE, CImportFilter::MODIFYDATEWidth)},
                QStringLiteral("CIOImportFilter::Read"));
    return rc == SQL_SUCCESS_WITH_INFO ? SQL_SUCCESS : rc;
}

int CIOImportFilter::List(QList<uint32_t>* numbers, QStringList* names, QList<uint32_t>* kinds) {
    numbers->clear();
    names->clear();
    kinds->clear();
    if (!SetSQL(QStringLiteral("select FILTERNR, NAME, TYP from Importfilter order by NAME")) ||
        !SQL_SUCCEEDED(Execute(QStringLiteral("CIOImportFilter::List"))))
        return m_nRetCode;
    int32_t number = 0;
    int32_t kind = 0;
    QString name;
    Bind({Column(&number), Column(&name, NameWidth), Column(&kind)});
    while (FetchInto() == SQL_SUCCESS) {
        numbers->append(uint32_t(number));
        names->append(name);
        kinds->append(uint32_t(kind));
    }
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

int CIOImportFilter::ListNames(QList<uint32_t>* numbers, QStringList* names) {
    QList<uint32_t> kinds;
    return List(numbers, names, &kinds);
}

QString CIOImportFilter::InsertSQL(const CImportFilter& r) const {
    return QStringLiteral("insert into Importfilter (%1) values (").arg(kImportFilterColumns) +
           Format(QStringLiteral("%d, %s, %s, %s, %d, %d, %d, %d, %s, %s, %s, %s, %s, %s)"),
                  {QString::number(r.FILTERNR), m_pDB->Literal(r.NAME), m_pDB->Literal(r.DATEI),
                   m_pDB->Literal(r.DRIVER), QString::number(r.TYP), QString::number(r.FELDTRENNER),
                   QString::number(r.SATZTRENNER), QString::number(r.TEXTZEICHEN),
                   m_pDB->Literal(r.FELDLAENGEN), m_pDB->Literal(r.FELDZUORDNUNGEN),
                   m_pDB->Literal(r.CREATEUSER), m_pDB->Literal(r.MODIFYUSER),
                   m_pDB->Literal(r.CREATEDATE), m_pDB->Literal(r.MODIFYDATE)});
}

int CIOImportFilter::Add(CImportFilter* r, bool newNumber) {
    return AddRow(
        newNumber, StripBlanked(r->MODIFYUSER), &r->FILTERNR, 50,
        [this](QList<uint32_t>* keys) {
            QStringList names;
            return ListNames(keys, &names);
        },
        [this, r] { return InsertSQL(*r); });
}

int CIOImportFilter::Save(const CImportFilter& r) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!HoldsLock(dbInfo, info, StripBlanked(r.MODIFYUSER)))
        return 0;
    const QString number = QString::number(r.FILTERNR);
    // Delete and insert end together: a refused insert keeps the former row.
    return WriteInTransaction(
               dbInfo, {QStringLiteral("delete from Importfilter where filternr = %1").arg(number),
                        InsertSQL(r)})
               ? 1
               : 0;
}

int CIOImportFilter::Delete(const CImportFilter& r) {
    if (!m_pDB)
        return 0;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!CTableWrite::HoldsLock(m_pDB, dbInfo, r.MODIFYUSER))
        return 0;
    return WriteInTransaction(dbInfo,
                              {QStringLiteral("delete from Importfilter where filternr = ") +
                               QString::number(r.FILTERNR)})
               ? 1
               : 0;
}

QString CIOImportFilter::MakeNew(CImportFilter* r, const QString& name, const CLogIn& login) {
    *r = CImportFilter();
    QString text = name;
    const QString note = CutName(text, NameWidth);
    r->NAME = text;
    StampNew(&r->CREATEUSER, &r->CREATEDATE, &r->MODIFYUSER, &r->MODIFYDATE, &login);
    return note;
}

int CIOImportFilter::SetFieldValue(CAdresse* adresse, const CLogIn& login, int code,
                                   const QString& value, const QString& options) {
    const QString opts =
        options.size() == OptionsLength ? options : QString(OptionsLength, QLatin1Char('0'));
    // Every conversion works on a copy of the value; the answer counts the value as passed.
    QString text = value;

    QString* field = nullptr;
    int width = 0;
    bool (CAdresse::*setter)(const QString&) = nullptr;
    Conversion conversion = Conversion::Text;
    if (code >= AdressFieldCode::FirstKomm &&
        code < int(AdressFieldCode::FirstKomm) + int(CAdresse::KommCount)) {
        field = adresse->Komm(code - AdressFieldCode::FirstKomm + 1);
        width = CAdresse::KOMM1Width;
    } else {
        const FieldCode* entry = FieldCodeOf(code);
        if (!entry)
            return 0;
        conversion = entry->conversion;
        if (conversion == Conversion::Number || conversion == Conversion::Stufe) {
            if (const auto* n = AdresseNumberFieldOf(code)) {
                int32_t number = LeadingNumber(text);
                if (conversion == Conversion::Stufe && (number < 0 || number > 6))
                    number = 6;
                (adresse->*n->setter)(number);
            }
            return 0;
        }
        if (const auto* t = AdresseTextFieldOf(code)) {
            field = &(adresse->*t->field);
            width = t->width;
            setter = t->setter;
        }
    }
    if (!field)
        return 0;

    const bool reduce = opts.at(3) == QLatin1Char('0');
    bool cut = opts.at(1) == QLatin1Char('0');
    switch (conversion) {
    case Conversion::Salutation:
        if (reduce)
            text = ReducedSalutation(text);
        break;
    case Conversion::Herrn:
        if (reduce && text.contains(QLatin1String("Herrn")))
            text = QStringLiteral("Herr");
        break;
    case Conversion::Country:
        cut = opts.at(1) == QLatin1Char('2');
        if (text.isEmpty() && opts.at(2) == QLatin1Char('1'))
            text = StripBlanked(login.Landkennung);
        break;
    case Conversion::Date:
        text = ImportDate::Date(text);
        // A date that cannot be read is not dropped silently: the caller reports it.
        if (text.isEmpty() && !value.trimmed().isEmpty()) {
            if (setter)
                (adresse->*setter)(QString());
            else
                field->clear();
            return -1;
        }
        break;
    case Conversion::Stamp:
        // Set as it stands, past the record's setter, which would read the desktop's dates.
        if (const QString stamp = ImportDate::Stamp(text); !stamp.isEmpty())
            text = stamp;
        if (CodePointCount(text) <= width)
            *field = text;
        return 0;
    default:
        break;
    }

    // The communication entries take a too long text silently; it is refused the same way.
    const bool stored = setter ? (adresse->*setter)(text)
                               : CodePointCount(text) <= width &&
                                     adresse->SetKomm(code - AdressFieldCode::FirstKomm + 1, text);
    if (stored || conversion == Conversion::NeverCut)
        return 0;
    if (cut)
        *field = LeftCodePoints(text, width);
    return int(CodePointCount(value)) - width;
}
