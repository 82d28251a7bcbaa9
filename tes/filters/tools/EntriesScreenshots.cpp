// Writes PNG screenshots of the sort, range and search filter dialogs in German and English
// into the folder given as the only argument: logged on as the first administrator to a small
// SQLite database of the fixture, each dialog with a few criteria or entries, one of them
// shown in the boxes below the list.

#include "DialogScript.h"
#include "DlgBerFilter.h"
#include "DlgSortFilter.h"
#include "DlgSuchFilter.h"
#include "FilterDialogTest.h"
#include "Screenshot.h"
#include "TestBackends.h"
#include "filters/BerFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <cstdio>

namespace EntriesScreenshotsLocal {

// Clicks an entry of the list as the user would, so that the boxes below show it.
void ClickEntry(CTesDialog& dialog, int row) {
    auto* view = dialog.Item<CTesListCtrl>(CFilterEntryDialog::IDC_EINTRAEGE);
    if (!view || row >= view->GetItemCount())
        return;
    QTreeWidgetItem* item = view->topLevelItem(row);
    view->setCurrentItem(item);
    emit view->itemClicked(item, 0);
}

void SetRange(CBerFilter* f) {
    f->FELDNR1 = 20;
    f->VON1 = QStringLiteral("A");
    f->BIS1 = QStringLiteral("M");
    f->FELDNR2 = 27;
    f->VON2 = QStringLiteral("20000");
    f->BIS2 = QStringLiteral("59999");
    f->FELDNR3 = 45;
    f->VON3 = QStringLiteral("01.01.1950");
    f->BIS3 = QStringLiteral("31.12.1985");
    f->FELDNR4 = 4;
    f->VON4 = QStringLiteral("2");
    f->BIS4 = QStringLiteral("6");
}

void SetSearch(CSuchFilter* f) {
    f->FELDNR1 = 20;
    f->KRIT1 = QStringLiteral("Meier");
    f->WIE1 = QStringLiteral("A");
    f->FELDNR2 = 29;
    f->KRIT2 = QStringLiteral("berg");
    f->WIE2 = QStringLiteral("I");
    f->FELDNR3 = 45;
    f->KRIT3 = QStringLiteral("00.05.0000");
    f->WIE3 = QStringLiteral("I");
    f->FELDNR4 = 201;
    f->KRIT4 = QStringLiteral("040");
    f->WIE4 = QStringLiteral("A");
}

} // namespace EntriesScreenshotsLocal

int main(int argc, char** argv) {
    QTemporaryDir config;
    CScreenshot::UseDesktopScreen(config);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: filters_entries_screenshots <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);

    FreshDatabase database{TestBackend{}};
    RawOdbc raw;
    if (!database.IsValid() || !raw.Connect(database.ConnectString())) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    FixtureBuilder builder(raw, SqlDialect::SQLite);
    if (!builder.Build({.addresses = 20, .seed = 7, .attributes = 12, .fieldNames = true})) {
        std::fprintf(stderr, "%s\n", qPrintable(builder.LastError()));
        return 1;
    }

    ScopedTestServices services;
    CTextTable texts;
    texts.Fill();
    CLogIn login;
    CIOLogIn logon(QStringLiteral("A"), &login, &texts);
    if (logon.DBOpen(database.ConnectString()) != 0) {
        std::fprintf(stderr, "no connection\n");
        return 1;
    }
    logon.ReadDBMS(logon.GetDB1());
    const FixtureUser& user = FixtureBuilder::Users().first();
    login.SetUserNr(user.userNr);
    login.SetGruppeNr(user.groupNr);
    login.SetVollerName(user.fullName);
    login.SetStufe(user.stufe);
    login.SetAdmin(1);

    QStringList problems;
    for (int language : {1, 2}) {
        texts.SetLanguage(language);
        login.SetSprache(language);
        const QString suffix = QLatin1String(language == 1 ? "de" : "en");
        FakeFilterDocument doc;
        doc.texts = &texts;
        for (int kind : {391, 579, 342, 376, 714, 375})
            doc.kindNames << texts.GetMsgText(kind);
        CAuswertung evaluation;
        doc.evaluation = &evaluation;

        CSortFilter sort;
        sort.FELDNR1 = -27;
        sort.FELDNR2 = 20;
        sort.FELDNR3 = 19;
        CDlgSortFilter sortDialog;
        sortDialog.m_pDoc = &doc;
        sortDialog.m_pLogIn = &login;
        sortDialog.m_pIOLogIn = &logon;
        sortDialog.m_pSortFilter = &sort;
        sortDialog.m_pAuswertung = &evaluation;
        CDialogScript sortScript;
        sortScript.Press(CDlgSortFilter::IDC_ZURUECKSETZEN)
            .Screenshot(folder, QStringLiteral("sortierfilter-") + suffix)
            .Press(IDCANCEL);
        problems << sortScript.RunModal(sortDialog).problems;

        CBerFilter range;
        EntriesScreenshotsLocal::SetRange(&range);
        CDlgBerFilter rangeDialog;
        rangeDialog.m_pDoc = &doc;
        rangeDialog.m_pLogIn = &login;
        rangeDialog.m_pIOLogIn = &logon;
        rangeDialog.m_pBerFilter = &range;
        rangeDialog.m_pAuswertung = &evaluation;
        CDialogScript rangeScript;
        rangeScript.Do([](CTesDialog& d) { EntriesScreenshotsLocal::ClickEntry(d, 1); })
            .Screenshot(folder, QStringLiteral("bereichsfilter-") + suffix)
            .Press(IDCANCEL);
        problems << rangeScript.RunModal(rangeDialog).problems;

        CSuchFilter search;
        EntriesScreenshotsLocal::SetSearch(&search);
        CDlgSuchFilter searchDialog;
        searchDialog.m_pDoc = &doc;
        searchDialog.m_pLogIn = &login;
        searchDialog.m_pIOLogIn = &logon;
        searchDialog.m_pSuchFilter = &search;
        searchDialog.m_pAuswertung = &evaluation;
        CDialogScript searchScript;
        searchScript.Do([](CTesDialog& d) { EntriesScreenshotsLocal::ClickEntry(d, 0); })
            .Screenshot(folder, QStringLiteral("suchfilter-") + suffix)
            .Press(IDCANCEL);
        problems << searchScript.RunModal(searchDialog).problems;
    }

    for (const QString& p : problems)
        std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty())
        std::printf("screenshots in %s\n", qPrintable(folder));
    return problems.isEmpty() ? 0 : 1;
}
