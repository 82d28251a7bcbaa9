// The connection's statement operations, long set, error report and clipboard helpers, on
// every test database.

#include "ExDatabase.h"
#include "Cursor.h"
#include "DbTest.h"
#include "LogIn.h"
#include "ScopedTestServices.h"
#include "ShellUrl.h"
#include "Statement.h"
#include "TesCommonStruct.h"
#include "TextTable.h"

#include <QUrlQuery>
#include <sqlext.h>

namespace {

// The error report asks for these answers; anything unscripted fails the test.
class ExDatabaseTest : public DbTest {
protected:
    // ASSERT_* ends just the function it stands in, so a failure in the base SetUp would come back
    // here as a plain return. HasFatalFailure is asked before the connection is opened for that
    // reason.
    void SetUp() override {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(db.OpenEx(ConnectString())) << db.LastError().ToString().toStdString();
        // The error report takes its opening line, message 1037, from this table, so it is filled
        // before a statement can fail.
        texts.Fill();
        // Program, DBMS name and full name come back as the second, third and fourth field of the
        // feedback mail's body, which ErrorReportBoxesAndFeedbackMail compares. The DBMS name can
        // be asked for here because the connection is already open.
        login.SetProgramm(QStringLiteral("A"));
        login.SetDBMS(db.GetDBMSName());
        login.SetVollerName(QStringLiteral("Erika Müller"));
        db.m_pTexts = &texts;
        db.m_pLogIn = &login;
        Exec("CREATE TABLE T (NR INTEGER PRIMARY KEY, NAME VARCHAR(300), N INTEGER)");
        Exec("INSERT INTO T VALUES (1, 'Müller', 10)");
        // Row 2 has NULL in both columns, so a test can tell a row without a value (NR = 2) from
        // no row at all (NR = 99). Many later counts start from these three rows.
        Exec("INSERT INTO T VALUES (2, NULL, NULL)");
        Exec("INSERT INTO T VALUES (3, 'Straße', 30)");
    }

    // The ASSERT leaves just this helper when the statement fails; the calling test is marked
    // failed but runs on. The text is read as UTF-8 because the literals carry umlauts.
    void Exec(const char* sql) { ASSERT_TRUE(db.SQL_Execute(QString::fromUtf8(sql))) << sql; }

    // Members are destroyed in reverse order, so the connection goes first, while the text table,
    // the login record and the services it may still reach exist. Keep db last.
    ScopedTestServices services;
    CTextTable texts;
    CLogIn login;
    CExDatabase db;
};

// The result says whether a row came, not whether it held a value. MAX over no rows still delivers
// one row with NULL, so that case answers true and yet leaves the 77 in place; NR = 99 delivers no
// row and answers false.
TEST_P(ExDatabaseTest, FetchLongKeepsThePresetWhenNoValueComes) {
    struct Case {
        const char* sql;
        bool result;
        int32_t value; // preset 77
    } cases[] = {
        {"SELECT COUNT(*) FROM T", true, 3},
        {"SELECT N FROM T WHERE NR = 3", true, 30},
        {"SELECT N FROM T WHERE NR = 99", false, 77},
        {"SELECT MAX(N) FROM T WHERE NR > 99", true, 77}, // NULL
    };
    for (const Case& c : cases) {
        int32_t value = 77;
        EXPECT_EQ(db.SQL_FetchLong(QString::fromUtf8(c.sql), &value), c.result) << c.sql;
        EXPECT_EQ(value, c.value) << c.sql;
    }
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(ExDatabaseTest, FetchStringReadsNullAsEmptyAndCutsAt254) {
    // The text fills the column's 300 characters and must come back as 254. The letter ä takes two
    // bytes in UTF-8, so a limit counted in bytes instead of characters would return fewer than
    // 254 and fail here.
    const QString longText = QString(300, QChar(0xe4));
    ASSERT_TRUE(
        db.SQL_Execute(QStringLiteral("UPDATE T SET NAME = '%1' WHERE NR = 1").arg(longText)));
    struct Case {
        const char* sql;
        bool result;
        QString value; // preset "vorher"
    } cases[] = {
        {"SELECT NAME FROM T WHERE NR = 2", true, QString()},
        {"SELECT NAME FROM T WHERE NR = 99", false, QStringLiteral("vorher")},
        {"SELECT NAME FROM T WHERE NR = 1", true, QString(254, QChar(0xe4))},
        {"SELECT NR FROM T WHERE NR = 3", true, QStringLiteral("3")},
    };
    for (const Case& c : cases) {
        // The preset is set anew for each statement: NULL must overwrite it with an empty text,
        // while a missing row must leave "vorher" standing.
        QString value = QStringLiteral("vorher");
        EXPECT_EQ(db.SQL_FetchString(QString::fromUtf8(c.sql), &value), c.result) << c.sql;
        EXPECT_EQ(value, c.value) << c.sql;
    }
}

TEST_P(ExDatabaseTest, ExecuteTreatsNoMatchingRowAsSuccessAndReportsFailures) {
    EXPECT_TRUE(db.SQL_Execute(QStringLiteral("UPDATE T SET N = 1 WHERE NR = 99")));
    // ODBC drivers may answer SQL_NO_DATA for an UPDATE or DELETE that matches nothing. Callers
    // look at m_nRetCode too, so it has to read SQL_SUCCESS and not just the bool result.
    EXPECT_EQ(db.m_nRetCode, SQL_SUCCESS);
    EXPECT_TRUE(db.SQL_Execute(QStringLiteral("DELETE FROM T WHERE NR = 99")));

    // The answer is queued before the failing call because the box is asked for inside it. IDNO
    // declines the feedback mail, which is why nothing may have been opened at the end.
    services.messages.Answer(IDNO);
    EXPECT_FALSE(db.SQL_Execute(QStringLiteral("INSERT INTO MISSING VALUES (1)")));
    EXPECT_FALSE(SQL_SUCCEEDED(db.m_nRetCode));
    ASSERT_EQ(services.messages.Shown().size(), 1);
    EXPECT_TRUE(services.messages.Texts()[0].contains("ExDatabase::SQL_Execute:\n"));
    EXPECT_TRUE(services.shell.Opened().isEmpty());
}

// On PostgreSQL the failed statement aborts the transaction; the caller sees the failure and
// rolls back, and the connection is usable again.
TEST_P(ExDatabaseTest, FailedStatementInTransactionIsVisibleAndRollsBack) {
    ASSERT_TRUE(db.BeginTrans());
    Exec("INSERT INTO T VALUES (4, 'neu', 40)");
    services.messages.Answer(IDNO);
    // Key 1 is taken, so the primary key refuses the row while the transaction that already holds
    // row 4 stays open.
    EXPECT_FALSE(db.SQL_Execute(QStringLiteral("INSERT INTO T VALUES (1, 'doppelt', 0)")));
    ASSERT_TRUE(db.Rollback());
    int32_t count = 0;
    EXPECT_TRUE(db.SQL_FetchLong(QStringLiteral("SELECT COUNT(*) FROM T"), &count));
    // Row 4 was inserted without an error, but it belongs to the same transaction and has to
    // vanish with it: three rows, not four.
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(db.SQL_Execute(QStringLiteral("UPDATE T SET N = 5 WHERE NR = 1")));
}

TEST_P(ExDatabaseTest, LongSetWalksNumbersWhileOtherStatementsRun) {
    Exec("CREATE TABLE LOGT (NR INTEGER)");
    ASSERT_TRUE(db.SQL_InitLongSet(QStringLiteral("SELECT NR FROM T ORDER BY NR")));
    QList<int32_t> seen;
    int32_t value = -1;
    while (db.SQL_FetchLongSet(&value)) {
        seen << value;
        // The insert runs on the connection whose set is only partly read. The set's position must
        // survive a foreign statement between two fetches, or the loop would lose rows or end
        // early.
        ASSERT_TRUE(db.SQL_Execute(QStringLiteral("INSERT INTO LOGT VALUES (%1)").arg(value)));
    }
    EXPECT_EQ(seen, (QList<int32_t>{1, 2, 3}));
    // Fetching again after the end answers false once more and leaves the last number, 3, in the
    // variable.
    EXPECT_FALSE(db.SQL_FetchLongSet(&value));
    EXPECT_EQ(value, 3);

    // A second set replaces the first without closing it.
    ASSERT_TRUE(db.SQL_InitLongSet(QStringLiteral("SELECT NR FROM T ORDER BY NR DESC")));
    // LOGT holds 1, 2, 3 from the loop above, so this set yields 2, 3. The replaced set would have
    // begun with 3, 2, 1, so a row left over from it would show in the comparison.
    ASSERT_TRUE(db.SQL_InitLongSet(QStringLiteral("SELECT NR FROM LOGT WHERE NR > 1 ORDER BY NR")));
    seen.clear();
    while (db.SQL_FetchLongSet(&value))
        seen << value;
    EXPECT_EQ(seen, (QList<int32_t>{2, 3}));
    // After the close a fetch is still allowed and answers false, so a caller's loop ends by
    // itself instead of needing HasLongSet first.
    EXPECT_TRUE(db.SQL_CloseLongSet());
    EXPECT_FALSE(db.HasLongSet());
    EXPECT_FALSE(db.SQL_FetchLongSet(&value));
}

TEST_P(ExDatabaseTest, AKeptReadServesEveryKeyAndSurvivesAReopenAndAnAlteredTable) {
    const QString sql = QStringLiteral("SELECT NAME, N FROM T WHERE NR = ?");
    QString name;
    int32_t n = -1;
    // The presets "-" and -1 differ from what NULL reads as ("" and 0), so the table below can
    // tell a NULL row from a missing one. Both variables live outside the lambda because they are
    // bound by address and must outlast the call.
    const auto read = [&](int32_t key) {
        name = QStringLiteral("-");
        n = -1;
        return db.SQL_FetchKept(
            sql, key,
            [&](OdbcCursor& statement) {
                statement.BindText(&name, 300);
                statement.BindInt(&n);
            },
            QStringLiteral("test"));
    };
    // Key after key on one statement; NULL reads as empty, a missing key finds no row.
    const struct {
        int32_t key;
        SQLRETURN rc;
        QString name;
        int32_t n;
    } cases[] = {{1, SQL_SUCCESS, "Müller", 10},
                 {3, SQL_SUCCESS, "Straße", 30},
                 {2, SQL_SUCCESS, "", 0},
                 {9, SQL_NO_DATA, "-", -1},
                 {1, SQL_SUCCESS, "Müller", 10}};
    // Key 1 comes first and last. Its second read follows a key that found nothing, so a kept
    // statement that stayed stuck after SQL_NO_DATA would be noticed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(read(c.key), c.rc);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(n, c.n);
    }
    // The read's cursor is closed: the table can be written and dropped at once.
    Exec("UPDATE T SET N = 11 WHERE NR = 1");
    // The kept statement is executed again for each read: it has to see the 11 just written, not
    // the 10 it delivered before.
    EXPECT_EQ(read(1), SQL_SUCCESS);
    EXPECT_EQ(n, 11);

    // The table made anew with a wider column (PostgreSQL refuses a kept plan whose result
    // changed): prepared again, silently.
    Exec("DROP TABLE T");
    Exec("CREATE TABLE T (NR INTEGER PRIMARY KEY, NAME VARCHAR(400), N INTEGER)");
    Exec("INSERT INTO T VALUES (1, 'Neu', 12)");
    // Success alone is not enough here: the check for an empty message list further down also
    // proves that the refused old plan never reached the user as an error box.
    EXPECT_EQ(read(1), SQL_SUCCESS);
    EXPECT_EQ(name, "Neu");
    EXPECT_EQ(n, 12);

    // A new opening of the connection prepares it on the new connection.
    db.Close();
    // A prepared statement belongs to the connection it was prepared on and is gone after Close.
    // The same SQL text must therefore not be matched with a handle from before.
    ASSERT_TRUE(db.OpenEx(ConnectString()));
    EXPECT_EQ(read(1), SQL_SUCCESS);
    EXPECT_EQ(name, "Neu");
    EXPECT_TRUE(services.messages.Shown().isEmpty());

    // A statement that cannot run is reported once.
    services.messages.Answer(IDNO);
    name = QStringLiteral("-");
    // SQL_SUCCEEDED is false for SQL_NO_DATA as well, so this check alone could not tell a failure
    // from a missing row. The single box counted below makes the difference.
    EXPECT_FALSE(SQL_SUCCEEDED(db.SQL_FetchKept(
        QStringLiteral("SELECT NAME FROM NOTABLE WHERE NR = ?"), 1,
        [&](OdbcCursor& statement) { statement.BindText(&name, 10); }, QStringLiteral("test"))));
    EXPECT_EQ(services.messages.Shown().size(), 1);
    EXPECT_EQ(name, "-");
}

TEST_P(ExDatabaseTest, TableExistsIsSilentAndKeepsTheTransaction) {
    EXPECT_TRUE(db.TableExists(QStringLiteral("T")));
    // After a probe m_nRetCode holds the answer itself, 1 or 0, not an ODBC return code.
    EXPECT_EQ(db.m_nRetCode, 1);
    EXPECT_FALSE(db.TableExists(QStringLiteral("DATENSCHUTZ")));
    EXPECT_EQ(db.m_nRetCode, 0);
    // The text is no plain table name and has to be refused. T is counted and written further
    // down, so a DROP that got through would break the rest of the test.
    EXPECT_FALSE(db.TableExists(QStringLiteral("T; DROP TABLE T")));

    // psqlODBC rolls back only a failed statement by default; a data source may have it roll
    // back the whole transaction (Protocol=7.4-1) or leave it aborted (7.4-0). The probe
    // must keep the transaction in every case.
    QStringList connections{ConnectString()};
    if (Kind() == TestBackend::PostgreSQL)
        connections << ConnectString() + QStringLiteral(";Protocol=7.4-1")
                    << ConnectString() + QStringLiteral(";Protocol=7.4-0");
    // Rows 1 to 3 exist, so numbering starts at 4. Each connection uses two numbers: one
    // connection ends with nr = 6 and 5 rows, the three of PostgreSQL with nr = 10 and 9 rows,
    // which is nr - 1 either way.
    int nr = 4;
    for (const QString& connect : connections) {
        CExDatabase other;
        ASSERT_TRUE(other.OpenEx(connect));
        ASSERT_TRUE(other.BeginTrans());
        ASSERT_TRUE(
            other.SQL_Execute(QStringLiteral("INSERT INTO T VALUES (%1, 'neu', 0)").arg(nr++)));
        // The probe for a missing table stands between two inserts of one transaction. An aborted
        // transaction would make the second insert fail; one rolled back as a whole would lose the
        // first, and the final count would come out too small.
        EXPECT_FALSE(other.TableExists(QStringLiteral("DATENSCHUTZ")));
        ASSERT_TRUE(
            other.SQL_Execute(QStringLiteral("INSERT INTO T VALUES (%1, 'neu', 0)").arg(nr++)));
        ASSERT_TRUE(other.CommitTrans());
    }
    int32_t count = 0;
    EXPECT_TRUE(db.SQL_FetchLong(QStringLiteral("SELECT COUNT(*) FROM T"), &count));
    EXPECT_EQ(count, nr - 1);
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(ExDatabaseTest, QuotedTextsComeBackUnchanged) {
    // Doubling backslashes where the server does not take them as escapes corrupts data.
    bool escape = false;
    QString answer;
    if (Kind() == TestBackend::PostgreSQL) {
        ASSERT_TRUE(
            db.SQL_FetchString(QStringLiteral("SHOW standard_conforming_strings"), &answer));
        // With standard_conforming_strings on, PostgreSQL takes a backslash in a plain literal as
        // an ordinary character; only with it off must it be doubled.
        escape = answer != QLatin1String("on");
    } else if (Kind() == TestBackend::MariaDB) {
        ASSERT_TRUE(db.SQL_FetchString(QStringLiteral("SELECT @@sql_mode"), &answer));
        // MariaDB works the other way round: a backslash escapes unless the SQL mode names
        // NO_BACKSLASH_ESCAPES.
        escape = !answer.contains(QLatin1String("NO_BACKSLASH_ESCAPES"));
    }
    // A text ending in a backslash is the hard case: taken as an escape, it would swallow the
    // closing apostrophe of the literal. Backslash followed by apostrophe tests both rules at
    // once.
    const QString values[] = {QStringLiteral("O'Neill"), QStringLiteral("C:\\Daten\\neu"),
                              QStringLiteral("''\\'"),   QStringLiteral("Grüße aus Köln ß"),
                              QStringLiteral("\\"),      QStringLiteral("a\\'b")};
    int nr = 10;
    for (const QString& value : values) {
        ASSERT_TRUE(db.SQL_Execute(QStringLiteral("INSERT INTO T VALUES (%1, '%2', 0)")
                                       .arg(QString::number(nr), SQLQuote(value, escape))));
        QString read;
        EXPECT_TRUE(
            db.SQL_FetchString(QStringLiteral("SELECT NAME FROM T WHERE NR = %1").arg(nr), &read));
        EXPECT_EQ(read, value);
        // Finding the row by its text shows that the literal also works in a condition. By itself
        // this would prove little, since insert and search quote alike; a doubled backslash is
        // caught by the comparison of the text read back.
        int32_t found = 0;
        EXPECT_TRUE(db.SQL_FetchLong(
            QStringLiteral("SELECT NR FROM T WHERE NAME = '%1'").arg(SQLQuote(value, escape)),
            &found));
        EXPECT_EQ(found, nr) << value.toStdString();
        ++nr;
    }
}

TEST_P(ExDatabaseTest, ExistTellsRowFromNoRowFromFailure) {
    // 256 characters is one more than SQL_ExistString accepts; the last check of this test relies
    // on it.
    ASSERT_TRUE(db.SQL_Execute(QStringLiteral("UPDATE T SET NAME = '%1' WHERE NR = 3")
                                   .arg(QString(256, QLatin1Char('s')))));
    struct Case {
        const char* sql;
        // 1 means a row came, 0 that there was none, -1 that the statement failed or its answer
        // could not be used.
        int found;
        int32_t number; // preset 77
        QString text;   // preset "vorher"
        bool reported;
    } cases[] = {
        {"SELECT %1 FROM T WHERE NR = 1", 1, 10, QStringLiteral("Müller"), false},
        {"SELECT %1 FROM T WHERE NR = 99", 0, 77, QStringLiteral("vorher"), false},
        // NULL: the number stays as it was, the text is empty.
        {"SELECT %1 FROM T WHERE NR = 2", 1, 77, QString(), false},
        {"SELECT %1 FROM MISSING", -1, 77, QStringLiteral("vorher"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // The same pattern serves three calls: the two number readers put column N in place of %1,
        // the text reader puts NAME.
        const QString sql = QString::fromUtf8(c.sql).arg(QStringLiteral("N"));
        if (c.reported)
            services.messages.Answer({IDNO, IDNO, IDNO});
        // The recorded messages pile up over the cases, so each case looks only at what was added
        // after this mark.
        const qsizetype shownBefore = services.messages.Texts().size();
        int32_t number = 77;
        EXPECT_EQ(db.SQL_ExistInt(sql, &number), c.found);
        EXPECT_EQ(number, c.number);
        number = 77;
        EXPECT_EQ(db.SQL_ExistLong(sql, &number), c.found);
        EXPECT_EQ(number, c.number);
        QString text = QStringLiteral("vorher");
        EXPECT_EQ(db.SQL_ExistString(QString::fromUtf8(c.sql).arg(QStringLiteral("NAME")), &text),
                  c.found);
        EXPECT_EQ(text, c.text);
        const QStringList shown = services.messages.Texts().mid(shownBefore);
        if (c.reported) {
            ASSERT_EQ(shown.size(), 3);
            EXPECT_TRUE(shown[0].contains("ExDatabase::SQL_ExistInt2:\n"));
            EXPECT_TRUE(shown[1].contains("ExDatabase::SQL_ExistLong2:\n"));
            EXPECT_TRUE(shown[2].contains("ExDatabase::SQL_ExistString2:\n"));
        } else {
            EXPECT_TRUE(shown.isEmpty());
        }
    }
    // A text longer than 255 characters is no answer.
    QString text = QStringLiteral("vorher");
    // No answer is queued for this call: the overlong text gives -1 without a box, unlike the
    // failed statement above, and the caller's text is left untouched.
    EXPECT_EQ(db.SQL_ExistString(QStringLiteral("SELECT NAME FROM T WHERE NR = 3"), &text), -1);
    EXPECT_EQ(text, QStringLiteral("vorher"));
}

TEST_P(ExDatabaseTest, FetchIntAndExecuteCount) {
    int32_t value = 77;
    EXPECT_TRUE(db.SQL_FetchInt(QStringLiteral("SELECT N FROM T WHERE NR = 3"), &value));
    EXPECT_EQ(value, 30);
    EXPECT_FALSE(db.SQL_FetchInt(QStringLiteral("SELECT N FROM T WHERE NR = 99"), &value));
    EXPECT_EQ(value, 30);

    // The preset 5 matches neither expected count. NR <> 2 hits rows 1 and 3, so 2 is expected,
    // and a DELETE without a match must write 0 rather than leave the 2.
    int32_t count = 5;
    EXPECT_TRUE(db.SQL_ExecuteCount(QStringLiteral("UPDATE T SET N = 5 WHERE NR <> 2"), &count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(db.SQL_ExecuteCount(QStringLiteral("DELETE FROM T WHERE NR = 99"), &count));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(db.m_nRetCode, SQL_SUCCESS);
    EXPECT_TRUE(services.messages.Shown().isEmpty());

    services.messages.Answer({IDNO, IDNO});
    EXPECT_FALSE(db.SQL_ExecuteCount(QStringLiteral("DELETE FROM MISSING"), &count));
    // A failure overwrites the count with -1, so it cannot be mistaken for a statement that ran
    // and touched no row.
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(db.SQL_FetchInt(QStringLiteral("SELECT N FROM MISSING"), &value));
    ASSERT_EQ(services.messages.Texts().size(), 2);
    EXPECT_TRUE(services.messages.Texts()[0].contains("ExDatabase::SQL_ExecuteCount:\n"));
    EXPECT_TRUE(services.messages.Texts()[1].contains("ExDatabase::SQL_FetchInt2:\n"));
}

TEST_P(ExDatabaseTest, ColumnExistsIsASilentProbeOfPlainNames) {
    const struct {
        const char* column;
        const char* table;
        bool exists;
    } cases[] = {
        {"NAME", "T", true},
        {"name", "t", true},
        {"MISSING", "T", false},
        {"NAME", "MISSING", false},
        {"*", "T", false},
        {"", "T", false},
        {"NR) FROM T; DROP TABLE T; SELECT COUNT(NR", "T", false},
    };
    // "*" and the text with the bracket would each give a runnable statement if set into SELECT
    // COUNT(...) FROM T. They must be turned down as names, and silently, since no box may have
    // been shown by the end.
    for (const auto& c : cases) {
        EXPECT_EQ(db.ColumnExists(QString::fromUtf8(c.column), QString::fromUtf8(c.table)),
                  c.exists)
            << c.column << " " << c.table;
        EXPECT_EQ(db.m_nRetCode, c.exists ? 1 : 0);
    }
    // A missing column inside a transaction leaves the transaction usable.
    ASSERT_TRUE(db.BeginTrans());
    Exec("INSERT INTO T VALUES (4, 'neu', 0)");
    EXPECT_FALSE(db.ColumnExists(QStringLiteral("MISSING"), QStringLiteral("T")));
    Exec("INSERT INTO T VALUES (5, 'neu', 0)");
    ASSERT_TRUE(db.CommitTrans());
    int32_t count = 0;
    EXPECT_TRUE(db.SQL_FetchLong(QStringLiteral("SELECT COUNT(*) FROM T"), &count));
    // Three rows from the set-up plus rows 4 and 5: the insert before the failed probe and the one
    // after it were both committed.
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

// Names with apostrophes, backslashes, acute accents and umlauts are found as stored.
TEST_P(ExDatabaseTest, ReadAttrNrFindsTheNameExactly) {
    // Literal quotes by the connection's own backslash rule, so the rule has to be set before the
    // first name is written.
    db.SetEscapeBackslash(Kind() == TestBackend::MariaDB);
    Exec("CREATE TABLE Attribute (ATTRNR INTEGER PRIMARY KEY, ATTRBEZ VARCHAR(100))");
    // The names with an apostrophe and with an acute accent are separate rows with separate
    // numbers, so neither writing nor searching may turn one into the other, as QuoteText does.
    const QString names[] = {QStringLiteral("O'Neil"),      QStringLiteral("O´Neil"),
                             QStringLiteral("C:\\Daten\\"), QStringLiteral("a\\'b"),
                             QStringLiteral("Grüße ß"),     QStringLiteral("\\")};
    int nr = 1;
    for (const QString& name : names)
        ASSERT_TRUE(db.SQL_Execute(QStringLiteral("INSERT INTO Attribute VALUES (%1, %2)")
                                       .arg(QString::number(nr++), db.Literal(name))));
    nr = 1;
    for (const QString& name : names)
        EXPECT_EQ(db.ReadAttrNr(name), nr++) << name.toStdString();
    // This is the quoted spelling taken as a name. Nothing is stored with two apostrophes, so a
    // hit would mean the name was searched without being quoted.
    EXPECT_EQ(db.ReadAttrNr(QStringLiteral("O''Neil")), -1);
    EXPECT_EQ(db.ReadAttrNr(QStringLiteral("fehlt")), -1);
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

// The table classes report a fetch that found no row; that stays silent.
TEST_P(ExDatabaseTest, ReportOfAFetchWithoutRowShowsNothing) {
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db.Hdbc(), &hstmt)));
    const QByteArray sql = "SELECT NR FROM T WHERE NR = 99";
    ASSERT_TRUE(SQL_SUCCEEDED(SQLExecDirect(hstmt, (SQLCHAR*)sql.data(), SQL_NTS)));
    EXPECT_EQ(SQLFetch(hstmt), SQL_NO_DATA);
    // The report gets the statement handle itself, so it must run before the handle is freed. A
    // fetch that ends in SQL_NO_DATA is no error and leaves nothing to show.
    db.ReportOdbcError(QString::fromLatin1(sql), hstmt, QStringLiteral("CIOFeldnamen::Read1"));
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
    EXPECT_TRUE(services.messages.Shown().isEmpty());
}

TEST_P(ExDatabaseTest, ErrorReportBoxesAndFeedbackMail) {
    // The characters &, # and ? separate parts of a URL. Unencoded they would cut the mail's body
    // short, and the last field compared below would not equal this statement.
    const QString sql = QStringLiteral("SELECT X FROM MISSING WHERE NAME = 'A&B #1?'");
    struct Case {
        const char* name;
        bool login;
        bool texts;
        int answer; // 0: no box expected
        MessageButtons buttons;
        int mails;
    } cases[] = {
        {"no login record", false, true, 0, MessageButtons::Ok, 0},
        {"no text table", true, false, IDOK, MessageButtons::Ok, 0},
        {"answered No", true, true, IDNO, MessageButtons::YesNo, 0},
        {"answered Yes", true, true, IDYES, MessageButtons::YesNo, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh services for each case make the counts of boxes and opened mails start at zero.
        ScopedTestServices local;
        // Both pointers are set anew in each pass, because a case before may have taken them away.
        // Without a login record no box appears at all; without the text table a box with OK alone
        // appears and no mail can follow.
        db.m_pLogIn = c.login ? &login : nullptr;
        db.m_pTexts = c.texts ? &texts : nullptr;
        if (c.answer != 0)
            local.messages.Answer(c.answer);
        int32_t value = 5;
        EXPECT_FALSE(db.SQL_FetchLong(sql, &value));
        EXPECT_EQ(value, 5);
        ASSERT_EQ(local.messages.Shown().size(), c.answer != 0 ? 1 : 0);
        EXPECT_EQ(local.shell.Opened().size(), c.mails);
        if (c.answer == 0)
            continue;
        const MessageRequest& box = local.messages.Shown()[0];
        EXPECT_EQ(box.buttons, c.buttons);
        const QString report = QStringLiteral("ExDatabase::SQL_FetchLong2:\n");
        if (c.texts) {
            EXPECT_TRUE(box.text.startsWith(texts.GetMsgText(1037) + "\n" + report));
            EXPECT_EQ(box.icon, MessageIcon::Exclamation);
            EXPECT_TRUE(box.systemModal);
        } else {
            EXPECT_TRUE(box.text.startsWith(report));
        }
        EXPECT_TRUE(box.text.contains(QStringLiteral("\nSQLState:  ")));
        // A label with nothing behind it would also pass the check before, so this one makes sure
        // that a state was really filled in.
        EXPECT_FALSE(box.text.endsWith(QStringLiteral("SQLState:  ")));
        if (c.mails == 0)
            continue;
        const QUrl mail = local.shell.Opened()[0];
        EXPECT_EQ(mail.scheme(), "mailto");
        EXPECT_EQ(mail.path(), CExDatabase::SupportAddress());
        const QUrlQuery query(mail);
        EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Tessaro FEEDBACK");
        // The body is one text with "->" between its fields: report, program, DBMS name, user's
        // name, statement. The statement used here contains no "->", so the split gives exactly
        // five.
        const QStringList fields =
            query.queryItemValue("body", QUrl::FullyDecoded).split(QStringLiteral("->"));
        ASSERT_EQ(fields.size(), 5);
        // The box is message 1037 followed by the report, and the mail carries the report alone;
        // hence the box must end with the mail's first field.
        EXPECT_TRUE(box.text.endsWith(fields[0]));
        EXPECT_EQ(fields.mid(1), (QStringList{"A", db.GetDBMSName(), "Erika Müller", sql}));
    }
}

// The driver's message may quote the statement around the fault (MariaDB: near '...' at line
// 1); neither the box nor the mail carries the password then.
TEST_P(ExDatabaseTest, ErrorReportOfAPasswordStatementCarriesNoPassword) {
    // NAME is NOT NULL for the sake of the last statement, which is well formed and fails on the
    // missing name. The others fail on the stray word KAPUTT, so no user is created or changed.
    Exec("CREATE TABLE ADMINUSER (USERNR INTEGER PRIMARY KEY, PASSWORT VARCHAR(128), NAME "
         "VARCHAR(20) NOT NULL)");
    const char* statements[] = {
        "CREATE USER tes_probe KAPUTT IDENTIFIED BY 'geheim7'",
        "ALTER USER tes_probe KAPUTT PASSWORD 'geheim7'",
        "SET PASSWORD KAPUTT = PASSWORD('geheim7')",
        "UPDATE KAPUTT ADMINUSER SET PASSWORT = 'geheim7'",
        // The message quotes the values (MariaDB) or the refused row (PostgreSQL's detail).
        "INSERT INTO ADMINUSER (USERNR, PASSWORT) VALUES (1 KAPUTT, 'geheim7')",
        "INSERT INTO ADMINUSER (USERNR, PASSWORT, NAME) VALUES (1, 'geheim7', NULL)",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        ScopedTestServices local;
        // Yes is answered so that the mail is built too; box and mail are separate texts and both
        // are searched for the password.
        local.messages.Answer(IDYES);
        EXPECT_FALSE(db.SQL_Execute(QString::fromUtf8(sql)));
        ASSERT_EQ(local.messages.Shown().size(), 1);
        const QString box = local.messages.Texts()[0];
        EXPECT_FALSE(box.contains(QStringLiteral("geheim7"))) << box.toStdString();
        ASSERT_EQ(local.shell.Opened().size(), 1);
        const QString body =
            QUrlQuery(local.shell.Opened()[0]).queryItemValue("body", QUrl::FullyDecoded);
        EXPECT_FALSE(body.contains(QStringLiteral("geheim7"))) << body.toStdString();
        EXPECT_TRUE(body.contains(QStringLiteral("'***'"))) << body.toStdString();
    }
}

TEST(ExDatabaseMail, BodyIsEncodedAndCarriesNoPassword) {
    ScopedTestServices services;
    CLogIn login;
    login.SetProgramm(QStringLiteral("B"));
    CExDatabase db;
    db.m_pLogIn = &login;
    // The first password contains a doubled apostrophe. Masking that stopped at the first
    // apostrophe after the opening one would leave "heim" in the text, which is what the check
    // below looks for.
    const QString url = db.FeedbackMailUrl(
        QStringLiteral("ctx:\nFehler & mehr"),
        QStringLiteral("CREATE USER 'max' IDENTIFIED BY 'ge''heim'; ALTER ROLE x PASSWORD 'pw2'"));
    EXPECT_TRUE(ShellUrl::IsAllowedUrl(url));
    const QString body = QUrlQuery(QUrl(url)).queryItemValue("body", QUrl::FullyDecoded);
    EXPECT_TRUE(body.startsWith(QStringLiteral("ctx:\nFehler & mehr->B->")));
    EXPECT_FALSE(body.contains(QStringLiteral("heim")));
    EXPECT_FALSE(body.contains(QStringLiteral("pw2")));
    EXPECT_TRUE(body.contains(QStringLiteral("IDENTIFIED BY '***'")));
}

TEST(ExDatabaseMail, SupportAddressIsADeploymentSetting) {
    ScopedTestServices services;
    // The variable may be set in the environment the tests run in, and it outranks the profile and
    // the default, so it is cleared first. It belongs to the whole process and is removed again at
    // the end for the tests that follow.
    qunsetenv("TES_SUPPORT_ADDRESS");
    EXPECT_EQ(CExDatabase::SupportAddress(), CExDatabase::DefaultSupportAddress());
    services.profile.WriteProfileString("Feedback", "SupportAddress", "hilfe@firma.example");
    EXPECT_EQ(CExDatabase::SupportAddress(), "hilfe@firma.example");
    qputenv("TES_SUPPORT_ADDRESS", "it@haus.example");
    EXPECT_EQ(CExDatabase::SupportAddress(), "it@haus.example");
    qunsetenv("TES_SUPPORT_ADDRESS");
}

TEST(ExDatabaseBuffer, TextThatWouldNotFitLeavesNoCutStatement) {
    CExDatabase db;
    // SqlBufferSize - 1 characters is the longest text that fits. One more empties the buffer
    // instead of cutting the text, because a cut statement, say one without the end of its WHERE,
    // might still run.
    const QString full(CExDatabase::SqlBufferSize - 1, 'x');
    EXPECT_TRUE(db.SQL_SetText(full));
    EXPECT_EQ(db.SQL_GetTextLength(), CExDatabase::SqlBufferSize - 1);
    EXPECT_FALSE(db.SQL_AppendText(QStringLiteral("y")));
    EXPECT_EQ(db.SQL_GetTextLength(), 0);

    EXPECT_TRUE(db.SQL_SetText(QStringLiteral("SELECT 1 ")));
    EXPECT_TRUE(db.SQL_AppendText(QStringLiteral("FROM T")));
    EXPECT_EQ(db.SQL_GetText(), "SELECT 1 FROM T");
    // A text too long to be set also removes the statement that was there before, so the old one
    // cannot be run by mistake.
    EXPECT_FALSE(db.SQL_SetText(full + 'x'));
    EXPECT_TRUE(db.SQL_GetText().isEmpty());
}

TEST(ExDatabaseQuote, QuoteTextTakesAnAcuteAccentForAnApostrophe) {
    CExDatabase connection; // never opened: only its quoting rule counts
    const struct {
        const char* text;
        bool escapeBackslash;
        const char* quoted;
    } cases[] = {
        {"O´Neil", false, "O''Neil"},
        {"O'Neil", false, "O''Neil"},
        {"´´", false, "''''"},
        {"C:\\Daten\\", false, "C:\\Daten\\"},
        {"C:\\Daten\\", true, "C:\\\\Daten\\\\"},
        {"Grüße", true, "Grüße"},
    };
    for (const auto& c : cases) {
        // The rule is set for each case, since the same path is quoted once without and once with
        // doubled backslashes. Two acute accents become four apostrophes, each being taken as one
        // apostrophe and then doubled.
        connection.SetEscapeBackslash(c.escapeBackslash);
        QString text = QString::fromUtf8(c.text);
        connection.QuoteText(text);
        EXPECT_EQ(text, QString::fromUtf8(c.quoted)) << c.text;
    }
}

TEST(ExDatabaseClipboard, ListJoinsBareLinesWithLineFeeds) {
    struct Case {
        QStringList lines;
        QString text;
    } cases[] = {
        {{"a", "b", "c"}, "a\nb\nc"},
        {{"a", "b\n", "c"}, "ab\n\nc"},
        {{"a\n", "", "c"}, "a\n\n\nc"},
        {{}, ""},
    };
    ScopedTestServices services;
    CExDatabase db;
    // The line feed goes in front of a line that has none of its own, except the first. So "a",
    // "b\n", "c" gives "a", then "b\n" directly behind it, then a line feed and "c".
    for (const Case& c : cases) {
        db.CopyListToClipboard(c.lines, false);
        EXPECT_EQ(services.clipboard.Text(), c.text) << c.lines.join('|').toStdString();
    }
    // With false as second argument the list is put on the clipboard without emptying it first;
    // CopyToClipboard below empties it once.
    EXPECT_EQ(services.clipboard.EmptiedCount(), 0);
    db.CopyToClipboard(QStringLiteral("Grüße"));
    EXPECT_EQ(services.clipboard.Text(), "Grüße");
    EXPECT_EQ(services.clipboard.EmptiedCount(), 1);
}

} // namespace

// The TEST_P cases get their parameter, the test database, from this line and would not run
// without it. The plain TEST cases above need no database and stand apart from it.
TES_DB_TEST_SUITE(ExDatabaseTest);
