#pragma once
// A fresh database on every backend with the fixture's users, communication kinds, attributes
// and addresses, and a data source of it that a start string can name, as the program's logon
// finds a stock.

#include "TestDataSource.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "address/Adresse.h"
#include "address/IOAdressen.h"
#include "testing/DataTestFixture.h"

#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <memory>

// An address of the fixture stock as it is stored.
struct StockRow {
    uint32_t tesNr = 0;
    QString plz;
    QString name;
    QString attributes; // the 500 flags
};

class StockTest : public DataTest {
protected:
    // How many addresses the fixture stock holds.
    virtual int AddressCount() const { return 30; }
    virtual int AttributeCount() const { return 12; }
    // The field names with their captions and usages (which field is the e-mail address).
    virtual bool WithFieldNames() const { return false; }

    void CreateTables() override {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups() &&
                    builder.AddCommunicationKinds() && builder.AddAttributes(AttributeCount()) &&
                    builder.AddAddresses(AddressCount(), 7, AttributeCount()) &&
                    (!WithFieldNames() || builder.AddFieldNames()))
            << builder.LastError().toStdString();
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        login.SetVollerName(me.fullName);
    }

    void SetUp() override {
        DataTest::SetUp();
        if (HasFatalFailure())
            return;
        source = std::make_unique<TestDataSource>(ConnectString());
        ASSERT_TRUE(source->IsValid());
    }

    void TearDown() override {
        source.reset();
        DataTest::TearDown();
    }

    // The fixture user's logon name; on the servers the server's login takes his place.
    QString UserName(int userNr) {
        if (Kind() == TestBackend::SQLite)
            return FixtureBuilder::Users()[userNr - 1].name;
        // One user at a time holds the server's login: a user who had it before gets his own
        // name back, so that the logon finds the one asked for.
        for (const FixtureUser& user : FixtureBuilder::Users())
            Exec(QStringLiteral("update ADMINUSER set NAME = '%1' where USERNR = %2")
                     .arg(user.userNr == userNr ? source->ServerUser() : user.name,
                          QString::number(user.userNr)));
        return source->ServerUser();
    }
    QString Password(int userNr) const {
        return Kind() == TestBackend::SQLite ? FixtureBuilder::Users()[userNr - 1].password
                                             : source->ServerPassword();
    }
    // Data source, profile, user and password, as a shortcut starts the program.
    QString StartString(int userNr, const QString& profile = QStringLiteral("Standard")) {
        return Dsn() + ' ' + profile + ' ' + UserName(userNr) + '/' + Password(userNr);
    }
    QString Dsn() const { return source->Name(); }
    // The program letters of the user's logged-on marks.
    QString Marks(int userNr) {
        return Value(QStringLiteral("select AKTIVIN from ADMINUSER where USERNR = %1")
                         .arg(QString::number(userNr)));
    }
    // The stock as it is stored.
    QList<StockRow> Stock() {
        QList<StockRow> rows;
        CIOAdressen table(db.get());
        for (int n = 1; n <= AddressCount(); ++n) {
            CAdresse address;
            if (table.Read(n, &address))
                rows << StockRow{uint32_t(n), address.PLZ, address.NAME,
                                 address.ATTRNR1 + address.ATTRNR2};
        }
        return rows;
    }
    // The numbers of the stock's addresses that pass, by descending postcode, then number: the
    // list's order after the fixture's sort.
    QList<uint32_t> Expected(const std::function<bool(const StockRow&)>& passes) {
        QList<StockRow> rows = Stock();
        std::stable_sort(rows.begin(), rows.end(),
                         [](const StockRow& a, const StockRow& b) { return a.plz > b.plz; });
        QList<uint32_t> numbers;
        for (const StockRow& row : rows)
            if (passes(row))
                numbers << row.tesNr;
        return numbers;
    }
    static void RunPostedEvents() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    std::unique_ptr<TestDataSource> source;
};
