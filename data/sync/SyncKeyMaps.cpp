/*
 * Pairs the rows of two stocks by key text and uses the pairs to turn the second stock's numbers
 * into the first's. The lists of both stocks have to be merged before anything is translated,
 * because the attribute positions and the number indexes are built from the maps on first use and
 * then reused. Numbers without a partner become -1, whereas attribute flags without one are
 * dropped.
 */
#include "sync/SyncKeyMaps.h"

#include "address/IOAttribute.h"
#include "filters/AttrFilter.h"
#include "filters/Auswertung.h"

namespace {
// Both stocks' lists merge alike whatever the value type.
template <class Value>
void MergeInto(int side, const QStringList& keys, const QList<Value>& values,
               CSyncKeyMapOf<Value>* map) {
    // Surplus entries of the longer list are ignored.
    const int n = int(qMin(keys.size(), values.size()));
    for (int i = 0; i < n; ++i) {
        if (keys[i].trimmed().isEmpty())
            continue;
        // The key goes in untrimmed, so " A" and "A" stay separate rows. The other side keeps its
        // empty value until its own list is merged.
        const int at = map->Place(keys[i]);
        (side != 0 ? map->first : map->second)[at] = values[i];
    }
}
} // namespace

void CSyncKeyMaps::MergeKeyList(int side, const QStringList& keys, const QList<int32_t>& values,
                                CSyncKeyMap* map) {
    MergeInto(side, keys, values, map);
}

void CSyncKeyMaps::MergeKeyList(int side, const QStringList& keys, const QList<uint32_t>& values,
                                CSyncKeyMap* map) {
    QList<int32_t> signedValues;
    signedValues.reserve(values.size());
    // Values above the signed range turn negative, 4294967295 becoming -1.
    for (uint32_t v : values)
        signedValues << int32_t(v);
    MergeKeyList(side, keys, signedValues, map);
}

void CSyncKeyMaps::MergeKeyList(int side, const QStringList& keys, const QStringList& values,
                                CSyncTextKeyMap* map) {
    MergeInto(side, keys, values, map);
}

int32_t CSyncKeyMaps::TranslateNumber(const QList<int32_t>& targetValues,
                                      const QList<int32_t>& sourceValues, int32_t number) {
    if (number == 0)
        return 0;
    const qsizetype n = qMin(targetValues.size(), sourceValues.size());
    // With targets {5, 0} and sources {8, 9}, 8 gives 5, while 9 and an unlisted 4 both give -1.
    for (qsizetype i = 0; i < n; ++i) {
        // A key the target stock lacks (value 0) pairs the number with nothing.
        if (sourceValues[i] == number)
            return targetValues[i] != 0 ? targetValues[i] : -1;
    }
    return -1;
}

int CSyncKeyMaps::TranslateAttributFlags(CAttrFilter* pRecord) {
    const int width = CIOAttribute::FlagsPerColumn;
    // A column read shorter than its width is padded: its missing flags are not set.
    QString flags = pRecord->ATTRNR1.leftJustified(width, QLatin1Char('0'), true) +
                    pRecord->ATTRNR2.leftJustified(width, QLatin1Char('0'), true);
    // On failure the record is still untouched, as both columns are written back only after the
    // permutation succeeded.
    if (PermuteAttributFlags(&flags) != 0)
        return -1;
    pRecord->ATTRNR1 = flags.left(width);
    pRecord->ATTRNR2 = flags.mid(width);
    return 0;
}

int CSyncKeyMaps::PermuteAttributFlags(QString* flags) {
    const int count = CIOAttribute::MaxAttributes;
    if (flags->size() != count)
        return -1;
    // The table has an entry for every flag even when no attributes were paired, so it is not
    // rebuilt and later merges into `attribute` do not reach it.
    if (attrPositions.isEmpty()) {
        attrPositions = QList<int32_t>(count, -1);
        for (qsizetype i = 0; i < attribute.keys.size(); ++i) {
            const int32_t second = attribute.second[i];
            const int32_t first = attribute.first[i];
            // Attribute numbers count from 1 and flag positions from 0: a pair of first 7 and
            // second 3 stores 6 at index 2, so flag 2 moves to position 6.
            if (second >= 1 && second <= count)
                attrPositions[second - 1] = first >= 1 && first <= count ? first - 1 : -1;
        }
    }
    QString permuted(count, QLatin1Char('0'));
    for (int p = 0; p < count; ++p) {
        const QChar c = flags->at(p);
        // A flag whose attribute has no partner in the first stock is dropped, never moved
        // onto attribute 1 or outside the flags.
        if (c != QLatin1Char('0') && attrPositions[p] >= 0)
            permuted[attrPositions[p]] = c;
    }
    *flags = permuted;
    return 0;
}

void CSyncKeyMaps::TranslateFilterFields(CAuswertung* r) {
    int32_t* owners[] = {&r->USERNR1,     &r->USERNR2,     &r->USERNR3,     &r->USERNR4,
                         &r->USERNR5,     &r->ATTRUSERNR1, &r->ATTRUSERNR2, &r->ATTRUSERNR3,
                         &r->ATTRUSERNR4, &r->ATTRUSERNR5, &r->SORTUSERNR,  &r->OUTUSERNR};
    // An owner of 0 stays 0, and one without a partner becomes -1.
    for (int32_t* owner : owners)
        *owner = TranslateNumber(user.first, user.second, *owner);
}

CSyncNumberIndex::CSyncNumberIndex(const QList<int32_t>& targetValues,
                                   const QList<int32_t>& sourceValues) {
    const qsizetype n = qMin(targetValues.size(), sourceValues.size());
    m_target.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // Keeps the first pair of a repeated source number, matching the front-to-back search in
        // TranslateNumber.
        if (!m_target.contains(sourceValues[i]))
            m_target.insert(sourceValues[i], targetValues[i]);
    }
}

int32_t CSyncNumberIndex::Translate(int32_t number) const {
    if (number == 0)
        return 0;
    const int32_t target = m_target.value(number, -1);
    // Any target below 1 counts as no partner, so a stored -2 also comes back as -1;
    // TranslateNumber would return the -2 itself.
    return target > 0 ? target : -1;
}

const CSyncNumberIndex& CSyncKeyMaps::IndexOf(const CSyncKeyMap& map) {
    // Maps are told apart by address, and an index is a snapshot that misses pairs merged after it
    // was built. Inserting another index may move the stored ones, so use the returned reference
    // before asking for a different map.
    auto found = indexes.find(&map);
    if (found == indexes.end())
        found = indexes.insert(&map, CSyncNumberIndex(map.first, map.second));
    return *found;
}
