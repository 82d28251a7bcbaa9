// The function table of the rights tree: its entries, their texts in both languages, and the
// tree the groups dialog shows.

#include "admin/FunctionTable.h"
#include "TextTable.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <memory>

namespace {

// Pins the function table and the tree built from it to fixed numbers, texts and orders. The base
// fixture fills one text table and a CFunctionTable is made from it; tests that switch the
// language do so before they construct the table. The entry tests walk Entries() and look
// functions up with Find(). The tree tests work on Items(), where TopLevel(), NodeItem() and the
// parent and children fields hold indexes into that one list, not node or function numbers.
class FunctionTableTest : public ::testing::Test {
protected:
    void SetUp() override { texts.Fill(); }

    CTextTable texts;
};

TEST_F(FunctionTableTest, EntriesAreNumberedAndUnique) {
    const CFunctionTable table(&texts);
    ASSERT_EQ(table.Entries().size(), 107);
    ASSERT_EQ(table.Nodes().size(), 9);

    // Running numbers 1 to 109 without 23 and 32.
    QList<int> running;
    // Gives 109 - 2 = 107 numbers, the size asserted above. From the first gap on, the running
    // number and the index drift apart: number 24 sits at index 22.
    for (int n = 1; n <= 109; ++n)
        if (n != 23 && n != 32)
            running.append(n);
    QList<int> actualRunning;
    QSet<int> functions;
    QList<int> perNode(9, 0);
    for (const CFunctionTable::Entry& e : table.Entries()) {
        actualRunning.append(e.running);
        EXPECT_TRUE(e.function >= 1 && e.function <= 169) << e.function;
        EXPECT_FALSE(functions.contains(e.function)) << "twice: " << e.function;
        functions.insert(e.function);
        // Fatal, unlike the checks around it, because the next line uses the node as an index into
        // the nine counters.
        ASSERT_TRUE(e.node >= 0 && e.node < 9) << e.function;
        ++perNode[e.node];
        EXPECT_FALSE(e.text.trimmed().isEmpty()) << e.function << " text " << e.textNumber;
        // Compares addresses: Find has to hand back the element of Entries() itself, so neither
        // may work on a copy.
        EXPECT_EQ(table.Find(e.function), &e);
    }
    EXPECT_EQ(actualRunning, running);
    EXPECT_EQ(perNode, (QList<int>{1, 19, 19, 11, 17, 7, 8, 7, 18}));

    // 0, 170 and 249 lie outside 1 to 169, the others are gaps inside that range. Both kinds give
    // a null pointer, which callers have to test for.
    for (int unnamed : {0, 5, 21, 53, 139, 170, 249})
        EXPECT_EQ(table.Find(unnamed), nullptr) << unnamed;
}

TEST_F(FunctionTableTest, TextsComeInTheCurrentLanguage) {
    const struct {
        int function;
        const char* de;
        const char* en;
    } cases[] = {
        {1, "Attribute erfassen, ändern, löschen", "Attributes: create, modify, delete"},
        {4, "  Attribute über die eigene Sicherheitsstufe änderbar",
         "  Modify attributes with higher security level than own"},
        {19, " Beschränkung auf eigene Etiketten aus", " Limitation to user defined labels OFF"},
        {31, "Verknüpfungen erfassen, ändern, löschen", "Add, modify, delete links"},
        {45, "Presetdesk nicht gesperrt", "Defaults Manager not locked"},
        {67, "Userdesk nicht gesperrt", "User Manager not off-limits"},
        {98, "  auch bei lokalen Adressen zulassen     ", "  allow for, with local addresses     "},
        {140, "Tessaro nicht gesperrt", "Tessaro not locked"},
        {147, "keine", "none"},
        {156, "Dublettenbearbeitung erlauben", "Allow editing of multiple entries"},
        {169, "LOKAL darf nicht übergangen werden", "LOCAL may not be overriden"},
    };
    const struct {
        int node;
        const char* de;
        const char* en;
    } nodes[] = {
        {1, "Presetdesk ", "Defaults Manager "},
        {3, "Userdesk", "User Manager"},
        {6, "Allgemeine Tätigkeiten", "General actions"},
        {7, "Sonderfunktionen", "Special functions"},
    };
    // 1 is German and 2 is English. A fresh table is built after each switch, as the entries carry
    // their texts as plain members.
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        const CFunctionTable table(&texts);
        for (const auto& c : cases) {
            const CFunctionTable::Entry* e = table.Find(c.function);
            ASSERT_NE(e, nullptr) << c.function;
            // Blanks at both ends belong to the text and are compared too, as with function 98,
            // which is indented and also padded at the end.
            EXPECT_EQ(e->text.toStdString(), language == 1 ? c.de : c.en) << c.function;
        }
        for (const auto& n : nodes) {
            EXPECT_EQ(table.Nodes()[n.node].text.toStdString(), language == 1 ? n.de : n.en)
                << n.node;
            EXPECT_EQ(table.Items()[table.NodeItem(n.node)].text, table.Nodes()[n.node].text);
        }
    }
}

// The six look-alike sub-options differ only in trailing blanks; only the "keine" entries
// share a text.
TEST_F(FunctionTableTest, OnlyTheEmptySpecialFunctionsShareAText) {
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        const CFunctionTable table(&texts);
        QSet<QString> lookAlike;
        QSet<QString> trimmed;
        for (int function : {75, 80, 88, 91, 95, 98}) {
            lookAlike.insert(table.Find(function)->text);
            trimmed.insert(table.Find(function)->text.trimmed());
        }
        EXPECT_EQ(lookAlike.size(), 6);
        // Read the same in German ("local"/"locale" in English).
        if (language == 1) {
            EXPECT_EQ(trimmed.size(), 1);
        }

        QHash<QString, QList<int>> byText;
        for (const CFunctionTable::Entry& e : table.Entries())
            byText[e.text].append(e.function);
        for (auto it = byText.cbegin(); it != byText.cend(); ++it) {
            // Groups of one are unique texts. A larger group has to be exactly these seven
            // functions, in table order, since the lists were filled by walking Entries().
            if (it.value().size() > 1) {
                EXPECT_EQ(it.value(), (QList<int>{141, 142, 143, 144, 145, 146, 147}))
                    << it.key().toStdString();
            }
        }
    }
}

// Builds the table in SetUp, after the base has filled the texts it is made from.
class RightsTreeTest : public FunctionTableTest {
protected:
    // Sub-nodes and functions below a node, in display order.
    void Children(int node, QList<int>* subNodes, QList<int>* functions) {
        // Appends to both lists without clearing them, so callers pass empty ones. A leftover
        // function number would make the order check below fail at the first sub-node.
        const CFunctionTable::TreeItem& item = table->Items()[table->NodeItem(node)];
        for (int child : item.children) {
            const CFunctionTable::TreeItem& c = table->Items()[child];
            EXPECT_EQ(c.parent, table->NodeItem(node));
            if (c.IsNode()) {
                EXPECT_TRUE(functions->isEmpty()) << "node " << c.node << " after a function";
                subNodes->append(c.node);
            } else {
                EXPECT_EQ(c.node, node) << c.function;
                functions->append(c.function);
            }
        }
    }

    void SetUp() override {
        FunctionTableTest::SetUp();
        table = std::make_unique<CFunctionTable>(&texts);
    }

    std::unique_ptr<CFunctionTable> table;
};

TEST_F(RightsTreeTest, NodesShowTheirSubNodesFirst) {
    QList<int> topNodes;
    for (int index : table->TopLevel()) {
        EXPECT_EQ(table->Items()[index].parent, -1);
        EXPECT_TRUE(table->Items()[index].IsNode());
        topNodes.append(table->Items()[index].node);
    }
    EXPECT_EQ(topNodes, (QList<int>{0, 1, 3}));

    // Sub-nodes stand in display order, which is not numeric: node 0 shows 6 before 4. The six
    // sub-nodes and the three top nodes together account for all nine.
    const struct {
        int node;
        QList<int> subNodes;
        int count;
        int first, last; // function numbers
    } cases[] = {
        {0, {2, 6, 4, 8}, 1, 140, 140}, {1, {5}, 19, 1, 45},
        {2, {7}, 19, 70, 157},          {3, {}, 11, 49, 67},
        {4, {}, 17, 100, 165},          {5, {}, 7, 25, 31},
        {6, {}, 8, 112, 168},           {7, {}, 7, 141, 147},
        {8, {}, 18, 120, 156},
    };
    for (const auto& c : cases) {
        QList<int> subNodes, functions;
        Children(c.node, &subNodes, &functions);
        EXPECT_EQ(subNodes, c.subNodes) << "node " << c.node;
        // Fatal, so that first() and last() below are not called on an empty list.
        ASSERT_EQ(functions.size(), c.count) << "node " << c.node;
        EXPECT_EQ(functions.first(), c.first) << "node " << c.node;
        EXPECT_EQ(functions.last(), c.last) << "node " << c.node;
    }
    // Node 1 keeps its table order around node 5's entries.
    QList<int> subNodes, functions;
    Children(1, &subNodes, &functions);
    // The thirteenth to sixteenth functions of node 1. Functions 25 to 31 belong to node 5, so the
    // list goes from 23 straight to 34.
    EXPECT_EQ(functions.mid(12, 4), (QList<int>{22, 23, 34, 38}));
}

// Every function item stands for its own function, the seven "keine" items too, and every
// table entry appears once.
TEST_F(RightsTreeTest, ItemsCarryTheirFunctionNumber) {
    ASSERT_EQ(table->Items().size(), 9 + 107);
    QList<int> functions;
    for (const CFunctionTable::TreeItem& item : table->Items()) {
        if (item.IsNode()) {
            EXPECT_EQ(item.text, table->Nodes()[item.node].text);
            continue;
        }
        EXPECT_TRUE(item.children.isEmpty()) << item.function;
        EXPECT_EQ(item.text, table->Find(item.function)->text);
        functions.append(item.function);
    }
    QList<int> inTableOrder;
    for (const CFunctionTable::Entry& e : table->Entries())
        inTableOrder.append(e.function);
    // Equal lists mean equal order and no repeats: the function items lie in Items() in table
    // order, whatever node they hang under.
    EXPECT_EQ(functions, inTableOrder);
}

} // namespace
