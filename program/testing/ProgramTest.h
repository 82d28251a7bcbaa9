#pragma once
// A program of the system driven headless on every backend: a data source of the test's
// database that a start string can name, the fixture's users logging on with it, and the
// program started as a shortcut or another program starts it. Fixture is the database fixture
// that fills the stock; App the program's application.

#include "program/CommandRules.h"

#include "CommandMenus.h"
#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "TestDataSource.h"
#include "TextTable.h"
#include "TimedInfoDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

// How a command without its right looks in each menu display mode of the group: callable (and
// refused), greyed, hidden.
struct MenuModeCase {
    int mode;
    bool visible;
    bool enabled;
};
inline constexpr MenuModeCase kMenuModeCases[] = {
    {0, true, true}, {1, true, false}, {2, false, false}};

// Every command of the table does something when chosen: the first row of each id has a handler
// (but the focused control's editing commands and the ids the document runs another way), and a
// command's second place has neither handler, state nor modes, which its first row would overrule.
inline void ExpectEveryCommandRowRuns(std::span<const CommandRow> rows,
                                      const std::function<bool(int id)>& runElsewhere = {}) {
    QList<int> seen;
    for (const CommandRow& row : rows) {
        if (row.kind != CommandItem::Command) {
            EXPECT_TRUE(!row.run && !row.state) << "a menu line of kind " << row.kind;
            continue;
        }
        if (seen.contains(row.id)) {
            EXPECT_TRUE(!row.run && !row.state && row.modes == CommandRules::kDefault) << row.id;
            continue;
        }
        seen << row.id;
        const bool elsewhere =
            row.modes == CommandRules::kNever || (runElsewhere && runElsewhere(row.id));
        EXPECT_EQ(row.run != nullptr, !elsewhere) << row.id;
    }
}

// Every command's and menu's text of the table is the text table's in the language (the main
// program's for the main menu category, the program's own from ownMenuText for the rest); a top
// menu comes in the table's order, its mnemonic giving way to a command's key ("&Ansicht" and
// Alt+A).
inline void ExpectMenuTextsOfTable(CCommandMenus& menus, std::span<const CommandItem> table,
                                   int language, int mainMenuTexts,
                                   QString (CTextTable::*ownMenuText)(int number)) {
    SCOPED_TRACE(language);
    CTextTable reference;
    reference.Fill();
    reference.SetLanguage(language);
    QList<QKeySequence> commandKeys;
    for (const CommandItem& item : table) {
        if (item.kind == CommandItem::Command && item.keys)
            commandKeys << menus.Action(item.id)->shortcuts();
    }
    int top = 0;
    int depth = 0;
    for (const CommandItem& item : table) {
        if (item.kind == CommandItem::End)
            --depth;
        if (item.kind != CommandItem::Command && item.kind != CommandItem::Popup)
            continue;
        QString expected = CTextTable::ToWidgetCaption(
            item.category == mainMenuTexts ? reference.GetMenuText(item.textNumber)
                                           : (reference.*ownMenuText)(item.textNumber));
        ASSERT_FALSE(expected.isEmpty()) << item.textNumber;
        if (item.kind == CommandItem::Command) {
            QAction* action = menus.Action(item.id);
            EXPECT_EQ(action->text(), expected) << item.id;
            // The key a menu item shows ("Strg-B", "Strg+Z") is one that runs it.
            QString shown = expected.section(QLatin1Char('\t'), 1);
            if (!shown.isEmpty()) {
                shown.replace(QLatin1String("Strg"), QLatin1String("Ctrl"));
                shown.replace(QRegularExpression(QStringLiteral("-(?=.)")), QStringLiteral("+"));
                const QKeySequence key(shown, QKeySequence::PortableText);
                EXPECT_TRUE(action->shortcuts().contains(key) || !item.keys)
                    << item.id << " shows " << expected.toStdString() << " but runs on "
                    << QKeySequence::listToString(action->shortcuts()).toStdString();
            }
            continue;
        }
        QMenu* menu = menus.Popup(item.category, item.textNumber);
        ASSERT_NE(menu, nullptr);
        if (depth++ == 0) {
            EXPECT_EQ(menu, menus.TopMenus().value(top++));
            if (commandKeys.contains(QKeySequence::mnemonic(expected)))
                expected.remove(expected.indexOf('&'), 1);
        }
        EXPECT_EQ(menu->title(), expected);
    }
}

// Starts the program without a start string: the splash comes first and the space bar closes
// it, then the logon asks once, as the test's services answer; nobody is logged on after.
template <class App, class Services> void ExpectSplashThenPrompt(App& app, Services& services) {
    bool initialised = false;
    const CDialogScript::Run run =
        CDialogScript()
            .Do([](CTesDialog& dialog) {
                EXPECT_NE(qobject_cast<CTimedInfoDlg*>(&dialog), nullptr);
            })
            .Key(0, Qt::Key_Space)
            .RunWhile([&] { initialised = app.InitInstance(); });
    EXPECT_FALSE(run.leftOpen);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(app.SplashShown());
    EXPECT_EQ(services.logonPrompt.ShownPrompts().size(), 1);
    EXPECT_FALSE(app.Doc()->IsLoggedOn());
}

template <class Fixture> class WithTestDataSource : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        if (this->HasFatalFailure())
            return;
        source = std::make_unique<TestDataSource>(this->ConnectString());
        ASSERT_TRUE(source->IsValid());
    }
    void TearDown() override {
        source.reset();
        Fixture::TearDown();
    }

    QString Dsn() const { return source->Name(); }
    // The fixture user's logon name; on the servers the server's login takes his place. One
    // user at a time holds the server's login: a user who had it before gets his own name back,
    // so that the logon finds the one asked for.
    QString UserName(int userNr) {
        if (this->Kind() == TestBackend::SQLite)
            return FixtureBuilder::Users()[userNr - 1].name;
        // The former holder first: a logon name is one user's at a time.
        for (const FixtureUser& user : FixtureBuilder::Users())
            this->Exec(QStringLiteral("update ADMINUSER set NAME = '%1' where USERNR = %2")
                           .arg(user.name, QString::number(user.userNr)));
        this->Exec(QStringLiteral("update ADMINUSER set NAME = '%1' where USERNR = %2")
                       .arg(source->ServerUser(), QString::number(userNr)));
        return source->ServerUser();
    }
    QString Password(int userNr) const {
        return this->Kind() == TestBackend::SQLite ? FixtureBuilder::Users()[userNr - 1].password
                                                   : source->ServerPassword();
    }
    // Data source, profile, user and password, as a shortcut starts the program.
    QString StartString(int userNr, const QString& profile = QStringLiteral("Standard")) {
        return Dsn() + ' ' + profile + ' ' + UserName(userNr) + '/' + Password(userNr);
    }
    // The program letters of the user's logged-on marks.
    QString Marks(int userNr) {
        return this->Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = %1")
                               .arg(QString::number(userNr)));
    }
    // The clerks' group (group 2) with every function but one, in a menu display mode.
    void LockClerksFunction(int function, int menuMode) {
        QString rights(250, QLatin1Char('1'));
        rights[function] = QLatin1Char('0');
        this->Exec(QStringLiteral("update ADMINGRUPPE set FUNKTIONEN = '%1', MENUEANZEIGE = %2 "
                                  "where GRUPPENR = 2")
                       .arg(rights, QString::number(menuMode)));
    }
    static void RunPostedEvents() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<TestDataSource> source;
};

template <class App, class Fixture> class ProgramTest : public WithTestDataSource<Fixture> {
protected:
    void TearDown() override {
        EndProgram();
        WithTestDataSource<Fixture>::TearDown();
    }

    // The program started with the start string; its view's first update logs on.
    App& Start(const QString& startString) {
        app = std::make_unique<App>(startString);
        EXPECT_TRUE(app->InitInstance());
        return *app;
    }
    void EndProgram() {
        if (app)
            app->ExitInstance();
        app.reset();
    }
    auto& Doc() { return *app->Doc(); }
    auto& Frame() { return *app->Frame(); }

    std::unique_ptr<App> app;
};
