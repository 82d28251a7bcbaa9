// The generic record object: its statements, and reading, listing, writing and row locks on
// every backend.

#include "core/TesCommonObj.h"
#include "core/BoundStatement.h"
#include "testing/DataTestFixture.h"

#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <sqlext.h>
#include <thread>

namespace {

// A lockable table of processes, as the address data uses it.
class CTestVorgang : public CTesCommonObj {
public:
    // Each text member is registered by its address and width, and the statements are built only
    // after the last AddColumn. The SQL lists the columns in this order of registration, behind
    // those of the base class. LockRows also brings SEMAPHORE and INUSE into the statements, which
    // is why this class needs a table that has them.
    CTestVorgang(CLogIn* pLogIn, CExDatabase* pDB, int limit = 5000)
        : CTesCommonObj(QStringLiteral("Vorgang"), pLogIn, pDB, LockRows, limit) {
        AddColumn(QStringLiteral("VORGANGBEZ"), &VORGANGBEZ, 100);
        AddColumn(QStringLiteral("DETAILS"), &DETAILS, 250);
        BuildStatements();
    }
    QString VORGANGBEZ;
    QString DETAILS;
};

// A table without row locks whose callers choose the key.
class CTestLog : public CTesCommonObj {
public:
    // With NoRowLocks the base contributes just the key and the four creation and change columns,
    // so the statements name neither SEMAPHORE nor INUSE.
    CTestLog(CLogIn* pLogIn, CExDatabase* pDB)
        : CTesCommonObj(QStringLiteral("TESTLOG"), pLogIn, pDB, NoRowLocks, 40000000) {
        AddColumn(QStringLiteral("TEXT1"), &TEXT1, 100);
        BuildStatements();
    }
    QString TEXT1;
};

// TESTLOG under a lock mode of the test's choice.
class CTestLogLocked : public CTesCommonObj {
public:
    // TESTLOG has no SEMAPHORE or INUSE column, so the lock mode passed here must be one that
    // works without row marks, such as TableLock or NoRowLocks.
    CTestLogLocked(CLogIn* pLogIn, CExDatabase* pDB, int lockMode)
        : CTesCommonObj(QStringLiteral("TESTLOG"), pLogIn, pDB, lockMode, 40000000) {
        AddColumn(QStringLiteral("TEXT1"), &TEXT1, 100);
        BuildStatements();
    }
    QString TEXT1;
};

// The stored form of the creation and change times: 14 digits without separators, such as
// 20260101120000.
const QRegularExpression kAuditTime(QStringLiteral("^\\d{14}$"));
// INUSE is stored in display form instead, such as 01.02.2026 10:00:00.
const QRegularExpression
    kInUseTime(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"));

} // namespace

TEST(TesCommonObjSqlTest, StatementsFollowTheRegisteredColumns) {
    // Never opened: the statements are only built, by the quoting rule of this connection.
    CExDatabase connection;
    CTestVorgang vorgang(nullptr, &connection);
    EXPECT_EQ(vorgang.GetSelectSQL(12),
              "SELECT NR, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE, SEMAPHORE, INUSE, "
              "VORGANGBEZ, DETAILS FROM VORGANG WHERE NR = 12");
    // The suffix goes behind the key condition and is spent by the first statement built, so the
    // second call ends at the key again.
    vorgang.SetSelectSuffix("AND DETAILS = 'x'");
    EXPECT_TRUE(vorgang.GetSelectSQL(3).endsWith("WHERE NR = 3 AND DETAILS = 'x'"));
    EXPECT_TRUE(vorgang.GetSelectSQL(3).endsWith("WHERE NR = 3"));

    vorgang.CREATEUSER = "Anna Admin";
    // A single blank stands for an empty text: the insert below writes it as ''.
    vorgang.SEMAPHORE = " ";
    vorgang.VORGANGBEZ = "O'Neil";
    vorgang.DETAILS = "C:\\Akten";
    // With escaping off, the backslash goes into the literal as it is. The quote is doubled under
    // either setting.
    connection.SetEscapeBackslash(false);
    EXPECT_EQ(vorgang.GetInsertSQL(7),
              "INSERT INTO VORGANG (NR, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE, "
              "SEMAPHORE, INUSE, VORGANGBEZ, DETAILS) VALUES (7, 'Anna Admin', '', '', '', '', "
              "'', 'O''Neil', 'C:\\Akten')");
    // GetInsertSQL stores the key it was given in the object. That is why the update below sets
    // NR=7 although its condition asks for NR = 12.
    EXPECT_EQ(vorgang.NR, 7);

    // The creation columns stay out of an update; the suffix is used once.
    connection.SetEscapeBackslash(true);
    // The trailing blanks are part of the test: the expected statement ends directly after NULL.
    vorgang.SetUpdateSuffix("AND DETAILS IS NOT NULL   ");
    EXPECT_EQ(vorgang.GetUpdateSQL(12),
              "UPDATE VORGANG SET NR=7,MODIFYUSER='',MODIFYDATE='',SEMAPHORE='',INUSE='',"
              "VORGANGBEZ='O''Neil',DETAILS='C:\\\\Akten' WHERE NR = 12 AND DETAILS IS NOT NULL");
    EXPECT_TRUE(vorgang.GetUpdateSQL(12).endsWith("WHERE NR = 12"));
    EXPECT_EQ(vorgang.GetDeleteSQL(12), "DELETE FROM VORGANG WHERE NR = 12");

    CTestLog log(nullptr, &connection);
    EXPECT_EQ(log.GetSelectSQL(1), "SELECT NR, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE, "
                                   "TEXT1 FROM TESTLOG WHERE NR = 1");
}

TEST(TesCommonObjSqlTest, SettersCutToTheColumnWidth) {
    CTestVorgang vorgang(nullptr, nullptr);
    const QString name41 = QString(41, QLatin1Char('n'));
    // The setter still stores what fits and answers false to report the cut: of 41 characters 40
    // remain.
    EXPECT_FALSE(vorgang.SetCreateUser(name41));
    EXPECT_EQ(vorgang.CREATEUSER, name41.left(40));
    // Twenty characters fit INUSE exactly, so nothing is cut and the answer is true.
    EXPECT_TRUE(vorgang.SetInUse(QString(20, QLatin1Char('1'))));
    EXPECT_EQ(vorgang.INUSE.size(), 20);
    vorgang.SetModifyUser(" ");
    EXPECT_EQ(vorgang.GetModifyUser(), "");
}

// Every row of a table in key order, one line each, to compare a table row for row.
QString Rows(CExDatabase& db, const QString& table, const QString& columns) {
    CBoundStatement statement(&db);
    // A failed query gives a text of its own, so it cannot be mistaken for an empty table, which
    // gives an empty string.
    if (!SQL_SUCCEEDED(statement.Execute(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY NR").arg(columns, table), "Rows")))
        return QStringLiteral("<failed>");
    // The number of columns comes from the commas: "NR, VORGANGBEZ, DETAILS" has two, so three
    // values are bound. An expression that contains a comma itself would be counted wrongly, so
    // pass plain column names.
    const int count = int(columns.count(QLatin1Char(',')) + 1);
    // Sized once before binding. BindText takes the address of each string, and a vector that grew
    // later would move them.
    std::vector<QString> values(static_cast<size_t>(count));
    for (QString& value : values)
        statement.BindText(&value, 250);
    QStringList rows;
    // Each Fetch refills the same bound strings, so the values are copied into a row before the
    // next one is read.
    while (SQL_SUCCEEDED(statement.Fetch())) {
        QStringList row;
        for (const QString& value : values)
            row << value;
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

class TesCommonObjTest : public DataTest {
protected:
    // The name is put between quotes here, whereas semaphore and details are inserted as SQL and
    // must bring their own. That lets a caller pass NULL for details. A quote inside the name has
    // to arrive doubled, as in O''Neil.
    void AddRow(int nr, const QString& bez, const QString& semaphore = "' '",
                const QString& details = "'Text'") {
        Exec(QStringLiteral("INSERT INTO VORGANG (NR, CREATEUSER, CREATEDATE, MODIFYUSER, "
                            "MODIFYDATE, SEMAPHORE, INUSE, VORGANGBEZ, DETAILS) VALUES (%1, "
                            "'Carl Creator', '20260101120000', 'Carl Creator', '20260101120000', "
                            "%2, '01.02.2026 10:00:00', '%3', %4)")
                 .arg(QString::number(nr), semaphore, bez, details));
    }
    QString Column(const QString& column, int nr, const QString& table = "VORGANG") {
        return Value(QStringLiteral("SELECT %1 FROM %2 WHERE NR = %3")
                         .arg(column, table, QString::number(nr)));
    }
};

TEST_P(TesCommonObjTest, ReadFillsTheHoldersAndEmptiesThemFirst) {
    AddRow(1, "Bau", "' '", "'Text'");
    AddRow(2, "Mit NULL", "' '", "NULL");
    CTestVorgang vorgang(&login, db.get());

    // Read answers the number of rows found, so 1 is success and 0 means that no row has this key.
    ASSERT_EQ(vorgang.Read(1), 1);
    EXPECT_EQ(vorgang.NR, 1);
    EXPECT_EQ(vorgang.VORGANGBEZ, "Bau");
    EXPECT_EQ(vorgang.DETAILS, "Text");
    EXPECT_EQ(vorgang.GetCreateUser(), "Carl Creator");
    EXPECT_EQ(vorgang.GetSemaphore(), "");

    // A NULL column reads as empty, not as what the last row left.
    ASSERT_EQ(vorgang.Read(2), 1);
    EXPECT_EQ(vorgang.DETAILS, "");

    // Zero and a negative number are no valid keys, and 99 is merely absent; all three must behave
    // alike. Row 1 is read again before each try, so that there is something in the holders to be
    // emptied.
    for (long key : {0L, -1L, 99L}) {
        SCOPED_TRACE(key);
        ASSERT_EQ(vorgang.Read(1), 1);
        EXPECT_EQ(vorgang.ReadByKey(key), 0);
        EXPECT_EQ(vorgang.NR, 0);
        EXPECT_EQ(vorgang.VORGANGBEZ, "");
        EXPECT_EQ(vorgang.CREATEUSER, "");
    }
}

TEST_P(TesCommonObjTest, TextsSurviveInsertAndUpdate) {
    // Modify on a table with row locks is refused when DBINFO has no row for the table, so one is
    // added before the updates.
    AddDbInfo("VORGANG", "' '");
    const struct {
        QString written;
        QString read;
    } cases[] = {
        {"O'Neil", "O'Neil"},
        {"''", "''"},
        {"C:\\Akten\\", "C:\\Akten\\"},
        {" ", ""},
        {"Müller & Söhne, Straße", "Müller & Söhne, Straße"},
        {"100%1 sicher %2", "100%1 sicher %2"},
    };
    // Each text goes through both write paths: VORGANGBEZ through the insert, DETAILS through the
    // update. The path ending in a backslash would swallow the closing quote if a backend that
    // escapes backslashes got it unescaped, and the text with %1 and %2 would change if a
    // statement were filled in by repeated arg calls.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        CTestVorgang writer(&login, db.get());
        writer.VORGANGBEZ = c.written;
        writer.DETAILS = "vorher";
        const int key = writer.Add(true);
        ASSERT_GT(key, 0);
        CTestVorgang reader(&login, db.get());
        ASSERT_EQ(reader.Read(key), 1);
        EXPECT_EQ(reader.VORGANGBEZ, c.read);

        // The update starts from the values just read, so VORGANGBEZ is written a second time and
        // must not gain or lose escapes on the way. The blank shows the one intended change: it is
        // written as " " and read as "".
        reader.DETAILS = c.written;
        EXPECT_EQ(reader.Modify(), 1);
        ASSERT_EQ(writer.Read(key), 1);
        EXPECT_EQ(writer.DETAILS, c.read);
        EXPECT_EQ(writer.VORGANGBEZ, c.read);
    }
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(TesCommonObjTest, AddChoosesTheKey) {
    AddDbInfo("VORGANG", "' '");
    // Lock mode 2 keeps the key the caller set.
    CTestLog log(&login, db.get());
    // Add(false) takes the number from NR and returns it. No DBINFO row exists for TESTLOG here,
    // and this path does without one.
    log.NR = 17;
    log.TEXT1 = "gegeben";
    EXPECT_EQ(log.Add(false), 17);
    EXPECT_EQ(Column("CREATEUSER", 17, "TESTLOG"), "Anna Admin");
    EXPECT_EQ(Column("MODIFYUSER", 17, "TESTLOG"), "Anna Admin");
    EXPECT_TRUE(kAuditTime.match(Column("CREATEDATE", 17, "TESTLOG")).hasMatch());

    // A new number fills the smallest gap and becomes the counter.
    AddRow(1, "a");
    // Keys 1, 2 and 4 are taken, so the next number is 3 and not 5. The counter in DBINFO then
    // holds 3, the number given last, although 4 is the highest key.
    AddRow(2, "b");
    AddRow(4, "d");
    CTestVorgang vorgang(&login, db.get());
    vorgang.VORGANGBEZ = "neu";
    EXPECT_EQ(vorgang.Add(true), 3);
    EXPECT_EQ(Column("VORGANGBEZ", 3), "neu");
    EXPECT_EQ(Value("SELECT COUNTER FROM DBINFO WHERE TABLENAME = 'VORGANG'"), "3");

    // A table that holds as many rows as the limit takes no further row.
    CTestVorgang full(&login, db.get(), 4);
    // Rows 1 to 4 now exist, which reaches the limit of 4. The answer -2 is distinct from the -1
    // of a failed statement, and it comes without a message.
    EXPECT_EQ(full.Add(true), -2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VORGANG"), "4");
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(TesCommonObjTest, WritersAddingAtTheSameTimeGetKeysOfTheirOwn) {
    AddDbInfo("TESTLOG", "' '");
    constexpr int kEach = 15;
    // Each thread writes over its own connection, since transactions belong to a connection and
    // two writers on one would share theirs.
    std::unique_ptr<CExDatabase> connections[2] = {OpenConnection(&login), OpenConnection(&login)};
    // Both threads count their failures here, hence the atomic. The result is checked by the main
    // thread once they are done.
    std::atomic<int> failed{0};
    const auto write = [&](CExDatabase* connection) {
        for (int i = 0; i < kEach; ++i) {
            CTestLog log(&login, connection);
            log.TEXT1 = QStringLiteral("gleichzeitig");
            // Add returns the new key on success, so anything below 1 is a failure.
            if (log.Add(true) < 1)
                ++failed;
        }
    };
    std::thread first(write, connections[0].get());
    std::thread second(write, connections[1].get());
    // Both threads must have ended before the counts are read, and before the locals they refer to
    // go out of scope.
    first.join();
    second.join();
    EXPECT_EQ(failed.load(), 0);
    // Two writers with 15 rows each make 30. Thirty distinct keys with a highest key of 30 can
    // only be 1 to 30, so no key was given twice and none was skipped.
    EXPECT_EQ(Value("SELECT COUNT(DISTINCT NR) FROM TESTLOG"), QString::number(2 * kEach));
    EXPECT_EQ(Value("SELECT MAX(NR) FROM TESTLOG"), QString::number(2 * kEach));
}

TEST_P(TesCommonObjTest, FailedStatementWritesNothingAndReportsFailure) {
    AddDbInfo("TESTLOG", "' '");
    CTestLog log(&login, db.get());
    log.NR = 17;
    log.TEXT1 = "erste";
    ASSERT_EQ(log.Add(false), 17);

    // The same key again: the insert fails; the transaction is rolled back, not committed.
    services.messages.Answer({IDNO, IDOK});
    log.TEXT1 = "zweite";
    EXPECT_EQ(log.Add(false), -1);
    // A failed write shows two messages: the first is answered with No, the second is Msg(285) and
    // is answered with OK. Both answers are queued before the call.
    ASSERT_EQ(services.messages.Texts().size(), 2);
    EXPECT_EQ(services.messages.Texts().last(), Msg(285));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESTLOG"), "1");
    EXPECT_EQ(Column("TEXT1", 17, "TESTLOG"), "erste");

    // An update that fails answers 0.
    services.messages.Answer({IDNO, IDOK});
    // The suffix names a column that does not exist, so the statement is built normally and fails
    // only in the database.
    log.SetUpdateSuffix("AND NOSUCHCOLUMN = 1");
    EXPECT_EQ(log.Modify(), 0);
    // Texts keeps collecting over the whole test: two messages from the insert and two from the
    // update.
    EXPECT_EQ(services.messages.Texts().size(), 4);
    EXPECT_EQ(services.messages.Texts().last(), Msg(285));
    EXPECT_EQ(Column("TEXT1", 17, "TESTLOG"), "erste");
    // Neither failure may leave a transaction open, or the next write on this connection would
    // join it.
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(TesCommonObjTest, WriteJoinsTheCallersTransaction) {
    CTestLog log(&login, db.get());
    log.NR = 5;
    // The caller opens the transaction, so Add must neither commit nor end it. The rollback then
    // removes the row although Add had already answered with its key; had Add committed, the count
    // would be 1.
    ASSERT_TRUE(db->BeginTrans());
    EXPECT_EQ(log.Add(false), 5);
    EXPECT_TRUE(db->IsInTransaction());
    ASSERT_TRUE(db->Rollback());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESTLOG"), "0");
}

TEST_P(TesCommonObjTest, StatementLongerThanTheBufferIsRefusedNotCut) {
    CTestVorgang vorgang(&login, db.get());
    vorgang.VORGANGBEZ = "lang";
    // The text alone is as long as the buffer, so the statement around it is certain to be too
    // long. A cut statement could still be valid SQL with a shortened value, which is why it has
    // to be refused as a whole.
    vorgang.DETAILS = QString(TABLE_SQL_SIZE, QLatin1Char('x'));
    services.messages.Answer(IDOK);
    EXPECT_EQ(vorgang.Add(true), -1);
    ASSERT_EQ(services.messages.Texts().size(), 1);
    EXPECT_TRUE(services.messages.Texts().first().startsWith("CTesCommonObj::Add:"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VORGANG"), "0");
}

TEST_P(TesCommonObjTest, ListsOrderByKeyOrByTheirTextColumn) {
    AddRow(3, "b");
    AddRow(1, "c");
    AddRow(2, "a");
    CTestVorgang vorgang(&login, db.get());
    QList<uint32_t> keys;
    QStringList texts;

    // SQL_NO_DATA is the good result of a list: the rows were fetched to the end. Without an order
    // List1 sorts by key, so 3, 1, 2 as inserted comes back as 1, 2, 3.
    EXPECT_EQ(vorgang.List1(&keys, "", ""), SQL_NO_DATA);
    EXPECT_EQ(keys, QList<uint32_t>({1, 2, 3}));
    EXPECT_EQ(vorgang.List1(&keys, "NR > 1", "VORGANGBEZ DESC"), SQL_NO_DATA);
    EXPECT_EQ(keys, QList<uint32_t>({3, 2}));

    // Without an order List2 sorts by its text column instead. The two lists belong together by
    // position: "a" is row 2, "b" row 3 and "c" row 1.
    EXPECT_EQ(vorgang.List2(&keys, &texts, "VORGANGBEZ", 100, "", ""), SQL_NO_DATA);
    EXPECT_EQ(keys, QList<uint32_t>({2, 3, 1}));
    EXPECT_EQ(texts, QStringList({"a", "b", "c"}));
    // An order given by the caller replaces that default. Each call also replaces what the lists
    // held before.
    EXPECT_EQ(vorgang.List2(&keys, &texts, "VORGANGBEZ", 100, "NR <> 3", "NR"), SQL_NO_DATA);
    EXPECT_EQ(keys, QList<uint32_t>({1, 2}));
    EXPECT_EQ(texts, QStringList({"c", "a"}));
}

TEST_P(TesCommonObjTest, ModifyKeepsTheCreator) {
    AddDbInfo("VORGANG", "' '");
    AddRow(1, "alt");
    // The name written as modifier comes from the login handed to the object, so a second login
    // shows that the creator stays Carl while the modifier changes.
    CLogIn bert;
    bert.SetVollerName("Bert Busy");

    // After a read, and with holders that never saw the row.
    CTestVorgang afterRead(&bert, db.get());
    ASSERT_EQ(afterRead.Read(1), 1);
    afterRead.VORGANGBEZ = "gelesen";
    EXPECT_EQ(afterRead.Modify(), 1);
    // This object has never read the row, so its CREATEUSER and CREATEDATE are empty. If the
    // update included them, the creator would be wiped out here, while the object that read the
    // row first would hide the mistake.
    CTestVorgang blind(&bert, db.get());
    blind.SetNr(1);
    blind.VORGANGBEZ = "blind";
    EXPECT_EQ(blind.Modify(), 1);

    EXPECT_EQ(Column("VORGANGBEZ", 1), "blind");
    EXPECT_EQ(Column("CREATEUSER", 1), "Carl Creator");
    EXPECT_EQ(Column("CREATEDATE", 1), "20260101120000");
    EXPECT_EQ(Column("MODIFYUSER", 1), "Bert Busy");
    EXPECT_TRUE(kAuditTime.match(Column("MODIFYDATE", 1)).hasMatch());
}

TEST_P(TesCommonObjTest, ModifyWithoutTheTablesDbInfoRowIsRefused) {
    AddRow(1, "alt");
    CTestVorgang vorgang(&login, db.get());
    // The read succeeds without a DBINFO row; only the write needs one. The refusal is the answer
    // 0 with Msg(337), and the row keeps its old text.
    ASSERT_EQ(vorgang.Read(1), 1);
    vorgang.VORGANGBEZ = "neu";
    services.messages.Answer(IDOK);
    EXPECT_EQ(vorgang.Modify(), 0);
    EXPECT_EQ(services.messages.Texts(), QStringList(Msg(337)));
    EXPECT_EQ(Column("VORGANGBEZ", 1), "alt");
}

TEST_P(TesCommonObjTest, SemaphoreTakesFreeAndStaleRows) {
    AddUser("Stale Stan", "__________", "mobil");
    // Stan also holds the lock of another table. Taking over his row in VORGANG must free that
    // lock too, which the last case checks.
    AddDbInfo("VGANREDEN", "'Stale Stan'");
    const struct {
        const char* holder;
        bool stale;
    } cases[] = {{"' '", false}, {"'  '", false}, {"'Stale Stan'", true}};
    int nr = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holder);
        // Each case gets a row of its own, numbered 1 to 3, so a mark set in one case cannot
        // affect the next. The holder is passed with its quotes because AddRow inserts it as SQL.
        AddRow(++nr, "Bau", c.holder);
        CTestVorgang vorgang(&login, db.get());
        ASSERT_EQ(vorgang.Read(nr), 1);
        // Message and code start with values that success never leaves, so the checks show that
        // Semaphore resets both.
        QString message = "unchanged";
        int code = -1;
        EXPECT_TRUE(vorgang.Semaphore("Anna Admin", &message, &code,
                                      QStringLiteral("NR = %1").arg(nr), true));
        EXPECT_EQ(code, 0);
        EXPECT_EQ(message, "");
        EXPECT_EQ(Column("SEMAPHORE", nr), "Anna Admin");
        EXPECT_TRUE(kInUseTime.match(Column("INUSE", nr)).hasMatch());
        // The object's own holders must follow what was written, without another Read.
        EXPECT_EQ(vorgang.GetSemaphore(), "Anna Admin");
        EXPECT_EQ(vorgang.GetInUse(), Column("INUSE", nr));
        if (c.stale) {
            // The stale holder's table locks went with him.
            EXPECT_EQ(Value("SELECT SEMAPHORE FROM DBINFO"), " ");
            EXPECT_EQ(Value("SELECT POS2 FROM ADMINUSER"), " ");
        }
    }
}

TEST_P(TesCommonObjTest, SemaphoreRefusesRowsOfLoggedOnUsers) {
    AddUser("Anna Admin", "A_________");
    AddUser("Bert Busy", "A_________");
    AddRow(1, "Berts", "'Bert Busy'");
    AddRow(2, "frei");
    CLogIn bert;
    bert.SetVollerName("Bert Busy");
    // Bert works over a connection and a login of his own, as a second user would.
    std::unique_ptr<CExDatabase> bertDb = OpenConnection(&bert);
    ASSERT_TRUE(bertDb);
    QString message;
    int code = -1;

    CTestVorgang anna(&login, db.get());
    ASSERT_EQ(anna.Read(1), 1);
    EXPECT_FALSE(anna.Semaphore("Anna Admin", &message, &code, "NR = 1", true));
    EXPECT_EQ(code, 1);
    // The refusal names the holder and the time from the row's INUSE column, here the fixed time
    // that AddRow stores.
    EXPECT_EQ(message, Msg(336, {"Bert Busy", "01.02.2026 10:00:00"}));
    EXPECT_EQ(Column("SEMAPHORE", 1), "Bert Busy");

    // Both read row 2 free; the first to write gets it.
    CTestVorgang bertsView(&bert, bertDb.get());
    // Both reads come before either write, so Bert's object still shows row 2 as free when he
    // tries to take it. Semaphore therefore cannot rely on the holders alone; the stored row
    // decides.
    ASSERT_EQ(anna.Read(2), 1);
    ASSERT_EQ(bertsView.Read(2), 1);
    EXPECT_TRUE(anna.Semaphore("Anna Admin", &message, &code, "NR = 2", true));
    EXPECT_FALSE(bertsView.Semaphore("Bert Busy", &message, &code, "NR = 2", true));
    EXPECT_EQ(code, 1);
    // The time is read back from the table, because Anna's mark was set with the current time.
    EXPECT_EQ(message, Msg(336, {"Anna Admin", Column("INUSE", 2)}));
    EXPECT_EQ(Column("SEMAPHORE", 2), "Anna Admin");
    // A refusal is reported through message and code only; showing it is left to the caller.
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(TesCommonObjTest, ReleaseSemaphoresClearsOnlyTheUsersMarks) {
    AddUser("Bert Busy", "A_________");
    AddRow(1, "Annas", "'Anna Admin'");
    AddRow(2, "Annas", "'Anna Admin'");
    AddRow(3, "Berts", "'Bert Busy'");
    {
        // The row read last is another user's: the release still clears the user's own.
        CTestVorgang vorgang(&login, db.get());
        // Nothing releases the marks explicitly: the object goes out of scope at the end of this
        // block, and its destruction clears rows 1 and 2. It has to select them by the login's
        // name, since the row in its holders is Bert's.
        ASSERT_EQ(vorgang.Read(3), 1);
    }
    EXPECT_EQ(StripBlanked(Column("SEMAPHORE", 1)), "");
    EXPECT_EQ(StripBlanked(Column("INUSE", 2)), "");
    EXPECT_EQ(Column("SEMAPHORE", 3), "Bert Busy");
}

TEST_P(TesCommonObjTest, SemaphoreInLockModeTwoWritesNothing) {
    Exec("INSERT INTO TESTLOG (NR, TEXT1) VALUES (1, 'x')");
    CTestLog log(&login, db.get());
    ASSERT_EQ(log.Read(1), 1);
    QString message = "unchanged";
    int code = -1;
    EXPECT_FALSE(log.Semaphore("Anna Admin", &message, &code, "NR = 1", true));
    // The call is refused, but code 0 tells this apart from a row held by another user, which
    // gives 1. The preset message is emptied all the same.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, "");
    EXPECT_FALSE(db->IsInTransaction());
}

TEST(TesCommonObjSqlTest, WithoutConnectionEveryNewOperationFails) {
    CTestVorgang vorgang(nullptr, nullptr);
    // The lists start filled so that it shows that they are emptied even when the call fails.
    QStringList texts{"alt"};
    QList<int32_t> values{1};
    QList<uint32_t> keys{1};
    EXPECT_EQ(vorgang.ListField1("VORGANGBEZ", 100, false, &texts), SQL_ERROR);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_EQ(vorgang.ListField2("NR", false, &values), SQL_ERROR);
    EXPECT_EQ(vorgang.List3(&keys, &values, "NR"), SQL_ERROR);
    EXPECT_TRUE(keys.isEmpty());
    // Lists report a missing connection as SQL_ERROR, whereas Delete and Modify answer with 0, as
    // they do when a write is refused.
    EXPECT_EQ(vorgang.Delete(), 0);
    EXPECT_EQ(vorgang.Modify(), 0);
    EXPECT_FALSE(vorgang.LockRow(1));
}

TEST_P(TesCommonObjTest, ColumnListsTakeOneColumnInItsOrder) {
    AddRow(3, "b", "' '", "'x'");
    AddRow(1, "c", "' '", "' '");
    AddRow(2, "a", "' '", "'y'");
    AddRow(4, "b", "' '", "'zu lang'");
    CTestVorgang vorgang(&login, db.get());
    QStringList texts;
    QList<int32_t> values;
    QList<uint32_t> keys;

    EXPECT_EQ(vorgang.ListField1("VORGANGBEZ", 100, false, &texts), SQL_NO_DATA);
    EXPECT_EQ(texts, QStringList({"a", "b", "b", "c"}));
    // The flag drops duplicates: rows 3 and 4 both hold "b", which now appears once.
    EXPECT_EQ(vorgang.ListField1("VORGANGBEZ", 100, true, &texts), SQL_NO_DATA);
    EXPECT_EQ(texts, QStringList({"a", "b", "c"}));
    // With row 1 left out, "b", "a" and "b" remain and shrink to "a" and "b".
    EXPECT_EQ(vorgang.ListField1("VORGANGBEZ", 100, true, "NR > 1", &texts), SQL_NO_DATA);
    EXPECT_EQ(texts, QStringList({"a", "b"}));
    // A single blank comes as it is stored; a text longer than the width ends the list.
    EXPECT_EQ(vorgang.ListField1("DETAILS", 1, false, &texts), SQL_SUCCESS_WITH_INFO);
    // In order the values are " ", "x", "y" and "zu lang". The last does not fit a width of 1, so
    // the fetch reports SQL_SUCCESS_WITH_INFO; the list stops there with the three texts before it
    // and leaves out the cut one.
    EXPECT_EQ(texts, QStringList({" ", "x", "y"}));

    EXPECT_EQ(vorgang.ListField2("NR", false, "VORGANGBEZ = 'b'", &values), SQL_NO_DATA);
    EXPECT_EQ(values, QList<int32_t>({3, 4}));
    EXPECT_EQ(vorgang.ListField2("NR", true, &values), SQL_NO_DATA);
    EXPECT_EQ(values, QList<int32_t>({1, 2, 3, 4}));

    // List3 orders by its column unless told otherwise, not by the key.
    vorgang.SetKeyColumn("NR");
    // Row 1 becomes row 11, so that the order by text below differs clearly from the order by key.
    Exec("UPDATE VORGANG SET NR = NR + 10 WHERE NR = 1");
    // Descending by text gives "c" (11), "b" (3 and 4, settled by NR) and "a" (2). Values and keys
    // agree because the column listed is the key itself.
    EXPECT_EQ(vorgang.List3(&keys, &values, "NR", "", "VORGANGBEZ DESC, NR"), SQL_NO_DATA);
    EXPECT_EQ(values, QList<int32_t>({11, 3, 4, 2}));
    EXPECT_EQ(keys, QList<uint32_t>({11, 3, 4, 2}));
    EXPECT_EQ(vorgang.List3(&keys, &values, "NR", "NR < 4", ""), SQL_NO_DATA);
    EXPECT_EQ(values, QList<int32_t>({2, 3}));

    Exec("DELETE FROM VORGANG");
    // Old contents again, since an empty table must leave empty lists and still count as a normal
    // end.
    texts = QStringList{"alt"};
    values = {7};
    keys = {7};
    EXPECT_EQ(vorgang.ListField1("VORGANGBEZ", 100, true, &texts), SQL_NO_DATA);
    EXPECT_EQ(vorgang.ListField2("NR", false, &values), SQL_NO_DATA);
    EXPECT_TRUE(texts.isEmpty());
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(vorgang.List3(&keys, &values, "NR"), SQL_NO_DATA);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_TRUE(services.messages.Shown().isEmpty());

    // Only a plain name may stand for the column: nothing else runs.
    for (const char* column : {"NR FROM VORGANG; DROP TABLE VORGANG --", "*", ""}) {
        // Both calls below refuse the column and show one message each.
        services.messages.Answer({IDOK, IDOK});
        EXPECT_EQ(vorgang.ListField1(column, 10, false, &texts), SQL_ERROR) << column;
        EXPECT_EQ(vorgang.List3(&keys, &values, column), SQL_ERROR) << column;
    }
    // Three column names with two calls each make six messages; none had been shown before.
    EXPECT_EQ(services.messages.Texts().size(), 6);
    // The count can be read only if VORGANG still exists, so the DROP inside the first name never
    // ran. It is 0 because the rows were deleted above.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VORGANG"), "0");
}

TEST_P(TesCommonObjTest, ColumnListsBringTextsBackAsStored) {
    // Pairs that are easily confused stand together: the plain quote and the acute accent, a
    // backslash before a quote, and a backslash alone, which would escape the closing quote on
    // some backends.
    const QString texts[] = {"O'Neil", "O´Neil", "C:\\Akten\\", "a\\'b", "Grüße ß", "\\"};
    int nr = 0;
    for (const QString& text : texts)
        Exec(QStringLiteral("INSERT INTO VORGANG (NR, VORGANGBEZ) VALUES (%1, %2)")
                 .arg(QString::number(++nr), db->Literal(text)));
    CTestVorgang vorgang(&login, db.get());
    QStringList listed;
    EXPECT_EQ(vorgang.ListField1("VORGANGBEZ", 100, false, "", &listed), SQL_NO_DATA);
    const QStringList stored(std::begin(texts), std::end(texts));
    // Compared as sets because the backends may sort quotes, backslashes and umlauts differently.
    // No text occurs twice, so nothing is lost by this.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
              QSet<QString>(stored.begin(), stored.end()));
    nr = 0;
    for (const QString& text : texts) {
        QList<int32_t> found;
        // The literal is also used in a condition here. It is appended with + and not filled in by
        // arg, so its contents are never searched for placeholders.
        EXPECT_EQ(vorgang.ListField2("NR", false, "VORGANGBEZ = " + db->Literal(text), &found),
                  SQL_NO_DATA);
        // The n-th text was stored under key n, and exactly that row must match. A hit on both
        // O'Neil and O´Neil would show up as a second key.
        EXPECT_EQ(found, QList<int32_t>({++nr})) << text.toStdString();
    }
}

TEST_P(TesCommonObjTest, DeleteChecksTheLockAsModifyDoes) {
    // The rules behind the cases: a table lock demands that DBINFO names the writer as holder, so
    // a free lock is not enough. Row locks demand only that the table has a DBINFO row, whoever
    // holds it. Without locks DBINFO is not consulted. The status is what Delete returns.
    const struct {
        const char* name;
        int lockMode;
        const char* holder; // nullptr: no DBINFO row for the table
        int status;
    } cases[] = {
        {"table lock held by the writer", CTesCommonObj::TableLock, "'Anna Admin'", 1},
        {"table lock held by another", CTesCommonObj::TableLock, "'Bert Busy'", 0},
        {"table lock free", CTesCommonObj::TableLock, "' '", 0},
        {"table lock, no DBINFO row", CTesCommonObj::TableLock, nullptr, 0},
        {"row locks, lock held by the writer", CTesCommonObj::LockRows, "'Anna Admin'", 1},
        {"row locks, lock held by another", CTesCommonObj::LockRows, "'Bert Busy'", 1},
        {"row locks, no DBINFO row", CTesCommonObj::LockRows, nullptr, 0},
        {"no locks, no DBINFO row", CTesCommonObj::NoRowLocks, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Row locks live in VORGANG, which has their columns.
        const bool rowLocks = c.lockMode == CTesCommonObj::LockRows;
        const QString table = rowLocks ? "VORGANG" : "TESTLOG";
        const QString columns = rowLocks ? "NR, CREATEUSER, MODIFYUSER, SEMAPHORE, VORGANGBEZ"
                                         : "NR, CREATEUSER, MODIFYUSER, TEXT1";
        // The cases share one database, so rows and lock entries of the case before have to go
        // first.
        Exec("DELETE FROM " + table);
        Exec("DELETE FROM DBINFO");
        for (int nr = 1; nr <= 3; ++nr) {
            // The quote is doubled because the name ends up inside an SQL literal; the rows hold
            // O'Neil.
            if (rowLocks)
                AddRow(nr, "O''Neil");
            else
                Exec(QStringLiteral("INSERT INTO TESTLOG VALUES (%1, 'Carl Creator', "
                                    "'20260101120000', 'Carl Creator', '20260101120000', "
                                    "'O''Neil')")
                         .arg(nr));
        }
        if (c.holder)
            AddDbInfo(table, c.holder);
        // Taken before the object exists, so that a refused delete can be compared with the table
        // row for row.
        const QString before = Rows(*db, table, columns);
        std::unique_ptr<CTesCommonObj> object;
        if (rowLocks)
            object = std::make_unique<CTestVorgang>(&login, db.get());
        else
            object = std::make_unique<CTestLogLocked>(&login, db.get(), c.lockMode);
        // The row was last changed by someone else: the writer counts, not the stored name.
        ASSERT_EQ(object->Read(2), 1);
        // Texts holds the messages of all cases so far, so only those added after this point
        // belong to the current one.
        const qsizetype shownBefore = services.messages.Texts().size();
        // An answer is queued only where a message is expected, so none is left over for a later
        // case.
        if (c.status == 0)
            services.messages.Answer(IDOK);
        EXPECT_EQ(object->Delete(), c.status);
        const QStringList shown = services.messages.Texts().mid(shownBefore);
        if (c.status == 1) {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(Value("SELECT COUNT(*) FROM " + table + " WHERE NR = 2"), "0");
            // Two of three rows remain: the delete took the row read and no other.
            EXPECT_EQ(Value("SELECT COUNT(*) FROM " + table), "2");
        } else {
            EXPECT_EQ(shown, QStringList(Msg(337)));
            EXPECT_EQ(Rows(*db, table, columns), before);
        }
        EXPECT_FALSE(db->IsInTransaction());
    }
}

TEST_P(TesCommonObjTest, DeleteRunsItsDependentsInItsTransaction) {
    AddRow(1, "Bau");
    Exec("INSERT INTO TESTLOG (NR, TEXT1) VALUES (1, 'eins')");
    Exec("INSERT INTO TESTLOG (NR, TEXT1) VALUES (2, 'zwei')");
    // NoRowLocks lets the delete run without a DBINFO row, so the test needs none.
    CTestLogLocked log(&login, db.get(), CTesCommonObj::NoRowLocks);
    // The key alone is enough; the row does not have to be read before it is deleted.
    log.SetNr(1);
    EXPECT_EQ(log.Delete({"UPDATE VORGANG SET DETAILS = 'abgetrennt'",
                          "INSERT INTO VORGANG (NR, VORGANGBEZ) VALUES (2, 'neu')"}),
              1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESTLOG"), "1");
    EXPECT_EQ(Column("DETAILS", 1), "abgetrennt");
    EXPECT_EQ(Column("VORGANGBEZ", 2), "neu");

    // The delete's own statement fails (its table is gone): the dependents go back too.
    const QString columns = "NR, VORGANGBEZ, DETAILS";
    const QString before = Rows(*db, "VORGANG", columns);
    // The snapshot of VORGANG is complete at this point. Dropping TESTLOG makes the object's own
    // delete fail while both dependent statements remain valid.
    Exec("DROP TABLE TESTLOG");
    log.SetNr(2);
    services.messages.Answer({IDNO, IDOK});
    // The dependents would first change each row and then empty the table, so the comparison below
    // notices if either survives the rollback.
    EXPECT_EQ(log.Delete({"UPDATE VORGANG SET DETAILS = 'wieder'", "DELETE FROM VORGANG"}), 0);
    EXPECT_EQ(services.messages.Texts().last(), Msg(285));
    EXPECT_EQ(Rows(*db, "VORGANG", columns), before);
    EXPECT_FALSE(db->IsInTransaction());
}

TEST_P(TesCommonObjTest, LockRowMarksTheRowForTheUserUnlessAnotherHoldsIt) {
    // Bert is entered as a user in the same way as the logged-on users above, so that his mark on
    // row 2 is respected and not taken for a stale one.
    AddUser("Bert Busy", "A_________");
    AddRow(1, "frei");
    AddRow(2, "Berts", "'Bert Busy'");
    CTestVorgang vorgang(&login, db.get());
    EXPECT_TRUE(vorgang.LockRow(1));
    EXPECT_EQ(Column("SEMAPHORE", 1), "Anna Admin");
    // LockRow fetches the row by itself: nothing was read before, and the object now stands on row
    // 1.
    EXPECT_EQ(vorgang.GetNr(), 1);
    EXPECT_FALSE(vorgang.LockRow(2));
    EXPECT_EQ(Column("SEMAPHORE", 2), "Bert Busy");
    // Unlike a refused Modify, a refused LockRow shows no message; the caller learns of it from
    // the return value.
    EXPECT_TRUE(services.messages.Shown().isEmpty());

    // The marks compare with the row read last: row 1 is the user's own.
    QString message;
    int code = -1;
    ASSERT_EQ(vorgang.Read(1), 1);
    // Row 1 already carries Anna's mark from LockRow, and locking it again for the same user
    // succeeds.
    EXPECT_TRUE(vorgang.LockWhere("Anna Admin", &message, &code, "NR = 1"));
    // The release goes by the holder's name, so Bert's mark on row 2 stays.
    EXPECT_TRUE(vorgang.ReleaseHolder("Anna Admin", &message, &code));
    EXPECT_EQ(StripBlanked(Column("SEMAPHORE", 1)), "");
    EXPECT_EQ(Column("SEMAPHORE", 2), "Bert Busy");
}

TEST_P(TesCommonObjTest, CreatedTextNamesCreatorAndModifierWithTheirTimes) {
    // Row 1 mixes both time formats: the 14 digits 20080401123005 are rewritten as 01.04.2008
    // 12:30:05, while a time already in display form is shown unchanged.
    Exec("INSERT INTO VORGANG (NR, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE, SEMAPHORE) "
         "VALUES (1, 'Carl Creator', '20080401123005', 'Bert Busy', '02.04.2008 08:00:00', ' ')");
    // Here the creation time has only 13 digits. It cannot be split into date and time and is
    // shown as stored. The blank modifier and time leave nothing but the slash between them.
    Exec("INSERT INTO VORGANG (NR, CREATEUSER, CREATEDATE, MODIFYUSER, MODIFYDATE, SEMAPHORE) "
         "VALUES (2, 'Carl Creator', '2008040112300', ' ', ' ', ' ')");
    CTestVorgang vorgang(&login, db.get());
    ASSERT_EQ(vorgang.Read(1), 1);
    EXPECT_EQ(vorgang.CreatedText(), QStringLiteral("Erstellt:     Carl Creator/01.04.2008 "
                                                    "12:30:05\nGeändert: Bert Busy/02.04.2008 "
                                                    "08:00:00"));
    ASSERT_EQ(vorgang.Read(2), 1);
    EXPECT_EQ(vorgang.CreatedText(),
              QStringLiteral("Erstellt:     Carl Creator/2008040112300\nGeändert: /"));
}

// GoogleTest runs TEST_P cases only for an instantiated suite. The plain TEST cases under
// TesCommonObjSqlTest do not depend on this line.
TES_DB_TEST_SUITE(TesCommonObjTest);
