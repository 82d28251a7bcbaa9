// The administration writes under a table lock: every delete of a lookup, settings, label and
// format table and every department write, each with the lock held by the writer, by another
// user and with no DBINFO row at all; then what a delete takes along with the row, and that a
// failing later statement undoes the earlier ones.

#include "admin/IOUEinst.h"
#include "core/BoundStatement.h"
#include "lookup/IOAbteilungen.h"
#include "lookup/IOAnreden.h"
#include "lookup/IOBAnreden.h"
#include "lookup/IOBerufe.h"
#include "lookup/IOKommMedien.h"
#include "lookup/IOPositionen.h"
#include "lookup/IOTitel.h"
#include "lookup/IOZusaetze.h"
#include "output/IOAFormate.h"
#include "output/IOEtiketten.h"
#include "postal/IOLandDaten.h"
#include "testing/LookupTestFixture.h"

#include <functional>

namespace {

using Write = std::function<int(CExDatabase*, CLogIn*, const QString& writer)>;

// A delete of the row of `key` through a record of type Record.
template <class IO, class Record, int32_t Record::*Key> Write DeleteOf(int32_t key) {
    // The key is captured by value because the function runs long after DeleteOf has returned.
    // Apart from key and writer the record keeps its defaults, so the delete has to manage with
    // these two.
    return [key](CExDatabase* pDB, CLogIn*, const QString& writer) {
        IO io(pDB);
        Record record;
        record.*Key = key;
        record.ModifyUser = writer;
        return io.Delete(record);
    };
}

// Labels need their own function, since their user field is spelled MODIFYUSER and DeleteOf sets
// ModifyUser.
Write DeleteLabel(int32_t number) {
    return [number](CExDatabase* pDB, CLogIn*, const QString& writer) {
        CIOEtiketten io(pDB);
        CEtikett label;
        label.LABELNR = number;
        label.MODIFYUSER = writer;
        return io.Delete(label);
    };
}

// A format is deleted by its name and not by a number, and its table object also wants the login,
// so DeleteOf does not fit here either.
Write DeleteFormat(const QString& name) {
    return [name](CExDatabase* pDB, CLogIn* pLogIn, const QString& writer) {
        CIOAFormate io(pDB, pLogIn);
        CAFormat format;
        format.FORMATBEZ = name;
        format.MODIFYUSER = writer;
        return io.Delete(format);
    };
}

// One guarded write: the rows it starts from, the lock it needs, the query that shows its effect
// and the answer expected when it is allowed.
struct WriteCase {
    const char* name;
    const char* lock; // the DBINFO row that guards the table
    // Each statement has to begin with "insert into TABLE ", because the cleanup takes its third
    // word as the table to empty: "insert into VGTITEL (TITELNR..." gives VGTITEL.
    QStringList seed;
    const char* rows; // the guarded rows, ordered, as the write must leave them when refused
    Write write;
    int written; // the answer when the writer holds the lock
};

// Has to stand before kCases, which copies it while it is being initialised. The three department
// cases share this row.
const QString kAbt = QStringLiteral(
    "insert into VGABTEILUNGEN (ABTNR, ABTBEZ, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE) "
    "values (1, 'Einkauf', 'Carl', '01.01.2026 08:00:00', 'Carl', '01.01.2026 08:00:00')");

// Queries over several tables have no join condition on purpose. With one row seeded per table the
// product is a single row showing the main row beside its dependents, and it becomes empty as soon
// as one of the tables does.
const WriteCase kCases[] = {
    {"salutation",
     "VGANREDEN",
     {"insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (4, 'Herr', 0)"},
     "select ANREDENR, ANREDEBEZ from VGANREDEN order by ANREDENR",
     DeleteOf<CIOAnreden, CAnrede, &CAnrede::AnredeNr>(4),
     1},
    {"letter salutation",
     "VGBRIEFANREDEN",
     {"insert into VGBRIEFANREDEN (BANR, BABEZ) values (4, 'Sehr geehrte')"},
     "select BANR, BABEZ from VGBRIEFANREDEN order by BANR",
     DeleteOf<CIOBAnreden, CBAnrede, &CBAnrede::BANr>(4),
     1},
    {"profession",
     "VGBERUFE",
     {"insert into VGBERUFE (BERUFNR, BERUFBEZ) values (4, 'Arzt')"},
     "select BERUFNR, BERUFBEZ from VGBERUFE order by BERUFNR",
     DeleteOf<CIOBerufe, CBeruf, &CBeruf::BerufNr>(4),
     1},
    {"suffix",
     "VGZUSATZ",
     {"insert into VGZUSATZ (ZUSATZNR, ZUSATZBEZ) values (4, 'jun.')"},
     "select ZUSATZNR, ZUSATZBEZ from VGZUSATZ order by ZUSATZNR",
     DeleteOf<CIOZusaetze, CZusatz, &CZusatz::ZusatzNr>(4),
     1},
    {"position",
     "VGPOSITIONEN",
     {"insert into VGPOSITIONEN (POSITIONNR, POSITIONBEZ) values (4, 'Leitung')"},
     "select POSITIONNR, POSITIONBEZ from VGPOSITIONEN order by POSITIONNR",
     DeleteOf<CIOPositionen, CPosition, &CPosition::PositionNr>(4),
     1},
    {"title",
     "VGTITEL",
     {"insert into VGTITEL (TITELNR, TITELKURZBEZ) values (4, 'Dr.')"},
     "select TITELNR, TITELKURZBEZ from VGTITEL order by TITELNR",
     DeleteOf<CIOTitel, CTitel, &CTitel::TitelNr>(4),
     1},
    {"communication kind",
     "KOMMUNIKATION",
     {"insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (3, 'Fax')",
      "insert into TESKOMM (TESNR, KOMM3) values (1, '0221 1')"},
     "select K.KOMMNR, K.KOMMBEZ, T.KOMM3 from KOMMUNIKATION K, TESKOMM T order by K.KOMMNR",
     DeleteOf<CIOKommMedien, CKommMedium, &CKommMedium::KommNr>(3),
     1},
    {"country",
     "LKZL",
     {"insert into LKZL (ID, LAND) values ('AUT', 'Österreich')"},
     "select ID, LAND from LKZL order by ID",
     [](CExDatabase* pDB, CLogIn* pLogIn, const QString& writer) {
         // Written out because a country's key is the text ID, while DeleteOf takes an int32_t
         // member.
         CIOLandDaten io(pDB, pLogIn);
         CLandDaten land;
         land.ID = QStringLiteral("AUT");
         land.MODIFYUSER = writer;
         return io.Delete(land);
     },
     1},
    {"label",
     "LABELS",
     {"insert into LABELS (LABELNR, USERNR, BEZ) values (5, -1, 'Zweckform')",
      "insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER) values (5, 1, 'Zebra')",
      "insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR) values (1, 'Etikett', 5)"},
     "select L.LABELNR, P.PRINTER, F.FORMATLABELNR from LABELS L, LABELUSERPRINTERS P, "
     "AUSFORMATE F order by L.LABELNR",
     DeleteLabel(5),
     1},
    {"output format",
     "AUSFORMATE",
     {"insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR) values (1, 'Brief', 0)",
      "insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, FORMATDEF) values ('Brief', 0, "
      "0, 'NAME')"},
     "select F.FORMATBEZ, C.FORMATDEF from AUSFORMATE F, AFCHOP C order by F.FORMATBEZ",
     DeleteFormat(QStringLiteral("Brief")),
     1},
    {"settings",
     "UEINST",
     {"insert into UEINST (USERNR, MAPI) values (7, 'M')"},
     "select USERNR, MAPI from UEINST order by USERNR",
     [](CExDatabase* pDB, CLogIn* pLogIn, const QString& writer) {
         // The key is a number here, but the constructor also takes the login, which DeleteOf does
         // not pass.
         CIOUEinst io(pDB, pLogIn);
         CUEinst settings;
         settings.USERNR = 7;
         settings.ModifyUser = writer;
         return io.Delete(settings);
     },
     1},
    {"department delete",
     "VGABTEILUNGEN",
     {kAbt},
     "select ABTNR, ABTBEZ from VGABTEILUNGEN order by ABTNR",
     [](CExDatabase* pDB, CLogIn*, const QString& writer) {
         CIOAbteilungen io(pDB);
         CAbteilung department;
         department.AbtNr = 1;
         department.MODIFYUSER = writer;
         return io.Delete(department);
     },
     1},
    {"department change",
     "VGABTEILUNGEN",
     {kAbt},
     "select ABTNR, ABTBEZ, MODIFYUSER from VGABTEILUNGEN order by ABTNR",
     [](CExDatabase* pDB, CLogIn*, const QString& writer) {
         CIOAbteilungen io(pDB);
         CAbteilung department;
         // Read first and changed afterwards, so that the stored fields are written back and the
         // new name and writer are not overwritten by the read.
         io.Read(1, &department);
         department.AbtBez = QStringLiteral("Verkauf");
         department.MODIFYUSER = writer;
         return io.Modify(&department);
     },
     1},
    {"department insert",
     "VGABTEILUNGEN",
     {kAbt},
     "select ABTNR, ABTBEZ from VGABTEILUNGEN order by ABTNR",
     [](CExDatabase* pDB, CLogIn* pLogIn, const QString& writer) {
         CIOAbteilungen io(pDB);
         CAbteilung department;
         io.MakeNew(&department, QStringLiteral("Verkauf"), pLogIn);
         // Set after MakeNew, so that the writer under test counts, whatever user MakeNew stamped
         // from the login. The seeded row has number 1, and this case expects the answer 2 where
         // the others expect 1.
         department.MODIFYUSER = writer;
         return io.Add(&department);
     },
     2},
};

class AdminDeleteTest : public LookupTest {
protected:
    // The full name of the login. The tests use the same text as lock holder and as ModifyUser, so
    // that the two match.
    QString Me() const { return login.GetVollerName(); }

    // Every row of the query, its columns joined by "|" (NULL as "<null>").
    QStringList Rows(const QString& sql, int columns) {
        CBoundStatement statement(db.get());
        EXPECT_TRUE(SQL_SUCCEEDED(statement.Execute(sql, QStringLiteral("AdminDeleteTest"))))
            << sql.toStdString();
        // Sized once before binding, because the statement keeps the addresses of these texts and
        // every Fetch writes into them. Growing the list afterwards would move them.
        QList<QString> values(columns);
        for (QString& value : values)
            statement.BindText(&value, 250);
        QStringList rows;
        // Ends at the first fetch that does not succeed, normally the end of the result.
        while (SQL_SUCCEEDED(statement.Fetch()))
            rows << QStringList(values).join(QLatin1Char('|'));
        return rows;
    }
    QStringList Rows(const char* sql) {
        const QString text = QString::fromUtf8(sql);
        // Counts the commas before the first " from " and adds one: "select ABTNR, ABTBEZ from
        // VGABTEILUNGEN" gives 2. Commas in the order by do not matter, but a function call with a
        // comma in the select list would be counted as two columns.
        const QString list =
            text.section(QStringLiteral(" from "), 0, 0, QString::SectionCaseInsensitiveSeps);
        return Rows(text, int(list.count(QLatin1Char(',')) + 1));
    }
};

// Runs each write three times with the same writer and changes only the lock row. A refused write
// must answer 0, show message 337 once and leave the rows alone; an allowed one must change them
// without any message.
TEST_P(AdminDeleteTest, WritesRunOnlyForTheLockHolder) {
    enum State { Writer, Other, NoRow };
    for (const WriteCase& c : kCases) {
        for (State state : {Other, NoRow, Writer}) {
            // The trace shows the enum value: 0 is the writer's own lock, 1 another user's, 2 no
            // DBINFO row.
            SCOPED_TRACE(std::string(c.name) + " / state " + std::to_string(int(state)));
            for (const QString& sql : c.seed)
                Exec(sql);
            const QString lock = QString::fromLatin1(c.lock);
            if (state == NoRow)
                Exec(QStringLiteral("delete from DBINFO where TABLENAME = '%1'").arg(lock));
            else
                SetLockHolder(lock, state == Writer ? Me() : QStringLiteral("Bernd Other"));
            const QStringList before = Rows(c.rows);
            // With no rows at the start, the comparison for a refused write would hold even if the
            // write had gone through.
            ASSERT_FALSE(before.isEmpty());
            // The messages add up over the whole loop, so the number shown so far is kept and only
            // later ones are checked.
            const qsizetype shown = Shown().size();
            // Only a refused write is expected to bring up a message, so an answer is prepared
            // only for it.
            if (state != Writer)
                services.messages.Answer({IDOK});

            const int result = c.write(db.get(), &login, Me());

            if (state == Writer) {
                EXPECT_EQ(result, c.written);
                EXPECT_EQ(Shown().size(), shown) << Shown().join("|").toStdString();
                // It is enough that the result differs: the deletes remove a row from it, the
                // department change alters one and the insert adds one.
                EXPECT_NE(Rows(c.rows), before);
            } else {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(Shown().mid(shown), QStringList{Msg(337)});
                EXPECT_EQ(Rows(c.rows), before);
            }
            // The next state starts from the same rows and a free lock.
            for (const QString& sql : c.seed)
                Exec(QStringLiteral("delete from ") + sql.section(QLatin1Char(' '), 2, 2));
            // The row removed for this state is put back, because the Writer state comes next and
            // the department cases use the same lock row several times.
            if (state == NoRow)
                AddDbInfo(lock, QStringLiteral("' '"));
        }
    }
}

// Seeds a neighbour beside each row to be deleted, so that a delete reaching too far shows up as
// well as one that leaves something behind.
TEST_P(AdminDeleteTest, DeletesTakeAlongWhatHangsOnTheRowAndNothingElse) {
    SetLockHolder("KOMMUNIKATION", Me());
    SetLockHolder("LABELS", Me());
    Exec("insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (2, 'Telefon')");
    Exec("insert into KOMMUNIKATION (KOMMNR, KOMMBEZ) values (3, 'Fax')");
    // Two addresses with fields 2, 3 and 4 filled. Deleting kind 3 may empty only the middle one,
    // so address 1 goes from t1, f1, m1 to "1|t1||m1".
    for (int tesNr : {1, 2})
        Exec(QStringLiteral("insert into TESKOMM (TESNR, KOMM2, KOMM3, KOMM4) values (%1, 't%1', "
                            "'f%1', 'm%1')")
                 .arg(tesNr));
    Exec("insert into LABELS (LABELNR, USERNR, BEZ) values (5, -1, 'Fünf')");
    Exec("insert into LABELS (LABELNR, USERNR, BEZ) values (6, -1, 'Sechs')");
    // Label 5 has printers for two users, label 6 for one, and one row carries the label number
    // -1. Only the first two may disappear.
    for (const char* row : {"5, 1", "5, 2", "6, 1", "-1, 3"})
        Exec(QStringLiteral("insert into LABELUSERPRINTERS (LABELNR, USERNR, PRINTER) values "
                            "(%1, 'Zebra')")
                 .arg(QLatin1String(row)));
    // Formats A and C use label 5, B uses label 6. After the delete A and C must still exist with
    // label number 0, and B must be unchanged.
    Exec("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR) values (1, 'A', 5)");
    Exec("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR) values (2, 'B', 6)");
    Exec("insert into AUSFORMATE (FORMATNR, FORMATBEZ, FORMATLABELNR) values (3, 'C', 5)");

    CIOKommMedien kinds(db.get());
    CKommMedium fax;
    fax.KommNr = 3;
    fax.ModifyUser = Me();
    EXPECT_EQ(kinds.Delete(fax), 1);
    EXPECT_EQ(Rows("select TESNR, KOMM2, KOMM3, KOMM4 from TESKOMM order by TESNR"),
              (QStringList{"1|t1||m1", "2|t2||m2"}));
    EXPECT_EQ(Rows("select KOMMNR from KOMMUNIKATION order by KOMMNR"), QStringList{"2"});

    // A letter salutation's number links no salutation any more, also when it is used again.
    SetLockHolder("VGBRIEFANREDEN", Me());
    Exec("insert into VGBRIEFANREDEN (BANR, BABEZ) values (4, 'Sehr geehrter Herr')");
    Exec("insert into VGBRIEFANREDEN (BANR, BABEZ) values (5, 'Liebe')");
    // Salutation 1 points to the letter salutation deleted below and must end with BANR 0;
    // salutation 2 points to number 5 and must keep it.
    Exec("insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (1, 'Herr', 4)");
    Exec("insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (2, 'Frau', 5)");
    CIOBAnreden letters(db.get());
    CBAnrede herr;
    herr.BANr = 4;
    herr.ModifyUser = Me();
    EXPECT_EQ(letters.Delete(herr), 1);
    EXPECT_EQ(Rows("select ANREDENR, BANR from VGANREDEN order by ANREDENR"),
              (QStringList{"1|0", "2|5"}));
    EXPECT_EQ(Rows("select BANR from VGBRIEFANREDEN order by BANR"), QStringList{"5"});

    CIOEtiketten labels(db.get());
    CEtikett five;
    five.LABELNR = 5;
    five.MODIFYUSER = Me();
    EXPECT_EQ(labels.Delete(five), 1);
    EXPECT_EQ(Rows("select LABELNR from LABELS order by LABELNR"), QStringList{"6"});
    EXPECT_EQ(Rows("select LABELNR, USERNR from LABELUSERPRINTERS order by LABELNR, USERNR"),
              (QStringList{"-1|3", "6|1"}));
    EXPECT_EQ(Rows("select FORMATBEZ, FORMATLABELNR from AUSFORMATE order by FORMATBEZ"),
              (QStringList{"A|0", "B|6", "C|0"}));
    // The user held all three locks, so none of the deletes had a reason to show a message.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join("|").toStdString();
}

// Drops the table that a later statement of each delete needs, so that this statement fails after
// an earlier one has already worked. The value changed by the earlier one must be back afterwards.
TEST_P(AdminDeleteTest, AFailingLaterStatementUndoesTheEarlierOnes) {
    // The kept query may not read the dropped table. For the communication kind, the field in
    // TESKOMM is emptied first and the delete from KOMMUNIKATION then fails, so KOMM3 must still
    // read "Fax 1".
    const struct {
        const char* name;
        const char* lock;
        const char* dropped; // the table of the later statement
        const char* kept;    // what the earlier statement would have changed
        Write write;
    } cases[] = {
        {"communication kind", "KOMMUNIKATION", "KOMMUNIKATION",
         "select KOMM3 from TESKOMM where TESNR = 1",
         DeleteOf<CIOKommMedien, CKommMedium, &CKommMedium::KommNr>(3)},
        {"label", "LABELS", "LABELUSERPRINTERS", "select BEZ from LABELS where LABELNR = 5",
         DeleteLabel(5)},
        {"letter salutation", "VGBRIEFANREDEN", "VGBRIEFANREDEN",
         "select BANR from VGANREDEN where ANREDENR = 1",
         DeleteOf<CIOBAnreden, CBAnrede, &CBAnrede::BANr>(4)},
        {"output format", "AUSFORMATE", "AUSFORMATE",
         "select FORMATDEF from AFCHOP where FORMATBEZ = 'Brief'",
         DeleteFormat(QStringLiteral("Brief"))},
    };
    // Only the tables of the earlier statements get rows; the others are dropped before the write
    // reaches them.
    Exec("insert into TESKOMM (TESNR, KOMM3) values (1, 'Fax 1')");
    Exec("insert into VGANREDEN (ANREDENR, ANREDEBEZ, BANR) values (1, 'Herr', 4)");
    Exec("insert into LABELS (LABELNR, USERNR, BEZ) values (5, -1, 'Fünf')");
    Exec("insert into AFCHOP (FORMATBEZ, FORMATLGRUPPENID, CHOPNR, FORMATDEF) values ('Brief', 0, "
         "0, 'NAME')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lock is kept in DBINFO and not in the guarded table, so it still holds after the
        // drop. Without it the write would be refused at once and the rollback would not be
        // tested.
        SetLockHolder(QString::fromLatin1(c.lock), Me());
        const QString before = Value(QString::fromLatin1(c.kept));
        // The table stays dropped for the rest of the loop, so a new case must not depend on one
        // that an earlier case has dropped.
        Exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.dropped)));
        // Two answers stand ready for the messages of the failing write, IDNO first and IDOK after
        // it.
        services.messages.Answer({IDNO, IDOK});
        // 0 is also the answer to a missing lock, so the unchanged value checked next says nothing
        // about the rollback unless the lock was really held.
        EXPECT_EQ(c.write(db.get(), &login, Me()), 0);
        EXPECT_EQ(Value(QString::fromLatin1(c.kept)), before);
    }
}

} // namespace

// Tests written with TEST_P do not run until their suite is instantiated, so the name given here
// has to be that of the class above.
TES_DB_TEST_SUITE(AdminDeleteTest);
