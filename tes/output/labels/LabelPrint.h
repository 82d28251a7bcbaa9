#pragma once
// Printing labels: every sheet of a print list through CLabelRenderer, onto a printer or into
// a PDF file. The painter works in true 0.1 mm from the paper's corner, so positions are the
// definition's own on every device.

#include "LabelLayout.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class CExDatabase;
class CLabelRenderer;
class QPageLayout;
class QPageSize;
class QPagedPaintDevice;
class QPrinter;

class CLabelPrint {
public:
    using TextOf = std::function<QString(uint32_t tesNr)>;

    // The printer labels go to: `chosen` when set, else the definition's; a printer the
    // desktop does not know gives way to the default printer ("" without one). The lookup
    // runs on `pDB`, the connection kept for printer lookups.
    static QString LabelPrinterName(const QString& chosen, const CEtikett& label, CExDatabase* pDB);

    // The paper of a page layout: its full size, and its minimum margins as the parts the
    // device cannot print on.
    static CLabelPaper PaperOf(const QPageLayout& pageLayout);

    // Draws every sheet of the print list on the device, one page each, the device's page
    // origin at the paper's corner. Answers the sheets printed, 0 when the device cannot be
    // painted on.
    static int PrintSheets(QPagedPaintDevice* pDevice, const CLabelLayout& layout,
                           const QList<uint32_t>& printList, const TextOf& textOf);
    // The same in the renderer's font and colour.
    static int PrintSheets(QPagedPaintDevice* pDevice, const CLabelRenderer& renderer,
                           const QList<uint32_t>& printList, const TextOf& textOf);

    // The definition laid out on a PDF page of that size (nothing unprintable) and printed
    // into the file; the answer as PrintSheets'.
    static int PrintToPdf(const QString& path, const CEtikett& label, const QPageSize& pageSize,
                          const QList<uint32_t>& printList, const TextOf& textOf,
                          CLabelLayout* pLayout = nullptr);
    // The same on a printer set up by the caller, laid out on its paper and margins.
    static int PrintToPrinter(QPrinter* pPrinter, const CEtikett& label,
                              const QList<uint32_t>& printList, const TextOf& textOf,
                              CLabelLayout* pLayout = nullptr);
};
