#include "address/IOGVTesArtikel.h"

#include "DBInfoSQL.h"
#include "ExDatabase.h"
#include "IODBInfo.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTrim.h"
#include "WriteTransaction.h"

#include <sqlext.h>

CIOGVTesArtikel::CIOGVTesArtikel(CExDatabase* pDB)
    : CIOLookupTable(pDB, QStringLiteral("GVTESARTIKEL")) {}

int CIOGVTesArtikel::Read(int nr, CGVTesArtikel* pRecord) {
    *pRecord = CGVTesArtikel();
    SetSQL(Format(QStringLiteral("select Nr, artnr, aktionnr, menge, stesnr, etesnr, datum from "
                                 "GVTesArtikel where Nr = %d"),
                  {QString::number(nr)}));
    CGVTesArtikel& r = *pRecord;
    return ReadRow({Column(&r.Nr), Column(&r.artnr), Column(&r.aktionnr), Column(&r.menge),
                    Column(&r.stesnr), Column(&r.etesnr),
                    Column(&r.datum, CGVTesArtikel::datumWidth)},
                   QStringLiteral("CIOGVTesArtikel::Read"));
}

QString CIOGVTesArtikel::ListSQL(int campaign, int sort) {
    const bool descending = sort < 0;
    QString order;
    switch (descending ? -sort : sort) {
    case ByDate:
        order = QStringLiteral("datum");
        break;
    case ByRecipient:
        order = QStringLiteral("etesnr");
        break;
    case ByQuantity:
        order = QStringLiteral("menge");
        break;
    case ByArticle:
        order = QStringLiteral("artnr");
        break;
    case BySender:
        order = QStringLiteral("stesnr");
        break;
    default:
        order = QStringLiteral("aktionnr, etesnr, datum");
        break;
    }
    if (descending)
        order += QStringLiteral(" DESC");
    if (campaign > 0)
        return Format(QStringLiteral("select Nr, aktionnr, etesnr, datum from GVTesArtikel where "
                                     "aktionnr = %d order by %s"),
                      {QString::number(campaign), order});
    return Format(
        QStringLiteral("select Nr, aktionnr, etesnr, datum from GVTesArtikel order by %s"),
        {order});
}

int CIOGVTesArtikel::List1(int campaign, QList<uint32_t>* numbers, int sort) {
    numbers->clear();
    SetSQL(ListSQL(campaign, sort));
    m_strLastSQL = m_szSQL;
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOGVTesArtikel::List1"))))
        return m_nRetCode;
    // Only the number is read; the other columns are those the dialogs sort and show by.
    int32_t nr = 0;
    Bind({Column(&nr)});
    while (FetchInto() == SQL_SUCCESS)
        numbers->append(uint32_t(nr));
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

int CIOGVTesArtikel::ListNr(QList<uint32_t>* numbers) {
    return ListAllNr(numbers);
}

int CIOGVTesArtikel::ListAllNr(QList<uint32_t>* numbers) {
    return List1(0, numbers, -ByDate);
}

int CIOGVTesArtikel::Add(CGVTesArtikel* pRecord, bool newNumber) {
    const QString context = QStringLiteral("CIOGVTesArtikel::Add");
    CDBInfoSQL info;
    CIODBInfo dbInfo(m_pDB, m_strTable);
    // The number is chosen and the gift inserted in one transaction that first writes the
    // table's DBINFO row: a second writer waits there until this one has ended and then lists
    // this gift's number too. Left without End (no number), it is rolled back.
    CWriteTransaction transaction(m_pDB);
    bool ok = transaction.Usable();
    int number = pRecord->Nr;
    SQLLEN rows = 0;
    if (ok && newNumber) {
        QList<uint32_t> numbers;
        ok = dbInfo.HoldKeyWriters(context) && ListAllNr(&numbers) == SQL_NO_DATA;
        number = ok ? dbInfo.FindFreeNumberUpTo(&info, numbers, MaxGifts) : 0;
    }
    if (ok && number <= 0) {
        CIODBInfo::ShowMessage(
            Format(QStringLiteral("CIOGVTesArtikel::Skipped: %d"), {QString::number(number)}));
        return number;
    }
    if (ok) {
        pRecord->Nr = number;
        const CGVTesArtikel& r = *pRecord;
        ok = SetSQL(
            Format(QStringLiteral("insert into GVTESARTIKEL (Nr, artnr, aktionnr, menge, "
                                  "stesnr, etesnr, datum) values (%d , %d , %d , %d , %d "
                                  ", %d , '%s')"),
                   {QString::number(r.Nr), QString::number(r.artnr), QString::number(r.aktionnr),
                    QString::number(r.menge), QString::number(r.stesnr), QString::number(r.etesnr),
                    m_pDB->Quote(r.datum)}));
    }
    if (ok && m_pDB->m_pLogIn && StripBlanked(m_pDB->m_pLogIn->Debug) == QLatin1String("1")) {
        m_pDB->CopyToClipboard(m_szSQL);
        CServices::Messages().Show(m_szSQL);
    }
    ok = ok && dbInfo.ExecuteCount(m_szSQL, &rows, context);
    return transaction.End(dbInfo, ok) ? number : -1;
}

int CIOGVTesArtikel::Delete(const CGVTesArtikel& record) {
    CIODBInfo dbInfo(m_pDB, QString());
    m_nRetCode = SetSQL(Format(QStringLiteral("delete from GVTesArtikel where Nr = %d"),
                               {QString::number(record.Nr)})) &&
                         WriteInTransaction(dbInfo, {m_szSQL})
                     ? 1
                     : 0;
    return m_nRetCode;
}

int CIOGVTesArtikel::Modify(const CGVTesArtikel& record) {
    CIODBInfo dbInfo(m_pDB, QString());
    m_nRetCode = SetSQL(Format(QStringLiteral("update GVTesArtikel set artnr = %d, menge = %d, "
                                              "stesnr = %d where Nr = %d"),
                               {QString::number(record.artnr), QString::number(record.menge),
                                QString::number(record.stesnr), QString::number(record.Nr)})) &&
                         WriteInTransaction(dbInfo, {m_szSQL})
                     ? 1
                     : 0;
    return m_nRetCode;
}

int CIOGVTesArtikel::List2(QList<uint32_t>* numbers, QStringList* texts) {
    numbers->clear();
    texts->clear();
    SetSQL(QStringLiteral("select Nr from GVTesArtikel order by nr"));
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOGVTesArtikel::List2"))))
        return m_nRetCode;
    int32_t nr = 0;
    Bind({Column(&nr)});
    while (FetchInto() == SQL_SUCCESS) {
        numbers->append(uint32_t(nr));
        texts->append(QString::number(nr));
    }
    const int result = m_nRetCode;
    DropStatement();
    return result;
}

int CIOGVTesArtikel::List3(int campaign, QList<uint32_t>* numbers, QStringList* lines) {
    numbers->clear();
    lines->clear();
    // The join leaves out the gifts whose recipient address is gone; DISTINCT over the
    // recipient's columns names each recipient once however many gifts he got.
    const QString select = QStringLiteral(
        "select distinct ADRESSEN.name, ADRESSEN.vorname, ADRESSEN.titel, ADRESSEN.FIRMA, "
        "ADRESSEN.PLZ, ADRESSEN.ORT, ADRESSEN.adresse, tesnr, etesnr from ADRESSEN, gvtesartikel "
        "where ");
    const QString order = QStringLiteral(" order by ADRESSEN.name, ADRESSEN.vorname");
    if (campaign > 0)
        SetSQL(select +
               Format(QStringLiteral("gvtesartikel.aktionnr = %d and etesnr = ADRESSEN.tesnr"),
                      {QString::number(campaign)}) +
               order);
    else
        SetSQL(select + QStringLiteral("etesnr = ADRESSEN.tesnr") + order);
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOGVTesArtikel::List3"))))
        return m_nRetCode;
    QString name, vorname, titel, firma, plz, ort, adresse;
    int32_t tesnr = 0;
    int32_t etesnr = 0;
    Bind({Column(&name, 40), Column(&vorname, 40), Column(&titel, 40), Column(&firma, 40),
          Column(&plz, 16), Column(&ort, 40), Column(&adresse, 18), Column(&tesnr),
          Column(&etesnr)});
    while (FetchInto() == SQL_SUCCESS) {
        numbers->append(uint32_t(etesnr));
        QString line =
            Format(QStringLiteral("%s\t%s\t%s\t%s\t%s\t%s\t%s"),
                   {name, vorname, titel, firma, plz, ort, WithoutLeadingBlanks(adresse)});
        // Two blanks become one, twice, as the list shows the lines.
        line.replace(QLatin1String("  "), QLatin1String(" "));
        line.replace(QLatin1String("  "), QLatin1String(" "));
        lines->append(line);
    }
    const int result = m_nRetCode;
    DropStatement();
    return result;
}
