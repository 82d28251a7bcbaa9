// Help topics map to html/<n>/<topic> beside the program and open through the shell; a
// missing page is quietly no page.

#include "Services.h"
#include "ShellHelp.h"
#include "TestShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(HelpTest, TopicMapsToThePageBesideTheProgram) {
    ShellHelp help;
    EXPECT_EQ(help.TopicPath(0, "logon.htm"),
              QCoreApplication::applicationDirPath() + "/html/0/logon.htm");
    EXPECT_EQ(help.TopicPath(1, "/adressen/liste.htm"),
              QCoreApplication::applicationDirPath() + "/html/1/adressen/liste.htm");
    // Nothing outside the help folder.
    EXPECT_EQ(help.TopicPath(0, "../../etc/passwd"), QString());
    EXPECT_EQ(help.TopicPath(0, "a\\..\\b.htm"), QString());
    EXPECT_EQ(help.TopicPath(-1, "logon.htm"), QString());
    EXPECT_EQ(help.TopicPath(0, ""), QString());
}

TEST(HelpTest, ExistingPageOpensAtItsAnchorMissingPageDoesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("html/1"));
    QFile page(dir.filePath("html/1/logon.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    TestShell shell;
    IShell* previous = CServices::SetShell(&shell);
    ShellHelp help(dir.path());
    EXPECT_TRUE(help.ShowTopic(1, "/logon.htm", "kennwort"));
    EXPECT_FALSE(help.ShowTopic(0, "logon.htm"));
    EXPECT_FALSE(help.ShowTopic(1, "fehlt.htm"));
    CServices::SetShell(previous);

    ASSERT_EQ(shell.Opened().size(), 1);
    EXPECT_EQ(shell.Opened()[0].toLocalFile(), page.fileName());
    EXPECT_EQ(shell.Opened()[0].fragment(), QString("kennwort"));
}
