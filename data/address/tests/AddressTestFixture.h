#pragma once
// The whole schema and a logged-on user who may do everything, with the user log on: the
// fixture of the tests that write addresses.

#include "testing/LookupTestFixture.h"

class AddressWriteTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        if (HasFatalFailure())
            return;
        login.SetUserNr(1);
        login.SetGruppeNr(2);
        login.SetFunktionen(QString(250, QLatin1Char('1')));
        login.SetFelder(QString(100, QLatin1Char('1')));
        login.SetLikeWildcard(QStringLiteral("%"));
        login.SetUpperFunc(QStringLiteral("UPPER"));
        Exec("DELETE FROM ADMININFO");
        Exec("INSERT INTO ADMININFO (PWONOFF, SECINTEXT, LOGONOFF, VERSION) VALUES ('n', 'n', "
             "'j', 1)");
    }
};
