#pragma once
// Simple Unicode case mapping: one character to one character (ä <-> Ä, ß stays ß), the same
// that PostgreSQL's UPPER and LOWER apply. The SQLite extension and the client use this one
// table, so criteria folded on the client compare equal with columns folded by any server.
// Plain C++ without Qt: the extension module is loaded into the SQLite driver.

#include <string>
#include <string_view>

namespace casemap {

char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);

// Decodes one UTF-8 sequence at text[pos]; returns its length, 0 when it is not valid
// (overlong forms, surrogates and values above U+10FFFF included).
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t* out);

// UTF-8 in, UTF-8 out. Bytes that are no valid UTF-8 pass unchanged.
std::string UpperUtf8(std::string_view text);
std::string LowerUtf8(std::string_view text);

} // namespace casemap
