// The writer of the import engines: batches of new addresses with their rows in one
// transaction, numbered behind the highest address, and a failing row that costs only its own
// address.

#include "import/ImportBatchWriter.h"

#include "address/IOAdressen.h"
#include "address/IOAdressenColumns.h"
#include "import/ImportProtocol.h"
#include "testing/UserTablesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

namespace {

class ImportBatchWriterTest : public UserTablesTest {
protected:
    CImportAddress Address(int tag, const QString& name, int notes = 0, bool pool = false) {
        CImportAddress a;
        a.tag = tag;
        a.adresse.ADRESSE = QStringLiteral("K%1").arg(tag);
        a.adresse.NAME = name;
        a.adresse.ORT = QStringLiteral("Köln");
        a.adresse.CREATEUSER = Me();
        a.adresse.KOMM1 = QStringLiteral("0221 %1").arg(tag);
        a.adresse.BANK1 = QStringLiteral("Sparkasse");
        a.adresse.ATTRNR1 = QString(250, '0');
        a.adresse.ATTRNR2 = QString(250, '0');
        for (int k = 0; k < notes; ++k) {
            CNotiz note;
            note.NOTIZNR = k + 2;
            note.STUFE = 5;
            note.NOTIZ1 = QStringLiteral("Notiz %1 von %2").arg(k + 2).arg(tag);
            note.TAGDATUM = QStringLiteral("20260101");
            note.VORLAGE = note.WVENDE = QStringLiteral("99991231");
            a.notes << note;
        }
        a.pool = pool;
        return a;
    }
    // "tag:tesNr" per address told, in order.
    void Track(CImportBatchWriter& writer) {
        writer.SetDone(
            [this](const CImportAddress& a, int tesNr, const QString& reason, bool isHeld) {
                done << QStringLiteral("%1:%2").arg(a.tag).arg(tesNr);
                if (tesNr == 0)
                    reasons << reason;
                if (isHeld)
                    held << a.tag;
            });
    }
    // Rows of the four companion tables and the pool and notes without their address.
    QString Orphans() {
        QStringList counts;
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"})
            counts << Value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TESNR NOT IN (SELECT "
                                           "TESNR FROM ADRESSEN)")
                                .arg(table));
        return counts.join(' ');
    }

    QStringList done;
    QStringList reasons;
    QList<int> held;
};

TEST_P(ImportBatchWriterTest, BatchesGoInWholeBehindTheHighestNumberWithTheirRows) {
    Exec("INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) VALUES (41, 0, 'ALT', 'Alt')");
    Exec("UPDATE ADMININFO SET LOGONOFF = 'J'");
    QTemporaryDir dir;
    CImportProtocol protocol;
    ASSERT_TRUE(protocol.OpenFile(dir.path()));
    CImportBatchWriter writer(db.get(), &login, &protocol);
    writer.SetBatchSize(2);
    Track(writer);
    for (int tag = 1; tag <= 5; ++tag) {
        protocol.AddLogLine(QStringLiteral("Satz %1").arg(tag));
        ASSERT_TRUE(
            writer.Add(Address(tag, QStringLiteral("Müller-%1").arg(tag), tag % 3, tag % 2 == 1)));
        // Two batches went in with their commits; the protocol file holds their lines.
        if (tag == 4) {
            EXPECT_EQ(writer.Pending(), 0);
            QFile file(protocol.FilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().contains("Satz 4"));
        }
    }
    EXPECT_EQ(writer.Pending(), 1);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(done, (QStringList{"1:42", "2:43", "3:44", "4:45", "5:46"}));
    EXPECT_EQ(writer.Written(), 5);

    EXPECT_EQ(Value("SELECT NAME FROM ADRESSEN WHERE TESNR = 44"), QString::fromUtf8("Müller-3"));
    EXPECT_EQ(Value("SELECT KOMM1 FROM TESKOMM WHERE TESNR = 45"), "0221 4");
    EXPECT_EQ(Value("SELECT BANK1 FROM TESBANK WHERE TESNR = 46"), "Sparkasse");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESATTR WHERE TESNR > 41"), "5");
    // Notes 2 and 3 of the fifth record, numbered as the engine gave them.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = 46 AND NOTIZNR IN (2, 3)"), "2");
    EXPECT_EQ(Value("SELECT NOTIZ1 FROM TESNOTIZ WHERE TESNR = 43 AND NOTIZNR = 3"),
              "Notiz 3 von 2");
    EXPECT_EQ(
        Value(
            QStringLiteral("SELECT COUNT(*) FROM SAMMELPOOL WHERE USERNR = %1").arg(login.UserNr)),
        "3");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM USERLOG WHERE LOGACTION = 'A' AND TESNR > 41"), "5");
    EXPECT_EQ(Value("SELECT ANSCHRIFT FROM USERLOG WHERE TESNR = 42"),
              QString::fromUtf8("/Müller-1//Köln"));
    EXPECT_EQ(Orphans(), "0 0 0 0 0");
}

TEST_P(ImportBatchWriterTest, AFailingRowCostsOnlyItsAddress) {
    struct Case {
        const char* what;
        std::function<void(CImportAddress&)> spoil;
    };
    const Case cases[] = {
        // The database refuses the note: the address's second note has the number of its
        // first.
        {"note key twice", [](CImportAddress& a) { a.notes[1].NOTIZNR = a.notes[0].NOTIZNR; }},
        // A text longer than its column, refused before the driver would cut it.
        {"text too long", [](CImportAddress& a) { a.adresse.NAME = QString(81, 'x'); }},
    };
    // Failing rows in both halves of the batch, two of them side by side, and a first and
    // a last address that go in.
    const QList<int> spoiled = {2, 5, 6};
    int base = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        done.clear();
        reasons.clear();
        CImportBatchWriter writer(db.get(), &login, nullptr);
        writer.SetBatchSize(7);
        Track(writer);
        QStringList expected;
        int written = 0;
        for (int tag = 1; tag <= 7; ++tag) {
            CImportAddress a = Address(tag, QStringLiteral("Name %1").arg(tag), 2, true);
            if (spoiled.contains(tag))
                c.spoil(a);
            writer.Add(std::move(a));
            expected << QStringLiteral("%1:%2").arg(tag).arg(
                spoiled.contains(tag) ? 0 : base + ++written);
        }
        EXPECT_EQ(writer.Pending(), 0);
        ASSERT_TRUE(writer.Flush());
        EXPECT_EQ(done, expected);
        ASSERT_EQ(reasons.size(), spoiled.size());
        for (const QString& reason : reasons)
            EXPECT_FALSE(reason.isEmpty());
        EXPECT_EQ(writer.Refused(), spoiled.size());
        EXPECT_EQ(writer.Written(), written);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE ADRESSE IN ('K2', 'K5', 'K6')"), "0");
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR > %1").arg(base)),
                  QString::number(2 * written));
        EXPECT_EQ(Orphans(), "0 0 0 0 0");
        Exec("DELETE FROM SAMMELPOOL");
        base += written;
    }
}

// Another session has put a row at a number the batch is to take and holds it in its open
// transaction (a console, another program): the addresses before it go in, the part of the batch
// that needs the number waits the server's lock wait and is left out as held, without a box and
// without being parted down to each address (every part would wait again); once the row is
// free, a second run writes them behind it.
TEST_P(ImportBatchWriterTest, AddressesThatWaitForAHeldRowAreLeftOutForTheNextRun) {
    if (Kind() == TestBackend::SQLite)
        GTEST_SKIP() << "SQLite has no row locks: a second writer waits for the whole file";
    ShortenLockWait();
    Exec("INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) VALUES (10, 0, 'ALT', 'Alt')");
    CLogIn tool;
    std::unique_ptr<CExDatabase> console = OpenConnection(&tool);
    ASSERT_TRUE(console && console->BeginTrans());
    ASSERT_TRUE(console->SQL_Execute(
        "INSERT INTO ADRESSEN (TESNR, VARIANTE, ADRESSE, NAME) VALUES (13, 0, 'KONSOLE', 'X')"));
    QList<CImportAddress> left;
    {
        const CExDatabase::HeldInProtocol heldInProtocol(db.get());
        CImportBatchWriter writer(db.get(), &login, nullptr);
        writer.SetBatchSize(5);
        Track(writer);
        for (int tag = 1; tag <= 5; ++tag) {
            CImportAddress a = Address(tag, QStringLiteral("Name %1").arg(tag), 1, true);
            if (tag >= 3)
                left << a;
            writer.Add(std::move(a));
        }
        EXPECT_TRUE(writer.Flush());
        EXPECT_EQ(done, (QStringList{"1:11", "2:12", "3:0", "4:0", "5:0"}));
        EXPECT_EQ(held, (QList<int>{3, 4, 5}));
        EXPECT_EQ(writer.Written(), 2);
        EXPECT_EQ(writer.Held(), 3);
        EXPECT_EQ(writer.Refused(), 0);
        EXPECT_TRUE(services.messages.Texts().isEmpty())
            << services.messages.Texts().join('\n').toStdString();
    }
    EXPECT_FALSE(db->HeldToProtocol());
    ASSERT_TRUE(console->Rollback());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE ADRESSE IN ('K3', 'K4', 'K5')"), "0");
    EXPECT_EQ(Orphans(), "0 0 0 0 0");

    done.clear();
    held.clear();
    CImportBatchWriter again(db.get(), &login, nullptr);
    Track(again);
    for (CImportAddress& a : left)
        again.Add(std::move(a));
    EXPECT_TRUE(again.Flush());
    EXPECT_EQ(done, (QStringList{"3:13", "4:14", "5:15"}));
    EXPECT_TRUE(held.isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR > 10"), "5");
    EXPECT_EQ(Orphans(), "0 0 0 0 0");
}

// A full batch is made by the worker while the one before it is written: each batch is told
// when it has been written, in the order of the addresses, a row refused in the batch made ahead
// (by the worker's own check or by the database) costs only its address, and a caller that stops
// adding (a cancel) still gets what it added written and told, and nothing more.
TEST_P(ImportBatchWriterTest, ABatchMadeAheadIsWrittenInTurnAndUpToAStop) {
    QTemporaryDir dir;
    CImportProtocol protocol;
    ASSERT_TRUE(protocol.OpenFile(dir.path()));
    bool stop = false;
    int batches = 0;
    protocol.m_onPoint = [&](const char* point, int n) {
        if (std::strcmp(point, "batch") == 0)
            batches = n;
        stop = stop || batches == 2;
    };
    CImportBatchWriter writer(db.get(), &login, &protocol);
    writer.SetBatchSize(2);
    Track(writer);
    // Told once written: the batch of 1 and 2 at the Add of 4, that of 3 and 4 at the Add of 6.
    const QList<QStringList> toldAfterAdd = {
        {}, {}, {}, {"1:1", "2:2"}, {"1:1", "2:2"}, {"1:1", "2:2", "3:3", "4:0"},
    };
    int tag = 0;
    while (!stop && ++tag <= 9) {
        CImportAddress a = Address(tag, QStringLiteral("Name %1").arg(tag), 2, true);
        if (tag == 4)
            a.adresse.NAME = QString(81, 'x'); // too long: found while the batch is made
        if (tag == 5)
            a.notes[1].NOTIZNR = a.notes[0].NOTIZNR; // refused by the database
        ASSERT_TRUE(writer.Add(std::move(a)));
        EXPECT_EQ(done, toldAfterAdd.value(tag - 1)) << "after address " << tag;
    }
    // The stop came at the second commit (address 3 alone), while the batch of 5 and 6 was
    // made: that batch is written, nothing after it is added.
    EXPECT_EQ(tag, 6);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(done, (QStringList{"1:1", "2:2", "3:3", "4:0", "5:0", "6:4"}));
    EXPECT_EQ(reasons.size(), 2);
    EXPECT_EQ(writer.Written(), 4);
    EXPECT_EQ(writer.Refused(), 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "4");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN WHERE ADRESSE IN ('K4', 'K5')"), "0");
    EXPECT_EQ(Value("SELECT ADRESSE FROM ADRESSEN WHERE TESNR = 4"), "K6");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM TESNOTIZ"), "8");
    EXPECT_EQ(Orphans(), "0 0 0 0 0");
}

// The batch writes a column that holds one value in all its rows as a literal, and the other
// columns in the database's own form (on PostgreSQL one array per column): every column of its rows
// reads back as the single add stores the same record, null or not, texts with quotes, backslashes,
// braces, commas, a line break, a character beyond the basic plane or the word NULL included;
// and so does each of two batches of one writer, the fuller one first (its values must not
// reach the rows of the next).
TEST_P(ImportBatchWriterTest, RowsReadBackAsTheSingleAddStoresThem) {
    CAdresse sparse;
    sparse.NAME = QStringLiteral("Schmitz");
    sparse.ORT = QStringLiteral("Bonn");
    sparse.ART = 1;
    sparse.KOMM1 = QStringLiteral("0228 1");
    sparse.ATTRNR1 = QString(250, '0');
    CAdresse other;
    other.FIRMA = QStringLiteral("Gießerei O'Neil");
    other.STATUS = 3;
    other.KOMM25 = QStringLiteral("x@example.org");
    other.BANK1 = QStringLiteral("Sparkasse");
    other.RABATTF = 7;
    other.ATTRNR2 = QString(250, '1');
    other.SEMAPHORE = QStringLiteral("Anna");
    other.NAME = QStringLiteral("Nord\\Süd \"Eck\" {1,2} \U0001F600\\");
    other.STRASSE = QStringLiteral("Hinterhaus\nAm Markt 3");
    other.ORT = QStringLiteral("NULL");
    other.KOMM2 = QStringLiteral("a,b}");
    QList<CAdresse> records = {sparse, other};
    QList<int> single;
    for (CAdresse& a : records) {
        a.CREATEUSER = Me();
        single << CIOAdressen(db.get()).AddNew(&a, &login);
        ASSERT_GT(single.last(), 0);
    }
    const std::pair<int, QList<int>> passes[] = {{2, {0, 1}}, {1, {1, 0}}};
    QList<QList<int>> batched(records.size()); // each record's numbers from the passes
    int next = single.last() + 1;
    for (const auto& [size, order] : passes) {
        CImportBatchWriter writer(db.get(), &login, nullptr);
        writer.SetBatchSize(size);
        Track(writer);
        for (int i : order) {
            CImportAddress address;
            address.adresse = records[i];
            writer.Add(std::move(address));
        }
        ASSERT_TRUE(writer.Flush());
        ASSERT_EQ(writer.Written(), 2);
        for (int i : order)
            batched[i] << next++;
    }

    const std::pair<const char*, QStringList> tables[] = {
        {"ADRESSEN", AdressenColumns::Adressen()},
        {"TESKOMM", AdressenColumns::Komm()},
        {"TESBANK", AdressenColumns::Bank()},
        {"TESATTR", AdressenColumns::Attr()},
    };
    const auto stored = [&](const char* table, const QString& column, int tesNr) {
        const QString where = QStringLiteral(" FROM %1 WHERE TESNR = %2").arg(table).arg(tesNr);
        return Value(QStringLiteral("SELECT COUNT(*)") + where + " AND " + column + " IS NULL") +
               "|" + Value("SELECT " + column + where);
    };
    for (int i = 0; i < records.size(); ++i) {
        for (const auto& [table, columns] : tables) {
            for (const QString& column : columns) {
                if (column == QLatin1String("TESNR"))
                    continue;
                SCOPED_TRACE(
                    QStringLiteral("%1.%2 of record %3").arg(table, column).arg(i).toStdString());
                for (int tesNr : batched[i])
                    EXPECT_EQ(stored(table, column, tesNr), stored(table, column, single[i]));
            }
        }
    }
    EXPECT_EQ(
        Value(QStringLiteral("SELECT NAME FROM ADRESSEN WHERE TESNR = %1").arg(batched[1][1])),
        other.NAME);
}

// A text that every row of a batch holds stands in the statement as a literal, quoted by the
// connection's rule: each reads back exactly, whatever it holds, and an address that the
// database refuses in such a batch is told with its reason and stored nowhere, while the others
// are stored whole.
TEST_P(ImportBatchWriterTest, ATextOfEveryRowReadsBackExactlyBesideARefusedRow) {
    const QString texts[] = {
        QStringLiteral("O'Neil '' \\' x"),
        QStringLiteral("Wer? $1 :a /* -- # */ ?"),
        QStringLiteral("Tab\tCR\rSOH\x01US\x1f Ende"),
        QStringLiteral("\U0001F600 Straße \\"),
        QStringLiteral("\\0 \\n \\\\ \\x27 %s"),
    };
    int next = 1;
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        done.clear();
        reasons.clear();
        CImportBatchWriter writer(db.get(), &login, nullptr);
        writer.SetBatchSize(3);
        Track(writer);
        for (int tag = next; tag < next + 3; ++tag) {
            CImportAddress a = Address(tag, text, 2);
            a.adresse.STRASSE = a.adresse.KOMM1 = a.adresse.BANK1 = text;
            a.notes[0].NOTIZ1 = a.notes[1].NOTIZ1 = text;
            if (tag == next + 1)
                a.notes[1].NOTIZNR = a.notes[0].NOTIZNR; // refused by the database
            writer.Add(std::move(a));
        }
        ASSERT_TRUE(writer.Flush());
        const int tesNr = int(Value("SELECT COUNT(*) FROM ADRESSEN").toInt()) - 1;
        EXPECT_EQ(done, (QStringList{QStringLiteral("%1:%2").arg(next).arg(tesNr),
                                     QStringLiteral("%1:0").arg(next + 1),
                                     QStringLiteral("%1:%2").arg(next + 2).arg(tesNr + 1)}));
        ASSERT_EQ(reasons.size(), 1);
        EXPECT_FALSE(reasons[0].isEmpty());
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ADRESSE = 'K%1'")
                            .arg(next + 1)),
                  "0");
        for (const int nr : {tesNr, tesNr + 1}) {
            for (const char* column :
                 {"ADRESSEN.NAME", "ADRESSEN.STRASSE", "TESKOMM.KOMM1", "TESBANK.BANK1"}) {
                const QStringList parts = QString::fromLatin1(column).split('.');
                EXPECT_EQ(Value(QStringLiteral("SELECT %1 FROM %2 WHERE TESNR = %3")
                                    .arg(parts[1], parts[0])
                                    .arg(nr)),
                          text)
                    << column << " of " << nr;
            }
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TESNOTIZ WHERE TESNR = %1 AND "
                                           "NOTIZ1 = %2")
                                .arg(nr)
                                .arg(db->Literal(text))),
                      "2");
        }
        EXPECT_EQ(Orphans(), "0 0 0 0 0");
        next += 3;
    }
}

TEST_P(ImportBatchWriterTest, InsideAnOpenTransactionNothingIsWritten) {
    CImportBatchWriter writer(db.get(), &login, nullptr);
    Track(writer);
    ASSERT_TRUE(db->BeginTrans());
    EXPECT_FALSE(writer.Add(Address(1, "A")) && writer.Flush());
    db->Rollback();
    EXPECT_EQ(done, QStringList{"1:0"});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "0");
}

// SQLite's copies of its log into the database file wait for the end of the run, which has a
// larger page cache; the connection then has its own settings back.
TEST_P(ImportBatchWriterTest, SqliteCopiesItsLogOnceTheRunHasEnded) {
    if (Kind() != TestBackend::SQLite)
        GTEST_SKIP() << "a setting of SQLite";
    const QString setting = Value("PRAGMA wal_autocheckpoint");
    const QString cache = Value("PRAGMA cache_size");
    ASSERT_NE(setting, "0");
    {
        CImportBatchWriter writer(db.get(), &login, nullptr);
        writer.SetBatchSize(1);
        ASSERT_TRUE(writer.Add(Address(1, "A")) && writer.Add(Address(2, "B")));
        EXPECT_EQ(Value("PRAGMA wal_autocheckpoint"), "0");
        EXPECT_EQ(Value("PRAGMA cache_size"), QString::number(-CImportBatchWriter::RunCacheKiB));
    }
    EXPECT_EQ(Value("PRAGMA wal_autocheckpoint"), setting);
    EXPECT_EQ(Value("PRAGMA cache_size"), cache);
    // Nor does a log as large as the run stay beside the database.
    const QString file = Value("SELECT file FROM pragma_database_list WHERE name = 'main'");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file + "-wal").size(), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM ADRESSEN"), "2");
}

TES_DB_TEST_SUITE(ImportBatchWriterTest);

} // namespace
