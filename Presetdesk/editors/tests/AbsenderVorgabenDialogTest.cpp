// The defaults row of the office product's senders on every backend: an empty start, the base
// address found by its code (the lowest variant, numeric codes aligned), the row written on
// Übernehmen, and a new base address that replaces every sender only after Yes.

#include "DlgAbsenderVorgaben.h"
#include "templates/AbsenderVorgabenTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"

namespace VorgabenIds = AbsenderVorgabenTemplate;

// Drives the real dialog through a CDialogScript and then reads PELLFORM back. In that table the
// row with USERNR -1 holds the defaults; the other rows are senders.
class AbsenderVorgabenDialogTest : public EditorsTest {
protected:
    // Makes the five addresses that SetUp renames. The addresses are added only if the
    // communication kinds succeeded.
    bool AddToStock(FixtureBuilder& builder) override {
        return builder.AddCommunicationKinds() && builder.AddAddresses(5, 7, 0);
    }
    void SetUp() override {
        EditorsTest::SetUp();
        // A fatal assertion in the base class leaves only that function, so without this check the
        // updates below would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // Addresses 2 and 3 are variants of one company, 3 the lower variant; 5 a numeric code.
        SetAddress(2, "PELL", 2, "Pell GmbH", "Hauptstr. 1", "Berlin");
        // The lower variant has the higher TESNR, so a search that simply took the first record
        // would find address 2 and fail the test.
        SetAddress(3, "PELL", 1, "Pell GmbH", "Nebenweg 2", "Potsdam");
        // The code is stored with leading spaces, so typing plain 4711 finds it only if the dialog
        // aligns the number first.
        SetAddress(5, "              4711", 0, "Zahl AG", "Ring 3", "Köln");
    }
    // Rewrites an address that already exists; for a TESNR outside the stock the update would
    // change nothing.
    void SetAddress(int tesNr, const char* code, int variant, const char* firm, const char* street,
                    const char* town) {
        // The values go into one arg call, which replaces the markers in a single pass, so a
        // percent sign inside a value is not taken for another marker.
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1', VARIANTE = %2, FIRMA = '%3', "
                            "STRASSE = '%4', ORT = '%5' where TESNR = %6")
                 .arg(QLatin1String(code), QString::number(variant), Str(firm), Str(street),
                      Str(town), QString::number(tesNr)));
    }
    // Pass -1 as userNr for the defaults row. The remaining columns get fixed values that the
    // tests look for later, such as 'Regards' in GRUSSA.
    void AddRow(int tesNr, int userNr, const char* name) {
        Exec(QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, UZ, PIN, ROOM, NAME, "
                            "GRUSS, GRUSSA, POS, POSA, ABT, ABTA, BRIEF, KBRIEF, SBRIEF, FAX, MEM) "
                            "values (%1, %2, 1, 'mm', '7', 'R1', '%3', 'Grüße', 'Regards', 'P', "
                            "'', 'A', '', 'brief', '', '', '', '')")
                 .arg(QString::number(tesNr), QString::number(userNr), Str(name)));
    }
    // Builds a new dialog for each run, so a second run sees only what the first one left in the
    // database.
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgAbsenderVorgaben dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        return script.RunModal(dialog);
    }
    // Types a code and leaves the field.
    static void EnterCode(CTesDialog& d, const QString& code) {
        d.SetDlgItemText(VorgabenIds::IDC_ADRESSNR, code);
        // Setting the text does not move the focus, so the notification that starts the search is
        // sent by hand.
        d.SendNotify(VorgabenIds::IDC_ADRESSNR, Notify::KillFocus);
    }
    // Gives the number of rows and the base address of the defaults row: "3|2" means three rows
    // with address 2 as the base.
    QString Rows() {
        return Value("select count(*) from PELLFORM") + '|' +
               Value("select TESNR from PELLFORM where USERNR = -1");
    }
};

TEST_P(AbsenderVorgabenDialogTest, AnEmptyStartFindsTheLowestVariantAndWritesTheRow) {
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        using namespace VorgabenIds;
        EXPECT_EQ(d.GetWindowText(), Str("Pellform - Absendervorgaben"));
        // The joined text is the caption followed by the five fields. The address box is not quite
        // empty: its three blank lines leave two line breaks.
        EXPECT_EQ(TextsOf(d, {IDC_ADRESSNR, IDC_ANSCHRIFT, IDC_BRIEF, IDC_UZ, IDC_GRUSSA}),
                  Str("Pellform - Absendervorgaben||\n\n|||"));
        EXPECT_FALSE(d.IsDlgItemEnabled(IDOK));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DURCHWAHL), 0);
        auto& dialog = static_cast<CDlgAbsenderVorgaben&>(d);
        const struct {
            const char* code;
            int tesNr;
            const char* field;
            const char* box;
        } cases[] = {
            {"NIEMAND", 0, "", "*** unbekannt ***"},
            {"PELL", 3, "PELL", "Pell GmbH\nNebenweg 2\nPotsdam"},
            {"4711", 5, "4711", "Zahl AG\nRing 3\nKöln"},
            {"PELL", 3, "PELL", "Pell GmbH\nNebenweg 2\nPotsdam"},
        };
        // One dialog runs through the cases in turn, so each also shows that the result before it
        // is replaced. NIEMAND gives 0, clears the field and keeps OK disabled; the second PELL
        // shows that the way back from 4711 works.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.code);
            EnterCode(d, QLatin1String(c.code));
            EXPECT_EQ(dialog.ChosenTesNr(), c.tesNr);
            EXPECT_EQ(d.GetDlgItemText(IDC_ADRESSNR), QLatin1String(c.field));
            EXPECT_EQ(d.GetDlgItemText(IDC_ANSCHRIFT), Str(c.box));
            EXPECT_EQ(d.IsDlgItemEnabled(IDOK), c.tesNr > 0);
        }
    });
    script.Type(VorgabenIds::IDC_BRIEF, "brief.ott")
        .Type(VorgabenIds::IDC_UZ, QString(25, 'u'))
        .Type(VorgabenIds::IDC_GRUSS, Str("Mit freundlichen Grüßen"))
        .Press(VorgabenIds::IDC_DURCHWAHL)
        .Press(IDOK);
    // The steps above were only recorded; they run here, on the dialog that Run creates.
    const CDialogScript::Run run = Run(script);
    EXPECT_EQ(run.result, IDOK);
    // With no rows in the table there is nothing to replace, so no question appears.
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(Rows(), "1|3");
    EXPECT_EQ(Value("select BRIEF from PELLFORM").trimmed(), "brief.ott");
    // Of the 25 characters typed, 20 are stored.
    EXPECT_EQ(Value("select UZ from PELLFORM").trimmed(), QString(20, 'u'));
    EXPECT_EQ(Value("select GRUSS from PELLFORM").trimmed(), Str("Mit freundlichen Grüßen"));
    EXPECT_EQ(Value("select DURCHWAHL from PELLFORM"), "1");
    // The lock on the table must be gone once the dialog has closed.
    EXPECT_EQ(LockHolder("PELLFORM"), "");
}

// Starts with the defaults row and two senders, and presses OK twice to get both answers.
TEST_P(AbsenderVorgabenDialogTest, ANewBaseAddressReplacesEverySenderOnlyAfterYes) {
    AddRow(2, -1, "Vorgaben");
    AddRow(2, 0, "Meier, Hans - Einkauf");
    AddRow(4, 2, "Schulz, Eva");
    const QString question = Msg(599) + Msg(252) + Msg(72) + Msg(500);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        using namespace VorgabenIds;
        EXPECT_EQ(d.GetDlgItemText(IDC_ADRESSNR), "PELL");
        // The stored address 2 is shown as it is. The search for PELL would give address 3, so
        // opening the dialog must not look the code up again.
        EXPECT_EQ(d.GetDlgItemText(IDC_ANSCHRIFT), Str("Pell GmbH\nHauptstr. 1\nBerlin"));
        EXPECT_EQ(d.GetDlgItemText(IDC_GRUSSA), "Regards");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DURCHWAHL), 1);
        EnterCode(d, QStringLiteral("4711"));
    });
    // The answers are queued before the run and used in order: the first OK gets No, the second
    // Yes.
    services.messages.Answer({IDNO, IDYES});
    // No: nothing written, the dialog stays open; Yes: the defaults row alone.
    script.Press(IDOK).Do([&](CTesDialog& d) {
        EXPECT_TRUE(d.IsRunning());
        EXPECT_EQ(Rows(), "3|2");
    });
    script.Press(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);
    EXPECT_EQ(Shown(), QStringList({question, question}));
    // Both senders are gone, including the one at address 4, and the defaults row now points to
    // address 5.
    EXPECT_EQ(Rows(), "1|5");
    // The greeting and the name from the old defaults row survive the change of address.
    EXPECT_EQ(Value("select GRUSS from PELLFORM").trimmed(), Str("Grüße"));
    EXPECT_EQ(Value("select NAME from PELLFORM").trimmed(), "Vorgaben");
}

TEST_P(AbsenderVorgabenDialogTest, TheSameBaseAddressAsksNothingAndALockedTableOpensNothing) {
    AddRow(3, -1, "Vorgaben");
    AddRow(4, 2, "Schulz, Eva");
    CDialogScript script;
    // PELL leads to address 3, the base already stored, so this is no change and the sender of
    // user 2 stays.
    script.Do([](CTesDialog& d) { EnterCode(d, QStringLiteral("PELL")); })
        .SetText(VorgabenIds::IDC_PIN, "42")
        .Press(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(Rows(), "2|3");
    EXPECT_EQ(Value("select PIN from PELLFORM where USERNR = -1").trimmed(), "42");

    // Another administrator at work holds the table.
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'V_________' where USERNR = 2"));
    const QString other =
        Value(QStringLiteral("select VOLLERNAME from ADMINUSER where USERNR = 2")).trimmed();
    SetLockHolder(QStringLiteral("PELLFORM"), other);
    services.messages.Answer(IDOK);
    bool opened = false;
    // The result 0 and the untouched flag show that the dialog gave up before the first step of
    // the script could run.
    EXPECT_EQ(Run(CDialogScript().Do([&](CTesDialog&) { opened = true; })).result, 0);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Shown().last(), CTextTable::Format(Msg(336), {other, "01.02.2026 10:00:00"}));
}

TES_DB_TEST_SUITE(AbsenderVorgabenDialogTest);
