// Mobile-copy runs stopped by a kill, on every backend: the clerk's program checks out or in
// and is killed at a point of the run (SIGKILL, as a power cut). The stock then holds every
// address whole, no row without its address, none twice, and the copy still counts as out; the
// next logon finishes the work (a discard and a new check-out, or the check-in again), and the
// stock is the one an uninterrupted run gives.

#include "TesTestSupport.h"

#include "DlgMobil.h"
#include "ExDatabase.h"
#include "OdbcInstaller.h"
#include "SheetProcess.h"
#include "address/AdressListReader.h"
#include "admin/AdminUser.h"
#include "templates/MobilTemplate.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

constexpr int kClerk = 3;

class MobileKilledRunTest : public TesProgramTest {
protected:
    // The clerk's profile, kept from one run of his program to the next.
    QTemporaryDir clerkProfile;
    QString Key() const {
        return CAdminUser::MobileKey(kClerk, FixtureBuilder::Users()[kClerk - 1].fullName);
    }
    QString Clerk() const { return FixtureBuilder::Users()[kClerk - 1].fullName; }
    std::string Number(const QString& sql) { return Value(sql).trimmed().toStdString(); }
    std::string Column(const char* column) {
        return Number(QStringLiteral("select %1 from ADMINUSER where USERNR = %2")
                          .arg(QLatin1String(column), QString::number(kClerk)));
    }
    static QString List(const QList<int>& numbers) {
        QStringList texts;
        for (const int n : numbers)
            texts << QString::number(n);
        return texts.join(QLatin1Char(','));
    }
    // The clerk, on scheme 3, made the addresses: they go out locked in the stock.
    void Prepare(const QList<int>& numbers) {
        Exec(QStringLiteral("update ADMINUSER set POS1 = '3' where USERNR = %1")
                 .arg(QString::number(kClerk)));
        Exec(QStringLiteral("update ADRESSEN set CREATEUSER = '%1', PRIVAT = 0, LOKAL = 0, "
                            "STUFE = 9 where TESNR in (%2)")
                 .arg(Clerk(), List(numbers)));
    }
    std::string Locked() {
        return Number(
            QStringLiteral("select count(*) from ADRESSEN where SEMAPHORE = '%1'").arg(Key()));
    }
    // The clerk's program, logged on; a logon with the copy out opens the mobile dialog, on
    // which it presses the button. Every run of the clerk has the same profile.
    std::unique_ptr<SheetProcess> Launch(int button = 0) {
        auto process = std::make_unique<SheetProcess>(
            StartString(kClerk), button ? QList<int>{button} : QList<int>{}, clerkProfile.path());
        EXPECT_EQ(process->Expect(QStringLiteral("ready")), QStringLiteral("1"));
        return process;
    }

    // What a kill must never leave: a row without its address, an address twice (a new one
    // merged again under another number), an address that does not read whole.
    QStringList Inconsistencies() {
        QStringList found;
        for (const char* table : {"TESKOMM", "TESBANK", "TESATTR", "TESNOTIZ", "SAMMELPOOL"}) {
            const std::string orphans =
                Number(QStringLiteral("select count(*) from %1 where TESNR not in "
                                      "(select TESNR from ADRESSEN)")
                           .arg(QLatin1String(table)));
            if (orphans != "0")
                found << QStringLiteral("%1 rows without address: %2")
                             .arg(QLatin1String(table), QString::fromStdString(orphans));
        }
        const std::string links = Number(QStringLiteral(
            "select count(*) from TESLINKS where NR not in (select TESNR from ADRESSEN) or "
            "LTESNR not in (select TESNR from ADRESSEN)"));
        if (links != "0")
            found << QStringLiteral("links without address: ") + QString::fromStdString(links);
        const std::string twice = Number(QStringLiteral(
            "select count(*) from (select NAME, CREATEDATE from ADRESSEN group by NAME, "
            "CREATEDATE having count(*) > 1) t"));
        if (twice != "0")
            found << QStringLiteral("addresses twice: ") + QString::fromStdString(twice);
        CAdressListReader reader(db.get());
        CMetaAdresse meta;
        for (const QString& nr :
             Value(QStringLiteral("select TESNR from ADRESSEN")).split(QLatin1Char('\n'))) {
            if (!nr.trimmed().isEmpty() && !reader.ReadMeta(nr.trimmed().toLong(), &meta))
                found << QStringLiteral("address does not read: ") + nr;
        }
        return found;
    }
    void ExpectConsistentWithCopyOut() {
        EXPECT_EQ(Inconsistencies(), QStringList());
        EXPECT_EQ(Column("CHECK1"), Key().toStdString());
    }

    // In the copy: the first address renamed, the second deleted, a new one with a note.
    // (By its file: the data source the clerk's program wrote is not read again here.)
    void WorkInTheCopy(const QList<int>& numbers, const QString& path) {
        CExDatabase copy;
        ASSERT_NO_FATAL_FAILURE(OpenCopy(copy, path));
        const QString later = LaterThanCheckOut();
        ASSERT_TRUE(copy.SQL_Execute(
            QStringLiteral("update ADRESSEN set NAME = 'Im Feld geändert', MODIFYDATE = '%1' "
                           "where TESNR = %2")
                .arg(later, QString::number(numbers[0]))));
        for (const char* table : {"ADRESSEN", "TESKOMM", "TESBANK", "TESATTR"})
            ASSERT_TRUE(
                copy.SQL_Execute(QStringLiteral("delete from %1 where TESNR = %2")
                                     .arg(QLatin1String(table), QString::number(numbers[1]))));
        CLogIn clerk = login;
        clerk.SetUserNr(kClerk);
        clerk.SetVollerName(Clerk());
        CMetaAdresse fresh;
        fresh.Reset();
        fresh.NAME = QStringLiteral("Neu im Feld %1").arg(numbers[0]);
        fresh.ADRESSE = CIOAdressen::StoredCode(QString::number(900 + numbers[0]));
        fresh.CREATEUSER = Clerk();
        fresh.CREATEDATE = fresh.MODIFYDATE = later;
        CAdressListReader reader(&copy);
        const long nr = reader.AddMetaAs(&clerk, 0, &fresh);
        ASSERT_GT(nr, 0);
        ASSERT_TRUE(copy.SQL_Execute(
            QStringLiteral("insert into TESNOTIZ (TESNR, NOTIZNR, NOTIZ1, TAGDATUM) values (%1, "
                           "1, 'Notiz aus dem Feld', '20260302')")
                .arg(nr)));
        copy.Close();
    }
    // The clerk checks the addresses out to `path`, works in the copy and starts the check-in
    // with `in`, which a kill stops; `meanwhile` is done to the stock before the check-in.
    void KilledCheckIn(const QList<int>& numbers, const QString& path, const QString& in,
                       const std::function<void()>& meanwhile = {}) {
        auto clerk = Launch();
        clerk->Send(QStringLiteral("out %1 %2").arg(path, List(numbers)));
        ASSERT_EQ(clerk->Expect(QStringLiteral("run")), QStringLiteral("Done"));
        WorkInTheCopy(numbers, path);
        if (meanwhile)
            meanwhile();
        clerk->Send(in);
        ASSERT_TRUE(clerk->Killed());
    }
    // The stock after the copy's work came in whole, once.
    void ExpectMerged(const QList<int>& numbers, const QString& path) {
        EXPECT_EQ(
            Number(QStringLiteral("select NAME from ADRESSEN where TESNR = %1").arg(numbers[0])),
            "Im Feld geändert");
        EXPECT_EQ(
            Number(
                QStringLiteral("select count(*) from ADRESSEN where TESNR = %1").arg(numbers[1])),
            "0");
        const QString name = QStringLiteral("Neu im Feld %1").arg(numbers[0]);
        EXPECT_EQ(
            Number(QStringLiteral("select count(*) from ADRESSEN where NAME = '%1'").arg(name)),
            "1");
        EXPECT_EQ(Number(QStringLiteral("select N.NOTIZ1 from TESNOTIZ N, ADRESSEN A where "
                                        "N.TESNR = A.TESNR and A.NAME = '%1'")
                             .arg(name)),
                  "Notiz aus dem Feld");
        // One merge event per address, whichever run recorded it.
        EXPECT_EQ(Number(QStringLiteral("select count(*) from INFODATA where TYPE = 17 and "
                                        "TESNR = %1")
                             .arg(numbers[0])),
                  "1");
        EXPECT_EQ(Locked(), "0");
        EXPECT_EQ(Inconsistencies(), QStringList());
        EXPECT_TRUE(Column("CHECK1").empty());
        EXPECT_FALSE(QFile::exists(path));
    }
};

// A check-out killed while it marks the stock, in the table steps, among the addresses or
// before the copy gets its place: nothing is usable yet. The stock holds the user's row and the
// locks of all the addresses, or (killed before they were written) neither: never a part. With
// the copy out the next logon discards it; then a new check-out gives what an uninterrupted
// one gives.
TEST_P(MobileKilledRunTest, AKilledCheckOutIsDiscardedAndDoneAgain) {
    const struct {
        const char* point;
        int n;
        bool out; // the stock says the copy is out after the kill
    } cases[] = {{"lock", 3, false}, {"table", 5, true}, {"export", 2, true}, {"place", 0, true}};
    int base = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        const QList<int> numbers{base + 1, base + 2, base + 3};
        base += 3;
        Prepare(numbers);
        QTemporaryDir dir;
        const QString path = dir.filePath(Key() + QStringLiteral(".db"));
        {
            auto clerk = Launch();
            clerk->Send(QStringLiteral("out %1 %2 %3 %4")
                            .arg(path, List(numbers), QLatin1String(c.point))
                            .arg(c.n));
            ASSERT_TRUE(clerk->Killed());
        }
        EXPECT_EQ(Inconsistencies(), QStringList());
        EXPECT_EQ(Column("CHECK1"), c.out ? Key().toStdString() : std::string());
        EXPECT_EQ(Locked(), c.out ? "3" : "0");
        EXPECT_FALSE(QFile::exists(path));

        // The next logon finds the copy out without its data source; "Verwerfen..." drops it
        // and the logon goes on, and the check-out is done again.
        auto clerk = c.out ? Launch(MobilTemplate::IDC_VERWERFEN) : Launch();
        EXPECT_TRUE(Column("CHECK1").empty());
        EXPECT_EQ(Locked(), "0");
        // The unfinished file went with the discard.
        if (c.out) {
            EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
        }
        clerk->Send(QStringLiteral("out %1 %2").arg(path, List(numbers)));
        EXPECT_EQ(clerk->Expect(QStringLiteral("run")), QStringLiteral("Done"));
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
        EXPECT_EQ(Locked(), "3");
        EXPECT_EQ(Column("CHECK1"), Key().toStdString());
        clerk.reset();
        // Dropped again for the next case.
        Launch(MobilTemplate::IDC_VERWERFEN).reset();
        EXPECT_EQ(Inconsistencies(), QStringList());
        EXPECT_FALSE(QFile::exists(path));
    }
}

// A check-in killed after the first or the last merged address, in the deletes or before the
// user's row is reset: the stock is consistent and the copy still out; the addresses merged
// under one commit are in together or not at all; the check-in at the next logon brings in
// the rest, doubling nothing.
TEST_P(MobileKilledRunTest, AKilledCheckInIsDoneAgainWithoutDoubling) {
    const struct {
        const char* point;
        int n;
        bool changed; // the copy's change of the first address is in the stock after the kill
    } cases[] = {{"merge", 1, false}, {"merge", 3, false}, {"delete", 1, true}, {"reset", 0, true}};
    int base = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.point) + " " + std::to_string(c.n));
        const QList<int> numbers{base + 1, base + 2, base + 3};
        base += 3;
        Prepare(numbers);
        QTemporaryDir dir;
        const QString path = dir.filePath(Key() + QStringLiteral(".db"));
        ASSERT_NO_FATAL_FAILURE(KilledCheckIn(
            numbers, path, QStringLiteral("in %1 %2").arg(QLatin1String(c.point)).arg(c.n)));
        ExpectConsistentWithCopyOut();
        EXPECT_EQ(
            Number(QStringLiteral("select NAME from ADRESSEN where TESNR = %1").arg(numbers[0])) ==
                "Im Feld geändert",
            c.changed);

        Launch(IDOK).reset();
        ExpectMerged(numbers, path);
    }
}

// A check-in killed while the stock refuses one of the changes (another program keeps the
// address): the next check-in brings in what it can and keeps the copy out for the refused
// one; once the other program lets go, the check-in after that completes the copy, and
// nothing is there twice.
TEST_P(MobileKilledRunTest, ACheckInKilledAndThenRefusedIsCompletedLater) {
    const QList<int> numbers{1, 2, 3};
    Prepare(numbers);
    QTemporaryDir dir;
    const QString path = dir.filePath(Key() + QStringLiteral(".db"));
    ASSERT_NO_FATAL_FAILURE(KilledCheckIn(numbers, path, QStringLiteral("in merge 2"), [&] {
        Exec(QStringLiteral("update ADRESSEN set EXTLOCKS = 'ERP' where TESNR = %1")
                 .arg(numbers[0]));
    }));
    ExpectConsistentWithCopyOut();

    Launch(IDOK).reset();
    ExpectConsistentWithCopyOut();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_NE(Number(QStringLiteral("select NAME from ADRESSEN where TESNR = %1").arg(numbers[0])),
              "Im Feld geändert");

    Exec(QStringLiteral("update ADRESSEN set EXTLOCKS = ' ' where TESNR = %1").arg(numbers[0]));
    Launch(IDOK).reset();
    ExpectMerged(numbers, path);
}

} // namespace

TES_DB_TEST_SUITE(MobileKilledRunTest);
