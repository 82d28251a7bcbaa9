// The attributes' table object: reads, lists and writes of ATTRIBUTE, the count of other
// holders of a once-only attribute, the warning texts of an address, the attribute tree and
// the rewrite of one attribute over many addresses and filters.

#include "address/IOAttribute.h"
#include "core/DataDialogs.h"
#include "testing/LookupTestFixture.h"

#include <QDate>
#include <QRegularExpression>
#include <memory>
#include <vector>

namespace {

// One flag column with no attribute set. Each of the two columns has 250 places, so a pair of them
// covers attributes 1 to 500. Tests also write it into rows and count the rows equal to it, so its
// length has to match the stored columns.
const QString kZeros = QString(250, QLatin1Char('0'));

// The two flag strings with `flag` at the place of each attribute.
struct Flags {
    QString attr1 = kZeros;
    QString attr2 = kZeros;
    // Attribute 250 still belongs to the first column and 251 is the first of the second. The
    // place inside the column comes from the tested class itself. Returning the object lets calls
    // be chained, as in Flags().Set(5).Set(1, '2'); in filters the character '2' marks an
    // exclusion.
    Flags& Set(int attribute, char flag = '1') {
        (attribute > 250 ? attr2 : attr1)[CIOAttribute::FlagPlace(attribute)] = QLatin1Char(flag);
        return *this;
    }
};

class IOAttributeTest : public LookupTest {
protected:
    // The base set-up runs first so that the values set here are the ones that stand. User 1 owns
    // the pool rows which the pool tests expect to be changed.
    void SetUp() override {
        LookupTest::SetUp();
        login.SetUserNr(1);
        login.SetLikeWildcard(QStringLiteral("%"));
    }
    void TearDown() override {
        // The prompt set by the derived fixture captures that fixture's this pointer and is kept
        // outside the object. It has to be taken out here, or a later test could call into a
        // destroyed fixture.
        DataDialogs::SetAttributeDeletePrompt({});
        LookupTest::TearDown();
    }

    // Level 3, user 7, the authors and the dates are fixed because tests compare against them; the
    // description carries the number, as in "Beschreibung 1".
    void AddAttribute(int nr, const QString& name, const QString& warning = QString(),
                      const QString& onceOnly = "n") {
        // The texts go in through one arg call with several arguments, which fills the places in a
        // single pass. A percent sign and digit inside a name are therefore not taken for a
        // further place.
        Exec(QStringLiteral("INSERT INTO ATTRIBUTE (ATTRNR, ATTRLEVEL, AKTUSER, ATTRBEZ, "
                            "ATTRBESCHREIBUNG, ATTRWARNTEXT, ATTRWARNDEL, ATTREINMALIG, "
                            "CREATEUSER, MODIFYUSER, CREATEDATE, MODIFYDATE) VALUES (%1, 3, 7, "
                            "'%2', 'Beschreibung %1', '%3', 'j', '%4', 'Carl Creator', 'Mia "
                            "Modifier', '01.01.2026 08:00:00', '02.01.2026 09:00:00')")
                 .arg(QString::number(nr), db->Quote(name), db->Quote(warning), onceOnly));
    }
    // Writes the address and its flag row under the same TESNR. Addresses added without a code
    // share "100", so tests about variants of one code must pass their own.
    void AddAddress(int tesNr, const Flags& flags, const QString& code = "100") {
        Exec(QStringLiteral("INSERT INTO ADRESSEN (TESNR, ADRESSE) VALUES (%1, '%2')")
                 .arg(QString::number(tesNr), db->Quote(code)));
        Exec(QStringLiteral("INSERT INTO TESATTR (TESNR, ATTRNR1, ATTRNR2) VALUES (%1, '%2', '%3')")
                 .arg(QString::number(tesNr), flags.attr1, flags.attr2));
    }
    // The counter gives each filter of a test its own number; tests find filters again by name, so
    // names must differ within a test.
    void AddFilter(int userNr, const QString& name, const Flags& flags) {
        Exec(QStringLiteral("INSERT INTO ATTRIBUTSFILTER (FILTERNR, USERNR, NAME, ATTRNR1, "
                            "ATTRNR2) VALUES (%1, %2, '%3', '%4', '%5')")
                 .arg(QString::number(++m_filters), QString::number(userNr), db->Quote(name),
                      flags.attr1, flags.attr2));
    }
    // Ties the user to one attribute with BATTRART 1. The deletion tests expect both columns to go
    // to 0 when that attribute is removed.
    void AddRestrictedUser(int userNr, int attribute) {
        Exec(QStringLiteral("INSERT INTO ADMINUSER (USERNR, VOLLERNAME, BENUTZERATTRIBUT, "
                            "BATTRART) VALUES (%1, 'User %1', %2, 1)")
                 .arg(QString::number(userNr), QString::number(attribute)));
    }
    // Reads the stored strings unchanged, with no padding, so a column of the wrong length makes
    // the comparison with a Flags value fail.
    Flags AddressFlags(int tesNr) {
        return {Value(QStringLiteral("SELECT ATTRNR1 FROM TESATTR WHERE TESNR = %1").arg(tesNr)),
                Value(QStringLiteral("SELECT ATTRNR2 FROM TESATTR WHERE TESNR = %1").arg(tesNr))};
    }
    Flags FilterFlags(const QString& name) {
        const QString where = QStringLiteral(" FROM ATTRIBUTSFILTER WHERE NAME = '%1'").arg(name);
        return {Value("SELECT ATTRNR1" + where), Value("SELECT ATTRNR2" + where)};
    }
    // Joins attribute and kind into one text, so "5/1" is a restriction to attribute 5 and "0/0"
    // is none. One comparison then covers both columns.
    QString Restriction(int userNr) {
        return Value(QStringLiteral("SELECT BENUTZERATTRIBUT FROM ADMINUSER WHERE USERNR = %1")
                         .arg(userNr)) +
               "/" +
               Value(
                   QStringLiteral("SELECT BATTRART FROM ADMINUSER WHERE USERNR = %1").arg(userNr));
    }
    static CAttribut Numbered(int nr) {
        CAttribut attribute;
        attribute.ATTRNR = nr;
        return attribute;
    }

private:
    int m_filters = 0;
};

bool operator==(const Flags& a, const Flags& b) {
    return a.attr1 == b.attr1 && a.attr2 == b.attr2;
}
// GoogleTest finds this by the argument's type and uses it in failure messages. It names the
// places that differ from '0' instead of printing 500 characters: a '2' at the tenth place of the
// second column comes out as "260=2".
void PrintTo(const Flags& flags, std::ostream* os) {
    *os << "places set: ";
    for (int i = 0; i < 500; ++i) {
        const QString& column = i < 250 ? flags.attr1 : flags.attr2;
        // A column shorter than 250 counts as '0' beyond its end, which keeps the index in range.
        // The lengths printed last still reveal such a column.
        const QChar c = i % 250 < column.size() ? column.at(i % 250) : QLatin1Char('0');
        if (c != QLatin1Char('0'))
            *os << (i + 1) << "=" << c.toLatin1() << " ";
    }
    *os << "(lengths " << flags.attr1.size() << ", " << flags.attr2.size() << ")";
}

TEST_P(IOAttributeTest, ReadsOneAttributeAndListsThemByName) {
    AddAttribute(2, QStringLiteral("Zulieferer"));
    AddAttribute(1, QStringLiteral("Ärzte"), QStringLiteral("Vorsicht"), "j");
    AddAttribute(7, QStringLiteral("Kunde"));
    CIOAttribute table(db.get());

    CAttribut record;
    // Read reports success with 0, not with a row count.
    ASSERT_EQ(table.Read(1, &record), 0);
    EXPECT_EQ(record.ATTRNR, 1);
    EXPECT_EQ(record.ATTRLEVEL, 3);
    EXPECT_EQ(record.AKTUSER, 7);
    EXPECT_EQ(record.AttrBez, "Ärzte");
    EXPECT_EQ(record.AttrBeschreibung, "Beschreibung 1");
    EXPECT_EQ(record.AttrWarntext, "Vorsicht");
    EXPECT_EQ(record.AttrWarnDel, "j");
    EXPECT_EQ(record.AttrEinmalig, "j");
    EXPECT_EQ(record.CreateUser, "Carl Creator");
    EXPECT_EQ(record.ModifyUser, "Mia Modifier");
    EXPECT_EQ(record.CreateDate, "01.01.2026 08:00:00");
    EXPECT_EQ(record.ModifyDate, "02.01.2026 09:00:00");

    // The record still holds attribute 1 here, so the checks below show that a read without a hit
    // also empties the record and leaves no old values behind.
    EXPECT_EQ(table.Read(9, &record), SQL_NO_DATA);
    EXPECT_EQ(record.ATTRNR, 0);
    EXPECT_TRUE(record.AttrBez.isEmpty());
    table.m_szSQL.clear();
    // Number 0 means no attribute and counts as a successful read. The statement text stays empty,
    // which shows that nothing was sent to the database.
    EXPECT_EQ(table.Read(0, &record), 0);
    EXPECT_TRUE(table.m_szSQL.isEmpty());

    // Ordered by name; where "Ärzte" sorts depends on the database's collation.
    QList<int32_t> numbers{99}, levels, onceOnly;
    QStringList names;
    table.List1(&numbers, &names, &levels, &onceOnly);
    // The list went in holding 99. A size of 3 proves that List1 empties its lists before filling
    // them.
    ASSERT_EQ(numbers.size(), 3);
    // "Kunde" comes before "Zulieferer" whatever the collation, so just this pair is checked for
    // order; other values are looked up through the position of their number.
    EXPECT_LT(numbers.indexOf(7), numbers.indexOf(2));
    EXPECT_EQ(names.at(numbers.indexOf(1)), "Ärzte");
    EXPECT_EQ(levels, (QList<int32_t>{3, 3, 3}));
    // The stored letters become numbers in the lists: "j" gives 1 and "n" gives 0.
    EXPECT_EQ(onceOnly.at(numbers.indexOf(1)), 1);
    EXPECT_EQ(onceOnly.at(numbers.indexOf(7)), 0);

    QList<int32_t> bulkNumbers, bulkLevels, bulkOnce;
    QStringList bulkNames;
    // The bulk reader must give the same rows in the same order as List1. Mind its parameters: the
    // names come last here but second in List1.
    table.BulkList(&bulkNumbers, &bulkLevels, &bulkOnce, &bulkNames);
    EXPECT_EQ(bulkNumbers, numbers);
    EXPECT_EQ(bulkNames, names);
    EXPECT_EQ(bulkLevels, levels);
    EXPECT_EQ(bulkOnce, onceOnly);
    QList<int32_t> ids;
    EXPECT_TRUE(table.BulkListIds(&ids));
    EXPECT_EQ(ids, numbers);
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAttributeTest, AddTakesTheSmallestFreeNumberUnderTheLockAndModifyRewritesTheRow) {
    for (int nr : {1, 2, 4})
        AddAttribute(nr, QStringLiteral("A%1").arg(nr));
    CIOAttribute table(db.get());
    // Adding under a free number and modifying both need the table's lock, so it is taken before
    // the first write and held until the last check.
    ASSERT_EQ(table.Lock(login.GetVollerName()), 1);

    CAttribut record;
    // Quote, backslash and percent places in the name must survive both the quoting and the
    // building of the statement. The empty return means that the name was not cut.
    EXPECT_TRUE(
        table.MakeNew(&record, QStringLiteral("O'Neill \\ Söhne 100%1 %2"), &login).isEmpty());
    record.AttrWarntext = QStringLiteral("Nur 100% sicher");
    // With true, Add picks the number itself. 1, 2 and 4 are taken, so the gap 3 is used and not
    // 5, and the number is also written back into the record.
    EXPECT_EQ(table.Add(&record, true), 3);
    EXPECT_EQ(record.ATTRNR, 3);

    record.AttrBeschreibung = QStringLiteral("geändert");
    record.AttrEinmalig = QStringLiteral("j");
    record.ATTRLEVEL = 2;
    EXPECT_EQ(table.Modify(&record), 1);
    CAttribut read;
    ASSERT_EQ(table.Read(3, &read), 0);
    EXPECT_EQ(read.AttrBez, "O'Neill \\ Söhne 100%1 %2");
    EXPECT_EQ(read.AttrWarntext, "Nur 100% sicher");
    EXPECT_EQ(read.AttrBeschreibung, "geändert");
    EXPECT_EQ(read.AttrEinmalig, "j");
    EXPECT_EQ(read.ATTRLEVEL, 2);
    // The creator was filled in by MakeNew from the login and must outlast the later Modify.
    EXPECT_EQ(read.CreateUser, "Anna Admin");
    EXPECT_EQ(table.Unlock(login.GetVollerName()), 1);

    // With its own number the lock is not looked at.
    SetLockHolder("ATTRIBUTE", "Bernd Other");
    table.MakeNew(&record, QStringLiteral("Mobil"), &login);
    record.ATTRNR = 260;
    // With false, the number in the record is kept, here 260, even though somebody else holds the
    // lock.
    EXPECT_EQ(table.Add(&record, false), 260);
    EXPECT_EQ(Value("SELECT ATTRBEZ FROM ATTRIBUTE WHERE ATTRNR = 260"), "Mobil");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAttributeTest, AddFindsNoNumberWhenAllAreInUse) {
    // The two cases sit on either side of the limit: with 499 in use the last number 500 is given
    // out, with 500 in use Add returns -2.
    const struct {
        int present; // attributes 1..present
        int result;
        QStringList shown;
    } cases[] = {
        {499, 500, {}}, {500, -2, {}}, // no message: the caller learns it from the result
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present);
        Exec("DELETE FROM ATTRIBUTE");
        QStringList rows;
        // Collects the rows for one insert statement instead of sending up to 500 single ones. The
        // one arg call fills both places, so number 12 is named "A12".
        for (int nr = 1; nr <= c.present; ++nr)
            rows << QStringLiteral("(%1, 5, 0, 'A%1')").arg(nr);
        Exec("INSERT INTO ATTRIBUTE (ATTRNR, ATTRLEVEL, AKTUSER, ATTRBEZ) VALUES " +
             rows.join(','));
        CIOAttribute table(db.get());
        ASSERT_EQ(table.Lock(login.GetVollerName()), 1);
        CAttribut record;
        table.MakeNew(&record, QStringLiteral("Neu"), &login);
        EXPECT_EQ(table.Add(&record, true), c.result);
        EXPECT_EQ(Shown(), c.shown);
        // Each case takes the lock anew with its own table object, so it is given back before the
        // next one starts.
        table.Unlock(login.GetVollerName());
    }
}

TEST_P(IOAttributeTest, WritersWithoutTheLockAreRefusedWithMessage337) {
    AddAttribute(1, QStringLiteral("Kunde"));
    CIOAttribute table(db.get());
    SetLockHolder("ATTRIBUTE", "Bernd Other");
    // Two answers are laid ready, one for each refused write, as both Add and Modify show a
    // message.
    services.messages.Answer({IDOK, IDOK});

    CAttribut record;
    table.MakeNew(&record, QStringLiteral("Neu"), &login);
    EXPECT_EQ(table.Add(&record, true), 0);
    // Reading needs no lock. The record is read properly first, so that Modify fails because of
    // the lock and not because of an empty record.
    ASSERT_EQ(table.Read(1, &record), 0);
    record.AttrBez = QStringLiteral("Anders");
    record.ModifyUser = login.GetVollerName();
    EXPECT_EQ(table.Modify(&record), 0);

    EXPECT_EQ(Shown(), (QStringList{Msg(337), Msg(337)}));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ATTRIBUTE"), "1");
    EXPECT_EQ(Value("SELECT ATTRBEZ FROM ATTRIBUTE WHERE ATTRNR = 1"), "Kunde");
}

TEST_P(IOAttributeTest, MakeNewCutsALongNameAndCreatedTextNamesAuthorsAndWarning) {
    CIOAttribute table(db.get());
    // The limit is 40 characters, not bytes: the umlaut takes two bytes in UTF-8 but counts once.
    // 43 characters are 3 too many, which is the "3" in the message, and what stays is 39
    // characters and an asterisk, again 40.
    const QString name43 = QStringLiteral("Ä").repeated(43);
    CAttribut record;
    // Old values are put in on purpose; MakeNew must reset a record that was used before and not
    // merely fill the empty fields.
    record.ATTRNR = 9;
    record.AKTUSER = 3;
    record.AttrBeschreibung = QStringLiteral("alt");
    record.AttrWarntext = QStringLiteral("alt");
    EXPECT_EQ(table.MakeNew(&record, name43, &login), Msg(812, {name43, "3"}) + "\n");
    EXPECT_EQ(record.AttrBez, QStringLiteral("Ä").repeated(39) + "*");
    EXPECT_EQ(record.ATTRNR, 0);
    EXPECT_EQ(record.AKTUSER, 0);
    EXPECT_EQ(record.ATTRLEVEL, 5);
    EXPECT_TRUE(record.AttrBeschreibung.isEmpty());
    EXPECT_TRUE(record.AttrWarntext.isEmpty());
    EXPECT_EQ(record.AttrEinmalig, "n");
    EXPECT_EQ(record.AttrWarnDel, "n");
    EXPECT_EQ(record.CreateUser, "Anna Admin");
    EXPECT_EQ(record.ModifyUser, "Anna Admin");
    // The time is that of the call, so its form is checked and not its value.
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                    .match(record.CreateDate)
                    .hasMatch());
    // Exactly 40 characters is the longest name that passes uncut and without a message.
    EXPECT_TRUE(table.MakeNew(&record, QStringLiteral("x").repeated(40), &login).isEmpty());
    EXPECT_EQ(record.AttrBez.size(), 40);

    CAttribut shown;
    shown.CreateUser = QStringLiteral("Carl Creator");
    shown.CreateDate = QStringLiteral("01.01.2026 08:00:00");
    shown.ModifyUser = QStringLiteral("Mia Modifier");
    shown.ModifyDate = QStringLiteral("02.01.2026 09:00:00");
    const QString head = Msg(
        358, {"Carl Creator", "01.01.2026 08:00:00", "\n", "Mia Modifier", "02.01.2026 09:00:00"});
    EXPECT_EQ(table.CreatedText(shown, false), head);
    // Asking for the details adds nothing, not even line breaks, while description and warning are
    // both empty.
    EXPECT_EQ(table.CreatedText(shown, true), head);
    shown.AttrBeschreibung = QStringLiteral("Stammkunden");
    shown.AttrWarntext = QStringLiteral("Nur per Post");
    EXPECT_EQ(table.CreatedText(shown, false), head);
    EXPECT_EQ(table.CreatedText(shown, true),
              head + "\n\nStammkunden" + Msg(29, {"\n", "\n", "Nur per Post"}));
}

TEST_P(IOAttributeTest, CountOtherHoldersLooksAtTheAttributesOwnColumnAndPlace) {
    // The apostrophe makes sure that the code is quoted before it goes into the statement.
    const QString code = QStringLiteral("O'Brien 1");
    AddAddress(1, Flags(), code);
    AddAddress(2, Flags().Set(3), code);
    AddAddress(3, Flags().Set(253), code);
    // Carries both attributes but has another code, so it must not be counted in any of the cases.
    AddAddress(4, Flags().Set(3).Set(253), QStringLiteral("other"));
    AddAddress(5, Flags().Set(4).Set(254), code); // neighbours of 3 and 253
    CIOAttribute table(db.get());
    // Attributes 3 and 253 share a place in different columns. Asked for 253 from address 3 the
    // answer is 0; looking in the first column would find address 2 and give 1. Likewise 3 from
    // address 2 gives 0, while a place one too far would hit address 5.
    const struct {
        int attribute;
        int tesNr;
        int count;
    } cases[] = {
        {3, 1, 1}, {3, 2, 0}, {253, 1, 1}, {253, 3, 0}, {4, 1, 1}, {250, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.CountOtherHolders(&login, code, c.attribute, c.tesNr), c.count)
            << c.attribute << " from " << c.tesNr;
    // For numbers outside 1 to 500 the old statement text must be gone and no new one built, so
    // the result 0 comes without a query.
    for (int outside : {0, 501, -3}) {
        table.m_szSQL = QStringLiteral("old");
        EXPECT_EQ(table.CountOtherHolders(&login, code, outside, 1), 0);
        EXPECT_TRUE(table.m_szSQL.isEmpty()) << outside;
    }
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAttributeTest, WarningTextsNameTheWarningsOfTheCarriedAttributes) {
    AddAttribute(1, QStringLiteral("ohne Warnung"));
    AddAttribute(5, QStringLiteral("Mahnung"), QStringLiteral("Zahlt spät"));
    AddAttribute(300, QStringLiteral("Sperre"), QStringLiteral("Gesperrt"));
    AddAttribute(7, QStringLiteral("nicht getragen"), QStringLiteral("falsch"));
    CIOAttribute table(db.get());
    Flags flags = Flags().Set(1).Set(5);
    // Attribute 1 is carried but has no warning and adds no blank line; attribute 7 has a warning
    // but is not carried. Each text that is used ends with a line break.
    EXPECT_EQ(table.WarningTexts(flags.attr1 + flags.attr2), "Zahlt spät\n");
    flags.Set(300);
    EXPECT_EQ(table.WarningTexts(flags.attr1 + flags.attr2), "Zahlt spät\nGesperrt\n");
    // Both columns together must be 500 characters long. One character less gives no text at all,
    // although attributes 5 and 300 would still be within the string.
    EXPECT_EQ(table.WarningTexts((flags.attr1 + flags.attr2).left(499)), QString());
}

// A fixture of four addresses, three filters and two restricted users around attribute 5.
class IOAttributeExpandTest : public IOAttributeTest {
protected:
    void SetUp() override {
        IOAttributeTest::SetUp();
        // A failed ASSERT in the base set-up leaves just that function, so the failure has to be
        // asked for here before the database is used.
        if (HasFatalFailure())
            return;
        AddAttribute(5, QStringLiteral("Messe"));
        AddAttribute(260, QStringLiteral("Newsletter"));
        // Attribute 5 has two carriers, addresses 1 and 2, each with a second attribute that must
        // survive changes to 5. Addresses 3 and 4 carry other attributes and show whether too much
        // is changed.
        AddAddress(1, Flags().Set(5).Set(1));
        AddAddress(2, Flags().Set(5).Set(300));
        AddAddress(3, Flags().Set(6));
        AddAddress(4, Flags().Set(260));
        // Address 1 already has a note numbered 4 and the others have none, so new notes must get
        // 5 for address 1 and 1 for address 2.
        Exec("INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1) VALUES (1, 4, 'alt')");
        AddFilter(1, "required", Flags().Set(5).Set(1, '2'));
        AddFilter(2, "excluded", Flags().Set(5, '2'));
        AddFilter(1, "other", Flags().Set(6));
        AddRestrictedUser(1, 5);
        AddRestrictedUser(2, 6);
        // With the logon's dialect the flags change in one statement on the server; the
        // writers of blocks and rows stay for flags too short for the place.
        login.SetDBMS(db->GetDBMSName().left(63).toUpper());
        second = OpenConnection(&login);
        // Stands in for the dialog: it records what was asked, hands over the prepared note and
        // returns the prepared decision, where false cancels the deletion. It reads the members at
        // the time of the call, so tests can change them between calls.
        DataDialogs::SetAttributeDeletePrompt([this](long count, CExDatabase* pDB, QString* note) {
            asked.push_back({count, pDB});
            *note = noteTyped;
            return confirm;
        });
    }
    // Undoes the set-up in reverse order: the second connection was opened last and is closed
    // before the base takes its part down.
    void TearDown() override {
        second.reset();
        IOAttributeTest::TearDown();
    }
    // Each call uses a fresh table object, so nothing carries over between cases. Whatever the
    // result, success, refusal or rollback, the transaction must have ended. Note that target and
    // login change places in the call to the table.
    int Expand(int n, int target, int mode, const CLogIn* pLogIn) {
        CIOAttribute table(db.get());
        const int result = table.Expand(Numbered(n), pLogIn, target, mode, second.get());
        EXPECT_FALSE(db->IsInTransaction());
        return result;
    }
    // Gives the number of notes of addresses 1 to 4 in that order; after the set-up this is
    // "1,0,0,0".
    QString Notes() {
        QStringList notes;
        for (int tesNr : {1, 2, 3, 4}) {
            const int count =
                Value(QStringLiteral("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = %1").arg(tesNr))
                    .toInt();
            notes << QString::number(count);
        }
        return notes.join(',');
    }

    struct Question {
        long count;
        CExDatabase* pDB;
    };
    std::vector<Question> asked;
    bool confirm = true;
    // What the user is taken to have typed in the dialog; empty means that no note is to be
    // written.
    QString noteTyped;
    std::unique_ptr<CExDatabase> second;
};

TEST_P(IOAttributeExpandTest, DeletionConfirmedWithANoteClearsNotesFiltersAndUsersTogether) {
    noteTyped = QStringLiteral("Attribut 'Messe' entfällt");
    ASSERT_NE(Expand(5, 0, CIOAttribute::RemoveEverywhere, &login), 0);

    ASSERT_EQ(asked.size(), 1u);
    // The question names the number of addresses that carry the attribute, here 1 and 2.
    EXPECT_EQ(asked[0].count, 2);
    EXPECT_EQ(asked[0].pDB, second.get()); // the question's texts come from the second one
    EXPECT_EQ(AddressFlags(1), Flags().Set(1));
    EXPECT_EQ(AddressFlags(2), Flags().Set(300));
    EXPECT_EQ(AddressFlags(3), Flags().Set(6));
    // Address 1 keeps its old note and gets a new one, address 2 gets its first, and addresses
    // that did not carry 5 get none.
    EXPECT_EQ(Notes(), "2,1,0,0");
    // The note text contains apostrophes, so finding it unchanged also shows that it was quoted.
    // The number follows the highest one of the address: 4 becomes 5.
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 1 AND NOTIZNR = 5"), noteTyped);
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 2 AND NOTIZNR = 1"), noteTyped);
    // Just the place of attribute 5 is cleared, whether it held '1' or '2'; the exclusion of
    // attribute 1 in the same filter stays.
    EXPECT_EQ(FilterFlags("required"), Flags().Set(1, '2'));
    EXPECT_EQ(FilterFlags("excluded"), Flags());
    EXPECT_EQ(FilterFlags("other"), Flags().Set(6));
    EXPECT_EQ(Restriction(1), "0/0");
    EXPECT_EQ(Restriction(2), "6/1");
    // The attribute's own row is the caller's to delete.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ATTRIBUTE WHERE ATTRNR = 5"), "1");
    // Committed for everybody: the second connection sees it.
    int32_t seen = -1;
    ASSERT_TRUE(second->SQL_FetchLong("SELECT COUNT(*) FROM TESNOTIZ", &seen));
    // One note from the set-up and two new ones. Starting at -1 keeps an untouched variable from
    // passing for a count.
    EXPECT_EQ(seen, 3);
}

TEST_P(IOAttributeExpandTest, DeletionWithoutNoteOrCarriersAndCancelled) {
    // The order matters: the cancelled case must leave the data as set up, because the confirmed
    // one starts from it. Of the result just zero or non-zero counts.
    const struct {
        const char* name;
        int attribute;
        bool confirm;
        int result;
        size_t asked;
        bool changed;
    } cases[] = {
        {"cancelled", 5, false, 0, 1, false},
        {"confirmed, empty note", 5, true, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        confirm = c.confirm;
        EXPECT_EQ(Expand(c.attribute, 0, CIOAttribute::RemoveEverywhere, &login) != 0,
                  c.result != 0);
        EXPECT_EQ(asked.size(), c.asked);
        EXPECT_EQ(AddressFlags(1), c.changed ? Flags().Set(1) : Flags().Set(5).Set(1));
        EXPECT_EQ(FilterFlags("excluded"), c.changed ? Flags() : Flags().Set(5, '2'));
        EXPECT_EQ(Restriction(1), c.changed ? "0/0" : "5/1");
        // Holds for both cases: cancelling writes nothing, and an empty note creates no note rows
        // even though the deletion goes through.
        EXPECT_EQ(Notes(), "1,0,0,0");
    }

    // No address carries 6 any more after this: no question, filters and users still cleared.
    Exec("UPDATE TESATTR SET ATTRNR1 = '" + kZeros + "' WHERE TESNR = 3");
    asked.clear();
    // Address 3 was the sole carrier of attribute 6 and has just lost it. The deletion must still
    // succeed, since filters and users can refer to an attribute that no address has.
    EXPECT_NE(Expand(6, 0, CIOAttribute::RemoveEverywhere, &login), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(FilterFlags("other"), Flags());
    EXPECT_EQ(Restriction(2), "0/0");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

TEST_P(IOAttributeExpandTest, AFailedNoteRollsTheWholeDeletionBack) {
    // Without this table the step that writes the notes has to fail, although flags, filters and
    // users could be changed.
    Exec("DROP TABLE TESNOTIZ");
    noteTyped = QStringLiteral("weg");
    // The failed read of the note numbers is reported (no insert is tried under a guessed
    // number), then the rollback.
    services.messages.Answer({IDNO, IDOK});
    EXPECT_EQ(Expand(5, 0, CIOAttribute::RemoveEverywhere, &login), 0);
    EXPECT_TRUE(Shown().contains(Msg(285))) << Shown().join("|").toStdString();
    // Addresses, filters and users are checked separately, because one transaction has to cover
    // them together.
    EXPECT_EQ(AddressFlags(1), Flags().Set(5).Set(1));
    EXPECT_EQ(FilterFlags("required"), Flags().Set(5).Set(1, '2'));
    EXPECT_EQ(Restriction(1), "5/1");
}

TEST_P(IOAttributeExpandTest, ExpandOntoAnotherAttributeKeepsExclusions) {
    AddFilter(1, "news required", Flags().Set(260));
    // Excludes 260 but requires 3, so the expansion meets a target place that is already set the
    // other way.
    AddFilter(2, "news excluded", Flags().Set(260, '2').Set(3, '1'));
    ASSERT_NE(Expand(260, 3, CIOAttribute::ExpandOnto, &login), 0);
    EXPECT_TRUE(asked.empty());
    // The source attribute stays and the target is added, unlike in the deletion.
    EXPECT_EQ(AddressFlags(4), Flags().Set(260).Set(3));
    EXPECT_EQ(AddressFlags(1), Flags().Set(5).Set(1)); // does not carry 260
    EXPECT_EQ(FilterFlags("news required"), Flags().Set(260).Set(3));
    // The filter's character for 260 is copied onto 3, so the '2' replaces the '1' that stood
    // there. A filter that excludes 260 thus also excludes 3 and no longer requires it.
    EXPECT_EQ(FilterFlags("news excluded"), Flags().Set(260, '2').Set(3, '2'));
    EXPECT_EQ(FilterFlags("required"), Flags().Set(5).Set(1, '2'));
    EXPECT_EQ(Restriction(1), "5/1");
}

TEST_P(IOAttributeExpandTest, SetAndClearOverTheCollectionPool) {
    // User 1, who is logged in, has addresses 1 and 3 in the pool. Address 2 is in the pool of
    // user 2 and must stay as it is in all the cases.
    Exec("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (1, 1)");
    Exec("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (1, 3)");
    Exec("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (2, 2)");
    // The cases build on each other, so the flags expected in one are the start of the next.
    // Setting 499 also reaches address 3, which does not carry 5: in this mode the target counts,
    // not the first attribute. Without a login the call returns non-zero but changes nothing.
    const struct {
        const char* name;
        int n, target, mode;
        bool withLogin;
        Flags one, two, three;
    } cases[] = {
        {"set 499", 5, 499, CIOAttribute::SetInPool, true, Flags().Set(5).Set(1).Set(499),
         Flags().Set(5).Set(300), Flags().Set(6).Set(499)},
        {"clear 5", 5, 0, CIOAttribute::ClearInPool, true, Flags().Set(1).Set(499),
         Flags().Set(5).Set(300), Flags().Set(6).Set(499)},
        {"no login record", 250, 0, CIOAttribute::SetInPool, false, Flags().Set(1).Set(499),
         Flags().Set(5).Set(300), Flags().Set(6).Set(499)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Expand(c.n, c.target, c.mode, c.withLogin ? &login : nullptr), 0);
        EXPECT_EQ(AddressFlags(1), c.one);
        EXPECT_EQ(AddressFlags(2), c.two);
        EXPECT_EQ(AddressFlags(3), c.three);
    }
    // Filters and users belong to the deletion and expansion only.
    EXPECT_EQ(FilterFlags("required"), Flags().Set(5).Set(1, '2'));
    EXPECT_EQ(Restriction(1), "5/1");
    EXPECT_TRUE(asked.empty());
}

// Flags too short for the place are left as they are and told about, one by one; the other
// addresses change all the same.
TEST_P(IOAttributeExpandTest, FlagsTooShortForThePlaceStayAndAreToldAbout) {
    // Five characters are enough to carry attribute 5 but have no place for 7, so the address is
    // found by the expansion and then cannot be changed.
    Exec("INSERT INTO TESATTR (TESNR, ATTRNR1, ATTRNR2) VALUES (9, '00001', '0')");
    services.messages.Answer({IDOK});
    // The row that was left out does not make the whole call fail; it is told about by the message
    // alone.
    ASSERT_NE(Expand(5, 7, CIOAttribute::ExpandOnto, &login), 0);
    EXPECT_EQ(Shown(), QStringList{"Problem: Attribut Expand"});
    EXPECT_EQ(Value("SELECT ATTRNR1 FROM TESATTR WHERE TESNR = 9"), "00001");
    EXPECT_EQ(AddressFlags(1), Flags().Set(1).Set(5).Set(7));
    EXPECT_EQ(AddressFlags(2), Flags().Set(5).Set(7).Set(300));
}

TEST_P(IOAttributeExpandTest, EveryRowOfALargePoolIsRewritten) {
    QStringList addresses, attrs, pool;
    // One attribute in each column: clearing 260 must empty the second column and leave 5 in the
    // first.
    const Flags carried = Flags().Set(5).Set(260);
    for (int tesNr = 101; tesNr <= 400; ++tesNr) {
        addresses << QStringLiteral("(%1, '100')").arg(tesNr);
        attrs << QStringLiteral("(%1, '%2', '%3')")
                     .arg(QString::number(tesNr), carried.attr1, carried.attr2);
        pool << QStringLiteral("(1, %1)").arg(tesNr);
    }
    Exec("INSERT INTO ADRESSEN (TESNR, ADRESSE) VALUES " + addresses.join(','));
    Exec("INSERT INTO TESATTR (TESNR, ATTRNR1, ATTRNR2) VALUES " + attrs.join(','));
    Exec("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES " + pool.join(','));
    ASSERT_NE(Expand(260, 0, CIOAttribute::ClearInPool, &login), 0);
    // 300 pool addresses are cleared, and addresses 1 and 3 from the set-up had nothing in the
    // second column to begin with, which makes 302.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESATTR WHERE ATTRNR2 = '" + kZeros + "'"), "302");
    EXPECT_EQ(AddressFlags(400), Flags().Set(5));
    EXPECT_EQ(AddressFlags(4), Flags().Set(260)); // not in the pool
}

TEST_P(IOAttributeExpandTest, NumbersOutsideTheRangeChangeNothing) {
    // Each row breaks one limit: the attribute must lie in 1 to 500 and the target in 0 to 500,
    // while 4 and -1 are no modes. The result is 0, with no question asked and no message
    // expected.
    const struct {
        int n, target, mode;
    } cases[] = {{0, 0, 0}, {501, 0, 1}, {5, 501, 1}, {5, -1, 2}, {5, 0, 4}, {5, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.n, c.target, c.mode, &login), 0)
            << c.n << "/" << c.target << "/" << c.mode;
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(AddressFlags(1), Flags().Set(5).Set(1));
    EXPECT_EQ(Restriction(1), "5/1");
}

TEST_P(IOAttributeTest, DistributionOverThePoolSkipsHeldAddressesAndOtherVariantsOfOnceOnly) {
    AddAttribute(7, QStringLiteral("Einmal"), QString(), QStringLiteral("j"));
    AddAttribute(251, QStringLiteral("Zweite Spalte"));
    // 11 and 12 are variants of one code; 14, outside the pool, carries the once-only 7 for
    // the code of 13; 15 is held open by somebody.
    const struct {
        int tesNr;
        const char* code;
        Flags flags;
        bool inPool;
    } addresses[] = {
        {11, "500", Flags(), true},         {12, "500", Flags(), true}, {13, "600", Flags(), true},
        {14, "600", Flags().Set(7), false}, {15, "700", Flags(), true}, {16, "700", Flags(), false},
    };
    for (const auto& a : addresses) {
        AddAddress(a.tesNr, a.flags, a.code);
        if (a.inPool)
            Exec(QStringLiteral("INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (1, %1)")
                     .arg(a.tesNr));
    }
    // A name in SEMAPHORE marks the address as held, so the distribution has to pass over it and
    // count it.
    Exec("UPDATE ADRESSEN SET SEMAPHORE = 'Jemand Anderes' WHERE TESNR = 15");
    login.SetStufe(3);

    // The cases run on the same data. On the second "give", 11 to 13 already have 251 and just the
    // held 15 still lacks it. On "take", 15 has nothing to lose and is not counted as held. For
    // the once-only 7, address 11 gets it, which then bars 12 with the same code, and 13 is barred
    // by 14: onceOnly is 2.
    const struct {
        const char* what;
        int attribute;
        bool give;
        int level; // the user's
        bool done;
        QList<int32_t> changed;
        int held, onceOnly;
    } cases[] = {
        {"give 251", 251, true, 3, true, {11, 12, 13}, 1, 0},
        {"again: nothing left to change", 251, true, 3, true, {}, 1, 0},
        {"take 251", 251, false, 3, true, {11, 12, 13}, 0, 0},
        {"once-only", 7, true, 3, true, {11}, 1, 2},
        {"below the user's level", 251, true, 4, false, {}, 0, 0},
        {"no attribute", 0, true, 3, false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The attributes have level 3. A user of level 3 may distribute them and one of level 4
        // may not, and the refusal leaves the counts at 0.
        login.SetStufe(c.level);
        CAttribut attribute;
        CIOAttribute table(db.get());
        table.Read(c.attribute, &attribute);
        // Set by hand after the read, so the case with number 0 reaches Distribute with just that
        // number.
        attribute.ATTRNR = c.attribute;
        CIOAttribute::Distribution done;
        EXPECT_EQ(table.Distribute(attribute, &login, c.give, &done), c.done);
        EXPECT_EQ(done.changed, c.changed);
        EXPECT_EQ(done.held, c.held);
        EXPECT_EQ(done.onceOnly, c.onceOnly);
        EXPECT_FALSE(db->IsInTransaction());
    }
    // 251 was given and taken again, so 7 is what remains. Address 12 stays empty although it was
    // in the pool.
    EXPECT_EQ(AddressFlags(11), Flags().Set(7));
    EXPECT_EQ(AddressFlags(12), Flags());
    EXPECT_EQ(AddressFlags(13), Flags());
    EXPECT_EQ(AddressFlags(15), Flags());
    EXPECT_EQ(AddressFlags(16), Flags());
}

// An attribute tree kept in memory, as a tree control would show it.
class MemoryTree : public CAttributeTree {
public:
    // An item handed out is the address of a node. Children are held through unique_ptr, so these
    // addresses stay valid when the vector grows; parent is a plain pointer back and owns nothing.
    struct Node {
        QString text;
        int image = -1, selected = -1;
        bool expanded = false;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;
    };

    Item FirstRoot() const override { return First(m_root); }
    // The inner root is not part of the visible tree, so nodes on the top level report that they
    // have no parent.
    Item Parent(Item item) const override {
        Node* parent = N(item)->parent;
        return parent == &m_root ? nullptr : parent;
    }
    Item FirstChild(Item item) const override { return First(*N(item)); }
    // Searches the parent's children for the item. The loop stops before the last one, which has
    // no successor and so gives null.
    Item NextSibling(Item item) const override {
        auto& siblings = N(item)->parent->children;
        for (size_t i = 0; i + 1 < siblings.size(); ++i)
            if (siblings[i].get() == item)
                return siblings[i + 1].get();
        return nullptr;
    }
    QString Text(Item item) const override { return N(item)->text; }
    // A null parent puts the node on the top level. It always goes behind its siblings, so the
    // written-out tree shows the order of insertion.
    Item Insert(const QString& text, int image, int selectedImage, Item parent) override {
        Node* owner = parent ? N(parent) : &m_root;
        auto node = std::make_unique<Node>();
        node->text = text;
        node->image = image;
        node->selected = selectedImage;
        node->parent = owner;
        owner->children.push_back(std::move(node));
        return owner->children.back().get();
    }
    void Expand(Item item) override { N(item)->expanded = true; }

    // "Kunden(A,B),Lieferant": the tree written out, folders with their children in brackets.
    QString Dump(const Node* node = nullptr) const {
        node = node ? node : &m_root;
        QStringList parts;
        for (const auto& child : node->children)
            parts << child->text + (child->children.empty() ? "" : "(" + Dump(child.get()) + ")");
        return parts.join(',');
    }
    // Follows the texts from the root, as in "Kunden/Region/Nord", and gives null when a part is
    // missing. The inner loop does not stop at a hit, so among siblings of the same text the last
    // one is found.
    Node* Find(const QString& path) const {
        const Node* node = &m_root;
        for (const QString& part : path.split('/')) {
            const Node* next = nullptr;
            for (const auto& child : node->children)
                if (child->text == part)
                    next = child.get();
            if (!next)
                return nullptr;
            node = next;
        }
        return const_cast<Node*>(node);
    }

private:
    static Node* N(Item item) { return static_cast<Node*>(item); }
    static Item First(const Node& node) {
        return node.children.empty() ? nullptr : node.children.front().get();
    }
    mutable Node m_root;
};

TEST_P(IOAttributeTest, NamesBecomeFoldersAndLeavesAndLeavesLeadBackToTheirName) {
    CIOAttribute table(db.get());
    MemoryTree tree;
    const QStringList names{"Kunden-Gold", "Kunden.Silber", "Messe", "Kunden-Gold",
                            "Kunden-Region-Nord"};
    for (const QString& name : names) {
        // Dot and hyphen both separate, so "Kunden-Gold" and "Kunden.Silber" end up in the same
        // folder.
        const QStringList parts = QString(name).replace('.', '-').split('-');
        CAttributeTree::Item start = nullptr;
        // The start is null for each name, so an existing folder must be found from the top of the
        // tree. The numbers are the images of a leaf, a selected folder and a folder, as the
        // checks below show.
        CAttributeTree::Item first = table.InsertTreePath(tree, parts, &start, 1, 2, 3, true);
        EXPECT_EQ(first, start);
        EXPECT_EQ(tree.Text(first), parts.first()) << name.toStdString();
    }
    // Folders are shared, leaves always new.
    EXPECT_EQ(tree.Dump(), "Kunden(Gold,Silber,Gold,Region(Nord)),Messe");
    const MemoryTree::Node* folder = tree.Find("Kunden");
    const MemoryTree::Node* leaf = tree.Find("Kunden/Silber");
    ASSERT_TRUE(folder && leaf);
    EXPECT_EQ(folder->image, 3);
    EXPECT_EQ(folder->selected, 2);
    EXPECT_EQ(leaf->image, 1);
    EXPECT_EQ(leaf->selected, 1);
    EXPECT_TRUE(folder->expanded);

    // The result is the position in the list of names, here 1 for "Kunden.Silber": the path
    // matches although the name was written with a dot.
    EXPECT_EQ(table.FindTreeItemPath(tree.Find("Kunden/Silber"), tree, names), 1);
    EXPECT_EQ(table.FindTreeItemPath(tree.Find("Kunden/Region/Nord"), tree, names), 4);
    EXPECT_EQ(table.FindTreeItemPath(tree.Find("Messe"), tree, names), 2);
    // A folder is not a name of its own, so it gives -1, as does a leaf whose name is missing from
    // the list.
    EXPECT_EQ(table.FindTreeItemPath(tree.Find("Kunden"), tree, names), -1);
    EXPECT_EQ(table.FindTreeItemPath(tree.Find("Kunden/Silber"), tree, {"Kunden-Gold"}), -1);
}

// TEST_P only defines test patterns; they run once their suite is instantiated. The derived
// fixture is a suite of its own and needs its own line.
TES_DB_TEST_SUITE(IOAttributeTest);
TES_DB_TEST_SUITE(IOAttributeExpandTest);

} // namespace
