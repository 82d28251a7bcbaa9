#pragma once
// Draws label sheets onto any painter: a preview image, a printer or a PDF file get the same
// geometry, because the painter works in page units of 0.1 mm that SetPageUnits maps onto the
// device's own resolution. Lengths are therefore exactly those of the label definition, with
// no per-device correction factors.

#include "LabelLayout.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

class QPaintDevice;
class QPainter;

class CLabelRenderer {
public:
    // The resolution at which stored font heights are given (pixels of the screen the font was
    // chosen on).
    static constexpr int FontDpi = 96;

    explicit CLabelRenderer(const CLabelLayout& layout);
    const CLabelLayout& Layout() const { return m_layout; }

    // The definition's font: its face, height, weight and style, sized in page units; the
    // application's font when the face name is blank.
    static QFont LabelFont(const CEtikett& label);
    // The definition's text colour; black with the application's font.
    static QColor LabelColor(const CEtikett& label);

    // The address font and colour; set from the definition by the constructor.
    QFont font;
    QColor color;

    // Maps page units onto the painter's device, `origin` (in page units) at the device's top
    // left corner: one page unit is 0.1 mm at the device's resolution.
    static void SetPageUnits(QPainter& painter, const QPaintDevice& device,
                             const QPoint& origin = QPoint());

    // The text of one label at position k: left and top in the text rectangle, line breaks
    // kept, clipped to it. The painter must be in page units.
    void DrawText(QPainter& painter, int k, const QString& text) const;
    // Sheet `sheet` (from 0) of a print list; text(nr) gives the label text of an address.
    // Entries of 0 leave their label empty.
    template <class TextOf>
    void DrawSheet(QPainter& painter, const QList<uint32_t>& printList, int sheet,
                   TextOf&& text) const {
        for (int r = 0; r < m_layout.Rows(); ++r)
            for (int c = 0; c < m_layout.Columns(); ++c) {
                const int i = m_layout.Index(sheet, r, c);
                if (i < printList.size() && printList[i] > 0)
                    DrawText(painter, r * m_layout.Columns() + c, text(printList[i]));
            }
    }
    // The first sheet as the preview shows it: white labels with their texts, skipped labels
    // grey and empty, the labels masking the paper below. texts holds one text per address, taken
    // in order by the free positions.
    void DrawPreviewSheet(QPainter& painter, const QStringList& texts,
                          const QList<uint32_t>& skip) const;

private:
    const CLabelLayout& m_layout;
};
