// Qt's own dialogs follow the language of the program's texts, and switch with it.

#include "ProgramSetup.h"

#include <QCoreApplication>
#include <QKeySequence>

#include <gtest/gtest.h>

TEST(QtTranslationTest, QtsOwnTextsFollowTheProgramsLanguage) {
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto print = [] { return QCoreApplication::translate("QPrintDialog", "Print"); };
    const auto keys = [] {
        return QKeySequence(Qt::CTRL | Qt::Key_Delete).toString(QKeySequence::NativeText);
    };
    ASSERT_TRUE(ProgramSetup::UseQtTranslation(1)) << "Qt's German translation is not installed";
    EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(keys(), QStringLiteral("Strg+Entf"));
    EXPECT_EQ(print(), QStringLiteral("Drucken"));
    ASSERT_TRUE(ProgramSetup::UseQtTranslation(2));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(keys(), QStringLiteral("Ctrl+Del"));
    ASSERT_TRUE(ProgramSetup::UseQtTranslation(1));
    EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
    ProgramSetup::UseQtTranslation(2);
}
