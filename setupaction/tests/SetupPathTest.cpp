// The path helpers: "/" as separator and root, stored "\" only split in file values, and no
// write beyond the buffer a helper is given.

#include "SetupPath.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

// The result is true whether a separator was added or was there already; it says that the text now
// ends in one.
TEST(SetupPathTest, AppendBackslashAddsOneSeparatorUnlessThereIsOne) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "/"},
        {"/", "/"},
        {"/usr/share/doc/tes", "/usr/share/doc/tes/"},
        {"/usr/share/doc/tes/", "/usr/share/doc/tes/"},
        {"/opt/Bücher", "/opt/Bücher/"}, // a last character of two bytes
        {"Ordner\\", "Ordner\\/"},       // a stored backslash is no separator here
        {"C:", "C:/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char buffer[32];
        // The longest expected text has 19 characters. A new row must stay below 32 bytes with its
        // separator and terminator, since strcpy does not check.
        strcpy(buffer, c.text);
        EXPECT_TRUE(AppendBackslash(buffer, sizeof buffer));
        EXPECT_STREQ(buffer, c.expected);
    }
}

// "/usr" and its terminator fill the 5 bytes, and a separator would need a sixth. On refusal the
// text stays as it was.
TEST(SetupPathTest, AppendBackslashRefusesWhatDoesNotFit) {
    char buffer[5] = "/usr"; // full: no room for the separator
    EXPECT_FALSE(AppendBackslash(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "/usr");
    char ending[5] = "/us/"; // nothing to add, so nothing to refuse
    EXPECT_TRUE(AppendBackslash(ending, sizeof ending));
    // No terminator within the size given, so the helper must bound its search for the end by that
    // size and not run past the array.
    char unterminated[4] = {'/', 'u', 's', 'r'};
    EXPECT_FALSE(AppendBackslash(unterminated, sizeof unterminated));
}

// Drive roots and a lone backslash are ordinary text here, and so is a doubled "/".
TEST(SetupPathTest, OnlyTheLoneSeparatorIsRoot) {
    EXPECT_TRUE(IsRootDir("/"));
    for (const char* text : {"", "//", "/usr", "C:\\", "C:/", "C:", "\\"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsRootDir(text));
    }
}

TEST(SetupPathTest, JoinPathPutsExactlyOneSeparatorBeforeTheName) {
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {
        {"/usr/share/doc/tes", "README.txt", "/usr/share/doc/tes/README.txt"},
        {"/usr/share/doc/tes/", "README.txt", "/usr/share/doc/tes/README.txt"},
        {"", "README.txt", "/README.txt"}, // the folder of a key file in the root
        {"/", "README.txt", "/README.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        char destination[260];
        EXPECT_TRUE(JoinPath(destination, sizeof destination, c.folder, c.name));
        EXPECT_STREQ(destination, c.expected);
        // Into the folder's own buffer.
        char inPlace[260];
        // Destination and folder are the same memory here, so JoinPath must not clear or overwrite
        // the destination before it has used the folder.
        strcpy(inPlace, c.folder);
        EXPECT_TRUE(JoinPath(inPlace, sizeof inPlace, inPlace, c.name));
        EXPECT_STREQ(inPlace, c.expected);
    }
}

// The bound counts the terminator: 201 for the folder, 1 for the separator and 57 for the name
// make 259, which just fits in 260 bytes. One more character is refused.
TEST(SetupPathTest, JoinPathRefusesAPathOverTheBound) {
    const std::string folder = "/" + std::string(200, 'o');
    const std::string fits(258 - folder.size(), 'n'); // folder, "/", name: 259 characters
    char destination[260];
    EXPECT_TRUE(JoinPath(destination, sizeof destination, folder.c_str(), fits.c_str()));
    EXPECT_EQ(strlen(destination), 259u);

    const std::string tooLong = fits + "n";
    // Ten bytes longer than the size JoinPath is told, so that a write past the bound lands on an
    // X and shows.
    char guarded[270];
    memset(guarded, 'X', sizeof guarded);
    EXPECT_FALSE(JoinPath(guarded, 260, folder.c_str(), tooLong.c_str()));
    // A refused join leaves an empty string, never a cut path that could name some other file.
    EXPECT_STREQ(guarded, "");
    for (size_t i = 260; i < sizeof guarded; ++i)
        EXPECT_EQ(guarded[i], 'X') << "written beyond the buffer at " << i;
}

// Both "/" and "\" separate here, and whichever comes last decides. A value that ends in a
// separator has no name, which gives an empty string.
TEST(SetupPathTest, FileValuesKeepTheNameAfterTheirLastSeparator) {
    const struct {
        const char* value;
        const char* name;
    } cases[] = {
        {"README.txt", "README.txt"},
        {"doc/README.txt", "README.txt"},
        {"[INSTALLDIR]\\Doku\\Liesmich.txt", "Liesmich.txt"},
        {"C:\\Programme\\tes\\tes.exe", "tes.exe"},
        {"a/b\\c", "c"},
        {"a\\b/c", "c"},
        {"Doku\\", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(FileNamePart(c.value), c.name);
    }
}

// Only "/" cuts, unlike in file values, so "/usr/Ordner\tes" loses its whole last part. A key file
// in the root leaves an empty folder, which JoinPath turns back into "/" before the name. Text
// without a separator stays whole.
TEST(SetupPathTest, CuttingAKeyFileLeavesItsFolder) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/usr/bin/tes", "/usr/bin"}, {"/copyright", ""}, {"", ""}, {"tes", "tes"},
        {"/usr/Ordner\\tes", "/usr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        char buffer[64];
        // The cut is made in place, so the text needs a writable copy; a string literal must not
        // be changed.
        strcpy(buffer, c.path);
        CutAtLastSeparator(buffer);
        EXPECT_STREQ(buffer, c.folder);
    }
}
