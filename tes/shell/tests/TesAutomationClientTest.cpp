// What an outside program does with the list of the running program, on every backend: stored
// filters put into the evaluation by their owner and kind, into free slots or alone, and the
// list they then select; an output format chosen by its submenu and run as the user's command;
// the data source of the logon; nothing of it while nobody is logged on.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "TesCommands.h"
#include "address/AdressCache.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"
#include "filters/BerFilter.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOBerFilter.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "filters/SortFilter.h"
#include "filters/SuchFilter.h"
#include "output/AFormat.h"
#include "output/IOAFormate.h"

#include <algorithm>
#include <functional>

using namespace TesCommands;

// Stores filters and output formats in a test database, logs user 1 on, drives the program through
// its automation client, and checks the results against the evaluation, the address list and the
// clipboard. The helpers write the stored records, route one call to the matching setter and
// flatten the evaluation into one line of text. The setters change one shared evaluation, so the
// order of calls matters: each call meets the slots that earlier ones left, and Filtern then
// selects by them. Filters and formats are stored before the logon, save one format that a fresh
// start picks up.
class TesAutomationClientTest : public TesProgramTest {
protected:
    // Shared by the search, range and sort filters, so that all three work on the same column; the
    // sort filter stores the number negated.
    static constexpr int kPostcodeField = 27;

    using Row = StockRow;

    // RangeMenu: the user chooses the range filter in its submenu.
    enum class Setter { Sort, Search, Range, Attr, RangeMenu };

    // One slot kind of the evaluation as "owner:name" joined by ",", empty slots left out.
    static QString SlotsOf(const CAuswertung& e, const CAuswertung::Slots& kind) {
        // The slot table holds pointers to members, so the same loop serves the filter slots and
        // the attribute slots. A slot counts as empty when nothing is left of its name after
        // StripBlanked, whatever its owner field says. User 1's PLZ1 followed by a global PLZ2
        // gives "1:PLZ1,-1:PLZ2".
        QStringList filled;
        for (const CAuswertung::SlotFields& slot : kind)
            if (!StripBlanked(e.*slot.name).isEmpty())
                filled << QString::number(e.*slot.owner) + ':' + StripBlanked(e.*slot.name);
        return filled.join(',');
    }

    // Stored filters of user 1, user 2 and global ones; the user's and a global one share a name.
    void StoreFilters() {
        // Owner -1 marks a global filter. Fremd belongs to user 2, so that a logon as user 1 can
        // check that it is refused; Doppelt exists for user 1 and globally, to test which one a
        // lookup by name settles on.
        StoreSearch(1, "PLZ1", "1");
        StoreSearch(-1, "PLZ2", "2");
        StoreSearch(2, "Fremd", "3");
        StoreSearch(1, "Doppelt", "4");
        StoreSearch(-1, "Doppelt", "5");
        StoreRange(-1, "Nord", "20000", "29999");
        StoreRange(1, "Sued", "80000", "89999");
        // A1 belongs to user 1, A2 to A6 are global. Six are stored because the evaluation takes
        // five, which leaves A6 to meet full slots.
        for (int n = 1; n <= 6; ++n)
            StoreAttr(n == 1 ? 1 : -1, "A" + QString::number(n), n);
        CSortFilter sort;
        sort.USERNR = -1;
        sort.NAME = QStringLiteral("PLZab");
        sort.FELDNR1 = -kPostcodeField;
        // A failed ASSERT leaves only the function it stands in, and it needs a function returning
        // void. The storing helpers therefore return nothing, and a caller goes on after a failure
        // inside one of them.
        ASSERT_EQ(CIOSortFilter(db.get()).Add(sort), 0);
    }
    // Postcodes that contain the digit.
    void StoreSearch(int32_t owner, const char* name, const char* digit) {
        CSuchFilter filter;
        filter.USERNR = owner;
        filter.NAME = QString::fromLatin1(name);
        filter.FELDNR1 = kPostcodeField;
        filter.KRIT1 = QString::fromLatin1(digit);
        filter.WIE1 = QStringLiteral("I");
        ASSERT_EQ(CIOSuchFilter(db.get()).Add(filter), 0) << name;
    }
    void StoreRange(int32_t owner, const char* name, const char* low, const char* high) {
        CBerFilter filter;
        filter.USERNR = owner;
        filter.NAME = QString::fromLatin1(name);
        filter.FELDNR1 = kPostcodeField;
        filter.VON1 = QString::fromLatin1(low);
        filter.BIS1 = QString::fromLatin1(high);
        ASSERT_EQ(CIOBerFilter(db.get()).Add(filter), 0) << name;
    }
    // Addresses with the attribute.
    void StoreAttr(int32_t owner, const QString& name, int attribute) {
        CAttrFilter filter;
        filter.USERNR = owner;
        filter.NAME = name;
        // The attribute is given by its position in a string of digits: attribute 1 is "1",
        // attribute 3 is two zeros and a one, "001". The number must be at least 1.
        filter.ATTRNR1 = QString(attribute - 1, QLatin1Char('0')) + QLatin1Char('1');
        ASSERT_EQ(CIOAttrFilter(db.get()).Add(filter), 0) << name.toStdString();
    }

    // Gives the setters one signature so that a table can drive them. Sort ignores add, and
    // RangeMenu ignores all three flags. For the setters, the result is the slot taken, counted
    // from 1, 0 when the filter is there but cannot be put in, and -1 when no filter fits name and
    // owner.
    long Set(Setter setter, const char* name, bool own, bool reset, bool add) {
        const QString text = QString::fromUtf8(name);
        switch (setter) {
        case Setter::Sort:
            return Doc().Automation().Client().SetzeSortierfilter(text, own, reset);
        case Setter::Search:
            return Doc().Automation().Client().SetzeSuchfilter(text, own, reset, add);
        case Setter::Range:
            return Doc().Automation().Client().SetzeBereichsfilter(text, own, reset, add);
        case Setter::Attr:
            return Doc().Automation().Client().SetzeAttributsfilter(text, own, reset, add);
        case Setter::RangeMenu: {
            // The submenu's entries carry text before the name, so the match is on the ending ":
            // Nord". The first entry has the command base + 1, unlike the output submenus in
            // MenuOutput, where it has the base itself. The 1 returned means only that the entry
            // was found and its command sent.
            const QStringList& names = Doc().Layouts().SavedItemNames(ID_BERFILTER_BASE);
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (names[i].endsWith(": " + text)) {
                    Doc().OnCommand(ID_BERFILTER_BASE + 1 + int(i));
                    return 1;
                }
            }
            return 0;
        }
        }
        return -2;
    }
    // The evaluation's filters: kind, filter slots, attribute slots, sort filter.
    QString State() {
        const CAuswertung& e = *Doc().Layouts().Evaluation();
        // The form with several arguments fills all places in one pass, so a percent sign in a
        // filter's name could not be taken for a place. A global search filter PLZ2 alone, with no
        // sort filter, reads "0 [-1:PLZ2] [] 0:".
        return QStringLiteral("%1 [%2] [%3] %4:%5")
            .arg(QString::number(e.FILTERART), SlotsOf(e, CAuswertung::kFilterSlots),
                 SlotsOf(e, CAuswertung::kAttrSlots), QString::number(e.SORTUSERNR),
                 StripBlanked(e.SORTNAME));
    }

    // Only the name, the clipboard flag and the definition vary between the tests' formats; the
    // file flag is "j" for all of them. A format with clipboard "n" is thus offered for files but
    // not for the clipboard.
    void AddFormat(const QString& name, const char* clipboard, const QString& definition) {
        CIOAFormate io(db.get(), &login);
        CAFormat format;
        io.MakeNew(&format, name, &login);
        format.SetFormatDatei(QStringLiteral("j"));
        format.SetFormatClipboard(QString::fromLatin1(clipboard));
        format.SetFormatLabelNr(-1);
        format.SetLeerFelder(QStringLiteral("j"));
        format.SetLeerZeilen(QStringLiteral("e"));
        format.SetPLZPriority(QStringLiteral("SPG"));
        format.SetFormatLSpezifisch(QStringLiteral("n"));
        format.SetDefinition(definition);
        ASSERT_EQ(io.Add(&format, false), CIOAFormate::Written) << name.toStdString();
    }
    // What the menu's command of the format puts on the clipboard; the clipboard is emptied.
    QString MenuOutput(int baseId, const QString& name) {
        // The position in the submenu's list is also the offset of the command from the base. The
        // check is an EXPECT because a function that returns a value cannot use ASSERT.
        const qsizetype index = Doc().Layouts().SavedItemNames(baseId).indexOf(name);
        EXPECT_GE(index, 0) << name.toStdString();
        Doc().OnCommand(baseId + int(index));
        const QString text = services.clipboard.Text();
        // Emptied so that a later look at the clipboard shows only what ran after this call.
        services.clipboard.SetText(QString());
        return text;
    }
};

TEST_P(TesAutomationClientTest, StoredFiltersGoIntoTheEvaluationByOwnerKindAndSlot) {
    StoreFilters();
    LogOnUser(1);
    // The logon's evaluation: no filter, its empty slots read as range filters.
    ASSERT_EQ(State(), QStringLiteral("1 [] [] 0:"));

    // The steps build on each other: each starts from the state the one before left, so a step
    // cannot be moved or dropped without changing the states after it. A refused step repeats the
    // previous state, which shows that it changed nothing. Empty slots accept either kind, but
    // once one is filled the setters refuse the other kind even with reset; only the menu
    // switches, and it drops the search filters.
    const struct {
        const char* what;
        Setter setter;
        const char* name;
        bool own, reset, add;
        long result;
        const char* state; // after the call
    } steps[] = {
        {"empty range slots take a search filter", Setter::Search, "PLZ1", true, true, false, 1,
         "0 [1:PLZ1] [] 0:"},
        {"own filter, not asked as own", Setter::Search, "PLZ1", false, false, false, -1,
         "0 [1:PLZ1] [] 0:"},
        {"global filter asked as own", Setter::Search, "PLZ2", true, false, true, -1,
         "0 [1:PLZ1] [] 0:"},
        {"another user's", Setter::Search, "Fremd", true, false, true, -1, "0 [1:PLZ1] [] 0:"},
        {"another user's as global", Setter::Search, "Fremd", false, false, true, -1,
         "0 [1:PLZ1] [] 0:"},
        {"no such name", Setter::Search, "plz2", false, false, true, -1, "0 [1:PLZ1] [] 0:"},
        {"only the first of a name counts", Setter::Search, "Doppelt", false, false, true, -1,
         "0 [1:PLZ1] [] 0:"},
        {"global into the next free slot", Setter::Search, "PLZ2", false, false, true, 2,
         "0 [1:PLZ1,-1:PLZ2] [] 0:"},
        {"range added while search filters are in force", Setter::Range, "Nord", false, false, true,
         0, "0 [1:PLZ1,-1:PLZ2] [] 0:"},
        {"range alone while search filters are in force", Setter::Range, "Nord", false, true, false,
         0, "0 [1:PLZ1,-1:PLZ2] [] 0:"},
        {"range chosen in the menu", Setter::RangeMenu, "Nord", false, false, false, 1,
         "1 [-1:Nord] [] 0:"},
        {"search while ranges are in force", Setter::Search, "PLZ1", true, true, false, 0,
         "1 [-1:Nord] [] 0:"},
        {"own range added", Setter::Range, "Sued", true, false, true, 2,
         "1 [-1:Nord,1:Sued] [] 0:"},
        {"attribute alone", Setter::Attr, "A1", true, false, false, 1,
         "1 [-1:Nord,1:Sued] [1:A1] 0:"},
        {"attribute 2", Setter::Attr, "A2", false, false, true, 2,
         "1 [-1:Nord,1:Sued] [1:A1,-1:A2] 0:"},
        {"attribute 3", Setter::Attr, "A3", false, false, true, 3,
         "1 [-1:Nord,1:Sued] [1:A1,-1:A2,-1:A3] 0:"},
        {"attribute 4", Setter::Attr, "A4", false, false, true, 4,
         "1 [-1:Nord,1:Sued] [1:A1,-1:A2,-1:A3,-1:A4] 0:"},
        {"attribute 5", Setter::Attr, "A5", false, false, true, 5,
         "1 [-1:Nord,1:Sued] [1:A1,-1:A2,-1:A3,-1:A4,-1:A5] 0:"},
        {"no free attribute slot", Setter::Attr, "A6", false, false, true, 0,
         "1 [-1:Nord,1:Sued] [1:A1,-1:A2,-1:A3,-1:A4,-1:A5] 0:"},
        {"global sort filter", Setter::Sort, "PLZab", false, false, false, 1,
         "1 [-1:Nord,1:Sued] [1:A1,-1:A2,-1:A3,-1:A4,-1:A5] -1:PLZab"},
        {"global sort filter asked as own", Setter::Sort, "PLZab", true, true, false, -1,
         "1 [-1:Nord,1:Sued] [1:A1,-1:A2,-1:A3,-1:A4,-1:A5] -1:PLZab"},
        {"range alone, reset: no attribute filters", Setter::Range, "Nord", false, true, false, 1,
         "1 [-1:Nord] [] -1:PLZab"},
        {"attribute alone, reset: no range filters", Setter::Attr, "A3", false, true, false, 1,
         "1 [] [-1:A3] -1:PLZab"},
        {"sort reset: neither", Setter::Sort, "PLZab", false, true, false, 1, "1 [] [] -1:PLZab"},
        {"added into empty range slots, the search filter sets the kind", Setter::Search, "PLZ2",
         false, false, true, 1, "0 [-1:PLZ2] [] -1:PLZab"},
    };
    // The trace names the step in a failure. As the checks are EXPECTs, one wrong step lets the
    // rest run, and later steps may then fail only because of it.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(Set(s.setter, s.name, s.own, s.reset, s.add), s.result);
        EXPECT_EQ(State(), QString::fromLatin1(s.state));
    }

    // Five search filters fill the slots; a sixth finds none.
    for (long slot = 2; slot <= 5; ++slot)
        EXPECT_EQ(Doc().Automation().Client().SetzeSuchfilter("PLZ2", false, false, true), slot);
    // The table ends with PLZ2 in slot 1, and the loop adds it again into slots 2 to 5. A filter
    // already in force is therefore not refused and takes a further slot each time.
    EXPECT_EQ(Doc().Automation().Client().SetzeSuchfilter("PLZ2", false, false, true), 0);

    // A reset takes the check marks from the other kinds' submenus.
    ASSERT_EQ(Set(Setter::RangeMenu, "Nord", false, false, false), 1);
    // Makes sure there is a check mark to lose. The first call without reset must keep it, the
    // second with reset must remove it.
    ASSERT_FALSE(Doc().Layouts().CheckedSavedItem(ID_BERFILTER_BASE).isEmpty());
    EXPECT_EQ(Doc().Automation().Client().SetzeAttributsfilter("A1", true, false, false), 1);
    EXPECT_FALSE(Doc().Layouts().CheckedSavedItem(ID_BERFILTER_BASE).isEmpty());
    EXPECT_EQ(Doc().Automation().Client().SetzeAttributsfilter("A1", true, true, false), 1);
    EXPECT_TRUE(Doc().Layouts().CheckedSavedItem(ID_BERFILTER_BASE).isEmpty());

    // The collection pool's list takes no filter of the slots, as its menus offer none; the
    // sort filter stays usable.
    Doc().OnSammelpool();
    ASSERT_TRUE(Doc().List().ShowsCollectionPool());
    // Taken after the switch to the pool, so that the comparison below covers only the three
    // refused calls. They return 0 and not -1, since the filters named do exist.
    const QString inPool = State();
    EXPECT_EQ(Doc().Automation().Client().SetzeSuchfilter("PLZ1", true, false, false), 0);
    EXPECT_EQ(Doc().Automation().Client().SetzeBereichsfilter("Nord", false, false, false), 0);
    EXPECT_EQ(Doc().Automation().Client().SetzeAttributsfilter("A1", true, false, false), 0);
    EXPECT_EQ(State(), inPool);
    EXPECT_EQ(Doc().Automation().Client().SetzeSortierfilter("PLZab", false, false), 1);
    Doc().OnUeberblicksliste(false);
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesAutomationClientTest, FilternSelectsTheListByTheFiltersSet) {
    StoreFilters();
    LogOnUser(1);
    // Reads the same layout that StoreAttr writes: attribute 3 is the character at index 2. If the
    // string is shorter, mid gives an empty text and the row counts as not having the attribute.
    const auto has = [](const Row& r, int attribute) {
        return r.attributes.mid(attribute - 1, 1) == QLatin1String("1");
    };

    // The sort filter goes first because its reset empties the filter and attribute slots. The
    // first attribute filter is then set without reset, which would take the search filters out
    // again.
    ASSERT_EQ(Doc().Automation().Client().SetzeSortierfilter("PLZab", false, true), 1);
    ASSERT_EQ(Doc().Automation().Client().SetzeSuchfilter("PLZ1", true, true, false), 1);
    ASSERT_EQ(Doc().Automation().Client().SetzeSuchfilter("PLZ2", false, false, true), 2);
    ASSERT_EQ(Doc().Automation().Client().SetzeAttributsfilter("A2", false, false, false), 1);
    ASSERT_EQ(Doc().Automation().Client().SetzeAttributsfilter("A3", false, false, true), 2);
    EXPECT_TRUE(Doc().Automation().Client().Filtern());
    // Filters of one kind widen the selection, the two kinds together narrow it. A row with
    // postcode 20095 and attribute 3 is in, through the digit 2; the same postcode with neither
    // attribute is out.
    const QList<uint32_t> searched = Expected([&](const Row& r) {
        return (r.plz.contains('1') || r.plz.contains('2')) && (has(r, 2) || has(r, 3));
    });
    // With an empty expected list, or one holding every address, the comparison would prove little
    // about the filters.
    ASSERT_FALSE(searched.isEmpty());
    ASSERT_LT(searched.size(), AddressCount());
    EXPECT_EQ(Rows(), searched);
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTART, 1);
    EXPECT_EQ(Doc().Layouts().Evaluation()->OUTUSERNR, 0);

    // Unchanged, it selects the same again.
    EXPECT_TRUE(Doc().Automation().Client().Filtern());
    EXPECT_EQ(Rows(), searched);

    // Range filters once the user has put one in force.
    ASSERT_EQ(Set(Setter::RangeMenu, "Nord", false, false, false), 1);
    // The reset also takes out the attribute filters A2 and A3 set above, which is why the list
    // expected below asks for no attribute.
    ASSERT_EQ(Doc().Automation().Client().SetzeBereichsfilter("Nord", false, true, false), 1);
    ASSERT_EQ(Doc().Automation().Client().SetzeBereichsfilter("Sued", true, false, true), 2);
    EXPECT_TRUE(Doc().Automation().Client().Filtern());
    // Both bounds are included. The postcodes are compared as text, which gives the order of the
    // numbers as long as they have the same length.
    const QList<uint32_t> ranged = Expected([](const Row& r) {
        return (r.plz >= "20000" && r.plz <= "29999") || (r.plz >= "80000" && r.plz <= "89999");
    });
    ASSERT_FALSE(ranged.isEmpty());
    EXPECT_EQ(Rows(), ranged);
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesAutomationClientTest, TheChosenOutputRunsAsTheMenusCommand) {
    AddFormat(QStringLiteral("Ablage"), "j",
              QStringLiteral("1\t21\tName\tf\t995\tx\t1\t30\tOrt\t"));
    AddFormat(QStringLiteral("Orte"), "j", QStringLiteral("1\t30\tOrt\t"));
    AddFormat(QStringLiteral("Nur Datei"), "n", QStringLiteral("1\t30\tOrt\t"));
    LogOnUser(1);
    for (int row : {2, 3, 7})
        Doc().List().ListModel()->MarkRows(row, row, true);
    // The menu's own output serves as the reference for what Ausgeben must produce later from the
    // same marked rows.
    const QString ablage = MenuOutput(ID_ZWISCHENABLAGE_BASE, QStringLiteral("Ablage"));
    const QString orte = MenuOutput(ID_ZWISCHENABLAGE_BASE, QStringLiteral("Orte"));
    ASSERT_FALSE(ablage.isEmpty());
    // If both formats gave the same text, the check after Ausgeben could not tell which of them
    // ran.
    ASSERT_NE(ablage, orte);

    // No choice and no stored "INTERNES AF" among the clipboard's formats: nothing runs.
    EXPECT_FALSE(Doc().Automation().Client().Ausgeben());
    EXPECT_TRUE(services.clipboard.Text().isEmpty());

    // The kind is one letter in either case, while the name must match in case. No letter or two
    // letters are refused, and so is a format not offered for that kind: Nur Datei fails for "C"
    // and is found for "d". The last row must be a choice that is found, as the output checked
    // below is that of Orte.
    const struct {
        const char* name;
        const char* kind;
        bool found;
    } choices[] = {
        {"Orte", "C", true},      {"Ablage", "c", true},   {"ablage", "C", false},
        {"Ablage", "", false},    {"Ablage", "CD", false}, {"Nur Datei", "C", false},
        {"Nur Datei", "d", true}, {"Orte", "C", true},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.kind);
        EXPECT_EQ(Doc().Automation().Client().SetzeAusgabeformat(QString::fromUtf8(c.name),
                                                                 QString::fromLatin1(c.kind)),
                  c.found);
    }
    // The last choice found stands; a refused one changed nothing.
    ASSERT_FALSE(Doc().Automation().Client().SetzeAusgabeformat(QStringLiteral("Ablage"),
                                                                QStringLiteral("E")));
    EXPECT_TRUE(Doc().Automation().Client().Ausgeben());
    EXPECT_EQ(services.clipboard.Text(), orte);

    // The built-in format once the clipboard's submenu lists it, for a program that chose
    // nothing.
    AddFormat(QStringLiteral("INTERNES AF"), "j", QStringLiteral("1\t30\tOrt\t"));
    // The program is ended and logged on anew so that the submenu includes the added format and
    // the earlier choice of Orte is gone. The marks on the rows go with the old program, so the
    // same three rows are marked again.
    app->ExitInstance();
    app.reset();
    LogOnUser(1);
    for (int row : {2, 3, 7})
        Doc().List().ListModel()->MarkRows(row, row, true);
    const QString internal = MenuOutput(ID_ZWISCHENABLAGE_BASE, QStringLiteral("INTERNES AF"));
    ASSERT_FALSE(internal.isEmpty());
    EXPECT_TRUE(Doc().Automation().Client().Ausgeben());
    EXPECT_EQ(services.clipboard.Text(), internal);
    services.clipboard.SetText(QString());

    // An administrator's logoff is found by the command, which then does not run.
    ASSERT_TRUE(Doc().Automation().Client().SetzeAusgabeformat(QStringLiteral("Ablage"),
                                                               QStringLiteral("C")));
    // Written straight to the database, for the user who is logged on here; the running program
    // learns of it only when the output command runs.
    Exec(QStringLiteral("update ADMINUSER set AKTIVIN = '__________' where USERNR = 1"));
    // The answer must be set before the call, because the message comes up while Ausgeben is
    // running. The final check on Pending makes sure nothing is left over.
    services.messages.Answer(IDOK);
    EXPECT_FALSE(Doc().Automation().Client().Ausgeben());
    EXPECT_FALSE(Doc().IsLoggedOn());
    EXPECT_TRUE(services.clipboard.Text().isEmpty());
    EXPECT_EQ(services.messages.Pending(), 0);
}

TEST_P(TesAutomationClientTest, NothingWhileNobodyIsLoggedOn) {
    StoreFilters();
    LogOnUser(1);
    // Shows that the data source is reported while user 1 is logged on, so the empty text after
    // the logoff is due to the logoff.
    EXPECT_EQ(Doc().Automation().Client().HoleAdressenstamm(), Dsn());
    Doc().Logout();

    EXPECT_EQ(Doc().Automation().Client().HoleAdressenstamm(), QString());
    // The four filters named here are all stored and global, so the -1 comes from the missing
    // logon and not from the name or owner.
    EXPECT_EQ(Doc().Automation().Client().SetzeSortierfilter("PLZab", false, false), -1);
    EXPECT_EQ(Doc().Automation().Client().SetzeSuchfilter("PLZ2", false, false, false), -1);
    EXPECT_EQ(Doc().Automation().Client().SetzeBereichsfilter("Nord", false, false, false), -1);
    EXPECT_EQ(Doc().Automation().Client().SetzeAttributsfilter("A2", false, false, false), -1);
    // Filtern answers true even with nobody logged on, so its result alone does not tell a caller
    // that a list was selected.
    EXPECT_TRUE(Doc().Automation().Client().Filtern());
    EXPECT_FALSE(Doc().Automation().Client().SetzeAusgabeformat(QStringLiteral("Ablage"),
                                                                QStringLiteral("C")));
    EXPECT_FALSE(Doc().Automation().Client().Ausgeben());
    EXPECT_TRUE(services.clipboard.Text().isEmpty());
    // No message may have come up for the user during these calls; if one did, its text appears in
    // the failure.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

// TEST_P only defines the cases; without an instantiation of the suite for its parameters none of
// them would run.
TES_DB_TEST_SUITE(TesAutomationClientTest);
