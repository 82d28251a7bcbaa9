// The main program's menus and commands on every backend: the menu bar as the relabel list
// lays it out with every text from the text table in both languages, the toolbar buttons, which
// commands are usable before and after a logon, a command without its right in each menu
// display mode, the red marks of the whole list, and the status panes with their counts.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "CommandMenus.h"
#include "InfoEventTypes.h"
#include "MessageBox.h"
#include "SqlTrace.h"
#include "ShippedIcons.h"
#include "TesCommands.h"
#include "TesView.h"
#include "TextTable.h"
#include "address/AdressCache.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace TesCommandsTestLocal {

using namespace TesCommands;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// What the table's commands and popups show, position by position, with separators.
void ExpectMenuBarFollowsTheTable(CCommandMenus& menus, QMenuBar& bar, CTextTable& reference) {
    QList<QKeySequence> commandKeys;
    for (const CommandItem& item : Table()) {
        if (item.kind == CommandItem::Command && item.keys)
            commandKeys << menus.Action(item.id)->shortcuts();
    }
    struct Level {
        QMenu* menu;
        int position;
    };
    QList<Level> open;
    int top = 0;
    const auto next = [&]() -> QAction* {
        if (open.isEmpty())
            return bar.actions().value(top++);
        return open.last().menu->actions().value(open.last().position++);
    };
    for (const CommandItem& item : Table()) {
        const QString expected = Text(reference, item.category, item.textNumber);
        switch (item.kind) {
        case CommandItem::Popup: {
            QAction* action = next();
            if (!action || !action->menu()) {
                ADD_FAILURE() << "no popup for text " << item.textNumber;
                return;
            }
            QString title = expected;
            // A top menu's mnemonic gives way to a command's key ("&Ansicht" and Alt+A).
            if (open.isEmpty() && commandKeys.contains(QKeySequence::mnemonic(title)))
                title.remove(title.indexOf('&'), 1);
            EXPECT_EQ(action->menu()->title(), title) << item.textNumber;
            open << Level{action->menu(), 0};
            break;
        }
        case CommandItem::End:
            open.removeLast();
            break;
        case CommandItem::Separator: {
            QAction* action = next();
            EXPECT_TRUE(action && action->isSeparator());
            break;
        }
        case CommandItem::Command:
            EXPECT_FALSE(expected.isEmpty()) << item.id;
            if (open.isEmpty()) {
                // A toolbar button or manage item only: no place in the menu bar.
                EXPECT_EQ(menus.Action(item.id)->text(), expected) << item.id;
                break;
            }
            QAction* action = next();
            ASSERT_NE(action, nullptr) << item.id;
            EXPECT_EQ(action->text(), expected) << item.id;
            break;
        }
    }
    // No "Projekte" popup behind "Sprache".
    EXPECT_EQ(top, bar.actions().size());
}

} // namespace TesCommandsTestLocal

class TesCommandsTest : public TesProgramTest {
protected:
    CCommandMenus& Menus() { return *Frame().Menus(); }
    QString Pane(int pane) { return Doc().PaneText(pane); }
};

TEST_P(TesCommandsTest, TheMenuBarFollowsTheRelabelListInBothLanguages) {
    using namespace TesCommands;
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    CTextTable reference;
    reference.Fill();

    // Menu-bar position, item position, item of its submenu (-1: none), text number.
    struct Spot {
        int top, item, sub, text;
    } spots[] = {
        {0, 0, -1, 1},    {0, 2, -1, 2},    {0, 5, -1, 4},    {0, 9, -1, 8},    {0, 13, -1, 11},
        {1, 0, -1, 13},   {1, 5, -1, 131},  {1, 8, -1, 18},   {1, 10, 3, 23},   {1, 11, 5, 30},
        {1, 17, -1, 130}, {1, 21, -1, 126}, {1, 25, -1, 121}, {1, 28, -1, 125}, {2, 3, -1, 44},
        {2, 6, -1, 48},   {2, 8, -1, 50},   {3, 2, -1, 54},   {3, 7, -1, 57},   {3, 12, -1, 129},
        {4, 0, -1, 59},   {4, 10, -1, 139}, {5, 0, -1, 67},   {5, 13, 2, 80},   {5, 16, -1, 82},
        {5, 18, 4, 137},  {6, 1, -1, 85},   {7, 0, -1, 87},   {7, 6, -1, 91},   {7, 8, -1, 92},
        {8, 1, -1, 95},
    };
    QMenuBar& bar = *Frame().menuBar();
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        if (language == 2) {
            EXPECT_TRUE(Menus().Trigger(ID_ENGLISCH));
        }
        reference.SetLanguage(language);
        TesCommandsTestLocal::ExpectMenuBarFollowsTheTable(Menus(), bar, reference);
        for (const Spot& spot : spots) {
            QAction* top = bar.actions().value(spot.top);
            ASSERT_TRUE(top && top->menu()) << spot.top;
            QAction* item = top->menu()->actions().value(spot.item);
            if (item && spot.sub >= 0)
                item = item->menu() ? item->menu()->actions().value(spot.sub) : nullptr;
            ASSERT_NE(item, nullptr) << spot.top << ":" << spot.item;
            EXPECT_EQ(item->text(), Text(reference, kMenuTexts, spot.text))
                << spot.top << ":" << spot.item << ":" << spot.sub;
        }
    }
    EXPECT_EQ(Doc().Language(), 2);
    EXPECT_TRUE(Menus().Action(ID_ENGLISCH)->isChecked());
    EXPECT_FALSE(Menus().Action(ID_DEUTSCH)->isChecked());
    EXPECT_EQ(bar.actions().value(5)->menu()->title(), QStringLiteral("View"));

    // A look checks its item alone.
    EXPECT_TRUE(Menus().Trigger(ID_AMBIENTE_EIS));
    for (int look : {ID_AMBIENTE_XP2003, ID_AMBIENTE_XP, ID_AMBIENTE_XP_KLASSISCH, ID_AMBIENTE_EIS,
                     ID_AMBIENTE_BUNT})
        EXPECT_EQ(Menus().Action(look)->isChecked(), look == ID_AMBIENTE_EIS) << look;
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), LookOf(ID_AMBIENTE_EIS));

    // Every button of the two toolbars is a command with an icon on its bar.
    for (auto [buttons, toolBar] : {std::pair{MainToolBarButtons(), Frame().MainToolBar()},
                                    std::pair{LayoutBarButtons(), Frame().LayoutBar()}}) {
        for (int id : buttons) {
            if (id == 0 || id == ID_QUICK_SEARCH_COMBO || id == ID_LAYOUT_COMBO_SEPARATOR)
                continue;
            QAction* action = Menus().Action(id);
            ASSERT_NE(action, nullptr) << id;
            EXPECT_FALSE(action->icon().isNull()) << id;
            EXPECT_TRUE(toolBar->actions().contains(action)) << id;
        }
    }
}

TEST_P(TesCommandsTest, OnlyTheAvailableCommandsAreUsableAndNothingButTheFreeOnesWithoutLogon) {
    using namespace TesCommands;
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    Menus().Update();
    const QList<int> editing{ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE};
    // Nothing used yet: the history has no step in either direction.
    const QList<int> history{ID_VORHERIGE_BENUTZTE, ID_NAECHSTE_BENUTZTE};
    // These work on the collection pool and wait for its view.
    const QList<int> poolOnly{ID_SUCHEN_UND_ERSETZEN, ID_ATTRIBUTSVERTEILUNG};
    // The mobile copy is not for administrators.
    const QList<int> notForAdministrators{ID_MOBIL};
    for (const CommandItem& item : Table()) {
        if (item.kind != CommandItem::Command)
            continue;
        const bool usable = !IsNotYetAvailable(item.id) && !editing.contains(item.id) &&
                            !history.contains(item.id) && !poolOnly.contains(item.id) &&
                            !notForAdministrators.contains(item.id);
        EXPECT_EQ(Menus().Action(item.id)->isEnabled(), usable) << item.id;
        EXPECT_TRUE(Menus().Action(item.id)->isVisible()) << item.id;
    }
    for (int id : NotYetAvailable()) {
        const CommandItem* item = Find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(Doc().CommandState(*item).enabled) << id;
    }
    // The link formats, the filters and the output formats are there.
    for (int id : {int(ID_LINK_FORMAT_BASE), int(ID_SUCHFILTER_BASE) + 1,
                   int(ID_ZWISCHENABLAGE_BASE) + 3, int(ID_ETIKETT_BASE)})
        EXPECT_TRUE(Doc().CommandState({CommandItem::Command, id}).enabled) << id;

    Doc().Logout();
    ASSERT_FALSE(Doc().IsLoggedOn());
    Doc().ApplyLockedLook();
    Menus().Update();
    const QList<int> free{ID_ANMELDEN,        ID_APP_EXIT,      ID_HILFETHEMEN,
                          ID_APP_ABOUT,       ID_MAIL_TO_MAKER, ID_USERDESK,
                          ID_PRESETDESK,      ID_VIEW_TOOLBAR,  ID_VIEW_STATUS_BAR,
                          ID_AMBIENTE_XP2003, ID_AMBIENTE_XP,   ID_AMBIENTE_XP_KLASSISCH,
                          ID_AMBIENTE_EIS,    ID_AMBIENTE_BUNT, ID_TELEFONANRUFE};
    for (const CommandItem& item : Table()) {
        if (item.kind == CommandItem::Command) {
            EXPECT_EQ(Menus().Action(item.id)->isEnabled(), free.contains(item.id)) << item.id;
            EXPECT_TRUE(Menus().Action(item.id)->isVisible()) << item.id;
        }
    }
    // Called all the same (a key, an outside caller): nothing happens.
    Doc().OnCommand(ID_ALLES_AUSWAEHLEN);
    Doc().OnCommand(ID_AUSWAHL_AKTUALISIEREN);
    EXPECT_TRUE(Doc().List().ListModel()->MarkedRows().isEmpty());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();

    EXPECT_EQ(Pane(1), QString());
    EXPECT_EQ(Pane(2), QStringLiteral("DB: nicht verbunden"));
    EXPECT_EQ(Pane(3), QStringLiteral("ID: "));
    EXPECT_EQ(Pane(4), QStringLiteral("Name: "));
    EXPECT_EQ(Pane(5), QString());
}

TEST_P(TesCommandsTest, ACommandWithoutItsRightIsRefusedGreyedOrHiddenAsTheGroupSays) {
    using namespace TesCommands;
    // "Briefe und Dokumente" needs function 150; the clerks' group lacks it. Its dialog comes
    // later, so a command of the list stands in for the refusal: it asks the same right.
    constexpr int kRight = 150;
    static const CommandItem probe[] = {
        {CommandItem::Popup, 0, kMenuTexts, 51},
        {CommandItem::Command, ID_AUSWAHL_AKTUALISIEREN, kMenuTexts, 69, nullptr, kRight},
        {CommandItem::End},
    };
    for (const MenuModeCase& c : kMenuModeCases) {
        SCOPED_TRACE(c.mode);
        LockClerksFunction(kRight, c.mode);
        Start(StartString(3));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        EXPECT_FALSE(Doc().IsFunctionAllowed(kRight));
        EXPECT_FALSE(Doc().CommandState(*Find(ID_BRIEFE)).allowed);
        Doc().ApplyLockedLook();
        Menus().Update();
        EXPECT_EQ(Menus().Action(ID_BRIEFE)->isVisible(), c.visible);

        QMenuBar bar;
        CCommandMenus menus(probe, [this](int category, int number) {
            return Text(*app->Texts(), category, number);
        });
        menus.SetStateSource([this](const CommandItem& item) { return Doc().CommandState(item); });
        menus.SetHandler([this](int id) { Doc().OnCommand(id); });
        menus.SetRefusedHandler([this](int id) { Doc().OnRefused(id); });
        menus.Build(&bar, nullptr);
        menus.SetLockedLook(Doc().LockedLook());
        QAction* action = menus.Action(ID_AUSWAHL_AKTUALISIEREN);
        EXPECT_EQ(action->isVisible(), c.visible);
        EXPECT_EQ(action->isEnabled(), c.enabled);
        if (c.mode == 0)
            services.messages.Answer(IDOK);
        EXPECT_EQ(menus.Trigger(ID_AUSWAHL_AKTUALISIEREN), c.mode == 0);
        EXPECT_EQ(Shown(), c.mode == 0 ? QStringList{TesCommandsTestLocal::U(
                                             "Für diesen Menüpunkt fehlt Ihnen die "
                                             "Berechtigung!")}
                                       : QStringList{});
        // Commands that need no right stay as they are.
        EXPECT_TRUE(Menus().Action(ID_ALLES_AUSWAEHLEN)->isEnabled());
        EXPECT_TRUE(Menus().Action(ID_ALLES_AUSWAEHLEN)->isVisible());
        app->ExitInstance();
        app.reset();
        services.messages = TestMessageBox();
    }
}

TEST_P(TesCommandsTest, SelectAllMarksEveryAddressRowAndThePanesCountTheSelection) {
    using namespace TesCommands;
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    const int rows = Doc().List().RowCount();
    ASSERT_EQ(rows, AddressCount());

    EXPECT_TRUE(Menus().Trigger(ID_ALLES_AUSWAEHLEN));
    QList<int> all(rows);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(Doc().List().ListModel()->MarkedRows(), all);
    EXPECT_EQ(Doc().List().ListModel()->FirstRangeTop(), 1);
    EXPECT_TRUE(Menus().Trigger(ID_MARKIERUNGEN_AUFHEBEN));
    EXPECT_TRUE(Doc().List().ListModel()->MarkedRows().isEmpty());

    EXPECT_EQ(Pane(1), QStringLiteral("Gesamt/Geladen: %1/%1").arg(rows));
    EXPECT_EQ(Pane(2), QStringLiteral("DB: ") + Dsn());
    EXPECT_EQ(Pane(3), QStringLiteral("ID: ") + UserName(1));
    EXPECT_EQ(Pane(4), QStringLiteral("Name: ") + FixtureBuilder::Users().first().fullName);
    EXPECT_EQ(Pane(5), QStringLiteral("CallCenter: AUS"));

    // The counts are not asked again while the selection stays...
    int statements = 0;
    SqlTrace::SetObserver([&statements](const QByteArray&) { ++statements; });
    Pane(1);
    EXPECT_EQ(statements, 0);
    // ...but at once when it changed: another program deleted an address, F5 runs the
    // evaluation again.
    SqlTrace::SetObserver({});
    const QString last = Value(QStringLiteral("select max(TESNR) from ADRESSEN"));
    Exec(QStringLiteral("delete from ADRESSEN where TESNR = %1").arg(last));
    EXPECT_TRUE(Menus().Trigger(ID_AUSWAHL_AKTUALISIEREN));
    EXPECT_EQ(Doc().List().RowCount(), rows - 1);
    EXPECT_EQ(Pane(1), QStringLiteral("Gesamt/Geladen: %1/%1").arg(rows - 1));
    // The refresh leaves none of its loading texts behind in the message pane.
    EXPECT_EQ(Frame().PaneLabel(CMainFrame::MessagePane)->text(), QString());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(TesCommandsTest, TheMakersPageOpensOnlyAsAWebAddress) {
    using namespace TesCommands;
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    struct Case {
        const char* setting;
        const char* opened;
    } cases[] = {
        {"https://example.org/tes", "https://example.org/tes"},
        {"file:///etc/passwd", "https://www.pell.example/"},
        {"javascript:alert(1)", "https://www.pell.example/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        services.profile.WriteProfileString(QStringLiteral("Feedback"),
                                            QStringLiteral("MakerWebPage"),
                                            QString::fromLatin1(c.setting));
        EXPECT_TRUE(Menus().Trigger(ID_WEB_PAGE));
        ASSERT_FALSE(services.shell.Opened().isEmpty());
        EXPECT_EQ(services.shell.Opened().last(), QUrl(QString::fromLatin1(c.opened)));
    }
    EXPECT_TRUE(Menus().Trigger(ID_MAIL_TO_MAKER));
    EXPECT_EQ(services.shell.Opened().last().scheme(), QStringLiteral("mailto"));
}

// A family of one code: the original 3 and its variants 9 ("Adler") and 7 ("Bauer"), in the
// family's order by name; 5 stands alone.
TEST_P(TesCommandsTest, TheVariantCommandsStepThroughTheFamilyOfTheCurrentAddress) {
    using namespace TesCommands;
    for (const auto& [tesNr, variant, name] :
         {std::tuple{3, 0, "Zander"}, std::tuple{7, 1, "Bauer"}, std::tuple{9, 2, "Adler"}})
        Exec(QStringLiteral("update ADRESSEN set ADRESSE = 'FAM', VARIANTE = %1, NAME = '%2' "
                            "where TESNR = %3")
                 .arg(QString::number(variant), QString::fromLatin1(name), QString::number(tesNr)));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    struct Case {
        long from;
        int command;
        long to;
    } cases[] = {
        {3, ID_NAECHSTE_VARIANTE, 9},  {9, ID_NAECHSTE_VARIANTE, 7},  {7, ID_NAECHSTE_VARIANTE, 7},
        {7, ID_VORHERIGE_VARIANTE, 9}, {9, ID_VORHERIGE_VARIANTE, 3}, {3, ID_VORHERIGE_VARIANTE, 3},
        {7, ID_GEHE_ZU_ORIGINAL, 3},   {9, ID_GEHE_ZU_ORIGINAL, 3},   {5, ID_NAECHSTE_VARIANTE, 5},
        {5, ID_GEHE_ZU_ORIGINAL, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 by %2").arg(c.from).arg(c.command).toStdString());
        ASSERT_TRUE(Doc().List().MoveToAddress(c.from, 0));
        EXPECT_TRUE(Menus().Trigger(c.command));
        EXPECT_EQ(Doc().List().CurrentTesNr(), c.to);
        // The list shows the address it moved to.
        EXPECT_EQ(long(Doc().Logon().Cache()->Ids().at(Doc().List().CurrentRow() - 1)), c.to);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// "Letzte Adresse" and End move the list with the current address: its row comes into view.
TEST_P(TesCommandsTest, TheFirstAndLastAddressCommandsScrollTheListToTheirRow) {
    using namespace TesCommands;
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    Frame().resize(600, 300);
    RunPostedEvents();
    CTesView& view = *Frame().View();
    int column = 0;
    while (view.isColumnHidden(column))
        ++column;
    const auto rowShown = [&view, column](int row) {
        const QRect cell = view.visualRect(view.model()->index(row - 1, column));
        return view.viewport()->rect().contains(cell.center());
    };
    ASSERT_FALSE(rowShown(Doc().List().RowCount())) << "the window shows the whole list";
    EXPECT_TRUE(Menus().Trigger(ID_LETZTE_ADRESSE));
    RunPostedEvents();
    EXPECT_EQ(Doc().List().CurrentRow(), Doc().List().RowCount());
    EXPECT_TRUE(rowShown(Doc().List().RowCount()));
    EXPECT_TRUE(Menus().Trigger(ID_ERSTE_ADRESSE));
    RunPostedEvents();
    EXPECT_EQ(Doc().List().CurrentRow(), 1);
    EXPECT_TRUE(rowShown(1));
}

TES_DB_TEST_SUITE(TesCommandsTest);

// Whatever chose it (menu, key, button, context menu, an outside caller), a command runs; an id
// of a saved-item range runs as its kind's item.
TEST(TesCommandTableTest, EveryCommandRunsAndItsSecondPlaceAddsNothing) {
    ExpectEveryCommandRowRuns(TesCommands::Rows(),
                              [](int id) { return TesCommands::RangeBase(id) != 0; });
}

// The menus' and toolbar's icons, and those of the contact history's events.
TEST(TesIconsTest, EveryIconOfTheMenusAndTheEventsIsShippedWithTheProgram) {
    QStringList history;
    for (const char* name : InfoEventTypes::kTypeIcons)
        history << QString::fromLatin1(name);
    const QStringList missing = UnshippedIcons(TesCommands::Table()) + UnshippedIcons(history);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}
