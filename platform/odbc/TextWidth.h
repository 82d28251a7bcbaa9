#pragma once
// Widths of text columns count characters (Unicode code points), as VARCHAR(n) does on every
// server. A QString counts UTF-16 units, two for a character outside the Basic Multilingual
// Plane (most emoji), so size() and left() must not stand for a width: a cut between the two
// halves of such a character leaves half a character, which UTF-8 can only write as "?".

#include <QString>
#include <QStringView>

namespace TextWidth {

inline bool StartsPair(QStringView text, qsizetype at) {
    return text.at(at).isHighSurrogate() && at + 1 < text.size() &&
           text.at(at + 1).isLowSurrogate();
}

} // namespace TextWidth

// The number of characters of the text; a lone surrogate counts as one.
inline qsizetype CodePointCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype at = 0; at < text.size(); ++at, ++count)
        if (TextWidth::StartsPair(text, at))
            ++at;
    return count;
}

// The first `count` characters of the text, never half of one.
inline QString LeftCodePoints(const QString& text, qsizetype count) {
    if (text.size() <= count)
        return text;
    qsizetype at = 0;
    for (qsizetype taken = 0; taken < count && at < text.size(); ++taken)
        at += TextWidth::StartsPair(text, at) ? 2 : 1;
    return text.left(at);
}
