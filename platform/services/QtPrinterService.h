#pragma once
// The desktop's printers as the print system (CUPS underneath) lists them.
//
// A print queue is reached by its name; its port is the device URI that CUPS keeps for it,
// empty where there is none (another print system, or a build without CUPS). The driver is the
// printer's make and model. Qt's own PDF engine writes print jobs into files on every desktop, with
// or without a print system, so the PDF file target is always there. The default settings block is
// UTF-8 text, one "key=value" line each for PageSize (the page size's key), Duplex and ColorMode
// (the numbers of QPrinter's enums).

#include "Printers.h"

class QPrinterInfo;

class QtPrinterService : public IPrinters {
public:
    std::optional<PrinterDevice> Find(const QString& name) const override;
    std::optional<PrinterDevice> DefaultPrinter() const override;
    QList<PrinterDevice> Installed() const override;
    // The port of a queue from its device URI: a URI may carry the queue's login
    // ("smb://user:password@host/queue"), which the port that is shown and stored never does.
    static QString PortOf(const QString& deviceUri);
    bool OffersPdfFile() const override { return true; }

    static PrinterDevice DeviceOf(const QPrinterInfo& info);
};
