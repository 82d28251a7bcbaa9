/*
 * Lays a label definition out on the paper of a PDF file or printer and paints the print list
 * sheet by sheet. PrintToPdf and PrintToPrinter both read the paper through PaperOf, run
 * CLabelLayout::Calc on it and end in the PrintSheets loop, which fetches the texts through the
 * caller's callback. The layout has to be calculated before PrintSheets, since it decides the
 * number of sheets.
 */
#include "LabelPrint.h"

#include "LabelRenderer.h"
#include "Printers.h"
#include "Services.h"
#include "output/IOPrinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

QString CLabelPrint::LabelPrinterName(const QString& chosen, const CEtikett& label,
                                      CExDatabase* pDB) {
    const QString name = chosen.isEmpty() ? label.PRINTER.trimmed() : chosen;
    CIOPrinter printers(pDB);
    QByteArray devNames;
    QByteArray devMode;
    QString port;
    // The device data and port are not used further; the call just tests whether the printer is
    // known.
    if (printers.GetPrinterDevice(name, &devNames, &devMode, &port))
        return name;
    const std::optional<PrinterDevice> fallback = CServices::Printers().DefaultPrinter();
    return fallback ? fallback->name : QString();
}

CLabelPaper CLabelPrint::PaperOf(const QPageLayout& pageLayout) {
    // minimumMargins answers in the layout's own units, so a copy is switched to millimetres and
    // the caller's layout stays as it is.
    QPageLayout mm = pageLayout;
    mm.setUnits(QPageLayout::Millimeter);
    const QRectF full = mm.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = mm.minimumMargins();
    CLabelPaper paper;
    // Millimetres times 10 are page units: a width of 210 mm becomes 2100. Fractions of a unit are
    // cut off.
    paper.width = int(full.width() * 10);
    paper.height = int(full.height() * 10);
    paper.left = int(margins.left() * 10);
    paper.top = int(margins.top() * 10);
    paper.right = int(margins.right() * 10);
    paper.bottom = int(margins.bottom() * 10);
    return paper;
}

int CLabelPrint::PrintSheets(QPagedPaintDevice* pDevice, const CLabelLayout& layout,
                             const QList<uint32_t>& printList, const TextOf& textOf) {
    // The renderer refers to the layout instead of copying it; both live until the call returns.
    return PrintSheets(pDevice, CLabelRenderer(layout), printList, textOf);
}

int CLabelPrint::PrintSheets(QPagedPaintDevice* pDevice, const CLabelRenderer& renderer,
                             const QList<uint32_t>& printList, const TextOf& textOf) {
    QPainter painter;
    if (!pDevice || !painter.begin(pDevice))
        return 0;
    const CLabelLayout& layout = renderer.Layout();
    // The copies of an address follow one another: read and render it once for them.
    uint32_t lastNr = 0;
    QString lastText;
    auto text = [&](uint32_t nr) {
        // DrawSheet asks for numbers above 0 only, so the starting value 0 cannot be taken for an
        // address already rendered.
        if (nr != lastNr) {
            lastText = textOf(nr);
            lastNr = nr;
        }
        return lastText;
    };
    const int sheets = layout.Sheets(int(printList.size()));
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // The device's first page is open once painting begins, so a new one is needed from the
        // second sheet on. If that fails, the answer is the number of sheets already drawn.
        if (sheet > 0 && !pDevice->newPage())
            return sheet;
        // The transform is reset before it is scaled, so setting it again for each sheet does not
        // add up.
        CLabelRenderer::SetPageUnits(painter, *pDevice);
        renderer.DrawSheet(painter, printList, sheet, text);
    }
    painter.end();
    return sheets;
}

int CLabelPrint::PrintToPdf(const QString& path, const CEtikett& label, const QPageSize& pageSize,
                            const QList<uint32_t>& printList, const TextOf& textOf,
                            CLabelLayout* pLayout) {
    QPdfWriter writer(path);
    // Set before painting begins, so that it holds for the first page. Without margins the
    // painter's origin is the paper's corner.
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    CLabelLayout own;
    // A caller that passes a layout gets the calculated one back in it; otherwise a local one
    // serves for this call.
    CLabelLayout& layout = pLayout ? *pLayout : own;
    layout.Calc(label, PaperOf(writer.pageLayout()));
    return PrintSheets(&writer, layout, printList, textOf);
}

int CLabelPrint::PrintToPrinter(QPrinter* pPrinter, const CEtikett& label,
                                const QList<uint32_t>& printList, const TextOf& textOf,
                                CLabelLayout* pLayout) {
    if (!pPrinter)
        return 0;
    // The page origin at the paper's corner, where the definition measures from.
    pPrinter->setFullPage(true);
    CLabelLayout own;
    CLabelLayout& layout = pLayout ? *pLayout : own;
    layout.Calc(label, PaperOf(pPrinter->pageLayout()));
    return PrintSheets(pPrinter, layout, printList, textOf);
}
