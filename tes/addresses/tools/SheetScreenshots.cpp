// Writes PNG screenshots of the address sheet, logged on to a small SQLite database of the
// fixture, in German and English: a new address, an address being edited, and an address that
// another user holds (read only), into the folder given as the only argument.

#include "Anschrift.h"
#include "DlgAdresse.h"
#include "MainFrame.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"
#include "TestDataSource.h"

#include "CommandMenus.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TestBackends.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace SheetScreenshotsLocal {

bool Exec(RawOdbc& raw, const QString& sql) {
    if (SQL_SUCCEEDED(raw.Exec(sql)))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(raw.LastError()));
    return false;
}

} // namespace SheetScreenshotsLocal

using namespace SheetScreenshotsLocal;

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tes_sheet_screenshots <folder>\n");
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
    if (!builder.Build({.addresses = 20, .seed = 7, .attributes = 12, .fieldNames = true})) {
        std::fprintf(stderr, "%s\n", qPrintable(builder.LastError()));
        return 1;
    }
    const QString other = FixtureBuilder::Users().at(1).fullName;
    const char* countries[] = {
        "('D', 'Deutschland', '1', '1', '1', '1')",
        "('CH', 'Schweiz', '0', '0', '0', '0')",
    };
    for (const char* row : countries) {
        if (!Exec(raw, QStringLiteral("insert into LKZL (ID, LAND, PFPLZ, PFORT, GKPLZ, GKORT) "
                                      "values ") +
                           QString::fromLatin1(row)))
            return 1;
    }
    if (!Exec(raw, QStringLiteral("update ADRESSEN set ART = 0, LANDKENNUNG = 'D' where TESNR "
                                  "in (3, 4)")) ||
        !Exec(raw, QStringLiteral("update ADRESSEN set SEMAPHORE = '%1', INUSE = '03.04.2026 "
                                  "09:15:00' where TESNR = 4")
                       .arg(other)))
        return 1;
    raw.Disconnect();
    TestDataSource source(database.ConnectString());
    ScopedTestServices services;
    const FixtureUser& user = FixtureBuilder::Users().first();

    CTesApp tes(source.Name() + QStringLiteral(" Standard ") + user.name + '/' + user.password);
    if (!tes.InitInstance() || !tes.Doc()->IsLoggedOn()) {
        std::fprintf(stderr, "logon failed: %s\n", qPrintable(services.messages.Texts().join('|')));
        return 1;
    }
    CTesDoc* doc = tes.Doc();
    int failures = 0;
    auto save = [&](const QString& name) {
        CScreenshot::Settle();
        CDlgAdresse* sheet = doc->AddressSheet();
        if (!sheet || !CScreenshot::Save(sheet, folder, name))
            ++failures;
    };
    for (const char* language : {"de", "en"}) {
        const QString suffix = QString::fromLatin1(language);
        if (suffix == QLatin1String("en"))
            tes.Frame()->Menus()->Trigger(TesCommands::ID_ENGLISCH);
        CScreenshot::Settle();

        doc->OnAdresseNeu();
        save(QStringLiteral("tes_sheet_new_") + suffix);
        doc->CloseAddressSheet();
        CScreenshot::Settle();

        doc->MoveToAddress(3, 0);
        doc->OnAnschrift();
        save(QStringLiteral("tes_sheet_edit_") + suffix);
        doc->CloseAddressSheet();
        CScreenshot::Settle();

        doc->MoveToAddress(4, 0);
        doc->OnAnschrift();
        save(QStringLiteral("tes_sheet_readonly_") + suffix);
        doc->CloseAddressSheet();
        CScreenshot::Settle();

        doc->OnAdresseSuchen();
        save(QStringLiteral("tes_sheet_search_") + suffix);
        doc->CloseAddressSheet();
        CScreenshot::Settle();
    }
    tes.ExitInstance();
    return failures == 0 ? 0 : 1;
}
