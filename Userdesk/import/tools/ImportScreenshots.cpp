// Writes PNG screenshots of the import dialogs in German and English into the folder given as
// the only argument: the wizard composing a text filter from a semicolon file with umlauts
// (the text-file source, the field assignment, the options, the protocol before and after a
// test run, the archive name), a comma file as address programs export it imported with its
// protocol, and the ODBC source and the option dialogs of a stock, of contacts and of the
// reconciliation.

#include "DialogScript.h"
#include "DlgImport.h"
#include "DlgImportAdressenstamm.h"
#include "DlgOdbcQuelle.h"
#include "DlgOutlookImport.h"
#include "DlgPellformAbgleich.h"
#include "LogIn.h"
#include "ScreenshotSession.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"
#include "templates/FeldzuweisungTemplate.h"
#include "templates/ImportDatenquelleTemplate.h"
#include "templates/ImportProtokollTemplate.h"
#include "templates/ImportTemplate.h"
#include "templates/ImportfilterArchivTemplate.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

// Renders the import dialogs by playing scripted key presses and clicks into the real dialog
// classes against a fixture database. Sample files are first written to a temporary folder; then
// the same sequence of dialogs runs once per language, three wizard runs followed by four single
// dialogs. The wizards choose their sample through injected choosers, while the single dialogs
// share one settings object. Complaints of the scripts are collected in one list instead of
// stopping the run, and that list goes into the exit code at the end.
int main(int argc, char** argv) {
    // Must come before the QApplication is constructed, since Qt picks its platform plugin there.
    // A value already set in the environment wins, so the dialogs can still be watched on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder;
    // Exit code 2 stands for a wrong command line, 1 below for a fixture that could not be built.
    if (!ScreenshotSession::Folder(argc, argv, &folder))
        return 2;
    ScreenshotSession session;
    if (!session.Open([](RawOdbc& raw, QStringList& problems) {
            FixtureBuilder builder(raw, SqlDialect::SQLite);
            // The && chain stops at the first step that fails, so LastError() read afterwards
            // belongs to that step and no later step runs on a half-built schema.
            if (builder.CreateSchema() && builder.AddUsersAndGroups() &&
                builder.AddCommunicationKinds() && builder.AddFieldNames() &&
                builder.AddAddressDefaults())
                return true;
            problems << builder.LastError();
            return false;
        }))
        return 1;
    session.login.SetAdmin(1);
    // Holds the samples and the protocols and is deleted with its contents when main returns; the
    // pictures go to the folder from the command line instead.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kunden.csv"));
    {
        // The block ends the life of the QFile, which flushes and closes it, so the whole content
        // is on disk before a dialog reads it. The other two samples are written the same way.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QString::fromUtf8("Name;Vorname;Straße;Ort;Telefon\r\n"
                                     "Müller;Jürgen;Hauptstraße 1;Köln;0221 12345\r\n"
                                     "Groß;Eva;Am Weiher 2;Gießen;0641 9876\r\n"
                                     "Öztürk;Ayşe;Ringweg 3;Düsseldorf;0211 555\r\n")
                       .toUtf8());
    }

    // A comma file as address programs export it: Windows line ends, quoted fields with line
    // breaks and lists of categories, titles in the salutation, a NUL byte and a long name.
    const QString exported = dir.filePath(QStringLiteral("Export.csv"));
    {
        QFile file(exported);
        file.open(QIODevice::WriteOnly);
        QByteArray bytes =
            QString::fromUtf8("Firma,Anrede,Vorname,Name,Ort,Kategorien,Notiz\r\n"
                              ",Herr Dr.,Karl,Weber,Köln,\"Kunde, Presse\",\"Anruf am Montag\r\n"
                              "Rückruf erbeten\"\r\n"
                              ",Frau,Eva,Schulz-Leutheusser-Schnarrenberger-Müller,Bonn,VIP,\r\n"
                              ",,Anna,Roth,Gießen,,\r\n"
                              "Muster GmbH,Herr,Jens,Kunz,\"Düssel")
                .toUtf8();
        // Appended on its own because fromUtf8() takes the literal as a C string and would stop at
        // an embedded NUL. The byte falls inside a quoted field: "Düssel", NUL, "dorf" make up the
        // Ort of the last record.
        bytes += '\0';
        bytes += "dorf\",\"Lieferant;Kunde\",\r\n";
        file.write(bytes);
    }

    {
        QFile file(dir.filePath(QStringLiteral("Kontakte.vcf")));
        file.open(QIODevice::WriteOnly);
        // Three cards of differing completeness: a full one, one whose birthday has month and day
        // but no year (--0412), and one that breaks off without END:VCARD. The ä is spelled as its
        // two UTF-8 bytes; the hex escape ends there only because the following t is no hex digit.
        file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kruse;K\xc3\xa4the;;Frau;\r\n"
                   "ORG:Puppen AG\r\nADR;TYPE=HOME:;;Lindenweg 7;Darmstadt;;64283;\r\n"
                   "TEL;TYPE=CELL:0170 2\r\nEND:VCARD\r\n"
                   "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lang;Ole\r\nBDAY:--0412\r\n"
                   "END:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:Ohne;Ende\r\n");
    }

    QStringList problems;
    session.InEachLanguage([&](const QString& language) {
        // Builds the picture's name from dialog and language: "textfile" with a language of "de"
        // gives "import-textfile-de". The language part keeps the second pass from overwriting the
        // first.
        auto name = [&language](const char* dialog) {
            return QStringLiteral("import-%1-%2").arg(QLatin1String(dialog), language);
        };
        // The dialog gets plain pointers, so session and settings have to outlive it. The wizards
        // are not set up through this, as they are given no settings from here.
        auto give = [&session](CImportDialog& dialog, CImportSettings& settings) {
            dialog.m_pLogIn = &session.login;
            dialog.m_pIOLogIn = session.logon.get();
            dialog.m_pImport = &settings;
        };
        {
            CDlgImport wizard;
            wizard.m_pLogIn = &session.login;
            wizard.m_pIOLogIn = session.logon.get();
            wizard.m_strProtokollOrdner = dir.filePath(QStringLiteral("protokolle"));
            // Replaces the file selection: the three arguments are ignored and the sample's path
            // comes back at once, so nothing waits for a person.
            wizard.SetFileChooser(
                [path](QWidget*, const QString&, const QStringList&) { return path; });
            CDialogScript script;
            // One script runs through the wizard and the dialogs it opens. The template that
            // qualifies an id tells which dialog a step is meant for, and IDOK or IDCANCEL leaves
            // that dialog before the next wizard step is pressed. Moving a step across such a
            // press would send it to the wrong dialog.
            script.Screenshot(folder, name("wizard-empty"))
                .Press(ImportTemplate::IDC_TEXTDATEI)
                .Press(ImportTemplate::IDC_SCHRITT1)
                .Press(ImportTemplate::IDC_SCHRITT2)
                .Press(ImportDatenquelleTemplate::IDC_KOPFZEILE)
                .Screenshot(folder, name("textfile"))
                .Press(IDOK)
                .Press(ImportTemplate::IDC_SCHRITT3)
                .Screenshot(folder, name("assignment"))
                .Press(IDOK)
                .Screenshot(folder, name("wizard-assigned"))
                .Press(ImportTemplate::IDC_SCHRITT4)
                .Screenshot(folder, name("options"))
                .Press(IDOK)
                .Screenshot(folder, name("protocol"))
                .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
                .Screenshot(folder, name("protocol-testrun"))
                .Press(ImportProtokollTemplate::IDC_BEENDEN)
                .Press(ImportTemplate::IDC_ARCHIVIEREN)
                .SetText(ImportfilterArchivTemplate::IDC_NAME, QStringLiteral("Kunden CSV"))
                .Screenshot(folder, name("archive"))
                .Press(IDCANCEL)
                .Key(0, Qt::Key_Escape);
            problems << script.RunModal(wizard).problems;
        }
        {
            // The comma file imported: categories to the attributes, the note to the notes.
            CDlgImport wizard;
            wizard.m_pLogIn = &session.login;
            wizard.m_pIOLogIn = session.logon.get();
            wizard.m_strProtokollOrdner = dir.filePath(QStringLiteral("protokolle"));
            wizard.SetFileChooser(
                [exported](QWidget*, const QString&, const QStringList&) { return exported; });
            // Makes a script step that assigns one source field. Row and button are captured by
            // value because the step runs later, inside RunModal. Rows count from zero in the
            // order of the header line, so 5 is Kategorien and 6 is Notiz.
            const auto assign = [](int row, int button) {
                return [row, button](CTesDialog& d) {
                    auto* sources = d.Item<CTesListCtrl>(FeldzuweisungTemplate::IDC_QUELLFELDER);
                    // Drops the previous selection first, so that the button acts on this row
                    // alone and not also on the one from the step before.
                    sources->clearSelection();
                    sources->SetSelected(row, true);
                    d.SendNotify(FeldzuweisungTemplate::IDC_QUELLFELDER, Notify::Clicked);
                    d.SendNotify(button, Notify::Clicked);
                };
            };
            CDialogScript script;
            script.Press(ImportTemplate::IDC_TEXTDATEI)
                .Press(ImportTemplate::IDC_SCHRITT1)
                .Press(ImportTemplate::IDC_SCHRITT2)
                .Press(ImportDatenquelleTemplate::IDC_KOPFZEILE)
                .Screenshot(folder, name("export-textfile"))
                .Press(IDOK)
                .Press(ImportTemplate::IDC_SCHRITT3)
                .Do(assign(5, FeldzuweisungTemplate::IDC_ATTRIBUT_ZU))
                .Do(assign(6, FeldzuweisungTemplate::IDC_NOTIZ_ZU))
                .Screenshot(folder, name("export-assignment"))
                .Press(IDOK)
                .Press(ImportTemplate::IDC_SCHRITT4)
                .Press(IDOK)
                .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
                .Press(ImportProtokollTemplate::IDC_IMPORTIEREN)
                .Screenshot(folder, name("export-imported"))
                .Press(ImportProtokollTemplate::IDC_BEENDEN)
                .Key(0, Qt::Key_Escape);
            problems << script.RunModal(wizard).problems;
        }
        {
            // The contacts entry over a folder of vCards: the protocol after test run and import.
            CDlgImport wizard;
            wizard.m_pLogIn = &session.login;
            wizard.m_pIOLogIn = session.logon.get();
            wizard.m_strProtokollOrdner = dir.filePath(QStringLiteral("protokolle"));
            const QString contacts = dir.path();
            // The options dialog is created by the wizard, so there is no object here to set up
            // beforehand. The hook sees dialogs as CTesDialog; the cast is null for other kinds,
            // which are left as they are.
            wizard.m_beforeRun = [contacts](CTesDialog& d) {
                if (auto* options = dynamic_cast<CDlgOutlookImport*>(&d))
                    options->SetChooser([contacts](QWidget*) { return contacts; });
            };
            CDialogScript script;
            script
                .Do([](CTesDialog& d) {
                    auto* list = d.Item<CTesListCtrl>(ImportTemplate::IDC_FILTERLISTE);
                    list->clearSelection();
                    // Picks the contacts entry by its position, so a change in the order of the
                    // filter list has to be followed here. With this entry the script goes
                    // straight to step 4, without the source and assignment steps.
                    list->SetSelected(3, true);
                    d.SendNotify(ImportTemplate::IDC_FILTERLISTE, Notify::Clicked);
                })
                .Press(ImportTemplate::IDC_SCHRITT4)
                .Press(1152)
                .Press(IDOK)
                .Press(ImportProtokollTemplate::IDC_PRUEFLAUF)
                .Screenshot(folder, name("contacts-testrun"))
                .Press(ImportProtokollTemplate::IDC_IMPORTIEREN)
                .Screenshot(folder, name("contacts-imported"))
                .Press(ImportProtokollTemplate::IDC_BEENDEN)
                .Key(0, Qt::Key_Escape);
            problems << script.RunModal(wizard).problems;
        }
        // Declared outside the blocks below because the four dialogs point to it in turn; what one
        // of them writes there, the next one finds.
        CImportSettings settings;
        {
            CDlgOdbcQuelle dialog;
            give(dialog, settings);
            CDialogScript script;
            script
                .Do([](CTesDialog& d) {
                    // The entry is put into the list by hand, so no data source of that name has
                    // to be set up. The change is notified after the selection is made, when the
                    // dialog can read it.
                    d.Item<CTesListBox>(1079)->AddString(QStringLiteral("Kundenstamm"));
                    d.Item<CTesListBox>(1079)->SetCurSel(0);
                    d.SendNotify(1079, Notify::SelChange);
                })
                .SetText(1091, QStringLiteral("kunden"))
                .SetText(1081, QStringLiteral("mmueller"))
                .SetText(1082, QStringLiteral("geheim"))
                .Screenshot(folder, name("odbc"))
                .Press(IDCANCEL);
            problems << script.RunModal(dialog).problems;
        }
        {
            CDlgImportAdressenstamm dialog;
            give(dialog, settings);
            CDialogScript script;
            script.Press(1092).Screenshot(folder, name("stock")).Press(IDCANCEL);
            problems << script.RunModal(dialog).problems;
        }
        {
            CDlgOutlookImport dialog;
            give(dialog, settings);
            // A fixed path rather than dir.path(), whose random part would make the picture differ
            // from run to run.
            dialog.SetChooser([](QWidget*) { return QStringLiteral("/home/mmueller/Kontakte"); });
            CDialogScript script;
            script.Press(1152).Screenshot(folder, name("contacts")).Press(IDCANCEL);
            problems << script.RunModal(dialog).problems;
        }
        {
            CDlgPellformAbgleich dialog;
            give(dialog, settings);
            CDialogScript script;
            script.Screenshot(folder, name("reconciliation")).Press(IDCANCEL);
            problems << script.RunModal(dialog).problems;
        }
    });
    return ScreenshotSession::Finish(problems, folder);
}
