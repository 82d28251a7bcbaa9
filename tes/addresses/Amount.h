#pragma once
// Amounts kept as whole hundredths (discounts, rebates, payment terms): shown with two decimals
// and a decimal comma, read back from what the user typed. Whole-number arithmetic throughout,
// so that no value loses its last decimal on the way.

#include <QString>

#include <cstdint>
#include <optional>

class CAmount {
public:
    // "%8.2f" with a comma: 350 gives "    3,50", 99999999 gives "999999,99". A wider field
    // gets the text right-aligned to its width.
    static QString Format(int64_t hundredths, int width = 8);
    // The text in hundredths: blanks around it count for nothing, an empty text is 0, blanks
    // between the digits of a fixed-position field are zeros. A comma or a point separates the
    // decimals; a third decimal rounds half away from zero. Nothing (nullopt) for a text that
    // is no number or lies beyond what the field holds.
    static std::optional<int32_t> Parse(const QString& text);
};
