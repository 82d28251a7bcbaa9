/*
 * Reads, lists and writes field captions, which FELDNAMEN keeps per field number and language,
 * adds the usage details from FELDINFO, and turns field codes into the column names of the address
 * tables. Most reads set a statement with SetSQL, run it through the helpers of the base class and
 * leave the outcome in m_nRetCode. The joined list is split into a query part (FieldInfoList) and
 * a row part (TakeFieldInfo), so ListFieldInfo can work from rows fetched earlier as well as from
 * its own read. Writes run from Save, through the lock check in SaveAs when asked for, to Write,
 * which replaces the row in one transaction. The translation of codes to columns works from
 * constant tables and the built-in schema.
 */
#include "admin/IOFeldnamen.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "IODBInfo.h"
#include "Schema.h"
#include "TesCommonStruct.h"
#include "core/AdresseFieldColumns.h"
#include "lookup/IOKommMedien.h"

#include <sqlext.h>

namespace {

// Where the filters' column expression of a code differs from what the address record reads
// under it: 37 and 38 name each other's column, the computed forms of the second person name
// none, and 72 and 73 take the postal code and town of the street address alone.
constexpr AdresseFieldColumns kFilterColumns[] = {
    {37, "FILIALEVON"}, {38, "SONSTIGES"},           {57, ""}, {59, ""}, {62, ""},
    {72, "PLZ ORT"},    {73, "LANDKENNUNG PLZ ORT"},
};

// The address table that holds a column, the main table first (TESNR is in all of them).
QString AddressTableOf(const QString& column) {
    // The order decides: a column found in several tables is reported under the first of them, so
    // moving ADRESSEN from the front would change the prefix of shared columns such as TESNR.
    for (const char* name : {"ADRESSEN", "TESKOMM", "TESBANK"}) {
        const SchemaTable* table = Schema::Builtin().Table(QLatin1String(name));
        if (table && table->Column(column))
            return table->name;
    }
    // An empty name means that none of the three tables has the column.
    return QString();
}

// Communication fields 201 to 225 are the columns KOMM1 to KOMM25 of the communication row.
constexpr int kFirstCommField = 201;
constexpr int kLastCommField = 225;

// The preferred field of one medium: the qualifying kind of lowest priority.
struct Preferred {
    // Null when the caller does not want this medium; Offer then does nothing.
    int* number;
    // Priority of the best kind so far. A kind has to come below 99 to be taken at all.
    int priority = 99;
    // The comparison is strict, so among equal priorities the field offered first stays. With
    // offers of 5, 3 and 3 the second field wins. Without a qualifying offer the caller's number
    // is left as it was.
    void Offer(int field, int kindPriority) {
        if (number && kindPriority < priority) {
            *number = field;
            priority = kindPriority;
        }
    }
};

} // namespace

CIOFeldnamen::CIOFeldnamen(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("FELDNAMEN")) {}

// Fills the record from two statements: the captions first, then the usage details. The returned
// code is that of the step at which it ended, so a failing second read can leave a record whose
// captions are filled and whose usage part is not.
int CIOFeldnamen::Read(int language, int fieldNumber, CFeldname* pRecord) {
    pRecord->Clear();
    CFeldname& r = *pRecord;
    SetSQL(Format(QStringLiteral("select FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, ORIGINALFELDBEZ, "
                                 "ORIGINALFELDKURZ, CREATEUSER, MODIFYUSER, CREATEDATE, "
                                 "MODIFYDATE from FELDNAMEN where FELDNR = %d AND LANGUAGE = %d"),
                  {QString::number(fieldNumber), QString::number(language)}));
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOFeldnamen::Read2"))))
        return m_nRetCode;
    // The order must match the select list above, as columns are bound by position.
    Bind({Column(&r.FeldNr), Column(&r.Language), Column(&r.FeldBez, CFeldname::FeldBezWidth),
          Column(&r.FeldKurz, CFeldname::FeldKurzWidth),
          Column(&r.OriginalFeldBez, CFeldname::OriginalFeldBezWidth),
          Column(&r.OriginalFeldKurz, CFeldname::OriginalFeldKurzWidth),
          Column(&r.CreateUser, CFeldname::CreateUserWidth),
          Column(&r.ModifyUser, CFeldname::ModifyUserWidth),
          Column(&r.CreateDate, CFeldname::CreateDateWidth),
          Column(&r.ModifyDate, CFeldname::ModifyDateWidth)});
    if (!SQL_SUCCEEDED(FetchInto())) {
        // Silent when the fetch merely found no row.
        ReportFailure(QStringLiteral("CIOFeldnamen::Read1"));
        // Taken before the statement is dropped, so the caller gets the fetch's code whatever the
        // drop does to the member.
        const int result = m_nRetCode;
        DropStatement();
        return result;
    }
    DropStatement();

    SetSQL(Format(QStringLiteral("select NUTZUNG, MUSSKANNGESPERRT, FELDTYP, DDENAME, LAENGE, "
                                 "NACHKOMMA, FELDCHECK from FELDINFO where FELDNR = %d"),
                  {QString::number(fieldNumber)}));
    // The usage part reports nothing; its failure shows in the code alone.
    return ReadRow({Column(&r.Nutzung, CFeldname::NutzungWidth),
                    Column(&r.MussKannGesperrt, CFeldname::MussKannGesperrtWidth),
                    Column(&r.FeldTyp, CFeldname::FeldTypWidth),
                    Column(&r.DDEName, CFeldname::DDENameWidth), Column(&r.Laenge),
                    Column(&r.Nachkomma), Column(&r.FeldCheck)},
                   QString());
}

// Runs the statement the caller has already put in m_szSQL and collects its first column. A failed
// Execute returns its code with the list empty; otherwise the code is that of the fetch that ended
// the loop, SQL_NO_DATA after a complete read.
int CIOFeldnamen::ListNumbers(QList<uint32_t>& numbers, const QString& context) {
    numbers.clear();
    m_strLastSQL = m_szSQL;
    if (!SQL_SUCCEEDED(Execute(context)))
        return m_nRetCode;
    int32_t number = 0;
    // Bound once; each fetch overwrites the same variable, which is why it is copied into the list
    // within the loop.
    Bind({Column(&number)});
    while (SQL_SUCCEEDED(FetchInto()))
        numbers.append(uint32_t(number));
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

// The first three kinds look at the rows of language 1 only, so that a field translated into
// several languages is not picked up once per language.
int CIOFeldnamen::List1(int kind, QList<uint32_t>& numbers) {
    switch (kind) {
    case 1:
        SetSQL(QStringLiteral("select FELDNR from FELDNAMEN WHERE LANGUAGE = 1 AND FELDNR IN "
                              "(select FELDNR from FELDINFO where NUTZUNG = '1') order by FELDNR"));
        break;
    case 2:
        // NOT IN also lets through fields that have no FELDINFO row, whereas the IN of the other
        // two kinds leaves them out.
        SetSQL(QStringLiteral("select FELDNR from FELDNAMEN WHERE LANGUAGE = 1 AND FELDNR NOT IN "
                              "(select FELDNR from FELDINFO where NUTZUNG = 'i' or NUTZUNG = "
                              "'l') order by FELDNR"));
        break;
    case 3:
        SetSQL(QStringLiteral("select FELDNR from FELDNAMEN WHERE LANGUAGE = 1 AND FELDNR IN "
                              "(select FELDNR from FELDINFO where NUTZUNG = '1' or NUTZUNG = "
                              "'k') order by FELDNR"));
        break;
    default:
        // No language is named here, so a number comes once for each language it has a row in.
        SetSQL(QStringLiteral("select FELDNR from FELDNAMEN order by FELDNR"));
        break;
    }
    return ListNumbers(numbers, QStringLiteral("CIOFeldnamen::List1"));
}

// The result is indexed by field number, not by row: the caption of field n is entry n, and
// numbers without a row keep an empty string.
int CIOFeldnamen::List2(int language, QStringList& shortCaptions) {
    shortCaptions.clear();
    shortCaptions.resize(FieldArraySize);
    SetSQL(Format(QStringLiteral("select FELDNR, FELDKURZ from FELDNAMEN WHERE LANGUAGE = %d "
                                 "order by FELDNR"),
                  {QString::number(language)}));
    QList<uint32_t> numbers;
    QStringList captions;
    const int result = ListRows(CFeldname::FeldKurzWidth, &numbers, &captions,
                                QStringLiteral("CIOFeldnamen::List2"));
    // A number beyond the array has no place in it and is left out.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < uint32_t(FieldArraySize))
            shortCaptions[numbers[i]] = captions[i];
    }
    return result;
}

// Unlike List2 this gives parallel lists: entry i of the captions belongs to entry i of the
// numbers, without gaps. The language is fixed to 1.
int CIOFeldnamen::List3(QList<uint32_t>& numbers, QStringList& shortCaptions) {
    SetSQL(QStringLiteral(
        "select FELDNR, FELDKURZ from FELDNAMEN WHERE LANGUAGE = 1 order by FELDNR"));
    return ListRows(CFeldname::FeldKurzWidth, &numbers, &shortCaptions,
                    QStringLiteral("CIOFeldnamen::List3"));
}

// The parallel lists of List3 for a language of the caller's choice.
int CIOFeldnamen::List4(int language, QList<uint32_t>& numbers, QStringList& shortCaptions) {
    SetSQL(Format(QStringLiteral("select FELDNR, FELDKURZ from FELDNAMEN WHERE LANGUAGE = %d "
                                 "order by FELDNR"),
                  {QString::number(language)}));
    return ListRows(CFeldname::FeldKurzWidth, &numbers, &shortCaptions,
                    QStringLiteral("CIOFeldnamen::List4"));
}

// Reads numbers, captions and usages as a batch with a single list, hence Rows(0). The returned
// code is made up from the batch's success, so callers can test it like that of the row-by-row
// lists.
int CIOFeldnamen::BulkListFieldInfo(QList<int32_t>& numbers, QStringList& shortCaptions,
                                    QStringList& usages, int language) {
    CListBatch batch;
    batch.Add(FieldInfoList(language));
    const bool read = batch.Read(m_pDB);
    TakeFieldInfo(batch.Rows(0), numbers, shortCaptions, usages);
    // As after a fetch to the end of the list.
    m_nRetCode = read ? SQL_NO_DATA : SQL_ERROR;
    return m_nRetCode;
}

// The column order is a contract with TakeFieldInfo, which picks the values by position. The join
// leaves out fields that lack a row in either table.
CListBatch::List CIOFeldnamen::FieldInfoList(int language) {
    return {{QStringLiteral("FELDNAMEN.FELDNR"), QStringLiteral("FELDNAMEN.FELDKURZ"),
             QStringLiteral("FELDINFO.NUTZUNG")},
            QStringLiteral("FROM FELDNAMEN, FELDINFO WHERE FELDNAMEN.FELDNR = FELDINFO.FELDNR "
                           "AND FELDNAMEN.LANGUAGE = %1")
                .arg(language),
            QStringLiteral("FELDNAMEN.FELDNR"),
            {0, CFeldname::FeldKurzWidth + 1, CFeldname::NutzungWidth + 1}};
}

// Expects rows in the column layout of FieldInfoList. The outputs are emptied first and then grow
// together, so an index means the same field in all three.
void CIOFeldnamen::TakeFieldInfo(const QList<QStringList>& rows, QList<int32_t>& numbers,
                                 QStringList& shortCaptions, QStringList& usages) {
    numbers.clear();
    shortCaptions.clear();
    usages.clear();
    for (const QStringList& row : rows) {
        numbers.append(row.at(0).toInt());
        shortCaptions.append(row.at(1));
        usages.append(row.at(2));
    }
}

// Fills arrays indexed by field number and finds the preferred field of each medium. With `read`
// the rows come from the caller and `language` is not used; otherwise they are fetched here. A
// medium's number is written only when a kind qualifies, so the caller's starting value survives
// and 0 is the one that means "none".
void CIOFeldnamen::ListFieldInfo(CExDatabase* pKommDB, int language, QStringList& captions,
                                 QStringList& usages, QList<uint32_t>& fixedFlags, int* email,
                                 int* internet, int* telephone, int* fax, int* sms, int* wap,
                                 int* mobile, const QList<QStringList>* read) {
    // The communication kinds may live in another database; without one, this object's own is
    // used.
    CIOKommMedien kinds(pKommDB ? pKommDB : m_pDB);
    CKommMedium kind;
    captions.clear();
    usages.clear();
    fixedFlags.clear();
    captions.resize(FieldArraySize);
    usages.resize(FieldArraySize);
    fixedFlags.resize(FieldArraySize, 0);
    Preferred preferredEmail{email}, preferredInternet{internet}, preferredTelephone{telephone},
        preferredFax{fax}, preferredSms{sms}, preferredWap{wap}, preferredMobile{mobile};

    QList<int32_t> numbers;
    QStringList shortCaptions, usageCodes;
    if (read)
        TakeFieldInfo(*read, numbers, shortCaptions, usageCodes);
    else
        BulkListFieldInfo(numbers, shortCaptions, usageCodes, language);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n < 0 || n >= FieldArraySize)
            continue; // no place in the arrays
        const QString& usage = usageCodes[i];
        captions[n] = shortCaptions[i];
        usages[n] = usage;
        // Fields of usage g or i keep their usage code but lose their caption.
        if (usage.startsWith(QLatin1Char('g')) || usage.startsWith(QLatin1Char('i'))) {
            captions[n].clear();
        } else if (usage.startsWith(QLatin1Char('k'))) {
            // Communication fields are numbered from 201, kinds from 1: field 203 is described by
            // kind 3. Its name replaces the caption read from FELDNAMEN.
            kinds.Read(n - 200, &kind);
            captions[n] = kind.KommBez;
            if (kind.KommFest.startsWith(QLatin1Char('1')))
                fixedFlags[n] = 1;
            // Upper case makes the comparisons below independent of how the name was typed.
            const QString name = kind.KommBez.toUpper();
            const int priority = kind.KommPrior;
            if (name == QLatin1String("EMAIL") || name == QLatin1String("E-MAIL"))
                preferredEmail.Offer(n, priority);
            if (name == QLatin1String("INTERNET"))
                preferredInternet.Offer(n, priority);
            if (name == QLatin1String("TELEFON") || name == QLatin1String("TELEPHONE"))
                preferredTelephone.Offer(n, priority);
            // A part of the name is enough here, so "Telefax" counts as fax, while the exact
            // comparison above keeps it from being taken for a telephone. The tests are not
            // exclusive: one kind may be offered to several media.
            if (name.contains(QLatin1String("FAX")))
                preferredFax.Offer(n, priority);
            if (name == QLatin1String("SMS"))
                preferredSms.Offer(n, priority);
            if (name == QLatin1String("WAP"))
                preferredWap.Offer(n, priority);
            if (name.contains(QLatin1String("MOBIL")) || name.contains(QLatin1String("HANDY")))
                preferredMobile.Offer(n, priority);
        }
    }
    // Text messages and WAP go to the telephone field unless a field of their own is named.
    if (sms && telephone && *sms == 0)
        *sms = *telephone;
    // This has to follow the loop, because the telephone field is settled only after all fields
    // have been offered. If telephone ended at 201 and wap is still 0, wap becomes 201.
    if (wap && telephone && *wap == 0)
        *wap = *telephone;
}

// ListFieldInfo for callers without need of the fixed flags, which go into a list that is thrown
// away.
void CIOFeldnamen::ListFields(CExDatabase* pKommDB, int language, QStringList& captions,
                              QStringList& usages, int* email, int* internet, int* telephone,
                              int* fax, int* sms, int* wap, int* mobile) {
    QList<uint32_t> fixedFlags;
    ListFieldInfo(pKommDB, language, captions, usages, fixedFlags, email, internet, telephone, fax,
                  sms, wap, mobile);
}

// With checkLock the record's ModifyUser must hold the table lock; without it the lock is not
// looked at.
int CIOFeldnamen::Save(CFeldname* pRecord, bool checkLock) {
    if (checkLock)
        return SaveAs(pRecord, pRecord->ModifyUser);
    CIODBInfo dbInfo(m_pDB, m_strTable);
    return Write(dbInfo, pRecord);
}

// The lock is checked against `writer`, which may differ from the ModifyUser stored in the row.
// The answer 0 stands for a missing lock as well as for a failed write.
int CIOFeldnamen::SaveAs(CFeldname* pRecord, const QString& writer) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!HoldsLock(dbInfo, info, writer))
        return 0;
    return Write(dbInfo, pRecord);
}

// Serves new and changed records alike: the row of this number and language is removed, then
// inserted afresh. FELDINFO is not touched, so changes to the usage part of the record are not
// stored here.
int CIOFeldnamen::Write(CIODBInfo& dbInfo, CFeldname* pRecord) {
    const CFeldname& r = *pRecord;
    const QString number = QString::number(r.FeldNr);
    const QString language = QString::number(r.Language);
    const QString remove =
        Format(QStringLiteral("delete from FELDNAMEN where FELDNR = %d AND LANGUAGE = %d"),
               {number, language});
    const QString insert = Format(
        QStringLiteral("insert into FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, "
                       "FELDKURZ,ORIGINALFELDBEZ,ORIGINALFELDKURZ,ModifyUser,ModifyDate,"
                       "CreateUser,CreateDate) VALUES (%d,%d,'%s','%s','%s','%s','%s','%s','%s',"
                       "'%s')"),
        {number, language, m_pDB->Quote(r.FeldBez), m_pDB->Quote(r.FeldKurz),
         m_pDB->Quote(r.OriginalFeldBez), m_pDB->Quote(r.OriginalFeldKurz),
         m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate), m_pDB->Quote(r.CreateUser),
         m_pDB->Quote(r.CreateDate)});
    // Delete and insert commit together or not at all, so a failed insert keeps the old row.
    m_nRetCode = WriteInTransaction(dbInfo, {remove, insert}) ? 1 : 0;
    return m_nRetCode;
}

// Sets only the caption and the stamps; number and language are left for the caller to fill in
// before saving. The returned note comes from CutName, which fits the caption to the column's
// width.
QString CIOFeldnamen::MakeNew(CFeldname& record, const QString& caption, const CLogIn* pLogIn) {
    record.Clear();
    QString text = caption;
    const QString note = CutName(text, CFeldname::FeldBezWidth);
    record.FeldBez = text;
    StampNew(&record.CreateUser, &record.CreateDate, &record.ModifyUser, &record.ModifyDate,
             pLogIn);
    return note;
}

// The values fill message 360 by position, line feeds included, so their order belongs to the
// message text.
QString CIOFeldnamen::CreatedText(const CFeldname& record) const {
    const QString lineFeed = QStringLiteral("\n");
    return Message(360, {StripBlanked(record.CreateUser), StripBlanked(record.CreateDate), lineFeed,
                         StripBlanked(record.ModifyUser), StripBlanked(record.ModifyDate), lineFeed,
                         StripBlanked(record.OriginalFeldBez), lineFeed,
                         StripBlanked(record.OriginalFeldKurz)});
}

// Gives the columns behind a code with their table names, separated by commas, and an empty string
// for an unknown code. Code 203 gives TESKOMM.KOMM3.
QString CIOFeldnamen::FieldColumnName(int code) {
    if (code >= kFirstCommField && code <= kLastCommField)
        return QStringLiteral("TESKOMM.KOMM%1").arg(code - 200);
    // Null means that the list does not know the code, while an empty text means a code known to
    // have no column. The caller depends on the difference.
    const auto find = [code](const auto& list) -> const char* {
        for (const AdresseFieldColumns& entry : list) {
            if (entry.code == code)
                return entry.columns;
        }
        return nullptr;
    };
    // The exceptions are searched first. Code 57 is found there with an empty text, which is not
    // null, so the general list is not asked and the result stays empty.
    const char* columns = find(kFilterColumns);
    if (!columns)
        columns = find(kAdresseFieldColumns);
    QStringList named;
    // One entry may name several columns: "PLZ ORT" of code 72 is split at the blank, and each
    // part gets the prefix of its own table.
    for (const QString& column :
         QString::fromLatin1(columns ? columns : "").split(QLatin1Char(' '), Qt::SkipEmptyParts))
        named << AddressTableOf(column) + QLatin1Char('.') + column;
    return named.join(QStringLiteral(", "));
}
