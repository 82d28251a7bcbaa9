// Writes PNG screenshots of the letters dialog (one address and three), the templates dialog
// and the contact-history dialog in German and English, logged on to a small SQLite database
// of the fixture with three senders and a file format, and a letter made from the shipped
// example for one address, its first page rendered through the office suite, into the folder
// given as the only argument.

#include "MainFrame.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"
#include "TesLetters.h"

#include "AddressListModel.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgBriefe.h"
#include "DlgKontaktHistorie.h"
#include "FixtureBuilder.h"
#include "OdtApplication.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TestBackends.h"
#include "WordProcessor.h"
#include "logon/IOLogIn.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"
#include "program/testing/ProgramScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace LettersScreenshotsLocal {

// Starts an external program, waits for it and reports success only for exit code 0. On failure it
// prints the program's standard error output, so the caller only has to count the failure.
bool Run(const QString& program, const QStringList& args, const QString& home) {
    QProcess process;
    // The child gets the full system environment with just HOME replaced, so that what it keeps
    // under the home folder lands in the given one and not in the user's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    process.setProcessEnvironment(env);
    process.start(program, args);
    // The wait is limited to 180000 ms, three minutes. It also returns false when the program
    // could not be started, so a tool that is not installed ends up here too.
    if (!process.waitForFinished(180000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Selects the first template with a real mouse click at the centre of its row, so the dialog gets
// the same events as from a user. With no list or no rows it does nothing.
void ClickFirstTemplate(CTesDialog& dialog) {
    auto* list = dialog.Item<CTesListCtrl>(CDlgBriefe::IDC_VORLAGEN);
    if (list && list->topLevelItemCount() > 0)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->topLevelItem(0)).center());
}

} // namespace LettersScreenshotsLocal

using namespace LettersScreenshotsLocal;

int main(int argc, char** argv) {
    // Declared before the application object and so destroyed after it: the folder exists for as
    // long as the application runs.
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    // Without a usable folder argument the program ends with exit code 2, which keeps that case
    // apart from the 1 of a failed step.
    const std::optional<QString> argument = ScreenshotFolder(argc, argv, "output_letters");
    if (!argument)
        return 2;
    const QString folder = *argument;
    QDir().mkpath(folder);
    // Holds everything that is not a result: the serial data file, the saved letter, its PDF and
    // the home folder of the external tools. It is removed when main returns.
    QTemporaryDir work;

    ScreenshotStock stock;
    RawOdbc& raw = stock.raw;
    if (!stock.Build([](FixtureBuilder& builder) {
            return builder.Build({.addresses = 20, .seed = 7, .attributes = 4, .fieldNames = true});
        }))
        return 1;
    // Nothing is due, so that the logon opens no follow-up list.
    if (!ExecReported(raw, QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'")))
        return 1;
    // Three senders with their template columns empty: the shipped examples.
    const struct {
        int tesNr, userNr;
        const char *name, *gruss;
    } senders[] = {{7, 1, "Jürgen Schäfer", "Mit freundlichen Grüßen"},
                   {8, 2, "Björn Öztürk", "Herzliche Grüße"},
                   {9, -1, "Zentrale Köln", "Viele Grüße"}};
    // The SQL is put together from the fixed values above, none of which contains a quote
    // character. The names pass through fromUtf8 because the literals are plain char strings with
    // umlauts.
    for (const auto& s : senders)
        if (!ExecReported(raw,
                          QStringLiteral("insert into PELLFORM (TESNR, USERNR, DURCHWAHL, NAME, "
                                         "GRUSS) values (%1, %2, 0, '%3', '%4')")
                              .arg(QString::number(s.tesNr), QString::number(s.userNr),
                                   QString::fromUtf8(s.name), QString::fromUtf8(s.gruss))))
            return 1;
    if (!ExecReported(raw,
                      QStringLiteral("update ADRESSEN set FIRMA = 'Müller & Söhne GmbH', NAME = "
                                     "'Weiß', VORNAME = 'Jürgen', STRASSE = 'Hauptstraße 5', PLZ = "
                                     "'80331', ORT = 'München' where TESNR = 1")))
        return 1;
    CTesApp tes(stock.StartString());
    if (!stock.LogOn(tes))
        return 1;
    CTesDoc* doc = tes.Doc();
    {
        // The block ends the life of the format access object as soon as the one format is stored,
        // before any dialog is opened.
        CIOAFormate io(doc->IOLogIn()->GetDB1(), doc->LogIn());
        CAFormat format;
        io.MakeNew(&format, QStringLiteral("Serienbrief Kunden"), doc->LogIn());
        format.SetFormatDatei(QStringLiteral("j"));
        format.SetFormatDateiname(work.filePath(QStringLiteral("serie.txt")));
        format.SetDefinition(QStringLiteral("1\t21\tName\tf\t995\tx\t1\t30\tOrt\t"));
        if (io.Add(&format, false) != CIOAFormate::Written)
            return 1;
    }
    // The letters code asks this factory for its word processor. It gets the ODT implementation
    // working in the temporary folder, so no Word is needed.
    doc->Letters().m_createWord = [&work] {
        return std::shared_ptr<IWordApplication>(
            COdtApplication::Create(work.filePath(QStringLiteral("ungespeichert"))));
    };
    // Stands in for the file dialog: only the file name of the proposal is kept and put into the
    // work folder, so a proposed path of "/a/b/x.odt" becomes x.odt in that folder.
    doc->Letters().m_chooseLetterFile = [&work](const QString&, const QString& proposed,
                                                const QString&) {
        return work.filePath(QFileInfo(proposed).fileName());
    };
    int failures = 0;
    // A script that left a dialog open or met problems is printed and counted, but does not stop
    // the program. The remaining pictures are still made, and the count decides the exit code at
    // the end.
    auto check = [&failures](const CDialogScript::Run& run) {
        if (run.leftOpen || !run.problems.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(run.problems.join('|')));
            ++failures;
        }
    };
    // Replaces the marks in the address list by the given rows, each marked as a range of one, and
    // then has the list take over the marked numbers. Clearing comes first, as otherwise the rows
    // of the previous picture would stay marked.
    auto mark = [doc](const QList<int>& rows) {
        doc->List().ListModel()->ClearMarks();
        for (int row : rows)
            doc->List().ListModel()->MarkRows(row, row, true);
        doc->List().TakeMarkedNumbers(619);
    };

    for (int command : {TesCommands::ID_DEUTSCH, TesCommands::ID_ENGLISCH}) {
        const QString suffix =
            command == TesCommands::ID_DEUTSCH ? QStringLiteral("de") : QStringLiteral("en");
        // The language is switched before the dialogs of this pass are opened, so that they are
        // filled with the new texts.
        tes.Frame()->Menus()->Trigger(command);

        mark({1});
        // RunWhile gets the command that opens the dialog, and the script's steps act on the
        // dialog while that command runs. Cancel ends it, so no letter is made for the picture.
        check(CDialogScript()
                  .Do(ClickFirstTemplate)
                  .Screenshot(folder, QStringLiteral("letters_single_") + suffix)
                  .Press(IDCANCEL)
                  .RunWhile([doc] { doc->OnCommand(TesCommands::ID_BRIEFE); }));
        mark({1, 2, 3});
        check(CDialogScript()
                  .Select(CDlgBriefe::IDC_ABSENDER, 1)
                  .Screenshot(folder, QStringLiteral("letters_serial_") + suffix)
                  .Press(IDCANCEL)
                  .RunWhile([doc] { doc->OnCommand(TesCommands::ID_BRIEFE); }));
        check(CDialogScript()
                  .Do([](CTesDialog& dialog) {
                      // 1419 and 1420 are the recipient and the sender placeholder trees of the
                      // Word template dialog. Rows 0, 2 and 3 are ticked to show a mixed choice,
                      // and the count check skips rows a shorter tree lacks.
                      for (int tree : {1419, 1420}) {
                          auto* list = dialog.Item<CTesTreeCtrl>(tree);
                          for (int i : {0, 2, 3})
                              if (i < list->topLevelItemCount())
                                  list->SetCheck(list->topLevelItem(i), true);
                      }
                  })
                  .Screenshot(folder, QStringLiteral("letters_templates_") + suffix)
                  .Press(IDCANCEL)
                  .RunWhile([doc] { doc->OnCommand(TesCommands::ID_WORD_VORLAGEN); }));
        mark({1});
        QString path;
        // The contact-history dialog is opened directly, without a letter before it. The arguments
        // 7 and 8 match the numbers of the first two senders inserted above.
        check(CDialogScript()
                  .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
                  .SetText(CDlgKontaktHistorie::IDC_NOTIZ,
                           QStringLiteral("Angebot für die Frühjahrsmesse"))
                  .Screenshot(folder, QStringLiteral("letters_history_") + suffix)
                  .Press(IDCANCEL)
                  .RunWhile([&] { doc->Letters().RunContactHistoryDialog(1, 7, 8, &path); }));
    }

    // A letter on the shipped example for the first address, saved through the contact
    // history, and its first page as the office suite prints it.
    tes.Frame()->Menus()->Trigger(TesCommands::ID_DEUTSCH);
    mark({1});
    // The answer is laid down before the script starts, because the command below does not return
    // until its dialogs are done.
    stock.Services().messages.Answer(IDOK);
    // One script covers two dialogs in a row: the first IDOK closes the letters dialog, and the
    // steps after it act on the contact-history dialog that follows.
    check(CDialogScript()
              .Do(ClickFirstTemplate)
              .Select(CDlgBriefe::IDC_ABSENDER, 1)
              .Press(IDOK)
              .Press(CDlgKontaktHistorie::IDC_SPEICHERN_UNTER)
              .Press(IDOK)
              .RunWhile([doc] { doc->OnCommand(TesCommands::ID_BRIEFE); }));
    // No word processor or no active document leaves the name empty, and the program ends before
    // the office suite is started on nothing.
    std::shared_ptr<IWordDocument> letter =
        doc->Letters().m_pWord ? doc->Letters().m_pWord->ActiveDocument() : nullptr;
    const QString saved = letter ? letter->FullName() : QString();
    if (saved.isEmpty()) {
        std::fprintf(stderr, "no letter saved\n");
        return 1;
    }
    // The converter names its output after the input with the last suffix exchanged, so a letter
    // "x.odt" gives "x.pdf" in the work folder. This path has to follow that rule for the second
    // tool to find the file.
    const QString pdf = work.filePath(QFileInfo(saved).completeBaseName() + ".pdf");
    // The second tool runs only if the first succeeded, so a failed conversion counts once.
    // pdftoppm renders page 1 alone at 80 dpi, and -singlefile keeps the page number out of the
    // name: the result is letters_page_de.png.
    if (!Run(QStringLiteral("soffice"),
             {QStringLiteral("--headless"), QStringLiteral("--norestore"),
              QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
              work.path(), saved},
             work.path()) ||
        !Run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
              QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
              QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/letters_page_de")},
             work.path()))
        ++failures;
    tes.ExitInstance();
    return failures == 0 ? 0 : 1;
}
