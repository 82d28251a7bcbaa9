#include "ListPrintSetup.h"

#include "PrintDialog.h"
#include "TesBerichtView.h"
#include "TesView.h"

#include <QPageSetupDialog>
#include <QPrinter>

void CListPrintSetup::EditPageLayout(CTesView& list, CTesBerichtView* report, QWidget* parent) {
    QPageLayout copy = list.PrintLayout();
    if (!copy.isValid()) {
        // Nothing chosen yet: the dialog starts from what the printer would use.
        QPrinter printer(QPrinter::HighResolution);
        copy = printer.pageLayout();
    }
    bool saveAsDefault = false;
    const auto run = m_runPageSetup ? m_runPageSetup : [parent](QPageLayout& layout, bool&) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(layout);
        QPageSetupDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        layout = printer.pageLayout();
        return true;
    };
    // A cancelled dialog leaves the copy as the list's; a profile that cannot be written
    // leaves the layout to this run of the program.
    QPageLayout edited = copy;
    if (run(edited, saveAsDefault)) {
        copy = edited;
        list.SetPrintLayout(copy);
        if (saveAsDefault)
            list.WritePrintLayout();
    }
    if (report) {
        report->SetPrintLayout(copy);
        report->WritePrintLayout();
    }
}

void CListPrintSetup::EditPrinter(CTesView& list, QWidget* parent, const QString& jobName) {
    QPrinter printer(QPrinter::HighResolution);
    if (!list.PrinterName().isEmpty())
        printer.setPrinterName(list.PrinterName());
    if (list.PrintLayout().isValid())
        printer.setPageLayout(list.PrintLayout());
    bool accepted = false;
    if (m_runPrinterSetup) {
        accepted = m_runPrinterSetup(printer);
    } else {
        // The print dialog as the printer set-up: the printer, its properties and the paper;
        // the job's own choices (range, copies) are not offered.
        accepted =
            PrintDialog::Run(printer, parent, jobName, QAbstractPrintDialog::PrintShowPageSize);
    }
    if (!accepted)
        return;
    list.SetPrinterName(printer.printerName());
    list.SetPrintLayout(printer.pageLayout());
}
