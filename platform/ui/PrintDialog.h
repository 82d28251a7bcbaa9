#pragma once
// The print dialog of every print command. Beside the desktop's printer queues it always
// offers the PDF file target, which counts as a printer where the desktop has none; without a
// queue the printer starts on that target, with a file of the document's name in the user's
// documents folder (left alone, Qt would propose the current folder).

#include <QAbstractPrintDialog>
#include <QString>

class QPrinter;
class QWidget;

namespace PrintDialog {

// The dialog's object name, by which tests find it.
inline const QString kObjectName = QStringLiteral("PrintDialog");

// A printer without a queue writes `document`.pdf in the user's documents folder, unless it
// names a file already. A printer with a queue stays as it is.
void UsePdfFileWithoutQueue(QPrinter& printer, const QString& document);

// Runs the dialog on the printer with these options and the PDF file target; true when the
// user accepted it. The printer then holds the choice: a queue, or the PDF file.
bool Run(QPrinter& printer, QWidget* parent, const QString& document,
         QAbstractPrintDialog::PrintDialogOptions options =
             QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies |
             QAbstractPrintDialog::PrintShowPageSize);

} // namespace PrintDialog
