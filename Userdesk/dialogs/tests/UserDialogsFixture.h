#pragma once
// The users and assignment dialogs on every backend (see ProgramDialogTest), the fixture's
// users in two groups and three attributes.

#include "program/testing/ProgramDialogTest.h"

class UserDialogsTest : public ProgramDialogTest {
protected:
    UserDialogsTest() : ProgramDialogTest("B") {}
    bool AddToStock(FixtureBuilder& builder) override { return builder.AddAttributes(3); }

    QString UserValue(int userNr, const char* column) {
        return Value(QStringLiteral("select %1 from ADMINUSER where USERNR = %2")
                         .arg(QLatin1String(column), QString::number(userNr)));
    }
};
