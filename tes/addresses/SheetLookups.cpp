/*
 * Fills the sheet's lookup lists from the database and hands out single columns of them. The table
 * classes deliver parallel lists, one per column, which the Read methods join into records by
 * position. Reading a list again replaces its former rows, so a position found earlier may then
 * mean another row. The column methods keep the order of the records, so a row chosen from the
 * names is also the position of its record.
 */
#include "SheetLookups.h"

#include "TesCommonStruct.h"
#include "address/IOAttribute.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "postal/IOLandDaten.h"

namespace SheetLookupsLocal {

// Serves the tables whose BulkList delivers just numbers and names. The names set the count:
// value(i) gives 0 where a number is lacking, whereas at(i) would need the entry to exist.
template <class Table> QList<CSheetLookups::Entry> ReadEntries(CExDatabase* db) {
    QList<int32_t> numbers;
    QStringList names;
    Table table(db);
    table.BulkList(&numbers, &names);
    QList<CSheetLookups::Entry> entries;
    entries.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        entries.append({numbers.value(i), names.at(i)});
    return entries;
}

// One member of every record, in the list's order.
template <class Record, class Value>
QList<Value> Column(const QList<Record>& records, Value Record::*member) {
    QList<Value> values;
    values.reserve(records.size());
    for (const Record& record : records)
        values << record.*member;
    return values;
}

} // namespace SheetLookupsLocal

// Fills two lists from one table: the countries and their layouts. The layouts come from the
// loaded object if it can supply them, which spares a second query.
void CSheetLookups::ReadCountries(CExDatabase* db, CLogIn* login, const CIOLandDaten* loaded) {
    countries.clear();
    countryLayouts.clear();
    QStringList keys, names, labels, switches;
    CIOLandDaten table(db, login);
    table.List1(&keys, &names, true);
    for (qsizetype i = 0; i < keys.size(); ++i)
        countries.append({keys.at(i), names.value(i)});
    // Both lists are used again for the layouts, so the rows of the first query must go. Note the
    // order below: List2 delivers the labels before the names, List1 the names directly after the
    // keys.
    keys.clear();
    names.clear();
    // A null pointer or a false result from LoadedList2 leads to the query.
    if (!loaded || !loaded->LoadedList2(&keys, &labels, &names, &switches))
        table.List2(&keys, &labels, &names, &switches);
    for (qsizetype i = 0; i < keys.size(); ++i)
        countryLayouts.append({keys.at(i), labels.value(i), names.value(i), switches.value(i)});
}

void CSheetLookups::ReadAttributes(CExDatabase* db, const QList<QStringList>* read) {
    attributes.clear();
    QList<int32_t> numbers, levels, onceOnly;
    QStringList names;
    // Rows that the caller has read already are only unpacked, and the database is not asked. That
    // holds for an empty list too; a null pointer is what starts the query.
    if (read) {
        CIOAttribute::TakeBulkList(*read, &numbers, &levels, &onceOnly, &names);
    } else {
        CIOAttribute table(db);
        table.BulkList(&numbers, &levels, &onceOnly, &names);
    }
    for (qsizetype i = 0; i < names.size(); ++i)
        attributes.append({numbers.value(i), levels.value(i), onceOnly.value(i), names.at(i)});
}

void CSheetLookups::ReadLetterSalutations(CExDatabase* db) {
    letterSalutations = SheetLookupsLocal::ReadEntries<CIOBAnreden>(db);
}

void CSheetLookups::ReadSalutations(CExDatabase* db) {
    salutations.clear();
    QList<int32_t> numbers, letters;
    QStringList names;
    CIOAnreden table(db);
    table.BulkList(&numbers, &letters, &names);
    // The second number of a row goes into the record between its own number and its name, so the
    // order of the values must match the members of Salutation.
    for (qsizetype i = 0; i < names.size(); ++i)
        salutations.append({numbers.value(i), letters.value(i), names.at(i)});
}

void CSheetLookups::ReadPositions(CExDatabase* db) {
    positions = SheetLookupsLocal::ReadEntries<CIOPositionen>(db);
}

void CSheetLookups::ReadProfessions(CExDatabase* db) {
    professions = SheetLookupsLocal::ReadEntries<CIOBerufe>(db);
}

void CSheetLookups::ReadTitles(CExDatabase* db) {
    titles.clear();
    QList<int32_t> numbers;
    QStringList shortForms, longForms;
    CIOTitel table(db);
    table.BulkList(&numbers, &shortForms, &longForms);
    // Here the short forms set the count, and a missing long form becomes an empty text.
    for (qsizetype i = 0; i < shortForms.size(); ++i)
        titles.append({numbers.value(i), shortForms.at(i), longForms.value(i)});
}

void CSheetLookups::ReadAdditions(CExDatabase* db) {
    additions = SheetLookupsLocal::ReadEntries<CIOZusaetze>(db);
}

// Reads one list again and leaves the others as they are. The attributes have no case here and are
// read through ReadAttributes. The login matters to the countries alone.
void CSheetLookups::Read(List list, CExDatabase* db, CLogIn* login) {
    switch (list) {
    case List::LetterSalutations:
        ReadLetterSalutations(db);
        break;
    case List::Salutations:
        ReadSalutations(db);
        break;
    case List::Positions:
        ReadPositions(db);
        break;
    case List::Professions:
        ReadProfessions(db);
        break;
    case List::Titles:
        ReadTitles(db);
        break;
    case List::Additions:
        ReadAdditions(db);
        break;
    case List::Countries:
        // No loaded table is passed on, so this call does not name a source for the layouts other
        // than the database.
        ReadCountries(db, login);
        break;
    }
}

QStringList CSheetLookups::Names(const QList<Entry>& entries) {
    return SheetLookupsLocal::Column(entries, &Entry::name);
}

QStringList CSheetLookups::AttributeNames() const {
    return SheetLookupsLocal::Column(attributes, &Attribute::name);
}

// Runs parallel to AttributeNames: position i in both belongs to the same attribute, as long as
// the attributes are not read again between the two calls.
QList<int32_t> CSheetLookups::AttributeNumbers() const {
    return SheetLookupsLocal::Column(attributes, &Attribute::number);
}

QStringList CSheetLookups::CountryNames() const {
    return SheetLookupsLocal::Column(countries, &Country::name);
}

QStringList CSheetLookups::CountryLayoutKeys() const {
    return SheetLookupsLocal::Column(countryLayouts, &CountryLayout::key);
}

QStringList CSheetLookups::SalutationNames() const {
    return SheetLookupsLocal::Column(salutations, &Salutation::name);
}

QStringList CSheetLookups::TitleShortForms() const {
    return SheetLookupsLocal::Column(titles, &Title::shortForm);
}

// Turns a stored number into a position in the list, which is also its position in
// Names(letterSalutations). With the numbers 4, 9, 7 a search for 9 gives 1 and one for 5 gives
// -1. The first match wins, and an empty list gives -1, so callers must test before using the
// result as an index.
int CSheetLookups::LetterSalutationIndex(int32_t number) const {
    for (qsizetype i = 0; i < letterSalutations.size(); ++i)
        if (letterSalutations.at(i).number == number)
            return int(i);
    return -1;
}
