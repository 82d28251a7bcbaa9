#pragma once
// The classic American soundex: the first letter and three digits ("Meier" and "Mayer" both
// give "M600"). Letters with accents or umlauts count as their base letter, ß as S; other
// characters that are no Latin letters are skipped. A text without letters gives "".

#include <string>
#include <string_view>

namespace casemap {

std::string Soundex(std::string_view utf8);

} // namespace casemap
