// The user log as the log files dialog sees it: lists, the export to a text file and emptying
// the log under its table lock, on every backend.

#include "admin/IOUserLogs.h"
#include "testing/UserTablesFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlext.h>

class UserLogAdminTest : public UserTablesTest {
protected:
    void AddRow(int logNr, const char* action, int tesNr, const QString& adresse,
                const QString& anschrift, const QString& user, const QString& date) {
        // One blank is stored as it is, as the programs leave an empty text.
        const auto literal = [&](const QString& text) {
            return text == QLatin1String(" ") ? QStringLiteral("' '") : db->Literal(text);
        };
        Exec(QStringLiteral("INSERT INTO USERLOG (LOGNR, LOGACTION, TESNR, ADRESSE, ANSCHRIFT, "
                            "CREATEUSER, CREATEDATE) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                 .arg(QString::number(logNr), literal(QString::fromLatin1(action)),
                      QString::number(tesNr), literal(adresse), literal(anschrift), literal(user),
                      literal(date)));
    }
    // Three rows, not in the order of time.
    void AddThreeRows() {
        AddRow(7, "M", 12, "MUELLER-12", "Bäcker & Söhne/O'Neil/80331/München", Me(),
               "20260302 09:00:00");
        AddRow(1, "R", 0, " ", " ", "Ayşe Özdemir", "20260301 08:00:00");
        AddRow(3, "D", 40, "C:\\X", "%1 %s\\", "Hans-Peter Weiß", "20260303 17:45:10");
    }
    QByteArray FileBytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
};

TEST_P(UserLogAdminTest, ListsGiveTheRowsOldestFirst) {
    CIOUserLogs logs(db.get(), &login);
    QList<uint32_t> logNrs{9};
    QStringList actions{"x"};
    QList<uint32_t> tesNrs;
    QStringList adressen;
    QStringList anschriften;
    QStringList users;
    QStringList dates{"old"};
    // An empty log empties the lists.
    EXPECT_EQ(logs.List2(&logNrs, &actions, &tesNrs, &adressen, &anschriften, &users, &dates),
              SQL_NO_DATA);
    EXPECT_TRUE(logNrs.isEmpty() && actions.isEmpty() && dates.isEmpty());
    EXPECT_EQ(logs.List1(&dates), SQL_NO_DATA);
    EXPECT_TRUE(dates.isEmpty());

    AddThreeRows();
    EXPECT_EQ(logs.List1(&dates), SQL_NO_DATA);
    EXPECT_EQ(dates, (QStringList{"20260301 08:00:00", "20260302 09:00:00", "20260303 17:45:10"}));
    EXPECT_EQ(logs.List2(&logNrs, &actions, &tesNrs, &adressen, &anschriften, &users, &dates),
              SQL_NO_DATA);
    EXPECT_EQ(logNrs, (QList<uint32_t>{1, 7, 3}));
    EXPECT_EQ(actions, (QStringList{"R", "M", "D"}));
    EXPECT_EQ(tesNrs, (QList<uint32_t>{0, 12, 40}));
    // A single blank is handed on as empty.
    EXPECT_EQ(adressen, (QStringList{"", "MUELLER-12", "C:\\X"}));
    EXPECT_EQ(anschriften, (QStringList{"", "Bäcker & Söhne/O'Neil/80331/München", "%1 %s\\"}));
    EXPECT_EQ(users, (QStringList{"Ayşe Özdemir", Me(), "Hans-Peter Weiß"}));
    EXPECT_EQ(dates.value(2), "20260303 17:45:10");
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(UserLogAdminTest, ExportWritesOneTabSeparatedLinePerRow) {
    ASSERT_TRUE(dir.isValid());
    CIOUserLogs logs(db.get(), &login);
    CUserLog record;
    record.SetCreateUser(Me());
    const QString path = dir.filePath("teslog.txt");

    // An empty log gives an empty file, replacing what was there.
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt\r\n");
    }
    EXPECT_EQ(logs.Export(path, &record), 1);
    EXPECT_EQ(FileBytes(path), QByteArray());

    AddThreeRows();
    EXPECT_EQ(logs.Export(path, &record), 1);
    const QByteArray expected =
        QStringLiteral("1\tR\t0\tAyşe Özdemir\t20260301 08:00:00\t\t\t\r\n"
                       "7\tM\t12\tMartina Müller\t20260302 09:00:00\tMUELLER-12\tBäcker & "
                       "Söhne/O'Neil/80331/München\t\r\n"
                       "3\tD\t40\tHans-Peter Weiß\t20260303 17:45:10\tC:\\X\t%1 %s\\\t\r\n")
            .toUtf8();
    EXPECT_EQ(FileBytes(path), expected);
    // The caller's record still names the writer that empties the log next.
    EXPECT_EQ(record.CreateUser, Me());
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join('|').toStdString();
}

TEST_P(UserLogAdminTest, AnExportThatFailsSaysSo) {
    ASSERT_TRUE(dir.isValid());
    AddThreeRows();
    CIOUserLogs logs(db.get(), &login);
    CUserLog record;
    record.SetCreateUser(Me());

    const QString folder = dir.filePath("kein/ordner/teslog.txt");
    services.messages.Answer(IDOK);
    EXPECT_EQ(logs.Export(folder, &record), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(298, {folder})});

    // The log cannot be read: the statement's report, and no success.
    Exec("DROP TABLE USERLOG");
    services.messages.Answer(IDNO);
    EXPECT_EQ(logs.Export(dir.filePath("teslog.txt"), &record), 0);
    EXPECT_EQ(Shown().size(), 2);
}

TEST_P(UserLogAdminTest, DeleteAllEmptiesTheLogOnlyForTheLockHolder) {
    AddThreeRows();
    CIOUserLogs logs(db.get(), &login);
    CUserLog record;
    record.SetCreateUser(Me());
    // Free: nobody's, so nobody may empty it.
    services.messages.Answer(IDOK);
    EXPECT_EQ(logs.DeleteAll(&record), 0);
    EXPECT_EQ(Shown(), QStringList{Msg(337)});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG"), "3");

    ASSERT_EQ(logs.Lock(Me()), 1);
    // The record must name the holder.
    CUserLog other;
    other.SetCreateUser("Ayşe Özdemir");
    services.messages.Answer(IDOK);
    EXPECT_EQ(logs.DeleteAll(&other), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG"), "3");
    EXPECT_EQ(logs.DeleteAll(&record), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG"), "0");
    EXPECT_EQ(logs.Unlock(Me()), 1);
    EXPECT_EQ(Shown().size(), 2);
    EXPECT_FALSE(db->IsInTransaction());
}

TES_DB_TEST_SUITE(UserLogAdminTest);
