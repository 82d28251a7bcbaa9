/*
 * Reads and writes the titles of VGTITEL as CTitel records, as number and text lists, or as keys
 * with short and long forms. Read and ReadAll share one select text and one column binding, so a
 * record looks the same whichever of them filled it. List and ReadAll sort by the same German
 * order of the short form, which keeps their rows in step. Writes take the user from the record's
 * ModifyUser and build their SQL from the record.
 */
#include "lookup/IOTitel.h"

#include "ExDatabase.h"

#include "IOBulkCommon.h"
#include "TesCommonStruct.h"
#include "core/DbmsDialect.h"
#include "lookup/LockedWrite.h"
#include "lookup/LookupRows.h"

CIOTitel::CIOTitel(CExDatabase* pDB) : CIOLookupTable(pDB, QStringLiteral("VGTITEL")) {}

namespace {

// Ends in a blank because Read appends a where clause and ReadAll an order by directly to it. Its
// eight columns have to stay in the order of Columns.
const QString kTitelRows =
    QStringLiteral("select TitelNr, TitelKurzBez,TitelLangBez, TitelStatus, CreateUser, "
                   "CreateDate, ModifyUser, ModifyDate from VGTitel ");

} // namespace

// Binds the fields of r itself, so the record has to outlive the read that uses the list. It is
// static so that ReadAll can pass it on as a plain function, to be applied to one record after
// another.
QList<CIOLookupTable::Column> CIOTitel::Columns(CTitel& r) {
    return {Column(&r.TitelNr),
            Column(&r.TitelKurzBez, CTitel::TitelKurzBezWidth),
            Column(&r.TitelLangBez, CTitel::TitelLangBezWidth),
            Column(&r.TitelStatus),
            Column(&r.CreateUser, CTitel::CreateUserWidth),
            Column(&r.CreateDate, CTitel::CreateDateWidth),
            Column(&r.ModifyUser, CTitel::ModifyUserWidth),
            Column(&r.ModifyDate, CTitel::ModifyDateWidth)};
}

int CIOTitel::Read(int key, CTitel* pRecord) {
    // Key 0 stands for no title: the record is blanked and 0 answered without a query.
    pRecord->Clear();
    if (key == 0)
        return 0;
    SetSQL(kTitelRows + Format(QStringLiteral("where TitelNr = %d order by TitelKurzBez"),
                               {QString::number(key)}));
    return ReadRow(Columns(*pRecord), QStringLiteral("CIOTitel::Read"));
}

int CIOTitel::ReadAll(QList<CTitel>* rows) {
    return ReadRecords(kTitelRows + QStringLiteral("order by ") +
                           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("TitelKurzBez")),
                       &Columns, QStringLiteral("CIOTitel::ReadAll"), rows);
}

int CIOTitel::List(QList<uint32_t>* keys, QStringList* texts) {
    SetSQL(QStringLiteral("select TitelNr, TitelKurzBez from VGTitel order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("TitelKurzBez")));
    return ListRows(CTitel::TitelKurzBezWidth, keys, texts, QStringLiteral("CIOTitel::List"));
}

int CIOTitel::ListIds(QList<uint32_t>* keys) {
    QStringList texts;
    return List(keys, &texts);
}

void CIOTitel::BulkList(QList<int32_t>* keys, QStringList* shortForms, QStringList* longForms) {
    CIOBulkCommon reader(m_pDB);
    reader.m_strTable = m_strTable;
    reader.m_strKeyColumn = QStringLiteral("TITELNR");
    reader.m_strTextColumn = QStringLiteral("TITELKURZBEZ");
    reader.m_strTextColumn2 = QStringLiteral("TITELLANGBEZ");
    QList<QStringList> rows;
    // The three lists are replaced together and only when rows arrived; otherwise they keep what
    // the caller had in them. The rooms match the reader's columns: the number, then two texts of
    // up to 249 characters.
    if (LookupRows::Read(reader, {0, 250, 250}, &rows)) {
        keys->clear();
        shortForms->clear();
        longForms->clear();
        for (const QStringList& row : rows) {
            keys->append(row.at(0).toInt());
            shortForms->append(row.at(1));
            longForms->append(row.at(2));
        }
    }
    // A title stored as "Dr." with a blank long form is handed out with "Dr." in both lists. The
    // loop also runs over lists kept from before, whose lengths may differ, so it stops at the
    // shorter one.
    for (qsizetype i = 0; i < shortForms->size() && i < longForms->size(); ++i) {
        if (StripBlanked((*longForms)[i]).isEmpty())
            (*longForms)[i] = shortForms->at(i);
    }
}

int CIOTitel::Add(CTitel* pRecord, bool newNumber) {
    return AddRow(
        newNumber, pRecord->ModifyUser, &pRecord->TitelNr, 250,
        [this](QList<uint32_t>* keys) { return ListIds(keys); },
        [this, pRecord] {
            // Evaluated when AddRow asks for the statement, so TitelNr is the value it holds at
            // that moment and not the one it had when Add was called.
            const CTitel& r = *pRecord;
            return Format(QStringLiteral("insert into VGTITEL (TitelNr, TitelKurzBez, "
                                         "TitelLangBez, TitelStatus, CreateUser, CreateDate, "
                                         "ModifyUser, ModifyDate) values (%d , '%s', '%s', %d, "
                                         "'%s', '%s', '%s', '%s')"),
                          {QString::number(r.TitelNr), m_pDB->Quote(r.TitelKurzBez),
                           m_pDB->Quote(r.TitelLangBez), QString::number(r.TitelStatus),
                           m_pDB->Quote(r.CreateUser), m_pDB->Quote(r.CreateDate),
                           m_pDB->Quote(r.ModifyUser), m_pDB->Quote(r.ModifyDate)});
        });
}

int CIOTitel::Modify(CTitel* pRecord) {
    return ModifyRow(pRecord->ModifyUser, [this, pRecord] {
        const CTitel& r = *pRecord;
        // Numbers go in as %d without quote marks, texts as '%s' through Quote. The six values
        // follow the placeholders, with the key last; the creation stamp is left alone.
        return Format(QStringLiteral("update VGTitel set TitelKurzBez = '%s', TitelLangBez = '%s', "
                                     "TitelStatus = %d, ModifyUser = '%s', ModifyDate = '%s' "
                                     "where TitelNr = %d"),
                      {m_pDB->Quote(r.TitelKurzBez), m_pDB->Quote(r.TitelLangBez),
                       QString::number(r.TitelStatus), m_pDB->Quote(r.ModifyUser),
                       m_pDB->Quote(r.ModifyDate), QString::number(r.TitelNr)});
    });
}

QString CIOTitel::MakeNew(CTitel* pRecord, const QString& text, const CLogIn* pLogIn) {
    // The fields are reset one by one, so a field added to CTitel needs a line here too. Status 0
    // keeps a new title out of letter salutations until it is changed.
    pRecord->TitelNr = 0;
    pRecord->TitelStatus = 0;
    pRecord->TitelLangBez.clear();
    QString name = text;
    // A text of 25 characters is cut to the 20 of the short form, and the note is returned for the
    // caller.
    const QString note = CutName(name, CTitel::TitelKurzBezWidth);
    pRecord->TitelKurzBez = name;
    StampNew(&pRecord->CreateUser, &pRecord->CreateDate, &pRecord->ModifyUser, &pRecord->ModifyDate,
             pLogIn);
    return note;
}

QString CIOTitel::CreatedText(const CTitel& record) const {
    return CIOLookupTable::CreatedText(record.CreateUser, record.CreateDate, record.ModifyUser,
                                       record.ModifyDate);
}

int CIOTitel::Delete(const CTitel& record) {
    return LockedWrite::Run(*this, record.ModifyUser,
                            {Format(QStringLiteral("delete from VGTitel where TitelNr = %d"),
                                    {QString::number(record.TitelNr)})});
}
