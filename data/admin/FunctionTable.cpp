/*
 * Turns two constant tables, the functions and the nodes that group them, into the plain-data tree
 * of a group's rights. The constructor fetches the texts first, then BuildTree links nodes and
 * functions by index into one item list. Functions and nodes refer to each other by node number,
 * which is also the position in the node table, so the order of that table must not change.
 */
#include "admin/FunctionTable.h"

#include "TextTable.h"

#include <iterator>
#include <utility>

namespace {

struct FunctionRow {
    int running;
    int function;
    int node;
    int textNumber;
};

// Tree order: the first fourteen entries of node 1, node 5, the rest of node 1, then the
// nodes 3, 2, 4, 6, 8, 0 and 7.
constexpr FunctionRow kFunctionRows[] = {
    {1, 1, 1, 181},     {2, 2, 1, 182},     {3, 3, 1, 6},       {4, 4, 1, 3},
    {5, 8, 1, 461},     {6, 9, 1, 12},      {7, 10, 1, 11},     {8, 11, 1, 8},
    {9, 15, 1, 408},    {10, 18, 1, 371},   {11, 19, 1, 16},    {12, 20, 1, 385},
    {13, 22, 1, 474},   {14, 23, 1, 7},     {15, 25, 5, 246},   {16, 26, 5, 167},
    {17, 27, 5, 233},   {18, 28, 5, 144},   {19, 29, 5, 574},   {20, 30, 5, 515},
    {21, 31, 5, 663},   {22, 34, 1, 472},   {24, 38, 1, 196},   {25, 158, 1, 963},
    {26, 159, 1, 964},  {27, 45, 1, 681},   {28, 49, 3, 125},   {29, 50, 3, 583},
    {30, 51, 3, 172},   {31, 52, 3, 563},   {33, 54, 3, 598},   {34, 58, 3, 217},
    {35, 60, 3, 223},   {36, 62, 3, 218},   {37, 64, 3, 489},   {38, 66, 3, 264},
    {39, 67, 3, 226},   {40, 70, 2, 134},   {41, 148, 2, 135},  {42, 71, 2, 5},
    {43, 74, 2, 457},   {44, 75, 2, 4},     {45, 78, 2, 184},   {46, 79, 2, 180},
    {47, 80, 2, 918},   {48, 83, 2, 543},   {49, 84, 2, 542},   {50, 87, 2, 9},
    {51, 88, 2, 919},   {52, 90, 2, 431},   {53, 91, 2, 920},   {54, 94, 2, 209},
    {55, 95, 2, 921},   {56, 97, 2, 553},   {57, 98, 2, 922},   {58, 157, 2, 941},
    {59, 100, 4, 688},  {60, 101, 4, 392},  {61, 102, 4, 650},  {62, 103, 4, 165},
    {63, 106, 4, 453},  {64, 107, 4, 475},  {65, 108, 4, 476},  {66, 109, 4, 570},
    {67, 110, 4, 533},  {68, 111, 4, 582},  {69, 160, 4, 1021}, {70, 169, 4, 1070},
    {71, 161, 4, 1022}, {72, 162, 4, 1024}, {73, 163, 4, 1058}, {74, 164, 4, 1059},
    {75, 165, 4, 1060}, {76, 112, 6, 635},  {77, 114, 6, 693},  {78, 116, 6, 189},
    {79, 117, 6, 403},  {80, 118, 6, 249},  {81, 166, 6, 1061}, {82, 167, 6, 1062},
    {83, 168, 6, 1065}, {84, 120, 8, 205},  {85, 122, 8, 254},  {86, 124, 8, 638},
    {87, 126, 8, 628},  {88, 128, 8, 227},  {89, 130, 8, 186},  {90, 132, 8, 194},
    {91, 134, 8, 192},  {92, 136, 8, 195},  {93, 138, 8, 193},  {94, 149, 8, 881},
    {95, 150, 8, 882},  {96, 151, 8, 883},  {97, 152, 8, 884},  {98, 153, 8, 926},
    {99, 154, 8, 927},  {100, 155, 8, 928}, {101, 156, 8, 931}, {102, 140, 0, 122},
    {103, 141, 7, 448}, {104, 142, 7, 448}, {105, 143, 7, 448}, {106, 144, 7, 448},
    {107, 145, 7, 448}, {108, 146, 7, 448}, {109, 147, 7, 448},
};
// A row added without raising EntryCount stops the build here.
static_assert(std::size(kFunctionRows) == CFunctionTable::EntryCount);

struct NodeRow {
    int textNumber;
    int parent;
};

// Indexed by node number: 0 the main program, 1 the defaults program, 3 user management.
constexpr NodeRow kNodeRows[] = {
    {119, -1}, {680, -1}, {140, 0}, {225, -1}, {354, 0}, {169, 1}, {155, 0}, {627, 2}, {388, 0},
};
static_assert(std::size(kNodeRows) == CFunctionTable::NodeCount);

// Each node is inserted as the last child of its parent, so this order fixes the order of
// sub-nodes: node 0 shows 2, 6, 4, 8.
constexpr int kNodeInsertion[] = {0, 1, 3, 2, 6, 4, 7, 8, 5};
// Checks the count only: a number listed twice would push another node out unnoticed, and entries
// of that node would land at the top level.
static_assert(std::size(kNodeInsertion) == CFunctionTable::NodeCount);

} // namespace

CFunctionTable::CFunctionTable(CTextTable* pTexts) {
    m_nodes.reserve(NodeCount);
    for (const NodeRow& row : kNodeRows)
        m_nodes.append({row.textNumber, row.parent, pTexts->GetMsgText(row.textNumber)});
    m_entries.reserve(EntryCount);
    for (const FunctionRow& row : kFunctionRows)
        m_entries.append({row.running, row.function, row.node, row.textNumber,
                          pTexts->GetMsgText(row.textNumber)});
    BuildTree();
}

// Searches in table order; the pointer refers into m_entries and is good as long as this object
// lives and is not assigned to.
const CFunctionTable::Entry* CFunctionTable::Find(int function) const {
    for (const Entry& entry : m_entries)
        if (entry.function == function)
            return &entry;
    return nullptr;
}

// Nodes take items 0 to 8 and functions follow from 9. Node 5 is inserted last, as item 8, under
// node 1 (item 1); the first function then becomes item 9, also under item 1, whose children so
// begin 8, 9, 10.
void CFunctionTable::BuildTree() {
    m_nodeItems = QList<int>(NodeCount, -1);
    auto append = [this](TreeItem item) {
        // The index is taken before the append and is the place the item will get. The parent's
        // child list is changed before m_items grows, so no reference is held across a
        // reallocation.
        const int index = int(m_items.size());
        if (item.parent < 0)
            m_topLevel.append(index);
        else
            m_items[item.parent].children.append(index);
        m_items.append(std::move(item));
        return index;
    };
    for (int node : kNodeInsertion) {
        const int parent = m_nodes[node].parent;
        // The parent must already have its item: were a child listed before it in kNodeInsertion,
        // the -1 still standing here would put the child at the top level.
        const int parentItem = parent < 0 ? -1 : m_nodeItems[parent];
        m_nodeItems[node] = append({node, 0, m_nodes[node].text, parentItem, {}});
    }
    for (const Entry& entry : m_entries)
        append({entry.node, entry.function, entry.text, m_nodeItems[entry.node], {}});
}
