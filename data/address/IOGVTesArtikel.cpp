/*
 * Reads, lists and writes the rows of GVTesArtikel, the gifts given. The listing methods share one
 * course: set the statement, execute it, bind variables by column position, fetch until the code
 * is no longer SQL_SUCCESS, then drop the statement and answer the last fetch's code. OrderOf
 * supplies the sort for both ListSQL and ListRows, so the two keep the same order. Add is the one
 * write that chooses a key, and it does so inside its own transaction from the numbers ListAllNr
 * returns; Delete and Modify go through WriteInTransaction.
 */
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
    // A gift that is not found leaves the record as emptied above. The columns follow the order of
    // the select.
    return ReadRow({Column(&r.Nr), Column(&r.artnr), Column(&r.aktionnr), Column(&r.menge),
                    Column(&r.stesnr), Column(&r.etesnr),
                    Column(&r.datum, CGVTesArtikel::datumWidth)},
                   QStringLiteral("CIOGVTesArtikel::Read"));
}

// The sign gives the direction and the absolute value the column: -ByQuantity with the prefix "g."
// becomes "g.menge DESC". 0 and values without a case fall to the default of three columns.
QString CIOGVTesArtikel::OrderOf(int sort, const QString& prefix) {
    const bool descending = sort < 0;
    QStringList columns;
    switch (descending ? -sort : sort) {
    case ByDate:
        columns = {QStringLiteral("datum")};
        break;
    case ByRecipient:
        columns = {QStringLiteral("etesnr")};
        break;
    case ByQuantity:
        columns = {QStringLiteral("menge")};
        break;
    case ByArticle:
        columns = {QStringLiteral("artnr")};
        break;
    case BySender:
        columns = {QStringLiteral("stesnr")};
        break;
    default:
        columns = {QStringLiteral("aktionnr"), QStringLiteral("etesnr"), QStringLiteral("datum")};
        break;
    }
    for (QString& column : columns)
        column.prepend(prefix);
    QString order = columns.join(QStringLiteral(", "));
    if (descending)
        order += QStringLiteral(" DESC");
    return order;
}

// The order text goes in unquoted, which is possible because OrderOf builds it from fixed column
// names.
QString CIOGVTesArtikel::ListSQL(int campaign, int sort) {
    const QString order = OrderOf(sort, QString());
    if (campaign > 0)
        return Format(QStringLiteral("select Nr, aktionnr, etesnr, datum from GVTesArtikel where "
                                     "aktionnr = %d order by %s"),
                      {QString::number(campaign), order});
    return Format(
        QStringLiteral("select Nr, aktionnr, etesnr, datum from GVTesArtikel order by %s"),
        {order});
}

int CIOGVTesArtikel::ListRows(int campaign, int sort, QList<CGVGiftRow>* rows) {
    rows->clear();
    // One statement for the whole list: a row read per gift, recipient, article and sender
    // costs four round trips each on a server.
    QString sql = QStringLiteral(
        "select g.Nr, g.artnr, g.aktionnr, g.menge, g.stesnr, g.etesnr, g.datum, r.FIRMA, r.NAME, "
        "r.VORNAME, r.TITEL, r.ADRESSE, a.BEZ, s.NAME, s.VORNAME, s.TITEL from GVTesArtikel g "
        "left join ADRESSEN r on r.TESNR = g.etesnr left join GVARTIKEL a on a.ARTNR = g.artnr "
        "left join ADRESSEN s on s.TESNR = g.stesnr");
    if (campaign > 0)
        sql += Format(QStringLiteral(" where g.aktionnr = %d"), {QString::number(campaign)});
    // The prefix is needed because of the joins: artnr exists in both GVTesArtikel and GVARTIKEL,
    // and without "g." the sort by article would be ambiguous.
    sql += QStringLiteral(" order by ") + OrderOf(sort, QStringLiteral("g."));
    if (!SetSQL(sql))
        return m_nRetCode;
    m_strLastSQL = m_szSQL;
    if (!SQL_SUCCEEDED(Execute(QStringLiteral("CIOGVTesArtikel::ListRows"))))
        return m_nRetCode;
    CGVGiftRow row;
    // g refers into row, so one set of bound variables fills the gift and the joined texts
    // together, and each append stores a copy of the row.
    CGVTesArtikel& g = row.gift;
    // Sixteen variables for the sixteen selected columns, in the same order; a column added to the
    // select needs its place here too.
    Bind({Column(&g.Nr), Column(&g.artnr), Column(&g.aktionnr), Column(&g.menge), Column(&g.stesnr),
          Column(&g.etesnr), Column(&g.datum, CGVTesArtikel::datumWidth), Column(&row.firma, 40),
          Column(&row.name, 40), Column(&row.vorname, 40), Column(&row.titel, 40),
          Column(&row.adresse, 18), Column(&row.artikel, 50), Column(&row.senderName, 40),
          Column(&row.senderVorname, 40), Column(&row.senderTitel, 40)});
    while (FetchInto() == SQL_SUCCESS)
        rows->append(row);
    // Saved before the statement is dropped, so the answer stays that of the last fetch whatever
    // the cleanup does to m_nRetCode. SQL_NO_DATA means the list was read to its end.
    const int result = m_nRetCode;
    DropStatement();
    return result;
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
    // The list is emptied at the start, so after a failed execute the caller finds no numbers of
    // an earlier call.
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
    // Campaign 0 lifts the restriction to one campaign, and -ByDate gives "datum DESC". Add relies
    // on this list being complete when it looks for a free number.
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
    // Without newNumber the record's own Nr is used as it stands.
    int number = pRecord->Nr;
    SQLLEN rows = 0;
    if (ok && newNumber) {
        QList<uint32_t> numbers;
        // The order matters: the DBINFO row must be held before the numbers are listed, or two
        // writers could read the same list and choose the same number. Any code but SQL_NO_DATA
        // means the list broke off, and a number missing from it might be in use.
        ok = dbInfo.HoldKeyWriters(context) && ListAllNr(&numbers) == SQL_NO_DATA;
        number = ok ? dbInfo.FindFreeNumberUpTo(&info, numbers, MaxGifts) : 0;
    }
    // Reached with ok still true, so this is not a database error: either no number up to MaxGifts
    // was free, or the caller passed a record whose Nr is 0 or negative. A failed listing has
    // cleared ok and ends in -1 below.
    if (ok && number <= 0) {
        CIODBInfo::ShowMessage(
            Format(QStringLiteral("CIOGVTesArtikel::Skipped: %d"), {QString::number(number)}));
        return number;
    }
    if (ok) {
        // Must come before the statement is built, which reads Nr from the record. The record
        // keeps this number even if the insert then fails, so the return value decides.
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
    // With the login's Debug set to "1" the statement is copied to the clipboard and shown before
    // it runs. m_pLogIn can be null and is tested first.
    if (ok && m_pDB->m_pLogIn && StripBlanked(m_pDB->m_pLogIn->Debug) == QLatin1String("1")) {
        m_pDB->CopyToClipboard(m_szSQL);
        CServices::Messages().Show(m_szSQL);
    }
    ok = ok && dbInfo.ExecuteCount(m_szSQL, &rows, context);
    // End is called after a failure as well and is told of it through ok; -1 covers both a failed
    // insert and a failed End.
    return transaction.End(dbInfo, ok) ? number : -1;
}

int CIOGVTesArtikel::Delete(const CGVTesArtikel& record) {
    CIODBInfo dbInfo(m_pDB, QString());
    // m_nRetCode is set to 1 or 0 here and not to an ODBC code. Compare the answer with 1: 0 means
    // not written, although SQL_SUCCESS has the same value. If SetSQL refuses the text, nothing is
    // run.
    m_nRetCode = SetSQL(Format(QStringLiteral("delete from GVTesArtikel where Nr = %d"),
                               {QString::number(record.Nr)})) &&
                         WriteInTransaction(dbInfo, {m_szSQL})
                     ? 1
                     : 0;
    return m_nRetCode;
}

int CIOGVTesArtikel::Modify(const CGVTesArtikel& record) {
    CIODBInfo dbInfo(m_pDB, QString());
    // Campaign, recipient and date are not in the statement, so changes to them in the record do
    // not reach the table. The answer is 1 or 0 as in Delete.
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
    // Both lists grow in the same pass, so an index means the same gift in each.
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
    // Both branches must keep the join over etesnr; without it every address would be paired with
    // every gift.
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
    // tesnr and etesnr are equal through the join. Having them in the DISTINCT keeps two
    // recipients of the same name apart: 17 and 18 give two lines, while three gifts to 17 give
    // one.
    Bind({Column(&name, 40), Column(&vorname, 40), Column(&titel, 40), Column(&firma, 40),
          Column(&plz, 16), Column(&ort, 40), Column(&adresse, 18), Column(&tesnr),
          Column(&etesnr)});
    while (FetchInto() == SQL_SUCCESS) {
        // Appended together with the line below, so numbers and lines stay in step and a chosen
        // line leads to its recipient.
        numbers->append(uint32_t(etesnr));
        QString line =
            Format(QStringLiteral("%s\t%s\t%s\t%s\t%s\t%s\t%s"),
                   {name, vorname, titel, firma, plz, ort, WithoutLeadingBlanks(adresse)});
        // Two blanks become one, twice, as the list shows the lines.
        line.replace(QLatin1String("  "), QLatin1String(" "));
        // One pass halves a run of blanks: four become two and then one. Longer runs are not fully
        // closed: five become three and then two.
        line.replace(QLatin1String("  "), QLatin1String(" "));
        lines->append(line);
    }
    const int result = m_nRetCode;
    DropStatement();
    return result;
}
