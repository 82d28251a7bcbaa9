/*
 * Builds the statements for the rows of GVArtikel and has the helpers of CIOGiftTable run them.
 * Reads go through SetSQL followed by ReadRow or ListRows; writes hand their text, or a function
 * that makes it, to the numbered add and modify helpers or to DeleteWithGifts. Each add and modify
 * exists with a login and with a null login for the direct write, both over the same builder. The
 * record's ArtNr is the key throughout.
 */
#include "address/IOGVArtikel.h"

#include "ExDatabase.h"
#include "LogIn.h"
#include "core/DbmsDialect.h"

// DBINFO guards the articles under the lock name ARTIKEL.
CIOGVArtikel::CIOGVArtikel(CExDatabase* pDB) : CIOGiftTable(pDB, QStringLiteral("ARTIKEL")) {}

int CIOGVArtikel::Read(int artNr, CGVArtikel* pRecord) {
    *pRecord = CGVArtikel();
    SetSQL(Format(QStringLiteral("select ArtNr, Bez, netto, ust, bestand from GVArtikel where "
                                 "ArtNr = %d"),
                  {QString::number(artNr)}));
    CGVArtikel& r = *pRecord;
    // The order here must match the select above, since the columns are bound by position.
    return ReadRow({Column(&r.ArtNr), Column(&r.Bez, CGVArtikel::BezWidth), Column(&r.netto),
                    Column(&r.ust), Column(&r.bestand)},
                   QStringLiteral("CIOGVArtikel::Read"));
}

int CIOGVArtikel::List(QList<uint32_t>* numbers, QStringList* names) {
    // The sort expression is made for the connection in m_pDB, so the order by name follows the
    // database in use and not a fixed text.
    SetSQL(QStringLiteral("select ArtNr, bez from GVArtikel order by ") +
           CDbmsDialect::GermanOrder(m_pDB, QStringLiteral("bez")));
    return ListRows(CGVArtikel::BezWidth, numbers, names, QStringLiteral("CIOGVArtikel::List"));
}

// Runs the full list and drops the names. UsedNumbers answers through this method, so leaving
// articles out of List would make their numbers look free.
int CIOGVArtikel::ListNr(QList<uint32_t>* numbers) {
    QStringList names;
    return List(numbers, &names);
}

QString CIOGVArtikel::InsertSQL(const CGVArtikel& r) const {
    // Netto, Ust and Bestand are written as plain integers; just the name needs quoting.
    return Format(QStringLiteral("insert into GVARTIKEL (ArtNr, Bez, Netto, Ust, Bestand) values "
                                 "(%d , '%s', %d, %d, %d)"),
                  {QString::number(r.ArtNr), m_pDB->Quote(r.Bez), QString::number(r.netto),
                   QString::number(r.ust), QString::number(r.bestand)});
}

QString CIOGVArtikel::UpdateSQL(const CGVArtikel& r) const {
    return Format(QStringLiteral("update GVArtikel set Bez = '%s', Netto = %d, Ust = %d, Bestand "
                                 "= %d where ArtNr = %d"),
                  {m_pDB->Quote(r.Bez), QString::number(r.netto), QString::number(r.ust),
                   QString::number(r.bestand), QString::number(r.ArtNr)});
}

int CIOGVArtikel::Add(const CLogIn& login, CGVArtikel* pRecord, bool check) {
    // The statement is built when AddNumbered calls the function, so a number it has put into
    // ArtNr by then is the one inserted.
    return AddNumbered(&login, check, &pRecord->ArtNr,
                       [this, pRecord] { return InsertSQL(*pRecord); });
}

int CIOGVArtikel::AddDirect(CGVArtikel* pRecord, bool newNumber) {
    return AddNumbered(nullptr, newNumber, &pRecord->ArtNr,
                       [this, pRecord] { return InsertSQL(*pRecord); });
}

int CIOGVArtikel::Modify(const CLogIn& login, const CGVArtikel& record) {
    return ModifyNumbered(&login, [this, &record] { return UpdateSQL(record); });
}

// A null login selects the write without the lock; the statement is that of Modify.
int CIOGVArtikel::ModifyDirect(const CGVArtikel& record) {
    return ModifyNumbered(nullptr, [this, &record] { return UpdateSQL(record); });
}

// The gifts that name the article go with it, found by the same number in GVTesArtikel.
int CIOGVArtikel::Delete(const CLogIn& login, const CGVArtikel& record) {
    const QString nr = QString::number(record.ArtNr);
    return DeleteWithGifts(
        login, Format(QStringLiteral("delete from GVArtikel where ArtNr = %d"), {nr}),
        Format(QStringLiteral("delete from GVTesArtikel where ArtNr = %d"), {nr}));
}

QString CIOGVArtikel::MakeNew(CGVArtikel* pRecord, const QString& name, int) {
    *pRecord = CGVArtikel();
    return NewName(name, &pRecord->Bez);
}
