// Writes PNG screenshots of the serial mail dialogs in German and English into the folder given
// as the only argument: the channel dialog with the e-mail kinds of a small SQLite database of
// the fixture listed, the text dialog with its starting text and in preview, and the password
// dialog.

#include "../tests/FakeMailDocument.h"
#include "DialogScript.h"
#include "DlgMailPasswort.h"
#include "DlgSerienArt.h"
#include "DlgSerienText.h"
#include "FixtureDatabase.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TestBackends.h"
#include "TextTable.h"
#include "logon/IOLogIn.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    // Declared before the application, so that the directory is removed only after the application
    // is gone.
    QTemporaryDir config;
    // Runs before the QApplication exists, because Qt settles its platform and screen setup in
    // that constructor.
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    // Checked after the QApplication is built, since its constructor removes Qt's own options from
    // argc: "-platform offscreen out" leaves just the folder. Wrong usage returns 2, a later
    // failure 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: output_mail_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    // The fixed seed gives every run the same input, so screenshots of two runs can be compared.
    if (!BuildFixtureDatabase(database, raw, [](FixtureBuilder& builder) {
            return builder.Build({.addresses = 0, .seed = 7, .attributes = 0});
        }))
        return 1;
    // A second e-mail kind whose name starts with a capital letter.
    raw.Exec(QStringLiteral("update KOMMUNIKATION set KOMMBEZ = 'E-Mail privat' where KOMMNR = 5"));
    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    // 0 means success here. The connection must be open before ReadDBMS and the dialogs use it.
    if (logon.DBOpen(database.ConnectString()) != 0) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    logon.ReadDBMS(logon.GetDB1());

    QStringList problems;
    // Each language gets a new document and new dialogs, so nothing set in the German round
    // reaches the English one; the text table and the connection are shared. The suffix keeps the
    // file names apart, as in "serienart-de" and "serienart-en".
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        const QString suffix = QLatin1String(language == 1 ? "de" : "en");
        FakeMailDocument doc;
        doc.texts = &texts;
        doc.database = logon.GetDB1();
        // IsFunctionAllowed is true for these three numbers and false for any other.
        doc.rights = {153, 154, 155};
        doc.prefixes = {{1, QStringLiteral("fax=")}, {2, QStringLiteral("sms:")}};
        doc.accountOwner = true;

        CDlgSerienArt art;
        art.m_pDoc = &doc;
        CDialogScript artScript;
        // The script learns its dialog only in RunModal, so these calls just queue steps. The last
        // one presses a button to close the dialog, which runs modally.
        artScript.Press(CDlgSerienArt::IDC_EMAIL)
            .Do([](CTesDialog& d) {
                auto* list = d.Item<CTesListCtrl>(CDlgSerienArt::IDC_MEDIEN);
                list->SetSelected(0, true);
                list->setCurrentItem(list->topLevelItem(0));
                // Selecting a row in code is not a click, so the dialog is told of one by hand.
                d.SendNotify(CDlgSerienArt::IDC_MEDIEN, Notify::Clicked);
            })
            .Screenshot(folder, QStringLiteral("serienart-") + suffix)
            .Press(IDCANCEL);
        problems << artScript.RunModal(art).problems;

        CDlgSerienText text;
        text.m_pDoc = &doc;
        text.m_nArt = 0;
        CDialogScript textScript;
        // The sender is selected only after the first screenshot, which therefore shows the
        // starting text, and before the preview, which needs a sender for its placeholders.
        textScript.SetText(CDlgSerienText::IDC_BETREFF, QStringLiteral("Einladung zum Sommerfest"))
            .Screenshot(folder, QStringLiteral("serientext-") + suffix)
            .Select(CDlgSerienText::IDC_ABSENDER, 1)
            .Press(CDlgSerienText::IDC_VORSCHAU)
            .Screenshot(folder, QStringLiteral("serientext-vorschau-") + suffix)
            .Press(IDCANCEL);
        problems << textScript.RunModal(text).problems;

        CDlgMailPasswort password;
        CDialogScript passwordScript;
        passwordScript.Type(CDlgMailPasswort::IDC_PASSWORT, QStringLiteral("geheim"))
            .Screenshot(folder, QStringLiteral("mailpasswort-") + suffix)
            .Press(IDOK);
        problems << passwordScript.RunModal(password).problems;
    }
    // Problems are gathered over both languages and reported at the end, so one failing dialog
    // does not keep the others from being captured.
    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
