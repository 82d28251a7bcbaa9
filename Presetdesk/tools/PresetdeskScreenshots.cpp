// Writes PNG screenshots of the main window of the defaults program, logged on to a
// small SQLite database of the fixture, with its file menu open, in German and English, into
// the folder given as the only argument.

#include "FixtureDatabase.h"
#include "MainFrame.h"
#include "PresetdeskApp.h"
#include "PresetdeskCommands.h"
#include "PresetdeskDoc.h"
#include "TestDataSource.h"

#include "CommandMenus.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TestBackends.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: presetdesk_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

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

    CPresetdeskApp presetdesk(source.Name() + QStringLiteral(" Standard ") + user.name + '/' +
                              user.password);
    if (!presetdesk.InitInstance() || !presetdesk.Doc()->IsLoggedOn()) {
        std::fprintf(stderr, "logon failed: %s\n", qPrintable(services.messages.Texts().join('|')));
        return 1;
    }
    CMainFrame* frame = presetdesk.Frame();
    frame->resize(760, 480);
    int failures = 0;
    for (const char* language : {"de", "en"}) {
        if (QLatin1String(language) == QLatin1String("en"))
            frame->Menus()->Trigger(PresetdeskCommands::ID_ENGLISCH);
        frame->UpdatePanes();
        CScreenshot::Settle();
        if (!CScreenshot::Save(frame, folder, QStringLiteral("presetdesk_main_") + language))
            ++failures;
        QMenu* file = frame->Menus()->TopMenus().first();
        file->popup(frame->mapToGlobal(QPoint(0, 0)));
        CScreenshot::Settle();
        if (!CScreenshot::Save(file, folder, QStringLiteral("presetdesk_menu_file_") + language))
            ++failures;
        file->hide();
    }
    presetdesk.ExitInstance();
    return failures == 0 ? 0 : 1;
}
