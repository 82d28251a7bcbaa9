#pragma once
// The address-selection statement of an evaluation, assembled from pieces that its builder
// gathers: the order clause of the sort filter, the conditions of the five filter slots and of
// the five attribute slots, and the follow-up statement. Plain functions of their inputs; the
// statement keeps its parts, so that its count is built from them and not by cutting its text.

#include <QList>
#include <QString>

struct CDbmsDialect;
class CLogIn;
class CSortFilter;

namespace SelectionSql {

// One slot of an evaluation: its condition (empty when the slot contributes nothing) and its
// negation.
struct Slot {
    QString condition;
    bool negated = false;
};

struct Pieces {
    int filterArt = 0;      // the evaluation's FILTERART
    QString order;          // the sort filter's order clause (OrderBy), or empty
    QList<Slot> conditions; // the filter slots 1 to 5 in order (a lone unsaved filter: one)
    QList<Slot> attributes; // the attribute slots likewise
    QString followUp;       // the follow-up statement, for FILTERART -2
};

// The parts of a statement: the select list with its from-list (and the from-list alone), the
// condition with its keyword as the consumers look for it ("where" or "WHERE"), and the order
// clause.
struct Statement {
    QString select;
    QString from;
    QString whereWord;
    QString where;
    QString order;
    // The statement as the consumers read it.
    QString Text() const;
    // The number of rows it selects.
    QString CountText() const;
};

// The order clause of a sort filter: "ORDER BY " + the columns of FELDNR1 to FELDNR5 (every
// column descending when FELDNR1 is negative), or empty. Text columns sort in the dialect's
// German order.
QString OrderBy(const CSortFilter& sort, const CDbmsDialect* dialect = nullptr);

// The statement of the pieces for the logged-on user. Without an order of the pieces the
// login's default order stands; with an order, ", ADRESSEN.TESNR" is appended to it as the
// tie-break; login->Order receives the order clause (also when empty).
Statement Build(CLogIn* login, Pieces pieces);

} // namespace SelectionSql
