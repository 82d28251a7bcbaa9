// Writes PNG screenshots of new addresses filled from pasted blocks (Bearbeiten > ZurodEzad),
// logged on to a SQLite stock with the shipped defaults, into the folder given as the only
// argument: an attention line with a PO box, a greeting above a signature with a position, a
// British and an American address, and the notes page with the lines no field took.

#include "DlgAdresse.h"
#include "DrawListBox.h"
#include "Notizen.h"
#include "TesApp.h"
#include "TesDoc.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "program/testing/ProgramScreenshots.h"

#include <QApplication>
#include <QTemporaryDir>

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
    };
    int failures = 0;
    for (const auto& b : blocks) {
        stock.Services().clipboard.SetText(QString::fromUtf8(b.block));
        doc->OnZurodEzad();
        CScreenshot::Settle();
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
