// A signal that ends the program: a dialog's own loop ends first, as by Escape; back in the
// main loop the main window closes, its questions answered with No, and the loop ends; before
// the main loop only the dialogs end and the start is told. A second signal ends the program
// at once.

#include "TerminationSignals.h"
#include "TestWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <gtest/gtest.h>

namespace {

// A main window that asks before it goes, as the address sheet asks about unsaved changes.
class AskingWindow : public QWidget {
public:
    explicit AskingWindow(QStringList* steps) : m_steps(steps) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        *m_steps << QStringLiteral("window closes");
        QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Behalten?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::Yes);
        box.exec();
        *m_steps << (box.clickedButton() == box.button(QMessageBox::No) ? QStringLiteral("no")
                                                                        : QStringLiteral("yes"));
        event->accept();
    }

private:
    QStringList* m_steps;
};

// Ends the loop when the test fails, so that it does not hang.
struct Guard {
    Guard() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        timer.start(TestWait::Limit(20000));
    }
    QTimer timer;
};

} // namespace

TEST(TerminationSignalsTest, ADialogEndsFirstThenTheMainWindowClosesAndTheMainLoopEnds) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        QStringList steps;
        AskingWindow window(&steps);
        window.show();
        CTerminationSignals ending([&window] { return &window; });
        int dialogResult = -1;
        QTimer::singleShot(0, [&] {
            QDialog dialog(&window);
            QTimer::singleShot(0, [signal] { raise(signal); });
            dialogResult = dialog.exec();
            steps << QStringLiteral("dialog ended");
        });
        Guard guard;
        ending.MainLoopStarts();
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_TRUE(ending.Requested());
        EXPECT_EQ(dialogResult, QDialog::Rejected);
        EXPECT_EQ(steps, (QStringList{QStringLiteral("dialog ended"),
                                      QStringLiteral("window closes"), QStringLiteral("no")}));
        EXPECT_FALSE(window.isVisible());
    }
}

TEST(TerminationSignalsTest, BeforeTheMainLoopOnlyTheDialogsEndAndTheStartIsTold) {
    QStringList steps;
    AskingWindow window(&steps);
    window.show();
    CTerminationSignals ending([&window] { return &window; });
    // The logon dialog of the start, and a question after it.
    QDialog logon;
    QTimer::singleShot(0, [] { raise(SIGTERM); });
    Guard guard;
    EXPECT_EQ(logon.exec(), QDialog::Rejected);
    EXPECT_TRUE(ending.Requested());
    QMessageBox question(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Hilfe?"),
                         QMessageBox::Yes | QMessageBox::No);
    question.exec();
    EXPECT_EQ(question.clickedButton(), question.button(QMessageBox::No));
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST(TerminationSignalsTest, ASecondSignalWhileTheProgramEndsEndsItAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CTerminationSignals ending({});
            raise(SIGTERM);
            // The program is stuck before its loop reads the first one.
            raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}
