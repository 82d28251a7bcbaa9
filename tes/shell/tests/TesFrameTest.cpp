// The main window: where it opens, its toolbars and combos, the saved-item submenus and the
// filter button's drop-down before and after a logon, the status panes, the about box, the
// handbook of salutations, and a start by an automation client.

#include "TesTestSupport.h"

#include "FTesBericht.h"
#include "LayoutBar.h"
#include "QuickSearchBar.h"
#include "TesBerichtView.h"
#include "TesCommands.h"
#include "TesView.h"

#include "AboutDlg.h"
#include "Ambiente.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgAdresse.h"
#include "ScopedTestServices.h"
#include "TextLimit.h"
#include "TextTable.h"
#include "WindowPlacement.h"
#include "address/Adresse.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>

using namespace TesCommands;

namespace TesFrameTestLocal {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The menu's items as the user reads them: text before the key, "-" for a separator.
QStringList Items(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-")
                                        : action->text().section('\t', 0, 0).remove('&'));
    return items;
}

// The command ids of the menu's items; the table's manage item by its action.
QList<int> Ids(const QMenu* menu, CCommandMenus& menus) {
    QList<int> ids;
    for (const QAction* action : menu->actions()) {
        int id = action->data().toInt();
        for (const SavedItemMenu& entry : SavedItemMenus()) {
            if (menus.Action(entry.baseId) == action)
                id = entry.baseId;
        }
        ids << id;
    }
    return ids;
}

// The menu as it comes up when the user opens it.
QMenu* Opened(QMenu* menu) {
    if (menu)
        emit menu->aboutToShow();
    return menu;
}

} // namespace TesFrameTestLocal

class TesFrameTest : public TesProgramTest {
protected:
    void WritePlacement(int show, const QRect& normal) {
        CProfile& profile = services.profile;
        const std::pair<const char*, int> values[] = {
            {"show", show},
            {"flags", 0},
            {"left", normal.left()},
            {"top", normal.top()},
            {"right", normal.left() + normal.width()},
            {"bottom", normal.top() + normal.height()},
        };
        for (const auto& [entry, value] : values)
            profile.WriteProfileInt("Window", entry, value);
    }
    QString Pane(int pane) { return Frame().PaneLabel(pane)->text(); }
    void Stop() {
        app->ExitInstance();
        app.reset();
    }
};

TEST_P(TesFrameTest, TheWindowOpensWhereItWasLeftAsFarAsTheScreenAllows) {
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The placement the frame is created with.
    const QSize created = CMainFrame(nullptr, nullptr).size();

    // A first start on a new profile stores the look and opens as created, as far as the screen
    // holds it with its frame: centred, the title bar on the screen.
    Start(StartString(1));
    EXPECT_EQ(services.profile.GetProfileInt("Settings", "ambience", -1), Ambiente::Bunt);
    EXPECT_EQ(Frame().size(), created.boundedTo(Frame().size()));
    EXPECT_GT(Frame().height(), created.height() * 9 / 10)
        << Frame().width() << "x" << Frame().height();
    EXPECT_TRUE(work.contains(Frame().frameGeometry()));
    EXPECT_LE(std::abs((Frame().frameGeometry().left() - work.left()) -
                       (work.right() - Frame().frameGeometry().right())),
              8);
    Stop();

    const QRect partly(work.right() + 1 - 500 + 100, work.top() + 40, 500, 400);
    struct Case {
        const char* what;
        int show;
        QRect saved;
        QRect expected; // empty: as created
    } cases[] = {
        {"on a monitor that is gone, moved onto the screen",
         WindowPlacement::Normal,
         {work.right() + 2000, work.top() + 50, 500, 400},
         {work.right() + 1 - 500, work.top() + 50, 500, 400}},
        {"over the right edge by 100 pixels", WindowPlacement::Normal, partly,
         partly.translated(-100, 0)},
        {"minimised",
         WindowPlacement::Minimized,
         {work.left() + 30, work.top() + 20, 520, 410},
         {work.left() + 30, work.top() + 20, 520, 410}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritePlacement(c.show, c.saved);
        Start(StartString(1));
        EXPECT_TRUE(Frame().isVisible());
        EXPECT_FALSE(Frame().isMinimized());
        if (c.expected.isEmpty()) {
            EXPECT_EQ(Frame().size(), created);
            EXPECT_TRUE(work.contains(Frame().geometry()));
        } else {
            EXPECT_EQ(Frame().geometry(), c.expected);
        }
        Stop();
    }
}

TEST_P(TesFrameTest, BeforeTheLogonTheUsersWorkIsNotOfferedAndAfterItItIs) {
    Exec(QStringLiteral("insert into SUCHFILTER (FILTERNR, USERNR, NAME, MAKEGLOBAL, CREATEUSER) "
                        "values (1, 1, 'Kunden Berlin', 0, 'mm'), (2, 1, 'Presse', 0, 'mm')"));
    Exec(QStringLiteral("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLGRUPPENID, "
                        "FORMATCLIPBOARD, FORMATLABELNR, FORMATDATEI) "
                        "values (1, 'Telefonliste', 0, 'j', -1, 'n')"));
    // A wrong password: the logon fails and no help is wanted.
    services.messages.Answer(IDNO);
    Start(Dsn() + QStringLiteral(" Standard ") + UserName(1) + QStringLiteral("/falsch"));
    ASSERT_FALSE(Doc().IsLoggedOn());
    CMainFrame& frame = Frame();
    EXPECT_FALSE(frame.QuickSearchCombo()->isEnabled());
    EXPECT_FALSE(frame.LayoutCombo()->isEnabled());
    for (int baseId : {ID_SUCHFILTER_BASE, ID_DARSTELLUNG_BASE, ID_ZWISCHENABLAGE_BASE}) {
        SCOPED_TRACE(baseId);
        ASSERT_NE(frame.SavedItemsMenu(baseId), nullptr);
        EXPECT_TRUE(TesFrameTestLocal::Opened(frame.SavedItemsMenu(baseId))->actions().isEmpty());
    }
    QMenu* dropDown = frame.FilterDropDownMenu();
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(TesFrameTestLocal::Items(dropDown),
              QStringList({"Alle Filter ausschalten", "-", "Auswerten...", "Suchfilter...",
                           "Sortierfilter...", "Bereichsfilter...", "Attributsfilter..."}));
    for (const QAction* action : dropDown->actions())
        EXPECT_TRUE(action->isSeparator() || !action->isEnabled()) << action->text().toStdString();
    frame.UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::ConnectionPane), QStringLiteral("DB: nicht verbunden"));
    EXPECT_EQ(Pane(CMainFrame::SelectionPane), QString());

    services.logonPrompt.Confirm({Dsn(), UserName(1), Password(1)});
    ASSERT_TRUE(frame.Menus()->Trigger(ID_ANMELDEN));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    EXPECT_TRUE(frame.QuickSearchCombo()->isEnabled());
    EXPECT_TRUE(frame.LayoutCombo()->isEnabled());

    // The user's search filters after the manage item.
    QMenu* search = TesFrameTestLocal::Opened(frame.SavedItemsMenu(ID_SUCHFILTER_BASE));
    const QStringList names = Doc().Layouts().SavedItemNames(ID_SUCHFILTER_BASE);
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].endsWith(QStringLiteral("Kunden Berlin")));
    EXPECT_EQ(TesFrameTestLocal::Items(search), QStringList({"verwalten...", names[0], names[1]}));
    EXPECT_EQ(TesFrameTestLocal::Ids(search, *frame.Menus()), QList<int>({34801, 34802, 34803}));
    // An output kind has no manage item: its first name has the base id.
    QMenu* clipboard = TesFrameTestLocal::Opened(frame.SavedItemsMenu(ID_ZWISCHENABLAGE_BASE));
    EXPECT_EQ(TesFrameTestLocal::Items(clipboard), QStringList({"Telefonliste"}));
    EXPECT_EQ(TesFrameTestLocal::Ids(clipboard, *frame.Menus()), QList<int>({34101}));
    // A check mark the document set is gone when the submenu opens again.
    clipboard->actions().first()->setCheckable(true);
    clipboard->actions().first()->setChecked(true);
    EXPECT_FALSE(TesFrameTestLocal::Opened(clipboard)->actions().first()->isChecked());

    EXPECT_TRUE(frame.FilterDropDownMenu()->actions().first()->isEnabled());
    frame.UpdatePanes();
    EXPECT_EQ(Pane(CMainFrame::SelectionPane),
              QStringLiteral("Gesamt/Geladen: %1/%1").arg(AddressCount()));
    EXPECT_EQ(Pane(CMainFrame::ConnectionPane), QStringLiteral("DB: ") + Dsn());
    EXPECT_EQ(Pane(CMainFrame::UserIdPane), QStringLiteral("ID: ") + UserName(1));
    EXPECT_EQ(Pane(CMainFrame::UserNamePane), TesFrameTestLocal::U("Name: Martina Müller"));
    EXPECT_EQ(Pane(CMainFrame::WarningPane), QStringLiteral("CallCenter: AUS"));

    // In English the drop-down, the manage items and the layouts bar's title follow.
    ASSERT_TRUE(frame.Menus()->Trigger(ID_ENGLISCH));
    frame.UpdatePanes();
    EXPECT_EQ(TesFrameTestLocal::Items(frame.FilterDropDownMenu()),
              QStringList({"All Filters Off", "-", "Extract...", "Search Filters...",
                           "Sort Filters...", "Data Filters...", "Attribute Filters..."}));
    EXPECT_EQ(TesFrameTestLocal::Items(TesFrameTestLocal::Opened(search)).value(0),
              QStringLiteral("Setup..."));
    EXPECT_EQ(frame.LayoutBar()->windowTitle(), QStringLiteral("Views"));

    // The logoff takes it all back.
    Doc().Logout();
    EXPECT_FALSE(frame.QuickSearchCombo()->isEnabled());
    EXPECT_FALSE(frame.LayoutCombo()->isEnabled());
    EXPECT_TRUE(TesFrameTestLocal::Opened(search)->actions().isEmpty());
}

TEST_P(TesFrameTest, ASavedItemMenuShowsNoMoreNamesThanItsRangeHasIds) {
    // 120 sort filters: with the manage item at the base, the range has room for 99 names;
    // a hundredth would take the search filters' manage id.
    QStringList rows;
    for (int i = 1; i <= 120; ++i)
        rows << QStringLiteral("(%1, 1, 'Sortierung %2', 0, 'mm')")
                    .arg(QString::number(i), QString::number(i).rightJustified(3, '0'));
    Exec(QStringLiteral("insert into SORTIERFILTER (FILTERNR, USERNR, NAME, MAKEGLOBAL, "
                        "CREATEUSER) values ") +
         rows.join(QStringLiteral(", ")));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    ASSERT_EQ(Doc().Layouts().SavedItemNames(ID_SORTFILTER_BASE).size(), 120);

    QMenu* sort = TesFrameTestLocal::Opened(Frame().SavedItemsMenu(ID_SORTFILTER_BASE));
    const QList<int> ids = TesFrameTestLocal::Ids(sort, *Frame().Menus());
    ASSERT_EQ(ids.size(), 100);
    EXPECT_EQ(ids.first(), ID_SORTFILTER_BASE);
    EXPECT_EQ(ids[1], ID_SORTFILTER_BASE + 1);
    EXPECT_EQ(ids.last(), ID_SUCHFILTER_BASE - 1);
    EXPECT_TRUE(TesFrameTestLocal::Items(sort).last().endsWith(QStringLiteral("Sortierung 099")));
}

TEST_P(TesFrameTest, AnOutputKindWithoutFormatsOffersTheEmptyItemAndSaysWhatIsMissing) {
    // Only a clipboard format: the other three kinds have none.
    Exec(QStringLiteral("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLGRUPPENID, "
                        "FORMATCLIPBOARD, FORMATLABELNR, FORMATDATEI) "
                        "values (1, 'Telefonliste', 0, 'j', -1, 'n')"));
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    struct Case {
        int baseId;
        QString item;
        const char* message; // the start of what its command says; null: a format runs
    };
    const Case cases[] = {
        {ID_ETIKETT_BASE, "<leer>", "Es liegt kein Ausgabeformat vor, welches auf Etiketten"},
        {ID_DATEI_BASE, "<leer>", "Es liegt kein Ausgabeformat vor, welches in Dateien"},
        {ID_ZWISCHENABLAGE_BASE, "Telefonliste", nullptr},
        {ID_AUSGABEFORMAT_BASE, "Telefonliste", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseId);
        QMenu* menu = TesFrameTestLocal::Opened(Frame().SavedItemsMenu(c.baseId));
        ASSERT_EQ(TesFrameTestLocal::Items(menu), QStringList({c.item}));
        EXPECT_EQ(TesFrameTestLocal::Ids(menu, *Frame().Menus()), QList<int>({c.baseId}));
        if (!c.message)
            continue;
        ASSERT_TRUE(menu->actions().first()->isEnabled());
        const qsizetype before = Shown().size();
        services.messages.Answer(IDOK);
        menu->actions().first()->trigger();
        ASSERT_EQ(Shown().size(), before + 1);
        EXPECT_TRUE(Shown().last().startsWith(QString::fromUtf8(c.message)))
            << Shown().last().toStdString();
    }
}

TEST_P(TesFrameTest, TheToolbarsCarryTheirButtonsAndCombosInOneRow) {
    Start(StartString(1));
    CMainFrame& frame = Frame();
    CCommandMenus& menus = *frame.Menus();
    // Each bar as its list says: buttons, separators, the combo at its marker.
    const struct {
        QToolBar* bar;
        std::span<const int> ids;
        int marker;
        QWidget* combo;
    } bars[] = {
        {frame.MainToolBar(), MainToolBarButtons(), ID_QUICK_SEARCH_COMBO,
         frame.QuickSearchCombo()},
        {frame.LayoutBar(), LayoutBarButtons(), ID_LAYOUT_COMBO_SEPARATOR, frame.LayoutCombo()},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(b.marker);
        QList<int> expected;
        for (int id : b.ids) {
            if (id == 0 || id == b.marker || menus.Action(id))
                expected << id;
        }
        QList<int> shown;
        for (QAction* action : b.bar->actions()) {
            if (action->isSeparator()) {
                shown << 0;
            } else if (b.bar->widgetForAction(action) == b.combo) {
                shown << b.marker;
            } else {
                const auto it = std::find_if(b.ids.begin(), b.ids.end(), [&](int id) {
                    return id != 0 && menus.Action(id) == action;
                });
                shown << (it == b.ids.end() ? -1 : *it);
            }
        }
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(expected.contains(b.marker));
    }
    // The filter button opens its drop-down from its arrow.
    auto* filter = qobject_cast<QToolButton*>(
        frame.MainToolBar()->widgetForAction(menus.Action(ID_FILTERN_UND_AUSWERTEN)));
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_NE(filter->menu(), nullptr);
    // The layouts bar docks right of the main toolbar, in the same row, with its title.
    EXPECT_EQ(frame.toolBarArea(frame.LayoutBar()), Qt::TopToolBarArea);
    EXPECT_FALSE(frame.toolBarBreak(frame.LayoutBar()));
    EXPECT_EQ(frame.LayoutBar()->y(), frame.MainToolBar()->y());
    EXPECT_GT(frame.LayoutBar()->x(), frame.MainToolBar()->x());
    EXPECT_EQ(frame.LayoutBar()->windowTitle(), QStringLiteral("Darstellungen"));
    EXPECT_EQ(CTextLimit::Of(frame.QuickSearchCombo()->lineEdit()), CQuickSearchBar::kTextLimit);

    // No "Projekte" popup and none of its commands.
    for (const QAction* action : frame.menuBar()->actions())
        EXPECT_NE(action->text().remove('&'), QStringLiteral("Projekt"));
    for (int id = 33148; id <= 33150; ++id)
        EXPECT_EQ(menus.Action(id), nullptr);
}

TEST_P(TesFrameTest, ClosingAComboListGivesTheKeyboardBackToTheList) {
    Start(StartString(1));
    CMainFrame& frame = Frame();
    QApplication::setActiveWindow(&frame);
    // A list opens only with entries: an earlier search's text.
    frame.QuickSearchCombo()->addItem(QStringLiteral("Müller"));
    for (QComboBox* combo :
         {static_cast<QComboBox*>(frame.QuickSearchCombo()), frame.LayoutCombo()}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        combo->setFocus();
        combo->showPopup();
        RunPostedEvents();
        combo->hidePopup();
        RunPostedEvents();
        EXPECT_TRUE(frame.View()->hasFocus());
    }
}

TEST_P(TesFrameTest, TheAboutBoxNamesTheQvEditionOfADatabaseWithPrivacyReleases) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    ASSERT_TRUE(Doc().LogIn()->Datenschutz) << "the fixture's schema has the privacy table";
    QString line;
    QString caption;
    const auto run = CDialogScript()
                         .Do([&](CTesDialog& dialog) {
                             line = dialog.GetDlgItemText(CAboutDlg::kVersionLine);
                             caption = dialog.windowTitle();
                         })
                         .Press(IDOK)
                         .RunWhile([&] { Frame().Menus()->Trigger(ID_APP_ABOUT); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_TRUE(line.contains(QStringLiteral("Release QV"))) << line.toStdString();
    EXPECT_EQ(caption, TesFrameTestLocal::U("Über Tessaro"));

    // Without the privacy table, and without a logon, the plain release.
    CLogIn plain;
    plain.SetDatenschutz(0);
    const CLogIn* records[] = {&plain, Doc().LogIn(), nullptr};
    for (const CLogIn* record : records) {
        CAboutDlg about(app->Texts(), record);
        EXPECT_EQ(about.VersionLine().contains(QStringLiteral("Release QV")),
                  record == Doc().LogIn());
        EXPECT_TRUE(about.VersionLine().contains(QStringLiteral("Release")));
    }
}

TEST_P(TesFrameTest, TheHelpMenuOpensTheHandbookOfSalutationsInTheUsersLanguage) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn());
    for (int language : {1, 2}) {
        SCOPED_TRACE(language);
        Doc().Texts()->SetLanguage(language);
        Frame().Menus()->Update();
        ASSERT_TRUE(Frame().Menus()->Action(ID_HANDBUCH_ANREDEN)->isEnabled());
        int shown = 0;
        QString caption;
        const auto run = CDialogScript()
                             .Do([&](CTesDialog& dialog) {
                                 shown = dialog.Template().id;
                                 caption = dialog.windowTitle();
                             })
                             .Key(0, Qt::Key_Escape)
                             .RunWhile([&] { Frame().Menus()->Trigger(ID_HANDBUCH_ANREDEN); });
        EXPECT_FALSE(run.leftOpen);
        EXPECT_EQ(shown, 203);
        EXPECT_EQ(caption, language == 1
                               ? TesFrameTestLocal::U("Handbuch der Anreden und Titel")
                               : QStringLiteral("Handbook of Titles and Forms of Address"));
    }
}

// The focus goes round the window by Tab and Shift+Tab, through the list and out of it again:
// the list takes the keyboard like the panes beside it, and neither it nor the report beside it
// keeps Tab to step from cell to cell.
TEST_P(TesFrameTest, TabAndShiftTabGoThroughTheListAndOnToThePanes) {
    LogOnUser(1);
    CMainFrame& frame = Frame();
    ASSERT_TRUE(Doc().List().MoveToAddress(long(Doc().List().AddressSelection().at(1)), 0));
    ASSERT_GT(frame.ReportFrame()->ReportView()->Grid().RowCount(), 1);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.QuickSearchCombo()->setFocus();
    QStringList passed;
    const auto tab = [&](Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QWidget* focus = QApplication::focusWidget();
        passed << (focus ? QString::fromLatin1(focus->metaObject()->className()) : QString());
        return focus;
    };
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
        frame.QuickSearchCombo()->setFocus();
        passed.clear();
        int tabs = 0;
        while (tabs < 30 && tab(modifiers) != frame.View())
            ++tabs;
        EXPECT_LT(tabs, 30) << passed.join(' ').toStdString();
        // On from the list: Tab leaves it, as it left every pane before.
        EXPECT_NE(tab(modifiers), frame.View()) << passed.join(' ').toStdString();
    }
}

// Alt with a letter that no command takes types into no box of the window: neither into the
// toolbars' boxes nor into those of the panes. A command's key still runs its command there.
TEST_P(TesFrameTest, AltWithALetterTypesIntoNoBoxOfTheWindow) {
    LogOnUser(1);
    CMainFrame& frame = Frame();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QList<QLineEdit*> edits;
    for (QLineEdit* edit : frame.findChildren<QLineEdit*>()) {
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
            edits << edit;
    }
    ASSERT_FALSE(edits.isEmpty());
    EXPECT_TRUE(edits.contains(frame.QuickSearchCombo()->lineEdit()));
    for (QLineEdit* edit : edits) {
        SCOPED_TRACE(edit->parentWidget()->metaObject()->className());
        edit->setFocus();
        edit->clear();
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Q, Qt::Key_G})
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_EQ(edit->text(), QString());
        // The same letters without Alt are typed.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xqg"));
        EXPECT_EQ(edit->text(), QStringLiteral("xqg"));
        edit->clear();
    }

    ASSERT_TRUE(Doc().List().MoveToAddress(long(Doc().List().AddressSelection().at(1)), 0));
    frame.QuickSearchCombo()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    RunPostedEvents();
    CDlgAdresse* sheet = Doc().SheetHost().AddressSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(long(sheet->m_pAdresse->TESNR), long(Doc().List().AddressSelection().at(1)));
    EXPECT_EQ(frame.QuickSearchCombo()->currentText(), QString());
    sheet->close();
    RunPostedEvents();
}

TES_DB_TEST_SUITE(TesFrameTest);
