// tes-setup-finish at a user's first and later starts from the menu: the arguments reach the
// main program either way, through the set-up's action at the first start, and the
// user-management program comes first only for a start on the own stock while it has no user.

#include "FinishSetup.h"
#include "RecordingCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace FinishSetupTestLocal {

void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An installed package in a folder of the test: tes and Userdesk that record their arguments,
// the list of its files, its set-up file naming tes with its own command line, and a user
// whose own stock has no data source yet.
struct Installation {
    Installation() : savedOdbcIni(qgetenv("ODBCINI")) {
        QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
        QDir(root.path()).mkpath(QStringLiteral("info"));
        const QString bin = root.filePath(QStringLiteral("usr/bin"));
        tes = std::make_unique<RecordingCommand>(tesRecords.path());
        userdesk = std::make_unique<RecordingCommand>(userdeskRecords.path());
        QFile::rename(tes->Path(), bin + QStringLiteral("/tes"));
        QFile::rename(userdesk->Path(), bin + QStringLiteral("/Userdesk"));
        WriteText(root.filePath(QStringLiteral("info/tes.list")),
                  QFile::encodeName(bin) + "/tes\n");
        WriteText(root.filePath(QStringLiteral("setupaction.conf")),
                  "ProductCode=tes\n"
                  "LAUNCHPROGRAMCOMPCODE=bin/tes\n"
                  "PROGRAMFILETOLAUNCHATEND=tes\n"
                  "CMDLINEFORPROGRAMFILE=Adressen\n");
        qputenv("ODBCINI", QFile::encodeName(root.filePath(QStringLiteral("odbc.ini"))));
        places.programs = bin;
        places.libraries = {
            QDir(QCoreApplication::applicationDirPath()).filePath("libsetupaction.so")};
        places.setupFile = root.filePath(QStringLiteral("setupaction.conf"));
        places.stamp = root.filePath(QStringLiteral("data/tes/setup-finished"));
        places.fileLists = root.filePath(QStringLiteral("info"));
    }
    ~Installation() { qputenv("ODBCINI", savedOdbcIni); }

    QByteArray savedOdbcIni;
    QTemporaryDir root;
    QTemporaryDir tesRecords;
    QTemporaryDir userdeskRecords;
    std::unique_ptr<RecordingCommand> tes;
    std::unique_ptr<RecordingCommand> userdesk;
    FinishSetup::Places places;
};

} // namespace FinishSetupTestLocal

using namespace FinishSetupTestLocal;

TEST(FinishSetupTest, TheArgumentsReachTheMainProgramAtTheFirstStartAndEveryLaterOne) {
    const QStringList own = {"Adressen", "-", "Max \"der Erste\" Muster"};
    const QStringList other = {"Beispiel", "Standard", "mmueller"};
    const struct {
        const char* what;
        bool first;
        QStringList arguments;
        QStringList started;  // by the set-up's action; empty: none
        QStringList returned; // still to run, after the programs' folder's tes
        bool userdesk;
    } cases[] = {
        {"first start, no arguments: the set-up's own command line",
         true,
         {},
         {"Adressen"},
         {},
         true},
        {"first start on the own stock", true, own, own, {}, true},
        {"first start on another stock", true, other, other, {}, false},
        // A command line carries no empty argument: the program starts as at a later start.
        {"first start with an empty argument", true, {"Beispiel", ""}, {}, {"Beispiel", ""}, false},
        {"first start with a line too long for the action",
         true,
         {"Beispiel", QString(300, 'x')},
         {},
         {"Beispiel", QString(300, 'x')},
         false},
        {"later start", false, other, {}, other, false},
        {"later start, no arguments: the own stock", false, {}, {}, {"Adressen"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Installation installation;
        if (!c.first) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(installation.places.stamp).path()));
            WriteText(installation.places.stamp, "");
        }
        const QStringList command = FinishSetup::Run(installation.places, c.arguments);
        EXPECT_TRUE(QFile::exists(installation.places.stamp));
        if (!c.started.isEmpty()) {
            EXPECT_TRUE(command.isEmpty()) << command.join(' ').toStdString();
            EXPECT_EQ(installation.tes->Arguments(), c.started);
        } else {
            EXPECT_EQ(command, QStringList{installation.places.programs + "/tes"} + c.returned);
            EXPECT_TRUE(installation.tes->Arguments(200).isEmpty());
        }
        EXPECT_EQ(installation.userdesk->Arguments(c.userdesk ? 5000 : 200),
                  c.userdesk ? QStringList{"Adressen"} : QStringList());
    }
}
