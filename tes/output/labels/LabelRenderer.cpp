#include "LabelRenderer.h"

#include "LogFontQt.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

CLabelRenderer::CLabelRenderer(const CLabelLayout& layout)
    : font(LabelFont(layout.Label())), color(LabelColor(layout.Label())), m_layout(layout) {}

QFont CLabelRenderer::LabelFont(const CEtikett& label) {
    const LogFont lf = label.GetLogFont();
    QFont font;
    int units = 0;
    if (lf.lfFaceName.trimmed().isEmpty()) {
        font = QGuiApplication::font();
        const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
        units = int(std::lround(points * 254.0 / 72.0));
    } else {
        font = CLogFontQt::ToQFont(lf);
        // A height of 0 asks for the default size, as the font chooser's 10 points.
        const int pixels = lf.lfHeight != 0 ? std::abs(lf.lfHeight) : 13;
        units = int(std::lround(pixels * 254.0 / FontDpi));
    }
    font.setPixelSize(std::max(units, 1));
    // Glyph positions as the outlines give them, not as a screen's pixel grid would round
    // them: the text must measure the same on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor CLabelRenderer::LabelColor(const CEtikett& label) {
    if (label.LFFACENAME.trimmed().isEmpty())
        return Qt::black;
    return CLogFontQt::ToQColor(label.LFCOLOR);
}

void CLabelRenderer::SetPageUnits(QPainter& painter, const QPaintDevice& device,
                                  const QPoint& origin) {
    painter.resetTransform();
    painter.scale(device.logicalDpiX() / 254.0, device.logicalDpiY() / 254.0);
    painter.translate(-origin);
}

void CLabelRenderer::DrawText(QPainter& painter, int k, const QString& text) const {
    if (text.isEmpty())
        return;
    const QRect rect = m_layout.TextRect(k);
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    painter.restore();
}

void CLabelRenderer::DrawPreviewSheet(QPainter& painter, const QStringList& texts,
                                      const QList<uint32_t>& skip) const {
    const int positions =
        std::min(m_layout.PositionsPerSheet(), int(CLabelLayout::MaxPreviewPositions));
    int next = 0;
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    for (int k = 0; k < positions; ++k) {
        const bool skipped = k < skip.size() && skip[k] != 0;
        // The label masks what lies below, so that the printer's unprintable edges show
        // through (raster devices only; the print draws no labels). Texts are drawn plainly,
        // since raster operations lose their smoothing.
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.setBrush(skipped ? QColor(150, 150, 150) : QColor(Qt::white));
        painter.drawRect(m_layout.LabelRect(k));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (!skipped && next < texts.size())
            DrawText(painter, k, texts[next++]);
    }
    painter.restore();
}
