// The shell opens only http, https, ftp and mailto URLs with encoded parts, and local files
// that exist and are not executable.

#include "QtShell.h"
#include "ShellUrl.h"
#include "TestShell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ShellTest, UrlSchemesAndEncoding) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://example.org/a?b=c", true},
        {"HTTPS://example.org/", true},
        {"ftp://files.example.org/x.txt", true},
        {"mailto:support@example.org?subject=Hallo%20Welt", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"smb://server/share", false},
        {"http:///no-host", false},
        {"mailto:", false},
        {"http://example.org/a b", false}, // a blank must be encoded
        {"http://example.org/%zz", false}, // a broken escape
        {"http://example.org/%4", false},
        {"mailto:a@b.org?body=x\ny", false}, // a raw line feed
        {"http://example.org/\"onclick", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShellUrl::IsAllowedUrl(QString::fromUtf8(c.url)), c.allowed) << c.url;
    EXPECT_FALSE(ShellUrl::IsAllowedUrl(QString::fromUtf8("http://example.org/Müller")));
}

TEST(ShellTest, MailtoEncodesEveryPart) {
    const QString url = ShellUrl::Mailto("support@example.org", "Tessaro FEEDBACK",
                                         "Fehler:\nSQLState:  42S02->A&B=C?Ü");
    EXPECT_EQ(url, QString("mailto:support@example.org?subject=Tessaro%20FEEDBACK&body="
                           "Fehler%3A%0ASQLState%3A%20%2042S02-%3EA%26B%3DC%3F%C3%9C"));
    EXPECT_TRUE(ShellUrl::IsAllowedUrl(url));
    EXPECT_EQ(ShellUrl::Mailto("a@b.org", "", ""), QString("mailto:a@b.org"));
}

TEST(ShellTest, FilesMustExistAndNotBeExecutable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto make = [&](const QString& name, QFile::Permissions permissions) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        file.setPermissions(permissions);
        return file.fileName();
    };
    const QFile::Permissions plain = QFile::ReadOwner | QFile::WriteOwner;
    const QString document = make("brief.txt", plain);
    const QString program = make("start.sh", plain | QFile::ExeOwner);
    const QString launcher = make("tes.desktop", plain);
    ASSERT_TRUE(QFile::link(program, dir.filePath("harmlos.txt")));

    EXPECT_TRUE(ShellUrl::IsOpenableFile(document));
    EXPECT_FALSE(ShellUrl::IsOpenableFile(program));
    EXPECT_FALSE(ShellUrl::IsOpenableFile(launcher));
    EXPECT_FALSE(ShellUrl::IsOpenableFile(dir.filePath("harmlos.txt"))); // link to a program
    EXPECT_FALSE(ShellUrl::IsOpenableFile(dir.filePath("fehlt.txt")));
    EXPECT_FALSE(ShellUrl::IsOpenableFile(dir.path()));
    EXPECT_FALSE(ShellUrl::IsOpenableFile(""));
}

TEST(ShellTest, OnlyCheckedTargetsReachTheDesktop) {
    QTemporaryDir dir;
    QFile file(dir.filePath("liesmich.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFile program(dir.filePath("prog"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    TestShell shell;
    EXPECT_FALSE(shell.OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(shell.OpenFile(program.fileName()));
    EXPECT_TRUE(shell.OpenUrl("https://example.org/x"));
    EXPECT_TRUE(shell.OpenFile(file.fileName(), "teil2"));
    ASSERT_EQ(shell.Opened().size(), 2);
    EXPECT_EQ(shell.Opened()[0], QUrl("https://example.org/x"));
    EXPECT_EQ(shell.Opened()[1].toLocalFile(), QFileInfo(file.fileName()).absoluteFilePath());
    EXPECT_EQ(shell.Opened()[1].fragment(), QString("teil2"));

    // The desktop's answer is passed on.
    shell.SetLaunchResult(false);
    EXPECT_FALSE(shell.OpenUrl("https://example.org/y"));

    // The Qt shell refuses the same before anything is started.
    QtShell qtShell;
    EXPECT_FALSE(qtShell.OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(qtShell.OpenFile(program.fileName()));
}
