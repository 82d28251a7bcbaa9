// The privacy dialog on every backend: an address found by its code is assigned to a user,
// the grid's ticks are stored only by "Übernehmen", and what it stores is what the main
// program's privacy read then lets the user see.

#include "DlgDatenschutz.h"
#include "templates/DatenschutzTemplate.h"

#include "DialogScript.h"
#include "UserDialogsFixture.h"
#include "history/IODatenschutz.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

namespace PrivacyIds = DatenschutzTemplate;

namespace PrivacyDialogTestLocal {

CDlgDatenschutz& Privacy(CTesDialog& dialog) {
    return static_cast<CDlgDatenschutz&>(dialog);
}

// The grid column of a field number, -1 when it has none.
int ColumnOf(CTesDialog& dialog, int field) {
    const int index = int(Privacy(dialog).FieldNumbers().indexOf(uint32_t(field)));
    return index < 0 ? -1 : index + 1;
}

void Tick(CTesDialog& dialog, int row, int field, bool on) {
    const int column = ColumnOf(dialog, field);
    ASSERT_GE(column, 1) << field;
    QTableWidgetItem* box = Privacy(dialog).Grid()->item(row, column);
    ASSERT_NE(box, nullptr);
    box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// The fields ticked in a grid row.
QList<int> Ticked(CTesDialog& dialog, int row) {
    QList<int> fields;
    const QList<uint32_t>& numbers = Privacy(dialog).FieldNumbers();
    for (int i = 0; i < numbers.size(); ++i)
        if (Privacy(dialog).Grid()->item(row, i + 1)->checkState() == Qt::Checked)
            fields << int(numbers[i]);
    return fields;
}

constexpr int kWeiss = 3; // a clerk, second in the user list
constexpr int kWeissRow = 1;

} // namespace PrivacyDialogTestLocal

class PrivacyDialogTest : public UserDialogsTest {
protected:
    void SetUp() override {
        UserDialogsTest::SetUp();
        if (HasFatalFailure())
            return;
        FixtureBuilder builder(check, DialectOf(Kind()));
        ASSERT_TRUE(builder.AddCommunicationKinds() && builder.AddFieldNames() &&
                    builder.AddAddresses(3, 5, 3))
            << builder.LastError().toStdString();
        // Two addresses share the code 123, stored right-aligned; a third differs by a letter.
        // Internet (kind 5) is no fixed kind and so no protected field.
        const QString code = QStringLiteral("123").rightJustified(18, ' ');
        Exec(Str("update ADRESSEN set ADRESSE = '%1', FIRMA = 'Pell GmbH', VORNAME = '', "
                 "NAME = 'Müller', ORT = 'München' where TESNR = 1")
                 .arg(code));
        Exec(Str("update ADRESSEN set ADRESSE = '%1', FIRMA = 'Adler AG', VORNAME = 'Jörg', "
                 "NAME = 'Kühn', ORT = 'Köln' where TESNR = 2")
                 .arg(code));
        Exec("update ADRESSEN set ADRESSE = '123X' where TESNR = 3");
        Exec("update KOMMUNIKATION set KOMMFEST = '0' where KOMMNR = 5");
    }

    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgDatenschutz dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // The stored releases of a user as "address:field", sorted, separated by blanks.
    QString Releases(int userNr) {
        QStringList rows;
        for (int field : {45, 46, 47, 48, 201, 202, 203, 204, 205, 206})
            for (int address : {1, 2, 3})
                if (Value(QStringLiteral("select SCHUTZ from DATENSCHUTZ where NR = %1 and "
                                         "TESNR = %2 and FELDNR = %3")
                              .arg(userNr)
                              .arg(address)
                              .arg(field)) == "0")
                    rows << QStringLiteral("%1:%2").arg(address).arg(field);
        rows.sort();
        return rows.join(' ');
    }
    // Chooses Hans-Peter Weiß.
    static CDialogScript& ChooseWeiss(CDialogScript& script) {
        return script.Select(PrivacyIds::IDC_BENUTZER, PrivacyDialogTestLocal::kWeissRow);
    }
};

TEST_P(PrivacyDialogTest, TheUsersTheProtectedFieldsAndTheAddressesOfACode) {
    using namespace PrivacyDialogTestLocal;
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            auto* users = d.Item<CTesListBox>(PrivacyIds::IDC_BENUTZER);
            ASSERT_EQ(users->GetCount(), 4);
            EXPECT_EQ(users->GetText(0), Str("Ayşe Özdemir"));
            EXPECT_EQ(users->GetText(kWeissRow), Str("Hans-Peter Weiß"));
            EXPECT_EQ(Privacy(d).UserNumbers(), (QList<uint32_t>{4, 3, 2, 1}));
            EXPECT_EQ(users->GetCurSel(), -1);
            // The dates, then the fixed kinds by priority: Telefon, Mobiltelefon, Telefax,
            // E-Mail, Telefon privat.
            EXPECT_EQ(Privacy(d).FieldNumbers(),
                      (QList<uint32_t>{45, 46, 47, 48, 201, 203, 202, 204, 206}));
            QTableWidget* grid = Privacy(d).Grid();
            EXPECT_EQ(grid->rowCount(), 0);
            EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Adresse");
            EXPECT_EQ(grid->horizontalHeaderItem(ColumnOf(d, 203))->text(), "Mobiltelefon");
            EXPECT_FALSE(grid->horizontalHeaderItem(1)->text().isEmpty());
            EXPECT_FALSE(d.IsDlgItemEnabled(PrivacyIds::IDC_ZUWEISEN));
        })
        // Blanks around a number are dropped and the number is compared right-aligned.
        .SetText(PrivacyIds::IDC_ADRESSNUMMER, " 123 ")
        .Press(PrivacyIds::IDC_AUFLISTEN)
        .Do([](CTesDialog& d) {
            auto* found = d.Item<CTesListBox>(PrivacyIds::IDC_ADRESSEN);
            ASSERT_EQ(found->GetCount(), 2);
            EXPECT_EQ(found->GetText(0), Str("Adler AG Jörg Kühn Köln"));
            EXPECT_EQ(found->GetText(1), Str("Pell GmbH Müller München"));
            EXPECT_EQ(Privacy(d).FoundAddresses(), (QList<uint32_t>{2, 1}));
        })
        // No user chosen: nothing to assign to.
        .Select(PrivacyIds::IDC_ADRESSEN, 0)
        .Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(PrivacyIds::IDC_ZUWEISEN)); })
        // A code that is no number is compared as typed, not right-aligned.
        .SetText(PrivacyIds::IDC_ADRESSNUMMER, "123X")
        .Press(PrivacyIds::IDC_AUFLISTEN)
        .Do([](CTesDialog& d) { EXPECT_EQ(Privacy(d).FoundAddresses(), QList<uint32_t>{3}); })
        .Press(IDCANCEL);
    EXPECT_EQ(Run(script).result, IDCANCEL);
}

TEST_P(PrivacyDialogTest, AssignTickAndApplyStoreWhatTheMainProgramThenShows) {
    using namespace PrivacyDialogTestLocal;
    // Assigned once: the row of the first date; the button then stays off for that address.
    CDialogScript assign;
    assign.SetText(PrivacyIds::IDC_ADRESSNUMMER, "123").Press(PrivacyIds::IDC_AUFLISTEN);
    ChooseWeiss(assign)
        .Select(PrivacyIds::IDC_ADRESSEN, 0)
        .Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(PrivacyIds::IDC_ZUWEISEN)); })
        .Press(PrivacyIds::IDC_ZUWEISEN)
        .Do([](CTesDialog& d) {
            EXPECT_FALSE(d.IsDlgItemEnabled(PrivacyIds::IDC_ZUWEISEN));
            EXPECT_EQ(Privacy(d).AssignedAddresses(), QList<uint32_t>{2});
            ASSERT_EQ(Privacy(d).Grid()->rowCount(), 1);
            EXPECT_EQ(Privacy(d).Grid()->item(0, 0)->text(), Str("123 Adler AG Jörg Kühn Köln"));
            EXPECT_EQ(Ticked(d, 0), QList<int>{45});
        })
        .Select(PrivacyIds::IDC_ADRESSEN, 1)
        .Select(PrivacyIds::IDC_ADRESSEN, 0)
        .Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(PrivacyIds::IDC_ZUWEISEN)); })
        // A tick that "OK" closes on is not stored when the user says so.
        .Do([](CTesDialog& d) { Tick(d, 0, 201, true); })
        .Press(IDOK);
    services.messages.Answer(IDNO);
    EXPECT_EQ(Run(assign).result, IDOK);
    EXPECT_EQ(Releases(kWeiss), "2:45");
    EXPECT_EQ(Shown(), QStringList{Msg(1520)});

    CDialogScript apply;
    ChooseWeiss(apply)
        .Do([](CTesDialog& d) {
            EXPECT_EQ(Ticked(d, 0), QList<int>{45});
            Tick(d, 0, 45, false);
            Tick(d, 0, 201, true);
            Tick(d, 0, 206, true);
        })
        .Press(PrivacyIds::IDC_UEBERNEHMEN)
        .Do([](CTesDialog& d) {
            EXPECT_EQ(Ticked(d, 0), (QList<int>{201, 206}));
        })
        .Press(IDCANCEL);
    Run(apply);
    EXPECT_EQ(Releases(kWeiss), "2:201 2:206");
    EXPECT_EQ(Releases(1), "") << "another user's releases stay his own";

    // The main program's read for Hans-Peter Weiß: the released telephone shows, the fax
    // (no release) reads as protected, "** DATENSCHUTZ **" in his lists.
    CLogIn clerk;
    clerk.SetUserNr(kWeiss);
    clerk.SetDatenschutz(1);
    clerk.SetAdmin(0);
    CIODatenschutz read(&clerk, logon->GetDB1(), 2, 400000000);
    QList<int> privateKinds(251, 0);
    for (int field = 201; field <= 206; ++field)
        privateKinds[field] = 1;
    EXPECT_EQ(read.GetSchutz(201, 2, 251, privateKinds), 0);
    EXPECT_NE(read.GetSchutz(202, 2, 251, privateKinds), 0);
    EXPECT_NE(read.GetSchutz(201, 1, 251, privateKinds), 0) << "another address";

    // Every box cleared: the address leaves the user's list.
    CDialogScript clear;
    ChooseWeiss(clear)
        .Do([](CTesDialog& d) {
            Tick(d, 0, 201, false);
            Tick(d, 0, 206, false);
        })
        .Press(PrivacyIds::IDC_UEBERNEHMEN)
        .Do([](CTesDialog& d) {
            EXPECT_EQ(Privacy(d).Grid()->rowCount(), 0);
            EXPECT_TRUE(Privacy(d).AssignedAddresses().isEmpty());
        })
        .Press(IDOK);
    Run(clear);
    EXPECT_EQ(Releases(kWeiss), "");
}

// Ticked with the mouse and closed with "OK": the dialog asks before the ticks are lost. No
// question when nothing differs from what is stored.
TEST_P(PrivacyDialogTest, OkAsksAboutTicksNotTakenOver) {
    using namespace PrivacyDialogTestLocal;
    Exec("insert into DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) values (3, 2, 45, 0)");
    const auto clickBox = [](CTesDialog& d, int field) {
        QTableWidget* grid = Privacy(d).Grid();
        const QRect cell = grid->visualItemRect(grid->item(0, ColumnOf(d, field)));
        // The check box stands at the left of its cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          QPoint(cell.left() + cell.height() / 2, cell.center().y()));
    };
    CDialogScript script;
    ChooseWeiss(script)
        .Do([&](CTesDialog& d) {
            clickBox(d, 201);
            EXPECT_EQ(Ticked(d, 0), (QList<int>{45, 201}));
        })
        .Press(IDOK) // Cancel: the dialog stays, the tick with it
        .Do([](CTesDialog& d) {
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(Ticked(d, 0), (QList<int>{45, 201}));
        })
        .Press(IDOK); // Yes: taken over, then closed
    services.messages.Answer({IDCANCEL, IDYES});
    EXPECT_EQ(Run(script).result, IDOK);
    EXPECT_EQ(Releases(kWeiss), "2:201 2:45");
    EXPECT_EQ(Shown(), QStringList(2, Msg(1520)));

    services.messages = TestMessageBox();
    CDialogScript unchanged;
    ChooseWeiss(unchanged).Press(IDOK);
    EXPECT_EQ(Run(unchanged).result, IDOK);
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(PrivacyDialogTest, TheTextsInBothLanguagesAndTheHelpTopic) {
    const struct {
        int language;
        const char* caption;
        const char* labels;
    } cases[] = {
        {1, "Datenschutz",
         "Benutzerliste|Adressnummer\neingeben:|Auflisten|Adresse dem Benutzer zuweisen|"
         "Dem Benutzer zugewiesene Adressen mit Datenschutzfreigaben:|Übernehmen|OK|Abbrechen|"
         "Adresse"},
        {2, "Privacy Protection",
         "User List|Enter\nAddressNo.:|List|Attach address to user|"
         "Addresses attached to user with Privacy Protection exceptions:|Apply|OK|Cancel|"
         "Address"},
    };
    for (const auto& c : cases) {
        texts.SetLanguage(c.language);
        login.SetSprache(c.language);
        CDialogScript script;
        script
            .Do([&c](CTesDialog& d) {
                EXPECT_EQ(d.GetWindowText(), Str(c.caption));
                QStringList shown;
                for (int id : {PrivacyIds::IDC_BENUTZER_LABEL, PrivacyIds::IDC_ADRESSNUMMER_LABEL,
                               PrivacyIds::IDC_AUFLISTEN, PrivacyIds::IDC_ZUWEISEN,
                               PrivacyIds::IDC_FREIGABEN_LABEL, PrivacyIds::IDC_UEBERNEHMEN,
                               int(IDOK), int(IDCANCEL)})
                    shown << d.GetDlgItemText(id);
                shown << PrivacyDialogTestLocal::Privacy(d).Grid()->horizontalHeaderItem(0)->text();
                EXPECT_EQ(shown.join('|'), Str(c.labels));
                d.HelpRequested();
            })
            .Press(IDOK);
        Run(script);
        ASSERT_FALSE(services.help.Topics().isEmpty());
        EXPECT_EQ(services.help.Topics().last().fileNumber, c.language - 1);
        EXPECT_EQ(services.help.Topics().last().topic, "/udds.htm");
    }
    texts.SetLanguage(1);
}

TES_DB_TEST_SUITE(PrivacyDialogTest);
