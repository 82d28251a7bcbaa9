#pragma once
// The printers of the desktop: a printer found by its name, and the default printer. What a
// printer set-up needs of one is its name, its driver, its port and the block of its default
// settings, which the printing side hands back to the platform unread. Beside the queues a
// desktop may write print jobs into PDF files; that target counts as a printer wherever the
// print commands ask whether there is one.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct PrinterDevice {
    QString name;
    QString driver;
    QString port;          // empty where the platform reaches the printer by its name alone
    QByteArray deviceMode; // the printer's default settings; may be empty
};

class IPrinters {
public:
    virtual ~IPrinters() = default;
    // Nothing for a name the desktop does not know; case does not count.
    virtual std::optional<PrinterDevice> Find(const QString& name) const = 0;
    // Every print queue of the desktop, in the print system's order; the PDF file target is
    // none of them.
    virtual QList<PrinterDevice> Installed() const = 0;
    // Nothing when the desktop has no default printer.
    virtual std::optional<PrinterDevice> DefaultPrinter() const = 0;
    // Whether print jobs can go into PDF files, chosen in the print dialog.
    virtual bool OffersPdfFile() const = 0;

    // Something to print on: a default printer or the PDF file target.
    bool CanPrint() const { return OffersPdfFile() || DefaultPrinter().has_value(); }
};
