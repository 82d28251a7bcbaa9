// The desktop's printers: the headless default knows none, the print system's list answers by
// name, the test double by its script; the PDF file target counts as a printer.

#include "Printers.h"
#include "QtPrinterService.h"
#include "Services.h"
#include "TestPrinterService.h"

#include <gtest/gtest.h>

TEST(PrintersTest, HeadlessDefaultKnowsNoPrinter) {
    EXPECT_FALSE(CServices::Printers().Find("Etiketten").has_value());
    EXPECT_FALSE(CServices::Printers().DefaultPrinter().has_value());
    EXPECT_FALSE(CServices::Printers().CanPrint());
}

TEST(PrintersTest, PrintSystemFindsOnlyPrintersItLists) {
    QtPrinterService printers;
    EXPECT_FALSE(printers.Find(QString()).has_value());
    EXPECT_FALSE(printers.Find("Kein Drucker äö 4711").has_value());
    // Without any queue a print can still go into a PDF file.
    EXPECT_TRUE(printers.CanPrint());

    // The machine may have no printer at all; its default one, if any, is found by its name.
    const auto standard = printers.DefaultPrinter();
    if (standard) {
        const auto found = printers.Find(standard->name);
        ASSERT_TRUE(found.has_value()) << standard->name.toStdString();
        EXPECT_EQ(found->driver, standard->driver);
        EXPECT_TRUE(found->deviceMode.startsWith("PageSize="));
    }
}

TEST(PrintersTest, APortNeverCarriesTheQueuesLogin) {
    const struct {
        const char* uri;
        const char* port;
    } cases[] = {
        {"smb://anna:geheim@server/etiketten", "smb://server/etiketten"},
        {"ipp://drucker@192.168.1.5:631/ipp/print", "ipp://192.168.1.5:631/ipp/print"},
        {"usb://Zebra/GK420d?serial=1234", "usb://Zebra/GK420d?serial=1234"},
        {"socket://10.0.0.7:9100", "socket://10.0.0.7:9100"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtPrinterService::PortOf(QString::fromUtf8(c.uri)), QString::fromUtf8(c.port))
            << c.uri;
}

TEST(PrintersTest, DoubleAnswersFromItsScriptAndIsInstalledInTheRegistry) {
    TestPrinterService printers;
    EXPECT_TRUE(printers.CanPrint());
    printers.SetPdfFile(false);
    EXPECT_FALSE(printers.CanPrint());
    printers.Add({"Etiketten", "Zebra ZPL", "usb1", "mode"});
    EXPECT_FALSE(printers.CanPrint());
    printers.Add({"Büro 2", "PostScript", "", {}}, true);
    printers.Add({"Büro 3", "PostScript", "", {}}, true);

    IPrinters* before = CServices::SetPrinters(&printers);
    const auto found = CServices::Printers().Find("Etiketten");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->driver, QString("Zebra ZPL"));
    EXPECT_EQ(found->port, QString("usb1"));
    EXPECT_EQ(found->deviceMode, QByteArray("mode"));
    EXPECT_EQ(CServices::Printers().Find("etiketten")->name, QString("Etiketten"));
    EXPECT_FALSE(CServices::Printers().Find("Etikett").has_value());
    ASSERT_TRUE(CServices::Printers().DefaultPrinter().has_value());
    EXPECT_EQ(CServices::Printers().DefaultPrinter()->name, QString("Büro 2"));
    EXPECT_TRUE(CServices::Printers().CanPrint());
    CServices::SetPrinters(before);
    EXPECT_FALSE(CServices::Printers().Find("Etiketten").has_value());
}
