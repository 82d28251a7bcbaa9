#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"

void UserTablesTest::CreateTables() {
    {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups())
            << builder.LastError().toStdString();
    }
    const FixtureUser& me = FixtureBuilder::Users().first();
    login.SetUserNr(me.userNr);
    login.SetGruppeNr(me.groupNr);
    login.SetVollerName(me.fullName);
}

void UserTablesTest::TearDown() {
    DataTest::TearDown();
}
