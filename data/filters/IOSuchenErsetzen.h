#pragma once
// The test of the search-and-replace command: which of a list of addresses lie in the user's
// collection pool and fulfil every criterion of the dialog, one counting statement each.

#include "filters/FilterConditions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CExDatabase;
class CLogIn;

class CIOSuchenErsetzen {
public:
    // An object without a connection, on which no operation may run.
    CIOSuchenErsetzen() : CIOSuchenErsetzen(nullptr) {}
    explicit CIOSuchenErsetzen(CExDatabase* pDB) : m_pDB(pDB) {}

    // The numbers of `tesNrs` that match, in their order, into `matching` (emptied first).
    // Criterion i is fields[i], criteria[i] and codes[i] (the codes of the search filters),
    // compared in the case in which it was typed. No criterion: nothing matches. A criterion
    // that cannot be built (no number on a number field) is shown once and nothing matches.
    void CountMatching(const CLogIn& login, const QList<uint32_t>& tesNrs,
                       const QList<uint32_t>& fields, const QStringList& criteria,
                       const QStringList& codes, const QStringList& kinds,
                       QList<uint32_t>& matching);

    // The counting statement of one address; empty when there is no criterion. `refusal`
    // receives a criterion that could not be built (and the statement is then empty).
    static QString CountSql(const CConditionContext& context, uint32_t tesNr,
                            const QList<uint32_t>& fields, const QStringList& criteria,
                            const QStringList& codes, CFilterCondition* refusal);

private:
    CExDatabase* m_pDB;
};
