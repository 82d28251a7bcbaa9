// The note search and the follow-up list in the main program on every backend: the logon
// opens the follow-up list only when something is due, Ctrl+W says so when nothing is, Ctrl+N
// turns the found notes' addresses into the list, the follow-up list turns the list to the
// follow-ups and back, and a note opened from it opens in the sheet, which holds the address.

#include "TesTestSupport.h"

#include "DialogScript.h"
#include "DlgAdresse.h"
#include "SqlTrace.h"
#include "TesCommands.h"
#include "filters/Auswertung.h"
#include "templates/NotizSucheTemplate.h"
#include "templates/WiedervorlageTemplate.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>

#include <utility>

namespace TesNotesTestLocal {

// The clerk who logs on: not an administrator, so he sees only his own follow-ups and those
// for everybody.
constexpr int kClerk = 3;

class TesNotesTest : public TesProgramTest {
protected:
    // A note of level 5 by user 2, due from `vorlage` ("99991231": never) for `wvUserNr`.
    void AddNote(int tesNr, const QString& text, const QString& vorlage, int wvUserNr) {
        Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, NOTIZ2, "
                            "NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVUSERNR, WVENDE, CREATEUSER, "
                            "MODIFYUSER, CREATEDATE, MODIFYDATE) values (%1, 90, 5, 0, '%2', '', "
                            "'', '', '20260101', '%3', %4, '99991231', '%5', '%5', "
                            "'20260101120000', '20260101120000')")
                 .arg(QString::number(tesNr), text, vorlage, QString::number(wvUserNr),
                      FixtureBuilder::Users()[1].fullName));
    }
    // Logs the clerk on with the script acting on what the logon opens; the id of the dialog it
    // opened, 0 for none.
    int LogOnSeeing(CDialogScript& script) {
        int shown = 0;
        script.Do([&shown](CTesDialog& dialog) { shown = dialog.Template().id; }).Press(IDCANCEL);
        const CDialogScript::Run run = script.RunWhile([&] { LogOnUser(kClerk); });
        EXPECT_FALSE(run.leftOpen);
        return shown;
    }
    // The addresses visible to the clerk, as his first logon lists them.
    QList<uint32_t> VisibleRows() {
        Start(StartString(kClerk));
        const QList<uint32_t> rows = Rows();
        EndProgram();
        return rows;
    }
};

TEST_P(TesNotesTest, ALogonOpensTheFollowUpListOnlyWhenSomethingIsDue) {
    const QList<uint32_t> rows = VisibleRows();
    ASSERT_GE(rows.size(), 2);
    const int first = int(rows[0]);
    const QString yesterday = FixtureBuilder::DayFromToday(-1);
    const QString tomorrow = FixtureBuilder::DayFromToday(1);
    const struct {
        const char* label;
        std::function<void()> prepare;
        bool opens;
    } cases[] = {
        {"nothing at all", [] {}, false},
        {"due tomorrow", [&] { AddNote(first, "morgen", tomorrow, kClerk); }, false},
        {"due for another user", [&] { AddNote(first, "andere", yesterday, 4); }, false},
        {"due for him", [&] { AddNote(first, "seine", yesterday, kClerk); }, true},
        {"due for everybody", [&] { AddNote(first, "alle", yesterday, 0); }, true},
        // Tomorrow's birthday, with two days of warning in his personal settings.
        {"an anniversary within his lead days",
         [&] {
             Exec(QStringLiteral("update ADRESSEN set DATUM1 = '1970%1', STUFE = 5 where TESNR = "
                                 "%2")
                      .arg(QDate::currentDate().addDays(1).toString(QStringLiteral("MMdd")),
                           QString::number(first)));
             Exec(QStringLiteral("insert into UEINST (USERNR, BROWSER, MAPI, MAILCODE, SPRACHE) "
                                 "values (%1, ' ', '  2 -1 -1 -1', 0, 1)")
                      .arg(kClerk));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Exec(QStringLiteral("delete from TESNOTIZ where NOTIZNR = 90"));
        Exec(QStringLiteral("delete from UEINST where USERNR = %1").arg(kClerk));
        Exec(QStringLiteral("update ADRESSEN set DATUM1 = '99991231'"));
        c.prepare();
        CDialogScript script;
        int dueReads = 0;
        SqlTrace::SetObserver([&dueReads](const QByteArray& sql) {
            dueReads += sql.contains("FROM TESNOTIZ WHERE TESNOTIZ.VORLAGE <=") ? 1 : 0;
        });
        EXPECT_EQ(LogOnSeeing(script), c.opens ? WiedervorlageTemplate::kTemplate.id : 0);
        SqlTrace::SetObserver({});
        // The due notes are read once, whether the list then opens or not.
        EXPECT_EQ(dueReads, 1);
        EXPECT_TRUE(Doc().IsLoggedOn());
        // The logon says nothing when nothing is due; it ends as every logon does.
        EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
        EXPECT_EQ(Frame().PaneLabel(CMainFrame::MessagePane)->text(), Msg(355));
        EndProgram();
    }
}

TEST_P(TesNotesTest, CtrlWSaysWhenNothingIsDue) {
    LogOnUser(kClerk);
    // Both commands are there for every user.
    for (const auto& [id, key] : {std::pair{TesCommands::ID_WIEDERVORLAGE, "Ctrl+W"},
                                  std::pair{TesCommands::ID_NOTIZSUCHE, "Ctrl+N"}}) {
        const CCommandMenus::State state = Doc().CommandState({CommandItem::Command, id});
        EXPECT_TRUE(state.enabled && state.allowed) << key;
        ASSERT_TRUE(Frame().Menus()->Action(id));
        EXPECT_EQ(Frame().Menus()->Action(id)->shortcut(), QKeySequence(QString::fromLatin1(key)));
    }
    services.messages.Answer(IDOK);
    EXPECT_TRUE(Frame().Menus()->Trigger(TesCommands::ID_WIEDERVORLAGE));
    EXPECT_EQ(Shown(), QStringList{Msg(362)});

    AddNote(int(Rows().first()), "heute", FixtureBuilder::DayFromToday(0), 0);
    CDialogScript script;
    int shown = 0;
    script.Do([&shown](CTesDialog& dialog) { shown = dialog.Template().id; }).Press(IDCANCEL);
    EXPECT_EQ(script.RunWhile([&] { Doc().OnCommand(TesCommands::ID_WIEDERVORLAGE); }).result,
              IDCANCEL);
    EXPECT_EQ(shown, WiedervorlageTemplate::kTemplate.id);
    EXPECT_EQ(Shown(), QStringList{Msg(362)});
}

TEST_P(TesNotesTest, CtrlNMakesTheFoundNotesAddressesTheList) {
    LogOnUser(kClerk);
    const QList<uint32_t> rows = Rows();
    ASSERT_GE(rows.size(), 3);
    AddNote(int(rows[2]), "Rückruf Stadtwerke", "99991231", 0);
    Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, TAGDATUM, "
                        "VORLAGE, WVUSERNR, CREATEUSER) values (%1, 91, 5, 0, 'Stadtwerke "
                        "anrufen', '20260102', '99991231', 0, 'x')")
             .arg(rows[2]));
    AddNote(int(rows[1]), "STADTWERKE Angebot", "99991231", 0);
    using namespace NotizSucheTemplate;
    CDialogScript script;
    script.Type(IDC_BEGRIFF, QStringLiteral("stadtwerke")).Press(IDC_SUCHEN).Press(IDC_NOTIZLISTE);
    EXPECT_EQ(script.RunWhile([&] { Frame().Menus()->Trigger(TesCommands::ID_NOTIZSUCHE); }).result,
              1);
    // By day: both of the first day, the address with two notes once.
    const QList<uint32_t> found = Rows();
    EXPECT_EQ(found.size(), 2);
    EXPECT_TRUE(found.contains(rows[1]) && found.contains(rows[2]));
}

TEST_P(TesNotesTest, TheFollowUpListTurnsTheListToTheFollowUpsAndTheOverviewBack) {
    LogOnUser(kClerk);
    const QList<uint32_t> rows = Rows();
    ASSERT_GE(rows.size(), 3);
    const int before = Doc().Layouts().Evaluation()->FILTERART;
    AddNote(int(rows[0]), "erste", FixtureBuilder::DayFromToday(-2), kClerk);
    AddNote(int(rows[2]), "dritte", FixtureBuilder::DayFromToday(0), 0);
    // Twice: the second time the list already shows the follow-ups.
    for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(time);
        CDialogScript script;
        script.Press(WiedervorlageTemplate::IDC_WIEDERVORLAGELISTE);
        EXPECT_EQ(script.RunWhile([&] { Doc().OnCommand(TesCommands::ID_WIEDERVORLAGE); }).result,
                  1);
        EXPECT_EQ(Doc().Layouts().Evaluation()->FILTERART, -2);
        const QList<uint32_t> due = Rows();
        EXPECT_EQ(due.size(), 2);
        EXPECT_TRUE(due.contains(rows[0]) && due.contains(rows[2]));
    }

    Doc().OnCommand(TesCommands::ID_UEBERBLICKSLISTE);
    EXPECT_EQ(Doc().Layouts().Evaluation()->FILTERART, std::abs(before));
    // The list runs again: it shows the whole set, not the follow-ups any more.
    EXPECT_EQ(Rows(), rows);
}

TEST_P(TesNotesTest, ANoteOpenedFromTheFollowUpListOpensInTheSheetThatHoldsTheAddress) {
    LogOnUser(kClerk);
    const int tesNr = int(Rows().first());
    AddNote(tesNr, "bitte anrufen", FixtureBuilder::DayFromToday(0), kClerk);
    CDialogScript script;
    script.Select(WiedervorlageTemplate::IDC_LISTE, 0).Press(WiedervorlageTemplate::IDC_OEFFNEN);
    EXPECT_EQ(script.RunWhile([&] { Doc().OnCommand(TesCommands::ID_WIEDERVORLAGE); }).result, 1);
    RunPostedEvents();
    CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->m_bReadOnly);
    EXPECT_EQ(sheet->GetActiveIndex(), int(CDlgAdresse::PageNotizen));
    EXPECT_EQ(Value(QStringLiteral("select SEMAPHORE from ADRESSEN where TESNR = %1").arg(tesNr))
                  .trimmed(),
              FixtureBuilder::Users()[kClerk - 1].fullName);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// A sheet opened from the follow-up list, as the logon and Ctrl+W show it, on a due note and on a
// due document, and closed without an edit asks nothing and gives the address free again.
TEST_P(TesNotesTest, ASheetOpenedFromTheFollowUpListAndClosedUnchangedAsksNothingAndFreesIt) {
    const QList<uint32_t> rows = VisibleRows();
    ASSERT_GE(rows.size(), 3);
    const struct {
        bool atLogon;
        bool document;
        int row;
        int wvUserNr; // of the note: the clerk, or 0 for everybody
    } cases[] = {{true, false, 0, kClerk},
                 {false, false, 1, kClerk},
                 {false, false, 0, 0},
                 {false, true, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.atLogon ? "at the logon" : "Ctrl+W") +
                     (c.document ? ", document" : ", note for ") + std::to_string(c.wvUserNr));
        const int tesNr = int(rows[c.row]);
        const QString today = FixtureBuilder::DayFromToday(0);
        if (c.document) {
            // No file: the line opens the sheet only.
            Exec(QStringLiteral("insert into TESDOKS (TESNR, DOKNR, STUFE, PRIVAT, WVUSERNR, "
                                "NOTIZ, PATH, FILENAME, VORLAGE, CREATEUSER, MODIFYUSER) values "
                                "(%1, 1, 5, 0, 0, 'Vertrag', '', '', '%2', '%3', '%3')")
                     .arg(QString::number(tesNr), today,
                          FixtureBuilder::Users()[kClerk - 1].fullName));
        } else {
            AddNote(tesNr, "bitte anrufen", today, c.wvUserNr);
        }
        CDialogScript script;
        script.Select(WiedervorlageTemplate::IDC_LISTE, 0)
            .Press(WiedervorlageTemplate::IDC_OEFFNEN);
        const auto run = script.RunWhile([&] {
            if (c.atLogon)
                LogOnUser(kClerk);
            else
                Doc().OnCommand(TesCommands::ID_WIEDERVORLAGE);
        });
        ASSERT_EQ(run.result, 1);
        RunPostedEvents();
        CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
        ASSERT_TRUE(sheet);
        sheet->show();
        sheet->activateWindow();
        RunPostedEvents();
        // Looked at: the focus walks through the page as the Tab key takes it.
        for (int i = 0; i < 20; ++i) {
            if (QWidget* focus = QApplication::focusWidget()) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(focus, &tab);
                RunPostedEvents();
            }
        }
        sheet->close();
        RunPostedEvents();
        EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
        EXPECT_FALSE(Doc().SheetHost().AddressSheet());
        EXPECT_EQ(
            Value(QStringLiteral("select SEMAPHORE from ADRESSEN where TESNR = %1").arg(tesNr))
                .trimmed(),
            QString());
        Exec(QStringLiteral("delete from TESNOTIZ where TESNR = %1").arg(tesNr));
        Exec(QStringLiteral("delete from TESDOKS where TESNR = %1").arg(tesNr));
    }
}

TES_DB_TEST_SUITE(TesNotesTest);

} // namespace TesNotesTestLocal
