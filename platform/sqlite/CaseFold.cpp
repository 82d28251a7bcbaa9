#include "CaseFold.h"

#include "CaseMap.h"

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
