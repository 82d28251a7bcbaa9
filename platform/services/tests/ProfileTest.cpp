// The per-user profile: a missing value reads as the caller's default, written values read
// back from the file, and a profile in memory behaves the same.

#include "Profile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ProfileTest : public ::testing::TestWithParam<bool> {
protected:
    // A file profile in a fresh folder, or one in memory.
    std::unique_ptr<CProfile> Open() {
        if (!GetParam())
            return m_memory ? std::move(m_memory) : std::make_unique<CProfile>();
        return std::make_unique<CProfile>("tes", m_dir.path());
    }
    void Keep(std::unique_ptr<CProfile> profile) {
        if (!GetParam())
            m_memory = std::move(profile);
    }
    QTemporaryDir m_dir;
    std::unique_ptr<CProfile> m_memory;
};

TEST_P(ProfileTest, MissingValuesGiveTheDefault) {
    auto profile = Open();
    EXPECT_EQ(profile->GetProfileInt("Settings", "ambience", 10), 10);
    EXPECT_EQ(profile->GetProfileString("Window", "left", "-1"), QString("-1"));
    EXPECT_EQ(profile->GetProfileString("Window", "left"), QString());
}

TEST_P(ProfileTest, WrittenValuesReadBack) {
    {
        auto profile = Open();
        EXPECT_TRUE(profile->WriteProfileInt("Settings", "ambience", 6));
        EXPECT_TRUE(profile->WriteProfileInt("Window", "left", -32000));
        EXPECT_TRUE(profile->WriteProfileString("Settings", "Pfad", "C:\\Daten/Müller; x=1"));
        EXPECT_TRUE(profile->WriteProfileString("Settings", "leer", ""));
        EXPECT_FALSE(profile->WriteProfileString("", "x", "y"));
        Keep(std::move(profile));
    }
    auto profile = Open(); // a new object reads what the first one wrote
    EXPECT_EQ(profile->GetProfileInt("Settings", "ambience", 10), 6);
    EXPECT_EQ(profile->GetProfileInt("Window", "left", 0), -32000);
    EXPECT_EQ(profile->GetProfileString("Settings", "Pfad"), QString("C:\\Daten/Müller; x=1"));
    // A stored empty text is a value, not a missing one.
    EXPECT_EQ(profile->GetProfileString("Settings", "leer", "vorgabe"), QString(""));
    // A text that is no number reads as the default number.
    EXPECT_EQ(profile->GetProfileInt("Settings", "Pfad", 7), 7);
    // Sections keep their entries apart.
    EXPECT_EQ(profile->GetProfileInt("Window", "ambience", 10), 10);

    EXPECT_TRUE(profile->DeleteProfileValue("Settings", "ambience"));
    EXPECT_EQ(profile->GetProfileInt("Settings", "ambience", 10), 10);
    EXPECT_TRUE(profile->DeleteProfileValue("Window", ""));
    EXPECT_EQ(profile->GetProfileInt("Window", "left", 0), 0);
    EXPECT_EQ(profile->GetProfileString("Settings", "Pfad"), QString("C:\\Daten/Müller; x=1"));
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, ProfileTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

TEST(ProfileFileTest, LivesUnderTheMakersName) {
    QTemporaryDir dir;
    CProfile profile("Userdesk", dir.path());
    ASSERT_TRUE(profile.WriteProfileInt("Settings", "ambience", 2));
    EXPECT_EQ(QFileInfo(profile.FileName()).absoluteFilePath(),
              QDir(dir.path()).filePath("Pell GmbH/Userdesk.conf"));
    EXPECT_TRUE(QFileInfo::exists(profile.FileName()));
}
