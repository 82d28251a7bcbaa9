// The output target dialog: the targets an output format allows, the target each button
// returns, cancel, and the help topic.

#include "OutputDialogTest.h"

#include "DlgAusgabe.h"

#include <gtest/gtest.h>

namespace DlgAusgabeTestLocal {

using D = CDlgAusgabe;

class DlgAusgabeTest : public OutputDialogTest {
protected:
    // The dialog gets plain pointers into the fixture, so it must not outlive the test body. The
    // format name is passed on unchecked, which lets a test name a format that was never added.
    void Prepare(D& dialog, const QString& format) {
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_strFormat = format;
        dialog.m_nID = 34001;
    }
    struct Offered {
        bool label, file, clipboard;
        bool operator==(const Offered&) const = default;
    };
    // Reads the live buttons, so it belongs in a script step, while the dialog is open.
    static Offered OfferedBy(CTesDialog& d) {
        return {d.IsDlgItemEnabled(D::IDC_ETIKETT), d.IsDlgItemEnabled(D::IDC_DATEI),
                d.IsDlgItemEnabled(D::IDC_ZWISCHENABLAGE)};
    }
};

TEST_P(DlgAusgabeTest, OffersTheTargetsTheFormatAllows) {
    // The label target hangs on the number: 0 and 7 offer it, -1 and -2 do not, so 0 counts as a
    // real label.
    const struct {
        const char* name;
        const char* datei;
        const char* clipboard;
        int labelNr;
        Offered offered;
    } cases[] = {
        {"nur Zwischenablage", "n", "j", -1, {false, false, true}},
        {"Datei und Etikett", "j", "n", 0, {true, true, false}},
        {"alles", "j", "j", 7, {true, true, true}},
        {"nichts", "n", "n", -1, {false, false, false}},
        // Only a lower-case 'j' allows a target.
        {"gross", "J", "J", -2, {false, false, false}},
    };
    // All five formats are stored before the first dialog opens, so each dialog has to find its
    // own by name among the others.
    for (const auto& c : cases)
        AddFormat(QString::fromUtf8(c.name), QString::fromLatin1(c.datei),
                  QString::fromLatin1(c.clipboard), c.labelNr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D dialog;
        Prepare(dialog, QString::fromUtf8(c.name));
        // All false is also what the format "nichts" expects; that the step really ran shows in
        // the caption, which would otherwise still be empty.
        Offered offered{};
        QString caption, cancel;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                offered = OfferedBy(d);
                caption = d.GetWindowText();
                cancel = d.GetDlgItemText(IDCANCEL);
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_TRUE(offered == c.offered);
        EXPECT_EQ(caption, QStringLiteral("Ausgabe der Daten an:"));
        EXPECT_EQ(cancel, QStringLiteral("Abbrechen"));
        EXPECT_EQ(dialog.m_nResult, D::NoTarget);
    }
}

TEST_P(DlgAusgabeTest, AFormatThatCannotBeReadOffersNoTarget) {
    D dialog;
    Prepare(dialog, QStringLiteral("gelöscht"));
    // Starts with everything true, so the expected all false can only come from reading the
    // buttons.
    Offered offered{true, true, true};
    CDialogScript script;
    script.Do([&](CTesDialog& d) { offered = OfferedBy(d); }).Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    EXPECT_TRUE(offered == (Offered{false, false, false}));
}

TEST_P(DlgAusgabeTest, EachButtonEndsWithItsTarget) {
    AddFormat(QStringLiteral("Überall"), QStringLiteral("j"), QStringLiteral("j"), 1);
    const struct {
        int button;
        int result;
    } cases[] = {{D::IDC_ZWISCHENABLAGE, D::Zwischenablage},
                 {D::IDC_DATEI, D::Datei},
                 {D::IDC_ETIKETT, D::Etikett}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        D dialog;
        Prepare(dialog, QStringLiteral("Überall"));
        CDialogScript script;
        script.Press(c.button);
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        // The modal result is 0 for all three targets; the choice is told apart only by m_nResult,
        // which a caller has to read.
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(dialog.m_nResult, c.result);
    }
}

TEST_P(DlgAusgabeTest, EnterWithoutAFocusedButtonChoosesNothing) {
    AddFormat(QStringLiteral("Datei"), QStringLiteral("j"), QStringLiteral("n"), -1);
    D dialog;
    Prepare(dialog, QStringLiteral("Datei"));
    // Starts false, so true proves that the second step found the dialog still running after the
    // IDOK notification. Cancel then ends it, and the target stays NoTarget.
    bool open = false;
    CDialogScript script;
    // What Enter sends when no button holds the focus: the dialog has no OK button to end with.
    script.Do([](CTesDialog& d) { d.SendNotify(IDOK, Notify::Clicked); })
        .Do([&](CTesDialog& d) { open = d.IsRunning(); })
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(dialog.m_nResult, D::NoTarget);
}

TEST_P(DlgAusgabeTest, F1OpensItsTopic) {
    AddFormat(QStringLiteral("Liste"), QStringLiteral("j"), QStringLiteral("n"), -1);
    // The topic is checked with a stored format, so the dialog opens in its ordinary state.
    ExpectF1Opens<D>([this](D& d) { Prepare(d, QStringLiteral("Liste")); }, "avaus.htm");
}

TES_DB_TEST_SUITE(DlgAusgabeTest);

} // namespace DlgAusgabeTestLocal
