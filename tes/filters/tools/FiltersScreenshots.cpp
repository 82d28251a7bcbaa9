// Writes PNG screenshots of the attribute deletion question in German and English, with a
// note typed, and of the question after a changed address number (German in either language),
// into the folder given as the only argument. No database is needed: the dialogs take their
// texts from the text table or their template alone.

#include "DialogScript.h"
#include "DlgNummerAenderung.h"
#include "ExDatabase.h"
#include "TextTable.h"
#include "program/DlgAttributLoeschen.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: filters_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList problems;

    const struct {
        int language;
        const char* name;
        const char* note;
    } languages[] = {{1, "de", "Die Messe 2026 findet nicht statt.\nBitte neu zuordnen."},
                     {2, "en", "The 2026 fair has been cancelled.\nPlease reassign."}};
    for (const auto& l : languages) {
        CTextTable texts;
        texts.Fill();
        texts.SetLanguage(l.language);
        CExDatabase db;
        db.m_pTexts = &texts;
        CDlgAttributLoeschen dialog;
        dialog.m_pDB = &db;
        dialog.m_lAnzahl = 1234;
        CDialogScript script;
        script.SetText(CDlgAttributLoeschen::IDC_NOTIZ, QString::fromUtf8(l.note))
            .Screenshot(folder, QStringLiteral("attribut-loeschen-%1").arg(l.name))
            .Press(IDCANCEL);
        problems << script.RunModal(dialog).problems;

        CDlgNummerAenderung number;
        number.m_nFall = CDlgNummerAenderung::BelegtUndVarianten;
        CDialogScript numberScript;
        numberScript.Press(CDlgNummerAenderung::IDC_FREIE_NUMMER)
            .Screenshot(folder, QStringLiteral("nummer-aenderung-%1").arg(l.name))
            .Press(IDOK);
        problems << numberScript.RunModal(number).problems;
    }

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
