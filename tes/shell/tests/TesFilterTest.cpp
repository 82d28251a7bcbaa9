// The menu "Filtern" of the main program on every backend: each filter dialog opened by its
// command builds its filter, and the list then shows exactly the addresses that a plain
// predicate over the stock selects, in order; an evaluation of stored filters put together in
// its dialog; settings stored privately and globally through the archive and seen by another
// user; a renamed and a deleted filter followed by the evaluations that name it; the stored
// names chosen from the submenus; the column settings stored with the layout.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "DialogScript.h"
#include "FilterFields.h"
#include "TesCommands.h"
#include "TesDialog.h"
#include "TesView.h"
#include "TextTable.h"
#include "TreeCtrlEx.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/Darstellung.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <functional>

using namespace TesCommands;

namespace TesFilterTestLocal {

using Row = StockRow;

using Predicate = std::function<bool(const Row&)>;

bool PlzBetween(const Row& row, const char* low, const char* high) {
    return row.plz >= QLatin1String(low) && row.plz <= QLatin1String(high);
}

bool HasAttribute(const Row& row, int number) {
    return row.attributes.mid(number - 1, 1) == QLatin1String("1");
}

// The menu as it comes up when the user opens it.
QMenu* Opened(QMenu* menu) {
    if (menu)
        emit menu->aboutToShow();
    return menu;
}

QAction* ItemOf(QMenu* menu, int id) {
    for (QAction* action : menu->actions())
        if (action->data().toInt() == id)
            return action;
    return nullptr;
}

} // namespace TesFilterTestLocal

using namespace TesFilterTestLocal;

class TesFilterTest : public TesProgramTest {
protected:
    bool WithFieldNames() const override { return true; }

    // The program ended and started again for another user.
    void Restart(int userNr) {
        app->ExitInstance();
        app.reset();
        LogOnUser(userNr);
    }

    // The row of a field in the dialogs' field lists (the sort dialog's combos: one more).
    int FieldRow(int field) {
        CFilterFields fields;
        fields.Load(db.get(), db.get(), 1);
        return int(fields.Offered().indexOf(field));
    }

    // Runs the command, which opens a dialog, with the script's steps on it.
    void Run(int command, CDialogScript& script) {
        const CDialogScript::Run run =
            script.RunWhile([this, command] { Doc().OnCommand(command); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
    // Chooses the item of a saved-item submenu as the user does.
    void Choose(int baseId, int id) {
        QMenu* menu = Opened(Frame().SavedItemsMenu(baseId));
        QAction* item = menu ? ItemOf(menu, id) : nullptr;
        ASSERT_TRUE(item) << id;
        item->trigger();
    }
    // The range dialog with one entry of the postcode, stored in the archive under the name
    // (nothing applied); or applied at once when the name is empty.
    void RangeOfPostcodes(const QString& low, const QString& high, const QString& name) {
        CDialogScript script;
        // The working filter keeps the entries of the last time: away with them.
        script.Do([](CTesDialog& d) {
            auto* entries = d.Item<CTesListCtrl>(1221);
            ASSERT_TRUE(entries);
            for (int n = entries->GetItemCount(); n > 0; --n) {
                entries->setCurrentItem(entries->topLevelItem(0));
                d.SendNotify(1221, Notify::Clicked);
                d.SendNotify(1019, Notify::Clicked);
            }
            EXPECT_EQ(entries->GetItemCount(), 0);
        });
        script.Select(1017, FieldRow(27)).Press(1018).SetText(1246, low).SetText(1247, high);
        script.Press(1173);
        if (name.isEmpty()) {
            script.Press(1093);
        } else {
            script.Press(1091).Type(1011, name).Press(1020).Key(0, Qt::Key_Escape);
            script.Press(IDCANCEL);
        }
        Run(ID_BERFILTER_BASE, script);
    }
    // The attribute dialog with the fixture's attribute of that number in "Mit"; stored under
    // the name, or applied when the name is empty.
    void WithAttribute(int number, const QString& name) {
        const QString attribute =
            Value(QStringLiteral("select ATTRBEZ from ATTRIBUTE where ATTRNR = %1").arg(number));
        CDialogScript script;
        script.Do([attribute](CTesDialog& dialog) {
            auto* tree = dialog.Item<CTreeCtrlEx>(1023);
            ASSERT_TRUE(tree);
            const QList<QTreeWidgetItem*> found =
                tree->findItems(attribute, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            tree->ClearSelection();
            found.first()->setSelected(true);
            tree->setCurrentItem(found.first());
        });
        script.Press(1032);
        if (name.isEmpty())
            script.Press(1030);
        else
            script.Press(1035).Type(1011, name).Press(1020).Key(0, Qt::Key_Escape).Press(IDOK);
        Run(ID_ATTRFILTER_BASE, script);
    }
};

TEST_P(TesFilterTest, EachDialogBuildsTheFilterThatTheListThenShows) {
    LogOnUser();

    // F6: by postcode, descending.
    CDialogScript sort;
    sort.Select(1008, FieldRow(27) + 1).Press(1014).Press(1015);
    Run(ID_SORTFILTER_BASE, sort);
    EXPECT_EQ(Rows(), Expected([](const Row&) { return true; }));

    // F7: postcodes 10000 to 49999; the order stays.
    RangeOfPostcodes(QStringLiteral("10000"), QStringLiteral("49999"), QString());
    EXPECT_EQ(Rows(), Expected([](const Row& r) { return PlzBetween(r, "10000", "49999"); }));

    // F4: names containing "er" in any case take the range filter's place.
    CDialogScript search;
    search.Select(1017, FieldRow(20)).Press(1018).SetText(1246, QStringLiteral("er"));
    search.Select(1247, 1).Press(1173).Press(1093);
    Run(ID_SUCHFILTER_BASE, search);
    const auto nameHasEr = [](const Row& r) { return r.name.toUpper().contains("ER"); };
    EXPECT_EQ(Rows(), Expected(nameHasEr));
    ASSERT_FALSE(Rows().isEmpty());

    // F8: and attribute 2 besides.
    WithAttribute(2, QString());
    EXPECT_EQ(Rows(), Expected([&](const Row& r) { return nameHasEr(r) && HasAttribute(r, 2); }));

    // "Alle Filter ausschalten": everything again, in no particular order.
    ASSERT_TRUE(Frame().Menus()->Trigger(ID_ALLE_FILTER_AUS));
    QList<uint32_t> all = Rows();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all.size(), AddressCount());
}

TEST_P(TesFilterTest, AnEvaluationOfStoredFiltersSelectsWhatTheirCombinationSelects) {
    LogOnUser();
    // Two range filters and an attribute filter stored through the archives of their dialogs,
    // a sort filter through its dialog's archive.
    RangeOfPostcodes(QStringLiteral("00000"), QStringLiteral("29999"), QStringLiteral("Nord"));
    RangeOfPostcodes(QStringLiteral("50000"), QStringLiteral("99999"), QStringLiteral("Süd"));
    WithAttribute(3, QStringLiteral("Kunden"));
    CDialogScript sort;
    sort.Select(1008, FieldRow(27) + 1).Press(1014);
    sort.Press(1243).Type(1011, QStringLiteral("PLZ absteigend")).Press(1020);
    sort.Key(0, Qt::Key_Escape).Press(IDCANCEL);
    Run(ID_SORTFILTER_BASE, sort);
    ASSERT_EQ(Doc().Layouts().SavedItemNames(ID_BERFILTER_BASE).size(), 2);

    // "Nord" or not "Süd", with "Kunden", by descending postcode.
    CDialogScript evaluation;
    evaluation.Do([](CTesDialog& d) {
        auto* combo = d.Item<QComboBox>(1247);
        ASSERT_TRUE(combo);
        ASSERT_EQ(combo->count(), 2);
    });
    evaluation.Select(1247, 0).Press(1250).Select(1247, 1).Press(1250);
    evaluation.Do([](CTesDialog& d) {
        // The second entry negated by its double click.
        auto* list = d.Item<CTesListCtrl>(1221);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetItemCount(), 2);
        list->SetSelected(1, true);
        d.SendNotify(1221, Notify::Clicked);
        d.SendNotify(1221, Notify::DoubleClicked);
    });
    evaluation.Select(1248, 0).Press(1252).Select(1048, 1).Press(1059);
    Run(ID_AUSWERTUNG_BASE, evaluation);

    const CAuswertung& current = *Doc().Layouts().Evaluation();
    EXPECT_EQ(current.FILTERART, 1);
    EXPECT_EQ(current.NEG1 + 10 * current.NEG2, 10);
    EXPECT_EQ(current.SORTNAME, QStringLiteral("PLZ absteigend"));
    EXPECT_EQ(Rows(), Expected([](const Row& r) {
                  return (PlzBetween(r, "00000", "29999") || !PlzBetween(r, "50000", "99999")) &&
                         HasAttribute(r, 3);
              }));
}

TEST_P(TesFilterTest, StoredFiltersAreChosenFromTheirSubmenusAndFollowedByTheEvaluations) {
    LogOnUser(1);
    RangeOfPostcodes(QStringLiteral("00000"), QStringLiteral("49999"), QStringLiteral("Nord"));
    // The range filter chosen by name: its check mark, its addresses.
    ASSERT_EQ(Doc().Layouts().SavedItemNames(ID_BERFILTER_BASE), QStringList({" Privat: Nord"}));
    Choose(ID_BERFILTER_BASE, ID_BERFILTER_BASE + 1);
    const auto north = [](const Row& r) { return PlzBetween(r, "00000", "49999"); };
    QList<uint32_t> rows = Rows();
    std::sort(rows.begin(), rows.end());
    QList<uint32_t> expected = Expected(north);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Doc().Layouts().Evaluation()->USERNR1, 1);
    EXPECT_TRUE(ItemOf(Opened(Frame().SavedItemsMenu(ID_BERFILTER_BASE)), ID_BERFILTER_BASE + 1)
                    ->isChecked());

    // An evaluation stored with it; the filter made global under another name in the
    // archive: the stored evaluation and the current one follow it.
    CDialogScript store;
    store.Press(1057).Type(1011, QStringLiteral("Norden")).Press(1020).Key(0, Qt::Key_Escape);
    store.Press(IDOK);
    Run(ID_AUSWERTUNG_BASE, store);
    CDialogScript globalise;
    globalise.Press(1091)
        .Select(1010, 0)
        .SetText(1011, QStringLiteral("Nord global"))
        .Press(1005)
        .Press(1254)
        .Key(0, Qt::Key_Escape)
        .Press(IDCANCEL);
    Run(ID_BERFILTER_BASE, globalise);
    EXPECT_EQ(Doc().Layouts().SavedItemNames(ID_BERFILTER_BASE),
              QStringList({" Global: Nord global"}));
    EXPECT_EQ(Doc().Layouts().Evaluation()->USERNR1, -1);
    EXPECT_EQ(Doc().Layouts().Evaluation()->NAME1, QStringLiteral("Nord global"));
    EXPECT_EQ(Value("select USERNR1 from AUSWERTUNG where NAME = 'Norden'"), "-1");
    EXPECT_EQ(Value("select NAME1 from AUSWERTUNG where NAME = 'Norden'"), "Nord global");

    // A clerk sees the global filter and his own, not the administrator's evaluation.
    Restart(3);
    EXPECT_EQ(Doc().Layouts().SavedItemNames(ID_BERFILTER_BASE),
              QStringList({" Global: Nord global"}));
    EXPECT_TRUE(Doc().Layouts().SavedItemNames(ID_AUSWERTUNG_BASE).filter("Norden").isEmpty());

    // Deleted by its owner: no evaluation names it any more.
    Restart(1);
    CDialogScript remove;
    remove.Press(1091).Select(1010, 0).Press(1017).Key(0, Qt::Key_Escape).Press(IDCANCEL);
    Run(ID_BERFILTER_BASE, remove);
    EXPECT_TRUE(Doc().Layouts().SavedItemNames(ID_BERFILTER_BASE).isEmpty());
    EXPECT_EQ(Value("select USERNR1 from AUSWERTUNG where NAME = 'Norden'"), "0");

    // "Alle Filter ausschalten" takes every check mark.
    Choose(ID_AUSWERTUNG_BASE, ID_AUSWERTUNG_BASE + 1);
    EXPECT_FALSE(Doc().Layouts().CheckedSavedItem(ID_AUSWERTUNG_BASE).isEmpty());
    ASSERT_TRUE(Frame().Menus()->Trigger(ID_ALLE_FILTER_AUS));
    EXPECT_TRUE(Doc().Layouts().CheckedSavedItem(ID_AUSWERTUNG_BASE).isEmpty());
}

TEST_P(TesFilterTest, TheNinetyNinthStoredNameIsChosenAndNoneTakesAnotherKindsId) {
    QStringList rows;
    for (int i = 1; i <= 100; ++i)
        rows << QStringLiteral("(%1, 1, 'Bereich %2', 0, 'mm', 27, '00000', '0%3')")
                    .arg(QString::number(i), QString::number(i).rightJustified(3, '0'),
                         QString::number(i).rightJustified(4, '0'));
    Exec(QStringLiteral("insert into BEREICHSFILTER (FILTERNR, USERNR, NAME, MAKEGLOBAL, "
                        "CREATEUSER, FELDNR1, VON1, BIS1) values ") +
         rows.join(QStringLiteral(", ")));
    LogOnUser();
    QMenu* menu = Opened(Frame().SavedItemsMenu(ID_BERFILTER_BASE));
    ASSERT_EQ(menu->actions().size(), 100); // the manage item and 99 names
    EXPECT_EQ(menu->actions().last()->data().toInt(), ID_BERFILTER_BASE + 99);
    EXPECT_FALSE(ItemOf(menu, ID_BERFILTER_BASE + 100));
    Choose(ID_BERFILTER_BASE, ID_BERFILTER_BASE + 99);
    EXPECT_EQ(Doc().Layouts().Evaluation()->NAME1, QStringLiteral("Bereich 099"));
}

TEST_P(TesFilterTest, ColumnSettingsChangeTheListAndAreStoredWithTheLayout) {
    LogOnUser();
    const int columns = Doc().List().ColumnCount();
    ASSERT_GE(columns, 3);
    Doc().List().SetClickedColumn(2);

    // Inserted before column 2: the field of the preselected row, the default width.
    CDialogScript insert;
    insert.Press(1172);
    Run(ID_SPALTE_EINFUEGEN, insert);
    EXPECT_EQ(Doc().List().ColumnCount(), columns + 1);
    EXPECT_EQ(Doc().Layouts().ListLayout().columnSlots[1],
              Doc().Layouts().ListLayout().columnSlots[2]);
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTNAME, CTesDoc::kInternal);

    // Changed to the company name, then removed again.
    QString company;
    CDialogScript change;
    change.Do([&](CTesDialog& d) {
        auto* list = d.Item<QListWidget>(1174);
        ASSERT_TRUE(list);
        const QString caption = Doc().Logon().m_fieldCaptions.value(5);
        const QList<QListWidgetItem*> found =
            list->findItems(QLatin1Char(' ') + caption, Qt::MatchExactly);
        ASSERT_FALSE(caption.isEmpty() || found.isEmpty());
        list->setCurrentItem(found.first());
    });
    change.Press(1173);
    Run(ID_SPALTE_EINFUEGEN, change);
    EXPECT_EQ(Doc().Layouts().ListLayout().columnSlots[1], QStringLiteral("005000"));
    EXPECT_EQ(Doc().List().GetListCellText(0, 2), Doc().Logon().m_fieldCaptions.value(5));

    CDialogScript remove;
    remove.Select(1174, 0).Press(1173);
    Run(ID_SPALTE_EINFUEGEN, remove);
    EXPECT_EQ(Doc().List().ColumnCount(), columns);

    // Stored as a new layout: its slots are the list's.
    CDialogScript save;
    save.Type(1011, QStringLiteral("Meine Spalten")).Press(1020).Key(0, Qt::Key_Escape);
    Run(ID_DARSTELLUNG_SPEICHERN, save);
    CDarstellung stored;
    ASSERT_EQ(CIODarstellungen(db.get()).Read(1, QStringLiteral("Meine Spalten"), &stored), 1);
    EXPECT_EQ(stored.FELDNR1, Doc().Layouts().ListLayout().columnSlots[0]);
    EXPECT_EQ(stored.FELDNR2, Doc().Layouts().ListLayout().columnSlots[1]);
    EXPECT_EQ(stored.FELDNR3, Doc().Layouts().ListLayout().columnSlots[2]);
}

TES_DB_TEST_SUITE(TesFilterTest);
