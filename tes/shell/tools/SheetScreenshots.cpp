// Writes PNG screenshots of the address sheet, logged on to a small SQLite database of the
// fixture, in German and English: a new address, an address being edited, and an address that
// another user holds (read only), into the folder given as the only argument.

#include "Anschrift.h"
#include "Attribute.h"
#include "Banketc.h"
#include "DlgAdresse.h"
#include "DropListCtrl.h"
#include "KOJ.h"
#include "Kommunikation.h"
#include "MainFrame.h"
#include "Objekte.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"
#include "TextTable.h"

#include "CommandMenus.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TestBackends.h"
#include "TreeCtrlEx.h"
#include "VAB.h"
#include "program/testing/ProgramScreenshots.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

// Runs in three stages: rows are written straight into the fixture database, the program logs on
// to it, and one pass for each language opens, photographs and closes the sheet in its various
// states. A missing folder argument ends with 2; a failed statement, a failed logon or a lost
// picture ends with 1.
int main(int argc, char** argv) {
    // Declared before the application, so that the temporary folder is removed only after the
    // application is gone. The screen setup has to come before QApplication too, because Qt
    // chooses its platform when that object is built.
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    const std::optional<QString> argument = ScreenshotFolder(argc, argv, "tes_sheet");
    if (!argument)
        return 2;
    const QString folder = *argument;

    // The stock owns the connection that raw refers to, and it is declared before the CTesApp
    // below, so it outlives the program that works on its database.
    ScreenshotStock stock;
    RawOdbc& raw = stock.raw;
    // The statements below pick rows by fixed numbers (addresses 3 and 4, attributes up to 6), so
    // the counts here must not fall below those.
    if (!stock.Build([](FixtureBuilder& builder) {
            return builder.Build(
                {.addresses = 20, .seed = 7, .attributes = 12, .fieldNames = true});
        }))
        return 1;
    // Nothing is due, so that the logon opens no follow-up list.
    if (!ExecReported(raw, QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'")))
        return 1;
    // The second of the fixture's users. The name serves twice: as the holder of address 4 and as
    // the creator of the private note of address 3.
    const QString other = FixtureBuilder::Users().at(1).fullName;
    const char* countries[] = {
        "('D', 'Deutschland', '1', '1', '1', '1')",
        "('CH', 'Schweiz', '0', '0', '0', '0')",
    };
    // These rows are plain ASCII, so fromLatin1 is enough; the attribute rows further down hold an
    // umlaut and need fromUtf8.
    for (const char* row : countries) {
        if (!ExecReported(raw,
                          QStringLiteral("insert into LKZL (ID, LAND, PFPLZ, PFORT, GKPLZ, GKORT) "
                                         "values ") +
                              QString::fromLatin1(row)))
            return 1;
    }
    // Both addresses get the country D, which has its row in LKZL from the loop above. Address 4
    // also gets the other user's name in SEMAPHORE and a time in INUSE, which is what makes its
    // sheet open read only later; address 3 stays free for editing.
    if (!ExecReported(raw,
                      QStringLiteral("update ADRESSEN set ART = 0, LANDKENNUNG = 'D' where TESNR "
                                     "in (3, 4)")) ||
        !ExecReported(raw,
                      QStringLiteral("update ADRESSEN set SEMAPHORE = '%1', INUSE = '03.04.2026 "
                                     "09:15:00' where TESNR = 4")
                          .arg(other)))
        return 1;
    // The attributes page: two groups, a once-only attribute, and address 3 holding a few.
    const char* attributes[] = {
        "1, 'Kunde-Gold.2004', 'n'", "2, 'Kunde-Silber', 'n'", "4, 'Vertrieb.Nord', 'j'",
        "5, 'Vertrieb.Süd', 'n'",    "6, 'Kunde-Bronze', 'n'",
    };
    // Each row is cut at comma and blank into number, name and flag: "4, 'Vertrieb.Nord', 'j'"
    // sets ATTRBEZ to 'Vertrieb.Nord' and ATTREINMALIG to 'j' where ATTRNR is 4. The quotes stay
    // on the parts and serve as the SQL quotes, so a name must not itself contain a comma followed
    // by a blank. Number 3 is not listed and keeps the fixture's name.
    for (const char* row : attributes) {
        const QStringList values = QString::fromUtf8(row).split(QStringLiteral(", "));
        if (!ExecReported(raw,
                          QStringLiteral("update ATTRIBUTE set ATTRBEZ = %1, ATTREINMALIG = %2 "
                                         "where ATTRNR = %3")
                              .arg(values.at(1), values.at(2), values.at(0))))
            return 1;
    }
    // One character per place: ones at the first, third and fourth place, then zeros. The 8
    // written out and the 242 appended make 250 characters.
    if (!ExecReported(raw, QStringLiteral("update TESATTR set ATTRNR1 = '%1' where TESNR = 3")
                               .arg(QStringLiteral("10110000") + QString(242, QLatin1Char('0')))))
        return 1;
    // The bank page of address 3: one bank, two dates, a discount and a payment term.
    if (!ExecReported(
            raw, QStringLiteral("update TESBANK set BANK1 = 'Kreissparkasse Neustadt', KONTO1 = "
                                "'1234567890', BLZ1 = '37050299', SKONTOF = 300, ZIELF = 3000, "
                                "RABATTV = 1250, IDNUMMERF = 'DE123456789', FILIALEVON = "
                                "'Werk Nord' where TESNR = 3")) ||
        !ExecReported(raw,
                      QStringLiteral("update ADRESSEN set DATUM1 = '19650412', DATUM3 = '20190701' "
                                     "where TESNR = 3")))
        return 1;
    // The follow-up dates below lie ahead of today, whenever the tool runs: a due one would
    // open the follow-up list at the logon, which waits for a person.
    const QDate today = QDate::currentDate();
    // Written as yyyyMMdd like the other VORLAGE values. A run on 2 March 2026 gives 20270302 here
    // and 20270318 for the later date.
    const QString followUp = today.addYears(1).toString(QStringLiteral("yyyyMMdd"));
    const QString laterFollowUp =
        today.addYears(1).addDays(16).toString(QStringLiteral("yyyyMMdd"));
    // Documents of address 3 for the documents page.
    const QString documents[] = {
        QStringLiteral("1, 0, '/home/mueller/Briefe/', 'Angebot Fenster.odt', '%1', "
                       "'Erstes Angebot'")
            .arg(followUp),
        QStringLiteral(
            "2, 1, '/home/mueller/Ablage/', 'Anfrage Türen20260302101500.eml', '99991231', ' '"),
        QStringLiteral("3, 0, '/home/mueller/Briefe/', 'Lageplan.pdf', '%1', 'Mit Zufahrt'")
            .arg(laterFollowUp),
    };
    // A row supplies the six values from DOKNR to NOTIZ, and the statement adds the address before
    // them and the rest after. Row and user name go into one arg call, which replaces both in a
    // single pass, so a percent sign in a row would not be taken for a placeholder.
    for (const QString& row : documents) {
        if (!ExecReported(
                raw, QStringLiteral("insert into TESDOKS (TESNR, DOKNR, PRIVAT, PATH, FILENAME, "
                                    "VORLAGE, NOTIZ, STUFE, WVUSERNR, CREATEUSER, MODIFYUSER, "
                                    "CREATEDATE, MODIFYDATE) values (3, %1, 5, 0, '%2', '%2', "
                                    "'02.03.2026 10:15:00', '02.03.2026 10:15:00')")
                         .arg(row, FixtureBuilder::Users().first().fullName)))
            return 1;
    }
    // Notes of address 3 for the notes page: a follow-up, and a private note of another user.
    const struct {
        // Seven values in the order NOTIZNR, STUFE, PRIVAT, WVUSERNR, NOTIZ1, TAGDATUM, VORLAGE.
        // The second note carries user number 1 and the follow-up date; the third has PRIVAT set
        // to 1.
        QString values;
        // Bound, not copied: the string it refers to has to live until the loop below has
        // finished.
        const QString& creator;
    } notes[] = {
        {QStringLiteral("1, 5, 0, 0, 'Anruf: Angebot für die Fenster erbeten.', '20260302', "
                        "'99991231'"),
         FixtureBuilder::Users().first().fullName},
        {QStringLiteral("2, 5, 0, 1, 'Angebot nachfassen, Termin vor Ort vereinbaren.', "
                        "'20260310', '%1'")
             .arg(followUp),
         FixtureBuilder::Users().first().fullName},
        {QStringLiteral("3, 5, 1, 0, 'Ansprechpartner wechselt im Sommer.', '20260312', "
                        "'99991231'"),
         other},
    };
    // No row to delete is no failure here.
    raw.Exec(QStringLiteral("delete from TESNOTIZ where TESNR = 3"));
    // The address has just been cleared of its notes, so the numbers 1 to 3 are free and note 2 is
    // the follow-up that the notes page is opened on later.
    for (const auto& note : notes) {
        if (!ExecReported(raw,
                          QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, STUFE, PRIVAT, "
                                         "WVUSERNR, NOTIZ1, TAGDATUM, VORLAGE, NOTIZ2, NOTIZ3, "
                                         "NOTIZ4, WVENDE, CREATEUSER, MODIFYUSER, CREATEDATE, "
                                         "MODIFYDATE) values (3, %1, ' ', ' ', ' ', '99991231', "
                                         "'%2', '%2', '02.03.2026 10:15:00', '10.03.2026 "
                                         "16:40:00')")
                              .arg(note.values, note.creator)))
            return 1;
    }
    // Built only after the rows are in place, so that the logon already finds the dates that keep
    // the follow-up list shut.
    CTesApp tes(stock.StartString());
    if (!stock.LogOn(tes))
        return 1;
    CTesDoc* doc = tes.Doc();
    int failures = 0;
    // Photographs whichever address sheet is open now. The sheet is fetched anew on each call
    // because the blocks below close theirs and open another. A missing sheet or a failed save is
    // counted instead of ending the run, so the remaining pictures are still made.
    auto save = [&](const QString& name) {
        CScreenshot::Settle();
        CDlgAdresse* sheet = doc->SheetHost().AddressSheet();
        if (!sheet || !CScreenshot::Save(sheet, folder, name))
            ++failures;
    };
    // German has to come first: the loop switches to English through the menu but has no step
    // back.
    for (const char* language : {"de", "en"}) {
        const QString suffix = QString::fromLatin1(language);
        if (suffix == QLatin1String("en"))
            tes.Frame()->Menus()->Trigger(TesCommands::ID_ENGLISCH);
        CScreenshot::Settle();

        doc->OnAdresseNeu();
        save(QStringLiteral("tes_sheet_new_") + suffix);
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        doc->List().MoveToAddress(3, 0);
        doc->OnAnschrift();
        save(QStringLiteral("tes_sheet_edit_") + suffix);
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        // Address 4 is the one marked above as held by the other user.
        doc->List().MoveToAddress(4, 0);
        doc->OnAnschrift();
        save(QStringLiteral("tes_sheet_readonly_") + suffix);
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        // The search command's sheet comes from the same host, so the save and close steps work on
        // it unchanged.
        doc->OnAdresseSuchen();
        save(QStringLiteral("tes_sheet_search_") + suffix);
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        // The communication page of address 3 with its first kind chosen.
        doc->List().MoveToAddress(3, 0);
        doc->OnAnschrift();
        if (CDlgAdresse* sheet = doc->SheetHost().AddressSheet()) {
            sheet->SetActivePage(CDlgAdresse::PageKommunikation);
            CKommunikation* page = sheet->Kommunikation();
            // Choosing the entry in code is followed by the notification that a user's choice
            // would send, so that the page reacts to it. Without the box the picture is still
            // taken, just with no kind chosen.
            if (auto* kinds = page->Item<CTesComboBox>(CKommunikation::IDC_MEDIUM)) {
                kinds->setCurrentIndex(0);
                page->SendNotify(CKommunikation::IDC_MEDIUM, Notify::SelEndOk);
            }
            save(QStringLiteral("tes_sheet_komm_") + suffix);
        }
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        // The attributes page of address 3: the trees kept open, then the check-list view.
        doc->List().MoveToAddress(3, 0);
        doc->OnAnschrift();
        if (CDlgAdresse* sheet = doc->SheetHost().AddressSheet()) {
            sheet->SetActivePage(CDlgAdresse::PageAttribute);
            CAttribute* page = sheet->Attribute();
            // The check mark is set before the click is reported, so that a handler reading the
            // box finds it on.
            page->CheckDlgButton(CAttribute::IDC_BAEUME_OFFEN, 1);
            page->SendNotify(CAttribute::IDC_BAEUME_OFFEN, Notify::Clicked);
            save(QStringLiteral("tes_sheet_attribute_") + suffix);
            // The box for open trees stays checked, so this second picture shows the page with
            // both options on.
            page->CheckDlgButton(CAttribute::IDC_CHECKLISTE, 1);
            page->SendNotify(CAttribute::IDC_CHECKLISTE, Notify::Clicked);
            // Index 1 is the second top-level entry; topLevelItem gives null if there is none, and
            // the picture is then taken without a selection. Passing the same item as both ends
            // selects just that one, and the page's handler is then called directly with it.
            if (QTreeWidgetItem* kunde = page->Zuweisbar()->topLevelItem(1)) {
                page->Zuweisbar()->SelectItems(kunde, kunde);
                page->OnSelChangedCheckliste(kunde);
            }
            save(QStringLiteral("tes_sheet_checklist_") + suffix);
        }
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        // The documents page of address 3 with its first document chosen.
        doc->List().MoveToAddress(3, 0);
        doc->OnAnschrift();
        if (CDlgAdresse* sheet = doc->SheetHost().AddressSheet()) {
            sheet->SetActivePage(CDlgAdresse::PageObjekte);
            CObjekte* page = sheet->Objekte();
            // Row 0 exists because documents were inserted for address 3 above. As with the boxes,
            // the selection is made first and the click reported afterwards.
            page->List()->SetSelected(0, true);
            page->SendNotify(CObjekte::IDC_LISTE, Notify::Clicked);
            save(QStringLiteral("tes_sheet_documents_") + suffix);
        }
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        // The notes page of address 3, opened on its second note.
        doc->SheetHost().OpenAddressSheet(doc->Texts()->GetMsgText(133), CDlgAdresse::PageNotizen,
                                          CDlgAdresse::ModeNote + 2, 3);
        // The list was not moved for this one: the call above names address 3 itself, and the 2
        // added to ModeNote is the note's number.
        save(QStringLiteral("tes_sheet_notes_") + suffix);
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();

        // The bank page of address 3; the special-data pages once, each in a sheet of its own
        // (the address sheet has no place for them).
        doc->List().MoveToAddress(3, 0);
        doc->OnAnschrift();
        if (CDlgAdresse* sheet = doc->SheetHost().AddressSheet()) {
            sheet->SetActivePage(CDlgAdresse::PageBanketc);
            save(QStringLiteral("tes_sheet_bank_") + suffix);
            // These two file names carry no language suffix, so a second pass would overwrite the
            // pictures of the first.
            if (suffix == QLatin1String("de")) {
                for (CAddressSheetPage* page :
                     std::initializer_list<CAddressSheetPage*>{new CVAB, new CKOJ}) {
                    CTesPropertySheet special(QString(), nullptr, 0);
                    // The special sheet is created without a parent, so the page gets the document
                    // and the logon connections through the open address sheet. This has to happen
                    // before the page is added and created, and it is why the address sheet is
                    // closed only after this loop.
                    page->Attach(sheet, sheet->m_pDoc, doc->LogIn(), doc->IOLogIn());
                    special.AddPage(page);
                    special.Create();
                    CScreenshot::Settle();
                    // The save helper cannot be used here, since it would photograph the address
                    // sheet; failures are therefore counted by hand. The cast tells which of the
                    // two pages this turn shows.
                    if (!CScreenshot::Save(&special, folder,
                                           qobject_cast<CVAB*>(page)
                                               ? QStringLiteral("tes_sheet_vab")
                                               : QStringLiteral("tes_sheet_koj")))
                        ++failures;
                    // Taken down in each turn, before the next special sheet is built and before
                    // the address sheet its page is attached to is closed.
                    special.DestroyWindow();
                }
            }
        }
        doc->SheetHost().CloseAddressSheet();
        CScreenshot::Settle();
    }
    // The stock is still alive here, so the program ends while its database exists.
    tes.ExitInstance();
    return failures == 0 ? 0 : 1;
}
