// The fixture builder fills a fresh database on every backend with users, lookup rows and
// 10,000 addresses with their companion rows, as later tests and benchmarks use it.

#include "FixtureBuilder.h"
#include "DbTest.h"
#include "GermanAddresses.h"
#include "RawOdbc.h"
#include "SchemaDatabase.h"

#include <QElapsedTimer>
#include <iostream>
#include <sodium.h>

class FixtureBuilderTest : public DbTest {};

TEST_P(FixtureBuilderTest, Builds10000AddressesWithTheirRows) {
    RawOdbc db;
    ASSERT_TRUE(db.Connect(ConnectString())) << db.LastError().toStdString();
    FixtureBuilder builder(db, DialectOf(Kind()));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(builder.Build({.addresses = 10000, .seed = 42}))
        << builder.LastError().toStdString();
    const qint64 ms = timer.elapsed();
    RecordProperty("fixture_10000_ms", static_cast<int>(ms));
    std::cout << "[ fixture ] " << Backend().name << ": 10000 addresses in " << ms << " ms\n";

    for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"})
        EXPECT_EQ(db.FetchString(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), "10000")
            << table;
    EXPECT_GT(db.FetchString("SELECT COUNT(*) FROM TESNOTIZ").toInt(), 1000);
    // Every address joins its three companion rows, as the address reader requires.
    EXPECT_EQ(db.FetchString("SELECT COUNT(*) FROM ADRESSEN, TESKOMM, TESBANK, TESATTR WHERE "
                             "TESKOMM.TESNR = ADRESSEN.TESNR AND TESBANK.TESNR = ADRESSEN.TESNR "
                             "AND TESATTR.TESNR = ADRESSEN.TESNR"),
              "10000");

    // What the generator made is what the database holds, umlauts included.
    const FixtureAddress want =
        GermanAddresses(42).Make(777, 12, FixtureBuilder::Users().first().fullName);
    for (const char* column :
         {"NAME", "VORNAME", "STRASSE", "PLZ", "ORT", "FIRMA", "ADRESSE", "CREATEDATE", "DATUM1"})
        EXPECT_EQ(
            db.FetchString(QStringLiteral("SELECT %1 FROM ADRESSEN WHERE TESNR = 777").arg(column)),
            want.adresse.value(column).toString())
            << column;
    EXPECT_EQ(db.FetchString("SELECT KOMM4 FROM TESKOMM WHERE TESNR = 777"),
              want.komm.value("KOMM4").toString());
    EXPECT_EQ(db.FetchString("SELECT ATTRNR1 FROM TESATTR WHERE TESNR = 777"),
              want.attr.value("ATTRNR1").toString());
    EXPECT_EQ(db.FetchString("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = 777"),
              QString::number(want.notes.size()));
}

TEST_P(FixtureBuilderTest, UsersLogOnByHashInTwoGroups) {
    RawOdbc db;
    ASSERT_TRUE(db.Connect(ConnectString())) << db.LastError().toStdString();
    FixtureBuilder builder(db, DialectOf(Kind()));
    ASSERT_TRUE(builder.Build({.addresses = 3})) << builder.LastError().toStdString();

    ASSERT_GE(sodium_init(), 0);
    for (const FixtureUser& user : FixtureBuilder::Users()) {
        const QString where = QStringLiteral(" FROM ADMINUSER WHERE NAME = '%1'").arg(user.name);
        EXPECT_EQ(db.FetchString("SELECT VOLLERNAME" + where), user.fullName);
        const QByteArray hash = db.FetchString("SELECT PASSWORT" + where).toLatin1();
        const QByteArray right = user.password.toUtf8();
        EXPECT_EQ(crypto_pwhash_str_verify(hash.constData(), right.constData(), right.size()), 0);
        EXPECT_NE(crypto_pwhash_str_verify(hash.constData(), "falsch", 6), 0);
        const QString group =
            db.FetchString(QStringLiteral("SELECT FUNKTIONEN FROM ADMINGRUPPE WHERE GRUPPENR = %1")
                               .arg(user.groupNr));
        EXPECT_EQ(group, FixtureBuilder::GroupFunctions(user.groupNr));
    }
    EXPECT_EQ(FixtureBuilder::GroupFunctions(1), QString(250, '1'));
    EXPECT_EQ(FixtureBuilder::GroupFunctions(2).count('0'), 35);
    EXPECT_EQ(FixtureBuilder::GroupFields(2).size(), 100);
    EXPECT_EQ(db.FetchString("SELECT COUNT(*) FROM KOMMUNIKATION"), "6");
    EXPECT_EQ(db.FetchString("SELECT COUNT(*) FROM ATTRIBUTE"), "12");
}

TES_DB_TEST_SUITE(FixtureBuilderTest);
