// Writes PNG screenshots of the report pane (the report of a filled address beside a row of
// section buttons) in German and English into the folder given as the only argument, with the
// report as printed beside them as PDF files, on a fresh SQLite database with the shipped field
// names.

#include "ExDatabase.h"
#include "FakeReportDocument.h"
#include "FixtureBuilder.h"
#include "FixtureDatabase.h"
#include "FormatterFixture.h"
#include "RawOdbc.h"
#include "ReportStock.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TesBerichtView.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "admin/IOFeldnamen.h"
#include "format/AdressFormatierer.h"

#include <QAction>
#include <QApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

// Returns 2 for a wrong call, 1 when the database, the stock, a picture or a PDF fails, and 0
// otherwise. One database and one login serve both languages; the formatter, the document and the
// pane are built anew in each pass.
int main(int argc, char** argv) {
    QTemporaryDir config;
    // Comes before the QApplication, which picks up its platform settings when it is constructed.
    // The folder is declared first and so outlives the application.
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    // Checked after the QApplication is built, because that takes Qt's own options, such as
    // -platform, out of argc and argv. What remains must be the program name and the folder.
    if (argc != 2) {
        std::fprintf(stderr, "usage: output_report_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ScopedTestServices services;

    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    // The steps are joined with &&, so the first one that fails ends the building and the program
    // returns 1.
    if (!BuildFixtureDatabase(database, raw, [](FixtureBuilder& builder) {
            return builder.CreateSchema() && builder.AddUsersAndGroups() && builder.AddFieldNames();
        }))
        return 1;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    // Just the full name is set here; AddReportStock fills in the user number, the level and the
    // country.
    login.SetVollerName(QStringLiteral("Anna Admin"));
    CExDatabase db;
    db.m_pTexts = &texts;
    db.m_pLogIn = &login;
    QString error;
    if (!db.OpenEx(database.ConnectString(), CDatabase::noOdbcDialog) ||
        !AddReportStock(database.ConnectString(), SqlDialect::SQLite, &db, &login, &error)) {
        std::fprintf(stderr, "no stock: %s\n", qPrintable(error));
        return 1;
    }

    bool ok = true;
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        login.Sprache = language;
        FakeDocument formatterDoc;
        FillReportFieldNames(formatterDoc);
        // Replaces the fixed German kind names from FillReportFieldNames with those of the current
        // language, so it has to follow that call.
        formatterDoc.kindNames = {texts.GetMsgText(391), texts.GetMsgText(579)};
        formatterDoc.allowed = {83};
        // The shipped field names of the language where there are any.
        QList<int32_t> numbers;
        QStringList captions, usages;
        CIOFeldnamen(&db).BulkListFieldInfo(numbers, captions, usages, language);
        // Overwrites the "F<code>" names where a usable caption exists. The name list holds codes
        // 0 to 229, so a number such as 230 is skipped, and a code with a blank caption keeps the
        // name it had.
        for (int i = 0; i < numbers.size() && i < captions.size(); ++i)
            if (numbers.at(i) >= 0 && numbers.at(i) < formatterDoc.fieldNames.size() &&
                !captions.at(i).trimmed().isEmpty())
                formatterDoc.fieldNames[numbers.at(i)] = captions.at(i).trimmed();
        CAdressFormatierer formatter(&db, &db);
        formatter.SetTextTable(&texts);
        formatter.m_pDoc = &formatterDoc;
        formatter.m_pLogIn = &login;

        QWidget pane;
        pane.setWindowTitle(language == 1 ? QStringLiteral("Bericht") : QStringLiteral("Report"));
        auto* layout = new QVBoxLayout(&pane);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* toolBar = new QToolBar(&pane);
        QList<QAction*> sections;
        for (int d = 1; d <= 7; ++d) {
            QAction* action = toolBar->addAction(QString::number(d));
            action->setCheckable(true);
            sections << action;
        }
        FakeReportDocument doc;
        doc.login = &login;
        doc.db = &db;
        doc.formatter = &formatter;
        doc.texts = &texts;
        doc.width = 150;
        auto* view = new CTesBerichtView(&doc, &pane);
        layout->addWidget(toolBar);
        layout->addWidget(view);
        view->OnInitialUpdate();
        view->ShowReport(7);
        // The view reports its sections to the document during ShowReport, so the buttons are set
        // after it. Digit 1 is at index 0 of the list.
        for (int d = 1; d <= 7; ++d)
            sections.at(d - 1)->setChecked(doc.pressedSections.value(d));
        pane.resize(720, 640);
        pane.show();
        CScreenshot::Settle();
        const QString name = QStringLiteral("bericht-%1").arg(language == 1 ? "de" : "en");
        // The call stands left of && so that it runs even after an earlier failure; ok stays false
        // once anything has failed. The print below follows the same pattern.
        ok = CScreenshot::Save(&pane, folder, name) && ok;
        // The same report as printed.
        QPdfWriter pdf(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        // Set before printing starts, so that the first page already has this size.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        ok = view->PrintCurrentReport(pdf) && ok;
    }
    if (ok)
        std::printf("screenshots in %s\n", qPrintable(folder));
    return ok ? 0 : 1;
}
