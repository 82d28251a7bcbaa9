#pragma once
// A program asked to end by a signal ends as closing its main window ends it: the user is
// logged off, his locks are released and the window's placement is written. The signals are
// those of the desktop session ending and of kill (SIGTERM), of a terminal that closes (SIGHUP)
// and of Ctrl+C (SIGINT). The handler itself only writes the signal's number into a socket
// pair, since nothing else is safe inside it; the event loop reads it there. Menus and dialogs
// that run loops of their own are closed first, also those that the closing itself opens: a
// dialog as by Escape, a question with Cancel, else No, since nobody is there to answer it and
// the answer that does less is the safe one. Once the program is back in its main loop, the
// main window is closed and the loop ends. A second signal while the program is ending ends it
// at once, as the signal would have without the handler.

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;
class QWidget;

class CTerminationSignals : public QObject {
public:
    // The window whose closing ends the program; it may give none (the loop ends all the same).
    using MainWindow = std::function<QWidget*()>;

    // Takes the signals over; one object at a time.
    explicit CTerminationSignals(MainWindow mainWindow);
    // Gives the signals their earlier actions back.
    ~CTerminationSignals() override;
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

    // The program's main loop starts now. Before it, a signal closes the dialogs of the start
    // (the logon's among them) and the program is asked with Requested() whether to go on.
    void MainLoopStarts();
    // Whether a signal asked the program to end.
    bool Requested() const { return m_requested; }

private:
    void Received();
    // One step towards the end, again and again until the program has gone.
    void Step();
    void CloseMainWindow();

    MainWindow m_mainWindow;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_steps;
    int m_mainLevel = -1;
    bool m_requested = false;
    bool m_closing = false;
};
