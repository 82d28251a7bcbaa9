#pragma once
// The main program driven headless on the fixture stock of every backend, started as a
// shortcut or another program starts it.

#include "LogIn.h"
#include "MainFrame.h"
#include "StockTest.h"
#include "TesApp.h"
#include "TesDoc.h"

#include "ExDatabase.h"
#include "OdbcInstaller.h"
#include "address/AdressCache.h"

#include <QDateTime>

class TesProgramTest : public ProgramTest<CTesApp, StockFixture> {
protected:
    // Nothing of the stock is due: a logon with something due opens the follow-up list, which
    // only the tests of that list ask for.
    void CreateTables() override {
        StockFixture::CreateTables();
        if (!HasFatalFailure())
            Exec(QStringLiteral("update TESNOTIZ set VORLAGE = '99991231'"));
    }
    // The user logged on, with the fixture's attribute warnings off unless asked for: the address
    // page shows an address's warnings whenever it shows the address.
    void LogOnUser(int userNr = 1, bool warnings = false) {
        if (!warnings)
            Exec(QStringLiteral("update ATTRIBUTE set ATTRWARNTEXT = ' '"));
        Start(StartString(userNr));
        ASSERT_TRUE(Doc().IsLoggedOn()) << Shown().join('|').toStdString();
        RunPostedEvents();
    }
    // The mobile copy opened by its file, as the program on the road writes it: the data source
    // of the copy is not read for that.
    void OpenCopy(CExDatabase& copy, const QString& path) {
        copy.m_pTexts = &texts;
        ASSERT_TRUE(copy.OpenEx(QStringLiteral("DRIVER=%1;Database=%2;LoadExt=%3")
                                    .arg(COdbcInstaller::SqliteDriverName(), path,
                                         COdbcInstaller::SqliteExtensionPath()),
                                CDatabase::noOdbcDialog));
    }
    // A change time in the copy two minutes from now, after the check-out.
    static QString LaterThanCheckOut() {
        return QDateTime::currentDateTime().addSecs(120).toString(QStringLiteral("yyyyMMddHHmmss"));
    }
    // The list's rows, by number.
    QList<uint32_t> Rows() { return Doc().Logon().Cache()->Ids().mid(0, Doc().List().RowCount()); }
};
