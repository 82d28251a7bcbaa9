#pragma once
// German dictionary order of texts: letters compare without their case and their accents first
// (ä as a, ö as o, ü as u, ß as ss), then a text without accents before the accented one, then
// lower case before upper case, and last the bytes, so that only equal texts compare equal.
// The SQLite extension registers it as the collation GERMAN; the client compares with the same
// function what the databases compare in that order.
// Plain C++ without Qt: the extension module is loaded into the SQLite driver.

#include <string_view>

namespace casemap {

// The letter without its accent of a lower-case Latin-1 letter (ä -> a, ß -> s, æ -> a); every
// other character is its own base.
char32_t GermanBase(char32_t lower);

// Negative, zero or positive as a sorts before, with or after b; both UTF-8.
int CompareGerman(std::string_view a, std::string_view b);

} // namespace casemap
