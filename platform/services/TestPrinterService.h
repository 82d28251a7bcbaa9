#pragma once
// Test double of the desktop's printers: a scripted list, looked up by name in any case,
// as print queues are. Like every desktop of this system it offers the PDF file target until
// a test takes it away.

#include "Printers.h"

#include <QList>

class TestPrinterService : public IPrinters {
public:
    // Adds a printer; the first one added with `isDefault` becomes the default printer.
    void Add(const PrinterDevice& printer, bool isDefault = false);

    std::optional<PrinterDevice> Find(const QString& name) const override;
    std::optional<PrinterDevice> DefaultPrinter() const override;
    QList<PrinterDevice> Installed() const override { return m_printers; }
    bool OffersPdfFile() const override { return m_pdfFile; }
    void SetPdfFile(bool offered) { m_pdfFile = offered; }

private:
    bool m_pdfFile = true;
    QList<PrinterDevice> m_printers;
    QString m_default;
};
