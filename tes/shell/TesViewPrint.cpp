// Printing the list: the header row and the red rows, in the columns the list shows with their
// widths, on one renderer for the printer, PDF files and the preview. A list wider than the
// page is drawn smaller, so that every row stays whole on its page.

#include "TesView.h"

#include "AddressListModel.h"
#include "FTesInfo.h"
#include "MessageBox.h"
#include "PrintDialog.h"
#include "PrintLayout.h"
#include "Printers.h"
#include "Services.h"
#include "TesDoc.h"
#include "TextTable.h"
#include "format/AdressFormatierer.h"
#include "history/IOInfoData.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <vector>

namespace TesViewPrintLocal {

// The widths of a layout are screen pixels at this resolution.
constexpr double kLayoutDpi = 96.0;
// Gap between a cell's border and its text, in layout pixels.
constexpr double kCellPadding = 3.0;
// Message: no default printer.
constexpr int kMsgNoDefaultPrinter = 613;
// The name of the print job and of its PDF file: "Listendruck".
constexpr int kMsgDocumentName = 990;
// Nothing marked: a list of the header row alone is not printed.
constexpr int kMsgNothingMarked = 614;

struct PrintColumn {
    int column;
    int width; // device pixels
    Qt::Alignment alignment;
};

// A preview paints into a recording; a real job paints for a printer or a file.
bool IsPreviewDevice(QPrinter* printer) {
    QPaintEngine* engine = printer ? printer->paintEngine() : nullptr;
    return engine && engine->type() == QPaintEngine::Picture;
}

} // namespace TesViewPrintLocal

using namespace TesViewPrintLocal;

bool CTesView::PrintMarked(QPrinter* printer, bool preview) {
    if (!printer || !m_pDoc || !ListModel())
        return false;
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Only a job that has a printer to go to counts as printed for the contact history.
    if (!preview)
        RecordPrintEvents();
    m_printRows = QList<int>{0} + ListModel()->MarkedRows();
    const bool printed = RenderRows(painter, printer, m_printRows);
    m_printRows.clear();
    return painter.end() && printed;
}

void CTesView::RecordPrintEvents() {
    CAdressFormatierer* formatter = m_pDoc->Logon().Formatter();
    CFTesInfo* info = m_pDoc->Windows().InfoFrame();
    CInfoData* history = m_pDoc->Logon().InfoData();
    if (!formatter || !info || !history)
        return;
    QList<uint32_t> numbers;
    if (formatter->GetMarkedAddressNumbers(numbers) < 1)
        return;
    QList<int32_t> tesNrs;
    tesNrs.reserve(numbers.size());
    for (uint32_t number : numbers)
        tesNrs << int32_t(number);
    history->AddEventShort(tesNrs, info->CurrentProcess(), kPrintEventType);
    info->RefreshEvents(m_pDoc->List().CurrentTesNr());
}

bool CTesView::RenderRows(QPainter& painter, QPrinter* printer, const QList<int>& rows) {
    CAddressListModel* model = ListModel();
    const QSize page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    // The columns as the list shows them; a list wider than the page shrinks to its width,
    // texts and all.
    int listWidth = 0;
    for (int c = 1; c <= model->ColCount(); ++c)
        if (!isColumnHidden(c - 1) && columnWidth(c - 1) > 0)
            listWidth += columnWidth(c - 1);
    double scale = printer->resolution() / kLayoutDpi;
    if (listWidth * scale > page.width() && listWidth > 0)
        scale = double(page.width()) / listWidth;
    const double shrink = scale / (printer->resolution() / kLayoutDpi);
    const int padding = qMax(1, qRound(kCellPadding * scale));

    QFont font(model->StandardFont(), painter.device());
    // A size in pixels is one of the screen's.
    if (font.pixelSize() > 0)
        font.setPixelSize(qMax(1, qRound(font.pixelSize() * scale)));
    else if (shrink < 1.0 && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * shrink);
    QFont headerFont(font);
    headerFont.setBold(true);
    const QFontMetrics metrics(headerFont, painter.device());
    const int rowHeight = metrics.height() + 2 * padding;

    std::vector<PrintColumn> columns;
    for (int c = 1; c <= model->ColCount(); ++c) {
        if (isColumnHidden(c - 1) || columnWidth(c - 1) <= 0)
            continue;
        const int width = qMax(1, int(columnWidth(c - 1) * scale));
        columns.push_back({c, width, model->ColumnAlignment(c) & Qt::AlignHorizontal_Mask});
    }
    const int rowsPerPage = qMax(1, page.height() / rowHeight - 1);

    // Column 1 shows the address that the other columns of its row read last.
    const auto rowTexts = [&](int row) {
        QStringList texts(model->ColCount() + 1);
        for (int c = 2; c <= model->ColCount(); ++c)
            texts[c] = m_pDoc->List().GetListCellText(row, c);
        if (model->ColCount() >= 1)
            texts[1] = m_pDoc->List().GetListCellText(row, 1);
        return texts;
    };
    const QStringList captions = rowTexts(0);
    const QList<int> body = rows.mid(rows.value(0, -1) == 0 ? 1 : 0);

    const QPen gridPen(QColor(160, 160, 160), qMax(1, qRound(scale / 2)));
    const auto drawRow = [&](int y, const QStringList& texts, bool header) {
        int x = 0;
        painter.setFont(header ? headerFont : font);
        for (const PrintColumn& column : columns) {
            const QRect cell(x, y, column.width, rowHeight);
            if (header)
                painter.fillRect(cell, QColor(230, 230, 230));
            painter.setPen(gridPen);
            painter.drawRect(cell);
            painter.setPen(header ? QColor(Qt::black) : model->TextColour());
            const Qt::Alignment alignment = header ? Qt::AlignLeft : column.alignment;
            // A text too long for its cell ends in an ellipsis, as in the list.
            const QRect inner = cell.adjusted(padding, 0, -padding, 0);
            const QString text =
                QFontMetrics(painter.font(), painter.device())
                    .elidedText(texts.value(column.column), Qt::ElideRight, inner.width());
            painter.drawText(inner, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), text);
            x += column.width;
        }
    };

    bool firstPage = true;
    for (qsizetype start = 0; start == 0 || start < body.size(); start += rowsPerPage) {
        std::vector<QStringList> pageTexts;
        for (qsizetype i = start; i < qMin(body.size(), start + rowsPerPage); ++i)
            pageTexts.push_back(rowTexts(body.at(i)));
        if (!firstPage && !printer->newPage())
            return false;
        firstPage = false;
        drawRow(0, captions, true);
        int y = rowHeight;
        for (const QStringList& texts : pageTexts) {
            drawRow(y, texts, false);
            y += rowHeight;
        }
        if (body.isEmpty())
            break;
    }
    return true;
}

void CTesView::UsePrintLayout(QPrinter& printer, bool withPrinter) const {
    if (withPrinter && !m_printerName.isEmpty())
        printer.setPrinterName(m_printerName);
    if (m_printLayout.isValid())
        printer.setPageLayout(m_printLayout);
}

bool CTesView::WritePrintLayout() const {
    return StoredPrintLayout::Save(CServices::Profile(), StoredPrintLayout::kListGrid,
                                   m_printLayout);
}

void CTesView::OnFilePrint() {
    if (!IsActive() || !m_pDoc->List().TakeMarkedNumbers(kMsgNothingMarked))
        return;
    QPrinter printer(QPrinter::HighResolution);
    UsePrintLayout(printer, true);
    if (!PrintDialog::Run(printer, this, m_pDoc->Texts()->GetMsgText(kMsgDocumentName)))
        return;
    PrintMarked(&printer, false);
}

void CTesView::OnFilePrintDirect() {
    if (!IsActive() || !m_pDoc->List().TakeMarkedNumbers(kMsgNothingMarked))
        return;
    const std::optional<PrinterDevice> device = CServices::Printers().DefaultPrinter();
    if (!device) {
        CServices::Messages().Show(m_pDoc->Texts()->GetMsgText(kMsgNoDefaultPrinter),
                                   MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(device->name);
    UsePrintLayout(printer, false);
    PrintMarked(&printer, false);
}

void CTesView::OnFilePrintPreview() {
    if (!IsActive() || !m_pDoc->List().TakeMarkedNumbers(kMsgNothingMarked))
        return;
    QPrinter printer(QPrinter::HighResolution);
    UsePrintLayout(printer, true);
    // The preview's print button asks for a file when there is no queue.
    PrintDialog::UsePdfFileWithoutQueue(printer, m_pDoc->Texts()->GetMsgText(kMsgDocumentName));
    QPrintPreviewDialog dialog(&printer, this);
    // The dialog paints into its recording for the pages, and for the printer when the user
    // prints from it: only that counts as a print job.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintMarked(target, IsPreviewDevice(target)); });
    dialog.exec();
}
