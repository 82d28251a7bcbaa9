// Load and fault harness: N worker processes work as users of one address stock at once, each
// through the data classes (logon, list, open with the record lock, edit, save, release, now
// and then a logoff), against a server of scripts/test-servers; afterwards an independent check
// holds the stored rows against what the workers were told. Run by hand (ctest runs only its
// short check, load_harness_check):
//
//   bench/load/load-harness [seconds] [workers...]     builds, starts the servers, runs every
//                                                      database, count and variant, prints
//                                                      the table (default: 30 s, 10 and 50)
//
// The variants: a plain; b a random worker killed with SIGKILL every few seconds and a new one
// started in its place; c the server restarted once in the middle (by the script, which waits
// for the file "started" in the run folder and writes "restart" with the times it was down);
// d another session holding random hot rows for a few seconds each (LoadHolder).
//
//   bench_load_harness run --db PostgreSQL|MariaDB --workers N --variant a|b|c|d --seconds S
//       --out FOLDER [--hot 8] [--kill-every 3] [--think-ms 10] [--new-logon] [--results FILE]
//       [--users N]   (default: one user per worker; fewer users share them among the workers)
//       [--check]     exit 1 on a lost update, a refused save, rows that disagree, a lock or
//                     a logged-on mark left, a worker that hung or did not get its connection back
//   bench_load_harness table FILE
//   bench_load_harness held --db PostgreSQL|MariaDB   one save under a row held by another
//                                                      session, step by step (RunHeldSave)
// The servers come from TES_TEST_PG / TES_TEST_MARIADB, as scripts/test hands them to tests.
// baseline.txt beside this file keeps the figures of an earlier run to compare with.

#include "LoadCheck.h"
#include "LoadHolder.h"
#include "LoadJournal.h"
#include "LoadStock.h"
#include "LoadWorker.h"

#include "RawOdbc.h"
#include "TestBackends.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// "--name value" pairs and lone flags of the command line behind the command.
QHash<QString, QString> Options(const QStringList& args) {
    QHash<QString, QString> options;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1String("--")))
            continue;
        const QString name = args[i].mid(2);
        if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--")))
            options[name] = args[++i];
        else
            options[name] = QStringLiteral("1");
    }
    return options;
}

struct Spawned {
    pid_t pid = 0;
    int id = 0;
    int user = 0;
};

// A worker process of this program, its output into its log file.
pid_t Spawn(const QStringList& args, const QString& log) {
    std::vector<QByteArray> bytes;
    bytes.push_back(QFile::encodeName(QCoreApplication::applicationFilePath()));
    bytes.push_back("worker");
    for (const QString& a : args)
        bytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray logFile = QFile::encodeName(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

struct RunOptions {
    TestBackend backend;
    int workers = 10;
    int users = 10;
    QString variant = QStringLiteral("a");
    int seconds = 30;
    QString out;
    int hot = 8;
    int killEvery = 3;
    int thinkMs = 10;
    bool newLogon = false;
    QString results;
};

class Controller {
public:
    Controller(const RunOptions& options, const LoadStock& stock)
        : m_o(options), m_stock(stock), m_dataSource(stock.DataSource()) {}

    Spawned Start(int id, int user, qint64 deadline, int rounds) {
        QStringList args = {
            QStringLiteral("--dsn"),      m_dataSource,
            QStringLiteral("--user"),     QString::number(user),
            QStringLiteral("--id"),       QString::number(id),
            QStringLiteral("--deadline"), QString::number(deadline),
            QStringLiteral("--hot"),      QString::number(m_o.hot),
            QStringLiteral("--think-ms"), QString::number(m_o.thinkMs),
            QStringLiteral("--rounds"),   QString::number(rounds),
            QStringLiteral("--journal"),  Path(QStringLiteral("journal-%1.txt"), id)};
        if (m_o.newLogon)
            args << QStringLiteral("--new-logon");
        return {Spawn(args, Path(QStringLiteral("worker-%1.log"), id)), id, user};
    }

    // Every worker until the deadline; in variant b one killed every few seconds and replaced.
    void Run() {
        // One round first, as a stock in use has had its first logon: the defaults it writes
        // are not what the run measures.
        const Spawned first = Start(0, 1, LoadJournal::Now() + 30000, 1);
        int status = 0;
        if (first.pid > 0)
            waitpid(first.pid, &status, 0);

        m_begin = LoadJournal::Now();
        const qint64 deadline = m_begin + qint64(m_o.seconds) * 1000;
        int next = 1;
        std::vector<Spawned> alive;
        for (; next <= m_o.workers; ++next) {
            const Spawned s = Start(next, 1 + (next - 1) % m_o.users, deadline, 1000000);
            if (s.pid > 0)
                alive.push_back(s);
        }
        // Variant d: another session holds hot rows until shortly before the deadline, so
        // that the workers' last rounds and logoffs can give back what they could not before.
        std::unique_ptr<LoadHolder> holder;
        if (m_o.variant == QLatin1String("d")) {
            holder = std::make_unique<LoadHolder>(m_stock, m_o.hot, deadline - 1500,
                                                  Path(QStringLiteral("holder.txt"), 0));
            holder->Start();
        }
        QFile started(Path(QStringLiteral("started"), 0));
        if (started.open(QIODevice::WriteOnly))
            started.write(QByteArray::number(LoadJournal::Now()));
        started.close();

        QRandomGenerator random{quint32(m_begin)};
        auto nextKill = [&] {
            return LoadJournal::Now() + qint64(m_o.killEvery) * 500 +
                   random.bounded(m_o.killEvery * 1000 + 1);
        };
        qint64 killAt = nextKill();
        const qint64 giveUp = deadline + 60000;
        while (!alive.empty() && LoadJournal::Now() < giveUp) {
            for (pid_t pid; (pid = waitpid(-1, &status, WNOHANG)) > 0;)
                std::erase_if(alive, [pid](const Spawned& s) { return s.pid == pid; });
            if (m_o.variant == QLatin1String("b") && !alive.empty() &&
                LoadJournal::Now() >= killAt && LoadJournal::Now() < deadline - 2000) {
                const size_t victim = random.bounded(quint32(alive.size()));
                const Spawned gone = alive[victim];
                kill(gone.pid, SIGKILL);
                waitpid(gone.pid, &status, 0);
                alive.erase(alive.begin() + qsizetype(victim));
                ++m_killed;
                const Spawned s = Start(next++, gone.user, deadline, 1000000);
                if (s.pid > 0)
                    alive.push_back(s);
                killAt = nextKill();
            }
            QThread::msleep(20);
        }
        for (const Spawned& s : alive) {
            kill(s.pid, SIGKILL);
            waitpid(s.pid, &status, 0);
            ++m_hung;
        }
        if (holder) {
            holder->Stop();
            m_holds = holder->Holds();
        }
        m_end = LoadJournal::Now();
    }

    int Killed() const { return m_killed; }
    int Holds() const { return m_holds; }
    int Hung() const { return m_hung; }
    double Seconds() const { return double(m_o.seconds); }
    qint64 Begin() const { return m_begin; }

    QString Path(const QString& pattern, int id) const {
        return QDir(m_o.out).filePath(
            pattern.contains(QLatin1String("%1")) ? pattern.arg(QString::number(id)) : pattern);
    }

private:
    const RunOptions& m_o;
    const LoadStock& m_stock;
    QString m_dataSource;
    int m_holds = 0;
    int m_killed = 0;
    int m_hung = 0;
    qint64 m_begin = 0;
    qint64 m_end = 0;
};

const QStringList kColumns = {
    "db",          "N",           "variant",     "saves/s",      "saves",
    "refused",     "held",        "cut",         "in doubt",     "busy",
    "lost",        "lost same",   "unreported",  "inconsistent", "locks left",
    "tbl locks",   "marks left",  "log missing", "log extra",    "stale",
    "false locks", "logon fails", "killed",      "hung",         "recovery s med/max",
    "down s",      "back s",      "by"};

QString Seconds(qint64 ms) {
    return QString::number(double(ms) / 1000.0, 'f', 1);
}

QStringList Row(const RunOptions& o, const Controller& c, const RunFigures& f, const QString& down,
                const QString& back) {
    QList<qint64> r = f.recoveries;
    std::sort(r.begin(), r.end());
    const QString recovery =
        r.isEmpty()
            ? QStringLiteral("-")
            : Seconds(r[r.size() / 2]) + '/' + Seconds(r.last()) +
                  (f.unrecovered ? QStringLiteral(" (%1 not)").arg(f.unrecovered) : QString());
    return {QString::fromStdString(o.backend.name),
            QString::number(o.workers),
            o.variant,
            QString::number(f.saves / c.Seconds(), 'f', 1),
            QString::number(f.saves),
            QString::number(f.refused),
            QString::number(f.held),
            QString::number(f.cut),
            QString::number(f.inDoubt) + QLatin1Char('/') + QString::number(f.inDoubtStored),
            QString::number(f.busy),
            QString::number(f.lost),
            QString::number(f.lostSameUser),
            QString::number(f.unreported),
            QString::number(f.inconsistent),
            QString::number(f.locksLeft),
            QString::number(f.tableLocksLeft),
            QString::number(f.marksLeft),
            QString::number(f.logMissing),
            QString::number(f.logExtra),
            QString::number(f.stale),
            QString::number(f.falseLocks),
            QString::number(f.logonFails),
            QString::number(c.Killed()),
            QString::number(c.Hung()),
            o.variant == QLatin1String("c") ? recovery : QStringLiteral("-"),
            down,
            back,
            f.recoveredBy.isEmpty() ? QStringLiteral("-") : f.recoveredBy};
}

void PrintTable(const QList<QStringList>& rows) {
    QList<int> widths;
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths << 0;
            widths[i] = qMax(widths[i], int(row[i].size()));
        }
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line += (i == 0 ? row[i].leftJustified(widths[i]) : row[i].rightJustified(widths[i])) +
                    QStringLiteral("  ");
        std::printf("%s\n", qPrintable(line.trimmed()));
    }
}

int Table(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no results in %s\n", qPrintable(file));
        return 1;
    }
    QList<QStringList> rows = {kColumns};
    for (const QByteArray& line : in.readAll().split('\n'))
        if (!line.isEmpty())
            rows << QString::fromUtf8(line).split(QLatin1Char('\t'));
    PrintTable(rows);
    return 0;
}

// The times the script wrote when it restarted the server: "<stopped ms> <ready ms>".
QList<qint64> RestartTimes(const QString& folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("restart")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<qint64> times;
    for (const QByteArray& part : file.readAll().simplified().split(' '))
        times << part.toLongLong();
    return times.size() == 2 ? times : QList<qint64>{};
}

int Run(const QHash<QString, QString>& args) {
    RunOptions o;
    const QString db = args.value(QStringLiteral("db"));
    bool found = false;
    for (const TestBackend& b : AvailableTestBackends())
        if (QString::fromStdString(b.name).compare(db, Qt::CaseInsensitive) == 0) {
            o.backend = b;
            found = b.kind != TestBackend::SQLite;
        }
    if (!found) {
        std::fprintf(stderr, "no server %s (TES_TEST_PG / TES_TEST_MARIADB)\n", qPrintable(db));
        return 2;
    }
    o.workers = qBound(1, args.value(QStringLiteral("workers"), "10").toInt(), 200);
    o.variant = args.value(QStringLiteral("variant"), QStringLiteral("a"));
    o.seconds = qBound(1, args.value(QStringLiteral("seconds"), "30").toInt(), 3600);
    o.out = args.value(QStringLiteral("out"));
    o.hot = qBound(1, args.value(QStringLiteral("hot"), "8").toInt(), 50);
    o.killEvery = qBound(1, args.value(QStringLiteral("kill-every"), "3").toInt(), 600);
    o.thinkMs = qBound(0, args.value(QStringLiteral("think-ms"), "10").toInt(), 10000);
    o.newLogon = args.contains(QStringLiteral("new-logon"));
    // Each worker a user of his own unless asked: a user works in one main program, and the
    // locks are held under the user's name, so that two live processes of one user share
    // what they hold.
    o.users =
        qBound(1, args.value(QStringLiteral("users"), QString::number(o.workers)).toInt(), 1000);
    o.results = args.value(QStringLiteral("results"));
    if (o.out.isEmpty() || !QDir().mkpath(o.out)) {
        std::fprintf(stderr, "--out names no folder\n");
        return 2;
    }

    LoadStock stock(o.backend, 50, o.users);
    if (!stock.IsValid()) {
        std::fprintf(stderr, "no stock: %s\n", qPrintable(stock.Error()));
        return 1;
    }
    Controller controller(o, stock);
    controller.Run();

    RawOdbc raw;
    if (!stock.ConnectChecker(&raw)) {
        std::fprintf(stderr, "the check cannot connect: %s\n", qPrintable(raw.LastError()));
        return 1;
    }
    const RunFigures figures = CheckRun(raw, stock.Dialect(), o.out, o.hot);
    const QList<qint64> restart = RestartTimes(o.out);
    const QString down = restart.isEmpty() ? QStringLiteral("-") : Seconds(restart[1] - restart[0]);
    // The last worker back, counted from the server's being up again.
    const QString back = restart.isEmpty() || figures.lastRecoveredAt == 0
                             ? QStringLiteral("-")
                             : Seconds(figures.lastRecoveredAt - restart[1]);
    const QStringList row = Row(o, controller, figures, down, back);
    PrintTable({kColumns, row});
    for (const QString& note : figures.notes)
        std::printf("  %s\n", qPrintable(note));
    if (controller.Holds() > 0)
        std::printf("  rows held by the other session: %d times\n", controller.Holds());
    QStringList failures = Failures(figures);
    if (controller.Hung() > 0)
        failures << QStringLiteral("%1 workers hung").arg(controller.Hung());
    if (!o.results.isEmpty()) {
        QFile results(o.results);
        if (results.open(QIODevice::Append))
            results.write(row.join(QLatin1Char('\t')).toUtf8() + '\n');
    }
    // As a regression check the run fails on what must never happen.
    if (args.contains(QStringLiteral("check")) && !failures.isEmpty()) {
        std::printf("FAILED: %s\n", qPrintable(failures.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}

int HeldSave(const QHash<QString, QString>& args) {
    const QString db = args.value(QStringLiteral("db"));
    for (const TestBackend& b : AvailableTestBackends())
        if (b.kind != TestBackend::SQLite &&
            QString::fromStdString(b.name).compare(db, Qt::CaseInsensitive) == 0) {
            LoadStock stock(b, 10, 1);
            if (!stock.IsValid()) {
                std::fprintf(stderr, "no stock: %s\n", qPrintable(stock.Error()));
                return 1;
            }
            return RunHeldSave(stock);
        }
    std::fprintf(stderr, "no server %s (TES_TEST_PG / TES_TEST_MARIADB)\n", qPrintable(db));
    return 2;
}

int Worker(const QHash<QString, QString>& args) {
    WorkerOptions w;
    w.id = args.value(QStringLiteral("id")).toInt();
    const int user = qMax(1, args.value(QStringLiteral("user")).toInt());
    w.startString = LoadStock::StartString(args.value(QStringLiteral("dsn")), user);
    w.deadlineMs = args.value(QStringLiteral("deadline")).toLongLong();
    w.hot = qMax(1, args.value(QStringLiteral("hot"), "8").toInt());
    w.thinkMs = args.value(QStringLiteral("think-ms"), "10").toInt();
    w.rounds = args.value(QStringLiteral("rounds"), "1000000").toInt();
    w.newLogonOnLoss = args.contains(QStringLiteral("new-logon"));
    w.journal = args.value(QStringLiteral("journal"));
    return RunWorker(w);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    const QHash<QString, QString> options = Options(args.mid(2));
    if (command == QLatin1String("run"))
        return Run(options);
    if (command == QLatin1String("worker"))
        return Worker(options);
    if (command == QLatin1String("held"))
        return HeldSave(options);
    if (command == QLatin1String("table"))
        return Table(args.value(2));
    std::fprintf(stderr,
                 "usage: bench_load_harness run|table ... (see the top of LoadHarness.cpp)\n");
    return 2;
}
