#pragma once
// A fresh database with the whole schema and the fixture's four users in two groups; the
// connection of DataTest is logged on as user 1, an administrator.

#include "testing/DataTestFixture.h"

class UserTablesTest : public DataTest {
protected:
    void CreateTables() override;
    void TearDown() override;

    // The logged-on user: user 1 of the fixture.
    QString Me() const { return login.GetVollerName(); }
};
