// The range filter dialog: the offered fields, the entries read from and written into the
// working range filter, the defaults of a new entry, "Eintrag ändern" by field class, the
// refused number, the ten-entry limit, applying, the archive, the report and what the
// selection then finds.

#include "entries/EntryDialogTest.h"

#include "DlgArchiv.h"
#include "DlgBerFilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

namespace DlgBerFilterTestLocal {

using D = CDlgBerFilter;

// Each test runs the modal dialog on a script and reads its controls into locals inside the steps,
// while it is open; the checks mostly follow once RunModal has returned. The dialog edits the
// fixture's own record through a pointer, so what it stored can still be read after it has closed.
class DlgBerFilterTest : public EntryDialogTest {
protected:
    // Hands over pointers, not copies, so it has to come before RunModal, and the fixture's
    // members are what the dialog reads and changes. A test may therefore alter the record even
    // while the dialog is open, as the archive test does.
    void Prepare(D& dialog) {
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pBerFilter = &range;
        dialog.m_pAuswertung = &evaluation;
    }
    // The entries of the record as "field|von|bis".
    QStringList Record() const {
        // The three arrays run in parallel: index i joins field number, lower and upper bound of
        // slot i + 1. FELDNR1 = 20 with VON1 "A" and BIS1 "M" becomes "20|A|M", and a slot without
        // an entry reads "0||".
        const int32_t fields[] = {range.FELDNR1, range.FELDNR2, range.FELDNR3, range.FELDNR4,
                                  range.FELDNR5, range.FELDNR6, range.FELDNR7, range.FELDNR8,
                                  range.FELDNR9, range.FELDNR10};
        const QString lower[] = {range.VON1, range.VON2, range.VON3, range.VON4, range.VON5,
                                 range.VON6, range.VON7, range.VON8, range.VON9, range.VON10};
        const QString upper[] = {range.BIS1, range.BIS2, range.BIS3, range.BIS4, range.BIS5,
                                 range.BIS6, range.BIS7, range.BIS8, range.BIS9, range.BIS10};
        QStringList entries;
        for (int i = 0; i < 10; ++i)
            entries << QString::number(fields[i]) + "|" + lower[i] + "|" + upper[i];
        return entries;
    }
    // The parameter is the zero-based index of the first free slot, so Unused(2) gives eight times
    // "0||". Appended to two expected entries it makes the full ten of Record(), which also proves
    // that nothing was left behind in the later slots.
    static QStringList Unused(int from) {
        QStringList rest;
        for (int i = from; i < 10; ++i)
            rest << "0||";
        return rest;
    }
    // The dialog writes into this record, so tests that loop over cases assign a fresh CBerFilter
    // at the start of each round; otherwise the entries of one case would leak into the next.
    CBerFilter range;
};

TEST_P(DlgBerFilterTest, OffersTheFieldsOfUsageOneAndTheCommunicationKinds) {
    D dialog;
    Prepare(dialog);
    QStringList rows;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { rows = Rows(d, D::IDC_FELDER); }).Press(IDCANCEL);
    script.RunModal(dialog);
    for (const char* offered : {"Adresse", "Art", "Stufe", "Name", "Geburtstag", "Ziel erhalten",
                                "Telefon", "E-Mail", "Telefon privat"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(offered))) << offered;
    // Usage "g", "x", "i", "l", and communication fields without a kind.
    for (const char* hidden :
         {"< DIN 5008 >", "xAnrede", "Anschrift", "Vorgang", "Komm 1", "Komm 7", ""})
        EXPECT_FALSE(rows.contains(QString::fromUtf8(hidden))) << hidden;
    // indexOf gives -1 for a missing row, which would count as the smaller. The order checks
    // therefore rest on the contains checks above, which have already proved that these captions
    // are in the list.
    EXPECT_LT(rows.indexOf("Adresse"), rows.indexOf("Name")) << "by field number";
    EXPECT_LT(rows.indexOf("Ziel erhalten"), rows.indexOf("Telefon"));
}

TEST_P(DlgBerFilterTest, OpensWithTheEntriesOfTheRecord) {
    // The second slot is empty and the third moves up; 87 has lost its caption ("i").
    range.FELDNR1 = 20;
    range.VON1 = "A";
    range.BIS1 = "M";
    range.FELDNR3 = 29;
    // A bound of one blank counts as no bound: the row expected for this entry is "Ort||Z".
    range.VON3 = " ";
    range.BIS3 = "Z";
    // An entry whose field has no caption any more must still be listed with its bounds, here as
    // "|1|2", so that it isn't lost when the record is stored from the list.
    range.FELDNR4 = 87;
    range.VON4 = "1";
    range.BIS4 = "2";
    D dialog;
    Prepare(dialog);
    QStringList rows, headers;
    // Each flag starts as the opposite of what is expected, so a script step that never ran fails
    // the test instead of passing by chance.
    bool filtern = false, hinzu = true, entfernen = true, aendern = true;
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            rows = ViewRows(d, D::IDC_EINTRAEGE);
            auto* header = d.Item<CTesListCtrl>(D::IDC_EINTRAEGE)->headerItem();
            for (int c = 0; c < 3; ++c)
                headers << header->text(c);
            filtern = d.IsDlgItemEnabled(D::IDC_FILTERN);
            hinzu = d.IsDlgItemEnabled(D::IDC_HINZU);
            entfernen = d.IsDlgItemEnabled(D::IDC_ENTFERNEN);
            aendern = d.IsDlgItemEnabled(D::IDC_AENDERN);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    EXPECT_EQ(rows, (QStringList{"Name|A|M", "Ort||Z", "|1|2"}));
    EXPECT_EQ(headers, (QStringList{Msg(383), Msg(672), Msg(239)}));
    EXPECT_TRUE(filtern);
    // Nothing is chosen yet in either list, so adding, removing and changing all have to be off;
    // applying needs no current entry, just an entry in the list.
    EXPECT_FALSE(hinzu || entfernen || aendern);
    // Nothing is stored before a change.
    EXPECT_EQ(range.FELDNR3, 29);
    // Closing the gap happens at first in the list alone. After a cancel without a change the
    // record still has its empty second slot and Ort in the third.
    EXPECT_EQ(range.FELDNR2, 0);
}

// A new entry gets bounds that suit its field: the level 6 twice, one text of the program twice
// for the kind, today twice for a date, and nothing for other fields. The stored record and the
// two boxes have to agree on them.
TEST_P(DlgBerFilterTest, ANewEntryGetsTheDefaultsOfItsField) {
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    const struct {
        const char* field;
        QString bounds;
    } cases[] = {
        {"Stufe", "6|6"},
        {"Art", Msg(391) + "|" + Msg(391)},
        {"Geburtstag", today + "|" + today},
        {"Bank 2", "|"}, // a bank's name is no date
        {"Name", "|"},
        {"Skonto gewährt", "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // One entry is there beforehand, so the new one must go into the second slot and become
        // row 1 of the list, counted from zero, while the first stays "29|A|".
        range = CBerFilter();
        range.FELDNR1 = 29;
        range.VON1 = "A";
        D dialog;
        Prepare(dialog);
        QString boxes;
        bool aendern = false, filtern = false;
        int current = -1;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { SelectText(d, D::IDC_FELDER, QString::fromUtf8(c.field)); })
            .Press(D::IDC_HINZU)
            .Do([&](CTesDialog& d) {
                boxes = d.Item<CTesComboBox>(D::IDC_ERSTER)->GetWindowText() + "|" +
                        d.Item<CTesComboBox>(D::IDC_ZWEITER)->GetWindowText();
                aendern = d.IsDlgItemEnabled(D::IDC_AENDERN);
                filtern = d.IsDlgItemEnabled(D::IDC_FILTERN);
                auto* view = d.Item<CTesListCtrl>(D::IDC_EINTRAEGE);
                current = view->GetNextSelected(-1);
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        // The field number is looked up by its caption, so the cases can name fields as the list
        // shows them. For "Stufe" the query gives 4, and the entry expected is "4|6|6".
        const QString field = Value(QStringLiteral("SELECT FELDNR FROM FELDNAMEN WHERE FELDKURZ "
                                                   "= '%1' AND LANGUAGE = 1")
                                        .arg(QString::fromUtf8(c.field)))
                                  .trimmed();
        EXPECT_EQ(Record().mid(0, 2), (QStringList{"29|A|", field + "|" + c.bounds}));
        // The new entry is at once the current one: its defaults already stand in the boxes and
        // "Eintrag ändern" is on, so the user can go straight on to the real bounds.
        EXPECT_EQ(boxes, c.bounds);
        EXPECT_TRUE(aendern && filtern);
        EXPECT_EQ(current, 1);
    }
}

// "Eintrag ändern" first brings both bounds into the form of the field class and then swaps them
// if the lower is the greater. For field 51, "7" and "3.25" become "07,00" and "03,25" and change
// places. An unreadable date becomes empty and so moves to the front: "1.2.2003" and "x" are
// stored as "|01.02.2003". An empty number counts as zero, hence "-5|0" for field 55.
TEST_P(DlgBerFilterTest, ChangingAnEntryTreatsItsBoundsByTheFieldClass) {
    const struct {
        int field;
        const char* lower;
        const char* upper;
        const char* stored;
    } cases[] = {
        {20, "M", "A", "A|M"},
        {20, "B", "", "|B"}, // the empty text is the smaller
        // German dictionary order, as the databases compare the bounds: not byte by byte.
        {20, "a", "B", "a|B"},
        {20, "Schz", "Schä", "Schä|Schz"},
        {20, "Schä", "Schz", "Schä|Schz"},
        {20, "Öz", "Pa", "Öz|Pa"},
        {45, "1.2.2003", "x", "|01.02.2003"},
        {43, "70000000", "60000000", "60000000|70000000"}, // an account number, no date
        {46, "2004-03-05", "31.12.04", "05.03.2004|31.12.2004"},
        {49, "3,5", "3,2", "03,50|03,20"}, // only the whole numbers are compared
        {51, "7", "3.25", "03,25|07,00"},
        {52, "", "12", "00,00|12,00"},
        {54, "30", "14", "14|30"},
        {55, "", "-5", "-5|0"},
        {4, "6", "1", "1|6"},
        {3, "Privat", "Firma", "Firma|Privat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.lower << " " << c.upper);
        range = CBerFilter();
        range.FELDNR1 = 29;
        range.FELDNR2 = c.field;
        // The entry starts with a bound that none of the expected results holds, so a change that
        // wasn't stored can't go unnoticed.
        range.VON2 = "x";
        D dialog;
        Prepare(dialog);
        QStringList rows;
        // The question mark stands for "not read". Both boxes must be empty after the change, and
        // an empty start value would hide a step that was skipped.
        QString boxes = "?";
        CDialogScript script;
        script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 1); })
            .SetText(D::IDC_ERSTER, QString::fromUtf8(c.lower))
            .SetText(D::IDC_ZWEITER, QString::fromUtf8(c.upper))
            .Press(D::IDC_AENDERN)
            .Do([&](CTesDialog& d) {
                rows = ViewRows(d, D::IDC_EINTRAEGE);
                boxes = d.GetDlgItemText(D::IDC_ERSTER) + d.GetDlgItemText(D::IDC_ZWEITER);
            })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(Record().value(1), QString::number(c.field) + "|" + c.stored);
        // Cutting off the caption before the first separator leaves "lower|upper", so the list
        // must show the same normalised and ordered bounds as the record.
        EXPECT_EQ(rows.value(1).section('|', 1), QString::fromUtf8(c.stored));
        EXPECT_EQ(boxes, QString());
        // A date that can't be read is dropped without a message, unlike a wrong number, which is
        // refused with one.
        EXPECT_TRUE(Shown().isEmpty());
    }
}

// The bounds as a person enters them: the box clicked (its list opens), the bound typed key by
// key, Tab to the other box, the other bound, and "Eintrag ändern".
TEST_P(DlgBerFilterTest, BoundsTypedIntoTheBoxesAreTheBoundsStored) {
    const struct {
        int field;
        const char* lower;
        const char* upper;
        const char* stored;
    } cases[] = {
        {3, "Fam", "Fi", "Familie|Firma"}, // the kinds: typed text chooses
        {4, "2", "5", "2|5"},
        {20, "Meier", "Mz", "Meier|Mz"}, // no list: the text as typed
    };
    // The focus widget is asked for anew with each character, so the keys go wherever the focus
    // really is, as with a real keyboard. For the letters and digits used here, Qt's key code
    // equals the code of the upper-case character; the text sent along keeps its case.
    const auto type = [](const QString& text) {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                                Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.lower << " " << c.upper);
        range = CBerFilter();
        range.FELDNR1 = 29;
        range.FELDNR2 = c.field;
        D dialog;
        Prepare(dialog);
        bool lowerListClosed = false;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 1); })
            .Do([&](CTesDialog& d) {
                auto* lower = d.Item<CFocusComboBox>(D::IDC_ERSTER);
                auto* upper = d.Item<CFocusComboBox>(D::IDC_ZWEITER);
                d.activateWindow();
                // Without an active window there may be no focus widget to take the keys, so the
                // step stops here rather than typing into nothing.
                ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
                QTest::mouseClick(lower, Qt::LeftButton, {}, QPoint(8, lower->height() / 2));
                type(QString::fromUtf8(c.lower));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // Tab has to close the list opened by the click as well as move on. The state is
                // kept in a variable because the dialog is gone by the time it is checked.
                lowerListClosed = !lower->view()->isVisible();
                // If the focus were elsewhere, the second bound would be typed into the wrong
                // control, so the step ends here.
                ASSERT_TRUE(upper->hasFocus());
                type(QString::fromUtf8(c.upper));
            })
            .Press(D::IDC_AENDERN)
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_TRUE(lowerListClosed);
        EXPECT_EQ(Record().value(1), QString::number(c.field) + "|" + c.stored);
        EXPECT_TRUE(Shown().isEmpty());
    }
}

// One wrong bound refuses the whole change: a single message names the text at fault, the record
// keeps "1" and "2", and both boxes keep what was typed so that it can be corrected. What counts
// as a number depends on the field: "2.5" is refused for field 80, while field 51 takes "3.25".
TEST_P(DlgBerFilterTest, ANumberFieldRefusesWhatIsNoNumber) {
    const struct {
        int field;
        const char* lower;
        const char* upper;
        const char* refused;
    } cases[] = {
        {49, "abc", "5", "abc"}, {50, "1", "2,5%", "2,5%"}, {51, "1,2,3", "", "1,2,3"},
        {54, "3,5", "7", "3,5"}, {55, "1", "1e3", "1e3"},   {4, "x", "6", "x"},
        {78, "ja", "1", "ja"},   {80, "1", "2.5", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        range = CBerFilter();
        range.FELDNR1 = c.field;
        range.VON1 = "1";
        range.BIS1 = "2";
        // The message comes up in the middle of the script, so its answer has to be ready before
        // the dialog runs.
        services.messages.Answer(IDOK);
        D dialog;
        Prepare(dialog);
        QString lower, upper;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 0); })
            .SetText(D::IDC_ERSTER, QString::fromUtf8(c.lower))
            .SetText(D::IDC_ZWEITER, QString::fromUtf8(c.upper))
            .Press(D::IDC_AENDERN)
            .Do([&](CTesDialog& d) {
                lower = d.GetDlgItemText(D::IDC_ERSTER);
                upper = d.GetDlgItemText(D::IDC_ZWEITER);
            })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        // The checks below take the first message, so the case has to stop here if there is none.
        ASSERT_EQ(services.messages.Shown().size(), 1);
        EXPECT_EQ(Shown().first(), CTextTable::Format(Msg(1078), {QString::fromUtf8(c.refused)}));
        EXPECT_EQ(services.messages.Shown().first().buttons, MessageButtons::Ok);
        EXPECT_EQ(Record().first(), QString::number(c.field) + "|1|2");
        EXPECT_EQ(lower, QString::fromUtf8(c.lower)) << "the typed text stays";
        EXPECT_EQ(upper, QString::fromUtf8(c.upper));
        // A fresh message box forgets the message of this case; otherwise the next one would count
        // two.
        services.messages = TestMessageBox();
    }
}

TEST_P(DlgBerFilterTest, ShowingAnEntryFillsTheListsOfKindAndLevel) {
    const QStringList levels{"1", "2", "3", "4", "5", "6"};
    // The kinds offered are those of the document followed by one more text of the program, and
    // this order gives the row numbers expected below.
    QStringList kinds = doc.kindNames;
    kinds << Msg(592);
    // Rows count from zero and -1 means that no row is chosen: level "2" is row 1 and "6" is row
    // 5. A bound that matches no row, such as level "7" or "firma" in small letters, still has to
    // appear as text in the box. Typing ahead is on just for fields with a list.
    const struct {
        int field;
        const char* lower;
        const char* upper;
        QStringList items;
        int lowerRow, upperRow;
        bool typeAhead;
    } cases[] = {
        {4, "2", "6", levels, 1, 5, true},
        {4, "7", "x", levels, -1, -1, true},
        {3, "Firma", "firma", kinds, 0, -1, true}, // the kind of exactly that text
        {20, "A", "M", {}, -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.lower);
        range = CBerFilter();
        range.FELDNR1 = 20;
        range.VON1 = "B";
        range.FELDNR2 = c.field;
        range.VON2 = QString::fromUtf8(c.lower);
        range.BIS2 = QString::fromUtf8(c.upper);
        D dialog;
        Prepare(dialog);
        QStringList lowerItems, upperItems;
        QString lowerText, upperText;
        // The start value is -2 because -1 is itself an expected result.
        int lowerRow = -2, upperRow = -2;
        bool typeAhead = false, typeAheadUpper = false, entfernen = false;
        CDialogScript script;
        // The entry of a text field is shown first, so the lists have to be filled on the change
        // from one entry to another and not just on the first click.
        script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 0); })
            .Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 1); })
            .Do([&](CTesDialog& d) {
                lowerItems = Rows(d, D::IDC_ERSTER);
                upperItems = Rows(d, D::IDC_ZWEITER);
                auto* lower = d.Item<CFocusComboBox>(D::IDC_ERSTER);
                auto* upper = d.Item<CFocusComboBox>(D::IDC_ZWEITER);
                lowerRow = lower->GetCurSel();
                upperRow = upper->GetCurSel();
                lowerText = lower->GetWindowText();
                upperText = upper->GetWindowText();
                typeAhead = lower->TypeAheadEnabled();
                typeAheadUpper = upper->TypeAheadEnabled();
                entfernen = d.IsDlgItemEnabled(D::IDC_ENTFERNEN);
            })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(lowerItems, c.items);
        EXPECT_EQ(upperItems, c.items);
        EXPECT_EQ(lowerRow, c.lowerRow);
        EXPECT_EQ(upperRow, c.upperRow);
        EXPECT_EQ(lowerText, QString::fromUtf8(c.lower));
        EXPECT_EQ(upperText, QString::fromUtf8(c.upper));
        EXPECT_EQ(typeAhead, c.typeAhead);
        EXPECT_EQ(typeAheadUpper, c.typeAhead);
        EXPECT_TRUE(entfernen);
    }
}

TEST_P(DlgBerFilterTest, RemovingAnEntryMovesTheLaterOnesUp) {
    range.FELDNR1 = 20;
    range.VON1 = "A";
    range.FELDNR2 = 29;
    range.VON2 = "B";
    range.FELDNR3 = 27;
    range.BIS3 = "5";
    D dialog;
    Prepare(dialog);
    bool entfernen = true;
    CDialogScript script;
    script
        .Press(D::IDC_ENTFERNEN) // no current entry: nothing happens
        .Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 0); })
        .Press(D::IDC_ENTFERNEN)
        .Do([&](CTesDialog& d) { entfernen = d.IsDlgItemEnabled(D::IDC_ENTFERNEN); })
        .Press(IDCANCEL);
    script.RunModal(dialog);
    // The entry of field 20 is gone, the other two have moved into slots one and two with their
    // bounds, and the eight slots after them are cleared, so the old third entry isn't left there
    // twice.
    EXPECT_EQ(Record(), QStringList({"29|B|", "27||5"}) + Unused(2));
    // No later entry takes the place of the removed one as current, so a second press can't remove
    // another entry by accident.
    EXPECT_FALSE(entfernen);
}

TEST_P(DlgBerFilterTest, TenEntriesAreAllThereIs) {
    int32_t* fields[] = {&range.FELDNR1, &range.FELDNR2, &range.FELDNR3, &range.FELDNR4,
                         &range.FELDNR5, &range.FELDNR6, &range.FELDNR7, &range.FELDNR8,
                         &range.FELDNR9, &range.FELDNR10};
    for (int32_t* field : fields)
        *field = 20;
    // The only bound in the record marks the tenth slot, so the comparison with the earlier record
    // would show if that last entry were moved or overwritten.
    range.VON10 = "Z";
    const QStringList before = Record();
    D dialog;
    Prepare(dialog);
    bool hinzu = true, aendern = true;
    int rows = 0;
    QString shown = "?";
    CDialogScript script;
    // A full record has to be guarded on two ways: choosing a field must leave the add button off,
    // and a double click, which doesn't go through the button, must be ignored too.
    script.Do([&](CTesDialog& d) { SelectText(d, D::IDC_FELDER, "Ort"); })
        .Do([&](CTesDialog& d) { hinzu = d.IsDlgItemEnabled(D::IDC_HINZU); })
        .Do([&](CTesDialog& d) { DoubleClickRow(d, D::IDC_FELDER, 3); })
        .Do([&](CTesDialog& d) {
            rows = d.Item<CTesListCtrl>(D::IDC_EINTRAEGE)->GetItemCount();
            aendern = d.IsDlgItemEnabled(D::IDC_AENDERN);
            shown = d.GetDlgItemText(D::IDC_ERSTER);
        })
        .Press(IDCANCEL);
    script.RunModal(dialog);
    EXPECT_FALSE(hinzu);
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(Record(), before);
    // The double click adds nothing at all: no entry is made current in its place.
    EXPECT_FALSE(aendern);
    EXPECT_EQ(shown, QString());
}

TEST_P(DlgBerFilterTest, ADoubleClickAddsTheField) {
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    script
        .Do([&](CTesDialog& d) {
            // The row is found by its caption, so the test doesn't depend on how many fields stand
            // before it.
            DoubleClickRow(d, D::IDC_FELDER, RowOfText(Rows(d, D::IDC_FELDER), "Stufe"));
        })
        .Press(IDCANCEL);
    script.RunModal(dialog);
    EXPECT_EQ(Record().first(), "4|6|6");
}

// Applying puts the internal name with user number -2 into the first filter slot and empties the
// third, while the NEG values and the sort filter stay as they were. The attribute filter is
// dropped only when reset was pressed before, and only then does the document record anything as
// unchecked.
TEST_P(DlgBerFilterTest, FilternMakesTheRecordTheOnlyRangeFilter) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        range = CBerFilter();
        range.FELDNR2 = 27;
        range.VON2 = "1";
        range.BIS2 = "5";
        // The round before has written into this record, so it is built up again in full for the
        // second one.
        evaluation = CAuswertung();
        evaluation.FILTERART = 0;
        evaluation.USERNR1 = 3;
        evaluation.NAME1 = "Alt";
        evaluation.NEG1 = 1;
        evaluation.USERNR3 = -1;
        evaluation.NAME3 = "Global";
        evaluation.NEG3 = 1;
        evaluation.ATTRUSERNR1 = 3;
        evaluation.ATTRNAME1 = "Kunden";
        evaluation.SORTUSERNR = 3;
        evaluation.SORTNAME = "Nach Ort";
        doc.unchecked.clear();
        D dialog;
        Prepare(dialog);
        CDialogScript script;
        if (reset)
            script.Press(D::IDC_ZURUECKSETZEN);
        script.Press(D::IDC_FILTERN);
        const auto run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        // Applying closes the dialog with 0, not with IDOK; the caller learns from m_bApply that
        // the filter is to be used.
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(dialog.m_bApply);
        EXPECT_EQ(evaluation.FILTERART, 1);
        EXPECT_EQ(evaluation.USERNR1, -2);
        EXPECT_EQ(evaluation.NAME1, "***INTERNAL***");
        EXPECT_EQ(evaluation.USERNR3, 0);
        EXPECT_EQ(evaluation.NAME3, QString());
        EXPECT_EQ(evaluation.NEG1, 1);
        EXPECT_EQ(evaluation.NEG3, 1);
        EXPECT_EQ(evaluation.ATTRUSERNR1, reset ? 0 : 3);
        EXPECT_EQ(evaluation.ATTRNAME1, reset ? QString() : "Kunden");
        EXPECT_EQ(evaluation.SORTUSERNR, 3);
        EXPECT_EQ(doc.unchecked, reset ? (QList<int>{3, 0}) : QList<int>());
        // The record is stored as the list shows it.
        EXPECT_EQ(Record(), QStringList{"27|1|5"} + Unused(1));
    }
}

// Pressing "Filtern" with no entries must not close the dialog: the steps after it still run, and
// the result is that of the later cancel. Cancelling leaves the evaluation alone but doesn't undo
// changes to the range filter, which are stored as they are made.
TEST_P(DlgBerFilterTest, BeendenAppliesNothingAndAnEmptyListCannotBeApplied) {
    D dialog;
    Prepare(dialog);
    const CAuswertung before = evaluation;
    bool filtern = true;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { filtern = d.IsDlgItemEnabled(D::IDC_FILTERN); })
        .Press(D::IDC_FILTERN)
        .Do([&](CTesDialog& d) { DoubleClickRow(d, D::IDC_FELDER, 0); })
        .Press(IDCANCEL);
    const auto run = script.RunModal(dialog);
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(filtern);
    EXPECT_FALSE(dialog.m_bApply);
    EXPECT_EQ(evaluation.USERNR1, before.USERNR1);
    EXPECT_EQ(evaluation.FILTERART, before.FILTERART);
    EXPECT_EQ(range.FELDNR1, 2) << "the change made meanwhile stays in the record";
}

TEST_P(DlgBerFilterTest, TheArchiveGetsTheStoredRecordAndReloadsUnlessCancelled) {
    for (const int answer : {0, int(IDCANCEL)}) {
        SCOPED_TRACE(answer);
        range = CBerFilter();
        range.FELDNR1 = 20;
        range.FELDNR3 = 29; // stored as the second entry before the archive opens
        D dialog;
        Prepare(dialog);
        QStringList rows;
        bool enabled = false;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { enabled = d.IsDlgItemEnabled(D::IDC_ARCHIV); })
            .Press(D::IDC_ARCHIV)
            .Do([&](CTesDialog& d) {
                // The archive opens as a second modal dialog on top, so this step is handed the
                // archive, and the one after EndDialog gets the range filter dialog again.
                auto* archive = dynamic_cast<CDlgArchivBerFilter*>(&d);
                ASSERT_TRUE(archive);
                EXPECT_EQ(archive->m_pRecord, &range);
                EXPECT_TRUE(archive->m_pIO);
                EXPECT_EQ(range.FELDNR2, 29);
                EXPECT_EQ(range.FELDNR3, 0);
                // Stands in for loading an archived filter: the archive holds a pointer to the
                // same record, so whatever it loads is there at once, before it closes.
                range.FELDNR1 = 27;
                range.VON1 = "2";
                d.EndDialog(answer);
            })
            .Do([&](CTesDialog& d) { rows = ViewRows(d, D::IDC_EINTRAEGE); })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_TRUE(enabled);
        // After a cancel the list isn't read again and still shows Name, although the record now
        // holds field 27. After any other end it shows the new first entry, "PLZ|2|".
        EXPECT_EQ(rows, answer == IDCANCEL ? QStringList({"Name||", "Ort||"})
                                           : QStringList({"PLZ|2|", "Ort||"}));
    }
    // With the right at index 127 withdrawn, a newly opened dialog must have its archive button
    // off.
    doc.rights[127] = QLatin1Char('0');
    D dialog;
    Prepare(dialog);
    bool enabled = true;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { enabled = d.IsDlgItemEnabled(D::IDC_ARCHIV); }).Press(IDCANCEL);
    script.RunModal(dialog);
    EXPECT_FALSE(enabled);
}

TEST_P(DlgBerFilterTest, TheReportHoldsOneLinePerEntry) {
    range.FELDNR1 = 20;
    range.VON1 = "A";
    range.BIS1 = "M";
    range.FELDNR2 = 45;
    range.BIS2 = "01.02.2003";
    D dialog;
    Prepare(dialog);
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Press(D::IDC_BERICHT).Press(IDCANCEL);
    script.RunModal(dialog);
    // Each line holds caption, lower and upper bound with tabs between them. An empty bound keeps
    // its tab, as in the second line, so the columns stay aligned when the text is pasted into a
    // table.
    EXPECT_EQ(services.clipboard.Text(), "Name\tA\tM\nGeburtstag\t\t01.02.2003\n");
    EXPECT_EQ(Shown(), QStringList{Msg(305)});
}

// Runs the whole way from the field list to the addresses found. The postcodes are typed the wrong
// way round on purpose, 60000 before 20000, so the selection also depends on the swap.
TEST_P(DlgBerFilterTest, TheSelectionFindsWhatTheBoundsSay) {
    // Postcodes and birthdays: digits and dates compare alike on every server.
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    script.Do([&](CTesDialog& d) { SelectText(d, D::IDC_FELDER, Caption(27)); })
        .Press(D::IDC_HINZU)
        .SetText(D::IDC_ERSTER, "60000")
        .SetText(D::IDC_ZWEITER, "20000")
        .Press(D::IDC_AENDERN)
        .Do([&](CTesDialog& d) { SelectText(d, D::IDC_FELDER, Caption(45)); })
        .Press(D::IDC_HINZU)
        .SetText(D::IDC_ERSTER, "1.1.1950")
        .SetText(D::IDC_ZWEITER, "31.12.1985")
        .Press(D::IDC_AENDERN)
        .Press(D::IDC_FILTERN);
    ASSERT_EQ(script.RunModal(dialog).result, 0);
    ASSERT_EQ(Record().mid(0, 2), (QStringList{"27|20000|60000", "45|01.01.1950|31.12.1985"}));

    QList<int32_t> expected;
    for (int32_t nr : Visible()) {
        const QString plz = ColumnOf(nr, "PLZ");
        const QString born = ColumnOf(nr, "DATUM1");
        // The expected addresses are worked out from the columns themselves. An address has to
        // meet both entries, with the bounds included. Birthdays are stored as year, month and day
        // without separators, so comparing them as text gives their order in time.
        if (plz >= "20000" && plz <= "60000" && born >= "19500101" && born <= "19851231")
            expected << nr;
    }
    // Two empty lists would also be equal, so the comparison below means something only if some
    // address fits.
    EXPECT_FALSE(expected.isEmpty()) << "the fixture has such addresses";
    // Sort and search filter are left empty, so the range filter that the dialog entered in the
    // evaluation does the selecting. The order of the result doesn't matter here, hence the sort
    // before the comparison.
    QList<int32_t> selected = Selected(evaluation, CSortFilter(), range, CSuchFilter());
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, expected);
}

TES_DB_TEST_SUITE(DlgBerFilterTest);

} // namespace DlgBerFilterTestLocal
