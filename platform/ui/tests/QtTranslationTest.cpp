// Qt's own dialogs follow the language of the program's texts, and switch with it.

#include "ProgramSetup.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(QtTranslationTest, QtsOwnTextsFollowTheProgramsLanguage) {
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto print = [] { return QCoreApplication::translate("QPrintDialog", "Print"); };
    ASSERT_TRUE(ProgramSetup::UseQtTranslation(1)) << "Qt's German translation is not installed";
    EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(print(), QStringLiteral("Drucken"));
    ASSERT_TRUE(ProgramSetup::UseQtTranslation(2));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    ASSERT_TRUE(ProgramSetup::UseQtTranslation(1));
    EXPECT_EQ(cancel(), QStringLiteral("Abbrechen"));
    ProgramSetup::UseQtTranslation(2);
}
