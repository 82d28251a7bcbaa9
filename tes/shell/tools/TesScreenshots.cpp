// Writes PNG screenshots of the main program's window, logged on to a small SQLite database
// of the fixture, in German and English, with the "Filtern" menu and its search filters open
// and the filter button's drop-down, of the about box, of the overview list and the address
// search that outside programs open, and of the info window with the events of
// one address and the event comment dialog opened from it, and of the gift commands as a user
// goes through them (three red addresses given a gift, one quantity changed in the gift
// management, the campaign's recipients as the list), and of the duplicate search opened from
// the menu with the report of a duplicate beside the list, into the folder given as the only
// argument.

#include "FTesInfo.h"
#include "InfoSearchBar.h"
#include "InfoView.h"
#include "LayoutBar.h"
#include "MainFrame.h"
#include "QuickSearchBar.h"
#include "TesApp.h"
#include "TesCommands.h"
#include "TesDoc.h"

#include "AboutDlg.h"
#include "AddressListModel.h"
#include "CommandMenus.h"
#include "DialogScript.h"
#include "DlgAdressSuche.h"
#include "DlgGeschenke.h"
#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "ScopedTestServices.h"
#include "Screenshot.h"
#include "TesListBox.h"
#include "TesListCtrl.h"
#include "TestBackends.h"
#include "program/testing/ProgramScreenshots.h"
#include "templates/DublettenTemplate.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdio>

namespace TesScreenshotsLocal {

// The address whose events the info window shows.
constexpr int kInfoAddress = 3;

// A few events of the address by two users, one of them commented and in a process.
bool AddEvents(RawOdbc& raw) {
    const struct {
        int nr, user, type, process;
        const char *details, *date, *komment;
    } events[] = {
        {1001, 1, 1, 3, "0221 47110", "20260302091500", "Rückruf wegen der Messe vereinbart"},
        {1002, 2, 2, -1, "0171 2345678", "20260303140210", " "},
        {1003, 1, 11, -1, "Serienbrief", "20260305101112", " "},
        {1004, 2, 22, -1, "Besuchsbericht", "20260306083000", " "},
        {1005, 1, 26, 3, "Kunde", "20260307120000", " "},
    };
    if (!ExecReported(raw, "insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (3, 'Messe Köln', "
                           "'Stand B7, Halle 4')") ||
        !ExecReported(
            raw, "insert into VORGANG (NR, VORGANGBEZ, DETAILS) values (4, 'Angebot 2026', ' ')") ||
        !ExecReported(raw,
                      "insert into AKTEN (NR, TESNR, AKTEBEZ) values (3, 3, 'Termin am Stand')"))
        return false;
    for (const auto& e : events) {
        const QString name = FixtureBuilder::Users()[e.user - 1].fullName;
        if (!ExecReported(
                raw, QStringLiteral("insert into INFODATA (NR, CREATEUSER, CREATEDATE, "
                                    "MODIFYUSER, MODIFYDATE, TESNR, TYPE, STUFE, USERNR, "
                                    "VORGANG, DATUM, DETAILS, KOMMENT) values (%1, '%2', '%3', "
                                    "'%2', '%3', %4, %5, 1, %6, %7, '%3', '%8', '%9')")
                         .arg(QString::number(e.nr), name, QString::fromLatin1(e.date),
                              QString::number(kInfoAddress), QString::number(e.type),
                              QString::number(e.user), QString::number(e.process),
                              QString::fromUtf8(e.details), QString::fromUtf8(e.komment))))
            return false;
    }
    return true;
}

} // namespace TesScreenshotsLocal

using namespace TesScreenshotsLocal;

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("6.0"));
    const std::optional<QString> argument = ScreenshotFolder(argc, argv, "tes");
    if (!argument)
        return 2;
    const QString folder = *argument;

    ScreenshotStock stock;
    RawOdbc& raw = stock.raw;
    if (!stock.Build([](FixtureBuilder& builder) {
            return builder.Build({.addresses = 40,
                                  .seed = 7,
                                  .attributes = 12,
                                  .fieldNames = true,
                                  .giftChoices = true});
        }))
        return 1;
    // Nothing is due, so that the logon opens no follow-up list.
    if (!ExecReported(raw, QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'")))
        return 1;
    // A few saved search filters of the first user for the "Filtern" menu.
    int number = 1;
    for (const char* name : {"Kunden Berlin", "Lieferanten", "Presse"}) {
        if (!ExecReported(
                raw, QStringLiteral("insert into SUCHFILTER (FILTERNR, USERNR, NAME, MAKEGLOBAL, "
                                    "CREATEUSER) values (%1, 1, '%2', 0, 'mm')")
                         .arg(QString::number(number++), QString::fromUtf8(name))))
            return 1;
    }
    if (!AddEvents(raw))
        return 1;
    // Address 2 is entered a second time as address 5, for the duplicate search.
    if (!ExecReported(raw, QStringLiteral("update ADRESSEN set VORNAME = (select VORNAME from "
                                          "ADRESSEN where TESNR = 2), NAME = (select NAME from "
                                          "ADRESSEN where TESNR = 2), ORT = (select ORT from "
                                          "ADRESSEN where TESNR = 2) where TESNR = 5")))
        return 1;
    CTesApp tes(stock.StartString());
    if (!stock.LogOn(tes))
        return 1;
    CMainFrame* frame = tes.Frame();
    frame->resize(1200, 800);
    int failures = 0;
    auto save = [&](QWidget* widget, const QString& name) {
        CScreenshot::Settle();
        if (!CScreenshot::Save(widget, folder, name))
            ++failures;
    };
    for (const char* language : {"de", "en"}) {
        const QString suffix = QString::fromLatin1(language);
        if (suffix == QLatin1String("en"))
            frame->Menus()->Trigger(TesCommands::ID_ENGLISCH);
        frame->UpdatePanes();
        save(frame, QStringLiteral("tes_main_") + suffix);

        // "Filtern" with its search filters.
        if (QMenu* filters = frame->Menus()->TopMenus().value(2)) {
            filters->popup(frame->mapToGlobal(QPoint(120, 0)));
            CScreenshot::Settle();
            save(filters, QStringLiteral("tes_menu_filter_") + suffix);
            if (QMenu* search = frame->SavedItemsMenu(TesCommands::ID_SUCHFILTER_BASE)) {
                search->popup(frame->mapToGlobal(QPoint(320, 20)));
                save(search, QStringLiteral("tes_menu_searchfilters_") + suffix);
                search->hide();
            }
            filters->hide();
        }
        if (QMenu* dropDown = frame->FilterDropDownMenu()) {
            dropDown->popup(frame->mapToGlobal(QPoint(400, 60)));
            save(dropDown, QStringLiteral("tes_filter_button_") + suffix);
            dropDown->hide();
        }

        CAboutDlg about(tes.Texts(), tes.Doc()->LogIn(), frame);
        const auto run = CDialogScript()
                             .Screenshot(folder, QStringLiteral("tes_about_") + suffix)
                             .Press(IDOK)
                             .RunModal(about);
        if (run.leftOpen || !run.problems.isEmpty())
            ++failures;

        // The overview list of outside programs with three red rows, and their address search
        // with a result clicked.
        CDialogScript overview;
        overview.Do([&tes](CTesDialog&) {
            for (int row : {2, 3, 6})
                tes.Doc()->List().ListModel()->MarkRows(row, row, true);
        });
        overview.Screenshot(folder, QStringLiteral("tes_overview_") + suffix).Press(IDCANCEL);
        const auto listed =
            overview.RunWhile([&tes] { tes.Doc()->Automation().Client().AnzeigenListe(); });
        CDialogScript search;
        search.Type(CDlgAdressSuche::IDC_NAME, QStringLiteral("er"))
            .Press(CDlgAdressSuche::IDC_SUCHEN)
            .Do([](CTesDialog& d) {
                auto* list = d.Item<CTesListCtrl>(CDlgAdressSuche::IDC_ERGEBNIS);
                if (list && list->GetItemCount() > 1)
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                      list->visualItemRect(list->topLevelItem(1)).center());
            })
            .Screenshot(folder, QStringLiteral("tes_address_search_") + suffix)
            .Press(IDCANCEL);
        const auto searched =
            search.RunWhile([&tes] { tes.Doc()->Automation().Client().AnzeigenSuchmaske(); });
        for (const auto& r : {listed, searched})
            if (r.leftOpen || !r.problems.isEmpty())
                ++failures;
        tes.Doc()->List().ListModel()->ClearMarks();
    }
    // The info window with the user's commented event chosen, and its comment dialog.
    CFTesInfo* info = frame->InfoFrame();
    for (int command : {TesCommands::ID_DEUTSCH, TesCommands::ID_ENGLISCH}) {
        const QString suffix =
            command == TesCommands::ID_DEUTSCH ? QStringLiteral("de") : QStringLiteral("en");
        frame->Menus()->Trigger(command);
        tes.Doc()->List().MoveToAddress(kInfoAddress, 0);
        CInfoView* view = info->EventView();
        if (!view || view->RowCount() == 0) {
            std::fprintf(stderr, "no events listed\n");
            ++failures;
            break;
        }
        for (int row = 0; row < view->RowCount(); ++row)
            if (view->EventNr(row) == 1001)
                view->SelectRow(row);
        save(frame, QStringLiteral("tes_info_main_") + suffix);
        save(info, QStringLiteral("tes_info_pane_") + suffix);
        const auto run = CDialogScript()
                             .Screenshot(folder, QStringLiteral("tes_info_comment_") + suffix)
                             .Press(IDCANCEL)
                             .RunWhile([info] { info->OnCommand(CInfoSearchBar::ID_COMMENT); });
        if (run.leftOpen || !run.problems.isEmpty())
            ++failures;
    }
    // The gifts, in German: three red addresses get the campaign's first article, the first
    // gift of the management gets three pieces, and the campaign's recipients become the list.
    frame->Menus()->Trigger(TesCommands::ID_DEUTSCH);
    tes.Doc()->List().ListModel()->ClearMarks();
    tes.Doc()->List().ListModel()->MarkRows(2, 4, true);
    stock.Services().messages.Answer(IDOK);
    const auto given =
        CDialogScript()
            .Screenshot(folder, QStringLiteral("tes_gifts_assign_de"))
            .Press(IDOK)
            .RunWhile([frame] { frame->Menus()->Trigger(TesCommands::ID_ROTE_BESCHENKEN); });
    const auto managed =
        CDialogScript()
            .Do([](CTesDialog& d) {
                auto* list = d.Item<CTesListCtrl>(CDlgGeschenke::IDC_LISTE);
                list->setCurrentItem(list->topLevelItem(0));
                d.SendNotify(CDlgGeschenke::IDC_LISTE, Notify::Clicked);
            })
            .SetText(CDlgGeschenke::IDC_MENGE, QStringLiteral("3"))
            .Press(CDlgGeschenke::IDC_AENDERN)
            .Screenshot(folder, QStringLiteral("tes_gifts_manage_de"))
            .Press(CDlgGeschenke::IDC_ADRESSENLISTE)
            .RunWhile([frame] { frame->Menus()->Trigger(TesCommands::ID_GESCHENKEVERWALTUNG); });
    for (const auto& r : {given, managed})
        if (r.leftOpen || !r.problems.isEmpty())
            ++failures;
    if (tes.Doc()->List().RowCount() != 3) {
        std::fprintf(stderr, "the campaign lists %d recipients\n",
                     int(tes.Doc()->List().RowCount()));
        ++failures;
    }
    save(frame, QStringLiteral("tes_gifts_recipients_de"));

    // The duplicate search from the menu: by first name, name and town, the first candidate
    // and its duplicate selected; the report beside the list shows the duplicate.
    {
        using namespace DublettenTemplate;
        const auto searched =
            CDialogScript()
                .Select(IDC_METHODE, 2)
                .Select(IDC_TREFFER, 0)
                .Do([](CTesDialog& d) {
                    d.Item<CTesListBox>(IDC_KANDIDATEN)
                        ->setCurrentRow(0, QItemSelectionModel::Toggle);
                })
                .Screenshot(folder, QStringLiteral("tes_duplicates_de"))
                .Do([&](CTesDialog&) { save(frame, QStringLiteral("tes_duplicates_report_de")); })
                .Press(IDCANCEL)
                .RunWhile([frame] { frame->Menus()->Trigger(TesCommands::ID_DUBLETTEN); });
        if (searched.leftOpen || !searched.problems.isEmpty())
            ++failures;
    }
    tes.ExitInstance();
    return failures == 0 ? 0 : 1;
}
