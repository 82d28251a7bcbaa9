// The start from the applications menu as a new user makes it: the set-up's own command line
// and a later start without a start string both bring the main program up on the user's own
// stock, the one the user-management program has just made the first administrator of, so
// that its logon dialog offers that data source.

#include "FirstStart.h"
#include "RecordingCommand.h"
#include "SourceTree.h"
#include "TestWait.h"
#include "setupaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SetupFinishTestLocal {

void WriteStub(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace SetupFinishTestLocal

using namespace SetupFinishTestLocal;

TEST(SetupFinishTest, TheShippedSetUpStartsTheMainProgramOnTheOwnStock) {
    QTemporaryDir package;
    const QString bin = package.filePath("usr/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(package.filePath("info")));
    RecordingCommand recorder(bin);
    ASSERT_TRUE(QFile::rename(recorder.Path(), bin + "/tes"));
    QFile list(package.filePath("info/tes.list"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QFile::encodeName(bin + "/tes") + "\n");
    list.close();

    SETUPHANDLE handle = SetupOpenPackage(
        QFile::encodeName(SourceTreePath(QStringLiteral(TES_SHIPPED_SETUP_CONF))).constData(),
                                          QFile::encodeName(package.filePath("info")).constData());
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(LaunchProgram(handle), 0u);
    SetupCloseHandle(handle);
    EXPECT_EQ(recorder.Arguments(), QStringList{FirstStart::DefaultDataSource()});
}

TEST(SetupFinishTest, AMenuStartWithoutAStartStringIsOneOnTheOwnStock) {
    const struct {
        QStringList arguments;
        QStringList started; // program, then its arguments joined by "|"
    } cases[] = {
        // No stock yet: the user-management program first, then the main program on it.
        {{}, {"Userdesk Adressen", "tes Adressen"}},
        {{"Adressen", "-", "anna"}, {"Userdesk Adressen", "tes Adressen|-|anna"}},
        {{"Kunden"}, {"tes Kunden"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir top;
        ASSERT_TRUE(top.isValid());
        ASSERT_TRUE(QDir(top.path()).mkpath("bin"));
        // The set-up ran at the first start already.
        ASSERT_TRUE(QDir(top.path()).mkpath("data/tes"));
        WriteStub(top.filePath("data/tes/setup-finished"), "");
        // The program beside the others, as the package installs them.
        const QString finish = top.filePath("bin/tes-setup-finish");
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/" TES_SETUP_FINISH),
                                finish));
        for (const char* program : {"tes", "Userdesk"})
            WriteStub(top.filePath(QStringLiteral("bin/") + program),
                      QByteArray("#!/usr/bin/env bash\nIFS='|'; echo \"") + program +
                          " $*\" >>\"$STARTED\"\n");

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("STARTED", top.filePath("started"));
        env.insert("XDG_DATA_HOME", top.filePath("data"));
        env.insert("XDG_DATA_DIRS", top.filePath("none"));
        env.insert("ODBCINI", top.filePath("odbc.ini")); // no data source of the user's yet
        env.insert("ODBCSYSINI", top.path());
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        run.setProcessEnvironment(env);
        run.start(finish, c.arguments);
        ASSERT_TRUE(run.waitForFinished(TestWait::Limit(30000)));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QFile started(top.filePath("started"));
        ASSERT_TRUE(started.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(started.readAll()).split('\n', Qt::SkipEmptyParts), c.started);
    }
}
