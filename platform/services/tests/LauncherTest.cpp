// The launcher starts a program with its start string as arguments and the password on its
// standard input, and finds that instance again instead of starting a second one.

#include "Launcher.h"
#include "InstanceName.h"
#include "InstanceServer.h"
#include "TestWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QString kStub = QStringLiteral("services_launch_stub");

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Waits until the report holds the line (the stub runs on its own).
QStringList WaitForLine(const QString& path, const QString& wanted) {
    QStringList lines;
    TestWait::Until([&] {
        lines = ReadLines(path);
        return lines.contains(wanted);
    });
    return lines;
}

QStringList Values(const QStringList& lines, const QString& prefix) {
    QStringList values;
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            values << line.mid(prefix.size());
    }
    return values;
}

// Ends the stub however the test ends.
struct StubGuard {
    pid_t pid = 0;
    ~StubGuard() {
        if (pid > 0)
            kill(pid, SIGTERM);
    }
};

} // namespace

TEST(LauncherTest, StartsOnceWithPasswordOnStandardInputThenBringsItForward) {
    QTemporaryDir dir;
    const QString report = dir.filePath("report.txt");
    qputenv("TES_STUB_REPORT", report.toUtf8());
    const QString startString = "Adressen Standard Hans Peter Müller";
    const QString password = "ge heim;$x";

    // The password behind the user's slash, as a login record's start string might carry it:
    // it goes to standard input alone.
    CLauncher launcher;
    ASSERT_EQ(launcher.Launch(kStub, startString + "/" + password, QString()), CLauncher::Started);
    QStringList lines = WaitForLine(report, "listening");
    StubGuard guard;
    ASSERT_EQ(Values(lines, "pid:").size(), 1) << lines.join('\n').toStdString();
    guard.pid = Values(lines, "pid:")[0].toInt();
    ASSERT_TRUE(lines.contains("listening")) << lines.join('\n').toStdString();

    const QStringList arguments = Values(lines, "arg:");
    EXPECT_EQ(arguments, QStringList({"Adressen", "Standard", "Hans Peter Müller"}));
    EXPECT_EQ(CLauncher::StartStringFromArguments(arguments), startString);
    EXPECT_EQ(Values(lines, "password:"), QStringList({password}));
    // The password is nowhere on the command line others can read.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(guard.pid));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    EXPECT_FALSE(cmdline.readAll().contains("heim;$x"));
    EXPECT_FALSE(arguments.join(' ').contains("ge heim"));

    // The second start finds the running instance and asks it to come forward.
    EXPECT_EQ(launcher.Launch(kStub, startString, password), CLauncher::FoundRunning);
    lines = WaitForLine(report, "raised");
    EXPECT_TRUE(lines.contains("raised"));
    EXPECT_EQ(Values(lines, "pid:").size(), 1);
    qunsetenv("TES_STUB_REPORT");
}

TEST(LauncherTest, APasswordBehindTheUsersSlashIsTakenOffTheStartString) {
    const struct {
        const char* startString;
        const char* without;
        const char* password;
    } cases[] = {
        {"Adressen - hans/geheim", "Adressen - hans", "geheim"},
        {"Adressen Standard Hans Müller/ge heim;x", "Adressen Standard Hans Müller", "ge heim;x"},
        {"Adressen - hans/geheim\\a\\d", "Adressen - hans", "geheim\\a\\d"},
        {"Adressen - dom/hans/geheim", "Adressen - dom/hans/", "geheim"}, // the user's own slash
        {"Adressen - /geheim", "Adressen - /", "geheim"},                 // no user
        {"Adressen - hans/", "Adressen - hans/", ""},
        {"Adressen - hans", "Adressen - hans", ""},
        {"Adressen/x", "Adressen/x", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        QString password = "vorher";
        EXPECT_EQ(CLauncher::WithoutPassword(QString::fromUtf8(c.startString), &password),
                  QString::fromUtf8(c.without))
            << c.startString;
        EXPECT_EQ(password, QString::fromUtf8(c.password)) << c.startString;
    }
}

// The arguments lie one after the other in one block, as the system hands them to main() and
// shows them in /proc/<pid>/cmdline: the password's bytes go from that block, the rest stays.
TEST(LauncherTest, ThePasswordIsWipedFromTheProgramsOwnArguments) {
    struct Case {
        QStringList arguments;
        QStringList after;
        QByteArray password;
    };
    const Case cases[] = {
        {{"Beispiel", "-", "mmueller/secret"}, {"Beispiel", "-", "mmueller/"}, "secret"},
        // A user and a password with blanks come as several arguments.
        {{"Adressen", "Standard", "Hans", "Müller/ge", "heim;x"},
         {"Adressen", "Standard", "Hans", "Müller/", ""},
         "heim;x"},
        {{"Adressen", "-", "dom/hans/geheim"}, {"Adressen", "-", "dom/hans/"}, "geheim"},
        {{"Adressen", "-", "/geheim\\d"}, {"Adressen", "-", "/"}, "geheim"},
        // No password: nothing changes, a slash in the data source included.
        {{"Adressen", "-", "hans/"}, {"Adressen", "-", "hans/"}, ""},
        {{"Adressen", "-", "hans"}, {"Adressen", "-", "hans"}, ""},
        {{"Adressen/x"}, {"Adressen/x"}, ""},
        {{"/Automation"}, {"/Automation"}, ""},
        {{}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QByteArray block("/usr/bin/tes");
        block += '\0';
        std::vector<qsizetype> offsets{0};
        for (const QString& argument : c.arguments) {
            offsets.push_back(block.size());
            block += argument.toUtf8() + '\0';
        }
        std::vector<char*> argv;
        for (qsizetype offset : offsets)
            argv.push_back(block.data() + offset);
        argv.push_back(nullptr);
        const QByteArray program = argv[0];

        CLauncher::WipePasswordFromArguments(int(offsets.size()), argv.data());
        QStringList after;
        for (size_t i = 1; i < offsets.size(); ++i)
            after << QString::fromUtf8(argv[i]);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(argv[0], program);
        if (!c.password.isEmpty()) {
            EXPECT_FALSE(block.contains(c.password));
        }
    }
}

TEST(LauncherTest, StartStringBecomesThreeArguments) {
    struct Case {
        QString startString;
        QStringList arguments;
    };
    const Case cases[] = {
        {"Adressen - hans", {"Adressen", "-", "hans"}},
        {"Adressen Standard Hans  Müller", {"Adressen", "Standard", "Hans  Müller"}},
        {"Adressen Standard", {"Adressen Standard"}}, // fewer than two blanks: data source only
        {"Adressen", {"Adressen"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CLauncher::StartStringArguments(c.startString), c.arguments)
            << c.startString.toStdString();
        EXPECT_EQ(CLauncher::StartStringFromArguments(c.arguments), c.startString);
    }
}

TEST(LauncherTest, OnlyProgramsOfTheFolderAreStarted) {
    QTemporaryDir dir;
    QFile notExecutable(dir.filePath("tes"));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();

    CLauncher launcher(dir.path());
    EXPECT_EQ(launcher.Launch("tes", "Adressen - hans", "x"), CLauncher::Failed);
    EXPECT_EQ(launcher.Launch("Userdesk", "", ""), CLauncher::Failed);
    EXPECT_EQ(launcher.Launch("../bin/tes", "", ""), CLauncher::Failed);
    EXPECT_EQ(launcher.Launch("", "", ""), CLauncher::Failed);
}

TEST(LauncherTest, InstanceNameIsTakenOnceAndFreedAfterACrash) {
    QTemporaryDir dir;
    const QString name = InstanceName::For("tes", dir.path());
    {
        CInstanceServer first(nullptr);
        ASSERT_TRUE(first.Listen(name));
        CInstanceServer second(nullptr);
        EXPECT_FALSE(second.Listen(name)); // a live instance keeps its name
    }

    // A crashed instance leaves its socket file behind, bound but without a listener.
    const QByteArray path = QFileInfo(name).isAbsolute()
                                ? name.toLocal8Bit()
                                : (QDir::tempPath() + '/' + name).toLocal8Bit();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof address.sun_path);
    memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
    ASSERT_TRUE(QFileInfo::exists(QString::fromLocal8Bit(path)));

    CInstanceServer restarted(nullptr);
    EXPECT_TRUE(restarted.Listen(name));
}
