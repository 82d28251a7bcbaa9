#include "CaseMap.h"

#include <algorithm>
#include <iterator>

namespace casemap {
namespace {

struct CasePair {
    char32_t from;
    char32_t to;
};

#include "CaseMapTable.inc"

template <size_t N> char32_t Lookup(const CasePair (&table)[N], char32_t c) {
    const CasePair* end = std::end(table);
    const CasePair* hit = std::lower_bound(
        std::begin(table), end, c, [](const CasePair& p, char32_t v) { return p.from < v; });
    return hit != end && hit->from == c ? hit->to : c;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <typename Map> std::string MapUtf8(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t c;
        const size_t len = DecodeUtf8(text, pos, &c);
        if (len == 0) {
            out += text[pos++];
            continue;
        }
        Encode(map(c), out);
        pos += len;
    }
    return out;
}

} // namespace

size_t DecodeUtf8(std::string_view text, size_t pos, char32_t* out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char b0 = byte(0);
    size_t len;
    char32_t c;
    char32_t min;
    if (b0 < 0x80) {
        *out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > text.size())
        return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *out = c;
    return len;
}

char32_t UpperChar(char32_t c) {
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    return Lookup(kUpperPairs, c);
}

char32_t LowerChar(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return Lookup(kLowerPairs, c);
}

std::string UpperUtf8(std::string_view text) {
    return MapUtf8(text, UpperChar);
}
std::string LowerUtf8(std::string_view text) {
    return MapUtf8(text, LowerChar);
}

} // namespace casemap
