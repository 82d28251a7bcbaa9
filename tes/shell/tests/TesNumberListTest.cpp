// The address number list that outside programs walk, on every backend: the red addresses in
// the list's order or the whole list, handed out by 1-based position, nothing while nobody is
// logged on.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "address/AdressCache.h"

class TesNumberListTest : public TesProgramTest {};

TEST_P(TesNumberListTest, TheRedOrAllAddressesAreHandedOutByPosition) {
    LogOnUser(1);
    const QList<uint32_t> rows = Doc().Logon().Cache()->Ids().mid(0, Doc().List().RowCount());
    ASSERT_EQ(rows.size(), AddressCount());
    EXPECT_EQ(Doc().Automation().Numbers().ErfrageTesNrListe(true), 0);

    for (int row : {5, 2, 9})
        Doc().List().ListModel()->MarkRows(row, row, true);
    ASSERT_EQ(Doc().Automation().Numbers().ErfrageTesNrListe(true), 3);
    const QList<long> expected{long(rows[1]), long(rows[4]), long(rows[8])};
    QList<long> got;
    for (long index = 0; index <= 4; ++index)
        got << Doc().Automation().Numbers().EntnehmeTesNrListe(index);
    EXPECT_EQ(got, (QList<long>{-1, expected[0], expected[1], expected[2], -1}));

    // The list stays as it was taken until it is taken again.
    Doc().List().ListModel()->ClearMarks();
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(3), expected[2]);
    ASSERT_EQ(Doc().Automation().Numbers().ErfrageTesNrListe(false), AddressCount());
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(1), long(rows.first()));
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(AddressCount()), long(rows.last()));
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(AddressCount() + 1), -1);

    Doc().Logout();
    EXPECT_EQ(Doc().Automation().Numbers().ErfrageTesNrListe(true), -1);
    EXPECT_EQ(Doc().Automation().Numbers().ErfrageTesNrListe(false), -1);
    EXPECT_EQ(Doc().Automation().Numbers().EntnehmeTesNrListe(1), -1);
}

TES_DB_TEST_SUITE(TesNumberListTest);
