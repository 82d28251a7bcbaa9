// The commands that change the collection pool at once, on every backend: offered in the pool
// view only, and run from the menu on the logged-on user's pool, with the contact history and
// the refreshed list.

#include "TesTestSupport.h"

#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgAttrVerteilung.h"
#include "DlgErsetzen.h"
#include "FocusComboBox.h"
#include "TesCommands.h"
#include "TesTreeCtrl.h"
#include "address/Adresse.h"

#include <QAction>

namespace TesPoolCommandsTestLocal {

using namespace TesCommands;

// Each test fills user 1's pool with addresses 1 to 3, shows it, and runs a pool command from the
// menu while a queued script works the dialog. The database, the messages and the INFODATA entries
// then show which addresses were touched. Message answers and script steps have to be queued
// before Run, because the command plays out inside that call.
class TesPoolCommandsTest : public TesProgramTest {
protected:
    bool WithFieldNames() const override { return true; }

    bool Enabled(int id) {
        // The menus are brought up to date first, so the answer fits the view as it is now. An
        // unknown command also counts as disabled.
        Frame().Menus()->Update();
        QAction* action = Frame().Menus()->Action(id);
        return action && action->isEnabled();
    }
    // The first three addresses in user 1's pool, shown in the list.
    void ShowPool() {
        for (int tesNr : {1, 2, 3})
            Exec(
                QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (1, %1)").arg(tesNr));
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Frame().Menus()->Trigger(ID_SAMMELPOOL));
    }
    void Run(int command, CDialogScript& script) {
        const CDialogScript::Run run =
            script.RunWhile([this, command] { Frame().Menus()->Trigger(command); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
    QString Events(int type) {
        return Value(QStringLiteral("SELECT COUNT(*) FROM INFODATA WHERE TYPE = %1").arg(type));
    }
};

TEST_P(TesPoolCommandsTest, SearchAndReplaceRunsOnThePoolFromItsMenu) {
    // The logon has to be user 1, whose number ShowPool writes into the pool rows.
    LogOnUser(1);
    EXPECT_FALSE(Enabled(ID_SUCHEN_UND_ERSETZEN));
    EXPECT_FALSE(Enabled(ID_ATTRIBUTSVERTEILUNG));
    ShowPool();
    ASSERT_TRUE(Enabled(ID_SUCHEN_UND_ERSETZEN));
    EXPECT_TRUE(Enabled(ID_ATTRIBUTSVERTEILUNG));
    // Addresses 1 and 2 are in the pool and match, 3 is in the pool without being set here, and 4
    // matches outside the pool. So two of three change and 4 must keep its town.
    Exec("UPDATE ADRESSEN SET ORT = 'Ulm' WHERE TESNR IN (1, 2, 4)");
    const QString before = Events(0);

    services.messages.Answer(IDOK);
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            auto& dialog = static_cast<CDlgErsetzen&>(d);
            // The row to select is the field's position in the dialog's field map, not the field
            // code itself.
            d.Item<CTesListBox>(CDlgErsetzen::IDC_FELDER)
                ->SetCurSel(int(dialog.FieldMap().indexOf(AdressFieldCode::Ort)));
            d.SendNotify(CDlgErsetzen::IDC_FELDER, Notify::SelChange);
            d.SendNotify(CDlgErsetzen::IDC_HINZU, Notify::Clicked);
            d.Item<CFocusComboBox>(CDlgErsetzen::IDC_SUCHEN)->SetWindowText("Ulm");
            d.Item<CFocusComboBox>(CDlgErsetzen::IDC_ERSETZEN)->SetWindowText("Neu-Ulm");
            d.SendNotify(CDlgErsetzen::IDC_AENDERN, Notify::Clicked);
            d.SendNotify(CDlgErsetzen::IDC_ALLES_ERSETZEN, Notify::Clicked);
        })
        .Press(IDCANCEL);
    Run(ID_SUCHEN_UND_ERSETZEN, script);
    EXPECT_EQ(Shown().last(),
              CTextTable::Format(Msg(368), {QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE ORT = 'Neu-Ulm'"), "2");
    EXPECT_EQ(Value("SELECT ORT FROM ADRESSEN WHERE TESNR = 4"), "Ulm");
    // One entry of type 0 per changed address, counted against the earlier number so that existing
    // entries do not matter.
    EXPECT_EQ(Events(0).toInt(), before.toInt() + 2);
    // The list runs again and still shows the pool.
    EXPECT_TRUE(Doc().List().ShowsCollectionPool());
    EXPECT_EQ(Rows().size(), 3);
}

TEST_P(TesPoolCommandsTest, AttributeDistributionRunsOnThePoolFromItsMenu) {
    LogOnUser(1);
    ShowPool();
    // Every address starts with 250 zeros, so a leading 1 afterwards can only come from the
    // command.
    Exec("UPDATE TESATTR SET ATTRNR1 = '" + QString(250, QLatin1Char('0')) + "'");
    Exec("UPDATE ATTRIBUTE SET ATTRBEZ = 'Verteilt', ATTRLEVEL = 5 WHERE ATTRNR = 1");
    services.messages.Answer(IDOK);
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            CTesTreeCtrl* tree = static_cast<CDlgAttrVerteilung&>(d).Tree();
            // Without the recursive flag only top-level items would be searched. The new name
            // makes the match unique.
            const QList<QTreeWidgetItem*> items =
                tree->findItems("Verteilt", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(items.size(), 1);
            tree->setCurrentItem(items.first());
            d.SendNotify(CDlgAttrVerteilung::IDC_AUSFUEHREN, Notify::Clicked);
        })
        .Press(IDOK);
    Run(ID_ATTRIBUTSVERTEILUNG, script);
    EXPECT_EQ(Shown().last(), Msg(257));
    // Attribute 1 is the first character of ATTRNR1, hence the pattern; only the three pool
    // addresses may have it.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESATTR WHERE ATTRNR1 LIKE '1%'"), "3");
    EXPECT_EQ(Events(CDlgAttrVerteilung::AssignEvent), "3");
}

TES_DB_TEST_SUITE(TesPoolCommandsTest);

} // namespace TesPoolCommandsTestLocal
