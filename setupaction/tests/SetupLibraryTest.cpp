// The exported actions of libsetupaction.so on an installed package: the read-me reaches
// xdg-open as a file URL, the program starts with its command line as separate arguments.

#include "RecordingCommand.h"
#include "setupaction.h"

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
