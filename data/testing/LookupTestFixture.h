#pragma once
// A fresh database with the whole schema (tables and their DBINFO lock rows) under the
// connection and services of DataTest.

#include "testing/DataTestFixture.h"

class LookupTest : public DataTest {
protected:
    void CreateTables() override { CreateWholeSchema(); }
};
