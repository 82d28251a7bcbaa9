// The lookup-table editors on every backend, one table over the seven of them: the table's
// lock for the dialog's lifetime, a held or lost lock, the list by name with the stamps of the
// clicked row, duplicates and blank names, new, changed and deleted rows with their stamps,
// the 250 entries, and the texts in both languages; then what is each editor's own: the
// letter salutation of a salutation, the title's status, the suffix's separator and the
// activity kind that leaves the contact history.

#include "DlgLookupEditor.h"
#include "templates/LookupTemplates.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "TesComboBox.h"
#include "program/TypedEntry.h"

#include <QTreeWidgetItem>

namespace LookupIds = LookupTemplates;

namespace {

// What the shared tests need to build their SQL for any of the editors: the table, its key column
// and its name column, next to the variant the dialog is built from.
struct EditorCase {
    const LookupVariants::Variant* variant;
    const char* table;
    const char* key;
    const char* name;
};

// The order counts: the tests of a single editor pick theirs by position, 0 for the salutations, 2
// for the professions, 4 for the titles, 5 for the suffixes and 6 for the activity kinds. A new
// entry belongs at the end.
const EditorCase kEditors[] = {
    {&LookupVariants::kAnreden, "VGANREDEN", "ANREDENR", "ANREDEBEZ"},
    {&LookupVariants::kBriefanreden, "VGBRIEFANREDEN", "BANR", "BABEZ"},
    {&LookupVariants::kBerufe, "VGBERUFE", "BERUFNR", "BERUFBEZ"},
    {&LookupVariants::kPositionen, "VGPOSITIONEN", "POSITIONNR", "POSITIONBEZ"},
    {&LookupVariants::kTitel, "VGTITEL", "TITELNR", "TITELKURZBEZ"},
    {&LookupVariants::kNamenszusaetze, "VGZUSATZ", "ZUSATZNR", "ZUSATZBEZ"},
    {&LookupVariants::kVorgaenge, "VORGANG", "NR", "VORGANGBEZ"},
};

// Unchecked; right because Run opens nothing but a CDlgLookupEditor.
CDlgLookupEditor& Editor(CTesDialog& dialog) {
    return static_cast<CDlgLookupEditor&>(dialog);
}

// The first row whose name matches letter for letter, or -1. The editor's own search for
// duplicates ignores case, so "hERR" is found there but not here.
int RowOf(CTesDialog& dialog, const QString& name) {
    const CTesListCtrl& list = *dialog.Item<CTesListCtrl>(LookupIds::IDC_LISTE);
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == name)
            return row;
    return -1;
}

// Adds a step that chooses the row of this name. The name is copied into the step, which runs
// after the caller's string may be gone, and the row is looked up only then, because the list is
// sorted and moves: once "Dr" is stored, "Frau" is no longer row 0 but row 1. A missing name ends
// the step before OnClickList gets -1, which would mean a click beside the rows.
CDialogScript& Click(CDialogScript& script, const QString& name) {
    return script.Do([name](CTesDialog& d) {
        const int row = RowOf(d, name);
        ASSERT_GE(row, 0) << name.toStdString();
        Editor(d).OnClickList(row);
    });
}

// The highlighted row, which is not the same as ClickedRow: a duplicate name highlights its row
// without choosing it for "Ändern" or "Löschen".
int SelectedRow(CTesDialog& dialog) {
    return dialog.Item<CTesListCtrl>(LookupIds::IDC_LISTE)->GetNextSelected(-1);
}

} // namespace

class LookupEditorTest : public EditorsTest {
protected:
    // A new dialog for each run, so a later run shows what an earlier one stored and takes the
    // lock anew.
    CDialogScript::Run Run(const EditorCase& c, const CDialogScript& script) {
        CDlgLookupEditor dialog(*c.variant);
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // The stamps name 'Carl' and not the user of the test, so that a stamp rewritten by the editor
    // can be told from one left alone. The name goes into the statement as it is and must not hold
    // an apostrophe.
    void AddRow(const EditorCase& c, int key, const QString& name) {
        Exec(QStringLiteral("insert into %1 (%2, %3, CREATEUSER, CREATEDATE, MODIFYUSER, "
                            "MODIFYDATE) values (%4, '%5', 'Carl', '01.01.2026 08:00:00', "
                            "'Carl', '01.01.2026 08:00:00')")
                 .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.name),
                      QString::number(key), name));
    }
    // Found by key and not by name, so a row can still be read after its name was changed or
    // emptied.
    QString Stored(const EditorCase& c, int key, const char* column) {
        return Value(QStringLiteral("select %1 from %2 where %3 = %4")
                         .arg(QLatin1String(column), QLatin1String(c.table), QLatin1String(c.key),
                              QString::number(key)))
            .trimmed();
    }
    int Count(const EditorCase& c) {
        return Value(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.table))).toInt();
    }
    // Another administrator, logged on, holds the table.
    void OtherHolds(const EditorCase& c) {
        Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'V_________' where USERNR = 2"));
        SetLockHolder(QLatin1String(c.table), Other());
    }
    // Read from the table, because the same name has to be put in as lock holder and then turn up
    // in the message.
    QString Other() {
        return Value(QStringLiteral("select VOLLERNAME from ADMINUSER where USERNR = 2")).trimmed();
    }
};

TEST_P(LookupEditorTest, EveryEditorWritesItsTableUnderItsLockWithStamps) {
    // All editors run in one test on one database; each uses its own table, so the rows of one do
    // not count for the next.
    for (const EditorCase& c : kEditors) {
        SCOPED_TRACE(c.variant->name);
        AddRow(c, 1, QStringLiteral("Herr"));
        AddRow(c, 2, QStringLiteral("Frau"));
        const QString table = QLatin1String(c.table);
        services.messages.Answer(IDYES); // the activity kind's delete asks
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(LockHolder(table), Me()) << "held while the editor is open";
            // Sorted by name and not by key: Herr has key 1 but comes second.
            EXPECT_EQ(Column(d, LookupIds::IDC_LISTE, 0), (QStringList{"Frau", "Herr"}));
            // Nothing is chosen yet, so there is nothing to change or delete; "Neu" needs no
            // choice.
            EXPECT_FALSE(d.IsDlgItemEnabled(LookupIds::IDC_AENDERN));
            EXPECT_FALSE(d.IsDlgItemEnabled(LookupIds::IDC_LOESCHEN));
            EXPECT_TRUE(d.IsDlgItemEnabled(LookupIds::IDC_NEU));
        });
        // Another case of a name selects its row and writes nothing; blanks are no name.
        script.SetText(LookupIds::IDC_NAME, QStringLiteral("hERR")).Press(LookupIds::IDC_NEU);
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(SelectedRow(d), RowOf(d, QStringLiteral("Herr")));
            EXPECT_EQ(Editor(d).ClickedRow(), -1) << "selected is not chosen";
            EXPECT_EQ(Count(c), 2);
        });
        script.SetText(LookupIds::IDC_NAME, QStringLiteral("   ")).Press(LookupIds::IDC_NEU);
        script.Do([&](CTesDialog&) { EXPECT_EQ(Count(c), 2); });
        // The leading blanks are dropped, so the row is listed as "Dr"; the name field is emptied
        // for the next entry. The table now holds three rows.
        script.SetText(LookupIds::IDC_NAME, QStringLiteral("  Dr")).Press(LookupIds::IDC_NEU);
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(Column(d, LookupIds::IDC_LISTE, 0), (QStringList{"Dr", "Frau", "Herr"}));
            EXPECT_TRUE(d.GetDlgItemText(LookupIds::IDC_NAME).isEmpty());
        });
        // A click shows the row's stamps; "Ändern" with an emptied name stores it empty.
        Click(script, QStringLiteral("Herr"));
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(LookupIds::IDC_NAME), QStringLiteral("Herr"));
            EXPECT_TRUE(d.IsDlgItemEnabled(LookupIds::IDC_AENDERN));
            const auto* list = d.Item<CTesListCtrl>(LookupIds::IDC_LISTE);
            // The stamps of a row are in the tooltip of its first column, the creation on the
            // first line and the change on the next.
            const QString tip = list->topLevelItem(RowOf(d, QStringLiteral("Herr")))->toolTip(0);
            EXPECT_TRUE(tip.startsWith(Str("Erstellt:     Carl/01.01.2026"))) << tip.toStdString();
            EXPECT_TRUE(tip.contains(Str("\nGeändert: Carl/01.01.2026"))) << tip.toStdString();
        });
        // "Neu" refuses a blank name, "Ändern" does not. The change replaces only MODIFYUSER; the
        // creator stays 'Carl'.
        script.SetText(LookupIds::IDC_NAME, QString()).Press(LookupIds::IDC_AENDERN);
        script.Do([&](CTesDialog&) {
            EXPECT_EQ(Stored(c, 1, c.name), QString());
            EXPECT_EQ(Stored(c, 1, "CREATEUSER"), QStringLiteral("Carl"));
            EXPECT_EQ(Stored(c, 1, "MODIFYUSER"), Me());
        });
        // Renaming to another row's name selects that row.
        Click(script, QStringLiteral("Frau"));
        // Here too case is ignored: "dr" meets the row "Dr", so Frau keeps its name in the table.
        script.SetText(LookupIds::IDC_NAME, QStringLiteral("dr")).Press(LookupIds::IDC_AENDERN);
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(SelectedRow(d), RowOf(d, QStringLiteral("Dr")));
            EXPECT_EQ(Stored(c, 2, c.name), QStringLiteral("Frau"));
        });
        // Chosen afresh before the delete, since the refused change left the highlight on "Dr".
        // Two of the three rows remain: Dr and the one with the emptied name.
        Click(script, QStringLiteral("Frau")).Press(LookupIds::IDC_LOESCHEN);
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(RowOf(d, QStringLiteral("Frau")), -1);
            EXPECT_EQ(Count(c), 2);
            EXPECT_EQ(Editor(d).ClickedRow(), -1);
        });
        // A click beside the rows chooses none: the buttons do nothing.
        script.Do([](CTesDialog& d) { Editor(d).OnClickList(-1); }).Press(LookupIds::IDC_LOESCHEN);
        script.Do([&](CTesDialog&) { EXPECT_EQ(Count(c), 2); });
        script.Press(IDOK);
        // The steps above run here; up to now they were only recorded.
        const CDialogScript::Run run = Run(c, script);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
        EXPECT_EQ(LockHolder(table), QString()) << "released at the end";
        // One question at most, from the delete of Frau. The press on "Löschen" with no row chosen
        // must not ask, or the message would be listed twice.
        const QStringList asked =
            c.variant->asksBeforeDelete ? QStringList{Msg(1011)} : QStringList{};
        EXPECT_EQ(Shown(), asked);
        // The new row carries the administrator's stamps.
        const QString dr = Value(QStringLiteral("select CREATEUSER from %1 where %2 = 'Dr'")
                                     .arg(table, QLatin1String(c.name)))
                               .trimmed();
        EXPECT_EQ(dr, Me());
        // An editor that does not ask leaves the queued answer unused. A new message box drops it
        // together with the messages shown, so the next editor starts from nothing.
        services.messages = TestMessageBox();
    }
}

TEST_P(LookupEditorTest, ALockHeldElsewhereClosesTheEditorAndALostOneRefusesTheWrite) {
    for (const EditorCase& c : kEditors) {
        SCOPED_TRACE(c.variant->name);
        const QString table = QLatin1String(c.table);
        OtherHolds(c);
        services.messages.Answer(IDOK);
        // The step sets this only if the dialog gets as far as running its script; false therefore
        // proves that the held lock ended it before.
        bool opened = false;
        Run(c, CDialogScript().Do([&](CTesDialog&) { opened = true; }));
        EXPECT_FALSE(opened);
        EXPECT_EQ(Shown(),
                  QStringList{CTextTable::Format(Msg(336), {Other(), "01.02.2026 10:00:00"})});
        // The refused editor must not release a lock it never had.
        EXPECT_EQ(LockHolder(table), Other());

        // Released meanwhile by an administrator: the write is refused and the list shows the
        // stored rows.
        services.messages = TestMessageBox();
        // A blank holder means free, so this time the editor opens and takes the lock itself.
        SetLockHolder(table, QStringLiteral(" "));
        AddRow(c, 1, QStringLiteral("Herr"));
        services.messages.Answer(IDOK);
        CDialogScript script;
        // Takes the lock away while the editor is open and before anything is written; the editor
        // can notice it only when "Neu" checks the lock again.
        script.Do([&](CTesDialog&) { SetLockHolder(table, QStringLiteral(" ")); })
            .SetText(LookupIds::IDC_NAME, QStringLiteral("Neu"))
            .Press(LookupIds::IDC_NEU)
            .Do([&](CTesDialog& d) {
                // The typed name is missing and "Herr" is there: the list comes from the table,
                // not from what was entered.
                EXPECT_EQ(Column(d, LookupIds::IDC_LISTE, 0), QStringList{"Herr"});
            })
            .Press(IDOK);
        Run(c, script);
        // The refusal is the only message, as the box was renewed after the first half of the
        // case.
        EXPECT_EQ(Shown(), QStringList{Msg(337)});
        EXPECT_EQ(Count(c), 1);
        services.messages = TestMessageBox();
    }
}

TEST_P(LookupEditorTest, AFullTableDisablesNewAfterEveryRefill) {
    for (const EditorCase& c : kEditors) {
        SCOPED_TRACE(c.variant->name);
        QStringList rows;
        // Names of three digits, N001 and up, so sorting by name gives the order of the keys;
        // without the zeros N10 would come before N2.
        for (int key = 1; key <= CDlgLookupEditor::kMaxEntries; ++key)
            rows << QStringLiteral("(%1, 'N%2')").arg(key).arg(key, 3, 10, QLatin1Char('0'));
        // All rows in a single insert, which saves one statement for each entry and each editor on
        // every backend.
        Exec(QStringLiteral("insert into %1 (%2, %3) values %4")
                 .arg(QLatin1String(c.table), QLatin1String(c.key), QLatin1String(c.name),
                      rows.join(',')));
        services.messages.Answer(IDYES);
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(Editor(d).Keys().size(), CDlgLookupEditor::kMaxEntries);
            EXPECT_FALSE(d.IsDlgItemEnabled(LookupIds::IDC_NEU));
        });
        // The change stores the name as it is and fills the list again. The table is as full as
        // before, so the refill must not turn "Neu" back on.
        Click(script, QStringLiteral("N001")).Press(LookupIds::IDC_AENDERN);
        script.Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(LookupIds::IDC_NEU)); });
        // One entry below the limit is enough to allow a new one.
        Click(script, QStringLiteral("N001")).Press(LookupIds::IDC_LOESCHEN);
        script.Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(LookupIds::IDC_NEU)); });
        script.Press(IDOK);
        Run(c, script);
        services.messages = TestMessageBox();
    }
}

TEST_P(LookupEditorTest, TheTextsComeFromTheProgramsDialogTextsInBothLanguages) {
    for (const EditorCase& c : kEditors) {
        for (int language : {1, 2}) {
            SCOPED_TRACE(std::string(c.variant->name) + " " + std::to_string(language));
            texts.SetLanguage(language);
            // The variant says whether its caption is a menu text or a dialog text; the number
            // alone does not tell, since each kind has its own lookup.
            const QString caption = c.variant->captionFromMenu
                                        ? texts.GetMenuText1(c.variant->caption)
                                        : texts.GetDlgText5(c.variant->caption);
            const QString neu = texts.GetDlgText5(c.variant->buttons[0]);
            const QString title = texts.GetMsgText(c.variant->columns[0].text);
            // The first column can likewise come from two places: the dialog texts if its source
            // says so, else the message texts.
            const QString firstColumn =
                c.variant->columns[0].source == LookupVariants::Source::DialogText
                    ? texts.GetDlgText5(c.variant->columns[0].text)
                    : title;
            CDialogScript script;
            script.Do([&](CTesDialog& d) {
                EXPECT_EQ(d.GetWindowText(), caption);
                EXPECT_EQ(d.GetDlgItemText(LookupIds::IDC_NEU), neu);
                const auto* list = d.Item<CTesListCtrl>(LookupIds::IDC_LISTE);
                EXPECT_EQ(list->headerItem()->text(0), firstColumn);
                EXPECT_EQ(list->columnCount(), c.variant->columnCount);
            });
            script.Key(0, Qt::Key_F1).Press(IDOK);
            Run(c, script);
            // Ends the test here if F1 opened no help, because last() must not be called on an
            // empty list.
            ASSERT_FALSE(services.help.Topics().isEmpty());
            // The topic is passed on without its first two characters, which mid(2) cuts off here
            // as well.
            EXPECT_EQ(services.help.Topics().last().topic,
                      QLatin1String(c.variant->helpTopic).mid(2));
            // Back to language 1 after each run; the check at the end relies on it for its German
            // text.
            texts.SetLanguage(1);
        }
    }
    // The checks above compare the dialog with the same lookup it uses itself and would pass with
    // wrong texts in both. This one holds a lookup against a fixed word.
    EXPECT_EQ(texts.GetDlgText5(LookupVariants::kAnreden.caption), QStringLiteral("Anreden"));
}

TEST_P(LookupEditorTest, ASalutationShowsAndTakesItsLetterSalutation) {
    const EditorCase& c = kEditors[0];
    Exec("insert into VGBRIEFANREDEN (BANR, BABEZ) values (3, 'Sehr geehrte')");
    Exec("insert into VGBRIEFANREDEN (BANR, BABEZ) values (4, 'Liebe')");
    Exec("insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (1, 'Frau', 3)");
    // There is no letter salutation 9, so Firma stands for a row whose reference leads nowhere.
    Exec("insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (2, 'Firma', 9)");
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        auto* combo = d.Item<CTesComboBox>(LookupIds::IDC_AUSWAHL);
        // The choices are sorted by name too: Liebe, key 4, is entry 0 and Sehr geehrte, key 3,
        // entry 1. Keys and positions run against each other here, so mixing them up would show.
        ASSERT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetLBText(0), QStringLiteral("Liebe"));
        EXPECT_EQ(combo->GetCurSel(), 0);
        // Firma comes first in the list and shows message text 95 in place of the salutation it
        // lacks.
        EXPECT_EQ(Column(d, LookupIds::IDC_LISTE, 1), (QStringList{Msg(95), "Sehr geehrte"}));
    });
    Click(script, QStringLiteral("Frau"));
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(d.Item<CTesComboBox>(LookupIds::IDC_AUSWAHL)->GetCurSel(), 1);
    });
    // A row that names none keeps the combo's choice.
    Click(script, QStringLiteral("Firma"));
    // Still 1 from the click on Frau, not back to the 0 the dialog opened with.
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(d.Item<CTesComboBox>(LookupIds::IDC_AUSWAHL)->GetCurSel(), 1);
    });
    script.SetText(LookupIds::IDC_NAME, QStringLiteral("Herr"))
        .Select(LookupIds::IDC_AUSWAHL, 0)
        .Press(LookupIds::IDC_NEU)
        .Press(IDOK);
    Run(c, script);
    // The key of the chosen entry is stored: entry 0 is Liebe, so BANR is 4.
    EXPECT_EQ(Value("select BANR from VGANREDEN where ANREDEBEZ = 'Herr'"), QStringLiteral("4"));
}

TEST_P(LookupEditorTest, ATitleShowsAndTakesItsStatus) {
    const EditorCase& c = kEditors[4];
    Exec("insert into VGTITEL (TITELNR, TITELKURZBEZ, TITELLANGBEZ, TITELSTATUS) values "
         "(1, 'Dr.', 'Doktor', 1)");
    Exec("insert into VGTITEL (TITELNR, TITELKURZBEZ, TITELLANGBEZ, TITELSTATUS) values "
         "(2, 'Prof.', 'Professor', 7)");
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(Column(d, LookupIds::IDC_LISTE, 1), (QStringList{"Doktor", "Professor"}));
        // Status 7 is not among the known ones and shows as an empty cell; the row is listed all
        // the same.
        EXPECT_EQ(Column(d, LookupIds::IDC_LISTE, 2), (QStringList{Msg(421), QString()}));
    });
    Click(script, QStringLiteral("Dr."));
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(LookupIds::IDC_ZWEITER_TEXT), QStringLiteral("Doktor"));
        // For the status the position in the combo is the stored value itself: status 1 chooses
        // entry 1, and choosing entry 2 stores 2. The letter salutation goes through a key
        // instead.
        EXPECT_EQ(d.Item<CTesComboBox>(LookupIds::IDC_AUSWAHL)->GetCurSel(), 1);
    });
    script.SetText(LookupIds::IDC_ZWEITER_TEXT, QStringLiteral("  Doktorin"))
        .Select(LookupIds::IDC_AUSWAHL, 2)
        .Press(LookupIds::IDC_AENDERN)
        .Press(IDOK);
    Run(c, script);
    EXPECT_EQ(Value("select TITELLANGBEZ from VGTITEL where TITELNR = 1").trimmed(),
              QStringLiteral("Doktorin"));
    EXPECT_EQ(Value("select TITELSTATUS from VGTITEL where TITELNR = 1"), QStringLiteral("2"));
}

TEST_P(LookupEditorTest, ASuffixSeparatorTypedAsBackslashNIsALineFeed) {
    const EditorCase& c = kEditors[5];
    CDialogScript script;
    script.SetText(LookupIds::IDC_NAME, QStringLiteral("jun."))
        .SetText(LookupIds::IDC_ZWEITER_TEXT, QStringLiteral("\\n"))
        .Press(LookupIds::IDC_NEU)
        .Do([&](CTesDialog& d) {
            // The list and, after a click, the field show the two characters again, so the line
            // feed can be seen and stored once more without a change.
            EXPECT_EQ(Column(d, LookupIds::IDC_LISTE, 1), QStringList{"\\n"});
        });
    Click(script, QStringLiteral("jun."));
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(LookupIds::IDC_ZWEITER_TEXT), QStringLiteral("\\n"));
    });
    script.Press(IDOK);
    Run(c, script);
    // Not trimmed as other values are: the stored text is a single line feed, and trimming would
    // remove it.
    EXPECT_EQ(Value("select GETRENNTMIT from VGZUSATZ where ZUSATZBEZ = 'jun.'"),
              QStringLiteral("\n"));
    // As typed: one blank stays, other leading blanks go.
    const struct {
        const char* typed;
        const char* stored;
    } separators[] = {{" ", " "}, {"  , ", ", "}, {", \\n", ", \n"}, {"", ""}};
    for (const auto& s : separators)
        EXPECT_EQ(CDlgLookupEditor::SeparatorTyped(QLatin1String(s.typed)), QLatin1String(s.stored))
            << s.typed;
}

TEST_P(LookupEditorTest, DeletingAnActivityKindAsksAndDetachesItsContactHistory) {
    const EditorCase& c = kEditors[6];
    Exec("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (5, 'Messe', 'Stand 4')");
    Exec("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (6, 'Umzug', '')");
    // Two entries of the contact history belong to kind 5, which is deleted, and one to kind 6,
    // which must stay untouched.
    for (const char* row : {"1, 1, 5", "2, 1, 5", "3, 1, 6"})
        Exec(QStringLiteral("insert into INFODATA (NR, TESNR, VORGANG) values (%1)")
                 .arg(QLatin1String(row)));
    // No has to come first: it leaves the kind and its entries in place for the Yes that follows.
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        services.messages.Answer(answer);
        CDialogScript script;
        Click(script, QStringLiteral("Messe"));
        script.Do([](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(LookupIds::IDC_ZWEITER_TEXT), QStringLiteral("Stand 4"));
        });
        script.Press(LookupIds::IDC_LOESCHEN).Press(IDOK);
        Run(c, script);
        // The messages of both answers add up, so the last one is that of this run.
        EXPECT_EQ(services.messages.Shown().last().buttons, MessageButtons::YesNo);
        const bool deleted = answer == IDYES;
        EXPECT_EQ(Value("select count(*) from VORGANG where NR = 5"), deleted ? "0" : "1");
        // The history is not deleted with its kind. Its two entries stay and get -1 instead of 5;
        // after No none has it.
        EXPECT_EQ(Value("select count(*) from INFODATA where VORGANG = -1"), deleted ? "2" : "0");
        EXPECT_EQ(Value("select VORGANG from INFODATA where NR = 3"), QStringLiteral("6"));
    }
}

// Enter in a field means "Beenden", which asks before a typed name no Neu or Ändern stored is
// lost: Yes keeps it with the focus in the name, No closes; a name as the list filled it or a
// clicked row showed it closes at once.
TEST_P(LookupEditorTest, EnterAsksBeforeATypedNameIsLost) {
    // Stands for all editors here; it has a plain name field and no second text of its own to
    // fill.
    const EditorCase& c = kEditors[2];
    AddRow(c, 1, QStringLiteral("Lehrer"));
    // Each case records its own keys into the script. The number of its answers is also the number
    // of questions expected, so an empty list means the dialog must close without asking.
    const struct {
        const char* what;
        std::function<void(CDialogScript&)> keys;
        QList<int> answers;
        int result; // 0: still open
    } cases[] = {
        {"a typed name, kept",
         [](CDialogScript& s) {
             s.Type(LookupIds::IDC_NAME, QStringLiteral("Bäcker")).Key(0, Qt::Key_Return);
         },
         {IDYES},
         0},
        {"a typed name, let go",
         [](CDialogScript& s) {
             s.Type(LookupIds::IDC_NAME, QStringLiteral("Bäcker")).Key(0, Qt::Key_Return);
         },
         {IDNO},
         IDOK},
        {"nothing typed", [](CDialogScript& s) { s.Key(0, Qt::Key_Return); }, {}, IDOK},
        {"a row shown as it is stored",
         [](CDialogScript& s) {
             Click(s, QStringLiteral("Lehrer")).Key(LookupIds::IDC_NAME, Qt::Key_Return);
         },
         {},
         IDOK},
        {"a typed name stored by Neu",
         [](CDialogScript& s) {
             s.Type(LookupIds::IDC_NAME, QStringLiteral("Bäcker"))
                 .Press(LookupIds::IDC_NEU)
                 .Key(0, Qt::Key_Return);
         },
         {},
         IDOK},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Renewed for each case, so neither an unused answer nor an old question carries over.
        services.messages = TestMessageBox();
        for (int answer : k.answers)
            services.messages.Answer(answer);
        CDialogScript script;
        k.keys(script);
        int focus = 0;
        // Read in a step, as the focus can be asked for only while the dialog exists. The value is
        // checked just for the case that stays open.
        script.Do([&](CTesDialog& d) { focus = d.FocusedId(); });
        const CDialogScript::Run run = Run(c, script);
        // A dialog still open at the end of the script counts as 0, so one number covers both
        // "kept open" and the result it was closed with.
        EXPECT_EQ(run.leftOpen ? 0 : run.result, k.result);
        if (!k.result) {
            EXPECT_EQ(focus, LookupIds::IDC_NAME);
        }
        // As many copies of the question as there were answers; with none this is an empty list.
        EXPECT_EQ(Shown(), QStringList(k.answers.size(), Msg(CTypedEntry::QuestionMessage)));
    }
    // Lehrer from the start and Bäcker from the last case. The two cases before that typed the
    // same name, but neither Yes nor No stored it.
    EXPECT_EQ(Count(c), 2) << "only Neu stored a row";
}

TES_DB_TEST_SUITE(LookupEditorTest);
