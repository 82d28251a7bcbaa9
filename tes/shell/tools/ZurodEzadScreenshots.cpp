// Writes PNG screenshots of new addresses filled from pasted blocks (Bearbeiten > ZurodEzad,
// chosen with the mouse as a person does), logged on to a SQLite stock with the shipped
// defaults, into the folder given as the only argument: the open menu, an attention line with a
// PO box, a greeting above a signature with a position, a British and an American address, a
// profession in front of a name, an authority without a legal form above an attention line
// with the notes page of the line no field took, a department and a US state without a country
// line, and a signature pasted on one line.

#include "CommandMenus.h"
#include "DlgAdresse.h"
#include "DrawListBox.h"
#include "MainFrame.h"
#include "Notizen.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "program/testing/ProgramScreenshots.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    const std::optional<QString> argument = ScreenshotFolder(argc, argv, "tes_zurodezad");
    if (!argument)
        return 2;
    const QString folder = *argument;

    ScreenshotStock stock;
    if (!stock.Build([](FixtureBuilder& builder) {
            return builder.Build(
                       {.addresses = 20, .seed = 1, .fieldNames = true, .addressDefaults = true}) &&
                   builder.AddCountriesAndLabels();
        }))
        return 1;
    // Nothing is due, so that the logon opens no follow-up list.
    if (!ExecReported(stock.raw, QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'")))
        return 1;
    CTesApp tes(stock.StartString());
    if (!stock.LogOn(tes))
        return 1;
    CTesDoc* doc = tes.Doc();

    const struct {
        const char* name;
        const char* block;
        bool notes;
    } blocks[] = {
        {"attention_pobox",
         "Ruhrtal Versicherung AG\nz. Hd. Frau Dr. Monika Schäfer\nPostfach 10 12 20\n"
         "45412 Mülheim an der Ruhr\nTel. 0208 445566",
         false},
        {"greeting_position",
         "Mit besten Grüßen\nIngrid Sommer\nReferentin für Öffentlichkeitsarbeit\nVerband der "
         "Musterindustrie e. V.\nLindenstraße 20\n10969 Berlin\ningrid.sommer@musterverband.de",
         false},
        {"british",
         "Kind regards,\nKaren Walsh\nHead of Purchasing\nOrchard Design Ltd\n5 Mill Lane\n"
         "Bristol BS1 4DJ\nUnited Kingdom\nPhone: +44 117 496 0123",
         false},
        {"american_note",
         "Mr. Daniel Brooks\nSummit Tools Inc.\n455 Market Street\nSan Francisco, CA 94105\n"
         "United States\nOffice hours: 8am to 4pm Pacific",
         true},
        {"profession_name",
         "Zahnärztin Dr. med. dent. Katrin Albrecht\nPraxis am Schlossgarten\n"
         "Schlossstraße 8\n70174 Stuttgart\nTel. 0711 223344",
         true},
        {"authority_attention_note",
         "Bezirksamt Nordstadt\nz. Hd. Herrn Dr. Stefan Wirth\nPostfach 12 34 56\n"
         "13347 Berlin\nZimmer 4.12",
         true},
        {"department_state",
         "Harbor Tools Inc.\nAttention: Accounts Payable\n500 Main Street\n"
         "Springfield IL 62701",
         false},
        {"one_line", "Kind regards, Anna Schmidt, Beispiel GmbH, Hauptstraße 5, 10115 Berlin",
         false},
    };
    // Bearbeiten > ZurodEzad with the mouse: the menu bar's entry opens the menu, a click on
    // the item runs the command. The first time the open menu, with the item under the mouse, is
    // kept as a screenshot.
    QMenuBar* bar = tes.Frame()->menuBar();
    QAction* command = tes.Frame()->Menus()->Action(TesCommands::ID_ZUROD_EZAD);
    QAction* editMenu = nullptr;
    for (QAction* top : bar->actions()) {
        if (top->menu() && top->menu()->actions().contains(command))
            editMenu = top;
    }
    if (!editMenu)
        return 1;
    bool menuShown = false;
    const auto chooseZurodEzad = [&] {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(editMenu).center());
        CScreenshot::Settle();
        QMenu* menu = editMenu->menu();
        if (!menu->isVisible())
            return false;
        menu->setActiveAction(command);
        CScreenshot::Settle();
        if (!menuShown) {
            menuShown = true;
            if (!CScreenshot::Save(menu, folder, QStringLiteral("tes_zurodezad_menu")))
                return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(command).center());
        CScreenshot::Settle();
        return true;
    };
    int failures = 0;
    for (const auto& b : blocks) {
        stock.Services().clipboard.SetText(QString::fromUtf8(b.block));
        if (!chooseZurodEzad()) {
            std::fprintf(stderr, "%s: the menu did not open\n", b.name);
            ++failures;
            continue;
        }
        CDlgAdresse* sheet = doc->SheetHost().AddressSheet();
        if (!sheet ||
            !CScreenshot::Save(sheet, folder,
                               QStringLiteral("tes_zurodezad_") + QString::fromLatin1(b.name)))
            ++failures;
        if (sheet && b.notes) {
            sheet->SetActivePage(CDlgAdresse::PageNotizen);
            // The note chosen, so that its text shows.
            CNotizen* page = sheet->Notizen();
            if (auto* list = page->Item<CDrawListBox>(CNotizen::IDC_LISTE)) {
                list->SetCurSel(0);
                page->SendNotify(CNotizen::IDC_LISTE, Notify::SelChange);
            }
            CScreenshot::Settle();
            if (!CScreenshot::Save(sheet, folder,
                                   QStringLiteral("tes_zurodezad_") + QString::fromLatin1(b.name) +
                                       QStringLiteral("_notes")))
                ++failures;
        }
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();
    }
    tes.ExitInstance();
    return failures == 0 ? 0 : 1;
}
