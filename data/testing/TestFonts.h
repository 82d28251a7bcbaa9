#pragma once
// A stored font description as the tests of fonts write it: a variable-pitch roman face of
// the default character set.

#include "output/LogFont.h"

inline LogFont TestFont(const char* face, int height, int weight, bool italic) {
    LogFont font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    font.lfCharSet = LogFont::DefaultCharset;
    font.lfPitchAndFamily = LogFont::VariablePitch | LogFont::FfRoman;
    font.lfFaceName = QString::fromUtf8(face);
    return font;
}
