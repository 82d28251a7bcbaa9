// Whether a start from the menu brings the user-management program first: while the user's own
// stock has no user, whatever is missing of it.

#include "FirstStart.h"

#include "OdbcInstaller.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// An SQLite file with an ADMINUSER table of that many users.
void MakeStock(const QString& file, int users) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    QByteArray sql = "CREATE TABLE ADMINUSER (USERNR INTEGER);";
    for (int i = 1; i <= users; ++i)
        sql += "INSERT INTO ADMINUSER VALUES (" + QByteArray::number(i) + ");";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST(FirstStart, UserdeskComesFirstWhileTheOwnStockHasNoUser) {
    const struct {
        const char* what;
        const char* driver; // of the data source; nullptr: none registered
        int users;          // in its file; -1: no file
        bool hasUsers;
    } cases[] = {
        {"no data source yet", nullptr, -1, false},
        {"its file is missing", "SQLite3", -1, false},
        {"no user in its file", "SQLite3", 0, false},
        {"the first administrator made", "SQLite3", 1, true},
        {"a server's stock", "PostgreSQL Unicode", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QByteArray saved = qgetenv("ODBCINI");
        qputenv("ODBCINI", QFile::encodeName(dir.filePath("odbc.ini")));
        const QString file = dir.filePath("Adressen.db");
        if (c.users >= 0)
            MakeStock(file, c.users);
        if (c.driver) {
            ASSERT_TRUE(COdbcInstaller::RegisterDataSource(
                FirstStart::DefaultDataSource(), QString::fromLatin1(c.driver),
                {{"Database", file}}, COdbcInstaller::Scope::User));
        }
        EXPECT_EQ(FirstStart::DefaultStockHasUsers(), c.hasUsers);
        if (c.driver)
            COdbcInstaller::RemoveDataSource(FirstStart::DefaultDataSource(),
                                             COdbcInstaller::Scope::User);
        qputenv("ODBCINI", saved);
    }
}
