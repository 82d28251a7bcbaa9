#include "PrintDialog.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

void PrintDialog::UsePdfFileWithoutQueue(QPrinter& printer, const QString& document) {
    // The job's title in the queue, and the file's.
    if (printer.docName().isEmpty())
        printer.setDocName(document.trimmed());
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        return;
    if (!printer.outputFileName().isEmpty())
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The dialog refuses a file in a folder that is not there.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString name = document.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    if (name.isEmpty())
        name = QStringLiteral("print");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(folder).filePath(name + QStringLiteral(".pdf")));
}

bool PrintDialog::Run(QPrinter& printer, QWidget* parent, const QString& document,
                      QAbstractPrintDialog::PrintDialogOptions options) {
    UsePdfFileWithoutQueue(printer, document);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(kObjectName);
    // Without this option Qt's dialog lists the queues only, and none where there is none.
    dialog.setOptions(options | QAbstractPrintDialog::PrintToFile);
    return dialog.exec() == QDialog::Accepted;
}
