// The administration dialogs worked with keys alone, sent to the control with the focus: what
// Enter does where the focus is, the question before a typed entry is lost, Enter in a field
// with a button of its own, and Tab through the field grid of the groups dialog to the buttons.

#include "DlgBenutzer.h"
#include "DlgBenutzergruppen.h"
#include "DlgDatenschutz.h"
#include "DlgLogdateien.h"
#include "FieldRightsGrid.h"
#include "templates/BenutzerTemplate.h"
#include "templates/BenutzergruppenTemplate.h"
#include "templates/DatenschutzTemplate.h"
#include "templates/LogdateienTemplate.h"

#include "DialogScript.h"
#include "TesListBox.h"
#include "UserDialogsFixture.h"
#include "program/TypedEntry.h"

#include <QTest>

#include <functional>
#include <memory>

namespace KeysOnlyTestLocal {

class KeysOnlyTest : public UserDialogsTest {
protected:
    bool AddToStock(FixtureBuilder& builder) override {
        return UserDialogsTest::AddToStock(builder) && builder.AddCommunicationKinds() &&
               builder.AddFieldNames() && builder.AddAddresses(3, 5, 3);
    }
    template <class Dialog> std::unique_ptr<CTesDialog> Make() {
        auto dialog = std::make_unique<Dialog>();
        dialog->m_pLogIn = &login;
        dialog->m_pIOLogIn = logon.get();
        return dialog;
    }
    QString UserCount() { return Value("select count(*) from ADMINUSER"); }
    QString GroupCount() { return Value("select count(*) from ADMINGRUPPE"); }
};

// A key on the control with the focus, as the user presses it.
void PressOnFocus(CTesDialog& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = dialog.focusWidget();
    QTest::keyClick(focus ? focus : &dialog, key, modifiers);
}

// Tab until the focus is on the control; the controls the focus passed on the way there, empty
// when it never got there.
QList<int> TabsTo(CTesDialog& dialog, int id, int most) {
    QList<int> passed;
    for (int i = 0; i < most; ++i) {
        PressOnFocus(dialog, Qt::Key_Tab);
        if (dialog.FocusedId() == id)
            return passed;
        passed << dialog.FocusedId();
    }
    return {};
}

TEST_P(KeysOnlyTest, EnterDoesWhatTheMarkedButtonSaysAndAsksBeforeATypedEntryIsLost) {
    namespace Log = LogdateienTemplate;
    namespace Users = BenutzerTemplate;
    namespace Privacy = DatenschutzTemplate;
    // The code of one address, stored right-aligned as a number is.
    Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1' where TESNR = 2")
             .arg(QStringLiteral("77").rightJustified(18, ' ')));
    const QString users = UserCount();
    const QString typed = QStringLiteral("klein");
    const struct {
        const char* what;
        std::function<std::unique_ptr<CTesDialog>()> make;
        std::function<void(CDialogScript&)> keys;
        QList<int> answers; // of the questions, in turn
        int result;         // 0: still open when the keys are done
        int focus;          // the control with the focus then, for a dialog still open
        const char* logSwitch = "n";
        std::function<void(CTesDialog&)> shown = {};
    } cases[] = {
        {"log files: Enter as the dialog opens ends it through Beenden",
         [this] { return Make<CDlgLogdateien>(); },
         [](CDialogScript& s) { s.Key(0, Qt::Key_Return); },
         {},
         IDOK,
         0},
        {"log files: Enter on the switch, once Tab has brought the focus there, switches",
         [this] { return Make<CDlgLogdateien>(); },
         [](CDialogScript& s) { s.Key(0, Qt::Key_Tab).Key(0, Qt::Key_Return); },
         {},
         0,
         Log::IDC_AUSSCHALTEN,
         "j",
         [](CTesDialog& d) { EXPECT_EQ(d.DefaultButtonId(), Log::IDC_AUSSCHALTEN); }},
        {"users: Enter without an entry ends the dialog at once",
         [this] { return Make<CDlgBenutzer>(); },
         [](CDialogScript& s) { s.Key(Users::IDC_NAME, Qt::Key_Return); },
         {},
         IDOK,
         0},
        {"users: Enter over a typed name asks; Yes keeps it with the focus in its field",
         [this] { return Make<CDlgBenutzer>(); },
         [&](CDialogScript& s) { s.Type(Users::IDC_NAME, typed).Key(0, Qt::Key_Return); },
         {IDYES},
         0,
         Users::IDC_NAME,
         "n",
         [&](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(Users::IDC_NAME), typed); }},
        {"users: No to the question lets the entry go",
         [this] { return Make<CDlgBenutzer>(); },
         [&](CDialogScript& s) { s.Type(Users::IDC_VOLLERNAME, typed).Key(0, Qt::Key_Return); },
         {IDNO},
         IDOK,
         0},
        {"groups: Enter over a typed name asks as well",
         [this] { return Make<CDlgBenutzergruppen>(); },
         [&](CDialogScript& s) {
             s.Type(BenutzergruppenTemplate::IDC_GRUPPENNAME, typed).Key(0, Qt::Key_Return);
         },
         {IDYES},
         0,
         BenutzergruppenTemplate::IDC_GRUPPENNAME},
        {"privacy: Enter in the address code lists its addresses",
         [this] { return Make<CDlgDatenschutz>(); },
         [](CDialogScript& s) {
             s.Type(Privacy::IDC_ADRESSNUMMER, QStringLiteral("77")).Key(0, Qt::Key_Return);
         },
         {},
         0,
         Privacy::IDC_ADRESSNUMMER,
         "n",
         [](CTesDialog& d) {
             EXPECT_EQ(d.Item<CTesListBox>(Privacy::IDC_ADRESSEN)->GetCount(), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("update ADMININFO set LOGONOFF = 'n'");
        services.messages = TestMessageBox();
        for (int answer : c.answers)
            services.messages.Answer(answer);
        const std::unique_ptr<CTesDialog> dialog = c.make();
        CDialogScript script;
        c.keys(script);
        int focus = 0;
        script.Do([&](CTesDialog& d) {
            focus = d.FocusedId();
            if (c.shown)
                c.shown(d);
        });
        const CDialogScript::Run run = script.RunModal(*dialog);
        EXPECT_EQ(run.leftOpen ? 0 : run.result, c.result);
        if (!c.result) {
            EXPECT_EQ(focus, c.focus);
        }
        EXPECT_EQ(Shown(), QStringList(c.answers.size(), Msg(CTypedEntry::QuestionMessage)));
        EXPECT_EQ(UserCount(), users) << "nothing stored";
        EXPECT_EQ(Value("select LOGONOFF from ADMININFO"), c.logSwitch);
    }
}

// Once a name is typed the grid takes part in the tab order: Tab at its last setting and
// Ctrl+Tab from any cell go on to the buttons, Shift+Tab at its first cell back to the tree.
TEST_P(KeysOnlyTest, TabLeavesTheFieldGridForwardAndBackward) {
    using namespace BenutzergruppenTemplate;
    const int groups = GroupCount().toInt();
    int listed = 0;
    QList<int> passed;
    QPoint leftAt;
    int afterCtrlTab = 0;
    int afterShiftTab = 0;
    QString stored;
    CDialogScript script;
    script.Type(IDC_GRUPPENNAME, QStringLiteral("Aushilfen"))
        .Do([&](CTesDialog& d) {
            CFieldRightsGrid* grid = static_cast<CDlgBenutzergruppen&>(d).Grid();
            for (int row = 0; row < grid->rowCount(); ++row)
                listed += grid->Caption(row).isEmpty() ? 0 : 1;
            // Name, tree, the cells of the grid, then Neu.
            passed = TabsTo(d, IDC_NEU, 2 * listed + 5);
            leftAt = QPoint(grid->currentColumn(), grid->currentRow());

            d.GotoDlgCtrl(IDC_FELDER);
            grid->setCurrentCell(0, CFieldRightsGrid::ValueColumn);
            PressOnFocus(d, Qt::Key_Tab, Qt::ControlModifier);
            afterCtrlTab = d.FocusedId();

            d.GotoDlgCtrl(IDC_FELDER);
            grid->setCurrentCell(0, CFieldRightsGrid::ValueColumn);
            PressOnFocus(d, Qt::Key_Backtab, Qt::ShiftModifier);
            afterShiftTab = d.FocusedId();

            // On to Neu by keys, and Enter there stores the group.
            TabsTo(d, IDC_NEU, 2 * listed + 5);
            PressOnFocus(d, Qt::Key_Return);
            stored = Value("select count(*) from ADMINGRUPPE where GRUPPEBEZ = 'Aushilfen'");
        })
        .Press(IDOK);
    const std::unique_ptr<CTesDialog> dialog = Make<CDlgBenutzergruppen>();
    const CDialogScript::Run run = script.RunModal(*dialog);
    EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("; ").toStdString();
    EXPECT_EQ(run.result, IDOK);
    ASSERT_GT(listed, 1) << "the fixture lists fields";
    EXPECT_TRUE(passed.contains(IDC_FUNKTIONEN) && passed.contains(IDC_FELDER));
    EXPECT_EQ(passed.value(passed.size() - 1), IDC_FELDER) << "Neu follows the grid";
    EXPECT_EQ(leftAt, QPoint(CFieldRightsGrid::ValueColumn, listed - 1)) << "its last setting";
    EXPECT_EQ(afterCtrlTab, IDC_NEU);
    EXPECT_EQ(afterShiftTab, IDC_FUNKTIONEN);
    EXPECT_EQ(stored, "1");
    EXPECT_EQ(GroupCount().toInt(), groups + 1);
    EXPECT_TRUE(Shown().isEmpty()) << "Neu stored the entry: Beenden asks nothing";
}

TES_DB_TEST_SUITE(KeysOnlyTest);

} // namespace KeysOnlyTestLocal
