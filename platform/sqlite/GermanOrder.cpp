#include "GermanOrder.h"

#include "CaseMap.h"

#include <vector>

namespace casemap {
namespace {

struct Weight {
    char32_t primary;
    bool accented;
    bool upper;
};

void AppendWeights(std::string_view text, std::vector<Weight>& out) {
    for (size_t pos = 0; pos < text.size();) {
        char32_t c;
        size_t len = DecodeUtf8(text, pos, &c);
        if (len == 0) {
            // A byte that is no UTF-8 sorts as itself, after every character.
            c = 0x110000 + static_cast<unsigned char>(text[pos]);
            len = 1;
        }
        pos += len;
        const char32_t lower = LowerChar(c);
        const bool upper = lower != c;
        if (lower == 0xDF) { // ß and ẞ as ss
            out.push_back({'s', true, upper});
            out.push_back({'s', true, upper});
        } else if (lower == 0xE6) { // æ as ae
            out.push_back({'a', true, upper});
            out.push_back({'e', true, upper});
        } else if (const char32_t base = GermanBase(lower); base != lower) {
            out.push_back({base, true, upper});
        } else {
            out.push_back({lower, false, upper});
        }
    }
}

int Sign(bool less) {
    return less ? -1 : 1;
}

} // namespace

char32_t GermanBase(char32_t lower) {
    // Base letters of U+00E0 to U+00FF; '\0' where the character is its own base.
    static constexpr char kLatin1Base[] = "aaaaaaaceeeeiiiidnooooo\0ouuuuy\0y";
    if (lower == 0xDF)
        return 's';
    if (lower >= 0xE0 && lower <= 0xFF && kLatin1Base[lower - 0xE0] != '\0')
        return static_cast<char32_t>(kLatin1Base[lower - 0xE0]);
    return lower;
}

int CompareGerman(std::string_view a, std::string_view b) {
    std::vector<Weight> wa;
    std::vector<Weight> wb;
    AppendWeights(a, wa);
    AppendWeights(b, wb);
    const size_t common = std::min(wa.size(), wb.size());
    for (size_t i = 0; i < common; ++i)
        if (wa[i].primary != wb[i].primary)
            return Sign(wa[i].primary < wb[i].primary);
    if (wa.size() != wb.size())
        return Sign(wa.size() < wb.size());
    for (size_t i = 0; i < common; ++i)
        if (wa[i].accented != wb[i].accented)
            return Sign(!wa[i].accented);
    for (size_t i = 0; i < common; ++i)
        if (wa[i].upper != wb[i].upper)
            return Sign(!wa[i].upper);
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

} // namespace casemap
