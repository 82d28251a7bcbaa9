// Data-source registration into a private ODBC ini of the test's own, never ~/.odbc.ini.

#include "OdbcInstaller.h"
#include "Database.h"
#include "OdbcTestUtil.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Scope = COdbcInstaller::Scope;

class OdbcInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_hadIni = qEnvironmentVariableIsSet("ODBCINI");
        m_oldIni = qgetenv("ODBCINI");
        m_ini = m_dir.filePath("odbc.ini");
        QFile file(m_ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        qputenv("ODBCINI", QFile::encodeName(m_ini));
    }
    void TearDown() override {
        if (m_hadIni)
            qputenv("ODBCINI", m_oldIni);
        else
            qunsetenv("ODBCINI");
    }
    QString IniText() const {
        QFile file(m_ini);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static int Count(const QList<COdbcInstaller::DataSource>& list, const QString& name) {
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [&](const auto& s) { return s.name == name; }));
    }

    QTemporaryDir m_dir;
    QString m_ini;
    bool m_hadIni = false;
    QByteArray m_oldIni;
};

TEST_F(OdbcInstallerTest, RegisteredSqliteSourceOpensWithWalAndExtension) {
    const QString name = QStringLiteral("TesAdressenTest");
    const QString file = m_dir.filePath("Adressen.db");
    EXPECT_FALSE(COdbcInstaller::DataSourceExists(name));
    // The logon's order: opening fails, the source is registered, opening is tried again.
    CDatabase db;
    EXPECT_FALSE(db.OpenEx("DSN=" + name));
    EXPECT_EQ(db.LastError().state, "IM002");

    OdbcError error;
    ASSERT_TRUE(COdbcInstaller::RegisterSqliteDataSource(name, file, Scope::User, &error))
        << error.ToString().toStdString();
    ASSERT_TRUE(COdbcInstaller::RegisterSqliteDataSource(name, file, Scope::User, &error))
        << "registering twice is harmless: " << error.ToString().toStdString();

    const auto users = COdbcInstaller::ListDataSources(Scope::User);
    EXPECT_EQ(Count(users, name), 1);
    EXPECT_EQ(Count(COdbcInstaller::ListDataSources(Scope::System), name), 0);
    EXPECT_TRUE(COdbcInstaller::DataSourceExists(name));
    EXPECT_TRUE(COdbcInstaller::DataSourceExists(name, Scope::User));
    EXPECT_EQ(COdbcInstaller::DataSourceDriver(name), "SQLite3");
    EXPECT_EQ(COdbcInstaller::ConnectSyntaxOfDataSource(name), ConnectString::Syntax::Plain);
    EXPECT_EQ(IniText().count(QStringLiteral("[TesAdressenTest]")), 1) << IniText().toStdString();
    EXPECT_TRUE(IniText().contains("LoadExt=" + COdbcInstaller::SqliteExtensionPath()));
    // Every entry but the driver, in the order of the section.
    const COdbcInstaller::Attributes entries = COdbcInstaller::DataSourceAttributes(name);
    QStringList keys;
    for (const auto& [key, value] : entries)
        keys << key;
    EXPECT_EQ(keys, (QStringList{"Description", "Database", "Timeout", "JournalMode", "LoadExt",
                                 "NoCreat"}));
    EXPECT_EQ(entries.value(1).second, file);
    EXPECT_TRUE(COdbcInstaller::DataSourceAttributes(QStringLiteral("TesMissing")).isEmpty());

    // The driver makes no empty database in place of a missing file: a lost stock is noticed.
    EXPECT_FALSE(db.OpenEx("DSN=" + name));
    EXPECT_FALSE(QFile::exists(file));
    {
        QFile empty(file);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(db.OpenEx("DSN=" + name)) << db.LastError().ToString().toStdString();
    EXPECT_EQ(db.GetDBMSName(), "SQLite");
    EXPECT_EQ(db.GetDatabaseName(), file);
    EXPECT_EQ(FetchText(db, "PRAGMA journal_mode"), "wal");
    // The driver waits through a busy handler of its own; the timeout shows in the entry only.
    EXPECT_TRUE(
        IniText().contains(QStringLiteral("Timeout=%1").arg(COdbcInstaller::kSqliteBusyTimeoutMs)));
    EXPECT_EQ(FetchText(db, QString::fromUtf8("SELECT UPPER('äöü')")), QString::fromUtf8("ÄÖÜ"));
    EXPECT_TRUE(db.ExecuteSQL("CREATE TABLE T (NR INTEGER)"));
    db.Close();
    EXPECT_TRUE(QFile::exists(file));

    ASSERT_TRUE(COdbcInstaller::RemoveDataSource(name, Scope::User, &error))
        << error.ToString().toStdString();
    EXPECT_FALSE(COdbcInstaller::DataSourceExists(name));
    EXPECT_FALSE(db.OpenEx("DSN=" + name));
}

TEST_F(OdbcInstallerTest, RefusesNamesAndValuesThatWouldBreakTheIni) {
    const QString file = m_dir.filePath("x.db");
    for (const char* name : {"", "a;b", "Mob]x", "[x", "a=b", " lead", "x\ny", "a{b}"}) {
        OdbcError error;
        EXPECT_FALSE(COdbcInstaller::RegisterSqliteDataSource(name, file, Scope::User, &error))
            << name;
        EXPECT_FALSE(error.message.isEmpty());
    }
    EXPECT_FALSE(COdbcInstaller::RegisterDataSource(
        "TesX", "SQLite3", {{"Database", "/tmp/a\n[Other]\nDriver=evil"}}, Scope::User));
    for (const char* key : {"Driver", "PWD", "password"})
        EXPECT_FALSE(
            COdbcInstaller::RegisterDataSource("TesX", "SQLite3", {{key, "x"}}, Scope::User))
            << key;
    EXPECT_TRUE(COdbcInstaller::ListDataSources(Scope::User).isEmpty());
    EXPECT_TRUE(COdbcInstaller::IsValidName("MOB7RidiZiziroraRare"));
}

// System sources go to $ODBCSYSINI/odbc.ini: only where scripts/test made that a private folder.
TEST_F(OdbcInstallerTest, SystemSourceStaysApartFromUserSources) {
    const QByteArray sysIni = qgetenv("ODBCSYSINI");
    if (!sysIni.contains("/tes-test."))
        GTEST_SKIP() << "no private ODBCSYSINI";
    const QString name = QStringLiteral("TesSys%1").arg(QCoreApplication::applicationPid());
    OdbcError error;
    {
        QFile empty(m_dir.filePath("sys.db"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(COdbcInstaller::RegisterSqliteDataSource(name, m_dir.filePath("sys.db"),
                                                         Scope::System, &error))
        << error.ToString().toStdString();
    EXPECT_EQ(Count(COdbcInstaller::ListDataSources(Scope::System), name), 1);
    EXPECT_EQ(Count(COdbcInstaller::ListDataSources(Scope::User), name), 0);

    CDatabase db;
    EXPECT_TRUE(db.OpenEx("DSN=" + name)) << db.LastError().ToString().toStdString();
    db.Close();
    EXPECT_TRUE(COdbcInstaller::RemoveDataSource(name, Scope::System));
    EXPECT_FALSE(COdbcInstaller::DataSourceExists(name));
}

} // namespace
