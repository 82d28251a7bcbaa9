// The question after a changed address number: which options each case offers, that the two
// options of a box stay opposite, and the answer however the dialog is closed.

#include "DlgNummerAenderung.h"

#include "DialogScript.h"
#include "ScopedTestServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace DlgNummerAenderungTestLocal {

using D = CDlgNummerAenderung;

// Checks the state the dialog opens with, before anything is clicked.
TEST(DlgNummerAenderungTest, EachCaseOffersItsBoxesWithTheUsualChoice) {
    const int upper[] = {D::IDC_BELEGT_BOX, D::IDC_BELEGT_FRAGE, D::IDC_VARIANTE,
                         D::IDC_FREIE_NUMMER};
    const int lower[] = {D::IDC_VARIANTE_BOX, D::IDC_VARIANTE_FRAGE, D::IDC_LOESEN,
                         D::IDC_ALLE_VARIANTEN};
    // Case 1 enables the upper box, case 2 the lower and case 3 both. In a disabled box both
    // options must be off, so no choice appears where none is offered.
    const struct {
        int fall;
        bool upperEnabled, lowerEnabled;
        int variante, freieNummer, loesen, alleVarianten;
    } cases[] = {
        {1, true, false, 1, 0, 0, 0},
        {2, false, true, 0, 0, 0, 1},
        {3, true, true, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fall);
        ScopedTestServices services;
        D dialog;
        // The case has to be set before the dialog runs, since it decides which boxes are enabled.
        dialog.m_nFall = c.fall;
        CDialogScript script;
        // The checks are queued as a script step because RunModal returns only once the dialog has
        // closed; they have to run while it is open.
        script
            .Do([&](CTesDialog& d) {
                for (int id : upper)
                    EXPECT_EQ(d.IsDlgItemEnabled(id), c.upperEnabled) << id;
                for (int id : lower)
                    EXPECT_EQ(d.IsDlgItemEnabled(id), c.lowerEnabled) << id;
                EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_VARIANTE), c.variante);
                EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_FREIE_NUMMER), c.freieNummer);
                EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_LOESEN), c.loesen);
                EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_ALLE_VARIANTEN), c.alleVarianten);
                EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
            })
            .Press(IDOK);
        const auto run = script.RunModal(dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
    }
}

// The expected answers add up from two options: 10 when the address becomes a variant, plus 1 when
// all variants change along. Case 3 at once gives 11, with detach 10, with a free number 1, with
// both 0.
TEST(DlgNummerAenderungTest, TheAnswerFollowsTheOptionsHoweverTheDialogCloses) {
    // Closing by the box or by Escape does not cancel: the answer still reflects the options as
    // they stand.
    const auto closeBox = [](CDialogScript& s) { s.Do([](CTesDialog& d) { d.close(); }); };
    const auto escape = [](CDialogScript& s) { s.Key(0, Qt::Key_Escape); };
    const auto ok = [](CDialogScript& s) { s.Press(IDOK); };
    const struct {
        const char* name;
        int fall;
        // Pressed in order before closing; an empty list leaves the preselected options.
        std::vector<int> clicks;
        // Each lambda has a type of its own, so std::function is needed to hold them in one table.
        std::function<void(CDialogScript&)> close;
        int answer;
    } cases[] = {
        {"case 1, OK at once", 1, {}, ok, 10},
        {"case 1, free number", 1, {D::IDC_FREIE_NUMMER}, ok, 0},
        {"case 1, free number and back", 1, {D::IDC_FREIE_NUMMER, D::IDC_VARIANTE}, ok, 10},
        {"case 2, close box at once", 2, {}, closeBox, 1},
        {"case 2, escape at once", 2, {}, escape, 1},
        {"case 2, detach, close box", 2, {D::IDC_LOESEN}, closeBox, 0},
        {"case 3, OK at once", 3, {}, ok, 11},
        {"case 3, free number and detach", 3, {D::IDC_FREIE_NUMMER, D::IDC_LOESEN}, ok, 0},
        {"case 3, detach, escape", 3, {D::IDC_LOESEN}, escape, 10},
        {"case 3, free number, escape", 3, {D::IDC_FREIE_NUMMER}, escape, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestServices services;
        D dialog;
        dialog.m_nFall = c.fall;
        CDialogScript script;
        for (int id : c.clicks)
            script.Press(id);
        c.close(script);
        const auto run = script.RunModal(dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(dialog.m_nAntwort, c.answer);
    }
}

// A second click must neither switch the option off nor turn its partner on. Each radio button is
// a group of its own, so the dialog has to ensure this itself.
TEST(DlgNummerAenderungTest, ClickingTheOptionThatIsOnChangesNothing) {
    const struct {
        int clicked, partner;
    } cases[] = {{D::IDC_VARIANTE, D::IDC_FREIE_NUMMER}, {D::IDC_ALLE_VARIANTEN, D::IDC_LOESEN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        ScopedTestServices services;
        D dialog;
        // Both boxes have to be enabled so that either pair can be clicked in the same setup.
        dialog.m_nFall = D::BelegtUndVarianten;
        // Starting at -1 makes the test fail if the step that reads the buttons never runs.
        int clicked = -1, partner = -1;
        CDialogScript script;
        // The option is already on when the dialog opens, so both presses hit a checked button.
        script.Press(c.clicked)
            .Press(c.clicked)
            .Do([&](CTesDialog& d) {
                clicked = d.IsDlgButtonChecked(c.clicked);
                partner = d.IsDlgButtonChecked(c.partner);
            })
            .Press(IDOK);
        script.RunModal(dialog);
        EXPECT_EQ(clicked, 1);
        EXPECT_EQ(partner, 0);
        // Both preselected options still count: 10 + 1.
        EXPECT_EQ(dialog.m_nAntwort, 11);
    }
}

} // namespace DlgNummerAenderungTestLocal
