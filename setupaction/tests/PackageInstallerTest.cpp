// The installer of an installed package: properties from its set-up file, components from the
// list of its installed files.

#include "PackageInstaller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace PackageInstallerTestLocal {

// Makes the folders on the path first, so a fixture can lie in a folder that does not exist yet. A
// failed ASSERT_TRUE leaves only this function, and the caller goes on without the file.
void WriteFixture(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// An installed package in a folder of the test, with the installer already open on it. The members
// are destroyed in reverse order, so the reader goes before the folder it was opened on.
struct Package {
    Package() {
        // The lines cover a comment, CRLF and plain line ends, blanks round a name, a second "="
        // inside a value, an empty value and a line with no "=".
        WriteFixture(dir.filePath("setup.conf"), "# set-up of the package\r\n"
                                                 "ProductCode=tes\r\n"
                                                 "  READMEFILETOLAUNCHATEND = Liesmich=neu.txt\n"
                                                 "CMDLINEFORPROGRAMFILE=\n"
                                                 "no value line\n");
        prefix = dir.filePath("usr");
        WriteFixture(prefix + "/bin/tes", "");
        WriteFixture(prefix + "/bin/xtes", "");
        WriteFixture(prefix + "/share/doc/tes/copyright", "");
        // The list names folders as well as files, one absolute path a line. bin/gone is listed,
        // but no file is made for it.
        WriteFixture(dir.filePath("info/tes.list"),
                     (QStringList{"/.", prefix, prefix + "/bin", prefix + "/bin/xtes",
                                  prefix + "/bin/tes", prefix + "/share/doc/tes",
                                  prefix + "/share/doc/tes/copyright", prefix + "/bin/gone"}
                          .join('\n') +
                      '\n')
                         .toUtf8());
        // Read once the files are there.
        reader =
            std::make_unique<CPackageInstaller>(dir.filePath("setup.conf"), dir.filePath("info"));
    }
    // Hands back the path only for an expected Local, since the buffer starts uninitialised and
    // need not hold a path in the other states. The size is what the reader is told, so it must
    // not exceed the 300 bytes of the buffer.
    std::string Component(const char* product, const char* code, InstallState expected,
                          unsigned size = 260) {
        char buffer[300];
        unsigned length = size;
        EXPECT_EQ(reader->GetComponentPath(product, code, buffer, &length), expected) << code;
        return expected == InstallState::Local ? std::string(buffer) : std::string();
    }
    QTemporaryDir dir;
    QString prefix;
    std::unique_ptr<CPackageInstaller> reader;
};

} // namespace PackageInstallerTestLocal

using namespace PackageInstallerTestLocal;

// A name that is not set is no error: it answers kSuccess with an empty value and length 0, just
// as a name set to nothing does.
TEST(PackageInstallerTest, PropertiesComeFromTheSetupFile) {
    Package p;
    ASSERT_TRUE(p.reader->IsOpen());
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"ProductCode", "tes"},
        {"READMEFILETOLAUNCHATEND", " Liesmich=neu.txt"}, // the value as it stands
        {"CMDLINEFORPROGRAMFILE", ""},
        {"PROGRAMFILETOLAUNCHATEND", ""}, // not set
        {"no value line", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[260];
        // Goes in as the size of the buffer and comes back as the length of the value, so it is
        // set afresh for each name.
        unsigned length = sizeof buffer;
        EXPECT_EQ(p.reader->GetProperty(c.name, buffer, &length), SetupAnswer::kSuccess);
        EXPECT_STREQ(buffer, c.value);
        EXPECT_EQ(length, strlen(c.value));
    }
}

// With a size of 4, three characters and the terminator fit: " Li" is stored, the length comes
// back as the full 17 and buffer[4] keeps its X.
TEST(PackageInstallerTest, AValueLongerThanTheBufferIsCutAndSaidSo) {
    Package p;
    char buffer[8];
    memset(buffer, 'X', sizeof buffer);
    unsigned length = 4;
    EXPECT_EQ(p.reader->GetProperty("READMEFILETOLAUNCHATEND", buffer, &length),
              SetupAnswer::kMoreData);
    EXPECT_STREQ(buffer, " Li");
    EXPECT_EQ(length, 17u);
    EXPECT_EQ(buffer[4], 'X');
    EXPECT_FALSE(CPackageInstaller(p.dir.filePath("missing.conf")).IsOpen());
}

TEST(PackageInstallerTest, AComponentIsTheListedKeyFileOfThePackage) {
    Package p;
    EXPECT_EQ(p.Component("tes", "bin/tes", InstallState::Local),
              (p.prefix + "/bin/tes").toStdString());
    EXPECT_EQ(p.Component("tes", "share/doc/tes/copyright", InstallState::Local),
              (p.prefix + "/share/doc/tes/copyright").toStdString());
    // Listed, but no longer there; a folder is no key file.
    p.Component("tes", "bin/gone", InstallState::Absent);
    p.Component("tes", "share/doc/tes", InstallState::Absent);
    // "/bin/tes" alone has 8 characters, so with its terminator the path cannot fit in 8 bytes,
    // whatever the prefix.
    p.Component("tes", "bin/tes", InstallState::MoreData, 8);
    // The code must match whole path parts below the prefix as the list spells them.
    // "bin/../bin/tes" would reach an existing file on disk and is still unknown, as are the
    // partial names "es" and "bin/te".
    for (const char* code : {"es", "bin/te", "", "/bin/tes", "bin/../bin/tes", "bin/", "xtes/"})
        p.Component("tes", code, InstallState::Unknown);
    // Only a package's name leads to its list.
    for (const char* product : {"", "../info/tes", "Tes", "t", "tes/../tes", "userdesk"})
        p.Component(product, "bin/tes", InstallState::Unknown);
}
