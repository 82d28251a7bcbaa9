#include "CaseFold.h"

#include "CaseMap.h"
#include "GermanOrder.h"

#include <QList>

namespace {

template <typename Map> QString MapText(const QString& text, Map map) {
    QList<uint> chars = text.toUcs4();
    for (uint& c : chars)
        c = map(c);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
}

} // namespace

QString FoldUpper(const QString& text) {
    return MapText(text, casemap::UpperChar);
}
QString FoldLower(const QString& text) {
    return MapText(text, casemap::LowerChar);
}

int CompareGerman(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return casemap::CompareGerman(std::string_view(ua.constData(), ua.size()),
                                  std::string_view(ub.constData(), ub.size()));
}

QString GermanPrefixEnd(const QString& prefix) {
    if (prefix.isEmpty())
        return prefix;
    const char32_t last = prefix.back().unicode();
    const char32_t lower = casemap::LowerChar(last);
    const bool upper = lower != last;
    const auto cased = [upper](char32_t c) { return upper ? casemap::UpperChar(c) : c; };
    QString end = prefix.chopped(1);
    if (lower == 0xDF) // ß as ss: after "ss" comes "st"
        return end + QLatin1Char('s') + QChar(char16_t(cased('t')));
    return end + QChar(char16_t(cased(casemap::GermanBase(lower) + 1)));
}
