// The logon cycle every program's document runs, on a document that has nothing of its own:
// logged off, logged on by the start string, a second logon declined, the language switch, an
// administrator's logoff found by the session check; and a failed logon.

#include "program/ProgramDoc.h"
#include "program/ProgramCommands.h"
#include "program/testing/ProgramTest.h"

#include "FixtureBuilder.h"
#include "LogIn.h"
#include "MessageBox.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "testing/UserTablesFixture.h"

namespace {

enum { kLogon = 1, kExit, kToolBar, kStatusBar, kHelp, kAbout, kWebPage, kMail, kGerman, kEnglish };

using namespace ProgramCommands;
constexpr CommandRow kCommands[] = {
    Logon(kLogon, 0, 1),          Exit(kExit, 0, 10),        ToolBar(kToolBar, 0, 20),
    StatusBar(kStatusBar, 0, 21), Help(kHelp, 0, 23),        About(kAbout, 0, 25),
    WebPage(kWebPage, 0, 26),     MailToMaker(kMail, 0, 27), German(kGerman, 0, 29),
    English(kEnglish, 0, 30),
};

// The cycle as a program runs it, counting the ends of the logon and the refreshes.
class CCycleDoc : public CProgramDoc {
public:
    CCycleDoc(CTextTable* texts, const QString& startString)
        : CProgramDoc(nullptr, texts, startString, QStringLiteral("B"), "x.htm") {}
    ~CCycleDoc() override { EndSession(); }

    void OnAnmelden() override {
        if (ConfirmNewLogon())
            ReplaceLogon();
    }
    void EndSession() override {
        ++ended;
        ResetLogon();
    }
    QString PaneText(int pane) const override {
        return SessionPaneText(static_cast<SessionPane>(pane));
    }
    CCommandMenus::State CommandState(const CommandItem& item) const override {
        return StateInModes(item, CommandRules::kLoggedOn);
    }
    void OnCommand(int id) override { ran = RunCommandRow(id); }
    CCommandMenus::State State(int id) const {
        return CommandState(CommandItem{CommandItem::Command, id});
    }
    bool Run(int id) {
        OnCommand(id);
        return ran;
    }

    bool ran = false;

    int ended = 0;
    int refreshed = 0;

protected:
    CProgramFrame* ProgramFrame() const override { return nullptr; }
    std::span<const CommandRow> CommandRows() const override { return kCommands; }
    void RefreshFrame() override { ++refreshed; }
};

class ProgramDocTest : public WithTestDataSource<UserTablesTest> {
protected:
    void TearDown() override {
        doc.reset();
        WithTestDataSource::TearDown();
    }

    std::unique_ptr<CCycleDoc> doc;
};

TEST_P(ProgramDocTest, TheLogonCycleGoesFromLoggedOffToLoggedOnAndBackWhenTheUserIsLoggedOff) {
    texts.Fill();
    doc = std::make_unique<CCycleDoc>(&texts, StartString(1));
    EXPECT_FALSE(doc->IsLoggedOn());
    EXPECT_EQ(doc->PaneText(int(CProgramDoc::SessionPane::DataSource)), Msg(276));
    EXPECT_TRUE(doc->LockedLook().visible);
    EXPECT_FALSE(doc->LockedLook().enabled);

    doc->OnAnmelden();
    ASSERT_TRUE(doc->IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_TRUE(doc->StartString().isEmpty()) << "the start string serves the first logon only";
    EXPECT_EQ(doc->ended, 1);
    EXPECT_EQ(doc->PaneText(int(CProgramDoc::SessionPane::DataSource)), Msg(275) + Dsn());
    EXPECT_TRUE(doc->HasFunction(58));
    EXPECT_TRUE(doc->State(kHelp).enabled);
    EXPECT_FALSE(doc->CheckSession());

    // A second logon that the user declines keeps the first.
    CLogIn* first = doc->LogIn();
    services.messages.Answer(IDNO);
    doc->OnAnmelden();
    EXPECT_EQ(doc->LogIn(), first);
    EXPECT_TRUE(doc->IsLoggedOn());
    EXPECT_EQ(Shown(), QStringList{Msg(698, {Dsn(), Dsn()})});

    // The language switch: texts, the login record and the check mark of the language.
    EXPECT_TRUE(doc->Run(kEnglish));
    EXPECT_EQ(doc->Language(), 2);
    EXPECT_EQ(texts.GetLanguage(), 2);
    EXPECT_EQ(doc->LogIn()->Sprache, 2);
    EXPECT_TRUE(doc->State(kEnglish).checked);
    EXPECT_FALSE(doc->State(kGerman).checked);
    EXPECT_TRUE(doc->Run(kGerman));
    EXPECT_EQ(texts.GetLanguage(), 1);
    EXPECT_TRUE(doc->State(kGerman).checked);
    EXPECT_FALSE(doc->Run(kEnglish + 1));

    // Another administrator logs the user off: the next check tells him once and ends the
    // logon; later checks find nobody logged on.
    const int refreshed = doc->refreshed;
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '__________' where USERNR = 1"));
    services.messages.Answer(IDOK);
    EXPECT_TRUE(doc->CheckSession());
    EXPECT_EQ(Shown().size(), 2);
    EXPECT_TRUE(Shown().last().startsWith(FixtureBuilder::Users().first().fullName));
    EXPECT_FALSE(doc->IsLoggedOn());
    EXPECT_EQ(doc->LogIn(), nullptr);
    EXPECT_EQ(doc->ended, 2);
    EXPECT_EQ(doc->refreshed, refreshed + 1);
    EXPECT_FALSE(doc->State(kHelp).enabled);
    EXPECT_TRUE(doc->CheckSession());
    EXPECT_EQ(Shown().size(), 2);
}

TEST_P(ProgramDocTest, AFailedLogonEndsTheLogonAndOffersHelp) {
    texts.Fill();
    for (const int answer : {IDNO, IDYES}) {
        services.messages = TestMessageBox();
        services.help = TestHelp();
        doc = std::make_unique<CCycleDoc>(&texts, Dsn() + QStringLiteral(" Standard ") +
                                                      UserName(1) + QStringLiteral("/falsch"));
        services.messages.Answer(answer);
        doc->OnAnmelden();
        EXPECT_FALSE(doc->IsLoggedOn());
        EXPECT_EQ(doc->LogIn(), nullptr);
        EXPECT_EQ(doc->ended, 2) << "before the logon and after its failure";
        ASSERT_EQ(Shown().size(), 1);
        EXPECT_TRUE(Shown().first().endsWith(Msg(77)));
        EXPECT_EQ(services.help.Topics().size(), answer == IDYES ? 1 : 0);
    }
}

// Started without a start string, as from the applications menu: the first start offers the
// stock the set-up makes, a later one the data source of the program's last logon.
TEST_P(ProgramDocTest, TheLogonOffersTheDefaultStockFirstAndThenTheLastDataSource) {
    texts.Fill();
    const auto offered = [this] {
        return services.logonPrompt.ShownPrompts().last().values.dataSource;
    };
    services.logonPrompt.Confirm({Dsn(), UserName(1), Password(1)});
    doc = std::make_unique<CCycleDoc>(&texts, QString());
    doc->OnAnmelden();
    ASSERT_TRUE(doc->IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_EQ(offered(), CIOLogIn::DefaultDataSource());

    for (const char* start : {"the next start", "the start after a cancelled logon"}) {
        SCOPED_TRACE(start);
        doc = std::make_unique<CCycleDoc>(&texts, QString());
        services.logonPrompt.Cancel();
        services.messages.Answer(IDNO);
        doc->OnAnmelden();
        EXPECT_FALSE(doc->IsLoggedOn());
        EXPECT_EQ(offered(), Dsn());
    }
}

TES_DB_TEST_SUITE(ProgramDocTest);

} // namespace
