// The attribute distribution dialog on every backend, driven through its controls: the tree
// of the attributes the user may hand out, choosing one, the two answers, and runs that give
// and take it over the pool with their messages and events.

#include "PoolDialogTest.h"

#include "DialogScript.h"
#include "DlgAttrVerteilung.h"
#include "TesTreeCtrl.h"
#include "address/Attribut.h"

namespace DlgAttrVerteilungTestLocal {

using D = CDlgAttrVerteilung;

// Gives the tests a small set of attributes with known names and levels and a user whose level
// lies between them.
class AttrVerteilungTest : public PoolDialogTest {
protected:
    void SetUp() override {
        PoolDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        Exec("UPDATE ATTRIBUTE SET ATTRBEZ = 'Kunde-Gold', ATTRLEVEL = 5 WHERE ATTRNR = 2");
        Exec("UPDATE ATTRIBUTE SET ATTRBEZ = 'Kunde.Silber', ATTRLEVEL = 5 WHERE ATTRNR = 3");
        Exec("UPDATE ATTRIBUTE SET ATTRBEZ = 'Geheim', ATTRLEVEL = 0 WHERE ATTRNR = 4");
        // Every address starts without attribute 2.
        Exec("UPDATE TESATTR SET ATTRNR1 = '" + QString(250, QLatin1Char('0')) + "'");
        // Level 2 lies between those set above: the two attributes of level 5 are offered, and
        // "Geheim" with level 0 is not.
        login.SetStufe(2);
    }
    // The dialog lives just as long as this call. Its controls can be asked inside the script
    // steps, while its effects are read from the pool and the database.
    CDialogScript::Run Run(CDialogScript& script) {
        D dialog;
        dialog.m_pDoc = &pool;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        return run;
    }
    // Searches the groups as well and returns the first hit. It suits texts that occur once;
    // "Kunde" is both a leaf and a group, so the tree test looks for that one itself.
    static QTreeWidgetItem* Find(CTesTreeCtrl* tree, const QString& text) {
        const QList<QTreeWidgetItem*> items =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return items.isEmpty() ? nullptr : items.first();
    }
    // Makes the item current without a mouse click, so its group need not be open.
    static void Choose(CTesDialog& d, const QString& text) {
        CTesTreeCtrl* tree = static_cast<D&>(d).Tree();
        QTreeWidgetItem* item = Find(tree, text);
        ASSERT_TRUE(item) << text.toStdString();
        tree->setCurrentItem(item);
    }
    // Reads the database anew at each call and so sees what a run has just written. Attribute 2 is
    // the character at index 1; a value too short for it gives an empty text, which equals neither
    // "0" nor "1".
    QString Flag(int tesNr, int attribute) {
        return Value(QStringLiteral("SELECT ATTRNR1 FROM TESATTR WHERE TESNR = %1").arg(tesNr))
            .mid(attribute - 1, 1);
    }
};

TEST_P(AttrVerteilungTest, TheTreeOffersTheAttributesOfTheUsersLevelInTheirGroups) {
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        CTesTreeCtrl* tree = static_cast<D&>(d).Tree();
        // The fixture's own attribute "Kunde" stands beside the group.
        QTreeWidgetItem* group = nullptr;
        for (QTreeWidgetItem* item : tree->findItems("Kunde", Qt::MatchExactly))
            if (item->childCount() > 0)
                group = item;
        ASSERT_TRUE(group);
        EXPECT_EQ(group->childCount(), 2);
        EXPECT_FALSE(Find(tree, "Geheim")) << "below the user's level";
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_ZUWEISEN), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_WEGNEHMEN), 0);
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_AUSFUEHREN));
        EXPECT_EQ(d.windowTitle(), texts.GetDlgText6(53));
        // A group is no attribute; a leaf is, with its tip.
        tree->setCurrentItem(group);
        // The group must not count as a choice, although it is the current item.
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_AUSFUEHREN));
        Choose(d, "Gold");
        EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_AUSFUEHREN));
        // The leaf shows just "Gold", but behind it stands attribute 2 with its full name.
        EXPECT_EQ(static_cast<D&>(d).Selected().ATTRNR, 2);
        EXPECT_FALSE(static_cast<D&>(d).TipText().isEmpty());
    });
    // The two answers exclude each other: checking one has to clear the other, in both directions.
    script.Press(D::IDC_WEGNEHMEN).Do([&](CTesDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_ZUWEISEN), 0);
    });
    script.Press(D::IDC_ZUWEISEN).Do([&](CTesDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_WEGNEHMEN), 0);
    });
    script.Press(IDOK);
    EXPECT_EQ(Run(script).result, IDOK);
}

TEST_P(AttrVerteilungTest, GivingAndTakingChangeThePoolAndRecordTheChangedAddresses) {
    PutInPool({1, 2, 3});
    // Address 3 is open in somebody's sheet; 5 lies outside the pool.
    Exec("UPDATE ADRESSEN SET SEMAPHORE = 'Jemand Anderes' WHERE TESNR = 3");
    // One answer for the closing message of each of the two runs, queued before the dialog opens.
    services.messages.Answer(IDOK);
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        Choose(d, "Gold");
        d.SendNotify(D::IDC_AUSFUEHREN, Notify::Clicked);
        // Checked inside the step, because the second run takes the attribute away again before
        // the dialog closes.
        EXPECT_EQ(Flag(1, 2), "1");
        EXPECT_EQ(Flag(2, 2), "1");
        EXPECT_EQ(Flag(3, 2), "0") << "held";
        EXPECT_EQ(Flag(5, 2), "0") << "outside the pool";
    });
    script.Press(D::IDC_WEGNEHMEN).Do([&](CTesDialog& d) {
        // The choice outlasts the first run, so the attribute need not be picked again before it
        // is taken away.
        EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_AUSFUEHREN));
        d.SendNotify(D::IDC_AUSFUEHREN, Notify::Clicked);
        EXPECT_EQ(Flag(1, 2), "0");
        EXPECT_EQ(Flag(2, 2), "0");
    });
    script.Press(IDOK);
    Run(script);
    // The first run names one address left out, the held address 3. The second ends with the plain
    // message; address 3 did not get the attribute, so there was nothing to take from it.
    EXPECT_EQ(Shown(), (QStringList{CTextTable::Format(Msg(57), {Msg(257), "1"}), Msg(258)}));
    ASSERT_EQ(pool.events.size(), 2);
    // The events list the addresses that really changed, so 3 is absent from both, and they carry
    // the full name "Kunde-Gold" and not the leaf's text.
    EXPECT_EQ(pool.events[0].tesNrs, (QList<int32_t>{1, 2}));
    EXPECT_EQ(pool.events[0].type, D::AssignEvent);
    EXPECT_EQ(pool.events[0].details, "Kunde-Gold");
    EXPECT_EQ(pool.events[1].tesNrs, (QList<int32_t>{1, 2}));
    EXPECT_EQ(pool.events[1].type, D::RemoveEvent);
    EXPECT_EQ(pool.refreshes, 0);
}

TEST_P(AttrVerteilungTest, SpeaksTheUsersLanguageAndF1OpensItsTopic) {
    // Set before Run, because the dialog takes its texts when it opens.
    SetLanguage(2);
    // A fresh object, so that exactly the one topic opened by F1 is counted.
    services.help = TestHelp();
    CDialogScript script;
    script.Do([&](CTesDialog& d) {
        EXPECT_EQ(d.windowTitle(), texts.GetDlgText6(53));
        // The table's text is converted in the same way as for a control before the two are
        // compared.
        EXPECT_EQ(d.GetDlgItemText(D::IDC_AUSFUEHREN),
                  CTextTable::ToWidgetCaption(texts.GetDlgText6(58)));
    });
    script.Key(0, Qt::Key_F1).Press(IDOK);
    Run(script);
    ASSERT_EQ(services.help.Topics().size(), 1);
    EXPECT_EQ(services.help.Topics().first().fileNumber, 1);
    // Compares just the end, so whatever path stands before the topic's file name does not matter.
    EXPECT_TRUE(services.help.Topics().first().topic.endsWith("avattrv.htm"));
}

TES_DB_TEST_SUITE(AttrVerteilungTest);

} // namespace DlgAttrVerteilungTestLocal
