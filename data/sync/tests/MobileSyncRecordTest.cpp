// The key maps and number translations of the synchronisation record: pairing two stocks' rows
// by name, translating numbers through the pairs, permuting attribute flags and owner numbers.

#include "sync/MobileSyncRecord.h"

#include <gtest/gtest.h>

namespace {

// A record on no connection: the translations use only its maps.
std::unique_ptr<CMobileSyncRecord> Inward() {
    return std::make_unique<CMobileSyncRecord>(nullptr, nullptr, 1, nullptr, nullptr);
}

} // namespace

TEST(MobileSyncRecordTest, MergeKeyListPairsBothStocksByExactName) {
    CSyncKeyMap map;
    CSyncKeyMaps::MergeKeyList(1, {"Herr", "Frau"}, QList<int32_t>{1, 2}, &map);
    CSyncKeyMaps::MergeKeyList(0, {"Frau", "Dr.", "   ", " Herr", "Dr."},
                               QList<int32_t>{7, 8, 9, 10, 11}, &map);
    EXPECT_EQ(map.keys, QStringList({"Herr", "Frau", "Dr.", " Herr"}));
    EXPECT_EQ(map.first, QList<int32_t>({1, 2, 0, 0}));
    // A key listed twice keeps its later value; blanks only are no key.
    EXPECT_EQ(map.second, QList<int32_t>({0, 7, 11, 10}));

    CSyncTextKeyMap texts;
    CSyncKeyMaps::MergeKeyList(1, {"Deutschland"}, QStringList{"D"}, &texts);
    CSyncKeyMaps::MergeKeyList(0, {"Österreich", "Deutschland"}, QStringList{"A", "DE"}, &texts);
    EXPECT_EQ(texts.keys, QStringList({"Deutschland", QString::fromUtf8("Österreich")}));
    EXPECT_EQ(texts.first, QStringList({"D", ""}));
    EXPECT_EQ(texts.second, QStringList({"DE", "A"}));
}

TEST(MobileSyncRecordTest, TranslateNumberSearchesTheCommonLengthOfBothLists) {
    struct Case {
        QList<int32_t> target;
        QList<int32_t> source;
        int32_t number;
        int32_t expected;
    };
    const Case cases[] = {
        {{}, {}, 0, 0},
        {{}, {}, 7, -1},
        {{10}, {3, 5}, 3, 10},
        {{10}, {3, 5}, 5, -1},
        {{10, 11, 12}, {3, 5, 5}, 5, 11}, // the first pair wins
        {{4, -1}, {9, -1}, -1, -1},
        {{0, 4}, {3, 9}, 3, -1}, // paired with no row of the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(CSyncKeyMaps::TranslateNumber(c.target, c.source, c.number), c.expected);
    }
}

TEST(MobileSyncRecordTest, PermuteMovesFlagsToThePairedAttributeAndDropsTheUnpaired) {
    auto record = Inward();
    // Second stock's 5 is the first's 2; its 7 has no partner (-2: the insert failed); its 9
    // is first's 500; its 3 is only in the first.
    CSyncKeyMaps::MergeKeyList(1, {"Rot", "Grün", "Blau", "Gelb"}, QList<int32_t>{2, -2, 500, 3},
                               &record->m_maps.attribute);
    CSyncKeyMaps::MergeKeyList(0, {"Rot", "Grün", "Blau"}, QList<int32_t>{5, 7, 9},
                               &record->m_maps.attribute);
    QString flags(500, '0');
    flags[4] = '1';   // attribute 5
    flags[6] = '2';   // attribute 7: no partner
    flags[8] = '2';   // attribute 9
    flags[0] = '1';   // attribute 1: not in the second stock's list
    flags[499] = '1'; // attribute 500: neither
    ASSERT_EQ(record->m_maps.PermuteAttributFlags(&flags), 0);
    QString expected(500, '0');
    expected[1] = '1';
    expected[499] = '2';
    EXPECT_EQ(flags, expected);

    QString shortFlags(499, '1');
    EXPECT_EQ(record->m_maps.PermuteAttributFlags(&shortFlags), -1);
    EXPECT_EQ(shortFlags, QString(499, '1'));

    CAttrFilter filter;
    filter.ATTRNR1 = QString(4, '0') + "1";
    filter.ATTRNR2 = QString(250, '0');
    ASSERT_EQ(record->m_maps.TranslateAttributFlags(&filter), 0);
    EXPECT_EQ(filter.ATTRNR1, "01" + QString(248, '0'));
    EXPECT_EQ(filter.ATTRNR2, QString(250, '0'));
}

TEST(MobileSyncRecordTest, TranslateFilterFieldsGivesEveryOwnerItsFirstStockNumber) {
    auto record = Inward();
    CSyncKeyMaps::MergeKeyList(1, {"Anna", "Bert"}, QList<int32_t>{4, 2}, &record->m_maps.user);
    CSyncKeyMaps::MergeKeyList(0, {"Anna", "Carl"}, QList<int32_t>{9, 3}, &record->m_maps.user);
    CAuswertung e;
    e.USERNR1 = 9;      // Anna
    e.USERNR3 = 3;      // Carl, only in the second stock
    e.SORTUSERNR = 0;   // none
    e.ATTRUSERNR5 = -1; // all users: unpaired
    e.OUTUSERNR = 9;
    record->m_maps.TranslateFilterFields(&e);
    EXPECT_EQ(e.USERNR1, 4);
    EXPECT_EQ(e.USERNR3, -1);
    EXPECT_EQ(e.SORTUSERNR, 0);
    EXPECT_EQ(e.ATTRUSERNR5, -1);
    EXPECT_EQ(e.OUTUSERNR, 4);
}
