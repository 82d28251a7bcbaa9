// The info window below the list on every backend: the events of the current address with their
// type switches, the own-data switch and the process combo; the addresses of an event or of its
// process, ended by the button or by an evaluation; a search over all events; a comment added
// through the dialog shown in the list; another user's event refused.

#include "TesTestSupport.h"

#include "DialogScript.h"
#include "DlgVorgangKommentar.h"
#include "FTesInfo.h"
#include "InfoSearchBar.h"
#include "InfoView.h"
#include "TesComboBox.h"
#include "TesListCtrl.h"
#include "TextTable.h"
#include "address/AdressCache.h"

namespace TesInfoTestLocal {

// Addresses with events, and the events by number.
constexpr int kAddress = 4;
constexpr int kOther = 9;
enum : int {
    kOwnCall = 1000,   // user 1, type 1, process 3, also for kOther
    kOtherCall = 1010, // user 2, type 2
    kOwnMail = 1020,   // user 1, type 5
    kNote = 1030,      // user 2, type 22
};

} // namespace TesInfoTestLocal

using namespace TesInfoTestLocal;
using CommentDlg = CDlgVorgangKommentar;

class TesInfoTest : public TesProgramTest {
protected:
    void CreateTables() override {
        TesProgramTest::CreateTables();
        if (HasFatalFailure())
            return;
        Exec("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (3, 'Messe', 'Halle 4')");
        Exec("insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (7, 'Angebot', ' ')");
        AddEvent(kOwnCall, kAddress, 1, 1, 3, "0221 4711", "20260301090000");
        AddEvent(kOwnCall, kOther, 1, 1, 3, "0221 4711", "20260301090000");
        AddEvent(kOtherCall, kAddress, 2, 2, -1, "0171 0815", "20260302090000");
        AddEvent(kOwnMail, kAddress, 1, 5, -1, " ", "20260303090000");
        AddEvent(kNote, kAddress, 2, 22, -1, "Besuch", "20260304090000");
    }
    void AddEvent(int nr, int tesNr, int user, int type, int process, const char* details,
                  const char* date) {
        const QString name = FixtureBuilder::Users()[user - 1].fullName;
        Exec(QStringLiteral("insert into INFODATA (NR, CREATEUSER, CREATEDATE, MODIFYUSER, "
                            "MODIFYDATE, TESNR, TYPE, STUFE, USERNR, VORGANG, DATUM, DETAILS, "
                            "KOMMENT) values (%1, '%2', '%3', '%2', '%3', %4, %5, 1, %6, %7, "
                            "'%3', '%8', ' ')")
                 .arg(QString::number(nr), name, QString::fromLatin1(date), QString::number(tesNr),
                      QString::number(type), QString::number(user), QString::number(process),
                      QString::fromUtf8(details)));
    }

    CFTesInfo& Info() { return *Frame().InfoFrame(); }
    CInfoView& View() { return *Info().EventView(); }
    // The list follows the address the list moves to.
    void ShowAddress(int tesNr) {
        ASSERT_EQ(Doc().List().MoveToAddress(tesNr, 0), 1);
        ASSERT_EQ(Info().CurrentAddress(), tesNr);
    }
    QList<int> Events() {
        QList<int> numbers;
        for (int r = 0; r < View().RowCount(); ++r)
            numbers << View().EventNr(r);
        return numbers;
    }
    int RowOf(int nr) { return int(Events().indexOf(nr)); }
    void Press(int id) {
        QAction* action = Info().SearchBar()->Action(id);
        ASSERT_TRUE(action && action->isEnabled()) << id;
        action->trigger();
    }
};

TEST_P(TesInfoTest, TheEventsOfTheAddressFollowTheSwitchesAndTheProcessCombo) {
    LogOnUser();
    ShowAddress(kAddress);
    ASSERT_TRUE(Info().HasEventView());
    CTesListCtrl& list = *View().List();
    ASSERT_EQ(list.columnCount(), int(CInfoView::ColumnCount));
    EXPECT_EQ(list.headerItem()->text(CInfoView::ColDate), texts.GetMsgText(974));
    EXPECT_EQ(list.headerItem()->text(CInfoView::ColProcess), "Vorgang");
    // Newest first; the process by its name, the type's text with the details.
    EXPECT_EQ(Events(), (QList<int>{kNote, kOwnMail, kOtherCall, kOwnCall}));
    const int call = RowOf(kOwnCall);
    EXPECT_EQ(list.GetItemText(call, CInfoView::ColDate), "01.03.2026 09:00:00");
    EXPECT_EQ(list.GetItemText(call, CInfoView::ColProcess), "Messe");
    EXPECT_EQ(list.GetItemText(call, CInfoView::ColRemark), Msg(978, {"0221 4711"}));

    // The combo offers "no process" first, then the processes by name.
    CTesComboBox& processes = *Info().SearchBar()->ProcessCombo();
    ASSERT_TRUE(processes.isVisible() && processes.isEnabled());
    ASSERT_EQ(processes.GetCount(), 3);
    EXPECT_EQ(processes.GetLBText(0), texts.GetMsgText(1013));
    EXPECT_EQ(processes.GetLBText(1), "Angebot");

    const struct {
        const char* step;
        std::function<void()> act;
        QList<int> events;
    } steps[] = {
        {"calls hidden", [&] { Press(33104); }, {kNote, kOwnMail}},
        {"calls again", [&] { Press(33104); }, {kNote, kOwnMail, kOtherCall, kOwnCall}},
        {"own events only", [&] { Press(CInfoSearchBar::ID_OWN_DATA); }, {kOwnMail, kOwnCall}},
        {"all users again",
         [&] { Press(CInfoSearchBar::ID_OWN_DATA); },
         {kNote, kOwnMail, kOtherCall, kOwnCall}},
        {"process Messe",
         [&] {
             processes.SetCurSel(2);
             emit processes.activated(2);
         },
         {kOwnCall}},
        {"no process filter",
         [&] {
             processes.SetCurSel(0);
             emit processes.activated(0);
         },
         {kNote, kOwnMail, kOtherCall, kOwnCall}},
        // Notes and documents have no switch: they stay when every switch is pressed.
        {"every switch",
         [&] {
             for (int id : {33103, 33104, 33105, 33106, 33108, 33099, 33102, 33107, 33109, 33101,
                            33110, 33111})
                 Press(id);
         },
         {kNote}},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(Events(), s.events) << s.step;
    }
    EXPECT_TRUE(Info().SearchBar()->Action(33104)->isChecked());
    EXPECT_TRUE(Info().IsTypeHidden(2));

    // Another address: the switches hold.
    ShowAddress(kOther);
    EXPECT_TRUE(Events().isEmpty());
    for (int id :
         {33103, 33104, 33105, 33106, 33108, 33099, 33102, 33107, 33109, 33101, 33110, 33111})
        Press(id);
    EXPECT_EQ(Events(), QList<int>{kOwnCall});
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(TesInfoTest, TheAddressesOfAnEventAndASearchOverAllEvents) {
    LogOnUser();
    const int rows = Doc().List().RowCount();
    ShowAddress(kAddress);
    EXPECT_FALSE(Info().SearchBar()->Action(CInfoSearchBar::ID_SAME_EVENT)->isEnabled());
    View().SelectRow(RowOf(kOwnCall));
    EXPECT_EQ(View().SelectedProcess(), 3);
    Press(CInfoSearchBar::ID_SAME_EVENT);
    QList<uint32_t> shown = Doc().Logon().Cache()->Ids().mid(0, Doc().List().RowCount());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (QList<uint32_t>{kAddress, kOther}));
    EXPECT_TRUE(Info().SearchBar()->Action(CInfoSearchBar::ID_SAME_EVENT)->isChecked());
    // Off again: the evaluation's list.
    Press(CInfoSearchBar::ID_SAME_EVENT);
    EXPECT_FALSE(Info().SameEventMode());
    EXPECT_EQ(Doc().List().RowCount(), rows);

    // The copy of the list: a line feed before each row, the type left out.
    ShowAddress(kAddress);
    Press(33106);
    Press(33104);
    ASSERT_EQ(Events(), QList<int>{kNote});
    Press(33104);
    Press(CInfoSearchBar::ID_TO_CLIPBOARD);
    CTesListCtrl& list = *View().List();
    QString expected;
    for (int r = 0; r < list.GetItemCount(); ++r)
        expected += '\n' + QStringList{list.GetItemText(r, 1), list.GetItemText(r, 2),
                                       list.GetItemText(r, 3), list.GetItemText(r, 4)}
                               .join('\t');
    EXPECT_EQ(services.clipboard.Text(), expected);
    EXPECT_EQ(services.clipboard.Text().count('\n'), 3);

    // A search by the process name finds the event once, however many addresses it has; a text
    // searched twice is listed once; the box is empty afterwards.
    CTesComboBox& search = *Info().SearchBar()->SearchCombo();
    for (int pass = 0; pass < 2; ++pass) {
        search.setEditText(QStringLiteral("messe"));
        Press(CInfoSearchBar::ID_SEARCH);
        EXPECT_EQ(Events(), QList<int>{kOwnCall}) << pass;
        EXPECT_TRUE(search.currentText().isEmpty());
        EXPECT_FALSE(Info().SearchBar()->Action(CInfoSearchBar::ID_SEARCH)->isEnabled());
    }
    EXPECT_EQ(search.GetCount(), 2); // "*" and "messe"
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(TesInfoTest, TheProcessModeCanAlwaysBeEndedAndAnEvaluationEndsBothModes) {
    LogOnUser();
    const int rows = Doc().List().RowCount();
    ShowAddress(kAddress);
    QAction* sameProcess = Info().SearchBar()->Action(CInfoSearchBar::ID_SAME_PROCESS);
    View().SelectRow(RowOf(kOwnMail));
    EXPECT_FALSE(sameProcess->isEnabled()); // an event without process
    View().SelectRow(RowOf(kOwnCall));
    Press(CInfoSearchBar::ID_SAME_PROCESS);
    EXPECT_EQ(Doc().List().RowCount(), 2);
    EXPECT_EQ(Info().ProcessRestriction(), 3);
    // The list of another address keeps to the process, and with nothing chosen the mode can
    // still be switched off.
    ShowAddress(kOther);
    EXPECT_EQ(Events(), QList<int>{kOwnCall});
    EXPECT_EQ(View().SelectedRow(), -1);
    Press(CInfoSearchBar::ID_SAME_PROCESS);
    EXPECT_FALSE(Info().SameProcessMode());
    EXPECT_EQ(Info().ProcessRestriction(), -1);
    EXPECT_EQ(Doc().List().RowCount(), rows);

    // An evaluation applied by the document ends the mode with its look, so that the next press
    // lists the event's addresses again.
    ShowAddress(kAddress);
    View().SelectRow(RowOf(kOwnCall));
    Press(CInfoSearchBar::ID_SAME_EVENT);
    ASSERT_TRUE(Info().SameEventMode());
    Doc().Layouts().ApplyEvaluation(*Doc().Layouts().Evaluation());
    EXPECT_FALSE(Info().SameEventMode());
    EXPECT_FALSE(Info().SearchBar()->Action(CInfoSearchBar::ID_SAME_EVENT)->isChecked());
    ShowAddress(kAddress);
    View().SelectRow(RowOf(kOwnCall));
    Press(CInfoSearchBar::ID_SAME_EVENT);
    EXPECT_EQ(Doc().List().RowCount(), 2);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(TesInfoTest, ACommentAddedThroughTheDialogAppearsInTheList) {
    LogOnUser();
    ShowAddress(kAddress);
    View().SelectRow(RowOf(kOwnMail));
    EXPECT_TRUE(View().TipText().isEmpty());
    ASSERT_TRUE(Info().IsCommandEnabled(CInfoSearchBar::ID_COMMENT));
    const QString comment = QStringLiteral("Rückfrage von O'Neill");
    CDialogScript script;
    script.SetText(CommentDlg::IDC_KOMMENT, comment)
        .Select(CommentDlg::IDC_VORGANG, 1)
        .SetText(CommentDlg::IDC_AKTE, QStringLiteral("Angebot 12/26"))
        .Press(IDOK);
    const CDialogScript::Run run = script.RunWhile([this] { Press(CInfoSearchBar::ID_COMMENT); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();

    // The row stays chosen and shows its process, the process's texts and the comment.
    const int row = RowOf(kOwnMail);
    ASSERT_EQ(View().SelectedRow(), row);
    EXPECT_EQ(View().List()->GetItemText(row, CInfoView::ColProcess), "Angebot");
    EXPECT_EQ(View().TipText(),
              QStringLiteral("Vorgang: Angebot\n\nPersönlicher Vorgang: Angebot 12/26\n\n") +
                  comment);
    EXPECT_EQ(View().List()->topLevelItem(row)->toolTip(CInfoView::ColRemark), View().TipText());
    EXPECT_EQ(Value("select KOMMENT from INFODATA where NR = 1020"), comment);
    EXPECT_EQ(Value("select AKTEBEZ from AKTEN where NR = 7 and TESNR = 4"), "Angebot 12/26");
    // The list restricted to the process finds it.
    Info().SearchBar()->ProcessCombo()->SetCurSel(1);
    emit Info().SearchBar()->ProcessCombo()->activated(1);
    EXPECT_EQ(Events(), QList<int>{kOwnMail});
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(TesInfoTest, AnotherUsersEventCannotBeCommented) {
    LogOnUser();
    ShowAddress(kAddress);
    View().SelectRow(RowOf(kOtherCall));
    EXPECT_EQ(View().SelectedUser(), 2);
    EXPECT_FALSE(Info().SearchBar()->Action(CInfoSearchBar::ID_COMMENT)->isEnabled());
    // Run all the same, as a shortcut would: the owner's message, and no dialog.
    services.messages.Answer(IDOK);
    Info().OnCommand(CInfoSearchBar::ID_COMMENT);
    EXPECT_EQ(Shown(), QStringList{texts.GetMsgText(1005)});
    EXPECT_EQ(Value("select KOMMENT from INFODATA where NR = 1010"), " ");
    // Nothing chosen: the command is off.
    View().SelectRow(-1);
    EXPECT_FALSE(Info().IsCommandEnabled(CInfoSearchBar::ID_COMMENT));
}

TES_DB_TEST_SUITE(TesInfoTest);
