/*
 * Turns the conditions of one check into the SQL of an address selection. Selection fills an
 * evaluation, a sort filter and a range filter in memory and lets CIOAuswertungen build the
 * statement from them; running it is left to the caller.
 */
#include "QualitaetChecks.h"

#include "LogIn.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

namespace QualitaetChecks {

namespace {

// The range filter's ten lines.
constexpr int32_t CBerFilter::*kFieldOf[] = {
    &CBerFilter::FELDNR1, &CBerFilter::FELDNR2, &CBerFilter::FELDNR3, &CBerFilter::FELDNR4,
    &CBerFilter::FELDNR5, &CBerFilter::FELDNR6, &CBerFilter::FELDNR7, &CBerFilter::FELDNR8,
    &CBerFilter::FELDNR9, &CBerFilter::FELDNR10};
// The three arrays run in parallel: the same index has to mean the same filter line in each.
QString CBerFilter::*const kFromOf[] = {
    &CBerFilter::VON1, &CBerFilter::VON2, &CBerFilter::VON3, &CBerFilter::VON4, &CBerFilter::VON5,
    &CBerFilter::VON6, &CBerFilter::VON7, &CBerFilter::VON8, &CBerFilter::VON9, &CBerFilter::VON10};
QString CBerFilter::*const kToOf[] = {
    &CBerFilter::BIS1, &CBerFilter::BIS2, &CBerFilter::BIS3, &CBerFilter::BIS4, &CBerFilter::BIS5,
    &CBerFilter::BIS6, &CBerFilter::BIS7, &CBerFilter::BIS8, &CBerFilter::BIS9, &CBerFilter::BIS10};

} // namespace

// The login must not be null, as its Order is read and written without a test.
QString Selection(CIOAuswertungen& evaluations, CLogIn* login, const QStringList& kinds,
                  std::initializer_list<Condition> conditions) {
    CAuswertung evaluation;
    evaluations.Read(0, QString(), &evaluation);
    // The range and sort filters handed over stand in for stored ones.
    evaluation.FILTERART = 1;
    evaluation.SetOnly(CAuswertung::kFilterSlots, CAuswertung::kInternalOwner,
                       CAuswertung::kInternalName);
    evaluation.Clear(CAuswertung::kAttrSlots);
    evaluation.SORTUSERNR = CAuswertung::kInternalOwner;
    evaluation.SORTNAME = CAuswertung::kInternalName;
    CSortFilter sort;
    sort.FELDNR1 = 2;
    CBerFilter range;
    int line = 0;
    for (const Condition& condition : conditions) {
        if (line >= 10)
            break;
        range.*kFieldOf[line] = condition.field;
        range.*kFromOf[line] = condition.filled ? QLatin1String(kFilledFrom) : QString();
        range.*kToOf[line] = condition.filled ? QLatin1String(kFilledTo) : QString();
        ++line;
    }
    // Building the statement may change the login's order clause, so it is saved here and put back
    // afterwards.
    const QString order = login->Order;
    const QString sql = evaluations.BuildSelectSQL(login, evaluation, kinds, sort, range,
                                                   CSuchFilter(), CAttrFilter());
    login->Order = order;
    return sql;
}

} // namespace QualitaetChecks
