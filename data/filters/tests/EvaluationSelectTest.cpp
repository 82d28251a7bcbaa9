// The statement of an evaluation over its stored filters, run on every backend: it selects
// what its filters say within the user's visibility, and a refused criterion selects nothing.

#include "address/AdressCache.h"
#include "filters/AttrFilter.h"
#include "filters/BerFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOSuchFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"
#include "testing/GermanNames.h"
#include "testing/LookupTestFixture.h"

#include <algorithm>

namespace {

class EvaluationSelectTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetUserNr(7);
        login.SetUpperFunc(QStringLiteral("UPPER"));
        login.SetLikeWildcard(QStringLiteral("%"));
        login.SetDefaultWhere(QStringLiteral("ADRESSEN.stufe >= 3"));
        const struct {
            int nr;
            const char* name;
            int stufe;
        } rows[] = {{1, "Müller", 5}, {2, "Muster", 5}, {3, "Müller", 1},
                    {4, "O'Neil", 5}, {5, "Meier", 5},  {6, "MÜLLER \\ Söhne", 5}};
        for (const auto& r : rows)
            Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, NAME, STUFE) VALUES (%1, "
                                "'%1', %2, %3)")
                     .arg(QString::number(r.nr), db->Literal(QString::fromUtf8(r.name)),
                          QString::number(r.stufe)));
    }
    void StoreSearch(const QString& name, int field, const QString& criterion, const QString& how) {
        CSuchFilter filter;
        filter.USERNR = 7;
        filter.NAME = name;
        filter.FELDNR1 = field;
        filter.KRIT1 = criterion;
        filter.WIE1 = how;
        filter.MODIFYUSER = login.GetVollerName();
        ASSERT_EQ(CIOSuchFilter(db.get()).Add(filter), 0); // 0 written, -1 not
    }
    QList<int> Numbers(const QString& sql) {
        QList<int> numbers;
        for (uint32_t nr : RowByRow(sql))
            numbers << int(nr);
        return numbers;
    }
    // The numbers the evaluation selects, checked against its count.
    QList<int32_t> Selected(const CAuswertung& evaluation) {
        CIOAuswertungen table(db.get());
        const SelectionSql::Statement s = table.BuildSelection(
            &login, evaluation, {}, CSortFilter(), CBerFilter(), CSuchFilter(), CAttrFilter());
        QList<int32_t> numbers;
        EXPECT_TRUE(db->SQL_InitLongSet(s.Text())) << s.Text().toStdString();
        int32_t nr = 0;
        while (db->SQL_FetchLongSet(&nr))
            numbers << nr;
        db->SQL_CloseLongSet();
        EXPECT_EQ(Value(s.CountText()).toInt(), numbers.size()) << s.CountText().toStdString();
        return numbers;
    }
};

TEST_P(EvaluationSelectTest, StoredFiltersSelectWithinTheVisibility) {
    // "üll", not "mü": MariaDB's default collation compares "Mu" and "Mü" as equal.
    StoreSearch(QStringLiteral("Name Mü"), 20, QStringLiteral("üll"), QStringLiteral("I"));
    CAuswertung evaluation;
    evaluation.FILTERART = 0;
    evaluation.USERNR1 = 7;
    evaluation.NAME1 = QStringLiteral("Name Mü");
    evaluation.SORTUSERNR = 0;
    EXPECT_EQ(Selected(evaluation), (QList<int32_t>{1, 6}));
    EXPECT_TRUE(login.Order.isEmpty());

    // Negated: the other visible ones; address 3 stays out of sight either way.
    evaluation.NEG1 = 1;
    QList<int32_t> others = Selected(evaluation);
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (QList<int32_t>{2, 4, 5}));

    // A filter that no longer exists contributes nothing: everything visible.
    evaluation.NEG1 = 0;
    evaluation.NAME1 = QStringLiteral("gelöscht");
    QList<int32_t> all = Selected(evaluation);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (QList<int32_t>{1, 2, 4, 5, 6}));
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(EvaluationSelectTest, ARefusedNumberCriterionSelectsNothing) {
    StoreSearch(QStringLiteral("Nummer"), 1, QStringLiteral("1) OR (1=1"), QStringLiteral("G"));
    CAuswertung evaluation;
    evaluation.FILTERART = 0;
    evaluation.USERNR1 = 7;
    evaluation.NAME1 = QStringLiteral("Nummer");
    services.messages.Answer(IDOK);
    EXPECT_TRUE(Selected(evaluation).isEmpty());
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(QStringLiteral("1) OR (1=1")));
}

TEST_P(EvaluationSelectTest, BaseSetsAndTheOrderOfTheSortFilter) {
    // The user's collection pool and the recipients of campaign 1, whoever may see them.
    Exec("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (7, 3), (7, 5), (8, 1)");
    Exec("INSERT INTO GVTESARTIKEL (NR, ARTNR, AKTIONNR, MENGE, STESNR, ETESNR, DATUM) VALUES "
         "(1, 1, 1, 1, 9, 4, '20261201'), (2, 1, 2, 1, 9, 2, '20261201')");
    CAuswertung evaluation;
    evaluation.FILTERART = -1;
    QList<int32_t> pool = Selected(evaluation);
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (QList<int32_t>{3, 5}));
    evaluation.FILTERART = -12;
    EXPECT_EQ(Selected(evaluation), (QList<int32_t>{4}));

    // All visible addresses by name, descending, the number breaking ties ascending.
    CIOAuswertungen table(db.get());
    CSortFilter byName;
    byName.FELDNR1 = -20;
    evaluation.FILTERART = 0;
    evaluation.SORTUSERNR = -2;
    evaluation.SORTNAME = QStringLiteral("***INTERNAL***");
    const QString sql = table.BuildSelectSQL(&login, evaluation, {}, byName, CBerFilter(),
                                             CSuchFilter(), CAttrFilter());
    EXPECT_EQ(login.Order, QStringLiteral("ORDER BY ADRESSEN.NAME DESC, ADRESSEN.TESNR"));
    ASSERT_TRUE(db->SQL_InitLongSet(sql)) << sql.toStdString();
    QList<int32_t> ordered;
    int32_t nr = 0;
    while (db->SQL_FetchLongSet(&nr))
        ordered << nr;
    db->SQL_CloseLongSet();
    // The order the server's collation gives the names, compared with a plain sort of them.
    QList<int32_t> expected{1, 2, 4, 5, 6};
    std::sort(expected.begin(), expected.end(), [this](int32_t a, int32_t b) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN A, ADRESSEN B WHERE A.TESNR = "
                                    "%1 AND B.TESNR = %2 AND A.NAME > B.NAME")
                         .arg(QString::number(a), QString::number(b)))
                   .toInt() == 1;
    });
    EXPECT_EQ(ordered, expected);
}

// A plain user's list without a sort filter comes in the logon's order of codes, also after
// changes, which PostgreSQL stores behind the rows it had, and through the reads of the list:
// all visible addresses, a stored search and the collection pool.
TEST_P(EvaluationSelectTest, WithoutASortFilterAPlainUsersListKeepsTheLogonsOrderAfterChanges) {
    Exec("DELETE FROM ADRESSEN");
    login.SetDefaultOrder(QStringLiteral("order by Adresse"));
    login.SetDBMS(db->GetDBMSName().toUpper());
    QList<uint32_t> all;
    for (int nr = 1; nr <= 12; ++nr) {
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, NAME, STUFE) VALUES (%1, '%2', "
                            "'Kunde', 5)")
                 .arg(QString::number(nr), QString::number(nr).rightJustified(18, QLatin1Char(' '))));
        Exec(QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (7, %1)").arg(nr));
        all << uint32_t(nr);
    }
    // Saved one after the other, as the sheet writes them.
    for (int nr : {1, 2})
        Exec(QStringLiteral("UPDATE ADRESSEN SET NAME = 'Kundin', MODIFYDATE = '20260105120000' "
                            "WHERE TESNR = %1")
                 .arg(nr));
    StoreSearch(QStringLiteral("Kunden"), 20, QStringLiteral("Kund"), QStringLiteral("I"));

    CAuswertung visible;
    visible.FILTERART = 0;
    CAuswertung searched = visible;
    searched.USERNR1 = 7;
    searched.NAME1 = QStringLiteral("Kunden");
    CAuswertung pool;
    pool.FILTERART = -1;
    CIOAuswertungen table(db.get());
    CAdressCache cache(db.get());
    for (const auto& [what, evaluation] :
         {std::pair{"all visible", visible}, {"a stored search", searched}, {"the pool", pool}}) {
        SCOPED_TRACE(what);
        const QString sql = table.BuildSelectSQL(&login, evaluation, {}, CSortFilter(),
                                                 CBerFilter(), CSuchFilter(), CAttrFilter());
        EXPECT_EQ(StripBlanked(login.Order).toLower(),
                  QStringLiteral("order by adresse, adressen.tesnr"));
        // Read as the list reads it, and read again as a reload does.
        for (int reload = 0; reload < 2; ++reload) {
            ASSERT_EQ(cache.ReadIds(sql), 12) << sql.toStdString();
            EXPECT_EQ(cache.Ids(), all) << sql.toStdString();
        }
    }
}

// Ranges and the sort on names with umlauts and ß, in the order of the server's own driver.
TEST_P(EvaluationSelectTest, NamesBoundAndSortInGermanDictionaryOrder) {
    Exec("DELETE FROM ADRESSEN");
    for (const GermanName& n : kGermanNames)
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE, NAME, STUFE) VALUES (%1, '%1', "
                            "%2, 5)")
                 .arg(QString::number(n.tesNr), db->Literal(QString::fromUtf8(n.name))));
    login.SetDBMS(db->GetDBMSName().toUpper());
    CAuswertung evaluation;
    evaluation.FILTERART = 1;
    evaluation.USERNR1 = -2;
    evaluation.NAME1 = QStringLiteral("***INTERNAL***");
    evaluation.SORTUSERNR = -2;
    evaluation.SORTNAME = QStringLiteral("***INTERNAL***");
    CSortFilter byName;
    byName.FELDNR1 = 20;
    CIOAuswertungen table(db.get());
    for (const GermanRange& r : kGermanRanges) {
        SCOPED_TRACE(QStringLiteral("%1 - %2").arg(r.from, r.to).toStdString());
        CBerFilter range;
        range.FELDNR1 = 20;
        range.VON1 = QString::fromUtf8(r.from);
        range.BIS1 = QString::fromUtf8(r.to);
        const SelectionSql::Statement s = table.BuildSelection(&login, evaluation, {}, byName,
                                                               range, CSuchFilter(), CAttrFilter());
        EXPECT_EQ(Numbers(s.Text()), r.found) << s.Text().toStdString();
        EXPECT_EQ(Value(s.CountText()).toInt(), r.found.size());
    }
    evaluation.FILTERART = 0;
    for (const GermanSearch& g : kGermanSearches) {
        SCOPED_TRACE(g.criterion);
        CSuchFilter search;
        search.FELDNR1 = 20;
        search.KRIT1 = QString::fromUtf8(g.criterion);
        search.WIE1 = QStringLiteral("I");
        const SelectionSql::Statement s = table.BuildSelection(&login, evaluation, {}, byName,
                                                               CBerFilter(), search, CAttrFilter());
        EXPECT_EQ(Numbers(s.Text()), g.found) << s.Text().toStdString();
    }
}

TES_DB_TEST_SUITE(EvaluationSelectTest);

} // namespace
