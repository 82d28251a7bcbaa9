// Both actions against an installer of scripted properties and components and a desktop that
// records what it was asked to open and start.

#include "SetupActions.h"
#include "SetupInstaller.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace SetupActionsTestLocal {

// Answers as the installer's calls do: the value cut to the buffer, the full length back.
unsigned CopyOut(const std::string& value, char* buffer, unsigned* length) {
    // The length is both input and output, so the size is kept before the full length overwrites
    // it.
    const unsigned size = *length;
    *length = unsigned(value.size());
    // Without room for even a terminator nothing may be written, and size - 1 below would wrap
    // round to a huge count.
    if (size == 0)
        return SetupAnswer::kMoreData;
    // The terminator needs a byte of its own. With a size of 260, a value of 259 characters fits
    // whole, while one of 260 is cut to 259 and answered with kMoreData.
    const size_t copied = value.size() < size ? value.size() : size - 1;
    memcpy(buffer, value.data(), copied);
    buffer[copied] = '\0';
    return copied == value.size() ? SetupAnswer::kSuccess : SetupAnswer::kMoreData;
}

// Stands in for the installer with answers taken from its maps. A property that is not in the map
// reads as an empty value with kSuccess, so a test need not set the ones it does not care about.
class ScriptedInstaller : public ISetupInstaller {
public:
    QMap<std::string, std::string> properties;
    // Component code -> key file; only for the product "tes".
    QMap<std::string, std::string> components;
    QList<std::string> absent;

    unsigned GetProperty(const char* name, char* buffer, unsigned* length) override {
        return CopyOut(properties.value(name), buffer, length);
    }
    InstallState GetComponentPath(const char* product, const char* component, char* buffer,
                                  unsigned* length) override {
        if (std::string(product) != "tes")
            return InstallState::Unknown;
        // Asked before the map of components, so a component can keep its key file there and still
        // count as not installed.
        if (absent.contains(component))
            return InstallState::Absent;
        if (!components.contains(component))
            return InstallState::Unknown;
        // A key file too long for the caller's buffer turns into MoreData, which is how the cases
        // with component paths over 259 reach the actions.
        return CopyOut(components.value(component), buffer, length) == SetupAnswer::kSuccess
                   ? InstallState::Local
                   : InstallState::MoreData;
    }
};

// Only notes each request in the order it comes, so a test can check what an action asked for
// without anything being opened or started.
class RecordingDesktop : public ISetupDesktop {
public:
    QStringList opened;
    QList<QPair<QString, QStringList>> started;

    void OpenFile(const QString& path) override { opened << path; }
    void StartProgram(const QString& path, const QStringList& arguments) override {
        started.append({path, arguments});
    }
};

// A complete installation on which both actions succeed, so that a case changes one entry and sees
// the effect of that alone. CMDLINEFORPROGRAMFILE is left out and reads as empty. The session
// points at the members beside it, so a copied Fixture would still use the installer and desktop
// of the first one.
struct Fixture {
    Fixture() {
        installer.properties = {{"ProductCode", "tes"},
                                {"LAUNCHPREADMECOMPCODE", "doc"},
                                {"READMEFILETOLAUNCHATEND", "README.txt"},
                                {"LAUNCHPROGRAMCOMPCODE", "bin"},
                                {"PROGRAMFILETOLAUNCHATEND", "tes"}};
        installer.components = {{"doc", "/usr/share/doc/tes/copyright"}, {"bin", "/usr/bin/tes"}};
        session.installer = &installer;
        session.desktop = &desktop;
    }
    ScriptedInstaller installer;
    RecordingDesktop desktop;
    SetupSession session;
};

// 250 characters. With "/k" the key file has 252 and still fits in 259, but its folder joined with
// "/README.txt" comes to 261.
const std::string kLongFolder = "/" + std::string(249, 'o');

} // namespace SetupActionsTestLocal

using namespace SetupActionsTestLocal;

// The folder comes from the component's key file and the name from the last part of the file
// value, so a folder stored in the value has no effect. A file value of 259 characters is read
// whole, yet fails later: the folder's 18, a separator and 259 make 278.
TEST(SetupActionsTest, LaunchReadMeOpensTheFileInTheComponentsFolder) {
    const struct {
        const char* what;
        const char* property;
        std::string value;
        const char* opened; // empty: nothing opened
    } cases[] = {
        {"plain name", "READMEFILETOLAUNCHATEND", "README.txt", "/usr/share/doc/tes/README.txt"},
        {"with a folder", "READMEFILETOLAUNCHATEND", "doc/README.txt",
         "/usr/share/doc/tes/README.txt"},
        {"stored backslashes", "READMEFILETOLAUNCHATEND", "[INSTALLDIR]\\Doku\\README.txt",
         "/usr/share/doc/tes/README.txt"},
        {"key file in the root", "@doc", "/copyright", "/README.txt"},
        {"empty component path", "@doc", "", "/README.txt"},
        {"no name", "READMEFILETOLAUNCHATEND", "Doku\\", ""},
        {"parent folder", "READMEFILETOLAUNCHATEND", "Doku\\..", ""},
        {"file value over 259", "READMEFILETOLAUNCHATEND", std::string(260, 'r'), ""},
        {"file value at 259, joined path over it", "READMEFILETOLAUNCHATEND", std::string(259, 'r'),
         ""},
        {"component path over 259", "@doc", kLongFolder + "/" + std::string(40, 'k'), ""},
        {"joined path over 259", "@doc", kLongFolder + "/k", ""},
        {"unknown component", "LAUNCHPREADMECOMPCODE", "handbuch", ""},
        {"no product code", "ProductCode", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // A leading "@" marks a component whose key file the case replaces; the + 1 skips the
        // sign. Other names are properties.
        if (c.property[0] == '@')
            f.installer.components[c.property + 1] = c.value;
        else
            f.installer.properties[c.property] = c.value;
        // The answer is 0 even where nothing is opened, so only the desktop's record tells the
        // cases apart.
        EXPECT_EQ(SetupActions::LaunchReadMe(&f.session), 0u);
        EXPECT_EQ(f.desktop.opened, *c.opened ? QStringList{c.opened} : QStringList());
        EXPECT_TRUE(f.desktop.started.isEmpty());
    }
}

// The component keeps its key file in the map, so the Absent state alone is what stops the read-me
// from opening.
TEST(SetupActionsTest, LaunchReadMeSkipsAComponentThatIsNotInstalled) {
    Fixture f;
    f.installer.absent << "doc";
    EXPECT_EQ(SetupActions::LaunchReadMe(&f.session), 0u);
    EXPECT_TRUE(f.desktop.opened.isEmpty());
}

// Values over 255 characters start nothing at all, rather than a program with a cut name or cut
// arguments. A quoted part of the command line stays one argument without its quotes.
TEST(SetupActionsTest, LaunchProgramStartsTheProgramWithItsCommandLineAsArguments) {
    const struct {
        const char* what;
        const char* property;
        std::string value;
        const char* started; // empty: nothing started
        QStringList arguments;
    } cases[] = {
        {"no command line", "CMDLINEFORPROGRAMFILE", "", "/usr/bin/tes", {}},
        {"start string",
         "CMDLINEFORPROGRAMFILE",
         "Adressen Standard \"Max Muster\"",
         "/usr/bin/tes",
         {"Adressen", "Standard", "Max Muster"}},
        // Split, never interpreted: no shell ever sees it.
        {"shell words",
         "CMDLINEFORPROGRAMFILE",
         "x; rm -rf ~ $(id) `id` | cat",
         "/usr/bin/tes",
         {"x;", "rm", "-rf", "~", "$(id)", "`id`", "|", "cat"}},
        {"command line over 255", "CMDLINEFORPROGRAMFILE", std::string(256, 'c'), "", {}},
        {"command line at 255",
         "CMDLINEFORPROGRAMFILE",
         std::string(255, 'c'),
         "/usr/bin/tes",
         {QString(255, 'c')}},
        {"stored program path",
         "PROGRAMFILETOLAUNCHATEND",
         "C:\\Programme\\tes\\tes.exe",
         "/usr/bin/tes.exe",
         {}},
        {"key file in the root", "@bin", "/tes", "/tes", {}},
        {"empty component path", "@bin", "", "/tes", {}},
        {"program name over 255", "PROGRAMFILETOLAUNCHATEND", std::string(256, 'p'), "", {}},
        {"parent folder", "PROGRAMFILETOLAUNCHATEND", "..", "", {}},
        {"unknown component", "LAUNCHPROGRAMCOMPCODE", "sbin", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so neither a changed property nor a recorded start carries over
        // to the next.
        Fixture f;
        if (c.property[0] == '@')
            f.installer.components[c.property + 1] = c.value;
        else
            f.installer.properties[c.property] = c.value;
        EXPECT_EQ(SetupActions::LaunchProgram(&f.session), 0u);
        if (*c.started) {
            // Must be an ASSERT: the lines below read the first entry, which does not exist if
            // nothing was started.
            ASSERT_EQ(f.desktop.started.size(), 1);
            EXPECT_EQ(f.desktop.started[0].first, c.started);
            EXPECT_EQ(f.desktop.started[0].second, c.arguments);
        } else {
            EXPECT_TRUE(f.desktop.started.isEmpty());
        }
        EXPECT_TRUE(f.desktop.opened.isEmpty());
    }
}

// Covers both a missing handle and a session that was given neither installer nor desktop. The
// actions have to check for these before they ask for a property.
TEST(SetupActionsTest, ActionsWithoutAnInstallationAnswerSuccess) {
    EXPECT_EQ(SetupActions::LaunchReadMe(nullptr), 0u);
    EXPECT_EQ(SetupActions::LaunchProgram(nullptr), 0u);
    SetupSession empty;
    EXPECT_EQ(SetupActions::LaunchProgram(&empty), 0u);
}
