// Incoming calls on every backend, from a call monitor writing to the program's socket as one
// would: the caller found by the stored numbers of the visible addresses, his address brought
// forward on the sheet as its mode allows, the call in the call log (with its end once answered
// and hung up) and in the contact history, "Telefonanrufe..." listing the calls, and the line
// in the personal settings.

#include "TesTestSupport.h"

#include "Anschrift.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgAdresse.h"
#include "DlgPersoenlich.h"
#include "DlgTelefondaten.h"
#include "LineInterface.h"
#include "SocketLine.h"
#include "TesCalls.h"
#include "TesComboBox.h"
#include "TesCommands.h"
#include "TesListCtrl.h"
#include "TestWait.h"
#include "TextTable.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "admin/IOUEinst.h"
#include "admin/UEinst.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

class TesDocTestAccess {
public:
    static ILineInterface* Line(CTesDoc& doc) { return doc.Calls().m_pLine.get(); }
};

namespace TesCallsTestLocal {

enum { IdName = 1098 };

// What the caller list is matched against: the stored numbers of three addresses.
struct StoredNumber {
    int tesNr;
    int kind;
    const char* number;
};
constexpr StoredNumber kStored[] = {
    {1, 1, "+49 (89) 12-34 56"},
    {2, 3, "089 654321"}, // with its 0: never the international form
    {3, 2, "+43 1 234567"},
};

} // namespace TesCallsTestLocal

using namespace TesCallsTestLocal;

class TesCallsTest : public TesProgramTest {
protected:
    void SetUp() override {
        TesProgramTest::SetUp();
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qunsetenv("TES_CALL_BACKEND");
        services.profile.WriteProfileString("Telephony", "Backend", "socket");
    }
    void TearDown() override {
        monitor.reset();
        TesProgramTest::TearDown();
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    // The user's line in his settings row; -1: none.
    void SaveLine(int userNr, int line) {
        CUEinst row;
        row.SetUSERNR(userNr);
        row.SetSprache(1);
        row.SetLineDevice(line);
        ASSERT_EQ(CIOUEinst(db.get(), &login).Save(&row, false), 0);
    }
    // The stored numbers, then the user with his line logged on and the monitor connected.
    void LogOnWithLine() {
        for (const StoredNumber& s : kStored)
            Exec(QStringLiteral("update TESKOMM set KOMM%1 = '%2' where TESNR = %3")
                     .arg(QString::number(s.kind), QString::fromLatin1(s.number),
                          QString::number(s.tesNr)));
        SaveLine(1, 0);
        LogOnUser(1);
        ASSERT_TRUE(Doc().Calls().IsTapiStarted());
        monitor = std::make_unique<QLocalSocket>();
        monitor->connectToServer(QDir(runtime.path()).filePath("tes/callmonitor"));
        ASSERT_TRUE(monitor->waitForConnected(TestWait::Limit(2000)));
    }
    // One line of the monitor; returns once the program has handled it.
    void Send(const QByteArray& line) {
        ILineInterface* lineInterface = TesDocTestAccess::Line(Doc());
        ASSERT_NE(lineInterface, nullptr);
        QSignalSpy handled(lineInterface, &ILineInterface::LineEvent);
        monitor->write(line + '\n');
        monitor->flush();
        ASSERT_TRUE(handled.wait(3000)) << line.constData();
    }
    const CCallLogEntry& LastCall() { return Doc().Calls().CallLog().last(); }
    // Whether the contact history holds an incoming-call event of the address with the text.
    bool EventRecorded(long tesNr, const QString& details) {
        return Value(QStringLiteral("select count(*) from INFODATA where TESNR = %1 and TYPE = 2 "
                                    "and DETAILS = %2")
                         .arg(QString::number(tesNr), db->Literal(details))) != "0";
    }
    QString MessagePane() { return Frame().PaneLabel(CMainFrame::MessagePane)->text(); }
    CDlgAdresse* Sheet() { return Doc().SheetHost().AddressSheet(); }
    QLineEdit* NameEdit() {
        QWidget* w = Sheet()->Anschrift()->GetDlgItem(IdName);
        auto* edit = qobject_cast<QLineEdit*>(w);
        return edit ? edit : (w ? w->findChild<QLineEdit*>() : nullptr);
    }
    // Types as the user does, so that the page marks the change.
    void TypeName(const QString& text) {
        QLineEdit* edit = NameEdit();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
    }

    QTemporaryDir runtime;
    QByteArray savedRuntime;
    std::unique_ptr<QLocalSocket> monitor;
};

TEST_P(TesCallsTest, TheCallerIsFoundByTheInternationalFormOfHisNumber) {
    LogOnWithLine();
    EXPECT_EQ(Doc().Calls().CallCountryCode(), "49");
    const struct {
        const char* sent;   // as the monitor writes it
        const char* logged; // the number in the call log
        uint32_t tesNr;     // 0: no address
    } cases[] = {
        // One leading 0: the country code instead.
        {"0891234 56", "089123456", 1},
        // Two: the international prefix, dropped.
        {"0049 89 123456", "004989123456", 1},
        {"00431234567", "00431234567", 3},
        // A "+" in front is the same prefix.
        {"+4989123456", "+4989123456", 1},
        // Stored with its 0, the number is never found in international form.
        {"089654321", "089654321", 0},
        {"0049 89 654321", "004989654321", 0},
        // Without a prefix the number stays as it is; one digit is not searched.
        {"4989123456", "4989123456", 1},
        {"5", "5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        Send(QByteArray("RING callmonitor ") + c.sent);
        EXPECT_EQ(LastCall().number, QString::fromLatin1(c.logged));
        EXPECT_EQ(LastCall().tesNr, c.tesNr);
        EXPECT_EQ(LastCall().direction, CCallLogEntry::Incoming);
        if (c.tesNr != 0) {
            // The caller's address comes forward in the list and on the sheet.
            EXPECT_EQ(Doc().List().CurrentTesNr(), long(c.tesNr));
            ASSERT_NE(Sheet(), nullptr);
            EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
            EXPECT_EQ(long(Sheet()->m_pAdresse->TESNR), long(c.tesNr));
            EXPECT_TRUE(MessagePane().startsWith(Msg(799, {QString()})))
                << MessagePane().toStdString();
        } else {
            EXPECT_EQ(MessagePane(), Msg(792, {QString::fromLatin1(c.logged), LastCall().start}));
        }
        EXPECT_TRUE(EventRecorded(long(c.tesNr), MessagePane()));
    }
    EXPECT_EQ(Doc().Calls().CallLog().size(), qsizetype(std::size(cases)));
}

TEST_P(TesCallsTest, ACallIsLoggedOnceAndEndsWhenTheAnsweredCallHangsUp) {
    using namespace TesCommands;
    LogOnWithLine();
    // No caller id: "xxx", no address, message 792 without a number.
    Send("RING callmonitor");
    ASSERT_EQ(Doc().Calls().CallLog().size(), 1);
    EXPECT_EQ(LastCall().number, "xxx");
    EXPECT_EQ(LastCall().tesNr, 0u);
    EXPECT_EQ(LastCall().userNr, uint32_t(Doc().LogIn()->UserNr));
    EXPECT_TRUE(LastCall().end.isEmpty());
    EXPECT_EQ(MessagePane(), Msg(792, {QString(), LastCall().start}));
    EXPECT_TRUE(EventRecorded(0, MessagePane()));
    EXPECT_EQ(Sheet(), nullptr);

    // Caller information of the answered call is not a new call; hanging up ends it.
    Send("CONNECTED callmonitor");
    Send("RING callmonitor 089123456");
    ASSERT_EQ(Doc().Calls().CallLog().size(), 1);
    Send("IDLE callmonitor");
    const QString end = LastCall().end;
    EXPECT_TRUE(QDateTime::fromString(end, "HH:mm:ss dd.MM.yyyy").isValid()) << end.toStdString();

    // A call that rings and stops unanswered keeps no end; one that rings again is logged again.
    Send("RING callmonitor 089123456");
    Send("RING callmonitor 089123456");
    Send("IDLE callmonitor");
    ASSERT_EQ(Doc().Calls().CallLog().size(), 3);
    EXPECT_EQ(LastCall().tesNr, 1u);
    EXPECT_TRUE(LastCall().end.isEmpty());
    EXPECT_EQ(Doc().Calls().CallLog().first().end, end);

    // Ctrl+T lists them, oldest first.
    CCommandMenus& menus = *Frame().Menus();
    menus.Update();
    EXPECT_EQ(menus.Action(ID_TELEFONANRUFE)->shortcut(), QKeySequence("Ctrl+T"));
    ASSERT_TRUE(menus.Action(ID_TELEFONANRUFE)->isEnabled());
    CAdresse caller;
    ASSERT_TRUE(CIOAdressen(db.get()).Read(1, &caller));
    QList<QStringList> rows;
    int shown = 0;
    const auto run = CDialogScript()
                         .Do([&](CTesDialog& d) {
                             shown = d.Template().id;
                             auto* list = d.Item<CTesListCtrl>(CDlgTelefondaten::IDC_ANRUFE);
                             for (int row = 0; row < list->GetItemCount(); ++row) {
                                 QStringList cells;
                                 for (int column = 0; column < 6; ++column)
                                     cells << list->GetItemText(row, column);
                                 rows << cells;
                             }
                         })
                         .Press(IDOK)
                         .RunWhile([&] { menus.Trigger(ID_TELEFONANRUFE); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(shown, 227);
    const QString user = Doc().LogIn()->GetVollerName();
    const QString contact = QStringLiteral("%1 %2 %3")
                                .arg(caller.FIRMA, caller.VORNAME, caller.NAME)
                                .remove(QRegularExpression(QStringLiteral("^ +")));
    ASSERT_EQ(rows.size(), 3);
    const CCallLog& log = Doc().Calls().CallLog();
    EXPECT_EQ(rows[0], QStringList({Msg(810), user, "", log[0].start, end, "xxx"}));
    EXPECT_EQ(rows[2], QStringList({Msg(810), user, contact, log[2].start, "", "089123456"}));

    // The logoff closes the line and ends the log.
    Doc().Logout();
    EXPECT_FALSE(Doc().Calls().IsTapiStarted());
    EXPECT_TRUE(Doc().Calls().CallLog().isEmpty());
    CSocketLine other;
    ASSERT_EQ(other.Initialize(), 1);
    EXPECT_TRUE(other.Open(0));
}

TEST_P(TesCallsTest, AnOpenSheetShowsTheCallerOnlyWhenItsStateMayBeDropped) {
    LogOnWithLine();
    const QString number = QStringLiteral("089123456");
    const struct {
        const char* state;
        int question; // 0: none
        int answer;
        bool shown;
    } cases[] = {
        {"edit", 0, 0, true},
        {"edit changed", 798, IDNO, false},
        {"edit changed", 798, IDYES, true},
        {"new", 797, IDNO, false},
        {"new", 797, IDYES, true},
        {"search", 796, IDNO, false},
        {"search", 796, IDYES, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.answer));
        const std::string state = c.state;
        if (state.starts_with("edit")) {
            ASSERT_TRUE(Doc().List().MoveToAddress(2, 0));
            Doc().OnAnschrift();
        } else if (state == "new") {
            Doc().OnAdresseNeu();
        } else {
            Doc().OnAdresseSuchen();
        }
        RunPostedEvents();
        ASSERT_NE(Sheet(), nullptr);
        const int mode = Sheet()->m_nMode;
        if (state != "edit")
            TypeName(QStringLiteral("Quirinus"));
        const QString typed = NameEdit()->text();
        const qsizetype questions = Shown().size();
        const qsizetype calls = Doc().Calls().CallLog().size();
        if (c.question != 0)
            services.messages.Answer(c.answer);

        Send("RING callmonitor " + number.toLatin1());
        if (c.question != 0) {
            ASSERT_EQ(Shown().size(), questions + 1);
            EXPECT_EQ(Shown().last(), Msg(c.question, {number}));
        } else {
            EXPECT_EQ(Shown().size(), questions);
        }
        ASSERT_NE(Sheet(), nullptr);
        if (c.shown) {
            EXPECT_EQ(Sheet()->m_nMode, CDlgAdresse::ModeEdit);
            EXPECT_EQ(long(Sheet()->m_pAdresse->TESNR), 1L);
            EXPECT_FALSE(Sheet()->IsModified());
        } else {
            // The sheet keeps what was typed; the call is logged and recorded all the same.
            EXPECT_EQ(Sheet()->m_nMode, mode);
            EXPECT_EQ(NameEdit()->text(), typed);
        }
        ASSERT_EQ(Doc().Calls().CallLog().size(), calls + 1);
        EXPECT_EQ(LastCall().tesNr, 1u);
        EXPECT_TRUE(EventRecorded(1, MessagePane()));

        Sheet()->SetModifiedFlag(false);
        Doc().SheetHost().DropAddressSheet();
        RunPostedEvents();
    }
}

TEST_P(TesCallsTest, ThePersonalSettingsListTheMonitorsLine) {
    // Without a backend there is no line: the start stops after its first status text.
    services.profile.WriteProfileString("Telephony", "Backend", "none");
    SaveLine(1, 0);
    LogOnUser(1);
    EXPECT_FALSE(Doc().Calls().IsTapiStarted());
    EXPECT_FALSE(Doc().Calls().StartCallMonitoring());
    EXPECT_EQ(MessagePane(), Msg(795));
    EXPECT_EQ(Doc().Calls().TapiFindLine(), -1);

    // With the monitor's socket the settings list its line, the user's chosen; the interface
    // they started for the list is stopped again.
    services.profile.WriteProfileString("Telephony", "Backend", "socket");
    using P = CDlgPersoenlich;
    QStringList lines;
    int selected = -2;
    const auto settings = CDialogScript()
                              .Do([&](CTesDialog& d) {
                                  auto* combo = d.Item<CTesComboBox>(P::IDC_TAPI);
                                  for (int i = 0; i < combo->GetCount(); ++i)
                                      lines << combo->GetLBText(i);
                                  selected = combo->GetCurSel();
                              })
                              .Key(0, Qt::Key_Escape)
                              .RunWhile([&] { Doc().OnPersoenlicheEinstellungen(); });
    EXPECT_FALSE(settings.leftOpen);
    EXPECT_EQ(lines, QStringList{CSocketLine::Name()});
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(Doc().Calls().IsTapiStarted());
}

TES_DB_TEST_SUITE(TesCallsTest);
