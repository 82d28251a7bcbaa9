// Printing the list where the desktop has no printer queue, on every backend: the print dialog
// offers the PDF file target with a file in the documents folder, and a list wider than the
// page is drawn to the page's width, every row whole on one line of one page.

#include "TesTestSupport.h"

#include "AddressListModel.h"
#include "PrintTestSupport.h"
#include "TesView.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <functional>

class TesViewPrintTest : public TesProgramTest {};

TEST_P(TesViewPrintTest, AListWiderThanThePageKeepsEachRowWholeOnOnePage) {
    LogOnUser(1);
    // The number (hidden), then code, first name, name, postcode and town, together about
    // three pages wide.
    const QList<int> codes = {1, 2, 19, 20, 27, 29};
    for (int i = 0; i < CTesDoc::kSlots; ++i) {
        const int code = codes.value(i);
        Doc().Layouts().ListLayout().columnSlots[size_t(i)] =
            QStringLiteral("%1000").arg(code, 3, 10, QLatin1Char('0'));
        Doc().Layouts().ListLayout().columnWidths[size_t(i)] = code == 0 || code == 1 ? 0 : 450;
        if (code > 1)
            Doc().Logon().m_fieldCaptions[code] = QStringLiteral("Spalte%1").arg(code);
    }
    Doc().Layouts().ApplyColumnChange();
    RunPostedEvents();
    const QList<int> red = {2, 5, 9};
    for (int row : red)
        Doc().List().ListModel()->MarkRows(row, row, true);

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("liste.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    ASSERT_TRUE(Doc().Windows().ListView()->PrintMarked(&printer, false));
    const QString text = PdfLayoutText(file);
    // pdftotext ends every page with a form feed.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << text.toStdString();
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    ASSERT_EQ(lines.size(), 1 + red.size()) << text.toStdString();
    const QList<int> rows = QList<int>{0} + red;
    for (int i = 0; i < rows.size(); ++i) {
        // Every column's text, in the list's order, on the row's line.
        qsizetype from = 0;
        for (int c = 2; c <= codes.size(); ++c) {
            const QString cell = Doc().List().GetListCellText(rows[i], c).trimmed();
            ASSERT_FALSE(cell.isEmpty()) << rows[i] << ", " << c;
            const qsizetype at = lines[i].indexOf(cell, from);
            EXPECT_GE(at, 0) << cell.toStdString() << " in " << lines[i].toStdString();
            from = at < 0 ? from : at + cell.size();
        }
    }

    // The print command's dialog prints the same into the file the user names.
    const QString named = folder.filePath(QStringLiteral("benannt.pdf"));
    const PrintDialogSeen seen =
        AnswerPrintDialog([this] { Doc().Windows().ListView()->OnFilePrint(); }, named);
    ASSERT_TRUE(seen.opened);
    EXPECT_TRUE(seen.target.contains(QStringLiteral("PDF"))) << seen.target.toStdString();
    EXPECT_EQ(QFileInfo(seen.file).fileName(), Msg(990) + QStringLiteral(".pdf"));
    EXPECT_EQ(PdfLayoutText(named), text);
}

TEST_P(TesViewPrintTest, NothingMarkedIsSaidAndNothingIsPrinted) {
    LogOnUser(1);
    Doc().List().ListModel()->ClearMarks();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("leer.pdf"));
    const int events =
        Value(QStringLiteral("select count(*) from INFODATA where TYPE = 13")).toInt();
    const struct {
        const char* command;
        std::function<void()> run;
    } commands[] = {
        {"print", [this] { Doc().Windows().ListView()->OnFilePrint(); }},
        {"print directly", [this] { Doc().Windows().ListView()->OnFilePrintDirect(); }},
        {"preview", [this] { Doc().Windows().ListView()->OnFilePrintPreview(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        services.messages.Answer(IDOK);
        const PrintDialogSeen seen = AnswerPrintDialog(c.run, file);
        EXPECT_FALSE(seen.opened);
        EXPECT_EQ(Shown().last(), Msg(614));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(Value(QStringLiteral("select count(*) from INFODATA where TYPE = 13")).toInt(),
              events);
}

TES_DB_TEST_SUITE(TesViewPrintTest);
