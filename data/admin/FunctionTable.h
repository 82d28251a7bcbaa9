#pragma once
// The program functions that a group's rights tree offers: their numbers (positions in
// FUNKTIONEN), texts and nodes, and the tree itself as plain data for the groups dialog to
// show. Built anew each time, with the texts in the current language of the text table.

#include <QList>
#include <QString>

class CTextTable;

class CFunctionTable {
public:
    enum { EntryCount = 107, NodeCount = 9 };

    struct Entry {
        int running;  // counts the entries; 23 and 32 are not used
        int function; // position in FUNKTIONEN, unique within the table
        int node;
        int textNumber;
        QString text;
    };

    // A node groups entries in the tree and carries no right of its own.
    struct Node {
        int textNumber;
        int parent; // -1 at the top level
        QString text;
    };

    // One item of the rights tree: a node item or a function item with a check box.
    // Function items are told apart by their function number, never by their text: the seven
    // "keine" items stand for 141 to 147 each, and the look-alike sub-options differ only in
    // trailing blanks.
    struct TreeItem {
        int node;     // the node of a node item, the node above a function item
        int function; // 0 for a node item
        QString text;
        int parent;          // index into Items(), -1 at the top level
        QList<int> children; // indices into Items(), in display order
        bool IsNode() const { return function == 0; }
    };

    explicit CFunctionTable(CTextTable* pTexts);

    // In tree order.
    const QList<Entry>& Entries() const { return m_entries; }
    // Indexed by node number.
    const QList<Node>& Nodes() const { return m_nodes; }
    // The entry of a function number; null when the table does not name it.
    const Entry* Find(int function) const;

    // The node items first, in the order they are inserted (each after its parent), then
    // the function items in table order; so a node lists its sub-nodes before its entries.
    const QList<TreeItem>& Items() const { return m_items; }
    // Indices of the top-level items (nodes 0, 1 and 3).
    const QList<int>& TopLevel() const { return m_topLevel; }
    // Index of a node's item in Items().
    int NodeItem(int node) const { return m_nodeItems.value(node, -1); }

private:
    void BuildTree();

    QList<Entry> m_entries;
    QList<Node> m_nodes;
    QList<TreeItem> m_items;
    QList<int> m_topLevel;
    QList<int> m_nodeItems;
};
