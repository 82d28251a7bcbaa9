// Reading the start string: the parts, the profile shorthand, the password behind the last
// slash and the two suffixes.

#include "logon/StartString.h"

#include <gtest/gtest.h>

namespace {

struct StartCase {
    const char* text;
    const char* dataSource;
    const char* profile;
    const char* user;
    const char* password;
    bool diagnostic;
    bool appRole;
    bool complete;
    bool wantsPassword;
};

class StartStringParse : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartStringParse, SplitsAsTheLogonReadsIt) {
    const StartCase& c = GetParam();
    const CStartString s = CStartString::Parse(QString::fromUtf8(c.text));
    EXPECT_EQ(s.dataSource, QString::fromUtf8(c.dataSource));
    EXPECT_EQ(s.profile, QString::fromUtf8(c.profile));
    EXPECT_EQ(s.user, QString::fromUtf8(c.user));
    EXPECT_EQ(s.password, QString::fromUtf8(c.password));
    EXPECT_EQ(s.diagnostic, c.diagnostic);
    EXPECT_EQ(s.appRole, c.appRole);
    EXPECT_EQ(s.IsComplete(), c.complete);
    EXPECT_EQ(s.WantsPassword(), c.wantsPassword);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StartStringParse,
    ::testing::Values(
        // text, dsn, profile, user, password, \d, \a, complete, wants password
        StartCase{"", "", "", "", "", false, false, false, false},
        StartCase{"Adressen", "Adressen", "", "", "", false, false, false, false},
        StartCase{"Adressen Standard", "Adressen Standard", "", "", "", false, false, false, false},
        StartCase{"Adressen - meier", "Adressen", "Standard", "meier", "", false, false, false,
                  true},
        StartCase{"Adressen Büro meier/geheim", "Adressen", "Büro", "meier", "geheim", false, false,
                  true, false},
        StartCase{"Adressen - Hans Meier/pw", "Adressen", "Standard", "Hans Meier", "pw", false,
                  false, true, false},
        StartCase{"Adressen - a/b/c", "Adressen", "Standard", "a/b", "c", false, false, true,
                  false},
        // Nothing behind the slash: a password on standard input is taken.
        StartCase{"Adressen - /", "Adressen", "Standard", "", "", false, false, true, true},
        StartCase{"Adressen - meier/", "Adressen", "Standard", "meier", "", false, false, false,
                  true},
        StartCase{"Adressen - a/b/", "Adressen", "Standard", "a/b", "", false, false, false, true},
        StartCase{"Adressen - meier/pw\\d", "Adressen", "Standard", "meier", "pw", true, false,
                  true, false},
        StartCase{"Adressen - meier/pw\\a", "Adressen", "Standard", "meier", "pw", false, true,
                  true, false},
        StartCase{"Adressen - meier/pw\\a\\d", "Adressen", "Standard", "meier", "pw", true, true,
                  true, false},
        // "\a" counts only before "\d": the other order leaves "\d" in the password.
        StartCase{"Adressen - meier/pw\\d\\a", "Adressen", "Standard", "meier", "pw\\d", false,
                  true, true, false},
        StartCase{"Adressen - meier\\d", "Adressen", "Standard", "meier", "", true, false, false,
                  true},
        StartCase{"\\d", "", "", "", "", true, false, false, false}));

TEST(StartString, APasswordFromElsewhereTakesItsSuffixes) {
    CStartString s = CStartString::Parse(QStringLiteral("Adressen - meier"));
    s.TakePassword(QStringLiteral("geheim\\a\\d"));
    EXPECT_EQ(s.password, QStringLiteral("geheim"));
    EXPECT_TRUE(s.diagnostic);
    EXPECT_TRUE(s.appRole);
    EXPECT_TRUE(s.IsComplete());
}

// What the login record keeps and what a program hands to another: never the password.
TEST(StartString, WithoutPasswordTakesOffWhatFollowsTheLastSlash) {
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"Adressen - meier/geheim", "Adressen - meier"},
        {"Adressen Büro Hans Meier/ge heim", "Adressen Büro Hans Meier"},
        {"Adressen - meier/geheim\\a\\d", "Adressen - meier\\a\\d"},
        {"Adressen - a/b/c", "Adressen - a/b/"}, // the user keeps his slash
        {"Adressen - /geheim", "Adressen - /"},  // no user, and still no password
        {"Adressen - meier", "Adressen - meier"},
        {"Adressen - meier/", "Adressen - meier/"},
        {"Adressen - /", "Adressen - /"},
        {"Adressen/x", "Adressen/x"}, // a data source alone has no user part
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString kept = CStartString::WithoutPassword(QString::fromUtf8(c.text));
        EXPECT_EQ(kept, QString::fromUtf8(c.kept)) << c.text;
        // Read again, it names the same data source, profile and user, and no password.
        const CStartString original = CStartString::Parse(QString::fromUtf8(c.text));
        const CStartString again = CStartString::Parse(kept);
        EXPECT_EQ(again.dataSource, original.dataSource) << c.text;
        EXPECT_EQ(again.user, original.user) << c.text;
        EXPECT_EQ(again.diagnostic, original.diagnostic) << c.text;
        EXPECT_EQ(again.appRole, original.appRole) << c.text;
        EXPECT_TRUE(again.password.isEmpty()) << c.text;
    }
}

} // namespace
