// The exported actions of libsetupaction.so on an installed package: the read-me reaches
// xdg-open as a file URL, the program starts with its command line as separate arguments.

#include "RecordingCommand.h"
#include "SystemDesktop.h"
#include "setupaction.h"

#include <QCoreApplication>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace SetupLibraryTestLocal {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// xdg-open of this test: the recording command under that name, first on the PATH.
struct FakeOpener {
    FakeOpener() : saved(qgetenv("PATH")), recorder(dir.path()) {
        QFile::rename(recorder.Path(), dir.filePath("xdg-open"));
        qputenv("PATH", QFile::encodeName(dir.path()) + ":" + saved);
    }
    ~FakeOpener() { qputenv("PATH", saved); }
    QByteArray saved;
    QTemporaryDir dir;
    RecordingCommand recorder;
};

} // namespace SetupLibraryTestLocal

using namespace SetupLibraryTestLocal;

TEST(SetupLibraryTest, ThePackagesActionsOpenTheReadMeAndStartTheProgram) {
    QTemporaryDir package;
    QDir(package.path()).mkpath("usr/bin");
    QDir(package.path()).mkpath("info");
    const QString bin = package.filePath("usr/bin");
    RecordingCommand program(bin);
    ASSERT_FALSE(program.Path().isEmpty());
    WriteFile(bin + "/LIESMICH.txt", "Willkommen\n");
    WriteFile(package.filePath("info/tes.list"), QFile::encodeName(program.Path()) + "\n");
    WriteFile(package.filePath("setup.conf"),
              "ProductCode=tes\n"
              "LAUNCHPREADMECOMPCODE=bin/record-arguments\n"
              "READMEFILETOLAUNCHATEND=Doku\\LIESMICH.txt\n"
              "LAUNCHPROGRAMCOMPCODE=bin/record-arguments\n"
              "PROGRAMFILETOLAUNCHATEND=record-arguments\n"
              "CMDLINEFORPROGRAMFILE=Adressen - \"Max Muster\" $(id)\n");
    FakeOpener opener;

    SETUPHANDLE handle = SetupOpenPackage(QFile::encodeName(package.filePath("setup.conf")),
                                          QFile::encodeName(package.filePath("info")));
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(LaunchReadMe(handle), 0u);
    EXPECT_EQ(LaunchProgram(handle), 0u);
    SetupCloseHandle(handle);

    EXPECT_EQ(opener.recorder.Arguments(),
              QStringList{QUrl::fromLocalFile(bin + "/LIESMICH.txt").toString(QUrl::FullyEncoded)});
    EXPECT_EQ(program.Arguments(), (QStringList{"Adressen", "-", "Max Muster", "$(id)"}));
    EXPECT_EQ(SetupOpenPackage(QFile::encodeName(package.filePath("none.conf")), nullptr), nullptr);
}

// Where the desktop has no program for the read-me (no xdg-open, or xdg-mime knows none for a
// text), the application object carries its path, so that the set-up says where it lies; the
// read-me is handed to an xdg-open that is there all the same.
TEST(SetupLibraryTest, AReadMeTheDesktopCannotShowIsLeftForTheSetUpToTell) {
    QTemporaryDir package;
    QDir(package.path()).mkpath("usr/doc");
    QDir(package.path()).mkpath("info");
    const QString doc = package.filePath("usr/doc");
    WriteFile(doc + "/README.txt", "Willkommen\n");
    WriteFile(doc + "/copyright", "Pell\n");
    WriteFile(package.filePath("info/tes.list"), QFile::encodeName(doc) + "/copyright\n");
    WriteFile(package.filePath("setup.conf"), "ProductCode=tes\n"
                                              "LAUNCHPREADMECOMPCODE=doc/copyright\n"
                                              "READMEFILETOLAUNCHATEND=README.txt\n");
    const struct {
        const char* what;
        bool opener;
        const char* defaultProgram; // xdg-mime's answer; nullptr: no xdg-mime
        bool told;
    } cases[] = {
        {"no xdg-open", false, nullptr, true},
        {"xdg-open alone", true, nullptr, false},
        {"xdg-mime knows no program", true, "", true},
        {"xdg-mime knows one", true, "textviewer.desktop", false},
    };
    const QByteArray path = qgetenv("PATH");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir bin;
        // What the scripts run, and nothing of the host's desktop.
        for (const char* tool : {"sh", "mv"})
            QFile::link(QStringLiteral("/bin/") + tool, bin.filePath(tool));
        std::unique_ptr<RecordingCommand> opener;
        if (c.opener) {
            opener = std::make_unique<RecordingCommand>(bin.path());
            QFile::rename(opener->Path(), bin.filePath("xdg-open"));
        }
        if (c.defaultProgram) {
            WriteFile(bin.filePath("xdg-mime"),
                      QByteArray("#!/bin/sh\n[ \"$2\" = filetype ] && echo text/plain || echo ") +
                          c.defaultProgram + "\n");
            QFile::setPermissions(bin.filePath("xdg-mime"), QFile::ReadOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        qApp->setProperty(kUnshownFileProperty, QVariant());
        SETUPHANDLE handle = SetupOpenPackage(QFile::encodeName(package.filePath("setup.conf")),
                                              QFile::encodeName(package.filePath("info")));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(LaunchReadMe(handle), 0u);
        SetupCloseHandle(handle);
        qputenv("PATH", path);
        EXPECT_EQ(qApp->property(kUnshownFileProperty).toString(),
                  c.told ? doc + "/README.txt" : QString());
        if (opener) {
            EXPECT_EQ(
                opener->Arguments(),
                QStringList{QUrl::fromLocalFile(doc + "/README.txt").toString(QUrl::FullyEncoded)});
        }
    }
    qApp->setProperty(kUnshownFileProperty, QVariant());
}
