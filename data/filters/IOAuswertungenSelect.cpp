/*
 * Turns an evaluation into the statement that selects its addresses. BuildSelection collects the
 * parts in a SelectionSql::Pieces, first the order, then the follow-up select or the filter and
 * attribute conditions, and SelectionSql::Build joins them; BuildSelectSQL takes the text of that
 * result. A filter comes either from the caller's unsaved object or, by owner and name, from its
 * table through m_pDB. A refused criterion is only remembered while the slots are gathered and
 * replaces the conditions at the end.
 */
#include "filters/IOAuswertungen.h"

#include "Clipboard.h"
#include "ExDatabase.h"
#include "Locale.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "Services.h"
#include "TextTable.h"
#include "core/DbmsDialect.h"
#include "filters/FilterConditions.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOBerFilter.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "history/IONotizen.h"

#include <array>

namespace {

const QString kInternal = QStringLiteral("***INTERNAL***");

// Both parts must match: a filter of this name under another owner is looked up in its table like
// any stored one.
bool IsInternal(int32_t owner, const QString& name) {
    return owner == -2 && StripBlanked(name) == kInternal;
}

// The five owner/name/negation triples of the filter or attribute slots.
struct SlotRef {
    int32_t owner;
    QString name;
    int32_t negated;
};

// The order counts: BuildSelection tests only element 0 for the unsaved filter.
std::array<SlotRef, 5> FilterSlots(const CAuswertung& e) {
    return {{{e.USERNR1, e.NAME1, e.NEG1},
             {e.USERNR2, e.NAME2, e.NEG2},
             {e.USERNR3, e.NAME3, e.NEG3},
             {e.USERNR4, e.NAME4, e.NEG4},
             {e.USERNR5, e.NAME5, e.NEG5}}};
}

std::array<SlotRef, 5> AttributeSlots(const CAuswertung& e) {
    return {{{e.ATTRUSERNR1, e.ATTRNAME1, e.ATTRNEG1},
             {e.ATTRUSERNR2, e.ATTRNAME2, e.ATTRNEG2},
             {e.ATTRUSERNR3, e.ATTRNAME3, e.ATTRNEG3},
             {e.ATTRUSERNR4, e.ATTRNAME4, e.ATTRNEG4},
             {e.ATTRUSERNR5, e.ATTRNAME5, e.ATTRNEG5}}};
}

} // namespace

QString CIOAuswertungen::BuildSelectSQL(CLogIn* login, const CAuswertung& evaluation,
                                        const QStringList& kinds, const CSortFilter& sort,
                                        const CBerFilter& range, const CSuchFilter& search,
                                        const CAttrFilter& attributes) {
    const QString text =
        BuildSelection(login, evaluation, kinds, sort, range, search, attributes).Text();
    if (StripBlanked(login->Debug) == QLatin1String("1"))
        CServices::Clipboard().SetText(text, true);
    return text;
}

// Needs a non-null login. Building is not silent: a refused criterion opens a message box on each
// call, also when only the count is wanted.
SelectionSql::Statement CIOAuswertungen::BuildSelection(
    CLogIn* login, const CAuswertung& evaluation, const QStringList& kinds, const CSortFilter& sort,
    const CBerFilter& range, const CSuchFilter& search, const CAttrFilter& attributes) {
    SelectionSql::Pieces pieces;
    pieces.filterArt = evaluation.FILTERART;

    const CDbmsDialect* dialect = CDbmsDialect::Find(login->DBMS.toUpper());
    // With owner 0 and no unsaved sort filter, pieces.order stays as constructed.
    if (IsInternal(evaluation.SORTUSERNR, evaluation.SORTNAME)) {
        pieces.order = SelectionSql::OrderBy(sort, dialect);
    } else if (evaluation.SORTUSERNR != 0) {
        CSortFilter stored;
        CIOSortFilter(m_pDB).Read(evaluation.SORTUSERNR, StripBlanked(evaluation.SORTNAME),
                                  &stored);
        pieces.order = SelectionSql::OrderBy(stored, dialect);
    }

    // This -2 is a kind of selection, unrelated to the owner -2 of unsaved filters. Any other
    // negative FILTERART skips this step and the block below, so neither filters nor attributes
    // are read.
    if (pieces.filterArt == -2)
        pieces.followUp = CIONotizen(m_pDB).BuildFollowUpSelect(*login);

    if (pieces.filterArt >= 0) {
        CConditionContext context;
        context.login = login;
        context.kinds = kinds;
        context.datePicture = CServices::Locale().DateFormat();
        const bool ranges = pieces.filterArt == 1;
        CFilterCondition refused;
        // Keeps the first refusal only, so the user sees one message however many slots fail. The
        // sql of a refused condition is empty, but its slot is added all the same; the check after
        // the loops discards it.
        const auto take = [&refused](const CFilterCondition& condition) {
            if (condition.message != 0 && refused.message == 0)
                refused = condition;
            return condition.sql;
        };

        const std::array<SlotRef, 5> filters = FilterSlots(evaluation);
        // When the first slot is the unsaved filter, the other four are ignored.
        if (IsInternal(filters[0].owner, filters[0].name)) {
            // The unsaved filter stands alone and is never negated.
            pieces.conditions << SelectionSql::Slot{
                take(ranges ? FilterConditions::RangeWhere(context, range)
                            : FilterConditions::SearchWhere(context, search)),
                false};
        } else {
            CIOBerFilter rangeTable(m_pDB);
            CIOSuchFilter searchTable(m_pDB);
            for (const SlotRef& slot : filters) {
                // An empty slot is skipped, not taken as the end. With owners 7, 0, 7, 0, 0 and
                // NEG3 = 1, two conditions result, the second negated.
                if (slot.owner == 0)
                    continue;
                QString condition;
                if (ranges) {
                    CBerFilter stored;
                    rangeTable.Read(slot.owner, StripBlanked(slot.name), &stored);
                    condition = take(FilterConditions::RangeWhere(context, stored));
                } else {
                    CSuchFilter stored;
                    searchTable.Read(slot.owner, StripBlanked(slot.name), &stored);
                    condition = take(FilterConditions::SearchWhere(context, stored));
                }
                pieces.conditions << SelectionSql::Slot{condition, slot.negated == 1};
            }
        }

        const std::array<SlotRef, 5> attrs = AttributeSlots(evaluation);
        // Decided apart from the filters above, so unsaved attributes can go with stored filters
        // and the reverse. AttrWhere cannot refuse, hence no take here.
        if (IsInternal(attrs[0].owner, attrs[0].name)) {
            pieces.attributes << SelectionSql::Slot{FilterConditions::AttrWhere(*login, attributes),
                                                    false};
        } else {
            CIOAttrFilter attrTable(m_pDB);
            for (const SlotRef& slot : attrs) {
                if (slot.owner == 0)
                    continue;
                CAttrFilter stored;
                attrTable.Read(slot.owner, StripBlanked(slot.name), &stored);
                pieces.attributes << SelectionSql::Slot{FilterConditions::AttrWhere(*login, stored),
                                                        slot.negated == 1};
            }
        }

        if (refused.message != 0) {
            // A refused criterion must not widen the selection by dropping out of it: the
            // filter is not run, and the statement selects no address.
            const QString text =
                m_pDB && m_pDB->m_pTexts ? refused.RefusalText(*m_pDB->m_pTexts) : QString();
            CServices::Messages().Show(text, MessageButtons::Ok, MessageIcon::Exclamation);
            // The slot must not be negated, since the opposite of 1 = 0 holds for every address.
            // The order gathered above is kept.
            pieces.conditions = {SelectionSql::Slot{QStringLiteral("(1 = 0)"), false}};
            pieces.attributes.clear();
        }
    }
    return SelectionSql::Build(login, pieces);
}
