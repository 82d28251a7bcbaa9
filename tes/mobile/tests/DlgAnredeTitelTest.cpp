// The salutation reference: the tree it builds from the protocol table, the example lines and
// tips, the protocol number it hands back, its words in both languages and its help page.

#include "DlgAnredeTitel.h"

#include "DialogScript.h"
#include "ScopedTestServices.h"
#include "TesTreeCtrl.h"
#include "TextTable.h"
#include "format/SalutationProtocol.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTreeWidgetItemIterator>

namespace DlgAnredeTitelTestLocal {

// Decodes explicitly as UTF-8, so the umlauts in the expected texts compare equal to what the
// dialog shows.
QString Str(const char* utf8) {
    return QString::fromUtf8(utf8);
}

CTesTreeCtrl* Tree(CTesDialog& d) {
    return d.Item<CTesTreeCtrl>(CDlgAnredeTitel::IDC_PROTOKOLL);
}

// Finds a leaf by the protocol number its line starts with. The blank after the number is part of
// the match: id 1 finds "1 Baron: ..." but not "11 Bischof: ...". Items with children are passed
// over, and the result is null when no leaf fits.
QTreeWidgetItem* EntryOf(CTesDialog& d, int id) {
    CTesTreeCtrl* tree = Tree(d);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->text(0).startsWith(QString::number(id) + ' '))
            return *it;
    return nullptr;
}

// Keeps the display order and any repeated name, since both are what the tests compare.
QStringList TopLevelTexts(CTesDialog& d) {
    QStringList texts;
    CTesTreeCtrl* tree = Tree(d);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// A small table of its own: a category that comes again after another one, and templates with
// every mark the tree line replaces.
class SmallTableDialog : public CDlgAnredeTitel {
protected:
    // Replaces the built-in rows, as the base version isn't called. Row 14 returns to Kirche after
    // the Politik row 21, so the order of the rows is part of the test.
    bool FillTable(CSalutationProtocol& t) override {
        const struct {
            quint32 id;
            const char *salutation, *category, *subCategory, *title, *address, *letter;
        } rows[] = {
            {11, "Herr", "Kirche", "Bistum", "Bischof", "[FFSeiner Exzellenz]Herrn[AT][VN][NN]",
             "Exzellenz [AT] [VN] [NN]"},
            {12, "Frau", "Kirche", "Bistum", "Äbtissin",
             "[FFDer Ehrwürdigen]Frau[AT][VN][NN][POSÄbtissin von ...]",
             "Ehrwürdige Frau [AT] [VN] [NN]"},
            {13, "Herr", "Kirche", "Orden", "Abt", "Herrn[AT][VN][NN]", "Sehr geehrter [NN]"},
            {21, "Herr", "Politik", "Bund", "Minister", "Herrn Minister[AT][VN][NN]",
             "Sehr geehrter Herr Minister"},
            {14, "Herr", "Kirche", "Orden", "Prior", "Herrn[AT][VN][NN]", "Sehr geehrter [NN]"},
        };
        // The table holds parallel lists, one per column. Each row must append to all seven, or
        // the entries behind it would pair an id with another row's texts.
        for (const auto& r : rows) {
            t.m_Ids << r.id;
            t.m_Salutations << Str(r.salutation);
            t.m_Categories << Str(r.category);
            t.m_SubCategories << Str(r.subCategory);
            t.m_Titles << Str(r.title);
            t.m_AddressTemplates << Str(r.address);
            t.m_LetterTemplates << Str(r.letter);
        }
        return true;
    }
};

TEST(DlgAnredeTitelTest, TheBuiltInTableGivesEachCategoryOneNodeAndEveryEntryALeaf) {
    ScopedTestServices services;
    CDlgAnredeTitel dialog;
    QStringList categories;
    int leaves = 0;
    QString man, woman;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            categories = TopLevelTexts(d);
            // Counts the items that have a grandparent, that is those on the third level:
            // category, subcategory, entry.
            for (QTreeWidgetItemIterator it(Tree(d)); *it; ++it)
                leaves += (*it)->parent() && (*it)->parent()->parent() ? 1 : 0;
            // A missing entry gives an empty text here, so the comparison after the run fails
            // instead of the script using a null item.
            man = EntryOf(d, 1) ? EntryOf(d, 1)->text(0) : QString();
            woman = EntryOf(d, 4) ? EntryOf(d, 4)->text(0) : QString();
        })
        .Press(IDCANCEL);
    script.RunModal(dialog);
    ASSERT_NE(dialog.Table(), nullptr);
    EXPECT_EQ(leaves, dialog.Table()->m_Ids.size());
    // The set drops duplicates, so equal sizes mean that no category name occurs twice.
    EXPECT_EQ(categories.size(), QSet<QString>(categories.begin(), categories.end()).size())
        << categories.join("|").toStdString();
    EXPECT_TRUE(categories.contains("Adel"));
    EXPECT_EQ(man, "1 Baron: Herrn Dr. Peter Baron Meier ");
    EXPECT_EQ(woman, "4 Baronin: Frau Dr. Ruru Baronin von Meier ");
}

TEST(DlgAnredeTitelTest, GroupsFollowTheTableOrderAndLinesReplaceEveryMark) {
    ScopedTestServices services;
    SmallTableDialog dialog;
    QStringList categories, kirche, orden, repeated;
    QString bischof, aebtissin;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            categories = TopLevelTexts(d);
            CTesTreeCtrl* tree = Tree(d);
            for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
                kirche << tree->topLevelItem(0)->child(i)->text(0);
            // Child 1 of the first Kirche is Orden; the loop's check for null covers a tree that
            // lacks it.
            QTreeWidgetItem* ordenItem = tree->topLevelItem(0)->child(1);
            for (int i = 0; ordenItem && i < ordenItem->childCount(); ++i)
                orden << ordenItem->child(i)->text(0);
            // The third top-level node is the one row 14 opens after Politik.
            QTreeWidgetItem* again = tree->topLevelItem(2);
            for (int i = 0; again && i < again->childCount(); ++i)
                repeated << again->child(i)->text(0);
            bischof = EntryOf(d, 11)->text(0);
            aebtissin = EntryOf(d, 12)->text(0);
        })
        .Press(IDCANCEL);
    script.RunModal(dialog);
    // A category met again after another one gets a node of its own again.
    EXPECT_EQ(categories, QStringList({"Kirche", "Politik", "Kirche"}));
    EXPECT_EQ(kirche, QStringList({"Bistum", "Orden"}));
    // Only Abt stands here: Prior, row 14, has the same category and subcategory but belongs to
    // the second Kirche node.
    EXPECT_EQ(orden, QStringList({"13 Abt: Herrn Dr. Peter Meier "}));
    EXPECT_EQ(repeated, QStringList({"Orden"}));
    // From "[FFSeiner Exzellenz]Herrn[AT][VN][NN]": the FF mark leaves its own text, AT becomes
    // "Dr.", VN "Peter" and NN "Meier". The parts are set apart by blanks and one blank stays at
    // the end, which the expected text must keep.
    EXPECT_EQ(bischof, "11 Bischof: Seiner Exzellenz Herrn Dr. Peter Meier ");
    // A row with the salutation Frau gets the first name Ruru, and the POS mark leaves its text
    // behind the surname.
    EXPECT_EQ(aebtissin, Str("12 Äbtissin: Der Ehrwürdigen Frau Dr. Ruru Meier Äbtissin von ... "));
}

TEST(DlgAnredeTitelTest, TheResultFollowsTheChoiceAndSurvivesEitherButton) {
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button);
        ScopedTestServices services;
        SmallTableDialog dialog;
        // The start values differ from the expected ones, 0 against -1 and "x" against an empty
        // tip, so a step that never ran can't pass.
        int atStart = 0, onWoman = 0, onCategory = 0, onSubCategory = 0;
        QString womanTip, manTip, categoryTip = "x";
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                atStart = dialog.m_nResult;
                Tree(d)->SelectItem(EntryOf(d, 11));
                manTip = dialog.CurrentTip();
                Tree(d)->SelectItem(EntryOf(d, 12));
                onWoman = dialog.m_nResult;
                womanTip = dialog.CurrentTip();
                // Entry 12 is still chosen at this point, so the -1 read next shows that choosing
                // a category clears an earlier result.
                Tree(d)->SelectItem(Tree(d)->topLevelItem(0));
                onCategory = dialog.m_nResult;
                categoryTip = dialog.CurrentTip();
                // Choosing the leaf first sets a result again; otherwise the -1 for its
                // subcategory could be left over from the category.
                Tree(d)->SelectItem(EntryOf(d, 14));
                Tree(d)->SelectItem(EntryOf(d, 14)->parent());
                onSubCategory = dialog.m_nResult;
                // The last choice before the button is the one read after the dialog has closed,
                // and Cancel must leave it in place too.
                Tree(d)->SelectItem(EntryOf(d, 21));
            })
            .Press(button);
        const auto run = script.RunModal(dialog);
        EXPECT_EQ(run.result, button);
        EXPECT_EQ(atStart, -1);
        EXPECT_EQ(onWoman, 12);
        // The tip comes from the letter template, "Exzellenz [AT] [VN] [NN]", not from the address
        // template used for the tree line.
        EXPECT_EQ(manTip, "Exzellenz Dr. Peter Meier");
        EXPECT_EQ(womanTip, Str("Ehrwürdige Frau Dr. Meier")); // no first name for a woman
        EXPECT_EQ(onCategory, -1);
        EXPECT_EQ(categoryTip, "");
        EXPECT_EQ(onSubCategory, -1);
        EXPECT_EQ(dialog.m_nResult, 21);
    }
}

TEST(DlgAnredeTitelTest, WordsFollowTheLanguageAndHelpIsTheSamePage) {
    const struct {
        int language;
        const char *caption, *apply, *cancel;
    } cases[] = {
        {1, "Anreden und Titel nach Protokoll", "Übernehmen", "Abbrechen"},
        {2, "Forms of address by protocol", "Apply", "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ScopedTestServices services;
        // Declared before the dialog, which holds a plain pointer to it, so the table outlives the
        // dialog.
        CTextTable texts;
        texts.Fill();
        texts.SetLanguage(c.language);
        CDlgAnredeTitel dialog;
        dialog.m_pTexts = &texts;
        QString caption, apply, cancel;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                caption = d.GetWindowText();
                apply = d.GetDlgItemText(IDOK);
                cancel = d.GetDlgItemText(IDCANCEL);
            })
            .Key(0, Qt::Key_F1)
            .Key(0, Qt::Key_Escape);
        // The script ends with Escape rather than a button, so the IDCANCEL checked next also
        // covers closing by key.
        const auto run = script.RunModal(dialog);
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_EQ(caption, Str(c.caption));
        EXPECT_EQ(apply, Str(c.apply));
        EXPECT_EQ(cancel, Str(c.cancel));
        // Stops the test here unless F1 opened exactly one topic, because the next lines index the
        // first. The expected page is the same for both languages.
        ASSERT_EQ(services.help.Topics().size(), 1);
        EXPECT_EQ(services.help.Topics()[0].fileNumber, 0);
        EXPECT_EQ(services.help.Topics()[0].topic, "/avprotk.htm");
    }
}

} // namespace DlgAnredeTitelTestLocal
