/*
 * Converts between a count of hundredths and its decimal-comma text, in integer arithmetic both
 * ways. Formatting splits the sign off first; parsing normalises the text, checks it and only then
 * computes, so bad input ends in nullopt before a value exists.
 */
#include "Amount.h"

#include <limits>

QString CAmount::Format(int64_t hundredths, int width) {
    const bool negative = hundredths < 0;
    // The magnitude as unsigned: the smallest int64 has no positive counterpart.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(hundredths) : uint64_t(hundredths);
    QString text = negative ? QStringLiteral("-") : QString();
    // -5 splits into 0 and 05, giving "-0,05"; the sign is kept apart because a zero quotient
    // could not carry it.
    text += QString::number(magnitude / 100) + QLatin1Char(',') +
            QStringLiteral("%1").arg(uint(magnitude % 100), 2, 10, QLatin1Char('0'));
    return text.rightJustified(width, QLatin1Char(' '));
}

std::optional<int32_t> CAmount::Parse(const QString& text) {
    QString s = text.trimmed();
    if (s.isEmpty())
        return 0;
    bool negative = false;
    if (s.front() == QLatin1Char('-') || s.front() == QLatin1Char('+')) {
        negative = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    s.replace(QLatin1Char(' '), QLatin1Char('0'));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma != s.lastIndexOf(QLatin1Char(',')))
        return std::nullopt;
    const QString whole = comma < 0 ? s : s.left(comma);
    const QString decimals = comma < 0 ? QString() : s.mid(comma + 1);
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt;
    const auto digits = [](const QString& part) {
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    if (!digits(whole) || !digits(decimals))
        return std::nullopt;

    constexpr int64_t kLimit = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    for (QChar c : whole) {
        value = value * 10 + (c.unicode() - '0');
        // Checked at each digit, so a long text cannot overflow the 64-bit value.
        if (value > kLimit)
            return std::nullopt;
    }
    const auto decimal = [&](int i) {
        return i < decimals.size() ? int64_t(decimals.at(i).unicode() - '0') : 0;
    };
    value = value * 100 + decimal(0) * 10 + decimal(1);
    // "-1,005" gives 100, rounded to 101 and returned as -101, since the sign is applied last.
    if (decimal(2) >= 5)
        ++value;
    if (value > kLimit)
        return std::nullopt;
    return int32_t(negative ? -value : value);
}
