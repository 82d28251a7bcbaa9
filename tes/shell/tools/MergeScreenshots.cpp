// Writes PNG screenshots of a merge of duplicates whose values do not all fit, logged on to a
// small SQLite database of the fixture, in German and English: the duplicate search with the
// duplicate marked, the question that lists what would not fit, the message of what the merge
// did, and the notes page of the kept address on the note the merge wrote. The folder is the only
// argument.

#include "DialogScript.h"
#include "DlgAdresse.h"
#include "MainFrame.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"
#include "TesListBox.h"
#include "TextTable.h"

#include "CommandMenus.h"
#include "EmptiedColumns.h"
#include "FixtureBuilder.h"
#include "QtMessageBox.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "Services.h"
#include "TestBackends.h"
#include "program/testing/ProgramScreenshots.h"
#include "templates/DublettenTemplate.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace MergeScreenshotsLocal {

// Two pairs, one for each language: the kept address first. Only the names, the town and what
// the rows below give differ from empty.
bool FillPairs(RawOdbc& raw) {
    const QStringList left = {"TESNR",      "ADRESSE",    "VORNAME",    "NAME",
                              "ORT",        "CREATEUSER", "MODIFYUSER", "CREATEDATE",
                              "MODIFYDATE", "SEMAPHORE",  "INUSE"};
    for (const QString& update : EmptyingUpdates(left))
        if (!ExecReported(raw, update))
            return false;
    const char* statements[] = {
        "update ADRESSEN set VORNAME = '', NAME = '', ADRESSE = 'ZZ', SEMAPHORE = ' ', "
        "EXTLOCKS = ''",
        "update ADRESSEN set ADRESSE = 'MUELLER1', VORNAME = 'Hans', NAME = 'Müller', ORT = "
        "'München', STRASSE = 'Lindenweg 3' where TESNR = 1",
        "update ADRESSEN set ADRESSE = 'MUELLER2', VORNAME = 'Hans', NAME = 'Müller', ORT = "
        "'München', STRASSE = 'Hauptstr. 7' where TESNR = 2",
        "update ADRESSEN set ADRESSE = 'SCHMIDT1', VORNAME = 'Eva', NAME = 'Schmidt', ORT = "
        "'Köln', STRASSE = 'Ringstr. 12' where TESNR = 3",
        "update ADRESSEN set ADRESSE = 'SCHMIDT2', VORNAME = 'Eva', NAME = 'Schmidt', ORT = "
        "'Köln', STRASSE = 'Domplatz 1' where TESNR = 4",
        "update TESKOMM set KOMM1 = '089 1111', KOMM4 = 'hans@mueller.de' where TESNR = 1",
        "update TESKOMM set KOMM1 = '089 2222', KOMM2 = '089 2229', KOMM4 = 'h.mueller@web.de' "
        "where TESNR = 2",
        "update TESKOMM set KOMM1 = '0221 3333', KOMM4 = 'eva@schmidt.de' where TESNR = 3",
        "update TESKOMM set KOMM1 = '0221 4444', KOMM3 = '0170 4444', KOMM4 = "
        "'eva.schmidt@web.de' where TESNR = 4",
        // One note each, so that the merge's note is the third; nothing is due.
        "delete from TESNOTIZ where TESNR <= 4",
        "update TESNOTIZ set VORLAGE = '99991231'",
    };
    for (const char* sql : statements)
        if (!ExecReported(raw, QString::fromUtf8(sql)))
            return false;
    for (int nr = 1; nr <= 4; ++nr) {
        if (!ExecReported(
                raw, QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, NOTIZ1, "
                                    "NOTIZ2, NOTIZ3, NOTIZ4, TAGDATUM, VORLAGE, WVUSERNR, WVENDE, "
                                    "CREATEUSER, MODIFYUSER) values (%1, 1, 5, 0, '%2', '', '', "
                                    "'', '20260105', '99991231', 0, '99991231', '%3', '%3')")
                         .arg(QString::number(nr),
                              nr % 2 ? QStringLiteral("Kunde seit 2019.")
                                     : QStringLiteral("Neu aufgenommen auf der Messe."),
                              FixtureBuilder::Users().first().fullName)))
            return false;
    }
    return true;
}

} // namespace MergeScreenshotsLocal

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    const std::optional<QString> argument = ScreenshotFolder(argc, argv, "tes_merge");
    if (!argument)
        return 2;
    const QString folder = *argument;

    ScreenshotStock stock;
    RawOdbc& raw = stock.raw;
    if (!stock.Build([](FixtureBuilder& builder) {
            return builder.Build({.addresses = 12, .seed = 7, .attributes = 4, .fieldNames = true});
        }))
        return 1;
    if (!MergeScreenshotsLocal::FillPairs(raw))
        return 1;
    CTesApp tes(stock.StartString());
    if (!stock.LogOn(tes))
        return 1;
    CTesDoc* doc = tes.Doc();
    // The question is a real message box, so that it can be seen.
    QtMessageBox boxes;
    IMessageBox* doubles = CServices::SetMessages(&boxes);
    QStringList problems;
    for (const char* language : {"de", "en"}) {
        using namespace DublettenTemplate;
        const QString suffix = QString::fromLatin1(language);
        if (suffix == QLatin1String("en"))
            tes.Frame()->Menus()->Trigger(TesCommands::ID_ENGLISCH);
        CScreenshot::Settle();
        CDialogScript script;
        script.Select(IDC_METHODE, 2)
            .Select(IDC_TREFFER, 0)
            .Do([](CTesDialog& d) {
                d.Item<CTesListBox>(IDC_KANDIDATEN)->setCurrentRow(0, QItemSelectionModel::Toggle);
            })
            .Screenshot(folder, QStringLiteral("merge-dialog-") + suffix)
            .Press(IDOK)
            .ScreenshotMessageBox(folder, QStringLiteral("merge-question-") + suffix)
            .AnswerMessageBox(IDYES)
            .ScreenshotMessageBox(folder, QStringLiteral("merge-done-") + suffix)
            .AnswerMessageBox(IDOK)
            .Key(0, Qt::Key_Escape);
        problems << script.RunWhile([&] { doc->OnDubletten(); }).problems;
        CScreenshot::Settle();
        // The kept address's notes page on the note the merge wrote (its third).
        const long kept = suffix == QLatin1String("de") ? 1 : 3;
        doc->SheetHost().OpenAddressSheet(doc->Texts()->GetMsgText(133), CDlgAdresse::PageNotizen,
                                          CDlgAdresse::ModeNote + 3, kept);
        CScreenshot::Settle();
        CDlgAdresse* sheet = doc->SheetHost().AddressSheet();
        if (!sheet || !CScreenshot::Save(sheet, folder, QStringLiteral("merge-note-") + suffix))
            problems << QStringLiteral("merge-note-") + suffix;
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();
    }
    CServices::SetMessages(doubles);
    tes.ExitInstance();
    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
