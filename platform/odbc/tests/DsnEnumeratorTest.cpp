// The listing of data sources over private ini files of the test's own, never ~/.odbc.ini or
// /etc/odbc.ini.

#include "DsnEnumerator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sqlext.h>
#include <string>

namespace {

struct Listing {
    QStringList names;
    SQLSMALLINT lastCode = 0;
    QString lastMessage;
};

Listing List(int kind) {
    CDsnEnumerator dsns;
    Listing listing;
    for (QString name = dsns.First(kind); dsns.LastReturnCode() == SQL_SUCCESS; name = dsns.Next())
        listing.names << name;
    listing.lastCode = dsns.LastReturnCode();
    listing.lastMessage = dsns.LastMessage();
    return listing;
}

class DsnEnumeratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("sys")));
    }
    void Write(const QString& file, const QString& text) {
        QFile out(m_dir.filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toUtf8());
    }
    // Points the driver manager at the test's files. Only a fresh process may do so: the one
    // of the tests keeps its own ini files for the other tests.
    void UseOwnFiles() const {
        qputenv("ODBCINI", QFile::encodeName(m_dir.filePath("user.ini")));
        qputenv("ODBCSYSINI", QFile::encodeName(m_dir.filePath("sys")));
    }

    QTemporaryDir m_dir;
};

// The listing of one kind as one line: the names, then the last code and message.
std::string Line(int kind) {
    const Listing listing = List(kind);
    return QStringLiteral("%1 / %2 %3")
        .arg(listing.names.join(QLatin1Char(',')))
        .arg(listing.lastCode)
        .arg(listing.lastMessage)
        .toStdString();
}

// Three computers: none, one user and one system source. The driver manager keeps the system
// folder it found first for the life of the process, so each computer is listed by a fresh
// process (a death test that runs this test again) that sees only this computer's files.
TEST_F(DsnEnumeratorTest, ListsSystemUserAndAllSources) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        const char* user; // the user's ini file
        const char* system;
        const char* all; // the listings of all, user and system sources
        const char* users;
        const char* systems;
    };
    const char* kEnd = " / 100 No more DSNs to enumerate";
    const Case cases[] = {
        {"none", "", "", "", "", ""},
        {"one user source", "[MOB7Mueller]\nDriver=SQLite3\nDatabase=/tmp/m.db\n", "",
         "MOB7Mueller", "MOB7Mueller", ""},
        {"one system source", "", "[Kunden]\nDriver=PostgreSQL Unicode\nDatabase=kunden\n",
         "Kunden", "", "Kunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(QStringLiteral("user.ini"), QString::fromUtf8(c.user));
        Write(QStringLiteral("sys/odbc.ini"), QString::fromUtf8(c.system));
        Write(QStringLiteral("sys/odbcinst.ini"), QString());
        const std::string expected = std::string("^all ") + c.all + kEnd + "\nuser " + c.users +
                                     kEnd + "\nsystem " + c.systems + kEnd + "\n$";
        EXPECT_EXIT(
            {
                UseOwnFiles();
                std::fprintf(stderr, "all %s\nuser %s\nsystem %s\n",
                             Line(CDsnEnumerator::All).c_str(), Line(CDsnEnumerator::User).c_str(),
                             Line(CDsnEnumerator::System).c_str());
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), expected);
    }
}

TEST_F(DsnEnumeratorTest, UnknownKindAsksNothing) {
    CDsnEnumerator dsns;
    EXPECT_TRUE(dsns.LastMessage().isEmpty());
    for (int kind : {0, 4, -1}) {
        EXPECT_TRUE(dsns.First(kind).isEmpty()) << kind;
        EXPECT_EQ(dsns.LastReturnCode(), -1);
        EXPECT_EQ(dsns.LastMessage(), "Unknown DSN type");
    }
}

} // namespace
