#include "Soundex.h"

#include "CaseMap.h"
#include "GermanOrder.h"

namespace casemap {
namespace {

char BaseLetter(char32_t c) {
    const char32_t base = GermanBase(LowerChar(c));
    return base >= 'a' && base <= 'z' ? static_cast<char>(base - ('a' - 'A')) : '\0';
}

// Digit of a letter; '0' for vowels, which separate equal digits; 'h' for H and W, which do not.
char Code(char letter) {
    static constexpr char kCodes[] = "01230120022455012623010202"; // A..Z
    if (letter == 'H' || letter == 'W')
        return 'h';
    return kCodes[letter - 'A'];
}

// Next code point of a UTF-8 text; invalid bytes come back one by one as themselves.
char32_t Next(std::string_view text, size_t& pos) {
    const unsigned char b0 = static_cast<unsigned char>(text[pos++]);
    size_t extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
    if (extra == 0 || pos + extra > text.size())
        return b0;
    char32_t c = b0 & (0x3F >> extra);
    for (size_t i = 0; i < extra; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80)
            return b0;
        c = (c << 6) | (b & 0x3F);
    }
    pos += extra;
    return c;
}

} // namespace

std::string Soundex(std::string_view utf8) {
    std::string result;
    char previous = 0;
    for (size_t pos = 0; pos < utf8.size() && result.size() < 4;) {
        const char letter = BaseLetter(Next(utf8, pos));
        if (letter == '\0')
            continue;
        const char code = Code(letter);
        if (result.empty()) {
            result += letter;
            previous = code;
        } else if (code == '0') {
            previous = '0';
        } else if (code != 'h' && code != previous) {
            result += code;
            previous = code;
        }
    }
    if (!result.empty())
        result.resize(4, '0');
    return result;
}

} // namespace casemap
