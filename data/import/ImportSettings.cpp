/*
 * Keeps the import filter being edited and converts between its stored row and the form the import
 * works with. ListFilters puts the built-in kinds ahead of the stored filters, and LoadEntry fills
 * the current filter from a position in that combined list. For a text file, ReadTextStructure
 * takes the field count from the first record, and ParseAssignment then needs that count to turn
 * the stored string into one target per source field. EncodeAssignment goes the other way, and
 * Archive and DeleteFilter change the stored row under the table's lock. OpenSource and
 * SourceColumns serve sources reached through ODBC.
 */
#include "import/ImportSettings.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "TextTable.h"
#include "WriteTransaction.h"
#include "address/Adresse.h"
#include "admin/Feldname.h"
#include "admin/IOFeldnamen.h"
#include "filters/IOImportFilter.h"
#include "lookup/IOKommMedien.h"
#include "lookup/KommMedium.h"

#include "ConnectString.h"
#include "Cursor.h"
#include "OdbcInstaller.h"
#include "Statement.h"

#include <sql.h>
#include <sqlext.h>

namespace {

// The built-in entries of the filter list: their kind and the message of their name.
struct BuiltIn {
    int kind;
    int message;
    int filterNr;
};
// The order is a contract: ListFilters puts entry i at list position i, and LoadEntry indexes this
// array with the list position.
constexpr BuiltIn kBuiltIns[CImportSettings::BuiltInCount] = {
    {CImportSettings::Stock2010, 775, 0},
    {CImportSettings::Stock2001, 120, 0},
    {CImportSettings::UpdateFormat, 121, 1},
    {CImportSettings::Contacts, 886, 0},
    {CImportSettings::SenderReconciliation, 888, 0},
};

// A stored assignment holds one character per source field. The values 1 to 252 are a target code
// plus one; these three lie above that range, so they can't collide with a code.
constexpr int kNotesByte = 253;
constexpr int kAttributesByte = 254;
constexpr int kNoneByte = 255;

} // namespace

// The filter object must exist before Reset, which assigns into it. The contact options get their
// size and zeros here only, since Reset leaves them alone.
CImportSettings::CImportSettings()
    : m_pFilter(std::make_unique<CImportFilter>()), m_pQuellDB(std::make_unique<CExDatabase>()) {
    m_arrOutlookOptionen = QList<unsigned>(ContactOptionCount, 0);
    Reset();
}

CImportSettings::~CImportSettings() = default;

void CImportSettings::FillOptionTexts(CTextTable& texts) {
    auto list = [&texts](std::initializer_list<int> numbers) {
        QStringList result;
        for (int n : numbers)
            result << texts.GetMsgText(n);
        return result;
    };
    m_arrTexteNummer = list({708, 131, 444, 279});
    m_arrTexteLaenge = list({277, 131});
    m_arrTexteLand = list({450, 278});
    m_arrTexteAnrede = list({654, 552});
    m_arrTexteSammelpool = list({535, 586, 587});
}

// Builds two parallel lists, so that a position in one names the same target field in the other.
// An assignment code is such a position, not the field number. For fields of use "k" the caption
// comes from the communication medium instead of the field name table: field 203 reads medium 3.
void CImportSettings::BuildTargetFields(CIOFeldnamen& fieldNames, CIOKommMedien& media,
                                        int language) {
    m_arrZielFeldNr.clear();
    m_arrZielFeldNamen.clear();
    QList<uint32_t> numbers;
    fieldNames.List1(3, numbers);
    for (uint32_t number : numbers) {
        CFeldname field;
        fieldNames.Read(language, int(number), &field);
        QString caption = field.FeldBez;
        if (field.Nutzung == QLatin1String("k")) {
            CKommMedium medium;
            // KOMM1 to KOMM25 are the fields 201 to 225: medium n is field 200 + n.
            media.Read(int(number) - (int(AdressFieldCode::FirstKomm) - 1), &medium);
            caption = StripBlanked(medium.KommBez);
        }
        caption = StripBlanked(caption);
        // Numbers and captions stay parallel: a field without a caption is not offered.
        if (caption.isEmpty())
            continue;
        m_arrZielFeldNr.append(number);
        m_arrZielFeldNamen.append(caption);
    }
}

// Returns to an empty filter with nothing loaded: options off, data groups all on. The filter
// object is overwritten in place, so pointers to it stay valid.
void CImportSettings::Reset() {
    *m_pFilter = CImportFilter();
    m_arrOptionen = QList<unsigned>(OptionCount, 0);
    m_strStartwert.clear();
    m_strPraefix.clear();
    m_arrDatengruppen = QList<unsigned>(DataGroupCount, 1);
    m_nGeladen = -1;
}

bool CImportSettings::ListFilters(CIOImportFilter& table, CTextTable& texts) {
    const int rc = table.List(&m_arrFilterNr, &m_arrFilterNamen, &m_arrFilterTyp);
    // Prepending from last to first leaves the built-ins in array order at the top.
    for (int i = BuiltInCount - 1; i >= 0; --i) {
        m_arrFilterNr.prepend(uint32_t(kBuiltIns[i].filterNr));
        m_arrFilterTyp.prepend(uint32_t(kBuiltIns[i].kind));
        m_arrFilterNamen.prepend(texts.GetMsgText(kBuiltIns[i].message));
    }
    // No data only means that no filter is stored yet, which is no failure. The built-ins are
    // listed whatever the result.
    return rc == SQL_SUCCESS || rc == SQL_NO_DATA;
}

bool CImportSettings::LoadEntry(int index, CIOImportFilter* table, CTextTable& texts) {
    // An index outside the list leaves -1 as the loaded entry and the current filter untouched.
    m_nGeladen = index >= 0 && index < m_arrFilterNr.size() ? index : -1;
    if (m_nGeladen < 0)
        return false;
    *m_pFilter = CImportFilter();
    // A built-in has no row to read, so the table pointer is used only for stored filters.
    if (IsBuiltIn(index)) {
        m_pFilter->FILTERNR = kBuiltIns[index].filterNr;
        m_pFilter->TYP = kBuiltIns[index].kind;
        m_pFilter->NAME = texts.GetMsgText(kBuiltIns[index].message);
        return true;
    }
    return table->Read(int32_t(m_arrFilterNr.at(index)), m_pFilter.get()) == SQL_SUCCESS;
}

bool CImportSettings::ReadTextStructure(CTextTable& texts) {
    CTextImportReader reader;
    if (!reader.Open(StripBlanked(m_pFilter->DATEI))) {
        CIODBInfo::ShowMessage(texts.GetMsgText(299));
        return false;
    }
    // Encoding, separator and delimiter have to be set before Records, which splits the text by
    // them.
    reader.SetEncoding(m_encoding);
    reader.SetSeparator(QChar(m_pFilter->FELDTRENNER));
    reader.SetDelimiter(CTextImportReader::DelimiterOf(m_pFilter->TEXTZEICHEN));
    const auto& records = reader.Records();
    const QStringList first = records.isEmpty() ? QStringList() : records.first().fields;
    if (first.size() < 2) {
        CIODBInfo::ShowMessage(texts.GetMsgText(329));
        return false;
    }
    // This is the index of the last field, not the count: five fields give 4. It is set only once
    // the record has proved to have two fields or more, so a refused file leaves the earlier
    // structure standing.
    m_nLetztesFeld = int(first.size()) - 1;
    m_arrQuellFelder.clear();
    // A negative kind means that the first record holds the column names. Otherwise the fields get
    // numbered captions, counted from 1.
    for (qsizetype i = 0; i < first.size(); ++i)
        m_arrQuellFelder << (m_pFilter->TYP == -TextFile
                                 ? first.at(i)
                                 : texts.GetMsgText(384).replace(QLatin1String("%d"),
                                                                 QString::number(i + 1)));
    return true;
}

// The result has the full fixed length, with unassigned and surplus places set to 255. Code 0
// becomes 1 and code 251 becomes 252; a code from 252 on has no place below the reserved values
// and is stored as unassigned.
QString CImportSettings::EncodeAssignment(const QList<int>& codes) {
    QString encoded(AssignmentLength, QChar(kNoneByte));
    for (qsizetype i = 0; i < codes.size() && i < AssignmentLength; ++i) {
        const int code = codes.at(i);
        int byte = kNoneByte;
        if (code == Notes)
            byte = kNotesByte;
        else if (code == Attributes)
            byte = kAttributesByte;
        else if (code >= 0 && code < kNotesByte - 1)
            byte = code + 1;
        encoded[i] = QChar(byte);
    }
    return encoded;
}

bool CImportSettings::ParseAssignment() {
    // Every source field starts unassigned, so the list has its full size even when the stored
    // string is too short and the answer is false. Fields past the stored length stay unassigned
    // too.
    m_arrZuordnung = QList<int>(m_nLetztesFeld + 1, None);
    const QString& encoded = m_pFilter->FELDZUORDNUNGEN;
    if (encoded.size() < AssignmentLength)
        return false;
    for (int i = 0; i <= m_nLetztesFeld && i < AssignmentLength; ++i) {
        const int byte = encoded.at(i).unicode();
        // The reserved values are tested before the shift by one, which reverses EncodeAssignment:
        // 1 gives code 0. A zero character also counts as unassigned.
        m_arrZuordnung[i] = byte == kNotesByte               ? Notes
                            : byte == kAttributesByte        ? Attributes
                            : byte == kNoneByte || byte == 0 ? None
                                                             : byte - 1;
    }
    return true;
}

int CImportSettings::AssignedCount() const {
    const QString& encoded = m_pFilter->FELDZUORDNUNGEN;
    if (encoded.size() < AssignmentLength)
        return 0;
    int count = 0;
    for (int i = 0; i < AssignmentLength; ++i)
        if (encoded.at(i).unicode() != kNoneByte)
            ++count;
    return count;
}

// One digit per option, filled with zeros to twelve characters. Modulo 10 keeps each option to a
// single digit, so that the later ones don't shift.
QString CImportSettings::OptionDigits() const {
    QString digits;
    for (int i = 0; i < OptionCount; ++i)
        digits += QString::number(i < m_arrOptionen.size() ? m_arrOptionen.at(i) % 10 : 0);
    return digits + QString(12 - OptionCount, QLatin1Char('0'));
}

// " -007x" gives "-7". Text without leading digits, a number too large for 64 bits and zero itself
// all give an empty string.
QString CImportSettings::NormalStartValue(const QString& text) {
    // As atol reads it: blanks, a sign, the digits up to the first other character.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    bool ok = false;
    const long long number = t.left(end).toLongLong(&ok);
    return ok && number != 0 ? QString::number(number) : QString();
}

bool CImportSettings::Archive(const QString& name, CIOImportFilter& table, const CLogIn& login) {
    QString trimmed = name;
    while (trimmed.startsWith(QLatin1Char(' ')))
        trimmed.remove(0, 1);
    // A reference to the current filter: name, stamps and number set below change the loaded
    // filter itself.
    CImportFilter& f = *m_pFilter;
    f.NAME = trimmed.left(CImportFilter::NAMEWidth);
    const QString user = login.GetVollerName();
    const QString now = CIODBInfo::LockTime();
    f.CREATEUSER = f.MODIFYUSER = user;
    f.CREATEDATE = f.MODIFYDATE = now;

    if (!table.Lock(user)) {
        // Refused with the lock's own message and 337, as any write without the lock is.
        table.Save(f);
        return false;
    }
    // The old row goes in the transaction that stores the new one, so that a refused insert
    // leaves the filter stored as it was.
    CDBInfoSQL info;
    CIODBInfo dbInfo(table.m_pDB, QStringLiteral("IMPORTFILTER"));
    const int32_t before = f.FILTERNR;
    bool stored = false;
    {
        CWriteTransaction transaction(table.m_pDB);
        // The delete must run while the filter still carries its old number, and before the
        // numbers are listed, so that the old one counts as free again.
        bool written = transaction.Usable() && table.Delete(f) == 1;
        // The smallest number not in use once the old row is gone.
        QList<uint32_t> numbers;
        QStringList names;
        // An empty table is a valid answer here and leaves every number free. After a failed
        // delete the error value leads to number -1, and so to a transaction ended without
        // success.
        const int listed = written ? table.ListNames(&numbers, &names) : SQL_ERROR;
        const int number = listed == SQL_SUCCESS || listed == SQL_NO_DATA
                               ? dbInfo.FindFreeNumber(&info, numbers, MaxFilters)
                               : -1;
        // No free number (message 334): the transaction is rolled back as it goes, silently.
        if (number != 0) {
            f.FILTERNR = number;
            written = number > 0 && table.Save(f) == 1;
            stored = transaction.End(dbInfo, written) && written;
        }
    }
    // The filter in memory may carry the new number or -1 by now. It gets back the number under
    // which its row is still stored.
    if (!stored)
        f.FILTERNR = before;
    table.Unlock(user);
    return stored;
}

// Succeeds only when the delete reports exactly 1. The filter lists in memory are not changed, so
// they still show the entry until they are filled again.
bool CImportSettings::DeleteFilter(CIOImportFilter& table, const CLogIn& login) {
    const QString user = login.GetVollerName();
    table.Lock(user);
    m_pFilter->MODIFYUSER = user;
    const bool deleted = table.Delete(*m_pFilter) == 1;
    table.Unlock(user);
    return deleted;
}

bool CImportSettings::OpenSource(const QString& dataSource, const QString& user,
                                 const QString& password) {
    // The earlier source is closed first, so after a failure no source is open. A value that the
    // connect string does not accept ends the attempt before any connection is tried.
    m_pQuellDB->Close();
    ConnectString connect(COdbcInstaller::ConnectSyntaxOfDataSource(dataSource));
    if (!connect.Add(QStringLiteral("DSN"), dataSource) ||
        !connect.Add(QStringLiteral("UID"), user) || !connect.Add(QStringLiteral("PWD"), password))
        return false;
    return m_pQuellDB->OpenEx(connect.Text());
}

QStringList CImportSettings::SourceColumns(const QString& table) const {
    QStringList columns;
    if (!m_pQuellDB->IsOpen() || table.isEmpty())
        return columns;
    OdbcCursor cursor(m_pQuellDB.get());
    if (!SQL_SUCCEEDED(cursor.Statement().Columns(table)))
        return columns;
    // The first four columns of the ODBC catalogue result, bound in their fixed order; each
    // fetched row overwrites these strings. As "_" matches any one character in the pattern,
    // asking for "A_B" can also bring rows of "AXB".
    QString catalog, schema, name, column;
    for (QString* target : {&catalog, &schema, &name, &column})
        cursor.BindText(target, 128);
    // The name is a pattern to the catalogue, and some drivers ignore its case: only the
    // table of exactly this name counts.
    while (OdbcCursor::IsRow(cursor.Next()))
        if (name == table)
            columns << column;
    return columns;
}
