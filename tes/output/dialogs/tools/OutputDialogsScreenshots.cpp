// Writes PNG screenshots of the output target dialog, the label chooser, the dialling dialog, the
// call log and the export to the calendar files in German and English into the folder given as the
// only argument: logged on as the first administrator to a small SQLite database of the fixture
// with a few label definitions, one output format and one marked address.

#include "DialogScript.h"
#include "DlgAusgabe.h"
#include "DlgEtikettWahl.h"
#include "DlgOutlook.h"
#include "DlgTelefondaten.h"
#include "DlgTelefonwahl.h"
#include "FakeDialDocument.h"
#include "FixtureDatabase.h"
#include "OutlookTestSupport.h"
#include "OutputDialogTest.h"
#include "Screenshot.h"
#include "TestBackends.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace OutputDialogsScreenshotsLocal {

// Wraps a static call in a constructor so that it can be a declaration in main: it runs after the
// config folder exists and before QApplication starts, and the folder, declared first, is
// destroyed last.
struct DesktopScreen {
    explicit DesktopScreen(const QTemporaryDir& config) { CScreenshot::UseDesktopScreen(config); }
};

// Two shared definitions (USERNR -1) and two that belong to user 1, and each pair has one with
// ENDLOS 0 and one with ENDLOS -1, so the chooser has both kinds under both owners. Number 1 is
// referred to again in main, by the output format and by the preview.
const char* const kLabels[] = {
    "INSERT INTO LABELS (LABELNR, USERNR, BEZ, ENDLOS, ANZSPALTEN, ZEILENPROSEITE, XBREITE, "
    "YBREITE, LFHEIGHT, PRINTER, LFFACENAME, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
    "VALUES (1, -1, 'A4 3x8', 0, 3, 8, 7000, 3712, -16, 'Büro-Drucker', 'DejaVu Sans', "
    "'Martina Müller', '01.01.2026 08:00:00', 'Jürgen Schäfer', '02.01.2026 09:00:00')",
    "INSERT INTO LABELS (LABELNR, USERNR, BEZ, ENDLOS, ANZSPALTEN, ZEILENPROSEITE, XBREITE, "
    "YBREITE, LFHEIGHT, PRINTER, LFFACENAME, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
    "VALUES (2, -1, 'Endlos zweibahnig', -1, 2, 1, 8900, 3600, -13, 'Nadeldrucker', "
    "'Courier', 'Martina Müller', '01.01.2026 08:00:00', 'Martina Müller', "
    "'01.01.2026 08:00:00')",
    "INSERT INTO LABELS (LABELNR, USERNR, BEZ, ENDLOS, ANZSPALTEN, ZEILENPROSEITE, XBREITE, "
    "YBREITE, LFHEIGHT, PRINTER, LFFACENAME, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
    "VALUES (3, 1, 'Ordnerrücken', 0, 1, 4, 19000, 6100, -21, 'Empfang', 'DejaVu Serif', "
    "'Martina Müller', '03.02.2026 10:00:00', 'Martina Müller', '03.02.2026 10:00:00')",
    "INSERT INTO LABELS (LABELNR, USERNR, BEZ, ENDLOS, ANZSPALTEN, ZEILENPROSEITE, XBREITE, "
    "YBREITE, LFHEIGHT, PRINTER, LFFACENAME, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
    "VALUES (4, 1, 'Eigene Endlos', -1, 1, 1, 10200, 3600, -16, 'Etiketten Zebra', "
    "'DejaVu Sans', 'Martina Müller', '04.02.2026 11:00:00', 'Martina Müller', "
    "'04.02.2026 11:00:00')",
};

} // namespace OutputDialogsScreenshotsLocal

// Exit code 2 stands for a wrong call, 1 for a failed setup or for problems reported by a dialog
// script, and 0 for a run without problems. Setup errors end the program at once; problems in a
// dialog are only collected.
int main(int argc, char** argv) {
    using namespace OutputDialogsScreenshotsLocal;
    QTemporaryDir config;
    DesktopScreen screen(config);
    // QApplication takes argc by reference and removes the options Qt itself knows, such as
    // -platform, so the count is tested after this line and covers only what is left.
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: output_dialogs_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Declared before the raw connection and the logon, so both of them are destroyed before the
    // database they are connected to.
    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    // Three addresses, because the call log and the export below use the numbers 1 to 3.
    if (!BuildFixtureDatabase(database, raw, [](FixtureBuilder& builder) {
            return builder.Build({.addresses = 3, .seed = 7, .attributes = 0});
        }))
        return 1;
    // The statements contain umlauts and are therefore decoded as UTF-8 explicitly. The first one
    // that fails ends the run, since the pictures depend on these rows.
    for (const char* sql : kLabels) {
        if (!SQL_SUCCEEDED(raw.Exec(QString::fromUtf8(sql)))) {
            std::fprintf(stderr, "%s\n", qPrintable(raw.LastError()));
            return 1;
        }
    }
    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    // Zero means that the connection is open. ReadDBMS comes after this test because it is handed
    // the connection that DBOpen made.
    if (logon.DBOpen(database.ConnectString()) != 0) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    logon.ReadDBMS(logon.GetDB1());
    // The same user as LogInAs(1) in the test fixture. The user number matters for the pictures:
    // label rows 3 and 4 carry USERNR 1, and the call log entries are written under it.
    const FixtureUser& user = FixtureBuilder::Users().first();
    login.SetUserNr(user.userNr);
    login.SetGruppeNr(user.groupNr);
    login.SetVollerName(user.fullName);
    login.SetAdmin(1);

    // A format for the clipboard and for labels, not for files.
    CIOAFormate formats(logon.GetDB1(), &login);
    CAFormat format;
    formats.MakeNew(&format, QStringLiteral("Adressliste"), &login);
    format.SetFormatDatei(QStringLiteral("n"));
    format.SetFormatClipboard(QStringLiteral("j"));
    // Points to the first row of kLabels, 'A4 3x8', so the label rows have to be inserted before
    // the format is of use.
    format.SetFormatLabelNr(1);
    format.SetDefinition(QStringLiteral("1\t2"));
    if (formats.Add(&format, false) != CIOAFormate::Written) {
        std::fprintf(stderr, "no output format\n");
        return 1;
    }

    // Collects the problems of all dialogs in both languages. One bad dialog does not stop the
    // run, so the remaining pictures are still attempted.
    QStringList problems;
    // Each language runs five dialogs and takes six pictures, as the export is shown twice. The
    // doubles and dialogs are created inside the loop, so no state of the German round reaches the
    // English one.
    for (int language : {1, 2}) {
        // The text table and the login record each hold a language, and both are changed before
        // any dialog of the round is constructed.
        texts.SetLanguage(language);
        login.SetSprache(language);
        const QString suffix = QLatin1String(language == 1 ? "de" : "en");
        FakeOutputDocument doc;
        doc.texts = &texts;

        CDlgAusgabe target;
        // The dialog reaches its surroundings through plain pointers set before RunModal. They
        // point to objects on the stack that are declared earlier and so outlive the dialog; the
        // other dialogs below are wired the same way.
        target.m_pDoc = &doc;
        target.m_pLogIn = &login;
        target.m_pIOLogIn = &logon;
        // Must be the name under which the format was added above.
        target.m_strFormat = QStringLiteral("Adressliste");
        CDialogScript targetScript;
        // The script is only recorded here and runs inside RunModal. Its last step has to close
        // the dialog; cancelling does so without confirming an output. The first round names the
        // picture "ausgabe-de".
        targetScript.Screenshot(folder, QStringLiteral("ausgabe-") + suffix).Press(IDCANCEL);
        problems << targetScript.RunModal(target).problems;

        FakeLabelPreview preview;
        // The label number of the first kLabels row, so the definition in the preview has a
        // counterpart in the database.
        preview.label.LABELNR = 1;
        CDlgEtikettWahl chooser;
        chooser.m_pDoc = &doc;
        chooser.m_pLogIn = &login;
        chooser.m_pIOLogIn = &logon;
        chooser.m_pFrame = &preview;
        CDialogScript chooserScript;
        chooserScript.Screenshot(folder, QStringLiteral("etikettwahl-") + suffix).Press(IDCANCEL);
        problems << chooserScript.RunModal(chooser).problems;

        // An address with office, fax, mobile and e-mail entries, the mobile number protected.
        FakeDialDocument dial;
        dial.texts = &texts;
        dial.db = logon.GetDB1();
        // The keys are field codes as BuildFieldText counts them, from 201 upwards. The protected
        // entry is written as the literal text the formatter puts in place of a guarded value,
        // since this double holds finished texts.
        dial.fields = {{201, QStringLiteral("+49 89 1234567")},
                       {202, QStringLiteral("+49 89 1234568")},
                       {203, QStringLiteral("** DATENSCHUTZ **")},
                       {204, QStringLiteral("m.mueller@beispiel.de")},
                       {206, QStringLiteral("089 7654321")}};
        dial.captions =
            language == 1
                ? QMap<int, QString>{{201, "Telefon"}, {202, "Telefax"}, {203, "Mobiltelefon"}}
                : QMap<int, QString>{{201, "Phone"}, {202, "Fax"}, {203, "Mobile phone"}};
        CDlgTelefonwahl dialling;
        dialling.m_pDoc = &dial;
        dialling.m_pLogIn = &login;
        dialling.m_pIOLogIn = &logon;
        CDialogScript diallingScript;
        diallingScript.Screenshot(folder, QStringLiteral("telefonwahl-") + suffix).Press(IDCANCEL);
        problems << diallingScript.RunModal(dialling).problems;

        // The call log with a call that came in from the first address and one dialled to the
        // second.
        dial.callLog = {{uint32_t(user.userNr), 1, CCallLogEntry::Incoming,
                         QStringLiteral("09:12:05 14.05.2026"),
                         QStringLiteral("09:15:41 14.05.2026"), QStringLiteral("0891234567")},
                        {uint32_t(user.userNr), 2, CCallLogEntry::Outgoing,
                         QStringLiteral("10:02:17 14.05.2026"),
                         QStringLiteral("10:02:17 14.05.2026"), QStringLiteral("+49 89 7654321")}};
        // Uses the same document double as the dialling dialog, so the entries have to be in it
        // before this dialog runs.
        CDlgTelefondaten callLog;
        callLog.m_pDoc = &dial;
        callLog.m_pLogIn = &login;
        callLog.m_pIOLogIn = &logon;
        CDialogScript callLogScript;
        // This dialog is left with IDOK, where the other four are cancelled.
        callLogScript.Screenshot(folder, QStringLiteral("telefondaten-") + suffix).Press(IDOK);
        problems << callLogScript.RunModal(callLog).problems;

        // The formatter has a document of its own, the marking double with three selected
        // addresses and one marked row. The export dialog reaches it only through the outlook
        // double.
        CAdressFormatierer formatter(&logon);
        FakeMarkingDocument marks;
        marks.selection = {1, 2, 3};
        marks.rows = {1};
        formatter.m_pDoc = &marks;
        formatter.m_pLogIn = &login;
        FakeOutlookDocument outlook;
        outlook.texts = &texts;
        outlook.formatter = &formatter;
        CDlgOutlook exportDialog;
        exportDialog.m_pDoc = &outlook;
        exportDialog.m_pLogIn = &login;
        exportDialog.m_pIOLogIn = &logon;
        exportDialog.m_strFolder = QStringLiteral("/home/mmueller/Dokumente");
        CDialogScript exportScript;
        // Two pictures from one run: the dialog as it opens, and again after the press on
        // IDC_ROT_MARKIERTE. The order of the steps decides what each file shows.
        exportScript.Screenshot(folder, QStringLiteral("outlook-") + suffix)
            .Press(CDlgOutlook::IDC_ROT_MARKIERTE)
            .Screenshot(folder, QStringLiteral("outlook-rot-") + suffix)
            .Press(IDCANCEL);
        problems << exportScript.RunModal(exportDialog).problems;
    }
    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    // The folder is reported only after a run without problems, so this line on stdout agrees with
    // exit code 0.
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
