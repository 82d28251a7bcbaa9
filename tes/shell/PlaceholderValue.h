#pragma once
// What a placeholder of a letter, serial mail or text stands for: one getter of the document,
// called with the recipient's or the sender's level. Numbers and truth values become their
// decimal text; the office product's getters take no level. "Adresse" is the address block.

#include "TesDoc.h"

#include <functional>
#include <type_traits>

namespace PlaceholderValue {

using Getter = QString (*)(CTesDoc& doc, short stufe);

template <auto Get> QString Of(CTesDoc& doc, short stufe) {
    const auto value = [&] {
        if constexpr (std::is_invocable_v<decltype(Get), CTesDoc&, short>)
            return std::invoke(Get, doc, stufe);
        else
            return std::invoke(Get, doc);
    }();
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
        return value;
    else
        return QString::number(qlonglong(value));
}

inline QString AddressBlock(CTesDoc& doc, short stufe) {
    return doc.HoleDIN5008(QStringLiteral("pgs"), stufe);
}

} // namespace PlaceholderValue
