// The start script of a checkout hands the programs their start string: the user's own, or the
// default data source when he gives none, so that the logon dialog shows it. Run on a copy of
// the script with its build steps and the programs stubbed, each program writing down what it
// was given.

#include "TestWait.h"
#include "SourceTree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void WriteScript(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

TEST(RunScriptTest, TheProgramsGetTheUsersStartStringOrTheDefaultDataSource) {
    const struct {
        QStringList arguments;
        const char* dataSource; // the ODBC entry "Adressen"; empty: none
        QStringList started;    // program, then its arguments joined by "|"
    } cases[] = {
        {{}, "", {"Userdesk Adressen", "tes Adressen"}},
        {{"Adressen", "admin"}, "", {"Userdesk Adressen|admin", "tes Adressen|admin"}},
        {{"Anderswo"}, "", {"tes Anderswo"}},
        // A server's stock: the script cannot look into it and leaves out the first logon.
        {{}, "[Adressen]\nDriver=PostgreSQL\n", {"tes Adressen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir top;
        ASSERT_TRUE(top.isValid());
        ASSERT_TRUE(QDir(top.path()).mkpath("scripts"));
        ASSERT_TRUE(QDir(top.path()).mkpath("out/bin"));
        ASSERT_TRUE(QFile::copy(SourceTreePath(QStringLiteral(TES_RUN_SCRIPT)), top.filePath("scripts/run")));
        WriteScript(top.filePath("scripts/install-deps"), "#!/bin/sh\n");
        WriteScript(top.filePath("scripts/build"), "#!/bin/sh\n");
        for (const char* program : {"tes", "Userdesk"}) {
            WriteScript(top.filePath(QStringLiteral("out/bin/") + program),
                        QByteArray("#!/usr/bin/env bash\nIFS='|'; echo \"") + program +
                            " $*\" >>\"$STARTED\"\n");
        }
        QFile ini(top.filePath("odbc.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.dataSource);
        ini.close();

        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TES_BUILD_DIR", top.filePath("out"));
        env.insert("STARTED", top.filePath("started"));
        env.insert("ODBCINI", top.filePath("odbc.ini"));
        env.insert("ODBCSYSINI", top.path()); // no system-wide entry of the machine
        run.setProcessEnvironment(env);
        run.start(top.filePath("scripts/run"), c.arguments);
        ASSERT_TRUE(run.waitForFinished(TestWait::Limit(30000)));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QFile started(top.filePath("started"));
        ASSERT_TRUE(started.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(started.readAll()).split('\n', Qt::SkipEmptyParts), c.started);
    }
}
