// The salutation links: the rule a row's fields give, the compaction of a row, what a field
// still offers, the preview under a position's flags and a title's status, and on every
// backend the editor that writes what changed, and only that, when it closes.

#include "AnredeLinks.h"
#include "ChoiceDelegate.h"
#include "DlgAnredeVerknuepfung.h"
#include "NotifyGridWnd.h"
#include "templates/AnredeVerknuepfungTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <memory>

namespace {

using namespace AnredeLinks;
namespace LinkIds = AnredeVerknuepfungTemplate;

// Fields lists the part code that stands in each field, Places the 1-based field that holds each
// part code, with index 0 unused and 0 for an absent part. In the first case Position stands in
// field 2 and has code 7, so Places[7] is 2.
TEST(AnredeLinks, FieldsGiveTheRuleAndRowsCloseTheirGaps) {
    const struct {
        const char* name;
        Fields fields;
        Places places; // by part code 1 to 8
    } rules[] = {
        {"five parts",
         {Anrede, Position, Kurztitel1, Vorname, Nachname, Leer},
         {0, 1, 3, 0, 0, 0, 5, 2, 4}},
        {"long title 2 in field 6", {Leer, Leer, Leer, Leer, Leer, Langtitel2}, {0, 0, 0, 0, 0, 6}},
        {"a part twice keeps the later field", {Nachname, Leer, Nachname}, {0, 0, 0, 0, 0, 0, 3}},
    };
    for (const auto& c : rules) {
        EXPECT_EQ(PlacesOf(c.fields), c.places) << c.name;
        // The way back is checked on places, not on fields, because a doubled part cannot survive
        // it: {Nachname, Leer, Nachname} gives place 3 alone, and FieldsOf then leaves field 1
        // empty.
        EXPECT_EQ(PlacesOf(FieldsOf(c.places)), c.places) << c.name;
    }
    // Compaction keeps the order of the parts and moves the empty fields to the end.
    EXPECT_EQ(Compacted({Anrede, Leer, Nachname}), (Fields{Anrede, Nachname}));
    EXPECT_EQ(Compacted({Anrede, Leer, Leer, Nachname, Leer, Vorname}),
              (Fields{Anrede, Nachname, Vorname}));
    // Its own part, then the empty field and what no field uses.
    const Fields row{Anrede, Nachname};
    // The field index counts from 0, so field 1 holds Nachname. Anrede is missing from the list
    // because field 0 uses it, and the free parts follow in the order of their codes.
    EXPECT_EQ(Offered(row, 1), (QList<int>{Nachname, Leer, Kurztitel1, Kurztitel2, Langtitel1,
                                           Langtitel2, Position, Vorname}));
    // An empty field has Leer as its own part, which must then be listed once and not twice. Both
    // Anrede and Nachname are taken here.
    EXPECT_EQ(Offered(row, 4), (QList<int>{Leer, Kurztitel1, Kurztitel2, Langtitel1, Langtitel2,
                                           Position, Vorname}));
}

// A part is left out when its flag is 'n' or when the title's status forbids that place. Status 0
// leaves a title out, 1 admits it in both places, 2 admits it as title 1 and not as title 2. An
// empty flag string leaves nothing out by itself.
TEST(AnredeLinks, PositionFlagsAndTitleStatusLeaveOutParts) {
    // Flags: first name, last name, short title 1, short title 2, long title 1, long title 2.
    const struct {
        int part;
        // Both short titles come before the long ones here, whereas the Flags helper further down
        // reads long title 1 before short title 2. The two strings must not be compared by
        // position.
        const char* flags;
        int status;
        bool out;
    } cases[] = {
        {Vorname, "njjjjj", 1, true},     {Vorname, "", 1, false},
        {Nachname, "jnjjjj", 1, true},    {Anrede, "nnnnnn", 0, false},
        {Position, "nnnnnn", 0, false},   {Kurztitel1, "jjjjjj", 0, true},
        {Kurztitel1, "jjjjjj", 2, false}, {Kurztitel2, "jjjjjj", 2, true},
        {Kurztitel2, "jjjjjj", 1, false}, {Langtitel1, "jjjjjj", 2, false},
        {Langtitel2, "jjjjjj", 2, true},  {Kurztitel1, "jjnjjj", 1, true},
        {Kurztitel2, "jjjnjj", 1, true},  {Langtitel1, "jjjjnj", 1, true},
        {Langtitel2, "jjjjjn", 1, true},
    };
    // Anrede and Position have no flag and no title status, so they stay even with "nnnnnn" and
    // status 0.
    for (const auto& c : cases)
        EXPECT_EQ(LeftOut(c.part, QString::fromLatin1(c.flags), c.status), c.out)
            << c.part << " " << c.flags << " " << c.status;
}

class AnredeVerknuepfungDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the inserts would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Fills the creator and modifier columns in one go. The modifier 'Carl' is what later
        // tells an untouched row from one the editor has written, which carries Me() instead.
        const QString stamp =
            QStringLiteral("'Carl', '01.01.2026 08:00:00', 'Carl', '01.01.2026 08:00:00'");
        Exec("insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (1, 'Herr', 0)");
        // The last number is the title status: Dr. may stand in both places, Prof. in none, Dipl.
        // as title 1 only. These three cover the status rules in the preview.
        for (const char* title :
             {"1, 'Dr.', 'Doktor', 1", "2, 'Prof.', 'Professor', 0", "3, 'Dipl.', '', 2"})
            Exec(QStringLiteral("insert into VGTITEL (TITELNR, TITELKURZBEZ, TITELLANGBEZ, "
                                "TITELSTATUS) values (%1)")
                     .arg(QLatin1String(title)));
        // A position that drops the first name, and one whose flags were never stored.
        Exec(QStringLiteral("insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ, MITVORNAME, "
                            "MITNACHNAME, MITKURZTITEL1, MITLANGTITEL1, MITKURZTITEL2, "
                            "MITLANGTITEL2, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                            "values (1, 'Direktor', 'n', 'j', 'j', 'j', 'j', 'j', %1)")
                 .arg(stamp));
        // The flags mix empty strings with one blank, and both must count as never stored.
        Exec(QStringLiteral("insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ, MITVORNAME, "
                            "MITNACHNAME, MITKURZTITEL1, MITLANGTITEL1, MITKURZTITEL2, "
                            "MITLANGTITEL2, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                            "values (2, 'Leiter', '', ' ', '', '', '', '', %1)")
                 .arg(stamp));
        // The rule columns hold field numbers, and 0 means that the part is not used. This first
        // row therefore starts with six empty fields.
        Exec(QStringLiteral("insert into VGBRIEFANREDEN (BANR, BABEZ, ANREDE, VORNAME, NACHNAME, "
                            "POSITION, KURZTITEL1, LANGTITEL1, KURZTITEL2, LANGTITEL2, "
                            "CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) values (1, 'Sehr "
                            "geehrter', 0, 0, 0, 0, 0, 0, 0, 0, %1)")
                 .arg(stamp));
        // "Anrede", empty, "Nachname".
        Exec(QStringLiteral("insert into VGBRIEFANREDEN (BANR, BABEZ, ANREDE, VORNAME, NACHNAME, "
                            "POSITION, KURZTITEL1, LANGTITEL1, KURZTITEL2, LANGTITEL2, "
                            "CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) values (2, 'Werte', "
                            "1, 0, 3, 0, 0, 0, 0, 0, %1)")
                 .arg(stamp));
    }
    // The dialog exists only during this call, so script steps look at the open window, and the
    // checks on stored rows and released locks belong after it.
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgAnredeVerknuepfung dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    static CDlgAnredeVerknuepfung& Links(CTesDialog& d) {
        return static_cast<CDlgAnredeVerknuepfung&>(d);
    }
    // Chooses the code in a grid cell through its drop-down list, as the user does; answers
    // the codes the list offered.
    static QStringList Pick(CNotifyGridWnd* grid, int row, int column, int code) {
        grid->setCurrentCell(row, column);
        auto* delegate = static_cast<CChoiceDelegate*>(grid->itemDelegateForColumn(column));
        const QModelIndex index = grid->model()->index(row, column);
        // The viewport is the parent, but the unique_ptr deletes the editor first, and Qt then
        // takes it off the parent's list of children, so it is not deleted twice.
        std::unique_ptr<QWidget> editor(delegate->createEditor(grid->viewport(), {}, index));
        auto* combo = static_cast<QComboBox*>(editor.get());
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemData(i).toString();
        // The list stores its codes as strings, hence the conversion. A code that is not offered
        // gives -1 and leaves the box without a selection.
        combo->setCurrentIndex(combo->findData(QString::number(code)));
        delegate->setModelData(combo, grid->model(), index);
        return offered;
    }
    // The columns of a row, each without blanks, then "/" and the modifier.
    QString Row(const char* table, const char* key, int number, const QStringList& columns) {
        QString row;
        for (const QString& column : columns + QStringList{"MODIFYUSER"}) {
            if (column == "MODIFYUSER")
                row += '/';
            row += Value(QStringLiteral("select %1 from %2 where %3 = %4")
                             .arg(column, QLatin1String(table), QLatin1String(key))
                             .arg(number))
                       .trimmed();
        }
        return row;
    }
    // Each digit is the field that holds the part, in the order of the columns below. Salutation
    // in field 1 and last name in field 3 give "10003000".
    QString Rule(int number) {
        return Row("VGBRIEFANREDEN", "BANR", number,
                   {"ANREDE", "POSITION", "KURZTITEL1", "VORNAME", "NACHNAME", "LANGTITEL1",
                    "KURZTITEL2", "LANGTITEL2"});
    }
    QString Flags(int number) {
        return Row("VGPOSITIONEN", "POSITIONNR", number,
                   {"MITVORNAME", "MITNACHNAME", "MITKURZTITEL1", "MITLANGTITEL1", "MITKURZTITEL2",
                    "MITLANGTITEL2"});
    }
};

// Walks one open dialog through changes in both grids and checks the database after it has closed.
// The steps build on each other: the rule picked for row 0 is altered for the title checks and
// must be put back before the end, since the stored rule is compared with it.
TEST_P(AnredeVerknuepfungDialogTest, RulesFlagsAndPreviewAreStoredWhereTheyChanged) {
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        // Both tables are locked while the editor is open, and both locks must be free again after
        // it closes.
        EXPECT_EQ(LockHolder("VGBRIEFANREDEN"), Me());
        EXPECT_EQ(LockHolder("VGPOSITIONEN"), Me());
        CNotifyGridWnd* positions = Links(d).Positions();
        CNotifyGridWnd* letters = Links(d).Letters();
        // Two positions are stored, yet the grid has kMinRows rows, so a row index is no proof
        // that a position stands behind it.
        EXPECT_EQ(positions->rowCount(), CDlgAnredeVerknuepfung::kMinRows);
        EXPECT_TRUE(positions->isColumnHidden(1));
        EXPECT_TRUE(positions->isColumnHidden(3));
        EXPECT_EQ(positions->item(1, 2)->text(), "Leiter");
        EXPECT_EQ(positions->item(1, 2)->background().color(), QColor(255, 220, 220));
        EXPECT_EQ(letters->item(0, 1)->background().color(), QColor(180, 220, 255));
        // Flags never stored show "Einblenden".
        for (int column = 4; column <= 9; ++column)
            EXPECT_EQ(positions->item(1, column)->text(), "Einblenden") << column;
        // The visible columns fill the width by their shares of 583.
        int width = 0;
        // Hidden columns report a width of 0, so the sum may run over all columns without a check
        // for them.
        for (int column = 0; column < letters->columnCount(); ++column)
            width += letters->columnWidth(column);
        EXPECT_EQ(width, letters->viewport()->width());
        // Column 1 has the share 170 of 583: a viewport of 1166 pixels gives it 340. One pixel of
        // tolerance covers the rounding to whole pixels.
        EXPECT_NEAR(letters->columnWidth(1), letters->viewport()->width() * 170 / 583, 1);

        // The five parts of the first rule; each field offers only what the row leaves free.
        const int parts[] = {Anrede, Position, Kurztitel1, Vorname, Nachname};
        // Field f, counted from 0, stands in column 2 + f, so the six fields take columns 2 to 7.
        for (int f = 0; f < 5; ++f)
            Pick(letters, 0, 2 + f, parts[f]);
        letters->setCurrentCell(0, 1);
        // The five picks used codes 1, 7, 2, 8 and 6. That leaves 0 for empty and the titles 3, 4
        // and 5 for the sixth field.
        EXPECT_EQ(Pick(letters, 0, 7, Leer), (QStringList{"0", "3", "4", "5"}));
        // Director drops the first name; the first short title (Dipl.) is a title 1.
        EXPECT_EQ(d.GetDlgItemText(LinkIds::IDC_VORSCHAU),
                  Str("Sehr geehrter Herr Direktor Dipl. Müller"));
    });
    // Prof. never shows; Leiter keeps the first name.
    script.Select(LinkIds::IDC_FELD3, 2).Select(LinkIds::IDC_FELD2, 1).Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(LinkIds::IDC_VORSCHAU),
                  Str("Sehr geehrter Herr Leiter Anna Müller"));
    });
    script.Do([&](CTesDialog& d) {
        CNotifyGridWnd* letters = Links(d).Letters();
        // Title 2: Dr. (always) shows, Dipl. (only as title 1) does not.
        Pick(letters, 0, 3, Kurztitel2);
        letters->setCurrentCell(0, 1);
        EXPECT_EQ(d.GetDlgItemText(LinkIds::IDC_VORSCHAU),
                  Str("Sehr geehrter Herr Dipl. Anna Müller"))
            << "Dipl. stands first among the short titles";
    });
    // Index 1 in field 2 is now Dr., as the short titles run Dipl., Dr., Prof. Its status 1 lets
    // it show as title 2, ahead of the Dipl. in field 3.
    script.Select(LinkIds::IDC_FELD2, 1).Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(LinkIds::IDC_VORSCHAU),
                  Str("Sehr geehrter Herr Dr. Dipl. Anna Müller"));
        CNotifyGridWnd* letters = Links(d).Letters();
        // Puts the position back into field 2, so that row 0 is stored as 12345000.
        Pick(letters, 0, 3, Position);
        // The row header closes the gaps of "Anrede", empty, "Nachname".
        letters->setCurrentCell(1, 0);
        EXPECT_EQ(Links(d).FieldsOfRow(1), (Fields{Anrede, Nachname}));
        EXPECT_EQ(d.GetDlgItemText(LinkIds::IDC_VORSCHAU), Str("Werte Herr Müller"));
    });
    // One flag of the position whose flags were never stored.
    script.Do([&](CTesDialog& d) {
        // Repeats the steps of Pick by hand because the flag lists carry the letters 'j' and 'n'
        // as data, while Pick looks for a number. Column 9 is long title 2, the last letter in
        // Flags.
        CNotifyGridWnd* positions = Links(d).Positions();
        positions->setCurrentCell(1, 9);
        auto* delegate = static_cast<CChoiceDelegate*>(positions->itemDelegateForColumn(9));
        std::unique_ptr<QWidget> editor(
            delegate->createEditor(positions->viewport(), {}, positions->model()->index(1, 9)));
        auto* combo = static_cast<QComboBox*>(editor.get());
        combo->setCurrentIndex(combo->findData("n"));
        delegate->setModelData(combo, positions->model(), positions->model()->index(1, 9));
        EXPECT_EQ(positions->item(1, 9)->text(), "Aus");
    });
    script.Key(LinkIds::IDC_VORSCHAU, Qt::Key_Return).Do([&](CTesDialog& d) {
        EXPECT_TRUE(d.IsRunning()) << "Enter closes nothing";
    });
    // Escape closes the dialog, and the changes are written on that way out, with no separate save
    // step.
    script.Key(LinkIds::IDC_VORSCHAU, Qt::Key_Escape);
    const auto run = Run(script);
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();

    // The digits run 1 to 5 because the columns in Rule stand in the same order as the parts that
    // were picked.
    EXPECT_EQ(Rule(1), "12345000/" + Me());
    EXPECT_EQ(Rule(2), "10002000/" + Me());
    // Position 1 was shown and used in the preview but not edited, so neither its flags nor its
    // modifier may change.
    EXPECT_EQ(Flags(1), "njjjjj/Carl") << "an unchanged row keeps its stamp";
    EXPECT_EQ(Flags(2), "jjjjjn/" + Me()) << "flags never stored are written 'j'";
    EXPECT_EQ(LockHolder("VGBRIEFANREDEN"), "");
    EXPECT_EQ(LockHolder("VGPOSITIONEN"), "");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// Every column title and every name part a field cell can show fits its column, in German
// ("Langtitel1(!)") and in English ("Abbrev. Title1", "Form of Address").
TEST_P(AnredeVerknuepfungDialogTest, TitlesAndNamePartsFitTheirColumnsInBothLanguages) {
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        login.SetSprache(language);
        texts.SetLanguage(language);
        QStringList parts;
        // The text before the first tab is the part that is measured.
        for (int message : {98, 164, 465, 467, 479, 481, 508, 572, 683})
            parts << texts.GetMsgText(message).section('\t', 0, 0);
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            for (CNotifyGridWnd* grid : {Links(d).Positions(), Links(d).Letters()}) {
                const QFontMetrics titles(grid->horizontalHeader()->font());
                const QFontMetrics cells(grid->font());
                // Starts at 1 to pass over the row header column. Hidden columns must be skipped
                // too, as their width of 0 would fail the comparison.
                for (int column = 1; column < grid->columnCount(); ++column) {
                    if (grid->isColumnHidden(column))
                        continue;
                    const QString title = grid->horizontalHeaderItem(column)->text();
                    EXPECT_GT(grid->columnWidth(column), titles.horizontalAdvance(title))
                        << title.toStdString();
                    // Name parts appear in the field columns of the letter grid alone; its column
                    // 1 holds the wording of the letter salutation.
                    if (grid != Links(d).Letters() || column == 1)
                        continue;
                    // Asks for more than 6 pixels beyond the text, so that a part is not cut off
                    // at the cell's edge.
                    for (const QString& part : parts)
                        EXPECT_GT(grid->columnWidth(column), cells.horizontalAdvance(part) + 6)
                            << part.toStdString();
                }
            }
        });
        script.Key(LinkIds::IDC_VORSCHAU, Qt::Key_Escape);
        Run(script);
    }
    // Leaves texts in language 1 again. The loop uses no fatal assertions of its own, so a width
    // that fails does not skip this line.
    texts.SetLanguage(1);
}

// Runs the same script twice, first with the positions locked by somebody else, then with both
// locks free and nothing edited. In both passes the rows must keep their content and their old
// modifier.
TEST_P(AnredeVerknuepfungDialogTest, ARefusedLockOrNoChangeWritesNothing) {
    for (bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "unchanged");
        if (refused) {
            // Makes user 2 the holder of the positions lock by full name, which is the form
            // SetLockHolder stores.
            Exec("update ADMINUSER set AKTIVIN = 'V_________' where USERNR = 2");
            SetLockHolder("VGPOSITIONEN",
                          Value("select VOLLERNAME from ADMINUSER where USERNR = 2"));
            // The answer must be set before the dialog runs, because the refused lock brings up
            // one message.
            services.messages.Answer(IDOK);
        }
        // Selecting cells changes nothing; a row header compacts a row that has no gap.
        CDialogScript script;
        script.Do([&](CTesDialog& d) { Links(d).Letters()->setCurrentCell(0, 0); })
            .Do([&](CTesDialog& d) { Links(d).Letters()->setCurrentCell(1, 3); })
            .Key(LinkIds::IDC_VORSCHAU, Qt::Key_Escape);
        const auto run = Run(script);
        EXPECT_EQ(run.result, IDCANCEL);
        // The gap in row 2 stays, since a field cell was selected there and not its header. The
        // blank flags stay blank as well: showing them as "Einblenden" is no change.
        EXPECT_EQ(Rule(2), "10003000/Carl");
        EXPECT_EQ(Flags(2), "/Carl");
        // Refusing one table must not leave the other one locked.
        EXPECT_EQ(LockHolder("VGBRIEFANREDEN"), "");
        if (refused) {
            EXPECT_EQ(Shown().size(), 1);
            // Frees the lock for the second pass. The refused pass has to come first, as the other
            // one expects no foreign holder.
            SetLockHolder("VGPOSITIONEN", " ");
        }
    }
}

} // namespace

// The TEST_P cases run only through this instantiation, once for each backend. The two plain TEST
// cases at the top need no database.
TES_DB_TEST_SUITE(AnredeVerknuepfungDialogTest);
