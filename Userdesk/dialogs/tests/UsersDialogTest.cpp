// The users dialog on every backend: users created, changed and deleted with their group,
// level, attribute and scheme; duplicates refused; the password kept only as a hash where the
// logon checks it; the last administrator kept; the table lock; the texts in both languages.

#include "DlgBenutzer.h"
#include "templates/BenutzerTemplate.h"

#include "DialogScript.h"
#include "UserDialogsFixture.h"
#include "admin/IOAdminUser.h"

#include <QLineEdit>

// Unity builds join the test files: the identifiers stay qualified.
namespace UsersIds = BenutzerTemplate;

namespace {

// The cast is unchecked. It holds because Run, below, is what plays the scripts here, and it
// passes them a CDlgBenutzer.
CDlgBenutzer& Users(CTesDialog& dialog) {
    return static_cast<CDlgBenutzer&>(dialog);
}

// Hands out a reference, so the list control has to exist by the time a step calls this; use it
// inside script steps, not while the script is being put together.
CTesListCtrl& List(CTesDialog& dialog) {
    return *dialog.Item<CTesListCtrl>(UsersIds::IDC_BENUTZERLISTE);
}

// The row showing the full name, -1 when none does.
int RowOf(CTesDialog& dialog, const QString& fullName) {
    // Column 1 is the full name, column 0 the logon name. Tests look rows up by name because the
    // list is refilled after changes and a fixed row number would soon point at someone else.
    return UserDialogsTest::RowShowing(dialog, UsersIds::IDC_BENUTZERLISTE, 1, fullName);
}

// Queues a click on a user's row. The row is looked up when the step runs, not when the script is
// built, so a name given by an earlier step of the same script is found. The name is captured by
// value because the step runs after this call has returned. A failed ASSERT leaves only the
// lambda, so the handler is never called with row -1.
CDialogScript& Click(CDialogScript& script, const QString& fullName) {
    return script.Do([fullName](CTesDialog& d) {
        const int row = RowOf(d, fullName);
        ASSERT_GE(row, 0) << fullName.toStdString();
        Users(d).OnClickBenutzerliste(row);
    });
}

} // namespace

class UsersDialogTest : public UserDialogsTest {
protected:
    // Builds a fresh dialog for each run and ties it to the fixture's login and logon before it
    // opens. RunModal comes back once the dialog has closed, so answers to message boxes must be
    // queued before this call, and the database is read after it.
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgBenutzer dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // Splits the backends in two: where this is true the dialog shows the password edit and a hash
    // is stored, elsewhere the database connection does the checking.
    bool ChecksPassword() const { return logon->ChecksPasswordItself(); }
};

TEST_P(UsersDialogTest, ListsEveryUserByFullNameWithHisGroupLevelAttributeAndScheme) {
    // Gives user 3 a value in each column the list translates: attribute 2 reads "Lieferant",
    // effect 1 and scheme 3 come back as combo indexes 1 and 3 after the click further down.
    Exec("update ADMINUSER set BENUTZERATTRIBUT = 2, BATTRART = 1, POS1 = '3' where USERNR = 3");
    // Attribute 77, group 9 and scheme 9 do not exist. The row must still appear, with the texts
    // for no attribute, no group and no mobility, instead of being dropped or left blank.
    Exec("update ADMINUSER set BENUTZERATTRIBUT = 77, GRUPPENR = 9, POS1 = '9' where USERNR = 4");
    CDialogScript script;
    script.Do([this](CTesDialog& d) {
        EXPECT_EQ(LockHolder("ADMINUSER"), Me()) << "held while the dialog is open";
        CTesListCtrl& list = List(d);
        ASSERT_EQ(list.GetItemCount(), 4);
        // Columns: logon name, full name, level, attribute, group, scheme. The level is shown one
        // higher than it is stored: user 3 has STUFE 2 and reads "3".
        const QStringList expected[] = {
            {"aoezdemir", Str("Ayşe Özdemir"), "4", Str("<keines>"), Str("<keine>"),
             Str("Keine Mobilität")},
            {"hweiss", Str("Hans-Peter Weiß"), "3", "Lieferant", "Sachbearbeiter",
             Str("Eigene Adressen werden gesperrt")},
            {"jschaefer", Str("Jürgen Schäfer"), "1", Str("<keines>"), "Administratoren",
             Str("Keine Mobilität")},
            {"mmueller", Str("Martina Müller"), "1", Str("<keines>"), "Administratoren",
             Str("Keine Mobilität")},
        };
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 6; ++column)
                EXPECT_EQ(list.GetItemText(row, column), expected[row][column])
                    << row << "/" << column;
        // The numbers run parallel to the rows. Sorting by full name puts Ayşe (4) first and
        // Martina (1) last, so a list sorted by number would fail here.
        EXPECT_EQ(Users(d).UserNumbers(), (QList<uint32_t>{4, 3, 2, 1}));
        // Attributes by name, then none; groups by name, then none.
        auto* attributes = d.Item<CTesComboBox>(UsersIds::IDC_ATTRIBUT);
        // Three attributes and the entry for none make four; none comes last, at index 3, and is
        // preselected. The two groups work the same way, with none at index 2.
        ASSERT_EQ(attributes->GetCount(), 4);
        EXPECT_EQ(attributes->GetLBText(0), "Interessent");
        EXPECT_EQ(attributes->GetLBText(3), Str("<kein Attribut>"));
        EXPECT_EQ(attributes->GetCurSel(), 3);
        auto* groups = d.Item<CTesComboBox>(UsersIds::IDC_GRUPPE);
        ASSERT_EQ(groups->GetCount(), 3);
        EXPECT_EQ(groups->GetLBText(2), Str("<keine Gruppe>"));
        EXPECT_EQ(d.Item<CTesComboBox>(UsersIds::IDC_STUFE)->GetCurSel(), 5);
        for (int id : {UsersIds::IDC_NEU, UsersIds::IDC_AENDERN, UsersIds::IDC_LOESCHEN,
                       UsersIds::IDC_WIRKUNG})
            EXPECT_FALSE(d.IsDlgItemEnabled(id)) << id;
        EXPECT_FALSE(d.IsDlgItemVisible(UsersIds::IDC_INTRANET));
        EXPECT_FALSE(d.IsDlgItemVisible(UsersIds::IDC_INTRANET_LABEL));
        EXPECT_EQ(d.IsDlgItemVisible(UsersIds::IDC_PASSWORT), ChecksPassword());
    });
    // A click loads the user; a user of group 1 keeps his scheme.
    Click(script, Str("Hans-Peter Weiß")).Do([](CTesDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(UsersIds::IDC_NAME), "hweiss");
        // Index 2 is "Lieferant" because the combo is sorted by name: Interessent, Kunde,
        // Lieferant. That it equals the attribute number 2 is chance; Interessent has index 0 but
        // number 3.
        EXPECT_EQ(d.Item<CTesComboBox>(UsersIds::IDC_ATTRIBUT)->GetCurSel(), 2);
        EXPECT_TRUE(d.IsDlgItemEnabled(UsersIds::IDC_WIRKUNG));
        EXPECT_EQ(d.Item<CTesComboBox>(UsersIds::IDC_WIRKUNG)->GetCurSel(), 1);
        EXPECT_EQ(d.Item<CTesComboBox>(UsersIds::IDC_GRUPPE)->GetCurSel(), 1);
        // The combo index is the stored level itself, 2, while the list shows "3" for the same
        // user.
        EXPECT_EQ(d.Item<CTesComboBox>(UsersIds::IDC_STUFE)->GetCurSel(), 2);
        EXPECT_EQ(d.Item<CTesComboBox>(UsersIds::IDC_SCHEMA)->GetCurSel(), 3);
        EXPECT_TRUE(d.GetDlgItemText(UsersIds::IDC_SCHEMA_TEXT).contains("bis zum Abgleich"));
        EXPECT_TRUE(d.IsDlgItemEnabled(UsersIds::IDC_SCHEMA));
        EXPECT_TRUE(d.GetDlgItem(UsersIds::IDC_ATTRIBUT)->toolTip().contains("Erstellt"));
        for (int id : {UsersIds::IDC_NEU, UsersIds::IDC_AENDERN, UsersIds::IDC_LOESCHEN})
            EXPECT_TRUE(d.IsDlgItemEnabled(id)) << id;
    });
    Click(script, Str("Martina Müller")).Do([](CTesDialog& d) {
        EXPECT_FALSE(d.IsDlgItemEnabled(UsersIds::IDC_SCHEMA));
        // Martina has no attribute, so there is nothing an effect could apply to and its combo is
        // off. The scheme is off for another reason, her group 1.
        EXPECT_FALSE(d.IsDlgItemEnabled(UsersIds::IDC_WIRKUNG));
        EXPECT_TRUE(d.GetDlgItem(UsersIds::IDC_BENUTZERLISTE)->toolTip().contains("Erstellt"));
    });
    // Without a full name nothing can be made or changed.
    script.SetText(UsersIds::IDC_VOLLERNAME, "").Do([](CTesDialog& d) {
        EXPECT_FALSE(d.IsDlgItemEnabled(UsersIds::IDC_NEU));
        EXPECT_FALSE(d.IsDlgItemEnabled(UsersIds::IDC_AENDERN));
        EXPECT_TRUE(d.IsDlgItemEnabled(UsersIds::IDC_LOESCHEN)) << "a full-name change leaves it";
    });
    // The emptied full name was not stored: "Beenden" asks, and No closes.
    script.Press(IDOK);
    // Queued before Run, since the question comes up while the modal dialog is still running the
    // script.
    services.messages.Answer(IDNO);
    EXPECT_EQ(Run(script).result, IDOK);
    EXPECT_NE(LockHolder("ADMINUSER"), Me()) << "released when the dialog closes";
}

TEST_P(UsersDialogTest, NewUsersAreStoredWithWhatTheControlsShow) {
    const struct {
        const char* name;
        const char* fullName;
        int group;     // combo index: 0 Administratoren, 1 Sachbearbeiter, 2 none
        int level;     // combo index
        int attribute; // combo index: 0 Interessent (3), 1 Kunde (1), 2 Lieferant (2), 3 none
        // Stored unchanged as BATTRART, unless there is no attribute: Olga Meyer selects 2 and
        // gets 0.
        int effect;
        // The index goes into POS1 as text, so 4 is stored as '4'.
        int scheme;
        bool global;
        const char* stored; // GRUPPENR STUFE BENUTZERATTRIBUT BATTRART GLOBAL POS1
    } cases[] = {
        {"kkrause", "Karin Krause", 1, 3, 2, 2, 4, true, "2 3 2 2 j 4"},
        {"lweber", "Lars Weber", 0, 0, 0, 3, 0, false, "1 0 3 3 n 0"},
        // No attribute stores attribute 0 with effect 0, no group stores group 0.
        {"omeyer", "Olga Meyer", 2, 5, 3, 2, 1, false, "0 5 0 0 n 1"},
    };
    // All three users are entered in one dialog, one after the other, so values left over from one
    // would show up in the next. The steps hold references into cases, which outlives the run.
    CDialogScript script;
    for (const auto& c : cases) {
        script.Type(UsersIds::IDC_NAME, c.name)
            .Type(UsersIds::IDC_VOLLERNAME, c.fullName)
            .Select(UsersIds::IDC_GRUPPE, c.group)
            .Select(UsersIds::IDC_STUFE, c.level)
            .Select(UsersIds::IDC_ATTRIBUT, c.attribute)
            .Do([&c](CTesDialog& d) {
                d.Item<CTesComboBox>(UsersIds::IDC_WIRKUNG)->SetCurSel(c.effect);
                d.CheckDlgButton(UsersIds::IDC_GLOBAL, c.global ? 1 : 0);
            })
            .Select(UsersIds::IDC_SCHEMA, c.scheme)
            .Press(UsersIds::IDC_NEU);
    }
    // Four fixture users and three new ones make seven. Row -1 means no user is loaded any more.
    script.Do([](CTesDialog& d) {
        EXPECT_EQ(List(d).GetItemCount(), 7);
        EXPECT_EQ(d.GetDlgItemText(UsersIds::IDC_NAME), "") << "the list is refilled after each";
        EXPECT_EQ(Users(d).SelectedRow(), -1);
    });
    script.Press(IDOK);
    Run(script);

    for (const auto& c : cases) {
        // Starts with a blank so that it can be put straight after a column name.
        const QString where = QStringLiteral(" from ADMINUSER where NAME = '%1'").arg(c.name);
        EXPECT_EQ(Value("select VOLLERNAME" + where), c.fullName);
        // Joins the six columns in the order of the stored text, so one comparison covers them and
        // a failure shows the whole row. For Lars Weber, group index 0 is GRUPPENR 1 and attribute
        // index 0 is number 3: "1 0 3 3 n 0".
        const QString stored =
            QStringList{Value("select GRUPPENR" + where),         Value("select STUFE" + where),
                        Value("select BENUTZERATTRIBUT" + where), Value("select BATTRART" + where),
                        Value("select GLOBAL" + where),           Value("select POS1" + where)}
                .join(' ');
        EXPECT_EQ(stored, c.stored) << c.name;
        // Ten underscores: logged on nowhere. A letter in one of the places, as in '__A_______',
        // marks a logon.
        EXPECT_EQ(Value("select AKTIVIN" + where), "__________");
        EXPECT_EQ(Value("select CREATEUSER" + where), Me());
        EXPECT_EQ(Value("select MODIFYUSER" + where), Me());
        // Nothing of the user shown before, and no password.
        EXPECT_EQ(Value("select COALESCE(PASSWORT, '')" + where).trimmed(), "");
        // COALESCE and trimmed() let NULL, an empty text and one padded with blanks count alike,
        // as backends may differ in which they return.
        EXPECT_EQ(Value("select COALESCE(CHECK1, '')" + where).trimmed(), "");
    }
    EXPECT_EQ(Value("select count(*) from ADMINUSER where USERNR between 5 and 7"), "3")
        << "the smallest free numbers";
}

TEST_P(UsersDialogTest, ChangesKeepWhatTheDialogDoesNotShowAndDeletesSkipLoggedOnUsers) {
    // Two values the dialog has no control for: the logon mark, which also blocks deleting, and
    // CHECK3. Both must survive the change below.
    Exec("update ADMINUSER set AKTIVIN = '__A_______', CHECK3 = 'x7' where USERNR = 3");
    const QString created = UserValue(3, "CREATEDATE");
    const QString hash = UserValue(3, "PASSWORT");
    // One answer is enough: only the refused deletion of user 3 brings up a message, while Ayşe is
    // deleted without a question.
    services.messages.Answer(IDOK);
    CDialogScript script;
    Click(script, Str("Hans-Peter Weiß"))
        .SetText(UsersIds::IDC_VOLLERNAME, Str("Hans-Peter Weiß-Berg"))
        .Select(UsersIds::IDC_STUFE, 4)
        .Select(UsersIds::IDC_GRUPPE, 2)
        .Press(UsersIds::IDC_AENDERN);
    // Logged on somewhere: not deleted.
    Click(script, Str("Hans-Peter Weiß-Berg")).Press(UsersIds::IDC_LOESCHEN);
    // She is not logged on, so her row goes and three of the four are left.
    Click(script, Str("Ayşe Özdemir")).Press(UsersIds::IDC_LOESCHEN);
    script.Do([](CTesDialog& d) { EXPECT_EQ(List(d).GetItemCount(), 3); }).Press(IDOK);
    Run(script);

    EXPECT_EQ(UserValue(3, "VOLLERNAME"), Str("Hans-Peter Weiß-Berg"));
    EXPECT_EQ(UserValue(3, "STUFE"), "4");
    EXPECT_EQ(UserValue(3, "GRUPPENR"), "0");
    EXPECT_EQ(UserValue(3, "MODIFYUSER"), Me());
    EXPECT_EQ(UserValue(3, "AKTIVIN"), "__A_______");
    EXPECT_EQ(UserValue(3, "CHECK3"), "x7");
    EXPECT_EQ(UserValue(3, "CREATEDATE"), created);
    EXPECT_EQ(UserValue(3, "PASSWORT"), hash) << "a change does not take the password away";
    EXPECT_EQ(Shown(), QStringList{Msg(282)});
    EXPECT_EQ(UserValue(4, "NAME"), "<none>");
}

TEST_P(UsersDialogTest, DuplicateNamesAreRefusedAndNothingIsStored) {
    // Three answers for four refusals: the last one, the logon name in capitals, shows no message
    // and only marks the row in the list.
    services.messages.Answer({IDOK, IDOK, IDOK});
    CDialogScript script;
    // A new user with another's full name, or another's logon name.
    script.Type(UsersIds::IDC_NAME, "neu")
        .Type(UsersIds::IDC_VOLLERNAME, Str("Jürgen Schäfer"))
        .Press(UsersIds::IDC_NEU);
    script.SetText(UsersIds::IDC_NAME, "hweiss")
        .SetText(UsersIds::IDC_VOLLERNAME, "Neu Mann")
        .Press(UsersIds::IDC_NEU);
    // A changed user taking another's full name.
    Click(script, Str("Ayşe Özdemir"))
        .SetText(UsersIds::IDC_VOLLERNAME, Str("Martina Müller"))
        .Press(UsersIds::IDC_AENDERN);
    // ... or another's logon name, whatever its case: that row is shown, nothing else.
    Click(script, Str("Ayşe Özdemir"))
        .SetText(UsersIds::IDC_NAME, "HWEISS")
        .Press(UsersIds::IDC_AENDERN)
        .Do([](CTesDialog& d) {
            // Two different rows on purpose. SelectedRow is the user being edited, still Ayşe;
            // GetNextSelected is the row marked in the list, Hans-Peter, who owns the name.
            // Marking him must not load him, or the next change would go to the wrong user.
            EXPECT_EQ(Users(d).SelectedRow(), RowOf(d, Str("Ayşe Özdemir")));
            EXPECT_EQ(List(d).GetNextSelected(-1), RowOf(d, Str("Hans-Peter Weiß")));
            EXPECT_EQ(d.GetDlgItemText(UsersIds::IDC_NAME), "HWEISS");
        });
    // Keeping his own full name is no duplicate.
    Click(script, Str("Ayşe Özdemir"))
        .SetText(UsersIds::IDC_NAME, "aoez")
        .Press(UsersIds::IDC_AENDERN);
    script.Press(IDOK);
    Run(script);

    EXPECT_EQ(Shown(), (QStringList{Msg(287), Msg(283), Msg(287)}));
    // Neither refused new user was added, and the last change reached only the logon name of user
    // 4.
    EXPECT_EQ(Value("select count(*) from ADMINUSER"), "4");
    EXPECT_EQ(UserValue(4, "NAME"), "aoez");
    EXPECT_EQ(UserValue(4, "VOLLERNAME"), Str("Ayşe Özdemir"));
}

TEST_P(UsersDialogTest, APasswordIsKeptOnlyAsAHashWhereTheLogonChecksIt) {
    if (!ChecksPassword()) {
        // The database checks the password at the connection: nothing to keep here.
        CDialogScript script;
        script
            .Do([](CTesDialog& d) {
                EXPECT_FALSE(d.IsDlgItemVisible(UsersIds::IDC_PASSWORT));
                EXPECT_FALSE(d.IsDlgItemEnabled(UsersIds::IDC_PASSWORT));
            })
            .Press(IDOK);
        Run(script);
        return;
    }
    // One character over the limit, the shortest password that must be refused.
    const QString tooLong(CAdminUser::PasswordWidth + 1, QLatin1Char('x'));
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Type(UsersIds::IDC_NAME, "kkrause")
        .Type(UsersIds::IDC_VOLLERNAME, "Karin Krause")
        .Type(UsersIds::IDC_PASSWORT, Str("Geheim-ä1"))
        .Press(UsersIds::IDC_NEU)
        .Do([](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(UsersIds::IDC_PASSWORT), ""); });
    // Too long: refused rather than cut, and the user stays as he was.
    Click(script, Str("Hans-Peter Weiß"))
        .Select(UsersIds::IDC_STUFE, 0)
        .SetText(UsersIds::IDC_PASSWORT, tooLong)
        .Press(UsersIds::IDC_AENDERN);
    // A change with the edit left empty keeps the hash; a typed one replaces it.
    Click(script, Str("Jürgen Schäfer"))
        .Select(UsersIds::IDC_STUFE, 1)
        .Press(UsersIds::IDC_AENDERN);
    Click(script, Str("Ayşe Özdemir"))
        .SetText(UsersIds::IDC_PASSWORT, "Neu-4")
        .Press(UsersIds::IDC_AENDERN);
    script.Press(IDOK);
    Run(script);

    EXPECT_EQ(Shown(), QStringList{CTextTable::Format(
                           Msg(1071), {QString::number(CAdminUser::PasswordWidth)})});
    // A hash holds a random salt and cannot be compared with a fixed text, so the checks go
    // through VerifyPassword of the table object.
    CIOAdminUser users(logon->GetDB1(), &login);
    const QString hash = Value("select PASSWORT from ADMINUSER where NAME = 'kkrause'");
    EXPECT_TRUE(hash.startsWith("$argon2")) << hash.toStdString();
    EXPECT_FALSE(hash.contains(Str("Geheim")));
    EXPECT_TRUE(users.VerifyPassword("kkrause", Str("Geheim-ä1")));
    // The part before the umlaut must not be enough, as it would be if the password were cut at
    // the "-" or at the first non-ASCII character.
    EXPECT_FALSE(users.VerifyPassword("kkrause", "Geheim"));
    // Level 0 was selected along with the password that was too long. The stored 2 shows that the
    // whole change was refused, not just the password.
    EXPECT_EQ(UserValue(3, "STUFE"), "2");
    EXPECT_TRUE(users.VerifyPassword("hweiss", "Anmeldung-3"));
    EXPECT_TRUE(users.VerifyPassword("jschaefer", "Anmeldung-2"));
    EXPECT_EQ(UserValue(2, "STUFE"), "1");
    EXPECT_TRUE(users.VerifyPassword("aoezdemir", "Neu-4"));
    EXPECT_FALSE(users.VerifyPassword("aoezdemir", "Anmeldung-4"));
    // The refusal names the permitted width but must not repeat what was typed.
    for (const MessageRequest& shown : services.messages.Shown())
        EXPECT_FALSE(shown.text.contains(tooLong));
}

TEST_P(UsersDialogTest, TheLastAdministratorIsNeitherChangedNorDeleted) {
    // Two administrators: either may go, and then the other stays.
    {
        // Deleting Jürgen needs no answer. The two are for Martina, by then alone in group 1:
        // message 607 for deleting her, 605 for moving her to another group.
        services.messages.Answer({IDOK, IDOK});
        CDialogScript script;
        Click(script, Str("Jürgen Schäfer")).Press(UsersIds::IDC_LOESCHEN).Do([](CTesDialog& d) {
            EXPECT_TRUE(d.IsDlgItemEnabled(UsersIds::IDC_SCHEMA)) << "free again for a new user";
        });
        Click(script, Str("Martina Müller")).Press(UsersIds::IDC_LOESCHEN);
        Click(script, Str("Martina Müller"))
            .Select(UsersIds::IDC_GRUPPE, 1)
            .Press(UsersIds::IDC_AENDERN);
        script.Press(IDOK);
        Run(script);
        EXPECT_EQ(Shown(), (QStringList{Msg(607), Msg(605)}));
        EXPECT_EQ(UserValue(2, "NAME"), "<none>");
        EXPECT_EQ(UserValue(1, "GRUPPENR"), "1");
    }
    // The list is out of date (the second administrator left group 1 since it was read): the
    // table object still refuses, with its own message.
    Exec("update ADMINUSER set GRUPPENR = 1 where USERNR = 3");
    services.messages.Answer({IDOK, IDOK});
    CDialogScript script;
    // Runs as the first step, after the dialog has read its list. User 2 was deleted above, so
    // user 3 plays the second administrator: the dialog still counts two, the table only Martina.
    script.Do([this](CTesDialog&) { Exec("update ADMINUSER set GRUPPENR = 2 where USERNR = 3"); });
    Click(script, Str("Martina Müller")).Press(UsersIds::IDC_LOESCHEN);
    Click(script, Str("Martina Müller"))
        .Select(UsersIds::IDC_GRUPPE, 1)
        .Press(UsersIds::IDC_AENDERN);
    script.Press(IDOK);
    Run(script);
    EXPECT_EQ(UserValue(1, "NAME"), "mmueller");
    EXPECT_EQ(UserValue(1, "GRUPPENR"), "1");
    // Shown() collects over the whole test, so the two messages of the first block are skipped.
    EXPECT_EQ(Shown().mid(2), (QStringList{Msg(607), Msg(605)}));
}

TEST_P(UsersDialogTest, ALockHeldByAnotherUserClosesTheDialogBeforeItShows) {
    // User 2 is Jürgen Schäfer, so the holder of the lock is also marked as logged on.
    Exec("update ADMINUSER set AKTIVIN = '__A_______' where USERNR = 2");
    SetLockHolder("ADMINUSER", Str("Jürgen Schäfer"));
    services.messages.Answer(IDOK);
    CDialogScript script;
    // Would end an open dialog with IDOK. The result IDCANCEL therefore shows that the dialog gave
    // up before this step could count.
    script.Press(IDOK);
    const CDialogScript::Run run = Run(script);
    EXPECT_EQ(run.result, IDCANCEL);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_TRUE(Shown().first().contains(Str("Jürgen Schäfer")));
    EXPECT_EQ(LockHolder("ADMINUSER"), Str("Jürgen Schäfer")) << "not taken away";
}

TEST_P(UsersDialogTest, TextsInGermanAndEnglish) {
    const struct {
        int language;
        const char* caption;
        const char* labels; // name, full name, group, level, new, close, frame, first column
    } cases[] = {
        {1, "Benutzer verwalten",
         "Name:|Vollst. "
         "Name:|Benutzergruppe:|Sicherheitsstufe:|Neu|Beenden|Mobilitätsschema:|Name"},
        {2, "Users", "Name:|Full name:|User group:|Security level:|Add|OK|Mobility Scheme:|Name"},
    };
    for (const auto& c : cases) {
        // Both the text table and the login carry the language, and both are set before the dialog
        // is built.
        texts.SetLanguage(c.language);
        login.SetSprache(c.language);
        CDialogScript script;
        script
            .Do([&c](CTesDialog& d) {
                EXPECT_EQ(d.GetWindowText(), Str(c.caption));
                QStringList shown;
                // The order must match the labels text above, with the list's first column heading
                // added last; the parts are compared as one string joined by '|'.
                for (int id : {UsersIds::IDC_NAME_LABEL, UsersIds::IDC_VOLLERNAME_LABEL,
                               UsersIds::IDC_GRUPPE_LABEL, UsersIds::IDC_STUFE_LABEL,
                               UsersIds::IDC_NEU, int(IDOK), UsersIds::IDC_SCHEMA_FRAME})
                    shown << d.GetDlgItemText(id);
                shown << List(d).headerItem()->text(0);
                EXPECT_EQ(shown.join('|'), Str(c.labels));
                EXPECT_EQ(d.Item<CTesComboBox>(UsersIds::IDC_SCHEMA)->GetLBText(4),
                          c.language == 1 ? Str("Rechte wie im LAN") : Str("Like LAN"));
            })
            .Do([](CTesDialog& d) { d.HelpRequested(); })
            .Press(IDOK);
        Run(script);
        ASSERT_FALSE(services.help.Topics().isEmpty());
        // Languages count from 1, help files from 0: German is file 0, English file 1.
        EXPECT_EQ(services.help.Topics().last().fileNumber, c.language - 1);
        EXPECT_EQ(services.help.Topics().last().topic, "/uduser.htm");
    }
    // Back to German, in which the other tests write their expected texts.
    texts.SetLanguage(1);
}

TES_DB_TEST_SUITE(UsersDialogTest);
