// The settings archive on every backend and for each of its six kinds: the caller's entry found
// at opening, what is opened, stored as new or over an entry, made global or proposed and
// deleted; whose entries a user sees and may change; entries that another user holds; the
// evaluations' references that follow a moved or deleted entry; and what closing releases.

#include "DlgArchiv.h"

#include "DialogKeys.h"
#include "DialogScript.h"
#include "DrawListBox.h"
#include "EditLimits.h"
#include "FilterDialogTest.h"
#include "filters/IOAttrFilter.h"
#include "filters/IOAuswertungen.h"
#include "filters/IOBerFilter.h"
#include "filters/IODarstellungen.h"
#include "filters/IOSortFilter.h"
#include "filters/IOSuchFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace DlgArchivTestLocal {

using D = CDlgArchiv;
// The apostrophe goes through every SQL text built from this name, and Quoted doubles it there. As
// an entry's name it also puts the quoting of the code under test to work.
const QString kBrienListe = QStringLiteral("O'Brien Liste");
const QString kSchaefer = QStringLiteral("Jürgen Schäfer");
// Stands in INUSE next to each holder that the tests write, so a message that names the holder has
// to show exactly this time.
const QString kSince = QStringLiteral("03.04.2026 10:11:12");
// Colours are held as 0x00BBGGRR with blue in the high byte, so 0x00FF0000 is blue and 0x000000FF
// is red. The tests expect blue for global entries, red for proposed ones and 0 for the rest.
constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kRed = 0x000000FF;

// One kind's dialog on a record and table object of its own, as its opener hands them over.
class Archive {
public:
    // The kinds are owned and deleted through std::unique_ptr<Archive>, so the destructor has to
    // be virtual for the derived record and table object to be destroyed.
    virtual ~Archive() = default;
    // The dialog keeps plain pointers to the record and the table object inside this Archive, so
    // the Archive must outlive it. The tests declare the archive before the dialog, and locals are
    // destroyed in reverse order.
    virtual std::unique_ptr<D> Open(FakeFilterDocument* doc, CLogIn* login, CIOLogIn* logon) = 0;
    // A stored entry whose content is `content`.
    virtual void Store(int32_t owner, const QString& name, int32_t content, int makeGlobal = 0) = 0;
    // The caller's record names that entry and holds that content.
    virtual void SetCaller(int32_t owner, const QString& name, int32_t content) = 0;
    // The three Caller functions read the record that the dialog writes back into. After RunModal
    // they tell which entry the opener would go on with, independently of what the database holds.
    virtual int32_t CallerOwner() const = 0;
    virtual QString CallerName() const = 0;
    virtual int32_t CallerContent() const = 0;
    virtual CStoredSettingsTable& Table() = 0;
    // The width of the name column.
    virtual int NameWidth() const = 0;
};

// One body serves all six kinds. A Record needs USERNR, MAKEGLOBAL, the create and modify fields
// and a name in BEZ or NAME. An IO needs Add, NameOf and NameColumn and must convert to
// CStoredSettingsTable.
template <class Dialog, class Record, class IO> class ArchiveOf : public Archive {
public:
    // The member pointer picks the one integer field that stands for the entry's whole content, so
    // the tests can follow a single number from the record to the table and back.
    ArchiveOf(CExDatabase* db, int32_t Record::*content) : m_io(db), m_content(content) {}

    // Every dialog opened from one Archive gets the same m_caller and m_io. What one dialog leaves
    // in the record is therefore what the next one starts from, unless SetCaller is called in
    // between.
    std::unique_ptr<D> Open(FakeFilterDocument* doc, CLogIn* login, CIOLogIn* logon) override {
        auto dialog = std::make_unique<Dialog>();
        dialog->m_pDoc = doc;
        dialog->m_pLogIn = login;
        dialog->m_pIOLogIn = logon;
        dialog->m_pRecord = &m_caller;
        dialog->m_pIO = &m_io;
        return dialog;
    }
    // Writes the row directly, without a dialog. The fixed creator and dates differ from what a
    // logged-in user would leave, so a later change of MODIFYUSER shows. The default for
    // makeGlobal stands only in Archive, so calls must go through that type to leave it out. A
    // failed assertion leaves this function but not the test.
    void Store(int32_t owner, const QString& name, int32_t content, int makeGlobal) override {
        Record r;
        Key(&r, owner, name);
        r.*m_content = content;
        r.MAKEGLOBAL = makeGlobal;
        r.CREATEUSER = r.MODIFYUSER = QStringLiteral("Anlage");
        r.CREATEDATE = r.MODIFYDATE = QStringLiteral("01.02.2026 08:00:00");
        ASSERT_EQ(m_io.Add(r), 0) << name.toStdString();
    }
    // Changes the record in memory only and leaves its other fields as they are. Owner 0 with an
    // empty name stands for a caller who has no stored entry.
    void SetCaller(int32_t owner, const QString& name, int32_t content) override {
        Key(&m_caller, owner, name);
        m_caller.*m_content = content;
    }
    int32_t CallerOwner() const override { return m_caller.USERNR; }
    QString CallerName() const override { return IO::NameOf(m_caller); }
    int32_t CallerContent() const override { return m_caller.*m_content; }
    CStoredSettingsTable& Table() override { return m_io; }
    // Looks the name column up in the record's own field description, so the expected limit
    // follows the table definition. A name column without a description gives 0.
    int NameWidth() const override {
        for (const auto& text : Record::Fields().texts)
            if (QLatin1String(text.name) == m_io.NameColumn())
                return text.width;
        return 0;
    }

private:
    // The name field is chosen at compile time: BEZ where the record has such a member, otherwise
    // NAME. The branch not taken is discarded for that record type, so it need not compile there.
    static void Key(Record* r, int32_t owner, const QString& name) {
        r->USERNR = owner;
        if constexpr (requires { r->BEZ; })
            r->BEZ = name;
        else
            r->NAME = name;
    }

    IO m_io;
    Record m_caller;
    int32_t Record::*m_content;
};

// One row describes a kind for the tests that loop over all of them: how to build it, and where
// its behaviour differs from the others.
struct KindCase {
    const char* name;
    // A factory instead of a finished object, because each test needs a fresh caller record and a
    // table object on its own database connection.
    std::function<std::unique_ptr<Archive>(CExDatabase*)> make;
    const char* content; // the column of the content the archive passes through
    // True where a newly stored entry still carries the user's mark after Enter has closed the
    // dialog. Only sort filters and layouts do.
    bool newEntryHeld;
    // True for layouts alone: opening an entry also applies it in the document, and storing takes
    // over the creator of the document's layout.
    bool opensLayout;
};

// The order is part of the contract. ReferenceCase::kind indexes this array, SortFilters takes
// element 0 and the test of private settings takes element 4, so a new kind belongs at the end.
const KindCase kKinds[] = {
    {"sort filters",
     [](CExDatabase* db) {
         // The member given here and the column name further down must be the same field: Store
         // writes through the member, while Column reads the value back by the name.
         return std::make_unique<ArchiveOf<CDlgArchivSortFilter, CSortFilter, CIOSortFilter>>(
             db, &CSortFilter::FELDNR1);
     },
     "FELDNR1", true, false},
    {"range filters",
     [](CExDatabase* db) {
         return std::make_unique<ArchiveOf<CDlgArchivBerFilter, CBerFilter, CIOBerFilter>>(
             db, &CBerFilter::FELDNR1);
     },
     "FELDNR1", false, false},
    {"search filters",
     [](CExDatabase* db) {
         return std::make_unique<ArchiveOf<CDlgArchivSuchFilter, CSuchFilter, CIOSuchFilter>>(
             db, &CSuchFilter::FELDNR1);
     },
     "FELDNR1", false, false},
    {"attribute filters",
     [](CExDatabase* db) {
         return std::make_unique<ArchiveOf<CDlgArchivAttrFilter, CAttrFilter, CIOAttrFilter>>(
             db, &CAttrFilter::ANDMIT);
     },
     "ANDMIT", false, false},
    {"evaluations",
     [](CExDatabase* db) {
         return std::make_unique<ArchiveOf<CDlgArchivAuswertung, CAuswertung, CIOAuswertungen>>(
             db, &CAuswertung::NEG1);
     },
     "NEG1", false, false},
    {"layouts",
     [](CExDatabase* db) {
         return std::make_unique<ArchiveOf<CDlgArchivDarstellung, CDarstellung, CIODarstellungen>>(
             db, &CDarstellung::BREITELINKS);
     },
     "BREITELINKS", true, true},
};

// For the tests whose rules need checking on one kind only. It matches kReferences[0], which names
// the sort filter's columns in an evaluation.
std::unique_ptr<Archive> SortFilters(CExDatabase* db) {
    return kKinds[0].make(db);
}

CDrawListBox* ListOf(CTesDialog& d) {
    return d.Item<CDrawListBox>(D::IDC_LISTE);
}

// Rows come back as shown, with a leading space, the owner or the words for private or global, a
// colon and the name. The index in the result is the row number that Select takes.
QStringList Texts(CTesDialog& d) {
    QStringList texts;
    for (int i = 0; i < ListOf(d)->GetCount(); ++i)
        texts << ListOf(d)->GetText(i);
    return texts;
}

// Uses the same row order as Texts, so a row found there by its text can be looked up here by the
// same index.
QList<uint32_t> Colours(CTesDialog& d) {
    QList<uint32_t> colours;
    for (int i = 0; i < ListOf(d)->GetCount(); ++i)
        colours << ListOf(d)->GetItemColor(i);
    return colours;
}

// Joins the rows into one std::string, which gtest prints readably when a comparison fails.
std::string Str(const QStringList& list) {
    return list.join(QLatin1Char('|')).toStdString();
}

// A reference of an evaluation to an entry of one kind, read and written by its columns.
struct ReferenceCase {
    const char* name;
    size_t kind; // in kKinds
    // Range and search filters share USERNR1 and NAME1, and only this value tells them apart: 1
    // for a range filter, 0 for a search filter. A case with the wrong value would refer to an
    // entry of the other kind.
    int filterArt;
    int32_t CAuswertung::*owner;
    QString CAuswertung::*entry;
};

// Evaluations themselves, kind 4, have no case here, since these columns refer only to the other
// five kinds.
const ReferenceCase kReferences[] = {
    {"sort filter", 0, 1, &CAuswertung::SORTUSERNR, &CAuswertung::SORTNAME},
    {"range filter", 1, 1, &CAuswertung::USERNR1, &CAuswertung::NAME1},
    {"search filter", 2, 0, &CAuswertung::USERNR1, &CAuswertung::NAME1},
    {"attribute filter", 3, 1, &CAuswertung::ATTRUSERNR1, &CAuswertung::ATTRNAME1},
    {"layout", 5, 1, &CAuswertung::OUTUSERNR, &CAuswertung::OUTNAME},
};

class DlgArchivTest : public FilterDialogTest {
protected:
    CExDatabase* Db() { return logon->GetDB1(); }
    // Makes an SQL literal by doubling each apostrophe: O'Brien Liste becomes 'O''Brien Liste'. It
    // works on a copy, because replace changes the string in place.
    QString Quoted(const QString& text) {
        return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
               QLatin1Char('\'');
    }
    // The leading space lets callers append the condition directly to a statement. All three
    // values go into one arg call, which replaces them in a single pass, so a percent sign with a
    // digit inside a name is not taken for a placeholder.
    QString Key(Archive& a, int32_t owner, const QString& name) {
        return QStringLiteral(" where USERNR = %1 and %2 = %3")
            .arg(QString::number(owner), a.Table().NameColumn(), Quoted(name));
    }
    int Count(Archive& a, int32_t owner, const QString& name) {
        return Value(QStringLiteral("select count(*) from ") + a.Table().Table() +
                     Key(a, owner, name))
            .toInt();
    }
    // Reads past the dialog and the table object. The trimming removes padding, so a released mark
    // compares equal to QString() whether the column comes back empty or filled with blanks.
    QString Column(Archive& a, int32_t owner, const QString& name, const char* column) {
        return Value(QStringLiteral("select %1 from %2")
                         .arg(QLatin1String(column), a.Table().Table()) +
                     Key(a, owner, name))
            .trimmed();
    }
    // Sets the mark of a single entry, in the entry's own row. The lock on a whole table is a
    // different one and lies in DBINFO.
    void Hold(Archive& a, int32_t owner, const QString& name, const QString& holder) {
        Exec(QStringLiteral("update %1 set SEMAPHORE = %2, INUSE = %3")
                 .arg(a.Table().Table(), Quoted(holder), Quoted(kSince)) +
             Key(a, owner, name));
    }
    // The evaluations' table lock, held by user 2 logged on elsewhere.
    void HoldEvaluationsLock() {
        Exec(QStringLiteral("update ADMINUSER set AKTIVIN = 'T_________' where USERNR = 2"));
        Exec(QStringLiteral("update DBINFO set SEMAPHORE = %1, INUSE = %2 where TABLENAME = "
                            "'AUSWERTUNGEN'")
                 .arg(Quoted(kSchaefer), Quoted(kSince)));
    }
    // A stored evaluation of the owner whose reference of the case names (refOwner, refName).
    void StoreEvaluation(int32_t owner, const QString& name, const ReferenceCase& r,
                         int32_t refOwner, const QString& refName) {
        // Built through the record class, so the columns not set here keep the record's defaults.
        // The filter type has to go in together with the reference, as it decides what USERNR1 and
        // NAME1 point to.
        CAuswertung e;
        e.USERNR = owner;
        e.NAME = name;
        e.FILTERART = r.filterArt;
        e.OUTART = 1;
        e.*r.owner = refOwner;
        e.*r.entry = refName;
        ASSERT_EQ(CIOAuswertungen(Db()).Add(e), 0);
    }
    // Reads from the table and not from the document's evaluation, which the tests compare
    // separately. Returning owner and name as a pair checks both halves of the reference at once.
    QPair<int32_t, QString> StoredReference(int32_t owner, const QString& name,
                                            const ReferenceCase& r) {
        CAuswertung e;
        CIOAuswertungen(Db()).Read(owner, name, &e);
        return {e.*r.owner, e.*r.entry};
    }
    // Button labels are compared by text number. On the store button 45 goes with an unused name,
    // 46 with a selected entry he may change, 47 with the caller's own entry and 48 with an empty
    // name. On the take-over button 50 makes global and 51 proposes.
    QString Dlg(int number) { return texts.GetDlgText6(number); }
    // A delete that finds no row reports no data on some drivers.
    void Clear(const QString& table) {
        if (Value(QStringLiteral("select count(*) from ") + table) != QLatin1String("0"))
            Exec(QStringLiteral("delete from ") + table);
    }
};

// Each kind finds the caller's entry at opening and offers to change its content; stores it
// over the entry, opens another one into the caller's record, stores a new one and releases
// its marks and its table lock on every way out.
TEST_P(DlgArchivTest, EveryKindOpensStoresAndReleasesItsEntries) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        // All kinds share one document. Its counters start again here because the expectations
        // below are running totals per kind: one reload for each closed dialog, so 1, 2 and
        // finally 4.
        doc.reloads = 0;
        doc.appliedLayouts.clear();
        const auto archive = k.make(Db());
        Archive& a = *archive;
        // The contents 3, 5 and 9 differ from each other and from the caller's 7, so every value
        // found later shows which entry it came from.
        a.Store(1, kBrienListe, 3);
        a.Store(-1, QStringLiteral("Alle"), 5);
        a.Store(3, QStringLiteral("Drei"), 9);
        a.SetCaller(1, kBrienListe, 7);
        // DBINFO is keyed by m_strTable, while the helpers that read entries use Table() as the
        // name in their SQL.
        const QString lock = a.Table().m_strTable;
        // Puts the table lock in the user's own name before opening. It does not block him, and it
        // gives the dialog something to release that the test can see disappear.
        const auto holdLock = [&] {
            Exec(QStringLiteral("update DBINFO set SEMAPHORE = %1, INUSE = %2 where TABLENAME = %3")
                     .arg(Quoted(login.GetVollerName()), Quoted(kSince), Quoted(lock)));
        };
        // Only the text of a query. It is run anew at each check, so it reports the lock as it is
        // then.
        const QString lockHolder =
            QStringLiteral("select SEMAPHORE from DBINFO where TABLENAME = ") + Quoted(lock);
        // Entries of other users come first, then the user's own, then the global ones. Hence the
        // caller's entry is expected at row 1, and selecting row 2 further down opens the global
        // one.
        const QStringList rows = {QStringLiteral(" Hans-Peter Weiß: Drei"),
                                  QStringLiteral(" Privat: ") + kBrienListe,
                                  QStringLiteral(" Global: Alle")};

        // The caller's entry: its content is changed in place.
        holdLock();
        auto dialog = a.Open(&doc, &login, logon.get());
        CDialogScript script;
        script
            .Do([&](CTesDialog& d) {
                // This runs while the dialog is open, during RunModal; building the script only
                // collects the steps. The objects captured by reference must therefore still exist
                // at that point.
                EXPECT_EQ(Str(Texts(d)), Str(rows));
                EXPECT_EQ(ListOf(d)->GetCurSel(), 1);
                EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), kBrienListe);
                EXPECT_EQ(d.GetDlgItemText(D::IDC_SPEICHERN), Dlg(47));
                EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_UEBERNEHMEN));
                for (int id : {D::IDC_SPEICHERN, D::IDC_LOESCHEN, D::IDC_OEFFNEN})
                    EXPECT_TRUE(d.IsDlgItemEnabled(id)) << id;
                // While the dialog is open the selected entry carries the user's name. The same
                // column is expected to be empty once the dialog has closed.
                EXPECT_EQ(Column(a, 1, kBrienListe, "SEMAPHORE"), login.GetVollerName());
            })
            .Press(D::IDC_SPEICHERN)
            .Key(0, Qt::Key_Escape);
        // Storing does not end the dialog, and Escape afterwards does not undo it: the result is
        // IDCANCEL, yet the row has gone from 3 to the caller's 7.
        EXPECT_EQ(script.RunModal(*dialog).result, IDCANCEL);
        EXPECT_EQ(Count(a, 1, kBrienListe), 1);
        EXPECT_EQ(Column(a, 1, kBrienListe, k.content), QStringLiteral("7"));
        // A layout keeps the creator of the document's layout.
        EXPECT_EQ(Column(a, 1, kBrienListe, "CREATEUSER"),
                  k.opensLayout ? QString() : QStringLiteral("Anlage"));
        EXPECT_EQ(Column(a, 1, kBrienListe, "MODIFYUSER"), login.GetVollerName());
        EXPECT_EQ(Column(a, 1, kBrienListe, "SEMAPHORE"), QString());
        EXPECT_EQ(Value(lockHolder).trimmed(), QString());
        EXPECT_EQ(doc.reloads, 1);
        EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());

        // Another entry opened into the caller's record.
        holdLock();
        dialog = a.Open(&doc, &login, logon.get());
        CDialogScript open;
        open.Select(D::IDC_LISTE, 2).Press(D::IDC_OEFFNEN);
        // Opening ends the dialog with 0, neither IDOK nor IDCANCEL, so a caller can tell it from
        // both ways of closing.
        EXPECT_EQ(open.RunModal(*dialog).result, 0);
        EXPECT_EQ(a.CallerOwner(), -1);
        EXPECT_EQ(a.CallerName(), QStringLiteral("Alle"));
        // The caller's 7 has been replaced by the stored 5, along with owner and name.
        EXPECT_EQ(a.CallerContent(), 5);
        EXPECT_EQ(Column(a, -1, QStringLiteral("Alle"), "SEMAPHORE"), QString());
        EXPECT_EQ(Value(lockHolder).trimmed(), QString());
        EXPECT_EQ(doc.reloads, 2);
        using Layouts = QList<QPair<int32_t, QString>>;
        const Layouts layouts = {{-1, QStringLiteral("Alle")}};
        EXPECT_EQ(doc.appliedLayouts, k.opensLayout ? layouts : Layouts());

        // A new entry under a name of its own; Enter ends the dialog.
        a.SetCaller(0, QString(), 7);
        dialog = a.Open(&doc, &login, logon.get());
        CDialogScript add;
        add.Do([&](CTesDialog& d) {
               EXPECT_EQ(d.GetDlgItemText(D::IDC_SPEICHERN), Dlg(48)) << "not the caller's";
           })
            .SetText(D::IDC_NAME, QStringLiteral("Neu 1"))
            .Do([&](CTesDialog& d) {
                EXPECT_EQ(d.GetDlgItemText(D::IDC_SPEICHERN), Dlg(45));
                EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_LOESCHEN));
            })
            .Press(D::IDC_SPEICHERN)
            .Do([&](CTesDialog& d) {
                // After storing, the name field is empty and the store button disabled, so the
                // Enter that follows ends the dialog and does not store a second time.
                EXPECT_TRUE(Texts(d).contains(QStringLiteral(" Privat: Neu 1"))) << Str(Texts(d));
                EXPECT_EQ(d.GetDlgItemText(D::IDC_NAME), QString());
                EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_SPEICHERN));
            })
            .Key(D::IDC_NAME, Qt::Key_Return);
        EXPECT_EQ(add.RunModal(*dialog).result, IDOK);
        EXPECT_EQ(Count(a, 1, QStringLiteral("Neu 1")), 1);
        // Storing also makes the new entry the caller's own: the record had owner 0 and no name
        // when the dialog opened.
        EXPECT_EQ(a.CallerName(), QStringLiteral("Neu 1"));
        EXPECT_EQ(Column(a, 1, QStringLiteral("Neu 1"), "SEMAPHORE"),
                  k.newEntryHeld ? login.GetVollerName() : QString());
        EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());

        // The close box.
        dialog = a.Open(&doc, &login, logon.get());
        CDialogScript close;
        // Closing the window has to take the same way out as Escape, with the same result and one
        // more reload.
        close.Do([](CTesDialog& d) { d.close(); });
        EXPECT_EQ(close.RunModal(*dialog).result, IDCANCEL);
        EXPECT_EQ(doc.reloads, 4);
    }
}

// The name field of every kind takes no more than its column.
TEST_P(DlgArchivTest, TheNameOfEveryKindTakesNoMoreThanItsColumn) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        const auto archive = k.make(Db());
        auto dialog = archive->Open(&doc, &login, logon.get());
        QStringList problems;
        // Comparing the whole map also checks that the name is the only field reported with a
        // limit. Its width comes from the record's description, so a changed column needs no
        // change here.
        EXPECT_EQ(EditLimitsShown(*dialog, &problems),
                  (QMap<int, int>{{D::IDC_NAME, archive->NameWidth()}}));
        EXPECT_TRUE(problems.isEmpty()) << Str(problems);
    }
}

// Enter takes the entry (OK) and Escape cancels in every kind, after the focus was on each of
// its buttons; Alt with a letter types nothing into the name.
TEST_P(DlgArchivTest, EnterTakesTheEntryEscapeCancelsAndAltTypesNothing) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.name);
        const auto archive = k.make(Db());
        auto dialog = archive->Open(&doc, &login, logon.get());
        QStringList problems;
        EXPECT_EQ(DialogKeysShown(*dialog, &problems), (DialogKeys{IDOK, IDCANCEL, {}, {}, IDOK}));
        EXPECT_TRUE(problems.isEmpty()) << Str(problems);
    }
}

// "Neu" stores a global entry only where the radio button is there and enabled, and replaces
// a stored entry of the same owner and name without asking.
TEST_P(DlgArchivTest, NewEntriesAreGlobalOnlyWithTheRight) {
    // The owner in each row serves twice: an entry of that owner and name is stored beforehand,
    // and the dialog is expected to replace exactly that one.
    const struct {
        const char* name;
        int user;
        bool global;
        int select; // a row selected first, -1 none
        bool pressGlobal;
        int32_t owner;
        QString text;
        uint32_t colour;
    } cases[] = {
        {"administrator, global", 1, false, -1, true, -1, " Global: Neu X", kBlue},
        {"administrator, private", 1, false, -1, false, 1, " Privat: Neu X", 0},
        {"global right, global", 3, true, -1, true, -1, " Global: Neu X", kBlue},
        {"global right, after a global entry", 3, true, 1, false, 3, " Privat: Neu X", 0},
        {"clerk", 4, false, -1, false, 4, " Privat: Neu X", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the table is emptied first. Otherwise entries of
        // earlier cases would shift the rows and spoil the counts.
        Clear(QStringLiteral("SORTIERFILTER"));
        const auto archive = SortFilters(Db());
        archive->Store(-1, QStringLiteral("Alle"), 5);
        // The old content is 1 and the caller holds 8. A single row with 8 at the end proves a
        // replacement; a second row or a remaining 1 would show that the wrong entry was written.
        archive->Store(c.owner, QStringLiteral("Neu X"), 1);
        archive->SetCaller(0, QString(), 8);
        LogInAs(c.user, c.global);
        auto dialog = archive->Open(&doc, &login, logon.get());
        CDialogScript script;
        // Selecting comes before typing because a selection puts the entry's name into the field.
        // In the one case that selects, row 1 is a global entry, and the name typed afterwards
        // must still be stored as private.
        if (c.select >= 0)
            script.Select(D::IDC_LISTE, c.select);
        script.SetText(D::IDC_NAME, QStringLiteral("Neu X"));
        if (c.pressGlobal)
            script.Press(D::IDC_GLOBAL);
        script.Press(D::IDC_SPEICHERN)
            .Do([&](CTesDialog& d) {
                const int row = int(Texts(d).indexOf(c.text));
                // Stops this step when the row is missing, since indexOf then gives -1 and at()
                // must not be called with it.
                ASSERT_GE(row, 0) << Str(Texts(d));
                EXPECT_EQ(Colours(d).at(row), c.colour);
            })
            .Key(0, Qt::Key_Escape);
        const auto run = script.RunModal(*dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << Str(run.problems);
        EXPECT_EQ(Count(*archive, c.owner, QStringLiteral("Neu X")), 1);
        EXPECT_EQ(Column(*archive, c.owner, QStringLiteral("Neu X"), "FELDNR1"),
                  QStringLiteral("8"));
        EXPECT_EQ(archive->CallerOwner(), c.owner);
        EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());
    }
}

// Each user sees his own and the global entries, with the global right also the proposed ones,
// an administrator all; he changes his own entries only, and an administrator every entry.
TEST_P(DlgArchivTest, UsersSeeAndChangeTheEntriesTheirRightsAllow) {
    const auto archive = SortFilters(Db());
    archive->Store(1, QStringLiteral("Eins"), 1);
    archive->Store(-1, QStringLiteral("Alle"), 2);
    archive->Store(3, QStringLiteral("Drei"), 3);
    // The last argument marks the entry as proposed. That is why a user with the global right sees
    // it although it belongs to someone else, while the private entry of user 1 stays hidden from
    // him.
    archive->Store(4, QStringLiteral("Vier"), 4, 1);
    const QString vier = QStringLiteral(" Ayşe Özdemir: Vier");
    const struct {
        const char* name;
        int user;
        bool global;
        QStringList texts;
        QList<uint32_t> colours;
        int own;     // the row of an entry he may change
        int foreign; // the row of one he may not, -1 none
    } cases[] = {
        {"clerk", 3, false, {" Privat: Drei", " Global: Alle"}, {0, kBlue}, 0, 1},
        {"global right", 3, true, {vier, " Privat: Drei", " Global: Alle"}, {kRed, 0, kBlue}, 1, 0},
        {"administrator",
         1,
         false,
         {vier, " Hans-Peter Weiß: Drei", " Privat: Eins", " Global: Alle"},
         {kRed, 0, 0, kBlue},
         1,
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogInAs(c.user, c.global);
        auto dialog = archive->Open(&doc, &login, logon.get());
        CDialogScript script;
        script.Do([&](CTesDialog& d) {
            EXPECT_EQ(Str(Texts(d)), Str(c.texts));
            EXPECT_EQ(Colours(d), c.colours);
            // Exactly one of the two radio buttons is offered. User 1 is the administrator and has
            // the right even though the case does not set it.
            const bool right = c.global || c.user == 1;
            EXPECT_EQ(d.IsDlgItemVisible(D::IDC_GLOBAL), right);
            EXPECT_EQ(d.IsDlgItemVisible(D::IDC_VORSCHLAGEN), !right);
        });
        // The caller's record names no entry in this test, so an entry he may change is offered
        // for replacement, label 46, and not for a change of content, label 47.
        script.Select(D::IDC_LISTE, c.own).Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(D::IDC_SPEICHERN), Dlg(46));
            EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_LOESCHEN));
        });
        if (c.foreign >= 0) {
            // Neither by selecting it nor by typing its name back.
            const auto mayNotChange = [&](CTesDialog& d) {
                EXPECT_NE(d.GetDlgItemText(D::IDC_SPEICHERN), Dlg(46));
                EXPECT_NE(d.GetDlgItemText(D::IDC_SPEICHERN), Dlg(47));
                EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_LOESCHEN));
            };
            // Cuts off the owner in front of the first colon and blank: " Global: Alle" gives
            // "Alle", which is what the name field holds.
            const QString name = c.texts.at(c.foreign).section(QStringLiteral(": "), 1);
            // The x in between makes typing the name back a real change, so the dialog has to
            // judge the entry by its name alone. The press on the disabled delete button must do
            // nothing, which the count after the loop confirms.
            script.Select(D::IDC_LISTE, c.foreign)
                .Do(mayNotChange)
                .SetText(D::IDC_NAME, QStringLiteral("x"))
                .SetText(D::IDC_NAME, name)
                .Do(mayNotChange)
                .Press(D::IDC_LOESCHEN);
        }
        script.Key(0, Qt::Key_Escape);
        const auto run = script.RunModal(*dialog);
        EXPECT_TRUE(run.problems.isEmpty()) << Str(run.problems);
    }
    // All four entries are still there after every user has tried to delete a foreign one.
    EXPECT_EQ(Value(QStringLiteral("select count(*) from SORTIERFILTER")), QStringLiteral("4"));
}

// A clerk proposes his entry; a user with the global right sees it red and makes it global,
// and the references in every evaluation follow it; then everybody sees it blue.
TEST_P(DlgArchivTest, AProposedEntryIsMadeGlobalByAUserWithTheRight) {
    const auto archive = SortFilters(Db());
    const ReferenceCase& r = kReferences[0];
    archive->Store(3, QStringLiteral("Vorschlag"), 1);
    // The evaluation is global but refers to the private entry of user 3. It must follow the move
    // although it belongs neither to him nor to the user who makes the entry global.
    StoreEvaluation(-1, QStringLiteral("Für alle"), r, 3, QStringLiteral("Vorschlag"));
    evaluation.*r.owner = 3;
    evaluation.*r.entry = QStringLiteral("Vorschlag");

    LogInAs(3);
    auto dialog = archive->Open(&doc, &login, logon.get());
    CDialogScript propose;
    // The radio button only chooses; nothing is written until the take-over button is pressed,
    // whose label then names the action.
    propose.Select(D::IDC_LISTE, 0)
        .Press(D::IDC_VORSCHLAGEN)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(D::IDC_UEBERNEHMEN), Dlg(51));
            EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_UEBERNEHMEN));
        })
        .Press(D::IDC_UEBERNEHMEN)
        .Key(0, Qt::Key_Escape);
    EXPECT_TRUE(propose.RunModal(*dialog).problems.isEmpty());
    // A proposal sets the flag alone. The entry is still found under owner 3.
    EXPECT_EQ(Column(*archive, 3, QStringLiteral("Vorschlag"), "MAKEGLOBAL"), QStringLiteral("1"));

    LogInAs(4, true);
    dialog = archive->Open(&doc, &login, logon.get());
    CDialogScript globalise;
    globalise
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(Texts(d), QStringList{QStringLiteral(" Hans-Peter Weiß: Vorschlag")});
            EXPECT_EQ(Colours(d), QList<uint32_t>{kRed});
        })
        .Select(D::IDC_LISTE, 0)
        .Press(D::IDC_GLOBAL)
        .Do([&](CTesDialog& d) {
            EXPECT_EQ(d.GetDlgItemText(D::IDC_UEBERNEHMEN), Dlg(50));
            EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_UEBERNEHMEN));
        })
        .Press(D::IDC_UEBERNEHMEN)
        .Key(0, Qt::Key_Escape);
    EXPECT_TRUE(globalise.RunModal(*dialog).problems.isEmpty());
    // Owner and name are the key, so making the entry global moves it from (3, Vorschlag) to (-1,
    // Vorschlag). The old key must be gone and the flag is back at 0.
    EXPECT_EQ(Count(*archive, 3, QStringLiteral("Vorschlag")), 0);
    EXPECT_EQ(Column(*archive, -1, QStringLiteral("Vorschlag"), "MAKEGLOBAL"), QStringLiteral("0"));
    const QPair<int32_t, QString> global{-1, QStringLiteral("Vorschlag")};
    EXPECT_EQ(StoredReference(-1, QStringLiteral("Für alle"), r), global);
    EXPECT_EQ(qMakePair(evaluation.*r.owner, evaluation.*r.entry), global);

    // The former owner and a user who had no part in it must see the same row: the entry no longer
    // counts as private for user 3.
    for (int user : {3, 2}) {
        LogInAs(user);
        dialog = archive->Open(&doc, &login, logon.get());
        CDialogScript look;
        look.Do([&](CTesDialog& d) {
                EXPECT_EQ(Texts(d), QStringList{QStringLiteral(" Global: Vorschlag")});
                EXPECT_EQ(Colours(d), QList<uint32_t>{kBlue});
            })
            .Key(0, Qt::Key_Escape);
        look.RunModal(*dialog);
    }
    EXPECT_TRUE(Shown().isEmpty()) << Str(Shown());
}

// Replacing an entry by a global one moves every reference to it, in the stored evaluations
// and in the document's; deleting it clears them. While another user holds the evaluations'
// lock the entry is neither moved nor deleted and no reference changes.
TEST_P(DlgArchivTest, ReferencesFollowTheEntryOrItStays) {
    for (const bool lockHeld : {false, true}) {
        for (const ReferenceCase& r : kReferences) {
            if (lockHeld && r.kind != 0)
                continue;
            SCOPED_TRACE(std::string(r.name) + (lockHeld ? ", lock held" : ""));
            // Messages add up over all rounds of the test, so only growth since this point says
            // something about the current round.
            const qsizetype shownBefore = Shown().size();
            Clear(QStringLiteral("AUSWERTUNG"));
            const auto archive = kKinds[r.kind].make(Db());
            Archive& a = *archive;
            Clear(a.Table().Table());
            // The apostrophe makes sure that moving and clearing references also copes with a name
            // that needs quoting.
            const QString ref = QStringLiteral("Ref'erenz");
            a.Store(1, ref, 2);
            a.SetCaller(0, QString(), 6);
            // One evaluation refers to the entry and the other to nothing. The second must keep
            // owner 0 and an empty name, which shows that only matching references are changed.
            StoreEvaluation(1, QStringLiteral("Meine"), r, 1, ref);
            StoreEvaluation(2, QStringLiteral("Andere"), r, 0, QString());
            // The previous round left its reference in the document's evaluation, possibly in
            // other columns, so it starts from an empty record.
            evaluation = CAuswertung();
            evaluation.FILTERART = r.filterArt;
            evaluation.*r.owner = 1;
            evaluation.*r.entry = ref;
            if (lockHeld) {
                HoldEvaluationsLock();
                // Answers for two messages, as the dialog runs twice below and both the
                // replacement and the deletion are refused.
                services.messages.Answer({IDOK, IDOK});
            }
            const QPair<int32_t, QString> before{1, ref};
            // Without the lock the reference goes from (1, Ref'erenz) to (-1, Ref'erenz) and after
            // deletion to (0, empty). With the lock it stays at the first value throughout.
            const QPair<int32_t, QString> moved = lockHeld ? before : qMakePair(-1, ref);
            const QPair<int32_t, QString> cleared = lockHeld ? before : qMakePair(0, QString());
            const QPair<int32_t, QString> empty{0, QString()};

            auto dialog = a.Open(&doc, &login, logon.get());
            CDialogScript replace;
            replace.Select(D::IDC_LISTE, 0)
                .Do([&](CTesDialog& d) { EXPECT_EQ(d.GetDlgItemText(D::IDC_SPEICHERN), Dlg(46)); })
                .Press(D::IDC_GLOBAL)
                .Press(D::IDC_SPEICHERN)
                .Key(0, Qt::Key_Escape);
            EXPECT_TRUE(replace.RunModal(*dialog).problems.isEmpty());
            EXPECT_EQ(Count(a, -1, ref), lockHeld ? 0 : 1);
            EXPECT_EQ(Count(a, 1, ref), lockHeld ? 1 : 0);
            if (!lockHeld) {
                EXPECT_EQ(Column(a, -1, ref, kKinds[r.kind].content), QStringLiteral("6"));
            }
            EXPECT_EQ(StoredReference(1, QStringLiteral("Meine"), r), moved);
            EXPECT_EQ(StoredReference(2, QStringLiteral("Andere"), r), empty);
            EXPECT_EQ(qMakePair(evaluation.*r.owner, evaluation.*r.entry), moved);

            dialog = a.Open(&doc, &login, logon.get());
            CDialogScript remove;
            // The table holds one entry at this point, whether it was moved or not, so row 0 is
            // right in both rounds.
            remove.Select(D::IDC_LISTE, 0).Press(D::IDC_LOESCHEN).Key(0, Qt::Key_Escape);
            EXPECT_TRUE(remove.RunModal(*dialog).problems.isEmpty());
            // The entry is looked up under the owner it has after the first dialog: -1 when it was
            // moved, 1 when the lock kept it in place.
            EXPECT_EQ(Count(a, moved.first, ref), lockHeld ? 1 : 0);
            EXPECT_EQ(StoredReference(1, QStringLiteral("Meine"), r), cleared);
            EXPECT_EQ(StoredReference(2, QStringLiteral("Andere"), r), empty);
            EXPECT_EQ(qMakePair(evaluation.*r.owner, evaluation.*r.entry), cleared);
            EXPECT_EQ(Shown().size() > shownBefore, lockHeld) << Str(Shown());
        }
    }
}

// An entry that another user holds names him in red in the list's tool tip and is neither
// stored over nor deleted; a delete that the table refuses leaves the references.
TEST_P(DlgArchivTest, AnEntryHeldByAnotherUserStaysAsItIs) {
    const auto archive = SortFilters(Db());
    const ReferenceCase& r = kReferences[0];
    const QString name = QStringLiteral("Gesperrt");
    archive->Store(1, name, 2);
    Hold(*archive, 1, name, kSchaefer);
    archive->SetCaller(1, name, 6);
    StoreEvaluation(1, QStringLiteral("Meine"), r, 1, name);
    evaluation.*r.owner = 1;
    evaluation.*r.entry = name;
    // Built from the same holder and time that Hold has written, so the check covers the inserted
    // values as well as the choice of message.
    const QString held = CTextTable::Format(Msg(825), {kSchaefer, kSince});

    services.messages.Answer(IDOK);
    auto dialog = archive->Open(&doc, &login, logon.get());
    const auto unchangeable = [&](CTesDialog& d) {
        // The script hands over the base class, while the tool tip functions belong to the archive
        // dialog. The cast holds because only such a dialog runs this script.
        auto& archiv = static_cast<D&>(d);
        EXPECT_TRUE(archiv.ToolTipWarns());
        // Only the first eight characters of the message are compared here and the end separately,
        // so the part between them is left open.
        EXPECT_TRUE(archiv.ToolTipText().startsWith(Msg(358).left(8)))
            << archiv.ToolTipText().toStdString();
        EXPECT_TRUE(archiv.ToolTipText().endsWith(held)) << archiv.ToolTipText().toStdString();
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_SPEICHERN));
        EXPECT_FALSE(d.IsDlgItemEnabled(D::IDC_LOESCHEN));
    };
    CDialogScript script;
    script.Do(unchangeable)
        .Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_OEFFNEN)); })
        .SetText(D::IDC_NAME, QStringLiteral("Gesperrt 2"))
        .Do([](CTesDialog& d) { EXPECT_TRUE(d.IsDlgItemEnabled(D::IDC_SPEICHERN)); })
        .SetText(D::IDC_NAME, name)
        .Do(unchangeable)
        // As if the buttons had been pressed all the same.
        .Do([](CTesDialog& d) { d.SendNotify(D::IDC_SPEICHERN, Notify::Clicked); })
        .Select(D::IDC_LISTE, 0)
        .Do([](CTesDialog& d) { d.SendNotify(D::IDC_LOESCHEN, Notify::Clicked); })
        .Key(0, Qt::Key_Escape);
    // The notifications above go straight to the dialog although the buttons are disabled, so its
    // handlers have to refuse by themselves. The stored 2 has not become the caller's 6, and a
    // single message was shown.
    EXPECT_TRUE(script.RunModal(*dialog).problems.isEmpty());
    EXPECT_EQ(Column(*archive, 1, name, "FELDNR1"), QStringLiteral("2"));
    EXPECT_EQ(Column(*archive, 1, name, "SEMAPHORE"), kSchaefer);
    EXPECT_EQ(Shown(), QStringList{held});
    const QPair<int32_t, QString> before{1, name};
    EXPECT_EQ(StoredReference(1, QStringLiteral("Meine"), r), before);
    EXPECT_EQ(qMakePair(evaluation.*r.owner, evaluation.*r.entry), before);
}

// An evaluation that names a private setting can be neither made global nor proposed; an
// evaluation stored as global over a private one leaves the private one.
TEST_P(DlgArchivTest, EvaluationsNamingPrivateSettingsStayPrivate) {
    const auto archive = kKinds[4].make(Db());
    // Written through the record class because Store sets only the content and no reference. No
    // sort filter of that name is stored in this test; the owner in the reference is what makes it
    // private.
    CAuswertung privat;
    privat.USERNR = 1;
    privat.NAME = QStringLiteral("Privat");
    privat.SORTUSERNR = 1;
    privat.SORTNAME = QStringLiteral("Meine");
    ASSERT_EQ(CIOAuswertungen(Db()).Add(privat), 0);
    archive->Store(1, QStringLiteral("Offen"), 1);
    // Both entries belong to user 1 and are listed by name, so Offen is row 0 and Privat is row 1.
    // The case that stores something comes last, after the other has used the row numbers.
    const struct {
        const char* name;
        int row;
        bool radios;
    } cases[] = {{"names a private sort filter", 1, false}, {"names none", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = archive->Open(&doc, &login, logon.get());
        CDialogScript script;
        script.Select(D::IDC_LISTE, c.row).Do([&](CTesDialog& d) {
            EXPECT_EQ(d.IsDlgItemEnabled(D::IDC_GLOBAL), c.radios);
            EXPECT_EQ(d.IsDlgItemEnabled(D::IDC_PRIVAT), c.radios);
        });
        if (c.radios)
            script.Press(D::IDC_GLOBAL).Press(D::IDC_SPEICHERN);
        script.Key(0, Qt::Key_Escape);
        EXPECT_TRUE(script.RunModal(*dialog).problems.isEmpty());
    }
    // Both entries exist side by side afterwards. For the other kinds the same steps move the
    // entry, so that nothing is left under the old owner.
    EXPECT_EQ(Count(*archive, 1, QStringLiteral("Offen")), 1);
    EXPECT_EQ(Count(*archive, -1, QStringLiteral("Offen")), 1);
}

// TEST_P only describes the tests; this line instantiates them for the database backends.
TES_DB_TEST_SUITE(DlgArchivTest);

} // namespace DlgArchivTestLocal
