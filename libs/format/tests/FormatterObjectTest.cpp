// The formatter object: its lookup lists as read from the tables at their first use, and the
// marked addresses of the list.

#include "FormatterFixture.h"
#include "SqlTrace.h"
#include "address/Adresse.h"
#include "format/SalutationProtocol.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "testing/LookupTestFixture.h"

namespace {

TEST_F(FormatterTest, MarkedAddressesFollowTheSelectedRows) {
    doc.selection = {101, 102, 103, 104};
    // The stale 7 proves that the call empties the caller's list even when no row is selected,
    // rather than appending to it.
    QList<uint32_t> numbers{7};
    EXPECT_EQ(formatter.GetMarkedAddressNumbers(numbers), 0);
    EXPECT_TRUE(numbers.isEmpty());

    // Rows count from 1; a row outside the selection (a stale grid) is passed over.
    doc.selectedRows = {3, 1, 9};
    // Row 3 gives 103 and row 1 gives 101, while row 9 lies beyond the four entries and is not
    // counted. The result keeps the order of the selected rows, not that of the selection.
    EXPECT_EQ(formatter.GetMarkedAddressNumbers(numbers), 2);
    EXPECT_EQ(numbers, (QList<uint32_t>{103, 101}));

    // The list still holds 103 and 101 here, so the missing document must clear it as well as
    // return 0.
    formatter.m_pDoc = nullptr;
    EXPECT_EQ(formatter.GetMarkedAddressNumbers(numbers), 0);
    EXPECT_TRUE(numbers.isEmpty());
}

TEST_F(FormatterTest, WithoutTablesEveryUnknownPositionAndTitleHasItsExtraEntry) {
    // The extra entry sits behind the last real one, so with no rows read it is the only element
    // of each list.
    for (const QStringList& permissions : formatter.m_PositionPermissions)
        EXPECT_EQ(permissions, QStringList{"j"});
    EXPECT_EQ(formatter.m_TitleStatus, QList<int>{1});
    EXPECT_EQ(formatter.Protocol().m_Ids.size(), 688);
}

class FormatterLoadTest : public LookupTest {};

TEST_P(FormatterLoadTest, ListsAreReadOnceInTheirTablesOrder) {
    // In this and the next three tables the row expected first is inserted second, so lists kept
    // in insertion order would fail the checks below.
    Exec("insert into VGBRIEFANREDEN (BANr, BABez, Anrede, Vorname, Nachname, Position, "
         "Kurztitel1, Langtitel1, Kurztitel2, Langtitel2) values "
         "(1, 'Sehr geehrter', 1, 0, 3, 0, 2, 0, 0, 0), "
         "(2, 'Liebe', 0, 1, 0, 0, 0, 0, 0, 0)");
    Exec("insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ, POSGEBBEZ, MITVORNAME, "
         "MITNACHNAME, MITKURZTITEL1, MITLANGTITEL1, MITKURZTITEL2, MITLANGTITEL2) values "
         "(1, 'Vorstand', 'Vorstandes', 'n', 'j', 'j', 'n', 'n', 'n'), "
         "(2, 'Geschäftsführer', 'Geschäftsführers', 'j', 'j', 'n', 'n', 'n', 'n')");
    Exec("insert into VGTITEL (TitelNr, TitelKurzBez, TitelLangBez, TitelStatus) values "
         "(1, 'Prof.', 'Professor', 2), (2, 'Dr.', 'Doktor', 1)");
    Exec("insert into VGZUSATZ (ZusatzNr, ZusatzBez, GetrenntMit) values "
         "(1, 'sen.', ', '), (2, 'jun.', '_')");
    Exec("insert into LKZL (ID, LAND, POSTFACHNAME, ORTKONV, PFPLZ, PFORT, GKPLZ, GKORT, "
         "OLDID, WINDOWSPOINTER) values ('F', 'Frankreich', 'BP', '3', '0', '0', '0', '0', "
         "'F', 0)");

    // Made, the formatter reads nothing yet: the first formatting that needs a list reads the
    // four tables, the first look-up of a country the country table.
    QStringList sent;
    // The observer is set after the inserts, so that only the formatter's own statements are
    // counted.
    SqlTrace::SetObserver([&sent](const QByteArray& sql) { sent << QString::fromUtf8(sql); });
    CAdressFormatierer formatter(db.get(), db.get());
    EXPECT_TRUE(sent.isEmpty()) << sent.join('\n').toStdString();
    CAdresse address;
    address.POSITION = "Vorstand";
    // "Vorstand" stands at index 1 of the position texts, and the inflected form is taken from the
    // same index of the parallel list.
    EXPECT_EQ(formatter.GetExpandedPosition(address, 1), "Vorstandes");
    EXPECT_EQ(sent.size(), 4) << sent.join('\n').toStdString();
    EXPECT_EQ(formatter.m_RuleTexts, (QStringList{"Liebe", "Sehr geehrter"}));
    EXPECT_EQ(formatter.m_RuleKeys, (QList<int>{2, 1}));
    // Each rule column runs parallel to the rule texts: "Liebe" has 0 and "Sehr geehrter" has 3.
    EXPECT_EQ(formatter.m_RuleOrders[CAdressFormatierer::RuleNachname], (QList<int>{0, 3}));
    EXPECT_EQ(formatter.m_RuleOrders[CAdressFormatierer::RuleKurztitel1], (QList<int>{0, 2}));
    EXPECT_EQ(formatter.m_PositionTexts, (QStringList{"Geschäftsführer", "Vorstand"}));
    EXPECT_EQ(formatter.m_PositionInflected, (QStringList{"Geschäftsführers", "Vorstandes"}));
    // "Geschäftsführer" has j, "Vorstand" has n, and the last j is the extra entry for an unknown
    // position.
    EXPECT_EQ(formatter.m_PositionPermissions[CAdressFormatierer::MitVorname],
              (QStringList{"j", "n", "j"}));
    EXPECT_EQ(formatter.m_ShortTitles, (QStringList{"Dr.", "Prof."}));
    EXPECT_EQ(formatter.m_LongTitles, (QStringList{"Doktor", "Professor"}));
    EXPECT_EQ(formatter.m_TitleStatus, (QList<int>{1, 2, 1}));
    EXPECT_EQ(formatter.m_SuffixTexts, (QStringList{"jun.", "sen."}));
    EXPECT_EQ(formatter.m_SuffixSeparators, (QStringList{"_", ", "}));

    CLandDaten france;
    // The first look-up adds one statement to the four before it; the second must add none, which
    // makes five.
    formatter.CountryTable().LookUp("F", &france);
    formatter.CountryTable().LookUp("F", &france);
    // The observer holds a reference to the local list, so it has to be removed before the test
    // ends.
    SqlTrace::SetObserver({});
    EXPECT_EQ(sent.size(), 5) << sent.join('\n').toStdString();
    EXPECT_EQ(france.POSTFACHNAME, "BP");
    EXPECT_EQ(france.ORTKONV, "3");

    // Changes after logon reach the formatter only when it is made again.
    Exec("insert into VGTITEL (TitelNr, TitelKurzBez, TitelLangBez, TitelStatus) values "
         "(3, 'Dipl.-Ing.', 'Diplomingenieur', 2)");
    address.TITEL = "Dipl.-Ing.";
    // The result is ignored: the call only gives the formatter an occasion to read again, and the
    // title list must still hold two entries.
    formatter.GetLongTitle(address, 1, 1);
    EXPECT_EQ(formatter.m_ShortTitles.size(), 2);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TES_DB_TEST_SUITE(FormatterLoadTest);

} // namespace
