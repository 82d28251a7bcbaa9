/*
 * Matches names in two passes over the address fields, first in plain capitals, then with both
 * names normalised. Two tables that mirror each other hold the result, and each new match updates
 * both.
 */
#include "import/FieldAssignment.h"

namespace {

// The pattern is replaced wherever it occurs inside a name, not only when it is the whole name.
struct Replacement {
    const char16_t* from;
    const char16_t* to;
    bool inCaptions;
    bool inSources;
};

// In this order.
constexpr Replacement kReplacements[] = {
    {u"ß", u"SS", true, true},
    {u"Ä", u"AE", true, true},
    {u"Ö", u"OE", true, true},
    {u"Ü", u"UE", true, true},
    {u"POSTFACH", u"PF", true, true},
    {u"POSTLEITZAHL", u"PLZ", true, true},
    {u"GROSSKUNDEN", u"GK", true, false},
    {u"NACHNAME", u"NAME", true, true},
    {u"TELEFAX", u"FAX", true, true},
    {u"MOBIL", u"HANDY", true, true},
    {u"FIRMA1", u"FIRMA", true, true},
    {u"BANREDE", u"BRIEFANREDE", true, true},
    {u"LANDESKUERZEL", u"LKZL", true, false},
    {u"LCODE", u"LKZL", false, true},
};

} // namespace

QString FieldAssignment::Normalised(const QString& name, bool caption) {
    QString t;
    for (QChar c : name)
        if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('/') &&
            c != QLatin1Char('_') && c != QLatin1Char('.'))
            t.append(c);
    // The patterns are in capitals and the replacement is case-sensitive, so this comes first.
    t = t.toUpper();
    // Later rows rely on earlier ones: the caption "Landes-Kürzel" becomes LANDESKUERZEL through
    // the Ü row and then LKZL, which the source "L_Code" reaches through LCODE.
    for (const Replacement& r : kReplacements)
        if (caption ? r.inCaptions : r.inSources)
            t.replace(QString::fromUtf16(r.from), QString::fromUtf16(r.to));
    return t;
}

QList<int> FieldAssignment::AutoAssign(const QStringList& captions, const QStringList& sources) {
    QList<int> codes(sources.size(), -1);
    // The inverse of codes: the source index per address field, -1 while it has none.
    QList<qsizetype> belegung(captions.size(), -1);
    auto pass = [&](auto caption, auto source) {
        for (qsizetype target = 0; target < captions.size(); ++target) {
            const QString wanted = caption(captions.at(target));
            for (qsizetype i = 0; i < sources.size(); ++i) {
                if (source(sources.at(i)) != wanted)
                    continue;
                // One source per address field and one address field per source: the later
                // match takes the source from an earlier address field.
                if (belegung[target] >= 0)
                    codes[belegung[target]] = -1;
                if (codes[i] >= 0)
                    belegung[codes[i]] = -1;
                codes[i] = int(target);
                belegung[target] = i;
                // Of several sources with the same name, the first one is taken.
                break;
            }
        }
    };
    pass([](const QString& s) { return s.toUpper(); },
         [](const QString& s) { return s.toUpper(); });
    // Visits every address field again, including those already assigned.
    pass([](const QString& s) { return Normalised(s, true); },
         [](const QString& s) { return Normalised(s, false); });
    return codes;
}
