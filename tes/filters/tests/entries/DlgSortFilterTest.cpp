// The sort filter dialog: the record shown, choices written into it at once, the direction,
// applying with and without the reset box, the archive, the report and the order the
// selection then has.

#include "entries/EntryDialogTest.h"

#include "DlgArchiv.h"
#include "DlgSortFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace DlgSortFilterTestLocal {

using D = CDlgSortFilter;

// The fixture owns the sort record, and the dialog edits that record through a pointer. A test
// fills sort and evaluation, lets a CDialogScript drive the modal dialog, and compares the same
// members afterwards. GoogleTest builds a new fixture for each test, but the loops inside a test
// share one, so every round has to set what the round before may have changed.
class DlgSortFilterTest : public EntryDialogTest {
protected:
    // Hands over addresses of fixture members, so whatever the dialog writes is visible in the
    // test without copying back. It has to run before RunModal, and the logon stays owned by the
    // fixture.
    void Prepare(D& dialog) {
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pSortFilter = &sort;
        dialog.m_pAuswertung = &evaluation;
    }
    // The texts the five criteria show and the two radio buttons.
    static QStringList ShownCriteria(CTesDialog& d) {
        QStringList shown;
        // Counts through the ids, so the five criterion boxes need consecutive ids in this order.
        // The two radio states follow as "0" or "1", ascending before descending.
        for (int id = D::IDC_KRITERIUM1; id <= D::IDC_KRITERIUM5; ++id)
            shown << d.Item<CTesComboBox>(id)->GetWindowText();
        shown << QString::number(d.IsDlgButtonChecked(D::IDC_AUFSTEIGEND))
              << QString::number(d.IsDlgButtonChecked(D::IDC_ABSTEIGEND));
        return shown;
    }
    std::array<int32_t, 5> Fields() const {
        return {sort.FELDNR1, sort.FELDNR2, sort.FELDNR3, sort.FELDNR4, sort.FELDNR5};
    }
    // A field number of 0 means no sorting. The sign of FELDNR1 holds the direction, negative for
    // descending; the other four are stored without a sign.
    CSortFilter sort;
};

TEST_P(DlgSortFilterTest, OpensWithTheRecord) {
    const QString none = Msg(94);
    // 87 is a field of usage "i": never offered, shown as no sorting, kept in the record.
    const struct {
        // The sign is dropped for the text and moves to the radio buttons: -20 shows Caption(20)
        // with "0", "1". A first field of 0 is not positive, so an empty record opens as
        // descending.
        std::array<int32_t, 5> fields;
        QStringList shown;
    } cases[] = {
        {{-20, 29, 0, 0, 0}, {Caption(20), Caption(29), none, none, none, "0", "1"}},
        {{27, 20, 19, 5, 4},
         {Caption(27), Caption(20), Caption(19), Caption(5), Caption(4), "1", "0"}},
        {{0, 0, 0, 0, 0}, {none, none, none, none, none, "0", "1"}},
        {{87, 87, 0, 0, 0}, {none, none, none, none, none, "1", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.join(QLatin1Char(',')).toStdString());
        // tuple_cat turns the array into a tuple that tie can assign from. All five members are
        // set, so nothing is left from the previous case.
        std::tie(sort.FELDNR1, sort.FELDNR2, sort.FELDNR3, sort.FELDNR4, sort.FELDNR5) =
            std::tuple_cat(c.fields);
        D dialog;
        Prepare(dialog);
        QStringList shown, rows;
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                // The controls are read while the dialog is open and kept in locals, because the
                // expectations run after RunModal has returned.
                shown = ShownCriteria(d);
                rows = Rows(d, D::IDC_KRITERIUM3);
            })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(shown, c.shown);
        // value(0) yields an empty string for an empty list, so a box without rows fails here
        // instead of reading out of range.
        EXPECT_EQ(rows.value(0), none);
        EXPECT_EQ(Fields(), c.fields) << "opening changes nothing";
        EXPECT_FALSE(dialog.m_bApply);
    }
}

TEST_P(DlgSortFilterTest, ChoicesAndTheDirectionGoIntoTheRecordAtOnce) {
    using Step = std::function<void(CTesDialog&)>;
    // Builds a step to be run later, so id and field are captured by value; the call that made
    // them has ended by then. Field 0 picks the "no sorting" text.
    const auto choose = [this](int id, int field) {
        return Step(
            [this, id, field](CTesDialog& d) { Choose(d, id, field ? Caption(field) : Msg(94)); });
    };
    const auto press = [](int id) {
        return Step([id](CTesDialog& d) { d.Item<QAbstractButton>(id)->click(); });
    };
    const struct {
        const char* name;
        // Each case gives the record before opening, the steps, and the record and ascending
        // button expected after them. In the case starting with 87, pressing descending gives -87
        // although the box shows no sorting: the sign is turned in the record, not derived from
        // the box.
        std::array<int32_t, 5> start;
        std::vector<Step> steps;
        std::array<int32_t, 5> fields;
        int ascending;
    } cases[] = {
        {"a first field while descending is negative",
         {0, 0, 0, 0, 0},
         {choose(D::IDC_KRITERIUM1, 20)},
         {-20, 0, 0, 0, 0},
         0},
        {"ascending first, then positive",
         {0, 0, 0, 0, 0},
         {press(D::IDC_AUFSTEIGEND), choose(D::IDC_KRITERIUM1, 20)},
         {20, 0, 0, 0, 0},
         1},
        {"the direction turns the first field only",
         {27, 0, 0, 0, 0},
         {choose(D::IDC_KRITERIUM2, 29), press(D::IDC_ABSTEIGEND)},
         {-27, 29, 0, 0, 0},
         0},
        {"and back", {-27, 29, 0, 0, 0}, {press(D::IDC_AUFSTEIGEND)}, {27, 29, 0, 0, 0}, 1},
        {"no sorting is 0 whatever the direction",
         {-27, 0, 0, 0, 0},
         {choose(D::IDC_KRITERIUM1, 0)},
         {0, 0, 0, 0, 0},
         0},
        {"a field not offered stays until its box changes",
         {87, 87, 0, 0, 0},
         {choose(D::IDC_KRITERIUM5, 19), press(D::IDC_ABSTEIGEND)},
         {-87, 87, 0, 0, 19},
         0},
        {"later criteria carry no sign",
         {-5, 0, 0, 0, 0},
         {choose(D::IDC_KRITERIUM2, 20), choose(D::IDC_KRITERIUM3, 19),
          choose(D::IDC_KRITERIUM4, 29)},
         {-5, 20, 19, 29, 0},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::tie(sort.FELDNR1, sort.FELDNR2, sort.FELDNR3, sort.FELDNR4, sort.FELDNR5) =
            std::tuple_cat(c.start);
        D dialog;
        Prepare(dialog);
        int up = -1, down = -1;
        CDialogScript script;
        for (const Step& step : c.steps)
            script.Do(step);
        script
            .Do([&](CTesDialog& d) {
                up = d.IsDlgButtonChecked(D::IDC_AUFSTEIGEND);
                down = d.IsDlgButtonChecked(D::IDC_ABSTEIGEND);
            })
            .Press(IDCANCEL);
        // The script ends with IDCANCEL and the new fields are expected all the same, so
        // cancelling does not take the choices back.
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_EQ(Fields(), c.fields);
        EXPECT_EQ(up, c.ascending);
        // Exactly one of the two buttons may be checked, whatever the steps were.
        EXPECT_EQ(down, 1 - c.ascending);
        // "Beenden" applies nothing.
        EXPECT_FALSE(dialog.m_bApply);
        EXPECT_EQ(evaluation.SORTUSERNR, 0);
    }
}

TEST_P(DlgSortFilterTest, SortierenPointsTheEvaluationAtTheRecord) {
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        // Assigned in place, since the dialog gets the address of this member. The first and last
        // filter slots and one attribute slot are filled to show what the reset box clears.
        evaluation = CAuswertung();
        evaluation.FILTERART = 1;
        evaluation.SORTUSERNR = 3;
        evaluation.SORTNAME = QStringLiteral("Nach Ort");
        evaluation.USERNR1 = -1;
        evaluation.NAME1 = QStringLiteral("Hamburg");
        evaluation.NEG1 = 1;
        evaluation.USERNR5 = 3;
        evaluation.NAME5 = QStringLiteral("Alt");
        evaluation.ATTRUSERNR2 = 3;
        evaluation.ATTRNAME2 = QStringLiteral("Kunden");
        // The list would otherwise still hold the entries of the previous round.
        doc.unchecked.clear();
        D dialog;
        Prepare(dialog);
        CDialogScript script;
        if (reset)
            script.Press(D::IDC_ZURUECKSETZEN);
        script.Press(D::IDC_SORTIEREN);
        const auto run = script.RunModal(dialog);
        EXPECT_FALSE(run.leftOpen);
        // Sorting ends the dialog with 0, not IDOK; m_bApply is what tells the caller to apply.
        EXPECT_EQ(run.result, 0);
        EXPECT_TRUE(dialog.m_bApply);
        // The pair -2 and "***INTERNAL***" replaces the stored filter 3, "Nach Ort", and makes the
        // evaluation use the record edited here. This happens with and without reset, while the
        // filter slots are emptied with reset alone.
        EXPECT_EQ(evaluation.SORTUSERNR, -2);
        EXPECT_EQ(evaluation.SORTNAME, QStringLiteral("***INTERNAL***"));
        EXPECT_EQ(evaluation.USERNR1, reset ? 0 : -1);
        EXPECT_EQ(evaluation.NAME1, reset ? QString() : QStringLiteral("Hamburg"));
        EXPECT_EQ(evaluation.USERNR5, reset ? 0 : 3);
        EXPECT_EQ(evaluation.ATTRUSERNR2, reset ? 0 : 3);
        EXPECT_EQ(evaluation.ATTRNAME2, reset ? QString() : QStringLiteral("Kunden"));
        EXPECT_EQ(evaluation.NEG1, 1) << "a negation flag stays";
        EXPECT_EQ(evaluation.FILTERART, 1);
        EXPECT_EQ(doc.unchecked, reset ? (QList<int>{0, 2, 3}) : QList<int>());
    }
}

TEST_P(DlgSortFilterTest, TheArchiveReloadsTheControlsUnlessCancelled) {
    for (const int answer : {0, int(IDOK), int(IDCANCEL)}) {
        SCOPED_TRACE(answer);
        // The archive step of the previous round left -29 and 19 in the record.
        sort = CSortFilter();
        sort.FELDNR1 = 20;
        D dialog;
        Prepare(dialog);
        QStringList shown;
        bool archiveEnabled = false;
        CDialogScript script;
        script.Do([&](CTesDialog& d) { archiveEnabled = d.IsDlgItemEnabled(D::IDC_ARCHIV); })
            .Press(D::IDC_ARCHIV)
            .Do([&](CTesDialog& d) {
                // By now the archive is the open dialog, so this step receives it instead of the
                // sort dialog. ASSERT_TRUE leaves just the lambda when it fails, which is enough
                // to keep the null pointer from being used.
                auto* archive = dynamic_cast<CDlgArchivSortFilter*>(&d);
                ASSERT_TRUE(archive);
                // The archive works on the same record, not on a copy, so the writes below reach
                // the sort dialog's data directly.
                EXPECT_EQ(archive->m_pRecord, &sort);
                EXPECT_TRUE(archive->m_pIO);
                EXPECT_EQ(archive->m_pDoc, &doc);
                // What opening a stored filter does to the record.
                archive->m_pRecord->FELDNR1 = -29;
                archive->m_pRecord->FELDNR2 = 19;
                d.EndDialog(answer);
            })
            .Do([&](CTesDialog& d) { shown = ShownCriteria(d); })
            .Press(IDCANCEL);
        EXPECT_EQ(script.RunModal(dialog).result, IDCANCEL);
        EXPECT_TRUE(archiveEnabled);
        const QString none = Msg(94);
        // After a cancel the boxes still show 20 ascending, although the record was changed. Both
        // other answers reload them: -29 and 19 appear as the two captions with descending
        // checked.
        if (answer == IDCANCEL)
            EXPECT_EQ(shown, (QStringList{Caption(20), none, none, none, none, "1", "0"}));
        else
            EXPECT_EQ(shown, (QStringList{Caption(29), Caption(19), none, none, none, "0", "1"}));
    }
}

TEST_P(DlgSortFilterTest, TheArchiveNeedsItsRight) {
    doc.rights[125] = QLatin1Char('0');
    D dialog;
    Prepare(dialog);
    // Starts as true so that the test also fails if the step does not run.
    bool enabled = true;
    CDialogScript script;
    script.Do([&](CTesDialog& d) { enabled = d.IsDlgItemEnabled(D::IDC_ARCHIV); }).Press(IDCANCEL);
    script.RunModal(dialog);
    EXPECT_FALSE(enabled);
}

TEST_P(DlgSortFilterTest, TheReportListsTheFiveCriteria) {
    for (const int language : {1, 2}) {
        SCOPED_TRACE(language);
        SetLanguage(language);
        sort.FELDNR1 = -20;
        sort.FELDNR2 = 29;
        D dialog;
        Prepare(dialog);
        services.messages.Answer(IDOK);
        CDialogScript script;
        script.Press(D::IDC_BERICHT).Press(IDCANCEL);
        script.RunModal(dialog);
        const QString none = Msg(94);
        // Read from the table for the language of this round. The record holds -20 but the name is
        // looked up under 20, as the report does not show the direction.
        const QString name = Value(QStringLiteral("SELECT FELDKURZ FROM FELDNAMEN WHERE FELDNR "
                                                  "= 20 AND LANGUAGE = %1")
                                       .arg(language))
                                 .trimmed();
        const QString town = Value(QStringLiteral("SELECT FELDKURZ FROM FELDNAMEN WHERE FELDNR "
                                                  "= 29 AND LANGUAGE = %1")
                                       .arg(language))
                                 .trimmed();
        EXPECT_EQ(services.clipboard.Text(),
                  name + "\n" + town + "\n" + none + "\n" + none + "\n" + none + "\n");
        // last() needs a list that is not empty. Just the last message is compared because the
        // message box is not reset between the two languages.
        ASSERT_FALSE(Shown().isEmpty());
        EXPECT_EQ(Shown().last(), Msg(305));
    }
}

TEST_P(DlgSortFilterTest, TheSelectionFollowsTheOrderChosen) {
    // Postcodes descending, then the level, the number breaking ties: digits only, so every
    // server's collation orders them alike.
    D dialog;
    Prepare(dialog);
    CDialogScript script;
    // The record starts empty and therefore descending, so choosing 27 stores -27, while 4 as
    // second criterion stays positive.
    script.Do([&](CTesDialog& d) { Choose(d, D::IDC_KRITERIUM1, Caption(27)); })
        .Do([&](CTesDialog& d) { Choose(d, D::IDC_KRITERIUM2, Caption(4)); })
        .Press(D::IDC_SORTIEREN);
    ASSERT_EQ(script.RunModal(dialog).result, 0);
    ASSERT_EQ(sort.FELDNR1, -27);
    ASSERT_EQ(sort.FELDNR2, 4);

    QList<int32_t> expected = Visible();
    ASSERT_EQ(expected.size(), 30);
    QMap<int32_t, QPair<QString, int>> keys;
    for (int32_t nr : expected)
        keys[nr] = {ColumnOf(nr, "PLZ"), ColumnOf(nr, "STUFE").toInt()};
    // Pairs compare PLZ as text first and STUFE as a number second, so ">" puts both in descending
    // order, although the record carries the sign on the first field alone. With equal postcodes,
    // level 3 comes before level 1; with equal levels too, the lower number comes first.
    std::sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
        if (keys[a] != keys[b])
            return keys[a] > keys[b];
        return a < b;
    });
    EXPECT_EQ(Selected(evaluation, sort, CBerFilter(), CSuchFilter()), expected);
}

// TEST_P bodies run only when their suite is instantiated, so the name here has to match the
// fixture.
TES_DB_TEST_SUITE(DlgSortFilterTest);

} // namespace DlgSortFilterTestLocal
