// The office product's senders on every backend: no dialog without a base address, the
// variants not yet senders as candidates, a sender taken over, changed and deleted, and all
// candidates generated at once with their codes and users; the composed names as a table.

#include "DlgAbsenderdaten.h"
#include "templates/AbsenderdatenTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "TesComboBox.h"
#include "TesListBox.h"

namespace DatenIds = AbsenderdatenTemplate;

// Checks the static helpers without a database. A sender is composed as name, title, first name
// and department; above 50 characters the title and the spaces around the separators are dropped,
// and what is still too long is cut. With Karl the text has 50 characters and stays; with Karla it
// has 51 and becomes the short form of 42. In the last row even the short form has 60, so only
// "Rech" remains of the department.
TEST(AbsenderdatenNames, TheNameFallsBackToTheShortFormThenToFiftyCharacters) {
    const struct {
        // The first four columns are the input, the last two the expected texts. The candidate
        // text leaves out the department and keeps the title even where the sender had to drop it;
        // without any name it is empty, while the sender still has its separators.
        const char *name, *titel, *vorname, *abteilung, *sender, *candidate;
    } cases[] = {
        {"Meier", "", "Hans", "Einkauf", "Meier, Hans - Einkauf", "Meier, Hans"},
        {"Meier", "Dr.", "Hans", "", "Meier, Dr. Hans -", "Meier, Dr. Hans"},
        {"", "", "", "Einkauf", ", - Einkauf", ""},
        // 50 characters composed stay; 51 take the short form.
        {"Schmidt-Rottluff", "Prof.", "Karl", "Forschung und Lehre",
         "Schmidt-Rottluff, Prof. Karl - Forschung und Lehre", "Schmidt-Rottluff, Prof. Karl"},
        {"Schmidt-Rottluff", "Prof.", "Karla", "Forschung und Lehre",
         "Schmidt-Rottluff,Karla-Forschung und Lehre", "Schmidt-Rottluff, Prof. Karla"},
        {"Oberhuber-Schwarzenberg-Hohenlohe", "", "Maximiliane", "Rechnungswesen",
         "Oberhuber-Schwarzenberg-Hohenlohe,Maximiliane-Rech",
         "Oberhuber-Schwarzenberg-Hohenlohe, Maximiliane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender);
        CAdresse a;
        a.NAME = QString::fromUtf8(c.name);
        a.TITEL = QString::fromUtf8(c.titel);
        a.VORNAME = QString::fromUtf8(c.vorname);
        a.ABTEILUNG = QString::fromUtf8(c.abteilung);
        // Compared as UTF-8 bytes, so the expected texts can be plain literals.
        EXPECT_EQ(CDlgAbsenderdaten::SenderName(a).toStdString(), c.sender);
        EXPECT_EQ(CDlgAbsenderdaten::CandidateText(a).toStdString(), c.candidate);
    }
    // The arguments are the user's full name, the last name and the first name. Their order in the
    // full name may differ from the order in the address.
    EXPECT_TRUE(CDlgAbsenderdaten::NamesUser("Hans Meier", "Meier", "Hans"));
    // The last name occurs twice here, which rules the match out.
    EXPECT_FALSE(CDlgAbsenderdaten::NamesUser("Hans Meier-Meier", "Meier", "Hans"));
    EXPECT_FALSE(CDlgAbsenderdaten::NamesUser("Hans Meier", "Meier", "Eva"));
    // Removing "anna" from "annanna Berg" leaves "nna Berg": once, though it is there twice
    // overlapping.
    EXPECT_TRUE(CDlgAbsenderdaten::NamesUser("annanna Berg", "Berg", "anna"));
}

// Works on one group of addresses with the same code, in which the records differ just enough to
// show who may become a sender. Tests add their own PELLFORM rows, so each decides who already is
// one.
class AbsenderdatenDialogTest : public EditorsTest {
protected:
    bool AddToStock(FixtureBuilder& builder) override {
        return builder.AddCommunicationKinds() && builder.AddAddresses(8, 7, 0);
    }
    void SetUp() override {
        EditorsTest::SetUp();
        // Stops when the base class failed fatally, because such a failure does not leave this
        // function by itself.
        if (HasFatalFailure())
            return;
        // Address 1 is the base; 2 to 6 its variants, 5 without any name, 6 already a sender.
        SetAddress(1, "PELL", "Pell GmbH", "", "", "", "Zentrale");
        // Addresses 2 and 3 are the same person in two departments, so both fit the user "Hans
        // Meier" and compete for him when senders are generated.
        SetAddress(2, "PELL", "Meier", "", "Hans", "Einkauf", "Haus A");
        SetAddress(3, "PELL", "Meier", "", "Hans", "Vertrieb", "Haus B");
        // Long enough that the composed sender name needs the short form and is then cut.
        SetAddress(4, "PELL", "Oberhuber-Schwarzenberg-Hohenlohe", "", "Maximiliane",
                   "Rechnungswesen", "");
        SetAddress(5, "PELL", "", "", "", "Lager", "");
        SetAddress(6, "PELL", "Schulz", "Dr.", "Eva", "Leitung", "");
        // Addresses 7 and 8 have another code and must not turn up among the candidates.
        SetAddress(7, "ANDERE", "Fremd", "", "Fritz", "", "");
        SetAddress(8, "ANDERE", "Fremd", "", "Frieda", "", "");
        // "Hans Meier" is a user; a user with the last name twice never matches.
        Exec(Str("update ADMINUSER set VOLLERNAME = 'Meier Hans Meier' where USERNR = 3"));
        Exec(Str("update ADMINUSER set VOLLERNAME = 'Hans Meier' where USERNR = 4"));
    }
    // The number is used three times: to find the record, as its variant and in the position, so
    // address 2 gets "Pos 2". The tests recognise by this text that the position came from the
    // address.
    void SetAddress(int tesNr, const char* code, const char* name, const char* titel,
                    const char* vorname, const char* abteilung, const char* gebaeude) {
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1', VARIANTE = %2, NAME = '%3', "
                            "TITEL = '%4', VORNAME = '%5', ABTEILUNG = '%6', GEBAEUDE = '%7', "
                            "POSITION = 'Pos %2' where TESNR = %2")
                 .arg(QLatin1String(code), QString::number(tesNr), Str(name), Str(titel),
                      Str(vorname), Str(abteilung), Str(gebaeude)));
    }
    // userNr is -1 for the defaults and 0 for a sender without a user. The fixed 'zz', 'A' and 'P'
    // differ from the values in the addresses, so a test can tell where a field came from.
    void AddRow(int tesNr, int userNr, const char* name) {
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, NAME, "
                            "GRUSS, GRUSSA, POS, POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, FAX, MEM) "
                            "values (%1, %2, 1, 'zz', '7', 'R1', '%3', 'Grüße', 'Regards', 'P', "
                            "'', 'A', '', 'brief', 'kurz', 'serie', 'fax', 'memo')")
                 .arg(QString::number(tesNr), QString::number(userNr), Str(name)));
    }
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgAbsenderdaten dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    static CDlgAbsenderdaten& Dlg(CTesDialog& d) { return static_cast<CDlgAbsenderdaten&>(d); }
    // The sender rows, by address: name, code, user, department, template.
    QString Sender(int tesNr) {
        // Leaves out the defaults row, which also carries a TESNR and could otherwise be read in
        // place of a sender.
        const QString where = QStringLiteral(" from PELLFORM where USERNR <> -1 and TESNR = %1")
                                  .arg(QString::number(tesNr));
        QStringList parts;
        for (const char* column : {"NAME", "UZ", "USERNR", "ABT", "POS", "BRIEF", "DURCHWAHL"})
            parts
                << Value(QStringLiteral("select %1").arg(QLatin1String(column)) + where).trimmed();
        // The order matters to the callers: field 2, counted from 0, is the user number that the
        // generating test picks out with section.
        return parts.join('|');
    }
};

// Tries both ways of having no base address: first no defaults row at all, then one whose TESNR is
// 0. Either way a message appears, the dialog stays shut and the table is left unlocked.
TEST_P(AbsenderdatenDialogTest, WithoutABaseAddressTheDialogDoesNotOpen) {
    for (bool row : {false, true}) {
        SCOPED_TRACE(row);
        if (row)
            AddRow(0, -1, "Vorgaben");
        services.messages.Answer(IDOK);
        bool opened = false;
        EXPECT_EQ(Run(CDialogScript().Do([&](CTesDialog&) { opened = true; })).result, 0);
        EXPECT_FALSE(opened);
        EXPECT_EQ(Shown().last(), Msg(615));
        EXPECT_EQ(LockHolder("PELLFORM"), "");
    }
}

// Takes one sender through its whole life in a single dialog. The database is read while the
// dialog is still open, which shows that each button writes at once and does not wait for the end.
TEST_P(AbsenderdatenDialogTest, ACandidateIsTakenOverChangedAndDeleted) {
    AddRow(1, -1, "Vorgaben");
    AddRow(6, 0, "Schulz, Dr. Eva - Leitung");
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        using namespace DatenIds;
        EXPECT_EQ(d.GetWindowText(), Str("Pellform - Absenderdaten"));
        EXPECT_TRUE(d.GetDlgItemText(IDC_ERKLAERUNG).contains(Str("der Adresse PELL als")));
        EXPECT_EQ(Dlg(d).Senders(), QList<uint32_t>({6}));
        // Sorted before comparing, since the order in the box is not under test. Missing are the
        // base address 1, the nameless 5, the existing sender 6, and 7 and 8 with their other
        // code.
        QList<uint32_t> candidates = Dlg(d).Candidates();
        std::sort(candidates.begin(), candidates.end());
        EXPECT_EQ(candidates, QList<uint32_t>({2, 3, 4}));
        auto* users = d.Item<CTesComboBox>(IDC_BENUTZER);
        EXPECT_EQ(users->GetLBText(0), Str("<kein Benutzer>"));
        EXPECT_EQ(users->GetCurSel(), 0);
        // The defaults row at first.
        EXPECT_EQ(d.GetDlgItemText(IDC_UZ), "zz");
        // With nothing chosen the fields show the defaults, so there is nothing to take over yet
        // and the button is disabled.
        EXPECT_EQ(d.GetDlgItemText(IDC_ADRESSNR), "PELL");
        EXPECT_FALSE(d.IsDlgItemEnabled(IDC_UEBERNEHMEN));

        auto* box = d.Item<CTesComboBox>(IDC_KANDIDATEN);
        // The entries of the box run parallel to Candidates(), so the position of address 2 in
        // that list is also its position in the box.
        box->SetCurSel(int(Dlg(d).Candidates().indexOf(2)));
        // Selecting by code sends no notification, so the test sends the one that a user's choice
        // would cause.
        d.SendNotify(IDC_KANDIDATEN, Notify::SelChange);
        EXPECT_TRUE(d.IsDlgItemEnabled(IDC_UEBERNEHMEN));
        EXPECT_FALSE(d.IsDlgItemEnabled(IDC_LOESCHEN));
        // The department comes from the address and not from the defaults, which hold 'A'. The
        // template name checked below does come from the defaults.
        EXPECT_EQ(d.GetDlgItemText(IDC_ABT), "Einkauf");
        EXPECT_EQ(d.GetDlgItemText(IDC_ABTA), "");
        EXPECT_EQ(d.GetDlgItemText(IDC_GEBAEUDE), "Haus A");
        EXPECT_EQ(d.GetDlgItemText(IDC_BRIEF), "brief");
        users->SetCurSel(int(users->FindStringExact(-1, Str("Jürgen Schäfer"))));
        d.SetDlgItemText(IDC_ROOM, "B 12");
        d.SendNotify(IDC_UEBERNEHMEN, Notify::Clicked);
        // The parts have three sources: name, department and position from the address, code,
        // template and direct dialling from the defaults, and user 2 from the choice in the box.
        EXPECT_EQ(Sender(2), Str("Meier, Hans - Einkauf|zz|2|Einkauf|Pos 2|brief|1"));
        EXPECT_EQ(Value("select ROOM from PELLFORM where TESNR = 2").trimmed(), "B 12");
        EXPECT_FALSE(Dlg(d).Candidates().contains(2));
        EXPECT_TRUE(Dlg(d).Senders().contains(2));

        // A listed sender changed, then deleted: it is a candidate again.
        auto* list = d.Item<CTesListBox>(IDC_ABSENDER);
        // Senders() matches the list box by position in the same way.
        list->SetCurSel(int(Dlg(d).Senders().indexOf(6)));
        d.SendNotify(IDC_ABSENDER, Notify::SelChange);
        EXPECT_TRUE(d.IsDlgItemEnabled(IDC_AENDERN));
        // This field shows the department of the address; the sender's own department is still
        // 'A', as the row read below shows.
        EXPECT_EQ(d.GetDlgItemText(IDC_ABTEILUNG), "Leitung");
        d.SetDlgItemText(IDC_UZ, "es");
        d.SendNotify(IDC_AENDERN, Notify::Clicked);
        // Only the code has changed. The old name, department and position stay, so Ändern does
        // not fill them again from the address.
        EXPECT_EQ(Sender(6), Str("Schulz, Dr. Eva - Leitung|es|0|A|P|brief|1"));
        // Sent without selecting again, so the changed sender must still be the chosen one.
        d.SendNotify(IDC_LOESCHEN, Notify::Clicked);
        EXPECT_EQ(Value("select count(*) from PELLFORM where TESNR = 6"), "0");
        EXPECT_TRUE(Dlg(d).Candidates().contains(6));
        // Deleting a sender must leave the defaults row alone.
        EXPECT_EQ(Value("select count(*) from PELLFORM where USERNR = -1"), "1");
    });
    script.Press(IDCANCEL);
    EXPECT_EQ(Run(script).result, IDCANCEL);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(LockHolder("PELLFORM"), "");
}

// Here address 6 has no row in advance, so it is a candidate too and gets generated with the
// others.
TEST_P(AbsenderdatenDialogTest, GenerateMakesEveryCandidateASenderAndMatchesAUserOnce) {
    AddRow(1, -1, "Vorgaben");
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        d.SendNotify(DatenIds::IDC_ERZEUGEN, Notify::Clicked);
        EXPECT_TRUE(Dlg(d).Candidates().isEmpty());
        // The four are 2, 3, 4 and 6; the nameless address 5 is passed over.
        EXPECT_EQ(Dlg(d).Senders().size(), 4);
    });
    script.Press(IDCANCEL);
    Run(script);
    // Exactly one of the two Hans Meier is user 4, the other none.
    const QString first = Sender(2), second = Sender(3);
    QStringList users{first.section('|', 2, 2), second.section('|', 2, 2)};
    users.sort();
    EXPECT_EQ(users, QStringList({"0", "4"}));
    // The code is now made of the initials in lower case, first name first: Hans Meier gives "hm"
    // and not the 'zz' of the defaults. The user number is taken from the result itself, because
    // either record may have received user 4.
    EXPECT_EQ(first, Str("Meier, Hans - Einkauf|hm|") + first.section('|', 2, 2) +
                         "|Einkauf|Pos 2|brief|1");
    EXPECT_EQ(second.section('|', 1, 1), "hm");
    // Only the composed name is cut to 50 characters; the department column keeps the full word.
    EXPECT_EQ(Sender(4), Str("Oberhuber-Schwarzenberg-Hohenlohe,Maximiliane-Rech|mo|0|"
                             "Rechnungswesen|Pos 4|brief|1"));
    EXPECT_EQ(Sender(6), Str("Schulz, Dr. Eva - Leitung|es|0|Leitung|Pos 6|brief|1"));
    // Four senders plus the defaults row.
    EXPECT_EQ(Value("select count(*) from PELLFORM"), "5");
}

TES_DB_TEST_SUITE(AbsenderdatenDialogTest);
