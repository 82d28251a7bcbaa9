// The multi-selection tree: plain, Ctrl and Shift clicks, Shift+Up/Down ranges from the
// anchor, a click on a selected item decided at button-up (so a drag keeps the selection),
// and collapsing a node.

#include "TreeCtrlEx.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// A, B (B1, B2), C, D, E, F with B expanded.
class TreeCtrlExTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"A", "B", "C", "D", "E", "F"})
            items[name] = tree.InsertItem(name);
        items["B1"] = tree.InsertItem("B1", -1, items["B"]);
        items["B2"] = tree.InsertItem("B2", -1, items["B"]);
        items["B"]->setExpanded(true);
        tree.resize(200, 300);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    }

    void Click(const char* name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, Center(name));
    }
    QPoint Center(const char* name) { return tree.visualItemRect(items[name]).center(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&tree, key, modifiers);
    }
    // The selected items in visible order, as the owner reads them.
    QString Selected() {
        QStringList names;
        for (QTreeWidgetItem* it = tree.GetFirstSelected(); it; it = tree.GetNextSelected(it))
            names << it->text(0);
        EXPECT_EQ(tree.GetSelectedCount(), names.size());
        return names.join(' ');
    }
    QString Caret() { return tree.currentItem() ? tree.currentItem()->text(0) : QString(); }

    CTreeCtrlEx tree{false, true};
    std::map<std::string, QTreeWidgetItem*> items;
};

TEST_F(TreeCtrlExTest, CtrlAndShiftClicks) {
    QSignalSpy changes(&tree, &QTreeWidget::currentItemChanged);
    QSignalSpy changing(&tree, &CTreeCtrlEx::selChanging);
    Click("A");
    EXPECT_EQ(Selected(), "A");
    Click("C", Qt::ControlModifier);
    EXPECT_EQ(Selected(), "A C");
    EXPECT_EQ(Caret(), "C");
    Click("D", Qt::ControlModifier);
    EXPECT_EQ(Selected(), "A C D");
    // Ctrl on a selected item unselects it at button-up.
    Click("C", Qt::ControlModifier);
    EXPECT_EQ(Selected(), "A D");
    EXPECT_EQ(changing.count(), 3);
    // Shift selects from the anchor (the first click) to the item, nothing else.
    Click("E", Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "A B B1 B2 C D E");
    EXPECT_EQ(Caret(), "E");
    Click("B1", Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "A B B1");
    // A plain click selects the one item and starts a new range.
    Click("D");
    EXPECT_EQ(Selected(), "D");
    Click("B2", Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "B2 C D");
    // The dialog hears of each change once, after it is complete.
    EXPECT_EQ(changes.count(), 8);
}

TEST_F(TreeCtrlExTest, ShiftArrowsGrowAndShrinkTheRange) {
    QSignalSpy keys(&tree, &CTreeCtrlEx::keyDown);
    Click("B1");
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "B1 B2 C D");
    Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "B1 B2 C");
    EXPECT_EQ(Caret(), "C");
    // Back past the anchor the range turns round.
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "A B B1");
    EXPECT_EQ(keys.count(), 8);
    // Without Shift one item moves with the caret and becomes the anchor.
    Key(Qt::Key_Down);
    EXPECT_EQ(Selected(), "B");
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "B B1");
    // At the top the caret stays selected.
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(Selected(), "A");
}

TEST_F(TreeCtrlExTest, ClickOnSelectedItemWaitsForButtonUp) {
    QSignalSpy drags(&tree, &CTreeCtrlEx::beginDrag);
    Click("A");
    Click("C", Qt::ControlModifier);
    // Pressing on a selected item and dragging keeps the selection that is dragged.
    QTest::mousePress(tree.viewport(), Qt::LeftButton, Qt::NoModifier, Center("A"));
    EXPECT_EQ(Selected(), "A C");
    QTest::mouseMove(tree.viewport(),
                     Center("A") + QPoint(0, QApplication::startDragDistance() + 5));
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, Center("B"));
    EXPECT_EQ(Selected(), "A C");
    ASSERT_EQ(drags.count(), 1);
    EXPECT_EQ(drags.at(0).at(0).value<QTreeWidgetItem*>(), items["A"]);
    // Without a drag the click selects that item alone.
    Click("A");
    EXPECT_EQ(Selected(), "A");
}

TEST_F(TreeCtrlExTest, CollapsingUnselectsTheChildren) {
    Click("B1");
    Click("D", Qt::ShiftModifier);
    EXPECT_EQ(Selected(), "B1 B2 C D");
    items["B"]->setExpanded(false);
    EXPECT_FALSE(items["B1"]->isSelected());
    EXPECT_FALSE(items["B2"]->isSelected());
    EXPECT_EQ(Selected(), "C D");
    // A range towards a hidden item is only the visible end, not the rest of the tree.
    EXPECT_TRUE(tree.SelectItems(items["E"], items["B1"]));
    EXPECT_EQ(Selected(), "E");
    EXPECT_FALSE(tree.SelectItems(items["B1"], items["B2"]));
    tree.ClearSelection(true);
    EXPECT_EQ(Selected(), "");
    EXPECT_NE(tree.currentItem(), nullptr);
    tree.ClearSelection(false);
    EXPECT_EQ(tree.currentItem(), nullptr);
}
