#pragma once
// A font description as the settings table stores it, member by member: five 32-bit numbers,
// eight one-byte members and a typeface name of at most 31 characters. LogFontQt.h converts it
// to and from QFont.

#include <QString>
#include <cstdint>

struct LogFont {
    static constexpr int FaceNameSize = 32; // with the terminating zero of the stored form

    // Weights and the pitch and family bits as the stored rows use them.
    static constexpr int FwNormal = 400, FwBold = 700;
    static constexpr int FixedPitch = 1, VariablePitch = 2;
    static constexpr int FfDontCare = 0x00, FfRoman = 0x10, FfSwiss = 0x20, FfModern = 0x30,
                         FfScript = 0x40, FfDecorative = 0x50;
    static constexpr int AnsiCharset = 0, DefaultCharset = 1;
    static constexpr int DefaultQuality = 0, NonAntialiasedQuality = 3, AntialiasedQuality = 4;

    int32_t lfHeight = 0; // < 0: character height in pixels, > 0: cell height
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    QString lfFaceName;

    bool operator==(const LogFont&) const = default;
};
