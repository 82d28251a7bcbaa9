// Writes PNG screenshots of the main program's window, logged on to a small SQLite database
// of the fixture, in German and English, with the "Filtern" menu and its search filters open
// and the filter button's drop-down, and of the about box, into the folder given as the only
// argument.

#include "LayoutBar.h"
#include "MainFrame.h"
#include "QuickSearchBar.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"
#include "TestDataSource.h"

#include "AboutDlg.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TestBackends.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace TesScreenshotsLocal {

bool Exec(RawOdbc& raw, const QString& sql) {
    if (SQL_SUCCEEDED(raw.Exec(sql)))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(raw.LastError()));
    return false;
}

} // namespace TesScreenshotsLocal

using namespace TesScreenshotsLocal;

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("6.0"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: tes_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    if (!database.IsValid() || !raw.Connect(database.ConnectString())) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.Build({.addresses = 40, .seed = 7, .attributes = 12, .fieldNames = true})) {
        std::fprintf(stderr, "%s\n", qPrintable(builder.LastError()));
        return 1;
    }
    // A few saved search filters of the first user for the "Filtern" menu.
    int number = 1;
    for (const char* name : {"Kunden Berlin", "Lieferanten", "Presse"}) {
        if (!Exec(raw, QStringLiteral("insert into SUCHFILTER (FILTERNR, USERNR, NAME, MAKEGLOBAL, "
                                      "CREATEUSER) values (%1, 1, '%2', 0, 'mm')")
                           .arg(QString::number(number++), QString::fromUtf8(name))))
            return 1;
    }
    raw.Disconnect();
    TestDataSource source(database.ConnectString());
    ScopedTestServices services;
    const FixtureUser& user = FixtureBuilder::Users().first();

    CTesApp tes(source.Name() + QStringLiteral(" Standard ") + user.name + '/' + user.password);
    if (!tes.InitInstance() || !tes.Doc()->IsLoggedOn()) {
        std::fprintf(stderr, "logon failed: %s\n", qPrintable(services.messages.Texts().join('|')));
        return 1;
    }
    CMainFrame* frame = tes.Frame();
    frame->resize(1200, 800);
    int failures = 0;
    auto save = [&](QWidget* widget, const QString& name) {
        CScreenshot::Settle();
        if (!CScreenshot::Save(widget, folder, name))
            ++failures;
    };
    for (const char* language : {"de", "en"}) {
        const QString suffix = QString::fromLatin1(language);
        if (suffix == QLatin1String("en"))
            frame->Menus()->Trigger(TesCommands::ID_ENGLISCH);
        frame->UpdatePanes();
        save(frame, QStringLiteral("tes_main_") + suffix);

        // "Filtern" with its search filters.
        if (QMenu* filters = frame->Menus()->TopMenus().value(2)) {
            filters->popup(frame->mapToGlobal(QPoint(120, 0)));
            CScreenshot::Settle();
            save(filters, QStringLiteral("tes_menu_filter_") + suffix);
            if (QMenu* search = frame->SavedItemsMenu(TesCommands::ID_SUCHFILTER_BASE)) {
                search->popup(frame->mapToGlobal(QPoint(320, 20)));
                save(search, QStringLiteral("tes_menu_searchfilters_") + suffix);
                search->hide();
            }
            filters->hide();
        }
        if (QMenu* dropDown = frame->FilterDropDownMenu()) {
            dropDown->popup(frame->mapToGlobal(QPoint(400, 60)));
            save(dropDown, QStringLiteral("tes_filter_button_") + suffix);
            dropDown->hide();
        }

        CAboutDlg about(tes.Texts(), tes.Doc()->LogIn(), frame);
        const auto run = CDialogScript()
                             .Screenshot(folder, QStringLiteral("tes_about_") + suffix)
                             .Press(IDOK)
                             .RunModal(about);
        if (run.leftOpen || !run.problems.isEmpty())
            ++failures;
    }
    tes.ExitInstance();
    return failures == 0 ? 0 : 1;
}
