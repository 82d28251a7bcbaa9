/*
 * Shows the first label sheet on its paper with rulers, lets the user skip labels and move the
 * address offset with the mouse, and prints the result. CalcLabelLayout has to come first: it
 * fills the layout, font, colour, texts and skip marks that painting, mouse handling and
 * PrintLabels share. The mouse handlers change just the skip marks and the layout's offsets, so
 * preview and print follow the same state. The view works in page units shifted by Band, the ruler
 * strip along the top and left, and ToPixels and ToPageUnits convert to and from scrolled viewport
 * pixels.
 */
#include "TesLabelView.h"

#include "LabelPrint.h"
#include "LabelRenderer.h"
#include "LabelTexts.h"
#include "history/IOInfoData.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>

CTesLabelView::CTesLabelView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

// Starts over from the label definition: offsets moved with the mouse, skip marks and a font set
// by SetLabelFont are replaced. Without texts nothing changes.
void CTesLabelView::CalcLabelLayout(const CLabelPaper& paper) {
    if (!m_pTexts)
        return;
    m_layout.Calc(m_pTexts->Label(), paper);
    m_font = CLabelRenderer::LabelFont(m_layout.Label());
    m_color = CLabelRenderer::LabelColor(m_layout.Label());
    m_texts.clear();
    m_skip.clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Only the first sheet's addresses are read for the preview.
    const int positions =
        std::min(m_layout.PositionsPerSheet(), int(CLabelLayout::MaxPreviewPositions));
    // Has to precede the calls of Text, which then fetch the addresses in blocks rather than one
    // by one.
    m_pTexts->ReadAhead(m_marked.mid(0, positions));
    for (int k = 0; k < positions; ++k) {
        // Both lists get one entry per position. Positions behind the last marked address get an
        // empty text, and their skip entry lets them be switched as well.
        m_texts.append(k < m_marked.size() ? m_pTexts->Text(m_marked[k]) : QString());
        m_skip.append(0);
    }
    QGuiApplication::restoreOverrideCursor();
    UpdateScrollBars();
    viewport()->update();
}

void CTesLabelView::CalcLabelLayout(QPrinter* pPrinter, CExDatabase* pDB) {
    if (!m_pTexts || !pPrinter)
        return;
    // The resolved name is kept, so the next call starts from it as the chosen printer and no
    // longer from the definition's.
    m_printerName = CLabelPrint::LabelPrinterName(m_printerName, m_pTexts->Label(), pDB);
    // A printer writing a file keeps its output.
    if (pPrinter->outputFormat() == QPrinter::NativeFormat && !m_printerName.isEmpty())
        pPrinter->setPrinterName(m_printerName);
    pPrinter->setFullPage(true);
    CalcLabelLayout(CLabelPrint::PaperOf(pPrinter->pageLayout()));
}

// Prints the marked addresses with copies and skipped positions, then records the printing.
// Nothing is recorded when no sheet came out or there is no database.
int CTesLabelView::PrintLabels(QPrinter* pPrinter) {
    if (!m_pTexts || !pPrinter)
        return 0;
    const QList<uint32_t> list = CLabelLayout::PrintList(m_marked, m_copies, m_skip);
    pPrinter->setFullPage(true);
    CLabelTexts* pTexts = m_pTexts;
    // Replaces the reading order left by the preview, which covered the first sheet only.
    pTexts->ReadAhead(list);
    // Renderer() brings the view's font, colour and moved offsets, so the print matches the
    // preview.
    const int sheets = CLabelPrint::PrintSheets(pPrinter, Renderer(), list,
                                                [pTexts](uint32_t nr) { return pTexts->Text(nr); });
    if (sheets <= 0 || !m_pDB)
        return sheets;
    // One row per printed address: neither skipped labels nor further copies add rows.
    QList<int32_t> printed;
    // A print list of 7, 7, 0, 9 records 7 and 9, in that order.
    QSet<uint32_t> seen;
    for (uint32_t nr : list)
        if (nr > 0 && !seen.contains(nr)) {
            seen.insert(nr);
            printed.append(int32_t(nr));
        }
    if (!printed.isEmpty()) {
        CInfoData events(m_pLogIn, m_pDB, CTesCommonObj::NoRowLocks, 40000000);
        events.AddEvent(printed, m_process, EventLabelsPrinted,
                        QStringLiteral("%1/%2").arg(m_pTexts->Format().GetFormatBez(),
                                                    StripBlanked(m_layout.Label().BEZ)));
    }
    return sheets;
}

// The font goes through a temporary label record, so LabelFont and LabelColor treat it by the same
// rules as a stored one. It lasts until the next CalcLabelLayout.
void CTesLabelView::SetLabelFont(const LogFont& font, int32_t colorRef) {
    CEtikett label;
    label.SetLogFont(font);
    label.LFCOLOR = colorRef;
    m_font = CLabelRenderer::LabelFont(label);
    m_color = CLabelRenderer::LabelColor(label);
    viewport()->update();
}

// The constructor takes font and colour from the definition; the view's own then replace them. The
// renderer refers to m_layout, so it must not outlive the view.
CLabelRenderer CTesLabelView::Renderer() const {
    CLabelRenderer renderer(m_layout);
    renderer.font = m_font;
    renderer.color = m_color;
    return renderer;
}

// An inch has 254 page units: at 96 dpi, 254 units become 96 pixels, less the scroll position.
// Whole-number division cuts off fractions.
QPoint CTesLabelView::ToPixels(const QPoint& pageUnits) const {
    const QPaintDevice& d = *viewport();
    return QPoint(pageUnits.x() * d.logicalDpiX() / 254, pageUnits.y() * d.logicalDpiY() / 254) -
           QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Reverses ToPixels except for rounding: at 96 dpi, 100 units become 37 pixels, and these come
// back as 97 units.
QPoint CTesLabelView::ToPageUnits(const QPoint& pixels) const {
    const QPaintDevice& d = *viewport();
    const QPoint page =
        pixels + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return QPoint(page.x() * 254 / d.logicalDpiX(), page.y() * 254 / d.logicalDpiY());
}

void CTesLabelView::UpdateScrollBars() {
    // ToPixels subtracts the scroll position; adding it again gives the full size of paper and
    // band wherever the view is scrolled to.
    const QPoint size =
        ToPixels(QPoint(m_layout.Paper().width + Band, m_layout.Paper().height + Band)) +
        QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // A paper that fits into the viewport gives the range 0 to 0, so there is nothing to scroll.
    horizontalScrollBar()->setRange(0, std::max(0, size.x() - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, size.y() - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
}

void CTesLabelView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport's size and have to follow it.
    UpdateScrollBars();
}

void CTesLabelView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The scroll position is in pixels, so it is applied before the scale; after it, it would be
    // taken as page units.
    painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    painter.scale(viewport()->logicalDpiX() / 254.0, viewport()->logicalDpiY() / 254.0);
    const CLabelPaper& paper = m_layout.Paper();
    const int pw = paper.width + Band;
    const int ph = paper.height + Band;
    // From corner to corner, the far one outside: an empty margin paints nothing.
    const auto fill = [&painter](int x1, int y1, int x2, int y2, const QColor& color) {
        if (x2 > x1 && y2 > y1)
            painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), color);
    };
    fill(Band, Band, pw, ph, Qt::white);
    const QColor grey(200, 200, 200);
    fill(0, 0, pw, Band, grey);
    fill(0, 0, Band, ph, grey);
    const QColor red(255, 100, 100);
    // The unprintable margins are painted before the labels. DrawPreviewSheet combines its label
    // colour with what lies below, and white leaves the red unchanged, so a label reaching into a
    // margin shows it.
    fill(Band, Band, paper.left + Band, ph, red);
    fill(Band, ph - paper.bottom, pw, ph, red);
    fill(pw - paper.right, Band, pw, ph, red);
    fill(Band, Band, pw, paper.top + Band, red);
    DrawRulers(painter);

    painter.save();
    // Moves the origin from the view's corner to the paper's, from where label positions are
    // measured. The restore brings back the view's origin for the markers.
    painter.translate(Band, Band);
    Renderer().DrawPreviewSheet(painter, m_texts, m_skip);
    painter.restore();

    // The two offset markers: a triangle in each band pointing at the offset.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkBlue);
    // XA and YA are offsets inside a label, but the markers show them from the paper's edge, where
    // mousePressEvent also reads them.
    const int mx = m_layout.XA + Band;
    const int my = m_layout.YA + Band;
    painter.drawPolygon(QPolygon({QPoint(mx - 15, 0), QPoint(mx + 15, 0), QPoint(mx, 30)}));
    painter.drawPolygon(QPolygon({QPoint(0, my - 15), QPoint(0, my + 15), QPoint(30, my)}));
}

void CTesLabelView::DrawRulers(QPainter& painter) const {
    const int pw = m_layout.Paper().width + Band;
    const int ph = m_layout.Paper().height + Band;
    painter.setPen(QPen(Qt::black, 0));
    // Ticks every 2.5 mm, 5 mm and 10 mm. Where they coincide, as at 150, the longest one is what
    // shows.
    const struct { int from, step, length; } ticks[] = {{75, 25, 8}, {100, 50, 12}, {150, 100, 15}};
    for (const auto& t : ticks) {
        for (int x = t.from; x < pw; x += t.step)
            painter.drawLine(x, Band - t.length, x, Band);
        for (int y = t.from; y < ph; y += t.step)
            painter.drawLine(Band - t.length, y, Band, y);
    }
    QFont font = QGuiApplication::font();
    // The painter is scaled to page units, so 25 means 2.5 mm here, not screen pixels.
    font.setPixelSize(25);
    painter.setFont(font);
    // Whole centimetres from the paper's edge.
    for (int x = 150; x < pw; x += 100)
        painter.drawText(QRect(x - 50, 0, 100, 40), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number((x - Band) / 100));
    for (int y = 150; y < ph; y += 100)
        painter.drawText(QRect(0, y - 45, 50, 50), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::number((y - Band) / 100));
    painter.drawLine(0, 47, 49, 47);
    // The loops above begin at 150, so the zero is drawn by itself, once for both rulers.
    painter.drawText(QRect(10, 0, 50, 50), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("0"));
}

// Switches the label under the pointer between skipped and free. The texts need no new reading,
// because the preview hands them out in order to the free positions and they move on by
// themselves.
void CTesLabelView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int k =
        m_layout.PositionAt(ToPageUnits(event->position().toPoint()) - QPoint(Band, Band));
    // A click beside the labels, or on a position without a skip entry, goes to the base class.
    if (k < 0 || k >= m_skip.size()) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    m_skip[k] = m_skip[k] ? 0 : 1;
    viewport()->update();
}

// A press in the top band sets the horizontal address offset, one in the left band the vertical
// one: 100 units right of the paper's edge makes XA 100, or 10 mm. Just the layout changes, not
// the label definition, and the offset applies to each label.
void CTesLabelView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = ToPageUnits(event->position().toPoint());
    const CLabelPaper& paper = m_layout.Paper();
    // The markers stand at the offset measured from the paper's edge.
    if (at.y() < Band && at.x() >= Band && at.x() < paper.width + Band)
        m_layout.XA = at.x() - Band;
    else if (at.x() < Band && at.y() >= Band && at.y() < paper.height + Band)
        m_layout.YA = at.y() - Band;
    else {
        // The corner where the bands meet and the paper itself set no offset.
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    viewport()->repaint();
}
