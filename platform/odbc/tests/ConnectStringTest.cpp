// Connect strings: values from outside never add attributes of their own.

#include "ConnectString.h"

#include <gtest/gtest.h>

namespace {

using Syntax = ConnectString::Syntax;

TEST(ConnectStringTest, QuotesOrRefusesValuesPerDriver) {
    struct Row {
        const char* value;
        Syntax syntax;
        bool accepted;
        const char* written;
    };
    const Row rows[] = {
        {"secret", Syntax::Braces, true, "secret"},
        {"a;DRIVER=x", Syntax::Braces, true, "{a;DRIVER=x}"},
        {"T;abc}x", Syntax::Braces, true, "{T;abc}}x}"},
        {"{x}", Syntax::Braces, true, "{{x}}}"},
        {" lead", Syntax::Braces, true, "{ lead}"},
        {"", Syntax::Braces, true, ""},
        {"/tmp/Adressen.db", Syntax::Plain, true, "/tmp/Adressen.db"},
        {"/tmp/a;b.db", Syntax::Plain, false, ""},
        {"/tmp/{a}.db", Syntax::Plain, false, ""},
        {"x}", Syntax::Plain, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        QString written;
        EXPECT_EQ(ConnectString::QuoteValue(QString::fromUtf8(row.value), row.syntax, &written),
                  row.accepted);
        if (row.accepted) {
            EXPECT_EQ(written, QString::fromUtf8(row.written));
        }
    }
}

TEST(ConnectStringTest, BuiltStringReadsBackItsValues) {
    const QString password = QStringLiteral("p;w}d{=;UID=root}}");
    ConnectString cs;
    ASSERT_TRUE(cs.Add("DSN", "Adressen"));
    ASSERT_TRUE(cs.Add("UID", QString::fromUtf8("müller")));
    ASSERT_TRUE(cs.Add("PWD", password));
    ASSERT_TRUE(cs.Add("Port", "5432"));

    const auto pairs = ConnectString::Split(cs.Text());
    ASSERT_EQ(pairs.size(), 4);
    EXPECT_EQ(pairs[1], qMakePair(QStringLiteral("UID"), QString::fromUtf8("müller")));
    EXPECT_EQ(ConnectString::Value(cs.Text(), "pwd"), password);
    EXPECT_EQ(ConnectString::Value(cs.Text(), "PORT"), "5432");
    EXPECT_EQ(ConnectString::WithoutPassword(cs.Text()),
              QString::fromUtf8("DSN=Adressen;UID=müller;PWD=***;Port=5432"));
}

TEST(ConnectStringTest, RefusedValueLeavesTextUnchanged) {
    ConnectString cs(
        ConnectString::SyntaxOfDriver("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so"));
    EXPECT_EQ(cs.GetSyntax(), Syntax::Plain);
    ASSERT_TRUE(cs.Add("DRIVER", "SQLite3"));
    EXPECT_FALSE(cs.Add("Database", "/tmp/x.db;LoadExt=/tmp/evil.so"));
    EXPECT_EQ(cs.Text(), "DRIVER=SQLite3");
    EXPECT_EQ(ConnectString::SyntaxOfDriver("PostgreSQL Unicode"), Syntax::Braces);
}

TEST(ConnectStringTest, WithoutPasswordHidesEveryPasswordKey) {
    EXPECT_EQ(
        ConnectString::WithoutPassword("DRIVER={MariaDB Unicode};UID=a;PASSWORD={x;y}}z};PWD=q"),
        "DRIVER={MariaDB Unicode};UID=a;PASSWORD=***;PWD=***");
}

} // namespace
