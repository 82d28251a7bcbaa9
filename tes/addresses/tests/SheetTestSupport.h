#pragma once
// The address sheet on every backend without the program: the fixture stock, a user logged on
// to it through the logon chain, and the document double that opens the sheet for him with
// every address of the stock in its list.

#include "FakeSheetDocument.h"
#include "StockTest.h"

class SheetTest : public StockTest {
protected:
    void TearDown() override {
        LogOff();
        StockTest::TearDown();
    }

    // The user logged on, with the fixture's attribute warnings off unless asked for: the address
    // page shows an address's warnings whenever it shows the address.
    void LogOnUser(int userNr = 1, bool warnings = false) {
        if (!warnings)
            Exec(QStringLiteral("update ATTRIBUTE set ATTRWARNTEXT = ' '"));
        LogOff();
        doc = std::make_unique<FakeSheetDocument>(&texts, StartString(userNr));
        ASSERT_TRUE(doc->IsLoggedOn()) << Shown().join('|').toStdString();
        doc->SetRows(Expected([](const StockRow&) { return true; }));
        RunPostedEvents();
    }
    // The logon ends; its sheet goes with it.
    void LogOff() {
        if (!doc)
            return;
        doc->DropAddressSheet();
        RunPostedEvents();
        doc.reset();
    }
    FakeSheetDocument& Doc() { return *doc; }

    std::unique_ptr<FakeSheetDocument> doc;
};
