// The option dialogs before the import of a stock, of contacts and of the reconciliation: the
// dependency rules of the data groups, the switches that are stored, and the contacts' switches
// kept also after "Abbrechen".

#include "DlgImportAdressenstamm.h"
#include "DlgOutlookImport.h"
#include "DlgPellformAbgleich.h"
#include "templates/ImportAdressenstammTemplate.h"
#include "templates/OutlookImportTemplate.h"
#include "templates/PellformAbgleichTemplate.h"

#include "ImportDialogsFixture.h"

namespace A = ImportAdressenstammTemplate;
namespace C = OutlookImportTemplate;

// Plays recorded scripts in the option dialogs of the import and compares the boxes on screen with
// the values left in one CImportSettings. Run hands that object to a dialog and then plays the
// script in it, so a dialog opened later in the same test starts from what an earlier one stored.
// Checked and Enabled turn groups of boxes into lists that can be compared whole. The last test
// does without a script and calls the contacts' file dialog directly.
class StockOptionsDialogTest : public ImportDialogsTest {
protected:
    CDialogScript::Run Run(CImportDialog& dialog, const CDialogScript& script) {
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pImport = &settings;
        return script.RunModal(dialog);
    }
    // The boxes that are checked, and those that are enabled.
    static QList<int> Checked(CTesDialog& d, std::initializer_list<int> ids) {
        // The result keeps the order of ids, so an expected list must name its boxes in the order
        // they were asked for. Only state 1 counts as checked.
        QList<int> on;
        for (int id : ids)
            if (d.IsDlgButtonChecked(id) == 1)
                on << id;
        return on;
    }
    // Asked apart from Checked because a box can be unchecked and still open to the user, as
    // IDC_ANSCHRIFT is right after it was pressed.
    static QList<int> Enabled(CTesDialog& d, std::initializer_list<int> ids) {
        QList<int> on;
        for (int id : ids)
            if (d.IsDlgItemEnabled(id))
                on << id;
        return on;
    }
    // GoogleTest builds a new fixture object for each test, so these settings are shared only by
    // the dialogs of one test.
    CImportSettings settings;
};

TEST_P(StockOptionsDialogTest, TheDataGroupsFollowTheGroupsTheyNeed) {
    // Seventeen boxes that lose their check together with the user groups. The steps capture this
    // list by reference, which holds because Run plays them before the test function returns.
    const auto dependent = {A::IDC_BENUTZERDATEN,  A::IDC_EINSTELLUNGEN, A::IDC_ANSCHRIFT,
                            A::IDC_ADR_ATTRIBUTE,  A::IDC_BANK,          A::IDC_KOMMUNIKATION,
                            A::IDC_NOTIZEN,        A::IDC_DOKUMENTE,     A::IDC_ATTRIBUTSFILTER,
                            A::IDC_BEREICHSFILTER, A::IDC_SORTIERFILTER, A::IDC_SUCHFILTER,
                            A::IDC_DARSTELLUNGEN,  A::IDC_AUSWERTUNGEN,  A::IDC_IMPORTFILTER,
                            A::IDC_PELLFORM,       A::IDC_GESCHENKE};
    CDlgImportAdressenstamm dialog;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(Checked(d, dependent).size(), dependent.size()) << "all chosen at first";
            EXPECT_EQ(d.Item<CTesComboBox>(A::IDC_NUMMER_REGEL)->GetLBText(2), Msg(524));
        })
        // Without the user groups nothing that hangs on users is left.
        .Press(A::IDC_BENUTZERGRUPPEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(Checked(d, dependent), QList<int>());
            // Disabled as well as unchecked, so a user cannot check them again while the groups
            // they need are missing. The three boxes asked for next do not hang on users and keep
            // their checks.
            EXPECT_EQ(Enabled(d, {A::IDC_BENUTZERDATEN, A::IDC_EINSTELLUNGEN, A::IDC_ANSCHRIFT}),
                      QList<int>());
            EXPECT_EQ(Checked(d, {A::IDC_ATTRIBUTE, A::IDC_KOMMMEDIEN, A::IDC_ETIKETTEN}),
                      QList<int>({A::IDC_ATTRIBUTE, A::IDC_KOMMMEDIEN, A::IDC_ETIKETTEN}));
        })
        .Press(A::IDC_BENUTZERGRUPPEN)
        .Do([&](CTesDialog& d) {
            // The second press checks the boxes again and does not merely enable them: 17 at
            // first, 0 without the groups, 17 now.
            EXPECT_EQ(Checked(d, dependent).size(), dependent.size()) << "all back";
        })
        // Without the address itself, the rest of the address data goes.
        .Press(A::IDC_ANSCHRIFT)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(
                Checked(d, {A::IDC_ADR_ATTRIBUTE, A::IDC_BANK, A::IDC_KOMMUNIKATION, A::IDC_NOTIZEN,
                            A::IDC_DOKUMENTE, A::IDC_PELLFORM, A::IDC_GESCHENKE}),
                QList<int>());
            EXPECT_EQ(Enabled(d, {A::IDC_ADR_ATTRIBUTE, A::IDC_GESCHENKE}), QList<int>());
            // The box just pressed stays enabled, or the choice could not be taken back.
            EXPECT_TRUE(d.IsDlgItemEnabled(A::IDC_ANSCHRIFT));
            EXPECT_EQ(Checked(d, {A::IDC_SUCHFILTER}), QList<int>{A::IDC_SUCHFILTER});
        })
        // Without the attributes of the defaults: no attribute filters, evaluations, addresses.
        .Press(A::IDC_ANSCHRIFT)
        .Press(A::IDC_ATTRIBUTE)
        .Do([&](CTesDialog& d) {
            // IDC_ANSCHRIFT was pressed back on first, so what is missing here is due to the
            // attributes alone.
            EXPECT_EQ(Checked(d, {A::IDC_ATTRIBUTSFILTER, A::IDC_AUSWERTUNGEN, A::IDC_ANSCHRIFT,
                                  A::IDC_BENUTZERDATEN, A::IDC_EINSTELLUNGEN}),
                      QList<int>());
            EXPECT_EQ(Checked(d, {A::IDC_SUCHFILTER, A::IDC_BENUTZERGRUPPEN}),
                      QList<int>({A::IDC_BENUTZERGRUPPEN}))
                << "the filters need the user data as well";
        })
        // An evaluation follows the filter clicked last.
        .Press(A::IDC_ATTRIBUTE)
        .Press(A::IDC_SUCHFILTER)
        .Do([&](CTesDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(A::IDC_AUSWERTUNGEN), 0); })
        .Select(A::IDC_NUMMER_REGEL, 2)
        .Select(A::IDC_NAMEN_REGEL, 1)
        .Press(A::IDC_ETIKETTEN)
        .Press(IDOK);
    EXPECT_EQ(Run(dialog, script).result, IDOK);
    // Boxes are stored as 0 or 1, the two rule lists as the selected index: position 30 holds the
    // 2 chosen in IDC_NUMMER_REGEL, position 31 the 1 chosen in IDC_NAMEN_REGEL.
    const QList<unsigned>& g = settings.m_arrDatengruppen;
    EXPECT_EQ(g.at(15), 0u) << "Suchfilter";
    EXPECT_EQ(g.at(11), 0u) << "Auswertungen";
    EXPECT_EQ(g.at(0), 1u) << "Anschrift";
    EXPECT_EQ(g.at(19), 1u);
    EXPECT_EQ(g.at(26), 1u);
    EXPECT_EQ(g.at(30), 2u);
    EXPECT_EQ(g.at(31), 1u);

    EXPECT_EQ(g.at(22), 0u) << "Etiketten";

    // Opened again it shows what was stored; the boxes under a rule are set by their rule.
    CDlgImportAdressenstamm again;
    CDialogScript look;
    look.Do([](CTesDialog& d) {
            // Position 22 was stored as 0 and comes back unchecked. Position 15 was stored as 0
            // too, yet IDC_SUCHFILTER opens checked because its rule decides.
            EXPECT_EQ(d.IsDlgButtonChecked(A::IDC_ETIKETTEN), 0);
            EXPECT_EQ(d.IsDlgButtonChecked(A::IDC_SUCHFILTER), 1);
            EXPECT_EQ(d.Item<CTesComboBox>(A::IDC_NUMMER_REGEL)->GetCurSel(), 2);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(Run(again, look).result, IDCANCEL);
}

TEST_P(StockOptionsDialogTest, TheReconciliationAndTheContactsStoreTheirSwitches) {
    namespace R = PellformAbgleichTemplate;
    CDlgPellformAbgleich reconciliation;
    CDialogScript run;
    run.Do([](CTesDialog& d) {
           EXPECT_EQ(d.IsDlgButtonChecked(R::IDC_AKTUALISIEREN), 0);
           EXPECT_EQ(d.IsDlgButtonChecked(R::IDC_ENTFERNEN), 0);
           EXPECT_EQ(d.IsDlgButtonChecked(R::IDC_ANLEGEN), 1);
       })
        .Press(R::IDC_ENTFERNEN)
        .Press(IDOK);
    EXPECT_EQ(Run(reconciliation, run).result, IDOK);
    // The reconciliation writes to the front of the same list that the stock dialog uses.
    // IDC_ENTFERNEN went from 0 to 1 by the press; IDC_AKTUALISIEREN, left at 0, accounts for the
    // one zero.
    EXPECT_EQ(settings.m_arrDatengruppen.mid(0, 4), QList<unsigned>({0, 1, 1, 1}));

    const QString contacts =
        Write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nEND:VCARD\r\n", "kontakte.vcf");
    CDlgOutlookImport dialog;
    // The chooser answers with the path at once, so no file dialog opens in the middle of the
    // script.
    dialog.SetChooser([contacts](QWidget*) { return contacts; });
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            EXPECT_FALSE(d.IsDlgItemEnabled(IDOK)) << "nothing chosen yet";
            EXPECT_EQ(d.IsDlgButtonChecked(C::IDC_NOTIZEN), 1);
        })
        .Press(C::IDC_AUSWAEHLEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(C::IDC_ORDNER), contacts);
            EXPECT_TRUE(d.IsDlgItemEnabled(IDOK));
        })
        .Press(C::IDC_GESCHAEFTLICH)
        .Press(C::IDC_PRIVAT)
        .Press(C::IDC_WEITERE)
        .Do([](CTesDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(IDOK)); })
        .Press(C::IDC_PRIVAT)
        .Press(C::IDC_KATEGORIEN)
        .Press(IDCANCEL);
    EXPECT_EQ(Run(dialog, script).result, IDCANCEL);
    // The first three values fit the presses: IDC_GESCHAEFTLICH and IDC_WEITERE were pressed once
    // and end at 0, IDC_PRIVAT twice and ends at 1. With all three off, OK was disabled.
    EXPECT_EQ(settings.m_arrOutlookOptionen, QList<unsigned>({0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(settings.m_strKontaktOrdner, contacts);
}

// The contacts' file dialog takes a folder, selected or typed, as well as a single file; a
// path that is not there is not taken.
TEST_P(StockOptionsDialogTest, TheContactsFileDialogTakesAFolderOrAFile) {
    const QString cards = folder.filePath(QStringLiteral("karten"));
    // The folder has to exist before Write puts the card into it.
    ASSERT_TRUE(QDir().mkpath(cards));
    const QString card = Write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Eva\r\nEND:VCARD\r\n",
                               QStringLiteral("karten/eva.vcf"));
    const struct {
        const char* name;
        QString path;
        bool taken;
    } cases[] = {
        {"a folder", cards, true},
        {"a file", card, true},
        {"nothing there", folder.filePath(QStringLiteral("fehlt")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CContactSourceDialog dialog;
        dialog.setDirectory(folder.path());
        // Selecting a file by its full path also moves the dialog into that file's folder. The
        // directory check below therefore expects cards for the file and the starting folder for
        // the other two cases.
        dialog.selectFile(c.path);
        // Called without exec(), so nothing waits for a user; a refused path leaves result() at
        // its initial Rejected.
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.taken);
        EXPECT_EQ(dialog.Chosen(), c.taken ? c.path : QString());
        // Still in the folder it was opened in: the folder was taken, not opened.
        EXPECT_EQ(dialog.directory().absolutePath(),
                  c.taken && c.path == card ? cards : folder.path());
    }
}

TES_DB_TEST_SUITE(StockOptionsDialogTest);
