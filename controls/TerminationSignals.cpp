#include "TerminationSignals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace TerminationSignalsLocal {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);

// What the handler may touch: the write end of the pair and one flag.
int g_sockets[2] = {-1, -1};
volatile sig_atomic_t g_received = 0;
struct sigaction g_earlier[kSignalCount];

extern "C" void OnSignal(int signal) {
    if (g_received) {
        // The program is ending already and a second signal comes: it ends now.
        struct sigaction plain = {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        sigaction(signal, &plain, nullptr);
        raise(signal);
        return;
    }
    g_received = 1;
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // One byte into an empty, non-blocking pair: it neither blocks nor fails for want of room.
    [[maybe_unused]] const ssize_t written = write(g_sockets[0], &number, 1);
    errno = saved;
}

// The answer to a question that does the least: Cancel, else No, else the only one.
QAbstractButton* LeastAnswer(QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return nullptr;
    for (QMessageBox::StandardButton kind : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (QAbstractButton* button = box->button(kind))
            return button;
    return nullptr;
}

} // namespace TerminationSignalsLocal

CTerminationSignals::CTerminationSignals(MainWindow mainWindow)
    : m_mainWindow(std::move(mainWindow)) {
    using namespace TerminationSignalsLocal;
    g_received = 0;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_sockets) != 0) {
        g_sockets[0] = g_sockets[1] = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_sockets[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { Received(); });
    m_steps.setInterval(50);
    connect(&m_steps, &QTimer::timeout, this, [this] { Step(); });

    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on, so that no read or write of the program fails for it.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, &g_earlier[i]);
}

CTerminationSignals::~CTerminationSignals() {
    using namespace TerminationSignalsLocal;
    if (g_sockets[0] < 0)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &g_earlier[i], nullptr);
    m_notifier.reset();
    close(g_sockets[0]);
    close(g_sockets[1]);
    g_sockets[0] = g_sockets[1] = -1;
}

void CTerminationSignals::MainLoopStarts() {
    // The loop about to run is one deeper than the code that starts it.
    m_mainLevel = QThread::currentThread()->loopLevel() + 1;
}

void CTerminationSignals::Received() {
    unsigned char numbers[16];
    while (read(TerminationSignalsLocal::g_sockets[1], numbers, sizeof numbers) > 0) {
    }
    if (m_requested)
        return;
    m_requested = true;
    // The steps run from the loop of whatever dialog is open, also during the program's exit.
    m_steps.start();
    Step();
}

void CTerminationSignals::Step() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // Its loop returns once this step is over; the code after it goes on, then the next
        // step looks again.
        if (QAbstractButton* answer = TerminationSignalsLocal::LeastAnswer(modal))
            answer->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return;
    }
    // Before the main loop the start goes on and asks Requested(); while a loop of its own
    // still unwinds, the code that opened it has not finished.
    if (m_closing || m_mainLevel < 0 || QThread::currentThread()->loopLevel() > m_mainLevel)
        return;
    m_closing = true;
    // Closed from a call of its own, so that the steps still answer the questions it asks.
    QTimer::singleShot(0, this, [this] { CloseMainWindow(); });
}

void CTerminationSignals::CloseMainWindow() {
    // A dialog opened meanwhile is closed first; the steps come back here.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
        QThread::currentThread()->loopLevel() > m_mainLevel) {
        m_closing = false;
        return;
    }
    if (QWidget* window = m_mainWindow ? m_mainWindow() : nullptr; window && window->isVisible())
        window->close();
    QCoreApplication::exit(0);
}
