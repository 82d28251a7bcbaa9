// Writes PNG screenshots of the progress popup (German and English captions, as its owners
// set them) and of the splash into the folder given as the only argument.

#include "DialogScript.h"
#include "ProgressPopup.h"
#include "Screenshot.h"
#include "TimedInfoDlg.h"

#include <QApplication>
#include <QDialog>
#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tes"));
    QApplication::setApplicationVersion(QStringLiteral("6.0"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: controls_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    const struct {
        const char* name;
        const char* title;
        const char* button;
        const char* text;
    } languages[] = {
        {"de", "Adressen löschen", " Abbruch ", "Adresse 4 von 10\nMüller, Jürgen"},
        {"en", "Deleting addresses", " Cancel ", "Address 4 of 10\nMüller, Jürgen"},
    };
    for (const auto& l : languages) {
        CProgressPopup popup;
        popup.m_bKeepPosition = false;
        popup.m_strButtonText = QString::fromUtf8(l.button);
        if (!popup.CreateModal(QString::fromUtf8(l.title)))
            return 1;
        popup.SetRange(0, 9);
        popup.SetText(QString::fromUtf8(l.text));
        popup.SetPos(3);
        QApplication::processEvents();
        ok = CScreenshot::Save(popup.Window()->Dialog(), folder,
                               QStringLiteral("progress-%1").arg(QString::fromLatin1(l.name))) &&
             ok;
    }

    CTimedInfoDlg splash;
    CDialogScript script;
    script.Screenshot(folder, QStringLiteral("splash")).Key(0, Qt::Key_Space);
    const CDialogScript::Run run = script.RunModal(splash);
    for (const QString& p : run.problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    ok = ok && run.problems.isEmpty();
    if (ok)
        std::printf("screenshots in %s\n", qPrintable(folder));
    return ok ? 0 : 1;
}
