// The colour tree: bold items as drawn, the stored colour and font per item, and which check
// changes reach the owner.

#include "ColorTreeCtrl.h"

#include <QImage>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

// Two nodes with the same text, the first with two children, all expanded.
class ColorTreeCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = tree.InsertItem("Adressen");
        child1 = tree.InsertItem("Neu", -1, node);
        child2 = tree.InsertItem("Löschen", -1, node);
        twin = tree.InsertItem("Adressen");
        node->setExpanded(true);
        tree.resize(240, 200);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    // The item as drawn, text only, without the caret's focus frame.
    QImage Drawn(QTreeWidgetItem* item) {
        tree.setCurrentItem(nullptr);
        QRect r = tree.visualItemRect(item);
        r.setLeft(CheckBox(item).right() + 1);
        return tree.viewport()->grab(r).toImage();
    }
    static int Ink(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    }
    QRect CheckBox(QTreeWidgetItem* item) {
        QStyleOptionViewItem option;
        option.initFrom(tree.viewport());
        option.rect = tree.visualItemRect(item);
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item->text(0);
        return tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    }
    void Click(const QPoint& point) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    CColorTreeCtrl tree;
    QTreeWidgetItem* node = nullptr;
    QTreeWidgetItem* child1 = nullptr;
    QTreeWidgetItem* child2 = nullptr;
    QTreeWidgetItem* twin = nullptr;
};

TEST_F(ColorTreeCtrlTest, BoldIsDrawnAndClearedAgain) {
    const QImage plain = Drawn(twin);
    EXPECT_TRUE(tree.SetItemBold(node, true));
    EXPECT_TRUE(tree.GetItemBold(node));
    EXPECT_FALSE(tree.GetItemBold(twin));
    EXPECT_GT(Ink(Drawn(node)), Ink(plain));
    // Only the weight changes: the row keeps the tree's font size.
    EXPECT_EQ(tree.visualItemRect(node).height(), tree.visualItemRect(twin).height());

    EXPECT_TRUE(tree.SetItemBold(node, false));
    EXPECT_FALSE(tree.GetItemBold(node));
    EXPECT_TRUE(Drawn(node) == plain) << "item drawn unlike its plain twin";

    // No item, or one of another tree, is refused.
    CColorTreeCtrl other;
    QTreeWidgetItem* foreign = other.InsertItem("Adressen");
    EXPECT_FALSE(tree.SetItemBold(nullptr, true));
    EXPECT_FALSE(tree.SetItemBold(foreign, true));
    EXPECT_FALSE(other.GetItemBold(foreign));
}

TEST_F(ColorTreeCtrlTest, ColourAndFontAreKeptTogetherButNotDrawn) {
    const QImage plain = Drawn(twin);
    EXPECT_FALSE(tree.GetItemColor(node).isValid());
    QFont font;
    EXPECT_FALSE(tree.GetItemFont(node, font));

    const QColor cyan(0, 255, 255);
    tree.SetItemColor(node, cyan);
    tree.SetItemFont(child1, QFont("DejaVu Serif", 14));
    // Each setter keeps what the other stored.
    tree.SetItemFont(node, QFont("DejaVu Sans", 9));
    tree.SetItemColor(child1, Qt::red);
    EXPECT_EQ(tree.GetItemColor(node), cyan);
    EXPECT_EQ(tree.GetItemColor(child1), QColor(Qt::red));
    ASSERT_TRUE(tree.GetItemFont(node, font));
    EXPECT_EQ(font.family(), "DejaVu Sans");
    ASSERT_TRUE(tree.GetItemFont(child1, font));
    EXPECT_EQ(font.pointSize(), 14);

    // The marks change neither the look nor the bold state.
    EXPECT_TRUE(Drawn(node) == plain) << "item drawn unlike its plain twin";
    EXPECT_FALSE(tree.GetItemBold(node));
    tree.SetItemBold(node, true);
    tree.SetItemBold(node, false);
    EXPECT_EQ(tree.GetItemColor(node), cyan);

    // A font without a family of its own stands for the tree's font: nothing to hand out.
    font = QFont("DejaVu Serif");
    tree.SetItemFont(child2, QFont());
    EXPECT_FALSE(tree.GetItemFont(child2, font));
    EXPECT_EQ(font.family(), "DejaVu Serif");
    // An invalid colour is the default colour again.
    tree.SetItemColor(node, QColor());
    EXPECT_FALSE(tree.GetItemColor(node).isValid());
    EXPECT_TRUE(tree.GetItemFont(node, font));
}

TEST_F(ColorTreeCtrlTest, MarksGoWithTheirItem) {
    tree.SetItemColor(child1, Qt::red);
    tree.SetItemBold(child1, true);
    tree.SetItemFont(child1, QFont("DejaVu Sans"));
    tree.DeleteAllItems();
    QTreeWidgetItem* fresh = tree.InsertItem("Neu");
    QFont font;
    EXPECT_FALSE(tree.GetItemColor(fresh).isValid());
    EXPECT_FALSE(tree.GetItemBold(fresh));
    EXPECT_FALSE(tree.GetItemFont(fresh, font));
}

TEST_F(ColorTreeCtrlTest, OnlyTheUsersToggleIsReported) {
    QSignalSpy toggled(&tree, &CColorTreeCtrl::checkToggled);
    QSignalSpy changed(&tree, &QTreeWidget::itemChanged);
    // Looks and marks are no item changes for the owner.
    tree.SetItemBold(node, true);
    tree.SetItemColor(node, Qt::cyan);
    tree.SetItemFont(node, QFont("DejaVu Sans"));
    EXPECT_EQ(changed.count(), 0);

    // The owner answers a toggle by setting the branch; that sends no further toggle.
    QObject::connect(&tree, &CColorTreeCtrl::checkToggled, &tree, [this](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i)
            tree.SetCheck(item->child(i), tree.GetCheck(item));
    });
    Click(CheckBox(node).center());
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled.at(0).at(0).value<QTreeWidgetItem*>(), node);
    EXPECT_TRUE(tree.GetCheck(node));
    EXPECT_TRUE(tree.GetCheck(child1));
    EXPECT_TRUE(tree.GetCheck(child2));

    // A click on the text only selects.
    Click(tree.visualItemRect(child1).center());
    EXPECT_EQ(toggled.count(), 1);
    EXPECT_TRUE(tree.GetCheck(child1));
    // The space bar toggles the caret's box as a click on it does.
    QTest::keyClick(&tree, Qt::Key_Space);
    ASSERT_EQ(toggled.count(), 2);
    EXPECT_EQ(toggled.at(1).at(0).value<QTreeWidgetItem*>(), child1);
    EXPECT_FALSE(tree.GetCheck(child1));

    tree.SetCheck(twin, true);
    EXPECT_EQ(toggled.count(), 2);
}
