// The registry: headless defaults until something is installed, the scoped test doubles
// and what they restore, and the logon prompt double.

#include "Services.h"
#include "Clipboard.h"
#include "Help.h"
#include "LogonPrompt.h"
#include "MessageBox.h"
#include "ProgressFactory.h"
#include "ScopedTestServices.h"
#include "Shell.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ServicesTest, HeadlessDefaultsShowNothingAndAnswerTheDefault) {
    EXPECT_EQ(CServices::Messages().Show("Frage", MessageButtons::YesNo, {}, 1), IDNO);
    EXPECT_FALSE(CServices::Shell().OpenUrl("https://example.org/"));
    EXPECT_FALSE(CServices::Help().ShowTopic(0, "logon.htm"));
    QString source = "Adressen", user = "hans", password;
    EXPECT_FALSE(CServices::LogonPrompt().Ask(1, source, user, password));
    EXPECT_EQ(source, QString("Adressen"));

    auto progress = CServices::Progress().Create("Import", true);
    progress->SetRange(0, 4);
    progress->StepIt();
    progress->PumpMessages();
    EXPECT_FALSE(progress->Cancelled());

    CServices::Clipboard().SetText("im Prozess");
    EXPECT_EQ(CServices::Clipboard().Text(), QString("im Prozess"));
    CServices::Profile().WriteProfileInt("Settings", "ambience", 2);
    EXPECT_EQ(CServices::Profile().GetProfileInt("Settings", "ambience", 10), 2);
    EXPECT_EQ(CServices::Profile().FileName(), QString());
}

TEST(ServicesTest, ScopedDoublesAreInstalledAndRestored) {
    IMessageBox* before = &CServices::Messages();
    {
        ScopedTestServices services;
        EXPECT_EQ(&CServices::Messages(), &services.messages);
        EXPECT_EQ(&CServices::Clipboard(), &services.clipboard);
        EXPECT_EQ(&CServices::Profile(), &services.profile);
        services.messages.Answer(IDYES);
        EXPECT_EQ(CServices::Messages().Show("Wirklich?", MessageButtons::YesNo), IDYES);
        CServices::Help().ShowTopic(1, "liste.htm", "filter");
        ASSERT_EQ(services.help.Topics().size(), 1);
        EXPECT_EQ(services.help.Topics()[0].anchor, QString("filter"));
        EXPECT_EQ(CServices::Locale().CountryAbbreviation(), QString("DEU"));
    }
    EXPECT_EQ(&CServices::Messages(), before);
}

TEST(ServicesTest, UnusedScriptedAnswersFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedTestServices services;
            services.messages.Answer(IDNO);
        },
        "not used");
}

TEST(ServicesTest, LogonPromptDoubleRecordsAndAnswers) {
    ScopedTestServices services;
    services.logonPrompt.Confirm({"Adressen", "hans", "geheim"});
    services.logonPrompt.Cancel();

    QString source = "Adressen", user = "", password = "";
    EXPECT_TRUE(CServices::LogonPrompt().Ask(2, source, user, password));
    EXPECT_EQ(user, QString("hans"));
    EXPECT_EQ(password, QString("geheim"));

    QString other = "MOB12Hans", otherUser = "hans", otherPassword;
    EXPECT_FALSE(CServices::LogonPrompt().Ask(1, other, otherUser, otherPassword));
    EXPECT_EQ(other, QString("MOB12Hans"));

    ASSERT_EQ(services.logonPrompt.ShownPrompts().size(), 2);
    EXPECT_EQ(services.logonPrompt.ShownPrompts()[0].language, 2);
    EXPECT_EQ(services.logonPrompt.ShownPrompts()[1].values.dataSource, QString("MOB12Hans"));
    EXPECT_EQ(services.logonPrompt.ShownPrompts()[1].values.user, QString("hans"));

    EXPECT_NONFATAL_FAILURE(CServices::LogonPrompt().Ask(1, other, otherUser, otherPassword),
                            "unexpected logon prompt");
}
