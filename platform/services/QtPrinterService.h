#pragma once
// The desktop's printers as the print system (CUPS underneath) lists them.
//
// A print queue is reached by its name, so the port stays empty. The driver is the printer's
// make and model. The default settings block is UTF-8 text, one "key=value" line each for
// PageSize (the page size's key), Duplex and ColorMode (the numbers of QPrinter's enums).

#include "Printers.h"

class QPrinterInfo;

class QtPrinterService : public IPrinters {
public:
    std::optional<PrinterDevice> Find(const QString& name) const override;
    std::optional<PrinterDevice> DefaultPrinter() const override;

    static PrinterDevice DeviceOf(const QPrinterInfo& info);
};
