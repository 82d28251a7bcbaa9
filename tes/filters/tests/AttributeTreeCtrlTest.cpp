// Attribute names on a real tree control: folders shared, leaves found again by their name.

#include "AttributeTreeCtrl.h"

#include "TesTreeCtrl.h"

#include <gtest/gtest.h>

// Dot and hyphen both separate levels, so "Kunden-Gold" and "Kunden.Silber" have to share one
// "Kunden" folder.
TEST(AttributeTreeCtrlTest, NamesBuildFoldersOnTheControlAndLeavesLeadBack) {
    CTesTreeCtrl control(false, true, nullptr);
    CAttributeTreeCtrl tree(&control);
    CIOAttribute attributes(nullptr); // the tree operations touch no database
    const QStringList names{"Kunden-Gold", "Messe", "Kunden.Silber"};
    for (const QString& name : names) {
        CAttributeTree::Item start = nullptr;
        // The name is copied first because replace() changes the string in place, and the lookups
        // below need the original spelling.
        attributes.InsertTreePath(tree, QString(name).replace('.', '-').split('-'), &start, 0, 1, 2,
                                  true);
    }
    // The counts are asserted, not just expected, because the items fetched next would be null if
    // they were missing.
    ASSERT_EQ(control.topLevelItemCount(), 2);
    QTreeWidgetItem* kunden = control.topLevelItem(0);
    ASSERT_EQ(kunden->childCount(), 2);
    EXPECT_EQ(kunden->text(0), "Kunden");
    EXPECT_TRUE(kunden->isExpanded());
    EXPECT_EQ(control.topLevelItem(1)->text(0), "Messe");

    // The result is the index in names: "Silber" leads back to entry 2 although that name is
    // written with a dot.
    EXPECT_EQ(
        attributes.FindTreeItemPath(CAttributeTreeCtrl::ItemOf(kunden->child(1)), tree, names), 2);
    EXPECT_EQ(attributes.FindTreeItemPath(CAttributeTreeCtrl::ItemOf(control.topLevelItem(1)), tree,
                                          names),
              1);
    // A folder that is not itself a name gives -1.
    EXPECT_EQ(attributes.FindTreeItemPath(CAttributeTreeCtrl::ItemOf(kunden), tree, names), -1);
}
