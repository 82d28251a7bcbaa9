// The mobile copy's command of the main program on every backend: for whom it is usable, the
// red addresses it needs without a copy out, and a logon with a copy out, which opens the
// dialog first and ends when the user logs off there to work on his copy.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgMobil.h"
#include "TesCommands.h"
#include "admin/AdminUser.h"
#include "templates/MobilTemplate.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

using namespace TesCommands;

class TesMobilTest : public TesProgramTest {
protected:
    static constexpr int kClerk = 3;
    QString Key() const {
        return CAdminUser::MobileKey(kClerk, FixtureBuilder::Users()[kClerk - 1].fullName);
    }
    void SetScheme(int userNr, const QString& scheme) {
        Exec(QStringLiteral("update ADMINUSER set POS1 = '%1' where USERNR = %2")
                 .arg(scheme, QString::number(userNr)));
    }
    // The clerk's copy has been out since the time.
    void CopyOut() {
        Exec(QStringLiteral("update ADMINUSER set POS1 = '3', POS2 = '01.03.2026 10:11:12', "
                            "CHECK1 = '%1' where USERNR = %2")
                 .arg(Key(), QString::number(kClerk)));
    }
    QString Column(const char* column) {
        return Value(QStringLiteral("select %1 from ADMINUSER where USERNR = %2")
                         .arg(QLatin1String(column), QString::number(kClerk)))
            .trimmed();
    }
    void Check(const CDialogScript::Run& run) {
        EXPECT_FALSE(run.leftOpen);
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join('|').toStdString();
    }
};

TEST_P(TesMobilTest, TheCommandIsForMobileUsersWhoAreNoAdministratorsOffTheirCopy) {
    const struct {
        int userNr;
        const char* scheme;
        bool usable;
    } cases[] = {
        {kClerk, "0", false},
        {kClerk, "3", true},
        {4, "1", true},
        {1, "4", false}, // an administrator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userNr);
        SCOPED_TRACE(c.scheme);
        SetScheme(c.userNr, QString::fromLatin1(c.scheme));
        LogOnUser(c.userNr);
        Frame().Menus()->Update();
        EXPECT_EQ(Frame().Menus()->Action(ID_MOBIL)->isEnabled(), c.usable);
        if (c.usable) {
            // Logged on to the copy itself, whatever the case of its name.
            const QString dsn = Doc().LogIn()->DSN;
            Doc().LogIn()->SetDSN(Doc().LogIn()->GetMobilSemaphore().toLower());
            EXPECT_FALSE(Doc().MobilCommandUsable());
            Doc().LogIn()->SetDSN(dsn);
        }
        EndProgram();
    }
}

TEST_P(TesMobilTest, WithoutACopyOutTheDialogNeedsRedAddresses) {
    SetScheme(kClerk, QStringLiteral("3"));
    LogOnUser(kClerk);
    Doc().ListModel()->ClearMarks();
    services.messages.Answer(IDOK);
    Doc().OnMobil();
    EXPECT_EQ(Shown().last(), Msg(619));
    EXPECT_EQ(services.messages.Pending(), 0);

    Doc().ListModel()->MarkRows(1, 2, true);
    int shown = 0;
    bool noCopy = false;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            shown = d.Template().id;
            noCopy = static_cast<CDlgMobil&>(d).NoCopy();
        })
        .Press(IDCANCEL);
    Check(script.RunWhile([this] { Frame().Menus()->Trigger(ID_MOBIL); }));
    EXPECT_EQ(shown, 242);
    EXPECT_TRUE(noCopy);
    EXPECT_TRUE(Doc().IsLoggedOn());
}

TEST_P(TesMobilTest, ALogonWithACopyOutOpensTheDialogFirst) {
    CopyOut();

    // "Abmelden": the user works on his copy, the logon ends there, without a further box.
    services.messages.Answer(IDOK);
    CDialogScript logOff;
    bool copyOut = false;
    logOff.Do([&](CTesDialog& d) { copyOut = !static_cast<CDlgMobil&>(d).NoCopy(); })
        .Press(IDCANCEL);
    Check(logOff.RunWhile([this] { Start(StartString(kClerk)); }));
    EXPECT_TRUE(copyOut);
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Shown(), QStringList{Msg(900)});
    EXPECT_EQ(Column("CHECK1"), Key());
    EndProgram();

    // "Verwerfen...": the copy is dropped and the logon goes on.
    services.messages.Answer({IDOK, IDYES});
    CDialogScript discard;
    discard.Press(MobilTemplate::IDC_VERWERFEN);
    Check(discard.RunWhile([this] { Start(StartString(kClerk)); }));
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_TRUE(Column("CHECK1").isEmpty());
    EXPECT_TRUE(Column("POS2").isEmpty());
    EXPECT_EQ(Column("AKTIVIN"), "__A_______");
}

// A clerk takes two red addresses along and comes back: the check-out logs him off with the
// copy at the chosen place; his next logon opens the dialog with the copy out and its data
// source found, and the check-in puts the report on the clipboard and ends the copy.
TEST_P(TesMobilTest, ACheckOutLogsOffAndTheNextLogonChecksTheCopyIn) {
    SetScheme(kClerk, QStringLiteral("3"));
    LogOnUser(kClerk);
    Doc().ListModel()->MarkRows(1, 2, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(CDlgMobil::ProposedFileName(Key()));
    services.messages.Answer(IDOK);
    CDialogScript checkOut;
    checkOut
        .Do([&path](CTesDialog& d) {
            static_cast<CDlgMobil&>(d).m_chooseFile = [&path](const QString&, const QStringList&) {
                return path;
            };
        })
        .Press(MobilTemplate::IDC_DURCHSUCHEN)
        .Press(IDOK);
    Check(checkOut.RunWhile([this] { Frame().Menus()->Trigger(ID_MOBIL); }));
    ASSERT_TRUE(QFile::exists(path)) << Shown().join('|').toStdString();
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_EQ(Column("CHECK1"), Key());
    ASSERT_EQ(services.desktop.Shortcuts().size(), 1);
    EXPECT_EQ(services.desktop.Shortcuts().first().name, Key());
    EXPECT_TRUE(Shown().last().startsWith(QString::fromUtf8("Die mobile Datenbank, deren")))
        << Shown().join('|').toStdString();
    EndProgram();

    // On the road: the clerk logs on to his copy with his password; the command is off there.
    Start(Key() + QStringLiteral(" Standard ") + UserName(kClerk) + '/' + Password(kClerk));
    EXPECT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    Frame().Menus()->Update();
    EXPECT_FALSE(Frame().Menus()->Action(ID_MOBIL)->isEnabled());
    EXPECT_EQ(Doc().RowCount(), 2);
    EndProgram();

    services.messages.Answer({IDOK, IDOK});
    bool found = false;
    CDialogScript checkIn;
    checkIn.Do([&found](CTesDialog& d) { found = static_cast<CDlgMobil&>(d).DsnFound(); })
        .Press(IDOK);
    Check(checkIn.RunWhile([this] { Start(StartString(kClerk)); }));
    EXPECT_TRUE(found);
    EXPECT_TRUE(Doc().IsLoggedOn());
    EXPECT_EQ(Shown().last(), Msg(914));
    // The report as a user pastes it: its first line first, every line ended.
    const QString report = services.clipboard.Text();
    EXPECT_TRUE(report.startsWith(Msg(912) + '\n')) << report.toStdString();
    EXPECT_TRUE(report.endsWith('\n'));
    EXPECT_FALSE(report.contains(QStringLiteral("\n\n")));
    // The events' type texts carry the pattern: their details are the key alone, so the
    // history reads "An Mobile-Datenbank <key> übertragen" and not the pattern twice.
    for (const char* type : {"16", "17"})
        EXPECT_EQ(Value(QStringLiteral("select distinct DETAILS from INFODATA where TYPE = %1")
                            .arg(QLatin1String(type)))
                      .trimmed(),
                  Key())
            << type;
    EXPECT_TRUE(Column("CHECK1").isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(services.desktop.Shortcuts().isEmpty());
}

TES_DB_TEST_SUITE(TesMobilTest);
