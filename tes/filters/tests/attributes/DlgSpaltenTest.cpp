// The column settings, on a document double with a field list of its own: the rows and their
// colours by the field's usage, the row of the right-clicked column, inserting in front of it,
// changing and removing it, the full list, and cancelling.

#include "FilterDialogTest.h"

#include "DialogScript.h"
#include "DlgSpalten.h"
#include "DrawListBox.h"

#include <gtest/gtest.h>

#include <functional>

namespace DlgSpaltenTestLocal {

using D = CDlgSpalten;

// Needs no database: the dialog works on the document double, and Columns and Widths read back
// what it left there.
class SpaltenTest : public ::testing::Test {
protected:
    void SetUp() override {
        texts.Fill();
        texts.SetLanguage(1);
        doc.texts = &texts;
        // Index and field number are the same, so 751 entries are needed to make 750 the highest
        // field.
        doc.fieldCaptions = QStringList(751);
        doc.fieldUsages = QStringList(751);
        // Chosen so that each usage occurs and some fields must not be offered: 8 and 9 by their
        // usage, 31 because a list field without a caption is dropped, and 750 although it has the
        // same usage as 749.
        const struct {
            int field;
            const char* caption;
            const char* usage;
        } fields[] = {
            // The field list empties the captions of "g" and "i".
            {2, "Code", "1"},
            {5, "Firma", "1"},
            {8, "", "g"},
            {9, "", "i"},
            {11, "Briefanrede", "a"},
            {20, "Name", ""},
            {30, "Liste A", "l"},
            {31, "", "l"},
            {40, "Rot", "x1"},
            {60, "Liste B", "lx"},
            {201, "E-Mail", "k"},
            {749, "Letztes", "1"},
            {750, "Zu weit", "1"},
        };
        for (const auto& f : fields) {
            doc.fieldCaptions[f.field] = QString::fromUtf8(f.caption);
            doc.fieldUsages[f.field] = QString::fromLatin1(f.usage);
        }
        SetColumns({5, 20, 201, 2});
    }
    // Writes every slot, so nothing of an earlier case is left. Field 5 is stored as "005000" and
    // a free slot as "000000".
    void SetColumns(const QList<int>& fields) {
        for (size_t i = 0; i < doc.columnSlots.size(); ++i) {
            const bool used = int(i) < fields.size();
            doc.columnSlots[i] =
                used ? QString::asprintf("%03d000", fields[int(i)]) : QStringLiteral("000000");
            // Each column gets a width of its own, 100 for the first, 101 for the second and so
            // on, so that a test can follow a column when others are inserted or removed.
            doc.widths[i] = used ? 100 + int(i) : 0;
        }
    }
    // The first three digits of a slot are the field, so "201000" gives 201. How many slots are in
    // use is the document's answer.
    QList<int> Columns() const {
        QList<int> fields;
        for (int i = 0; i < doc.ColumnCount(); ++i)
            fields << doc.columnSlots[size_t(i)].left(3).toInt();
        return fields;
    }
    QList<int> Widths() const {
        QList<int> widths;
        for (int i = 0; i < doc.ColumnCount(); ++i)
            widths << doc.widths[size_t(i)];
        return widths;
    }
    // The row of a field in the open dialog.
    static int RowOf(CTesDialog& d, int field) {
        // Gives -1 for a field the dialog does not offer. It needs the open dialog, since the map
        // belongs to it.
        return int(static_cast<D&>(d).FieldMap().indexOf(field));
    }
    // The script has to end the dialog itself; one still open at the end of the steps fails the
    // test.
    CDialogScript::Run Run(CDialogScript& script) {
        D dialog;
        dialog.m_pDoc = &doc;
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        EXPECT_FALSE(run.leftOpen);
        return run;
    }

    // Members are destroyed in reverse order, so the texts outlive the document that points to
    // them, and the services outlive both.
    ScopedTestServices services;
    CTextTable texts;
    FakeFilterDocument doc;
};

TEST_F(SpaltenTest, TheRowsShowTheFieldsByUsageEachInItsColour) {
    struct Row {
        QString text;
        uint32_t colour;
        int field;
    };
    // The row for removing comes first with field 0, then the list fields 30 and 60, then the rest
    // by field number. Most captions are indented by a blank, but those of 11 and 40 are not.
    const QList<Row> expected = {
        {texts.GetMsgText(15), 0x006400, 0},        {QStringLiteral(" Liste A"), 0xff0000, 30},
        {QStringLiteral(" Liste B"), 0xff0000, 60}, {QStringLiteral(" Code"), 0, 2},
        {QStringLiteral(" Firma"), 0, 5},           {QStringLiteral("Briefanrede"), 0x960096, 11},
        {QStringLiteral(" Name"), 0, 20},           {QStringLiteral("Rot"), 0x0000ff, 40},
        {QStringLiteral(" E-Mail"), 0x143264, 201}, {QStringLiteral(" Letztes"), 0, 749},
    };
    // Filled while the dialog is open and compared afterwards, because the list box goes away with
    // the dialog.
    QList<Row> rows;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            CDrawListBox* list = static_cast<D&>(d).Felder();
            for (int i = 0; i < list->GetCount(); ++i)
                rows.append({list->GetText(i), list->GetItemColor(i),
                             static_cast<D&>(d).FieldMap().value(i, -1)});
            EXPECT_EQ(d.windowTitle(), texts.GetDlgText6(125));
        })
        .Press(IDCANCEL);
    Run(script);
    // The loop below indexes both lists by the same row, so a different length has to stop the
    // test here.
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].text.toStdString());
        EXPECT_EQ(rows[i].text, expected[i].text);
        EXPECT_EQ(rows[i].colour, expected[i].colour);
        EXPECT_EQ(rows[i].field, expected[i].field);
    }
}

TEST_F(SpaltenTest, TheClickedColumnsFieldIsPreselected) {
    // Clicked columns count from 1: column 3 of {5, 20, 201, 2} is field 201. Field 8 may stand in
    // a column without being offered, and then no row is selected.
    const struct {
        const char* name;
        QList<int> columns;
        int clicked;
        int field; // -1: no row selected
    } cases[] = {
        {"a communication field", {5, 20, 201, 2}, 3, 201},
        {"the first column", {5, 20, 201, 2}, 1, 5},
        {"a field the list does not offer", {5, 8}, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetColumns(c.columns);
        doc.clickedColumn = c.clicked;
        // Both start values differ from each other and from -1, so the comparison fails if the
        // script step never ran.
        int selected = -2, expectedRow = -3;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                selected = static_cast<D&>(d).Felder()->GetCurSel();
                expectedRow = c.field < 0 ? -1 : RowOf(d, c.field);
            })
            .Press(IDCANCEL);
        Run(script);
        EXPECT_EQ(selected, expectedRow);
    }
}

TEST_F(SpaltenTest, InsertChangeAndRemoveActOnTheClickedColumn) {
    const auto press = [](int id) { return [id](CDialogScript& s) { s.Press(id); }; };
    const auto enter = [](CDialogScript& s) { s.Key(D::IDC_FELDER, Qt::Key_Return); };
    // The clicked and the sorted column count from 1, and a sorted column of 0 means none. A new
    // or changed column gets the width -1 while the others keep theirs. Inserting resets the
    // sorted column to 0, and the sort styles are cleared only when the insert is at the first
    // column; changing keeps the sorted column.
    const struct {
        const char* name;
        int clicked;
        int sorted;
        int field; // the row chosen: 0 " <Entfernen>", -1 none
        std::function<void(CDialogScript&)> act;
        // Inserting, changing and removing all end the dialog with 0, even when nothing was
        // inserted; only cancelling gives IDCANCEL.
        int result;
        QList<int> columns;
        QList<int> widths;
        int sortedAfter, removals, stylesCleared;
    } cases[] = {
        {"insert at the first column",
         1,
         3,
         749,
         press(D::IDC_EINFUEGEN),
         0,
         {749, 5, 20, 201, 2},
         {-1, 100, 101, 102, 103},
         0,
         0,
         1},
        {"Enter inserts in the middle",
         3,
         1,
         11,
         enter,
         0,
         {5, 20, 11, 201, 2},
         {100, 101, -1, 102, 103},
         0,
         0,
         0},
        {"insert with the removal row does nothing",
         2,
         2,
         0,
         press(D::IDC_EINFUEGEN),
         0,
         {5, 20, 201, 2},
         {100, 101, 102, 103},
         2,
         0,
         0},
        {"change",
         2,
         2,
         40,
         press(D::IDC_AENDERN),
         0,
         {5, 40, 201, 2},
         {100, -1, 102, 103},
         2,
         0,
         0},
        {"change with the removal row removes",
         2,
         0,
         0,
         press(D::IDC_AENDERN),
         0,
         {5, 201, 2},
         {100, 102, 103},
         0,
         1,
         0},
        {"change with no row removes",
         4,
         0,
         -1,
         press(D::IDC_AENDERN),
         0,
         {5, 20, 201},
         {100, 101, 102},
         0,
         1,
         0},
        {"cancel",
         2,
         2,
         40,
         press(IDCANCEL),
         IDCANCEL,
         {5, 20, 201, 2},
         {100, 101, 102, 103},
         2,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document, so whatever the dialog may have changed is set back before
        // each of them.
        SetColumns({5, 20, 201, 2});
        doc.clickedColumn = c.clicked;
        doc.sortedColumn = c.sorted;
        doc.removals = 0;
        doc.sortStylesCleared = 0;
        CDialogScript script;
        // Row -1 is set explicitly, since the dialog has already selected the row of the clicked
        // column when it opened.
        script.Do([&](CTesDialog& d) {
            CDrawListBox* list = static_cast<D&>(d).Felder();
            if (c.field < 0)
                list->SetCurSel(-1);
            else
                list->SetCurSel(RowOf(d, c.field));
        });
        // Has to follow the choice of the row, as the action reads the selection.
        c.act(script);
        EXPECT_EQ(Run(script).result, c.result);
        EXPECT_EQ(Columns(), c.columns);
        EXPECT_EQ(Widths(), c.widths);
        EXPECT_EQ(doc.sortedColumn, c.sortedAfter);
        EXPECT_EQ(doc.removals, c.removals);
        EXPECT_EQ(doc.sortStylesCleared, c.stylesCleared);
    }
}

TEST_F(SpaltenTest, AFullListTakesNoFurtherColumn) {
    QList<int> full;
    // Alternating 20 and 5 makes a shift by one column show in the comparison; equal fields would
    // hide it.
    for (int i = 0; i < CFilterDocument::kColumnSlots; ++i)
        full << (i % 2 ? 5 : 20);
    const auto enter = [](CDialogScript& s) { s.Key(D::IDC_FELDER, Qt::Key_Return); };
    SetColumns(full);
    doc.clickedColumn = 1;
    doc.sortedColumn = 2;
    // Starts as the opposite of the expected value, so the check also proves that the script
    // looked.
    bool enabled = true;
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        enabled = d.IsDlgItemEnabled(D::IDC_EINFUEGEN);
        // Field 201 is in none of the columns, so an insert would be seen at once.
        static_cast<D&>(d).Felder()->SetCurSel(RowOf(d, 201));
    });
    enter(script);
    // Enter still ends the dialog so that the list is rebuilt.
    EXPECT_EQ(Run(script).result, 0);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(Columns(), full);
    // A real insert would have reset this to 0, as in the cases above.
    EXPECT_EQ(doc.sortedColumn, 2);
}

} // namespace DlgSpaltenTestLocal
