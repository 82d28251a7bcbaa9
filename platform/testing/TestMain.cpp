// Shared main of every test executable. TES_TEST_APP chooses the application object: 0 a
// QCoreApplication (code below the programs, which must not need more), 1 a QGuiApplication
// (fonts and colours), 2 a QApplication (dialogs and windows), the last two on the offscreen
// platform so that no display is needed.

#include <QStandardPaths>
#include <gtest/gtest.h>

#if TES_TEST_APP == 2
#include <QApplication>
using TestApplication = QApplication;
#elif TES_TEST_APP == 1
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the tests away from the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
