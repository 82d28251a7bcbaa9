#include "TestPrinterService.h"

void TestPrinterService::Add(const PrinterDevice& printer, bool isDefault) {
    m_printers << printer;
    if (isDefault && m_default.isEmpty())
        m_default = printer.name;
}

std::optional<PrinterDevice> TestPrinterService::Find(const QString& name) const {
    for (const PrinterDevice& printer : m_printers) {
        if (printer.name.compare(name, Qt::CaseInsensitive) == 0)
            return printer;
    }
    return std::nullopt;
}

std::optional<PrinterDevice> TestPrinterService::DefaultPrinter() const {
    if (m_default.isEmpty())
        return std::nullopt;
    return Find(m_default);
}
