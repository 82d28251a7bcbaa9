// Writes PNG screenshots of the sort, range and search filter dialogs in German and English
// into the folder given as the only argument: logged on as the first administrator to a small
// SQLite database of the fixture, each dialog with a few criteria or entries, one of them
// shown in the boxes below the list.

#include "DialogScript.h"
#include "DlgBerFilter.h"
#include "DlgSortFilter.h"
#include "DlgSuchFilter.h"
#include "FilterScreenshotSession.h"
#include "filters/BerFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

#include <QTreeWidgetItem>

namespace EntriesScreenshotsLocal {

// Clicks an entry of the list as the user would, so that the boxes below show it.
void ClickEntry(CTesDialog& dialog, int row) {
    // The list's id belongs to the common base of the entry dialogs, so this helper serves the
    // range and the search filter alike. Without the list, or with a row past its end, it does
    // nothing and the boxes stay as they were.
    auto* view = dialog.Item<CTesListCtrl>(CFilterEntryDialog::IDC_EINTRAEGE);
    if (!view || row >= view->GetItemCount())
        return;
    QTreeWidgetItem* item = view->topLevelItem(row);
    view->setCurrentItem(item);
    // Making an item current does not emit itemClicked in Qt, so the signal is emitted by hand for
    // the dialog to react as to a mouse click.
    emit view->itemClicked(item, 0);
}

// Fills four criteria, each a field number with its lower and upper bound. The bounds are text
// whatever the field holds: letters for the name, digits for the postcode in field 27,
// day.month.year for the dates in field 45.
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

// Fills four criteria, each a field number, the text to look for and a letter for the way of
// comparing. The third gives a date with zeros for day and year, so that only the month, May, is
// set.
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

// Shows the three dialogs in turn for each language. They share one document and one evaluation,
// while each has its own filter record and script, and RunModal returns before the next dialog is
// made.
int main(int argc, char** argv) {
    CFilterScreenshotSession session(
        argc, argv, "filters_entries_screenshots",
        {.addresses = 20, .seed = 7, .attributes = 12, .fieldNames = true});
    // Must precede the first use of the session's logon, which is not there after a failed setup.
    if (session.ExitCode() != 0)
        return session.ExitCode();

    QStringList problems;
    for (int language : {1, 2}) {
        session.SetLanguage(language);
        const QString suffix = session.Suffix(language);
        FakeFilterDocument doc;
        doc.texts = &session.texts;
        // Appends to a list that is empty because the document is new in each pass; the names come
        // in the language set above.
        for (int kind : {391, 579, 342, 376, 714, 375})
            doc.kindNames << session.texts.GetMsgText(kind);
        CAuswertung evaluation;
        doc.evaluation = &evaluation;

        CSortFilter sort;
        sort.FELDNR1 = -27;
        sort.FELDNR2 = 20;
        sort.FELDNR3 = 19;
        CDlgSortFilter sortDialog;
        session.Attach(sortDialog, &doc);
        // The dialog works on the caller's record through this pointer, so the record is declared
        // before the dialog and outlives it.
        sortDialog.m_pSortFilter = &sort;
        sortDialog.m_pAuswertung = &evaluation;
        CDialogScript sortScript;
        // Pressed before the picture is taken, so the picture shows the dialog as this button
        // leaves it.
        sortScript.Press(CDlgSortFilter::IDC_ZURUECKSETZEN)
            .Screenshot(session.folder, QStringLiteral("sortierfilter-") + suffix)
            .Press(IDCANCEL);
        problems << sortScript.RunModal(sortDialog).problems;

        CBerFilter range;
        EntriesScreenshotsLocal::SetRange(&range);
        CDlgBerFilter rangeDialog;
        session.Attach(rangeDialog, &doc);
        rangeDialog.m_pBerFilter = &range;
        rangeDialog.m_pAuswertung = &evaluation;
        CDialogScript rangeScript;
        // Rows count from 0, so this clicks the second one, the postcodes from 20000 to 59999, and
        // the boxes below show its bounds.
        rangeScript.Do([](CTesDialog& d) { EntriesScreenshotsLocal::ClickEntry(d, 1); })
            .Screenshot(session.folder, QStringLiteral("bereichsfilter-") + suffix)
            .Press(IDCANCEL);
        problems << rangeScript.RunModal(rangeDialog).problems;

        CSuchFilter search;
        EntriesScreenshotsLocal::SetSearch(&search);
        CDlgSuchFilter searchDialog;
        session.Attach(searchDialog, &doc);
        searchDialog.m_pSuchFilter = &search;
        searchDialog.m_pAuswertung = &evaluation;
        CDialogScript searchScript;
        // Clicks the first row, the search for Meier.
        searchScript.Do([](CTesDialog& d) { EntriesScreenshotsLocal::ClickEntry(d, 0); })
            .Screenshot(session.folder, QStringLiteral("suchfilter-") + suffix)
            .Press(IDCANCEL);
        problems << searchScript.RunModal(searchDialog).problems;
    }

    // One problem in any of the six runs is enough for exit code 1.
    return session.Finish(problems);
}
