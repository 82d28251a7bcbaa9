// The user/group assignment dialog on every backend: users moved between a group and no group,
// several at once; the last administrator kept in group 1; both table locks; the texts.

#include "DlgGruppenzuweisung.h"
#include "templates/GruppenzuweisungTemplate.h"

#include "DialogScript.h"
#include "UserDialogsFixture.h"

// Unity builds join the test files: the identifiers stay qualified.
namespace AssignIds = GruppenzuweisungTemplate;

namespace {

// The cast is unchecked. It holds because Run hands the script a CDlgGruppenzuweisung and nothing
// else.
CDlgGruppenzuweisung& Assignment(CTesDialog& dialog) {
    return static_cast<CDlgGruppenzuweisung&>(dialog);
}

// Returns the texts in display order, so a comparison with this list also checks how the dialog
// sorts its users.
QStringList Entries(CTesDialog& dialog, int id) {
    QStringList entries;
    auto* list = dialog.Item<CTesListBox>(id);
    for (int i = 0; i < list->GetCount(); ++i)
        entries << list->GetText(i);
    return entries;
}

// Selects every entry of the list, as Shift and a click would.
CDialogScript& SelectAll(CDialogScript& script, int id) {
    // The step is only queued here and runs later inside RunModal, so the id is captured by value.
    // Index -1 addresses the whole list.
    return script.Do([id](CTesDialog& d) { d.Item<CTesListBox>(id)->SetSel(-1, true); });
}

} // namespace

class AssignmentDialogTest : public UserDialogsTest {
protected:
    // The dialog needs both login pointers before it opens, and it is gone when Run returns. Its
    // state has to be read in a Do step; afterwards only the result and the database are left to
    // check.
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgGruppenzuweisung dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
};

TEST_P(AssignmentDialogTest, SelectedUsersMoveBetweenTheGroupAndNoGroup) {
    // Gives the list of users without a group one entry to start with: user 4, Ayşe Özdemir.
    Exec("update ADMINUSER set GRUPPENR = 0 where USERNR = 4");
    CDialogScript script;
    script.Do([this](CTesDialog& d) {
        EXPECT_TRUE(Assignment(d).HoldsLocks());
        EXPECT_EQ(LockHolder("ADMINUSER"), Me());
        EXPECT_EQ(LockHolder("ADMINGRUPPE"), Me());
        auto* groups = d.Item<CTesComboBox>(AssignIds::IDC_GRUPPE);
        // A failed ASSERT leaves only this lambda, not the test around it.
        ASSERT_EQ(groups->GetCount(), 2);
        EXPECT_EQ(groups->GetLBText(0), "Administratoren");
        // The script has chosen no group yet, so these are the members of the entry shown on
        // opening, group 1.
        EXPECT_EQ(Entries(d, AssignIds::IDC_IN_GRUPPE),
                  (QStringList{Str("Jürgen Schäfer"), Str("Martina Müller")}));
        EXPECT_EQ(Entries(d, AssignIds::IDC_OHNE_GRUPPE), QStringList{Str("Ayşe Özdemir")});
        EXPECT_TRUE(d.GetDlgItem(AssignIds::IDC_GRUPPE)->toolTip().contains("Erstellt"));
    });
    script.Select(AssignIds::IDC_GRUPPE, 1).Do([](CTesDialog& d) {
        // The list index counts from 0 while the groups count from 1: index 1 is group 2.
        EXPECT_EQ(Assignment(d).ChosenGroup(), 2);
        EXPECT_EQ(Entries(d, AssignIds::IDC_IN_GRUPPE), QStringList{Str("Hans-Peter Weiß")});
    });
    // Into the group, then both out at once.
    script.Select(AssignIds::IDC_OHNE_GRUPPE, 0).Press(AssignIds::IDC_HINZU).Do([](CTesDialog& d) {
        // The user just moved stands ahead of the one who was there before, so the list is not in
        // order of arrival.
        EXPECT_EQ(Entries(d, AssignIds::IDC_IN_GRUPPE),
                  (QStringList{Str("Ayşe Özdemir"), Str("Hans-Peter Weiß")}));
        EXPECT_TRUE(Entries(d, AssignIds::IDC_OHNE_GRUPPE).isEmpty());
    });
    SelectAll(script, AssignIds::IDC_IN_GRUPPE)
        .Press(AssignIds::IDC_ENTFERNEN)
        .Do([](CTesDialog& d) {
            EXPECT_TRUE(Entries(d, AssignIds::IDC_IN_GRUPPE).isEmpty());
            EXPECT_EQ(Entries(d, AssignIds::IDC_OHNE_GRUPPE),
                      (QStringList{Str("Ayşe Özdemir"), Str("Hans-Peter Weiß")}));
            // The numbers follow the order on the screen, not their size: 4 is Ayşe Özdemir, 3 is
            // Hans-Peter Weiß.
            EXPECT_EQ(Assignment(d).FreeUsers(), (QList<uint32_t>{4, 3}));
        });
    // Nothing selected moves nothing.
    script.Press(AssignIds::IDC_HINZU).Press(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);

    // User 3 went from group 2 to 0. User 4 went from 0 to 2 and back, so that row alone would not
    // show that anything was written.
    EXPECT_EQ(UserValue(3, "GRUPPENR"), "0");
    EXPECT_EQ(UserValue(4, "GRUPPENR"), "0");
    EXPECT_EQ(UserValue(3, "MODIFYUSER"), Me());
    EXPECT_EQ(Value("select count(*) from ADMINGRUPPE"), "2") << "the groups stay as they are";
    EXPECT_NE(LockHolder("ADMINUSER"), Me());
    EXPECT_NE(LockHolder("ADMINGRUPPE"), Me());
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(AssignmentDialogTest, TheLastAdministratorStaysInGroupOne) {
    // Both administrators selected: the first goes, the table object keeps the second.
    services.messages.Answer({IDOK, IDOK});
    CDialogScript script;
    // The move follows the list order: Jürgen Schäfer, user 2, comes first and gets out, then
    // Martina Müller, user 1, is the last one left and is refused.
    SelectAll(script, AssignIds::IDC_IN_GRUPPE)
        .Press(AssignIds::IDC_ENTFERNEN)
        .Do([](CTesDialog& d) {
            EXPECT_EQ(Entries(d, AssignIds::IDC_IN_GRUPPE), QStringList{Str("Martina Müller")});
            EXPECT_EQ(Entries(d, AssignIds::IDC_OHNE_GRUPPE), QStringList{Str("Jürgen Schäfer")});
        });
    // With one left the dialog refuses at once.
    script.Select(AssignIds::IDC_IN_GRUPPE, 0).Press(AssignIds::IDC_ENTFERNEN).Press(IDOK);
    Run(script);

    EXPECT_EQ(UserValue(2, "GRUPPENR"), "0");
    EXPECT_EQ(UserValue(1, "GRUPPENR"), "1");
    // One message comes from the move of both users and one from the second press; both refusals
    // use the same text.
    EXPECT_EQ(Shown(), (QStringList{Msg(606), Msg(606)}));
}

TEST_P(AssignmentDialogTest, ARefusedLockClosesTheDialogAndGivesBackTheOtherOne) {
    // User 2 is Jürgen Schäfer, the holder entered on the next line; row and lock must name the
    // same person.
    Exec("update ADMINUSER set AKTIVIN = '__A_______' where USERNR = 2");
    SetLockHolder("ADMINGRUPPE", Str("Jürgen Schäfer"));
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Press(IDOK);
    // The script presses OK, yet the result is IDCANCEL: the dialog has ended by itself because it
    // could not get both locks.
    EXPECT_EQ(Run(script).result, IDCANCEL);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(Str("Jürgen Schäfer")));
    EXPECT_NE(LockHolder("ADMINUSER"), Me());
    EXPECT_EQ(LockHolder("ADMINGRUPPE"), Str("Jürgen Schäfer"));
}

TEST_P(AssignmentDialogTest, AMoveStopsAtTheFirstUserThatCannotBeStored) {
    Exec("update ADMINUSER set AKTIVIN = '__A_______' where USERNR = 2");
    CDialogScript script;
    // The lock changes hands only after the dialog has opened with both, so the storing fails and
    // not the opening.
    script.Select(AssignIds::IDC_GRUPPE, 1).Do([this](CTesDialog&) {
        // Another administrator's program has taken the users' lock meanwhile.
        SetLockHolder("ADMINUSER", Str("Jürgen Schäfer"));
    });
    services.messages.Answer({IDOK, IDOK});
    SelectAll(script, AssignIds::IDC_IN_GRUPPE)
        .Press(AssignIds::IDC_ENTFERNEN)
        .Do([](CTesDialog& d) {
            // Both users were selected and both are still listed: the lists show what is stored,
            // not what was asked for.
            EXPECT_EQ(Entries(d, AssignIds::IDC_IN_GRUPPE),
                      (QStringList{Str("Ayşe Özdemir"), Str("Hans-Peter Weiß")}));
        });
    script.Press(IDOK);
    Run(script);
    EXPECT_EQ(UserValue(3, "GRUPPENR"), "2");
    EXPECT_EQ(UserValue(4, "GRUPPENR"), "2");
    // Refused at the first user; closing finds the lock in the other's hands and says so.
    ASSERT_EQ(Shown().size(), 2);
    EXPECT_EQ(Shown().first(), Msg(337));
    EXPECT_TRUE(Shown().last().contains(Str("Jürgen Schäfer")));
    EXPECT_EQ(LockHolder("ADMINUSER"), Str("Jürgen Schäfer"));
}

TEST_P(AssignmentDialogTest, TextsInGermanAndEnglish) {
    // The texts are joined with a bar in the order in which the loop below reads the controls, so
    // a control added there needs its text at the same place in both languages.
    const struct {
        int language;
        const char* texts; // caption, the three labels, the buttons
    } cases[] = {
        {1, "Benutzer/Gruppen-Zuweisung|Benutzergruppen:|Benutzer in dieser Gruppe:|Benutzer "
            "ohne Gruppe:|<<|>>|Beenden"},
        {2, "User-/Group assignment|User groups:|Users in this group:|Users without a group:|<<|"
            ">>|OK"},
    };
    for (const auto& c : cases) {
        texts.SetLanguage(c.language);
        login.SetSprache(c.language);
        CDialogScript script;
        script
            .Do([&c](CTesDialog& d) {
                QStringList shown{d.GetWindowText()};
                // A braced list in a range-for needs elements of one type, hence the cast of IDOK.
                for (int id : {AssignIds::IDC_GRUPPE_LABEL, AssignIds::IDC_IN_GRUPPE_LABEL,
                               AssignIds::IDC_OHNE_GRUPPE_LABEL, AssignIds::IDC_HINZU,
                               AssignIds::IDC_ENTFERNEN, int(IDOK)})
                    shown << d.GetDlgItemText(id);
                EXPECT_EQ(shown.join('|'), Str(c.texts));
                d.HelpRequested();
            })
            .Press(IDOK);
        Run(script);
        ASSERT_FALSE(services.help.Topics().isEmpty());
        // Help files count from 0 and languages from 1: German is file 0, English file 1, with the
        // same topic in both.
        EXPECT_EQ(services.help.Topics().last().fileNumber, c.language - 1);
        EXPECT_EQ(services.help.Topics().last().topic, "/udug.htm");
    }
    texts.SetLanguage(1);
}

TES_DB_TEST_SUITE(AssignmentDialogTest);
