// Desktop shortcuts as desktop entry files, the wait cursor, the system font.

#include "DesktopShortcut.h"
#include "QtDesktop.h"
#include "Services.h"
#include "TestDesktop.h"
#include "WaitCursor.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

ShortcutSpec MobileShortcut() {
    ShortcutSpec shortcut;
    shortcut.name = "MOB12HansMüller";
    shortcut.program = "/opt/tes/bin/tes";
    shortcut.arguments = {"MOB12HansMüller", "Standard", "Hans \"Hanno\" $HOME 100%"};
    shortcut.workingFolder = "/opt/tes/bin";
    shortcut.icon = "/opt/tes/bin/tes.png";
    shortcut.description = "Tessaro Mobile";
    return shortcut;
}

} // namespace

TEST(DesktopTest, ShortcutFileText) {
    EXPECT_EQ(DesktopShortcut::FileName(MobileShortcut()), QString("MOB12HansMller.desktop"));
    EXPECT_EQ(DesktopShortcut::Contents(MobileShortcut()),
              QString("[Desktop Entry]\n"
                      "Type=Application\n"
                      "Version=1.0\n"
                      "Name=MOB12HansMüller\n"
                      "Comment=Tessaro Mobile\n"
                      "Exec=\"/opt/tes/bin/tes\" \"MOB12HansMüller\" \"Standard\" "
                      "\"Hans \\\\\"Hanno\\\\\" \\\\$HOME 100%%\"\n"
                      "Path=/opt/tes/bin\n"
                      "Icon=/opt/tes/bin/tes.png\n"
                      "Terminal=false\n"));
    EXPECT_EQ(DesktopShortcut::QuoteArgument("a\\b`c"), QString("\"a\\\\b\\`c\""));
}

TEST(DesktopTest, ShortcutIsWrittenAsLaunchableFile) {
    QTemporaryDir dir;
    const QString desktop = QDir(dir.path()).filePath("Schreibtisch");
    TestDesktop double_;
    double_.SetDesktopFolder(desktop);
    ASSERT_TRUE(double_.CreateShortcut(MobileShortcut()));
    QFile file(QDir(desktop).filePath("MOB12HansMller.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), DesktopShortcut::Contents(MobileShortcut()));
    EXPECT_TRUE(file.permissions() & QFile::ExeOwner);
    ASSERT_EQ(double_.Shortcuts().size(), 1);
    // Removed by its name; a second removal finds none left.
    EXPECT_TRUE(double_.RemoveShortcut(MobileShortcut().name));
    EXPECT_FALSE(file.exists());
    EXPECT_TRUE(double_.Shortcuts().isEmpty());
    EXPECT_TRUE(double_.RemoveShortcut(MobileShortcut().name));

    // Without a usable name or program nothing is written.
    ShortcutSpec bad = MobileShortcut();
    bad.name = "../..";
    EXPECT_FALSE(DesktopShortcut::Write(desktop, bad));
    bad = MobileShortcut();
    bad.program.clear();
    EXPECT_FALSE(DesktopShortcut::Write(desktop, bad));
}

TEST(DesktopTest, WaitCursorNestsAndEndsWhereItBegan) {
    TestDesktop first;
    TestDesktop second;
    IDesktop* previous = CServices::SetDesktop(&first);
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(first.WaitDepth(), 2);
        }
        EXPECT_EQ(first.WaitDepth(), 1);
        CServices::SetDesktop(&second);
    }
    EXPECT_EQ(first.WaitDepth(), 0);
    EXPECT_EQ(second.WaitDepth(), 0);
    CServices::SetDesktop(previous);
}

TEST(DesktopTest, QtDesktopWaitCursorAndFont) {
    QtDesktop desktop;
    desktop.BeginWaitCursor();
    desktop.BeginWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    desktop.EndWaitCursor();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    desktop.EndWaitCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    desktop.EndWaitCursor(); // one End too many does no harm
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_FALSE(desktop.DefaultFont().family.isEmpty());
}
