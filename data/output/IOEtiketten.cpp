/*
 * Builds the SQL that reads, lists, inserts, changes and deletes label definitions in LABELS; the
 * base class and CTableWrite run it. Read makes a second query, on LABELUSERPRINTERS, for a
 * definition with a negative USERNR. The insert and the update take their common values from one
 * helper, so both column lists follow its order. The number lists rest on List, and ReadAllLabels
 * goes from those numbers back through Read. Delete needs the table lock held under the record's
 * MODIFYUSER.
 */
#include "output/IOEtiketten.h"

#include "ExDatabase.h"
#include "IODBInfo.h"
#include "TesCommonStruct.h"
#include "core/DbmsDialect.h"
#include "core/TableWrite.h"

#include <sqlext.h>

namespace {

// The columns from USERNR to LFCOLOR as both statements write them, texts quoted.
QStringList DefinitionValues(const CExDatabase& db, const CEtikett& r) {
    // These 34 values fill the placeholders by position, in the column order of Add's insert and
    // Modify's update. A new column has to go into both statements at the place its value takes
    // here, and into the select list and the bindings of Read.
    return {QString::number(r.USERNR),
            db.Quote(r.BEZ),
            QString::number(r.SELF),
            QString::number(r.ZENTRIERT),
            QString::number(r.ENDLOS),
            QString::number(r.XBREITE),
            QString::number(r.YBREITE),
            QString::number(r.XABSTAND),
            QString::number(r.YABSTAND),
            QString::number(r.ANZSPALTEN),
            QString::number(r.ZEILENPROSEITE),
            QString::number(r.XSTARTOFFS),
            QString::number(r.YSTARTOFFS),
            QString::number(r.XENDOFFS),
            QString::number(r.YTES),
            QString::number(r.XTES),
            db.Quote(r.PRINTER),
            db.Quote(r.DEVICE),
            db.Quote(r.PORT),
            QString::number(r.LFHEIGHT),
            QString::number(r.LFWIDTH),
            QString::number(r.LFESCAPEMENT),
            QString::number(r.LFORIENTATION),
            QString::number(r.LFWEIGHT),
            QString::number(r.LFITALIC),
            QString::number(r.LFUNDERLINE),
            QString::number(r.LFSTRIKEOUT),
            QString::number(r.LFCHARSET),
            QString::number(r.LFOUTPRECISISON),
            QString::number(r.LFCLIPPRECISION),
            QString::number(r.LFQUALITIY),
            QString::number(r.LFPITCHANDFAMILY),
            db.Quote(r.LFFACENAME),
            QString::number(r.LFCOLOR)};
}

} // namespace

CIOEtiketten::CIOEtiketten(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("LABELS")) {}

// The label number alone picks the definition; userNr matters just for the printer. ReadLabel
// passes -1, so for a definition of all users the second query looks for a printer row of user -1.
int CIOEtiketten::Read(int labelNr, CEtikett* pRecord, int userNr) {
    // ReadAllLabels hands in the same record for label after label; without the emptying, a read
    // that finds nothing would leave the previous label's values in it.
    pRecord->Clear();
    // DEVICE of LABELS is written but never read back: the device text is the user's.
    SetSQL(Format(
        QStringLiteral("Select LABELNR , USERNR , BEZ , SELF , ZENTRIERT , ENDLOS , XBREITE , "
                       "YBREITE , XABSTAND , YABSTAND , ANZSPALTEN , ZEILENPROSEITE , XSTARTOFFS "
                       ", YSTARTOFFS , XENDOFFS , YTES , XTES , PORT, PRINTER, LFHEIGHT , LFWIDTH "
                       ", LFESCAPEMENT , LFORIENTATION , LFWEIGHT , LFITALIC , LFUNDERLINE , "
                       "LFSTRIKEOUT , LFCHARSET , LFOUTPRECISISON , LFCLIPPRECISION , LFQUALITIY "
                       ", LFPITCHANDFAMILY , LFFACENAME , LFCOLOR , CREATEUSER , MODIFYUSER , "
                       "CREATEDATE , MODIFYDATE from LABELS where LABELNR = %d"),
        {QString::number(labelNr)}));
    CEtikett& r = *pRecord;
    // Columns are bound by position in the select list, where PORT comes before PRINTER, the other
    // way round from DefinitionValues. Swapping the two here would compile and mix up the texts.
    const int found = ReadRow({Column(&r.LABELNR),
                               Column(&r.USERNR),
                               Column(&r.BEZ, CEtikett::BEZWidth),
                               Column(&r.SELF),
                               Column(&r.ZENTRIERT),
                               Column(&r.ENDLOS),
                               Column(&r.XBREITE),
                               Column(&r.YBREITE),
                               Column(&r.XABSTAND),
                               Column(&r.YABSTAND),
                               Column(&r.ANZSPALTEN),
                               Column(&r.ZEILENPROSEITE),
                               Column(&r.XSTARTOFFS),
                               Column(&r.YSTARTOFFS),
                               Column(&r.XENDOFFS),
                               Column(&r.YTES),
                               Column(&r.XTES),
                               Column(&r.PORT, CEtikett::PORTWidth),
                               Column(&r.PRINTER, CEtikett::PRINTERWidth),
                               Column(&r.LFHEIGHT),
                               Column(&r.LFWIDTH),
                               Column(&r.LFESCAPEMENT),
                               Column(&r.LFORIENTATION),
                               Column(&r.LFWEIGHT),
                               Column(&r.LFITALIC),
                               Column(&r.LFUNDERLINE),
                               Column(&r.LFSTRIKEOUT),
                               Column(&r.LFCHARSET),
                               Column(&r.LFOUTPRECISISON),
                               Column(&r.LFCLIPPRECISION),
                               Column(&r.LFQUALITIY),
                               Column(&r.LFPITCHANDFAMILY),
                               Column(&r.LFFACENAME, CEtikett::LFFACENAMEWidth),
                               Column(&r.LFCOLOR),
                               Column(&r.CREATEUSER, CEtikett::CREATEUSERWidth),
                               Column(&r.MODIFYUSER, CEtikett::MODIFYUSERWidth),
                               Column(&r.CREATEDATE, CEtikett::CREATEDATEWidth),
                               Column(&r.MODIFYDATE, CEtikett::MODIFYDATEWidth)},
                              QStringLiteral("CIOEtiketten::Read2"));
    // A definition of one user, no such definition, or a failed read: nothing more to ask.
    if (r.USERNR >= 0 || !SQL_SUCCEEDED(found))
        return found;

    SetSQL(Format(QStringLiteral("Select PRINTER , DEVICE , PORT from LABELUSERPRINTERS where "
                                 "LABELNR = %d AND USERNR = %d"),
                  {QString::number(labelNr), QString::number(userNr)}));
    // Set before the fetch, so it holds with or without a printer row. Read for user 7, a
    // definition of all users carries USERNR 7, and Modify writes USERNR as it stands; to keep the
    // definition common, the caller has to restore the negative number first.
    r.USERNR = userNr;
    // A 100 from here means that the user has no printer row, not that the definition is missing.
    return ReadRow({Column(&r.PRINTER, CEtikett::PRINTERWidth),
                    Column(&r.DEVICE, CEtikett::DEVICEWidth), Column(&r.PORT, CEtikett::PORTWidth)},
                   QStringLiteral("CIOEtiketten::Read1"));
}

int CIOEtiketten::List(QList<uint32_t>* numbers, QStringList* names, int userNr) {
    // The -1 is caught here because it asks for every user's definitions, not just for the rows
    // with UserNr -1. Both texts end in a comma, so the term from GermanOrder becomes the last
    // sort key and orders labels of equal layout by name.
    if (userNr == -1)
        SetSQL(QStringLiteral("select LABELNR, Bez, Endlos, AnzSpalten, ZeilenProSeite from "
                              "LABELS order by Endlos, AnzSpalten, ZeilenProSeite, ") +
               CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("Bez")));
    else
        SetSQL(Format(QStringLiteral("select LABELNR, Bez, Endlos, AnzSpalten, ZeilenProSeite "
                                     "from Labels where UserNr = -1 or UserNr = %d order by "
                                     "AnzSpalten, ZeilenProSeite, "),
                      {QString::number(userNr)}) +
               CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("Bez")));
    return ListRows(CEtikett::BEZWidth, numbers, names, QStringLiteral("CIOEtiketten::List"));
}

int CIOEtiketten::ListIds(QList<uint32_t>* numbers, int userNr) {
    QStringList names;
    return List(numbers, &names, userNr);
}

// One query gives the numbers, then Read asks once or twice per label: 40 labels, 30 of them for
// all users, make 1 + 40 + 30 = 71 queries.
QList<CEtikett> CIOEtiketten::ReadAllLabels() {
    QList<uint32_t> numbers;
    ListIdsAll(&numbers);
    QList<CEtikett> labels;
    CEtikett label;
    for (uint32_t number : numbers) {
        ReadLabel(int(number), &label);
        // The number is compared instead of ReadLabel's answer, which is 100 also for a definition
        // of all users without a printer row for user -1. Testing for 0 would drop such labels.
        if (label.LABELNR == int32_t(number))
            labels << label;
    }
    return labels;
}

// AddRow gets the address of LABELNR and a lambda for the insert, because the statement has to be
// built after a new number has been put into the record; built beforehand it would carry the old
// one. With 1, 2 and 4 in use, a new label gets 3.
int CIOEtiketten::Add(CEtikett* pRecord, bool newNumber) {
    return AddRow(
        newNumber, pRecord->MODIFYUSER, &pRecord->LABELNR, 250,
        [this](QList<uint32_t>* numbers) { return ListIdsAll(numbers); },
        [this, pRecord] {
            const CEtikett& r = *pRecord;
            return Format(
                QStringLiteral(
                    "insert into LABELS (LABELNR, USERNR, BEZ, SELF, ZENTRIERT, ENDLOS, XBREITE, "
                    "YBREITE, XABSTAND, YABSTAND, ANZSPALTEN, ZEILENPROSEITE, XSTARTOFFS, "
                    "YSTARTOFFS, XENDOFFS, YTES, XTES, PRINTER, DEVICE, PORT, LFHEIGHT, LFWIDTH, "
                    "LFESCAPEMENT, LFORIENTATION, LFWEIGHT, LFITALIC, LFUNDERLINE, LFSTRIKEOUT, "
                    "LFCHARSET, LFOUTPRECISISON, LFCLIPPRECISION, LFQUALITIY, LFPITCHANDFAMILY, "
                    "LFFACENAME, LFCOLOR, CreateUser, CreateDate, ModifyUser, ModifyDate) values "
                    "(%d, %d, '%s',%d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, "
                    "'%s','%s', '%s', %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, '%s', "
                    "%d,'%s','%s', '%s', '%s')"),
                QStringList{QString::number(r.LABELNR)} + DefinitionValues(*m_pDB, r) +
                    QStringList{m_pDB->Quote(r.CREATEUSER), m_pDB->Quote(r.CREATEDATE),
                                m_pDB->Quote(r.MODIFYUSER), m_pDB->Quote(r.MODIFYDATE)});
        });
}

int CIOEtiketten::Modify(CEtikett* pRecord) {
    return ModifyRow(pRecord->MODIFYUSER, [this, pRecord] {
        const CEtikett& r = *pRecord;
        // LABELNR comes last because its placeholder is the one in the where clause. It is the key
        // and stays, whereas USERNR is among the set columns, so the update can give a definition
        // to another owner.
        return Format(
            QStringLiteral(
                "update LABELS set USERNR = %d, BEZ = '%s', SELF = %d, ZENTRIERT = %d, ENDLOS = "
                "%d, XBREITE = %d, YBREITE = %d, XABSTAND = %d, YABSTAND = %d, ANZSPALTEN = %d, "
                "ZEILENPROSEITE = %d, XSTARTOFFS = %d, YSTARTOFFS = %d, XENDOFFS = %d, YTES = "
                "%d, XTES = %d, PRINTER = '%s', DEVICE = '%s', PORT = '%s', LFHEIGHT = %d, "
                "LFWIDTH = %d, LFESCAPEMENT = %d, LFORIENTATION = %d, LFWEIGHT = %d, LFITALIC = "
                "%d, LFUNDERLINE = %d, LFSTRIKEOUT = %d, LFCHARSET = %d, LFOUTPRECISISON = %d, "
                "LFCLIPPRECISION = %d, LFQUALITIY = %d, LFPITCHANDFAMILY = %d, LFFACENAME = "
                "'%s', LFCOLOR = %d, ModifyUser = '%s', ModifyDate = '%s' where LABELNR = %d"),
            DefinitionValues(*m_pDB, r) + QStringList{m_pDB->Quote(r.MODIFYUSER),
                                                      m_pDB->Quote(r.MODIFYDATE),
                                                      QString::number(r.LABELNR)});
    });
}

int CIOEtiketten::Delete(const CEtikett& record) {
    CIODBInfo dbInfo(m_pDB, m_strTable);
    const QStringList key{QString::number(record.LABELNR)};
    // The && keeps the three statements from running without the lock. Printer rows and format
    // references must go together with the label, because Add gives out the smallest free number:
    // after label 3 is deleted, a new label can become 3 and would inherit what was left behind. A
    // missing lock and a failed write both end in 0.
    m_nRetCode =
        CTableWrite::HoldsLock(m_pDB, dbInfo, record.MODIFYUSER) &&
                CTableWrite::Run(
                    m_pDB, dbInfo,
                    {Format(QStringLiteral("delete from LABELS where LABELNR = %d"), key),
                     Format(QStringLiteral("delete from LabelUserPrinters where LabelNr = %d"),
                            key),
                     Format(QStringLiteral("update ausformate set FORMATLABELNR = 0 where "
                                           "FORMATLABELNR = %d"),
                            key)})
            ? 1
            : 0;
    return m_nRetCode;
}

QString CIOEtiketten::MakeNew(CEtikett* pRecord, const QString& name, const CLogIn* pLogIn) {
    pRecord->Clear();
    // CutName shortens its argument in place, so it works on a copy of the const name. The limit
    // is the width with which Read binds BEZ.
    QString bez = name;
    const QString note = CutName(bez, CEtikett::BEZWidth);
    pRecord->BEZ = bez;
    StampNew(&pRecord->CREATEUSER, &pRecord->CREATEDATE, &pRecord->MODIFYUSER, &pRecord->MODIFYDATE,
             pLogIn);
    return note;
}

// The base class method with four parameters is hidden by this one of the same name; without the
// qualifier the call would not compile.
QString CIOEtiketten::CreatedText(const CEtikett& record) const {
    return CIOLookupTable::CreatedText(record.CREATEUSER, record.CREATEDATE, record.MODIFYUSER,
                                       record.MODIFYDATE);
}
