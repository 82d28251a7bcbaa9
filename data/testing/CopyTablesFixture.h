#pragma once
// The whole schema with its users (UserTablesTest), and a second database on SQLite, as a
// mobile copy holds it, to copy tables from.

#include "testing/UserTablesFixture.h"

#include "FixtureBuilder.h"
#include "RawOdbc.h"
#include "TestBackends.h"

#include <memory>
#include <sqlext.h>

class CopyTablesTest : public UserTablesTest {
private:
    // Declared first, so that it is dropped only after the connection on it is closed.
    std::unique_ptr<FreshDatabase> m_sourceDb;

protected:
    // A second database, as a mobile copy on SQLite holds it, with the whole schema and the
    // given fixture rows; `source` is connected to it.
    void OpenSource(const QStringList& rows) {
        TestBackend sqlite;
        sqlite.name = "SQLite";
        m_sourceDb = std::make_unique<FreshDatabase>(sqlite);
        ASSERT_TRUE(m_sourceDb->IsValid()) << m_sourceDb->Error().toStdString();
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(m_sourceDb->ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, SqlDialect::SQLite);
        ASSERT_TRUE(builder.CreateSchema()) << builder.LastError().toStdString();
        for (const QString& sql : rows)
            ASSERT_TRUE(SQL_SUCCEEDED(raw.Exec(sql)))
                << sql.toStdString() << raw.LastError().toStdString();
        source = std::make_unique<CExDatabase>();
        source->m_pTexts = &texts;
        ASSERT_TRUE(source->OpenEx(m_sourceDb->ConnectString(), CDatabase::noOdbcDialog));
    }

    std::unique_ptr<CExDatabase> source;
};
