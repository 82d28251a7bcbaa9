#include "admin/IOFeldnamen.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IOBulkCommon.h"
#include "IODBInfo.h"
#include "TesCommonStruct.h"
#include "lookup/IOKommMedien.h"

#include <sqlext.h>

namespace {

// The columns of the field numbers 1 to 84 of the address tables; codes not named have none.
struct FieldColumn {
    int code;
    const char* column;
};

constexpr FieldColumn kFieldColumns[] = {
    {1, "ADRESSEN.TESNR"},
    {2, "ADRESSEN.ADRESSE"},
    {3, "ADRESSEN.ART"},
    {4, "ADRESSEN.STUFE"},
    {5, "ADRESSEN.FIRMA"},
    {6, "ADRESSEN.FIRMA2"},
    {7, "ADRESSEN.FIRMA3"},
    {8, "ADRESSEN.ABTEILUNG"},
    {9, "ADRESSEN.GEBAEUDE"},
    {10, "ADRESSEN.BANREDE"},
    {11, "ADRESSEN.BANREDE"},
    {12, "ADRESSEN.ANREDE"},
    {13, "ADRESSEN.ANREDE"},
    {14, "ADRESSEN.BERUF"},
    {15, "ADRESSEN.POSITION"},
    {16, "ADRESSEN.POSITION"},
    {17, "ADRESSEN.TITEL"},
    {18, "ADRESSEN.TITEL2"},
    {19, "ADRESSEN.VORNAME"},
    {20, "ADRESSEN.NAME"},
    {21, "ADRESSEN.ZUSATZ"},
    {22, "ADRESSEN.LANDKENNUNG"},
    {23, "ADRESSEN.LAND"},
    {24, "ADRESSEN.STAAT"},
    {25, "ADRESSEN.STRASSE"},
    {26, "ADRESSEN.STRASSE, ADRESSEN.POSTFACH"},
    {27, "ADRESSEN.PLZ"},
    {28, "ADRESSEN.PLZ, ADRESSEN.PPLZ, ADRESSEN.GPLZ"},
    {29, "ADRESSEN.ORT"},
    {30, "ADRESSEN.ORT, ADRESSEN.PFORT, ADRESSEN.GKORT"},
    {31, "ADRESSEN.STRZUSATZ"},
    {32, "ADRESSEN.POSTFACH"},
    {33, "ADRESSEN.PPLZ"},
    {34, "ADRESSEN.PFORT"},
    {35, "ADRESSEN.GPLZ"},
    {36, "ADRESSEN.GKORT"},
    {37, "TESBANK.FILIALEVON"},
    {38, "TESBANK.SONSTIGES"},
    {39, "TESBANK.BANK1"},
    {40, "TESBANK.KONTO1"},
    {41, "TESBANK.BLZ1"},
    {42, "TESBANK.BANK2"},
    {43, "TESBANK.KONTO2"},
    {44, "TESBANK.BLZ2"},
    {45, "ADRESSEN.DATUM1"},
    {46, "ADRESSEN.DATUM2"},
    {47, "ADRESSEN.DATUM3"},
    {48, "ADRESSEN.DATUM4"},
    {49, "TESBANK.SKONTOF"},
    {50, "TESBANK.SKONTOV"},
    {51, "TESBANK.RABATTF"},
    {52, "TESBANK.RABATTV"},
    {53, "TESBANK.IDNUMMERF"},
    {54, "TESBANK.ZIELF"},
    {55, "TESBANK.ZIELV"},
    {56, "ADRESSEN.BANREDE2"},
    {58, "ADRESSEN.ANREDE2"},
    {60, "ADRESSEN.BERUF2"},
    {61, "ADRESSEN.POSITION2"},
    {63, "ADRESSEN.TITEL21"},
    {64, "ADRESSEN.TITEL22"},
    {65, "ADRESSEN.VORNAME2"},
    {66, "ADRESSEN.NAME2"},
    {67, "ADRESSEN.ZUSATZ2"},
    {68, "ADRESSEN.VORNAME, ADRESSEN.NAME"},
    {69, "ADRESSEN.NAME, ADRESSEN.VORNAME"},
    {70, "ADRESSEN.ANREDE, ADRESSEN.VORNAME, ADRESSEN.NAME"},
    {71, "ADRESSEN.ANREDE, ADRESSEN.TITEL, ADRESSEN.VORNAME, ADRESSEN.NAME"},
    {72, "ADRESSEN.PLZ, ADRESSEN.ORT"},
    {73, "ADRESSEN.LANDKENNUNG, ADRESSEN.PLZ, ADRESSEN.ORT"},
    {74, "ADRESSEN.CREATEUSER"},
    {75, "ADRESSEN.MODIFYUSER"},
    {76, "ADRESSEN.CREATEDATE"},
    {77, "ADRESSEN.MODIFYDATE"},
    {78, "ADRESSEN.STATUS"},
    {79, "ADRESSEN.LOKAL"},
    {80, "ADRESSEN.PRIVAT"},
    {82, "TESBANK.IDNUMMERV"},
    {83, "ADRESSEN.VARIANTE"},
    {84, "ADRESSEN.FIRMA, ADRESSEN.FIRMA2, ADRESSEN.FIRMA3"},
};

// Communication fields 201 to 225 are the columns KOMM1 to KOMM25 of the communication row.
constexpr int kFirstCommField = 201;
constexpr int kLastCommField = 225;

// The preferred field of one medium: the qualifying kind of lowest priority.
struct Preferred {
    int* number;
    int priority = 99;
    void Offer(int field, int kindPriority) {
        if (number && kindPriority < priority) {
            *number = field;
            priority = kindPriority;
        }
    }
};

} // namespace

CIOFeldnamen::CIOFeldnamen(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("FELDNAMEN")) {}

int CIOFeldnamen::Read(int language, int fieldNumber, CFeldname* pRecord) {
    pRecord->Clear();
    CFeldname& r = *pRecord;
    SetSQL(Format(QStringLiteral("select FELDNR, LANGUAGE, FELDBEZ, FELDKURZ, ORIGINALFELDBEZ, "
                                 "ORIGINALFELDKURZ, CREATEUSER, MODIFYUSER, CREATEDATE, "
                                 "MODIFYDATE from FELDNAMEN where FELDNR = %d AND LANGUAGE = %d"),
                  {QString::number(fieldNumber), QString::number(language)}));
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOFeldnamen::Read2"))))
        return m_nRetCode;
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
        m_pDB->ReportOdbcError(m_szSQL, Handle(), QStringLiteral("CIOFeldnamen::Read1"));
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

int CIOFeldnamen::ListNumbers(QList<uint32_t>& numbers, const QString& context) {
    numbers.clear();
    m_strLastSQL = m_szSQL;
    if (!SQL_SUCCEEDED(Execute(context)))
        return m_nRetCode;
    int32_t number = 0;
    Bind({Column(&number)});
    while (SQL_SUCCEEDED(FetchInto()))
        numbers.append(uint32_t(number));
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

int CIOFeldnamen::List1(int kind, QList<uint32_t>& numbers) {
    switch (kind) {
    case 1:
        SetSQL(QStringLiteral("select FELDNR from FELDNAMEN WHERE LANGUAGE = 1 AND FELDNR IN "
                              "(select FELDNR from FELDINFO where NUTZUNG = '1') order by FELDNR"));
        break;
    case 2:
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
        SetSQL(QStringLiteral("select FELDNR from FELDNAMEN order by FELDNR"));
        break;
    }
    return ListNumbers(numbers, QStringLiteral("CIOFeldnamen::List1"));
}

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

int CIOFeldnamen::List3(QList<uint32_t>& numbers, QStringList& shortCaptions) {
    SetSQL(QStringLiteral(
        "select FELDNR, FELDKURZ from FELDNAMEN WHERE LANGUAGE = 1 order by FELDNR"));
    return ListRows(CFeldname::FeldKurzWidth, &numbers, &shortCaptions,
                    QStringLiteral("CIOFeldnamen::List3"));
}

int CIOFeldnamen::List4(int language, QList<uint32_t>& numbers, QStringList& shortCaptions) {
    SetSQL(Format(QStringLiteral("select FELDNR, FELDKURZ from FELDNAMEN WHERE LANGUAGE = %d "
                                 "order by FELDNR"),
                  {QString::number(language)}));
    return ListRows(CFeldname::FeldKurzWidth, &numbers, &shortCaptions,
                    QStringLiteral("CIOFeldnamen::List4"));
}

int CIOFeldnamen::BulkListFieldInfo(QList<int32_t>& numbers, QStringList& shortCaptions,
                                    QStringList& usages, int language) {
    numbers.clear();
    shortCaptions.clear();
    usages.clear();
    const QString condition =
        Format(QStringLiteral("FELDNAMEN.FELDNR = FELDINFO.FELDNR AND FELDNAMEN.LANGUAGE = %d"),
               {QString::number(language)});
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = QStringLiteral("FELDNAMEN, FELDINFO");
    reader.m_strKeyColumn = QStringLiteral("FELDNAMEN.FELDNR");
    m_nRetCode = 0;
    if (reader.ExecCount(QStringLiteral("SELECT COUNT(FELDNAMEN.FELDNR) FROM FELDNAMEN, FELDINFO "
                                        "WHERE ") +
                         condition) <= 0)
        return m_nRetCode;
    reader.m_strStatement = reader.BuildSelect(
        QStringLiteral("SELECT FELDNAMEN.FELDNR, FELDNAMEN.FELDKURZ, FELDINFO.NUTZUNG"),
        QStringLiteral("FELDNAMEN.FELDNR"), condition, QString());
    QList<QStringList> rows;
    m_nRetCode =
        reader.BulkListColumns({0, CFeldname::FeldKurzWidth + 1, CFeldname::NutzungWidth + 1},
                               &rows, QString(), QString(), QString());
    for (const QStringList& row : rows) {
        numbers.append(row.at(0).toInt());
        shortCaptions.append(row.at(1));
        usages.append(row.at(2));
    }
    return m_nRetCode;
}

void CIOFeldnamen::ListFieldInfo(CExDatabase* pKommDB, int language, QStringList& captions,
                                 QStringList& usages, QList<uint32_t>& fixedFlags, int* email,
                                 int* internet, int* telephone, int* fax, int* sms, int* wap,
                                 int* mobile) {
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
    BulkListFieldInfo(numbers, shortCaptions, usageCodes, language);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n < 0 || n >= FieldArraySize)
            continue; // no place in the arrays
        const QString& usage = usageCodes[i];
        captions[n] = shortCaptions[i];
        usages[n] = usage;
        if (usage.startsWith(QLatin1Char('g')) || usage.startsWith(QLatin1Char('i'))) {
            captions[n].clear();
        } else if (usage.startsWith(QLatin1Char('k'))) {
            kinds.Read(n - 200, &kind);
            captions[n] = kind.KommBez;
            if (kind.KommFest.startsWith(QLatin1Char('1')))
                fixedFlags[n] = 1;
            const QString name = kind.KommBez.toUpper();
            const int priority = kind.KommPrior;
            if (name == QLatin1String("EMAIL") || name == QLatin1String("E-MAIL"))
                preferredEmail.Offer(n, priority);
            if (name == QLatin1String("INTERNET"))
                preferredInternet.Offer(n, priority);
            if (name == QLatin1String("TELEFON") || name == QLatin1String("TELEPHONE"))
                preferredTelephone.Offer(n, priority);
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
    if (wap && telephone && *wap == 0)
        *wap = *telephone;
}

void CIOFeldnamen::ListFields(CExDatabase* pKommDB, int language, QStringList& captions,
                              QStringList& usages, int* email, int* internet, int* telephone,
                              int* fax, int* sms, int* wap, int* mobile) {
    QList<uint32_t> fixedFlags;
    ListFieldInfo(pKommDB, language, captions, usages, fixedFlags, email, internet, telephone, fax,
                  sms, wap, mobile);
}

int CIOFeldnamen::Save(CFeldname* pRecord, bool checkLock) {
    if (checkLock)
        return SaveAs(pRecord, pRecord->ModifyUser);
    CIODBInfo dbInfo(m_pDB, m_strTable);
    return Write(dbInfo, pRecord);
}

int CIOFeldnamen::SaveAs(CFeldname* pRecord, const QString& writer) {
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    if (!HoldsLock(dbInfo, info, writer))
        return 0;
    return Write(dbInfo, pRecord);
}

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

QString CIOFeldnamen::MakeNew(CFeldname& record, const QString& caption, const CLogIn* pLogIn) {
    record.Clear();
    QString text = caption;
    const QString note = CutName(text, CFeldname::FeldBezWidth);
    record.FeldBez = text;
    StampNew(&record.CreateUser, &record.CreateDate, &record.ModifyUser, &record.ModifyDate,
             pLogIn);
    return note;
}

QString CIOFeldnamen::CreatedText(const CFeldname& record) const {
    const QString lineFeed = QStringLiteral("\n");
    return Message(360, {StripBlanked(record.CreateUser), StripBlanked(record.CreateDate), lineFeed,
                         StripBlanked(record.ModifyUser), StripBlanked(record.ModifyDate), lineFeed,
                         StripBlanked(record.OriginalFeldBez), lineFeed,
                         StripBlanked(record.OriginalFeldKurz)});
}

QString CIOFeldnamen::FieldColumnName(int code) {
    if (code >= kFirstCommField && code <= kLastCommField)
        return QStringLiteral("TESKOMM.KOMM%1").arg(code - 200);
    for (const FieldColumn& entry : kFieldColumns) {
        if (entry.code == code)
            return QString::fromLatin1(entry.column);
    }
    return QString();
}
