#pragma once
// The stored evaluations (AUSWERTUNG), one row per owner and name. An evaluation names its sort
// filter, its range or search filters, its attribute filters and its layout by owner and name
// only; UpdateReferences rewrites those names when a filter or layout is renamed, handed to
// another owner or deleted.

#include "filters/Auswertung.h"
#include "filters/SelectionSql.h"
#include "filters/StoredSettings.h"

#include <QStringList>

class CAttrFilter;
class CBerFilter;
class CSortFilter;
class CSuchFilter;

class CIOAuswertungen : public CIOStoredSettings<CAuswertung> {
public:
    // What was renamed or deleted. Range and search filters are told apart: an evaluation's
    // FILTERART says which of the two its five slots name (1 range, any other search).
    enum Reference {
        SortFilter = 1,
        RangeFilter = 2,
        AttrFilter = 3,
        Layout = 4,
        SearchFilter = 5
    };

    // An object without a connection, for a caller that sets m_pDB later; no operation may
    // run before.
    CIOAuswertungen() : CIOAuswertungen(nullptr) {}
    explicit CIOAuswertungen(CExDatabase* pDB);

    // Every row, ordered by owner, and the rows the login may see.
    int List1(QList<uint32_t>* owners, QStringList* names) { return FullList(owners, names); }
    int List2(const CLogIn& login, QList<uint32_t>* owners, QStringList* names) {
        return FilteredList(login, owners, names);
    }

    // Points every reference of the kind to (oldOwner, oldName) at (newOwner, newName), in the
    // document's current evaluation and in every stored one the login may see; a deletion
    // passes owner 0 and an empty name. Runs under the table lock "AUSWERTUNGEN": refused, it
    // shows message 335, changes nothing and answers false. False too when the rewrite could not
    // be written (then the current evaluation stays as it was).
    bool UpdateReferences(const CLogIn& login, int kind, int32_t oldOwner, const QString& oldName,
                          int32_t newOwner, const QString& newName, CAuswertung* pCurrent);

    // The address-selection statement of an evaluation for the login: its base set, its stored
    // (or, named "***INTERNAL***" with owner -2, the document's unsaved) filters, its order.
    // The order clause is left in login->Order. A filter that cannot be read contributes
    // nothing; a criterion that is refused (a number field's criterion that is no number) is
    // shown and the statement then selects no address. With the diagnostic flag the statement
    // is put on the clipboard.
    QString BuildSelectSQL(CLogIn* login, const CAuswertung& evaluation, const QStringList& kinds,
                           const CSortFilter& sort, const CBerFilter& range,
                           const CSuchFilter& search, const CAttrFilter& attributes);
    // The same in its parts, for the count of the selection.
    SelectionSql::Statement BuildSelection(CLogIn* login, const CAuswertung& evaluation,
                                           const QStringList& kinds, const CSortFilter& sort,
                                           const CBerFilter& range, const CSuchFilter& search,
                                           const CAttrFilter& attributes);

    // The same on one record; true when a reference changed.
    static bool RenameReferences(CAuswertung* pRecord, int kind, int32_t oldOwner,
                                 const QString& oldName, int32_t newOwner, const QString& newName);

protected:
    // A reset evaluation shows everything the user may see, once (FILTERART 1, OUTART 1).
    void ResetRecord(CAuswertung* pRecord) const override;

private:
    // The assignments that write the kind's reference columns of the record.
    QString ReferenceAssignments(const CAuswertung& record, int kind) const;
};
