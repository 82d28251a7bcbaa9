// The dialler: what of a stored number is dialled, the tel: URL that only it hands to the
// shell, and a dial command that gets the number as one argument without a shell between.

#include "Dialler.h"
#include "RecordingCommand.h"
#include "ScopedTestServices.h"
#include "Services.h"
#include "Shell.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace DiallerTestLocal {

struct UnsetDialCommand {
    UnsetDialCommand() : saved(qgetenv("TES_DIAL_COMMAND")) { qunsetenv("TES_DIAL_COMMAND"); }
    ~UnsetDialCommand() {
        if (!saved.isEmpty())
            qputenv("TES_DIAL_COMMAND", saved);
    }
    QByteArray saved;
};

} // namespace DiallerTestLocal

using namespace DiallerTestLocal;

TEST(DiallerTest, OnlyDialableCharactersReachTheUrl) {
    const struct {
        const char* stored;
        const char* tel; // empty: nothing to dial
    } cases[] = {
        {"+49 (89) 12-34 56", "tel:+4989123456"},
        {"089 / 12 34 56", "tel:089123456"},
        {"*31#0171 2345678", "tel:*31%2301712345678"},
        {"0800 12 34; rm -rf ~", "tel:08001234"},
        {"$(touch x) 0171", "tel:0171"},
        {"0+49 89", "tel:04989"}, // a "+" counts only in front
        {"** DATENSCHUTZ **", "tel:****"},
        {"+", ""},
        {"Zentrale", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QUrl url = CDialler::TelUrl(QString::fromUtf8(c.stored));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromUtf8(c.tel));
    }
    // Digits of other scripts are no telephone digits.
    EXPECT_EQ(CDialler::DialableNumber(QStringLiteral("٠١٢ 345")), "345");
}

TEST(DiallerTest, WithoutCommandTheShellGetsTheTelUrlThatOpenUrlRefuses) {
    UnsetDialCommand unset;
    ScopedTestServices services;
    EXPECT_FALSE(CServices::Shell().OpenUrl(QStringLiteral("tel:+4989123456")));
    EXPECT_TRUE(services.shell.Opened().isEmpty());

    EXPECT_TRUE(CDialler::Dial(QStringLiteral("+49 (89) 12-34 56")));
    ASSERT_EQ(services.shell.Opened().size(), 1);
    EXPECT_EQ(services.shell.Opened().first(), QUrl(QStringLiteral("tel:+4989123456")));
    // Nothing dialable, nothing opened.
    EXPECT_FALSE(CDialler::Dial(QStringLiteral("Zentrale")));
    EXPECT_EQ(services.shell.Opened().size(), 1);
}

TEST(DiallerTest, TheCommandGetsTheNumberAsOneArgument) {
    const struct {
        const char* command; // after the program
        QStringList arguments;
    } cases[] = {
        {"", {"+4989123456"}},
        {"--call %n --quiet", {"--call", "+4989123456", "--quiet"}},
        {"\"--to=%n now\" $HOME", {"--to=+4989123456 now", "$HOME"}},
        {"--line 2 ; %n", {"--line", "2", ";", "+4989123456"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(CDialler::DialArguments(QStringLiteral("dial ") + QString::fromUtf8(c.command),
                                          QStringLiteral("+49 (89) 12-34 56")),
                  QStringList{"dial"} + c.arguments);
    }
    EXPECT_TRUE(CDialler::DialArguments(QStringLiteral("dial %n"), QStringLiteral("-")).isEmpty());

    UnsetDialCommand unset;
    ScopedTestServices services;
    QTemporaryDir folder;
    RecordingCommand recorder(folder.path());
    ASSERT_FALSE(recorder.Path().isEmpty());
    services.profile.WriteProfileString(QStringLiteral("Telephony"), QStringLiteral("DialCommand"),
                                        "\"" + recorder.Path() + "\" --number %n");
    EXPECT_TRUE(CDialler::Dial(QStringLiteral("+49 (89) 12-34 56; reboot")));
    EXPECT_EQ(recorder.Arguments(), (QStringList{"--number", "+4989123456"}));
    EXPECT_TRUE(services.shell.Opened().isEmpty());
}
