// The import options: the lists show and store the options, a start value is kept as its
// number, enables the prefix and disables the rule for numbers in use, and start value and
// prefix together may not pass 18 characters.

#include "DlgImportOptionen.h"
#include "templates/ImportOptionenTemplate.h"

#include "ImportDialogsFixture.h"

namespace O = ImportOptionenTemplate;

// Runs the options dialog modally from scripted input and checks what it leaves in the import
// settings. Each test puts its starting values into the fixture's settings and builds a script.
// Run then hands the dialog pointers to the login, the connection and those settings before
// opening it, so the results are read from the same object afterwards.
class OptionsDialogTest : public ImportDialogsTest {
protected:
    void SetUp() override {
        ImportDialogsTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so this one has to stop by
        // itself.
        if (HasFatalFailure())
            return;
        settings.FillOptionTexts(texts);
    }
    CDialogScript::Run Run(const CDialogScript& script) {
        CDlgImportOptionen dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pImport = &settings;
        return script.RunModal(dialog);
    }
    CImportSettings settings;
};

TEST_P(OptionsDialogTest, TheStartValueIsKeptAsItsNumberAndLimitedWithThePrefix) {
    // The prefix has 7 characters: with 11 digits it makes 18 and passes, with 12 it makes 19 and
    // is refused.
    const struct {
        const char* start;
        const char* prefix;
        const char* stored; // nullptr: refused with 161
    } cases[] = {
        {"0100", "", "100"},
        {"0", "", ""},
        {"abc", "", ""},
        {"12345678901", "IMP-KD-", "12345678901"},
        {"123456789012", "IMP-KD-", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        // Set anew for each case, as settings outlives the dialog; "7" is no expected result, so
        // an unchanged value shows.
        settings.m_strStartwert = "7";
        settings.m_strPraefix.clear();
        // The answer must be waiting before the modal run, which shows the message when OK is
        // pressed.
        if (!c.stored)
            services.messages.Answer(IDOK);
        // The last step closes a dialog that a refusal left open.
        CDialogScript script;
        script.SetText(O::IDC_STARTWERT, QString::fromLatin1(c.start))
            .Do([](CTesDialog& d) {
                // Expected for "0" and "abc" too, though both are stored as empty.
                EXPECT_TRUE(d.IsDlgItemEnabled(O::IDC_PRAEFIX));
                EXPECT_FALSE(d.IsDlgItemEnabled(O::IDC_NUMMER));
            })
            .SetText(O::IDC_PRAEFIX, QString::fromLatin1(c.prefix))
            .Press(IDOK)
            .Do([](CTesDialog& d) { d.EndDialog(IDCANCEL); });
        const CDialogScript::Run run = Run(script);
        if (c.stored) {
            EXPECT_EQ(run.result, IDOK);
            EXPECT_EQ(settings.m_strStartwert, QString::fromLatin1(c.stored));
            EXPECT_EQ(settings.m_strPraefix, QString::fromLatin1(c.prefix));
        } else {
            EXPECT_EQ(run.result, IDCANCEL);
            EXPECT_EQ(Shown().last(), Msg(161, {"18"}));
            EXPECT_EQ(settings.m_strStartwert, "7") << "nothing changed";
        }
    }
}

TEST_P(OptionsDialogTest, TheListsShowAndStoreTheOptions) {
    settings.m_arrOptionen = {2, 1, 0, 1, 2};
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.Item<CTesComboBox>(O::IDC_NUMMER)->GetCurSel(), 2);
            EXPECT_EQ(d.Item<CTesComboBox>(O::IDC_NUMMER)->GetCount(), 4);
            EXPECT_EQ(d.Item<CTesComboBox>(O::IDC_LAENGE)->GetCurSel(), 1);
            EXPECT_EQ(d.Item<CTesComboBox>(O::IDC_ANREDE)->GetCurSel(), 1);
            EXPECT_EQ(d.Item<CTesComboBox>(O::IDC_SAMMELPOOL)->GetLBText(2), Msg(587));
            EXPECT_TRUE(d.IsDlgItemEnabled(O::IDC_NUMMER));
            EXPECT_FALSE(d.IsDlgItemEnabled(O::IDC_PRAEFIX));
            EXPECT_EQ(d.GetWindowText(), texts.GetDlgText4(15));
        })
        .Select(O::IDC_LAND, 1)
        .Select(O::IDC_NUMMER, 3)
        .Press(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);
    // Only the two selections differ: entry 0 goes from 2 to 3, entry 2 from 0 to 1.
    EXPECT_EQ(settings.m_arrOptionen, QList<unsigned>({3, 1, 1, 1, 2}));
    // The five options come first, zeros fill up to twelve digits.
    EXPECT_EQ(settings.OptionDigits(), "311120000000");
}

TES_DB_TEST_SUITE(OptionsDialogTest);
