#pragma once
// The small text steps that the formatter's rules repeat: blank collapsing in a fixed number of
// passes (white space cut at one end comes from TextTrim.h). A fixed number of passes matters: each
// pass halves a run, so the rules' results for long runs depend on it.

#include "TextTrim.h"

#include <QString>

namespace formattext {

inline void ReplacePasses(QString& text, const QString& from, const QString& to, int passes) {
    // Most texts have nothing to replace; replace() would set up its matcher all the same.
    for (int pass = 0; pass < passes && text.contains(from); ++pass)
        text.replace(from, to);
}

// Two blanks in a row become one, `passes` times over.
inline void CollapseBlanks(QString& text, int passes) {
    ReplacePasses(text, QStringLiteral("  "), QStringLiteral(" "), passes);
}

// Attribute n (from 1) is set: character n of the two flag columns read as one text, so that a
// short first column moves the flags of the second.
inline bool AttributeSet(const QString& first, const QString& second, int n) {
    if (n < 1)
        return false;
    if (n <= first.size())
        return first.at(n - 1) == QLatin1Char('1');
    n -= int(first.size());
    return n <= second.size() && second.at(n - 1) == QLatin1Char('1');
}

} // namespace formattext
