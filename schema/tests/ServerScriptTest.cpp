// The schema scripts beside the programs, with which an administrator makes the first stock of
// a server through its own client: run line by line on an empty database, each gives the whole
// schema with its start rows.

#include "DbTest.h"
#include "SchemaDatabase.h"

#include <QCoreApplication>
#include <QFile>

class ServerScriptTest : public DbTest {};

TEST_P(ServerScriptTest, MakesTheWholeSchemaOnItsServer) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "an SQLite stock is a copy of the empty template";
    QFile script(QCoreApplication::applicationDirPath() +
                 (Kind() == TestBackend::PostgreSQL ? QStringLiteral("/tes-schema-postgresql.sql")
                                                    : QStringLiteral("/tes-schema-mariadb.sql")));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << script.fileName().toStdString();
    RawOdbc db;
    ASSERT_TRUE(db.Connect(ConnectString())) << db.LastError().toStdString();
    // One statement a line, each ended by ";" as the clients read it.
    const QStringList lines =
        QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        ASSERT_TRUE(line.endsWith(QLatin1Char(';'))) << line.toStdString();
        ASSERT_TRUE(SQL_SUCCEEDED(db.Exec(line.chopped(1)))) << line.toStdString() << "\n"
                                                             << db.LastError().toStdString();
    }
    ExpectCatalogueMatches(db, Schema::Builtin());
    ExpectStartRows(db, Schema::Builtin());
}

TES_DB_TEST_SUITE(ServerScriptTest);
