#include "LogIn.h"

#include <gtest/gtest.h>

TEST(LogInTest, SettersRefuseTextsLongerThanTheirField) {
    CLogIn login;
    ASSERT_TRUE(login.SetUID(QString(20, QLatin1Char('u'))));
    EXPECT_FALSE(login.SetUID(QString(21, QLatin1Char('x'))));
    EXPECT_EQ(login.UID, QString(20, QLatin1Char('u')));
    EXPECT_TRUE(login.SetFelder(QString(100, QLatin1Char('1'))));
    EXPECT_FALSE(login.SetFelder(QString(101, QLatin1Char('1'))));
    EXPECT_TRUE(login.SetVollerName(QStringLiteral(" ")));
    EXPECT_TRUE(login.GetVollerName().isEmpty()) << "one blank reads as empty";
}

TEST(LogInTest, ToDBCaseFollowsTheDialectsFunction) {
    CLogIn login;
    login.SetUpperFunc(QStringLiteral("UPPER"));
    EXPECT_EQ(login.ToDBCase(QStringLiteral("Meier-Öztürk")), QStringLiteral("MEIER-ÖZTÜRK"));
    login.SetUpperFunc(QStringLiteral("@lower"));
    EXPECT_EQ(login.ToDBCase(QStringLiteral("Meier Straße")), QStringLiteral("meier straße"));
}

TEST(LogInTest, ClearKeepsTheProgramLetter) {
    CLogIn login;
    login.SetProgramm(QStringLiteral("B"));
    login.SetUserNr(7);
    login.SetSprache(2);
    login.SetDBMS(QStringLiteral("POSTGRESQL"));
    login.Clear();
    EXPECT_EQ(login.Programm, QStringLiteral("B"));
    EXPECT_EQ(login.UserNr, 0);
    EXPECT_EQ(login.Sprache, 1);
    EXPECT_EQ(login.Stufe, -1);
    EXPECT_TRUE(login.DBMS.isEmpty());
}

TEST(LogInTest, WidthConstantsNameTheirField) {
    static_assert(CLogIn::VollerNameWidth == 40);
    static_assert(CLogIn::FelderWidth == 100);
    EXPECT_EQ(CLogIn::LoginStringWidth, 250);
}
