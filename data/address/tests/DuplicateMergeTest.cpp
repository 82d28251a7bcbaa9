// The merge of duplicates into one kept address: every table that holds an address number
// afterwards, and the refusals and failures that must leave the stock as it was.

#include "AddressTestFixture.h"
#include "address/AdressListReader.h"

#include <QSet>

#include <functional>
#include <sqlext.h>

namespace DuplicateMergeTestLocal {

// Every table that holds an address number, one line per table in key order; a single blank
// reads as empty.
const struct {
    const char* table;
    const char* sql;
} kTables[] = {
    {"ADRESSEN", "SELECT TESNR, NAME FROM ADRESSEN ORDER BY TESNR"},
    {"TESKOMM", "SELECT TESNR, KOMM1, KOMM3, KOMM5 FROM TESKOMM ORDER BY TESNR"},
    {"TESBANK", "SELECT TESNR FROM TESBANK ORDER BY TESNR"},
    {"TESATTR", "SELECT TESNR, ATTRNR1 FROM TESATTR ORDER BY TESNR"},
    {"TESNOTIZ", "SELECT TESNR, NOTIZNR, NOTIZ1 FROM TESNOTIZ ORDER BY TESNR, NOTIZNR"},
    {"TESDOKS", "SELECT TESNR, DOKNR, FILENAME FROM TESDOKS ORDER BY TESNR, DOKNR"},
    {"TESLINKS", "SELECT NR, LTESNR FROM TESLINKS ORDER BY NR, LTESNR"},
    {"INFODATA", "SELECT NR, TESNR FROM INFODATA ORDER BY NR, TESNR"},
    {"AKTEN", "SELECT NR, TESNR FROM AKTEN ORDER BY NR, TESNR"},
    {"SAMMELPOOL", "SELECT USERNR, TESNR FROM SAMMELPOOL ORDER BY USERNR, TESNR"},
    {"TEMPPOOL", "SELECT TESNR, USERNR FROM TEMPPOOL ORDER BY TESNR, USERNR"},
    {"PELLFORM", "SELECT TESNR, USERNR, NAME FROM PELLFORM ORDER BY TESNR, USERNR"},
    {"DATENSCHUTZ", "SELECT NR, TESNR, FELDNR, SCHUTZ FROM DATENSCHUTZ ORDER BY NR, TESNR, "
                    "FELDNR"},
    {"GVTESARTIKEL", "SELECT NR, STESNR, ETESNR FROM GVTESARTIKEL ORDER BY NR"},
};

// A note of the values that do not fit: one line per value, its column, value and duplicate.
const CMergeNote kNote{
    QStringLiteral("kept:"),
    [](const CMergeClash& clash) {
        return QStringLiteral("%1=%2@%3").arg(clash.column, clash.duplicate, clash.adresse);
    },
    {}};

// What the merge of the duplicates 2 and 3 into address 1 leaves, in either order.
std::string Merged(const char* komm, const char* notes, const char* privacy) {
    return std::string("ADRESSEN: 1/Müller 4/Schmidt 5/Klein 6/Klein 9/Ziel\n"
                       "TESKOMM: ") +
           komm +
           " 4/// 5/// 6/// 9///\n"
           "TESBANK: 1 4 5 6 9\n"
           "TESATTR: 1/1110 4/0000 5/0000 6/0000 9/0000\n"
           "TESNOTIZ: 1/1/kept-1 1/2/kept-2 " +
           notes +
           "\n"
           "TESDOKS: 1/1/kept.odt 1/2/dup2.odt\n"
           "TESLINKS: 1/4 1/9 4/1 9/1\n"
           "INFODATA: 100/1 101/1 102/1 103/1\n"
           "AKTEN: 7/1 8/1\n"
           "SAMMELPOOL: 1/1 2/1 3/1\n"
           "TEMPPOOL: 1/1 1/1\n"
           "PELLFORM: 1/1/kept 1/2/dup2-u2\n"
           "DATENSCHUTZ: 1/1/45/1 1/1/201/1 " +
           privacy +
           " 2/1/46/2\n"
           "GVTESARTIKEL: 10/9/1 20/1/9 21/9/1 30/1/1\n";
}

class DuplicateMergeTest : public AddressWriteTest {
protected:
    void SetUp() override {
        AddressWriteTest::SetUp();
        if (HasFatalFailure())
            return;
        AddUser(QStringLiteral("Anna Admin"), QStringLiteral("A_________"));
        CIOAdressen table(db.get());
        const struct {
            int nr;
            const char *code, *vorname, *name, *komm1, *komm3, *komm5;
            int attribute;
        } addresses[] = {
            {1, "K", "Hans", "Müller", "k1@kept", "", "", 1},
            {2, "L", "Hans", "Müller", "k1@dup2", "k3@dup2", "", 2},
            {3, "M", "Hans", "Müller", "", "k3@dup3", "k5@dup3", 3},
            {4, "N", "Anna", "Schmidt", "", "", "", 0},
            {5, "O", "Eva", "Klein", "", "", "", 0},
            {6, "P", "Eva", "Klein", "", "", "", 0},
            {9, "Z", "", "Ziel", "", "", "", 0},
        };
        for (const auto& row : addresses) {
            CAdresse a;
            a.Reset();
            a.ADRESSE = QString::fromUtf8(row.code);
            a.VORNAME = QString::fromUtf8(row.vorname);
            a.NAME = QString::fromUtf8(row.name);
            a.KOMM1 = QString::fromUtf8(row.komm1);
            a.KOMM3 = QString::fromUtf8(row.komm3);
            a.KOMM5 = QString::fromUtf8(row.komm5);
            if (row.attribute)
                a.SetAttribute(row.attribute, QLatin1Char('1'));
            ASSERT_EQ(table.Add(&a, &login, row.nr), row.nr);
        }
        for (const char* sql : {
                 "INSERT INTO TESNOTIZ (TESNR, NOTIZNR, NOTIZ1) VALUES (1, 1, 'kept-1'), "
                 "(1, 2, 'kept-2'), (2, 1, 'dup2-1'), (3, 4, 'dup3-1'), (3, 7, 'dup3-2')",
                 "INSERT INTO TESDOKS (TESNR, DOKNR, FILENAME) VALUES (1, 1, 'kept.odt'), "
                 "(2, 3, 'dup2.odt')",
                 // Kept and duplicate linked to each other, both to 9, the duplicates to
                 // each other, and 3 to 4.
                 "INSERT INTO TESLINKS (NR, LTESNR) VALUES (1, 9), (9, 1), (1, 2), (2, 1), "
                 "(2, 9), (9, 2), (3, 4), (4, 3), (2, 3), (3, 2)",
                 // Event 100 was one with both of them.
                 "INSERT INTO INFODATA (NR, TESNR) VALUES (100, 1), (100, 2), (101, 1), "
                 "(102, 2), (103, 3)",
                 "INSERT INTO AKTEN (NR, TESNR) VALUES (7, 1), (7, 2), (8, 2)",
                 "INSERT INTO SAMMELPOOL (USERNR, TESNR) VALUES (1, 1), (2, 1), (1, 2), (3, 2), "
                 "(3, 3)",
                 "INSERT INTO TEMPPOOL (TESNR, USERNR) VALUES (1, 1), (2, 1)",
                 "INSERT INTO PELLFORM (TESNR, USERNR, NAME) VALUES (1, 1, 'kept'), "
                 "(2, 1, 'dup2'), (2, 2, 'dup2-u2')",
                 // Releases of DATUM1 (45), DATUM2 (46), KOMM1 (201), KOMM3 (203), KOMM5 (205);
                 // SCHUTZ tells whose they were.
                 "INSERT INTO DATENSCHUTZ (NR, TESNR, FELDNR, SCHUTZ) VALUES (1, 1, 45, 1), "
                 "(1, 1, 201, 1), (1, 2, 45, 2), (1, 2, 201, 2), (1, 2, 203, 2), (2, 2, 46, 2), "
                 "(1, 3, 203, 3), (1, 3, 205, 3), (1, 3, 45, 3)",
                 "INSERT INTO GVTESARTIKEL (NR, STESNR, ETESNR) VALUES (10, 9, 1), (20, 2, 9), "
                 "(21, 9, 2), (30, 2, 3)",
             })
            Exec(QString::fromUtf8(sql));
    }

    QStringList Rows(const QString& sql) {
        QStringList rows;
        SQLHSTMT hstmt = SQL_NULL_HSTMT;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, db->Hdbc(), &hstmt)));
        const QByteArray text = sql.toUtf8();
        EXPECT_TRUE(SQL_SUCCEEDED(SQLExecDirect(
            hstmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.data())), SQL_NTS)))
            << sql.toStdString();
        SQLSMALLINT columns = 0;
        SQLNumResultCols(hstmt, &columns);
        while (SQL_SUCCEEDED(SQLFetch(hstmt))) {
            QStringList values;
            for (SQLUSMALLINT column = 1; column <= columns; ++column) {
                char buffer[512] = {};
                SQLLEN indicator = 0;
                SQLGetData(hstmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
                QString value = indicator == SQL_NULL_DATA ? QString() : QString::fromUtf8(buffer);
                values << StripBlank(value);
            }
            rows << values.join(QLatin1Char('/'));
        }
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        return rows;
    }
    std::string Stock() {
        std::string stock;
        for (const auto& t : kTables) {
            QStringList rows = Rows(QString::fromLatin1(t.sql));
            if (QLatin1String(t.table) == QLatin1String("TESATTR"))
                for (QString& row : rows)
                    row = row.left(row.indexOf(QLatin1Char('/')) + 5);
            stock += std::string(t.table) + ": " + rows.join(QLatin1Char(' ')).toStdString() + "\n";
        }
        return stock;
    }
    // Whether the merge is given a note for the values that do not fit.
    bool noted = true;
    int hiddenField = 0; // a field code of duplicate 2 hidden from the user

    QString Holder(int nr) {
        return StripBlanked(
            Value(QStringLiteral("SELECT SEMAPHORE FROM ADRESSEN WHERE TESNR = %1").arg(nr))
                .trimmed());
    }
};

TEST_P(DuplicateMergeTest, EveryTableAfterAMergeOrARefusal) {
    using Reason = CMergeAnswer::Reason;
    using Result = CMergeAnswer::Result;
    const std::string unchanged;
    const struct {
        const char* name;
        QList<uint32_t> duplicates;
        std::function<void()> prepare;
        Result result;
        Reason reason;
        uint32_t refusedBy;
        std::string stock; // empty: as before
    } cases[] = {
        // The values that do not fit (KOMM1 of 2, KOMM3 of 3) go into a note after them.
        {"two duplicates; KOMM3 from the first, notes after the kept ones",
         {2, 3},
         nullptr,
         Result::Merged,
         Reason::None,
         1,
         Merged("1/k1@kept/k3@dup2/k5@dup3",
                "1/3/dup2-1 1/4/dup3-1 1/5/dup3-2 1/6/kept:\r\nKOMM1=k1@dup2@L\r\nKOMM3=k3@dup3@M",
                "1/1/203/2 1/1/205/3")},
        {"the other order",
         {3, 2, 3},
         nullptr,
         Result::Merged,
         Reason::None,
         1,
         Merged("1/k1@kept/k3@dup3/k5@dup3",
                "1/3/dup3-1 1/4/dup3-2 1/5/dup2-1 1/6/kept:\r\nKOMM1=k1@dup2@L\r\nKOMM3=k3@dup2@L",
                "1/1/203/3 1/1/205/3")},
        // A filled field of a duplicate beside the communication entries is kept the same way;
        // the kept address's own value stays.
        {"another town of a duplicate",
         {2},
         [this] { Exec("UPDATE ADRESSEN SET ORT = 'Ulm' WHERE TESNR = 2"); },
         Result::Merged,
         Reason::None,
         1,
         {}},
        {"values that would be lost, and no note for them",
         {2, 3},
         [this] { noted = false; },
         Result::Refused,
         Reason::Clashes,
         1,
         unchanged},
        // The user may not see the first duplicate's phone, which the note would hold.
        {"a value of the note the user may not see",
         {2, 3},
         [this] { hiddenField = 201; },
         Result::Refused,
         Reason::Protected,
         2,
         unchanged},
        {"a duplicate held by a mobile copy",
         {2, 3},
         [this] { Exec("UPDATE ADRESSEN SET SEMAPHORE = 'MOB7Tina' WHERE TESNR = 3"); },
         Result::Refused,
         Reason::Locked,
         3,
         unchanged},
        {"a duplicate another program keeps",
         {2, 3},
         [this] { Exec("UPDATE ADRESSEN SET EXTLOCKS = 'X' WHERE TESNR = 2"); },
         Result::Refused,
         Reason::ExternalLock,
         2,
         unchanged},
        {"an invisible duplicate",
         {2, 3},
         [this] {
             Exec("UPDATE ADRESSEN SET PRIVAT = 1 WHERE TESNR = 3");
             login.SetDefaultWhere(QStringLiteral("ADRESSEN.PRIVAT = 0"));
         },
         Result::Refused,
         Reason::NotVisible,
         3,
         unchanged},
        {"no duplicate but the kept one",
         {1},
         nullptr,
         Result::Refused,
         Reason::NoDuplicates,
         1,
         unchanged},
        // The kept address is written, then moving a gift received by the duplicate fails.
        {"a write failing midway",
         {2, 3},
         [this] { Exec("CREATE UNIQUE INDEX GIFT_ONE_PER_RECIPIENT ON GVTESARTIKEL (ETESNR)"); },
         Result::Failed,
         Reason::None,
         1,
         unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        noted = true;
        hiddenField = 0;
        ASSERT_FALSE(HasFatalFailure());
        if (c.prepare)
            c.prepare();
        const std::string before = Stock();
        const QString holder3 = Holder(3);
        // The failed write is reported by its table object; the boxes are answered No.
        if (c.result == Result::Failed)
            for (int i = 0; i < 8; ++i)
                services.messages.Answer(IDNO);
        CAdressListReader reader(db.get());
        CMergeNote note = noted ? kNote : CMergeNote{};
        note.hidden = [this](const CMergeClash& clash) {
            return clash.code == hiddenField && clash.tesNr == 2;
        };
        const CMergeAnswer answer = reader.MergeDuplicates(&login, 1, c.duplicates, note);
        services.messages = TestMessageBox();
        EXPECT_EQ(int(answer.result), int(c.result));
        EXPECT_EQ(int(answer.reason), int(c.reason));
        EXPECT_EQ(answer.tesNr, c.refusedBy);
        if (std::string(c.name) == "another town of a duplicate")
            EXPECT_EQ(Rows("SELECT ORT, NOTIZ1 FROM ADRESSEN, TESNOTIZ WHERE "
                           "ADRESSEN.TESNR = 1 AND TESNOTIZ.TESNR = 1 AND NOTIZNR = 4"),
                      QStringList{"/kept:\r\nORT=Ulm@L\r\nKOMM1=k1@dup2@L"});
        else
            EXPECT_EQ(Stock(), c.stock.empty() ? before : c.stock);
        // What a merge counts: the duplicates deleted and the values in the note.
        const int deleted = c.result == Result::Merged
                                ? int(QSet(c.duplicates.begin(), c.duplicates.end()).size())
                                : 0;
        EXPECT_EQ(answer.merged, deleted);
        // The locks the merge took are released; another holder's stays.
        EXPECT_EQ(Holder(1), "");
        if (c.result != Result::Merged) {
            EXPECT_EQ(Holder(2), "");
            EXPECT_EQ(Holder(3), holder3);
        }
        if (c.reason == Reason::Locked) {
            EXPECT_EQ(answer.holder, "MOB7Tina");
            EXPECT_EQ(answer.name, "Müller");
        }
    }
}

// Values beyond the 1000 characters of one note go on in another note with the heading.
TEST_P(DuplicateMergeTest, ValuesBeyondOneNoteGoOnInAnother) {
    const auto value = [](char who, int n) {
        return QString(QLatin1Char(who)) + QString::number(n) + QString(147, QLatin1Char('x'));
    };
    for (int n = 6; n <= 13; ++n) {
        Exec(QStringLiteral("UPDATE TESKOMM SET KOMM%1 = '%2' WHERE TESNR = 1")
                 .arg(QString::number(n), value('k', n)));
        Exec(QStringLiteral("UPDATE TESKOMM SET KOMM%1 = '%2' WHERE TESNR = 2")
                 .arg(QString::number(n), value('d', n)));
    }
    CAdressListReader reader(db.get());
    const CMergeAnswer answer = reader.MergeDuplicates(&login, 1, {2}, kNote);
    ASSERT_EQ(answer.result, CMergeAnswer::Result::Merged);
    EXPECT_EQ(answer.noted, 9);
    const auto line = [&](int n) {
        return QStringLiteral("\r\nKOMM%1=%2@L").arg(QString::number(n), value('d', n));
    };
    // The kept notes 1 and 2, the duplicate's 3, then the two of the values: six lines of about
    // 160 characters fill the first.
    QString first = QStringLiteral("kept:\r\nKOMM1=k1@dup2@L");
    for (int n = 6; n <= 11; ++n)
        first += line(n);
    const QString second = QStringLiteral("kept:") + line(12) + line(13);
    QStringList notes;
    for (const QString& row : Rows("SELECT NOTIZNR, NOTIZ1, NOTIZ2, NOTIZ3, NOTIZ4 FROM TESNOTIZ "
                                   "WHERE TESNR = 1 AND NOTIZNR > 3 ORDER BY NOTIZNR"))
        notes << row.section(QLatin1Char('/'), 1).remove(QLatin1Char('/'));
    EXPECT_EQ(notes, (QStringList{first, second}));
    EXPECT_LE(first.size(), 1000);
}

// After the merge the group is gone from the candidates, and the group that follows it lists
// its own duplicates.
TEST_P(DuplicateMergeTest, TheMergedGroupLeavesTheCandidates) {
    CAdressListReader reader(db.get());
    QList<CDuplicateRow> rows;
    const auto numbers = [&] {
        reader.ListDuplicateCandidates(&login, 0, &rows);
        QList<uint32_t> list;
        for (const CDuplicateRow& row : rows)
            list << row.tesNr;
        return list;
    };
    EXPECT_EQ(numbers(), (QList<uint32_t>{1, 2, 3, 5, 6}));
    ASSERT_EQ(reader.MergeDuplicates(&login, 1, {2, 3}, kNote).result,
              CMergeAnswer::Result::Merged);
    EXPECT_EQ(numbers(), (QList<uint32_t>{5, 6}));
    QList<CDuplicateRow> duplicates;
    reader.ListDuplicatesOf(&login, 5, 0, &duplicates);
    ASSERT_EQ(duplicates.size(), 1);
    EXPECT_EQ(duplicates.at(0).tesNr, 6u);
}

TES_DB_TEST_SUITE(DuplicateMergeTest);

} // namespace DuplicateMergeTestLocal
