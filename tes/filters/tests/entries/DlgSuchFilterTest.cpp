// The search filter dialog: the comparisons each field offers with and without a sound-alike
// function, the codes "Eintrag ändern" stores, the defaults of a new entry, the refused number
// and the empty criterion, applying, the report and what the selection then finds.

#include "entries/EntryDialogTest.h"

#include "DlgSuchFilter.h"

#include <QDate>

#include <gtest/gtest.h>

namespace DlgSuchFilterTestLocal {

using D = CDlgSuchFilter;

// The dialog works directly on search and evaluation, and the tests compare these after a scripted
// run. Whether a sound-alike function exists is a property of login, which a test sets before it
// opens the dialog. Rounds within a test share the fixture, so they start by replacing search.
class DlgSuchFilterTest : public EntryDialogTest {
protected:
    // The pointers lead to fixture members, which must outlive the dialog. Call it before
    // RunModal, since the script's steps already work on this data.
    void Prepare(D& dialog) {
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pSuchFilter = &search;
        dialog.m_pAuswertung = &evaluation;
    }
    // A login without a function name stands for a server that has no sound-alike comparison.
    void SetSoundex(bool on) { login.SetSoundexFunc(on ? QStringLiteral("SOUNDEX") : QString()); }
    // The first entries of the record as "field|criterion|code".
    QStringList Record(int count) const {
        // Three slots are copied, so count must not exceed 3. An unused slot reads "0||".
        const int32_t fields[] = {search.FELDNR1, search.FELDNR2, search.FELDNR3};
        const QString criteria[] = {search.KRIT1, search.KRIT2, search.KRIT3};
        const QString codes[] = {search.WIE1, search.WIE2, search.WIE3};
        QStringList entries;
        for (int i = 0; i < count; ++i)
            entries << QString::number(fields[i]) + "|" + criteria[i] + "|" + codes[i];
        return entries;
    }
    // An entry is spread over three members with the same number: FELDNR2, KRIT2 and WIE2 belong
    // together.
    CSuchFilter search;
};

TEST_P(DlgSuchFilterTest, TheListShowsTheTextOfEachCode) {
    for (const bool soundex : {true, false}) {
        SCOPED_TRACE(soundex);
        SetSoundex(soundex);
        search = CSuchFilter();
        const struct {
            int field;
            const char* criterion;
            const char* code;
        } entries[] = {{20, "Mei", "L"},  {20, "ei", "I"},   {20, "Meier", "S"}, {20, "Mei", "A"},
                       {29, "Berg", "A"}, {201, "040", "A"}, {2, "17", "A"},     {5, "x", ""}};
        // The record has numbered members instead of arrays. These pointer lists let one index
        // reach field, criterion and code of the same slot, so all three must keep the same order.
        int32_t* fields[] = {&search.FELDNR1, &search.FELDNR2, &search.FELDNR3, &search.FELDNR4,
                             &search.FELDNR5, &search.FELDNR6, &search.FELDNR7, &search.FELDNR8};
        QString* criteria[] = {&search.KRIT1, &search.KRIT2, &search.KRIT3, &search.KRIT4,
                               &search.KRIT5, &search.KRIT6, &search.KRIT7, &search.KRIT8};
        QString* codes[] = {&search.WIE1, &search.WIE2, &search.WIE3, &search.WIE4,
                            &search.WIE5, &search.WIE6, &search.WIE7, &search.WIE8};
        for (int i = 0; i < 8; ++i) {
            *fields[i] = entries[i].field;
            *criteria[i] = entries[i].criterion;
            *codes[i] = entries[i].code;
        }
        D dialog;
        Prepare(dialog);
        QStringList rows, headers;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                rows = ViewRows(d, D::IDC_EINTRAEGE);
                auto* header = d.Item<CTesListCtrl>(D::IDC_EINTRAEGE)->headerItem();
                for (int c = 0; c < 3; ++c)
                    headers << header->text(c);
            })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(headers, (QStringList{Msg(383), Msg(640), Msg(692)}));
        // The text for "A" depends on the field: 212 for field 20, 153 for 29, 152 for 201. "S"
        // falls back to the exact text 374 without the function, and so does an empty code. Field
        // 2 shows 152 for "A" although its comparison box offers just the exact one.
        EXPECT_EQ(rows,
                  (QStringList{"Name|Mei|" + Msg(374), "Name|ei|" + Msg(644),
                               "Name|Meier|" + Msg(soundex ? 938 : 374), "Name|Mei|" + Msg(212),
                               "Ort|Berg|" + Msg(153), "Telefon|040|" + Msg(152),
                               "Adresse|17|" + Msg(152), "Firma|x|" + Msg(374)}));
    }
}

TEST_P(DlgSuchFilterTest, EachFieldOffersItsComparisons) {
    const QString exact = Msg(374), part = Msg(644), similar = Msg(938);
    const struct {
        // The sound-alike comparison comes last, so its index depends on whether the field has a
        // comparison of its own: index 3 for field 20, but 2 for field 45. Without the function it
        // is missing and the other indexes stay as they are.
        int field;
        const char* code;
        QStringList withSoundex, without;
        int selected; // in the list with the sound-alike function
    } cases[] = {
        {2, "I", {exact}, {exact}, 0},
        {3, "L", {exact}, {exact}, 0},
        {4, "S", {exact}, {exact}, 0},
        {5, "A", {exact, part, Msg(151), similar}, {exact, part, Msg(151)}, 2},
        {20, "S", {exact, part, Msg(212), similar}, {exact, part, Msg(212)}, 3},
        {27, "I", {exact, part, Msg(154), similar}, {exact, part, Msg(154)}, 1},
        {45, "I", {exact, part, similar}, {exact, part}, 1},
        {42, "L", {exact, part, similar}, {exact, part}, 0},
        {201, "A", {exact, part, Msg(152)}, {exact, part, Msg(152)}, 2},
    };
    for (const auto& c : cases) {
        for (const bool soundex : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.field << (soundex ? " with" : " without"));
            SetSoundex(soundex);
            search = CSuchFilter();
            search.FELDNR1 = c.field;
            search.KRIT1 = "1";
            search.WIE1 = c.code;
            D dialog;
            Prepare(dialog);
            QStringList items;
            // A value no selection gives, so a step that did not run cannot pass for a box without
            // selection.
            int selected = -2;
            CDialogScript script;
            // The comparison box is read after a row is clicked, because its items depend on the
            // field of that entry.
            script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 0); })
                .Do([&](CTesDialog& d) {
                    items = Rows(d, D::IDC_ZWEITER);
                    selected = d.Item<CTesComboBox>(D::IDC_ZWEITER)->GetCurSel();
                })
                .Press(IDCANCEL);
            script.RunModal(dialog);
            EXPECT_EQ(items, soundex ? c.withSoundex : c.without);
            // "S" without the function, and a code a field does not offer, show "exact".
            const int expected = soundex || c.selected < items.size() ? c.selected : 0;
            // Field 20 with "S" has index 3. Without the function three items are left, so 3 lies
            // outside and index 0, "exact", is expected. Field 5 with "A" has index 2, which still
            // fits and stays.
            EXPECT_EQ(selected, QString(c.code) == "S" && !soundex ? 0 : expected);
        }
    }
}

TEST_P(DlgSuchFilterTest, ChangingAnEntryStoresTheCriterionAndItsCode) {
    const struct {
        // Items 0 to 3 normally store "L", "I", "A" and "S", but some fields override the choice:
        // 45 to 47 store "I" even for item 0, and 49 and 54 store "L" even for item 1. The text is
        // normalised as well: "3,5" becomes "03,50", and a date not written as two, two and four
        // digits with dots becomes "00.00.0000".
        int field;
        const char* typed;
        int item; // the comparison chosen
        bool soundex;
        const char* stored;
    } cases[] = {
        {20, "Mei", 0, false, "Mei|L"},
        {20, "Mei", 1, false, "Mei|I"},
        {20, "Mei", 2, false, "Mei|A"}, // "Beide Nachnamen"
        {20, "Meier", 3, true, "Meier|S"},
        {201, "0171", 2, true, "0171|A"},
        {29, "", 1, false, "|I"}, // an empty criterion is kept until "Filtern"
        {2, "17", 0, true, "17|L"},
        {4, "3", 0, true, "3|L"},
        {3, "Firma", 0, false, "Firma|L"},
        {45, "5.3.2004", 0, false, "00.00.0000|I"},
        {45, "05.03.2004", 0, false, "05.03.2004|I"},
        {46, "05-03-2004", 1, false, "00.00.0000|I"},
        {47, "00.03.0000", 0, false, "00.03.0000|I"},
        {42, "5.3.2004", 0, false, "5.3.2004|L"}, // an ordinary text field here
        {49, "3,5", 1, false, "03,50|L"},
        {50, "", 0, false, "00,00|L"},
        {54, "14", 1, false, "14|L"},
        {53, "DE12", 1, false, "DE12|I"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed << " " << c.item);
        SetSoundex(c.soundex);
        search = CSuchFilter();
        // A first entry that is not touched. It must come out unchanged, which shows that the
        // change went to the selected row and not simply to slot 1.
        search.FELDNR1 = 19;
        search.KRIT1 = "Anna";
        search.WIE1 = "L";
        search.FELDNR2 = c.field;
        search.KRIT2 = "x";
        search.WIE2 = "L";
        D dialog;
        Prepare(dialog);
        // Not empty at the start, so the later check for an empty box proves that the step ran.
        QString criterion = "?";
        int shownAgain = -1;
        CDialogScript script;
        // Rows count from 0, so row 1 is the second entry. It is selected before the text and the
        // comparison are set, because the change applies to the selected entry and its field
        // decides which comparisons the box holds.
        script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 1); })
            .SetText(D::IDC_ERSTER, QString::fromUtf8(c.typed))
            .Select(D::IDC_ZWEITER, c.item)
            .Press(D::IDC_AENDERN)
            .Do([&](CTesDialog& d) { criterion = d.GetDlgItemText(D::IDC_ERSTER); })
            .Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 1); })
            .Do([&](CTesDialog& d) {
                shownAgain = d.Item<CTesComboBox>(D::IDC_ZWEITER)->GetCurSel();
            })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(Record(2), (QStringList{"19|Anna|L", QString::number(c.field) + "|" + c.stored}));
        // A successful change clears the criterion box; a refused one leaves the text there, as
        // the number test below expects.
        EXPECT_EQ(criterion, QString());
        // Takes everything after the first bar: "Mei|L" gives "L" and "|I" gives "I".
        const QString code = QString::fromUtf8(c.stored).section('|', 1);
        // The comparison is checked just where the stored code leads back to the chosen item. For
        // field 45 with item 0 the code is "I", so the box cannot be expected to show item 0
        // again.
        if (code == "A" || code == "S" || (code == "I" && c.field < 45)) {
            EXPECT_EQ(shownAgain, c.item) << "shown again with that comparison";
        }
    }
}

TEST_P(DlgSuchFilterTest, ANewEntryGetsTheDefaultsOfItsField) {
    // Written with two-digit day and month, the form in which the date fields keep a typed value.
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    const struct {
        const char* field;
        // The expected entry as Record() prints it. Fields without a default get an empty
        // criterion, as in "20||L"; the code is "L" for all five.
        QString entry;
    } cases[] = {
        {"Stufe", "4|6|L"},
        {"Art", "3|" + Msg(391) + "|L"},
        {"Geburtstag", "45|" + today + "|L"},
        {"Bank 2", "42||L"},
        {"Name", "20||L"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        search = CSuchFilter();
        D dialog;
        Prepare(dialog);
        QString shown;
        CDialogScript script;
        // Adding uses the name selected in the field list. The criterion box is read straight
        // afterwards, without a click on a row, so the new entry must already be the current one.
        script.Do([&](CTesDialog& d) { SelectText(d, D::IDC_FELDER, QString::fromUtf8(c.field)); })
            .Press(D::IDC_HINZU)
            .Do([&](CTesDialog& d) { shown = d.GetDlgItemText(D::IDC_ERSTER); })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(Record(1), QStringList{c.entry});
        // section with 1, 1 takes the middle part alone: "4|6|L" gives "6".
        EXPECT_EQ(shown, c.entry.section('|', 1, 1));
    }
}

TEST_P(DlgSuchFilterTest, ANumberFieldRefusesWhatIsNoNumber) {
    const struct {
        // Texts that do not form a number for their field: letters, a second comma, a point, a
        // blank after the sign. A single comma as in "3,5" is accepted for field 49 by the test
        // above.
        int field;
        const char* typed;
    } cases[] = {{49, "abc"}, {52, "3,5,1"}, {54, "1.5"}, {4, "x"}, {55, "- 3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        search = CSuchFilter();
        search.FELDNR1 = c.field;
        search.KRIT1 = "1";
        search.WIE1 = "L";
        // The answer is set before the run, because the message box comes up while the script is
        // running.
        services.messages.Answer(IDOK);
        D dialog;
        Prepare(dialog);
        QString kept;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { ClickRow(d, D::IDC_EINTRAEGE, 0); })
            .SetText(D::IDC_ERSTER, QString::fromUtf8(c.typed))
            .Press(D::IDC_AENDERN)
            .Do([&](CTesDialog& d) { kept = d.GetDlgItemText(D::IDC_ERSTER); })
            .Press(IDCANCEL);
        script.RunModal(dialog);
        EXPECT_EQ(Shown(),
                  QStringList{CTextTable::Format(Msg(1078), {QString::fromUtf8(c.typed)})});
        // The old criterion "1" stays in the record while the typed text stays in the box, so the
        // user can correct it.
        EXPECT_EQ(Record(1), QStringList{QString::number(c.field) + "|1|L"});
        EXPECT_EQ(kept, QString::fromUtf8(c.typed));
        // A new message box drops the recorded texts; the check above expects exactly one message
        // per round.
        services.messages = TestMessageBox();
    }
}

TEST_P(DlgSuchFilterTest, AnEmptyCriterionBlocksFiltern) {
    search.FELDNR1 = 20;
    search.KRIT1 = "Mei";
    search.WIE1 = "I";
    search.FELDNR3 = 29;
    // A single blank counts as empty here. Slot 2 is left free so that the end of the test can
    // tell whether the entries were moved up.
    search.KRIT3 = " ";
    search.WIE3 = "L";
    const CAuswertung before = evaluation;
    services.messages.Answer(IDOK);
    D dialog;
    Prepare(dialog);
    bool open = false;
    CDialogScript script;
    // Reset is switched on first, so the untouched evaluation and the empty unchecked list below
    // also show that a blocked "Filtern" does not carry out the reset.
    script.Press(D::IDC_ZURUECKSETZEN)
        .Press(D::IDC_FILTERN)
        .Do([&](CTesDialog& d) { open = d.IsRunning(); })
        .Press(IDCANCEL);
    EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(Shown(), QStringList{Msg(939)});
    EXPECT_FALSE(dialog.m_bApply);
    EXPECT_EQ(evaluation.USERNR1, before.USERNR1);
    EXPECT_EQ(evaluation.FILTERART, before.FILTERART);
    EXPECT_TRUE(doc.unchecked.isEmpty());
    // Not even stored: the empty slot stays where it was.
    EXPECT_EQ(search.FELDNR3, 29);
    EXPECT_EQ(search.FELDNR2, 0);
}

TEST_P(DlgSuchFilterTest, FilternMakesTheRecordTheOnlySearchFilter) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        search = CSuchFilter();
        // The entry sits in slot 2 with slot 1 empty. "Filtern" closes the gap, so the last check
        // finds it in slot 1 as "20|Mei|I", followed by an empty slot.
        search.FELDNR2 = 20;
        search.KRIT2 = "Mei";
        search.WIE2 = "I";
        evaluation = CAuswertung();
        evaluation.FILTERART = 1;
        evaluation.USERNR1 = 3;
        evaluation.NAME1 = "Alt";
        evaluation.NEG1 = 1;
        evaluation.USERNR2 = -1;
        evaluation.NAME2 = "Global";
        evaluation.ATTRUSERNR5 = 3;
        evaluation.ATTRNAME5 = "Kunden";
        doc.unchecked.clear();
        D dialog;
        Prepare(dialog);
        CDialogScript script;
        if (reset)
            script.Press(D::IDC_ZURUECKSETZEN);
        script.Press(D::IDC_FILTERN);
        const auto run = script.RunModal(dialog);
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(dialog.m_bApply);
        // FILTERART goes back from 1 to 0, slot 1 points at the edited record through -2 and slot
        // 2 is emptied, all without the reset box. The attribute filter is what depends on reset.
        EXPECT_EQ(evaluation.FILTERART, 0);
        EXPECT_EQ(evaluation.USERNR1, -2);
        EXPECT_EQ(evaluation.NAME1, "***INTERNAL***");
        EXPECT_EQ(evaluation.USERNR2, 0);
        EXPECT_EQ(evaluation.NAME2, QString());
        // The flag of slot 1 survives although the filter in that slot is replaced.
        EXPECT_EQ(evaluation.NEG1, 1);
        EXPECT_EQ(evaluation.ATTRUSERNR5, reset ? 0 : 3);
        // With reset, 2 and 3 are unchecked but not 0, which the sort filter dialog's test expects
        // in addition.
        EXPECT_EQ(doc.unchecked, reset ? (QList<int>{2, 3}) : QList<int>());
        EXPECT_EQ(Record(2), (QStringList{"20|Mei|I", "0||"}));
    }
}

TEST_P(DlgSuchFilterTest, TheReportNamesTheComparisons) {
    // Without the function the stored "S" has to be reported as the exact comparison, text 374,
    // just as the list shows it.
    SetSoundex(false);
    search.FELDNR1 = 20;
    search.KRIT1 = "Mei";
    search.WIE1 = "A";
    search.FELDNR2 = 29;
    search.KRIT2 = "Berg";
    search.WIE2 = "S";
    D dialog;
    Prepare(dialog);
    services.messages.Answer(IDOK);
    CDialogScript script;
    script.Press(D::IDC_BERICHT).Press(IDCANCEL);
    script.RunModal(dialog);
    // Field, criterion and comparison are separated by tabs, with a line break after each entry.
    // Unused slots give no line.
    EXPECT_EQ(services.clipboard.Text(),
              "Name\tMei\t" + Msg(212) + "\nOrt\tBerg\t" + Msg(374) + "\n");
    EXPECT_EQ(Shown(), QStringList{Msg(305)});
}

TEST_P(DlgSuchFilterTest, TheSelectionFindsWhatTheCriteriaSay) {
    // Part of the postcode and the level of address 1: digits compare alike on every server.
    const QString plz = ColumnOf(1, "PLZ");
    // Two digits from the second place on: "20095" would give "00".
    const QString part = plz.mid(1, 2);
    const int storedLevel = ColumnOf(1, "STUFE").toInt();
    // The typed level is one higher than the column value it should find: typing 3 selects
    // addresses whose STUFE is 2. The record keeps the typed number, so the shift happens when the
    // selection is made.
    const QString level = QString::number(storedLevel + 1); // the user types one more
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    // Item 1 is the "part" comparison of field 27 and is stored as "I". The level entry keeps its
    // default "L", so no comparison is chosen for it.
    script.Do([&](CTesDialog& d) { SelectText(d, D::IDC_FELDER, Caption(27)); })
        .Press(D::IDC_HINZU)
        .SetText(D::IDC_ERSTER, part)
        .Select(D::IDC_ZWEITER, 1)
        .Press(D::IDC_AENDERN)
        .Do([&](CTesDialog& d) { SelectText(d, D::IDC_FELDER, Caption(4)); })
        .Press(D::IDC_HINZU)
        .SetText(D::IDC_ERSTER, level)
        .Press(D::IDC_AENDERN)
        .Press(D::IDC_FILTERN);
    ASSERT_EQ(script.RunModal(dialog).result, 0);
    // An ASSERT, because comparing the selection makes sense only if both criteria were stored as
    // typed.
    ASSERT_EQ(Record(2), (QStringList{"27|" + part + "|I", "4|" + level + "|L"}));

    QList<int32_t> expected;
    for (int32_t nr : Visible()) {
        // Both criteria must hold. The postcode part may stand anywhere in the column, not just at
        // the place it was cut from.
        if (ColumnOf(nr, "PLZ").contains(part) && ColumnOf(nr, "STUFE").toInt() == storedLevel)
            expected << nr;
    }
    // Both criteria were taken from address 1, so it has to be among the hits; this also rules out
    // that two empty lists are compared.
    EXPECT_TRUE(expected.contains(1));
    QList<int32_t> selected = Selected(evaluation, CSortFilter(), CBerFilter(), search);
    // The order is not the subject here. Sorting by number makes the lists comparable, which
    // relies on Visible() returning its numbers in ascending order.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, expected);
}

// Without this instantiation, GoogleTest would run none of the TEST_P bodies above.
TES_DB_TEST_SUITE(DlgSuchFilterTest);

} // namespace DlgSuchFilterTestLocal
