// The label choice on every backend: every definition with its size, layout and name and the
// picture of its kind and owner, the format's label preselected, and the choice handed back
// however the dialog ends, or nothing handed back without a selected row.

#include "DlgEtikettZuweisen.h"
#include "templates/EtikettZuweisenTemplate.h"

#include "DialogScript.h"
#include "EditorsFixture.h"
#include "LabelRows.h"

namespace ZuweisenIds = EtikettZuweisenTemplate;

namespace {

// Stands in for the owner of the choice: the dialog reads the current label from it and writes the
// chosen one back, so a test can read both members once the run is over.
struct Caller : CLabelChoiceCaller {
    int CurrentLabel() const override { return labelNr; }
    void LabelChosen(int number, const QString& chosen) override {
        labelNr = number;
        text = chosen;
    }
    int labelNr = 0;
    // A marker no label size can equal: if it is still there after a run, LabelChosen was not
    // called.
    QString text = QStringLiteral("kept");
};

} // namespace

class EtikettZuweisenDialogTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // inserts would run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // One sheet label, one continuous one (ENDLOS -1) and one more sheet, each with a
        // different USERNR. Sizes are hundredths of a millimetre: 7050 and 3700 are listed as
        // "70.50 x 37.00".
        for (const char* row :
             {"5, -1, 'Zweckform 3475', 0, 7050, 3700, 3, 8",
              "6, 2, 'Endlos', -1, 8900, 3600, 2, 1", "7, 1, 'Eigene', 0, 10500, 4800, 2, 6"})
            Exec(QStringLiteral("insert into LABELS (LABELNR, USERNR, BEZ, ENDLOS, XBREITE, "
                                "YBREITE, ANZSPALTEN, ZEILENPROSEITE) values (%1)")
                     .arg(QLatin1String(row)));
    }
    CDialogScript::Run Run(Caller& caller, const CDialogScript& script) {
        CDlgEtikettZuweisen dialog;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pCaller = &caller;
        return script.RunModal(dialog);
    }
    static CTesListCtrl& List(CTesDialog& d) {
        return *d.Item<CTesListCtrl>(ZuweisenIds::IDC_ETIKETTEN);
    }
    // Finds the row by label number, so the tests don't depend on the list's sort order; a number
    // not listed gives -1.
    static int RowOf(CTesDialog& d, uint32_t labelNr) {
        return int(static_cast<CDlgEtikettZuweisen&>(d).Labels().indexOf(labelNr));
    }
};

TEST_P(EtikettZuweisenDialogTest, ListsEveryLabelAndPreselectsTheFormatsOne) {
    Caller caller;
    caller.labelNr = 6;
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.GetWindowText(), QStringLiteral("Etikett zuweisen"));
        ASSERT_EQ(List(d).GetItemCount(), 3);
        const int sheet = RowOf(d, 5);
        const int continuous = RowOf(d, 6);
        EXPECT_EQ(List(d).GetItemText(sheet, 0), QStringLiteral("70.50 x 37.00"));
        EXPECT_EQ(List(d).GetItemText(sheet, 1), QStringLiteral("3x8"));
        EXPECT_EQ(List(d).GetItemText(sheet, 2), QStringLiteral("Zweckform 3475"));
        // The continuous label has 2 columns; its ZEILENPROSEITE of 1 is not shown, a dash takes
        // its place.
        EXPECT_EQ(List(d).GetItemText(continuous, 1), QStringLiteral("2/-"));
        EXPECT_EQ(List(d).GetNextSelected(-1), continuous);
        EXPECT_EQ(List(d).headerItem()->text(1), Msg(630));
    });
    script.Press(IDCANCEL);
    Run(caller, script);
    // Cancel hands the selected row over all the same.
    EXPECT_EQ(caller.labelNr, 6);
    // The number was 6 before the run as well, so only the text, no longer "kept", proves that the
    // choice was handed over.
    EXPECT_EQ(caller.text, QStringLiteral("89.00 x 36.00"));

    // The picture of each kind and owner.
    EXPECT_EQ(LabelRows::ImageOf(false, false), 0);
    EXPECT_EQ(LabelRows::ImageOf(true, false), 1);
    EXPECT_EQ(LabelRows::ImageOf(false, true), 2);
    EXPECT_EQ(LabelRows::ImageOf(true, true), 3);
    EXPECT_EQ(LabelRows::KindIcons().size(), 4);
}

TEST_P(EtikettZuweisenDialogTest, AChosenRowIsHandedBackAndNoneKeepsTheCallersValues) {
    const struct {
        const char* name;
        int current;
        int choose; // label number, 0 none
        int labelNr;
        const char* text;
    } cases[] = {
        {"chosen with OK", 6, 5, 5, "70.50 x 37.00"},
        {"a label no longer there, nothing chosen", 99, 0, 99, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Caller caller;
        caller.labelNr = c.current;
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            // For label 99 both sides are -1: it has no row, and nothing is selected in its place.
            EXPECT_EQ(List(d).GetNextSelected(-1), RowOf(d, uint32_t(c.current)));
            if (c.choose) {
                // Label 6 is preselected; cleared first, it can't stay selected beside label 5 and
                // be the one handed back.
                List(d).clearSelection();
                List(d).SetSelected(RowOf(d, uint32_t(c.choose)), true);
            }
        });
        script.Press(IDOK);
        Run(caller, script);
        EXPECT_EQ(caller.labelNr, c.labelNr);
        EXPECT_EQ(caller.text, QLatin1String(c.text));
    }
}

TES_DB_TEST_SUITE(EtikettZuweisenDialogTest);
