#pragma once
// Writes PNG screenshots of a program's main window, logged on to a small SQLite database of
// the fixture, with its file menu open, in German and English, into the folder given as the
// only argument. App is the program's application; englishId its command for English.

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

template <class App>
int WriteProgramScreenshots(int argc, char** argv, const char* name, int englishId) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s_screenshots <folder>\n", name);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString prefix = QString::fromLatin1(name);

    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    if (!BuildFixtureDatabase(database, raw, [](FixtureBuilder& builder) {
            return builder.CreateSchema() && builder.AddUsersAndGroups();
        }))
        return 1;
    raw.Disconnect();
    TestDataSource source(database.ConnectString());
    ScopedTestServices services;
    const FixtureUser& user = FixtureBuilder::Users().first();

    App program(source.Name() + QStringLiteral(" Standard ") + user.name + '/' + user.password);
    if (!program.InitInstance() || !program.Doc()->IsLoggedOn()) {
        std::fprintf(stderr, "logon failed: %s\n", qPrintable(services.messages.Texts().join('|')));
        return 1;
    }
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
