// The address-selection statement assembled from its pieces, and its order clause.

#include "filters/SelectionSql.h"
#include "LogIn.h"
#include "filters/SortFilter.h"

#include <gtest/gtest.h>

namespace {

using SelectionSql::Pieces;
using SelectionSql::Slot;

// Checks the SQL that selects addresses, comparing whole statements as text without a database.
// Login supplies the backend settings and the visibility clause, Of supplies the base set, order
// and filter slots, and Build combines them into a statement and a matching count. Build also
// writes the order clause back into the login, so the login is an output as well as an input.
// OrderBy is tested on its own; it makes the clause from the field numbers of a sort filter.
const QString kBase = QStringLiteral("select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN");
const QString kVisible = QStringLiteral("ADRESSEN.stufe >= 3 and (ADRESSEN.privat = 0)");

// The defaults give a user with limited visibility; an empty second argument stands for one who
// sees every address. User number 7 reappears in the pool statements.
CLogIn Login(const QString& dbms = QStringLiteral("SQLITE"), const QString& visible = kVisible) {
    CLogIn login;
    login.SetUserNr(7);
    login.SetDBMS(dbms);
    login.SetDefaultWhere(visible);
    login.SetUpperFunc(QStringLiteral("UPPER"));
    login.SetLikeWildcard(QStringLiteral("%"));
    // A leftover value that Build has to replace. Without it, the check that an empty order clears
    // the field would pass even if Build never touched it.
    login.SetOrder(QStringLiteral("vorher"));
    return login;
}

// Conditions test the address and its joined tables, attributes go into the sub-select on TESATTR.
// The second member of a slot negates it.
Pieces Of(int filterArt, const QString& order, QList<Slot> conditions = {},
          QList<Slot> attributes = {}) {
    Pieces p;
    p.filterArt = filterArt;
    p.order = order;
    p.conditions = std::move(conditions);
    p.attributes = std::move(attributes);
    return p;
}

TEST(SelectionSql, StatementsOfTheBaseSetsAndSlots) {
    const QString byName = QStringLiteral("ORDER BY ADRESSEN.NAME");
    // Build adds the address number as a tie-break, so rows with equal names keep a fixed order.
    const QString sorted = byName + QStringLiteral(", ADRESSEN.TESNR");
    // An empty count means that the count statement is not checked in that row, not that it should
    // be empty.
    const struct {
        const char* what;
        CLogIn login;
        Pieces pieces;
        QString expected;
        QString count;
    } cases[] = {
        {"an administrator without filters: the base and one blank", Login("SQLITE", ""), Of(0, ""),
         kBase + ' ', QStringLiteral("select count(*) from ADRESSEN")},
        {"visibility, one search slot, a sort filter", Login(), Of(2, byName, {{"(A)"}}),
         kBase + " WHERE " + kVisible + " AND ((A)) " + sorted,
         "select count(*) from ADRESSEN WHERE " + kVisible + " AND ((A))"},
        {"an empty slot between, a negated third, a leading 'and ' dropped",
         Login("SQLITE", "and " + kVisible), Of(1, "", {{"(A)"}, {""}, {"(C)", true}}),
         kBase + " WHERE " + kVisible + " AND ((A) OR NOT (C))",
         "select count(*) from ADRESSEN WHERE " + kVisible + " AND ((A) OR NOT (C))"},
        {"attribute conditions become one sub-select",
         Login("SQLITE", ""),
         Of(0, "", {}, {{"(ATTRNR1 LIKE '__1%')"}, {"(ATTRNR1 LIKE '1%')", true}}),
         kBase + " WHERE ADRESSEN.TESNR IN (SELECT TESNR FROM TESATTR WHERE ((ATTRNR1 LIKE "
                 "'__1%') OR NOT (ATTRNR1 LIKE '1%')))",
         {}},
        {"a communication criterion and a bank order join both tables", Login("SQLITE", ""),
         Of(0, "ORDER BY TESBANK.BANK1", {{"(TESKOMM.KOMM1 LIKE 'a%')"}}),
         "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN, TESKOMM, TESBANK WHERE "
         "ADRESSEN.tesnr = TESBANK.tesnr AND ADRESSEN.tesnr = TESKOMM.tesnr AND "
         "((TESKOMM.KOMM1 LIKE 'a%')) ORDER BY TESBANK.BANK1, ADRESSEN.TESNR",
         "select count(*) from ADRESSEN, TESKOMM, TESBANK WHERE ADRESSEN.tesnr = "
         "TESBANK.tesnr AND ADRESSEN.tesnr = TESKOMM.tesnr AND ((TESKOMM.KOMM1 LIKE 'a%'))"},
        {"the collection pool ignores the conditions and the visibility",
         Login(),
         Of(-1, "", {{"(A)"}}),
         "select tesnr, ADRESSEN.adresse from ADRESSEN where tesnr in (select tesnr from "
         "sammelpool where usernr = 7)",
         {}},
        {"the collection pool ordered by a bank field",
         Login(),
         Of(-1, "ORDER BY TESBANK.BANK1"),
         "select ADRESSEN.tesnr, ADRESSEN.adresse from ADRESSEN, TESBANK where ADRESSEN.tesnr "
         "= TESBANK.tesnr and ADRESSEN.tesnr in (select tesnr from sammelpool where usernr = "
         "7) ORDER BY TESBANK.BANK1, ADRESSEN.TESNR",
         {}},
        {"campaign 1 from -12", Login(), Of(-12, ""),
         "select tesnr, ADRESSEN.adresse from ADRESSEN where tesnr in (select etesnr from "
         "gvtesartikel where aktionnr = 1 and etesnr = tesnr)",
         "select count(*) from ADRESSEN where tesnr in (select etesnr from gvtesartikel where "
         "aktionnr = 1 and etesnr = tesnr)"},
        {"campaign 0 from -3",
         Login(),
         Of(-3, byName),
         "select tesnr, ADRESSEN.adresse from ADRESSEN where tesnr in (select etesnr from "
         "gvtesartikel where aktionnr = 0 and etesnr = tesnr) " +
             sorted,
         {}},
        {"PostgreSQL folding to lower case takes the whole statement",
         [] {
             // Here the folding covers the whole text, literals included, so 'Ä%' becomes 'ä%'
             // along with the table names. The order clause kept in the login stays in its
             // original case, as the check at the end of the loop shows.
             CLogIn l = Login("PostgreSQL", "");
             l.SetUpperFunc(QStringLiteral("LOWER"));
             return l;
         }(),
         Of(0, byName, {{"(ADRESSEN.NAME LIKE 'Ä%')"}}),
         "select adressen.tesnr, adressen.adresse from adressen where ((adressen.name like "
         "'ä%')) order by adressen.name, adressen.tesnr",
         {}},
        {"on Access with '*' the attribute patterns take its wildcards",
         [] {
             CLogIn l = Login("ACCESS", "");
             l.SetLikeWildcard(QStringLiteral("*"));
             return l;
         }(),
         Of(0, "", {}, {{"(ATTRNR1 LIKE '__1%')"}}),
         kBase + " WHERE ADRESSEN.TESNR IN (SELECT TESNR FROM TESATTR WHERE ((ATTRNR1 LIKE "
                 "'??1*')))",
         {}},
        {"Informix carries the order columns in the select list",
         Login("Informix", ""),
         Of(0, "ORDER BY ADRESSEN.NAME DESC"),
         "select ADRESSEN.tesnr, ADRESSEN.adresse, ADRESSEN.NAME, ADRESSEN.TESNR from ADRESSEN "
         "ORDER BY ADRESSEN.NAME DESC, ADRESSEN.TESNR",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Build changes the login it is given, while the case is constant, so it works on a copy.
        CLogIn login = c.login;
        const SelectionSql::Statement s = SelectionSql::Build(&login, c.pieces);
        // Compared as standard strings so that a failure prints readable text.
        EXPECT_EQ(s.Text().toStdString(), c.expected.toStdString());
        if (!c.count.isEmpty()) {
            EXPECT_EQ(s.CountText().toStdString(), c.count.toStdString());
        }
        // The order clause with its tie-break is left in the login record, also when empty.
        EXPECT_EQ(login.Order, c.pieces.order.isEmpty()
                                   ? QString()
                                   : c.pieces.order + QStringLiteral(", ADRESSEN.TESNR"));
    }
}

// Cutting the full statement at the first ORDER would end the count inside the literal, at LIKE
// '%. The whole criterion has to survive while the real order clause is absent.
TEST(SelectionSql, TheCountIsBuiltFromThePartsNotFromTheText) {
    // A criterion holding the word that once marked where the order clause began.
    CLogIn login = Login("SQLITE", "");
    const SelectionSql::Statement s = SelectionSql::Build(
        &login, Of(2, "ORDER BY ADRESSEN.NAME", {{"(ADRESSEN.NAME LIKE '%ORDER%')"}}));
    EXPECT_EQ(s.CountText(), QStringLiteral("select count(*) from ADRESSEN WHERE "
                                            "((ADRESSEN.NAME LIKE '%ORDER%'))"));
}

// The minus sign on FELDNR1 sorts the whole clause downwards: -20 and 19 give DESC on both
// columns, whereas 20 and -19 give it on neither. Zeros are skipped wherever they stand, and all
// zeros give an empty text. One field may stand for several columns, as -28 does for the three
// postcodes.
TEST(SelectionSql, OrderClauseOfASortFilter) {
    const struct {
        int fields[5];
        const char* expected;
    } cases[] = {
        {{-20, 19, 0, 0, 0}, "ORDER BY ADRESSEN.NAME DESC, ADRESSEN.VORNAME DESC"},
        {{0, 20, 0, 0, 0}, "ORDER BY ADRESSEN.NAME"},
        {{20, -19, 0, 0, 0}, "ORDER BY ADRESSEN.NAME, ADRESSEN.VORNAME"},
        {{-28, 0, 0, 0, 0}, "ORDER BY ADRESSEN.PLZ DESC, ADRESSEN.PPLZ DESC, ADRESSEN.GPLZ DESC"},
        {{0, 0, 0, 0, 0}, ""},
    };
    for (const auto& c : cases) {
        CSortFilter sort;
        sort.FELDNR1 = c.fields[0];
        sort.FELDNR2 = c.fields[1];
        sort.FELDNR3 = c.fields[2];
        sort.FELDNR4 = c.fields[3];
        sort.FELDNR5 = c.fields[4];
        // No tie-break is expected here, because Build appends it later.
        EXPECT_EQ(SelectionSql::OrderBy(sort).toStdString(), c.expected);
    }
}

} // namespace
