// The menus built from a command table: texts relabelled in place with the submenus kept, the
// look of an item without its right in each menu display mode, and commands carried out only
// when their item is usable.

#include "CommandMenus.h"
#include "DataFiles.h"
#include "ProgramSetup.h"
#include "ShippedIcons.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

constexpr CommandItem kTable[] = {
    {CommandItem::Popup, 0, 0, 0},
    {CommandItem::Command, 10, 0, 1, "Ctrl+L", -1, "system-log-out"},
    {CommandItem::Command, 11, 0, 2, "Ctrl+A", 49, "tes-no-such-icon"},
    {CommandItem::Separator},
    {CommandItem::Popup, 0, 0, 3},
    {CommandItem::Command, 12, 0, 4, nullptr, 66},
    {CommandItem::End},
    {CommandItem::End},
    {CommandItem::Popup, 0, 2, 5},
    {CommandItem::Command, 13, 2, 6, nullptr, -1, nullptr, true},
    {CommandItem::End},
};

struct Fixture {
    int language = 1;
    bool loggedOn = true;
    QList<int> granted{49};
    bool checked13 = false;
    QList<int> handled;
    QList<int> refused;
    QMainWindow window;
    CCommandMenus menus{kTable, [this](int category, int number) {
                            return QString(language == 1 ? "de:" : "en:") +
                                   QString::number(category) + '/' + QString::number(number);
                        }};

    Fixture() {
        menus.SetStateSource([this](const CommandItem& item) {
            CCommandMenus::State state;
            state.enabled = item.right < 0 || loggedOn;
            state.allowed = item.right < 0 || granted.contains(item.right);
            state.checked = item.id == 13 && checked13;
            return state;
        });
        menus.SetHandler([this](int id) { handled << id; });
        menus.SetRefusedHandler([this](int id) { refused << id; });
        menus.Build(window.menuBar(), window.addToolBar(QStringLiteral("t")));
    }
};

} // namespace

TEST(CommandMenusTest, RelabelsEveryItemInPlaceAndKeepsTheSubmenus) {
    Fixture f;
    QMenu* sub = f.menus.Popup(0, 3);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(f.menus.TopMenus().size(), 2);
    EXPECT_EQ(f.menus.TopMenus()[0]->title(), QStringLiteral("de:0/0"));
    EXPECT_EQ(f.menus.Action(12)->text(), QStringLiteral("de:0/4"));
    EXPECT_EQ(f.menus.Action(13)->text(), QStringLiteral("de:2/6"));

    f.language = 2;
    f.menus.Relabel();
    EXPECT_EQ(f.menus.TopMenus()[0]->title(), QStringLiteral("en:0/0"));
    EXPECT_EQ(sub->title(), QStringLiteral("en:0/3"));
    EXPECT_EQ(f.menus.Popup(0, 3), sub);
    ASSERT_EQ(sub->actions().size(), 1);
    EXPECT_EQ(sub->actions()[0], f.menus.Action(12));
    EXPECT_EQ(f.menus.Action(12)->text(), QStringLiteral("en:0/4"));
    // The keys stay with the command.
    EXPECT_EQ(f.menus.Action(10)->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
}

TEST(CommandMenusTest, AnItemWithoutItsRightLooksAsTheMenuDisplayModeSays) {
    struct Case {
        const char* mode;
        CCommandMenus::LockedLook look;
        bool visible, enabled, refused;
    } cases[] = {
        {"callable with an error", {true, true}, true, true, true},
        {"greyed", {true, false}, true, false, false},
        {"hidden", {false, false}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Fixture f;
        f.granted = {}; // right 49 of command 11 and 66 of command 12 missing
        f.menus.SetLockedLook(c.look);
        QAction* action = f.menus.Action(11);
        EXPECT_EQ(action->isVisible(), c.visible);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        EXPECT_EQ(f.menus.Trigger(11), c.refused);
        EXPECT_EQ(f.refused, c.refused ? QList<int>{11} : QList<int>{});
        EXPECT_TRUE(f.handled.isEmpty());
        // An item that needs no right is not touched by the mode.
        EXPECT_TRUE(f.menus.Action(10)->isVisible());
        EXPECT_TRUE(f.menus.Trigger(10));
        EXPECT_EQ(f.handled, QList<int>{10});
    }
}

TEST(CommandMenusTest, ACommandRunsOnlyWhileItsItemIsUsable) {
    Fixture f;
    EXPECT_TRUE(f.menus.Trigger(11));
    f.loggedOn = false; // changed since the menu was drawn: the key must not slip through
    EXPECT_FALSE(f.menus.Trigger(11));
    EXPECT_FALSE(f.menus.Action(11)->isEnabled());
    // Nobody logged on is no missing right: no refusal either, whatever the mode.
    f.menus.SetLockedLook({true, true});
    EXPECT_FALSE(f.menus.Trigger(12));
    EXPECT_EQ(f.handled, QList<int>{11});
    EXPECT_TRUE(f.refused.isEmpty());
    EXPECT_FALSE(f.menus.Trigger(999));

    f.checked13 = true;
    f.menus.Update();
    EXPECT_TRUE(f.menus.Action(13)->isChecked());
}

TEST(CommandMenusTest, ItemsWithAnIconAreOnTheToolbarWithAnIconEvenWhereTheThemeHasNone) {
    Fixture f;
    auto* toolBar = f.window.findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    EXPECT_TRUE(toolBar->actions().contains(f.menus.Action(10)));
    EXPECT_TRUE(toolBar->actions().contains(f.menus.Action(11)));
    EXPECT_FALSE(toolBar->actions().contains(f.menus.Action(12)));
    EXPECT_FALSE(f.menus.Action(11)->icon().isNull());
    EXPECT_FALSE(CCommandMenus::Icon(QStringLiteral("tes-no-such-icon")).isNull());
}

// The programs show their own pictures whatever the desktop's theme is, none or one without
// the name; a name they do not ship comes from the desktop's theme, or as the plain mark.
TEST(CommandMenusTest, TheProgramsOwnIconsServeWhateverTheDesktopsThemeIs) {
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QStringLiteral("document-save");
    ASSERT_EQ(UnshippedIcons(QStringList{name}), QStringList());
    const QImage shipped =
        QImage(DataFiles::Locate(QStringLiteral("icons/tes/22x22/document-save.png")))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const char* desktop : {"", "hicolor", "no-such-theme", "Adwaita"}) {
        SCOPED_TRACE(desktop);
        QIcon::setThemeName(QString::fromLatin1(desktop));
        ProgramSetup::UseInstalledIconTheme();
        EXPECT_EQ(QIcon::themeName(), QStringLiteral("tes"));
        // A pixmap holds premultiplied colours: the file's, compared alike.
        const QImage shown = CCommandMenus::Icon(name).pixmap(22, 22).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, shipped);
        EXPECT_FALSE(CCommandMenus::Icon(QStringLiteral("tes-no-such-icon")).isNull());
    }
    // Called again (a second program window): the theme stays ours, the desktop's is kept.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    ProgramSetup::UseInstalledIconTheme();
    ProgramSetup::UseInstalledIconTheme();
    EXPECT_EQ(QIcon::fallbackThemeName(), QStringLiteral("no-such-theme"));
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName(fallback);
    QIcon::setThemeName(theme);
}
