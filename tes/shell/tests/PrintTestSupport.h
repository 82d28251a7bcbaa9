#pragma once
// Printing as a user without a printer queue does it: the print dialog that a command opens is
// found by its object name, looked at, and answered with the PDF file target and a file; the
// file is read back with pdftotext.

#include "PrintDialog.h"
#include "TestWait.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// What the print dialog offered when it opened.
struct PrintDialogSeen {
    bool opened = false;
    QStringList targets; // the entries of its printer list
    QString target;      // the entry it opened on
    QString file;        // the file it proposed
};

// Runs code that opens the print dialog and answers it: with a file, the PDF file target and
// that file are chosen and the dialog is accepted; without one it is cancelled. A modal window
// that is not the print dialog is closed after a while, so that the test fails, not hangs.
inline PrintDialogSeen AnswerPrintDialog(const std::function<void()>& opens, const QString& file) {
    PrintDialogSeen seen;
    QTimer timer;
    timer.setInterval(20);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog->objectName() != PrintDialog::kObjectName) {
            if (++ticks > TestWait::Limit(250))
                dialog->reject();
            return;
        }
        timer.stop();
        seen.opened = true;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (printers) {
            for (int i = 0; i < printers->count(); ++i)
                if (!printers->itemText(i).isEmpty())
                    seen.targets << printers->itemText(i);
            seen.target = printers->currentText();
        }
        if (name)
            seen.file = name->text();
        const int pdf =
            printers ? printers->findText(QStringLiteral("PDF"), Qt::MatchContains) : -1;
        if (pdf < 0 || !name || file.isEmpty()) {
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(pdf);
        name->setText(file);
        dialog->accept();
    });
    timer.start();
    opens();
    return seen;
}

// The text of a PDF file as pdftotext lays it out, pages separated by form feeds.
inline QString PdfLayoutText(const QString& file) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QStringLiteral("(pdftotext is missing: scripts/install-deps)");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(TestWait::Limit(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every line of every block stands in the PDF file, white space aside: labels printed side by
// side interleave their lines in pdftotext's layout.
inline void ExpectEveryLineInPdf(const QString& file, const QStringList& blocks) {
    const auto unspaced = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    const QString printed = unspaced(PdfLayoutText(file));
    for (const QString& block : blocks)
        for (const QString& line : block.split(QLatin1Char('\n')))
            EXPECT_TRUE(printed.contains(unspaced(line)))
                << line.toStdString() << " in " << printed.toStdString();
}
