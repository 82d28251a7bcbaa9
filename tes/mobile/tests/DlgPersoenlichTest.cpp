// The personal settings on every backend: a new user's row takes only user 1's fonts and
// colours and is written at once; "Archivieren" writes what the next logon reads; the table
// lock keeps a second user out while the dialog is open; stored lead days of another length,
// typed lead days out of range, and the line of incoming calls.

#include "DlgPersoenlich.h"

#include "DialogScript.h"
#include "ExDatabase.h"
#include "FixtureBuilder.h"
#include "LogFontQt.h"
#include "RawOdbc.h"
#include "admin/IOUEinst.h"
#include "admin/UEinst.h"
#include "logon/IOLogIn.h"
#include "testing/DataTestFixture.h"
#include "testing/TestFonts.h"

#include <QLabel>

#include <cmath>

namespace DlgPersoenlichTestLocal {

using D = CDlgPersoenlich;

// Records what the dialog asks of the document; the lines and the line support as a test sets
// them.
class Document : public CPersoenlichDocument {
public:
    // Sixty blank captions with three of them named. Index 47 stays blank on purpose: the third
    // date field then has no name to show and falls back to "Datum3:".
    explicit Document(CTextTable* texts) : m_texts(texts) {
        captions = QStringList(60, QString());
        captions[45] = QStringLiteral("Geburtstag");
        captions[46] = QString::fromUtf8("Jubiläum");
        captions[48] = QStringLiteral("Namenstag");
    }
    CTextTable* Texts() const override { return m_texts; }
    const QStringList& FieldCaptions() const override { return captions; }
    // Joins one call into one string, for example "Neue Liste/#123456/Mono Zwei/#00ff00", so a
    // test compares fonts, colours and the number of calls in a single list.
    void ApplyDisplayFonts(const LogFont& list, const QColor& listColor, const LogFont& report,
                           const QColor& reportColor) override {
        applied << list.lfFaceName + '/' + listColor.name() + '/' + report.lfFaceName + '/' +
                       reportColor.name();
    }
    void OnDin5008(int mode) override { dinModes << mode; }
    bool IsTapiStarted() const override { return started; }
    // Takes its outcome from canStart, so a test decides whether telephony comes up; the call is
    // recorded in either case.
    bool TapiInitialize() override {
        calls << "init";
        started = canStart;
        return started;
    }
    void TapiFindLine() override { calls << "find"; }
    QList<std::pair<QString, int>> Lines() const override { return lines; }
    void StartCallMonitoring() override { calls << "start"; }
    // Records the call and leaves started as it is.
    void StopCallMonitoring() override { calls << "stop"; }

    QStringList captions;
    QStringList applied;
    QList<int> dinModes;
    QStringList calls;
    bool started = false;
    bool canStart = false;
    // Each pair is a line's name and its number; the number, not the position in the list, ends up
    // in login.Browser and the BROWSER column.
    QList<std::pair<QString, int>> lines;

private:
    CTextTable* m_texts;
};

// Reads the four lead-day fields as text, in order. It relies on their control ids following one
// another from IDC_VORLAUF1.
QStringList LeadDays(CTesDialog& d) {
    QStringList days;
    for (int i = 0; i < 4; ++i)
        days << d.GetDlgItemText(D::IDC_VORLAUF1 + i);
    return days;
}

} // namespace DlgPersoenlichTestLocal

class DlgPersoenlichTest : public DataTest {
protected:
    using Document = DlgPersoenlichTestLocal::Document;
    using D = CDlgPersoenlich;

    void CreateTables() override {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        // The && keeps the users from being added when the schema could not be created, so
        // LastError() still describes the first failure.
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups())
            << builder.LastError().toStdString();
        logon = std::make_unique<CIOLogIn>(QStringLiteral("A"), &login, &texts);
        ASSERT_EQ(logon->DBOpen(ConnectString()), 0);
        // MariaDB by default reads a backslash in a string literal as an escape character, so it
        // has to be doubled there and must not be on the other backends. The setting belongs to a
        // connection, hence the loop over the three.
        for (CExDatabase* connection : {logon->GetDB1(), logon->GetDB2(), logon->GetDB3()})
            connection->SetEscapeBackslash(Kind() == TestBackend::MariaDB);
        // A clerk without a settings row of his own.
        SetUser(login, 3);
    }
    void TearDown() override {
        // The connections were opened without the logon's steps: there is no logoff to log.
        login.SetUserNr(0);
        // Released before the base class tears down, while the login record and the text table it
        // was given pointers to still stand.
        logon.reset();
        DataTest::TearDown();
    }
    // User numbers count from 1 and the fixture list from 0: user 3 is entry 2. A number of 0 or
    // beyond the list would index outside it.
    static void SetUser(CLogIn& record, int userNr) {
        const FixtureUser& user = FixtureBuilder::Users()[userNr - 1];
        record.SetUserNr(user.userNr);
        record.SetVollerName(user.fullName);
    }
    static QString FullName(int userNr) { return FixtureBuilder::Users()[userNr - 1].fullName; }
    // Writes a row as the user-management program leaves it.
    void AddRow(int userNr, const LogFont& list, int listColor, const LogFont& report,
                int reportColor, const QString& mapi, int device, int sprache, int mailCode) {
        // Goes straight to the table class, past the dialog, so a test can store values the dialog
        // itself would not write, such as lead days of a wrong length.
        CUEinst row;
        row.SetUSERNR(userNr);
        CIOUEinst::LogFontsToRow(&list, &report, &row);
        row.SetLfColor(listColor);
        row.SetBLfColor(reportColor);
        row.SetMAPI(mapi);
        row.SetLineDevice(device);
        row.SetSprache(sprache);
        row.SetMAILCODE(mailCode);
        // A name that is none of the dialog's users: if CREATEUSER still reads "Verwaltung" after
        // archiving, the row was updated and not created anew.
        row.SetCreateUser(QStringLiteral("Verwaltung"));
        row.SetModifyUser(QStringLiteral("Verwaltung"));
        CIOUEinst table(logon->GetDB1(), &login);
        ASSERT_EQ(table.Save(&row, false), 0);
    }
    // Gives user 1 a language, line, reminders and MAILCODE that differ from what a new user
    // should get, so copying too much becomes visible. The colours keep red in the lowest byte:
    // 0x0000FF is red and is stored as 255, 0x00FF00 is green and is stored as 65280.
    void AddUserOnesRow() {
        AddRow(1, TestFont("Serif Eins", -16, 700, true), 0x0000FF,
               TestFont("Mono Zwei", -13, 400, false), 0x00FF00, QStringLiteral(" 10 20 30 40"), 7,
               2, 21);
    }
    // The user's row as "column=value" of the columns a test looks at.
    QString Row(int userNr, const char* columns) {
        QStringList values;
        for (const QString& column : QString::fromLatin1(columns).split(','))
            values << column + '=' +
                          Value(QStringLiteral("select %1 from UEINST where USERNR = %2")
                                    .arg(column, QString::number(userNr)));
        return values.join(' ');
    }
    void Prepare(D& dialog, Document& document, CLogIn& record, CIOLogIn* procedure) {
        dialog.m_pDoc = &document;
        dialog.m_pLogIn = &record;
        dialog.m_pIOLogIn = procedure;
        // Replaces the font chooser, so no window waits for input. The lambda reads chosenFamily
        // and chosenColor when the button is pressed, so a test may set them after Prepare as
        // well.
        dialog.m_chooseFont = [this](QFont* font, QColor* color) {
            fontsAsked << font->family();
            // An empty family plays the user who cancels: the request is recorded, but font and
            // colour stay untouched.
            if (chosenFamily.isEmpty())
                return false;
            *font = QFont(chosenFamily);
            // These two values come back in the row as LFHEIGHT=-20 and LFWEIGHT=700; a negative
            // height is the character height in pixels.
            font->setPixelSize(20);
            font->setBold(true);
            if (chosenColor.isValid())
                *color = chosenColor;
            return true;
        };
    }
    // Every scripted run goes through here, so each one also checks that the dialog was closed and
    // that no step of the script failed.
    CDialogScript::Run Run(D& dialog, const CDialogScript& script) {
        const CDialogScript::Run run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
        return run;
    }
    // The name of the user holding the lock on UEINST, blank when it is free. Callers trim it
    // before comparing.
    QString Lock() { return Value("select SEMAPHORE from DBINFO where TABLENAME = 'UEINST'"); }

    // Created in CreateTables and released in TearDown.
    std::unique_ptr<CIOLogIn> logon;
    Document document{&texts};
    QStringList fontsAsked;
    QString chosenFamily;
    QColor chosenColor;
};

TEST_P(DlgPersoenlichTest, ANewUserTakesUserOnesFontsOnlyAndArchiveWritesWhatTheNextLogonReads) {
    AddUserOnesRow();
    // The values a logon would leave. MAILCODE is ten times the DIN mode plus the list behaviour,
    // so mode 1 and behaviour 0 are expected as 10 in the new row, and 2 and 1 as 21 after
    // archiving.
    login.SetSprache(1);
    login.SetListenVerhalten(0);
    login.SetDinModus(1);
    chosenFamily = QStringLiteral("Neue Liste");
    // Three different bytes, so swapped channels would show. The colour appears as "#123456" on
    // the display, but the row keeps red lowest: 0x563412, which is 5649426.
    chosenColor = QColor(0x12, 0x34, 0x56);
    D dialog;
    Prepare(dialog, document, login, logon.get());
    CDialogScript script;
    // Building the chain executes nothing; the lambdas run later inside Run, so the objects they
    // refer to must live until then.
    script
        .Do([&](CTesDialog& d) {
            // Written at once: user 1's fonts and colours, the user's own language, no line,
            // no reminders, the list behaviour and DIN mode of the logon.
            EXPECT_EQ(Row(3, "LFFACENAME,LFHEIGHT,LFWEIGHT,LFITALIC,LFCOLOR,BLFFACENAME,BLFCOLOR"),
                      "LFFACENAME=Serif Eins LFHEIGHT=-16 LFWEIGHT=700 LFITALIC=1 LFCOLOR=255 "
                      "BLFFACENAME=Mono Zwei BLFCOLOR=65280");
            EXPECT_EQ(Row(3, "SPRACHE,MAPI,BROWSER,MAILCODE,CREATEUSER,MODIFYUSER"),
                      "SPRACHE=1 MAPI= -1 -1 -1 -1 BROWSER=-1 MAILCODE=10 CREATEUSER=" +
                          FullName(3) + " MODIFYUSER=" + FullName(3));
            // The lock is taken by opening the dialog, not by archiving.
            EXPECT_EQ(Lock().trimmed(), FullName(3));
            auto* sample = d.Item<QLabel>(D::IDC_LISTE_SCHRIFT);
            EXPECT_EQ(sample->text(), "Serif Eins");
            EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(255, 0, 0));
            // Converts the pixel height to points with the screen's own resolution: 16 pixels are
            // 12 points at 96 dpi. A fixed number would fail on other screens.
            const int points = int(std::lround(16 * 72.0 / d.logicalDpiY()));
            EXPECT_EQ(d.GetDlgItemText(D::IDC_LISTE_GROESSE),
                      QStringLiteral("%1 Punkt, Serif Eins").arg(points));
            EXPECT_EQ(d.GetDlgItemText(D::IDC_BERICHT_SCHRIFT), "Mono Zwei");
            EXPECT_EQ(DlgPersoenlichTestLocal::LeadDays(d), QStringList(4, "-1"));
            // The list position is one less than the language number: language 1 is entry 0.
            EXPECT_EQ(d.Item<CTesComboBox>(D::IDC_SPRACHE)->GetCurSel(), 0);
            EXPECT_EQ(d.GetCheckedRadioButton(D::IDC_DIN_ADRESSE, D::IDC_DIN_GESCHAEFTLICH),
                      int(D::IDC_DIN_PERSOENLICH));
            EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_WIE_WINDOWS), 0);
            // The date fields by their names; one without a name by the dialog's own.
            EXPECT_EQ(d.GetDlgItemText(D::IDC_DATUM1), "Geburtstag");
            EXPECT_EQ(d.GetDlgItemText(D::IDC_DATUM1 + 1), QString::fromUtf8("Jubiläum"));
            EXPECT_EQ(d.GetDlgItemText(D::IDC_DATUM1 + 2), "Datum3:");
        })
        .Press(D::IDC_DIN_GESCHAEFTLICH)
        .Press(D::IDC_WIE_WINDOWS)
        .Select(D::IDC_SPRACHE, 1)
        .SetText(D::IDC_VORLAUF1, QStringLiteral("5"))
        .SetText(D::IDC_VORLAUF1 + 1, QStringLiteral("3x"))
        .Do([](CTesDialog& d) { d.SendNotify(D::IDC_VORLAUF1 + 1, Notify::KillFocus); })
        .SetText(D::IDC_VORLAUF1 + 2, QStringLiteral("364"))
        // Not checked by a focus change before the button: the archive checks it.
        .SetText(D::IDC_VORLAUF1 + 3, QStringLiteral("365"))
        .Press(D::IDC_LISTE_AENDERN)
        .Do([&](CTesDialog& d) {
            // Leaving the field replaced "3x" by -1, the value for no reminder, instead of keeping
            // the leading digit.
            EXPECT_EQ(d.GetDlgItemText(D::IDC_VORLAUF1 + 1), "-1");
            EXPECT_EQ(d.Item<QLabel>(D::IDC_LISTE_SCHRIFT)->text(), "Neue Liste");
            // Cuts off the part before the comma, since the point size depends on the screen
            // resolution.
            EXPECT_EQ(d.GetDlgItemText(D::IDC_LISTE_GROESSE).section(',', 1), " Neue Liste");
            // Nothing is stored before "Archivieren".
            EXPECT_EQ(Row(3, "MAILCODE,SPRACHE,LFFACENAME"),
                      "MAILCODE=10 SPRACHE=1 LFFACENAME=Serif Eins");
        })
        .Press(D::IDC_ANZEIGE)
        .Press(D::IDC_ARCHIVIEREN)
        .Key(0, Qt::Key_Escape);
    // Archiving leaves the dialog open, so it is Escape that ends the run, and its result is
    // IDCANCEL although the settings were stored.
    EXPECT_EQ(Run(dialog, script).result, IDCANCEL);
    // The chooser is opened once and offered the font in use, here the one taken over from user 1.
    EXPECT_EQ(fontsAsked, QStringList{"Serif Eins"});
    // The display button passes on the new list font together with the unchanged report font,
    // before anything is archived.
    EXPECT_EQ(document.applied, QStringList{"Neue Liste/#123456/Mono Zwei/#00ff00"});
    // The logon's mode first, then the user's choice; both act at once.
    EXPECT_EQ(document.dinModes, QList<int>({1, 2}));
    EXPECT_EQ(login.DinModus, 2);
    EXPECT_EQ(login.ListenVerhalten, 1);
    // MAPI holds four lead days, each right-aligned in three characters: 5, -1, 364 and -1 become
    // "  5", " -1", "364" and " -1". The last one was typed as 365, just past the largest accepted
    // value, and was corrected by the archive itself.
    EXPECT_EQ(Row(3, "MAILCODE,SPRACHE,MAPI,BROWSER,LFFACENAME,LFHEIGHT,LFWEIGHT,LFCOLOR,"
                     "BLFFACENAME,MODIFYUSER"),
              "MAILCODE=21 SPRACHE=2 MAPI=  5 -1364 -1 BROWSER=-1 LFFACENAME=Neue Liste "
              "LFHEIGHT=-20 LFWEIGHT=700 LFCOLOR=5649426 BLFFACENAME=Mono Zwei MODIFYUSER=" +
                  FullName(3));
    EXPECT_EQ(Lock().trimmed(), "");
    // User 1's row is left as it was.
    EXPECT_EQ(Row(1, "MAILCODE,MAPI,BROWSER,SPRACHE"),
              "MAILCODE=21 MAPI= 10 20 30 40 BROWSER=7 SPRACHE=2");

    // The next logon reads the modes, the reminders and the language; its marks statement is
    // written for the database system the logon names.
    login.SetDBMS(logon->GetDB1()->GetDBMSName().toUpper());
    // The record is set to values other than the archived ones, so the expectations after LogUser
    // can be met only by reading the row.
    login.SetDinModus(0);
    login.SetListenVerhalten(0);
    login.SetSprache(1);
    login.SetMAPI(QString());
    ASSERT_EQ(logon->LogUser(true), 0);
    EXPECT_EQ(login.DinModus, 2);
    EXPECT_EQ(login.ListenVerhalten, 1);
    EXPECT_EQ(login.Sprache, 2);
    EXPECT_EQ(login.MAPI, "  5 -1364 -1");
}

TEST_P(DlgPersoenlichTest, ASecondUserIsRefusedWhileTheDialogIsOpenAndGetsItAfter) {
    // The holder counts as logged on.
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'A_________' where USERNR = 3"));
    // The second user gets a login record and connections of his own, so the lock has to work
    // through the database and not through shared objects.
    CLogIn other;
    CIOLogIn otherLogon(QStringLiteral("A"), &other, &texts);
    ASSERT_EQ(otherLogon.DBOpen(ConnectString()), 0);
    otherLogon.GetDB1()->SetEscapeBackslash(Kind() == TestBackend::MariaDB);
    // The logon clears the login record: it is filled after.
    SetUser(other, 2);
    Document otherDocument(&texts);

    D dialog;
    Prepare(dialog, document, login, logon.get());
    CDialogScript script;
    script
        .Do([&](CTesDialog&) {
            // The answer is laid ready before DoModal, which shows its message and waits for a
            // reply inside the call.
            services.messages.Answer(IDOK);
            D refused;
            Prepare(refused, otherDocument, other, &otherLogon);
            // This dialog runs nested in the script step of the first one, while that one still
            // holds the lock. It has no script to close it, so the call returns because the dialog
            // is refused.
            EXPECT_NE(refused.DoModal(), IDOK);
            // Guards first() below, which needs at least one message.
            ASSERT_EQ(Shown().size(), 1);
            // Compares the opening line of message 336 with the holder's name filled in; the rest
            // of the text is left open.
            EXPECT_TRUE(Shown().first().startsWith(Msg(336, {FullName(3)}).section('\n', 0, 0)))
                << Shown().first().toStdString();
            // A refused user leaves no trace: the settings row that opening normally writes at
            // once is not there, and the document was told no DIN mode.
            EXPECT_EQ(Row(2, "USERNR"), "USERNR=<none>");
            EXPECT_TRUE(otherDocument.dinModes.isEmpty());
        })
        .Key(0, Qt::Key_Escape);
    Run(dialog, script);

    // The first dialog object still exists here and is merely closed, so it is the closing, not
    // the destructor, that has to free the lock.
    D after;
    Prepare(after, otherDocument, other, &otherLogon);
    CDialogScript afterScript;
    afterScript.Do([&](CTesDialog&) { EXPECT_EQ(Lock().trimmed(), FullName(2)); })
        .Key(0, Qt::Key_Escape);
    EXPECT_EQ(Run(after, afterScript).result, IDCANCEL);
    EXPECT_EQ(Row(2, "USERNR"), "USERNR=2");
    // Still the one message from the refusal: the second attempt opened without any.
    EXPECT_EQ(Shown().size(), 1);
    // As in TearDown, the number is cleared before otherLogon is destroyed, so that no logoff is
    // logged for a user who did not log on. The local otherLogon goes before other, which it
    // points to.
    other.SetUserNr(0);
}

TEST_P(DlgPersoenlichTest, StoredLeadDaysOfAnotherLengthShowNoReminderAndTheRowKeepsTheRest) {
    // The text is cut into threes without separators: "  0364 -1  7" gives 0, 364, -1 and 7. Valid
    // text has twelve characters; those with 11, 13 and 1 show -1 in all four fields rather than a
    // partly read set.
    struct Case {
        const char* mapi;
        QStringList shown;
    } const cases[] = {
        {" 10 20 30 40", {"10", "20", "30", "40"}},
        {"  0364 -1  7", {"0", "364", "-1", "7"}},
        {" 10 20 30 4", {"-1", "-1", "-1", "-1"}},
        {" 10 20 30 400", {"-1", "-1", "-1", "-1"}},
        {"M", {"-1", "-1", "-1", "-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapi);
        // Each case starts from an empty table and then gets a row for user 3 alone, so nothing
        // can come from user 1 or from the case before.
        Exec("delete from UEINST");
        AddRow(3, TestFont("Eigene", -12, 400, false), 0x000080,
               TestFont("Bericht", -14, 400, false), 0x008000, QString::fromLatin1(c.mapi), -1, 2,
               1);
        // Mode 0 and behaviour 1 match the MAILCODE of 1 in the row, so archiving without a change
        // must store the same 1 again.
        login.SetListenVerhalten(1);
        login.SetDinModus(0);
        D dialog;
        Prepare(dialog, document, login, logon.get());
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(DlgPersoenlichTestLocal::LeadDays(d), c.shown);
                EXPECT_EQ(d.Item<CTesComboBox>(D::IDC_SPRACHE)->GetCurSel(), 1);
                EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_WIE_WINDOWS), 1);
                EXPECT_EQ(d.GetDlgItemText(D::IDC_BERICHT_SCHRIFT), "Bericht");
            })
            .Press(D::IDC_ARCHIVIEREN)
            .Key(0, Qt::Key_Escape);
        Run(dialog, script);
        // Text of the right length goes back character for character; for the others, archiving
        // replaces the old text by four times -1. The remaining columns must survive in both
        // cases.
        const QString stored = c.shown == QStringList(4, "-1") ? QStringLiteral(" -1 -1 -1 -1")
                                                               : QString::fromLatin1(c.mapi);
        EXPECT_EQ(Row(3, "MAPI,MAILCODE,SPRACHE,LFFACENAME,LFCOLOR,CREATEUSER"),
                  "MAPI=" + stored +
                      " MAILCODE=1 SPRACHE=2 LFFACENAME=Eigene LFCOLOR=128 CREATEUSER=Verwaltung");
    }
    // Neither the user's row nor user 1's: the dialog's own font in black, written at once.
    Exec("delete from UEINST");
    D dialog;
    Prepare(dialog, document, login, logon.get());
    // The default font differs between machines, so its name is read from the open dialog and then
    // compared with what was stored.
    QString face;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { face = d.GetDlgItemText(D::IDC_LISTE_SCHRIFT); })
        .Key(0, Qt::Key_Escape);
    Run(dialog, script);
    // An empty name would let the comparison below succeed with empty columns.
    EXPECT_FALSE(face.isEmpty());
    EXPECT_EQ(Row(3, "LFFACENAME,BLFFACENAME,LFCOLOR,BLFCOLOR,MAPI"),
              "LFFACENAME=" + face + " BLFFACENAME=" + face +
                  " LFCOLOR=0 BLFCOLOR=0 MAPI= -1 -1 -1 -1");
}

TEST_P(DlgPersoenlichTest, TheLineOfIncomingCallsActsAtOnceAndSwitchingOffStopsNothing) {
    document.lines = {{QStringLiteral("Leitung Zentrale"), 3},
                      {QStringLiteral("Leitung Vertrieb"), 5}};
    // Lists the state of telephony before opening and the calls that opening must make. If the
    // start fails, neither a search nor a stop follows the "init".
    struct Case {
        const char* name;
        bool started, canStart;
        QStringList calls;
    } const cases[] = {
        // Started here only to find the lines, and stopped again.
        {"not started", false, true, {"init", "find", "stop"}},
        {"running", true, true, {"find"}},
        {"cannot start", false, false, {"init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document is shared by the three cases, so its record and its state are set back for
        // each.
        document.calls.clear();
        document.started = c.started;
        document.canStart = c.canStart;
        // Number 5 is the second entry of the lines, so position 1 is expected. The selection
        // follows this record and not the table: from the second pass on, the row still holds the
        // -1 archived by the pass before.
        login.SetBrowser(5);
        D dialog;
        Prepare(dialog, document, login, logon.get());
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                auto* lines = d.Item<CTesComboBox>(D::IDC_TAPI);
                // Both lines are offered even when telephony cannot start, so the stored choice
                // stays visible.
                EXPECT_EQ(lines->GetCount(), 2);
                EXPECT_EQ(lines->GetCurSel(), 1);
                EXPECT_EQ(document.calls, c.calls);
            })
            .Select(D::IDC_TAPI, 0)
            .Press(D::IDC_ARCHIVIEREN)
            .Do([&](CTesDialog&) {
                // Entry 0 stands for line number 3, and that number reaches the login record and
                // the row alike.
                EXPECT_EQ(login.Browser, 3);
                EXPECT_EQ(document.calls.last(), "start");
                EXPECT_EQ(Row(3, "BROWSER"), "BROWSER=3");
            })
            .Press(D::IDC_TAPI_AUS)
            .Press(D::IDC_ARCHIVIEREN)
            .Key(0, Qt::Key_Escape);
        Run(dialog, script);
        EXPECT_EQ(login.Browser, -1);
        // Exactly one "start" comes after the calls made on opening: switching the line off stores
        // -1 but adds no "stop", and neither does closing the dialog.
        EXPECT_EQ(document.calls, c.calls + QStringList{"start"});
        EXPECT_EQ(Row(3, "BROWSER"), "BROWSER=-1");
    }
    // Help in the user's language.
    texts.SetLanguage(2);
    D dialog;
    Prepare(dialog, document, login, logon.get());
    CDialogScript script;
    script
        .Do([](CTesDialog& d) {
            EXPECT_EQ(d.GetWindowText(), "Personal User Defaults");
            EXPECT_EQ(d.GetDlgItemText(D::IDC_ARCHIVIEREN), "Archive");
        })
        .Key(0, Qt::Key_F1)
        .Key(0, Qt::Key_Escape);
    Run(dialog, script);
    // Guards last() below, which needs at least one recorded topic.
    ASSERT_FALSE(services.help.Topics().isEmpty());
    EXPECT_EQ(services.help.Topics().last().fileNumber, 1);
    EXPECT_EQ(services.help.Topics().last().topic, "/avpe.htm");
}

// Parameterised tests run only once they are instantiated; this gives the suite its backends,
// which the tests see through Kind() and ConnectString().
TES_DB_TEST_SUITE(DlgPersoenlichTest);
