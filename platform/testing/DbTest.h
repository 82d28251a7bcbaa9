#pragma once
// Base of every db test: each test gets a fresh, empty database on each backend.
//
//   class MyTest : public DbTest {};
//   TEST_P(MyTest, Something) { ... ConnectString() ... }
//   TES_DB_TEST_SUITE(MyTest);

#include "TestBackends.h"

#include <gtest/gtest.h>

class DbTest : public ::testing::TestWithParam<TestBackend> {
protected:
    void SetUp() override {
        m_db = std::make_unique<FreshDatabase>(GetParam());
        ASSERT_TRUE(m_db->IsValid()) << m_db->Error().toStdString();
    }
    void TearDown() override { m_db.reset(); }

    const TestBackend& Backend() const { return GetParam(); }
    TestBackend::Kind Kind() const { return GetParam().kind; }
    QString ConnectString() const { return m_db->ConnectString(); }
    FreshDatabase& Database() { return *m_db; }

private:
    std::unique_ptr<FreshDatabase> m_db;
};

inline std::string TestBackendName(const ::testing::TestParamInfo<TestBackend>& info) {
    return info.param.name;
}

#define TES_DB_TEST_SUITE(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(AllBackends, Suite, ::testing::ValuesIn(AvailableTestBackends()),     \
                             TestBackendName)
