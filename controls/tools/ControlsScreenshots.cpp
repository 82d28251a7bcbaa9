// Writes PNG screenshots of the progress popup (German and English captions, as its owners
// set them), of the splash, of the colour tree, of the colour list and of the font-and-colour
// dialog (German and English) into the folder given as the only argument.

#include "ColorTreeCtrl.h"
#include "DialogScript.h"
#include "DrawListBox.h"
#include "FontColorDialog.h"
#include "ProgressPopup.h"
#include "Screenshot.h"
#include "TextTable.h"
#include "TimedInfoDlg.h"
#include "testing/TestFonts.h"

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

    // A rights tree as the groups dialog leaves it after a click on a whole branch: that node
    // bold with its entries ticked, the other nodes plain; every node carries the colour mark.
    CColorTreeCtrl tree;
    tree.setWindowTitle(QString::fromUtf8("Verfügbare Funktionen"));
    QTreeWidgetItem* main = tree.InsertItem(QStringLiteral("Tessaro"));
    QTreeWidgetItem* editing = tree.InsertItem(QStringLiteral("Adressenbearbeitung"), -1, main);
    for (const char* text : {"Adressen erfassen und ändern", "Adressen löschen",
                             "  Beschränkung auf selbst angelegte Adressen aus"})
        tree.InsertItem(QString::fromUtf8(text), -1, editing);
    tree.InsertItem(QString::fromUtf8("Tessaro nicht gesperrt"), -1, main);
    QTreeWidgetItem* admin = tree.InsertItem(QStringLiteral("Userdesk"));
    for (const char* text : {"Administrator", "Record-Locks freigeben", "Anwender ausloggen",
                             "Benutzer verwalten", "Userdesk nicht gesperrt"})
        tree.SetCheck(tree.InsertItem(QString::fromUtf8(text), -1, admin), true);
    tree.SetCheck(admin, true);
    tree.SetItemBold(admin, true);
    tree.SetCheck(tree.topLevelItem(0)->child(0)->child(1), true);
    for (QTreeWidgetItem* node : {main, editing, admin})
        tree.SetItemColor(node, QColor(0, 255, 255));
    tree.expandAll();
    tree.resize(340, 260);
    tree.show();
    QApplication::processEvents();
    ok = CScreenshot::Save(&tree, folder, QStringLiteral("colortree")) && ok;

    // A colour list as the dialogs that mark entries by colour fill it: one entry selected.
    CDrawListBox colours(CTesListBox::Selection::Single, false, true);
    const struct {
        const char* text;
        QColor colour;
    } entries[] = {{"Kunde\tA", QColor(0, 0, 192)},
                   {"Lieferant\tB", QColor(0, 128, 0)},
                   {"Gesperrt\tC", QColor(192, 0, 0)},
                   {"Ohne Farbe\tD", QColor(0, 0, 0)}};
    for (const auto& e : entries)
        colours.AddItem(QString::fromUtf8(e.text), CDrawListBox::ToColorRef(e.colour));
    colours.SetCurSel(1);
    colours.resize(220, 110);
    colours.show();
    QApplication::processEvents();
    ok = CScreenshot::Save(&colours, folder, QStringLiteral("drawlistbox")) && ok;

    CTextTable texts;
    texts.Fill();
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        CFontColorDialog fonts(&texts);
        fonts.SetLogFont(TestFont("DejaVu Serif", -16, LogFont::FwBold, false), 0x00800000);
        CDialogScript shot;
        shot.Screenshot(folder, language == 1 ? QStringLiteral("fontcolor-de")
                                              : QStringLiteral("fontcolor-en"))
            .Press(IDCANCEL);
        ok = shot.RunModal(fonts).problems.isEmpty() && ok;
    }
    if (ok)
        std::printf("screenshots in %s\n", qPrintable(folder));
    return ok ? 0 : 1;
}
