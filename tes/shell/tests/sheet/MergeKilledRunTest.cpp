// The merge of duplicates stopped by a kill, on every backend: the user's program merges two
// duplicates into a kept address and is killed once their rows have moved, before they are
// deleted (SIGKILL, as a power cut). The stock is then as before the merge, the three addresses
// still locked by the killed program; the next logon of the user frees them, and the merge done
// again moves every row once.

#include "TesTestSupport.h"

#include "SheetProcess.h"

#include <memory>

namespace {

constexpr int kUser = 2;

class MergeKilledRunTest : public TesProgramTest {
protected:
    std::string Number(const QString& sql) { return Value(sql).trimmed().toStdString(); }
    std::string Locked() {
        return Number(QStringLiteral("select count(*) from ADRESSEN where SEMAPHORE = '%1'")
                          .arg(FixtureBuilder::Users()[kUser - 1].fullName));
    }
    // The user's program, logged on; a logon over a killed one is answered with Yes.
    std::unique_ptr<SheetProcess> Launch() {
        auto process = std::make_unique<SheetProcess>(StartString(kUser));
        EXPECT_EQ(process->Expect(QStringLiteral("ready")), QStringLiteral("1"));
        return process;
    }
    // The rows of the tables that hang on an address, counted per table for the addresses.
    std::string Rows(const QString& numbers) {
        std::string counts;
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"})
            counts += Number(QStringLiteral("select count(*) from %1 where TESNR in (%2)")
                                 .arg(QLatin1String(table), numbers)) +
                      " ";
        return counts;
    }
    std::string Orphans() {
        std::string counts;
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"})
            counts += Number(QStringLiteral("select count(*) from %1 where TESNR not in (select "
                                            "TESNR from ADRESSEN)")
                                 .arg(QLatin1String(table))) +
                      " ";
        return counts;
    }
};

TEST_P(MergeKilledRunTest, AKilledMergeLeavesTheStockAsItWasAndIsDoneAgainAfterTheNextLogon) {
    Exec(QStringLiteral("update ADRESSEN set EXTLOCKS = ' ' where TESNR in (1, 2, 3)"));
    for (const int nr : {2, 3})
        Exec(QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM, VORLAGE) "
                            "values (%1, 1, 'Notiz der Dublette', '20260302', '99991231')")
                 .arg(nr));
    const std::string notes =
        Number(QStringLiteral("select count(*) from TESNOTIZ where TESNR in (1, 2, 3)"));
    const std::string before = Rows(QStringLiteral("1, 2, 3"));
    const std::string addresses = Number(QStringLiteral("select count(*) from ADRESSEN"));
    {
        auto user = Launch();
        user->Send(QStringLiteral("merge 1 2,3 merge 2"));
        ASSERT_TRUE(user->Killed());
    }
    EXPECT_EQ(Number(QStringLiteral("select count(*) from ADRESSEN")), addresses);
    EXPECT_EQ(Rows(QStringLiteral("1, 2, 3")), before);
    EXPECT_EQ(Locked(), "3");

    auto user = Launch();
    EXPECT_EQ(Locked(), "0");
    user->Send(QStringLiteral("merge 1 2,3"));
    EXPECT_EQ(user->Expect(QStringLiteral("merged")), QStringLiteral("Merged"));
    EXPECT_EQ(Number(QStringLiteral("select count(*) from ADRESSEN where TESNR in (2, 3)")), "0");
    // The merged notes once each, beside the note of the values the kept address did not take.
    EXPECT_EQ(Number(QStringLiteral("select count(*) from TESNOTIZ where TESNR = 1 and "
                                    "NOTIZ1 not like 'Aus Dubletten:%'")),
              notes);
    EXPECT_EQ(Orphans(), "0 0 0 0 0 ");
    EXPECT_EQ(Locked(), "0");
}

} // namespace

TES_DB_TEST_SUITE(MergeKilledRunTest);
