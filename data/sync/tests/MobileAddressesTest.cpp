// The addresses of a mobile copy: exported by scheme, changed in the copy, merged back into a
// stock on every backend from a copy on SQLite.

#include "address/AdressListReader.h"
#include "sync/MobileSyncRecord.h"
#include "testing/CopyTablesFixture.h"

namespace {

constexpr const char* kKey = "MOB1AnnaAdmin";
constexpr const char* kCheckOut = "01.03.2026 09:00:00";

class MobileAddressesTest : public CopyTablesTest {
protected:
    void SetUp() override {
        CopyTablesTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        OpenSource({});
        login.SetFunktionen(QString(250, '1'));
        login.SetAdmin(0);
        login.SetMobilSemaphore(kKey);
        login.SetMobilInUse2(kCheckOut);
    }

    // An address created on the day before the check-out (or after it, `late`).
    static CMetaAdresse Address(int nr, const QString& name, const QString& creator,
                                bool late = false) {
        CMetaAdresse a;
        a.Reset();
        a.TESNR = nr;
        a.ADRESSE = CIOAdressen::StoredCode(QString::number(100 + nr));
        a.NAME = name;
        a.CREATEUSER = creator;
        a.CREATEDATE = late ? QString("202603021%1").arg(nr, 5, 10, QChar('0'))
                            : QString("202602281%1").arg(nr, 5, 10, QChar('0'));
        a.MODIFYDATE = a.CREATEDATE;
        return a;
    }
    static void Add(CExDatabase* pDB, CLogIn* pLogIn, CMetaAdresse a) {
        CAdressListReader reader(pDB);
        ASSERT_EQ(reader.AddMetaAs(pLogIn, a.TESNR, &a), a.TESNR);
    }
    QString MainValue(const QString& sql) {
        QString text;
        db->SQL_FetchString(sql, &text);
        return text.trimmed();
    }
    // The tag of the report line of each number after the re-import began.
    static QMap<QString, QString> Tags(const QStringList& report, const QString& start) {
        QMap<QString, QString> tags;
        bool on = false;
        for (const QString& line : report) {
            if (line == start)
                on = true;
            const QStringList f = line.split('\t');
            if (on && f.size() == 9)
                tags[f[4]] += f[0] + " ";
        }
        return tags;
    }
};

TEST_P(MobileAddressesTest, RoundTripOfSchemeFourTakesBackChangesNewAddressesAndDeletes) {
    const QString me = Me();
    Add(db.get(), &login, Address(1, "Geändert", me));
    Add(db.get(), &login, Address(2, "Gelöscht", me));
    Add(db.get(), &login, Address(3, "Gleich", me));
    CMetaAdresse foreign = Address(4, "Fremd", "Bert Berger");
    foreign.PRIVAT = 1;
    Add(db.get(), &login, foreign);

    {
        CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
        QStringList shown;
        record.ExportAddresses(&login, &record.m_first->listReader, &record.m_second->listReader,
                               &record.m_metaFirst, {1, 2, 3, 4}, 4,
                               [&](const QString& line) { shown << line; });
        ASSERT_EQ(shown.size(), 4);
        EXPECT_TRUE(shown[3].startsWith("* ")) << shown[3].toStdString();
        EXPECT_EQ(
            MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
            "3");
    }

    // In the copy: 1 changed with its code, 2 deleted, two new addresses sharing a code with a
    // note and links between them, the second on a number the stock has.
    auto exec = [&](const QString& sql) {
        ASSERT_TRUE(source->SQL_Execute(sql)) << sql.toStdString();
    };
    exec("update ADRESSEN set NAME = 'Neu im Feld', ADRESSE = '999', MODIFYDATE = "
         "'20260302120000' where TESNR = 1");
    for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"})
        exec(QString("delete from %1 where TESNR = 2").arg(table));
    Add(source.get(), &login, Address(20, "Erster Neuer", me, true));
    CMetaAdresse second = Address(21, "Zweiter Neuer", me, true);
    second.ADRESSE = CIOAdressen::StoredCode("120");
    Add(source.get(), &login, second);
    exec("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values (20, 1, 'Notiz', "
         "'20260302')");
    exec("insert into TESLINKS (NR, LTESNR) values (20, 21)");
    exec("insert into TESLINKS (NR, LTESNR) values (21, 20)");
    // Another user gives the stock number 21 meanwhile.
    CMetaAdresse office = Address(21, "Im Büro neu", "Bert Berger", true);
    office.CREATEDATE = office.MODIFYDATE = "20260302080000";
    Add(db.get(), &login, office);

    CMobileSyncRecord record(db.get(), source.get(), 0, &login, nullptr);
    record.MergeMobileAddresses(&login);
    const QMap<QString, QString> tags = Tags(record.m_mergeReport, texts.GetMsgText(913).trimmed());
    // Overwritten (with the stock's former values, tag and colon), then with what came.
    EXPECT_EQ(tags.value("Geändert"), texts.GetMsgText(904).trimmed() + ": ")
        << record.m_mergeReport.join('\n').toStdString();
    EXPECT_EQ(tags.value("Neu im Feld"), texts.GetMsgText(905).trimmed() + " ");
    EXPECT_EQ(tags.value("Gleich"), texts.GetMsgText(903).trimmed() + " ");
    EXPECT_EQ(tags.value("Fremd"), texts.GetMsgText(923).trimmed() + " ");
    EXPECT_EQ(tags.value("Erster Neuer"), texts.GetMsgText(907).trimmed() + " ");
    EXPECT_EQ(tags.value("Zweiter Neuer"), texts.GetMsgText(907).trimmed() + " ");

    // The stock: 1 taken over under its old code, 2 gone, 4 as it was, the new ones on new
    // numbers with their note and their links both ways, nothing left locked for the copy.
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 1"), "Neu im Feld");
    EXPECT_EQ(MainValue("select ADRESSE from ADRESSEN where TESNR = 1"), "101");
    EXPECT_EQ(MainValue("select count(*) from ADRESSEN where TESNR = 2"), "0");
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 4"), "Fremd");
    EXPECT_EQ(MainValue("select NAME from ADRESSEN where TESNR = 21"), "Im Büro neu");
    const QString first = MainValue("select TESNR from ADRESSEN where NAME = 'Erster Neuer'");
    const QString other = MainValue("select TESNR from ADRESSEN where NAME = 'Zweiter Neuer'");
    EXPECT_GT(first.toInt(), 21);
    EXPECT_GT(other.toInt(), 21);
    EXPECT_EQ(MainValue("select ADRESSE from ADRESSEN where TESNR = " + first),
              MainValue("select ADRESSE from ADRESSEN where TESNR = " + other));
    EXPECT_EQ(MainValue("select NOTIZ1 from TESNOTIZ where TESNR = " + first), "Notiz");
    EXPECT_EQ(MainValue(QString("select count(*) from TESLINKS where (NR = %1 and LTESNR = %2) "
                                "or (NR = %2 and LTESNR = %1)")
                            .arg(first, other)),
              "2");
    EXPECT_EQ(MainValue("select count(*) from ADRESSEN"), "6");
    EXPECT_EQ(MainValue(QString("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(kKey)),
              "1"); // 3, until the check-in resets the row; 1 came back without a lock, 2 is gone

    // A second merge of the same copy (a run stopped and started again) doubles nothing.
    CMobileSyncRecord again(db.get(), source.get(), 0, &login, nullptr);
    again.MergeMobileAddresses(&login);
    EXPECT_EQ(MainValue("select count(*) from ADRESSEN"), "6");
    EXPECT_EQ(MainValue("select count(*) from TESNOTIZ"), "1");
    EXPECT_EQ(MainValue("select count(*) from TESLINKS"), "2");
}

TEST(MobileAddressesPlain, TimestampsAndCodes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {{"", "01.03.2026 09:00:00", 1},
                          {"20260301090001", "01.03.2026 09:00:00", 1},
                          {"20260301085959", "01.03.2026 09:00:00", -1},
                          {"20260301090000", "01.03.2026 09:00:00", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CMobileSyncRecord::CompareTimestamps(c.a, c.b), c.expected) << c.a;
    EXPECT_EQ(CMobileSyncRecord::RightAlignCode("  42"), QString(16, ' ') + "42");
    EXPECT_EQ(CMobileSyncRecord::RightAlignCode(QString(19, 'x')), QString(19, 'x'));
}

} // namespace

TES_DB_TEST_SUITE(MobileAddressesTest);
