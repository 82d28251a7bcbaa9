// The attribute filter dialog on every backend, driven through its controls: the trees and
// options it opens with, the tree of grouped names, moving attributes each way, applying,
// leaving, the archive, the report and the tip; and that the filter it builds selects the
// addresses a plain reading of their flags selects.

#include "FilterDialogTest.h"

#include "DialogScript.h"
#include "DlgArchiv.h"
#include "DlgAttrFilter.h"
#include "TreeCtrlEx.h"
#include "address/Attribut.h"
#include "address/IOAttribute.h"
#include "filters/AttrFilter.h"
#include "filters/BerFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace DlgAttrFilterTestLocal {

using D = CDlgAttrFilter;
using Flags = std::map<int, char>; // attribute number -> flag

// Attribute numbers count from 1 and string positions from 0, so attribute 3 sits at index 2: {{3,
// '1'}} gives "0010" and then zeros up to 500 characters. Numbers must lie between 1 and 500.
QString FlagString(const Flags& flags) {
    QString s(500, QLatin1Char('0'));
    for (const auto& [number, flag] : flags)
        s[number - 1] = QLatin1Char(flag);
    return s;
}

// The five filter slots and the five attribute filter slots of an evaluation.
struct Slot {
    // The pointers lead into the evaluation passed to Slots or AttrSlots, so a write through them
    // changes that evaluation. They outlive the array that carried them, but not the evaluation.
    int32_t* owner;
    QString* name;
    int32_t* neg;
};
std::array<Slot, 5> Slots(CAuswertung& e) {
    return {{{&e.USERNR1, &e.NAME1, &e.NEG1},
             {&e.USERNR2, &e.NAME2, &e.NEG2},
             {&e.USERNR3, &e.NAME3, &e.NEG3},
             {&e.USERNR4, &e.NAME4, &e.NEG4},
             {&e.USERNR5, &e.NAME5, &e.NEG5}}};
}
std::array<Slot, 5> AttrSlots(CAuswertung& e) {
    return {{{&e.ATTRUSERNR1, &e.ATTRNAME1, &e.ATTRNEG1},
             {&e.ATTRUSERNR2, &e.ATTRNAME2, &e.ATTRNEG2},
             {&e.ATTRUSERNR3, &e.ATTRNAME3, &e.ATTRNEG3},
             {&e.ATTRUSERNR4, &e.ATTRNAME4, &e.ATTRNEG4},
             {&e.ATTRUSERNR5, &e.ATTRNAME5, &e.ATTRNEG5}}};
}

class AttrFilterTest : public FilterDialogTest {
protected:
    // A fatal failure in the base set-up leaves just that function, so it has to be asked for here
    // before the database is used.
    void SetUp() override {
        FilterDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        // Grouped names; 2 and 5 differ only in "-" and ".".
        Rename(2, "Kunde-Gold");
        // The second dot stays in the leaf's text: this name is cut at the first separator into
        // "Kunde" and "A.B".
        Rename(3, "Kunde.A.B");
        Rename(5, "Kunde.Gold");
        record.ATTRNR1 = QString(250, QLatin1Char('0'));
        record.ATTRNR2 = QString(250, QLatin1Char('0'));
        // Read after the renames, so that names holds the texts the dialog will show.
        CIOAttribute(logon->GetDB1()).BulkList(&numbers, &levels, &onceOnly, &names);
    }
    // Both arguments go into one arg() call, which puts them in together. A "%2" inside the name
    // would therefore stay as it is.
    void Rename(int number, const char* name) {
        Exec(QStringLiteral("update ATTRIBUTE set ATTRBEZ = '%1' where ATTRNR = %2")
                 .arg(QString::fromUtf8(name), QString::number(number)));
    }
    // The 500 flags are split in the middle: attribute 250 is the last character of ATTRNR1 and
    // attribute 251 the first of ATTRNR2.
    void SetFlags(const Flags& flags) {
        const QString s = FlagString(flags);
        record.ATTRNR1 = s.left(250);
        record.ATTRNR2 = s.mid(250);
    }
    // An index into the joined text matches the attribute number only while ATTRNR1 has its full
    // 250 characters.
    QString RecordFlags() const { return record.ATTRNR1 + record.ATTRNR2; }

    // Builds a fresh dialog on the fixture's own objects, so whatever it writes through its
    // pointers is found in record and evaluation afterwards. The dialog is gone when this returns;
    // what a test wants from its controls must be fetched inside a script step.
    CDialogScript::Run Run(CDialogScript& script) {
        D dialog;
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pAttrFilter = &record;
        dialog.m_pAuswertung = &evaluation;
        const CDialogScript::Run run = script.RunModal(dialog);
        // Trouble the script collected fails the test here, so the callers need not look at it.
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        applied = dialog.m_bApply;
        return run;
    }

    // The leaves of a tree as "group/leaf" or "leaf", in tree order.
    static QStringList Leaves(QTreeWidget* tree) {
        QStringList leaves;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree->topLevelItem(i);
            // A top item without children counts as a leaf itself. A group adds just its children,
            // so the leaf "Kunde" and the group "Kunde" stay apart in the result.
            if (top->childCount() == 0)
                leaves << top->text(0);
            for (int j = 0; j < top->childCount(); ++j)
                leaves << top->text(0) + QLatin1Char('/') + top->child(j)->text(0);
        }
        return leaves;
    }
    // The item of an attribute's leaf: its group and text, and which of the leaves of that
    // text it is in the attribute list's order.
    QTreeWidgetItem* LeafOf(QTreeWidget* tree, int number) {
        // The text alone does not identify a leaf: attributes 2 and 5 both read "Kunde/Gold". So
        // nth counts the attributes earlier in the list with the same parts and the same flag in
        // the record. If 2 comes before 5 and both are '0', 5 is the second such leaf; with
        // different flags they stand in different trees and 5 is the first.
        const int index = int(numbers.indexOf(number));
        const QStringList parts = Parts(names.value(index));
        int nth = 0;
        for (int i = 0; i < index; ++i)
            if (Parts(names.at(i)) == parts && Flag(numbers.at(i)) == Flag(number))
                ++nth;
        const QString path = parts.join(QLatin1Char('/'));
        // The countdown nth-- stands last in both conditions, so it runs just for items whose text
        // fits. A top item with children is passed over when a plain leaf is wanted.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree->topLevelItem(i);
            if (parts.size() == 1 && top->childCount() == 0 && top->text(0) == path && nth-- == 0)
                return top;
            for (int j = 0; parts.size() == 2 && j < top->childCount(); ++j)
                if (top->text(0) == parts[0] && top->child(j)->text(0) == parts[1] && nth-- == 0)
                    return top->child(j);
        }
        // The attribute is not in this tree. Click turns the null into a test failure.
        return nullptr;
    }
    // Cuts at the first "-" or "." and drops that character: "Kunde-Gold" gives {"Kunde", "Gold"},
    // "Presse" gives {"Presse"}. The result has one or two parts, which LeafOf relies on to tell a
    // top leaf from a grouped one.
    static QStringList Parts(const QString& name) {
        const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[-.]")));
        return cut < 0 ? QStringList{name} : QStringList{name.left(cut), name.mid(cut + 1)};
    }
    // The record must be long enough to hold the number. LeafOf asks for a flag only when two
    // names have equal parts, so it also works on a record of a single blank as long as no earlier
    // attribute shares the name.
    QChar Flag(int number) const { return RecordFlags().at(number - 1); }

    static void Click(QTreeWidget* tree, QTreeWidgetItem* item, bool add) {
        // A failed assertion leaves Click but not the step that called it.
        ASSERT_TRUE(item);
        // An item in a closed group has no visible rectangle, and the click would have no place to
        // go.
        if (item->parent())
            item->parent()->setExpanded(true);
        // The rectangle is measured in the viewport's coordinates, so the event goes to the
        // viewport and not to the tree. With Ctrl the item joins the selection; without it the
        // selection starts anew.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton,
                          add ? Qt::ControlModifier : Qt::NoModifier,
                          tree->visualItemRect(item).center());
    }
    // Searches the top level and skips a plain leaf of the same text, such as the attribute
    // "Kunde" beside the group "Kunde".
    static QTreeWidgetItem* Group(QTreeWidget* tree, const char* text) {
        for (QTreeWidgetItem* item : tree->findItems(QString::fromUtf8(text), Qt::MatchExactly))
            if (item->childCount() > 0)
                return item;
        return nullptr;
    }
    static CTreeCtrlEx* Tree(CTesDialog& d, int id) { return d.Item<CTreeCtrlEx>(id); }

    // The dialog works on this object through m_pAttrFilter; it is both the input of a run and the
    // place to look for its result.
    CAttrFilter record;
    // Copied from the dialog at the end of Run. It tells "Filtern" from leaving the dialog in
    // another way.
    bool applied = false;
    // Parallel lists in the attribute list's order: numbers[i] belongs to names[i]. The tests use
    // these two; levels and onceOnly are there because BulkList takes them.
    QList<int32_t> numbers, levels, onceOnly;
    QStringList names;
};

TEST_P(AttrFilterTest, OpensWithTheRecordsFlagsInTheirTreesAndItsOptions) {
    // The flags are read by position: "102100000002" has '1' at 1 and 4 and '2' at 3 and 12, which
    // gives the two lists of the first case. In "0x1" attribute 2 has a flag of no known kind and
    // attribute 3 is required.
    const struct {
        const char* name;
        const char* attr1;
        const char* attr2;
        int andMit, andOhne;
        std::vector<int> mit, ohne;
        int alle, gruppe;
        // How many listed attributes appear in none of the three trees, because their flag is
        // neither "free" nor '1' nor '2'.
        int inNoTree;
    } cases[] = {
        {"flags and all of / any one", "102100000002", "", 1, 0, {1, 4}, {3, 12}, 1, 0, 0},
        {"one blank, short", " ", "9", 0, 1, {}, {}, 0, 1, 0},
        {"unknown flag, other values than 1", "0x1", "", 7, -1, {3}, {}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.ATTRNR1 = QString::fromLatin1(c.attr1);
        record.ATTRNR2 = QString::fromLatin1(c.attr2);
        record.ANDMIT = c.andMit;
        record.ANDOHNE = c.andOhne;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            auto& dialog = static_cast<D&>(d);
            // Goes through the attribute list and not through attrs, so the expected leaves come
            // in list order however the case names them.
            const auto leavesOf = [&](const std::vector<int>& attrs) {
                QStringList leaves;
                for (int i = 0; i < numbers.size(); ++i)
                    if (std::find(attrs.begin(), attrs.end(), numbers[i]) != attrs.end())
                        leaves << Parts(names[i]).join(QLatin1Char('/'));
                return leaves;
            };
            QStringList mit = Leaves(dialog.MitBaum()), ohne = Leaves(dialog.OhneBaum());
            EXPECT_EQ(mit, leavesOf(c.mit));
            EXPECT_EQ(ohne, leavesOf(c.ohne));
            // Together the three trees must hold the whole list, apart from attributes with an
            // unknown flag. This catches a leaf that is lost or shown twice.
            EXPECT_EQ(Leaves(dialog.Verfuegbar()).size() + mit.size() + ohne.size(),
                      numbers.size() - c.inNoTree);
            // Just the value 1 means "all of" or "as a whole group". 7 and -1 in the last case
            // open with the "any one" buttons checked, as 0 does.
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_ALLE_MIT), c.alle);
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_EINES_MIT), 1 - c.alle);
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_GRUPPE_OHNE), c.gruppe);
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_EINES_OHNE), 1 - c.gruppe);
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_BAEUME_OFFEN), 0);
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_ZURUECKSETZEN), 0);
            // No leaf has been picked yet, so there is nothing to move in either direction.
            for (int id : {D::IDC_MIT, D::IDC_OHNE, D::IDC_MIT_ZURUECK, D::IDC_OHNE_ZURUECK})
                EXPECT_FALSE(d.IsDlgItemEnabled(id)) << id;
            EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_ARCHIV));
            EXPECT_EQ(d.windowTitle(), texts.GetDlgText6(272));
        });
        script.Press(IDOK);
        EXPECT_EQ(Run(script).result, IDOK);
    }
}

TEST_P(AttrFilterTest, NamesFormOneGroupLevelAndTheGroupsOpenOnRequest) {
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            CTreeCtrlEx* tree = Tree(d, D::IDC_VERFUEGBAR);
            const QStringList leaves = Leaves(tree);
            EXPECT_TRUE(leaves.contains(QStringLiteral("Kunde")));
            EXPECT_TRUE(leaves.contains(QStringLiteral("Kunde/A.B")));
            // "Kunde-Gold" and "Kunde.Gold" keep a leaf each although their texts are the same;
            // merging them would make one attribute unreachable.
            EXPECT_EQ(leaves.count(QStringLiteral("Kunde/Gold")), 2);
            EXPECT_TRUE(leaves.contains(QStringLiteral("Presse")));
            // One group node for all three, beside the leaf of the same text.
            EXPECT_EQ(tree->findItems(QStringLiteral("Kunde"), Qt::MatchExactly).size(), 2);
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                EXPECT_FALSE(tree->topLevelItem(i)->isExpanded());
        })
        .Press(D::IDC_BAEUME_OFFEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_BAEUME_OFFEN), 1);
            CTreeCtrlEx* tree = Tree(d, D::IDC_VERFUEGBAR);
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                QTreeWidgetItem* top = tree->topLevelItem(i);
                // A leaf has nothing to open, so only groups are asked.
                if (top->childCount() > 0) {
                    EXPECT_TRUE(top->isExpanded()) << top->text(0).toStdString();
                }
            }
        })
        .Press(D::IDC_BAEUME_OFFEN)
        .Do([&](CTesDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_BAEUME_OFFEN), 0); })
        .Press(IDOK);
    Run(script);
}

TEST_P(AttrFilterTest, TheSelectedAttributesMoveEachWayAndAGroupMovesNothing) {
    enum How { Button, DoubleClick };
    // In the first case 5 is picked while its twin 2 stays: afterwards '1' stands at 5 and '0' at
    // 2. A dialog that went by the leaf's text could not tell them apart.
    const struct {
        const char* name;
        Flags before;
        int tree;
        std::vector<int> picked; // attribute numbers; 0 the group "Kunde"
        // 0 in the double click cases, where no button is pressed.
        int button;
        How how;
        // The flags the open dialog holds after the move, not those of the record.
        Flags after;
    } cases[] = {
        {"Mit >>, two leaves that look alike and one more",
         {},
         D::IDC_VERFUEGBAR,
         {5, 3, 4},
         D::IDC_MIT,
         Button,
         {{3, '1'}, {4, '1'}, {5, '1'}}},
        {"Ohne >>",
         {{1, '1'}},
         D::IDC_VERFUEGBAR,
         {2, 6},
         D::IDC_OHNE,
         Button,
         {{1, '1'}, {2, '2'}, {6, '2'}}},
        {"<< from Mit",
         {{2, '1'}, {3, '1'}, {4, '2'}},
         D::IDC_MIT_BAUM,
         {3},
         D::IDC_MIT_ZURUECK,
         Button,
         {{2, '1'}, {4, '2'}}},
        {"<< from Ohne",
         {{2, '1'}, {4, '2'}, {7, '2'}},
         D::IDC_OHNE_BAUM,
         {4, 7},
         D::IDC_OHNE_ZURUECK,
         Button,
         {{2, '1'}}},
        {"a double click in the available tree",
         {},
         D::IDC_VERFUEGBAR,
         {8},
         0,
         DoubleClick,
         {{8, '1'}}},
        {"a double click in the Ohne tree", {{9, '2'}}, D::IDC_OHNE_BAUM, {9}, 0, DoubleClick, {}},
        {"the group alone", {}, D::IDC_VERFUEGBAR, {0}, D::IDC_MIT, Button, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the dialog opens: the dialog fills its trees from the record, and
        // LeafOf counts by the record's flags.
        SetFlags(c.before);
        QString flags;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            CTreeCtrlEx* tree = Tree(d, c.tree);
            // The first click goes without Ctrl and drops any earlier selection; the later ones
            // add to it.
            bool add = false;
            for (int number : c.picked) {
                QTreeWidgetItem* item = number ? LeafOf(tree, number) : Group(tree, "Kunde");
                // A failure leaves just this step. The script still presses IDOK, so the dialog
                // closes and the run does not hang.
                ASSERT_TRUE(item) << number;
                // The test's double click comes without the presses before it.
                Click(tree, item, add);
                if (c.how == DoubleClick)
                    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                                       tree->visualItemRect(item).center());
                add = true;
            }
            if (c.how == Button) {
                // The last leaf selected offers its tree's buttons; a group offers none.
                EXPECT_EQ(d.IsDlgItemEnabled(c.button), c.picked.back() != 0);
                // Sent for the group too, although its button is disabled. That case therefore
                // also shows that the handler itself moves nothing.
                d.SendNotify(c.button, Notify::Clicked);
            }
            // Fetched while the dialog is still open, since Run destroys it.
            flags = static_cast<D&>(d).Flags();
            // After a move no leaf is left picked, so the buttons must be off again before the
            // next choice.
            for (int id : {D::IDC_MIT, D::IDC_OHNE, D::IDC_MIT_ZURUECK, D::IDC_OHNE_ZURUECK})
                EXPECT_FALSE(d.IsDlgItemEnabled(id)) << id;
        });
        script.Press(IDOK);
        Run(script);
        EXPECT_EQ(flags, FlagString(c.after));
        // Nothing reaches the record before "Filtern".
        EXPECT_EQ(RecordFlags(), FlagString(c.before));
    }
}

TEST_P(AttrFilterTest, FilternWritesTheRecordAndMakesItTheOnlyAttributeFilter) {
    const struct {
        const char* name;
        std::vector<int> clicks;
        bool reset;
        int andMit, andOhne;
    } cases[] = {
        {"as opened, nothing chosen", {}, false, 0, 0},
        {"all of, as a whole group, reset", {D::IDC_ALLE_MIT, D::IDC_GRUPPE_OHNE}, true, 1, 1},
        {"there and back",
         {D::IDC_ALLE_MIT, D::IDC_EINES_MIT, D::IDC_GRUPPE_OHNE, D::IDC_EINES_OHNE},
         false,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a record of one blank, so the 250 characters found afterwards must have been
        // written by the dialog.
        record.ATTRNR1 = QStringLiteral(" ");
        record.ATTRNR2.clear();
        record.ANDMIT = 0;
        record.ANDOHNE = 0;
        // The fixture serves all the cases in turn; what an earlier one unchecked must not count
        // here.
        doc.unchecked.clear();
        evaluation.FILTERART = 1;
        // Every slot gets values that differ from the cleared state, so that both clearing a slot
        // and leaving it alone can be seen.
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::number(i + 1);
            *Slots(evaluation)[i].owner = 3;
            *Slots(evaluation)[i].name = QStringLiteral("Bereich ") + n;
            *Slots(evaluation)[i].neg = 1;
            *AttrSlots(evaluation)[i].owner = -1;
            *AttrSlots(evaluation)[i].name = QStringLiteral("Attr ") + n;
            *AttrSlots(evaluation)[i].neg = 1;
        }
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            Click(Tree(d, D::IDC_VERFUEGBAR), LeafOf(Tree(d, D::IDC_VERFUEGBAR), 4), false);
            d.SendNotify(D::IDC_MIT, Notify::Clicked);
            Click(Tree(d, D::IDC_VERFUEGBAR), LeafOf(Tree(d, D::IDC_VERFUEGBAR), 12), false);
            d.SendNotify(D::IDC_OHNE, Notify::Clicked);
        });
        // The option buttons come after the moves. "There and back" presses both buttons of each
        // pair and must end with 0 and 0, as if nothing had been pressed.
        for (int id : c.clicks)
            script.Press(id);
        if (c.reset)
            script.Press(D::IDC_ZURUECKSETZEN);
        script.Press(D::IDC_FILTERN);
        // "Filtern" ends the dialog with 0, while leaving it gives IDOK.
        EXPECT_EQ(Run(script).result, 0);
        EXPECT_TRUE(applied);
        EXPECT_EQ(RecordFlags(), FlagString({{4, '1'}, {12, '2'}}));
        // The comparison of the joined flags would not notice a wrong split between the two
        // fields; the length does.
        EXPECT_EQ(record.ATTRNR1.size(), 250);
        EXPECT_EQ(record.ANDMIT, c.andMit);
        EXPECT_EQ(record.ANDOHNE, c.andOhne);
        // The first attribute slot held -1 and "Attr 1" before. It now carries the fixed owner and
        // name under which the record is used as the filter.
        EXPECT_EQ(evaluation.ATTRUSERNR1, -2);
        EXPECT_EQ(evaluation.ATTRNAME1, QStringLiteral("***INTERNAL***"));
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i + 1);
            // Slot 1 was checked above. The other four must be emptied, or their filters would
            // apply beside this one.
            if (i > 0) {
                EXPECT_EQ(*AttrSlots(evaluation)[i].owner, 0);
                EXPECT_EQ(*AttrSlots(evaluation)[i].name, QString());
            }
            // The ordinary filter slots are cleared on reset and otherwise keep 3 and "Bereich n".
            // The NEG values stay 1 in either case, even where owner and name are cleared.
            EXPECT_EQ(*Slots(evaluation)[i].owner, c.reset ? 0 : 3);
            EXPECT_EQ(Slots(evaluation)[i].name->isEmpty(), c.reset);
            EXPECT_EQ(*Slots(evaluation)[i].neg, 1);
            EXPECT_EQ(*AttrSlots(evaluation)[i].neg, 1);
        }
        EXPECT_EQ(evaluation.FILTERART, 1);
        // The reset also unchecks these two in the document, in this order. Without it the
        // document hears nothing.
        if (c.reset)
            EXPECT_EQ(doc.unchecked, QList<int>({0, 2}));
        else
            EXPECT_TRUE(doc.unchecked.isEmpty());
    }
}

TEST_P(AttrFilterTest, BeendenLeavesTheRecordAsItWas) {
    SetFlags({{1, '1'}, {2, '2'}});
    record.ANDMIT = 1;
    record.ANDOHNE = 0;
    // A copy, because the dialog works directly on record.
    const CAttrFilter before = record;
    CDialogScript script;
    // Touches a move, both options and the reset, so that a value written too early shows up in
    // one of the checks below.
    script
        .Do([&](CTesDialog& d) {
            Click(Tree(d, D::IDC_VERFUEGBAR), LeafOf(Tree(d, D::IDC_VERFUEGBAR), 3), false);
            d.SendNotify(D::IDC_MIT, Notify::Clicked);
        })
        .Press(D::IDC_EINES_MIT)
        .Press(D::IDC_GRUPPE_OHNE)
        .Press(D::IDC_ZURUECKSETZEN)
        .Press(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);
    EXPECT_FALSE(applied);
    EXPECT_EQ(record.ATTRNR1, before.ATTRNR1);
    EXPECT_EQ(record.ATTRNR2, before.ATTRNR2);
    EXPECT_EQ(record.ANDMIT, 1);
    EXPECT_EQ(record.ANDOHNE, 0);
    // Still 0: the evaluation was not switched to the attribute filter, and the ticked reset had
    // no effect on the document either.
    EXPECT_EQ(evaluation.ATTRUSERNR1, 0);
    EXPECT_TRUE(doc.unchecked.isEmpty());
}

TEST_P(AttrFilterTest, TheReportListsTheRequiredBeforeTheExcludedInListOrder) {
    // The order in the braces means nothing, as the map sorts by number. The report must give 3, 5
    // and 12 with "+" and then 1 and 4 with "-", inside each block in the attribute list's order.
    SetFlags({{12, '1'}, {1, '2'}, {3, '1'}, {4, '2'}, {5, '1'}});
    QString expected;
    // The lines carry the full names, such as "Kunde.A.B", and not the group and leaf texts of the
    // tree.
    for (const char flag : {'1', '2'})
        for (int i = 0; i < numbers.size(); ++i)
            if (Flag(numbers[i]) == QLatin1Char(flag))
                expected += (flag == '1' ? QStringLiteral("+\t") : QStringLiteral("-\t")) +
                            names[i] + QLatin1Char('\n');
    // Queued before the run, because the report shows message 305 while the script is under way.
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Press(D::IDC_BERICHT).Press(IDOK);
    Run(script);
    EXPECT_EQ(services.clipboard.Text(), expected);
    EXPECT_EQ(Shown(), QStringList{Msg(305)});
}

TEST_P(AttrFilterTest, TheTipIsTheCurrentItemsAlsoWhenTheKeyboardMovedIt) {
    // Attribute 12 carries a warning; the tip shows it with the description.
    QString tip;
    bool mit = false;
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        CTreeCtrlEx* tree = Tree(d, D::IDC_VERFUEGBAR);
        // The pointer rests on the first item while the keys move the selection.
        QTest::mouseMove(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        QTreeWidgetItem* target = LeafOf(tree, 12);
        // The groups are closed, so the Down key steps from one top item to the next. A target
        // inside a group would not be reached.
        ASSERT_TRUE(target && !target->parent());
        // Starts at the first top item, so the target lies at or below it. The assertion ends the
        // walk if the tree loses its current item.
        while (tree->currentItem() != target) {
            QTest::keyClick(tree, Qt::Key_Down);
            ASSERT_TRUE(tree->currentItem());
        }
        tip = static_cast<D&>(d).TipText();
        // Moving by keyboard must offer the two buttons just as a click does.
        mit = d.IsDlgItemEnabled(D::IDC_MIT) && d.IsDlgItemEnabled(D::IDC_OHNE);
        EXPECT_TRUE(target->toolTip(0).contains(QStringLiteral("Bitte keine Werbung")));
    });
    script.Press(IDOK);
    Run(script);
    CAttribut attribute;
    CIOAttribute table(logon->GetDB1());
    // The expected tip is built from the attribute as the table holds it. The check for the
    // warning text afterwards makes sure that the two do not agree merely because both lack it.
    ASSERT_EQ(table.Read(12, &attribute), 0);
    EXPECT_EQ(tip, table.CreatedText(attribute, true));
    EXPECT_TRUE(tip.contains(QStringLiteral("Bitte keine Werbung zusenden!")));
    EXPECT_TRUE(mit);
}

TEST_P(AttrFilterTest, TheArchiveGetsTheWrittenRecordAndWhatItGivesBackIsShown) {
    SetFlags({{1, '1'}});
    const struct {
        const char* name;
        bool opened; // the archive ends as after "Öffnen" with a record of its own
        Flags shown;
        int alle;
    } cases[] = {{"opened", true, {{6, '2'}}, 1}, {"cancelled", false, {{1, '1'}, {2, '1'}}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round: before it opens the archive the dialog writes its pending moves to
        // the record, so the last case leaves its flags there.
        SetFlags({{1, '1'}});
        record.ANDMIT = 0;
        QString handed, shown;
        bool hadTable = false;
        // Neither 0 nor 1, so a step that did not run cannot pass for a result.
        int alle = -1;
        CDialogScript script;
        // The steps meet different dialogs: the first the filter dialog, the one after IDC_ARCHIV
        // the archive on top of it, and the third the filter dialog again once the archive has
        // ended.
        script
            .Do([&](CTesDialog& d) {
                Click(Tree(d, D::IDC_VERFUEGBAR), LeafOf(Tree(d, D::IDC_VERFUEGBAR), 2), false);
                d.SendNotify(D::IDC_MIT, Notify::Clicked);
            })
            .Press(D::IDC_ARCHIV)
            .Do([&](CTesDialog& d) {
                auto* archive = qobject_cast<CDlgArchivAttrFilter*>(&d);
                ASSERT_TRUE(archive);
                // Read before the record is changed below. It must already hold attribute 2, which
                // was moved in the dialog but not applied.
                handed = archive->m_pRecord->ATTRNR1 + archive->m_pRecord->ATTRNR2;
                hadTable = archive->m_pIO != nullptr;
                if (c.opened) {
                    // Attribute 6 lies in the first half, so ATTRNR2 can stay as it was handed
                    // over.
                    archive->m_pRecord->ATTRNR1 = FlagString({{6, '2'}}).left(250);
                    archive->m_pRecord->ANDMIT = 1;
                    archive->EndDialog(0);
                } else {
                    archive->EndDialog(IDCANCEL);
                }
            })
            .Do([&](CTesDialog& d) {
                shown = static_cast<D&>(d).Flags();
                alle = d.IsDlgButtonChecked(D::IDC_ALLE_MIT);
            })
            .Press(IDOK);
        Run(script);
        EXPECT_EQ(handed, FlagString({{1, '1'}, {2, '1'}}));
        EXPECT_TRUE(hadTable);
        // After "cancelled" the dialog still shows 1 and 2: the move made before the archive was
        // opened is not lost.
        EXPECT_EQ(shown, FlagString(c.shown));
        EXPECT_EQ(alle, c.alle);
    }
}

TEST_P(AttrFilterTest, TheArchiveNeedsItsRight) {
    doc.rights[129] = QLatin1Char('0');
    // Starts as true, so the test fails if the step never runs.
    bool enabled = true;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { enabled = d.IsDlgItemEnabled(D::IDC_ARCHIV); }).Press(IDOK);
    Run(script);
    EXPECT_FALSE(enabled);
}

// What the filter selects, against the flags of the addresses read one by one.
TEST_P(AttrFilterTest, TheFilterBuiltSelectsWhatTheFlagsSay) {
    // The options matter with several attributes: with {4, 5} excluded "as a whole", an address
    // that has just 4 stays and one that has both goes. With "none of" either one is enough to
    // drop it.
    const struct {
        const char* name;
        std::vector<int> mit, ohne;
        int andMit, andOhne;
    } cases[] = {
        {"all of", {4, 5}, {}, 1, 0},
        {"any of", {1, 3, 6}, {}, 0, 0},
        {"none of", {}, {2, 4}, 0, 0},
        {"not as a whole", {}, {4, 5}, 0, 1},
        {"all of, none of", {3, 4}, {7, 8}, 1, 0},
        {"any of, not as a whole", {4, 9}, {3, 10}, 0, 1},
    };
    // Every address and its flags.
    std::map<int32_t, QString> flagsOf;
    // Relies on addresses numbered from 1 without gaps. Padding to 250 makes a short or empty
    // value read as "not set" and keeps the later access by position in range.
    for (int nr = 1; nr <= AddressCount(); ++nr)
        flagsOf[nr] = Value(QStringLiteral("select ATTRNR1 from TESATTR where TESNR = %1")
                                .arg(QString::number(nr)))
                          .leftJustified(250, QLatin1Char('0'));
    CIOAuswertungen table(logon->GetDB1());
    // The other filters are passed empty, so the evaluation and the attribute filter alone decide
    // what is found. The result is sorted because expected is built in ascending order.
    const auto selected = [&](const CAuswertung& e, const CAttrFilter& filter) {
        const QString sql = table.BuildSelectSQL(&login, e, doc.kindNames, CSortFilter(),
                                                 CBerFilter(), CSuchFilter(), filter);
        QList<int32_t> found;
        EXPECT_TRUE(logon->GetDB1()->SQL_InitLongSet(sql)) << sql.toStdString();
        int32_t nr = 0;
        while (logon->GetDB1()->SQL_FetchLongSet(&nr))
            found << nr;
        // The connection's set is closed before the next call opens another one.
        logon->GetDB1()->SQL_CloseLongSet();
        std::sort(found.begin(), found.end());
        return found;
    };
    // Has to run before the cases: "Filtern" changes the evaluation, and from then on it would no
    // longer select every address.
    const QList<int32_t> all = selected(evaluation, CAttrFilter());
    ASSERT_EQ(all.size(), AddressCount());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's "Filtern" wrote to the record, so it is cleared for the dialog and for
        // LeafOf.
        SetFlags({});
        record.ANDMIT = 0;
        record.ANDOHNE = 0;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            CTreeCtrlEx* tree = Tree(d, D::IDC_VERFUEGBAR);
            for (const auto& [list, button] :
                 {std::pair{&c.mit, int(D::IDC_MIT)}, std::pair{&c.ohne, int(D::IDC_OHNE)}}) {
                bool add = false;
                for (int number : *list) {
                    // LeafOf goes by the record, which does not follow moves made in the open
                    // dialog. If 2 had been moved first, its twin 5 could be looked for in the
                    // wrong place, so no case picks both.
                    Click(tree, LeafOf(tree, number), add);
                    add = true;
                }
                if (!list->empty())
                    d.SendNotify(button, Notify::Clicked);
            }
        });
        if (c.andMit == 1)
            script.Press(D::IDC_ALLE_MIT);
        if (c.andOhne == 1)
            script.Press(D::IDC_GRUPPE_OHNE);
        script.Press(D::IDC_FILTERN);
        Run(script);

        QList<int32_t> expected;
        for (int32_t nr : all) {
            const QString& f = flagsOf[nr];
            const auto has = [&](int a) { return f.at(a - 1) == QLatin1Char('1'); };
            const bool withAll = std::all_of(c.mit.begin(), c.mit.end(), has);
            const bool withAny = std::any_of(c.mit.begin(), c.mit.end(), has);
            const bool withoutAll = std::all_of(c.ohne.begin(), c.ohne.end(), has);
            const bool withoutAny = std::any_of(c.ohne.begin(), c.ohne.end(), has);
            // An empty list must not restrict anything and needs its own test: any_of is false on
            // an empty list and would reject every address, and all_of is true, which would do the
            // same on the excluding side.
            const bool with = c.mit.empty() || (c.andMit == 1 ? withAll : withAny);
            const bool without = c.ohne.empty() || (c.andOhne == 1 ? !withoutAll : !withoutAny);
            if (with && without)
                expected << nr;
        }
        // Uses the evaluation and the record just as the dialog left them, so the query is built
        // from what "Filtern" wrote.
        const QList<int32_t> found = selected(evaluation, record);
        EXPECT_EQ(found, expected);
        // A case that selects everything or nothing would prove little.
        EXPECT_NE(expected.size(), 0);
        EXPECT_NE(expected.size(), all.size());
    }
}

// TEST_P only describes the tests; they need the parameters supplied here to run.
TES_DB_TEST_SUITE(AttrFilterTest);

} // namespace DlgAttrFilterTestLocal
