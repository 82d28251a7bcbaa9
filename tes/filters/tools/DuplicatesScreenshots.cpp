// Writes PNG screenshots of the duplicate search, logged on to a small SQLite database of the
// fixture as an administrator, in German and English: the candidates by first name, name and
// town with one selected and one of its duplicates marked. The folder is the only argument.

#include "DialogScript.h"
#include "DlgDubletten.h"
#include "FilterScreenshotSession.h"
#include "TesListBox.h"
#include "duplicates/FakeDuplicatesDocument.h"
#include "templates/DublettenTemplate.h"

namespace DuplicatesScreenshotsLocal {

// Hans Müller three times in München and once in Berlin, the Schmidt GmbH's Eva Schmidt twice.
bool FillDuplicates(CFilterScreenshotSession& session) {
    const struct {
        int tesNr;
        const char *code, *vorname, *name, *firma, *abteilung, *ort;
    } addresses[] = {
        {1, "MUELLER", "Hans", "Müller", "", "", "München"},
        {2, "MUELLER HANS", "Hans", "Müller", "", "", "München"},
        {3, "MUELLER", "Hans", "Müller", "", "", "Berlin"},
        {4, "SCHMIDT GMBH", "Eva", "Schmidt", "Schmidt GmbH", "Einkauf", "Köln"},
        {5, "SCHMIDT", "Eva", "Schmidt", "Schmidt GmbH", "", "Köln"},
        {6, "MÜLLER", "Hans", "Müller", "Müller & Söhne", "", "München"},
    };
    if (!session.Exec(QStringLiteral("update ADRESSEN set VORNAME = '', NAME = ''")))
        return false;
    for (const auto& a : addresses) {
        if (!session.Exec(QStringLiteral("update ADRESSEN set ADRESSE = '%1', VORNAME = '%2', "
                                         "NAME = '%3', FIRMA = '%4', ABTEILUNG = '%5', ORT = "
                                         "'%6' where TESNR = %7")
                              .arg(QString::fromUtf8(a.code), QString::fromUtf8(a.vorname),
                                   QString::fromUtf8(a.name), QString::fromUtf8(a.firma),
                                   QString::fromUtf8(a.abteilung), QString::fromUtf8(a.ort),
                                   QString::number(a.tesNr))))
            return false;
    }
    return true;
}

} // namespace DuplicatesScreenshotsLocal

int main(int argc, char** argv) {
    CFilterScreenshotSession session(argc, argv, "filters_duplicates_screenshots",
                                     {.addresses = 10, .seed = 7, .attributes = 4});
    if (session.ExitCode() != 0)
        return session.ExitCode();
    if (!DuplicatesScreenshotsLocal::FillDuplicates(session))
        return 1;

    QStringList problems;
    for (int language : {1, 2}) {
        using namespace DublettenTemplate;
        session.SetLanguage(language);
        FakeDuplicatesDocument doc;
        doc.login = &session.login;
        doc.db = session.Db();
        doc.texts = &session.texts;
        CDlgDubletten dialog;
        dialog.m_pDoc = &doc;
        CDialogScript script;
        script.Select(IDC_METHODE, 2)
            .Select(IDC_TREFFER, 0)
            .Do([](CTesDialog& d) {
                d.Item<CTesListBox>(IDC_KANDIDATEN)->setCurrentRow(1, QItemSelectionModel::Toggle);
            })
            .Screenshot(session.folder, QStringLiteral("dubletten-") + session.Suffix(language))
            .Key(0, Qt::Key_Escape);
        problems << script.RunModal(dialog).problems;
    }
    return session.Finish(problems);
}
