#pragma once
// The one place where stored font descriptions and colours meet Qt's QFont and QColor. Header
// only, for the GUI code and the tests: the data library itself stays free of Qt Gui.
//
// Heights: a negative lfHeight is the character height in pixels, a positive one the cell
// height, which is taken as the pixel size as well; 0 leaves Qt's default size. Width,
// escapement, orientation and the precisions have no QFont counterpart and are written as 0.

#include "TextWidth.h"
#include "output/LogFont.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <cmath>
#include <cstdint>

class CLogFontQt {
public:
    static QFont ToQFont(const LogFont& lf) {
        QFont font;
        if (!lf.lfFaceName.isEmpty())
            font.setFamily(lf.lfFaceName);
        if (lf.lfHeight != 0)
            font.setPixelSize(std::abs(lf.lfHeight));
        font.setWeight(lf.lfWeight <= 0 ? QFont::Normal
                                        : QFont::Weight(std::clamp(int(lf.lfWeight), 1, 1000)));
        font.setItalic(lf.lfItalic != 0);
        font.setUnderline(lf.lfUnderline != 0);
        font.setStrikeOut(lf.lfStrikeOut != 0);
        font.setFixedPitch((lf.lfPitchAndFamily & 0x03) == LogFont::FixedPitch);
        font.setStyleHint(StyleHintOf(lf.lfPitchAndFamily & 0xF0));
        if (lf.lfQuality == LogFont::NonAntialiasedQuality)
            font.setStyleStrategy(QFont::NoAntialias);
        else if (lf.lfQuality == LogFont::AntialiasedQuality)
            font.setStyleStrategy(QFont::PreferAntialias);
        return font;
    }

    // `dpi` converts a size given in points into pixels.
    static LogFont FromQFont(const QFont& font, double dpi = 96.0) {
        LogFont lf;
        if (font.pixelSize() > 0)
            lf.lfHeight = -font.pixelSize();
        else if (font.pointSizeF() > 0)
            lf.lfHeight = -int(std::lround(font.pointSizeF() * dpi / 72.0));
        lf.lfWeight = font.weight();
        lf.lfItalic = font.italic() ? 1 : 0;
        lf.lfUnderline = font.underline() ? 1 : 0;
        lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
        lf.lfCharSet = LogFont::DefaultCharset;
        lf.lfPitchAndFamily =
            uint8_t((font.fixedPitch() ? LogFont::FixedPitch : LogFont::VariablePitch) |
                    FamilyOf(font.styleHint()));
        if (font.styleStrategy() & QFont::NoAntialias)
            lf.lfQuality = LogFont::NonAntialiasedQuality;
        else if (font.styleStrategy() & QFont::PreferAntialias)
            lf.lfQuality = LogFont::AntialiasedQuality;
        lf.lfFaceName = LeftCodePoints(font.family(), LogFont::FaceNameSize - 1);
        return lf;
    }

    // The desktop's font for rows that do not exist yet (CIOUEinst::SetSystemFont); needs the
    // GUI application.
    static LogFont DesktopFont() {
        return FromQFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }

    // Stored colours are 0x00BBGGRR.
    static QColor ToQColor(int32_t colorRef) {
        const uint32_t v = uint32_t(colorRef);
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    }
    static int32_t FromQColor(const QColor& color) {
        return int32_t(uint32_t(color.red()) | (uint32_t(color.green()) << 8) |
                       (uint32_t(color.blue()) << 16));
    }

private:
    static QFont::StyleHint StyleHintOf(int family) {
        switch (family) {
        case LogFont::FfRoman:
            return QFont::Serif;
        case LogFont::FfSwiss:
            return QFont::SansSerif;
        case LogFont::FfModern:
            return QFont::TypeWriter;
        case LogFont::FfScript:
            return QFont::Cursive;
        case LogFont::FfDecorative:
            return QFont::Decorative;
        default:
            return QFont::AnyStyle;
        }
    }
    static int FamilyOf(QFont::StyleHint hint) {
        switch (hint) {
        case QFont::Serif:
            return LogFont::FfRoman;
        case QFont::SansSerif:
            return LogFont::FfSwiss;
        case QFont::TypeWriter:
            return LogFont::FfModern;
        case QFont::Cursive:
            return LogFont::FfScript;
        case QFont::Decorative:
            return LogFont::FfDecorative;
        default:
            return LogFont::FfDontCare;
        }
    }
};
