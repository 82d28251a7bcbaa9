/*
 * Turns the pieces of an address selection into one SQL statement that stays split in parts.
 * OrderBy makes the order clause that goes into the pieces. Build settles that order, hands it to
 * the login, fills columns, from-list and condition on the path filterArt selects, and adapts the
 * result to the DBMS last. The order has to be settled first because a sort column can bring a
 * side table into the from-list. Text and CountText read the same parts, so rows and count rest on
 * the same condition.
 */
#include "filters/SelectionSql.h"

#include "LogIn.h"
#include "admin/IOFeldnamen.h"
#include "core/DbmsDialect.h"
#include "filters/FilterConditions.h"
#include "filters/SortFilter.h"

#include <QStringList>

namespace SelectionSql {

namespace {

const QString kTieBreak = QStringLiteral(", ADRESSEN.TESNR");

// The slots as one condition: "NOT " before a negated one, " OR " between them, in one pair
// of parentheses; empty when no slot has a condition.
QString SlotList(const QList<Slot>& filled) {
    // A condition A, a negated B and an empty slot give "(A OR NOT B)". The outer parentheses keep
    // the ORs together when Build joins the list to other conditions with AND.
    QStringList parts;
    for (const Slot& slot : filled)
        if (!slot.condition.isEmpty())
            parts << (slot.negated ? QStringLiteral("NOT ") : QString()) + slot.condition;
    if (parts.isEmpty())
        return QString();
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Informix wants the order columns in the select list: each column of the order clause that
// the list does not hold yet is added, the tie-break always.
QString WithOrderColumns(const CLogIn& login, const QString& columns, const QString& order) {
    // "ORDER BY " has 9 characters: a clause no longer than that names no column, and mid(9) below
    // cuts the prefix off.
    if (!login.DBMS.toUpper().startsWith(QLatin1String("INFORMIX")) || order.size() <= 9)
        return columns;
    QString list = order.mid(9).toUpper();
    // A sort direction cannot stand in a select list. The upper-casing above lets this catch
    // "desc" as well.
    list.remove(QLatin1String(" DESC"));
    const QStringList pieces = list.split(QLatin1Char(','));
    QString result = columns;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString piece = pieces.at(i);
        while (piece.startsWith(QLatin1Char(' ')))
            piece.remove(0, 1);
        // The last piece is the tie-break that Build appended.
        if (i == pieces.size() - 1 || !columns.contains(piece))
            result += QStringLiteral(", ") + piece;
    }
    return result;
}

// The side tables that the order clause or the slot conditions name, joined to ADRESSEN.
void JoinSideTables(const QString& searched, QString* from, QStringList* joins) {
    // TESBANK has to come first, since it assigns the whole from-list while TESKOMM only inserts
    // into it. With both, the result is "from ADRESSEN, TESKOMM, TESBANK"; in reverse order
    // TESKOMM would be lost.
    if (searched.contains(QLatin1String("TESBANK."))) {
        *from = QStringLiteral("from ADRESSEN, TESBANK");
        *joins << QStringLiteral("ADRESSEN.tesnr = TESBANK.tesnr");
    }
    if (searched.contains(QLatin1String("TESKOMM."))) {
        from->replace(QLatin1String("from ADRESSEN"), QLatin1String("from ADRESSEN, TESKOMM"));
        *joins << QStringLiteral("ADRESSEN.tesnr = TESKOMM.tesnr");
    }
}

// True when the login compares through a lowering function; Build then lowers the whole statement,
// text literals included, so that both sides of a comparison have the same case.
bool LowerCase(const CLogIn& login) {
    const QString dbms = login.DBMS.toUpper();
    const QString function = StripBlanked(login.UpperFunc);
    return (dbms == QLatin1String("SQLBASE") && function == QLatin1String("@LOWER")) ||
           (dbms == QLatin1String("POSTGRESQL") && function == QLatin1String("LOWER"));
}

} // namespace

QString Statement::Text() const {
    QString text = select;
    if (!where.isEmpty())
        text += QLatin1Char(' ') + whereWord + QLatin1Char(' ') + where;
    // Without any condition the statement keeps the blank before its (possibly empty) order.
    if (where.isEmpty() || !order.isEmpty())
        text += QLatin1Char(' ') + order;
    return text;
}

// Starts from the from-list alone, because select already carries the column list, and leaves out
// the order, which means nothing for a single count.
QString Statement::CountText() const {
    QString text = QStringLiteral("select count(*) ") + from;
    if (!where.isEmpty())
        text += QLatin1Char(' ') + whereWord + QLatin1Char(' ') + where;
    return text;
}

// Only the sign of FELDNR1 sets the direction; signs of the other keys are dropped. A key of 0 or
// one without a column is skipped, and the keys behind it still count.
QString OrderBy(const CSortFilter& sort, const CDbmsDialect* dialect) {
    const QString suffix = sort.FELDNR1 < 0 ? QStringLiteral(" DESC") : QString();
    QStringList columns;
    for (int32_t field : {sort.FELDNR1, sort.FELDNR2, sort.FELDNR3, sort.FELDNR4, sort.FELDNR5}) {
        if (field == 0)
            continue;
        const QString names = CIOFeldnamen::FieldColumnName(qAbs(field));
        if (names.isEmpty())
            continue;
        if (FilterConditions::IsNumberField(qAbs(field))) {
            columns << names;
            continue;
        }
        // A field may name several columns; each needs its own German ordering, not one around the
        // whole list.
        for (const QString& name : names.split(QStringLiteral(", ")))
            columns << CDbmsDialect::GermanOrder(dialect, name);
    }
    if (columns.isEmpty())
        return QString();
    // Every column descending, also each column of a field that names several.
    QString order = QStringLiteral("ORDER BY ") + columns.join(QStringLiteral(", ")) + suffix;
    // The suffix stands only at the end so far: "ORDER BY A, B DESC" becomes "ORDER BY A DESC, B
    // DESC". This relies on each comma separating two columns.
    order.replace(QLatin1String(","), suffix + QLatin1Char(','));
    return order;
}

Statement Build(CLogIn* login, Pieces pieces) {
    // Without a sort filter the list keeps the logon's order: a statement without one gives
    // the rows in the order the server finds them, on PostgreSQL a changed row last.
    if (pieces.order.isEmpty())
        pieces.order = StripBlanked(login->DefaultOrder).trimmed();
    // An empty order stays empty, as the tie-break begins with a comma and cannot stand alone.
    if (!pieces.order.isEmpty())
        pieces.order += kTieBreak;
    login->SetOrder(pieces.order);

    Statement s;
    s.order = pieces.order;
    s.whereWord = QStringLiteral("where");
    QString columns;
    if (pieces.filterArt < 0) {
        if (pieces.filterArt == -2) {
            // "SELECT TESNR FROM ADRESSEN WHERE ..." kept in its parts.
            const QString text = pieces.followUp;
            // The marker must occur in exactly this case. "SELECT TESNR FROM ADRESSEN WHERE TESNR
            // > 5" splits into "SELECT TESNR" and "TESNR > 5"; the from-list is put back when
            // select is assembled.
            const QString marker = QStringLiteral(" FROM ADRESSEN WHERE ");
            const qsizetype at = text.indexOf(marker);
            columns = text.left(at);
            s.from = QStringLiteral("FROM ADRESSEN");
            s.whereWord = QStringLiteral("WHERE");
            s.where = text.mid(at + marker.size());
        } else if (pieces.filterArt == -1) {
            // Begins with the bare column name so that "ADRESSEN." can be put before it. Once a
            // side table is joined, a plain tesnr would be ambiguous, in the select list too.
            const QString pool = QStringLiteral("tesnr in (select tesnr from sammelpool where "
                                                "usernr = %1)")
                                     .arg(QString::number(login->UserNr));
            QString from = QStringLiteral("from ADRESSEN");
            QStringList joins;
            JoinSideTables(pieces.order, &from, &joins);
            columns = joins.isEmpty() ? QStringLiteral("select tesnr, ADRESSEN.adresse")
                                      : QStringLiteral("select ADRESSEN.tesnr, ADRESSEN.adresse");
            s.from = from;
            s.where = joins.isEmpty() ? pool
                                      : joins.join(QStringLiteral(" AND ")) +
                                            QStringLiteral(" and ADRESSEN.") + pool;
        } else {
            // The division drops the last digit: -48 gives 50 / 10 = 5, and so does every value
            // down to -57.
            const int campaign = qAbs(pieces.filterArt - 2) / 10;
            columns = QStringLiteral("select tesnr, ADRESSEN.adresse");
            s.from = QStringLiteral("from ADRESSEN");
            s.where = QStringLiteral("tesnr in (select etesnr from gvtesartikel where aktionnr = "
                                     "%1 and etesnr = tesnr)")
                          .arg(QString::number(campaign));
        }
    } else {
        const QString conditions = SlotList(pieces.conditions);
        QString attributes = SlotList(pieces.attributes);
        // Here the wildcards are * and ?, so the % and _ in the attribute conditions are
        // translated; the filter conditions are left as they are.
        if (login->DBMS.toUpper() == QLatin1String("ACCESS") &&
            StripBlanked(login->LikeWildcard).startsWith(QLatin1Char('*'))) {
            attributes.replace(QLatin1Char('_'), QLatin1Char('?'));
            attributes.replace(QLatin1Char('%'), QLatin1Char('*'));
        }
        if (!attributes.isEmpty())
            attributes = QStringLiteral("ADRESSEN.TESNR IN (SELECT TESNR FROM TESATTR WHERE ") +
                         attributes + QLatin1Char(')');
        // The clause may carry a leading "and " for appending; the parts are joined with AND
        // below, so it would be doubled.
        QString visible = StripBlanked(login->DefaultWhere);
        if (visible.startsWith(QLatin1String("and ")))
            visible.remove(0, 4);

        QString from = QStringLiteral("from ADRESSEN");
        QStringList joins;
        // The attributes are not searched, since they sit in a subselect of their own and need no
        // join.
        JoinSideTables(pieces.order + QLatin1Char(' ') + conditions, &from, &joins);
        columns = QStringLiteral("select ADRESSEN.tesnr, ADRESSEN.adresse");
        s.from = from;
        s.whereWord = QStringLiteral("WHERE");
        QStringList parts;
        // Empty parts are left out so that no AND stands without an operand; if all are empty,
        // Text also omits the keyword.
        for (const QString& part :
             {joins.join(QStringLiteral(" AND ")), visible, conditions, attributes})
            if (!part.isEmpty())
                parts << part;
        s.where = parts.join(QStringLiteral(" AND "));
    }
    s.select = WithOrderColumns(*login, columns, pieces.order) + QLatin1Char(' ') + s.from;

    // Comes last so that every part is lowered alike; the login has already received the order in
    // its original case.
    if (LowerCase(*login)) {
        s.select = s.select.toLower();
        s.from = s.from.toLower();
        s.whereWord = s.whereWord.toLower();
        s.where = s.where.toLower();
        s.order = s.order.toLower();
    }
    return s;
}

} // namespace SelectionSql
