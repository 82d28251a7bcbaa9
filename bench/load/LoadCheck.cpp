/*
 * Turns the journals of a finished run and the rows left in the database into figures, and the
 * figures into failure messages. CheckRun reads every journal first, since duplicates and gaps in
 * an address's counter values only show once the reports of all workers are together. It then goes
 * through the hot addresses one by one, comparing stored rows and log rows with those reports, and
 * last counts leftover locks and marks over whole tables. The workers must have ended before the
 * call, or locks still in use would count as left behind. Failures works from the figures alone.
 */
#include "LoadCheck.h"

#include "LoadJournal.h"
#include "LoadWorker.h"

#include "RawOdbc.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QSet>

namespace {

struct Save {
    long value = 0;
    int worker = 0;
};

// Worker number from a journal's file name "journal-<n>.txt".
int WorkerOf(const QString& fileName) {
    // "journal-12.txt" is cut to "12.txt", then to "12"; a part that is not a number gives 0.
    return fileName.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
}

int Count(RawOdbc& raw, const QString& sql) {
    return raw.FetchString(sql).trimmed().toInt();
}

// Blank, empty and null all mean free. The null test is needed because a comparison with null is
// never true, so a null row would otherwise not be recognised as free.
const QString kHeld =
    QStringLiteral("not (SEMAPHORE = ' ' or SEMAPHORE = '' or SEMAPHORE is null)");

} // namespace

RunFigures CheckRun(RawOdbc& raw, SqlDialect dialect, const QString& folder, int hot) {
    RunFigures f;
    QMap<long, QList<Save>> saves; // by address
    QHash<int, long> userOf;       // worker -> user number
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("journal-*.txt")}, QDir::Files, QDir::Name)) {
        const int worker = WorkerOf(name);
        for (const JournalEntry& e : LoadJournal::Read(dir.filePath(name))) {
            if (e.event == QLatin1String("start"))
                userOf[worker] = e.value;
            else if (e.event == QLatin1String("saved"))
                saves[e.tesNr] << Save{e.value, worker};
            else if (e.event == QLatin1String("refused"))
                ++f.refused;
            else if (e.event == QLatin1String("held"))
                ++f.held;
            else if (e.event == QLatin1String("cut"))
                ++f.cut;
            else if (e.event == QLatin1String("doubt")) {
                ++f.inDoubt;
                f.inDoubtStored += e.text == QLatin1String("stored") ? 1 : 0;
            } else if (e.event == QLatin1String("busy"))
                ++f.busy;
            else if (e.event == QLatin1String("stale"))
                ++f.stale;
            else if (e.event == QLatin1String("falselock"))
                ++f.falseLocks;
            else if (e.event == QLatin1String("logonfail"))
                ++f.logonFails;
            else if (e.event == QLatin1String("unrecovered"))
                ++f.unrecovered;
            else if (e.event == QLatin1String("recovered")) {
                f.recoveries << e.value;
                f.lastRecoveredAt = qMax(f.lastRecoveredAt, e.ms);
                f.recoveredBy = e.text;
            }
        }
    }

    // MariaDB's usual collations ignore case, so without BINARY the log query below would count
    // 'm' as 'M' too.
    const QString binary = dialect == SqlDialect::MariaDB ? QStringLiteral("BINARY ") : QString();
    for (long tesNr = 1; tesNr <= hot; ++tesNr) {
        const QString nr = QString::number(tesNr);
        bool a = false, k = false, b = false, t = false;
        const long stored = LoadCounter::OfAdressen(raw.FetchString(
            QStringLiteral("select ZUSATZ2 from ADRESSEN where TESNR = ") + nr, &a));
        const long komm = LoadCounter::OfAdressen(
            raw.FetchString(QStringLiteral("select KOMM25 from TESKOMM where TESNR = ") + nr, &k));
        const long bank = LoadCounter::OfAdressen(raw.FetchString(
            QStringLiteral("select SONSTIGES from TESBANK where TESNR = ") + nr, &b));
        const long attr = LoadCounter::OfAttributes(
            raw.FetchString(QStringLiteral("select ATTRNR2 from TESATTR where TESNR = ") + nr, &t));
        // The attribute row carries only the low AttrBits bits of the counter: with 4 bits, a
        // stored 19 would have to appear there as 3.
        const long mask = (1L << LoadCounter::AttrBits) - 1;
        // An address counts once, however many of its rows are missing or differ.
        if (!(a && k && b && t) || stored < 0 || komm != stored || bank != stored ||
            attr != (stored & mask)) {
            ++f.inconsistent;
            f.notes << QStringLiteral("address %1: rows %2/%3/%4/%5")
                           .arg(nr, QString::number(stored), QString::number(komm),
                                QString::number(bank), QString::number(attr));
        }

        const QList<Save>& reported = saves.value(tesNr);
        f.saves += int(reported.size());
        // First in reading order, which follows the file names and not the time of the saves.
        QHash<long, int> firstWriter;
        QSet<long> landed;
        // With 5 stored and 1, 2, 2, 4, 7 reported, the second 2 and the 7 are lost, three values
        // have landed, and 3 and 5 make two unreported.
        for (const Save& s : reported) {
            if (s.value < 1 || s.value > stored) {
                ++f.lost;
                continue;
            }
            if (landed.contains(s.value)) {
                ++f.lost;
                // The differing defaults -1 and -2 keep two workers without a start entry from
                // passing as the same user.
                if (userOf.value(firstWriter.value(s.value), -1) == userOf.value(s.worker, -2))
                    ++f.lostSameUser;
                continue;
            }
            landed.insert(s.value);
            firstWriter[s.value] = s.worker;
        }
        // A negative counter would otherwise lower the sum of the other addresses.
        if (stored > 0)
            f.unreported += int(stored - landed.size());

        const int logged =
            Count(raw, QStringLiteral("select count(*) from USERLOG where TESNR = ") + nr +
                           QStringLiteral(" and LOGACTION = ") + binary + QStringLiteral("'M'"));
        // Compared per address, so that surplus log rows of one cannot hide missing ones of
        // another.
        f.logMissing += qMax(0, int(reported.size()) - logged);
        f.logExtra += qMax(0, logged - int(reported.size()));
    }

    f.locksLeft = Count(raw, QStringLiteral("select count(*) from ADRESSEN where ") + kHeld);
    f.tableLocksLeft = Count(raw, QStringLiteral("select count(*) from DBINFO where ") + kHeld);
    // The underscores are compared literally, as <> knows no wildcards; rows with a null mark are
    // not counted.
    f.marksLeft =
        Count(raw, QStringLiteral("select count(*) from ADMINUSER where AKTIVIN <> '__________'"));
    if (f.locksLeft > 0)
        f.notes << QStringLiteral("locks left by: ") +
                       raw.FetchString(
                           QStringLiteral("select min(SEMAPHORE) from ADRESSEN where ") + kHeld) +
                       QStringLiteral(" ... ") +
                       raw.FetchString(
                           QStringLiteral("select max(SEMAPHORE) from ADRESSEN where ") + kHeld);
    if (f.marksLeft > 0)
        f.notes << QStringLiteral("marks left: ") +
                       raw.FetchString(
                           QStringLiteral("select min(AKTIVIN) from ADMINUSER where AKTIVIN <> "
                                          "'__________'"));
    return f;
}

// Figures such as busy, held, cut, stale or unreported do not fail a run; the caller adds hung
// workers itself.
QStringList Failures(const RunFigures& f) {
    QStringList failures;
    const auto note = [&failures](int count, const char* what) {
        if (count > 0)
            failures << QStringLiteral("%1 %2").arg(QString::number(count), QLatin1String(what));
    };
    note(f.lost, "lost updates");
    note(f.refused, "saves refused under their own lock");
    note(f.inconsistent, "addresses whose rows disagree");
    note(f.locksLeft, "address locks left");
    note(f.tableLocksLeft, "table locks left");
    note(f.marksLeft, "logged-on marks left");
    note(f.unrecovered, "workers that did not get their connection back");
    return failures;
}
