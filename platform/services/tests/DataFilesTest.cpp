// The shared files: beside the program in a build folder, else in the XDG data directories,
// never in the user's own stock folder.

#include "DataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace DataFilesTestLocal {

void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

struct ScopedVariable {
    ScopedVariable(const char* name, const QString& value) : name(name), saved(qgetenv(name)) {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedVariable() { qputenv(name, saved); }
    const char* name;
    QByteArray saved;
};

} // namespace DataFilesTestLocal

using namespace DataFilesTestLocal;

TEST(DataFilesTest, BesideTheProgramFirstThenTheDataDirectories) {
    QTemporaryDir root;
    const QString build = root.filePath("build/bin");
    const QString installed = root.filePath("usr/bin");
    const QString home = root.filePath("home");
    const QString system = root.filePath("share");
    QDir().mkpath(installed);
    Touch(build + "/tes6leer.db");
    Touch(build + "/daten.txt");
    Touch(system + "/tes/tes6leer.db");
    Touch(system + "/tes/daten.txt");
    Touch(system + "/tes/beispiele_word2000/qfed/Brief.ott");
    // The user's stock folder comes first among the data directories, but holds no shared file.
    Touch(home + "/tes/Adressen.db");
    ScopedVariable dataHome("XDG_DATA_HOME", home);
    ScopedVariable dataDirs("XDG_DATA_DIRS", root.filePath("none") + ":" + system);

    EXPECT_EQ(DataFiles::Folder(build), build);
    EXPECT_EQ(DataFiles::Locate("daten.txt", build), build + "/daten.txt");
    EXPECT_EQ(DataFiles::Folder(installed), system + "/tes");
    EXPECT_EQ(DataFiles::Locate("daten.txt", installed), system + "/tes/daten.txt");
    EXPECT_EQ(DataFiles::Locate("beispiele_word2000/qfed", installed),
              system + "/tes/beispiele_word2000/qfed");
    // Missing everywhere: the place beside the program, where it is missing.
    EXPECT_EQ(DataFiles::Locate("email.txt", installed), installed + "/email.txt");

    ScopedVariable nothingInstalled("XDG_DATA_DIRS", root.filePath("none"));
    EXPECT_EQ(DataFiles::Folder(installed), installed);
}
