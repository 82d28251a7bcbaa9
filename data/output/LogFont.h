#pragma once
// A font description as the settings table stores it, member by member: five 32-bit numbers,
// eight one-byte members and a typeface name of at most 31 characters. controls/LogFontQt.h
// converts it to and from QFont.

#include "TesCommonStruct.h"
#include "TextWidth.h"

#include <QString>
#include <cstdint>
#include <type_traits>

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

// Where a row keeps one font: its thirteen numbers in the structure's order and its typeface.
// Number and Text are const for a const row.
template <class Number, class Text> struct LogFontColumns {
    Number* numbers[13];
    Text* faceName;
};

// The font of a row's columns. The one-byte members are stored widened to 32 bits; a stored
// value outside a byte keeps its low byte, as the narrowing of the original structure did.
template <class Columns> LogFont LogFontFromColumns(const Columns& c) {
    LogFont f;
    f.lfHeight = *c.numbers[0];
    f.lfWidth = *c.numbers[1];
    f.lfEscapement = *c.numbers[2];
    f.lfOrientation = *c.numbers[3];
    f.lfWeight = *c.numbers[4];
    uint8_t* bytes[] = {&f.lfItalic,       &f.lfUnderline,     &f.lfStrikeOut, &f.lfCharSet,
                        &f.lfOutPrecision, &f.lfClipPrecision, &f.lfQuality,   &f.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *bytes[i] = uint8_t(uint32_t(*c.numbers[5 + i]) & 0xFF);
    f.lfFaceName = LeftCodePoints(StripBlanked(*c.faceName), LogFont::FaceNameSize - 1);
    return f;
}

template <class Columns> void LogFontToColumns(const LogFont& f, const Columns& c) {
    *c.numbers[0] = f.lfHeight;
    *c.numbers[1] = f.lfWidth;
    *c.numbers[2] = f.lfEscapement;
    *c.numbers[3] = f.lfOrientation;
    *c.numbers[4] = f.lfWeight;
    const uint8_t bytes[] = {f.lfItalic,  f.lfUnderline,     f.lfStrikeOut,
                             f.lfCharSet, f.lfOutPrecision,  f.lfClipPrecision,
                             f.lfQuality, f.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *c.numbers[5 + i] = bytes[i];
    *c.faceName = LeftCodePoints(f.lfFaceName, LogFont::FaceNameSize - 1);
}

// The column set for a row's members, const when the row is: give it the types of one number
// member and of the face-name member, e.g. decltype((row.LfHeight)), decltype((row.LfFaceName)).
template <class Number, class Text>
using LogFontColumnsOf =
    LogFontColumns<std::remove_reference_t<Number>, std::remove_reference_t<Text>>;
