#pragma once
// The start the screenshot tools share: the folder given as the only argument, a small SQLite
// database of the fixture that the tool fills, and the program logged on to it. And the
// screenshots of a program's main window with its file menu open.

#include "FixtureDatabase.h"
#include "TestDataSource.h"

#include "CommandMenus.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TestBackends.h"

#include <QApplication>
#include <QMenu>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

// The folder given as the only argument of the tool `<name>_screenshots`; none after the
// usage on stderr.
inline std::optional<QString> ScreenshotFolder(int argc, char** argv, const char* name) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s_screenshots <folder>\n", name);
        return std::nullopt;
    }
    return QString::fromLocal8Bit(argv[1]);
}

// The stock a screenshot tool shows: a fresh SQLite database that Build() fills through the
// fixture builder and `raw` further, then a data source of it that the program logs on to as
// the fixture's first user, with the test services in place.
class ScreenshotStock {
public:
    // False after a message on stderr; `raw` stays connected.
    bool Build(const std::function<bool(FixtureBuilder&)>& fill) {
        return BuildFixtureDatabase(m_database, raw, fill);
    }
    // Closes `raw`, makes the data source and the services: the start string of the program.
    QString StartString() {
        raw.Disconnect();
        m_source.emplace(m_database.ConnectString());
        m_services.emplace();
        const FixtureUser& user = FixtureBuilder::Users().first();
        return m_source->Name() + QStringLiteral(" Standard ") + user.name + '/' + user.password;
    }
    // The program started on StartString() and logged on; false after a message on stderr.
    template <class App> bool LogOn(App& program) {
        if (program.InitInstance() && program.Doc()->IsLoggedOn())
            return true;
        std::fprintf(stderr, "logon failed: %s\n",
                     qPrintable(m_services->messages.Texts().join('|')));
        return false;
    }
    ScopedTestServices& Services() { return *m_services; }

private:
    FreshDatabase m_database{TestBackend{}};

public:
    RawOdbc raw;

private:
    std::optional<TestDataSource> m_source;
    std::optional<ScopedTestServices> m_services;
};

// Writes PNG screenshots of a program's main window, logged on to a small SQLite database of
// the fixture, with its file menu open, in German and English, into the folder given as the
// only argument. App is the program's application; englishId its command for English.
template <class App>
int WriteProgramScreenshots(int argc, char** argv, const char* name, int englishId) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::optional<QString> argument = ScreenshotFolder(argc, argv, name);
    if (!argument)
        return 2;
    const QString folder = *argument;
    const QString prefix = QString::fromLatin1(name);

    ScreenshotStock stock;
    if (!stock.Build([](FixtureBuilder& builder) {
            return builder.CreateSchema() && builder.AddUsersAndGroups();
        }))
        return 1;
    App program(stock.StartString());
    if (!stock.LogOn(program))
        return 1;
    auto* frame = program.Frame();
    frame->resize(760, 480);
    int failures = 0;
    for (const char* language : {"de", "en"}) {
        if (QLatin1String(language) == QLatin1String("en"))
            frame->Menus()->Trigger(englishId);
        frame->UpdatePanes();
        CScreenshot::Settle();
        if (!CScreenshot::Save(frame, folder, prefix + QStringLiteral("_main_") + language))
            ++failures;
        QMenu* file = frame->Menus()->TopMenus().first();
        file->popup(frame->mapToGlobal(QPoint(0, 0)));
        CScreenshot::Settle();
        if (!CScreenshot::Save(file, folder, prefix + QStringLiteral("_menu_file_") + language))
            ++failures;
        file->hide();
    }
    program.ExitInstance();
    return failures == 0 ? 0 : 1;
}
