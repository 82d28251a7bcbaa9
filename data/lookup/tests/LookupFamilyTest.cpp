// Every lookup table object runs the same writer and reader steps against its own columns: one
// table of the objects, and each step run on each of them, so that a wrong column, key or
// table lock of any one object shows.

#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOKommMedien.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "testing/LookupTestFixture.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace {

// One table object with one record of its own, reached through the steps every object has.
class Lookup {
public:
    // The objects are owned and deleted through std::unique_ptr<Lookup>, which needs a virtual
    // destructor to destroy the derived object.
    virtual ~Lookup() = default;
    virtual int Lock(const QString& user) = 0;
    virtual int Unlock(const QString& user) = 0;
    // Returns an empty text when the name fits, otherwise the message about the cut. It also
    // resets the key to 0, so a key is set only afterwards.
    virtual QString MakeNew(const QString& text, const CLogIn* pLogIn) = 0;
    // The rank decides the list order: the name for most objects, the priority for the
    // communication kinds.
    virtual void SetRank(int rank) = 0;
    // With newNumber the object looks for the smallest free key and requires the lock; without it
    // the row goes in under the key already in the record. The result is the key, or 0 when the
    // lock is missing.
    virtual int Add(bool newNumber) = 0;
    virtual int Modify() = 0;
    // Replaces the whole record, also when no row has the key: then the fields are emptied.
    virtual int Read(int key) = 0;
    virtual int List(QList<uint32_t>* keys, QStringList* names) = 0;
    virtual QString CreatedText() const = 0;

    // The accessors give references into the held record, so a test can check a field and also
    // change it before the next Add or Modify.
    virtual int32_t& Key() = 0;
    virtual QString& Name() = 0;
    virtual QString& CreateUser() = 0;
    virtual QString& CreateDate() = 0;
    virtual QString& ModifyUser() = 0;
    virtual QString& ModifyDate() = 0;
};

// The records name their key and name fields differently, so pointers to members pick them at
// compile time. The four fields for creation and change have the same names in each record and are
// reached directly.
template <class IO, class Record, int32_t Record::*KeyField, QString Record::*NameField>
class LookupOf : public Lookup {
public:
    explicit LookupOf(CExDatabase* pDB) : m_io(pDB) {}
    int Lock(const QString& user) override { return m_io.Lock(user); }
    int Unlock(const QString& user) override { return m_io.Unlock(user); }
    QString MakeNew(const QString& text, const CLogIn* pLogIn) override {
        return m_io.MakeNew(&m_record, text, pLogIn);
    }
    void SetRank(int rank) override {
        // The branch is dropped at compile time for the other record types, so they need no
        // KommPrior. For them the rank has no effect and the name alone orders the list.
        if constexpr (std::is_same_v<Record, CKommMedium>)
            m_record.KommPrior = rank;
    }
    int Add(bool newNumber) override { return m_io.Add(&m_record, newNumber); }
    int Modify() override { return m_io.Modify(&m_record); }
    int Read(int key) override { return m_io.Read(key, &m_record); }
    int List(QList<uint32_t>* keys, QStringList* names) override { return m_io.List(keys, names); }
    QString CreatedText() const override { return m_io.CreatedText(m_record); }

    int32_t& Key() override { return m_record.*KeyField; }
    QString& Name() override { return m_record.*NameField; }
    QString& CreateUser() override { return m_record.CreateUser; }
    QString& CreateDate() override { return m_record.CreateDate; }
    QString& ModifyUser() override { return m_record.ModifyUser; }
    QString& ModifyDate() override { return m_record.ModifyDate; }

private:
    IO m_io;
    // The one record lives as long as the object and links the steps: MakeNew fills it, Add stores
    // it and puts the key in, Modify writes it back.
    Record m_record;
};

// What the shared steps need to know about one object: where its rows lie, how its errors are
// labelled and how to create it.
struct Family {
    const char* object;
    const char* table; // the table and its DBINFO lock row
    const char* keyColumn;
    const char* nameColumn;
    // The longest name in characters that MakeNew takes over without cutting.
    int nameWidth;
    // The text that the message of a failed Read or List must contain. It is the label the object
    // really reports, which need not match the method called.
    const char* readContext;
    const char* listContext;
    // Hides the concrete types, so that objects of different classes fit into one array. Each call
    // builds a new object with an empty record.
    std::function<std::unique_ptr<Lookup>(CExDatabase*)> make;
};

template <class IO, class Record, int32_t Record::*KeyField, QString Record::*NameField>
std::function<std::unique_ptr<Lookup>(CExDatabase*)> Maker() {
    // The lambda captures nothing: all that sets one object apart is in the template arguments.
    return [](CExDatabase* pDB) -> std::unique_ptr<Lookup> {
        return std::make_unique<LookupOf<IO, Record, KeyField, NameField>>(pDB);
    };
}

// A further table object joins all the tests below by one more entry here. Two labels do not
// follow the method names: CIOZusaetze reports Read as List1, and CIOKommMedien reports List as
// Add.
const Family kFamilies[] = {
    {"CIOAnreden", "VGANREDEN", "ANREDENR", "ANREDEBEZ", 50, "CIOAnreden::Read", "CIOAnreden::List",
     Maker<CIOAnreden, CAnrede, &CAnrede::AnredeNr, &CAnrede::AnredeBez>()},
    {"CIOBAnreden", "VGBRIEFANREDEN", "BANR", "BABEZ", 50, "CIOBAnreden::Read", "CIOBAnreden::List",
     Maker<CIOBAnreden, CBAnrede, &CBAnrede::BANr, &CBAnrede::BABez>()},
    {"CIOBerufe", "VGBERUFE", "BERUFNR", "BERUFBEZ", 50, "CIOBerufe::Read", "CIOBerufe::List",
     Maker<CIOBerufe, CBeruf, &CBeruf::BerufNr, &CBeruf::BerufBez>()},
    {"CIOZusaetze", "VGZUSATZ", "ZUSATZNR", "ZUSATZBEZ", 50, "CIOZusaetze::List1",
     "CIOZusaetze::List", Maker<CIOZusaetze, CZusatz, &CZusatz::ZusatzNr, &CZusatz::ZusatzBez>()},
    {"CIOTitel", "VGTITEL", "TITELNR", "TITELKURZBEZ", 20, "CIOTitel::Read", "CIOTitel::List",
     Maker<CIOTitel, CTitel, &CTitel::TitelNr, &CTitel::TitelKurzBez>()},
    {"CIOPositionen", "VGPOSITIONEN", "POSITIONNR", "POSITIONBEZ", 50, "CIOPositionen::Read",
     "CIOPositionen::List",
     Maker<CIOPositionen, CPosition, &CPosition::PositionNr, &CPosition::PositionBez>()},
    {"CIOKommMedien", "KOMMUNIKATION", "KOMMNR", "KOMMBEZ", 40, "CIOKommMedien::Read",
     "CIOKommMedien::Add",
     Maker<CIOKommMedien, CKommMedium, &CKommMedium::KommNr, &CKommMedium::KommBez>()},
};

class LookupFamilyTest : public LookupTest {
protected:
    QString Me() const { return login.GetVollerName(); }

    // Rows under the keys 1, 2 and 4, added with their own keys, in list ranks 3, 1 and 4.
    void AddThreeRows(Lookup& table) {
        const struct {
            int key;
            const char* name;
            int rank;
        } rows[] = {{1, "Charlie", 3}, {2, "Alpha", 1}, {4, "Delta", 4}};
        // Key 3 stays free between the rows, which is the gap that Add with a new number has to
        // find.
        for (const auto& row : rows) {
            table.MakeNew(QString::fromLatin1(row.name), &login);
            // Rank and key are set after MakeNew, because it resets the key to 0 and gives a
            // communication kind its default priority.
            table.SetRank(row.rank);
            table.Key() = row.key;
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_EQ(table.Add(false), row.key) << row.name;
        }
    }

    // Reads a column by plain SQL past the object, so a wrong column used by both Add and Read
    // still shows.
    QString Column(const Family& f, const char* column, int key) {
        return Value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                         .arg(QLatin1String(column), QLatin1String(f.table),
                              QLatin1String(f.keyColumn), QString::number(key)));
    }
};

TEST_P(LookupFamilyTest, AddTakesTheSmallestFreeNumberAndListsComeInOrder) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.object);
        auto table = f.make(db.get());
        ASSERT_EQ(table->Lock(Me()), 1);
        AddThreeRows(*table);
        table->MakeNew(QStringLiteral("Bravo"), &login);
        table->SetRank(2);
        // The keys 1, 2 and 4 are taken, so the new row must get 3 and not 5.
        EXPECT_EQ(table->Add(true), 3);
        EXPECT_EQ(table->Key(), 3);

        // Old entries in the lists, to show that List empties them before it fills them.
        QList<uint32_t> keys{99};
        QStringList names{"stale"};
        EXPECT_EQ(table->List(&keys, &names), SQL_NO_DATA);
        // Alpha, Bravo, Charlie and Delta have the keys 2, 3, 1 and 4; for the communication kinds
        // the ranks 1 to 4 give the same order.
        EXPECT_EQ(keys, (QList<uint32_t>{2, 3, 1, 4}));
        EXPECT_EQ(names, (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
        EXPECT_EQ(table->Unlock(Me()), 1);
        EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
    }
}

TEST_P(LookupFamilyTest, ReadAndModifyKeepTheTextsAsTheyAre) {
    // Each special character could break a statement put together as text: the quote ends an SQL
    // literal, "%1" is a placeholder for QString::arg, and the backslash and umlauts could be
    // altered on the way.
    const QString name = QStringLiteral("O'Brien 50%1 Müß\\");
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.object);
        auto table = f.make(db.get());
        ASSERT_EQ(table->Lock(Me()), 1);
        table->MakeNew(name, &login);
        const int key = table->Add(true);
        ASSERT_EQ(key, 1);
        EXPECT_EQ(table->Name(), name); // the record keeps its plain text
        EXPECT_EQ(Column(f, f.nameColumn, key), name);
        const QString created = table->CreateDate();

        // Modify writes the name and the change, never who created the row and when.
        ASSERT_EQ(table->Read(key), 0);
        // A per cent sign and a digit stay text: nothing fills them as a further place.
        table->Name() = QStringLiteral("100%1 sicher %2");
        // The wrong creator and date stand only in the record. The next Read must bring back the
        // original ones, which shows that Modify left both columns alone.
        table->CreateUser() = QStringLiteral("Someone Else");
        table->CreateDate() = QStringLiteral("01.01.1999 00:00:00");
        table->ModifyDate() = QStringLiteral("24.12.2026 18:00:00");
        EXPECT_EQ(table->Modify(), 1);
        ASSERT_EQ(table->Read(key), 0);
        EXPECT_EQ(table->Key(), key);
        EXPECT_EQ(table->Name(), "100%1 sicher %2");
        EXPECT_EQ(table->CreateUser(), Me());
        EXPECT_EQ(table->CreateDate(), created);
        EXPECT_EQ(table->ModifyUser(), Me());
        EXPECT_EQ(table->ModifyDate(), "24.12.2026 18:00:00");

        // A key without a row empties the record.
        EXPECT_EQ(table->Read(77), SQL_NO_DATA);
        EXPECT_EQ(table->Key(), 0);
        EXPECT_TRUE(table->Name().isEmpty());
        EXPECT_TRUE(table->CreateUser().isEmpty());
        EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
    }
}

TEST_P(LookupFamilyTest, WritersWithoutTheLockAreRefusedWithMessage337) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.object);
        // The messages of all objects pile up within one test, so each round looks only at those
        // added after this point.
        const qsizetype before = Shown().size();
        auto table = f.make(db.get());
        ASSERT_EQ(table->Lock(Me()), 1);
        table->MakeNew(QStringLiteral("Alt"), &login);
        ASSERT_EQ(table->Add(true), 1);

        // The lock row changes hands without the object being told, so the refusals below show
        // that a writer looks at the stored holder and does not rely on its own earlier Lock.
        SetLockHolder(QString::fromLatin1(f.table), QStringLiteral("Bernd Other"));
        services.messages.Answer({IDOK, IDOK});
        table->Name() = QStringLiteral("Neu");
        EXPECT_EQ(table->Modify(), 0);
        table->MakeNew(QStringLiteral("Noch einer"), &login);
        EXPECT_EQ(table->Add(true), 0);
        EXPECT_EQ(Shown().mid(before), (QStringList{Msg(337), Msg(337)}));
        // The old name and the count of 1 show that neither the refused change nor the refused new
        // row reached the table.
        EXPECT_EQ(Column(f, f.nameColumn, 1), "Alt");
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(f.table))),
                  "1");

        // A row under its own key goes in without a look at the lock.
        table->Key() = 9;
        EXPECT_EQ(table->Add(false), 9);
        EXPECT_EQ(Shown().size(), before + 2);
    }
}

TEST_P(LookupFamilyTest, MakeNewCutsWithAStarAndCreatedTextNamesTheAuthors) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.object);
        auto table = f.make(db.get());
        // A name of exactly the full width must pass unchanged. An umlaut takes two bytes in
        // UTF-8, so a limit counted in bytes would cut this text.
        const QString exact(f.nameWidth, QChar(0x00C4));
        EXPECT_EQ(table->MakeNew(exact, &login), QString());
        EXPECT_EQ(table->Name(), exact);

        const QString longer = exact + QStringLiteral("xyz");
        // A key left over from earlier use, so that the 0 below shows the reset.
        table->Key() = 5;
        EXPECT_EQ(table->MakeNew(longer, &login), Msg(812, {longer, "3"}) + "\n");
        // For a width of 50 the text has 53 characters: 3 are too many, and 49 plus the star give
        // 50 again. For the titles it is 23, cut to 19 plus the star.
        EXPECT_EQ(table->Name(), exact.left(f.nameWidth - 1) + "*");
        EXPECT_EQ(table->Key(), 0);
        EXPECT_EQ(table->CreateUser(), Me());
        EXPECT_EQ(table->ModifyUser(), Me());
        // 19 is the length of a date with time such as "01.01.2026 08:00:00".
        EXPECT_EQ(table->CreateDate().size(), 19);
        // A new record counts as changed at the moment it was created, with one and the same time
        // in both fields.
        EXPECT_EQ(table->ModifyDate(), table->CreateDate());

        table->CreateUser() = QStringLiteral("Carl Creator");
        table->CreateDate() = QStringLiteral("01.01.2026 08:00:00");
        // A user of a single blank counts as no user: it reaches message 358 as an empty text.
        table->ModifyUser() = QStringLiteral(" ");
        table->ModifyDate() = QStringLiteral("02.01.2026 09:00:00");
        EXPECT_EQ(table->CreatedText(), Msg(358, {"Carl Creator", "01.01.2026 08:00:00", "\n", "",
                                                  "02.01.2026 09:00:00"}));
    }
}

TEST_P(LookupFamilyTest, FailedStatementsAreReportedUnderTheObjectsContexts) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.object);
        auto table = f.make(db.get());
        Exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(f.table)));
        const qsizetype before = Shown().size();
        services.messages.Answer({IDNO, IDNO});
        // SQL_SUCCEEDED is also false for a missing row, so the result alone does not prove an
        // error; the two messages checked below do.
        EXPECT_FALSE(SQL_SUCCEEDED(table->Read(1)));
        QList<uint32_t> keys;
        QStringList names;
        EXPECT_FALSE(SQL_SUCCEEDED(table->List(&keys, &names)));
        // After a failed List the caller holds no keys and cannot work on with half a list.
        EXPECT_TRUE(keys.isEmpty());
        const QStringList shown = Shown().mid(before);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_TRUE(shown.at(0).contains(QLatin1String(f.readContext)))
            << shown.at(0).toStdString();
        EXPECT_TRUE(shown.at(1).contains(QLatin1String(f.listContext)))
            << shown.at(1).toStdString();
    }
}

} // namespace

// The parameter does not choose the table object: each case goes through all of kFamilies by
// itself.
TES_DB_TEST_SUITE(LookupFamilyTest);
