// The evaluation dialog on every backend: how it shows an evaluation of stored filters, the
// entries it adds, negates and removes, the switch between range and search filters, the sort
// and output choices, what "Auswerten" writes and "Beenden" leaves, and that an evaluation
// built in it selects what its filters say.

#include "DlgAuswertung.h"

#include "DialogScript.h"
#include "DlgArchiv.h"
#include "FilterDialogTest.h"
#include "filters/AttrFilter.h"
#include "filters/BerFilter.h"
#include "filters/Darstellung.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace DlgAuswertungTestLocal {

using D = CDlgAuswertung;
// The mark in the second column of the entry lists; it stands beside negated entries and is
// missing beside the others.
const QString kBullet = QString(QChar(0x2022));
// The name under which a slot refers to the working filter, together with the owner -2.
const QString kInternal = QStringLiteral("***INTERNAL***");

// One of the five numbered owner, name and negation triples of an evaluation, gathered so that
// tests can compare slots as lists. The comparison takes in all three members; a null and an empty
// QString count as equal, so a cleared name matches the padding of Slots().
struct Slot {
    int32_t owner;
    QString name;
    int32_t negated;
    bool operator==(const Slot&) const = default;
};

// Lets gtest print a slot readably when a comparison fails, for example 2/Kunden/1. It has to stay
// in the namespace of Slot, where the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& out, const Slot& s) {
    return out << s.owner << "/" << s.name.toStdString() << "/" << s.negated;
}

QList<Slot> FilterSlotsOf(const CAuswertung& e) {
    // The list has five elements in slot order, empty slots included, so expected values have to
    // be padded with Slots() before they are compared.
    return {{e.USERNR1, e.NAME1, e.NEG1},
            {e.USERNR2, e.NAME2, e.NEG2},
            {e.USERNR3, e.NAME3, e.NEG3},
            {e.USERNR4, e.NAME4, e.NEG4},
            {e.USERNR5, e.NAME5, e.NEG5}};
}

QList<Slot> AttrSlotsOf(const CAuswertung& e) {
    // The attribute filters have their own five slots beside the range or search filters, with the
    // same layout and the same padding rule.
    return {{e.ATTRUSERNR1, e.ATTRNAME1, e.ATTRNEG1},
            {e.ATTRUSERNR2, e.ATTRNAME2, e.ATTRNEG2},
            {e.ATTRUSERNR3, e.ATTRNAME3, e.ATTRNEG3},
            {e.ATTRUSERNR4, e.ATTRNAME4, e.ATTRNEG4},
            {e.ATTRUSERNR5, e.ATTRNAME5, e.ATTRNEG5}};
}

// Five slots from the given ones, the rest empty.
QList<Slot> Slots(QList<Slot> given) {
    // The list is taken by value, so padding does not touch the caller's copy. Two given slots get
    // three empty ones behind them; a list of five or more comes back as it is.
    while (given.size() < 5)
        given << Slot{0, QString(), 0};
    return given;
}

void SetFilterSlots(CAuswertung* e, const QList<Slot>& s) {
    // Padding first means that all five slots are written. A short or empty list therefore also
    // clears what an earlier case left in the later slots.
    const QList<Slot> all = Slots(s);
    e->USERNR1 = all[0].owner, e->NAME1 = all[0].name, e->NEG1 = all[0].negated;
    e->USERNR2 = all[1].owner, e->NAME2 = all[1].name, e->NEG2 = all[1].negated;
    e->USERNR3 = all[2].owner, e->NAME3 = all[2].name, e->NEG3 = all[2].negated;
    e->USERNR4 = all[3].owner, e->NAME4 = all[3].name, e->NEG4 = all[3].negated;
    e->USERNR5 = all[4].owner, e->NAME5 = all[4].name, e->NEG5 = all[4].negated;
}

void SetAttrSlots(CAuswertung* e, const QList<Slot>& s) {
    // Padded for the same reason as the filter slots: slots that are not given are reset and do
    // not keep old values.
    const QList<Slot> all = Slots(s);
    e->ATTRUSERNR1 = all[0].owner, e->ATTRNAME1 = all[0].name, e->ATTRNEG1 = all[0].negated;
    e->ATTRUSERNR2 = all[1].owner, e->ATTRNAME2 = all[1].name, e->ATTRNEG2 = all[1].negated;
    e->ATTRUSERNR3 = all[2].owner, e->ATTRNAME3 = all[2].name, e->ATTRNEG3 = all[2].negated;
    e->ATTRUSERNR4 = all[3].owner, e->ATTRNAME4 = all[3].name, e->ATTRNEG4 = all[3].negated;
    e->ATTRUSERNR5 = all[4].owner, e->ATTRNAME5 = all[4].name, e->ATTRNEG5 = all[4].negated;
}

// Every field of the record as "NAME=value", to compare records whole.
QStringList Fields(const CAuswertung& e) {
    QStringList fields;
    // The field tables of the record hold a name and a pointer to member for each entry, so the
    // loops need no change when a field is added to those tables. Numbers come first, then texts,
    // which keeps the order the same for two records and lets the lists be compared directly.
    for (const auto& f : CAuswertung::Fields().numbers)
        fields << QString::fromLatin1(f.name) + QLatin1Char('=') + QString::number(e.*f.field);
    for (const auto& f : CAuswertung::Fields().texts)
        fields << QString::fromLatin1(f.name) + QLatin1Char('=') + e.*f.field;
    return fields;
}

// The rows of a list view as "text|neg".
QStringList Rows(CTesDialog& d, int id) {
    QStringList rows;
    auto* list = d.Item<CTesListCtrl>(id);
    // Column 0 holds the caption and column 1 the negation mark. An entry that is not negated
    // therefore ends in a bare "|", which the expected values have to include.
    for (int i = 0; i < list->GetItemCount(); ++i)
        rows << list->GetItemText(i, 0) + QLatin1Char('|') + list->GetItemText(i, 1);
    return rows;
}

QStringList Items(CTesDialog& d, int id) {
    // Reads the captions in the order shown. The tests choose items by their position in this
    // order, so a changed sort order would shift their indexes.
    QStringList items;
    auto* combo = d.Item<CTesComboBox>(id);
    for (int i = 0; i < combo->GetCount(); ++i)
        items << combo->GetLBText(i);
    return items;
}

int Chosen(CTesDialog& d, int id) {
    return d.Item<CTesComboBox>(id)->GetCurSel();
}

// A click on row `row` of a list view, or beside the rows with -1; a double click with `twice`.
void Click(CTesDialog& d, int id, int row, bool twice = false) {
    auto* list = d.Item<CTesListCtrl>(id);
    // The item rectangle is in viewport coordinates, which is why the mouse events go to the
    // viewport and not to the list itself. For -1 the point lies 4 pixels from the left and 4
    // above the lower edge; it misses the rows only while they do not fill the list down to there.
    const QPoint at = row >= 0 ? list->visualItemRect(list->topLevelItem(row)).center()
                               : QPoint(4, list->viewport()->height() - 4);
    // A double click sends its first press and release as a click does; QTest sends only the
    // second press of it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

class DlgAuswertungTest : public FilterDialogTest {
protected:
    void StoreRange(int32_t owner, const QString& name, int field = 1, const QString& from = "1",
                    const QString& to = "30") {
        // Stores one range condition under the given owner and name. By default this is field 1
        // from 1 to 30, which is enough where a test needs only the entry and not its effect. The
        // owner is a user number, or -1 for a global filter.
        CBerFilter filter;
        filter.USERNR = owner;
        filter.NAME = name;
        filter.FELDNR1 = field;
        filter.VON1 = from;
        filter.BIS1 = to;
        ASSERT_EQ(CIOBerFilter(logon->GetDB1()).Add(filter), 0) << name.toStdString();
    }
    void StoreSearch(int32_t owner, const QString& name) {
        // Search filters are stored apart from range filters, so one with an entry of its own
        // shows which of the two kinds the dialog currently offers.
        CSuchFilter filter;
        filter.USERNR = owner;
        filter.NAME = name;
        filter.FELDNR1 = 20;
        filter.KRIT1 = QStringLiteral("a");
        filter.WIE1 = QStringLiteral("I");
        ASSERT_EQ(CIOSuchFilter(logon->GetDB1()).Add(filter), 0) << name.toStdString();
    }
    void StoreAttr(int32_t owner, const QString& name, int attribute = 1) {
        CAttrFilter filter;
        filter.USERNR = owner;
        filter.NAME = name;
        // The attributes are a text of 250 flags, one character for each. Attribute numbers count
        // from 1 and positions from 0, so attribute 2 sets position 1; the number has to lie
        // between 1 and 250.
        filter.ATTRNR1 = QString(250, QLatin1Char('0'));
        filter.ATTRNR1[attribute - 1] = QLatin1Char('1');
        filter.ATTRNR2 = QString(250, QLatin1Char('0'));
        ASSERT_EQ(CIOAttrFilter(logon->GetDB1()).Add(filter), 0) << name.toStdString();
    }
    void StoreSort(int32_t owner, const QString& name, int field = 20) {
        CSortFilter filter;
        filter.USERNR = owner;
        filter.NAME = name;
        // The sign of the field carries the direction: a negative number sorts descending, as the
        // last test does with -4.
        filter.FELDNR1 = field;
        ASSERT_EQ(CIOSortFilter(logon->GetDB1()).Add(filter), 0) << name.toStdString();
    }
    void StoreLayout(int32_t owner, const QString& name) {
        CDarstellung layout;
        layout.USERNR = owner;
        layout.BEZ = name;
        ASSERT_EQ(CIODarstellungen(logon->GetDB1()).Add(layout), 0) << name.toStdString();
    }
    void AddFormat(int nr, const QString& name) {
        // The two-argument form of arg() fills both places in one go, so a percent sign in the
        // name is not taken for a place marker. Literal() turns the name into an SQL text.
        Exec(QStringLiteral("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLGRUPPENID) "
                            "values (%1, %2, 0)")
                 .arg(QString::number(nr), logon->GetDB1()->Literal(name)));
    }
    // User numbers count from 1 and the list from 0, so user 1 is the element at position 0.
    QString FullName(int user) const { return FixtureBuilder::Users()[user - 1].fullName; }

    // Runs the dialog on the current evaluation with the script's steps.
    CDialogScript::Run Run(const std::function<void(CDialogScript&)>& steps,
                           bool* apply = nullptr) {
        // The dialog works directly on the fixture's evaluation, so what it writes is still there
        // after the run, and a further Run() in the same test starts from it.
        D dialog;
        dialog.m_pDoc = &doc;
        dialog.m_pLogIn = &login;
        dialog.m_pIOLogIn = logon.get();
        dialog.m_pAuswertung = &evaluation;
        dialog.m_bApply = true; // cleared at opening
        CDialogScript script;
        // This only queues the steps. The functions passed to Do() run later, inside RunModal(),
        // so what they capture by reference has to live until then; locals of the calling test do,
        // because Run() returns only after the dialog has ended.
        steps(script);
        const CDialogScript::Run run = script.RunModal(dialog);
        // Checked here for all runs of this fixture: a step that could not be carried out, or a
        // dialog still open at the end, fails the test even when the evaluation happens to hold
        // the expected values.
        EXPECT_TRUE(run.problems.isEmpty()) << run.problems.join("|").toStdString();
        EXPECT_FALSE(run.leftOpen);
        if (apply)
            *apply = dialog.m_bApply;
        return run;
    }
};

TEST_P(DlgAuswertungTest, OpensTheEvaluationAndStoresItBackByItsStoredNames) {
    // An owner's full name and a filter's name with a colon: the names stay whole.
    Exec(QStringLiteral("update ADMINUSER set VOLLERNAME = 'Dr: Berta' where USERNR = 2"));
    // The stored filters cover three kinds of owner: the user logged in (1), everybody (-1) and
    // another user (2). Each gets a different caption in the dialog.
    StoreRange(1, QStringLiteral("Kunden"));
    StoreRange(-1, QStringLiteral("Alle Orte"));
    StoreRange(2, QStringLiteral("Nord: Süd"));
    StoreAttr(1, QStringLiteral("Messe"));
    StoreAttr(-1, QStringLiteral("Presse"));

    // These fields get values other than their empty state, so the checks after the run can tell a
    // field that was reset from one that was never set. Owner and name are filled as well, because
    // they have to survive.
    evaluation.USERNR = 3;
    evaluation.NAME = QStringLiteral("Meine");
    evaluation.FILTERNR = 9;
    evaluation.MAKEGLOBAL = 1;
    evaluation.SEMAPHORE = FullName(1);
    evaluation.INUSE = QStringLiteral("01.02.2026 10:00:00");
    evaluation.CREATEUSER = FullName(3);
    evaluation.CREATEDATE = QStringLiteral("01.01.2026");
    evaluation.MODIFYUSER = FullName(3);
    evaluation.MODIFYDATE = QStringLiteral("01.01.2026");
    evaluation.FILTERART = 1;
    // The working filter, an empty slot, a filter deleted meanwhile (with a colon in its name),
    // one of another user, negated, and a global one.
    SetFilterSlots(&evaluation, {{-2, kInternal, 0},
                                 {0, QStringLiteral("leer"), 1},
                                 {1, QStringLiteral("Alt: weg"), 0},
                                 {2, QStringLiteral("Nord: Süd"), 1},
                                 {-1, QStringLiteral("Alle Orte"), 0}});
    // The first entry is the global one and is negated, which shows that the order and the marks
    // come from the slots and not from the sorting of the choice.
    SetAttrSlots(&evaluation, {{-1, QStringLiteral("Presse"), 1}, {1, QStringLiteral("Messe"), 0}});

    bool apply = false;
    const auto run = Run(
        [&](CDialogScript& s) {
            s.Do([&](CTesDialog& d) {
                 EXPECT_EQ(d.GetWindowText(), texts.GetDlgText6(60));
                 EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_BEREICHSFILTER));
                 EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_SUCHFILTER));
                 // The choice lists another user's filter first, then the own one, then the global
                 // one. The other user's caption is a space, the full name, a colon and the filter
                 // name. Here it holds three colons, so owner and name could not be regained by
                 // cutting the caption at one of them.
                 EXPECT_EQ(Items(d, D::IDC_FILTERWAHL),
                           (QStringList{QStringLiteral(" Dr: Berta: Nord: Süd"),
                                        Msg(23) + QStringLiteral("Kunden"),
                                        Msg(18) + QStringLiteral("Alle Orte")}));
                 // Four rows come from five slots: the slot with owner 0 is left out although it
                 // has a name and a negation. The deleted filter stays as a row, with its bare
                 // name and no owner in front, since it has no item in the choice.
                 EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE),
                           (QStringList{kInternal + "|", QStringLiteral("Alt: weg|"),
                                        QStringLiteral(" Dr: Berta: Nord: Süd|") + kBullet,
                                        Msg(18) + QStringLiteral("Alle Orte|")}));
                 EXPECT_EQ(Rows(d, D::IDC_ATTRLISTE),
                           (QStringList{Msg(18) + QStringLiteral("Presse|") + kBullet,
                                        Msg(23) + QStringLiteral("Messe|")}));
                 EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_ARCHIV));
             }).Press(D::IDC_AUSWERTEN);
        },
        &apply);
    // "Auswerten" ends the dialog with 0, while "Beenden" ends it with IDOK; the result alone
    // tells the two apart.
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(apply);

    // The entries move up over the empty slot: those of slots 1, 3, 4 and 5 end in 1 to 4, and
    // slot 5 is cleared. The deleted filter keeps its owner 1 and its whole name, so opening and
    // storing does not lose it.
    EXPECT_EQ(FilterSlotsOf(evaluation), Slots({{-2, kInternal, 0},
                                                {1, QStringLiteral("Alt: weg"), 0},
                                                {2, QStringLiteral("Nord: Süd"), 1},
                                                {-1, QStringLiteral("Alle Orte"), 0}}));
    EXPECT_EQ(AttrSlotsOf(evaluation),
              Slots({{-1, QStringLiteral("Presse"), 1}, {1, QStringLiteral("Messe"), 0}}));
    // Everything but the evaluation's own owner and name starts afresh.
    EXPECT_EQ(evaluation.USERNR, 3);
    EXPECT_EQ(evaluation.NAME, QStringLiteral("Meine"));
    // FILTERNR went in as 9 and MAKEGLOBAL as 1, so the zeros show that the dialog resets them
    // when it writes.
    EXPECT_EQ(evaluation.FILTERNR, 0);
    EXPECT_EQ(evaluation.MAKEGLOBAL, 0);
    EXPECT_EQ(evaluation.FILTERART, 1);
    EXPECT_EQ(evaluation.OUTART, 1);
    EXPECT_EQ(evaluation.SORTUSERNR, 0);
    EXPECT_EQ(evaluation.OUTUSERNR, 0);
    for (const QString* text : {&evaluation.SORTNAME, &evaluation.OUTNAME, &evaluation.SEMAPHORE,
                                &evaluation.INUSE, &evaluation.CREATEUSER, &evaluation.MODIFYUSER,
                                &evaluation.CREATEDATE, &evaluation.MODIFYDATE})
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    // The missing filter is not reported; the dialog opens and stores without any message.
    EXPECT_TRUE(Shown().isEmpty());
}

TEST_P(DlgAuswertungTest, EntriesAreAddedNegatedAndRemoved) {
    // Six range filters, two of them of one name; one attribute filter.
    StoreRange(1, QStringLiteral("Kunden"));
    // The same name under a second owner: entries have to be told apart by owner and name
    // together.
    StoreRange(-1, QStringLiteral("Kunden"));
    for (const char* name : {"A", "B", "C", "D"})
        StoreRange(-1, QString::fromLatin1(name));
    StoreAttr(1, QStringLiteral("Messe"));
    const QString own = Msg(23) + QStringLiteral("Kunden");
    const QString global = Msg(18) + QStringLiteral("Kunden");

    const auto run = Run([&](CDialogScript& s) {
        // Items: own Kunden, global A, B, C, D, Kunden.
        s.Select(D::IDC_FILTERWAHL, 0)
            .Press(D::IDC_FILTER_DAZU)
            .Press(D::IDC_FILTER_DAZU) // the same one again: nothing
            .Select(D::IDC_FILTERWAHL, 5)
            .Press(D::IDC_FILTER_DAZU) // the same name of another owner: a new entry
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE), (QStringList{own + "|", global + "|"}));
            });
        // Two entries are in the list already, so A, B and C fill it up to the five slots an
        // evaluation has, and D comes as the sixth.
        for (int item = 1; item <= 4; ++item)
            s.Select(D::IDC_FILTERWAHL, item).Press(D::IDC_FILTER_DAZU);
        s.Do([&](CTesDialog& d) {
             const QStringList rows = Rows(d, D::IDC_FILTERLISTE);
             ASSERT_EQ(rows.size(), 5); // the sixth was not taken
             EXPECT_EQ(rows.last(), Msg(18) + QStringLiteral("C|"));
             // The rows are now own Kunden, global Kunden, A, B and C. The double clicks on rows 1
             // and 3 negate global Kunden and B, and A between them has to stay unmarked.
             Click(d, D::IDC_FILTERLISTE, 1, true);
             Click(d, D::IDC_FILTERLISTE, 3, true);
             EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE).mid(1, 3),
                       (QStringList{global + "|" + kBullet, Msg(18) + QStringLiteral("A|"),
                                    Msg(18) + QStringLiteral("B|") + kBullet}));
             // Negating again takes the mark away; no entry is current afterwards.
             Click(d, D::IDC_FILTERLISTE, 3, true);
             EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE)[3], Msg(18) + QStringLiteral("B|"));
         })
            .Press(D::IDC_FILTER_WEG) // nothing current: nothing removed
            .Do([&](CTesDialog& d) {
                // The double click left no entry current, so the removal before this step took
                // nothing. The single click below makes row 0 current for the next one.
                EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE).size(), 5);
                Click(d, D::IDC_FILTERLISTE, 0);
            })
            .Press(D::IDC_FILTER_WEG)
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE).size(), 4);
                // A click beside the rows leaves none current.
                Click(d, D::IDC_FILTERLISTE, 2);
                // The click before this one made row 2 current. This one has to take that back, or
                // the next removal would delete B.
                Click(d, D::IDC_FILTERLISTE, -1);
            })
            .Press(D::IDC_FILTER_WEG)
            .Select(D::IDC_ATTRWAHL, 0)
            .Press(D::IDC_ATTR_DAZU)
            .Do([&](CTesDialog& d) { Click(d, D::IDC_ATTRLISTE, 0, true); })
            .Press(D::IDC_AUSWERTEN);
    });
    EXPECT_EQ(run.result, 0);
    // Own Kunden was removed, so the remaining four entries moved up by one slot. Global Kunden
    // keeps its negation, and B is back at 0 after being negated twice.
    EXPECT_EQ(FilterSlotsOf(evaluation), Slots({{-1, QStringLiteral("Kunden"), 1},
                                                {-1, QStringLiteral("A"), 0},
                                                {-1, QStringLiteral("B"), 0},
                                                {-1, QStringLiteral("C"), 0}}));
    // The single attribute entry was negated by its double click, so 1 is stored in its first
    // slot.
    EXPECT_EQ(AttrSlotsOf(evaluation), Slots({{1, QStringLiteral("Messe"), 1}}));
}

TEST_P(DlgAuswertungTest, SwitchingTheFilterKindAsksBeforeItEmptiesTheList) {
    StoreRange(1, QStringLiteral("Bereich"));
    StoreSearch(1, QStringLiteral("Suche"));
    const QString range = Msg(23) + QStringLiteral("Bereich");
    const QString search = Msg(23) + QStringLiteral("Suche");
    // One row for each way to press a filter kind. Going to the other kind asks question 702,
    // pressing the current kind again asks 699, and an empty list needs no question. After a yes
    // to 699 the list is empty but the kind is still the range filter.
    const struct {
        const char* name;
        bool withEntry;
        int click;
        int answer; // 0: no question expected
        int question;
        bool rangeAfter;
        bool kept;
    } cases[] = {
        {"to search, no", true, D::IDC_SUCHFILTER, IDNO, 702, true, true},
        {"to search, yes", true, D::IDC_SUCHFILTER, IDYES, 702, false, false},
        {"range again, no", true, D::IDC_BEREICHSFILTER, IDNO, 699, true, true},
        {"range again, yes", true, D::IDC_BEREICHSFILTER, IDYES, 699, true, false},
        {"to search, empty list", false, D::IDC_SUCHFILTER, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded messages pile up over the cases, so the number shown so far marks where
        // those of this case begin.
        const qsizetype shownBefore = Shown().size();
        // Each case ends with "Auswerten", which writes into the same evaluation. Slots and kind
        // are therefore set anew, or a case would start from the result of the one before.
        SetFilterSlots(&evaluation, c.withEntry ? QList<Slot>{{1, QStringLiteral("Bereich"), 0}}
                                                : QList<Slot>{});
        evaluation.FILTERART = 1;
        // An answer is queued only where a question is expected, so none is left over for a later
        // case.
        if (c.answer)
            services.messages.Answer(c.answer);
        Run([&](CDialogScript& s) {
            s.Press(c.click)
                .Do([&](CTesDialog& d) {
                    // Both buttons are checked, because after a no the one pressed has to go back
                    // and the former one has to be set again.
                    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_BEREICHSFILTER), c.rangeAfter ? 1 : 0);
                    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_SUCHFILTER), c.rangeAfter ? 0 : 1);
                    EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE),
                              c.kept ? QStringList{range + "|"} : QStringList{});
                    // One filter of each kind is stored, so the single item shows which kind the
                    // choice was filled with. After a no it still has to be the range filter.
                    EXPECT_EQ(Items(d, D::IDC_FILTERWAHL),
                              QStringList{c.rangeAfter ? range : search});
                })
                .Press(D::IDC_AUSWERTEN);
        });
        // The whole list of new messages is compared, so a second question or an unexpected one
        // fails as well.
        EXPECT_EQ(Shown().mid(shownBefore),
                  c.question ? QStringList{Msg(c.question)} : QStringList{});
        if (c.question) {
            EXPECT_EQ(services.messages.Shown().last().buttons, MessageButtons::YesNo);
        }
        // A range filter is stored as 1 and a search filter as 0.
        EXPECT_EQ(evaluation.FILTERART, c.rangeAfter ? 1 : 0);
        // The stored entry has owner 1, so 0 in the first slot means that the list was emptied
        // before it was written.
        EXPECT_EQ(evaluation.USERNR1, c.kept ? 1 : 0);
    }
}

TEST_P(DlgAuswertungTest, TheSortFilterIsFoundByOwnerAndName) {
    // An own and a global sort filter share a name, so a search by name alone could find the wrong
    // one of items 1 and 2.
    StoreSort(1, QStringLiteral("Nach Name"));
    StoreSort(-1, QStringLiteral("Nach Name"));
    StoreSort(-1, QStringLiteral("Nach Ort"));
    // Item 0 stands for no sort filter, 1 is the own "Nach Name", 2 the global one and 3 the
    // global "Nach Ort". In the fourth case owner 1 opens with item 1, the script chooses item 3,
    // and -1 with "Nach Ort" is stored. The working sort filter and a deleted one have no item;
    // they open at 0 and are stored as no filter.
    const struct {
        const char* name;
        int32_t owner;
        QString stored;
        int chosen; // the item shown at opening
        int choose; // -1: keep it
        int32_t ownerAfter;
        QString nameAfter;
    } cases[] = {
        {"none", 0, QString(), 0, -1, 0, QString()},
        {"the working sort filter", -2, kInternal, 0, -1, 0, QString()},
        {"global, by its owner", -1, QStringLiteral("Nach Name"), 2, -1, -1,
         QStringLiteral("Nach Name")},
        {"own, changed to global", 1, QStringLiteral("Nach Name"), 1, 3, -1,
         QStringLiteral("Nach Ort")},
        {"deleted meanwhile", 1, QStringLiteral("Weg"), 0, -1, 0, QString()},
        {"chosen away", -1, QStringLiteral("Nach Ort"), 3, 0, 0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Owner and name are set for each case, because the case before has written its own result
        // there.
        evaluation.SORTUSERNR = c.owner;
        evaluation.SORTNAME = c.stored;
        Run([&](CDialogScript& s) {
            s.Do([&](CTesDialog& d) {
                EXPECT_EQ(Items(d, D::IDC_SORTIERWAHL),
                          (QStringList{Msg(99), Msg(23) + QStringLiteral("Nach Name"),
                                       Msg(18) + QStringLiteral("Nach Name"),
                                       Msg(18) + QStringLiteral("Nach Ort")}));
                EXPECT_EQ(Chosen(d, D::IDC_SORTIERWAHL), c.chosen);
            });
            // 0 is a real choice, the one that takes the sort filter away, so only a negative
            // number means that the item stays.
            if (c.choose >= 0)
                s.Select(D::IDC_SORTIERWAHL, c.choose);
            s.Press(D::IDC_AUSWERTEN);
        });
        // Without a sort filter both fields are cleared, also when the evaluation came in with the
        // working filter or a deleted one.
        EXPECT_EQ(evaluation.SORTUSERNR, c.ownerAfter);
        EXPECT_EQ(evaluation.SORTNAME, c.nameAfter);
    }
}

TEST_P(DlgAuswertungTest, OutputToTheScreenOrExternalKeepsItsPosition) {
    // With the entry for no layout in front, the two layouts make three items, as many as the
    // three formats. Positions 0 to 2 therefore exist in both lists, and keeping the place can be
    // checked in either direction.
    StoreLayout(1, QStringLiteral("Kurz"));
    StoreLayout(-1, QStringLiteral("Breit"));
    // A colon in a format's name: formats are found by their whole name.
    AddFormat(1, QStringLiteral("Etikett: groß"));
    AddFormat(2, QStringLiteral("Liste"));
    AddFormat(3, QStringLiteral("Serienbrief"));
    const QStringList layouts = {Msg(89), Msg(23) + QStringLiteral("Kurz"),
                                 Msg(18) + QStringLiteral("Breit")};
    const QStringList formats = {QStringLiteral("Etikett: groß"), QStringLiteral("Liste"),
                                 QStringLiteral("Serienbrief")};

    // A format opens with "Extern"; going to the screen keeps the place, another entry.
    evaluation.OUTART = 0;
    evaluation.OUTUSERNR = 1;
    evaluation.OUTNAME = QStringLiteral("Liste");
    Run([&](CDialogScript& s) {
        s.Do([&](CTesDialog& d) {
             EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_EXTERN));
             EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_BILDSCHIRM));
             EXPECT_EQ(d.GetDlgItemText(D::IDC_AUSGABE_LABEL), Msg(197));
             EXPECT_EQ(Items(d, D::IDC_AUSGABEWAHL), formats);
             EXPECT_EQ(Chosen(d, D::IDC_AUSGABEWAHL), 1);
         })
            .Press(D::IDC_BILDSCHIRM)
            .Do([&](CTesDialog& d) {
                EXPECT_FALSE(d.IsDlgButtonChecked(D::IDC_EXTERN));
                EXPECT_EQ(d.GetDlgItemText(D::IDC_AUSGABE_LABEL), Msg(255));
                EXPECT_EQ(Items(d, D::IDC_AUSGABEWAHL), layouts);
                // Only the position is kept, not the name: position 1 was "Liste" among the
                // formats and is now the own layout "Kurz", which is what gets stored.
                EXPECT_EQ(Chosen(d, D::IDC_AUSGABEWAHL), 1);
            })
            .Press(D::IDC_AUSWERTEN);
    });
    EXPECT_EQ(evaluation.OUTART, 1);
    EXPECT_EQ(evaluation.OUTUSERNR, 1);
    EXPECT_EQ(evaluation.OUTNAME, QStringLiteral("Kurz"));

    // A layout chosen at the third place; the formats have one there too.
    evaluation.OUTART = 1;
    evaluation.OUTUSERNR = 0;
    evaluation.OUTNAME.clear();
    Run([&](CDialogScript& s) {
        s.Do([&](CTesDialog& d) { EXPECT_EQ(Chosen(d, D::IDC_AUSGABEWAHL), 0); })
            .Select(D::IDC_AUSGABEWAHL, 2)
            .Press(D::IDC_EXTERN)
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(Items(d, D::IDC_AUSGABEWAHL), formats);
                // Item 2 was the layout "Breit"; after the switch the same place shows the format
                // "Serienbrief".
                EXPECT_EQ(Chosen(d, D::IDC_AUSGABEWAHL), 2);
            })
            .Select(D::IDC_AUSGABEWAHL, 0)
            .Press(D::IDC_AUSWERTEN);
    });
    EXPECT_EQ(evaluation.OUTART, 0);
    EXPECT_EQ(evaluation.OUTUSERNR, 1);
    // The name is stored whole, colon included. The next run relies on this, as it opens on the
    // record written here.
    EXPECT_EQ(evaluation.OUTNAME, QStringLiteral("Etikett: groß"));

    // The format of the whole name is found again; the screen with "<Darstellung unverändert>"
    // stores no layout.
    Run([&](CDialogScript& s) {
        // Nothing is reset between the runs. The format at position 0 is found again, and going to
        // the screen keeps position 0, which there is the entry for no layout; so owner 0 and an
        // empty name are stored.
        s.Do([&](CTesDialog& d) { EXPECT_EQ(Chosen(d, D::IDC_AUSGABEWAHL), 0); })
            .Press(D::IDC_BILDSCHIRM)
            .Press(D::IDC_AUSWERTEN);
    });
    EXPECT_EQ(evaluation.OUTART, 1);
    EXPECT_EQ(evaluation.OUTUSERNR, 0);
    EXPECT_TRUE(evaluation.OUTNAME.isEmpty());
}

TEST_P(DlgAuswertungTest, BeendenWritesNothingAndAppliesNothing) {
    StoreRange(1, QStringLiteral("Kunden"));
    StoreSort(1, QStringLiteral("Nach Name"));
    // A collection pool as base set stays what it was.
    evaluation.FILTERART = -1;
    evaluation.OUTART = 1;
    // A '0' at this place of the rights takes away the access to the archive, whose button then
    // has to open disabled.
    doc.rights[119] = QLatin1Char('0');
    // A full copy, so that the comparison at the end also finds a change in a field that the steps
    // below do not aim at.
    const CAuswertung before = evaluation;
    // Starts as true, so the false expected at the end has to come from the dialog.
    bool apply = true;
    const auto run = Run(
        [&](CDialogScript& s) {
            s.Do([&](CTesDialog& d) {
                 EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_ARCHIV));
                 // The button for the search filter is set for the stored kind -1 too. Writing the
                 // buttons back would turn -1 into 0 or 1, which is why leaving must not write at
                 // all.
                 EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_SUCHFILTER));
             })
                .Press(D::IDC_BEREICHSFILTER)
                .Press(D::IDC_FILTER_DAZU)
                .Select(D::IDC_SORTIERWAHL, 1)
                .Press(D::IDC_EXTERN)
                .Press(IDOK);
        },
        &apply);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_FALSE(apply);
    // The steps changed the kind, the entries, the sort filter and the output in the dialog, and
    // none of these may show up in the record.
    EXPECT_EQ(Fields(evaluation), Fields(before));
}

TEST_P(DlgAuswertungTest, TheArchiveGetsTheChoiceWrittenIntoTheEvaluation) {
    StoreRange(1, QStringLiteral("Kunden"));
    bool apply = true;
    const auto run = Run(
        [&](CDialogScript& s) {
            // No item is chosen first: the test relies on the choice opening with its first item
            // selected, which here is the only filter.
            s.Press(D::IDC_FILTER_DAZU)
                .Press(D::IDC_EXTERN)
                .Press(D::IDC_ARCHIV)
                .Do([&](CTesDialog& archive) {
                    // The archive works on the evaluation as the dialog stands.
                    EXPECT_NE(qobject_cast<CDlgArchivAuswertung*>(&archive), nullptr);
                    // The script's steps go to the dialog now in front, the archive. The
                    // evaluation has to hold the entry and the output kind already at this point,
                    // before the evaluation dialog has been closed.
                    EXPECT_EQ(evaluation.USERNR1, 1);
                    EXPECT_EQ(evaluation.NAME1, QStringLiteral("Kunden"));
                    EXPECT_EQ(evaluation.OUTART, 0);
                })
                .Key(0, Qt::Key_Escape)
                .Do([&](CTesDialog& d) {
                    // Cancelled: the dialog keeps what it shows.
                    EXPECT_EQ(Rows(d, D::IDC_FILTERLISTE),
                              QStringList{Msg(23) + QStringLiteral("Kunden|")});
                    EXPECT_TRUE(d.IsDlgButtonChecked(D::IDC_EXTERN));
                })
                .Press(IDOK);
        },
        &apply);
    EXPECT_EQ(run.result, IDOK);
    EXPECT_FALSE(apply);
    // The choice written for the archive stays in the evaluation although the archive was
    // cancelled and the dialog left with "Beenden". This differs from leaving without opening the
    // archive, where nothing is written; what both have in common is that m_bApply is false.
    EXPECT_EQ(evaluation.USERNR1, 1);
    EXPECT_EQ(evaluation.OUTART, 0);
}

// An evaluation of two range filters (one negated), an attribute filter and a sort filter, put
// together in the dialog, selects in its order what the filters say of the fixture's addresses.
TEST_P(DlgAuswertungTest, TheEvaluationBuiltSelectsWhatItsFiltersSay) {
    // The first range covers the address numbers 5 to 20 and the second, which gets negated, the
    // levels 1 to 2. Together with attribute 2 and the descending sort by level, each filter has
    // its own effect on the expected result.
    StoreRange(1, QStringLiteral("Nummern 5 bis 20"), 1, QStringLiteral("5"), QStringLiteral("20"));
    StoreRange(-1, QStringLiteral("Stufe 1 bis 2"), 4, QStringLiteral("1"), QStringLiteral("2"));
    StoreAttr(1, QStringLiteral("Attribut 2"), 2);
    StoreSort(-1, QStringLiteral("Stufe absteigend"), -4);

    Run([&](CDialogScript& s) {
        // Filters: own "Nummern...", global "Stufe..."; the sort filter is item 1.
        s.Select(D::IDC_FILTERWAHL, 0)
            .Press(D::IDC_FILTER_DAZU)
            .Select(D::IDC_FILTERWAHL, 1)
            .Press(D::IDC_FILTER_DAZU)
            .Do([&](CTesDialog& d) {
                // A single click only makes the row current. The double click then toggles the
                // negation once, so the second entry ends up negated.
                Click(d, D::IDC_FILTERLISTE, 1);
                Click(d, D::IDC_FILTERLISTE, 1, true);
            })
            .Press(D::IDC_ATTR_DAZU)
            .Select(D::IDC_SORTIERWAHL, 1)
            .Press(D::IDC_AUSWERTEN);
    });
    // The expected list below is built on the negated second filter, so the test stops here when
    // the mark did not reach the evaluation.
    ASSERT_EQ(evaluation.NEG2, 1);

    struct Address {
        int32_t nr;
        int stufe;
        bool attribute2;
    };
    // The expected result is worked out from plain columns read one address at a time, without the
    // statement builder that is being tested.
    QList<Address> addresses;
    for (int nr = 1; nr <= AddressCount(); ++nr) {
        const QString where = QStringLiteral(" where TESNR = %1").arg(nr);
        // Attribute 2 is the flag at position 1; the size is checked first so that a shorter text
        // is not read beyond its end.
        const QString flags = Value(QStringLiteral("select ATTRNR1 from TESATTR") + where);
        addresses << Address{nr,
                             Value(QStringLiteral("select STUFE from ADRESSEN") + where).toInt(),
                             flags.size() > 1 && flags[1] == QLatin1Char('1')};
    }
    QList<Address> expected;
    for (const Address& a : addresses) {
        const bool numbers = a.nr >= 5 && a.nr <= 20;
        // Stored levels are one lower than typed ones, so the typed range 1 to 2 covers the stored
        // values 0 and 1.
        const bool levels = a.stufe >= 0 && a.stufe <= 1; // typed levels 1 and 2
        // The two range filters are joined by "or", with the negation applied to its own filter,
        // and the attribute has to hold in addition. Address 25 with stored level 3 passes through
        // the negated filter; with level 0 it fails both. Address 7 passes with any level,
        // provided that it has attribute 2.
        if ((numbers || !levels) && a.attribute2)
            expected << a;
    }
    // The addresses were gathered by rising number and the sort is stable, so addresses of equal
    // level stay in number order. The selection is compared in order and has to give the same.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Address& x, const Address& y) { return x.stufe > y.stufe; });
    QList<int32_t> expectedNumbers;
    for (const Address& a : expected)
        expectedNumbers << a.nr;
    // The fixture must leave something out for the test to mean anything.
    ASSERT_FALSE(expectedNumbers.isEmpty());
    ASSERT_LT(expectedNumbers.size(), AddressCount());

    CExDatabase* db = logon->GetDB1();
    // The working filters are passed empty. The evaluation's entries name stored filters by owner
    // and name and none refers to the working one with -2, so the result has to come from what the
    // dialog wrote.
    const QString sql =
        CIOAuswertungen(db).BuildSelectSQL(&login, evaluation, doc.kindNames, CSortFilter(),
                                           CBerFilter(), CSuchFilter(), CAttrFilter());
    QList<int32_t> selected;
    ASSERT_TRUE(db->SQL_InitLongSet(sql)) << sql.toStdString();
    int32_t nr = 0;
    while (db->SQL_FetchLongSet(&nr))
        selected << nr;
    db->SQL_CloseLongSet();
    // Compared as lists, so a wrong order fails as well as a wrong selection; the statement is
    // printed to help find the cause.
    EXPECT_EQ(selected, expectedNumbers) << sql.toStdString();
}

TES_DB_TEST_SUITE(DlgAuswertungTest);

} // namespace DlgAuswertungTestLocal
