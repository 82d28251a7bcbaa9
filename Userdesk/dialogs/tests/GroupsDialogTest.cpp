// The groups dialog on every backend: its texts in both languages, groups created, changed and
// deleted with the rights set in the tree and the grid and read back from ADMINGRUPPE, the
// built-in groups and taken names it refuses, and its table locks.

#include "DlgBenutzergruppen.h"
#include "FieldRightsGrid.h"
#include "templates/BenutzergruppenTemplate.h"

#include "ColorTreeCtrl.h"
#include "DialogScript.h"
#include "ExDatabase.h"
#include "TextTable.h"
#include "admin/FunctionTable.h"
#include "logon/IOLogIn.h"
#include "testing/UserTablesFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

// A namespace of its own: the tests of the folder are compiled together.
namespace groups_dialog_test {

using namespace BenutzergruppenTemplate;

// The literals hold umlauts as UTF-8, and decoding them explicitly keeps them independent of the
// system's code page.
QString Str(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The name has to match user 2's row, because a later test marks that user as logged on and enters
// this name as the lock's holder.
const QString kOther = Str("Jürgen Schäfer"); // user 2 of the fixture

// The fields of the test: 2, 5 and 7 in use, 6 not.
const struct {
    // A field's right is stored at its number minus one in FELDER: field 5 is character 4, field 7
    // character 6. Functions sit in FUNKTIONEN at their own number, so function 70 is character
    // 70.
    int number;
    const char* usage;
    const char* german;
    const char* english;
} kFields[] = {
    {2, "1", "Adresse", "Address"},
    {5, "1", "Firma", "Company"},
    {6, "g", "Firma 2", "Company 2"},
    {7, "1", "Name", "Surname"},
};

// A string of `width` characters of `fill` with single characters set.
QString Rights(int width, QChar fill, const QMap<int, QChar>& at = {}) {
    // The keys are positions from 0 and must stay below the width. Rights(100, '1', {{4, '3'}})
    // gives four '1', one '3' and ninety-five '1'.
    QString s(width, fill);
    for (auto it = at.begin(); it != at.end(); ++it)
        s[it.key()] = it.value();
    return s;
}

// Adds to the user tables what the groups dialog reads besides: a third group, four fields with
// captions in two languages, and a logon of its own. The helpers work the controls as a user would
// and read the results back with SQL, so a test compares the stored rows and not just the dialog's
// view of them.
class GroupsDialogTest : public UserTablesTest {
protected:
    // The base class makes the tables that the inserts below need. A failed ASSERT in there
    // returns only from the base method, so the failure has to be asked for here before going on.
    void CreateTables() override {
        UserTablesTest::CreateTables();
        if (HasFatalFailure())
            return;
        AddGroup(3, "Tessaro-Anwender (r/w)", Rights(250, '1'), Rights(100, '1'), 0);
        for (const auto& f : kFields) {
            Exec(QStringLiteral("INSERT INTO FELDINFO (FELDNR, NUTZUNG, MUSSKANNGESPERRT, FELDTYP, "
                                "LAENGE, NACHKOMMA, DDENAME, FELDCHECK) VALUES (%1, '%2', '1', "
                                "'1', 40, 0, 'X', 1)")
                     .arg(QString::number(f.number), QString::fromLatin1(f.usage)));
            const char* captions[] = {f.german, f.english};
            // Language 1 takes the German caption and 2 the English one, hence the index language
            // - 1. The long and the short caption get the same text, as %3 stands in the statement
            // twice.
            for (int language = 1; language <= 2; ++language)
                Exec(QStringLiteral("INSERT INTO FELDNAMEN (FELDNR, LANGUAGE, FELDBEZ, FELDKURZ) "
                                    "VALUES (%1, %2, '%3', '%3')")
                         .arg(QString::number(f.number), QString::number(language),
                              Str(captions[language - 1])));
        }
    }

    void SetUp() override {
        UserTablesTest::SetUp();
        if (HasFatalFailure())
            return;
        // The logon is given the addresses of dlgLogin and texts, so both have to outlive it.
        logon = std::make_unique<CIOLogIn>(QStringLiteral("B"), &dlgLogin, &texts);
        ASSERT_EQ(logon->DBOpen(ConnectString()), 0);
        // The database system decides the statements of the logoff when the logon goes.
        ASSERT_EQ(logon->ReadDBMS(logon->GetDB1()), 0);
        // The dialog works under the same user as the fixture. The full name matters as well: the
        // tests expect Me() in the lock entries and in CREATEUSER and MODIFYUSER.
        dlgLogin.SetUserNr(login.UserNr);
        dlgLogin.SetGruppeNr(login.GruppeNr);
        dlgLogin.SetVollerName(Me());
    }

    void TearDown() override {
        // The logon logs off through the database when it is destroyed, so it has to go before the
        // base class clears up.
        logon.reset();
        UserTablesTest::TearDown();
    }

    // Writes the row directly, past the dialog. Creator and modifier are "Erika Alt", so a row the
    // dialog has written can be told from an untouched one by MODIFYUSER.
    void AddGroup(int number, const char* name, const QString& functions, const QString& fields,
                  int mode) {
        // All values go into one arg() call, which replaces the markers in a single pass; a
        // percent sign in a name is not taken for another marker.
        Exec(QStringLiteral("INSERT INTO ADMINGRUPPE (GRUPPENR, GRUPPEBEZ, FUNKTIONEN, FELDER, "
                            "MENUEANZEIGE, CHECK1, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
                            "VALUES (%1, '%2', '%3', '%4', %5, '1', 'Erika Alt', "
                            "'01.01.2026 08:00:00', 'Erika Alt', '01.01.2026 08:00:00')")
                 .arg(QString::number(number), db->Quote(Str(name)), functions, fields,
                      QString::number(mode)));
    }

    // Group 4 "Lager": function 70 locked, 141 allowed but 142 locked, position 200 locked,
    // field 5 locked and field 7 mandatory; hidden menu items.
    void AddLager() {
        // The key of a function is its number, the key of a field is its number minus one: {4,
        // '3'} locks field 5 and {6, '2'} makes field 7 mandatory. The last argument, 2, is the
        // menu mode with hidden items.
        AddGroup(4, "Lager", Rights(250, '1', {{70, '0'}, {142, '0'}, {200, '0'}}),
                 Rights(100, '1', {{4, '3'}, {6, '2'}}), 2);
    }

    QString Column(const QString& column, int group) {
        return Value(QStringLiteral("SELECT %1 FROM ADMINGRUPPE WHERE GRUPPENR = %2")
                         .arg(column, QString::number(group)));
    }
    QString GroupOfUser(int user) {
        return Value(QStringLiteral("SELECT GRUPPENR FROM ADMINUSER WHERE USERNR = %1").arg(user));
    }
    int Groups() { return Value("SELECT COUNT(*) FROM ADMINGRUPPE").toInt(); }
    // A free lock is stored as a blank, which the trimming turns into an empty string; the tests
    // compare with "" for "held by nobody".
    QString Holder(const QString& table) {
        return Value(
                   QStringLiteral("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = '%1'").arg(table))
            .trimmed();
    }

    // The caller owns the dialog, so its controls can still be read after it has closed. The
    // language is set in the text table and in the login before the dialog opens.
    CDialogScript::Run Run(CDlgBenutzergruppen& dlg, const CDialogScript& script,
                           int language = 1) {
        texts.SetLanguage(language);
        dlgLogin.SetSprache(language);
        dlg.m_pLogIn = &dlgLogin;
        dlg.m_pIOLogIn = logon.get();
        return script.RunModal(dlg);
    }

    // The list index of a group name as the dialog lists it.
    static int IndexOf(CTesDialog& d, const QString& name) {
        return d.Item<CTesListBox>(IDC_GRUPPEN)->FindStringExact(-1, name);
    }

    // Ticks or clears an item's box with the space bar, as the user does.
    static void Toggle(CTesDialog& d, QTreeWidgetItem* item) {
        // The key goes to the tree itself, so its own handling runs, including what a tick does to
        // the items below and above. SetCheck would not show that the user's way works. The item
        // must be the current one first, because the space bar acts on that.
        auto* tree = d.Item<CColorTreeCtrl>(IDC_FUNKTIONEN);
        ASSERT_TRUE(item);
        tree->scrollToItem(item);
        tree->setCurrentItem(item);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(tree, &press);
    }

    // Picks a setting in the drop-down list of a field's row.
    static void Choose(CDlgBenutzergruppen& d, int field, int choice) {
        CFieldRightsGrid* grid = d.Grid();
        const int row = d.GridRowOf(field);
        ASSERT_GE(row, 0) << field;
        // Entering the cell opens its list; leaving it closes the list again.
        grid->setCurrentCell(row, CFieldRightsGrid::ValueColumn);
        QComboBox* combo = nullptr;
        // The viewport may hold more than one combo box, so only a visible one counts as the list
        // of the entered cell.
        for (QComboBox* c : grid->viewport()->findChildren<QComboBox*>())
            if (c->isVisible())
                combo = c;
        ASSERT_TRUE(combo) << "no choice list in row " << row;
        combo->setCurrentIndex(choice);
        // Qt emits activated only when a user picks an entry, not when the index is set in code,
        // so the signal is sent by hand.
        emit combo->activated(choice);
        grid->setCurrentCell(-1, -1);
        // Widgets given to deleteLater would otherwise wait for the event loop. Clearing them here
        // keeps the next call from meeting the list of this row again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Unchecked cast; it holds because Run opens nothing but a CDlgBenutzergruppen.
    static CDlgBenutzergruppen& Dlg(CTesDialog& d) { return static_cast<CDlgBenutzergruppen&>(d); }

    // Declared before the logon, which points to it: members are destroyed in reverse order, so
    // the logon goes first.
    CLogIn dlgLogin;
    std::unique_ptr<CIOLogIn> logon;
};

TEST_P(GroupsDialogTest, TextsListAndTreeComeInTheUsersLanguage) {
    const struct {
        int language;
        QStringList controls; // caption, frames, label, buttons
        // Caption and setting take turns, row by row. Field 6 is missing on purpose, as only
        // fields in use are listed.
        QStringList grid;     // captions and words of the fields in use
        QString none;         // the items of node 7
    } cases[] = {
        {1,
         {"Benutzergruppen verwalten", "Gruppenliste", Str("Verfügbare Funktionen"),
          "Feldeinstellungen", "Gruppenname:", "Neu", Str("Ändern"), Str("Löschen"), "Beenden"},
         {"Adresse", "kann", "Firma", "kann", "Name", "kann"},
         "keine"},
        {2,
         {"User Groups", "Group list", "Available functions", "Field settings",
          "Group name:", "Add", "Modify", "Delete", "OK"},
         {"Address", "optional", "Company", "optional", "Surname", "optional"},
         "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        CDlgBenutzergruppen dlg;
        QStringList controls, grid, list, top, noneItems, choices;
        // Each flag starts with the opposite of what is expected, and the numbers below with
        // values that are wrong as well. A step that never ran therefore fails the test.
        bool treeEnabled = true, gridEnabled = true, neuEnabled = false, modeShown = true;
        int modeChecked = 0, selected = 0;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                controls << d.GetWindowText();
                // The type is spelled out because IDOK and the template's ids need not share one.
                for (int id : std::initializer_list<int>{IDC_FRAME_GRUPPEN, IDC_FRAME_FUNKTIONEN,
                                                         IDC_FRAME_FELDER, IDC_GRUPPENNAME_LABEL,
                                                         IDC_NEU, IDC_AENDERN, IDC_LOESCHEN, IDOK})
                    controls << d.GetDlgItemText(id);
                CFieldRightsGrid* g = Dlg(d).Grid();
                // The rows of the fields come first; the first row without a caption ends them.
                for (int row = 0; row < g->rowCount() && !g->Caption(row).isEmpty(); ++row)
                    grid << g->Caption(row) << g->item(row, 1)->text();
                for (const auto& choice : g->Choices())
                    choices << choice.second;
                auto* l = d.Item<CTesListBox>(IDC_GRUPPEN);
                for (int i = 0; i < l->GetCount(); ++i)
                    list << l->GetText(i);
                CColorTreeCtrl* tree = Dlg(d).Tree();
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    top << tree->topLevelItem(i)->text(0);
                // Functions 141 to 147 are seven items with the same word, so they can only be
                // told apart by number.
                for (int f = 141; f <= 147; ++f)
                    noneItems << Dlg(d).FunctionItem(f)->text(0);
                treeEnabled = tree->isEnabled();
                gridEnabled = g->isEnabled();
                neuEnabled = d.IsDlgItemEnabled(IDC_NEU);
                modeShown = d.IsDlgItemVisible(IDC_MODE_CALLABLE);
                modeChecked = d.GetCheckedRadioButton(IDC_MODE_CALLABLE, IDC_MODE_HIDDEN);
                selected = Dlg(d).SelectedIndex();
            })
            .Press(IDOK);
        const auto run = Run(dlg, script, c.language);
        EXPECT_EQ(run.result, IDOK);
        EXPECT_EQ(controls, c.controls);
        EXPECT_EQ(grid, c.grid); // field 6 is not in use
        // The stored digits do not depend on the language; only the words shown for them do.
        EXPECT_EQ(choices, QStringList({"1", "2", "3"}));
        EXPECT_EQ(list,
                  QStringList({"Administratoren", "Sachbearbeiter", "Tessaro-Anwender (r/w)"}));
        EXPECT_EQ(top.size(), 3);
        EXPECT_EQ(noneItems, QStringList(7, c.none));
        // On opening there is neither a name nor a selection, so there is nothing the rights could
        // belong to: tree and grid stay disabled while "Neu" is already offered.
        EXPECT_FALSE(treeEnabled);
        EXPECT_FALSE(gridEnabled);
        EXPECT_TRUE(neuEnabled);
        // The mode buttons are hidden but still hold a value. The first one is checked, and a new
        // group is stored with its mode 0.
        EXPECT_FALSE(modeShown);
        EXPECT_EQ(modeChecked, IDC_MODE_CALLABLE);
        EXPECT_EQ(selected, -1);
    }
    EXPECT_EQ(Shown(), QStringList());
}

TEST_P(GroupsDialogTest, NewStoresTheTicksOfTheTreeAndTheSettingsOfTheGrid) {
    CDlgBenutzergruppen dlg;
    bool enabledByName = false, allTickedAfter = false, nameEmptyAfter = false;
    int selectedAfter = 0;
    QString typed;
    CDialogScript script;
    // Two blanks and 50 letters make 52 characters, two more than the field takes.
    script.Type(IDC_GRUPPENNAME, QStringLiteral("  ") + QString(50, QLatin1Char('V')))
        .Do([&](CTesDialog& d) {
            typed = d.GetDlgItemText(IDC_GRUPPENNAME);
            // The blanks in front test the trimming: the group is stored as "Vertrieb".
            d.SetDlgItemText(IDC_GRUPPENNAME, QStringLiteral("  Vertrieb"));
            enabledByName = Dlg(d).Tree()->isEnabled() && Dlg(d).Grid()->isEnabled();
            // Right after opening every box is clear: tick 70 and one of the "keine" items.
            Toggle(d, Dlg(d).FunctionItem(70));
            // 142 and 144 carry the same text as 143 but must stay clear, which shows that a tick
            // is stored by function number and not by label.
            Toggle(d, Dlg(d).FunctionItem(143));
            Choose(Dlg(d), 5, 1); // muss
            Choose(Dlg(d), 7, 2); // gesperrt
        })
        .Press(IDC_NEU)
        .Do([&](CTesDialog& d) {
            allTickedAfter = true;
            // Not every number has an item in the tree; those without one are skipped. After "Neu"
            // the boxes are all ticked, unlike right after opening.
            for (int f = 1; f < 250; ++f)
                if (QTreeWidgetItem* item = Dlg(d).FunctionItem(f))
                    allTickedAfter = allTickedAfter && Dlg(d).Tree()->GetCheck(item);
            nameEmptyAfter = d.GetDlgItemText(IDC_GRUPPENNAME).isEmpty();
            selectedAfter = Dlg(d).SelectedIndex();
        })
        .Press(IDOK);
    const auto run = Run(dlg, script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
    EXPECT_EQ(typed.size(), 50); // the edit takes no 51st character
    EXPECT_TRUE(enabledByName);

    // Groups 1 to 3 exist, so the new one gets number 4.
    ASSERT_EQ(Column("GRUPPEBEZ", 4), "Vertrieb");
    CTextTable german;
    german.Fill();
    // The function table tells which numbers have an item in the tree. It gets a text table of its
    // own, so the check does not lean on the dialog's.
    CFunctionTable table(&german);
    const QString functions = Column("FUNKTIONEN", 4);
    ASSERT_EQ(functions.size(), 250);
    for (int f = 0; f < 250; ++f) {
        const bool inTree = table.Find(f) != nullptr;
        // The conditional takes the whole "or" chain as its condition. A number without an item is
        // stored as '1', and so are the ticked 70 and 143. The rest, 142 for example, are '0'.
        const QChar expected = !inTree || f == 70 || f == 143 ? '1' : '0';
        EXPECT_EQ(functions.at(f), expected) << f;
    }
    // Field 5 with choice 1 gives '2' at position 4, field 7 with choice 2 gives '3' at position
    // 6. Field 2 was not touched and stays '1'.
    EXPECT_EQ(Column("FELDER", 4), Rights(100, '1', {{4, '2'}, {6, '3'}}));
    EXPECT_EQ(Column("MENUEANZEIGE", 4), "0");
    EXPECT_EQ(Column("CHECK1", 4), "1");
    EXPECT_EQ(Column("CREATEUSER", 4), Me());
    EXPECT_EQ(Column("MODIFYUSER", 4), Me());
    EXPECT_TRUE(allTickedAfter);
    EXPECT_TRUE(nameEmptyAfter);
    EXPECT_EQ(selectedAfter, -1);
    EXPECT_EQ(Shown(), QStringList());
}

TEST_P(GroupsDialogTest, ASelectedGroupIsShownByFunctionNumberAndChangedOrCopied) {
    AddLager();
    CDlgBenutzergruppen dlg;
    QMap<int, bool> ticks;
    QStringList shownFields;
    int mode = 0;
    bool nodeBold = true, branchTicked = false, ancestorBold = true, ancestorTicked = true;
    QString tip;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { d.Item<CTesListBox>(IDC_GRUPPEN)->setFocus(); })
        .Select(IDC_GRUPPEN, 1) // Administratoren, Lager, ...
        .Do([&](CTesDialog& d) {
            CColorTreeCtrl* tree = Dlg(d).Tree();
            // 141 to 143 share one label but differ in their rights, so a lookup by text would
            // show a wrong tick for 142.
            for (int f : {70, 71, 141, 142, 143})
                ticks[f] = tree->GetCheck(Dlg(d).FunctionItem(f));
            CFieldRightsGrid* grid = Dlg(d).Grid();
            for (int f : {2, 5, 7})
                shownFields << grid->Value(Dlg(d).GridRowOf(f));
            mode = d.GetCheckedRadioButton(IDC_MODE_CALLABLE, IDC_MODE_HIDDEN);
            nodeBold = tree->GetItemBold(Dlg(d).NodeItem(7));
            // Entry 1 is Lager, as the names are sorted. Its tip is built from who created and who
            // changed the group.
            tip = d.Item<CTesListBox>(IDC_GRUPPEN)->item(1)->toolTip();
            // Node 7 holds the seven "keine" items; node 2 above it loses its tick.
            tree->SetCheck(Dlg(d).NodeItem(2), true);
            // Node 2 is made ticked and bold by hand, so that the two false values read further
            // down can only come from toggling node 7.
            tree->SetItemBold(Dlg(d).NodeItem(2), true);
            // The branch is mixed before this, with 142 clear. One press of the space bar ticks
            // the seven items together, so 142 is stored as '1' later.
            Toggle(d, Dlg(d).NodeItem(7));
            branchTicked = true;
            for (int f = 141; f <= 147; ++f)
                branchTicked = branchTicked && tree->GetCheck(Dlg(d).FunctionItem(f));
            ancestorBold = tree->GetItemBold(Dlg(d).NodeItem(2));
            ancestorTicked = tree->GetCheck(Dlg(d).NodeItem(2));
            // Field 2 becomes mandatory: choice 1 is stored as '2' at position 1.
            Choose(Dlg(d), 2, 1);
        })
        .SetText(IDC_GRUPPENNAME, "Lagerlogistik")
        .Press(IDC_AENDERN)
        // Selecting and pressing Neu under another name copies the group's rights.
        .Select(IDC_GRUPPEN, 1)
        .SetText(IDC_GRUPPENNAME, "Lager Kopie")
        .Press(IDC_NEU)
        .Press(IDOK);
    const auto run = Run(dlg, script);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();

    const QMap<int, bool> expectedTicks{
        {70, false}, {71, true}, {141, true}, {142, false}, {143, true}};
    EXPECT_EQ(ticks, expectedTicks);
    // In the order of the fields 2, 5 and 7: optional, locked, mandatory.
    EXPECT_EQ(shownFields, QStringList({"1", "3", "2"}));
    EXPECT_EQ(mode, IDC_MODE_HIDDEN);
    // One of the items under node 7 is locked, so the node is not shown in bold.
    EXPECT_FALSE(nodeBold);
    EXPECT_EQ(tip, Msg(358, {"Erika Alt", "01.01.2026 08:00:00", "\n", "Erika Alt",
                             "01.01.2026 08:00:00"}));
    EXPECT_TRUE(branchTicked);
    EXPECT_FALSE(ancestorBold);
    EXPECT_FALSE(ancestorTicked);

    // Compared with AddLager only 142 has gone from the list, because the branch was ticked. 70
    // and 200 were not touched and keep their '0'.
    const QString changed = Rights(250, '1', {{70, '0'}, {200, '0'}});
    EXPECT_EQ(Column("GRUPPEBEZ", 4), "Lagerlogistik");
    EXPECT_EQ(Column("FUNKTIONEN", 4), changed);
    EXPECT_EQ(Column("FELDER", 4), Rights(100, '1', {{1, '2'}, {4, '3'}, {6, '2'}}));
    EXPECT_EQ(Column("MENUEANZEIGE", 4), "2");
    // A change keeps the creator and replaces only the modifier.
    EXPECT_EQ(Column("CREATEUSER", 4), "Erika Alt");
    EXPECT_EQ(Column("MODIFYUSER", 4), Me());

    // The copy gets the next number, 5. The renamed group is still entry 1, because
    // "Lagerlogistik" sorts between "Administratoren" and "Sachbearbeiter".
    EXPECT_EQ(Column("GRUPPEBEZ", 5), "Lager Kopie");
    EXPECT_EQ(Column("FUNKTIONEN", 5), changed);
    EXPECT_EQ(Column("FELDER", 5), Column("FELDER", 4));
    EXPECT_EQ(Column("MENUEANZEIGE", 5), "2");
    EXPECT_EQ(Shown(), QStringList());
}

TEST_P(GroupsDialogTest, BuiltInGroupsTakenNamesAndNoSelectionChangeNothing) {
    AddLager();
    const struct {
        const char* name;
        // The list is sorted by name: 0 Administratoren, 1 Lager, 2 Sachbearbeiter (group 2), 3
        // Tessaro-Anwender (group 3).
        int select;       // list index, -1 none
        const char* text; // typed name, null: as selected
        int button;
        int message; // 0 none
        // The group the list cursor jumps to when the typed name is already taken; the dialog then
        // shows no message.
        const char* highlighted;
    } cases[] = {
        {"change without selection", -1, "Neuer Name", IDC_AENDERN, 0, nullptr},
        {"delete without selection", -1, nullptr, IDC_LOESCHEN, 0, nullptr},
        {"change group 1", 0, "Chefs", IDC_AENDERN, 311, nullptr},
        {"delete group 2", 2, nullptr, IDC_LOESCHEN, 310, nullptr},
        {"delete group 3", 3, nullptr, IDC_LOESCHEN, 310, nullptr},
        {"new under a listed name", -1, "  sachbearbeiter", IDC_NEU, 0, "Sachbearbeiter"},
        {"change to another's name", 1, "ADMINISTRATOREN", IDC_AENDERN, 0, "Administratoren"},
        {"change to an empty name", 1, "   ", IDC_AENDERN, 0, nullptr},
        {"new without a name", -1, "  ", IDC_NEU, 0, nullptr},
    };
    // Makes sure Lager starts out unchanged, since the checks below tell a write by the modifier's
    // name.
    const QString before = Value("SELECT COUNT(*) FROM ADMINGRUPPE WHERE GRUPPEBEZ = 'Lager' AND "
                                 "MODIFYUSER = 'Erika Alt'");
    ASSERT_EQ(before, "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own record of messages, so one case's message cannot be counted for
        // the next.
        ScopedTestServices local;
        if (c.message)
            local.messages.Answer(IDOK);
        CDlgBenutzergruppen dlg;
        // -1 is a valid answer here, "nothing selected", so -2 marks a step that did not run.
        int highlighted = -2, selected = -2;
        CDialogScript script;
        if (c.select >= 0)
            script.Select(IDC_GRUPPEN, c.select);
        if (c.text)
            script.SetText(IDC_GRUPPENNAME, Str(c.text));
        script.Press(c.button)
            .Do([&](CTesDialog& d) {
                // The two values can differ. With "ADMINISTRATOREN" typed for Lager, the list
                // highlights entry 0 while the dialog still works on entry 1.
                highlighted = d.Item<CTesListBox>(IDC_GRUPPEN)->GetCurSel();
                selected = Dlg(d).SelectedIndex();
            })
            // Escape lets the refused name go without the question of "Beenden".
            .Key(0, Qt::Key_Escape);
        const auto run = Run(dlg, script);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        EXPECT_EQ(local.messages.Texts(), c.message ? QStringList{Msg(c.message)} : QStringList());
        if (c.highlighted) {
            // The dialog has closed but the object still lives, so its list can be searched. The
            // typed "  sachbearbeiter" has to find "Sachbearbeiter": neither blanks in front nor
            // case make a name a new one.
            EXPECT_EQ(highlighted,
                      dlg.Item<CTesListBox>(IDC_GRUPPEN)->FindStringExact(-1, Str(c.highlighted)));
            EXPECT_EQ(selected, c.select);
        }
        EXPECT_EQ(Groups(), 4);
        // Groups 3 and 4 were entered with "Erika Alt"; a write to either would replace that name
        // and lower the count.
        EXPECT_EQ(Value("SELECT COUNT(*) FROM ADMINGRUPPE WHERE MODIFYUSER = 'Erika Alt'"), "2");
        EXPECT_EQ(Column("GRUPPEBEZ", 1), "Administratoren");
    }
}

TEST_P(GroupsDialogTest, DeletingAGroupLeavesItsMembersWithoutAGroup) {
    AddLager();
    // User 1 stays behind in group 1, so the test can also show that users outside the deleted
    // group keep theirs.
    Exec("UPDATE ADMINUSER SET GRUPPENR = 4 WHERE USERNR IN (2, 3, 4)");
    CDlgBenutzergruppen dlg;
    QStringList listed;
    CDialogScript script;
    script.Select(IDC_GRUPPEN, 1)
        .Press(IDC_LOESCHEN)
        .Do([&](CTesDialog& d) {
            auto* l = d.Item<CTesListBox>(IDC_GRUPPEN);
            for (int i = 0; i < l->GetCount(); ++i)
                listed << l->GetText(i);
        })
        .Press(IDOK);
    Run(dlg, script);
    EXPECT_EQ(Column("GRUPPEBEZ", 4), "<none>");
    for (int user : {2, 3, 4}) {
        EXPECT_EQ(GroupOfUser(user), "0") << user;
        // Taking a user out of the group is a change to that user's row, so it carries the name of
        // whoever deleted the group.
        EXPECT_EQ(
            Value(QStringLiteral("SELECT MODIFYUSER FROM ADMINUSER WHERE USERNR = %1").arg(user)),
            Me());
    }
    EXPECT_EQ(GroupOfUser(1), "1");
    EXPECT_EQ(listed, QStringList({"Administratoren", "Sachbearbeiter", "Tessaro-Anwender (r/w)"}));
    EXPECT_EQ(Shown(), QStringList());
}

TEST_P(GroupsDialogTest, ALockTakenAwayRefusesEveryWrite) {
    AddLager();
    Exec("UPDATE ADMINUSER SET GRUPPENR = 4 WHERE USERNR IN (3, 4)");
    const struct {
        const char* name;
        // Deleting a group writes to both tables, so it has to be refused when either lock is
        // lost. The other two actions are tried without the lock on the groups only.
        const char* lostTable;
        int select;
        const char* text;
        int button;
    } cases[] = {
        {"new", "ADMINGRUPPE", -1, "Vertrieb", IDC_NEU},
        {"change", "ADMINGRUPPE", 1, "Lagerlogistik", IDC_AENDERN},
        {"delete", "ADMINGRUPPE", 1, nullptr, IDC_LOESCHEN},
        {"delete without the users' lock", "ADMINUSER", 1, nullptr, IDC_LOESCHEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices local;
        local.messages.Answer({IDOK, IDOK});
        CDlgBenutzergruppen dlg;
        CDialogScript script;
        // The lock passes to the other user once the dialog is open. Set earlier, it would keep
        // the dialog from opening at all.
        script.Do([&](CTesDialog&) { SetLockHolder(c.lostTable, kOther); });
        if (c.select >= 0)
            script.Select(IDC_GRUPPEN, c.select);
        if (c.text)
            script.SetText(IDC_GRUPPENNAME, c.text);
        script.Press(c.button).Press(IDOK);
        const auto run = Run(dlg, script);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        // Closing cannot release the lock it lost, and says who holds it now.
        EXPECT_EQ(local.messages.Texts(),
                  QStringList({Msg(337), Msg(336, {kOther, "01.02.2026 10:00:00"})}));
        EXPECT_EQ(Groups(), 4);
        EXPECT_EQ(Column("GRUPPEBEZ", 4), "Lager");
        // This matters most for the delete: with one lock lost and the other still held, neither
        // the group nor its members may change.
        EXPECT_EQ(GroupOfUser(3), "4");
        EXPECT_EQ(GroupOfUser(4), "4");
        // The other user's lock is not the dialog's to release.
        EXPECT_EQ(Holder(c.lostTable), kOther);
        // The dialog leaves the other user's lock alone, so it is freed here; otherwise the next
        // case could not open its dialog.
        SetLockHolder(c.lostTable, " ");
    }
}

TEST_P(GroupsDialogTest, TheDialogHoldsBothLocksWhileOpenOrDoesNotOpen) {
    {
        CDlgBenutzergruppen dlg;
        QString users, groups;
        CDialogScript script;
        script
            .Do([&](CTesDialog&) {
                users = Holder("ADMINUSER");
                groups = Holder("ADMINGRUPPE");
            })
            .Press(IDOK);
        EXPECT_EQ(Run(dlg, script).result, IDOK);
        EXPECT_EQ(users, Me());
        EXPECT_EQ(groups, Me());
        // Both locks are free after a normal close, not just passed on to someone else.
        EXPECT_EQ(Holder("ADMINUSER"), "");
        EXPECT_EQ(Holder("ADMINGRUPPE"), "");
    }
    // Another user who is logged on holds one of the two tables.
    Exec(QStringLiteral("UPDATE ADMINUSER SET AKTIVIN = 'B_________' WHERE USERNR = 2"));
    for (const char* table : {"ADMINUSER", "ADMINGRUPPE"}) {
        SCOPED_TRACE(table);
        ScopedTestServices local;
        local.messages.Answer(IDOK);
        SetLockHolder(table, kOther);
        CDlgBenutzergruppen dlg;
        CDialogScript script;
        script.Press(IDOK);
        const auto run = Run(dlg, script);
        // The script would press OK, but the dialog ends with IDCANCEL and is not shown.
        EXPECT_EQ(run.result, IDCANCEL);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(local.messages.Texts(), QStringList{Msg(336, {kOther, "01.02.2026 10:00:00"})});
        // Only the other user's lock may remain. If the dialog got the free table's lock first, it
        // must have given it back.
        EXPECT_EQ(Holder("ADMINUSER"), QString(table) == "ADMINUSER" ? kOther : "");
        EXPECT_EQ(Holder("ADMINGRUPPE"), QString(table) == "ADMINGRUPPE" ? kOther : "");
        SetLockHolder(table, " ");
    }
}

TEST_P(GroupsDialogTest, NewStaysOfferedUpToFiftyGroupsAndThenFindsNoNumber) {
    // Numbers 4 to 50 fill up the three existing groups to exactly 50. The two-digit names keep
    // the list in number order.
    for (int number = 4; number <= 50; ++number)
        AddGroup(number, qPrintable(QStringLiteral("Gruppe %1").arg(number, 2, 10, QChar('0'))),
                 Rights(250, '1'), Rights(100, '1'), 0);
    {
        ScopedTestServices local;
        local.messages.Answer(IDOK);
        CDlgBenutzergruppen dlg;
        bool enabled = false;
        CDialogScript script;
        // With 50 groups the button is still enabled. Only pressing it finds that no number is
        // left, which brings the message and stores no row.
        script.Do([&](CTesDialog& d) { enabled = d.IsDlgItemEnabled(IDC_NEU); })
            .SetText(IDC_GRUPPENNAME, "Einundfünfzig")
            .Press(IDC_NEU)
            .Press(IDOK);
        Run(dlg, script);
        EXPECT_TRUE(enabled);
        EXPECT_EQ(local.messages.Texts(), QStringList{Msg(334, {"50"})});
        EXPECT_EQ(Groups(), 50);
    }
    // A 51st group, entered past the dialog, goes over the limit; now the button is disabled from
    // the start.
    AddGroup(60, "Gruppe 60", Rights(250, '1'), Rights(100, '1'), 0);
    CDlgBenutzergruppen dlg;
    // Starts as true because false is expected, so a step that did not run is noticed.
    bool enabled = true;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { enabled = d.IsDlgItemEnabled(IDC_NEU); }).Press(IDOK);
    Run(dlg, script);
    EXPECT_FALSE(enabled);
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
TES_DB_TEST_SUITE(GroupsDialogTest);

} // namespace groups_dialog_test
