// A list of 100,000 addresses paged through from its first row to its last: every page reads
// only the addresses it shows, the cache never holds more than its slots, and nothing reads
// the whole stock again. On SQLite and PostgreSQL.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "Schema.h"
#include "SqlTrace.h"
#include "TesView.h"
#include "address/AdressCache.h"

#include <QScrollBar>
#include <QStringList>

class TesViewScrollTest : public TesProgramTest {
protected:
    static constexpr int kBuilt = 1000;
    static constexpr int kCopies = 100;

    int AddressCount() const override { return kBuilt * kCopies; }
    int AttributeCount() const override { return 2; }

    // The fixture builds a thousand addresses with their companion rows; the stock grows to
    // its size by copies of their ADRESSEN rows under new numbers, which is all the list
    // reads. Building every address takes minutes in the sanitizer build.
    void CreateTables() override {
        RawOdbc raw;
        ASSERT_TRUE(raw.Connect(ConnectString())) << raw.LastError().toStdString();
        FixtureBuilder builder(raw, Dialect());
        ASSERT_TRUE(builder.CreateSchema() && builder.AddUsersAndGroups() &&
                    builder.AddCommunicationKinds() && builder.AddAttributes(AttributeCount()) &&
                    builder.AddAddresses(kBuilt, 7, AttributeCount()))
            << builder.LastError().toStdString();
        QStringList columns;
        for (const SchemaColumn& column : Schema::Builtin().Table("ADRESSEN")->columns)
            columns << column.name;
        for (int copy = 1; copy < kCopies; ++copy) {
            QStringList copied = columns;
            copied[copied.indexOf(QStringLiteral("TESNR"))] =
                QStringLiteral("TESNR + ") + QString::number(copy * kBuilt);
            const QString insert =
                QStringLiteral("insert into ADRESSEN (%1) select %2 from "
                               "ADRESSEN where TESNR <= %3")
                    .arg(columns.join(','), copied.join(','), QString::number(kBuilt));
            ASSERT_TRUE(SQL_SUCCEEDED(raw.Exec(insert))) << raw.LastError().toStdString();
        }
        // Nothing is due, so that the logon opens no follow-up list.
        ASSERT_TRUE(
            SQL_SUCCEEDED(raw.Exec(QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'"))))
            << raw.LastError().toStdString();
        const FixtureUser& me = FixtureBuilder::Users().first();
        login.SetUserNr(me.userNr);
        login.SetGruppeNr(me.groupNr);
        login.SetVollerName(me.fullName);
    }

    void SetUp() override {
        // A third server shows nothing the other two do not.
        if (GetParam().kind == TestBackend::MariaDB)
            GTEST_SKIP() << "runs on SQLite and PostgreSQL";
        TesProgramTest::SetUp();
    }
};

TEST_P(TesViewScrollTest, PagingThroughTheWholeListReadsOnlyTheRowsShown) {
    Start(StartString(1));
    ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
    ASSERT_EQ(Doc().List().RowCount(), AddressCount());
    // One column: the reads are one per row whatever the columns, and fewer cells to draw
    // keep the run short.
    for (int i = 0; i < CTesDoc::kSlots; ++i) {
        Doc().Layouts().ListLayout().columnSlots[size_t(i)] = i == 0   ? QStringLiteral("001000")
                                                              : i == 1 ? QStringLiteral("002000")
                                                                       : QStringLiteral("000000");
        Doc().Layouts().ListLayout().columnWidths[size_t(i)] = i == 1 ? 100 : 0;
    }
    Doc().Layouts().ApplyColumnChange();
    CTesView& view = *Frame().View();
    // A tall window: fewer pages to draw for the same rows.
    Frame().resize(500, 3000);
    RunPostedEvents();
    view.viewport()->repaint();

    // Statements that read addresses, and how many rows they named.
    int statements = 0;
    int rowsRead = 0;
    int others = 0;
    SqlTrace::SetObserver([&](const QByteArray& sql) {
        if (const qsizetype in = sql.indexOf("ADRESSEN.TESNR IN ("); in >= 0) {
            ++statements;
            rowsRead += int(sql.mid(in, sql.indexOf(')', in) - in).count(',')) + 1;
        } else if (sql.contains("ADRESSEN.TESNR = ")) {
            ++statements;
            ++rowsRead;
        } else {
            ++others;
        }
    });
    QScrollBar* bar = view.verticalScrollBar();
    const int rowsPerPage = bar->pageStep();
    ASSERT_GT(rowsPerPage, 5);
    ASSERT_EQ(bar->maximum(), AddressCount() - rowsPerPage);
    int pages = 0;
    int mostPerPage = 0;
    for (int top = 0;; top = qMin(top + rowsPerPage, bar->maximum())) {
        const int before = statements;
        bar->setValue(top);
        view.viewport()->repaint();
        ++pages;
        mostPerPage = qMax(mostPerPage, statements - before);
        if (top == bar->maximum())
            break;
    }
    SqlTrace::SetObserver({});

    // The last row was drawn; a page costs the blocks it shows (one of them in part), and no
    // row is read twice.
    EXPECT_EQ(view.rowAt(view.viewport()->height() - 1), AddressCount() - 1);
    EXPECT_LE(mostPerPage, rowsPerPage / int(CAdressCache::BlockRows) + 2);
    // The first screen was drawn before: its rows, and the rest of the block they end in, are
    // read already.
    EXPECT_GE(rowsRead, AddressCount() - rowsPerPage - 1 - int(CAdressCache::BlockRows));
    EXPECT_LE(rowsRead, AddressCount());
    EXPECT_LE(statements, AddressCount() / int(CAdressCache::BlockRows) + pages);
    EXPECT_EQ(others, 0);
    // The cache stays at its slots whatever the list's length.
    EXPECT_EQ(Doc().Logon().Cache()->FillPosition(), int(CAdressCache::SlotCount));
    EXPECT_EQ(Doc().Logon().Cache()->GetCount(), AddressCount());
}

TES_DB_TEST_SUITE(TesViewScrollTest);
