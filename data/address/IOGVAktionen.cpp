/*
 * Builds the statements for the rows of GVAktion and leaves running them to the helpers of
 * CIOGiftTable. A read first sets its text with SetSQL and then calls ReadRow or ListRows, which
 * are given only the columns or lists to fill, so that order must stay. Writes pass their text to
 * AddNumbered, ModifyNumbered or DeleteWithGifts. The locked and the direct variants share one
 * statement builder and differ in the login: a null pointer marks the direct write.
 */
#include "address/IOGVAktionen.h"

#include "ExDatabase.h"
#include "LogIn.h"

// DBINFO guards the campaigns under the lock name AKTIONEN.
CIOGVAktionen::CIOGVAktionen(CExDatabase* pDB) : CIOGiftTable(pDB, QStringLiteral("AKTIONEN")) {}

int CIOGVAktionen::Read(int aktionNr, CGVAktion* pRecord) {
    *pRecord = CGVAktion();
    SetSQL(Format(QStringLiteral("select AktionNr, Bez, von, bis from GVAktion where AktionNr = "
                                 "%d"),
                  {QString::number(aktionNr)}));
    CGVAktion& r = *pRecord;
    // Columns are bound by position, so this list must keep the order of the select above.
    return ReadRow({Column(&r.AktionNr), Column(&r.Bez, CGVAktion::BezWidth),
                    Column(&r.von, CGVAktion::vonWidth), Column(&r.bis, CGVAktion::bisWidth)},
                   QStringLiteral("CIOGVAktionen::Read"));
}

int CIOGVAktionen::List(QList<uint32_t>* numbers, const QString& day) {
    QStringList names;
    if (day.isEmpty())
        return ListAll(numbers, &names);
    const QString quoted = m_pDB->Quote(day);
    // The period is compared as text, which works because year, month and day stand in falling
    // weight: '20240310' lies between '20240301' and '20240331'.
    SetSQL(Format(QStringLiteral("select AktionNr, bez from GVAktion where von <= '%s' and "
                                 "bis >= '%s' order by Bez"),
                  {quoted, quoted}));
    return ListRows(CGVAktion::BezWidth, numbers, &names, QStringLiteral("CIOGVAktionen::List"));
}

int CIOGVAktionen::ListAll(QList<uint32_t>* numbers, QStringList* names) {
    SetSQL(QStringLiteral("select AktionNr, Bez from GVAktion order by Bez"));
    return ListRows(CGVAktion::BezWidth, numbers, names, QStringLiteral("CIOGVAktionen::List"));
}

QString CIOGVAktionen::InsertSQL(const CGVAktion& r) const {
    return Format(QStringLiteral("insert into GVAKTION (AktionNr, Bez, von, bis) values (%d , "
                                 "'%s', '%s', '%s')"),
                  {QString::number(r.AktionNr), m_pDB->Quote(r.Bez), m_pDB->Quote(r.von),
                   m_pDB->Quote(r.bis)});
}

QString CIOGVAktionen::UpdateSQL(const CGVAktion& r) const {
    return Format(QStringLiteral("update GVAktion set Bez = '%s', von = '%s', bis = '%s' where "
                                 "AktionNr = %d"),
                  {m_pDB->Quote(r.Bez), m_pDB->Quote(r.von), m_pDB->Quote(r.bis),
                   QString::number(r.AktionNr)});
}

int CIOGVAktionen::Add(const CLogIn& login, CGVAktion* pRecord, bool check) {
    // The insert is passed as a function and not as finished text: AddNumbered gets the address of
    // AktionNr, and the statement takes the number that stands there when it is built.
    return AddNumbered(&login, check, &pRecord->AktionNr,
                       [this, pRecord] { return InsertSQL(*pRecord); });
}

int CIOGVAktionen::AddDirect(CGVAktion* pRecord, bool newNumber) {
    return AddNumbered(nullptr, newNumber, &pRecord->AktionNr,
                       [this, pRecord] { return InsertSQL(*pRecord); });
}

// AktionNr serves only to find the row; a campaign cannot be renumbered this way.
int CIOGVAktionen::Modify(const CLogIn& login, const CGVAktion& record) {
    return ModifyNumbered(&login, [this, &record] { return UpdateSQL(record); });
}

int CIOGVAktionen::ModifyDirect(const CGVAktion& record) {
    return ModifyNumbered(nullptr, [this, &record] { return UpdateSQL(record); });
}

// Both statements go in one call, so that no gift is left pointing to a campaign that is gone.
int CIOGVAktionen::Delete(const CLogIn& login, const CGVAktion& record) {
    const QString nr = QString::number(record.AktionNr);
    return DeleteWithGifts(
        login, Format(QStringLiteral("delete from GVAktion where AktionNr = %d"), {nr}),
        Format(QStringLiteral("delete from GVTesArtikel where AktionNr = %d"), {nr}));
}

// The reset also drops any number the record held; NewName then fills Bez and supplies the text
// returned.
QString CIOGVAktionen::MakeNew(CGVAktion* pRecord, const QString& name, int) {
    *pRecord = CGVAktion();
    return NewName(name, &pRecord->Bez);
}
