#pragma once
// The key maps of a synchronisation run: per table the rows of the two stocks paired by a key
// text, with the lookups that translate a number, a row's owners or its attribute flags of the
// second stock into the first one's numbering.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class CAttrFilter;
class CAuswertung;

// Pairs the rows of the two stocks by a key text: for each key the value of the first stock
// and of the second, "" or 0 where that stock has no such row. Keys are unique (compared
// exactly, case and leading blanks counting); the index finds a key without a walk.
template <class Value> struct CSyncKeyMapOf {
    QStringList keys;
    QList<Value> first;
    QList<Value> second;
    QHash<QString, int> index;

    // The position of the key, appended with empty values on both sides when new.
    int Place(const QString& key) {
        const auto found = index.constFind(key);
        if (found != index.constEnd())
            return *found;
        keys << key;
        first << Value();
        second << Value();
        index.insert(key, int(keys.size()) - 1);
        return int(keys.size()) - 1;
    }
    int Find(const QString& key) const { return index.value(key, -1); }
};
using CSyncKeyMap = CSyncKeyMapOf<int32_t>;
using CSyncTextKeyMap = CSyncKeyMapOf<QString>;

// A number map (the target's number beside the source's) looked up by the source number: the
// first pair with that source number wins. 0 stays 0; a number without partner, or whose
// partner was never written (0, -1, -2), is -1.
class CSyncNumberIndex {
public:
    CSyncNumberIndex() = default;
    CSyncNumberIndex(const QList<int32_t>& targetValues, const QList<int32_t>& sourceValues);
    int32_t Translate(int32_t number) const;

private:
    QHash<int32_t, int32_t> m_target;
};

// The key maps of one run, one a table; they only grow. Every member is public: the callers
// read the maps after each table.
class CSyncKeyMaps {
public:
    // Adds one stock's list to a key map: side not 0 fills the first stock's values, side 0
    // the second's. A key of blanks only is skipped; of a key listed twice the later value
    // stays.
    static void MergeKeyList(int side, const QStringList& keys, const QList<int32_t>& values,
                             CSyncKeyMap* map);
    static void MergeKeyList(int side, const QStringList& keys, const QList<uint32_t>& values,
                             CSyncKeyMap* map);
    static void MergeKeyList(int side, const QStringList& keys, const QStringList& values,
                             CSyncTextKeyMap* map);
    // The number in the target of the row numbered `number` in the source: 0 stays 0, a
    // number without partner (in the common length of both lists, or paired with a key the
    // target lacks) is -1.
    static int32_t TranslateNumber(const QList<int32_t>& targetValues,
                                   const QList<int32_t>& sourceValues, int32_t number);
    // Rewrites the attribute flags of a stored attribute filter from the second stock's
    // numbering into the first's: 0, or -1 when they were left as they were.
    int TranslateAttributFlags(CAttrFilter* pRecord);
    // The same on the 500 flags as one text. A set flag whose attribute has no partner in the
    // first stock is dropped.
    int PermuteAttributFlags(QString* flags);
    // Rewrites the twelve owner numbers an evaluation refers to through the user map.
    void TranslateFilterFields(CAuswertung* pRecord);
    // The map's index, built once while `indexes` keeps it (a translating Sync clears them).
    const CSyncNumberIndex& IndexOf(const CSyncKeyMap& map);

    CSyncTextKeyMap ausformate;
    CSyncKeyMap anreden;
    CSyncKeyMap attribute;
    CSyncKeyMap attributsfilter;
    CSyncKeyMap auswertung;
    CSyncKeyMap briefanreden;
    CSyncKeyMap bereichsfilter;
    CSyncKeyMap berufe;
    CSyncKeyMap pellform;
    CSyncKeyMap darstellung;
    CSyncKeyMap labels;
    CSyncKeyMap feldnamen;
    CSyncKeyMap importfilter;
    CSyncKeyMap kommunikation;
    CSyncTextKeyMap lkzl;
    CSyncKeyMap positionen;
    CSyncKeyMap sortierfilter;
    CSyncKeyMap suchfilter;
    CSyncKeyMap titel;
    CSyncKeyMap zusatz;
    // ADMINUSER by VOLLERNAME.
    CSyncKeyMap user;
    CSyncKeyMap admingruppe;
    CSyncKeyMap gvAktion;
    CSyncKeyMap gvArtikel;
    // Attribute n of the second stock (index n - 1) is attribute entry + 1 of the first; -1
    // where it has none. Built once, on first use.
    QList<int32_t> attrPositions;
    // The indexes of the maps while a translating Sync runs.
    QHash<const CSyncKeyMap*, CSyncNumberIndex> indexes;
};
