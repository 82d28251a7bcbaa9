// The six tables of named settings: what each user is listed, every column of every table
// stored and read back, the in-use marks that keep two editors apart, the layouts' fonts and
// their older table, and the evaluations' references rewritten when a filter is renamed or
// deleted.

#include "SqlTrace.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"
#include "testing/LookupTestFixture.h"

#include <sqlext.h>
#include <type_traits>

namespace {

const QString kJuergen = QStringLiteral("Jürgen O'Brien");
const QString kGrete = QStringLiteral("Grete Weiß");
// Text that an unquoted statement, or one quoted by the wrong backslash rule, would break.
const QString kTricky = QStringLiteral("Ä'\\ß%1");
const char* kActive = "T_________";

// Every field of a record filled with a value of its own: numbers counting up from `seed`,
// texts made of kTricky, the seed and the column name, cut to the column's width.
template <class Record> Record Filled(int seed, int32_t owner, const QString& name) {
    Record r;
    int i = 0;
    for (const auto& f : Record::Fields().numbers)
        r.*f.field = seed + i++;
    for (const auto& f : Record::Fields().texts)
        r.*f.field = (kTricky + QString::number(seed) + QLatin1String(f.name)).left(f.width);
    r.USERNR = owner;
    if constexpr (requires { r.BEZ; })
        r.BEZ = name;
    else
        r.NAME = name;
    return r;
}

// The columns in which two records differ.
template <class Record> QStringList Differences(const Record& a, const Record& b) {
    QStringList names;
    for (const auto& f : Record::Fields().numbers)
        if (a.*f.field != b.*f.field)
            names << QString::fromLatin1(f.name);
    for (const auto& f : Record::Fields().texts)
        if (a.*f.field != b.*f.field)
            names << QString::fromLatin1(f.name);
    return names;
}

std::string Str(const QStringList& list) {
    return list.join(QLatin1Char('|')).toStdString();
}

} // namespace

class StoredSettingsTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        if (HasFatalFailure())
            return;
        AddUser(kJuergen, kActive); // USERNR 1
        AddUser(kGrete, kActive);   // USERNR 2
        As(&login, 1, kJuergen);
        As(&other, 2, kGrete);
    }
    static void As(CLogIn* pLogIn, int userNr, const QString& fullName) {
        pLogIn->UserNr = userNr;
        pLogIn->SetVollerName(fullName);
        pLogIn->Admin = 0;
        pLogIn->Global = 0;
    }
    // A stored sort filter.
    void AddSort(int32_t owner, const QString& name, int makeGlobal = 0,
                 const QString& createUser = QString()) {
        CSortFilter f;
        f.USERNR = owner;
        f.NAME = name;
        f.MAKEGLOBAL = makeGlobal;
        f.CREATEUSER = createUser;
        f.FELDNR1 = -20;
        ASSERT_EQ(CIOSortFilter(db.get()).Add(f), 0) << name.toStdString();
    }
    QString Stored(const QString& column, const QString& table, int32_t owner, const QString& name,
                   const QString& nameColumn = QStringLiteral("NAME")) {
        return Value(
            QStringLiteral("SELECT %1 FROM %2 WHERE USERNR = %3 AND %4 = %5")
                .arg(column, table, QString::number(owner), nameColumn, db->Literal(name)));
    }

    CLogIn other;
};

// Each user is listed his own rows, the global ones and, with the global right, the suggested
// ones; an administrator every row. The choice list names the owner of every row that is not
// the user's own, by his full name or, without a user row, by the row's creator.
TEST_P(StoredSettingsTest, ListsShowOwnGlobalAndSuggestedRows) {
    const QString liste = QStringLiteral("Liste Ärger's \\ 100%");
    AddSort(1, QStringLiteral("Kunden Nord"));
    AddSort(1, liste);
    AddSort(2, QStringLiteral("Grete's Auswahl"));
    AddSort(2, QStringLiteral("Vorschlag ß"), 1);
    AddSort(-1, QStringLiteral("Alle Straßen"));
    AddSort(9, QStringLiteral("Verwaist"), 1, QStringLiteral("Otto Öl"));

    struct Case {
        const char* who;
        int userNr, admin, global;
        QList<uint32_t> owners;
        QStringList names;
    };
    const Case cases[] = {
        {"plain user", 1, 0, 0, {1, 1, uint32_t(-1)}, {"Kunden Nord", liste, "Alle Straßen"}},
        {"global right",
         1,
         0,
         1,
         {9, 2, 1, 1, uint32_t(-1)},
         {"Verwaist", "Vorschlag ß", "Kunden Nord", liste, "Alle Straßen"}},
        {"other user",
         2,
         0,
         0,
         {2, 2, uint32_t(-1)},
         {"Grete's Auswahl", "Vorschlag ß", "Alle Straßen"}},
        {"administrator",
         1,
         1,
         0,
         {9, 2, 2, 1, 1, uint32_t(-1)},
         {"Verwaist", "Grete's Auswahl", "Vorschlag ß", "Kunden Nord", liste, "Alle Straßen"}},
    };
    CIOSortFilter filters(db.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        CLogIn user;
        As(&user, c.userNr, kJuergen);
        user.Admin = c.admin;
        user.Global = c.global;
        QList<uint32_t> owners{77};
        QStringList names{"alt"};
        EXPECT_EQ(filters.List1(user, &owners, &names), SQL_NO_DATA);
        EXPECT_EQ(owners, c.owners);
        EXPECT_EQ(names, c.names);
    }

    QList<uint32_t> owners;
    QStringList names;
    QList<int32_t> global;
    QList<int32_t> suggested;
    login.Global = 1;
    EXPECT_EQ(filters.ListNames(login, &owners, &names, &global, &suggested), 1);
    EXPECT_EQ(owners, (QList<uint32_t>{9, 2, 1, 1, uint32_t(-1)}));
    EXPECT_EQ(names,
              (QStringList{" Otto Öl: Verwaist", " Grete Weiß: Vorschlag ß", " Privat: Kunden Nord",
                           " Privat: " + liste, " Global: Alle Straßen"}));
    EXPECT_EQ(global, (QList<int32_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(suggested, (QList<int32_t>{1, 1, 0, 0, 0}));

    // The full list: every row, whoever asks.
    EXPECT_EQ(filters.List2(&owners, &names), SQL_NO_DATA);
    EXPECT_EQ(owners.size(), 6);
    EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());
}

// The lists of several tables read in one statement are each table's own list: its rows only,
// in its order, for an administrator and for a user who sees only some.
TEST_P(StoredSettingsTest, TheListsOfSeveralTablesFromOneStatementAreEachTablesOwn) {
    AddSort(2, QStringLiteral("Zeta"));
    AddSort(1, QStringLiteral("ärger"));
    AddSort(1, QStringLiteral("Ab"));
    AddSort(-1, QStringLiteral("Alle"));
    CIOSortFilter sorts(db.get());
    CIOSuchFilter searches(db.get());
    CIODarstellungen layouts(db.get());
    CIOAuswertungen evaluations(db.get());
    CDarstellung layout = Filled<CDarstellung>(5, 1, QStringLiteral("Breit"));
    ASSERT_EQ(layouts.Add(layout), 0);
    layout = Filled<CDarstellung>(6, -1, QStringLiteral("Alle"));
    ASSERT_EQ(layouts.Add(layout), 0);
    CAuswertung evaluation = Filled<CAuswertung>(7, 2, QStringLiteral("Fremd"));
    ASSERT_EQ(evaluations.Add(evaluation), 0);

    CStoredSettingsTable* tables[] = {&sorts, &searches, &layouts, &evaluations};
    for (int admin : {0, 1}) {
        SCOPED_TRACE(admin ? "administrator" : "plain user");
        login.Admin = admin;
        QList<uint32_t> owners[4];
        QStringList names[4];
        QList<QPair<CStoredSettingsTable*, CStoredSettingsTable::Names>> lists;
        for (int t = 0; t < 4; ++t) {
            owners[t] = {77};
            names[t] = {"alt"};
            lists.append({tables[t], {&owners[t], &names[t]}});
        }
        CStoredSettingsTable::ListNamesOf(login, lists);
        for (int t = 0; t < 4; ++t) {
            SCOPED_TRACE(tables[t]->Table().toStdString());
            // Not empty before, as the lists above: comparing an empty list that never held
            // data passes a null pointer to memcmp, which the sanitizer stops at.
            QList<uint32_t> ownOwners{0};
            QStringList ownNames{"alt"};
            tables[t]->ListNames(login, &ownOwners, &ownNames);
            EXPECT_EQ(owners[t], ownOwners);
            EXPECT_EQ(names[t], ownNames);
        }
        EXPECT_EQ(names[1], QStringList());
        EXPECT_EQ(names[0].size(), admin ? 4 : 3);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());
}

// Every column of every table is written and read back unchanged, a second Add of the key
// replaces the row, and Modify changes all but the key and the creation columns.
TEST_P(StoredSettingsTest, EveryColumnRoundTripsInEveryTable) {
    const QString name = QStringLiteral("O'Neil \\ Grüße");
    const auto check = [&](auto& table, auto record, int found, auto modifies) {
        using Record = decltype(record);
        SCOPED_TRACE(table.Table().toStdString());
        record = Filled<Record>(3, 7, name);
        ASSERT_EQ(table.Add(record), 0);
        Record read;
        ASSERT_EQ(table.Read(7, name, &read), found);
        EXPECT_TRUE(Differences(read, record).isEmpty()) << Str(Differences(read, record));

        Record replacement = Filled<Record>(500, 7, name);
        ASSERT_EQ(table.Add(replacement), 0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM " + table.Table()), "1");
        ASSERT_EQ(table.Read(7, name, &read), found);
        EXPECT_TRUE(Differences(read, replacement).isEmpty())
            << Str(Differences(read, replacement));

        if constexpr (decltype(modifies)::value) {
            Record changed = Filled<Record>(900, 7, name);
            changed.SEMAPHORE = changed.MODIFYUSER;
            EXPECT_EQ(table.Modify(changed), 1);
            ASSERT_EQ(table.Read(7, name, &read), found);
            QStringList expected{"CREATEUSER", "CREATEDATE"};
            EXPECT_EQ(Differences(read, changed), expected);
            EXPECT_EQ(read.CREATEUSER, replacement.CREATEUSER);
        }
        // A name that is not stored, and user 0, which names no row.
        EXPECT_EQ(table.Read(7, name + "x", &read), found == 1 ? 0 : SQL_NO_DATA);
        EXPECT_TRUE(Differences(read, Record()).size() <= 2); // evaluations reset two numbers
        EXPECT_EQ(table.Read(0, name, &read), 0);
    };
    CIOSortFilter sort(db.get());
    CIOBerFilter range(db.get());
    CIOAttrFilter attributes(db.get());
    CIOSuchFilter search(db.get());
    CIODarstellungen layouts(db.get());
    CIOAuswertungen evaluations(db.get());
    check(sort, CSortFilter(), SQL_SUCCESS, std::true_type{});
    check(range, CBerFilter(), SQL_SUCCESS, std::true_type{});
    check(attributes, CAttrFilter(), SQL_SUCCESS, std::true_type{});
    check(search, CSuchFilter(), SQL_SUCCESS, std::true_type{});
    check(layouts, CDarstellung(), 1, std::false_type{});
    check(evaluations, CAuswertung(), 1, std::true_type{});

    CAuswertung reset;
    EXPECT_EQ(evaluations.Read(7, QStringLiteral("fehlt"), &reset), 0);
    EXPECT_EQ(reset.FILTERART, 1);
    EXPECT_EQ(reset.OUTART, 1);
    EXPECT_EQ(reset.USERNR1, 0);
    EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());
}

// The owner's row of a name before the fallback owner's, asked in one statement; neither
// stored reads as a missing row does.
TEST_P(StoredSettingsTest, ReadFirstTakesTheOwnersRowBeforeTheFallbacks) {
    const QString name = QStringLiteral("O'Neil \\ Standard");
    CIOAuswertungen evaluations(db.get());
    struct Case {
        bool own;
        bool global;
        int found;
        int32_t owner; // of the row read
    };
    for (const Case& c : {Case{false, false, 0, 0}, Case{false, true, 1, -1},
                          Case{true, false, 1, 1}, Case{true, true, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.own << c.global);
        Exec(QStringLiteral("DELETE FROM AUSWERTUNG"));
        // Each stored row tells by its sort name whose it is; another name of the owner's
        // is no match.
        for (const int32_t owner : {int32_t(1), int32_t(-1)}) {
            CAuswertung other = Filled<CAuswertung>(40, owner, name + QStringLiteral("x"));
            ASSERT_EQ(evaluations.Add(other), 0);
            if (owner == 1 ? c.own : c.global) {
                CAuswertung row = Filled<CAuswertung>(10, owner, name);
                row.SORTNAME = QString::number(owner);
                ASSERT_EQ(evaluations.Add(row), 0);
            }
        }
        int statements = 0;
        SqlTrace::SetObserver([&statements](const QByteArray&) { ++statements; });
        CAuswertung read;
        const int result = evaluations.ReadFirst(1, -1, name, &read);
        SqlTrace::SetObserver({});
        EXPECT_EQ(result, c.found);
        EXPECT_EQ(statements, 1);
        if (c.found == 1) {
            EXPECT_EQ(read.USERNR, c.owner);
            EXPECT_EQ(read.SORTNAME, QString::number(c.owner));
            EXPECT_EQ(read.NAME, name);
        } else {
            EXPECT_TRUE(Differences(read, CAuswertung()).size() <= 2);
        }
    }
    // Owner 0 names no row: only the fallback's is asked for.
    CAuswertung read;
    EXPECT_EQ(evaluations.ReadFirst(0, -1, name, &read), 1);
    EXPECT_EQ(read.USERNR, -1);
    EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());
}

// A user holds one mark per table; a row another user holds is refused, whatever the caller's
// record says, and Delete and Modify of a record the writer does not hold show message 825.
TEST_P(StoredSettingsTest, InUseMarksKeepEditorsApart) {
    const QString nord = QStringLiteral("Kunden Nord");
    const QString sued = QStringLiteral("Süd's \\ Liste");
    AddSort(1, nord);
    AddSort(1, sued);
    CIOSortFilter mine(db.get());
    auto otherDb = OpenConnection(&other);
    ASSERT_TRUE(otherDb);
    CIOSortFilter theirs(otherDb.get());

    CSortFilter a;
    ASSERT_EQ(mine.Read(1, nord, &a), SQL_SUCCESS);
    EXPECT_TRUE(a.SEMAPHORE.isEmpty());
    EXPECT_EQ(mine.MarkInUse(&a, login, 1), 1);
    EXPECT_EQ(a.SEMAPHORE, kJuergen);
    EXPECT_EQ(Stored("SEMAPHORE", "SORTIERFILTER", 1, nord), kJuergen);

    // Marking a second row removes the first mark.
    CSortFilter b;
    ASSERT_EQ(mine.Read(1, sued, &b), SQL_SUCCESS);
    EXPECT_EQ(mine.MarkInUse(&b, login, 1), 1);
    EXPECT_EQ(StripBlanked(Stored("SEMAPHORE", "SORTIERFILTER", 1, nord)), "");
    const QString since = Stored("INUSE", "SORTIERFILTER", 1, sued);

    // The other user takes the free row, then asks for the held one: refused, told who holds
    // it since when, and his own mark is gone all the same. A record that claims the row for
    // him changes nothing.
    CSortFilter hers;
    ASSERT_EQ(theirs.Read(1, nord, &hers), SQL_SUCCESS);
    EXPECT_EQ(theirs.MarkInUse(&hers, other, 1), 1);
    CSortFilter held;
    ASSERT_EQ(theirs.Read(1, sued, &held), SQL_SUCCESS);
    held.SEMAPHORE = kGrete;
    EXPECT_EQ(theirs.MarkInUse(&held, other, 1), 0);
    EXPECT_EQ(held.SEMAPHORE, kJuergen);
    EXPECT_EQ(held.INUSE, since);
    EXPECT_EQ(Stored("SEMAPHORE", "SORTIERFILTER", 1, sued), kJuergen);
    EXPECT_EQ(StripBlanked(Stored("SEMAPHORE", "SORTIERFILTER", 1, nord)), "");

    held.MODIFYUSER = kGrete;
    held.FELDNR1 = 5;
    services.messages.Answer({IDOK, IDOK});
    EXPECT_EQ(theirs.Modify(held), 0);
    EXPECT_EQ(theirs.Delete(held), 0);
    EXPECT_EQ(Shown(), QStringList(2, Msg(825, {kJuergen, since})));
    EXPECT_EQ(Stored("FELDNR1", "SORTIERFILTER", 1, sued), "-20");

    // The holder changes and deletes his row.
    b.MODIFYUSER = kJuergen;
    b.FELDNR1 = 12;
    EXPECT_EQ(mine.Modify(b), 1);
    EXPECT_EQ(Stored("FELDNR1", "SORTIERFILTER", 1, sued), "12");
    EXPECT_EQ(mine.Delete(b), 1);
    EXPECT_EQ(Stored("FELDNR1", "SORTIERFILTER", 1, sued), "<none>");

    // Flag 0 only removes the caller's marks; a missing row is never marked.
    ASSERT_EQ(mine.Read(1, nord, &a), SQL_SUCCESS);
    ASSERT_EQ(mine.MarkInUse(&a, login, 1), 1);
    EXPECT_EQ(mine.MarkInUse(&a, login, 0), 0);
    EXPECT_EQ(StripBlanked(Stored("SEMAPHORE", "SORTIERFILTER", 1, nord)), "");
    EXPECT_EQ(mine.MarkInUse(&b, login, 1), 0);
    EXPECT_EQ(Shown().size(), 2) << Str(Shown());
}

// A layout keeps both fonts, both colours, its 25 columns and widths and the window share;
// Save marks it for its writer; a table of the older column set is still read.
TEST_P(StoredSettingsTest, LayoutsKeepFontsAndReadTheOlderTable) {
    LogFont list;
    list.lfHeight = -13;
    list.lfWeight = 700;
    list.lfItalic = 255;
    list.lfPitchAndFamily = LogFont::VariablePitch | LogFont::FfSwiss;
    list.lfFaceName = QStringLiteral("Überschrift's \\ Sans");
    LogFont report = list;
    report.lfHeight = 16;
    report.lfItalic = 0;
    report.lfUnderline = 1;
    report.lfFaceName = QStringLiteral("DejaVu Serif");

    CDarstellung layout;
    layout.USERNR = 1;
    layout.SetBez(QStringLiteral("Übersicht's \\ groß"));
    EXPECT_EQ(CIODarstellungen::FontToRow(&list, &report, &layout), 1);
    layout.LFCOLOR = 0x00FF8040;
    layout.BFCOLOR = 0x00102030;
    for (int i = 1; i <= 25; ++i) {
        const QString slot = QString::number(i).rightJustified(3, QLatin1Char('0')) + "000";
        for (const auto& f : CDarstellung::Fields().texts)
            if (QLatin1String(f.name) == QStringLiteral("FELDNR%1").arg(i))
                layout.*f.field = slot;
        for (const auto& f : CDarstellung::Fields().numbers)
            if (QLatin1String(f.name) == QStringLiteral("BREITE%1").arg(i))
                layout.*f.field = 40 + i;
    }
    layout.BREITELINKS = 120;
    layout.BLINKS = QStringLiteral("12300000");
    layout.FENSTERTEILER = 37;
    layout.MODIFYUSER = kGrete;
    layout.MODIFYDATE = QStringLiteral("01.02.2005 10:00:00");

    CIODarstellungen layouts(db.get());
    ASSERT_EQ(layouts.Save(&layout), 0);
    EXPECT_EQ(Stored("SEMAPHORE", "DARSTELLUNG", 1, layout.BEZ, "BEZ"), kGrete);
    EXPECT_EQ(Stored("INUSE", "DARSTELLUNG", 1, layout.BEZ, "BEZ"), "01.02.2005 10:00:00");

    CDarstellung read;
    ASSERT_EQ(layouts.Read(1, layout.BEZ, &read), 1);
    LogFont readList;
    LogFont readReport;
    EXPECT_EQ(CIODarstellungen::RowToFont(read, &readList, &readReport), 1);
    EXPECT_EQ(readList, list);
    EXPECT_EQ(readReport, report);
    EXPECT_TRUE(Differences(read, layout).isEmpty()) << Str(Differences(read, layout));

    // A face name of 32 characters arrives as its first 31.
    LogFont wide = list;
    wide.lfFaceName = QString(32, QChar(0x00E4));
    CDarstellung row;
    CIODarstellungen::FontToRow(&wide, nullptr, &row);
    CIODarstellungen::RowToFont(row, &readList, nullptr);
    EXPECT_EQ(readList.lfFaceName, QString(31, QChar(0x00E4)));

    // The older table: everything but FENSTERTEILER, without a report.
    Exec("ALTER TABLE DARSTELLUNG DROP COLUMN FENSTERTEILER");
    ASSERT_EQ(layouts.Read(1, layout.BEZ, &read), 1);
    EXPECT_EQ(read.FENSTERTEILER, 0);
    EXPECT_EQ(Differences(read, layout), QStringList{"FENSTERTEILER"});
    EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());

    // Storing names the newer column: the insert fails after the delete of the key, and the
    // old row is still there.
    CDarstellung changed = layout;
    changed.BREITELINKS = 99;
    services.messages.Answer({IDNO, IDOK});
    EXPECT_EQ(layouts.Save(&changed), -1);
    EXPECT_EQ(Shown().size(), 2) << Str(Shown());
    ASSERT_EQ(layouts.Read(1, layout.BEZ, &read), 1);
    EXPECT_EQ(read.BREITELINKS, 120);
    EXPECT_FALSE(db->IsInTransaction());

    // Neither read succeeds: only the older read reports.
    Exec("DROP TABLE DARSTELLUNG");
    services.messages.Answer(IDNO);
    EXPECT_EQ(layouts.Read(1, layout.BEZ, &read), 0);
    EXPECT_TRUE(Differences(read, CDarstellung()).isEmpty());
    ASSERT_EQ(Shown().size(), 3);
    EXPECT_TRUE(Shown().last().contains("CIODarstellungen::Read2001")) << Str(Shown());
}

class EvaluationReferencesTest : public StoredSettingsTest {
protected:
    void SetUp() override {
        StoredSettingsTest::SetUp();
        if (HasFatalFailure())
            return;
        // User 1's range-filter evaluation names the range filter Kunden of user 7 twice, and
        // the sort filter, an attribute filter and a layout of the same owner and name.
        CAuswertung e;
        e.USERNR = 1;
        e.NAME = QStringLiteral("Jahresbrief");
        e.FILTERART = 1;
        e.USERNR2 = e.USERNR4 = 7;
        e.NAME2 = e.NAME4 = kKunden;
        e.SORTUSERNR = 7;
        e.SORTNAME = QStringLiteral("Nach Name");
        e.ATTRUSERNR1 = e.OUTUSERNR = 7;
        e.ATTRNAME1 = e.OUTNAME = kKunden;
        Store(e);
        // A search-filter evaluation naming a search filter of that owner and name.
        e = CAuswertung();
        e.USERNR = 1;
        e.NAME = QStringLiteral("Suche O'Neil");
        e.FILTERART = 0;
        e.USERNR1 = 7;
        e.NAME1 = kKunden;
        Store(e);
        // User 2's private one, which user 1 does not see, and a global one.
        e = CAuswertung();
        e.USERNR = 2;
        e.NAME = QStringLiteral("Grete's privat");
        e.FILTERART = 1;
        e.USERNR1 = 7;
        e.NAME1 = kKunden;
        Store(e);
        e.USERNR = -1;
        e.NAME = QStringLiteral("Für alle");
        e.USERNR1 = 0;
        e.NAME1.clear();
        e.USERNR3 = 7;
        e.NAME3 = kKunden;
        Store(e);
        // The document's current one, never stored; its slot 2 has another owner.
        current.FILTERART = 1;
        current.USERNR1 = 7;
        current.NAME1 = kKunden;
        current.USERNR2 = 8;
        current.NAME2 = kKunden;
    }
    void Store(const CAuswertung& e) { ASSERT_EQ(CIOAuswertungen(db.get()).Add(e), 0); }
    CAuswertung Get(int32_t owner, const char* name) {
        CAuswertung e;
        EXPECT_EQ(CIOAuswertungen(db.get()).Read(owner, QString::fromUtf8(name), &e), 1) << name;
        return e;
    }

    const QString kKunden = QStringLiteral("Kunden");
    const QString kNord = QStringLiteral("Kunden Nord's \\ 5%");
    CAuswertung current;
};

// A range filter's rename reaches every slot of the range-filter evaluations the user sees and
// the current one, but no search-filter slot of the same owner and name, no other kind of
// reference and no other user's private evaluation.
TEST_P(EvaluationReferencesTest, RenameRewritesOnlyTheRenamedKind) {
    CIOAuswertungen evaluations(db.get());
    ASSERT_TRUE(evaluations.UpdateReferences(login, CIOAuswertungen::RangeFilter, 7, kKunden, 7,
                                             kNord, &current));
    const CAuswertung brief = Get(1, "Jahresbrief");
    EXPECT_EQ(brief.NAME2, kNord);
    EXPECT_EQ(brief.NAME4, kNord);
    EXPECT_EQ(brief.USERNR2, 7);
    EXPECT_EQ(brief.ATTRNAME1, kKunden);
    EXPECT_EQ(brief.OUTNAME, kKunden);
    EXPECT_EQ(brief.SORTNAME, "Nach Name");
    EXPECT_EQ(Get(1, "Suche O'Neil").NAME1, kKunden);
    EXPECT_EQ(Get(2, "Grete's privat").NAME1, kKunden);
    EXPECT_EQ(Get(-1, "Für alle").NAME3, kNord);
    EXPECT_EQ(current.NAME1, kNord);
    EXPECT_EQ(current.NAME2, kKunden);
    // The table lock is released again.
    EXPECT_EQ(StripBlanked(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = "
                                 "'AUSWERTUNGEN'")),
              "");

    // The search filter's own rename, and the handing of a layout to the global owner.
    ASSERT_TRUE(evaluations.UpdateReferences(login, CIOAuswertungen::SearchFilter, 7, kKunden, -1,
                                             kNord, &current));
    const CAuswertung suche = Get(1, "Suche O'Neil");
    EXPECT_EQ(suche.USERNR1, -1);
    EXPECT_EQ(suche.NAME1, kNord);
    EXPECT_EQ(Get(1, "Jahresbrief").NAME2, kNord);
    ASSERT_TRUE(evaluations.UpdateReferences(login, CIOAuswertungen::Layout, 7, kKunden, -1,
                                             kKunden, &current));
    EXPECT_EQ(Get(1, "Jahresbrief").OUTUSERNR, -1);
    EXPECT_EQ(Get(1, "Jahresbrief").ATTRUSERNR1, 7);
    EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());
}

// Deleting the sort filter leaves the evaluation without order.
TEST_P(EvaluationReferencesTest, DeletedSortFilterLeavesNoOrder) {
    CIOAuswertungen evaluations(db.get());
    ASSERT_TRUE(evaluations.UpdateReferences(login, CIOAuswertungen::SortFilter, 7,
                                             QStringLiteral("Nach Name"), 0, QString(), &current));
    const CAuswertung brief = Get(1, "Jahresbrief");
    EXPECT_EQ(brief.SORTUSERNR, 0);
    EXPECT_TRUE(brief.SORTNAME.isEmpty());
    EXPECT_EQ(brief.NAME2, kKunden);
}

// Without the table lock nothing changes, the current evaluation neither, and the user is told.
TEST_P(EvaluationReferencesTest, RefusedWithoutTheTableLock) {
    SetLockHolder("AUSWERTUNGEN", kGrete);
    const CAuswertung before = current;
    CIOAuswertungen evaluations(db.get());
    services.messages.Answer({IDOK, IDOK});
    EXPECT_FALSE(evaluations.UpdateReferences(login, CIOAuswertungen::RangeFilter, 7, kKunden, 7,
                                              kNord, &current));
    EXPECT_TRUE(Differences(current, before).isEmpty());
    EXPECT_EQ(Get(1, "Jahresbrief").NAME2, kKunden);
    EXPECT_EQ(Get(-1, "Für alle").NAME3, kKunden);
    ASSERT_FALSE(Shown().isEmpty());
    EXPECT_EQ(Shown().last(), Msg(335));
    EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO WHERE TABLENAME = 'AUSWERTUNGEN'"), kGrete);
}

TES_DB_TEST_SUITE(StoredSettingsTest);
TES_DB_TEST_SUITE(EvaluationReferencesTest);
