#pragma once
// The one limit of every wait in the tests. A test waits on its condition, never for a fixed
// time; the limit only ends a wait that would never end. TES_TEST_TIMEOUT_SCALE stretches
// every limit at once for a slow or busy machine ("3" waits three times as long); unset, or
// not a number above 0, it is 1.
//
//   EXPECT_TRUE(TestWait::Until([&] { return Marks(1) == "B_________"; }));
//   ASSERT_TRUE(process.waitForFinished(TestWait::Limit(30000)));

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include <climits>
#include <functional>

namespace TestWait {

inline double Scale() {
    bool ok = false;
    const double scale = qEnvironmentVariable("TES_TEST_TIMEOUT_SCALE").toDouble(&ok);
    return ok && scale > 0 ? scale : 1.0;
}

// The limit `ms` as this run stretches it.
inline int Limit(int ms) {
    const double stretched = double(ms) * Scale();
    return stretched >= double(INT_MAX) ? INT_MAX : int(stretched);
}

// Asks `done` until it holds or the stretched limit `ms` is up, and answers whether it holds.
// Between two looks the thread sleeps `stepMs`; with `events` it handles the events of this
// thread meanwhile (a timer, a socket, a window of this process that the condition waits for).
inline bool Until(const std::function<bool()>& done, int ms = 30000, int stepMs = 20,
                  bool events = false) {
    const QDeadlineTimer deadline(Limit(ms));
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        if (events)
            QCoreApplication::processEvents(QEventLoop::AllEvents, stepMs);
        QThread::msleep(ulong(stepMs));
    }
    return true;
}

} // namespace TestWait
