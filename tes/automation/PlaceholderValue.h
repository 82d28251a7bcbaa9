#pragma once
// What a placeholder of a letter, serial mail or text stands for: one getter of the address
// buffers or of the office product's senders, called with the recipient's or the sender's
// level. Numbers and truth values become their decimal text; the senders' getters take no
// level. "Adresse" is the address block.

#include "AutomationAddresses.h"
#include "AutomationDocument.h"
#include "AutomationSenders.h"

#include <functional>
#include <type_traits>

namespace PlaceholderValue {

using Getter = QString (*)(CAutomationDocument& doc, short stufe);

template <class Member> struct OwnerOf;
template <class R, class C, class... A> struct OwnerOf<R (C::*)(A...)> { using Type = C; };

template <class Owner> Owner& TopicOf(CAutomationDocument& doc) {
    if constexpr (std::is_same_v<Owner, CAutomationSenders>)
        return doc.AutomationSenders();
    else
        return doc.AutomationAddresses();
}

template <auto Get> QString Of(CAutomationDocument& doc, short stufe) {
    using Owner = typename OwnerOf<decltype(Get)>::Type;
    Owner& topic = TopicOf<Owner>(doc);
    const auto value = [&] {
        if constexpr (std::is_invocable_v<decltype(Get), Owner&, short>)
            return std::invoke(Get, topic, stufe);
        else
            return std::invoke(Get, topic);
    }();
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, QString>)
        return value;
    else
        return QString::number(qlonglong(value));
}

inline QString AddressBlock(CAutomationDocument& doc, short stufe) {
    return doc.AutomationAddresses().HoleDIN5008(QStringLiteral("pgs"), stufe);
}

} // namespace PlaceholderValue
