// "--help" and "--version" of every program and helper as built: each answers on standard
// output and ends, and leaves no file, folder or data source behind. The programs run without
// a display, so that one which went on to its window would fail instead.

#include "HelpVersion.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace HelpOptionTestLocal {

const char* const kPrograms[] = {TES_PROGRAM_FILES};

// Every entry below the folder, as paths relative to it.
QStringList EntriesBelow(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    return entries;
}

} // namespace HelpOptionTestLocal

using namespace HelpOptionTestLocal;

TEST(HelpOptionTest, EveryProgramAnswersHelpAndVersionAndWritesNothing) {
    for (const char* file : kPrograms) {
        const QString name = QFileInfo(QString::fromLocal8Bit(file)).fileName();
        const struct {
            QStringList arguments;
            QString answer; // the start of standard output
        } cases[] = {
            {{"--help"}, "usage: " + name},
            {{"--version"}, name + " " TES_VERSION_TEXT "\n"},
            // The helper that takes a file name after its option: the help still wins.
            {{"--replace", "--help"}, name == "tes_examplestock" ? "usage: " + name : QString()},
        };
        for (const auto& c : cases) {
            if (c.answer.isEmpty())
                continue;
            SCOPED_TRACE((name + " " + c.arguments.join(' ')).toStdString());
            QTemporaryDir home;
            ASSERT_TRUE(home.isValid());
            QProcessEnvironment env;
            env.insert("PATH", qEnvironmentVariable("PATH"));
            env.insert("HOME", home.path());
            env.insert("XDG_DATA_HOME", home.filePath("data"));
            env.insert("XDG_CONFIG_HOME", home.filePath("config"));
            env.insert("XDG_CACHE_HOME", home.filePath("cache"));
            env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
            env.insert("ODBCINI", home.filePath("odbc.ini"));
            env.insert("ODBCSYSINI", home.path());
            env.insert("ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS"));
            QProcess run;
            run.setProcessEnvironment(env);
            run.setWorkingDirectory(home.path());
            run.start(QString::fromLocal8Bit(file), c.arguments);
            ASSERT_TRUE(run.waitForFinished(60000));
            const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
            EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
            EXPECT_TRUE(out.startsWith(c.answer)) << out.toStdString();
            if (c.arguments.contains("--help")) {
                EXPECT_TRUE(out.contains("--version")) << out.toStdString();
            }
            EXPECT_EQ(EntriesBelow(home.path()), QStringList());
        }
    }
}
